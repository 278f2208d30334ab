// The falling boss volleys (twin shots, split pairs, columns, arc, framed, seven-bullet and wide
// volleys) and the spreads: where each instance arms its members, how they fall and drift, where they
// are culled and the ship's hit box, all against the instances' constants.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "boss_pattern_fixture.h"
#include "bosses/pattern_rules.h"

using namespace bosstest;

namespace {

// A ship hit box as offsets of the bullet from the ship. A bullet at (PlayerX + ox, PlayerY + oy)
// hits when xlo ≤ ox ≤ xhi and ylo ≤ oy ≤ yhi.
struct Box {
    float xlo, xhi, ylo, yhi;
};
constexpr Box kBox0020{0, 20, 0, 20};
constexpr Box kBox1030{10, 30, 20, 30};
constexpr Box kBoxWide{-10, 30, 0, 30};

// One timed falling instance: member j of a group starts at the boss + (xs[j], ys[j]) and moves
// sideways by drift[j] (all drift turns together) plus the slant, px/s, while it falls at `fall`.
struct VolleyCase {
    BossPattern pattern;
    int boss;  // 1 to 8
    // xs and ys are offsets from the boss position. drift holds each member's whole sideways speed
    // for one Move.
    std::vector<float> xs, ys, drift;
    float slant, fall;
    Box box;
    // The Fire call on which the first group arms; every earlier call arms nothing.
    int firstTrigger;
};

// A two-gun shot with members at xl and xr, both at height y, and mirrored drift of -drift and
// +drift. Most twin shots do not drift and arm on the 10th Fire.
VolleyCase Twin(BossPattern pattern, int boss, float xl, float xr, float y, float fall, Box box, int t0 = 10,
                float drift = 0) {
    return {pattern, boss, {xl, xr}, {y, y}, {-drift, drift}, 0, fall, box, t0};
}
// Three members stacked at one x on rows 90, 113 and 120 below the boss. The drift field is three
// turns of d0, d1 and d2, so Boss1ColumnA drifts 30, 60 and 90 px/s.
VolleyCase Column(BossPattern pattern, int boss, float ox, float fall, float d0, float d1, float d2, Box box,
                  int t0) {
    return {pattern, boss, {ox, ox, ox}, {90, 113, 120}, {3 * d0, 3 * d1, 3 * d2}, 0, fall, box, t0};
}
// Five members at one x on an arc of rows a, a+23, a+30, a+23 and a. Drift grows outward from zero
// in the middle, so with d = 10 it is -100, -50, 0, 50 and 100 px/s. The slant adds to every
// member.
VolleyCase Arc(BossPattern pattern, int boss, float ox, float a, float fall, float slant, int t0, float d = 10,
               Box box = kBox1030) {
    return {pattern, boss, std::vector<float>(5, ox), {a, a + 23, a + 30, a + 23, a},
            {-10 * d, -5 * d, 0, 5 * d, 10 * d}, slant, fall, box, t0};
}
VolleyCase Framed(BossPattern pattern, int boss, float ox, float a, float fall, int t0) {
    // An unslanted arc of spread 10 that hits only inside kBox0020.
    return Arc(pattern, boss, ox, a, fall, 0, t0, 10, kBox0020);
}
VolleyCase Wide(BossPattern pattern, int boss, float ox, float d) {
    // Five members 22 px apart from ox across the arc rows 50 to 80. Only the outer two drift, at
    // -5d and 5d. Every wide volley falls at 180 and arms on the 10th Fire.
    return {pattern, boss, {ox, ox + 22, ox + 44, ox + 66, ox + 88}, {50, 73, 80, 73, 50}, {-5 * d, 0, 0, 0, 5 * d},
            0, 180, kBox1030, 10};
}

// Example: Boss1TwinShotA arms on the 10th Fire at boss + (120, 130) and (280, 130). It falls at
// 280 px/s with no drift and hits within kBox0020.
const VolleyCase kVolleys[] = {
    Twin(BossPattern::Boss1TwinShotA, 1, 120, 280, 130, 280, kBox0020),
    Twin(BossPattern::Boss1TwinShotB, 1, 110, 310, 170, 200, kBox1030),
    Twin(BossPattern::Boss1TwinShotC, 1, 75, 345, 150, 200, kBox1030),
    Twin(BossPattern::Boss3TwinShotA, 3, 113, 307, 200, 200, kBoxWide),
    Twin(BossPattern::Boss3TwinShotB, 3, 63, 357, 180, 200, kBoxWide),
    Twin(BossPattern::Boss4TwinShotA, 4, 120, 280, 200, 200, kBoxWide),
    Twin(BossPattern::Boss4TwinShotB, 4, 100, 300, 180, 200, kBoxWide),
    Twin(BossPattern::Boss4TwinShotC, 4, 80, 320, 180, 200, kBoxWide, 10, 20),
    Twin(BossPattern::Boss6TwinShotA, 6, 110, 310, 200, 200, kBoxWide),
    Twin(BossPattern::Boss6TwinShotB, 6, 70, 350, 180, 200, kBoxWide),
    Twin(BossPattern::Boss7TwinShotA, 7, 90, 370, 180, 200, kBoxWide),
    Twin(BossPattern::Boss7TwinShotB, 7, 60, 400, 160, 200, kBoxWide),
    Twin(BossPattern::Boss7TwinShotC, 7, 150, 310, 130, 280, kBox0020),
    Twin(BossPattern::Boss1SplitPair, 1, 120, 280, 130, 250, kBox0020, 10, 120),
    Twin(BossPattern::Boss7SplitPair, 7, 150, 310, 130, 250, kBox0020, 10, 120),
    Column(BossPattern::Boss1ColumnA, 1, 90, 120, 10, 20, 30, kBox1030, 60),
    Column(BossPattern::Boss1ColumnB, 1, 330, 120, -10, -20, -30, kBox1030, 60),
    Column(BossPattern::Boss7ColumnA, 7, 110, 190, 10, 35, 55, kBox0020, 20),
    Column(BossPattern::Boss7ColumnB, 7, 350, 190, -10, -35, -55, kBox0020, 20),
    Arc(BossPattern::Boss1ArcVolleyA, 1, 150, 90, 130, 0, 30),
    Arc(BossPattern::Boss1ArcVolleyB, 1, 270, 90, 130, 0, 30),
    Arc(BossPattern::Boss2ArcVolleyA, 2, 210, 170, 176, 0, 30, 8),
    Arc(BossPattern::Boss2ArcVolleyB, 2, 150, 90, 100, 90, 10),
    Arc(BossPattern::Boss2ArcVolleyC, 2, 270, 90, 100, -90, 10),
    Arc(BossPattern::Boss2ArcVolleyD, 2, 90, 50, 180, 45, 30),
    Arc(BossPattern::Boss2ArcVolleyE, 2, 330, 50, 180, -45, 30),
    Arc(BossPattern::Boss3ArcVolleyA, 3, 220, 110, 230, 0, 30),
    Arc(BossPattern::Boss3ArcVolleyB, 3, 170, 90, 90, 0, 30),
    Arc(BossPattern::Boss3ArcVolleyC, 3, 270, 90, 90, 0, 30),
    Arc(BossPattern::Boss3ArcVolleyD, 3, 140, 170, 120, 0, 80),
    Arc(BossPattern::Boss3ArcVolleyE, 3, 300, 170, 120, 0, 80),
    Arc(BossPattern::Boss4ArcVolleyA, 4, 210, 60, 210, 0, 10),
    Arc(BossPattern::Boss4ArcVolleyB, 4, 180, 30, 250, 30, 10),
    Arc(BossPattern::Boss4ArcVolleyC, 4, 240, 30, 250, -30, 10),
    Arc(BossPattern::Boss4ArcVolleyD, 4, 150, 60, 110, 90, 10),
    Arc(BossPattern::Boss4ArcVolleyE, 4, 270, 60, 110, -90, 10),
    Arc(BossPattern::Boss4ArcVolleyF, 4, 90, 30, 280, 0, 60),
    Arc(BossPattern::Boss4ArcVolleyG, 4, 330, 30, 280, 0, 60),
    Arc(BossPattern::Boss5ArcVolleyD, 5, 160, 60, 120, 100, 10),
    Arc(BossPattern::Boss5ArcVolleyE, 5, 200, 60, 120, -100, 10),
    Arc(BossPattern::Boss5ArcVolleyF, 5, 130, 60, 120, 0, 30),
    Arc(BossPattern::Boss5ArcVolleyG, 5, 230, 60, 120, 0, 30),
    Arc(BossPattern::Boss6ArcVolleyA, 6, 220, 110, 130, 0, 30),
    Arc(BossPattern::Boss7ArcVolleyA, 7, 240, 110, 130, 0, 20),
    Arc(BossPattern::Boss8ArcVolleyA, 8, 230, 110, 130, 0, 20),
    Framed(BossPattern::Boss5ArcVolleyA, 5, 170, 90, 155, 10),
    Framed(BossPattern::Boss5ArcVolleyB, 5, 110, 60, 155, 10),
    Framed(BossPattern::Boss5ArcVolleyC, 5, 230, 60, 155, 10),
    Framed(BossPattern::Boss6ArcVolleyB, 6, 170, 60, 120, 80),
    Framed(BossPattern::Boss6ArcVolleyC, 6, 250, 60, 120, 80),
    Framed(BossPattern::Boss6ArcVolleyD, 6, 90, 60, 120, 80),
    Framed(BossPattern::Boss6ArcVolleyE, 6, 330, 60, 120, 80),
    Framed(BossPattern::Boss7ArcVolleyB, 7, 200, 60, 120, 80),
    Framed(BossPattern::Boss7ArcVolleyC, 7, 260, 60, 120, 80),
    Framed(BossPattern::Boss7ArcVolleyD, 7, 110, 60, 120, 10),
    Framed(BossPattern::Boss7ArcVolleyE, 7, 350, 60, 120, 10),
    Framed(BossPattern::Boss8ArcVolleyB, 8, 180, 60, 120, 60),
    Framed(BossPattern::Boss8ArcVolleyC, 8, 260, 60, 120, 60),
    Framed(BossPattern::Boss8ArcVolleyD, 8, 100, 60, 120, 60),
    Framed(BossPattern::Boss8ArcVolleyE, 8, 340, 60, 120, 60),
    {BossPattern::Boss1ArcVolley7, 1, std::vector<float>(7, 200), {154, 183, 194, 200, 194, 183, 154},
     {-210, -140, -70, 0, 70, 140, 210}, 0, 200, kBoxWide, 25},
    Wide(BossPattern::Boss6WideVolleyA, 6, 76, 40),
    Wide(BossPattern::Boss6WideVolleyB, 6, 276, 20),
    Wide(BossPattern::Boss7WideVolleyA, 7, 76, 20),
    Wide(BossPattern::Boss7WideVolleyB, 7, 316, 20),
};

using BossVolleysTest = BossPatternTest;

BulletRecord* Bullets(BossPattern pattern) {
    // Returns the instance's records as plain bullets. It fails the current test if the layout is
    // another one.
    const BulletArrayRow& e = Entry(pattern);
    EXPECT_EQ(e.layout, BulletLayout::Plain);
    return static_cast<BulletRecord*>(e.records);
}

// Fire until the first group is armed: its members start at their spots under the boss; one Move
// later they have fallen and drifted, and the parked members of the next group drift too.
TEST_F(BossVolleysTest, EachVolleyArmsAtItsSpotsThenFallsAndDriftsAtItsSpeeds) {
    for (const VolleyCase& c : kVolleys) {
        SCOPED_TRACE(NameOf(c.pattern));
        Reset();
        // kBosses is indexed from 0, so boss number 1 is element 0.
        const BossRecord& boss = *kBosses[c.boss - 1];
        BulletRecord* r = Bullets(c.pattern);
        const int group = static_cast<int>(c.xs.size());
        // The loop makes firstTrigger - 1 calls, the last ones before the group arms.
        for (int call = 1; call < c.firstTrigger; ++call) OperationsOf(c.pattern).fire(0);
        EXPECT_EQ(ActiveRecords(Entry(c.pattern)), 0);
        // The arming call turns on exactly one group, members 0 to group - 1.
        OperationsOf(c.pattern).fire(0);
        EXPECT_EQ(ActiveRecords(Entry(c.pattern)), group);
        for (int j = 0; j < group; ++j) {
            SCOPED_TRACE(testing::Message() << "member " << j);
            EXPECT_EQ(r[j].active, 1);
            EXPECT_EQ(r[j].x, boss.x + c.xs[j]);
            EXPECT_EQ(r[j].y, boss.y + c.ys[j]);
        }
        // One Move shifts each member by (drift + slant)·kFrame and drops it by fall·kFrame. For
        // example, Boss4TwinShotC's member 0 ends at boss.x + 80 - 20·kFrame.
        OperationsOf(c.pattern).move(0);
        for (int j = 0; j < group; ++j) {
            SCOPED_TRACE(testing::Message() << "member " << j);
            EXPECT_FLOAT_EQ(r[j].x, boss.x + c.xs[j] + (c.drift[j] + c.slant) * kFrame);
            EXPECT_FLOAT_EQ(r[j].y, boss.y + c.ys[j] + c.fall * kFrame);
            EXPECT_EQ(r[j].vy, c.fall);
            EXPECT_FLOAT_EQ(r[group + j].x, -500 + c.drift[j] * kFrame);  // parked: drifts unseen
            EXPECT_EQ(r[group + j].y, 500.0f);
            EXPECT_EQ(r[group + j].active, 0);
        }
    }
}

TEST_F(BossVolleysTest, EachVolleyKeepsABulletAtTheBottomEdgeAndCullsOneBeyondIt) {
    // Each case reuses the instance's first two records; nothing is fired first, so any group size
    // works.
    for (const VolleyCase& c : kVolleys) {
        SCOPED_TRACE(NameOf(c.pattern));
        Reset();
        BulletRecord* r = Bullets(c.pattern);
        r[0].active = r[1].active = 1;
        r[0].x = r[1].x = 300;
        // The bottom edge is y = 480. A bullet that lands on it exactly is kept, while one a
        // quarter pixel further down is parked.
        r[0].y = 480 - c.fall * kFrame;          // lands on 480
        r[1].y = 480 - c.fall * kFrame + 0.25f;  // lands just below
        OperationsOf(c.pattern).move(0);
        EXPECT_EQ(r[0].active, 1);
        EXPECT_EQ(r[0].y, 480.0f);
        EXPECT_TRUE(IsParked(r[1]));
    }
}

// The box includes its edges; a quarter pixel beyond any edge misses; a dead ship is not tested.
TEST_F(BossVolleysTest, EachVolleyKillsTheShipInsideItsInclusiveBoxOnly) {
    for (const VolleyCase& c : kVolleys) {
        SCOPED_TRACE(NameOf(c.pattern));
        const Box& b = c.box;
        BulletRecord* r = Bullets(c.pattern);
        for (const BoxProbe& p : BoxProbes(b.xlo, b.xhi, b.ylo, b.yhi, 0.25f)) {
            SCOPED_TRACE(testing::Message() << "offset " << p.ox << "," << p.oy);
            // The state is reset per probe, since a hit sets PlayerAlive to 0. The frame time is
            // then zeroed, so the Move leaves the bullet where it was placed and the hit test sees
            // that exact offset.
            Reset();
            FrameSeconds = 0;
            r[0].active = 1;
            r[0].x = PlayerX + p.ox;
            r[0].y = PlayerY + p.oy;
            OperationsOf(c.pattern).move(0);
            EXPECT_EQ(PlayerAlive, p.hits ? 0 : 1);
            EXPECT_EQ(r[0].active, 1);  // a hit leaves the bullet flying
        }
    }
}

TEST_F(BossVolleysTest, AVolleyArmedWhileSomeMembersStillFallPutsThemBackOnTheirRows) {
    // Arc volley: members 0, 1, 3, 4 still falling with drifted x; the middle one parked.
    for (int i = 0; i < 29; ++i) FireBoss6ArcVolleyA(0);
    // The 30th Fire arms Boss6ArcVolleyA's first group, and five Moves then send it down with
    // drift.
    FireBoss6ArcVolleyA(0);
    for (int i = 0; i < 5; ++i) MoveBoss6ArcVolleyA(0);
    // Member 2 is cleared and parked at (-500, 500), while the other four stay active at their
    // drifted positions.
    Boss6ArcVolleyA[2] = {};
    Boss6ArcVolleyA[2].x = -500;
    Boss6ArcVolleyA[2].y = 500;
    const float drifted0 = Boss6ArcVolleyA[0].x;
    // The boss moves 40 px so the checks can tell which members get a freshly computed x on
    // re-arming.
    Boss6.x += 40;  // the boss has moved on
    // These 330 further calls reach the next arming of this group. The parked member gets the
    // boss-relative x, the four in flight keep their drifted x, and all five go back to their rows
    // below the boss.
    for (int i = 0; i < 330; ++i) FireBoss6ArcVolleyA(0);
    EXPECT_EQ(Boss6ArcVolleyA[2].active, 1);
    EXPECT_EQ(Boss6ArcVolleyA[2].x, Boss6.x + 220);
    EXPECT_EQ(Boss6ArcVolleyA[0].x, drifted0);  // keeps its x, jumps back to its row
    const float rows[5] = {110, 133, 140, 133, 110};
    for (int j = 0; j < 5; ++j) EXPECT_EQ(Boss6ArcVolleyA[j].y, Boss6.y + rows[j]) << "member " << j;

    // Wide volley: every member back on its starting spot, x and y.
    for (int i = 0; i < 10; ++i) FireBoss7WideVolleyA(0);
    // After arming on the 10th Fire and five Moves, member 4 is turned off. The 150 further calls
    // then re-arm the group, and every member, in flight or not, returns to its start x.
    for (int i = 0; i < 5; ++i) MoveBoss7WideVolleyA(0);
    Boss7WideVolleyA[4].active = 0;
    for (int i = 0; i < 150; ++i) FireBoss7WideVolleyA(0);
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(Boss7WideVolleyA[j].x, Boss7.x + 76 + 22 * j) << "member " << j;
        EXPECT_EQ(Boss7WideVolleyA[j].active, 1);
    }
}

