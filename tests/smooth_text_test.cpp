// Smoothed text: the 2 x 2 reduction with its neighbours and the picture behind, its clipping, and
// the double-size layout in pieces.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/draw/draw.h"
#include "engine/font/font.h"
#include "engine_fixture.h"
#include "platform/display.h"
#include "platform/text.h"

namespace {

// FontBufferSprite's surface is where the text is drawn before reduction; ComposeSmooth reads it
// and writes the reduced pixels into FontSprite's surface, which the tests read back.
plat::Surface& Work() { return *DrawObjectTable[FontBufferSprite].surface; }
plat::Surface& Layer() { return *DrawObjectTable[FontSprite].surface; }

// Marks pixels of the work surface: 'X' gets `on`, anything else stays 0.
void Paint(const std::vector<std::string>& rows, uint32_t on) {
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
            if (rows[y][x] == 'X') Work().SetPixelAt(x, y, on);
}

// Packs 5-bit channels with green at bit 6, so green fills the top five of the six green bits and
// bit 5 stays 0; for example, Rgb565(31, 0, 0) is 0xF800.
uint32_t Rgb565(uint32_t r5, uint32_t g5, uint32_t b5) { return (r5 << 11) | (g5 << 6) | b5; }

}  // namespace

class SmoothTextTest : public EngineTest {
protected:
    // Puts the depths back to 16 so that a later test does not inherit a 32-bit request.
    void TearDown() override { kuDraw::SetDisplayDepths(16, 0, 0); }
    void Start(int depth) {
        // The depths are set before StartDisplay so the display is created at them, though a
        // 32-bit request may still not be granted.
        kuDraw::SetDisplayDepths(depth, 16, 16);
        StartDisplay();
    }
    // The back buffer is the background the reduction blends with wherever the work surface is
    // uncovered.
    void FillBack(uint32_t pixel) {
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) BackBuffer->SetPixelAt(x, y, pixel);
    }
};

TEST_F(SmoothTextTest, Averages16BitBlocksWithNeighboursAndBackground) {
    Start(16);
    ASSERT_EQ(kuSystem::GetColorDepth(), 16);
    FillBack(Rgb565(8, 0, 16));
    Paint({"XX....", "XX....", "......", "......", "......", "......"}, 0xFFFF);
    // The 6 x 6 source becomes a 3 x 3 block at (100, 100); the fully covered pixel's red is (4 *
    // 31 + 31 + 4 * 8) / 8 = 187 / 8 = 23.
    ASSERT_EQ(kuFont::ComposeSmooth(100, 100, 0, 0, 6, 6), 1);
    // 4 covered: (4 * 31 + 31 + 4 * back) / 8; 2 covered: (2 * 31 + 31 + 6 * back) / 8; 1 covered:
    // (31 + 31 + 7 * back) / 8. Uncovered pixels are not written.
    const uint32_t expected[3][3] = {
        {Rgb565(23, 19, 27), Rgb565(17, 11, 23), 0},
        {Rgb565(17, 11, 23), Rgb565(14, 7, 21), 0},
        {0, 0, 0},
    };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(Layer().PixelAt(100 + x, 100 + y), expected[y][x]) << x << "," << y;
}

TEST_F(SmoothTextTest, FullCoverageIsLimitedAndTakesNoBackground) {
    Start(16);
    FillBack(Rgb565(31, 0, 0));
    Paint({"XXXXXX", "XXXXXX", "XXXXXX", "XXXXXX"}, Rgb565(31, 0, 0) | (1u << 5));  // red, lowest green bit
    // A single pure-green pixel in the sixth row falls among output pixel (1, 2)'s samples, so
    // that pixel mixes red and green coverage.
    Paint({"", "", "", "", "", "..X..."}, Rgb565(0, 31, 0));
    ASSERT_EQ(kuFont::ComposeSmooth(0, 0, 0, 0, 6, 6), 1);
    // Nine covered: (9 * 31 + 31) / 8 = 38, limited to 31; green: the low bit is not in the top
    // five, so only the fixed share counts: 31 / 8.
    EXPECT_EQ(Layer().PixelAt(1, 1), Rgb565(31, 3, 3));
    // Three red pixels and one green one under (1, 2), the red background four times:
    // red (3 * 31 + 31 + 4 * 31) / 8, green (31 + 31) / 8, blue 31 / 8.
    EXPECT_EQ(Layer().PixelAt(1, 2), Rgb565(31, 7, 3));
}

