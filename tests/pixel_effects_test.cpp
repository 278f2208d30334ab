// The back-buffer pixel effects: fire, blur, magnifiers, circular mosaic and noise.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/draw/blend.h"
#include "engine/draw/draw.h"
#include "engine/effects/pixel.h"
#include "engine_fixture.h"
#include "platform/display.h"
#include "platform/headless.h"

namespace {

// A background that tells every pixel of a 64-row band apart.
uint16_t Pattern(int x, int y) { return static_cast<uint16_t>(((y & 0x3F) << 10) | (x & 0x3FF)); }

// 5-6-5 pixels from 5-bit channel values.
constexpr uint16_t Rgb5(int r, int g, int b) { return static_cast<uint16_t>((r << 11) | (g << 6) | b); }

// PixelEffectTest gives each test a started display, a clip over the whole 640 x 480 back buffer
// and a cleared picture. Its helpers write single pixels, fill the screen with a pattern, snapshot
// the buffer and compare every pixel with an expected function.
class PixelEffectTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartDisplay();
        kuDraw::SetClip(0, 0, 640, 480);
        kuDraw::Clear();
    }

    // Writes straight through BackBuffer, so inputs are laid out without going through any drawing
    // routine.
    static void Put(int x, int y, uint16_t v) { BackBuffer->SetPixelAt(x, y, v); }

    // Every pixel gets Pattern(x, y), so a wrong source row or column shows as a wrong value. For
    // example, Pattern(5, 70) is (6 << 10) | 5 = 0x1805, because only the low six bits of y are
    // kept.
    void FillPattern() const {
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) Put(x, y, Pattern(x, y));
    }

    // Row-major with index y * 640 + x, the same indexing the expectations use, as in before[(y +
    // 1) * 640 + x].
    std::vector<uint16_t> Snapshot() const {
        std::vector<uint16_t> pixels(640 * 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) pixels[y * 640 + x] = BackPixel(x, y);
        return pixels;
    }

    // Every back-buffer pixel against expected(x, y, before), before being its value before the effect.
    void ExpectBackBuffer(const std::vector<uint16_t>& before,
                          const std::function<uint16_t(int, int, uint16_t)>& expected) const {
        // Every mismatch is counted, but only the first three are reported, so a broken effect
        // does not flood the output. The final EXPECT_EQ still fails on the total.
        int wrong = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const uint16_t e = expected(x, y, before[y * 640 + x]);
                if (BackPixel(x, y) != e && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << BackPixel(x, y) << ", expected "
                                  << e;
            }
        EXPECT_EQ(wrong, 0);
    }

    // Zeroes the whole RandomTable before copying, so entries past the given values are 0 and an
    // empty list gives an all-zero table. The values must fit in the table, because std::copy does
    // not check its size.
    static void SetRandomTable(const std::vector<uint8_t>& values) {
        std::memset(RandomTable, 0, sizeof RandomTable);
        std::copy(values.begin(), values.end(), RandomTable);
    }
};

// ---- The averaging rules --------------------------------------------------------------------------

struct AverageCase {
    const char* name;
    uint16_t a, b, c, d;
    // No cooling. For white, each channel is 31 * 4 / 4 = 31, but green's low bit is lost, giving
    // 0xFFDF.
    uint16_t average;     // 5-bit average
    // One is taken from each channel after averaging, never below 0, so white gives Rgb5(30, 30,
    // 30).
    uint16_t cooled;      // every channel cooled
    uint16_t redCooled;   // red alone cooled
};

// Each of a, b, c and d is one of the four neighbours. For "sums are truncated", red is 8 + 4 + 3
// + 2 = 17, and 17 / 4 gives 4, which cools to 3. For "each channel on its own", red is (31 + 0 +
// 0 + 31) / 4 = 15. 0x0841 is Rgb5(1, 1, 1), and 0x0020 is only green's sixth bit.
const AverageCase AverageCases[] = {
    {"white", 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFDF, Rgb5(30, 30, 30), Rgb5(30, 31, 31)},
    {"black does not cool below 0", 0, 0, 0, 0, 0, 0, 0},
    {"sums are truncated", Rgb5(8, 0, 0), Rgb5(4, 0, 0), Rgb5(3, 0, 0), Rgb5(2, 0, 0), Rgb5(4, 0, 0),
     Rgb5(3, 0, 0), Rgb5(3, 0, 0)},
    {"a quarter of one step is none", 0x0841, 0, 0, 0, 0, 0, 0},
    {"each channel on its own", 0xF800, 0x07E0, 0x001F, 0xFFFF, Rgb5(15, 15, 15), Rgb5(14, 14, 14),
     Rgb5(14, 15, 15)},
    {"green's sixth bit is dropped", 0x0020, 0x0020, 0x0020, 0x0020, 0, 0, 0},
    {"one step", 0x0841, 0x0841, 0x0841, 0x0841, 0x0841, 0, Rgb5(0, 1, 1)},
};

