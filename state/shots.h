// The player's shots: starting them from the fire chain, and drawing them with the muzzle flash.
// Moving them, retiring them above the screen and the hit tests are the collision pass's work.
#pragma once
#include <cstdint>

#include "state/player.h"

// One recorded height of a ship-1 main shot, and whether the slot flew in that frame. The record
// keeps the width the replay data has always had.
struct ShotReplayRecord {
    int32_t y;
    int32_t live;
    int32_t spare[7];  // never written or read
};

// Indexed [slot of ship 1's main row][ReplayIndex]; the collision pass writes one record per slot
// and frame while a run is recorded and reads them back, frame by frame, when it is replayed. Both
// walks stop for good at the last record, a playback at the last one its run recorded.
constexpr int kShotReplayRecords = 32000;
extern ShotReplayRecord ShotReplayBuffer[kShotSlots][kShotReplayRecords];

// Ship 2's two extra rows, started under the second shot power. Nothing moves, draws, tests or
// parks them yet, so a slot started once stays taken.
constexpr int kShip2ExtraRows = 2;
constexpr int kShip2ExtraLeftShots = 0;
constexpr int kShip2ExtraRightShots = 1;
extern ShotRecord Ship2ExtraShots[kShip2ExtraRows][kShotSlots];

// Start slot `slot` (0 to 12) of the ship's main row and, with the first shot power, of its side
// rows; each row's slot only when it is free. A slot outside 0..12 starts nothing.
void SpawnShip1Shot(int slot);
void SpawnShip2Shot(int slot);

// Draws the live shots of the current ship and, once, the muzzle flash of a main shot just started.
// Any other ship type (the title) draws nothing.
void DrawPlayerShots();
