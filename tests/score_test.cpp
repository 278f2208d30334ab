// The score: AddScore's tenth, cap and hi-score; the HUD's digits; "score.dat" read, written and
// kept safe, and the hi-score's way through a run.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/draw/draw.h"
#include "engine_fixture.h"
#include "game_fixture.h"
#include "platform/headless.h"
#include "state/score.h"
#include "state/sprites.h"
#include "state/startup.h"
#include "state/state.h"

// A disk that fills part-way through a write: once armed, the next write at an offset (the way the
// save writes a file) is cut after the given bytes, and the one after it fails for want of space.
// Every other write goes straight to the system.
namespace {
int WritesToCut = 0;
size_t CutAt = 0;
void CutWritesAfter(size_t bytes) {
    CutAt = bytes;
    WritesToCut = 2;
}
}  // namespace

extern "C" ssize_t pwrite(int fd, const void* bytes, size_t size, off_t offset) {
    if (WritesToCut == 1) {
        WritesToCut = 0;
        errno = ENOSPC;
        return -1;
    }
    if (WritesToCut == 2) {
        WritesToCut = 1;
        size = std::min(size, CutAt);
    }
    return ::syscall(SYS_pwrite64, fd, bytes, size, offset);
}

namespace {

using gametest::GameTest;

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

// Removes all the scratch folder holds, for a table's next case.
void EmptyFolder(const std::filesystem::path& root) {
    for (const auto& entry : std::filesystem::directory_iterator(root)) std::filesystem::remove_all(entry.path());
}

enum class QuitBy { Esc, CloseRequest };
void PrintTo(QuitBy q, std::ostream* os) { *os << (q == QuitBy::Esc ? "Esc" : "a close request"); }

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
        if (how == QuitBy::Esc)
            plat::headless::PressKey(plat::VK_ESCAPE);
        else
            plat::PostMessage(MainWindow, plat::WM_CLOSE);
        if (!Turns(5)) return 100;
        if (plat::headless::MessageBoxes().size() != boxes) return 101;
        return ExitStatus;
    }
};

// What a call did in a process of its own. A call that waits on a FIFO is ended by the alarm and
// shows as not finished, instead of holding up every test after it.
struct ChildRun {
    bool finished = false;
    int result = -1;    // the call's, as the child's exit status
    std::string said;   // what it wrote on stderr
};

// The user a root test run takes on, so that permissions stop it as they stop a player.
constexpr uid_t PlayerId = 65534;

// As root the child first gives the scratch folder and all in it to the player, then becomes the
// player; any other user is one already.
bool BecomePlayer(const std::filesystem::path& folder) {
    if (::geteuid() != 0) return true;
    if (::lchown(folder.c_str(), PlayerId, PlayerId) != 0) return false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (::lchown(entry.path().c_str(), PlayerId, PlayerId) != 0) return false;
    return ::setgroups(0, nullptr) == 0 && ::setgid(PlayerId) == 0 && ::setuid(PlayerId) == 0;
}

ChildRun RunInChild(const std::function<int()>& call) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        ::alarm(5);
        ::_exit(call());
    }
    ::close(pipeEnds[1]);
    ChildRun run;
    char chunk[256];
    for (ssize_t got; (got = ::read(pipeEnds[0], chunk, sizeof chunk)) != 0;) {
        if (got > 0) run.said.append(chunk, static_cast<size_t>(got));
        else if (errno != EINTR) break;
    }
    ::close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return run;
    run.finished = WIFEXITED(status);
    run.result = run.finished ? WEXITSTATUS(status) : -1;
    return run;
}

std::string NotSavedLine(const std::string& path, const std::string& reason) {
    return "sample-game: the hi-score was not saved in " + path + ": " + reason + "\n";
}

// Every name under the folder, its sub-folders' too, sorted: a save must leave no file of its own
// lying there, under whatever name it made it.
std::vector<std::string> Holds(const std::filesystem::path& root) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        names.push_back(entry.path().lexically_relative(root).string());
    std::sort(names.begin(), names.end());
    return names;
}
using Names = std::vector<std::string>;

// A file's permission bits as "0644", for messages that read like ls and chmod.
std::string Octal(unsigned mode) {
    char text[16];
    std::snprintf(text, sizeof text, "%04o", mode & 07777);
    return text;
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
    for (int value : {0, 500, 123456789, 999999999}) {
        HiScore = value;
        SaveHiScore();
        EXPECT_EQ(ScoreFile(), StoredScore(std::to_string(value)));
        EXPECT_EQ(Holds(folder.Root()), Names{"score.dat"});
        int stored = -1;
        EXPECT_TRUE(ReadStoredHiScore(stored));
        EXPECT_EQ(stored, value);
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
    // Nothing can replace a folder of that name; the new file is not left lying beside it.
    std::filesystem::remove(folder.Path("score.dat"));
    std::filesystem::create_directory(folder.Path("score.dat"));
    testing::internal::CaptureStderr();
    SaveHiScore();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), NotSavedLine("score.dat", "not a regular file"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path("score.dat")));
    EXPECT_EQ(Holds(folder.Root()), Names{"score.dat"});
}

// Where the new file cannot be made beside it, a writable "score.dat" is written in place: the same
// file, cut to the game's size. The save runs as the player, whom the folder's permissions stop
// (root would write into any folder).
TEST_F(HiScoreFileTest, WhereTheNewFileCannotBeMadeTheFileIsWrittenInPlace) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    };
    const Case cases[] = {
        {"a file of the game's size", StoredScore("777")},
        {"a longer hand-edited file", Bytes("777" + std::string(400, ' '))},
    };
    for (const Case& c : cases) {
        fs::remove(folder.Path("score.dat"));
        WriteScoreFile(c.file);
        struct stat before {};
        ASSERT_EQ(::stat("score.dat", &before), 0) << c.what;
        fs::permissions(folder.Root(), fs::perms::owner_read | fs::perms::owner_exec);
        const ChildRun save = RunInChild([this] {
            if (!BecomePlayer(folder.Root())) return 125;
            HiScore = 123456;
            return SaveHiScore() ? 0 : 1;
        });
        fs::permissions(folder.Root(), fs::perms::owner_all, fs::perm_options::add);
        ASSERT_NE(save.result, 125) << c.what << ": the child could not become the player";
        EXPECT_EQ(save.result, 0) << c.what << ": " << save.said;
        EXPECT_EQ(save.said, "") << c.what;
        EXPECT_EQ(ScoreFile(), StoredScore("123456")) << c.what;
        struct stat after {};
        ASSERT_EQ(::stat("score.dat", &after), 0) << c.what;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what << ": not in place";
        EXPECT_EQ(Holds(folder.Root()), Names{"score.dat"}) << c.what;
    }
}

