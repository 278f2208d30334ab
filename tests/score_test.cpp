// The score: AddScore's tenth, cap and hi-score; the HUD's digits; "score.dat" as the hi-score's
// 255 bytes, read at the start-up and every game start and written at the quit, and a failed save's
// one line and exit status. How the file is found, checked and replaced safely is the stored file's
// (stored_file_test.cpp).
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "clean_state.h"
#include "engine/draw/draw.h"
#include "engine_fixture.h"
#include "file_fixture.h"
#include "game_fixture.h"
#include "platform/headless.h"
#include "platform/stop_signals.h"
#include "state/score.h"
#include "state/sprites.h"
#include "state/startup.h"
#include "state/state.h"

namespace {

using gametest::GameTest;
using namespace filetest;

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// ---- AddScore -------------------------------------------------------------------------------------

TEST(AddScoreTest, AddsATenthWhileALevelIsPlayedCapsTheScoreAndRaisesTheHiScore) {
    struct Case {
        const char* what;
        int level, extra, score, hiScore, points;
        int expectedScore, expectedHiScore;
    };
    const Case cases[] = {
        {"level 1", 1, 0, 100, 500, 200, 120, 500},
        {"level 2", 2, 0, 100, 500, 200, 120, 500},
        {"level 1 extra", 1, 1, 100, 500, 200, 120, 500},
        {"level 2 extra", 2, 1, 100, 500, 200, 120, 500},
        {"no level chosen", 0, 0, 100, 500, 200, 100, 500},
        {"no such level", 3, 0, 100, 500, 200, 100, 500},
        {"no such mode", 1, 2, 100, 500, 200, 100, 500},
        {"under ten points", 1, 0, 100, 500, 9, 100, 500},
        {"truncated toward zero", 1, 0, 100, 500, 19, 101, 500},
        {"negative points", 1, 0, 100, 500, -200, 80, 500},
        {"negative truncated toward zero", 1, 0, 100, 500, -19, 99, 500},
        {"no floor", 1, 0, -5, 500, -200, -25, 500},
        {"hi-score follows", 1, 0, 490, 500, 200, 510, 510},
        {"the cap", 1, 0, 999999990, 1000, 1000, 999999999, 999999999},
        {"the cap from far below", 2, 1, 999000000, 0, 2000000000, 999999999, 999999999},
        {"the largest addition onto the cap", 1, 0, 999999999, 999999999, 2147483647, 999999999, 999999999},
        {"the smallest addition far below zero", 1, 0, -2147000000, 500, -2147483647 - 1, -2147483647 - 1, 500},
        {"above the cap with nothing added", 0, 0, 1000000005, 500, 0, 999999999, 999999999},
        {"a lower score leaves the hi-score", 1, 0, 10, 800, 100, 20, 800},
    };
    for (const Case& c : cases) {
        GameLevel = c.level;
        ExtraMode = c.extra;
        Score = c.score;
        HiScore = c.hiScore;
        AddScore(c.points);
        EXPECT_EQ(Score, c.expectedScore) << c.what;
        EXPECT_EQ(HiScore, c.expectedHiScore) << c.what;
    }
}

TEST(AddScoreTest, AddScorePointsAddsWholePointsAtAnyLevelWithTheSameCapAndHiScoreRule) {
    struct Case {
        const char* what;
        int level, score, hiScore, points;
        int expectedScore, expectedHiScore;
    };
    const Case cases[] = {
        {"level 1, no tenth", 1, 100, 500, 1, 101, 500},
        {"no level chosen", 0, 100, 500, 20, 120, 500},
        {"hi-score follows", 2, 500, 500, 1, 501, 501},
        {"the cap", 1, 999999999, 0, 1, 999999999, 999999999},
        {"the largest addition onto the cap", 1, 999999999, 999999999, 2147483647, 999999999, 999999999},
    };
    for (const Case& c : cases) {
        GameLevel = c.level;
        ExtraMode = 0;
        Score = c.score;
        HiScore = c.hiScore;
        AddScorePoints(c.points);
        EXPECT_EQ(Score, c.expectedScore) << c.what;
        EXPECT_EQ(HiScore, c.expectedHiScore) << c.what;
    }
}

// ---- HUD ------------------------------------------------------------------------------------------

// Digit sheets whose every cell has a colour of its own, so a drawn cell tells which it was.
class HudTest : public EngineTest {
protected:
    // Red 16 to 160 and green 24 to 240: distinct after the truncation to 5-6-5.
    static uint32_t LargeDigitColour(int d) { return (static_cast<uint32_t>(d + 1) * 16) << 16 | 0x0808F8u; }
    static uint32_t SmallDigitColour(int d) { return (static_cast<uint32_t>(d + 1) * 24) << 8 | 0xF80008u; }
    static constexpr uint32_t BombsLabel = 0x30F030;
    static constexpr uint32_t LivesLabel = 0xF030F0;

