// The phase-curve formations Y to AJ: their wave timers, the phase windows that set the speed, the
// fire calls and the body frames, the wrap, their explosions and where they leave the field.
#include <gtest/gtest.h>

#include <string>

#include "enemies/kill.h"
#include "enemies/zako.h"
#include "state/homing_records.h"
#include "state/zako_bullets.h"
#include "state/zako_records.h"
#include "zako_fixture.h"

namespace {

using namespace zakotest;

// Adds nothing to ZakoTest, so each test starts from its SetUp: clip x 100 to 540, level 1, no
// extra mode, unblended effects and 0.02 s frames.
class FormationTest : public ZakoTest {};

// One formation's wave timer: wrap is the timer's cycle length, step is the gap between slot
// tries, and restarts tells whether a slot is tried again at twice its first step or only a full
// wrap after it.
struct WaveCase {
    std::string name;
    FormationZakoRecord* slots;
    void (*tick)(int);
    int wrap, step;
    bool restarts;
};

TEST_F(FormationTest, WaveTimersTrySlotKAtItsStepAndRestartOnlyWhereTheTypeSaysSo) {
    const WaveCase cases[] = {{"Y", ZakoY, TickZakoYWave, 160, 30, true},   {"AC", ZakoAC, TickZakoACWave, 160, 30, false},
                              {"AG", ZakoAG, TickZakoAGWave, 190, 30, true}, {"AI", ZakoAI, TickZakoAIWave, 190, 30, false},
                              {"AJ", ZakoAJ, TickZakoAJWave, 120, 20, false}};
    for (const WaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameState();
        std::vector<int> starts[5];
        // 2 * wrap + 10 calls reach every slot's second try; for AI the last slot's second try is
        // 150 + 190 = 340, under 390.
        for (int call = 1; call <= 2 * c.wrap + 10; ++call) {
            c.tick(0);
            for (int k = 0; k < 5; ++k) {
                // Checked after every call, so the timer stays below wrap throughout.
                EXPECT_LT(c.slots[k].waveTimer, c.wrap);
                if (c.slots[k].active) {
                    starts[k].push_back(call);
                    c.slots[k].active = 0;  // freed at once, ready for its next try
                }
            }
        }
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE(k);
            // Slot k is first tried at step * (k + 1); with Y, slot 0 starts at 30 and again at
            // 60, while AC's slot 0 waits until 30 + 160 = 190.
            const int first = c.step * (k + 1);
            ASSERT_FALSE(starts[k].empty());
            EXPECT_EQ(starts[k][0], first);
            ASSERT_GE(starts[k].size(), 2u);
            EXPECT_EQ(starts[k][1], c.restarts ? 2 * first : first + c.wrap);
        }
    }
}

// At 0.2 s the phase gains 5 each move.
TEST_F(FormationTest, ANewEnemyWaitsOneMoveAtItsEntryWhileWindowASetsItsSpeed) {
    SpawnZakoYSlot(0);
    EXPECT_EQ(ZakoY[0].x, 105.0f);
    EXPECT_EQ(ZakoY[0].y, -100.0f);
    // The first move only sets vy; the second moves y from -100 to -100 + 220 * 0.2 = -56.
    FrameSeconds = 0.2f;  // phase + 5 per move at rate 25
    MoveZakoY(0);
    EXPECT_EQ(ZakoY[0].x, 105.0f);
    EXPECT_EQ(ZakoY[0].y, -100.0f);
    EXPECT_EQ(ZakoY[0].phase, 5.0f);
    EXPECT_EQ(ZakoY[0].vy, 220.0f);
    MoveZakoY(0);
    EXPECT_EQ(ZakoY[0].y, -56.0f);
    EXPECT_EQ(ZakoY[0].phase, 10.0f);
    EXPECT_FALSE(AnyArmed(ZakoYBurst1)) << "window A of Y fires nothing";
}

