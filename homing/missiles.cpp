/*
 * Runs the homing missiles of each homing set in three passes. The launch pass fires one missile
 * from the player for every on-screen, locked marker whose slot is idle. The move pass steers each
 * live missile at its marker and parks it when it leaves the field or a bomb goes off. The draw
 * pass shows each live missile as a sprite, a lightning bolt or nothing, depending on the ship
 * type. Each set's state lives in the HomingSetRow that HomingSetRowOf returns, with missiles and
 * markers paired by index. A hit kills the small enemy in the same slot or hurts the set's boss,
 * and scores either way; the stage scripts reach all of this through three wrappers per set.
 */
#include <cmath>
#include <cstdlib>

#include "bosses/boss.h"
#include "enemies/kill.h"
#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "homing/homing.h"
#include "state/aim.h"
#include "state/field.h"
#include "state/park.h"
#include "state/score.h"
#include "state/sprites.h"
#include "state/state.h"
#include "state/table_checks.h"

namespace {

// Added once per hit, for small enemies and bosses alike.
constexpr int kMissileScore = 300;
// The J shape's drift clock: it runs 260 a second while the missile steers, the drift lasts while it
// is at most 30, and then it jumps out of reach until the next launch.
constexpr float kDriftClockRate = 260.0f;
constexpr float kDriftEnd = 30.0f;
constexpr float kDriftDone = 300.0f;

// The bounds are strict, so a marker exactly at 0, at xBound or at 480 counts as off screen; it
// neither launches nor steers.
bool OnScreen(const HomingSetRow& set, const LockMarker& m) {
    return 0 < m.x && m.x < set.xBound && 0 < m.y && m.y < 480;
}

// Clears the slot and moves it to the park position, and MoveHomingSet skips the hit test for a
// cleared slot.
void Park(HomingMissile& missile) {
    missile.active = 0;
    missile.x = kParkX;
    missile.y = kParkY;
}

// For the J shape, ship types 1 and 2 get 600 and 700, and every other ship keeps the speed the
// missile already had. AG and Boss shapes get fixed speeds whatever the ship.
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
    // Only the first three records can drift, however large count is, and drift[k] sets the
    // sideways direction and weight. With speed 600 and FrameSeconds 1/60, one call moves a record
    // 1 down and 5 times drift[k] sideways.
    for (int k = 0; k < 3 && k < set.count; ++k) {
        HomingMissile& other = set.missiles[k];
        // Records past the window, including those whose clock was pushed to kDriftDone, are left
        // alone.
        if (other.launchTimer > kDriftEnd) continue;
        other.x += static_cast<float>(set.drift[k]) * other.speed * FrameSeconds / 2.0f;
        other.y += other.speed * FrameSeconds / 10.0f;
    }
}

// Aims at the marker's point plus 20 on both axes and keeps that offset in aimDx and aimDy. The
// move pass turns the heading into x and y steps through cos and sin.
void Steer(HomingMissile& missile, const LockMarker& marker) {
    missile.aimDx = static_cast<float>(marker.x + 20) - missile.x;
    missile.aimDy = static_cast<float>(marker.y + 20) - missile.y;
    missile.heading = AimHeading<float>(missile.aimDx, missile.aimDy);
}

// The boss's hit notice a missile of the set calls; a small-enemy set's hit kills the slot through
// its type's kill routine instead (KillZako), and has none.
struct HomingHit {
    // The set this row is for; Hit finds the row by the set's integer value.
    HomingSet set;
    // Null in the small-enemy rows, and Hit calls it only for a set without a zako.
    void (*hitNotice)() = nullptr;
};

