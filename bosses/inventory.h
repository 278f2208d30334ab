// The inventory of the bosses: a row per boss with its record and the arrays of its destruction, and
// a row per attack-pattern array. The reset, the runner's state dump and the passes over every boss
// or every bullet walk these rows. The homing sets of the bosses are rows of homing/inventory.h.
#pragma once
#include <span>

#include "bosses/records.h"
#include "enemies/bullet_arrays.h"

struct BossRow {
    const char* name;  // "Boss1" ... "Boss8"
    BossRecord* record;
    float startHp;
    BlastRecord* smallBlasts;
    BlastRecord* bigBlasts;
};

// Bosses 1 to 8 in number order.
std::span<const BossRow> Bosses();

// ---- The attack-pattern arrays ------------------------------------------------------------------------

// Every attack-pattern array, named once: each entry is the array and the boss whose turn of the reset
// resets it, under the shape of the array's operations (bosses/patterns.h):
//   GroupedVolley    falling volleys timed by a fire controller: Draw, Spawn(slot, first), Fire, Move
//   SelfArmedVolley  boss 1's arc volleys A and B: Draw, Fire, Move (the Fire arms the slots itself)
//   Spread           spreads armed directly by the stage scripts: Draw, Spawn(int), Move
//   Fan              aimed fans: Draw, Spawn(slot, first), Fire, Move
//   Ring             rings: Draw, Spawn(slot), Fire, Move
//   QuadShot         boss 1's quad shot: Draw, Fire, Move (the Fire arms the slots itself)
//   Chain            aimed streams and lightning chains, armed directly: Draw, Spawn(int), Move
// The entries are in the reset's order: boss by boss, each boss's turn also covering boss 7's first
// two twin shots and its columns (in boss 2's turn) and boss 3's second thirty-ring (in boss 8's).
// Each use passes one macro per shape, in the order above; the inventory below makes the rows from
// it, bosses/patterns.h the operations.
#define BOSS_PATTERN_LIST(GroupedVolley, SelfArmedVolley, Spread, Fan, Ring, QuadShot, Chain)          \
    /* boss 1's turn */                                                                                \
    Chain(Boss1StreamA, Boss1) Chain(Boss1StreamB, Boss1) Chain(Boss1Lightning5A, Boss1)               \
    Chain(Boss1Lightning5B, Boss1) GroupedVolley(Boss1TwinShotA, Boss1)                                \
    GroupedVolley(Boss1TwinShotB, Boss1) GroupedVolley(Boss1TwinShotC, Boss1)                          \
    GroupedVolley(Boss1SplitPair, Boss1) QuadShot(Boss1QuadShot, Boss1) Fan(Boss1Fan5, Boss1)          \
    Fan(Boss1Fan7A, Boss1) Fan(Boss1Fan7B, Boss1) GroupedVolley(Boss1ColumnA, Boss1)                   \
    GroupedVolley(Boss1ColumnB, Boss1) GroupedVolley(Boss1ArcVolley7, Boss1)                           \
    SelfArmedVolley(Boss1ArcVolleyA, Boss1) SelfArmedVolley(Boss1ArcVolleyB, Boss1)                    \
    Spread(Boss1Spread2, Boss1) Spread(Boss1Spread3, Boss1) Spread(Boss1Spread4, Boss1)                \
    /* boss 2's turn */                                                                                \
    Ring(Boss2Ring12A, Boss2) Ring(Boss2Ring12B, Boss2) GroupedVolley(Boss2ArcVolleyA, Boss2)          \
    GroupedVolley(Boss2ArcVolleyB, Boss2) GroupedVolley(Boss2ArcVolleyC, Boss2)                        \
    GroupedVolley(Boss2ArcVolleyD, Boss2) GroupedVolley(Boss2ArcVolleyE, Boss2)                        \
    Spread(Boss2Spread2, Boss2) Spread(Boss2Spread3A, Boss2) Spread(Boss2Spread3B, Boss2)              \
    Spread(Boss2Spread3C, Boss2) Spread(Boss2Spread4, Boss2) GroupedVolley(Boss7TwinShotA, Boss2)      \
    GroupedVolley(Boss7TwinShotB, Boss2) GroupedVolley(Boss7ColumnA, Boss2)                            \
    GroupedVolley(Boss7ColumnB, Boss2)                                                                 \
    /* boss 3's turn */                                                                                \
    GroupedVolley(Boss3TwinShotA, Boss3) GroupedVolley(Boss3TwinShotB, Boss3)                          \
    Ring(Boss3Ring20, Boss3) Ring(Boss3Ring30A, Boss3) GroupedVolley(Boss3ArcVolleyA, Boss3)           \
    GroupedVolley(Boss3ArcVolleyB, Boss3) GroupedVolley(Boss3ArcVolleyC, Boss3)                        \
    GroupedVolley(Boss3ArcVolleyD, Boss3) GroupedVolley(Boss3ArcVolleyE, Boss3)                        \
    Spread(Boss3Spread2, Boss3) Spread(Boss3Spread3A, Boss3) Spread(Boss3Spread3B, Boss3)              \
    Spread(Boss3Spread3C, Boss3) Spread(Boss3Spread3D, Boss3) Spread(Boss3Spread3E, Boss3)             \
    Spread(Boss3Spread4, Boss3)                                                                        \
    /* boss 4's turn */                                                                                \
    GroupedVolley(Boss4TwinShotA, Boss4) GroupedVolley(Boss4TwinShotB, Boss4)                          \
    GroupedVolley(Boss4TwinShotC, Boss4) Ring(Boss4Ring12A, Boss4) Ring(Boss4Ring12B, Boss4)           \
    Fan(Boss4Fan3A, Boss4) Fan(Boss4Fan3B, Boss4) Chain(Boss4Lightning5A, Boss4)                       \
    Chain(Boss4Lightning5B, Boss4) Chain(Boss4Lightning5C, Boss4) Chain(Boss4Lightning5D, Boss4)       \
    Chain(Boss4Lightning8A, Boss4) Chain(Boss4Lightning8B, Boss4)                                      \
    GroupedVolley(Boss4ArcVolleyA, Boss4) GroupedVolley(Boss4ArcVolleyB, Boss4)                        \
    GroupedVolley(Boss4ArcVolleyC, Boss4) GroupedVolley(Boss4ArcVolleyD, Boss4)                        \
    GroupedVolley(Boss4ArcVolleyE, Boss4) GroupedVolley(Boss4ArcVolleyF, Boss4)                        \
    GroupedVolley(Boss4ArcVolleyG, Boss4) Spread(Boss4Spread2A, Boss4) Spread(Boss4Spread2B, Boss4)    \
    Spread(Boss4Spread2C, Boss4) Spread(Boss4Spread3A, Boss4) Spread(Boss4Spread3B, Boss4)             \
    Spread(Boss4Spread3C, Boss4) Spread(Boss4Spread3D, Boss4) Spread(Boss4Spread3E, Boss4)             \
    Spread(Boss4Spread4, Boss4)                                                                        \
    /* boss 5's turn */                                                                                \
    Fan(Boss5Fan7A, Boss5) Fan(Boss5Fan7B, Boss5) Fan(Boss5Fan5A, Boss5) Fan(Boss5Fan5B, Boss5)        \
    GroupedVolley(Boss5ArcVolleyA, Boss5) GroupedVolley(Boss5ArcVolleyB, Boss5)                        \
    GroupedVolley(Boss5ArcVolleyC, Boss5) GroupedVolley(Boss5ArcVolleyD, Boss5)                        \
    GroupedVolley(Boss5ArcVolleyE, Boss5) GroupedVolley(Boss5ArcVolleyF, Boss5)                        \
    GroupedVolley(Boss5ArcVolleyG, Boss5) Spread(Boss5Spread2A, Boss5) Spread(Boss5Spread2B, Boss5)    \
    Spread(Boss5Spread2C, Boss5) Spread(Boss5Spread3A, Boss5) Spread(Boss5Spread3B, Boss5)             \
    Spread(Boss5Spread3C, Boss5) Spread(Boss5Spread3D, Boss5) Spread(Boss5Spread3E, Boss5)             \
    Spread(Boss5Spread4, Boss5)                                                                        \
    /* boss 6's turn */                                                                                \
    GroupedVolley(Boss6TwinShotA, Boss6) GroupedVolley(Boss6TwinShotB, Boss6)                          \
    GroupedVolley(Boss6ArcVolleyA, Boss6) GroupedVolley(Boss6ArcVolleyB, Boss6)                        \
    GroupedVolley(Boss6ArcVolleyC, Boss6) GroupedVolley(Boss6ArcVolleyD, Boss6)                        \
    GroupedVolley(Boss6ArcVolleyE, Boss6) GroupedVolley(Boss6WideVolleyA, Boss6)                       \
    GroupedVolley(Boss6WideVolleyB, Boss6) Chain(Boss6Lightning6A, Boss6)                              \
    Chain(Boss6Lightning6B, Boss6) Chain(Boss6Lightning6C, Boss6) Chain(Boss6Lightning6D, Boss6)       \
    Chain(Boss6Lightning6E, Boss6) Chain(Boss6Lightning6F, Boss6) Ring(Boss6Ring30, Boss6)             \
    Spread(Boss6Spread2A, Boss6) Spread(Boss6Spread2B, Boss6) Spread(Boss6Spread2C, Boss6)             \
    Spread(Boss6Spread3A, Boss6) Spread(Boss6Spread3B, Boss6) Spread(Boss6Spread3C, Boss6)             \
    Spread(Boss6Spread3D, Boss6) Spread(Boss6Spread3E, Boss6) Spread(Boss6Spread4, Boss6)              \
    /* boss 7's turn */                                                                                \
    GroupedVolley(Boss7TwinShotC, Boss7) GroupedVolley(Boss7SplitPair, Boss7)                          \
    Ring(Boss7Ring12A, Boss7) Ring(Boss7Ring12B, Boss7) GroupedVolley(Boss7ArcVolleyA, Boss7)          \
    GroupedVolley(Boss7ArcVolleyB, Boss7) GroupedVolley(Boss7ArcVolleyC, Boss7)                        \
    GroupedVolley(Boss7ArcVolleyD, Boss7) GroupedVolley(Boss7ArcVolleyE, Boss7)                        \
    GroupedVolley(Boss7WideVolleyA, Boss7) GroupedVolley(Boss7WideVolleyB, Boss7)                      \
    Spread(Boss7Spread2A, Boss7) Spread(Boss7Spread2B, Boss7) Spread(Boss7Spread2C, Boss7)             \
    Spread(Boss7Spread3A, Boss7) Spread(Boss7Spread3B, Boss7) Spread(Boss7Spread3C, Boss7)             \
    Spread(Boss7Spread3D, Boss7) Spread(Boss7Spread3E, Boss7) Spread(Boss7Spread4, Boss7)              \
    /* boss 8's turn */                                                                                \
    GroupedVolley(Boss8ArcVolleyA, Boss8) GroupedVolley(Boss8ArcVolleyB, Boss8)                        \
    GroupedVolley(Boss8ArcVolleyC, Boss8) GroupedVolley(Boss8ArcVolleyD, Boss8)                        \
    GroupedVolley(Boss8ArcVolleyE, Boss8) Spread(Boss8Spread2A, Boss8) Spread(Boss8Spread2B, Boss8)    \
    Spread(Boss8Spread2C, Boss8) Spread(Boss8Spread3A, Boss8) Spread(Boss8Spread3B, Boss8)             \
    Spread(Boss8Spread3C, Boss8) Spread(Boss8Spread3D, Boss8) Spread(Boss8Spread3E, Boss8)             \
    Spread(Boss8Spread4, Boss8) Ring(Boss3Ring30B, Boss8)

// The row of every pattern array, in the list's order.
std::span<const BulletArrayRow> BossPatternArrays();
