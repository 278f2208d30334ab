// The state line and state.jsonl (runner/state_line.*): the line's fields and the page that names
// them, the memory figures, the objects of play, and the file as a run writes it.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runner/memory.h"
#include "runner/options.h"
#include "runner/memory.h"
#include "runner/state_line.h"
#include "runner_executable_fixture.h"
#include "runner_fixture.h"
#include "state/state.h"

namespace {

using gametest::RunnerExecutableTest;
using gametest::RunnerTest;

// docs/headless-runner.md names every field of a state line, in the line's order, and no field the
// line does not have: one added to the line is added to the page, and one taken out of the line is
// taken off the page.
TEST_F(RunnerTest, ThePageNamesEveryFieldOfTheStateLineInItsOrder) {
    runner::Options options;
    options.turns = 2;
    options.states = {2};
    options.memory = true;
    options.warpScene = 2;
    RunWith(options);
    const std::vector<std::string> lines = StateLines();
    ASSERT_EQ(lines.size(), 1u);
    // The line's own fields in order, and every name of a field at any depth (a boss's "hp").
    std::vector<std::string> fields;
    std::set<std::string> names;
    int depth = 0;
    for (size_t i = 0; i < lines[0].size(); ++i) {
        const char c = lines[0][i];
        if (c == '{' || c == '[') ++depth;
        if (c == '}' || c == ']') --depth;
        if (c != '"') continue;
        const size_t close = lines[0].find('"', i + 1);
        if (lines[0].compare(close + 1, 1, ":") == 0) {
            names.insert(lines[0].substr(i + 1, close - i - 1));
            if (depth == 1) fields.push_back(lines[0].substr(i + 1, close - i - 1));
        }
        i = close;
    }
    ASSERT_GT(fields.size(), 50u) << lines[0].substr(0, 200);
    std::ifstream page(SOURCE_DIR "/docs/headless-runner.md");
    const std::string text((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    // The list runs from its item to the first blank line after it.
    const size_t from = text.find("- `DIR/state.jsonl`"), to = text.find("\n\n", from);
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << "no list of the state line's fields";
    const std::string list = text.substr(from, to - from);
    size_t at = 0;
    for (const std::string& field : fields) {
        const size_t named = list.find("`" + field + "`", at);
        EXPECT_NE(named, std::string::npos) << field << " is not named after the field before it";
        if (named != std::string::npos) at = named;
    }
    // Every name in backticks that could be a field's (not an option, a file or a quoted key) is one.
    for (size_t open = list.find('`'); open != std::string::npos; open = list.find('`', open + 1)) {
        const size_t close = list.find('`', open + 1);
        ASSERT_NE(close, std::string::npos);
        const std::string name = list.substr(open + 1, close - open - 1);
        open = close;
        const auto letterOrDigit = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
        if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0])) ||
            !std::all_of(name.begin(), name.end(), letterOrDigit))
            continue;
        EXPECT_TRUE(names.count(name)) << "the page names " << name << ", which the line does not have";
    }
}

// Fresh pages touched while held show in the resident size and its peak; a block held on the heap
// shows in the heap figure.
TEST(RunnerMemoryTest, ReadMemoryFollowsTouchedPagesAndTheHeap) {
    runner::Memory before, during;
    ASSERT_TRUE(runner::ReadMemory(before));
    EXPECT_GE(before.peakRssKb, before.rssKb);
    constexpr size_t kBytes = 64u << 20;
    void* block = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    std::memset(block, 1, kBytes);
    const bool read = runner::ReadMemory(during);
    munmap(block, kBytes);
    ASSERT_TRUE(read);
    EXPECT_GE(during.rssKb, before.rssKb + 60000);
    EXPECT_GE(during.peakRssKb, during.rssKb);

    std::vector<char> held(8u << 20, 1);
    runner::Memory holding;
    ASSERT_TRUE(runner::ReadMemory(holding));
    EXPECT_GE(holding.heapKb, before.heapKb + 8000) << held[12345];
}

