#include "play/death.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/draw/blend.h"
#include "engine/system/system.h"
#include "state/aim.h"
#include "state/field.h"
#include "state/park.h"
#include "state/player.h"
#include "state/sprites.h"
#include "state/state.h"

// The rings fill the fragment array, ring by ring: a fragment past the last ring would never fly,
// and a ring past the array's end would be written beyond it.
static_assert(kDeathRingCount * kDeathFragmentRingSize == kDeathFragmentCount,
              "the death burst's rings do not fill its fragments");

namespace {

constexpr double kRingStep = 2.0 * kPi<double> / kDeathFragmentRingSize;  // 22.5 degrees

// The point every heading is measured from: fragment 0 of each ring flies at it.
constexpr float kAimX = 20.0f;
constexpr float kAimY = 20.0f;

constexpr int kLastRing = kDeathRingCount - 1;
constexpr int kReviveUntil = 250;

constexpr int kCellSize = 60;
constexpr int kRowZeroLastCount = 7;  // animation counts 1..7 step along row 0
constexpr int kRowOneFirstCount = 8;  // counts 8..14 step along row 1, from its second cell
constexpr int kRowOneLastCount = 14;
constexpr int kAnimationLength = 15;

// Fragments leave the burst once their corner is outside this box.
constexpr float kLeaveLeft = -60.0f;
constexpr float kLeaveRight = 510.0f;
constexpr float kLeaveTop = -60.0f;
constexpr float kLeaveBottom = kFieldBottom;

void Launch(DeathFragment& f, int index) {
    f.launched = 1;
    f.x = f.x0 = PlayerX;
    f.y = f.y0 = PlayerY;
    f.speed = kDeathFragmentSpeed;
    f.dx = kAimX - f.x;
    f.dy = kAimY - f.y;
    // The index, not the place in the ring, turns the heading: whole turns between rings leave
    // every ring flying the same 16 directions. The heading is worked and turned in double and
    // rounded once, where the small enemies' fans round the aim before they turn it.
    f.angle = static_cast<float>(AimHeading<double>(f.dx, f.dy, index * kRingStep));
}

}  // namespace

void UpdateDeathBurst() {
    for (DeathFragment& f : DeathFragments) {
        ++f.timer;
        if (f.timer >= kRespawnFrame && f.timer <= kReviveUntil) {
            PlayerAlive = 1;
            PlayerInvincible = 1;
        }
    }
    for (int ring = 0; ring < kDeathRingCount; ++ring) {
        for (int slot = 0; slot < kDeathFragmentRingSize; ++slot) {
            const int index = ring * kDeathFragmentRingSize + slot;
            DeathFragment& f = DeathFragments[index];
            if (f.timer != kDeathRingLaunchFrames[ring] || f.launched != 0) continue;
            if (ring == kLastRing) {
                // No floor at zero: a death can drive the lives and the score below it. The score
                // stops at the int range's end, which endless deaths would otherwise pass.
                Lives -= 1;
                Score = static_cast<int>(std::max<int64_t>(int64_t{Score} - kDeathScorePenalty, INT32_MIN));
            }
            Launch(f, index);
        }
    }
}

void DrawDeathFragments() {
    for (DeathFragment& f : DeathFragments) {
        kuDraw::AddBlt(static_cast<int>(f.x), static_cast<int>(f.y), GFBAK1Sprite, kCellSize * f.column,
                       kCellSize * f.row, kCellSize * f.column + kCellSize, kCellSize * f.row + kCellSize);
        ++f.animCount;
        if (f.animCount <= kRowZeroLastCount) {
            ++f.column;
            f.row = 0;
        }
        if (f.animCount == kRowOneFirstCount) f.column = 0;
        if (f.animCount >= kRowOneFirstCount && f.animCount <= kRowOneLastCount) {
            ++f.column;
            f.row = 1;
        }
        if (f.animCount >= kAnimationLength) {
            f.column = 0;
            f.row = 0;
            f.animCount = 0;
        }
    }
}

void MoveDeathFragments() {
    for (DeathFragment& f : DeathFragments) {
        if (f.launched == 0) continue;
        f.y += std::sin(f.angle) * f.speed * FrameSeconds;
        f.x += std::cos(f.angle) * f.speed * FrameSeconds;
        if (f.x > kLeaveRight || f.x < kLeaveLeft || f.y > kLeaveBottom || f.y < kLeaveTop) {
            f.launched = 0;
            f.x = kParkX;
            f.y = kParkY;
        }
    }
}
