// The rotation, zoom and distortion blits.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/draw/blend.h"
#include "engine/draw/draw.h"
#include "engine/effects/glow.h"
#include "engine/effects/rotate.h"
#include "engine/effects/warp.h"
#include "engine_fixture.h"
#include "platform/display.h"
#include "platform/headless.h"

namespace {

// Fill colour the fixture paints before each drawing; every expectation falls back to it, so a
// pixel that still holds it counts as untouched by the blit.
constexpr uint16_t Background = 0x1234;

// Sprite pixels that tell their position: red = column + 1, blue = row + 1 (up to 31 each).
uint16_t Code(int x, int y) { return static_cast<uint16_t>(((x + 1) << 11) | (y + 1)); }

// Fixture for every rotation and distortion test: a started display, a clip of columns 100 to 539
// over all 480 rows, and a back buffer filled with Background. The blit tests compare the whole
// 640 x 480 buffer, so writes outside the expected area are caught too.
class RotateEffectTest : public EngineTest {
protected:
    // The base SetUp has to run before the display starts, and the clip is set before the fill so
    // later tests can rely on both. Individual tests may replace the clip.
    void SetUp() override {
        EngineTest::SetUp();
        StartDisplay();
        kuDraw::SetClip(100, 0, 540, 480);
        kuDraw::FillColor(0, 0, 640, 480, Background);
    }

    // Every back-buffer pixel against expected(x, y), or Background where that gives nothing.
    void ExpectBackBuffer(const std::function<std::optional<uint16_t>(int, int)>& expected,
                          const std::string& label) const {
        // Counts every mismatching pixel but reports only the first four, so a badly wrong drawing
        // does not flood the output. The final EXPECT_EQ still fails with the full count.
        int wrong = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                // nullopt stands for "left alone". Tests therefore express a transparent black
                // source pixel as nullopt, not as 0.
                const uint16_t want = expected(x, y).value_or(Background);
                if (BackPixel(x, y) != want && ++wrong <= 4)
                    ADD_FAILURE() << label << ": pixel " << x << "," << y << " is " << std::hex << BackPixel(x, y)
                                  << ", expected " << want;
            }
        EXPECT_EQ(wrong, 0) << label;
    }

    // The back buffer as a list of pixels, to compare two drawings.
    std::vector<uint16_t> Snapshot() const {
        // Row-major, so pixel (x, y) sits at index y * 640 + x. The clipped-rotation test relies
        // on this layout to look up the unclipped reference.
        std::vector<uint16_t> pixels;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) pixels.push_back(BackPixel(x, y));
        return pixels;
    }
};

// ---- Rotations -------------------------------------------------------------------------------------

// Which source pixel (column, row) each pixel of a 5 x 5 destination shows; {-1, -1}: none.
using Picture5 = std::array<std::array<std::pair<int, int>, 5>, 5>;  // [row][column]

// Builds a 5 x 5 table by asking f, for each destination column x and row y, which source pixel it
// shows. Results are stored as [row][column].
Picture5 Mapped(const std::function<std::pair<int, int>(int, int)>& f) {
    Picture5 p;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) p[y][x] = f(x, y);
    return p;
}

// Checks SpinBlt pixel by pixel at the four quarter turns and at 45 degrees, including angles that
// differ by whole turns. The source's single black pixel must leave Background wherever it lands.
TEST_F(RotateEffectTest, SpinBltTurnsCounterClockwiseAndLeavesBlackTransparent) {
    // A 5 x 5 picture with one black pixel, drawn into a 5 x 5 rectangle: odd sizes turn exactly.
    const auto sprite = [](int x, int y) -> uint16_t { return x == 1 && y == 3 ? 0 : Code(x, y); };
    const int object = MakeSprite(5, 5, sprite);
    // At 45 degrees S = C = 254; u and v truncate toward zero, so (0, 0) still samples row 0.
    const Picture5 turned45 = {{
        {{{2, 0}, {2, 0}, {3, 0}, {4, 1}, {4, 2}}},
        {{{1, 0}, {2, 0}, {2, 1}, {3, 2}, {4, 2}}},
        {{{0, 0}, {1, 1}, {2, 2}, {2, 2}, {3, 3}}},
        {{{0, 1}, {0, 2}, {1, 2}, {2, 3}, {2, 4}}},
        {{{0, 2}, {0, 2}, {0, 3}, {1, 4}, {2, 4}}},
    }};
    struct Case {
        int angle;
        Picture5 picture;
    };
    // Angles reduce modulo 360 in both directions: -90 matches 270, 450 matches 90, and -315
    // matches 45, so those cases reuse the same pictures.
    const Case cases[] = {
        {0, Mapped([](int x, int y) { return std::pair{x, y}; })},
        {90, Mapped([](int x, int y) { return std::pair{4 - y, x}; })},  // the right edge shows at the top
        {180, Mapped([](int x, int y) { return std::pair{4 - x, 4 - y}; })},
        {270, Mapped([](int x, int y) { return std::pair{y, 4 - x}; })},
        {45, turned45},
        // Whole turns either way are the same angle.
        {360, Mapped([](int x, int y) { return std::pair{x, y}; })},
        {-90, Mapped([](int x, int y) { return std::pair{y, 4 - x}; })},
        {450, Mapped([](int x, int y) { return std::pair{4 - y, x}; })},
        {-315, turned45},
    };
    // Each case redraws into the same rectangle, so the buffer is refilled first; otherwise the
    // previous angle would show through transparent pixels.
    for (const Case& c : cases) {
        kuDraw::FillColor(0, 0, 640, 480, Background);
        // Destination (200, 100) to (205, 105) and source (0, 0) to (5, 5); both rectangles use
        // exclusive right and bottom edges. A return value of 1 means the blit ran.
        EXPECT_EQ(kuDraw::SpinBlt(200, 100, 205, 105, c.angle, object, 0, 0, 5, 5), 1);
        ExpectBackBuffer(
            [&](int x, int y) -> std::optional<uint16_t> {
                // Nothing outside the 5 x 5 destination may change, even at 45 degrees where
                // corners sample near the source edge.
                if (x < 200 || x >= 205 || y < 100 || y >= 105) return std::nullopt;
                const auto [k, l] = c.picture[y - 100][x - 200];
                // A {-1, -1} entry and the black source pixel at column 1, row 3 both count as "no
                // pixel". With these pictures only the black pixel actually hits that branch, for
                // example at destination (2, 3) when the angle is 0.
                const uint16_t p = k < 0 ? 0 : sprite(k, l);
                return p ? std::optional<uint16_t>(p) : std::nullopt;
            },
            "angle " + std::to_string(c.angle));
    }
}

