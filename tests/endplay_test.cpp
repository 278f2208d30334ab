// The end of a game: the continue prompt, its answers as the paused stage sets them, the game-over
// banner, and the timed return to the title on wait slot 1.
#include <gtest/gtest.h>

#include "engine/music/music.h"
#include "engine/system/system.h"
#include "engine_fixture.h"
#include "platform/headless.h"
#include "play/death.h"
#include "play/endplay.h"
#include "play/ship.h"
#include "state/player.h"
#include "state/reset.h"
#include "state/sprites.h"
#include "state/state.h"

namespace {

// Each picture gets its own colour, so one back-buffer pixel tells which picture, if any, covers
// it.
constexpr uint16_t kBackground = 0xFFFF;
constexpr uint16_t kPromptPixel = 0x1234;
constexpr uint16_t kBannerPixel = 0xF800;
constexpr uint16_t kOtherPixel = 0x001F;

// The stage's end of play, run with a headless clock, white backdrop and freshly reset state, so
// that every test starts in scene 2 with a live ship.
class EndPlayTest : public PlayFieldTest {
protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        // The clock starts at a known value, so that the 9000 ms wait armed on the game-over frame
        // can be checked exactly at 100000 + 8999 and 100000 + 9000.
        plat::headless::SetClock(100000);
        // Black is the key; its top-left pixel is keyed out.
        CONTINU1Sprite = MakeSprite(200, 100, [](int x, int y) { return x == 0 && y == 0 ? uint16_t{0} : kPromptPixel; });
        // "MYMY.BMP": only the banner's strip carries the banner colour.
        MYMYSprite = MakeSprite(160, 90, [](int x, int y) {
            // Only this 55 by 10 strip carries the banner colour, so any pixel of that colour on
            // screen comes from the stretched strip and nothing else.
            return x >= 81 && x < 136 && y >= 70 && y < 80 ? kBannerPixel : kOtherPixel;
        });
        PlayerShipSprite = MakeSprite(420, 70, [](int, int) { return uint16_t{0x07E0}; });
        ASSERT_NE(CONTINU1Sprite, 0);
        ASSERT_NE(MYMYSprite, 0);
        ResetGameState();
        ResetNewGame();
        GameOverSeconds = 0;  // no reset clears it
        SceneNumber = 2;
        PreviousScene = 2;
        PlayerAlive = 1;
        FrameSeconds = 0.016f;
        // The white fill makes keyed-out pixels of the prompt show as background.
        Backdrop();
    }

    void Backdrop() { kuDraw::FillColor(0, 0, 640, 480, kBackground); }

    void ExpectStillInStage() const {
        EXPECT_EQ(SceneNumber, 2);
        EXPECT_EQ(PreviousScene, 2);
    }
    // Returning to the title also disarms the game-over wait slot, so it cannot end a later game.
    void ExpectTitle() const {
        EXPECT_EQ(SceneNumber, 1);
        EXPECT_EQ(PreviousScene, 0);
        EXPECT_EQ(WaitArmed[kGameOverWaitSlot], 0);
        EXPECT_EQ(kuSystem::IsWaitOver(kGameOverWaitSlot), 0);
    }

    // What the paused stage frame does with the answers.
    void AnswerYes() {
        GamePaused = 0;
        ContinuePrompt = 0;
        Bombs = 5;
        // These are the values the Yes test later expects to find unchanged after 300 more frames.
        Lives = 111;
        Score = 0;
        PlayerInvincible = 1;
        PlayerAlive = 1;
        InputBlocked = 0;
    }
    void AnswerNo() {
        GamePaused = 0;
        ContinueDeclined = 1;
    }
};

