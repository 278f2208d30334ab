// Aimed streams and lightning chains: all points of a chain leave one spot of the boss together,
// aimed at the ship, each 20 px/s faster than the one before, so the chain stretches along its line.
// A stream shows a sprite per point; a lightning chain draws lines from node to node. One rule
// serves all sixteen instances; each is one row of the table below, and its operations are one line
// each at the end of the file.
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <span>

#include "bosses/pattern_rules.h"
#include "bosses/patterns.h"
#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "state/aim.h"
#include "state/field.h"
#include "state/sprites.h"
#include "state/state.h"
#include "state/table_checks.h"

using namespace bosspat;

namespace {

struct ChainPattern {
    BossPattern pattern;
    std::span<AimedBulletRecord> points;
    const BossRecord* boss = nullptr;
    float originX;
    float originY = 0;
    float aimOffset = 0;    // k: added to the ship's corner to make the aim point
    float angleOffset = 0;  // radians, clockwise on screen
    float bend = 0;         // eight-node chains: -1 veers left, +1 right during the first second; 0 none
    bool stream = false;    // sprites at the points; otherwise lines between them
    int widthBase = 0;      // line width of segment k: widthBase + widthStep x k
    int widthStep = 0;
};

constexpr float kFirstSpeed = 260.0f;
constexpr float kSpeedStep = 20.0f;
constexpr float kBendRate = 260.0f;
constexpr float kBendEnd = 300.0f;
constexpr ShipHitBox kChainBox{.left = 10, .right = 30, .top = 20, .bottom = 30};
constexpr Look kStreamLook{.sprite = &VAL201Sprite, .blit = Blit::Add, .cellWidth = 20, .cellHeight = 20, .frames = 7};

void Spawn(const ChainPattern& c) {
    for (std::size_t i = 0; i < c.points.size(); ++i) {
        AimedBulletRecord& r = c.points[i];
        if (r.active != 0) continue;
        r.active = 1;
        if (c.bend != 0.0f) r.bend = 0.0f;
        r.x = r.x0 = c.boss->x + c.originX;
        r.y = r.y0 = c.boss->y + c.originY;
        r.speed = kFirstSpeed + kSpeedStep * static_cast<float>(i);
        r.angle = AimAtShip<float>(r.x, r.y, c.aimOffset, r.dx, r.dy, c.angleOffset);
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
    return trail.x + 20.0f < 0.0f || trail.x > 540.0f || trail.y + 20.0f < 0.0f || trail.y > kFieldBottom;
}

void Move(const ChainPattern& c) {
    for (AimedBulletRecord& r : c.points) {
        if (r.active != 0) Fly(c, r);
        if (TrailOut(c.points[0]) || BombActive == 1) r.active = 0;
        // A stopped stream still shows its sprites and so still hits; a stopped lightning chain is
        // no longer drawn and no longer hits.
        if (c.stream || r.active != 0) HitShip(r.x, r.y, kChainBox);
    }
}

void Draw(const ChainPattern& c) {
    if (c.stream) {
        for (AimedBulletRecord& r : c.points) DrawRecord(r, kStreamLook, 0);
        return;
    }
    // Every pass repaints the same lines in new random colours; what shows is the last pass.
    const int count = static_cast<int>(c.points.size());
    for (int pass = 0; pass < count; ++pass) {
        const int r1 = std::rand() % 100;
        const int r2 = std::rand() % 100;
        if (c.points[0].active == 0) continue;
        for (int k = 0; k + 1 < count; ++k) {
            const AimedBulletRecord& a = c.points[k];
            const AimedBulletRecord& b = c.points[k + 1];
            const int green = 230 - 10 * (k % 4) - r2;
            const plat::ColorRef colour = (5u << 16) | (static_cast<uint32_t>(green) << 8) | static_cast<uint32_t>(250 - r1);
            kuDraw::Line(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y), colour,
                         c.widthBase + c.widthStep * k);
        }
    }
}

// ---- The kinds -------------------------------------------------------------------------------------
// Each fills in what its kind shares over the row's own fields.

// Boss 1's streams, from y offset 100, aimed 20 past the ship's corner.
constexpr ChainPattern Stream(ChainPattern c) {
    c.boss = &Boss1;
    c.originY = 100;
    c.aimOffset = 20;
    c.stream = true;
    return c;
}

// Five nodes straight along the aim, segments 6, 8, 10 and 12 wide.
constexpr ChainPattern Lightning5(ChainPattern c) {
    c.aimOffset = 24;
    c.widthBase = 6;
    c.widthStep = 2;
    return c;
}

// Eight nodes that veer to the row's bend side at first, segments 5 to 11 wide.
constexpr ChainPattern Lightning8(ChainPattern c) {
    c.aimOffset = 24;
    c.widthBase = 5;
    c.widthStep = 1;
    return c;
}

// Boss 6's six nodes from y offset 150, turned off the aim by the row's angle, segments 5 to 9 wide.
constexpr ChainPattern Lightning6(ChainPattern c) {
    c.boss = &Boss6;
    c.originY = 150;
    c.aimOffset = 25;
    c.widthBase = 5;
    c.widthStep = 1;
    return c;
}

constexpr float Degrees(float degrees) { return degrees * kPi<float> / 180.0f; }

// ---- The instances ---------------------------------------------------------------------------------
constexpr ChainPattern kChainPatterns[] = {
    Stream({.pattern = BossPattern::Boss1StreamA, .points = Boss1StreamA, .originX = 90}),
    Stream({.pattern = BossPattern::Boss1StreamB, .points = Boss1StreamB, .originX = 330}),
    Lightning5({.pattern = BossPattern::Boss1Lightning5A, .points = Boss1Lightning5A,
                .boss = &Boss1, .originX = 114, .originY = 100}),
    Lightning5({.pattern = BossPattern::Boss1Lightning5B, .points = Boss1Lightning5B,
                .boss = &Boss1, .originX = 314, .originY = 100}),
    Lightning5({.pattern = BossPattern::Boss4Lightning5A, .points = Boss4Lightning5A,
                .boss = &Boss4, .originX = 114, .originY = 100}),
    Lightning5({.pattern = BossPattern::Boss4Lightning5B, .points = Boss4Lightning5B,
                .boss = &Boss4, .originX = 314, .originY = 100}),
    Lightning5({.pattern = BossPattern::Boss4Lightning5C, .points = Boss4Lightning5C,
                .boss = &Boss4, .originX = 34, .originY = 320}),
    Lightning5({.pattern = BossPattern::Boss4Lightning5D, .points = Boss4Lightning5D,
                .boss = &Boss4, .originX = 394, .originY = 320}),
    Lightning8({.pattern = BossPattern::Boss4Lightning8A, .points = Boss4Lightning8A,
                .boss = &Boss4, .originX = 114, .originY = 120, .bend = -1}),
    Lightning8({.pattern = BossPattern::Boss4Lightning8B, .points = Boss4Lightning8B,
                .boss = &Boss4, .originX = 314, .originY = 120, .bend = +1}),
    Lightning6({.pattern = BossPattern::Boss6Lightning6A, .points = Boss6Lightning6A,
                .originX = 205, .angleOffset = Degrees(-12)}),
    Lightning6({.pattern = BossPattern::Boss6Lightning6B, .points = Boss6Lightning6B,
                .originX = 245, .angleOffset = Degrees(+12)}),
    Lightning6({.pattern = BossPattern::Boss6Lightning6C, .points = Boss6Lightning6C,
                .originX = 205, .angleOffset = Degrees(-24)}),
    Lightning6({.pattern = BossPattern::Boss6Lightning6D, .points = Boss6Lightning6D,
                .originX = 245, .angleOffset = Degrees(+24)}),
    Lightning6({.pattern = BossPattern::Boss6Lightning6E, .points = Boss6Lightning6E,
                .originX = 205, .angleOffset = Degrees(-36)}),
    Lightning6({.pattern = BossPattern::Boss6Lightning6F, .points = Boss6Lightning6F,
                .originX = 245, .angleOffset = Degrees(+36)}),
};
static_assert(std::size(kChainPatterns) == 16 && NoIdRepeats(kChainPatterns, &ChainPattern::pattern));

consteval const ChainPattern& Chain(BossPattern pattern) {
    return RowWithId(kChainPatterns, &ChainPattern::pattern, pattern);
}

}  // namespace

