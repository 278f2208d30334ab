// The bosses' attack schedules (which operations each counter value, level, mode and hp calls) and
// each stage's pattern Move and Draw lists. Every fire controller advances every timer of its
// instance by one per call, and a direct spawn arms the instance's parked records, so the pattern
// arrays themselves tell which operations ran and how often.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bosses/boss.h"
#include "bosses/patterns.h"
#include "engine/system/system.h"
#include "engine_fixture.h"
#include "play/stage_frame.h"
#include "state/boss_records.h"
#include "state/reset.h"
#include "state/state.h"

namespace {

// Calls of a timed instance's Fire, or for a directly spawned one 1 when its records were armed.
using Calls = std::map<std::string, int>;

// Aimed instances and any whose name contains "Spread" count as directly spawned. They have no
// call counter to read, so ExpectCalls checks only whether any of their records is active.
bool Direct(const BulletArrayRow& e) { return e.layout == BulletLayout::Aimed || std::strstr(e.name, "Spread"); }

// Calls f with the first record of the instance's array, in its own type.
template <class F>
void WithFirstRecord(const BulletArrayRow& e, F f) {
    // Casts the untyped records pointer to the record type of the row's layout, so f sees that
    // layout's own fields. The two small-enemy layouts record a non-fatal failure, and f is not
    // called for them.
    switch (e.layout) {
    case BulletLayout::Plain:
        f(*static_cast<BulletRecord*>(e.records));
        break;
    case BulletLayout::Aimed:
        f(*static_cast<AimedBulletRecord*>(e.records));
        break;
    case BulletLayout::Ring:
        f(*static_cast<RingBulletRecord*>(e.records));
        break;
    case BulletLayout::Fan:
        f(*static_cast<FanBulletRecord*>(e.records));
        break;
    case BulletLayout::ShortAimed:
    case BulletLayout::FanJK:
        ADD_FAILURE() << e.name << ": a small-enemy layout";
        break;
    }
}

// Reads fireTimer if the record type has one, otherwise timer, and stays 0 for a type with
// neither. The requires-expressions inside if constexpr make each branch compile only for record
// types that have that field.
int FireTimer(const BulletArrayRow& e) {
    int timer = 0;
    WithFirstRecord(e, [&timer](auto& r) {
        if constexpr (requires { r.fireTimer; })
            timer = r.fireTimer;
        else if constexpr (requires { r.timer; })
            timer = r.timer;
    });
    return timer;
}

// What every instance shows against what the case expects: no other instance may have run.
void ExpectCalls(const Calls& expected) {
    // Walks every instance, not only the expected ones, and a name absent from the map must show 0
    // calls. An operation that ran but was left out of a case therefore fails here.
    for (const BulletArrayRow& e : BossPatternArrays()) {
        const auto it = expected.find(e.name);
        const int calls = it == expected.end() ? 0 : it->second;
        // For a direct instance the count only says whether it ran: 1 and 2 both mean some record
        // is armed, and 0 means none is.
        if (Direct(e))
            EXPECT_EQ(ActiveRecords(e) > 0, calls > 0) << e.name;
        else
            EXPECT_EQ(FireTimer(e), calls) << e.name;
    }
}

class BossScheduleTest : public PlayFieldTest {
protected:
    // Every case in Run resets the game state after this SetUp, so these values are set once
    // before all the cases of a test.
    void SetUp() override {
        PlayFieldTest::SetUp();
        FrameSeconds = 0.01f;
        PlayerAlive = 0;
        BombActive = 0;
    }

    // One schedule call to check. counter goes into the boss's attackCounter and hp into its hp;
    // level becomes GameLevel and extra becomes ExtraMode. calls names every instance expected to
    // run, with its count.
    struct Case {
        int boss;
        int counter;
        float hp;
        int level, extra;
        Calls calls;
    };

    // Maps the 1-based boss number onto its global record. boss must be 1 to 8, so the
    // out-of-range test calls RunBossAttackSchedule directly instead of going through Run.
    static BossRecord& Record(int boss) {
        BossRecord* records[] = {&Boss1, &Boss2, &Boss3, &Boss4, &Boss5, &Boss6, &Boss7, &Boss8};
        return *records[boss - 1];
    }

    static void Run(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "boss " << c.boss << " counter " << c.counter << " hp " << c.hp
                                            << " level " << c.level << " extra " << c.extra);
            // Each case starts from a fresh state, so timers advanced by the previous case do not
            // add to this case's counts.
            ResetGameState();
            GameLevel = c.level;
            ExtraMode = c.extra;
            Record(c.boss).attackCounter = c.counter;
            Record(c.boss).hp = c.hp;
            // A single call, so each expected count is the number of times this one call ran the
            // operation.
            RunBossAttackSchedule(c.boss);
            EXPECT_EQ(Record(c.boss).attackCounter, c.counter);  // the wrap is the stage frame's
            ExpectCalls(c.calls);
        }
    }
};