TEST_F(RunnerTest, TheShotsInFlightAreCounted) {
    // Z held from turn 30: a shot every fourth frame, each still on its way up.
    const std::vector<std::string> lines = FirstStageLines(60, {60}, "30 down Z\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_GE(Field(lines[0], "Shots"), 3);
    EXPECT_GE(Field(lines[0], "Ship1FireCounter"), 12);
}

// R in the first stage plays the run so far again: the state line carries where its recording ends,
// for the path and for the main shots, beside the indices that play it back.
TEST_F(RunnerTest, AReplaysEndsAreInTheStateLine) {
    const std::vector<std::string> lines = FirstStageLines(90, {79, 82, 90}, "30 down Z\n80 down R\n81 up R\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Field(lines[0], "ReplayMode"), 0);
    EXPECT_EQ(Field(lines[0], "PlayerReplayEnd"), 0);
    EXPECT_EQ(Field(lines[0], "ShotReplayEnd"), 0);
    EXPECT_GT(Field(lines[0], "PlayerReplayIndex"), 0);
    EXPECT_GT(Field(lines[0], "ReplayIndex"), 0);
    for (const std::string& line : {lines[1], lines[2]}) {
        EXPECT_EQ(Field(line, "ReplayMode"), 1);
        // Where the recording had got to when R was pressed, a turn or so after the line of turn 79.
        EXPECT_GE(Field(line, "PlayerReplayEnd"), Field(lines[0], "PlayerReplayIndex"));
        EXPECT_GE(Field(line, "ShotReplayEnd"), Field(lines[0], "ReplayIndex"));
        EXPECT_EQ(Field(line, "PlayerReplayEnd"), PlayerReplayEnd);
        EXPECT_EQ(Field(line, "ShotReplayEnd"), ShotReplayEnd);
    }
    EXPECT_GT(Field(lines[2], "PlayerReplayIndex"), Field(lines[1], "PlayerReplayIndex"));
}

class RunnerObjectsTest : public RunnerTest {};

// At a game start every object of play lies parked, and the bosses wait at their start hit points.
TEST_F(RunnerObjectsTest, AGameStartShowsNoActiveObjectsAndEveryBossAtItsStartHitPoints) {
    runner::Options options;
    options.turns = 80;
    options.states = {80};
    RunWith(options, "6 down RETURN\n7 up RETURN\n40 down F1\n41 up F1\n");
    const std::vector<std::string> lines = StateLines();
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0];
    ASSERT_EQ(Field(line, "SceneNumber"), 2);

    auto object = [&line](const std::string& name) {
        const size_t at = line.find("\"" + name + "\":");
        EXPECT_NE(at, std::string::npos) << name;
        const size_t open = line.find_first_of("{[", at);
        const size_t close = line.find_first_of("}]", open);
        return line.substr(open + 1, close - open - 1);
    };
    const std::string zako = object("Zako");
    EXPECT_NE(zako.find("\"A\":0"), std::string::npos);
    EXPECT_NE(zako.find("\"AT\":0"), std::string::npos);
    EXPECT_EQ(zako.find(":1"), std::string::npos) << zako;
    const std::string bullets = object("Bullets");
    EXPECT_NE(bullets.find("\"ZakoFShot\":0"), std::string::npos);
    EXPECT_NE(bullets.find("\"Boss1ArcVolley7\":0"), std::string::npos);
    int arrays = 0, active = 0;
    for (size_t at = bullets.find("\":"); at != std::string::npos; at = bullets.find("\":", at + 1)) {
        ++arrays;
        active += std::strtol(bullets.c_str() + at + 2, nullptr, 10) != 0 ? 1 : 0;
    }
    EXPECT_EQ(arrays, 281);  // 120 small-enemy streams and 161 boss patterns
    EXPECT_EQ(active, 0) << bullets;

    const size_t bosses = line.find("\"Bosses\":[");
    ASSERT_NE(bosses, std::string::npos);
    std::vector<long> hp;
    for (size_t at = line.find("\"hp\":", bosses); at != std::string::npos; at = line.find("\"hp\":", at + 1))
        hp.push_back(std::strtol(line.c_str() + at + 5, nullptr, 10));
    EXPECT_EQ(hp, (std::vector<long>{520, 600, 1500, 800, 1000, 1400, 1000, 1220}));
}

// Started with a standard stream closed (2>&-, a launcher), the runner writes only its state lines
// into state.jsonl, though it is the first file the run opens: the game's line on a save that fails
// (score.dat a folder fails it, also for root) and the summary line go to the stream, which reads as
// closed, and never into the file that would take its number. What goes to a stream left open still
// reaches it.
TEST_F(RunnerExecutableTest, AClosedStandardStreamLeavesTheStateFileToTheStateLines) {
    SKIP_WITHOUT_GENERATED_ASSETS();
    std::filesystem::create_directory(folder.Path("score.dat"));
    std::ofstream("esc.txt") << "15 down ESCAPE\n";
    const std::string unsaved = "sample-game-headless: the hi-score was not saved in score.dat: not a regular file\n";
    const std::vector<int> cases[] = {{0}, {1}, {2}, {1, 2}, {0, 1, 2}};
    int run = 0;
    for (const std::vector<int>& closed : cases) {
        SCOPED_TRACE(testing::Message() << "closed: " << testing::PrintToString(closed));
        const std::string out = "out" + std::to_string(++run);
        const pid_t pid = Start({"--frames", "20", "--state", "5,10", "--input", "esc.txt", "--out", out,
                                 "--assets", GENERATED_ASSETS_DIR},
                                {.closed = closed});
        ASSERT_NE(pid, -1);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // The status of the quit whose save failed.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        std::istringstream lines(Text(out + "/state.jsonl"));
        std::vector<long> turns;
        for (std::string line; std::getline(lines, line);) {
            EXPECT_TRUE(line.rfind("{\"turn\":", 0) == 0 && line.back() == '}') << line.substr(0, 120);
            turns.push_back(std::strtol(line.c_str() + std::strlen("{\"turn\":"), nullptr, 10));
        }
        EXPECT_EQ(turns, (std::vector<long>{5, 10}));
        const auto isClosed = [&](int fd) { return std::find(closed.begin(), closed.end(), fd) != closed.end(); };
        EXPECT_EQ(Text("out.txt"), isClosed(1) ? "" : "turns=15 quit=15 errors=0\n");
        EXPECT_EQ(Text("err.txt"), isClosed(2) ? "" : unsaved);
    }
}

// A state.jsonl that cannot be opened is said with its path and the system's words for why, and
// nothing runs: status 1, no summary line.
TEST_F(RunnerExecutableTest, AStateFileItCannotOpenIsSaidWithWhyAndNothingRuns) {
    namespace fs = std::filesystem;
    const std::string assets = FewAssets();
    struct Case {
        const char* what;
        std::function<void(const std::string&)> plant;  // what is put at out/state.jsonl first
        std::string why;
    };
    const Case cases[] = {
        {"a folder", [](const std::string& path) { fs::create_directory(path); }, "Is a directory"},
        {"a link into a folder that does not exist",
         [](const std::string& path) { fs::create_symlink("missing/state.jsonl", path); },
         "No such file or directory"},
        {"a link to itself", [](const std::string& path) { fs::create_symlink("state.jsonl", path); },
         "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder.Path("out"));
        fs::create_directories(folder.Path("out"));
        c.plant(folder.Path("out/state.jsonl"));
        const pid_t pid = Start({"--frames", "2", "--state", "1", "--out", "out", "--assets", assets});
        ASSERT_NE(pid, -1);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        EXPECT_EQ(RunnersLines(Text("err.txt")), "sample-game-headless: cannot write out/state.jsonl: " + c.why + "\n");
        EXPECT_EQ(Text("out.txt"), "");
    }
}

// A state.jsonl that cannot be written, from the start (a link to /dev/full) or from a turn on (the
// file size limit reached halfway through the line of turn 2), is said once, with its path and the
// system's words for why, and the run goes on to its end and its summary line, with status 1. The
// lines before stay, whole. The why is the state file's own, also where a screenshot that failed for
// another reason came between its failure and the line that says it.
TEST_F(RunnerExecutableTest, AStateFileThatCannotBeWrittenIsSaidOnceAfterTheRun) {
    const std::string assets = FewAssets();
    ASSERT_EQ(Spawn("--frames 3 --seed 5 --state 1,2,3 --out whole --assets '" + assets + "'").status, 0);
    const std::string whole = Text("whole/state.jsonl");
    const size_t first = whole.find('\n') + 1, second = whole.find('\n', first) + 1;
    ASSERT_GT(second, first);
    struct Case {
        const char* what;
        std::string out;
        rlim_t fileSizeLimit;
        int unwrittenFrom;
        std::string why;
        std::string kept;
        bool folderAtShot2 = false;  // the screenshot of turn 2 meets a folder at its name
    };
    const Case cases[] = {
        {"a link to /dev/full", "full", RLIM_INFINITY, 1, "No space left on device", ""},
        {"the size limit in the second line", "limited", first + (second - first) / 2, 2, "File too large",
         whole.substr(0, first)},
        {"a link to /dev/full, then a screenshot that meets a folder", "fullshot", RLIM_INFINITY, 1,
         "No space left on device", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(folder.Path(c.out));
        if (c.fileSizeLimit == RLIM_INFINITY)
            std::filesystem::create_symlink("/dev/full", folder.Path(c.out + "/state.jsonl"));
        std::vector<std::string> args = {"--frames", "3", "--seed", "5", "--state", "1,2,3",
                                         "--out", c.out, "--assets", assets};
        const std::string shot = c.out + "/shot-00002.bmp";
        if (c.folderAtShot2) {
            std::filesystem::create_directory(folder.Path(shot));
            args.insert(args.end(), {"--shots", "2"});
        }
        const pid_t pid = Start(args, {.fileSizeLimit = c.fileSizeLimit});
        ASSERT_NE(pid, -1);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        // The summary, with the missing pictures' boxes, is longer than the limit that cuts the state
        // file: cut too, it is said too.
        const bool summaryCut = Text("out.txt").size() == c.fileSizeLimit;
        EXPECT_EQ(RunnersLines(Text("err.txt")),
                  (c.folderAtShot2 ? "sample-game-headless: turn 2: cannot write " + shot + ": not a regular file\n"
                                   : "") +
                      "sample-game-headless: cannot write " + c.out + "/state.jsonl from turn " +
                      std::to_string(c.unwrittenFrom) + " on: " + c.why + "\n" +
                      (summaryCut ? "sample-game-headless: cannot write the summary line to standard output\n" : ""));
        EXPECT_EQ(Text("out.txt").rfind("turns=3 errors=", 0), 0u) << Text("out.txt");
        if (c.fileSizeLimit != RLIM_INFINITY) {
            EXPECT_TRUE(Text(c.out + "/state.jsonl") == c.kept) << Text(c.out + "/state.jsonl").size() << " bytes";
        }
    }
}

}  // namespace
