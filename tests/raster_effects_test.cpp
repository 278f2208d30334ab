// The raster-line effects and the mirrored copy.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/draw/draw.h"
#include "engine/effects/raster.h"
#include "engine/system/system.h"
#include "engine_fixture.h"
#include "platform/display.h"
#include "platform/headless.h"

namespace {

// Picture pixels that tell where they came from; none is black, the key of the test pictures.
uint16_t Tag(int x, int y) { return static_cast<uint16_t>(y * 256 + x + 1); }
int TagColumn(uint16_t v) { return (v - 1) % 256; }
int TagRow(uint16_t v) { return (v - 1) / 256; }

class RasterEffectTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartDisplay();
        kuDraw::SetClip(0, 0, 640, 480);
        kuDraw::Clear();
        FrameSeconds = 0;
    }

    // A picture of Tag pixels (or pixel(x, y)) keyed on black.
    static int MakeSprite(int width, int height, const std::function<uint16_t(int, int)>& pixel = Tag) {
        return EngineTest::MakeSprite(width, height, pixel);
    }

    // What one screen row shows of a picture drawn a row at a time: the source row and the column
    // its first pixel landed on, or row -1 when the screen row is empty. The row must be there
    // whole (columns left to left + width - 1 of the source), in order, and nothing else.
    struct Landed {
        int x = 0;
        int row = -1;
    };
    Landed RowAt(int screenY, int left, int width) const {
        int first = -1;
        for (int X = 0; X < 640 && first < 0; ++X)
            if (BackPixel(X, screenY) != 0) first = X;
        if (first < 0) return {};
        const uint16_t v = BackPixel(first, screenY);
        Landed landed{first, TagRow(v)};
        for (int X = 0; X < 640; ++X) {
            const int i = X - first;
            const uint16_t expected = i >= 0 && i < width ? Tag(left + i, landed.row) : 0;
            if (BackPixel(X, screenY) != expected) {
                ADD_FAILURE() << "screen row " << screenY << " column " << X << " is " << BackPixel(X, screenY)
                              << ", expected " << expected;
                return landed;
            }
        }
        return landed;
    }

    // The source rows shown by screen rows top to top + count - 1 (-1 for an empty one), each
    // checked to start at column x.
    std::vector<int> RowsAt(int top, int count, int x, int left, int width) const {
        std::vector<int> rows;
        for (int j = 0; j < count; ++j) {
            const Landed l = RowAt(top + j, left, width);
            if (l.row >= 0) {
                EXPECT_EQ(l.x, x) << "screen row " << top + j;
            }
            rows.push_back(l.row);
        }
        return rows;
    }

    bool AnyDrawn() const {
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (BackPixel(x, y) != 0) return true;
        return false;
    }
};

// ---- WaveBlt --------------------------------------------------------------------------------------

TEST_F(RasterEffectTest, WaveShiftsEachRowByTheTruncatedCosine) {
    struct Case {
        const char* name;
        float phase;
        int amplitude, period, srcTop, alternate;
        std::vector<int> offsets;  // of the rows from srcTop down
    };
    const std::vector<int> groupsOfFour = {0, 0, 0, 0, -1, -1, -1, -1, -3, -3, -3, -3, -5, -5, -5, -5};
    const Case cases[] = {
        {"amplitude 0", 37.5f, 0, 0, 0, 0, std::vector<int>(16, 0)},
        {"period 4 moves rows in groups of four", 90, 100, 4, 0, 0, groupsOfFour},
        {"period 0 steps a degree a row", 90, 100, 0, 0, 0,
         {0, -1, -3, -5, -6, -8, -10, -12, -13, -15, -17, -19, -20, -22, -24, -25}},
        {"a negative period steps backwards", 90, 100, -4, 0, 0,
         {0, 0, 0, 0, 1, 1, 1, 1, 3, 3, 3, 3, 5, 5, 5, 5}},
        // r counts in the object's rows: the rectangle's first row is row 4, and lands on y.
        {"rows counted in the object", 90, 100, 4, 4, 0, {-1, -1, -1, -1, -3, -3, -3, -3, -5, -5, -5, -5}},
        {"the phase is truncated, angles run past 360", 359.9f, 100, 0, 0, 0, {99, 100, 99}},
        {"alternate rows move opposite ways", 0, 20, 0, 0, 1, {20, -19, 19, -19}},
        {"a negative amplitude", 0, -20, 0, 0, 1, {-20, 19, -19, 19}},
    };
    const int sprite = MakeSprite(8, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kuDraw::Clear();
        WavePhase = c.phase;
        WaveSign = 1;
        const int rows = static_cast<int>(c.offsets.size());
        kuDraw::WaveBlt(300, 100, c.amplitude, c.period, 0, sprite, 0, c.srcTop, 8, c.srcTop + rows, c.alternate);
        EXPECT_EQ(RowAt(99, 0, 8).row, -1);
        for (int j = 0; j < rows; ++j) {
            const Landed l = RowAt(100 + j, 0, 8);
            EXPECT_EQ(l.row, c.srcTop + j) << "row " << j;
            EXPECT_EQ(l.x, 300 + c.offsets[j]) << "row " << j;
        }
        EXPECT_EQ(RowAt(100 + rows, 0, 8).row, -1);
    }
}

