// Aimed streams and lightning chains: all points of a chain leave one spot of the boss together,
// aimed at the ship, each 20 px/s faster than the one before, so the chain stretches along its line.
// A stream shows a sprite per point; a lightning chain draws lines from node to node. One rule
// serves all sixteen instances; each is one row of constants.
#include <cmath>
#include <cstdlib>

#include "bosses/pattern_rules.h"
#include "bosses/patterns.h"
#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "game/sprites.h"
#include "game/state.h"

using namespace bosspat;

namespace {

struct ChainPattern {
    AimedBulletRecord* points;
    int count;
    const BossRecord* boss;
    float originX;
    float originY;
    float aimOffset;    // added to the ship's corner to make the aim point
    float angleOffset;  // radians, clockwise on screen
    float bend;         // eight-node chains: -1 veers left, +1 right during the first second; 0 none
    bool stream;        // sprites at the points; otherwise lines between them
    int widthBase;      // line width of segment k: widthBase + widthStep x k
    int widthStep;
};

constexpr float kFirstSpeed = 260.0f;
constexpr float kSpeedStep = 20.0f;
constexpr float kBendRate = 260.0f;
constexpr float kBendEnd = 300.0f;
constexpr HitBox kChainBox{10, 30, 20, 30};
constexpr Look kStreamLook{&VAL201Sprite, Blit::Add, 20, 20, 7};

void Spawn(const ChainPattern& c) {
    for (int i = 0; i < c.count; ++i) {
        AimedBulletRecord& r = c.points[i];
        if (r.active != 0) continue;
        r.active = 1;
        if (c.bend != 0.0f) r.bend = 0.0f;
        r.x = r.x0 = c.boss->x + c.originX;
        r.y = r.y0 = c.boss->y + c.originY;
        r.speed = kFirstSpeed + kSpeedStep * static_cast<float>(i);
        r.angle = AimAtShip(r.x, r.y, c.aimOffset, c.angleOffset, r.dx, r.dy);
    }
}

void Fly(const ChainPattern& c, AimedBulletRecord& r) {
    if (c.bend != 0.0f) {
        r.bend += kBendRate * FrameSeconds;
        if (r.bend <= kBendEnd) {
            r.x += c.bend * r.speed * FrameSeconds / 2.0f;
            r.y += r.speed * FrameSeconds / 10.0f;
        }
        if (r.bend > kBendEnd) r.bend = kBendEnd;
    }
    FlyAlong(r.x, r.y, r.angle, r.speed);
}

// The whole chain stops once its trailing point has left the field, or under a bomb; a stopped
// point stays where it is.
bool TrailOut(const AimedBulletRecord& trail) {
    return trail.x + 20.0f < 0.0f || trail.x > 540.0f || trail.y + 20.0f < 0.0f || trail.y > 480.0f;
}

void Move(const ChainPattern& c) {
    for (int i = 0; i < c.count; ++i) {
        AimedBulletRecord& r = c.points[i];
        if (r.active != 0) Fly(c, r);
        if (TrailOut(c.points[0]) || BombActive == 1) r.active = 0;
        // A stopped stream still shows its sprites and so still hits; a stopped lightning chain is
        // no longer drawn and no longer hits.
        if (c.stream || r.active != 0) HitShip(r.x, r.y, kChainBox);
    }
}

void Draw(const ChainPattern& c) {
    if (c.stream) {
        for (int i = 0; i < c.count; ++i) DrawRecord(c.points[i], kStreamLook, 0);
        return;
    }
    // Every pass repaints the same lines in new random colours; what shows is the last pass.
    for (int pass = 0; pass < c.count; ++pass) {
        const int r1 = std::rand() % 100;
        const int r2 = std::rand() % 100;
        if (c.points[0].active == 0) continue;
        for (int k = 0; k + 1 < c.count; ++k) {
            const AimedBulletRecord& a = c.points[k];
            const AimedBulletRecord& b = c.points[k + 1];
            const int green = 230 - 10 * (k % 4) - r2;
            const plat::ColorRef colour = (5u << 16) | (static_cast<uint32_t>(green) << 8) | static_cast<uint32_t>(250 - r1);
            kuDraw::Line(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y), colour,
                         c.widthBase + c.widthStep * k);
        }
    }
}

