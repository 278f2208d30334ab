#include "play/ending.h"

#include "collision/collision.h"
#include "engine/draw/draw.h"
#include "engine/music/music.h"
#include "engine/system/system.h"
#include "play/endplay.h"
#include "play/input.h"
#include "play/scenes.h"
#include "play/ship.h"
#include "state/background.h"
#include "state/reset.h"
#include "state/scene_numbers.h"
#include "state/score.h"
#include "state/shots.h"
#include "state/sprites.h"
#include "state/state.h"

int32_t EndingFrame = 0;
float EndingBannerHeight = 0.0f;

namespace {

constexpr float kClockRate = 9.0f;    // stage-clock units per second
constexpr float kClockEnd = 4455.0f;  // the ending gives up after 495 seconds
constexpr int32_t kCardLastFrame = 600;
constexpr int32_t kCycleEnd = 3001;
constexpr int kPictures = 12;
constexpr int kSpaceKey = 32;

int* const kPictureSprites[kPictures] = {&BCG1Sprite, &BCG2Sprite, &BCG3Sprite,  &BCG4Sprite,
                                         &BCG5Sprite, &BCG6Sprite, &BCG7Sprite,  &BCG8Sprite,
                                         &BCG9Sprite, &BCG10Sprite, &BCG11Sprite, &BCG12Sprite};

// Straight to the title: no capture and no transition.
void SwitchToTitle() {
    SceneNumber = kTitleScene;
    PreviousScene = 0;
}

}  // namespace

void RunEndingScene(int) {
    if (FirstFrameFlag) {
        kuMusic::Play(kEndingMusic, 1);
        EndingBannerHeight = 30.0f;
        StageClock = 0.0f;
    }
    kuDraw::Clear();
    StageClock += kClockRate * FrameSeconds;
    EndingFrame += 1;

    if (EndingFrame >= 0 && EndingFrame <= kCardLastFrame) {
        kuDraw::KeyBlt(170, 100, MYGOODNSprite, 0, 0, 300, 100);
        UpdateStarStreaks(80, 80);
        DrawPlayerShots();
        DrawPlayer();
        DrawHud();
    }
    // Neighbouring pictures share their end frame; the later one is drawn over the earlier.
    for (int k = 1; k <= kPictures; ++k) {
        if (400 + 200 * k <= EndingFrame && EndingFrame <= 600 + 200 * k)
            kuDraw::KeyBlt(100, 0, *kPictureSprites[k - 1], 0, 0, 440, 480);
    }
    if (EndingFrame >= kCycleEnd) EndingFrame = 0;
    if (GameOver) DrawBanner(EndingBannerHeight);
    kuDraw::Present();

    HandleKeyboardInput();
    HandleJoystickInput();
    MovePlayer();
    CheckCollisions();

    if (StageClock > kClockEnd) {
        kuMusic::Stop();
        ResetGameState();
        SwitchToTitle();
    }
    // The music goes on into the title, and the key stays read.
    if (LastKey == kSpaceKey) {
        ResetGameState();
        ResetNewGame();
        SwitchToTitle();
    }
}
