// The runner as a program (runner/runner.*): its summary line and exit status, its usage, what it
// says of input it cannot take, and every name it prints quoted.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game_fixture.h"
#include "memory_limit.h"
#include "midi_files.h"
#include "platform/quote.h"
#include "play/hooks.h"
#include "runner/script.h"
#include "runner_executable_fixture.h"
#include "runner_fixture.h"
#include "state/sprites.h"
#include "test_support.h"

namespace {

using gametest::Repeat;
using gametest::RunnerExecutableTest;

TEST_F(RunnerExecutableTest, PrintsOneSummaryLineWithEveryErrorBoxInUtf8AndExitsZero) {
    const std::string assets = FewAssets();
    const Outcome o = Spawn("--frames 12 --assets '" + assets + "'");
    EXPECT_EQ(o.status, 0);
    ASSERT_FALSE(o.out.empty());
    EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 1) << o.out;
    EXPECT_EQ(o.out.rfind("turns=12 errors=", 0), 0u) << o.out;
    // The file under a box's text stands after it on the one line.
    const std::string unreadable = reinterpret_cast<const char*>(u8"\"kuDraw::LoadObject : BMPファイルを読み込めません ");
    size_t boxes = 0;
    for (size_t at = o.out.find(unreadable); at != std::string::npos; at = o.out.find(unreadable, at + 1)) ++boxes;
    EXPECT_EQ(boxes, static_cast<size_t>(SpriteLoadCount - 2)) << o.out;
    EXPECT_NE(o.out.find(unreadable + assets + "/ZBAK1B.BMP\""), std::string::npos) << o.out;
    const long errors = std::strtol(o.out.c_str() + std::string("turns=12 errors=").size(), nullptr, 10);
    EXPECT_GE(errors, SpriteLoadCount - 2);
}

// The program's own status: an --assets folder without any of the game's files ends the run on its
// first turn with one box naming the folder, and status 1.
TEST_F(RunnerExecutableTest, AnAssetsFolderWithoutTheGamesFilesEndsTheRunWithStatus1) {
    const std::string empty = folder.Path("empty");
    std::filesystem::create_directories(empty);
    const Outcome o = Spawn("--frames 12 --assets '" + empty + "'");
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_EQ(o.out, "turns=1 quit=1 errors=1 \"" + std::string(NoGameFilesMessage) + " " + empty + "/\"\n");
    EXPECT_EQ(o.err, "");
}

// The fields of a summary line as a reader of `key=value` fields takes them: split at the spaces
// outside quotes, where a backslash takes the character after it as it is (which undoes the quoting
// of a name of plain characters).
std::vector<std::string> SummaryFields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '\\' && i + 1 < line.size()) {
            fields.back() += line[++i];
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ' ' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// A quote in a box's text (here in the --assets folder's name the box names) is written \", so the
// text stays one field of the summary line and cannot end its quotes early to pass for fields: the
// folder `e" errors=0 "` read as `errors=0` where the run had a box.
TEST_F(RunnerExecutableTest, AQuoteInABoxsTextCannotPassForAFieldOfTheSummaryLine) {
    const std::string forged = folder.Path("e\" errors=0 \"");
    const std::string backslashed = folder.Path("b\\\" errors=0 \\");
    for (const std::string& assets : {forged, backslashed}) {
        SCOPED_TRACE(assets);
        std::filesystem::create_directories(assets);
        std::vector<std::string> args = {"--frames", "12", "--assets", assets};
        const pid_t pid = Start(args);
        ASSERT_NE(pid, -1);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        std::string escaped;
        for (const char c : plat::QuoteName(assets)) {
            if (c == '"') escaped += '\\';
            escaped += c;
        }
        std::string out = Text("out.txt");
        EXPECT_EQ(out, "turns=1 quit=1 errors=1 \"" + std::string(NoGameFilesMessage) + " " + escaped + "/\"\n");
        if (!out.empty() && out.back() == '\n') out.pop_back();
        EXPECT_EQ(SummaryFields(out), (std::vector<std::string>{"turns=1", "quit=1", "errors=1",
                                                                std::string(NoGameFilesMessage) + " " + assets + "/"}))
            << out;
    }
}

// Esc saves the hi-score; a save that fails says so in one line and ends the run with status 1, while
// a "score.dat" the player made read-only is left without a word and no failure.
TEST_F(RunnerExecutableTest, EscAfterASaveThatFailsEndsTheRunWithStatus1) {
    SKIP_WITHOUT_GENERATED_ASSETS();
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void()> plant;
        int status;
        std::string said;
    };
    const Case cases[] = {
        {"a folder named score.dat", [&] { fs::create_directory(folder.Path("score.dat")); }, 1,
         "sample-game-headless: the hi-score was not saved in score.dat: not a regular file\n"},
        {"a file made read-only",
         [&] {
             WriteScoreFile(StoredScore("777"));
             fs::permissions(folder.Path("score.dat"), fs::perms::owner_read);
         },
         0, ""},
        {"a file that takes the save", [&] { WriteScoreFile(StoredScore("777")); }, 0, ""},
    };
    std::ofstream("keys.txt") << "4 down ESCAPE\n";
    for (const Case& c : cases) {
        fs::remove_all(folder.Path("score.dat"));
        c.plant();
        const Outcome o = Spawn("--frames 10 --input keys.txt --assets '" + std::string(GENERATED_ASSETS_DIR) + "'");
        EXPECT_EQ(o.status, c.status) << c.what << ": " << o.err;
        EXPECT_EQ(o.err, c.said) << c.what;
        EXPECT_EQ(o.out.rfind("turns=4 quit=4 errors=0", 0), 0u) << c.what << ": " << o.out;
        if (fs::is_regular_file(folder.Path("score.dat")))
            fs::permissions(folder.Path("score.dat"), fs::perms::owner_write, fs::perm_options::add);
    }
}

