#include "enemies/inventory.h"

#include <cstring>
#include <iterator>

#include "bosses/records.h"
#include "enemies/kill.h"

struct SlotOffsets {
    std::size_t stride, x, y, vx, vy, noHit, active, dying, explosionCycle;
};

struct BulletOffsets {
    std::size_t stride, x, y, active, frame;
};

namespace {

template <class R>
constexpr SlotOffsets SlotOffsetsOf() {
    return {sizeof(R),           offsetof(R, x),      offsetof(R, y),     offsetof(R, vx), offsetof(R, vy),
            offsetof(R, noHit),  offsetof(R, active), offsetof(R, dying), offsetof(R, explosionCycle)};
}

// Indexed by SlotLayout.
constexpr SlotOffsets kSlotOffsets[] = {
    SlotOffsetsOf<ZakoRecord>(),          SlotOffsetsOf<ZakoRecordJ>(),        SlotOffsetsOf<ZakoRecordK>(),
    SlotOffsetsOf<FormationZakoRecord>(), SlotOffsetsOf<ScriptedZakoRecord>(),
};

template <class R>
constexpr BulletOffsets BulletOffsetsOf() {
    return {sizeof(R), offsetof(R, x), offsetof(R, y), offsetof(R, active), offsetof(R, frame)};
}

// Indexed by BulletLayout.
constexpr BulletOffsets kBulletOffsets[] = {
    BulletOffsetsOf<BulletRecord>(),     BulletOffsetsOf<AimedBulletRecord>(),
    BulletOffsetsOf<ShortAimedBulletRecord>(), BulletOffsetsOf<RingBulletRecord>(),
    BulletOffsetsOf<FanBulletRecordJK>(), BulletOffsetsOf<FanBulletRecord>(),
};

#define MULTI(T, layout, reset, resetY, parkX, testsActive, zeroing, markers) \
    {#T, SlotLayout::layout, Zako##T, CountOf(Zako##T), SlotReset::reset, resetY, parkX, testsActive, \
     SpeedZeroing::zeroing, markers, KillZako##T, nullptr}
#define SINGLE(T, layout, reset) \
    {#T, SlotLayout::layout, Zako##T, CountOf(Zako##T), SlotReset::reset, 500.0f, -500.0f, false, \
     SpeedZeroing::Never, nullptr, nullptr, KillZako##T}

const ZakoTypeRow kZakoTypes[] = {
    MULTI(A, Common, Common, 500.0f, -500.0f, false, Always, nullptr),
    MULTI(B, Common, Common, 500.0f, 280.0f, true, Never, ZakoBLockMarkers),
    MULTI(C, Common, Common, 500.0f, 270.0f, true, Never, ZakoCLockMarkers),
    MULTI(D, Common, KeepSecond, 500.0f, -500.0f, false, Always, nullptr),
    MULTI(E, Common, KeepSecond, 500.0f, -500.0f, false, Always, nullptr),
    MULTI(F, Common, Common, 500.0f, -500.0f, false, Always, nullptr),
    MULTI(G, Common, KeepSecond, 500.0f, -500.0f, false, Always, nullptr),
    MULTI(H, Common, KeepSecond, 500.0f, -500.0f, false, Always, nullptr),
    MULTI(I, Common, KeepSecond, -500.0f, -500.0f, false, Always, nullptr),
    MULTI(J, J, Whole, 500.0f, 280.0f, true, Always, ZakoJLockMarkers),
    MULTI(K, K, Whole, 500.0f, 280.0f, true, Always, ZakoKLockMarkers),
    MULTI(L, Common, Common, -500.0f, -500.0f, false, Always, nullptr),
    MULTI(M, Common, Common, 500.0f, 280.0f, true, Always, ZakoMLockMarkers),
    MULTI(N, Common, Common, 500.0f, 280.0f, true, Always, ZakoNLockMarkers),
    MULTI(O, Common, Common, 500.0f, -500.0f, false, Always, nullptr),
    MULTI(P, Common, Common, 500.0f, -500.0f, false, Always, nullptr),
    MULTI(Q, Common, Common, 500.0f, -500.0f, false, Never, nullptr),
    MULTI(R, Common, Common, 500.0f, -500.0f, false, Never, nullptr),
    {"Spare", SlotLayout::Common, ZakoSpare, CountOf(ZakoSpare), SlotReset::Common, 500.0f, -500.0f, false,
     SpeedZeroing::Never, nullptr, nullptr, nullptr},
    MULTI(S, Common, Common, 500.0f, 275.0f, true, Never, ZakoSLockMarkers),
    MULTI(T, Common, Common, 500.0f, 275.0f, true, Never, nullptr),
    MULTI(U, Formation, Wave, 500.0f, -500.0f, true, Never, nullptr),
    MULTI(V, Common, Common, 500.0f, 275.0f, true, Never, ZakoVLockMarkers),
    MULTI(W, Common, Common, 500.0f, 275.0f, true, Always, nullptr),
    MULTI(X, Formation, Wave, 500.0f, -500.0f, true, Always, nullptr),
    MULTI(Y, Formation, PhaseCurve, -500.0f, -500.0f, false, Always, nullptr),
    MULTI(Z, Formation, PhaseCurve, -500.0f, -500.0f, false, Always, nullptr),
    MULTI(AA, Formation, PhaseCurve, -500.0f, -500.0f, false, Always, nullptr),
    MULTI(AB, Formation, PhaseCurve, -500.0f, -500.0f, false, Always, nullptr),
    MULTI(AC, Formation, PhaseCurve, -500.0f, -500.0f, false, WhenBlended, nullptr),
    MULTI(AD, Formation, PhaseCurve, -500.0f, -500.0f, false, WhenBlended, nullptr),
    MULTI(AE, Formation, PhaseCurve, -500.0f, -500.0f, false, WhenBlended, nullptr),
    MULTI(AF, Formation, PhaseCurve, -500.0f, -500.0f, false, WhenBlended, nullptr),
    MULTI(AG, Formation, PhaseCurve, -500.0f, 260.0f, true, WhenBlended, ZakoAGLockMarkers),
    MULTI(AH, Formation, PhaseCurve, -500.0f, 260.0f, true, WhenBlended, ZakoAHLockMarkers),
    MULTI(AI, Formation, PhaseCurve, -500.0f, 260.0f, true, WhenBlended, ZakoAILockMarkers),
    MULTI(AJ, Formation, PhaseCurve, -500.0f, 260.0f, true, WhenBlended, ZakoAJLockMarkers),
    SINGLE(AK, Common, Common),
    SINGLE(AL, Common, Common),
    SINGLE(AM, Common, Common),
    SINGLE(AN, Scripted, Whole),
    SINGLE(AO, Scripted, Whole),
    SINGLE(AP, Scripted, Whole),
    SINGLE(AQ, Scripted, Whole),
    SINGLE(AR, Scripted, Whole),
    SINGLE(AS, Scripted, Whole),
    SINGLE(AT, Formation, SingleScripted),
};

#undef MULTI
#undef SINGLE


// Each stream follows its type, in the order the reset visits them.
const BulletArrayRow kZakoStreams[] = {
    BULLET_ARRAY(ZakoDShot, Aimed, UpTo9, false, 3),
    BULLET_ARRAY(ZakoEShot, ShortAimed, UpTo9, false, 4),
    BULLET_ARRAY(ZakoFShot, ShortAimed, UpTo9, false, 5),
    BULLET_ARRAY(ZakoGShot, ShortAimed, Zero, false, 6),
    BULLET_ARRAY(ZakoHShot, ShortAimed, Zero, false, 7),
    BULLET_ARRAY(ZakoIShot1, Plain, Zero, false, 8),
    BULLET_ARRAY(ZakoIShot2, Plain, Zero, false, 8),
    BULLET_ARRAY(ZakoIShot3, Plain, Zero, false, 8),
    BULLET_ARRAY(ZakoJShot1, Plain, UpTo9, false, 9),
    BULLET_ARRAY(ZakoJShot2, Plain, UpTo9, false, 9),
    BULLET_ARRAY(ZakoJShot3, Plain, UpTo9, false, 9),
    BULLET_ARRAY(ZakoJBurst1, Aimed, UpTo9, false, 9),
    BULLET_ARRAY(ZakoJBurst2, Aimed, UpTo9, false, 9),
    BULLET_ARRAY(ZakoJFan, FanJK, Zero, false, 9),
    BULLET_ARRAY(ZakoKShot1, Plain, UpTo9, false, 10),
    BULLET_ARRAY(ZakoKShot2, Plain, UpTo9, false, 10),
    BULLET_ARRAY(ZakoKShot3, Plain, UpTo9, false, 10),
    BULLET_ARRAY(ZakoKBurst1, Aimed, UpTo9, false, 10),
    BULLET_ARRAY(ZakoKBurst2, Aimed, UpTo9, false, 10),
    BULLET_ARRAY(ZakoKFan, FanJK, Zero, false, 10),
    BULLET_ARRAY(ZakoLShot1, Plain, UpTo9, false, 11),
    BULLET_ARRAY(ZakoLShot2, Plain, UpTo9, false, 11),
    BULLET_ARRAY(ZakoLShot3, Plain, UpTo9, false, 11),
    BULLET_ARRAY(ZakoLShot4, Plain, UpTo9, false, 11),
    BULLET_ARRAY(ZakoLShot5, Plain, UpTo9, false, 11),
    BULLET_ARRAY(ZakoLColumn1, Plain, UpTo9, false, 11),
    BULLET_ARRAY(ZakoLColumn2, Plain, UpTo9, false, 11),
    BULLET_ARRAY(ZakoLColumn3, Plain, UpTo9, false, 11),
    BULLET_ARRAY(ZakoLColumn4, Plain, UpTo9, false, 11),
    BULLET_ARRAY(ZakoLColumn5, Plain, UpTo9, false, 11),
    BULLET_ARRAY(ZakoMShot1, Plain, UpTo9, false, 12),
    BULLET_ARRAY(ZakoMShot2, Plain, UpTo9, false, 12),
    BULLET_ARRAY(ZakoMShot3, Plain, UpTo9, false, 12),
    BULLET_ARRAY(ZakoMBurst1, Aimed, UpTo9, false, 12),
    BULLET_ARRAY(ZakoMBurst2, Aimed, UpTo9, false, 12),
    BULLET_ARRAY(ZakoNShot1, Plain, UpTo9, false, 13),
    BULLET_ARRAY(ZakoNShot2, Plain, UpTo9, false, 13),
    BULLET_ARRAY(ZakoNShot3, Plain, UpTo9, false, 13),
    BULLET_ARRAY(ZakoNBurst1, Aimed, UpTo9, false, 13),
    BULLET_ARRAY(ZakoNBurst2, Aimed, UpTo9, false, 13),
    BULLET_ARRAY(ZakoOShot1, Plain, UpTo9, false, 14),
    BULLET_ARRAY(ZakoOShot2, Plain, UpTo9, false, 14),
    BULLET_ARRAY(ZakoOShot3, Plain, UpTo9, false, 14),
    BULLET_ARRAY(ZakoPShot1, Plain, UpTo9, false, 15),
    BULLET_ARRAY(ZakoPShot2, Plain, UpTo9, false, 15),
    BULLET_ARRAY(ZakoPShot3, Plain, UpTo9, false, 15),
    BULLET_ARRAY(ZakoPShot4, Plain, UpTo9, false, 15),
    BULLET_ARRAY(ZakoPShot5, Plain, UpTo9, false, 15),
    BULLET_ARRAY(ZakoQShot1, Plain, UpTo9, false, 16),
    BULLET_ARRAY(ZakoQShot2, Plain, UpTo9, false, 16),
    BULLET_ARRAY(ZakoQShot3, Plain, UpTo9, false, 16),
    BULLET_ARRAY(ZakoQShot4, Plain, UpTo9, false, 16),
    BULLET_ARRAY(ZakoQShot5, Plain, UpTo9, false, 16),
    BULLET_ARRAY(ZakoRShot1, Plain, UpTo9, false, 17),
    BULLET_ARRAY(ZakoRShot2, Plain, UpTo9, false, 17),
    BULLET_ARRAY(ZakoRShot3, Plain, UpTo9, false, 17),
    BULLET_ARRAY(ZakoRShot4, Plain, UpTo9, false, 17),
    BULLET_ARRAY(ZakoRShot5, Plain, UpTo9, false, 17),
    BULLET_ARRAY(ZakoSShot1, Plain, UpTo9, false, 19),
    BULLET_ARRAY(ZakoSShot2, Plain, UpTo9, false, 19),
    BULLET_ARRAY(ZakoSShot3, Plain, UpTo9, false, 19),
    BULLET_ARRAY(ZakoSShot4, Plain, UpTo9, false, 19),
    BULLET_ARRAY(ZakoSShot5, Plain, UpTo9, false, 19),
    BULLET_ARRAY(ZakoTShot1, Plain, UpTo9, false, 20),
    BULLET_ARRAY(ZakoTShot2, Plain, UpTo9, false, 20),
    BULLET_ARRAY(ZakoTShot3, Plain, UpTo9, false, 20),
    BULLET_ARRAY(ZakoTShot4, Plain, UpTo9, false, 20),
    BULLET_ARRAY(ZakoTShot5, Plain, UpTo9, false, 20),
    BULLET_ARRAY(ZakoUShot1, Plain, UpTo9, false, 21),
    BULLET_ARRAY(ZakoUShot2, Plain, UpTo9, false, 21),
    BULLET_ARRAY(ZakoUShot3, Plain, UpTo9, false, 21),
    BULLET_ARRAY(ZakoUShot4, Plain, UpTo9, false, 21),
    BULLET_ARRAY(ZakoUShot5, Plain, UpTo9, false, 21),
    BULLET_ARRAY(ZakoVShot1, Plain, UpTo9, false, 22),
    BULLET_ARRAY(ZakoVShot2, Plain, UpTo9, false, 22),
    BULLET_ARRAY(ZakoVShot3, Plain, UpTo9, false, 22),
    BULLET_ARRAY(ZakoVShot4, Plain, UpTo9, false, 22),
    BULLET_ARRAY(ZakoVShot5, Plain, UpTo9, false, 22),
    BULLET_ARRAY(ZakoWShot1, Plain, UpTo9, false, 23),
    BULLET_ARRAY(ZakoWShot2, Plain, UpTo9, false, 23),
    BULLET_ARRAY(ZakoWShot3, Plain, UpTo9, false, 23),
    BULLET_ARRAY(ZakoWShot4, Plain, UpTo9, false, 23),
    BULLET_ARRAY(ZakoWShot5, Plain, UpTo9, false, 23),
    BULLET_ARRAY(ZakoXShot1, Plain, UpTo9, false, 24),
    BULLET_ARRAY(ZakoXShot2, Plain, UpTo9, false, 24),
    BULLET_ARRAY(ZakoXShot3, Plain, UpTo9, false, 24),
    BULLET_ARRAY(ZakoXShot4, Plain, UpTo9, false, 24),
    BULLET_ARRAY(ZakoXShot5, Plain, UpTo9, false, 24),
    BULLET_ARRAY(ZakoYBurst1, Aimed, UpTo9, false, 25),
    BULLET_ARRAY(ZakoYBurst2, Aimed, UpTo9, false, 25),
    BULLET_ARRAY(ZakoZBurst1, Aimed, UpTo9, false, 26),
    BULLET_ARRAY(ZakoZBurst2, Aimed, UpTo9, false, 26),
    BULLET_ARRAY(ZakoAABurst1, Aimed, UpTo9, false, 27),
    BULLET_ARRAY(ZakoAABurst2, Aimed, UpTo9, false, 27),
    BULLET_ARRAY(ZakoABBurst1, Aimed, UpTo9, false, 28),
    BULLET_ARRAY(ZakoABBurst2, Aimed, UpTo9, false, 28),
    BULLET_ARRAY(ZakoACShot, Aimed, UpTo9, false, 29),
    BULLET_ARRAY(ZakoADShot, Aimed, UpTo9, false, 30),
    BULLET_ARRAY(ZakoAEShot, Aimed, UpTo9, false, 31),
    BULLET_ARRAY(ZakoAFShot, Aimed, UpTo9, false, 32),
    BULLET_ARRAY(ZakoAGBurst1, Aimed, UpTo9, false, 33),
    BULLET_ARRAY(ZakoAGBurst2, Aimed, UpTo9, false, 33),
    BULLET_ARRAY(ZakoAHBurst1, Aimed, UpTo9, false, 34),
    BULLET_ARRAY(ZakoAHBurst2, Aimed, UpTo9, false, 34),
    BULLET_ARRAY(ZakoALVolley1, Ring, UpTo6, false, 38),
    BULLET_ARRAY(ZakoALVolley2, Ring, UpTo6, false, 38),
    BULLET_ARRAY(ZakoALFan1, Ring, UpTo6, false, 38),
    BULLET_ARRAY(ZakoALFan2, Ring, UpTo6, false, 38),
    BULLET_ARRAY(ZakoALFan3, Ring, UpTo6, false, 38),
    BULLET_ARRAY(ZakoAMVolley1, Ring, UpTo6, false, 39),
    BULLET_ARRAY(ZakoAMVolley2, Ring, UpTo6, false, 39),
    BULLET_ARRAY(ZakoAMFan, Ring, UpTo6, false, 39),
    BULLET_ARRAY(ZakoAMRing, Ring, UpTo6, false, 39),
    BULLET_ARRAY(ZakoANBlock, Plain, UpTo9, false, 40),
    BULLET_ARRAY(ZakoAOBlock, Plain, UpTo9, false, 41),
    BULLET_ARRAY(ZakoAPBlock, Plain, UpTo9, false, 42),
    BULLET_ARRAY(ZakoAQBlock, Plain, UpTo9, false, 43),
    BULLET_ARRAY(ZakoARBlock, Plain, UpTo9, false, 44),
    BULLET_ARRAY(ZakoASBlock, Plain, UpTo9, false, 45),
    BULLET_ARRAY(ZakoATBlock, Plain, UpTo9, false, 46),
};


}  // namespace

float& SlotRef::x() const { return *reinterpret_cast<float*>(base + offsets->x); }
float& SlotRef::y() const { return *reinterpret_cast<float*>(base + offsets->y); }
float& SlotRef::vx() const { return *reinterpret_cast<float*>(base + offsets->vx); }
float& SlotRef::vy() const { return *reinterpret_cast<float*>(base + offsets->vy); }
int32_t& SlotRef::noHit() const { return *reinterpret_cast<int32_t*>(base + offsets->noHit); }
int32_t& SlotRef::active() const { return *reinterpret_cast<int32_t*>(base + offsets->active); }
int32_t& SlotRef::dying() const { return *reinterpret_cast<int32_t*>(base + offsets->dying); }
int32_t& SlotRef::explosionCycle() const { return *reinterpret_cast<int32_t*>(base + offsets->explosionCycle); }

SlotRef Slot(const ZakoTypeRow& row, int index) {
    const SlotOffsets& o = kSlotOffsets[static_cast<int>(row.layout)];
    return {static_cast<unsigned char*>(row.slots) + o.stride * static_cast<std::size_t>(index), &o};
}

void KillSlot(const ZakoTypeRow& row, int index) {
    if (row.kill != nullptr) {
        row.kill(index);
    } else if (row.killSingle != nullptr) {
        row.killSingle();
    }
}

std::span<const ZakoTypeRow> ZakoTypes() { return kZakoTypes; }

const ZakoTypeRow* FindZakoType(const char* letters) {
    for (const ZakoTypeRow& row : kZakoTypes) {
        if (std::strcmp(row.letters, letters) == 0) return &row;
    }
    return nullptr;
}

float& BulletRef::x() const { return *reinterpret_cast<float*>(base + offsets->x); }
float& BulletRef::y() const { return *reinterpret_cast<float*>(base + offsets->y); }
int32_t& BulletRef::active() const { return *reinterpret_cast<int32_t*>(base + offsets->active); }
int32_t& BulletRef::frame() const { return *reinterpret_cast<int32_t*>(base + offsets->frame); }

BulletRef Bullet(const BulletArrayRow& row, int index) {
    const BulletOffsets& o = kBulletOffsets[static_cast<int>(row.layout)];
    return {static_cast<unsigned char*>(row.records) + o.stride * static_cast<std::size_t>(index), &o};
}

int ActiveRecords(const BulletArrayRow& row) {
    int n = 0;
    for (int i = 0; i < row.count; ++i) n += Bullet(row, i).active() != 0 ? 1 : 0;
    return n;
}

std::span<const BulletArrayRow> ZakoStreams() { return kZakoStreams; }
