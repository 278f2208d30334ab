// The warp table and tunnel blit, and the glow blit.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/draw/blend.h"
#include "engine/draw/draw.h"
#include "engine/effects/glow.h"
#include "engine/effects/warp.h"
#include "engine_fixture.h"
#include "platform/display.h"
#include "platform/headless.h"

namespace {

class EffectTest : public PlayFieldTest {
protected:
    std::vector<uint16_t> Snapshot() const {
        std::vector<uint16_t> pixels;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) pixels.push_back(BackPixel(x, y));
        return pixels;
    }
};

// ---- Warp table --------------------------------------------------------------------------------

class WarpTest : public EffectTest {};

const WarpEntry& Entry(int x, int y) { return WarpTable[y * WarpTableWidth + x]; }

// A 64 x 64 texture whose pixels tell their place: column << 8 | row.
uint16_t Texel(int u, int v) { return static_cast<uint16_t>(u << 8 | v); }

TEST_F(WarpTest, DefaultCentreGivesRingsOfEqualDepthAndQuarterTurns) {
    // View divisor 2: focal length 64 / (2 tan(pi / 4)) = 32, so rule 0 gives k = 1 and
    // v = (R - d) / d with R = 32 sqrt 2 = 45.25, the centre's distance from the corner.
    kuDraw::MakeWarpTable(64, 64, 64, 64, -1, -1, 2, 0, 0, 0);
    EXPECT_EQ(WarpTextureWidth, 64);
    EXPECT_EQ(WarpTextureHeight, 64);
    EXPECT_EQ(WarpTableWidth, 64);
    EXPECT_EQ(WarpTableHeight, 64);
    struct Case {
        int x, y, u, v;
    };
    const Case cases[] = {
        {32, 32, 0, 0},   // the centre itself
        {42, 32, 0, 3},   // right of it: u 0; d 10 gives 3.5
        {32, 42, 16, 3},  // below: a quarter of the texture width
        {22, 32, 32, 3},  // left: half
        {32, 22, 48, 3},  // above: three quarters
        {33, 32, 0, 44},  // d 1: 44.25
        {37, 32, 0, 8},   // d 5 along an axis ...
        {35, 36, 9, 8},   // ... and off it: the same depth
        {0, 0, -1, 0},    // on the ring through the corner (u: 3/8 of a turn, 40 give or take rounding)
        {63, 32, 0, 0},   // d 31: 0.46
    };
    for (const Case& c : cases) {
        if (c.u >= 0) {
            EXPECT_EQ(Entry(c.x, c.y).u, c.u) << c.x << "," << c.y;
        }
        EXPECT_EQ(Entry(c.x, c.y).v, c.v) << c.x << "," << c.y;
    }
    // View divisor 8: k = 64 / (2 tan(pi / 16)) / 32 = 5.027; d 1 gives 222.48, wrapped to 30.
    kuDraw::MakeWarpTable(64, 64, 64, 64, -1, -1, 8, 0, 0, 0);
    EXPECT_EQ(Entry(42, 32).v, 17);
    EXPECT_EQ(Entry(33, 32).v, 30);
}

