// Crafts, bosses and the player's ships.
#include <algorithm>
#include <cmath>

#include "painters.h"
#include "state/aim.h"

namespace assetgen {

namespace {

// Darkens by scaling every channel by k, so the default 0.68 keeps about two thirds of the
// brightness. Light, on the next line, instead moves the colour a fraction t of the way towards
// white.
Col Dark(Col c, float k = 0.68f) { return c * k; }
Col Light(Col c, float t = 0.35f) { return Mix(c, Rgb(255, 255, 255), t); }

const Col kGlass = Rgb(90, 220, 255);
const Col kFlame = Rgb(255, 160, 60);
const Col kSeamShade = Rgb(40, 40, 48);

// Places n points evenly on a circle of radius r. Point i sits at x = r·sin(a) and y = −r·cos(a),
// so with zero phase and n = 4, r = 1 the points are (0,−1), (1,0), (0,1), (−1,0): the first is
// straight up, then they go clockwise on a y-down canvas.
std::vector<P> CirclePts(int n, float r, float phase = 0, P centre = {0, 0}) {
    std::vector<P> v;
    for (int i = 0; i < n; ++i) {
        const float a = phase + 2 * kPi<float> * float(i) / float(n);
        v.push_back({centre.x + r * std::sin(a), centre.y - r * std::cos(a)});
    }
    return v;
}

// These builders fill a Shape. The polygon kinds keep their point list. Ball, Dome and Engine keep
// one centre point and put the radius in the trailing field. Seam keeps two end points, the fixed
// seam shade and its width in that same field.
Shape Hull(std::vector<P> half, Col c) { return {Shape::kHull, std::move(half), c}; }
Shape Pair(std::vector<P> right, Col c) { return {Shape::kPair, std::move(right), c}; }
Shape Single(std::vector<P> pts, Col c) { return {Shape::kSingle, std::move(pts), c}; }
Shape Ball(P at, float r, Col c) { return {Shape::kBall, {at}, c, r}; }
Shape Dome(P at, float r, Col c) { return {Shape::kDome, {at}, c, r}; }
Shape Engine(P at, float r, Col c) { return {Shape::kEngine, {at}, c, r}; }
Shape Seam(P a, P b, float width = 0.025f) { return {Shape::kSeam, {a, b}, kSeamShade, width}; }

// The vector is taken by value, so negating x here leaves the caller's points untouched.
// PaintCraft uses this to draw the left copy of a kPair shape.
std::vector<P> Flip(std::vector<P> v) {
    for (P& p : v) p.x = -p.x;
    return v;
}

}  // namespace

// Design coordinates are unit space, roughly −1..1 on each axis, with x = 0 as the mirror line.
// The shapes are drawn in a fixed layering: filled polygons first, then the random plate tints
// over them, then seams, balls and domes, and engine glows last so they sit on top of everything.
void PaintCraft(const Canvas& c, const CraftDesign& design, float angle, bool keep_aspect) {
    const float margin = 2;
    // Half the canvas size less a 2 px margin, so a unit coordinate of ±1 lands just inside the
    // edge. For a 64×48 canvas, sx = 30 and sy = 22.
    float sx = c.w * 0.5f - margin, sy = c.h * 0.5f - margin;
    // Rotating a shape that is scaled unevenly would skew it, so any rotation forces equal scales,
    // just as keep_aspect does. In the 64×48 case both become 22.
    if (keep_aspect || angle != 0) sx = sy = std::min(sx, sy);
    // Radii and line widths use the smaller scale, so circles stay round even when sx and sy
    // differ.
    const float su = std::min(sx, sy);
    // Scales first, then rotates about the canvas centre, then offsets by it. The order matters:
    // rotating before scaling would stretch the rotated shape.
    auto map = [&](P u) {
        const P q = Rotate({u.x * sx, u.y * sy}, angle);
        return P{c.Cx() + q.x, c.Cy() + q.y};
    };
    auto map_all = [&](const std::vector<P>& v) {
        std::vector<P> out;
        for (const P& u : v) out.push_back(map(u));
        return out;
    };
    // Bevel grows with the craft size but never drops below 1.5 px. With su = 22 it is max(1.5,
    // 1.54) = 1.54.
    const float bevel = std::max(1.5f, su * 0.07f);

    for (const Shape& s : design.shapes) {
        switch (s.kind) {
        case Shape::kHull:
            // A kHull shape stores one half of the outline and is drawn through Mirrored as a
            // single polygon. A kPair shape, on the next case, stores the right-hand piece and is
            // drawn again through Flip as a separate polygon.
            ShadedPolygon(c, map_all(Mirrored(s.pts)), s.col, bevel);
            break;
        case Shape::kPair:
            ShadedPolygon(c, map_all(s.pts), s.col, bevel);
            ShadedPolygon(c, map_all(Flip(s.pts)), s.col, bevel);
            break;
        case Shape::kSingle:
            ShadedPolygon(c, map_all(s.pts), s.col, bevel);
            break;
        default:
            break;
        }
    }

    // Hull plates: lighter and darker patches, mirrored so the craft stays symmetric.
    Rng rng(design.seed);
    for (int i = 0; i < design.plates; ++i) {
        // The plate's left edge x is drawn only from 0..0.8, the right side. The mirrored copy is
        // made below. The generator is read in a fixed order (x, y, w, h, then the brightness
        // choice), so reordering these calls changes every plate of every design.
        const float x = rng.Range(0.0f, 0.8f), y = rng.Range(-0.9f, 0.85f);
        const float w = rng.Range(0.06f, 0.25f), h = rng.Range(0.05f, 0.22f);
        // Each plate is darkened to 0.84 or brightened to 1.12, with even odds.
        const float k = rng.Uni() < 0.5f ? 0.84f : 1.12f;
        for (float side : {1.0f, -1.0f}) {
            // The left copy spans −x−w .. −x, the exact mirror of x .. x+w. For example, x = 0.2
            // and w = 0.1 give the right plate 0.2..0.3 and the left plate −0.3..−0.2.
            const float ux = side > 0 ? x : -x - w;
            const P a = map({ux, y}), b = map({ux + w, y + h});
            // The mapped corners can swap order after rotation, so the rectangle is rebuilt from
            // the minimum corner and absolute sizes. The tint stays an axis-aligned box on the
            // canvas even when the craft is rotated.
            Tint(c, std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y), k);
        }
    }

