/*
 * The small enemies' bullet streams: each stream's parameters sit in one row of a family table
 * (straight shots and columns, aimed shots and bursts, timed fans and ring, falling volleys and
 * blocks), and shared templates turn a row into fire, move and draw work on the records its
 * inventory row holds. Fire arms idle records at an enemy slot's position; move advances them,
 * parks those out of bounds and tests each against the ship; draw blits them and steps their
 * animation frames. Each exported routine is bound to its row at compile time by a consteval
 * lookup, and static_asserts make every table match the inventory's kind, layout and count.
 * kZakoStreamRoutines keeps the routines in stream id order so ZakoStreamRoutinesOf can index it
 * directly.
 */
#include "enemies/streams.h"

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <span>

#include "engine/draw/blend.h"
#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "state/aim.h"
#include "state/field.h"
#include "state/park.h"
#include "state/ship_hit.h"
#include "state/sprites.h"
#include "state/state.h"
#include "state/table_checks.h"
#include "state/zako_bullets.h"
#include "state/zako_inventory.h"
#include "state/zako_records.h"

namespace {

// Draws an int from 0 to n - 1 from the C library generator by remainder. n must be positive,
// because a zero n divides by zero; that is why every caller here tests its range first and adds
// nothing, without calling the generator, when the range is 0. Example: for ZakoIShot1, Random(70)
// gives 0 to 69, so its vy lies between 140 and 209.
int Random(int n) { return std::rand() % n; }

// ---- A stream's records --------------------------------------------------------------------------

// Every rule below reads the records of the stream its row names from the stream's inventory row;
// the checks on each table make sure they have the layout the rule reads.
template <class Rec>
Rec* RecordsOf(ZakoStream stream) {
    // The inventory row keeps its records behind an untyped pointer, and this cast gives them the
    // layout the caller names. Nothing checks the type while the game runs, so the cast is only as
    // right as the RowsFit check on the table the row came from, which compares the inventory's
    // layout with the one the family's rule reads.
    return static_cast<Rec*>(ZakoStreamRowOf(stream).records);
}
// The number of records the stream's inventory row holds. Every loop below walks exactly this
// many, so any per-record table a row points at, such as a burst's speed list or a block's
// formation, must hold at least this many entries.
int RecordCount(ZakoStream stream) { return ZakoStreamRowOf(stream).count; }

// Every row of a family's table names a different stream of the family's kind whose records have
// the layout the family's rule reads.
template <class Row, std::size_t N>
constexpr bool RowsFit(const Row (&rows)[N], ZakoStreamKind kind, BulletLayout layout) {
    // A table that names one stream twice is refused first, so the count compared against
    // StreamsOfKind in each static_assert cannot be met by a duplicate standing in for a missing
    // stream.
    if (!NoIdRepeats(rows, &Row::stream)) return false;
    for (const Row& row : rows) {
        // The kind and layout are read from the inventory, not from the row, so the check follows
        // whatever the inventory says about each stream.
        const ZakoStreamRow& stream = ZakoStreamRowOf(row.stream);
        // One row of the wrong kind or record layout makes the whole table fail; inside a
        // static_assert that stops the build rather than letting RecordsOf read records in the
        // wrong layout.
        if (stream.kind != kind || stream.layout != layout) return false;
    }
    return true;
}
// How many streams the inventory holds of a kind: a family's tables together have a row for each.
constexpr std::size_t StreamsOfKind(ZakoStreamKind kind) {
    // Counts the inventory's streams of one kind. Each family sets the sum of its tables' sizes
    // equal to this count; since RowsFit already refuses repeats and foreign kinds, equal counts
    // mean each stream of the kind has exactly one row. Example: adding a sixth column stream to
    // the inventory without a row in kColumns leaves five rows against six streams, and the build
    // stops.
    std::size_t n = 0;
    for (const ZakoStreamRow& stream : kZakoStreams) n += stream.kind == kind ? 1 : 0;
    return n;
}

template <class Rec>
void Park(Rec& r) {
    // Parking clears the active flag and moves the record to the park point. The movers keep
    // culling and hit-testing parked records, and some draw rules still blit them, so parking
    // depends on the park point lying where nothing is hit and where the blit is clipped away.
    r.active = 0;
    r.x = kParkX;
    r.y = kParkY;
}

// ---- Where a stream fires from ----------------------------------------------------------------------

struct SlotPoint {
    // Field position of the slot in the same pixel space as the records' x and y, so a row's
    // origin or gun offset adds to it directly.
    float x;
    float y;
};
using SlotReader = SlotPoint (*)(int slot);

// Only the slot's position is read: a parked or exploding enemy fires all the same.
template <auto& Slots>
SlotPoint SlotAt(int slot) {
    // Each instantiation reads one slot array fixed at compile time, so a plain function pointer
    // (SlotReader) can stand for it inside a constexpr row. The index is used without a bound
    // check, so the slot a stream asks for must lie inside the array.
    return {Slots[slot].x, Slots[slot].y};
}

// ---- The ship's hit boxes ---------------------------------------------------------------------------

constexpr ShipHitBox kSmallBulletBox{.left = 14, .right = 30, .top = 24, .bottom = 30};     // the 16-pixel bullets
// Differs from kSmallBulletBox only in its top, 20 against 24, so the test area of the fifth shots
// of S to X reaches four pixels higher.
constexpr ShipHitBox kLowSmallBulletBox{.left = 14, .right = 30, .top = 20, .bottom = 30};  // the fifth shots of S to X
// Four pixels wider on the left and four taller at the top than kSmallBulletBox; the columns, the
// bursts and the blocks use it.
constexpr ShipHitBox kLargeBulletBox{.left = 10, .right = 30, .top = 20, .bottom = 30};     // the 20-pixel bullets
// The volleys' box runs from 0 to 20 on both axes, where the bullet boxes above begin at left 10
// or 14 and top 20 or 24.
constexpr ShipHitBox kVolleyBox{.left = 0, .right = 20, .top = 0, .bottom = 20};

// ---- Drawing ----------------------------------------------------------------------------------------

enum class Blit { Add, Key };

// How a stream's records are drawn: which sheet, which cell of it, which blit, and how many times
// over. One rule is shared by many rows and holds no per-record state; the animation frame lives
// in each record and is stepped by DrawRecords.
struct DrawRule {
    // Held as the address of the sprite handle and read through at each draw, so a constexpr rule
    // sees whatever handle the global holds when drawing happens rather than its value when the
    // table was built.
    const int* sprite;
    // Cell c of the strip spans x from c * cellWidth to (c + 1) * cellWidth and y from 0 to
    // cellHeight; only the strip's first row of cells is ever read.
    int cellWidth, cellHeight;
    int frames;            // cells of the animation strip; 0: a fixed cell, not animated
    int fixedCell[2];      // the fixed cell of even and of odd records
    bool everyRecord;      // parked records are blitted (outside the clip) and animated too
    Blit blit;
    int passes;            // times the whole array is blitted
};

// Draws the array pass by pass. Idle records are skipped unless the rule says everyRecord. The
// cell is the record's frame for animated rules and, for fixed ones, fixedCell chosen by the
// record's parity. Drawing also steps the frame, once per drawn record per pass; no rule here
// pairs animation with more than one pass. Example: kDrawVAL1624 on a record at frame 23 reads x
// 368 to 384, the last of its 24 cells, and sets the frame back to 0.
template <class Rec>
void DrawRecords(Rec* records, int count, const DrawRule& d) {
    // Passes are the outer loop: the whole array is drawn in record order once, then again, so a
    // twenty-pass rule lays all its records down twenty times over.
    for (int pass = 0; pass < d.passes; ++pass) {
        for (int i = 0; i < count; ++i) {
            Rec& r = records[i];
            // Without everyRecord, idle records are neither drawn nor animated, so their frame
            // stays where it was until they fly again.
            if (!d.everyRecord && r.active == 0) continue;
            // i % 2 picks the fixed cell from the record's index, not its position: records 0, 2
            // and 4 take fixedCell[0], records 1, 3 and 5 take fixedCell[1].
            const int cell = d.frames > 0 ? r.frame : d.fixedCell[i % 2];
            const int left = cell * d.cellWidth;
            // The float position is truncated toward zero, so x = 12.9 blits at 12 and x = -3.7 at
            // -3.
            const int x = static_cast<int>(r.x);
            const int y = static_cast<int>(r.y);
            // The blit kind only picks which kuDraw call is made; the position and the source
            // rectangle are the same for both.
            if (d.blit == Blit::Add)
                kuDraw::AddBlt(x, y, *d.sprite, left, 0, left + d.cellWidth, d.cellHeight);
            else
                kuDraw::KeyBlt(x, y, *d.sprite, left, 0, left + d.cellWidth, d.cellHeight);
            // A start frame beyond the strip (the reset draws up to 9) wraps on the first draw.
            if (d.frames > 0 && ++r.frame >= d.frames) r.frame = 0;
        }
    }
}

// A single-pass, additive rule on a square cell that never animates: both parities take cell 0, so
// only the strip's first cell is shown. Parked records are skipped unless everyRecord is asked
// for.
constexpr DrawRule Fixed(const int* sprite, int size, bool everyRecord = false) {
    return {sprite, size, size, 0, {0, 0}, everyRecord, Blit::Add, 1};
}
// A single-pass rule on a square cell whose cell is the record's frame, wrapping after frames
// cells; additive unless a keyed blit is asked for, as kDrawVAL201Keyed does.
constexpr DrawRule Animated(const int* sprite, int size, int frames, bool everyRecord, Blit blit = Blit::Add) {
    return {sprite, size, size, frames, {0, 0}, everyRecord, blit, 1};
}

// The row's Record alias picks the layout the records are read in, so one template serves every
// family; the records and their count come from the inventory, and the row supplies only its draw
// rule.
template <class Row>
void DrawStream(const Row& s) {
    DrawRecords(RecordsOf<typename Row::Record>(s.stream), RecordCount(s.stream), s.draw);
}

// ---- Straight streams: the shots and the columns ----------------------------------------------------

// A straight stream:
//   stream            the row's id
//   run               records per enemy slot: record r fires from slot r / run
//   slot              the slots it fires from
//   originX, originY  where from, relative to the slot
//   vyBase, vyRandom, vyStep
//                     vy = vyBase + random(vyRandom) (no draw when 0) + vyStep * place in run
//   vx                stored in the record; a magnitude in the shots, signed in the columns
//   side              -1 left, +1 right, 0 straight down
//   hit, draw         the hit box and how the records are drawn
// A stream parks its bullets while a bomb runs unless its inventory row says they fly on.
struct StraightStream {
    using Record = BulletRecord;
    ZakoStream stream;
    // Left at 1 for the shots: then i / run is i, so record i fires from slot i, and vyStep * (i %
    // 1) adds nothing.
    int run = 1;
    SlotReader slot;
    float originX, originY;
    // vyStep defaults to 0, so only rows that set it, the columns, stagger the speeds within a
    // run.
    int vyBase, vyRandom, vyStep = 0;
    float vx;
    int side;
    ShipHitBox hit;
    DrawRule draw;
};

// Arms every record that is not active in one call and leaves flying ones alone, so a second call
// refills only the gaps. A record takes its slot's current position plus the origin, an integer vy
// and the row's vx as given. Example for a column run of five: record 7 fires from slot 7 / 5 = 1,
// is third in its run, and falls at 140 + 20 * 2 = 180.
void FireStraight(const StraightStream& s) {
    BulletRecord* records = RecordsOf<BulletRecord>(s.stream);
    const int count = RecordCount(s.stream);
    for (int i = 0; i < count; ++i) {
        BulletRecord& r = records[i];
        if (r.active != 0) continue;
        // The slot array must hold (count + run - 1) / run slots, because SlotAt reads it without
        // a bound.
        const SlotPoint from = s.slot(i / s.run);
        r.active = 1;
        r.x = from.x + s.originX;
        r.y = from.y + s.originY;
        // Summed as integers and only then stored as float, so the random part is whole pixels per
        // second. A zero vyRandom skips the generator entirely for that record, which also leaves
        // the random sequence unchanged for the next draw.
        const int vy = s.vyBase + (s.vyRandom > 0 ? Random(s.vyRandom) : 0) + s.vyStep * (i % s.run);
        r.vy = static_cast<float>(vy);
        // Stored as given; MoveStraight decides its sign from side, and a side of 0 never reads
        // it.
        r.vx = s.vx;
    }
}

// Every record is culled and tested, parked ones too: at the park point they meet nothing.
void MoveStraight(const StraightStream& s) {
    BulletRecord* records = RecordsOf<BulletRecord>(s.stream);
    const int count = RecordCount(s.stream);
    // The bomb rule is read from the inventory on each call: only streams marked Parks are culled
    // while BombActive is 1, the others keep flying through the bomb.
    const bool parksOnBomb = ZakoStreamRowOf(s.stream).bomb == ZakoBombEffect::Parks;
    for (int i = 0; i < count; ++i) {
        BulletRecord& r = records[i];
        // Only active records move; parked ones stay at the park point, but the cull and the hit
        // test below still run on them.
        if (r.active != 0) {
            r.y = r.y + r.vy * FrameSeconds;
            // side picks the direction: -1 subtracts vx, +1 adds it, 0 ignores it. The shots store
            // a magnitude and let side turn it; the columns all use +1 with a signed vx, so
            // ZakoLColumn2 with vx -8 drifts left at 8 px/s.
            if (s.side < 0) r.x = r.x - r.vx * FrameSeconds;
            if (s.side > 0) r.x = r.x + r.vx * FrameSeconds;
        }
        // A record is parked once y + 16 drops below 0 (y under -16), once y passes kFieldBottom,
        // or while a bomb runs for streams that park. The test runs on idle records too, so a
        // parked record is parked again on every call.
        if (r.y + 16.0f < 0.0f || r.y > kFieldBottom || (parksOnBomb && BombActive == 1)) Park(r);
        // Every record is tested, parked ones included, each with the row's own box.
        HitShip(r.x, r.y, s.hit);
    }
}

// ---- Aimed streams: single shots, bursts, fans and the ring -----------------------------------------

// A spare float written at arming that nothing reads: value + random(range), no draw when range is 0.
struct SpareRule {
    // When false the record's spare float is left as it was; the short aimed rows of F, G and H
    // write only spare2, E writes both.
    bool written;
    int value, range;
};
// Example: Stored(30, 40) writes 30 to 69, while Stored(300, 0) writes 300 without calling the
// generator.
constexpr SpareRule Stored(int value, int range) { return {true, value, range}; }

enum class AimedCull {
    EveryRecord,   // cull and test every record, parking each on its own
    ByFirstRecord, // the bound test on record 0 stops every record where it stands
    ActiveOnly,    // inactive records are skipped entirely
};

// The timed streams' scheduler (fans, the ring, the volleys).
struct Schedule {
    int period;          // the timers wrap to 0 on reaching it
    int groupSize;       // a group is a run of this many records
    // Entries not given are 0, and a timer is 0 right after it wraps, so a group past the listed
    // thresholds would be armed at each wrap. g indexes this array directly, so a stream's records
    // may form at most ten groups.
    int thresholds[10];  // group g is armed on the call that brings the timers to thresholds[g]
};

// An aimed stream:
//   stream            the row's id
//   slot, fixedSlot   the slots it fires from: every record from fixedSlot, or record i from slot i
//                     when it is -1
//   originX, originY  where from, relative to the slot
//   aimOffset         the aim point is the ship's corner plus this, both ways
//   spare1, spare2    spare floats written at arming
//   speedBase, speedRandom
//                     speed = speedBase + random(speedRandom) (no draw when 0) ...
//   speeds            ... unless the record's own speed is listed here
//   turnStep          radians between neighbours of a fan or ring
//   turnCentre        the place in the group that flies straight at the aim point
//   turnByIndex       the ring turns by the record's index in the whole array
//   left, top, right  parked when x < left, y < top, x > right or y > kFieldBottom
//   hit, draw         the hit box and how the records are drawn
//   schedule          the timed streams' scheduler
// The fans and the ring skip their inactive records; the bursts whose bomb rule stops them are
// stopped as a whole by their first record; every other aimed stream parks each record on its own.
template <class Rec>
struct AimedStream {
    using Record = Rec;
    ZakoStream stream;
    SlotReader slot;
    // -1 means record i fires from slot i, one record per enemy; the bursts, fans and ring set 0
    // or 1, so all their records leave one enemy.
    int fixedSlot = -1;
    float originX, originY;
    float aimOffset;
    // The default {} has written false, so rows that give no SpareRule leave the spare floats
    // untouched.
    SpareRule spare1 = {}, spare2 = {};
    // The fans and the ring give only speedBase; with speedRandom 0 no draw is made, so every
    // record of one of them flies at the same speed.
    int speedBase = 0, speedRandom = 0;
    // When set, it is indexed by the record's index and wins over speedBase and speedRandom, so
    // the list needs an entry for each record of the stream.
    const float* speeds = nullptr;
    float turnStep = 0;
    int turnCentre = 0;
    // Only the ring sets this; the fans count places from their group's first record instead.
    bool turnByIndex = false;
    // The rows use -16 or -20 for left and top, and 510, 540 or 640 for right.
    float left, top, right;
    ShipHitBox hit;
    DrawRule draw;
    // Read only by FireTimedAimed; the single shots and the bursts leave it zeroed.
    Schedule schedule = {};
};

// Arms record i: active, placed at its slot plus the origin, spares written, start point kept,
// speed set, and its angle aimed at the ship and turned by its place. x0 and y0 are copied after x
// and y are set, so they hold the arming position.
template <class Rec>
void ArmAimed(const AimedStream<Rec>& s, int i, int first) {
    Rec& r = RecordsOf<Rec>(s.stream)[i];
    // A fixed slot sends every record from one enemy; otherwise the record's index is its slot,
    // and the slot array must be at least as long as the stream.
    const SlotPoint from = s.slot(s.fixedSlot >= 0 ? s.fixedSlot : i);
    r.active = 1;
    r.x = from.x + s.originX;
    r.y = from.y + s.originY;
    // The spares are drawn before the speed, so with all three random an arming calls the
    // generator three times, in the order spare1, spare2, speed.
    if (s.spare1.written) r.spare1 = static_cast<float>(s.spare1.value + (s.spare1.range ? Random(s.spare1.range) : 0));
    if (s.spare2.written) r.spare2 = static_cast<float>(s.spare2.value + (s.spare2.range ? Random(s.spare2.range) : 0));
    r.x0 = r.x;
    r.y0 = r.y;
    // Example for ZakoJBurst2: record 3 takes kSlowBurst2[3] = 240 and record 4 takes 280.
    if (s.speeds != nullptr)
        r.speed = s.speeds[i];
    else
        r.speed = static_cast<float>(s.speedBase + (s.speedRandom ? Random(s.speedRandom) : 0));
    // The aim is rounded to float before a fan's or the ring's turn is added (in double), so the turn
    // comes after the half turn; the bosses' fans turn before it, and in float.
    const float aim = static_cast<float>(AimAtShip<double>(r.x, r.y, s.aimOffset, r.dx, r.dy));
    // The place counts from the group's first record for a fan and from record 0 for the ring,
    // less turnCentre. Fan with first 5 and centre 2: record 7 has place 0 and flies at the aim;
    // record 5 has place -2 and turns 24 degrees one way. Ring: record 13 has place 13 and turns
    // 390 degrees, the heading of record 1, so each group of twelve covers the full circle from
    // the aim. Single shots and bursts have turnStep 0, and their place adds nothing.
    const int place = (s.turnByIndex ? i : i - first) - s.turnCentre;
    // The float aim is widened to double, the turn is added in double, and the sum is rounded to
    // float once.
    r.angle = static_cast<float>(aim + place * static_cast<double>(s.turnStep));
}

// Arms every idle record in one call with first 0. Records armed in the same call leave one point
// with the same heading, so a burst's bullets string out along one line by their listed speeds.
template <class Rec>
void FireAimed(const AimedStream<Rec>& s) {
    Rec* records = RecordsOf<Rec>(s.stream);
    const int count = RecordCount(s.stream);
    for (int i = 0; i < count; ++i)
        if (records[i].active == 0) ArmAimed(s, i, 0);
}

// Arms one record only if it is idle, so a record still flying when its time comes keeps its
// course and is skipped until its turn comes round again. The exported Spawn routines reach a
// single record through this.
template <class Rec>
void SpawnAimed(const AimedStream<Rec>& s, int record, int first) {
    if (RecordsOf<Rec>(s.stream)[record].active == 0) ArmAimed(s, record, first);
}

// A running bomb counts as out of bounds for every aimed stream, whatever its row's bomb effect;
// left, top and right come from the row and the bottom is the field's.
template <class Rec>
bool OutsideAimedBounds(const AimedStream<Rec>& s, const Rec& r) {
    return r.x < s.left || r.y < s.top || r.x > s.right || r.y > kFieldBottom || BombActive == 1;
}

template <class Rec>
AimedCull CullOf(const AimedStream<Rec>& s) {
    // The cull style follows the inventory, not the row: the fan and ring kinds skip idle records;
    // other kinds are stopped by record 0 when their bomb effect is Stops and culled one by one
    // otherwise.
    const ZakoStreamRow& row = ZakoStreamRowOf(s.stream);
    if (row.kind == ZakoStreamKind::Fan || row.kind == ZakoStreamKind::Ring) return AimedCull::ActiveOnly;
    return row.bomb == ZakoBombEffect::Stops ? AimedCull::ByFirstRecord : AimedCull::EveryRecord;
}

// Moves each visited record along its angle, culls it the way CullOf picks, then tests it against
// the ship. Under EveryRecord and ByFirstRecord idle records are visited too: they stay put but
// are culled and tested. Example: at angle 0 a record moves speed * FrameSeconds to the right with
// y unchanged; at a quarter turn it moves straight down the field, since y grows with sin.
template <class Rec>
void MoveAimed(const AimedStream<Rec>& s) {
    Rec* records = RecordsOf<Rec>(s.stream);
    const int count = RecordCount(s.stream);
    const AimedCull cull = CullOf(s);
    for (int i = 0; i < count; ++i) {
        Rec& r = records[i];
        // Fans and the ring skip idle records entirely: no move, no cull, no hit test.
        if (cull == AimedCull::ActiveOnly && r.active == 0) continue;
        if (r.active != 0) {
            r.y = r.y + std::sin(r.angle) * r.speed * FrameSeconds;
            r.x = r.x + std::cos(r.angle) * r.speed * FrameSeconds;
        }
        // Tests record 0, not the record at hand: once record 0 is out of bounds, or a bomb runs,
        // each record loses its active flag but keeps its position. Record 0 is tested after its
        // own move in the first step, so every record of the call meets the same verdict.
        if (cull == AimedCull::ByFirstRecord) {
            if (OutsideAimedBounds(s, records[0])) r.active = 0;
        } else if (OutsideAimedBounds(s, r)) {
            // Each record leaves the field on its own bound and goes to the park point.
            Park(r);
        }
        // Tested for every visited record, whether it is flying, stopped or parked.
        HitShip(r.x, r.y, s.hit);
    }
}

// ---- Timed streams: the scheduler -------------------------------------------------------------------

// Counted in calls: the timers stand still between the stage's firing windows.
template <class Rec, class Arm>
void RunSchedule(Rec* records, int count, const Schedule& s, Arm arm) {
    for (int i = 0; i < count; ++i)
        if (++records[i].timer >= s.period) records[i].timer = 0;
    // g counts groups and indexes thresholds; a last group shorter than groupSize is still walked,
    // its records capped by count.
    for (int first = 0, g = 0; first < count; first += s.groupSize, ++g)
        for (int i = first; i < first + s.groupSize && i < count; ++i)
            if (records[i].timer == s.thresholds[g]) arm(i, first);
}

template <class Rec>
void FireTimedAimed(const AimedStream<Rec>& s) {
    // The lambda holds the row by reference; SpawnAimed skips records still active, so the
    // schedule never re-aims a bullet in flight.
    RunSchedule(RecordsOf<Rec>(s.stream), RecordCount(s.stream), s.schedule,
                [&](int record, int first) { SpawnAimed(s, record, first); });
}

// ---- Falling streams: the volleys and the blocks -----------------------------------------------------

struct FallingMove {
    float fall;                    // vy, rewritten on every move of an active record
    std::span<const float> drift = {};  // sideways px/s of record i: drift[i % its size]; empty: none
    bool driftPerActive = false;        // drift once per active record (blocks) or once per call (volleys)
    ShipHitBox hit;
};

// The drift moves every record, parked ones included, sideways at the park height.
template <class Rec>
void Drift(Rec* records, int count, const FallingMove& m) {
    // Moves each record sideways by its own entry, drift[i % size]; a zero entry skips the record.
    // The modulo repeats a short list: kSpreadingPair has two entries, so even records go left at
    // 120 px/s and odd ones right. The list must not be empty, which both callers test first.
    for (int i = 0; i < count; ++i) {
        const float d = m.drift[static_cast<std::size_t>(i) % m.drift.size()];
        if (d != 0.0f) records[i].x = records[i].x + d * FrameSeconds;
    }
}

template <class Rec>
void MoveFalling(Rec* records, int count, const FallingMove& m) {
    if (!m.drift.empty() && !m.driftPerActive) Drift(records, count, m);
    for (int i = 0; i < count; ++i) {
        Rec& r = records[i];
        if (r.active == 0) continue;
        r.vy = m.fall;
        // A per-active drift moves all records, not only r, once for each active record. Example:
        // an AP block with four active records shifts record 0 by 4 * 20 * FrameSeconds per call
        // and record 3 by 4 * -20 * FrameSeconds; as records park, the spread slows.
        if (!m.drift.empty() && m.driftPerActive) Drift(records, count, m);
        r.y = r.y + r.vy * FrameSeconds;
        // Any running bomb parks an active falling record; no row here can opt out.
        if (r.y > kFieldBottom || BombActive == 1) Park(r);
        HitShip(r.x, r.y, m.hit);
    }
}

// A volley:
//   stream                    the row's id
//   slot                      the slot it fires from (slot 0)
//   leftGun, rightGun, gunY   where the two guns stand, relative to the slot
//   schedule, move, draw      its scheduler, its fall and how its records are drawn
struct VolleyStream {
    using Record = RingBulletRecord;
    ZakoStream stream;
    SlotReader slot;
    float leftGun, rightGun, gunY;
    Schedule schedule;
    FallingMove move;
    DrawRule draw;
};

// Arming either bullet of a pair puts both side by side under the two guns.
void SpawnVolley(const VolleyStream& s, int record, int first) {
    // Arms one record of a pair. The whole volley fires from slot 0, whichever record is named.
    RingBulletRecord* records = RecordsOf<RingBulletRecord>(s.stream);
    RingBulletRecord& r = records[record];
    // An active record is left alone, so a pair member still falling when its threshold comes
    // round is not armed again.
    if (r.active != 0) return;
    const SlotPoint from = s.slot(0);
    r.active = 1;
    // Both x values of the pair are written, first under the left gun and first + 1 under the
    // right, so the pairs rely on groupSize 2; the partner's x is rewritten even while it falls.
    // Example for ZakoALVolley1 with slot 0 at (sx, sy): record first goes to x = sx + 60, its
    // partner to sx + 140, both at y = sy + 130 once armed.
    records[first].x = from.x + s.leftGun;
    records[first + 1].x = from.x + s.rightGun;
    // Only the named record gets its y and active flag; its partner gets its own when this routine
    // is called for it, which with equal timers happens in the same RunSchedule pass, since both
    // share their group's threshold.
    r.y = from.y + s.gunY;
}

void FireVolley(const VolleyStream& s) {
    // Each volley steps its own timers, kept in its own records, on the shared kVolleySchedule.
    RunSchedule(RecordsOf<RingBulletRecord>(s.stream), RecordCount(s.stream), s.schedule,
                [&](int record, int first) { SpawnVolley(s, record, first); });
}

// Volleys fall at the row's fixed speed; the second volley of each enemy also spreads its pair
// once per call.
void MoveVolley(const VolleyStream& s) {
    MoveFalling(RecordsOf<RingBulletRecord>(s.stream), RecordCount(s.stream), s.move);
}

// A record's place relative to the enemy's slot position when a block is armed, in pixels.
struct Offset {
    float x, y;
};

// A block:
//   stream      the row's id
//   slot        the slot it drops from (slot 0)
//   formation   where each record stands below the slot when the block is armed
//   move, draw  its fall and how its records are drawn
struct BlockStream {
    using Record = BulletRecord;
    ZakoStream stream;
    SlotReader slot;
    // Indexed by record, so the formation must hold an entry for each record of the stream: four
    // in the square block, six in the tall and wide ones.
    const Offset* formation;
    FallingMove move;
    DrawRule draw;
};

// Arming any record puts the whole block, falling records too, back in formation below the enemy.
void FireBlock(const BlockStream& s) {
    // Each idle record found turns active and lays out the whole block again at slot 0, so one
    // call with any gap reactivates every record and puts all of them in formation. Example for
    // the square block with slot 0 at (sx, sy): record 0 goes to (sx + 120, sy + 90) and record 2
    // to (sx + 60, sy + 120).
    BulletRecord* records = RecordsOf<BulletRecord>(s.stream);
    const int count = RecordCount(s.stream);
    for (int i = 0; i < count; ++i) {
        if (records[i].active != 0) continue;
        records[i].active = 1;
        // Read inside the loop, from the same slot each time, so repeated layouts in one call land
        // on the same points.
        const SlotPoint from = s.slot(0);
        for (int j = 0; j < count; ++j) {
            records[j].x = from.x + s.formation[j].x;
            records[j].y = from.y + s.formation[j].y;
        }
    }
}

void MoveBlock(const BlockStream& s) {
    // Blocks drift once per active record, so how far they spread in a call grows with the number
    // still falling.
    MoveFalling(RecordsOf<BulletRecord>(s.stream), RecordCount(s.stream), s.move);
}

// ---- The rows ---------------------------------------------------------------------------------------

constexpr float kFanStep = static_cast<float>(2 * kPi<double> / 30);   // 12 degrees
// Twelve steps of 30 degrees make a full turn, so a group of twelve ring bullets points in twelve
// directions 30 degrees apart; a fan's five 12-degree places span 48 degrees, from -24 to +24
// around the aim.
constexpr float kRingStep = static_cast<float>(2 * kPi<double> / 12);  // 30 degrees

// The 16-pixel fixed rules show cell 0 of their sheet for active records only.
constexpr DrawRule kDrawVAL13 = Fixed(&VAL13Sprite, 16);
constexpr DrawRule kDrawVAL12 = Fixed(&VAL12Sprite, 16);
constexpr DrawRule kDrawVAL11 = Fixed(&VAL11Sprite, 16);
// Sixteen 16-pixel frames, drawn and stepped only for active records.
constexpr DrawRule kDrawVAL2 = Animated(&VAL2Sprite, 16, 16, false);
// The same strip shape as kDrawVAL2 on another sheet, but parked records are drawn and animated
// too.
constexpr DrawRule kDrawVAL1Every = Animated(&VAL1Sprite, 16, 16, true);
// One fixed 20-pixel cell, used by the columns.
constexpr DrawRule kDrawVALL20 = Fixed(&VALL20Sprite, 20);
// Twenty-four 16-pixel frames, active records only; the aimed single shots draw with it.
constexpr DrawRule kDrawVAL1624 = Animated(&VAL1624Sprite, 16, 24, false);
// Seven 20-pixel frames, every record; the bursts of J, K, M and N use it.
constexpr DrawRule kDrawVAL201 = Animated(&VAL201Sprite, 20, 7, true);
// Twenty-four 20-pixel frames, every record; the bursts of Y to AH use it, and kDrawBlock is the
// same rule.
constexpr DrawRule kDrawVAL2024 = Animated(&VAL2024Sprite, 20, 24, true);

// Shot streams: the three or five streams of a type fire from the same point; the streams of Q to X
// fly on through a bomb.
constexpr StraightStream kShots[] = {
    {.stream = ZakoStream::ZakoIShot1,   .slot = &SlotAt<ZakoI>,   .originX = 22,  .originY = 50,
     .vyBase = 140, .vyRandom = 70, .vx = 0,   .side = 0,  .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoIShot2,   .slot = &SlotAt<ZakoI>,   .originX = 22,  .originY = 50,
     .vyBase = 150, .vyRandom = 0,  .vx = 20,  .side = -1, .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoIShot3,   .slot = &SlotAt<ZakoI>,   .originX = 22,  .originY = 50,
     .vyBase = 150, .vyRandom = 0,  .vx = 20,  .side = +1, .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoJShot1,   .slot = &SlotAt<ZakoJ>,   .originX = 32,  .originY = 50,
     .vyBase = 100, .vyRandom = 50, .vx = 0,   .side = 0,  .hit = kSmallBulletBox, .draw = kDrawVAL12},
    {.stream = ZakoStream::ZakoJShot2,   .slot = &SlotAt<ZakoJ>,   .originX = 32,  .originY = 50,
     .vyBase = 100, .vyRandom = 50, .vx = 30,  .side = -1, .hit = kSmallBulletBox, .draw = kDrawVAL12},
    {.stream = ZakoStream::ZakoJShot3,   .slot = &SlotAt<ZakoJ>,   .originX = 32,  .originY = 50,
     .vyBase = 100, .vyRandom = 50, .vx = 30,  .side = +1, .hit = kSmallBulletBox, .draw = kDrawVAL12},
    {.stream = ZakoStream::ZakoKShot1,   .slot = &SlotAt<ZakoK>,   .originX = 32,  .originY = 50,
     .vyBase = 100, .vyRandom = 50, .vx = 0,   .side = 0,  .hit = kSmallBulletBox, .draw = kDrawVAL12},
    {.stream = ZakoStream::ZakoKShot2,   .slot = &SlotAt<ZakoK>,   .originX = 32,  .originY = 50,
     .vyBase = 100, .vyRandom = 50, .vx = 30,  .side = -1, .hit = kSmallBulletBox, .draw = kDrawVAL12},
    {.stream = ZakoStream::ZakoKShot3,   .slot = &SlotAt<ZakoK>,   .originX = 32,  .originY = 50,
     .vyBase = 100, .vyRandom = 50, .vx = 30,  .side = +1, .hit = kSmallBulletBox, .draw = kDrawVAL12},
    {.stream = ZakoStream::ZakoLShot1,   .slot = &SlotAt<ZakoL>,   .originX = 32,  .originY = 70,
     .vyBase = 100, .vyRandom = 50, .vx = 0,   .side = 0,  .hit = kSmallBulletBox, .draw = kDrawVAL2},
    {.stream = ZakoStream::ZakoLShot2,   .slot = &SlotAt<ZakoL>,   .originX = 32,  .originY = 70,
     .vyBase = 100, .vyRandom = 50, .vx = 30,  .side = -1, .hit = kSmallBulletBox, .draw = kDrawVAL2},
    {.stream = ZakoStream::ZakoLShot3,   .slot = &SlotAt<ZakoL>,   .originX = 32,  .originY = 70,
     .vyBase = 100, .vyRandom = 50, .vx = 30,  .side = +1, .hit = kSmallBulletBox, .draw = kDrawVAL2},
    {.stream = ZakoStream::ZakoLShot4,   .slot = &SlotAt<ZakoL>,   .originX = 32,  .originY = 70,
     .vyBase = 100, .vyRandom = 50, .vx = 46,  .side = -1, .hit = kSmallBulletBox, .draw = kDrawVAL2},
    {.stream = ZakoStream::ZakoLShot5,   .slot = &SlotAt<ZakoL>,   .originX = 32,  .originY = 70,
     .vyBase = 100, .vyRandom = 50, .vx = 46,  .side = +1, .hit = kSmallBulletBox, .draw = kDrawVAL2},
    {.stream = ZakoStream::ZakoMShot1,   .slot = &SlotAt<ZakoM>,   .originX = 32,  .originY = 50,
     .vyBase = 100, .vyRandom = 30, .vx = 0,   .side = 0,  .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoMShot2,   .slot = &SlotAt<ZakoM>,   .originX = 32,  .originY = 50,
     .vyBase = 100, .vyRandom = 30, .vx = 30,  .side = -1, .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoMShot3,   .slot = &SlotAt<ZakoM>,   .originX = 32,  .originY = 50,
     .vyBase = 100, .vyRandom = 30, .vx = 30,  .side = +1, .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoNShot1,   .slot = &SlotAt<ZakoN>,   .originX = 32,  .originY = 50,
     .vyBase = 100, .vyRandom = 30, .vx = 0,   .side = 0,  .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoNShot2,   .slot = &SlotAt<ZakoN>,   .originX = 32,  .originY = 50,
     .vyBase = 100, .vyRandom = 30, .vx = 30,  .side = -1, .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoNShot3,   .slot = &SlotAt<ZakoN>,   .originX = 32,  .originY = 50,
     .vyBase = 100, .vyRandom = 30, .vx = 30,  .side = +1, .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoOShot1,   .slot = &SlotAt<ZakoO>,   .originX = 22,  .originY = 50,
     .vyBase = 100, .vyRandom = 0,  .vx = 0,   .side = 0,  .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoOShot2,   .slot = &SlotAt<ZakoO>,   .originX = 22,  .originY = 50,
     .vyBase = 90,  .vyRandom = 0,  .vx = 20,  .side = -1, .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoOShot3,   .slot = &SlotAt<ZakoO>,   .originX = 22,  .originY = 50,
     .vyBase = 90,  .vyRandom = 0,  .vx = 20,  .side = +1, .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoPShot1,   .slot = &SlotAt<ZakoP>,   .originX = 42,  .originY = 50,
     .vyBase = 110, .vyRandom = 0,  .vx = 0,   .side = 0,  .hit = kSmallBulletBox, .draw = kDrawVAL1Every},
    {.stream = ZakoStream::ZakoPShot2,   .slot = &SlotAt<ZakoP>,   .originX = 42,  .originY = 50,
     .vyBase = 105, .vyRandom = 0,  .vx = 10,  .side = -1, .hit = kSmallBulletBox, .draw = kDrawVAL1Every},
    {.stream = ZakoStream::ZakoPShot3,   .slot = &SlotAt<ZakoP>,   .originX = 42,  .originY = 50,
     .vyBase = 105, .vyRandom = 0,  .vx = 10,  .side = +1, .hit = kSmallBulletBox, .draw = kDrawVAL1Every},
    {.stream = ZakoStream::ZakoPShot4,   .slot = &SlotAt<ZakoP>,   .originX = 42,  .originY = 50,
     .vyBase = 96,  .vyRandom = 0,  .vx = 20,  .side = -1, .hit = kSmallBulletBox, .draw = kDrawVAL1Every},
    {.stream = ZakoStream::ZakoPShot5,   .slot = &SlotAt<ZakoP>,   .originX = 42,  .originY = 50,
     .vyBase = 96,  .vyRandom = 0,  .vx = 20,  .side = +1, .hit = kSmallBulletBox, .draw = kDrawVAL1Every},
    {.stream = ZakoStream::ZakoQShot1,   .slot = &SlotAt<ZakoQ>,   .originX = 112, .originY = 50,
     .vyBase = 110, .vyRandom = 0,  .vx = 0,   .side = 0,  .hit = kSmallBulletBox, .draw = kDrawVAL11},
    {.stream = ZakoStream::ZakoQShot2,   .slot = &SlotAt<ZakoQ>,   .originX = 112, .originY = 50,
     .vyBase = 105, .vyRandom = 0,  .vx = 10,  .side = -1, .hit = kSmallBulletBox, .draw = kDrawVAL11},
    {.stream = ZakoStream::ZakoQShot3,   .slot = &SlotAt<ZakoQ>,   .originX = 112, .originY = 50,
     .vyBase = 105, .vyRandom = 0,  .vx = 10,  .side = +1, .hit = kSmallBulletBox, .draw = kDrawVAL11},
    {.stream = ZakoStream::ZakoQShot4,   .slot = &SlotAt<ZakoQ>,   .originX = 112, .originY = 50,
     .vyBase = 96,  .vyRandom = 0,  .vx = 20,  .side = -1, .hit = kSmallBulletBox, .draw = kDrawVAL11},
    {.stream = ZakoStream::ZakoQShot5,   .slot = &SlotAt<ZakoQ>,   .originX = 112, .originY = 50,
     .vyBase = 96,  .vyRandom = 0,  .vx = 20,  .side = +1, .hit = kSmallBulletBox, .draw = kDrawVAL11},
    {.stream = ZakoStream::ZakoRShot1,   .slot = &SlotAt<ZakoR>,   .originX = 112, .originY = 50,
     .vyBase = 110, .vyRandom = 0,  .vx = 0,   .side = 0,  .hit = kSmallBulletBox, .draw = kDrawVAL11},
    {.stream = ZakoStream::ZakoRShot2,   .slot = &SlotAt<ZakoR>,   .originX = 112, .originY = 50,
     .vyBase = 105, .vyRandom = 0,  .vx = 10,  .side = -1, .hit = kSmallBulletBox, .draw = kDrawVAL11},
    {.stream = ZakoStream::ZakoRShot3,   .slot = &SlotAt<ZakoR>,   .originX = 112, .originY = 50,
     .vyBase = 105, .vyRandom = 0,  .vx = 10,  .side = +1, .hit = kSmallBulletBox, .draw = kDrawVAL11},
    {.stream = ZakoStream::ZakoRShot4,   .slot = &SlotAt<ZakoR>,   .originX = 112, .originY = 50,
     .vyBase = 96,  .vyRandom = 0,  .vx = 20,  .side = -1, .hit = kSmallBulletBox, .draw = kDrawVAL11},
    {.stream = ZakoStream::ZakoRShot5,   .slot = &SlotAt<ZakoR>,   .originX = 112, .originY = 50,
     .vyBase = 96,  .vyRandom = 0,  .vx = 20,  .side = +1, .hit = kSmallBulletBox, .draw = kDrawVAL11},
    {.stream = ZakoStream::ZakoSShot1,   .slot = &SlotAt<ZakoS>,   .originX = 37,  .originY = 40,
     .vyBase = 130, .vyRandom = 0,  .vx = 0,   .side = 0,  .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoSShot2,   .slot = &SlotAt<ZakoS>,   .originX = 37,  .originY = 44,
     .vyBase = 130, .vyRandom = 0,  .vx = 20,  .side = -1, .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoSShot3,   .slot = &SlotAt<ZakoS>,   .originX = 37,  .originY = 44,
     .vyBase = 130, .vyRandom = 0,  .vx = 20,  .side = +1, .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoSShot4,   .slot = &SlotAt<ZakoS>,   .originX = 37,  .originY = 30,
     .vyBase = 130, .vyRandom = 0,  .vx = 40,  .side = -1, .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoSShot5,   .slot = &SlotAt<ZakoS>,   .originX = 42,  .originY = 30,
     .vyBase = 130, .vyRandom = 0,  .vx = 40,  .side = +1, .hit = kLowSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoTShot1,   .slot = &SlotAt<ZakoT>,   .originX = 37,  .originY = 40,
     .vyBase = 130, .vyRandom = 0,  .vx = 0,   .side = 0,  .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoTShot2,   .slot = &SlotAt<ZakoT>,   .originX = 37,  .originY = 44,
     .vyBase = 130, .vyRandom = 0,  .vx = 20,  .side = -1, .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoTShot3,   .slot = &SlotAt<ZakoT>,   .originX = 37,  .originY = 44,
     .vyBase = 130, .vyRandom = 0,  .vx = 20,  .side = +1, .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoTShot4,   .slot = &SlotAt<ZakoT>,   .originX = 37,  .originY = 30,
     .vyBase = 130, .vyRandom = 0,  .vx = 40,  .side = -1, .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoTShot5,   .slot = &SlotAt<ZakoT>,   .originX = 42,  .originY = 30,
     .vyBase = 130, .vyRandom = 0,  .vx = 40,  .side = +1, .hit = kLowSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoUShot1,   .slot = &SlotAt<ZakoU>,   .originX = 37,  .originY = 40,
     .vyBase = 130, .vyRandom = 0,  .vx = 0,   .side = 0,  .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoUShot2,   .slot = &SlotAt<ZakoU>,   .originX = 37,  .originY = 44,
     .vyBase = 130, .vyRandom = 0,  .vx = 20,  .side = -1, .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoUShot3,   .slot = &SlotAt<ZakoU>,   .originX = 37,  .originY = 44,
     .vyBase = 130, .vyRandom = 0,  .vx = 20,  .side = +1, .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoUShot4,   .slot = &SlotAt<ZakoU>,   .originX = 37,  .originY = 30,
     .vyBase = 130, .vyRandom = 0,  .vx = 40,  .side = -1, .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoUShot5,   .slot = &SlotAt<ZakoU>,   .originX = 42,  .originY = 30,
     .vyBase = 130, .vyRandom = 0,  .vx = 40,  .side = +1, .hit = kLowSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoVShot1,   .slot = &SlotAt<ZakoV>,   .originX = 37,  .originY = 40,
     .vyBase = 130, .vyRandom = 0,  .vx = 0,   .side = 0,  .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoVShot2,   .slot = &SlotAt<ZakoV>,   .originX = 37,  .originY = 44,
     .vyBase = 130, .vyRandom = 0,  .vx = 20,  .side = -1, .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoVShot3,   .slot = &SlotAt<ZakoV>,   .originX = 37,  .originY = 44,
     .vyBase = 130, .vyRandom = 0,  .vx = 20,  .side = +1, .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoVShot4,   .slot = &SlotAt<ZakoV>,   .originX = 37,  .originY = 30,
     .vyBase = 130, .vyRandom = 0,  .vx = 40,  .side = -1, .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoVShot5,   .slot = &SlotAt<ZakoV>,   .originX = 42,  .originY = 30,
     .vyBase = 130, .vyRandom = 0,  .vx = 40,  .side = +1, .hit = kLowSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoWShot1,   .slot = &SlotAt<ZakoW>,   .originX = 37,  .originY = 40,
     .vyBase = 130, .vyRandom = 0,  .vx = 0,   .side = 0,  .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoWShot2,   .slot = &SlotAt<ZakoW>,   .originX = 37,  .originY = 44,
     .vyBase = 130, .vyRandom = 0,  .vx = 20,  .side = -1, .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoWShot3,   .slot = &SlotAt<ZakoW>,   .originX = 37,  .originY = 44,
     .vyBase = 130, .vyRandom = 0,  .vx = 20,  .side = +1, .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoWShot4,   .slot = &SlotAt<ZakoW>,   .originX = 37,  .originY = 30,
     .vyBase = 130, .vyRandom = 0,  .vx = 40,  .side = -1, .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoWShot5,   .slot = &SlotAt<ZakoW>,   .originX = 42,  .originY = 30,
     .vyBase = 130, .vyRandom = 0,  .vx = 40,  .side = +1, .hit = kLowSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoXShot1,   .slot = &SlotAt<ZakoX>,   .originX = 37,  .originY = 40,
     .vyBase = 130, .vyRandom = 0,  .vx = 0,   .side = 0,  .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoXShot2,   .slot = &SlotAt<ZakoX>,   .originX = 37,  .originY = 44,
     .vyBase = 130, .vyRandom = 0,  .vx = 20,  .side = -1, .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoXShot3,   .slot = &SlotAt<ZakoX>,   .originX = 37,  .originY = 44,
     .vyBase = 130, .vyRandom = 0,  .vx = 20,  .side = +1, .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoXShot4,   .slot = &SlotAt<ZakoX>,   .originX = 37,  .originY = 30,
     .vyBase = 130, .vyRandom = 0,  .vx = 40,  .side = -1, .hit = kSmallBulletBox, .draw = kDrawVAL13},
    {.stream = ZakoStream::ZakoXShot5,   .slot = &SlotAt<ZakoX>,   .originX = 42,  .originY = 30,
     .vyBase = 130, .vyRandom = 0,  .vx = 40,  .side = +1, .hit = kLowSmallBulletBox, .draw = kDrawVAL13},
};
// Every row must be a Shot stream with plain records, and the table must hold a row for each shot
// stream in the inventory.
static_assert(RowsFit(kShots, ZakoStreamKind::Shot, BulletLayout::Plain) &&
              std::size(kShots) == StreamsOfKind(ZakoStreamKind::Shot));

// Columns: a run of five per slot of L, record j of a run falling at 140 + 20j.
constexpr StraightStream kColumns[] = {
    {.stream = ZakoStream::ZakoLColumn1, .run = kZakoLColumnRun, .slot = &SlotAt<ZakoL>, .originX = 30, .originY = 70,
     .vyBase = 140, .vyRandom = 0, .vyStep = 20, .vx = 0,   .side = 0,  .hit = kLargeBulletBox, .draw = kDrawVALL20},
    {.stream = ZakoStream::ZakoLColumn2, .run = kZakoLColumnRun, .slot = &SlotAt<ZakoL>, .originX = 30, .originY = 67,
     .vyBase = 140, .vyRandom = 0, .vyStep = 20, .vx = -8,  .side = +1, .hit = kLargeBulletBox, .draw = kDrawVALL20},
    {.stream = ZakoStream::ZakoLColumn3, .run = kZakoLColumnRun, .slot = &SlotAt<ZakoL>, .originX = 30, .originY = 67,
     .vyBase = 140, .vyRandom = 0, .vyStep = 20, .vx = 8,   .side = +1, .hit = kLargeBulletBox, .draw = kDrawVALL20},
    {.stream = ZakoStream::ZakoLColumn4, .run = kZakoLColumnRun, .slot = &SlotAt<ZakoL>, .originX = 30, .originY = 63,
     .vyBase = 140, .vyRandom = 0, .vyStep = 20, .vx = -17, .side = +1, .hit = kLargeBulletBox, .draw = kDrawVALL20},
    {.stream = ZakoStream::ZakoLColumn5, .run = kZakoLColumnRun, .slot = &SlotAt<ZakoL>, .originX = 30, .originY = 63,
     .vyBase = 140, .vyRandom = 0, .vyStep = 20, .vx = 17,  .side = +1, .hit = kLargeBulletBox, .draw = kDrawVALL20},
};
// The same check for the columns, whose records are plain too, as FireStraight and MoveStraight
// read them.
static_assert(RowsFit(kColumns, ZakoStreamKind::Column, BulletLayout::Plain) &&
              std::size(kColumns) == StreamsOfKind(ZakoStreamKind::Column));

// Aimed single shots, one per slot: D and AC to AF in the long aimed layout, E to H in the short one.
constexpr AimedStream<AimedBulletRecord> kAimedShots[] = {
    {.stream = ZakoStream::ZakoDShot, .slot = &SlotAt<ZakoD>, .originX = 32, .originY = 50, .aimOffset = 22,
     .spare1 = Stored(30, 40), .spare2 = Stored(80, 80), .speedBase = 100, .speedRandom = 100,
     .left = -16, .top = -16, .right = 540, .hit = kSmallBulletBox, .draw = kDrawVAL1624},
    {.stream = ZakoStream::ZakoACShot, .slot = &SlotAt<ZakoAC>, .originX = 42, .originY = 50, .aimOffset = 22,
     .spare1 = Stored(300, 0), .spare2 = Stored(300, 0), .speedBase = 210, .speedRandom = 100,
     .left = -16, .top = -16, .right = 540, .hit = kSmallBulletBox, .draw = kDrawVAL1624},
    {.stream = ZakoStream::ZakoADShot, .slot = &SlotAt<ZakoAD>, .originX = 42, .originY = 50, .aimOffset = 22,
     .spare1 = Stored(300, 0), .spare2 = Stored(300, 0), .speedBase = 210, .speedRandom = 100,
     .left = -16, .top = -16, .right = 540, .hit = kSmallBulletBox, .draw = kDrawVAL1624},
    {.stream = ZakoStream::ZakoAEShot, .slot = &SlotAt<ZakoAE>, .originX = 42, .originY = 50, .aimOffset = 22,
     .spare1 = Stored(300, 0), .spare2 = Stored(300, 0), .speedBase = 210, .speedRandom = 100,
     .left = -16, .top = -16, .right = 540, .hit = kSmallBulletBox, .draw = kDrawVAL1624},
    {.stream = ZakoStream::ZakoAFShot, .slot = &SlotAt<ZakoAF>, .originX = 42, .originY = 50, .aimOffset = 22,
     .spare1 = Stored(300, 0), .spare2 = Stored(300, 0), .speedBase = 210, .speedRandom = 100,
     .left = -16, .top = -16, .right = 540, .hit = kSmallBulletBox, .draw = kDrawVAL1624},
};
// The short aimed layout needs its own table because AimedStream is typed by its record; ArmAimed
// and MoveAimed are instantiated once for each layout.
constexpr AimedStream<ShortAimedBulletRecord> kShortAimedShots[] = {
    {.stream = ZakoStream::ZakoEShot, .slot = &SlotAt<ZakoE>, .originX = 32, .originY = 50, .aimOffset = 22,
     .spare1 = Stored(30, 40), .spare2 = Stored(80, 80), .speedBase = 100, .speedRandom = 100,
     .left = -16, .top = -16, .right = 540, .hit = kSmallBulletBox, .draw = kDrawVAL1624},
    {.stream = ZakoStream::ZakoFShot, .slot = &SlotAt<ZakoF>, .originX = 32, .originY = 50, .aimOffset = 22,
     .spare2 = Stored(80, 80), .speedBase = 100, .speedRandom = 100,
     .left = -16, .top = -16, .right = 510, .hit = kSmallBulletBox, .draw = kDrawVAL1624},
    {.stream = ZakoStream::ZakoGShot, .slot = &SlotAt<ZakoG>, .originX = 32, .originY = 50, .aimOffset = 22,
     .spare2 = Stored(100, 70), .speedBase = 100, .speedRandom = 100,
     .left = -16, .top = -16, .right = 540, .hit = kSmallBulletBox, .draw = kDrawVAL1624},
    {.stream = ZakoStream::ZakoHShot, .slot = &SlotAt<ZakoH>, .originX = 32, .originY = 50, .aimOffset = 22,
     .spare2 = Stored(70, 110), .speedBase = 100, .speedRandom = 100,
     .left = -16, .top = -16, .right = 540, .hit = kSmallBulletBox, .draw = kDrawVAL1624},
};
// Two tables share one kind: each is checked against its own layout, and their sizes together must
// equal the inventory's count of aimed shots.
static_assert(RowsFit(kAimedShots, ZakoStreamKind::AimedShot, BulletLayout::Aimed) &&
              RowsFit(kShortAimedShots, ZakoStreamKind::AimedShot, BulletLayout::ShortAimed) &&
              std::size(kAimedShots) + std::size(kShortAimedShots) == StreamsOfKind(ZakoStreamKind::AimedShot));

// Bursts: Burst1 from slot 0 and Burst2 from slot 1, record j at the j-th speed of its list.
constexpr float kSlowBurst1[] = {120, 160, 200, 240};
// Each list needs an entry for every record of its stream, since ArmAimed indexes it by record;
// the Burst1 lists hold four speeds and the Burst2 lists five.
constexpr float kSlowBurst2[] = {120, 160, 200, 240, 280};
constexpr float kFastBurst1[] = {230, 270, 310, 350};
// Example: a Y Burst2 armed in one call sends five bullets at 200, 230, 260, 290 and 340 px/s
// along one heading, so they string out along the line to the ship.
constexpr float kFastBurst2[] = {200, 230, 260, 290, 340};
constexpr float kCrawlBurst1[] = {80, 100, 120, 140};
constexpr float kCrawlBurst2[] = {80, 100, 120, 140, 160};
constexpr float kStopBurst1[] = {260, 280, 300, 320};
constexpr float kStopBurst2[] = {260, 280, 300, 320, 340};

// All bursts share aimOffset 22, bounds -20, -20 and 540, and the large box; they differ in slot
// array, fixed slot, origin, speed list and draw rule.
constexpr AimedStream<AimedBulletRecord> kBursts[] = {
    {.stream = ZakoStream::ZakoJBurst1, .slot = &SlotAt<ZakoJ>, .fixedSlot = 0,
     .originX = 30, .originY = 50, .aimOffset = 22, .speeds = kSlowBurst1,
     .left = -20, .top = -20, .right = 540, .hit = kLargeBulletBox, .draw = kDrawVAL201},
    {.stream = ZakoStream::ZakoJBurst2, .slot = &SlotAt<ZakoJ>, .fixedSlot = 1,
     .originX = 30, .originY = 50, .aimOffset = 22, .speeds = kSlowBurst2,
     .left = -20, .top = -20, .right = 540, .hit = kLargeBulletBox, .draw = kDrawVAL201},
    {.stream = ZakoStream::ZakoKBurst1, .slot = &SlotAt<ZakoK>, .fixedSlot = 0,
     .originX = 30, .originY = 50, .aimOffset = 22, .speeds = kSlowBurst1,
     .left = -20, .top = -20, .right = 540, .hit = kLargeBulletBox, .draw = kDrawVAL201},
    {.stream = ZakoStream::ZakoKBurst2, .slot = &SlotAt<ZakoK>, .fixedSlot = 1,
     .originX = 30, .originY = 50, .aimOffset = 22, .speeds = kSlowBurst2,
     .left = -20, .top = -20, .right = 540, .hit = kLargeBulletBox, .draw = kDrawVAL201},
    {.stream = ZakoStream::ZakoMBurst1, .slot = &SlotAt<ZakoM>, .fixedSlot = 0,
     .originX = 30, .originY = 40, .aimOffset = 22, .speeds = kSlowBurst1,
     .left = -20, .top = -20, .right = 540, .hit = kLargeBulletBox, .draw = kDrawVAL201},
    {.stream = ZakoStream::ZakoMBurst2, .slot = &SlotAt<ZakoM>, .fixedSlot = 1,
     .originX = 30, .originY = 40, .aimOffset = 22, .speeds = kSlowBurst2,
     .left = -20, .top = -20, .right = 540, .hit = kLargeBulletBox, .draw = kDrawVAL201},
    {.stream = ZakoStream::ZakoNBurst1, .slot = &SlotAt<ZakoN>, .fixedSlot = 0,
     .originX = 30, .originY = 40, .aimOffset = 22, .speeds = kSlowBurst1,
     .left = -20, .top = -20, .right = 540, .hit = kLargeBulletBox, .draw = kDrawVAL201},
    {.stream = ZakoStream::ZakoNBurst2, .slot = &SlotAt<ZakoN>, .fixedSlot = 1,
     .originX = 30, .originY = 40, .aimOffset = 22, .speeds = kSlowBurst2,
     .left = -20, .top = -20, .right = 540, .hit = kLargeBulletBox, .draw = kDrawVAL201},
    {.stream = ZakoStream::ZakoYBurst1, .slot = &SlotAt<ZakoY>, .fixedSlot = 0,
     .originX = 40, .originY = 50, .aimOffset = 22, .speeds = kFastBurst1,
     .left = -20, .top = -20, .right = 540, .hit = kLargeBulletBox, .draw = kDrawVAL2024},
    {.stream = ZakoStream::ZakoYBurst2, .slot = &SlotAt<ZakoY>, .fixedSlot = 1,
     .originX = 40, .originY = 50, .aimOffset = 22, .speeds = kFastBurst2,
     .left = -20, .top = -20, .right = 540, .hit = kLargeBulletBox, .draw = kDrawVAL2024},
    {.stream = ZakoStream::ZakoZBurst1, .slot = &SlotAt<ZakoZ>, .fixedSlot = 0,
     .originX = 40, .originY = 50, .aimOffset = 22, .speeds = kFastBurst1,
     .left = -20, .top = -20, .right = 540, .hit = kLargeBulletBox, .draw = kDrawVAL2024},
    {.stream = ZakoStream::ZakoZBurst2, .slot = &SlotAt<ZakoZ>, .fixedSlot = 1,
     .originX = 40, .originY = 50, .aimOffset = 22, .speeds = kFastBurst2,
     .left = -20, .top = -20, .right = 540, .hit = kLargeBulletBox, .draw = kDrawVAL2024},
    {.stream = ZakoStream::ZakoAABurst1, .slot = &SlotAt<ZakoAA>, .fixedSlot = 0,
     .originX = 40, .originY = 50, .aimOffset = 22, .speeds = kCrawlBurst1,
     .left = -20, .top = -20, .right = 540, .hit = kLargeBulletBox, .draw = kDrawVAL2024},
    {.stream = ZakoStream::ZakoAABurst2, .slot = &SlotAt<ZakoAA>, .fixedSlot = 1,
     .originX = 40, .originY = 50, .aimOffset = 22, .speeds = kCrawlBurst2,
     .left = -20, .top = -20, .right = 540, .hit = kLargeBulletBox, .draw = kDrawVAL2024},
    {.stream = ZakoStream::ZakoABBurst1, .slot = &SlotAt<ZakoAB>, .fixedSlot = 0,
     .originX = 40, .originY = 50, .aimOffset = 22, .speeds = kCrawlBurst1,
     .left = -20, .top = -20, .right = 540, .hit = kLargeBulletBox, .draw = kDrawVAL2024},
    {.stream = ZakoStream::ZakoABBurst2, .slot = &SlotAt<ZakoAB>, .fixedSlot = 1,
     .originX = 40, .originY = 50, .aimOffset = 22, .speeds = kCrawlBurst2,
     .left = -20, .top = -20, .right = 540, .hit = kLargeBulletBox, .draw = kDrawVAL2024},
    {.stream = ZakoStream::ZakoAGBurst1, .slot = &SlotAt<ZakoAG>, .fixedSlot = 0,
     .originX = 50, .originY = 50, .aimOffset = 22, .speeds = kStopBurst1,
     .left = -20, .top = -20, .right = 540, .hit = kLargeBulletBox, .draw = kDrawVAL2024},
    {.stream = ZakoStream::ZakoAGBurst2, .slot = &SlotAt<ZakoAG>, .fixedSlot = 1,
     .originX = 50, .originY = 50, .aimOffset = 22, .speeds = kStopBurst2,
     .left = -20, .top = -20, .right = 540, .hit = kLargeBulletBox, .draw = kDrawVAL2024},
    {.stream = ZakoStream::ZakoAHBurst1, .slot = &SlotAt<ZakoAH>, .fixedSlot = 0,
     .originX = 50, .originY = 50, .aimOffset = 22, .speeds = kStopBurst1,
     .left = -20, .top = -20, .right = 540, .hit = kLargeBulletBox, .draw = kDrawVAL2024},
    {.stream = ZakoStream::ZakoAHBurst2, .slot = &SlotAt<ZakoAH>, .fixedSlot = 1,
     .originX = 50, .originY = 50, .aimOffset = 22, .speeds = kStopBurst2,
     .left = -20, .top = -20, .right = 540, .hit = kLargeBulletBox, .draw = kDrawVAL2024},
};
// Bursts all use the long aimed layout, and the ByFirstRecord cull they get depends on their
// inventory bomb effect, not on this table.
static_assert(RowsFit(kBursts, ZakoStreamKind::Burst, BulletLayout::Aimed) &&
              std::size(kBursts) == StreamsOfKind(ZakoStreamKind::Burst));

// Fans: five-bullet groups from slot 0, the middle one straight at the ship; J's and K's in their
// own layout.
constexpr AimedStream<FanBulletRecordJK> kFansJK[] = {
    {.stream = ZakoStream::ZakoJFan, .slot = &SlotAt<ZakoJ>, .fixedSlot = 0,
     .originX = 32, .originY = 40, .aimOffset = 20, .speedBase = 180, .turnStep = kFanStep, .turnCentre = 2,
     .left = -16, .top = -16, .right = 640, .hit = kSmallBulletBox, .draw = Animated(&VAL1Sprite, 16, 16, true),
     .schedule = {.period = 250, .groupSize = 5, .thresholds = {40, 80, 120, 160, 200}}},
    {.stream = ZakoStream::ZakoKFan, .slot = &SlotAt<ZakoK>, .fixedSlot = 0,
     .originX = 32, .originY = 40, .aimOffset = 20, .speedBase = 180, .turnStep = kFanStep, .turnCentre = 2,
     .left = -16, .top = -16, .right = 640, .hit = kSmallBulletBox, .draw = Animated(&VAL1Sprite, 16, 16, true),
     .schedule = {.period = 250, .groupSize = 5, .thresholds = {40, 80, 120, 160, 200}}},
};
// AL's three fans leave slot 0 from x offsets 2, 112 and 222 and share one schedule, so with equal
// timers their groups are armed on the same calls; AM's fan runs a longer 430-call cycle.
constexpr AimedStream<RingBulletRecord> kFans[] = {
    {.stream = ZakoStream::ZakoALFan1, .slot = &SlotAt<ZakoAL>, .fixedSlot = 0,
     .originX = 112, .originY = 70, .aimOffset = 20, .speedBase = 150, .turnStep = kFanStep, .turnCentre = 2,
     .left = -16, .top = -16, .right = 640, .hit = kSmallBulletBox, .draw = Animated(&VAL3Sprite, 16, 16, true),
     .schedule = {.period = 370, .groupSize = 5, .thresholds = {60, 120, 180, 240, 300}}},
    {.stream = ZakoStream::ZakoALFan2, .slot = &SlotAt<ZakoAL>, .fixedSlot = 0,
     .originX = 2, .originY = 70, .aimOffset = 20, .speedBase = 160, .turnStep = kFanStep, .turnCentre = 2,
     .left = -16, .top = -16, .right = 640, .hit = kSmallBulletBox, .draw = Animated(&VAL3Sprite, 16, 16, true),
     .schedule = {.period = 370, .groupSize = 5, .thresholds = {60, 120, 180, 240, 300}}},
    {.stream = ZakoStream::ZakoALFan3, .slot = &SlotAt<ZakoAL>, .fixedSlot = 0,
     .originX = 222, .originY = 70, .aimOffset = 20, .speedBase = 160, .turnStep = kFanStep, .turnCentre = 2,
     .left = -16, .top = -16, .right = 640, .hit = kSmallBulletBox, .draw = Animated(&VAL3Sprite, 16, 16, true),
     .schedule = {.period = 370, .groupSize = 5, .thresholds = {60, 120, 180, 240, 300}}},
    {.stream = ZakoStream::ZakoAMFan, .slot = &SlotAt<ZakoAM>, .fixedSlot = 0,
     .originX = 92, .originY = 70, .aimOffset = 20, .speedBase = 130, .turnStep = kFanStep, .turnCentre = 2,
     .left = -16, .top = -16, .right = 640, .hit = kSmallBulletBox, .draw = Animated(&VAL3Sprite, 16, 16, true),
     .schedule = {.period = 430, .groupSize = 5, .thresholds = {70, 140, 210, 280, 350}}},
};
// The fan kind spans two layouts, so the J and K fans and the others are checked against their own
// layouts and counted together.
static_assert(RowsFit(kFansJK, ZakoStreamKind::Fan, BulletLayout::FanJK) &&
              RowsFit(kFans, ZakoStreamKind::Fan, BulletLayout::Ring) &&
              std::size(kFansJK) + std::size(kFans) == StreamsOfKind(ZakoStreamKind::Fan));

// The ring: twelve-bullet groups, record i turned by its index in the whole array.
constexpr AimedStream<RingBulletRecord> kRings[] = {
    {.stream = ZakoStream::ZakoAMRing, .slot = &SlotAt<ZakoAM>, .fixedSlot = 0,
     .originX = 92, .originY = 32, .aimOffset = 20, .speedBase = 150, .turnStep = kRingStep, .turnByIndex = true,
     .left = -16, .top = -16, .right = 640, .hit = kSmallBulletBox, .draw = Animated(&VAL3Sprite, 16, 16, true),
     .schedule = {.period = 660, .groupSize = 12, .thresholds = {60, 120, 180, 240, 300, 360, 420, 480, 540, 600}}},
};
// One ring stream, checked like the fans against the ring layout.
static_assert(RowsFit(kRings, ZakoStreamKind::Ring, BulletLayout::Ring) &&
              std::size(kRings) == StreamsOfKind(ZakoStreamKind::Ring));

// Volleys: ten pairs, armed in three bursts of a 150-call cycle. Pairs 8 and 9 are given thresholds
// the wrapping timers never reach, so they stay parked.
constexpr Schedule kVolleySchedule{.period = 150, .groupSize = 2,
                                   .thresholds = {10, 20, 30, 70, 80, 90, 130, 140, 150, 160}};
constexpr float kSpreadingPair[] = {-120, 120};  // the left gun's bullet drifts left, the right's right
// Volley1 draws one cell; Volley2 the left and right cells, twenty times over, brighter.
constexpr DrawRule kDrawVolley1{&VAL405Sprite, 40, 40, 0, {3, 3}, true, Blit::Add, 1};
// Example: record 0 of a second volley shows cell 2 (x 80 to 120) and record 1 cell 4 (x 160 to
// 200), each blitted twenty times in one draw call.
constexpr DrawRule kDrawVolley2{&VAL405Sprite, 40, 40, 0, {2, 4}, true, Blit::Add, 20};

// All four volleys share the schedule; the second of each enemy falls 30 px/s slower than the
// first and spreads its pair with kSpreadingPair, drifting once per call.
constexpr VolleyStream kVolleys[] = {
    {.stream = ZakoStream::ZakoALVolley1, .slot = &SlotAt<ZakoAL>,
     .leftGun = 60, .rightGun = 140, .gunY = 130, .schedule = kVolleySchedule,
     .move = {.fall = 280, .hit = kVolleyBox}, .draw = kDrawVolley1},
    {.stream = ZakoStream::ZakoALVolley2, .slot = &SlotAt<ZakoAL>,
     .leftGun = 60, .rightGun = 140, .gunY = 130, .schedule = kVolleySchedule,
     .move = {.fall = 250, .drift = kSpreadingPair, .hit = kVolleyBox}, .draw = kDrawVolley2},
    {.stream = ZakoStream::ZakoAMVolley1, .slot = &SlotAt<ZakoAM>,
     .leftGun = 40, .rightGun = 120, .gunY = 130, .schedule = kVolleySchedule,
     .move = {.fall = 280, .hit = kVolleyBox}, .draw = kDrawVolley1},
    {.stream = ZakoStream::ZakoAMVolley2, .slot = &SlotAt<ZakoAM>,
     .leftGun = 40, .rightGun = 120, .gunY = 130, .schedule = kVolleySchedule,
     .move = {.fall = 250, .drift = kSpreadingPair, .hit = kVolleyBox}, .draw = kDrawVolley2},
};
// Volleys read their records in the ring layout, as SpawnVolley and MoveVolley do through
// RecordsOf<RingBulletRecord>.
static_assert(RowsFit(kVolleys, ZakoStreamKind::Volley, BulletLayout::Ring) &&
              std::size(kVolleys) == StreamsOfKind(ZakoStreamKind::Volley));

// Blocks: formation below the enemy, fall speed and per-record drift (px/s for each active record).
constexpr Offset kSquareBlock[] = {{120, 90}, {120, 120}, {60, 120}, {60, 90}};
// Six records: three in a column at x 120 and three at x 60, at heights 60, 105 and 120.
constexpr Offset kTallBlock[] = {{120, 60}, {120, 105}, {120, 120}, {60, 120}, {60, 105}, {60, 60}};
// The tall block's heights with its columns at 240 and 40, 200 pixels apart instead of 60.
constexpr Offset kWideBlock[] = {{240, 60}, {240, 105}, {240, 120}, {40, 120}, {40, 105}, {40, 60}};
// Matched to the square block's record order: record 0 (right column, x 120) drifts right, record
// 3 (left column, x 60) drifts left, the middle two stay.
constexpr float kOpeningSquare[] = {20, 0, 0, -20};
// Matched to kTallBlock: the right column's records drift right at 28, 14 and 0 px/s from top to
// bottom, the left column's left at 0, 14 and 28 from bottom to top.
constexpr float kOpeningTall[] = {28, 14, 0, 0, -14, -28};
// The reverse of kOpeningTall on the wide block: the right column (x 240) drifts left and the left
// column (x 40) right, so the two columns close in.
constexpr float kClosingWide[] = {-28, -14, 0, 0, 14, 28};
// The blocks' rule, the same as kDrawVAL2024.
constexpr DrawRule kDrawBlock = Animated(&VAL2024Sprite, 20, 24, true);
// The AT block's rule: the seven-frame 20-pixel strip blitted keyed rather than additive.
constexpr DrawRule kDrawVAL201Keyed = Animated(&VAL201Sprite, 20, 7, true, Blit::Key);

// AN and AO fall without drift, their drift list left empty; AP to AT drift once per active
// record.
constexpr BlockStream kBlocks[] = {
    {.stream = ZakoStream::ZakoANBlock, .slot = &SlotAt<ZakoAN>, .formation = kSquareBlock,
     .move = {.fall = 140, .driftPerActive = true, .hit = kLargeBulletBox}, .draw = kDrawBlock},
    {.stream = ZakoStream::ZakoAOBlock, .slot = &SlotAt<ZakoAO>, .formation = kSquareBlock,
     .move = {.fall = 140, .driftPerActive = true, .hit = kLargeBulletBox}, .draw = kDrawBlock},
    {.stream = ZakoStream::ZakoAPBlock, .slot = &SlotAt<ZakoAP>, .formation = kSquareBlock,
     .move = {.fall = 150, .drift = kOpeningSquare, .driftPerActive = true, .hit = kLargeBulletBox},
     .draw = kDrawBlock},
    {.stream = ZakoStream::ZakoAQBlock, .slot = &SlotAt<ZakoAQ>, .formation = kSquareBlock,
     .move = {.fall = 140, .drift = kOpeningSquare, .driftPerActive = true, .hit = kLargeBulletBox},
     .draw = kDrawBlock},
    {.stream = ZakoStream::ZakoARBlock, .slot = &SlotAt<ZakoAR>, .formation = kTallBlock,
     .move = {.fall = 150, .drift = kOpeningTall, .driftPerActive = true, .hit = kLargeBulletBox},
     .draw = kDrawBlock},
    {.stream = ZakoStream::ZakoASBlock, .slot = &SlotAt<ZakoAS>, .formation = kTallBlock,
     .move = {.fall = 150, .drift = kOpeningTall, .driftPerActive = true, .hit = kLargeBulletBox},
     .draw = kDrawBlock},
    {.stream = ZakoStream::ZakoATBlock, .slot = &SlotAt<ZakoAT>, .formation = kWideBlock,
     .move = {.fall = 180, .drift = kClosingWide, .driftPerActive = true, .hit = kLargeBulletBox},
     .draw = kDrawVAL201Keyed},
};
// Blocks use the plain record layout, the same as the straight streams.
static_assert(RowsFit(kBlocks, ZakoStreamKind::Block, BulletLayout::Plain) &&
              std::size(kBlocks) == StreamsOfKind(ZakoStreamKind::Block));

// A routine names its stream's row by the stream; a stream without a row in its table does not compile.
consteval const StraightStream& ShotOf(ZakoStream s) { return RowWithId(kShots, &StraightStream::stream, s); }
// Consteval lookups run at compile time, so each exported routine receives its row as a constant
// reference and no table is searched during play.
consteval const StraightStream& ColumnOf(ZakoStream s) { return RowWithId(kColumns, &StraightStream::stream, s); }
consteval const AimedStream<AimedBulletRecord>& AimedShotOf(ZakoStream s) {
    return RowWithId(kAimedShots, &AimedStream<AimedBulletRecord>::stream, s);
}
consteval const AimedStream<ShortAimedBulletRecord>& ShortAimedShotOf(ZakoStream s) {
    return RowWithId(kShortAimedShots, &AimedStream<ShortAimedBulletRecord>::stream, s);
}
consteval const AimedStream<AimedBulletRecord>& BurstOf(ZakoStream s) {
    return RowWithId(kBursts, &AimedStream<AimedBulletRecord>::stream, s);
}
consteval const AimedStream<FanBulletRecordJK>& FanJKOf(ZakoStream s) {
    return RowWithId(kFansJK, &AimedStream<FanBulletRecordJK>::stream, s);
}
// FanOf and RingOf both return ring-layout rows but search different tables, so a fan stream given
// to RingOf does not compile.
consteval const AimedStream<RingBulletRecord>& FanOf(ZakoStream s) {
    return RowWithId(kFans, &AimedStream<RingBulletRecord>::stream, s);
}
consteval const AimedStream<RingBulletRecord>& RingOf(ZakoStream s) {
    return RowWithId(kRings, &AimedStream<RingBulletRecord>::stream, s);
}
consteval const VolleyStream& VolleyOf(ZakoStream s) { return RowWithId(kVolleys, &VolleyStream::stream, s); }
consteval const BlockStream& BlockOf(ZakoStream s) { return RowWithId(kBlocks, &BlockStream::stream, s); }

}  // namespace