TEST_F(BossVolleysTest, ATwinShotPairTakesBothGunsXButOnlyTheArmedSlotsY) {
    // Pair 0 with its right bullet still in flight: only the left is armed, yet both get their gun x.
    for (int i = 0; i < 10; ++i) FireBoss1TwinShotB(0);
    // Ten calls arm pair 0. Member 0 is then made inactive at y 500, while member 1 stays in
    // flight at (222, 300).
    Boss1TwinShotB[0].active = 0;
    Boss1TwinShotB[0].y = 500;
    Boss1TwinShotB[1].x = 222;
    Boss1TwinShotB[1].y = 300;
    // After 140 further calls the pair re-arms. Member 0 goes back on its gun row, and member 1
    // only has its x set to the right gun, boss.x + 310, so it keeps y 300.
    for (int i = 0; i < 140; ++i) FireBoss1TwinShotB(0);
    EXPECT_EQ(Boss1TwinShotB[0].active, 1);
    EXPECT_EQ(Boss1TwinShotB[0].y, Boss1.y + 170);
    EXPECT_EQ(Boss1TwinShotB[1].x, Boss1.x + 310);
    EXPECT_EQ(Boss1TwinShotB[1].y, 300.0f);
}

TEST_F(BossVolleysTest, AGroupedSpawnOutsideItsArrayOrGroupArmsNothing) {
    // A grouped spawn takes a slot and the first slot of its group. None of these arms anything: a
    // slot below 0 or past the array, a slot before first, a slot outside its group, or a negative
    // first.
    for (const auto& [slot, first] : {std::pair{-1, 0}, {20, 20}, {20, 18}, {5, 0}, {3, 4}, {0, -2}})
        SpawnBoss1TwinShotB(slot, first);
    for (const auto& [slot, first] : {std::pair{-1, 0}, {25, 25}, {25, 20}, {10, 5}, {3, 4}}) SpawnBoss1Fan5(slot, first);
    EXPECT_EQ(ActiveRecords(Entry(BossPattern::Boss1TwinShotB)), 0);
    EXPECT_EQ(ActiveRecords(Entry(BossPattern::Boss1Fan5)), 0);
    // The same instance arms slot 19 in the group starting at 18, so the rejections above come
    // from the arguments and not from the instance.
    SpawnBoss1TwinShotB(19, 18);
    EXPECT_EQ(Boss1TwinShotB[19].active, 1);
}