TEST_F(SmoothTextTest, Averages32BitBlocksWithEightBitChannels) {
    Start(32);
    if (kuSystem::GetColorDepth() != 32) GTEST_SKIP() << "no 32-bit display here";
    FillBack(0x400080);
    Paint({"XX..", "XX..", "....", "...."}, 0xFFFFFF);
    // With 8-bit channels, pixel (0, 0) works out to red 1531 / 8 = 191, green 159 and blue 1787 /
    // 8 = 223.
    ASSERT_EQ(kuFont::ComposeSmooth(0, 0, 0, 0, 4, 4), 1);
    EXPECT_EQ(Layer().PixelAt(0, 0), (((4 * 255 + 255 + 4 * 64) / 8) << 16) | ((5 * 255 / 8) << 8) |
                                         ((5 * 255 + 4 * 128) / 8));
    // One covered pixel plus the fixed share gives 2 * 255, and the background takes the other
    // seven eighths.
    EXPECT_EQ(Layer().PixelAt(1, 1), ((2 * 255 + 7 * 64) / 8 << 16) | ((2 * 255 / 8) << 8) | ((2 * 255 + 7 * 128) / 8));
}

TEST_F(SmoothTextTest, ClippedCompositionKeepsPixelsInPlace) {
    Start(16);
    Paint({"..XX..", "..XX..", "..XX..", "..XX.."}, 0xFFFF);
    ASSERT_EQ(kuFont::ComposeSmooth(10, 10, 0, 0, 6, 4), 1);
    std::vector<uint32_t> whole;
    for (int y = 10; y < 12; ++y)
        for (int x = 11; x < 13; ++x) whole.push_back(Layer().PixelAt(x, y));
    ASSERT_NE(whole[0], 0u);
    // The layer is cleared so the clipped run's output is seen on its own.
    kuDraw::ClearObject(FontSprite);
    // The left clip edge at 11 removes output column 10; the columns kept must still sample the
    // same source blocks, so their pixels match the unclipped run.
    kuDraw::SetClip(11, 0, 640, 480);
    ASSERT_EQ(kuFont::ComposeSmooth(10, 10, 0, 0, 6, 4), 1);
    std::vector<uint32_t> cut;
    for (int y = 10; y < 12; ++y)
        for (int x = 11; x < 13; ++x) cut.push_back(Layer().PixelAt(x, y));
    EXPECT_EQ(cut, whole);
    EXPECT_EQ(Layer().PixelAt(10, 10), 0u);
    EXPECT_EQ(Layer().PixelAt(10, 11), 0u);
}

TEST_F(SmoothTextTest, CompositionStaysInsideTheSurfaces) {
    Start(16);
    // The clip is far larger than the screen, so only the surfaces' own bounds can stop the
    // writes.
    kuDraw::SetClip(-100, -100, 5000, 5000);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) Work().SetPixelAt(x, y, 0xFFFF);
    // Fifty by fifty output pixels at (630, 470) run past the bottom-right corner; the call still
    // succeeds and fills the last pixel.
    EXPECT_EQ(kuFont::ComposeSmooth(630, 470, 0, 0, 100, 100), 1);
    EXPECT_NE(Layer().PixelAt(639, 479), 0u);
    EXPECT_EQ(kuFont::ComposeSmooth(-10, -10, 600, 440, 760, 600), 1);  // source past the work surface
    EXPECT_EQ(kuFont::ComposeSmooth(0, 0, 10, 0, 0, 10), 1) << "a negative size does nothing";
}

class SmoothTextPrintTest : public SmoothTextTest {
protected:
    // Every print test runs at depth 16, so the pixels it reads decode as 5-6-5.
    void SetUp() override {
        SmoothTextTest::SetUp();
        Start(16);
        kuFont::CreateSmoothByName("IPAGothic", 16);
        std::error_code ec;
        const bool ok = CurrentFont &&
                        std::filesystem::canonical(plat::FontFile(CurrentFont), ec).filename() == "ipag.ttf";
        // The font is deleted before any skip, so no test starts with one still created.
        kuFont::DeleteSmooth();
        if (!ok) GTEST_SKIP() << "the IPAGothic face (fonts-ipafont-gothic, tools/deps.sh tests) is not installed";
    }
    void Prepare(const char* text, plat::Rect area, int flags = 0) {
        kuFont::CreateSmoothByName("IPAGothic", 16);
        kuFont::SetColor(plat::Rgb(255, 255, 255), plat::Rgb(255, 0, 0), 1);
        kuFont::PrepareSmooth(area.left, area.top, area.right, area.bottom, text, flags);
        kuFont::DeleteSmooth();
    }
    // Counts non-zero layer pixels in rows top up to bottom, across the full 640 width.
    int InkRows(int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 640; ++x) n += Layer().PixelAt(x, y) != 0;
        return n;
    }
};

