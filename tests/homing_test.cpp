// The homing weapon through direct calls at a fixed frame time: launch, steering, the J shape's
// drift clock, hits on small enemies and bosses, parking, the lightning of ship 2, and the boss
// lock-on pass.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine_fixture.h"
#include "homing/homing.h"
#include "state/aim.h"
#include "state/boss_records.h"
#include "state/reset.h"
#include "state/sprites.h"
#include "state/state.h"
#include "state/zako_records.h"

namespace {

// One fixed frame time for every test, so each speed turns into a known step per frame: 600 px/s
// moves 12 px, 750 px/s moves 15 px.
constexpr float kDt = 0.02f;

class HomingTest : public testing::Test {
protected:
    // The homing code works on global state, so SetUp is also called again inside the table loops
    // to give each case a fresh game. Ship 1, level 1 and a zero score are the baseline that the
    // expected speeds and the 30-point scores rely on.
    void SetUp() override {
        ResetGameState();
        FrameSeconds = kDt;
        ShipType = 1;
        GameLevel = 1;
        BombActive = 0;
        Score = 0;
        HiScore = 0;
        PlayerX = 280.0f;
        PlayerY = 300.0f;
    }
    // Places a marker and sets its locked flag. Only locked markers are launched at or hit.
    static void Lock(LockMarker& m, int x, int y) {
        m.x = x;
        m.y = y;
        m.locked = 1;
    }
};

TEST_F(HomingTest, ALaunchNeedsALockedMarkerOnScreenAndAnIdleMissile) {
    const struct {
        int x, y, locked;
        bool launches;
    } cases[] = {{1, 1, 1, true},     {539, 479, 1, true}, {0, 100, 1, false}, {540, 100, 1, false},
                 {300, 0, 1, false},  {300, 480, 1, false}, {300, 100, 0, false}};
    // The rows bracket the screen: x 1 and 539, and y 1 and 479, launch. x 0 or 540, or y 0 or
    // 480, do not, so the accepted range is exclusive at both ends. An unlocked marker never
    // launches.
    for (const auto& c : cases) {
        SetUp();
        ZakoJLockMarkers[0] = {c.x, c.y, c.locked};
        LaunchHomingJ(0);
        EXPECT_EQ(ZakoJHomingMissiles[0].active, c.launches ? 1 : 0) << c.x << "," << c.y << " locked " << c.locked;
    }
    // A flying missile is left alone by a second launch.
    SetUp();
    // Moving the flying missile to x 123 shows whether the second launch resets it: an untouched x
    // proves it was skipped.
    Lock(ZakoJLockMarkers[0], 300, 100);
    LaunchHomingJ(0);
    ZakoJHomingMissiles[0].x = 123.0f;
    LaunchHomingJ(0);
    EXPECT_EQ(ZakoJHomingMissiles[0].x, 123.0f);
}

TEST_F(HomingTest, EachShapeStartsFromItsOwnPointAtItsOwnSpeed) {
    const struct {
        HomingSet set;
        int shipType;
        float x, y, speed;
    } cases[] = {
        {HomingSet::ZakoJ, 1, 300, 310, 600},  {HomingSet::ZakoJ, 2, 300, 310, 700},
        {HomingSet::ZakoAG, 2, 300, 310, 750}, {HomingSet::ZakoAH, 1, 300, 309, 750},
        {HomingSet::ZakoAJ, 1, 300, 308, 750}, {HomingSet::Boss4Left, 1, 260, 310, 600},
        {HomingSet::Boss4Right, 2, 340, 310, 600},
    };
    for (const auto& c : cases) {
        SetUp();
        ShipType = c.shipType;
        // Each row pairs a shape with a ship type because the start speed depends on both. For
        // example, ZakoJ starts at 600 for ship 1 and 700 for ship 2.
        const HomingSetRow& set = HomingSetRowOf(c.set);
        Lock(set.markers[1], 300, 100);
        LaunchHomingSet(set);
        const HomingMissile& m = set.missiles[1];
        SCOPED_TRACE(set.name);
        EXPECT_EQ(m.active, 1);
        // Only marker 1 is locked, so only missile 1 launches. Launching is per locked marker, not
        // for the whole set.
        EXPECT_EQ(set.missiles[0].active, 0);
        EXPECT_EQ(m.x, c.x);
        EXPECT_EQ(m.y, c.y);
        EXPECT_EQ(m.speed, c.speed);
        if (set.shape == HomingShape::J) {
            // The J launch vector runs from the start point to the marker's target point (marker
            // plus 20, 20). For ZakoJ it is (320 - 300, 120 - 310) = (20, -190).
            EXPECT_EQ(m.launchDx, 320.0f - c.x);
            EXPECT_EQ(m.launchDy, 120.0f - c.y);
            EXPECT_EQ(m.launchTimer, 0.0f);
        } else {
            EXPECT_EQ(m.launchDx, 0.0f);  // only the J shape takes a launch vector
        }
    }
}

TEST_F(HomingTest, TheHeadingPointsAtTheMarkerAndStraightUpWhenOnTheSpot) {
    const struct {
        float x, y;  // missile, with its marker at (300, 100): target point (320, 120)
        float heading;
    } cases[] = {{320, 50, kPi<float> / 2}, {320, 200, 3 * kPi<float> / 2}, {320, 120, 3 * kPi<float> / 2},
                 {220, 120, 0.0f},          {420, 120, kPi<float>},         {220, 20, kPi<float> / 4}};
    for (const auto& c : cases) {
        SetUp();
        Lock(ZakoAGLockMarkers[0], 300, 100);
        HomingMissile& m = ZakoAGHomingMissiles[0];
        // Field order as used in these tests: x, y, active, four zeros, heading, speed, and one
        // more value.
        m = HomingMissile{c.x, c.y, 1, 0, 0, 0, 0, 0, 750.0f, 0};
        MoveHomingAG(0);
        EXPECT_NEAR(m.heading, c.heading, 1e-5f) << c.x << "," << c.y;
        const float step = 750.0f * kDt;
        // From (320, 120) the missile already sits in the marker's hit box (dx 20, dy 20). It is
        // spent on the hit, so its step is checked only while it is still active.
        if (m.active) {
            EXPECT_NEAR(m.x, c.x + std::cos(c.heading) * step, 1e-3f);
            EXPECT_NEAR(m.y, c.y + std::sin(c.heading) * step, 1e-3f);
        }
    }
}

TEST_F(HomingTest, TheDriftClockJumpsTo300OncePast30AndEverySteeringRecordDriftsTheOthers) {
    Lock(ZakoSLockMarkers[0], 300, 60);
    ZakoSLockMarkers[1].locked = 0;  // only record 0 flies
    LaunchHomingS(0);
    // The clock gains 5.2 per frame (260 per second at kDt). 26.0 + 5.2 = 31.2 passes 30, so it is
    // set to 300 and stays there.
    const float timers[] = {5.2f, 10.4f, 15.6f, 20.8f, 26.0f, 300.0f, 300.0f};
    for (float expected : timers) {
        MoveHomingS(0);
        EXPECT_NEAR(ZakoSHomingMissiles[0].launchTimer, expected, 1e-3f);
    }

    // Three missiles steering in one frame: every record inside its window drifts once per steering
    // record, so record 0 drifts once before its own steering step and twice after it.
    SetUp();
    // The expected point is traced by hand. There is a drift of (-6, 1.2) before the steering
    // step, then a 12-pixel step toward the target (320, 80), then two more drifts, one for each
    // of the other steering records.
    for (int i = 0; i < 3; ++i) Lock(ZakoSLockMarkers[i], 300, 60);
    LaunchHomingS(0);  // all three at (300, 310), speed 600, drifting leftwards
    MoveHomingS(0);
    const float driftX = -600.0f * kDt / 2, driftY = 600.0f * kDt / 10;
    float x = 300.0f + driftX, y = 310.0f + driftY;
    const float heading = std::atan((80.0f - y) / (320.0f - x));
    y += std::sin(heading) * 600.0f * kDt;
    x += std::cos(heading) * 600.0f * kDt;
    EXPECT_NEAR(ZakoSHomingMissiles[0].x, x + 2 * driftX, 1e-3f);
    EXPECT_NEAR(ZakoSHomingMissiles[0].y, y + 2 * driftY, 1e-3f);
}

TEST_F(HomingTest, AHitDestroysTheMarkedEnemyScoresAndClearsTheMarker) {
    Lock(ZakoJLockMarkers[2], 300, 100);
    ZakoJ[2].active = 1;
    HomingMissile& m = ZakoJHomingMissiles[2];
    // The missile sits 12 right of and 24 below the marker, inside the box.
    m = HomingMissile{312, 124, 1, 0, 0, 0, 0, kPi<float> / 2, 0.0f, 300.0f};  // speed 0: it stays inside the box
    MoveHomingJ(0);
    EXPECT_EQ(m.active, 0);
    // A parked missile and a cleared marker both go to fixed off-screen spots, not zero. This
    // keeps them out of the box and outside the launch range.
    EXPECT_EQ(m.x, -500.0f);
    EXPECT_EQ(ZakoJLockMarkers[2].locked, 0);
    EXPECT_EQ(ZakoJLockMarkers[2].x, -500);
    EXPECT_EQ(ZakoJLockMarkers[2].y, 500);
    EXPECT_EQ(ZakoJ[2].dying, 1);
    EXPECT_EQ(Score, 30);  // a tenth of 300 at level 1
}

TEST_F(HomingTest, TheHitBoxIsTheMarkersInclusiveBoxWithEachTypesLowerBound) {
    const struct {
        HomingSet set;
        float dx, dy;
        bool hits;
    } cases[] = {{HomingSet::ZakoAG, 10, 20, true},      {HomingSet::ZakoAG, 30, 30, true},
                 {HomingSet::ZakoAG, 9.9f, 25, false},    {HomingSet::ZakoAG, 20, 30.1f, false},
                 {HomingSet::ZakoAH, 20, 20.5f, false},   {HomingSet::ZakoAH, 20, 21, true},
                 {HomingSet::ZakoAJ, 20, 22.9f, false},   {HomingSet::ZakoAJ, 20, 23, true},
                 {HomingSet::Boss3Left, 31, 25, false},   {HomingSet::Boss3Left, 10, 20, true}};
    for (const auto& c : cases) {
        SetUp();
        const HomingSetRow& set = HomingSetRowOf(c.set);
        Lock(set.markers[0], 300, 100);
        // Speed 0 keeps the missile where it is placed, so the move tests only the hit box at that
        // offset. The box spans dx 10..30 and dy up to 30, both inclusive. The lower dy bound is
        // 20 for AG, 21 for AH and 23 for AJ.
        set.missiles[0] = HomingMissile{300 + c.dx, 100 + c.dy, 1, 0, 0, 0, 0, 0, 0.0f, 300.0f};
        MoveHomingSet(set);
        EXPECT_EQ(set.missiles[0].active == 0, c.hits) << set.name << " " << c.dx << "," << c.dy;
    }
}

TEST_F(HomingTest, ABossHitDamagesTheBossByItsRateAndScores) {
    const struct {
        HomingSet set;
        BossRecord* boss;
        float damage;
    } cases[] = {{HomingSet::Boss1Right, &Boss1, 100.0f}, {HomingSet::Boss6Left, &Boss6, 150.0f}};
    for (const auto& c : cases) {
        SetUp();
        const HomingSetRow& set = HomingSetRowOf(c.set);
        const float hp = c.boss->hp;
        Lock(set.markers[0], 300, 100);
        // Damage is a rate per second scaled by the frame time: Boss1Right loses 100 * 0.02 = 2 hp
        // and Boss6Left loses 3.
        set.missiles[0] = HomingMissile{320, 125, 1, 0, 0, 0, 0, 0, 0.0f, 0.0f};
        MoveHomingSet(set);
        EXPECT_FLOAT_EQ(c.boss->hp, hp - c.damage * kDt) << set.name;
        EXPECT_EQ(c.boss->hitFlag, 1) << set.name;
        EXPECT_EQ(Score, 30) << set.name;
        EXPECT_EQ(set.markers[0].locked, 0) << set.name;
    }
}

TEST_F(HomingTest, ABombOrLeavingTheFieldParksWithoutAHit) {
    Lock(ZakoKLockMarkers[0], 300, 100);
    LaunchHomingK(0);
    // A bomb parks the missile but leaves its marker locked, so a later launch can still use it.
    BombActive = 1;
    MoveHomingK(0);
    EXPECT_EQ(ZakoKHomingMissiles[0].active, 0);
    EXPECT_EQ(ZakoKLockMarkers[0].locked, 1);

    SetUp();
    ZakoKLockMarkers[0] = {-500, 500, 1};  // off screen: the missile flies on along its heading
    // With the marker off screen there is no target to steer at. Heading 0 at 600 px/s takes x
    // from 530 to 542, past the 539 edge, so the missile parks.
    ZakoKHomingMissiles[0] = HomingMissile{530, 200, 1, 0, 0, 0, 0, 0.0f, 600.0f, 300.0f};
    MoveHomingK(0);
    EXPECT_EQ(ZakoKHomingMissiles[0].active, 0);
    EXPECT_EQ(ZakoKHomingMissiles[0].x, -500.0f);
}

TEST_F(HomingTest, InPlayTheParkedSetsStayParkedAndScoreNothing) {
    // After a reset every set is parked. Drawing and moving all of them must change nothing, which
    // also covers each set's count and arrays.
    for (const HomingSetRow& set : HomingSets()) {
        DrawHomingSet(set);
        MoveHomingSet(set);
        for (int i = 0; i < set.count; ++i) {
            EXPECT_EQ(set.missiles[i].active, 0) << set.name;
            EXPECT_EQ(set.missiles[i].x, -500.0f) << set.name;
        }
    }
    EXPECT_EQ(Score, 0);
}

// ---- Drawing ----------------------------------------------------------------------------------------

class HomingDrawTest : public PlayFieldTest {
protected:
    // The play-field fixture sets up first, and the game state is reset after it.
    void SetUp() override {
        PlayFieldTest::SetUp();
        ResetGameState();
        FrameSeconds = kDt;
        PlayerX = 280.0f;
        PlayerY = 300.0f;
    }
    // Counts the nonzero back-buffer pixels in an inclusive rectangle. The tests check only zero
    // or nonzero, never exact counts.
    int LitPixels(int x0, int y0, int x1, int y1) const {
        int lit = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) lit += BackPixel(x, y) != 0 ? 1 : 0;
        return lit;
    }
};

