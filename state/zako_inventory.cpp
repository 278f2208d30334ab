/*
 * Gives passes over every enemy type the shared x, y, speed and flag words of any slot layout:
 * Slot finds a slot's address and its layout's offsets, and SlotRef reads each word through them.
 */
#include "state/zako_inventory.h"

struct SlotOffsets {
    std::size_t stride, x, y, vx, vy, noHit, active, dying;
};

namespace {

// Computed at compile time from the record type, so moving a field moves its accessor too.
template <class R>
constexpr SlotOffsets SlotOffsetsOf() {
    return {sizeof(R),          offsetof(R, x),      offsetof(R, y),     offsetof(R, vx), offsetof(R, vy),
            offsetof(R, noHit), offsetof(R, active), offsetof(R, dying)};
}

// Indexed by SlotLayout.
constexpr SlotOffsets kSlotOffsets[] = {
    SlotOffsetsOf<ZakoRecord>(),          SlotOffsetsOf<ZakoRecordJ>(),        SlotOffsetsOf<ZakoRecordK>(),
    SlotOffsetsOf<FormationZakoRecord>(), SlotOffsetsOf<ScriptedZakoRecord>(),
};

}  // namespace

// Each accessor adds the word's offset to the slot's base.
float& SlotRef::x() const { return *reinterpret_cast<float*>(base + offsets->x); }
float& SlotRef::y() const { return *reinterpret_cast<float*>(base + offsets->y); }
float& SlotRef::vx() const { return *reinterpret_cast<float*>(base + offsets->vx); }
float& SlotRef::vy() const { return *reinterpret_cast<float*>(base + offsets->vy); }
int32_t& SlotRef::noHit() const { return *reinterpret_cast<int32_t*>(base + offsets->noHit); }
int32_t& SlotRef::active() const { return *reinterpret_cast<int32_t*>(base + offsets->active); }
int32_t& SlotRef::dying() const { return *reinterpret_cast<int32_t*>(base + offsets->dying); }

SlotRef Slot(const ZakoTypeRow& row, int index) {
    // The layout's numeric value picks the row, so kSlotOffsets must follow SlotLayout's order.
    const SlotOffsets& o = kSlotOffsets[static_cast<int>(row.layout)];
    // E.g. stride 40, index 3 starts 120 bytes in; callers keep index below row.count.
    return {static_cast<unsigned char*>(row.slots) + o.stride * static_cast<std::size_t>(index), &o};
}
