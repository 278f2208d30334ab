// What every boss attack pattern shares: the aim rule, the fire controller's timing of every timed
// instance, bomb parking across all 161 instances, the ship's hit, and the inventory of instances.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "boss_pattern_fixture.h"
#include "bosses/pattern_rules.h"
#include "state/aim.h"

using namespace bosstest;

namespace {

using BossPatternsTest = BossPatternTest;

// ---- Aim rule ---------------------------------------------------------------------------------------

TEST_F(BossPatternsTest, TheAimRuleHeadsAtTheShipsPointAndTurnsStraightUpOrDownWhenDxIsZero) {
    // The cases cover each quadrant, both vertical headings, the zero vector and a positive and a
    // negative offset, all from the launch point (200, 100) with k 20.
    constexpr float pi = kPi<float>;
    // Each case gives the ship's corner, the offset added to the heading and the heading the rule
    // must return; the aim point is the corner plus k on both axes.
    struct Case {
        float shipX, shipY;  // the ship's corner; the aim point is 20 further
        float offset;
        float angle;         // expected heading
    };
    // Launch point (200, 100), k 20: the aim point is (shipX + 20, shipY + 20).
    const Case cases[] = {
        {280, 160, 0, std::atan(80.0f / 100.0f)},          // down and right
        {80, 160, 0, std::atan(80.0f / -100.0f) + pi},     // down and left
        {80, 0, 0, std::atan(-80.0f / -100.0f) + pi},      // up and left
        {280, 80, 0, 0},                                   // straight right
        {180, 300, 0, pi / 2},                             // dx 0, below: straight down
        {180, 20, 0, pi / 2 + pi},                         // dx 0, above: straight up
        {180, 80, 0, pi / 2 + pi},                         // dx 0, dy 0: up as well
        {180, 300, 0.25f, pi / 2 + 0.25f},                 // the offset adds to the heading
        {80, 160, -0.5f, std::atan(80.0f / -100.0f) - 0.5f + pi},
    };
    // Worked case: ship (80, 160) gives aim point (100, 180), so dx -100 and dy 80; dx is
    // negative, so the heading is atan(80 / -100) + pi, which lands in the lower left.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ship " << c.shipX << "," << c.shipY << " offset " << c.offset);
        PlayerX = c.shipX;
        PlayerY = c.shipY;
        float dx = 0, dy = 0;
        // AimAtShip returns the heading and writes the vector from launch point to aim point into
        // dx and dy. The two checks below show that dx and dy are the plain differences, left
        // unscaled.
        EXPECT_FLOAT_EQ(AimAtShip<float>(200, 100, 20, dx, dy, c.offset), c.angle);
        EXPECT_EQ(dx, c.shipX + 20 - 200);
        EXPECT_EQ(dy, c.shipY + 20 - 100);
    }
}

// ---- Fire controller -------------------------------------------------------------------------------

struct TimedCase {
    // The instance under test; its records are split into consecutive groups, one per trigger.
    BossPattern pattern;
    // Records armed together on one call; group k occupies records k * group up to k * group +
    // group - 1.
    int group;
    // Length of the fire controller's cycle in calls: a group armed on call t is armed again on
    // call wrap + t.
    int wrap;
    // Call number within a cycle that arms each group. A trigger at or above wrap never fires:
    // Boss1Fan7A's fifth trigger is 150 with wrap 150, so its last group stays unarmed.
    std::vector<int> triggers;
};

// Evenly spaced triggers step, 2 * step, ..., count * step: Steps(30) gives 30 to 300, and
// Steps(20, 6) gives 20 to 120.
std::vector<int> Steps(int step, int count = 10) {
    std::vector<int> t;
    for (int k = 1; k <= count; ++k) t.push_back(step * k);
    return t;
}

// Trigger lists shared by several instances. Each list leaves a gap between bursts of three to
// five calls.
const std::vector<int> kT10 = {10, 20, 30, 40, 50, 80, 90, 100, 110, 120};
const std::vector<int> kTwin150 = {10, 20, 30, 70, 80, 90, 130, 140, 150, 160};
const std::vector<int> kArc170 = {10, 20, 30, 60, 70, 80, 110, 120, 130, 140};