// Files of the user's at the names the new file once had ("score.dat.tmp", "best.dat.tmp" beside the
// file "score.dat" links to) are theirs: the save neither removes nor writes them, and leaves no
// file of its own beside them.
TEST_F(HiScoreFileTest, TheSaveTouchesNoFileButTheOneItReplaces) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        bool throughLink;  // "score.dat" links to "kept/best.dat"
        bool folder;       // the user's is a folder holding a file, not a file
    };
    const Case cases[] = {
        {"a file named score.dat.tmp", false, false},
        {"a folder named score.dat.tmp", false, true},
        {"a file beside a linked file", true, false},
        {"a folder beside a linked file", true, true},
    };
    for (const Case& c : cases) {
        EmptyFolder(folder.Root());
        const std::string file = c.throughLink ? "kept/best.dat" : "score.dat";
        if (c.throughLink) {
            fs::create_directory(folder.Path("kept"));
            fs::create_symlink("kept/best.dat", folder.Path("score.dat"));
        }
        testsupport::WriteFile(folder.Path(file), StoredScore("777"));
        const std::string mine = folder.Path(file + ".tmp");
        const std::string mineFile = c.folder ? mine + "/notes" : mine;
        if (c.folder) fs::create_directory(mine);
        testsupport::WriteFile(mineFile, Bytes("the user's own"));
        const Names held = Holds(folder.Root());
        HiScore = 4321;
        EXPECT_TRUE(SaveHiScore()) << c.what;
        EXPECT_EQ(gametest::ReadBytes(folder.Path(file)), StoredScore("4321")) << c.what;
        EXPECT_EQ(gametest::ReadBytes(mineFile), Bytes("the user's own")) << c.what;
        EXPECT_EQ(Holds(folder.Root()), held) << c.what;
    }
}

// A "score.dat" that is a symbolic link stays one: the file it points at takes the new hi-score.
TEST_F(HiScoreFileTest, ALinkedFileIsWrittenThroughItsLink) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        bool absolute;       // the link holds the whole path, not one relative to the folder
        bool targetExists;
        bool targetReadOnly;
        const char* expected;
    };
    const Case cases[] = {
        {"a relative link", false, true, false, "4321"},
        {"an absolute link", true, true, false, "4321"},
        {"a link to a file not there yet", false, false, false, "4321"},
        {"a link to a read-only file", false, true, true, "777"},
    };
    fs::create_directory(folder.Path("kept"));
    const std::string target = folder.Path("kept/best.dat");
    for (const Case& c : cases) {
        fs::remove(folder.Path("score.dat"));
        fs::remove(target);
        if (c.targetExists) testsupport::WriteFile(target, StoredScore("777"));
        if (c.targetReadOnly) fs::permissions(target, fs::perms::owner_read);
        const fs::path link = c.absolute ? fs::path(target) : fs::path("kept/best.dat");
        fs::create_symlink(link, folder.Path("score.dat"));
        HiScore = 4321;
        SaveHiScore();
        EXPECT_TRUE(fs::is_symlink(folder.Path("score.dat"))) << c.what;
        EXPECT_EQ(fs::read_symlink(folder.Path("score.dat")), link) << c.what;
        EXPECT_EQ(gametest::ReadBytes(target), StoredScore(c.expected)) << c.what;
        int stored = 0;
        EXPECT_TRUE(ReadStoredHiScore(stored)) << c.what;
        EXPECT_EQ(stored, std::stoi(c.expected)) << c.what;
        if (c.targetReadOnly) {
            EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read) << c.what;
        }
        EXPECT_EQ(Holds(folder.Root()), (Names{"kept", "kept/best.dat", "score.dat"})) << c.what;
        if (c.targetReadOnly) fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
    }
}

// A replaced file keeps its permissions, but never a set-id or sticky bit; a new one takes the
// umask's, as any file the user makes.
TEST_F(HiScoreFileTest, AReadOnlyFileIsNotReplacedAndAReplacedOneKeepsItsMode) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        unsigned mode;
        bool replaced;
        unsigned after;
    };
    const Case cases[] = {
        {"read-only for everyone", 0444, false, 0444},
        {"read-only for its owner", 0400, false, 0400},
        {"writable by its owner only", 0600, true, 0600},
        {"writable by all", 0666, true, 0666},
        {"set-user-id", 04766, true, 0766},
        {"set-group-id and sticky", 03664, true, 0664},
    };
    for (const Case& c : cases) {
        fs::remove(folder.Path("score.dat"));
        WriteScoreFile(StoredScore("777"));
        ASSERT_EQ(::chmod("score.dat", c.mode), 0) << c.what;
        struct stat set {};
        ASSERT_EQ(::stat("score.dat", &set), 0) << c.what;
        ASSERT_EQ(Octal(set.st_mode), Octal(c.mode)) << c.what << ": the system did not take the mode";
        HiScore = 4321;
        EXPECT_TRUE(SaveHiScore()) << c.what;
        struct stat after {};
        ASSERT_EQ(::stat("score.dat", &after), 0) << c.what;
        EXPECT_EQ(Octal(after.st_mode), Octal(c.after)) << c.what;
        EXPECT_EQ(ScoreFile(), StoredScore(c.replaced ? "4321" : "777")) << c.what;
        fs::permissions(folder.Path("score.dat"), fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(Holds(folder.Root()), Names{"score.dat"}) << c.what;
    }
    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{0}}) {
        fs::remove(folder.Path("score.dat"));
        const mode_t saved = ::umask(mask);
        HiScore = 4321;
        const bool saveOk = SaveHiScore();
        ::umask(saved);
        EXPECT_TRUE(saveOk) << "umask " << Octal(mask);
        struct stat made {};
        ASSERT_EQ(::stat("score.dat", &made), 0) << "umask " << Octal(mask);
        EXPECT_EQ(Octal(made.st_mode), Octal(0666 & ~mask)) << "umask " << Octal(mask);
    }
}

