// Scrolling layers, text screens, ending pictures and the glyph sheets.
#include <algorithm>
#include <cmath>

#include "painters.h"
#include "state/aim.h"

namespace assetgen {

namespace {

// Every Noise and Fbm call in the layers gets kPeriod, and Wave divides y by it. Keeping all of
// them on one period is what lets the 480-row layers tile without a seam.
constexpr int kPeriod = 480;  // the layers repeat every 480 rows
const Col kWhite = Rgb(255, 255, 255);
const Col kKeyColour = Rgb(255, 220, 80);

// With a whole number of cycles, the value at y = 480 equals the value at y = 0. For example,
// cycles 1, y 240 and phase 0 gives sin(pi) = 0.
float Wave(float y, float cycles, float phase) { return std::sin(2 * kPi<float> * cycles * y / kPeriod + phase); }

// Visits pixels row by row and passes a reference to each pixel, plus its centre coordinates (x +
// 0.5, y + 0.5). At is dereferenced without a null check, so every position inside c.w by c.h must
// have a pixel.
template <typename F>
void ForEachPixel(const Canvas& c, F&& f) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) f(*c.At(x, y), x + 0.5f, y + 0.5f);
}

// The steps run in a fixed order, and each later step overwrites the earlier ones: grass, then
// crop fields, forest, road, and last the river bank and water. That order is why the river
// crosses the road and forest rather than running under them.
void Fields(const Canvas& c) {
    ForEachPixel(c, [&](Col& p, float x, float y) {
        const float g = Fbm(x, y, 120, 4, kPeriod, 11);
        p = Mix(Rgb(56, 108, 46), Rgb(100, 152, 62), g);
        // Patchwork of fields on an 80 x 60 grid whose rows are shifted.
        const int row = int(y / 60);
        // Each 60-row band of fields gets its own hashed shift of 0 to 79 pixels, so field edges
        // do not line up from one band to the next.
        const float shift = float(Hash(uint32_t(row), 0, 12) % 80);
        const int column = int((x + shift) / 80);
        const uint32_t h = Hash(uint32_t(column), uint32_t(row), 13);
        const float fx = std::fmod(x + shift, 80.0f), fy = std::fmod(y, 60.0f);
        // About 40 of every 100 cells get a crop field. The 4-pixel margin inside each 80 x 60
        // cell leaves grass between fields.
        if (h % 100 < 40 && fx > 4 && fx < 76 && fy > 4 && fy < 56) {
            static const Col crops[] = {Rgb(176, 156, 84), Rgb(128, 176, 72), Rgb(136, 104, 64), Rgb(150, 170, 90)};
            // One hash drives three choices: the low digits decide whether there is a field, the
            // bits from 8 pick the crop colour, and bit 12 sets the stripe direction.
            const Col crop = crops[(h >> 8) % 4];
            const bool across = (h >> 12) & 1;
            // Stripes are 3 pixels at full tone, then 3 at 88 percent.
            const float stripe = std::fmod(across ? fy : fx, 6.0f) < 3 ? 1.0f : 0.88f;
            p = crop * (stripe * (0.92f + 0.16f * g));
        }
        const float forest = Fbm(x, y, 60, 3, kPeriod, 14);
        // Forest starts where the noise passes 0.6. The band from 0.6 to 0.63 is drawn at 80
        // percent, which gives each wood a darker edge.
        if (forest > 0.6f) {
            const float leaf = Noise(x, y, 4, kPeriod, 15);
            p = Mix(Rgb(26, 72, 30), Rgb(52, 110, 44), leaf) * (forest > 0.63f ? 1.0f : 0.8f);
        }
        // Both waves have whole cycles, so the road meets itself across the wrap. At y = 0 the
        // centre is about 130 + 34 sin 2 + 10 sin 0.5, roughly 165.7.
        const float road_x = 130 + 34 * Wave(y, 1, 2.0f) + 10 * Wave(y, 3, 0.5f);
        const float rd = std::fabs(x - road_x);
        // The road is 10 pixels wide. A centre line within 0.8 pixels is dashed 8 rows on and 8
        // rows off.
        if (rd < 5) p = rd < 0.8f && std::fmod(y, 16.0f) < 8 ? Rgb(220, 220, 200) : Rgb(118, 116, 108);
        const float river_x = 360 + 100 * Wave(y, 1, 0) + 36 * Wave(y, 2, 1.3f);
        const float width = 24 + 6 * Wave(y, 3, 0.7f);
        const float d = std::fabs(x - river_x);
        // The river's half-width swings between 18 and 30. A 5-pixel sand bank lies just outside
        // it, and the water test below paints over the inner part.
        if (d < width + 5) p = Rgb(188, 172, 118);
        if (d < width) {
            const float w = Fbm(x, y, 30, 3, kPeriod, 16);
            // The mix factor drops to half at the bank, so the water darkens towards its edges.
            p = Mix(Rgb(36, 84, 150), Rgb(80, 138, 206), w * (1 - d / width * 0.5f));
        }
    });
}

