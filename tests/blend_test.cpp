// The blend tables, the software-blit frame, and the additive and translucent blits.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "engine/draw/blend.h"
#include "engine/draw/draw.h"
#include "engine_fixture.h"
#include "platform/display.h"
#include "platform/gdi.h"
#include "platform/headless.h"

namespace {

class BlendTest : public PlayFieldTest {
protected:
    bool AnyDrawn() const {
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (BackPixel(x, y) != 0) return true;
        return false;
    }

    // Every back-buffer pixel against what one blit should have left on a cleared buffer.
    void ExpectBackBuffer(const std::function<uint16_t(int, int)>& expected, const std::string& label) const {
        EXPECT_EQ(CountWrongPixels(expected, label), 0) << label;
    }
};

// Sprite pixels that tell their position: red = column / 2, green = row / 32, blue = row % 32 with
// its lowest bit set, so none is black. Green's 6-bit lowest bit is 0: the additive blit over
// black gives the pixel back.
uint16_t Pattern(int x, int y) {
    return static_cast<uint16_t>(((x / 2) << 11) | ((y / 32) << 6) | (y % 32) | 0x0001);
}

// The additive rule as the tables define it.
uint16_t TableAdd(uint16_t s, uint16_t d) {
    if (s == 0) return d;
    const uint8_t* a = PixelRgbTable[s];
    const uint8_t* b = PixelRgbTable[d];
    return static_cast<uint16_t>(AddTable[0][0][a[0]][b[0]] | AddTable[1][0][a[1]][b[1]] | AddTable[2][0][a[2]][b[2]]);
}

// Started displays of other depths and layouts.
class BlendDisplayTest : public EngineTest {};

// ---- Tables --------------------------------------------------------------------------------------

TEST_F(BlendTest, SineTableHoldsWholeDegreesTimes360) {
    const std::pair<int, int> entries[] = {{0, 0}, {1, 6}, {45, 254}, {90, 360}, {180, 0}, {270, -360}, {449, 359}};
    for (const auto& [index, value] : entries) EXPECT_EQ(SineTable[index], value) << index;
}

TEST_F(BlendTest, PixelRgbTableSplitsIntoFiveBitChannels) {
    struct Case {
        uint16_t pixel;
        uint8_t r, g, b;
    };
    const Case cases[] = {
        {0xFFFF, 31, 31, 31}, {0x0000, 0, 0, 0},  {0x0841, 1, 1, 1},   {0xF800, 31, 0, 0},
        {0x07E0, 0, 31, 0},   {0x001F, 0, 0, 31}, {0x0020, 0, 0, 0},  // green's lowest bit is dropped
        {0x0040, 0, 1, 0},    {0x8410, 16, 16, 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PixelRgbTable[c.pixel][0], c.r) << std::hex << c.pixel;
        EXPECT_EQ(PixelRgbTable[c.pixel][1], c.g) << std::hex << c.pixel;
        EXPECT_EQ(PixelRgbTable[c.pixel][2], c.b) << std::hex << c.pixel;
    }
}

TEST_F(BlendTest, ChannelTablesArePlacedAtTheFiveBitShifts) {
    const int shift5[3] = {11, 6, 0};
    for (int c = 0; c < 3; ++c) {
        const auto unplaced = [&](int16_t entry) { return static_cast<uint16_t>(entry) >> shift5[c]; };
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b) {
                ASSERT_EQ(unplaced(CrossFadeTable[c][0][a][b]), static_cast<unsigned>(a)) << c;
                ASSERT_EQ(unplaced(CrossFadeTable[c][31][a][b]), static_cast<unsigned>(b)) << c;
                ASSERT_EQ(unplaced(AddTable[c][0][a][b]), static_cast<unsigned>(std::min(31, a + b))) << c;
                ASSERT_EQ(unplaced(SubTable[c][a][b]), static_cast<unsigned>(std::max(0, a - b))) << c;
                for (int level = 0; level < 32; ++level) {
                    // A cross fade never needs saturating, and both tables stay inside their channel.
                    ASSERT_LE(unplaced(CrossFadeTable[c][level][a][b]), 31u);
                    ASSERT_LE(unplaced(AddTable[c][level][a][b]), 31u);
                    ASSERT_EQ(static_cast<uint16_t>(AddTable[c][level][a][b]) & ~(31u << shift5[c]), 0u);
                }
            }
    }
    // A level takes that much off the source first.
    EXPECT_EQ(static_cast<uint16_t>(AddTable[2][10][25][3]), 18u);
    EXPECT_EQ(static_cast<uint16_t>(AddTable[2][10][5][3]), 3u);
    EXPECT_EQ(static_cast<uint16_t>(CrossFadeTable[2][16][20][20]), 4u + 5u);
}