// A game run as root saves a file another user owns without taking it from them: the new file gets
// the old one's owner and group. A player who cannot give the new file the old one's owner (a file
// of root's they may write) writes it in place instead. Only root can make such files.
TEST_F(HiScoreFileTest, ASavedFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make files of other users to save";
    struct Case {
        const char* what;
        uid_t owner;
        gid_t group;
        unsigned mode, after;
        bool byThePlayer;  // the save runs as the player, in a folder of theirs; else as root
        bool inPlace;
    };
    const Case cases[] = {
        {"another user's file saved by root", PlayerId, PlayerId, 0644, 0644, false, false},
        {"a file of another group saved by root", 0, PlayerId, 0664, 0664, false, false},
        {"another user's set-user-id file saved by root", PlayerId, PlayerId, 04766, 0766, false, false},
        {"root's file the player may write", 0, 0, 0666, 0666, true, true},
    };
    for (const Case& c : cases) {
        EmptyFolder(folder.Root());
        ASSERT_EQ(::chown(folder.Root().c_str(), 0, 0), 0);
        WriteScoreFile(StoredScore("777"));
        ASSERT_EQ(::chown("score.dat", c.owner, c.group), 0) << c.what;
        ASSERT_EQ(::chmod("score.dat", c.mode), 0) << c.what;
        struct stat before {};
        ASSERT_EQ(::stat("score.dat", &before), 0) << c.what;
        const ChildRun save = RunInChild([this, &c] {
            // Only the folder becomes the player's: the file stays root's.
            if (c.byThePlayer && (::chown(folder.Root().c_str(), PlayerId, PlayerId) != 0 ||
                                  ::setgroups(0, nullptr) != 0 || ::setgid(PlayerId) != 0 || ::setuid(PlayerId) != 0))
                return 125;
            HiScore = 4321;
            return SaveHiScore() ? 0 : 1;
        });
        ASSERT_NE(save.result, 125) << c.what << ": the child could not become the player";
        EXPECT_EQ(save.result, 0) << c.what << ": " << save.said;
        EXPECT_EQ(save.said, "") << c.what;
        EXPECT_EQ(ScoreFile(), StoredScore("4321")) << c.what;
        struct stat after {};
        ASSERT_EQ(::stat("score.dat", &after), 0) << c.what;
        EXPECT_EQ(after.st_uid, c.owner) << c.what;
        EXPECT_EQ(after.st_gid, c.group) << c.what;
        EXPECT_EQ(Octal(after.st_mode), Octal(c.after)) << c.what;
        EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace) << c.what;
        EXPECT_EQ(Holds(folder.Root()), Names{"score.dat"}) << c.what;
    }
}

// Things planted at the names a game start reads and a save writes, and beside them: no call waits
// on a FIFO, only a regular file is replaced, and nothing else is removed, written or followed: not
// a FIFO or link at the name the new file once had ("score.dat.tmp"). Each call runs in a child of
// its own, so a call that waits fails the test instead of hanging it.
class PlantedNameTest : public HiScoreFileTest {
protected:
    // What lies under the folder but the file the save writes: each name's kind and file number, and
    // a regular file's bytes (a FIFO is not opened).
    struct Entry {
        mode_t kind;
        ino_t number;
        std::vector<uint8_t> bytes;
        bool operator==(const Entry&) const = default;
    };
    std::map<std::string, Entry> AllButTheSavedFile() const {
        namespace fs = std::filesystem;
        const fs::path root = fs::canonical(folder.Root());
        const fs::path saved = fs::weakly_canonical(root / "score.dat");
        std::map<std::string, Entry> entries;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.path() == saved) continue;
            struct stat st {};
            if (::lstat(entry.path().c_str(), &st) != 0) continue;
            entries[entry.path().lexically_relative(root).string()] = {
                st.st_mode & S_IFMT, st.st_ino, S_ISREG(st.st_mode) ? gametest::ReadBytes(entry.path()) : std::vector<uint8_t>{}};
        }
        return entries;
    }

    struct Case {
        const char* what;
        std::function<bool()> plant;
        bool read;            // a game start reads "77"; else nothing
        std::string refused;  // the save leaves what is at this path and names it; empty: 4321 saved
    };

    bool MakeFifo(const std::string& name) { return ::mkfifo(folder.Path(name).c_str(), 0666) == 0; }
    bool Link(const std::string& target, const std::string& name) {
        std::filesystem::create_symlink(target, folder.Path(name));
        return true;
    }
    bool Store(const std::string& name) {
        testsupport::WriteFile(folder.Path(name), StoredScore("77"));
        return true;
    }

    void Check(const Case& c) {
        namespace fs = std::filesystem;
        EmptyFolder(folder.Root());
        fs::create_directory(folder.Path("kept"));
        testsupport::WriteFile(folder.Path("victim.dat"), StoredScore("555"));
        ASSERT_TRUE(c.plant()) << c.what << ": " << std::strerror(errno);
        struct stat nameBefore {}, fileBefore {};
        ASSERT_EQ(::lstat("score.dat", &nameBefore), 0) << c.what;
        ASSERT_EQ(::stat("score.dat", &fileBefore), 0) << c.what;
        const auto othersBefore = AllButTheSavedFile();

        const ChildRun read = RunInChild([] {
            int value = 0;
            return ReadStoredHiScore(value) ? value : 255;
        });
        EXPECT_TRUE(read.finished) << c.what << ": the read did not end";
        EXPECT_EQ(read.result, c.read ? 77 : 255) << c.what;

        const ChildRun save = RunInChild([] {
            HiScore = 4321;
            SaveHiScore();
            return 0;
        });
        EXPECT_TRUE(save.finished) << c.what << ": the save did not end";
        if (c.refused.empty()) {
            EXPECT_EQ(save.said, "") << c.what;
            EXPECT_EQ(ScoreFile(), StoredScore("4321")) << c.what;
        } else {
            const std::string named =
                c.refused == "score.dat" ? c.refused : fs::canonical(folder.Path(c.refused)).string();
            EXPECT_EQ(save.said, NotSavedLine(named, "not a regular file")) << c.what;
            struct stat fileAfter {};
            ASSERT_EQ(::stat("score.dat", &fileAfter), 0) << c.what;
            EXPECT_EQ(fileAfter.st_ino, fileBefore.st_ino) << c.what << ": replaced";
            EXPECT_EQ(fileAfter.st_mode, fileBefore.st_mode) << c.what;
            EXPECT_EQ(fileAfter.st_rdev, fileBefore.st_rdev) << c.what;
        }
        // A link stays a link and a file a file; everything else stays as planted, what a link
        // points at is not written, and no file of the save's own is left.
        struct stat nameAfter {};
        ASSERT_EQ(::lstat("score.dat", &nameAfter), 0) << c.what;
        EXPECT_EQ(nameAfter.st_mode & S_IFMT, nameBefore.st_mode & S_IFMT) << c.what;
        EXPECT_EQ(gametest::ReadBytes(folder.Path("victim.dat")), StoredScore("555")) << c.what;
        const auto othersAfter = AllButTheSavedFile();
        for (const auto& [name, entry] : othersBefore) {
            const auto found = othersAfter.find(name);
            if (found == othersAfter.end()) {
                ADD_FAILURE() << c.what << ": " << name << " was removed";
            } else {
                EXPECT_TRUE(found->second == entry) << c.what << ": " << name << " changed";
            }
        }
        for (const auto& [name, entry] : othersAfter)
            EXPECT_TRUE(othersBefore.count(name)) << c.what << ": " << name << " was left";
    }
};

