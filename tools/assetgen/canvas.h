// Pixel buffer and the small drawing kit every stand-in picture is painted with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

// Colour with float channels on the 0..255 scale; additive painting may overshoot, the writer clamps.
struct Col {
    float r = 0, g = 0, b = 0;
};
inline Col operator*(Col c, float k) { return {c.r * k, c.g * k, c.b * k}; }
inline Col operator+(Col a, Col b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Col Mix(Col a, Col b, float t);
constexpr Col Rgb(int r, int g, int b) { return {float(r), float(g), float(b)}; }

struct P {
    float x = 0, y = 0;
};
inline P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
inline P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
inline P operator*(P a, float k) { return {a.x * k, a.y * k}; }
P Rotate(P p, float radians);

class Image {
public:
    Image(int w, int h);
    int W() const { return w_; }
    int H() const { return h_; }
    Col& Px(int x, int y) { return px_[size_t(y) * size_t(w_) + size_t(x)]; }
    const Col& Px(int x, int y) const { return px_[size_t(y) * size_t(w_) + size_t(x)]; }

private:
    int w_, h_;
    std::vector<Col> px_;
};

// A rectangle of an image that painters draw into with local coordinates; nothing bleeds outside it,
// so a glow in one cell of a strip never shows in the next. With wrap_y the rows wrap around, which
// is what makes a scrolling layer tile seamlessly.
struct Canvas {
    Image* img = nullptr;
    int ox = 0, oy = 0, w = 0, h = 0;
    bool wrap_y = false;

    explicit Canvas(Image& im) : img(&im), w(im.W()), h(im.H()) {}
    Canvas Sub(int x, int y, int sw, int sh) const;
    // Cell n of a horizontal strip of cw x ch cells starting at y = 0.
    Canvas Cell(int n, int cw, int ch) const { return Sub(n * cw, 0, cw, ch); }
    Col* At(int x, int y) const;
    float Cx() const { return w * 0.5f; }
    float Cy() const { return h * 0.5f; }
};

// xorshift32: the one source of randomness, so every run paints the same bytes.
class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) { Next(); }
    uint32_t Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    float Uni() { return float(Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float a, float b) { return a + (b - a) * Uni(); }
    int Int(int n) { return int(Next() % uint32_t(n)); }

private:
    uint32_t s_;
};

uint32_t Hash(uint32_t a, uint32_t b, uint32_t seed);
// Smooth value noise in 0..1 on a lattice of `cell` pixels; period_y (pixels, a multiple of cell, 0 for
// none) makes it repeat vertically.
float Noise(float x, float y, float cell, int period_y, uint32_t seed);
// Several octaves of Noise, halving the cell each time; the period must stay a multiple of every cell.
float Fbm(float x, float y, float cell, int octaves, int period_y, uint32_t seed);
float Smooth(float e0, float e1, float x);
float Clamp01(float v);

// Heat 0..1 to black-red-orange-yellow-white.
Col FireRamp(float heat);

// --- Painting (all coordinates local to the canvas, pixel centres at +0.5) ---
void Blend(Col* p, Col c, float a);
void Fill(const Canvas& c, Col col);
void FillRect(const Canvas& c, float x, float y, float w, float h, Col col);
void Disc(const Canvas& c, float cx, float cy, float r, Col col, float alpha = 1.0f);
void Ellipse(const Canvas& c, float cx, float cy, float rx, float ry, Col col, float alpha = 1.0f);
void Ring(const Canvas& c, float cx, float cy, float r, float width, Col col);
// Lit ball: highlight towards the top left, darker rim.
void Sphere(const Canvas& c, float cx, float cy, float r, Col base);
// Additive light falling off to nothing at the radius; the falloff exponent sets the softness.
void Glow(const Canvas& c, float cx, float cy, float r, Col col, float falloff = 2.0f);
void GlowEllipse(const Canvas& c, float cx, float cy, float rx, float ry, Col col, float falloff = 2.0f);
void GlowLine(const Canvas& c, P a, P b, float r, Col col, float falloff = 2.0f);
void Line(const Canvas& c, P a, P b, float width, Col col);
void Polygon(const Canvas& c, const std::vector<P>& pts, Col col);
// Flat polygon with a lit bevel along its edges (light from the top left) and a soft top-to-bottom shade.
void ShadedPolygon(const Canvas& c, const std::vector<P>& pts, Col base, float bevel);
// Darkens or lightens only pixels that already hold paint: panel seams and plates on a hull.
void Tint(const Canvas& c, float x, float y, float w, float h, float factor);
// Mirror a right-half outline (from the top of the centre line round to its bottom) into a full one.
std::vector<P> Mirrored(const std::vector<P>& half);

// --- Text: a 5x7 bitmap font, scaled by whole pixels, with a vertical colour gradient and an outline ---
struct TextStyle {
    int scale = 2;
    Col top = Rgb(255, 255, 255);
    Col bottom = Rgb(255, 255, 255);
    Col outline = Rgb(0, 0, 0);
    int outline_px = 0;
};
int TextWidth(std::string_view s, int scale);
void Text(const Canvas& c, int x, int y, std::string_view s, const TextStyle& st);
void TextCentered(const Canvas& c, int y, std::string_view s, const TextStyle& st);

}  // namespace assetgen