// When the destination is larger than the source, SpinBlt at angle 0 centres the source with an
// integer half offset. Destination pixels that map outside the source rectangle are left untouched
// instead of wrapping.
TEST_F(RotateEffectTest, SpinBltCentresASmallerSourceAndDropsWhatFallsOutsideIt) {
    // A 3 x 2 source in a 7 x 6 rectangle at angle 0: offset ((7 - 3) >> 1, (6 - 2) >> 1) = (2, 2).
    const int object = MakeSprite(6, 4, Code);
    // The source rectangle (1, 1) to (4, 3) is 3 x 2 inside a 6 x 4 sprite. Its destination pixel
    // (302, 52) should show sprite pixel (1, 1).
    EXPECT_EQ(kuDraw::SpinBlt(300, 50, 307, 56, 0, object, 1, 1, 4, 3), 1);
    ExpectBackBuffer(
        [](int x, int y) -> std::optional<uint16_t> {
            // Subtracting the (2, 2) offset gives the position inside the 3 x 2 source. Code then
            // adds the source rectangle's corner (1, 1) back to get the sprite pixel.
            const int k = x - 300 - 2, l = y - 50 - 2;
            if (k < 0 || k >= 3 || l < 0 || l >= 2) return std::nullopt;
            return Code(1 + k, 1 + l);
        },
        "centred");
}

// SpinTileBlt and SpinZoomTileBlt at zoom 1 fill their whole rectangle by repeating the source.
// Taking the absolute value of the centred coordinate mirrors the pattern about the offset instead
// of continuing it.
TEST_F(RotateEffectTest, TiledRotationsRepeatTheSourceMirroredAcrossColumnAndRowZero) {
    // Source columns 1 to 3 and rows 1 to 2 of the picture, in a 9 x 6 rectangle at angle 0:
    // offset (3, 2), so column |x - 3| mod 3 and row |y - 2| mod 2.
    const int object = MakeSprite(6, 4, Code);
    // Worked example: destination column 1 gives |1 - 3| = 2, and 2 mod 3 = 2, i.e. the third
    // source column, which is sprite column 3. The tables index from the source rectangle's left
    // and top, hence the + 1 in the expectation.
    const int columns[9] = {0, 2, 1, 0, 1, 2, 0, 1, 2};
    const int rows[6] = {0, 1, 0, 1, 0, 1};
    // Both tilings share rows 20 to 25 but start at columns 200 and 300. One expectation covers
    // both, which shows that zoom 1 changes nothing.
    EXPECT_EQ(kuDraw::SpinTileBlt(200, 20, 209, 26, 0, object, 1, 1, 4, 3), 1);
    // The zoomed tiling at zoom 1 is the same picture.
    EXPECT_EQ(kuDraw::SpinZoomTileBlt(300, 20, 309, 26, 0, 1.0f, object, 1, 1, 4, 3), 1);
    ExpectBackBuffer(
        [&](int x, int y) -> std::optional<uint16_t> {
            if (y < 20 || y >= 26) return std::nullopt;
            for (int left : {200, 300})
                if (x >= left && x < left + 9) return Code(1 + columns[x - left], 1 + rows[y - 20]);
            return std::nullopt;
        },
        "tiles");
}

// One row of an angle-0 zoomed drawing: the source column of each destination column, -1 for none.
struct ZoomCase {
    // Zoom factor passed to both zoomed blits; the angle is always 0 here.
    float zoom;
    // The source is a source x source object drawn into a dest x dest square at (200, 40).
    int source, dest;  // square sizes
    // For each destination column, the source column expected there, or -1 for "untouched". It has
    // one entry per destination column.
    std::vector<int> columns;
};

// Runs each ZoomCase through SpinZoomBlt or SpinZoomTileBlt and hands the expectation to a
// caller-supplied checker. ExpectBackBuffer is a protected fixture member, so this free function
// cannot call it directly. Each case gets its own object of the right size, released at the end.
void ExpectZoomed(bool tiled, const std::vector<ZoomCase>& cases,
                  const std::function<void(const std::function<std::optional<uint16_t>(int, int)>&,
                                           const std::string&)>& expect) {
    for (const ZoomCase& c : cases) {
        const int object = kuDraw::CreateObject(c.source, c.source, 1);
        for (int y = 0; y < c.source; ++y)
            for (int x = 0; x < c.source; ++x) DrawObjectTable[object].surface->SetPixelAt(x, y, Code(x, y));
        kuDraw::FillColor(0, 0, 640, 480, Background);
        const int result = tiled ? kuDraw::SpinZoomTileBlt(200, 40, 200 + c.dest, 40 + c.dest, 0, c.zoom, object, 0,
                                                           0, c.source, c.source)
                                 : kuDraw::SpinZoomBlt(200, 40, 200 + c.dest, 40 + c.dest, 0, c.zoom, object, 0, 0,
                                                       c.source, c.source);
        EXPECT_EQ(result, 1);
        expect(
            [&](int x, int y) -> std::optional<uint16_t> {
                if (x < 200 || x >= 200 + c.dest || y < 40 || y >= 40 + c.dest) return std::nullopt;
                // Angle 0 and a square source make rows scale exactly like columns, so the same
                // table yields the source row.
                const int k = c.columns[x - 200], l = c.columns[y - 40];  // square: rows as columns
                if (k < 0 || l < 0) return std::nullopt;
                return Code(k, l);
            },
            std::string(tiled ? "tiled" : "centred") + " zoom " + std::to_string(c.zoom));
        // Released per case so the next case's CreateObject does not keep adding objects.
        kuDraw::ReleaseObject(object);
    }
}

// SpinZoomBlt centres the scaled source: its offset is (dest - source x zoom) >> 1. Each
// destination coordinate maps back by dividing by the zoom, and the result truncates toward zero
// rather than flooring.
TEST_F(RotateEffectTest, SpinZoomBltScalesAboutTheCentreTruncatingTowardZero) {
    const auto expect = [&](const std::function<std::optional<uint16_t>(int, int)>& e, const std::string& label) {
        ExpectBackBuffer(e, label);
    };
    // In the zoom-2 case, x = 6 gives trunc(4 / 2) = 2, which is past the 2-column source, so that
    // pixel stays untouched rather than clamping to column 1.
    ExpectZoomed(false,
                 {
                     // Offset (8 - 4) >> 1 = 2; column trunc((x - 2) / 2): x = 1 gives -0.5, so column 0.
                     {2.0f, 2, 8, {-1, 0, 0, 0, 1, 1, -1, -1}},
                     // Offset (4 - 2) >> 1 = 1; column 2 (x - 1).
                     {0.5f, 4, 4, {-1, 0, 2, -1}},
                     {1.0f, 3, 5, {-1, 0, 1, 2, -1}},
                 },
                 expect);
}

