// The bosses' attack patterns: 161 instances, each one fixed bullet array of bosses/records.h with
// the operations the stage scripts call by name. An operation is its verb followed by the instance
// name (FireBoss1TwinShotB, MoveBoss1Fan5, DrawBoss1Fan5, SpawnBoss1Lightning5A).
//
// The per-frame operations (Draw, Move, Fire, and the direct Spawn of spreads and chains) take one
// int that they ignore. A grouped Spawn(slot, first) arms one slot of the group starting at `first`
// and is called only by the instance's own Fire; a ring's Spawn takes the slot alone. Boss 1's arc
// volleys A and B and the quad shot have no Spawn: their Fire arms the slots itself.
//
// The lists below name every instance once, grouped by the shape of its operations. They declare the
// operations here and build the inventory; a pass that walks every instance can use them too.
#pragma once
#include <cstdint>

#include "bosses/records.h"

// ---- Instances, by the shape of their operations ---------------------------------------------------

// Falling volleys timed by a fire controller: Draw, Spawn(slot, first), Fire, Move.
#define BOSS_TWIN_SHOT_PATTERNS(X)                                                                     \
    X(Boss1TwinShotA) X(Boss1TwinShotB) X(Boss1TwinShotC) X(Boss3TwinShotA) X(Boss3TwinShotB)          \
    X(Boss4TwinShotA) X(Boss4TwinShotB) X(Boss4TwinShotC) X(Boss6TwinShotA) X(Boss6TwinShotB)          \
    X(Boss7TwinShotA) X(Boss7TwinShotB) X(Boss7TwinShotC)
#define BOSS_SPLIT_PAIR_PATTERNS(X) X(Boss1SplitPair) X(Boss7SplitPair)
#define BOSS_COLUMN_PATTERNS(X) X(Boss1ColumnA) X(Boss1ColumnB) X(Boss7ColumnA) X(Boss7ColumnB)
#define BOSS_ARC_VOLLEY_PATTERNS(X)                                                                    \
    X(Boss2ArcVolleyA) X(Boss2ArcVolleyB) X(Boss2ArcVolleyC) X(Boss2ArcVolleyD) X(Boss2ArcVolleyE)     \
    X(Boss3ArcVolleyA) X(Boss3ArcVolleyB) X(Boss3ArcVolleyC) X(Boss3ArcVolleyD) X(Boss3ArcVolleyE)     \
    X(Boss4ArcVolleyA) X(Boss4ArcVolleyB) X(Boss4ArcVolleyC) X(Boss4ArcVolleyD) X(Boss4ArcVolleyE)     \
    X(Boss4ArcVolleyF) X(Boss4ArcVolleyG) X(Boss5ArcVolleyD) X(Boss5ArcVolleyE) X(Boss5ArcVolleyF)     \
    X(Boss5ArcVolleyG) X(Boss6ArcVolleyA) X(Boss7ArcVolleyA) X(Boss8ArcVolleyA)
#define BOSS_FRAMED_VOLLEY_PATTERNS(X)                                                                 \
    X(Boss5ArcVolleyA) X(Boss5ArcVolleyB) X(Boss5ArcVolleyC) X(Boss6ArcVolleyB) X(Boss6ArcVolleyC)     \
    X(Boss6ArcVolleyD) X(Boss6ArcVolleyE) X(Boss7ArcVolleyB) X(Boss7ArcVolleyC) X(Boss7ArcVolleyD)     \
    X(Boss7ArcVolleyE) X(Boss8ArcVolleyB) X(Boss8ArcVolleyC) X(Boss8ArcVolleyD) X(Boss8ArcVolleyE)     \
    X(Boss1ArcVolley7)
#define BOSS_WIDE_VOLLEY_PATTERNS(X)                                                                   \
    X(Boss6WideVolleyA) X(Boss6WideVolleyB) X(Boss7WideVolleyA) X(Boss7WideVolleyB)
#define BOSS_GROUPED_VOLLEY_PATTERNS(X)                                                                \
    BOSS_TWIN_SHOT_PATTERNS(X) BOSS_SPLIT_PAIR_PATTERNS(X) BOSS_COLUMN_PATTERNS(X)                     \
    BOSS_ARC_VOLLEY_PATTERNS(X) BOSS_FRAMED_VOLLEY_PATTERNS(X) BOSS_WIDE_VOLLEY_PATTERNS(X)

// Boss 1's arc volleys: Draw, Fire, Move (the Fire arms the slots itself).
#define BOSS_SELF_ARMED_VOLLEY_PATTERNS(X) X(Boss1ArcVolleyA) X(Boss1ArcVolleyB)

// Spreads, armed directly by the stage scripts: Draw, Spawn(int), Move.
#define BOSS_SPREAD_PATTERNS(X)                                                                        \
    X(Boss1Spread2) X(Boss1Spread3) X(Boss1Spread4)                                                    \
    X(Boss2Spread2) X(Boss2Spread3A) X(Boss2Spread3B) X(Boss2Spread3C) X(Boss2Spread4)                 \
    X(Boss3Spread2) X(Boss3Spread3A) X(Boss3Spread3B) X(Boss3Spread3C) X(Boss3Spread3D)                \
    X(Boss3Spread3E) X(Boss3Spread4)                                                                   \
    X(Boss4Spread2A) X(Boss4Spread2B) X(Boss4Spread2C) X(Boss4Spread3A) X(Boss4Spread3B)               \
    X(Boss4Spread3C) X(Boss4Spread3D) X(Boss4Spread3E) X(Boss4Spread4)                                 \
    X(Boss5Spread2A) X(Boss5Spread2B) X(Boss5Spread2C) X(Boss5Spread3A) X(Boss5Spread3B)               \
    X(Boss5Spread3C) X(Boss5Spread3D) X(Boss5Spread3E) X(Boss5Spread4)                                 \
    X(Boss6Spread2A) X(Boss6Spread2B) X(Boss6Spread2C) X(Boss6Spread3A) X(Boss6Spread3B)               \
    X(Boss6Spread3C) X(Boss6Spread3D) X(Boss6Spread3E) X(Boss6Spread4)                                 \
    X(Boss7Spread2A) X(Boss7Spread2B) X(Boss7Spread2C) X(Boss7Spread3A) X(Boss7Spread3B)               \
    X(Boss7Spread3C) X(Boss7Spread3D) X(Boss7Spread3E) X(Boss7Spread4)                                 \
    X(Boss8Spread2A) X(Boss8Spread2B) X(Boss8Spread2C) X(Boss8Spread3A) X(Boss8Spread3B)               \
    X(Boss8Spread3C) X(Boss8Spread3D) X(Boss8Spread3E) X(Boss8Spread4)

