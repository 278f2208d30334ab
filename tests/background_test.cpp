// The scenery: the background layers' scroll, sideways push, clamp, speed windows and restack, what
// a layer pass leaves on the play field, the star streaks, and the pictures no scene shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "engine_fixture.h"
#include "state/background.h"
#include "state/sprites.h"
#include "state/state.h"

namespace {

// A picture pixel that tells which column and (mod 64) which row of the picture it came from; never
// 0, so it is never the colour key and never the cleared back buffer.
uint16_t Encoded(int x, int y) { return static_cast<uint16_t>((x + 1) | ((y & 63) << 10)); }

// A remainder that is never negative: Mod(-30, 480) gives 450, where -30 % 480 gives -30.
int Mod(int a, int m) { return ((a % m) + m) % m; }

// Ties a layer's scroll routine to its strip index and to the global sprite handle it draws with,
// so the fixture can point every handle at one picture.
struct Layer {
    const char* name;
    void (*scroll)();
    BackStrip strip;
    int* sprite;
};
// The six layers that take the sideways push and clamp in the same way. BACK2P and the spare
// overlay handle x their own way and have tests of their own.
const Layer kGroundLayers[] = {
    {"BACK3P", ScrollBack3P, kBack3PStrip, &BACK3PSprite}, {"BACK4P", ScrollBack4P, kBack4PStrip, &BACK4PSprite},
    {"BACK1P", ScrollBack1P, kBack1PStrip, &BACK1PSprite}, {"BACK7P", ScrollBack7P, kBack7PStrip, &BACK7PSprite},
    {"BACK5P", ScrollBack5P, kBack5PStrip, &BACK5PSprite}, {"BACK6P", ScrollBack6P, kBack6PStrip, &BACK6PSprite},
};

class BackgroundLayerTest : public PlayFieldTest {
protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        // One encoded 640 by 480 picture sits behind every layer, so each drawn pixel tells which
        // picture column and row it came from.
        picture_ = MakeSprite(640, 480, Encoded);
        ASSERT_NE(picture_, 0);
        // Black is the key colour; Encoded never yields 0, so every pixel of the picture is drawn.
        kuDraw::SetObjectKey(picture_, plat::Rgb(0, 0, 0));
        for (const Layer& l : kGroundLayers) *l.sprite = picture_;
        BACK2PSprite = picture_;
        SpareOverlaySprite = picture_;
        // Every strip restarts from the stage-start layout. A zero clock and a zero frame time
        // keep anything from moving until a test sets them.
        for (auto& strip : BackgroundStrips) Stack(strip);
        StageClock = 0.0f;
        FrameSeconds = 0.0f;
    }

    // The stage start's layout: tile 0 just below the field, tile 1 on it, the rest stacked above.
    static void Stack(BackTile* tiles) {
        // Tile i sits at y = 480 - 480i: tile 0 at 480, tile 1 at 0, tile 2 at -480.
        for (int i = 0; i < kBackTilesPerStrip; ++i) tiles[i] = {0.0f, 480.0f - 480.0f * i, 0.0f};
    }

    // Compares every pixel of the play field with what a picture drawn at (left, top), repeated every
    // 480 rows, shows there; the columns just outside the field must stay untouched.
    void ExpectFieldShows(int left, int top, const std::string& what) {
        // The field is columns 100 to 539. Each pixel is expected to show picture column x - left
        // and row (y - top) mod 480, so with top 330, screen row 0 shows picture row 150.
        int wrong = 0;
        for (int y = 0; y < 480; ++y) {
            for (int x = 100; x < 540; ++x) {
                const uint16_t expected = Encoded(x - left, Mod(y - top, 480));
                // Only the first wrong pixel is reported; the rest are just counted.
                if (BackPixel(x, y) != expected && wrong++ == 0)
                    ADD_FAILURE() << what << ": first wrong pixel at " << x << "," << y << ": " << BackPixel(x, y)
                                  << " instead of " << expected;
            }
            // Columns 99 and 540 flank the field and must keep the cleared value 0, so a layer may
            // not draw past the field.
            if (BackPixel(99, y) != 0 || BackPixel(540, y) != 0) wrong++;
        }
        EXPECT_EQ(wrong, 0) << what;
    }

    int picture_ = 0;
};

// ---- Speeds ---------------------------------------------------------------------------------------