TEST_F(RasterEffectTest, WaveSignCarriesOverToTheNextCall) {
    const int sprite = MakeSprite(8, 4);
    // Three rows turn the sign three times: the next call starts the other way.
    kuDraw::WaveBlt(300, 100, 20, 0, 0, sprite, 0, 0, 8, 3, 1);
    EXPECT_EQ(WaveSign, -1);
    EXPECT_EQ(RowAt(100, 0, 8).x, 320);
    kuDraw::Clear();
    kuDraw::WaveBlt(300, 100, 20, 0, 0, sprite, 0, 0, 8, 3, 1);
    EXPECT_EQ(RowAt(100, 0, 8).x, 280);
    EXPECT_EQ(RowAt(101, 0, 8).x, 319);
    EXPECT_EQ(WaveSign, 1);
    // Four rows leave it as it was; without alternation it is not touched.
    kuDraw::WaveBlt(300, 100, 20, 0, 0, sprite, 0, 0, 8, 4, 1);
    EXPECT_EQ(WaveSign, 1);
    kuDraw::WaveBlt(300, 100, 20, 0, 0, sprite, 0, 0, 8, 3, 0);
    EXPECT_EQ(WaveSign, 1);
    // Rows that cannot be drawn (above the clip rectangle, or past the picture) still turn it.
    kuDraw::SetClip(0, 102, 640, 480);
    kuDraw::WaveBlt(300, 100, 20, 0, 0, sprite, 0, 0, 8, 3, 1);
    EXPECT_EQ(WaveSign, -1);
    kuDraw::WaveBlt(300, 100, 20, 0, 0, sprite, 0, 2, 8, 7, 1);  // rows 4 to 6 are past the picture
    EXPECT_EQ(WaveSign, 1);
}

// ---- Animated state -------------------------------------------------------------------------------

struct PhaseCase {
    float start, speed, seconds, after;
};

// The three wave phases advance alike after each call, by speed * FrameSeconds, wrapping once at 360.
TEST_F(RasterEffectTest, WavePhasesAdvanceWithTheFrameTime) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const PhaseCase cases[] = {
        {90, 100, 0.5f, 140},
        {340, 100, 0.5f, 30},
        {359, 1, 1, 0},
        {10, 0, 1, 10},
        {10, -100, 0.5f, -40},  // only the top wraps: a phase running backwards goes below 0
        // Beyond a turn in one call it goes on modulo 360, keeping its sign; a phase that is no
        // number starts over.
        {0, 1e6f, 1, 280},
        {-300, -100, 1, -40},
        {50, nan, 1, 0},
        {50, inf, 1, 0},
    };
    const int sprite = MakeSprite(8, 4);
    struct Op {
        const char* name;
        float* phase;
        std::function<void(float speed)> call;
    };
    const Op ops[] = {
        {"WaveBlt", &WavePhase, [&](float s) { kuDraw::WaveBlt(300, 100, 10, 0, s, sprite, 0, 0, 8, 4, 0); }},
        {"WaveScrollBlt", &WaveScrollPhase,
         [&](float s) { kuDraw::WaveScrollBlt(300, 100, 10, 0, s, 0, sprite, 0, 0, 8, 4); }},
        {"TileWave", &TileWavePhase, [&](float s) { kuDraw::TileWave(100, 104, 10, 0, s, 0, sprite, 0, 0, 8, 4); }},
    };
    for (const Op& op : ops)
        for (const PhaseCase& c : cases) {
            *op.phase = c.start;
            FrameSeconds = c.seconds;
            op.call(c.speed);
            EXPECT_FLOAT_EQ(*op.phase, c.after) << op.name << " from " << c.start << " at " << c.speed;
        }
}

TEST_F(RasterEffectTest, WaveDrawsWithThePhaseBeforeItsAdvanceAndTwoCallsAdvanceTwice) {
    const int sprite = MakeSprite(8, 1);
    FrameSeconds = 0.5f;
    WavePhase = 90;
    kuDraw::WaveBlt(300, 100, 100, 0, 180, sprite, 0, 0, 8, 1, 0);
    EXPECT_EQ(RowAt(100, 0, 8).x, 300);  // cos 90 degrees
    EXPECT_FLOAT_EQ(WavePhase, 180);
    kuDraw::WaveBlt(300, 101, 100, 0, 180, sprite, 0, 0, 8, 1, 0);
    EXPECT_EQ(RowAt(101, 0, 8).x, 200);  // cos 180 degrees
    EXPECT_FLOAT_EQ(WavePhase, 270);
}

// ---- TileScroll -----------------------------------------------------------------------------------

