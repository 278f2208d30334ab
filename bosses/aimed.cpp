// The aimed boss patterns: fans around the aim at the ship, rings starting at the ship, and boss 1's
// quad shot from four muzzles. They fly straight at the heading their spawn gives them. One rule
// serves both record layouts they live in; each instance is one row of the table below, and its
// operations are one line each at the end of the file.
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <span>

#include "bosses/pattern_rules.h"
#include "bosses/patterns.h"
#include "engine/system/system.h"
#include "state/aim.h"
#include "state/field.h"
#include "state/sprites.h"
#include "state/state.h"
#include "state/table_checks.h"

using namespace bosspat;

namespace {

// Chooses how Arm and ArmQuad turn a slot into a heading; the record layout (fans or rings) is
// chosen separately, so a Fan row may live in a ring array, as Boss4Fan3A does.
enum class Spread : int32_t {
    // Worked: W = 7 gives j = 0..6 offsets of -36, -24, -12, 0, 12, 24, 36 degrees; W = 3 gives
    // -12, 0, 12.
    Fan,   // member j of a group of W turns (j - (W - 1) / 2) x 12 degrees off the aim
    // Worked: W = 12 puts slot 3 at 90 degrees off the aim; slots s and s + W share one heading.
    Ring,  // slot s turns s x 360 / W degrees off the aim
    Quad,  // every member aimed, each from its own muzzle at its own random speed
};

// The default look of a row; every row but Boss1Fan7A and the quad shot draws with it.
constexpr Look kAnimated{.sprite = &VAL2024Sprite, .blit = Blit::Add, .cellWidth = 20, .cellHeight = 20, .frames = 24};
// Same cell size and additive blit as kAnimated but with no frames; only Boss1Fan7A uses it.
constexpr Look kStill{.sprite = &VALL20Sprite, .blit = Blit::Add, .cellWidth = 20, .cellHeight = 20, .frames = 0};
// Keyed rather than additive blit; only the quad shot uses it.
constexpr Look kQuadLook{.sprite = &VALL20Sprite, .blit = Blit::Key, .cellWidth = 20, .cellHeight = 20, .frames = 0};

// A row: the pattern, its array (fans or rings, whichever layout it lives in), the boss its origin
// is offset from, the group size W, the origin, the speed (the quad shot's slowest), the fire
// controller's wrap and triggers, the spread of a group, the look, and whether the draw skips the
// records not in flight.
struct AimedPattern {
    // The id that Aimed looks the row up by; the static_assert below keeps it unique across the
    // table.
    BossPattern pattern;
    // Exactly one of fans and rings is filled in each row; the dispatchers further down take rings
    // whenever fans is empty.
    std::span<FanBulletRecord> fans = {};
    std::span<RingBulletRecord> rings = {};
    // Read at arm time only: a bullet starts at the boss's position plus the origin, then flies
    // free of the boss.
    const BossRecord* boss;
    // For a fan, the members around the aim; for a ring, the divisor of the full turn; for the
    // quad shot, the muzzles used, so it must not exceed the four rows of kQuadMuzzles.
    int group;
    // Ignored by the quad shot, whose start points come from kQuadMuzzles.
    float originX = 0;
    float originY = 0;
    // For the quad shot the base of a random speed: 180 plus 0 to 29 gives 180 to 209 px/s.
    float speed;                // px/s
    // Handed unchanged to RunFireController, which decides when slots are armed.
    Timing timing;
    Spread spread;
    Look look = kAnimated;
    // Only the quad shot sets it; every other row passes each record to DrawRecord whatever its
    // active flag.
    bool activeOnly = false;
};

// Passed to AimAtShip for every aimed bullet, so every pattern in the table aims at the same point
// on the ship.
constexpr float kAimOffset = 20.0f;          // the aim point from the ship's corner
constexpr float kFanStep = 2.0f * kPi<float> / 30.0f;  // 12 degrees
// Used only to end quad-shot bullets; fan and ring bullets are tested against it too but fly on.
constexpr ShipHitBox kAimedBox{.left = 10, .right = 30, .top = 20, .bottom = 30};
// Offsets from the quad shot's boss, indexed by group member j = 0..3.
constexpr float kQuadMuzzles[4][2] = {{150, 100}, {270, 100}, {90, 150}, {330, 150}};
// rand() % 30 adds 0 to 29 px/s to the quad shot's speed.
constexpr int kQuadSpeedSpread = 30;

// Field bounds of a flying aimed bullet; beyond them it is culled.
constexpr float kLeft = -20.0f, kRight = 640.0f, kTop = -20.0f, kBottom = kFieldBottom;

// Works on both record layouts, since it touches only fields they share; the angle comes from
// AimAtShip, which also fills dx and dy, with `offset` (radians) turned off the aim.
template <class Record>
void Launch(Record& r, float x, float y, float speed, float offset) {
    r.active = 1;
    r.x = x;
    r.y = y;
    r.speed = speed;
    r.angle = AimAtShip<float>(x, y, kAimOffset, r.dx, r.dy, offset);
}

// `first` is the group's first slot; ring rows ignore it and fan rows arm only slots inside their
// group, so a slot outside it leaves the record untouched.
template <class Record>
void Arm(const AimedPattern& p, std::span<Record> records, int slot, int first) {
    // An out-of-range slot does nothing rather than index past the array.
    if (slot < 0 || slot >= static_cast<int>(records.size())) return;
    Record& r = records[slot];
    // A record still in flight is never restarted, so a trigger that lands on a busy slot is lost.
    if (r.active != 0) return;
    // The boss's current position is taken here, once; later moves of the boss do not carry the
    // bullet.
    const float x = p.boss->x + p.originX;
    const float y = p.boss->y + p.originY;
    // The offset uses the absolute slot, not slot - first: with W = 20, slot 5 turns 5 x 18 = 90
    // degrees off the aim.
    if (p.spread == Spread::Ring) {
        Launch(r, x, y, p.speed, static_cast<float>(slot) * 2.0f * kPi<float> / static_cast<float>(p.group));
    } else if (first <= slot && slot < first + p.group) {
        // Integer division centres odd groups: W = 5, first = 10, slot = 13 gives 13 - 10 - 2 = 1,
        // so 12 degrees off the aim.
        Launch(r, x, y, p.speed, static_cast<float>(slot - first - (p.group - 1) / 2) * kFanStep);
    }
}

// The quad shot's own arming: the group back to its muzzles, the slot aimed at a random speed.
template <class Record>
void ArmQuad(const AimedPattern& p, std::span<Record> records, int slot, int first) {
    // The slot must lie in first..first + group - 1, so that its own muzzle position is set by the
    // loop below before Launch reads it.
    if (records[slot].active != 0) return;
    // Marked active before the loop, which writes the positions of all four group members.
    records[slot].active = 1;
    for (int j = 0; j < p.group; ++j) {
        records[first + j].x = p.boss->x + kQuadMuzzles[j][0];
        records[first + j].y = p.boss->y + kQuadMuzzles[j][1];
    }
    Record& r = records[slot];
    // The slot launches from the muzzle position the loop just gave it, aimed straight at the ship
    // (offset 0).
    Launch(r, r.x, r.y, p.speed + static_cast<float>(std::rand() % kQuadSpeedSpread), 0.0f);
}

// The span is captured by value, which copies only its pointer and size; the lambda is the only
// way slots get armed here.
template <class Record>
void Fire(const AimedPattern& p, std::span<Record> records) {
    RunFireController(records.data(), static_cast<int>(records.size()), p.group, p.timing,
                      [&p, records](int slot, int first) {
                          // The quad shot needs its own arming because its origin is per member
                          // and its speed random, where Arm uses one origin and one speed per row.
                          if (p.spread == Spread::Quad)
                              ArmQuad(p, records, slot, first);
                          else
                              Arm(p, records, slot, first);
                      });
}

// Moves and culls only active records; inactive ones are skipped, not cleared.
template <class Record>
void Move(const AimedPattern& p, std::span<Record> records) {
    for (Record& r : records) {
        if (r.active == 0) continue;
        FlyAlong(r.x, r.y, r.angle, r.speed);
        // The field is left 20 px past its left and top edges; while BombActive is 1 every active
        // record is parked on each move, emptying the pattern on screen.
        if (r.x > kRight || r.x < kLeft || r.y > kBottom || r.y < kTop || BombActive == 1) Park(r);
        // The quad shot's bullet is spent on the ship; the others fly on.
        if (HitShip(r.x, r.y, kAimedBox) && p.spread == Spread::Quad) Park(r);
    }
}

// With activeOnly false every slot, parked or not, goes to DrawRecord, so what an inactive record
// shows is left to it.
template <class Record>
void Draw(const AimedPattern& p, std::span<Record> records) {
    for (Record& r : records) {
        if (p.activeOnly && r.active == 0) continue;
        DrawRecord(r, p.look, 0);
    }
}

// The rules on whichever array the row names.
void Draw(const AimedPattern& p) { p.fans.empty() ? Draw(p, p.rings) : Draw(p, p.fans); }
// The same choice as Draw: fans if the row fills them, otherwise rings.
void Move(const AimedPattern& p) { p.fans.empty() ? Move(p, p.rings) : Move(p, p.fans); }
void Fire(const AimedPattern& p) { p.fans.empty() ? Fire(p, p.rings) : Fire(p, p.fans); }
// Unlike the other three, this one takes the slot and group start from the caller, the stage
// scripts' Spawn functions.
void Arm(const AimedPattern& p, int slot, int first) {
    p.fans.empty() ? Arm(p, p.rings, slot, first) : Arm(p, p.fans, slot, first);
}

// ---- Timings ---------------------------------------------------------------------------------------
constexpr Timing kFan150{.wrap = 150, .triggers = {30, 60, 90, 120, 150}};
// Shared by the four fans of bosses 4 and 5, which live in ring arrays.
constexpr Timing kFan200{.wrap = 200, .triggers = {20, 40, 90, 110, 160}};
// Shared by boss 2's two rings.
constexpr Timing kRing140{.wrap = 140, .triggers = {20, 40, 60, 80, 100, 120}};
// Shared by boss 4's two rings.
constexpr Timing kRing250{.wrap = 250, .triggers = {30, 60, 90, 120, 150, 180}};
// Shared by boss 7's two rings.
constexpr Timing kRing200{.wrap = 200, .triggers = {30, 50, 90, 110, 130, 150}};

// ---- The instances ---------------------------------------------------------------------------------
constexpr AimedPattern kAimedPatterns[] = {
    // Fans
    {.pattern = BossPattern::Boss1Fan5, .fans = Boss1Fan5, .boss = &Boss1,
     .group = 5, .originX = 210, .originY = 130, .speed = 220,
     .timing = {.wrap = 260, .triggers = {40, 80, 120, 160, 200}}, .spread = Spread::Fan},
    {.pattern = BossPattern::Boss1Fan7A, .fans = Boss1Fan7A, .boss = &Boss1,
     .group = 7, .originX = 210, .originY = 130, .speed = 200, .timing = kFan150, .spread = Spread::Fan,
     .look = kStill},
    {.pattern = BossPattern::Boss1Fan7B, .fans = Boss1Fan7B, .boss = &Boss1,
     .group = 7, .originX = 210, .originY = 130, .speed = 200,
     .timing = {.wrap = 130, .triggers = {20, 40, 60, 80, 100}}, .spread = Spread::Fan},
    {.pattern = BossPattern::Boss5Fan7A, .fans = Boss5Fan7A, .boss = &Boss5,
     .group = 7, .originX = 50, .originY = 80, .speed = 200, .timing = kFan150, .spread = Spread::Fan},
    {.pattern = BossPattern::Boss5Fan7B, .fans = Boss5Fan7B, .boss = &Boss5,
     .group = 7, .originX = 210, .originY = 80, .speed = 200, .timing = kFan150, .spread = Spread::Fan},
    {.pattern = BossPattern::Boss4Fan3A, .rings = Boss4Fan3A, .boss = &Boss4,
     .group = 3, .originX = 60, .originY = 100, .speed = 150, .timing = kFan200, .spread = Spread::Fan},
    {.pattern = BossPattern::Boss4Fan3B, .rings = Boss4Fan3B, .boss = &Boss4,
     .group = 3, .originX = 360, .originY = 100, .speed = 150, .timing = kFan200, .spread = Spread::Fan},
    {.pattern = BossPattern::Boss5Fan5A, .rings = Boss5Fan5A, .boss = &Boss5,
     .group = 5, .originX = 30, .originY = 130, .speed = 150, .timing = kFan200, .spread = Spread::Fan},
    {.pattern = BossPattern::Boss5Fan5B, .rings = Boss5Fan5B, .boss = &Boss5,
     .group = 5, .originX = 330, .originY = 130, .speed = 150, .timing = kFan200, .spread = Spread::Fan},
    // Rings
    {.pattern = BossPattern::Boss2Ring12A, .rings = Boss2Ring12A, .boss = &Boss2,
     .group = 12, .originX = 110, .originY = 130, .speed = 140, .timing = kRing140, .spread = Spread::Ring},
    {.pattern = BossPattern::Boss2Ring12B, .rings = Boss2Ring12B, .boss = &Boss2,
     .group = 12, .originX = 310, .originY = 130, .speed = 140, .timing = kRing140, .spread = Spread::Ring},
    {.pattern = BossPattern::Boss4Ring12A, .rings = Boss4Ring12A, .boss = &Boss4,
     .group = 12, .originX = 110, .originY = 130, .speed = 140, .timing = kRing250, .spread = Spread::Ring},
    {.pattern = BossPattern::Boss4Ring12B, .rings = Boss4Ring12B, .boss = &Boss4,
     .group = 12, .originX = 310, .originY = 130, .speed = 140, .timing = kRing250, .spread = Spread::Ring},
    {.pattern = BossPattern::Boss7Ring12A, .rings = Boss7Ring12A, .boss = &Boss7,
     .group = 12, .originX = 140, .originY = 130, .speed = 140, .timing = kRing200, .spread = Spread::Ring},
    {.pattern = BossPattern::Boss7Ring12B, .rings = Boss7Ring12B, .boss = &Boss7,
     .group = 12, .originX = 340, .originY = 130, .speed = 140, .timing = kRing200, .spread = Spread::Ring},
    {.pattern = BossPattern::Boss3Ring20, .rings = Boss3Ring20, .boss = &Boss3,
     .group = 20, .originX = 220, .originY = 220, .speed = 140, .timing = EveryStep(340, 30), .spread = Spread::Ring},
    {.pattern = BossPattern::Boss3Ring30A, .rings = Boss3Ring30A, .boss = &Boss3,
     .group = 30, .originX = 220, .originY = 220, .speed = 120, .timing = EveryStep(340, 30), .spread = Spread::Ring},
    {.pattern = BossPattern::Boss3Ring30B, .rings = Boss3Ring30B, .boss = &Boss3,
     .group = 30, .originX = 220, .originY = 180, .speed = 100, .timing = EveryStep(340, 30), .spread = Spread::Ring},
    {.pattern = BossPattern::Boss6Ring30, .rings = Boss6Ring30, .boss = &Boss6,
     .group = 30, .originX = 220, .originY = 190, .speed = 100,
     .timing = {.wrap = 390, .triggers = {30, 60, 120, 150, 180, 210, 240, 300, 330, 360}}, .spread = Spread::Ring},
    // The quad shot, from four muzzles (kQuadMuzzles) at 180 px/s and up to 29 more
    {.pattern = BossPattern::Boss1QuadShot, .fans = Boss1QuadShot, .boss = &Boss1,
     .group = 4, .speed = 180, .timing = {.wrap = 630, .triggers = {100, 200, 300, 440, 500}}, .spread = Spread::Quad,
     .look = kQuadLook, .activeOnly = true},
};
// Adding or removing a row needs this count changed too: 9 fans, 10 rings and the quad shot make
// 20.
static_assert(std::size(kAimedPatterns) == 20 && NoIdRepeats(kAimedPatterns, &AimedPattern::pattern));

// Evaluated at compile time, so each wrapper below finds its row without a run-time search.
consteval const AimedPattern& Aimed(BossPattern pattern) {
    return RowWithId(kAimedPatterns, &AimedPattern::pattern, pattern);
}

}  // namespace