TEST_F(WarpTest, MetricsAndDepthRules) {
    struct Case {
        int metric, rule, x, y, v;
    };
    // Centre (32, 32), view divisor 2 (focal length 32), R = 45.25.
    const Case cases[] = {
        // (36, 35): dx 4, dy 3, rule 0 (k = 1).
        {0, 0, 36, 35, 8},    // d 5
        {1, 0, 36, 35, 10},   // d 4
        {2, 0, 36, 35, 11},   // d 3.5: 11.93
        {3, 0, 36, 35, 14},   // d 3
        {4, 0, 36, 35, 10},   // d 4
        {5, 0, 36, 35, 14},   // d 3
        {6, 0, 36, 35, 0},    // d = centre x 32: 0.41
        {9, 0, 36, 35, 8},    // an unknown metric counts as 0
        // (42, 32): dx 10, dy 0, metric 0 (d 10).
        {0, 1, 42, 32, 40},   // divisor 0.1, k 320: 1128, wrapped
        {0, 2, 42, 32, 38},   // divisor 1.1, k 29.09: 102, wrapped
        {0, 3, 42, 32, 11},   // divisor 10, k 3.2
        {0, 4, 42, 32, 22},   // divisor 5, k 6.4
        {0, 5, 42, 32, 0},    // divisor 0
        {0, 9, 42, 32, 3},    // an unknown rule counts as 0
        // Where the distance or the divisor is 0 the depth is 0.
        {4, 0, 32, 5, 0},     // metric |dx| on the centre column
        {4, 0, 32, 60, 0},
        {5, 0, 7, 32, 0},     // metric |dy| on the centre row
        {0, 5, 32, 10, 0},    // rule min on both axes
        {0, 5, 50, 32, 0},
        {0, 3, 32, 32, 0},    // the centre: 0 / 0
    };
    for (const Case& c : cases) {
        kuDraw::MakeWarpTable(64, 64, 64, 64, -1, -1, 2, 0, c.metric, c.rule);
        EXPECT_EQ(Entry(c.x, c.y).v, c.v) << "metric " << c.metric << " rule " << c.rule << " at " << c.x << ","
                                          << c.y;
    }
}

TEST_F(WarpTest, EveryBuildKeepsItsEntriesInsideTheTexture) {
    struct Build {
        int tw, th, w, h, cx, cy, n, motion, metric, rule;
    };
    const Build builds[] = {
        {64, 64, 640, 480, -1, -1, -1, 0, 0, 0}, {256, 128, 320, 240, 10, 200, 3, 1, 1, 1},
        {100, 37, 300, 200, -1, -1, 1, 2, 2, 2},  {64, 64, 200, 300, 900, -50, 8, 3, 3, 3},
        {33, 65, 200, 150, -1, -1, 5, 4, 4, 4},   {64, 64, 640, 480, 0, 0, 8, 0, 5, 5},
        {1, 1, 16, 16, -1, -1, 8, 2, 6, 0},       {32767, 32767, 100, 100, -1, -1, 8, 0, 0, 1},
    };
    for (const Build& b : builds) {
        kuDraw::MakeWarpTable(b.tw, b.th, b.w, b.h, b.cx, b.cy, b.n, b.motion, b.metric, b.rule);
        int wrong = 0;
        for (int i = 0; i < b.w * b.h; ++i) {
            const WarpEntry e = WarpTable[i];
            if ((e.u < 0 || e.u >= b.tw || e.v < 0 || e.v >= b.th) && ++wrong <= 3)
                ADD_FAILURE() << b.tw << "x" << b.th << " motion " << b.motion << ": entry " << i << " is " << e.u
                              << "," << e.v;
        }
    }
}

TEST_F(WarpTest, ViewDivisorsBelowTwoAndTheDefault) {
    const auto build = [](int n) {
        kuDraw::MakeWarpTable(64, 64, 80, 60, -1, -1, n, 0, 0, 0);
        return std::vector<WarpEntry>(WarpTable, WarpTable + 80 * 60);
    };
    const auto same = [](const std::vector<WarpEntry>& a, const std::vector<WarpEntry>& b) {
        return std::memcmp(a.data(), b.data(), a.size() * sizeof(WarpEntry)) == 0;
    };
    const auto two = build(2), eight = build(8);
    EXPECT_FALSE(same(two, eight));
    EXPECT_TRUE(same(build(1), two));
    EXPECT_TRUE(same(build(0), two));
    EXPECT_TRUE(same(build(-5), two));
    EXPECT_TRUE(same(build(-1), eight));
}

