// Fills, the keyed and opaque blits, the stretched blits, the capture and the GDI drawing, all on
// the back buffer unless an operation names another object.
#include <cstdint>

#include "engine/draw/draw.h"
#include "platform/display.h"
#include "platform/gdi.h"

namespace {

// Wraps the platform surface calls behind the engine's drawing operations. Fills go straight to
// ColorFill. Keyed and opaque blits go through ClippedBlt, which trims the source against ClipRect
// before BltFast. Stretched blits use the surface's own Blt when StretchSupported is 1; otherwise
// they do a GDI StretchBlt into the BufferSprite object and then an ordinary clipped blit from it.
// A blit result of SurfaceLost calls kuDraw::Restore through AfterBlit, and GDI drawing borrows
// the back buffer's device context for one call at a time.
plat::Surface* ObjectSurface(int object) {
    return kuDraw::ValidObject(object) ? DrawObjectTable[object].surface.get() : nullptr;
}

// A missing surface reports NoDevice. The rectangle is not clipped here, so the caller's
// coordinates reach ColorFill exactly as given.
plat::Result Fill(plat::Surface* surface, const plat::Rect& r, uint32_t pixel) {
    if (!surface) return plat::Result::NoDevice;
    return surface->ColorFill(&r, pixel);
}

// Only SurfaceLost is acted on. The surfaces are restored for later frames, and the blit that
// failed is not repeated.
void AfterBlit(plat::Result r) {
    if (r == plat::Result::SurfaceLost) kuDraw::Restore();
}

// Clips the destination against ClipRect: right and bottom against the unclipped position first,
// then left and top, moving the source edge with the destination. The sums are taken in 64 bits so
// that no argument can overflow them; whatever still leaves a surface is refused by the blit.
void ClippedBlt(plat::Surface* dest, int x, int y, int object, int sL, int sT, int sR, int sB, bool keyed) {
    plat::Surface* src = ObjectSurface(object);
    if (!dest || !src) return;
    // Worked example: ClipRect.right 640, x = 600 and source 0..100. Since 600 + 100 > 640, r
    // becomes 640 - 600 + 0 = 40, so 40 columns are copied.
    int64_t dx = x, dy = y, l = sL, t = sT, r = sR, b = sB;
    if (dx + (r - l) > ClipRect.right) r = ClipRect.right - dx + l;
    if (dy + (b - t) > ClipRect.bottom) b = ClipRect.bottom - dy + t;
    // Example: x = -10 with ClipRect.left 0 and sL 0. l moves to 10 and dx to 0, so the first ten
    // source columns are skipped. The right edge was already trimmed against the unclipped x, so
    // it stays correct.
    if (dx < ClipRect.left) {
        l += ClipRect.left - dx;
        dx = ClipRect.left;
    }
    if (dy < ClipRect.top) {
        t += ClipRect.top - dy;
        dy = ClipRect.top;
    }
    // Only a negative width or height is refused here. A zero-sized rectangle still goes on to
    // BltFast.
    if (l > r || b < t) return;
    auto fits = [](int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
    // Clipping can push an edge past 32 bits, for instance when a very negative x moves l up. Such
    // a blit is dropped rather than truncated by the casts below.
    if (!fits(l) || !fits(t) || !fits(r) || !fits(b)) return;
    const plat::Rect from{static_cast<int32_t>(l), static_cast<int32_t>(t), static_cast<int32_t>(r), static_cast<int32_t>(b)};
    // dx and dy are either the caller's int values or ClipRect edges, so narrowing them back to
    // int loses nothing.
    AfterBlit(dest->BltFast(static_cast<int>(dx), static_cast<int>(dy), *src, from, keyed));
}

// On the Blt path the destination is not clipped to ClipRect. On the GDI path the stretched
// picture lands at (0,0) in BufferSprite, and the second blit then clips it like any other.
void StretchBlt(int x, int y, int object, int sL, int sT, int sR, int sB, int width, int height, bool keyed) {
    plat::Surface* src = ObjectSurface(object);
    if (!BackBuffer || !src) return;
    if (StretchSupported == 1) {
        // Far edges are summed in 64 bits. For example, x = 2,000,000,000 with width 500,000,000
        // passes INT32_MAX, and the blit is dropped instead of wrapping.
        const int64_t right = int64_t{x} + width, bottom = int64_t{y} + height;
        if (right > INT32_MAX || bottom > INT32_MAX) return;
        const plat::Rect dst{x, y, static_cast<int32_t>(right), static_cast<int32_t>(bottom)};
        const plat::Rect from{sL, sT, sR, sB};
        AfterBlit(BackBuffer->Blt(&dst, *src, &from, keyed));
        return;
    }
    plat::Surface* buffer = ObjectSurface(BufferSprite);
    if (!buffer) return;
    plat::Dc* bufferDc = nullptr;
    plat::Dc* srcDc = nullptr;
    if (buffer->GetDC(bufferDc) != plat::Result::Ok) return;
    // When the source is BufferSprite itself, one DC serves both sides, and that DC is taken only
    // once.
    if (src == buffer) {
        srcDc = bufferDc;
    } else if (src->GetDC(srcDc) != plat::Result::Ok) {
        // The buffer's DC taken above is given back before leaving.
        buffer->ReleaseDC(bufferDc);
        return;
    }
    // Source size is sR - sL by sB - sT. For example, sL 0 and sR 32 stretched to width 64 doubles
    // each column.
    bufferDc->StretchBlt(0, 0, width, height, *srcDc, sL, sT, sR - sL, sB - sT);
    // Both DCs are released before the follow-up blit, so neither surface is still held by a DC
    // when BufferSprite is read below.
    buffer->ReleaseDC(bufferDc);
    if (src != buffer) src->ReleaseDC(srcDc);
    // This step clips the stretched picture against ClipRect and, when keyed, applies
    // BufferSprite's own colour key.
    if (keyed)
        kuDraw::KeyBlt(x, y, BufferSprite, 0, 0, width, height);
    else
        kuDraw::CopyBlt(x, y, BufferSprite, 0, 0, width, height);
}

// Every GDI operation takes the back buffer's device context, draws and gives it back.
template <typename Draw>
void WithBackBufferDc(Draw draw) {
    // If the DC cannot be taken, draw is never called. The operation then has no effect, and
    // GetPixel keeps its default colour.
    if (!BackBuffer) return;
    plat::Dc* dc = nullptr;
    if (BackBuffer->GetDC(dc) != plat::Result::Ok) return;
    draw(*dc);
    BackBuffer->ReleaseDC(dc);
}

}  // namespace

// Covers the whole screen size with pixel value 0, ignoring ClipRect.
plat::Result kuDraw::Clear() { return Fill(BackBuffer.get(), {0, 0, ScreenWidth, ScreenHeight}, 0); }

plat::Result kuDraw::ClearObject(int object) {
    // A back buffer is required even though only the object's own surface is filled. The fill size
    // comes from the record's width and height.
    if (!BackBuffer) return plat::Result::NoDevice;
    plat::Surface* s = ObjectSurface(object);
    if (!s) return plat::Result::InvalidParams;
    const DrawObject& record = DrawObjectTable[object];
    return Fill(s, {0, 0, record.width, record.height}, 0);
}

plat::Result kuDraw::FillBlack(int left, int top, int right, int bottom) {
    return Fill(BackBuffer.get(), {left, top, right, bottom}, 0);
}

// Four one-pixel black strips: top, bottom, left, right. Right and bottom are exclusive, so l 10
// and r 20 give columns 10 and 19. Only the last strip's result is returned.
plat::Result kuDraw::FrameRect(int l, int t, int r, int b) {
    Fill(BackBuffer.get(), {l, t, r, t + 1}, 0);
    Fill(BackBuffer.get(), {l, b - 1, r, b}, 0);
    Fill(BackBuffer.get(), {l, t, l + 1, b}, 0);
    return Fill(BackBuffer.get(), {r - 1, t, r, b}, 0);
}

// Fills with ColorMask as the raw pixel value, the counterpart of Clear's 0.
plat::Result kuDraw::ClearWhite() { return Fill(BackBuffer.get(), {0, 0, ScreenWidth, ScreenHeight}, ColorMask); }

plat::Result kuDraw::FillWhite(int left, int top, int right, int bottom) {
    return Fill(BackBuffer.get(), {left, top, right, bottom}, ColorMask);
}

plat::Result kuDraw::FillColor(int left, int top, int right, int bottom, uint32_t pixel) {
    // Only the low 16 bits of pixel reach the fill, so 0x12345678 becomes 0x5678.
    return Fill(BackBuffer.get(), {left, top, right, bottom}, pixel & 0xFFFF);
}

void kuDraw::KeyBlt(int x, int y, int object, int sL, int sT, int sR, int sB) {
    ClippedBlt(BackBuffer.get(), x, y, object, sL, sT, sR, sB, true);
}

// A destObject without a surface gives a null dest, which ClippedBlt ignores. Clipping still uses
// the screen's ClipRect, not the destination object's size.
void kuDraw::KeyBltTo(int destObject, int x, int y, int object, int sL, int sT, int sR, int sB) {
    if (!BackBuffer) return;
    ClippedBlt(ObjectSurface(destObject), x, y, object, sL, sT, sR, sB, true);
}

void kuDraw::CopyBlt(int x, int y, int object, int sL, int sT, int sR, int sB) {
    ClippedBlt(BackBuffer.get(), x, y, object, sL, sT, sR, sB, false);
}

void kuDraw::CopyBltTo(int destObject, int x, int y, int object, int sL, int sT, int sR, int sB) {
    if (!BackBuffer) return;
    ClippedBlt(ObjectSurface(destObject), x, y, object, sL, sT, sR, sB, false);
}

void kuDraw::StretchKeyBlt(int x, int y, int object, int sL, int sT, int sR, int sB, int width, int height) {
    StretchBlt(x, y, object, sL, sT, sR, sB, width, height, true);
}

void kuDraw::StretchCopyBlt(int x, int y, int object, int sL, int sT, int sR, int sB, int width, int height) {
    StretchBlt(x, y, object, sL, sT, sR, sB, width, height, false);
}

// Copies the back-buffer rectangle to the object's top-left corner, unclipped and without a key.
void kuDraw::CaptureScreen(int object, int left, int top, int right, int bottom) {
    plat::Surface* dest = ObjectSurface(object);
    if (!BackBuffer || !dest) return;
    AfterBlit(dest->BltFast(0, 0, *BackBuffer, plat::Rect{left, top, right, bottom}, false));
}

void kuDraw::InvertRect(int left, int top, int right, int bottom) {
    WithBackBufferDc([&](plat::Dc& dc) { dc.InvertRect(left, top, right, bottom); });
}

void kuDraw::SetPixel(int x, int y, plat::ColorRef color) {
    WithBackBufferDc([&](plat::Dc& dc) { dc.SetPixel(x, y, color); });
}

// c starts as InvalidColor, so a missing DC still yields channels taken from that value.
void kuDraw::GetPixel(int x, int y, int& red, int& green, int& blue) {
    plat::ColorRef c = plat::InvalidColor;
    WithBackBufferDc([&](plat::Dc& dc) { c = dc.GetPixel(x, y); });
    // A ColorRef holds red in its low byte, green in the next and blue in the third.
    red = c & 0xFF;
    green = (c >> 8) & 0xFF;
    blue = (c >> 16) & 0xFF;
}

void kuDraw::Line(int x1, int y1, int x2, int y2, plat::ColorRef color, int width) {
    WithBackBufferDc([&](plat::Dc& dc) {
        dc.SelectPen({color, width});
        dc.MoveTo(x1, y1);
        dc.LineTo(x2, y2);
    });
}

// The interior is filled with a solid fillColor brush and outlined with a penColor pen of
// penWidth.
void kuDraw::Rectangle(int left, int top, int right, int bottom, plat::ColorRef fillColor, plat::ColorRef penColor,
                       int penWidth) {
    WithBackBufferDc([&](plat::Dc& dc) {
        dc.SelectBrush({plat::BrushStyle::Solid, fillColor});
        dc.SelectPen({penColor, penWidth});
        dc.Rectangle(left, top, right, bottom);
    });
}

// mode 0 selects a null brush, leaving the inside unfilled. Any other mode hatches it diagonally
// in color. With mode 2 the gaps between hatch lines stay transparent; otherwise they are painted
// in backColor.
void kuDraw::Polygon(const plat::Point* points, int count, plat::ColorRef color, plat::ColorRef backColor,
                     int penWidth, int mode) {
    WithBackBufferDc([&](plat::Dc& dc) {
        dc.SelectBrush(mode == 0 ? plat::Brush{plat::BrushStyle::Null, 0}
                                 : plat::Brush{plat::BrushStyle::DiagCross, color});
        dc.SelectPen({color, penWidth});
        if (mode == 2) {
            dc.SetBkMode(plat::BackgroundMode::Transparent);
        } else {
            dc.SetBkMode(plat::BackgroundMode::Opaque);
            dc.SetBkColor(backColor);
        }
        dc.Polygon(points, count);
    });
}

// The pen is chosen from color and penWidth on each call; points and count are passed to
// PolyBezier unchanged.
void kuDraw::Bezier(const plat::Point* points, int count, plat::ColorRef color, int penWidth) {
    WithBackBufferDc([&](plat::Dc& dc) {
        dc.SelectPen({color, penWidth});
        dc.PolyBezier(points, count);
    });
}
