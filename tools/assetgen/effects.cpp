// Explosions, flames, bullets, shots and the small play items.
#include <algorithm>
#include <cmath>

#include "painters.h"
#include "state/aim.h"

namespace assetgen {

namespace {

const Col kWhite = Rgb(255, 255, 255);

// Multiplies channel by channel, with 255 as 1: Rgb(255, 255, 255) leaves a colour unchanged, and
// a tint of (255, 128, 0) halves green and removes blue.
Col Scale(Col c, Col tint) { return {c.r * tint.r / 255, c.g * tint.g / 255, c.b * tint.b / 255}; }

// One explosion frame at time t (0..1): a ragged fireball that grows, hollows out and cools.
void Explosion(const Canvas& c, float t, uint32_t seed, Col tint) {
    // The largest radius that stays a pixel inside the cell.
    const float big = std::min(c.w, c.h) * 0.5f - 1;
    // The square root gives fast early growth: t = 0.05 gives 0.46 of big, t = 0.5 gives 0.79 and
    // t = 0.95 gives 0.98.
    const float radius = big * (0.3f + 0.7f * std::sqrt(t));
    const float cx = c.Cx(), cy = c.Cy();
    // The 1.02 keeps the base positive, since t never reaches 1 in a strip. Near the end the fade
    // is small, about 0.06 at t = 0.95.
    const float fade = std::pow(1.02f - t, 0.9f);
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float d = std::hypot(px - cx, py - cy) / radius;
            // Noise can move d by at most 0.4, so pixels past 1.6 radii stay outside the density
            // band.
            if (d > 1.6f) continue;
            // The noise is fixed across frames and scaled with the radius, so the lobes grow in place.
            const float u = (px - cx) / radius * 20, v = (py - cy) / radius * 20;
            // The offset of 100 moves sampling away from the lattice origin. No vertical period is
            // needed because the fireball does not tile.
            const float n = Fbm(u + 100, v + 100, 9, 3, 0, seed);
            // The edges are passed high to low, so density is full in the middle and thins towards
            // a noise-ragged edge between 0.55 and 1.0 radii.
            float dens = Smooth(1.0f, 0.55f, d + (n - 0.5f) * 0.8f);
            if (t > 0.3f) {
                // The hole opens from 0 at t = 0.3 to 0.9 radii at the end. At t = 0.65 the hole
                // is 0.45, so the centre thins while the rim still burns.
                const float hole = (t - 0.3f) / 0.7f * 0.9f;
                dens *= Smooth(hole - 0.25f, hole + 0.15f, d + (n - 0.5f) * 0.6f);
            }
            // The centre boost runs from 1.15 at the middle to 0.55 at the rim, and the noise
            // factor varies the heat between 0.75 and 1.25.
            const float heat = dens * fade * (0.55f + 0.6f * (1 - std::min(d, 1.0f))) * (0.75f + 0.5f * n);
            // Drawn keyed, the cool near-black fringe would stand as a black ring round a fading blast.
            if (heat * 1.15f < 0.16f) continue;
            Col* p = c.At(x, y);
            *p = *p + Scale(FireRamp(heat * 1.15f), tint);
        }
    }
    // Sparks thrown out ahead of the fireball in the first half.
    if (t < 0.6f) {
        // The same seed every frame gives the same seven directions, so each spark moves outward
        // with the radius rather than jumping.
        Rng rng(seed ^ 0xABCDu);
        for (int i = 0; i < 7; ++i) {
            const float a = rng.Range(0, 2 * kPi<float>), r = rng.Range(0.7f, 1.15f) * radius;
            // Sparks that would sit past the cell's usable radius are dropped.
            if (r > big) continue;
            // Spark glows are kept at least 2 pixels wide so they still show in small cells.
            Glow(c, cx + std::cos(a) * r, cy + std::sin(a) * r, std::max(2.0f, big * 0.09f),
                 Scale(Rgb(255, 220, 140), tint) * (1 - t), 1.5f);
        }
    }
}

}  // namespace

void ExplosionStrip(const Canvas& c, int cell_w, int cell_h, int frames, uint32_t seed, Col tint) {
    for (int f = 0; f < frames; ++f) {
        // Each frame is sampled at the middle of its time slice: 8 frames give t from 0.0625 to
        // 0.9375, never 0 or 1.
        Explosion(c.Cell(f, cell_w, cell_h), (float(f) + 0.5f) / float(frames), seed, tint);
    }
}