    void SetUp() override {
        EngineTest::SetUp();
        StartDisplay();
        kuDraw::SetClip(100, 0, 540, 480);
        std::vector<uint32_t> large(200 * 25, 0);
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 200; ++x) large[y * 200 + x] = LargeDigitColour(x / 20);
        SUJI09Sprite = LoadSprite("SUJI09.BMP", 200, 25, large);
        std::vector<uint32_t> small(224 * 80, 0);
        for (int y = 70; y < 80; ++y) {
            for (int x = 8; x < 78; ++x) small[y * 224 + x] = SmallDigitColour((x - 8) / 7);
            for (int x = 170; x < 194; ++x) small[y * 224 + x] = BombsLabel;
            for (int x = 200; x < 224; ++x) small[y * 224 + x] = LivesLabel;
        }
        MYMYSprite = LoadSprite("MYMY.BMP", 224, 80, small);
        ASSERT_NE(SUJI09Sprite, 0);
        ASSERT_NE(MYMYSprite, 0);
        kuDraw::Clear();
    }

    uint16_t Colour(uint32_t rgb) const {
        return static_cast<uint16_t>(plat::ColorToPixel(BackBuffer->Format(),
                                                        plat::Rgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF)));
    }
    // The cell drawn at (x, y), checked at its middle row, first and last columns.
    void ExpectCell(int x, int y, int width, int height, std::optional<uint32_t> rgb, const std::string& what) {
        const uint16_t expected = rgb ? Colour(*rgb) : 0;
        for (int cx : {x, x + width / 2, x + width - 1})
            EXPECT_EQ(BackPixel(cx, y + height / 2), expected) << what << " at " << cx << "," << y;
    }
};

TEST_F(HudTest, DrawsEveryFieldInItsPlace) {
    Score = 123456789;
    HiScore = 987654321;
    Lives = 42;
    Bombs = 5;
    DrawHud();
    const std::string score = "123456789", hi = "987654321";
    for (int i = 0; i < 9; ++i) {
        ExpectCell(100 + 20 * i, 0, 20, 25, LargeDigitColour(score[i] - '0'), "score place " + std::to_string(i));
        ExpectCell(300 + 10 * i, 6, 7, 10, SmallDigitColour(hi[i] - '0'), "hi-score place " + std::to_string(i));
    }
    ExpectCell(440, 6, 7, 10, SmallDigitColour(0), "lives");
    ExpectCell(450, 6, 7, 10, SmallDigitColour(4), "lives");
    ExpectCell(460, 6, 7, 10, SmallDigitColour(2), "lives");
    ExpectCell(520, 6, 7, 10, SmallDigitColour(0), "bombs");
    ExpectCell(530, 6, 7, 10, SmallDigitColour(5), "bombs");
    ExpectCell(490, 6, 24, 10, BombsLabel, "bombs label");
    ExpectCell(410, 6, 24, 10, LivesLabel, "lives label");
}

TEST_F(HudTest, NegativeValuesLeaveThePlaceOfTheirSignEmptyAndHideLivesAndBombs) {
    Score = -12345678;  // "-12345678"
    HiScore = -5;       // "-00000005"
    Lives = -16;
    Bombs = -1;
    DrawHud();
    ExpectCell(100, 0, 20, 25, std::nullopt, "the minus sign's place");
    for (int i = 1; i < 9; ++i) ExpectCell(100 + 20 * i, 0, 20, 25, LargeDigitColour(i), "score place " + std::to_string(i));
    ExpectCell(300, 6, 7, 10, std::nullopt, "the hi-score's minus sign");
    ExpectCell(380, 6, 7, 10, SmallDigitColour(5), "the hi-score's last place");
    for (int x : {440, 450, 460, 520, 530}) ExpectCell(x, 6, 7, 10, std::nullopt, "hidden count");
    ExpectCell(490, 6, 24, 10, BombsLabel, "bombs label");
}

TEST_F(HudTest, ACountTooWideForItsFieldShowsItsLeadingDigits) {
    Score = 0;
    HiScore = 0;
    Lives = 1234;
    Bombs = 100;
    DrawHud();
    ExpectCell(440, 6, 7, 10, SmallDigitColour(1), "lives");
    ExpectCell(460, 6, 7, 10, SmallDigitColour(3), "lives");
    ExpectCell(470, 6, 7, 10, std::nullopt, "lives' fourth digit");
    ExpectCell(520, 6, 7, 10, SmallDigitColour(1), "bombs");
    ExpectCell(530, 6, 7, 10, SmallDigitColour(0), "bombs");
}

// ---- "score.dat" ----------------------------------------------------------------------------------

// HeldEsc: Esc already held as the game starts, its repeats queued for the same turn.
enum class QuitBy { Esc, HeldEsc, CloseRequest };
const char* QuitName(QuitBy q) { return q == QuitBy::Esc ? "Esc" : q == QuitBy::HeldEsc ? "HeldEsc" : "CloseRequest"; }
void PrintTo(QuitBy q, std::ostream* os) { *os << QuitName(q); }