TEST_F(WarpTest, CentreMotionsBendTheTunnel) {
    // A 64 x 48 area: the default centre is (32, 24). Along a line through the centre u is 0 or a
    // quarter, half or three quarters of the texture width, which shows where the centre was.
    struct Case {
        int motion;
        bool alongRow;  // row 24 from the left, else column 32 from the top
        std::function<int(int)> u;
    };
    const Case cases[] = {
        {0, true, [](int x) { return x < 32 ? 32 : 0; }},
        {0, false, [](int y) { return y < 24 ? 48 : y == 24 ? 0 : 16; }},
        {1, false, [](int y) { return y <= 23 ? 48 : 16; }},  // row y: centre row 47 - y
        {2, true, [](int x) { return x <= 31 ? 32 : 0; }},    // column x: centre column 63 - x
        {3, true, [](int x) { return x < 39 ? 32 : 0; }},     // row 24: centre column 63 - 24
        {4, true, [](int x) { return x < 25 ? 32 : 0; }},     // row 24: centre column 24 + 1
        {7, true, [](int x) { return x < 32 ? 32 : 0; }},     // no motion
    };
    for (const Case& c : cases) {
        kuDraw::MakeWarpTable(64, 64, 64, 48, -1, -1, 8, c.motion, 0, 0);
        const int count = c.alongRow ? 64 : 48;
        for (int i = 0; i < count; ++i) {
            const WarpEntry& e = c.alongRow ? Entry(i, 24) : Entry(32, i);
            EXPECT_EQ(e.u, c.u(i)) << "motion " << c.motion << " at " << i;
        }
    }
}

TEST_F(WarpTest, MovingCentresStopAtTheAreasEdges) {
    // Metric |dx|, view divisor 2 (k = 1). Motion 3 on a 16-wide area: the centre column is
    // 15 - row, and 0 from row 15 on. Row 40 with the centre at (0, 40): R = 40, v = (40 - d) / d.
    kuDraw::MakeWarpTable(64, 64, 16, 48, -1, 40, 2, 3, 4, 0);
    EXPECT_EQ(Entry(0, 40).u, 0);
    EXPECT_EQ(Entry(0, 40).v, 0);
    EXPECT_EQ(Entry(1, 40).v, 39);
    EXPECT_EQ(Entry(5, 40).v, 7);
    // Motion 4: the centre column is row + 1, and 16 from row 15 on. Centre row 24: at column 15,
    // d = 1 and R = sqrt(16^2 + 24^2) = 28.84 from row 15 on.
    kuDraw::MakeWarpTable(64, 64, 16, 48, -1, -1, 2, 4, 4, 0);
    EXPECT_EQ(Entry(15, 14).v, 0);  // the centre column itself
    EXPECT_EQ(Entry(15, 15).v, 27);
    EXPECT_EQ(Entry(15, 40).v, 27);
}

TEST_F(WarpTest, BuildsTheTableCannotHoldLeaveItEmpty) {
    struct Case {
        int tw, th, w, h;
    };
    const Case cases[] = {
        {64, 64, 641, 480}, {64, 64, 480, 641}, {0, 64, 64, 64},     {64, 0, 64, 64},
        {-8, 64, 64, 64},   {32768, 64, 8, 8},   {64, 40000, 8, 8}, {64, 64, -1, -1},
    };
    for (const Case& c : cases) {
        kuDraw::MakeWarpTable(64, 64, 64, 48, -1, -1, 8, 0, 0, 0);
        kuDraw::MakeWarpTable(c.tw, c.th, c.w, c.h, -1, -1, 8, 0, 0, 0);
        EXPECT_EQ(WarpTextureWidth, 0) << c.tw << " " << c.th << " " << c.w << " " << c.h;
        EXPECT_EQ(WarpTextureHeight, 0);
        EXPECT_EQ(WarpTableWidth, 0);
        EXPECT_EQ(WarpTableHeight, 0);
    }
    kuDraw::MakeWarpTable(64, 64, 640, 480, -1, -1, 8, 0, 0, 0);  // the whole table is fine
    EXPECT_EQ(WarpTableWidth, 640);
    EXPECT_EQ(WarpTableHeight, 480);
}

