// Records of the player's weapons and of the ship's death burst: the shots of both ships, the
// fragments the ship bursts into and the pieces a bomb throws out. Like the enemies' records they
// are fixed global arrays, taken by setting their active (launched) flag and given back by parking
// them at the park point (state/park.h), off the screen.
//
// Positions are the top-left corner of the sprite in screen pixels, y growing downwards; angles are
// radians. Every field is one 32-bit word.
#pragma once
#include <cstdint>

// ---- Shots ----------------------------------------------------------------------------------------

// One shot, moved in whole pixels per frame.
struct ShotRecord {
    int32_t x;
    int32_t y;
    int32_t vx;      // sideways step per frame; the array fixes the side it goes to
    int32_t vy;      // upward step per frame
    int32_t active;
};

// Eight arrays of 13 slots, numbered as the collision pass tests them: ship 2's main, left and right
// rows, then ship 1's main, left and right rows and its two spare rows, which nothing fires.
constexpr int kShotArrays = 8;
constexpr int kShotSlots = 13;
constexpr int kShip2MainShots = 0;
constexpr int kShip2LeftShots = 1;
constexpr int kShip2RightShots = 2;
constexpr int kShip1MainShots = 3;
constexpr int kShip1LeftShots = 4;
constexpr int kShip1RightShots = 5;
constexpr int kShip1SpareLeftShots = 6;
constexpr int kShip1SpareRightShots = 7;

extern ShotRecord PlayerShots[kShotArrays][kShotSlots];

// ---- Death burst ----------------------------------------------------------------------------------

// One fragment of the burst: a 60x60 cell of "GFBAK1.BMP" flying out from where the ship died.
struct DeathFragment {
    int32_t spare1;     // cleared by the resets, otherwise unused
    float x;
    float y;
    int32_t spare2;     // cleared by the resets, otherwise unused
    int32_t spare3;
    float dx;           // from the launch point to the screen point (20, 20): sets the heading
    float dy;
    float x0;           // launch point, kept but never read
    float y0;
    float angle;
    float speed;        // pixels per second
    int32_t launched;   // 1 while the fragment flies
    int32_t column;     // animation cell
    int32_t row;
    int32_t animCount;  // 0 to 14
    int32_t timer;      // burst frames counted
    int32_t spare4;     // cleared by the resets
    int32_t spare5;
};

// Five rings of 16: ring k is fragments 16k to 16k + 15.
constexpr int kDeathFragmentCount = 80;
constexpr int kDeathFragmentRingSize = 16;

extern DeathFragment DeathFragments[kDeathFragmentCount];

// ---- Bomb -----------------------------------------------------------------------------------------

// One piece of a bomb: an 80x80 picture flying straight out from the ship.
struct BombPiece {
    int32_t x;
    int32_t y;
    int32_t spare1;     // cleared by the reset, otherwise unused
    int32_t spare2;
    int32_t speed;      // pixels per frame
    int32_t spare3;
    int32_t spare4;
    int32_t active;
    float dx;           // cleared at launch; nothing reads them
    float dy;
    int32_t spare5;
    int32_t spare6;
    float angle;
};

// Eight waves of ten: wave r is pieces 10r to 10r + 9.
constexpr int kBombPieceCount = 80;
constexpr int kBombWaveSize = 10;

extern BombPiece BombPieces[kBombPieceCount];
