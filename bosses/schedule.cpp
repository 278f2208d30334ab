// The bosses' attack schedules, and the move and draw of the pattern lists a stage gives. A schedule
// is a table of entries, each a window of attack-counter values naming the operations it calls; one
// routine runs them all. A stage's lists (its row, play/) name its patterns by id; their operations
// are the rows of bosses/operations.cpp.
#include <climits>
#include <span>

#include "bosses/boss.h"
#include "bosses/patterns.h"
#include "state/boss_records.h"
#include "state/state.h"
#include "state/table_checks.h"

namespace {

using PatternOp = void (*)(int);

// The level and mode conditions some entries add.
enum class Condition : unsigned char {
    // The default condition of every Entry, so an entry that names no condition runs at any
    // GameLevel and in either mode; Holds returns true for it without reading any state.
    Always,
    Level2OrExtra,  // GameLevel 2 or ExtraMode 1
    Extra,          // ExtraMode 1
    NotLevel1,      // GameLevel other than 1
};

// Capacity of an OpList. kBoss4Spreads fills all ten slots, so a longer list anywhere would no
// longer compile as an aggregate initializer.
constexpr int kMaxOps = 10;

// The array is wrapped in a struct so a named list such as kBoss4Spreads or kBoss8Spreads can
// initialize an Entry's operations by copy, which a bare C array member cannot take from another
// array.
struct OpList {
    // Slots a braced list leaves out are value-initialized to null, and Call skips null slots, so
    // a list of two ops makes two calls, not ten.
    PatternOp ops[kMaxOps];
};

// An entry of a schedule: on every frame whose attack counter lies in [from, to] and whose condition
// holds, the operations are called once each, in order. Boss 4's spreads also need the boss's hp in
// [hpFrom, hpTo].
struct Entry {
    // Both ends are inclusive. At counter 100, boss 1 runs its [20, 100] entry and its [100, 200]
    // entries on the same frame, in table order.
    int from, to;
    // Holds reads GameLevel and ExtraMode on every call, so an entry's condition is checked again
    // on each frame rather than fixed when the boss starts.
    Condition condition = Condition::Always;
    OpList operations;
    // With defaults of -1e30 and 1e30, the hp test passes for any finite hp, so only entries that
    // set both bounds depend on hp. Both bounds are inclusive, and only boss 4's spread entries
    // set them.
    float hpFrom = -1e30f;
    float hpTo = 1e30f;
};

// A window that any counter value opens.
constexpr int kAny = INT_MIN;
// Together with kAny this spans every int, so an entry using the pair is gated only by its
// condition and its hp window; boss 4's three spread entries use it.
constexpr int kAnyEnd = INT_MAX;

// ---- Schedules, by boss ----------------------------------------------------------------------------

constexpr Entry kBoss1Schedule[] = {
    {.from = 20, .to = 100, .operations = {FireBoss1TwinShotB, FireBoss1TwinShotC}},
    {.from = 100, .to = 200, .operations = {SpawnBoss1Lightning5A, SpawnBoss1Lightning5B}},
    {.from = 100, .to = 200, .condition = Condition::Level2OrExtra,
     .operations = {SpawnBoss1StreamA, SpawnBoss1StreamB}},
    {.from = 200, .to = 300, .operations = {FireBoss1Fan5}},
    {.from = 250, .to = 460, .operations = {FireBoss1Fan7A}},
    {.from = 400, .to = 580, .operations = {FireBoss1Fan7B}},
    {.from = 400, .to = 500, .condition = Condition::Level2OrExtra,
     .operations = {SpawnBoss1StreamA, SpawnBoss1StreamB}},
    {.from = 500, .to = 600, .operations = {FireBoss1TwinShotA, FireBoss1SplitPair}},
    {.from = 600, .to = 800, .operations = {FireBoss1TwinShotB, FireBoss1TwinShotC}},
    {.from = 600, .to = 750, .operations = {SpawnBoss1Lightning5A, SpawnBoss1Lightning5B}},
    {.from = 800, .to = 900,
     .operations = {FireBoss1ColumnA, FireBoss1ColumnB, FireBoss1TwinShotA, FireBoss1SplitPair}},
    {.from = 900, .to = 1100, .operations = {FireBoss1ArcVolley7}},
};

// Boss 2 fires boss 7's columns and twin shots: they start from boss 7, parked in this scene.
constexpr Entry kBoss2Schedule[] = {
    {.from = 0, .to = 100, .operations = {FireBoss7ColumnA, FireBoss7ColumnB}},
    {.from = 100, .to = 200, .operations = {FireBoss7TwinShotA, FireBoss7TwinShotB}},
    {.from = 200, .to = 300, .operations = {FireBoss2ArcVolleyB, FireBoss2ArcVolleyC}},
    {.from = 300, .to = 370, .operations = {FireBoss2ArcVolleyA}},
    {.from = 380, .to = 600, .operations = {FireBoss7ColumnA, FireBoss7ColumnB}},
    {.from = 600, .to = 800, .operations = {FireBoss2ArcVolleyD, FireBoss2ArcVolleyE}},
    {.from = 700, .to = 900, .operations = {FireBoss7TwinShotA, FireBoss7TwinShotB}},
    {.from = 900, .to = 1100, .operations = {FireBoss7ColumnA, FireBoss7ColumnB}},
    {.from = 980, .to = 1180, .operations = {FireBoss2ArcVolleyA}},
    {.from = 50, .to = 100, .condition = Condition::NotLevel1, .operations = {SpawnBoss2Spread2, SpawnBoss2Spread4}},
    {.from = 250, .to = 300, .condition = Condition::NotLevel1,
     .operations = {SpawnBoss2Spread2, SpawnBoss2Spread3A, SpawnBoss2Spread3B, SpawnBoss2Spread3C,
                    SpawnBoss2Spread4}},
    {.from = 500, .to = 600, .condition = Condition::NotLevel1,
     .operations = {SpawnBoss2Spread2, SpawnBoss2Spread3A, SpawnBoss2Spread4}},
};

// Boss 3's schedule names no condition and no hp window, so the same entries run at every level
// and in both modes.
constexpr Entry kBoss3Schedule[] = {
    {.from = 0, .to = 50, .operations = {FireBoss3Ring30B}},
    {.from = 50, .to = 100, .operations = {FireBoss3ArcVolleyB, FireBoss3ArcVolleyC}},
    {.from = 100, .to = 400, .operations = {FireBoss3ArcVolleyD, FireBoss3ArcVolleyE}},
    {.from = 150, .to = 400, .operations = {FireBoss3ArcVolleyB, FireBoss3ArcVolleyC}},
    {.from = 400, .to = 600, .operations = {FireBoss3Ring20, FireBoss3Ring20}},
    {.from = 450, .to = 500, .operations = {FireBoss3ArcVolleyA}},
    {.from = 500, .to = 700, .operations = {FireBoss3ArcVolleyB, FireBoss3ArcVolleyC}},
    {.from = 480, .to = 580, .operations = {FireBoss3Ring30B, FireBoss3TwinShotA, FireBoss3TwinShotB}},
    {.from = 700, .to = 1000, .operations = {FireBoss3ArcVolleyB, FireBoss3ArcVolleyC}},
    {.from = 880, .to = 1080, .operations = {FireBoss3Ring30B}},
    {.from = 880, .to = 980, .operations = {FireBoss3TwinShotA, FireBoss3TwinShotB}},
    {.from = 750, .to = 1100, .operations = {FireBoss3ArcVolleyD, FireBoss3ArcVolleyE}},
};

// Boss 4's spreads go by its hp, not by the counter.
constexpr OpList kBoss4Spreads = {SpawnBoss4Spread2A, SpawnBoss4Spread2B, SpawnBoss4Spread2C, SpawnBoss4Spread3A,
                                  SpawnBoss4Spread3B, SpawnBoss4Spread3C, SpawnBoss4Spread3D, SpawnBoss4Spread3E,
                                  SpawnBoss4Spread3E, SpawnBoss4Spread4};

// Example: at GameLevel 2 with hp 755, the 740 to 770 entry calls all ten spread ops on every
// frame, whatever the counter; at GameLevel 1 none of the three hp entries run. The Extra entry
// adds fans at 300 to 400 only when ExtraMode is 1.
constexpr Entry kBoss4Schedule[] = {
    {.from = 30, .to = 60, .operations = {FireBoss4Fan3A, FireBoss4Fan3B}},
    {.from = 60, .to = 80, .operations = {FireBoss4TwinShotA, FireBoss4TwinShotB, FireBoss4TwinShotC}},
    {.from = 100, .to = 200, .operations = {SpawnBoss4Lightning8A, SpawnBoss4Lightning8B}},
    {.from = 160, .to = 200, .operations = {SpawnBoss4Lightning5A, SpawnBoss4Lightning5B}},
    {.from = 200, .to = 300, .operations = {FireBoss4ArcVolleyF, FireBoss4ArcVolleyG}},
    {.from = 380, .to = 500, .operations = {SpawnBoss4Lightning5A, SpawnBoss4Lightning5B}},
    {.from = 300, .to = 400, .condition = Condition::Extra, .operations = {FireBoss4Fan3A, FireBoss4Fan3B}},
    {.from = 450, .to = 500, .operations = {FireBoss4TwinShotA, FireBoss4TwinShotB, FireBoss4TwinShotC}},
    {.from = 400, .to = 500, .operations = {FireBoss4ArcVolleyD, FireBoss4ArcVolleyE}},
    {.from = 500, .to = 550, .operations = {FireBoss4Fan3A, FireBoss4Fan3B}},
    {.from = 550, .to = 800, .operations = {FireBoss4ArcVolleyD, FireBoss4ArcVolleyE}},
    {.from = 800, .to = 950, .operations = {FireBoss4ArcVolleyA}},
    {.from = 950, .to = 1200, .operations = {SpawnBoss4Lightning8A, SpawnBoss4Lightning8B}},
    {.from = 1050, .to = 1200, .operations = {SpawnBoss4Lightning5A, SpawnBoss4Lightning5B}},
    {.from = kAny, .to = kAnyEnd, .condition = Condition::NotLevel1,
     .operations = kBoss4Spreads, .hpFrom = 740, .hpTo = 770},
    {.from = kAny, .to = kAnyEnd, .condition = Condition::NotLevel1,
     .operations = kBoss4Spreads, .hpFrom = 460, .hpTo = 490},
    {.from = kAny, .to = kAnyEnd, .condition = Condition::NotLevel1,
     .operations = kBoss4Spreads, .hpFrom = 60, .hpTo = 90},
};

// Boss 5's windows leave gaps: counters 101 to 199, 351 to 369, 451 to 499, 681 to 699, 851 to 859
// and above 1000 match no entry, so on those frames this schedule calls nothing.
constexpr Entry kBoss5Schedule[] = {
    {.from = 0, .to = 100, .operations = {FireBoss5ArcVolleyB, FireBoss5ArcVolleyC}},
    {.from = 200, .to = 300, .operations = {FireBoss5ArcVolleyA}},
    {.from = 240, .to = 280, .operations = {FireBoss5Fan7A, FireBoss5Fan7B}},
    {.from = 300, .to = 350, .operations = {FireBoss5Fan5A, FireBoss5Fan5B}},
    {.from = 370, .to = 450, .operations = {FireBoss5ArcVolleyF, FireBoss5ArcVolleyG}},
    {.from = 500, .to = 680, .operations = {FireBoss5ArcVolleyD, FireBoss5ArcVolleyE}},
    {.from = 700, .to = 850, .operations = {FireBoss5Fan5A, FireBoss5Fan5B}},
    {.from = 860, .to = 1000, .operations = {FireBoss5Fan7A, FireBoss5Fan7B}},
};

// The three lightning pairs start 20 counts apart at 200, 220 and 240, then 10 apart at 360, 370,
// 380 and at 900, 910, 920, so their windows overlap and the pairs begin in turn. The last window
// ends at 1600.
constexpr Entry kBoss6Schedule[] = {
    {.from = 30, .to = 100, .operations = {SpawnBoss6Lightning6A, SpawnBoss6Lightning6B}},
    {.from = 100, .to = 150, .operations = {FireBoss6ArcVolleyA}},
    {.from = 0, .to = 170, .operations = {FireBoss6TwinShotA, FireBoss6TwinShotB}},
    {.from = 200, .to = 300, .operations = {SpawnBoss6Lightning6A, SpawnBoss6Lightning6B}},
    {.from = 220, .to = 320, .operations = {SpawnBoss6Lightning6C, SpawnBoss6Lightning6D}},
    {.from = 240, .to = 340, .operations = {SpawnBoss6Lightning6E, SpawnBoss6Lightning6F}},
    {.from = 360, .to = 500, .operations = {SpawnBoss6Lightning6A, SpawnBoss6Lightning6B}},
    {.from = 370, .to = 510, .operations = {SpawnBoss6Lightning6C, SpawnBoss6Lightning6D}},
    {.from = 380, .to = 520, .operations = {SpawnBoss6Lightning6E, SpawnBoss6Lightning6F}},
    {.from = 450, .to = 600, .operations = {FireBoss6Ring30}},
    {.from = 400, .to = 600, .operations = {FireBoss6WideVolleyA, FireBoss6WideVolleyB}},
    {.from = 600, .to = 950, .operations = {FireBoss6TwinShotA, FireBoss6TwinShotB}},
    {.from = 650, .to = 900, .operations = {FireBoss6ArcVolleyD, FireBoss6ArcVolleyE}},
    {.from = 700, .to = 900, .operations = {FireBoss6ArcVolleyA}},
    {.from = 800, .to = 950, .operations = {FireBoss6ArcVolleyB, FireBoss6ArcVolleyC}},
    {.from = 900, .to = 1300, .operations = {SpawnBoss6Lightning6A, SpawnBoss6Lightning6B}},
    {.from = 910, .to = 1310, .operations = {SpawnBoss6Lightning6C, SpawnBoss6Lightning6D}},
    {.from = 920, .to = 1320, .operations = {SpawnBoss6Lightning6E, SpawnBoss6Lightning6F}},
    {.from = 950, .to = 1500, .operations = {FireBoss6ArcVolleyD, FireBoss6ArcVolleyE}},
    {.from = 1100, .to = 1500, .operations = {FireBoss6ArcVolleyB, FireBoss6ArcVolleyC}},
    {.from = 1450, .to = 1550, .operations = {FireBoss6TwinShotA, FireBoss6TwinShotB}},
    {.from = 1150, .to = 1600, .operations = {FireBoss6Ring30}},
};

// Boss 7 uses no condition or hp window; its column and twin-shot Fire ops are the same functions
// boss 2's schedule calls.
constexpr Entry kBoss7Schedule[] = {
    {.from = 0, .to = 100, .operations = {FireBoss7ColumnA, FireBoss7ColumnB}},
    {.from = 100, .to = 200, .operations = {FireBoss7TwinShotA, FireBoss7TwinShotB}},
    {.from = 200, .to = 250,
     .operations = {FireBoss7ArcVolleyD, FireBoss7ArcVolleyE, FireBoss7ArcVolleyB, FireBoss7ArcVolleyC}},
    {.from = 250, .to = 400,
     .operations = {FireBoss7ArcVolleyD, FireBoss7ArcVolleyE, FireBoss7ArcVolleyB, FireBoss7ArcVolleyC}},
    {.from = 400, .to = 500, .operations = {FireBoss7Ring12A, FireBoss7Ring12B}},
    {.from = 450, .to = 500, .operations = {FireBoss7ArcVolleyA}},
    {.from = 500, .to = 700, .operations = {FireBoss7ArcVolleyB, FireBoss7ArcVolleyC}},
    {.from = 480, .to = 580, .operations = {FireBoss7TwinShotC, FireBoss7SplitPair}},
    {.from = 580, .to = 700, .operations = {FireBoss7WideVolleyA, FireBoss7WideVolleyB}},
    {.from = 700, .to = 1000, .operations = {FireBoss7ArcVolleyB, FireBoss7ArcVolleyC}},
    {.from = 750, .to = 1100, .operations = {FireBoss7ArcVolleyD, FireBoss7ArcVolleyE}},
    {.from = 1050, .to = 1300, .operations = {FireBoss7WideVolleyA, FireBoss7WideVolleyB}},
};

// Boss 8 fires boss 3's Ring30B: its rings start from boss 3, parked in this scene.
constexpr OpList kBoss8Spreads = {SpawnBoss8Spread2A, SpawnBoss8Spread2B, SpawnBoss8Spread2C,
                                  SpawnBoss8Spread3A, SpawnBoss8Spread3B, SpawnBoss8Spread3C,
                                  SpawnBoss8Spread3D, SpawnBoss8Spread3E, SpawnBoss8Spread4};

// The two kBoss8Spreads entries call all nine spread ops on every frame of 390 to 460 and 1140 to
// 1200. Each goes through ArmAll and so through Arm, which returns early for an active pellet, so
// only inactive pellets are placed again.
constexpr Entry kBoss8Schedule[] = {
    {.from = 20, .to = 80, .operations = {FireBoss8ArcVolleyD, FireBoss8ArcVolleyE}},
    {.from = 80, .to = 160, .operations = {FireBoss8ArcVolleyB, FireBoss8ArcVolleyC}},
    {.from = 160, .to = 260, .operations = {FireBoss8ArcVolleyA}},
    {.from = 260, .to = 360, .operations = {FireBoss3Ring30B}},
    {.from = 360, .to = 460, .operations = {FireBoss8ArcVolleyA}},
    {.from = 390, .to = 460, .operations = kBoss8Spreads},
    {.from = 460, .to = 800, .operations = {FireBoss3Ring30B, FireBoss8ArcVolleyD, FireBoss8ArcVolleyE}},
    {.from = 800, .to = 1220,
     .operations = {FireBoss8ArcVolleyD, FireBoss8ArcVolleyE, FireBoss8ArcVolleyB, FireBoss8ArcVolleyC}},
    {.from = 1000, .to = 1050, .operations = {FireBoss3Ring30B}},
    {.from = 1140, .to = 1200, .operations = kBoss8Spreads},
};

// A boss's schedule, indexed by BossId.
struct BossSchedule {
    // The key checked by the static_assert below and passed to BossRowOf to find the record whose
    // counter and hp the entries are tested against.
    BossId boss;
    // A view onto one of the constexpr schedule arrays above, which exist for the whole program,
    // so the span never dangles.
    std::span<const Entry> entries;
};

// RunBossAttackSchedule reads row boss - 1 directly, so the rows must stay in BossId order with
// one row for each boss number up to kBossCount.
constexpr BossSchedule kSchedules[] = {
    {.boss = BossId::Boss1, .entries = kBoss1Schedule}, {.boss = BossId::Boss2, .entries = kBoss2Schedule},
    {.boss = BossId::Boss3, .entries = kBoss3Schedule}, {.boss = BossId::Boss4, .entries = kBoss4Schedule},
    {.boss = BossId::Boss5, .entries = kBoss5Schedule}, {.boss = BossId::Boss6, .entries = kBoss6Schedule},
    {.boss = BossId::Boss7, .entries = kBoss7Schedule}, {.boss = BossId::Boss8, .entries = kBoss8Schedule},
};
// Checks that order at compile time; reordering the rows fails the build instead of running one
// boss's schedule for another.
static_assert(EveryRowInIdOrder(kSchedules, &BossSchedule::boss));

// Evaluates one entry's condition against the current GameLevel and ExtraMode. Example: with
// GameLevel 1 and ExtraMode 1, Level2OrExtra and Extra hold while NotLevel1 does not.
bool Holds(Condition condition) {
    switch (condition) {
    case Condition::Always:
        return true;
    case Condition::Level2OrExtra:
        return GameLevel == 2 || ExtraMode == 1;
    case Condition::Extra:
        return ExtraMode == 1;
    case Condition::NotLevel1:
        return GameLevel != 1;
    }
    // Reached only by a Condition value outside the four enumerators, which no entry uses; an
    // entry with such a value would never run.
    return false;
}

// Calls each non-null op of the list in list order, passing 0 to each. The order matters when two
// ops in one list touch the same records.
void Call(const OpList& list) {
    for (PatternOp op : list.ops)
        if (op != nullptr) op(0);
}

}  // namespace