// ---- Tunnel blit -------------------------------------------------------------------------------

TEST_F(WarpTest, WarpBltBeforeAnyBuildDrawsNothing) {
    const int texture = MakeSprite(64, 64, Texel);
    const std::vector<uint16_t> before = Snapshot();
    EXPECT_EQ(kuDraw::WarpBlt(100, 100, 0, 0, texture), 1);
    EXPECT_EQ(Snapshot(), before);
    // It still locks.
    plat::headless::Display().failLocks = true;
    EXPECT_EQ(kuDraw::WarpBlt(100, 100, 0, 0, texture), 0);
    plat::headless::Display().failLocks = false;
    // So does a build that was refused.
    kuDraw::MakeWarpTable(64, 64, 1000, 1000, -1, -1, 8, 0, 0, 0);
    EXPECT_EQ(kuDraw::WarpBlt(100, 100, 0, 0, texture), 1);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(WarpTest, WarpBltDrawsTheTextureThroughTheTableWithScrolls) {
    // A larger picture: only its top-left 64 x 64 is the texture.
    const int texture = MakeSprite(70, 66, [](int x, int y) { return x < 64 && y < 64 ? Texel(x, y) : 0xFFFF; });
    kuDraw::MakeWarpTable(64, 64, 64, 48, -1, -1, 8, 0, 0, 0);
    struct Case {
        int scrollU, scrollV;
    };
    const Case cases[] = {{0, 0}, {16, 0}, {0, 5}, {70, 130}, {-16, -1}, {std::numeric_limits<int>::max(), 1}};
    for (const Case& c : cases) {
        kuDraw::Clear();
        // The area starts left of ClipRect, which does not apply.
        EXPECT_EQ(kuDraw::WarpBlt(50, 200, c.scrollU, c.scrollV, texture), 1);
        const auto mod = [](int64_t a, int m) { return static_cast<int>(((a % m) + m) % m); };
        int wrong = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                uint16_t expected = 0;
                if (x >= 50 && x < 114 && y >= 200 && y < 248) {
                    const WarpEntry& e = Entry(x - 50, y - 200);
                    expected = Texel(mod(int64_t{e.u} + c.scrollU, 64), mod(int64_t{e.v} + c.scrollV, 64));
                }
                if (BackPixel(x, y) != expected && ++wrong <= 3)
                    ADD_FAILURE() << "scroll " << c.scrollU << "," << c.scrollV << " at " << x << "," << y;
            }
        EXPECT_EQ(wrong, 0) << c.scrollU << "," << c.scrollV;
    }
}

TEST_F(WarpTest, ScrollingUByAQuarterTurnsThePictureAQuarter) {
    const int texture = MakeSprite(64, 64, Texel);
    kuDraw::MakeWarpTable(64, 64, 64, 64, -1, -1, 8, 0, 0, 0);
    kuDraw::WarpBlt(200, 100, 0, 0, texture);
    std::vector<uint16_t> below;
    for (int k = 1; k < 30; ++k) below.push_back(BackPixel(200 + 32, 100 + 32 + k));
    kuDraw::WarpBlt(200, 100, 16, 0, texture);
    for (int k = 1; k < 30; ++k) EXPECT_EQ(BackPixel(200 + 32 + k, 100 + 32), below[k - 1]) << k;
}

TEST_F(WarpTest, WarpBltStopsAtTheBackBuffersEdges) {
    const int texture = MakeSprite(64, 64, [](int u, int v) { return static_cast<uint16_t>(Texel(u, v) | 0x8000); });
    kuDraw::MakeWarpTable(64, 64, 64, 48, -1, -1, 8, 0, 0, 0);
    for (const auto& [x, y] : {std::pair{600, 460}, std::pair{-30, -20}, std::pair{-100, 100}, std::pair{700, 0}}) {
        kuDraw::Clear();
        EXPECT_EQ(kuDraw::WarpBlt(x, y, 0, 0, texture), 1);
        int wrong = 0;
        for (int py = 0; py < 480; ++py)
            for (int px = 0; px < 640; ++px) {
                const bool inside = px >= x && px < x + 64 && py >= y && py < y + 48;
                if ((BackPixel(px, py) != 0) != inside && ++wrong <= 3)
                    ADD_FAILURE() << "area at " << x << "," << y << ": pixel " << px << "," << py;
            }
        EXPECT_EQ(wrong, 0) << x << "," << y;
    }
}

