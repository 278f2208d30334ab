// A run in the test's own process (runner/run.*): the clock it drives, the script's keys and joystick,
// warps, the lives cap, the seed, and how a run ends.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/system/system.h"
#include "platform/headless.h"
#include "platform/joystick.h"
#include "platform/stop_signals.h"
#include "platform/system.h"
#include "play/frontend.h"
#include "runner/options.h"
#include "runner/run.h"
#include "runner/runner.h"
#include "clean_state.h"
#include "runner_fixture.h"
#include "state/state.h"

namespace {

using gametest::RunnerTest;

TEST_F(RunnerTest, TheClockAdvancesByTheFrameTimeAndTheScenesOwnSleeps) {
    runner::Options options;
    options.turns = 4;
    options.frameMs = 50;
    options.states = {2, 3, 4};
    const runner::Report report = RunWith(options);
    EXPECT_TRUE(report.started);
    EXPECT_EQ(report.turns, 4);
    const std::vector<std::string> lines = StateLines();
    ASSERT_EQ(lines.size(), 3u);
    // The title sleeps 20 ms after presenting; the runner adds 50 after each turn.
    EXPECT_EQ(Field(lines[1], "timeMs") - Field(lines[0], "timeMs"), 70);
    EXPECT_EQ(Field(lines[2], "timeMs") - Field(lines[1], "timeMs"), 70);
    EXPECT_EQ(Field(lines[0], "turn"), 2);
    EXPECT_EQ(Field(lines[0], "SceneNumber"), 1);
    // Every line is one JSON object.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.front(), '{');
        EXPECT_EQ(line.back(), '}');
    }
}

// Title, level select, first stage: a line on each turn that changed the scene besides the turns
// asked for; the resident sizes only when asked for, as they differ from run to run.
TEST_F(RunnerTest, SceneChangesWriteStateLinesAndMemoryOnRequest) {
    const std::string script = "6 down RETURN\n7 up RETURN\n40 down F1\n41 up F1\n";
    for (const bool memory : {false, true}) {
        SCOPED_TRACE(memory ? "with memory" : "without memory");
        runner::Options options;
        options.turns = 80;
        options.states = {3, 80};
        options.stateOnSceneChange = true;
        options.memory = memory;
        RunWith(options, script);
        const std::vector<std::string> lines = StateLines();
        ASSERT_EQ(lines.size(), 4u);
        const long turns[] = {3, 6, 40, 80}, scenes[] = {1, 11, 2, 2};
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(Field(lines[i], "turn"), turns[i]);
            EXPECT_EQ(Field(lines[i], "SceneNumber"), scenes[i]);
            const long rss = Field(lines[i], "RssKb"), peak = Field(lines[i], "PeakRssKb");
            const long heap = Field(lines[i], "HeapKb");
            if (memory) {
                EXPECT_GT(rss, 1000);
                EXPECT_GE(peak, rss);
                EXPECT_GT(heap, 0);
                EXPECT_LT(heap, rss);
            } else {
                for (const long absent : {rss, peak, heap}) EXPECT_EQ(absent, -999999) << "no field";
            }
        }
    }
}

// The cap holds the lives down from the warp's new game on, and again after each turn.
TEST_F(RunnerTest, TheLivesCapCutsTheLivesOfANewGame) {
    runner::Options options;
    options.turns = 40;
    options.states = {1, 40};
    options.warpScene = 2;
    options.livesCap = 32;
    RunWith(options);
    const std::vector<std::string> lines = StateLines();
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) EXPECT_EQ(Field(line, "Lives"), 32);
}

TEST_F(RunnerTest, TheSeedFixesTheCalendarTime) {
    runner::Options options;
    options.turns = 1;
    options.seeded = true;
    options.seed = 1234567;
    RunWith(options);
    EXPECT_EQ(plat::CalendarTime(), 1234567);
}

TEST_F(RunnerTest, JoyLinesMoveJoystickZero) {
    runner::Options options;
    options.turns = 3;
    RunWith(options, "2 joy 100 200 3\n");
    plat::JoyInfo info;
    ASSERT_EQ(plat::GetJoyPosition(0, info), plat::JoyNoError);
    EXPECT_EQ(info.x, 100u);
    EXPECT_EQ(info.y, 200u);
    EXPECT_EQ(info.buttons, 3u);
}

TEST_F(RunnerTest, EscEndsTheRunOnItsTurnWithTheHiScoreSaved) {
    runner::Options options;
    options.turns = 50;
    options.shots = {4, 6};
    const runner::Report report = RunWith(options, "4 down ESCAPE\n");
    EXPECT_TRUE(report.quit);
    EXPECT_EQ(report.quitTurn, 4);
    EXPECT_EQ(report.turns, 4);
    EXPECT_EQ(ScoreFile(), StoredScore("500"));
    // The screen is gone once the program has quit; the turn after the end is never reached.
    EXPECT_FALSE(std::filesystem::exists(folder.Path("out/shot-00004.bmp")));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("out/shot-00006.bmp")));
    EXPECT_EQ(report.problems, (std::vector<std::string>{
                                   "turn 4: no screen to save",
                                   "--shots turn 6 was never reached: the program quit on turn 4",
                               }));
    EXPECT_EQ(runner::SummaryLine(report).rfind("turns=4 quit=4 errors=", 0), 0u) << runner::SummaryLine(report);
}