// The tiled variant uses (dest - source) >> 1 as its offset, ignoring the zoom. It then mirrors
// with the absolute value and wraps modulo the source size, so no destination pixel is ever left
// untouched.
TEST_F(RotateEffectTest, SpinZoomTileBltTakesItsOffsetFromTheUnscaledSize) {
    const auto expect = [&](const std::function<std::optional<uint16_t>(int, int)>& e, const std::string& label) {
        ExpectBackBuffer(e, label);
    };
    // Worked example for the last case: zoom 0.5, source 3, x = 3 gives |2 (3 - 1)| = 4, and 4 mod
    // 3 = 1. With source 2 every product is even, so every pixel shows column 0.
    ExpectZoomed(true,
                 {
                     // Offset (8 - 3) >> 1 = 2; column |trunc((x - 2) / 2)| mod 3.
                     {2.0f, 3, 8, {1, 0, 0, 0, 1, 1, 2, 2}},
                     // Offset (5 - 2) >> 1 = 1; column |2 (x - 1)| mod 2.
                     {0.5f, 2, 5, {0, 0, 0, 0, 0}},
                     {0.5f, 3, 5, {2, 0, 2, 1, 0}},
                 },
                 expect);
}

// A zoom of 0, -0 or NaN still returns 1, but SpinZoomBlt, SpinZoomTileBlt and RotateBlt must all
// leave the whole buffer untouched instead of dividing by it.
TEST_F(RotateEffectTest, AZoomOfZeroOrNoNumberDrawsNothing) {
    const int object = MakeSprite(4, 4, Code);
    const float zooms[] = {0.0f, -0.0f, std::numeric_limits<float>::quiet_NaN()};
    for (float zoom : zooms) {
        EXPECT_EQ(kuDraw::SpinZoomBlt(200, 40, 216, 56, 30, zoom, object, 0, 0, 4, 4), 1) << zoom;
        EXPECT_EQ(kuDraw::SpinZoomTileBlt(200, 40, 216, 56, 30, zoom, object, 0, 0, 4, 4), 1) << zoom;
        // RotateBlt takes the angle, then zoom x, its growth per row, zoom y and its growth per
        // row, and then red, green and blue factors. Here both zooms get the tested value, with no
        // growth and unit colour factors.
        EXPECT_EQ(kuDraw::RotateBlt(200, 40, 216, 56, 30, zoom, 0, zoom, 0, 1, 1, 1, object, 0, 0, 4, 4), 1) << zoom;
    }
    ExpectBackBuffer([](int, int) { return std::nullopt; }, "zoom 0 and no number");
}

// RotateBlt with no zoom growth and unit colour factors samples the same source pixels as
// SpinZoomTileBlt. The only difference is that the lowest bit of green, 0x0020, comes out cleared.
TEST_F(RotateEffectTest, RotateBltSamplesLikeTheZoomedTilingWithAFiveBitGreen) {
    // Every 6-bit green value, odd ones included, and a black pixel.
    const auto sprite = [](int x, int y) -> uint16_t {
        // Adds a green value to Code that runs through all 64 six-bit values across the sprite.
        // The lost low green bit is therefore exercised on both odd and even values.
        return x == 2 && y == 1 ? 0 : static_cast<uint16_t>(Code(x, y) | ((x * 7 + y * 5) % 64) << 5);
    };
    const int object = MakeSprite(7, 6, sprite);
    for (int angle : {0, 33, 90, 200}) {
        for (float zoom : {1.0f, 1.5f, 0.75f}) {
            kuDraw::FillColor(0, 0, 640, 480, Background);
            // Both blits draw the same 20 x 17 area, 100 columns apart, from source rectangle (1,
            // 0) to (7, 6), with identical angle and zoom. Both areas lie inside the fixture's
            // clip.
            EXPECT_EQ(kuDraw::SpinZoomTileBlt(150, 30, 170, 47, angle, zoom, object, 1, 0, 7, 6), 1);
            EXPECT_EQ(kuDraw::RotateBlt(250, 30, 270, 47, angle, zoom, 0, zoom, 0, 1, 1, 1, object, 1, 0, 7, 6), 1);
            int drawn = 0;
            for (int y = 30; y < 47; ++y)
                for (int x = 0; x < 20; ++x) {
                    const uint16_t tiled = BackPixel(150 + x, y);
                    // Where the tiling left Background, RotateBlt must leave Background too, so
                    // transparent black pixels agree as well.
                    const uint16_t expected = tiled == Background ? Background : static_cast<uint16_t>(tiled & ~0x0020);
                    EXPECT_EQ(BackPixel(250 + x, y), expected) << angle << " " << zoom << " at " << x << "," << y;
                    drawn += tiled != Background;
                }
            // Out of 340 pixels, more than 200 must be drawn, so a blit that drew almost nothing
            // cannot pass just by matching Background.
            EXPECT_GT(drawn, 200) << angle << " " << zoom;
        }
    }
}

// RotateBlt adds each zoom's growth after every destination row, including rows the clip hides. A
// clipped drawing therefore shows the same zooms on its visible rows as an unclipped one.
TEST_F(RotateEffectTest, RotateBltZoomsGrowAfterEveryRowVisibleOrNot) {
    const int object = MakeSprite(4, 4, Code);
    // Zoom x 1 + row and zoom y 1 at angle 0, offset 0: column |trunc(x / (1 + row))| mod 4.
    const int columns[4][4] = {{0, 1, 2, 3}, {0, 0, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}};
    // A clip top of 12 hides destination rows 10 and 11. Row 12 must still use zoom x 3, not 1.
    for (int clipTop : {0, 12}) {  // the second hides rows 0 and 1
        kuDraw::SetClip(100, clipTop, 540, 480);
        kuDraw::FillColor(0, 0, 640, 480, Background);
        // Zoom x starts at 1 and grows by 1 per row. Row r therefore shows column |trunc(x / (1 +
        // r))| mod 4, as the table lists; for example, row 2 at x = 3 gives trunc(1) = 1.
        EXPECT_EQ(kuDraw::RotateBlt(200, 10, 204, 14, 0, 1, 1, 1, 0, 1, 1, 1, object, 0, 0, 4, 4), 1);
        // Zoom y growing by 1 a row: every row shows source row 0.
        EXPECT_EQ(kuDraw::RotateBlt(300, 10, 304, 14, 0, 1, 0, 1, 1, 1, 1, 1, object, 0, 0, 4, 4), 1);
        ExpectBackBuffer(
            [&](int x, int y) -> std::optional<uint16_t> {
                if (y < std::max(10, clipTop) || y >= 14) return std::nullopt;
                // Zoom y stays 1 on the left drawing, so destination row y - 10 shows source row y
                // - 10 unchanged.
                if (x >= 200 && x < 204) return static_cast<uint16_t>(Code(columns[y - 10][x - 200], y - 10));
                if (x >= 300 && x < 304) return static_cast<uint16_t>(Code(x - 300, 0));
                return std::nullopt;
            },
            "clip top " + std::to_string(clipTop));
    }
}

