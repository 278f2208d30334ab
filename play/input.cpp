#include "play/input.h"

#include "engine/input/input.h"
#include "engine/system/system.h"
#include "platform/types.h"
#include "play/ship.h"
#include "state/background.h"
#include "state/shots.h"
#include "state/state.h"

namespace {

constexpr int kKeyZ = 'Z';
constexpr int kKeyX = 'X';

// Polled key states, kept from frame to frame for the whole run.
int LeftKeyState = 0;
int RightKeyState = 0;
int UpKeyState = 0;
int DownKeyState = 0;
int ZKeyState = 0;
int XKeyState = 0;
int ShiftKeyState = 0;
int ControlKeyState = 0;

constexpr int kKeyHeld = 3;

void ClearKeyStates() {
    LeftKeyState = RightKeyState = UpKeyState = DownKeyState = 0;
    ZKeyState = XKeyState = ShiftKeyState = ControlKeyState = 0;
}

// Sideways push of each scenery layer for a move to the left, pixels per second; a move to the
// right pushes the other way. Farther layers drift slower, which gives the field its depth.
constexpr float kStreakPush = 60.0f;
constexpr float kStripPush[kSpareOverlayStrip] = {
    50.0f,  // BACK3P
    55.0f,  // BACK4P
    60.0f,  // BACK5P
    50.0f,  // BACK1P
    55.0f,  // BACK2P
    60.0f,  // BACK6P
    65.0f,  // BACK7P
};

constexpr int kFireTicksPerShot = 4;
constexpr int kFiredSlots = 12;
constexpr int kFireCycle = kFireTicksPerShot * kFiredSlots;
constexpr int kShotLimit = 12;

// False for a ship type that has no speed; the speed then stays as it is.
bool ShipSpeed(float& speed) {
    if (ShipType == 1) {
        speed = kShip1Speed;
        return true;
    }
    if (ShipType == 2) {
        speed = kShip2Speed;
        return true;
    }
    return false;
}

// direction -1 for a move to the left, +1 to the right.
void PushScenery(float direction) {
    for (int strip = 0; strip < kSpareOverlayStrip; ++strip) {
        const float push = -direction * kStripPush[strip];
        for (int i = 0; i < kBackTilesPerStrip; ++i) BackgroundStrips[strip][i].push = push;
    }
    for (int i = 0; i < kStarStreakCount; ++i) StarStreaks[i].push = -direction * kStreakPush;
}

void MoveLeft() {
    PlayerBankStep = 1;
    float speed = 0;
    if (ShipSpeed(speed)) PlayerVX = -speed;
    PushScenery(-1.0f);
}

void MoveRight() {
    PlayerBankStep = -1;
    float speed = 0;
    if (ShipSpeed(speed)) PlayerVX = speed;
    PushScenery(1.0f);
}

void MoveUp() {
    float speed = 0;
    if (ShipSpeed(speed)) PlayerVY = -speed;
}

void MoveDown() {
    float speed = 0;
    if (ShipSpeed(speed)) PlayerVY = speed;
}

// One tick of the ship's fire chain: the next of shot slots 1 to 12 leaves every fourth tick.
void FireTick(int& counter, void (*spawn)(int)) {
    ++counter;
    for (int slot = 1; slot <= kFiredSlots; ++slot) {
        if (counter == kFireTicksPerShot * slot) spawn(slot);
    }
    if (counter == kFireCycle) counter = 0;
}

void Fire() {
    if (FireEnabled != 1 || ShotLimitCount >= kShotLimit) return;
    if (ShipType == 1)
        FireTick(Ship1FireCounter, SpawnShip1Shot);
    else if (ShipType == 2)
        FireTick(Ship2FireCounter, SpawnShip2Shot);
}

void Bomb() {
    if (BombEnabled != 1) return;
    BombActive = 1;
    FireEnabled = 0;
    BombEnabled = 0;
    BombFrame = 0;
}

}  // namespace

void HandleKeyboardInput() {
    kuSystem::KeyState(plat::VK_LEFT, LeftKeyState);
    kuSystem::KeyState(plat::VK_RIGHT, RightKeyState);
    kuSystem::KeyState(plat::VK_UP, UpKeyState);
    kuSystem::KeyState(plat::VK_DOWN, DownKeyState);
    kuSystem::KeyState(kKeyZ, ZKeyState);
    kuSystem::KeyState(kKeyX, XKeyState);
    kuSystem::KeyState(plat::VK_SHIFT, ShiftKeyState);
    kuSystem::KeyState(plat::VK_CONTROL, ControlKeyState);

    if (GameOver) ClearKeyStates();

    if (LeftKeyState == kKeyHeld) MoveLeft();
    if (RightKeyState == kKeyHeld) MoveRight();
    if (UpKeyState == kKeyHeld) MoveUp();
    if (DownKeyState == kKeyHeld) MoveDown();
    if (ShiftKeyState == kKeyHeld) Fire();
    if (ControlKeyState == kKeyHeld) Bomb();
    if (ZKeyState == kKeyHeld) Fire();
    if (XKeyState == kKeyHeld) Bomb();
}

void HandleJoystickInput() {
    int x = 0, y = 0;
    kuInput::Direction(0, x, y);
    if (x == -1) MoveLeft();
    if (x == 1) MoveRight();
    if (y == -1) MoveUp();
    if (y == 1) MoveDown();
    if (kuInput::Button(0, 1)) Fire();
    if (kuInput::Button(0, 2)) Bomb();
}

void ForgetKeyStatesForTesting() { ClearKeyStates(); }
