// The falling boss patterns on BulletRecord arrays: twin shots, split pairs, columns, arc volleys
// (plain, framed and seven-bullet), wide volleys and spreads. One rule arms, fires, moves and draws
// them all; each instance is one row of constants.
#include "bosses/pattern_rules.h"
#include "bosses/patterns.h"
#include "game/sprites.h"

using namespace bosspat;

namespace {

struct FallingPattern {
    BulletRecord* records;
    int count;
    int group;                  // slots per volley: the Fire arms a group as a whole
    const BossRecord* boss;     // origin of the offsets below
    // Arming: member j starts at boss + (memberX[j], memberY[j]). A spawn writes the armed slot's x
    // and y, and also the x (allX) or the y (allY) of every member of its group, in flight or not.
    float memberX[kMaxGroup];
    float memberY[kMaxGroup];
    bool allX;
    bool allY;
    Timing timing;
    // Flight.
    float fall;                 // px/s downwards
    float slant;                // px/s sideways, 0 for none
    float drift[kMaxGroup];     // px/s per drift turn, by member
    int driftTurns;
    bool driftEachPellet;       // spreads: one drift turn before each pellet's fall
    bool bombProof;             // columns keep falling under a bomb
    HitBox box;
    // Look: member j shows cell cells[j] unless the look animates; the draw repeats `passes` times and
    // may go through a group's members last to first.
    Look look;
    int cells[kMaxGroup];
    int passes;
    bool membersReversed;
};

void Arm(const FallingPattern& p, int slot, int first) {
    if (slot < 0 || slot >= p.count || first < 0 || slot < first || slot >= first + p.group ||
        first + p.group > p.count)
        return;
    BulletRecord& armed = p.records[slot];
    if (armed.active != 0) return;
    armed.active = 1;
    for (int j = 0; j < p.group; ++j) {
        BulletRecord& member = p.records[first + j];
        if (p.allX || first + j == slot) member.x = p.boss->x + p.memberX[j];
        if (p.allY || first + j == slot) member.y = p.boss->y + p.memberY[j];
    }
}

void Fire(const FallingPattern& p) {
    RunFireController(p.records, p.count, p.group, p.timing, [&p](int slot, int first) { Arm(p, slot, first); });
}

// Every parked pellet of a spread at once.
void ArmAll(const FallingPattern& p) {
    for (int i = 0; i < p.count; ++i) Arm(p, i, 0);
}

void Move(const FallingPattern& p) {
    if (!p.driftEachPellet) Drift(p.records, p.count, p.group, p.drift, p.driftTurns);
    for (int i = 0; i < p.count; ++i) {
        if (p.driftEachPellet) Drift(p.records, p.count, p.group, p.drift, 1);
        if (p.records[i].active != 0) Fall(p.records[i], p.fall, p.slant, p.bombProof, p.box);
    }
}

// draw(record, member) for the records of every whole group, in drawing order.
template <class Op>
void ForEachDrawn(const FallingPattern& p, Op&& draw) {
    for (int first = 0; first + p.group <= p.count; first += p.group) {
        for (int m = 0; m < p.group; ++m) {
            const int j = p.membersReversed ? p.group - 1 - m : m;
            draw(p.records[first + j], j);
        }
    }
}

void Draw(const FallingPattern& p) {
    // Additive passes of cells that do not animate only add, each channel held at 31, so their order
    // does not matter: each record drawn once, `passes` times over, leaves the same pixels.
    if (p.look.blit == Blit::Add && p.look.frames == 0) {
        ForEachDrawn(p, [&p](BulletRecord& r, int j) { BlitCell(p.look, r.x, r.y, p.cells[j], p.passes); });
        return;
    }
    for (int pass = 0; pass < p.passes; ++pass)
        ForEachDrawn(p, [&p](BulletRecord& r, int j) { DrawRecord(r, p.look, p.cells[j]); });
}

// ---- Looks -----------------------------------------------------------------------------------------
constexpr Look kVALL20Add{&VALL20Sprite, Blit::Add, 20, 20, 0};
constexpr Look kVALL20Key{&VALL20Sprite, Blit::Key, 20, 20, 0};
constexpr Look kVAL2024Add{&VAL2024Sprite, Blit::Add, 20, 20, 24};
constexpr Look kVAL405Add{&VAL405Sprite, Blit::Add, 40, 40, 0};
constexpr Look kVAL405Half{&VAL405Sprite, Blit::Half, 40, 40, 0};
constexpr Look kVAL402Add{&VAL402Sprite, Blit::Add, 40, 40, 0};
constexpr Look kVAL401Add{&VAL401Sprite, Blit::Add, 40, 40, 0};
constexpr Look kVAL402Key2{&VAL402Sprite2, Blit::Key, 40, 40, 0};
constexpr Look kVAL404Add{&VAL404Sprite, Blit::Add, 40, 40, 0};
constexpr Look kVAL12Key{&VAL12Sprite, Blit::Key, 16, 16, 0};
constexpr Look kVAL13Key{&VAL13Sprite, Blit::Key, 16, 16, 0};
constexpr Look kVAL1Key{&VAL1Sprite, Blit::Key, 16, 16, 16};

constexpr HitBox kBox0020{0, 20, 0, 20};
constexpr HitBox kBox1030{10, 30, 20, 30};
constexpr HitBox kBoxWide{-10, 30, 0, 30};
constexpr HitBox kSpreadBox{14, 30, 24, 30};

// ---- Timings ---------------------------------------------------------------------------------------
constexpr Timing kT10{140, {10, 20, 30, 40, 50, 80, 90, 100, 110, 120}};
constexpr Timing kTwin150{150, {10, 20, 30, 70, 80, 90, 130, 140, 150, 160}};

// ---- Row builders, one per kind ------------------------------------------------------------------
template <int N>
constexpr FallingPattern Base(BulletRecord (&records)[N], const BossRecord& boss, int group) {
    FallingPattern p{};
    p.records = records;
    p.count = N;
    p.group = group;
    p.boss = &boss;
    p.passes = 1;
    return p;
}

// A pair from guns at x offsets xl and xr, both at y offset y; drift d each way for two turns.
template <int N>
constexpr FallingPattern TwinShot(BulletRecord (&r)[N], const BossRecord& boss, float xl, float xr, float y, const Timing& t,
                        float fall, const HitBox& box, const Look& look, int cell, float d = 0) {
    FallingPattern p = Base(r, boss, 2);
    p.memberX[0] = xl;
    p.memberX[1] = xr;
    p.memberY[0] = p.memberY[1] = y;
    p.allX = true;
    p.timing = t;
    p.fall = fall;
    p.drift[0] = -d;
    p.drift[1] = d;
    p.driftTurns = 2;
    p.box = box;
    p.look = look;
    p.cells[0] = p.cells[1] = cell;
    return p;
}

template <int N>
constexpr FallingPattern SplitPair(BulletRecord (&r)[N], const BossRecord& boss, float xl, float xr) {
    FallingPattern p = TwinShot(r, boss, xl, xr, 130, kTwin150, 250, kBox0020, kVAL405Add, 0);
    p.drift[0] = -120;
    p.drift[1] = 120;
    p.driftTurns = 1;
    p.cells[0] = 2;
    p.cells[1] = 4;
    p.passes = 20;
    return p;
}

// Three members from one gun at x offset ox, rows 90, 113, 120; member drifts d0..d2 for 3 turns.
template <int N>
constexpr FallingPattern Column(BulletRecord (&r)[N], const BossRecord& boss, float ox, const Timing& t, float fall, float d0,
                      float d1, float d2, const HitBox& box, const Look& look, int c0, int c1, int c2, int passes,
                      bool reversed) {
    FallingPattern p = Base(r, boss, 3);
    const float rows[3] = {90, 113, 120};
    const float drift[3] = {d0, d1, d2};
    const int cells[3] = {c0, c1, c2};
    for (int j = 0; j < 3; ++j) {
        p.memberX[j] = ox;
        p.memberY[j] = rows[j];
        p.drift[j] = drift[j];
        p.cells[j] = cells[j];
    }
    p.allY = true;
    p.timing = t;
    p.fall = fall;
    p.driftTurns = 3;
    p.bombProof = true;
    p.box = box;
    p.look = look;
    p.passes = passes;
    p.membersReversed = reversed;
    return p;
}

// Five members at x offset ox on the rows a, a+23, a+30, a+23, a; five drift turns of
// -2d, -d, 0, d, 2d; member j shows cell j of a framed sheet.
template <int N>
constexpr FallingPattern ArcVolley(BulletRecord (&r)[N], const BossRecord& boss, float ox, float a, const Timing& t, float fall,
                         float slant, const Look& look, float d = 10, const HitBox& box = kBox1030) {
    FallingPattern p = Base(r, boss, 5);
    const float rows[5] = {a, a + 23, a + 30, a + 23, a};
    const float drift[5] = {-2 * d, -d, 0, d, 2 * d};
    for (int j = 0; j < 5; ++j) {
        p.memberX[j] = ox;
        p.memberY[j] = rows[j];
        p.drift[j] = drift[j];
        p.cells[j] = j;
    }
    p.allY = true;
    p.timing = t;
    p.fall = fall;
    p.slant = slant;
    p.driftTurns = 5;
    p.box = box;
    p.look = look;
    return p;
}

template <int N>
constexpr FallingPattern FramedVolley(BulletRecord (&r)[N], const BossRecord& boss, float ox, float a, const Timing& t,
                            float fall, const Look& sheet) {
    return ArcVolley(r, boss, ox, a, t, fall, 0, sheet, 10, kBox0020);
}

template <int N>
constexpr FallingPattern ArcVolley7(BulletRecord (&r)[N]) {
    FallingPattern p = Base(r, Boss1, 7);
    const float rows[7] = {154, 183, 194, 200, 194, 183, 154};
    for (int j = 0; j < 7; ++j) {
        p.memberX[j] = 200;
        p.memberY[j] = rows[j];
        p.drift[j] = static_cast<float>(10 * (j - 3));
        p.cells[j] = j;
    }
    p.allY = true;
    p.timing = Timing{140, {25, 50, 75, 100, 125}};
    p.fall = 200;
    p.driftTurns = 7;
    p.box = kBoxWide;
    p.look = kVAL404Add;
    p.passes = 35;
    return p;
}

// Five members side by side from x offset ox, 22 apart; only the outer two drift, by dd.
template <int N>
constexpr FallingPattern WideVolley(BulletRecord (&r)[N], const BossRecord& boss, float ox, float dd) {
    FallingPattern p = Base(r, boss, 5);
    const float rows[5] = {50, 73, 80, 73, 50};
    for (int j = 0; j < 5; ++j) {
        p.memberX[j] = ox + 22.0f * j;
        p.memberY[j] = rows[j];
    }
    p.drift[0] = -dd;
    p.drift[4] = dd;
    p.allX = p.allY = true;
    p.timing = EveryStep(150, 10);
    p.fall = 180;
    p.driftTurns = 5;
    p.box = kBox1030;
    p.look = kVAL2024Add;
    return p;
}

// Drifts and fall speed of a spread kind; pellet j drifts drift[j] once before each pellet's fall.
struct SpreadMotion {
    float drift[4];
    float fall;
};

template <int N>
constexpr FallingPattern Spread(BulletRecord (&r)[N], const BossRecord& boss, float ox, float oy, const SpreadMotion& m,
                      const Look& look) {
    FallingPattern p = Base(r, boss, N);
    for (int j = 0; j < N; ++j) {
        p.memberX[j] = ox;
        p.memberY[j] = oy;
        p.drift[j] = m.drift[j];
    }
    p.fall = m.fall;
    p.driftEachPellet = true;
    p.box = kSpreadBox;
    p.look = look;
    return p;
}

constexpr SpreadMotion kLateSpread2{{-15, 15}, 140};
constexpr SpreadMotion kLateSpread3{{-13, 0, 13}, 120};
constexpr SpreadMotion kLateSpread4{{-7, 7, -20, 20}, 110};

// ---- The instances ---------------------------------------------------------------------------------
constexpr FallingPattern kBoss1TwinShotA = TwinShot(Boss1TwinShotA, Boss1, 120, 280, 130, kTwin150, 280, kBox0020, kVAL405Add, 3);
constexpr FallingPattern kBoss1TwinShotB = TwinShot(Boss1TwinShotB, Boss1, 110, 310, 170, kT10, 200, kBox1030, kVALL20Add, 0);
constexpr FallingPattern kBoss1TwinShotC = TwinShot(Boss1TwinShotC, Boss1, 75, 345, 150, kT10, 200, kBox1030, kVALL20Add, 0);
constexpr FallingPattern kBoss3TwinShotA = TwinShot(Boss3TwinShotA, Boss3, 113, 307, 200, kT10, 200, kBoxWide, kVAL405Add, 3);
constexpr FallingPattern kBoss3TwinShotB = TwinShot(Boss3TwinShotB, Boss3, 63, 357, 180, kT10, 200, kBoxWide, kVAL405Add, 3);
constexpr FallingPattern kBoss4TwinShotA = TwinShot(Boss4TwinShotA, Boss4, 120, 280, 200, kT10, 200, kBoxWide, kVAL405Add, 3);
constexpr FallingPattern kBoss4TwinShotB = TwinShot(Boss4TwinShotB, Boss4, 100, 300, 180, kT10, 200, kBoxWide, kVAL405Add, 3);
constexpr FallingPattern kBoss4TwinShotC = TwinShot(Boss4TwinShotC, Boss4, 80, 320, 180, kT10, 200, kBoxWide, kVAL405Add, 3, 10);
constexpr FallingPattern kBoss6TwinShotA = TwinShot(Boss6TwinShotA, Boss6, 110, 310, 200, kT10, 200, kBoxWide, kVAL405Add, 3);
constexpr FallingPattern kBoss6TwinShotB = TwinShot(Boss6TwinShotB, Boss6, 70, 350, 180, kT10, 200, kBoxWide, kVAL405Add, 3);
constexpr FallingPattern kBoss7TwinShotA = TwinShot(Boss7TwinShotA, Boss7, 90, 370, 180, kT10, 200, kBoxWide, kVAL405Add, 3);
constexpr FallingPattern kBoss7TwinShotB = TwinShot(Boss7TwinShotB, Boss7, 60, 400, 160, kT10, 200, kBoxWide, kVAL405Add, 3);
constexpr FallingPattern kBoss7TwinShotC = TwinShot(Boss7TwinShotC, Boss7, 150, 310, 130, kTwin150, 280, kBox0020, kVAL405Add, 3);

constexpr FallingPattern kBoss1SplitPair = SplitPair(Boss1SplitPair, Boss1, 120, 280);
constexpr FallingPattern kBoss7SplitPair = SplitPair(Boss7SplitPair, Boss7, 150, 310);

constexpr Timing kBoss1Columns = EveryStep(800, 60);
constexpr Timing kBoss7Columns{230, {20, 40, 60, 80, 100, 140, 160, 180, 200, 220}};
constexpr FallingPattern kBoss1ColumnA = Column(Boss1ColumnA, Boss1, 90, kBoss1Columns, 120, 10, 20, 30, kBox1030, kVALL20Add, 0, 0, 0, 1, false);
constexpr FallingPattern kBoss1ColumnB = Column(Boss1ColumnB, Boss1, 330, kBoss1Columns, 120, -10, -20, -30, kBox1030, kVALL20Add, 0, 0, 0, 1, false);
constexpr FallingPattern kBoss7ColumnA = Column(Boss7ColumnA, Boss7, 110, kBoss7Columns, 190, 10, 35, 55, kBox0020, kVAL405Half, 4, 5, 6, 30, false);
constexpr FallingPattern kBoss7ColumnB = Column(Boss7ColumnB, Boss7, 350, kBoss7Columns, 190, -10, -35, -55, kBox0020, kVAL405Half, 2, 1, 0, 30, true);

constexpr Timing kArc340 = EveryStep(340, 30);
constexpr Timing kArc170{170, {10, 20, 30, 60, 70, 80, 110, 120, 130, 140}};
constexpr Timing kArc140{140, {10, 20, 30, 40, 50, 80, 90, 100, 110, 120}};
constexpr FallingPattern kBoss1ArcVolleyA = ArcVolley(Boss1ArcVolleyA, Boss1, 150, 90, kArc340, 130, 0, kVALL20Add);
constexpr FallingPattern kBoss1ArcVolleyB = ArcVolley(Boss1ArcVolleyB, Boss1, 270, 90, kArc340, 130, 0, kVALL20Add);
constexpr FallingPattern kBoss2ArcVolleyA = ArcVolley(Boss2ArcVolleyA, Boss2, 210, 170, kArc340, 176, 0, kVALL20Add, 8);
constexpr FallingPattern kBoss2ArcVolleyB = ArcVolley(Boss2ArcVolleyB, Boss2, 150, 90, kArc170, 100, 90, kVALL20Add);
constexpr FallingPattern kBoss2ArcVolleyC = ArcVolley(Boss2ArcVolleyC, Boss2, 270, 90, kArc170, 100, -90, kVALL20Add);
constexpr FallingPattern kBoss2ArcVolleyD = ArcVolley(Boss2ArcVolleyD, Boss2, 90, 50, EveryStep(370, 30), 180, 45, kVALL20Add);
constexpr FallingPattern kBoss2ArcVolleyE = ArcVolley(Boss2ArcVolleyE, Boss2, 330, 50, EveryStep(370, 30), 180, -45, kVALL20Add);
constexpr FallingPattern kBoss3ArcVolleyA = ArcVolley(Boss3ArcVolleyA, Boss3, 220, 110, EveryStep(360, 30), 230, 0, kVAL2024Add);
constexpr FallingPattern kBoss3ArcVolleyB = ArcVolley(Boss3ArcVolleyB, Boss3, 170, 90, EveryStep(350, 30), 90, 0, kVAL2024Add);
constexpr FallingPattern kBoss3ArcVolleyC = ArcVolley(Boss3ArcVolleyC, Boss3, 270, 90, EveryStep(350, 30), 90, 0, kVAL2024Add);
constexpr FallingPattern kBoss3ArcVolleyD = ArcVolley(Boss3ArcVolleyD, Boss3, 140, 170, EveryStep(900, 80), 120, 0, kVALL20Add);
constexpr FallingPattern kBoss3ArcVolleyE = ArcVolley(Boss3ArcVolleyE, Boss3, 300, 170, EveryStep(900, 80), 120, 0, kVALL20Add);
constexpr FallingPattern kBoss4ArcVolleyA = ArcVolley(Boss4ArcVolleyA, Boss4, 210, 60, Timing{150, {10, 20, 30, 40, 50, 80, 90, 100, 120, 130}}, 210, 0, kVALL20Add);
constexpr FallingPattern kBoss4ArcVolleyB = ArcVolley(Boss4ArcVolleyB, Boss4, 180, 30, kArc140, 250, 30, kVAL2024Add);
constexpr FallingPattern kBoss4ArcVolleyC = ArcVolley(Boss4ArcVolleyC, Boss4, 240, 30, kArc140, 250, -30, kVAL2024Add);
constexpr FallingPattern kBoss4ArcVolleyD = ArcVolley(Boss4ArcVolleyD, Boss4, 150, 60, kArc170, 110, 90, kVALL20Add);
constexpr FallingPattern kBoss4ArcVolleyE = ArcVolley(Boss4ArcVolleyE, Boss4, 270, 60, kArc170, 110, -90, kVALL20Add);
constexpr FallingPattern kBoss4ArcVolleyF = ArcVolley(Boss4ArcVolleyF, Boss4, 90, 30, EveryStep(720, 60), 280, 0, kVALL20Add);
constexpr FallingPattern kBoss4ArcVolleyG = ArcVolley(Boss4ArcVolleyG, Boss4, 330, 30, EveryStep(720, 60), 280, 0, kVALL20Add);
constexpr FallingPattern kBoss5ArcVolleyD = ArcVolley(Boss5ArcVolleyD, Boss5, 160, 60, EveryStep(150, 10), 120, 100, kVAL2024Add);
constexpr FallingPattern kBoss5ArcVolleyE = ArcVolley(Boss5ArcVolleyE, Boss5, 200, 60, EveryStep(150, 10), 120, -100, kVAL2024Add);
constexpr FallingPattern kBoss5ArcVolleyF = ArcVolley(Boss5ArcVolleyF, Boss5, 130, 60, EveryStep(330, 30), 120, 0, kVAL2024Add);
constexpr FallingPattern kBoss5ArcVolleyG = ArcVolley(Boss5ArcVolleyG, Boss5, 230, 60, EveryStep(330, 30), 120, 0, kVAL2024Add);
constexpr FallingPattern kBoss6ArcVolleyA = ArcVolley(Boss6ArcVolleyA, Boss6, 220, 110, EveryStep(330, 30), 130, 0, kVAL2024Add);
constexpr FallingPattern kBoss7ArcVolleyA = ArcVolley(Boss7ArcVolleyA, Boss7, 240, 110, EveryStep(230, 20), 130, 0, kVAL2024Add);
constexpr FallingPattern kBoss8ArcVolleyA = ArcVolley(Boss8ArcVolleyA, Boss8, 230, 110, EveryStep(230, 20), 130, 0, kVALL20Key);

constexpr Timing kFramed860 = EveryStep(860, 80);
constexpr Timing kFramed260{260, {10, 20, 30, 40, 100, 110, 120, 180, 190, 200}};
constexpr FallingPattern kBoss5ArcVolleyA = FramedVolley(Boss5ArcVolleyA, Boss5, 170, 90, EveryStep(140, 10), 155, kVAL402Add);
constexpr FallingPattern kBoss5ArcVolleyB = FramedVolley(Boss5ArcVolleyB, Boss5, 110, 60, EveryStep(150, 10), 155, kVAL402Add);
constexpr FallingPattern kBoss5ArcVolleyC = FramedVolley(Boss5ArcVolleyC, Boss5, 230, 60, EveryStep(150, 10), 155, kVAL402Add);
constexpr FallingPattern kBoss6ArcVolleyB = FramedVolley(Boss6ArcVolleyB, Boss6, 170, 60, kFramed860, 120, kVAL401Add);
constexpr FallingPattern kBoss6ArcVolleyC = FramedVolley(Boss6ArcVolleyC, Boss6, 250, 60, kFramed860, 120, kVAL401Add);
constexpr FallingPattern kBoss6ArcVolleyD = FramedVolley(Boss6ArcVolleyD, Boss6, 90, 60, kFramed860, 120, kVAL401Add);
constexpr FallingPattern kBoss6ArcVolleyE = FramedVolley(Boss6ArcVolleyE, Boss6, 330, 60, kFramed860, 120, kVAL401Add);
constexpr FallingPattern kBoss7ArcVolleyB = FramedVolley(Boss7ArcVolleyB, Boss7, 200, 60, kFramed860, 120, kVAL402Add);
constexpr FallingPattern kBoss7ArcVolleyC = FramedVolley(Boss7ArcVolleyC, Boss7, 260, 60, kFramed860, 120, kVAL402Add);
constexpr FallingPattern kBoss7ArcVolleyD = FramedVolley(Boss7ArcVolleyD, Boss7, 110, 60, kFramed260, 120, kVAL402Add);
constexpr FallingPattern kBoss7ArcVolleyE = FramedVolley(Boss7ArcVolleyE, Boss7, 350, 60, kFramed260, 120, kVAL402Add);
constexpr FallingPattern kBoss8ArcVolleyB = FramedVolley(Boss8ArcVolleyB, Boss8, 180, 60, EveryStep(660, 60), 120, kVAL402Key2);
constexpr FallingPattern kBoss8ArcVolleyC = FramedVolley(Boss8ArcVolleyC, Boss8, 260, 60, EveryStep(660, 60), 120, kVAL402Key2);
constexpr FallingPattern kBoss8ArcVolleyD = FramedVolley(Boss8ArcVolleyD, Boss8, 100, 60, EveryStep(660, 60), 120, kVAL402Key2);
constexpr FallingPattern kBoss8ArcVolleyE = FramedVolley(Boss8ArcVolleyE, Boss8, 340, 60, EveryStep(660, 60), 120, kVAL402Key2);
constexpr FallingPattern kBoss1ArcVolley7 = ArcVolley7(Boss1ArcVolley7);

constexpr FallingPattern kBoss6WideVolleyA = WideVolley(Boss6WideVolleyA, Boss6, 76, 40);
constexpr FallingPattern kBoss6WideVolleyB = WideVolley(Boss6WideVolleyB, Boss6, 276, 20);
constexpr FallingPattern kBoss7WideVolleyA = WideVolley(Boss7WideVolleyA, Boss7, 76, 20);
constexpr FallingPattern kBoss7WideVolleyB = WideVolley(Boss7WideVolleyB, Boss7, 316, 20);

constexpr FallingPattern kBoss1Spread2 = Spread(Boss1Spread2, Boss1, 212, 200, {{-30, 30}, 190}, kVAL12Key);
constexpr FallingPattern kBoss1Spread3 = Spread(Boss1Spread3, Boss1, 212, 200, {{-23, 0, 23}, 220}, kVAL12Key);
constexpr FallingPattern kBoss1Spread4 = Spread(Boss1Spread4, Boss1, 212, 200, {{-7, 7, -20, 20}, 260}, kVAL12Key);
constexpr FallingPattern kBoss2Spread2 = Spread(Boss2Spread2, Boss2, 212, 200, {{-20, 20}, 140}, kVAL12Key);
constexpr FallingPattern kBoss2Spread3A = Spread(Boss2Spread3A, Boss2, 212, 200, {{-33, 0, 33}, 220}, kVAL12Key);
constexpr FallingPattern kBoss2Spread3B = Spread(Boss2Spread3B, Boss2, 182, 150, {{-23, 0, 23}, 220}, kVAL12Key);
constexpr FallingPattern kBoss2Spread3C = Spread(Boss2Spread3C, Boss2, 282, 150, {{-23, 0, 23}, 220}, kVAL12Key);
constexpr FallingPattern kBoss2Spread4 = Spread(Boss2Spread4, Boss2, 232, 200, {{-17, 17, -30, 30}, 210}, kVAL12Key);
constexpr FallingPattern kBoss3Spread2 = Spread(Boss3Spread2, Boss3, 222, 200, kLateSpread2, kVAL12Key);
constexpr FallingPattern kBoss3Spread3A = Spread(Boss3Spread3A, Boss3, 222, 200, kLateSpread3, kVAL12Key);
constexpr FallingPattern kBoss3Spread3B = Spread(Boss3Spread3B, Boss3, 172, 150, kLateSpread3, kVAL12Key);
constexpr FallingPattern kBoss3Spread3C = Spread(Boss3Spread3C, Boss3, 272, 150, kLateSpread3, kVAL12Key);
constexpr FallingPattern kBoss3Spread3D = Spread(Boss3Spread3D, Boss3, 142, 110, kLateSpread3, kVAL12Key);
constexpr FallingPattern kBoss3Spread3E = Spread(Boss3Spread3E, Boss3, 302, 110, kLateSpread3, kVAL12Key);
constexpr FallingPattern kBoss3Spread4 = Spread(Boss3Spread4, Boss3, 222, 200, kLateSpread4, kVAL12Key);

// Bosses 4 to 8 have the same nine spreads, each set placed by its boss's own origins.
struct SpreadOrigins {
    float x2a, y2a, x2b, y2b, x2c, y2c, x3a, y3a, x3b, y3b, x3c, y3c, x3d, y3d, x3e, y3e, x4, y4;
};
#define BOSS_SPREAD_SET(boss, o, look)                                                                \
    constexpr FallingPattern k##boss##Spread2A = Spread(boss##Spread2A, boss, o.x2a, o.y2a, kLateSpread2, look); \
    constexpr FallingPattern k##boss##Spread2B = Spread(boss##Spread2B, boss, o.x2b, o.y2b, kLateSpread2, look); \
    constexpr FallingPattern k##boss##Spread2C = Spread(boss##Spread2C, boss, o.x2c, o.y2c, kLateSpread2, look); \
    constexpr FallingPattern k##boss##Spread3A = Spread(boss##Spread3A, boss, o.x3a, o.y3a, kLateSpread3, look); \
    constexpr FallingPattern k##boss##Spread3B = Spread(boss##Spread3B, boss, o.x3b, o.y3b, kLateSpread3, look); \
    constexpr FallingPattern k##boss##Spread3C = Spread(boss##Spread3C, boss, o.x3c, o.y3c, kLateSpread3, look); \
    constexpr FallingPattern k##boss##Spread3D = Spread(boss##Spread3D, boss, o.x3d, o.y3d, kLateSpread3, look); \
    constexpr FallingPattern k##boss##Spread3E = Spread(boss##Spread3E, boss, o.x3e, o.y3e, kLateSpread3, look); \
    constexpr FallingPattern k##boss##Spread4 = Spread(boss##Spread4, boss, o.x4, o.y4, kLateSpread4, look);
//                                    2A        2B        2C        3A        3B        3C        3D        3E        4
constexpr SpreadOrigins kBoss4Spreads{212, 200, 182, 110, 242, 110, 212, 200, 162, 150, 262, 150, 132, 110, 292, 110, 212, 200};
constexpr SpreadOrigins kBoss5Spreads{182, 200, 152, 110, 212, 110, 182, 200, 132, 150, 232, 150, 102, 110, 262, 110, 182, 200};
constexpr SpreadOrigins kBoss6Spreads{222, 200, 182, 110, 242, 110, 222, 200, 172, 150, 272, 150, 142, 110, 302, 110, 222, 200};
constexpr SpreadOrigins kBoss7Spreads{242, 200, 212, 110, 272, 110, 242, 200, 192, 150, 292, 150, 162, 110, 322, 110, 242, 200};
constexpr SpreadOrigins kBoss8Spreads{232, 200, 202, 110, 262, 110, 232, 200, 182, 150, 282, 150, 152, 110, 312, 110, 232, 200};
BOSS_SPREAD_SET(Boss4, kBoss4Spreads, kVAL13Key)
BOSS_SPREAD_SET(Boss5, kBoss5Spreads, kVAL13Key)
BOSS_SPREAD_SET(Boss6, kBoss6Spreads, kVAL1Key)
BOSS_SPREAD_SET(Boss7, kBoss7Spreads, kVAL1Key)
BOSS_SPREAD_SET(Boss8, kBoss8Spreads, kVAL1Key)
#undef BOSS_SPREAD_SET

}  // namespace

// ---- The operations the stage scripts call ---------------------------------------------------------
#define BOSS_FALLING_DRAW_MOVE(name)                                                                   \
    void Draw##name(int) { Draw(k##name); }                                                            \
    void Move##name(int) { Move(k##name); }
#define BOSS_FALLING_GROUPED(name, owner)                                                              \
    BOSS_FALLING_DRAW_MOVE(name)                                                                       \
    void Spawn##name(int slot, int first) { Arm(k##name, slot, first); }                               \
    void Fire##name(int) { Fire(k##name); }
#define BOSS_FALLING_SELF_ARMED(name, owner)                                                           \
    BOSS_FALLING_DRAW_MOVE(name)                                                                       \
    void Fire##name(int) { Fire(k##name); }
#define BOSS_FALLING_DIRECT(name, owner)                                                               \
    BOSS_FALLING_DRAW_MOVE(name)                                                                       \
    void Spawn##name(int) { ArmAll(k##name); }

BOSS_PATTERN_LIST(BOSS_FALLING_GROUPED, BOSS_FALLING_SELF_ARMED, BOSS_FALLING_DIRECT, BOSS_NO_PATTERN,
                  BOSS_NO_PATTERN, BOSS_NO_PATTERN, BOSS_NO_PATTERN)