TEST_F(RasterEffectTest, TileScrollMovesOnePixelAFrameAndWrapsWithoutAJump) {
    const int sprite = MakeSprite(32, 64);
    kuDraw::SetClip(100, 0, 540, 480);
    FrameSeconds = 1.0f / 60;
    for (int n = 0; n <= 130; ++n) {
        kuDraw::Clear();
        // Down one pixel a frame, left half a pixel.
        kuDraw::TileScroll(-30, 60, sprite, 0, 0, 32, 64);
        ASSERT_GE(TileScrollOffset.y, -64);
        ASSERT_LE(TileScrollOffset.y, 0);
        const int shiftX = -(n / 2);
        int wrong = 0;
        for (int Y = 0; Y < 480; Y += 3)
            for (int X = 0; X < 640; ++X) {
                const uint16_t expected =
                    X < 100 || X >= 540 ? 0 : Tag(((X - shiftX) % 32 + 32) % 32, ((Y - n) % 64 + 64) % 64);
                if (BackPixel(X, Y) != expected && ++wrong <= 3)
                    ADD_FAILURE() << "call " << n << ": pixel " << X << "," << Y << " is " << BackPixel(X, Y);
            }
        ASSERT_EQ(wrong, 0) << "call " << n;
    }
}

TEST_F(RasterEffectTest, TileOffsetsStayWithinATile) {
    const int sprite = MakeSprite(32, 64);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        TileOffset start;
        float speedX, speedY, seconds;
        TileOffset after;
    };
    const Case cases[] = {
        {{0, 0}, 10, 10, 0.5f, {-27, -59}},
        {{-31, -63}, -2, -2, 1, {-1, -1}},
        {{-32, -64}, 0, 0, 1, {-32, -64}},  // the range includes both ends
        {{-5, -5}, 10, 10, 0.5f, {0, 0}},
        {{0, 0}, 100, -100, 1, {-28, -36}},  // more than a tile in one call: modulo the tile
        {{-10, -10}, nan, 1, 1, {0, -9}},
    };
    for (const Case& c : cases) {
        TileScrollOffset = c.start;
        FrameSeconds = c.seconds;
        kuDraw::TileScroll(c.speedX, c.speedY, sprite, 0, 0, 32, 64);
        EXPECT_FLOAT_EQ(TileScrollOffset.x, c.after.x) << c.start.x << " + " << c.speedX;
        EXPECT_FLOAT_EQ(TileScrollOffset.y, c.after.y) << c.start.y << " + " << c.speedY;
    }
    // A tile without width or height would divide by zero: nothing is drawn, nothing moves.
    TileScrollOffset = {-5, -5};
    kuDraw::Clear();
    kuDraw::TileScroll(10, 10, sprite, 0, 0, 0, 64);
    kuDraw::TileScroll(10, 10, sprite, 0, 10, 32, 10);
    kuDraw::TileScroll(10, 10, sprite, 32, 0, 0, 64);
    EXPECT_FALSE(AnyDrawn());
    EXPECT_FLOAT_EQ(TileScrollOffset.x, -5);
    EXPECT_FLOAT_EQ(TileScrollOffset.y, -5);
}

// ---- WaveScrollBlt --------------------------------------------------------------------------------