// ---- Row builders ---------------------------------------------------------------------------------
template <int N>
constexpr ChainPattern Chain(AimedBulletRecord (&points)[N], const BossRecord& boss, float ox, float oy, float k,
                             float angleOffset, int widthBase, int widthStep, float bend = 0.0f) {
    return ChainPattern{points, N, &boss, ox, oy, k, angleOffset, bend, false, widthBase, widthStep};
}

template <int N>
constexpr ChainPattern Stream(AimedBulletRecord (&points)[N], float ox) {
    return ChainPattern{points, N, &Boss1, ox, 100, 20, 0, 0, true, 0, 0};
}

template <int N>
constexpr ChainPattern Lightning5(AimedBulletRecord (&points)[N], const BossRecord& boss, float ox, float oy) {
    return Chain(points, boss, ox, oy, 24, 0, 6, 2);
}

template <int N>
constexpr ChainPattern Lightning6(AimedBulletRecord (&points)[N], float ox, float degrees) {
    return Chain(points, Boss6, ox, 150, 25, degrees * kPi / 180.0f, 5, 1);
}

// ---- The instances ---------------------------------------------------------------------------------
constexpr ChainPattern kBoss1StreamA = Stream(Boss1StreamA, 90);
constexpr ChainPattern kBoss1StreamB = Stream(Boss1StreamB, 330);
constexpr ChainPattern kBoss1Lightning5A = Lightning5(Boss1Lightning5A, Boss1, 114, 100);
constexpr ChainPattern kBoss1Lightning5B = Lightning5(Boss1Lightning5B, Boss1, 314, 100);
constexpr ChainPattern kBoss4Lightning5A = Lightning5(Boss4Lightning5A, Boss4, 114, 100);
constexpr ChainPattern kBoss4Lightning5B = Lightning5(Boss4Lightning5B, Boss4, 314, 100);
constexpr ChainPattern kBoss4Lightning5C = Lightning5(Boss4Lightning5C, Boss4, 34, 320);
constexpr ChainPattern kBoss4Lightning5D = Lightning5(Boss4Lightning5D, Boss4, 394, 320);
constexpr ChainPattern kBoss4Lightning8A = Chain(Boss4Lightning8A, Boss4, 114, 120, 24, 0, 5, 1, -1);
constexpr ChainPattern kBoss4Lightning8B = Chain(Boss4Lightning8B, Boss4, 314, 120, 24, 0, 5, 1, +1);
constexpr ChainPattern kBoss6Lightning6A = Lightning6(Boss6Lightning6A, 205, -12);
constexpr ChainPattern kBoss6Lightning6B = Lightning6(Boss6Lightning6B, 245, +12);
constexpr ChainPattern kBoss6Lightning6C = Lightning6(Boss6Lightning6C, 205, -24);
constexpr ChainPattern kBoss6Lightning6D = Lightning6(Boss6Lightning6D, 245, +24);
constexpr ChainPattern kBoss6Lightning6E = Lightning6(Boss6Lightning6E, 205, -36);
constexpr ChainPattern kBoss6Lightning6F = Lightning6(Boss6Lightning6F, 245, +36);

}  // namespace

// ---- The operations the stage scripts call ---------------------------------------------------------
#define BOSS_CHAIN_OPERATIONS(name, owner)                                                             \
    void Draw##name(int) { Draw(k##name); }                                                            \
    void Move##name(int) { Move(k##name); }                                                            \
    void Spawn##name(int) { Spawn(k##name); }

BOSS_PATTERN_LIST(BOSS_NO_PATTERN, BOSS_NO_PATTERN, BOSS_NO_PATTERN, BOSS_NO_PATTERN, BOSS_NO_PATTERN,
                  BOSS_NO_PATTERN, BOSS_CHAIN_OPERATIONS)
