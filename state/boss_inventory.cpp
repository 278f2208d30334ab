/*
 * Builds two constant tables at compile time: one row per boss, and one row per attack-pattern
 * bullet array. A boss row holds its name, the address of its live record, its starting hit points
 * and its two blast arrays. A pattern row pairs the pattern's id with a BulletArray built from the
 * global array, its reset rule and the address of the boss record that owns it. static_asserts
 * over EveryRowInIdOrder check each table against its enum when the file is compiled. The four
 * accessors hand out a whole table as a span, or one row by indexing with the enum's value, with
 * no search.
 */
#include "state/boss_inventory.h"

#include "state/table_checks.h"

namespace {

// ---- The bosses -------------------------------------------------------------------------------------

constexpr BossRow kBosses[] = {
    {.boss = BossId::Boss1, .name = "Boss1", .record = &Boss1, .startHp = 520.0f,
     .smallBlasts = Boss1SmallBlasts, .bigBlasts = Boss1BigBlasts},
    {.boss = BossId::Boss2, .name = "Boss2", .record = &Boss2, .startHp = 600.0f,
     .smallBlasts = Boss2SmallBlasts, .bigBlasts = Boss2BigBlasts},
    {.boss = BossId::Boss3, .name = "Boss3", .record = &Boss3, .startHp = 1500.0f,
     .smallBlasts = Boss3SmallBlasts, .bigBlasts = Boss3BigBlasts},
    {.boss = BossId::Boss4, .name = "Boss4", .record = &Boss4, .startHp = 800.0f,
     .smallBlasts = Boss4SmallBlasts, .bigBlasts = Boss4BigBlasts},
    {.boss = BossId::Boss5, .name = "Boss5", .record = &Boss5, .startHp = 1000.0f,
     .smallBlasts = Boss5SmallBlasts, .bigBlasts = Boss5BigBlasts},
    {.boss = BossId::Boss6, .name = "Boss6", .record = &Boss6, .startHp = 1400.0f,
     .smallBlasts = Boss6SmallBlasts, .bigBlasts = Boss6BigBlasts},
    {.boss = BossId::Boss7, .name = "Boss7", .record = &Boss7, .startHp = 1000.0f,
     .smallBlasts = Boss7SmallBlasts, .bigBlasts = Boss7BigBlasts},
    {.boss = BossId::Boss8, .name = "Boss8", .record = &Boss8, .startHp = 1220.0f,
     .smallBlasts = Boss8SmallBlasts, .bigBlasts = Boss8BigBlasts},
};
// BossRowOf below finds a boss by indexing with its id's value and trusts the row there, so row i
// must carry the boss whose value is i. If EveryRowInIdOrder returns false for this table, read
// through each row's boss field, the build stops here rather than handing callers another boss's
// record and starting hit points. The addresses such as &Boss1 are constant expressions only
// because each boss record is a namespace-scope object, which is what lets kBosses be constexpr.
static_assert(EveryRowInIdOrder(kBosses, &BossRow::boss));

// ---- The attack-pattern arrays ----------------------------------------------------------------------

// The row of a global array, its layout and count read from the array's type.
template <class Record, std::size_t N>
constexpr BossPatternRow Row(BossPattern pattern, const char* name, Record (&records)[N], StartFrame startFrame,
                             bool timerCleared, const BossRecord& owner) {
    // Builds the BulletArray from the name, the array, the start-frame bound, the timer flag and
    // the owner's address, then pairs it with pattern. Storing &owner keeps the table constexpr
    // because every owner passed is a namespace-scope boss record. The array goes in by reference,
    // so its element type and count N are still known to BulletArray rather than lost to a
    // pointer.
    return {BulletArray(name, records, startFrame, timerCleared, &owner), pattern};
}

// The reset rules. Plain: the falling kinds, whose fire controllers count in the records' timer
// words, which the reset restarts. Aimed: the rings and chains. Fanned: the fans and the quad shot,
// whose start frames run from 0 to 6 (every other pattern's from 0 to 9).
template <class Record, std::size_t N>
constexpr BossPatternRow Plain(BossPattern pattern, const char* name, Record (&records)[N], const BossRecord& owner) {
    // Plain is the only rule that passes true for timerCleared, and it bounds start frames at 9.
    return Row(pattern, name, records, StartFrame::UpTo9, true, owner);
}
// Each rule takes the array by reference and forwards it to Row, so none of them can drop N. The
// owner is whatever record the caller names, never looked up from the pattern's name.
template <class Record, std::size_t N>
constexpr BossPatternRow Aimed(BossPattern pattern, const char* name, Record (&records)[N], const BossRecord& owner) {
    // Aimed differs from Plain only in the timer flag. It uses the same 0-to-9 start frames but
    // passes false for timerCleared.
    return Row(pattern, name, records, StartFrame::UpTo9, false, owner);
}
// Fanned is the one rule that picks the shorter start-frame bound. In the table it is used by
// Boss1QuadShot and by every row whose name holds "Fan", each of which fires from Boss 1, 4 or 5's
// turn.
template <class Record, std::size_t N>
constexpr BossPatternRow Fanned(BossPattern pattern, const char* name, Record (&records)[N], const BossRecord& owner) {
    // Like Aimed, Fanned passes false for timerCleared. It differs only in StartFrame::UpTo6. A
    // pattern that moves from Aimed to Fanned therefore changes only its start-frame range, not
    // how its timers are treated on a reset.
    return Row(pattern, name, records, StartFrame::UpTo6, false, owner);
}

// Rows follow BossPattern order and are grouped under the boss turn that lists them. The owner
// follows the turn, not the name: the Boss7 twin shots and columns under Boss 2's turn pass Boss2,
// and Boss3Ring30B, last under Boss 8's turn, passes Boss8. Adding a pattern means adding its row
// at its enumerator's place, choosing Plain, Aimed or Fanned by how its records reset, and giving
// the owner whose turn fires it. A row placed out of enum order fails the check below.
constexpr BossPatternRow kBossPatternArrays[] = {
    // Boss 1's turn
    Aimed(BossPattern::Boss1StreamA, "Boss1StreamA", Boss1StreamA, Boss1),
    Aimed(BossPattern::Boss1StreamB, "Boss1StreamB", Boss1StreamB, Boss1),
    Aimed(BossPattern::Boss1Lightning5A, "Boss1Lightning5A", Boss1Lightning5A, Boss1),
    Aimed(BossPattern::Boss1Lightning5B, "Boss1Lightning5B", Boss1Lightning5B, Boss1),
    Plain(BossPattern::Boss1TwinShotA, "Boss1TwinShotA", Boss1TwinShotA, Boss1),
    Plain(BossPattern::Boss1TwinShotB, "Boss1TwinShotB", Boss1TwinShotB, Boss1),
    Plain(BossPattern::Boss1TwinShotC, "Boss1TwinShotC", Boss1TwinShotC, Boss1),
    Plain(BossPattern::Boss1SplitPair, "Boss1SplitPair", Boss1SplitPair, Boss1),
    Fanned(BossPattern::Boss1QuadShot, "Boss1QuadShot", Boss1QuadShot, Boss1),
    Fanned(BossPattern::Boss1Fan5, "Boss1Fan5", Boss1Fan5, Boss1),
    Fanned(BossPattern::Boss1Fan7A, "Boss1Fan7A", Boss1Fan7A, Boss1),
    Fanned(BossPattern::Boss1Fan7B, "Boss1Fan7B", Boss1Fan7B, Boss1),
    Plain(BossPattern::Boss1ColumnA, "Boss1ColumnA", Boss1ColumnA, Boss1),
    Plain(BossPattern::Boss1ColumnB, "Boss1ColumnB", Boss1ColumnB, Boss1),
    Plain(BossPattern::Boss1ArcVolley7, "Boss1ArcVolley7", Boss1ArcVolley7, Boss1),
    Plain(BossPattern::Boss1ArcVolleyA, "Boss1ArcVolleyA", Boss1ArcVolleyA, Boss1),
    Plain(BossPattern::Boss1ArcVolleyB, "Boss1ArcVolleyB", Boss1ArcVolleyB, Boss1),
    Plain(BossPattern::Boss1Spread2, "Boss1Spread2", Boss1Spread2, Boss1),
    Plain(BossPattern::Boss1Spread3, "Boss1Spread3", Boss1Spread3, Boss1),
    Plain(BossPattern::Boss1Spread4, "Boss1Spread4", Boss1Spread4, Boss1),
    // Boss 2's turn
    Aimed(BossPattern::Boss2Ring12A, "Boss2Ring12A", Boss2Ring12A, Boss2),
    Aimed(BossPattern::Boss2Ring12B, "Boss2Ring12B", Boss2Ring12B, Boss2),
    Plain(BossPattern::Boss2ArcVolleyA, "Boss2ArcVolleyA", Boss2ArcVolleyA, Boss2),
    Plain(BossPattern::Boss2ArcVolleyB, "Boss2ArcVolleyB", Boss2ArcVolleyB, Boss2),
    Plain(BossPattern::Boss2ArcVolleyC, "Boss2ArcVolleyC", Boss2ArcVolleyC, Boss2),
    Plain(BossPattern::Boss2ArcVolleyD, "Boss2ArcVolleyD", Boss2ArcVolleyD, Boss2),
    Plain(BossPattern::Boss2ArcVolleyE, "Boss2ArcVolleyE", Boss2ArcVolleyE, Boss2),
    Plain(BossPattern::Boss2Spread2, "Boss2Spread2", Boss2Spread2, Boss2),
    Plain(BossPattern::Boss2Spread3A, "Boss2Spread3A", Boss2Spread3A, Boss2),
    Plain(BossPattern::Boss2Spread3B, "Boss2Spread3B", Boss2Spread3B, Boss2),
    Plain(BossPattern::Boss2Spread3C, "Boss2Spread3C", Boss2Spread3C, Boss2),
    Plain(BossPattern::Boss2Spread4, "Boss2Spread4", Boss2Spread4, Boss2),
    Plain(BossPattern::Boss7TwinShotA, "Boss7TwinShotA", Boss7TwinShotA, Boss2),
    Plain(BossPattern::Boss7TwinShotB, "Boss7TwinShotB", Boss7TwinShotB, Boss2),
    Plain(BossPattern::Boss7ColumnA, "Boss7ColumnA", Boss7ColumnA, Boss2),
    Plain(BossPattern::Boss7ColumnB, "Boss7ColumnB", Boss7ColumnB, Boss2),
    // Boss 3's turn
    Plain(BossPattern::Boss3TwinShotA, "Boss3TwinShotA", Boss3TwinShotA, Boss3),
    Plain(BossPattern::Boss3TwinShotB, "Boss3TwinShotB", Boss3TwinShotB, Boss3),
    Aimed(BossPattern::Boss3Ring20, "Boss3Ring20", Boss3Ring20, Boss3),
    Aimed(BossPattern::Boss3Ring30A, "Boss3Ring30A", Boss3Ring30A, Boss3),
    Plain(BossPattern::Boss3ArcVolleyA, "Boss3ArcVolleyA", Boss3ArcVolleyA, Boss3),
    Plain(BossPattern::Boss3ArcVolleyB, "Boss3ArcVolleyB", Boss3ArcVolleyB, Boss3),
    Plain(BossPattern::Boss3ArcVolleyC, "Boss3ArcVolleyC", Boss3ArcVolleyC, Boss3),
    Plain(BossPattern::Boss3ArcVolleyD, "Boss3ArcVolleyD", Boss3ArcVolleyD, Boss3),
    Plain(BossPattern::Boss3ArcVolleyE, "Boss3ArcVolleyE", Boss3ArcVolleyE, Boss3),
    Plain(BossPattern::Boss3Spread2, "Boss3Spread2", Boss3Spread2, Boss3),
    Plain(BossPattern::Boss3Spread3A, "Boss3Spread3A", Boss3Spread3A, Boss3),
    Plain(BossPattern::Boss3Spread3B, "Boss3Spread3B", Boss3Spread3B, Boss3),
    Plain(BossPattern::Boss3Spread3C, "Boss3Spread3C", Boss3Spread3C, Boss3),
    Plain(BossPattern::Boss3Spread3D, "Boss3Spread3D", Boss3Spread3D, Boss3),
    Plain(BossPattern::Boss3Spread3E, "Boss3Spread3E", Boss3Spread3E, Boss3),
    Plain(BossPattern::Boss3Spread4, "Boss3Spread4", Boss3Spread4, Boss3),
    // Boss 4's turn
    Plain(BossPattern::Boss4TwinShotA, "Boss4TwinShotA", Boss4TwinShotA, Boss4),
    Plain(BossPattern::Boss4TwinShotB, "Boss4TwinShotB", Boss4TwinShotB, Boss4),
    Plain(BossPattern::Boss4TwinShotC, "Boss4TwinShotC", Boss4TwinShotC, Boss4),
    Aimed(BossPattern::Boss4Ring12A, "Boss4Ring12A", Boss4Ring12A, Boss4),
    Aimed(BossPattern::Boss4Ring12B, "Boss4Ring12B", Boss4Ring12B, Boss4),
    Fanned(BossPattern::Boss4Fan3A, "Boss4Fan3A", Boss4Fan3A, Boss4),
    Fanned(BossPattern::Boss4Fan3B, "Boss4Fan3B", Boss4Fan3B, Boss4),
    Aimed(BossPattern::Boss4Lightning5A, "Boss4Lightning5A", Boss4Lightning5A, Boss4),
    Aimed(BossPattern::Boss4Lightning5B, "Boss4Lightning5B", Boss4Lightning5B, Boss4),
    Aimed(BossPattern::Boss4Lightning5C, "Boss4Lightning5C", Boss4Lightning5C, Boss4),
    Aimed(BossPattern::Boss4Lightning5D, "Boss4Lightning5D", Boss4Lightning5D, Boss4),
    Aimed(BossPattern::Boss4Lightning8A, "Boss4Lightning8A", Boss4Lightning8A, Boss4),
    Aimed(BossPattern::Boss4Lightning8B, "Boss4Lightning8B", Boss4Lightning8B, Boss4),
    Plain(BossPattern::Boss4ArcVolleyA, "Boss4ArcVolleyA", Boss4ArcVolleyA, Boss4),
    Plain(BossPattern::Boss4ArcVolleyB, "Boss4ArcVolleyB", Boss4ArcVolleyB, Boss4),
    Plain(BossPattern::Boss4ArcVolleyC, "Boss4ArcVolleyC", Boss4ArcVolleyC, Boss4),
    Plain(BossPattern::Boss4ArcVolleyD, "Boss4ArcVolleyD", Boss4ArcVolleyD, Boss4),
    Plain(BossPattern::Boss4ArcVolleyE, "Boss4ArcVolleyE", Boss4ArcVolleyE, Boss4),
    Plain(BossPattern::Boss4ArcVolleyF, "Boss4ArcVolleyF", Boss4ArcVolleyF, Boss4),
    Plain(BossPattern::Boss4ArcVolleyG, "Boss4ArcVolleyG", Boss4ArcVolleyG, Boss4),
    Plain(BossPattern::Boss4Spread2A, "Boss4Spread2A", Boss4Spread2A, Boss4),
    Plain(BossPattern::Boss4Spread2B, "Boss4Spread2B", Boss4Spread2B, Boss4),
    Plain(BossPattern::Boss4Spread2C, "Boss4Spread2C", Boss4Spread2C, Boss4),
    Plain(BossPattern::Boss4Spread3A, "Boss4Spread3A", Boss4Spread3A, Boss4),
    Plain(BossPattern::Boss4Spread3B, "Boss4Spread3B", Boss4Spread3B, Boss4),
    Plain(BossPattern::Boss4Spread3C, "Boss4Spread3C", Boss4Spread3C, Boss4),
    Plain(BossPattern::Boss4Spread3D, "Boss4Spread3D", Boss4Spread3D, Boss4),
    Plain(BossPattern::Boss4Spread3E, "Boss4Spread3E", Boss4Spread3E, Boss4),
    Plain(BossPattern::Boss4Spread4, "Boss4Spread4", Boss4Spread4, Boss4),
    // Boss 5's turn
    Fanned(BossPattern::Boss5Fan7A, "Boss5Fan7A", Boss5Fan7A, Boss5),
    Fanned(BossPattern::Boss5Fan7B, "Boss5Fan7B", Boss5Fan7B, Boss5),
    Fanned(BossPattern::Boss5Fan5A, "Boss5Fan5A", Boss5Fan5A, Boss5),
    Fanned(BossPattern::Boss5Fan5B, "Boss5Fan5B", Boss5Fan5B, Boss5),
    Plain(BossPattern::Boss5ArcVolleyA, "Boss5ArcVolleyA", Boss5ArcVolleyA, Boss5),
    Plain(BossPattern::Boss5ArcVolleyB, "Boss5ArcVolleyB", Boss5ArcVolleyB, Boss5),
    Plain(BossPattern::Boss5ArcVolleyC, "Boss5ArcVolleyC", Boss5ArcVolleyC, Boss5),
    Plain(BossPattern::Boss5ArcVolleyD, "Boss5ArcVolleyD", Boss5ArcVolleyD, Boss5),
    Plain(BossPattern::Boss5ArcVolleyE, "Boss5ArcVolleyE", Boss5ArcVolleyE, Boss5),
    Plain(BossPattern::Boss5ArcVolleyF, "Boss5ArcVolleyF", Boss5ArcVolleyF, Boss5),
    Plain(BossPattern::Boss5ArcVolleyG, "Boss5ArcVolleyG", Boss5ArcVolleyG, Boss5),
    Plain(BossPattern::Boss5Spread2A, "Boss5Spread2A", Boss5Spread2A, Boss5),
    Plain(BossPattern::Boss5Spread2B, "Boss5Spread2B", Boss5Spread2B, Boss5),
    Plain(BossPattern::Boss5Spread2C, "Boss5Spread2C", Boss5Spread2C, Boss5),
    Plain(BossPattern::Boss5Spread3A, "Boss5Spread3A", Boss5Spread3A, Boss5),
    Plain(BossPattern::Boss5Spread3B, "Boss5Spread3B", Boss5Spread3B, Boss5),
    Plain(BossPattern::Boss5Spread3C, "Boss5Spread3C", Boss5Spread3C, Boss5),
    Plain(BossPattern::Boss5Spread3D, "Boss5Spread3D", Boss5Spread3D, Boss5),
    Plain(BossPattern::Boss5Spread3E, "Boss5Spread3E", Boss5Spread3E, Boss5),
    Plain(BossPattern::Boss5Spread4, "Boss5Spread4", Boss5Spread4, Boss5),
    // Boss 6's turn
    Plain(BossPattern::Boss6TwinShotA, "Boss6TwinShotA", Boss6TwinShotA, Boss6),
    Plain(BossPattern::Boss6TwinShotB, "Boss6TwinShotB", Boss6TwinShotB, Boss6),
    Plain(BossPattern::Boss6ArcVolleyA, "Boss6ArcVolleyA", Boss6ArcVolleyA, Boss6),
    Plain(BossPattern::Boss6ArcVolleyB, "Boss6ArcVolleyB", Boss6ArcVolleyB, Boss6),
    Plain(BossPattern::Boss6ArcVolleyC, "Boss6ArcVolleyC", Boss6ArcVolleyC, Boss6),
    Plain(BossPattern::Boss6ArcVolleyD, "Boss6ArcVolleyD", Boss6ArcVolleyD, Boss6),
    Plain(BossPattern::Boss6ArcVolleyE, "Boss6ArcVolleyE", Boss6ArcVolleyE, Boss6),
    Plain(BossPattern::Boss6WideVolleyA, "Boss6WideVolleyA", Boss6WideVolleyA, Boss6),
    Plain(BossPattern::Boss6WideVolleyB, "Boss6WideVolleyB", Boss6WideVolleyB, Boss6),
    Aimed(BossPattern::Boss6Lightning6A, "Boss6Lightning6A", Boss6Lightning6A, Boss6),
    Aimed(BossPattern::Boss6Lightning6B, "Boss6Lightning6B", Boss6Lightning6B, Boss6),
    Aimed(BossPattern::Boss6Lightning6C, "Boss6Lightning6C", Boss6Lightning6C, Boss6),
    Aimed(BossPattern::Boss6Lightning6D, "Boss6Lightning6D", Boss6Lightning6D, Boss6),
    Aimed(BossPattern::Boss6Lightning6E, "Boss6Lightning6E", Boss6Lightning6E, Boss6),
    Aimed(BossPattern::Boss6Lightning6F, "Boss6Lightning6F", Boss6Lightning6F, Boss6),
    Aimed(BossPattern::Boss6Ring30, "Boss6Ring30", Boss6Ring30, Boss6),
    Plain(BossPattern::Boss6Spread2A, "Boss6Spread2A", Boss6Spread2A, Boss6),
    Plain(BossPattern::Boss6Spread2B, "Boss6Spread2B", Boss6Spread2B, Boss6),
    Plain(BossPattern::Boss6Spread2C, "Boss6Spread2C", Boss6Spread2C, Boss6),
    Plain(BossPattern::Boss6Spread3A, "Boss6Spread3A", Boss6Spread3A, Boss6),
    Plain(BossPattern::Boss6Spread3B, "Boss6Spread3B", Boss6Spread3B, Boss6),
    Plain(BossPattern::Boss6Spread3C, "Boss6Spread3C", Boss6Spread3C, Boss6),
    Plain(BossPattern::Boss6Spread3D, "Boss6Spread3D", Boss6Spread3D, Boss6),
    Plain(BossPattern::Boss6Spread3E, "Boss6Spread3E", Boss6Spread3E, Boss6),
    Plain(BossPattern::Boss6Spread4, "Boss6Spread4", Boss6Spread4, Boss6),
    // Boss 7's turn
    Plain(BossPattern::Boss7TwinShotC, "Boss7TwinShotC", Boss7TwinShotC, Boss7),
    Plain(BossPattern::Boss7SplitPair, "Boss7SplitPair", Boss7SplitPair, Boss7),
    Aimed(BossPattern::Boss7Ring12A, "Boss7Ring12A", Boss7Ring12A, Boss7),
    Aimed(BossPattern::Boss7Ring12B, "Boss7Ring12B", Boss7Ring12B, Boss7),
    Plain(BossPattern::Boss7ArcVolleyA, "Boss7ArcVolleyA", Boss7ArcVolleyA, Boss7),
    Plain(BossPattern::Boss7ArcVolleyB, "Boss7ArcVolleyB", Boss7ArcVolleyB, Boss7),
    Plain(BossPattern::Boss7ArcVolleyC, "Boss7ArcVolleyC", Boss7ArcVolleyC, Boss7),
    Plain(BossPattern::Boss7ArcVolleyD, "Boss7ArcVolleyD", Boss7ArcVolleyD, Boss7),
    Plain(BossPattern::Boss7ArcVolleyE, "Boss7ArcVolleyE", Boss7ArcVolleyE, Boss7),
    Plain(BossPattern::Boss7WideVolleyA, "Boss7WideVolleyA", Boss7WideVolleyA, Boss7),
    Plain(BossPattern::Boss7WideVolleyB, "Boss7WideVolleyB", Boss7WideVolleyB, Boss7),
    Plain(BossPattern::Boss7Spread2A, "Boss7Spread2A", Boss7Spread2A, Boss7),
    Plain(BossPattern::Boss7Spread2B, "Boss7Spread2B", Boss7Spread2B, Boss7),
    Plain(BossPattern::Boss7Spread2C, "Boss7Spread2C", Boss7Spread2C, Boss7),
    Plain(BossPattern::Boss7Spread3A, "Boss7Spread3A", Boss7Spread3A, Boss7),
    Plain(BossPattern::Boss7Spread3B, "Boss7Spread3B", Boss7Spread3B, Boss7),
    Plain(BossPattern::Boss7Spread3C, "Boss7Spread3C", Boss7Spread3C, Boss7),
    Plain(BossPattern::Boss7Spread3D, "Boss7Spread3D", Boss7Spread3D, Boss7),
    Plain(BossPattern::Boss7Spread3E, "Boss7Spread3E", Boss7Spread3E, Boss7),
    Plain(BossPattern::Boss7Spread4, "Boss7Spread4", Boss7Spread4, Boss7),
    // Boss 8's turn
    Plain(BossPattern::Boss8ArcVolleyA, "Boss8ArcVolleyA", Boss8ArcVolleyA, Boss8),
    Plain(BossPattern::Boss8ArcVolleyB, "Boss8ArcVolleyB", Boss8ArcVolleyB, Boss8),
    Plain(BossPattern::Boss8ArcVolleyC, "Boss8ArcVolleyC", Boss8ArcVolleyC, Boss8),
    Plain(BossPattern::Boss8ArcVolleyD, "Boss8ArcVolleyD", Boss8ArcVolleyD, Boss8),
    Plain(BossPattern::Boss8ArcVolleyE, "Boss8ArcVolleyE", Boss8ArcVolleyE, Boss8),
    Plain(BossPattern::Boss8Spread2A, "Boss8Spread2A", Boss8Spread2A, Boss8),
    Plain(BossPattern::Boss8Spread2B, "Boss8Spread2B", Boss8Spread2B, Boss8),
    Plain(BossPattern::Boss8Spread2C, "Boss8Spread2C", Boss8Spread2C, Boss8),
    Plain(BossPattern::Boss8Spread3A, "Boss8Spread3A", Boss8Spread3A, Boss8),
    Plain(BossPattern::Boss8Spread3B, "Boss8Spread3B", Boss8Spread3B, Boss8),
    Plain(BossPattern::Boss8Spread3C, "Boss8Spread3C", Boss8Spread3C, Boss8),
    Plain(BossPattern::Boss8Spread3D, "Boss8Spread3D", Boss8Spread3D, Boss8),
    Plain(BossPattern::Boss8Spread3E, "Boss8Spread3E", Boss8Spread3E, Boss8),
    Plain(BossPattern::Boss8Spread4, "Boss8Spread4", Boss8Spread4, Boss8),
    Aimed(BossPattern::Boss3Ring30B, "Boss3Ring30B", Boss3Ring30B, Boss8),
};
// This is the same compile-time check as for kBosses, read through each row's pattern field.
// BossPatternRowOf indexes by the pattern's value with no search, so row i must carry the pattern
// whose value is i. If EveryRowInIdOrder rejects the table, the build stops here instead of a
// lookup returning a neighbouring array with the wrong owner or reset rule.
static_assert(EveryRowInIdOrder(kBossPatternArrays, &BossPatternRow::pattern));

}  // namespace

// The span views kBosses itself, which has static storage, so it stays valid for the whole run.
// Its size is the table's eight rows, in BossId order.
std::span<const BossRow> Bosses() { return kBosses; }

// The precondition is that boss is one of the eight ids listed in kBosses, since the value indexes
// the array unchecked. For example, if BossId::Boss1's value is 0, BossId::Boss3 reads row 2:
// record &Boss3, starting hit points 1500.
const BossRow& BossRowOf(BossId boss) { return kBosses[static_cast<int>(boss)]; }

// The span views the whole constant table in BossPattern order, and stays valid for the run like
// Bosses().
std::span<const BossPatternRow> BossPatternArrays() { return kBossPatternArrays; }

// The precondition is that pattern is one of the enumerators with a row here, since its value
// indexes kBossPatternArrays unchecked. For example, if the enum starts at 0,
// BossPattern::Boss1StreamB reads row 1, an Aimed array owned by Boss1.
const BossPatternRow& BossPatternRowOf(BossPattern pattern) { return kBossPatternArrays[static_cast<int>(pattern)]; }
