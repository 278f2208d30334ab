#include <cmath>
#include <cstdlib>
#include <numbers>

#include "bosses/boss.h"
#include "enemies/inventory.h"
#include "enemies/kill.h"
#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "game/score.h"
#include "game/sprites.h"
#include "game/state.h"
#include "homing/homing.h"

namespace {

constexpr float kParkX = -500.0f;
constexpr float kParkY = 500.0f;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kMissileScore = 300;
// The J shape's drift clock: it runs 260 a second while the missile steers, the drift lasts while it
// is at most 30, and then it jumps out of reach until the next launch.
constexpr float kDriftClockRate = 260.0f;
constexpr float kDriftEnd = 30.0f;
constexpr float kDriftDone = 300.0f;

bool OnScreen(const HomingSetRow& set, const LockMarker& m) {
    return 0 < m.x && m.x < set.xBound && 0 < m.y && m.y < 480;
}

void Park(HomingMissile& missile) {
    missile.active = 0;
    missile.x = kParkX;
    missile.y = kParkY;
}

float SpeedFor(const HomingSetRow& set, float current) {
    switch (set.shape) {
    case HomingShape::J: return ShipType == 1 ? 600.0f : ShipType == 2 ? 700.0f : current;
    case HomingShape::AG: return 750.0f;
    case HomingShape::Boss: return 600.0f;
    }
    return current;
}

// Every record of the set still inside its drift window slides sideways and down at its own speed.
void Drift(const HomingSetRow& set) {
    for (int k = 0; k < 3 && k < set.count; ++k) {
        HomingMissile& other = set.missiles[k];
        if (other.launchTimer > kDriftEnd) continue;
        other.x += static_cast<float>(set.drift[k]) * other.speed * FrameSeconds / 2.0f;
        other.y += other.speed * FrameSeconds / 10.0f;
    }
}

void Steer(HomingMissile& missile, const LockMarker& marker) {
    missile.aimDx = static_cast<float>(marker.x + 20) - missile.x;
    missile.aimDy = static_cast<float>(marker.y + 20) - missile.y;
    // Straight above or on the spot counts as upwards, so the aim never divides by zero.
    float heading = missile.aimDx == 0.0f ? kPi / 2.0f : std::atan(missile.aimDy / missile.aimDx);
    if (missile.aimDx < 0.0f || (missile.aimDx == 0.0f && missile.aimDy <= 0.0f)) heading += kPi;
    missile.heading = heading;
}

// The bosses' hit notices, by boss number.
void (*const kBossHitNotices[8])() = {OnBoss1Hit, OnBoss2Hit, OnBoss3Hit, OnBoss4Hit,
                                      OnBoss5Hit, OnBoss6Hit, OnBoss7Hit, OnBoss8Hit};

void Hit(const HomingSetRow& set, int i) {
    LockMarker& marker = set.markers[i];
    Park(set.missiles[i]);
    marker.locked = 0;
    marker.x = static_cast<int32_t>(kParkX);
    marker.y = static_cast<int32_t>(kParkY);
    if (set.zako) {
        KillZako(*set.zako, i);
        AddScore(kMissileScore);
    } else {
        kBossHitNotices[set.bossNumber - 1]();
        AddScore(kMissileScore);
        set.boss->hp -= set.damage * FrameSeconds;
    }
}

// Seven segments from the ship to the marker, thinning as they go, in random blues and greens.
void DrawLightning(const HomingMissile& missile, const LockMarker& marker) {
    const int r1 = std::rand() % 5;
    const int r2 = std::rand() % 5;
    const int x0 = static_cast<int>(PlayerX) + 27 + r1 - r2;
    const int y0 = static_cast<int>(PlayerY) + 40;
    const int dx = static_cast<int>(missile.launchDx);
    const int dy = static_cast<int>(missile.launchDy);
    const int a = (2 * dx) / 9, b = (3 * dx) / 9, c = dx / 9, p = dy / 9, q = (2 * dy) / 9;
    const int green = 155 - std::rand() % 100;
    const int blue = 255 - std::rand() % 100;
    const int points[8][2] = {{x0, y0},
                              {x0 + a + b, y0},
                              {x0 + a + 2 * b, y0 + p},
                              {x0 + a + 2 * b + c, y0 + 2 * p},
                              {x0 + a + 2 * b + c, y0 + 2 * p + q},
                              {x0 + a + 2 * b, y0 + 2 * p + 2 * q},
                              {x0 + a + 2 * b, y0 + 2 * p + 3 * q},
                              {marker.x + 29, marker.y + 29}};
    constexpr int kWidths[7] = {7, 6, 5, 4, 3, 2, 2};
    for (int s = 0; s < 7; ++s) {
        const int segmentBlue = s == 0 ? 255 : blue;
        const plat::ColorRef colour =
            static_cast<plat::ColorRef>((segmentBlue << 16) | (green << 8));
        kuDraw::Line(points[s][0], points[s][1], points[s + 1][0], points[s + 1][1], colour, kWidths[s]);
    }
}

}  // namespace