TEST_F(BlendTest, GreyAndRandomTables) {
    EXPECT_EQ(GreyTable[93], 31);
    EXPECT_EQ(GreyTable[2], 0);
    EXPECT_EQ(GreyTable[3], 1);
    EXPECT_EQ(GreyTable[47], 15);
    std::set<int> seen;
    for (uint8_t r : RandomTable) {
        ASSERT_LE(r, 2);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(BlendDisplayTest, OnlyASixteenBitDisplayGetsTheBlendTables) {
    plat::headless::Display().refusedDepths = {16};
    kuDraw::SetDisplayDepths(16, 32, 24);
    StartDisplay();
    EXPECT_EQ(SineTable[90], 360);
    for (uint8_t r : RandomTable) ASSERT_EQ(r, 0);
    EXPECT_EQ(AddTable[0][0][31][31], 0);
    EXPECT_EQ(PixelRgbTable[0xFFFF][0], 0);
    // The 16-bit blits draw nothing on this display.
    const int sprite = kuDraw::CreateObject(8, 8, 1);
    DrawObjectTable[sprite].surface->ColorFill(nullptr, 0xFFFFFF);
    EXPECT_EQ(kuDraw::AddBlt(10, 10, sprite, 0, 0, 8, 8), 0);
    EXPECT_EQ(kuDraw::HalfBlt(10, 10, sprite, 0, 0, 8, 8), 0);
    EXPECT_EQ(kuDraw::TintRect(0, 0, 8, 8, 0), 0);
    EXPECT_EQ(BackBuffer->PixelAt(12, 12), 0u);
}

// ---- Pixel rules ---------------------------------------------------------------------------------

struct PixelCase {
    uint16_t source, dest, add, half;
};

// One source pixel over one back-buffer pixel, through each blit.
void ExpectPixelCases(const std::vector<PixelCase>& cases, int sprite) {
    for (size_t i = 0; i < cases.size(); ++i) {
        const PixelCase& c = cases[i];
        const int x = 200 + static_cast<int>(i);
        BackBuffer->SetPixelAt(x, 10, c.dest);
        BackBuffer->SetPixelAt(x, 11, c.dest);
        DrawObjectTable[sprite].surface->SetPixelAt(0, 0, c.source);
        EXPECT_EQ(kuDraw::AddBlt(x, 10, sprite, 0, 0, 1, 1), 1);
        EXPECT_EQ(kuDraw::HalfBlt(x, 11, sprite, 0, 0, 1, 1), 1);
        EXPECT_EQ(BackBuffer->PixelAt(x, 10), c.add) << "add " << std::hex << c.source << " over " << c.dest;
        EXPECT_EQ(BackBuffer->PixelAt(x, 11), c.half) << "half " << std::hex << c.source << " over " << c.dest;
    }
}

TEST_F(BlendTest, PixelRulesOn565) {
    const int sprite = kuDraw::CreateObject(1, 1, 1);
    ExpectPixelCases(
        {
            {0xF800, 0xF800, 0xF800, 0xF000},  // red saturates at 31; halves lose their lowest bit
            {0x8000, 0x8000, 0xF800, 0x8000},  // 16 + 16 saturates too
            {0x0841, 0x0000, 0x0841, 0x0020},  // 1, 1, 1 over black; halving keeps green's 6-bit 1
            {0xFFFF, 0xFFFF, 0xFFDF, 0xF7DE},  // green's lowest bit is 0 in every added pixel
            {0xFFFF, 0x0000, 0xFFDF, 0x7BEF},
            {0x0020, 0x0000, 0x0000, 0x0000},  // only green's lowest bit: not black, so blended
            {0x0020, 0x0020, 0x0000, 0x0000},
            {0x07E0, 0x0020, 0x07C0, 0x03E0},
            {0x0010, 0x0010, 0x001F, 0x0010},  // blue saturates
            {0x1082, 0x0861, 0x18C3, 0x0861},  // each channel on its own: 2+1, 2+1, 2+1
            {0xF800, 0x001F, 0xF81F, 0x780F},  // no channel spills into its neighbour
            {0x07FF, 0xF81F, 0xFFDF, 0x7BFE},
            {0x0000, 0x1234, 0x1234, 0x1234},  // black is skipped
            {0x0000, 0x0000, 0x0000, 0x0000},
        },
        sprite);
}

TEST_F(BlendDisplayTest, PixelRulesOn555) {
    plat::headless::Display().format16 = plat::Format555;
    StartDisplay();
    EXPECT_EQ(HalfMask, 0x3DEFu);
    const int sprite = kuDraw::CreateObject(1, 1, 1);
    ExpectPixelCases(
        {
            {0x7FFF, 0x7FFF, 0x7FFF, 0x7BDE},
            {0x7FFF, 0x0000, 0x7FFF, 0x3DEF},
            {0x7C00, 0x7C00, 0x7C00, 0x7800},
            {0x0421, 0x0000, 0x0421, 0x0000},  // 1, 1, 1: green keeps its lowest bit here
            {0x0210, 0x0210, 0x03FF, 0x0210},  // green and blue 16 + 16
            {0x7C00, 0x03E0, 0x7FE0, 0x3DE0},
            // The top bit is no colour: the tables see such a pixel as black. As a source it is
            // not skipped, since it is not 0.
            {0x8421, 0x0421, 0x0421, 0x0000},
            {0x0421, 0x8421, 0x0421, 0x0000},
            {0xFFFF, 0x7FFF, 0x7FFF, 0x7BDE},
            {0x0000, 0x8421, 0x8421, 0x8421},
        },
        sprite);
}

// Every 16-bit source value, each over another back-buffer value, against the tables' rule.
void ExpectAddMatchesTheTables() {
    const int sprite = kuDraw::CreateObject(256, 256, 1);
    ASSERT_GE(sprite, FirstGameObject);
    plat::Surface& s = *DrawObjectTable[sprite].surface;
    const auto dest = [](int x, int y) { return static_cast<uint16_t>((x * 40503u + y * 2654435761u) >> 7); };
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            s.SetPixelAt(x, y, static_cast<uint32_t>(y * 256 + x));
            BackBuffer->SetPixelAt(x, y, dest(x, y));
        }
    kuDraw::SetClip(0, 0, 640, 480);
    ASSERT_EQ(kuDraw::AddBlt(0, 0, sprite, 0, 0, 256, 256), 1);
    int wrong = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const uint16_t sv = static_cast<uint16_t>(y * 256 + x), dv = dest(x, y);
            const uint16_t expected = TableAdd(sv, dv);
            if (BackBuffer->PixelAt(x, y) != expected && ++wrong <= 3)
                ADD_FAILURE() << std::hex << sv << " over " << dv << " gave " << BackBuffer->PixelAt(x, y)
                              << ", expected " << expected;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(BlendTest, AddMatchesTheTablesForEverySourceValue) { ExpectAddMatchesTheTables(); }

TEST_F(BlendDisplayTest, AddMatchesTheTablesForEverySourceValueOn555) {
    plat::headless::Display().format16 = plat::Format555;
    StartDisplay();
    ExpectAddMatchesTheTables();
}

// AddBltRepeated against AddBlt called that many times: every 16-bit source value over varied
// back-buffer values, the sprite whole and cut by the clip rectangle (left and bottom), drawn a
// second time so the picture's cached runs are used too.
void ExpectRepeatedAddIsAddBltThatManyTimes() {
    const int sprite = kuDraw::CreateObject(256, 256, 1);
    ASSERT_GE(sprite, FirstGameObject);
    plat::Surface& s = *DrawObjectTable[sprite].surface;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) s.SetPixelAt(x, y, static_cast<uint32_t>(y * 256 + x));
    const auto fill = [] {
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                BackBuffer->SetPixelAt(x, y, static_cast<uint16_t>((x * 40503u + y * 2654435761u) >> 7));
    };
    const auto screen = [] {
        std::vector<uint16_t> pixels;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) pixels.push_back(static_cast<uint16_t>(BackBuffer->PixelAt(x, y)));
        return pixels;
    };
    kuDraw::SetClip(100, 0, 540, 400);
    struct Place {
        int x, y;
    };
    for (const Place at : {Place{150, 20}, Place{37, 300}})
        for (const int times : {0, 1, 2, 3, 5, 20, 35}) {
            for (int draw = 0; draw < 2; ++draw) {
                fill();
                int expectedResult = 1;
                for (int i = 0; i < times; ++i) expectedResult = kuDraw::AddBlt(at.x, at.y, sprite, 0, 0, 256, 256);
                const std::vector<uint16_t> expected = screen();
                fill();
                EXPECT_EQ(kuDraw::AddBltRepeated(at.x, at.y, sprite, 0, 0, 256, 256, times), expectedResult);
                const std::vector<uint16_t> got = screen();
                int wrong = 0;
                for (size_t i = 0; i < got.size(); ++i)
                    if (got[i] != expected[i] && ++wrong <= 3)
                        ADD_FAILURE() << times << " times at " << at.x << "," << at.y << ": pixel " << i % 640 << ","
                                      << i / 640 << " is " << std::hex << got[i] << ", expected " << expected[i];
                EXPECT_EQ(wrong, 0) << times << " times at " << at.x << "," << at.y << ", draw " << draw;
            }
        }
}

