// The colour-effect blits: their pixel rules, the gradient walks, the neighbour reads of the soft
// edge and the blur, and the shared frame (clipping, source rectangles, locks) for every member.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/draw/blend.h"
#include "engine/draw/draw.h"
#include "engine/effects/color.h"
#include "engine_fixture.h"
#include "platform/display.h"
#include "platform/headless.h"

namespace {

// A member with its effect arguments bound: (x, y, object, srcLeft, srcTop, srcRight, srcBottom).
using Draw = std::function<int(int, int, int, int, int, int, int)>;

#define EFFECT(name, ...)                                                          \
    [](int x, int y, int object, int l, int t, int r, int b) {                     \
        return kuDraw::name(x, y, __VA_ARGS__ __VA_OPT__(, ) object, l, t, r, b); \
    }

class ColorEffectTest : public PlayFieldTest {
protected:
    static void Fill(uint16_t pixel) { kuDraw::FillColor(0, 0, 640, 480, pixel); }

    int Changed(uint16_t background) const {
        int changed = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) changed += BackPixel(x, y) != background;
        return changed;
    }

};

class ColorEffectDisplayTest : public EngineTest {};

// Sprite pixels that tell their position and are never black: red = column / 2, green (6-bit) =
// 2 * (row / 32) + 1, blue = row % 32 with its lowest bit set.
uint16_t Pattern(int x, int y) {
    return static_cast<uint16_t>(((x / 2) << 11) | ((y / 32) << 6) | 0x0020 | (y % 32) | 0x0001);
}

// ---- Pixel rules ---------------------------------------------------------------------------------

struct RuleCase {
    const char* what;
    Draw draw;
    uint16_t source, dest, expected;
};

// One source pixel over one back-buffer pixel each.
void ExpectRules(const std::vector<RuleCase>& cases) {
    const int sprite = kuDraw::CreateObject(1, 1, 1);
    ASSERT_GE(sprite, FirstGameObject);
    for (size_t i = 0; i < cases.size(); ++i) {
        const RuleCase& c = cases[i];
        const int x = 120 + static_cast<int>(i % 400), y = 10 + static_cast<int>(i / 400);
        BackBuffer->SetPixelAt(x, y, c.dest);
        DrawObjectTable[sprite].surface->SetPixelAt(0, 0, c.source);
        EXPECT_EQ(c.draw(x, y, sprite, 0, 0, 1, 1), 1) << c.what;
        EXPECT_EQ(BackBuffer->PixelAt(x, y), c.expected)
            << c.what << ": " << std::hex << c.source << " over " << c.dest;
    }
}

// 5-6-5: red and blue 0 to 31 at bits 11 and 0, green 0 to 63 at bit 5; 5-bit green sits at bit 6.
TEST_F(ColorEffectTest, TranslucencyAndBrightnessKeepFullPrecision) {
    ExpectRules({
        {"alpha 0.5", EFFECT(AlphaBlt, 0.5f), 0xFFFF, 0x0000, 0x7BEF},  // 15.5, 31.5, 15.5 truncated
        {"alpha 0.25", EFFECT(AlphaBlt, 0.25f), 0xF800, 0x07FF, 0x3DF7},  // 7.75, 47.25, 23.25
        {"alpha 1", EFFECT(AlphaBlt, 1.0f), 0x0021, 0xFFFF, 0x0021},      // green keeps its lowest bit
        {"alpha 0", EFFECT(AlphaBlt, 0.0f), 0xFFFF, 0x1234, 0x1234},
        {"alpha per channel", EFFECT(AlphaBlt3, 0.5f, 0.0f, 1.0f), 0xFFFF, 0x0841, 0x805F},  // 16, 2, 31
        {"bright 0.5", EFFECT(BrightBlt, 0.5f), 0xFFFF, 0x1234, 0x7BEF},
        {"bright 0.75", EFFECT(BrightBlt, 0.75f), 0x529E, 0x0000, 0x39F6},  // 10, 20, 30 -> 7, 15, 22
        {"bright 1", EFFECT(BrightBlt, 1.0f), 0x0021, 0xFFFF, 0x0021},
        {"bright 0 writes black", EFFECT(BrightBlt, 0.0f), 0xFFFF, 0x1234, 0x0000},
        {"bright per channel", EFFECT(BrightBlt3, 1.0f, 0.0f, 0.5f), 0xFFFF, 0x1234, 0xF80F},
        {"mask red of green", EFFECT(MaskBlt, 1, 0, 0), 0x07E0, 0x1234, 0x0000},  // black over the shape
        {"mask red and blue", EFFECT(MaskBlt, 1, 0, 1), 0xFFFF, 0x1234, 0xF81F},
        {"mask green", EFFECT(MaskBlt, 0, -7, 0), 0x0021, 0x1234, 0x0020},  // any non-zero flag
        {"mask nothing", EFFECT(MaskBlt, 0, 0, 0), 0xFFFF, 0x1234, 0x0000},
    });
}