// RotateBlt multiplies each colour channel by its factor, truncates, and recombines without
// clamping. An overflowing channel carries into the next field up, and red's overflow drops off
// the top of the 16-bit pixel.
TEST_F(RotateEffectTest, RotateBltScalesEachChannelAndLetsTheExcessSpill) {
    struct Case {
        uint16_t source;
        float red, green, blue;
        uint16_t written;
    };
    // The last case shows that transparency is judged on the source pixel: a non-black pixel
    // scaled to 0 still overwrites Background.
    const Case cases[] = {
        {0xFFFF, 1, 1, 1, 0xFFDF},          // green's 6-bit lowest bit is lost
        {0xFFFF, 0.5f, 0.5f, 0.5f, 0x7BCF},  // 15.5 truncates to 15
        {0x8410, 0.99f, 1.5f, 0.1f, 0x7E01},  // 16 x: 15.84, 24, 1.6
        {0x001F, 1, 1, 2, 0x003E},          // blue 62 reaches green's lowest bit
        {0x07E0, 1, 2, 1, 0x0F80},          // green 62 reaches red's lowest bit
        {0xF800, 2, 1, 1, 0xF000},          // red 62 loses its top bit past the pixel
        {0xF800, -1, 1, 1, 0x0800},         // -31 as 16 bits is 0xFFE1
        {0x0841, 0, 0, 0, 0x0000},          // scaled to black and still written
    };
    // One 1 x 1 object is reused, with its pixel overwritten per case. Each case draws one column
    // further right on row 10, so earlier results are not overwritten.
    const int object = MakeSprite(1, 1, Code);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        DrawObjectTable[object].surface->SetPixelAt(0, 0, c.source);
        const int x = 200 + static_cast<int>(i);
        // Zoom 1 on both axes with no growth, so the single pixel maps straight to (x, 10) and
        // only the colour factors matter.
        EXPECT_EQ(kuDraw::RotateBlt(x, 10, x + 1, 11, 0, 1, 0, 1, 0, c.red, c.green, c.blue, object, 0, 0, 1, 1), 1);
        EXPECT_EQ(BackPixel(x, 10), c.written) << std::hex << c.source << " scaled " << c.red << "," << c.green << ","
                                               << c.blue;
    }
}

// Every rotating blit is drawn once under a full-screen clip as a reference, then again under two
// clips that cut through its rectangle. Inside each clip the pixels must match the reference
// exactly, so clipping must not shift where sampling starts.
TEST_F(RotateEffectTest, AClippedRotationDrawsExactlyTheVisiblePartOfTheWholeOne) {
    // Every pixel where (x + 2y) is a multiple of 5 is black, so transparency is compared across
    // the clip edges too.
    const int object = MakeSprite(8, 7, [](int x, int y) -> uint16_t { return (x + 2 * y) % 5 ? Code(x, y) : 0; });
    using Draw = std::function<int()>;
    const std::pair<const char*, Draw> rotations[] = {
        {"SpinBlt", [&] { return kuDraw::SpinBlt(94, 10, 106, 21, 30, object, 0, 0, 8, 7); }},
        {"SpinTileBlt", [&] { return kuDraw::SpinTileBlt(94, 10, 106, 21, 30, object, 0, 0, 8, 7); }},
        {"SpinZoomBlt", [&] { return kuDraw::SpinZoomBlt(94, 10, 106, 21, 30, 1.3f, object, 0, 0, 8, 7); }},
        {"SpinZoomTileBlt", [&] { return kuDraw::SpinZoomTileBlt(94, 10, 106, 21, 30, 0.7f, object, 0, 0, 8, 7); }},
        {"RotateBlt",
         [&] { return kuDraw::RotateBlt(94, 10, 106, 21, 30, 0.7f, 0.1f, 1.2f, -0.05f, 1, 1, 1, object, 0, 0, 8, 7); }},
    };
    for (const auto& [name, draw] : rotations) {
        kuDraw::SetClip(0, 0, 640, 480);
        kuDraw::FillColor(0, 0, 640, 480, Background);
        EXPECT_EQ(draw(), 1) << name;
        const std::vector<uint16_t> whole = Snapshot();
        // The first clip cuts the rectangle's left side at column 100. The second cuts its right
        // side at 103 and its top at row 15.
        for (const plat::Rect clip : {plat::Rect{100, 0, 540, 480}, plat::Rect{0, 15, 103, 480}}) {
            kuDraw::SetClip(clip.left, clip.top, clip.right, clip.bottom);
            kuDraw::FillColor(0, 0, 640, 480, Background);
            EXPECT_EQ(draw(), 1) << name;
            ExpectBackBuffer(
                [&](int x, int y) -> std::optional<uint16_t> {
                    if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) return std::nullopt;
                    // Outside the clip the expectation falls back to Background; inside, it reads
                    // the reference from the row-major snapshot.
                    return whole[y * 640 + x];
                },
                std::string(name) + " clipped at " + std::to_string(clip.left) + "," + std::to_string(clip.top));
        }
    }
}

// ---- Ripple projection -------------------------------------------------------------------------

// Where each pixel of a 4 x 4 source lands, painted in source order: the later one covers.
std::map<std::pair<int, int>, uint16_t> Landing(int x, int y, const int (&dy)[4][4],
                                                const std::function<uint16_t(int, int)>& sprite) {
    // Maps each destination position to the colour painted there. Source pixels are visited row by
    // row, left to right, and a later assignment overwrites an earlier one, matching which pixel
    // ends up on top when two land on the same spot.
    std::map<std::pair<int, int>, uint16_t> painted;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) painted[{x + sx, y + dy[sy][sx]}] = sprite(sx, sy);
    return painted;
}

// Captures a copy of the map, so the returned expectation stays valid after a temporary map is
// gone. Positions that are not in the map read as untouched.
std::function<std::optional<uint16_t>(int, int)> From(const std::map<std::pair<int, int>, uint16_t>& painted) {
    return [painted](int x, int y) -> std::optional<uint16_t> {
        const auto it = painted.find({x, y});
        if (it == painted.end()) return std::nullopt;
        return it->second;
    };
}

