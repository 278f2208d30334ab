// The falling boss patterns on BulletRecord arrays: twin shots, split pairs, columns, arc volleys
// (plain, framed and seven-bullet), wide volleys and spreads. One rule arms, fires, moves and draws
// them all; each instance is one row of the table below, and its operations are one line each at
// the end of the file.
#include <iterator>
#include <span>

#include "bosses/pattern_rules.h"
#include "bosses/patterns.h"
#include "state/sprites.h"
#include "state/table_checks.h"

using namespace bosspat;

namespace {

// One row of kFallingPatterns: the fixed shape of a single pattern plus a pointer to the
// BulletRecord array it drives. The rows are constexpr, but records points at non-const records,
// so Arm, Move and Draw change bullets through a const row.
struct FallingPattern {
    // The id that Falling looks up; NoIdRepeats in the static_assert below keeps each id to a
    // single row.
    BossPattern pattern;
    // Slots are grouped in runs of group records from index 0: with group 5, slots 0 to 4 form the
    // first volley and slots 5 to 9 the next.
    BulletRecord* records;
    // Taken from the span size in Base. Arm, ArmAll, Move and ForEachDrawn never index at or past
    // it.
    int count;
    int group;                  // slots per volley: the Fire arms a group as a whole
    // Arm reads the boss's x and y at the moment a slot is armed, so each member starts from where
    // the boss stands on that frame.
    const BossRecord* boss;     // origin of the offsets below
    // Arming: member j starts at boss + (memberX[j], memberY[j]). A spawn writes the armed slot's x
    // and y, and also the x (allX) or the y (allY) of every member of its group, in flight or not.
    float memberX[kMaxGroup];
    // Kinds that set allY (columns, every arc volley, wide volleys and the seven-bullet volley)
    // place every member's y from these on each arming, not only the armed slot's.
    float memberY[kMaxGroup];
    // Set by twin shots, so also by split pairs, and by wide volleys.
    bool allX = false;
    // Set by columns, every arc volley and wide volleys. Spreads set neither flag, so each spread
    // pellet gets only its own x and y.
    bool allY = false;
    // Read only by Fire. Spreads leave it value-initialized, since they are armed through ArmAll
    // and have no Fire.
    Timing timing;
    // Flight.
    float fall;                 // px/s downwards
    float slant = 0;            // px/s sideways, 0 for none
    float drift[kMaxGroup];     // px/s per drift turn, by member
    // Drift turns per Move for kinds other than spreads: 2 for twin shots, 1 for split pairs, 3
    // for columns, 5 for arc and wide volleys, 7 for the seven-bullet volley. Spreads leave it 0
    // and take one turn per pellet instead.
    int driftTurns;
    bool driftEachPellet = false;  // spreads: one drift turn before each pellet's fall
    bool bombProof = false;        // columns keep falling under a bomb
    // Passed to Fall, with the fall speed, slant and bomb rule, for every active record on each
    // Move.
    ShipHitBox box;
    // Look: member j shows cell cells[j] unless the look animates; the draw repeats `passes` times and
    // may go through a group's members last to first.
    Look look;
    // Only entries below group are read, because ForEachDrawn passes a member index under group.
    int cells[kMaxGroup];
    // Base sets 1; split pairs use 20, boss 7's columns 30 and the seven-bullet volley 35.
    int passes;
    // Only boss 7's column B sets it.
    bool membersReversed = false;
};

// Arms one slot of the group that starts at first, then places the group's members relative to the
// boss. It does nothing unless the whole group lies inside the array and contains slot. Example
// with group 2 and count 6: Arm(p, 3, 2) passes; Arm(p, 3, 0) returns because 3 >= 0 + 2; Arm(p,
// 5, 5) returns because 5 + 2 > 6.
void Arm(const FallingPattern& p, int slot, int first) {
    if (slot < 0 || slot >= p.count || first < 0 || slot < first || slot >= first + p.group ||
        first + p.group > p.count)
        return;
    BulletRecord& armed = p.records[slot];
    // The return comes before the loop, so arming a slot that is already active moves neither that
    // slot nor any of its group mates.
    if (armed.active != 0) return;
    armed.active = 1;
    // The loop walks the whole group because allX and allY also place mates. Example, boss 1's
    // twin shot A armed at slot 3 with first 2: record 2 gets x = boss x + 120; record 3 gets x =
    // boss x + 280 and y = boss y + 130; record 2's y is left as it was, since only allX is set.
    for (int j = 0; j < p.group; ++j) {
        BulletRecord& member = p.records[first + j];
        if (p.allX || first + j == slot) member.x = p.boss->x + p.memberX[j];
        if (p.allY || first + j == slot) member.y = p.boss->y + p.memberY[j];
    }
}

// Hands the array, group size and timing to RunFireController with a callback into Arm, so the
// controller decides which slot and group start to arm on each call. Every Fire wrapper below
// comes here; spreads have none.
void Fire(const FallingPattern& p) {
    RunFireController(p.records, p.count, p.group, p.timing, [&p](int slot, int first) { Arm(p, slot, first); });
}

// Every parked pellet of a spread at once.
void ArmAll(const FallingPattern& p) {
    // This works only when group equals count, as Spread sets it; then Arm(p, i, 0) passes the
    // guard for every i. Example: a three-pellet spread calls Arm(p, 0, 0), Arm(p, 1, 0) and
    // Arm(p, 2, 0), placing each inactive pellet at the origin. In any other kind, slots at or
    // past group would fail the guard and stay parked.
    for (int i = 0; i < p.count; ++i) Arm(p, i, 0);
}

// One frame of flight. For every kind but spreads, Drift runs once over the whole array with
// driftTurns turns before any record falls on this call; after that, each active record falls.
void Move(const FallingPattern& p) {
    if (!p.driftEachPellet) Drift(p.records, p.count, p.group, p.drift, p.driftTurns);
    for (int i = 0; i < p.count; ++i) {
        // For a spread, Drift runs once per pellet index, active or not, each time over the whole
        // array with one turn. A four-pellet spread therefore calls Drift four times per Move,
        // interleaved with the pellets' falls.
        if (p.driftEachPellet) Drift(p.records, p.count, p.group, p.drift, 1);
        // Inactive records are skipped, so parked slots keep the positions Arm last gave them.
        if (p.records[i].active != 0) Fall(p.records[i], p.fall, p.slant, p.bombProof, p.box);
    }
}

// draw(record, member) for the records of every whole group, in drawing order.
template <class Op>
void ForEachDrawn(const FallingPattern& p, Op&& draw) {
    // Only whole groups are visited. With count 7 and group 3, first takes the values 0 and 3, and
    // record 6 is never drawn. A spread is a single group of count pellets, so all of them are
    // drawn.
    for (int first = 0; first + p.group <= p.count; first += p.group) {
        for (int m = 0; m < p.group; ++m) {
            // With membersReversed, j counts down while m counts up: for group 3 the records go
            // first + 2, first + 1, first. Each record still gets its own member index j.
            const int j = p.membersReversed ? p.group - 1 - m : m;
            // Because the cell follows j, boss 7's column B, with cells {2, 1, 0} and reversed
            // order, draws cells 0, 1, 2 in that sequence.
            draw(p.records[first + j], j);
        }
    }
}

// Draws every whole group `passes` times, by one of two paths: a single BlitCell per record that
// takes the pass count, or `passes` full sweeps through DrawRecord.
void Draw(const FallingPattern& p) {
    // Additive passes of cells that do not animate only add, each channel held at 31, so their order
    // does not matter: each record drawn once, `passes` times over, leaves the same pixels.
    if (p.look.blit == Blit::Add && p.look.frames == 0) {
        ForEachDrawn(p, [&p](BulletRecord& r, int j) { BlitCell(p.look, r.x, r.y, p.cells[j], p.passes); });
        return;
    }
    // Animated, Key and Half looks come here. Boss 7's columns, on a Half look with 30 passes, are
    // swept 30 times; a row with passes 1 is swept once.
    for (int pass = 0; pass < p.passes; ++pass)
        ForEachDrawn(p, [&p](BulletRecord& r, int j) { DrawRecord(r, p.look, p.cells[j]); });
}

// ---- Looks -----------------------------------------------------------------------------------------
constexpr Look kVALL20Add{.sprite = &VALL20Sprite, .blit = Blit::Add, .cellWidth = 20, .cellHeight = 20, .frames = 0};
// The Key-blit twin of kVALL20Add, used only by boss 8's arc volley A, so that row draws through
// DrawRecord.
constexpr Look kVALL20Key{.sprite = &VALL20Sprite, .blit = Blit::Key, .cellWidth = 20, .cellHeight = 20, .frames = 0};
// Additive but animated with 24 frames, so rows on this look take Draw's per-pass path even though
// they only add.
constexpr Look kVAL2024Add{.sprite = &VAL2024Sprite, .blit = Blit::Add, .cellWidth = 20, .cellHeight = 20, .frames = 24};
// The additive look of every twin shot except boss 1's B and C, and of both split pairs.
constexpr Look kVAL405Add{.sprite = &VAL405Sprite, .blit = Blit::Add, .cellWidth = 40, .cellHeight = 40, .frames = 0};
// The Half blit for boss 7's two columns, which Draw sweeps 30 times per frame.
constexpr Look kVAL405Half{.sprite = &VAL405Sprite, .blit = Blit::Half, .cellWidth = 40, .cellHeight = 40, .frames = 0};
// The sheet of boss 5's framed volleys and boss 7's framed volleys B to E; member j shows cell j.
constexpr Look kVAL402Add{.sprite = &VAL402Sprite, .blit = Blit::Add, .cellWidth = 40, .cellHeight = 40, .frames = 0};
// The sheet of boss 6's framed volleys B to E.
constexpr Look kVAL401Add{.sprite = &VAL401Sprite, .blit = Blit::Add, .cellWidth = 40, .cellHeight = 40, .frames = 0};
// A Key blit on VAL402Sprite2, used by all four of boss 8's framed volleys.
constexpr Look kVAL402Key2{.sprite = &VAL402Sprite2, .blit = Blit::Key, .cellWidth = 40, .cellHeight = 40, .frames = 0};
// Used only by boss 1's seven-bullet volley, whose seven members show cells 0 to 6.
constexpr Look kVAL404Add{.sprite = &VAL404Sprite, .blit = Blit::Add, .cellWidth = 40, .cellHeight = 40, .frames = 0};
// 16 by 16 keyed cells for the spreads of bosses 1 to 3. Spread leaves cells at 0, so every pellet
// shows cell 0.
constexpr Look kVAL12Key{.sprite = &VAL12Sprite, .blit = Blit::Key, .cellWidth = 16, .cellHeight = 16, .frames = 0};
// The same cell size, for the spreads of bosses 4 and 5.
constexpr Look kVAL13Key{.sprite = &VAL13Sprite, .blit = Blit::Key, .cellWidth = 16, .cellHeight = 16, .frames = 0};
// Animated with 16 frames, for the spreads of bosses 6 to 8; these take Draw's per-pass path.
constexpr Look kVAL1Key{.sprite = &VAL1Sprite, .blit = Blit::Key, .cellWidth = 16, .cellHeight = 16, .frames = 16};

// 20 wide and 20 tall. Used by boss 1's twin shot A, boss 7's twin shot C, both split pairs, boss
// 7's columns and every framed volley.
constexpr ShipHitBox kBox0020{.left = 0, .right = 20, .top = 0, .bottom = 20};
// 20 wide and 10 tall. It is ArcVolley's default, and also the box of wide volleys, boss 1's
// columns and boss 1's twin shots B and C.
constexpr ShipHitBox kBox1030{.left = 10, .right = 30, .top = 20, .bottom = 30};
// Its left edge of -10 makes it 40 wide and 30 tall. Used by the twin shots of bosses 3, 4 and 6,
// boss 7's twin shots A and B, and the seven-bullet volley.
constexpr ShipHitBox kBoxWide{.left = -10, .right = 30, .top = 0, .bottom = 30};
// 16 wide and 6 tall, the box of every spread.
constexpr ShipHitBox kSpreadBox{.left = 14, .right = 30, .top = 24, .bottom = 30};

// ---- Timings ---------------------------------------------------------------------------------------
constexpr Timing kT10{.wrap = 140, .triggers = {10, 20, 30, 40, 50, 80, 90, 100, 110, 120}};
// Shared by boss 1's twin shot A, boss 7's twin shot C and, through SplitPair, both split pairs.
constexpr Timing kTwin150{.wrap = 150, .triggers = {10, 20, 30, 70, 80, 90, 130, 140, 150, 160}};
// One timing for both of boss 1's columns.
constexpr Timing kBoss1Columns = EveryStep(800, 60);
// Both of boss 7's columns. The triggers run every 20, from 20 to 100 and from 140 to 220, before
// the wrap at 230.
constexpr Timing kBoss7Columns{.wrap = 230, .triggers = {20, 40, 60, 80, 100, 140, 160, 180, 200, 220}};
// Boss 1's arc volleys A and B and boss 2's arc volley A.
constexpr Timing kArc340 = EveryStep(340, 30);
// Boss 2's arc volleys B and C and boss 4's arc volleys D and E.
constexpr Timing kArc170{.wrap = 170, .triggers = {10, 20, 30, 60, 70, 80, 110, 120, 130, 140}};
// The same values as kT10 under another name, used by boss 4's arc volleys B and C.
constexpr Timing kArc140{.wrap = 140, .triggers = {10, 20, 30, 40, 50, 80, 90, 100, 110, 120}};
// Boss 6's framed volleys B to E and boss 7's framed volleys B and C.
constexpr Timing kFramed860 = EveryStep(860, 80);
// Boss 7's framed volleys D and E.
constexpr Timing kFramed260{.wrap = 260, .triggers = {10, 20, 30, 40, 100, 110, 120, 180, 190, 200}};

// ---- The shapes of the rows, one per kind ----------------------------------------------------------
// Every row names its pattern, its array and the boss its offsets start from; x and y are offsets
// from that boss's corner, timing the fire controller's wrap and triggers, fall the speed downwards.

constexpr FallingPattern Base(BossPattern pattern, std::span<BulletRecord> records, const BossRecord* boss,
                              int group) {
    // Value-initializes every field, so arrays, flags, slant, timing and driftTurns start at zero
    // or false, and each kind sets only what it needs. For example, the three middle drifts of a
    // wide volley and every spread cell stay 0.
    FallingPattern p{};
    p.pattern = pattern;
    // Only the pointer is kept, so the array the span views must outlive the row.
    p.records = records.data();
    p.count = static_cast<int>(records.size());
    p.group = group;
    p.boss = boss;
    // Every kind draws once unless it overrides this.
    p.passes = 1;
    return p;
}

// A pair from guns at x offsets leftX and rightX, both at y offset y; drift each way for two turns.
struct TwinShotShape {
    BossPattern pattern;
    std::span<BulletRecord> records;
    const BossRecord* boss;
    // Offsets of the two guns from the boss's position; both members share the y offset.
    float leftX, rightX, y;
    Timing timing;
    float fall;
    // The default of 0 keeps the pair falling straight. Only boss 4's twin shot C sets 10, which
    // becomes -10 for the left member and +10 for the right.
    float drift = 0;
    ShipHitBox box;
    Look look;
    // Both members show this one cell.
    int cell;
};

constexpr FallingPattern TwinShot(const TwinShotShape& s) {
    // Group 2: slots 0 and 1 form the first pair, 2 and 3 the next.
    FallingPattern p = Base(s.pattern, s.records, s.boss, 2);
    p.memberX[0] = s.leftX;
    p.memberX[1] = s.rightX;
    p.memberY[0] = p.memberY[1] = s.y;
    // allX without allY: arming either slot places both guns' x but only the armed slot's y.
    p.allX = true;
    p.timing = s.timing;
    p.fall = s.fall;
    // Mirrored drift, left negative and right positive, applied for two turns on each Move.
    p.drift[0] = -s.drift;
    p.drift[1] = s.drift;
    p.driftTurns = 2;
    p.box = s.box;
    p.look = s.look;
    p.cells[0] = p.cells[1] = s.cell;
    return p;
}

// A twin shot on boss 1's or boss 7's timing that parts at once, drawn twenty times over.
struct SplitPairShape {
    BossPattern pattern;
    std::span<BulletRecord> records;
    const BossRecord* boss;
    // Only the id, the array, the boss and the gun x offsets vary; SplitPair fixes everything
    // else.
    float leftX, rightX;
};

constexpr FallingPattern SplitPair(const SplitPairShape& s) {
    // Starts from a twin shot at y 130 on kTwin150, falling at 250 with kBox0020 and kVAL405Add,
    // then overrides its motion and look.
    FallingPattern p = TwinShot({.pattern = s.pattern, .records = s.records, .boss = s.boss, .leftX = s.leftX,
                                 .rightX = s.rightX, .y = 130, .timing = kTwin150, .fall = 250, .box = kBox0020,
                                 .look = kVAL405Add, .cell = 0});
    // Drift of -120 and +120 for one turn, in place of TwinShot's zero drift over two turns.
    p.drift[0] = -120;
    p.drift[1] = 120;
    p.driftTurns = 1;
    // Separate cells 2 and 4 replace the single cell 0 given to TwinShot.
    p.cells[0] = 2;
    p.cells[1] = 4;
    // With an additive still look, these 20 passes go through Draw's single-BlitCell path.
    p.passes = 20;
    return p;
}

// Three members from one gun at x offset x, on the rows 90, 113 and 120; member j drifts drift[j]
// for three turns and shows cells[j].
struct ColumnShape {
    BossPattern pattern;
    std::span<BulletRecord> records;
    const BossRecord* boss;
    // One gun, so all three members share this x offset.
    float x;
    Timing timing;
    float fall;
    // Per-member drift for three turns. Boss 1's column A uses {10, 20, 30} and column B mirrors
    // it with {-10, -20, -30}.
    float drift[3];
    ShipHitBox box;
    Look look;
    int cells[3];
    // There is no default, so each Column row names it: 1 for boss 1's columns, 30 for boss 7's.
    int passes;
    bool membersReversed = false;
};

constexpr FallingPattern Column(const ColumnShape& s) {
    FallingPattern p = Base(s.pattern, s.records, s.boss, 3);
    // Every column uses these fixed y offsets from the boss.
    const float rows[3] = {90, 113, 120};
    for (int j = 0; j < 3; ++j) {
        p.memberX[j] = s.x;
        p.memberY[j] = rows[j];
        p.drift[j] = s.drift[j];
        p.cells[j] = s.cells[j];
    }
    // allY: arming any member places all three at their rows, while only the armed member gets the
    // x offset.
    p.allY = true;
    p.timing = s.timing;
    p.fall = s.fall;
    p.driftTurns = 3;
    // Columns are the only kind that sets bombProof.
    p.bombProof = true;
    p.box = s.box;
    p.look = s.look;
    p.passes = s.passes;
    p.membersReversed = s.membersReversed;
    return p;
}

// Five members at x offset x on the rows y, y+23, y+30, y+23, y; five drift turns of -2d, -d, 0, d,
// 2d with d the drift unit; slant moves every bullet sideways; member j shows cell j.
struct ArcVolleyShape {
    BossPattern pattern;
    std::span<BulletRecord> records;
    const BossRecord* boss;
    // x is the single gun's offset; y is the offset of the two outer members, from which the inner
    // rows are built.
    float x, y;
    Timing timing;
    float fall;
    // Sideways speed for every bullet; mirrored pairs such as boss 2's B and C use +90 and -90.
    float slant = 0;
    // The default of 10 gives drifts of -20 to 20; boss 2's arc volley A uses 8.
    float driftUnit = 10;
    Look look;
};

// Group 5. The box parameter defaults to kBox1030; FramedVolley passes kBox0020.
constexpr FallingPattern ArcVolley(const ArcVolleyShape& s, const ShipHitBox& box = kBox1030) {
    FallingPattern p = Base(s.pattern, s.records, s.boss, 5);
    // Example, y 90: the rows are 90, 113, 120, 113, 90.
    const float rows[5] = {s.y, s.y + 23, s.y + 30, s.y + 23, s.y};
    const float d = s.driftUnit;
    // Example, d 10: the drifts are -20, -10, 0, 10, 20. With boss 2's driftUnit of 8 they are
    // -16, -8, 0, 8, 16, applied over five turns.
    const float drift[5] = {-2 * d, -d, 0, d, 2 * d};
    for (int j = 0; j < 5; ++j) {
        p.memberX[j] = s.x;
        p.memberY[j] = rows[j];
        p.drift[j] = drift[j];
        // Member j shows cell j of the look, 0 to 4.
        p.cells[j] = j;
    }
    // allY: arming any member places all five rows, but only the armed member's x.
    p.allY = true;
    p.timing = s.timing;
    p.fall = s.fall;
    p.slant = s.slant;
    p.driftTurns = 5;
    p.box = box;
    p.look = s.look;
    return p;
}

// An arc volley without slant whose member j shows frame j of a sheet, hit in a box of its own.
struct FramedVolleyShape {
    BossPattern pattern;
    std::span<BulletRecord> records;
    const BossRecord* boss;
    float x, y;
    Timing timing;
    float fall;
    // Becomes the row's look. Framed volleys use kVAL402Add, kVAL401Add or kVAL402Key2.
    Look sheet;
};

constexpr FallingPattern FramedVolley(const FramedVolleyShape& s) {
    // Slant and driftUnit are left at their defaults, 0 and 10, and kBox0020 replaces ArcVolley's
    // default box.
    return ArcVolley({.pattern = s.pattern, .records = s.records, .boss = s.boss, .x = s.x, .y = s.y,
                      .timing = s.timing, .fall = s.fall, .look = s.sheet},
                     kBox0020);
}

// Five members side by side from x offset x, 22 apart; only the outer two drift, by outerDrift.
struct WideVolleyShape {
    BossPattern pattern;
    std::span<BulletRecord> records;
    const BossRecord* boss;
    // The x offset of the first member; the other four follow at steps of 22.
    float x;
    // Only members 0 and 4 drift, by -outerDrift and +outerDrift.
    float outerDrift;
};

constexpr FallingPattern WideVolley(const WideVolleyShape& s) {
    FallingPattern p = Base(s.pattern, s.records, s.boss, 5);
    // The same arc of rows as an arc volley with y 50.
    const float rows[5] = {50, 73, 80, 73, 50};
    for (int j = 0; j < 5; ++j) {
        // Example, x 76: members at x offsets 76, 98, 120, 142 and 164.
        p.memberX[j] = s.x + 22.0f * j;
        p.memberY[j] = rows[j];
    }
    // The three middle drifts stay 0 from Base. Boss 6's wide volley A gets -40 and +40.
    p.drift[0] = -s.outerDrift;
    p.drift[4] = s.outerDrift;
    // Both flags are set, so arming any member places all five at their offsets, in flight or not.
    p.allX = p.allY = true;
    // Every wide volley shares this timing, fall speed, box and look; the rows differ only in x
    // and outerDrift.
    p.timing = EveryStep(150, 10);
    p.fall = 180;
    p.driftTurns = 5;
    p.box = kBox1030;
    p.look = kVAL2024Add;
    return p;
}

// Drifts and fall speed of a spread kind; pellet j drifts drift[j] once before each pellet's fall.
struct SpreadMotion {
    // Only the first count entries are read, so a two-pellet spread uses drift[0] and drift[1].
    float drift[4];
    float fall;
};

// Presets shared by the spreads of bosses 3 to 8; bosses 1 and 2 give their motions inline.
constexpr SpreadMotion kLateSpread2{.drift = {-15, 15}, .fall = 140};
constexpr SpreadMotion kLateSpread3{.drift = {-13, 0, 13}, .fall = 120};
// For four pellets: the inner two at -7 and +7, the outer two at -20 and +20.
constexpr SpreadMotion kLateSpread4{.drift = {-7, 7, -20, 20}, .fall = 110};

// Every pellet of the spread armed at once at the origin (x, y).
struct SpreadShape {
    BossPattern pattern;
    std::span<BulletRecord> records;
    const BossRecord* boss;
    // The one origin offset every pellet starts from.
    float x, y;
    SpreadMotion motion;
    Look look;
};

constexpr FallingPattern Spread(const SpreadShape& s) {
    // The whole array is one group, which ArmAll's first index of 0 and ForEachDrawn's single
    // group both rely on.
    FallingPattern p = Base(s.pattern, s.records, s.boss, static_cast<int>(s.records.size()));
    // motion.drift holds four entries, so the loop requires a spread array of at most four
    // records.
    for (int j = 0; j < p.count; ++j) {
        p.memberX[j] = s.x;
        p.memberY[j] = s.y;
        p.drift[j] = s.motion.drift[j];
    }
    p.fall = s.motion.fall;
    // One drift turn before each pellet's fall; driftTurns stays 0 and Move ignores it for
    // spreads.
    p.driftEachPellet = true;
    // Every spread shares kSpreadBox. The look varies only by boss: kVAL12Key, kVAL13Key or
    // kVAL1Key.
    p.box = kSpreadBox;
    p.look = s.look;
    return p;
}

// ---- The instances ---------------------------------------------------------------------------------
constexpr FallingPattern kFallingPatterns[] = {
    // Twin shots: a pair from guns at x offsets leftX and rightX, both at y offset y.
    TwinShot({.pattern = BossPattern::Boss1TwinShotA, .records = Boss1TwinShotA, .boss = &Boss1,
              .leftX = 120, .rightX = 280, .y = 130, .timing = kTwin150, .fall = 280, .box = kBox0020,
              .look = kVAL405Add, .cell = 3}),
    TwinShot({.pattern = BossPattern::Boss1TwinShotB, .records = Boss1TwinShotB, .boss = &Boss1,
              .leftX = 110, .rightX = 310, .y = 170, .timing = kT10, .fall = 200, .box = kBox1030, .look = kVALL20Add,
              .cell = 0}),
    TwinShot({.pattern = BossPattern::Boss1TwinShotC, .records = Boss1TwinShotC, .boss = &Boss1,
              .leftX = 75, .rightX = 345, .y = 150, .timing = kT10, .fall = 200, .box = kBox1030, .look = kVALL20Add,
              .cell = 0}),
    TwinShot({.pattern = BossPattern::Boss3TwinShotA, .records = Boss3TwinShotA, .boss = &Boss3,
              .leftX = 113, .rightX = 307, .y = 200, .timing = kT10, .fall = 200, .box = kBoxWide, .look = kVAL405Add,
              .cell = 3}),
    TwinShot({.pattern = BossPattern::Boss3TwinShotB, .records = Boss3TwinShotB, .boss = &Boss3,
              .leftX = 63, .rightX = 357, .y = 180, .timing = kT10, .fall = 200, .box = kBoxWide, .look = kVAL405Add,
              .cell = 3}),
    TwinShot({.pattern = BossPattern::Boss4TwinShotA, .records = Boss4TwinShotA, .boss = &Boss4,
              .leftX = 120, .rightX = 280, .y = 200, .timing = kT10, .fall = 200, .box = kBoxWide, .look = kVAL405Add,
              .cell = 3}),
    TwinShot({.pattern = BossPattern::Boss4TwinShotB, .records = Boss4TwinShotB, .boss = &Boss4,
              .leftX = 100, .rightX = 300, .y = 180, .timing = kT10, .fall = 200, .box = kBoxWide, .look = kVAL405Add,
              .cell = 3}),
    TwinShot({.pattern = BossPattern::Boss4TwinShotC, .records = Boss4TwinShotC, .boss = &Boss4,
              .leftX = 80, .rightX = 320, .y = 180, .timing = kT10, .fall = 200, .drift = 10, .box = kBoxWide,
              .look = kVAL405Add, .cell = 3}),
    TwinShot({.pattern = BossPattern::Boss6TwinShotA, .records = Boss6TwinShotA, .boss = &Boss6,
              .leftX = 110, .rightX = 310, .y = 200, .timing = kT10, .fall = 200, .box = kBoxWide, .look = kVAL405Add,
              .cell = 3}),
    TwinShot({.pattern = BossPattern::Boss6TwinShotB, .records = Boss6TwinShotB, .boss = &Boss6,
              .leftX = 70, .rightX = 350, .y = 180, .timing = kT10, .fall = 200, .box = kBoxWide, .look = kVAL405Add,
              .cell = 3}),
    TwinShot({.pattern = BossPattern::Boss7TwinShotA, .records = Boss7TwinShotA, .boss = &Boss7,
              .leftX = 90, .rightX = 370, .y = 180, .timing = kT10, .fall = 200, .box = kBoxWide, .look = kVAL405Add,
              .cell = 3}),
    TwinShot({.pattern = BossPattern::Boss7TwinShotB, .records = Boss7TwinShotB, .boss = &Boss7,
              .leftX = 60, .rightX = 400, .y = 160, .timing = kT10, .fall = 200, .box = kBoxWide, .look = kVAL405Add,
              .cell = 3}),
    TwinShot({.pattern = BossPattern::Boss7TwinShotC, .records = Boss7TwinShotC, .boss = &Boss7,
              .leftX = 150, .rightX = 310, .y = 130, .timing = kTwin150, .fall = 280, .box = kBox0020,
              .look = kVAL405Add, .cell = 3}),

    // Split pairs: twin shots that part sideways at once, drawn twenty times over.
    SplitPair({.pattern = BossPattern::Boss1SplitPair, .records = Boss1SplitPair, .boss = &Boss1,
               .leftX = 120, .rightX = 280}),
    SplitPair({.pattern = BossPattern::Boss7SplitPair, .records = Boss7SplitPair, .boss = &Boss7,
               .leftX = 150, .rightX = 310}),

    // Columns: three members from one gun at x offset x, one above another.
    Column({.pattern = BossPattern::Boss1ColumnA, .records = Boss1ColumnA, .boss = &Boss1,
            .x = 90, .timing = kBoss1Columns, .fall = 120, .drift = {10, 20, 30}, .box = kBox1030, .look = kVALL20Add,
            .cells = {0, 0, 0}, .passes = 1}),
    Column({.pattern = BossPattern::Boss1ColumnB, .records = Boss1ColumnB, .boss = &Boss1,
            .x = 330, .timing = kBoss1Columns, .fall = 120, .drift = {-10, -20, -30}, .box = kBox1030,
            .look = kVALL20Add, .cells = {0, 0, 0}, .passes = 1}),
    Column({.pattern = BossPattern::Boss7ColumnA, .records = Boss7ColumnA, .boss = &Boss7,
            .x = 110, .timing = kBoss7Columns, .fall = 190, .drift = {10, 35, 55}, .box = kBox0020,
            .look = kVAL405Half, .cells = {4, 5, 6}, .passes = 30}),
    Column({.pattern = BossPattern::Boss7ColumnB, .records = Boss7ColumnB, .boss = &Boss7,
            .x = 350, .timing = kBoss7Columns, .fall = 190, .drift = {-10, -35, -55}, .box = kBox0020,
            .look = kVAL405Half, .cells = {2, 1, 0}, .passes = 30, .membersReversed = true}),

    // Arc volleys drawn one sprite per bullet.
    ArcVolley({.pattern = BossPattern::Boss1ArcVolleyA, .records = Boss1ArcVolleyA, .boss = &Boss1,
               .x = 150, .y = 90, .timing = kArc340, .fall = 130, .look = kVALL20Add}),
    ArcVolley({.pattern = BossPattern::Boss1ArcVolleyB, .records = Boss1ArcVolleyB, .boss = &Boss1,
               .x = 270, .y = 90, .timing = kArc340, .fall = 130, .look = kVALL20Add}),
    ArcVolley({.pattern = BossPattern::Boss2ArcVolleyA, .records = Boss2ArcVolleyA, .boss = &Boss2,
               .x = 210, .y = 170, .timing = kArc340, .fall = 176, .driftUnit = 8, .look = kVALL20Add}),
    ArcVolley({.pattern = BossPattern::Boss2ArcVolleyB, .records = Boss2ArcVolleyB, .boss = &Boss2,
               .x = 150, .y = 90, .timing = kArc170, .fall = 100, .slant = 90, .look = kVALL20Add}),
    ArcVolley({.pattern = BossPattern::Boss2ArcVolleyC, .records = Boss2ArcVolleyC, .boss = &Boss2,
               .x = 270, .y = 90, .timing = kArc170, .fall = 100, .slant = -90, .look = kVALL20Add}),
    ArcVolley({.pattern = BossPattern::Boss2ArcVolleyD, .records = Boss2ArcVolleyD, .boss = &Boss2,
               .x = 90, .y = 50, .timing = EveryStep(370, 30), .fall = 180, .slant = 45, .look = kVALL20Add}),
    ArcVolley({.pattern = BossPattern::Boss2ArcVolleyE, .records = Boss2ArcVolleyE, .boss = &Boss2,
               .x = 330, .y = 50, .timing = EveryStep(370, 30), .fall = 180, .slant = -45, .look = kVALL20Add}),
    ArcVolley({.pattern = BossPattern::Boss3ArcVolleyA, .records = Boss3ArcVolleyA, .boss = &Boss3,
               .x = 220, .y = 110, .timing = EveryStep(360, 30), .fall = 230, .look = kVAL2024Add}),
    ArcVolley({.pattern = BossPattern::Boss3ArcVolleyB, .records = Boss3ArcVolleyB, .boss = &Boss3,
               .x = 170, .y = 90, .timing = EveryStep(350, 30), .fall = 90, .look = kVAL2024Add}),
    ArcVolley({.pattern = BossPattern::Boss3ArcVolleyC, .records = Boss3ArcVolleyC, .boss = &Boss3,
               .x = 270, .y = 90, .timing = EveryStep(350, 30), .fall = 90, .look = kVAL2024Add}),
    ArcVolley({.pattern = BossPattern::Boss3ArcVolleyD, .records = Boss3ArcVolleyD, .boss = &Boss3,
               .x = 140, .y = 170, .timing = EveryStep(900, 80), .fall = 120, .look = kVALL20Add}),
    ArcVolley({.pattern = BossPattern::Boss3ArcVolleyE, .records = Boss3ArcVolleyE, .boss = &Boss3,
               .x = 300, .y = 170, .timing = EveryStep(900, 80), .fall = 120, .look = kVALL20Add}),
    ArcVolley({.pattern = BossPattern::Boss4ArcVolleyA, .records = Boss4ArcVolleyA, .boss = &Boss4,
               .x = 210, .y = 60, .timing = {.wrap = 150, .triggers = {10, 20, 30, 40, 50, 80, 90, 100, 120, 130}},
               .fall = 210, .look = kVALL20Add}),
    ArcVolley({.pattern = BossPattern::Boss4ArcVolleyB, .records = Boss4ArcVolleyB, .boss = &Boss4,
               .x = 180, .y = 30, .timing = kArc140, .fall = 250, .slant = 30, .look = kVAL2024Add}),
    ArcVolley({.pattern = BossPattern::Boss4ArcVolleyC, .records = Boss4ArcVolleyC, .boss = &Boss4,
               .x = 240, .y = 30, .timing = kArc140, .fall = 250, .slant = -30, .look = kVAL2024Add}),
    ArcVolley({.pattern = BossPattern::Boss4ArcVolleyD, .records = Boss4ArcVolleyD, .boss = &Boss4,
               .x = 150, .y = 60, .timing = kArc170, .fall = 110, .slant = 90, .look = kVALL20Add}),
    ArcVolley({.pattern = BossPattern::Boss4ArcVolleyE, .records = Boss4ArcVolleyE, .boss = &Boss4,
               .x = 270, .y = 60, .timing = kArc170, .fall = 110, .slant = -90, .look = kVALL20Add}),
    ArcVolley({.pattern = BossPattern::Boss4ArcVolleyF, .records = Boss4ArcVolleyF, .boss = &Boss4,
               .x = 90, .y = 30, .timing = EveryStep(720, 60), .fall = 280, .look = kVALL20Add}),
    ArcVolley({.pattern = BossPattern::Boss4ArcVolleyG, .records = Boss4ArcVolleyG, .boss = &Boss4,
               .x = 330, .y = 30, .timing = EveryStep(720, 60), .fall = 280, .look = kVALL20Add}),
    ArcVolley({.pattern = BossPattern::Boss5ArcVolleyD, .records = Boss5ArcVolleyD, .boss = &Boss5,
               .x = 160, .y = 60, .timing = EveryStep(150, 10), .fall = 120, .slant = 100, .look = kVAL2024Add}),
    ArcVolley({.pattern = BossPattern::Boss5ArcVolleyE, .records = Boss5ArcVolleyE, .boss = &Boss5,
               .x = 200, .y = 60, .timing = EveryStep(150, 10), .fall = 120, .slant = -100, .look = kVAL2024Add}),
    ArcVolley({.pattern = BossPattern::Boss5ArcVolleyF, .records = Boss5ArcVolleyF, .boss = &Boss5,
               .x = 130, .y = 60, .timing = EveryStep(330, 30), .fall = 120, .look = kVAL2024Add}),
    ArcVolley({.pattern = BossPattern::Boss5ArcVolleyG, .records = Boss5ArcVolleyG, .boss = &Boss5,
               .x = 230, .y = 60, .timing = EveryStep(330, 30), .fall = 120, .look = kVAL2024Add}),
    ArcVolley({.pattern = BossPattern::Boss6ArcVolleyA, .records = Boss6ArcVolleyA, .boss = &Boss6,
               .x = 220, .y = 110, .timing = EveryStep(330, 30), .fall = 130, .look = kVAL2024Add}),
    ArcVolley({.pattern = BossPattern::Boss7ArcVolleyA, .records = Boss7ArcVolleyA, .boss = &Boss7,
               .x = 240, .y = 110, .timing = EveryStep(230, 20), .fall = 130, .look = kVAL2024Add}),
    ArcVolley({.pattern = BossPattern::Boss8ArcVolleyA, .records = Boss8ArcVolleyA, .boss = &Boss8,
               .x = 230, .y = 110, .timing = EveryStep(230, 20), .fall = 130, .look = kVALL20Key}),

    // Framed arc volleys: member j shows frame j of a sheet.
    FramedVolley({.pattern = BossPattern::Boss5ArcVolleyA, .records = Boss5ArcVolleyA, .boss = &Boss5,
                  .x = 170, .y = 90, .timing = EveryStep(140, 10), .fall = 155, .sheet = kVAL402Add}),
    FramedVolley({.pattern = BossPattern::Boss5ArcVolleyB, .records = Boss5ArcVolleyB, .boss = &Boss5,
                  .x = 110, .y = 60, .timing = EveryStep(150, 10), .fall = 155, .sheet = kVAL402Add}),
    FramedVolley({.pattern = BossPattern::Boss5ArcVolleyC, .records = Boss5ArcVolleyC, .boss = &Boss5,
                  .x = 230, .y = 60, .timing = EveryStep(150, 10), .fall = 155, .sheet = kVAL402Add}),
    FramedVolley({.pattern = BossPattern::Boss6ArcVolleyB, .records = Boss6ArcVolleyB, .boss = &Boss6,
                  .x = 170, .y = 60, .timing = kFramed860, .fall = 120, .sheet = kVAL401Add}),
    FramedVolley({.pattern = BossPattern::Boss6ArcVolleyC, .records = Boss6ArcVolleyC, .boss = &Boss6,
                  .x = 250, .y = 60, .timing = kFramed860, .fall = 120, .sheet = kVAL401Add}),
    FramedVolley({.pattern = BossPattern::Boss6ArcVolleyD, .records = Boss6ArcVolleyD, .boss = &Boss6,
                  .x = 90, .y = 60, .timing = kFramed860, .fall = 120, .sheet = kVAL401Add}),
    FramedVolley({.pattern = BossPattern::Boss6ArcVolleyE, .records = Boss6ArcVolleyE, .boss = &Boss6,
                  .x = 330, .y = 60, .timing = kFramed860, .fall = 120, .sheet = kVAL401Add}),
    FramedVolley({.pattern = BossPattern::Boss7ArcVolleyB, .records = Boss7ArcVolleyB, .boss = &Boss7,
                  .x = 200, .y = 60, .timing = kFramed860, .fall = 120, .sheet = kVAL402Add}),
    FramedVolley({.pattern = BossPattern::Boss7ArcVolleyC, .records = Boss7ArcVolleyC, .boss = &Boss7,
                  .x = 260, .y = 60, .timing = kFramed860, .fall = 120, .sheet = kVAL402Add}),
    FramedVolley({.pattern = BossPattern::Boss7ArcVolleyD, .records = Boss7ArcVolleyD, .boss = &Boss7,
                  .x = 110, .y = 60, .timing = kFramed260, .fall = 120, .sheet = kVAL402Add}),
    FramedVolley({.pattern = BossPattern::Boss7ArcVolleyE, .records = Boss7ArcVolleyE, .boss = &Boss7,
                  .x = 350, .y = 60, .timing = kFramed260, .fall = 120, .sheet = kVAL402Add}),
    FramedVolley({.pattern = BossPattern::Boss8ArcVolleyB, .records = Boss8ArcVolleyB, .boss = &Boss8,
                  .x = 180, .y = 60, .timing = EveryStep(660, 60), .fall = 120, .sheet = kVAL402Key2}),
    FramedVolley({.pattern = BossPattern::Boss8ArcVolleyC, .records = Boss8ArcVolleyC, .boss = &Boss8,
                  .x = 260, .y = 60, .timing = EveryStep(660, 60), .fall = 120, .sheet = kVAL402Key2}),
    FramedVolley({.pattern = BossPattern::Boss8ArcVolleyD, .records = Boss8ArcVolleyD, .boss = &Boss8,
                  .x = 100, .y = 60, .timing = EveryStep(660, 60), .fall = 120, .sheet = kVAL402Key2}),
    FramedVolley({.pattern = BossPattern::Boss8ArcVolleyE, .records = Boss8ArcVolleyE, .boss = &Boss8,
                  .x = 340, .y = 60, .timing = EveryStep(660, 60), .fall = 120, .sheet = kVAL402Key2}),

    // Boss 1's seven-bullet arc volley: five volleys of seven, one above another.
    {.pattern = BossPattern::Boss1ArcVolley7, .records = Boss1ArcVolley7, .count = CountOf(Boss1ArcVolley7),
     .group = 7, .boss = &Boss1, .memberX = {200, 200, 200, 200, 200, 200, 200},
     .memberY = {154, 183, 194, 200, 194, 183, 154}, .allY = true,
     .timing = {.wrap = 140, .triggers = {25, 50, 75, 100, 125}}, .fall = 200,
     .drift = {-30, -20, -10, 0, 10, 20, 30}, .driftTurns = 7, .box = kBoxWide, .look = kVAL404Add,
     .cells = {0, 1, 2, 3, 4, 5, 6}, .passes = 35},

    // Wide volleys: five members side by side.
    WideVolley({.pattern = BossPattern::Boss6WideVolleyA, .records = Boss6WideVolleyA, .boss = &Boss6,
                .x = 76, .outerDrift = 40}),
    WideVolley({.pattern = BossPattern::Boss6WideVolleyB, .records = Boss6WideVolleyB, .boss = &Boss6,
                .x = 276, .outerDrift = 20}),
    WideVolley({.pattern = BossPattern::Boss7WideVolleyA, .records = Boss7WideVolleyA, .boss = &Boss7,
                .x = 76, .outerDrift = 20}),
    WideVolley({.pattern = BossPattern::Boss7WideVolleyB, .records = Boss7WideVolleyB, .boss = &Boss7,
                .x = 316, .outerDrift = 20}),

    // Spreads: every parked pellet armed at once at the origin (x, y).
    Spread({.pattern = BossPattern::Boss1Spread2, .records = Boss1Spread2, .boss = &Boss1,
            .x = 212, .y = 200, .motion = {.drift = {-30, 30}, .fall = 190}, .look = kVAL12Key}),
    Spread({.pattern = BossPattern::Boss1Spread3, .records = Boss1Spread3, .boss = &Boss1,
            .x = 212, .y = 200, .motion = {.drift = {-23, 0, 23}, .fall = 220}, .look = kVAL12Key}),
    Spread({.pattern = BossPattern::Boss1Spread4, .records = Boss1Spread4, .boss = &Boss1,
            .x = 212, .y = 200, .motion = {.drift = {-7, 7, -20, 20}, .fall = 260}, .look = kVAL12Key}),
    Spread({.pattern = BossPattern::Boss2Spread2, .records = Boss2Spread2, .boss = &Boss2,
            .x = 212, .y = 200, .motion = {.drift = {-20, 20}, .fall = 140}, .look = kVAL12Key}),
    Spread({.pattern = BossPattern::Boss2Spread3A, .records = Boss2Spread3A, .boss = &Boss2,
            .x = 212, .y = 200, .motion = {.drift = {-33, 0, 33}, .fall = 220}, .look = kVAL12Key}),
    Spread({.pattern = BossPattern::Boss2Spread3B, .records = Boss2Spread3B, .boss = &Boss2,
            .x = 182, .y = 150, .motion = {.drift = {-23, 0, 23}, .fall = 220}, .look = kVAL12Key}),
    Spread({.pattern = BossPattern::Boss2Spread3C, .records = Boss2Spread3C, .boss = &Boss2,
            .x = 282, .y = 150, .motion = {.drift = {-23, 0, 23}, .fall = 220}, .look = kVAL12Key}),
    Spread({.pattern = BossPattern::Boss2Spread4, .records = Boss2Spread4, .boss = &Boss2,
            .x = 232, .y = 200, .motion = {.drift = {-17, 17, -30, 30}, .fall = 210}, .look = kVAL12Key}),
    Spread({.pattern = BossPattern::Boss3Spread2, .records = Boss3Spread2, .boss = &Boss3,
            .x = 222, .y = 200, .motion = kLateSpread2, .look = kVAL12Key}),
    Spread({.pattern = BossPattern::Boss3Spread3A, .records = Boss3Spread3A, .boss = &Boss3,
            .x = 222, .y = 200, .motion = kLateSpread3, .look = kVAL12Key}),
    Spread({.pattern = BossPattern::Boss3Spread3B, .records = Boss3Spread3B, .boss = &Boss3,
            .x = 172, .y = 150, .motion = kLateSpread3, .look = kVAL12Key}),
    Spread({.pattern = BossPattern::Boss3Spread3C, .records = Boss3Spread3C, .boss = &Boss3,
            .x = 272, .y = 150, .motion = kLateSpread3, .look = kVAL12Key}),
    Spread({.pattern = BossPattern::Boss3Spread3D, .records = Boss3Spread3D, .boss = &Boss3,
            .x = 142, .y = 110, .motion = kLateSpread3, .look = kVAL12Key}),
    Spread({.pattern = BossPattern::Boss3Spread3E, .records = Boss3Spread3E, .boss = &Boss3,
            .x = 302, .y = 110, .motion = kLateSpread3, .look = kVAL12Key}),
    Spread({.pattern = BossPattern::Boss3Spread4, .records = Boss3Spread4, .boss = &Boss3,
            .x = 222, .y = 200, .motion = kLateSpread4, .look = kVAL12Key}),
    Spread({.pattern = BossPattern::Boss4Spread2A, .records = Boss4Spread2A, .boss = &Boss4,
            .x = 212, .y = 200, .motion = kLateSpread2, .look = kVAL13Key}),
    Spread({.pattern = BossPattern::Boss4Spread2B, .records = Boss4Spread2B, .boss = &Boss4,
            .x = 182, .y = 110, .motion = kLateSpread2, .look = kVAL13Key}),
    Spread({.pattern = BossPattern::Boss4Spread2C, .records = Boss4Spread2C, .boss = &Boss4,
            .x = 242, .y = 110, .motion = kLateSpread2, .look = kVAL13Key}),
    Spread({.pattern = BossPattern::Boss4Spread3A, .records = Boss4Spread3A, .boss = &Boss4,
            .x = 212, .y = 200, .motion = kLateSpread3, .look = kVAL13Key}),
    Spread({.pattern = BossPattern::Boss4Spread3B, .records = Boss4Spread3B, .boss = &Boss4,
            .x = 162, .y = 150, .motion = kLateSpread3, .look = kVAL13Key}),
    Spread({.pattern = BossPattern::Boss4Spread3C, .records = Boss4Spread3C, .boss = &Boss4,
            .x = 262, .y = 150, .motion = kLateSpread3, .look = kVAL13Key}),
    Spread({.pattern = BossPattern::Boss4Spread3D, .records = Boss4Spread3D, .boss = &Boss4,
            .x = 132, .y = 110, .motion = kLateSpread3, .look = kVAL13Key}),
    Spread({.pattern = BossPattern::Boss4Spread3E, .records = Boss4Spread3E, .boss = &Boss4,
            .x = 292, .y = 110, .motion = kLateSpread3, .look = kVAL13Key}),
    Spread({.pattern = BossPattern::Boss4Spread4, .records = Boss4Spread4, .boss = &Boss4,
            .x = 212, .y = 200, .motion = kLateSpread4, .look = kVAL13Key}),
    Spread({.pattern = BossPattern::Boss5Spread2A, .records = Boss5Spread2A, .boss = &Boss5,
            .x = 182, .y = 200, .motion = kLateSpread2, .look = kVAL13Key}),
    Spread({.pattern = BossPattern::Boss5Spread2B, .records = Boss5Spread2B, .boss = &Boss5,
            .x = 152, .y = 110, .motion = kLateSpread2, .look = kVAL13Key}),
    Spread({.pattern = BossPattern::Boss5Spread2C, .records = Boss5Spread2C, .boss = &Boss5,
            .x = 212, .y = 110, .motion = kLateSpread2, .look = kVAL13Key}),
    Spread({.pattern = BossPattern::Boss5Spread3A, .records = Boss5Spread3A, .boss = &Boss5,
            .x = 182, .y = 200, .motion = kLateSpread3, .look = kVAL13Key}),
    Spread({.pattern = BossPattern::Boss5Spread3B, .records = Boss5Spread3B, .boss = &Boss5,
            .x = 132, .y = 150, .motion = kLateSpread3, .look = kVAL13Key}),
    Spread({.pattern = BossPattern::Boss5Spread3C, .records = Boss5Spread3C, .boss = &Boss5,
            .x = 232, .y = 150, .motion = kLateSpread3, .look = kVAL13Key}),
    Spread({.pattern = BossPattern::Boss5Spread3D, .records = Boss5Spread3D, .boss = &Boss5,
            .x = 102, .y = 110, .motion = kLateSpread3, .look = kVAL13Key}),
    Spread({.pattern = BossPattern::Boss5Spread3E, .records = Boss5Spread3E, .boss = &Boss5,
            .x = 262, .y = 110, .motion = kLateSpread3, .look = kVAL13Key}),
    Spread({.pattern = BossPattern::Boss5Spread4, .records = Boss5Spread4, .boss = &Boss5,
            .x = 182, .y = 200, .motion = kLateSpread4, .look = kVAL13Key}),
    Spread({.pattern = BossPattern::Boss6Spread2A, .records = Boss6Spread2A, .boss = &Boss6,
            .x = 222, .y = 200, .motion = kLateSpread2, .look = kVAL1Key}),
    Spread({.pattern = BossPattern::Boss6Spread2B, .records = Boss6Spread2B, .boss = &Boss6,
            .x = 182, .y = 110, .motion = kLateSpread2, .look = kVAL1Key}),
    Spread({.pattern = BossPattern::Boss6Spread2C, .records = Boss6Spread2C, .boss = &Boss6,
            .x = 242, .y = 110, .motion = kLateSpread2, .look = kVAL1Key}),
    Spread({.pattern = BossPattern::Boss6Spread3A, .records = Boss6Spread3A, .boss = &Boss6,
            .x = 222, .y = 200, .motion = kLateSpread3, .look = kVAL1Key}),
    Spread({.pattern = BossPattern::Boss6Spread3B, .records = Boss6Spread3B, .boss = &Boss6,
            .x = 172, .y = 150, .motion = kLateSpread3, .look = kVAL1Key}),
    Spread({.pattern = BossPattern::Boss6Spread3C, .records = Boss6Spread3C, .boss = &Boss6,
            .x = 272, .y = 150, .motion = kLateSpread3, .look = kVAL1Key}),
    Spread({.pattern = BossPattern::Boss6Spread3D, .records = Boss6Spread3D, .boss = &Boss6,
            .x = 142, .y = 110, .motion = kLateSpread3, .look = kVAL1Key}),
    Spread({.pattern = BossPattern::Boss6Spread3E, .records = Boss6Spread3E, .boss = &Boss6,
            .x = 302, .y = 110, .motion = kLateSpread3, .look = kVAL1Key}),
    Spread({.pattern = BossPattern::Boss6Spread4, .records = Boss6Spread4, .boss = &Boss6,
            .x = 222, .y = 200, .motion = kLateSpread4, .look = kVAL1Key}),
    Spread({.pattern = BossPattern::Boss7Spread2A, .records = Boss7Spread2A, .boss = &Boss7,
            .x = 242, .y = 200, .motion = kLateSpread2, .look = kVAL1Key}),
    Spread({.pattern = BossPattern::Boss7Spread2B, .records = Boss7Spread2B, .boss = &Boss7,
            .x = 212, .y = 110, .motion = kLateSpread2, .look = kVAL1Key}),
    Spread({.pattern = BossPattern::Boss7Spread2C, .records = Boss7Spread2C, .boss = &Boss7,
            .x = 272, .y = 110, .motion = kLateSpread2, .look = kVAL1Key}),
    Spread({.pattern = BossPattern::Boss7Spread3A, .records = Boss7Spread3A, .boss = &Boss7,
            .x = 242, .y = 200, .motion = kLateSpread3, .look = kVAL1Key}),
    Spread({.pattern = BossPattern::Boss7Spread3B, .records = Boss7Spread3B, .boss = &Boss7,
            .x = 192, .y = 150, .motion = kLateSpread3, .look = kVAL1Key}),
    Spread({.pattern = BossPattern::Boss7Spread3C, .records = Boss7Spread3C, .boss = &Boss7,
            .x = 292, .y = 150, .motion = kLateSpread3, .look = kVAL1Key}),
    Spread({.pattern = BossPattern::Boss7Spread3D, .records = Boss7Spread3D, .boss = &Boss7,
            .x = 162, .y = 110, .motion = kLateSpread3, .look = kVAL1Key}),
    Spread({.pattern = BossPattern::Boss7Spread3E, .records = Boss7Spread3E, .boss = &Boss7,
            .x = 322, .y = 110, .motion = kLateSpread3, .look = kVAL1Key}),
    Spread({.pattern = BossPattern::Boss7Spread4, .records = Boss7Spread4, .boss = &Boss7,
            .x = 242, .y = 200, .motion = kLateSpread4, .look = kVAL1Key}),
    Spread({.pattern = BossPattern::Boss8Spread2A, .records = Boss8Spread2A, .boss = &Boss8,
            .x = 232, .y = 200, .motion = kLateSpread2, .look = kVAL1Key}),
    Spread({.pattern = BossPattern::Boss8Spread2B, .records = Boss8Spread2B, .boss = &Boss8,
            .x = 202, .y = 110, .motion = kLateSpread2, .look = kVAL1Key}),
    Spread({.pattern = BossPattern::Boss8Spread2C, .records = Boss8Spread2C, .boss = &Boss8,
            .x = 262, .y = 110, .motion = kLateSpread2, .look = kVAL1Key}),
    Spread({.pattern = BossPattern::Boss8Spread3A, .records = Boss8Spread3A, .boss = &Boss8,
            .x = 232, .y = 200, .motion = kLateSpread3, .look = kVAL1Key}),
    Spread({.pattern = BossPattern::Boss8Spread3B, .records = Boss8Spread3B, .boss = &Boss8,
            .x = 182, .y = 150, .motion = kLateSpread3, .look = kVAL1Key}),
    Spread({.pattern = BossPattern::Boss8Spread3C, .records = Boss8Spread3C, .boss = &Boss8,
            .x = 282, .y = 150, .motion = kLateSpread3, .look = kVAL1Key}),
    Spread({.pattern = BossPattern::Boss8Spread3D, .records = Boss8Spread3D, .boss = &Boss8,
            .x = 152, .y = 110, .motion = kLateSpread3, .look = kVAL1Key}),
    Spread({.pattern = BossPattern::Boss8Spread3E, .records = Boss8Spread3E, .boss = &Boss8,
            .x = 312, .y = 110, .motion = kLateSpread3, .look = kVAL1Key}),
    Spread({.pattern = BossPattern::Boss8Spread4, .records = Boss8Spread4, .boss = &Boss8,
            .x = 232, .y = 200, .motion = kLateSpread4, .look = kVAL1Key}),
};
// Pins the table at 125 rows and unique ids; adding or removing a row means changing the count
// here too.
static_assert(std::size(kFallingPatterns) == 125 && NoIdRepeats(kFallingPatterns, &FallingPattern::pattern));

// Because Falling is consteval, every lookup runs during compilation, so each wrapper below is
// bound to its row without a search at run time.
consteval const FallingPattern& Falling(BossPattern pattern) {
    return RowWithId(kFallingPatterns, &FallingPattern::pattern, pattern);
}

}  // namespace