TEST_F(EndPlayTest, ThePromptOpensOnlyWhenTheLivesAreUsedUpAndNotAlreadyUp) {
    struct Case {
        int lives, prompt;
        bool opens;
    };
    // The prompt opens only at zero or fewer lives and only when it is not already up; an open
    // prompt stays open without pausing again.
    const Case cases[] = {{1, 0, false}, {0, 0, true}, {-13, 0, true}, {0, 1, false}, {-13, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lives << " lives, prompt " << c.prompt);
        ResetGameState();
        Lives = c.lives;
        ContinuePrompt = c.prompt;
        PlayerAlive = 1;
        PlayerVX = 177;
        PlayerVY = -177;
        // Every shot slot of every array is made live at (300, 200), so that a parked one shows as
        // inactive at (-500, 500).
        for (int array = 0; array < kShotArrays; ++array)
            for (ShotRecord& shot : PlayerShots[array]) shot = ShotRecord{300, 200, 1, 12, 1};
        Backdrop();
        CheckContinue();

        // An already open prompt is never closed here.
        EXPECT_EQ(ContinuePrompt, c.opens || c.prompt ? 1 : 0);
        EXPECT_EQ(GamePaused, c.opens ? 1 : 0);
        EXPECT_EQ(InputBlocked, c.opens ? 1 : 0);
        EXPECT_EQ(PlayerAlive, c.opens ? 0 : 1);
        EXPECT_EQ(PlayerVX, c.opens ? 0.0f : 177.0f);
        EXPECT_EQ(PlayerVY, c.opens ? 0.0f : -177.0f);
        // The prompt's 200x100 picture at (220, 190), keyed.
        EXPECT_EQ(BackPixel(220, 190), kBackground);
        EXPECT_EQ(BackPixel(221, 190), c.opens ? kPromptPixel : kBackground);
        EXPECT_EQ(BackPixel(419, 289), c.opens ? kPromptPixel : kBackground);
        EXPECT_EQ(BackPixel(420, 289), kBackground);
        EXPECT_EQ(BackPixel(419, 290), kBackground);
        // Ship 1's five rows are parked; ship 2's are left alone.
        for (int array = 0; array < kShotArrays; ++array) {
            // Arrays from kShip1MainShots on belong to ship 1, and only they are parked.
            const bool parked = c.opens && array >= kShip1MainShots;
            for (int slot = 0; slot < kShotSlots; ++slot) {
                SCOPED_TRACE(testing::Message() << "shots " << array << "/" << slot);
                const ShotRecord& shot = PlayerShots[array][slot];
                EXPECT_EQ(shot.active, parked ? 0 : 1);
                EXPECT_EQ(shot.x, parked ? -500 : 300);
                EXPECT_EQ(shot.y, parked ? 500 : 200);
            }
        }
    }
}

TEST_F(EndPlayTest, YesAtThePromptPlaysOnInvincibleWithFreshLives) {
    // The burst's last ring takes 16 lives and 160000 points, so on frame 40 both reach 0 and the
    // prompt pauses the game in that same frame.
    Lives = 16;
    Score = 160000;
    PlayerX = 290;
    PlayerY = 210;
    PlayerAlive = 0;  // hit
    for (int frame = 1; frame <= 40; ++frame) {
        DrawPlayer();
        CheckContinue();
        CheckEndOfPlay();
        EXPECT_EQ(GamePaused, frame == 40 ? 1 : 0) << "frame " << frame;
    }
    EXPECT_EQ(Lives, 0);
    AnswerYes();
    // 300 frames run well past the burst's 50 frames and let the invincibility run out, which also
    // parks the fragments.
    for (int frame = 1; frame <= 300; ++frame) {
        DrawPlayer();
        CheckContinue();
        CheckEndOfPlay();
    }
    // The burst does not resume: the invincibility ran out and parked the fragments.
    EXPECT_EQ(Lives, 111);
    EXPECT_EQ(Score, 0);
    EXPECT_EQ(PlayerAlive, 1);
    EXPECT_EQ(PlayerInvincible, 0);
    EXPECT_EQ(ContinuePrompt, 0);
    EXPECT_EQ(GamePaused, 0);
    EXPECT_EQ(GameOver, 0);
    EXPECT_EQ(DeathFragments[70].launched, 0);
    EXPECT_EQ(WaitArmed[kGameOverWaitSlot], 0);
    ExpectStillInStage();
}