TEST_F(BlendTest, RepeatedAddIsAddBltThatManyTimes) { ExpectRepeatedAddIsAddBltThatManyTimes(); }

TEST_F(BlendDisplayTest, RepeatedAddIsAddBltThatManyTimesOn555) {
    plat::headless::Display().format16 = plat::Format555;
    StartDisplay();
    ExpectRepeatedAddIsAddBltThatManyTimes();
}

TEST_F(BlendTest, BlackIsSkippedWhateverTheKeyAndTheKeyColourIsBlended) {
    kuDraw::SetCornerKey();
    const int sprite = LoadSprite("KEY.BMP", 3, 1, {0xFF00FF, 0x000000, 0x0000FF});  // key: magenta
    kuDraw::FillColor(0, 0, 640, 480, 0x0841);
    EXPECT_EQ(kuDraw::AddBlt(200, 10, sprite, 0, 0, 3, 1), 1);
    EXPECT_EQ(kuDraw::HalfBlt(200, 11, sprite, 0, 0, 3, 1), 1);
    EXPECT_EQ(BackPixel(200, 10), 0xF85F);  // magenta plus 1, 1, 1, red and blue saturated
    EXPECT_EQ(BackPixel(201, 10), 0x0841);
    EXPECT_EQ(BackPixel(202, 10), 0x085F);
    EXPECT_EQ(BackPixel(200, 11), 0x782F);
    EXPECT_EQ(BackPixel(201, 11), 0x0841);
}

