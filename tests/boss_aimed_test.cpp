// The aimed boss patterns: fans around the aim at the ship, rings starting at it, and the quad shot
// from its four muzzles; their flight, their field bounds and the ship's hit box.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "boss_pattern_fixture.h"
#include "state/aim.h"

using namespace bosstest;

namespace {


// One row per aimed pattern: the boss whose position is the base, the origin offset added to that
// position, the bullet speed, the group size, how many fire calls the test makes before it expects
// exactly one armed group, and whether members spread over a full turn (ring) or in 12 degree
// steps (fan).
struct AimedCase {
    BossPattern pattern;
    int boss;
    float ox, oy, speed;
    int group;  // W
    int firstTrigger;
    bool ring;
};

// Example: after 40 fire calls Boss1Fan5 holds five members at (Boss1.x + 210, Boss1.y + 130),
// each at speed 220.
const AimedCase kAimed[] = {
    {BossPattern::Boss1Fan5, 1, 210, 130, 220, 5, 40, false},
    {BossPattern::Boss1Fan7A, 1, 210, 130, 200, 7, 30, false},
    {BossPattern::Boss1Fan7B, 1, 210, 130, 200, 7, 20, false},
    {BossPattern::Boss5Fan7A, 5, 50, 80, 200, 7, 30, false},
    {BossPattern::Boss5Fan7B, 5, 210, 80, 200, 7, 30, false},
    {BossPattern::Boss4Fan3A, 4, 60, 100, 150, 3, 20, false},
    {BossPattern::Boss4Fan3B, 4, 360, 100, 150, 3, 20, false},
    {BossPattern::Boss5Fan5A, 5, 30, 130, 150, 5, 20, false},
    {BossPattern::Boss5Fan5B, 5, 330, 130, 150, 5, 20, false},
    {BossPattern::Boss2Ring12A, 2, 110, 130, 140, 12, 20, true},
    {BossPattern::Boss2Ring12B, 2, 310, 130, 140, 12, 20, true},
    {BossPattern::Boss4Ring12A, 4, 110, 130, 140, 12, 30, true},
    {BossPattern::Boss4Ring12B, 4, 310, 130, 140, 12, 30, true},
    {BossPattern::Boss7Ring12A, 7, 140, 130, 140, 12, 30, true},
    {BossPattern::Boss7Ring12B, 7, 340, 130, 140, 12, 30, true},
    {BossPattern::Boss3Ring20, 3, 220, 220, 140, 20, 30, true},
    {BossPattern::Boss3Ring30A, 3, 220, 220, 120, 30, 30, true},
    {BossPattern::Boss3Ring30B, 3, 220, 180, 100, 30, 30, true},
    {BossPattern::Boss6Ring30, 6, 220, 190, 100, 30, 30, true},
};

// The fields every aimed record carries, whichever of the two layouts the instance uses.
struct Aimed {
    // These are pointers into the live record, so a test can read and write one bullet through the
    // same code whichever record type backs the pattern.
    int32_t* active;
    float *x, *y, *dx, *dy, *angle, *speed;
};
// Fan layout rows are read as FanBulletRecord and every other layout as RingBulletRecord. i is not
// checked against the row's count, so callers keep it in range.
Aimed AimedRecord(const BulletArrayRow& e, int i) {
    if (e.layout == BulletLayout::Fan) {
        FanBulletRecord& r = static_cast<FanBulletRecord*>(e.records)[i];
        return {&r.active, &r.x, &r.y, &r.dx, &r.dy, &r.angle, &r.speed};
    }
    RingBulletRecord& r = static_cast<RingBulletRecord*>(e.records)[i];
    return {&r.active, &r.x, &r.y, &r.dx, &r.dy, &r.angle, &r.speed};
}

using BossAimedTest = BossPatternTest;

// The first group leaves the origin under the boss together, at the instance's speed; member j of a
// fan heads (j - middle) x 12 degrees off the line to the ship's aim point, member j of a ring
// j x 360 / W degrees; then one Move carries each along its heading.
TEST_F(BossAimedTest, EachFanAndRingArmsAtItsOriginAroundTheAimAndFliesAlongItsHeading) {
    // Each case starts from Reset with the ship at (300, 380), so every expected heading is
    // computed from the same aim point.
    for (const AimedCase& c : kAimed) {
        SCOPED_TRACE(NameOf(c.pattern));
        Reset();
        PlayerX = 300;
        PlayerY = 380;
        const BossRecord& boss = *kBosses[c.boss - 1];
        const BulletArrayRow& e = Entry(c.pattern);
        for (int call = 0; call < c.firstTrigger; ++call) OperationsOf(c.pattern).fire(0);
        ASSERT_EQ(ActiveRecords(e), c.group);
        const float x0 = boss.x + c.ox, y0 = boss.y + c.oy;
        // The aim point is the ship position plus 20 on both axes. For Boss1Fan5 this gives dx =
        // 320 - (Boss1.x + 210).
        const double aim = std::atan2(PlayerY + 20 - y0, PlayerX + 20 - x0);
        for (int j = 0; j < c.group; ++j) {
            SCOPED_TRACE(testing::Message() << "member " << j);
            const Aimed r = AimedRecord(e, j);
            EXPECT_EQ(*r.active, 1);
            EXPECT_EQ(*r.x, x0);
            EXPECT_EQ(*r.y, y0);
            EXPECT_EQ(*r.speed, c.speed);
            // dx and dy are stored as raw differences, not normalised, so they are compared
            // exactly.
            EXPECT_EQ(*r.dx, PlayerX + 20 - x0);
            EXPECT_EQ(*r.dy, PlayerY + 20 - y0);
            // The fan offset uses integer division for the middle index. W = 5 gives middle 2 and
            // offsets of -24, -12, 0, 12 and 24 degrees. W = 3 gives -12, 0 and 12. A ring of 12
            // steps by 30 degrees, starting on the aim.
            const double heading =
                aim + (c.ring ? j * 2 * kPi<double> / c.group : (j - (c.group - 1) / 2) * 12 * kPi<double> / 180);
            // Cosine and sine are compared rather than the raw angle, so a heading stored past 2π
            // or as a negative value still matches.
            EXPECT_NEAR(std::cos(*r.angle), std::cos(heading), 1e-5);
            EXPECT_NEAR(std::sin(*r.angle), std::sin(heading), 1e-5);
        }
        OperationsOf(c.pattern).move(0);
        for (int j = 0; j < c.group; ++j) {
            SCOPED_TRACE(testing::Message() << "member " << j);
            const Aimed r = AimedRecord(e, j);
            // With the fixture's frame time, one move shifts each member by speed x kFrame along
            // its own angle.
            EXPECT_NEAR(*r.x, x0 + std::cos(*r.angle) * c.speed * kFrame, 1e-3);
            EXPECT_NEAR(*r.y, y0 + std::sin(*r.angle) * c.speed * kFrame, 1e-3);
        }
    }
}

// Records 20 to 39 hold the second group. Its expected heading comes from that group's own stored
// dx and dy, so this checks that member 20 + 0 lies on the aim and the rest are spaced 18 degrees
// apart.
TEST_F(BossAimedTest, ARingOfALaterGroupStartsAtTheAimToo) {
    for (int call = 0; call < 60; ++call) FireBoss3Ring20(0);  // groups 0 and 1
    ASSERT_EQ(Boss3Ring20[20].active, 1);
    const double aim = std::atan2(Boss3Ring20[20].dy, Boss3Ring20[20].dx);
    for (int j = 0; j < 20; ++j) {
        const double heading = aim + j * 2 * kPi<double> / 20;
        EXPECT_NEAR(std::cos(Boss3Ring20[20 + j].angle), std::cos(heading), 1e-5) << "member " << j;
        EXPECT_NEAR(std::sin(Boss3Ring20[20 + j].angle), std::sin(heading), 1e-5) << "member " << j;
    }
}

TEST_F(BossAimedTest, AFanStraightBelowOrAboveTheShipOpensDownOrUp) {
    struct Case {
        float shipY;
        double middle;  // heading of the middle member
    };
    const double up = 3 * kPi<double> / 2;
    // The third ship y makes dy exactly 0 as well as dx: Boss1.y + 130 - 20 + 20 - (Boss1.y +
    // 130). The fan is still expected to open straight up.
    for (const Case& c : {Case{380, kPi<double> / 2}, Case{-100, up}, Case{Boss1.y + 130 - 20, up}}) {
        SCOPED_TRACE(testing::Message() << "ship y " << c.shipY);
        Reset();
        PlayerX = Boss1.x + 210 - 20;  // dx exactly 0
        PlayerY = c.shipY;
        for (int call = 0; call < 40; ++call) FireBoss1Fan5(0);
        EXPECT_EQ(Boss1Fan5[2].dx, 0.0f);
        // The angle is compared directly, so down must come out as π/2 and up as 3π/2, not -π/2.
        EXPECT_NEAR(Boss1Fan5[2].angle, c.middle, 1e-5);
        EXPECT_NEAR(Boss1Fan5[0].angle, c.middle - 24 * kPi<double> / 180, 1e-5);
        EXPECT_NEAR(Boss1Fan5[4].angle, c.middle + 24 * kPi<double> / 180, 1e-5);
    }
}

TEST_F(BossAimedTest, AFanArmedWhileOneMemberStillFliesLeavesAGap) {
    for (int call = 0; call < 40; ++call) FireBoss1Fan5(0);
    // All five are cleared, and then member 3 alone is left flying at x = 321.
    for (int j = 0; j < 5; ++j) Boss1Fan5[j].active = 0;
    Boss1Fan5[3].active = 1;
    Boss1Fan5[3].x = 321;
    // By the 300th call the fan has been armed again. The flying member 3 is skipped, and member 2
    // is placed at the origin.
    for (int call = 0; call < 260; ++call) FireBoss1Fan5(0);
    EXPECT_EQ(Boss1Fan5[3].x, 321.0f);
    EXPECT_EQ(Boss1Fan5[2].x, Boss1.x + 210);
}

// With FrameSeconds at 0 the move does not displace the bullet. Only the bounds test acts: x in
// [-20, 640] and y in [-20, 480], inclusive. Just outside those bounds the bullet is switched off
// and parked at (-500, 500).
TEST_F(BossAimedTest, AnAimedBulletStaysOnTheFieldsEdgesAndIsCulledBeyondThem) {
    FrameSeconds = 0;
    struct Case {
        float x, y;
        bool stays;
    };
    // Quarter-pixel steps past each edge are exact in float, so the boundary comparisons are not
    // blurred.
    const Case cases[] = {{640, 200, true},    {640.25f, 200, false}, {-20, 200, true},   {-20.25f, 200, false},
                          {300, 480, true},    {300, 480.25f, false}, {300, -20, true},   {300, -20.25f, false}};
    for (BossPattern pattern : {BossPattern::Boss1Fan7A, BossPattern::Boss5Fan5A, BossPattern::Boss6Ring30,
                                BossPattern::Boss1QuadShot}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << NameOf(pattern) << " at " << c.x << "," << c.y);
            // The same record 1 is reused for every probe without a Reset. Each case sets active,
            // x and y before the move.
            const Aimed r = AimedRecord(Entry(pattern), 1);
            *r.active = 1;
            *r.x = c.x;
            *r.y = c.y;
            OperationsOf(pattern).move(0);
            EXPECT_EQ(*r.active, c.stays ? 1 : 0);
            EXPECT_EQ(*r.x, c.stays ? c.x : -500.0f);
            EXPECT_EQ(*r.y, c.stays ? c.y : 500.0f);
        }
    }
}

