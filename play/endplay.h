// The end of a game: the continue prompt when the lives run out, the game-over banner, and the
// timed return to the title. Every stage calls DrawGameOverBanner and CheckContinue just before
// the present and CheckEndOfPlay at the end of its frame; the Y/N answer itself is taken by the
// paused stage frame.
#pragma once
#include <cstdint>

// Wait slot that times the game-over display.
constexpr int kGameOverWaitSlot = 1;
constexpr uint32_t kGameOverMs = 9000;
constexpr uint32_t kCountdownFinalMs = 3000;
constexpr uint32_t kCountdownStepMs = 1000;
// The game-over display gives up after this many seconds of accumulated frame time.
constexpr float kGameOverSecondsLimit = 30.0f;
constexpr float kBannerGrowth = 30.0f;  // pixels per second

// Puts up the continue prompt once the lives are used up: pauses the stage, blocks the input,
// stops the ship and parks ship 1's shots.
void CheckContinue();

// While the game is over, draws the banner opening from the middle of the screen.
void DrawGameOverBanner();
// The banner at a height of its own, which then grows; the ending keeps one apart.
void DrawBanner(float& height);

// Starts the game over after a declined continue, and returns to the title when its time is up.
void CheckEndOfPlay();