class HiScoreFileTest : public GameTest {
protected:
    // The program's start-up, without its word on the files this folder lacks (its tunes): that is
    // not the save's.
    void StartProgramQuietly() {
        const int toTest = ::dup(STDERR_FILENO);
        const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ::dup2(quiet, STDERR_FILENO);
        StartProgram();
        Turns(3);
        ::dup2(toTest, STDERR_FILENO);
    }
    // The program's own quit after it: 100 when the program did not quit, 101 when it showed a box
    // (it has none of its own for the save), else its exit status.
    int Quit(QuitBy how) {
        const size_t boxes = plat::headless::MessageBoxes().size();
        if (how == QuitBy::CloseRequest) {
            plat::PostMessage(MainWindow, plat::WM_CLOSE);
        } else {
            plat::headless::PressKey(plat::VK_ESCAPE);
            for (int i = 0; how == QuitBy::HeldEsc && i < 4; ++i) plat::headless::PressKey(plat::VK_ESCAPE, true);
        }
        if (!Turns(5)) return 100;
        if (plat::headless::MessageBoxes().size() != boxes) return 101;
        return ExitStatus;
    }
};

std::string NotSavedLine(const std::string& path, const std::string& reason) {
    return "sample-game: the hi-score was not saved in " + path + ": " + reason + "\n";
}

TEST_F(HiScoreFileTest, TheNumberTheTextStartsWithIsTheStoredHiScore) {
    struct Case {
        const char* what;
        std::optional<std::vector<uint8_t>> file;  // nullopt: no file
        std::optional<int> stored;                 // nullopt: nothing read
    };
    std::vector<uint8_t> withJunkAfterNul = Bytes("77");
    withJunkAfterNul.push_back(0);
    for (char c : std::string("garbage")) withJunkAfterNul.push_back(static_cast<uint8_t>(c));
    const Case cases[] = {
        {"missing", std::nullopt, std::nullopt},
        {"empty", Bytes(""), 0},
        {"only padding", StoredScore(""), 0},
        {"not a number", StoredScore("abc"), 0},
        {"a sign alone", StoredScore("-"), 0},
        {"a number followed by letters", StoredScore("12a"), 12},
        {"digits after a blank are not read", StoredScore("12 34"), 12},
        {"negative", StoredScore("-5"), -5},
        {"with a plus sign", StoredScore("+5"), 5},
        {"blanks before it", Bytes(" \t\n 42"), 42},
        // Above the score's own cap (a hand-edited file) the hi-score is held at the cap.
        {"just above the score's cap", StoredScore("1000000000"), 999999999},
        {"the largest int", StoredScore("2147483647"), 999999999},
        {"the smallest int", StoredScore("-2147483648"), INT32_MIN},
        {"beyond 32 bits", StoredScore("4294967296"), 999999999},
        {"far below the range", StoredScore("-99999999999"), INT32_MIN},
        {"255 digits", Bytes(std::string(255, '9')), 999999999},
        {"the largest score", StoredScore("999999999"), 999999999},
        {"zero", StoredScore("0"), 0},
        {"NUL-padded", StoredScore("123"), 123},
        {"no padding", Bytes("123"), 123},
        {"a line end after it", Bytes("456\n"), 456},
        {"anything after the first NUL is not read", withJunkAfterNul, 77},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(folder.Path("score.dat"));
        if (c.file) WriteScoreFile(*c.file);
        int value = -12345;
        const bool ok = ReadStoredHiScore(value);
        EXPECT_EQ(ok, c.stored.has_value()) << c.what;
        EXPECT_EQ(value, c.stored.value_or(-12345)) << c.what;
        // At a game start the held hi-score stays unless the stored one is higher.
        HiScore = 400;
        LoadHiScore();
        EXPECT_EQ(HiScore, c.stored && *c.stored > 400 ? *c.stored : 400) << c.what;
    }
}

TEST_F(HiScoreFileTest, SaveWritesTheNumberPaddedTo255BytesAndReadsBack) {
    int stored = -1;
    ASSERT_FALSE(ReadStoredHiScore(stored));  // as the start-up finds no file
    for (int value : {0, 500, 123456789, 999999999}) {
        HiScore = value;
        SaveHiScore();
        EXPECT_EQ(ScoreFile(), StoredScore(std::to_string(value)));
        EXPECT_EQ(Holds(folder.Root()), Names{"score.dat"});
        EXPECT_TRUE(ReadStoredHiScore(stored));
        EXPECT_EQ(stored, value);
    }
}

// The hi-score held before the start-up has read the stored one is only the default: a quit then
// (the window closed or the display lost as it first shows, a signal) leaves "score.dat" as it
// was, without a word and with status 0.
TEST_F(HiScoreFileTest, NothingIsSavedBeforeTheStartUpHasReadTheStoredHiScore) {
    WriteScoreFile(StoredScore("654321"));
    InstallGameHooks();
    MainWindow = plat::CreateMainWindow("Sample Game", &kuSystem::WndProc, true, 640, 480);
    ASSERT_NE(MainWindow, 0u);
    testing::internal::CaptureStderr();
    plat::SendMessage(MainWindow, plat::WM_CLOSE);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(QuitDone, 1);
    EXPECT_EQ(ExitStatus, 0);
    EXPECT_EQ(ScoreFile(), StoredScore("654321"));
    EXPECT_TRUE(SaveHiScore());
    EXPECT_EQ(ScoreFile(), StoredScore("654321"));
}

