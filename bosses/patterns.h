// The bosses' attack patterns: 161 instances, each one fixed bullet array of bosses/records.h with
// the operations the stage scripts call by name. An operation is its verb followed by the instance
// name (FireBoss1TwinShotB, MoveBoss1Fan5, DrawBoss1Fan5, SpawnBoss1Lightning5A).
//
// The per-frame operations (Draw, Move, Fire, and the direct Spawn of spreads and chains) take one
// int that they ignore. A grouped Spawn(slot, first) arms one slot of the group starting at `first`
// and is called only by the instance's own Fire; a ring's Spawn takes the slot alone. Boss 1's arc
// volleys A and B and the quad shot have no Spawn: their Fire arms the slots itself.
//
// Every instance is an entry of the list of bosses/inventory.h, which names each array once under
// the shape of its operations; the operations are declared from it here and defined from it in
// bosses/volleys.cpp, aimed.cpp and chains.cpp, each passing BOSS_NO_PATTERN for the shapes it does
// not define.
#pragma once
#include <cstdint>

#include "bosses/inventory.h"

#define BOSS_NO_PATTERN(name, owner)
#define BOSS_ALL_PATTERNS(X) BOSS_PATTERN_LIST(X, X, X, X, X, X, X)

// ---- Operations -----------------------------------------------------------------------------------
#define BOSS_DECLARE_DRAW_MOVE(name)                                                                   \
    void Draw##name(int);                                                                              \
    void Move##name(int);
#define BOSS_DECLARE_GROUPED(name, owner)                                                              \
    BOSS_DECLARE_DRAW_MOVE(name)                                                                       \
    void Spawn##name(int slot, int first);                                                             \
    void Fire##name(int);
#define BOSS_DECLARE_SELF_ARMED(name, owner)                                                           \
    BOSS_DECLARE_DRAW_MOVE(name)                                                                       \
    void Fire##name(int);
#define BOSS_DECLARE_DIRECT(name, owner)                                                               \
    BOSS_DECLARE_DRAW_MOVE(name)                                                                       \
    void Spawn##name(int);
#define BOSS_DECLARE_RING(name, owner)                                                                 \
    BOSS_DECLARE_DIRECT(name, owner)                                                                   \
    void Fire##name(int);

BOSS_PATTERN_LIST(BOSS_DECLARE_GROUPED, BOSS_DECLARE_SELF_ARMED, BOSS_DECLARE_DIRECT, BOSS_DECLARE_GROUPED,
                  BOSS_DECLARE_RING, BOSS_DECLARE_SELF_ARMED, BOSS_DECLARE_DIRECT)
