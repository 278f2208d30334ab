// The bosses' pattern draws on a started display: which cell each record shows, the repeated
// passes, animation frames (also past the end of a sheet), the quad shot's active-only draw and the
// lightning's random colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "bosses/patterns.h"
#include "engine/draw/blend.h"
#include "engine/draw/draw.h"
#include "engine_fixture.h"
#include "platform/display.h"
#include "state/reset.h"
#include "state/sprites.h"
#include "state/state.h"

namespace {

class BossPatternDrawTest : public PlayFieldTest {
protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        ResetGameState();
    }

    uint16_t Colour(int r, int g, int b) const {
        return static_cast<uint16_t>(plat::ColorToPixel(BackBuffer->Format(), plat::Rgb(r, g, b)));
    }

    // A strip of `cells` cells of w x h, cell c of colour cellColour(c).
    int Strip(int cells, int w, int h, const std::function<uint16_t(int)>& cellColour) {
        return MakeSprite(cells * w, h, [&](int x, int) { return cellColour(x / w); });
    }

    template <class Record>
    static void Place(Record& r, float x, float y, int active = 1) {
        r.active = active;
        r.x = x;
        r.y = y;
    }
};

// A stream point's first frame after the reset can lie past the seven cells of its sheet: that
// blit names a source rectangle beyond the picture and draws nothing; the frame then wraps to 0.
TEST_F(BossPatternDrawTest, AStreamFramePastTheSheetDrawsNothingAndWrapsToTheFirstCell) {
    VAL201Sprite = Strip(7, 20, 20, [&](int c) { return Colour(8 * (c + 1), 0, 0); });
    ASSERT_NE(VAL201Sprite, 0);
    for (int frame : {7, 8, 9}) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        kuDraw::Clear();
        Place(Boss1StreamA[0], 300, 200);
        Place(Boss1StreamA[1], 530, 200);  // cut by the clip's right edge too
        Boss1StreamA[0].frame = Boss1StreamA[1].frame = frame;
        DrawBoss1StreamA(0);
        EXPECT_EQ(BackPixel(300, 200), 0);
        EXPECT_EQ(BackPixel(535, 210), 0);
        EXPECT_EQ(Boss1StreamA[0].frame, 0);
        DrawBoss1StreamA(0);
        EXPECT_EQ(BackPixel(300, 200), Colour(8, 0, 0));  // cell 0
        EXPECT_EQ(BackPixel(319, 219), Colour(8, 0, 0));
        EXPECT_EQ(Boss1StreamA[0].frame, 1);
    }
    // Frame 6 is the last cell; parked points advance too.
    Boss1StreamA[2].frame = 6;
    DrawBoss1StreamA(0);
    EXPECT_EQ(Boss1StreamA[2].frame, 0);
}

TEST_F(BossPatternDrawTest, AnimatedDrawsAdvanceEveryRecordsFrameAndStillDrawsLeaveIt) {
    VAL2024Sprite = Strip(24, 20, 20, [&](int c) { return Colour(0, 8 * (c + 1), 0); });
    VALL20Sprite = Strip(1, 20, 20, [&](int) { return Colour(0, 0, 80); });
    Boss1Fan5[0].frame = 22;
    Boss1Fan5[1].frame = 23;
    Boss1Fan7A[0].frame = 5;
    Place(Boss1Fan5[0], 200, 100);
    Place(Boss1Fan7A[0], 260, 100);
    DrawBoss1Fan5(0);
    DrawBoss1Fan7A(0);
    EXPECT_EQ(BackPixel(200, 100), Colour(0, 8 * 23, 0));
    EXPECT_EQ(BackPixel(260, 100), Colour(0, 0, 80));
    EXPECT_EQ(Boss1Fan5[0].frame, 23);
    EXPECT_EQ(Boss1Fan5[1].frame, 0);  // parked, advanced all the same
    EXPECT_EQ(Boss1Fan7A[0].frame, 5);
}

TEST_F(BossPatternDrawTest, TheQuadShotDrawsItsBulletsInFlightOnly) {
    VALL20Sprite = Strip(1, 20, 20, [&](int) { return Colour(0, 0, 80); });
    Place(Boss1QuadShot[0], 200, 100, 1);
    Place(Boss1QuadShot[1], 260, 100, 0);  // stopped on the field: not shown
    DrawBoss1QuadShot(0);
    EXPECT_EQ(BackPixel(205, 105), Colour(0, 0, 80));
    EXPECT_EQ(BackPixel(265, 105), 0);
}

TEST_F(BossPatternDrawTest, FramedVolleyMembersShowTheirOwnCells) {
    VAL402Sprite2 = Strip(5, 40, 40, [&](int c) { return Colour(40 * (c + 1), 0, 0); });
    for (int j = 0; j < 5; ++j) Place(Boss8ArcVolleyB[5 + j], 110.0f + 80 * j, 300);
    DrawBoss8ArcVolleyB(0);
    for (int j = 0; j < 5; ++j) EXPECT_EQ(BackPixel(130 + 80 * j, 320), Colour(40 * (j + 1), 0, 0)) << "member " << j;
}