// Outcrops are filled where the rock noise passes 0.62. The thin 0.6 to 0.62 band gets a dark
// outline colour.
void Desert(const Canvas& c) {
    ForEachPixel(c, [&](Col& p, float x, float y) {
        const float g = Fbm(x, y, 120, 4, kPeriod, 21);
        const float dune = 0.5f + 0.5f * std::sin(x * 0.045f + g * 9);
        p = Mix(Rgb(150, 110, 70), Rgb(210, 174, 118), 0.6f * g + 0.4f * dune);
        const float rock = Fbm(x, y, 60, 4, kPeriod, 22);
        if (rock > 0.62f) p = Mix(Rgb(120, 84, 62), Rgb(160, 120, 90), Fbm(x, y, 15, 2, kPeriod, 23));
        if (rock > 0.6f && rock <= 0.62f) p = Rgb(96, 66, 48);
    });
    // A fixed seed gives the same 16 craters on every run. Each crater is a light rim 2 pixels
    // wider, a dark bowl, and a lighter floor shifted 15 percent of the radius down and to the
    // right.
    Rng rng(24);
    for (int i = 0; i < 16; ++i) {
        const float x = rng.Range(20, 620), y = rng.Range(0, kPeriod), r = rng.Range(8, 34);
        Disc(c, x, y, r + 2, Rgb(214, 184, 130), 0.8f);
        Disc(c, x, y, r, Rgb(110, 78, 52), 0.9f);
        Disc(c, x + r * 0.15f, y + r * 0.15f, r * 0.8f, Rgb(140, 104, 70), 0.9f);
    }
}

// The land thresholds rise from 0.6 to 0.72, and each later test overwrites the one before. The
// result is concentric bands: shallows, sand, grass, then rock at the highest noise.
void Sea(const Canvas& c) {
    ForEachPixel(c, [&](Col& p, float x, float y) {
        const float g = Fbm(x, y, 60, 4, kPeriod, 31);
        p = Mix(Rgb(20, 58, 118), Rgb(44, 104, 172), g);
        const float ripple = std::sin(x * 0.11f + Fbm(x, y, 30, 2, kPeriod, 32) * 14);
        // Only the crests of the ripple sine above 0.94 get a pale highlight, which keeps the
        // ripples thin.
        if (ripple > 0.94f) p = Mix(p, Rgb(170, 210, 240), 0.5f);
        const float land = Fbm(x, y, 120, 5, kPeriod, 33);
        if (land > 0.6f) p = Mix(p, Rgb(60, 170, 180), 0.6f);
        if (land > 0.64f) p = Rgb(214, 198, 140);
        if (land > 0.66f) p = Mix(Rgb(50, 120, 50), Rgb(96, 150, 64), Fbm(x, y, 15, 2, kPeriod, 34));
        if (land > 0.72f) p = Mix(Rgb(96, 104, 80), Rgb(140, 140, 120), Fbm(x, y, 15, 2, kPeriod, 35));
    });
}

void Snow(const Canvas& c) {
    ForEachPixel(c, [&](Col& p, float x, float y) {
        const float g = Fbm(x, y, 120, 4, kPeriod, 41);
        p = Mix(Rgb(176, 194, 220), Rgb(240, 244, 252), g);
        const float crack = std::fabs(Fbm(x, y, 60, 3, kPeriod, 42) - 0.5f);
        // Cracks are thin contour lines, drawn where the noise lies within 0.012 of its middle
        // value 0.5.
        if (crack < 0.012f) p = Rgb(70, 100, 150);
        if (Fbm(x, y, 30, 3, kPeriod, 43) > 0.7f) p = Mix(Rgb(80, 84, 96), Rgb(120, 124, 136), g);
    });
}