    // Draws a point feature at its own spot and at its mirror. A point on the centre line (x = 0)
    // is drawn only once, so its colour is not applied twice.
    auto each_side = [&](const Shape& s, auto&& draw) {
        draw(map(s.pts[0]));
        if (s.pts[0].x != 0) draw(map({-s.pts[0].x, s.pts[0].y}));
    };
    for (const Shape& s : design.shapes) {
        switch (s.kind) {
        case Shape::kSeam:
            // Seam width is a fraction of su with a 1 px floor. The default 0.025 at su = 22 gives
            // 0.55, so it draws 1 px wide. The mirrored seam follows only if an end point is off
            // the centre line.
            Line(c, map(s.pts[0]), map(s.pts[1]), std::max(1.0f, s.r * su), s.col);
            if (s.pts[0].x != 0 || s.pts[1].x != 0)
                Line(c, map({-s.pts[0].x, s.pts[0].y}), map({-s.pts[1].x, s.pts[1].y}), std::max(1.0f, s.r * su),
                     s.col);
            break;
        case Shape::kBall:
            each_side(s, [&](P p) {
                Sphere(c, p.x, p.y, s.r * su, s.col);
                // A small dark dot below the centre, offset 0.55 r down with a radius of 0.18 r,
                // gives each ball a shaded underside.
                Disc(c, p.x, p.y + s.r * su * 0.55f, std::max(1.0f, s.r * su * 0.18f), Dark(s.col, 0.35f));
            });
            break;
        case Shape::kDome:
            each_side(s, [&](P p) {
                Sphere(c, p.x, p.y, s.r * su, s.col);
                // The halo reaches 1.2 times the dome radius at 35% of its colour, so it spills a
                // little past the dome's edge.
                Glow(c, p.x, p.y, s.r * su * 1.2f, s.col * 0.35f);
            });
            break;
        default:
            break;
        }
    }
    // Engines get their own pass after all other shapes. An engine placed on the same spot as a
    // dome therefore glows over it.
    for (const Shape& s : design.shapes) {
        if (s.kind != Shape::kEngine) continue;
        each_side(s, [&](P p) {
            Glow(c, p.x, p.y, s.r * su, s.col, 1.5f);
            // The second, smaller glow is a near-white core at 0.45 of the engine radius.
            Glow(c, p.x, p.y, s.r * su * 0.45f, Rgb(255, 255, 230) * 0.8f, 1.5f);
        });
    }
}

// ---------------------------------------------------------------------------------------------------
// Small craft

CraftDesign Dart(Col m) {
    // The kPair wing is listed before the hull, so the hull is painted over the wing roots.
    return {{Pair({{0.12f, -0.45f}, {0.92f, 0.15f}, {0.86f, 0.38f}, {0.12f, 0.2f}}, Dark(m)),
             Hull({{0, -0.95f}, {0.24f, -0.7f}, {0.27f, 0.3f}, {0.1f, 0.8f}, {0, 1}}, m),
             Dome({0, 0.22f}, 0.17f, kGlass), Engine({0, -0.92f}, 0.3f, kFlame)},
            0,
            3};
}

CraftDesign Delta(Col m) {
    return {
        {Hull({{0, -0.9f}, {0.18f, -0.75f}, {0.92f, 0.5f}, {0.86f, 0.68f}, {0.25f, 0.52f}, {0.12f, 0.92f}, {0, 1}}, m),
         Pair({{0.44f, 0.08f}, {0.54f, 0.02f}, {0.6f, 0.58f}, {0.48f, 0.6f}}, Dark(m)),
         Seam({0.2f, -0.5f}, {0.2f, 0.4f}), Dome({0, 0.18f}, 0.15f, Rgb(255, 230, 90)),
         Engine({0.1f, -0.88f}, 0.2f, kFlame)},
        2,
        5};
}

CraftDesign Swept(Col m) {
    return {{Pair({{0.12f, -0.2f}, {0.88f, -0.72f}, {0.98f, -0.52f}, {0.16f, 0.35f}}, Dark(m)),
             Hull({{0, -0.95f}, {0.2f, -0.62f}, {0.22f, 0.5f}, {0.08f, 0.9f}, {0, 1}}, m),
             Pair({{0.18f, 0.42f}, {0.52f, 0.62f}, {0.18f, 0.72f}}, Dark(m)),
             Dome({0, 0.32f}, 0.14f, Rgb(200, 240, 255)), Engine({0, -0.95f}, 0.26f, kFlame)},
            0,
            7};
}

CraftDesign Saucer(Col m) {
    CraftDesign s{
        {Single(CirclePts(24, 0.95f), Dark(m, 0.8f)), Single(CirclePts(24, 0.68f), m), Seam({0, -0.68f}, {0, -0.4f}),
         Seam({0.68f, 0}, {0.4f, 0}), Seam({0, 0.68f}, {0, 0.4f}), Dome({0, 0}, 0.36f, Mix(m, kGlass, 0.6f))},
        0,
        9};
    // Only centre-line and right-side points are listed. The three off-centre points are mirrored
    // by PaintCraft, so these five entries give eight red lights around the rim.
    for (P p : {P{0, -0.82f}, P{0.58f, -0.58f}, P{0.82f, 0}, P{0.58f, 0.58f}, P{0, 0.82f}})
        s.shapes.push_back(Engine(p, 0.12f, Rgb(255, 70, 70)));
    return s;
}

