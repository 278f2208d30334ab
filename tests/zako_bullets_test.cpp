// The small enemies' bullet streams: the bounds, bomb and hit box of each kind over the inventory,
// the aim rule, arming from the enemy slots, the timed schedulers, the volleys' and blocks' falls,
// and the drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "enemies/bullets.h"
#include "enemies/records.h"
#include "enemies/streams.h"
#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "engine_fixture.h"
#include "game/reset.h"
#include "game/sprites.h"
#include "game/state.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kFrame = 1.0f / 64.0f;  // exact in binary, so the steps below are exact

template <class F>
void WithRecords(const ZakoStreamInfo& s, F f) {
    switch (s.layout) {
    case ZakoRecordLayout::Bullet:
        return f(static_cast<BulletRecord*>(s.records));
    case ZakoRecordLayout::Aimed:
        return f(static_cast<AimedBulletRecord*>(s.records));
    case ZakoRecordLayout::ShortAimed:
        return f(static_cast<ShortAimedBulletRecord*>(s.records));
    case ZakoRecordLayout::Ring:
        return f(static_cast<RingBulletRecord*>(s.records));
    case ZakoRecordLayout::FanJK:
        return f(static_cast<FanBulletRecordJK*>(s.records));
    }
}

// Record i of the stream in flight at (x, y), falling at speed px/s.
void Launch(const ZakoStreamInfo& s, int i, float x, float y, float speed) {
    WithRecords(s, [&](auto* records) {
        auto& r = records[i];
        r.active = 1;
        r.x = x;
        r.y = y;
        if constexpr (requires { r.vx; }) r.vx = 0;
        if constexpr (requires { r.vy; }) r.vy = speed;
        if constexpr (requires { r.angle; }) {
            r.angle = static_cast<float>(kPi / 2);
            r.speed = speed;
        }
    });
}

struct Snapshot {
    int active;
    float x, y;
};
Snapshot At(const ZakoStreamInfo& s, int i) {
    Snapshot out{};
    WithRecords(s, [&](auto* records) { out = {records[i].active, records[i].x, records[i].y}; });
    return out;
}
int ActiveCount(const ZakoStreamInfo& s) {
    int n = 0;
    for (int i = 0; i < s.recordCount; ++i) n += At(s, i).active;
    return n;
}

void ParkAll(const ZakoStreamInfo& s) {
    WithRecords(s, [&](auto* records) {
        for (int i = 0; i < s.recordCount; ++i) {
            records[i] = {};
            records[i].x = -500;
            records[i].y = 500;
        }
    });
}

const ZakoStreamInfo& Stream(ZakoStreamIndex index) { return ZakoStreams[index]; }

// The falling kinds rewrite vy on every move: their own fall speed decides the step.
float FallOf(const ZakoStreamInfo& s) {
    const std::string name = s.name;
    if (s.kind == ZakoStreamKind::Volley) return name.find("Volley1") != std::string::npos ? 280.0f : 250.0f;
    if (s.kind == ZakoStreamKind::Block) {
        if (name == "ZakoATBlock") return 180.0f;
        if (name == "ZakoAPBlock" || name == "ZakoARBlock" || name == "ZakoASBlock") return 150.0f;
        return 140.0f;
    }
    return 0.0f;
}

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
    std::set<std::string> names;
    int kinds[8] = {};
    int bombs[3] = {};
    for (const ZakoStreamInfo& s : ZakoStreams) {
        EXPECT_TRUE(names.insert(s.name).second) << s.name;
        ++kinds[static_cast<int>(s.kind)];
        ++bombs[static_cast<int>(s.bomb)];
    }
    EXPECT_EQ(names.size(), 120u);
    // Shots, columns, aimed shots, bursts, fans, ring, volleys, blocks.
    const int expectedKinds[8] = {68, 5, 9, 20, 6, 1, 4, 7};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(kinds[k], expectedKinds[k]) << "kind " << k;
    EXPECT_EQ(bombs[static_cast<int>(ZakoBombEffect::Ignored)], 40);  // the shots of Q to X
    EXPECT_EQ(bombs[static_cast<int>(ZakoBombEffect::Stops)], 4);     // the bursts of AG and AH
    EXPECT_EQ(Stream(kZakoLColumn3Stream).recordCount, 15);
    EXPECT_EQ(Stream(kZakoSShot5Stream).recordCount, 3);
    EXPECT_EQ(Stream(kZakoAMRingStream).recordCount, 120);
    EXPECT_EQ(Stream(kZakoFShotStream).layout, ZakoRecordLayout::ShortAimed);
    EXPECT_EQ(Stream(kZakoDShotStream).layout, ZakoRecordLayout::Aimed);
    EXPECT_EQ(Stream(kZakoJFanStream).layout, ZakoRecordLayout::FanJK);
    EXPECT_EQ(Stream(kZakoFShotStream).records, static_cast<void*>(ZakoFShot));
}