// ---- The routines the stage scripts and the enemy movers call ---------------------------------------

void FireZakoDShot(int) { FireAimed(AimedShotOf(ZakoStream::ZakoDShot)); }
// The int argument is ignored here, as in every Fire, Move and Draw routine of this file.
void MoveZakoDShot(int) { MoveAimed(AimedShotOf(ZakoStream::ZakoDShot)); }
// Draw routines read the records in the row's Record layout and take their count from the
// inventory.
void DrawZakoDShot(int) { DrawStream(AimedShotOf(ZakoStream::ZakoDShot)); }

// E to H go through the short-layout table, so their records are read as ShortAimedBulletRecord.
void FireZakoEShot(int) { FireAimed(ShortAimedShotOf(ZakoStream::ZakoEShot)); }
void MoveZakoEShot(int) { MoveAimed(ShortAimedShotOf(ZakoStream::ZakoEShot)); }
void DrawZakoEShot(int) { DrawStream(ShortAimedShotOf(ZakoStream::ZakoEShot)); }

void FireZakoFShot(int) { FireAimed(ShortAimedShotOf(ZakoStream::ZakoFShot)); }
void MoveZakoFShot(int) { MoveAimed(ShortAimedShotOf(ZakoStream::ZakoFShot)); }
void DrawZakoFShot(int) { DrawStream(ShortAimedShotOf(ZakoStream::ZakoFShot)); }