// A turn of --shots or --state after --frames is a bad command line, before anything runs; one after
// the turn the program quit on is said after the run, with status 1. Up to there every turn asked for
// gives its screenshot and its state line.
TEST_F(RunnerExecutableTest, TurnsOfShotsAndStateTheRunDoesNotReachAreSaid) {
    SKIP_WITHOUT_GENERATED_ASSETS();
    const std::string assets = GENERATED_ASSETS_DIR;
    std::ofstream("esc.txt") << "4 down ESCAPE\n";
    struct Case {
        std::string args;
        int status;
        std::string said;             // on stderr
        std::vector<int> shots;       // the screenshots made
        std::vector<long> stateTurns; // the state lines written
    };
    const std::string runner = "sample-game-headless: ";
    const Case cases[] = {
        {"--frames 10 --shots 50", 2, runner + "--shots turn 50 is past the last turn (--frames 10)\n", {}, {}},
        {"--frames 10 --state 3,11,12", 2, runner + "--state turn 11 is past the last turn (--frames 10)\n", {}, {}},
        {"--shots 5,50 --frames 10", 2, runner + "--shots turn 50 is past the last turn (--frames 10)\n", {}, {}},
        // A turn beyond an int is past the last turn too, named as written; a smaller one past the last
        // is named first.
        {"--frames 10 --state 3,99999999999,2147483648", 2,
         runner + "--state turn 2147483648 is past the last turn (--frames 10)\n", {}, {}},
        {"--frames 10 --shots 099999999999999999999,50", 2,
         runner + "--shots turn 50 is past the last turn (--frames 10)\n", {}, {}},
        {"--frames 10 --shots 099999999999999999999,100000000000000000000", 2,
         runner + "--shots turn 99999999999999999999 is past the last turn (--frames 10)\n", {}, {}},
        {"--frames 10 --shots 10 --state 10", 0, "", {10}, {10}},
        {"--frames 10 --shots 3,7 --state 9,5", 0, "", {3, 7}, {5, 9}},
        // Esc on turn 4: the program quits on it.
        {"--frames 10 --input esc.txt --state 2,4", 0, "", {}, {2, 4}},
        {"--frames 10 --input esc.txt --shots 3,6", 1,
         runner + "--shots turn 6 was never reached: the program quit on turn 4\n", {3}, {}},
        {"--frames 10 --input esc.txt --state 2,6,8,8,10", 1,
         runner + "--state turn 6 and 2 later ones were never reached: the program quit on turn 4\n", {}, {2}},
        {"--frames 10 --input esc.txt --shots 4", 1, runner + "turn 4: no screen to save\n", {}, {}},
    };
    int run = 0;
    for (const Case& c : cases) {
        const std::string out = "out" + std::to_string(++run);
        const Outcome o = Spawn(c.args + " --out " + out + " --assets '" + assets + "'");
        SCOPED_TRACE(c.args);
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.err, c.said);
        if (c.status == 2) {
            EXPECT_EQ(o.out, "");
            EXPECT_FALSE(std::filesystem::exists(folder.Path(out)));
            continue;
        }
        EXPECT_EQ(o.out.rfind(c.args.find("esc.txt") != std::string::npos ? "turns=4 quit=4 " : "turns=10 ", 0), 0u)
            << o.out;
        std::vector<int> shots;
        if (std::filesystem::is_directory(folder.Path(out)))
            for (const auto& entry : std::filesystem::directory_iterator(folder.Path(out))) {
                const std::string name = entry.path().filename().string();
                if (name.rfind("shot-", 0) == 0) shots.push_back(std::atoi(name.c_str() + 5));
            }
        std::sort(shots.begin(), shots.end());
        EXPECT_EQ(shots, c.shots);
        std::vector<long> stateTurns;
        std::ifstream states(folder.Path(out + "/state.jsonl"));
        for (std::string line; std::getline(states, line);)
            stateTurns.push_back(std::strtol(line.c_str() + std::strlen("{\"turn\":"), nullptr, 10));
        EXPECT_EQ(stateTurns, c.stateTurns);
    }
}

