// Back-buffer pixel effects: fire, blur, magnifiers, circular mosaic and noise.
#include "engine/effects/pixel.h"

#include <algorithm>
#include <cstdlib>

#include "engine/draw/blend.h"
#include "engine/draw/draw.h"

// Persistent RandomTable positions, one each for Fire, Fire3, Noise and Noise3, so each filter's
// sequence continues between calls.
int32_t FireCursor = 0, Fire3Cursor = 0, NoiseCursor = 0, Noise3Cursor = 0;
// Pixels counted since the last straight copy, for Fire and Fire3 respectively.
int32_t FireCounter = 0, Fire3Counter = 0;

namespace {

constexpr int RandomTableSize = static_cast<int>(sizeof RandomTable);

// A locked 16-bit surface.
struct Pixels {
    plat::Surface* surface = nullptr;
    uint8_t* bits = nullptr;
    int pitch = 0;
    int width = 0, height = 0;

    // pitch is in bytes, so the row's byte offset is computed before the cast to 16-bit pixels.
    uint16_t* Row(int64_t y) const { return reinterpret_cast<uint16_t*>(bits + y * pitch); }
};

// Fails on a missing surface, a format other than 16 bits per pixel, or a failed lock; on success
// the caller must unlock p.surface.
bool Lock(plat::Surface* surface, Pixels& p) {
    if (!surface || surface->Format().bitsPerPixel != 16) return false;
    if (surface->Lock(p.bits, p.pitch) != plat::Result::Ok) return false;
    p.surface = surface;
    p.width = surface->Width();
    p.height = surface->Height();
    return true;
}

// Columns or rows [begin, end] inclusive, as the filters count them.
struct Range {
    int64_t begin, end;
};

// Each argument must be a 5-bit value, because nothing is masked.
uint16_t Join(int r, int g, int b) {
    return static_cast<uint16_t>((r << RedShift5) | (g << GreenShift5) | (b << BlueShift5));
}

// The 5-bit average of four pixels, each flagged channel above 0 then lowered by one step.
uint16_t Average4(uint16_t a, uint16_t b, uint16_t c, uint16_t d, const bool cool[3]) {
    const uint8_t* pa = PixelRgbTable[a];
    const uint8_t* pb = PixelRgbTable[b];
    const uint8_t* pc = PixelRgbTable[c];
    const uint8_t* pd = PixelRgbTable[d];
    int v[3];
    for (int ch = 0; ch < 3; ++ch) {
        // Worked case: 10, 11, 12 and 13 sum to 46, which shifts down to 11, and a cooled channel
        // then becomes 10.
        v[ch] = (pa[ch] + pb[ch] + pc[ch] + pd[ch]) >> 2;
        if (cool[ch] && v[ch] > 0) --v[ch];
    }
    return Join(v[0], v[1], v[2]);
}

// A cursor into RandomTable; one that reaches the end (or that something outside set beyond it)
// goes on from rand() % 1000.
void KeepInTable(int32_t& cursor) {
    if (cursor < 0 || cursor >= RandomTableSize) cursor = std::rand() % 1000;
}

void AdvanceCursor(int32_t& cursor) {
    ++cursor;
    KeepInTable(cursor);
}

int FireFilter(const bool cool[3], int32_t& counter, int32_t& cursor, int x, int y, int width, int height) {
    Pixels p;
    if (!Lock(BackBuffer.get(), p)) return 0;
    // Each pixel reads its column's neighbours and two rows down.
    const Range columns{std::max<int64_t>(static_cast<int64_t>(x) + 1, 1),
                        std::min<int64_t>(static_cast<int64_t>(x) + width - 2, p.width - 2)};
    // Rows stop at height - 3 so that Y + 2 exists. Columns run from 1 to width - 2 so that X - 1
    // and X + 1 exist; for example x 0 and width 10 give columns 1 to 8.
    const Range rows{std::max<int64_t>(static_cast<int64_t>(y) + 1, 0),
                     std::min<int64_t>(static_cast<int64_t>(y) + height - 2, p.height - 3)};
    KeepInTable(cursor);
    counter = std::clamp(counter, 0, 2);  // never more than 1 between calls; held there if set from outside
    // Rows go from top to bottom, copying or averaging from below, so the image drifts up with
    // each call.
    for (int64_t Y = rows.begin; Y <= rows.end; ++Y) {
        uint16_t* row = p.Row(Y);
        const uint16_t* below = p.Row(Y + 1);
        const uint16_t* below2 = p.Row(Y + 2);
        for (int64_t X = columns.begin; X <= columns.end; ++X) {
            // When the counter reaches the current table value, the pixel below is copied straight
            // up without averaging and the cursor moves on. A table value of 0 or 1 does this at
            // every pixel.
            if (++counter >= RandomTable[cursor]) {
                row[X] = below[X];
                counter = 0;
                AdvanceCursor(cursor);
            } else {
                // The four neighbours of the pixel below; rows below are still unchanged.
                row[X] = Average4(below[X - 1], below[X + 1], row[X], below2[X], cool);
            }
        }
    }
    p.surface->Unlock();
    return 1;
}

int BlurFilter(const bool cool[3], int x, int y, int width, int height) {
    Pixels p;
    if (!Lock(BackBuffer.get(), p)) return 0;
    const Range columns{std::max<int64_t>(static_cast<int64_t>(x) + 1, 1),
                        std::min<int64_t>(static_cast<int64_t>(x) + width - 2, p.width - 2)};
    // Rows and columns both stop one pixel short of the buffer's edges, because each pixel reads
    // all four neighbours.
    const Range rows{std::max<int64_t>(static_cast<int64_t>(y) + 1, 1),
                     std::min<int64_t>(static_cast<int64_t>(y) + height - 2, p.height - 2)};
    for (int64_t Y = rows.begin; Y <= rows.end; ++Y) {
        uint16_t* row = p.Row(Y);
        const uint16_t* above = p.Row(Y - 1);
        const uint16_t* below = p.Row(Y + 1);
        // In place: the left and upper neighbours already hold their new values.
        for (int64_t X = columns.begin; X <= columns.end; ++X)
            row[X] = Average4(row[X - 1], row[X + 1], above[X], below[X], cool);
    }
    p.surface->Unlock();
    return 1;
}

int NoiseFilter(const bool add[3], int32_t& cursor, int shift, int x, int y, int width, int height) {
    Pixels p;
    if (!Lock(BackBuffer.get(), p)) return 0;
    // A shift past 16 is held at 16; the table value shifted by it is added before the clamp at
    // 31.
    shift = std::clamp(shift, 0, 16);
    // The rectangle is clipped to the buffer as a half-open range, unlike the inclusive ranges of
    // the fire and blur filters.
    const int64_t left = std::max<int64_t>(x, 0), right = std::min<int64_t>(static_cast<int64_t>(x) + width, p.width);
    const int64_t top = std::max<int64_t>(y, 0), bottom = std::min<int64_t>(static_cast<int64_t>(y) + height, p.height);
    KeepInTable(cursor);
    for (int64_t Y = top; Y < bottom; ++Y) {
        uint16_t* row = p.Row(Y);
        for (int64_t X = left; X < right; ++X) {
            // Worked case: a table value of 3 with shift 2 adds 12 to each flagged channel, held
            // at 31.
            const int n = RandomTable[cursor] << shift;
            // The cursor moves once per pixel, even when no channel is flagged.
            AdvanceCursor(cursor);
            const uint8_t* c = PixelRgbTable[row[X]];
            int v[3];
            for (int ch = 0; ch < 3; ++ch) v[ch] = std::min(31, c[ch] + (add[ch] ? n : 0));
            row[X] = Join(v[0], v[1], v[2]);
        }
    }
    p.surface->Unlock();
    return 1;
}

// Enlarges a back-buffer rectangle into BufferSprite, each pixel as a factor by factor block, then
// copies the enlarged result back anchored at (x, y).
int Zoom(int factor, int x, int y, int width, int height, int dots) {
    Pixels buffer, back;
    if (!BackBuffer || !kuDraw::ValidObject(BufferSprite)) return 0;
    if (!Lock(DrawObjectTable[BufferSprite].surface.get(), buffer)) return 0;
    // The buffer sprite is already locked, so it is released before failing.
    if (!Lock(BackBuffer.get(), back)) {
        buffer.surface->Unlock();
        return 0;
    }
    // Source pixels i, j of the rectangle that lie in the back buffer and whose blocks fit the buffer.
    const int64_t i0 = std::max<int64_t>(0, -static_cast<int64_t>(x));
    const int64_t j0 = std::max<int64_t>(0, -static_cast<int64_t>(y));
    // Worked case: factor 2, x -5 and width 100, with a 320-wide back buffer and a 256-wide buffer
    // sprite, give i0 5 and i1 min(100, 325, 128) = 100.
    const int64_t i1 = std::min<int64_t>({width, static_cast<int64_t>(back.width) - x, buffer.width / factor});
    const int64_t j1 = std::min<int64_t>({height, static_cast<int64_t>(back.height) - y, buffer.height / factor});
    // With dots only the block's top-left corner, a quarter of its side, is written.
    const int written = dots ? factor / 2 : factor;
    for (int64_t j = j0; j < j1; ++j) {
        const uint16_t* source = back.Row(y + j);
        for (int by = 0; by < written; ++by) {
            uint16_t* block = buffer.Row(factor * j + by);
            for (int64_t i = i0; i < i1; ++i)
                for (int bx = 0; bx < written; ++bx) block[factor * i + bx] = source[x + i];
        }
    }
    buffer.surface->Unlock();
    back.surface->Unlock();
    // Nothing is copied when clipping leaves no pixels, yet 1 is still returned; the copy covers
    // up to factor times the read rectangle's size.
    if (i0 < i1 && j0 < j1)
        kuDraw::CopyBlt(static_cast<int>(x + factor * i0), static_cast<int>(y + factor * j0), BufferSprite,
                        static_cast<int>(factor * i0), static_cast<int>(factor * j0), static_cast<int>(factor * i1),
                        static_cast<int>(factor * j1));
    return 1;
}

}  // namespace