// ---- Every stream ------------------------------------------------------------------------------------

// With every enemy slot where the reset leaves it (off the field above or below), a firing window
// arms records off the field that the next move parks again: nothing flies and nothing hits.
TEST_F(ZakoBulletsTest, EveryStreamFiredFromResetSlotsIsParkedByItsNextMove) {
    PlayerX = 250;
    PlayerY = 250;
    for (const ZakoStreamInfo& s : ZakoStreams) {
        SCOPED_TRACE(s.name);
        int armedCalls = 0;
        for (int call = 0; call < 700; ++call) {
            s.fire(0);
            if (ActiveCount(s) > 0) ++armedCalls;
            s.move(0);
            ASSERT_EQ(ActiveCount(s), 0) << "call " << call;
        }
        EXPECT_GT(armedCalls, 0);
        EXPECT_EQ(PlayerAlive, 1);
    }
}

// A second move in a frame is a full step: the bullets cover twice the distance.
TEST_F(ZakoBulletsTest, EveryStreamMovedTwiceCoversTwiceTheDistance) {
    for (const ZakoStreamInfo& s : ZakoStreams) {
        SCOPED_TRACE(s.name);
        ParkAll(s);
        Launch(s, 0, 300, 100, 128);
        s.move(0);
        const float once = At(s, 0).y - 100;
        s.move(0);
        const float twice = At(s, 0).y - 100;
        EXPECT_GT(once, 0);
        EXPECT_FLOAT_EQ(twice, 2 * once);
        EXPECT_EQ(At(s, 0).active, 1);
    }
}