// ---- The operations the stage scripts call ---------------------------------------------------------
void DrawBoss1StreamA(int) { Draw(Chain(BossPattern::Boss1StreamA)); }
void MoveBoss1StreamA(int) { Move(Chain(BossPattern::Boss1StreamA)); }
void SpawnBoss1StreamA(int) { Spawn(Chain(BossPattern::Boss1StreamA)); }
void DrawBoss1StreamB(int) { Draw(Chain(BossPattern::Boss1StreamB)); }
void MoveBoss1StreamB(int) { Move(Chain(BossPattern::Boss1StreamB)); }
void SpawnBoss1StreamB(int) { Spawn(Chain(BossPattern::Boss1StreamB)); }
void DrawBoss1Lightning5A(int) { Draw(Chain(BossPattern::Boss1Lightning5A)); }
void MoveBoss1Lightning5A(int) { Move(Chain(BossPattern::Boss1Lightning5A)); }
void SpawnBoss1Lightning5A(int) { Spawn(Chain(BossPattern::Boss1Lightning5A)); }
void DrawBoss1Lightning5B(int) { Draw(Chain(BossPattern::Boss1Lightning5B)); }
void MoveBoss1Lightning5B(int) { Move(Chain(BossPattern::Boss1Lightning5B)); }
void SpawnBoss1Lightning5B(int) { Spawn(Chain(BossPattern::Boss1Lightning5B)); }
void DrawBoss4Lightning5A(int) { Draw(Chain(BossPattern::Boss4Lightning5A)); }
void MoveBoss4Lightning5A(int) { Move(Chain(BossPattern::Boss4Lightning5A)); }
void SpawnBoss4Lightning5A(int) { Spawn(Chain(BossPattern::Boss4Lightning5A)); }
void DrawBoss4Lightning5B(int) { Draw(Chain(BossPattern::Boss4Lightning5B)); }
void MoveBoss4Lightning5B(int) { Move(Chain(BossPattern::Boss4Lightning5B)); }
void SpawnBoss4Lightning5B(int) { Spawn(Chain(BossPattern::Boss4Lightning5B)); }
void DrawBoss4Lightning5C(int) { Draw(Chain(BossPattern::Boss4Lightning5C)); }
void MoveBoss4Lightning5C(int) { Move(Chain(BossPattern::Boss4Lightning5C)); }
void SpawnBoss4Lightning5C(int) { Spawn(Chain(BossPattern::Boss4Lightning5C)); }
void DrawBoss4Lightning5D(int) { Draw(Chain(BossPattern::Boss4Lightning5D)); }
void MoveBoss4Lightning5D(int) { Move(Chain(BossPattern::Boss4Lightning5D)); }
void SpawnBoss4Lightning5D(int) { Spawn(Chain(BossPattern::Boss4Lightning5D)); }
void DrawBoss4Lightning8A(int) { Draw(Chain(BossPattern::Boss4Lightning8A)); }
void MoveBoss4Lightning8A(int) { Move(Chain(BossPattern::Boss4Lightning8A)); }
void SpawnBoss4Lightning8A(int) { Spawn(Chain(BossPattern::Boss4Lightning8A)); }
void DrawBoss4Lightning8B(int) { Draw(Chain(BossPattern::Boss4Lightning8B)); }
void MoveBoss4Lightning8B(int) { Move(Chain(BossPattern::Boss4Lightning8B)); }
void SpawnBoss4Lightning8B(int) { Spawn(Chain(BossPattern::Boss4Lightning8B)); }
void DrawBoss6Lightning6A(int) { Draw(Chain(BossPattern::Boss6Lightning6A)); }
void MoveBoss6Lightning6A(int) { Move(Chain(BossPattern::Boss6Lightning6A)); }
void SpawnBoss6Lightning6A(int) { Spawn(Chain(BossPattern::Boss6Lightning6A)); }
void DrawBoss6Lightning6B(int) { Draw(Chain(BossPattern::Boss6Lightning6B)); }
void MoveBoss6Lightning6B(int) { Move(Chain(BossPattern::Boss6Lightning6B)); }
void SpawnBoss6Lightning6B(int) { Spawn(Chain(BossPattern::Boss6Lightning6B)); }
void DrawBoss6Lightning6C(int) { Draw(Chain(BossPattern::Boss6Lightning6C)); }
void MoveBoss6Lightning6C(int) { Move(Chain(BossPattern::Boss6Lightning6C)); }
void SpawnBoss6Lightning6C(int) { Spawn(Chain(BossPattern::Boss6Lightning6C)); }
void DrawBoss6Lightning6D(int) { Draw(Chain(BossPattern::Boss6Lightning6D)); }
void MoveBoss6Lightning6D(int) { Move(Chain(BossPattern::Boss6Lightning6D)); }
void SpawnBoss6Lightning6D(int) { Spawn(Chain(BossPattern::Boss6Lightning6D)); }
void DrawBoss6Lightning6E(int) { Draw(Chain(BossPattern::Boss6Lightning6E)); }
void MoveBoss6Lightning6E(int) { Move(Chain(BossPattern::Boss6Lightning6E)); }
void SpawnBoss6Lightning6E(int) { Spawn(Chain(BossPattern::Boss6Lightning6E)); }
void DrawBoss6Lightning6F(int) { Draw(Chain(BossPattern::Boss6Lightning6F)); }
void MoveBoss6Lightning6F(int) { Move(Chain(BossPattern::Boss6Lightning6F)); }
void SpawnBoss6Lightning6F(int) { Spawn(Chain(BossPattern::Boss6Lightning6F)); }