void FireZakoGShot(int) { FireAimed(ShortAimedShotOf(ZakoStream::ZakoGShot)); }
void MoveZakoGShot(int) { MoveAimed(ShortAimedShotOf(ZakoStream::ZakoGShot)); }
void DrawZakoGShot(int) { DrawStream(ShortAimedShotOf(ZakoStream::ZakoGShot)); }

void FireZakoHShot(int) { FireAimed(ShortAimedShotOf(ZakoStream::ZakoHShot)); }
void MoveZakoHShot(int) { MoveAimed(ShortAimedShotOf(ZakoStream::ZakoHShot)); }
void DrawZakoHShot(int) { DrawStream(ShortAimedShotOf(ZakoStream::ZakoHShot)); }

// Each call arms every idle record of the stream, so how often it is called sets how soon a parked
// shot flies again.
void FireZakoIShot1(int) { FireStraight(ShotOf(ZakoStream::ZakoIShot1)); }
void MoveZakoIShot1(int) { MoveStraight(ShotOf(ZakoStream::ZakoIShot1)); }
void DrawZakoIShot1(int) { DrawStream(ShotOf(ZakoStream::ZakoIShot1)); }

void FireZakoIShot2(int) { FireStraight(ShotOf(ZakoStream::ZakoIShot2)); }
void MoveZakoIShot2(int) { MoveStraight(ShotOf(ZakoStream::ZakoIShot2)); }
void DrawZakoIShot2(int) { DrawStream(ShotOf(ZakoStream::ZakoIShot2)); }

