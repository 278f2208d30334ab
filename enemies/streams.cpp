#include "enemies/streams.h"

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <type_traits>

#include "engine/draw/blend.h"
#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "enemies/bullets.h"
#include "enemies/records.h"
#include "game/sprites.h"
#include "game/state.h"

// ---- The aim rule -----------------------------------------------------------------------------------

float ZakoAimAngle(float dx, float dy) {
    constexpr double kPi = 3.14159265358979323846;
    double angle = dx == 0.0f ? kPi / 2.0 : std::atan(static_cast<double>(dy) / dx);
    if (dx < 0.0f || (dx == 0.0f && dy <= 0.0f)) angle += kPi;
    return static_cast<float>(angle);
}

namespace {

constexpr float kParkX = -500.0f;
constexpr float kParkY = 500.0f;
constexpr double kTwoPi = 2.0 * 3.14159265358979323846;

int Random(int n) { return std::rand() % n; }

template <class Rec>
void Park(Rec& r) {
    r.active = 0;
    r.x = kParkX;
    r.y = kParkY;
}

// ---- Where a stream fires from ----------------------------------------------------------------------

struct SlotPoint {
    float x;
    float y;
};
using SlotReader = SlotPoint (*)(int slot);

// Only the slot's position is read: a parked or exploding enemy fires all the same.
template <auto& Slots>
SlotPoint SlotAt(int slot) {
    return {Slots[slot].x, Slots[slot].y};
}

// ---- The hit test -----------------------------------------------------------------------------------

// The box, inclusive at both ends, that x - PlayerX and y - PlayerY must lie in.
struct HitBox {
    float left, right, top, bottom;
};
constexpr HitBox kSmallBulletBox{14, 30, 24, 30};   // the 16-pixel bullets
constexpr HitBox kLowSmallBulletBox{14, 30, 20, 30};  // the fifth shot streams of S to X
constexpr HitBox kLargeBulletBox{10, 30, 20, 30};   // the 20-pixel bullets
constexpr HitBox kVolleyBox{0, 20, 0, 20};

// A hit kills the ship, invincible or not, and leaves the bullet flying.
template <class Rec>
void TestHit(const Rec& r, const HitBox& box) {
    if (PlayerAlive == 0) return;
    const float dx = r.x - PlayerX;
    const float dy = r.y - PlayerY;
    if (dx >= box.left && dx <= box.right && dy >= box.top && dy <= box.bottom) PlayerAlive = 0;
}

// ---- Drawing ----------------------------------------------------------------------------------------

enum class Blit { Add, Key };

struct DrawRule {
    const int* sprite;
    int cellWidth, cellHeight;
    int frames;            // cells of the animation strip; 0: a fixed cell, not animated
    int fixedCell[2];      // the fixed cell of even and of odd records
    bool everyRecord;      // parked records are blitted (outside the clip) and animated too
    Blit blit;
    int passes;            // times the whole array is blitted
};

template <class Rec>
void DrawRecords(Rec* records, int count, const DrawRule& d) {
    for (int pass = 0; pass < d.passes; ++pass) {
        for (int i = 0; i < count; ++i) {
            Rec& r = records[i];
            if (!d.everyRecord && r.active == 0) continue;
            const int cell = d.frames > 0 ? r.frame : d.fixedCell[i % 2];
            const int left = cell * d.cellWidth;
            const int x = static_cast<int>(r.x);
            const int y = static_cast<int>(r.y);
            if (d.blit == Blit::Add)
                kuDraw::AddBlt(x, y, *d.sprite, left, 0, left + d.cellWidth, d.cellHeight);
            else
                kuDraw::KeyBlt(x, y, *d.sprite, left, 0, left + d.cellWidth, d.cellHeight);
            // A start frame beyond the strip (the reset draws up to 9) wraps on the first draw.
            if (d.frames > 0 && ++r.frame >= d.frames) r.frame = 0;
        }
    }
}

constexpr DrawRule Fixed(const int* sprite, int size, bool everyRecord = false) {
    return {sprite, size, size, 0, {0, 0}, everyRecord, Blit::Add, 1};
}
constexpr DrawRule Animated(const int* sprite, int size, int frames, bool everyRecord, Blit blit = Blit::Add) {
    return {sprite, size, size, frames, {0, 0}, everyRecord, blit, 1};
}

// ---- Straight streams: the shots and the columns ----------------------------------------------------

struct StraightRow {
    BulletRecord* records;
    int count;
    int run;               // records per enemy slot: record r fires from slot r / run
    SlotReader slot;
    float originX, originY;
    int vyBase, vyRandom;  // vy = vyBase + random(vyRandom) (no draw when 0) + vyStep * place in run
    int vyStep;
    float vx;              // stored in the record; a magnitude in the shots, signed in the columns
    int side;              // -1 left, +1 right, 0 straight down
    HitBox hit;
    DrawRule draw;
};

void FireStraight(const StraightRow& s) {
    for (int i = 0; i < s.count; ++i) {
        BulletRecord& r = s.records[i];
        if (r.active != 0) continue;
        const SlotPoint from = s.slot(i / s.run);
        r.active = 1;
        r.x = from.x + s.originX;
        r.y = from.y + s.originY;
        const int vy = s.vyBase + (s.vyRandom > 0 ? Random(s.vyRandom) : 0) + s.vyStep * (i % s.run);
        r.vy = static_cast<float>(vy);
        r.vx = s.vx;
    }
}

// Every record is culled and tested, parked ones too: at the park point they meet nothing.
void MoveStraight(const StraightRow& s, bool parksOnBomb) {
    for (int i = 0; i < s.count; ++i) {
        BulletRecord& r = s.records[i];
        if (r.active != 0) {
            r.y = r.y + r.vy * FrameSeconds;
            if (s.side < 0) r.x = r.x - r.vx * FrameSeconds;
            if (s.side > 0) r.x = r.x + r.vx * FrameSeconds;
        }
        if (r.y + 16.0f < 0.0f || r.y > 480.0f || (parksOnBomb && BombActive == 1)) Park(r);
        TestHit(r, s.hit);
    }
}

// ---- Aimed streams: single shots, bursts, fans and the ring -----------------------------------------

// A spare float written at arming that nothing reads: value + random(range), no draw when range is 0.
struct SpareRule {
    bool written;
    int value, range;
};
constexpr SpareRule kUntouched{false, 0, 0};

enum class AimedCull {
    EveryRecord,   // cull and test every record, parking each on its own
    ByFirstRecord, // the bound test on record 0 stops every record where it stands
    ActiveOnly,    // inactive records are skipped entirely
};

template <class Rec>
struct AimedRow {
    Rec* records;
    int count;
    SlotReader slot;
    int fixedSlot;          // the slot every record fires from; -1: record i from slot i
    float originX, originY;
    float aimOffset;        // the aim point is the ship's corner plus this, both ways
    SpareRule spare1, spare2;
    int speedBase, speedRandom;  // speed = speedBase + random(speedRandom) (no draw when 0) ...
    const float* speeds;         // ... unless the record's own speed is listed here
    float turnStep;         // radians between neighbours of a fan or ring
    int turnCentre;         // the place in the group that flies straight at the aim point
    bool turnByIndex;       // the ring turns by the record's index in the whole array
    float left, top, right; // parked when x < left, y < top, x > right or y > 480
    HitBox hit;
    DrawRule draw;
};

template <class Rec>
void ArmAimed(const AimedRow<Rec>& s, int i, int first) {
    Rec& r = s.records[i];
    const SlotPoint from = s.slot(s.fixedSlot >= 0 ? s.fixedSlot : i);
    r.active = 1;
    r.x = from.x + s.originX;
    r.y = from.y + s.originY;
    if (s.spare1.written) r.spare1 = static_cast<float>(s.spare1.value + (s.spare1.range ? Random(s.spare1.range) : 0));
    if (s.spare2.written) r.spare2 = static_cast<float>(s.spare2.value + (s.spare2.range ? Random(s.spare2.range) : 0));
    r.x0 = r.x;
    r.y0 = r.y;
    if (s.speeds != nullptr)
        r.speed = s.speeds[i];
    else
        r.speed = static_cast<float>(s.speedBase + (s.speedRandom ? Random(s.speedRandom) : 0));
    r.dx = PlayerX + s.aimOffset - r.x;
    r.dy = PlayerY + s.aimOffset - r.y;
    const int place = (s.turnByIndex ? i : i - first) - s.turnCentre;
    r.angle = static_cast<float>(ZakoAimAngle(r.dx, r.dy) + place * static_cast<double>(s.turnStep));
}

template <class Rec>
void FireAimed(const AimedRow<Rec>& s) {
    for (int i = 0; i < s.count; ++i)
        if (s.records[i].active == 0) ArmAimed(s, i, 0);
}

template <class Rec>
void SpawnAimed(const AimedRow<Rec>& s, int record, int first) {
    if (s.records[record].active == 0) ArmAimed(s, record, first);
}

template <class Rec>
bool OutsideAimedBounds(const AimedRow<Rec>& s, const Rec& r) {
    return r.x < s.left || r.y < s.top || r.x > s.right || r.y > 480.0f || BombActive == 1;
}

template <class Rec>
void MoveAimed(const AimedRow<Rec>& s, AimedCull cull) {
    for (int i = 0; i < s.count; ++i) {
        Rec& r = s.records[i];
        if (cull == AimedCull::ActiveOnly && r.active == 0) continue;
        if (r.active != 0) {
            r.y = r.y + std::sin(r.angle) * r.speed * FrameSeconds;
            r.x = r.x + std::cos(r.angle) * r.speed * FrameSeconds;
        }
        if (cull == AimedCull::ByFirstRecord) {
            if (OutsideAimedBounds(s, s.records[0])) r.active = 0;
        } else if (OutsideAimedBounds(s, r)) {
            Park(r);
        }
        TestHit(r, s.hit);
    }
}

// ---- Timed streams: the scheduler -------------------------------------------------------------------

struct Schedule {
    int period;          // the timers wrap to 0 on reaching it
    int groupSize;       // a group is a run of this many records
    int thresholds[10];  // group g is armed on the call that brings the timers to thresholds[g]
};

// Counted in calls: the timers stand still between the stage's firing windows.
template <class Rec, class Arm>
void RunSchedule(Rec* records, int count, const Schedule& s, Arm arm) {
    for (int i = 0; i < count; ++i)
        if (++records[i].timer >= s.period) records[i].timer = 0;
    for (int first = 0, g = 0; first < count; first += s.groupSize, ++g)
        for (int i = first; i < first + s.groupSize && i < count; ++i)
            if (records[i].timer == s.thresholds[g]) arm(i, first);
}

template <class Rec>
struct TimedAimedRow {
    AimedRow<Rec> aimed;
    Schedule schedule;
};

template <class Rec>
void FireTimedAimed(const TimedAimedRow<Rec>& s) {
    RunSchedule(s.aimed.records, s.aimed.count, s.schedule,
                [&](int record, int first) { SpawnAimed(s.aimed, record, first); });
}

// ---- Falling streams: the volleys and the blocks -----------------------------------------------------

struct FallingMove {
    float fall;            // vy, rewritten on every move of an active record
    const float* drift;    // sideways px/s of record i: drift[i % driftCount]
    int driftCount;        // 0: no drift
    bool driftPerActive;   // drift once per active record (blocks) or once per call (volleys)
    HitBox hit;
};

// The drift moves every record, parked ones included, sideways at the park height.
template <class Rec>
void Drift(Rec* records, int count, const FallingMove& m) {
    for (int i = 0; i < count; ++i) {
        const float d = m.drift[i % m.driftCount];
        if (d != 0.0f) records[i].x = records[i].x + d * FrameSeconds;
    }
}

template <class Rec>
void MoveFalling(Rec* records, int count, const FallingMove& m) {
    if (m.driftCount > 0 && !m.driftPerActive) Drift(records, count, m);
    for (int i = 0; i < count; ++i) {
        Rec& r = records[i];
        if (r.active == 0) continue;
        r.vy = m.fall;
        if (m.driftCount > 0 && m.driftPerActive) Drift(records, count, m);
        r.y = r.y + r.vy * FrameSeconds;
        if (r.y > 480.0f || BombActive == 1) Park(r);
        TestHit(r, m.hit);
    }
}

struct VolleyRow {
    RingBulletRecord* records;
    int count;
    SlotReader slot;
    float leftGun, rightGun, gunY;
    Schedule schedule;
    FallingMove move;
    DrawRule draw;
};

// Arming either bullet of a pair puts both side by side under the two guns.
void SpawnVolley(const VolleyRow& s, int record, int first) {
    RingBulletRecord& r = s.records[record];
    if (r.active != 0) return;
    const SlotPoint from = s.slot(0);
    r.active = 1;
    s.records[first].x = from.x + s.leftGun;
    s.records[first + 1].x = from.x + s.rightGun;
    r.y = from.y + s.gunY;
}

void FireVolley(const VolleyRow& s) {
    RunSchedule(s.records, s.count, s.schedule, [&](int record, int first) { SpawnVolley(s, record, first); });
}

struct Offset {
    float x, y;
};

struct BlockRow {
    BulletRecord* records;
    int count;
    SlotReader slot;
    const Offset* formation;
    FallingMove move;
    DrawRule draw;
};

// Arming any record puts the whole block, falling records too, back in formation below the enemy.
void FireBlock(const BlockRow& s) {
    for (int i = 0; i < s.count; ++i) {
        if (s.records[i].active != 0) continue;
        s.records[i].active = 1;
        const SlotPoint from = s.slot(0);
        for (int j = 0; j < s.count; ++j) {
            s.records[j].x = from.x + s.formation[j].x;
            s.records[j].y = from.y + s.formation[j].y;
        }
    }
}

// ---- The rows ---------------------------------------------------------------------------------------

constexpr float kFanStep = static_cast<float>(kTwoPi / 30.0);   // 12 degrees
constexpr float kRingStep = static_cast<float>(kTwoPi / 12.0);  // 30 degrees

// Shot streams: slots, origin, vy base and random range, vx and side, hit box, draw.
#define SHOT(name, slots, ox, oy, vyBase, vyRandom, vx, side, box, draw)                            \
    const StraightRow name##Row{name, static_cast<int>(std::size(name)), 1, &SlotAt<slots>, ox, oy, \
                                vyBase, vyRandom, 0, vx, side, box, draw};

