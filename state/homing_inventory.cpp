/*
 * Gives each homing set one constant row: its global lock-marker and missile arrays with their
 * shared count, its shape, launch offset, drift, bounds and look by ship type, plus either the
 * small-enemy type and lock reach or the boss and its damage rate. The rows are constexpr, but the
 * arrays they point to are mutable globals, so the table is fixed while the state it names
 * changes. HomingSets hands out every row so that code such as the game reset can walk them all,
 * parking each set's markers and missiles. HomingSetRowOf finds one row by its position, so row
 * order must follow the enum.
 */
#include "state/homing_inventory.h"

#include "state/table_checks.h"

namespace {

// Drift steps for the J-shape rows: -1 moves a record leftwards during its launch drift.
constexpr int8_t L = -1;
// +1 moves a record rightwards during its launch drift.
constexpr int8_t R = 1;

// Ship 1 sees sprites, ship 2 sees lightning, and any other ship sees nothing; every small-enemy
// row and every boss's left side except boss 8 uses this.
constexpr HomingLooks kSpriteOrLightning{.ship1 = HomingLook::Sprite, .ship2 = HomingLook::Lightning,
                                         .otherShips = HomingLook::Nothing};
// Sprites for ship 1 only; every boss's right side uses this, so ship 2 sees nothing there.
constexpr HomingLooks kSpriteOnly{.ship1 = HomingLook::Sprite, .ship2 = HomingLook::Nothing,
                                  .otherShips = HomingLook::Nothing};
// Lightning with every ship type; only boss 8's left side uses it.
constexpr HomingLooks kAlwaysLightning{.ship1 = HomingLook::Lightning, .ship2 = HomingLook::Lightning,
                                       .otherShips = HomingLook::Lightning};

// Per the window in LockReach, this reach is x in [ex - 280, ex + 60] and y in [ey - 200, ey + 60]
// around the slot at (ex, ey).
constexpr LockReach kReachB{.mx = 20, .my = 40, .c = 60};
// This gives x in [ex - 260, ex + 60] and y in [ey - 180, ey + 60].
constexpr LockReach kReachC{.mx = 40, .my = 60, .c = 60};
// Shared by types J and K: x in [ex - 280, ex + 60] and y in [ey - 220, ey + 60].
constexpr LockReach kReachJK{.mx = 20, .my = 20, .c = 60};
// Shared by types M and N; my = 0 leaves the full 240 above, so y runs over [ey - 240, ey + 60].
constexpr LockReach kReachMN{.mx = 20, .my = 0, .c = 60};
// Shared by types S and V: x in [ex - 270, ex + 60] and y in [ey - 210, ey + 60].
constexpr LockReach kReachSV{.mx = 30, .my = 30, .c = 60};
// Shared by the four five-missile types AG to AJ, and the widest window: x in [ex - 260, ex + 80]
// and y in [ey - 200, ey + 80].
constexpr LockReach kReachFormation{.mx = 40, .my = 40, .c = 80};

// Row i must describe set i, because HomingSetRowOf reads by position; that gives 28 rows, 12
// small-enemy and 16 boss. Fields a row leaves out keep their defaults. Boss rows have no drift,
// no zako and a zero reach. Small-enemy rows have a null boss and zero damage. Among the AG-shape
// rows, AH to AJ differ from AG only in their arrays and type and in startDy, xBound and hitY,
// each a step apart. Boss 1 deals 100 points a second, every other boss 150.
constexpr HomingSetRow kHomingSets[] = {
    {.set = HomingSet::ZakoB, .name = "ZakoB", .markers = ZakoBLockMarkers, .missiles = ZakoBHomingMissiles,
     .count = kZakoBLockMarkerCount, .shape = HomingShape::J, .startDx = 20, .startDy = 10, .drift = {L, L, R},
     .xBound = 540, .hitY = 20, .look = kSpriteOrLightning, .zako = ZakoType::B, .reach = kReachB},
    {.set = HomingSet::ZakoC, .name = "ZakoC", .markers = ZakoCLockMarkers, .missiles = ZakoCHomingMissiles,
     .count = kZakoCLockMarkerCount, .shape = HomingShape::J, .startDx = 20, .startDy = 10, .drift = {R, R, L},
     .xBound = 540, .hitY = 20, .look = kSpriteOrLightning, .zako = ZakoType::C, .reach = kReachC},
    {.set = HomingSet::ZakoJ, .name = "ZakoJ", .markers = ZakoJLockMarkers, .missiles = ZakoJHomingMissiles,
     .count = kZakoJLockMarkerCount, .shape = HomingShape::J, .startDx = 20, .startDy = 10, .drift = {L, L, R},
     .xBound = 540, .hitY = 20, .look = kSpriteOrLightning, .zako = ZakoType::J, .reach = kReachJK},
    {.set = HomingSet::ZakoK, .name = "ZakoK", .markers = ZakoKLockMarkers, .missiles = ZakoKHomingMissiles,
     .count = kZakoKLockMarkerCount, .shape = HomingShape::J, .startDx = 20, .startDy = 10, .drift = {R, R, L},
     .xBound = 540, .hitY = 20, .look = kSpriteOrLightning, .zako = ZakoType::K, .reach = kReachJK},
    {.set = HomingSet::ZakoM, .name = "ZakoM", .markers = ZakoMLockMarkers, .missiles = ZakoMHomingMissiles,
     .count = kZakoMLockMarkerCount, .shape = HomingShape::J, .startDx = 20, .startDy = 10, .drift = {L, L, R},
     .xBound = 540, .hitY = 20, .look = kSpriteOrLightning, .zako = ZakoType::M, .reach = kReachMN},
    {.set = HomingSet::ZakoN, .name = "ZakoN", .markers = ZakoNLockMarkers, .missiles = ZakoNHomingMissiles,
     .count = kZakoNLockMarkerCount, .shape = HomingShape::J, .startDx = 20, .startDy = 10, .drift = {R, R, L},
     .xBound = 540, .hitY = 20, .look = kSpriteOrLightning, .zako = ZakoType::N, .reach = kReachMN},
    {.set = HomingSet::ZakoS, .name = "ZakoS", .markers = ZakoSLockMarkers, .missiles = ZakoSHomingMissiles,
     .count = kZakoSLockMarkerCount, .shape = HomingShape::J, .startDx = 20, .startDy = 10, .drift = {L, L, L},
     .xBound = 540, .hitY = 20, .look = kSpriteOrLightning, .zako = ZakoType::S, .reach = kReachSV},
    {.set = HomingSet::ZakoV, .name = "ZakoV", .markers = ZakoVLockMarkers, .missiles = ZakoVHomingMissiles,
     .count = kZakoVLockMarkerCount, .shape = HomingShape::J, .startDx = 20, .startDy = 10, .drift = {R, R, R},
     .xBound = 540, .hitY = 20, .look = kSpriteOrLightning, .zako = ZakoType::V, .reach = kReachSV},
    {.set = HomingSet::ZakoAG, .name = "ZakoAG", .markers = ZakoAGLockMarkers, .missiles = ZakoAGHomingMissiles,
     .count = kZakoAGLockMarkerCount, .shape = HomingShape::AG, .startDx = 20, .startDy = 10,
     .xBound = 540, .hitY = 20, .look = kSpriteOrLightning, .zako = ZakoType::AG, .reach = kReachFormation},
    {.set = HomingSet::ZakoAH, .name = "ZakoAH", .markers = ZakoAHLockMarkers, .missiles = ZakoAHHomingMissiles,
     .count = kZakoAHLockMarkerCount, .shape = HomingShape::AG, .startDx = 20, .startDy = 9,
     .xBound = 541, .hitY = 21, .look = kSpriteOrLightning, .zako = ZakoType::AH, .reach = kReachFormation},
    {.set = HomingSet::ZakoAI, .name = "ZakoAI", .markers = ZakoAILockMarkers, .missiles = ZakoAIHomingMissiles,
     .count = kZakoAILockMarkerCount, .shape = HomingShape::AG, .startDx = 20, .startDy = 9,
     .xBound = 542, .hitY = 22, .look = kSpriteOrLightning, .zako = ZakoType::AI, .reach = kReachFormation},
    {.set = HomingSet::ZakoAJ, .name = "ZakoAJ", .markers = ZakoAJLockMarkers, .missiles = ZakoAJHomingMissiles,
     .count = kZakoAJLockMarkerCount, .shape = HomingShape::AG, .startDx = 20, .startDy = 8,
     .xBound = 543, .hitY = 23, .look = kSpriteOrLightning, .zako = ZakoType::AJ, .reach = kReachFormation},
    // The left side starts beside the ship's left wing, the right side beside its right wing.
    {.set = HomingSet::Boss1Left, .name = "Boss1Left", .markers = Boss1LeftLockMarkers,
     .missiles = Boss1LeftHomingMissiles, .count = kBoss1LockMarkerCount, .shape = HomingShape::Boss,
     .startDx = -20, .startDy = 10, .xBound = 540, .hitY = 20, .look = kSpriteOrLightning,
     .boss = &Boss1, .damage = 100},
    {.set = HomingSet::Boss1Right, .name = "Boss1Right", .markers = Boss1RightLockMarkers,
     .missiles = Boss1RightHomingMissiles, .count = kBoss1LockMarkerCount, .shape = HomingShape::Boss,
     .startDx = 60, .startDy = 10, .xBound = 540, .hitY = 20, .look = kSpriteOnly,
     .boss = &Boss1, .damage = 100},
    {.set = HomingSet::Boss2Left, .name = "Boss2Left", .markers = Boss2LeftLockMarkers,
     .missiles = Boss2LeftHomingMissiles, .count = kBoss2LockMarkerCount, .shape = HomingShape::Boss,
     .startDx = -20, .startDy = 10, .xBound = 540, .hitY = 20, .look = kSpriteOrLightning,
     .boss = &Boss2, .damage = 150},
    {.set = HomingSet::Boss2Right, .name = "Boss2Right", .markers = Boss2RightLockMarkers,
     .missiles = Boss2RightHomingMissiles, .count = kBoss2LockMarkerCount, .shape = HomingShape::Boss,
     .startDx = 60, .startDy = 10, .xBound = 540, .hitY = 20, .look = kSpriteOnly,
     .boss = &Boss2, .damage = 150},
    {.set = HomingSet::Boss3Left, .name = "Boss3Left", .markers = Boss3LeftLockMarkers,
     .missiles = Boss3LeftHomingMissiles, .count = kBoss3LockMarkerCount, .shape = HomingShape::Boss,
     .startDx = -20, .startDy = 10, .xBound = 540, .hitY = 20, .look = kSpriteOrLightning,
     .boss = &Boss3, .damage = 150},
    {.set = HomingSet::Boss3Right, .name = "Boss3Right", .markers = Boss3RightLockMarkers,
     .missiles = Boss3RightHomingMissiles, .count = kBoss3LockMarkerCount, .shape = HomingShape::Boss,
     .startDx = 60, .startDy = 10, .xBound = 540, .hitY = 20, .look = kSpriteOnly,
     .boss = &Boss3, .damage = 150},
    {.set = HomingSet::Boss4Left, .name = "Boss4Left", .markers = Boss4LeftLockMarkers,
     .missiles = Boss4LeftHomingMissiles, .count = kBoss4LockMarkerCount, .shape = HomingShape::Boss,
     .startDx = -20, .startDy = 10, .xBound = 540, .hitY = 20, .look = kSpriteOrLightning,
     .boss = &Boss4, .damage = 150},
    {.set = HomingSet::Boss4Right, .name = "Boss4Right", .markers = Boss4RightLockMarkers,
     .missiles = Boss4RightHomingMissiles, .count = kBoss4LockMarkerCount, .shape = HomingShape::Boss,
     .startDx = 60, .startDy = 10, .xBound = 540, .hitY = 20, .look = kSpriteOnly,
     .boss = &Boss4, .damage = 150},
    {.set = HomingSet::Boss5Left, .name = "Boss5Left", .markers = Boss5LeftLockMarkers,
     .missiles = Boss5LeftHomingMissiles, .count = kBoss5LockMarkerCount, .shape = HomingShape::Boss,
     .startDx = -20, .startDy = 10, .xBound = 540, .hitY = 20, .look = kSpriteOrLightning,
     .boss = &Boss5, .damage = 150},
    {.set = HomingSet::Boss5Right, .name = "Boss5Right", .markers = Boss5RightLockMarkers,
     .missiles = Boss5RightHomingMissiles, .count = kBoss5LockMarkerCount, .shape = HomingShape::Boss,
     .startDx = 60, .startDy = 10, .xBound = 540, .hitY = 20, .look = kSpriteOnly,
     .boss = &Boss5, .damage = 150},
    {.set = HomingSet::Boss6Left, .name = "Boss6Left", .markers = Boss6LeftLockMarkers,
     .missiles = Boss6LeftHomingMissiles, .count = kBoss6LockMarkerCount, .shape = HomingShape::Boss,
     .startDx = -20, .startDy = 10, .xBound = 540, .hitY = 20, .look = kSpriteOrLightning,
     .boss = &Boss6, .damage = 150},
    {.set = HomingSet::Boss6Right, .name = "Boss6Right", .markers = Boss6RightLockMarkers,
     .missiles = Boss6RightHomingMissiles, .count = kBoss6LockMarkerCount, .shape = HomingShape::Boss,
     .startDx = 60, .startDy = 10, .xBound = 540, .hitY = 20, .look = kSpriteOnly,
     .boss = &Boss6, .damage = 150},
    {.set = HomingSet::Boss7Left, .name = "Boss7Left", .markers = Boss7LeftLockMarkers,
     .missiles = Boss7LeftHomingMissiles, .count = kBoss7LockMarkerCount, .shape = HomingShape::Boss,
     .startDx = -20, .startDy = 10, .xBound = 540, .hitY = 20, .look = kSpriteOrLightning,
     .boss = &Boss7, .damage = 150},
    {.set = HomingSet::Boss7Right, .name = "Boss7Right", .markers = Boss7RightLockMarkers,
     .missiles = Boss7RightHomingMissiles, .count = kBoss7LockMarkerCount, .shape = HomingShape::Boss,
     .startDx = 60, .startDy = 10, .xBound = 540, .hitY = 20, .look = kSpriteOnly,
     .boss = &Boss7, .damage = 150},
    // Boss 8's left side is a lightning whatever the ship; its right side looks like the others'.
    {.set = HomingSet::Boss8Left, .name = "Boss8Left", .markers = Boss8LeftLockMarkers,
     .missiles = Boss8LeftHomingMissiles, .count = kBoss8LockMarkerCount, .shape = HomingShape::Boss,
     .startDx = -20, .startDy = 10, .xBound = 540, .hitY = 20, .look = kAlwaysLightning,
     .boss = &Boss8, .damage = 150},
    {.set = HomingSet::Boss8Right, .name = "Boss8Right", .markers = Boss8RightLockMarkers,
     .missiles = Boss8RightHomingMissiles, .count = kBoss8LockMarkerCount, .shape = HomingShape::Boss,
     .startDx = 60, .startDy = 10, .xBound = 540, .hitY = 20, .look = kSpriteOnly,
     .boss = &Boss8, .damage = 150},
};
// Compile-time check over each row's set field; HomingSetRowOf depends on it, so any added,
// removed or reordered row must keep this passing.
static_assert(EveryRowInIdOrder(kHomingSets, &HomingSetRow::set));

}  // namespace

// All rows in enum order; the resets walk it to park every marker and missile.
std::span<const HomingSetRow> HomingSets() { return kHomingSets; }

// Indexes by the enum's integer value with no range check, so set must be a real set and never
// HomingSet::Count.
const HomingSetRow& HomingSetRowOf(HomingSet set) { return kHomingSets[static_cast<int>(set)]; }
