// The inventory of the bosses: a row per boss with its record and the arrays of its destruction,
// and a row per attack-pattern array. The reset, the runner's state dump and the passes over every
// boss or every bullet walk these rows. The homing sets of the bosses are rows of
// state/homing_inventory.h.
#pragma once
#include <cstdint>
#include <span>

#include "state/boss_records.h"
#include "state/bullet_arrays.h"

// ---- The bosses -------------------------------------------------------------------------------------

// A boss's row, indexed by BossId:
//   boss         the row's id
//   name         "Boss1" ... "Boss8"
//   record       the boss's state record
//   startHp      the hit points every reset gives it
//   smallBlasts, bigBlasts  the blasts of its destruction sequence
struct BossRow {
    BossId boss;
    const char* name;
    BossRecord* record;
    float startHp;
    BlastRecord* smallBlasts;
    BlastRecord* bigBlasts;
};

// Bosses 1 to 8 in number order.
std::span<const BossRow> Bosses();
const BossRow& BossRowOf(BossId boss);

// ---- The attack-pattern arrays ----------------------------------------------------------------------

// Every attack-pattern instance, in the reset's order: boss by boss, each boss's turn also covering
// boss 7's first two twin shots and its columns (in boss 2's turn) and boss 3's second thirty-ring
// (in boss 8's). An instance's array and its operations (bosses/patterns.h) carry its name.
enum class BossPattern : int32_t {
    // Boss 1's turn
    Boss1StreamA,
    Boss1StreamB,
    Boss1Lightning5A,
    Boss1Lightning5B,
    Boss1TwinShotA,
    Boss1TwinShotB,
    Boss1TwinShotC,
    Boss1SplitPair,
    Boss1QuadShot,
    Boss1Fan5,
    Boss1Fan7A,
    Boss1Fan7B,
    Boss1ColumnA,
    Boss1ColumnB,
    Boss1ArcVolley7,
    Boss1ArcVolleyA,
    Boss1ArcVolleyB,
    Boss1Spread2,
    Boss1Spread3,
    Boss1Spread4,
    // Boss 2's turn
    Boss2Ring12A,
    Boss2Ring12B,
    Boss2ArcVolleyA,
    Boss2ArcVolleyB,
    Boss2ArcVolleyC,
    Boss2ArcVolleyD,
    Boss2ArcVolleyE,
    Boss2Spread2,
    Boss2Spread3A,
    Boss2Spread3B,
    Boss2Spread3C,
    Boss2Spread4,
    Boss7TwinShotA,
    Boss7TwinShotB,
    Boss7ColumnA,
    Boss7ColumnB,
    // Boss 3's turn
    Boss3TwinShotA,
    Boss3TwinShotB,
    Boss3Ring20,
    Boss3Ring30A,
    Boss3ArcVolleyA,
    Boss3ArcVolleyB,
    Boss3ArcVolleyC,
    Boss3ArcVolleyD,
    Boss3ArcVolleyE,
    Boss3Spread2,
    Boss3Spread3A,
    Boss3Spread3B,
    Boss3Spread3C,
    Boss3Spread3D,
    Boss3Spread3E,
    Boss3Spread4,
    // Boss 4's turn
    Boss4TwinShotA,
    Boss4TwinShotB,
    Boss4TwinShotC,
    Boss4Ring12A,
    Boss4Ring12B,
    Boss4Fan3A,
    Boss4Fan3B,
    Boss4Lightning5A,
    Boss4Lightning5B,
    Boss4Lightning5C,
    Boss4Lightning5D,
    Boss4Lightning8A,
    Boss4Lightning8B,
    Boss4ArcVolleyA,
    Boss4ArcVolleyB,
    Boss4ArcVolleyC,
    Boss4ArcVolleyD,
    Boss4ArcVolleyE,
    Boss4ArcVolleyF,
    Boss4ArcVolleyG,
    Boss4Spread2A,
    Boss4Spread2B,
    Boss4Spread2C,
    Boss4Spread3A,
    Boss4Spread3B,
    Boss4Spread3C,
    Boss4Spread3D,
    Boss4Spread3E,
    Boss4Spread4,
    // Boss 5's turn
    Boss5Fan7A,
    Boss5Fan7B,
    Boss5Fan5A,
    Boss5Fan5B,
    Boss5ArcVolleyA,
    Boss5ArcVolleyB,
    Boss5ArcVolleyC,
    Boss5ArcVolleyD,
    Boss5ArcVolleyE,
    Boss5ArcVolleyF,
    Boss5ArcVolleyG,
    Boss5Spread2A,
    Boss5Spread2B,
    Boss5Spread2C,
    Boss5Spread3A,
    Boss5Spread3B,
    Boss5Spread3C,
    Boss5Spread3D,
    Boss5Spread3E,
    Boss5Spread4,
    // Boss 6's turn
    Boss6TwinShotA,
    Boss6TwinShotB,
    Boss6ArcVolleyA,
    Boss6ArcVolleyB,
    Boss6ArcVolleyC,
    Boss6ArcVolleyD,
    Boss6ArcVolleyE,
    Boss6WideVolleyA,
    Boss6WideVolleyB,
    Boss6Lightning6A,
    Boss6Lightning6B,
    Boss6Lightning6C,
    Boss6Lightning6D,
    Boss6Lightning6E,
    Boss6Lightning6F,
    Boss6Ring30,
    Boss6Spread2A,
    Boss6Spread2B,
    Boss6Spread2C,
    Boss6Spread3A,
    Boss6Spread3B,
    Boss6Spread3C,
    Boss6Spread3D,
    Boss6Spread3E,
    Boss6Spread4,
    // Boss 7's turn
    Boss7TwinShotC,
    Boss7SplitPair,
    Boss7Ring12A,
    Boss7Ring12B,
    Boss7ArcVolleyA,
    Boss7ArcVolleyB,
    Boss7ArcVolleyC,
    Boss7ArcVolleyD,
    Boss7ArcVolleyE,
    Boss7WideVolleyA,
    Boss7WideVolleyB,
    Boss7Spread2A,
    Boss7Spread2B,
    Boss7Spread2C,
    Boss7Spread3A,
    Boss7Spread3B,
    Boss7Spread3C,
    Boss7Spread3D,
    Boss7Spread3E,
    Boss7Spread4,
    // Boss 8's turn
    Boss8ArcVolleyA,
    Boss8ArcVolleyB,
    Boss8ArcVolleyC,
    Boss8ArcVolleyD,
    Boss8ArcVolleyE,
    Boss8Spread2A,
    Boss8Spread2B,
    Boss8Spread2C,
    Boss8Spread3A,
    Boss8Spread3B,
    Boss8Spread3C,
    Boss8Spread3D,
    Boss8Spread3E,
    Boss8Spread4,
    Boss3Ring30B,
    Count
};

// The row of a pattern's array, as every pass over bullets sees it (the array's name, layout, count,
// reset rule and the boss whose turn of the reset resets it), with the pattern it belongs to.
struct BossPatternRow : BulletArrayRow {
    BossPattern pattern;
};

// Every pattern's row, indexed by BossPattern.
std::span<const BossPatternRow> BossPatternArrays();
const BossPatternRow& BossPatternRowOf(BossPattern pattern);