// A quit that comes during the start-up, before its read of "score.dat", ends the game without that
// read: a close request that a start-up box took off the window's events and posted, or a stop
// signal taken then. The quit's save then writes nothing: the file stays as it was, unpadded. Without
// a quit the same start-up reads it, and the quit writes it back, padded.
TEST_F(HiScoreFileTest, AQuitDuringTheStartUpLeavesTheStoredHiScoreUnread) {
    struct Case {
        const char* what;
        void (*quit)();  // during the start-up, before its read
        bool read;
    };
    const Case cases[] = {
        {"no quit", [] {}, true},
        {"a close request waiting", [] { plat::PostMessage(MainWindow, plat::WM_CLOSE); }, false},
        {"a stop signal taken", [] { plat::TakeStopSignal(SIGTERM); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::StartFromCleanState();
        WriteScoreFile(Bytes("42"));
        InstallGameHooks();
        MainWindow = plat::CreateMainWindow("Sample Game", &kuSystem::WndProc, true, 640, 480);
        ASSERT_NE(MainWindow, 0u);
        c.quit();
        StartGame();
        EXPECT_EQ(HiScore, c.read ? 42 : 500);
        // The close a stop signal becomes, or the quit after the read; a second one finds no window.
        plat::PostMessage(MainWindow, plat::WM_CLOSE);
        EXPECT_TRUE(Turns(3));
        EXPECT_EQ(ExitStatus, 0);
        EXPECT_EQ(ScoreFile(), c.read ? StoredScore("42") : Bytes("42"));
    }
}

TEST_F(HiScoreFileTest, AFailedSaveLeavesTheStoredHiScoreAsItWas) {
    struct Case {
        const char* what;
        void (*before)(const std::string& folder);
        void (*after)(const std::string& folder);
        const char* reason;  // on stderr
    };
    const Case cases[] = {
        {"the disk fills up while writing",
         [](const std::string&) {
             std::signal(SIGXFSZ, SIG_IGN);  // as the program's start-up does
             rlimit limit{};
             getrlimit(RLIMIT_FSIZE, &limit);
             limit.rlim_cur = 100;  // fewer bytes than the file needs
             setrlimit(RLIMIT_FSIZE, &limit);
         },
         [](const std::string&) {
             rlimit limit{};
             getrlimit(RLIMIT_FSIZE, &limit);
             limit.rlim_cur = limit.rlim_max;
             setrlimit(RLIMIT_FSIZE, &limit);
         },
         "File too large"},
    };
    for (const Case& c : cases) {
        WriteScoreFile(StoredScore("777"));
        int stored = 0;
        ASSERT_TRUE(ReadStoredHiScore(stored));  // as the start-up reads it
        HiScore = 123456;
        c.before(folder.Root().string());
        testing::internal::CaptureStderr();
        SaveHiScore();
        const std::string said = testing::internal::GetCapturedStderr();
        c.after(folder.Root().string());
        EXPECT_EQ(ScoreFile(), StoredScore("777")) << c.what;
        EXPECT_EQ(Holds(folder.Root()), Names{"score.dat"}) << c.what;
        EXPECT_EQ(said, NotSavedLine("score.dat", c.reason)) << c.what;
    }
    // Nothing can replace a folder put at that name since the file was read; the new file is not
    // left lying beside it.
    std::filesystem::remove(folder.Path("score.dat"));
    std::filesystem::create_directory(folder.Path("score.dat"));
    testing::internal::CaptureStderr();
    SaveHiScore();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), NotSavedLine("score.dat", "not a regular file"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path("score.dat")));
    EXPECT_EQ(Holds(folder.Root()), Names{"score.dat"});
    // A link followed to a folder names where it led, as the terminal would show it (platform/quote.h):
    // the name's escape sequence, its U+202E and its backslash written out.
    std::filesystem::remove(folder.Path("score.dat"));
    std::filesystem::create_directory(folder.Path("o\x1b[31m\xe2\x80\xae\\"));
    std::filesystem::create_symlink("o\x1b[31m\xe2\x80\xae\\", folder.Path("score.dat"));
    testing::internal::CaptureStderr();
    SaveHiScore();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              NotSavedLine(folder.Path("o\\x1b[31m\\u202e\\\\"), "not a regular file"));
}

