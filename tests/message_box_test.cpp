// The real backend's own message box, as far as it can be seen without a display: the answers its
// keys and buttons give, and where its text and buttons lie.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/encoding.h"
#include "platform/message_box.h"
#include "platform/text.h"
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

// Everything the box draws, row by row.
std::vector<uint32_t> Picture(const MessageBoxView& view) {
    plat::Surface picture(plat::SurfaceKind::OffScreen, view.Width(), view.Height(), plat::Format888, true);
    view.Draw(picture);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < view.Height(); ++y)
        for (int x = 0; x < view.Width(); ++x) pixels.push_back(picture.PixelAt(x, y) & 0xFFFFFF);
    return pixels;
}

std::string Bytes(const std::u8string& text) { return {text.begin(), text.end()}; }

// What the box shows: the engine's Japanese text as it was and, under it, the file's name byte for
// byte whatever its letters, or with U+FFFD for each byte that is no UTF-8.
TEST(MessageBoxTextTest, TheTextStaysAndTheFileIsShownAsItIs) {
    struct Case {
        const char* what;
        std::string text, file;
        std::u8string shown;
    };
    const std::string unreadable = "kuDraw::LoadObject : BMPファイルを読み込めません";  // Shift-JIS
    const std::u8string shownUnreadable = u8"kuDraw::LoadObject : BMPファイルを読み込めません";
    const Case cases[] = {
        {"no file", unreadable, "", shownUnreadable},
        {"French", unreadable, Bytes(u8"/home/u/Téléchargements/jeu ü/BACK1P.BMP"),
         shownUnreadable + u8"\n/home/u/Téléchargements/jeu ü/BACK1P.BMP"},
        {"Russian, Chinese and Korean", unreadable, Bytes(u8"/home/u/Загрузки/下载/다운로드/BACK1P.BMP"),
         shownUnreadable + u8"\n/home/u/Загрузки/下载/다운로드/BACK1P.BMP"},
        {"beyond the basic plane", unreadable, Bytes(u8"/home/u/\U0001F3AE/BACK1P.BMP"),
         shownUnreadable + u8"\n/home/u/\U0001F3AE/BACK1P.BMP"},
        {"a name in Latin-1, not UTF-8", unreadable, "/home/u/jeu\xE9/BACK1P.BMP",
         shownUnreadable + u8"\n/home/u/jeu\uFFFD/BACK1P.BMP"},
        {"a question", "フルスクリーンに切り換えますか？\r\n", "", u8"フルスクリーンに切り換えますか？\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::MessageBoxText(c.text, c.file), Bytes(c.shown)) << c.what;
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

// The text of each line the box draws.
std::vector<std::string> LineTexts(const MessageBoxView& view) {
    std::vector<std::string> texts;
    for (const plat::TextLine& line : view.TextLines())
        texts.push_back(view.Text().substr(line.begin, line.end - line.begin));
    return texts;
}

// The file goes on a line of its own under the text; a folder's name too long for the usual width
// widens the box rather than being broken, but never past the width the box may take.
TEST_F(MessageBoxViewTest, TheFileIsALineOfItsOwnAndALongNameWidensTheBox) {
    const std::string text = "kuDraw::LoadObject : BMPファイルを読み込めません";
    const std::string shortPath = "/home/p/game/TITLE.BMP";
    const std::string longName(120, 'd');
    const std::string longPath = "/home/p/" + longName + "/TITLE.BMP";

    const MessageBoxView alone(text, plat::MB_OK, kScreen);
    const MessageBoxView withFile(text, plat::MB_OK, kScreen, shortPath);
    ASSERT_EQ(InkedLines(alone).size(), 1u);
    const auto lines = InkedLines(withFile);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_LT(lines[0].second + 1, lines[1].first);
    EXPECT_EQ(withFile.TextRect().Height(), 2 * alone.TextRect().Height());
    EXPECT_EQ(withFile.Height() - alone.Height(), alone.TextRect().Height());

    const MessageBoxView wide(text, plat::MB_OK, kScreen, longPath);
    EXPECT_GT(wide.Width(), withFile.Width());
    EXPECT_LE(wide.Width(), kScreen);
    const auto wideLines = LineTexts(wide);
    EXPECT_TRUE(std::find(wideLines.begin(), wideLines.end(), longName + "/") != wideLines.end())
        << "the folder's name was broken, or the path not after it: " << testing::PrintToString(wideLines);
    const MessageBoxView narrow(text, plat::MB_OK, 500, longPath);
    EXPECT_EQ(narrow.Width(), 500);
    EXPECT_EQ(narrow.TextRect().right, 500 - narrow.TextRect().left);
}

// A path wider than the box breaks after its '/'s, and a name longer than the box is wide where the
// line is full: every line lies inside the box, the lines keep every character in order, and the
// file's name is drawn to its last letter.
TEST_F(MessageBoxViewTest, ALongPathBreaksIntoLinesInsideTheBox) {
    const std::string text = "kuDraw::LoadObject : BMPファイルを読み込めません";
    std::string deep = "/home/player";
    while (deep.size() < 350) deep += "/folder" + std::to_string(deep.size());
    std::string spaced = "/home/player";
    while (spaced.size() < 350) spaced += "/My Games " + std::to_string(spaced.size());
    struct Case {
        const char* what;
        std::string path;
        int maxWidth;
        bool everyNameFits;  // then the path's lines end after a '/' or at a space
    };
    const Case cases[] = {
        {"360 characters without spaces", deep + "/TITLE.BMP", kScreen, true},
        {"a path with spaces", spaced + "/TITLE.BMP", kScreen, true},
        {"a folder's name longer than a line", "/home/p/" + std::string(300, 'd') + "/TITLE.BMP", kScreen, false},
        {"a file's name longer than a line", "/home/p/" + std::string(300, 'e') + ".BMP", kScreen, false},
        {"a narrow screen", deep + "/TITLE.BMP", 300, true},
    };
    const int lineHeight = MessageBoxView("A", plat::MB_OK, kScreen).TextRect().Height();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.path.find('\n'), std::string::npos);
        const MessageBoxView view(text, plat::MB_OK, c.maxWidth, c.path);
        const plat::Rect box = view.TextRect();
        EXPECT_LE(view.Width(), c.maxWidth);
        EXPECT_GE(box.left, 0);
        EXPECT_LE(box.right, view.Width());

        const auto lines = view.TextLines();
        EXPECT_GE(lines.size(), 3u);
        for (const plat::TextLine& line : lines) EXPECT_LE(line.width, box.Width()) << "a line runs off the box";
        EXPECT_EQ(box.Height(), static_cast<int>(lines.size()) * lineHeight) << "a line runs off the box's bottom";
        EXPECT_LE(box.bottom, view.ButtonRect(0).top);
        EXPECT_EQ(InkedLines(view).size(), lines.size()) << "the lines drawn are not the lines laid out";

        // Every character in order: the lines follow each other, and a break takes nothing but
        // spaces and the line's end before the path.
        const std::string& shown = view.Text();
        const int pathBegins = static_cast<int>(shown.size() - c.path.size());
        int at = 0, lineEnds = 0;
        for (const plat::TextLine& line : lines) {
            ASSERT_GE(line.begin, at);
            ASSERT_GE(line.end, line.begin);
            const std::string gap = shown.substr(at, line.begin - at);
            lineEnds += static_cast<int>(std::count(gap.begin(), gap.end(), '\n'));
            EXPECT_EQ(gap.find_first_not_of(" \n"), std::string::npos) << "a break took " << gap;
            if (c.everyNameFits && line.begin >= pathBegins && line.end < static_cast<int>(shown.size())) {
                EXPECT_TRUE(shown[line.end - 1] == '/' || shown[line.end] == ' ')
                    << "a line of the path ends inside a name: " << shown.substr(line.begin, line.end - line.begin);
            }
            at = line.end;
        }
        EXPECT_EQ(lineEnds, 1);
        EXPECT_EQ(shown.find_first_not_of(' ', at), std::string::npos) << "the path's end is not shown";
        EXPECT_EQ(shown.substr(shown.size() - c.path.size()), c.path);

        // The last letter is drawn: the box of a name that differs only there differs.
        std::string other = c.path;
        other.back() = 'Q';
        EXPECT_FALSE(Picture(view) == Picture(MessageBoxView(text, plat::MB_OK, c.maxWidth, other)))
            << "the file's last letter is not drawn";
    }
}

// The room a box has on screens of 1024x768, 800x600 and 640x480: the screen less the margin the
// real backend leaves round it.
struct Room {
    int width, height;
};
constexpr Room kRooms[] = {{1024 - 32, 768 - 32}, {800 - 32, 600 - 32}, {640 - 32, 480 - 32}};

// Every button lies inside the box, under the text.
void ExpectButtonsInside(const MessageBoxView& view) {
    for (int i = 0; i < view.ButtonCount(); ++i) {
        const plat::Rect r = view.ButtonRect(i);
        SCOPED_TRACE(testing::Message() << "button " << i);
        EXPECT_GE(r.left, 0);
        EXPECT_LE(r.right, view.Width());
        EXPECT_GE(r.top, view.TextRect().bottom);
        EXPECT_LE(r.bottom, view.Height());
    }
}

// A path too long for the screen's height, as when the game is started from a folder deeper than a
// path may be: the box fits the room it is given, the text above the path is drawn whole, and the
// path keeps its start and its end, with the file's own name, round one "…" for what is left out,
// cut between whole characters. As much of it is kept as fits: a line more would not.
TEST_F(MessageBoxViewTest, APathTooTallForTheScreenIsShortenedInItsMiddle) {
    const std::string cause =
        "The game cannot read its files: the path of the program's folder is 4644 bytes long, and with a file's "
        "name it is longer than the 4095 bytes a path may have";
    std::string deep = "/tmp/tmp.Ab12Cd34", international = Bytes(u8"/home/ユーザー");
    while (deep.size() < 4640) deep += "/" + std::string(200, 'd');
    while (international.size() < 4640) international += Bytes(u8"/ダウンロード遊び場/Загрузки/Téléchargements/\U0001F3AE");
    struct Case {
        const char* what;
        std::string path, name;  // the path ends with the name
    };
    const Case cases[] = {
        {"a file in a deep folder", deep + "/TITLE.BMP", "/TITLE.BMP"},
        {"the deep folder itself", deep + "/", "/" + std::string(200, 'd') + "/"},
        {"a file in a deep folder of many scripts", international + Bytes(u8"/ゲーム画面.BMP"), Bytes(u8"/ゲーム画面.BMP")},
    };
    const int lineHeight = MessageBoxView("A", plat::MB_OK, kScreen).TextRect().Height();
    const auto check = [&](const Case& c, const Room& room) {
        ASSERT_GT(c.path.size(), 4640u);
        const MessageBoxView view(cause, plat::MB_OK, room.width, c.path, room.height);
        EXPECT_LE(view.Width(), room.width);
        EXPECT_LE(view.Height(), room.height);
        EXPECT_GT(view.Height(), room.height - 3 * lineHeight) << "more of the path would have fitted";
        EXPECT_LE(view.TextRect().bottom, view.Height());
        ExpectButtonsInside(view);

        // Every line is drawn, the text's first among them.
        const std::string& text = view.Text();
        ASSERT_EQ(text.substr(0, cause.size() + 1), cause + "\n");
        const auto lines = view.TextLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().begin, 0);
        EXPECT_EQ(lines.back().end, static_cast<int>(text.size())) << "the path's end is not drawn";
        EXPECT_EQ(InkedLines(view).size(), lines.size()) << "the lines drawn are not the lines laid out";

        const std::string shown = text.substr(cause.size() + 1);
        const std::string ellipsis = Bytes(u8"\u2026");
        const size_t cut = shown.find(ellipsis);
        ASSERT_NE(cut, std::string::npos) << "the path was not shortened";
        EXPECT_EQ(shown.find(ellipsis, cut + 1), std::string::npos) << "more than one \"…\"";
        EXPECT_EQ(plat::ValidUtf8(shown), shown) << "a character was cut";
        const std::string start = shown.substr(0, cut), end = shown.substr(cut + ellipsis.size());
        EXPECT_TRUE(c.path.starts_with(start)) << start;
        EXPECT_TRUE(c.path.ends_with(end)) << end;
        EXPECT_TRUE(end.ends_with(c.name)) << "the file's name is not whole: " << end;
        EXPECT_GT(start.size(), c.name.size()) << "the path's start is not kept: " << start;
    };
    for (const Case& c : cases) {
        for (const Room& room : kRooms) {
            SCOPED_TRACE(testing::Message() << c.what << " (" << c.path.size() << " bytes) in " << room.width << "x"
                                            << room.height);
            check(c, room);
        }
    }

    // A path that fits is shown whole, as if the box had no bound.
    const std::string fits = "/home/p/" + std::string(300, 'd') + "/TITLE.BMP";
    for (const Room& room : kRooms) {
        const MessageBoxView bounded(cause, plat::MB_OK, room.width, fits, room.height);
        EXPECT_EQ(bounded.Text(), plat::MessageBoxText(cause, fits));
        EXPECT_TRUE(Picture(bounded) == Picture(MessageBoxView(cause, plat::MB_OK, room.width, fits)))
            << room.width << "x" << room.height;
    }
}