// ---- Spreads ---------------------------------------------------------------------------------------

struct SpreadCase {
    BossPattern pattern;
    int boss;
    // Offset from the boss where every pellet arms; all pellets share the fall speed.
    float ox, oy;
    std::vector<float> drift;  // per drift turn; a Move makes one turn per pellet
    float fall;
};

std::vector<SpreadCase> SpreadCases() {
    // Bosses 1 to 3 are listed one by one. Bosses 4 to 8 share drifts and falls per kind and
    // differ only in origins, so their cases are built from the two tables below.
    std::vector<SpreadCase> cases = {
        {BossPattern::Boss1Spread2, 1, 212, 200, {-30, 30}, 190},
        {BossPattern::Boss1Spread3, 1, 212, 200, {-23, 0, 23}, 220},
        {BossPattern::Boss1Spread4, 1, 212, 200, {-7, 7, -20, 20}, 260},
        {BossPattern::Boss2Spread2, 2, 212, 200, {-20, 20}, 140},
        {BossPattern::Boss2Spread3A, 2, 212, 200, {-33, 0, 33}, 220},
        {BossPattern::Boss2Spread3B, 2, 182, 150, {-23, 0, 23}, 220},
        {BossPattern::Boss2Spread3C, 2, 282, 150, {-23, 0, 23}, 220},
        {BossPattern::Boss2Spread4, 2, 232, 200, {-17, 17, -30, 30}, 210},
        {BossPattern::Boss3Spread2, 3, 222, 200, {-15, 15}, 140},
        {BossPattern::Boss3Spread3A, 3, 222, 200, {-13, 0, 13}, 120},
        {BossPattern::Boss3Spread3B, 3, 172, 150, {-13, 0, 13}, 120},
        {BossPattern::Boss3Spread3C, 3, 272, 150, {-13, 0, 13}, 120},
        {BossPattern::Boss3Spread3D, 3, 142, 110, {-13, 0, 13}, 120},
        {BossPattern::Boss3Spread3E, 3, 302, 110, {-13, 0, 13}, 120},
        {BossPattern::Boss3Spread4, 3, 222, 200, {-7, 7, -20, 20}, 110},
    };
    // Bosses 4 to 8: origins 2A 2B 2C 3A 3B 3C 3D 3E 4, as (x, y) pairs.
    const float origins[5][18] = {
        {212, 200, 182, 110, 242, 110, 212, 200, 162, 150, 262, 150, 132, 110, 292, 110, 212, 200},
        {182, 200, 152, 110, 212, 110, 182, 200, 132, 150, 232, 150, 102, 110, 262, 110, 182, 200},
        {222, 200, 182, 110, 242, 110, 222, 200, 172, 150, 272, 150, 142, 110, 302, 110, 222, 200},
        {242, 200, 212, 110, 272, 110, 242, 200, 192, 150, 292, 150, 162, 110, 322, 110, 242, 200},
        {232, 200, 202, 110, 262, 110, 232, 200, 182, 150, 282, 150, 152, 110, 312, 110, 232, 200},
    };
    // spreads[b - 4][k] takes its origin from origins[b - 4][2k] and [2k + 1]. For example,
    // Boss5Spread3B is k = 4 and starts at boss + (132, 150).
    const BossPattern spreads[5][9] = {
        {BossPattern::Boss4Spread2A, BossPattern::Boss4Spread2B, BossPattern::Boss4Spread2C, BossPattern::Boss4Spread3A,
         BossPattern::Boss4Spread3B, BossPattern::Boss4Spread3C, BossPattern::Boss4Spread3D, BossPattern::Boss4Spread3E,
         BossPattern::Boss4Spread4},
        {BossPattern::Boss5Spread2A, BossPattern::Boss5Spread2B, BossPattern::Boss5Spread2C, BossPattern::Boss5Spread3A,
         BossPattern::Boss5Spread3B, BossPattern::Boss5Spread3C, BossPattern::Boss5Spread3D, BossPattern::Boss5Spread3E,
         BossPattern::Boss5Spread4},
        {BossPattern::Boss6Spread2A, BossPattern::Boss6Spread2B, BossPattern::Boss6Spread2C, BossPattern::Boss6Spread3A,
         BossPattern::Boss6Spread3B, BossPattern::Boss6Spread3C, BossPattern::Boss6Spread3D, BossPattern::Boss6Spread3E,
         BossPattern::Boss6Spread4},
        {BossPattern::Boss7Spread2A, BossPattern::Boss7Spread2B, BossPattern::Boss7Spread2C, BossPattern::Boss7Spread3A,
         BossPattern::Boss7Spread3B, BossPattern::Boss7Spread3C, BossPattern::Boss7Spread3D, BossPattern::Boss7Spread3E,
         BossPattern::Boss7Spread4},
        {BossPattern::Boss8Spread2A, BossPattern::Boss8Spread2B, BossPattern::Boss8Spread2C, BossPattern::Boss8Spread3A,
         BossPattern::Boss8Spread3B, BossPattern::Boss8Spread3C, BossPattern::Boss8Spread3D, BossPattern::Boss8Spread3E,
         BossPattern::Boss8Spread4},
    };
    for (int b = 4; b <= 8; ++b) {
        for (int k = 0; k < 9; ++k) {
            SpreadCase c{spreads[b - 4][k], b, origins[b - 4][2 * k], origins[b - 4][2 * k + 1], {}, 0};
            // k 0 to 2 are the Spread2s, 3 to 7 the Spread3s and 8 the Spread4.
            if (k < 3) c.drift = {-15, 15}, c.fall = 140;
            else if (k < 8) c.drift = {-13, 0, 13}, c.fall = 120;
            else c.drift = {-7, 7, -20, 20}, c.fall = 110;
            cases.push_back(c);
        }
    }
    return cases;
}