TEST_F(ColorEffectTest, FadesAndShadowsInFiveBitPrecision) {
    ExpectRules({
        {"fade 31 shows the sprite", EFFECT(FadeBlt, 31), 0xFFFF, 0x1234, 0xFFDF},
        {"fade 0 keeps the back buffer", EFFECT(FadeBlt, 0), 0xF800, 0x1234, 0x1214},  // 2, 8, 20
        {"fade 16", EFFECT(FadeBlt, 16), 0x8410, 0x0000, 0x0841},                      // 16 - 15 each
        {"fade 16 over white", EFFECT(FadeBlt, 16), 0xFFFF, 0xFFFF, 0xFFDF},           // 16 + 15
        {"fade 10", EFFECT(FadeBlt, 10), 0xF800, 0x001F, 0x5015},                      // red 31 - 21, blue 31 - 10
        {"fade per channel", EFFECT(FadeBlt3, 31, 0, 16), 0xFFFF, 0x0000, 0xF810},
        {"add 1 is AddBlt", EFFECT(AddFadeBlt, 1.0f), 0x0841, 0x0000, 0x0841},
        {"add 1 saturates", EFFECT(AddFadeBlt, 1.0f), 0xF800, 0xF800, 0xF800},
        {"add 0.5 dims by 15", EFFECT(AddFadeBlt, 0.5f), 0xFFFF, 0x0841, 0x8C51},  // 16 + 1
        {"add 0.25 dims by 23", EFFECT(AddFadeBlt, 0.25f), 0xFFFF, 0x0000, 0x4208},
        {"add 0 adds nothing", EFFECT(AddFadeBlt, 0.0f), 0xFFFF, 0x0841, 0x0841},
        {"sub by red 10", EFFECT(SubBlt), 0x5000, 0xFFFF, 0xAD55},       // 21 each
        {"sub by red 3", EFFECT(SubBlt), 0x1800, 0x2A82, 0x11C0},        // 5, 10, 2 -> 2, 7, 0
        {"sub by red 31", EFFECT(SubBlt), 0xF800, 0x8410, 0x0000},
        {"sub: only red counts", EFFECT(SubBlt), 0x07FF, 0x1234, 0x1214},  // green and blue of s ignored
        {"dark 31 is the sprite", EFFECT(DarkBlt, 31), 0xFFFF, 0x1234, 0xFFDF},
        {"dark 0 writes black", EFFECT(DarkBlt, 0), 0xFFFF, 0x1234, 0x0000},
        {"dark 20", EFFECT(DarkBlt, 20), 0xFFFF, 0x1234, 0xA514},  // 31 - 11
        {"dark per channel", EFFECT(DarkBlt3, 31, 0, 16), 0xFFFF, 0x1234, 0xF810},
        {"grey of red", EFFECT(GreyBlt), 0xF800, 0x1234, 0x528A},  // 31 / 3 = 10
        {"grey of white", EFFECT(GreyBlt), 0xFFFF, 0x1234, 0xFFDF},
        {"grey of 1, 1, 1", EFFECT(GreyBlt), 0x0841, 0x1234, 0x0841},
        {"grey of green's low bit", EFFECT(GreyBlt), 0x0020, 0x1234, 0x0000},  // not black, but 5-bit 0
        {"blur 1 is the sprite", EFFECT(BlurBlt, 1), 0xFFFF, 0x1234, 0xFFDF},
        {"lone pixel has no edge", EFFECT(SoftEdgeBlt), 0x0021, 0x1234, 0x0021},
    });
}