// One pixel through each filter: the fire averages the four neighbours of the pixel below it, the
// blur those of the pixel itself.
TEST_F(PixelEffectTest, FireAndBlurAverageFourNeighbours) {
    struct Filter {
        const char* name;
        std::function<int()> run;
        bool fire;
        int cooling;  // 0 none, 1 all, 2 red only
    };
    // Each rectangle is 3 x 3 at (200, 100), so (201, 101) is its only inner pixel. Cooling is on
    // for every nonzero flag here, including 5 and -1.
    const Filter filters[] = {
        {"Fire", [] { return kuDraw::Fire(200, 100, 3, 3); }, true, 0},
        {"Fire3 all", [] { return kuDraw::Fire3(1, 1, 1, 200, 100, 3, 3); }, true, 1},
        {"Fire3 red", [] { return kuDraw::Fire3(5, 0, 0, 200, 100, 3, 3); }, true, 2},
        {"BlurRect", [] { return kuDraw::BlurRect(200, 100, 3, 3); }, false, 0},
        {"BlurRect3 all", [] { return kuDraw::BlurRect3(1, -1, 1, 200, 100, 3, 3); }, false, 1},
        {"BlurRect3 red", [] { return kuDraw::BlurRect3(1, 0, 0, 200, 100, 3, 3); }, false, 2},
    };
    // With entry 2 under a cursor at 0 and a counter at 0, the first fire pixel is averaged, as
    // traced in the next test.
    SetRandomTable({2});  // the first pixel is averaged
    for (const Filter& f : filters)
        for (const AverageCase& c : AverageCases) {
            SCOPED_TRACE(std::string(f.name) + ": " + c.name);
            // Surrounds the rectangle with a known nonzero value, so neighbours that the case does
            // not set are still checked against a known colour.
            kuDraw::FillColor(190, 90, 210, 110, 0x1234);
            // Restarts both fires at table entry 0 with a zero counter. Otherwise the previous
            // case's advance would decide whether the pixel is averaged or copied.
            FireCursor = Fire3Cursor = 0;
            FireCounter = Fire3Counter = 0;
            // The fire reads around (201, 102), the pixel below its target. Its upper neighbour is
            // (201, 101), the target itself.
            if (f.fire) {
                Put(200, 102, c.a);
                Put(202, 102, c.b);
                Put(201, 101, c.c);
                Put(201, 103, c.d);
            } else {
                Put(200, 101, c.a);
                Put(202, 101, c.b);
                Put(201, 100, c.c);
                Put(201, 102, c.d);
            }
            const std::vector<uint16_t> before = Snapshot();
            ASSERT_EQ(f.run(), 1);
            const uint16_t result = f.cooling == 0 ? c.average : f.cooling == 1 ? c.cooled : c.redCooled;
            // Only (201, 101) may change, and every border pixel must keep its value.
            ExpectBackBuffer(before, [&](int x, int y, uint16_t was) { return x == 201 && y == 101 ? result : was; });
        }
}

// ---- Fire -----------------------------------------------------------------------------------------