TEST_F(HomingDrawTest, Ship2DrawsALightningFromTheShipToTheMarker) {
    ShipType = 2;
    ZakoAGLockMarkers[0] = {300, 100, 1};
    ZakoAGHomingMissiles[0] = HomingMissile{300, 250, 1, 0, 0, 0, 0, 0, 750.0f, 0.0f};
    DrawHomingAG(0);
    // The AG shape has no launch vector: one line from about (307, 340) to (329, 129).
    EXPECT_GT(LitPixels(300, 330, 315, 345), 0);
    // The checks sample both ends and the middle of the line. An empty strip left of x 290 shows
    // nothing else was drawn.
    EXPECT_GT(LitPixels(322, 125, 334, 135), 0);
    EXPECT_GT(LitPixels(312, 200, 326, 260), 0);
    EXPECT_EQ(LitPixels(100, 0, 290, 479), 0);

    // A right-side boss missile shows nothing for ship 2.
    kuDraw::Clear();
    // The buffer is cleared first, so any lit pixel here could only come from the boss missile.
    Boss1RightLockMarkers[0] = {300, 100, 1};
    Boss1RightHomingMissiles[0] = HomingMissile{300, 250, 1, 0, 0, 0, 0, 0, 600.0f, 0.0f};
    DrawHomingBoss1Right(0);
    EXPECT_EQ(LitPixels(100, 0, 539, 479), 0);
}

