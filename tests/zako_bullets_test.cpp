// The small enemies' bullet streams: the bounds, bomb and hit box of each kind over the inventory,
// the aim rule, arming from the enemy slots, the timed schedulers, the volleys' and blocks' falls,
// and the drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "enemies/streams.h"
#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "engine_fixture.h"
#include "platform/display.h"
#include "platform/headless.h"
#include "state/aim.h"
#include "state/reset.h"
#include "state/sprites.h"
#include "state/state.h"
#include "state/zako_bullets.h"
#include "state/zako_inventory.h"
#include "state/zako_records.h"

namespace {

// Expected positions below are a start plus speed × kFrame. With speeds such as 128 or 250, the
// products (2 and 3.90625) are exact floats, which is why EXPECT_EQ works on float positions
// without a tolerance.
constexpr float kFrame = 1.0f / 64.0f;  // exact in binary, so the steps below are exact

// Casts the row's untyped records pointer to the record struct its layout names, then calls f with
// that typed pointer. A generic lambda can therefore read the fields every layout shares, and
// probe the others with requires.
template <class F>
void WithRecords(const ZakoStreamRow& s, F f) {
    switch (s.layout) {
    case BulletLayout::Plain:
        return f(static_cast<BulletRecord*>(s.records));
    case BulletLayout::Aimed:
        return f(static_cast<AimedBulletRecord*>(s.records));
    case BulletLayout::ShortAimed:
        return f(static_cast<ShortAimedBulletRecord*>(s.records));
    case BulletLayout::Ring:
        return f(static_cast<RingBulletRecord*>(s.records));
    case BulletLayout::FanJK:
        return f(static_cast<FanBulletRecordJK*>(s.records));
    // For a Fan row the test records a failure and f is never called, so callers keep whatever
    // they started with (At, for one, returns a zeroed Snapshot).
    case BulletLayout::Fan:
        ADD_FAILURE() << s.name << ": a boss layout";
        return;
    }
}

// Record i of the stream in flight at (x, y), falling at speed px/s.
void Launch(const ZakoStreamRow& s, int i, float x, float y, float speed) {
    // Each requires check is settled at compile time against the record type, so one body serves
    // every layout. Fields a layout lacks are simply not written.
    WithRecords(s, [&](auto* records) {
        auto& r = records[i];
        r.active = 1;
        r.x = x;
        r.y = y;
        // vx is cleared so a launched record moves only along y; the shot streams' moves would
        // otherwise add their sideways step.
        if constexpr (requires { r.vx; }) r.vx = 0;
        if constexpr (requires { r.vy; }) r.vy = speed;
        // Angled layouts get heading π/2 with the given speed, the same +y direction that vy gives
        // the others. A speed of 0 leaves the record standing still.
        if constexpr (requires { r.angle; }) {
            r.angle = static_cast<float>(kPi<double> / 2);
            r.speed = speed;
        }
    });
}

// Holds the three fields every layout shares, copied out so tests can compare records without
// naming their type.
struct Snapshot {
    int active;
    float x, y;
};
// Reads record i through WithRecords, so it works the same for each non-boss layout.
Snapshot At(const ZakoStreamRow& s, int i) {
    Snapshot out{};
    WithRecords(s, [&](auto* records) { out = {records[i].active, records[i].x, records[i].y}; });
    return out;
}
// Adds each record's active value over s.count records. It is a count of flying records only while
// streams keep active at 0 or 1.
int ActiveCount(const ZakoStreamRow& s) {
    int n = 0;
    for (int i = 0; i < s.count; ++i) n += At(s, i).active;
    return n;
}

// Value-initialises each record, clearing active, frame, speeds and timers, then puts it at (-500,
// 500). That is the spot where culled records are expected to land, so every test starts from a
// fully parked stream.
void ParkAll(const ZakoStreamRow& s) {
    WithRecords(s, [&](auto* records) {
        for (int i = 0; i < s.count; ++i) {
            // The reset also zeroes the timer fields the schedulers count with, so each stream
            // starts at the beginning of its firing cycle.
            records[i] = {};
            records[i].x = -500;
            records[i].y = 500;
        }
    });
}

// Looks up the inventory row by its enum value. Tests reach records, count, kind and bomb effect
// through it.
const ZakoStreamRow& Stream(ZakoStream stream) { return ZakoStreamRowOf(stream); }
// The stream's fire and move routines. Tests pass slot 0, except the burst test, which passes 3 to
// show the argument does not choose the launch slot.
const ZakoStreamRoutines& Routines(const ZakoStreamRow& s) { return ZakoStreamRoutinesOf(s.stream); }

// The falling kinds rewrite vy on every move: their own fall speed decides the step.
float FallOf(const ZakoStreamRow& s) {
    const std::string name = s.name;
    // Volleys are told apart by name: names containing "Volley1" fall at 280, the second volleys
    // at 250.
    if (s.kind == ZakoStreamKind::Volley) return name.find("Volley1") != std::string::npos ? 280.0f : 250.0f;
    if (s.kind == ZakoStreamKind::Block) {
        if (name == "ZakoATBlock") return 180.0f;
        if (name == "ZakoAPBlock" || name == "ZakoARBlock" || name == "ZakoASBlock") return 150.0f;
        return 140.0f;
    }
    // Every other kind keeps the speed it was launched with, so no head start is needed.
    return 0.0f;
}

// Each test starts from a reset game with a repeatable rand() sequence (seed 7), a 1/64 s frame,
// and a living ship at (200, 300) with no bomb.
class ZakoBulletsTest : public testing::Test {
protected:
    void SetUp() override {
        std::srand(7);
        ResetGameState();
        FrameSeconds = kFrame;
        PlayerX = 200;
        PlayerY = 300;
        PlayerAlive = 1;
        BombActive = 0;
    }
};

// ---- The inventory ----------------------------------------------------------------------------------

TEST_F(ZakoBulletsTest, InventoryNamesEveryStreamOnceWithItsKindAndBomb) {
    // Duplicate names show up as a failed set insertion; kinds and bombs are tallied by their enum
    // values.
    std::set<std::string> names;
    int kinds[8] = {};
    int bombs[3] = {};
    for (const ZakoStreamRow& s : ZakoStreams()) {
        EXPECT_TRUE(names.insert(s.name).second) << s.name;
        // Indexing by enum value assumes the eight kinds and three bomb effects are numbered from
        // 0 in the order of the expected tables.
        ++kinds[static_cast<int>(s.kind)];
        ++bombs[static_cast<int>(s.bomb)];
    }
    // 68 + 5 + 9 + 20 + 6 + 1 + 4 + 7 = 120, so the kind table accounts for every row.
    EXPECT_EQ(names.size(), 120u);
    // Shots, columns, aimed shots, bursts, fans, ring, volleys, blocks.
    const int expectedKinds[8] = {68, 5, 9, 20, 6, 1, 4, 7};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(kinds[k], expectedKinds[k]) << "kind " << k;
    // Together with the 4 stopping bursts, this leaves 120 − 44 = 76 streams whose bomb parks
    // their bullets.
    EXPECT_EQ(bombs[static_cast<int>(ZakoBombEffect::Ignored)], 40);  // the shots of Q to X
    EXPECT_EQ(bombs[static_cast<int>(ZakoBombEffect::Stops)], 4);     // the bursts of AG and AH
    EXPECT_EQ(Stream(ZakoStream::ZakoLColumn3).count, 15);
    EXPECT_EQ(Stream(ZakoStream::ZakoSShot5).count, 3);
    EXPECT_EQ(Stream(ZakoStream::ZakoAMRing).count, 120);
    EXPECT_EQ(Stream(ZakoStream::ZakoFShot).layout, BulletLayout::ShortAimed);
    EXPECT_EQ(Stream(ZakoStream::ZakoDShot).layout, BulletLayout::Aimed);
    EXPECT_EQ(Stream(ZakoStream::ZakoJFan).layout, BulletLayout::FanJK);
    // The row points at the global array itself, so tests may index ZakoFShot and the other arrays
    // directly and see the same records the routines use.
    EXPECT_EQ(Stream(ZakoStream::ZakoFShot).records, static_cast<void*>(ZakoFShot));
}

// ---- Every stream ------------------------------------------------------------------------------------

// With every enemy slot where the reset leaves it (off the field above or below), a firing window
// arms records off the field that the next move parks again: nothing flies and nothing hits.
TEST_F(ZakoBulletsTest, EveryStreamFiredFromResetSlotsIsParkedByItsNextMove) {
    // The ship stands mid-field, so any bullet that flew and hit it would leave PlayerAlive at 0,
    // which the end of each stream's loop checks.
    PlayerX = 250;
    PlayerY = 250;
    for (const ZakoStreamRow& s : ZakoStreams()) {
        SCOPED_TRACE(s.name);
        int armedCalls = 0;
        // 700 calls outlast the longest cycle among the timed schedulers (the ring's 660), so
        // every threshold of every stream is reached at least once.
        for (int call = 0; call < 700; ++call) {
            Routines(s).fire(0);
            if (ActiveCount(s) > 0) ++armedCalls;
            Routines(s).move(0);
            // An ASSERT stops the whole test at the first stream and call whose move leaves a
            // record armed.
            ASSERT_EQ(ActiveCount(s), 0) << "call " << call;
        }
        // This proves fire really armed something. Without it, a stream that never fired would
        // pass the parking check trivially.
        EXPECT_GT(armedCalls, 0);
        EXPECT_EQ(PlayerAlive, 1);
    }
}

// A second move in a frame is a full step: the bullets cover twice the distance.
TEST_F(ZakoBulletsTest, EveryStreamMovedTwiceCoversTwiceTheDistance) {
    // Starting at (300, 100) at 128 px/s, a non-falling stream moves 2 px per move; falling kinds
    // use their own fall speed instead.
    for (const ZakoStreamRow& s : ZakoStreams()) {
        SCOPED_TRACE(s.name);
        ParkAll(s);
        Launch(s, 0, 300, 100, 128);
        Routines(s).move(0);
        const float once = At(s, 0).y - 100;
        Routines(s).move(0);
        const float twice = At(s, 0).y - 100;
        EXPECT_GT(once, 0);
        // If the second call stepped by a smaller time or a different speed, twice would differ
        // from 2 × once.
        EXPECT_FLOAT_EQ(twice, 2 * once);
        EXPECT_EQ(At(s, 0).active, 1);
    }
}

// With the bomb on, one move shows each family's effect. Parked bullets jump to the park spot,
// stopped ones turn inactive where they stepped to, and ignoring ones fly on.
TEST_F(ZakoBulletsTest, TheBombParksStopsOrIgnoresEachFamily) {
    BombActive = 1;
    for (const ZakoStreamRow& s : ZakoStreams()) {
        SCOPED_TRACE(s.name);
        ParkAll(s);
        Launch(s, 0, 300, 100, 128);
        // Non-falling records step at the launch speed of 128, that is 2 px. Volleys and blocks
        // step at their fall speed, for example 250/64 for a second volley.
        const float fall = s.kind == ZakoStreamKind::Volley || s.kind == ZakoStreamKind::Block ? FallOf(s) : 128;
        Routines(s).move(0);
        const Snapshot r = At(s, 0);
        switch (s.bomb) {
        case ZakoBombEffect::Parks:
            EXPECT_EQ(r.active, 0);
            EXPECT_EQ(r.x, -500);
            EXPECT_EQ(r.y, 500);
            break;
        case ZakoBombEffect::Stops:
            EXPECT_EQ(r.active, 0);
            EXPECT_EQ(r.y, 100 + fall * kFrame);  // stopped after its step, where it stands
            break;
        case ZakoBombEffect::Ignored:
            EXPECT_EQ(r.active, 1);
            EXPECT_EQ(r.y, 100 + fall * kFrame);
            break;
        }
    }
}

// ---- Bounds -----------------------------------------------------------------------------------------

struct BoundCase {
    // A target spot, with whether a record standing there after one move should still be flying.
    ZakoStream stream;
    float x, y;  // where the record stands after its step
    bool stays;
};

// A record that does not move (the falling kinds start one step higher), tested on and past each
// bound; a bound itself stays in flight.
TEST_F(ZakoBulletsTest, EachKindCullsPastItsBoundsAndKeepsTheBoundItself) {
    // 1/16 is the smallest overshoot used. Numbers such as -16.0625 and 480.0625 are exact floats,
    // so the bounds are probed precisely.
    const float e = 0.0625f;
    const BoundCase cases[] = {
        // Shots and columns: top and bottom only; x is never tested.
        {ZakoStream::ZakoIShot1, 300, -16, true}, {ZakoStream::ZakoIShot1, 300, -16 - e, false},
        {ZakoStream::ZakoIShot1, 300, 480, true}, {ZakoStream::ZakoIShot1, 300, 480 + e, false},
        {ZakoStream::ZakoIShot1, -400, 200, true}, {ZakoStream::ZakoIShot1, 900, 200, true},
        {ZakoStream::ZakoQShot3, 300, -16 - e, false}, {ZakoStream::ZakoQShot3, 300, 480, true},
        {ZakoStream::ZakoXShot5, 900, 480 + e, false}, {ZakoStream::ZakoXShot5, -900, 480, true},
        {ZakoStream::ZakoLColumn2, 300, -16, true}, {ZakoStream::ZakoLColumn2, 300, -16 - e, false},
        {ZakoStream::ZakoLColumn2, -300, 480, true}, {ZakoStream::ZakoLColumn2, 300, 480 + e, false},
        // Aimed single shots: -16 on the left and top, 540 (F: 510) on the right, 480 below.
        {ZakoStream::ZakoDShot, -16, 200, true}, {ZakoStream::ZakoDShot, -16 - e, 200, false},
        {ZakoStream::ZakoDShot, 540, 200, true}, {ZakoStream::ZakoDShot, 540 + e, 200, false},
        {ZakoStream::ZakoDShot, 300, -16, true}, {ZakoStream::ZakoDShot, 300, -16 - e, false},
        {ZakoStream::ZakoDShot, 300, 480, true}, {ZakoStream::ZakoDShot, 300, 480 + e, false},
        {ZakoStream::ZakoFShot, 510, 200, true}, {ZakoStream::ZakoFShot, 510 + e, 200, false},
        {ZakoStream::ZakoHShot, 540, 200, true}, {ZakoStream::ZakoACShot, 540 + e, 200, false},
        // Bursts: -20 on the left and top, 540 on the right, 480 below.
        {ZakoStream::ZakoJBurst1, -20, 200, true}, {ZakoStream::ZakoJBurst1, -20 - e, 200, false},
        {ZakoStream::ZakoYBurst2, 540, 200, true}, {ZakoStream::ZakoYBurst2, 540 + e, 200, false},
        {ZakoStream::ZakoAABurst1, 300, -20, true}, {ZakoStream::ZakoAABurst1, 300, -20 - e, false},
        {ZakoStream::ZakoNBurst2, 300, 480, true}, {ZakoStream::ZakoNBurst2, 300, 480 + e, false},
        // Fans and the ring: the screen's -16 and 640, and 480 below.
        {ZakoStream::ZakoJFan, -16, 200, true}, {ZakoStream::ZakoJFan, -16 - e, 200, false},
        {ZakoStream::ZakoALFan1, 640, 200, true}, {ZakoStream::ZakoALFan1, 640 + e, 200, false},
        {ZakoStream::ZakoAMFan, 300, -16, true}, {ZakoStream::ZakoAMFan, 300, -16 - e, false},
        {ZakoStream::ZakoAMRing, 600, 480, true}, {ZakoStream::ZakoAMRing, 300, 480 + e, false},
        // Volleys and blocks: the bottom only.
        {ZakoStream::ZakoALVolley1, -300, -300, true}, {ZakoStream::ZakoALVolley1, 900, 480, true},
        {ZakoStream::ZakoALVolley1, 300, 480 + e, false},
        {ZakoStream::ZakoANBlock, -300, -300, true}, {ZakoStream::ZakoANBlock, 900, 480, true},
        {ZakoStream::ZakoATBlock, 300, 480 + e, false},
    };
    for (const BoundCase& c : cases) {
        const ZakoStreamRow& s = Stream(c.stream);
        SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
        ParkAll(s);
        // Speed 0 keeps ordinary records in place. Falling kinds rewrite vy, so they start FallOf
        // × kFrame higher to land exactly on (c.x, c.y).
        Launch(s, 0, c.x, c.y - FallOf(s) * kFrame, 0);
        Routines(s).move(0);
        const Snapshot r = At(s, 0);
        EXPECT_EQ(r.active, c.stays ? 1 : 0);
        // A culled record ends at the park spot, not where it crossed the bound.
        EXPECT_EQ(r.x, c.stays ? c.x : -500);
        EXPECT_EQ(r.y, c.stays ? c.y : 500);
    }
}

// The AG and AH bursts test record 0 for the whole line and stop the records where they stand.
TEST_F(ZakoBulletsTest, StoppingBurstsStopTheWholeLineWhenRecordZeroLeaves) {
    // For these two streams only record 0 decides whether the line leaves the field, and leaving
    // stops rather than parks the line.
    for (ZakoStream index : {ZakoStream::ZakoAGBurst1, ZakoStream::ZakoAHBurst2}) {
        const ZakoStreamRow& s = Stream(index);
        SCOPED_TRACE(s.name);
        ParkAll(s);
        Launch(s, 0, 300, 480, 0);  // on the bound: the line flies on
        // The other records sit far below the bottom at y 600. They stay active, showing that only
        // record 0 is tested.
        for (int j = 1; j < s.count; ++j) Launch(s, j, 300, 600, 0);
        Routines(s).move(0);
        for (int j = 0; j < s.count; ++j) EXPECT_EQ(At(s, j).active, 1) << j;
        // Record 0 now steps just past the bottom while the rest stand inside the field at y 200.
        Launch(s, 0, 300, 480 + 0.0625f, 0);
        for (int j = 1; j < s.count; ++j) Launch(s, j, 300, 200, 0);
        Routines(s).move(0);
        for (int j = 0; j < s.count; ++j) {
            EXPECT_EQ(At(s, j).active, 0) << j;
            // Stopped records keep their places: record 0 stays at 480.0625, not at the park spot.
            EXPECT_EQ(At(s, j).y, j == 0 ? 480.0625f : 200) << j;
        }
        // A stopped record inside the field still kills the ship.
        PlayerX = 300 - 20;
        PlayerY = 200 - 25;
        Routines(s).move(0);
        EXPECT_EQ(PlayerAlive, 0);
        // The ship is revived so the next stream's checks start with a living ship.
        PlayerAlive = 1;
    }
}

// ---- The hit test -----------------------------------------------------------------------------------

struct HitCase {
    // Offsets of the bullet from the ship's position at which a hit is expected, all four edges
    // inclusive.
    ZakoStream stream;
    float left, right, top, bottom;
};

TEST_F(ZakoBulletsTest, EachKindHitsOnTheInclusiveCornersOfItsBoxOnlyWhileTheShipLives) {
    const HitCase cases[] = {
        {ZakoStream::ZakoIShot2, 14, 30, 24, 30},   {ZakoStream::ZakoQShot1, 14, 30, 24, 30},
        {ZakoStream::ZakoSShot4, 14, 30, 24, 30},   {ZakoStream::ZakoSShot5, 14, 30, 20, 30},
        {ZakoStream::ZakoXShot5, 14, 30, 20, 30},   {ZakoStream::ZakoLColumn4, 10, 30, 20, 30},
        {ZakoStream::ZakoDShot, 14, 30, 24, 30},    {ZakoStream::ZakoGShot, 14, 30, 24, 30},
        {ZakoStream::ZakoMBurst1, 10, 30, 20, 30},  {ZakoStream::ZakoAHBurst1, 10, 30, 20, 30},
        {ZakoStream::ZakoKFan, 14, 30, 24, 30},     {ZakoStream::ZakoALFan3, 14, 30, 24, 30},
        {ZakoStream::ZakoAMRing, 14, 30, 24, 30},   {ZakoStream::ZakoAMVolley1, 0, 20, 0, 20},
        {ZakoStream::ZakoAOBlock, 10, 30, 20, 30},
    };
    // 1/16 past an edge is the miss probe: small enough to sit right at the edge, and exact in
    // float.
    const float e = 0.0625f;
    for (const HitCase& c : cases) {
        const ZakoStreamRow& s = Stream(c.stream);
        SCOPED_TRACE(s.name);
        // Parks the stream, sets the ship's state, and places one still bullet at the ship plus
        // (dx, dy), raised for falling kinds. After one move it reports whether the ship died.
        auto hits = [&](float dx, float dy, int alive) {
            ParkAll(s);
            PlayerAlive = alive;
            Launch(s, 0, PlayerX + dx, PlayerY + dy - FallOf(s) * kFrame, 0);
            Routines(s).move(0);
            // A hit kills the ship but leaves the bullet active, so the same bullet can still be
            // checked afterwards.
            EXPECT_EQ(At(s, 0).active, 1) << "a hit leaves the bullet flying";
            return PlayerAlive == 0;
        };
        // All four corners of the box must hit, which fixes both edges on each axis as inclusive.
        for (float dx : {c.left, c.right})
            for (float dy : {c.top, c.bottom}) EXPECT_TRUE(hits(dx, dy, 1)) << dx << "," << dy;
        // Just past the left or right edge, at both the top and bottom rows, must miss.
        for (float dy : {c.top, c.bottom}) {
            EXPECT_FALSE(hits(c.left - e, dy, 1)) << dy;
            EXPECT_FALSE(hits(c.right + e, dy, 1)) << dy;
        }
        // Just above or below, at both columns, must miss.
        for (float dx : {c.left, c.right}) {
            EXPECT_FALSE(hits(dx, c.top - e, 1)) << dx;
            EXPECT_FALSE(hits(dx, c.bottom + e, 1)) << dx;
        }
        // Any value but 0 is a living ship (invincible included); 0 is left as it is.
        EXPECT_TRUE(hits(c.left, c.top, 2));
        // The result is not checked: with the ship already dead, PlayerAlive == 0 says nothing.
        // The check after it confirms the value stays 0.
        hits(c.left, c.top, 0);
        EXPECT_EQ(PlayerAlive, 0);
    }
}

// ---- The aim rule -----------------------------------------------------------------------------------

// The aim a stream stores before a fan's or the ring's turn: worked in double, rounded to float.
float StreamAim(float dx, float dy) { return static_cast<float>(AimHeading<double>(dx, dy)); }

// Integer offsets in steps of 25 over ±300 compare the aim with std::atan2. The dx = 0 column is
// checked separately below.
TEST(ZakoAimTest, PointsAsAtan2ButStraightUpWhenTheTargetIsAboveOrOnTheBullet) {
    for (int dx = -300; dx <= 300; dx += 25) {
        for (int dy = -300; dy <= 300; dy += 25) {
            if (dx == 0) continue;
            double expected = std::atan2(dy, dx);
            // atan2 gives (−π, π]; shifting the part below −π/2 by 2π gives the aim's range.
            // Example: dx −100, dy −100 gives −3π/4, which becomes 5π/4.
            if (expected < -kPi<double> / 2) expected += 2 * kPi<double>;
            EXPECT_NEAR(StreamAim(static_cast<float>(dx), static_cast<float>(dy)), expected, 1e-5)
                << dx << "," << dy;
        }
    }
    // With dx 0, a target below the bullet gives π/2. A target level with it or above gives 3π/2,
    // which points along −y.
    EXPECT_FLOAT_EQ(StreamAim(0, 5), static_cast<float>(kPi<double> / 2));
    EXPECT_FLOAT_EQ(StreamAim(0, 0), static_cast<float>(3 * kPi<double> / 2));
    EXPECT_FLOAT_EQ(StreamAim(0, -5), static_cast<float>(3 * kPi<double> / 2));
    // A dx of −0.5 is not treated as 0: the target straight to the left gives π.
    EXPECT_FLOAT_EQ(StreamAim(-0.5f, 0), static_cast<float>(kPi<double>));
}


// ---- Arming -----------------------------------------------------------------------------------------

// Slot i of a type stands at (150 + 60i, 40 + 10i).
float SlotX(int i) { return 150.0f + 60.0f * i; }
// Example: slot 2 stands at (270, 60). No two slots of a type share a spot, so a record's position
// shows which slot launched it.
float SlotY(int i) { return 40.0f + 10.0f * i; }
// std::size needs an array with a known bound, so Slots must be one of the slot arrays, not a
// pointer. Only x and y are written.
template <class Slots>
void PlaceSlots(Slots& slots) {
    for (int i = 0; i < static_cast<int>(std::size(slots)); ++i) {
        slots[i].x = SlotX(i);
        slots[i].y = SlotY(i);
    }
}

// Expected arming and first move for one straight stream. After a move, x changes by side × vx ×
// kFrame and y by vy × kFrame.
struct StraightCase {
    ZakoStream stream;
    void (*placeSlots)();
    float originX, originY;
    int vyBase, vyRange;  // vy = vyBase + random(vyRange), no draw when 0
    float vx;
    int side;
};

// Record 1 is already flying: it is left alone and draws no number.
TEST_F(ZakoBulletsTest, ShotStreamsArmEachFreeRecordAtItsSlotWithTheStreamsSpeeds) {
    const StraightCase cases[] = {
        {ZakoStream::ZakoIShot1, [] { PlaceSlots(ZakoI); }, 22, 50, 140, 70, 0, 0},
        {ZakoStream::ZakoIShot3, [] { PlaceSlots(ZakoI); }, 22, 50, 150, 0, 20, +1},
        {ZakoStream::ZakoJShot2, [] { PlaceSlots(ZakoJ); }, 32, 50, 100, 50, 30, -1},
        {ZakoStream::ZakoKShot3, [] { PlaceSlots(ZakoK); }, 32, 50, 100, 50, 30, +1},
        {ZakoStream::ZakoLShot4, [] { PlaceSlots(ZakoL); }, 32, 70, 100, 50, 46, -1},
        {ZakoStream::ZakoMShot1, [] { PlaceSlots(ZakoM); }, 32, 50, 100, 30, 0, 0},
        {ZakoStream::ZakoNShot3, [] { PlaceSlots(ZakoN); }, 32, 50, 100, 30, 30, +1},
        {ZakoStream::ZakoOShot2, [] { PlaceSlots(ZakoO); }, 22, 50, 90, 0, 20, -1},
        {ZakoStream::ZakoPShot5, [] { PlaceSlots(ZakoP); }, 42, 50, 96, 0, 20, +1},
        {ZakoStream::ZakoQShot2, [] { PlaceSlots(ZakoQ); }, 112, 50, 105, 0, 10, -1},
        {ZakoStream::ZakoRShot5, [] { PlaceSlots(ZakoR); }, 112, 50, 96, 0, 20, +1},
        {ZakoStream::ZakoSShot1, [] { PlaceSlots(ZakoS); }, 37, 40, 130, 0, 0, 0},
        {ZakoStream::ZakoTShot2, [] { PlaceSlots(ZakoT); }, 37, 44, 130, 0, 20, -1},
        {ZakoStream::ZakoUShot4, [] { PlaceSlots(ZakoU); }, 37, 30, 130, 0, 40, -1},
        {ZakoStream::ZakoVShot3, [] { PlaceSlots(ZakoV); }, 37, 44, 130, 0, 20, +1},
        {ZakoStream::ZakoWShot5, [] { PlaceSlots(ZakoW); }, 42, 30, 130, 0, 40, +1},
        {ZakoStream::ZakoXShot1, [] { PlaceSlots(ZakoX); }, 37, 40, 130, 0, 0, 0},
    };
    for (const StraightCase& c : cases) {
        const ZakoStreamRow& s = Stream(c.stream);
        SCOPED_TRACE(s.name);
        auto* records = static_cast<BulletRecord*>(s.records);
        c.placeSlots();
        ParkAll(s);
        // An in-flight record with x 1, y 2, vx 3 and vy 4, values no slot would give, so any
        // rewrite by fire would show.
        records[1] = BulletRecord{0, 0, 1, 2, 3, 4, 0, 1};
        // Re-seeding before both the expected draws and fire makes the two rand() sequences
        // identical. Record 1 takes no draw, matching a fire that skips the flying record without
        // drawing.
        std::srand(11);
        std::vector<int> vy;
        for (int i = 0; i < s.count; ++i)
            vy.push_back(i == 1 ? 4 : c.vyBase + (c.vyRange ? std::rand() % c.vyRange : 0));
        std::srand(11);
        Routines(s).fire(0);
        for (int i = 0; i < s.count; ++i) {
            const BulletRecord& r = records[i];
            EXPECT_EQ(r.active, 1);
            EXPECT_EQ(r.x, i == 1 ? 1 : SlotX(i) + c.originX) << i;
            EXPECT_EQ(r.y, i == 1 ? 2 : SlotY(i) + c.originY) << i;
            EXPECT_EQ(r.vy, vy[i]) << i;
            EXPECT_EQ(r.vx, i == 1 ? 3 : c.vx) << i;
        }
        Routines(s).move(0);
        const BulletRecord& r = records[0];
        // Example: ZakoIShot3 from slot 0 starts at x 150 + 22 = 172. With vx 20 and side +1, one
        // move takes it to 172 + 20/64 = 172.3125.
        EXPECT_EQ(r.y, SlotY(0) + c.originY + vy[0] * kFrame);
        EXPECT_EQ(r.x, SlotX(0) + c.originX + c.side * c.vx * kFrame);
    }
}

TEST_F(ZakoBulletsTest, ColumnsArmARunOfFiveOnOnePointPerSlotFallingAtFiveSpeeds) {
    // The column's launch height below the slot and its sideways speed. Every run leaves the slot
    // 30 px across.
    struct ColumnCase {
        ZakoStream stream;
        float originY, vx;
    };
    const ColumnCase cases[] = {
        {ZakoStream::ZakoLColumn1, 70, 0}, {ZakoStream::ZakoLColumn2, 67, -8}, {ZakoStream::ZakoLColumn3, 67, 8},
        {ZakoStream::ZakoLColumn4, 63, -17}, {ZakoStream::ZakoLColumn5, 63, 17},
    };
    for (const ColumnCase& c : cases) {
        const ZakoStreamRow& s = Stream(c.stream);
        SCOPED_TRACE(s.name);
        PlaceSlots(ZakoL);
        auto* records = static_cast<BulletRecord*>(s.records);
        Routines(s).fire(0);
        Routines(s).move(0);
        // Records are laid out run by run, so slot i's run occupies indices i × kZakoLColumnRun up
        // to the next run.
        for (int i = 0; i < kZakoLSlots; ++i) {
            for (int j = 0; j < kZakoLColumnRun; ++j) {
                const BulletRecord& r = records[i * kZakoLColumnRun + j];
                EXPECT_EQ(r.active, 1);
                // Within a run, the speeds rise by 20 from 140, one speed per place in the run.
                EXPECT_EQ(r.vy, 140 + 20 * j);
                EXPECT_EQ(r.vx, c.vx);
                EXPECT_EQ(r.x, SlotX(i) + 30 + c.vx * kFrame) << i << "," << j;
                EXPECT_EQ(r.y, SlotY(i) + c.originY + (140 + 20 * j) * kFrame) << i << "," << j;
            }
        }
        // The fastest record of run 2 leaves alone and is armed again at the slot's new place.
        records[2 * kZakoLColumnRun + 4].y = 481;
        Routines(s).move(0);
        // The slot moves before the next fire, so the re-armed record's height shows that it left
        // from the slot's new place.
        ZakoL[2].y = 200;
        Routines(s).fire(0);
        EXPECT_EQ(records[2 * kZakoLColumnRun + 4].y, 200 + c.originY);
        // Record 3 has fallen two steps at 140 + 20 × 3 = 200 px/s, that is 60 + originY + 6.25,
        // and was not re-armed.
        EXPECT_EQ(records[2 * kZakoLColumnRun + 3].y, SlotY(2) + c.originY + 2 * 200 * kFrame);
    }
}

// Expected draws for an aimed stream. A range of −1 means the field is not written and stays 0
// from ParkAll; a range of 0 means the base is used without calling rand().
struct AimedShotCase {
    ZakoStream stream;
    void (*placeSlots)();
    float originX, originY;
    int spare1Base, spare1Range;  // range -1: not written; 0: the base, no draw
    int spare2Base, spare2Range;
    int speedBase;
};

TEST_F(ZakoBulletsTest, AimedShotsArmFromTheirSlotsAimedAtTheShipWithTheirDrawsInOrder) {
    const AimedShotCase cases[] = {
        {ZakoStream::ZakoDShot, [] { PlaceSlots(ZakoD); }, 32, 50, 30, 40, 80, 80, 100},
        {ZakoStream::ZakoEShot, [] { PlaceSlots(ZakoE); }, 32, 50, 30, 40, 80, 80, 100},
        {ZakoStream::ZakoFShot, [] { PlaceSlots(ZakoF); }, 32, 50, 0, -1, 80, 80, 100},
        {ZakoStream::ZakoGShot, [] { PlaceSlots(ZakoG); }, 32, 50, 0, -1, 100, 70, 100},
        {ZakoStream::ZakoHShot, [] { PlaceSlots(ZakoH); }, 32, 50, 0, -1, 70, 110, 100},
        {ZakoStream::ZakoACShot, [] { PlaceSlots(ZakoAC); }, 42, 50, 300, 0, 300, 0, 210},
        {ZakoStream::ZakoAFShot, [] { PlaceSlots(ZakoAF); }, 42, 50, 300, 0, 300, 0, 210},
    };
    PlayerX = 330;
    PlayerY = 20;  // above some launch points, below others
    // Calling rand() only when range > 0 keeps the expected sequence in step with a fire that
    // takes no draw for fixed values.
    auto take = [](int base, int range) { return range > 0 ? base + std::rand() % range : base; };
    for (const AimedShotCase& c : cases) {
        const ZakoStreamRow& s = Stream(c.stream);
        SCOPED_TRACE(s.name);
        c.placeSlots();
        ParkAll(s);
        std::srand(23);
        struct Expected {
            float spare1, spare2, speed;
        };
        std::vector<Expected> expected;
        for (int i = 0; i < s.count; ++i) {
            const float spare1 = c.spare1Range < 0 ? 0 : take(c.spare1Base, c.spare1Range);
            const float spare2 = take(c.spare2Base, c.spare2Range);
            // For each record the draws come in the order spare1, spare2, speed, and speed is
            // always drawn with range 100. Fire must draw in that same order for the values to
            // match.
            expected.push_back({spare1, spare2, static_cast<float>(take(c.speedBase, 100))});
        }
        std::srand(23);
        Routines(s).fire(0);
        WithRecords(s, [&](auto* records) {
            // The checks compile only for layouts that have spare1 and speed. For any other layout
            // this block is empty and checks nothing.
            if constexpr (requires { records[0].spare1; records[0].speed; }) {
                for (int i = 0; i < s.count; ++i) {
                    const auto& r = records[i];
                    const float x = SlotX(i) + c.originX, y = SlotY(i) + c.originY;
                    EXPECT_EQ(r.active, 1);
                    EXPECT_EQ(r.x, x);
                    EXPECT_EQ(r.y, y);
                    EXPECT_EQ(r.x0, x);
                    EXPECT_EQ(r.y0, y);
                    EXPECT_EQ(r.spare1, expected[i].spare1) << i;
                    EXPECT_EQ(r.spare2, expected[i].spare2) << i;
                    EXPECT_EQ(r.speed, expected[i].speed) << i;
                    // The aim point is the ship's position plus 22 on each axis. The stored
                    // offsets and heading both follow from it.
                    EXPECT_EQ(r.dx, PlayerX + 22 - x);
                    EXPECT_EQ(r.dy, PlayerY + 22 - y);
                    EXPECT_FLOAT_EQ(r.angle, StreamAim(r.dx, r.dy));
                }
            }
        });
        // Flying records are not armed again; a parked one is.
        Routines(s).fire(0);
        EXPECT_EQ(ActiveCount(s), s.count);
    }
}

TEST_F(ZakoBulletsTest, BurstsArmEveryRecordFromTheirFixedSlotAtRisingSpeeds) {
    // Each burst leaves one fixed slot, and its records start together at rising speeds listed in
    // order.
    struct BurstCase {
        ZakoStream stream;
        void (*placeSlots)();
        int slot;
        float originX, originY;
        std::vector<float> speeds;
    };
    const BurstCase cases[] = {
        {ZakoStream::ZakoJBurst1, [] { PlaceSlots(ZakoJ); }, 0, 30, 50, {120, 160, 200, 240}},
        {ZakoStream::ZakoKBurst2, [] { PlaceSlots(ZakoK); }, 1, 30, 50, {120, 160, 200, 240, 280}},
        {ZakoStream::ZakoMBurst1, [] { PlaceSlots(ZakoM); }, 0, 30, 40, {120, 160, 200, 240}},
        {ZakoStream::ZakoNBurst2, [] { PlaceSlots(ZakoN); }, 1, 30, 40, {120, 160, 200, 240, 280}},
        {ZakoStream::ZakoYBurst2, [] { PlaceSlots(ZakoY); }, 1, 40, 50, {200, 230, 260, 290, 340}},
        {ZakoStream::ZakoZBurst1, [] { PlaceSlots(ZakoZ); }, 0, 40, 50, {230, 270, 310, 350}},
        {ZakoStream::ZakoAABurst1, [] { PlaceSlots(ZakoAA); }, 0, 40, 50, {80, 100, 120, 140}},
        {ZakoStream::ZakoABBurst2, [] { PlaceSlots(ZakoAB); }, 1, 40, 50, {80, 100, 120, 140, 160}},
        {ZakoStream::ZakoAGBurst1, [] { PlaceSlots(ZakoAG); }, 0, 50, 50, {260, 280, 300, 320}},
        {ZakoStream::ZakoAHBurst2, [] { PlaceSlots(ZakoAH); }, 1, 50, 50, {260, 280, 300, 320, 340}},
    };
    PlayerX = 100;
    PlayerY = 400;
    for (const BurstCase& c : cases) {
        const ZakoStreamRow& s = Stream(c.stream);
        SCOPED_TRACE(s.name);
        c.placeSlots();
        ParkAll(s);
        // The speed table must match the stream's record count, or the per-record checks would
        // read past it.
        ASSERT_EQ(s.count, static_cast<int>(c.speeds.size()));
        auto* records = static_cast<AimedBulletRecord*>(s.records);
        Routines(s).fire(3);  // whichever slot asks, the burst leaves its own slot
        const float x = SlotX(c.slot) + c.originX, y = SlotY(c.slot) + c.originY;
        for (int j = 0; j < s.count; ++j) {
            EXPECT_EQ(records[j].active, 1);
            EXPECT_EQ(records[j].x, x);
            EXPECT_EQ(records[j].y, y);
            EXPECT_EQ(records[j].speed, c.speeds[j]);
            // All records of a burst share one heading, taken once from the launch point toward
            // the ship plus 22.
            EXPECT_FLOAT_EQ(records[j].angle, StreamAim(PlayerX + 22 - x, PlayerY + 22 - y));
        }
        // The line stretches along the aim.
        Routines(s).move(0);
        // Rising speeds make each record, after one move, farther from the launch point than the
        // one before it.
        for (int j = 1; j < s.count; ++j)
            EXPECT_GT(std::hypot(records[j].x - x, records[j].y - y), std::hypot(records[j - 1].x - x, records[j - 1].y - y));
    }
}

// ---- Timed streams ----------------------------------------------------------------------------------

struct TimedCase {
    // A timed stream arms one group of records each time its call counter reaches the next
    // threshold and wraps its timers at period.
    ZakoStream stream;
    void (*placeSlots)();
    int slot;
    float originX, originY, speed;
    int period, groupSize;
    std::vector<int> thresholds;
    double step;       // radians between neighbours
    int centre;        // the place that flies at the aim point
    bool turnByIndex;  // the ring turns by the record's index in the array
};

TEST_F(ZakoBulletsTest, FansAndTheRingArmEachGroupOnItsCallTurnedByPlace) {
    // Neighbouring fan bullets are 2π/30 (12°) apart; ring bullets are 2π/12 (30°) apart.
    const double fan = 2 * kPi<double> / 30, ring = 2 * kPi<double> / 12;
    const std::vector<int> alFans = {60, 120, 180, 240, 300};
    const TimedCase cases[] = {
        {ZakoStream::ZakoJFan, [] { PlaceSlots(ZakoJ); }, 0, 32, 40, 180, 250, 5, {40, 80, 120, 160, 200}, fan, 2, false},
        {ZakoStream::ZakoKFan, [] { PlaceSlots(ZakoK); }, 0, 32, 40, 180, 250, 5, {40, 80, 120, 160, 200}, fan, 2, false},
        {ZakoStream::ZakoALFan1, [] { PlaceSlots(ZakoAL); }, 0, 112, 70, 150, 370, 5, alFans, fan, 2, false},
        {ZakoStream::ZakoALFan2, [] { PlaceSlots(ZakoAL); }, 0, 2, 70, 160, 370, 5, alFans, fan, 2, false},
        {ZakoStream::ZakoALFan3, [] { PlaceSlots(ZakoAL); }, 0, 222, 70, 160, 370, 5, alFans, fan, 2, false},
        {ZakoStream::ZakoAMFan, [] { PlaceSlots(ZakoAM); }, 0, 92, 70, 130, 430, 5, {70, 140, 210, 280, 350}, fan, 2, false},
        {ZakoStream::ZakoAMRing, [] { PlaceSlots(ZakoAM); }, 0, 92, 32, 150, 660, 12,
         {60, 120, 180, 240, 300, 360, 420, 480, 540, 600}, ring, 0, true},
    };
    PlayerX = 260;
    PlayerY = 380;
    for (const TimedCase& c : cases) {
        const ZakoStreamRow& s = Stream(c.stream);
        SCOPED_TRACE(s.name);
        c.placeSlots();
        const float x = SlotX(c.slot) + c.originX, y = SlotY(c.slot) + c.originY;
        // Fans and the ring aim at the ship plus 20, not the 22 the aimed shots use.
        const double aim = StreamAim(PlayerX + 20 - x, PlayerY + 20 - y);
        // A record of group 1 still flying when its group comes is skipped; the others are armed.
        const int flying = c.groupSize + 2;
        Launch(s, flying, 10, 20, 0);
        int call = 0;
        for (size_t g = 0; g < c.thresholds.size(); ++g) {
            // Calls short of the threshold arm nothing, so the count stays where the previous
            // group left it.
            while (call < c.thresholds[g] - 1) {
                Routines(s).fire(0);
                ++call;
            }
            // Before group g, g whole groups are active. The extra flying record counts on top
            // only while its group is not yet armed (g ≤ 1). Afterwards it is part of group 1,
            // which is armed around it.
            ASSERT_EQ(ActiveCount(s), static_cast<int>(g * c.groupSize) + (g <= 1 ? 1 : 0)) << "group " << g;
            Routines(s).fire(0);
            ++call;
            ASSERT_EQ(ActiveCount(s), static_cast<int>((g + 1) * c.groupSize) + (g == 0 ? 1 : 0)) << "group " << g;
            WithRecords(s, [&](auto* records) {
                if constexpr (requires { records[0].timer; records[0].angle; }) {
                for (int k = 0; k < c.groupSize; ++k) {
                    const int i = static_cast<int>(g) * c.groupSize + k;
                    const auto& r = records[i];
                    if (i == flying) {
                        EXPECT_EQ(r.x, 10);
                        continue;
                    }
                    EXPECT_EQ(r.x, x);
                    EXPECT_EQ(r.y, y);
                    EXPECT_EQ(r.speed, c.speed);
                    // Fans turn by place within the group, so with centre 2 the middle record of
                    // five flies at the aim. The ring turns by array index: record 12g gets aim +
                    // g × 360°, which is the aim again.
                    const int place = (c.turnByIndex ? i : k) - c.centre;
                    // Comparing cosines and sines makes whole turns of 2π irrelevant to the check.
                    EXPECT_NEAR(std::cos(r.angle), std::cos(aim + place * c.step), 1e-5) << i;
                    EXPECT_NEAR(std::sin(r.angle), std::sin(aim + place * c.step), 1e-5) << i;
                }
                }
            });
        }
        // Up to the period nothing more; the call that reaches it wraps the timers and arms nothing.
        WithRecords(s, [&](auto* records) {
            for (int i = 0; i < s.count; ++i) records[i].active = 0;  // the timers run on
        });
        // From the last threshold up to period, each call arms nothing even though every record is
        // free again.
        while (call < c.period) {
            Routines(s).fire(0);
            ++call;
            ASSERT_EQ(ActiveCount(s), 0) << "call " << call;
        }
        WithRecords(s, [&](auto* records) {
            if constexpr (requires { records[0].timer; }) {
                // After the call that reaches the period, the timer is back at 0, so the cycle
                // restarts.
                EXPECT_EQ(records[0].timer, 0);
            }
        });
        // Reaching the first threshold again re-arms exactly one group.
        for (int more = 0; more < c.thresholds[0]; ++more) Routines(s).fire(0);
        EXPECT_EQ(ActiveCount(s), c.groupSize);
    }
}

TEST_F(ZakoBulletsTest, TheRingsFirstBulletOfEachGroupFliesAtTheAimPointAndTheSeventhAway) {
    // Only slot 0 of AM matters: every ring group leaves from its spot, 92 across and 32 down.
    PlaceSlots(ZakoAM);
    const float x = SlotX(0) + 92, y = SlotY(0) + 32;
    const double aim = StreamAim(PlayerX + 20 - x, PlayerY + 20 - y);
    for (int g = 0; g < 10; ++g) {
        // Spawning records 0 and 6 of group g: record 6 is 6 × 30° = 180° from the aim, so its
        // cosine and sine are negated.
        SpawnZakoAMRing(12 * g);
        SpawnZakoAMRing(12 * g + 6);
        EXPECT_NEAR(std::cos(ZakoAMRing[12 * g].angle), std::cos(aim), 1e-4) << g;
        EXPECT_NEAR(std::sin(ZakoAMRing[12 * g].angle), std::sin(aim), 1e-4) << g;
        EXPECT_NEAR(std::cos(ZakoAMRing[12 * g + 6].angle), -std::cos(aim), 1e-4) << g;
        EXPECT_NEAR(std::sin(ZakoAMRing[12 * g + 6].angle), -std::sin(aim), 1e-4) << g;
    }
    // A fan's spawn turns by the record's place after the group's first record.
    SpawnZakoALFan2(7, 5);
    PlaceSlots(ZakoAL);
    const float fx = SlotX(0) + 2, fy = SlotY(0) + 70;
    // Record 8 of a group starting at 5 is place 3. Less the centre 2, that gives one step of 12°
    // past the aim.
    SpawnZakoALFan2(8, 5);
    EXPECT_FLOAT_EQ(ZakoALFan2[8].angle,
                    static_cast<float>(StreamAim(PlayerX + 20 - fx, PlayerY + 20 - fy) + 2 * kPi<double> / 30));
    // An armed record is not armed again.
    ZakoAL[0].x = 400;
    SpawnZakoALFan2(8, 5);
    EXPECT_EQ(ZakoALFan2[8].x, fx);
}

// ---- Volleys ----------------------------------------------------------------------------------------

TEST_F(ZakoBulletsTest, VolleysArmPairsUnderTheTwoGunsInThreeBurstsOfTheirCycle) {
    // Each volley's pair leaves two guns set at fixed offsets across the slot, and both bullets
    // start 130 below it.
    struct VolleyCase {
        ZakoStream stream;
        void (*placeSlots)();
        float leftGun, rightGun;
    };
    const VolleyCase cases[] = {
        {ZakoStream::ZakoALVolley1, [] { PlaceSlots(ZakoAL); }, 60, 140},
        {ZakoStream::ZakoALVolley2, [] { PlaceSlots(ZakoAL); }, 60, 140},
        {ZakoStream::ZakoAMVolley1, [] { PlaceSlots(ZakoAM); }, 40, 120},
        {ZakoStream::ZakoAMVolley2, [] { PlaceSlots(ZakoAM); }, 40, 120},
    };
    // The pairs arm at these calls: two full bursts of three, then two pairs before the cycle of
    // 150 wraps.
    const int thresholds[] = {10, 20, 30, 70, 80, 90, 130, 140};
    for (const VolleyCase& c : cases) {
        const ZakoStreamRow& s = Stream(c.stream);
        SCOPED_TRACE(s.name);
        c.placeSlots();
        auto* records = static_cast<RingBulletRecord*>(s.records);
        int call = 0;
        for (int p = 0; p < 8; ++p) {
            while (call < thresholds[p] - 1) {
                Routines(s).fire(0);
                ++call;
            }
            // Pair p occupies records 2p and 2p + 1, so the active count climbs by two per
            // threshold.
            ASSERT_EQ(ActiveCount(s), 2 * p);
            Routines(s).fire(0);
            ++call;
            ASSERT_EQ(ActiveCount(s), 2 * p + 2);
            EXPECT_EQ(records[2 * p].x, SlotX(0) + c.leftGun);
            EXPECT_EQ(records[2 * p + 1].x, SlotX(0) + c.rightGun);
            EXPECT_EQ(records[2 * p].y, SlotY(0) + 130);
            EXPECT_EQ(records[2 * p + 1].y, SlotY(0) + 130);
        }
        // The 150th call wraps the timers; pairs 8 and 9 never come, cycle after cycle.
        for (; call < 2 * 150 + 5; ++call) Routines(s).fire(0);
        // Only eight thresholds exist, so records 16 to 19 are never armed.
        for (int i = 16; i < 20; ++i) EXPECT_EQ(records[i].active, 0) << i;
        EXPECT_EQ(records[0].timer, 5);
    }
    // Arming either bullet of a pair places both side by side; only the armed one gets its height.
    PlaceSlots(ZakoAL);
    ParkAll(Stream(ZakoStream::ZakoALVolley1));
    // Arming record 5 with partner 4 sets both x values, but only record 5 is lifted to its height
    // and made active.
    SpawnZakoALVolley1(5, 4);
    EXPECT_EQ(ZakoALVolley1[4].x, SlotX(0) + 60);
    EXPECT_EQ(ZakoALVolley1[5].x, SlotX(0) + 140);
    EXPECT_EQ(ZakoALVolley1[4].y, 500);
    EXPECT_EQ(ZakoALVolley1[4].active, 0);
    EXPECT_EQ(ZakoALVolley1[5].y, SlotY(0) + 130);
}

TEST_F(ZakoBulletsTest, SecondVolleysSpreadEveryRecordSidewaysWhileTheyFall) {
    ParkAll(Stream(ZakoStream::ZakoALVolley2));
    ParkAll(Stream(ZakoStream::ZakoALVolley1));
    Launch(Stream(ZakoStream::ZakoALVolley2), 0, 200, 100, 0);
    Launch(Stream(ZakoStream::ZakoALVolley2), 1, 280, 100, 0);
    Launch(Stream(ZakoStream::ZakoALVolley1), 0, 200, 100, 0);
    // Both volley kinds move once from the same start, so their side drift can be compared.
    MoveZakoALVolley2(0);
    MoveZakoALVolley1(0);
    // Even records of a second volley drift left and odd ones right at 120 px/s: 200 − 1.875 and
    // 280 + 1.875.
    EXPECT_EQ(ZakoALVolley2[0].x, 200 - 120 * kFrame);
    EXPECT_EQ(ZakoALVolley2[1].x, 280 + 120 * kFrame);
    EXPECT_EQ(ZakoALVolley2[0].y, 100 + 250 * kFrame);
    // The move rewrites vy to the second volleys' fall speed of 250 whatever the record held.
    EXPECT_EQ(ZakoALVolley2[0].vy, 250);
    // Parked records drift too, at the park height.
    EXPECT_EQ(ZakoALVolley2[2].x, -500 - 120 * kFrame);
    EXPECT_EQ(ZakoALVolley2[3].x, -500 + 120 * kFrame);
    EXPECT_EQ(ZakoALVolley2[3].y, 500);
    // The first volley has no side drift and falls at 280.
    EXPECT_EQ(ZakoALVolley1[0].x, 200);
    EXPECT_EQ(ZakoALVolley1[0].y, 100 + 280 * kFrame);
    EXPECT_EQ(ZakoALVolley1[1].x, -500);
}

// ---- Blocks -----------------------------------------------------------------------------------------

TEST_F(ZakoBulletsTest, BlocksArmInFormationAndPutTheWholeBlockBackWhenOneIsFree) {
    struct Formation {
        ZakoStream stream;
        void (*place)();
        std::vector<std::pair<float, float>> offsets;
    };
    // Offsets from the slot, one per record in array order. Record 2 of both shapes lies 120 px
    // down, the deepest spot.
    const std::vector<std::pair<float, float>> square = {{120, 90}, {120, 120}, {60, 120}, {60, 90}};
    const std::vector<std::pair<float, float>> tall = {{120, 60}, {120, 105}, {120, 120}, {60, 120}, {60, 105}, {60, 60}};
    const Formation cases[] = {
        {ZakoStream::ZakoANBlock, [] { PlaceSlots(ZakoAN); }, square},
        {ZakoStream::ZakoAOBlock, [] { PlaceSlots(ZakoAO); }, square},
        {ZakoStream::ZakoAPBlock, [] { PlaceSlots(ZakoAP); }, square},
        {ZakoStream::ZakoAQBlock, [] { PlaceSlots(ZakoAQ); }, square},
        {ZakoStream::ZakoARBlock, [] { PlaceSlots(ZakoAR); }, tall},
        {ZakoStream::ZakoASBlock, [] { PlaceSlots(ZakoAS); }, tall},
        {ZakoStream::ZakoATBlock, [] { PlaceSlots(ZakoAT); },
         {{240, 60}, {240, 105}, {240, 120}, {40, 120}, {40, 105}, {40, 60}}},
    };
    for (const Formation& c : cases) {
        const ZakoStreamRow& s = Stream(c.stream);
        SCOPED_TRACE(s.name);
        c.place();
        auto* records = static_cast<BulletRecord*>(s.records);
        ASSERT_EQ(s.count, static_cast<int>(c.offsets.size()));
        // Checks that every record is active and stands at the slot plus its own offset.
        auto expectFormation = [&](float ex, float ey) {
            for (int j = 0; j < s.count; ++j) {
                EXPECT_EQ(records[j].active, 1);
                EXPECT_EQ(records[j].x, ex + c.offsets[j].first) << j;
                EXPECT_EQ(records[j].y, ey + c.offsets[j].second) << j;
            }
        };
        Routines(s).fire(0);
        expectFormation(SlotX(0), SlotY(0));
        Routines(s).move(0);
        // Record 2 starts 120 below the slot, so after a fall it must be lower than that.
        const float fallenY = records[2].y;
        EXPECT_GT(fallenY, SlotY(0) + 120);
        Routines(s).fire(0);  // every record flying: nothing changes
        EXPECT_EQ(records[2].y, fallenY);
        // Freeing one record is enough: the next fire puts the whole block, flying records
        // included, back in formation at the slot.
        records[1].active = 0;
        Routines(s).fire(0);
        expectFormation(SlotX(0), SlotY(0));
    }
}

TEST_F(ZakoBulletsTest, BlockDriftGrowsWithTheNumberOfActiveRecords) {
    PlaceSlots(ZakoAP);
    FireZakoAPBlock(0);
    // Records 0 and 3 are the outer pair that drifts, while record 1 stays put across.
    const float x0 = ZakoAPBlock[0].x, x3 = ZakoAPBlock[3].x, x1 = ZakoAPBlock[1].x;
    MoveZakoAPBlock(0);
    // 4 × 20 = 80 px/s gives 1.25 px per step: record 0 moves right and record 3 left.
    EXPECT_EQ(ZakoAPBlock[0].x, x0 + 4 * 20 * kFrame);  // four active records: 80 px/s
    EXPECT_EQ(ZakoAPBlock[3].x, x3 - 4 * 20 * kFrame);
    // Record 1 keeps its x and falls at 150, the AP block's speed.
    EXPECT_EQ(ZakoAPBlock[1].x, x1);
    EXPECT_EQ(ZakoAPBlock[1].vy, 150);
    EXPECT_EQ(ZakoAPBlock[1].y, SlotY(0) + 120 + 150 * kFrame);
    ZakoAPBlock[1].active = 0;
    ZakoAPBlock[3] = BulletRecord{0, 0, -500, 500, 0, 0, 0, 0};
    MoveZakoAPBlock(0);
    // The second move, with two active records, adds 2 × 20/64 to the first move's 4 × 20/64, a
    // total of 6 × 20 × kFrame.
    EXPECT_EQ(ZakoAPBlock[0].x, x0 + 6 * 20 * kFrame);  // two active records this time
    EXPECT_EQ(ZakoAPBlock[3].x, -500 - 2 * 20 * kFrame);  // parked, and shifted all the same
    EXPECT_EQ(ZakoAPBlock[3].y, 500);
    // The wide block of AT closes toward its middle, and falls at 180.
    PlaceSlots(ZakoAT);
    FireZakoATBlock(0);
    const float a0 = ZakoATBlock[0].x, a5 = ZakoATBlock[5].x;
    MoveZakoATBlock(0);
    // Six active records drift 6 × 28 = 168 px/s. Record 0, 240 across, moves left and record 5,
    // 40 across, moves right, toward the middle.
    EXPECT_EQ(ZakoATBlock[0].x, a0 - 6 * 28 * kFrame);
    EXPECT_EQ(ZakoATBlock[5].x, a5 + 6 * 28 * kFrame);
    EXPECT_EQ(ZakoATBlock[2].y, SlotY(0) + 120 + 180 * kFrame);
}

// ---- Drawing ----------------------------------------------------------------------------------------

// Every bullet picture a strip whose cell n is red 8(n + 1) with a little blue, so a pixel tells
// which cell was drawn and how many times.
class ZakoBulletsDrawTest : public PlayFieldTest {
protected:
    // Each bullet picture is replaced by a strip whose cell colour tells it apart, and the back
    // buffer is cleared, so unreached pixels read 0.
    void SetUp() override {
        PlayFieldTest::SetUp();
        std::srand(3);
        ResetGameState();
        struct Strip {
            int* object;
            int cellWidth, cellHeight, cells;
        };
        // Each entry gives the picture's cell size and number of cells. A record's frame past the
        // cell count shows how each family wraps its frames.
        const Strip strips[] = {
            {&VAL11Sprite, 16, 16, 1},   {&VAL12Sprite, 16, 16, 1},   {&VAL13Sprite, 16, 16, 1},
            {&VAL1Sprite, 16, 16, 16},   {&VAL2Sprite, 16, 16, 16},   {&VAL3Sprite, 16, 16, 16},
            {&VAL1624Sprite, 16, 16, 24}, {&VAL201Sprite, 20, 20, 7},  {&VAL2024Sprite, 20, 20, 24},
            {&VALL20Sprite, 20, 20, 1},
        };
        for (const Strip& strip : strips) {
            *strip.object = MakeSprite(strip.cellWidth * strip.cells, strip.cellHeight,
                                       [&](int x, int) { return Cell(x / strip.cellWidth); });
            // A sprite id of 0 is taken as a failed creation; the test stops before drawing with
            // it.
            ASSERT_NE(*strip.object, 0);
        }
        // The volleys' cells in small steps that twenty additive passes cannot saturate.
        VAL405Sprite = MakeSprite(200, 40, [&](int x, int) {
            const int cell = x / 40;
            // Five 40-px cells: cells 0 and 1 are blue only, cell 2 green and blue, cell 3 all
            // three, cell 4 red and blue.
            return Colour(cell >= 3 ? 8 : 0, cell == 2 || cell == 3 ? 8 : 0, 8);
        });
        ASSERT_NE(VAL405Sprite, 0);
        kuDraw::Clear();
    }

