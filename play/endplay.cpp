/*
 * Ends play: once the lives run out, CheckContinue shows the continue prompt, pauses play and
 * parks the ship's shots, and CheckEndOfPlay then watches the wait in kGameOverWaitSlot. A
 * declined continue starts the game over, which stops the music and arms that wait. The wait's end
 * or GameOverSeconds reaching its limit returns to the title. DrawBanner grows the banner by
 * kBannerGrowth a second.
 */
#include "play/endplay.h"

#include "engine/draw/draw.h"
#include "engine/music/music.h"
#include "engine/system/system.h"
#include "state/park.h"
#include "state/player.h"
#include "state/scene_numbers.h"
#include "state/sprites.h"
#include "state/state.h"

namespace {

constexpr int kPromptX = 220;
constexpr int kPromptY = 190;
constexpr int kPromptWidth = 200;
constexpr int kPromptHeight = 100;

// The banner's strip of "MYMY.BMP", and the box it is stretched to.
constexpr int kBannerLeft = 81;
constexpr int kBannerTop = 70;
constexpr int kBannerRight = 136;
constexpr int kBannerBottom = 80;
constexpr int kBannerX = 170;
constexpr int kBannerWidth = 300;
constexpr int kScreenHeight = 480;

constexpr int kShip1ShotArrays[] = {kShip1MainShots, kShip1LeftShots, kShip1RightShots, kShip1SpareLeftShots,
                                    kShip1SpareRightShots};

// The title's first-frame actions run on the next idle turn.
void ReturnToTitle() {
    kuSystem::InitWait(kGameOverWaitSlot);
    SceneNumber = kTitleScene;
    PreviousScene = 0;
}

void BeginGameOver(uint32_t ms) {
    GameOver = 1;
    GameOverBannerHeight = 0;
    kuMusic::Stop();
    kuSystem::SetWait(kGameOverWaitSlot, ms);
}

}  // namespace

void CheckContinue() {
    // Runs on the first call with no lives left; the ContinuePrompt it sets keeps it from running
    // again.
    if (!(Lives <= 0 && ContinuePrompt == 0)) return;
    // Drawn once: the paused frames that follow leave it on the screen until the answer.
    kuDraw::KeyBlt(kPromptX, kPromptY, CONTINU1Sprite, 0, 0, kPromptWidth, kPromptHeight);
    ContinuePrompt = 1;
    GamePaused = 1;
    InputBlocked = 1;
    PlayerAlive = 0;
    PlayerVX = 0;
    PlayerVY = 0;
    for (int array : kShip1ShotArrays) {
        for (ShotRecord& shot : PlayerShots[array]) {
            shot.active = 0;
            shot.x = static_cast<int32_t>(kParkX);
            shot.y = static_cast<int32_t>(kParkY);
        }
    }
}

void DrawBanner(float& height) {
    // The height is drawn before it grows, and the strip is centred on the screen: height 30 puts
    // its top at (480 - 30) / 2 = 225.
    const int h = static_cast<int>(height);
    kuDraw::StretchKeyBlt(kBannerX, (kScreenHeight - h) / 2, MYMYSprite, kBannerLeft, kBannerTop, kBannerRight,
                          kBannerBottom, kBannerWidth, h);
    height += kBannerGrowth * FrameSeconds;
}

void DrawGameOverBanner() {
    if (GameOver) DrawBanner(GameOverBannerHeight);
}

void CheckEndOfPlay() {
    if (kuSystem::IsWaitOver(kGameOverWaitSlot)) {
        // With the game over shown, or the continue not declined, the ended wait leads straight to
        // the title.
        if (GameOver || ContinueDeclined != 1) {
            ReturnToTitle();
        } else {
            // A countdown to the game over; play starts the game over directly below instead.
            EndCountdown -= 1;
            if (EndCountdown <= 0)
                BeginGameOver(kCountdownFinalMs);
            else
                kuSystem::SetWait(kGameOverWaitSlot, kCountdownStepMs);
        }
    }
    // BeginGameOver sets GameOver, so this runs once and adds just one frame's time to
    // GameOverSeconds.
    if (GameOver == 0 && ContinueDeclined == 1 && Lives <= 0) {
        GameOverSeconds += FrameSeconds;
        BeginGameOver(kGameOverMs);
    }
    if (GameOverSeconds >= kGameOverSecondsLimit) {
        GameOverSeconds = 0;
        ReturnToTitle();
    }
}
