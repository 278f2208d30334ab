// The rotation, zoom and distortion blits, and the locked surface pair of the effect blits.
#include "engine/effects/rotate.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/draw/blend.h"
#include "engine/draw/draw.h"

// ---- The surfaces of an effect blit --------------------------------------------------------------

plat::Surface* kuDraw::EffectSource(int object) {
    const plat::Surface* back = BackBuffer.get();
    if (!back || back->Format().bitsPerPixel != 16 || !ValidObject(object)) return nullptr;
    plat::Surface* source = DrawObjectTable[object].surface.get();
    return source->Format().bitsPerPixel == 16 ? source : nullptr;
}

plat::Rect kuDraw::EffectClip() {
    const plat::Surface& back = *BackBuffer;
    return plat::Rect{std::max(ClipRect.left, 0), std::max(ClipRect.top, 0), std::min(ClipRect.right, back.Width()),
                      std::min(ClipRect.bottom, back.Height())};
}

bool kuDraw::InsideSurface(const plat::Surface& surface, int64_t left, int64_t top, int64_t right, int64_t bottom) {
    if (right <= left || bottom <= top) return true;
    return left >= 0 && top >= 0 && right <= surface.Width() && bottom <= surface.Height();
}

bool kuDraw::LockEffect(plat::Surface* source, EffectSurfaces& s) {
    uint8_t* srcBits = nullptr;
    if (source->Lock(srcBits, s.srcPitch, true) != plat::Result::Ok) return false;
    plat::Surface* back = BackBuffer.get();
    if (back->Lock(s.dstBits, s.dstPitch) != plat::Result::Ok) {
        source->Unlock();
        return false;
    }
    s.source = source;
    s.back = back;
    s.srcBits = srcBits;
    return true;
}

void kuDraw::UnlockEffect(const EffectSurfaces& s) {
    s.source->Unlock();
    s.back->Unlock();
}

bool kuDraw::TrimSourceRect(int64_t x, int64_t y, int64_t srcLeft, int64_t srcTop, int64_t srcRight,
                            int64_t srcBottom, TrimmedBlit& out) {
    const plat::Rect clip = EffectClip();
    int64_t w = srcRight - srcLeft, h = srcBottom - srcTop;
    if (x + w > clip.right) w = clip.right - x;
    if (y + h > clip.bottom) h = clip.bottom - y;
    if (x < clip.left) {
        srcLeft += clip.left - x;
        w -= clip.left - x;
        x = clip.left;
    }
    if (y < clip.top) {
        srcTop += clip.top - y;
        h -= clip.top - y;
        y = clip.top;
    }
    if (w < 0 || h < 0) return false;
    out = TrimmedBlit{x, y, srcLeft, srcTop, w, h};
    return true;
}

int kuDraw::PrepareTrimmedEffect(int object, int64_t x, int64_t y, int64_t srcLeft, int64_t srcTop, int64_t srcRight,
                                 int64_t srcBottom, plat::Surface*& source, TrimmedBlit& t) {
    source = EffectSource(object);
    if (!source) return 0;
    if (!TrimSourceRect(x, y, srcLeft, srcTop, srcRight, srcBottom, t)) return 1;
    if (!InsideSurface(*source, t.srcLeft, t.srcTop, t.srcLeft + t.width, t.srcTop + t.height)) return 0;
    return -1;
}