int kuDraw::Fire(int x, int y, int width, int height) {
    const bool cool[3] = {false, false, false};
    return FireFilter(cool, FireCounter, FireCursor, x, y, width, height);
}

// Fire3 keeps its own counter and cursor, separate from Fire's.
int kuDraw::Fire3(int coolRed, int coolGreen, int coolBlue, int x, int y, int width, int height) {
    const bool cool[3] = {coolRed != 0, coolGreen != 0, coolBlue != 0};
    return FireFilter(cool, Fire3Counter, Fire3Cursor, x, y, width, height);
}

int kuDraw::BlurRect(int x, int y, int width, int height) {
    const bool cool[3] = {false, false, false};
    return BlurFilter(cool, x, y, width, height);
}

// BlurRect and BlurRect3 share no state; the flags only choose which channels cool.
int kuDraw::BlurRect3(int coolRed, int coolGreen, int coolBlue, int x, int y, int width, int height) {
    const bool cool[3] = {coolRed != 0, coolGreen != 0, coolBlue != 0};
    return BlurFilter(cool, x, y, width, height);
}

int kuDraw::Zoom2x(int x, int y, int width, int height, int dots) { return Zoom(2, x, y, width, height, dots); }

int kuDraw::Zoom4x(int x, int y, int width, int height, int dots) { return Zoom(4, x, y, width, height, dots); }