TEST_F(SmoothTextPrintTest, CreateSmoothDescribesADoubleSizeFont) {
    // Size 12 becomes height 24, and that doubled height is what the work surface draws at.
    kuFont::CreateSmooth(1, 12);
    EXPECT_EQ(FontHeight, 24);
    EXPECT_EQ(FontDescription->height, 24);
    EXPECT_EQ(FontDescription->weight, plat::FW_NORMAL);
    EXPECT_STREQ(FontDescription->faceName, "標準ゴシック");
    // While a font exists, text drawing targets the work surface; DeleteSmooth clears the pointer.
    EXPECT_EQ(TextDCSurface, &Work());
    kuFont::DeleteSmooth();
    EXPECT_EQ(TextDCSurface, nullptr);
}

TEST_F(SmoothTextPrintTest, WhiteOnBlackHasWhiteStrokesAndGreyNeverBlackEdges) {
    Prepare("あ", {10, 10, 300, 300});
    int white = 0, grey = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            const uint32_t p = Layer().PixelAt(x, y);
            if (p == 0) continue;
            const uint32_t r = p >> 11, g = (p >> 6) & 31, b = p & 31;
            EXPECT_EQ(r, g);
            EXPECT_EQ(g, b);
            // The fixed share keeps every inked channel at 31 / 8 = 3 or above, so edges come out
            // grey rather than black.
            EXPECT_GE(r, 31u / 8) << x << "," << y;
            (r == 31 ? white : grey)++;
        }
    EXPECT_GT(white, 0);
    EXPECT_GT(grey, 0);
    EXPECT_EQ(InkRows(0, 480) > 0, true);
    // PrepareSmooth writes only the layer; the back buffer stays untouched.
    EXPECT_EQ(BackBuffer->PixelAt(20, 20), 0u) << "prepared, not shown";
}

TEST_F(SmoothTextPrintTest, LineWiderThanTheWorkSurfaceContinuesInPieces) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "あ";
    Prepare(text.c_str(), {5, 10, 640, 480});
    // Thirty characters give 31 entries, and the characters' cells start at entry 1.
    ASSERT_EQ(CharRectCount, 31);
    const int cellWidth = CharRectTable[1].right - CharRectTable[1].left;
    ASSERT_GT(cellWidth, 0);
    // At double size the line is wider than the 640-pixel work surface, so it has to be drawn in
    // several pieces.
    ASSERT_GT(30 * 2 * cellWidth, 640) << "the line needs more than one piece";
    for (int i = 1; i <= 30; ++i) {
        EXPECT_EQ(CharRectTable[i].top, 10) << i;
        EXPECT_EQ(CharRectTable[i].left, 5 + (i - 1) * cellWidth) << i;
    }
    int inkPastFirstPiece = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 5 + 320; x < 5 + 30 * cellWidth; ++x) inkPastFirstPiece += Layer().PixelAt(x, y) != 0;
    EXPECT_GT(inkPastFirstPiece, 0);
}

TEST_F(SmoothTextPrintTest, LastLineIsComposedDownToTheBottomEdgeOnly) {
    Prepare("あ", {10, 10, 300, 300});
    ASSERT_GT(InkRows(20, 40), 0) << "uncut, the character reaches below row 20";
    kuDraw::ClearObject(FontSprite);
    Prepare("あ\nい", {10, 10, 300, 20});
    EXPECT_GT(InkRows(10, 20), 0);
    EXPECT_EQ(InkRows(20, 480), 0);
    EXPECT_EQ(CharRectTable[0].bottom, 20);
    // The second line falls below the area's bottom at 20 and gets no cell.
    EXPECT_EQ(CharRectCount, 2);
}

TEST_F(SmoothTextPrintTest, PrintShowsTheBoxWithContiguousCells) {
    kuFont::CreateSmoothByName("IPAGothic", 16);
    kuFont::SetColor(plat::Rgb(255, 255, 255), 0, 1);
    // Unlike PrepareSmooth, PrintSmooth puts the result on the back buffer.
    kuFont::PrintSmooth(10, 10, 300, 300, "あい", 0);
    kuFont::DeleteSmooth();
    int shown = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) shown += BackBuffer->PixelAt(x, y) != 0;
    EXPECT_GT(shown, 0);
    EXPECT_EQ(CharRectCount, 3);
    // The second character's cell begins exactly where the first one's ends.
    EXPECT_EQ(CharRectTable[2].left, CharRectTable[1].right);
}
