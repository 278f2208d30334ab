// The bosses' movement scripts: segment bounds (included or not), segments sharing a bound, the loop
// back into the patrol, the hit-flag guard and the intro pictures.
#include <gtest/gtest.h>

#include "bosses/boss.h"
#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "engine_fixture.h"
#include "state/boss_records.h"
#include "state/reset.h"
#include "state/sprites.h"

namespace {

constexpr uint16_t kIntroPixel = 0x07E0;

class BossMovementTest : public PlayFieldTest {
protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        ResetGameState();
        // Script time then grows by exactly 1 per call: the call number is t.
        FrameSeconds = 0.1f;
    }

    // Runs the script until its time reaches t (from its reset, t 0).
    static void RunTo(void (*move)(), const BossRecord& boss, int t) {
        while (boss.scriptTimer < static_cast<float>(t)) move();
    }
};

struct Expect {
    int t;
    float x, y;
};

void ExpectPath(void (*move)(), BossRecord& boss, const std::vector<Expect>& path) {
    int t = 0;
    for (const Expect& e : path) {
        while (t < e.t) {
            move();
            ++t;
        }
        SCOPED_TRACE(testing::Message() << "t " << e.t);
        EXPECT_FLOAT_EQ(boss.x, e.x);
        EXPECT_FLOAT_EQ(boss.y, e.y);
        EXPECT_EQ(boss.scriptTimer, static_cast<float>(e.t));
    }
}

TEST_F(BossMovementTest, BossOneIsPlacedDescendsIsSetHomeAndPatrols) {
    ExpectPath(MoveBoss1, Boss1,
               {
                   {60, -500, 500},    // (60, 90]: nothing yet at 60
                   {61, 100, -360},
                   {90, 100, -360},
                   {91, 100, -352},    // 80 pixels per second
                   {134, 100, -8},
                   {135, 100, 0},      // the descent's last move, then home
                   {161, 100, 0},
                   {162, 108, 0},      // home, then the sway's first move
                   {171, 180, 0},
                   {172, 172, 0},
                   {190, 28, 0},
                   {191, 36, 0},
                   {200, 108, 0},
                   {201, 118, 5},
                   {210, 208, 50},
                   {220, 108, 0},
                   {230, 8, 50},
                   {240, 108, 0},
               });
}

TEST_F(BossMovementTest, AMoveAndAPlacementSharingABoundActInTableOrder) {
    // Boss 3: (0, 31] places, [31, 75] moves; both act at 31, the placement first.
    RunTo(MoveBoss3, Boss3, 30);
    EXPECT_FLOAT_EQ(Boss3.y, -380);
    MoveBoss3();
    EXPECT_FLOAT_EQ(Boss3.y, -372.5f);
    // (75, 161] leaves 75 to the descent alone: the boss is short of home until 76.
    RunTo(MoveBoss3, Boss3, 75);
    EXPECT_FLOAT_EQ(Boss3.y, -380 + 7.5f * 45);
    MoveBoss3();
    EXPECT_FLOAT_EQ(Boss3.x, 90);
    EXPECT_FLOAT_EQ(Boss3.y, 0);

    // Boss 4: the diamond's last move [231, 240] and the home placement [240, 250] at 240.
    RunTo(MoveBoss4, Boss4, 239);
    MoveBoss4();
    EXPECT_FLOAT_EQ(Boss4.x, 100);
    EXPECT_FLOAT_EQ(Boss4.y, 0);
    // Home [240, 250] and the wide sway [250, 260] at 250: placed, then moved 15.
    RunTo(MoveBoss4, Boss4, 250);
    EXPECT_FLOAT_EQ(Boss4.x, 115);
    EXPECT_FLOAT_EQ(Boss4.y, 0);
}

TEST_F(BossMovementTest, TheScriptsLoopBackIntoTheirHomeSegment) {
    struct Case {
        int boss;
        void (*move)();
        BossRecord* record;
        int loopAt, loopTo;
        float homeX;
    };
    const Case cases[] = {
        {1, MoveBoss1, &Boss1, 241, 151, 100}, {2, MoveBoss2, &Boss2, 281, 80, 100},
        {3, MoveBoss3, &Boss3, 241, 160, 90},  {4, MoveBoss4, &Boss4, 331, 80, 100},
        {5, MoveBoss5, &Boss5, 241, 151, 130}, {6, MoveBoss6, &Boss6, 241, 151, 90},
        {7, MoveBoss7, &Boss7, 331, 145, 70},  {8, MoveBoss8, &Boss8, 221, 80, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "boss " << c.boss);
        for (int t = 1; t < c.loopAt; ++t) c.move();
        EXPECT_EQ(c.record->scriptTimer, static_cast<float>(c.loopAt - 1));
        const float endX = c.record->x;
        const float endY = c.record->y;
        c.move();
        EXPECT_EQ(c.record->scriptTimer, static_cast<float>(c.loopTo));
        c.record->x = 999;  // the next call acts at loopTo + 1, inside the home segment
        c.record->y = 999;
        c.move();
        EXPECT_EQ(c.record->scriptTimer, static_cast<float>(c.loopTo + 1));
        EXPECT_EQ(c.record->x, c.homeX);
        EXPECT_EQ(c.record->y, 0.0f);
        // The second pass starts from home and ends where the first did.
        for (int t = c.loopTo + 2; t < c.loopAt; ++t) c.move();
        EXPECT_EQ(c.record->x, endX);
        EXPECT_EQ(c.record->y, endY);
    }
}

