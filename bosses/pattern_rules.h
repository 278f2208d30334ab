// What every boss attack pattern shares: parking, the fire controller, the sideways drift, the fall
// and the sprite draw; the ship's hit box and the aim are the small enemies' too (state/ship_hit.h,
// state/aim.h). The pattern kinds (volleys.cpp, aimed.cpp, chains.cpp) are written over these once,
// each instance being a row of constants.
#pragma once
#include <cstdint>

#include "state/boss_records.h"
#include "state/field.h"
#include "state/park.h"
#include "state/ship_hit.h"

namespace bosspat {

template <class Record>
void Park(Record& r) {
    r.active = 0;
    r.x = kParkX;
    r.y = kParkY;
}

// One move along a heading at a speed in px/s, by FrameSeconds.
void FlyAlong(float& x, float& y, float angle, float speed);

// ---- Fire controller -------------------------------------------------------------------------------
// A wrap and one trigger per group; a trigger at or above the wrap never fires.
struct Timing {
    int wrap;
    int triggers[10];
};

// Triggers step, 2 step, ... 10 step.
constexpr Timing EveryStep(int wrap, int step) {
    Timing t{wrap, {}};
    for (int k = 0; k < 10; ++k) t.triggers[k] = step * (k + 1);
    return t;
}

inline int32_t& FireTimerOf(BulletRecord& r) { return r.timer; }
inline int32_t& FireTimerOf(RingBulletRecord& r) { return r.timer; }
inline int32_t& FireTimerOf(FanBulletRecord& r) { return r.fireTimer; }

// One call: every slot's timer + 1, back to 0 at the wrap; then, group by group and slot by slot,
// arm(slot, first slot of the group) for each slot whose timer equals its group's trigger.
template <class Record, class Arm>
void RunFireController(Record* records, int count, int group, const Timing& timing, Arm arm) {
    for (int i = 0; i < count; ++i) {
        int32_t& t = FireTimerOf(records[i]);
        if (++t >= timing.wrap) t = 0;
    }
    for (int first = 0, k = 0; first + group <= count; first += group, ++k) {
        for (int slot = first; slot < first + group; ++slot) {
            if (FireTimerOf(records[slot]) == timing.triggers[k]) arm(slot, first);
        }
    }
}

// ---- Falling records -------------------------------------------------------------------------------
constexpr int kMaxGroup = 7;

// Adds drift[j] x FrameSeconds to the x of member j of every group, `turns` times, parked or not.
void Drift(BulletRecord* records, int count, int group, const float* drift, int turns);

// One fall step of an active record: the fall (and a slant), the cull below the field or under a
// bomb (unless bombProof), then the ship test.
void Fall(BulletRecord& r, float fall, float slant, bool bombProof, const ShipHitBox& box);

// ---- Sprites ----------------------------------------------------------------------------------------
enum class Blit : int32_t { Key, Add, Half };

// A sprite strip of equal cells. frames > 0: the record's own animation frame picks the cell and
// every draw advances it, back to 0 at `frames`; frames 0: the caller names the cell.
struct Look {
    const int* sprite;  // the object-number global start-up fills
    Blit blit;
    int cellWidth;
    int cellHeight;
    int frames;
};

// times: an additive look's cell drawn that many times over (other looks draw once).
void BlitCell(const Look& look, float x, float y, int cell, int times = 1);

template <class Record>
void DrawRecord(Record& r, const Look& look, int fixedCell) {
    if (look.frames == 0) {
        BlitCell(look, r.x, r.y, fixedCell);
        return;
    }
    BlitCell(look, r.x, r.y, r.frame);
    if (++r.frame >= look.frames) r.frame = 0;
}

}  // namespace bosspat
