// The inventory of the small enemies: one row per type and one per bullet stream, each pointing at
// the global array the type or stream owns. The passes that must visit every type or stream (the
// reset, the collision pass, the bomb, the lock-on pass, the runner's state dump) walk these rows
// instead of naming the arrays one by one, so a type is listed once, here.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "enemies/bullets.h"
#include "enemies/records.h"
#include "homing/records.h"

// The five slot layouts. Every layout has x, y, vx, vy, no-hit, active and dying words, at
// different places.
enum class SlotLayout : uint8_t { Common, J, K, Formation, Scripted };

// What the reset does to a slot beyond parking it.
enum class SlotReset : uint8_t {
    Common,          // counters cleared
    KeepSecond,      // the second counter is a spare only spawn writes, left alone
    Whole,           // every word cleared (J, K and the scripted types)
    Wave,            // U and X: the timers restart, the phase is left alone
    PhaseCurve,      // Y to AJ: the phase restarts too
    SingleScripted,  // AT: its own step and hit counters restart
};

// Whether an explosion step stops the enemy.
enum class SpeedZeroing : uint8_t { Always, Never, WhenBlended };

struct ZakoTypeRow {
    const char* letters;  // "A" ... "AT"; "Spare" for the three slots of no type
    SlotLayout layout;
    void* slots;
    int count;
    SlotReset reset;
    float resetY;         // where the reset leaves the slots (x -500)
    float parkX;          // where the move routine parks a slot that leaves the field (y 500)
    bool drawTestsActive;
    SpeedZeroing speedZeroing;
    LockMarker* markers;  // one per slot for the lockable types, else null
    void (*kill)(int slot);  // the multi-slot types
    void (*killSingle)();    // the single types AK to AT
};

// A slot of any layout, seen through the words every pass reads.
struct SlotRef {
    unsigned char* base;
    const struct SlotOffsets* offsets;

    float& x() const;
    float& y() const;
    float& vx() const;
    float& vy() const;
    int32_t& noHit() const;
    int32_t& active() const;
    int32_t& dying() const;
    int32_t& explosionCycle() const;
};

SlotRef Slot(const ZakoTypeRow& row, int index);
void KillSlot(const ZakoTypeRow& row, int index);

// Types A to AT in letter order, with the spare slots after R where the reset visits them.
std::span<const ZakoTypeRow> ZakoTypes();
// The row of a type by its letters; null when there is none.
const ZakoTypeRow* FindZakoType(const char* letters);

// ---- Bullet streams -------------------------------------------------------------------------------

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
    int owner;              // index of the owning type in ZakoTypes(), or the boss number 1 to 8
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

// A row of a bullet-array table, named after its array.
#define BULLET_ARRAY(name, layout, start, cleared, owner) \
    BulletArrayRow{#name, BulletLayout::layout, name, CountOf(name), StartFrame::start, cleared, owner}

// The small enemies' streams, grouped by owning type in the order of ZakoTypes().
std::span<const BulletArrayRow> ZakoStreams();