void FireZakoIShot3(int) { FireStraight(ShotOf(ZakoStream::ZakoIShot3)); }
void MoveZakoIShot3(int) { MoveStraight(ShotOf(ZakoStream::ZakoIShot3)); }
void DrawZakoIShot3(int) { DrawStream(ShotOf(ZakoStream::ZakoIShot3)); }

void FireZakoJShot1(int) { FireStraight(ShotOf(ZakoStream::ZakoJShot1)); }
void MoveZakoJShot1(int) { MoveStraight(ShotOf(ZakoStream::ZakoJShot1)); }
void DrawZakoJShot1(int) { DrawStream(ShotOf(ZakoStream::ZakoJShot1)); }

void FireZakoJShot2(int) { FireStraight(ShotOf(ZakoStream::ZakoJShot2)); }
void MoveZakoJShot2(int) { MoveStraight(ShotOf(ZakoStream::ZakoJShot2)); }
void DrawZakoJShot2(int) { DrawStream(ShotOf(ZakoStream::ZakoJShot2)); }

void FireZakoJShot3(int) { FireStraight(ShotOf(ZakoStream::ZakoJShot3)); }
void MoveZakoJShot3(int) { MoveStraight(ShotOf(ZakoStream::ZakoJShot3)); }
void DrawZakoJShot3(int) { DrawStream(ShotOf(ZakoStream::ZakoJShot3)); }

