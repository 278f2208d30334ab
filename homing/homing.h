// The homing missiles and the boss lock-on pass. The stages call every set's Draw and Move each
// frame; nothing calls a launcher or the boss lock-on pass, so in play the sets stay parked. Each
// routine is one line over its set's inventory row (homing/inventory.h).
#pragma once

#include "homing/inventory.h"

// The shared rules, for any set.
void LaunchHomingSet(const HomingSetRow& set);
void MoveHomingSet(const HomingSetRow& set);
void DrawHomingSet(const HomingSetRow& set);

#define HOMING_SMALL_SETS(X) X(B) X(C) X(J) X(K) X(M) X(N) X(S) X(V) X(AG) X(AH) X(AI) X(AJ)
#define HOMING_BOSS_SETS(X)                                                                           \
    X(Boss1Left) X(Boss1Right) X(Boss2Left) X(Boss2Right) X(Boss3Left) X(Boss3Right) X(Boss4Left)     \
    X(Boss4Right) X(Boss5Left) X(Boss5Right) X(Boss6Left) X(Boss6Right) X(Boss7Left) X(Boss7Right)    \
    X(Boss8Left) X(Boss8Right)

#define HOMING_DECLARE(name)      \
    void DrawHoming##name(int);   \
    void LaunchHoming##name(int); \
    void MoveHoming##name(int);
HOMING_SMALL_SETS(HOMING_DECLARE)
HOMING_BOSS_SETS(HOMING_DECLARE)
#undef HOMING_DECLARE

// The boss lock-on pass: every boss whose lock box holds the aim point ahead of the ship has all
// the markers of both its sides offered to its setters.
void UpdateBossLockOn();

#define HOMING_DECLARE_SETTER(name) void Lock##name(int marker);
HOMING_BOSS_SETS(HOMING_DECLARE_SETTER)
#undef HOMING_DECLARE_SETTER