TEST_F(WarpTest, WarpBltRefusesWhatItCannotRead) {
    kuDraw::MakeWarpTable(64, 64, 64, 48, -1, -1, 8, 0, 0, 0);
    const int small = MakeSprite(64, 63, Texel);  // one row short of the texture
    const int texture = MakeSprite(64, 64, Texel);
    const std::vector<uint16_t> before = Snapshot();
    EXPECT_EQ(kuDraw::WarpBlt(200, 100, 0, 0, small), 0);
    for (int missing : {-1, 1024, 700}) EXPECT_EQ(kuDraw::WarpBlt(200, 100, 0, 0, missing), 0);
    plat::headless::Display().failLocks = true;
    EXPECT_EQ(kuDraw::WarpBlt(200, 100, 0, 0, texture), 0);
    plat::headless::Display().failLocks = false;
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(BackBuffer->IsLocked());
    EXPECT_FALSE(DrawObjectTable[texture].surface->IsLocked());
    kuDraw::Release();
    EXPECT_EQ(kuDraw::WarpBlt(200, 100, 0, 0, texture), 0);
}

// ---- Glow ----------------------------------------------------------------------------------------

// With a known fall-off sequence, by default none.
class GlowTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        std::memset(RandomTable, 0, sizeof RandomTable);
        GlowRandomIndex = 0;
    }
};

// A grey pixel of 5-bit level v on 5-6-5.
uint16_t Grey(int v) { return static_cast<uint16_t>(v << 11 | v << 6 | v); }

int CountLit() {
    int lit = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) lit += BackBuffer->PixelAt(x, y) != 0;
    return lit;
}

TEST_F(GlowTest, AWhitePixelStreaksThirtyPixelsEveryWay) {
    const int white = MakeSprite(1, 1, [](int, int) -> uint16_t { return 0xFFFF; });
    EXPECT_EQ(kuDraw::GlowBlt(300, 200, 0, 0, 0, 0xFF, 1, white, 0, 0, 1, 1), 1);
    struct Case {
        int x, y;
        uint16_t pixel;
    };
    const Case cases[] = {
        {300, 200, 0xFFDF},                                         // the sprite, with step 0 of left and right
        {301, 200, Grey(29)}, {329, 200, Grey(1)}, {330, 200, 0},   // right
        {299, 200, Grey(29)}, {271, 200, Grey(1)}, {270, 200, 0},   // left
        {300, 199, 0xFFDF},                                         // step 0 of up and both upper diagonals
        {300, 198, Grey(29)}, {300, 170, Grey(1)}, {300, 169, 0},   // up
        {299, 198, Grey(29)}, {271, 170, Grey(1)}, {270, 169, 0},   // up-left
        {301, 198, Grey(29)}, {329, 170, Grey(1)}, {330, 169, 0},   // up-right
        {300, 201, 0xFFDF}, {300, 230, Grey(1)}, {300, 231, 0},     // down
        {299, 202, Grey(29)}, {271, 230, Grey(1)},                  // down-left
        {329, 230, Grey(1)}, {330, 231, 0},                         // down-right
        {301, 199, 0}, {299, 201, 0},                               // between the streaks
    };
    for (const Case& c : cases) EXPECT_EQ(BackPixel(c.x, c.y), c.pixel) << c.x << "," << c.y;
    // 30 pixels up and down, 29 more on each diagonal and each side, and the sprite.
    EXPECT_EQ(CountLit(), 30 + 30 + 4 * 29 + 2 * 29 + 1);
    EXPECT_EQ(GlowRandomIndex, 1);
}

