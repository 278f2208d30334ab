// The stage blocks' interpreter: open clock windows, guards by level and extra mode, order and
// repetition of the steps.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "enemies/streams.h"
#include "enemies/zako.h"
#include "play/stage_frame.h"
#include "play/stage_script.h"
#include "state/state.h"

namespace {

// Shared record of routine calls: each test routine appends one letter, so both the order and the
// number of runs can be compared as one string.
std::string calls;
void RoutineA(int) { calls += 'a'; }
void RoutineB(int) { calls += 'b'; }

class StageScriptTest : public testing::Test {
protected:
    // Resets the globals that RunStageSteps and StageGuardHolds read, so each test starts at level
    // 1 with the extra mode off, the clock at zero and no calls recorded. Without this, values
    // left by an earlier test would leak into the next one.
    void SetUp() override {
        calls.clear();
        GameLevel = 1;
        ExtraMode = 0;
        StageClock = 0.0f;
    }
};

TEST_F(StageScriptTest, AWindowIsOpenOnlyStrictlyBetweenItsBounds) {
    // A single step with the Always guard, so only the clock decides whether RoutineA runs.
    const StageStep steps[] = {{{100, 150}, StageGuard::Always, RoutineA}};
    const struct {
        float clock;
        bool runs;
    } cases[] = {{99.99f, false}, {100.0f, false}, {100.01f, true}, {149.99f, true}, {150.0f, false}};
    for (const auto& c : cases) {
        // Cleared for each case, so a run at an earlier clock is not counted again.
        calls.clear();
        StageClock = c.clock;
        RunStageSteps(steps);
        // Comparing with "a" checks that the step ran exactly once. Streaming the clock names the
        // failing case.
        EXPECT_EQ(calls == "a", c.runs) << c.clock;
    }
}

TEST_F(StageScriptTest, StepsRunInOrderAndARoutineListedTwiceRunsTwice) {
    // At clock 10 the first three windows are open and the last one, 500 to 600, is not. The
    // expected "baa" therefore shows that steps run in listed order, that a repeated routine runs
    // once per step, and that a closed step is skipped.
    const StageStep steps[] = {{{0, 1000}, StageGuard::Always, RoutineB},
                               {{0, 1000}, StageGuard::Always, RoutineA},
                               {{0, 1000}, StageGuard::Always, RoutineA},
                               {{500, 600}, StageGuard::Always, RoutineB}};
    StageClock = 10.0f;
    RunStageSteps(steps);
    EXPECT_EQ(calls, "baa");
}

TEST_F(StageScriptTest, GuardsFollowTheLevelAndTheExtraMode) {
    // Each row holds the expected result for four combinations: level 1 with extra off, level 1
    // with extra on, level 2 with extra off and level 2 with extra on.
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
        // The index walks the expected results in the same order as the loops below: level outer,
        // extra mode inner.
        int i = 0;
        for (int level : {1, 2})
            for (int extra : {0, 1}) {
                GameLevel = level;
                ExtraMode = extra;
                // The guard is printed as its integer value so a failure names the row.
                EXPECT_EQ(StageGuardHolds(c.guard), expected[i++])
                    << static_cast<int>(c.guard) << " level " << level << " extra " << extra;
            }
    }
}

TEST_F(StageScriptTest, OnlyStageScenesHaveBlocks) {
    // These scene numbers must get no row at all.
    for (int scene : {0, 1, 10, 11, 12}) EXPECT_EQ(StageRowOf(scene), nullptr) << scene;
    // Every scene from kFirstStageScene through kLastStageScene inclusive must have both blocks
    // non-empty. The dereference relies on StageRowOf returning a row for each of them.
    for (int scene = kFirstStageScene; scene <= kLastStageScene; ++scene) {
        EXPECT_FALSE(StageRowOf(scene)->smallEnemies.empty()) << scene;
        EXPECT_FALSE(StageRowOf(scene)->streams.empty()) << scene;
    }
}

}  // namespace