// Each window runs at both its bounds. For boss 1, 19 runs nothing and 20 opens the two TwinShots;
// 100 still runs them alongside the Lightning pair, while 101 runs only the Lightning pair. Boss 2
// runs instances named for boss 7, so counts are kept per instance, not per boss.
TEST_F(BossScheduleTest, WindowsIncludeBothBounds) {
    Run({
        {1, 19, 300, 1, 0, {}},
        {1, 20, 300, 1, 0, {{"Boss1TwinShotB", 1}, {"Boss1TwinShotC", 1}}},
        {1, 100, 300, 1, 0,
         {{"Boss1TwinShotB", 1}, {"Boss1TwinShotC", 1}, {"Boss1Lightning5A", 1}, {"Boss1Lightning5B", 1}}},
        {1, 101, 300, 1, 0, {{"Boss1Lightning5A", 1}, {"Boss1Lightning5B", 1}}},
        {1, 250, 300, 1, 0, {{"Boss1Fan5", 1}, {"Boss1Fan7A", 1}}},
        {1, 900, 300, 1, 0,
         {{"Boss1ColumnA", 1}, {"Boss1ColumnB", 1}, {"Boss1TwinShotA", 1}, {"Boss1SplitPair", 1},
          {"Boss1ArcVolley7", 1}}},
        {1, 1100, 300, 1, 0, {{"Boss1ArcVolley7", 1}}},
        {1, 1111, 300, 1, 0, {}},
        {5, 1000, 500, 1, 0, {{"Boss5Fan7A", 1}, {"Boss5Fan7B", 1}}},
        {6, 1600, 500, 1, 0, {{"Boss6Ring30", 1}}},
        // Boss 2's last window reaches past its wrap; 1100 is the last value it ever sees.
        {2, 1100, 300, 1, 0, {{"Boss7ColumnA", 1}, {"Boss7ColumnB", 1}, {"Boss2ArcVolleyA", 1}}},
        // Boss 3's first windows lie below its restart at 100.
        {3, 1, 900, 1, 0, {{"Boss3Ring30B", 1}}},
        {3, 50, 900, 1, 0, {{"Boss3Ring30B", 1}, {"Boss3ArcVolleyB", 1}, {"Boss3ArcVolleyC", 1}}},
        {3, 101, 900, 1, 0, {{"Boss3ArcVolleyD", 1}, {"Boss3ArcVolleyE", 1}}},
        {8, 1220, 500, 1, 0,
         {{"Boss8ArcVolleyD", 1}, {"Boss8ArcVolleyE", 1}, {"Boss8ArcVolleyB", 1}, {"Boss8ArcVolleyC", 1}}},
    });
}

// When two windows open at one counter both list an operation, it runs twice in one schedule call
// and its timer reads 2. For example, boss 8 at 800 runs its Arc D and E pair twice but B and C
// once.
TEST_F(BossScheduleTest, AnOperationInTwoOpenWindowsRunsTwice) {
    Run({
        {7, 250, 500, 1, 0,
         {{"Boss7ArcVolleyB", 2}, {"Boss7ArcVolleyC", 2}, {"Boss7ArcVolleyD", 2}, {"Boss7ArcVolleyE", 2}}},
        {7, 700, 500, 1, 0,
         {{"Boss7ArcVolleyB", 2}, {"Boss7ArcVolleyC", 2}, {"Boss7WideVolleyA", 1}, {"Boss7WideVolleyB", 1}}},
        {3, 700, 900, 1, 0, {{"Boss3ArcVolleyB", 2}, {"Boss3ArcVolleyC", 2}}},
        {8, 800, 500, 1, 0,
         {{"Boss3Ring30B", 1}, {"Boss8ArcVolleyD", 2}, {"Boss8ArcVolleyE", 2}, {"Boss8ArcVolleyB", 1},
          {"Boss8ArcVolleyC", 1}}},
        // Listed twice in one window.
        {3, 400, 900, 1, 0,
         {{"Boss3ArcVolleyD", 1}, {"Boss3ArcVolleyE", 1}, {"Boss3ArcVolleyB", 1}, {"Boss3ArcVolleyC", 1},
          {"Boss3Ring20", 2}}},
    });
}