// At 0.02 s the phase gains 0.5, so 10.5 lies in a gap and leaves vx at 0. The next step reaches
// 11 and window B, which sets vx to 110 and arms burst 1.
TEST_F(FormationTest, WindowsSetSpeedsAndFireGapsChangeNothingAndASlowFrameSkipsAWindow) {
    SpawnZakoYSlot(0);
    ZakoY[0].y = 100;
    FrameSeconds = 0.02f;  // phase + 0.5
    ZakoY[0].phase = 10;
    MoveZakoY(0);  // 10.5: a gap
    EXPECT_EQ(ZakoY[0].vx, 0.0f);
    EXPECT_FALSE(AnyArmed(ZakoYBurst1));
    ZakoY[0].phase = 10.5f;
    MoveZakoY(0);  // 11: window B
    EXPECT_EQ(ZakoY[0].vx, 110.0f);
    EXPECT_TRUE(AnyArmed(ZakoYBurst1));
    // At 0.48 s the phase jumps from 9 past B to 21: B's fire is never made.
    ResetGameState();
    SpawnZakoYSlot(0);
    ZakoY[0].phase = 9;
    // 0.48 * 25 = 12, so the phase goes from 9 to 21 in one move. vx 210 and burst 2 come from the
    // window reached; burst 1 stays unarmed.
    FrameSeconds = 0.48f;
    MoveZakoY(0);
    EXPECT_EQ(ZakoY[0].phase, 21.0f);
    EXPECT_EQ(ZakoY[0].vx, 210.0f);
    EXPECT_FALSE(AnyArmed(ZakoYBurst1));
    EXPECT_TRUE(AnyArmed(ZakoYBurst2));
}

TEST_F(FormationTest, FireConditionsFollowTheModes) {
    struct Mode {
        int level, extra;
        bool aaFires, aeFires;
    };
    // Level 1 without the extra mode fires neither, level 2 fires only AE, and the extra mode
    // fires both.
    for (const Mode m : {Mode{1, 0, false, false}, Mode{2, 0, false, true}, Mode{1, 1, true, true}}) {
        SCOPED_TRACE(testing::Message() << m.level << "/" << m.extra);
        ResetGameState();
        GameLevel = m.level;
        ExtraMode = m.extra;
        SpawnZakoAASlot(0);
        SpawnZakoAESlot(0);
        ZakoAA[0].phase = ZakoAE[0].phase = 14;
        ZakoAA[0].y = ZakoAE[0].y = 300;
        MoveZakoAA(0);
        MoveZakoAE(0);
        // Phase 14 puts both records in a window that sets the speed even when the fire condition
        // fails.
        EXPECT_EQ(ZakoAA[0].vy, -220.0f) << "the speed is set whatever the condition";
        EXPECT_EQ(AnyArmed(ZakoAABurst1), m.aaFires);
        EXPECT_EQ(AnyArmed(ZakoAEShot), m.aeFires);
    }
}

TEST_F(FormationTest, ThePhaseWrapsAt101AndBodyFramesFollowItsWindows) {
    SpawnZakoACSlot(0);
    ZakoAC[0].x = 200;
    ZakoAC[0].y = 200;
    ZakoAC[0].phase = 100.5f;
    ZakoAC[0].vy = 410;  // window E's speed
    // 100.5 + 0.6 gives 101.1, which resets the phase to exactly 0, not 0.1.
    FrameSeconds = 0.02f;  // + 0.6 at rate 30
    MoveZakoAC(0);
    EXPECT_EQ(ZakoAC[0].phase, 0.0f);
    EXPECT_EQ(ZakoAC[0].vy, 410.0f) << "(100, 101) keeps the speed";
    ZakoAC[0].y = 200;
    struct Frames {
        float phase;
        std::vector<int> cells;  // AC plays its sheet backwards
    };
    // Phase 10 draws cells 4 and 3 at one point, and 100.5 draws nothing.
    for (const Frames& f : {Frames{5, {4}}, Frames{10, {4, 3}}, Frames{40, {1, 0}}, Frames{70, {0}}, Frames{100.5f, {}}}) {
        SCOPED_TRACE(f.phase);
        ZakoAC[0].phase = f.phase;
        std::vector<Mark> expected;
        for (int cell : f.cells) expected.push_back({200, 200, kBody, cell, kKey});
        const auto marks = Drawn([] { DrawZakoAC(0); });
        // Two frames at one point leave the later's pixel.
        if (expected.size() > 1) expected.erase(expected.begin());
        EXPECT_EQ(marks, expected);
    }
}

// Each case moves once, is killed and drawn, then moves again. It has stopped if the second move
// leaves x and y exactly unchanged. That holds for every case when blended, and for Z when keyed.
TEST_F(FormationTest, YToABStopWhenKilledInBothModesACToAJOnlyWithBlendedExplosions) {
    struct Case {
        std::string name;
        FormationZakoRecord* slots;
        void (*spawn)(int), (*move)(int), (*draw)(int), (*kill)(int);
        bool stopsKeyed;
    };
    const Case cases[] = {{"Z", ZakoZ, SpawnZakoZSlot, MoveZakoZ, DrawZakoZ, KillZakoZ, true},
                          {"AD", ZakoAD, SpawnZakoADSlot, MoveZakoAD, DrawZakoAD, KillZakoAD, false},
                          {"AH", ZakoAH, SpawnZakoAHSlot, MoveZakoAH, DrawZakoAH, KillZakoAH, false}};
    for (const Case& c : cases) {
        for (int blend : {0, 1}) {
            SCOPED_TRACE(c.name + (blend ? " blended" : " keyed"));
            ResetGameState();
            BlendEffects = blend;
            c.spawn(0);
            FormationZakoRecord& s = c.slots[0];
            s.x = 300;
            s.y = 200;
            s.phase = 50;
            FrameSeconds = 0.02f;
            c.move(0);
            c.kill(0);
            c.draw(0);
            // The position is read after the kill and the draw, so only the second move is
            // measured.
            const float x = s.x, y = s.y;
            c.move(0);
            const bool stopped = s.x == x && s.y == y;
            EXPECT_EQ(stopped, blend == 1 || c.stopsKeyed);
        }
    }
}