// Lava channels follow where the noise is near 0.5. Within 0.06 of it, red is blended in and fades
// out towards the edge. Within 0.025, FireRamp takes over. For example, river = 0.0125 gives
// FireRamp(0.875).
void Lava(const Canvas& c) {
    ForEachPixel(c, [&](Col& p, float x, float y) {
        const float g = Fbm(x, y, 60, 4, kPeriod, 51);
        p = Mix(Rgb(54, 36, 32), Rgb(104, 74, 62), g);
        const float river = std::fabs(Fbm(x, y, 120, 3, kPeriod, 52) - 0.5f);
        if (river < 0.06f) p = Mix(p, Rgb(200, 60, 20), 1 - river / 0.06f);
        if (river < 0.025f) p = FireRamp(0.75f + 0.25f * (1 - river / 0.025f));
    });
}

// The plate grid is offset by half a plate so the picture's top and bottom edges run through plate
// middles: copies that drift a pixel apart then show no doubled or missing seam.
void Station(const Canvas& c) {
    // kOffset is half of the 40-pixel plate. Plate indices and in-plate positions come from the
    // shifted row py, while noise still uses the unshifted position.
    constexpr int kOffset = 20;
    ForEachPixel(c, [&](Col& p, float x, float y) {
        const int px = int(x), py = (int(y) + kOffset) % kPeriod;
        const int tx = px / 40, ty = py / 40;
        // One hash per plate sets its shade from the low digits, a grille for about 1 plate in 7
        // from the bits from 8, and a hazard stripe for about 1 in 11 from the bits from 12.
        const uint32_t h = Hash(uint32_t(tx), uint32_t(ty), 61);
        const int fx = px % 40, fy = py % 40;
        p = Mix(Rgb(78, 88, 104), Rgb(112, 122, 138), float(h % 100) / 100.0f);
        p = p * (0.94f + 0.1f * Noise(x, y, 15, kPeriod, 62));
        // The first two columns and rows of a plate are brightened and the last two darkened,
        // which gives each plate a raised bevel.
        if (fx < 2 || fy < 2) p = p * 1.25f;
        if (fx > 37 || fy > 37) p = p * 0.6f;
        // Rivets sit 5 pixels in from each corner, four per plate.
        if ((fx == 5 || fx == 34) && (fy == 5 || fy == 34)) p = Rgb(160, 170, 186);
        if ((h >> 8) % 7 == 0 && fx > 8 && fx < 32 && fy > 8 && fy < 32)
            p = fy % 4 < 2 ? Rgb(40, 44, 52) : Rgb(90, 96, 110);
        // The hazard band covers plate rows 15 to 25, in diagonal stripes 8 pixels on and 8 off.
        if ((h >> 12) % 11 == 0 && (fx + fy) % 16 < 8 && fy > 14 && fy < 26) p = Rgb(200, 170, 40);
    });
    // Four vertical pipes, each 17 pixels wide, are drawn over the plates. The shade follows a
    // cylinder across u from -1 to 1, and the 1 - 0.3u term lights the left side more. The x range
    // 62 to 583 stays inside the 640-wide layer.
    for (float px : {70.0f, 210.0f, 430.0f, 575.0f}) {
        for (int x = int(px) - 8; x <= int(px) + 8; ++x) {
            const float u = (x + 0.5f - px) / 8.0f;
            const float shade = 0.35f + 0.75f * std::sqrt(std::max(0.0f, 1 - u * u)) * (1 - 0.3f * u);
            for (int y = 0; y < c.h; ++y) {
                Col pipe = Rgb(150, 140, 120) * shade;
                // Pipe bands repeat every 80 rows with the same kOffset as the plates, so a band
                // lines up with a plate seam. For example, y = 60 gives (60 + 20) % 80 = 0.
                if ((y + kOffset) % 80 < 4) pipe = Rgb(90, 84, 74) * shade;
                *c.At(x, y) = pipe;
            }
        }
    }
    Rng rng(63);
    for (int i = 0; i < 24; ++i) {
        // x = column * 40 + 20 and y = row * 40 put every light on a plate centre, because the
        // grid is shifted by kOffset. Row 0 lands on the top edge. One light in three is red.
        const float x = float(rng.Int(16)) * 40 + 20, y = float(rng.Int(12)) * 40 + 20 - kOffset;
        const Col light = i % 3 ? Rgb(90, 220, 255) : Rgb(255, 80, 70);
        Disc(c, x, y, 3, Mix(light, kWhite, 0.4f));
        Glow(c, x, y, 10, light * 0.6f, 2);
    }
}

// A region the stars keep clear of, so words and figures drawn there stay clean.
struct Clear {
    // Bounds in the canvas's pixel coordinates, with x0 below x1 and y0 below y1.
    float x0, y0, x1, y1;
};