// Arguments past their ranges stay inside the tables and inside each channel.
TEST_F(ColorEffectTest, ArgumentsOutsideTheirRangesAreHeldToThem) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    ExpectRules({
        {"fade 40 is fade 31", EFFECT(FadeBlt, 40), 0xFFFF, 0x1234, 0xFFDF},
        {"fade -5 is fade 0", EFFECT(FadeBlt, -5), 0xF800, 0x1234, 0x1214},
        {"fade3 levels", EFFECT(FadeBlt3, 1000, -1000, 32), 0xFFFF, 0x0000, 0xF81F},
        {"dark 99 is dark 31", EFFECT(DarkBlt, 99), 0xFFFF, 0x1234, 0xFFDF},
        {"dark -1 is dark 0", EFFECT(DarkBlt3, -1, 31, 31), 0xFFFF, 0x1234, 0x07DF},
        {"add 2 is add 1", EFFECT(AddFadeBlt, 2.0f), 0x0841, 0x0841, 0x1082},
        {"add -1 is add 0", EFFECT(AddFadeBlt, -1.0f), 0xFFFF, 0x0841, 0x0841},
        {"add NaN", EFFECT(AddFadeBlt, nan), 0x0841, 0x0841, 0x1082},
        {"alpha 2 saturates", EFFECT(AlphaBlt, 2.0f), 0xFFFF, 0x0000, 0xFFFF},
        {"alpha 2 over white", EFFECT(AlphaBlt, 2.0f), 0x0841, 0xFFFF, 0x0000},  // below 0
        {"alpha -1", EFFECT(AlphaBlt, -1.0f), 0xFFFF, 0x0000, 0x0000},
        {"alpha NaN", EFFECT(AlphaBlt3, nan, 1.0f, 1.0f), 0xFFFF, 0xFFFF, 0x07FF},
        {"bright 2 saturates", EFFECT(BrightBlt, 2.0f), 0x8410, 0x0000, 0xFFFF},
        {"bright 1.5", EFFECT(BrightBlt3, 1.5f, 1.0f, 1.0f), 0x5000, 0x0000, 0x7800},  // 10 -> 15
        {"bright -1", EFFECT(BrightBlt, -1.0f), 0xFFFF, 0x1234, 0x0000},
        {"blur 0 is blur 1", EFFECT(BlurBlt, 0), 0xFFFF, 0x1234, 0xFFDF},
        {"blur -3 is blur 1", EFFECT(BlurBlt, -3), 0x0841, 0x1234, 0x0841},
        {"blur 2 on one pixel", EFFECT(BlurBlt, 2), 0x0841, 0x1234, 0x0841},
    });
}

TEST_F(ColorEffectDisplayTest, RulesOn555TakeTheLayoutFromTheDisplay) {
    plat::headless::Display().format16 = plat::Format555;
    StartDisplay();
    kuDraw::SetClip(100, 0, 540, 480);
    // 5-5-5: red at bit 10, green at 5, blue at 0, each 0 to 31, so 5-bit precision loses nothing.
    ExpectRules({
        {"alpha 0.5", EFFECT(AlphaBlt, 0.5f), 0x7FFF, 0x0000, 0x3DEF},
        {"bright per channel", EFFECT(BrightBlt3, 1.0f, 0.5f, 0.0f), 0x7FFF, 0x0000, 0x7DE0},
        {"mask green", EFFECT(MaskBlt, 0, 1, 0), 0x7FFF, 0x1234, 0x03E0},
        {"fade 31", EFFECT(FadeBlt, 31), 0x0421, 0x7FFF, 0x0421},
        {"fade 0", EFFECT(FadeBlt, 0), 0x7FFF, 0x1234, 0x1234},
        {"add 0.5", EFFECT(AddFadeBlt, 0.5f), 0x7FFF, 0x0421, 0x4631},  // 16 + 1
        {"sub by red 10", EFFECT(SubBlt), 0x2800, 0x7FFF, 0x56B5},
        {"dark 20", EFFECT(DarkBlt, 20), 0x7FFF, 0x0000, 0x5294},
        {"grey of red", EFFECT(GreyBlt), 0x7C00, 0x0000, 0x294A},
        {"blur 1", EFFECT(BlurBlt, 1), 0x0421, 0x0000, 0x0421},
        // The top bit is no colour: the tables read such a pixel as black.
        {"grey of the top bit", EFFECT(GreyBlt), 0x8000, 0x1234, 0x0000},
    });
}

// ---- Gradients -----------------------------------------------------------------------------------

struct Sample {
    int at;  // column or row of the sprite
    uint16_t expected;
};

// A sprite of pure blue over red, with columns 15 and 16 (or rows, when vertical) transparent.
class ColorEffectGradientTest : public ColorEffectTest {
protected:
    int Strip(bool vertical) {
        const int length = 160;
        return vertical ? MakeSprite(2, length, [](int, int y) -> uint16_t { return y == 15 || y == 16 ? 0 : 0x001F; })
                        : MakeSprite(length, 2, [](int x, int) -> uint16_t { return x == 15 || x == 16 ? 0 : 0x001F; });
    }