void FlameStrip(const Canvas& c, int cell, int frames, uint32_t seed) {
    for (int f = 0; f < frames; ++f) {
        const Canvas k = c.Cell(f, cell, cell);
        // The last frame scrolls by (frames - 1) / frames of a cell, so the frame after it would
        // land exactly one period on.
        const float scroll = float(f) * float(cell) / float(frames);
        // The flame's root sits 74% of the way down the cell.
        const float base = cell * 0.74f, cx = k.Cx();
        for (int y = 0; y < cell; ++y) {
            for (int x = 0; x < cell; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                // Noise repeating every `cell` rows and scrolled by a whole period over the strip: the loop is
                // seamless.
                const float n = Fbm(px, py + scroll, cell / 4.0f, 3, cell, seed);
                // v is 0 at the root and 1 at 0.68 cells above it. Negative v means below the
                // root.
                const float v = (base - py) / (cell * 0.68f);
                // Tongues: the flame's centre line sways with the same scrolling noise.
                const float sway =
                    (Noise(7, py + scroll, cell / 4.0f, cell, seed + 5) - 0.5f) * cell * 0.25f * std::max(0.0f, v);
                float shape;
                if (v < 0) {
                    // Below the root the flame is a rounded ellipse, 0.3 cells wide by 0.18 cells
                    // tall.
                    shape = 1 - std::hypot((px - cx) / (cell * 0.3f), (py - base) / (cell * 0.18f));
                } else {
                    // The width narrows to 20% at v = 1 but never goes under a pixel.
                    const float width = std::max(1.0f, cell * 0.3f * (1 - 0.8f * v));
                    // Shape falls with both side distance and height: on the centre line at v =
                    // 0.5 it is 1 - 0.55 = 0.45.
                    shape = 1 - std::fabs(px - cx - sway) / width - 1.1f * v;
                }
                const float heat = Clamp01(shape * 1.3f + (n - 0.5f) * 1.3f);
                // Cold pixels are left as they were. Hot ones overwrite rather than add.
                if (heat <= 0.05f) continue;
                *k.At(x, y) = FireRamp(heat);
            }
        }
    }
}

void ExhaustStrip(const Canvas& c, int frames, uint32_t seed) {
    for (int f = 0; f < frames; ++f) {
        const Canvas k = c.Cell(f, 20, 70);
        // Each frame scrolls by a fraction of the 70-row noise period, so the strip loops.
        const float scroll = float(f) * 70.0f / float(frames);
        const float base = 60, cx = 10;
        // The length swings between 38 and 50 pixels in three whole cycles over the strip, which
        // keeps the loop closed.
        const float length = 44 + 6 * std::sin(2 * kPi<float> * float(f) * 3 / float(frames));
        for (int y = 0; y < 70; ++y) {
            for (int x = 0; x < 20; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                // A cell of 17.5 is 70 / 4, so the 70-row period is a multiple of both octave
                // cells (17.5 and 8.75).
                const float n = Fbm(px, py + scroll, 17.5f, 2, 70, seed);
                const float v = (base - py) / length;  // 0 at the nozzle, 1 at the tip
                float shape;
                if (v < 0) {
                    shape = 1 - std::hypot((px - cx) / 7, (py - base) / 5);
                } else {
                    shape = 1 - std::fabs(px - cx) / std::max(0.5f, 7 * (1 - 0.8f * v)) - 0.9f * v;
                }
                const float heat = Clamp01(shape * 1.2f + (n - 0.5f) * 0.8f);
                if (heat <= 0.05f) continue;
                // A blue-white core inside an orange flame.
                *k.At(x, y) =
                    shape > 0.6f ? Mix(Rgb(255, 240, 200), Rgb(200, 230, 255), (shape - 0.6f) * 2.5f) : FireRamp(heat);
            }
        }
    }
}