// The reset leaves the slots at (-500, -500). A single move parks AG at (260, 500).
TEST_F(FormationTest, LockableFormationsParkAt260AndKeepOrResetTheirMarker) {
    // After the reset the slots lie at (-500, -500): the first move parks them and resets the markers.
    ZakoAGLockMarkers[0] = {100, 100, 1};
    MoveZakoAG(0);
    EXPECT_EQ(ZakoAG[0].x, 260.0f);
    EXPECT_EQ(ZakoAG[0].y, 500.0f);
    EXPECT_EQ(ZakoAGLockMarkers[0].locked, 1) << "inside the marker box";
    // Marker 1 was not inside the box, so the move rewrote it to (290, 0).
    EXPECT_EQ(ZakoAGLockMarkers[1].x, 290) << "(-500, 500) lies outside";
    EXPECT_EQ(ZakoAGLockMarkers[1].y, 0);
    // The marker box's right edge is 541 for AH.
    ZakoAHLockMarkers[0] = {541, 100, 1};
    ZakoAGLockMarkers[0] = {541, 100, 1};
    MoveZakoAH(0);
    MoveZakoAG(0);
    EXPECT_EQ(ZakoAHLockMarkers[0].locked, 1);
    EXPECT_EQ(ZakoAGLockMarkers[0].locked, 0);
    // A spawned AG with its marker locked shows the sight at (x + 30, y + 30).
    SpawnZakoAGSlot(0);
    EXPECT_EQ(ZakoAGLockMarkers[0].y, 0) << "the spawn resets the marker";
    ZakoAG[0].x = 200;
    ZakoAG[0].y = 100;
    ZakoAGLockMarkers[0].locked = 1;
    // The body is cell 0 at the slot's corner. The sight's cell 0 follows at 30 pixels right and
    // down.
    const auto marks = Drawn([] { DrawZakoAG(0); });
    EXPECT_EQ(marks, (std::vector<Mark>{{200, 100, kBody, 0, kKey}, {230, 130, kSight, 0, kKey}}));
}

// Each case has a bound: Y leaves past x 540, Z left of 0, AC below 480, AE above -100, AI left of
// -20 and AJ above -120. Sitting exactly on the bound keeps a record active, and 0.01 beyond it
// frees the record.
TEST_F(FormationTest, LeaveTestsAreStrictOnEachTypesBounds) {
    struct Case {
        std::string name;
        FormationZakoRecord* slots;
        void (*spawn)(int), (*move)(int);
        float x, y;  // on the bound: stays
        float dx, dy;  // past it: leaves
    };
    const Case cases[] = {{"Y", ZakoY, SpawnZakoYSlot, MoveZakoY, 540, 100, 0.01f, 0},
                          {"Z", ZakoZ, SpawnZakoZSlot, MoveZakoZ, 0, 100, -0.01f, 0},
                          {"AC", ZakoAC, SpawnZakoACSlot, MoveZakoAC, 300, 480, 0, 0.01f},
                          {"AE", ZakoAE, SpawnZakoAESlot, MoveZakoAE, 300, -100, 0, -0.01f},
                          {"AI", ZakoAI, SpawnZakoAISlot, MoveZakoAI, -20, 100, -0.01f, 0},
                          {"AJ", ZakoAJ, SpawnZakoAJSlot, MoveZakoAJ, 300, -120, 0, -0.01f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameState();
        c.spawn(0);
        FormationZakoRecord& s = c.slots[0];
        s.phase = 10.5f;  // a gap: the speed stays 0
        // With 0 s frames neither the phase nor the position changes, so only the leave test acts
        // on the placed coordinates.
        FrameSeconds = 0;
        s.x = c.x;
        s.y = c.y;
        c.move(0);
        EXPECT_EQ(s.active, 1);
        s.x = c.x + c.dx;
        s.y = c.y + c.dy;
        c.move(0);
        EXPECT_EQ(s.active, 0);
    }
}

}  // namespace