    void ExpectSamples(bool vertical, int x0, int y0, const std::vector<Sample>& samples, const char* what) {
        for (const Sample& s : samples)
            for (int k = 0; k < 2; ++k) {
                const int x = vertical ? x0 + k : x0 + s.at, y = vertical ? y0 + s.at : y0 + k;
                EXPECT_EQ(BackPixel(x, y), s.expected) << what << " at " << s.at << ", " << k;
            }
    }
};

// Alpha 0, every 4 past 10: a step at 14, 18, ... 138, each 1/32 more opaque, the transparent
// pixels counted like any other. Red is 31 * keep and blue 31 * (1 - keep), truncated.
const std::vector<Sample> AlphaSteps = {
    {0, 0xF800},  {13, 0xF800},              // untouched
    {14, 0xF000},                            // 30, 0 at 1/32
    {15, 0xF800}, {16, 0xF800},              // transparent
    {17, 0xF000}, {18, 0xE801},              // 29, 1 at 2/32
    {22, 0xE002},                            // 28, 2
    {137, 0x001E},                           // 0, 30 at 31/32
    {138, 0x001F}, {159, 0x001F},            // opaque
};

TEST_F(ColorEffectGradientTest, AlphaRisesAlongTheRowsPastStart) {
    const int sprite = Strip(false);
    Fill(0xF800);
    EXPECT_EQ(kuDraw::GradientAlphaBlt(200, 10, 0.0f, 0.0f, 0.0f, 0, 10, 4, sprite, 0, 0, 160, 2), 1);
    ExpectSamples(false, 200, 10, AlphaSteps, "horizontal");  // both rows start again
}

TEST_F(ColorEffectGradientTest, AlphaRisesDownTheColumnsPastStart) {
    const int sprite = Strip(true);
    Fill(0xF800);
    EXPECT_EQ(kuDraw::GradientAlphaBlt(200, 10, 0.0f, 0.0f, 0.0f, 1, 10, 4, sprite, 0, 0, 2, 160), 1);
    ExpectSamples(true, 200, 10, AlphaSteps, "vertical");
}

TEST_F(ColorEffectGradientTest, StartUsesItsLowSixteenBitsUnsigned) {
    const int sprite = Strip(false);
    Fill(0xF800);
    kuDraw::GradientAlphaBlt(200, 10, 0.0f, 0.0f, 0.0f, 0, 0x10000 + 10, 4, sprite, 0, 0, 160, 2);
    ExpectSamples(false, 200, 10, AlphaSteps, "start 65546");
    Fill(0xF800);
    kuDraw::GradientAlphaBlt(200, 10, 0.0f, 0.0f, 0.0f, 0, -1, 4, sprite, 0, 0, 160, 2);  // 65535: never
    ExpectSamples(false, 200, 10, {{0, 0xF800}, {100, 0xF800}, {159, 0xF800}}, "start -1");
}

TEST_F(ColorEffectGradientTest, ColumnsCountFromTheClippedEdge) {
    const int sprite = Strip(false);
    Fill(0xF800);
    // Ten columns are cut off on the left: the area's column 14 is the sprite's column 24.
    kuDraw::GradientAlphaBlt(90, 10, 0.0f, 0.0f, 0.0f, 0, 10, 4, sprite, 0, 0, 160, 2);
    EXPECT_EQ(BackPixel(113, 10), 0xF800);
    EXPECT_EQ(BackPixel(114, 10), 0xF000);
    EXPECT_EQ(BackPixel(118, 11), 0xE801);
}

TEST_F(ColorEffectGradientTest, AlphaStartsFromEachChannelsOwnValue) {
    const int sprite = Strip(false);
    Fill(0xF800);
    // Red half way already, blue opaque from the start; every 1 past 0 steps from column 1.
    kuDraw::GradientAlphaBlt(200, 10, 0.5f, 0.0f, 1.0f, 0, 0, 1, sprite, 0, 0, 160, 2);
    ExpectSamples(false, 200, 10,
                  {
                      {0, 0x781F},   // red 31 * 0.5 = 15.5; blue opaque
                      {1, 0x701F},   // red 31 * 15/32 = 14.53
                      {16, 0xF800},  // transparent
                      {17, 0x001F},  // red's keep reached 0 at the 16th step
                  },
                  "per channel");
}

TEST_F(ColorEffectGradientTest, EveryZeroStepsAtEachColumn) {
    const int sprite = Strip(false);
    Fill(0xF800);
    kuDraw::GradientAlphaBlt(200, 10, 0.0f, 0.0f, 0.0f, 0, 100, 0, sprite, 0, 0, 160, 2);
    ExpectSamples(false, 200, 10, {{0, 0xF000}, {1, 0xE801}, {31, 0x001F}}, "every 0");
}

