// Raster-line effects and the mirrored copy.
#include "engine/effects/raster.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/draw/blend.h"
#include "engine/draw/draw.h"
#include "engine/system/system.h"

float WavePhase = 0;
int32_t WaveSign = 1;
TileOffset TileScrollOffset;
float WaveScrollPhase = 0, WaveScrollOffset = 0;
float TileWavePhase = 0, TileWaveOffset = 0;
float RollPosition = 0;

namespace {

// Positions are worked out in 64 bits: an amplitude or a tile far beyond the screen must not wrap
// round into it.
struct Span {
    int64_t begin, end;
};

// A float that becomes a pixel, a row or a degree, truncated toward zero. Only state written from
// outside can be beyond int's range or not a number; it is held to the range, or taken as 0.
int64_t Whole(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int64_t>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

int64_t Mod(int64_t a, int64_t m) {
    const int64_t r = a % m;
    return r < 0 ? r + m : r;
}

int64_t CeilDiv(int64_t a, int64_t n) { return (a + n - 1) / n; }  // a >= 0, n >= 1

int ObjectHeight(int object) { return kuDraw::ValidObject(object) ? DrawObjectTable[object].surface->Height() : 0; }

// The back-buffer rows a row blit can reach: those of ClipRect inside the back buffer. The loops
// below visit only source rows that can land there; the others would draw nothing.
Span DrawableRows() {
    if (!BackBuffer) return {0, 0};
    return {std::max<int64_t>(ClipRect.top, 0), std::min<int64_t>(ClipRect.bottom, BackBuffer->Height())};
}

// One row or tile through KeyBlt (CopyBlt when not keyed). One that cannot meet ClipRect inside the
// back buffer would draw nothing; it is left out, so that far-off positions never reach the blit's
// int arithmetic.
void RowBlt(bool keyed, int64_t x, int64_t y, int object, int sL, int sT, int sR, int sB) {
    if (!BackBuffer) return;
    const int64_t w = static_cast<int64_t>(sR) - sL, h = static_cast<int64_t>(sB) - sT;
    if (w > INT_MAX || h > INT_MAX) return;  // no picture is that large, and the blit's sizes are int
    const int64_t left = std::max<int64_t>(ClipRect.left, 0);
    const int64_t right = std::min<int64_t>(ClipRect.right, BackBuffer->Width());
    const int64_t top = std::max<int64_t>(ClipRect.top, 0);
    const int64_t bottom = std::min<int64_t>(ClipRect.bottom, BackBuffer->Height());
    if (x >= right || x + w <= left || y >= bottom || y + h <= top) return;
    if (x < INT_MIN || y < INT_MIN) return;
    if (keyed)
        kuDraw::KeyBlt(static_cast<int>(x), static_cast<int>(y), object, sL, sT, sR, sB);
    else
        kuDraw::CopyBlt(static_cast<int>(x), static_cast<int>(y), object, sL, sT, sR, sB);
}

void KeyRow(int64_t x, int64_t y, int object, int srcLeft, int64_t row, int srcRight) {
    RowBlt(true, x, y, object, srcLeft, static_cast<int>(row), srcRight, static_cast<int>(row + 1));
}

// The shift of one wave row: the whole degrees turned into radians with TwoPi.
int64_t WaveOffset(int64_t degrees, int amplitude) {
    return Whole(std::cos(static_cast<double>(degrees) * TwoPi / 360) * amplitude);
}

int64_t Step(int64_t row, int period) { return period != 0 ? row / period : row; }

// The phase after one call: wrapped once at 360. A step of more than a turn, or a phase running
// backwards, is brought within a turn keeping its sign, which keeps the truncated phase the same
// modulo 360 and so the picture.
float AdvancePhase(float phase, float speed) {
    float p = phase + speed * FrameSeconds;
    if (p >= 360.0f) p -= 360.0f;
    if (!std::isfinite(p)) return 0;
    if (std::fabs(p) >= 360.0f) p = std::fmod(p, 360.0f);
    return p;
}

// A scroll position wrapped into [0, height): up once from below 0, then down once from height or
// more; one a single step cannot bring back goes modulo the height.
float WrapRows(float v, int64_t height) {
    const float h = static_cast<float>(height);
    if (v < 0) v += h;
    if (v >= h) v -= h;
    if (!std::isfinite(v)) return 0;
    if (v < 0 || v >= h) {
        v = std::fmod(v, h);
        if (v < 0) v += h;
        if (v < 0 || v >= h) v = 0;
    }
    return v;
}

// A tile offset wrapped into [-size, 0] the same way: up once from below -size, down once from
// above 0.
float WrapTile(float v, int64_t size) {
    const float s = static_cast<float>(size);
    if (v < -s) v += s;
    if (v > 0) v -= s;
    if (!std::isfinite(v)) return 0;
    if (v < -s || v > 0) {
        v = std::fmod(v, s);
        if (v > 0) v -= s;
    }
    return v;
}

}  // namespace

void kuDraw::WaveBlt(int x, int y, int amplitude, int period, float speed, int object, int srcLeft, int srcTop,
                     int srcRight, int srcBottom, int alternate) {
    const int64_t phase = Whole(WavePhase);
    const int sign = WaveSign < 0 ? -1 : 1;
    const Span dest = DrawableRows();
    const int64_t shift = static_cast<int64_t>(y) - srcTop;  // row r lands on r + shift
    const int64_t first = std::max<int64_t>({srcTop, 0, dest.begin - shift});
    const int64_t last = std::min<int64_t>({srcBottom, ObjectHeight(object), dest.end - shift});
    for (int64_t r = first; r < last; ++r) {
        int64_t offset = WaveOffset(phase + Step(r, period), amplitude);
        if (alternate) offset *= (r - srcTop) % 2 == 0 ? sign : -sign;
        KeyRow(x + offset, r + shift, object, srcLeft, r, srcRight);
    }
    // The sign turns once for every row of the rectangle, whether the row could be drawn or not.
    if (alternate && srcBottom > srcTop)
        WaveSign = (static_cast<int64_t>(srcBottom) - srcTop) % 2 != 0 ? -sign : sign;
    WavePhase = AdvancePhase(WavePhase, speed);
}

void kuDraw::TileScroll(float speedX, float speedY, int object, int srcLeft, int srcTop, int srcRight,
                        int srcBottom) {
    const int64_t w = static_cast<int64_t>(srcRight) - srcLeft, h = static_cast<int64_t>(srcBottom) - srcTop;
    if (w < 1 || h < 1) return;
    const int64_t offsetX = Whole(TileScrollOffset.x), offsetY = Whole(TileScrollOffset.y);
    const int64_t rows = ScreenHeight / h + 2, columns = ScreenWidth / w + 2;
    for (int64_t i = 0; i < rows; ++i)
        for (int64_t k = 0; k < columns; ++k)
            RowBlt(true, w * k + offsetX, h * i + offsetY, object, srcLeft, srcTop, srcRight, srcBottom);
    TileScrollOffset.x = WrapTile(TileScrollOffset.x + speedX * FrameSeconds, w);
    TileScrollOffset.y = WrapTile(TileScrollOffset.y + speedY * FrameSeconds, h);
}

void kuDraw::WaveScrollBlt(int x, int y, int amplitude, int period, float speed, float scrollSpeed, int object,
                           int srcLeft, int srcTop, int srcRight, int srcBottom) {
    const int64_t height = static_cast<int64_t>(srcBottom) - srcTop;
    const int64_t phase = Whole(WaveScrollPhase), scroll = Whole(WaveScrollOffset);
    const Span dest = DrawableRows();
    const int64_t first = std::max<int64_t>(srcTop, dest.begin - y);
    const int64_t last = std::min<int64_t>(srcBottom, dest.end - y);
    for (int64_t r = first; r < last; ++r) {
        const int64_t offset = WaveOffset(phase + Step(r, period), amplitude);
        // Wrapped back into the rectangle; for a scroll offset in [0, height) that is one step back.
        const int64_t s = srcTop + Mod(scroll + r - srcTop, height);
        KeyRow(x + offset, y + r, object, srcLeft, s, srcRight);
    }
    WaveScrollPhase = AdvancePhase(WaveScrollPhase, speed);
    if (height >= 1) WaveScrollOffset = WrapRows(WaveScrollOffset - scrollSpeed * FrameSeconds, height);
}

void kuDraw::TileWave(int top, int bottom, int amplitude, int period, float speed, float scrollSpeed, int object,
                      int srcLeft, int srcTop, int srcRight, int srcBottom) {
    const int64_t w = static_cast<int64_t>(srcRight) - srcLeft, height = static_cast<int64_t>(srcBottom) - srcTop;
    if (w < 1 || height < 1) return;
    const int64_t phase = Whole(TileWavePhase), scroll = Whole(TileWaveOffset);
    const Span dest = DrawableRows();
    const int64_t first = std::max<int64_t>(0, dest.begin - top);
    const int64_t last = std::min<int64_t>(static_cast<int64_t>(bottom) - top, dest.end - top);
    const int64_t tiles = ScreenWidth / w + 2;
    for (int64_t k = first; k < last; ++k) {
        // (k mod height) + the scroll offset, wrapped once when in range: the same as this.
        const int64_t row = srcTop + Mod(k + scroll, height);
        const int64_t offset = WaveOffset(phase + Step(k, period), amplitude);
        for (int64_t c = 0; c < tiles; ++c) KeyRow(w * c + offset - amplitude, top + k, object, srcLeft, row, srcRight);
    }
    TileWavePhase = AdvancePhase(TileWavePhase, speed);
    TileWaveOffset = WrapRows(TileWaveOffset - scrollSpeed * FrameSeconds, height);
}

void kuDraw::RowRepeatBlt(int x, int y, int n, int object, int srcLeft, int srcTop, int srcRight, int srcBottom) {
    if (n < 1) return;
    const Span dest = DrawableRows();
    const int64_t shift = static_cast<int64_t>(y) - srcTop;
    const int64_t end = std::min<int64_t>(srcBottom, ObjectHeight(object));
    // The first block whose row lies in the object.
    for (int64_t r = srcTop + CeilDiv(std::max<int64_t>(0, -static_cast<int64_t>(srcTop)), n) * n; r < end; r += n) {
        if (r + shift >= dest.end) break;
        const int64_t from = std::max(r, dest.begin - shift), to = std::min(r + n, dest.end - shift);
        for (int64_t k = from; k < to; ++k) KeyRow(x, k + shift, object, srcLeft, r, srcRight);
    }
}

void kuDraw::ScanLineBlt(int x, int y, int n, int object, int srcLeft, int srcTop, int srcRight, int srcBottom) {
    if (n == 0) return;
    const Span dest = DrawableRows();
    const int64_t shift = static_cast<int64_t>(y) - srcTop;
    const int64_t end = std::min<int64_t>({srcBottom, ObjectHeight(object), dest.end - shift});
    if (n > 0) {
        const int64_t low = std::max<int64_t>({0, dest.begin - shift, static_cast<int64_t>(srcTop) + n});
        for (int64_t r = srcTop + CeilDiv(low - srcTop, n) * n; r < end; r += n)
            KeyRow(x, r + shift, object, srcLeft, r, srcRight);
        return;
    }
    const int64_t gap = -static_cast<int64_t>(n);
    for (int64_t r = srcTop + std::rand() % gap + 1; r < end; r += std::rand() % gap + 1)
        KeyRow(x, r + shift, object, srcLeft, r, srcRight);
}

void kuDraw::JitterBlt(int x, int y, int amount, int object, int srcLeft, int srcTop, int srcRight, int srcBottom) {
    if (amount <= 0) {
        KeyBlt(x, y, object, srcLeft, srcTop, srcRight, srcBottom);
        return;
    }
    const int64_t range = 2 * static_cast<int64_t>(amount);
    const Span dest = DrawableRows();
    const int64_t shift = static_cast<int64_t>(y) - srcTop;
    const int64_t first = std::max<int64_t>({srcTop, 0, dest.begin - shift});
    const int64_t last = std::min<int64_t>({srcBottom, ObjectHeight(object), dest.end - shift});
    for (int64_t r = first; r < last; ++r)
        KeyRow(x + std::rand() % range - amount, r + shift, object, srcLeft, r, srcRight);
}

void kuDraw::RollBlt(int x, int y, int forward, float speed, int object, int srcLeft, int srcTop, int srcRight,
                     int srcBottom) {
    const int64_t height = static_cast<int64_t>(srcBottom) - srcTop;
    if (height < 2) return;
    const int64_t half = height / 2;
    const double position = RollPosition;
    // The last destination row of source row k, counted from y.
    const auto lastRow = [&](int64_t k) {
        return Whole(static_cast<double>(half) + std::cos((position + k) * TwoPi / (height - 1)) * half);
    };
    const Span dest = DrawableRows();
    const int64_t kFirst = std::max<int64_t>(0, -static_cast<int64_t>(srcTop));
    const int64_t kLast = std::min<int64_t>(height, static_cast<int64_t>(ObjectHeight(object)) - srcTop);
    int64_t d = kFirst == 0 ? 0 : lastRow(kFirst - 1) + 1;
    for (int64_t k = kFirst; k < kLast; ++k) {
        const int64_t e = lastRow(k);
        const int64_t from = std::max(d, dest.begin - y), to = std::min(e + 1, dest.end - y);
        const int row = static_cast<int>(srcTop + k);
        for (int64_t r = from; r < to; ++r) RowBlt(false, x, y + r, object, srcLeft, row, srcRight, row + 1);
        d = e + 1;
    }
    const float step = speed * FrameSeconds;
    RollPosition = WrapRows(forward ? RollPosition + step : RollPosition - step, height);
}

int kuDraw::MirrorBlt(int x, int y, int mode, int object, int srcLeft, int srcTop, int srcRight, int srcBottom) {
    bool inside = true;
    const int result =
        SoftwareBlit(x, y, object, plat::Rect{srcLeft, srcTop, srcRight, srcBottom}, [&](const SoftwareBlitArea& area) {
            if (mode < 0 || mode > 3 || area.width == 0 || area.height == 0) return;
            const bool flipX = (mode & 1) != 0, flipY = (mode & 2) != 0;
            // The frame has checked the clipped area itself; a mirrored axis reads the columns or
            // rows at the other end of the rectangle instead, which must lie in the picture too.
            const int64_t i0 = area.srcX - static_cast<int64_t>(srcLeft), j0 = area.srcY - static_cast<int64_t>(srcTop);
            const int64_t column = flipX ? srcRight - 1 - i0 : area.srcX;
            const int64_t row = flipY ? srcBottom - 1 - j0 : area.srcY;
            const int64_t lowColumn = flipX ? column - area.width + 1 : column;
            const int64_t lowRow = flipY ? row - area.height + 1 : row;
            if (lowColumn < 0 || lowRow < 0 || lowColumn + area.width > area.source->Width() ||
                lowRow + area.height > area.source->Height()) {
                inside = false;
                return;
            }
            const uint16_t* origin = area.src - (static_cast<ptrdiff_t>(area.srcY) * area.srcPitch + area.srcX);
            for (int j = 0; j < area.height; ++j) {
                const uint16_t* s = origin + (flipY ? row - j : row + j) * area.srcPitch;
                uint16_t* d = area.DstRow(j);
                for (int i = 0; i < area.width; ++i) {
                    const uint16_t v = s[flipX ? column - i : column + i];
                    if (v != 0) d[i] = v;
                }
            }
        });
    return inside ? result : 0;
}
