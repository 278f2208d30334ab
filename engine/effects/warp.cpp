// The warp table and the tunnel blit.
#include "engine/effects/warp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/draw/draw.h"
#include "engine/effects/rotate.h"

WarpEntry WarpTable[WarpTableSize];
int32_t WarpTextureWidth;
int32_t WarpTextureHeight;
int32_t WarpTableWidth;
int32_t WarpTableHeight;

namespace {

constexpr int MaxTextureSide = 32767;  // the entries are signed 16-bit

// The distance of a pixel at (dx, dy) from the centre, by metric; cx is the centre's x.
float Distance(int metric, float dx, float dy, float cx) {
    const float ax = std::fabs(dx), ay = std::fabs(dy);
    switch (metric) {
    case 1: return std::max(ax, ay);
    case 2: return (ax + ay) / 2;
    case 3: return std::min(ax, ay);
    case 4: return ax;
    case 5: return ay;
    case 6: return cx;
    default: return std::sqrt(dx * dx + dy * dy);
    }
}

// What the focal length is divided by for the depth factor, by rule.
float DepthDivisor(int rule, float dx, float dy) {
    const float ax = std::fabs(dx), ay = std::fabs(dy);
    switch (rule) {
    case 1: return (ay + 1) / 10;
    case 2: return (ax + 1) / 10;
    case 3: return std::max(ax, ay);
    case 4: return (ax + ay) / 2;
    case 5: return std::min(ax, ay);
    default: return 32;
    }
}

// A whole number taken into [0, size): what adding size while below 0 and taking the remainder
// from size on give, without looping.
int16_t Wrap(double whole, int size) {
    double m = std::fmod(whole, static_cast<double>(size));
    if (m < 0) m += size;
    return static_cast<int16_t>(m);
}

void ClearWarpSizes() {
    WarpTextureWidth = WarpTextureHeight = WarpTableWidth = WarpTableHeight = 0;
}

}  // namespace

void kuDraw::MakeWarpTable(int textureWidth, int textureHeight, int width, int height, int centreX, int centreY,
                           int viewDivisor, int centreMotion, int distanceMetric, int depthRule) {
    const auto side = [](int n) { return n >= 1 && n <= MaxTextureSide; };
    if (!side(textureWidth) || !side(textureHeight) || width < 0 || height < 0 ||
        static_cast<int64_t>(width) * height > WarpTableSize) {
        ClearWarpSizes();
        return;
    }
    WarpTextureWidth = textureWidth;
    WarpTextureHeight = textureHeight;
    WarpTableWidth = width;
    WarpTableHeight = height;

    int64_t cx = centreX == -1 ? width / 2 : centreX;
    int64_t cy = centreY == -1 ? height / 2 : centreY;
    switch (centreMotion) {
    case 1: cy = height; break;
    case 3: cx = width; break;
    case 4: cx = 0; break;
    default: break;
    }
    int n = viewDivisor == -1 ? 8 : viewDivisor;
    if (n < 2) n = 2;
    // The focal length of a view angle of pi / n over the texture height.
    const float focal = static_cast<float>(textureHeight / (2.0 * std::tan(std::numbers::pi / (2.0 * n))));

    for (int y = 0; y < height; ++y) {
        switch (centreMotion) {
        case 1: --cy; break;
        case 2: cx = width; break;
        case 3: cx = std::max<int64_t>(0, cx - 1); break;
        case 4: cx = std::min<int64_t>(width, cx + 1); break;
        default: break;
        }
        WarpEntry* row = WarpTable + static_cast<ptrdiff_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            if (centreMotion == 2) --cx;
            const int64_t dx = x - cx, dy = y - cy;
            const float fdx = static_cast<float>(dx), fdy = static_cast<float>(dy), fcx = static_cast<float>(cx),
                        fcy = static_cast<float>(cy);
            const float d = Distance(distanceMetric, fdx, fdy, fcx);
            const float k = std::fabs(focal / DepthDivisor(depthRule, fdx, fdy));
            // Clockwise on the screen from the direction of growing x.
            const double angle = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
            const double u = std::trunc(angle * textureWidth / (2 * std::numbers::pi));
            // 0 on the ring through the area's top-left corner, growing as 1 / d toward the centre.
            const float radius = std::sqrt(fcx * fcx + fcy * fcy);
            const float depth = (radius - d) * k / d;
            const double v = std::isfinite(depth) ? std::trunc(static_cast<double>(depth)) : 0.0;
            row[x] = WarpEntry{Wrap(u, textureWidth), Wrap(v, textureHeight)};
        }
    }
}

int kuDraw::WarpBlt(int x, int y, int scrollU, int scrollV, int object) {
    plat::Surface* texture = EffectSource(object);
    if (!texture) return 0;
    const int64_t tw = WarpTextureWidth, th = WarpTextureHeight, w = WarpTableWidth, h = WarpTableHeight;
    const bool built = tw > 0 && th > 0 && w > 0 && h > 0 && w * h <= WarpTableSize;
    if (built && (texture->Width() < tw || texture->Height() < th)) return 0;

    EffectSurfaces s;
    if (!LockEffect(texture, s)) return 0;
    if (built) {
        // Nothing clips the area but the back buffer's own edges.
        const int64_t c0 = std::max<int64_t>(0, -static_cast<int64_t>(x));
        const int64_t c1 = std::min<int64_t>(w, static_cast<int64_t>(s.back->Width()) - x);
        const int64_t r0 = std::max<int64_t>(0, -static_cast<int64_t>(y));
        const int64_t r1 = std::min<int64_t>(h, static_cast<int64_t>(s.back->Height()) - y);
        // Offsets taken into [0, size) first: a negative one turns the other way instead of
        // reading before the texture.
        const int64_t addU = (scrollU % tw + tw) % tw, addV = (scrollV % th + th) % th;
        for (int64_t r = r0; r < r1; ++r) {
            const WarpEntry* entry = WarpTable + r * w;
            uint16_t* row = s.DstRow(static_cast<int>(y + r));
            for (int64_t c = c0; c < c1; ++c) {
                int64_t su = (entry[c].u + addU) % tw, sv = (entry[c].v + addV) % th;
                if (su < 0) su += tw;
                if (sv < 0) sv += th;
                row[x + c] = s.SrcRow(static_cast<int>(sv))[su];
            }
        }
    }
    UnlockEffect(s);
    return 1;
}
