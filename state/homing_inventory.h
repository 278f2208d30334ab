// The inventory of the homing weapon: a row per homing set, the lock markers of one lockable target
// (a small-enemy type, or one side of a boss) with the missiles that fly to them and the numbers
// that set them apart. One implementation (homing/missiles.cpp) works every set from its row. The
// rows name records only, so the resets below the weapon can walk them.
#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "state/boss_records.h"
#include "state/homing_records.h"
#include "state/zako_records.h"

// The twelve small-enemy sets in letter order, then each boss's left and right sets. The routines
// of a set carry the type's letters or the boss and side: DrawHomingB, MoveHomingBoss3Right.
enum class HomingSet : int32_t {
    ZakoB,
    ZakoC,
    ZakoJ,
    ZakoK,
    ZakoM,
    ZakoN,
    ZakoS,
    ZakoV,
    ZakoAG,
    ZakoAH,
    ZakoAI,
    ZakoAJ,
    Boss1Left,
    Boss1Right,
    Boss2Left,
    Boss2Right,
    Boss3Left,
    Boss3Right,
    Boss4Left,
    Boss4Right,
    Boss5Left,
    Boss5Right,
    Boss6Left,
    Boss6Right,
    Boss7Left,
    Boss7Right,
    Boss8Left,
    Boss8Right,
    Count
};

// J: three missiles with a launch vector and a sideways launch drift. AG: five missiles, neither.
// Boss: the AG shape with its own start points, speed and hit action.
enum class HomingShape : uint8_t { J, AG, Boss };

enum class HomingLook : uint8_t { Nothing, Sprite, Lightning };

// What a set's missiles look like with ship type 1, with ship type 2, and with any other.
struct HomingLooks {
    HomingLook ship1;
    HomingLook ship2;
    HomingLook otherShips;
};

// How near the lock-on origin must come to lock a small enemy's slot at (ex, ey): it must lie in
// [ex - 300 + mx, ex + c] x [ey - 240 + my, ey + c].
struct LockReach {
    int mx, my, c;
};

// A set's row, indexed by HomingSet:
//   set, name          the row's id and its name, "ZakoB" ... "ZakoAJ", "Boss1Left" ... "Boss8Right"
//   markers, missiles  the lock markers and the missiles that fly to them, `count` of each
//   shape              J, AG or Boss
//   startDx, startDy   the launch point relative to the ship
//   drift              J shape: -1 leftwards, 1 rightwards, for records 0 to 2
//   xBound             upper x bound of the marker's on-screen test and of the park test
//   hitY               lower bound of the hit's y range
//   look               by ship type
//   zako, reach        small-enemy sets: the type whose slots the lock-on pass locks
//                      and the missiles destroy, and the lock-on pass's reach
//   boss, damage       boss sets: the boss they damage, at `damage` points a second
struct HomingSetRow {
    HomingSet set;
    const char* name;
    LockMarker* markers;
    HomingMissile* missiles;
    int count;
    HomingShape shape;
    float startDx;
    float startDy;
    int8_t drift[3] = {};
    int xBound;
    int hitY;
    HomingLooks look;
    std::optional<ZakoType> zako = {};
    LockReach reach = {};
    BossRecord* boss = nullptr;
    float damage = 0;
};

std::span<const HomingSetRow> HomingSets();
const HomingSetRow& HomingSetRowOf(HomingSet set);