TEST_F(GlowTest, TheFallOffShortensTheStreaks) {
    const int white = MakeSprite(1, 1, [](int, int) -> uint16_t { return 0xFFFF; });
    RandomTable[0] = 2;
    EXPECT_EQ(kuDraw::GlowBlt(300, 200, 0, 0, 0, kuDraw::GlowRight, 0, white, 0, 0, 1, 1), 1);
    EXPECT_EQ(BackPixel(300, 200), Grey(28));  // step 0 lands under the undrawn sprite
    EXPECT_EQ(BackPixel(301, 200), Grey(27));
    EXPECT_EQ(BackPixel(327, 200), Grey(1));
    EXPECT_EQ(BackPixel(328, 200), 0);
    EXPECT_EQ(CountLit(), 28);
}

TEST_F(GlowTest, ChannelsAreShiftedPerChannelAndEndOnTheirOwn) {
    struct Case {
        uint16_t pixel;
        int red, green, blue;  // shifts
        int fallOff;
        std::vector<std::pair<int, uint16_t>> right;  // column offset, pixel
    };
    const Case cases[] = {
        // 31, 16, 4 shifted by 0, 1, 2: 31, 8, 1; blue's 1 adds nothing, green ends after 7 steps.
        {0xFC04, 0, 1, 2, 0, {{0, 30 << 11 | 7 << 6}, {1, 29 << 11 | 6 << 6}, {6, 24 << 11 | 1 << 6}, {7, 23 << 11}}},
        {0x0800, 0, 0, 0, 0, {{0, 0}, {1, 0}}},          // red 1: nothing
        {0x1800, 0, 0, 0, 2, {{0, 0}, {1, 0}}},          // red 3 less 2: nothing
        {0x1800, 0, 0, 0, 1, {{0, 1 << 11}, {1, 0}}},    // red 3 less 1: one pixel
        {0xFFFF, 5, 5, 5, 0, {{0, 0}, {1, 0}}},          // shifts past five bits: no glow
        {0xFFFF, 31, 17, 30, 0, {{0, 0}, {1, 0}}},
        {0xFFFF, 32, 64, 96, 0, {{0, Grey(30)}, {1, Grey(29)}, {29, Grey(1)}}},  // only the low five bits count
        {0xFFFF, 36, 0, 0, 0, {{0, 30 << 6 | 30}, {1, 29 << 6 | 29}}},  // 36 is 4: red 1 adds nothing
    };
    const int object = MakeSprite(1, 1, [](int, int) -> uint16_t { return 1; });
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        kuDraw::Clear();
        DrawObjectTable[object].surface->SetPixelAt(0, 0, c.pixel);
        RandomTable[i] = static_cast<uint8_t>(c.fallOff);
        EXPECT_EQ(kuDraw::GlowBlt(200, 50, c.red, c.green, c.blue, kuDraw::GlowRight, 0, object, 0, 0, 1, 1), 1);
        for (const auto& [dx, pixel] : c.right) EXPECT_EQ(BackPixel(200 + dx, 50), pixel) << "case " << i << " +" << dx;
        EXPECT_EQ(GlowRandomIndex, static_cast<int>(i) + 1);
    }
}

TEST_F(GlowTest, GlowSaturatesEachChannelOnABrightBackBuffer) {
    const int white = MakeSprite(1, 1, [](int, int) -> uint16_t { return 0xFFFF; });
    kuDraw::FillColor(0, 0, 640, 480, 0x001F);  // blue at its top
    EXPECT_EQ(kuDraw::GlowBlt(300, 200, 0, 0, 0, kuDraw::GlowRight, 0, white, 0, 0, 1, 1), 1);
    EXPECT_EQ(BackPixel(301, 200), 29 << 11 | 29 << 6 | 31);
    kuDraw::FillColor(0, 0, 640, 480, 0xFFFF);
    EXPECT_EQ(kuDraw::GlowBlt(300, 200, 0, 0, 0, kuDraw::GlowRight, 0, white, 0, 0, 1, 1), 1);
    EXPECT_EQ(BackPixel(301, 200), 0xFFDF);  // rebuilt from 5-bit channels
    EXPECT_EQ(BackPixel(330, 200), 0xFFFF);
}