// Box [10, 30] x [20, 30], inclusive. Fans and rings fly on after a hit; the quad shot's is spent.
TEST_F(BossAimedTest, AnAimedBulletKillsInsideItsInclusiveBoxAndOnlyTheQuadShotsIsSpent) {
    // The box is the bullet position minus the ship position: x offset in [10, 30] and y offset in
    // [20, 30].
    for (BossPattern pattern : {BossPattern::Boss1Fan5, BossPattern::Boss4Fan3B, BossPattern::Boss7Ring12A,
                                BossPattern::Boss1QuadShot}) {
        const bool quad = pattern == BossPattern::Boss1QuadShot;
        for (const BoxProbe& p : BoxProbes(10, 30, 20, 30)) {
            SCOPED_TRACE(testing::Message() << NameOf(pattern) << " offset " << p.ox << "," << p.oy);
            Reset();
            // Setting FrameSeconds to 0 keeps the bullet at its probe offset during the move that
            // tests the hit.
            FrameSeconds = 0;
            const Aimed r = AimedRecord(Entry(pattern), 0);
            *r.active = 1;
            *r.x = PlayerX + p.ox;
            *r.y = PlayerY + p.oy;
            OperationsOf(pattern).move(0);
            EXPECT_EQ(PlayerAlive, p.hits ? 0 : 1);
            // After a hit, only the quad shot's bullet is switched off. Fan and ring bullets stay
            // active.
            EXPECT_EQ(*r.active, p.hits && quad ? 0 : 1);
        }
    }
    // While the ship is dead nothing is tested: the quad shot's bullet stays.
    PlayerAlive = 0;
    // The offset (20, 25) lies inside the box, so a live ship would be hit here.
    Boss1QuadShot[0].active = 1;
    Boss1QuadShot[0].x = PlayerX + 20;
    Boss1QuadShot[0].y = PlayerY + 25;
    MoveBoss1QuadShot(0);
    EXPECT_EQ(Boss1QuadShot[0].active, 1);
}