// The four arms are Single shapes, so none is mirrored. Each arm is the same quad rotated to a
// diagonal: π/4 plus k quarter turns.
CraftDesign Cross(Col m) {
    CraftDesign s{{}, 0, 11};
    const std::vector<P> arm = {{-0.13f, 0.15f}, {0.13f, 0.15f}, {0.17f, 0.98f}, {-0.17f, 0.98f}};
    for (int k = 0; k < 4; ++k) {
        std::vector<P> a;
        for (P p : arm) a.push_back(Rotate(p, kPi<float> / 4 + k * kPi<float> / 2));
        // The first two arms use the base colour and the last two a slightly darker one, so
        // opposite halves of the cross differ in shade.
        s.shapes.push_back(Single(a, k < 2 ? m : Dark(m, 0.85f)));
    }
    s.shapes.push_back(Ball({0, 0}, 0.4f, Dark(m, 0.8f)));
    s.shapes.push_back(Dome({0, 0}, 0.17f, Rgb(255, 255, 200)));
    // The tip point and its y-flipped copy both have x ≠ 0, so each_side mirrors both. That puts
    // one engine at each of the four sign combinations (±tip.x, ±tip.y).
    const P tip = Rotate({0, 0.85f}, -kPi<float> / 4);
    s.shapes.push_back(Engine(tip, 0.14f, Rgb(120, 255, 200)));
    s.shapes.push_back(Engine({tip.x, -tip.y}, 0.14f, Rgb(120, 255, 200)));
    return s;
}

CraftDesign Needle(Col m) {
    return {{Pair({{0.1f, -0.1f}, {0.75f, 0.25f}, {0.75f, 0.42f}, {0.1f, 0.38f}}, Dark(m)),
             Pair({{0.08f, -0.85f}, {0.45f, -0.97f}, {0.45f, -0.8f}, {0.1f, -0.6f}}, Dark(m)),
             Hull({{0, -0.98f}, {0.15f, -0.8f}, {0.17f, 0.6f}, {0, 1}}, m), Dome({0, 0.3f}, 0.13f, kGlass),
             Engine({0, -0.95f}, 0.22f, kFlame)},
            0,
            13};
}

CraftDesign Gunship(Col m) {
    return {{Pair({{0.55f, -0.7f}, {0.95f, -0.6f}, {0.95f, 0.45f}, {0.6f, 0.55f}}, Dark(m)),
             Hull({{0, -0.95f}, {0.5f, -0.85f}, {0.62f, -0.3f}, {0.58f, 0.5f}, {0.32f, 0.9f}, {0, 1}}, m),
             Seam({0.05f, -0.15f}, {0.55f, -0.15f}), Seam({0.75f, -0.5f}, {0.75f, 0.4f}),
             Ball({0.3f, 0.25f}, 0.16f, Light(m)), Ball({0, -0.42f}, 0.2f, Light(m)), Dome({0, 0.6f}, 0.12f, kGlass),
             Engine({0.75f, -0.72f}, 0.17f, kFlame)},
            6,
            15};
}

CraftDesign WideWing(Col m) {
    return {{Pair({{0.15f, -0.42f}, {1, -0.08f}, {1, 0.28f}, {0.15f, 0.35f}}, Dark(m)),
             Hull({{0, -0.95f}, {0.22f, -0.7f}, {0.25f, 0.55f}, {0, 1}}, m), Seam({0.3f, -0.1f}, {0.9f, 0.05f}),
             Dome({0, 0.35f}, 0.2f, kGlass), Engine({0.1f, -0.9f}, 0.2f, kFlame),
             Engine({0.93f, 0.1f}, 0.13f, Rgb(255, 60, 60))},
            2,
            17};
}

CraftDesign FlyingWing(Col m) {
    return {
        {Hull({{0, -0.5f}, {0.5f, -0.15f}, {0.98f, 0.25f}, {0.9f, 0.45f}, {0.5f, 0.3f}, {0.2f, 0.5f}, {0, 0.85f}}, m),
         Pair({{0.52f, 0.0f}, {0.7f, 0.1f}, {0.7f, 0.3f}, {0.52f, 0.24f}}, Dark(m)), Dome({0, 0.25f}, 0.18f, kGlass),
         Engine({0.18f, -0.35f}, 0.18f, kFlame)},
        2,
        19};
}

CraftDesign Bomber(Col m) {
    return {
        {Pair({{0.12f, -0.35f}, {0.98f, 0.0f}, {0.98f, 0.22f}, {0.14f, 0.2f}}, Dark(m)),
         Pair({{0.3f, -0.45f}, {0.42f, -0.45f}, {0.42f, 0.3f}, {0.3f, 0.3f}}, Dark(m, 0.85f)),
         Pair({{0.6f, -0.35f}, {0.72f, -0.35f}, {0.72f, 0.25f}, {0.6f, 0.25f}}, Dark(m, 0.85f)),
         Pair({{0.1f, -0.9f}, {0.45f, -0.98f}, {0.45f, -0.82f}, {0.12f, -0.7f}}, Dark(m)),
         Hull({{0, -0.95f}, {0.2f, -0.85f}, {0.24f, 0.6f}, {0.12f, 0.95f}, {0, 1}}, m), Dome({0, 0.7f}, 0.13f, kGlass),
         Engine({0.36f, -0.5f}, 0.13f, kFlame), Engine({0.66f, -0.4f}, 0.13f, kFlame)},
        4,
        21};
}

CraftDesign Jet(Col m) {
    return {{Pair({{0.1f, -0.3f}, {0.8f, 0.2f}, {0.8f, 0.38f}, {0.12f, 0.3f}}, Dark(m)),
             Pair({{0.1f, -0.8f}, {0.38f, -0.95f}, {0.38f, -0.78f}, {0.1f, -0.62f}}, Dark(m)),
             Hull({{0, -0.98f}, {0.16f, -0.8f}, {0.18f, 0.5f}, {0, 1}}, m), Seam({0.35f, 0}, {0.7f, 0.22f}),
             Dome({0, 0.35f}, 0.13f, kGlass), Engine({0, -0.95f}, 0.24f, kFlame)},
            0,
            23};
}

// ---------------------------------------------------------------------------------------------------
// Large craft