// count is the number of stars drawn from the generator, not the number shown: stars that fall
// near a clear region are skipped.
void Stars(const Canvas& c, uint32_t seed, int count, std::initializer_list<Clear> clear = {}) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const float x = rng.Range(0, float(c.w)), y = rng.Range(0, float(c.h));
        const float b = rng.Range(0.35f, 1.0f);
        const Col tone = Mix(Rgb(170, 190, 255), Rgb(255, 240, 200), rng.Uni());
        // Every star draws its random numbers first, so a clear region moves no other star.
        const float reach = b > 0.93f ? 9.0f : 2.0f;
        const auto near = [&](const Clear& r) {
            return x + reach > r.x0 && x - reach < r.x1 && y + reach > r.y0 && y - reach < r.y1;
        };
        if (std::any_of(clear.begin(), clear.end(), near)) continue;
        if (b > 0.93f) {
            Glow(c, x, y, 6, tone * 0.7f, 2);
            GlowLine(c, {x - 7, y}, {x + 7, y}, 1.2f, tone * 0.7f);
            GlowLine(c, {x, y - 7}, {x, y + 7}, 1.2f, tone * 0.7f);
        }
        Disc(c, x, y, b > 0.75f ? 1.0f : 0.6f, tone * b);
    }
}

// The light comes from the upper left and towards the viewer; (-0.6, -0.45, 0.66) is very close to
// unit length. The loops cover the bounding square plus one pixel, and positions where At returns
// null are skipped.
void Planet(const Canvas& c, float cx, float cy, float r, Col a, Col b, uint32_t seed, bool lights) {
    const float lx = -0.6f, ly = -0.45f, lz = 0.66f;
    for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y) {
        for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
            Col* p = c.At(x, y);
            if (!p) continue;
            const float nx = (x + 0.5f - cx) / r, ny = (y + 0.5f - cy) / r;
            const float q = nx * nx + ny * ny;
            if (q >= 1) continue;
            const float nz = std::sqrt(1 - q);
            const float lit = std::max(0.0f, nx * lx + ny * ly + nz * lz);
            const float tex = Fbm(nx * 40 + ny * 6, ny * 90, 14, 4, 0, seed);
            Col col = Mix(a, b, tex) * (0.08f + 0.95f * lit);
            // Night-side lights appear only where the light is under 0.12, the texture is above
            // 0.5, and a per-pixel hash hits 1 in 23. The lights pass is only on when lights is
            // true.
            if (lights && lit < 0.12f && Hash(uint32_t(x), uint32_t(y), seed) % 23 == 0 && tex > 0.5f)
                col = Rgb(255, 220, 120);
            const float rim = Smooth(0.8f, 1.0f, std::sqrt(q)) * lit;
            // The blend weight, (1 - distance) * r + 0.5, gives a one-pixel anti-aliased edge.
            // Exactly on the rim the weight is 0.5; half a pixel inside it reaches 1. With r = 70,
            // a distance of 0.99 gives 1.2, clamped to 1.
            Blend(p, col + Rgb(120, 170, 255) * (0.5f * rim), Clamp01((1 - std::sqrt(q)) * r + 0.5f));
        }
    }
}

// Eight vertices at 45-degree steps, each at 70 to 100 percent of r, from a seeded generator, so
// the same seed always gives the same outline. The bevel is 30 percent of r but never under 2
// pixels.
void Rock(const Canvas& c, float x, float y, float r, uint32_t seed) {
    Rng rng(seed);
    std::vector<P> pts;
    for (int i = 0; i < 8; ++i) {
        const float a = 2 * kPi<float> * float(i) / 8;
        const float rr = r * rng.Range(0.7f, 1.0f);
        pts.push_back({x + std::cos(a) * rr, y + std::sin(a) * rr});
    }
    ShadedPolygon(c, pts, Rgb(130, 110, 95), std::max(2.0f, r * 0.3f));
}

// Fills a TextStyle from its parts. Unless the caller overrides them, the outline is dark violet
// and 1 pixel wide.
TextStyle Style(int scale, Col top, Col bottom, Col outline = Rgb(24, 16, 48), int outline_px = 1) {
    TextStyle s;
    s.scale = scale;
    s.top = top;
    s.bottom = bottom;
    s.outline = outline;
    s.outline_px = outline_px;
    return s;
}

// "KEY  words": the key in yellow, the rest in white.
// words_x < 0 puts the words two character widths after the key.
void KeyLine(const Canvas& c, int x, int y, const char* key, const char* words, int scale, int words_x = -1) {
    Text(c, x, y, key, Style(scale, kKeyColour, Rgb(255, 170, 40)));
    // Callers that pass words_x line up the words in a column, whatever the key's length;
    // TitleScreen uses 220.
    if (words_x < 0) words_x = x + TextWidth(key, scale) + 13 * scale;
    Text(c, words_x, y, words, Style(scale, kWhite, Rgb(190, 210, 255)));
}

