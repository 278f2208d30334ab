#include "homing/lockon.h"

#include <cstddef>
#include <cstring>

#include "enemies/records.h"
#include "game/state.h"
#include "homing/records.h"

namespace {

LockMarker SpareTargets1[3];
LockMarker SpareTargets2[3];

template <int N>
void Lock(LockMarker (&markers)[N], int slot) {
    if (slot >= 0 && slot < N) markers[slot].locked = 1;
}

// A slot array seen through the three words the pass reads.
struct SlotView {
    const unsigned char* first;
    size_t stride;
    int count;
    size_t x, y, noHit;  // byte offsets in the record
};

template <class R, int N>
SlotView View(const R (&slots)[N]) {
    return {reinterpret_cast<const unsigned char*>(slots), sizeof(R), N, offsetof(R, x), offsetof(R, y),
            offsetof(R, noHit)};
}

template <class T>
T Word(const SlotView& v, int i, size_t offset) {
    T value;
    std::memcpy(&value, v.first + i * v.stride + offset, sizeof value);
    return value;
}

// The origin must lie in [ex - 300 + mx, ex + c] x [ey - 240 + my, ey + c].
struct Reach {
    int mx, my, c;
};

constexpr int kReachAcross = 300, kReachDown = 240;
constexpr float kTopLimit = -30;

struct LockRow {
    SlotView slots;
    Reach reach;
    void (*lock)(int);
};

const Reach kReachB{20, 40, 60}, kReachC{40, 60, 60}, kReachJK{20, 20, 60}, kReachMN{20, 0, 60},
    kReachSV{30, 30, 60}, kReachFormation{40, 40, 80};

const LockRow kLockRows[] = {
    {View(ZakoB), kReachB, LockZakoB},           {View(ZakoC), kReachC, LockZakoC},
    {View(ZakoJ), kReachJK, LockZakoJ},          {View(ZakoK), kReachJK, LockZakoK},
    {View(ZakoM), kReachMN, LockZakoM},          {View(ZakoN), kReachMN, LockZakoN},
    {View(ZakoS), kReachSV, LockZakoS},          {View(ZakoV), kReachSV, LockZakoV},
    {View(ZakoAG), kReachFormation, LockZakoAG}, {View(ZakoAH), kReachFormation, LockZakoAH},
    {View(ZakoAI), kReachFormation, LockZakoAI}, {View(ZakoAJ), kReachFormation, LockZakoAJ},
};

}  // namespace

void UpdateLockOn() {
    const int lx = LockOrigin.x, ly = LockOrigin.y;
    for (const LockRow& row : kLockRows) {
        for (int i = 0; i < row.slots.count; ++i) {
            if (Word<int32_t>(row.slots, i, row.slots.noHit) != 0) continue;
            const float y = Word<float>(row.slots, i, row.slots.y);
            if (!(y >= kTopLimit)) continue;
            const int ex = static_cast<int>(Word<float>(row.slots, i, row.slots.x));
            const int ey = static_cast<int>(y);
            const Reach& r = row.reach;
            if (ex - kReachAcross + r.mx <= lx && lx <= ex + r.c && ey - kReachDown + r.my <= ly && ly <= ey + r.c)
                row.lock(i);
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