CraftDesign Cruiser(Col m) {
    return {
        {Pair({{0.3f, -0.98f}, {0.5f, -0.98f}, {0.5f, -0.6f}, {0.3f, -0.6f}}, Dark(m)),
         Pair({{0.3f, -0.5f}, {0.98f, -0.2f}, {0.98f, 0.15f}, {0.3f, 0.2f}}, Dark(m)),
         Hull({{0, -0.95f}, {0.35f, -0.85f}, {0.45f, -0.4f}, {0.45f, 0.4f}, {0.25f, 0.85f}, {0, 0.98f}}, m),
         Seam({0.05f, -0.2f}, {0.42f, -0.2f}), Seam({0.05f, 0.3f}, {0.4f, 0.3f}), Seam({0.5f, -0.1f}, {0.95f, 0.0f}),
         Ball({0.2f, -0.4f}, 0.09f, Light(m)), Ball({0.2f, 0.1f}, 0.09f, Light(m)), Ball({0, 0.58f}, 0.11f, Light(m)),
         Ball({0.75f, -0.05f}, 0.08f, Light(m)), Dome({0, -0.05f}, 0.1f, Rgb(255, 90, 70)),
         Engine({0.4f, -0.96f}, 0.15f, kFlame)},
        10,
        31};
}

CraftDesign Carrier(Col m) {
    CraftDesign s{
        {Pair({{0.55f, -0.9f}, {0.95f, -0.8f}, {0.95f, 0.7f}, {0.55f, 0.8f}}, Dark(m)),
         Hull({{0, -0.98f}, {0.5f, -0.9f}, {0.6f, -0.5f}, {0.6f, 0.6f}, {0.4f, 0.95f}, {0, 0.98f}}, m),
         Single({{-0.12f, -0.8f}, {0.12f, -0.8f}, {0.12f, 0.8f}, {-0.12f, 0.8f}}, Dark(m, 0.55f)),
         Seam({0.2f, -0.7f}, {0.5f, -0.7f}), Seam({0.2f, 0.7f}, {0.45f, 0.7f}), Ball({0.35f, -0.45f}, 0.1f, Light(m)),
         Ball({0.35f, 0.4f}, 0.1f, Light(m)), Ball({0.75f, -0.45f}, 0.08f, Light(m)),
         Ball({0.75f, 0.15f}, 0.08f, Light(m)), Engine({0.75f, -0.88f}, 0.12f, kFlame)},
        12,
        33};
    // These lights sit on x = 0, so each is drawn once: five lights along the centre deck.
    for (float y : {-0.6f, -0.3f, 0.0f, 0.3f, 0.6f}) s.shapes.push_back(Engine({0, y}, 0.06f, Rgb(255, 230, 90)));
    return s;
}

CraftDesign Gunboat(Col m) {
    return {{Single({{-0.3f, -0.45f}, {0.3f, -0.45f}, {0.3f, 0.35f}, {-0.3f, 0.35f}}, Dark(m)),
             Pair({{0.25f, -0.98f}, {0.55f, -0.9f}, {0.6f, 0.7f}, {0.42f, 0.98f}, {0.28f, 0.9f}}, m),
             Seam({0.3f, -0.5f}, {0.55f, -0.5f}), Seam({0.3f, 0.3f}, {0.58f, 0.3f}), Ball({0, -0.05f}, 0.18f, Light(m)),
             Ball({0.42f, 0.55f}, 0.09f, Light(m)), Ball({0.42f, -0.2f}, 0.09f, Light(m)),
             Engine({0.42f, -0.95f}, 0.14f, kFlame)},
            8,
            35};
}

CraftDesign RoundCraft(Col m) {
    // The outer ring is drawn first and the smaller main disc over it, leaving a darker rim of
    // width 0.24.
    CraftDesign s{{Single(CirclePts(28, 0.98f), Dark(m, 0.75f)), Single(CirclePts(28, 0.74f), m),
                   Seam({0.28f, 0.28f}, {0.5f, 0.5f}), Seam({0.28f, -0.28f}, {0.5f, -0.5f}),
                   Seam({0, 0.38f}, {0, 0.72f}), Seam({0, -0.38f}, {0, -0.72f}),
                   Dome({0, 0}, 0.35f, Rgb(120, 230, 255)), Engine({0, 0}, 0.22f, Rgb(200, 255, 255))},
                  8,
                  37};
    // These five points give eight balls round the rim once the three off-centre ones are
    // mirrored.
    for (P p : {P{0, -0.86f}, P{0.6f, -0.6f}, P{0.86f, 0}, P{0.6f, 0.6f}, P{0, 0.86f}})
        s.shapes.push_back(Ball(p, 0.08f, Light(m)));
    return s;
}

CraftDesign Manta(Col m) {
    return {
        {Pair({{0.06f, -0.98f}, {0.16f, -0.98f}, {0.18f, -0.55f}, {0.08f, -0.55f}}, Dark(m)),
         Hull({{0, -0.7f}, {0.35f, -0.55f}, {0.98f, 0.1f}, {0.85f, 0.35f}, {0.45f, 0.3f}, {0.25f, 0.8f}, {0, 0.98f}},
              m),
         Seam({0.12f, -0.35f}, {0.8f, 0.15f}), Seam({0.1f, 0.1f}, {0.4f, 0.25f}), Dome({0, 0.3f}, 0.14f, kGlass),
         Ball({0.5f, 0.02f}, 0.08f, Light(m)), Engine({0.25f, -0.45f}, 0.12f, kFlame)},
        8,
        39};
}

CraftDesign Fortress(Col m) {
    // With a phase of π/8, half of the octagon's 45° step, the vertices fall between the axes. The
    // shape therefore has flat sides facing up, down, left and right.
    return {{Single(CirclePts(8, 0.98f, kPi<float> / 8), Dark(m)), Single(CirclePts(8, 0.8f, kPi<float> / 8), m),
             Seam({0.15f, -0.15f}, {0.55f, -0.55f}), Seam({0.15f, 0.15f}, {0.55f, 0.55f}),
             Ball({0.6f, 0.6f}, 0.15f, Light(m)), Ball({0.6f, -0.6f}, 0.15f, Light(m)),
             Ball({0, 0}, 0.3f, Light(m, 0.1f)), Dome({0, 0}, 0.14f, Rgb(255, 70, 60)),
             Engine({0, 0}, 0.2f, Rgb(255, 90, 60)), Engine({0, -0.88f}, 0.08f, Rgb(255, 230, 90)),
             Engine({0.88f, 0}, 0.08f, Rgb(255, 230, 90)), Engine({0, 0.88f}, 0.08f, Rgb(255, 230, 90))},
            12,
            41};
}