constexpr HomingHit kHits[] = {
    {.set = HomingSet::ZakoB},
    {.set = HomingSet::ZakoC},
    {.set = HomingSet::ZakoJ},
    {.set = HomingSet::ZakoK},
    {.set = HomingSet::ZakoM},
    {.set = HomingSet::ZakoN},
    {.set = HomingSet::ZakoS},
    {.set = HomingSet::ZakoV},
    {.set = HomingSet::ZakoAG},
    {.set = HomingSet::ZakoAH},
    {.set = HomingSet::ZakoAI},
    {.set = HomingSet::ZakoAJ},
    {.set = HomingSet::Boss1Left, .hitNotice = OnBoss1Hit},
    {.set = HomingSet::Boss1Right, .hitNotice = OnBoss1Hit},
    {.set = HomingSet::Boss2Left, .hitNotice = OnBoss2Hit},
    {.set = HomingSet::Boss2Right, .hitNotice = OnBoss2Hit},
    {.set = HomingSet::Boss3Left, .hitNotice = OnBoss3Hit},
    {.set = HomingSet::Boss3Right, .hitNotice = OnBoss3Hit},
    {.set = HomingSet::Boss4Left, .hitNotice = OnBoss4Hit},
    {.set = HomingSet::Boss4Right, .hitNotice = OnBoss4Hit},
    {.set = HomingSet::Boss5Left, .hitNotice = OnBoss5Hit},
    {.set = HomingSet::Boss5Right, .hitNotice = OnBoss5Hit},
    {.set = HomingSet::Boss6Left, .hitNotice = OnBoss6Hit},
    {.set = HomingSet::Boss6Right, .hitNotice = OnBoss6Hit},
    {.set = HomingSet::Boss7Left, .hitNotice = OnBoss7Hit},
    {.set = HomingSet::Boss7Right, .hitNotice = OnBoss7Hit},
    {.set = HomingSet::Boss8Left, .hitNotice = OnBoss8Hit},
    {.set = HomingSet::Boss8Right, .hitNotice = OnBoss8Hit},
};
// Hit indexes kHits by the set's integer value, which holds only while the rows stand in id order
// as this check requires at compile time.
static_assert(EveryRowInIdOrder(kHits, &HomingHit::set));

// Called once a missile reaches its marker's hit box. Here i is both the missile and marker index
// and, for small-enemy sets, the enemy slot handed to KillZako.
void Hit(const HomingSetRow& set, int i) {
    LockMarker& marker = set.markers[i];
    Park(set.missiles[i]);
    // Unlocking makes the next launch from this slot wait for a fresh lock, since LaunchHomingSet
    // skips unlocked markers.
    marker.locked = 0;
    marker.x = static_cast<int32_t>(kParkX);
    marker.y = static_cast<int32_t>(kParkY);
    if (set.zako) {
        KillZako(*set.zako, i);
        AddScore(kMissileScore);
    } else {
        kHits[static_cast<int>(set.set)].hitNotice();
        AddScore(kMissileScore);
        // Boss damage is scaled by the frame time, so with damage 60 and FrameSeconds 1/60 one hit
        // removes 1 hp.
        set.boss->hp -= set.damage * FrameSeconds;
    }
}

// Seven segments from the ship to the marker, thinning as they go, in random blues and greens.
void DrawLightning(const HomingMissile& missile, const LockMarker& marker) {
    // r1 - r2 lies between -4 and 4, so the start point jitters sideways each frame.
    const int r1 = std::rand() % 5;
    const int r2 = std::rand() % 5;
    const int x0 = static_cast<int>(PlayerX) + 27 + r1 - r2;
    const int y0 = static_cast<int>(PlayerY) + 40;
    const int dx = static_cast<int>(missile.launchDx);
    const int dy = static_cast<int>(missile.launchDy);
    // The bend points come from the launch offset in ninths, using integer division. For dx 90
    // this gives a 20, b 30 and c 10, so the x offsets run 0, 50, 80, 90, 90, 80, 80. The last
    // point follows the marker itself, not the launch offset.
    const int a = (2 * dx) / 9, b = (3 * dx) / 9, c = dx / 9, p = dy / 9, q = (2 * dy) / 9;
    // Green lies in 56..155 and blue in 156..255, both drawn anew every frame.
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
        // The first segment, nearest the ship, always takes full blue.
        const int segmentBlue = s == 0 ? 255 : blue;
        const plat::ColorRef colour =
            static_cast<plat::ColorRef>((segmentBlue << 16) | (green << 8));
        kuDraw::Line(points[s][0], points[s][1], points[s + 1][0], points[s + 1][1], colour, kWidths[s]);
    }
}

}  // namespace