// Runs of the runner over files it cannot use, each said as the first run, of damaged files, is:
// whose summary line starts as given and names each picture in the box a damaged picture gets, and
// whose standard error names the first stage's tune as one that cannot be read.
class SaidAsDamagedFiles {
public:
    SaidAsDamagedFiles(std::string assets, std::string summary, std::vector<std::string> pictures)
        : assets_(std::move(assets)), summary_(std::move(summary)), pictures_(std::move(pictures)) {}

    void Expect(const std::string& out, const std::string& err) {
        if (seen_) {
            EXPECT_EQ(out, out_);
            EXPECT_EQ(err, err_);
            return;
        }
        seen_ = true;
        out_ = out;
        err_ = err;
        const std::string box = reinterpret_cast<const char*>(u8"\"kuDraw::LoadObject : BMPファイルを読み込めません ");
        EXPECT_EQ(out.rfind(summary_, 0), 0u) << out;
        for (const std::string& picture : pictures_)
            EXPECT_NE(out.find(box + assets_ + "/" + picture + "\""), std::string::npos) << picture << ": " << out;
        EXPECT_NE(err.find("sample-game-headless: the tune " + assets_ + "/KVTN1.MID cannot be read; that music stays silent\n"),
                  std::string::npos)
            << err;
    }

private:
    std::string assets_, summary_;
    std::vector<std::string> pictures_;
    bool seen_ = false;
    std::string out_, err_;
};