TEST_F(PlantedNameTest, NothingButARegularFileIsReadOrReplacedAndNothingWaits) {
    const Case cases[] = {
        {.what = "a FIFO named score.dat",
         .plant = [&] { return MakeFifo("score.dat"); },
         .read = false,
         .refused = "score.dat"},
        {.what = "a link to a FIFO",
         .plant = [&] { return MakeFifo("kept/pipe") && Link("kept/pipe", "score.dat"); },
         .read = false,
         .refused = "kept/pipe"},
        {.what = "a FIFO at score.dat.tmp",
         .plant = [&] { return Store("score.dat") && MakeFifo("score.dat.tmp"); },
         .read = true,
         .refused = ""},
        {.what = "a link at score.dat.tmp",
         .plant = [&] { return Store("score.dat") && Link("victim.dat", "score.dat.tmp"); },
         .read = true,
         .refused = ""},
        {.what = "a link at best.dat.tmp beside a linked best.dat",
         .plant =
             [&] {
                 return Store("kept/best.dat") && Link("kept/best.dat", "score.dat") &&
                        Link("../victim.dat", "kept/best.dat.tmp");
             },
         .read = true,
         .refused = ""},
        {.what = "a FIFO at best.dat.tmp beside a linked best.dat",
         .plant =
             [&] {
                 return Store("kept/best.dat") && Link("kept/best.dat", "score.dat") && MakeFifo("kept/best.dat.tmp");
             },
         .read = true,
         .refused = ""},
    };
    for (const Case& c : cases) Check(c);
}

// For a game run as root: a device node is neither opened nor replaced. The node made here has the
// numbers of the null device, so nothing real is at stake; only root may make one.
TEST_F(PlantedNameTest, ALinkToADeviceNodeIsLeftAlone) {
    const auto makeNode = [&](const std::string& name) {
        return ::mknod(folder.Path(name).c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    };
    if (!makeNode("null")) GTEST_SKIP() << "a device node cannot be made here: " << std::strerror(errno);
    std::filesystem::remove(folder.Path("null"));
    Check({.what = "a link to a device node",
           .plant = [&] { return makeNode("kept/null") && Link("kept/null", "score.dat"); },
           .read = false,
           .refused = "kept/null"});
}

// A player quitting in a folder they cannot write: a writable file is written in place, a file they
// made read-only is left without a word, and a save that cannot be made at all says so in one line
// naming the file. The quit goes on with no box either way; the program's exit status is 1 after a
// save that failed, 0 otherwise.
TEST_F(HiScoreFileTest, InAFolderThePlayerCannotWriteTheQuitSaysAFailedSaveOnceAndGoesOn) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::optional<fs::perms> file;  // mode of a "score.dat" holding 77; nullopt: none
        bool throughLink;                // "score.dat" links to a file in a folder of the same kind
        std::string said;
        std::optional<std::string> stored;  // nullopt: no file
    };
    const fs::perms readWrite = fs::perms::owner_read | fs::perms::owner_write;
    const Case cases[] = {
        {.what = "no file yet", .file = std::nullopt, .throughLink = false,
         .said = NotSavedLine("score.dat", "Permission denied"), .stored = std::nullopt},
        {.what = "no file yet behind a link", .file = std::nullopt, .throughLink = true,
         .said = NotSavedLine("score.dat", "Permission denied"), .stored = std::nullopt},
        {.what = "a writable file", .file = readWrite, .throughLink = false, .said = "", .stored = "4321"},
        {.what = "a writable file behind a link", .file = readWrite, .throughLink = true, .said = "", .stored = "4321"},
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

// ---- Links other users planted, and the save's own file ------------------------------------------

// Users a root test run acts as: the player running the game, and another user on the machine.
constexpr uid_t OtherPlayerId = 1234;
constexpr uid_t Root = 0;

// Takes on the user in a child, with no group of root's.
bool BecomeUser(uid_t user) {
    return ::geteuid() == user ||
           (::setgroups(0, nullptr) == 0 && ::setgid(user) == 0 && ::setuid(user) == 0);
}

// Gives a file, folder or link (not what it points at) to a user.
void GiveTo(const std::string& path, uid_t user) {
    ASSERT_EQ(::fchownat(AT_FDCWD, path.c_str(), user, user, AT_SYMLINK_NOFOLLOW), 0) << path << ": " << std::strerror(errno);
}

// Makes this process's own calls fail, or end it, as the system may at any of them: each rule's
// call (with a flag given, only when its flags argument holds it) gets the rule's action.
struct CallRule {
    long call;
    uint32_t action;  // SECCOMP_RET_ERRNO | an errno value, or SECCOMP_RET_KILL_PROCESS
    int flagsArgument = -1;
    uint32_t flag = 0;
};
bool FilterCalls(const std::vector<CallRule>& rules) {
    std::vector<sock_filter> code;
    for (const CallRule& rule : rules) {
        code.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
        const bool withFlag = rule.flagsArgument >= 0;
        code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(rule.call), 0,
                                withFlag ? uint8_t{3} : uint8_t{1}));
        if (withFlag) {
            // The argument's low 32 bits.
            const uint32_t low = __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? 4 : 0;
            code.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS,
                                    static_cast<uint32_t>(offsetof(seccomp_data, args) + 8 * rule.flagsArgument + low)));
            code.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, rule.flag, 0, 1));
        }
        code.push_back(BPF_STMT(BPF_RET | BPF_K, rule.action));
    }
    code.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(code.size()), code.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}
// A file system that makes no unnamed file.
const CallRule NoUnnamedFiles{SYS_openat, SECCOMP_RET_ERRNO | EOPNOTSUPP, 2, O_TMPFILE & ~O_DIRECTORY};