TEST_F(BackgroundLayerTest, EveryTileFallsByTheSpeedOfTheWindowsHoldingTheClock) {
    struct Case {
        const char* layer;
        void (*scroll)();
        BackStrip strip;
        float clock;
        float speed;
    };
    // Clocks on a window's end show which window owns a shared end. A negative clock, before
    // BACK1P's first window, gives speed 0, while BACK3P and BACK4P keep one speed whatever the
    // clock.
    const Case cases[] = {
        {"BACK3P constant", ScrollBack3P, kBack3PStrip, 777.0f, 120},
        {"BACK4P constant", ScrollBack4P, kBack4PStrip, -5.0f, 110},
        {"BACK1P below 0", ScrollBack1P, kBack1PStrip, -0.5f, 0},
        {"BACK1P at 0", ScrollBack1P, kBack1PStrip, 0.0f, 100},
        {"BACK1P shared end 400", ScrollBack1P, kBack1PStrip, 400.0f, 200},
        {"BACK1P inside second", ScrollBack1P, kBack1PStrip, 425.0f, 100},
        {"BACK1P shared end 500", ScrollBack1P, kBack1PStrip, 500.0f, 370},
        {"BACK1P seventh", ScrollBack1P, kBack1PStrip, 999.5f, 200},
        {"BACK1P eighth", ScrollBack1P, kBack1PStrip, 1149.5f, 360},
        {"BACK1P shared end 1150", ScrollBack1P, kBack1PStrip, 1150.0f, 500},
        {"BACK1P open end", ScrollBack1P, kBack1PStrip, 90000.0f, 140},
        {"BACK7P shared end 700", ScrollBack7P, kBack7PStrip, 700.0f, 140},
        {"BACK7P gap", ScrollBack7P, kBack7PStrip, 725.0f, 0},
        {"BACK7P after the gap", ScrollBack7P, kBack7PStrip, 750.0f, 260},
        {"BACK7P shared end 1100", ScrollBack7P, kBack7PStrip, 1100.0f, 250},
        {"BACK7P open end", ScrollBack7P, kBack7PStrip, 5000.0f, 130},
        {"BACK2P first", ScrollBack2P, kBack2PStrip, 10.0f, 150},
        {"BACK2P shared end 650", ScrollBack2P, kBack2PStrip, 650.0f, 900},
        {"BACK2P under BACK7P's gap", ScrollBack2P, kBack2PStrip, 725.0f, 400},
        {"BACK5P shared end 620", ScrollBack5P, kBack5PStrip, 620.0f, 800},
        {"BACK5P open end", ScrollBack5P, kBack5PStrip, 1200.0f, 125},
        {"BACK6P shared end 600", ScrollBack6P, kBack6PStrip, 600.0f, 340},
        {"BACK6P eighth", ScrollBack6P, kBack6PStrip, 1000.0f, 120},
        {"spare overlay sixth", ScrollSpareOverlay, kSpareOverlayStrip, 640.0f, 600},
        {"spare overlay shared end 1150", ScrollSpareOverlay, kSpareOverlayStrip, 1150.0f, 440},
    };
    // Half a second per frame makes each expected move half the window's speed: BACK1P at clock
    // 500 moves 370 * 0.5 = 185.
    FrameSeconds = 0.5f;
    for (const Case& c : cases) {
        BackTile* tiles = BackgroundStrips[c.strip];
        Stack(tiles);
        StageClock = c.clock;
        c.scroll();
        // Tile 2500 and the last tile show that every tile of the strip moves, not only those near
        // the field.
        for (int i : {0, 1, 2, 2500, kBackTilesPerStrip - 1})
            EXPECT_EQ(tiles[i].y, 480.0f - 480.0f * i + c.speed * 0.5f) << c.layer << " at " << c.clock << ", tile " << i;
    }
}

TEST_F(BackgroundLayerTest, PositionsAfterManyFramesAndTheDrawnFieldMatchThem) {
    // BACK3P at 120 per second for twelve quarter-second frames: 360 pixels, the last frame drawn
    // at 330 before its move.
    FrameSeconds = 0.25f;
    // The field is cleared before each frame, so only the last frame's drawing is left to check.
    for (int frame = 0; frame < 12; ++frame) {
        kuDraw::Clear();
        ScrollBack3P();
    }
    const BackTile* tiles = BackgroundStrips[kBack3PStrip];
    for (int i : {0, 1, 7, kBackTilesPerStrip - 1}) {
        EXPECT_EQ(tiles[i].y, 480.0f - 480.0f * i + 360.0f) << i;
        // With no push, x stays 0 through all twelve frames.
        EXPECT_EQ(tiles[i].x, 0.0f) << i;
    }
    ExpectFieldShows(0, 330, "BACK3P after 12 frames");
}

TEST_F(BackgroundLayerTest, AFrameTimeOfZeroMovesNothingButStillDraws) {
    StageClock = 500.0f;
    // x gains push times frame time, which is 0 here, yet the push of 80 is still spent and reset.
    for (BackTile& t : BackgroundStrips[kBack1PStrip]) t.push = 80.0f;
    ScrollBack1P();
    const BackTile* tiles = BackgroundStrips[kBack1PStrip];
    for (int i = 0; i < kBackTilesPerStrip; ++i) {
        ASSERT_EQ(tiles[i].y, 480.0f - 480.0f * i) << i;
        ASSERT_EQ(tiles[i].x, 0.0f) << i;
        ASSERT_EQ(tiles[i].push, 0.0f) << i;
    }
    ExpectFieldShows(0, 0, "BACK1P with no time passed");
}

