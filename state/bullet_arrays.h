// The row that names one bullet array, the small enemies' streams and the bosses' patterns alike:
// what the reset, the state dump and every pass over all bullets read. The inventories
// (state/zako_inventory.h, state/boss_inventory.h) make one such row per array; the row names
// records only, so it sits with the records.
#pragma once
#include <cstddef>
#include <cstdint>

#include "state/zako_bullets.h"

struct FanBulletRecord;  // the bosses' fans, state/boss_records.h

// The bullet layouts shared by the small enemies' streams and the bosses' patterns.
enum class BulletLayout : uint8_t { Plain, Aimed, ShortAimed, Ring, FanJK, Fan };

// Where a record's animation starts after a reset: each record draws its own number.
enum class StartFrame : uint8_t { Zero, UpTo6, UpTo9 };

struct BulletArrayRow {
    const char* name;       // the array's name: "ZakoFShot", "Boss1Fan5"
    BulletLayout layout;
    void* records;
    int count;              // every record, the runs of a two-level array included
    StartFrame startFrame;
    bool timerCleared;      // plain records: the fire timer restarts (the bosses' controllers count in it)
    const void* owner;      // the slots of the type, or the record of the boss, whose turn of the reset
                            // resets the array
};

// A bullet record of any layout, seen through the words every pass reads.
struct BulletRef {
    unsigned char* base;
    const struct BulletOffsets* offsets;

    float& x() const;
    float& y() const;
    int32_t& active() const;
    int32_t& frame() const;
};

BulletRef Bullet(const BulletArrayRow& row, int index);
int ActiveRecords(const BulletArrayRow& row);

// The number of records of a global array, runs of a two-level array included.
template <class R, std::size_t N>
constexpr int CountOf(R (&)[N]) {
    return static_cast<int>(N);
}
template <class R, std::size_t Runs, std::size_t N>
constexpr int CountOf(R (&)[Runs][N]) {
    return static_cast<int>(Runs * N);
}

// The layout of a record type.
constexpr BulletLayout LayoutOf(const BulletRecord*) { return BulletLayout::Plain; }
constexpr BulletLayout LayoutOf(const AimedBulletRecord*) { return BulletLayout::Aimed; }
constexpr BulletLayout LayoutOf(const ShortAimedBulletRecord*) { return BulletLayout::ShortAimed; }
constexpr BulletLayout LayoutOf(const RingBulletRecord*) { return BulletLayout::Ring; }
constexpr BulletLayout LayoutOf(const FanBulletRecordJK*) { return BulletLayout::FanJK; }
constexpr BulletLayout LayoutOf(const FanBulletRecord*) { return BulletLayout::Fan; }

// The row of a global array, its layout and count read from the array's type.
template <class R, std::size_t N>
constexpr BulletArrayRow BulletArray(const char* name, R (&records)[N], StartFrame start, bool timerCleared,
                                     const void* owner) {
    return {name, LayoutOf(static_cast<R*>(nullptr)), records, CountOf(records), start, timerCleared, owner};
}
template <class R, std::size_t Runs, std::size_t N>
constexpr BulletArrayRow BulletArray(const char* name, R (&records)[Runs][N], StartFrame start, bool timerCleared,
                                     const void* owner) {
    return {name, LayoutOf(static_cast<R*>(nullptr)), &records[0][0], CountOf(records), start, timerCleared, owner};
}