// The game's files in the --assets folder are read only where they are regular files: a FIFO at a
// picture's, a tune's and a sound's name, which an open would wait on for a writer, and a link to a
// terminal, which a read would wait on for typing, are each said in the box or line a damaged file
// gets, and the run goes on to its end.
TEST_F(RunnerExecutableTest, AFifoOrATerminalAmongTheAssetsIsSaidAsADamagedFileIs) {
    SKIP_WITHOUT_GENERATED_ASSETS();
    const std::string assets = folder.Path("assets");
    std::filesystem::create_directories(assets);
    gametest::LinkGeneratedFiles(assets);
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(terminal, 0) << "no terminal to be had: " << std::strerror(errno);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const std::string typing = ptsname(terminal);
    struct Case {
        const char* what;
        std::function<bool(const std::string& path)> plant;
    };
    const Case cases[] = {
        {"damaged files", [](const std::string& path) {
             testsupport::WriteFile(path, {'n', 'o', 't', ' ', 'i', 't'});
             return true;
         }},
        {"FIFOs", [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }},
        {"links to a terminal",
         [&](const std::string& path) { return symlink(typing.c_str(), path.c_str()) == 0; }},
    };
    Shares shares(static_cast<int>(std::size(cases)));
    SaidAsDamagedFiles said(assets, "turns=5 ", {"TITLE.BMP"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const time_t deadline = shares.Next();
        for (const char* name : {"TITLE.BMP", "KVTN1.MID", "SHOT.WAV"}) {
            std::filesystem::remove(assets + "/" + name);
            ASSERT_TRUE(c.plant(assets + "/" + name)) << name << ": " << std::strerror(errno);
        }
        const pid_t pid = Start({"--assets", assets, "--frames", "5"});
        ASSERT_NE(pid, -1);
        int status = 0;
        if (!Ended(pid, status, deadline)) {
            ADD_FAILURE() << "the run has not ended within its share of the test's time (State "
                          << StatusField(pid, "State") << ")";
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Ending(status);
        said.Expect(Text("out.txt"), Text("err.txt"));
    }
    close(terminal);
}

// A picture and a tune that ask for more memory than the runner has left, under a bound on its
// address space that the stand-ins leave room in (they run in some 150 MB): the largest picture, in a
// file of 64 bytes, at the title's and the small blasts' names, and the largest tune at the first
// stage's. Each is said as a damaged one is, and the run goes on to its end as it does with damaged
// files there.
TEST_F(RunnerExecutableTest, APictureOrATuneTheMemoryLeftCannotHoldIsSaidAsADamagedOneIs) {
    SKIP_WITHOUT_GENERATED_ASSETS();
    if (testsupport::AddressSanitized) GTEST_SKIP() << "no bound on the address space leaves AddressSanitizer room";
    constexpr rlim_t AddressSpace = rlim_t{400} << 20;
    const std::string assets = folder.Path("assets");
    std::filesystem::create_directories(assets);
    gametest::LinkGeneratedFiles(assets);
    const std::vector<uint8_t> damaged = {'n', 'o', 't', ' ', 'i', 't'};
    struct Case {
        const char* what;
        std::vector<uint8_t> picture, tune;
    };
    const Case cases[] = {
        {.what = "damaged files", .picture = damaged, .tune = damaged},
        {.what = "files the memory left cannot hold",
         .picture = testsupport::BlankRle8(8192, 8192),
         .tune = testsupport::LargestTune()},
    };
    SaidAsDamagedFiles said(assets, "turns=5 errors=2 ", {"TITLE.BMP", "ZBAK1B.BMP"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"TITLE.BMP", "ZBAK1B.BMP", "KVTN1.MID"}) {
            std::filesystem::remove(assets + "/" + name);
            testsupport::WriteFile(assets + "/" + name, std::string_view(name).ends_with(".MID") ? c.tune : c.picture);
        }
        const pid_t pid = Start({"--assets", assets, "--frames", "5", "--warp", "2"}, {.addressSpaceLimit = AddressSpace});
        ASSERT_NE(pid, -1);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Ending(status) << "\n" << Text("err.txt");
        said.Expect(Text("out.txt"), Text("err.txt"));
    }
}

// A tune that lasts no time at the first stage's name holds no turn and no stop: its only events at
// its start (the 29 bytes of a program change and the track's end), its end a few microseconds after
// a note, too soon for a frame of sound, or a flood of events at its start. Each was restarted at
// every look at the messages once --warp played it, so that no turn came and no stop signal was
// taken; now the run plays its turns, and SIGTERM ends a long one after the turn under way.
TEST_F(RunnerExecutableTest, ATuneThatLastsNoTimeHoldsNoTurnAndNoStop) {
    SKIP_WITHOUT_GENERATED_ASSETS();
    const std::string assets = folder.Path("assets");
    std::filesystem::create_directories(assets);
    gametest::LinkGeneratedFiles(assets, "KVTN1.MID");
    struct Case {
        const char* what;
        std::vector<uint8_t> tune;
    };
    const Case cases[] = {
        {.what = "a program change and its end, at its start", .tune = testsupport::ProgramChangeAndItsEnd()},
        {.what = "a note, its end at 11 us", .tune = testsupport::MicrosecondPiece({{5, {0x90, 60, 100}}}, 11)},
        {.what = "100,000 resets at its start, and its end", .tune = testsupport::ResetsAtTheStart(100000, 0)},
    };
    ASSERT_EQ(cases[0].tune.size(), 29u);
    Shares shares(2 * static_cast<int>(std::size(cases)));
    const auto state = [&] { return Text("o/state.jsonl"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::WriteFile(assets + "/KVTN1.MID", c.tune);
        std::filesystem::remove_all(folder.Path("o"));
        pid_t pid = Start({"--assets", assets, "--frames", "5", "--warp", "2", "--state", "1", "--out", "o"});
        ASSERT_NE(pid, -1);
        int status = 0;
        if (Ended(pid, status, shares.Next())) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Ending(status) << "\n" << Text("err.txt");
            EXPECT_EQ(Text("out.txt"), "turns=5 errors=0\n");
            const std::string lines = state();
            EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
        } else {
            ADD_FAILURE() << "5 turns have not ended within their share of the test's time (State "
                          << StatusField(pid, "State") << "); state.jsonl holds " << state().size() << " bytes";
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }

        std::filesystem::remove_all(folder.Path("o"));
        pid = Start({"--assets", assets, "--frames", "100000000", "--warp", "2", "--state", "1", "--out", "o"});
        ASSERT_NE(pid, -1);
        if (!SignalWhen(pid, SIGTERM, shares.Next(), [&] { return state().find('\n') != std::string::npos; }, status))
            continue;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Ending(status) << "\n" << Text("err.txt");
        EXPECT_NE(Text("out.txt").find(" stopped=SIGTERM errors=0\n"), std::string::npos) << Text("out.txt");
    }
}

// The summary line written into a pipe whose reader has gone (`| head -c0`) fails: the runner says so
// and ends with 1, not by SIGPIPE without a word (status 141).
TEST_F(RunnerExecutableTest, ASummaryThatNoReaderTakesIsSaidAndFailsTheRun) {
    const std::string assets = FewAssets();
    int gone[2];
    ASSERT_EQ(pipe(gone), 0);
    close(gone[0]);
    const pid_t pid = fork();
    if (pid == 0) {
        const int err = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err < 0 || dup2(gone[1], 1) < 0 || dup2(err, 2) < 0) _exit(126);
        // As a shell starts it: SIGPIPE with its default action.
        std::signal(SIGPIPE, SIG_DFL);
        execl(HEADLESS_RUNNER_PATH, HEADLESS_RUNNER_PATH, "--frames", "3", "--assets", assets.c_str(), nullptr);
        _exit(127);
    }
    close(gone[1]);
    ASSERT_NE(pid, -1);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1)
        << (WIFSIGNALED(status) ? "ended by the signal " : "status ")
        << (WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
    EXPECT_EQ(RunnersLines(Text("err.txt")), "sample-game-headless: cannot write the summary line to standard output\n");
}