// A boss number outside 1 to kBossCount does nothing. Otherwise every entry of that boss's
// schedule whose counter window, condition and hp window all match runs its ops, in table order,
// once per call.
void RunBossAttackSchedule(int boss) {
    if (boss < 1 || boss > kBossCount) return;
    const BossSchedule& schedule = kSchedules[boss - 1];
    // The counter and hp are copied before the loop, so an op that changes either one during this
    // call cannot change which later entries run on this frame.
    const BossRecord& record = *BossRowOf(schedule.boss).record;
    const int counter = record.attackCounter;
    const float hp = record.hp;
    // Example, boss 1 at counter 100 with GameLevel 1 and ExtraMode 0: the [20, 100] entry fires
    // twin shots B and C, the first [100, 200] entry spawns the lightning pair, and the
    // Level2OrExtra [100, 200] entry is skipped.
    for (const Entry& e : schedule.entries)
        if (counter >= e.from && counter <= e.to && Holds(e.condition) && hp >= e.hpFrom && hp <= e.hpTo)
            Call(e.operations);
}

// Each pattern is moved and then drawn before the next one is touched, list by list and in list
// order. The patterns in extraMoves are only moved, and only when ExtraMode is 1.
void MoveAndDrawBossPatterns(const BossPatternLists& patterns) {
    for (std::span<const BossPattern> list : patterns.lists) {
        for (BossPattern pattern : list) {
            const BossPatternOperations& ops = OperationsOf(pattern);
            // Both calls pass 0, as Call does for schedule ops.
            ops.move(0);
            ops.draw(0);
        }
    }
    // Outside extra mode the extraMoves patterns get no move at all on this call; in extra mode
    // they move but are never drawn here.
    if (ExtraMode == 1)
        for (BossPattern pattern : patterns.extraMoves) OperationsOf(pattern).move(0);
}
