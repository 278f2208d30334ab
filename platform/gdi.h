// GDI-style drawing on a surface's device context: pens, lines, rectangles, polygons, Bezier curves,
// pixels and stretched copies. Colours are ColorRef values, converted to the surface's pixel format
// by truncation.
#pragma once
#include <cstdint>

#include "platform/types.h"

namespace plat {

class Surface;

enum class BrushStyle { Null, Solid, DiagCross };
enum class BackgroundMode { Opaque, Transparent };

struct Pen {
    ColorRef color = 0;
    int width = 1;
};

struct Brush {
    BrushStyle style = BrushStyle::Null;
    ColorRef color = 0;
};

class Dc {
public:
    explicit Dc(Surface& surface) : surface_(surface) {}
    Surface& Target() { return surface_; }

    void SelectPen(const Pen& pen) { pen_ = pen; }
    void SelectBrush(const Brush& brush) { brush_ = brush; }
    Pen CurrentPen() const { return pen_; }
    Brush CurrentBrush() const { return brush_; }
    void SetBkMode(BackgroundMode mode) { bkMode_ = mode; }
    void SetBkColor(ColorRef color) { bkColor_ = color; }

    void MoveTo(int x, int y) { curX_ = x; curY_ = y; }
    // A line from the current position to (x, y) with the current pen. A one-pixel pen leaves out
    // the end point; a wider pen draws a stroke of its width with round ends.
    void LineTo(int x, int y);
    // Filled with the current brush, outlined with the current pen; right and bottom exclusive.
    void Rectangle(int left, int top, int right, int bottom);
    void Polygon(const Point* points, int count);
    // 3n + 1 points: start, then (control, control, end) per segment.
    void PolyBezier(const Point* points, int count);
    void InvertRect(int left, int top, int right, int bottom);
    // Returns the colour set, or InvalidColor outside the surface.
    ColorRef SetPixel(int x, int y, ColorRef color);
    // InvalidColor (all ones) outside the surface.
    ColorRef GetPixel(int x, int y) const;
    // Copies src's rectangle onto this surface's rectangle, scaled by nearest neighbour, clipped
    // to this surface.
    void StretchBlt(int dx, int dy, int dw, int dh, const Dc& src, int sx, int sy, int sw, int sh);

private:
    Surface& surface_;
    Pen pen_;
    Brush brush_;
    BackgroundMode bkMode_ = BackgroundMode::Opaque;
    ColorRef bkColor_ = 0xFFFFFF;
    int curX_ = 0, curY_ = 0;
};

}  // namespace plat