// The usage written where standard output does not take it (a full disk, or no standard output at
// all) is said, and fails, as the system's own tools do and as a summary line it did not take does;
// written, it ends with 0.
TEST_F(RunnerExecutableTest, AUsageStandardOutputDoesNotTakeIsSaidAndFails) {
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const std::string command = std::string("'") + HEADLESS_RUNNER_PATH + "' " + option + " > /dev/full 2> err.txt";
        const int raw = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << raw;
        EXPECT_EQ(Text("err.txt"), "sample-game-headless: cannot write the usage to standard output\n");
        const Outcome written = Spawn(option);
        EXPECT_EQ(written.status, 0);
        EXPECT_EQ(written.out.rfind("usage: sample-game-headless ", 0), 0u) << written.out;
        EXPECT_EQ(written.err, "");
        // Standard output closed (`>&-`): the usage went to the /dev/null the runner put in its place
        // at its start, which is no better than a full disk.
        const pid_t pid = Start({option}, {.closed = {1}});
        ASSERT_NE(pid, -1);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        EXPECT_EQ(Text("err.txt"), "sample-game-headless: cannot write the usage to standard output\n");
    }
}

TEST_F(RunnerExecutableTest, TheSameSeedAndScriptGiveTheSameRun) {
    const std::string assets = FewAssets();
    std::ofstream("keys.txt") << "3 down RETURN\n4 up RETURN\n";
    // Turn 8 is in the middle of the level select's opening transition, whose rows shift at random.
    auto run = [&](const std::string& seed, const std::string& out) {
        const Outcome o = Spawn("--frames 10 --seed " + seed + " --input keys.txt --shots 8 --state 3,8,10 --out " +
                                out + " --assets '" + assets + "'");
        EXPECT_EQ(o.status, 0) << o.err;
        return std::make_pair(gametest::ReadBytes(folder.Path(out + "/shot-00008.bmp")),
                              gametest::ReadBytes(folder.Path(out + "/state.jsonl")));
    };
    const auto first = run("77", "a");
    const auto again = run("77", "b");
    const auto other = run("78", "c");
    ASSERT_EQ(first.first.size(), 58u + 640u * 480u * 3u);
    EXPECT_EQ(first.first, again.first);
    EXPECT_EQ(first.second, again.second);
    EXPECT_FALSE(first.second.empty());
    EXPECT_NE(first.first, other.first);
}