// A burst arms all its idle records in one call from its fixed slot, each at its own listed speed.
void FireZakoJBurst1(int) { FireAimed(BurstOf(ZakoStream::ZakoJBurst1)); }
void MoveZakoJBurst1(int) { MoveAimed(BurstOf(ZakoStream::ZakoJBurst1)); }
void DrawZakoJBurst1(int) { DrawStream(BurstOf(ZakoStream::ZakoJBurst1)); }

void FireZakoJBurst2(int) { FireAimed(BurstOf(ZakoStream::ZakoJBurst2)); }
void MoveZakoJBurst2(int) { MoveAimed(BurstOf(ZakoStream::ZakoJBurst2)); }
void DrawZakoJBurst2(int) { DrawStream(BurstOf(ZakoStream::ZakoJBurst2)); }

// Fans fire through the scheduler: each call steps the timers, and only records whose timer meets
// their group's threshold are armed.
void FireZakoJFan(int) { FireTimedAimed(FanJKOf(ZakoStream::ZakoJFan)); }
void MoveZakoJFan(int) { MoveAimed(FanJKOf(ZakoStream::ZakoJFan)); }
void DrawZakoJFan(int) { DrawStream(FanJKOf(ZakoStream::ZakoJFan)); }

void FireZakoKShot1(int) { FireStraight(ShotOf(ZakoStream::ZakoKShot1)); }
void MoveZakoKShot1(int) { MoveStraight(ShotOf(ZakoStream::ZakoKShot1)); }
void DrawZakoKShot1(int) { DrawStream(ShotOf(ZakoStream::ZakoKShot1)); }

void FireZakoKShot2(int) { FireStraight(ShotOf(ZakoStream::ZakoKShot2)); }
void MoveZakoKShot2(int) { MoveStraight(ShotOf(ZakoStream::ZakoKShot2)); }
void DrawZakoKShot2(int) { DrawStream(ShotOf(ZakoStream::ZakoKShot2)); }

void FireZakoKShot3(int) { FireStraight(ShotOf(ZakoStream::ZakoKShot3)); }
void MoveZakoKShot3(int) { MoveStraight(ShotOf(ZakoStream::ZakoKShot3)); }
void DrawZakoKShot3(int) { DrawStream(ShotOf(ZakoStream::ZakoKShot3)); }

void FireZakoKBurst1(int) { FireAimed(BurstOf(ZakoStream::ZakoKBurst1)); }
void MoveZakoKBurst1(int) { MoveAimed(BurstOf(ZakoStream::ZakoKBurst1)); }
void DrawZakoKBurst1(int) { DrawStream(BurstOf(ZakoStream::ZakoKBurst1)); }

void FireZakoKBurst2(int) { FireAimed(BurstOf(ZakoStream::ZakoKBurst2)); }
void MoveZakoKBurst2(int) { MoveAimed(BurstOf(ZakoStream::ZakoKBurst2)); }
void DrawZakoKBurst2(int) { DrawStream(BurstOf(ZakoStream::ZakoKBurst2)); }

void FireZakoKFan(int) { FireTimedAimed(FanJKOf(ZakoStream::ZakoKFan)); }
void MoveZakoKFan(int) { MoveAimed(FanJKOf(ZakoStream::ZakoKFan)); }
void DrawZakoKFan(int) { DrawStream(FanJKOf(ZakoStream::ZakoKFan)); }

void FireZakoLShot1(int) { FireStraight(ShotOf(ZakoStream::ZakoLShot1)); }
void MoveZakoLShot1(int) { MoveStraight(ShotOf(ZakoStream::ZakoLShot1)); }
void DrawZakoLShot1(int) { DrawStream(ShotOf(ZakoStream::ZakoLShot1)); }

void FireZakoLShot2(int) { FireStraight(ShotOf(ZakoStream::ZakoLShot2)); }
void MoveZakoLShot2(int) { MoveStraight(ShotOf(ZakoStream::ZakoLShot2)); }
void DrawZakoLShot2(int) { DrawStream(ShotOf(ZakoStream::ZakoLShot2)); }

void FireZakoLShot3(int) { FireStraight(ShotOf(ZakoStream::ZakoLShot3)); }
void MoveZakoLShot3(int) { MoveStraight(ShotOf(ZakoStream::ZakoLShot3)); }
void DrawZakoLShot3(int) { DrawStream(ShotOf(ZakoStream::ZakoLShot3)); }

void FireZakoLShot4(int) { FireStraight(ShotOf(ZakoStream::ZakoLShot4)); }
void MoveZakoLShot4(int) { MoveStraight(ShotOf(ZakoStream::ZakoLShot4)); }
void DrawZakoLShot4(int) { DrawStream(ShotOf(ZakoStream::ZakoLShot4)); }

void FireZakoLShot5(int) { FireStraight(ShotOf(ZakoStream::ZakoLShot5)); }
void MoveZakoLShot5(int) { MoveStraight(ShotOf(ZakoStream::ZakoLShot5)); }
void DrawZakoLShot5(int) { DrawStream(ShotOf(ZakoStream::ZakoLShot5)); }

// Columns use the same straight-stream template as the shots; only the row differs, with a run
// above 1 and a staggered vy.
void FireZakoLColumn1(int) { FireStraight(ColumnOf(ZakoStream::ZakoLColumn1)); }
void MoveZakoLColumn1(int) { MoveStraight(ColumnOf(ZakoStream::ZakoLColumn1)); }
void DrawZakoLColumn1(int) { DrawStream(ColumnOf(ZakoStream::ZakoLColumn1)); }

void FireZakoLColumn2(int) { FireStraight(ColumnOf(ZakoStream::ZakoLColumn2)); }
void MoveZakoLColumn2(int) { MoveStraight(ColumnOf(ZakoStream::ZakoLColumn2)); }
void DrawZakoLColumn2(int) { DrawStream(ColumnOf(ZakoStream::ZakoLColumn2)); }

void FireZakoLColumn3(int) { FireStraight(ColumnOf(ZakoStream::ZakoLColumn3)); }
void MoveZakoLColumn3(int) { MoveStraight(ColumnOf(ZakoStream::ZakoLColumn3)); }
void DrawZakoLColumn3(int) { DrawStream(ColumnOf(ZakoStream::ZakoLColumn3)); }

void FireZakoLColumn4(int) { FireStraight(ColumnOf(ZakoStream::ZakoLColumn4)); }
void MoveZakoLColumn4(int) { MoveStraight(ColumnOf(ZakoStream::ZakoLColumn4)); }
void DrawZakoLColumn4(int) { DrawStream(ColumnOf(ZakoStream::ZakoLColumn4)); }

void FireZakoLColumn5(int) { FireStraight(ColumnOf(ZakoStream::ZakoLColumn5)); }
void MoveZakoLColumn5(int) { MoveStraight(ColumnOf(ZakoStream::ZakoLColumn5)); }
void DrawZakoLColumn5(int) { DrawStream(ColumnOf(ZakoStream::ZakoLColumn5)); }

void FireZakoMShot1(int) { FireStraight(ShotOf(ZakoStream::ZakoMShot1)); }
void MoveZakoMShot1(int) { MoveStraight(ShotOf(ZakoStream::ZakoMShot1)); }
void DrawZakoMShot1(int) { DrawStream(ShotOf(ZakoStream::ZakoMShot1)); }