// A slot fires only when its marker is on screen and locked and its missile is idle, so calling
// this every frame never relaunches a live missile.
void LaunchHomingSet(const HomingSetRow& set) {
    for (int i = 0; i < set.count; ++i) {
        HomingMissile& missile = set.missiles[i];
        const LockMarker& marker = set.markers[i];
        if (!OnScreen(set, marker) || missile.active != 0 || marker.locked == 0) continue;
        missile.active = 1;
        // The start offsets from the player come from the set row.
        missile.x = PlayerX + set.startDx;
        missile.y = PlayerY + set.startDy;
        missile.speed = SpeedFor(set, missile.speed);
        if (set.shape == HomingShape::J) {
            // Only ship types 1 and 2 restart the drift clock. For other ships it keeps whatever
            // value it held, so once it holds kDriftDone there is no drift.
            if (ShipType == 1 || ShipType == 2) missile.launchTimer = 0.0f;
            // The launch offset is fixed here and later shapes the lightning bolt; it does not
            // follow the marker as it moves.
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
            // A missile whose marker leaves the screen stops steering and flies on along its last
            // heading until the bounds check parks it.
            if (OnScreen(set, marker)) {
                if (set.shape == HomingShape::J) {
                    // With FrameSeconds 1/60 the clock gains about 4.33 a frame and passes
                    // kDriftEnd on the seventh frame after launch, after which it is set to
                    // kDriftDone.
                    missile.launchTimer += kDriftClockRate * FrameSeconds;
                    // Drift moves every record of the set that is still in its window, not only
                    // this missile. It runs once for each live J missile whose marker is on
                    // screen.
                    Drift(set);
                    if (missile.launchTimer > kDriftEnd) missile.launchTimer = kDriftDone;
                }
                Steer(missile, marker);
            }
            missile.y += std::sin(missile.heading) * missile.speed * FrameSeconds;
            missile.x += std::cos(missile.heading) * missile.speed * FrameSeconds;
        }
        // Runs for every slot, live or not, and the left edge is 100 rather than 0. A bomb
        // (BombActive of 1) parks every missile of the set.
        if (missile.x + 20.0f < 100.0f || missile.x > static_cast<float>(set.xBound) || missile.y + 20.0f < 0.0f ||
            missile.y > kFieldBottom || BombActive == 1) {
            Park(missile);
        }
        // For a hit, the missile's offset from the marker must be 10..30 in x and hitY..30 in y.
        // The test comes after the parking, so a parked missile cannot hit in the same pass.
        const float offsetX = missile.x - static_cast<float>(marker.x);
        const float offsetY = missile.y - static_cast<float>(marker.y);
        if (missile.active != 0 && offsetX >= 10.0f && offsetX <= 30.0f && offsetY >= static_cast<float>(set.hitY) &&
            offsetY <= 30.0f) {
            Hit(set, i);
        }
    }
}

void DrawHomingSet(const HomingSetRow& set) {
    // The look is chosen per ship type from the set row, and Nothing leaves live missiles
    // invisible.
    const HomingLook look = ShipType == 1 ? set.look.ship1 : ShipType == 2 ? set.look.ship2 : set.look.otherShips;
    for (int i = 0; i < set.count; ++i) {
        const HomingMissile& missile = set.missiles[i];
        if (missile.active == 0) continue;
        switch (look) {
        case HomingLook::Sprite:
            // Draws the 20 by 60 region at the origin of FLZ01_lSprite at the missile's truncated
            // position.
            kuDraw::KeyBlt(static_cast<int>(missile.x), static_cast<int>(missile.y), FLZ01_lSprite, 0, 0, 20, 60);
            break;
        case HomingLook::Lightning: DrawLightning(missile, set.markers[i]); break;
        case HomingLook::Nothing: break;
        }
    }
}

