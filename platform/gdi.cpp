#include "platform/gdi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/display.h"

namespace plat {
namespace {

// Pixel (x, y) is the point (x, y): line end points, polygon vertices and the centres of the pixels
// all live in the same integer coordinates, so a one-pixel line and a wide stroke agree on where
// the line is.

bool Inside(const Surface& s, int64_t x, int64_t y) {
    return x >= 0 && y >= 0 && x < s.Width() && y < s.Height();
}

void Plot(Surface& s, int64_t x, int64_t y, uint32_t pixel) {
    if (Inside(s, x, y)) s.SetPixelAt(static_cast<int>(x), static_cast<int>(y), pixel);
}

int EffectiveWidth(const Pen& pen) { return std::max(1, pen.width); }

// round(i * part / whole) for 0 <= i, part <= whole; wide enough for any two int32 end points.
int64_t RoundedShare(int64_t i, int64_t part, int64_t whole) {
    using Wide = __int128;
    return static_cast<int64_t>((2 * Wide{i} * part + whole) / (2 * Wide{whole}));
}

// Bresenham's line from (x0, y0) towards (x1, y1), end point left out. Written in closed form
// (the minor coordinate of step i is i * minor / major, rounded) so the steps that fall off the
// surface along the major axis can be skipped instead of walked: far-away end points cost nothing.
void ThinLine(Surface& s, uint32_t pixel, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    const int64_t dx = x1 - x0, dy = y1 - y0;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    const int64_t steps = std::llabs(major);
    if (steps == 0) return;
    const int64_t majorStep = major > 0 ? 1 : -1, minorStep = minor > 0 ? 1 : -1;
    const int64_t minorLen = std::llabs(minor);
    const int64_t majorStart = xMajor ? x0 : y0, minorStart = xMajor ? y0 : x0;
    const int64_t limit = xMajor ? s.Width() : s.Height();

    // Steps i with majorStart + i * majorStep inside [0, limit).
    int64_t first, last;
    if (majorStep > 0) {
        first = -majorStart;
        last = limit - 1 - majorStart;
    } else {
        first = majorStart - (limit - 1);
        last = majorStart;
    }
    first = std::max<int64_t>(first, 0);
    last = std::min(last, steps - 1);

    for (int64_t i = first; i <= last; ++i) {
        const int64_t m = majorStart + i * majorStep;
        const int64_t n = minorStart + minorStep * RoundedShare(i, minorLen, steps);
        if (xMajor)
            Plot(s, m, n, pixel);
        else
            Plot(s, n, m, pixel);
    }
}

// Is the point (px, py) inside the stroke of width w around the segment a-b, round ends included?
// Inside means nearer than w / 2; a point exactly w / 2 away counts only on the top (or, level
// with the segment, the left) side, so an even width covers exactly w rows or columns.
bool InStroke(double px, double py, double ax, double ay, double bx, double by, int w) {
    const double vx = bx - ax, vy = by - ay;
    const double len2 = vx * vx + vy * vy;
    double ox, oy;  // from the nearest point of the segment to p
    const double t = len2 > 0 ? ((px - ax) * vx + (py - ay) * vy) : 0;
    if (t <= 0) {
        ox = px - ax;
        oy = py - ay;
    } else if (t >= len2) {
        ox = px - bx;
        oy = py - by;
    } else {
        // Perpendicular offset, kept scaled by len2 to stay exact for integer input.
        const double cross = (px - ax) * vy - (py - ay) * vx;
        const double d2x4 = 4 * cross * cross;
        const double r2 = static_cast<double>(w) * w * len2;
        if (d2x4 != r2) return d2x4 < r2;
        // On the edge: which side? The offset is perpendicular to the segment, (vy, -vx) * cross.
        ox = vy * cross;
        oy = -vx * cross;
        return oy < 0 || (oy == 0 && ox < 0);
    }
    const double d2x4 = 4 * (ox * ox + oy * oy);
    const double r2 = static_cast<double>(w) * w;
    if (d2x4 != r2) return d2x4 < r2;
    return oy < 0 || (oy == 0 && ox < 0);
}

// A solid stroke of width w from a to b with round ends, both end points covered.
void WideLine(Surface& s, uint32_t pixel, int w, int64_t ax, int64_t ay, int64_t bx, int64_t by) {
    const int64_t reach = (int64_t{w} + 1) / 2;
    const int64_t top = std::max<int64_t>(std::min(ay, by) - reach, 0);
    const int64_t bottom = std::min<int64_t>(std::max(ay, by) + reach, s.Height() - 1);
    const int64_t boxLeft = std::max<int64_t>(std::min(ax, bx) - reach, 0);
    const int64_t boxRight = std::min<int64_t>(std::max(ax, bx) + reach, s.Width() - 1);
    if (top > bottom || boxLeft > boxRight) return;

    const double vx = static_cast<double>(bx - ax), vy = static_cast<double>(by - ay);
    const double len = std::sqrt(vx * vx + vy * vy);
    for (int64_t y = top; y <= bottom; ++y) {
        int64_t left = boxLeft, right = boxRight;
        // A slanted stroke crosses this row only within w / 2 of the line through a and b; look
        // there (plus a pixel of slack) instead of along the whole bounding box.
        if (vy != 0) {
            const double xAtLine = ax + vx * (y - ay) / vy;
            const double half = w * len / (2 * std::fabs(vy));
            const double boxL = static_cast<double>(boxLeft), boxR = static_cast<double>(boxRight);
            left = static_cast<int64_t>(std::clamp(std::floor(xAtLine - half) - 1, boxL, boxR + 1));
            right = static_cast<int64_t>(std::clamp(std::ceil(xAtLine + half) + 1, boxL - 1, boxR));
        }
        for (int64_t x = left; x <= right; ++x) {
            if (InStroke(static_cast<double>(x), static_cast<double>(y), static_cast<double>(ax),
                         static_cast<double>(ay), static_cast<double>(bx), static_cast<double>(by), w))
                s.SetPixelAt(static_cast<int>(x), static_cast<int>(y), pixel);
        }
    }
}

// One pen stroke; a one-pixel pen leaves out the end point, a wider one covers it.
void Segment(Surface& s, const Pen& pen, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    const uint32_t pixel = ColorToPixel(s.Format(), pen.color);
    const int w = EffectiveWidth(pen);
    if (w <= 1)
        ThinLine(s, pixel, x0, y0, x1, y1);
    else
        WideLine(s, pixel, w, x0, y0, x1, y1);
}

// Pixels x0..x1 (inclusive, already on the surface) of row y in the brush.
void FillSpan(Surface& s, const Brush& brush, BackgroundMode mode, ColorRef background, int y, int x0,
              int x1) {
    switch (brush.style) {
    case BrushStyle::Null:
        return;
    case BrushStyle::Solid: {
        const uint32_t pixel = ColorToPixel(s.Format(), brush.color);
        for (int x = x0; x <= x1; ++x) s.SetPixelAt(x, y, pixel);
        return;
    }
    case BrushStyle::DiagCross: {
        const uint32_t line = ColorToPixel(s.Format(), brush.color);
        const uint32_t gap = ColorToPixel(s.Format(), background);
        // An 8 x 8 pattern anchored at the surface origin, so neighbouring shapes line up.
        for (int x = x0; x <= x1; ++x) {
            const int px = x & 7, py = y & 7;
            if (px == py || px + py == 7)
                s.SetPixelAt(x, y, line);
            else if (mode == BackgroundMode::Opaque)
                s.SetPixelAt(x, y, gap);
        }
        return;
    }
    }
}

bool SameFormat(const PixelFormat& a, const PixelFormat& b) {
    return a.bitsPerPixel == b.bitsPerPixel && a.redMask == b.redMask && a.greenMask == b.greenMask &&
           a.blueMask == b.blueMask;
}

Point BezierPoint(const Point* p, double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    const double x = a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x;
    const double y = a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y;
    return {static_cast<int32_t>(std::floor(x + 0.5)), static_cast<int32_t>(std::floor(y + 0.5))};
}

}  // namespace

void Dc::LineTo(int x, int y) {
    Segment(surface_, pen_, curX_, curY_, x, y);
    curX_ = x;
    curY_ = y;
}

void Dc::Rectangle(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (left == right || top == bottom) return;

    const int fillTop = std::max(top, 0), fillBottom = std::min(bottom, surface_.Height()) - 1;
    const int fillLeft = std::max(left, 0), fillRight = std::min(right, surface_.Width()) - 1;
    if (fillLeft <= fillRight)
        for (int y = fillTop; y <= fillBottom; ++y)
            FillSpan(surface_, brush_, bkMode_, bkColor_, y, fillLeft, fillRight);

    // The outline runs through the outermost pixels, each side ending where the next one starts.
    const int64_t r = static_cast<int64_t>(right) - 1, b = static_cast<int64_t>(bottom) - 1;
    Segment(surface_, pen_, left, top, r, top);
    Segment(surface_, pen_, r, top, r, b);
    Segment(surface_, pen_, r, b, left, b);
    Segment(surface_, pen_, left, b, left, top);
}

void Dc::Polygon(const Point* points, int count) {
    if (!points || count < 2) return;

    if (brush_.style != BrushStyle::Null && count >= 3) {
        int64_t minY = points[0].y, maxY = points[0].y;
        for (int i = 1; i < count; ++i) {
            minY = std::min<int64_t>(minY, points[i].y);
            maxY = std::max<int64_t>(maxY, points[i].y);
        }
        minY = std::max<int64_t>(minY, 0);
        maxY = std::min<int64_t>(maxY, surface_.Height() - 1);

        // Each edge crosses a row at most once, so count crossings are enough; the heap is only
        // needed for unusually large polygons.
        std::array<double, 32> local;
        std::vector<double> large;
        double* xs = local.data();
        if (static_cast<size_t>(count) > local.size()) {
            large.resize(static_cast<size_t>(count));
            xs = large.data();
        }

        for (int64_t y = minY; y <= maxY; ++y) {
            int n = 0;
            for (int i = 0; i < count; ++i) {
                const Point& a = points[i];
                const Point& b = points[(i + 1) % count];
                // Half-open in y, so a vertex shared by two edges is counted once (or twice at a
                // peak), and horizontal edges never count.
                if ((a.y <= y && y < b.y) || (b.y <= y && y < a.y)) {
                    xs[n++] = a.x + static_cast<double>(y - a.y) * (static_cast<double>(b.x) - a.x) /
                                        (static_cast<double>(b.y) - a.y);
                }
            }
            std::sort(xs, xs + n);
            // Even-odd: inside between the first and second crossing, the third and fourth, ...
            for (int i = 0; i + 1 < n; i += 2) {
                const int64_t x0 = std::max<int64_t>(static_cast<int64_t>(std::ceil(xs[i])), 0);
                const int64_t x1 =
                    std::min<int64_t>(static_cast<int64_t>(std::ceil(xs[i + 1])) - 1, surface_.Width() - 1);
                if (x0 <= x1)
                    FillSpan(surface_, brush_, bkMode_, bkColor_, static_cast<int>(y), static_cast<int>(x0),
                             static_cast<int>(x1));
            }
        }
    }

    for (int i = 0; i < count; ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % count];
        Segment(surface_, pen_, a.x, a.y, b.x, b.y);
    }
}