// A player quitting in a folder they cannot write: a writable file is written in place (but not one
// with a second name, which could be another file of theirs), a file they made read-only is left
// without a word, and a save that cannot be made at all says so in one line naming the file. The quit goes on with no box either way; the program's exit status is 1 after a
// save that failed, 0 otherwise.
TEST_F(HiScoreFileTest, InAFolderThePlayerCannotWriteTheQuitSaysAFailedSaveOnceAndGoesOn) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::optional<fs::perms> file;  // mode of a "score.dat" holding 77; nullopt: none
        bool throughLink;                // "score.dat" links to a file in a folder of the same kind
        std::string said;
        std::optional<std::string> stored;  // nullopt: no file
        bool secondName = false;            // the file has another name, "notes", beside it
    };
    const fs::perms readWrite = fs::perms::owner_read | fs::perms::owner_write;
    const Case cases[] = {
        {.what = "no file yet", .file = std::nullopt, .throughLink = false,
         .said = NotSavedLine("score.dat", "Permission denied"), .stored = std::nullopt},
        {.what = "no file yet behind a link", .file = std::nullopt, .throughLink = true,
         .said = NotSavedLine("score.dat", "Permission denied"), .stored = std::nullopt},
        {.what = "a writable file", .file = readWrite, .throughLink = false, .said = "", .stored = "4321"},
        {.what = "a writable file behind a link", .file = readWrite, .throughLink = true, .said = "", .stored = "4321"},
        {.what = "a writable file with a second name",
         .file = readWrite,
         .throughLink = false,
         .said = NotSavedLine("score.dat", "a file with more than one name is not written in place"),
         .stored = "77",
         .secondName = true},
        {.what = "a file made read-only",
         .file = fs::perms::owner_read,
         .throughLink = false,
         .said = "",
         .stored = "77"},
    };
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec;
    for (const Case& c : cases) {
        EmptyFolder(folder.Root());
        const std::string file = c.throughLink ? folder.Path("kept/best.dat") : folder.Path("score.dat");
        if (c.throughLink) {
            fs::create_directory(folder.Path("kept"));
            fs::create_symlink("kept/best.dat", folder.Path("score.dat"));
        }
        if (c.file) {
            testsupport::WriteFile(file, StoredScore("77"));
            fs::permissions(file, *c.file);
        }
        if (c.secondName) {
            ASSERT_EQ(::link(file.c_str(), folder.Path("notes").c_str()), 0) << std::strerror(errno);
        }
        PutOnePicture();
        struct stat before {};
        const bool existed = ::stat(file.c_str(), &before) == 0;
        fs::permissions(folder.Root(), readOnly);
        if (c.throughLink) fs::permissions(folder.Path("kept"), readOnly);

        // The program's own quit: Esc saves, and the program ends with no box of its own for the save.
        // The player takes over after the start-up, which a root run may have to make itself: the
        // scratch folder can lie where the player cannot reach it by its whole path.
        const ChildRun save = RunInChild([this] {
            StartProgramQuietly();
            if (!BecomePlayer(folder.Root())) return 125;
            HiScore = 4321;
            return Quit(QuitBy::Esc);
        });
        fs::permissions(folder.Root(), fs::perms::owner_all, fs::perm_options::add);
        if (c.throughLink) fs::permissions(folder.Path("kept"), fs::perms::owner_all, fs::perm_options::add);
        ASSERT_NE(save.result, 125) << c.what << ": the child could not become the player";
        EXPECT_TRUE(save.finished) << c.what;
        EXPECT_EQ(save.result, c.said.empty() ? 0 : 1)
            << c.what << ": 100: the program did not quit, 101: it showed a box, else its exit status";
        EXPECT_EQ(save.said, c.said) << c.what;
        if (c.stored) {
            EXPECT_EQ(gametest::ReadBytes(file), StoredScore(*c.stored)) << c.what;
        } else {
            EXPECT_FALSE(fs::exists(file)) << c.what;
        }
        struct stat after {};
        if (existed) {
            ASSERT_EQ(::stat(file.c_str(), &after), 0) << c.what;
            EXPECT_EQ(after.st_ino, before.st_ino) << c.what << ": not in place";
            EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
        }
    }
}

// ---- The hi-score through a run -------------------------------------------------------------------

TEST_F(HiScoreFileTest, StartUpTakesTheStoredValueAndEscWritesItBackUnchanged) {
    struct Case {
        const char* what;
        std::optional<std::vector<uint8_t>> file;
        int atStart;
        std::vector<uint8_t> written;
    };
    const Case cases[] = {
        {"no file", std::nullopt, 500, StoredScore("500")},
        {"a stored value below 500", StoredScore("123"), 123, StoredScore("123")},
        {"a stored value above 500", Bytes("98765"), 98765, StoredScore("98765")},
        {"a file without a number", StoredScore("junk"), 0, StoredScore("0")},
        {"a negative number", StoredScore("-42"), -42, StoredScore("-42")},
        {"a stored value above the score's cap", StoredScore("12345678901"), 999999999, StoredScore("999999999")},
    };
    MainWindow = plat::CreateMainWindow("Sample Game", &kuSystem::WndProc, true, 640, 480);
    for (const Case& c : cases) {
        std::filesystem::remove(folder.Path("score.dat"));
        if (c.file) WriteScoreFile(*c.file);
        HiScore = 0;
        StartGame();
        EXPECT_EQ(HiScore, c.atStart) << c.what;
        SaveHiScore();  // what the quit key does
        EXPECT_EQ(ScoreFile(), c.written) << c.what;
    }
}

class HiScoreRunTest : public GameTest, public testing::WithParamInterface<QuitBy> {};

