// The stage blocks' interpreter: open clock windows, guards by level and extra mode, order and
// repetition of the steps.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "enemies/streams.h"
#include "enemies/zako.h"
#include "game/stage_script.h"
#include "game/state.h"

namespace {

std::string calls;
void RoutineA(int) { calls += 'a'; }
void RoutineB(int) { calls += 'b'; }

class StageScriptTest : public testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        GameLevel = 1;
        ExtraMode = 0;
        StageClock = 0.0f;
    }
};

TEST_F(StageScriptTest, AWindowIsOpenOnlyStrictlyBetweenItsBounds) {
    const StageStep steps[] = {{{100, 150}, StageGuard::Always, RoutineA}};
    const struct {
        float clock;
        bool runs;
    } cases[] = {{99.99f, false}, {100.0f, false}, {100.01f, true}, {149.99f, true}, {150.0f, false}};
    for (const auto& c : cases) {
        calls.clear();
        StageClock = c.clock;
        RunStageSteps(steps);
        EXPECT_EQ(calls == "a", c.runs) << c.clock;
    }
}

TEST_F(StageScriptTest, StepsRunInOrderAndARoutineListedTwiceRunsTwice) {
    const StageStep steps[] = {{{0, 1000}, StageGuard::Always, RoutineB},
                               {{0, 1000}, StageGuard::Always, RoutineA},
                               {{0, 1000}, StageGuard::Always, RoutineA},
                               {{500, 600}, StageGuard::Always, RoutineB}};
    StageClock = 10.0f;
    RunStageSteps(steps);
    EXPECT_EQ(calls, "baa");
}

TEST_F(StageScriptTest, GuardsFollowTheLevelAndTheExtraMode) {
    const struct {
        StageGuard guard;
        bool level1, level1Extra, level2, level2Extra;
    } cases[] = {
        {StageGuard::Always, true, true, true, true},
        {StageGuard::Extra, false, true, false, true},
        {StageGuard::NotExtra, true, false, true, false},
        {StageGuard::Level1, true, true, false, false},
        {StageGuard::Level2, false, false, true, true},
        {StageGuard::NotLevel1, false, false, true, true},
        {StageGuard::Level2OrExtra, false, true, true, true},
    };
    for (const auto& c : cases) {
        const bool expected[] = {c.level1, c.level1Extra, c.level2, c.level2Extra};
        int i = 0;
        for (int level : {1, 2})
            for (int extra : {0, 1}) {
                GameLevel = level;
                ExtraMode = extra;
                EXPECT_EQ(StageGuardHolds(c.guard), expected[i++])
                    << static_cast<int>(c.guard) << " level " << level << " extra " << extra;
            }
    }
}

TEST_F(StageScriptTest, OnlyStageScenesHaveBlocks) {
    for (int scene : {0, 1, 10, 11, 12}) {
        EXPECT_TRUE(StageSmallEnemies(scene).empty()) << scene;
        EXPECT_TRUE(StageStreams(scene).empty()) << scene;
    }
}

}  // namespace

namespace {

// How many times a block calls a routine in one frame at the given clock, level and extra mode.
int CallsPerFrame(std::span<const StageStep> block, void (*routine)(int), float clock, int level, int extra) {
    GameLevel = level;
    ExtraMode = extra;
    int calls = 0;
    for (const StageStep& step : block)
        if (step.routine == routine && step.window.from < clock && clock < step.window.to &&
            StageGuardHolds(step.guard))
            ++calls;
    return calls;
}

TEST_F(StageScriptTest, TheStagesRepeatAndGuardTheirCallsAsScripted) {
    const struct {
        const char* what;
        int scene;
        bool streams;
        void (*routine)(int);
        float clock;
        int level, extra;
        int calls;
    } cases[] = {
        {"scene 2: A moves twice a frame", 2, false, MoveZakoA, 5, 1, 0, 2},
        {"scene 2: H moves three times inside 800-900", 2, false, MoveZakoH, 850, 1, 0, 3},
        {"scene 2: H moves once outside its windows", 2, false, MoveZakoH, 1000, 1, 0, 1},
        {"scene 2: the first A window", 2, false, SpawnZakoA, 120, 1, 0, 1},
        {"scene 2: between the A windows", 2, false, SpawnZakoA, 200, 1, 0, 0},
        {"scene 2: AC/AD and AE/AF overlap at 955", 2, false, TickZakoAEWave, 955, 1, 0, 1},
        {"scene 2: level 2 moves F's stream twice", 2, true, MoveZakoFShot, 5, 2, 0, 2},
        {"scene 2: level 1 moves it once", 2, true, MoveZakoFShot, 5, 1, 0, 1},
        {"scene 3: J twice in the extra mode", 3, false, MoveZakoJ, 5, 1, 1, 2},
        {"scene 3: J once otherwise", 3, false, MoveZakoJ, 5, 2, 0, 1},
        {"scene 3: J's fan only at level 2", 3, false, FireZakoJFan, 180, 2, 0, 1},
        {"scene 3: no J fan at level 1", 3, false, FireZakoJFan, 180, 1, 1, 0},
        {"scene 3: I's first stream outside the extra mode", 3, false, FireZakoIShot1, 400, 1, 0, 1},
        {"scene 3: not in the extra mode", 3, false, FireZakoIShot1, 400, 1, 1, 0},
        {"scene 3: I's streams moved twice in the extra mode", 3, true, MoveZakoIShot2, 5, 1, 1, 2},
    };
    for (const auto& c : cases) {
        const auto block = c.streams ? StageStreams(c.scene) : StageSmallEnemies(c.scene);
        EXPECT_EQ(CallsPerFrame(block, c.routine, c.clock, c.level, c.extra), c.calls) << c.what;
    }
}

}  // namespace