TEST_F(RasterEffectTest, WaveScrollWrapsThePictureAndDrawsEveryRowOnce) {
    const int sprite = MakeSprite(8, 20);
    struct Case {
        const char* name;
        float offset;
        int srcTop, srcBottom;
        std::vector<int> rows;  // shown by screen rows 100 on (y is where the object's row 0 lies)
    };
    const Case cases[] = {
        {"offset 0", 0, 0, 6, {0, 1, 2, 3, 4, 5, -1}},
        {"offset 10", 10, 0, 20, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1}},
        {"a rectangle from row 5 lands 5 rows lower", 10, 5, 20,
         {-1, -1, -1, -1, -1, 15, 16, 17, 18, 19, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, -1}},
        {"the offset is truncated", 2.9f, 0, 4, {2, 3, 0, 1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kuDraw::Clear();
        WaveScrollOffset = c.offset;
        kuDraw::WaveScrollBlt(300, 100, 0, 0, 0, 0, sprite, 0, c.srcTop, 8, c.srcBottom);
        EXPECT_EQ(RowsAt(100, static_cast<int>(c.rows.size()), 300, 0, 8), c.rows);
    }
    // The wave moves the rows as WaveBlt would, counted by the row's place in the object.
    kuDraw::Clear();
    WaveScrollOffset = 0;
    WaveScrollPhase = 90;
    kuDraw::WaveScrollBlt(300, 100, 100, 0, 0, 0, sprite, 0, 2, 8, 4);
    EXPECT_EQ(RowAt(102, 0, 8).x, 297);  // row 2: cos 92 degrees
    EXPECT_EQ(RowAt(103, 0, 8).x, 295);
}

TEST_F(RasterEffectTest, ScrollOffsetsMoveThePictureDownAndWrap) {
    const int sprite = MakeSprite(8, 20);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float start, scrollSpeed, seconds;
        int height;
        float after;
    };
    const Case cases[] = {
        {10, 4, 0.5f, 20, 8}, {1, 4, 0.5f, 20, 19}, {19.5f, -2, 0.5f, 20, 0.5f}, {0, 1000, 1, 20, 0},
        {0, -1030, 1, 20, 10}, {5, nan, 1, 20, 0}, {1, 4, 0.5f, 15, 14},
    };
    struct Op {
        const char* name;
        float* offset;
        std::function<void(float scrollSpeed, int height)> call;
    };
    const Op ops[] = {
        {"WaveScrollBlt", &WaveScrollOffset,
         [&](float s, int h) { kuDraw::WaveScrollBlt(300, 100, 0, 0, 0, s, sprite, 0, 0, 8, h); }},
        {"TileWave", &TileWaveOffset,
         [&](float s, int h) { kuDraw::TileWave(100, 120, 0, 0, 0, s, sprite, 0, 0, 8, h); }},
    };
    for (const Op& op : ops)
        for (const Case& c : cases) {
            *op.offset = c.start;
            FrameSeconds = c.seconds;
            op.call(c.scrollSpeed, c.height);
            EXPECT_FLOAT_EQ(*op.offset, c.after) << op.name << " from " << c.start << " at " << c.scrollSpeed;
        }
    // A positive scroll speed moves the picture down: what row 100 showed, row 102 shows next.
    WaveScrollOffset = 10;
    FrameSeconds = 0.5f;
    kuDraw::Clear();
    kuDraw::WaveScrollBlt(300, 100, 0, 0, 0, 4, sprite, 0, 0, 8, 20);
    const int before = RowAt(100, 0, 8).row;
    kuDraw::Clear();
    kuDraw::WaveScrollBlt(300, 100, 0, 0, 0, 4, sprite, 0, 0, 8, 20);
    EXPECT_EQ(RowAt(102, 0, 8).row, before);
    // An empty rectangle has no height to wrap in: the offset stays.
    WaveScrollOffset = 3;
    kuDraw::WaveScrollBlt(300, 100, 0, 0, 0, 4, sprite, 0, 5, 8, 5);
    EXPECT_FLOAT_EQ(WaveScrollOffset, 3);
}

// ---- TileWave -------------------------------------------------------------------------------------