// ---- Sideways push and clamp ----------------------------------------------------------------------

TEST_F(BackgroundLayerTest, TheGroundLayersApplyThePushOnceClampXAndKeepTheFieldCovered) {
    struct Case {
        const char* what;
        float startX;
        float push;
        float x;
    };
    // A NaN push ends at the left clamp, -100, rather than leaving NaN in x.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // x moves by push times the half-second frame: a push of 60 gives 30, and a push of 20 from 90
    // lands exactly on the edge, 100. A start of 250 is clamped even with no push.
    const Case cases[] = {
        {"right", 0.0f, 60.0f, 30.0f},
        {"left", 0.0f, -60.0f, -30.0f},
        {"no push", -42.0f, 0.0f, -42.0f},
        {"onto the right edge", 90.0f, 20.0f, 100.0f},
        {"past the right edge", 90.0f, 1000.0f, 100.0f},
        {"past the left edge", -90.0f, -1000.0f, -100.0f},
        {"a start beyond the right edge", 250.0f, 0.0f, 100.0f},
        {"not a number", 0.0f, nan, -100.0f},
    };
    FrameSeconds = 0.5f;
    StageClock = 100.0f;
    for (const Layer& l : kGroundLayers) {
        for (const Case& c : cases) {
            const std::string what = std::string(l.name) + " " + c.what;
            BackTile* tiles = BackgroundStrips[l.strip];
            Stack(tiles);
            // The comma operator sets both x and push on every tile.
            for (int i = 0; i < kBackTilesPerStrip; ++i) tiles[i].x = c.startX, tiles[i].push = c.push;
            l.scroll();
            for (int i : {0, 1, kBackTilesPerStrip - 1}) {
                EXPECT_EQ(tiles[i].x, c.x) << what << ", tile " << i;
                EXPECT_EQ(tiles[i].push, 0.0f) << what << ", tile " << i;
            }
            // The push is spent: the next frame draws at the new x and leaves it there.
            const float top = tiles[1].y;
            kuDraw::Clear();
            l.scroll();
            EXPECT_EQ(tiles[1].x, c.x) << what;
            ExpectFieldShows(static_cast<int>(c.x), static_cast<int>(top), what);
        }
    }
}

TEST_F(BackgroundLayerTest, HoldingASidePushesTheGroundToTheClampAndNoFurther) {
    // 120 frames of 1/60 s make 2 s. A push of 300 moves the ground 5 pixels a frame, so it
    // reaches the clamp of 100 after 20 frames and presses against it for the other 100.
    FrameSeconds = 1.0f / 60.0f;
    StageClock = 300.0f;
    for (float push : {300.0f, -300.0f}) {
        Stack(BackgroundStrips[kBack1PStrip]);
        for (int frame = 0; frame < 120; ++frame) {
            // The push is set again every frame because each scroll spends it.
            for (BackTile& t : BackgroundStrips[kBack1PStrip]) t.push = push;
            ScrollBack1P();
        }
        const BackTile& tile = BackgroundStrips[kBack1PStrip][1];
        EXPECT_EQ(tile.x, push > 0 ? 100.0f : -100.0f) << push;
        kuDraw::Clear();
        // Read before the draw pass, because a layer draws a tile at its position before moving
        // it.
        const int top = static_cast<int>(tile.y);
        ScrollBack1P();
        ExpectFieldShows(push > 0 ? 100 : -100, top, "held push " + std::to_string(push));
    }
}

TEST_F(BackgroundLayerTest, TheOverlayDropsThePushAndAlwaysDrawsTheMiddleOverTheField) {
    FrameSeconds = 0.5f;
    StageClock = 0.0f;
    BackTile* tiles = BackgroundStrips[kBack2PStrip];
    for (int i = 0; i < kBackTilesPerStrip; ++i) tiles[i].x = -70.0f, tiles[i].push = 400.0f;
    // BACK2P pins x to 100 and drops the push; at clock 0 it falls 150 * 0.5 = 75.
    ScrollBack2P();
    for (int i : {0, 1, kBackTilesPerStrip - 1}) {
        EXPECT_EQ(tiles[i].x, 100.0f) << i;
        EXPECT_EQ(tiles[i].push, 0.0f) << i;
        EXPECT_EQ(tiles[i].y, 480.0f - 480.0f * i + 75.0f) << i;
    }
    // Source column c lands on screen column c whatever the tile's x said.
    ExpectFieldShows(0, 0, "BACK2P");
}