void DebrisStrip(const Canvas& c, int cell, int frames, uint32_t seed, Col hull) {
    struct Shard {
        float angle, speed, spin, size;
        std::vector<P> shape;
    };
    // The shards are drawn once from the seed, so every frame shows the same pieces further along
    // their paths.
    Rng rng(seed);
    std::vector<Shard> shards(7);
    for (Shard& s : shards) {
        s.angle = rng.Range(0, 2 * kPi<float>);
        s.speed = rng.Range(0.45f, 0.9f);
        s.spin = rng.Range(-6, 6);
        s.size = rng.Range(0.12f, 0.22f);
        // Three or four corners, each jittered by up to 0.4 radians and scaled between 0.6 and
        // 1.0.
        const int corners = 3 + rng.Int(2);
        for (int i = 0; i < corners; ++i) {
            const float a = 2 * kPi<float> * float(i) / float(corners) + rng.Range(-0.4f, 0.4f);
            const float r = rng.Range(0.6f, 1.0f);
            s.shape.push_back({std::cos(a) * r, std::sin(a) * r});
        }
    }
    for (int f = 0; f < frames; ++f) {
        const Canvas k = c.Cell(f, cell, cell);
        const float t = (float(f) + 0.5f) / float(frames);
        const float half = cell * 0.5f;
        // The colour starts pale yellow, reaches the hull colour by t = 0.625 and darkens to 35%
        // brightness at the end.
        const Col hot = Mix(Rgb(255, 210, 120), hull, std::min(1.0f, t * 1.6f)) * (1 - 0.65f * t);
        Glow(k, half, half, half * (0.5f + 0.4f * t), Rgb(255, 140, 40) * (0.8f * (1 - t)), 2);
        for (const Shard& s : shards) {
            // The travel distance is scaled by half - 4, so even the fastest shard (speed 0.9)
            // stops short of the cell edge.
            const float dist = s.speed * t * (half - 4);
            const P at{half + std::cos(s.angle) * dist, half + std::sin(s.angle) * dist};
            std::vector<P> pts;
            // Each corner is scaled to pixels, turned by spin x t (up to 6 radians over the strip)
            // and moved to the shard's place.
            for (P p : s.shape) pts.push_back(at + Rotate(p * (s.size * cell), s.spin * t));
            Glow(k, at.x, at.y, s.size * cell * 1.3f, Rgb(255, 120, 30) * (0.6f * (1 - t)), 2);
            ShadedPolygon(k, pts, hot, 1.5f);
        }
    }
}

void FragmentSheet(const Canvas& c) {
    // A fixed seed gives the same chunk outline on every run.
    Rng rng(0xF4A9u);
    std::vector<P> chunk;
    for (int i = 0; i < 5; ++i) {
        const float a = 2 * kPi<float> * float(i) / 5 + rng.Range(-0.3f, 0.3f);
        // The x and y radii are drawn separately, which stretches each corner unevenly.
        chunk.push_back({std::cos(a) * rng.Range(0.6f, 1.0f), std::sin(a) * rng.Range(0.6f, 1.0f)});
    }
    for (int i = 0; i < 15; ++i) {
        // i 0..7 fill row 0 at columns 0..7, and i 8..14 fill row 1 at columns 1..7.
        const int col = i < 8 ? i : i - 7, row = i < 8 ? 0 : 1;
        const Canvas k = c.Sub(col * 60, row * 60, 60, 60);
        const float t = float(i) / 14.0f;
        const float fade = 1 - 0.8f * t;
        // A tail of fire behind the tumbling piece, then the hot piece itself.
        for (int s = 0; s < 5; ++s) {
            // Each tail puff is further up and a little left, shrinking from 17 to 9 pixels and
            // cooling.
            const float back = float(s) * 4.5f;
            Glow(k, 30 - back * 0.4f, 30 - back, 17 - s * 2.0f, FireRamp(0.75f - 0.1f * s) * (0.6f * fade), 1.6f);
        }
        std::vector<P> pts;
        // The chunk shrinks from 12 to 8 pixels and turns 0.55 radians per frame.
        for (P p : chunk) pts.push_back(P{30, 30} + Rotate(p * (12 - 4 * t), float(i) * 0.55f));
        ShadedPolygon(k, pts, Mix(Rgb(200, 215, 255), Rgb(255, 140, 60), t) * fade, 2);
        Glow(k, 30, 30, 24, Rgb(255, 190, 90) * (0.6f * fade), 2);
    }
}