// A split pair adds its picture 20 times per draw: a faint cell shows twenty times as bright.
TEST_F(BossPatternDrawTest, ASplitPairAddsItsCellsTwentyTimes) {
    VAL405Sprite = Strip(7, 40, 40, [&](int c) { return c == 2 ? Colour(8, 0, 0) : c == 4 ? Colour(0, 0, 8) : 0; });
    Place(Boss7SplitPair[0], 200, 100);
    Place(Boss7SplitPair[1], 300, 100);
    DrawBoss7SplitPair(0);
    EXPECT_EQ(BackPixel(220, 120), Colour(160, 0, 0));
    EXPECT_EQ(BackPixel(320, 120), Colour(0, 0, 160));
}

// The seven-bullet arc volley adds each member's cell 35 times. With members overlapping each other
// and the clip's edge, cells with black holes and channels that saturate after different numbers
// of passes, the screen is the one 35 passes of AddBlt over the members in order leave.
TEST_F(BossPatternDrawTest, TheSevenBulletArcVolleyIsThirtyFivePassesOfAddBlt) {
    VAL404Sprite = MakeSprite(7 * 40, 40, [&](int x, int y) -> uint16_t {
        if ((x * 7 + y * 3) % 11 == 0) return 0;
        const int c = x / 40;
        return Colour(8 * (c % 3), 4 * (y % 5), 8 * ((x + c) % 4));
    });
    const auto background = [&] {
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) BackBuffer->SetPixelAt(x, y, static_cast<uint16_t>((x * 977u + y * 131u) & 0x18E3));
    };
    for (int i = 0; i < 14; ++i) Place(Boss1ArcVolley7[7 + i], 80.0f + 23 * i, 90.0f + 9 * (i % 5));
    background();
    for (int pass = 0; pass < 35; ++pass)
        for (int i = 0; i < kBossArcVolley7Records; ++i) {
            const int cell = i % 7;
            kuDraw::AddBlt(static_cast<int>(Boss1ArcVolley7[i].x), static_cast<int>(Boss1ArcVolley7[i].y), VAL404Sprite,
                           40 * cell, 0, 40 * cell + 40, 40);
        }
    std::vector<uint16_t> expected;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) expected.push_back(BackPixel(x, y));
    background();
    DrawBoss1ArcVolley7(0);
    int wrong = 0, bright = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            bright += BackPixel(x, y) == Colour(248, 248, 248);
            if (BackPixel(x, y) != expected[static_cast<size_t>(y) * 640 + x] && ++wrong <= 3)
                ADD_FAILURE() << "pixel " << x << "," << y;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(bright, 0);  // some pixels saturated in every channel
}

// Boss 7's column B shows cells 2, 1, 0 for members 0, 1, 2, blended half and half 30 times.
TEST_F(BossPatternDrawTest, BossSevensColumnBBlendsItsMembersCellsInReverse) {
    VAL405Sprite = Strip(7, 40, 40, [&](int c) {
        return c == 0 ? Colour(248, 0, 0) : c == 1 ? Colour(0, 248, 0) : c == 2 ? Colour(0, 0, 248) : 0;
    });
    Place(Boss7ColumnB[0], 150, 100);
    Place(Boss7ColumnB[1], 250, 100);
    Place(Boss7ColumnB[2], 350, 100);
    DrawBoss7ColumnB(0);
    int r, g, b;
    kuDraw::GetPixel(170, 120, r, g, b);
    EXPECT_TRUE(b > 200 && r == 0 && g == 0) << r << "," << g << "," << b;
    kuDraw::GetPixel(270, 120, r, g, b);
    EXPECT_TRUE(g > 200 && r == 0 && b == 0) << r << "," << g << "," << b;
    kuDraw::GetPixel(370, 120, r, g, b);
    EXPECT_TRUE(r > 200 && g == 0 && b == 0) << r << "," << g << "," << b;
}

// Two random numbers per pass, n passes, also while nothing is drawn; the lines show the last
// pass's colours: red 250 - r1, green 230 - r2 on the first segment, blue 5.
TEST_F(BossPatternDrawTest, ALightningChainTakesTwoRandomNumbersPerPassAndShowsTheLastPassColours) {
    for (int active : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "active " << active);
        kuDraw::Clear();
        for (int i = 0; i < 5; ++i) Place(Boss1Lightning5A[i], 200.0f + 40 * i, 200, active);
        std::srand(99);
        int r1 = 0, r2 = 0;
        for (int pass = 0; pass < 5; ++pass) {
            r1 = std::rand() % 100;
            r2 = std::rand() % 100;
        }
        const int next = std::rand();
        std::srand(99);
        DrawBoss1Lightning5A(0);
        EXPECT_EQ(std::rand(), next);
        const uint16_t expected = active ? Colour(250 - r1, 230 - r2, 5) : 0;
        EXPECT_EQ(BackPixel(220, 200), expected);
    }
}

}  // namespace