TEST_F(BackgroundLayerTest, TheOverlayIsColourKeyed) {
    // A picture whose left half of the middle is the key: the field under it keeps what was there.
    const int keyed = MakeSprite(640, 480, [](int x, int y) { return x < 320 ? uint16_t{0} : Encoded(x, y); });
    kuDraw::SetObjectKey(keyed, plat::Rgb(0, 0, 0));
    BACK2PSprite = keyed;
    // The field is filled with a marker colour first, so keyed pixels can be told apart from
    // pixels that were never drawn.
    kuDraw::FillColor(0, 0, 640, 480, 0xABCD);
    ScrollBack2P();
    // Picture columns below 320 are the key, so screen columns 100 to 319 keep the marker; column
    // 99, outside the field, keeps it too.
    EXPECT_EQ(BackPixel(100, 100), 0xABCD);
    EXPECT_EQ(BackPixel(319, 479), 0xABCD);
    EXPECT_EQ(BackPixel(320, 0), Encoded(320, 0));
    EXPECT_EQ(BackPixel(539, 250), Encoded(539, 250));
    EXPECT_EQ(BackPixel(99, 0), 0xABCD);
}

TEST_F(BackgroundLayerTest, TheSpareOverlayDrawsAtTheTilesXThenPinsItAndKeepsThePush) {
    // One whole second at clock 0 moves the strip 150 pixels.
    FrameSeconds = 1.0f;
    StageClock = 0.0f;
    BackTile* tiles = BackgroundStrips[kSpareOverlayStrip];
    for (int i = 0; i < kBackTilesPerStrip; ++i) tiles[i].x = 250.0f, tiles[i].push = 30.0f;
    ScrollSpareOverlay();
    // Drawn with its left edge at 250: the field left of it shows nothing.
    EXPECT_EQ(BackPixel(249, 10), 0);
    EXPECT_EQ(BackPixel(250, 10), Encoded(0, 10));
    // Screen column 539 shows picture column 539 - 250 = 289, so the draw is cut at the field's
    // right edge.
    EXPECT_EQ(BackPixel(539, 10), Encoded(289, 10));
    for (int i : {0, 1, kBackTilesPerStrip - 1}) {
        // After drawing, x is pinned to 100 while the push of 30 stays unspent.
        EXPECT_EQ(tiles[i].x, 100.0f) << i;
        EXPECT_EQ(tiles[i].push, 30.0f) << i;
        EXPECT_EQ(tiles[i].y, 480.0f - 480.0f * i + 150.0f) << i;
    }
    kuDraw::Clear();
    ScrollSpareOverlay();
    // The second frame draws tile 1 at x 100, y 150, so screen (100, 150) shows picture (0, 0) and
    // column 539 shows picture column 439.
    EXPECT_EQ(BackPixel(100, 150), Encoded(0, 0));
    EXPECT_EQ(BackPixel(539, 150), Encoded(439, 0));
    EXPECT_EQ(tiles[1].x, 100.0f);
}

// ---- Restack --------------------------------------------------------------------------------------

TEST_F(BackgroundLayerTest, TheLastTileReachingTheFieldRestacksTheStrip) {
    FrameSeconds = 1.0f;
    for (const Layer& l : kGroundLayers) {
        BackTile* tiles = BackgroundStrips[l.strip];
        Stack(tiles);
        StageClock = 100.0f;
        // The tiles are packed upward, 480 apart, with the last one at -1. A one-second move
        // carries the last tile onto the field, which restacks the strip with tile i at -480i.
        for (int i = 0; i < kBackTilesPerStrip; ++i) tiles[i].y = -1.0f - 480.0f * (kBackTilesPerStrip - 1 - i);
        l.scroll();
        for (int i : {0, 1, 2000, kBackTilesPerStrip - 1}) EXPECT_EQ(tiles[i].y, -480.0f * i) << l.name << " " << i;
    }
}

