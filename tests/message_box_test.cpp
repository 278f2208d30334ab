// The real backend's own message box, as far as it can be seen without a display: the answers its
// keys and buttons give, and where its text and buttons lie.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/message_box.h"
#include "platform/types.h"

namespace {

using plat::MessageBoxView;

constexpr int kScreen = 1024;

// Rows of the box's text area that hold ink, grouped into runs of touching rows: one run per line.
std::vector<std::pair<int, int>> InkedLines(const MessageBoxView& view) {
    plat::Surface picture(plat::SurfaceKind::OffScreen, view.Width(), view.Height(), plat::Format888, true);
    view.Draw(picture);
    const plat::Rect text = view.TextRect();
    std::vector<std::pair<int, int>> lines;
    bool inLine = false;
    for (int y = text.top; y < text.bottom; ++y) {
        bool ink = false;
        for (int x = text.left; x < text.right && !ink; ++x) ink = (picture.PixelAt(x, y) & 0xFFFFFF) == 0;
        if (ink && !inLine) lines.push_back({y, y});
        if (ink) lines.back().second = y;
        inLine = ink;
    }
    return lines;
}

class MessageBoxViewTest : public testing::Test {
protected:
    void SetUp() override {
        const MessageBoxView probe("A", plat::MB_OK, kScreen);
        if (!probe.Ready()) GTEST_SKIP() << "no outline font is installed (tools/deps.sh installs some)";
    }
};

TEST_F(MessageBoxViewTest, EnterAndSpacePressTheDefaultButtonAndEscTheCancelOne) {
    const MessageBoxView ok("text", plat::MB_OK | plat::MB_ICONWARNING, kScreen);
    const MessageBoxView question("text", plat::MB_YESNO | plat::MB_ICONQUESTION, kScreen);
    struct Case {
        int key;
        int okAnswer, questionAnswer;
    };
    const Case cases[] = {
        {plat::VK_RETURN, plat::IDOK, plat::IDYES},
        {plat::VK_SPACE, plat::IDOK, plat::IDYES},
        {plat::VK_ESCAPE, plat::IDOK, plat::IDNO},
        {'Y', 0, 0},
        {'N', 0, 0},
        {plat::VK_TAB, 0, 0},
        {plat::VK_F1, 0, 0},
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ok.AnswerForKey(c.key), c.okAnswer) << "key " << c.key;
        EXPECT_EQ(question.AnswerForKey(c.key), c.questionAnswer) << "key " << c.key;
    }
    EXPECT_EQ(ok.CancelAnswer(), plat::IDOK);
    EXPECT_EQ(question.CancelAnswer(), plat::IDNO);
}

TEST_F(MessageBoxViewTest, AClickAnswersOnlyOnAButton) {
    struct Case {
        uint32_t flags;
        std::vector<int> answers;  // left to right
    };
    for (const Case& c : {Case{plat::MB_OK, {plat::IDOK}}, Case{plat::MB_YESNO, {plat::IDYES, plat::IDNO}}}) {
        const MessageBoxView view("kuDraw::LoadObject : text", c.flags, kScreen);
        ASSERT_EQ(view.ButtonCount(), static_cast<int>(c.answers.size()));
        for (int i = 0; i < view.ButtonCount(); ++i) {
            const plat::Rect r = view.ButtonRect(i);
            SCOPED_TRACE(testing::Message() << "button " << i);
            EXPECT_GT(r.Width(), 0);
            EXPECT_GT(r.Height(), 0);
            EXPECT_GE(r.left, 0);
            EXPECT_LE(r.right, view.Width());
            EXPECT_LE(r.bottom, view.Height());
            EXPECT_GE(r.top, view.TextRect().bottom);
            if (i > 0) {
                EXPECT_GT(r.left, view.ButtonRect(i - 1).right);
            }
            EXPECT_EQ(view.AnswerAt((r.left + r.right) / 2, (r.top + r.bottom) / 2), c.answers[i]);
            EXPECT_EQ(view.AnswerAt(r.left, r.top), c.answers[i]);
            EXPECT_EQ(view.AnswerAt(r.right - 1, r.bottom - 1), c.answers[i]);
            EXPECT_EQ(view.AnswerAt(r.right, r.top), 0);
            EXPECT_EQ(view.AnswerAt(r.left, r.top - 1), 0);
            EXPECT_EQ(view.AnswerAt(r.left, r.bottom), 0);
        }
        const plat::Rect text = view.TextRect();
        EXPECT_EQ(view.AnswerAt((text.left + text.right) / 2, (text.top + text.bottom) / 2), 0);
        EXPECT_EQ(view.AnswerAt(0, 0), 0);
    }
}

// The file goes on a line of its own under the text; a long path widens the box rather than being
// broken, but never past the width it may take.
TEST_F(MessageBoxViewTest, TheFileIsALineOfItsOwnAndALongPathWidensTheBox) {
    const std::string text = "kuDraw::LoadObject : BMPファイルを読み込めません";
    const std::string shortPath = "/home/p/game/TITLE.BMP";
    const std::string longPath = "/home/p/" + std::string(120, 'd') + "/TITLE.BMP";

    const MessageBoxView alone(text, plat::MB_OK, kScreen);
    const MessageBoxView withFile(text + "\n" + shortPath, plat::MB_OK, kScreen);
    ASSERT_EQ(InkedLines(alone).size(), 1u);
    const auto lines = InkedLines(withFile);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_LT(lines[0].second + 1, lines[1].first);
    EXPECT_EQ(withFile.TextRect().Height(), 2 * alone.TextRect().Height());
    EXPECT_EQ(withFile.Height() - alone.Height(), alone.TextRect().Height());

    const MessageBoxView wide(text + "\n" + longPath, plat::MB_OK, kScreen);
    EXPECT_GT(wide.Width(), withFile.Width());
    EXPECT_LE(wide.Width(), kScreen);
    EXPECT_EQ(InkedLines(wide).size(), 2u) << "the path was broken";
    const MessageBoxView narrow(text + "\n" + longPath, plat::MB_OK, 500);
    EXPECT_EQ(narrow.Width(), 500);
    EXPECT_EQ(narrow.TextRect().right, 500 - narrow.TextRect().left);
}

// Text that can break (spaces, Japanese) keeps the box to its usual width.
TEST_F(MessageBoxViewTest, LongTextBreaksIntoLinesOfTheUsualWidth) {
    std::string sentence;
    for (int i = 0; i < 40; ++i) sentence += "word ";
    const MessageBoxView one("word", plat::MB_OK, kScreen);
    const MessageBoxView many(sentence, plat::MB_OK, kScreen);
    EXPECT_LT(many.Width(), kScreen / 2 + 100);
    EXPECT_GE(InkedLines(many).size(), 3u);
    EXPECT_GE(many.Height(), one.Height() + 2 * one.TextRect().Height());
}

}  // namespace