TEST_F(BossScheduleTest, LevelAndModeConditions) {
    // Both expected sets are built from one base, so the level-2 and extra-mode cases differ from
    // the level-1 case only by the two Stream instances.
    const Calls chains = {{"Boss1Lightning5A", 1}, {"Boss1Lightning5B", 1}};
    Calls chainsAndStreams = chains;
    chainsAndStreams["Boss1StreamA"] = 1;
    chainsAndStreams["Boss1StreamB"] = 1;
    // Boss 1 at 150 adds its streams at level 2 or in extra mode. Boss 4 at 350 runs its Fan3 pair
    // only in extra mode, not at level 2 alone. Boss 2's spreads need level 2.
    Run({
        {1, 150, 300, 1, 0, chains},
        {1, 150, 300, 2, 0, chainsAndStreams},
        {1, 150, 300, 1, 1, chainsAndStreams},
        {4, 350, 700, 2, 0, {}},
        {4, 350, 700, 1, 1, {{"Boss4Fan3A", 1}, {"Boss4Fan3B", 1}}},
        {2, 75, 500, 1, 0, {{"Boss7ColumnA", 1}, {"Boss7ColumnB", 1}}},
        {2, 75, 500, 2, 0,
         {{"Boss7ColumnA", 1}, {"Boss7ColumnB", 1}, {"Boss2Spread2", 1}, {"Boss2Spread4", 1}}},
        {2, 275, 500, 2, 1,
         {{"Boss2ArcVolleyB", 1}, {"Boss2ArcVolleyC", 1}, {"Boss2Spread2", 1}, {"Boss2Spread3A", 1},
          {"Boss2Spread3B", 1}, {"Boss2Spread3C", 1}, {"Boss2Spread4", 1}}},
    });
}

TEST_F(BossScheduleTest, BossFourArmsItsSpreadsByItsHitPoints) {
    // At level 2 and counter 5, boss 4 arms all nine spreads only when its hp lies in a band the
    // cases probe. 740 and 770 arm, while 739.9 and 770.1 miss. 475 arms and 459.9 does not. 60
    // and 90 arm, and 90.1 does not. At level 1, hp 750 arms nothing, in extra mode as well.
    const Calls spreads = {{"Boss4Spread2A", 1}, {"Boss4Spread2B", 1}, {"Boss4Spread2C", 1},
                           {"Boss4Spread3A", 1}, {"Boss4Spread3B", 1}, {"Boss4Spread3C", 1},
                           {"Boss4Spread3D", 1}, {"Boss4Spread3E", 1}, {"Boss4Spread4", 1}};
    Run({
        {4, 5, 740, 2, 0, spreads},     {4, 5, 770, 2, 0, spreads},   {4, 5, 739.9f, 2, 0, {}},
        {4, 5, 770.1f, 2, 0, {}},       {4, 5, 475, 2, 0, spreads},   {4, 5, 459.9f, 2, 0, {}},
        {4, 5, 60, 2, 0, spreads},      {4, 5, 90, 2, 0, spreads},    {4, 5, 90.1f, 2, 0, {}},
        {4, 5, 750, 1, 0, {}},          {4, 5, 750, 1, 1, {}},
    });
}

TEST_F(BossScheduleTest, ABossNumberOutsideOneToEightRunsNothing) {
    ResetGameState();
    // Numbers 0, 9 and -1 each leave every instance at zero calls.
    for (int boss : {0, 9, -1}) RunBossAttackSchedule(boss);
    ExpectCalls({});
}

// ---- Pattern Move and Draw lists --------------------------------------------------------------------

// Arms record 0 of every instance in mid-field, heading down.
void ArmEveryInstance() {
    // Plain records get only the position and move by their own fall speed. Records with an angle
    // also get a speed and a matching velocity, so any moved record is expected to show a positive
    // y change.
    for (const BulletArrayRow& e : BossPatternArrays()) {
        WithFirstRecord(e, [](auto& r) {
            r.active = 1;
            r.x = 300;
            r.y = 200;
            if constexpr (requires { r.angle; }) {
                r.angle = 1.5707964f;
                r.speed = 100;
                r.dx = 0;
                r.dy = 100;
            }
        });
    }
}

float FirstRecordY(const BulletArrayRow& e) {
    float y = 0;
    WithFirstRecord(e, [&y](auto& r) { y = r.y; });
    return y;
}

// How far each instance's first record moves in one call of the given lists.
std::map<std::string, float> Travel(const BossPatternLists& patterns, int extra) {
    // Resets the state, sets ExtraMode, arms record 0 of every instance and makes one call of the
    // lists. The result holds an entry for every instance, 0 for any the lists did not move.
    ResetGameState();
    ExtraMode = extra;
    ArmEveryInstance();
    MoveAndDrawBossPatterns(patterns);
    std::map<std::string, float> travel;
    for (const BulletArrayRow& e : BossPatternArrays()) travel[e.name] = FirstRecordY(e) - 200.0f;
    return travel;
}