// Aimed fans: Draw, Spawn(slot, first), Fire, Move.
#define BOSS_FAN_PATTERNS(X)                                                                           \
    X(Boss1Fan5) X(Boss1Fan7A) X(Boss1Fan7B) X(Boss5Fan7A) X(Boss5Fan7B) X(Boss4Fan3A) X(Boss4Fan3B)   \
    X(Boss5Fan5A) X(Boss5Fan5B)

// Rings: Draw, Spawn(slot), Fire, Move.
#define BOSS_RING_PATTERNS(X)                                                                          \
    X(Boss2Ring12A) X(Boss2Ring12B) X(Boss4Ring12A) X(Boss4Ring12B) X(Boss7Ring12A) X(Boss7Ring12B)    \
    X(Boss3Ring20) X(Boss3Ring30A) X(Boss3Ring30B) X(Boss6Ring30)

// The quad shot: Draw, Fire, Move (the Fire arms the slots itself).
#define BOSS_QUAD_SHOT_PATTERNS(X) X(Boss1QuadShot)

// Aimed streams and lightning chains, armed directly by the stage scripts: Draw, Spawn(int), Move.
#define BOSS_CHAIN_PATTERNS(X)                                                                         \
    X(Boss1StreamA) X(Boss1StreamB) X(Boss1Lightning5A) X(Boss1Lightning5B)                            \
    X(Boss4Lightning5A) X(Boss4Lightning5B) X(Boss4Lightning5C) X(Boss4Lightning5D)                    \
    X(Boss4Lightning8A) X(Boss4Lightning8B)                                                            \
    X(Boss6Lightning6A) X(Boss6Lightning6B) X(Boss6Lightning6C) X(Boss6Lightning6D)                    \
    X(Boss6Lightning6E) X(Boss6Lightning6F)

// Every instance, in the order of the lists above.
#define BOSS_ALL_PATTERNS(X)                                                                           \
    BOSS_GROUPED_VOLLEY_PATTERNS(X) BOSS_SELF_ARMED_VOLLEY_PATTERNS(X) BOSS_SPREAD_PATTERNS(X)         \
    BOSS_FAN_PATTERNS(X) BOSS_RING_PATTERNS(X) BOSS_QUAD_SHOT_PATTERNS(X) BOSS_CHAIN_PATTERNS(X)

// ---- Operations -----------------------------------------------------------------------------------
#define BOSS_DECLARE_DRAW_MOVE(name)                                                                   \
    void Draw##name(int);                                                                              \
    void Move##name(int);
#define BOSS_DECLARE_GROUPED(name)                                                                     \
    BOSS_DECLARE_DRAW_MOVE(name)                                                                       \
    void Spawn##name(int slot, int first);                                                             \
    void Fire##name(int);
#define BOSS_DECLARE_SELF_ARMED(name)                                                                  \
    BOSS_DECLARE_DRAW_MOVE(name)                                                                       \
    void Fire##name(int);
#define BOSS_DECLARE_DIRECT(name)                                                                      \
    BOSS_DECLARE_DRAW_MOVE(name)                                                                       \
    void Spawn##name(int);
#define BOSS_DECLARE_RING(name)                                                                        \
    BOSS_DECLARE_DIRECT(name)                                                                          \
    void Fire##name(int);

BOSS_GROUPED_VOLLEY_PATTERNS(BOSS_DECLARE_GROUPED)
BOSS_SELF_ARMED_VOLLEY_PATTERNS(BOSS_DECLARE_SELF_ARMED)
BOSS_SPREAD_PATTERNS(BOSS_DECLARE_DIRECT)
BOSS_FAN_PATTERNS(BOSS_DECLARE_GROUPED)
BOSS_RING_PATTERNS(BOSS_DECLARE_RING)
BOSS_QUAD_SHOT_PATTERNS(BOSS_DECLARE_SELF_ARMED)
BOSS_CHAIN_PATTERNS(BOSS_DECLARE_DIRECT)

// ---- Inventory ------------------------------------------------------------------------------------
// One row per instance, for passes that walk every pattern array (counting, parking).
enum class BossPatternLayout : int32_t {
    Bullet,  // BulletRecord
    Aimed,   // AimedBulletRecord
    Ring,    // RingBulletRecord
    Fan,     // FanBulletRecord
};

struct BossPatternEntry {
    const char* name;  // the instance name, "Boss1Fan5"
    void* records;     // the instance's array, of `count` records of `layout`
    int count;
    BossPatternLayout layout;
};

constexpr int kBossPatternInstances = 161;
extern const BossPatternEntry BossPatternInventory[kBossPatternInstances];

// The number of records of the entry's array whose active flag is set.
int CountActiveRecords(const BossPatternEntry& entry);