const DrawRule kDrawVAL13 = Fixed(&VAL13Sprite, 16);
const DrawRule kDrawVAL12 = Fixed(&VAL12Sprite, 16);
const DrawRule kDrawVAL11 = Fixed(&VAL11Sprite, 16);
const DrawRule kDrawVAL2 = Animated(&VAL2Sprite, 16, 16, false);
const DrawRule kDrawVAL1Every = Animated(&VAL1Sprite, 16, 16, true);

SHOT(ZakoIShot1, ZakoI, 22, 50, 140, 70, 0, 0, kSmallBulletBox, kDrawVAL13)
SHOT(ZakoIShot2, ZakoI, 22, 50, 150, 0, 20, -1, kSmallBulletBox, kDrawVAL13)
SHOT(ZakoIShot3, ZakoI, 22, 50, 150, 0, 20, +1, kSmallBulletBox, kDrawVAL13)
SHOT(ZakoJShot1, ZakoJ, 32, 50, 100, 50, 0, 0, kSmallBulletBox, kDrawVAL12)
SHOT(ZakoJShot2, ZakoJ, 32, 50, 100, 50, 30, -1, kSmallBulletBox, kDrawVAL12)
SHOT(ZakoJShot3, ZakoJ, 32, 50, 100, 50, 30, +1, kSmallBulletBox, kDrawVAL12)
SHOT(ZakoKShot1, ZakoK, 32, 50, 100, 50, 0, 0, kSmallBulletBox, kDrawVAL12)
SHOT(ZakoKShot2, ZakoK, 32, 50, 100, 50, 30, -1, kSmallBulletBox, kDrawVAL12)
SHOT(ZakoKShot3, ZakoK, 32, 50, 100, 50, 30, +1, kSmallBulletBox, kDrawVAL12)
SHOT(ZakoLShot1, ZakoL, 32, 70, 100, 50, 0, 0, kSmallBulletBox, kDrawVAL2)
SHOT(ZakoLShot2, ZakoL, 32, 70, 100, 50, 30, -1, kSmallBulletBox, kDrawVAL2)
SHOT(ZakoLShot3, ZakoL, 32, 70, 100, 50, 30, +1, kSmallBulletBox, kDrawVAL2)
SHOT(ZakoLShot4, ZakoL, 32, 70, 100, 50, 46, -1, kSmallBulletBox, kDrawVAL2)
SHOT(ZakoLShot5, ZakoL, 32, 70, 100, 50, 46, +1, kSmallBulletBox, kDrawVAL2)
SHOT(ZakoMShot1, ZakoM, 32, 50, 100, 30, 0, 0, kSmallBulletBox, kDrawVAL13)
SHOT(ZakoMShot2, ZakoM, 32, 50, 100, 30, 30, -1, kSmallBulletBox, kDrawVAL13)
SHOT(ZakoMShot3, ZakoM, 32, 50, 100, 30, 30, +1, kSmallBulletBox, kDrawVAL13)
SHOT(ZakoNShot1, ZakoN, 32, 50, 100, 30, 0, 0, kSmallBulletBox, kDrawVAL13)
SHOT(ZakoNShot2, ZakoN, 32, 50, 100, 30, 30, -1, kSmallBulletBox, kDrawVAL13)
SHOT(ZakoNShot3, ZakoN, 32, 50, 100, 30, 30, +1, kSmallBulletBox, kDrawVAL13)
SHOT(ZakoOShot1, ZakoO, 22, 50, 100, 0, 0, 0, kSmallBulletBox, kDrawVAL13)
SHOT(ZakoOShot2, ZakoO, 22, 50, 90, 0, 20, -1, kSmallBulletBox, kDrawVAL13)
SHOT(ZakoOShot3, ZakoO, 22, 50, 90, 0, 20, +1, kSmallBulletBox, kDrawVAL13)
SHOT(ZakoPShot1, ZakoP, 42, 50, 110, 0, 0, 0, kSmallBulletBox, kDrawVAL1Every)
SHOT(ZakoPShot2, ZakoP, 42, 50, 105, 0, 10, -1, kSmallBulletBox, kDrawVAL1Every)
SHOT(ZakoPShot3, ZakoP, 42, 50, 105, 0, 10, +1, kSmallBulletBox, kDrawVAL1Every)
SHOT(ZakoPShot4, ZakoP, 42, 50, 96, 0, 20, -1, kSmallBulletBox, kDrawVAL1Every)
SHOT(ZakoPShot5, ZakoP, 42, 50, 96, 0, 20, +1, kSmallBulletBox, kDrawVAL1Every)