void Dc::PolyBezier(const Point* points, int count) {
    if (!points || count < 4 || (count - 1) % 3 != 0) return;

    for (int seg = 0; seg + 3 < count; seg += 3) {
        const Point* p = points + seg;
        // Enough pieces that none is longer than a few pixels: the control polygon bounds the curve.
        double length = 0;
        for (int i = 0; i < 3; ++i)
            length += std::hypot(static_cast<double>(p[i + 1].x) - p[i].x,
                                 static_cast<double>(p[i + 1].y) - p[i].y);
        const int pieces = static_cast<int>(std::clamp(length / 4, 1.0, 256.0));

        Point prev = p[0];
        for (int k = 1; k <= pieces; ++k) {
            const Point next = k == pieces ? p[3] : BezierPoint(p, static_cast<double>(k) / pieces);
            Segment(surface_, pen_, prev.x, prev.y, next.x, next.y);
            prev = next;
        }
    }
    // A one-pixel pen leaves out the end of every piece; the curve still ends on its last point.
    if (EffectiveWidth(pen_) <= 1)
        Plot(surface_, points[count - 1].x, points[count - 1].y, ColorToPixel(surface_.Format(), pen_.color));
}

void Dc::InvertRect(int left, int top, int right, int bottom) {
    const PixelFormat& f = surface_.Format();
    const uint32_t bits = f.redMask | f.greenMask | f.blueMask;
    const int x0 = std::max(left, 0), x1 = std::min(right, surface_.Width());
    const int y0 = std::max(top, 0), y1 = std::min(bottom, surface_.Height());
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) surface_.SetPixelAt(x, y, surface_.PixelAt(x, y) ^ bits);
}

