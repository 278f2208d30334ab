#include "play/ship.h"

#include "engine/draw/draw.h"
#include "engine/sound/sound.h"
#include "engine/system/system.h"
#include "play/death.h"
#include "state/reset.h"
#include "state/shots.h"
#include "state/sprites.h"
#include "state/state.h"

ReplayFrame PlayerReplayBuffer[kReplayFrames];

namespace {

constexpr int kBankLevel = 3;
constexpr int kBankFullRight = 0;
constexpr int kBankFullLeft = 6;

// Where the lock-on aim point sits relative to the ship's corner.
constexpr int kLockOffsetX = 120;
constexpr int kLockOffsetY = 270;

float Clamp(float value, float low, float high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

void RecordMove() {
    PlayerBankFrame += PlayerBankStep;
    if (PlayerBankFrame < kBankFullRight) PlayerBankFrame = kBankFullRight;
    if (PlayerBankFrame > kBankFullLeft) PlayerBankFrame = kBankFullLeft;
    if (PlayerBankFrame == kBankLevel) PlayerBankStep = 0;

    PlayerX = Clamp(PlayerX + PlayerVX * FrameSeconds, kShipMinX, kShipMaxX);
    PlayerY = Clamp(PlayerY + PlayerVY * FrameSeconds, kShipMinY, kShipMaxY);
    PlayerVX = 0;
    PlayerVY = 0;

    // Fully banked, the step turns round, so once the stick is let go the ship rolls back to level.
    if (PlayerBankFrame == kBankFullRight || PlayerBankFrame == kBankFullLeft) PlayerBankStep = -PlayerBankStep;

    if (PlayerReplayIndex >= 0 && PlayerReplayIndex < kReplayFrames) {
        ReplayFrame& frame = PlayerReplayBuffer[PlayerReplayIndex];
        frame.bankFrame = PlayerBankFrame;
        frame.x = PlayerX;
        frame.y = PlayerY;
        ++PlayerReplayIndex;
    }
}

// Past the run's last record the ship stays where that record put it.
void PlayBackMove() {
    if (PlayerReplayIndex >= 0 && PlayerReplayIndex < PlayerReplayEnd && PlayerReplayIndex < kReplayFrames) {
        const ReplayFrame& frame = PlayerReplayBuffer[PlayerReplayIndex];
        PlayerBankFrame = frame.bankFrame;
        PlayerX = frame.x;
        PlayerY = frame.y;
        ++PlayerReplayIndex;
    }
}

void DrawShip() {
    // A recorded frame outside 0..6 would read beside the picture: keep to its seven cells.
    int bank = PlayerBankFrame;
    if (bank < kBankFullRight) bank = kBankFullRight;
    if (bank > kBankFullLeft) bank = kBankFullLeft;
    const int left = kShipWidth * bank;
    kuDraw::KeyBlt(static_cast<int>(PlayerX), static_cast<int>(PlayerY), PlayerShipSprite, left, 0,
                   left + kShipWidth, kShipHeight);
}

}  // namespace

void MovePlayer() {
    if (ReplayMode == 1)
        PlayBackMove();
    else
        RecordMove();
}

void DrawPlayer() {
    if (PlayerAlive == 1 && PlayerInvincible == 1) {
        ++InvincibleFrames;
        DrawShip();
        if (InvincibleFrames >= kInvincibleFrameCount) {
            InvincibleFrames = 0;
            PlayerAlive = 1;
            PlayerInvincible = 0;
            ResetDeathFragments();
        }
    } else if (PlayerAlive == 1) {
        DrawShip();
    } else if (PlayerInvincible == 1) {
        // Enemy bullets clear the flag whatever the invincibility; this hit did not count.
        PlayerAlive = 1;
    } else {
        // Dead: the burst runs until it revives the ship. The ship stands still meanwhile, the hit
        // sound restarts every frame and the power-up's effects are lost.
        UpdateDeathBurst();
        DrawDeathFragments();
        MoveDeathFragments();
        PlayerVX = 0;
        PlayerVY = 0;
        kuSound::Play(HitSound, -1);
        PowerUpItem.ShotPower1 = 0;
        PowerUpItem.ShotPower2 = 0;
        PowerUpItem.count = 0;
    }
}

void UpdateLockOrigin() {
    if (PlayerAlive != 1 || (ShipType != 1 && ShipType != 2)) return;
    LockOrigin.x = static_cast<int32_t>(PlayerX) - kLockOffsetX;
    LockOrigin.y = static_cast<int32_t>(PlayerY) - kLockOffsetY;
}