// One row per instance that has a fire controller; the test at the end of the loop checks that the
// set is complete. The record count must equal group times the number of triggers, so Boss3Ring30A
// holds 30 * 10 = 300 records.
const TimedCase kTimed[] = {
    {BossPattern::Boss1TwinShotA, 2, 150, kTwin150},
    {BossPattern::Boss1TwinShotB, 2, 140, kT10},
    {BossPattern::Boss1TwinShotC, 2, 140, kT10},
    {BossPattern::Boss3TwinShotA, 2, 140, kT10},
    {BossPattern::Boss3TwinShotB, 2, 140, kT10},
    {BossPattern::Boss4TwinShotA, 2, 140, kT10},
    {BossPattern::Boss4TwinShotB, 2, 140, kT10},
    {BossPattern::Boss4TwinShotC, 2, 140, kT10},
    {BossPattern::Boss6TwinShotA, 2, 140, kT10},
    {BossPattern::Boss6TwinShotB, 2, 140, kT10},
    {BossPattern::Boss7TwinShotA, 2, 140, kT10},
    {BossPattern::Boss7TwinShotB, 2, 140, kT10},
    {BossPattern::Boss7TwinShotC, 2, 150, kTwin150},
    {BossPattern::Boss1SplitPair, 2, 150, kTwin150},
    {BossPattern::Boss7SplitPair, 2, 150, kTwin150},
    {BossPattern::Boss1ColumnA, 3, 800, Steps(60)},
    {BossPattern::Boss1ColumnB, 3, 800, Steps(60)},
    {BossPattern::Boss7ColumnA, 3, 230, {20, 40, 60, 80, 100, 140, 160, 180, 200, 220}},
    {BossPattern::Boss7ColumnB, 3, 230, {20, 40, 60, 80, 100, 140, 160, 180, 200, 220}},
    {BossPattern::Boss1ArcVolleyA, 5, 340, Steps(30)},
    {BossPattern::Boss1ArcVolleyB, 5, 340, Steps(30)},
    {BossPattern::Boss2ArcVolleyA, 5, 340, Steps(30)},
    {BossPattern::Boss2ArcVolleyB, 5, 170, kArc170},
    {BossPattern::Boss2ArcVolleyC, 5, 170, kArc170},
    {BossPattern::Boss2ArcVolleyD, 5, 370, Steps(30)},
    {BossPattern::Boss2ArcVolleyE, 5, 370, Steps(30)},
    {BossPattern::Boss3ArcVolleyA, 5, 360, Steps(30)},
    {BossPattern::Boss3ArcVolleyB, 5, 350, Steps(30)},
    {BossPattern::Boss3ArcVolleyC, 5, 350, Steps(30)},
    {BossPattern::Boss3ArcVolleyD, 5, 900, Steps(80)},
    {BossPattern::Boss3ArcVolleyE, 5, 900, Steps(80)},
    {BossPattern::Boss4ArcVolleyA, 5, 150, {10, 20, 30, 40, 50, 80, 90, 100, 120, 130}},
    {BossPattern::Boss4ArcVolleyB, 5, 140, kT10},
    {BossPattern::Boss4ArcVolleyC, 5, 140, kT10},
    {BossPattern::Boss4ArcVolleyD, 5, 170, kArc170},
    {BossPattern::Boss4ArcVolleyE, 5, 170, kArc170},
    {BossPattern::Boss4ArcVolleyF, 5, 720, Steps(60)},
    {BossPattern::Boss4ArcVolleyG, 5, 720, Steps(60)},
    {BossPattern::Boss5ArcVolleyD, 5, 150, Steps(10)},
    {BossPattern::Boss5ArcVolleyE, 5, 150, Steps(10)},
    {BossPattern::Boss5ArcVolleyF, 5, 330, Steps(30)},
    {BossPattern::Boss5ArcVolleyG, 5, 330, Steps(30)},
    {BossPattern::Boss6ArcVolleyA, 5, 330, Steps(30)},
    {BossPattern::Boss7ArcVolleyA, 5, 230, Steps(20)},
    {BossPattern::Boss8ArcVolleyA, 5, 230, Steps(20)},
    {BossPattern::Boss5ArcVolleyA, 5, 140, Steps(10)},
    {BossPattern::Boss5ArcVolleyB, 5, 150, Steps(10)},
    {BossPattern::Boss5ArcVolleyC, 5, 150, Steps(10)},
    {BossPattern::Boss6ArcVolleyB, 5, 860, Steps(80)},
    {BossPattern::Boss6ArcVolleyC, 5, 860, Steps(80)},
    {BossPattern::Boss6ArcVolleyD, 5, 860, Steps(80)},
    {BossPattern::Boss6ArcVolleyE, 5, 860, Steps(80)},
    {BossPattern::Boss7ArcVolleyB, 5, 860, Steps(80)},
    {BossPattern::Boss7ArcVolleyC, 5, 860, Steps(80)},
    {BossPattern::Boss7ArcVolleyD, 5, 260, {10, 20, 30, 40, 100, 110, 120, 180, 190, 200}},
    {BossPattern::Boss7ArcVolleyE, 5, 260, {10, 20, 30, 40, 100, 110, 120, 180, 190, 200}},
    {BossPattern::Boss8ArcVolleyB, 5, 660, Steps(60)},
    {BossPattern::Boss8ArcVolleyC, 5, 660, Steps(60)},
    {BossPattern::Boss8ArcVolleyD, 5, 660, Steps(60)},
    {BossPattern::Boss8ArcVolleyE, 5, 660, Steps(60)},
    {BossPattern::Boss1ArcVolley7, 7, 140, {25, 50, 75, 100, 125}},
    {BossPattern::Boss6WideVolleyA, 5, 150, Steps(10)},
    {BossPattern::Boss6WideVolleyB, 5, 150, Steps(10)},
    {BossPattern::Boss7WideVolleyA, 5, 150, Steps(10)},
    {BossPattern::Boss7WideVolleyB, 5, 150, Steps(10)},
    {BossPattern::Boss1Fan5, 5, 260, {40, 80, 120, 160, 200}},
    {BossPattern::Boss1Fan7A, 7, 150, {30, 60, 90, 120, 150}},
    {BossPattern::Boss1Fan7B, 7, 130, {20, 40, 60, 80, 100}},
    {BossPattern::Boss5Fan7A, 7, 150, {30, 60, 90, 120, 150}},
    {BossPattern::Boss5Fan7B, 7, 150, {30, 60, 90, 120, 150}},
    {BossPattern::Boss4Fan3A, 3, 200, {20, 40, 90, 110, 160}},
    {BossPattern::Boss4Fan3B, 3, 200, {20, 40, 90, 110, 160}},
    {BossPattern::Boss5Fan5A, 5, 200, {20, 40, 90, 110, 160}},
    {BossPattern::Boss5Fan5B, 5, 200, {20, 40, 90, 110, 160}},
    {BossPattern::Boss2Ring12A, 12, 140, Steps(20, 6)},
    {BossPattern::Boss2Ring12B, 12, 140, Steps(20, 6)},
    {BossPattern::Boss4Ring12A, 12, 250, Steps(30, 6)},
    {BossPattern::Boss4Ring12B, 12, 250, Steps(30, 6)},
    {BossPattern::Boss7Ring12A, 12, 200, {30, 50, 90, 110, 130, 150}},
    {BossPattern::Boss7Ring12B, 12, 200, {30, 50, 90, 110, 130, 150}},
    {BossPattern::Boss3Ring20, 20, 340, Steps(30)},
    {BossPattern::Boss3Ring30A, 30, 340, Steps(30)},
    {BossPattern::Boss3Ring30B, 30, 340, Steps(30)},
    {BossPattern::Boss6Ring30, 30, 390, {30, 60, 120, 150, 180, 210, 240, 300, 330, 360}},
    {BossPattern::Boss1QuadShot, 4, 630, {100, 200, 300, 440, 500}},
};