TEST_F(BlendTest, TintRectAveragesWithOnePixelValueInsideTheClip) {
    kuDraw::FillColor(0, 0, 640, 480, 0xFFFF);
    kuDraw::FillColor(0, 20, 640, 21, 0x0000);
    EXPECT_EQ(kuDraw::TintRect(50, 10, 200, 30, 0), 1);
    EXPECT_EQ(BackPixel(99, 15), 0xFFFF);   // left of the clip rectangle
    EXPECT_EQ(BackPixel(100, 15), 0x7BEF);  // halved
    EXPECT_EQ(BackPixel(199, 29), 0x7BEF);
    EXPECT_EQ(BackPixel(200, 15), 0xFFFF);  // right and bottom are exclusive
    EXPECT_EQ(BackPixel(150, 30), 0xFFFF);
    EXPECT_EQ(BackPixel(150, 20), 0x0000);  // black stays black
    EXPECT_EQ(kuDraw::TintRect(300, 0, 301, 1, 0x1FFFF), 1);  // only the low 16 bits count
    EXPECT_EQ(BackPixel(300, 0), 0xF7DE);
    EXPECT_EQ(kuDraw::TintRect(600, 0, 700, 10, 0), 1);  // clipped away
    EXPECT_EQ(kuDraw::TintRect(300, 10, 200, 20, 0), 1);
    EXPECT_EQ(BackPixel(250, 15), 0xFFFF);
}

