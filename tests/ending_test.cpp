// The ending: its exits (Space, the clock, both in one frame), the picture cycle counted in frames
// and carried over from one visit to the next.
#include <gtest/gtest.h>

#include "engine/system/system.h"
#include "engine_fixture.h"
#include "play/ending.h"
#include "play/scenes.h"
#include "state/reset.h"
#include "state/sprites.h"
#include "state/state.h"

namespace {

constexpr int kSpace = 32;

class EndingTest : public PlayFieldTest {
protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        ResetGameState();
        ResetNewGame();
        SceneNumber = 10;
        PreviousScene = 10;
        FirstFrameFlag = 0;
        FrameSeconds = 0.016f;
        LastKey = 0;
        Score = 4321;
        EndingFrame = 0;
        StageClock = 100.0f;
        int* pictures[] = {&BCG1Sprite, &BCG2Sprite, &BCG3Sprite, &BCG4Sprite,  &BCG5Sprite,  &BCG6Sprite,
                           &BCG7Sprite, &BCG8Sprite, &BCG9Sprite, &BCG10Sprite, &BCG11Sprite, &BCG12Sprite};
        for (int k = 0; k < 12; ++k) {
            const uint16_t colour = static_cast<uint16_t>(0x0841 * (k + 1));
            *pictures[k] = MakeSprite(440, 480, [colour](int, int) { return colour; });
        }
        MYGOODNSprite = MakeSprite(300, 100, [](int, int) { return uint16_t{0xF800}; });
    }
    static uint16_t PictureColour(int k) { return static_cast<uint16_t>(0x0841 * k); }
};

TEST_F(EndingTest, SpaceOnTheFirstFrameReturnsToTheTitleWithANewGame) {
    FirstFrameFlag = 1;
    LastKey = kSpace;
    RunEndingScene(0);
    EXPECT_EQ(SceneNumber, 1);
    EXPECT_EQ(PreviousScene, 0);
    EXPECT_EQ(Score, 0);
    EXPECT_EQ(Lives, 999);
    EXPECT_EQ(LastKey, kSpace);  // the key is left as it was read
}

TEST_F(EndingTest, TheClockEndsTheEndingKeepingTheScore) {
    StageClock = 4455.0f - 9.0f * 0.016f / 2;  // this frame takes it past 4455
    RunEndingScene(0);
    EXPECT_EQ(SceneNumber, 1);
    EXPECT_EQ(Score, 4321);

    SetUp();
    StageClock = 4455.0f - 9.0f * 0.016f * 2;  // not yet
    RunEndingScene(0);
    EXPECT_EQ(SceneNumber, 10);
}

TEST_F(EndingTest, SpaceAndTheClockInOneFrameEnterTheTitleOnceWithANewGame) {
    StageClock = 4455.0f;
    LastKey = kSpace;
    RunEndingScene(0);
    EXPECT_EQ(SceneNumber, 1);
    EXPECT_EQ(PreviousScene, 0);
    EXPECT_EQ(Score, 0);
}

TEST_F(EndingTest, TheFirstFrameRestartsTheClockButNotThePictureCycle) {
    EndingFrame = 1234;
    StageClock = 4000.0f;
    FirstFrameFlag = 1;
    RunEndingScene(0);
    EXPECT_EQ(EndingFrame, 1235);
    EXPECT_FLOAT_EQ(StageClock, 9.0f * 0.016f);
    EXPECT_FLOAT_EQ(EndingBannerHeight, 30.0f);
}

TEST_F(EndingTest, EachPictureShowsForTwoHundredFramesTheLaterCoveringTheEarlier) {
    const struct {
        int frameBefore;  // the call counts this frame up by one first
        uint16_t pixel;   // what shows at (300, 300), inside every picture and below the card
        int frameAfter;
    } cases[] = {
        {10, 0, 11},                     // the card phase: streaks, shots, ship and HUD only
        {598, 0, 599},                   // the card phase's last frame without a picture
        {599, PictureColour(1), 600},    // card and first picture: the picture covers
        {799, PictureColour(2), 800},    // shared end frame: the second covers the first
        {2799, PictureColour(12), 2800}, // the last picture
        {2999, PictureColour(12), 3000},
        {3000, 0, 0},                    // frame 3001 draws nothing and the cycle starts again
    };
    for (const auto& c : cases) {
        kuDraw::Clear();
        EndingFrame = c.frameBefore;
        RunEndingScene(0);
        EXPECT_EQ(BackPixel(300, 300), c.pixel) << c.frameBefore;
        EXPECT_EQ(EndingFrame, c.frameAfter) << c.frameBefore;
    }
    // The card is drawn colour-keyed at (170, 100) through frame 600 only.
    kuDraw::Clear();
    EndingFrame = 0;
    RunEndingScene(0);
    EXPECT_EQ(BackPixel(171, 101), 0xF800);
    kuDraw::Clear();
    EndingFrame = 600;
    RunEndingScene(0);
    EXPECT_EQ(BackPixel(171, 101), PictureColour(1));
}

}  // namespace