TEST_F(GlowTest, StreaksAddOntoEarlierSpritePixelsAndLaterOnesCoverThem) {
    // Column 1 of a 2 x 2 sprite: white over (2, 2, 2). Up and down streaks only.
    const int object = MakeSprite(2, 2, [](int x, int y) -> uint16_t { return x == 0 ? 0 : y == 0 ? 0xFFFF : 0x1082; });
    EXPECT_EQ(kuDraw::GlowBlt(300, 200, 0, 0, 0, kuDraw::GlowUp | kuDraw::GlowDown, 1, object, 0, 0, 2, 2), 1);
    EXPECT_EQ(BackPixel(301, 200), 0xFFDF);    // the lower pixel's up glow, 1, on the white one
    EXPECT_EQ(BackPixel(301, 201), 0x1082);    // the white one's down glow, then covered
    EXPECT_EQ(BackPixel(301, 202), Grey(30));  // 29 from the white pixel and 1 from the lower one
    EXPECT_EQ(BackPixel(301, 203), Grey(28));
    EXPECT_EQ(BackPixel(300, 200), 0);         // black sprite pixels have no glow
    EXPECT_EQ(GlowRandomIndex, 2);
}

TEST_F(GlowTest, TheUndrawnSpritesPlaceBrightensOnlyFromTheSideStreaks) {
    const int white = MakeSprite(1, 1, [](int, int) -> uint16_t { return 0xFFFF; });
    struct Case {
        int directions;
        uint16_t under;
    };
    const Case cases[] = {
        {kuDraw::GlowLeft | kuDraw::GlowRight, 0xFFDF},  // 30 + 30
        {kuDraw::GlowRight, Grey(30)},
        {kuDraw::GlowLeft, Grey(30)},
        {0xFF & ~(kuDraw::GlowLeft | kuDraw::GlowRight), 0},
    };
    for (const Case& c : cases) {
        kuDraw::Clear();
        EXPECT_EQ(kuDraw::GlowBlt(300, 200, 0, 0, 0, c.directions, 0, white, 0, 0, 1, 1), 1);
        EXPECT_EQ(BackPixel(300, 200), c.under) << c.directions;
    }
}

TEST_F(GlowTest, NoGlowLeavesTheClipRectangle) {
    kuDraw::SetClip(100, 20, 540, 400);
    const int white = MakeSprite(3, 3, [](int, int) -> uint16_t { return 0xFFFF; });
    for (const auto& [x, y] : {std::pair{100, 20}, std::pair{537, 397}, std::pair{99, 19}, std::pair{538, 398},
                               std::pair{300, 20}, std::pair{100, 200}})
        EXPECT_EQ(kuDraw::GlowBlt(x, y, 0, 0, 0, 0xFF, 1, white, 0, 0, 3, 3), 1);
    int outside = 0, inside = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool in = x >= 100 && x < 540 && y >= 20 && y < 400;
            if (BackPixel(x, y) != 0) (in ? inside : outside)++;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 6 * 9);
    EXPECT_EQ(BackPixel(100, 20), 0xFFDF);
    EXPECT_EQ(BackPixel(539, 399), 0xFFDF);
}