// With amplitude 0 and frequency 0, LensBlt copies the source rectangle as is, black pixels
// included, and cuts it at the clip.
TEST_F(RotateEffectTest, LensBltWithoutRippleCopiesTheClippedRectangleOpaquely) {
    const auto sprite = [](int x, int y) -> uint16_t { return (x + y) % 3 ? Code(x, y) : 0; };
    const int object = MakeSprite(6, 5, sprite);
    // LensBlt takes (x, y), then amplitude, frequency, step, scale and shear, then the object and
    // source rectangle.
    EXPECT_EQ(kuDraw::LensBlt(200, 30, 0, 7, 1, 1.0f, 0.0f, object, 0, 0, 6, 5), 1);
    // Drawn at column 97 while the clip starts at 100, so source columns 0 to 2 are cut and
    // columns 3 to 5 land at 100 to 102.
    EXPECT_EQ(kuDraw::LensBlt(97, 60, 0, 7, 1, 1.0f, 0.0f, object, 0, 0, 6, 5), 1);  // from source column 3
    // A step of 0 counts as 1.
    EXPECT_EQ(kuDraw::LensBlt(300, 30, 0, 7, 0, 1.0f, 0.0f, object, 0, 0, 6, 5), 1);
    ExpectBackBuffer(
        [&](int x, int y) -> std::optional<uint16_t> {
            if (y >= 30 && y < 35 && x >= 200 && x < 206) return sprite(x - 200, y - 30);
            if (y >= 30 && y < 35 && x >= 300 && x < 306) return sprite(x - 300, y - 30);
            // This is sprite, not a nullopt-returning helper: black pixels here must be written,
            // not skipped.
            if (y >= 60 && y < 65 && x >= 100 && x < 103) return sprite(x - 97, y - 60);
            return std::nullopt;
        },
        "plain copy");
}

// Checks the ripple offsets against hand-worked tables, one per source pixel. A ripple over a
// clipped source is normalised over what remains after trimming on the left, but over the full
// width when trimming on the right.
TEST_F(RotateEffectTest, LensBltLiftsEachPixelByTheRipple) {
    const int object = MakeSprite(8, 4, Code);
    // Amplitude 6 over a 4 x 4 rectangle: nx, ny = -1, -0.5, 0, 0.5. Frequency 2, worked by hand:
    // h = (exp(ny^2 - nx^2) cos(2 r) + 1) * 3 + row; the top row's -0.92 truncates to 0.
    const int frequency2[4][4] = {{0, 0, 0, 0}, {3, 4, 6, 4}, {4, 6, 8, 6}, {5, 6, 8, 6}};
    // This drawing lies wholly inside the clip, so the table covers all 16 pixels.
    EXPECT_EQ(kuDraw::LensBlt(200, 100, 6, 2, 1, 1.0f, 0.0f, object, 0, 0, 4, 4), 1);
    // Frequency 0, cos = 1 everywhere. Trimmed on the left, the ripple spans the rest of the source
    // (columns 4 to 7); trimmed on the right it keeps spanning the whole 8 columns.
    const int frequency0[4][4] = {{6, 9, 11, 9}, {5, 7, 7, 7}, {6, 7, 8, 7}, {7, 9, 9, 9}};
    const int frequency0Wide[4][4] = {{6, 7, 9, 10}, {5, 6, 7, 7}, {6, 6, 7, 7}, {7, 8, 9, 9}};
    // Starts 4 columns left of the clip, so only source columns 4 to 7 are drawn, from column 100
    // onwards.
    EXPECT_EQ(kuDraw::LensBlt(96, 200, 6, 0, 1, 1.0f, 0.0f, object, 0, 0, 8, 4), 1);
    // Ends 4 columns past the clip's right edge, so source columns 0 to 3 are drawn at 536 to 539.
    EXPECT_EQ(kuDraw::LensBlt(536, 300, 6, 0, 1, 1.0f, 0.0f, object, 0, 0, 8, 4), 1);

    auto painted = Landing(200, 100, frequency2, Code);
    // The trimmed drawing's source columns start at 4, hence the shifted Code. merge keeps the
    // first entry on a clash, but the three areas do not overlap.
    painted.merge(Landing(100, 200, frequency0, [](int x, int y) { return Code(x + 4, y); }));
    painted.merge(Landing(536, 300, frequency0Wide, Code));
    ExpectBackBuffer(From(painted), "ripple");
}

// Without ripple, pixel (x, y) lands at scale x (x + shear y, y) from the corner, and only every
// step-th column and row is drawn. Landings outside the clip are dropped, and black pixels are
// still written.
TEST_F(RotateEffectTest, LensBltShearsScalesStepsAndDropsWhatLeavesTheClip) {
    const auto sprite = [](int x, int y) -> uint16_t { return x == 3 && y == 3 ? 0 : Code(x, y); };
    const int object = MakeSprite(4, 4, sprite);
    // Step 2, shear 1, scale 2: pixel (x, y) of the even ones lands at (2 (x + y), 2 y).
    EXPECT_EQ(kuDraw::LensBlt(200, 20, 0, 0, 2, 2.0f, 1.0f, object, 0, 0, 4, 4), 1);
    // Shear 15 carries row 3 past the clip's right edge; scale -1 carries all but row 0 above its top.
    EXPECT_EQ(kuDraw::LensBlt(500, 100, 0, 0, 1, 1.0f, 15.0f, object, 0, 0, 4, 4), 1);
    EXPECT_EQ(kuDraw::LensBlt(300, 0, 0, 0, 1, -1.0f, 0.0f, object, 0, 0, 4, 4), 1);
    // Scale 0: everything lands on the corner, and the last pixel, black, covers it.
    EXPECT_EQ(kuDraw::LensBlt(400, 50, 0, 0, 1, 0.0f, 0.0f, object, 0, 0, 4, 4), 1);
    ExpectBackBuffer(
        [&](int x, int y) -> std::optional<uint16_t> {
            // With step 2, only source columns and rows 0 and 2 are drawn. Source (2, 2), for
            // example, lands at (208, 24).
            for (int sy : {0, 2})
                for (int sx : {0, 2})
                    if (x == 200 + 2 * (sx + sy) && y == 20 + 2 * sy) return sprite(sx, sy);
            // Row r shifts right by 15 r, so row 3 would start at 545, past the clip's right edge
            // 540. Only rows 0 to 2 appear.
            if (y >= 100 && y < 103 && x >= 500 + 15 * (y - 100) && x < 504 + 15 * (y - 100))
                return sprite(x - 500 - 15 * (y - 100), y - 100);
            // With scale -1, row 0 stays on row 0 while rows 1 to 3 go above the top. Column k
            // lands at 300 - k, covering 297 to 300.
            if (y == 0 && x <= 300 && x > 296) return sprite(300 - x, 0);  // x scaled by -1 too
            // All 16 pixels land on (400, 50). The last one painted, source (3, 3), is black and
            // is written.
            if (x == 400 && y == 50) return 0;
            return std::nullopt;
        },
        "shear, scale and step");
}

// ---- Edge smear ----------------------------------------------------------------------------------