// A pixel is copied from below once its counter reaches the table entry under the cursor; the
// cursor then moves on. An entry of 2 gives an average and then a copy, 0 and 1 a copy each.
TEST_F(PixelEffectTest, FireCopiesOrAveragesByTheRandomTable) {
    // The six inner pixels use the entries 2, 0, 1 and 2. Pixels 201 and 202 come from the first 2
    // (average, then copy), 203 from 0, 204 from 1, and 205 and 206 from the second 2. So the
    // cursor stops at 4 and the counter is back at 0.
    SetRandomTable({2, 0, 1, 2, 1});
    // The neighbours of (201, 102) are three white pixels and the black (201, 101), so each
    // channel is 31 * 3 / 4 = 23.
    const uint16_t averaged = Rgb5(23, 23, 23);  // three white neighbours and a black pixel
    struct Op {
        const char* name;
        std::function<int()> run;
        int32_t* cursor;
        int32_t* counter;
    };
    const Op ops[] = {
        {"Fire", [] { return kuDraw::Fire(200, 100, 8, 3); }, &FireCursor, &FireCounter},
        {"Fire3", [] { return kuDraw::Fire3(0, 0, 0, 200, 100, 8, 3); }, &Fire3Cursor, &Fire3Counter},
    };
    for (const Op& op : ops) {
        SCOPED_TRACE(op.name);
        // Row 101 black over white: the six inner pixels (201 to 206, 101).
        kuDraw::FillColor(200, 100, 208, 101, 0x1234);
        kuDraw::FillColor(200, 101, 208, 102, 0x0000);
        kuDraw::FillColor(200, 102, 208, 104, 0xFFFF);
        ASSERT_EQ(op.run(), 1);
        const uint16_t expected[] = {averaged, 0xFFFF, 0xFFFF, 0xFFFF, averaged, 0xFFFF};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(BackPixel(201 + i, 101), expected[i]) << i;
        EXPECT_EQ(BackPixel(200, 101), 0);  // the border is read, not written
        EXPECT_EQ(BackPixel(207, 101), 0);
        EXPECT_EQ(BackPixel(203, 100), 0x1234);
        EXPECT_EQ(BackPixel(203, 102), 0xFFFF);
        EXPECT_EQ(*op.cursor, 4);
        EXPECT_EQ(*op.counter, 0);
    }
    // Each keeps its own cursor.
    kuDraw::Fire(200, 100, 3, 3);
    EXPECT_EQ(FireCursor, 5);
    EXPECT_EQ(Fire3Cursor, 4);
}

TEST_F(PixelEffectTest, FireRaisesThePictureByARowWhenEveryPixelIsCopied) {
    // Every entry is 0, so each pixel is copied from below and uses up one entry.
    SetRandomTable({});  // all 0: every pixel copied
    FillPattern();
    const std::vector<uint16_t> before = Snapshot();
    ASSERT_EQ(kuDraw::Fire(200, 100, 20, 10), 1);
    // Rows 101 to 108, columns 201 to 218, from the row below as it was before the call.
    ExpectBackBuffer(before, [&](int x, int y, uint16_t was) {
        return x >= 201 && x <= 218 && y >= 101 && y <= 108 ? before[(y + 1) * 640 + x] : was;
    });
    // 18 columns times 8 rows is 144 pixels, one table entry each.
    EXPECT_EQ(FireCursor, 18 * 8);
}

