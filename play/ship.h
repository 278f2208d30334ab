// The player's ship: its move (or the replay of a recorded run), its picture and the lock-on aim
// point placed ahead of it. The ship itself is a set of game-state variables (state/state.h).
#pragma once
#include <cstdint>

// One frame of the ship's recorded path: where the move left it.
struct ReplayFrame {
    int32_t bankFrame;
    float x;
    float y;
    int32_t spare[6];  // never written or read
};

// Long enough for the whole first stage; recording stops when it is full.
constexpr int kReplayFrames = 32000;

extern ReplayFrame PlayerReplayBuffer[kReplayFrames];

// The ship's cell and the bounds its top-left corner keeps to.
constexpr int kShipWidth = 60;
constexpr int kShipHeight = 70;
constexpr float kShipMinX = 100.0f;
constexpr float kShipMaxX = 480.0f;
constexpr float kShipMinY = 100.0f;
constexpr float kShipMaxY = 420.0f;

// The speed the controls give each ship type along an axis, in pixels per second.
constexpr float kShip1Speed = 177.0f;
constexpr float kShip2Speed = 200.0f;

// Frames the invincibility after a respawn or a continue lasts.
constexpr int kInvincibleFrameCount = 249;

// Recording: moves the ship by the speed the controls set this frame (play/input.cpp), inside the
// bounds above, and clears that speed; steps the bank frame by the bank step the controls set, which
// turns round at full bank and stops at level, so a released stick rolls the ship back; then stores
// where the ship ended up. Playback: puts the ship where the recording says, and past the end of the
// recorded run leaves it where the run's last record put it.
void MovePlayer();

// Draws the ship, counts down the invincibility, and undoes a hit taken while invincible; a ship hit
// otherwise gets the death burst (play/death.h) instead.
void DrawPlayer();

// Places the lock-on aim point ahead of the living ship.
void UpdateLockOrigin();