// Draws four 2-pixel lines around the rectangle, starting at the top edge. Neighbouring lines
// overlap at the corners.
void Frame(const Canvas& c, float x, float y, float w, float h, Col col) {
    Line(c, {x, y}, {x + w, y}, 2, col);
    Line(c, {x + w, y}, {x + w, y + h}, 2, col);
    Line(c, {x + w, y + h}, {x, y + h}, 2, col);
    Line(c, {x, y + h}, {x, y}, 2, col);
}

}  // namespace

// wrap_y is set on a local copy, leaving the caller's Canvas value as it was. A theme not listed
// in the switch paints nothing.
void GroundLayer(const Canvas& layer, Ground theme) {
    Canvas c = layer;
    c.wrap_y = true;
    switch (theme) {
    case Ground::kFields:
        Fields(c);
        break;
    case Ground::kDesert:
        Desert(c);
        break;
    case Ground::kSea:
        Sea(c);
        break;
    case Ground::kSnow:
        Snow(c);
        break;
    case Ground::kLava:
        Lava(c);
        break;
    case Ground::kStation:
        Station(c);
        break;
    }
}

void CloudLayer(const Canvas& layer) {
    Canvas c = layer;
    c.wrap_y = true;
    ForEachPixel(c, [&](Col& p, float x, float y) {
        // The broad 160-pixel mask adds or removes up to 0.225 of density over large patches, so
        // clouds bunch into banks instead of spreading evenly.
        const float mask = Noise(x, y, 160, kPeriod, 71);
        const float dens = Fbm(x, y, 60, 4, kPeriod, 72) + 0.45f * (mask - 0.5f);
        const float d = dens - 0.6f;
        // Pixels with density up to 0.6 are left as they were, so everything outside the clouds
        // keeps what the canvas already held.
        if (d <= 0) return;
        // Lit from the top: denser cloud below a pixel than above it reads as a lit upper surface.
        const float above = Fbm(x, y - 4, 60, 4, kPeriod, 72) + 0.45f * (Noise(x, y - 4, 160, kPeriod, 71) - 0.5f);
        // The sample 4 rows up uses the same two noise terms as the density. If the density here
        // exceeds the sample above by 0.05, light is 0.6 + 0.3 = 0.9.
        const float light = Clamp01(0.6f + (dens - above) * 6);
        // Half the brightness comes from depth into the cloud, which saturates at density 0.8, and
        // half from the light term.
        p = Mix(Rgb(150, 162, 186), Rgb(250, 250, 255), Clamp01(d * 5) * 0.5f + light * 0.5f);
    });
}

// The panel is made of 40-row segments. Each segment gets a hashed brightness from 0.9 to about
// 1.05, a 2-row highlight on top and shadow below, rivets at x = 5 and w - 6, and, for about 1 in
// 4 segments, a grille across the middle half. The sine across x dims the side edges to 0.75 and
// brightens the centre to 1.15. The seed sets the pattern of each panel.
void MetalPanel(const Canvas& c, Col base, uint32_t seed) {
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            const int seg = y / 40, fy = y % 40;
            const uint32_t h = Hash(uint32_t(seg), 0, seed);
            Col p = base * (0.9f + 0.15f * float(h % 100) / 100.0f);
            const float u = (x + 0.5f) / float(c.w);
            p = p * (0.75f + 0.4f * std::sin(u * kPi<float>));
            if (fy < 2) p = p * 1.3f;
            if (fy > 37) p = p * 0.55f;
            if ((x == 5 || x == c.w - 6) && (fy == 6 || fy == 33)) p = Rgb(190, 196, 210);
            if ((h >> 8) % 4 == 0 && fy > 12 && fy < 28 && x > c.w / 4 && x < c.w * 3 / 4)
                p = fy % 4 < 2 ? Rgb(40, 44, 54) : p;
            *c.At(x, y) = p;
        }
    }
}

// A plain starfield with no clear regions.
void Starfield(const Canvas& c, uint32_t seed, int count) { Stars(c, seed, count); }