TEST_F(RotateEffectTest, SmearBltRepeatsTheColumnOrRowAtTheOffset) {
    // 4 x 3 with one black pixel at column 1, row 2.
    const auto sprite = [](int x, int y) -> uint16_t { return x == 1 && y == 2 ? 0 : Code(x, y); };
    // The black pixel at (1, 2) shows which smeared parts treat black as transparent and which
    // write it.
    const int object = MakeSprite(4, 3, sprite);
    struct Case {
        const char* name;
        // mode picks the smear direction (0 right, 1 left, 2 down, 3 up, and anything else draws
        // nothing). offset is the source column or row that gets repeated, counted from the
        // visible part of the source rectangle.
        int x, y, mode, offset, srcLeft, srcTop, srcRight, srcBottom;
        std::function<std::optional<uint16_t>(int, int)> expected;
    };
    // Inside the source rectangle, black stays transparent, so this maps it to nullopt.
    const auto pixel = [&](int c, int r) -> std::optional<uint16_t> {
        const uint16_t p = sprite(c, r);
        return p ? std::optional<uint16_t>(p) : std::nullopt;
    };
    const Case cases[] = {
        {"mode 0 offset 0: the first column to the clip's right edge", 200, 10, 0, 0, 0, 0, 4, 3,
         [&](int x, int y) -> std::optional<uint16_t> {
             // Rows 10 to 12 from column 200 up to the clip's right edge 540. Past column offset,
             // each pixel repeats that column.
             if (y < 10 || y >= 13 || x < 200 || x >= 540) return std::nullopt;
             return pixel(0, y - 10);
         }},
        {"mode 0 offset 2", 200, 10, 0, 2, 0, 0, 4, 3,
         [&](int x, int y) -> std::optional<uint16_t> {
             if (y < 10 || y >= 13 || x < 200 || x >= 540) return std::nullopt;
             return pixel(std::min(x - 200, 2), y - 10);
         }},
        {"mode 0 offset 1 from the trimmed corner", 98, 10, 0, 1, 0, 0, 4, 3,
         [&](int x, int y) -> std::optional<uint16_t> {
             if (y < 10 || y >= 13 || x < 100 || x >= 540) return std::nullopt;
             // The clip cuts source columns 0 and 1, so the offset of 1 counts from column 2 and
             // column 3 is the one repeated.
             return pixel(2 + std::min(x - 100, 1), y - 10);
         }},
        {"mode 2 offset 0: the first row to the clip's bottom", 200, 10, 2, 0, 0, 0, 4, 3,
         [&](int x, int y) -> std::optional<uint16_t> {
             // Rows run to the buffer's bottom because the fixture's clip reaches row 480.
             if (y < 10 || x < 200 || x >= 204) return std::nullopt;
             return pixel(x - 200, 0);
         }},
        {"mode 2 offset 1", 200, 10, 2, 1, 0, 0, 4, 3,
         [&](int x, int y) -> std::optional<uint16_t> {
             if (y < 10 || x < 200 || x >= 204) return std::nullopt;
             return pixel(x - 200, std::min(y - 10, 1));
         }},
        // Left of the rectangle every row takes its column-1 pixel, black too, whatever the clip.
        {"mode 1 offset 1", 200, 10, 1, 1, 0, 0, 4, 3,
         [&](int x, int y) -> std::optional<uint16_t> {
             if (y < 10 || y >= 13 || x >= 204) return std::nullopt;
             if (x < 200) return sprite(1, y - 10);
             return pixel(x - 200 <= 1 ? 1 : x - 200, y - 10);
         }},
        // Above the rectangle every row is source row 1, black too, whatever the clip.
        {"mode 3 offset 1", 200, 10, 3, 1, 0, 0, 4, 3,
         [&](int x, int y) -> std::optional<uint16_t> {
             if (x < 200 || x >= 204 || y >= 13) return std::nullopt;
             if (y < 10) return sprite(x - 200, 1);
             return pixel(x - 200, y - 10 <= 1 ? 1 : y - 10);
         }},
        {"mode 3 offset 2", 200, 10, 3, 2, 0, 0, 4, 3,
         [&](int x, int y) -> std::optional<uint16_t> {
             if (x < 200 || x >= 204 || y >= 13) return std::nullopt;
             if (y < 10) return sprite(x - 200, 2);
             return pixel(x - 200, 2);
         }},
        {"mode 4 draws nothing", 200, 10, 4, 0, 0, 0, 4, 3,
         [](int, int) -> std::optional<uint16_t> { return std::nullopt; }},
    };
    // Each case starts from a freshly filled buffer, since the left and up smears write outside
    // the source rectangle.
    for (const Case& c : cases) {
        kuDraw::FillColor(0, 0, 640, 480, Background);
        EXPECT_EQ(kuDraw::SmearBlt(c.x, c.y, c.mode, c.offset, object, c.srcLeft, c.srcTop, c.srcRight, c.srcBottom),
                  1)
            << c.name;
        ExpectBackBuffer(c.expected, c.name);
    }
}

// The offset must lie within the source: 0 to 3 across a width of 4 for the column modes, and 0 to
// 2 down a height of 3 for the row modes. A refused call returns 0 and leaves the buffer
// untouched, while an unknown mode ignores the offset and returns 1.
TEST_F(RotateEffectTest, SmearBltRefusesAnOffsetOutsideThePicture) {
    const int object = MakeSprite(4, 3, Code);
    struct Case {
        int mode, offset, result;
    };
    const Case cases[] = {
        {0, 3, 1}, {0, 4, 0},  {0, -1, 0}, {1, 3, 1}, {1, 4, 0},  {1, -1, 0},
        {2, 2, 1}, {2, 3, 0},  {3, 2, 1},  {3, 3, 0}, {3, 70000, 0},
        {9, -5, 1},  // no smear, nothing read
    };
    for (const Case& c : cases) {
        kuDraw::FillColor(0, 0, 640, 480, Background);
        EXPECT_EQ(kuDraw::SmearBlt(200, 10, c.mode, c.offset, object, 0, 0, 4, 3), c.result)
            << c.mode << " " << c.offset;
        // Only refused calls are checked for an untouched buffer; accepted ones are covered by the
        // test above.
        if (c.result == 0) ExpectBackBuffer([](int, int) { return std::nullopt; }, "refused");
    }
}

// ---- Displacement --------------------------------------------------------------------------------

uint16_t Ground(int x, int y) { return static_cast<uint16_t>(0x0100 + y * 64 + x % 64); }

