// The paths of the straight-line families at a fixed frame time: where they start, how they move,
// the bounds at which they leave, their explosions, and the timed waves' timers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "enemies/kill.h"
#include "enemies/zako.h"
#include "state/homing_records.h"
#include "state/zako_records.h"
#include "zako_fixture.h"

namespace {

using namespace zakotest;

class ZakoPathTest : public ZakoTest {};

// ---- Falling and steering types ---------------------------------------------------------------------

TEST_F(ZakoPathTest, FiveDSpawnedTogetherShareTheirStartAndSeparateOnlyByTheirFall) {
    // A fixed seed makes the random speeds of the D spawn the same on every run.
    std::srand(9);
    // SpawnZakoD(0) fills every D slot, all of them at (140, -60), with vy in [60, 240) and vx
    // below 10.
    SpawnZakoD(0);
    for (const ZakoRecord& s : ZakoD) {
        EXPECT_EQ(s.x, 140.0f);
        EXPECT_EQ(s.y, -60.0f);
        EXPECT_GE(s.vy, 60.0f);
        EXPECT_LT(s.vy, 240.0f);
        EXPECT_LT(s.vx, 10.0f);
    }
    FrameSeconds = 0.5f;
    MoveZakoD(0);
    MoveZakoE(0);
    for (const ZakoRecord& s : ZakoD) {
        // One step of 0.5 s adds vx × 0.5 to x and vy × 0.5 to y.
        EXPECT_EQ(s.x, 140.0f + s.vx * 0.5f) << "D drifts right";
        EXPECT_EQ(s.y, -60.0f + s.vy * 0.5f);
    }
    SpawnZakoE(0);
    MoveZakoE(0);
    // E moves against its vx, leftwards from its start at x = 440.
    for (const ZakoRecord& s : ZakoE) EXPECT_EQ(s.x, 440.0f - s.vx * 0.5f) << "E drifts left";
}

TEST_F(ZakoPathTest, FAndGSteerTowardTheShipsColumnAfterTheirFirstStep) {
    struct Steer {
        ZakoRecord* slots;
        void (*spawn)(int);
        void (*move)(int);
        float speed;
    };
    for (const Steer& t : {Steer{ZakoF, SpawnZakoF, MoveZakoF, 50}, Steer{ZakoG, SpawnZakoG, MoveZakoG, 55}}) {
        ResetGameState();
        t.spawn(0);
        ZakoRecord& s = t.slots[0];
        s.x = 200;
        s.y = 0;
        s.vx = 4;
        s.vy = 100;
        PlayerX = 300;
        FrameSeconds = 0.25f;
        t.move(0);
        // The first step moves x by the spawned vx: 200 + 4 × 0.25 = 201, and y to 0 + 100 × 0.25
        // = 25.
        EXPECT_EQ(s.x, 201.0f) << "the first step drifts by the spawned vx";
        EXPECT_EQ(s.y, 25.0f);
        // From then on vx is the type's speed, with its sign pointing toward PlayerX: 300 > 201
        // gives +50 for F and +55 for G.
        EXPECT_EQ(s.vx, t.speed);
        t.move(0);
        EXPECT_EQ(s.x, 201.0f + t.speed * 0.25f);
        // This lands exactly on x = 300, since the step is speed × 0.25.
        s.x = 300 - t.speed * 0.25f;  // lands level with the ship
        t.move(0);
        ASSERT_EQ(s.x, 300.0f);
        // With x equal to PlayerX, the sign of vx is kept as it was.
        EXPECT_EQ(s.vx, t.speed) << "level with the ship: vx unchanged";
        PlayerX = 100;
        t.move(0);
        EXPECT_EQ(s.vx, -t.speed);
    }
}

TEST_F(ZakoPathTest, StraightFallersKeepTheirColumnAndLOPLeaveByTheLeftEdgeToo) {
    struct Faller {
        ZakoRecord* slots;
        void (*spawn)(int);
        void (*move)(int);
        bool leftBound;
    };
    const Faller fallers[] = {{ZakoH, SpawnZakoH, MoveZakoH, false}, {ZakoI, SpawnZakoI, MoveZakoI, false},
                              {ZakoL, SpawnZakoL, MoveZakoL, true},  {ZakoO, SpawnZakoO, MoveZakoO, true},
                              {ZakoP, SpawnZakoP, MoveZakoP, true},  {ZakoAK, SpawnZakoAK, MoveZakoAK, true},
                              {ZakoAL, SpawnZakoAL, MoveZakoAL, false}, {ZakoAM, SpawnZakoAM, MoveZakoAM, true}};
    int index = 0;
    for (const Faller& f : fallers) {
        SCOPED_TRACE(index++);
        ResetGameState();
        f.spawn(0);
        ZakoRecord& s = f.slots[0];
        const float x = s.x;
        FrameSeconds = 0.1f;
        f.move(0);
        // A straight faller's move never changes x.
        EXPECT_EQ(s.x, x);
        EXPECT_EQ(s.active, 1);
        s.x = 20;
        f.move(0);
        EXPECT_EQ(s.active, 1) << "x = 20 stays";
        s.x = 19.99f;
        f.move(0);
        EXPECT_EQ(s.active, f.leftBound ? 0 : 1);
    }
}

TEST_F(ZakoPathTest, TheResetLeavesIAndLAboveTheFieldUntilTheirMoveOrSpawn) {
    EXPECT_EQ(ZakoI[0].y, -500.0f);
    EXPECT_EQ(ZakoL[0].y, -500.0f);
    MoveZakoI(0);
    MoveZakoL(0);
    EXPECT_EQ(ZakoI[0].y, -500.0f) << "I has no left bound";
    EXPECT_EQ(ZakoL[0].x, -500.0f);
    EXPECT_EQ(ZakoL[0].y, 500.0f) << "L parks by its left bound";
}

TEST_F(ZakoPathTest, ExplosionRecipesMixTheirBlitKindsAsBlended) {
    // P: two keyed and three additive blits of the second sheet, whatever the mode keyed alone.
    SpawnZakoP(0);
    ZakoP[0].x = 300;
    ZakoP[0].y = 200;
    KillZakoP(0);
    // The first draw shows frame 0; after BlendEffects is set, the second draw shows frame 1.
    DrawZakoP(0);
    BlendEffects = 1;
    const auto marks = Drawn([] { DrawZakoP(0); });
    const int e = 1;
    // Two of P's blits stay keyed even when blended; the other three become additive.
    const std::vector<Mark> expected = {{320 - 6 * e, 220 + 4 * e, kZbak3, e, kKey},
                                        {320 + 9 * e, 220 - 2 * e, kZbak3, e, kKey},
                                        {300, 200, kZbak3, e, kAdd},
                                        {320 - 6 * e, 220 - 6 * e, kZbak3, e, kAdd},
                                        {320 + 6 * e, 220 + 8 * e, kZbak3, e, kAdd}};
    EXPECT_EQ(marks, Sorted(expected));
    // H with BlendEffects 0 draws the corner cell only.
    BlendEffects = 0;
    SpawnZakoH(0);
    ZakoH[0].x = 200;
    ZakoH[0].y = 100;
    KillZakoH(0);
    // Keyed, H draws a single blit, frame 0 of the second sheet, at its body position.
    EXPECT_EQ(Drawn([] { DrawZakoH(0); }), (std::vector<Mark>{{200, 100, kZbak2, 0, kKey}}));
}

// ---- Large types ----------------------------------------------------------------------------------------

TEST_F(ZakoPathTest, QSlidesDownItsDiagonalAndLeavesWhereYPasses480) {
    SpawnZakoQ(0);
    EXPECT_EQ(ZakoQ[0].x, -100.0f);
    EXPECT_EQ(ZakoQ[0].y, -160.0f);
    ZakoQ[0].vy = 100;
    // Q moves x and y by vy; vx does not enter its step.
    ZakoQ[0].vx = 999;  // never read
    FrameSeconds = 0.5f;
    MoveZakoQ(0);
    // One step is 100 × 0.5 = 50 on each axis, from (-100, -160) to (-50, -110).
    EXPECT_EQ(ZakoQ[0].x, -50.0f);
    EXPECT_EQ(ZakoQ[0].y, -110.0f);
    SpawnZakoR(0);
    ZakoR[0].vy = 100;
    MoveZakoR(0);
    // R takes the same step in y as Q but moves leftwards in x, ending at 490.
    EXPECT_EQ(ZakoR[0].x, 490.0f);
    EXPECT_EQ(ZakoR[0].y, -110.0f);
}

TEST_F(ZakoPathTest, LargeExplosionsRingTheBodyWithOneKindWhateverTheMode) {
    for (int blend : {0, 1}) {
        ResetGameState();
        BlendEffects = blend;
        SpawnZakoAL(0);
        ZakoAL[0].x = 200;
        ZakoAL[0].y = 150;
        KillZakoAL();
        const auto marks = Drawn([] { DrawZakoAL(0); });
        std::vector<Mark> expected;
        // Eight additive blits at fixed offsets, frame 0, in both modes, as AL's Never row means
        // the speed is not zeroed.
        for (auto [dx, dy] : {std::pair{-25, 35}, {135, 35}, {55, -45}, {55, 115}, {-2, -22}, {112, -22}, {-2, 92},
                              {112, 92}})
            expected.push_back({200 + dx, 150 + dy, kZbak3, 0, kAdd});
        EXPECT_EQ(marks, Sorted(expected)) << "blend " << blend;
        EXPECT_NE(ZakoAL[0].vy, 0.0f) << "the speed is kept";
    }
}

// ---- Edge-entering types ----------------------------------------------------------------------------------

TEST_F(ZakoPathTest, EdgeTypesStartOnTheirBoundsWithoutBeingParked) {
    SpawnZakoK(0);
    SpawnZakoN(0);
    SpawnZakoS(0);
    SpawnZakoV(0);
    SpawnZakoW(0);
    // Zero speeds keep every slot on its spawn point for the move, so the moves test the bounds
    // alone.
    for (ZakoRecord* s : {&ZakoN[0], &ZakoS[0], &ZakoV[0], &ZakoW[0]}) s->vx = s->vy = 0;
    ZakoK[0].vx = ZakoK[0].vy = 0;
    MoveZakoK(0);
    MoveZakoN(0);
    MoveZakoS(0);
    MoveZakoV(0);
    MoveZakoW(0);
    EXPECT_EQ(ZakoK[0].active, 1);
    EXPECT_EQ(ZakoN[0].active, 1);
    EXPECT_EQ(ZakoS[0].active, 1);
    EXPECT_EQ(ZakoV[0].active, 1);
    EXPECT_EQ(ZakoW[0].active, 1);
    // K starts at x = 540 and S at y = -90; both lie exactly on their bounds and stay active.
    EXPECT_EQ(ZakoK[0].x, 540.0f);
    EXPECT_EQ(ZakoS[0].y, -90.0f);
    // Just past -90, S parks at its park point x = 275.
    ZakoS[0].y = -90.01f;
    MoveZakoS(0);
    EXPECT_EQ(ZakoS[0].active, 0);
    EXPECT_EQ(ZakoS[0].x, 275.0f);
}

TEST_F(ZakoPathTest, MAndNFlyLevelAndStandStillOnceExploding) {
    SpawnZakoM(0);
    ZakoM[0].x = 200;
    ZakoM[0].y = 50;
    ZakoM[0].vx = 100;
    ZakoM[0].vy = 100;
    FrameSeconds = 0.5f;
    MoveZakoM(0);
    EXPECT_EQ(ZakoM[0].x, 250.0f);
    // M moves only along x; y stays at 50 despite vy = 100.
    EXPECT_EQ(ZakoM[0].y, 50.0f);
    KillZakoM(0);
    MoveZakoM(0);
    // The kill keeps the speed, so the move after it steps another 50; the draw then zeroes it,
    // and the next move stays.
    EXPECT_EQ(ZakoM[0].x, 300.0f) << "one more step at the old speed";
    DrawZakoM(0);
    MoveZakoM(0);
    EXPECT_EQ(ZakoM[0].x, 300.0f);
    // A B killed goes on rising while it explodes.
    SpawnZakoB(0);
    ZakoB[0].y = 300;
    ZakoB[0].vy = -100;
    KillZakoB(0);
    DrawZakoB(0);
    MoveZakoB(0);
    // B's draw leaves its speed alone, so the move after it still rises by 100 × 0.5, from 300 to
    // 250.
    EXPECT_EQ(ZakoB[0].y, 250.0f);
}

TEST_F(ZakoPathTest, JLeavingByTheBottomKeepsItsLockForTheNextJ) {
    SpawnZakoJ(0);
    ZakoJLockMarkers[0] = {100, 100, 1};
    ZakoJ[0].y = 481;
    // Past the bottom, J parks at x = 280 and keeps its lock.
    MoveZakoJ(0);
    EXPECT_EQ(ZakoJ[0].active, 0);
    EXPECT_EQ(ZakoJ[0].x, 280.0f);
    EXPECT_EQ(ZakoJLockMarkers[0].locked, 1);
    SpawnZakoJ(0);
    ZakoJ[0].x = 200.5f;
    ZakoJ[0].y = 100.5f;
    const auto marks = Drawn([] { DrawZakoJ(0); });
    // The new J inherits the lock and draws a sight 10 right and 10 down from its truncated body.
    EXPECT_EQ(marks, (std::vector<Mark>{{200, 100, kBody, 0, kKey}, {210, 110, kSight, 0, kKey}}));
    // Leaving by a side with the marker out at x < 30 resets it.
    ZakoJLockMarkers[0].x = 29;
    ZakoJ[0].x = 541;
    MoveZakoJ(0);
    EXPECT_EQ(ZakoJLockMarkers[0].locked, 0);
    // The marker is reset to x 290 and y 0.
    EXPECT_EQ(ZakoJLockMarkers[0].x, 290);
    EXPECT_EQ(ZakoJLockMarkers[0].y, 0);
}

TEST_F(ZakoPathTest, BoxTypesResetTheirMarkerAtSpawnAndWhenItLeavesTheMarkerBox) {
    ZakoBLockMarkers[0] = {100, 100, 1};
    SpawnZakoB(0);
    EXPECT_EQ(ZakoBLockMarkers[0].locked, 0);
    // B's spawn resets its marker to (290, 500) and unlocks it.
    EXPECT_EQ(ZakoBLockMarkers[0].x, 290);
    EXPECT_EQ(ZakoBLockMarkers[0].y, 500);
    ZakoSLockMarkers[0] = {70, -70, 1};
    SpawnZakoS(0);
    // Set again after the spawn, which has just reset the marker.
    ZakoSLockMarkers[0] = {70, -70, 1};
    ZakoS[0].vx = ZakoS[0].vy = 0;
    ZakoS[0].x = 9;
    MoveZakoS(0);
    // With the slot at x = 9 and the marker at x = 70, the lock is kept.
    EXPECT_EQ(ZakoSLockMarkers[0].locked, 1) << "on the marker box's edge";
    // One unit further, at x = 69, the marker is out of the box and is reset.
    ZakoSLockMarkers[0].x = 69;
    MoveZakoS(0);
    EXPECT_EQ(ZakoSLockMarkers[0].locked, 0);
}

TEST_F(ZakoPathTest, ALockedSlotShowsNoSightWhileExplodingAndItsMarkerResetsAtTheEnd) {
    SpawnZakoV(0);
    ZakoV[0].x = 300;
    ZakoV[0].y = 200;
    ZakoVLockMarkers[0] = {0, 0, 1};
    KillZakoV(0);
    for (int draw = 0; draw < 16; ++draw) {
        const auto marks = Drawn([] { DrawZakoV(0); });
        // No sight is drawn on any of the 16 explosion draws, though the marker stays locked.
        for (const Mark& m : marks) EXPECT_NE(m.sheet, kSight);
    }
    EXPECT_EQ(ZakoV[0].active, 0);
    // Freeing the slot also resets its marker to unlocked, with x at 290.
    EXPECT_EQ(ZakoVLockMarkers[0].locked, 0);
    EXPECT_EQ(ZakoVLockMarkers[0].x, 290);
}

// ---- Timed waves ----------------------------------------------------------------------------------------------

TEST_F(ZakoPathTest, WaveSlotKIsDueAt30TimesKPlus1OnA151CallCycle) {
    // For each slot, the calls on which it went from inactive to active.
    std::vector<int> started[kZakoUSlots];
    for (int call = 1; call <= 340; ++call) {
        int before[kZakoUSlots];
        for (int k = 0; k < kZakoUSlots; ++k) before[k] = ZakoU[k].active;
        TickZakoUWave(0);
        for (int k = 0; k < kZakoUSlots; ++k) {
            // No wave timer ever exceeds 150.
            EXPECT_LE(ZakoU[k].waveTimer, 150);
            if (!before[k] && ZakoU[k].active) started[k].push_back(call);
        }
        // Slot 2 is freed at once; the others stay busy, and are skipped in the next cycle.
        ZakoU[2].active = 0;
    }
    EXPECT_EQ(started[0], std::vector<int>{30});
    EXPECT_EQ(started[2], (std::vector<int>{90, 241}));
    EXPECT_EQ(started[4], std::vector<int>{150});
    EXPECT_EQ(ZakoU[0].x, 10.0f);
    // A U starts at x = 10 with vx = 200.
    EXPECT_EQ(ZakoU[0].vx, 200.0f);
}

TEST_F(ZakoPathTest, XStartsAt540AndFliesDownLeftUntilItLeaves) {
    SpawnZakoXSlot(0);
    EXPECT_EQ(ZakoX[0].x, 540.0f);
    EXPECT_EQ(ZakoX[0].y, 20.0f);
    FrameSeconds = 0.125f;
    MoveZakoX(0);
    EXPECT_EQ(ZakoX[0].active, 1);
    // One step of 0.125 s moves X 25 left and 25 down, a speed of 200 on each axis.
    EXPECT_EQ(ZakoX[0].x, 515.0f);
    EXPECT_EQ(ZakoX[0].y, 45.0f);
    int moves = 1;
    while (ZakoX[0].active && moves < 100) {
        MoveZakoX(0);
        ++moves;
    }
    // After 18 moves y is 20 + 18 × 25 = 470; the 19th takes it to 495, past 480, and parks it.
    EXPECT_EQ(moves, 19) << "y passes 480 after 2.3 s";
    EXPECT_EQ(ZakoX[0].x, -500.0f);
}

}  // namespace