TEST_F(BossMovementTest, ABossWhoseScriptStartsAfterZeroIsPlacedOnTheFirstFrameWithTime) {
    FrameSeconds = 0.0f;
    MoveBoss2();
    EXPECT_EQ(Boss2.x, -500.0f);  // t 0 lies outside (0, 30]
    FrameSeconds = 0.016f;
    MoveBoss2();
    EXPECT_FLOAT_EQ(Boss2.scriptTimer, 0.16f);
    EXPECT_EQ(Boss2.x, 100.0f);
    EXPECT_EQ(Boss2.y, -380.0f);
    // Boss 6 starts at [0, 90]: placed even without time.
    FrameSeconds = 0.0f;
    MoveBoss6();
    EXPECT_EQ(Boss6.x, 90.0f);
    EXPECT_EQ(Boss6.y, -400.0f);
}

TEST_F(BossMovementTest, TheScriptStandsStillWhileTheHitFlagIsNeitherZeroNorOne) {
    Boss8.hitFlag = 2;
    MoveBoss8();
    EXPECT_EQ(Boss8.scriptTimer, 0.0f);
    EXPECT_EQ(Boss8.x, -500.0f);
    Boss8.hitFlag = 1;
    MoveBoss8();
    EXPECT_EQ(Boss8.scriptTimer, 1.0f);
    EXPECT_EQ(Boss8.x, 80.0f);
}

TEST_F(BossMovementTest, TheIntroPicturesRiseAcrossTheFieldAndPark) {
    BOS111Sprite = MakeSprite(480, 480, [](int, int) { return kIntroPixel; });
    BOSS71Sprite = MakeSprite(500, 400, [](int, int) { return kIntroPixel; });
    struct Case {
        int boss;
        void (*move)();
        const BossRecord* record;
        BossIntroRecord* intro;
        float x, step;   // pixels per call
        int lastStart;   // end of [0, lastStart]; the rise runs from lastStart + 2
        bool drawn;
    };
    const Case cases[] = {
        {1, MoveBoss1, &Boss1, &Boss1Intro, 80, 40, 20, true},
        {5, MoveBoss5, &Boss5, &Boss5Intro, 80, 40, 20, false},
        {7, MoveBoss7, &Boss7, &Boss7Intro, 70, 50, 13, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "boss " << c.boss);
        ResetGameState();
        kuDraw::Clear();
        c.move();
        EXPECT_EQ(c.intro->x, c.x);
        EXPECT_EQ(c.intro->y, 480.0f);
        for (int t = 2; t <= c.lastStart + 1; ++t) c.move();  // held below the field, then the gap
        EXPECT_EQ(c.intro->y, 480.0f);
        EXPECT_EQ(BackPixel(300, 479), 0);
        c.move();  // drawn at 480, then raised
        EXPECT_FLOAT_EQ(c.intro->y, 480 - c.step);
        kuDraw::Clear();
        c.move();
        EXPECT_EQ(BackPixel(300, static_cast<int>(480 - c.step) + 1) == kIntroPixel, c.drawn);
        EXPECT_EQ(BackPixel(99, 479), 0);  // the clip cuts it at the field's left edge
        // Once past -480 it parks and stays out of sight.
        float lowest = c.intro->y;
        while (c.intro->speed > 0 && c.record->scriptTimer < 59) {
            lowest = c.intro->y;
            c.move();
        }
        EXPECT_EQ(c.intro->speed, 0.0f);
        EXPECT_EQ(c.intro->y, 500.0f);
        EXPECT_GE(lowest, -480.0f);  // parked on the first step that took it below -480
        EXPECT_LT(lowest - c.step, -480.0f);
        c.move();
        EXPECT_EQ(c.intro->y, 500.0f);
    }
}

}  // namespace