ColorRef Dc::SetPixel(int x, int y, ColorRef color) {
    if (!Inside(surface_, x, y)) return InvalidColor;
    const uint32_t pixel = ColorToPixel(surface_.Format(), color);
    surface_.SetPixelAt(x, y, pixel);
    return PixelToColor(surface_.Format(), pixel);
}

ColorRef Dc::GetPixel(int x, int y) const {
    if (!Inside(surface_, x, y)) return InvalidColor;
    return PixelToColor(surface_.Format(), surface_.PixelAt(x, y));
}

void Dc::StretchBlt(int dx, int dy, int dw, int dh, const Dc& src, int sx, int sy, int sw, int sh) {
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    const Surface& from = src.surface_;
    const bool raw = SameFormat(from.Format(), surface_.Format());

    // Destination pixels (i, j) of the block that land on this surface.
    const int64_t i0 = std::max<int64_t>(0, -static_cast<int64_t>(dx));
    const int64_t i1 = std::min<int64_t>(dw, static_cast<int64_t>(surface_.Width()) - dx);
    const int64_t j0 = std::max<int64_t>(0, -static_cast<int64_t>(dy));
    const int64_t j1 = std::min<int64_t>(dh, static_cast<int64_t>(surface_.Height()) - dy);

    for (int64_t j = j0; j < j1; ++j) {
        const int64_t fy = sy + j * sh / dh;
        if (fy < 0 || fy >= from.Height()) continue;
        for (int64_t i = i0; i < i1; ++i) {
            const int64_t fx = sx + i * sw / dw;
            if (fx < 0 || fx >= from.Width()) continue;
            uint32_t v = from.PixelAt(static_cast<int>(fx), static_cast<int>(fy));
            if (!raw) v = ColorToPixel(surface_.Format(), PixelToColor(from.Format(), v));
            surface_.SetPixelAt(static_cast<int>(dx + i), static_cast<int>(dy + j), v);
        }
    }
}

}  // namespace plat