// A script line whose turn could never come as written is a bad command line, as a turn of --shots
// past --frames is: an event after the last turn, or a line whose turn comes before an earlier
// line's. Nothing runs, and the file and the line are named; where --frames stands makes no
// difference. The last turn itself, and a turn repeated on the next line, are taken.
TEST_F(RunnerExecutableTest, ScriptTurnsPastTheLastOrOutOfOrderAreABadCommandLine) {
    const std::string assets = FewAssets();
    struct Case {
        std::string script;
        std::string args;
        int status;
        std::string said;  // the runner's own lines on stderr (the few assets' missing tunes aside)
    };
    const std::string refused = "sample-game-headless: keys.txt: ";
    const Case cases[] = {
        {"1 down RETURN\n99 down RETURN\n", "--frames 8 --input keys.txt", 2,
         refused + "line 2: turn 99 is past the last turn (--frames 8)\n"},
        {"1 down RETURN\n9 joy 0 0 1\n", "--input keys.txt --frames 8", 2,
         refused + "line 2: turn 9 is past the last turn (--frames 8)\n"},
        {"101 up A\n", "--input keys.txt", 2, refused + "line 1: turn 101 is past the last turn (--frames 100)\n"},
        {"# keys\n7 down A\n\n6 up A\n", "--frames 8 --input keys.txt", 2,
         refused + "line 4: turn 6 comes before turn 7 of line 2\n"},
        {"2 down A\n5 up A\n5 down B\n3 up B\n", "--frames 8 --input keys.txt", 2,
         refused + "line 4: turn 3 comes before turn 5 of line 3\n"},
        {"1 down A\n5 up A\n5 down B\n8 up B\n", "--frames 8 --input keys.txt", 0, ""},
        // However many digits a turn has, one past the last is that, not a line without a turn.
        {"2147483647 down RETURN\n", "--frames 8 --input keys.txt", 2,
         refused + "line 1: turn 2147483647 is past the last turn (--frames 8)\n"},
        {"2147483648 down RETURN\n", "--frames 8 --input keys.txt", 2,
         refused + "line 1: turn 2147483648 is past the last turn (--frames 8)\n"},
        {"1 down A\n99999999999 down RETURN\n3 up A\n", "--frames 8 --input keys.txt", 2,
         refused + "line 2: turn 99999999999 is past the last turn (--frames 8)\n"},
        {"0000" + std::string(40, '9') + " joy 0 0 1\n", "--frames 8 --input keys.txt", 2,
         refused + "line 1: turn " + std::string(40, '9') + " is past the last turn (--frames 8)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Refused, nothing runs, so there is no summary line.
        ExpectRun(c.script, c.args + " --assets '" + assets + "'", c.status, c.said,
                  c.status == 2 ? "" : "turns=8 errors=");
    }
}

// Whatever the runner cannot take is said in one line. Before anything runs: a script it cannot open
// (with why) or read, or with a line longer than the longest, a turn 0 (turns count from 1) or a key code with a sign,
// status 1 (quoted with its unseen bytes written out); an empty turn in --shots or --state or an empty
// script name, a bad command line, status 2. After the run: script lines the program quit before, as
// turns of --shots and --state are, status 1.
TEST_F(RunnerExecutableTest, EveryInputItCannotTakeIsSaidInOneLine) {
    const std::string assets = FewAssets();
    std::filesystem::create_directories(folder.Path("folder"));
    const std::string longest = "#" + std::string(runner::kLongestScriptLine - 1, '-');
    const std::string runner = "sample-game-headless: ";
    struct Case {
        const char* what;
        std::string script;  // keys.txt
        std::string args;
        int status;
        std::string said;     // the runner's own lines on stderr (the few assets' missing tunes aside)
        std::string summary;  // how the summary line starts; empty: nothing runs
    };
    const Case cases[] = {
        {"a folder", "", "--input folder", 1, runner + "folder: cannot read line 1\n", ""},
        // One it cannot open, with the system's words for why.
        {"a missing script", "", "--input missing.txt", 1,
         runner + "cannot read missing.txt: No such file or directory\n", ""},
        {"a script inside a file", "", "--input keys.txt/keys.txt", 1,
         runner + "cannot read keys.txt/keys.txt: Not a directory\n", ""},
        {"a line a byte too long", "1 down A\n" + longest + "-\n", "--input keys.txt", 1,
         runner + "keys.txt: line 2: longer than " + std::to_string(runner::kLongestScriptLine) +
             " bytes: " + longest.substr(0, 80) + "...\n",
         ""},
        {"the longest line", "1 down A\n" + longest + "\n", "--frames 5 --input keys.txt", 0, "", "turns=5 errors="},
        {"turn 0", "0 down ESCAPE\n", "--input keys.txt", 1,
         runner + "keys.txt: line 1: a turn number first (turns count from 1): 0 down ESCAPE\n", ""},
        {"a key code with a plus", "1 down 0x+1B\n", "--input keys.txt", 1,
         runner + "keys.txt: line 1: unknown key: 1 down 0x+1B\n", ""},
        {"a key code with a minus", "1 down RETURN\n2 up 0x-0\n", "--input keys.txt", 1,
         runner + "keys.txt: line 2: unknown key: 2 up 0x-0\n", ""},
        {"a line after the quit", "2 down ESCAPE\n4 down A\n", "--frames 5 --input keys.txt", 1,
         runner + "keys.txt: line 2 (turn 4) was never reached: the program quit on turn 2\n", "turns=2 quit=2 "},
        {"lines after the quit", "# quit\n2 down ESCAPE\n2 up ESCAPE\n3 down A\n\n5 up A\n",
         "--frames 5 --input keys.txt", 1,
         runner + "keys.txt: line 4 (turn 3) and 1 later one were never reached: the program quit on turn 2\n",
         "turns=2 quit=2 "},
        {"a file of zero bytes", "", "--input /dev/zero", 1,
         runner + "/dev/zero: line 1: longer than " + std::to_string(runner::kLongestScriptLine) +
             " bytes: " + Repeat("\\x00", 80) + "...\n",
         ""},
        {"an escape sequence", "1 down A\n2 \x1b[2Jpress A\n", "--input keys.txt", 1,
         runner + "keys.txt: line 2: down, up or joy expected: 2 \\x1b[2Jpress A\n", ""},
        {"a byte-order mark", "\xEF\xBB\xBF" "2 down ESCAPE\n", "--frames 5 --input keys.txt", 0, "",
         "turns=2 quit=2 "},
        {"an empty script name", "", "--input ''", 2, runner + "--input takes a file name\n", ""},
        {"an empty last turn of --shots", "", "--frames 5 --shots 5,", 2,
         runner + "--shots takes turn numbers from 1 to --frames, separated by commas\n", ""},
        {"an empty last turn of --state", "", "--state 1,5,", 2,
         runner + "--state takes turn numbers from 1 to --frames, separated by commas\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRun(c.script, c.args + " --out out --assets '" + assets + "'", c.status, c.said, c.summary);
    }
}

// Every name the runner prints is quoted as a script line is, whole: the script's, in "cannot read"
// and before each line it names, --out's, the --assets folder's in a box's text, an argument it does
// not know. A name that would colour the terminal, or turn the rest of the line around, shows as
// written out.
TEST_F(RunnerExecutableTest, EveryNameItPrintsIsQuotedAsALineIs) {
    const std::string assets = FewAssets();
    const std::string colour = "\x1b[31m", turn = "\xe2\x80\xae";  // an escape sequence, U+202E
    const std::string keys = "k" + colour + "ey" + turn + "s", keysQuoted = "k\\x1b[31mey\\u202es";
    std::ofstream("f" + colour) << "a file, not a folder\n";
    std::filesystem::create_directories(folder.Path("o" + colour + "/state.jsonl"));
    const std::string runner = "sample-game-headless: ";
    struct Case {
        const char* what;
        std::string script;  // in the file named keys
        std::vector<std::string> args;
        int status;
        std::string said;  // the runner's own lines on stderr
    };
    const Case cases[] = {
        {"a script it cannot read", "", {"--input", "missing" + colour}, 1,
         runner + "cannot read missing\\x1b[31m: No such file or directory\n"},
        {"a bad line", "1 press A\n", {"--input", keys}, 1,
         runner + keysQuoted + ": line 1: down, up or joy expected: 1 press A\n"},
        {"a line out of order", "2 down A\n1 up A\n", {"--input", keys}, 2,
         runner + keysQuoted + ": line 2: turn 1 comes before turn 2 of line 1\n"},
        {"a line never reached", "2 down ESCAPE\n4 down A\n", {"--frames", "5", "--input", keys}, 1,
         runner + keysQuoted + ": line 2 (turn 4) was never reached: the program quit on turn 2\n"},
        {"an --out that cannot be made", "", {"--shots", "1", "--out", "f" + colour + "/x"}, 1,
         runner + "cannot make f\\x1b[31m/x: Not a directory\n"},
        {"a state.jsonl that cannot be written", "", {"--state", "1", "--out", "o" + colour}, 1,
         runner + "cannot write o\\x1b[31m/state.jsonl: Is a directory\n"},
        {"an argument it does not know", "", {"--frames" + colour}, 2,
         runner + "unknown argument --frames\\x1b[31m\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(keys) << c.script;
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--assets", assets});
        const pid_t pid = Start(args);
        ASSERT_NE(pid, -1);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.status) << status;
        EXPECT_EQ(RunnersLines(Text("err.txt")), c.said);
    }
    // The box that names an --assets folder without the game's files.
    const std::string empty = folder.Path("e" + colour + turn);
    std::filesystem::create_directories(empty);
    const pid_t pid = Start({"--frames", "3", "--assets", empty});
    ASSERT_NE(pid, -1);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_EQ(Text("out.txt"), "turns=1 quit=1 errors=1 \"" + std::string(NoGameFilesMessage) + " " +
                                   folder.Path("e\\x1b[31m\\u202e") + "/\"\n");
}

// An --out folder the runner cannot make, and a screenshot it cannot write, are said with why: the
// system's words, or "not a regular file" where the screenshot's name holds anything else (a FIFO,
// which a write would wait on for a reader, a folder, a link to a device), which is left as it is.
// An --out whose name cannot even be looked at is one it cannot make.
TEST_F(RunnerExecutableTest, AFolderOrScreenshotItCannotMakeIsSaidWithWhy) {
    namespace fs = std::filesystem;
    const std::string assets = FewAssets();
    std::ofstream(folder.Path("file")) << "a file, not a folder\n";
    ASSERT_EQ(symlink("loop2", folder.Path("loop1").c_str()), 0);
    ASSERT_EQ(symlink("loop1", folder.Path("loop2").c_str()), 0);
    fs::create_directory(folder.Path("shut"));
    fs::permissions(folder.Path("shut"), fs::perms::none);
    const std::string tooLong(NAME_MAX + 1, 'n');
    const std::string runner = "sample-game-headless: ";
    const std::string shot = runner + "turn 1: cannot write o/shot-00001.bmp: ";
    struct Case {
        const char* what;
        std::string out;                                // --out
        std::function<bool(const std::string&)> plant;  // what is put at o/shot-00001.bmp first
        rlim_t fileSizeLimit;
        std::string said;  // the runner's own lines on stderr
        bool keptToPermissions = false;
    };
    const auto nothing = [](const std::string&) { return true; };
    const auto fifo = [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; };
    const auto subfolder = [](const std::string& path) { return fs::create_directory(path); };
    const auto device = [](const std::string& path) { return symlink("/dev/null", path.c_str()) == 0; };
    const Case cases[] = {
        {"an --out that is a device", "/dev/null", nothing, RLIM_INFINITY,
         runner + "cannot make /dev/null: Not a directory\n"},
        {"an --out that is a file", "file", nothing, RLIM_INFINITY, runner + "cannot make file: Not a directory\n"},
        {"an --out inside a file", "file/o", nothing, RLIM_INFINITY,
         runner + "cannot make file/o: Not a directory\n"},
        {"an --out that is a loop of links", "loop1", nothing, RLIM_INFINITY,
         runner + "cannot make loop1: Too many levels of symbolic links\n"},
        {"an --out whose name is too long", tooLong, nothing, RLIM_INFINITY,
         runner + "cannot make " + tooLong + ": File name too long\n"},
        {"an --out in a folder it may not search", "shut/o", nothing, RLIM_INFINITY,
         runner + "cannot make shut/o: Permission denied\n", true},
        {"a FIFO at the screenshot's name", "o", fifo, RLIM_INFINITY, shot + "not a regular file\n"},
        {"a folder at the screenshot's name", "o", subfolder, RLIM_INFINITY, shot + "not a regular file\n"},
        {"a link to a device at the screenshot's name", "o", device, RLIM_INFINITY, shot + "not a regular file\n"},
        // The screenshot's 900 kB and more go past the limit; the game's lines and the summary do not.
        {"a file size limit", "o", nothing, 100000, shot + "File too large\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder.Path("o"));
        fs::create_directories(folder.Path("o"));
        const std::string planted = folder.Path("o/shot-00001.bmp");
        ASSERT_TRUE(c.plant(planted)) << std::strerror(errno);
        const fs::file_type before = fs::symlink_status(planted).type();
        const pid_t pid = Start({"--frames", "1", "--shots", "1", "--out", c.out, "--assets", assets},
                                {.fileSizeLimit = c.fileSizeLimit, .keptToPermissions = c.keptToPermissions});
        ASSERT_NE(pid, -1);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << Ending(status);
        EXPECT_EQ(RunnersLines(Text("err.txt")), c.said);
        // Nothing runs where --out cannot be made; else the run goes to its end.
        EXPECT_EQ(Text("out.txt").rfind("turns=1 ", 0) == 0, c.out == "o") << Text("out.txt").substr(0, 80);
        EXPECT_EQ(fs::symlink_status(planted).type(), before);
    }
    fs::permissions(folder.Path("shut"), fs::perms::owner_all);
}

// The game's own lines, which the runner passes on, and the files of the boxes on its summary line
// name the --assets folder as the runner's own lines do: here one whose name would colour the
// terminal, turn the line around and hide a C1 control, with a byte that is not UTF-8 and a
// backslash, without the game's tunes.
TEST_F(RunnerExecutableTest, TheGamesLinesAndTheBoxesNameTheAssetsFolderAsTheRunnersLinesDo) {
    using namespace std::literals;
    const std::string few = FewAssets();
    const std::string odd = folder.Path("as\x1b[31mRED\xe2\x80\xaez\xc2\x9b\xff\\");
    std::filesystem::create_directories(odd);
    for (const char* picture : {"TITLE.BMP", "LEVEL1.BMP"})
        std::filesystem::copy_file(few + "/" + picture, odd + "/" + picture);
    const pid_t pid = Start({"--frames", "3", "--assets", odd});
    ASSERT_NE(pid, -1);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string quoted = folder.Path("as\\x1b[31mRED\\u202ez\\u009b\\xff\\\\");
    const std::string err = Text("err.txt"), out = Text("out.txt");
    EXPECT_NE(err.find("sample-game-headless: the tune " + quoted + "/KVTN1.MID is missing; that music stays silent\n"),
              std::string::npos)
        << plat::QuoteName(err.substr(0, 300));
    EXPECT_NE(out.find(" " + quoted + "/ZBAK1B.BMP\""), std::string::npos) << plat::QuoteName(out.substr(0, 300));
    for (const std::string& raw : {"\x1b"s, "\xe2\x80\xae"s, "\xc2\x9b"s, "\xff"s, "\xef\xbf\xbd"s}) {
        EXPECT_EQ(err.find(raw), std::string::npos) << plat::QuoteName(raw) << " on standard error";
        EXPECT_EQ(out.find(raw), std::string::npos) << plat::QuoteName(raw) << " on standard output";
    }
}

TEST_F(RunnerExecutableTest, BadCommandLinesAndScriptsStopBeforeTheProgramRuns) {
    EXPECT_EQ(Spawn("--frames").status, 2);
    EXPECT_EQ(Spawn("--nonsense 3").status, 2);
    EXPECT_EQ(Spawn("--input missing.txt").status, 1);
    std::ofstream("bad.txt") << "1 down RETURN\n2 hold RETURN\n";
    const Outcome o = Spawn("--input bad.txt");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("line 2"), std::string::npos) << o.err;
    EXPECT_TRUE(o.out.empty());
    EXPECT_FALSE(std::filesystem::exists(folder.Path("score.dat")));
    // A megabyte of a bad line puts its first characters only on stderr.
    std::ofstream("long.txt") << "1 down RETURN\n2 " << std::string(1 << 20, 'x') << "\n";
    const Outcome longLine = Spawn("--input long.txt");
    EXPECT_EQ(longLine.status, 1);
    EXPECT_NE(longLine.err.find("line 2: longer than " + std::to_string(runner::kLongestScriptLine) + " bytes: 2 xxxx"),
              std::string::npos)
        << longLine.err;
    EXPECT_LT(longLine.err.size(), 400u);
}

}  // namespace