void BombFireball(const Canvas& c) {
    // The radius comes from the width alone.
    const float cx = c.Cx(), cy = c.Cy(), r = c.w * 0.5f - 1;
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float d = std::hypot(px - cx, py - cy) / r;
            if (d >= 1) continue;
            const float a = std::atan2(py - cy, px - cx);
            // A swirl: noise sampled along a spiral, so the fireball looks like it churns.
            const float n = Fbm(std::cos(a + d * 3) * 20 + 50, std::sin(a + d * 3) * 20 + 50, 8, 3, 0, 77);
            // Heat can reach 1.95 before clamping, so the middle saturates to the top of the ramp.
            const float heat = Clamp01((1 - d) * 1.5f * (0.7f + 0.6f * n));
            *c.At(x, y) = *c.At(x, y) + FireRamp(heat);
        }
    }
    Glow(c, cx, cy, r * 0.45f, Rgb(255, 255, 220) * 0.8f, 1.5f);
}

void PelletStrip(const Canvas& c, int cell, int frames, Col core, Col halo, PelletStyle style) {
    for (int f = 0; f < frames; ++f) {
        const Canvas k = c.Cell(f, cell, cell);
        const float phase = float(f) / float(frames);
        const float cx = k.Cx(), cy = k.Cy();
        const float r = cell * 0.5f - 0.5f;
        // Only kPulse breathes, scaling between 0.7 and 1.0 over the strip.
        const float pulse = style == PelletStyle::kPulse ? 0.85f + 0.15f * std::sin(2 * kPi<float> * phase) : 1.0f;
        Glow(k, cx, cy, r * pulse, halo, 1.6f);
        Disc(k, cx, cy, r * 0.42f * pulse, core);
        Glow(k, cx, cy, r * 0.35f, kWhite * 0.6f, 1.5f);
        if (style == PelletStyle::kSpark) {
            for (int s = 0; s < 2; ++s) {
                // Two sparks on opposite sides circle once over the strip. Phase never reaches 1,
                // so the last frame leads back into the first.
                const P q = Rotate({0, r * 0.62f}, 2 * kPi<float> * phase + kPi<float> * float(s));
                Glow(k, cx + q.x, cy + q.y, r * 0.35f, Mix(halo, kWhite, 0.5f), 1.5f);
            }
        } else if (style == PelletStyle::kRing) {
            for (int s = 0; s < 3; ++s) {
                // Three glows spaced 120 degrees apart also make one turn over the strip.
                const P q = Rotate({0, r * 0.7f}, 2 * kPi<float> * (phase + float(s) / 3.0f));
                Glow(k, cx + q.x, cy + q.y, r * 0.3f, halo, 1.5f);
            }
        }
    }
}

void OrbSet(const Canvas& c, int cell, const std::vector<Col>& hues, bool spiky) {
    for (size_t i = 0; i < hues.size(); ++i) {
        const Canvas k = c.Cell(int(i), cell, cell);
        const float cx = k.Cx(), cy = k.Cy(), r = cell * 0.5f - 1;
        const Col h = hues[i];
        Glow(k, cx, cy, r, h * 1.2f, 1.6f);
        if (spiky) {
            for (int s = 0; s < 4; ++s) {
                // The spikes point diagonally, and each orb's are turned a further 0.2 radians so
                // neighbouring orbs differ.
                const P q = Rotate({0, r * 0.95f}, kPi<float> / 4 + s * kPi<float> / 2 + float(i) * 0.2f);
                GlowLine(k, {cx, cy}, {cx + q.x, cy + q.y}, r * 0.18f, Mix(h, kWhite, 0.4f), 1.4f);
            }
        }
        // The core size cycles through 0.38, 0.41 and 0.44 of the radius with the index.
        Sphere(k, cx, cy, r * (0.38f + 0.03f * float(i % 3)), Mix(h, kWhite, 0.25f));
        Glow(k, cx - r * 0.12f, cy - r * 0.12f, r * 0.25f, kWhite * 0.7f, 1.5f);
    }
}

