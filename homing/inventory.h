// The inventory of the homing weapon: a row per homing set, the lock markers of one lockable target
// (a small-enemy type, or one side of a boss) with the missiles that fly to them and the numbers
// that set them apart. One implementation (homing/missiles.cpp) works every set from its row. The
// rows name records only, so the resets below the weapon can walk them.
#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "bosses/records.h"
#include "enemies/records.h"
#include "homing/records.h"

// J: three missiles with a launch vector and a sideways launch drift. AG: five missiles, neither.
// Boss: the AG shape with its own start points, speed and hit action.
enum class HomingShape : uint8_t { J, AG, Boss };

enum class HomingLook : uint8_t { Nothing, Sprite, Lightning };

// How near the lock-on origin must come to lock a small enemy's slot at (ex, ey): it must lie in
// [ex - 300 + mx, ex + c] x [ey - 240 + my, ey + c].
struct LockReach {
    int mx, my, c;
};

struct HomingSetRow {
    const char* name;  // "ZakoB" ... "ZakoAJ", "Boss1Left" ... "Boss8Right"
    LockMarker* markers;
    HomingMissile* missiles;
    int count;         // markers and missiles alike
    HomingShape shape;
    float startDx;     // launch point relative to the ship
    float startDy;
    int8_t drift[3];   // J shape: -1 leftwards, 1 rightwards, for records 0 to 2
    int xBound;        // upper x bound of the marker's on-screen test and of the park test
    int hitY;          // lower bound of the hit's y range
    HomingLook look[3];  // with ship type 1, ship type 2, any other ship type
    std::optional<ZakoType> zako;  // small-enemy sets: the type whose slots the lock-on pass locks and the
                       // missiles destroy
    LockReach reach;   // small-enemy sets: the lock-on pass's reach
    int bossNumber;    // boss sets: the boss they damage, 1 to 8, at `damage` points a second
    BossRecord* boss;
    float damage;
};

// The twelve small-enemy sets in letter order, then each boss's left and right sets.
std::span<const HomingSetRow> HomingSets();
const HomingSetRow* FindHomingSet(const char* name);