TEST_F(ZakoBulletsTest, TheBombParksStopsOrIgnoresEachFamily) {
    BombActive = 1;
    for (const ZakoStreamInfo& s : ZakoStreams) {
        SCOPED_TRACE(s.name);
        ParkAll(s);
        Launch(s, 0, 300, 100, 128);
        const float fall = s.kind == ZakoStreamKind::Volley || s.kind == ZakoStreamKind::Block ? FallOf(s) : 128;
        s.move(0);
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
    ZakoStreamIndex stream;
    float x, y;  // where the record stands after its step
    bool stays;
};

// A record that does not move (the falling kinds start one step higher), tested on and past each
// bound; a bound itself stays in flight.
TEST_F(ZakoBulletsTest, EachKindCullsPastItsBoundsAndKeepsTheBoundItself) {
    const float e = 0.0625f;
    const BoundCase cases[] = {
        // Shots and columns: top and bottom only; x is never tested.
        {kZakoIShot1Stream, 300, -16, true}, {kZakoIShot1Stream, 300, -16 - e, false},
        {kZakoIShot1Stream, 300, 480, true}, {kZakoIShot1Stream, 300, 480 + e, false},
        {kZakoIShot1Stream, -400, 200, true}, {kZakoIShot1Stream, 900, 200, true},
        {kZakoQShot3Stream, 300, -16 - e, false}, {kZakoQShot3Stream, 300, 480, true},
        {kZakoXShot5Stream, 900, 480 + e, false}, {kZakoXShot5Stream, -900, 480, true},
        {kZakoLColumn2Stream, 300, -16, true}, {kZakoLColumn2Stream, 300, -16 - e, false},
        {kZakoLColumn2Stream, -300, 480, true}, {kZakoLColumn2Stream, 300, 480 + e, false},
        // Aimed single shots: -16 on the left and top, 540 (F: 510) on the right, 480 below.
        {kZakoDShotStream, -16, 200, true}, {kZakoDShotStream, -16 - e, 200, false},
        {kZakoDShotStream, 540, 200, true}, {kZakoDShotStream, 540 + e, 200, false},
        {kZakoDShotStream, 300, -16, true}, {kZakoDShotStream, 300, -16 - e, false},
        {kZakoDShotStream, 300, 480, true}, {kZakoDShotStream, 300, 480 + e, false},
        {kZakoFShotStream, 510, 200, true}, {kZakoFShotStream, 510 + e, 200, false},
        {kZakoHShotStream, 540, 200, true}, {kZakoACShotStream, 540 + e, 200, false},
        // Bursts: -20 on the left and top, 540 on the right, 480 below.
        {kZakoJBurst1Stream, -20, 200, true}, {kZakoJBurst1Stream, -20 - e, 200, false},
        {kZakoYBurst2Stream, 540, 200, true}, {kZakoYBurst2Stream, 540 + e, 200, false},
        {kZakoAABurst1Stream, 300, -20, true}, {kZakoAABurst1Stream, 300, -20 - e, false},
        {kZakoNBurst2Stream, 300, 480, true}, {kZakoNBurst2Stream, 300, 480 + e, false},
        // Fans and the ring: the screen's -16 and 640, and 480 below.
        {kZakoJFanStream, -16, 200, true}, {kZakoJFanStream, -16 - e, 200, false},
        {kZakoALFan1Stream, 640, 200, true}, {kZakoALFan1Stream, 640 + e, 200, false},
        {kZakoAMFanStream, 300, -16, true}, {kZakoAMFanStream, 300, -16 - e, false},
        {kZakoAMRingStream, 600, 480, true}, {kZakoAMRingStream, 300, 480 + e, false},
        // Volleys and blocks: the bottom only.
        {kZakoALVolley1Stream, -300, -300, true}, {kZakoALVolley1Stream, 900, 480, true},
        {kZakoALVolley1Stream, 300, 480 + e, false},
        {kZakoANBlockStream, -300, -300, true}, {kZakoANBlockStream, 900, 480, true},
        {kZakoATBlockStream, 300, 480 + e, false},
    };
    for (const BoundCase& c : cases) {
        const ZakoStreamInfo& s = Stream(c.stream);
        SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
        ParkAll(s);
        Launch(s, 0, c.x, c.y - FallOf(s) * kFrame, 0);
        s.move(0);
        const Snapshot r = At(s, 0);
        EXPECT_EQ(r.active, c.stays ? 1 : 0);
        EXPECT_EQ(r.x, c.stays ? c.x : -500);
        EXPECT_EQ(r.y, c.stays ? c.y : 500);
    }
}

// The AG and AH bursts test record 0 for the whole line and stop the records where they stand.
TEST_F(ZakoBulletsTest, StoppingBurstsStopTheWholeLineWhenRecordZeroLeaves) {
    for (ZakoStreamIndex index : {kZakoAGBurst1Stream, kZakoAHBurst2Stream}) {
        const ZakoStreamInfo& s = Stream(index);
        SCOPED_TRACE(s.name);
        ParkAll(s);
        Launch(s, 0, 300, 480, 0);  // on the bound: the line flies on
        for (int j = 1; j < s.recordCount; ++j) Launch(s, j, 300, 600, 0);
        s.move(0);
        for (int j = 0; j < s.recordCount; ++j) EXPECT_EQ(At(s, j).active, 1) << j;
        Launch(s, 0, 300, 480 + 0.0625f, 0);
        for (int j = 1; j < s.recordCount; ++j) Launch(s, j, 300, 200, 0);
        s.move(0);
        for (int j = 0; j < s.recordCount; ++j) {
            EXPECT_EQ(At(s, j).active, 0) << j;
            EXPECT_EQ(At(s, j).y, j == 0 ? 480.0625f : 200) << j;
        }
        // A stopped record inside the field still kills the ship.
        PlayerX = 300 - 20;
        PlayerY = 200 - 25;
        s.move(0);
        EXPECT_EQ(PlayerAlive, 0);
        PlayerAlive = 1;
    }
}

// ---- The hit test -----------------------------------------------------------------------------------

struct HitCase {
    ZakoStreamIndex stream;
    float left, right, top, bottom;
};

TEST_F(ZakoBulletsTest, EachKindHitsOnTheInclusiveCornersOfItsBoxOnlyWhileTheShipLives) {
    const HitCase cases[] = {
        {kZakoIShot2Stream, 14, 30, 24, 30},   {kZakoQShot1Stream, 14, 30, 24, 30},
        {kZakoSShot4Stream, 14, 30, 24, 30},   {kZakoSShot5Stream, 14, 30, 20, 30},
        {kZakoXShot5Stream, 14, 30, 20, 30},   {kZakoLColumn4Stream, 10, 30, 20, 30},
        {kZakoDShotStream, 14, 30, 24, 30},    {kZakoGShotStream, 14, 30, 24, 30},
        {kZakoMBurst1Stream, 10, 30, 20, 30},  {kZakoAHBurst1Stream, 10, 30, 20, 30},
        {kZakoKFanStream, 14, 30, 24, 30},     {kZakoALFan3Stream, 14, 30, 24, 30},
        {kZakoAMRingStream, 14, 30, 24, 30},   {kZakoAMVolley1Stream, 0, 20, 0, 20},
        {kZakoAOBlockStream, 10, 30, 20, 30},
    };
    const float e = 0.0625f;
    for (const HitCase& c : cases) {
        const ZakoStreamInfo& s = Stream(c.stream);
        SCOPED_TRACE(s.name);
        auto hits = [&](float dx, float dy, int alive) {
            ParkAll(s);
            PlayerAlive = alive;
            Launch(s, 0, PlayerX + dx, PlayerY + dy - FallOf(s) * kFrame, 0);
            s.move(0);
            EXPECT_EQ(At(s, 0).active, 1) << "a hit leaves the bullet flying";
            return PlayerAlive == 0;
        };
        for (float dx : {c.left, c.right})
            for (float dy : {c.top, c.bottom}) EXPECT_TRUE(hits(dx, dy, 1)) << dx << "," << dy;
        for (float dy : {c.top, c.bottom}) {
            EXPECT_FALSE(hits(c.left - e, dy, 1)) << dy;
            EXPECT_FALSE(hits(c.right + e, dy, 1)) << dy;
        }
        for (float dx : {c.left, c.right}) {
            EXPECT_FALSE(hits(dx, c.top - e, 1)) << dx;
            EXPECT_FALSE(hits(dx, c.bottom + e, 1)) << dx;
        }
        // Any value but 0 is a living ship (invincible included); 0 is left as it is.
        EXPECT_TRUE(hits(c.left, c.top, 2));
        hits(c.left, c.top, 0);
        EXPECT_EQ(PlayerAlive, 0);
    }
}

// ---- The aim rule -----------------------------------------------------------------------------------

TEST(ZakoAimTest, PointsAsAtan2ButStraightUpWhenTheTargetIsAboveOrOnTheBullet) {
    for (int dx = -300; dx <= 300; dx += 25) {
        for (int dy = -300; dy <= 300; dy += 25) {
            if (dx == 0) continue;
            double expected = std::atan2(dy, dx);
            if (expected < -kPi / 2) expected += 2 * kPi;
            EXPECT_NEAR(ZakoAimAngle(static_cast<float>(dx), static_cast<float>(dy)), expected, 1e-5)
                << dx << "," << dy;
        }
    }
    EXPECT_FLOAT_EQ(ZakoAimAngle(0, 5), static_cast<float>(kPi / 2));
    EXPECT_FLOAT_EQ(ZakoAimAngle(0, 0), static_cast<float>(3 * kPi / 2));
    EXPECT_FLOAT_EQ(ZakoAimAngle(0, -5), static_cast<float>(3 * kPi / 2));
    EXPECT_FLOAT_EQ(ZakoAimAngle(-0.5f, 0), static_cast<float>(kPi));
}

}  // namespace