TEST_F(RasterEffectTest, TileWaveTilesOneSourceRowAcrossEachBandRow) {
    const int sprite = MakeSprite(16, 8);
    kuDraw::SetClip(100, 0, 540, 480);
    struct Case {
        const char* name;
        float phase, offset;
        int amplitude, period;
        std::vector<int> starts;  // where the tiling of band rows 0 on starts, modulo 16
        std::vector<int> rows;    // the source rows they show
    };
    const std::vector<int> eightRows = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3};
    const Case cases[] = {
        {"still", 0, 0, 0, 0, std::vector<int>(20, 0), eightRows},
        {"cos 0 cancels the amplitude", 0, 0, 10, 100, std::vector<int>(20, 0), eightRows},
        // offset - amplitude with offsets 0, ..., -1 from band row 6, -2 from 12, -3 from 18
        {"a wave", 90, 0, 10, 0,
         {-10, -10, -10, -10, -10, -10, -11, -11, -11, -11, -11, -11, -12, -12, -12, -12, -12, -12, -13, -13},
         eightRows},
        {"period 12", 90, 0, 100, 12, {-100, -100, -100, -100, -100, -100, -100, -100, -100, -100, -100, -100,
                                        -101, -101, -101, -101, -101, -101, -101, -101},
         eightRows},
        {"scrolled by 3", 0, 3, 0, 0, std::vector<int>(20, 0),
         {3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kuDraw::Clear();
        TileWavePhase = c.phase;
        TileWaveOffset = c.offset;
        kuDraw::TileWave(50, 70, c.amplitude, c.period, 0, 0, sprite, 0, 0, 16, 8);
        int wrong = 0;
        for (int Y = 40; Y < 80; ++Y)
            for (int X = 0; X < 640; ++X) {
                const int k = Y - 50;
                uint16_t expected = 0;
                if (k >= 0 && k < 20 && X >= 100 && X < 540)
                    expected = Tag(((X - c.starts[k]) % 16 + 16) % 16, c.rows[k]);
                if (BackPixel(X, Y) != expected && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << X << "," << Y << " is " << BackPixel(X, Y) << ", expected "
                                  << expected;
            }
        EXPECT_EQ(wrong, 0);
    }
    // A row of the rectangle is taken from srcTop on.
    kuDraw::Clear();
    TileWavePhase = 0;
    TileWaveOffset = 0;
    kuDraw::TileWave(50, 52, 0, 0, 0, 0, sprite, 4, 5, 12, 8);
    EXPECT_EQ(BackPixel(100, 50), Tag(4 + 100 % 8, 5));
    EXPECT_EQ(BackPixel(100, 51), Tag(4 + 100 % 8, 6));
    EXPECT_EQ(BackPixel(100, 52), 0);
}

// ---- Row repeats, scanlines, jitter ---------------------------------------------------------------

TEST_F(RasterEffectTest, RowRepeatAndScanLines) {
    const int sprite = MakeSprite(8, 10);
    using Blit = void (*)(int, int, int, int, int, int, int, int);
    struct Case {
        const char* name;
        Blit blit;
        int n, srcTop, srcBottom;
        std::vector<int> rows;  // shown by screen rows 100 on
    };
    const Case cases[] = {
        {"repeat 3", kuDraw::RowRepeatBlt, 3, 0, 8, {0, 0, 0, 3, 3, 3, 6, 6, 6, -1}},  // the last block reaches below
        {"repeat 3 from row 1", kuDraw::RowRepeatBlt, 3, 1, 8, {1, 1, 1, 4, 4, 4, 7, 7, 7, -1}},
        {"repeat 1", kuDraw::RowRepeatBlt, 1, 2, 5, {2, 3, 4, -1}},
        {"repeat 0", kuDraw::RowRepeatBlt, 0, 0, 8, {-1, -1, -1}},
        {"repeat -2", kuDraw::RowRepeatBlt, -2, 0, 8, {-1, -1, -1}},
        {"scanlines 2", kuDraw::ScanLineBlt, 2, 0, 10, {-1, -1, 2, -1, 4, -1, 6, -1, 8, -1, -1}},
        {"scanlines 3 from row 1", kuDraw::ScanLineBlt, 3, 1, 10, {-1, -1, -1, 4, -1, -1, 7, -1, -1, -1}},
        {"scanlines 1", kuDraw::ScanLineBlt, 1, 0, 4, {-1, 1, 2, 3, -1}},
        {"scanlines 0", kuDraw::ScanLineBlt, 0, 0, 10, {-1, -1, -1, -1}},
        {"scanlines past the picture", kuDraw::ScanLineBlt, 10, 0, 10, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kuDraw::Clear();
        c.blit(300, 100, c.n, sprite, 0, c.srcTop, 8, c.srcBottom);
        EXPECT_EQ(RowsAt(100, static_cast<int>(c.rows.size()), 300, 0, 8), c.rows);
        EXPECT_EQ(RowAt(99, 0, 8).row, -1);
    }
    // A block as tall as the screen ends at the clip rectangle.
    kuDraw::Clear();
    kuDraw::SetClip(0, 0, 640, 300);
    kuDraw::RowRepeatBlt(300, 100, INT_MAX, sprite, 0, 0, 8, 8);
    EXPECT_EQ(RowAt(100, 0, 8).row, 0);
    EXPECT_EQ(RowAt(299, 0, 8).row, 0);
    EXPECT_EQ(RowAt(300, 0, 8).row, -1);
}

TEST_F(RasterEffectTest, RandomScanLineGapsRunFromOneToN) {
    const int sprite = MakeSprite(8, 200);
    std::srand(4321);
    for (const int n : {-1, -3, -7}) {
        for (int trial = 0; trial < 5; ++trial) {
            kuDraw::Clear();
            kuDraw::ScanLineBlt(300, 50, n, sprite, 0, 0, 8, 200);
            int previous = 0, drawn = 0;
            for (int j = 0; j < 200; ++j) {
                const Landed l = RowAt(50 + j, 0, 8);
                if (l.row < 0) continue;
                EXPECT_EQ(l.row, j);  // in place
                EXPECT_EQ(l.x, 300);
                EXPECT_GE(j - previous, 1) << n;  // the top row is never drawn
                EXPECT_LE(j - previous, -n) << n;
                previous = j;
                ++drawn;
            }
            EXPECT_LE(200 - previous, -n);  // the gaps go on to the bottom
            EXPECT_GT(drawn, 0);
        }
    }
    // n = -1 draws every row but the top one.
    kuDraw::Clear();
    kuDraw::ScanLineBlt(300, 50, -1, sprite, 0, 10, 8, 20);
    EXPECT_EQ(RowsAt(50, 11, 300, 0, 8), (std::vector<int>{-1, 11, 12, 13, 14, 15, 16, 17, 18, 19, -1}));
}

TEST_F(RasterEffectTest, JitterShiftsEachRowWithinTheAmount) {
    const int sprite = MakeSprite(8, 200);
    std::srand(99);
    for (const int amount : {1, 5}) {
        kuDraw::Clear();
        kuDraw::JitterBlt(300, 20, amount, sprite, 0, 0, 8, 200);
        std::vector<int> seen(2 * amount, 0);
        for (int j = 0; j < 200; ++j) {
            const Landed l = RowAt(20 + j, 0, 8);
            ASSERT_EQ(l.row, j);
            const int shift = l.x - 300;
            ASSERT_GE(shift, -amount);
            ASSERT_LE(shift, amount - 1);
            ++seen[shift + amount];
        }
        for (int s = 0; s < 2 * amount; ++s) EXPECT_GT(seen[s], 0) << "shift " << s - amount << " never seen";
    }
    // No amount: the picture as it is, srcTop on y.
    for (const int amount : {0, -4}) {
        kuDraw::Clear();
        kuDraw::JitterBlt(300, 20, amount, sprite, 0, 3, 8, 9);
        EXPECT_EQ(RowsAt(19, 8, 300, 0, 8), (std::vector<int>{-1, 3, 4, 5, 6, 7, 8, -1}));
    }
}

// ---- RollBlt --------------------------------------------------------------------------------------

TEST_F(RasterEffectTest, RollBunchesRowsWhereTheCosineIsFlat) {
    const int sprite = MakeSprite(8, 100);
    RollPosition = 0;
    kuDraw::RollBlt(300, 100, 1, 0, sprite, 0, 0, 8, 100);
    // Row 0 first covers rows 0 to 100 (cos 0 = 1); the rows past the turn of the cosine are drawn
    // over it again from row 1 on, bunched near the bottom.
    std::vector<int> shown;
    for (int j = 0; j <= 100; ++j) {
        const Landed l = RowAt(100 + j, 0, 8);
        ASSERT_GE(l.row, 0) << "screen row " << 100 + j;
        EXPECT_EQ(l.x, 300);
        shown.push_back(l.row);
    }
    EXPECT_EQ(shown[0], 0);
    EXPECT_EQ(shown[1], 53);
    EXPECT_EQ(shown[50], 75);
    EXPECT_EQ(shown[100], 99);
    for (int j = 2; j <= 100; ++j) EXPECT_GE(shown[j], shown[j - 1]) << j;
    EXPECT_EQ(RowAt(201, 0, 8).row, -1);
    EXPECT_EQ(RowAt(99, 0, 8).row, -1);

    // Opaque: black rows of the picture are drawn too.
    const int black = MakeSprite(8, 4, [](int, int) -> uint16_t { return 0; });
    kuDraw::RollBlt(300, 100, 1, 0, black, 0, 0, 8, 4);
    EXPECT_EQ(RowAt(100, 0, 8).row, -1);
    EXPECT_EQ(RowAt(104, 0, 8).row, -1);
    EXPECT_GE(RowAt(105, 0, 8).row, 0);

    // Clipped as CopyBlt clips.
    kuDraw::Clear();
    kuDraw::SetClip(0, 150, 640, 480);
    kuDraw::RollBlt(300, 100, 1, 0, sprite, 0, 0, 8, 100);
    EXPECT_EQ(RowAt(149, 0, 8).row, -1);
    EXPECT_EQ(RowAt(150, 0, 8).row, shown[50]);
}

TEST_F(RasterEffectTest, RollPositionTurnsEitherWay) {
    const int sprite = MakeSprite(8, 100);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float start;
        int forward;
        float speed, seconds, after;
    };
    const Case cases[] = {
        {0, 1, 10, 0.5f, 5},      {98, 1, 10, 0.5f, 3},   {2, 0, 10, 0.5f, 97},  {50, 0, -10, 0.5f, 55},
        {0, 1, -10, 0.5f, 95},    // forward at a negative speed still stays in range
        {0, 1, 1e6f, 1, 0},       {3, 0, 1e6f, 1, 3},     {7, 1, nan, 1, 0},
    };
    for (const Case& c : cases) {
        RollPosition = c.start;
        FrameSeconds = c.seconds;
        kuDraw::RollBlt(300, 100, c.forward, c.speed, sprite, 0, 0, 8, 100);
        EXPECT_FLOAT_EQ(RollPosition, c.after) << c.start << (c.forward ? " forward " : " back ") << c.speed;
    }
    // A single row would divide by zero: nothing is drawn and the position stays.
    kuDraw::Clear();
    RollPosition = 4;
    kuDraw::RollBlt(300, 100, 1, 10, sprite, 0, 0, 8, 1);
    kuDraw::RollBlt(300, 100, 1, 10, sprite, 0, 5, 8, 5);
    EXPECT_FALSE(AnyDrawn());
    EXPECT_FLOAT_EQ(RollPosition, 4);
}

// ---- Arguments far out of range -------------------------------------------------------------------

// Whatever the arguments, the row effects end, draw only inside ClipRect, and draw nothing but
// whole rows of the picture.
TEST_F(RasterEffectTest, ExtremeArgumentsStayInsideTheClipRectangle) {
    const int sprite = MakeSprite(8, 16);
    kuDraw::SetClip(100, 50, 540, 400);
    FrameSeconds = 1;
    const std::function<void()> calls[] = {
        [&] { kuDraw::WaveBlt(INT_MAX, 100, INT_MAX, INT_MIN, 1e30f, sprite, 0, 0, 8, 16, 1); },
        [&] { kuDraw::WaveBlt(300, INT_MIN, INT_MIN, -1, 1, sprite, 0, INT_MIN, 8, INT_MAX, 1); },
        [&] { kuDraw::WaveBlt(300, 100, 50, 1, 1, sprite, 0, 10, 8, 30, 0); },  // rows past the picture
        [&] { kuDraw::TileScroll(1e30f, -1e30f, sprite, 0, 0, 8, 16); },
        [&] { kuDraw::TileScroll(1, 1, sprite, 0, 0, INT_MAX, 16); },
        [&] { kuDraw::TileScroll(1, 1, sprite, INT_MIN, 0, INT_MAX, 16); },
        [&] { kuDraw::WaveScrollBlt(300, INT_MAX, INT_MAX, 0, 1, 1e30f, sprite, 0, 0, 8, 16); },
        [&] { kuDraw::WaveScrollBlt(300, -100, 5, INT_MIN, 1, 1, sprite, 0, INT_MIN, 8, INT_MAX); },
        [&] { kuDraw::TileWave(INT_MIN, INT_MAX, INT_MAX, -1, 1, 1, sprite, 0, 0, 8, 16); },
        [&] { kuDraw::TileWave(0, 480, 5, 0, 1, 1, sprite, 0, INT_MIN, 8, INT_MAX); },
        [&] { kuDraw::RowRepeatBlt(300, INT_MIN, INT_MAX, sprite, 0, INT_MIN, 8, INT_MAX); },
        [&] { kuDraw::RowRepeatBlt(300, 100, 1, sprite, 0, -20, 8, 40); },
        [&] { kuDraw::ScanLineBlt(300, 100, INT_MIN, sprite, 0, 0, 8, 16); },
        [&] { kuDraw::ScanLineBlt(300, 100, INT_MAX, sprite, 0, 0, 8, INT_MAX); },
        [&] { kuDraw::ScanLineBlt(INT_MIN, INT_MAX, 1, sprite, 0, 0, 8, 16); },
        [&] { kuDraw::JitterBlt(300, 100, INT_MAX, sprite, 0, 0, 8, 16); },
        [&] { kuDraw::JitterBlt(INT_MAX, 100, 3, sprite, 0, 0, 8, 16); },
        [&] { kuDraw::RollBlt(300, 100, 1, 1e30f, sprite, 0, 0, 8, INT_MAX); },
        [&] { kuDraw::RollBlt(300, 100, 0, 1, sprite, 0, INT_MIN, 8, 16); },
        [&] { kuDraw::RollBlt(INT_MIN, INT_MIN, 0, 1, sprite, 0, 0, 8, 16); },
    };
    int n = 0;
    for (const auto& call : calls) {
        kuDraw::Clear();
        call();
        int wrong = 0;
        for (int Y = 0; Y < 480; ++Y) {
            for (int X = 0; X < 640; ++X) {
                const uint16_t v = BackPixel(X, Y);
                if (v == 0) continue;
                const bool inClip = X >= 100 && X < 540 && Y >= 50 && Y < 400;
                const bool inRow = TagColumn(v) < 8 && TagRow(v) < 16;
                if ((!inClip || !inRow) && ++wrong <= 3) ADD_FAILURE() << "call " << n << ": " << X << "," << Y;
            }
        }
        EXPECT_EQ(wrong, 0) << "call " << n;
        ++n;
    }
    // Their state stays in range.
    EXPECT_LT(std::fabs(WavePhase), 360);
    EXPECT_GE(TileScrollOffset.y, -16);
    EXPECT_LE(TileScrollOffset.y, 0);
    EXPECT_GE(WaveScrollOffset, 0);
    EXPECT_GE(RollPosition, 0);
}

// ---- MirrorBlt ------------------------------------------------------------------------------------

// A picture with a black pixel at (1, 1), which every mode skips.
uint16_t MirrorPicture(int x, int y) { return x == 1 && y == 1 ? 0 : Tag(x, y); }

TEST_F(RasterEffectTest, MirrorModesAndTheirClipping) {
    const int W = 40, H = 30;
    const int sprite = MakeSprite(W, H, MirrorPicture);
    const uint16_t background = 0x1234;
    struct Position {
        int x, y;
        plat::Rect clip;
    };
    const Position positions[] = {
        {200, 100, {0, 0, 640, 480}},
        {80, 100, {100, 0, 540, 480}},    // half outside the left edge
        {520, 100, {100, 0, 540, 480}},   // the right edge
        {200, -10, {100, 0, 540, 480}},   // the top
        {200, 460, {100, 0, 540, 480}},   // the bottom
        {90, 60, {100, 70, 220, 75}},     // several edges at once
    };
    for (int mode = 0; mode < 4; ++mode)
        for (const Position& p : positions) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " at " + std::to_string(p.x) + "," + std::to_string(p.y));
            kuDraw::SetClip(p.clip.left, p.clip.top, p.clip.right, p.clip.bottom);
            kuDraw::FillColor(0, 0, 640, 480, background);
            EXPECT_EQ(kuDraw::MirrorBlt(p.x, p.y, mode, sprite, 0, 0, W, H), 1);
            int wrong = 0;
            for (int Y = 0; Y < 480; ++Y)
                for (int X = 0; X < 640; ++X) {
                    const int i = X - p.x, j = Y - p.y;
                    uint16_t expected = background;
                    if (i >= 0 && i < W && j >= 0 && j < H && X >= p.clip.left && X < p.clip.right &&
                        Y >= p.clip.top && Y < p.clip.bottom) {
                        const int sx = mode & 1 ? W - 1 - i : i, sy = mode & 2 ? H - 1 - j : j;
                        if (const uint16_t s = MirrorPicture(sx, sy)) expected = s;
                    }
                    if (BackPixel(X, Y) != expected && ++wrong <= 3)
                        ADD_FAILURE() << "pixel " << X << "," << Y << " is " << BackPixel(X, Y) << ", expected "
                                      << expected;
                }
            EXPECT_EQ(wrong, 0);
        }
}