void TitleScreen(const Canvas& c) {
    // The stars are drawn first, so the planet, words and ship paint over them. The clear boxes
    // cover the two title words, the ship at (180, 262), the prompt at y 338, and the key list
    // from 382 to 458.
    Stars(c, 81, 150, {{60, 30, 380, 180}, {130, 200, 230, 320}, {110, 330, 330, 368}, {90, 372, 300, 480}});
    Planet(c, 360, 250, 70, Rgb(60, 90, 170), Rgb(120, 170, 230), 82, false);
    // Centred by (440 - width) / 2. The second word sits 72 rows below the first.
    Text(c, (c.w - TextWidth("SAMPLE", 8)) / 2, 40, "SAMPLE",
         Style(8, Rgb(255, 244, 150), Rgb(255, 110, 40), Rgb(90, 30, 16), 2));
    Text(c, (c.w - TextWidth("GAME", 8)) / 2, 112, "GAME",
         Style(8, Rgb(255, 244, 150), Rgb(255, 110, 40), Rgb(90, 30, 16), 2));
    PaintShip(c, 1, 0.2f, 180, 262, 1.5f);
    TextCentered(c, 338, "PRESS ENTER", Style(3, kWhite, kKeyColour));
    const struct {
        const char* key;
        const char* words;
    } lines[] = {{"ARROWS", "MOVE"}, {"Z/SHIFT", "SHOT"}, {"X/CTRL", "BOMB"}, {"S", "PAUSE"}, {"ESC", "QUIT"}};
    // Words start at x 220, so all five words line up whatever their key's length.
    for (int i = 0; i < 5; ++i) KeyLine(c, 100, 382 + 19 * i, lines[i].key, lines[i].words, 2, 220);
}

void LevelSelectScreen(const Canvas& c) {
    // The middle box, 90 to 342, holds the four panels: they start at 112 + 62i minus 14 and are
    // 49 rows high, from 98 down to 333.
    Stars(c, 91, 110, {{70, 26, 370, 76}, {20, 90, 420, 342}, {30, 362, 310, 428}});
    TextCentered(c, 36, "SELECT LEVEL", Style(4, Rgb(255, 244, 150), Rgb(255, 120, 40), Rgb(90, 30, 16), 2));
    const struct {
        const char* key;
        const char* words;
    } lines[] = {{"F1", "LEVEL 1"}, {"F2", "LEVEL 2"}, {"F3", "LEVEL 1 EXTRA"}, {"F4", "LEVEL 2 EXTRA"}};
    for (int i = 0; i < 4; ++i) {
        const int y = 112 + 62 * i;
        FillRect(c, 28, float(y - 14), 384, 49, Rgb(14, 16, 44));  // hides the stars behind the words
        Frame(c, 28, float(y - 14), 384, 49, Rgb(70, 90, 170));
        KeyLine(c, 48, y, lines[i].key, lines[i].words, 3);
    }
    KeyLine(c, 40, 372, "B", "BLENDED EXPLOSIONS", 2);
    KeyLine(c, 40, 402, "ESC", "QUIT", 2);
}

void ShipSelectScreen(const Canvas& c) {
    // One box clears both ships and their labels, which sit at 290 and 322.
    Stars(c, 95, 110, {{70, 26, 370, 76}, {60, 150, 380, 350}});
    TextCentered(c, 36, "SELECT SHIP", Style(4, Rgb(255, 244, 150), Rgb(255, 120, 40), Rgb(90, 30, 16), 2));
    PaintShip(c, 1, 0, 120, 200, 2.0f);
    PaintShip(c, 2, 0, 320, 200, 2.0f);
    const TextStyle key = Style(3, kKeyColour, Rgb(255, 170, 40)), words = Style(3, kWhite, Rgb(190, 210, 255));
    // Each label is centred on its ship's x by subtracting half its width.
    Text(c, 120 - TextWidth("F5", 3) / 2, 290, "F5", key);
    Text(c, 120 - TextWidth("SHIP 1", 3) / 2, 322, "SHIP 1", words);
    Text(c, 320 - TextWidth("F6", 3) / 2, 290, "F6", key);
    Text(c, 320 - TextWidth("SHIP 2", 3) / 2, 322, "SHIP 2", words);
}

void ContinuePrompt(const Canvas& c) {
    // The fill is inset 2 pixels from each side, and the frame is drawn on the fill's edge.
    FillRect(c, 2, 2, float(c.w - 4), float(c.h - 4), Rgb(20, 24, 64));
    Frame(c, 2, 2, float(c.w - 5), float(c.h - 5), Rgb(120, 150, 255));
    TextCentered(c, 22, "CONTINUE? Y/N", Style(2, kWhite, Rgb(190, 210, 255)));
    // Explicit word positions put each word 24 pixels after its key.
    KeyLine(c, 28, 60, "Y", "YES", 2, 52);
    KeyLine(c, 116, 60, "N", "NO", 2, 140);
}