void BeamShot(const Canvas& c, P from, P to, float r, Col col) {
    // A wide glow in the shot colour, then a narrow, whitened core along the same line.
    GlowLine(c, from, to, r, col, 1.6f);
    GlowLine(c, from, to, r * 0.4f, Mix(col, kWhite, 0.7f), 1.2f);
}

void MuzzleFlash(const Canvas& c, Col col) {
    // The flash centre sits a little below the middle. A broad ellipse, a tall thin one and a wide
    // flat one together form a cross-shaped burst.
    const float cx = c.Cx(), cy = c.h * 0.55f;
    GlowEllipse(c, cx, cy, c.w * 0.45f, c.h * 0.42f, col * 0.8f, 2.0f);
    GlowEllipse(c, cx, cy, c.w * 0.12f, c.h * 0.48f, Mix(col, kWhite, 0.5f), 1.5f);
    GlowEllipse(c, cx, cy, c.w * 0.48f, c.h * 0.1f, Mix(col, kWhite, 0.3f) * 0.8f, 1.5f);
    Glow(c, cx, cy, c.h * 0.3f, kWhite * 0.8f, 1.5f);
}

void PowerItem(const Canvas& c) {
    const float cx = c.Cx(), cy = c.Cy();
    Glow(c, cx, cy, 29, Rgb(255, 120, 40) * 0.7f, 2);
    GlowEllipse(c, cx, cy, 22, 16, Rgb(255, 90, 30) * 0.8f, 1.2f);
    Ring(c, cx, cy, 20, 2, Rgb(255, 220, 120));
    TextStyle st;
    st.scale = 3;
    st.top = Rgb(255, 255, 230);
    st.bottom = Rgb(255, 230, 120);
    // At scale 3 a 5x7 glyph is 15 by 21 pixels, so the offsets of 7 and 10 roughly centre it.
    Text(c, int(cx) - 7, int(cy) - 10, "P", st);
}

void LockSight(const Canvas& c) {
    const float cx = c.Cx(), cy = c.Cy();
    const Col red = Rgb(255, 60, 60), amber = Rgb(255, 200, 60);
    Ring(c, cx, cy, 22, 2.5f, red);
    Ring(c, cx, cy, 8, 1.5f, amber);
    for (int q = 0; q < 4; ++q) {
        // The tick marks run from 14 to 28 pixels out along the four axes.
        const P a = Rotate({0, 14}, q * kPi<float> / 2), b = Rotate({0, 28}, q * kPi<float> / 2);
        Line(c, {cx + a.x, cy + a.y}, {cx + b.x, cy + b.y}, 2.5f, red);
    }
    for (int q = 0; q < 4; ++q) {
        // sx and sy pick the four corners, and each bracket's two 8-pixel arms point back towards
        // the centre.
        const float sx = q % 2 ? 1.0f : -1.0f, sy = q < 2 ? -1.0f : 1.0f;
        const P corner{cx + sx * 27, cy + sy * 27};
        Line(c, corner, {corner.x - sx * 8, corner.y}, 2, amber);
        Line(c, corner, {corner.x, corner.y - sy * 8}, 2, amber);
    }
    Disc(c, cx, cy, 1.5f, amber);
}

void Missile(const Canvas& c) {
    const float cx = c.Cx();
    // The fins are painted first, so the body drawn next covers their inner edge.
    ShadedPolygon(c, {{cx - 3, 48}, {cx - 9, 56}, {cx - 9, 59}, {cx + 9, 59}, {cx + 9, 56}, {cx + 3, 48}},
                  Rgb(200, 60, 60), 1.5f);
    ShadedPolygon(c, {{cx, 4}, {cx + 3.5f, 12}, {cx + 3.5f, 52}, {cx - 3.5f, 52}, {cx - 3.5f, 12}}, Rgb(210, 214, 222),
                  1.5f);
    // The red nose cone goes over the body's tip, and a red band crosses the middle.
    ShadedPolygon(c, {{cx, 4}, {cx + 3.5f, 12}, {cx - 3.5f, 12}}, Rgb(240, 80, 60), 1);
    FillRect(c, cx - 3.5f, 30, 7, 2, Rgb(240, 80, 60));
    // The exhaust glow sits at the tail, under the fins.
    GlowEllipse(c, cx, 57, 3.5f, 3, Rgb(255, 200, 120), 1.2f);
}

}  // namespace assetgen