TEST_F(EndPlayTest, NoAtThePromptEndsTheGameNineSecondsLaterWhileTheBurstRunsOn) {
    // Marked open so the test can see the game over close the tune.
    MidiState.open = 1;
    Lives = 16;
    PlayerAlive = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        DrawPlayer();
        CheckContinue();
        CheckEndOfPlay();
    }
    ASSERT_EQ(GamePaused, 1);
    AnswerNo();

    // The first unpaused frame starts the game over.
    DrawPlayer();
    CheckContinue();
    CheckEndOfPlay();
    EXPECT_EQ(GameOver, 1);
    EXPECT_EQ(GameOverBannerHeight, 0.0f);
    // One frame's FrameSeconds has been counted into the game-over time.
    EXPECT_FLOAT_EQ(GameOverSeconds, 0.016f);
    EXPECT_EQ(MidiState.open, 0);
    EXPECT_EQ(WaitArmed[kGameOverWaitSlot], 1);
    EXPECT_EQ(ContinuePrompt, 1);  // kept, so the pause key stays locked
    EXPECT_EQ(InputBlocked, 1);

    // The burst goes on from frame 41 and revives the ship on frame 50.
    for (int frame = 42; frame <= 50; ++frame) {
        EXPECT_EQ(PlayerAlive, 0);
        plat::headless::AdvanceClock(16);
        DrawPlayer();
        CheckContinue();
        CheckEndOfPlay();
    }
    EXPECT_EQ(PlayerAlive, 1);
    EXPECT_EQ(PlayerInvincible, 1);
    EXPECT_EQ(GamePaused, 0);  // the prompt did not reopen
    ExpectStillInStage();

    // The wait was armed at 100000 on frame 41, whose clock had not moved, so the title comes
    // exactly 9000 ms after that.
    plat::headless::SetClock(100000 + 9000 - 1);
    CheckEndOfPlay();
    ExpectStillInStage();
    plat::headless::AdvanceClock(1);
    CheckEndOfPlay();
    ExpectTitle();
}

TEST_F(EndPlayTest, EveryGameOverOpensTheBannerFromNothing) {
    for (int game = 1; game <= 3; ++game) {
        SCOPED_TRACE(testing::Message() << "game over " << game);
        // Nothing but the answer between one game over and the next resets the banner.
        ResetGameState();
        SceneNumber = 2;
        PreviousScene = 2;
        Lives = 0;
        ContinuePrompt = 1;
        AnswerNo();
        const uint32_t start = plat::TimeGetTime();
        // Frames 100 ms apart; the 20000 ms cap only stops the loop if the title never comes.
        for (uint32_t elapsed = 0; SceneNumber == 2 && elapsed < 20000; elapsed += 100) {
            plat::headless::SetClock(start + elapsed);
            FrameSeconds = 0.1f;
            DrawGameOverBanner();
            CheckEndOfPlay();
        }
        // The loop stops the moment the scene changes, so the elapsed time is exactly the
        // nine-second wait.
        EXPECT_EQ(plat::TimeGetTime() - start, 9000u);
        // Nine seconds of frames at 30 pixels a second: 90 draws, the last at height 267.
        EXPECT_NEAR(GameOverBannerHeight, 270.0f, 1e-2);
        ExpectTitle();
    }
}

TEST_F(EndPlayTest, TheBannerIsStretchedAbout240AndGrowsWithTheFrameTime) {
    struct Case {
        float height;
        int top, rows;
    };
    // Rows are the height cut to whole pixels and the top is 240 minus half the height, cut down:
    // 15 gives 232.5, so top 232 and 15 rows; 267.5 gives 106.25, so top 106 and 267 rows.
    const Case cases[] = {{15, 232, 15}, {100.9f, 190, 100}, {267.5f, 106, 267}, {1, 239, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height);
        GameOver = 1;
        GameOverBannerHeight = c.height;
        FrameSeconds = 0.25f;
        Backdrop();
        DrawGameOverBanner();
        // The banner grows 30 pixels a second: 0.25 s adds 7.5.
        EXPECT_FLOAT_EQ(GameOverBannerHeight, c.height + 7.5f);
        const int bottom = c.top + c.rows - 1;
        // The banner spans columns 170 to 469, 300 pixels wide; both ends and the middle are
        // checked on its first and last row.
        for (int x : {170, 320, 469}) {
            EXPECT_EQ(BackPixel(x, c.top), kBannerPixel) << x;
            EXPECT_EQ(BackPixel(x, bottom), kBannerPixel) << x;
            EXPECT_EQ(BackPixel(x, c.top - 1), kBackground) << x;
            EXPECT_EQ(BackPixel(x, bottom + 1), kBackground) << x;
        }
        EXPECT_EQ(BackPixel(169, c.top), kBackground);
        EXPECT_EQ(BackPixel(470, c.top), kBackground);
    }

    // Nothing is drawn or grown before the game is over, nor at height 0.
    for (int gameOver : {0, 1}) {
        GameOver = gameOver;
        GameOverBannerHeight = gameOver ? 0.0f : 50.0f;
        Backdrop();
        DrawGameOverBanner();
        // At height 0 in a game over the banner grows to 7.5 but nothing is drawn this frame.
        EXPECT_EQ(GameOverBannerHeight, gameOver ? 7.5f : 50.0f);
        for (int y = 0; y < 480; y += 1) ASSERT_EQ(BackPixel(320, y), kBackground) << y;
    }
}