TEST_F(RasterEffectTest, MirrorOfAPartOfThePicture) {
    const int sprite = MakeSprite(40, 30);
    // Columns 10 to 13 and rows 5 and 6, both mirrored.
    EXPECT_EQ(kuDraw::MirrorBlt(200, 100, 3, sprite, 10, 5, 14, 7), 1);
    EXPECT_EQ(BackPixel(200, 100), Tag(13, 6));
    EXPECT_EQ(BackPixel(203, 100), Tag(10, 6));
    EXPECT_EQ(BackPixel(200, 101), Tag(13, 5));
    EXPECT_EQ(BackPixel(203, 101), Tag(10, 5));
    EXPECT_EQ(BackPixel(204, 101), 0);
    EXPECT_EQ(BackPixel(200, 102), 0);
}

TEST_F(RasterEffectTest, MirrorReadsOnlyInsideThePicture) {
    const int sprite = MakeSprite(60, 70);
    kuDraw::SetClip(100, 0, 540, 480);
    struct Case {
        const char* name;
        int x, mode;
        plat::Rect src;
        int result;
        bool drawn;
    };
    const Case cases[] = {
        {"inside", 200, 1, {0, 0, 60, 70}, 1, true},
        {"past the right edge", 200, 0, {30, 0, 90, 70}, 0, false},
        {"past the bottom", 200, 2, {0, 10, 60, 80}, 0, false},
        {"above the top", 200, 3, {0, -1, 60, 70}, 0, false},
        // Clipped at the right, the frame reads columns 30 to 59, inside the picture; mirrored, the
        // same screen pixels would show columns 89 down to 60.
        {"clipped, unmirrored", 510, 0, {30, 0, 90, 70}, 1, true},
        {"clipped, mirrored", 510, 1, {30, 0, 90, 70}, 0, false},
        {"clipped, mirrored the other way", 510, 2, {30, 0, 90, 70}, 1, true},
        {"clipped away", 600, 1, {30, 0, 90, 70}, 1, false},
        {"another mode", 200, 4, {0, 0, 60, 70}, 1, false},
        {"a negative mode", 200, -1, {0, 0, 60, 70}, 1, false},
    };
    for (const Case& c : cases) {
        kuDraw::Clear();
        EXPECT_EQ(kuDraw::MirrorBlt(c.x, 10, c.mode, sprite, c.src.left, c.src.top, c.src.right, c.src.bottom),
                  c.result)
            << c.name;
        EXPECT_EQ(AnyDrawn(), c.drawn) << c.name;
        EXPECT_FALSE(BackBuffer->IsLocked()) << c.name;
        EXPECT_FALSE(DrawObjectTable[sprite].surface->IsLocked()) << c.name;
    }
}