// Levels 0: L goes 31, 30, ... 0 with the same steps, so the sprite is opaque one step before the
// alpha form's. Red is d5 - (31 - L), blue s5 - L.
TEST_F(ColorEffectGradientTest, FadeLevelsRiseAlongTheRows) {
    const int sprite = Strip(false);
    Fill(0xF800);
    EXPECT_EQ(kuDraw::GradientFadeBlt(200, 10, 0, 0, 0, 0, 10, 4, sprite, 0, 0, 160, 2), 1);
    ExpectSamples(false, 200, 10,
                  {{13, 0xF800}, {14, 0xF001}, {15, 0xF800}, {18, 0xE802}, {133, 0x081E}, {134, 0x001F},
                   {159, 0x001F}},
                  "horizontal");
}

TEST_F(ColorEffectGradientTest, FadeLevelsRiseDownTheColumnsAndStopAt31) {
    const int sprite = Strip(true);
    Fill(0xF800);
    // Blue starts at level 16 and reaches 31 after 15 steps; red after 31.
    EXPECT_EQ(kuDraw::GradientFadeBlt(200, 10, 0, 0, 16, 1, 0, 1, sprite, 0, 0, 2, 160), 1);
    ExpectSamples(true, 200, 10,
                  {{0, 0xF810}, {1, 0xF011}, {14, 0x881E}, {15, 0xF800}, {17, 0x701F}, {31, 0x001F},
                   {159, 0x001F}},
                  "vertical");
}

// ---- Soft edge -----------------------------------------------------------------------------------