// Over two whole cycles of Fire calls, group k is armed exactly on the calls trigger k and
// wrap + trigger k, as a whole, and never when its trigger is at or above the wrap.
TEST_F(BossPatternsTest, EveryTimedInstanceArmsEachGroupOnTheCallItsTriggerComesUp) {
    // Collects every instance run through the loop, to be matched against every instance whose
    // operations table has a fire entry.
    std::set<BossPattern> checked;
    for (const TimedCase& c : kTimed) {
        SCOPED_TRACE(NameOf(c.pattern));
        // The controller's timers live in the records, so each instance starts from a fresh reset
        // rather than from the previous instance's leftovers.
        Reset();
        const BulletArrayRow& e = Entry(c.pattern);
        // Guards the group arithmetic below: if the table's group or trigger count disagrees with
        // the array, the indices would read the wrong records.
        ASSERT_EQ(e.count, c.group * static_cast<int>(c.triggers.size()));
        const auto fire = OperationsOf(c.pattern).fire;
        std::vector<std::vector<int>> armedOn(c.triggers.size());
        // Two full cycles check both the first arming and the repeat after the wrap.
        for (int call = 1; call <= 2 * c.wrap; ++call) {
            fire(0);
            for (int k = 0; k < static_cast<int>(c.triggers.size()); ++k) {
                int active = 0;
                // Sums group k's active flags; a sum of zero means the group was left alone on
                // this call.
                for (int j = 0; j < c.group; ++j) active += *Record(e, k * c.group + j).active;
                if (active == 0) continue;
                // A partly armed group fails here: arming must set every record of the group on
                // the same call.
                EXPECT_EQ(active, c.group) << "group " << k << " on call " << call;
                armedOn[k].push_back(call);
            }
            // Clearing every flag after each call makes each arming visible as a change. It also
            // keeps a group from counting as still in flight, which would make the controller skip
            // it.
            for (int i = 0; i < e.count; ++i) *Record(e, i).active = 0;
        }
        for (int k = 0; k < static_cast<int>(c.triggers.size()); ++k) {
            const int t = c.triggers[k];
            // For Boss1TwinShotB, trigger 10 with wrap 140 expects calls 10 and 150; a trigger of
            // 140 or more expects no arming at all.
            const std::vector<int> expected = t < c.wrap ? std::vector<int>{t, c.wrap + t} : std::vector<int>{};
            EXPECT_EQ(armedOn[k], expected) << "group " << k;
        }
        checked.insert(c.pattern);
    }
    // Every instance with a fire controller is in the table.
    const std::vector<BossPattern> fired = PatternsWith(&BossPatternOperations::fire);
    // Compares the set of tested instances with the operations tables, so a new fire controller
    // without a row here fails the test.
    EXPECT_EQ(checked, std::set<BossPattern>(fired.begin(), fired.end()));
}