// DisplaceBlt replaces each back-buffer pixel under the sprite with the one d rows below, where d
// comes from the sprite's red channel and the level. The cases fit d = red - trunc(31 (1 -
// level)), floored at 0, and 0 for black. For example, level 0.9 gives a cut of 3, so red 20 pulls
// 17 rows.
TEST_F(RotateEffectTest, DisplaceBltPullsPixelsUpByTheSpritesRed) {
    // Column 0 red 5, column 1 black, column 2 red 2 (with green and blue, which do not count),
    // column 3 red 20.
    const auto sprite = [](int x, int) -> uint16_t {
        const uint16_t columns[4] = {5 << 11, 0, (2 << 11) | 0x07FF, 20 << 11};
        return columns[x];
    };
    const int object = MakeSprite(4, 8, sprite);
    struct Case {
        float level;
        // Rows pulled, per sprite column, for the whole height of the 8-row rectangle.
        int pull[4];  // rows pulled up per column; 0 within that many rows of the bottom
    };
    const Case cases[] = {
        {0.0f, {0, 0, 0, 0}},
        {1.0f, {5, 0, 2, 20}},    // 20 never fits in 8 rows
        {0.5f, {0, 0, 0, 5}},     // cut 15
        {0.9f, {2, 0, 0, 17}},    // cut trunc(3.1) = 3
        {2.0f, {36, 0, 33, 51}},  // cut -31: nothing fits
    };
    for (const Case& c : cases) {
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) BackBuffer->SetPixelAt(x, y, Ground(x, y));
        EXPECT_EQ(kuDraw::DisplaceBlt(200, 50, c.level, object, 0, 0, 4, 8), 1);
        int wrong = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                int from = y;
                if (x >= 200 && x < 204 && y >= 50 && y < 58) {
                    const int d = c.pull[x - 200];
                    // A pull reaching row 58 or beyond, outside the 8-row rectangle, leaves that
                    // pixel as it was.
                    if (d < 58 - y) from = y + d;
                }
                if (BackPixel(x, y) != Ground(x, from) && ++wrong <= 3)
                    ADD_FAILURE() << "level " << c.level << " at " << x << "," << y;
            }
        EXPECT_EQ(wrong, 0) << c.level;
    }
}

// The clip's bottom edge at 54 cuts the rectangle to rows 50 to 53, and pulls may read only from
// those rows.
TEST_F(RotateEffectTest, DisplaceBltReadsOnlyInsideTheClippedRectangle) {
    const int object = MakeSprite(2, 8, [](int, int) -> uint16_t { return 3 << 11; });
    // This clip replaces the fixture's, keeping its columns but ending at row 54.
    kuDraw::SetClip(100, 0, 540, 54);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) BackBuffer->SetPixelAt(x, y, Ground(x, y));
    // Four rows are left: row 50 pulls from row 53; from the others, 3 rows down leaves them.
    EXPECT_EQ(kuDraw::DisplaceBlt(200, 50, 1.0f, object, 0, 0, 2, 8), 1);
    for (int x = 200; x < 202; ++x) {
        EXPECT_EQ(BackPixel(x, 50), Ground(x, 53));
        // Rows 51 to 53 would read rows 54 to 56, which lie beyond the clip, so they stay. Rows
        // from 54 down are outside the clip and must not change either.
        for (int y = 51; y < 60; ++y) EXPECT_EQ(BackPixel(x, y), Ground(x, y)) << y;
    }
}

// ---- The frame, for every blit of this family ----------------------------------------------------

struct EffectUnderTest {
    // Label used in failure messages and, through the instantiation's name generator, in test
    // names.
    const char* name;
    // Draws columns and rows of src of the object with its top-left at (x, y).
    std::function<int(int object, int x, int y, const plat::Rect& src)> draw;
};
// GoogleTest uses PrintTo to print a parameter, so failures show the blit's name instead of raw
// bytes.
void PrintTo(const EffectUnderTest& e, std::ostream* os) { *os << e.name; }

// Over a patterned back buffer, so that a displacement shows too.
class RotateEffectFrameTest : public RotateEffectTest, public testing::WithParamInterface<EffectUnderTest> {
protected:
    // Replaces the base fixture's flat fill with the Ground pattern, written pixel by pixel, so
    // even DisplaceBlt visibly changes the buffer.
    void SetUp() override {
        RotateEffectTest::SetUp();
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) BackBuffer->SetPixelAt(x, y, Ground(x, y));
    }
    // What the buffer holds before any blit; used to prove that a call drew nothing.
    static std::vector<uint16_t> Patterned() {
        std::vector<uint16_t> pixels;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) pixels.push_back(Ground(x, y));
        return pixels;
    }
};

// GetParam is static on WithParamInterface, so this free helper can reach the current blit.
int Draw(int object, int x, int y, const plat::Rect& src) {
    return RotateEffectFrameTest::GetParam().draw(object, x, y, src);
}

// Every pixel has full red and is never black, so each blit, DisplaceBlt included, changes
// something. Both surfaces must be unlocked when the call returns.
TEST_P(RotateEffectFrameTest, DrawsSomethingInTheOrdinaryCase) {
    const int object = MakeSprite(60, 70, [](int x, int y) -> uint16_t { return 0xF800 | Code(x % 16, y % 16); });
    EXPECT_EQ(Draw(object, 200, 10, {0, 0, 60, 70}), 1);
    EXPECT_NE(Snapshot(), Patterned());
    EXPECT_FALSE(BackBuffer->IsLocked());
    EXPECT_FALSE(DrawObjectTable[object].surface->IsLocked());
}

// For each lock-failure case the fixture provides, the blit must return 0 with the buffer
// unchanged and both surfaces unlocked. The case's mend runs before the checks, so later cases
// start from a working setup.
TEST_P(RotateEffectFrameTest, FailedLocksDrawNothingAndLeaveNothingLocked) {
    const int object = MakeSprite(60, 70, [](int x, int y) -> uint16_t { return 0xF800 | Code(x % 16, y % 16); });
    plat::Surface& source = *DrawObjectTable[object].surface;
    std::vector<LockFailure> cases = LockFailures(source);
    const std::vector<uint16_t> before = Snapshot();
    for (const LockFailure& c : cases) {
        c.break_();
        EXPECT_EQ(Draw(object, 200, 10, {0, 0, 60, 70}), 0) << c.name;
        c.mend();
        EXPECT_EQ(Snapshot(), before) << c.name;
        EXPECT_FALSE(source.IsLocked()) << c.name;
        EXPECT_FALSE(BackBuffer->IsLocked()) << c.name;
    }
}

// With every lock set to fail, a return of 1 shows that the blit decided nothing was visible
// before trying to lock. The three draws fall right of the clip, end left of it, and have a source
// right edge before its left edge.
TEST_P(RotateEffectFrameTest, NothingVisibleLocksNothing) {
    const int object = MakeSprite(60, 70, Code);
    plat::headless::Display().failLocks = true;
    EXPECT_EQ(Draw(object, 600, 10, {0, 0, 60, 70}), 1);  // right of the clip
    EXPECT_EQ(Draw(object, 20, 10, {0, 0, 60, 70}), 1);   // left of it
    EXPECT_EQ(Draw(object, 200, 10, {40, 0, 20, 70}), 1);  // no width
    plat::headless::Display().failLocks = false;
}