// The five streams of a type Q to X differ only in slots, origin and sprite from one type to the next.
#define FIVE_SHOTS_QR(T, draw)                                                                 \
    SHOT(Zako##T##Shot1, Zako##T, 112, 50, 110, 0, 0, 0, kSmallBulletBox, draw)         \
    SHOT(Zako##T##Shot2, Zako##T, 112, 50, 105, 0, 10, -1, kSmallBulletBox, draw)       \
    SHOT(Zako##T##Shot3, Zako##T, 112, 50, 105, 0, 10, +1, kSmallBulletBox, draw)       \
    SHOT(Zako##T##Shot4, Zako##T, 112, 50, 96, 0, 20, -1, kSmallBulletBox, draw)        \
    SHOT(Zako##T##Shot5, Zako##T, 112, 50, 96, 0, 20, +1, kSmallBulletBox, draw)
#define FIVE_SHOTS_SX(T)                                                                       \
    SHOT(Zako##T##Shot1, Zako##T, 37, 40, 130, 0, 0, 0, kSmallBulletBox, kDrawVAL13)    \
    SHOT(Zako##T##Shot2, Zako##T, 37, 44, 130, 0, 20, -1, kSmallBulletBox, kDrawVAL13)  \
    SHOT(Zako##T##Shot3, Zako##T, 37, 44, 130, 0, 20, +1, kSmallBulletBox, kDrawVAL13)  \
    SHOT(Zako##T##Shot4, Zako##T, 37, 30, 130, 0, 40, -1, kSmallBulletBox, kDrawVAL13)  \
    SHOT(Zako##T##Shot5, Zako##T, 42, 30, 130, 0, 40, +1, kLowSmallBulletBox, kDrawVAL13)

FIVE_SHOTS_QR(Q, kDrawVAL11)
FIVE_SHOTS_QR(R, kDrawVAL11)
FIVE_SHOTS_SX(S)
FIVE_SHOTS_SX(T)
FIVE_SHOTS_SX(U)
FIVE_SHOTS_SX(V)
FIVE_SHOTS_SX(W)
FIVE_SHOTS_SX(X)

// Columns: a run of five per slot of L, record j of a run falling at 140 + 20j.
#define COLUMN(name, oy, vx, side)                                                             \
    const StraightRow name##Row{&name[0][0], kZakoLSlots * kZakoLColumnRun, kZakoLColumnRun,   \
                                &SlotAt<ZakoL>, 30, oy, 140, 0, 20, vx, side, kLargeBulletBox, \
                                Fixed(&VALL20Sprite, 20)};
COLUMN(ZakoLColumn1, 70, 0, 0)
COLUMN(ZakoLColumn2, 67, -8, +1)
COLUMN(ZakoLColumn3, 67, 8, +1)
COLUMN(ZakoLColumn4, 63, -17, +1)
COLUMN(ZakoLColumn5, 63, 17, +1)

// Aimed single shots: slots, origin, spare floats, speed range, right bound.
#define AIMED_SHOT(name, slots, ox, oy, spare1, spare2, speedBase, right)                        \
    const AimedRow<std::remove_reference_t<decltype(name[0])>> name##Row{                        \
        name, static_cast<int>(std::size(name)), &SlotAt<slots>, -1, ox, oy, 22, spare1, spare2, \
        speedBase, 100, nullptr, 0, 0, false, -16, -16, right, kSmallBulletBox,                  \
        Animated(&VAL1624Sprite, 16, 24, false)};
AIMED_SHOT(ZakoDShot, ZakoD, 32, 50, (SpareRule{true, 30, 40}), (SpareRule{true, 80, 80}), 100, 540)
AIMED_SHOT(ZakoEShot, ZakoE, 32, 50, (SpareRule{true, 30, 40}), (SpareRule{true, 80, 80}), 100, 540)
AIMED_SHOT(ZakoFShot, ZakoF, 32, 50, kUntouched, (SpareRule{true, 80, 80}), 100, 510)
AIMED_SHOT(ZakoGShot, ZakoG, 32, 50, kUntouched, (SpareRule{true, 100, 70}), 100, 540)
AIMED_SHOT(ZakoHShot, ZakoH, 32, 50, kUntouched, (SpareRule{true, 70, 110}), 100, 540)
AIMED_SHOT(ZakoACShot, ZakoAC, 42, 50, (SpareRule{true, 300, 0}), (SpareRule{true, 300, 0}), 210, 540)
AIMED_SHOT(ZakoADShot, ZakoAD, 42, 50, (SpareRule{true, 300, 0}), (SpareRule{true, 300, 0}), 210, 540)
AIMED_SHOT(ZakoAEShot, ZakoAE, 42, 50, (SpareRule{true, 300, 0}), (SpareRule{true, 300, 0}), 210, 540)
AIMED_SHOT(ZakoAFShot, ZakoAF, 42, 50, (SpareRule{true, 300, 0}), (SpareRule{true, 300, 0}), 210, 540)

// Bursts: Burst1 from slot 0 and Burst2 from slot 1, record j at the j-th speed of its list.
constexpr float kSlowBurst1[] = {120, 160, 200, 240};
constexpr float kSlowBurst2[] = {120, 160, 200, 240, 280};
constexpr float kFastBurst1[] = {230, 270, 310, 350};
constexpr float kFastBurst2[] = {200, 230, 260, 290, 340};
constexpr float kCrawlBurst1[] = {80, 100, 120, 140};
constexpr float kCrawlBurst2[] = {80, 100, 120, 140, 160};
constexpr float kStopBurst1[] = {260, 280, 300, 320};
constexpr float kStopBurst2[] = {260, 280, 300, 320, 340};

#define BURST(name, slots, slot, ox, oy, speeds, draw)                                         \
    const AimedRow<AimedBulletRecord> name##Row{                                               \
        name, static_cast<int>(std::size(name)), &SlotAt<slots>, slot, ox, oy, 22, kUntouched, \
        kUntouched, 0, 0, speeds, 0, 0, false, -20, -20, 540, kLargeBulletBox, draw};
#define BURST_PAIR(T, ox, oy, speeds1, speeds2, draw)                  \
    BURST(Zako##T##Burst1, Zako##T, 0, ox, oy, speeds1, draw)          \
    BURST(Zako##T##Burst2, Zako##T, 1, ox, oy, speeds2, draw)

const DrawRule kDrawVAL201 = Animated(&VAL201Sprite, 20, 7, true);
const DrawRule kDrawVAL2024 = Animated(&VAL2024Sprite, 20, 24, true);
BURST_PAIR(J, 30, 50, kSlowBurst1, kSlowBurst2, kDrawVAL201)
BURST_PAIR(K, 30, 50, kSlowBurst1, kSlowBurst2, kDrawVAL201)
BURST_PAIR(M, 30, 40, kSlowBurst1, kSlowBurst2, kDrawVAL201)
BURST_PAIR(N, 30, 40, kSlowBurst1, kSlowBurst2, kDrawVAL201)
BURST_PAIR(Y, 40, 50, kFastBurst1, kFastBurst2, kDrawVAL2024)
BURST_PAIR(Z, 40, 50, kFastBurst1, kFastBurst2, kDrawVAL2024)
BURST_PAIR(AA, 40, 50, kCrawlBurst1, kCrawlBurst2, kDrawVAL2024)
BURST_PAIR(AB, 40, 50, kCrawlBurst1, kCrawlBurst2, kDrawVAL2024)
BURST_PAIR(AG, 50, 50, kStopBurst1, kStopBurst2, kDrawVAL2024)
BURST_PAIR(AH, 50, 50, kStopBurst1, kStopBurst2, kDrawVAL2024)

// Fans and the ring: firing slot, origin, speed, turn, schedule, sprite.
#define TIMED_AIMED(name, slots, ox, oy, speed, step, centre, byIndex, sprite, ...)            \
    const TimedAimedRow<std::remove_reference_t<decltype(name[0])>> name##Row{                 \
        {name, static_cast<int>(std::size(name)), &SlotAt<slots>, 0, ox, oy, 20, kUntouched,   \
         kUntouched, speed, 0, nullptr, step, centre, byIndex, -16, -16, 640, kSmallBulletBox, \
         Animated(&sprite, 16, 16, true)},                                                     \
        __VA_ARGS__};
#define FAN(name, slots, ox, oy, speed, sprite, ...) \
    TIMED_AIMED(name, slots, ox, oy, speed, kFanStep, 2, false, sprite, __VA_ARGS__)

FAN(ZakoJFan, ZakoJ, 32, 40, 180, VAL1Sprite, {250, 5, {40, 80, 120, 160, 200}})
FAN(ZakoKFan, ZakoK, 32, 40, 180, VAL1Sprite, {250, 5, {40, 80, 120, 160, 200}})
FAN(ZakoALFan1, ZakoAL, 112, 70, 150, VAL3Sprite, {370, 5, {60, 120, 180, 240, 300}})
FAN(ZakoALFan2, ZakoAL, 2, 70, 160, VAL3Sprite, {370, 5, {60, 120, 180, 240, 300}})
FAN(ZakoALFan3, ZakoAL, 222, 70, 160, VAL3Sprite, {370, 5, {60, 120, 180, 240, 300}})
FAN(ZakoAMFan, ZakoAM, 92, 70, 130, VAL3Sprite, {430, 5, {70, 140, 210, 280, 350}})
TIMED_AIMED(ZakoAMRing, ZakoAM, 92, 32, 150, kRingStep, 0, true, VAL3Sprite,
            {660, 12, {60, 120, 180, 240, 300, 360, 420, 480, 540, 600}})

// Volleys: ten pairs, armed in three bursts of a 150-call cycle. Pairs 8 and 9 are given thresholds
// the wrapping timers never reach, so they stay parked.
constexpr Schedule kVolleySchedule{150, 2, {10, 20, 30, 70, 80, 90, 130, 140, 150, 160}};
constexpr float kStraightFall[] = {0};
constexpr float kSpreadingPair[] = {-120, 120};  // the left gun's bullet drifts left, the right's right

#define VOLLEY(name, slots, leftGun, rightGun, fall, drift, driftCount, draw)                          \
    const VolleyRow name##Row{name, static_cast<int>(std::size(name)), &SlotAt<slots>, leftGun,        \
                              rightGun, 130, kVolleySchedule, {fall, drift, driftCount, false,        \
                              kVolleyBox}, draw};
// Volley1 draws one cell; Volley2 the left and right cells, twenty times over, brighter.
constexpr DrawRule kDrawVolley1{&VAL405Sprite, 40, 40, 0, {3, 3}, true, Blit::Add, 1};
constexpr DrawRule kDrawVolley2{&VAL405Sprite, 40, 40, 0, {2, 4}, true, Blit::Add, 20};
VOLLEY(ZakoALVolley1, ZakoAL, 60, 140, 280, kStraightFall, 0, kDrawVolley1)
VOLLEY(ZakoALVolley2, ZakoAL, 60, 140, 250, kSpreadingPair, 2, kDrawVolley2)
VOLLEY(ZakoAMVolley1, ZakoAM, 40, 120, 280, kStraightFall, 0, kDrawVolley1)
VOLLEY(ZakoAMVolley2, ZakoAM, 40, 120, 250, kSpreadingPair, 2, kDrawVolley2)

// Blocks: formation below the enemy, fall speed and per-record drift (px/s for each active record).
constexpr Offset kSquareBlock[] = {{120, 90}, {120, 120}, {60, 120}, {60, 90}};
constexpr Offset kTallBlock[] = {{120, 60}, {120, 105}, {120, 120}, {60, 120}, {60, 105}, {60, 60}};
constexpr Offset kWideBlock[] = {{240, 60}, {240, 105}, {240, 120}, {40, 120}, {40, 105}, {40, 60}};
constexpr float kOpeningSquare[] = {20, 0, 0, -20};
constexpr float kOpeningTall[] = {28, 14, 0, 0, -14, -28};
constexpr float kClosingWide[] = {-28, -14, 0, 0, 14, 28};

#define BLOCK(name, slots, formation, fall, drift, driftCount, draw)                                  \
    const BlockRow name##Row{name, static_cast<int>(std::size(name)), &SlotAt<slots>, formation,      \
                             {fall, drift, driftCount, true, kLargeBulletBox}, draw};
const DrawRule kDrawBlock = Animated(&VAL2024Sprite, 20, 24, true);
BLOCK(ZakoANBlock, ZakoAN, kSquareBlock, 140, kStraightFall, 0, kDrawBlock)
BLOCK(ZakoAOBlock, ZakoAO, kSquareBlock, 140, kStraightFall, 0, kDrawBlock)
BLOCK(ZakoAPBlock, ZakoAP, kSquareBlock, 150, kOpeningSquare, 4, kDrawBlock)
BLOCK(ZakoAQBlock, ZakoAQ, kSquareBlock, 140, kOpeningSquare, 4, kDrawBlock)
BLOCK(ZakoARBlock, ZakoAR, kTallBlock, 150, kOpeningTall, 6, kDrawBlock)
BLOCK(ZakoASBlock, ZakoAS, kTallBlock, 150, kOpeningTall, 6, kDrawBlock)
BLOCK(ZakoATBlock, ZakoAT, kWideBlock, 180, kClosingWide, 6, Animated(&VAL201Sprite, 20, 7, true, Blit::Key))

}  // namespace

// ---- The routines the stage scripts and the enemy movers call ---------------------------------------

// What a stream's bullets do when they leave the field or meet a bomb is its family's: each family's
// macro passes it to the shared move.
#define DEFINE_STRAIGHT(name, parksOnBomb)                         \
    void Fire##name(int) { FireStraight(name##Row); }              \
    void Move##name(int) { MoveStraight(name##Row, parksOnBomb); } \
    void Draw##name(int) { DrawRecords(name##Row.records, name##Row.count, name##Row.draw); }
#define DEFINE_SHOT_PARKS(name, ...) DEFINE_STRAIGHT(name, true)
#define DEFINE_SHOT_FLIES(name, ...) DEFINE_STRAIGHT(name, false)
#define DEFINE_COLUMN(name, ...)                                 \
    void Fire##name(int, int) { FireStraight(name##Row); }       \
    void Move##name(int, int) { MoveStraight(name##Row, true); } \
    void Draw##name(int, int) { DrawRecords(name##Row.records, name##Row.count, name##Row.draw); }
#define DEFINE_AIMED(name, cull)                                    \
    void Fire##name(int) { FireAimed(name##Row); }                  \
    void Move##name(int) { MoveAimed(name##Row, AimedCull::cull); } \
    void Draw##name(int) { DrawRecords(name##Row.records, name##Row.count, name##Row.draw); }
#define DEFINE_AIMED_ONE_BY_ONE(name, ...) DEFINE_AIMED(name, EveryRecord)
#define DEFINE_STOPPING_BURST(name, ...) DEFINE_AIMED(name, ByFirstRecord)
#define DEFINE_TIMED_AIMED(name, ...)                                           \
    void Fire##name(int) { FireTimedAimed(name##Row); }                         \
    void Move##name(int) { MoveAimed(name##Row.aimed, AimedCull::ActiveOnly); } \
    void Draw##name(int) { DrawRecords(name##Row.aimed.records, name##Row.aimed.count, name##Row.aimed.draw); }
#define DEFINE_FAN(name, ...) \
    DEFINE_TIMED_AIMED(name)  \
    void Spawn##name(int record, int first) { SpawnAimed(name##Row.aimed, record, first); }
#define DEFINE_RING(name, ...) \
    DEFINE_TIMED_AIMED(name)   \
    void Spawn##name(int record) { SpawnAimed(name##Row.aimed, record, 0); }
#define DEFINE_VOLLEY(name, ...)                                                              \
    void Fire##name(int) { FireVolley(name##Row); }                                           \
    void Spawn##name(int record, int first) { SpawnVolley(name##Row, record, first); }        \
    void Move##name(int) { MoveFalling(name##Row.records, name##Row.count, name##Row.move); } \
    void Draw##name(int) { DrawRecords(name##Row.records, name##Row.count, name##Row.draw); }
#define DEFINE_BLOCK(name, ...)                                                               \
    void Fire##name(int) { FireBlock(name##Row); }                                            \
    void Move##name(int) { MoveFalling(name##Row.records, name##Row.count, name##Row.move); } \
    void Draw##name(int) { DrawRecords(name##Row.records, name##Row.count, name##Row.draw); }

ZAKO_STREAM_LIST(DEFINE_SHOT_PARKS, DEFINE_SHOT_FLIES, DEFINE_COLUMN, DEFINE_AIMED_ONE_BY_ONE,
                 DEFINE_AIMED_ONE_BY_ONE, DEFINE_STOPPING_BURST, DEFINE_TIMED_AIMED, DEFINE_FAN, DEFINE_RING,
                 DEFINE_VOLLEY, DEFINE_BLOCK)