// A "score.dat" link is followed, for the read and for the save, only when the user running the
// game, root or the owner of the folder it lies in made it: in every folder, whatever the kernel's
// own guard is set to, and at every link of a chain. Any other is neither read nor written through,
// and the save says so. The player's own link keeps working and stays a link.
TEST_F(HiScoreFileTest, ALinkIsFollowedOnlyWhenThePlayerRootOrTheFolderOwnerMadeIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make links of other users";
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        mode_t mode;
        uid_t folderOwner;  // of the folder the game runs in
        uid_t player;       // who runs the game
        // "score.dat" and the links after it: (link, its text, its owner), made in this order.
        std::vector<std::tuple<std::string, std::string, uid_t>> links;
        std::string target;  // the file it all leads to: kept/ is root's, mine/ (0700) the player's
        bool followed;
    };
    const std::string mine = folder.Path("mine/best.dat");
    const Case cases[] = {
        {"the player's own link in a sticky world-writable folder", 01777, Root, OtherPlayerId,
         {{"score.dat", "mine/best.dat", OtherPlayerId}}, "mine/best.dat", true},
        {"root's link, for a player", 01777, Root, OtherPlayerId, {{"score.dat", "mine/best.dat", Root}}, "mine/best.dat", true},
        {"the link of the folder's owner", 01777, PlayerId, OtherPlayerId, {{"score.dat", "mine/best.dat", PlayerId}},
         "mine/best.dat", true},
        {"a chain of the player's links", 01777, Root, OtherPlayerId,
         {{"score.dat", "shared/next", OtherPlayerId}, {"shared/next", "../mine/best.dat", OtherPlayerId}},
         "mine/best.dat", true},
        {"the player's link through root's link to a folder", 01777, Root, OtherPlayerId,
         {{"via", "mine", Root}, {"score.dat", "via/best.dat", OtherPlayerId}}, "mine/best.dat", true},
        {"as root, another user's link in a sticky world-writable folder to root's file", 01777, Root, Root,
         {{"score.dat", "kept/best.dat", PlayerId}}, "kept/best.dat", false},
        {"another user's link to the player's private file", 01777, Root, OtherPlayerId,
         {{"score.dat", "mine/best.dat", PlayerId}}, "mine/best.dat", false},
        {"as root, another user's link to no file yet in a world-writable folder", 0777, Root, Root,
         {{"score.dat", "kept/new.dat", PlayerId}}, "kept/new.dat", false},
        {"as root, another user's link in a folder only root may write", 0755, Root, Root,
         {{"score.dat", "kept/best.dat", PlayerId}}, "kept/best.dat", false},
        {"the player's link to another user's link", 01777, Root, OtherPlayerId,
         {{"score.dat", "shared/next", OtherPlayerId}, {"shared/next", "../mine/best.dat", PlayerId}},
         "mine/best.dat", false},
        {"the player's link through another user's link to a folder", 01777, Root, OtherPlayerId,
         {{"via", "mine", PlayerId}, {"score.dat", "via/best.dat", OtherPlayerId}}, "mine/best.dat", false},
    };
    for (const Case& c : cases) {
        EmptyFolder(folder.Root());
        for (const char* sub : {"kept", "mine", "shared"}) fs::create_directory(folder.Path(sub));
        ASSERT_EQ(::chmod(folder.Path("shared").c_str(), 01777), 0);
        testsupport::WriteFile(folder.Path("kept/best.dat"), StoredScore("77"));
        testsupport::WriteFile(mine, StoredScore("77"));
        ASSERT_EQ(::chmod(folder.Path("mine").c_str(), 0700), 0);
        ASSERT_EQ(::chmod(mine.c_str(), 0600), 0);
        GiveTo(folder.Path("mine"), c.player);
        GiveTo(mine, c.player);
        for (const auto& [name, text, owner] : c.links) {
            fs::create_symlink(text, folder.Path(name));
            GiveTo(folder.Path(name), owner);
        }
        GiveTo(folder.Root(), c.folderOwner);
        ASSERT_EQ(::chmod(folder.Root().c_str(), c.mode), 0);
        const std::string target = folder.Path(c.target);
        const bool targetExisted = fs::exists(target);
        const Names held = Holds(folder.Root());

        const ChildRun read = RunInChild([&c] {
            if (!BecomeUser(c.player)) return 125;
            int value = 0;
            return ReadStoredHiScore(value) ? value : 255;
        });
        const ChildRun save = RunInChild([&c] {
            if (!BecomeUser(c.player)) return 125;
            HiScore = 4321;
            return SaveHiScore() ? 0 : 1;
        });
        ASSERT_NE(read.result, 125) << c.what << ": the child could not become the player";
        EXPECT_EQ(read.result, c.followed ? 77 : 255) << c.what;
        EXPECT_EQ(save.result, c.followed ? 0 : 1) << c.what << ": " << save.said;
        EXPECT_EQ(save.said, c.followed ? "" : NotSavedLine("score.dat", "another user's link")) << c.what;
        if (c.followed || targetExisted) {
            EXPECT_EQ(gametest::ReadBytes(target), StoredScore(c.followed ? "4321" : "77")) << c.what;
        } else {
            EXPECT_FALSE(fs::exists(target)) << c.what << ": made through another user's link";
        }
        for (const auto& [name, text, owner] : c.links) {
            EXPECT_TRUE(fs::is_symlink(folder.Path(name))) << c.what << ": " << name;
            EXPECT_EQ(fs::read_symlink(folder.Path(name)), text) << c.what << ": " << name;
        }
        EXPECT_EQ(Holds(folder.Root()), held) << c.what;
    }
    ASSERT_EQ(::chmod(folder.Root().c_str(), 0755), 0);
}