namespace {

using kuDraw::EffectSurfaces;

int NormalAngle(int angle) {
    const int a = angle % 360;
    return a < 0 ? a + 360 : a;
}

// A real truncated toward zero, when it is a number an int64 holds comfortably.
bool TruncReal(double value, int64_t& out) {
    if (!(std::fabs(value) < 4.0e18)) return false;  // also NaN
    out = static_cast<int64_t>(value);
    return true;
}

// The same for sizes and offsets that must have some value: beyond the range they are held at its
// ends, and not a number counts as 0.
int64_t TruncHeld(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int64_t>(std::clamp(value, -4.0e18, 4.0e18));
}

// ---- Rotation walk ---------------------------------------------------------------------------------

// What a rotation member decides: where a rotated position (U, V) samples the source, and what the
// sampled pixel becomes.
//   void Begin(const RotationSize&)                                   -- once, before the walk
//   bool Sample(int64_t U, int64_t V, int64_t& K, int64_t& L) const  -- false: no pixel here
//   uint16_t Colour(uint16_t p) const
//   void NextRow()                                                    -- after every row
//   static constexpr bool everyRow                                    -- NextRow needs the hidden rows too
struct RotationSize {
    int64_t W, H, srcW, srcH;
};

template <class Member>
int Rotation(int left, int top, int right, int bottom, int angle, int object, int srcLeft, int srcTop, int srcRight,
             int srcBottom, Member&& member) {
    plat::Surface* source = kuDraw::EffectSource(object);
    if (!source) return 0;

    // The whole rectangle is walked; only the part inside the clip is written, so the picture
    // does not move when the rectangle is clipped.
    const plat::Rect clip = kuDraw::EffectClip();
    const int64_t W = static_cast<int64_t>(right) - left, H = static_cast<int64_t>(bottom) - top;
    const int64_t endX = std::min<int64_t>(W, static_cast<int64_t>(clip.right) - left);
    const int64_t startX = std::max<int64_t>(0, static_cast<int64_t>(clip.left) - left);
    const int64_t endY = std::min<int64_t>(H, static_cast<int64_t>(clip.bottom) - top);
    const int64_t startY = std::max<int64_t>(0, static_cast<int64_t>(clip.top) - top);
    if (endX < startX || endY < startY) return 1;

    const int64_t srcW = static_cast<int64_t>(srcRight) - srcLeft, srcH = static_cast<int64_t>(srcBottom) - srcTop;
    if (srcW <= 0 || srcH <= 0) return 1;  // nothing to sample, and the wrapping members would divide by 0
    if (!kuDraw::InsideSurface(*source, srcLeft, srcTop, srcRight, srcBottom)) return 0;
    member.Begin(RotationSize{W, H, srcW, srcH});

    EffectSurfaces s;
    if (!kuDraw::LockEffect(source, s)) return 0;
    const int a = NormalAngle(angle);
    const int64_t S = SineTable[a], C = SineTable[a + 90];
    const int64_t cx = W >> 1, cy = H >> 1;
    // In 1/360 pixel: u = 360 cx + C (x - cx) - S (y - cy), v = 360 cy + S (x - cx) + C (y - cy).
    // 64-bit, so that no rectangle size overflows.
    for (int64_t y = std::remove_reference_t<Member>::everyRow ? 0 : startY; y < endY; ++y) {
        if (y >= startY) {
            uint16_t* row = s.DstRow(static_cast<int>(top + y));
            int64_t u = 360 * cx + C * (startX - cx) - S * (y - cy);
            int64_t v = 360 * cy + S * (startX - cx) + C * (y - cy);
            for (int64_t x = startX; x < endX; ++x, u += C, v += S) {
                int64_t K, L;
                if (!member.Sample(u / 360, v / 360, K, L)) continue;
                const uint16_t p = s.SrcRow(static_cast<int>(srcTop + L))[srcLeft + K];
                if (p != 0) row[left + x] = member.Colour(p);
            }
        }
        member.NextRow();
    }
    kuDraw::UnlockEffect(s);
    return 1;
}

// The shared pieces of the members.
struct Unscaled {
    static constexpr bool everyRow = false;
    uint16_t Colour(uint16_t p) const { return p; }
    void NextRow() {}
};

struct SpinMember : Unscaled {
    int64_t offX = 0, offY = 0, srcW = 0, srcH = 0;
    void Begin(const RotationSize& z) {
        offX = (z.W - z.srcW) >> 1;
        offY = (z.H - z.srcH) >> 1;
        srcW = z.srcW;
        srcH = z.srcH;
    }
    bool Sample(int64_t U, int64_t V, int64_t& K, int64_t& L) const {
        K = U - offX;
        L = V - offY;
        return K >= 0 && K < srcW && L >= 0 && L < srcH;
    }
};

// The absolute value before the remainder: the tiles repeat mirrored across source column and row 0.
struct SpinTileMember : SpinMember {
    bool Sample(int64_t U, int64_t V, int64_t& K, int64_t& L) const {
        K = std::abs(U - offX) % srcW;
        L = std::abs(V - offY) % srcH;
        return true;
    }
};

// Source coordinate of a zoomed position: trunc(offset / zoom), in single precision as the
// arguments come. False when that is no number (a zoom of 0).
bool Zoomed(int64_t offset, float zoom, float& out) {
    out = std::trunc(static_cast<float>(offset) / zoom);
    return std::isfinite(out);
}

struct SpinZoomMember : Unscaled {
    float zoom;
    int64_t offX = 0, offY = 0, srcW = 0, srcH = 0;
    explicit SpinZoomMember(float z) : zoom(z) {}
    void Begin(const RotationSize& z) {
        // The scaled picture stays centred in the rectangle.
        offX = (z.W - TruncHeld(static_cast<float>(z.srcW) * zoom)) >> 1;
        offY = (z.H - TruncHeld(static_cast<float>(z.srcH) * zoom)) >> 1;
        srcW = z.srcW;
        srcH = z.srcH;
    }
    bool Sample(int64_t U, int64_t V, int64_t& K, int64_t& L) const {
        float k, l;
        if (!Zoomed(U - offX, zoom, k) || !Zoomed(V - offY, zoom, l)) return false;
        if (k < 0 || k >= static_cast<float>(srcW) || l < 0 || l >= static_cast<float>(srcH)) return false;
        K = static_cast<int64_t>(k);
        L = static_cast<int64_t>(l);
        return K < srcW && L < srcH;
    }
};

// |trunc(offset / zoom)| mod size, exact for any finite quotient.
bool WrapZoomed(int64_t offset, float zoom, int64_t size, int64_t& out) {
    float q;
    if (!Zoomed(offset, zoom, q)) return false;
    out = static_cast<int64_t>(std::fmod(std::fabs(static_cast<double>(q)), static_cast<double>(size)));
    return true;
}

// The wrapping zoomed members take their offset from the unscaled size.
struct SpinZoomTileMember : SpinMember {
    float zoomX, zoomY;
    SpinZoomTileMember(float zx, float zy) : zoomX(zx), zoomY(zy) {}
    bool Sample(int64_t U, int64_t V, int64_t& K, int64_t& L) const {
        return WrapZoomed(U - offX, zoomX, srcW, K) && WrapZoomed(V - offY, zoomY, srcH, L);
    }
};

// Each channel's 5-bit value times its scale, truncated, kept as 16 bits and put in its 5-bit place;
// what passes 31 lands in the next channel up, and past the top of the pixel is lost.
struct ScaledChannels {
    uint16_t part[3][32];
    ScaledChannels(float red, float green, float blue) {
        const float scale[3] = {red, green, blue};
        const int shift[3] = {RedShift5, GreenShift5, BlueShift5};
        for (int c = 0; c < 3; ++c)
            for (int value = 0; value < 32; ++value) {
                const auto scaled = static_cast<uint16_t>(TruncHeld(static_cast<float>(value) * scale[c]));
                part[c][value] = static_cast<uint16_t>(static_cast<uint32_t>(scaled) << shift[c]);
            }
    }
};

struct RotateMember : SpinZoomTileMember {
    static constexpr bool everyRow = true;  // the zooms grow on hidden rows too
    float stepX, stepY;
    ScaledChannels channels;
    RotateMember(float zx, float sx, float zy, float sy, float red, float green, float blue)
        : SpinZoomTileMember(zx, zy), stepX(sx), stepY(sy), channels(red, green, blue) {}
    uint16_t Colour(uint16_t p) const {
        const uint8_t* rgb = PixelRgbTable[p];
        return static_cast<uint16_t>(channels.part[0][rgb[0] & 31] | channels.part[1][rgb[1] & 31] |
                                     channels.part[2][rgb[2] & 31]);
    }
    void NextRow() {
        zoomX += stepX;
        zoomY += stepY;
    }
};

}  // namespace