// The hi-score beaten in this run survives the re-read of the next game start and every way out.
TEST_P(HiScoreRunTest, AHiScoreBeatenInThisRunIsKeptAndSavedOnQuit) {
    WriteScoreFile(StoredScore("1000"));
    PutOnePicture();
    StartProgram();
    EXPECT_EQ(HiScore, 1000);
    Turns(3);
    GameLevel = 1;
    ExtraMode = 0;
    Score = 0;
    AddScore(50000);
    ASSERT_EQ(HiScore, 5000);
    EXPECT_FALSE(Tap(plat::VK_RETURN));  // the title's Enter reads "score.dat" again
    ASSERT_EQ(SceneNumber, 11);
    EXPECT_EQ(HiScore, 5000);
    if (GetParam() == QuitBy::Esc)
        plat::headless::PressKey(plat::VK_ESCAPE);
    else
        plat::PostMessage(MainWindow, plat::WM_CLOSE);
    EXPECT_TRUE(Turns(5));
    EXPECT_EQ(ScoreFile(), StoredScore("5000"));
}

INSTANTIATE_TEST_SUITE_P(QuitPaths, HiScoreRunTest, testing::Values(QuitBy::Esc, QuitBy::CloseRequest),
                         [](const testing::TestParamInfo<QuitBy>& info) { return std::string(QuitName(info.param)); });

// The program's own quit after a save that fails: one line, no box, and the exit status 1, by Esc
// (held too: its repeats reach the program after the quit) and by a close request alike. A
// "score.dat" that the start-up could not read is such a failure: it is left as it is. A file-size
// limit (ulimit -f) makes the write fail with EFBIG instead of killing the program half-way: the
// child starts with SIGXFSZ at its default, as the program does from a shell. A file the player
// made read-only is no failure.
class QuitStatusTest : public HiScoreFileTest, public testing::WithParamInterface<QuitBy> {};

TEST_P(QuitStatusTest, AFailedSaveIsSaidOnceAndTheProgramEndsWithStatus1) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void()> plant;       // before the start-up
        std::function<void()> beforeQuit;  // in the child, after the start-up
        std::string said;
        int status;
        std::vector<uint8_t> stored;  // in "score.dat", when a file
    };
    const auto limitFileSize = [] {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 100;  // fewer bytes than the file needs
        ::setrlimit(RLIMIT_FSIZE, &limit);
    };
    const Case cases[] = {
        {"a file-size limit", [&] { WriteScoreFile(StoredScore("777")); }, limitFileSize,
         NotSavedLine("score.dat", "File too large"), 1, StoredScore("777")},
        {"a folder named score.dat", [&] { fs::create_directory(folder.Path("score.dat")); }, [] {},
         NotSavedLine("score.dat", "not a regular file"), 1, {}},
        {"a file made read-only",
         [&] {
             WriteScoreFile(StoredScore("777"));
             fs::permissions(folder.Path("score.dat"), fs::perms::owner_read);
         },
         [] {}, "", 0, StoredScore("777")},
        {"a file that takes the save", [&] { WriteScoreFile(StoredScore("777")); }, [] {}, "", 0,
         StoredScore("123456")},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // The save reads the file again as it replaces it: a higher hi-score another player's game, or
    // another program, stored since the start-up's read is kept, put in place by a rename or written
    // over the file alike; and a file made unreadable since is left as it is.
    const auto storeMeanwhile = [this](bool inPlace) {
        const std::string path = folder.Path("score.dat");
        const std::string bytes = [] {
            const std::vector<uint8_t> stored = StoredScore("999999");
            return std::string(stored.begin(), stored.end());
        }();
        if (inPlace) {
            std::ofstream(path, std::ios::binary | std::ios::in) << bytes;
        } else {
            std::ofstream(path + ".other", std::ios::binary) << bytes;
            fs::rename(path + ".other", path);
        }
    };
    all.push_back({"a higher hi-score put in place since the start-up's read", [&] { WriteScoreFile(StoredScore("777")); },
                   [&] { storeMeanwhile(false); }, "", 0, StoredScore("999999")});
    all.push_back({"a higher hi-score written over the file since the start-up's read",
                   [&] { WriteScoreFile(StoredScore("777")); }, [&] { storeMeanwhile(true); }, "", 0,
                   StoredScore("999999")});
    all.push_back({"the player's own file written higher and made write-only since the start-up's read",
                   [&] { WriteScoreFile(StoredScore("777")); },
                   [&] {
                       storeMeanwhile(true);
                       fs::permissions(folder.Path("score.dat"), fs::perms::owner_write);
                       if (!BecomePlayer(folder.Root())) ::_exit(125);
                   },
                   NotSavedLine("score.dat", "Permission denied"), 1, StoredScore("999999")});
    // A file that is there but could not be read may hold a better hi-score than the one held: it is
    // not replaced unseen. The start-up, as root, reads any file; the player's read is the next
    // game's (the title's Enter), and the save goes by the last read.
    all.push_back({"the player's own file made write-only",
                   [&] {
                       WriteScoreFile(StoredScore("777777"));
                       fs::permissions(folder.Path("score.dat"), fs::perms::owner_write);
                   },
                   [&] {
                       if (!BecomePlayer(folder.Root())) ::_exit(125);
                       LoadHiScore();
                   },
                   NotSavedLine("score.dat", "Permission denied"), 1, StoredScore("777777")});
    if (::geteuid() == 0)
        all.push_back({"another user's file open to all for writing but not reading, in a shared sticky folder",
                       [&] {
                           WriteScoreFile(StoredScore("777777"));
                           fs::permissions(folder.Path("score.dat"), fs::perms::owner_write | fs::perms::group_write |
                                                                         fs::perms::others_write);
                           GiveTo(folder.Path("score.dat"), 1235);
                           fs::permissions(folder.Root(), fs::perms::all | fs::perms::sticky_bit);
                       },
                       [] {
                           if (!BecomeUser(OtherPlayerId)) ::_exit(125);
                           LoadHiScore();
                       },
                       NotSavedLine("score.dat", "Permission denied"), 1, StoredScore("777777")});
    // Only the player's own read-only file is their choice: another user's, in a shared sticky
    // folder, leaves the hi-score unsaved. Only root can make another user's file.
    if (::geteuid() == 0)
        all.push_back({"another user's file made read-only, in a shared sticky folder",
                       [&] {
                           WriteScoreFile(StoredScore("777"));
                           fs::permissions(folder.Path("score.dat"), fs::perms::owner_read | fs::perms::group_read |
                                                                         fs::perms::others_read);
                           GiveTo(folder.Path("score.dat"), 1235);
                           fs::permissions(folder.Root(), fs::perms::all | fs::perms::sticky_bit);
                       },
                       [] {
                           if (!BecomeUser(OtherPlayerId)) ::_exit(125);
                       },
                       NotSavedLine("score.dat", "Permission denied"), 1, StoredScore("777")});
    for (const Case& c : all) {
        EmptyFolder(folder.Root());
        PutOnePicture();
        c.plant();
        const ChildRun quit = RunInChild([this, &c] {
            std::signal(SIGXFSZ, SIG_DFL);
            StartProgramQuietly();
            c.beforeQuit();
            HiScore = 123456;
            return Quit(GetParam());
        });
        ASSERT_NE(quit.result, 125) << c.what << ": the child could not become the player";
        EXPECT_TRUE(quit.finished) << c.what << ": the program did not end by itself";
        EXPECT_EQ(quit.result, c.status)
            << c.what << ": 100: the program did not quit, 101: it showed a box, else its exit status";
        EXPECT_EQ(quit.said, c.said) << c.what;
        if (c.stored.empty()) {
            EXPECT_TRUE(fs::is_directory(folder.Path("score.dat"))) << c.what;
        } else {
            EXPECT_EQ(ScoreFile(), c.stored) << c.what;
        }
        EXPECT_EQ(Holds(folder.Root()), (Names{"OPMY1.BMP", "score.dat"})) << c.what;
        fs::permissions(folder.Path("score.dat"), fs::perms::owner_all, fs::perm_options::add);
    }
}