TEST_P(RotateEffectFrameTest, SourcesLeavingTheObjectAndMissingObjectsDrawNothing) {
    const int object = MakeSprite(60, 70, Code);
    // Each source rectangle pokes one pixel or more past one edge of the 60 x 70 object: left,
    // top, right or bottom.
    for (const plat::Rect src : {plat::Rect{-5, 0, 20, 70}, plat::Rect{0, -1, 20, 70}, plat::Rect{50, 0, 61, 70},
                                 plat::Rect{0, 60, 20, 71}})
        EXPECT_EQ(Draw(object, 200, 10, src), 0) << src.left << "," << src.top << "," << src.right << "," << src.bottom;
    // Invalid object numbers return 0 too, and after all of these calls the buffer must still
    // equal the pattern.
    for (int missing : {-1, 1024, 700}) EXPECT_EQ(Draw(missing, 200, 10, {0, 0, 4, 4}), 0) << missing;
    EXPECT_EQ(Snapshot(), Patterned());
    // After Release, the object made above no longer draws.
    kuDraw::Release();
    EXPECT_EQ(Draw(object, 200, 10, {0, 0, 4, 4}), 0);
}

// One parameter per blit, each drawing its whole source rectangle at (x, y) with fixed, ordinary
// settings.
INSTANTIATE_TEST_SUITE_P(
    Blits, RotateEffectFrameTest,
    testing::Values(
        EffectUnderTest{"SpinBlt",
                        [](int o, int x, int y, const plat::Rect& s) {
                            return kuDraw::SpinBlt(x, y, x + s.Width(), y + s.Height(), 20, o, s.left, s.top, s.right,
                                                   s.bottom);
                        }},
        EffectUnderTest{"SpinTileBlt",
                        [](int o, int x, int y, const plat::Rect& s) {
                            return kuDraw::SpinTileBlt(x, y, x + s.Width(), y + s.Height(), 20, o, s.left, s.top,
                                                       s.right, s.bottom);
                        }},
        EffectUnderTest{"SpinZoomBlt",
                        [](int o, int x, int y, const plat::Rect& s) {
                            return kuDraw::SpinZoomBlt(x, y, x + s.Width(), y + s.Height(), 20, 0.8f, o, s.left, s.top,
                                                       s.right, s.bottom);
                        }},
        EffectUnderTest{"SpinZoomTileBlt",
                        [](int o, int x, int y, const plat::Rect& s) {
                            return kuDraw::SpinZoomTileBlt(x, y, x + s.Width(), y + s.Height(), 20, 0.8f, o, s.left,
                                                           s.top, s.right, s.bottom);
                        }},
        EffectUnderTest{"RotateBlt",
                        [](int o, int x, int y, const plat::Rect& s) {
                            return kuDraw::RotateBlt(x, y, x + s.Width(), y + s.Height(), 20, 0.8f, 0.01f, 0.8f, 0, 1,
                                                     0.5f, 1, o, s.left, s.top, s.right, s.bottom);
                        }},
        EffectUnderTest{"LensBlt",
                        [](int o, int x, int y, const plat::Rect& s) {
                            return kuDraw::LensBlt(x, y, 5, 3, 1, 1.0f, 0.2f, o, s.left, s.top, s.right, s.bottom);
                        }},
        EffectUnderTest{"SmearBlt",
                        [](int o, int x, int y, const plat::Rect& s) {
                            // Mode 1, offset 0 smears column 0 leftwards, so this blit also writes
                            // left of its rectangle.
                            return kuDraw::SmearBlt(x, y, 1, 0, o, s.left, s.top, s.right, s.bottom);
                        }},
        EffectUnderTest{"DisplaceBlt",
                        [](int o, int x, int y, const plat::Rect& s) {
                            return kuDraw::DisplaceBlt(x, y, 1.0f, o, s.left, s.top, s.right, s.bottom);
                        }}),
    [](const testing::TestParamInfo<EffectUnderTest>& info) { return std::string(info.param.name); });

// On a display that is not 16-bit the effects have no tables and no pixels they could work on.
class RotateEffectDisplayTest : public EngineTest {};

// With 16-bit refused, the display starts at another depth. Every effect, WarpBlt and GlowBlt
// included, must then return 0.
TEST_F(RotateEffectDisplayTest, EffectsDrawNothingOnADisplayThatIsNotSixteenBit) {
    plat::headless::Display().refusedDepths = {16};
    kuDraw::SetDisplayDepths(16, 32, 24);
    StartDisplay();
    ASSERT_NE(BackBuffer->Format().bitsPerPixel, 16);
    const int object = kuDraw::CreateObject(64, 64, 1);
    ASSERT_GE(object, FirstGameObject);
    // Fills the object with a non-zero colour, so any effect that drew would leave a mark.
    DrawObjectTable[object].surface->ColorFill(nullptr, 0xFFFFFF);
    // Builds a warp table first, so WarpBlt is refused for the display depth and not for having no
    // table.
    kuDraw::MakeWarpTable(64, 64, 64, 64, -1, -1, 8, 0, 0, 0);
    const std::pair<const char*, std::function<int()>> effects[] = {
        {"SpinBlt", [&] { return kuDraw::SpinBlt(200, 10, 264, 74, 10, object, 0, 0, 64, 64); }},
        {"SpinTileBlt", [&] { return kuDraw::SpinTileBlt(200, 10, 264, 74, 10, object, 0, 0, 64, 64); }},
        {"SpinZoomBlt", [&] { return kuDraw::SpinZoomBlt(200, 10, 264, 74, 10, 1, object, 0, 0, 64, 64); }},
        {"SpinZoomTileBlt", [&] { return kuDraw::SpinZoomTileBlt(200, 10, 264, 74, 10, 1, object, 0, 0, 64, 64); }},
        {"RotateBlt",
         [&] { return kuDraw::RotateBlt(200, 10, 264, 74, 10, 1, 0, 1, 0, 1, 1, 1, object, 0, 0, 64, 64); }},
        {"LensBlt", [&] { return kuDraw::LensBlt(200, 10, 0, 0, 1, 1, 0, object, 0, 0, 64, 64); }},
        {"SmearBlt", [&] { return kuDraw::SmearBlt(200, 10, 0, 0, object, 0, 0, 64, 64); }},
        {"DisplaceBlt", [&] { return kuDraw::DisplaceBlt(200, 10, 1, object, 0, 0, 64, 64); }},
        {"WarpBlt", [&] { return kuDraw::WarpBlt(200, 10, 0, 0, object); }},
        {"GlowBlt", [&] { return kuDraw::GlowBlt(200, 10, 0, 0, 0, 0xFF, 1, object, 0, 0, 64, 64); }},
    };
    for (const auto& [name, draw] : effects) EXPECT_EQ(draw(), 0) << name;
    // A pixel inside every destination rectangle still reads 0 after all ten calls.
    EXPECT_EQ(BackBuffer->PixelAt(220, 20), 0u);
}

}  // namespace