TEST_F(RasterEffectTest, MirrorLocksBothSurfacesOrDrawsNothing) {
    const int sprite = MakeSprite(20, 20);
    plat::headless::Display().failLocks = true;
    EXPECT_EQ(kuDraw::MirrorBlt(200, 10, 1, sprite, 0, 0, 20, 20), 0);
    EXPECT_EQ(kuDraw::MirrorBlt(200, 10, 9, sprite, 0, 0, 20, 20), 0);  // another mode still locks
    EXPECT_EQ(kuDraw::MirrorBlt(700, 10, 1, sprite, 0, 0, 20, 20), 1);  // clipped away: no lock tried
    plat::headless::Display().failLocks = false;
    EXPECT_FALSE(AnyDrawn());
    // The back buffer busy: the source is released again.
    kuDraw::GetDC();
    EXPECT_EQ(kuDraw::MirrorBlt(200, 10, 2, sprite, 0, 0, 20, 20), 0);
    kuDraw::ReleaseDC();
    EXPECT_FALSE(DrawObjectTable[sprite].surface->IsLocked());
    EXPECT_FALSE(AnyDrawn());
    EXPECT_EQ(kuDraw::MirrorBlt(200, 10, 2, 700, 0, 0, 20, 20), 0);  // no such object
    kuDraw::Release();
    EXPECT_EQ(kuDraw::MirrorBlt(200, 10, 2, sprite, 0, 0, 20, 20), 0);
}

}  // namespace
