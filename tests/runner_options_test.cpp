// The runner's command line (runner/options.*): what it takes, what it refuses, and the options it
// makes of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/options.h"

namespace {

// Each case is a command line without the program name and whether ParseOptions takes it; one
// taken line is then checked field by field.
TEST(RunnerOptionsTest, CommandLines) {
    struct Case {
        std::vector<std::string> args;
        // A taken line must also leave error empty and a refused one must fill it, as the check
        // after the call holds the two together.
        bool ok;
    };
    // Turn numbers in --shots and --state are checked against --frames whatever the order of the
    // options, so "--shots 5,50 --frames 10" is refused; with no --frames, turn 100 is the last,
    // so "--shots 100" is taken and "--state 101" is not.
    const Case cases[] = {
        {{}, true},
        {{"--frames", "300", "--frame-ms", "20", "--seed", "42"}, true},
        {{"--shots", "5,1,40", "--state", "1", "--out", "o", "--assets", "a", "--input", "i"}, true},
        {{"--frames"}, false},
        {{"--frames", "-3"}, false},
        {{"--frames", "ten"}, false},
        {{"--frame-ms", "60001"}, false},
        {{"--seed", "-1"}, false},
        {{"--shots", "0"}, false},
        {{"--shots", "5,,6"}, false},
        {{"--shots", ""}, false},
        {{"--shots", "5,"}, false},
        {{"--shots", ","}, false},
        {{"--state", "1,2,"}, false},
        {{"--state", "x"}, false},
        // An empty name names no file or folder.
        {{"--input", ""}, false},
        {{"--out", ""}, false},
        {{"--assets", ""}, false},
        {{"--bogus"}, false},
        {{"--warp", "2"}, true},
        {{"--warp", "9", "--level", "2", "--extra", "--god"}, true},
        {{"--god"}, true},
        {{"--state-scenes", "--memory", "--lives-cap", "48"}, true},
        {{"--lives-cap", "0"}, false},
        {{"--lives-cap", "1000"}, false},
        {{"--lives-cap"}, false},
        // Turns of --shots and --state up to the last turn, wherever --frames stands.
        {{"--frames", "10", "--shots", "10", "--state", "1,10"}, true},
        {{"--frames", "10", "--shots", "50"}, false},
        {{"--frames", "10", "--state", "3,11"}, false},
        {{"--shots", "5,50", "--frames", "10"}, false},
        {{"--frames", "0", "--state", "1"}, false},
        {{"--shots", "100"}, true},  // the default --frames
        {{"--state", "101"}, false},
        {{"--warp", "1"}, false},
        {{"--warp", "10"}, false},
        {{"--warp", "3", "--level", "3"}, false},
        {{"--level", "2"}, false},  // only with a warp
        {{"--extra"}, false},
    };
    for (const Case& c : cases) {
        // ParseOptions gets argv[0] as a real command line has it, so argc counts the program name
        // too.
        std::vector<std::string> storage = {"sample-game-headless"};
        storage.insert(storage.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        // The pointers point into storage's strings, so storage is filled before this loop and
        // kept alive past the call; data() gives the writable char* that argv holds.
        for (std::string& s : storage) argv.push_back(s.data());
        runner::Options options;
        std::string error;
        const bool ok = runner::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, error);
        std::string joined;
        // The case's own arguments go into the failure message, as the loop alone does not say
        // which case failed.
        for (const std::string& a : c.args) joined += a + " ";
        EXPECT_EQ(ok, c.ok) << joined << error;
        EXPECT_EQ(error.empty(), c.ok) << joined;
    }
    // "--shots 7,3" with "--frames 7" puts a shot on the last turn, which is allowed, and lists
    // the turns out of order.
    std::vector<std::string> storage = {"r", "--frames", "7", "--frame-ms", "33", "--seed", "9", "--shots", "7,3",
                                        "--out", "dir"};
    std::vector<char*> argv;
    for (std::string& s : storage) argv.push_back(s.data());
    runner::Options o;
    std::string error;
    ASSERT_TRUE(runner::ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error));
    EXPECT_EQ(o.turns, 7);
    EXPECT_EQ(o.frameMs, 33);
    EXPECT_TRUE(o.seeded);
    EXPECT_EQ(o.seed, 9);
    // The shot turns come back sorted: "7,3" gives {3, 7}.
    EXPECT_EQ(o.shots, (std::vector<int>{3, 7}));
    EXPECT_EQ(o.outDir, "dir");
    // What the line did not ask for keeps its default: no state turns, no lines on scene changes,
    // no memory fields and a lives cap of 0, a value the command line itself refuses.
    EXPECT_TRUE(o.states.empty());
    EXPECT_FALSE(o.stateOnSceneChange);
    EXPECT_FALSE(o.memory);
    EXPECT_EQ(o.livesCap, 0);
}

// A number out of an option's bounds is refused with the bounds said, so that whoever wrote it need
// not guess whether the number or its form was wrong; the bounds themselves are taken.
TEST(RunnerOptionsTest, ANumberOutOfBoundsIsRefusedWithTheBounds) {
    struct Case {
        std::string option, value;
        std::string error;  // empty: taken
    };
    // Each message names the bounds; the cases take each bound itself and refuse one past it, a
    // negative number and a word.
    const std::string frames = "--frames takes a whole number from 0 to 100000000";
    const std::string frameMs = "--frame-ms takes a whole number of milliseconds from 0 to 60000";
    // The seed's upper bound is eighteen nines, so the 64-bit maximum 9223372036854775807 is
    // refused with this same message, not a different error for overflow.
    const std::string seed = "--seed takes a whole number from 0 to 999999999999999999";
    const std::string shots = "--shots takes turn numbers from 1 to --frames, separated by commas";
    const std::string states = "--state takes turn numbers from 1 to --frames, separated by commas";
    const Case cases[] = {
        {"--frames", "200000000", frames}, {"--frames", "100000001", frames}, {"--frames", "-1", frames},
        {"--frames", "ten", frames},       {"--frames", "100000000", ""},     {"--frames", "0", ""},
        {"--frame-ms", "60001", frameMs},  {"--frame-ms", "-1", frameMs},     {"--frame-ms", "60000", ""},
        {"--frame-ms", "0", ""},
        {"--seed", "9223372036854775807", seed}, {"--seed", "1000000000000000000", seed},
        {"--seed", "-1", seed},                  {"--seed", "999999999999999999", ""},
        {"--seed", "0", ""},
        {"--shots", "0", shots}, {"--shots", "-1", shots}, {"--shots", "2,0", shots}, {"--shots", "1", ""},
        {"--state", "0", states}, {"--state", "-1", states}, {"--state", "1", ""},
    };
    // Each case is one option and its value alone, so no other option can change the outcome.
    for (const Case& c : cases) {
        std::vector<std::string> storage = {"sample-game-headless", c.option, c.value};
        std::vector<char*> argv;
        for (std::string& s : storage) argv.push_back(s.data());
        runner::Options options;
        std::string error;
        const bool ok = runner::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, error);
        EXPECT_EQ(ok, c.error.empty()) << c.option << ' ' << c.value;
        // The error must match the expected message exactly, and be empty for a taken value.
        EXPECT_EQ(error, c.error) << c.option << ' ' << c.value;
    }
}

}  // namespace