// Move must leave the timers alone; only Fire advances them, and an armed group that is still
// active is passed over.
TEST_F(BossPatternsTest, TimersAdvanceOnlyOnFireCallsAndAGroupStillInFlightIsSkippedForThatCycle) {
    // Nine calls, then Moves with no Fire: nothing armed, the timers stand still.
    for (int i = 0; i < 9; ++i) FireBoss1TwinShotB(0);
    // Fifty Move calls between the ninth and tenth Fire calls; had they advanced the timers, pair
    // 0 would already be armed.
    for (int i = 0; i < 50; ++i) MoveBoss1TwinShotB(0);
    EXPECT_EQ(ActiveRecords(Entry(BossPattern::Boss1TwinShotB)), 0);
    // Every record carries its own copy of the timer, and all of them stand at the nine Fire
    // calls.
    for (const BulletRecord& r : Boss1TwinShotB) EXPECT_EQ(r.timer, 9);
    FireBoss1TwinShotB(0);  // the tenth call meets pair 0's trigger
    EXPECT_EQ(Boss1TwinShotB[0].active, 1);
    EXPECT_EQ(Boss1TwinShotB[1].active, 1);
    for (const BulletRecord& r : Boss1TwinShotB) EXPECT_EQ(r.timer, 10);

    // Still flying a whole cycle later: the pair is not re-armed, its bullets are not moved back.
    Boss1TwinShotB[0].y = Boss1TwinShotB[1].y = 300;
    // 140 more calls bring the timer to 150, which is wrap 140 plus pair 0's trigger 10. The pair
    // is still active, so it is skipped and its y stays at 300, with no return to the launch
    // point.
    for (int i = 0; i < 140; ++i) FireBoss1TwinShotB(0);
    EXPECT_EQ(Boss1TwinShotB[0].y, 300.0f);
    EXPECT_EQ(Boss1TwinShotB[1].y, 300.0f);
}

// ---- Bomb and hit, over every instance ---------------------------------------------------------------

bool IsColumn(const std::string& name) { return name.find("Column") != std::string::npos; }
// Stream and Lightning instances are the chains; under a bomb they keep their place but lose their
// active flag.
bool IsChain(const std::string& name) {
    return name.find("Stream") != std::string::npos || name.find("Lightning") != std::string::npos;
}