// A file mounted on its own over "score.dat" (a container's way of keeping one file) cannot be
// renamed over: the save writes it in place. A rename refused as one across file systems is met the
// same way.
TEST_F(HiScoreFileTest, AFileThatCannotBeRenamedOverIsWrittenInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can mount a file";
    constexpr int CannotMount = 124;
    struct Case {
        const char* what;
        bool mount;          // else every rename is refused with EXDEV
        std::string written;  // the file that takes the hi-score, in place
        std::string kept;     // the file left as it was
    };
    const Case cases[] = {
        {"a file mounted on score.dat", true, "kept/source.dat", "score.dat"},
        {"a rename refused as across file systems", false, "score.dat", "kept/source.dat"},
    };
    for (const Case& c : cases) {
        EmptyFolder(folder.Root());
        std::filesystem::create_directory(folder.Path("kept"));
        testsupport::WriteFile(folder.Path("kept/source.dat"), StoredScore("777"));
        WriteScoreFile(StoredScore("777"));
        struct stat before {};
        ASSERT_EQ(::stat(folder.Path(c.written).c_str(), &before), 0) << c.what;
        const Names held = Holds(folder.Root());
        // The mount lives in a mount namespace of the child's own, so it goes when the child does.
        const ChildRun save = RunInChild([&c] {
            if (c.mount && (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                            ::mount("kept/source.dat", "score.dat", nullptr, MS_BIND, nullptr) != 0))
                return CannotMount;
            if (!c.mount && !FilterCalls({{SYS_rename, SECCOMP_RET_ERRNO | EXDEV},
                                          {SYS_renameat, SECCOMP_RET_ERRNO | EXDEV},
                                          {SYS_renameat2, SECCOMP_RET_ERRNO | EXDEV}}))
                return 125;
            HiScore = 4321;
            return SaveHiScore() ? 0 : 1;
        });
        if (save.result == CannotMount) GTEST_SKIP() << "no file can be mounted here";
        ASSERT_NE(save.result, 125) << c.what << ": the calls could not be filtered";
        EXPECT_EQ(save.result, 0) << c.what << ": " << save.said;
        EXPECT_EQ(save.said, "") << c.what;
        EXPECT_EQ(gametest::ReadBytes(folder.Path(c.written)), StoredScore("4321")) << c.what;
        EXPECT_EQ(gametest::ReadBytes(folder.Path(c.kept)), StoredScore("777")) << c.what;
        struct stat after {};
        ASSERT_EQ(::stat(folder.Path(c.written).c_str(), &after), 0) << c.what;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what << ": not in place";
        EXPECT_EQ(Holds(folder.Root()), held) << c.what;
    }
}

// The names of the new files the save made beside "score.dat".
Names TempFilesIn(const std::filesystem::path& root) {
    Names found;
    for (const std::string& name : Holds(root))
        if (name.rfind("score.dat.tmp-", 0) == 0) found.push_back(name);
    return found;
}

// A save killed while its new file is brought to the disk leaves no file with a name where the file
// system makes unnamed files; where it does not, the next save removes what the killed one left.
TEST_F(HiScoreFileTest, ASaveKilledHalfWayLeavesNoFileThatTheNextSaveKeeps) {
    struct Case {
        const char* what;
        bool asPlayer;        // run by the player, who may not link a descriptor itself; else as root
        bool unnamedRefused;  // the file system makes no unnamed file
        size_t leftByKill;
    };
    const Case cases[] = {
        {"as root", false, false, 0},
        {"as a player", true, false, 0},
        {"on a file system without unnamed files", false, true, 1},
        {"as a player on a file system without unnamed files", true, true, 1},
    };
    for (const Case& c : cases) {
        EmptyFolder(folder.Root());
        WriteScoreFile(StoredScore("777"));
        for (const int value : {4321, 5678}) {
            const bool killed = value == 4321;
            const ChildRun save = RunInChild([this, &c, killed, value] {
                if (c.asPlayer && !BecomePlayer(folder.Root())) return 125;
                std::vector<CallRule> rules;
                if (killed) rules.push_back({SYS_fsync, SECCOMP_RET_KILL_PROCESS});
                if (c.unnamedRefused) rules.push_back(NoUnnamedFiles);
                if (!rules.empty() && !FilterCalls(rules)) return 125;
                HiScore = value;
                return SaveHiScore() ? 0 : 1;
            });
            ASSERT_NE(save.result, 125) << c.what << ": the child could not be set up";
            if (killed) {
                EXPECT_FALSE(save.finished) << c.what << ": the save was not killed";
                EXPECT_EQ(ScoreFile(), StoredScore("777")) << c.what;
                EXPECT_EQ(TempFilesIn(folder.Root()).size(), c.leftByKill) << c.what << ": after the kill";
            } else {
                EXPECT_EQ(save.result, 0) << c.what << ": " << save.said;
                EXPECT_EQ(ScoreFile(), StoredScore("5678")) << c.what;
                EXPECT_EQ(Holds(folder.Root()), Names{"score.dat"}) << c.what << ": after the next save";
            }
        }
    }
}

// What the next save removes is the game's own: a regular file of the user running it, named as the
// game names its new files ("score.dat.tmp-" and 8 letters or digits), that no save under way holds
// locked. Anything else stays.
TEST_F(HiScoreFileTest, TheSaveRemovesOnlyTheNewFilesAKilledSaveLeft) {
    namespace fs = std::filesystem;
    enum class Kind { File, Folder, Link, Fifo };
    struct Case {
        const char* name;
        Kind kind;
        bool others;  // another user's
        bool removed;
        bool locked = false;  // a save under way holds it, as it holds its new file until the rename
    };
    std::vector<Case> cases = {
        {"score.dat.tmp-Ab3dE6g8", Kind::File, false, true},
        {"score.dat.tmp-UnderWay", Kind::File, false, false, true},
        {"score.dat.tmp-00000000", Kind::File, false, true},
        {"score.dat.tmp-zzzzzzzz", Kind::File, true, false},
        {"score.dat.tmp-Folder01", Kind::Folder, false, false},
        {"score.dat.tmp-LinkLink", Kind::Link, false, false},
        {"score.dat.tmp-FifoFifo", Kind::Fifo, false, false},
    };
    // The user's own files under names the game does not give its new files.
    for (const char* name : {"score.dat.tmp-Ab3dE6g", "score.dat.tmp-Ab3dE6g89", "score.dat.tmp-Ab3dE6g_",
                             "score.dat.tmp-Ab3d.6g8", "score.dat.tmp", "best.dat.tmp-Ab3dE6g8", "xscore.dat.tmp-Ab3dE6g8"})
        cases.push_back({name, Kind::File, false, false});
    const bool root = ::geteuid() == 0;
    WriteScoreFile(StoredScore("777"));
    testsupport::WriteFile(folder.Path("victim.dat"), StoredScore("555"));
    std::vector<int> locks;
    for (const Case& c : cases) {
        if (c.others && !root) continue;  // only root can make another user's file
        const std::string path = folder.Path(c.name);
        switch (c.kind) {
            case Kind::File: testsupport::WriteFile(path, Bytes("the user's own")); break;
            case Kind::Folder: fs::create_directory(path); break;
            case Kind::Link: fs::create_symlink("victim.dat", path); break;
            case Kind::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0); break;
        }
        if (c.others) GiveTo(path, PlayerId);
        if (c.locked) {
            locks.push_back(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
            ASSERT_EQ(::flock(locks.back(), LOCK_EX), 0) << c.name << ": " << std::strerror(errno);
        }
    }
    HiScore = 4321;
    EXPECT_TRUE(SaveHiScore());
    for (const int lock : locks) ::close(lock);
    EXPECT_EQ(ScoreFile(), StoredScore("4321"));
    EXPECT_EQ(gametest::ReadBytes(folder.Path("victim.dat")), StoredScore("555"));
    for (const Case& c : cases) {
        if (c.others && !root) continue;
        struct stat st {};
        EXPECT_EQ(::lstat(folder.Path(c.name).c_str(), &st) != 0, c.removed) << c.name;
    }
}

