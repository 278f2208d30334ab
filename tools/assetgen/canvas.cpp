/*
 * Software drawing for the generated pictures. An Image holds a grid of colours, a Canvas is a
 * view onto a rectangle of it, and the shape functions paint antialiased coverage through that
 * view. Most shapes visit pixels through ForBox, which clips a padded bounding box and samples
 * each pixel at its centre, then blend by a coverage taken from the distance to the shape's edge.
 * Canvas::At returns null outside the view, but a canvas with wrap_y folds rows around, so drawing
 * that runs off one edge comes back on the other. Noise and Fbm give value noise that can repeat
 * vertically, and Text draws a built-in 5x7 font.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Linear interpolation per channel: t = 0 gives a and t = 1 gives b. t is not clamped.
Col Mix(Col a, Col b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Standard 2D rotation about the origin.
P Rotate(P p, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// The pixel count is multiplied in size_t, so large sizes cannot overflow int.
Image::Image(int w, int h) : w_(w), h_(h), px_(size_t(w) * size_t(h)) {}

// The copy points at the same image. Offsets add to the parent's, so nested views stay relative to
// their parent. Wrapping is always switched off in the sub-view.
Canvas Canvas::Sub(int x, int y, int sw, int sh) const {
    Canvas s = *this;
    s.ox = ox + x;
    s.oy = oy + y;
    s.w = sw;
    s.h = sh;
    s.wrap_y = false;
    return s;
}

// Columns are always clipped. Rows wrap when wrap_y is set: with h = 100, y = -3 leaves -3 after
// %, then becomes 97.
Col* Canvas::At(int x, int y) const {
    if (x < 0 || x >= w) return nullptr;
    if (wrap_y) {
        y %= h;
        if (y < 0) y += h;
    } else if (y < 0 || y >= h) {
        return nullptr;
    }
    return &img->Px(ox + x, oy + y);
}

// Deterministic 32-bit mix of two coordinates and a seed. The unsigned multiplies wrap modulo
// 2^32, and the xor-shift rounds spread high bits into the low ones.
uint32_t Hash(uint32_t a, uint32_t b, uint32_t seed) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ seed * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// Smoothstep: 0 at or below e0, 1 at or above e1, and 3t^2 - 2t^3 between them.
float Smooth(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Value noise: each lattice corner gets a hashed value in [0, 1), and the four corners around a
// point are blended with smoothstep weights. When period_y > 0, lattice rows repeat every cells_y
// cells: period 128 with cell 16 gives 8 rows, so row 9 hashes as row 1.
float Noise(float x, float y, float cell, int period_y, uint32_t seed) {
    const float fx = x / cell, fy = y / cell;
    const float x0f = std::floor(fx), y0f = std::floor(fy);
    const float tx = fx - x0f, ty = fy - y0f;
    const int x0 = int(x0f), y0 = int(y0f);
    const int cells_y = period_y > 0 ? std::max(1, int(std::lround(period_y / cell))) : 0;
    auto lattice = [&](int ix, int iy) {
        if (cells_y > 0) {
            iy %= cells_y;
            if (iy < 0) iy += cells_y;
        }
        // The top 24 bits scaled by 2^-24 give a value in [0, 1) with no float rounding up to 1.
        return float(Hash(uint32_t(ix), uint32_t(iy), seed) >> 8) * (1.0f / 16777216.0f);
    };
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float a = lattice(x0, y0), b = lattice(x0 + 1, y0);
    const float c = lattice(x0, y0 + 1), d = lattice(x0 + 1, y0 + 1);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Sums octaves, each with half the amplitude and half the cell of the one before and its own seed,
// then divides by the total weight so the result stays in [0, 1). With three octaves the weights
// are 1, 0.5 and 0.25, and norm is 1.75.
float Fbm(float x, float y, float cell, int octaves, int period_y, uint32_t seed) {
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * Noise(x, y, cell, period_y, seed + uint32_t(o) * 1013u);
        norm += amp;
        amp *= 0.5f;
        cell *= 0.5f;
    }
    return sum / norm;
}

// Piecewise-linear ramp through the stops after clamping heat. Heat 0.5 lies between the stops at
// 0.40 and 0.62, at t = 0.1 / 0.22 ≈ 0.45 from (215, 60, 12) toward (255, 150, 30).
Col FireRamp(float heat) {
    struct Stop {
        float t;
        Col c;
    };
    static const Stop stops[] = {{0.00f, Rgb(0, 0, 0)},      {0.18f, Rgb(110, 16, 8)},    {0.40f, Rgb(215, 60, 12)},
                                 {0.62f, Rgb(255, 150, 30)}, {0.82f, Rgb(255, 228, 110)}, {1.00f, Rgb(255, 255, 240)}};
    heat = Clamp01(heat);
    for (size_t i = 1; i < std::size(stops); ++i) {
        if (heat <= stops[i].t) {
            return Mix(stops[i - 1].c, stops[i].c, (heat - stops[i - 1].t) / (stops[i].t - stops[i - 1].t));
        }
    }
    return stops[std::size(stops) - 1].c;
}

// A null pixel or non-positive alpha does nothing, so callers can pass At's result straight in.
// Alpha of 1 or more overwrites the pixel.
void Blend(Col* p, Col c, float a) {
    if (!p || a <= 0) return;
    if (a >= 1) {
        *p = c;
        return;
    }
    *p = Mix(*p, c, a);
}

namespace {

// Inclusive pixel range on both axes.
struct Box {
    int x0, y0, x1, y1;
};

// Pads one pixel on each side, so the antialiased fringe just outside a shape is visited. Columns
// are clipped to the view. Rows are clipped only without wrapping, and At folds any row outside
// the view back in.
Box Bounds(const Canvas& c, float x0, float y0, float x1, float y1) {
    Box b{int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, int(std::ceil(x1)) + 1, int(std::ceil(y1)) + 1};
    b.x0 = std::max(b.x0, 0);
    b.x1 = std::min(b.x1, c.w - 1);
    if (!c.wrap_y) {
        b.y0 = std::max(b.y0, 0);
        b.y1 = std::min(b.y1, c.h - 1);
    }
    return b;
}

// Calls f with each pixel that At accepts, together with that pixel's centre coordinates.
template <typename F>
void ForBox(const Canvas& c, float x0, float y0, float x1, float y1, F&& f) {
    const Box b = Bounds(c, x0, y0, x1, y1);
    for (int y = b.y0; y <= b.y1; ++y) {
        for (int x = b.x0; x <= b.x1; ++x) {
            if (Col* p = c.At(x, y)) f(p, x + 0.5f, y + 0.5f);
        }
    }
}

// Projects p onto the segment with t clamped to [0, 1], so points past the ends measure to the
// nearest endpoint. A zero-length segment measures to a.
float SegDist(P p, P a, P b) {
    const P ab = b - a, ap = p - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    const float t = len2 > 0 ? Clamp01((ap.x * ab.x + ap.y * ab.y) / len2) : 0;
    const float dx = ap.x - ab.x * t, dy = ap.y - ab.y * t;
    return std::sqrt(dx * dx + dy * dy);
}

// Signed distance to the polygon (positive inside) and the outward normal of the nearest edge.
struct EdgeHit {
    float signed_dist;
    P normal;
};

// Inside is decided by even-odd ray crossings. The distance is the smallest distance to any edge,
// and the normal is taken from that nearest edge.
EdgeHit PolygonDistance(const std::vector<P>& pts, bool clockwise, P p) {
    bool inside = false;
    float best = 1e30f;
    P normal{0, -1};
    const size_t n = pts.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const P a = pts[j], b = pts[i];
        // The straddle test guarantees a.y != b.y, so the division is never by zero. Each edge
        // crossed to the right of p flips inside.
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) inside = !inside;
        const float d = SegDist(p, a, b);
        if (d < best) {
            best = d;
            const float dx = b.x - a.x, dy = b.y - a.y;
            const float len = std::max(1e-6f, std::sqrt(dx * dx + dy * dy));
            // The perpendicular's sign follows the winding, so the normal points away from the
            // interior for either orientation.
            normal = clockwise ? P{dy / len, -dx / len} : P{-dy / len, dx / len};
        }
    }
    return {inside ? best : -best, normal};
}

// Shoelace sum of twice the signed area. True when that sum is positive.
bool Clockwise(const std::vector<P>& pts) {
    float area = 0;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) area += pts[j].x * pts[i].y - pts[i].x * pts[j].y;
    return area > 0;
}

// Axis-aligned bounds of the points. Empty input leaves the bounds inverted.
void PolyBounds(const std::vector<P>& pts, float& x0, float& y0, float& x1, float& y1) {
    x0 = y0 = 1e30f;
    x1 = y1 = -1e30f;
    for (const P& q : pts) {
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
}

}  // namespace

// Every (x, y) here lies inside the view, so At never returns null.
void Fill(const Canvas& c, Col col) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) *c.At(x, y) = col;
}

// Corners are rounded to whole pixels and the range is half-open, with no antialiasing: x 0 with
// width 2.4 fills columns 0 and 1.
void FillRect(const Canvas& c, float x, float y, float w, float h, Col col) {
    const int x0 = int(std::lround(x)), y0 = int(std::lround(y));
    const int x1 = int(std::lround(x + w)), y1 = int(std::lround(y + h));
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx)
            if (Col* p = c.At(xx, yy)) *p = col;
}

// Coverage is r - d + 0.5, clamped: with r = 4, a centre at distance 3.5 is fully covered, 4 is
// half covered and 4.5 is empty.
void Disc(const Canvas& c, float cx, float cy, float r, Col col, float alpha) {
    ForBox(c, cx - r, cy - r, cx + r, cy + r, [&](Col* p, float px, float py) {
        const float d = std::hypot(px - cx, py - cy);
        Blend(p, col, alpha * Clamp01(r - d + 0.5f));
    });
}

// The normalised distance is scaled by the shorter radius to approximate pixels, so with equal
// radii this matches Disc.
void Ellipse(const Canvas& c, float cx, float cy, float rx, float ry, Col col, float alpha) {
    const float rmin = std::min(rx, ry);
    ForBox(c, cx - rx, cy - ry, cx + rx, cy + ry, [&](Col* p, float px, float py) {
        const float d = std::hypot((px - cx) / rx, (py - cy) / ry);
        Blend(p, col, alpha * Clamp01((1 - d) * rmin + 0.5f));
    });
}

// Covers a band width wide centred on radius r, with the same half-pixel ramp on both edges. The
// box reaches r + width, which is more than the band needs.
void Ring(const Canvas& c, float cx, float cy, float r, float width, Col col) {
    const float ro = r + width;
    ForBox(c, cx - ro, cy - ro, cx + ro, cy + ro, [&](Col* p, float px, float py) {
        const float d = std::hypot(px - cx, py - cy);
        Blend(p, col, Clamp01(width * 0.5f - std::fabs(d - r) + 0.5f));
    });
}

void Sphere(const Canvas& c, float cx, float cy, float r, Col base) {
    const float lx = -0.45f, ly = -0.55f, lz = 0.70f;
    const float ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    ForBox(c, cx - r, cy - r, cx + r, cy + r, [&](Col* p, float px, float py) {
        const float nx = (px - cx) / r, ny = (py - cy) / r;
        const float q = nx * nx + ny * ny;
        const float a = Clamp01((1 - std::sqrt(q)) * r + 0.5f);
        if (a <= 0) return;
        const float nz = std::sqrt(std::max(0.0f, 1 - q));
        const float diff = std::max(0.0f, (nx * lx + ny * ly + nz * lz) / ll);
        const float shine = std::pow(diff, 24.0f) * 0.7f;
        Blend(p, base * (0.3f + 0.8f * diff) + Rgb(255, 255, 255) * shine, a);
    });
}

void Glow(const Canvas& c, float cx, float cy, float r, Col col, float falloff) {
    GlowEllipse(c, cx, cy, r, r, col, falloff);
}

// Additive and unclamped: inside the ellipse it adds col * (1 - d)^falloff, so a falloff of 1
// fades linearly and larger values tighten the glow toward the centre.
void GlowEllipse(const Canvas& c, float cx, float cy, float rx, float ry, Col col, float falloff) {
    ForBox(c, cx - rx, cy - ry, cx + rx, cy + ry, [&](Col* p, float px, float py) {
        const float d = std::hypot((px - cx) / rx, (py - cy) / ry);
        if (d < 1) *p = *p + col * std::pow(1 - d, falloff);
    });
}

// Same additive falloff as GlowEllipse, measured from the segment, so the glow has rounded ends.
void GlowLine(const Canvas& c, P a, P b, float r, Col col, float falloff) {
    ForBox(c, std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r,
           [&](Col* p, float px, float py) {
               const float d = SegDist({px, py}, a, b) / r;
               if (d < 1) *p = *p + col * std::pow(1 - d, falloff);
           });
}

// A capsule of half-width r. Because SegDist clamps to the endpoints, the line gets round caps.
void Line(const Canvas& c, P a, P b, float width, Col col) {
    const float r = width * 0.5f;
    ForBox(c, std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r,
           [&](Col* p, float px, float py) {
               Blend(p, col, Clamp01(r - SegDist({px, py}, a, b) + 0.5f));
           });
}

// Fewer than three points draw nothing. Every pixel in the box tests every edge, so the cost grows
// with both area and point count.
void Polygon(const Canvas& c, const std::vector<P>& pts, Col col) {
    if (pts.size() < 3) return;
    const bool cw = Clockwise(pts);
    float x0, y0, x1, y1;
    PolyBounds(pts, x0, y0, x1, y1);
    ForBox(c, x0, y0, x1, y1, [&](Col* p, float px, float py) {
        Blend(p, col, Clamp01(PolygonDistance(pts, cw, {px, py}).signed_dist + 0.5f));
    });
}

// A vertical gradient runs from 1.08 at the top of the bounds to 0.86 at the bottom. Within bevel
// pixels of an edge, edges whose normal faces (-0.6, -0.8) are brightened and the others darkened,
// most strongly at the edge. A normal of (0, -1) gives lit 0.8 and scales g by 1.44 at the edge,
// while (0, 1) scales it by 0.56.
void ShadedPolygon(const Canvas& c, const std::vector<P>& pts, Col base, float bevel) {
    if (pts.size() < 3) return;
    const bool cw = Clockwise(pts);
    float x0, y0, x1, y1;
    PolyBounds(pts, x0, y0, x1, y1);
    const float span = std::max(1.0f, y1 - y0);
    ForBox(c, x0, y0, x1, y1, [&](Col* p, float px, float py) {
        const EdgeHit e = PolygonDistance(pts, cw, {px, py});
        const float a = Clamp01(e.signed_dist + 0.5f);
        if (a <= 0) return;
        float g = 1.08f - 0.22f * (py - y0) / span;
        const float d = std::max(0.0f, e.signed_dist);
        if (d < bevel) {
            const float lit = e.normal.x * -0.6f + e.normal.y * -0.8f;
            g *= 1 + 0.55f * lit * (1 - d / bevel);
        }
        Blend(p, base * g, a);
    });
}

// Only pixels whose channel sum is above 24 are scaled, so near-black pixels stay as they are. The
// rectangle is rounded as in FillRect.
void Tint(const Canvas& c, float x, float y, float w, float h, float factor) {
    const int x0 = int(std::lround(x)), y0 = int(std::lround(y));
    const int x1 = int(std::lround(x + w)), y1 = int(std::lround(y + h));
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx)
            if (Col* p = c.At(xx, yy); p && p->r + p->g + p->b > 24) *p = *p * factor;
}

// Appends the mirrored points in reverse order, so the outline continues around. Points with x ==
// 0 are not repeated: {(0,-10), (5,0), (0,10)} becomes those three followed by (-5,0).
std::vector<P> Mirrored(const std::vector<P>& half) {
    std::vector<P> full = half;
    for (size_t i = half.size(); i-- > 0;) {
        if (half[i].x == 0) continue;  // points on the centre line are shared
        full.push_back({-half[i].x, half[i].y});
    }
    return full;
}

// ----------------------------------------------------------------------------------------------------
// Font: 5 columns x 7 rows per glyph, '#' set.

namespace {

// One glyph: 35 cells stored row-major, five per row, and '#' marks a set cell.
struct Glyph {
    char ch;
    const char* rows;  // 35 characters, row by row
};

const Glyph kFont[] = {
    {'A', ".###.#...##...#######...##...##...#"}, {'B', "####.#...##...#####.#...##...#####."},
    {'C', ".###.#...##....#....#....#...#.###."}, {'D', "####.#...##...##...##...##...#####."},
    {'E', "######....#....####.#....#....#####"}, {'F', "######....#....####.#....#....#...."},
    {'G', ".###.#...##....#.####...##...#.####"}, {'H', "#...##...##...#######...##...##...#"},
    {'I', ".###...#....#....#....#....#...###."}, {'J', "..###...#....#....#....#.#..#..##.."},
    {'K', "#...##..#.#.#..##...#.#..#..#.#...#"}, {'L', "#....#....#....#....#....#....#####"},
    {'M', "#...###.###.#.##.#.##...##...##...#"}, {'N', "#...##...###..##.#.##..###...##...#"},
    {'O', ".###.#...##...##...##...##...#.###."}, {'P', "####.#...##...#####.#....#....#...."},
    {'Q', ".###.#...##...##...##.#.##..#..##.#"}, {'R', "####.#...##...#####.#.#..#..#.#...#"},
    {'S', ".#####....#.....###.....#....#####."}, {'T', "#####..#....#....#....#....#....#.."},
    {'U', "#...##...##...##...##...##...#.###."}, {'V', "#...##...##...##...##...#.#.#...#.."},
    {'W', "#...##...##...##.#.##.#.##.#.#.#.#."}, {'X', "#...##...#.#.#...#...#.#.#...##...#"},
    {'Y', "#...##...#.#.#...#....#....#....#.."}, {'Z', "#####....#...#...#...#...#....#####"},
    {'0', ".###.#...##..###.#.###..##...#.###."}, {'1', "..#...##....#....#....#....#...###."},
    {'2', ".###.#...#....#...#...#...#...#####"}, {'3', "#####...#...#.....#.....##...#.###."},
    {'4', "...#...##..#.#.#..#.#####...#....#."}, {'5', "######....####.....#....##...#.###."},
    {'6', "..##..#...#....####.#...##...#.###."}, {'7', "#####....#...#...#...#....#....#..."},
    {'8', ".###.#...##...#.###.#...##...#.###."}, {'9', ".###.#...##...#.####....#...#..##.."},
    {'?', ".###.#...#....#...#...#.........#.."}, {'!', "..#....#....#....#....#.........#.."},
    {'/', ".........#...#...#...#...#........."}, {'.', ".........................##...##..."},
    {':', ".....##...##.........##...##......."}, {'-', "...............###................."},
    {',', "....................##....#...#...."}, {'\'', "..#....#...#......................."},
    {'=', "..........#####.....#####.........."}, {'(', "...#...#...#....#....#.....#.....#."},
    {')', ".#.....#.....#....#....#...#...#..."}, {'>', ".#.....#.....#.....#...#...#...#..."},
    {'<', "...#...#...#...#.....#.....#.....#."}, {'+', ".......#....#..#####..#....#......."},
};

// Lower-case letters fold to upper case. A character that is not in the table returns null.
const char* GlyphRows(char ch) {
    if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
    for (const Glyph& g : kFont)
        if (g.ch == ch) return g.rows;
    return nullptr;
}

}  // namespace

// Each character advances 6 * scale (five columns and a one-column gap), and the last gap is
// dropped: "AB" at scale 2 is 2 * 12 - 2 = 22.
int TextWidth(std::string_view s, int scale) { return s.empty() ? 0 : int(s.size()) * 6 * scale - scale; }

// With an outline, a first pass paints enlarged outline squares for the whole string before any
// fill. This keeps one glyph's outline from covering a neighbouring glyph's fill. The fill colour
// shades from top to bottom over the seven rows. Characters with no glyph leave a blank gap but
// still advance.
void Text(const Canvas& c, int x, int y, std::string_view s, const TextStyle& st) {
    const int k = st.scale;
    for (int pass = st.outline_px > 0 ? 0 : 1; pass < 2; ++pass) {
        for (size_t i = 0; i < s.size(); ++i) {
            const char* rows = GlyphRows(s[i]);
            if (!rows) continue;
            const int gx = x + int(i) * 6 * k;
            for (int row = 0; row < 7; ++row) {
                const Col col = Mix(st.top, st.bottom, row / 6.0f);
                for (int column = 0; column < 5; ++column) {
                    if (rows[row * 5 + column] != '#') continue;
                    const float px = float(gx + column * k), py = float(y + row * k);
                    if (pass == 0) {
                        const int o = st.outline_px;
                        FillRect(c, px - o, py - o, float(k + 2 * o), float(k + 2 * o), st.outline);
                    } else {
                        FillRect(c, px, py, float(k), float(k), col);
                    }
                }
            }
        }
    }
}

// Integer division centres the text. Text wider than the canvas gets a negative x, and At clips
// whatever falls outside.
void TextCentered(const Canvas& c, int y, std::string_view s, const TextStyle& st) {
    Text(c, (c.w - TextWidth(s, st.scale)) / 2, y, s, st);
}

}  // namespace assetgen