// Every record of each of the 161 arrays is set active at (300, 200) before one Move call with a
// bomb in play.
TEST_F(BossPatternsTest, UnderABombEveryMoverParksItsBulletsButColumnsFallOnAndChainsStopInPlace) {
    BombActive = 1;
    // With no frame time, a record keeps its spot unless the bomb handling moves it.
    FrameSeconds = 0;  // no flight: what changes is the bomb's doing
    for (const BossPatternRow& e : BossPatternArrays()) {
        SCOPED_TRACE(e.name);
        for (int i = 0; i < e.count; ++i) {
            Common r = Record(e, i);
            *r.active = 1;
            *r.x = 300;
            *r.y = 200;
        }
        // Uses only the pattern's move entry; Fire is never called here, so no timer affects the
        // result.
        OperationsOf(e.pattern).move(0);
        for (int i = 0; i < e.count; ++i) {
            Common r = Record(e, i);
            // Columns ignore the bomb and stay active; their position goes unchecked because the
            // next test covers their fall.
            if (IsColumn(e.name)) {
                EXPECT_EQ(*r.active, 1);
            } else {
                EXPECT_EQ(*r.active, 0);
                const bool inPlace = IsChain(e.name);
                // Bullets other than chains are parked at (-500, 500), the same spot IsParked in
                // the fixture looks for.
                EXPECT_EQ(*r.x, inPlace ? 300.0f : -500.0f);
                EXPECT_EQ(*r.y, inPlace ? 200.0f : 500.0f);
            }
        }
    }
}

TEST_F(BossPatternsTest, ColumnsKeepFallingUnderABomb) {
    BombActive = 1;
    // Sixty Fire calls reach column 0's first trigger, Steps(60)'s 60, even with the bomb on.
    for (int i = 0; i < 60; ++i) FireBoss1ColumnA(0);  // column 0's trigger
    ASSERT_EQ(Boss1ColumnA[0].active, 1);
    const float y = Boss1ColumnA[0].y;
    MoveBoss1ColumnA(0);
    EXPECT_EQ(Boss1ColumnA[0].active, 1);
    // A column falls 120 pixels per second, and 120 * 0.0625 is exactly 7.5, so an exact compare
    // holds.
    EXPECT_EQ(Boss1ColumnA[0].y, y + 120 * kFrame);
}

// A bullet on the ship kills it while it is alive, also while it is invincible, and flies on.
TEST_F(BossPatternsTest, ABulletOnTheShipKillsItAlsoWhileInvincibleAndStaysInFlight) {
    // With no frame time the bullet cannot drift, so any change in its position would come from
    // the hit handling.
    FrameSeconds = 0;
    for (int invincible : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "invincible " << invincible);
        PlayerInvincible = invincible;
        PlayerAlive = 1;
        Boss1TwinShotB[0].active = 1;
        // The point (PlayerX + 20, PlayerY + 25) lies inside the ship's hit box, measured from its
        // corner.
        Boss1TwinShotB[0].x = PlayerX + 20;
        Boss1TwinShotB[0].y = PlayerY + 25;
        MoveBoss1TwinShotB(0);
        // Invincibility is no shield against these bullets: the ship dies in both cases.
        EXPECT_EQ(PlayerAlive, 0);
        EXPECT_EQ(Boss1TwinShotB[0].active, 1);
        EXPECT_EQ(Boss1TwinShotB[0].x, PlayerX + 20);
        EXPECT_EQ(Boss1TwinShotB[0].y, PlayerY + 25);
    }
}

// ---- Inventory -------------------------------------------------------------------------------------