    // Works for any record type with x, y, frame and active, so one helper sets up records of
    // every layout.
    template <class Rec>
    static void Put(Rec& r, float x, float y, int frame, int active) {
        r.x = x;
        r.y = y;
        r.frame = frame;
        r.active = active;
    }

    // Converts to the back buffer's own pixel format, so expected values compare directly with
    // BackPixel.
    uint16_t Colour(int r, int g, int b) const {
        return static_cast<uint16_t>(plat::ColorToPixel(BackBuffer->Format(), plat::Rgb(r, g, b)));
    }
    // times scales both channels to model that many additive passes. Cell(1, 2) is (32, 0, 16).
    uint16_t Cell(int n, int times = 1) const { return Colour(8 * (n + 1) * times, 0, 8 * times); }
};

TEST_F(ZakoBulletsDrawTest, ShotStreamsDrawTheirCellAndAnimateAsTheirFamilySays) {
    // L: active records only, 16 cells, the frame wrapping after the last.
    ZakoLShot4[0] = BulletRecord{15, 0, 200.9f, 100, 0, 0, 0, 1};
    ZakoLShot4[1] = BulletRecord{4, 0, 300, 100, 0, 0, 0, 0};  // not in flight: neither drawn nor animated
    DrawZakoLShot4(0);
    EXPECT_EQ(BackPixel(200, 100), Cell(15));
    EXPECT_EQ(BackPixel(215, 115), Cell(15));
    // The 16-px cell covers columns 200 to 215, so column 216 stays clear.
    EXPECT_EQ(BackPixel(216, 100), 0);
    EXPECT_EQ(BackPixel(300, 100), 0);
    EXPECT_EQ(ZakoLShot4[0].frame, 0);
    EXPECT_EQ(ZakoLShot4[1].frame, 4);
    // P: every record drawn and animated, in flight or not.
    ZakoPShot2[0] = BulletRecord{2, 0, 150, 200, 0, 0, 0, 0};
    ZakoPShot2[1].frame = 9;
    DrawZakoPShot2(0);
    EXPECT_EQ(BackPixel(150, 200), Cell(2));
    EXPECT_EQ(ZakoPShot2[0].frame, 3);
    EXPECT_EQ(ZakoPShot2[1].frame, 10);
    // Q to X and the static streams of I to P: the first cell, the frame untouched.
    ZakoQShot1[0] = BulletRecord{6, 0, 400, 300, 0, 0, 0, 1};
    ZakoIShot1[0] = BulletRecord{6, 0, 400, 350, 0, 0, 0, 1};
    DrawZakoQShot1(0);
    DrawZakoIShot1(0);
    EXPECT_EQ(BackPixel(400, 300), Cell(0));
    EXPECT_EQ(BackPixel(400, 350), Cell(0));
    EXPECT_EQ(ZakoQShot1[0].frame, 6);
    EXPECT_EQ(ZakoIShot1[0].frame, 6);
    // Positions are truncated toward zero: y -0.9 draws from row 0, so row 15 is the sprite's last.
    ZakoSShot1[0] = BulletRecord{0, 0, 450, -0.9f, 0, 0, 0, 1};
    DrawZakoSShot1(0);
    EXPECT_EQ(BackPixel(450, 15), Cell(0));
    EXPECT_EQ(BackPixel(450, 16), 0);
}

TEST_F(ZakoBulletsDrawTest, AimedStreamsDrawTheirCellsAndWrapTheirFrames) {
    // Aimed single shots: active records only, 24 cells.
    Put(ZakoGShot[0], 200, 50, 23, 1);
    Put(ZakoGShot[1], 250, 50, 5, 0);
    DrawZakoGShot(0);
    EXPECT_EQ(BackPixel(200, 50), Cell(23));
    EXPECT_EQ(ZakoGShot[0].frame, 0);
    EXPECT_EQ(BackPixel(250, 50), 0);
    EXPECT_EQ(ZakoGShot[1].frame, 5);
    // Bursts: every record, a stopped one included; a reset frame past the strip wraps to 0.
    Put(ZakoAGBurst1[2], 300, 150, 7, 0);
    ZakoJBurst2[0].frame = 9;
    DrawZakoAGBurst1(0);
    DrawZakoJBurst2(0);
    EXPECT_EQ(BackPixel(319, 169), Cell(7));
    EXPECT_EQ(ZakoAGBurst1[2].frame, 8);
    EXPECT_EQ(ZakoJBurst2[0].frame, 0);
    // Fans: every record, 16 cells.
    Put(ZakoALFan1[3], 400, 300, 15, 0);
    DrawZakoALFan1(0);
    EXPECT_EQ(BackPixel(400, 300), Cell(15));
    EXPECT_EQ(ZakoALFan1[3].frame, 0);
}

TEST_F(ZakoBulletsDrawTest, SecondVolleysDrawTheirTwoCellsTwentyTimesOver) {
    Put(ZakoALVolley1[0], 150, 100, 0, 0);
    Put(ZakoALVolley2[0], 250, 100, 0, 0);
    Put(ZakoALVolley2[1], 350, 100, 0, 0);
    DrawZakoALVolley1(0);
    DrawZakoALVolley2(0);
    EXPECT_EQ(BackPixel(150, 100), Colour(8, 8, 8));  // (120, 0)-(160, 40), once
    EXPECT_EQ(BackPixel(189, 139), Colour(8, 8, 8));
    // The drawn cell is 40 px wide, so column 190 is past it.
    EXPECT_EQ(BackPixel(190, 100), 0);
    EXPECT_EQ(BackPixel(250, 100), Colour(0, 160, 160));  // the left gun's (80, 0)-(120, 40), twenty times
    EXPECT_EQ(BackPixel(350, 100), Colour(160, 0, 160));  // the right gun's (160, 0)-(200, 40)
}

TEST_F(ZakoBulletsDrawTest, BlocksAnimateEveryRecordAndOnlyATKeysItsBlits) {
    // Two records on one spot: the additive blits add up, the keyed ones cover each other.
    for (int j = 0; j < 2; ++j) {
        // The AN records draw additively, so two on one spot double the colour. The AT records
        // cover each other, and are drawn even though inactive.
        ZakoANBlock[j] = BulletRecord{1, 0, 200, 200, 0, 0, 0, 1};
        ZakoATBlock[j] = BulletRecord{1, 0, 300, 200, 0, 0, 0, 0};
    }
    ZakoATBlock[5].frame = 9;
    DrawZakoANBlock(0);
    DrawZakoATBlock(0);
    // Cell(1, 2) is cell 1 added twice, while the keyed AT blit shows cell 1 once.
    EXPECT_EQ(BackPixel(205, 205), Cell(1, 2));
    EXPECT_EQ(BackPixel(305, 205), Cell(1));
    // Frame 1 is drawn and then advanced to 2.
    EXPECT_EQ(ZakoATBlock[0].frame, 2);
    EXPECT_EQ(ZakoATBlock[5].frame, 0);  // past the 7-cell strip
}

}  // namespace