// ---- The routines the stage scripts call, one set each ------------------------------------------------
void DrawHomingB(int) { DrawHomingSet(HomingSetRowOf(HomingSet::ZakoB)); }
// The int argument is ignored, and each wrapper only picks its set's row for the shared routine.
void LaunchHomingB(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::ZakoB)); }
void MoveHomingB(int) { MoveHomingSet(HomingSetRowOf(HomingSet::ZakoB)); }
void DrawHomingC(int) { DrawHomingSet(HomingSetRowOf(HomingSet::ZakoC)); }
void LaunchHomingC(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::ZakoC)); }
void MoveHomingC(int) { MoveHomingSet(HomingSetRowOf(HomingSet::ZakoC)); }
void DrawHomingJ(int) { DrawHomingSet(HomingSetRowOf(HomingSet::ZakoJ)); }
void LaunchHomingJ(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::ZakoJ)); }
void MoveHomingJ(int) { MoveHomingSet(HomingSetRowOf(HomingSet::ZakoJ)); }
void DrawHomingK(int) { DrawHomingSet(HomingSetRowOf(HomingSet::ZakoK)); }
void LaunchHomingK(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::ZakoK)); }
void MoveHomingK(int) { MoveHomingSet(HomingSetRowOf(HomingSet::ZakoK)); }
void DrawHomingM(int) { DrawHomingSet(HomingSetRowOf(HomingSet::ZakoM)); }
void LaunchHomingM(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::ZakoM)); }
void MoveHomingM(int) { MoveHomingSet(HomingSetRowOf(HomingSet::ZakoM)); }
void DrawHomingN(int) { DrawHomingSet(HomingSetRowOf(HomingSet::ZakoN)); }
void LaunchHomingN(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::ZakoN)); }
void MoveHomingN(int) { MoveHomingSet(HomingSetRowOf(HomingSet::ZakoN)); }
void DrawHomingS(int) { DrawHomingSet(HomingSetRowOf(HomingSet::ZakoS)); }
void LaunchHomingS(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::ZakoS)); }
void MoveHomingS(int) { MoveHomingSet(HomingSetRowOf(HomingSet::ZakoS)); }
void DrawHomingV(int) { DrawHomingSet(HomingSetRowOf(HomingSet::ZakoV)); }
void LaunchHomingV(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::ZakoV)); }
void MoveHomingV(int) { MoveHomingSet(HomingSetRowOf(HomingSet::ZakoV)); }
void DrawHomingAG(int) { DrawHomingSet(HomingSetRowOf(HomingSet::ZakoAG)); }
void LaunchHomingAG(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::ZakoAG)); }
void MoveHomingAG(int) { MoveHomingSet(HomingSetRowOf(HomingSet::ZakoAG)); }
void DrawHomingAH(int) { DrawHomingSet(HomingSetRowOf(HomingSet::ZakoAH)); }
void LaunchHomingAH(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::ZakoAH)); }
void MoveHomingAH(int) { MoveHomingSet(HomingSetRowOf(HomingSet::ZakoAH)); }
void DrawHomingAI(int) { DrawHomingSet(HomingSetRowOf(HomingSet::ZakoAI)); }
void LaunchHomingAI(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::ZakoAI)); }
void MoveHomingAI(int) { MoveHomingSet(HomingSetRowOf(HomingSet::ZakoAI)); }
void DrawHomingAJ(int) { DrawHomingSet(HomingSetRowOf(HomingSet::ZakoAJ)); }
void LaunchHomingAJ(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::ZakoAJ)); }
void MoveHomingAJ(int) { MoveHomingSet(HomingSetRowOf(HomingSet::ZakoAJ)); }
void DrawHomingBoss1Left(int) { DrawHomingSet(HomingSetRowOf(HomingSet::Boss1Left)); }
void LaunchHomingBoss1Left(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::Boss1Left)); }
void MoveHomingBoss1Left(int) { MoveHomingSet(HomingSetRowOf(HomingSet::Boss1Left)); }
void DrawHomingBoss1Right(int) { DrawHomingSet(HomingSetRowOf(HomingSet::Boss1Right)); }
void LaunchHomingBoss1Right(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::Boss1Right)); }
void MoveHomingBoss1Right(int) { MoveHomingSet(HomingSetRowOf(HomingSet::Boss1Right)); }
void DrawHomingBoss2Left(int) { DrawHomingSet(HomingSetRowOf(HomingSet::Boss2Left)); }
void LaunchHomingBoss2Left(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::Boss2Left)); }
void MoveHomingBoss2Left(int) { MoveHomingSet(HomingSetRowOf(HomingSet::Boss2Left)); }
void DrawHomingBoss2Right(int) { DrawHomingSet(HomingSetRowOf(HomingSet::Boss2Right)); }
void LaunchHomingBoss2Right(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::Boss2Right)); }
void MoveHomingBoss2Right(int) { MoveHomingSet(HomingSetRowOf(HomingSet::Boss2Right)); }
void DrawHomingBoss3Left(int) { DrawHomingSet(HomingSetRowOf(HomingSet::Boss3Left)); }
void LaunchHomingBoss3Left(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::Boss3Left)); }
void MoveHomingBoss3Left(int) { MoveHomingSet(HomingSetRowOf(HomingSet::Boss3Left)); }
void DrawHomingBoss3Right(int) { DrawHomingSet(HomingSetRowOf(HomingSet::Boss3Right)); }
void LaunchHomingBoss3Right(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::Boss3Right)); }
void MoveHomingBoss3Right(int) { MoveHomingSet(HomingSetRowOf(HomingSet::Boss3Right)); }
void DrawHomingBoss4Left(int) { DrawHomingSet(HomingSetRowOf(HomingSet::Boss4Left)); }
void LaunchHomingBoss4Left(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::Boss4Left)); }
void MoveHomingBoss4Left(int) { MoveHomingSet(HomingSetRowOf(HomingSet::Boss4Left)); }
void DrawHomingBoss4Right(int) { DrawHomingSet(HomingSetRowOf(HomingSet::Boss4Right)); }
void LaunchHomingBoss4Right(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::Boss4Right)); }
void MoveHomingBoss4Right(int) { MoveHomingSet(HomingSetRowOf(HomingSet::Boss4Right)); }
void DrawHomingBoss5Left(int) { DrawHomingSet(HomingSetRowOf(HomingSet::Boss5Left)); }
void LaunchHomingBoss5Left(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::Boss5Left)); }
void MoveHomingBoss5Left(int) { MoveHomingSet(HomingSetRowOf(HomingSet::Boss5Left)); }
void DrawHomingBoss5Right(int) { DrawHomingSet(HomingSetRowOf(HomingSet::Boss5Right)); }
void LaunchHomingBoss5Right(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::Boss5Right)); }
void MoveHomingBoss5Right(int) { MoveHomingSet(HomingSetRowOf(HomingSet::Boss5Right)); }
void DrawHomingBoss6Left(int) { DrawHomingSet(HomingSetRowOf(HomingSet::Boss6Left)); }
void LaunchHomingBoss6Left(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::Boss6Left)); }
void MoveHomingBoss6Left(int) { MoveHomingSet(HomingSetRowOf(HomingSet::Boss6Left)); }
void DrawHomingBoss6Right(int) { DrawHomingSet(HomingSetRowOf(HomingSet::Boss6Right)); }
void LaunchHomingBoss6Right(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::Boss6Right)); }
void MoveHomingBoss6Right(int) { MoveHomingSet(HomingSetRowOf(HomingSet::Boss6Right)); }
void DrawHomingBoss7Left(int) { DrawHomingSet(HomingSetRowOf(HomingSet::Boss7Left)); }
void LaunchHomingBoss7Left(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::Boss7Left)); }
void MoveHomingBoss7Left(int) { MoveHomingSet(HomingSetRowOf(HomingSet::Boss7Left)); }
void DrawHomingBoss7Right(int) { DrawHomingSet(HomingSetRowOf(HomingSet::Boss7Right)); }
void LaunchHomingBoss7Right(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::Boss7Right)); }
void MoveHomingBoss7Right(int) { MoveHomingSet(HomingSetRowOf(HomingSet::Boss7Right)); }
void DrawHomingBoss8Left(int) { DrawHomingSet(HomingSetRowOf(HomingSet::Boss8Left)); }
void LaunchHomingBoss8Left(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::Boss8Left)); }
void MoveHomingBoss8Left(int) { MoveHomingSet(HomingSetRowOf(HomingSet::Boss8Left)); }
void DrawHomingBoss8Right(int) { DrawHomingSet(HomingSetRowOf(HomingSet::Boss8Right)); }
void LaunchHomingBoss8Right(int) { LaunchHomingSet(HomingSetRowOf(HomingSet::Boss8Right)); }
void MoveHomingBoss8Right(int) { MoveHomingSet(HomingSetRowOf(HomingSet::Boss8Right)); }