TEST_F(PixelEffectTest, FireAndBlurLeaveOutPixelsWhoseNeighboursLieOffTheScreen) {
    SetRandomTable({});
    struct Case {
        const char* name;
        std::function<int()> run;
        int left, top, right, bottom;  // the pixels changed, inclusive
        int dy;                        // the row copied from, for the fire
    };
    // A written pixel needs x - 1 and x + 1 on the screen, and y + 2 for the lower neighbour of
    // the pixel below it. That gives the bounds 1 to 638 and up to row 477. Row 0 can be written,
    // because its upper neighbour read is the pixel itself. For example, Fire(-5, 100, 20, 10) has
    // inner columns -4 to 13, and these are cut to 1 to 13.
    const Case cases[] = {
        // The fire reads two rows down: at the bottom its last row is 477.
        {"fire at the bottom", [] { return kuDraw::Fire(200, 470, 10, 20); }, 201, 471, 208, 477, 1},
        {"fire at the left", [] { return kuDraw::Fire(-5, 100, 20, 10); }, 1, 101, 13, 108, 1},
        {"fire at the right and top", [] { return kuDraw::Fire(630, -4, 30, 10); }, 631, 0, 638, 4, 1},
        {"fire past every edge", [] { return kuDraw::Fire(-10, -10, INT_MAX, INT_MAX); }, 1, 0, 638, 477, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillPattern();
        const std::vector<uint16_t> before = Snapshot();
        ASSERT_EQ(c.run(), 1);
        ExpectBackBuffer(before, [&](int x, int y, uint16_t was) {
            return x >= c.left && x <= c.right && y >= c.top && y <= c.bottom ? before[(y + c.dy) * 640 + x] : was;
        });
    }
    // The blur of a uniform area changes only the 5-bit precision of the pixels it may change.
    const struct {
        int x, y, w, h;
        int left, top, right, bottom;
    } blurs[] = {
        {-10, -10, 30, 30, 1, 1, 18, 18},
        {620, 470, 50, 50, 621, 471, 638, 478},
        {-10, -10, INT_MAX, INT_MAX, 1, 1, 638, 478},
        {INT_MAX - 5, 10, INT_MAX, 10, 0, 0, -1, -1},
    };
    for (const auto& b : blurs) {
        kuDraw::FillColor(0, 0, 640, 480, 0xFFFF);
        ASSERT_EQ(kuDraw::BlurRect(b.x, b.y, b.w, b.h), 1);
        int wrong = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const bool changed = x >= b.left && x <= b.right && y >= b.top && y <= b.bottom;
                // A changed white pixel reads 0xFFDF, because only green's low bit is lost.
                if (BackPixel(x, y) != (changed ? 0xFFDF : 0xFFFF)) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << b.x << "," << b.y;
    }
}

// A cursor that reaches the end of the table, or that was set outside it, goes on from rand() % 1000.
TEST_F(PixelEffectTest, RandomTableCursorsStayInTheTable) {
    SetRandomTable({});
    struct Op {
        const char* name;
        int32_t* cursor;
        std::function<int()> run;  // over one pixel
    };
    const Op ops[] = {
        {"Fire", &FireCursor, [] { return kuDraw::Fire(200, 100, 3, 3); }},
        {"Fire3", &Fire3Cursor, [] { return kuDraw::Fire3(1, 1, 1, 200, 100, 3, 3); }},
        {"Noise", &NoiseCursor, [] { return kuDraw::Noise(0, 200, 100, 1, 1); }},
        {"Noise3", &Noise3Cursor, [] { return kuDraw::Noise3(1, 1, 1, 0, 200, 100, 1, 1); }},
    };
    // A start of 9999 is used, then reaches the end and restarts from rand() % 1000, hence the
    // bound below 1000. The other starts are outside the table, so they restart first and then
    // advance once, hence the bound below 1001.
    for (const Op& op : ops)
        for (const int32_t start : {9999, 10000, -7, INT_MAX, INT_MIN}) {
            *op.cursor = start;
            FireCounter = Fire3Counter = INT_MAX;  // set from outside: no overflow
            ASSERT_EQ(op.run(), 1);
            EXPECT_GE(*op.cursor, 0) << op.name << " from " << start;
            EXPECT_LT(*op.cursor, start == 9999 ? 1000 : 1001) << op.name << " from " << start;
        }
    // Within the table it simply moves on.
    NoiseCursor = 500;
    // A 3 x 2 rectangle has six pixels, so the cursor moves from 500 to 506.
    kuDraw::Noise(0, 200, 100, 3, 2);
    EXPECT_EQ(NoiseCursor, 506);
}

// ---- Blur -----------------------------------------------------------------------------------------

TEST_F(PixelEffectTest, BlurWorksInPlaceAndDriftsRightAndDown) {
    // (200, 101) red 16, read as the left neighbour of (201, 101): red 4 there, and red 1 at (202, 101)
    // from that new value.
    Put(200, 101, Rgb5(16, 0, 0));
    // Pixels are processed left to right in place. (201, 101) gets 16 / 4 = 4, and (202, 101) then
    // reads that 4 as its left neighbour and gets 1.
    ASSERT_EQ(kuDraw::BlurRect(200, 100, 4, 3), 1);
    EXPECT_EQ(BackPixel(201, 101), Rgb5(4, 0, 0));
    EXPECT_EQ(BackPixel(202, 101), Rgb5(1, 0, 0));
    // The source pixel lies on the border, so it is read but kept.
    EXPECT_EQ(BackPixel(200, 101), Rgb5(16, 0, 0));

    // Downward: the upper neighbour is already new.
    kuDraw::Clear();
    // Rows go top to bottom, so (201, 102) reads the already blurred (201, 101).
    Put(201, 100, Rgb5(0, 0, 16));
    ASSERT_EQ(kuDraw::BlurRect(200, 100, 3, 4), 1);
    EXPECT_EQ(BackPixel(201, 101), Rgb5(0, 0, 4));
    EXPECT_EQ(BackPixel(201, 102), Rgb5(0, 0, 1));
}

TEST_F(PixelEffectTest, BlurOfAUniformAreaKeepsItAndSmallRectanglesChangeNothing) {
    kuDraw::FillColor(0, 0, 640, 480, 0xFFFF);
    // A 10 x 6 rectangle at (100, 100) changes only columns 101 to 108 and rows 101 to 104.
    ASSERT_EQ(kuDraw::BlurRect(100, 100, 10, 6), 1);
    EXPECT_EQ(BackPixel(101, 101), 0xFFDF);  // only the 5-bit precision
    EXPECT_EQ(BackPixel(108, 104), 0xFFDF);
    EXPECT_EQ(BackPixel(100, 101), 0xFFFF);  // the border is not changed
    EXPECT_EQ(BackPixel(109, 101), 0xFFFF);
    EXPECT_EQ(BackPixel(101, 105), 0xFFFF);
    FillPattern();
    const std::vector<uint16_t> before = Snapshot();
    // Each size leaves no inner pixel: a width or height below 3, zero, negative or INT_MIN. Every
    // call must still return 1 and write nothing.
    const int sizes[][2] = {{2, 10}, {10, 2}, {1, 1}, {0, 5}, {-3, 10}, {10, INT_MIN}};
    for (const auto& s : sizes) {
        EXPECT_EQ(kuDraw::BlurRect(300, 300, s[0], s[1]), 1);
        EXPECT_EQ(kuDraw::BlurRect3(1, 1, 1, 300, 300, s[0], s[1]), 1);
        EXPECT_EQ(kuDraw::Fire(300, 300, s[0], s[1]), 1);
    }
    ExpectBackBuffer(before, [](int, int, uint16_t was) { return was; });
}

// ---- Magnifiers -----------------------------------------------------------------------------------

TEST_F(PixelEffectTest, ZoomEnlargesFromTheTopLeftCorner) {
    struct Case {
        const char* name;
        int factor, x, y, width, height, dots;
        plat::Rect clip;
        plat::Rect shown;  // the screen area that shows the enlargement
    };
    // The game clip spans x 100 to 540. shown is (x, y) plus factor times the size, cut to the
    // clip. For example, 500 + 2 * 50 = 600 is cut to 540.
    const plat::Rect game{100, 0, 540, 480}, screen{0, 0, 640, 480};
    const Case cases[] = {
        {"2x", 2, 100, 100, 50, 40, 0, game, {100, 100, 200, 180}},
        {"2x clipped at the right", 2, 500, 10, 50, 40, 0, game, {500, 10, 540, 90}},
        {"4x", 4, 200, 50, 30, 20, 0, game, {200, 50, 320, 130}},
        {"2x of half the screen", 2, 0, 0, 320, 240, 0, screen, {0, 0, 640, 480}},
        // Larger than the work surface: cut to what fits, from the same corner.
        {"2x too large", 2, 0, 0, 400, 300, 0, screen, {0, 0, 640, 480}},
        {"4x at the bottom right", 4, 600, 470, 50, 40, 0, screen, {600, 470, 640, 480}},
        // Only the part on the screen is enlarged; it lands where the whole would have put it.
        {"2x from left of the screen", 2, -20, 0, 50, 40, 0, screen, {20, 0, 80, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clip bounds where the enlargement may land.
        kuDraw::SetClip(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
        FillPattern();
        const std::vector<uint16_t> before = Snapshot();
        ASSERT_EQ(c.factor == 2 ? kuDraw::Zoom2x(c.x, c.y, c.width, c.height, c.dots)
                                : kuDraw::Zoom4x(c.x, c.y, c.width, c.height, c.dots),
                  1);
        ExpectBackBuffer(before, [&](int x, int y, uint16_t was) {
            if (x < c.shown.left || x >= c.shown.right || y < c.shown.top || y >= c.shown.bottom) return was;
            // Screen pixel (x, y) shows source (c.x + (x - c.x) / f, c.y + (y - c.y) / f) from the
            // picture before the call. For example, at 2x from (100, 100), (151, 101) shows (125,
            // 100). For "from left of the screen", x = 20 gives i = 20, which is source column 0.
            const int i = (x - c.x) / c.factor, j = (y - c.y) / c.factor;
            return before[(c.y + j) * 640 + c.x + i];
        });
    }
}

TEST_F(PixelEffectTest, ZoomDotsWriteOnlyTheCornerOfEachBlock) {
    for (const int factor : {2, 4}) {
        SCOPED_TRACE(factor);
        FillPattern();
        // Fills the work surface behind the zoom, so pixels that the dots leave out show 0x5555.
        DrawObjectTable[BufferSprite].surface->ColorFill(nullptr, 0x5555);
        const std::vector<uint16_t> before = Snapshot();
        // Zoom2x gets 7 and Zoom4x gets 1 for dots. Both values are nonzero.
        ASSERT_EQ(factor == 2 ? kuDraw::Zoom2x(100, 100, 20, 10, 7) : kuDraw::Zoom4x(100, 100, 20, 10, 1), 1);
        const int dot = factor / 2;  // 1 x 1 of 2 x 2, 2 x 2 of 4 x 4
        ExpectBackBuffer(before, [&](int x, int y, uint16_t was) -> uint16_t {
            const int i = x - 100, j = y - 100;
            if (i < 0 || j < 0 || i >= 20 * factor || j >= 10 * factor) return was;
            // At 4x, offsets 2 and 3 within a block keep the work-surface fill. Only the top-left
            // 2 x 2 takes the source pixel.
            if (i % factor >= dot || j % factor >= dot) return 0x5555;
            return before[(100 + j / factor) * 640 + 100 + i / factor];
        });
    }
}

TEST_F(PixelEffectTest, ZoomReleasesTheWorkSurfaceWhenTheBackBufferIsBusy) {
    FillPattern();
    const std::vector<uint16_t> before = Snapshot();
    // Holds the back buffer, so both zooms must return 0, leave both surfaces unlocked and leave
    // the picture as it was.
    kuDraw::GetDC();
    EXPECT_EQ(kuDraw::Zoom2x(100, 100, 20, 20, 0), 0);
    EXPECT_EQ(kuDraw::Zoom4x(100, 100, 20, 20, 0), 0);
    kuDraw::ReleaseDC();
    EXPECT_FALSE(DrawObjectTable[BufferSprite].surface->IsLocked());
    EXPECT_FALSE(BackBuffer->IsLocked());
    ExpectBackBuffer(before, [](int, int, uint16_t was) { return was; });
    // An empty rectangle enlarges nothing.
    EXPECT_EQ(kuDraw::Zoom2x(100, 100, 0, 20, 0), 1);
    EXPECT_EQ(kuDraw::Zoom4x(100, 100, -5, -5, 0), 1);
    EXPECT_EQ(kuDraw::Zoom4x(INT_MIN, INT_MAX, INT_MAX, INT_MAX, 0), 1);
    ExpectBackBuffer(before, [](int, int, uint16_t was) { return was; });
}

// ---- Circle mosaic --------------------------------------------------------------------------------

TEST_F(PixelEffectTest, CircleMosaicPaintsTheDiscInCells) {
    struct Case {
        const char* name;
        int cx, cy, radius, cell;
        int gridLeft, gridTop;  // where the cells start
    };
    // The grid starts at (cx - radius, cy - radius), but never below 0. For example, 320 - 20 =
    // 300, while 5 - 20 gives 0. A radius of 0 or less, or a cell below 1, changes nothing.
    const Case cases[] = {
        {"in the middle", 320, 240, 20, 8, 300, 220},
        {"near the left edge: the grid starts at x 0", 5, 240, 20, 8, 0, 220},
        {"near the top", 300, 3, 10, 4, 290, 0},
        {"the bottom right corner", 635, 475, 30, 7, 605, 445},
        {"one cell", 320, 240, 50, 1000, 270, 190},
        {"radius 0", 320, 240, 0, 8, 0, 0},
        {"a negative radius", 320, 240, -5, 4, 0, 0},
        {"cells of 1 pixel", 320, 240, 25, 1, 295, 215},
        {"no cell", 320, 240, 20, 0, 0, 0},
        {"a negative cell", 320, 240, 20, -4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillPattern();
        const std::vector<uint16_t> before = Snapshot();
        ASSERT_EQ(kuDraw::CircleMosaic(c.cx, c.cy, c.radius, c.cell), 1);
        ExpectBackBuffer(before, [&](int x, int y, uint16_t was) {
            if (c.cell < 1) return was;
            const double dx = x - c.cx, dy = y - c.cy;
            // A pixel is inside when its distance, cut to an integer, is below the radius. At
            // radius 20 around (320, 240), (332, 256) is exactly 20 away and is kept. (339, 245)
            // is about 19.6 away, so it is inside and copies cell corner (300 + 39 / 8 * 8, 220 +
            // 25 / 8 * 8) = (332, 244).
            if (!(std::trunc(std::sqrt(dx * dx + dy * dy)) < c.radius)) return was;
            const int gx = c.gridLeft + (x - c.gridLeft) / c.cell * c.cell;
            const int gy = c.gridTop + (y - c.gridTop) / c.cell * c.cell;
            return before[gy * 640 + gx];
        });
    }
    // A radius as large as int covers the screen, from cells starting at 0, 0.
    FillPattern();
    // The cells start at (0, 0), so (639, 479) takes the corner (600, 400) of its 100-pixel cell.
    ASSERT_EQ(kuDraw::CircleMosaic(320, 240, INT_MAX, 100), 1);
    EXPECT_EQ(BackPixel(639, 479), Pattern(600, 400));
    EXPECT_EQ(BackPixel(99, 0), Pattern(0, 0));
    // Extreme values must return 1 without writing outside the screen.
    ASSERT_EQ(kuDraw::CircleMosaic(INT_MIN, INT_MAX, INT_MAX, INT_MAX), 1);
}

// ---- Noise ----------------------------------------------------------------------------------------

TEST_F(PixelEffectTest, NoiseAddsTheTableToEachChannel) {
    struct Case {
        const char* name;
        std::function<int()> run;  // over (200, 100) to (202, 100): table entries 0, 1 and 2
        uint16_t pixel;
        uint16_t expected[3];
    };
    // Each entry is shifted left by the shift and added per channel, saturating at 31. At shift 3,
    // 20 + (1 << 3) = 28, and 20 + (2 << 3) = 36 saturates to 31. Every rewritten pixel loses
    // green's low bit. In Noise3, each nonzero flag selects its channel.
    const uint16_t grey20 = Rgb5(20, 20, 20);
    const Case cases[] = {
        {"shift 0", [] { return kuDraw::Noise(0, 200, 100, 3, 1); }, 0x0841,
         {0x0841, Rgb5(2, 2, 2), Rgb5(3, 3, 3)}},
        {"shift 3", [] { return kuDraw::Noise(3, 200, 100, 3, 1); }, grey20, {grey20, Rgb5(28, 28, 28), 0xFFDF}},
        {"white stays white", [] { return kuDraw::Noise(0, 200, 100, 3, 1); }, 0xFFFF, {0xFFDF, 0xFFDF, 0xFFDF}},
        {"green's sixth bit is dropped", [] { return kuDraw::Noise(0, 200, 100, 3, 1); }, 0x0020,
         {0x0000, Rgb5(1, 1, 1), Rgb5(2, 2, 2)}},
        {"flags", [] { return kuDraw::Noise3(1, 0, 3, 3, 200, 100, 3, 1); }, grey20,
         {grey20, Rgb5(28, 20, 28), Rgb5(31, 20, 31)}},
        {"no flag rewrites the pixel", [] { return kuDraw::Noise3(0, 0, 0, 3, 200, 100, 3, 1); }, 0xFFFF,
         {0xFFDF, 0xFFDF, 0xFFDF}},
        {"green only", [] { return kuDraw::Noise3(0, 1, 0, 0, 200, 100, 3, 1); }, 0,
         {0, Rgb5(0, 1, 0), Rgb5(0, 2, 0)}},
        // Shifts beyond a channel's width saturate; a negative one counts as none.
        {"shift 40", [] { return kuDraw::Noise(40, 200, 100, 3, 1); }, grey20, {grey20, 0xFFDF, 0xFFDF}},
        {"shift -3", [] { return kuDraw::Noise(-3, 200, 100, 3, 1); }, grey20,
         {grey20, Rgb5(21, 21, 21), Rgb5(22, 22, 22)}},
    };
    SetRandomTable({0, 1, 2});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarts both cursors so that entries 0, 1 and 2 fall on x 200, 201 and 202.
        NoiseCursor = Noise3Cursor = 0;
        kuDraw::FillColor(190, 90, 210, 110, 0x1234);
        kuDraw::FillColor(200, 100, 203, 101, c.pixel);
        const std::vector<uint16_t> before = Snapshot();
        ASSERT_EQ(c.run(), 1);
        ExpectBackBuffer(before, [&](int x, int y, uint16_t was) {
            return y == 100 && x >= 200 && x < 203 ? c.expected[x - 200] : was;
        });
    }
}

TEST_F(PixelEffectTest, NoiseWalksTheRectangleRowByRowInsideTheScreen) {
    SetRandomTable({0, 1, 2, 0, 1, 2});
    kuDraw::FillColor(0, 0, 640, 480, 0x0841);
    // The rectangle is walked row by row: the entries 0, 1, 2 and 0 are added to Rgb5(1, 1, 1) at
    // (200, 100), (201, 100), (200, 101) and (201, 101).
    ASSERT_EQ(kuDraw::Noise(0, 200, 100, 2, 2), 1);
    EXPECT_EQ(BackPixel(200, 100), Rgb5(1, 1, 1));
    EXPECT_EQ(BackPixel(201, 100), Rgb5(2, 2, 2));
    EXPECT_EQ(BackPixel(200, 101), Rgb5(3, 3, 3));
    EXPECT_EQ(BackPixel(201, 101), Rgb5(1, 1, 1));
    // Only the part of the rectangle on the screen, and the cursor moves once per pixel done.
    NoiseCursor = 0;
    SetRandomTable(std::vector<uint8_t>(100, 2));
    kuDraw::FillColor(0, 0, 640, 480, 0x0841);
    const std::vector<uint16_t> before = Snapshot();
    // Each call covers only four on-screen pixels, at corners (0, 0) and (638, 478), so the cursor
    // ends at 8. Each pixel becomes 1 + 2 = 3.
    ASSERT_EQ(kuDraw::Noise(0, -1, -1, 3, 3), 1);
    ASSERT_EQ(kuDraw::Noise(0, 638, 478, INT_MAX, INT_MAX), 1);
    EXPECT_EQ(NoiseCursor, 8);
    ExpectBackBuffer(before, [](int x, int y, uint16_t was) {
        return (x < 2 && y < 2) || (x >= 638 && y >= 478) ? Rgb5(3, 3, 3) : was;
    });
}

// ---- Locks and displays ---------------------------------------------------------------------------

TEST_F(PixelEffectTest, AFailedLockChangesNothing) {
    const std::pair<const char*, std::function<int()>> effects[] = {
        {"Fire", [] { return kuDraw::Fire(100, 100, 20, 20); }},
        {"Fire3", [] { return kuDraw::Fire3(1, 1, 1, 100, 100, 20, 20); }},
        {"BlurRect", [] { return kuDraw::BlurRect(100, 100, 20, 20); }},
        {"BlurRect3", [] { return kuDraw::BlurRect3(1, 1, 1, 100, 100, 20, 20); }},
        {"Zoom2x", [] { return kuDraw::Zoom2x(100, 100, 20, 20, 0); }},
        {"Zoom4x", [] { return kuDraw::Zoom4x(100, 100, 20, 20, 0); }},
        {"CircleMosaic", [] { return kuDraw::CircleMosaic(110, 110, 10, 3); }},
        {"Noise", [] { return kuDraw::Noise(3, 100, 100, 20, 20); }},
        {"Noise3", [] { return kuDraw::Noise3(1, 1, 1, 3, 100, 100, 20, 20); }},
    };
    FillPattern();
    const std::vector<uint16_t> before = Snapshot();
    for (const auto& [name, run] : effects) {
        // Lock failure is switched on for one effect at a time. Each effect must return 0 and
        // leave both the back buffer and the work surface unlocked.
        plat::headless::Display().failLocks = true;
        EXPECT_EQ(run(), 0) << name;
        plat::headless::Display().failLocks = false;
        EXPECT_FALSE(BackBuffer->IsLocked()) << name;
        EXPECT_FALSE(DrawObjectTable[BufferSprite].surface->IsLocked()) << name;
    }
    ExpectBackBuffer(before, [](int, int, uint16_t was) { return was; });
    // Each one works once the lock does.
    for (const auto& [name, run] : effects) EXPECT_EQ(run(), 1) << name;
    // With the display released, every effect returns 0.
    kuDraw::Release();
    for (const auto& [name, run] : effects) EXPECT_EQ(run(), 0) << name << " without a display";
}

}  // namespace
