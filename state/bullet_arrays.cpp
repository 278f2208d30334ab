/*
 * Lets every pass read bullets of any layout through one row type: a table of byte offsets for
 * each layout, built from each record type, turns a row and an index into a BulletRef, whose
 * accessors add those offsets to the record's address. ActiveRecords counts a row's records whose
 * active word is nonzero.
 */
#include "state/bullet_arrays.h"

#include "state/boss_records.h"

struct BulletOffsets {
    std::size_t stride, x, y, active, frame;
};

namespace {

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

}  // namespace

float& BulletRef::x() const { return *reinterpret_cast<float*>(base + offsets->x); }
float& BulletRef::y() const { return *reinterpret_cast<float*>(base + offsets->y); }
int32_t& BulletRef::active() const { return *reinterpret_cast<int32_t*>(base + offsets->active); }
int32_t& BulletRef::frame() const { return *reinterpret_cast<int32_t*>(base + offsets->frame); }

BulletRef Bullet(const BulletArrayRow& row, int index) {
    // The layout's value indexes the offset table, so the table must list record types in
    // BulletLayout's enumerator order.
    const BulletOffsets& o = kBulletOffsets[static_cast<int>(row.layout)];
    // For example, record 3 of a Fan row starts 3 × sizeof(FanBulletRecord) bytes past the row's
    // records pointer.
    return {static_cast<unsigned char*>(row.records) + o.stride * static_cast<std::size_t>(index), &o};
}

int ActiveRecords(const BulletArrayRow& row) {
    int n = 0;
    for (int i = 0; i < row.count; ++i) n += Bullet(row, i).active() != 0 ? 1 : 0;
    return n;
}