// Another save beside this one in the same folder (another copy of the game, or a runner), at a
// chosen call of this save: a whole save, in a process of its own, while this one renames its new
// file over "score.dat"; or, when this one locks its new file, that save's cleanup, which has taken
// the file for a killed save's leftover just before, removed it, and let go of it or still holds it.
enum class OtherSave { None, WholeAtRename, CleanupLetGoAtLock, CleanupHoldsAtLock };
OtherSave OtherSaveAt = OtherSave::None;
int OtherSaveStatus = -1;  // 0 it did its part, 1 it failed, -1 it never came

void SaveAlongside() {
    OtherSaveAt = OtherSave::None;
    const pid_t other = ::fork();
    if (other == 0) {
        HiScore = 5678;
        ::_exit(SaveHiScore() ? 0 : 1);
    }
    int status = 0;
    if (other > 0 && ::waitpid(other, &status, 0) == other && WIFEXITED(status)) OtherSaveStatus = WEXITSTATUS(status);
}

int LockWithCleanupBefore(int fd, int how) {
    const bool letGo = OtherSaveAt == OtherSave::CleanupLetGoAtLock;
    OtherSaveAt = OtherSave::None;
    char self[64], name[PATH_MAX] = {};
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    const int cleanup = ::readlink(self, name, sizeof name - 1) > 0 ? ::open(name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC) : -1;
    const bool removed = cleanup >= 0 && ::syscall(SYS_flock, cleanup, LOCK_EX | LOCK_NB) == 0 && ::unlink(name) == 0;
    OtherSaveStatus = removed ? 0 : 1;
    if (letGo) ::close(cleanup);
    const int result = static_cast<int>(::syscall(SYS_flock, fd, how));
    if (!letGo) ::close(cleanup);
    return result;
}

}  // namespace

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
    if (OtherSaveAt == OtherSave::WholeAtRename) SaveAlongside();
    return static_cast<int>(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, 0));
}

extern "C" int flock(int fd, int how) noexcept {
    if (OtherSaveAt == OtherSave::CleanupLetGoAtLock || OtherSaveAt == OtherSave::CleanupHoldsAtLock)
        return LockWithCleanupBefore(fd, how);
    return static_cast<int>(::syscall(SYS_flock, fd, how));
}