// ---- The frame: clipping, source rectangles, locks -----------------------------------------------

using Blit = int (*)(int, int, int, int, int, int, int);

struct BlitUnderTest {
    const char* name;
    Blit blit;
};
void PrintTo(const BlitUnderTest& b, std::ostream* os) { *os << b.name; }

struct ClipCase {
    int x, y;
    plat::Rect clip;
    plat::Rect drawn;  // on the back buffer; empty when nothing is drawn
};

class BlendClipTest : public BlendTest, public testing::WithParamInterface<BlitUnderTest> {};

TEST_P(BlendClipTest, EachEdgeOfTheClipRectangle) {
    const Blit blit = GetParam().blit;
    const int sprite = MakeSprite(60, 70, Pattern);
    const plat::Rect game{100, 0, 540, 480};
    const plat::Rect inner{100, 50, 540, 400};
    const ClipCase cases[] = {
        {200, 100, game, {200, 100, 260, 170}},
        {80, 10, game, {100, 10, 140, 80}},     // left: from source column 20
        {500, 450, game, {500, 450, 540, 480}}, // right and bottom
        {480, 10, game, {480, 10, 540, 80}},    // ends exactly on the right edge: whole
        {200, 20, inner, {200, 50, 260, 90}},   // top: from source row 30
        {200, 360, inner, {200, 360, 260, 400}},
        {60, 30, inner, {100, 50, 120, 100}},   // left and top at once
        {40, 100, game, {}},                    // ends exactly on the left edge
        {540, 100, game, {}},
        {600, 100, game, {}},
        {200, -70, game, {}},
        {200, -69, game, {200, 0, 260, 1}},
        {200, 400, inner, {}},
        // A clip rectangle larger than the back buffer is cut at the buffer's edges.
        {-10, -20, {-50, -50, 700, 600}, {0, 0, 50, 50}},
        {620, 440, {-50, -50, 700, 600}, {620, 440, 640, 480}},
        {300, 300, {700, 0, 800, 480}, {}},
    };
    for (const ClipCase& c : cases) {
        kuDraw::SetClip(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
        // The second call of each case draws through the sprite's cached runs.
        for (int pass = 0; pass < 2; ++pass) {
            kuDraw::Clear();
            EXPECT_EQ(blit(c.x, c.y, sprite, 0, 0, 60, 70), 1) << c.x << "," << c.y;
            const auto expected = [&](int x, int y) -> uint16_t {
                if (x < c.drawn.left || x >= c.drawn.right || y < c.drawn.top || y >= c.drawn.bottom) return 0;
                const uint16_t s = Pattern(x - c.x, y - c.y);
                return blit == &kuDraw::AddBlt ? s : static_cast<uint16_t>((s >> 1) & 0x7BEF);
            };
            ExpectBackBuffer(expected,
                             std::to_string(c.x) + "," + std::to_string(c.y) + " pass " + std::to_string(pass));
        }
    }
}

TEST_P(BlendClipTest, SourceRectanglesMustLieInTheSprite) {
    const Blit blit = GetParam().blit;
    const int sprite = MakeSprite(60, 70, Pattern);
    struct Case {
        int x;
        plat::Rect src;
        int result;
        bool drawn;
    };
    const Case cases[] = {
        {200, {30, 0, 90, 70}, 0, false},    // past the right edge
        {200, {60, 0, 120, 70}, 0, false},   // the frame after the last one of a strip
        {200, {-5, 0, 20, 70}, 0, false},
        {200, {0, 60, 60, 80}, 0, false},    // past the bottom
        {200, {0, -1, 60, 10}, 0, false},
        {200, {0, 0, 60, 70}, 1, true},
        {510, {30, 0, 90, 70}, 1, true},     // what leaves the sprite is clipped away: only columns 30 to 59 are read
        {900, {100, 0, 160, 70}, 1, false},  // clipped away before anything is read
    };
    for (const Case& c : cases) {
        kuDraw::Clear();
        EXPECT_EQ(blit(c.x, 10, sprite, c.src.left, c.src.top, c.src.right, c.src.bottom), c.result) << c.src.left;
        EXPECT_EQ(AnyDrawn(), c.drawn) << c.x << " " << c.src.left << "," << c.src.top;
        // KeyBlt draws in the same cases.
        kuDraw::Clear();
        kuDraw::KeyBlt(c.x, 10, sprite, c.src.left, c.src.top, c.src.right, c.src.bottom);
        EXPECT_EQ(AnyDrawn(), c.drawn) << "KeyBlt " << c.x << " " << c.src.left;
    }
}

TEST_P(BlendClipTest, FailedLocksDrawNothingAndLeaveNothingLocked) {
    const Blit blit = GetParam().blit;
    const int sprite = MakeSprite(60, 70, Pattern);
    plat::Surface& source = *DrawObjectTable[sprite].surface;
    std::vector<LockFailure> cases = LockFailures(source);
    cases.push_back({"lost surfaces", [] { plat::LoseAllSurfaces(); }, [] {}});
    for (const LockFailure& c : cases) {
        kuDraw::Clear();
        c.break_();
        EXPECT_EQ(blit(200, 10, sprite, 0, 0, 60, 70), 0) << c.name;
        c.mend();
        EXPECT_FALSE(AnyDrawn()) << c.name;
        EXPECT_FALSE(source.IsLocked()) << c.name;
        EXPECT_FALSE(BackBuffer->IsLocked()) << c.name;
    }
    // Lost surfaces are left to the next DirectDraw-style blit to restore.
    EXPECT_TRUE(source.IsLost());
    EXPECT_TRUE(BackBuffer->IsLost());
}

TEST_P(BlendClipTest, OnlyAClippedAwayBlitLocksNothing) {
    const Blit blit = GetParam().blit;
    const int sprite = MakeSprite(60, 70, Pattern);
    plat::headless::Display().failLocks = true;
    EXPECT_EQ(blit(600, 10, sprite, 0, 0, 60, 70), 1);  // nothing left: no lock tried
    EXPECT_EQ(blit(540, 10, sprite, 0, 0, 60, 70), 0);  // width 0 still locks
    EXPECT_EQ(blit(200, 10, sprite, 10, 0, 10, 70), 0);
    plat::headless::Display().failLocks = false;
    EXPECT_EQ(blit(540, 10, sprite, 0, 0, 60, 70), 1);
    EXPECT_FALSE(BackBuffer->IsLocked());
    EXPECT_FALSE(DrawObjectTable[sprite].surface->IsLocked());
}

TEST_P(BlendClipTest, NoDisplayOrNoObjectDrawsNothing) {
    const Blit blit = GetParam().blit;
    const int sprite = MakeSprite(4, 4, Pattern);
    for (int object : {-1, 1024, 9, 700}) EXPECT_EQ(blit(200, 10, object, 0, 0, 4, 4), 0) << object;
    EXPECT_EQ(BackPixel(200, 10), 0);
    kuDraw::Release();
    EXPECT_EQ(blit(200, 10, sprite, 0, 0, 4, 4), 0);
    EXPECT_EQ(kuDraw::TintRect(200, 10, 210, 20, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Blits, BlendClipTest,
                         testing::Values(BlitUnderTest{"AddBlt", &kuDraw::AddBlt},
                                         BlitUnderTest{"HalfBlt", &kuDraw::HalfBlt}),
                         [](const testing::TestParamInfo<BlitUnderTest>& info) {
                             return std::string(info.param.name);
                         });

// ---- Cached runs ---------------------------------------------------------------------------------

// A picture drawn again after any change of its pixels shows the change, through both the keyed
// blit and the blended ones, which keep runs of the picture's opaque pixels between calls.
TEST_F(BlendTest, CachedRunsFollowEveryChangeOfThePicture) {
    struct Change {
        const char* name;
        std::function<void(int sprite)> apply;
    };
    const Change changes[] = {
        {"written through a lock",
         [](int sprite) {
             uint8_t* bits = nullptr;
             int pitch = 0;
             DrawObjectTable[sprite].surface->Lock(bits, pitch);
             reinterpret_cast<uint16_t*>(bits + 5 * pitch)[5] = 0xFFFF;  // was black
             reinterpret_cast<uint16_t*>(bits + 5 * pitch)[7] = 0x0000;
             DrawObjectTable[sprite].surface->Unlock();
         }},
        {"filled", [](int sprite) { DrawObjectTable[sprite].surface->ColorFill(nullptr, 0x0841); }},
        {"blitted into",
         [](int sprite) {
             const int other = kuDraw::CreateObject(4, 4, 1);
             DrawObjectTable[other].surface->ColorFill(nullptr, 0x1082);
             kuDraw::SetClip(0, 0, 640, 480);
             kuDraw::CopyBltTo(sprite, 2, 2, other, 0, 0, 4, 4);
             kuDraw::SetClip(100, 0, 540, 480);
         }},
        {"drawn on with GDI",
         [](int sprite) {
             plat::Dc* dc = nullptr;
             ASSERT_EQ(DrawObjectTable[sprite].surface->GetDC(dc), plat::Result::Ok);
             dc->SetPixel(3, 3, plat::Rgb(0, 0, 0));
             dc->SetPixel(2, 3, plat::Rgb(255, 255, 255));
             DrawObjectTable[sprite].surface->ReleaseDC(dc);
         }},
        {"lost and restored",
         [](int sprite) {
             plat::LoseAllSurfaces();
             kuDraw::Restore();
         }},
        {"given another key", [](int sprite) { kuDraw::SetObjectKey(sprite, plat::Rgb(8, 0, 8)); }},  // 0x0801
    };
    for (const Change& change : changes) {
        kuDraw::SetClip(100, 0, 540, 480);
        const int sprite = MakeSprite(60, 70, [](int x, int y) -> uint16_t { return (x + y) % 5 ? Pattern(x, y) : 0; });
        const plat::Surface& surface = *DrawObjectTable[sprite].surface;
        for (int i = 0; i < 3; ++i) {  // the runs exist from the second call on
            kuDraw::KeyBlt(200, 10, sprite, 0, 0, 60, 70);
            kuDraw::AddBlt(300, 10, sprite, 0, 0, 60, 70);
        }
        change.apply(sprite);
        uint32_t keyLow = 0, keyHigh = 0;
        ASSERT_EQ(surface.GetColorKey(keyLow, keyHigh), plat::Result::Ok);
        // Over a background, so that a stale run shows, also one over pixels that became black.
        const uint16_t background = 0x0841;
        for (int pass = 0; pass < 3; ++pass) {
            kuDraw::FillColor(0, 0, 640, 480, background);
            kuDraw::KeyBlt(200, 10, sprite, 0, 0, 60, 70);
            kuDraw::AddBlt(300, 10, sprite, 0, 0, 60, 70);
            int wrong = 0;
            for (int y = 0; y < 70; ++y)
                for (int x = 0; x < 60; ++x) {
                    const uint16_t s = static_cast<uint16_t>(surface.PixelAt(x, y));
                    const uint16_t keyed = s >= keyLow && s <= keyHigh ? background : s;
                    if (BackPixel(200 + x, 10 + y) != keyed) ++wrong;
                    if (BackPixel(300 + x, 10 + y) != TableAdd(s, background)) ++wrong;
                }
            EXPECT_EQ(wrong, 0) << change.name << ", pass " << pass;
        }
    }
}

// A key that no 16-bit value matches (what a failed key look-up leaves) keys nothing out, also
// once the picture's runs are kept.
TEST_F(BlendTest, KeyOutsideThePixelValuesKeysNothing) {
    const int sprite = MakeSprite(20, 2, [](int x, int y) -> uint16_t { return x % 3 ? 0xFFFF : 0x0000; });
    DrawObjectTable[sprite].surface->SetColorKey(0xFFFFFFFF, 0xFFFFFFFF);
    for (int pass = 0; pass < 3; ++pass) {
        kuDraw::FillColor(0, 0, 640, 480, 0x1234);
        kuDraw::KeyBlt(200, 10, sprite, 0, 0, 20, 2);
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(BackPixel(200 + x, 11), x % 3 ? 0xFFFF : 0x0000) << x << ", pass " << pass;
    }
}

// Runs and gaps of every length from 1 on, some rows clipped through the middle of a run: each
// blit draws the same through the cached runs as without them.
TEST_F(BlendTest, RunsOfEveryLength) {
    const auto opaque = [](int x, int y) {
        const uint32_t h = (static_cast<uint32_t>(x) * 2654435761u) ^ (static_cast<uint32_t>(y) * 40503u);
        return static_cast<int>((h >> 13) % 100) < 5 + (y * 7) % 91;  // from sparse rows to nearly solid ones
    };
    const int sprite = MakeSprite(97, 60, [&](int x, int y) { return opaque(x, y) ? Pattern(x / 2, y) : uint16_t{0}; });
    const plat::Surface& surface = *DrawObjectTable[sprite].surface;
    const uint16_t background = 0x2945;
    struct Drawn {
        const char* name;
        std::function<void(int x, int y)> draw;
        std::function<uint16_t(uint16_t s, uint16_t d)> rule;
    };
    const Drawn blits[] = {
        {"KeyBlt", [&](int x, int y) { kuDraw::KeyBlt(x, y, sprite, 0, 0, 97, 60); },
         [](uint16_t s, uint16_t d) { return s ? s : d; }},
        {"AddBlt", [&](int x, int y) { kuDraw::AddBlt(x, y, sprite, 0, 0, 97, 60); }, TableAdd},
        {"HalfBlt", [&](int x, int y) { kuDraw::HalfBlt(x, y, sprite, 0, 0, 97, 60); },
         [](uint16_t s, uint16_t d) {
             return s ? static_cast<uint16_t>(((s >> 1) & 0x7BEF) + ((d >> 1) & 0x7BEF)) : d;
         }},
    };
    for (const Drawn& blit : blits)
        for (const int x : {200, 77, 473}) {  // whole, cut on the left, cut on the right
            for (int pass = 0; pass < 3; ++pass) {
                kuDraw::FillColor(0, 0, 640, 480, background);
                blit.draw(x, 100);
                int wrong = 0;
                for (int y = 100; y < 160; ++y)
                    for (int X = x - 1; X <= x + 97; ++X) {
                        const bool inside = X >= std::max(x, 100) && X < std::min(x + 97, 540);
                        const uint16_t s = inside ? static_cast<uint16_t>(surface.PixelAt(X - x, y - 100)) : 0;
                        if (X >= 0 && X < 640 && BackPixel(X, y) != blit.rule(s, background) && ++wrong <= 3)
                            ADD_FAILURE() << blit.name << " at " << x << ", pass " << pass << ": pixel " << X - x << ","
                                          << y - 100;
                    }
                EXPECT_EQ(wrong, 0) << blit.name << " at " << x << ", pass " << pass;
            }
        }
}

}  // namespace