void FireZakoMShot2(int) { FireStraight(ShotOf(ZakoStream::ZakoMShot2)); }
void MoveZakoMShot2(int) { MoveStraight(ShotOf(ZakoStream::ZakoMShot2)); }
void DrawZakoMShot2(int) { DrawStream(ShotOf(ZakoStream::ZakoMShot2)); }

void FireZakoMShot3(int) { FireStraight(ShotOf(ZakoStream::ZakoMShot3)); }
void MoveZakoMShot3(int) { MoveStraight(ShotOf(ZakoStream::ZakoMShot3)); }
void DrawZakoMShot3(int) { DrawStream(ShotOf(ZakoStream::ZakoMShot3)); }

void FireZakoMBurst1(int) { FireAimed(BurstOf(ZakoStream::ZakoMBurst1)); }
void MoveZakoMBurst1(int) { MoveAimed(BurstOf(ZakoStream::ZakoMBurst1)); }
void DrawZakoMBurst1(int) { DrawStream(BurstOf(ZakoStream::ZakoMBurst1)); }

void FireZakoMBurst2(int) { FireAimed(BurstOf(ZakoStream::ZakoMBurst2)); }
void MoveZakoMBurst2(int) { MoveAimed(BurstOf(ZakoStream::ZakoMBurst2)); }
void DrawZakoMBurst2(int) { DrawStream(BurstOf(ZakoStream::ZakoMBurst2)); }

void FireZakoNShot1(int) { FireStraight(ShotOf(ZakoStream::ZakoNShot1)); }
void MoveZakoNShot1(int) { MoveStraight(ShotOf(ZakoStream::ZakoNShot1)); }
void DrawZakoNShot1(int) { DrawStream(ShotOf(ZakoStream::ZakoNShot1)); }

void FireZakoNShot2(int) { FireStraight(ShotOf(ZakoStream::ZakoNShot2)); }
void MoveZakoNShot2(int) { MoveStraight(ShotOf(ZakoStream::ZakoNShot2)); }
void DrawZakoNShot2(int) { DrawStream(ShotOf(ZakoStream::ZakoNShot2)); }

void FireZakoNShot3(int) { FireStraight(ShotOf(ZakoStream::ZakoNShot3)); }
void MoveZakoNShot3(int) { MoveStraight(ShotOf(ZakoStream::ZakoNShot3)); }
void DrawZakoNShot3(int) { DrawStream(ShotOf(ZakoStream::ZakoNShot3)); }

void FireZakoNBurst1(int) { FireAimed(BurstOf(ZakoStream::ZakoNBurst1)); }
void MoveZakoNBurst1(int) { MoveAimed(BurstOf(ZakoStream::ZakoNBurst1)); }
void DrawZakoNBurst1(int) { DrawStream(BurstOf(ZakoStream::ZakoNBurst1)); }

void FireZakoNBurst2(int) { FireAimed(BurstOf(ZakoStream::ZakoNBurst2)); }
void MoveZakoNBurst2(int) { MoveAimed(BurstOf(ZakoStream::ZakoNBurst2)); }
void DrawZakoNBurst2(int) { DrawStream(BurstOf(ZakoStream::ZakoNBurst2)); }

void FireZakoOShot1(int) { FireStraight(ShotOf(ZakoStream::ZakoOShot1)); }
void MoveZakoOShot1(int) { MoveStraight(ShotOf(ZakoStream::ZakoOShot1)); }
void DrawZakoOShot1(int) { DrawStream(ShotOf(ZakoStream::ZakoOShot1)); }

void FireZakoOShot2(int) { FireStraight(ShotOf(ZakoStream::ZakoOShot2)); }
void MoveZakoOShot2(int) { MoveStraight(ShotOf(ZakoStream::ZakoOShot2)); }
void DrawZakoOShot2(int) { DrawStream(ShotOf(ZakoStream::ZakoOShot2)); }

void FireZakoOShot3(int) { FireStraight(ShotOf(ZakoStream::ZakoOShot3)); }
void MoveZakoOShot3(int) { MoveStraight(ShotOf(ZakoStream::ZakoOShot3)); }
void DrawZakoOShot3(int) { DrawStream(ShotOf(ZakoStream::ZakoOShot3)); }

void FireZakoPShot1(int) { FireStraight(ShotOf(ZakoStream::ZakoPShot1)); }
void MoveZakoPShot1(int) { MoveStraight(ShotOf(ZakoStream::ZakoPShot1)); }
void DrawZakoPShot1(int) { DrawStream(ShotOf(ZakoStream::ZakoPShot1)); }

void FireZakoPShot2(int) { FireStraight(ShotOf(ZakoStream::ZakoPShot2)); }
void MoveZakoPShot2(int) { MoveStraight(ShotOf(ZakoStream::ZakoPShot2)); }
void DrawZakoPShot2(int) { DrawStream(ShotOf(ZakoStream::ZakoPShot2)); }

void FireZakoPShot3(int) { FireStraight(ShotOf(ZakoStream::ZakoPShot3)); }
void MoveZakoPShot3(int) { MoveStraight(ShotOf(ZakoStream::ZakoPShot3)); }
void DrawZakoPShot3(int) { DrawStream(ShotOf(ZakoStream::ZakoPShot3)); }

void FireZakoPShot4(int) { FireStraight(ShotOf(ZakoStream::ZakoPShot4)); }
void MoveZakoPShot4(int) { MoveStraight(ShotOf(ZakoStream::ZakoPShot4)); }
void DrawZakoPShot4(int) { DrawStream(ShotOf(ZakoStream::ZakoPShot4)); }

void FireZakoPShot5(int) { FireStraight(ShotOf(ZakoStream::ZakoPShot5)); }
void MoveZakoPShot5(int) { MoveStraight(ShotOf(ZakoStream::ZakoPShot5)); }
void DrawZakoPShot5(int) { DrawStream(ShotOf(ZakoStream::ZakoPShot5)); }

void FireZakoQShot1(int) { FireStraight(ShotOf(ZakoStream::ZakoQShot1)); }
void MoveZakoQShot1(int) { MoveStraight(ShotOf(ZakoStream::ZakoQShot1)); }
void DrawZakoQShot1(int) { DrawStream(ShotOf(ZakoStream::ZakoQShot1)); }

void FireZakoQShot2(int) { FireStraight(ShotOf(ZakoStream::ZakoQShot2)); }
void MoveZakoQShot2(int) { MoveStraight(ShotOf(ZakoStream::ZakoQShot2)); }
void DrawZakoQShot2(int) { DrawStream(ShotOf(ZakoStream::ZakoQShot2)); }

void FireZakoQShot3(int) { FireStraight(ShotOf(ZakoStream::ZakoQShot3)); }
void MoveZakoQShot3(int) { MoveStraight(ShotOf(ZakoStream::ZakoQShot3)); }
void DrawZakoQShot3(int) { DrawStream(ShotOf(ZakoStream::ZakoQShot3)); }

void FireZakoQShot4(int) { FireStraight(ShotOf(ZakoStream::ZakoQShot4)); }
void MoveZakoQShot4(int) { MoveStraight(ShotOf(ZakoStream::ZakoQShot4)); }
void DrawZakoQShot4(int) { DrawStream(ShotOf(ZakoStream::ZakoQShot4)); }

void FireZakoQShot5(int) { FireStraight(ShotOf(ZakoStream::ZakoQShot5)); }
void MoveZakoQShot5(int) { MoveStraight(ShotOf(ZakoStream::ZakoQShot5)); }
void DrawZakoQShot5(int) { DrawStream(ShotOf(ZakoStream::ZakoQShot5)); }

void FireZakoRShot1(int) { FireStraight(ShotOf(ZakoStream::ZakoRShot1)); }
void MoveZakoRShot1(int) { MoveStraight(ShotOf(ZakoStream::ZakoRShot1)); }
void DrawZakoRShot1(int) { DrawStream(ShotOf(ZakoStream::ZakoRShot1)); }

void FireZakoRShot2(int) { FireStraight(ShotOf(ZakoStream::ZakoRShot2)); }
void MoveZakoRShot2(int) { MoveStraight(ShotOf(ZakoStream::ZakoRShot2)); }
void DrawZakoRShot2(int) { DrawStream(ShotOf(ZakoStream::ZakoRShot2)); }

void FireZakoRShot3(int) { FireStraight(ShotOf(ZakoStream::ZakoRShot3)); }
void MoveZakoRShot3(int) { MoveStraight(ShotOf(ZakoStream::ZakoRShot3)); }
void DrawZakoRShot3(int) { DrawStream(ShotOf(ZakoStream::ZakoRShot3)); }

void FireZakoRShot4(int) { FireStraight(ShotOf(ZakoStream::ZakoRShot4)); }
void MoveZakoRShot4(int) { MoveStraight(ShotOf(ZakoStream::ZakoRShot4)); }
void DrawZakoRShot4(int) { DrawStream(ShotOf(ZakoStream::ZakoRShot4)); }

void FireZakoRShot5(int) { FireStraight(ShotOf(ZakoStream::ZakoRShot5)); }
void MoveZakoRShot5(int) { MoveStraight(ShotOf(ZakoStream::ZakoRShot5)); }
void DrawZakoRShot5(int) { DrawStream(ShotOf(ZakoStream::ZakoRShot5)); }

void FireZakoSShot1(int) { FireStraight(ShotOf(ZakoStream::ZakoSShot1)); }
void MoveZakoSShot1(int) { MoveStraight(ShotOf(ZakoStream::ZakoSShot1)); }
void DrawZakoSShot1(int) { DrawStream(ShotOf(ZakoStream::ZakoSShot1)); }

void FireZakoSShot2(int) { FireStraight(ShotOf(ZakoStream::ZakoSShot2)); }
void MoveZakoSShot2(int) { MoveStraight(ShotOf(ZakoStream::ZakoSShot2)); }
void DrawZakoSShot2(int) { DrawStream(ShotOf(ZakoStream::ZakoSShot2)); }

void FireZakoSShot3(int) { FireStraight(ShotOf(ZakoStream::ZakoSShot3)); }
void MoveZakoSShot3(int) { MoveStraight(ShotOf(ZakoStream::ZakoSShot3)); }
void DrawZakoSShot3(int) { DrawStream(ShotOf(ZakoStream::ZakoSShot3)); }

void FireZakoSShot4(int) { FireStraight(ShotOf(ZakoStream::ZakoSShot4)); }
void MoveZakoSShot4(int) { MoveStraight(ShotOf(ZakoStream::ZakoSShot4)); }
void DrawZakoSShot4(int) { DrawStream(ShotOf(ZakoStream::ZakoSShot4)); }

void FireZakoSShot5(int) { FireStraight(ShotOf(ZakoStream::ZakoSShot5)); }
void MoveZakoSShot5(int) { MoveStraight(ShotOf(ZakoStream::ZakoSShot5)); }
void DrawZakoSShot5(int) { DrawStream(ShotOf(ZakoStream::ZakoSShot5)); }

void FireZakoTShot1(int) { FireStraight(ShotOf(ZakoStream::ZakoTShot1)); }
void MoveZakoTShot1(int) { MoveStraight(ShotOf(ZakoStream::ZakoTShot1)); }
void DrawZakoTShot1(int) { DrawStream(ShotOf(ZakoStream::ZakoTShot1)); }

void FireZakoTShot2(int) { FireStraight(ShotOf(ZakoStream::ZakoTShot2)); }
void MoveZakoTShot2(int) { MoveStraight(ShotOf(ZakoStream::ZakoTShot2)); }
void DrawZakoTShot2(int) { DrawStream(ShotOf(ZakoStream::ZakoTShot2)); }

void FireZakoTShot3(int) { FireStraight(ShotOf(ZakoStream::ZakoTShot3)); }
void MoveZakoTShot3(int) { MoveStraight(ShotOf(ZakoStream::ZakoTShot3)); }
void DrawZakoTShot3(int) { DrawStream(ShotOf(ZakoStream::ZakoTShot3)); }

void FireZakoTShot4(int) { FireStraight(ShotOf(ZakoStream::ZakoTShot4)); }
void MoveZakoTShot4(int) { MoveStraight(ShotOf(ZakoStream::ZakoTShot4)); }
void DrawZakoTShot4(int) { DrawStream(ShotOf(ZakoStream::ZakoTShot4)); }

void FireZakoTShot5(int) { FireStraight(ShotOf(ZakoStream::ZakoTShot5)); }
void MoveZakoTShot5(int) { MoveStraight(ShotOf(ZakoStream::ZakoTShot5)); }
void DrawZakoTShot5(int) { DrawStream(ShotOf(ZakoStream::ZakoTShot5)); }

void FireZakoUShot1(int) { FireStraight(ShotOf(ZakoStream::ZakoUShot1)); }
void MoveZakoUShot1(int) { MoveStraight(ShotOf(ZakoStream::ZakoUShot1)); }
void DrawZakoUShot1(int) { DrawStream(ShotOf(ZakoStream::ZakoUShot1)); }

void FireZakoUShot2(int) { FireStraight(ShotOf(ZakoStream::ZakoUShot2)); }
void MoveZakoUShot2(int) { MoveStraight(ShotOf(ZakoStream::ZakoUShot2)); }
void DrawZakoUShot2(int) { DrawStream(ShotOf(ZakoStream::ZakoUShot2)); }

void FireZakoUShot3(int) { FireStraight(ShotOf(ZakoStream::ZakoUShot3)); }
void MoveZakoUShot3(int) { MoveStraight(ShotOf(ZakoStream::ZakoUShot3)); }
void DrawZakoUShot3(int) { DrawStream(ShotOf(ZakoStream::ZakoUShot3)); }

void FireZakoUShot4(int) { FireStraight(ShotOf(ZakoStream::ZakoUShot4)); }
void MoveZakoUShot4(int) { MoveStraight(ShotOf(ZakoStream::ZakoUShot4)); }
void DrawZakoUShot4(int) { DrawStream(ShotOf(ZakoStream::ZakoUShot4)); }

void FireZakoUShot5(int) { FireStraight(ShotOf(ZakoStream::ZakoUShot5)); }
void MoveZakoUShot5(int) { MoveStraight(ShotOf(ZakoStream::ZakoUShot5)); }
void DrawZakoUShot5(int) { DrawStream(ShotOf(ZakoStream::ZakoUShot5)); }

void FireZakoVShot1(int) { FireStraight(ShotOf(ZakoStream::ZakoVShot1)); }
void MoveZakoVShot1(int) { MoveStraight(ShotOf(ZakoStream::ZakoVShot1)); }
void DrawZakoVShot1(int) { DrawStream(ShotOf(ZakoStream::ZakoVShot1)); }

void FireZakoVShot2(int) { FireStraight(ShotOf(ZakoStream::ZakoVShot2)); }
void MoveZakoVShot2(int) { MoveStraight(ShotOf(ZakoStream::ZakoVShot2)); }
void DrawZakoVShot2(int) { DrawStream(ShotOf(ZakoStream::ZakoVShot2)); }

void FireZakoVShot3(int) { FireStraight(ShotOf(ZakoStream::ZakoVShot3)); }
void MoveZakoVShot3(int) { MoveStraight(ShotOf(ZakoStream::ZakoVShot3)); }
void DrawZakoVShot3(int) { DrawStream(ShotOf(ZakoStream::ZakoVShot3)); }

void FireZakoVShot4(int) { FireStraight(ShotOf(ZakoStream::ZakoVShot4)); }
void MoveZakoVShot4(int) { MoveStraight(ShotOf(ZakoStream::ZakoVShot4)); }
void DrawZakoVShot4(int) { DrawStream(ShotOf(ZakoStream::ZakoVShot4)); }

void FireZakoVShot5(int) { FireStraight(ShotOf(ZakoStream::ZakoVShot5)); }
void MoveZakoVShot5(int) { MoveStraight(ShotOf(ZakoStream::ZakoVShot5)); }
void DrawZakoVShot5(int) { DrawStream(ShotOf(ZakoStream::ZakoVShot5)); }

void FireZakoWShot1(int) { FireStraight(ShotOf(ZakoStream::ZakoWShot1)); }
void MoveZakoWShot1(int) { MoveStraight(ShotOf(ZakoStream::ZakoWShot1)); }
void DrawZakoWShot1(int) { DrawStream(ShotOf(ZakoStream::ZakoWShot1)); }

void FireZakoWShot2(int) { FireStraight(ShotOf(ZakoStream::ZakoWShot2)); }
void MoveZakoWShot2(int) { MoveStraight(ShotOf(ZakoStream::ZakoWShot2)); }
void DrawZakoWShot2(int) { DrawStream(ShotOf(ZakoStream::ZakoWShot2)); }

void FireZakoWShot3(int) { FireStraight(ShotOf(ZakoStream::ZakoWShot3)); }
void MoveZakoWShot3(int) { MoveStraight(ShotOf(ZakoStream::ZakoWShot3)); }
void DrawZakoWShot3(int) { DrawStream(ShotOf(ZakoStream::ZakoWShot3)); }

void FireZakoWShot4(int) { FireStraight(ShotOf(ZakoStream::ZakoWShot4)); }
void MoveZakoWShot4(int) { MoveStraight(ShotOf(ZakoStream::ZakoWShot4)); }
void DrawZakoWShot4(int) { DrawStream(ShotOf(ZakoStream::ZakoWShot4)); }

void FireZakoWShot5(int) { FireStraight(ShotOf(ZakoStream::ZakoWShot5)); }
void MoveZakoWShot5(int) { MoveStraight(ShotOf(ZakoStream::ZakoWShot5)); }
void DrawZakoWShot5(int) { DrawStream(ShotOf(ZakoStream::ZakoWShot5)); }

void FireZakoXShot1(int) { FireStraight(ShotOf(ZakoStream::ZakoXShot1)); }
void MoveZakoXShot1(int) { MoveStraight(ShotOf(ZakoStream::ZakoXShot1)); }
void DrawZakoXShot1(int) { DrawStream(ShotOf(ZakoStream::ZakoXShot1)); }