TEST_F(EndPlayTest, TheCountdownEndsInAShortGameOver) {
    // A declined continue with lives left does not start the game over directly; an armed slot
    // counts down instead.
    ContinueDeclined = 1;
    Lives = 3;
    EndCountdown = 2;
    // A wait of 0 ms leaves the slot over at once.
    kuSystem::SetWait(kGameOverWaitSlot, 0);
    CheckEndOfPlay();
    // With the slot over, the first call counts 2 down to 1 and leaves the slot not over.
    EXPECT_EQ(EndCountdown, 1);
    EXPECT_EQ(GameOver, 0);
    EXPECT_EQ(kuSystem::IsWaitOver(kGameOverWaitSlot), 0);

    plat::headless::AdvanceClock(1000);
    CheckEndOfPlay();
    // A second later the count reaches 0 and the game over starts with its banner at height 0; the
    // title comes 3000 ms after that.
    EXPECT_EQ(EndCountdown, 0);
    EXPECT_EQ(GameOver, 1);
    EXPECT_EQ(GameOverBannerHeight, 0.0f);
    ExpectStillInStage();

    plat::headless::AdvanceClock(2999);
    CheckEndOfPlay();
    ExpectStillInStage();
    plat::headless::AdvanceClock(1);
    CheckEndOfPlay();
    ExpectTitle();
    EXPECT_EQ(GameOverSeconds, 0.0f);  // this game over never went through the direct start
}

TEST_F(EndPlayTest, AnyOtherOverSlotOrThirtySecondsOfGameOverReturnToTheTitle) {
    struct Case {
        const char* what;
        int declined, gameOver;
        bool armOver;
        float seconds;
        bool title;
    };
    const Case cases[] = {
        {"nothing pending", 0, 0, false, 0.0f, false},
        {"slot over, not declined", 0, 0, true, 0.0f, true},
        {"slot over, game over", 1, 1, true, 0.0f, true},
        {"29.9 seconds", 0, 0, false, 29.9f, false},
        {"30 seconds", 0, 0, false, 30.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGameState();
        SceneNumber = 2;
        PreviousScene = 2;
        Lives = 3;
        ContinueDeclined = c.declined;
        GameOver = c.gameOver;
        GameOverSeconds = c.seconds;
        // The slot is disarmed first, so only the cases that arm it find it over.
        kuSystem::InitWait(kGameOverWaitSlot);
        if (c.armOver) kuSystem::SetWait(kGameOverWaitSlot, 0);
        CheckEndOfPlay();
        if (c.title) {
            ExpectTitle();
            // Thirty seconds of game over zeroes the time on the way to the title; an over slot
            // leaves it as it was.
            EXPECT_EQ(GameOverSeconds, c.seconds >= 30.0f ? 0.0f : c.seconds);
        } else {
            ExpectStillInStage();
            EXPECT_EQ(GameOverSeconds, c.seconds);
        }
        EXPECT_EQ(GameOver, c.gameOver);
        // None of these paths touches the countdown, which keeps the 800 that the reset gives it.
        EXPECT_EQ(EndCountdown, 800);
    }
}

}  // namespace