// Options made in code are not checked as a command line is: a turn after the last is said after the
// run.
TEST_F(RunnerTest, ATurnAfterTheLastIsSaidAfterTheRun) {
    runner::Options options;
    options.turns = 3;
    options.states = {5, 2};
    const runner::Report report = RunWith(options);
    EXPECT_EQ(report.turns, 3);
    EXPECT_EQ(report.problems,
              (std::vector<std::string>{"--state turn 5 was never reached: the run ended after turn 3"}));
    EXPECT_EQ(StateLines().size(), 1u);
}

TEST_F(RunnerTest, AWarpStartsANewGameInTheStageWithItsLevelAndMode) {
    struct Case {
        int scene, level, extra;
    };
    for (const Case& c : {Case{2, 1, 0}, Case{5, 2, 1}, Case{9, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene);
        runner::Options options;
        options.turns = 40;
        options.states = {1, 40};
        options.warpScene = c.scene;
        options.warpLevel = c.level;
        options.warpExtra = c.extra;
        RunWith(options);
        const std::vector<std::string> lines = StateLines();
        ASSERT_EQ(lines.size(), 2u);
        // The scene change runs its 26-step opening; then the stage plays with ship 1.
        EXPECT_EQ(Field(lines[0], "TransitionStep"), 25);
        EXPECT_EQ(Field(lines[1], "SceneNumber"), c.scene);
        EXPECT_EQ(Field(lines[1], "TransitionStep"), 0);
        EXPECT_EQ(Field(lines[1], "GameLevel"), c.level);
        EXPECT_EQ(Field(lines[1], "ExtraMode"), c.extra);
        EXPECT_EQ(Field(lines[1], "ShipType"), 1);
        EXPECT_EQ(Field(lines[1], "Lives"), 999);
        EXPECT_GT(Field(lines[1], "StageClock"), 0);
        for (const char* field : {"PlayerInvincible", "BombActive", "ContinuePrompt", "GameOver", "ShotLimitCount"})
            EXPECT_EQ(Field(lines[1], field), 0) << field;
        EXPECT_EQ(Field(lines[1], "Shots"), 0);
    }
}

// A quit that came during the start-up starts no stage: the warp's new game, which would read
// score.dat, is not begun, and the quit's save leaves the file the start-up did not read as it was.
TEST_F(RunnerTest, AQuitDuringTheStartUpStartsNoWarpedStage) {
    struct Case {
        const char* what;
        int signal;  // taken before the start-up; 0 for none
    };
    for (const Case& c : {Case{"no quit", 0}, Case{"SIGTERM", SIGTERM}, Case{"SIGHUP", SIGHUP}}) {
        SCOPED_TRACE(c.what);
        testsupport::StartFromCleanState();
        const std::vector<uint8_t> stored = StoredScore("100");
        WriteScoreFile(stored);
        if (c.signal != 0) plat::TakeStopSignal(c.signal);
        runner::Options options;
        options.turns = 3;
        options.states = {1};
        options.warpScene = 2;
        const runner::Report report = RunWith(options);
        plat::ForgetStopSignal();
        const std::vector<std::string> lines = StateLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(report.stopSignal, c.signal);
        EXPECT_EQ(report.turns, c.signal != 0 ? 1 : 3);
        // The warp's game reads the stored 100 and begins the change to the stage; after a quit the
        // title's frame ran, with the hi-score the start-up begins with.
        EXPECT_EQ(Field(lines[0], "TransitionStep"), c.signal != 0 ? 0 : 25);
        EXPECT_EQ(Field(lines[0], "HiScore"), c.signal != 0 ? 500 : 100);
        EXPECT_EQ(ScoreFile(), stored);
    }
}

// The lives run out in the first stage: the prompt, N, the banner growing, and after the nine
// seconds of the game over the title again.
TEST_F(RunnerTest, TheEndOfPlayLeadsFromThePromptThroughTheBannerBackToTheTitle) {
    StartProgram();
    StartNewGameInStage(2, 1, 0);
    ASSERT_FALSE(Turns(30));
    ASSERT_EQ(SceneNumber, 2);
    Lives = 0;
    PlayerAlive = 1;
    ASSERT_FALSE(Turns(1));
    EXPECT_EQ(ContinuePrompt, 1);
    EXPECT_EQ(GamePaused, 1);
    EXPECT_EQ(PlayerAlive, 0);
    const float clock = StageClock;
    ASSERT_FALSE(Turns(3));
    EXPECT_EQ(StageClock, clock);  // paused

    plat::headless::PressKey('N');
    ASSERT_FALSE(Turns(1));
    EXPECT_EQ(ContinueDeclined, 1);
    EXPECT_EQ(ContinuePrompt, 1);
    plat::headless::ReleaseKey('N');
    ASSERT_FALSE(Turns(1));
    EXPECT_EQ(GameOver, 1);
    EXPECT_EQ(WaitArmed[1], 1);
    ASSERT_FALSE(Turns(30));
    EXPECT_GT(GameOverBannerHeight, 0);
    EXPECT_EQ(InputBlocked, 1);
    EXPECT_EQ(SceneNumber, 2);

    plat::headless::AdvanceClock(9000);
    ASSERT_FALSE(Turns(1));
    EXPECT_EQ(SceneNumber, 1);
    ASSERT_FALSE(Turns(1));
    EXPECT_EQ(SceneNumber, 1);
    EXPECT_EQ(WaitArmed[1], 0);
}

}  // namespace