TEST_F(BackgroundLayerTest, ARestackEndsThePassBeforeTheRemainingTiles) {
    FrameSeconds = 0.5f;
    StageClock = 100.0f;
    struct Overlay {
        const char* name;
        void (*scroll)();
        BackStrip strip;
    };
    const Overlay layers[] = {
        {"BACK3P", ScrollBack3P, kBack3PStrip},
        {"BACK2P", ScrollBack2P, kBack2PStrip},
        {"spare overlay", ScrollSpareOverlay, kSpareOverlayStrip},
    };
    for (const Overlay& l : layers) {
        BackTile* tiles = BackgroundStrips[l.strip];
        Stack(tiles);
        // The last tile already sits on the field's top edge, so the restack happens during this
        // pass.
        tiles[kBackTilesPerStrip - 1].y = 0.0f;
        // Tile 1 gets an x and a push so the checks below can tell whether the pass reached it.
        tiles[1].x = 40.0f;
        tiles[1].push = 60.0f;
        kuDraw::Clear();
        l.scroll();
        // Tile 0 (below the field) was drawn and moved, then the restack; tile 1 was neither drawn
        // nor moved, so the field stays clear and its push waits.
        for (int i : {0, 1, 3, kBackTilesPerStrip - 1}) EXPECT_EQ(tiles[i].y, -480.0f * i) << l.name << " " << i;
        EXPECT_EQ(tiles[1].x, 40.0f) << l.name;
        EXPECT_EQ(tiles[1].push, 60.0f) << l.name;
        // Tile 0 started at 480, below the field, so nothing shows in the middle of the field.
        EXPECT_EQ(BackPixel(300, 240), 0) << l.name;
        // The next frame draws from the restacked tile 0 at the top of the field.
        kuDraw::Clear();
        l.scroll();
        // The restacked tile 0 now sits at 0 and is drawn over the top of the field.
        EXPECT_NE(BackPixel(300, 0), 0) << l.name;
    }
}

// ---- Star streaks ---------------------------------------------------------------------------------

class BackgroundStreakTest : public PlayFieldTest {
protected:
    // Kind k paints 0x1111 * (k + 1), so kind 2 gives 0x3333; the value is never 0, so it is never
    // keyed out.
    static uint16_t KindColour(int kind) { return static_cast<uint16_t>(0x1111 * (kind + 1)); }

    void SetUp() override {
        PlayFieldTest::SetUp();
        // "MYMY.BMP"'s streak row: kind k's 3x10 strip starts at column 139 + 3k, row 70.
        const int mymy = MakeSprite(224, 80, [](int x, int y) {
            // Only rows 70 to 79 of the streak columns are painted and everything else is the key,
            // so a streak drawn from the wrong source shows nothing.
            if (y < 70 || x < 139 || x >= 139 + 3 * kStarStreakKinds) return uint16_t{0};
            return KindColour((x - 139) / 3);
        });
        ASSERT_NE(mymy, 0);
        kuDraw::SetObjectKey(mymy, plat::Rgb(0, 0, 0));
        MYMYSprite = mymy;
        // Every streak parked far above the field and still, unless a test places it.
        for (StarStreak& s : StarStreaks) s = {0, 300.0f, -10000.0f, 0.0f, 0.0f};
    }
};

TEST_F(BackgroundStreakTest, AStreakIsDrawnWithItsKindThenFallsAndTakesThePushOnce) {
    // The fields are kind, x, y, push, speed. Streak 0 falls 100 * 0.5 = 50 to y 150 and moves 40
    // * 0.5 = 20 to x 220; streak 699 falls 75 to 375.9 and moves -10 to 390.5.
    StarStreaks[0] = {2, 200.0f, 100.0f, 40.0f, 100.0f};
    StarStreaks[699] = {6, 400.5f, 300.9f, -20.0f, 150.0f};
    FrameSeconds = 0.5f;
    UpdateStarStreaks(80, 80);
    EXPECT_EQ(StarStreaks[0].y, 150.0f);
    EXPECT_EQ(StarStreaks[0].x, 220.0f);
    EXPECT_EQ(StarStreaks[0].push, 0.0f);
    EXPECT_EQ(StarStreaks[0].kind, 2);
    EXPECT_EQ(StarStreaks[699].y, 375.9f);
    EXPECT_EQ(StarStreaks[699].x, 390.5f);
    // Each streak is drawn at its position before the move, as a 3 by 10 block of its kind's
    // colour.
    for (int y = 100; y < 110; ++y)
        for (int x = 200; x < 203; ++x) EXPECT_EQ(BackPixel(x, y), KindColour(2)) << x << "," << y;
    EXPECT_EQ(BackPixel(203, 105), 0);
    EXPECT_EQ(BackPixel(200, 110), 0);
    // Truncated to (400, 300).
    EXPECT_EQ(BackPixel(400, 300), KindColour(6));
    EXPECT_EQ(BackPixel(402, 309), KindColour(6));
    EXPECT_EQ(BackPixel(403, 300), 0);
    // The next frame uses no push.
    UpdateStarStreaks(80, 80);
    // The push was reset, so x stays at 220 while y falls another 50 to 200.
    EXPECT_EQ(StarStreaks[0].x, 220.0f);
    EXPECT_EQ(StarStreaks[0].y, 200.0f);
}