void Card(const Canvas& c, const std::vector<std::string>& lines, Col frame) {
    FillRect(c, 2, 2, float(c.w - 4), float(c.h - 4), Rgb(18, 16, 44));
    Frame(c, 2, 2, float(c.w - 5), float(c.h - 5), frame);
    int y = 14;
    for (size_t i = 0; i < lines.size(); ++i) {
        // This scale must match the one in the Style chosen below, or the spacing goes wrong. The
        // step of 7 * scale + 10 is the 7-row glyph height plus a 10-row gap: 31 after the title
        // and 24 after each smaller line.
        const int scale = i == 0 ? 3 : 2;
        TextCentered(c, y, lines[i],
                     i == 0 ? Style(3, Rgb(255, 244, 150), Rgb(255, 140, 40)) : Style(2, kWhite, Rgb(190, 210, 255)));
        y += 7 * scale + 10;
    }
}

void EndingPicture(const Canvas& c, int index) {
    static const char* captions[12] = {"THE LAST FORTRESS FALLS", "ITS FLEET SCATTERS", "THE SKIES ARE QUIET",
                                       "THE PILOT TURNS HOME",    "PAST THE RED MOON",  "THROUGH THE ROCKS",
                                       "HOME IS IN SIGHT",        "THE CITY LIGHTS",    "LANDING",
                                       "A HERO'S WELCOME",        "PEACE RETURNS",      "THE END"};
    // i is clamped into 1 to 12 before it indexes captions[i - 1], so no index can read outside
    // the array.
    const int i = std::clamp(index, 1, 12);
    // The seed 100 + i gives each picture its own sky. The clear bands keep the caption and key
    // line at the bottom, and the THE END text in the middle, free of stars.
    Stars(c, 100 + uint32_t(i), 120, {{0, 410, float(c.w), float(c.h)}, {0, 140, float(c.w), 272}});
    switch (i) {
    case 1:
        // A single-frame explosion filling a 300 x 300 sub-canvas centred in the picture.
        ExplosionStrip(c.Sub(70, 60, 300, 300), 300, 300, 1, 5, kWhite);
        break;
    case 2: {
        ExplosionStrip(c.Sub(150, 140, 140, 140), 140, 140, 1, 9, kWhite);
        // Four craft around a central blast, each turned by its own angle in radians.
        PaintCraft(c.Sub(40, 80, 70, 70), Dart(Rgb(200, 80, 170)), 2.3f);
        PaintCraft(c.Sub(320, 60, 80, 80), Delta(Rgb(80, 190, 90)), -2.2f);
        PaintCraft(c.Sub(300, 300, 70, 70), Swept(Rgb(210, 60, 60)), -0.8f);
        PaintCraft(c.Sub(60, 290, 80, 80), Jet(Rgb(120, 110, 230)), 0.9f);
        break;
    }
    case 3:
        Planet(c, 220, 230, 150, Rgb(40, 110, 60), Rgb(70, 140, 210), 31, false);
        break;
    case 4:
        Planet(c, 340, 110, 60, Rgb(70, 120, 200), Rgb(200, 220, 255), 41, false);
        PaintShip(c, 1, -0.3f, 200, 260, 3.0f);
        break;
    case 5:
        Planet(c, 200, 220, 120, Rgb(150, 50, 30), Rgb(220, 120, 70), 51, false);
        PaintShip(c, 1, 0.3f, 360, 330, 1.2f);
        break;
    case 6: {
        Rng rng(61);
        for (int k = 0; k < 18; ++k)
            Rock(c, rng.Range(20, 420), rng.Range(20, 380), rng.Range(8, 34), 600 + uint32_t(k));
        PaintShip(c, 1, -0.5f, 220, 250, 1.6f);
        break;
    }
    case 7:
        Planet(c, 290, 290, 140, Rgb(30, 80, 190), Rgb(230, 235, 250), 71, false);
        Planet(c, 90, 110, 30, Rgb(150, 150, 150), Rgb(210, 210, 200), 72, false);
        PaintShip(c, 1, 0.4f, 120, 280, 1.2f);
        break;
    case 8:
        Planet(c, 220, 240, 160, Rgb(40, 70, 140), Rgb(90, 140, 90), 81, true);
        break;
    case 9:
        // The gradient runs from orange at row 280 to nearly blue at row 399: the last row mixes
        // 119/120 of the way.
        for (int y = 280; y < 400; ++y)
            for (int x = 0; x < c.w; ++x)
                *c.At(x, y) = Mix(Rgb(240, 150, 80), Rgb(60, 90, 150), float(y - 280) / 120.0f);
        PaintShip(c, 1, 0, 220, 250, 2.5f);
        break;
    case 10: {
        Rng rng(101);
        // Nine bursts at seeded positions. Each burst has 14 rays spread evenly round a circle, 22
        // to 40 pixels long, with a white-tinted glow at the centre.
        for (int k = 0; k < 9; ++k) {
            const float x = rng.Range(60, 380), y = rng.Range(50, 330);
            const Col hue = Mix(Rgb(255, 80, 80), Rgb(80, 200, 255), rng.Uni());
            for (int s = 0; s < 14; ++s) {
                const P q = Rotate({0, rng.Range(22, 40)}, 2 * kPi<float> * float(s) / 14);
                GlowLine(c, {x, y}, {x + q.x, y + q.y}, 2.5f, hue * 0.8f);
            }
            Glow(c, x, y, 10, Mix(hue, kWhite, 0.6f));
        }
        break;
    }
    case 11:
        Glow(c, 220, 330, 200, Rgb(255, 160, 70) * 0.6f, 1.5f);
        Disc(c, 220, 330, 60, Rgb(255, 220, 140));
        // The dark band, drawn last, covers the lower half of the disc and glow.
        FillRect(c, 0, 330, float(c.w), 70, Rgb(70, 50, 90));
        break;
    default:
        TextCentered(c, 150, "THE END", Style(7, Rgb(255, 244, 150), Rgb(255, 110, 40), Rgb(90, 30, 16), 2));
        TextCentered(c, 250, "THANK YOU FOR PLAYING", Style(2, kWhite, Rgb(190, 210, 255)));
        break;
    }
    // Picture 12 shows its own large text and gets no caption line.
    if (i < 12) TextCentered(c, 420, captions[i - 1], Style(2, kWhite, Rgb(190, 210, 255)));
    KeyLine(c, 280, 456, "SPACE", "TITLE", 1);
}

