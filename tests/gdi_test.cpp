// GDI-style drawing on memory surfaces: exact pixels of lines, shapes, fills and copies, and that
// nothing lands outside the surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/gdi.h"

namespace {

using plat::BackgroundMode;
using plat::Brush;
using plat::BrushStyle;
using plat::ColorRef;
using plat::Dc;
using plat::Pen;
using plat::Point;
using plat::Rgb;
using plat::Surface;

// 5-6-5 values of the colours used below.
constexpr ColorRef kBlue = Rgb(0, 0, 255);  // pens
// Blue 255 keeps its top five bits, 31, which sit in the low five bits of a 5-6-5 pixel: 31 =
// 0x001F.
constexpr uint32_t kBluePixel = 0x001F;
constexpr ColorRef kRed = Rgb(255, 0, 0);  // brushes
// Red 255 becomes 31 in the top five bits: 31 << 11 = 0xF800.
constexpr uint32_t kRedPixel = 0xF800;
constexpr ColorRef kWhite = Rgb(255, 255, 255);  // background colour
// White sets all three channels to their maximum, 31, 63 and 31, so every one of the 16 bits is
// set.
constexpr uint32_t kWhitePixel = 0xFFFF;
// Green is 63 << 5. No pen or brush below uses it, so after a pre-fill any pixel still holding it
// was left untouched.
constexpr uint32_t kGreenPixel = 0x07E0;  // what was on the surface before

// Writes raw pixel values straight into the surface without going through a Dc. Tests use it both
// to seed a known background and to clear the surface between two drawings.
void FillSurface(Surface& s, uint32_t pixel) {
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) s.SetPixelAt(x, y, pixel);
}

// The window (x0, y0, w, h) of the surface, one character per pixel: '#' pen, 'o' brush,
// '-' background colour, '.' what was there before, '?' anything else.
std::vector<std::string> Art(const Surface& s, int x0, int y0, int w, int h, uint32_t before) {
    // std::map keeps the first of duplicate keys, so `before` must differ from the three colour
    // pixels. The tests pass 0 or kGreenPixel, and neither collides.
    const std::map<uint32_t, char> legend{
        {kBluePixel, '#'}, {kRedPixel, 'o'}, {kWhitePixel, '-'}, {before, '.'}};
    std::vector<std::string> rows;
    // Rows run top to bottom. Each string covers x0 .. x0 + w - 1, so the expected art reads like
    // the surface itself.
    for (int y = y0; y < y0 + h; ++y) {
        std::string row;
        for (int x = x0; x < x0 + w; ++x) {
            const auto it = legend.find(s.PixelAt(x, y));
            row += it == legend.end() ? '?' : it->second;
        }
        rows.push_back(row);
    }
    return rows;
}

// The default background of 0 matches a freshly created surface, which the tests treat as all
// zero. Passing a colour instead asks which pixels are not that colour, for example "is every
// pixel brush?".
std::set<std::pair<int, int>> Lit(const Surface& s, uint32_t background = 0) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.PixelAt(x, y) != background) out.insert({x, y});
    return out;
}

// First and last changed pixel of a row, or nothing.
std::optional<std::pair<int, int>> RowSpan(const Surface& s, int y) {
    // Compares against 0 only, so it suits surfaces whose untouched pixels are zero. Gaps inside
    // the span go unnoticed.
    std::optional<std::pair<int, int>> span;
    for (int x = 0; x < s.Width(); ++x) {
        if (s.PixelAt(x, y) == 0) continue;
        // The first changed pixel sets both ends, and each later one moves the end. A row with one
        // lit pixel at x = 7 yields (7, 7).
        if (!span) span = std::pair{x, x};
        span->second = x;
    }
    return span;
}

// Each test gets a fresh 32 x 32 5-6-5 off-screen surface with a Dc bound to it, so no pen, brush
// or position carries over between tests.
class GdiTest : public ::testing::Test {
protected:
    Surface surface{plat::SurfaceKind::OffScreen, 32, 32, plat::Format565, true};
    Dc dc{surface};

    // Selects the pen on every call so one test can draw with several widths. MoveTo sets the
    // start, and LineTo draws from there to (x1, y1).
    void Line(int x0, int y0, int x1, int y1, int width) {
        dc.SelectPen({kBlue, width});
        dc.MoveTo(x0, y0);
        dc.LineTo(x1, y1);
    }
};

// ---- One-pixel lines -------------------------------------------------------------------------------

struct ThinLineCase {
    const char* name;
    Point from, to;
    // The exact set of pixels the line must light. An empty set means nothing may change.
    std::set<std::pair<int, int>> pixels;
};
// Lets gtest print the case name on failure instead of a byte dump of the struct.
void PrintTo(const ThinLineCase& c, std::ostream* os) { *os << c.name; }

class GdiThinLine : public GdiTest, public ::testing::WithParamInterface<ThinLineCase> {};

// Comparing the whole Lit set catches both missing and stray pixels. The loop then checks that
// each drawn pixel has the pen colour.
TEST_P(GdiThinLine, DrawsEveryPixelButTheEndPoint) {
    const ThinLineCase& c = GetParam();
    Line(c.from.x, c.from.y, c.to.x, c.to.y, 1);
    EXPECT_EQ(Lit(surface), c.pixels);
    for (const auto& [x, y] : c.pixels) EXPECT_EQ(surface.PixelAt(x, y), kBluePixel) << x << "," << y;
}

