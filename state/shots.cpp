#include "state/shots.h"

#include "engine/draw/blend.h"
#include "engine/draw/draw.h"
#include "engine/sound/sound.h"
#include "state/sprites.h"
#include "state/state.h"

ShotReplayRecord ShotReplayBuffer[kShotSlots][kShotReplayRecords];
ShotRecord Ship2ExtraShots[kShip2ExtraRows][kShotSlots];

namespace {

// Shots leave from just above the ship's nose and climb at the same rate; only the side rows and
// where they start differ between the ships.
constexpr int kShotRise = 20;
constexpr int kShotStartAbove = 38;
constexpr int kShip1SideOffset = 15;
constexpr int kShip1SideStep = 4;
constexpr int kShip2SideOffset = 30;
constexpr int kShip2SideStep = 6;
constexpr int kShip2ExtraStep = 10;

constexpr int kShotSize = 60;
constexpr int kShip2MainShotWidth = 120;

constexpr int kFlashLeftOfShip = 5;
constexpr int kFlashAboveShip = 15;
constexpr int kFlashWidth = 70;
constexpr int kFlashHeight = 36;

bool ValidSlot(int slot) { return slot >= 0 && slot < kShotSlots; }

// True when the slot was free and now flies.
bool Launch(ShotRecord& shot, int x, int y, int vx) {
    if (shot.active != 0) return false;
    shot.active = 1;
    shot.x = x;
    shot.y = y;
    shot.vy = kShotRise;
    shot.vx = vx;
    return true;
}

// The main rows leave vx as it was: the collision pass never reads it for them.
bool LaunchMain(ShotRecord& shot, int x, int y) {
    if (shot.active != 0) return false;
    shot.active = 1;
    shot.x = x;
    shot.y = y;
    shot.vy = kShotRise;
    return true;
}

void DrawAdded(const ShotRecord& shot, int sprite, int width) {
    if (shot.active) kuDraw::AddBlt(shot.x, shot.y, sprite, 0, 0, width, kShotSize);
}

void DrawKeyed(const ShotRecord& shot, int sprite) {
    if (shot.active) kuDraw::KeyBlt(shot.x, shot.y, sprite, 0, 0, kShotSize, kShotSize);
}

void DrawFlash(int sprite) {
    kuDraw::AddBlt(static_cast<int>(PlayerX) - kFlashLeftOfShip, static_cast<int>(PlayerY) - kFlashAboveShip, sprite,
                   0, 0, kFlashWidth, kFlashHeight);
}

void DrawShip1Shots() {
    for (int slot = 0; slot < kShotSlots; ++slot) {
        DrawKeyed(PlayerShots[kShip1SpareLeftShots][slot], SFLH4Sprite);
        DrawKeyed(PlayerShots[kShip1SpareRightShots][slot], SFLH5Sprite);
        DrawAdded(PlayerShots[kShip1LeftShots][slot], SFLH2Sprite, kShotSize);
        DrawAdded(PlayerShots[kShip1RightShots][slot], SFLH3Sprite, kShotSize);
        DrawAdded(PlayerShots[kShip1MainShots][slot], SFLH1Sprite, kShotSize);
        // The flash goes over slot 0's shots and is shown once per started main shot.
        if (Ship1MuzzleFlash) DrawFlash(FLHSTSprite);
        Ship1MuzzleFlash = 0;
    }
}

void DrawShip2Shots() {
    for (int slot = 0; slot < kShotSlots; ++slot) {
        // Ship 2's flash lies under every shot.
        if (Ship2MuzzleFlash) DrawFlash(FLHST2Sprite);
        DrawAdded(PlayerShots[kShip2LeftShots][slot], FLW2_1Sprite, kShotSize);
        DrawAdded(PlayerShots[kShip2RightShots][slot], FLW3_2Sprite, kShotSize);
        DrawAdded(PlayerShots[kShip2MainShots][slot], FLW1_3Sprite, kShip2MainShotWidth);
        Ship2MuzzleFlash = 0;
    }
}

}  // namespace

void SpawnShip1Shot(int slot) {
    if (!ValidSlot(slot)) return;
    const int x = static_cast<int>(PlayerX);
    const int y = static_cast<int>(PlayerY) - kShotStartAbove;
    if (LaunchMain(PlayerShots[kShip1MainShots][slot], x, y)) {
        Ship1MuzzleFlash = 1;
        kuSound::Play(ShotSound, -1);
    }
    if (PowerUpItem.ShotPower1 == 1) {
        Launch(PlayerShots[kShip1LeftShots][slot], x - kShip1SideOffset, y, kShip1SideStep);
        Launch(PlayerShots[kShip1RightShots][slot], x + kShip1SideOffset, y, kShip1SideStep);
    }
}

void SpawnShip2Shot(int slot) {
    if (!ValidSlot(slot)) return;
    const int x = static_cast<int>(PlayerX);
    const int y = static_cast<int>(PlayerY) - kShotStartAbove;
    // The main shot and the left row share their start; the main shot is twice as wide.
    if (LaunchMain(PlayerShots[kShip2MainShots][slot], x - kShip2SideOffset, y)) {
        Ship2MuzzleFlash = 1;
        kuSound::Play(ShotSound, -1);
    }
    if (PowerUpItem.ShotPower1 == 1) {
        Launch(PlayerShots[kShip2LeftShots][slot], x - kShip2SideOffset, y, kShip2SideStep);
        Launch(PlayerShots[kShip2RightShots][slot], x + kShip2SideOffset, y, kShip2SideStep);
    }
    if (PowerUpItem.ShotPower2 == 1) {
        Launch(Ship2ExtraShots[kShip2ExtraLeftShots][slot], x - kShip2SideOffset, y, kShip2ExtraStep);
        Launch(Ship2ExtraShots[kShip2ExtraRightShots][slot], x + kShip2SideOffset, y, kShip2ExtraStep);
    }
}

void DrawPlayerShots() {
    if (ShipType == 1)
        DrawShip1Shots();
    else if (ShipType == 2)
        DrawShip2Shots();
}