TEST_F(BackgroundStreakTest, AStreakPastTheBottomRestartsAboveTheFieldFromTheGenerator) {
    StarStreaks[5] = {1, 50.0f, 460.0f, 0.0f, 100.0f};   // 510 after the move: past the edge
    StarStreaks[6] = {1, 60.0f, 430.0f, 0.0f, 100.0f};   // exactly 480: still on it
    StarStreaks[9] = {3, 70.0f, 479.0f, 0.0f, 4.0f};     // 481
    FrameSeconds = 0.5f;
    // The generator is seeded, and the expected draws are taken in the order the update must
    // consume them: kind, x, y and speed for each restarted streak, in index order. It is then
    // reseeded so the update sees the same sequence. If streak 6 took any draws, streak 9's values
    // would not match.
    std::srand(4321);
    // With spread and base both 150, the speed is 150 plus a draw mod 150.
    const int kind5 = std::rand() % 7, x5 = std::rand() % 640, y5 = -(std::rand() % 50), speed5 = 150 + std::rand() % 150;
    const int kind9 = std::rand() % 7, x9 = std::rand() % 640, y9 = -(std::rand() % 50), speed9 = 150 + std::rand() % 150;
    std::srand(4321);
    UpdateStarStreaks(150, 150);
    EXPECT_EQ(StarStreaks[5].kind, kind5);
    EXPECT_EQ(StarStreaks[5].x, static_cast<float>(x5));
    EXPECT_EQ(StarStreaks[5].y, static_cast<float>(y5));
    EXPECT_EQ(StarStreaks[5].speed, static_cast<float>(speed5));
    EXPECT_EQ(StarStreaks[6].y, 480.0f);
    EXPECT_EQ(StarStreaks[6].speed, 100.0f);
    EXPECT_EQ(StarStreaks[9].kind, kind9);
    EXPECT_EQ(StarStreaks[9].x, static_cast<float>(x9));
    EXPECT_EQ(StarStreaks[9].y, static_cast<float>(y9));
    EXPECT_EQ(StarStreaks[9].speed, static_cast<float>(speed9));
}

TEST_F(BackgroundStreakTest, RestartedStreaksStayInTheirRanges) {
    struct Case {
        int spread, base, low, high;
    };
    // The ending's field, a stage's, and a spread of 0, which gives every streak the base speed.
    const Case cases[] = {{80, 80, 80, 159}, {300, 300, 300, 599}, {0, 120, 120, 120}};
    FrameSeconds = 1.0f;
    std::srand(77);
    for (const Case& c : cases) {
        for (int round = 0; round < 20; ++round) {
            // Every streak starts at 481 with no speed, already past the bottom, so each one
            // restarts every round.
            for (StarStreak& s : StarStreaks) s = {0, 0.0f, 481.0f, 0.0f, 0.0f};
            UpdateStarStreaks(c.spread, c.base);
            for (const StarStreak& s : StarStreaks) {
                ASSERT_GE(s.kind, 0);
                ASSERT_LE(s.kind, 6);
                ASSERT_GE(s.x, 0.0f);
                ASSERT_LE(s.x, 639.0f);
                // y is minus a draw mod 50, so it lies between -49 and 0.
                ASSERT_GE(s.y, -49.0f);
                ASSERT_LE(s.y, 0.0f);
                // The speed is base plus a draw mod spread, from base to base + spread - 1, which
                // gives 80 to 159 for the ending's field; a spread of 0 gives just the base.
                ASSERT_GE(s.speed, static_cast<float>(c.low)) << c.spread << "," << c.base;
                ASSERT_LE(s.speed, static_cast<float>(c.high)) << c.spread << "," << c.base;
            }
        }
    }
}

TEST_F(BackgroundStreakTest, AFrameTimeOfZeroLeavesTheStreaksButDrawsThem) {
    StarStreaks[3] = {4, 320.0f, 200.0f, 50.0f, 180.0f};
    FrameSeconds = 0.0f;
    // With no time passing the streak stays put, but its push is still reset and it is drawn at
    // (320, 200), which covers (321, 205).
    UpdateStarStreaks(80, 80);
    EXPECT_EQ(StarStreaks[3].x, 320.0f);
    EXPECT_EQ(StarStreaks[3].y, 200.0f);
    EXPECT_EQ(StarStreaks[3].push, 0.0f);
    EXPECT_EQ(BackPixel(321, 205), KindColour(4));
}

// ---- Pictures no scene shows ----------------------------------------------------------------------

class BackgroundPictureTest : public PlayFieldTest {};