TEST_F(BossVolleysTest, EachSpreadArmsItsParkedPelletsAtItsOriginAndOpensWhileFalling) {
    const std::vector<SpreadCase> cases = SpreadCases();
    // Every spread is a case: the directly spawned patterns but the streams and chains.
    std::set<BossPattern> spreads;
    // Collects every pattern that has a spawn operation and plain records. The case list must
    // match that set exactly.
    for (BossPattern pattern : PatternsWith(&BossPatternOperations::spawn))
        if (Entry(pattern).layout == BulletLayout::Plain) spreads.insert(pattern);
    std::set<BossPattern> covered;
    for (const SpreadCase& c : cases) covered.insert(c.pattern);
    EXPECT_EQ(covered, spreads);
    // Comparing sizes as well catches a pattern listed twice, which the set comparison would hide.
    ASSERT_EQ(cases.size(), spreads.size());
    for (const SpreadCase& c : cases) {
        SCOPED_TRACE(NameOf(c.pattern));
        Reset();
        const BossRecord& boss = *kBosses[c.boss - 1];
        BulletRecord* r = Bullets(c.pattern);
        const int n = static_cast<int>(c.drift.size());
        // The instance holds exactly one record per pellet, so one spawn arms the whole spread.
        ASSERT_EQ(Entry(c.pattern).count, n);
        OperationsOf(c.pattern).spawn(0);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(r[i].active, 1);
            EXPECT_EQ(r[i].x, boss.x + c.ox);
            EXPECT_EQ(r[i].y, boss.y + c.oy);
        }
        // A second call while they fly changes nothing.
        r[0].y += 5;
        OperationsOf(c.pattern).spawn(0);
        EXPECT_EQ(r[0].y, boss.y + c.oy + 5);
        r[0].y -= 5;

        OperationsOf(c.pattern).move(0);
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(testing::Message() << "pellet " << i);
            // A Move makes n drift turns, each adding the pellet's drift·kFrame. Boss1Spread2's
            // pellet 0 therefore moves by 2 · -30 · kFrame = -60·kFrame while falling fall·kFrame.
            EXPECT_FLOAT_EQ(r[i].x, boss.x + c.ox + static_cast<float>(n) * c.drift[i] * kFrame);
            EXPECT_EQ(r[i].y, boss.y + c.oy + c.fall * kFrame);
            EXPECT_EQ(r[i].active, 1);
        }
        // At the bottom edge a pellet stays; beyond it, it is parked.
        r[0].y = 480 - c.fall * kFrame;
        r[1].y = 480 - c.fall * kFrame + 0.25f;
        OperationsOf(c.pattern).move(0);
        EXPECT_EQ(r[0].y, 480.0f);
        EXPECT_EQ(r[1].active, 0);  // parked (a Spread4's later drift turns still move its x)
        EXPECT_EQ(r[1].y, 500.0f);
    }
}

