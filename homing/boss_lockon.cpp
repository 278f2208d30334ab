#include "homing/homing.h"
#include "state/state.h"
#include "state/table_checks.h"

namespace {

// A boss's lock box, indexed by BossId:
//   leftSet, rightSet  the homing sets of its two launcher sides
//   minY               a boss higher than this is not tested
//   right, bottom      the box runs from (40, 40) to (right, bottom) of the boss's corner, bounds
//                      included
//   placesAll          where the markers of a side go, from the boss's corner: boss 1 places only the
//   points             marker being locked, all at the first point; the others place every marker of
//                      the side, marker k at point k
//   rightLastPoint     boss 6's last right marker sits apart from its left one
struct BossLockBox {
    BossId boss;
    HomingSet leftSet;
    HomingSet rightSet;
    float minY;
    int right;
    int bottom;
    bool placesAll;
    int points[9][2];
    int rightLastPoint[2] = {};
};

constexpr BossLockBox kBoxes[] = {
    {.boss = BossId::Boss1, .leftSet = HomingSet::Boss1Left, .rightSet = HomingSet::Boss1Right,
     .minY = -10, .right = 400, .bottom = 320, .placesAll = false, .points = {{190, 150}}},
    {.boss = BossId::Boss2, .leftSet = HomingSet::Boss2Left, .rightSet = HomingSet::Boss2Right,
     .minY = -10, .right = 400, .bottom = 340, .placesAll = true, .points = {{190, 160}, {120, 120}, {260, 120}}},
    {.boss = BossId::Boss3, .leftSet = HomingSet::Boss3Left, .rightSet = HomingSet::Boss3Right,
     .minY = -10, .right = 420, .bottom = 340, .placesAll = true,
     .points = {{200, 160}, {130, 90}, {270, 90}, {80, 110}, {320, 110}}},
    {.boss = BossId::Boss4, .leftSet = HomingSet::Boss4Left, .rightSet = HomingSet::Boss4Right,
     .minY = -10, .right = 340, .bottom = 340, .placesAll = true, .points = {{190, 80}, {120, 140}, {260, 140}}},
    {.boss = BossId::Boss5, .leftSet = HomingSet::Boss5Left, .rightSet = HomingSet::Boss5Right,
     .minY = -10, .right = 340, .bottom = 340, .placesAll = true,
     .points = {{160, 100}, {110, 40}, {210, 40}, {40, 110}, {280, 110}}},
    {.boss = BossId::Boss6, .leftSet = HomingSet::Boss6Left, .rightSet = HomingSet::Boss6Right,
     .minY = 0, .right = 400, .bottom = 340, .placesAll = true,
     .points = {{200, 170}, {110, 170}, {290, 170}, {30, 110}, {370, 110}, {120, 120}, {280, 120}, {80, 70},
                {320, -40}},
     .rightLastPoint = {320, 70}},
    {.boss = BossId::Boss7, .leftSet = HomingSet::Boss7Left, .rightSet = HomingSet::Boss7Right,
     .minY = 0, .right = 460, .bottom = 340, .placesAll = true,
     .points = {{220, 120}, {150, 230}, {290, 230}, {80, 90}, {360, 90}}},
    {.boss = BossId::Boss8, .leftSet = HomingSet::Boss8Left, .rightSet = HomingSet::Boss8Right,
     .minY = 0, .right = 440, .bottom = 340, .placesAll = true,
     .points = {{220, 100}, {150, 150}, {290, 150}, {80, 70}, {360, 70}}},
};
static_assert(EveryRowInIdOrder(kBoxes, &BossLockBox::boss));

enum class Side { Left, Right };

void Lock(BossId boss, Side sideOfBoss, int i) {
    const BossLockBox& box = kBoxes[static_cast<int>(boss)];
    const bool right = sideOfBoss == Side::Right;
    const HomingSetRow& side = HomingSetRowOf(right ? box.rightSet : box.leftSet);
    if (i < 0 || i >= side.count || side.markers[i].locked != 0) return;
    side.markers[i].locked = 1;
    const int bx = static_cast<int>(side.boss->x);
    const int by = static_cast<int>(side.boss->y);
    if (!box.placesAll) {
        side.markers[i].x = bx + box.points[0][0];
        side.markers[i].y = by + box.points[0][1];
        return;
    }
    for (int k = 0; k < side.count; ++k) {
        const bool apart = right && k == 8 && boss == BossId::Boss6;
        const int* point = apart ? box.rightLastPoint : box.points[k];
        side.markers[k].x = bx + point[0];
        side.markers[k].y = by + point[1];
    }
}

}  // namespace

void UpdateBossLockOn() {
    int ox = LockOrigin.x;
    int oy = LockOrigin.y;
    // Unless the ship is in the lowest 20 pixels of its range, the aim lies further ahead.
    if ((ShipType == 1 || ShipType == 2) && PlayerY <= 400.0f) {
        ox += 50;
        oy += 50;
    }
    for (const BossLockBox& box : kBoxes) {
        const HomingSetRow& left = HomingSetRowOf(box.leftSet);
        const BossRecord& record = *left.boss;
        for (int i = 0; i < left.count; ++i) {
            if (record.notHittable != 0 || record.y < box.minY) continue;
            const int ex = static_cast<int>(record.x);
            const int ey = static_cast<int>(record.y);
            if (ex + 40 <= ox && ox <= ex + box.right && ey + 40 <= oy && oy <= ey + box.bottom) {
                Lock(box.boss, Side::Left, i);
                Lock(box.boss, Side::Right, i);
            }
        }
    }
}

void LockBoss1Left(int marker) { Lock(BossId::Boss1, Side::Left, marker); }
void LockBoss1Right(int marker) { Lock(BossId::Boss1, Side::Right, marker); }
void LockBoss2Left(int marker) { Lock(BossId::Boss2, Side::Left, marker); }
void LockBoss2Right(int marker) { Lock(BossId::Boss2, Side::Right, marker); }
void LockBoss3Left(int marker) { Lock(BossId::Boss3, Side::Left, marker); }
void LockBoss3Right(int marker) { Lock(BossId::Boss3, Side::Right, marker); }
void LockBoss4Left(int marker) { Lock(BossId::Boss4, Side::Left, marker); }
void LockBoss4Right(int marker) { Lock(BossId::Boss4, Side::Right, marker); }
void LockBoss5Left(int marker) { Lock(BossId::Boss5, Side::Left, marker); }
void LockBoss5Right(int marker) { Lock(BossId::Boss5, Side::Right, marker); }
void LockBoss6Left(int marker) { Lock(BossId::Boss6, Side::Left, marker); }
void LockBoss6Right(int marker) { Lock(BossId::Boss6, Side::Right, marker); }
void LockBoss7Left(int marker) { Lock(BossId::Boss7, Side::Left, marker); }
void LockBoss7Right(int marker) { Lock(BossId::Boss7, Side::Right, marker); }
void LockBoss8Left(int marker) { Lock(BossId::Boss8, Side::Left, marker); }
void LockBoss8Right(int marker) { Lock(BossId::Boss8, Side::Right, marker); }