// For example, Horizontal from (10, 10) to (20, 10) lights x = 10 .. 19, ten pixels, leaving 20
// out. Shallow has slope 1/3, so the true y at x = 1, 2, 3, 4, 5 is 0.33, 0.67, 1, 1.33, 1.67,
// which rounds to rows 0, 1, 1, 1, 2. The lambda turns each case name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, GdiThinLine,
    ::testing::Values(
        ThinLineCase{"Horizontal",
                     {10, 10},
                     {20, 10},
                     {{10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}, {15, 10}, {16, 10}, {17, 10}, {18, 10},
                      {19, 10}}},
        ThinLineCase{"LeftwardsStartsAtTheRight",
                     {20, 10},
                     {15, 10},
                     {{20, 10}, {19, 10}, {18, 10}, {17, 10}, {16, 10}}},
        ThinLineCase{"Vertical", {5, 3}, {5, 9}, {{5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}, {5, 8}}},
        ThinLineCase{"Upwards", {5, 9}, {5, 6}, {{5, 9}, {5, 8}, {5, 7}}},
        ThinLineCase{"Diagonal", {2, 2}, {7, 7}, {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}},
        ThinLineCase{"AntiDiagonal", {7, 2}, {3, 6}, {{7, 2}, {6, 3}, {5, 4}, {4, 5}}},
        // One pixel per column, stepping down where the true line is nearer the next row.
        ThinLineCase{"Shallow", {0, 0}, {6, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
        ThinLineCase{"Steep", {0, 0}, {2, 6}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}}},
        ThinLineCase{"ZeroLength", {4, 4}, {4, 4}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each LineTo leaves out its own end point, and the next segment starts there. Every corner is
// therefore drawn exactly once, and the closed 5 x 4 outline holds 14 pixels.
TEST_F(GdiTest, LineToMovesTheCurrentPositionSoAPolylineHasNoGapsOrOverlaps) {
    dc.SelectPen({kBlue, 1});
    dc.MoveTo(2, 2);
    dc.LineTo(6, 2);
    dc.LineTo(6, 5);
    dc.LineTo(2, 5);
    dc.LineTo(2, 2);
    // The window starts at (1, 1), so the second art row is surface row 2, lit from x = 2 through
    // 6.
    EXPECT_EQ(Art(surface, 1, 1, 7, 6, 0), (std::vector<std::string>{
                                               ".......",
                                               ".#####.",
                                               ".#...#.",
                                               ".#...#.",
                                               ".#####.",
                                               ".......",
                                           }));
}

// The line (10, 10) to (20, 13) is shallow, one pixel per column for x = 10 .. 19, hence 10
// pixels. The width-1 drawing is made on a cleared surface so the two sets compare directly.
TEST_F(GdiTest, PenWidthZeroDrawsLikeWidthOne) {
    Line(10, 10, 20, 13, 0);
    const auto zero = Lit(surface);
    FillSurface(surface, 0);
    Line(10, 10, 20, 13, 1);
    EXPECT_EQ(zero, Lit(surface));
    EXPECT_EQ(zero.size(), 10u);
}

// ---- Wide pens -------------------------------------------------------------------------------------

TEST_F(GdiTest, WidePenDrawsItsWidthWithRoundEndsCoveringTheEndPoint) {
    // Width 5 spans rows 14 .. 18, two on each side of y = 16. The round caps reach two pixels
    // past each end, to x = 8 and x = 22 on the middle rows, and one less on the outermost rows.
    Line(10, 16, 20, 16, 5);
    EXPECT_EQ(Art(surface, 6, 12, 19, 9, 0), (std::vector<std::string>{
                                                  "...................",
                                                  "...................",
                                                  "...#############...",
                                                  "..###############..",
                                                  "..###############..",
                                                  "..###############..",
                                                  "...#############...",
                                                  "...................",
                                                  "...................",
                                              }));
}

struct WideLineCase {
    const char* name;
    Point from, to;
    int width;
    // Row, and the first and last pixel drawn on it (nullopt: none).
    std::vector<std::pair<int, std::optional<std::pair<int, int>>>> rows;
};
void PrintTo(const WideLineCase& c, std::ostream* os) { *os << c.name; }

class GdiWideLine : public GdiTest, public ::testing::WithParamInterface<WideLineCase> {};

// RowSpan checks the first and last lit pixel of each listed row. Holes inside a row would not be
// caught here.
TEST_P(GdiWideLine, RowsCoverTheStroke) {
    const WideLineCase& c = GetParam();
    Line(c.from.x, c.from.y, c.to.x, c.to.y, c.width);
    for (const auto& [y, span] : c.rows) EXPECT_EQ(RowSpan(surface, y), span) << "row " << y;
}

using Span = std::optional<std::pair<int, int>>;
// Shorthand for a row that must stay empty.
constexpr auto kNone = std::nullopt;

// Vertical from y = 4 to 12 with width 5 reaches rows 2 .. 14, since 4 - 2 = 2 and 12 + 2 = 14.
// Row 15 of Diagonal spans 12 .. 18, seven pixels, for 5 * 1.41. EvenWidth 6 covers rows 13 .. 18:
// three above y = 16 and two below. Width12 likewise covers rows 10 .. 21.
INSTANTIATE_TEST_SUITE_P(
    Cases, GdiWideLine,
    ::testing::Values(
        // The round cap reaches width / 2 past each end point.
        WideLineCase{"Vertical",
                     {16, 4},
                     {16, 12},
                     5,
                     {{1, kNone},
                      {2, Span{{15, 17}}},
                      {3, Span{{14, 18}}},
                      {8, Span{{14, 18}}},
                      {13, Span{{14, 18}}},
                      {14, Span{{15, 17}}},
                      {15, kNone}}},
        // Across a 45-degree stroke a row holds width * sqrt(2) pixels.
        WideLineCase{"Diagonal",
                     {5, 5},
                     {25, 25},
                     5,
                     {{2, kNone},
                      {3, Span{{4, 6}}},
                      {5, Span{{3, 8}}},
                      {14, Span{{11, 17}}},
                      {15, Span{{12, 18}}},
                      {25, Span{{22, 27}}},
                      {27, Span{{24, 26}}},
                      {28, kNone}}},
        // An even width still covers exactly that many rows, one more above the line than below.
        WideLineCase{"EvenWidth",
                     {10, 16},
                     {20, 16},
                     6,
                     {{12, kNone},
                      {13, Span{{10, 20}}},
                      {14, Span{{8, 22}}},
                      {16, Span{{7, 22}}},
                      {18, Span{{8, 22}}},
                      {19, kNone}}},
        // The widest pen of the lightning chains.
        WideLineCase{"Width12",
                     {8, 16},
                     {24, 16},
                     12,
                     {{9, kNone},
                      {10, Span{{8, 24}}},
                      {16, Span{{2, 29}}},
                      {21, Span{{5, 27}}},
                      {22, kNone}}},
        WideLineCase{"ZeroLengthIsADot",
                     {16, 16},
                     {16, 16},
                     5,
                     {{13, kNone}, {14, Span{{15, 17}}}, {16, Span{{14, 18}}}, {18, Span{{15, 17}}}, {19, kNone}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Clipping --------------------------------------------------------------------------------------

// 31 pixels of 16 bits make rows of 62 bytes in a pitch of 64: a write past either side of a row
// lands in those two padding bytes, which must stay zero.
class GdiClip : public ::testing::Test {
protected:
    // A width of 31 makes each row 62 bytes, which the pitch of 64 pads by two.
    Surface surface{plat::SurfaceKind::OffScreen, 31, 20, plat::Format565, true};
    Dc dc{surface};

    // ASSERT_EQ ends only this helper on failure. That keeps the fixed offsets 62 and 63 from
    // being read under any other pitch. Each row's two padding bytes must stay zero.
    void ExpectPaddingUntouched() {
        ASSERT_EQ(surface.Pitch(), 64);
        const uint8_t* bits = surface.Bits();
        for (int y = 0; y < surface.Height(); ++y) {
            EXPECT_EQ(bits[y * 64 + 62], 0) << "row " << y;
            EXPECT_EQ(bits[y * 64 + 63], 0) << "row " << y;
        }
    }
};

struct ClipLineCase {
    const char* name;
    Point from, to;
    int width;
    // The total count of changed pixels. It catches stray writes anywhere on the surface, not only
    // in the listed rows.
    size_t pixels;  // drawn on the surface
    std::vector<std::pair<int, Span>> rows;
};
void PrintTo(const ClipLineCase& c, std::ostream* os) { *os << c.name; }

class GdiClipLine : public GdiClip, public ::testing::WithParamInterface<ClipLineCase> {};

TEST_P(GdiClipLine, DrawsOnlyThePartOnTheSurface) {
    const ClipLineCase& c = GetParam();
    dc.SelectPen({kBlue, c.width});
    dc.MoveTo(c.from.x, c.from.y);
    dc.LineTo(c.to.x, c.to.y);
    EXPECT_EQ(Lit(surface).size(), c.pixels);
    for (const auto& [y, span] : c.rows) EXPECT_EQ(RowSpan(surface, y), span) << "row " << y;
    ExpectPaddingUntouched();
}

// FarAwayEndPoints and SteepFromFarAbove put end points far outside the surface. In
// SteepFromFarAbove the line crosses row 0 at x = 30 * 200000 / 400000 = 15. WideAlongTheTopEdge
// with width 12 at y = 0 covers rows -6 .. 5, of which rows 0 .. 5 lie on the surface: 6 * 31. At
// the bottom edge, rows 13 .. 24 clip to 13 .. 19: 7 * 31. WideOverTheRightEdge has two narrower
// outer rows starting at x = 24 (7 pixels each) and three middle rows starting at x = 23 (8 each).
INSTANTIATE_TEST_SUITE_P(
    Cases, GdiClipLine,
    ::testing::Values(
        ClipLineCase{"AcrossBothSides", {-10, 5}, {40, 5}, 1, 31, {{5, Span{{0, 30}}}}},
        ClipLineCase{"FarAwayEndPoints", {-100000, 3}, {100000, 3}, 1, 31, {{3, Span{{0, 30}}}}},
        ClipLineCase{"AcrossTopAndBottom", {7, -10}, {7, 40}, 1, 20, {{0, Span{{7, 7}}}, {19, Span{{7, 7}}}}},
        ClipLineCase{"DiagonalThroughACorner", {-5, -5}, {40, 40}, 1, 20, {{0, Span{{0, 0}}}, {19, Span{{19, 19}}}}},
        ClipLineCase{"SteepFromFarAbove", {0, -200000}, {30, 200000}, 1, 20, {{0, Span{{15, 15}}}}},
        ClipLineCase{"WideAlongTheTopEdge", {-5, 0}, {40, 0}, 12, 6 * 31, {{0, Span{{0, 30}}}, {5, Span{{0, 30}}},
                                                                           {6, kNone}}},
        ClipLineCase{"WideAlongTheBottomEdge", {-5, 19}, {40, 19}, 12, 7 * 31, {{12, kNone},
                                                                                {13, Span{{0, 30}}},
                                                                                {19, Span{{0, 30}}}}},
        ClipLineCase{"WideOverTheRightEdge", {25, 10}, {35, 10}, 5, 2 * 7 + 3 * 8, {{7, kNone},
                                                                                  {8, Span{{24, 30}}},
                                                                                  {10, Span{{23, 30}}}}},
        ClipLineCase{"WideEntirelyOutside", {-20, -20}, {-10, -10}, 12, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both shapes reach past every edge, so every surface pixel must be brush. The pen lies off the
// surface, and the padding bytes stay zero.
TEST_F(GdiClip, ShapesLargerThanTheSurfaceCoverItAndNoMore) {
    dc.SelectPen({kBlue, 3});
    dc.SelectBrush({BrushStyle::Solid, kRed});

    dc.Rectangle(-4, -4, 40, 40);
    EXPECT_EQ(Lit(surface, kRedPixel).size(), 0u) << "every pixel is brush, the outline is off the surface";
    ExpectPaddingUntouched();

    // The surface is cleared so the polygon has to repaint every pixel itself. The pen and brush
    // chosen above are still selected.
    FillSurface(surface, 0);
    const Point square[] = {{-10, -10}, {50, -10}, {50, 50}, {-10, 50}};
    dc.Polygon(square, 4);
    EXPECT_EQ(Lit(surface, kRedPixel).size(), 0u);
    ExpectPaddingUntouched();

    // Inverting the all-red surface must turn every pixel into red XOR 0xFFFF, even though the
    // rectangle is far larger than the surface.
    dc.InvertRect(-5, -5, 50, 50);
    EXPECT_EQ(Lit(surface, kRedPixel ^ 0xFFFF).size(), 0u);
    ExpectPaddingUntouched();
}

TEST_F(GdiClip, RectangleOverTheBottomRightShowsOnlyItsTopLeftOutline) {
    dc.SelectPen({kBlue, 1});
    dc.SelectBrush({BrushStyle::Solid, kRed});
    // Only the top edge (row 16) and left edge (column 27) of the outline fall on the 31 x 20
    // surface. The brush fills x = 28 .. 30 from row 17 down.
    dc.Rectangle(27, 16, 45, 30);
    EXPECT_EQ(Art(surface, 26, 15, 5, 5, 0), (std::vector<std::string>{
                                                 ".....",
                                                 ".####",
                                                 ".#ooo",
                                                 ".#ooo",
                                                 ".#ooo",
                                             }));
    ExpectPaddingUntouched();
}

// ---- Rectangles ------------------------------------------------------------------------------------

struct RectangleCase {
    const char* name;
    int penWidth;
    BrushStyle brush;
    plat::Rect rect;
    // The top-left corner of the checked window. Its width and height come from the art itself.
    int x0, y0;  // window of the art
    std::vector<std::string> art;
};
void PrintTo(const RectangleCase& c, std::ostream* os) { *os << c.name; }

class GdiRectangle : public GdiTest, public ::testing::WithParamInterface<RectangleCase> {};

// Every case pre-fills with green, so a '.' in the art means the pixel kept its earlier value
// rather than being drawn in black.
TEST_P(GdiRectangle, FillsWithTheBrushAndOutlinesWithThePen) {
    const RectangleCase& c = GetParam();
    FillSurface(surface, kGreenPixel);
    dc.SelectPen({kBlue, c.penWidth});
    dc.SelectBrush({c.brush, kRed});
    dc.Rectangle(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
    // The window's width is the length of the first art row, and its height is the number of rows.
    const int w = static_cast<int>(c.art[0].size()), h = static_cast<int>(c.art.size());
    EXPECT_EQ(Art(surface, c.x0, c.y0, w, h, kGreenPixel), c.art);
    // Nothing changed outside the window.
    size_t drawn = 0;
    // Counts every character that is not '.', including '?'. The total must equal all changed
    // pixels on the surface, so nothing outside the window changed.
    for (const std::string& row : c.art) drawn += row.size() - std::count(row.begin(), row.end(), '.');
    EXPECT_EQ(Lit(surface, kGreenPixel).size(), drawn);
}

// Rectangle(4, 4, 12, 10) with a 1-pixel pen outlines x = 4 .. 11 and y = 4 .. 9: right and bottom
// are exclusive. Backwards corners give the same picture. A 3-pixel pen centred on border columns
// 4 and 11 covers 3 .. 5 and 10 .. 12, which leaves brush only in 6 .. 9. With a 5-pixel pen on
// borders 4 and 15, the outline spans 2 .. 17, and the corners cut in by one pixel.
INSTANTIATE_TEST_SUITE_P(
    Cases, GdiRectangle,
    ::testing::Values(
        RectangleCase{"OnePixelPen",
                      1,
                      BrushStyle::Solid,
                      {4, 4, 12, 10},
                      2,
                      2,
                      {
                          "............",
                          "............",
                          "..########..",
                          "..#oooooo#..",
                          "..#oooooo#..",
                          "..#oooooo#..",
                          "..#oooooo#..",
                          "..########..",
                          "............",
                          "............",
                      }},
        RectangleCase{"PenWidthZero",
                      0,
                      BrushStyle::Solid,
                      {4, 4, 12, 10},
                      2,
                      2,
                      {
                          "............",
                          "............",
                          "..########..",
                          "..#oooooo#..",
                          "..#oooooo#..",
                          "..#oooooo#..",
                          "..#oooooo#..",
                          "..########..",
                          "............",
                          "............",
                      }},
        RectangleCase{"CornersGivenBackwards",
                      1,
                      BrushStyle::Solid,
                      {12, 10, 4, 4},
                      2,
                      2,
                      {
                          "............",
                          "............",
                          "..########..",
                          "..#oooooo#..",
                          "..#oooooo#..",
                          "..#oooooo#..",
                          "..#oooooo#..",
                          "..########..",
                          "............",
                          "............",
                      }},
        RectangleCase{"NullBrushLeavesTheInside",
                      1,
                      BrushStyle::Null,
                      {4, 4, 12, 10},
                      2,
                      2,
                      {
                          "............",
                          "............",
                          "..########..",
                          "..#......#..",
                          "..#......#..",
                          "..#......#..",
                          "..#......#..",
                          "..########..",
                          "............",
                          "............",
                      }},
        RectangleCase{"WidePenCentredOnTheBorder",
                      3,
                      BrushStyle::Solid,
                      {4, 4, 12, 10},
                      2,
                      2,
                      {
                          "............",
                          ".##########.",
                          ".##########.",
                          ".##########.",
                          ".###oooo###.",
                          ".###oooo###.",
                          ".##########.",
                          ".##########.",
                          ".##########.",
                          "............",
                      }},
        // A pen this wide rounds the outer corners.
        RectangleCase{"WiderPenRoundsTheCorners",
                      5,
                      BrushStyle::Solid,
                      {4, 4, 16, 14},
                      1,
                      1,
                      {
                          "..................",
                          "..##############..",
                          ".################.",
                          ".################.",
                          ".################.",
                          ".################.",
                          ".#####oooooo#####.",
                          ".#####oooooo#####.",
                          ".#####oooooo#####.",
                          ".#####oooooo#####.",
                          ".################.",
                          ".################.",
                          ".################.",
                          ".################.",
                          "..##############..",
                          "..................",
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

// Zero width or zero height must draw neither fill nor outline, even with a 3-pixel pen.
TEST_F(GdiTest, EmptyRectangleDrawsNothing) {
    dc.SelectPen({kBlue, 3});
    dc.SelectBrush({BrushStyle::Solid, kRed});
    dc.Rectangle(5, 5, 5, 20);
    dc.Rectangle(5, 5, 20, 5);
    EXPECT_TRUE(Lit(surface).empty());
}

// ---- Hatched brush -------------------------------------------------------------------------------

struct HatchCase {
    const char* name;
    BackgroundMode mode;
    bool polygon;
    std::vector<std::string> art;
};
void PrintTo(const HatchCase& c, std::ostream* os) { *os << c.name; }

class GdiHatch : public GdiTest, public ::testing::WithParamInterface<HatchCase> {};

// The pen is blue and the brush is a red cross-hatch. The rectangle's exclusive right and bottom,
// 17 and 9, and the polygon's vertices at 16 and 8 put the outline on the same column 16 and row
// 8. The 16 x 8 window therefore shows brush only.
TEST_P(GdiHatch, CrossHatchEveryEightPixels) {
    const HatchCase& c = GetParam();
    FillSurface(surface, kGreenPixel);
    dc.SelectPen({kBlue, 1});
    dc.SelectBrush({BrushStyle::DiagCross, kRed});
    // In opaque mode the gaps in the hatch take this white ('-'). In transparent mode they keep
    // the green fill ('.').
    dc.SetBkColor(kWhite);
    dc.SetBkMode(c.mode);
    // The outline runs just outside the window, on row 8 and column 16.
    if (c.polygon) {
        const Point square[] = {{-1, -1}, {16, -1}, {16, 8}, {-1, 8}};
        dc.Polygon(square, 4);
    } else {
        dc.Rectangle(-1, -1, 17, 9);
    }
    EXPECT_EQ(Art(surface, 0, 0, 16, 8, kGreenPixel), c.art);
    // These two pixels confirm the outline was drawn, just outside the window's right and bottom
    // edges.
    EXPECT_EQ(surface.PixelAt(16, 3), kBluePixel);
    EXPECT_EQ(surface.PixelAt(3, 8), kBluePixel);
}

// The two diagonals of each 8 x 8 cell cross between columns 3 and 4 and meet again at columns 7
// and 8, so the 16-pixel rows repeat the cell twice.
const std::vector<std::string> kOpaqueHatch{
    "o------oo------o", "-o----o--o----o-", "--o--o----o--o--", "---oo------oo---",
    "---oo------oo---", "--o--o----o--o--", "-o----o--o----o-", "o------oo------o",
};
// The same hatch lines as the opaque case. Only the gaps differ.
const std::vector<std::string> kTransparentHatch{
    "o......oo......o", ".o....o..o....o.", "..o..o....o..o..", "...oo......oo...",
    "...oo......oo...", "..o..o....o..o..", ".o....o..o....o.", "o......oo......o",
};

INSTANTIATE_TEST_SUITE_P(Cases, GdiHatch,
                         ::testing::Values(HatchCase{"RectangleOpaque", BackgroundMode::Opaque, false, kOpaqueHatch},
                                           HatchCase{"RectangleTransparent", BackgroundMode::Transparent, false,
                                                     kTransparentHatch},
                                           HatchCase{"PolygonOpaque", BackgroundMode::Opaque, true, kOpaqueHatch},
                                           HatchCase{"PolygonTransparent", BackgroundMode::Transparent, true,
                                                     kTransparentHatch}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Polygons --------------------------------------------------------------------------------------

TEST_F(GdiTest, PolygonFillsTheInsideAndClosesTheOutline) {
    // Unlike Rectangle, polygon vertices are inclusive: the square from 4 to 10 has its outline on
    // columns and rows 4 and 10. That gives 7 * 7 = 49 lit pixels, 24 of them outline and 25
    // brush.
    dc.SelectPen({kBlue, 1});
    dc.SelectBrush({BrushStyle::Solid, kRed});
    const Point square[] = {{4, 4}, {10, 4}, {10, 10}, {4, 10}};
    dc.Polygon(square, 4);
    EXPECT_EQ(Art(surface, 3, 3, 9, 9, 0), (std::vector<std::string>{
                                               ".........",
                                               ".#######.",
                                               ".#ooooo#.",
                                               ".#ooooo#.",
                                               ".#ooooo#.",
                                               ".#ooooo#.",
                                               ".#ooooo#.",
                                               ".#######.",
                                               ".........",
                                           }));
    EXPECT_EQ(Lit(surface).size(), 7u * 7u);
}

TEST_F(GdiTest, PolygonFillFollowsTheEvenOddRule) {
    dc.SelectPen({kBlue, 1});
    dc.SelectBrush({BrushStyle::Solid, kRed});
    // A five-pointed star drawn in one stroke: its centre is enclosed twice, so it stays empty.
    const Point star[] = {{16, 2}, {25, 28}, {2, 11}, {30, 11}, {7, 28}};
    dc.Polygon(star, 5);
    EXPECT_EQ(surface.PixelAt(16, 7), kRedPixel) << "top point";
    EXPECT_EQ(surface.PixelAt(10, 16), kRedPixel) << "left of the centre";
    EXPECT_EQ(surface.PixelAt(22, 16), kRedPixel) << "right of the centre";
    // All of row 16 from x = 12 to 20 lies in the twice-enclosed centre and must keep its zero
    // value.
    for (int x = 12; x <= 20; ++x) EXPECT_EQ(surface.PixelAt(x, 16), 0u) << "centre, x " << x;
    EXPECT_EQ(surface.PixelAt(16, 25), 0u) << "between the lower points";
}

TEST_F(GdiTest, PolygonTracedTwiceIsHollow) {
    dc.SelectPen({kBlue, 1});
    dc.SelectBrush({BrushStyle::Solid, kRed});
    // Every inside point is crossed twice by the path, so under the even-odd rule it counts as
    // outside.
    const Point twice[] = {{4, 4}, {12, 4}, {12, 12}, {4, 12}, {4, 4}, {12, 4}, {12, 12}, {4, 12}};
    dc.Polygon(twice, 8);
    EXPECT_EQ(surface.PixelAt(8, 8), 0u);
    // The outline of the square from 4 to 12 has 4 * 8 = 32 pixels. That is every lit pixel, so no
    // brush was laid.
    EXPECT_EQ(Lit(surface).size(), 4u * 8u) << "only the outline";
}

TEST_F(GdiTest, PolygonWithNullBrushDrawsOnlyTheOutline) {
    // No brush is selected here, and the test expects the fill to leave (6, 6) untouched.
    dc.SelectPen({kBlue, 1});
    const Point triangle[] = {{2, 2}, {20, 2}, {2, 20}};
    dc.Polygon(triangle, 3);
    EXPECT_EQ(surface.PixelAt(2, 2), kBluePixel);
    EXPECT_EQ(surface.PixelAt(20, 2), kBluePixel);
    EXPECT_EQ(surface.PixelAt(2, 20), kBluePixel);
    // (11, 11) lies on the edge from (20, 2) to (2, 20), where x + y = 22.
    EXPECT_EQ(surface.PixelAt(11, 11), kBluePixel) << "the closing edge";
    EXPECT_EQ(surface.PixelAt(6, 6), 0u);
}

// ---- Bezier curves --------------------------------------------------------------------------------

// Pixels reachable from start through 8-neighbours that are lit.
std::set<std::pair<int, int>> Connected(const Surface& s, std::pair<int, int> start) {
    // The start point counts as reached even if it is unlit. The tests start from an end point
    // they have already checked is lit.
    std::set<std::pair<int, int>> seen{start};
    std::vector<std::pair<int, int>> todo{start};
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                // Neighbours off the surface or still zero are skipped. Only lit pixels extend the
                // search.
                if (nx < 0 || ny < 0 || nx >= s.Width() || ny >= s.Height() || s.PixelAt(nx, ny) == 0) continue;
                // set::insert reports whether the pixel is new, so each pixel is queued at most
                // once.
                if (seen.insert({nx, ny}).second) todo.push_back({nx, ny});
            }
    }
    return seen;
}

// Seven points form two cubic segments sharing (28, 2): the first ends there, and the second
// continues to (20, 4).
const Point kCurve[] = {{2, 2}, {2, 28}, {28, 28}, {28, 2}, {28, 10}, {20, 10}, {20, 4}};

TEST_F(GdiTest, BezierIsAnUnbrokenCurveThroughItsEndPoints) {
    dc.SelectPen({kBlue, 1});
    dc.PolyBezier(kCurve, 4);
    EXPECT_EQ(surface.PixelAt(2, 2), kBluePixel);
    EXPECT_EQ(surface.PixelAt(28, 2), kBluePixel);
    // Halfway the curve is at (15, 21.5).
    EXPECT_TRUE(surface.PixelAt(15, 21) == kBluePixel || surface.PixelAt(15, 22) == kBluePixel);
    const auto lit = Lit(surface);
    // If the flood fill from (2, 2) equals the set of all lit pixels, the curve has no gaps and no
    // stray pixels.
    EXPECT_EQ(Connected(surface, {2, 2}), lit);
    for (const auto& [x, y] : lit) {
        // The curve stays inside the hull of its end points and never goes below y = 21.5, so no
        // pixel may lie past row 22.
        EXPECT_TRUE(x >= 2 && x <= 28 && y >= 2 && y <= 22) << "off the curve: " << x << "," << y;
    }
    EXPECT_EQ(surface.PixelAt(2, 28), 0u) << "control points are not on the curve";
    EXPECT_EQ(surface.PixelAt(28, 28), 0u);
}

TEST_F(GdiTest, BezierSegmentsJoinAtTheirSharedPoints) {
    dc.SelectPen({kBlue, 1});
    dc.PolyBezier(kCurve, 7);
    EXPECT_EQ(surface.PixelAt(28, 2), kBluePixel);
    // Unlike LineTo, the last end point (20, 4) is drawn.
    EXPECT_EQ(surface.PixelAt(20, 4), kBluePixel);
    EXPECT_EQ(Connected(surface, {2, 2}), Lit(surface));
}

TEST_F(GdiTest, WideBezierCoversItsEndPoints) {
    dc.SelectPen({kBlue, 7});
    dc.PolyBezier(kCurve, 4);
    // A 7-pixel pen reaches three pixels on each side of an end point. Around (2, 2) that spans x
    // = -1 .. 5, and around (28, 2) it reaches x = 31.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{2, 2}, {28, 2}, {0, 2}, {5, 2}, {31, 2}})
        EXPECT_EQ(surface.PixelAt(x, y), kBluePixel) << x << "," << y;
    EXPECT_EQ(surface.PixelAt(2, 28), 0u);
}

class GdiBezierCount : public GdiTest, public ::testing::WithParamInterface<int> {};

// Even with a 3-pixel pen, no pixel may change.
TEST_P(GdiBezierCount, DrawsNothingUnlessThreeNPlusOnePoints) {
    dc.SelectPen({kBlue, 3});
    dc.PolyBezier(kCurve, GetParam());
    EXPECT_TRUE(Lit(surface).empty());
}

// Among these counts only 1 has the form 3n + 1, and it yields no segment. The valid counts 4 and
// 7 are tested above.
INSTANTIATE_TEST_SUITE_P(Cases, GdiBezierCount, ::testing::Values(0, 1, 2, 3, 5, 6));

// ---- Inversion ------------------------------------------------------------------------------------

struct InvertCase {
    const char* name;
    plat::PixelFormat format;
    // The bits an inversion must flip. Bits outside this mask keep their value.
    uint32_t colourBits;
};
void PrintTo(const InvertCase& c, std::ostream* os) { *os << c.name; }

class GdiInvert : public ::testing::TestWithParam<InvertCase> {};

TEST_P(GdiInvert, FlipsTheColourBitsOnceAndRestoresTwice) {
    const InvertCase& c = GetParam();
    // A separate surface per case, since each case picks its own pixel format.
    Surface surface(plat::SurfaceKind::OffScreen, 16, 16, c.format, true);
    Dc dc(surface);
    // Values with bits outside the colour masks too (the top bit of 5-5-5, the top byte of 8-8-8).
    auto original = [&](int x, int y) {
        // A fixed multiplier times a running index gives varied values in every bit. For 16-bit
        // formats the upper half is kept, so the top bit of 5-5-5 is set in many pixels.
        const uint32_t v = 0x9E3779B9u * static_cast<uint32_t>(y * 16 + x + 1);
        return c.format.bitsPerPixel == 16 ? (v >> 16) : v;
    };
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) surface.SetPixelAt(x, y, original(x, y));

    // Clipped to the surface with exclusive right and bottom, this inverts x = 0 .. 9 and y = 4 ..
    // 15.
    dc.InvertRect(-3, 4, 10, 30);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool inside = x < 10 && y >= 4;
            EXPECT_EQ(surface.PixelAt(x, y), inside ? original(x, y) ^ c.colourBits : original(x, y))
                << x << "," << y;
        }

    // XOR with the same mask undoes the first inversion, so every pixel must be back to its
    // original value.
    dc.InvertRect(-3, 4, 10, 30);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(surface.PixelAt(x, y), original(x, y)) << x << "," << y;

    // With left above right and top above bottom, nothing changes. Unlike Rectangle, InvertRect
    // does not swap the corners here.
    dc.InvertRect(10, 10, 5, 5);  // empty
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(surface.PixelAt(x, y), original(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Formats, GdiInvert,
                         ::testing::Values(InvertCase{"RGB565", plat::Format565, 0xFFFF},
                                           InvertCase{"RGB555", plat::Format555, 0x7FFF},
                                           InvertCase{"RGB888", plat::Format888, 0xFFFFFF}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Single pixels --------------------------------------------------------------------------------

TEST_F(GdiTest, SetPixelReturnsTheColourTheSurfaceCanHold) {
    // White stores as 31, 63, 31. Read back, these become 31 << 3 = 248, 63 << 2 = 252 and 248,
    // with the low bits left zero.
    EXPECT_EQ(dc.SetPixel(3, 4, Rgb(255, 255, 255)), Rgb(248, 252, 248));
    EXPECT_EQ(surface.PixelAt(3, 4), 0xFFFFu);
    EXPECT_EQ(dc.GetPixel(3, 4), Rgb(248, 252, 248));

    // 8 >> 3 = 1, 4 >> 2 = 1 and 8 >> 3 = 1 give (1 << 11) | (1 << 5) | 1 = 0x0821. The colour
    // survives a round trip unchanged.
    EXPECT_EQ(dc.SetPixel(31, 31, Rgb(8, 4, 8)), Rgb(8, 4, 8));
    EXPECT_EQ(surface.PixelAt(31, 31), 0x0821u);
    EXPECT_EQ(dc.GetPixel(31, 31), Rgb(8, 4, 8));

    // 7 >> 3, 3 >> 2 and 7 >> 3 are all 0, so the pixel becomes black.
    EXPECT_EQ(dc.SetPixel(0, 0, Rgb(7, 3, 7)), Rgb(0, 0, 0)) << "below one step of every channel";
}

class GdiPixelOutside : public GdiTest, public ::testing::WithParamInterface<Point> {};

TEST_P(GdiPixelOutside, IsInvalidAndWritesNothing) {
    const Point p = GetParam();
    // An off-surface write returns InvalidColor and leaves every pixel zero.
    EXPECT_EQ(dc.SetPixel(p.x, p.y, kRed), plat::InvalidColor);
    EXPECT_TRUE(Lit(surface).empty());
    const ColorRef c = dc.GetPixel(p.x, p.y);
    EXPECT_EQ(c, plat::InvalidColor);
    // InvalidColor reads as 255 in each of the three channels.
    EXPECT_EQ(plat::RedOf(c), 255);
    EXPECT_EQ(plat::GreenOf(c), 255);
    EXPECT_EQ(plat::BlueOf(c), 255);
}

// One pixel past each edge, both corners, and a point far to the right.
INSTANTIATE_TEST_SUITE_P(Cases, GdiPixelOutside,
                         ::testing::Values(Point{-1, 0}, Point{32, 0}, Point{0, -1}, Point{0, 32}, Point{-1, -1},
                                           Point{32, 32}, Point{100000, 5}));

// ---- Stretched copies ---------------------------------------------------------------------------

class GdiStretch : public ::testing::Test {
protected:
    // Every source pixel different and non-zero, so each copied pixel tells where it came from.
    static void Number(Surface& s) {
        // For example, (2, 1) gets 0x203. The values stay distinct while x < 255 and never reach
        // 0, so copied pixels show up in Lit.
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) s.SetPixelAt(x, y, static_cast<uint32_t>(0x100 * (y + 1) + x + 1));
    }

    Surface dst{plat::SurfaceKind::OffScreen, 32, 32, plat::Format565, true};
    Dc dstDc{dst};
};

// The 4 x 4 source fills the 8 x 8 area at (2, 3), each pixel becoming a 2 x 2 block. Destination
// (5, 6) comes from source ((5 - 2) / 2, (6 - 3) / 2) = (1, 1). Pixels outside the area stay 0.
TEST_F(GdiStretch, DoublesEachSourcePixel) {
    Surface src(plat::SurfaceKind::OffScreen, 4, 4, plat::Format565, true);
    Number(src);
    Dc srcDc(src);
    dstDc.StretchBlt(2, 3, 8, 8, srcDc, 0, 0, 4, 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool inside = x >= 2 && x < 10 && y >= 3 && y < 11;
            EXPECT_EQ(dst.PixelAt(x, y), inside ? src.PixelAt((x - 2) / 2, (y - 3) / 2) : 0u) << x << "," << y;
        }
}

// The 8 x 8 source block at (4, 6) shrinks to 4 x 4. Any pixel of the matching 2 x 2 block is
// accepted, since the choice of sample is not fixed here.
TEST_F(GdiStretch, HalvesTakingOnePixelOfEachBlock) {
    Surface src(plat::SurfaceKind::OffScreen, 16, 16, plat::Format565, true);
    Number(src);
    Dc srcDc(src);
    dstDc.StretchBlt(0, 0, 4, 4, srcDc, 4, 6, 8, 8);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const uint32_t v = dst.PixelAt(x, y);
            const int sx = 4 + 2 * x, sy = 6 + 2 * y;
            EXPECT_TRUE(v == src.PixelAt(sx, sy) || v == src.PixelAt(sx + 1, sy) || v == src.PixelAt(sx, sy + 1) ||
                        v == src.PixelAt(sx + 1, sy + 1))
                << x << "," << y << " got " << v;
        }
    // All source values are nonzero, so exactly the 16 destination pixels must change.
    EXPECT_EQ(Lit(dst).size(), 16u);
}

TEST_F(GdiStretch, ClipsToTheDestinationAndSkipsSamplesOffTheSource) {
    Surface src(plat::SurfaceKind::OffScreen, 4, 4, plat::Format565, true);
    Number(src);
    Dc srcDc(src);

    // Half of it above and left of the surface: the visible part is the source's lower right.
    dstDc.StretchBlt(-4, -4, 8, 8, srcDc, 0, 0, 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.PixelAt(x, y), src.PixelAt(2 + x / 2, 2 + y / 2)) << x << "," << y;
    EXPECT_EQ(Lit(dst).size(), 16u);

    // Over the bottom right corner.
    FillSurface(dst, 0);
    // The 8 x 8 area at (28, 30) keeps columns 28 .. 31 and rows 30 .. 31 on the surface: 4 * 2
    // pixels. (31, 31) is offset (3, 1) in the area, which samples source (1, 0).
    dstDc.StretchBlt(28, 30, 8, 8, srcDc, 0, 0, 4, 4);
    EXPECT_EQ(dst.PixelAt(31, 31), src.PixelAt(1, 0));
    EXPECT_EQ(Lit(dst).size(), 4u * 2u);

    // The source rectangle starts two columns left of the source: those samples leave the
    // destination as it was.
    FillSurface(dst, 0);
    // Destination x = 0 .. 3 sample source columns -2 .. -1, so they are skipped. x = 4 starts at
    // source column 0.
    dstDc.StretchBlt(0, 0, 8, 8, srcDc, -2, 0, 4, 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(dst.PixelAt(x, y), x < 4 ? 0u : src.PixelAt((x - 4) / 2, y / 2)) << x << "," << y;
}

TEST_F(GdiStretch, ConvertsBetweenPixelFormats) {
    // An 8-8-8 source copied into the 5-6-5 destination converts each pixel.
    Surface wide(plat::SurfaceKind::OffScreen, 2, 1, plat::Format888, true);
    wide.SetPixelAt(0, 0, 0xFF8040);  // red FF, green 80, blue 40
    wide.SetPixelAt(1, 0, 0x123456);
    Dc wideDc(wide);
    dstDc.StretchBlt(0, 0, 2, 1, wideDc, 0, 0, 2, 1);
    // FF >> 3 = 0x1F, 80 >> 2 = 0x20 and 40 >> 3 = 0x08. For 0x123456: 0x12 >> 3 = 0x02, 0x34 >> 2
    // = 0x0D and 0x56 >> 3 = 0x0A.
    EXPECT_EQ(dst.PixelAt(0, 0), (0x1Fu << 11) | (0x20u << 5) | 0x08u);
    EXPECT_EQ(dst.PixelAt(1, 0), (0x02u << 11) | (0x0Du << 5) | 0x0Au);

    dst.SetPixelAt(5, 5, 0xFFFF);
    wideDc.StretchBlt(0, 0, 1, 1, dstDc, 5, 5, 1, 1);
    // Copying back the other way, a full 5-6-5 white expands to F8, FC, F8, the same values
    // SetPixel reports above.
    EXPECT_EQ(wide.PixelAt(0, 0), 0xF8FCF8u);
}

TEST_F(GdiStretch, EmptyRectanglesCopyNothing) {
    Surface src(plat::SurfaceKind::OffScreen, 4, 4, plat::Format565, true);
    Number(src);
    Dc srcDc(src);
    // The first copy has a zero-width destination, and the second a zero-height source. Neither
    // may touch any pixel.
    dstDc.StretchBlt(0, 0, 0, 8, srcDc, 0, 0, 4, 4);
    dstDc.StretchBlt(0, 0, 8, 8, srcDc, 0, 0, 4, 0);
    EXPECT_TRUE(Lit(dst).empty());
}

// ---- The surface's own context and its opaque runs --------------------------------------------------

TEST(SurfaceDcTest, EachGetDcHandsOutTheSameContextFreshAndOnlyOneAtATime) {
    Surface surface{plat::SurfaceKind::OffScreen, 8, 8, plat::Format565, true};
    Dc* first = nullptr;
    // The surface hands out its context through an out-parameter and returns a Result.
    ASSERT_EQ(surface.GetDC(first), plat::Result::Ok);
    first->SelectPen({kBlue, 3});
    first->SelectBrush({BrushStyle::Solid, kRed});
    first->SetBkMode(BackgroundMode::Transparent);
    first->MoveTo(5, 6);
    Dc* busy = nullptr;
    // While the first context is still held, a second request returns WasStillDrawing instead of a
    // context.
    EXPECT_EQ(surface.GetDC(busy), plat::Result::WasStillDrawing);
    ASSERT_EQ(surface.ReleaseDC(first), plat::Result::Ok);

    Dc* second = nullptr;
    ASSERT_EQ(surface.GetDC(second), plat::Result::Ok);
    // After release the same object comes back, with pen and brush reset to those of a default Pen
    // and Brush.
    EXPECT_EQ(second, first) << "no new context per call";
    EXPECT_EQ(second->CurrentPen().color, Pen{}.color);
    EXPECT_EQ(second->CurrentPen().width, Pen{}.width);
    EXPECT_EQ(second->CurrentBrush().style, Brush{}.style);
    // A fresh context draws from (0, 0): a line to (2, 0) lights (0, 0) and (1, 0) only.
    FillSurface(surface, kGreenPixel);
    second->SelectPen({kBlue, 1});
    // No MoveTo comes first, so the earlier MoveTo(5, 6) must not have survived the release. The
    // line starts at (0, 0) and leaves out (2, 0).
    second->LineTo(2, 0);
    EXPECT_EQ(surface.PixelAt(0, 0), kBluePixel);
    EXPECT_EQ(surface.PixelAt(1, 0), kBluePixel);
    EXPECT_EQ(surface.PixelAt(2, 0), kGreenPixel);
    // Released again, so the surface is not left holding a context.
    EXPECT_EQ(surface.ReleaseDC(second), plat::Result::Ok);
}

// The runs a blit skips by, against a pixel-by-pixel reading, over widths around the 8- and
// 64-pixel steps and key ranges at the ends of the 16-bit values.
TEST(OpaqueSpansTest, RunsMatchAPixelByPixelScan) {
    struct KeyRange {
        // Inclusive bounds: a pixel is keyed when low <= value <= high and opaque otherwise.
        uint32_t low, high;
    };
    // With {9, 3} no value can be keyed, so every pixel is opaque. With {0, 0xFFFF} every 16-bit
    // value is keyed, so no run exists. The ranges reaching 0x20000 go past anything a 16-bit
    // pixel can hold.
    const KeyRange keys[] = {{0, 0}, {0x1234, 0x1236}, {0xFFFF, 0xFFFF}, {0xFFF0, 0x20000},
                             {0x10000, 0x20000}, {9, 3}, {0, 0xFFFF}};
    // Widths just below, at and above 8 and 64 pixels, plus larger rows.
    const int widths[] = {1, 7, 8, 9, 63, 64, 65, 130, 640};
    uint32_t seed = 12345;
    // A linear congruential step. The comma operator updates the seed first, then yields its upper
    // 16 bits.
    auto next = [&] { return seed = seed * 1103515245u + 12345u, seed >> 16; };
    for (const KeyRange key : keys) {
        for (const int width : widths) {
            const int height = 5;
            // Six spare bytes per row make the pitch differ from width * 2, so Build must step
            // rows by pitch. The padding stays zero.
            const int pitch = width * 2 + 6;
            std::vector<uint8_t> bits(static_cast<size_t>(pitch) * height);
            // Long runs of key and non-key pixels, with single pixels of each between.
            const uint16_t keyed = static_cast<uint16_t>(std::min<uint32_t>(key.low, 0xFFFF));
            for (int y = 0; y < height; ++y) {
                auto* row = reinterpret_cast<uint16_t*>(bits.data() + static_cast<size_t>(y) * pitch);
                // Each row starts in a random state and flips on roughly one pixel in nine. Pixels
                // outside keyed runs are random and may still fall inside the key range, which the
                // reference scan handles.
                bool inKey = next() & 1;
                for (int x = 0; x < width; ++x) {
                    if (next() % 9 == 0) inKey = !inKey;
                    row[x] = inKey ? keyed : static_cast<uint16_t>(next());
                }
            }
            plat::OpaqueSpans spans;
            spans.Build(bits.data(), pitch, width, height, key.low, key.high);
            for (int y = 0; y < height; ++y) {
                const auto* row = reinterpret_cast<const uint16_t*>(bits.data() + static_cast<size_t>(y) * pitch);
                std::vector<std::pair<int, int>> expected;
                // The reference scan builds half-open [begin, end) runs of opaque pixels in order.
                // The spans must match them exactly.
                for (int x = 0; x < width;) {
                    const auto opaque = [&](int i) { return row[i] < key.low || row[i] > key.high; };
                    if (!opaque(x)) {
                        ++x;
                        continue;
                    }
                    const int begin = x;
                    while (x < width && opaque(x)) ++x;
                    expected.emplace_back(begin, x);
                }
                std::vector<std::pair<int, int>> got;
                // Each span's begin and end are compared as the same half-open pair.
                for (const auto& span : spans.Row(y)) got.emplace_back(span.begin, span.end);
                EXPECT_EQ(got, expected) << "key " << key.low << ".." << key.high << " width " << width << " row " << y;
            }
        }
    }
}

// Runs built ahead serve the very first keyed blit, which leaves the pixels a blit without them
// leaves; without a key of one 16-bit range there is nothing to build, and the first request still
// finds no runs.
TEST(OpaqueSpansTest, RunsBuiltAheadServeTheFirstKeyedBlit) {
    constexpr uint16_t kKey = 0x1234;
    // Builds a 70 x 9 picture keyed on kKey. A pixel is opaque where (x * 7 + y * 3) % 5 == 0,
    // with value 0x0F0F + x, which never reaches kKey for x < 70.
    auto picture = [&] {
        auto s = std::make_unique<Surface>(plat::SurfaceKind::OffScreen, 70, 9, plat::Format565, true);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 70; ++x) s->SetPixelAt(x, y, (x * 7 + y * 3) % 5 == 0 ? 0x0F0F + x : kKey);
        s->SetColorKey(kKey, kKey);
        return s;
    };
    // Two identical surfaces: only `ahead` gets its runs built in advance.
    const auto ahead = picture(), asked = picture();
    ahead->BuildKeySpans();
    const plat::OpaqueSpans* runs = ahead->Spans(kKey, kKey);
    ASSERT_NE(runs, nullptr) << "the first request finds the runs";
    ASSERT_FALSE(runs->Row(0).empty());
    // In row 0, x = 0 gives 0 % 5 == 0 and is opaque, while x = 1 gives 7 % 5 = 2 and is keyed.
    // The first run is [0, 1).
    EXPECT_EQ(runs->Row(0)[0].begin, 0);
    EXPECT_EQ(runs->Row(0)[0].end, 1);

    Surface withRuns{plat::SurfaceKind::OffScreen, 80, 12, plat::Format565, true};
    Surface without{plat::SurfaceKind::OffScreen, 80, 12, plat::Format565, true};
    FillSurface(withRuns, kGreenPixel);
    FillSurface(without, kGreenPixel);
    const plat::Rect part{3, 1, 66, 8};
    // The same part of each source is blitted with the key to the same place on two identical
    // green surfaces. The runs built ahead must give the same pixels as a blit without them.
    ASSERT_EQ(withRuns.BltFast(5, 2, *ahead, part, true), plat::Result::Ok);
    ASSERT_EQ(without.BltFast(5, 2, *asked, part, true), plat::Result::Ok);
    // Every destination pixel is compared, including those outside the blitted area.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 80; ++x) ASSERT_EQ(withRuns.PixelAt(x, y), without.PixelAt(x, y)) << x << ", " << y;

    // No colour key was set, so building runs yields nothing for a later request.
    Surface unkeyed{plat::SurfaceKind::OffScreen, 8, 8, plat::Format565, true};
    unkeyed.BuildKeySpans();
    EXPECT_EQ(unkeyed.Spans(kKey, kKey), nullptr);
    Surface wideKey{plat::SurfaceKind::OffScreen, 8, 8, plat::Format565, true};
    // This key range lies wholly above 16 bits, so there is no run to build, and the request for
    // it finds none.
    wideKey.SetColorKey(0x10000, 0x20000);
    wideKey.BuildKeySpans();
    EXPECT_EQ(wideKey.Spans(0x10000, 0x20000), nullptr);
}

}  // namespace
