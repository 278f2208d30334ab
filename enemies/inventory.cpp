/*
 * Holds the table of small-enemy types and the table of their bullet streams, and gives uniform
 * access to slots whose record layouts differ. Each type row names its slot array, slot count,
 * layout, reset rules, parking x, whether its active flag is tested, when speed is zeroed, and its
 * kill routine. Slot() turns a row and an index into a SlotRef, which reads and writes the shared
 * fields through the byte offsets of the row's layout. KillSlot() and KillZako() dispatch a kill
 * through the row, and ZakoTypeRowOf() finds a row by indexing with the type's id.
 */
#include "enemies/inventory.h"

#include <iterator>

#include "enemies/kill.h"
#include "enemies/streams.h"
#include "game/table_checks.h"

// Byte offsets of the fields every layout shares, plus the record's size, used as the stride from
// one slot to the next.
struct SlotOffsets {
    std::size_t stride, x, y, vx, vy, noHit, active, dying, explosionCycle;
};

namespace {

// Computed at compile time, so each record type must have every one of these fields or the build
// fails.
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

// A type with many slots gets a kill routine that takes the slot index, and no single kill. Its
// name is the stringized id and its count comes from its array.
#define MULTI(T, layout, reset, resetY, parkX, testsActive, zeroing) \
    {ZakoType::T, #T, SlotLayout::layout, Zako##T, CountOf(Zako##T), SlotReset::reset, resetY, parkX, testsActive, \
     SpeedZeroing::zeroing, KillZako##T, nullptr}
// A single-slot type always resets y to 500 and parks x at -500, never has its active flag tested
// and never has its speed zeroed. Its kill takes no index.
#define SINGLE(T, layout, reset) \
    {ZakoType::T, #T, SlotLayout::layout, Zako##T, CountOf(Zako##T), SlotReset::reset, 500.0f, -500.0f, false, \
     SpeedZeroing::Never, nullptr, KillZako##T}

// Rows must follow ZakoType order, because ZakoTypeRowOf indexes by the id's value. The Spare row
// has no kill routine of either kind, so a kill on it does nothing.
constexpr ZakoTypeRow kZakoTypes[] = {
    MULTI(A, Common, Common, 500.0f, -500.0f, false, Always),
    MULTI(B, Common, Common, 500.0f, 280.0f, true, Never),
    MULTI(C, Common, Common, 500.0f, 270.0f, true, Never),
    MULTI(D, Common, KeepSecond, 500.0f, -500.0f, false, Always),
    MULTI(E, Common, KeepSecond, 500.0f, -500.0f, false, Always),
    MULTI(F, Common, Common, 500.0f, -500.0f, false, Always),
    MULTI(G, Common, KeepSecond, 500.0f, -500.0f, false, Always),
    MULTI(H, Common, KeepSecond, 500.0f, -500.0f, false, Always),
    MULTI(I, Common, KeepSecond, -500.0f, -500.0f, false, Always),
    MULTI(J, J, Whole, 500.0f, 280.0f, true, Always),
    MULTI(K, K, Whole, 500.0f, 280.0f, true, Always),
    MULTI(L, Common, Common, -500.0f, -500.0f, false, Always),
    MULTI(M, Common, Common, 500.0f, 280.0f, true, Always),
    MULTI(N, Common, Common, 500.0f, 280.0f, true, Always),
    MULTI(O, Common, Common, 500.0f, -500.0f, false, Always),
    MULTI(P, Common, Common, 500.0f, -500.0f, false, Always),
    MULTI(Q, Common, Common, 500.0f, -500.0f, false, Never),
    MULTI(R, Common, Common, 500.0f, -500.0f, false, Never),
    {ZakoType::Spare, "Spare", SlotLayout::Common, ZakoSpare, CountOf(ZakoSpare), SlotReset::Common, 500.0f, -500.0f, false,
     SpeedZeroing::Never, nullptr, nullptr},
    MULTI(S, Common, Common, 500.0f, 275.0f, true, Never),
    MULTI(T, Common, Common, 500.0f, 275.0f, true, Never),
    MULTI(U, Formation, Wave, 500.0f, -500.0f, true, Never),
    MULTI(V, Common, Common, 500.0f, 275.0f, true, Never),
    MULTI(W, Common, Common, 500.0f, 275.0f, true, Always),
    MULTI(X, Formation, Wave, 500.0f, -500.0f, true, Always),
    MULTI(Y, Formation, PhaseCurve, -500.0f, -500.0f, false, Always),
    MULTI(Z, Formation, PhaseCurve, -500.0f, -500.0f, false, Always),
    MULTI(AA, Formation, PhaseCurve, -500.0f, -500.0f, false, Always),
    MULTI(AB, Formation, PhaseCurve, -500.0f, -500.0f, false, Always),
    MULTI(AC, Formation, PhaseCurve, -500.0f, -500.0f, false, WhenBlended),
    MULTI(AD, Formation, PhaseCurve, -500.0f, -500.0f, false, WhenBlended),
    MULTI(AE, Formation, PhaseCurve, -500.0f, -500.0f, false, WhenBlended),
    MULTI(AF, Formation, PhaseCurve, -500.0f, -500.0f, false, WhenBlended),
    MULTI(AG, Formation, PhaseCurve, -500.0f, 260.0f, true, WhenBlended),
    MULTI(AH, Formation, PhaseCurve, -500.0f, 260.0f, true, WhenBlended),
    MULTI(AI, Formation, PhaseCurve, -500.0f, 260.0f, true, WhenBlended),
    MULTI(AJ, Formation, PhaseCurve, -500.0f, 260.0f, true, WhenBlended),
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

// Fails the build when a row is out of place, rather than letting lookups return the wrong type.
static_assert(EveryRowInIdOrder(kZakoTypes, &ZakoTypeRow::type));

#undef MULTI
#undef SINGLE

// Each stream row pairs a bullet array with its kind, what the bomb does to it, and fire, move and
// draw routines named after the stream.
#define STREAM(name, owner, start, kind, bomb)                                                         \
    ZakoStreamRow{BULLET_ARRAY(name, start, false, owner), ZakoStreamKind::kind, ZakoBombEffect::bomb, \
                  Fire##name, Move##name, Draw##name},
// Among these shorthands, SHOT_FLIES is the only one that leaves its bullets Ignored by the bomb
// and STOPPING_BURST the only one that Stops them. Every other shorthand, and COLUMN, Parks them.
#define SHOT_PARKS(name, owner, start) STREAM(name, owner, start, Shot, Parks)
#define SHOT_FLIES(name, owner, start) STREAM(name, owner, start, Shot, Ignored)
#define AIMED_SHOT(name, owner, start) STREAM(name, owner, start, AimedShot, Parks)
#define BURST(name, owner, start) STREAM(name, owner, start, Burst, Parks)
#define STOPPING_BURST(name, owner, start) STREAM(name, owner, start, Burst, Stops)
#define FAN(name, owner, start) STREAM(name, owner, start, Fan, Parks)
#define RING(name, owner, start) STREAM(name, owner, start, Ring, Parks)
#define VOLLEY(name, owner, start) STREAM(name, owner, start, Volley, Parks)
#define BLOCK(name, owner, start) STREAM(name, owner, start, Block, Parks)
// The columns' routines take two ints; the row calls them through one-int adapters.
#define COLUMN(name, owner, start)                                                                        \
    ZakoStreamRow{BULLET_ARRAY(name, start, false, owner), ZakoStreamKind::Column, ZakoBombEffect::Parks, \
                  [](int i) { Fire##name(i, 0); }, [](int i) { Move##name(i, 0); },                       \
                  [](int i) { Draw##name(i, 0); }},

// ZAKO_STREAM_LIST expands each stream through the macro given for its kind. FAN fills two of its
// positions.
const ZakoStreamRow kZakoStreams[] = {ZAKO_STREAM_LIST(SHOT_PARKS, SHOT_FLIES, COLUMN, AIMED_SHOT, BURST,
                                                       STOPPING_BURST, FAN, FAN, RING, VOLLEY, BLOCK)};
// Keeps the table's length equal to kZakoStreamCount, which other code uses as the number of
// streams.
static_assert(std::size(kZakoStreams) == kZakoStreamCount);

#undef STREAM
#undef SHOT_PARKS
#undef SHOT_FLIES
#undef AIMED_SHOT
#undef BURST
#undef STOPPING_BURST
#undef FAN
#undef RING
#undef VOLLEY
#undef BLOCK
#undef COLUMN

}  // namespace

// Each accessor adds its field's offset for the slot's layout to the slot's base address and
// returns a reference, so callers can write through it as well as read.
float& SlotRef::x() const { return *reinterpret_cast<float*>(base + offsets->x); }
float& SlotRef::y() const { return *reinterpret_cast<float*>(base + offsets->y); }
float& SlotRef::vx() const { return *reinterpret_cast<float*>(base + offsets->vx); }
float& SlotRef::vy() const { return *reinterpret_cast<float*>(base + offsets->vy); }
int32_t& SlotRef::noHit() const { return *reinterpret_cast<int32_t*>(base + offsets->noHit); }
int32_t& SlotRef::active() const { return *reinterpret_cast<int32_t*>(base + offsets->active); }
int32_t& SlotRef::dying() const { return *reinterpret_cast<int32_t*>(base + offsets->dying); }
int32_t& SlotRef::explosionCycle() const { return *reinterpret_cast<int32_t*>(base + offsets->explosionCycle); }

// The layout's value selects its offsets. For example, index 3 with a 40-byte stride gives base =
// slots + 120.
SlotRef Slot(const ZakoTypeRow& row, int index) {
    const SlotOffsets& o = kSlotOffsets[static_cast<int>(row.layout)];
    return {static_cast<unsigned char*>(row.slots) + o.stride * static_cast<std::size_t>(index), &o};
}

// A per-slot kill is tried first and gets the index. Otherwise a single-slot kill is called with
// no index, and with neither routine nothing happens.
void KillSlot(const ZakoTypeRow& row, int index) {
    if (row.kill != nullptr) {
        row.kill(index);
    } else if (row.killSingle != nullptr) {
        row.killSingle();
    }
}

std::span<const ZakoTypeRow> ZakoTypes() { return kZakoTypes; }

// Indexes the table directly with no bounds check, relying on the order checked above.
const ZakoTypeRow& ZakoTypeRowOf(ZakoType type) { return kZakoTypes[static_cast<int>(type)]; }

// Resolves the type's row and then kills through it, with the same dispatch as KillSlot.
void KillZako(ZakoType type, int slot) { KillSlot(ZakoTypeRowOf(type), slot); }

std::span<const ZakoStreamRow> ZakoStreams() { return kZakoStreams; }