TEST_F(BossVolleysTest, ASpreadPelletIsTestedAfterItsOwnDriftTurnsNotTheWholeMovesDrift) {
    // Boss 3's Spread2: pellet 0 drifts -15 px/s per turn. Placed so that one turn brings it to the
    // box's left edge and the second turn takes it past, it is tested in between and kills.
    BulletRecord* r = Boss3Spread2;
    Boss3Spread2[0].active = 1;
    // Pellet 0 starts 15·kFrame to the right of offset 30 and 140·kFrame above offset 24. The fall
    // and one drift turn therefore put it at offset (30, 24) from the ship when it is tested.
    r[0].x = PlayerX + 30 + 15 * kFrame;
    r[0].y = PlayerY + 24 - 140 * kFrame;
    MoveBoss3Spread2(0);
    EXPECT_EQ(PlayerAlive, 0);
    EXPECT_FLOAT_EQ(r[0].x, PlayerX + 30 - 15 * kFrame);  // ends beyond the edge after turn 2

    // Pellet 1, tested after both turns: there it is tested at its final spot.
    Reset();
    // Pellet 1 drifts +15 per turn, and its two turns carry it 30·kFrame to the right onto offset
    // 14. The fall brings it to offset 30, the box's corner, where it kills.
    r[1].active = 1;
    r[1].x = PlayerX + 14 - 30 * kFrame;
    r[1].y = PlayerY + 30 - 140 * kFrame;
    MoveBoss3Spread2(0);
    EXPECT_EQ(PlayerAlive, 0);
    EXPECT_EQ(r[1].x, PlayerX + 14);
}

TEST_F(BossVolleysTest, ASpreadKillsInsideItsInclusiveBoxOnly) {
    // A zero frame time keeps the pellet where it was placed, and PlayerAlive is set again per
    // probe because a hit clears it. Boss4Spread3E's box runs 14 to 30 across and 24 to 30 down.
    FrameSeconds = 0;
    for (const BoxProbe& p : BoxProbes(14, 30, 24, 30)) {
        SCOPED_TRACE(testing::Message() << "offset " << p.ox << "," << p.oy);
        PlayerAlive = 1;
        Boss4Spread3E[1].active = 1;
        Boss4Spread3E[1].x = PlayerX + p.ox;
        Boss4Spread3E[1].y = PlayerY + p.oy;
        MoveBoss4Spread3E(0);
        EXPECT_EQ(PlayerAlive, p.hits ? 0 : 1);
    }
}

}  // namespace