TEST_F(BossPatternsTest, TheInventoryNamesEveryInstanceOnceWithItsArrayCountAndLayout) {
    // Each kind gives a name fragment, the layout and per-array record count every matching
    // instance must have, and how many instances carry that fragment.
    struct Kind {
        const char* part;
        BulletLayout layout;
        int count;
        int instances;
    };
    const Kind kinds[] = {
        {"TwinShot", BulletLayout::Plain, kBossTwinShotRecords, 13},
        {"SplitPair", BulletLayout::Plain, kBossSplitPairRecords, 2},
        {"Column", BulletLayout::Plain, kBossColumnRecords, 4},
        {"ArcVolley7", BulletLayout::Plain, kBossArcVolley7Records, 1},
        {"WideVolley", BulletLayout::Plain, kBossWideVolleyRecords, 4},
        {"Spread2", BulletLayout::Plain, kBossSpread2Records, 18},
        {"Spread3", BulletLayout::Plain, kBossSpread3Records, 34},
        {"Spread4", BulletLayout::Plain, kBossSpread4Records, 8},
        {"Ring12", BulletLayout::Ring, kBossRing12Records, 6},
        {"Ring20", BulletLayout::Ring, kBossRing20Records, 1},
        {"Ring30", BulletLayout::Ring, kBossRing30Records, 3},
        {"QuadShot", BulletLayout::Fan, kBossQuadShotRecords, 1},
        {"Stream", BulletLayout::Aimed, kBossStreamRecords, 2},
        {"Lightning5", BulletLayout::Aimed, kBossLightning5Records, 6},
        {"Lightning6", BulletLayout::Aimed, kBossLightning6Records, 6},
        {"Lightning8", BulletLayout::Aimed, kBossLightning8Records, 2},
    };
    // Each name and each array address must appear once; a duplicate fails the insert check.
    std::set<std::string> names;
    std::set<void*> arrays;
    std::map<std::string, int> perKind;
    int arcVolleys = 0, fans = 0;
    for (const BulletArrayRow& e : BossPatternArrays()) {
        SCOPED_TRACE(e.name);
        EXPECT_TRUE(names.insert(e.name).second);
        EXPECT_TRUE(arrays.insert(e.records).second);
        const std::string name = e.name;
        bool known = false;
        for (const Kind& k : kinds) {
            const std::string part = k.part;
            const std::size_t at = name.find(part);
            // A match is skipped when a digit follows the fragment, since the name then carries a
            // longer number and belongs to a different kind.
            if (at == std::string::npos || (name.size() > at + part.size() && std::isdigit(name[at + part.size()])))
                continue;
            EXPECT_EQ(e.layout, k.layout);
            EXPECT_EQ(e.count, k.count);
            ++perKind[part];
            known = true;
        }
        // The plain ArcVolley instances share one record count; ArcVolley7 is counted above as its
        // own kind.
        if (name.find("ArcVolley") != std::string::npos && name.find("ArcVolley7") == std::string::npos) {
            EXPECT_EQ(e.layout, BulletLayout::Plain);
            EXPECT_EQ(e.count, kBossArcVolleyRecords);
            ++arcVolleys;
            known = true;
        }
        if (name.find("Fan") != std::string::npos) {
            // Only the Boss4Fan3 and Boss5Fan5 instances use the ring layout; every other fan uses
            // the fan layout.
            const bool ringLayout = name.rfind("Boss4Fan3", 0) == 0 || name.rfind("Boss5Fan5", 0) == 0;
            EXPECT_EQ(e.layout, ringLayout ? BulletLayout::Ring : BulletLayout::Fan);
            // The digit after "Fan" is the width w; a fan holds five volleys of w, so Boss1Fan7A
            // has 35 records, matching its kTimed row of 7 times 5 triggers.
            const int w = name[name.find("Fan") + 3] - '0';
            EXPECT_EQ(e.count, 5 * w);
            ++fans;
            known = true;
        }
        EXPECT_TRUE(known);
    }
    // The total is 111 from the kinds table, plus 41 arc volleys and 9 fans, for 161.
    EXPECT_EQ(names.size(), 161u);
    for (const Kind& k : kinds) EXPECT_EQ(perKind[k.part], k.instances) << k.part;
    EXPECT_EQ(arcVolleys, 41);
    EXPECT_EQ(fans, 9);
    // The row's records pointer is the array itself, the memory that the Record and Bullet
    // accessors read through.
    EXPECT_EQ(Entry(BossPattern::Boss1Fan5).records, static_cast<void*>(Boss1Fan5));
}

TEST_F(BossPatternsTest, ActiveRecordsCountsTheSetActiveFlagsOfEachLayout) {
    // After the reset every array starts with no active record.
    for (const BulletArrayRow& e : BossPatternArrays()) EXPECT_EQ(ActiveRecords(e), 0) << e.name;
    Boss1TwinShotA[3].active = 1;
    Boss1StreamB[0].active = Boss1StreamB[4].active = 1;
    // Record 299 is the last of Boss3Ring30B's 30 * 10 records, so the count covers the end of a
    // ring-layout array.
    Boss3Ring30B[299].active = 1;
    // QuadShot uses the fan layout with 4 * 5 = 20 records, so index 19 is its last; the first,
    // second and last are counted.
    Boss1QuadShot[0].active = Boss1QuadShot[1].active = Boss1QuadShot[19].active = 1;
    EXPECT_EQ(ActiveRecords(Entry(BossPattern::Boss1TwinShotA)), 1);
    EXPECT_EQ(ActiveRecords(Entry(BossPattern::Boss1StreamB)), 2);
    EXPECT_EQ(ActiveRecords(Entry(BossPattern::Boss3Ring30B)), 1);
    EXPECT_EQ(ActiveRecords(Entry(BossPattern::Boss1QuadShot)), 3);
}

}  // namespace