TEST_F(ColorEffectTest, SoftEdgeCopiesASpriteWithoutTransparentPixels) {
    const int sprite = MakeSprite(5, 4, [](int x, int y) { return static_cast<uint16_t>(0x0861 + x + 32 * y); });
    Fill(0x1234);
    EXPECT_EQ(kuDraw::SoftEdgeBlt(200, 10, sprite, 0, 0, 5, 4), 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(BackPixel(200 + x, 10 + y), 0x0861 + x + 32 * y) << x << "," << y;
}

// A white block with a one-pixel black border, over 3, 3, 3: the ring takes in the background.
class ColorEffectSoftEdgeTest : public ColorEffectTest {
protected:
    static constexpr uint16_t Background = 0x18C3;
    static constexpr uint16_t Corner = 0x630C;  // (31 + 3 + 3) / 3 = 12
    static constexpr uint16_t Side = 0x8C51;    // (31 + 3) / 2 = 17
    static constexpr uint16_t Inner = 0xFFFF;   // copied as it is

    int Block() {
        return MakeSprite(6, 5, [](int x, int y) -> uint16_t {
            return x >= 1 && x <= 4 && y >= 1 && y <= 3 ? 0xFFFF : 0x0000;
        });
    }
};

TEST_F(ColorEffectSoftEdgeTest, OnlyTheOuterRingIsAveraged) {
    const int sprite = Block();
    Fill(Background);
    EXPECT_EQ(kuDraw::SoftEdgeBlt(200, 10, sprite, 0, 0, 6, 5), 1);
    const uint16_t expected[5][6] = {
        {Background, Background, Background, Background, Background, Background},
        {Background, Corner, Side, Side, Corner, Background},
        {Background, Side, Inner, Inner, Side, Background},
        {Background, Corner, Side, Side, Corner, Background},
        {Background, Background, Background, Background, Background, Background},
    };
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(BackPixel(200 + x, 10 + y), expected[y][x]) << x << "," << y;
}

TEST_F(ColorEffectSoftEdgeTest, NeighboursOutsideTheClippedAreaDoNotCount) {
    const int sprite = Block();
    Fill(Background);
    // The border column is cut off on the left and the bottom border row at the clip's bottom.
    kuDraw::SetClip(100, 0, 540, 14);
    EXPECT_EQ(kuDraw::SoftEdgeBlt(99, 10, sprite, 0, 0, 6, 5), 1);
    EXPECT_EQ(BackPixel(99, 11), Background);
    EXPECT_EQ(BackPixel(100, 11), Side);   // the corner lost its left neighbour
    EXPECT_EQ(BackPixel(100, 12), Inner);  // nothing transparent left beside it
    EXPECT_EQ(BackPixel(100, 13), Inner);  // the row below is clipped away
    EXPECT_EQ(BackPixel(101, 13), Inner);
    EXPECT_EQ(BackPixel(103, 13), Side);   // its right neighbour is still inside
    EXPECT_EQ(BackPixel(101, 11), Side);
    EXPECT_EQ(BackPixel(103, 11), Corner);
}

TEST_F(ColorEffectTest, SoftEdgeTakesTheFourNeighboursAndNotTheDiagonals) {
    // Only the centre is opaque: 4, 4, 4.
    const int sprite = MakeSprite(3, 3, [](int x, int y) -> uint16_t { return x == 1 && y == 1 ? 0x2104 : 0; });
    kuDraw::FillColor(200, 10, 203, 13, 0xFFFF);  // the diagonals would pull the mean up
    BackBuffer->SetPixelAt(200, 11, 0x0800);     // left: red 1
    BackBuffer->SetPixelAt(202, 11, 0x0040);     // right: green 1
    BackBuffer->SetPixelAt(201, 10, 0x0001);     // up: blue 1
    BackBuffer->SetPixelAt(201, 12, 0x2945);     // down: 5, 5, 5
    EXPECT_EQ(kuDraw::SoftEdgeBlt(200, 10, sprite, 0, 0, 3, 3), 1);
    EXPECT_EQ(BackPixel(201, 11), 0x1082);  // (4 + 1 + 5) / 5 = 2 in each channel
    EXPECT_EQ(BackPixel(200, 11), 0x0800);
}

// ---- Blur ----------------------------------------------------------------------------------------

// Blue 8, 4 and black over blue 2, 1 and red 31.
int BlurSprite() {
    const uint16_t pixels[2][3] = {{0x0008, 0x0004, 0x0000}, {0x0002, 0x0001, 0xF800}};
    const int object = kuDraw::CreateObject(3, 2, 1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) DrawObjectTable[object].surface->SetPixelAt(x, y, pixels[y][x]);
    return object;
}

TEST_F(ColorEffectTest, BlurAveragesBlocksPushedBackInsideTheArea) {
    struct Case {
        const char* what;
        int size;
        uint16_t expected[2][3];
    };
    constexpr uint16_t B = 0x1234;  // the background under the black pixel
    const Case cases[] = {
        // (8 + 4 + 2 + 1) / 4 = 3; (4 + 0 + 1 + 0) / 4 = 1 with red 31 / 4 = 7; the last column and
        // the bottom row use the block pushed back left and up.
        {"size 2", 2, {{0x0003, 0x3801, B}, {0x0003, 0x3801, 0x3801}}},
        {"larger than the area", 100, {{0x0003, 0x3801, B}, {0x0003, 0x3801, 0x3801}}},
        {"size 1", 1, {{0x0008, 0x0004, B}, {0x0002, 0x0001, 0xF800}}},
    };
    const int sprite = BlurSprite();
    for (const Case& c : cases) {
        Fill(B);
        EXPECT_EQ(kuDraw::BlurBlt(200, 10, c.size, sprite, 0, 0, 3, 2), 1) << c.what;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(BackPixel(200 + x, 10 + y), c.expected[y][x]) << c.what << " " << x << "," << y;
    }
}

TEST_F(ColorEffectTest, BlurReadsOnlyTheClippedArea) {
    const int sprite = BlurSprite();
    Fill(0x1234);
    // Clipped to two columns: the second one's block is pushed back over the first two.
    EXPECT_EQ(kuDraw::BlurBlt(538, 10, 2, sprite, 0, 0, 3, 2), 1);
    EXPECT_EQ(BackPixel(538, 10), 0x0003);
    EXPECT_EQ(BackPixel(539, 10), 0x0003);
    EXPECT_EQ(BackPixel(539, 11), 0x0003);
    EXPECT_EQ(BackPixel(540, 10), 0x1234);
}

TEST_F(ColorEffectTest, BlurSizeStopsAt45) {
    // A white 50 x 50 square with a black right-hand strip of 5 columns: a 45 block from column 0
    // lies in the white, a 46 block would take in a black column.
    const int sprite = MakeSprite(50, 50, [](int x, int) -> uint16_t { return x < 45 ? 0xFFFF : 0x0000; });
    for (int size : {45, 46, 1000}) {
        kuDraw::Clear();
        EXPECT_EQ(kuDraw::BlurBlt(200, 10, size, sprite, 0, 0, 50, 50), 1) << size;
        EXPECT_EQ(BackPixel(200, 10), 0xFFDF) << size;
        // Column 44's block is pushed back to columns 5 to 49: 40 * 45 * 31 / 2025 = 27.5.
        EXPECT_EQ(BackPixel(244, 10), 0xDEDB) << size;
    }
}

// ---- The frame, for every member -----------------------------------------------------------------

struct Member {
    const char* name;
    Draw draw;
    bool pointwise;  // each pixel depends on nothing but its own source and destination pixel
};
void PrintTo(const Member& m, std::ostream* os) { *os << m.name; }

class ColorEffectFrameTest : public ColorEffectTest, public testing::WithParamInterface<Member> {};

// Over white every member with these arguments changes every pixel of the Pattern sprite.
TEST_P(ColorEffectFrameTest, ClipsToTheClipRectangleAndTheBackBuffer) {
    const Member& m = GetParam();
    const int sprite = MakeSprite(60, 70, Pattern);
    // The whole sprite, unclipped, as the reference for the members that work pixel by pixel.
    kuDraw::SetClip(0, 0, 640, 480);
    Fill(0xFFFF);
    ASSERT_EQ(m.draw(200, 100, sprite, 0, 0, 60, 70), 1);
    std::vector<uint16_t> whole(60 * 70);
    for (int v = 0; v < 70; ++v)
        for (int u = 0; u < 60; ++u) whole[v * 60 + u] = BackPixel(200 + u, 100 + v);

    struct Case {
        int x, y;
        plat::Rect clip;
        plat::Rect drawn;  // empty when nothing is drawn
    };
    const plat::Rect game{100, 0, 540, 480}, inner{100, 50, 540, 400}, big{-50, -50, 700, 600};
    const Case cases[] = {
        {200, 100, game, {200, 100, 260, 170}},  {80, 10, game, {100, 10, 140, 80}},
        {500, 450, game, {500, 450, 540, 480}},  {200, 20, inner, {200, 50, 260, 90}},
        {60, 30, inner, {100, 50, 120, 100}},    {40, 100, game, {}},
        {540, 100, game, {}},                    {200, -70, game, {}},
        {200, -69, game, {200, 0, 260, 1}},      {-10, -20, big, {0, 0, 50, 50}},
        {620, 440, big, {620, 440, 640, 480}},   {300, 300, {700, 0, 800, 480}, {}},
    };
    for (const Case& c : cases) {
        kuDraw::SetClip(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
        // The second pass draws through the sprite's cached runs.
        for (int pass = 0; pass < 2; ++pass) {
            Fill(0xFFFF);
            EXPECT_EQ(m.draw(c.x, c.y, sprite, 0, 0, 60, 70), 1) << c.x << "," << c.y;
            int wrong = 0;
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 640; ++x) {
                    const bool inside = x >= c.drawn.left && x < c.drawn.right && y >= c.drawn.top && y < c.drawn.bottom;
                    const uint16_t p = BackPixel(x, y);
                    bool ok = inside ? p != 0xFFFF : p == 0xFFFF;
                    if (inside && m.pointwise) ok = p == whole[(y - c.y) * 60 + (x - c.x)];
                    if (!ok && ++wrong <= 3)
                        ADD_FAILURE() << m.name << " at " << c.x << "," << c.y << ": pixel " << x << "," << y << " is "
                                      << std::hex << p;
                }
            EXPECT_EQ(wrong, 0) << c.x << "," << c.y << " pass " << pass;
        }
    }
}

TEST_P(ColorEffectFrameTest, BlackSourcePixelsLeaveTheBackBuffer) {
    const Member& m = GetParam();
    const int sprite = MakeSprite(16, 16, [](int x, int y) -> uint16_t { return (x + y) % 3 ? Pattern(x, y) : 0; });
    const auto background = [](int x, int y) { return static_cast<uint16_t>(x * 977 + y * 131 + 1); };
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) BackBuffer->SetPixelAt(x, y, background(x, y));
    EXPECT_EQ(m.draw(200, 10, sprite, 0, 0, 16, 16), 1);
    const int wrong = CountWrongPixels(
        [&](int x, int y) {
            const bool opaque = x >= 200 && x < 216 && y >= 10 && y < 26 && (x - 200 + y - 10) % 3 != 0;
            return opaque ? BackPixel(x, y) : background(x, y);
        },
        m.name);
    EXPECT_EQ(wrong, 0);
}