void LaunchHomingSet(const HomingSetRow& set) {
    for (int i = 0; i < set.count; ++i) {
        HomingMissile& missile = set.missiles[i];
        const LockMarker& marker = set.markers[i];
        if (!OnScreen(set, marker) || missile.active != 0 || marker.locked == 0) continue;
        missile.active = 1;
        missile.x = PlayerX + set.startDx;
        missile.y = PlayerY + set.startDy;
        missile.speed = SpeedFor(set, missile.speed);
        if (set.shape == HomingShape::J) {
            if (ShipType == 1 || ShipType == 2) missile.launchTimer = 0.0f;
            missile.launchDx = static_cast<float>(marker.x + 20) - missile.x;
            missile.launchDy = static_cast<float>(marker.y + 20) - missile.y;
        }
    }
}

void MoveHomingSet(const HomingSetRow& set) {
    for (int i = 0; i < set.count; ++i) {
        HomingMissile& missile = set.missiles[i];
        const LockMarker& marker = set.markers[i];
        if (missile.active != 0) {
            if (OnScreen(set, marker)) {
                if (set.shape == HomingShape::J) {
                    missile.launchTimer += kDriftClockRate * FrameSeconds;
                    Drift(set);
                    if (missile.launchTimer > kDriftEnd) missile.launchTimer = kDriftDone;
                }
                Steer(missile, marker);
            }
            missile.y += std::sin(missile.heading) * missile.speed * FrameSeconds;
            missile.x += std::cos(missile.heading) * missile.speed * FrameSeconds;
        }
        if (missile.x + 20.0f < 100.0f || missile.x > static_cast<float>(set.xBound) || missile.y + 20.0f < 0.0f ||
            missile.y > 480.0f || BombActive == 1) {
            Park(missile);
        }
        const float offsetX = missile.x - static_cast<float>(marker.x);
        const float offsetY = missile.y - static_cast<float>(marker.y);
        if (missile.active != 0 && offsetX >= 10.0f && offsetX <= 30.0f && offsetY >= static_cast<float>(set.hitY) &&
            offsetY <= 30.0f) {
            Hit(set, i);
        }
    }
}

void DrawHomingSet(const HomingSetRow& set) {
    const int look = ShipType == 1 ? 0 : ShipType == 2 ? 1 : 2;
    for (int i = 0; i < set.count; ++i) {
        const HomingMissile& missile = set.missiles[i];
        if (missile.active == 0) continue;
        switch (set.look[look]) {
        case HomingLook::Sprite:
            kuDraw::KeyBlt(static_cast<int>(missile.x), static_cast<int>(missile.y), FLZ01_lSprite, 0, 0, 20, 60);
            break;
        case HomingLook::Lightning: DrawLightning(missile, set.markers[i]); break;
        case HomingLook::Nothing: break;
        }
    }
}

// Each routine finds its row once.
#define HOMING_DEFINE(T, row)                                                  \
    void DrawHoming##T(int) {                                                  \
        static const HomingSetRow& set = *FindHomingSet(row);                  \
        DrawHomingSet(set);                                                    \
    }                                                                          \
    void LaunchHoming##T(int) {                                                \
        static const HomingSetRow& set = *FindHomingSet(row);                  \
        LaunchHomingSet(set);                                                  \
    }                                                                          \
    void MoveHoming##T(int) {                                                  \
        static const HomingSetRow& set = *FindHomingSet(row);                  \
        MoveHomingSet(set);                                                    \
    }
#define HOMING_DEFINE_SMALL(T) HOMING_DEFINE(T, "Zako" #T)
#define HOMING_DEFINE_BOSS(T) HOMING_DEFINE(T, #T)
HOMING_SMALL_SETS(HOMING_DEFINE_SMALL)
HOMING_BOSS_SETS(HOMING_DEFINE_BOSS)
