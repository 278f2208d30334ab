// The aimed boss patterns: fans around the aim at the ship, rings starting at the ship, and boss 1's
// quad shot from four muzzles. They fly straight at the heading their spawn gives them. One rule
// serves both record layouts they live in; each instance is one row of constants.
#include <cmath>
#include <cstdlib>
#include <type_traits>

#include "bosses/pattern_rules.h"
#include "bosses/patterns.h"
#include "engine/system/system.h"
#include "game/sprites.h"
#include "game/state.h"

using namespace bosspat;

namespace {

enum class Spread : int32_t {
    Fan,   // member j of a group of W turns (j - (W - 1) / 2) x 12 degrees off the aim
    Ring,  // slot s turns s x 360 / W degrees off the aim
    Quad,  // every member aimed, each from its own muzzle at its own random speed
};

struct AimedPattern {
    FanBulletRecord* fans;      // the instance's array is one of these two
    RingBulletRecord* rings;
    int count;
    int group;
    const BossRecord* boss;
    float originX;              // offsets from the boss (fans and rings)
    float originY;
    float speed;                // px/s (the quad shot's slowest)
    Timing timing;
    Spread spread;
    Look look;
    bool activeOnly;            // draw only records in flight
};

constexpr float kAimOffset = 20.0f;          // the aim point from the ship's corner
constexpr float kFanStep = 2.0f * kPi / 30.0f;  // 12 degrees
constexpr HitBox kAimedBox{10, 30, 20, 30};
constexpr float kQuadMuzzles[4][2] = {{150, 100}, {270, 100}, {90, 150}, {330, 150}};
constexpr int kQuadSpeedSpread = 30;

// Field bounds of a flying aimed bullet; beyond them it is culled.
constexpr float kLeft = -20.0f, kRight = 640.0f, kTop = -20.0f, kBottom = 480.0f;

template <class Record>
void Launch(Record& r, float x, float y, float speed, float offset) {
    r.active = 1;
    r.x = x;
    r.y = y;
    r.speed = speed;
    r.angle = AimAtShip(x, y, kAimOffset, offset, r.dx, r.dy);
}

template <class Record>
void Arm(const AimedPattern& p, Record* records, int slot, int first) {
    if (slot < 0 || slot >= p.count) return;
    Record& r = records[slot];
    if (r.active != 0) return;
    const float x = p.boss->x + p.originX;
    const float y = p.boss->y + p.originY;
    if (p.spread == Spread::Ring) {
        Launch(r, x, y, p.speed, static_cast<float>(slot) * 2.0f * kPi / static_cast<float>(p.group));
    } else if (first <= slot && slot < first + p.group) {
        Launch(r, x, y, p.speed, static_cast<float>(slot - first - (p.group - 1) / 2) * kFanStep);
    }
}

// The quad shot's own arming: the group back to its muzzles, the slot aimed at a random speed.
template <class Record>
void ArmQuad(const AimedPattern& p, Record* records, int slot, int first) {
    if (records[slot].active != 0) return;
    records[slot].active = 1;
    for (int j = 0; j < p.group; ++j) {
        records[first + j].x = p.boss->x + kQuadMuzzles[j][0];
        records[first + j].y = p.boss->y + kQuadMuzzles[j][1];
    }
    Record& r = records[slot];
    Launch(r, r.x, r.y, p.speed + static_cast<float>(std::rand() % kQuadSpeedSpread), 0.0f);
}

template <class Record>
void Fire(const AimedPattern& p, Record* records) {
    RunFireController(records, p.count, p.group, p.timing, [&p, records](int slot, int first) {
        if (p.spread == Spread::Quad)
            ArmQuad(p, records, slot, first);
        else
            Arm(p, records, slot, first);
    });
}

template <class Record>
void Move(const AimedPattern& p, Record* records) {
    for (int i = 0; i < p.count; ++i) {
        Record& r = records[i];
        if (r.active == 0) continue;
        FlyAlong(r.x, r.y, r.angle, r.speed);
        if (r.x > kRight || r.x < kLeft || r.y > kBottom || r.y < kTop || BombActive == 1) Park(r);
        if (!ShipInBox(r.x, r.y, kAimedBox)) continue;
        // The quad shot's bullet is spent on the ship; the others fly on.
        if (p.spread == Spread::Quad) Park(r);
        PlayerAlive = 0;
    }
}

template <class Record>
void Draw(const AimedPattern& p, Record* records) {
    for (int i = 0; i < p.count; ++i) {
        if (p.activeOnly && records[i].active == 0) continue;
        DrawRecord(records[i], p.look, 0);
    }
}

// ---- Row builders ---------------------------------------------------------------------------------
constexpr Look kAnimated{&VAL2024Sprite, Blit::Add, 20, 20, 24};
constexpr Look kStill{&VALL20Sprite, Blit::Add, 20, 20, 0};
constexpr Look kQuadLook{&VALL20Sprite, Blit::Key, 20, 20, 0};

template <class Record, int N>
constexpr AimedPattern Aimed(Record (&records)[N], const BossRecord& boss, int group, float ox, float oy,
                             float speed, const Timing& timing, Spread spread, const Look& look = kAnimated) {
    AimedPattern p{};
    if constexpr (std::is_same_v<Record, FanBulletRecord>) {
        p.fans = records;
    } else {
        p.rings = records;
    }
    p.count = N;
    p.group = group;
    p.boss = &boss;
    p.originX = ox;
    p.originY = oy;
    p.speed = speed;
    p.timing = timing;
    p.spread = spread;
    p.look = look;
    return p;
}

constexpr Timing kFan150{150, {30, 60, 90, 120, 150}};
constexpr Timing kFan200{200, {20, 40, 90, 110, 160}};

// ---- The instances ---------------------------------------------------------------------------------
constexpr AimedPattern kBoss1Fan5 = Aimed(Boss1Fan5, Boss1, 5, 210, 130, 220, Timing{260, {40, 80, 120, 160, 200}}, Spread::Fan);
constexpr AimedPattern kBoss1Fan7A = Aimed(Boss1Fan7A, Boss1, 7, 210, 130, 200, kFan150, Spread::Fan, kStill);
constexpr AimedPattern kBoss1Fan7B = Aimed(Boss1Fan7B, Boss1, 7, 210, 130, 200, Timing{130, {20, 40, 60, 80, 100}}, Spread::Fan);
constexpr AimedPattern kBoss5Fan7A = Aimed(Boss5Fan7A, Boss5, 7, 50, 80, 200, kFan150, Spread::Fan);
constexpr AimedPattern kBoss5Fan7B = Aimed(Boss5Fan7B, Boss5, 7, 210, 80, 200, kFan150, Spread::Fan);
constexpr AimedPattern kBoss4Fan3A = Aimed(Boss4Fan3A, Boss4, 3, 60, 100, 150, kFan200, Spread::Fan);
constexpr AimedPattern kBoss4Fan3B = Aimed(Boss4Fan3B, Boss4, 3, 360, 100, 150, kFan200, Spread::Fan);
constexpr AimedPattern kBoss5Fan5A = Aimed(Boss5Fan5A, Boss5, 5, 30, 130, 150, kFan200, Spread::Fan);
constexpr AimedPattern kBoss5Fan5B = Aimed(Boss5Fan5B, Boss5, 5, 330, 130, 150, kFan200, Spread::Fan);

constexpr Timing kRing140{140, {20, 40, 60, 80, 100, 120}};
constexpr Timing kRing250{250, {30, 60, 90, 120, 150, 180}};
constexpr Timing kRing200{200, {30, 50, 90, 110, 130, 150}};
constexpr AimedPattern kBoss2Ring12A = Aimed(Boss2Ring12A, Boss2, 12, 110, 130, 140, kRing140, Spread::Ring);
constexpr AimedPattern kBoss2Ring12B = Aimed(Boss2Ring12B, Boss2, 12, 310, 130, 140, kRing140, Spread::Ring);
constexpr AimedPattern kBoss4Ring12A = Aimed(Boss4Ring12A, Boss4, 12, 110, 130, 140, kRing250, Spread::Ring);
constexpr AimedPattern kBoss4Ring12B = Aimed(Boss4Ring12B, Boss4, 12, 310, 130, 140, kRing250, Spread::Ring);
constexpr AimedPattern kBoss7Ring12A = Aimed(Boss7Ring12A, Boss7, 12, 140, 130, 140, kRing200, Spread::Ring);
constexpr AimedPattern kBoss7Ring12B = Aimed(Boss7Ring12B, Boss7, 12, 340, 130, 140, kRing200, Spread::Ring);
constexpr AimedPattern kBoss3Ring20 = Aimed(Boss3Ring20, Boss3, 20, 220, 220, 140, EveryStep(340, 30), Spread::Ring);
constexpr AimedPattern kBoss3Ring30A = Aimed(Boss3Ring30A, Boss3, 30, 220, 220, 120, EveryStep(340, 30), Spread::Ring);
constexpr AimedPattern kBoss3Ring30B = Aimed(Boss3Ring30B, Boss3, 30, 220, 180, 100, EveryStep(340, 30), Spread::Ring);
constexpr AimedPattern kBoss6Ring30 = Aimed(Boss6Ring30, Boss6, 30, 220, 190, 100,
                                            Timing{390, {30, 60, 120, 150, 180, 210, 240, 300, 330, 360}}, Spread::Ring);

constexpr AimedPattern QuadShot() {
    AimedPattern p = Aimed(Boss1QuadShot, Boss1, 4, 0, 0, 180, Timing{630, {100, 200, 300, 440, 500}}, Spread::Quad,
                           kQuadLook);
    p.activeOnly = true;
    return p;
}
constexpr AimedPattern kBoss1QuadShot = QuadShot();

// The rules on whichever array the row names.
void Draw(const AimedPattern& p) { p.fans != nullptr ? Draw(p, p.fans) : Draw(p, p.rings); }
void Move(const AimedPattern& p) { p.fans != nullptr ? Move(p, p.fans) : Move(p, p.rings); }
void Fire(const AimedPattern& p) { p.fans != nullptr ? Fire(p, p.fans) : Fire(p, p.rings); }
void Arm(const AimedPattern& p, int slot, int first) {
    p.fans != nullptr ? Arm(p, p.fans, slot, first) : Arm(p, p.rings, slot, first);
}

}  // namespace

// ---- The operations the stage scripts call ---------------------------------------------------------
#define BOSS_AIMED_DRAW_MOVE_FIRE(name, ...)                                                           \
    void Draw##name(int) { Draw(k##name); }                                                            \
    void Move##name(int) { Move(k##name); }                                                            \
    void Fire##name(int) { Fire(k##name); }
#define BOSS_AIMED_FAN(name, owner)                                                                    \
    BOSS_AIMED_DRAW_MOVE_FIRE(name)                                                                    \
    void Spawn##name(int slot, int first) { Arm(k##name, slot, first); }
#define BOSS_AIMED_RING(name, owner)                                                                   \
    BOSS_AIMED_DRAW_MOVE_FIRE(name)                                                                    \
    void Spawn##name(int slot) { Arm(k##name, slot, 0); }

BOSS_PATTERN_LIST(BOSS_NO_PATTERN, BOSS_NO_PATTERN, BOSS_NO_PATTERN, BOSS_AIMED_FAN, BOSS_AIMED_RING,
                  BOSS_AIMED_DRAW_MOVE_FIRE, BOSS_NO_PATTERN)