// A text taller than the box may be (the game has none) is cut to the whole lines that fit, its
// first one drawn, and the box is made; a path under it is not drawn at all.
TEST_F(MessageBoxViewTest, ATextTallerThanTheBoxMayBeIsClippedToWholeLines) {
    std::string text;
    for (int i = 0; i < 80; ++i) text += "line " + std::to_string(i) + "\n";
    const int lineHeight = MessageBoxView("A", plat::MB_OK, kScreen).TextRect().Height();
    for (const std::string file : {"", "/home/p/game/TITLE.BMP"}) {
        for (const Room& room : kRooms) {
            SCOPED_TRACE(testing::Message() << "file \"" << file << "\" in " << room.width << "x" << room.height);
            const MessageBoxView view(text, plat::MB_OK, room.width, file, room.height);
            EXPECT_LE(view.Height(), room.height);
            EXPECT_GT(view.Height(), room.height - lineHeight) << "a line more would have fitted";
            ExpectButtonsInside(view);
            const auto lines = view.TextLines();
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(view.Text().substr(lines.front().begin, lines.front().end - lines.front().begin), "line 0");
            EXPECT_EQ(static_cast<int>(lines.size()) * lineHeight, view.TextRect().Height());
            EXPECT_EQ(InkedLines(view).size(), lines.size()) << "a line is drawn in part";
        }
    }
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

// Each letter of the file's name is drawn with a glyph of its own: not as the '?' the engine's code
// page would have made of it, nor as the missing-glyph sign of the box's typeface (a face with that
// letter is found for it: the Japanese face lacks the Turkish ones and U+FFFD, and the faces
// tools/deps.sh installs have them all). A byte that is no UTF-8 is drawn as U+FFFD.
TEST_F(MessageBoxViewTest, EveryLetterOfTheFileIsDrawn) {
    const std::string text = "kuDraw::LoadObject : BMPファイルを読み込めません";
    const auto boxFor = [&](const std::string& letter) {
        return Picture(MessageBoxView(text, plat::MB_OK, kScreen, "/home/u/" + letter + "/BACK1P.BMP"));
    };
    const auto question = boxFor("?");
    const auto missing = boxFor(Bytes(u8"\U0010FFFD"));  // private use: no face draws it
    ASSERT_FALSE(question == missing) << "the missing-glyph sign cannot be told from '?'";
    struct Case {
        const char* what;
        std::string letter;
    };
    const Case cases[] = {
        {"e acute", Bytes(u8"é")},
        {"u diaeresis", Bytes(u8"ü")},
        {"capital I with dot", Bytes(u8"İ")},
        {"g breve", Bytes(u8"ğ")},
        {"l stroke", Bytes(u8"ł")},
        {"Cyrillic zhe", Bytes(u8"Ж")},
        {"katakana ge", Bytes(u8"ゲ")},
        {"ideograph", Bytes(u8"遊")},
        {"a byte that is no UTF-8", "\xE9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto drawn = boxFor(c.letter);
        EXPECT_FALSE(drawn == question) << "drawn as a question mark";
        EXPECT_FALSE(drawn == missing) << "drawn as the missing-glyph sign";
    }
    const auto replaced = boxFor(Bytes(u8"\uFFFD")), accented = boxFor(Bytes(u8"é"));
    EXPECT_TRUE(boxFor("\xE9") == replaced) << "a byte that is no UTF-8 is not drawn as U+FFFD";
    EXPECT_FALSE(accented == boxFor("e")) << "e acute drawn without its accent";
}

}  // namespace
