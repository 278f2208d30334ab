#include "game/state.h"
#include "homing/homing.h"

namespace {

struct BossLockBox {
    float minY;  // a boss higher than this is not tested
    int right;   // the box runs from (40, 40) to (right, bottom) of the boss's corner, bounds included
    int bottom;
    // Where the markers of a side go, from the boss's corner. Boss 1 places only the marker being
    // locked, all at the first point; the others place every marker of the side.
    bool placesAll;
    int points[9][2];
    int rightLastPoint[2];  // boss 6's last right marker sits apart from its left one
};

const BossLockBox kBoxes[8] = {
    {-10, 400, 320, false, {{190, 150}}, {0, 0}},
    {-10, 400, 340, true, {{190, 160}, {120, 120}, {260, 120}}, {0, 0}},
    {-10, 420, 340, true, {{200, 160}, {130, 90}, {270, 90}, {80, 110}, {320, 110}}, {0, 0}},
    {-10, 340, 340, true, {{190, 80}, {120, 140}, {260, 140}}, {0, 0}},
    {-10, 340, 340, true, {{160, 100}, {110, 40}, {210, 40}, {40, 110}, {280, 110}}, {0, 0}},
    {0,
     400,
     340,
     true,
     {{200, 170}, {110, 170}, {290, 170}, {30, 110}, {370, 110}, {120, 120}, {280, 120}, {80, 70}, {320, -40}},
     {320, 70}},
    {0, 460, 340, true, {{220, 120}, {150, 230}, {290, 230}, {80, 90}, {360, 90}}, {0, 0}},
    {0, 440, 340, true, {{220, 100}, {150, 150}, {290, 150}, {80, 70}, {360, 70}}, {0, 0}},
};

// Sets 12 + 2(n-1) and 13 + 2(n-1) of the inventory are boss n's left and right sides.
const HomingSetRow& Side(int boss, bool right) {
    return HomingSets()[12 + 2 * (boss - 1) + (right ? 1 : 0)];
}

void Lock(int boss, bool right, int i) {
    const HomingSetRow& side = Side(boss, right);
    if (i < 0 || i >= side.count || side.markers[i].locked != 0) return;
    side.markers[i].locked = 1;
    const BossLockBox& box = kBoxes[boss - 1];
    const int bx = static_cast<int>(side.boss->x);
    const int by = static_cast<int>(side.boss->y);
    if (!box.placesAll) {
        side.markers[i].x = bx + box.points[0][0];
        side.markers[i].y = by + box.points[0][1];
        return;
    }
    for (int k = 0; k < side.count; ++k) {
        const bool apart = right && k == 8 && boss == 6;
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
    for (int boss = 1; boss <= 8; ++boss) {
        const HomingSetRow& left = Side(boss, false);
        const BossRecord& record = *left.boss;
        const BossLockBox& box = kBoxes[boss - 1];
        for (int i = 0; i < left.count; ++i) {
            if (record.notHittable != 0 || record.y < box.minY) continue;
            const int ex = static_cast<int>(record.x);
            const int ey = static_cast<int>(record.y);
            if (ex + 40 <= ox && ox <= ex + box.right && ey + 40 <= oy && oy <= ey + box.bottom) {
                Lock(boss, false, i);
                Lock(boss, true, i);
            }
        }
    }
}

#define HOMING_DEFINE_SETTER(n, side, right) \
    void LockBoss##n##side(int marker) { Lock(n, right, marker); }
#define HOMING_DEFINE_SETTERS(n) HOMING_DEFINE_SETTER(n, Left, false) HOMING_DEFINE_SETTER(n, Right, true)
HOMING_DEFINE_SETTERS(1)
HOMING_DEFINE_SETTERS(2)
HOMING_DEFINE_SETTERS(3)
HOMING_DEFINE_SETTERS(4)
HOMING_DEFINE_SETTERS(5)
HOMING_DEFINE_SETTERS(6)
HOMING_DEFINE_SETTERS(7)
HOMING_DEFINE_SETTERS(8)