TEST_F(GlowTest, TheFallOffSequenceCarriesOverBetweenCallsAndWraps) {
    const int white = MakeSprite(1, 1, [](int, int) -> uint16_t { return 0xFFFF; });
    RandomTable[0] = 0;
    RandomTable[1] = 2;
    RandomTable[9999] = 1;
    const auto streak = [&](int y) {
        int n = 0;
        while (BackPixel(301 + n, y) != 0) ++n;
        return n + 1;  // with step 0 on the sprite's place
    };
    kuDraw::GlowBlt(300, 10, 0, 0, 0, kuDraw::GlowRight, 1, white, 0, 0, 1, 1);
    kuDraw::GlowBlt(300, 20, 0, 0, 0, kuDraw::GlowRight, 1, white, 0, 0, 1, 1);
    EXPECT_EQ(streak(10), 30);
    EXPECT_EQ(streak(20), 28);
    EXPECT_EQ(GlowRandomIndex, 2);
    GlowRandomIndex = 9999;
    kuDraw::GlowBlt(300, 30, 0, 0, 0, kuDraw::GlowRight, 1, white, 0, 0, 1, 1);
    kuDraw::GlowBlt(300, 40, 0, 0, 0, kuDraw::GlowRight, 1, white, 0, 0, 1, 1);
    EXPECT_EQ(streak(30), 29);
    EXPECT_EQ(streak(40), 30);
    EXPECT_EQ(GlowRandomIndex, 1);
    // An index someone left out of range starts the sequence again.
    GlowRandomIndex = -7;
    kuDraw::GlowBlt(300, 50, 0, 0, 0, kuDraw::GlowRight, 1, white, 0, 0, 1, 1);
    EXPECT_EQ(streak(50), 30);
    EXPECT_EQ(GlowRandomIndex, 1);
}

TEST_F(GlowTest, ClippingTrimsTheSpriteLikeKeyBlt) {
    const auto sprite = [](int x, int y) -> uint16_t { return x == 5 && y == 0 ? 0 : 0x8000 | x << 6 | y; };
    const int object = MakeSprite(6, 4, sprite);
    // Columns 0 to 2 fall left of the clip, so column 100 shows source column 3; the glow index
    // counts only the visible opaque pixels. Shifts of 5 leave no glow.
    EXPECT_EQ(kuDraw::GlowBlt(97, 10, 5, 5, 5, 0, 1, object, 0, 0, 6, 4), 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            const uint16_t expected = x < 3 ? sprite(x + 3, y) : 0;
            EXPECT_EQ(BackPixel(100 + x, 10 + y), expected) << x << "," << y;
        }
    EXPECT_EQ(BackPixel(99, 10), 0);
    EXPECT_EQ(GlowRandomIndex, 11);
}

TEST_F(GlowTest, FailuresDrawNothingAndNothingVisibleLocksNothing) {
    const int white = MakeSprite(4, 4, [](int, int) -> uint16_t { return 0xFFFF; });
    const auto glow = [&](int object, int x, int srcRight) {
        return kuDraw::GlowBlt(x, 100, 0, 0, 0, 0xFF, 1, object, 0, 0, srcRight, 4);
    };
    plat::headless::Display().failLocks = true;
    EXPECT_EQ(glow(white, 300, 4), 0);
    EXPECT_EQ(glow(white, 600, 4), 1);  // clipped away: no lock tried
    EXPECT_EQ(glow(white, 40, 4), 1);
    plat::headless::Display().failLocks = false;
    uint8_t* bits = nullptr;
    int pitch = 0;
    DrawObjectTable[white].surface->Lock(bits, pitch);
    EXPECT_EQ(glow(white, 300, 4), 0);
    DrawObjectTable[white].surface->Unlock();
    kuDraw::GetDC();
    EXPECT_EQ(glow(white, 300, 4), 0);
    kuDraw::ReleaseDC();
    EXPECT_EQ(glow(white, 300, 5), 0);  // past the sprite's right edge
    for (int missing : {-1, 1024, 700}) EXPECT_EQ(glow(missing, 300, 4), 0);
    EXPECT_EQ(CountLit(), 0);
    EXPECT_EQ(GlowRandomIndex, 0);
    EXPECT_FALSE(BackBuffer->IsLocked());
    EXPECT_FALSE(DrawObjectTable[white].surface->IsLocked());
    kuDraw::Release();
    EXPECT_EQ(glow(white, 300, 4), 0);
}

}  // namespace