namespace {

int counted = 0;
// The int argument is ignored; only the number of calls matters.
void Count(int) { ++counted; }

// How many times a block calls a routine in one frame at the given clock, level and extra mode: the
// routine's own steps, with a counter in its place, run through the interpreter.
int CallsPerFrame(std::span<const StageStep> block, void (*routine)(int), float clock, int level, int extra) {
    // These globals stay set after the call returns. SetUp restores the defaults before the next
    // test.
    GameLevel = level;
    ExtraMode = extra;
    StageClock = clock;
    std::vector<StageStep> steps;
    // Routines are matched by function pointer. If the routine never appears in the block, no
    // steps are kept and the result is 0.
    for (const StageStep& step : block)
        if (step.routine == routine) steps.push_back({step.window, step.guard, Count});
    // Reset just before the run, so only the calls of this frame are counted.
    counted = 0;
    // Windows and guards are kept as scripted. For example, MoveZakoA listed in two always-open
    // steps of scene 2 gives 2 at clock 5.
    RunStageSteps(steps);
    return counted;
}

// The clock values at a window's edge rely on bounds being excluded. For example, SpawnZakoQ at
// exactly 1120 or 1170 in scene 9 expects 0, while 1150 expects 1.
TEST_F(StageScriptTest, TheStagesRepeatAndGuardTheirCallsAsScripted) {
    const struct {
        const char* what;
        int scene;
        bool streams;
        void (*routine)(int);
        float clock;
        int level, extra;
        // The expected number of times the routine is called in one frame under the case's clock,
        // level and extra mode.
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
        {"scene 4: A moves three times a frame", 4, false, MoveZakoA, 5, 1, 0, 3},
        {"scene 4: H three times inside 600-650", 4, false, MoveZakoH, 620, 1, 0, 3},
        {"scene 4: H once outside it", 4, false, MoveZakoH, 700, 1, 0, 1},
        {"scene 4: I's streams moved inside 200-300 at level 2", 4, false, MoveZakoIShot1, 250, 2, 0, 1},
        {"scene 4: not at level 1", 4, false, MoveZakoIShot1, 250, 1, 1, 0},
        {"scene 4: AM's first volley at level 2", 4, false, FireZakoAMVolley1, 700, 2, 0, 1},
        {"scene 4: not at level 1 outside the extra mode", 4, false, FireZakoAMVolley1, 700, 1, 0, 0},
        {"scene 4: AL's fan 1 is fired in the extra mode", 4, false, FireZakoALFan1, 700, 1, 1, 1},
        {"scene 4: and flies outside it", 4, true, MoveZakoALFan1, 5, 1, 0, 1},
        {"scene 4: not in the extra mode", 4, true, DrawZakoALFan1, 5, 2, 1, 0},
        // Scene 9: Q and R come back in three windows.
        {"scene 9: Q's first window", 9, false, SpawnZakoQ, 850, 1, 0, 1},
        {"scene 9: between Q's first and second", 9, false, SpawnZakoQ, 1000, 1, 0, 0},
        {"scene 9: Q's second window opens after 1120", 9, false, SpawnZakoQ, 1120, 1, 0, 0},
        {"scene 9: Q inside its second window", 9, false, SpawnZakoQ, 1150, 1, 0, 1},
        {"scene 9: Q's second window closes at 1170", 9, false, SpawnZakoQ, 1170, 1, 0, 0},
        {"scene 9: between Q's second and third", 9, false, SpawnZakoQ, 1300, 1, 0, 0},
        {"scene 9: Q inside its third window", 9, false, SpawnZakoQ, 1500, 2, 1, 1},
        {"scene 9: Q's third window closes at 1550", 9, false, SpawnZakoQ, 1550, 1, 0, 0},
        {"scene 9: Q fires in its second window", 9, false, FireZakoQShot5, 1160, 1, 0, 1},
        {"scene 9: Q fires in its third window", 9, false, FireZakoQShot1, 1540, 1, 0, 1},
        {"scene 9: R inside its second window", 9, false, SpawnZakoR, 1130, 1, 0, 1},
        {"scene 9: R fires in its third window", 9, false, FireZakoRShot3, 1490, 1, 0, 1},
        {"scene 9: no R after its third window", 9, false, FireZakoRShot3, 1600, 1, 0, 0},
        // Scene 9: the O and I streams fly twice only at level 2, P and L only in the extra mode.
        {"scene 9: O's stream once at level 1", 9, true, MoveZakoOShot1, 5, 1, 0, 1},
        {"scene 9: once at level 1 in the extra mode", 9, true, MoveZakoOShot3, 5, 1, 1, 1},
        {"scene 9: O's stream twice at level 2", 9, true, MoveZakoOShot2, 5, 2, 0, 2},
        {"scene 9: drawn once at level 2", 9, true, DrawZakoOShot1, 5, 2, 0, 1},
        {"scene 9: I's stream once at level 1", 9, true, MoveZakoIShot1, 5, 1, 0, 1},
        {"scene 9: I's stream twice at level 2", 9, true, MoveZakoIShot3, 5, 2, 1, 2},
        {"scene 9: P's stream once at level 2", 9, true, MoveZakoPShot1, 5, 2, 0, 1},
        {"scene 9: P's stream twice in the extra mode", 9, true, MoveZakoPShot5, 5, 1, 1, 2},
        {"scene 9: L's stream twice in the extra mode", 9, true, MoveZakoLShot2, 5, 2, 1, 2},
        // Scene 9: AL's fan 1 is fired always, fans 2 and 3 in the extra mode, which flies them instead.
        {"scene 9: AL's fan 1 fired at level 1", 9, false, FireZakoALFan1, 500, 1, 0, 1},
        {"scene 9: and in the extra mode", 9, false, FireZakoALFan1, 500, 1, 1, 1},
        {"scene 9: fan 2 fired only in the extra mode", 9, false, FireZakoALFan2, 500, 1, 0, 0},
        {"scene 9: fan 1 moved at level 1", 9, true, MoveZakoALFan1, 5, 1, 0, 1},
        {"scene 9: fan 1 drawn at level 2", 9, true, DrawZakoALFan1, 5, 2, 0, 1},
        {"scene 9: fan 1 not moved in the extra mode", 9, true, MoveZakoALFan1, 5, 1, 1, 0},
        {"scene 9: nor drawn", 9, true, DrawZakoALFan1, 5, 2, 1, 0},
        {"scene 9: fan 2 moved in the extra mode", 9, true, MoveZakoALFan2, 5, 1, 1, 1},
        {"scene 9: fan 3 not drawn outside it", 9, true, DrawZakoALFan3, 5, 2, 0, 0},
    };
    for (const auto& c : cases) {
        // Each case's scene must be a stage scene, since the row is dereferenced without a null
        // check.
        const StageRow& row = *StageRowOf(c.scene);
        // The streams flag picks which of the row's two blocks is searched for the routine.
        const auto block = c.streams ? row.streams : row.smallEnemies;
        // The case's description is streamed so a failing row can be found in the table.
        EXPECT_EQ(CallsPerFrame(block, c.routine, c.clock, c.level, c.extra), c.calls) << c.what;
    }
}

}  // namespace