bool Named(const std::string& name, std::initializer_list<const char*> names) {
    // Exact whole-name match against each listed name; a prefix does not count.
    for (const char* n : names)
        if (name == n) return true;
    return false;
}
// A prefix test: rfind from position 0 matches only at the start of the name. Boss numbers are
// single digits here, so "Boss3Ring30B" counts as boss 3 only.
bool OfBoss(const std::string& name, int boss) { return name.rfind("Boss" + std::to_string(boss), 0) == 0; }

// For each scene, listed is the set of instances its lists move, and extra is the subset its extra
// list moves again in extra mode. A missing, extra or repeated list entry shows up as a wrong
// travel.
TEST_F(BossScheduleTest, EachSceneMovesItsInstancesOnceAndItsExtraListTwiceInExtraMode) {
    // The boss 7 instances that scene 4 moves and scene 8 leaves out.
    const auto isBoss7Fourth = [](const std::string& n) {
        return Named(n, {"Boss7ColumnA", "Boss7ColumnB", "Boss7TwinShotA", "Boss7TwinShotB"});
    };
    struct Scene {
        int scene;
        std::function<bool(const std::string&)> listed, extra;
    };
    // Example: scene 2 lists every boss 1 instance but its two ArcVolleys, and its extra list
    // repeats only the two Columns.
    const Scene scenes[] = {
        {2, [](const std::string& n) { return OfBoss(n, 1) && !Named(n, {"Boss1ArcVolleyA", "Boss1ArcVolleyB"}); },
         [](const std::string& n) { return Named(n, {"Boss1ColumnA", "Boss1ColumnB"}); }},
        {3, [](const std::string& n) { return OfBoss(n, 7) || (OfBoss(n, 3) && !Named(n, {"Boss3Ring30A", "Boss3Ring30B"})); },
         [](const std::string& n) { return n.rfind("Boss3ArcVolley", 0) == 0; }},
        {4, [&](const std::string& n) { return OfBoss(n, 2) || isBoss7Fourth(n); },
         [](const std::string& n) { return n.rfind("Boss2ArcVolley", 0) == 0; }},
        {5, [](const std::string& n) { return OfBoss(n, 4); },
         [](const std::string& n) { return n.rfind("Boss4ArcVolley", 0) == 0; }},
        {6, [](const std::string& n) { return OfBoss(n, 5); },
         [](const std::string& n) {
             return OfBoss(n, 5) && !Named(n, {"Boss5ArcVolleyB", "Boss5ArcVolleyC", "Boss5Fan7A", "Boss5Fan7B"});
         }},
        {7, [](const std::string& n) { return OfBoss(n, 6); }, [](const std::string&) { return false; }},
        {8, [&](const std::string& n) {
             return (OfBoss(n, 7) && !isBoss7Fourth(n)) || (OfBoss(n, 3) && n != "Boss3Ring30A");
         },
         [](const std::string& n) { return n.rfind("Boss3ArcVolley", 0) == 0; }},
        {9, [](const std::string& n) { return OfBoss(n, 8) || n == "Boss3Ring30B"; },
         [](const std::string&) { return false; }},
    };
    for (const Scene& s : scenes) {
        SCOPED_TRACE(testing::Message() << "scene " << s.scene);
        // The scene's stage row carries the Move and Draw lists that MoveAndDrawBossPatterns runs.
        const BossPatternLists& patterns = StageRowOf(s.scene)->bossPatterns;
        const auto normal = Travel(patterns, 0);
        const auto extra = Travel(patterns, 1);
        // The normal map holds every instance, so this loop checks unlisted instances as well as
        // listed ones.
        for (const auto& [name, travel] : normal) {
            if (!s.listed(name)) {
                EXPECT_EQ(travel, 0.0f) << name << " is not in the list";
                EXPECT_EQ(extra.at(name), 0.0f) << name << " is not in the list";
                continue;
            }
            EXPECT_GT(travel, 0.0f) << name << " is in the list";
            // Both runs start from the same armed state. An instance in the extra list must travel
            // double within 1e-3, and any other listed one the same distance in both modes.
            EXPECT_NEAR(extra.at(name), s.extra(name) ? 2 * travel : travel, 1e-3f) << name;
        }
    }
    // Given no lists, nothing moves, in extra mode either.
    for (const auto& [name, t] : Travel({}, 1)) EXPECT_EQ(t, 0.0f) << name << " with no lists";
}

}  // namespace
