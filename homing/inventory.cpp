/*
 * Builds the table of every homing set from each target's marker and missile arrays. Macros fill
 * in the fields fixed by each shape: J-shape small-enemy sets with per-record launch drifts,
 * AG-shape formation sets, and boss left and right pairs tied to their boss record and damage.
 * HomingSets exposes the table in order, and FindHomingSet looks up a row by exact name with a
 * linear scan.
 */
#include "homing/inventory.h"

#include <cstring>
#include <iterator>


namespace {

constexpr int8_t L = -1;
constexpr int8_t R = 1;
// Every small-enemy set looks the same: a sprite with ship type 1, lightning with ship type 2 and
// nothing with any other type.
constexpr HomingLook kZakoLooks[3] = {HomingLook::Sprite, HomingLook::Lightning, HomingLook::Nothing};

// The count comes from the marker array's size and is also used for the missile array, so that
// array must be at least as long; boss fields are left zero and null.
#define ZAKO_J(T, d0, d1, d2, reach)                                                                   \
    HomingSetRow{"Zako" #T, Zako##T##LockMarkers, Zako##T##HomingMissiles,                            \
                 static_cast<int>(std::size(Zako##T##LockMarkers)), HomingShape::J, 20, 10, {d0, d1, d2}, \
                 540, 20, {kZakoLooks[0], kZakoLooks[1], kZakoLooks[2]}, ZakoType::T, reach, 0, nullptr, 0}
// All four AG sets share kReachFormation and differ only in startDy, xBound and hitY.
#define ZAKO_AG(T, startDy, xBound, hitY)                                                                 \
    HomingSetRow{"Zako" #T, Zako##T##LockMarkers, Zako##T##HomingMissiles,                               \
                 static_cast<int>(std::size(Zako##T##LockMarkers)), HomingShape::AG, 20, startDy, {0, 0, 0}, \
                 xBound, hitY, {kZakoLooks[0], kZakoLooks[1], kZakoLooks[2]}, ZakoType::T, kReachFormation, 0, nullptr, 0}
// The left side starts beside the ship's left wing, the right side beside its right wing.
#define BOSS_SIDE(n, Side, startDx, l1, l2, l3, damage)                                                  \
    HomingSetRow{"Boss" #n #Side, Boss##n##Side##LockMarkers, Boss##n##Side##HomingMissiles,             \
                 static_cast<int>(std::size(Boss##n##Side##LockMarkers)), HomingShape::Boss, startDx, 10, \
                 {0, 0, 0}, 540, 20, {HomingLook::l1, HomingLook::l2, HomingLook::l3}, std::nullopt, {}, n, &Boss##n, \
                 damage}
// The left side starts at -20 with a sprite or lightning look, and the right side starts at 60
// with a look only for ship type 1.
#define BOSS(n, damage)                                                  \
    BOSS_SIDE(n, Left, -20, Sprite, Lightning, Nothing, damage),        \
        BOSS_SIDE(n, Right, 60, Sprite, Nothing, Nothing, damage)

// Worked through the reach rule, kReachB locks a slot at (ex, ey) when the origin's x lies in [ex
// - 280, ex + 60] and its y lies in [ey - 200, ey + 60].
constexpr LockReach kReachB{20, 40, 60}, kReachC{40, 60, 60}, kReachJK{20, 20, 60}, kReachMN{20, 0, 60},
    kReachSV{30, 30, 60}, kReachFormation{40, 40, 80};

// The lock-on pass walks the rows in this order, and FindHomingSet returns the first row whose
// name matches.
const HomingSetRow kHomingSets[] = {
    ZAKO_J(B, L, L, R, kReachB),  ZAKO_J(C, R, R, L, kReachC),  ZAKO_J(J, L, L, R, kReachJK),
    ZAKO_J(K, R, R, L, kReachJK), ZAKO_J(M, L, L, R, kReachMN), ZAKO_J(N, R, R, L, kReachMN),
    ZAKO_J(S, L, L, L, kReachSV), ZAKO_J(V, R, R, R, kReachSV),
    ZAKO_AG(AG, 10, 540, 20), ZAKO_AG(AH, 9, 541, 21), ZAKO_AG(AI, 9, 542, 22), ZAKO_AG(AJ, 8, 543, 23),
    BOSS(1, 100),            BOSS(2, 150),            BOSS(3, 150),            BOSS(4, 150),
    BOSS(5, 150),            BOSS(6, 150),            BOSS(7, 150),
    // Boss 8's left side is a lightning whatever the ship; its right side looks like the others'.
    BOSS_SIDE(8, Left, -20, Lightning, Lightning, Lightning, 150),
    BOSS_SIDE(8, Right, 60, Sprite, Nothing, Nothing, 150),
};

#undef ZAKO_J
#undef ZAKO_AG
#undef BOSS_SIDE
#undef BOSS

}  // namespace

std::span<const HomingSetRow> HomingSets() { return kHomingSets; }

// Returns nullptr when no row matches; the comparison is exact and case-sensitive, and name must
// not be null because strcmp requires it.
const HomingSetRow* FindHomingSet(const char* name) {
    for (const HomingSetRow& set : kHomingSets) {
        if (std::strcmp(set.name, name) == 0) return &set;
    }
    return nullptr;
}