INSTANTIATE_TEST_SUITE_P(QuitPaths, QuitStatusTest, testing::Values(QuitBy::Esc, QuitBy::HeldEsc, QuitBy::CloseRequest),
                         [](const testing::TestParamInfo<QuitBy>& info) { return std::string(QuitName(info.param)); });

// A "score.dat" link another user made is not read at the start-up (the hi-score stays 500), and
// the quit through it says so in one line, with no box, and ends with status 1: the link of the
// folder's owner too, in their own folder, whether the game runs as root or as a player.
TEST_F(HiScoreFileTest, AnotherUsersLinkIsNotReadAtTheStartUpAndItsQuitEndsWithStatus1) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make links of other users";
    namespace fs = std::filesystem;
    constexpr uid_t ThirdUserId = 1235;
    struct Case {
        const char* what;
        uid_t player;       // runs the game
        uid_t folderOwner;  // of the folder it runs in (0755)
        uid_t linkOwner;
        std::string target;  // kept/ is root's; mine/ is the player's (0700), its file 0600
    };
    const Case cases[] = {
        {"as root, another user's link in root's folder to root's file", Root, Root, PlayerId, "kept/best.dat"},
        {"as root, the folder owner's link to root's file", Root, PlayerId, PlayerId, "kept/best.dat"},
        {"the folder owner's link to the player's private file", OtherPlayerId, ThirdUserId, ThirdUserId,
         "mine/best.dat"},
    };
    for (const Case& c : cases) {
        EmptyFolder(folder.Root());
        for (const char* sub : {"kept", "mine"}) fs::create_directory(folder.Path(sub));
        testsupport::WriteFile(folder.Path("kept/best.dat"), StoredScore("98765"));
        testsupport::WriteFile(folder.Path("mine/best.dat"), StoredScore("98765"));
        ASSERT_EQ(::chmod(folder.Path("mine").c_str(), 0700), 0);
        ASSERT_EQ(::chmod(folder.Path("mine/best.dat").c_str(), 0600), 0);
        GiveTo(folder.Path("mine"), c.player);
        GiveTo(folder.Path("mine/best.dat"), c.player);
        fs::create_symlink(c.target, folder.Path("score.dat"));
        GiveTo(folder.Path("score.dat"), c.linkOwner);
        PutOnePicture();
        GiveTo(folder.Root(), c.folderOwner);
        ASSERT_EQ(::chmod(folder.Root().c_str(), 0755), 0);
        struct stat before {};
        ASSERT_EQ(::stat(folder.Path(c.target).c_str(), &before), 0) << c.what;
        // The player takes over after the start-up, which a root run may have to make itself: the
        // scratch folder can lie where the player cannot reach it by its whole path. The player's own
        // read finds nothing either.
        const ChildRun quit = RunInChild([this, &c] {
            StartProgramQuietly();
            if (!BecomeUser(c.player)) return 125;
            int stored = 0;
            if (HiScore != 500 || ReadStoredHiScore(stored)) return 102;
            HiScore = 123456;
            return Quit(QuitBy::Esc);
        });
        ASSERT_NE(quit.result, 125) << c.what << ": the child could not become the player";
        EXPECT_TRUE(quit.finished) << c.what;
        EXPECT_EQ(quit.result, 1)
            << c.what << ": 100: the program did not quit, 101: it showed a box, 102: it read the link, else its exit status";
        EXPECT_EQ(quit.said, NotSavedLine("score.dat", "another user's link")) << c.what;
        EXPECT_EQ(gametest::ReadBytes(folder.Path(c.target)), StoredScore("98765")) << c.what;
        struct stat after {};
        ASSERT_EQ(::stat(folder.Path(c.target).c_str(), &after), 0) << c.what;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec) << c.what;
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec) << c.what << ": written";
        EXPECT_TRUE(fs::is_symlink(folder.Path("score.dat"))) << c.what;
    }
}