int kuDraw::SpinBlt(int left, int top, int right, int bottom, int angle, int object, int srcLeft, int srcTop,
                    int srcRight, int srcBottom) {
    return Rotation(left, top, right, bottom, angle, object, srcLeft, srcTop, srcRight, srcBottom, SpinMember{});
}

int kuDraw::SpinTileBlt(int left, int top, int right, int bottom, int angle, int object, int srcLeft, int srcTop,
                        int srcRight, int srcBottom) {
    return Rotation(left, top, right, bottom, angle, object, srcLeft, srcTop, srcRight, srcBottom, SpinTileMember{});
}

int kuDraw::SpinZoomBlt(int left, int top, int right, int bottom, int angle, float zoom, int object, int srcLeft,
                        int srcTop, int srcRight, int srcBottom) {
    return Rotation(left, top, right, bottom, angle, object, srcLeft, srcTop, srcRight, srcBottom,
                    SpinZoomMember{zoom});
}

int kuDraw::SpinZoomTileBlt(int left, int top, int right, int bottom, int angle, float zoom, int object,
                            int srcLeft, int srcTop, int srcRight, int srcBottom) {
    return Rotation(left, top, right, bottom, angle, object, srcLeft, srcTop, srcRight, srcBottom,
                    SpinZoomTileMember{zoom, zoom});
}