TEST_P(ColorEffectFrameTest, SourceRectanglesOutsideTheSpriteDrawNothing) {
    const Member& m = GetParam();
    const int sprite = MakeSprite(60, 70, Pattern);
    struct Case {
        int x;
        plat::Rect src;
        int result;
        bool drawn;
    };
    const Case cases[] = {
        {200, {30, 0, 90, 70}, 0, false},      {200, {60, 0, 120, 70}, 0, false},
        {200, {-5, 0, 20, 70}, 0, false},      {200, {0, 60, 60, 80}, 0, false},
        {200, {0, -1, 60, 10}, 0, false},      {200, {0, 0, 60, 70}, 1, true},
        {510, {30, 0, 90, 70}, 1, true},       // what leaves the sprite is clipped away first
        {900, {100, 0, 160, 70}, 1, false},    // clipped away before anything is read
        {200, {10, 10, 0, 0}, 1, false},       // inverted: clipping leaves nothing
    };
    for (const Case& c : cases) {
        Fill(0xFFFF);
        EXPECT_EQ(m.draw(c.x, 10, sprite, c.src.left, c.src.top, c.src.right, c.src.bottom), c.result)
            << c.src.left << "," << c.src.top;
        const int changed = Changed(0xFFFF);
        EXPECT_EQ(changed > 0, c.drawn) << c.x << " " << c.src.left << "," << c.src.top;
        if (!c.drawn) {
            EXPECT_EQ(changed, 0);
        }
    }
}

