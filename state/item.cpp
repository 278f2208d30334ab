#include "state/item.h"

#include <cstdlib>

#include "engine/draw/blend.h"
#include "engine/sound/sound.h"
#include "engine/system/system.h"
#include "state/field.h"
#include "state/park.h"
#include "state/sprites.h"
#include "state/state.h"

namespace {

constexpr int kItemSize = 60;
constexpr int kSpawnLeft = 130;
constexpr int kSpawnSpread = 320;
constexpr float kSpawnTop = -60.0f;
constexpr int kSlowestFall = 100;
constexpr int kFallSpread = 130;

void Park() {
    PowerUpItem.active = 0;
    PowerUpItem.x = kParkX;
    PowerUpItem.y = kParkY;
}

// What the item gives grows with the items seen since the last death. The rules fall through one
// into the next on purpose: an item that came before a death (count 0) also passes the count-1 rule
// and so gives two bombs, and from the third item on both of the last two rules give one.
void ApplyItem() {
    PowerUpItemRecord& item = PowerUpItem;
    if (item.count == 0) {
        item.ShotPower1 = 1;
        item.ShotPower2 = 0;
        item.count = 1;
        ++Bombs;
    }
    if (item.count == 1) {
        item.ShotPower1 = 1;
        item.ShotPower2 = 0;
        ++Bombs;
    }
    if (item.count >= 2) {
        item.ShotPower1 = 1;
        item.ShotPower2 = 0;
        ++Bombs;
    }
    if (item.count >= 3) {
        item.ShotPower1 = 1;
        item.ShotPower2 = 1;
        ++Bombs;
    }
    item.collected = 0;
    item.spare3 = 0;
    item.spare4 = 0;
    Park();
}

}  // namespace

void SpawnPowerUpItem() {
    PowerUpItemRecord& item = PowerUpItem;
    if (item.active) return;
    item.x = static_cast<float>(kSpawnLeft + std::rand() % kSpawnSpread);
    item.y = kSpawnTop;
    item.fallSpeed = static_cast<float>(kSlowestFall + std::rand() % kFallSpread);
    item.active = 1;
    item.collected = 0;
    item.spare3 = 0;
    item.spare4 = 0;
    ++item.count;
}

void MovePowerUpItem() {
    if (PowerUpItem.active) PowerUpItem.y += PowerUpItem.fallSpeed * FrameSeconds;
    if (PowerUpItem.y > kFieldBottom) Park();
}

void CollectPowerUpItem() {
    PowerUpItem.collected = 1;
    kuSound::Play(HitSound, -1);
}

void DrawPowerUpItem() {
    if (PowerUpItem.collected) {
        ApplyItem();
        return;
    }
    kuDraw::AddBlt(static_cast<int>(PowerUpItem.x), static_cast<int>(PowerUpItem.y), SPOWER1Sprite, 0, 0, kItemSize,
                   kItemSize);
}