// ---- The operations the stage scripts call ---------------------------------------------------------
// Boss 1's arc volleys A and B arm their slots from their Fire; the spreads are armed whole.
void DrawBoss1TwinShotA(int) { Draw(Falling(BossPattern::Boss1TwinShotA)); }
// Each wrapper binds one row through Falling and never reads its int argument; Call and
// MoveAndDrawBossPatterns pass 0.
void MoveBoss1TwinShotA(int) { Move(Falling(BossPattern::Boss1TwinShotA)); }
// Spawn wrappers for grouped kinds pass slot and first straight to Arm, so Arm's guard and its
// active check apply to whatever the caller gives.
void SpawnBoss1TwinShotA(int slot, int first) { Arm(Falling(BossPattern::Boss1TwinShotA), slot, first); }
// Boss 1's schedule fires this in its 500 to 600 and 800 to 900 windows.
void FireBoss1TwinShotA(int) { Fire(Falling(BossPattern::Boss1TwinShotA)); }
void DrawBoss1TwinShotB(int) { Draw(Falling(BossPattern::Boss1TwinShotB)); }
void MoveBoss1TwinShotB(int) { Move(Falling(BossPattern::Boss1TwinShotB)); }
void SpawnBoss1TwinShotB(int slot, int first) { Arm(Falling(BossPattern::Boss1TwinShotB), slot, first); }
// Fired by boss 1's schedule at 20 to 100 and 600 to 800, together with twin shot C.
void FireBoss1TwinShotB(int) { Fire(Falling(BossPattern::Boss1TwinShotB)); }
void DrawBoss1TwinShotC(int) { Draw(Falling(BossPattern::Boss1TwinShotC)); }
void MoveBoss1TwinShotC(int) { Move(Falling(BossPattern::Boss1TwinShotC)); }
void SpawnBoss1TwinShotC(int slot, int first) { Arm(Falling(BossPattern::Boss1TwinShotC), slot, first); }
void FireBoss1TwinShotC(int) { Fire(Falling(BossPattern::Boss1TwinShotC)); }
void DrawBoss3TwinShotA(int) { Draw(Falling(BossPattern::Boss3TwinShotA)); }
void MoveBoss3TwinShotA(int) { Move(Falling(BossPattern::Boss3TwinShotA)); }
void SpawnBoss3TwinShotA(int slot, int first) { Arm(Falling(BossPattern::Boss3TwinShotA), slot, first); }
void FireBoss3TwinShotA(int) { Fire(Falling(BossPattern::Boss3TwinShotA)); }
void DrawBoss3TwinShotB(int) { Draw(Falling(BossPattern::Boss3TwinShotB)); }
void MoveBoss3TwinShotB(int) { Move(Falling(BossPattern::Boss3TwinShotB)); }
void SpawnBoss3TwinShotB(int slot, int first) { Arm(Falling(BossPattern::Boss3TwinShotB), slot, first); }
void FireBoss3TwinShotB(int) { Fire(Falling(BossPattern::Boss3TwinShotB)); }
void DrawBoss4TwinShotA(int) { Draw(Falling(BossPattern::Boss4TwinShotA)); }
void MoveBoss4TwinShotA(int) { Move(Falling(BossPattern::Boss4TwinShotA)); }
void SpawnBoss4TwinShotA(int slot, int first) { Arm(Falling(BossPattern::Boss4TwinShotA), slot, first); }
void FireBoss4TwinShotA(int) { Fire(Falling(BossPattern::Boss4TwinShotA)); }
void DrawBoss4TwinShotB(int) { Draw(Falling(BossPattern::Boss4TwinShotB)); }
void MoveBoss4TwinShotB(int) { Move(Falling(BossPattern::Boss4TwinShotB)); }
void SpawnBoss4TwinShotB(int slot, int first) { Arm(Falling(BossPattern::Boss4TwinShotB), slot, first); }
void FireBoss4TwinShotB(int) { Fire(Falling(BossPattern::Boss4TwinShotB)); }
void DrawBoss4TwinShotC(int) { Draw(Falling(BossPattern::Boss4TwinShotC)); }
void MoveBoss4TwinShotC(int) { Move(Falling(BossPattern::Boss4TwinShotC)); }
void SpawnBoss4TwinShotC(int slot, int first) { Arm(Falling(BossPattern::Boss4TwinShotC), slot, first); }
void FireBoss4TwinShotC(int) { Fire(Falling(BossPattern::Boss4TwinShotC)); }
void DrawBoss6TwinShotA(int) { Draw(Falling(BossPattern::Boss6TwinShotA)); }
void MoveBoss6TwinShotA(int) { Move(Falling(BossPattern::Boss6TwinShotA)); }
void SpawnBoss6TwinShotA(int slot, int first) { Arm(Falling(BossPattern::Boss6TwinShotA), slot, first); }
void FireBoss6TwinShotA(int) { Fire(Falling(BossPattern::Boss6TwinShotA)); }
void DrawBoss6TwinShotB(int) { Draw(Falling(BossPattern::Boss6TwinShotB)); }
void MoveBoss6TwinShotB(int) { Move(Falling(BossPattern::Boss6TwinShotB)); }
void SpawnBoss6TwinShotB(int slot, int first) { Arm(Falling(BossPattern::Boss6TwinShotB), slot, first); }
void FireBoss6TwinShotB(int) { Fire(Falling(BossPattern::Boss6TwinShotB)); }
void DrawBoss7TwinShotA(int) { Draw(Falling(BossPattern::Boss7TwinShotA)); }
void MoveBoss7TwinShotA(int) { Move(Falling(BossPattern::Boss7TwinShotA)); }
void SpawnBoss7TwinShotA(int slot, int first) { Arm(Falling(BossPattern::Boss7TwinShotA), slot, first); }
void FireBoss7TwinShotA(int) { Fire(Falling(BossPattern::Boss7TwinShotA)); }
void DrawBoss7TwinShotB(int) { Draw(Falling(BossPattern::Boss7TwinShotB)); }
void MoveBoss7TwinShotB(int) { Move(Falling(BossPattern::Boss7TwinShotB)); }
void SpawnBoss7TwinShotB(int slot, int first) { Arm(Falling(BossPattern::Boss7TwinShotB), slot, first); }
void FireBoss7TwinShotB(int) { Fire(Falling(BossPattern::Boss7TwinShotB)); }
void DrawBoss7TwinShotC(int) { Draw(Falling(BossPattern::Boss7TwinShotC)); }
void MoveBoss7TwinShotC(int) { Move(Falling(BossPattern::Boss7TwinShotC)); }
void SpawnBoss7TwinShotC(int slot, int first) { Arm(Falling(BossPattern::Boss7TwinShotC), slot, first); }
void FireBoss7TwinShotC(int) { Fire(Falling(BossPattern::Boss7TwinShotC)); }
// Drawn on the single-BlitCell path with 20 passes, because its look is additive and still.
void DrawBoss1SplitPair(int) { Draw(Falling(BossPattern::Boss1SplitPair)); }
void MoveBoss1SplitPair(int) { Move(Falling(BossPattern::Boss1SplitPair)); }
void SpawnBoss1SplitPair(int slot, int first) { Arm(Falling(BossPattern::Boss1SplitPair), slot, first); }
// Fired in the same boss 1 windows as twin shot A; both run on kTwin150.
void FireBoss1SplitPair(int) { Fire(Falling(BossPattern::Boss1SplitPair)); }
void DrawBoss7SplitPair(int) { Draw(Falling(BossPattern::Boss7SplitPair)); }
void MoveBoss7SplitPair(int) { Move(Falling(BossPattern::Boss7SplitPair)); }
void SpawnBoss7SplitPair(int slot, int first) { Arm(Falling(BossPattern::Boss7SplitPair), slot, first); }
// Fired by boss 7 at 480 to 580, together with twin shot C on the same timing.
void FireBoss7SplitPair(int) { Fire(Falling(BossPattern::Boss7SplitPair)); }
void DrawBoss1ColumnA(int) { Draw(Falling(BossPattern::Boss1ColumnA)); }
void MoveBoss1ColumnA(int) { Move(Falling(BossPattern::Boss1ColumnA)); }
void SpawnBoss1ColumnA(int slot, int first) { Arm(Falling(BossPattern::Boss1ColumnA), slot, first); }
// Fired only in boss 1's 800 to 900 entry, with column B.
void FireBoss1ColumnA(int) { Fire(Falling(BossPattern::Boss1ColumnA)); }
void DrawBoss1ColumnB(int) { Draw(Falling(BossPattern::Boss1ColumnB)); }
void MoveBoss1ColumnB(int) { Move(Falling(BossPattern::Boss1ColumnB)); }
void SpawnBoss1ColumnB(int slot, int first) { Arm(Falling(BossPattern::Boss1ColumnB), slot, first); }
void FireBoss1ColumnB(int) { Fire(Falling(BossPattern::Boss1ColumnB)); }
void DrawBoss7ColumnA(int) { Draw(Falling(BossPattern::Boss7ColumnA)); }
// Column moves pass bombProof to Fall, unlike every other kind.
void MoveBoss7ColumnA(int) { Move(Falling(BossPattern::Boss7ColumnA)); }
void SpawnBoss7ColumnA(int slot, int first) { Arm(Falling(BossPattern::Boss7ColumnA), slot, first); }
// Fired by both boss 2's and boss 7's schedules at 0 to 100, and by boss 2 again at 380 to 600 and
// 900 to 1100.
void FireBoss7ColumnA(int) { Fire(Falling(BossPattern::Boss7ColumnA)); }
void DrawBoss7ColumnB(int) { Draw(Falling(BossPattern::Boss7ColumnB)); }
void MoveBoss7ColumnB(int) { Move(Falling(BossPattern::Boss7ColumnB)); }
void SpawnBoss7ColumnB(int slot, int first) { Arm(Falling(BossPattern::Boss7ColumnB), slot, first); }
void FireBoss7ColumnB(int) { Fire(Falling(BossPattern::Boss7ColumnB)); }
void DrawBoss1ArcVolleyA(int) { Draw(Falling(BossPattern::Boss1ArcVolleyA)); }
void MoveBoss1ArcVolleyA(int) { Move(Falling(BossPattern::Boss1ArcVolleyA)); }
void FireBoss1ArcVolleyA(int) { Fire(Falling(BossPattern::Boss1ArcVolleyA)); }
void DrawBoss1ArcVolleyB(int) { Draw(Falling(BossPattern::Boss1ArcVolleyB)); }
void MoveBoss1ArcVolleyB(int) { Move(Falling(BossPattern::Boss1ArcVolleyB)); }
void FireBoss1ArcVolleyB(int) { Fire(Falling(BossPattern::Boss1ArcVolleyB)); }
void DrawBoss2ArcVolleyA(int) { Draw(Falling(BossPattern::Boss2ArcVolleyA)); }
void MoveBoss2ArcVolleyA(int) { Move(Falling(BossPattern::Boss2ArcVolleyA)); }
void SpawnBoss2ArcVolleyA(int slot, int first) { Arm(Falling(BossPattern::Boss2ArcVolleyA), slot, first); }
// Fired by boss 2 at 300 to 370 and 980 to 1180.
void FireBoss2ArcVolleyA(int) { Fire(Falling(BossPattern::Boss2ArcVolleyA)); }
void DrawBoss2ArcVolleyB(int) { Draw(Falling(BossPattern::Boss2ArcVolleyB)); }
void MoveBoss2ArcVolleyB(int) { Move(Falling(BossPattern::Boss2ArcVolleyB)); }
void SpawnBoss2ArcVolleyB(int slot, int first) { Arm(Falling(BossPattern::Boss2ArcVolleyB), slot, first); }
void FireBoss2ArcVolleyB(int) { Fire(Falling(BossPattern::Boss2ArcVolleyB)); }
void DrawBoss2ArcVolleyC(int) { Draw(Falling(BossPattern::Boss2ArcVolleyC)); }
void MoveBoss2ArcVolleyC(int) { Move(Falling(BossPattern::Boss2ArcVolleyC)); }
void SpawnBoss2ArcVolleyC(int slot, int first) { Arm(Falling(BossPattern::Boss2ArcVolleyC), slot, first); }
void FireBoss2ArcVolleyC(int) { Fire(Falling(BossPattern::Boss2ArcVolleyC)); }
void DrawBoss2ArcVolleyD(int) { Draw(Falling(BossPattern::Boss2ArcVolleyD)); }
void MoveBoss2ArcVolleyD(int) { Move(Falling(BossPattern::Boss2ArcVolleyD)); }
void SpawnBoss2ArcVolleyD(int slot, int first) { Arm(Falling(BossPattern::Boss2ArcVolleyD), slot, first); }
// Fired by boss 2 at 600 to 800, with E, its mirror in slant and x.
void FireBoss2ArcVolleyD(int) { Fire(Falling(BossPattern::Boss2ArcVolleyD)); }
void DrawBoss2ArcVolleyE(int) { Draw(Falling(BossPattern::Boss2ArcVolleyE)); }
void MoveBoss2ArcVolleyE(int) { Move(Falling(BossPattern::Boss2ArcVolleyE)); }
void SpawnBoss2ArcVolleyE(int slot, int first) { Arm(Falling(BossPattern::Boss2ArcVolleyE), slot, first); }
void FireBoss2ArcVolleyE(int) { Fire(Falling(BossPattern::Boss2ArcVolleyE)); }
void DrawBoss3ArcVolleyA(int) { Draw(Falling(BossPattern::Boss3ArcVolleyA)); }
void MoveBoss3ArcVolleyA(int) { Move(Falling(BossPattern::Boss3ArcVolleyA)); }
void SpawnBoss3ArcVolleyA(int slot, int first) { Arm(Falling(BossPattern::Boss3ArcVolleyA), slot, first); }
// Fired by boss 3 at 450 to 500.
void FireBoss3ArcVolleyA(int) { Fire(Falling(BossPattern::Boss3ArcVolleyA)); }
void DrawBoss3ArcVolleyB(int) { Draw(Falling(BossPattern::Boss3ArcVolleyB)); }
void MoveBoss3ArcVolleyB(int) { Move(Falling(BossPattern::Boss3ArcVolleyB)); }
void SpawnBoss3ArcVolleyB(int slot, int first) { Arm(Falling(BossPattern::Boss3ArcVolleyB), slot, first); }
void FireBoss3ArcVolleyB(int) { Fire(Falling(BossPattern::Boss3ArcVolleyB)); }
void DrawBoss3ArcVolleyC(int) { Draw(Falling(BossPattern::Boss3ArcVolleyC)); }
void MoveBoss3ArcVolleyC(int) { Move(Falling(BossPattern::Boss3ArcVolleyC)); }
void SpawnBoss3ArcVolleyC(int slot, int first) { Arm(Falling(BossPattern::Boss3ArcVolleyC), slot, first); }
void FireBoss3ArcVolleyC(int) { Fire(Falling(BossPattern::Boss3ArcVolleyC)); }
void DrawBoss3ArcVolleyD(int) { Draw(Falling(BossPattern::Boss3ArcVolleyD)); }
void MoveBoss3ArcVolleyD(int) { Move(Falling(BossPattern::Boss3ArcVolleyD)); }
void SpawnBoss3ArcVolleyD(int slot, int first) { Arm(Falling(BossPattern::Boss3ArcVolleyD), slot, first); }
void FireBoss3ArcVolleyD(int) { Fire(Falling(BossPattern::Boss3ArcVolleyD)); }
void DrawBoss3ArcVolleyE(int) { Draw(Falling(BossPattern::Boss3ArcVolleyE)); }
void MoveBoss3ArcVolleyE(int) { Move(Falling(BossPattern::Boss3ArcVolleyE)); }
void SpawnBoss3ArcVolleyE(int slot, int first) { Arm(Falling(BossPattern::Boss3ArcVolleyE), slot, first); }
void FireBoss3ArcVolleyE(int) { Fire(Falling(BossPattern::Boss3ArcVolleyE)); }
void DrawBoss4ArcVolleyA(int) { Draw(Falling(BossPattern::Boss4ArcVolleyA)); }
void MoveBoss4ArcVolleyA(int) { Move(Falling(BossPattern::Boss4ArcVolleyA)); }
void SpawnBoss4ArcVolleyA(int slot, int first) { Arm(Falling(BossPattern::Boss4ArcVolleyA), slot, first); }
// Fired by boss 4 at 800 to 950, on its own timing, which wraps at 150.
void FireBoss4ArcVolleyA(int) { Fire(Falling(BossPattern::Boss4ArcVolleyA)); }
void DrawBoss4ArcVolleyB(int) { Draw(Falling(BossPattern::Boss4ArcVolleyB)); }
void MoveBoss4ArcVolleyB(int) { Move(Falling(BossPattern::Boss4ArcVolleyB)); }
void SpawnBoss4ArcVolleyB(int slot, int first) { Arm(Falling(BossPattern::Boss4ArcVolleyB), slot, first); }
void FireBoss4ArcVolleyB(int) { Fire(Falling(BossPattern::Boss4ArcVolleyB)); }
void DrawBoss4ArcVolleyC(int) { Draw(Falling(BossPattern::Boss4ArcVolleyC)); }
void MoveBoss4ArcVolleyC(int) { Move(Falling(BossPattern::Boss4ArcVolleyC)); }
void SpawnBoss4ArcVolleyC(int slot, int first) { Arm(Falling(BossPattern::Boss4ArcVolleyC), slot, first); }
void FireBoss4ArcVolleyC(int) { Fire(Falling(BossPattern::Boss4ArcVolleyC)); }
void DrawBoss4ArcVolleyD(int) { Draw(Falling(BossPattern::Boss4ArcVolleyD)); }
void MoveBoss4ArcVolleyD(int) { Move(Falling(BossPattern::Boss4ArcVolleyD)); }
void SpawnBoss4ArcVolleyD(int slot, int first) { Arm(Falling(BossPattern::Boss4ArcVolleyD), slot, first); }
void FireBoss4ArcVolleyD(int) { Fire(Falling(BossPattern::Boss4ArcVolleyD)); }
void DrawBoss4ArcVolleyE(int) { Draw(Falling(BossPattern::Boss4ArcVolleyE)); }
void MoveBoss4ArcVolleyE(int) { Move(Falling(BossPattern::Boss4ArcVolleyE)); }
void SpawnBoss4ArcVolleyE(int slot, int first) { Arm(Falling(BossPattern::Boss4ArcVolleyE), slot, first); }
void FireBoss4ArcVolleyE(int) { Fire(Falling(BossPattern::Boss4ArcVolleyE)); }
void DrawBoss4ArcVolleyF(int) { Draw(Falling(BossPattern::Boss4ArcVolleyF)); }
void MoveBoss4ArcVolleyF(int) { Move(Falling(BossPattern::Boss4ArcVolleyF)); }
void SpawnBoss4ArcVolleyF(int slot, int first) { Arm(Falling(BossPattern::Boss4ArcVolleyF), slot, first); }
// Fired by boss 4 at 200 to 300, with G on the same EveryStep(720, 60) timing.
void FireBoss4ArcVolleyF(int) { Fire(Falling(BossPattern::Boss4ArcVolleyF)); }
void DrawBoss4ArcVolleyG(int) { Draw(Falling(BossPattern::Boss4ArcVolleyG)); }
void MoveBoss4ArcVolleyG(int) { Move(Falling(BossPattern::Boss4ArcVolleyG)); }
void SpawnBoss4ArcVolleyG(int slot, int first) { Arm(Falling(BossPattern::Boss4ArcVolleyG), slot, first); }
void FireBoss4ArcVolleyG(int) { Fire(Falling(BossPattern::Boss4ArcVolleyG)); }
void DrawBoss5ArcVolleyD(int) { Draw(Falling(BossPattern::Boss5ArcVolleyD)); }
void MoveBoss5ArcVolleyD(int) { Move(Falling(BossPattern::Boss5ArcVolleyD)); }
void SpawnBoss5ArcVolleyD(int slot, int first) { Arm(Falling(BossPattern::Boss5ArcVolleyD), slot, first); }
// Fired by boss 5 at 500 to 680, with E.
void FireBoss5ArcVolleyD(int) { Fire(Falling(BossPattern::Boss5ArcVolleyD)); }
void DrawBoss5ArcVolleyE(int) { Draw(Falling(BossPattern::Boss5ArcVolleyE)); }
void MoveBoss5ArcVolleyE(int) { Move(Falling(BossPattern::Boss5ArcVolleyE)); }
void SpawnBoss5ArcVolleyE(int slot, int first) { Arm(Falling(BossPattern::Boss5ArcVolleyE), slot, first); }
void FireBoss5ArcVolleyE(int) { Fire(Falling(BossPattern::Boss5ArcVolleyE)); }
void DrawBoss5ArcVolleyF(int) { Draw(Falling(BossPattern::Boss5ArcVolleyF)); }
void MoveBoss5ArcVolleyF(int) { Move(Falling(BossPattern::Boss5ArcVolleyF)); }
void SpawnBoss5ArcVolleyF(int slot, int first) { Arm(Falling(BossPattern::Boss5ArcVolleyF), slot, first); }
void FireBoss5ArcVolleyF(int) { Fire(Falling(BossPattern::Boss5ArcVolleyF)); }
void DrawBoss5ArcVolleyG(int) { Draw(Falling(BossPattern::Boss5ArcVolleyG)); }
void MoveBoss5ArcVolleyG(int) { Move(Falling(BossPattern::Boss5ArcVolleyG)); }
void SpawnBoss5ArcVolleyG(int slot, int first) { Arm(Falling(BossPattern::Boss5ArcVolleyG), slot, first); }
void FireBoss5ArcVolleyG(int) { Fire(Falling(BossPattern::Boss5ArcVolleyG)); }
void DrawBoss6ArcVolleyA(int) { Draw(Falling(BossPattern::Boss6ArcVolleyA)); }
void MoveBoss6ArcVolleyA(int) { Move(Falling(BossPattern::Boss6ArcVolleyA)); }
void SpawnBoss6ArcVolleyA(int slot, int first) { Arm(Falling(BossPattern::Boss6ArcVolleyA), slot, first); }
// Fired by boss 6 at 100 to 150 and 700 to 900.
void FireBoss6ArcVolleyA(int) { Fire(Falling(BossPattern::Boss6ArcVolleyA)); }
void DrawBoss7ArcVolleyA(int) { Draw(Falling(BossPattern::Boss7ArcVolleyA)); }
void MoveBoss7ArcVolleyA(int) { Move(Falling(BossPattern::Boss7ArcVolleyA)); }
void SpawnBoss7ArcVolleyA(int slot, int first) { Arm(Falling(BossPattern::Boss7ArcVolleyA), slot, first); }
void FireBoss7ArcVolleyA(int) { Fire(Falling(BossPattern::Boss7ArcVolleyA)); }
void DrawBoss8ArcVolleyA(int) { Draw(Falling(BossPattern::Boss8ArcVolleyA)); }
void MoveBoss8ArcVolleyA(int) { Move(Falling(BossPattern::Boss8ArcVolleyA)); }
void SpawnBoss8ArcVolleyA(int slot, int first) { Arm(Falling(BossPattern::Boss8ArcVolleyA), slot, first); }
// Fired by boss 8 at 160 to 260 and 360 to 460; its Key look takes Draw's per-pass path.
void FireBoss8ArcVolleyA(int) { Fire(Falling(BossPattern::Boss8ArcVolleyA)); }
void DrawBoss5ArcVolleyA(int) { Draw(Falling(BossPattern::Boss5ArcVolleyA)); }
void MoveBoss5ArcVolleyA(int) { Move(Falling(BossPattern::Boss5ArcVolleyA)); }
void SpawnBoss5ArcVolleyA(int slot, int first) { Arm(Falling(BossPattern::Boss5ArcVolleyA), slot, first); }
// A framed volley fired by boss 5 at 200 to 300.
void FireBoss5ArcVolleyA(int) { Fire(Falling(BossPattern::Boss5ArcVolleyA)); }
void DrawBoss5ArcVolleyB(int) { Draw(Falling(BossPattern::Boss5ArcVolleyB)); }
void MoveBoss5ArcVolleyB(int) { Move(Falling(BossPattern::Boss5ArcVolleyB)); }
void SpawnBoss5ArcVolleyB(int slot, int first) { Arm(Falling(BossPattern::Boss5ArcVolleyB), slot, first); }
void FireBoss5ArcVolleyB(int) { Fire(Falling(BossPattern::Boss5ArcVolleyB)); }
void DrawBoss5ArcVolleyC(int) { Draw(Falling(BossPattern::Boss5ArcVolleyC)); }
void MoveBoss5ArcVolleyC(int) { Move(Falling(BossPattern::Boss5ArcVolleyC)); }
void SpawnBoss5ArcVolleyC(int slot, int first) { Arm(Falling(BossPattern::Boss5ArcVolleyC), slot, first); }
void FireBoss5ArcVolleyC(int) { Fire(Falling(BossPattern::Boss5ArcVolleyC)); }
void DrawBoss6ArcVolleyB(int) { Draw(Falling(BossPattern::Boss6ArcVolleyB)); }
void MoveBoss6ArcVolleyB(int) { Move(Falling(BossPattern::Boss6ArcVolleyB)); }
void SpawnBoss6ArcVolleyB(int slot, int first) { Arm(Falling(BossPattern::Boss6ArcVolleyB), slot, first); }
// Fired by boss 6 at 800 to 950 and 1100 to 1500.
void FireBoss6ArcVolleyB(int) { Fire(Falling(BossPattern::Boss6ArcVolleyB)); }
void DrawBoss6ArcVolleyC(int) { Draw(Falling(BossPattern::Boss6ArcVolleyC)); }
void MoveBoss6ArcVolleyC(int) { Move(Falling(BossPattern::Boss6ArcVolleyC)); }
void SpawnBoss6ArcVolleyC(int slot, int first) { Arm(Falling(BossPattern::Boss6ArcVolleyC), slot, first); }
void FireBoss6ArcVolleyC(int) { Fire(Falling(BossPattern::Boss6ArcVolleyC)); }
void DrawBoss6ArcVolleyD(int) { Draw(Falling(BossPattern::Boss6ArcVolleyD)); }
void MoveBoss6ArcVolleyD(int) { Move(Falling(BossPattern::Boss6ArcVolleyD)); }
void SpawnBoss6ArcVolleyD(int slot, int first) { Arm(Falling(BossPattern::Boss6ArcVolleyD), slot, first); }
void FireBoss6ArcVolleyD(int) { Fire(Falling(BossPattern::Boss6ArcVolleyD)); }
void DrawBoss6ArcVolleyE(int) { Draw(Falling(BossPattern::Boss6ArcVolleyE)); }
void MoveBoss6ArcVolleyE(int) { Move(Falling(BossPattern::Boss6ArcVolleyE)); }
void SpawnBoss6ArcVolleyE(int slot, int first) { Arm(Falling(BossPattern::Boss6ArcVolleyE), slot, first); }
void FireBoss6ArcVolleyE(int) { Fire(Falling(BossPattern::Boss6ArcVolleyE)); }
void DrawBoss7ArcVolleyB(int) { Draw(Falling(BossPattern::Boss7ArcVolleyB)); }
void MoveBoss7ArcVolleyB(int) { Move(Falling(BossPattern::Boss7ArcVolleyB)); }
void SpawnBoss7ArcVolleyB(int slot, int first) { Arm(Falling(BossPattern::Boss7ArcVolleyB), slot, first); }
void FireBoss7ArcVolleyB(int) { Fire(Falling(BossPattern::Boss7ArcVolleyB)); }
void DrawBoss7ArcVolleyC(int) { Draw(Falling(BossPattern::Boss7ArcVolleyC)); }
void MoveBoss7ArcVolleyC(int) { Move(Falling(BossPattern::Boss7ArcVolleyC)); }
void SpawnBoss7ArcVolleyC(int slot, int first) { Arm(Falling(BossPattern::Boss7ArcVolleyC), slot, first); }
void FireBoss7ArcVolleyC(int) { Fire(Falling(BossPattern::Boss7ArcVolleyC)); }
void DrawBoss7ArcVolleyD(int) { Draw(Falling(BossPattern::Boss7ArcVolleyD)); }
void MoveBoss7ArcVolleyD(int) { Move(Falling(BossPattern::Boss7ArcVolleyD)); }
void SpawnBoss7ArcVolleyD(int slot, int first) { Arm(Falling(BossPattern::Boss7ArcVolleyD), slot, first); }
// Fired by boss 7 at 200 to 400 and 750 to 1100, on kFramed260.
void FireBoss7ArcVolleyD(int) { Fire(Falling(BossPattern::Boss7ArcVolleyD)); }
void DrawBoss7ArcVolleyE(int) { Draw(Falling(BossPattern::Boss7ArcVolleyE)); }
void MoveBoss7ArcVolleyE(int) { Move(Falling(BossPattern::Boss7ArcVolleyE)); }
void SpawnBoss7ArcVolleyE(int slot, int first) { Arm(Falling(BossPattern::Boss7ArcVolleyE), slot, first); }
void FireBoss7ArcVolleyE(int) { Fire(Falling(BossPattern::Boss7ArcVolleyE)); }
void DrawBoss8ArcVolleyB(int) { Draw(Falling(BossPattern::Boss8ArcVolleyB)); }
void MoveBoss8ArcVolleyB(int) { Move(Falling(BossPattern::Boss8ArcVolleyB)); }
void SpawnBoss8ArcVolleyB(int slot, int first) { Arm(Falling(BossPattern::Boss8ArcVolleyB), slot, first); }
void FireBoss8ArcVolleyB(int) { Fire(Falling(BossPattern::Boss8ArcVolleyB)); }
void DrawBoss8ArcVolleyC(int) { Draw(Falling(BossPattern::Boss8ArcVolleyC)); }
void MoveBoss8ArcVolleyC(int) { Move(Falling(BossPattern::Boss8ArcVolleyC)); }
void SpawnBoss8ArcVolleyC(int slot, int first) { Arm(Falling(BossPattern::Boss8ArcVolleyC), slot, first); }
void FireBoss8ArcVolleyC(int) { Fire(Falling(BossPattern::Boss8ArcVolleyC)); }
void DrawBoss8ArcVolleyD(int) { Draw(Falling(BossPattern::Boss8ArcVolleyD)); }
void MoveBoss8ArcVolleyD(int) { Move(Falling(BossPattern::Boss8ArcVolleyD)); }
void SpawnBoss8ArcVolleyD(int slot, int first) { Arm(Falling(BossPattern::Boss8ArcVolleyD), slot, first); }
// Fired by boss 8 at 20 to 80, 460 to 800 and 800 to 1220.
void FireBoss8ArcVolleyD(int) { Fire(Falling(BossPattern::Boss8ArcVolleyD)); }
void DrawBoss8ArcVolleyE(int) { Draw(Falling(BossPattern::Boss8ArcVolleyE)); }
void MoveBoss8ArcVolleyE(int) { Move(Falling(BossPattern::Boss8ArcVolleyE)); }
void SpawnBoss8ArcVolleyE(int slot, int first) { Arm(Falling(BossPattern::Boss8ArcVolleyE), slot, first); }
void FireBoss8ArcVolleyE(int) { Fire(Falling(BossPattern::Boss8ArcVolleyE)); }
// An additive still look with 35 passes, so each record makes one BlitCell call.
void DrawBoss1ArcVolley7(int) { Draw(Falling(BossPattern::Boss1ArcVolley7)); }
void MoveBoss1ArcVolley7(int) { Move(Falling(BossPattern::Boss1ArcVolley7)); }
void SpawnBoss1ArcVolley7(int slot, int first) { Arm(Falling(BossPattern::Boss1ArcVolley7), slot, first); }
// Fired by boss 1 at 900 to 1100. Its slots are grouped by seven.
void FireBoss1ArcVolley7(int) { Fire(Falling(BossPattern::Boss1ArcVolley7)); }
void DrawBoss6WideVolleyA(int) { Draw(Falling(BossPattern::Boss6WideVolleyA)); }
void MoveBoss6WideVolleyA(int) { Move(Falling(BossPattern::Boss6WideVolleyA)); }
void SpawnBoss6WideVolleyA(int slot, int first) { Arm(Falling(BossPattern::Boss6WideVolleyA), slot, first); }
// Fired by boss 6 at 400 to 600, with B.
void FireBoss6WideVolleyA(int) { Fire(Falling(BossPattern::Boss6WideVolleyA)); }
void DrawBoss6WideVolleyB(int) { Draw(Falling(BossPattern::Boss6WideVolleyB)); }
void MoveBoss6WideVolleyB(int) { Move(Falling(BossPattern::Boss6WideVolleyB)); }
void SpawnBoss6WideVolleyB(int slot, int first) { Arm(Falling(BossPattern::Boss6WideVolleyB), slot, first); }
void FireBoss6WideVolleyB(int) { Fire(Falling(BossPattern::Boss6WideVolleyB)); }
void DrawBoss7WideVolleyA(int) { Draw(Falling(BossPattern::Boss7WideVolleyA)); }
void MoveBoss7WideVolleyA(int) { Move(Falling(BossPattern::Boss7WideVolleyA)); }
void SpawnBoss7WideVolleyA(int slot, int first) { Arm(Falling(BossPattern::Boss7WideVolleyA), slot, first); }
// Fired by boss 7 at 580 to 700 and 1050 to 1300.
void FireBoss7WideVolleyA(int) { Fire(Falling(BossPattern::Boss7WideVolleyA)); }
void DrawBoss7WideVolleyB(int) { Draw(Falling(BossPattern::Boss7WideVolleyB)); }
void MoveBoss7WideVolleyB(int) { Move(Falling(BossPattern::Boss7WideVolleyB)); }
void SpawnBoss7WideVolleyB(int slot, int first) { Arm(Falling(BossPattern::Boss7WideVolleyB), slot, first); }
void FireBoss7WideVolleyB(int) { Fire(Falling(BossPattern::Boss7WideVolleyB)); }
// A spread is drawn as one group, every pellet showing cell 0 of its look.
void DrawBoss1Spread2(int) { Draw(Falling(BossPattern::Boss1Spread2)); }
// Runs Drift once per pellet of the spread before each pellet's fall.
void MoveBoss1Spread2(int) { Move(Falling(BossPattern::Boss1Spread2)); }
// Spread spawns ignore their argument and arm every inactive pellet at once through ArmAll;
// spreads have no Fire wrapper.
void SpawnBoss1Spread2(int) { ArmAll(Falling(BossPattern::Boss1Spread2)); }
void DrawBoss1Spread3(int) { Draw(Falling(BossPattern::Boss1Spread3)); }
void MoveBoss1Spread3(int) { Move(Falling(BossPattern::Boss1Spread3)); }
void SpawnBoss1Spread3(int) { ArmAll(Falling(BossPattern::Boss1Spread3)); }
void DrawBoss1Spread4(int) { Draw(Falling(BossPattern::Boss1Spread4)); }
void MoveBoss1Spread4(int) { Move(Falling(BossPattern::Boss1Spread4)); }
void SpawnBoss1Spread4(int) { ArmAll(Falling(BossPattern::Boss1Spread4)); }
void DrawBoss2Spread2(int) { Draw(Falling(BossPattern::Boss2Spread2)); }
void MoveBoss2Spread2(int) { Move(Falling(BossPattern::Boss2Spread2)); }
// Called by boss 2's schedule at 50 to 100, 250 to 300 and 500 to 600, but only when GameLevel is
// not 1.
void SpawnBoss2Spread2(int) { ArmAll(Falling(BossPattern::Boss2Spread2)); }
void DrawBoss2Spread3A(int) { Draw(Falling(BossPattern::Boss2Spread3A)); }
void MoveBoss2Spread3A(int) { Move(Falling(BossPattern::Boss2Spread3A)); }
void SpawnBoss2Spread3A(int) { ArmAll(Falling(BossPattern::Boss2Spread3A)); }
void DrawBoss2Spread3B(int) { Draw(Falling(BossPattern::Boss2Spread3B)); }
void MoveBoss2Spread3B(int) { Move(Falling(BossPattern::Boss2Spread3B)); }
void SpawnBoss2Spread3B(int) { ArmAll(Falling(BossPattern::Boss2Spread3B)); }
void DrawBoss2Spread3C(int) { Draw(Falling(BossPattern::Boss2Spread3C)); }
void MoveBoss2Spread3C(int) { Move(Falling(BossPattern::Boss2Spread3C)); }
void SpawnBoss2Spread3C(int) { ArmAll(Falling(BossPattern::Boss2Spread3C)); }
void DrawBoss2Spread4(int) { Draw(Falling(BossPattern::Boss2Spread4)); }
void MoveBoss2Spread4(int) { Move(Falling(BossPattern::Boss2Spread4)); }
void SpawnBoss2Spread4(int) { ArmAll(Falling(BossPattern::Boss2Spread4)); }
void DrawBoss3Spread2(int) { Draw(Falling(BossPattern::Boss3Spread2)); }
void MoveBoss3Spread2(int) { Move(Falling(BossPattern::Boss3Spread2)); }
void SpawnBoss3Spread2(int) { ArmAll(Falling(BossPattern::Boss3Spread2)); }
void DrawBoss3Spread3A(int) { Draw(Falling(BossPattern::Boss3Spread3A)); }
void MoveBoss3Spread3A(int) { Move(Falling(BossPattern::Boss3Spread3A)); }
void SpawnBoss3Spread3A(int) { ArmAll(Falling(BossPattern::Boss3Spread3A)); }
void DrawBoss3Spread3B(int) { Draw(Falling(BossPattern::Boss3Spread3B)); }
void MoveBoss3Spread3B(int) { Move(Falling(BossPattern::Boss3Spread3B)); }
void SpawnBoss3Spread3B(int) { ArmAll(Falling(BossPattern::Boss3Spread3B)); }
void DrawBoss3Spread3C(int) { Draw(Falling(BossPattern::Boss3Spread3C)); }
void MoveBoss3Spread3C(int) { Move(Falling(BossPattern::Boss3Spread3C)); }
void SpawnBoss3Spread3C(int) { ArmAll(Falling(BossPattern::Boss3Spread3C)); }
void DrawBoss3Spread3D(int) { Draw(Falling(BossPattern::Boss3Spread3D)); }
void MoveBoss3Spread3D(int) { Move(Falling(BossPattern::Boss3Spread3D)); }
void SpawnBoss3Spread3D(int) { ArmAll(Falling(BossPattern::Boss3Spread3D)); }
void DrawBoss3Spread3E(int) { Draw(Falling(BossPattern::Boss3Spread3E)); }
void MoveBoss3Spread3E(int) { Move(Falling(BossPattern::Boss3Spread3E)); }
void SpawnBoss3Spread3E(int) { ArmAll(Falling(BossPattern::Boss3Spread3E)); }
void DrawBoss3Spread4(int) { Draw(Falling(BossPattern::Boss3Spread4)); }
void MoveBoss3Spread4(int) { Move(Falling(BossPattern::Boss3Spread4)); }
void SpawnBoss3Spread4(int) { ArmAll(Falling(BossPattern::Boss3Spread4)); }
void DrawBoss4Spread2A(int) { Draw(Falling(BossPattern::Boss4Spread2A)); }
void MoveBoss4Spread2A(int) { Move(Falling(BossPattern::Boss4Spread2A)); }
// One of the kBoss4Spreads ops, called on every frame boss 4's hp lies in one of its three
// windows, at any GameLevel other than 1.
void SpawnBoss4Spread2A(int) { ArmAll(Falling(BossPattern::Boss4Spread2A)); }
void DrawBoss4Spread2B(int) { Draw(Falling(BossPattern::Boss4Spread2B)); }
void MoveBoss4Spread2B(int) { Move(Falling(BossPattern::Boss4Spread2B)); }
void SpawnBoss4Spread2B(int) { ArmAll(Falling(BossPattern::Boss4Spread2B)); }
void DrawBoss4Spread2C(int) { Draw(Falling(BossPattern::Boss4Spread2C)); }
void MoveBoss4Spread2C(int) { Move(Falling(BossPattern::Boss4Spread2C)); }
void SpawnBoss4Spread2C(int) { ArmAll(Falling(BossPattern::Boss4Spread2C)); }
void DrawBoss4Spread3A(int) { Draw(Falling(BossPattern::Boss4Spread3A)); }
void MoveBoss4Spread3A(int) { Move(Falling(BossPattern::Boss4Spread3A)); }
void SpawnBoss4Spread3A(int) { ArmAll(Falling(BossPattern::Boss4Spread3A)); }
void DrawBoss4Spread3B(int) { Draw(Falling(BossPattern::Boss4Spread3B)); }
void MoveBoss4Spread3B(int) { Move(Falling(BossPattern::Boss4Spread3B)); }
void SpawnBoss4Spread3B(int) { ArmAll(Falling(BossPattern::Boss4Spread3B)); }
void DrawBoss4Spread3C(int) { Draw(Falling(BossPattern::Boss4Spread3C)); }
void MoveBoss4Spread3C(int) { Move(Falling(BossPattern::Boss4Spread3C)); }
void SpawnBoss4Spread3C(int) { ArmAll(Falling(BossPattern::Boss4Spread3C)); }
void DrawBoss4Spread3D(int) { Draw(Falling(BossPattern::Boss4Spread3D)); }
void MoveBoss4Spread3D(int) { Move(Falling(BossPattern::Boss4Spread3D)); }
void SpawnBoss4Spread3D(int) { ArmAll(Falling(BossPattern::Boss4Spread3D)); }
void DrawBoss4Spread3E(int) { Draw(Falling(BossPattern::Boss4Spread3E)); }
void MoveBoss4Spread3E(int) { Move(Falling(BossPattern::Boss4Spread3E)); }
void SpawnBoss4Spread3E(int) { ArmAll(Falling(BossPattern::Boss4Spread3E)); }
void DrawBoss4Spread4(int) { Draw(Falling(BossPattern::Boss4Spread4)); }
void MoveBoss4Spread4(int) { Move(Falling(BossPattern::Boss4Spread4)); }
void SpawnBoss4Spread4(int) { ArmAll(Falling(BossPattern::Boss4Spread4)); }
void DrawBoss5Spread2A(int) { Draw(Falling(BossPattern::Boss5Spread2A)); }
void MoveBoss5Spread2A(int) { Move(Falling(BossPattern::Boss5Spread2A)); }
void SpawnBoss5Spread2A(int) { ArmAll(Falling(BossPattern::Boss5Spread2A)); }
void DrawBoss5Spread2B(int) { Draw(Falling(BossPattern::Boss5Spread2B)); }
void MoveBoss5Spread2B(int) { Move(Falling(BossPattern::Boss5Spread2B)); }
void SpawnBoss5Spread2B(int) { ArmAll(Falling(BossPattern::Boss5Spread2B)); }
void DrawBoss5Spread2C(int) { Draw(Falling(BossPattern::Boss5Spread2C)); }
void MoveBoss5Spread2C(int) { Move(Falling(BossPattern::Boss5Spread2C)); }
void SpawnBoss5Spread2C(int) { ArmAll(Falling(BossPattern::Boss5Spread2C)); }
void DrawBoss5Spread3A(int) { Draw(Falling(BossPattern::Boss5Spread3A)); }
void MoveBoss5Spread3A(int) { Move(Falling(BossPattern::Boss5Spread3A)); }
void SpawnBoss5Spread3A(int) { ArmAll(Falling(BossPattern::Boss5Spread3A)); }
void DrawBoss5Spread3B(int) { Draw(Falling(BossPattern::Boss5Spread3B)); }
void MoveBoss5Spread3B(int) { Move(Falling(BossPattern::Boss5Spread3B)); }
void SpawnBoss5Spread3B(int) { ArmAll(Falling(BossPattern::Boss5Spread3B)); }
void DrawBoss5Spread3C(int) { Draw(Falling(BossPattern::Boss5Spread3C)); }
void MoveBoss5Spread3C(int) { Move(Falling(BossPattern::Boss5Spread3C)); }
void SpawnBoss5Spread3C(int) { ArmAll(Falling(BossPattern::Boss5Spread3C)); }
void DrawBoss5Spread3D(int) { Draw(Falling(BossPattern::Boss5Spread3D)); }
void MoveBoss5Spread3D(int) { Move(Falling(BossPattern::Boss5Spread3D)); }
void SpawnBoss5Spread3D(int) { ArmAll(Falling(BossPattern::Boss5Spread3D)); }
void DrawBoss5Spread3E(int) { Draw(Falling(BossPattern::Boss5Spread3E)); }
void MoveBoss5Spread3E(int) { Move(Falling(BossPattern::Boss5Spread3E)); }
void SpawnBoss5Spread3E(int) { ArmAll(Falling(BossPattern::Boss5Spread3E)); }
void DrawBoss5Spread4(int) { Draw(Falling(BossPattern::Boss5Spread4)); }
void MoveBoss5Spread4(int) { Move(Falling(BossPattern::Boss5Spread4)); }
void SpawnBoss5Spread4(int) { ArmAll(Falling(BossPattern::Boss5Spread4)); }
void DrawBoss6Spread2A(int) { Draw(Falling(BossPattern::Boss6Spread2A)); }
void MoveBoss6Spread2A(int) { Move(Falling(BossPattern::Boss6Spread2A)); }
void SpawnBoss6Spread2A(int) { ArmAll(Falling(BossPattern::Boss6Spread2A)); }
void DrawBoss6Spread2B(int) { Draw(Falling(BossPattern::Boss6Spread2B)); }
void MoveBoss6Spread2B(int) { Move(Falling(BossPattern::Boss6Spread2B)); }
void SpawnBoss6Spread2B(int) { ArmAll(Falling(BossPattern::Boss6Spread2B)); }
void DrawBoss6Spread2C(int) { Draw(Falling(BossPattern::Boss6Spread2C)); }
void MoveBoss6Spread2C(int) { Move(Falling(BossPattern::Boss6Spread2C)); }
void SpawnBoss6Spread2C(int) { ArmAll(Falling(BossPattern::Boss6Spread2C)); }
void DrawBoss6Spread3A(int) { Draw(Falling(BossPattern::Boss6Spread3A)); }
void MoveBoss6Spread3A(int) { Move(Falling(BossPattern::Boss6Spread3A)); }
void SpawnBoss6Spread3A(int) { ArmAll(Falling(BossPattern::Boss6Spread3A)); }
void DrawBoss6Spread3B(int) { Draw(Falling(BossPattern::Boss6Spread3B)); }
void MoveBoss6Spread3B(int) { Move(Falling(BossPattern::Boss6Spread3B)); }
void SpawnBoss6Spread3B(int) { ArmAll(Falling(BossPattern::Boss6Spread3B)); }
void DrawBoss6Spread3C(int) { Draw(Falling(BossPattern::Boss6Spread3C)); }
void MoveBoss6Spread3C(int) { Move(Falling(BossPattern::Boss6Spread3C)); }
void SpawnBoss6Spread3C(int) { ArmAll(Falling(BossPattern::Boss6Spread3C)); }
void DrawBoss6Spread3D(int) { Draw(Falling(BossPattern::Boss6Spread3D)); }
void MoveBoss6Spread3D(int) { Move(Falling(BossPattern::Boss6Spread3D)); }
void SpawnBoss6Spread3D(int) { ArmAll(Falling(BossPattern::Boss6Spread3D)); }
void DrawBoss6Spread3E(int) { Draw(Falling(BossPattern::Boss6Spread3E)); }
void MoveBoss6Spread3E(int) { Move(Falling(BossPattern::Boss6Spread3E)); }
void SpawnBoss6Spread3E(int) { ArmAll(Falling(BossPattern::Boss6Spread3E)); }
void DrawBoss6Spread4(int) { Draw(Falling(BossPattern::Boss6Spread4)); }
void MoveBoss6Spread4(int) { Move(Falling(BossPattern::Boss6Spread4)); }
void SpawnBoss6Spread4(int) { ArmAll(Falling(BossPattern::Boss6Spread4)); }
void DrawBoss7Spread2A(int) { Draw(Falling(BossPattern::Boss7Spread2A)); }
void MoveBoss7Spread2A(int) { Move(Falling(BossPattern::Boss7Spread2A)); }
void SpawnBoss7Spread2A(int) { ArmAll(Falling(BossPattern::Boss7Spread2A)); }
void DrawBoss7Spread2B(int) { Draw(Falling(BossPattern::Boss7Spread2B)); }
void MoveBoss7Spread2B(int) { Move(Falling(BossPattern::Boss7Spread2B)); }
void SpawnBoss7Spread2B(int) { ArmAll(Falling(BossPattern::Boss7Spread2B)); }
void DrawBoss7Spread2C(int) { Draw(Falling(BossPattern::Boss7Spread2C)); }
void MoveBoss7Spread2C(int) { Move(Falling(BossPattern::Boss7Spread2C)); }
void SpawnBoss7Spread2C(int) { ArmAll(Falling(BossPattern::Boss7Spread2C)); }
void DrawBoss7Spread3A(int) { Draw(Falling(BossPattern::Boss7Spread3A)); }
void MoveBoss7Spread3A(int) { Move(Falling(BossPattern::Boss7Spread3A)); }
void SpawnBoss7Spread3A(int) { ArmAll(Falling(BossPattern::Boss7Spread3A)); }
void DrawBoss7Spread3B(int) { Draw(Falling(BossPattern::Boss7Spread3B)); }
void MoveBoss7Spread3B(int) { Move(Falling(BossPattern::Boss7Spread3B)); }
void SpawnBoss7Spread3B(int) { ArmAll(Falling(BossPattern::Boss7Spread3B)); }
void DrawBoss7Spread3C(int) { Draw(Falling(BossPattern::Boss7Spread3C)); }
void MoveBoss7Spread3C(int) { Move(Falling(BossPattern::Boss7Spread3C)); }
void SpawnBoss7Spread3C(int) { ArmAll(Falling(BossPattern::Boss7Spread3C)); }
void DrawBoss7Spread3D(int) { Draw(Falling(BossPattern::Boss7Spread3D)); }
void MoveBoss7Spread3D(int) { Move(Falling(BossPattern::Boss7Spread3D)); }
void SpawnBoss7Spread3D(int) { ArmAll(Falling(BossPattern::Boss7Spread3D)); }
void DrawBoss7Spread3E(int) { Draw(Falling(BossPattern::Boss7Spread3E)); }
void MoveBoss7Spread3E(int) { Move(Falling(BossPattern::Boss7Spread3E)); }
void SpawnBoss7Spread3E(int) { ArmAll(Falling(BossPattern::Boss7Spread3E)); }
void DrawBoss7Spread4(int) { Draw(Falling(BossPattern::Boss7Spread4)); }
void MoveBoss7Spread4(int) { Move(Falling(BossPattern::Boss7Spread4)); }
void SpawnBoss7Spread4(int) { ArmAll(Falling(BossPattern::Boss7Spread4)); }
void DrawBoss8Spread2A(int) { Draw(Falling(BossPattern::Boss8Spread2A)); }
void MoveBoss8Spread2A(int) { Move(Falling(BossPattern::Boss8Spread2A)); }
// Part of kBoss8Spreads, called on every frame of 390 to 460 and 1140 to 1200.
void SpawnBoss8Spread2A(int) { ArmAll(Falling(BossPattern::Boss8Spread2A)); }
void DrawBoss8Spread2B(int) { Draw(Falling(BossPattern::Boss8Spread2B)); }
void MoveBoss8Spread2B(int) { Move(Falling(BossPattern::Boss8Spread2B)); }
void SpawnBoss8Spread2B(int) { ArmAll(Falling(BossPattern::Boss8Spread2B)); }
void DrawBoss8Spread2C(int) { Draw(Falling(BossPattern::Boss8Spread2C)); }
void MoveBoss8Spread2C(int) { Move(Falling(BossPattern::Boss8Spread2C)); }
void SpawnBoss8Spread2C(int) { ArmAll(Falling(BossPattern::Boss8Spread2C)); }
void DrawBoss8Spread3A(int) { Draw(Falling(BossPattern::Boss8Spread3A)); }
void MoveBoss8Spread3A(int) { Move(Falling(BossPattern::Boss8Spread3A)); }
void SpawnBoss8Spread3A(int) { ArmAll(Falling(BossPattern::Boss8Spread3A)); }
void DrawBoss8Spread3B(int) { Draw(Falling(BossPattern::Boss8Spread3B)); }
void MoveBoss8Spread3B(int) { Move(Falling(BossPattern::Boss8Spread3B)); }
void SpawnBoss8Spread3B(int) { ArmAll(Falling(BossPattern::Boss8Spread3B)); }
void DrawBoss8Spread3C(int) { Draw(Falling(BossPattern::Boss8Spread3C)); }
void MoveBoss8Spread3C(int) { Move(Falling(BossPattern::Boss8Spread3C)); }
void SpawnBoss8Spread3C(int) { ArmAll(Falling(BossPattern::Boss8Spread3C)); }
void DrawBoss8Spread3D(int) { Draw(Falling(BossPattern::Boss8Spread3D)); }
void MoveBoss8Spread3D(int) { Move(Falling(BossPattern::Boss8Spread3D)); }
void SpawnBoss8Spread3D(int) { ArmAll(Falling(BossPattern::Boss8Spread3D)); }
void DrawBoss8Spread3E(int) { Draw(Falling(BossPattern::Boss8Spread3E)); }
void MoveBoss8Spread3E(int) { Move(Falling(BossPattern::Boss8Spread3E)); }
void SpawnBoss8Spread3E(int) { ArmAll(Falling(BossPattern::Boss8Spread3E)); }
void DrawBoss8Spread4(int) { Draw(Falling(BossPattern::Boss8Spread4)); }
void MoveBoss8Spread4(int) { Move(Falling(BossPattern::Boss8Spread4)); }
// The last of the nine kBoss8Spreads ops: four pellets on kLateSpread4 from boss 8's offset (232,
// 200).
void SpawnBoss8Spread4(int) { ArmAll(Falling(BossPattern::Boss8Spread4)); }