TEST_F(BackgroundPictureTest, FallingPicturesSpawnOnceMoveWithTheLeftSpeedAndPark) {
    struct Slot {
        void (*spawn)();
        void (*move)();
        int index;
        float speed;
    };
    const Slot slots[] = {{SpawnBackPicture1, MoveBackPicture1, 0, 180.0f},
                          {SpawnBackPicture2, MoveBackPicture2, 1, 220.0f},
                          {SpawnBackPicture3, MoveBackPicture3, 2, 220.0f}};
    FrameSeconds = 0.5f;
    for (const Slot& s : slots) {
        BackPictureRecord& p = BackPicture[s.index];
        // The fields are x, y, speed, active: parked at (-500, 500) with a leftover speed of 40.
        p = {-500.0f, 500.0f, 40.0f, 0};
        s.move();  // inactive: nothing happens
        EXPECT_EQ(p.y, 500.0f) << s.index;
        // Spawning places the picture at (100, -300) and marks it active.
        s.spawn();
        EXPECT_EQ(p.x, 100.0f);
        EXPECT_EQ(p.y, -300.0f);
        EXPECT_EQ(p.active, 1);
        p.y = -200.0f;
        s.spawn();  // already active: stays where it is
        EXPECT_EQ(p.y, -200.0f) << s.index;
        s.move();  // the speed left from before, then the slot's own
        // -200 + 40 * 0.5 = -180.
        EXPECT_EQ(p.y, -180.0f) << s.index;
        EXPECT_EQ(p.speed, s.speed) << s.index;
        s.move();
        EXPECT_EQ(p.y, -180.0f + s.speed * 0.5f) << s.index;
        // A move that ends exactly on 480 keeps the picture; only going past 480 parks it back at
        // (-500, 500).
        p.y = 480.0f - s.speed * 0.5f;  // lands exactly on 480: still active
        s.move();
        EXPECT_EQ(p.active, 1) << s.index;
        s.move();
        EXPECT_EQ(p.active, 0) << s.index;
        EXPECT_EQ(p.x, -500.0f);
        EXPECT_EQ(p.y, 500.0f);
    }
}

TEST_F(BackgroundPictureTest, AnActiveFallingPictureIsDrawnColourKeyed) {
    BackPicture2Sprite = MakeSprite(440, 300, [](int x, int) { return x < 10 ? uint16_t{0} : uint16_t{0x7777}; });
    kuDraw::SetObjectKey(BackPicture2Sprite, plat::Rgb(0, 0, 0));
    // Inactive at (100, 50), so nothing is drawn.
    BackPicture[1] = {100.0f, 50.0f, 0.0f, 0};
    DrawBackPicture2();
    EXPECT_EQ(BackPixel(200, 100), 0);
    BackPicture[1].active = 1;
    DrawBackPicture2();
    // Picture columns 0 to 9 are the key, so screen columns 100 to 109 stay clear.
    EXPECT_EQ(BackPixel(105, 100), 0);
    EXPECT_EQ(BackPixel(110, 50), 0x7777);
    // The 300 rows drawn from y 50 cover screen rows 50 to 349.
    EXPECT_EQ(BackPixel(539, 349), 0x7777);
    EXPECT_EQ(BackPixel(539, 350), 0);
}

TEST_F(BackgroundPictureTest, EachParadeRecordStartsAtItsOwnCountAndTheTimersWrap) {
    // Record i turns active on call number starts[i] of SpawnBossParade and is placed at
    // places[i].
    const int starts[kBossParadeRecords] = {10, 400, 800, 1200, 1600, 2000, 2400, 2800};
    const float places[kBossParadeRecords][2] = {{100, -360}, {100, -380}, {90, -380},  {100, -380},
                                                 {130, -460}, {100, -460}, {70, -400}, {80, -380}};
    // The fields are timer, x, y, speed, active.
    for (BossParadeRecord& r : BossParade) r = {0, -500.0f, 500.0f, 0.0f, 0};
    for (int frame = 1; frame <= 3200; ++frame) {
        SpawnBossParade();
        for (int i = 0; i < kBossParadeRecords; ++i) {
            const BossParadeRecord& r = BossParade[i];
            if (frame == starts[i] - 1) {
                ASSERT_EQ(r.active, 0) << i;
            }
            if (frame == starts[i]) {
                ASSERT_EQ(r.active, 1) << i;
                ASSERT_EQ(r.x, places[i][0]) << i;
                ASSERT_EQ(r.y, places[i][1]) << i;
            }
        }
    }
    // After 3200 calls every timer is back at 0, so the counts start over.
    for (const BossParadeRecord& r : BossParade) EXPECT_EQ(r.timer, 0);
    // A record still active at its count is left where it is.
    BossParade[0].y = 123.0f;
    // Record 0 comes due again at count 10, but it is still active, so it keeps its y.
    for (int frame = 0; frame < 10; ++frame) SpawnBossParade();
    EXPECT_EQ(BossParade[0].y, 123.0f);
    EXPECT_EQ(BossParade[0].timer, 10);
}

