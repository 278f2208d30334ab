/*
 * Locks small-enemy markers whose slots lie near the lock-on origin, driven by the homing-set
 * table: each set that names a small-enemy type supplies that type's markers and reach. The
 * per-type setters lock a single marker by slot index through the same bounds-checked Lock.
 */
#include "homing/lockon.h"

#include "state/homing_inventory.h"
#include "state/state.h"
#include "state/zako_inventory.h"

namespace {

LockMarker SpareTargets1[3];
LockMarker SpareTargets2[3];

// Any out-of-range slot, negative ones included, is ignored; locking a marker that is already
// locked leaves it at 1.
void Lock(LockMarker* markers, int count, int slot) {
    if (slot >= 0 && slot < count) markers[slot].locked = 1;
}

// Takes the count from the array's own length, so each setter stays within its marker array.
template <int N>
void Lock(LockMarker (&markers)[N], int slot) {
    Lock(markers, N, slot);
}

constexpr int kReachAcross = 300, kReachDown = 240;
// Slots whose y is above kTopLimit are skipped; the negated test also skips a NaN y.
constexpr float kTopLimit = -30;

}  // namespace

// The lockable types are the small-enemy homing sets: each set's reach around every slot of its type
// locks the slot's marker.
void UpdateLockOn() {
    const int lx = LockOrigin.x, ly = LockOrigin.y;
    for (const HomingSetRow& set : HomingSets()) {
        if (!set.zako) continue;
        const ZakoTypeRow& type = ZakoTypeRowOf(*set.zako);
        for (int i = 0; i < type.count; ++i) {
            const SlotRef slot = Slot(type, i);
            if (slot.noHit() != 0) continue;
            const float y = slot.y();
            if (!(y >= kTopLimit)) continue;
            const int ex = static_cast<int>(slot.x());
            const int ey = static_cast<int>(y);
            const LockReach& r = set.reach;
            // The marker index is the slot index, so the markers must be ordered like the type's
            // slots; Lock's bounds check covers a type with more slots than the set has markers.
            if (ex - kReachAcross + r.mx <= lx && lx <= ex + r.c && ey - kReachDown + r.my <= ly && ly <= ey + r.c)
                Lock(set.markers, set.count, i);
        }
    }
}

void LockZakoB(int slot) { Lock(ZakoBLockMarkers, slot); }
void LockZakoC(int slot) { Lock(ZakoCLockMarkers, slot); }
void LockZakoJ(int slot) { Lock(ZakoJLockMarkers, slot); }
void LockZakoK(int slot) { Lock(ZakoKLockMarkers, slot); }
void LockZakoM(int slot) { Lock(ZakoMLockMarkers, slot); }
void LockZakoN(int slot) { Lock(ZakoNLockMarkers, slot); }
void LockZakoS(int slot) { Lock(ZakoSLockMarkers, slot); }
void LockZakoV(int slot) { Lock(ZakoVLockMarkers, slot); }
void LockZakoAG(int slot) { Lock(ZakoAGLockMarkers, slot); }
void LockZakoAH(int slot) { Lock(ZakoAHLockMarkers, slot); }
void LockZakoAI(int slot) { Lock(ZakoAILockMarkers, slot); }
void LockZakoAJ(int slot) { Lock(ZakoAJLockMarkers, slot); }
void LockSpareTarget1(int slot) { Lock(SpareTargets1, slot); }
void LockSpareTarget2(int slot) { Lock(SpareTargets2, slot); }