void BigDigits(const Canvas& c) {
    // Digit d is drawn 3 pixels into its own 20-pixel cell, so the ten digits fill the 200-pixel
    // sheet in order.
    for (int d = 0; d < 10; ++d) {
        const char s[2] = {char('0' + d), 0};
        Text(c, 20 * d + 3, 2, s, Style(3, Rgb(255, 255, 210), Rgb(255, 150, 40), Rgb(70, 30, 12), 1));
    }
}

void HudStrip(const Canvas& c) {
    // The HUD sits on the scrolling ground: without a dark rim its light digits vanish over the clouds.
    // The rim fills each 7 x 10 cell around its 5 x 7 glyph.
    for (int d = 0; d < 10; ++d) {
        const char s[2] = {char('0' + d), 0};
        // Each digit starts one pixel into a 7-pixel cell beginning at x = 8.
        Text(c, 8 + 7 * d + 1, 71, s, Style(1, Rgb(220, 255, 255), Rgb(120, 200, 255)));
    }
    Text(c, 82, 71, "GAME OVER", Style(1, Rgb(255, 240, 120), Rgb(255, 70, 40)));
    static const Col kinds[7] = {Rgb(255, 255, 255), Rgb(140, 220, 255), Rgb(120, 140, 255), Rgb(255, 240, 140),
                                 Rgb(255, 150, 200), Rgb(150, 255, 170), Rgb(255, 180, 110)};
    // Seven 3-pixel-wide streaks at x 139 + 3k, over rows 70 to 79. The side columns start only
    // after row 3, so each streak has a one-pixel-wide tail.
    for (int k = 0; k < 7; ++k) {
        for (int row = 0; row < 10; ++row) {
            const float b = 0.25f + 0.75f * float(row) / 9.0f;  // head at the bottom: the streaks fall
            *c.At(139 + 3 * k + 1, 70 + row) = kinds[k] * b;
            if (row > 3) {
                *c.At(139 + 3 * k, 70 + row) = kinds[k] * (b * 0.4f);
                *c.At(139 + 3 * k + 2, 70 + row) = kinds[k] * (b * 0.4f);
            }
        }
    }
    // The BOMB and LIFE labels share the digits' row 71.
    Text(c, 170, 71, "BOMB", Style(1, Rgb(255, 220, 120), Rgb(255, 140, 60)));
    Text(c, 200, 71, "LIFE", Style(1, Rgb(170, 255, 170), Rgb(80, 220, 120)));
}

}  // namespace assetgen