TEST_F(BackgroundPictureTest, ParadeRecordsFallParkAndDrawEveryPictureAtItsOwnPlace) {
    for (BossParadeRecord& r : BossParade) r = {0, -500.0f, 500.0f, 0.0f, 0};
    // Record 2 first moves with its stored speed: -380 + 10 * 0.5 = -375. Its speed then becomes
    // 178, and the next move gives -375 + 89 = -286.
    BossParade[2] = {800, 90.0f, -380.0f, 10.0f, 1};
    FrameSeconds = 0.5f;
    MoveBossParade();
    EXPECT_EQ(BossParade[2].y, -375.0f);
    EXPECT_EQ(BossParade[2].speed, 178.0f);
    MoveBossParade();
    EXPECT_EQ(BossParade[2].y, -286.0f);
    EXPECT_EQ(BossParade[0].y, 500.0f);  // inactive records do not move

    BOSS31Sprite = MakeSprite(460, 380, [](int, int) { return uint16_t{0x3333}; });
    BOSS11Sprite = MakeSprite(440, 360, [](int, int) { return uint16_t{0x1111}; });
    BossParade[2].y = 0.0f;
    kuDraw::Clear();
    DrawBossParade();
    // Record 2 draws BOSS31 at (90, 0); its 380-row picture covers screen rows 0 to 379 within the
    // field.
    EXPECT_EQ(BackPixel(100, 0), 0x3333);
    EXPECT_EQ(BackPixel(539, 379), 0x3333);
    EXPECT_EQ(BackPixel(300, 380), 0);
    // Record 0 placed on the field but inactive is still drawn while another record is active.
    BossParade[0].x = 100.0f;
    BossParade[0].y = 400.0f;
    kuDraw::Clear();
    DrawBossParade();
    // BOSS11 at (100, 400) reaches (300, 420) only because record 2 is still active.
    EXPECT_EQ(BackPixel(300, 420), 0x1111);
    BossParade[2].active = 0;
    kuDraw::Clear();
    DrawBossParade();
    EXPECT_EQ(BackPixel(300, 420), 0);

    // 470 + 178 * 0.5 = 559, which is past 480, so the record is parked.
    BossParade[2] = {0, 90.0f, 470.0f, 178.0f, 1};
    MoveBossParade();
    EXPECT_EQ(BossParade[2].active, 0);
    EXPECT_EQ(BossParade[2].x, -500.0f);
    EXPECT_EQ(BossParade[2].y, 500.0f);
}

TEST_F(BackgroundPictureTest, TheShipIntroHoldsRisesHandsOverAndFinishes) {
    struct Case {
        int ship;
        float x;
    };
    // Ships 1 and 2 hold their pictures at different x positions, 100 and 80.
    for (const Case c : {Case{1, 100.0f}, Case{2, 80.0f}}) {
        ShipType = c.ship;
        ShipIntroRecord& r = ShipIntro[c.ship - 1];
        // The fields are frame, done, x, y.
        r = {0, 0, 0.0f, 0.0f};
        PlayerX = PlayerY = 0.0f;
        FrameSeconds = 0.125f;
        // The first ten calls hold the picture at its ship's x, at y 480.
        for (int frame = 1; frame <= 10; ++frame) DrawShipIntro();
        EXPECT_EQ(r.frame, 10);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, 480.0f);
        // Frames 11 to 179 rise 20 pixels each, from 180 on 70.
        DrawShipIntro();
        EXPECT_EQ(r.y, 460.0f);
        for (int frame = 12; frame <= 21; ++frame) DrawShipIntro();
        EXPECT_EQ(r.y, 260.0f);
        // The next call counts frame 180, the first frame that rises 70: 260 - 70 = 190.
        r.frame = 179;
        DrawShipIntro();
        EXPECT_EQ(r.y, 190.0f);
        // The player is not placed yet while the picture is at 190.
        EXPECT_EQ(PlayerX, 0.0f);
        while (r.y >= 50.0f) DrawShipIntro();
        // Once the picture has risen above y 50, the player is placed at (290, 210).
        EXPECT_EQ(PlayerX, 290.0f);
        EXPECT_EQ(PlayerY, 210.0f);
        PlayerX = 0.0f;
        DrawShipIntro();
        EXPECT_EQ(PlayerX, 290.0f);  // every frame while the picture is near the top
        while (!r.done && r.frame < 1000) DrawShipIntro();
        // Reaching done shows the intro finishes; the loop's bound of 1000 frames keeps a routine
        // that never finishes from hanging the test.
        EXPECT_EQ(r.done, 1);
        // Finishing resets the frame count and parks the picture at (-500, -500).
        EXPECT_EQ(r.frame, 0);
        EXPECT_EQ(r.x, -500.0f);
        EXPECT_EQ(r.y, -500.0f);
        DrawShipIntro();
        EXPECT_EQ(r.frame, 0);  // done: nothing more
    }
    // No other ship type has a picture.
    ShipType = 0;
    ShipIntro[0] = {0, 0, 0.0f, 0.0f};
    DrawShipIntro();
    EXPECT_EQ(ShipIntro[0].frame, 0);
}

}  // namespace