int kuDraw::RotateBlt(int left, int top, int right, int bottom, int angle, float zoomX, float zoomXStep, float zoomY,
                      float zoomYStep, float redScale, float greenScale, float blueScale, int object, int srcLeft,
                      int srcTop, int srcRight, int srcBottom) {
    return Rotation(left, top, right, bottom, angle, object, srcLeft, srcTop, srcRight, srcBottom,
                    RotateMember{zoomX, zoomXStep, zoomY, zoomYStep, redScale, greenScale, blueScale});
}

// ---- Ripple projection -----------------------------------------------------------------------------

int kuDraw::LensBlt(int x, int y, int amplitude, int frequency, int step, float scale, float shear, int object,
                    int srcLeft, int srcTop, int srcRight, int srcBottom) {
    plat::Surface* source = nullptr;
    TrimmedBlit t;
    if (const int early = PrepareTrimmedEffect(object, x, y, srcLeft, srcTop, srcRight, srcBottom, source, t); early >= 0)
        return early;
    const int64_t stride = std::max(step, 1);  // a step of 0 would never end

    EffectSurfaces s;
    if (!LockEffect(source, s)) return 0;
    const plat::Rect clip = EffectClip();
    // The ripple spans the rectangle from the moved corner to the untrimmed far edge, which is at
    // least as wide and high as the trimmed rectangle: no division by 0 once a pixel is taken.
    const double spanX = static_cast<double>(srcRight - t.srcLeft), spanY = static_cast<double>(srcBottom - t.srcTop);
    for (int64_t sy = 0; sy < t.height; sy += stride) {
        const uint16_t* srcRow = s.SrcRow(static_cast<int>(t.srcTop + sy)) + t.srcLeft;
        const float ny = static_cast<float>(2.0 / spanY * static_cast<double>(sy) - 1.0);
        for (int64_t sx = 0; sx < t.width; sx += stride) {
            const float nx = static_cast<float>(2.0 / spanX * static_cast<double>(sx) - 1.0);
            const double r = std::sqrt(static_cast<double>(nx * nx + ny * ny));
            const float h = static_cast<float>(
                (std::exp(static_cast<double>(ny * ny - nx * nx)) * std::cos(frequency * r) + 1.0) * amplitude / 2.0 +
                static_cast<double>(sy));
            int64_t dx, dy;
            if (!TruncReal((static_cast<float>(sy) * shear + static_cast<float>(sx)) * scale, dx) ||
                !TruncReal(h * scale, dy))
                continue;
            const int64_t px = t.x + dx, py = t.y + dy;
            if (px < clip.left || px >= clip.right || py < clip.top || py >= clip.bottom) continue;
            s.DstRow(static_cast<int>(py))[px] = srcRow[sx];
        }
    }
    UnlockEffect(s);
    return 1;
}

// ---- Edge smear ------------------------------------------------------------------------------------