TEST_P(ColorEffectFrameTest, FailedLocksDrawNothingAndLeaveNothingLocked) {
    const Member& m = GetParam();
    const int sprite = MakeSprite(60, 70, Pattern);
    plat::Surface& source = *DrawObjectTable[sprite].surface;
    std::vector<LockFailure> cases = LockFailures(source);
    for (const LockFailure& c : cases) {
        kuDraw::Clear();
        c.break_();
        EXPECT_EQ(m.draw(200, 10, sprite, 0, 0, 60, 70), 0) << c.name;
        c.mend();
        EXPECT_FALSE(source.IsLocked()) << c.name;
        EXPECT_FALSE(BackBuffer->IsLocked()) << c.name;
        EXPECT_EQ(CountWrongPixels([](int, int) -> uint16_t { return 0; }, c.name), 0) << c.name;
    }
    // Clipped away entirely, no lock is tried.
    plat::headless::Display().failLocks = true;
    EXPECT_EQ(m.draw(600, 10, sprite, 0, 0, 60, 70), 1);
    EXPECT_EQ(m.draw(540, 10, sprite, 0, 0, 60, 70), 0);  // width 0 still locks
    plat::headless::Display().failLocks = false;
}

TEST_P(ColorEffectFrameTest, NoDisplayOrNoObjectDrawsNothing) {
    const Member& m = GetParam();
    const int sprite = MakeSprite(4, 4, Pattern);
    for (int object : {-1, 1024, 9, 700}) EXPECT_EQ(m.draw(200, 10, object, 0, 0, 4, 4), 0) << object;
    EXPECT_EQ(BackPixel(200, 10), 0);
    kuDraw::Release();
    EXPECT_EQ(m.draw(200, 10, sprite, 0, 0, 4, 4), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Members, ColorEffectFrameTest,
    testing::Values(Member{"AlphaBlt", EFFECT(AlphaBlt, 0.75f), true},
                    Member{"AlphaBlt3", EFFECT(AlphaBlt3, 1.0f, 0.5f, 0.25f), true},
                    Member{"FadeBlt", EFFECT(FadeBlt, 20), true},
                    Member{"FadeBlt3", EFFECT(FadeBlt3, 31, 10, 20), true},
                    Member{"GradientAlphaBlt", EFFECT(GradientAlphaBlt, 0.5f, 0.5f, 0.5f, 0, 5, 2), false},
                    Member{"GradientFadeBlt", EFFECT(GradientFadeBlt, 16, 16, 16, 1, 5, 2), false},
                    Member{"AddFadeBlt", EFFECT(AddFadeBlt, 0.5f), true},
                    Member{"SubBlt", EFFECT(SubBlt), true},
                    // Pattern has no black pixel: the soft edge copies it wherever it is clipped.
                    Member{"SoftEdgeBlt", EFFECT(SoftEdgeBlt), true},
                    Member{"MaskBlt", EFFECT(MaskBlt, 1, 0, 1), true},
                    Member{"BrightBlt", EFFECT(BrightBlt, 0.75f), true},
                    Member{"BrightBlt3", EFFECT(BrightBlt3, 1.0f, 0.25f, 0.5f), true},
                    Member{"DarkBlt", EFFECT(DarkBlt, 20), true},
                    Member{"DarkBlt3", EFFECT(DarkBlt3, 31, 0, 16), true},
                    Member{"BlurBlt", EFFECT(BlurBlt, 3), false},
                    Member{"GreyBlt", EFFECT(GreyBlt), true}),
    [](const testing::TestParamInfo<Member>& info) { return std::string(info.param.name); });

}  // namespace