// ---- The boss lock-on pass ----------------------------------------------------------------------------

TEST_F(HomingTest, TheAimPointIsShiftedUnlessTheShipIsInTheLowestTwentyPixels) {
    // Each row pairs a ship height with an origin on the lock box's edge. At PlayerY 400 the
    // origin (100, 90) locks, while at 400.5 it does not, and (140, 140) locks unshifted. At 300,
    // x 450 still locks and 451 does not.
    const struct {
        float playerY;
        int originX, originY;
        bool locks;
    } cases[] = {
        {400.0f, 150 - 50, 140 - 50, true},   // shifted onto the box's corner (boss at 100, 100)
        {400.5f, 150 - 50, 140 - 50, false},  // not shifted: short of the box
        {400.5f, 140, 140, true},
        {300.0f, 450, 370, true},             // shifted to the far corner (100 + 400, 100 + 320)
        {300.0f, 451, 370, false},
    };
    for (const auto& c : cases) {
        SetUp();
        Boss1.x = 100.0f;
        Boss1.y = 100.0f;
        PlayerY = c.playerY;
        LockOrigin.x = c.originX;
        LockOrigin.y = c.originY;
        UpdateBossLockOn();
        EXPECT_EQ(Boss1LeftLockMarkers[2].locked == 1, c.locks) << c.playerY << " " << c.originX;
        EXPECT_EQ(Boss1RightLockMarkers[0].locked == 1, c.locks);
        if (c.locks) {
            // With the boss at (100, 100), the left side's marker 1 lands at (290, 250) whenever
            // the pass locks.
            EXPECT_EQ(Boss1LeftLockMarkers[1].x, 290);
            EXPECT_EQ(Boss1LeftLockMarkers[1].y, 250);
        }
    }
}

