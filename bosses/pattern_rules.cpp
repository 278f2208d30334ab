/*
 * Per-frame steps that boss bullet records share: moving along a heading, sideways group drift, a
 * falling step with its cull and ship test, and drawing one cell of a sprite strip. All motion is
 * scaled by FrameSeconds, so speeds are pixels per second.
 */
#include "bosses/pattern_rules.h"

#include <cmath>

#include "engine/draw/blend.h"
#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "state/state.h"

namespace bosspat {

void FlyAlong(float& x, float& y, float angle, float speed) {
    y += std::sin(angle) * speed * FrameSeconds;
    x += std::cos(angle) * speed * FrameSeconds;
}

void Drift(BulletRecord* records, int count, int group, const float* drift, int turns) {
    // Only whole groups drift: with count 10 and group 3 the groups start at 0, 3 and 6, and slot
    // 9 never moves.
    for (int first = 0; first + group <= count; first += group) {
        for (int turn = 0; turn < turns; ++turn) {
            for (int j = 0; j < group; ++j) records[first + j].x += drift[j] * FrameSeconds;
        }
    }
}

void Fall(BulletRecord& r, float fall, float slant, bool bombProof, const ShipHitBox& box) {
    r.vy = fall;
    r.y += r.vy * FrameSeconds;
    // A slant of 0 leaves vx and x untouched, so an earlier vx stays in the record.
    if (slant != 0.0f) {
        r.vx = slant;
        r.x += r.vx * FrameSeconds;
    }
    // A culled record is parked before the ship test, so that test sees the park position.
    if (r.y > kFieldBottom || (!bombProof && BombActive == 1)) Park(r);
    HitShip(r.x, r.y, box);
}

void BlitCell(const Look& look, float x, float y, int cell, int times) {
    // Cell 2 of a 16-wide strip reads source columns 32 to 48; the right edge is passed as a
    // coordinate, not a width.
    const int left = cell * look.cellWidth;
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    const int object = *look.sprite;
    switch (look.blit) {
        case Blit::Key: kuDraw::KeyBlt(ix, iy, object, left, 0, left + look.cellWidth, look.cellHeight); break;
        case Blit::Add:
            kuDraw::AddBltRepeated(ix, iy, object, left, 0, left + look.cellWidth, look.cellHeight, times);
            break;
        case Blit::Half: kuDraw::HalfBlt(ix, iy, object, left, 0, left + look.cellWidth, look.cellHeight); break;
    }
}

}  // namespace bosspat
