// The inventory of the homing weapon: a row per homing set, the lock markers of one lockable target
// (a small-enemy type, or one side of a boss) with the missiles that fly to them.
#pragma once
#include <span>

#include "homing/records.h"

struct HomingSetRow {
    const char* name;  // "ZakoB" ... "ZakoAJ", "Boss1Left" ... "Boss8Right"
    LockMarker* markers;
    HomingMissile* missiles;
    int count;         // markers and missiles alike
};

// The twelve small-enemy sets in letter order, then each boss's left and right sets.
std::span<const HomingSetRow> HomingSets();