TEST_F(HomingTest, BossesTwoToEightPlaceEveryMarkerOfTheSideAndBossSixSplitsItsLast) {
    Boss6.x = 100.0f;
    Boss6.y = 20.0f;
    PlayerY = 450.0f;
    LockOrigin = {300, 200};
    UpdateBossLockOn();
    // Boss 6 has nine markers per side, and all are locked by one pass.
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(Boss6LeftLockMarkers[k].locked, 1) << k;
        EXPECT_EQ(Boss6RightLockMarkers[k].locked, 1) << k;
    }
    // Marker 3 sits at the boss plus (30, 110). The last marker is placed differently per side: y
    // -20 on the left and y 90 on the right.
    EXPECT_EQ(Boss6LeftLockMarkers[3].x, 130);
    EXPECT_EQ(Boss6LeftLockMarkers[3].y, 130);
    EXPECT_EQ(Boss6LeftLockMarkers[8].y, -20);
    EXPECT_EQ(Boss6RightLockMarkers[8].y, 90);

    // A boss above its minimum y is not tested; boss 6's minimum is 0.
    SetUp();
    Boss6.x = 100.0f;
    // Half a pixel above boss 6's minimum y is enough to skip it, so no marker locks.
    Boss6.y = -0.5f;
    PlayerY = 450.0f;
    LockOrigin = {300, 200};
    UpdateBossLockOn();
    EXPECT_EQ(Boss6LeftLockMarkers[0].locked, 0);
}

TEST_F(HomingTest, TheBossSetsSitInTheInventoryInBossAndSideOrder) {
    for (int boss = 1; boss <= 8; ++boss) {
        // The boss sets are laid out in pairs from Boss1Left, left then right, so boss n's left
        // set is Boss1Left + 2(n - 1). Both sides of a pair point at the same boss record.
        const auto left = static_cast<HomingSet>(static_cast<int>(HomingSet::Boss1Left) + 2 * (boss - 1));
        const auto right = static_cast<HomingSet>(static_cast<int>(left) + 1);
        EXPECT_EQ(std::string(HomingSetRowOf(left).name), "Boss" + std::to_string(boss) + "Left");
        EXPECT_EQ(std::string(HomingSetRowOf(right).name), "Boss" + std::to_string(boss) + "Right");
        EXPECT_EQ(HomingSetRowOf(left).boss, HomingSetRowOf(right).boss) << boss;
    }
}

}  // namespace