// Numbers 1 to 6 pick fixed boss designs. Any other value, including 0, negative numbers or
// anything above 6, falls to the default design.
CraftDesign Boss(int number) {
    switch (number) {
    case 1: {
        const Col m = Rgb(130, 165, 130);
        return {{Pair({{0.76f, -0.58f}, {0.92f, -0.58f}, {0.96f, 0.55f}, {0.74f, 0.62f}}, Dark(m)),
                 Pair({{0.38f, -0.45f}, {0.98f, -0.15f}, {0.98f, 0.25f}, {0.86f, 0.4f}, {0.38f, 0.3f}}, m * 0.85f),
                 Hull({{0, -0.98f},
                       {0.28f, -0.92f},
                       {0.45f, -0.55f},
                       {0.45f, 0.3f},
                       {0.3f, 0.8f},
                       {0.12f, 0.98f},
                       {0, 0.98f}},
                      m),
                 Single({{-0.1f, -0.85f}, {0.1f, -0.85f}, {0.12f, 0.6f}, {-0.12f, 0.6f}}, Light(m, 0.2f)),
                 Seam({0.12f, -0.5f}, {0.42f, -0.5f}), Seam({0.13f, 0.0f}, {0.44f, 0.0f}),
                 Seam({0.45f, -0.1f}, {0.95f, 0.05f}), Ball({0.62f, 0.05f}, 0.1f, Light(m)),
                 Ball({0.25f, 0.45f}, 0.08f, Light(m)), Ball({0.25f, -0.3f}, 0.08f, Light(m)),
                 Ball({0.85f, 0.42f}, 0.07f, Light(m)), Dome({0, 0.1f}, 0.17f, Rgb(255, 80, 60)),
                 Engine({0, 0.1f}, 0.26f, Rgb(255, 60, 40)), Engine({0.15f, -0.96f}, 0.12f, kFlame),
                 Engine({0.84f, -0.6f}, 0.09f, kFlame)},
                20,
                101};
    }
    case 2: {
        const Col m = Rgb(80, 120, 205);
        CraftDesign s{{Pair({{0.5f, -0.2f}, {0.98f, -0.6f}, {0.98f, -0.35f}, {0.6f, 0.15f}}, Dark(m)),
                       Pair({{0.5f, 0.2f}, {0.95f, 0.7f}, {0.8f, 0.85f}, {0.45f, 0.45f}}, Dark(m)),
                       Single(CirclePts(16, 0.66f), m), Single(CirclePts(16, 0.45f), Light(m, 0.15f)),
                       Ball({0.9f, -0.47f}, 0.09f, Light(m)), Ball({0.85f, 0.77f}, 0.09f, Light(m)),
                       Dome({0, 0}, 0.22f, Rgb(255, 230, 90)), Engine({0, 0}, 0.3f, Rgb(255, 220, 80))},
                      16,
                      102};
        // The off-centre points are mirrored, so these five entries give eight bolts on the ring
        // of radius 0.55.
        for (P p : {P{0, -0.55f}, P{0.39f, -0.39f}, P{0.55f, 0}, P{0.39f, 0.39f}, P{0, 0.55f}})
            s.shapes.push_back(Ball(p, 0.07f, Rgb(200, 210, 230)));
        return s;
    }
    case 3: {
        const Col m = Rgb(205, 85, 60);
        return {{Pair({{0.4f, -0.3f}, {0.98f, -0.7f}, {0.98f, -0.55f}, {0.45f, -0.05f}}, Dark(m)),
                 Pair({{0.45f, 0.1f},
                       {0.8f, 0.2f},
                       {0.95f, 0.6f},
                       {0.85f, 0.98f},
                       {0.75f, 0.7f},
                       {0.6f, 0.5f},
                       {0.5f, 0.45f}},
                      m * 0.9f),
                 Pair({{0.72f, 0.64f}, {0.6f, 0.92f}, {0.6f, 0.52f}}, Light(m, 0.2f)),
                 Hull({{0, -0.8f}, {0.4f, -0.7f}, {0.55f, -0.2f}, {0.5f, 0.4f}, {0.25f, 0.7f}, {0, 0.75f}}, m),
                 Seam({0.05f, -0.4f}, {0.45f, -0.4f}), Seam({0.05f, 0.25f}, {0.48f, 0.25f}),
                 Ball({0.3f, -0.2f}, 0.08f, Light(m)), Ball({0.85f, 0.35f}, 0.07f, Light(m)),
                 Dome({0.15f, 0.5f}, 0.07f, Rgb(255, 240, 80)), Dome({0, 0}, 0.2f, Rgb(255, 150, 40)),
                 Engine({0, 0}, 0.28f, Rgb(255, 140, 40)), Engine({0.2f, -0.75f}, 0.1f, kFlame)},
                18,
                103};
    }
    case 4: {
        const Col m = Rgb(150, 85, 205);
        return {{Pair({{0.06f, -0.98f}, {0.14f, -0.98f}, {0.16f, -0.7f}, {0.08f, -0.7f}}, Dark(m)),
                 Hull({{0, -0.9f},
                       {0.3f, -0.75f},
                       {0.98f, -0.1f},
                       {0.95f, 0.15f},
                       {0.6f, 0.2f},
                       {0.4f, 0.6f},
                       {0.15f, 0.98f},
                       {0, 0.9f}},
                      m),
                 Pair({{0.6f, -0.35f}, {0.7f, -0.3f}, {0.72f, 0.1f}, {0.6f, 0.1f}}, Dark(m)),
                 Seam({0.1f, -0.5f}, {0.9f, -0.05f}), Seam({0.1f, 0.2f}, {0.55f, 0.2f}),
                 Ball({0.45f, -0.12f}, 0.08f, Light(m)), Ball({0.85f, -0.02f}, 0.06f, Light(m)),
                 Ball({0.25f, 0.5f}, 0.07f, Light(m)), Dome({0, 0.2f}, 0.16f, Rgb(120, 255, 200)),
                 Engine({0, 0.2f}, 0.22f, Rgb(90, 255, 160)), Engine({0.25f, -0.7f}, 0.1f, Rgb(200, 120, 255))},
                18,
                104};
    }
    case 5: {
        const Col m = Rgb(215, 175, 65);
        return {{Pair({{0.3f, -0.3f}, {0.6f, -0.35f}, {0.6f, -0.15f}, {0.3f, -0.1f}}, Dark(m, 0.6f)),
                 Pair({{0.3f, 0.3f}, {0.6f, 0.25f}, {0.6f, 0.45f}, {0.3f, 0.5f}}, Dark(m, 0.6f)),
                 Pair({{0.55f, -0.8f}, {0.85f, -0.75f}, {0.9f, 0.6f}, {0.6f, 0.7f}}, Dark(m)),
                 Hull({{0, -0.98f}, {0.25f, -0.9f}, {0.4f, -0.5f}, {0.38f, 0.5f}, {0.2f, 0.92f}, {0, 0.98f}}, m),
                 Single({{-0.08f, -0.85f}, {0.08f, -0.85f}, {0.08f, 0.8f}, {-0.08f, 0.8f}}, Light(m, 0.25f)),
                 Seam({0.6f, -0.3f}, {0.85f, -0.3f}), Seam({0.62f, 0.2f}, {0.88f, 0.2f}),
                 Ball({0.72f, -0.55f}, 0.1f, Light(m)), Ball({0.74f, 0.0f}, 0.1f, Light(m)),
                 Ball({0.75f, 0.45f}, 0.1f, Light(m)), Dome({0, -0.2f}, 0.16f, kGlass),
                 Dome({0, 0.45f}, 0.12f, Rgb(255, 70, 60)), Engine({0.7f, -0.8f}, 0.1f, kFlame),
                 Engine({0.15f, -0.95f}, 0.1f, kFlame)},
                22,
                105};
    }
    case 6: {
        const Col m = Rgb(70, 165, 160);
        return {{Pair({{0.5f, -0.95f}, {0.98f, -0.7f}, {0.98f, 0.6f}, {0.7f, 0.95f}, {0.5f, 0.8f}}, m * 0.85f),
                 Hull({{0, -0.95f}, {0.55f, -0.9f}, {0.6f, 0.8f}, {0.3f, 0.98f}, {0, 0.98f}}, m),
                 Single({{-0.25f, 0.2f}, {0.25f, 0.2f}, {0.25f, 0.85f}, {-0.25f, 0.85f}}, Rgb(34, 44, 48)),
                 Seam({0.05f, -0.7f}, {0.5f, -0.7f}), Seam({0.3f, 0.2f}, {0.55f, 0.2f}),
                 Seam({0.65f, -0.6f}, {0.65f, 0.7f}), Ball({0.35f, -0.5f}, 0.1f, Light(m)),
                 Ball({0.82f, -0.3f}, 0.09f, Light(m)), Ball({0.82f, 0.3f}, 0.09f, Light(m)),
                 Ball({0.4f, -0.05f}, 0.08f, Light(m)), Dome({0, -0.35f}, 0.14f, Rgb(255, 160, 60)),
                 Engine({0, 0.52f}, 0.22f, Rgb(255, 120, 60)), Engine({0.75f, -0.88f}, 0.1f, kFlame)},
                22,
                106};
    }
    default: {
        const Col m = Rgb(220, 60, 85);
        return {
            {Pair({{0.4f, -0.6f}, {0.98f, -0.95f}, {0.98f, -0.6f}, {0.7f, 0.1f}, {0.45f, 0.2f}}, Rgb(215, 215, 228)),
             Pair({{0.35f, 0.2f}, {0.9f, 0.5f}, {0.75f, 0.98f}, {0.3f, 0.6f}}, m * 0.85f),
             Hull({{0, -0.98f}, {0.3f, -0.85f}, {0.48f, -0.3f}, {0.4f, 0.5f}, {0.18f, 0.95f}, {0, 0.98f}}, m),
             Single(CirclePts(16, 0.3f, 0, {0, 0.05f}), Light(m, 0.3f)), Seam({0.5f, -0.55f}, {0.9f, -0.8f}),
             Seam({0.45f, 0.35f}, {0.8f, 0.6f}), Ball({0.7f, -0.6f}, 0.09f, Light(m)),
             Ball({0.85f, -0.8f}, 0.07f, Light(m)), Ball({0.6f, 0.5f}, 0.09f, Light(m)),
             Ball({0.25f, -0.55f}, 0.08f, Light(m)), Dome({0, 0.05f}, 0.2f, Rgb(255, 200, 255)),
             Engine({0, 0.05f}, 0.35f, Rgb(255, 80, 220)), Engine({0.9f, -0.9f}, 0.08f, kFlame),
             Engine({0.15f, -0.95f}, 0.12f, kFlame)},
            24,
            107};
    }
    }
}