// Each speed is 180 + rand() % 30, so it falls in the range 180 to 209. Re-seeding with the same
// seed assumes the fire calls take the first four rand() values after srand, one per member in
// member order.
TEST_F(BossAimedTest, TheQuadShotAimsEachMemberFromItsMuzzleAtARandomSpeed) {
    PlayerX = 300;
    PlayerY = 380;
    const float muzzles[4][2] = {{150, 100}, {270, 100}, {90, 150}, {330, 150}};
    std::srand(1234);
    int expected[4];
    for (int& s : expected) s = 180 + std::rand() % 30;
    std::srand(1234);
    // 100 calls are enough to arm the four muzzles, as the count check below confirms.
    for (int call = 0; call < 100; ++call) FireBoss1QuadShot(0);
    for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(testing::Message() << "member " << j);
        const FanBulletRecord& r = Boss1QuadShot[j];
        EXPECT_EQ(r.active, 1);
        EXPECT_EQ(r.x, Boss1.x + muzzles[j][0]);
        EXPECT_EQ(r.y, Boss1.y + muzzles[j][1]);
        EXPECT_EQ(r.speed, static_cast<float>(expected[j]));
        // Each member aims from its own muzzle at the ship's aim point, so the four headings
        // differ.
        EXPECT_NEAR(r.angle, std::atan2(PlayerY + 20 - r.y, PlayerX + 20 - r.x), 1e-5);
    }
    EXPECT_EQ(ActiveRecords(Entry(BossPattern::Boss1QuadShot)), 4);

    // A member still in flight when its group is armed again goes back to its muzzle, keeping its
    // heading and speed.
    for (int j = 1; j < 4; ++j) Boss1QuadShot[j].active = 0;
    // Only member 0 is left flying, with a changed position, angle and speed. That shows what a
    // re-arm resets and what it keeps.
    Boss1QuadShot[0].x = 333;
    Boss1QuadShot[0].angle = 1.25f;
    Boss1QuadShot[0].speed = 181;
    // Unlike a fan, which skips a flying member, the quad shot moves member 0 back to its muzzle.
    // Its stale angle and speed stay, while the idle members are armed normally.
    for (int call = 0; call < 630; ++call) FireBoss1QuadShot(0);
    EXPECT_EQ(Boss1QuadShot[0].x, Boss1.x + 150);
    EXPECT_EQ(Boss1QuadShot[0].angle, 1.25f);
    EXPECT_EQ(Boss1QuadShot[0].speed, 181.0f);
    EXPECT_EQ(Boss1QuadShot[1].active, 1);
}

}  // namespace