// ---- Two players in one folder --------------------------------------------------------------------

std::string Text(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Starts the built headless runner in the scratch folder (its current directory), its output in
// NAME.out and NAME.err there.
pid_t StartRunner(const std::string& name, const std::vector<std::string>& args) {
    std::vector<std::string> words = {HEADLESS_RUNNER_PATH, "--assets", GENERATED_ASSETS_DIR};
    words.insert(words.end(), args.begin(), args.end());
    const pid_t runner = ::fork();
    if (runner == 0) {
        const int out = ::open((name + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const int err = ::open((name + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (out < 0 || err < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0) ::_exit(126);
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return runner;
}

int WaitForRunner(pid_t runner) {
    int status = 0;
    if (runner <= 0 || ::waitpid(runner, &status, 0) != runner) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Two players' games in one folder, each started from the runner: the second reads score.dat (100)
// as it starts and plays on while the first scores, quits and saves its hi-score; the second's quit
// after that keeps the first's, higher than all the second saw. The second is held after its first
// turns by its game-state lines, which go into a FIFO the test reads only once the first has saved,
// so that the order is the same however busy the machine is.
TEST_F(HiScoreFileTest, ASecondPlayersQuitKeepsTheHiScoreTheFirstSavedMeanwhile) {
    namespace fs = std::filesystem;
    WriteScoreFile(StoredScore("100"));
    std::ofstream("first.keys") << "10 down Z\n1400 up Z\n1500 down ESCAPE\n";
    std::ofstream("second.keys") << "600 down ESCAPE\n";
    fs::create_directory(folder.Path("second"));
    ASSERT_EQ(::mkfifo(folder.Path("second/state.jsonl").c_str(), 0600), 0) << std::strerror(errno);
    std::string everyTurn = "1";
    for (int turn = 2; turn < 600; ++turn) everyTurn.append(",").append(std::to_string(turn));
    const pid_t second = StartRunner("second", {"--frames", "600", "--seed", "2", "--input", "second.keys", "--state",
                                                everyTurn, "--out", "second"});
    ASSERT_GT(second, 0);
    // The FIFO is opened without waiting for the runner, so that one that ended before it opened
    // its end fails the test instead of holding it up.
    const int fifo = ::open(folder.Path("second/state.jsonl").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fifo, 0) << std::strerror(errno);
    for (pollfd ready{.fd = fifo, .events = POLLIN, .revents = 0}; ::poll(&ready, 1, 100) <= 0;) {
        int status = 0;
        ASSERT_EQ(::waitpid(second, &status, WNOHANG), 0) << "the second runner ended first: " << Text("second.err");
    }
    ASSERT_EQ(::fcntl(fifo, F_SETFL, 0), 0);
    std::FILE* lines = ::fdopen(fifo, "r");
    ASSERT_NE(lines, nullptr) << std::strerror(errno);
    std::string line;
    for (int c; (c = std::fgetc(lines)) != EOF && c != '\n';) line.push_back(static_cast<char>(c));
    // Its start-up has read score.dat: the game shows the stored hi-score.
    EXPECT_NE(line.find("\"HiScore\":100,"), std::string::npos) << line.substr(0, 200);

    const int first = WaitForRunner(StartRunner(
        "first", {"--warp", "2", "--god", "--seed", "1", "--frames", "1500", "--input", "first.keys"}));
    EXPECT_EQ(first, 0) << Text("first.err");
    const std::vector<uint8_t> saved = ScoreFile();
    const int firstHiScore = std::atoi(reinterpret_cast<const char*>(saved.data()));
    ASSERT_GT(firstHiScore, 100) << "the first player scored nothing: nothing to lose";

    while (std::fgetc(lines) != EOF) {
    }
    std::fclose(lines);
    EXPECT_EQ(WaitForRunner(second), 0) << Text("second.err");
    EXPECT_EQ(ScoreFile(), StoredScore(std::to_string(firstHiScore)));
}

}  // namespace