// ---------------------------------------------------------------------------------------------------
// Animated craft

void SpinnerStrip(const Canvas& c, int cell, int symmetry, Col body, Col accent) {
    // Each of the 5 frames turns the rotor by a fifth of the spacing between blades. For symmetry
    // 3 that is 120°/5 = 24° per frame.
    const float step = 2 * kPi<float> / float(symmetry) / 5.0f;
    for (int f = 0; f < 5; ++f) {
        const Canvas k = c.Cell(f, cell, cell);
        // s is the half cell less a 3 px margin, so blade tips at 0.98 s stay inside their frame.
        const float s = cell * 0.5f - 3, cx = k.Cx(), cy = k.Cy();
        const float a0 = step * float(f);
        for (int b = 0; b < symmetry; ++b) {
            const float a = a0 + 2 * kPi<float> * float(b) / float(symmetry);
            std::vector<P> blade;
            for (P p : {P{-0.16f, 0.2f}, P{0.16f, 0.2f}, P{0.3f, 0.8f}, P{0.05f, 0.98f}, P{-0.12f, 0.75f}}) {
                const P q = Rotate(p * s, a);
                blade.push_back({cx + q.x, cy + q.y});
            }
            // Blades alternate between the full body colour and a darker copy at 0.85.
            ShadedPolygon(k, blade, b % 2 ? body * 0.85f : body, 2.5f);
        }
        Sphere(k, cx, cy, s * 0.42f, Mix(body, Rgb(255, 255, 255), 0.2f));
        Ring(k, cx, cy, s * 0.3f, 2, body * 0.5f);
        for (int b = 0; b < symmetry; ++b) {
            // The accent lights sit halfway between neighbouring blades, at the b + 0.5 angle, on
            // a radius of 0.62 s. They turn with the blades.
            const P q = Rotate({0, s * 0.62f}, a0 + 2 * kPi<float> * (float(b) + 0.5f) / float(symmetry));
            Glow(k, cx + q.x, cy + q.y, s * 0.14f, accent, 1.5f);
        }
        Glow(k, cx, cy, s * 0.2f, accent, 1.5f);
    }
}