namespace {

// Two saves at once in one folder: neither takes the other's new file for a killed save's leftover,
// and both succeed; the one that renames last holds "score.dat". A new file that a cleanup took
// before it could be locked is given up for another.
TEST_F(HiScoreFileTest, TwoSavesAtOnceInOneFolderBothSucceed) {
    struct Case {
        const char* what;
        OtherSave other;
        bool unnamedRefused;  // the file system makes no unnamed file
    };
    const Case cases[] = {
        {"another save while this one renames", OtherSave::WholeAtRename, false},
        {"another save while this one renames, without unnamed files", OtherSave::WholeAtRename, true},
        {"a cleanup that removed the new file before its lock", OtherSave::CleanupLetGoAtLock, true},
        {"a cleanup that holds the new file at its lock", OtherSave::CleanupHoldsAtLock, true},
    };
    for (const Case& c : cases) {
        EmptyFolder(folder.Root());
        WriteScoreFile(StoredScore("777"));
        // This save's result, and ten times the other's: 1 when it failed, 2 when it never came.
        const ChildRun save = RunInChild([&c] {
            if (c.unnamedRefused && !FilterCalls({NoUnnamedFiles})) return 125;
            OtherSaveAt = c.other;
            HiScore = 4321;
            const bool saved = SaveHiScore();
            return 10 * (OtherSaveStatus < 0 ? 2 : OtherSaveStatus) + (saved ? 0 : 1);
        });
        ASSERT_NE(save.result, 125) << c.what << ": the calls could not be filtered";
        ASSERT_TRUE(save.finished) << c.what;
        EXPECT_EQ(save.result / 10, 0) << c.what << ": the other " << (save.result / 10 == 2 ? "never came" : "failed");
        EXPECT_EQ(save.result % 10, 0) << c.what << ": this save failed";
        EXPECT_EQ(save.said, "") << c.what;
        EXPECT_EQ(ScoreFile(), StoredScore("4321")) << c.what;
        EXPECT_EQ(Holds(folder.Root()), Names{"score.dat"}) << c.what;
    }
}

// The access list as the kernel keeps it in the "system.posix_acl_access" and
// "system.posix_acl_default" attributes: a version, then entries of a kind, rights and an id,
// sorted by kind.
struct AccessEntry {
    uint16_t kind, rights;
    uint32_t id;
};
std::string AccessList(std::initializer_list<AccessEntry> entries) {
    std::string bytes;
    const auto put = [&](uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
    };
    put(2, 4);
    for (const AccessEntry& e : entries) {
        put(e.kind, 2);
        put(e.rights, 2);
        put(e.id, 4);
    }
    return bytes;
}
constexpr uint16_t OwnerEntry = 0x01, UserEntry = 0x02, GroupEntry = 0x04, MaskEntry = 0x10, OthersEntry = 0x20;
constexpr uint32_t NoId = 0xFFFFFFFF;
constexpr const char* AccessAttribute = "system.posix_acl_access";
constexpr const char* DefaultAttribute = "system.posix_acl_default";

// nullopt: the file has none.
std::optional<std::string> AccessListOf(const std::string& path) {
    char value[1024];
    const ssize_t size = ::getxattr(path.c_str(), AccessAttribute, value, sizeof value);
    if (size < 0) return std::nullopt;
    return std::string(value, static_cast<size_t>(size));
}

// A replaced file keeps its access list, and takes none its folder would give a new file: a mode 640
// file that lets one more user write comes back the same. A file saved for the first time takes the
// folder's, as any new file.
TEST_F(HiScoreFileTest, ASavedFileKeepsItsAccessList) {
    // Its owner reads and writes, one more user too; its group reads.
    const std::string oneMoreWriter = AccessList({{OwnerEntry, 6, NoId},
                                                  {UserEntry, 6, PlayerId},
                                                  {GroupEntry, 4, NoId},
                                                  {MaskEntry, 6, NoId},
                                                  {OthersEntry, 0, NoId}});
    const std::string folderDefault = AccessList({{OwnerEntry, 7, NoId},
                                                  {UserEntry, 6, PlayerId},
                                                  {GroupEntry, 5, NoId},
                                                  {MaskEntry, 7, NoId},
                                                  {OthersEntry, 5, NoId}});
    struct Case {
        const char* what;
        bool file;                         // a "score.dat" of mode 640 is there
        std::optional<std::string> list;   // the file's
        bool folderDefault;                // the folder gives new files an access list
        bool listAfter;                    // the saved file has one (the one it had, or the folder's)
    };
    const Case cases[] = {
        {"a file that lets one more user write", true, oneMoreWriter, false, true},
        {"a file with none in a folder that gives one", true, std::nullopt, true, false},
        {"the first file in a folder that gives one", false, std::nullopt, true, true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(folder.Path("score.dat"));
        ::removexattr(folder.Root().c_str(), DefaultAttribute);
        if (c.file) {
            WriteScoreFile(StoredScore("777"));
            ASSERT_EQ(::chmod("score.dat", 0640), 0);
        }
        if (c.list && ::setxattr("score.dat", AccessAttribute, c.list->data(), c.list->size(), 0) != 0)
            GTEST_SKIP() << "no access lists here: " << std::strerror(errno);
        if (c.folderDefault &&
            ::setxattr(folder.Root().c_str(), DefaultAttribute, folderDefault.data(), folderDefault.size(), 0) != 0)
            GTEST_SKIP() << "no access lists here: " << std::strerror(errno);
        struct stat before {};
        const bool existed = ::stat("score.dat", &before) == 0;
        const std::optional<std::string> listBefore = AccessListOf("score.dat");
        HiScore = 4321;
        EXPECT_TRUE(SaveHiScore()) << c.what;
        EXPECT_EQ(ScoreFile(), StoredScore("4321")) << c.what;
        const std::optional<std::string> listAfter = AccessListOf("score.dat");
        EXPECT_EQ(listAfter.has_value(), c.listAfter) << c.what;
        if (existed) {
            EXPECT_EQ(listAfter, listBefore) << c.what;
            struct stat after {};
            ASSERT_EQ(::stat("score.dat", &after), 0) << c.what;
            EXPECT_EQ(Octal(after.st_mode), Octal(before.st_mode)) << c.what;
        }
        EXPECT_EQ(Holds(folder.Root()), Names{"score.dat"}) << c.what;
    }
    ::removexattr(folder.Root().c_str(), DefaultAttribute);
}

// Where the save writes in place (here a folder the player cannot write), a write that would come up
// short is not begun, and one that comes up short all the same has the old bytes put back: the
// stored number is the old one or the new one, never the start of one over the rest of the other.
TEST_F(HiScoreFileTest, AWriteInPlaceThatComesUpShortLeavesTheOldNumber) {
    struct Case {
        const char* what;
        bool limit;  // a file-size limit of 3 bytes; else a disk that fills after 3 bytes
        const char* reason;
    };
    const Case cases[] = {
        {"a file-size limit of 3 bytes", true, "File too large"},
        {"a disk that fills after 3 bytes", false, "No space left on device"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(folder.Path("score.dat"));
        WriteScoreFile(StoredScore("0700"));
        struct stat before {};
        ASSERT_EQ(::stat("score.dat", &before), 0) << c.what;
        std::filesystem::permissions(folder.Root(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        const ChildRun save = RunInChild([this, &c] {
            if (!BecomePlayer(folder.Root())) return 125;
            if (c.limit) {
                std::signal(SIGXFSZ, SIG_IGN);  // as the program's start-up does
                rlimit limit{};
                ::getrlimit(RLIMIT_FSIZE, &limit);
                limit.rlim_cur = 3;
                ::setrlimit(RLIMIT_FSIZE, &limit);
            } else {
                CutWritesAfter(3);
            }
            HiScore = 7000;
            return SaveHiScore() ? 0 : 1;
        });
        std::filesystem::permissions(folder.Root(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        ASSERT_NE(save.result, 125) << c.what << ": the child could not become the player";
        EXPECT_EQ(save.result, 1) << c.what;
        EXPECT_EQ(save.said, NotSavedLine("score.dat", c.reason)) << c.what;
        EXPECT_EQ(ScoreFile(), StoredScore("0700")) << c.what;
        struct stat after {};
        ASSERT_EQ(::stat("score.dat", &after), 0) << c.what;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what << ": not in place";
        EXPECT_EQ(Holds(folder.Root()), Names{"score.dat"}) << c.what;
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
                         [](const testing::TestParamInfo<QuitBy>& info) {
                             return info.param == QuitBy::Esc ? std::string("Esc") : std::string("CloseRequest");
                         });

// The program's own quit after a save that fails: one line, no box, and the exit status 1, by Esc
// and by a close request alike. A file-size limit (ulimit -f) makes the write fail with EFBIG
// instead of killing the program half-way: the child starts with SIGXFSZ at its default, as the
// program does from a shell. A file the player made read-only is no failure.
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
    for (const Case& c : cases) {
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

INSTANTIATE_TEST_SUITE_P(QuitPaths, QuitStatusTest, testing::Values(QuitBy::Esc, QuitBy::CloseRequest),
                         [](const testing::TestParamInfo<QuitBy>& info) {
                             return info.param == QuitBy::Esc ? std::string("Esc") : std::string("CloseRequest");
                         });

// A "score.dat" link another user made is not read at the start-up (the hi-score stays 500), and
// the quit through it says so in one line, with no box, and ends with status 1.
TEST_F(HiScoreFileTest, AnotherUsersLinkIsNotReadAtTheStartUpAndItsQuitEndsWithStatus1) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make links of other users";
    std::filesystem::create_directory(folder.Path("kept"));
    testsupport::WriteFile(folder.Path("kept/best.dat"), StoredScore("98765"));
    std::filesystem::create_symlink("kept/best.dat", folder.Path("score.dat"));
    GiveTo(folder.Path("score.dat"), PlayerId);
    PutOnePicture();
    const ChildRun quit = RunInChild([this] {
        StartProgramQuietly();
        if (HiScore != 500) return 102;
        HiScore = 123456;
        return Quit(QuitBy::Esc);
    });
    EXPECT_TRUE(quit.finished);
    EXPECT_EQ(quit.result, 1) << "100: the program did not quit, 101: it showed a box, 102: it read the link, else its exit status";
    EXPECT_EQ(quit.said, NotSavedLine("score.dat", "another user's link"));
    EXPECT_EQ(gametest::ReadBytes(folder.Path("kept/best.dat")), StoredScore("98765"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("score.dat")));
}

}  // namespace