void FireZakoXShot2(int) { FireStraight(ShotOf(ZakoStream::ZakoXShot2)); }
void MoveZakoXShot2(int) { MoveStraight(ShotOf(ZakoStream::ZakoXShot2)); }
void DrawZakoXShot2(int) { DrawStream(ShotOf(ZakoStream::ZakoXShot2)); }

void FireZakoXShot3(int) { FireStraight(ShotOf(ZakoStream::ZakoXShot3)); }
void MoveZakoXShot3(int) { MoveStraight(ShotOf(ZakoStream::ZakoXShot3)); }
void DrawZakoXShot3(int) { DrawStream(ShotOf(ZakoStream::ZakoXShot3)); }

void FireZakoXShot4(int) { FireStraight(ShotOf(ZakoStream::ZakoXShot4)); }
void MoveZakoXShot4(int) { MoveStraight(ShotOf(ZakoStream::ZakoXShot4)); }
void DrawZakoXShot4(int) { DrawStream(ShotOf(ZakoStream::ZakoXShot4)); }

void FireZakoXShot5(int) { FireStraight(ShotOf(ZakoStream::ZakoXShot5)); }
void MoveZakoXShot5(int) { MoveStraight(ShotOf(ZakoStream::ZakoXShot5)); }
void DrawZakoXShot5(int) { DrawStream(ShotOf(ZakoStream::ZakoXShot5)); }

void FireZakoYBurst1(int) { FireAimed(BurstOf(ZakoStream::ZakoYBurst1)); }
void MoveZakoYBurst1(int) { MoveAimed(BurstOf(ZakoStream::ZakoYBurst1)); }
void DrawZakoYBurst1(int) { DrawStream(BurstOf(ZakoStream::ZakoYBurst1)); }

void FireZakoYBurst2(int) { FireAimed(BurstOf(ZakoStream::ZakoYBurst2)); }
void MoveZakoYBurst2(int) { MoveAimed(BurstOf(ZakoStream::ZakoYBurst2)); }
void DrawZakoYBurst2(int) { DrawStream(BurstOf(ZakoStream::ZakoYBurst2)); }

void FireZakoZBurst1(int) { FireAimed(BurstOf(ZakoStream::ZakoZBurst1)); }
void MoveZakoZBurst1(int) { MoveAimed(BurstOf(ZakoStream::ZakoZBurst1)); }
void DrawZakoZBurst1(int) { DrawStream(BurstOf(ZakoStream::ZakoZBurst1)); }

void FireZakoZBurst2(int) { FireAimed(BurstOf(ZakoStream::ZakoZBurst2)); }
void MoveZakoZBurst2(int) { MoveAimed(BurstOf(ZakoStream::ZakoZBurst2)); }
void DrawZakoZBurst2(int) { DrawStream(BurstOf(ZakoStream::ZakoZBurst2)); }

void FireZakoAABurst1(int) { FireAimed(BurstOf(ZakoStream::ZakoAABurst1)); }
void MoveZakoAABurst1(int) { MoveAimed(BurstOf(ZakoStream::ZakoAABurst1)); }
void DrawZakoAABurst1(int) { DrawStream(BurstOf(ZakoStream::ZakoAABurst1)); }

void FireZakoAABurst2(int) { FireAimed(BurstOf(ZakoStream::ZakoAABurst2)); }
void MoveZakoAABurst2(int) { MoveAimed(BurstOf(ZakoStream::ZakoAABurst2)); }
void DrawZakoAABurst2(int) { DrawStream(BurstOf(ZakoStream::ZakoAABurst2)); }

void FireZakoABBurst1(int) { FireAimed(BurstOf(ZakoStream::ZakoABBurst1)); }
void MoveZakoABBurst1(int) { MoveAimed(BurstOf(ZakoStream::ZakoABBurst1)); }
void DrawZakoABBurst1(int) { DrawStream(BurstOf(ZakoStream::ZakoABBurst1)); }

void FireZakoABBurst2(int) { FireAimed(BurstOf(ZakoStream::ZakoABBurst2)); }
void MoveZakoABBurst2(int) { MoveAimed(BurstOf(ZakoStream::ZakoABBurst2)); }
void DrawZakoABBurst2(int) { DrawStream(BurstOf(ZakoStream::ZakoABBurst2)); }

void FireZakoACShot(int) { FireAimed(AimedShotOf(ZakoStream::ZakoACShot)); }
void MoveZakoACShot(int) { MoveAimed(AimedShotOf(ZakoStream::ZakoACShot)); }
void DrawZakoACShot(int) { DrawStream(AimedShotOf(ZakoStream::ZakoACShot)); }

void FireZakoADShot(int) { FireAimed(AimedShotOf(ZakoStream::ZakoADShot)); }
void MoveZakoADShot(int) { MoveAimed(AimedShotOf(ZakoStream::ZakoADShot)); }
void DrawZakoADShot(int) { DrawStream(AimedShotOf(ZakoStream::ZakoADShot)); }

void FireZakoAEShot(int) { FireAimed(AimedShotOf(ZakoStream::ZakoAEShot)); }
void MoveZakoAEShot(int) { MoveAimed(AimedShotOf(ZakoStream::ZakoAEShot)); }
void DrawZakoAEShot(int) { DrawStream(AimedShotOf(ZakoStream::ZakoAEShot)); }

void FireZakoAFShot(int) { FireAimed(AimedShotOf(ZakoStream::ZakoAFShot)); }
void MoveZakoAFShot(int) { MoveAimed(AimedShotOf(ZakoStream::ZakoAFShot)); }
void DrawZakoAFShot(int) { DrawStream(AimedShotOf(ZakoStream::ZakoAFShot)); }

void FireZakoAGBurst1(int) { FireAimed(BurstOf(ZakoStream::ZakoAGBurst1)); }
void MoveZakoAGBurst1(int) { MoveAimed(BurstOf(ZakoStream::ZakoAGBurst1)); }
void DrawZakoAGBurst1(int) { DrawStream(BurstOf(ZakoStream::ZakoAGBurst1)); }

void FireZakoAGBurst2(int) { FireAimed(BurstOf(ZakoStream::ZakoAGBurst2)); }
void MoveZakoAGBurst2(int) { MoveAimed(BurstOf(ZakoStream::ZakoAGBurst2)); }
void DrawZakoAGBurst2(int) { DrawStream(BurstOf(ZakoStream::ZakoAGBurst2)); }

void FireZakoAHBurst1(int) { FireAimed(BurstOf(ZakoStream::ZakoAHBurst1)); }
void MoveZakoAHBurst1(int) { MoveAimed(BurstOf(ZakoStream::ZakoAHBurst1)); }
void DrawZakoAHBurst1(int) { DrawStream(BurstOf(ZakoStream::ZakoAHBurst1)); }

void FireZakoAHBurst2(int) { FireAimed(BurstOf(ZakoStream::ZakoAHBurst2)); }
void MoveZakoAHBurst2(int) { MoveAimed(BurstOf(ZakoStream::ZakoAHBurst2)); }
void DrawZakoAHBurst2(int) { DrawStream(BurstOf(ZakoStream::ZakoAHBurst2)); }

void FireZakoALVolley1(int) { FireVolley(VolleyOf(ZakoStream::ZakoALVolley1)); }
// Arms one named record outside the schedule; first must be the pair's first record, since
// SpawnVolley writes x at first and first + 1.
void SpawnZakoALVolley1(int record, int first) { SpawnVolley(VolleyOf(ZakoStream::ZakoALVolley1), record, first); }
void MoveZakoALVolley1(int) { MoveVolley(VolleyOf(ZakoStream::ZakoALVolley1)); }
void DrawZakoALVolley1(int) { DrawStream(VolleyOf(ZakoStream::ZakoALVolley1)); }

void FireZakoALVolley2(int) { FireVolley(VolleyOf(ZakoStream::ZakoALVolley2)); }
void SpawnZakoALVolley2(int record, int first) { SpawnVolley(VolleyOf(ZakoStream::ZakoALVolley2), record, first); }
void MoveZakoALVolley2(int) { MoveVolley(VolleyOf(ZakoStream::ZakoALVolley2)); }
void DrawZakoALVolley2(int) { DrawStream(VolleyOf(ZakoStream::ZakoALVolley2)); }

void FireZakoALFan1(int) { FireTimedAimed(FanOf(ZakoStream::ZakoALFan1)); }
// Arms one fan record with its place counted from first; a first that is not its group's start
// turns the record by a different angle.
void SpawnZakoALFan1(int record, int first) { SpawnAimed(FanOf(ZakoStream::ZakoALFan1), record, first); }
void MoveZakoALFan1(int) { MoveAimed(FanOf(ZakoStream::ZakoALFan1)); }
void DrawZakoALFan1(int) { DrawStream(FanOf(ZakoStream::ZakoALFan1)); }

void FireZakoALFan2(int) { FireTimedAimed(FanOf(ZakoStream::ZakoALFan2)); }
void SpawnZakoALFan2(int record, int first) { SpawnAimed(FanOf(ZakoStream::ZakoALFan2), record, first); }
void MoveZakoALFan2(int) { MoveAimed(FanOf(ZakoStream::ZakoALFan2)); }
void DrawZakoALFan2(int) { DrawStream(FanOf(ZakoStream::ZakoALFan2)); }

void FireZakoALFan3(int) { FireTimedAimed(FanOf(ZakoStream::ZakoALFan3)); }
void SpawnZakoALFan3(int record, int first) { SpawnAimed(FanOf(ZakoStream::ZakoALFan3), record, first); }
void MoveZakoALFan3(int) { MoveAimed(FanOf(ZakoStream::ZakoALFan3)); }
void DrawZakoALFan3(int) { DrawStream(FanOf(ZakoStream::ZakoALFan3)); }

void FireZakoAMVolley1(int) { FireVolley(VolleyOf(ZakoStream::ZakoAMVolley1)); }
void SpawnZakoAMVolley1(int record, int first) { SpawnVolley(VolleyOf(ZakoStream::ZakoAMVolley1), record, first); }
void MoveZakoAMVolley1(int) { MoveVolley(VolleyOf(ZakoStream::ZakoAMVolley1)); }
void DrawZakoAMVolley1(int) { DrawStream(VolleyOf(ZakoStream::ZakoAMVolley1)); }

void FireZakoAMVolley2(int) { FireVolley(VolleyOf(ZakoStream::ZakoAMVolley2)); }
void SpawnZakoAMVolley2(int record, int first) { SpawnVolley(VolleyOf(ZakoStream::ZakoAMVolley2), record, first); }
void MoveZakoAMVolley2(int) { MoveVolley(VolleyOf(ZakoStream::ZakoAMVolley2)); }
void DrawZakoAMVolley2(int) { DrawStream(VolleyOf(ZakoStream::ZakoAMVolley2)); }

void FireZakoAMFan(int) { FireTimedAimed(FanOf(ZakoStream::ZakoAMFan)); }
void SpawnZakoAMFan(int record, int first) { SpawnAimed(FanOf(ZakoStream::ZakoAMFan), record, first); }
void MoveZakoAMFan(int) { MoveAimed(FanOf(ZakoStream::ZakoAMFan)); }
void DrawZakoAMFan(int) { DrawStream(FanOf(ZakoStream::ZakoAMFan)); }

void FireZakoAMRing(int) { FireTimedAimed(RingOf(ZakoStream::ZakoAMRing)); }
// The ring counts places from record 0 whatever first is, so this routine takes only the record
// and passes 0.
void SpawnZakoAMRing(int record) { SpawnAimed(RingOf(ZakoStream::ZakoAMRing), record, 0); }
void MoveZakoAMRing(int) { MoveAimed(RingOf(ZakoStream::ZakoAMRing)); }
void DrawZakoAMRing(int) { DrawStream(RingOf(ZakoStream::ZakoAMRing)); }

// One call puts the whole block back in formation if any of its records is idle.
void FireZakoANBlock(int) { FireBlock(BlockOf(ZakoStream::ZakoANBlock)); }
void MoveZakoANBlock(int) { MoveBlock(BlockOf(ZakoStream::ZakoANBlock)); }
void DrawZakoANBlock(int) { DrawStream(BlockOf(ZakoStream::ZakoANBlock)); }

void FireZakoAOBlock(int) { FireBlock(BlockOf(ZakoStream::ZakoAOBlock)); }
void MoveZakoAOBlock(int) { MoveBlock(BlockOf(ZakoStream::ZakoAOBlock)); }
void DrawZakoAOBlock(int) { DrawStream(BlockOf(ZakoStream::ZakoAOBlock)); }

void FireZakoAPBlock(int) { FireBlock(BlockOf(ZakoStream::ZakoAPBlock)); }
void MoveZakoAPBlock(int) { MoveBlock(BlockOf(ZakoStream::ZakoAPBlock)); }
void DrawZakoAPBlock(int) { DrawStream(BlockOf(ZakoStream::ZakoAPBlock)); }

void FireZakoAQBlock(int) { FireBlock(BlockOf(ZakoStream::ZakoAQBlock)); }
void MoveZakoAQBlock(int) { MoveBlock(BlockOf(ZakoStream::ZakoAQBlock)); }
void DrawZakoAQBlock(int) { DrawStream(BlockOf(ZakoStream::ZakoAQBlock)); }

void FireZakoARBlock(int) { FireBlock(BlockOf(ZakoStream::ZakoARBlock)); }
void MoveZakoARBlock(int) { MoveBlock(BlockOf(ZakoStream::ZakoARBlock)); }
void DrawZakoARBlock(int) { DrawStream(BlockOf(ZakoStream::ZakoARBlock)); }

void FireZakoASBlock(int) { FireBlock(BlockOf(ZakoStream::ZakoASBlock)); }
void MoveZakoASBlock(int) { MoveBlock(BlockOf(ZakoStream::ZakoASBlock)); }
void DrawZakoASBlock(int) { DrawStream(BlockOf(ZakoStream::ZakoASBlock)); }

void FireZakoATBlock(int) { FireBlock(BlockOf(ZakoStream::ZakoATBlock)); }
void MoveZakoATBlock(int) { MoveBlock(BlockOf(ZakoStream::ZakoATBlock)); }
void DrawZakoATBlock(int) { DrawStream(BlockOf(ZakoStream::ZakoATBlock)); }
// ---- Every stream's routines, by stream ---------------------------------------------------------