int kuDraw::SmearBlt(int x, int y, int mode, int offset, int object, int srcLeft, int srcTop, int srcRight,
                     int srcBottom) {
    plat::Surface* source = EffectSource(object);
    if (!source) return 0;
    // The smears to the right and downwards run as far as the screen.
    int64_t right = srcRight, bottom = srcBottom;
    if (mode == 0) right = static_cast<int64_t>(ScreenWidth) - srcLeft;
    if (mode == 2) bottom = static_cast<int64_t>(ScreenHeight) - srcTop;
    TrimmedBlit t;
    if (!TrimSourceRect(x, y, srcLeft, srcTop, right, bottom, t)) return 1;

    // What the mode reads, as columns [c0, c1) and rows [r0, r1) from the trimmed corner; it must
    // lie in the object. The sampled line is read by the edge fills even when the rectangle is empty.
    const int64_t k = offset, W = t.width, H = t.height;
    const bool smears = mode >= 0 && mode <= 3;
    if (smears && k < 0) return 0;
    int64_t c0 = 0, c1 = W, r0 = 0, r1 = H;
    switch (mode) {
    case 0: c1 = std::min(W, k + 1); break;
    case 1: c0 = k, c1 = std::max(k + 1, W); break;
    case 2: r1 = std::min(H, k + 1); break;
    case 3: r0 = k, r1 = std::max(k + 1, H); break;
    default: break;
    }
    if (smears && !InsideSurface(*source, t.srcLeft + c0, t.srcTop + r0, t.srcLeft + c1, t.srcTop + r1)) return 0;

    EffectSurfaces s;
    if (!LockEffect(source, s)) return 0;
    const auto src = [&](int64_t c, int64_t r) { return s.SrcRow(static_cast<int>(t.srcTop + r))[t.srcLeft + c]; };
    const auto dst = [&](int64_t c, int64_t r) -> uint16_t& { return s.DstRow(static_cast<int>(r))[c]; };
    if (mode == 3)  // above the rectangle, black included and whatever the clip
        for (int64_t r = 0; r < t.y; ++r)
            for (int64_t c = 0; c < W; ++c) dst(t.x + c, r) = src(c, k);
    if (smears)
        for (int64_t r = 0; r < H; ++r) {
            for (int64_t c = 0; c < W; ++c) {
                int64_t sc = c, sr = r;
                switch (mode) {
                case 0: sc = std::min(c, k); break;
                case 1: sc = c <= k ? k : c; break;
                case 2: sr = std::min(r, k); break;
                default: sr = r <= k ? k : r; break;
                }
                const uint16_t p = src(sc, sr);
                if (p != 0) dst(t.x + c, t.y + r) = p;
            }
            if (mode == 1)  // left of the rectangle, black included and whatever the clip
                for (int64_t c = 0; c < t.x; ++c) dst(c, t.y + r) = src(k, r);
        }
    UnlockEffect(s);
    return 1;
}

// ---- Displacement ----------------------------------------------------------------------------------

int kuDraw::DisplaceBlt(int x, int y, float level, int object, int srcLeft, int srcTop, int srcRight, int srcBottom) {
    plat::Surface* source = nullptr;
    TrimmedBlit t;
    if (const int early = PrepareTrimmedEffect(object, x, y, srcLeft, srcTop, srcRight, srcBottom, source, t); early >= 0)
        return early;

    EffectSurfaces s;
    if (!LockEffect(source, s)) return 0;
    // A level that is no number displaces nothing, as level 0.
    const int64_t cut = std::isnan(level) ? 31 : TruncHeld(31.0f - 31.0f * level);
    // Rows top to bottom and reads only at or below the row written: every read sees the back
    // buffer as it was, and none leaves the rectangle.
    for (int64_t r = 0; r < t.height; ++r) {
        const uint16_t* srcRow = s.SrcRow(static_cast<int>(t.srcTop + r)) + t.srcLeft;
        uint16_t* dstRow = s.DstRow(static_cast<int>(t.y + r)) + t.x;
        for (int64_t c = 0; c < t.width; ++c) {
            const uint16_t p = srcRow[c];
            if (p == 0) continue;
            int64_t d = std::max<int64_t>(0, PixelRgbTable[p][0] - cut);
            if (d >= t.height - r) d = 0;
            dstRow[c] = s.DstRow(static_cast<int>(t.y + r + d))[t.x + c];
        }
    }
    UnlockEffect(s);
    return 1;
}