int kuDraw::CircleMosaic(int centreX, int centreY, int radius, int cell) {
    Pixels p;
    if (!Lock(BackBuffer.get(), p)) return 0;
    // Painting stays within both ScreenWidth and ScreenHeight and the surface's own size.
    const int64_t screenWidth = std::min(ScreenWidth, p.width), screenHeight = std::min(ScreenHeight, p.height);
    const int64_t left = std::max<int64_t>(static_cast<int64_t>(centreX) - radius, 0);
    const int64_t top = std::max<int64_t>(static_cast<int64_t>(centreY) - radius, 0);
    const int64_t right = std::min<int64_t>(static_cast<int64_t>(centreX) + radius, screenWidth);
    const int64_t bottom = std::min<int64_t>(static_cast<int64_t>(centreY) + radius, screenHeight);
    // trunc(sqrt(d)) < radius is d < radius * radius for a whole radius; one of 0 or less paints nothing.
    const int64_t limit = static_cast<int64_t>(radius) * radius;
    // A cell below 1 would never advance the grid, so nothing is painted; the buffer is still
    // locked and unlocked, and 1 is returned.
    if (cell >= 1 && radius > 0) {
        for (int64_t gy = top; gy < bottom; gy += cell)
            for (int64_t gx = left; gx < right; gx += cell) {
                // Each cell takes the colour of its top-left pixel, read before any of the cell is
                // painted; cells start at the clipped corner of the circle's bounding box.
                const uint16_t colour = p.Row(gy)[gx];
                for (int64_t Y = gy; Y < std::min(gy + cell, screenHeight); ++Y) {
                    uint16_t* row = p.Row(Y);
                    const int64_t dy = Y - centreY;
                    for (int64_t X = gx; X < std::min(gx + cell, screenWidth); ++X) {
                        const int64_t dx = X - centreX;
                        // Worked case: radius 3 gives limit 9, so offset (2, 2) at 8 is painted
                        // while (3, 0) at 9 is not.
                        if (dx * dx + dy * dy < limit) row[X] = colour;
                    }
                }
            }
    }
    p.surface->Unlock();
    return 1;
}

int kuDraw::Noise(int shift, int x, int y, int width, int height) {
    const bool add[3] = {true, true, true};
    return NoiseFilter(add, NoiseCursor, shift, x, y, width, height);
}

// Noise3 walks its own cursor, so it does not disturb Noise's sequence.
int kuDraw::Noise3(int noiseRed, int noiseGreen, int noiseBlue, int shift, int x, int y, int width, int height) {
    const bool add[3] = {noiseRed != 0, noiseGreen != 0, noiseBlue != 0};
    return NoiseFilter(add, Noise3Cursor, shift, x, y, width, height);
}