// ---- The operations the stage scripts call ---------------------------------------------------------
// A fan's Spawn arms a slot of the group starting at `first`, a ring's the slot alone; the quad shot
// has none, its Fire arms the slots itself.
void DrawBoss1Fan5(int) { Draw(Aimed(BossPattern::Boss1Fan5)); }
// Every operation takes an int it does not use; each only picks its row and calls the shared rule.
void MoveBoss1Fan5(int) { Move(Aimed(BossPattern::Boss1Fan5)); }
// Passes both the slot and the group start on to Arm, which keeps fan members inside the group.
void SpawnBoss1Fan5(int slot, int first) { Arm(Aimed(BossPattern::Boss1Fan5), slot, first); }
// Arms slots only through the fire controller's callback, which reaches Arm for this row.
void FireBoss1Fan5(int) { Fire(Aimed(BossPattern::Boss1Fan5)); }
void DrawBoss1Fan7A(int) { Draw(Aimed(BossPattern::Boss1Fan7A)); }
void MoveBoss1Fan7A(int) { Move(Aimed(BossPattern::Boss1Fan7A)); }
void SpawnBoss1Fan7A(int slot, int first) { Arm(Aimed(BossPattern::Boss1Fan7A), slot, first); }
void FireBoss1Fan7A(int) { Fire(Aimed(BossPattern::Boss1Fan7A)); }
void DrawBoss1Fan7B(int) { Draw(Aimed(BossPattern::Boss1Fan7B)); }
void MoveBoss1Fan7B(int) { Move(Aimed(BossPattern::Boss1Fan7B)); }
void SpawnBoss1Fan7B(int slot, int first) { Arm(Aimed(BossPattern::Boss1Fan7B), slot, first); }
void FireBoss1Fan7B(int) { Fire(Aimed(BossPattern::Boss1Fan7B)); }
void DrawBoss5Fan7A(int) { Draw(Aimed(BossPattern::Boss5Fan7A)); }
void MoveBoss5Fan7A(int) { Move(Aimed(BossPattern::Boss5Fan7A)); }
void SpawnBoss5Fan7A(int slot, int first) { Arm(Aimed(BossPattern::Boss5Fan7A), slot, first); }
void FireBoss5Fan7A(int) { Fire(Aimed(BossPattern::Boss5Fan7A)); }
void DrawBoss5Fan7B(int) { Draw(Aimed(BossPattern::Boss5Fan7B)); }
void MoveBoss5Fan7B(int) { Move(Aimed(BossPattern::Boss5Fan7B)); }
void SpawnBoss5Fan7B(int slot, int first) { Arm(Aimed(BossPattern::Boss5Fan7B), slot, first); }
void FireBoss5Fan7B(int) { Fire(Aimed(BossPattern::Boss5Fan7B)); }
void DrawBoss4Fan3A(int) { Draw(Aimed(BossPattern::Boss4Fan3A)); }
void MoveBoss4Fan3A(int) { Move(Aimed(BossPattern::Boss4Fan3A)); }
void SpawnBoss4Fan3A(int slot, int first) { Arm(Aimed(BossPattern::Boss4Fan3A), slot, first); }
void FireBoss4Fan3A(int) { Fire(Aimed(BossPattern::Boss4Fan3A)); }
void DrawBoss4Fan3B(int) { Draw(Aimed(BossPattern::Boss4Fan3B)); }
void MoveBoss4Fan3B(int) { Move(Aimed(BossPattern::Boss4Fan3B)); }
void SpawnBoss4Fan3B(int slot, int first) { Arm(Aimed(BossPattern::Boss4Fan3B), slot, first); }
void FireBoss4Fan3B(int) { Fire(Aimed(BossPattern::Boss4Fan3B)); }
void DrawBoss5Fan5A(int) { Draw(Aimed(BossPattern::Boss5Fan5A)); }
void MoveBoss5Fan5A(int) { Move(Aimed(BossPattern::Boss5Fan5A)); }
void SpawnBoss5Fan5A(int slot, int first) { Arm(Aimed(BossPattern::Boss5Fan5A), slot, first); }
void FireBoss5Fan5A(int) { Fire(Aimed(BossPattern::Boss5Fan5A)); }
void DrawBoss5Fan5B(int) { Draw(Aimed(BossPattern::Boss5Fan5B)); }
void MoveBoss5Fan5B(int) { Move(Aimed(BossPattern::Boss5Fan5B)); }
void SpawnBoss5Fan5B(int slot, int first) { Arm(Aimed(BossPattern::Boss5Fan5B), slot, first); }
void FireBoss5Fan5B(int) { Fire(Aimed(BossPattern::Boss5Fan5B)); }
void DrawBoss2Ring12A(int) { Draw(Aimed(BossPattern::Boss2Ring12A)); }
void MoveBoss2Ring12A(int) { Move(Aimed(BossPattern::Boss2Ring12A)); }
// Ring rows get first = 0, which Arm ignores for a ring, so the slot alone sets the heading.
void SpawnBoss2Ring12A(int slot) { Arm(Aimed(BossPattern::Boss2Ring12A), slot, 0); }
void FireBoss2Ring12A(int) { Fire(Aimed(BossPattern::Boss2Ring12A)); }
void DrawBoss2Ring12B(int) { Draw(Aimed(BossPattern::Boss2Ring12B)); }
void MoveBoss2Ring12B(int) { Move(Aimed(BossPattern::Boss2Ring12B)); }
void SpawnBoss2Ring12B(int slot) { Arm(Aimed(BossPattern::Boss2Ring12B), slot, 0); }
void FireBoss2Ring12B(int) { Fire(Aimed(BossPattern::Boss2Ring12B)); }
void DrawBoss4Ring12A(int) { Draw(Aimed(BossPattern::Boss4Ring12A)); }
void MoveBoss4Ring12A(int) { Move(Aimed(BossPattern::Boss4Ring12A)); }
void SpawnBoss4Ring12A(int slot) { Arm(Aimed(BossPattern::Boss4Ring12A), slot, 0); }
void FireBoss4Ring12A(int) { Fire(Aimed(BossPattern::Boss4Ring12A)); }
void DrawBoss4Ring12B(int) { Draw(Aimed(BossPattern::Boss4Ring12B)); }
void MoveBoss4Ring12B(int) { Move(Aimed(BossPattern::Boss4Ring12B)); }
void SpawnBoss4Ring12B(int slot) { Arm(Aimed(BossPattern::Boss4Ring12B), slot, 0); }
void FireBoss4Ring12B(int) { Fire(Aimed(BossPattern::Boss4Ring12B)); }
void DrawBoss7Ring12A(int) { Draw(Aimed(BossPattern::Boss7Ring12A)); }
void MoveBoss7Ring12A(int) { Move(Aimed(BossPattern::Boss7Ring12A)); }
void SpawnBoss7Ring12A(int slot) { Arm(Aimed(BossPattern::Boss7Ring12A), slot, 0); }
void FireBoss7Ring12A(int) { Fire(Aimed(BossPattern::Boss7Ring12A)); }
void DrawBoss7Ring12B(int) { Draw(Aimed(BossPattern::Boss7Ring12B)); }
void MoveBoss7Ring12B(int) { Move(Aimed(BossPattern::Boss7Ring12B)); }
void SpawnBoss7Ring12B(int slot) { Arm(Aimed(BossPattern::Boss7Ring12B), slot, 0); }
void FireBoss7Ring12B(int) { Fire(Aimed(BossPattern::Boss7Ring12B)); }
void DrawBoss3Ring20(int) { Draw(Aimed(BossPattern::Boss3Ring20)); }
void MoveBoss3Ring20(int) { Move(Aimed(BossPattern::Boss3Ring20)); }
// Twenty records per group: slot s heads s x 18 degrees off the aim.
void SpawnBoss3Ring20(int slot) { Arm(Aimed(BossPattern::Boss3Ring20), slot, 0); }
void FireBoss3Ring20(int) { Fire(Aimed(BossPattern::Boss3Ring20)); }
void DrawBoss3Ring30A(int) { Draw(Aimed(BossPattern::Boss3Ring30A)); }
void MoveBoss3Ring30A(int) { Move(Aimed(BossPattern::Boss3Ring30A)); }
// Thirty per group: each slot 12 degrees from the next, the same step as a fan member.
void SpawnBoss3Ring30A(int slot) { Arm(Aimed(BossPattern::Boss3Ring30A), slot, 0); }
void FireBoss3Ring30A(int) { Fire(Aimed(BossPattern::Boss3Ring30A)); }
void DrawBoss3Ring30B(int) { Draw(Aimed(BossPattern::Boss3Ring30B)); }
void MoveBoss3Ring30B(int) { Move(Aimed(BossPattern::Boss3Ring30B)); }
void SpawnBoss3Ring30B(int slot) { Arm(Aimed(BossPattern::Boss3Ring30B), slot, 0); }
void FireBoss3Ring30B(int) { Fire(Aimed(BossPattern::Boss3Ring30B)); }
void DrawBoss6Ring30(int) { Draw(Aimed(BossPattern::Boss6Ring30)); }
void MoveBoss6Ring30(int) { Move(Aimed(BossPattern::Boss6Ring30)); }
void SpawnBoss6Ring30(int slot) { Arm(Aimed(BossPattern::Boss6Ring30), slot, 0); }
void FireBoss6Ring30(int) { Fire(Aimed(BossPattern::Boss6Ring30)); }
// The quad shot draws only records in flight, with the keyed look.
void DrawBoss1QuadShot(int) { Draw(Aimed(BossPattern::Boss1QuadShot)); }
void MoveBoss1QuadShot(int) { Move(Aimed(BossPattern::Boss1QuadShot)); }
// No Spawn exists for the quad shot: its Fire arms its slots itself through ArmQuad.
void FireBoss1QuadShot(int) { Fire(Aimed(BossPattern::Boss1QuadShot)); }