namespace {

// Rows in stream id order, so ZakoStreamRoutinesOf can index the table by id.
constexpr ZakoStreamRoutines kZakoStreamRoutines[] = {
    {.stream = ZakoStream::ZakoDShot,     .fire = FireZakoDShot,     .move = MoveZakoDShot,     .draw = DrawZakoDShot},
    {.stream = ZakoStream::ZakoEShot,     .fire = FireZakoEShot,     .move = MoveZakoEShot,     .draw = DrawZakoEShot},
    {.stream = ZakoStream::ZakoFShot,     .fire = FireZakoFShot,     .move = MoveZakoFShot,     .draw = DrawZakoFShot},
    {.stream = ZakoStream::ZakoGShot,     .fire = FireZakoGShot,     .move = MoveZakoGShot,     .draw = DrawZakoGShot},
    {.stream = ZakoStream::ZakoHShot,     .fire = FireZakoHShot,     .move = MoveZakoHShot,     .draw = DrawZakoHShot},
    {.stream = ZakoStream::ZakoIShot1,    .fire = FireZakoIShot1,    .move = MoveZakoIShot1,    .draw = DrawZakoIShot1},
    {.stream = ZakoStream::ZakoIShot2,    .fire = FireZakoIShot2,    .move = MoveZakoIShot2,    .draw = DrawZakoIShot2},
    {.stream = ZakoStream::ZakoIShot3,    .fire = FireZakoIShot3,    .move = MoveZakoIShot3,    .draw = DrawZakoIShot3},
    {.stream = ZakoStream::ZakoJShot1,    .fire = FireZakoJShot1,    .move = MoveZakoJShot1,    .draw = DrawZakoJShot1},
    {.stream = ZakoStream::ZakoJShot2,    .fire = FireZakoJShot2,    .move = MoveZakoJShot2,    .draw = DrawZakoJShot2},
    {.stream = ZakoStream::ZakoJShot3,    .fire = FireZakoJShot3,    .move = MoveZakoJShot3,    .draw = DrawZakoJShot3},
    {.stream = ZakoStream::ZakoJBurst1,   .fire = FireZakoJBurst1,   .move = MoveZakoJBurst1,   .draw = DrawZakoJBurst1},
    {.stream = ZakoStream::ZakoJBurst2,   .fire = FireZakoJBurst2,   .move = MoveZakoJBurst2,   .draw = DrawZakoJBurst2},
    {.stream = ZakoStream::ZakoJFan,      .fire = FireZakoJFan,      .move = MoveZakoJFan,      .draw = DrawZakoJFan},
    {.stream = ZakoStream::ZakoKShot1,    .fire = FireZakoKShot1,    .move = MoveZakoKShot1,    .draw = DrawZakoKShot1},
    {.stream = ZakoStream::ZakoKShot2,    .fire = FireZakoKShot2,    .move = MoveZakoKShot2,    .draw = DrawZakoKShot2},
    {.stream = ZakoStream::ZakoKShot3,    .fire = FireZakoKShot3,    .move = MoveZakoKShot3,    .draw = DrawZakoKShot3},
    {.stream = ZakoStream::ZakoKBurst1,   .fire = FireZakoKBurst1,   .move = MoveZakoKBurst1,   .draw = DrawZakoKBurst1},
    {.stream = ZakoStream::ZakoKBurst2,   .fire = FireZakoKBurst2,   .move = MoveZakoKBurst2,   .draw = DrawZakoKBurst2},
    {.stream = ZakoStream::ZakoKFan,      .fire = FireZakoKFan,      .move = MoveZakoKFan,      .draw = DrawZakoKFan},
    {.stream = ZakoStream::ZakoLShot1,    .fire = FireZakoLShot1,    .move = MoveZakoLShot1,    .draw = DrawZakoLShot1},
    {.stream = ZakoStream::ZakoLShot2,    .fire = FireZakoLShot2,    .move = MoveZakoLShot2,    .draw = DrawZakoLShot2},
    {.stream = ZakoStream::ZakoLShot3,    .fire = FireZakoLShot3,    .move = MoveZakoLShot3,    .draw = DrawZakoLShot3},
    {.stream = ZakoStream::ZakoLShot4,    .fire = FireZakoLShot4,    .move = MoveZakoLShot4,    .draw = DrawZakoLShot4},
    {.stream = ZakoStream::ZakoLShot5,    .fire = FireZakoLShot5,    .move = MoveZakoLShot5,    .draw = DrawZakoLShot5},
    {.stream = ZakoStream::ZakoLColumn1,  .fire = FireZakoLColumn1,  .move = MoveZakoLColumn1,  .draw = DrawZakoLColumn1},
    {.stream = ZakoStream::ZakoLColumn2,  .fire = FireZakoLColumn2,  .move = MoveZakoLColumn2,  .draw = DrawZakoLColumn2},
    {.stream = ZakoStream::ZakoLColumn3,  .fire = FireZakoLColumn3,  .move = MoveZakoLColumn3,  .draw = DrawZakoLColumn3},
    {.stream = ZakoStream::ZakoLColumn4,  .fire = FireZakoLColumn4,  .move = MoveZakoLColumn4,  .draw = DrawZakoLColumn4},
    {.stream = ZakoStream::ZakoLColumn5,  .fire = FireZakoLColumn5,  .move = MoveZakoLColumn5,  .draw = DrawZakoLColumn5},
    {.stream = ZakoStream::ZakoMShot1,    .fire = FireZakoMShot1,    .move = MoveZakoMShot1,    .draw = DrawZakoMShot1},
    {.stream = ZakoStream::ZakoMShot2,    .fire = FireZakoMShot2,    .move = MoveZakoMShot2,    .draw = DrawZakoMShot2},
    {.stream = ZakoStream::ZakoMShot3,    .fire = FireZakoMShot3,    .move = MoveZakoMShot3,    .draw = DrawZakoMShot3},
    {.stream = ZakoStream::ZakoMBurst1,   .fire = FireZakoMBurst1,   .move = MoveZakoMBurst1,   .draw = DrawZakoMBurst1},
    {.stream = ZakoStream::ZakoMBurst2,   .fire = FireZakoMBurst2,   .move = MoveZakoMBurst2,   .draw = DrawZakoMBurst2},
    {.stream = ZakoStream::ZakoNShot1,    .fire = FireZakoNShot1,    .move = MoveZakoNShot1,    .draw = DrawZakoNShot1},
    {.stream = ZakoStream::ZakoNShot2,    .fire = FireZakoNShot2,    .move = MoveZakoNShot2,    .draw = DrawZakoNShot2},
    {.stream = ZakoStream::ZakoNShot3,    .fire = FireZakoNShot3,    .move = MoveZakoNShot3,    .draw = DrawZakoNShot3},
    {.stream = ZakoStream::ZakoNBurst1,   .fire = FireZakoNBurst1,   .move = MoveZakoNBurst1,   .draw = DrawZakoNBurst1},
    {.stream = ZakoStream::ZakoNBurst2,   .fire = FireZakoNBurst2,   .move = MoveZakoNBurst2,   .draw = DrawZakoNBurst2},
    {.stream = ZakoStream::ZakoOShot1,    .fire = FireZakoOShot1,    .move = MoveZakoOShot1,    .draw = DrawZakoOShot1},
    {.stream = ZakoStream::ZakoOShot2,    .fire = FireZakoOShot2,    .move = MoveZakoOShot2,    .draw = DrawZakoOShot2},
    {.stream = ZakoStream::ZakoOShot3,    .fire = FireZakoOShot3,    .move = MoveZakoOShot3,    .draw = DrawZakoOShot3},
    {.stream = ZakoStream::ZakoPShot1,    .fire = FireZakoPShot1,    .move = MoveZakoPShot1,    .draw = DrawZakoPShot1},
    {.stream = ZakoStream::ZakoPShot2,    .fire = FireZakoPShot2,    .move = MoveZakoPShot2,    .draw = DrawZakoPShot2},
    {.stream = ZakoStream::ZakoPShot3,    .fire = FireZakoPShot3,    .move = MoveZakoPShot3,    .draw = DrawZakoPShot3},
    {.stream = ZakoStream::ZakoPShot4,    .fire = FireZakoPShot4,    .move = MoveZakoPShot4,    .draw = DrawZakoPShot4},
    {.stream = ZakoStream::ZakoPShot5,    .fire = FireZakoPShot5,    .move = MoveZakoPShot5,    .draw = DrawZakoPShot5},
    {.stream = ZakoStream::ZakoQShot1,    .fire = FireZakoQShot1,    .move = MoveZakoQShot1,    .draw = DrawZakoQShot1},
    {.stream = ZakoStream::ZakoQShot2,    .fire = FireZakoQShot2,    .move = MoveZakoQShot2,    .draw = DrawZakoQShot2},
    {.stream = ZakoStream::ZakoQShot3,    .fire = FireZakoQShot3,    .move = MoveZakoQShot3,    .draw = DrawZakoQShot3},
    {.stream = ZakoStream::ZakoQShot4,    .fire = FireZakoQShot4,    .move = MoveZakoQShot4,    .draw = DrawZakoQShot4},
    {.stream = ZakoStream::ZakoQShot5,    .fire = FireZakoQShot5,    .move = MoveZakoQShot5,    .draw = DrawZakoQShot5},
    {.stream = ZakoStream::ZakoRShot1,    .fire = FireZakoRShot1,    .move = MoveZakoRShot1,    .draw = DrawZakoRShot1},
    {.stream = ZakoStream::ZakoRShot2,    .fire = FireZakoRShot2,    .move = MoveZakoRShot2,    .draw = DrawZakoRShot2},
    {.stream = ZakoStream::ZakoRShot3,    .fire = FireZakoRShot3,    .move = MoveZakoRShot3,    .draw = DrawZakoRShot3},
    {.stream = ZakoStream::ZakoRShot4,    .fire = FireZakoRShot4,    .move = MoveZakoRShot4,    .draw = DrawZakoRShot4},
    {.stream = ZakoStream::ZakoRShot5,    .fire = FireZakoRShot5,    .move = MoveZakoRShot5,    .draw = DrawZakoRShot5},
    {.stream = ZakoStream::ZakoSShot1,    .fire = FireZakoSShot1,    .move = MoveZakoSShot1,    .draw = DrawZakoSShot1},
    {.stream = ZakoStream::ZakoSShot2,    .fire = FireZakoSShot2,    .move = MoveZakoSShot2,    .draw = DrawZakoSShot2},
    {.stream = ZakoStream::ZakoSShot3,    .fire = FireZakoSShot3,    .move = MoveZakoSShot3,    .draw = DrawZakoSShot3},
    {.stream = ZakoStream::ZakoSShot4,    .fire = FireZakoSShot4,    .move = MoveZakoSShot4,    .draw = DrawZakoSShot4},
    {.stream = ZakoStream::ZakoSShot5,    .fire = FireZakoSShot5,    .move = MoveZakoSShot5,    .draw = DrawZakoSShot5},
    {.stream = ZakoStream::ZakoTShot1,    .fire = FireZakoTShot1,    .move = MoveZakoTShot1,    .draw = DrawZakoTShot1},
    {.stream = ZakoStream::ZakoTShot2,    .fire = FireZakoTShot2,    .move = MoveZakoTShot2,    .draw = DrawZakoTShot2},
    {.stream = ZakoStream::ZakoTShot3,    .fire = FireZakoTShot3,    .move = MoveZakoTShot3,    .draw = DrawZakoTShot3},
    {.stream = ZakoStream::ZakoTShot4,    .fire = FireZakoTShot4,    .move = MoveZakoTShot4,    .draw = DrawZakoTShot4},
    {.stream = ZakoStream::ZakoTShot5,    .fire = FireZakoTShot5,    .move = MoveZakoTShot5,    .draw = DrawZakoTShot5},
    {.stream = ZakoStream::ZakoUShot1,    .fire = FireZakoUShot1,    .move = MoveZakoUShot1,    .draw = DrawZakoUShot1},
    {.stream = ZakoStream::ZakoUShot2,    .fire = FireZakoUShot2,    .move = MoveZakoUShot2,    .draw = DrawZakoUShot2},
    {.stream = ZakoStream::ZakoUShot3,    .fire = FireZakoUShot3,    .move = MoveZakoUShot3,    .draw = DrawZakoUShot3},
    {.stream = ZakoStream::ZakoUShot4,    .fire = FireZakoUShot4,    .move = MoveZakoUShot4,    .draw = DrawZakoUShot4},
    {.stream = ZakoStream::ZakoUShot5,    .fire = FireZakoUShot5,    .move = MoveZakoUShot5,    .draw = DrawZakoUShot5},
    {.stream = ZakoStream::ZakoVShot1,    .fire = FireZakoVShot1,    .move = MoveZakoVShot1,    .draw = DrawZakoVShot1},
    {.stream = ZakoStream::ZakoVShot2,    .fire = FireZakoVShot2,    .move = MoveZakoVShot2,    .draw = DrawZakoVShot2},
    {.stream = ZakoStream::ZakoVShot3,    .fire = FireZakoVShot3,    .move = MoveZakoVShot3,    .draw = DrawZakoVShot3},
    {.stream = ZakoStream::ZakoVShot4,    .fire = FireZakoVShot4,    .move = MoveZakoVShot4,    .draw = DrawZakoVShot4},
    {.stream = ZakoStream::ZakoVShot5,    .fire = FireZakoVShot5,    .move = MoveZakoVShot5,    .draw = DrawZakoVShot5},
    {.stream = ZakoStream::ZakoWShot1,    .fire = FireZakoWShot1,    .move = MoveZakoWShot1,    .draw = DrawZakoWShot1},
    {.stream = ZakoStream::ZakoWShot2,    .fire = FireZakoWShot2,    .move = MoveZakoWShot2,    .draw = DrawZakoWShot2},
    {.stream = ZakoStream::ZakoWShot3,    .fire = FireZakoWShot3,    .move = MoveZakoWShot3,    .draw = DrawZakoWShot3},
    {.stream = ZakoStream::ZakoWShot4,    .fire = FireZakoWShot4,    .move = MoveZakoWShot4,    .draw = DrawZakoWShot4},
    {.stream = ZakoStream::ZakoWShot5,    .fire = FireZakoWShot5,    .move = MoveZakoWShot5,    .draw = DrawZakoWShot5},
    {.stream = ZakoStream::ZakoXShot1,    .fire = FireZakoXShot1,    .move = MoveZakoXShot1,    .draw = DrawZakoXShot1},
    {.stream = ZakoStream::ZakoXShot2,    .fire = FireZakoXShot2,    .move = MoveZakoXShot2,    .draw = DrawZakoXShot2},
    {.stream = ZakoStream::ZakoXShot3,    .fire = FireZakoXShot3,    .move = MoveZakoXShot3,    .draw = DrawZakoXShot3},
    {.stream = ZakoStream::ZakoXShot4,    .fire = FireZakoXShot4,    .move = MoveZakoXShot4,    .draw = DrawZakoXShot4},
    {.stream = ZakoStream::ZakoXShot5,    .fire = FireZakoXShot5,    .move = MoveZakoXShot5,    .draw = DrawZakoXShot5},
    {.stream = ZakoStream::ZakoYBurst1,   .fire = FireZakoYBurst1,   .move = MoveZakoYBurst1,   .draw = DrawZakoYBurst1},
    {.stream = ZakoStream::ZakoYBurst2,   .fire = FireZakoYBurst2,   .move = MoveZakoYBurst2,   .draw = DrawZakoYBurst2},
    {.stream = ZakoStream::ZakoZBurst1,   .fire = FireZakoZBurst1,   .move = MoveZakoZBurst1,   .draw = DrawZakoZBurst1},
    {.stream = ZakoStream::ZakoZBurst2,   .fire = FireZakoZBurst2,   .move = MoveZakoZBurst2,   .draw = DrawZakoZBurst2},
    {.stream = ZakoStream::ZakoAABurst1,  .fire = FireZakoAABurst1,  .move = MoveZakoAABurst1,  .draw = DrawZakoAABurst1},
    {.stream = ZakoStream::ZakoAABurst2,  .fire = FireZakoAABurst2,  .move = MoveZakoAABurst2,  .draw = DrawZakoAABurst2},
    {.stream = ZakoStream::ZakoABBurst1,  .fire = FireZakoABBurst1,  .move = MoveZakoABBurst1,  .draw = DrawZakoABBurst1},
    {.stream = ZakoStream::ZakoABBurst2,  .fire = FireZakoABBurst2,  .move = MoveZakoABBurst2,  .draw = DrawZakoABBurst2},
    {.stream = ZakoStream::ZakoACShot,    .fire = FireZakoACShot,    .move = MoveZakoACShot,    .draw = DrawZakoACShot},
    {.stream = ZakoStream::ZakoADShot,    .fire = FireZakoADShot,    .move = MoveZakoADShot,    .draw = DrawZakoADShot},
    {.stream = ZakoStream::ZakoAEShot,    .fire = FireZakoAEShot,    .move = MoveZakoAEShot,    .draw = DrawZakoAEShot},
    {.stream = ZakoStream::ZakoAFShot,    .fire = FireZakoAFShot,    .move = MoveZakoAFShot,    .draw = DrawZakoAFShot},
    {.stream = ZakoStream::ZakoAGBurst1,  .fire = FireZakoAGBurst1,  .move = MoveZakoAGBurst1,  .draw = DrawZakoAGBurst1},
    {.stream = ZakoStream::ZakoAGBurst2,  .fire = FireZakoAGBurst2,  .move = MoveZakoAGBurst2,  .draw = DrawZakoAGBurst2},
    {.stream = ZakoStream::ZakoAHBurst1,  .fire = FireZakoAHBurst1,  .move = MoveZakoAHBurst1,  .draw = DrawZakoAHBurst1},
    {.stream = ZakoStream::ZakoAHBurst2,  .fire = FireZakoAHBurst2,  .move = MoveZakoAHBurst2,  .draw = DrawZakoAHBurst2},
    {.stream = ZakoStream::ZakoALVolley1, .fire = FireZakoALVolley1, .move = MoveZakoALVolley1, .draw = DrawZakoALVolley1},
    {.stream = ZakoStream::ZakoALVolley2, .fire = FireZakoALVolley2, .move = MoveZakoALVolley2, .draw = DrawZakoALVolley2},
    {.stream = ZakoStream::ZakoALFan1,    .fire = FireZakoALFan1,    .move = MoveZakoALFan1,    .draw = DrawZakoALFan1},
    {.stream = ZakoStream::ZakoALFan2,    .fire = FireZakoALFan2,    .move = MoveZakoALFan2,    .draw = DrawZakoALFan2},
    {.stream = ZakoStream::ZakoALFan3,    .fire = FireZakoALFan3,    .move = MoveZakoALFan3,    .draw = DrawZakoALFan3},
    {.stream = ZakoStream::ZakoAMVolley1, .fire = FireZakoAMVolley1, .move = MoveZakoAMVolley1, .draw = DrawZakoAMVolley1},
    {.stream = ZakoStream::ZakoAMVolley2, .fire = FireZakoAMVolley2, .move = MoveZakoAMVolley2, .draw = DrawZakoAMVolley2},
    {.stream = ZakoStream::ZakoAMFan,     .fire = FireZakoAMFan,     .move = MoveZakoAMFan,     .draw = DrawZakoAMFan},
    {.stream = ZakoStream::ZakoAMRing,    .fire = FireZakoAMRing,    .move = MoveZakoAMRing,    .draw = DrawZakoAMRing},
    {.stream = ZakoStream::ZakoANBlock,   .fire = FireZakoANBlock,   .move = MoveZakoANBlock,   .draw = DrawZakoANBlock},
    {.stream = ZakoStream::ZakoAOBlock,   .fire = FireZakoAOBlock,   .move = MoveZakoAOBlock,   .draw = DrawZakoAOBlock},
    {.stream = ZakoStream::ZakoAPBlock,   .fire = FireZakoAPBlock,   .move = MoveZakoAPBlock,   .draw = DrawZakoAPBlock},
    {.stream = ZakoStream::ZakoAQBlock,   .fire = FireZakoAQBlock,   .move = MoveZakoAQBlock,   .draw = DrawZakoAQBlock},
    {.stream = ZakoStream::ZakoARBlock,   .fire = FireZakoARBlock,   .move = MoveZakoARBlock,   .draw = DrawZakoARBlock},
    {.stream = ZakoStream::ZakoASBlock,   .fire = FireZakoASBlock,   .move = MoveZakoASBlock,   .draw = DrawZakoASBlock},
    {.stream = ZakoStream::ZakoATBlock,   .fire = FireZakoATBlock,   .move = MoveZakoATBlock,   .draw = DrawZakoATBlock},
};
// Fails the build if a row is out of id order, which is what lets the lookup below index directly
// rather than search.
static_assert(EveryRowInIdOrder(kZakoStreamRoutines, &ZakoStreamRoutines::stream));

}  // namespace

// Indexes by the stream's integer value with no bound check, so the stream must be one the table
// holds.
const ZakoStreamRoutines& ZakoStreamRoutinesOf(ZakoStream stream) {
    return kZakoStreamRoutines[static_cast<int>(stream)];
}