void PodStrip(const Canvas& c, int cell, Col body, Col core) {
    for (int f = 0; f < 5; ++f) {
        const Canvas k = c.Cell(f, cell, cell);
        const float s = cell * 0.5f - 3, cx = k.Cx(), cy = k.Cy();
        // open runs 0, 0.25, 0.5, 0.75, 1 across the five frames.
        const float open = float(f) / 4.0f;
        std::vector<P> outer;
        for (P p : CirclePts(8, s, kPi<float> / 8)) outer.push_back({cx + p.x, cy + p.y});
        ShadedPolygon(k, outer, body * 0.7f, 4);
        Disc(k, cx, cy, s * 0.72f, Rgb(28, 24, 36));
        // The core glow widens from 0.25 s to 0.6 s as the pod opens, and the sphere over it grows
        // from 0.12 s to 0.24 s.
        Glow(k, cx, cy, s * (0.25f + 0.35f * open), core, 1.2f);
        Sphere(k, cx, cy, s * (0.12f + 0.12f * open), Mix(core, Rgb(255, 255, 255), 0.5f));
        for (int q = 0; q < 4; ++q) {
            const float a = kPi<float> / 4 + q * kPi<float> / 2;
            // The inner edge of each shutter moves out from 0.12 s to 0.57 s while the outer edge
            // stays at 0.74 s. The shutters therefore shrink towards the rim and uncover the core.
            // They sit on the diagonals.
            const float r0 = s * (0.12f + 0.45f * open), r1 = s * 0.74f;
            std::vector<P> shutter;
            for (P p : {P{-r0 * 0.8f, r0}, P{r0 * 0.8f, r0}, P{r1 * 0.75f, r1}, P{-r1 * 0.75f, r1}}) {
                const P t = Rotate(p, a);
                shutter.push_back({cx + t.x, cy + t.y});
            }
            ShadedPolygon(k, shutter, body, 3);
        }
        for (int q = 0; q < 4; ++q) {
            const P t = Rotate({0, s * 0.88f}, q * kPi<float> / 2);
            // The four rim lights sit on the axes at 0.88 s, with a fixed 5 px radius in every
            // frame.
            Glow(k, cx + t.x, cy + t.y, 5, core, 1.5f);
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Player ships: a few flat faces in 3-D, rolled about the long axis and lit, so the bank frames lean.

namespace {

// Ship space: x is sideways, y runs along the length with the nose at negative y, and z is height.
// The shape is viewed from above.
struct V3 {
    float x, y, z;
};
struct Face {
    std::vector<V3> pts;
    Col col;
    // When set, the face is also drawn with x negated. Faces lying in the x = 0 plane leave it
    // unset, since a copy would land on the same spot.
    bool mirror;
};
struct ShipDesign {
    std::vector<Face> faces;
    Col canopy;
    Col engine;
    V3 canopy_at;
    float canopy_rx, canopy_ry;
    // Sideways offset of the two engine glows. It is scaled by the roll, but the canopy radii are
    // not.
    float engine_x;
};

// 2 selects the second palette and shape. Any other value gives the default design.
ShipDesign Design(int design) {
    if (design == 2) {
        const Col hull = Rgb(232, 222, 196), wing = Rgb(238, 160, 60), trim = Rgb(70, 170, 90);
        return {{{{{5, 4, 0.5f}, {25, -9, 2}, {27, -4, 2}, {24, 14, 2}, {5, 20, 0.5f}}, wing, true},
                 {{{4, -18, 1}, {12, -13, 1}, {12, -9, 1}, {4, -10, 1}}, trim, true},
                 {{{0, -32, 5}, {5, -16, 2}, {6, 24, 1}, {3, 31, 1.5f}, {0, 31, 5}}, hull, true},
                 {{{6, 12, 1}, {6, 22, 10}, {6, 29, 10}, {6, 27, 1}}, trim, true}},
                Rgb(110, 255, 140),
                Rgb(255, 200, 110),
                {0, -12, 5.5f},
                2.6f,
                6.5f,
                2.8f};
    }
    const Col hull = Rgb(232, 236, 244), wing = Rgb(214, 220, 234), trim = Rgb(60, 110, 230);
    return {{{{{5, -4, 0.5f}, {26, 14, 2.5f}, {27, 22, 2.5f}, {20, 23, 2}, {5, 19, 0.5f}}, wing, true},
             {{{23, 11, 2.5f}, {27, 14, 2.6f}, {27, 22, 2.6f}, {23, 22, 2.5f}}, trim, true},
             {{{4, 20, 0.5f}, {13, 27, 1}, {13, 31, 1}, {4, 30, 0.5f}}, wing, true},
             {{{0, -31, 5}, {4, -18, 2}, {5.5f, -4, 1}, {5.5f, 26, 1}, {3, 32, 1.5f}, {0, 32, 5}}, hull, true},
             {{{5.5f, -8, 1}, {8, -5, 0.5f}, {8, 8, 0.5f}, {5.5f, 10, 1}}, trim, true},
             {{{0, 15, 5}, {0, 27, 13}, {0, 32, 13}, {0, 31, 5}}, trim, false}},
            Rgb(80, 200, 255),
            Rgb(120, 180, 255),
            {0, -13, 5.5f},
            2.6f,
            6.5f,
            2.5f};
}

}  // namespace

void PaintShip(const Canvas& c, int design, float roll, float cx, float cy, float scale) {
    const ShipDesign d = Design(design);
    // Roll turns the ship about its long y axis. The rotated x gives the screen position and the
    // rotated z gives the depth used for sorting.
    const float cr = std::cos(roll), sr = std::sin(roll);
    struct Drawn {
        std::vector<P> pts;
        Col col;
        float depth;
    };
    std::vector<Drawn> faces;
    // The light comes from up-left and towards the viewer. ll is its length, so the dot product
    // below becomes a cosine.
    const float lx = -0.35f, ly = -0.55f, lz = 0.75f, ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    auto add = [&](const std::vector<V3>& pts, Col col) {
        std::vector<V3> r;
        // Rotation about y: x' = x·cos − z·sin and z' = x·sin + z·cos. At roll 0 the points are
        // unchanged.
        for (const V3& v : pts) r.push_back({v.x * cr - v.z * sr, v.y, v.x * sr + v.z * cr});
        V3 n{0, 0, 0};  // Newell's normal
        float depth = 0;
        // Newell's sums give a normal for the polygon even if it is not quite planar. The same
        // loop adds up z for the mean depth.
        for (size_t i = 0; i < r.size(); ++i) {
            const V3& a = r[i];
            const V3& b = r[(i + 1) % r.size()];
            n.x += (a.y - b.y) * (a.z + b.z);
            n.y += (a.z - b.z) * (a.x + b.x);
            n.z += (a.x - b.x) * (a.y + b.y);
            depth += a.z;
        }
        // The floor on the length keeps a degenerate face, such as one seen exactly edge-on, from
        // dividing by zero.
        const float nl = std::max(1e-6f, std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z));
        // Flipping the normal to point up (positive z) makes lighting ignore winding order. Both
        // mirrored copies, whose winding reverses, are then lit on their visible side. The flip
        // does not change the length nl.
        if (n.z < 0) n = {-n.x, -n.y, -n.z};  // faces are seen from above
        const float lit = std::max(0.0f, (n.x * lx + n.y * ly + n.z * lz) / (nl * ll));
        // Brightness ranges from 0.42 for unlit faces to 1.12 for faces turned straight at the
        // light.
        Drawn dr{{}, col * (0.42f + 0.7f * lit), depth / float(r.size())};
        // The projection is orthographic: z is dropped. At roll 0 the default design's centre fin,
        // which lies in x = 0, collapses to a line at cx and widens as the ship rolls.
        for (const V3& v : r) dr.pts.push_back({cx + v.x * scale, cy + v.y * scale});
        faces.push_back(std::move(dr));
    };
    for (const Face& f : d.faces) {
        add(f.pts, f.col);
        if (f.mirror) {
            std::vector<V3> m;
            for (const V3& v : f.pts) m.push_back({-v.x, v.y, v.z});
            add(m, f.col);
        }
    }
    // Painter's order: the lowest mean depth is drawn first, so higher faces cover lower ones. The
    // stable sort keeps the listed order, original before mirror, when depths tie.
    std::stable_sort(faces.begin(), faces.end(), [](const Drawn& a, const Drawn& b) { return a.depth < b.depth; });
    for (const Drawn& f : faces) ShadedPolygon(c, f.pts, f.col, 1.2f * scale);

    const V3& k = d.canopy_at;
    // The canopy centre is rotated like the faces but drawn after them, so it always sits on top.
    const float kx = cx + (k.x * cr - k.z * sr) * scale, ky = cy + k.y * scale;
    // The canopy narrows with the cosine of the roll but never below 60% of its width, so it still
    // reads as a canopy at strong bank angles.
    Ellipse(c, kx, ky, d.canopy_rx * scale * std::max(0.6f, cr), d.canopy_ry * scale, d.canopy * 0.6f);
    // The highlight is offset up and left by (0.6, 1.5) units. It is half as wide and 0.55 times
    // as tall as the canopy.
    Ellipse(c, kx - 0.6f * scale, ky - 1.5f * scale, d.canopy_rx * 0.5f * scale * std::max(0.6f, cr),
            d.canopy_ry * 0.55f * scale, Mix(d.canopy, Rgb(255, 255, 255), 0.5f));
    for (float side : {-1.0f, 1.0f}) {
        // Engines move sideways with the cosine of the roll only, ignoring height. At roll 0 they
        // sit at ±engine_x. The glow y of 33 is just past the tail, which ends at y = 32 in the
        // default design.
        const float ex = cx + side * d.engine_x * cr * scale;
        Glow(c, ex, cy + 33 * scale, 4.5f * scale, d.engine, 1.4f);
        Glow(c, ex, cy + 33 * scale, 2.0f * scale, Rgb(255, 255, 255) * 0.8f, 1.4f);
    }
}

void ShipStrip(const Canvas& c, int design) {
    // Seven 60×70 cells. Frame f rolls by (f − 3) × 0.33 rad, so the frames run −0.99 .. 0.99 with
    // frame 3 level. The ship is centred at (30, 35) in each cell at scale 1, so its length of
    // about 64 units fits the 70 px height.
    for (int f = 0; f < 7; ++f) {
        const Canvas k = c.Cell(f, 60, 70);
        PaintShip(k, design, float(f - 3) * 0.33f, 30, 35, 1.0f);
    }
}

}  // namespace assetgen
