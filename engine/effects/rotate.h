// Software blits that draw a sprite rectangle onto the back buffer through a geometric mapping:
// rotations with and without zoom and tiling, a rotation with per-row zoom and per-channel colour
// scale, a ripple projection, an edge smear and a displacement steered by a sprite. Also the
// checked, locked surface pair that the effect blits of this folder work on.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/display.h"
#include "platform/types.h"

namespace kuDraw {

// Each blit returns 1 when it drew or nothing was visible, and 0 without drawing when there is no
// 16-bit display, the object number holds no surface, the pixels it would read leave the object,
// or a surface cannot be locked.

// Angles are whole degrees, taken modulo 360; the picture turns counter-clockwise as they grow.
// The destination rectangle is clipped to ClipRect without moving the picture in it.
int SpinBlt(int left, int top, int right, int bottom, int angle, int object, int srcLeft, int srcTop, int srcRight,
            int srcBottom);
// Repeats the source rectangle past its edges, mirrored on the far side of source column and row 0.
int SpinTileBlt(int left, int top, int right, int bottom, int angle, int object, int srcLeft, int srcTop,
                int srcRight, int srcBottom);
// Scaled by zoom about the rectangle's centre. A zoom of 0 (or not a number) draws nothing.
int SpinZoomBlt(int left, int top, int right, int bottom, int angle, float zoom, int object, int srcLeft, int srcTop,
                int srcRight, int srcBottom);
int SpinZoomTileBlt(int left, int top, int right, int bottom, int angle, float zoom, int object, int srcLeft,
                    int srcTop, int srcRight, int srcBottom);
// Tiled like SpinZoomTileBlt with separate x and y zooms that grow by their steps after every row,
// and each 5-bit channel scaled (a product above 31 spills into the neighbouring channel).
int RotateBlt(int left, int top, int right, int bottom, int angle, float zoomX, float zoomXStep, float zoomY,
              float zoomYStep, float redScale, float greenScale, float blueScale, int object, int srcLeft, int srcTop,
              int srcRight, int srcBottom);
// Copies every step-th source pixel opaquely (black too) to where a ripple of cosine rings lifts it,
// sheared by shear pixels per row and scaled; pixels landing outside ClipRect are dropped. A step
// below 1 counts as 1.
int LensBlt(int x, int y, int amplitude, int frequency, int step, float scale, float shear, int object, int srcLeft,
            int srcTop, int srcRight, int srcBottom);
// Smears the source column or row at offset from the clipped corner: 0 to the right as far as the
// screen, 1 to the left (also filling the back buffer left of the rectangle), 2 downwards, 3 upwards
// (also filling the back buffer above it). Any other mode draws nothing.
int SmearBlt(int x, int y, int mode, int offset, int object, int srcLeft, int srcTop, int srcRight, int srcBottom);
// Pulls back-buffer pixels up by the red of the sprite pixel over them, less 31 - 31 * level.
int DisplaceBlt(int x, int y, float level, int object, int srcLeft, int srcTop, int srcRight, int srcBottom);

// ---- The surfaces of an effect blit --------------------------------------------------------------

// The source object locked read-only and the back buffer locked for writing, both 16-bit.
struct EffectSurfaces {
    plat::Surface* source = nullptr;
    plat::Surface* back = nullptr;
    const uint8_t* srcBits = nullptr;
    uint8_t* dstBits = nullptr;
    int srcPitch = 0;  // in bytes
    int dstPitch = 0;

    const uint16_t* SrcRow(int y) const {
        return reinterpret_cast<const uint16_t*>(srcBits + static_cast<ptrdiff_t>(y) * srcPitch);
    }
    uint16_t* DstRow(int y) const {
        return reinterpret_cast<uint16_t*>(dstBits + static_cast<ptrdiff_t>(y) * dstPitch);
    }
};

// The object's surface when a 16-bit back buffer exists and the object holds a 16-bit surface,
// else null.
plat::Surface* EffectSource(int object);
// ClipRect narrowed to the back buffer (which must exist): nothing inside it lies outside the buffer.
plat::Rect EffectClip();
// True when the columns [left, right) and rows [top, bottom) lie in the surface. An empty range
// lies anywhere.
bool InsideSurface(const plat::Surface& surface, int64_t left, int64_t top, int64_t right, int64_t bottom);
// Locks the source, then the back buffer; false with nothing left locked when either fails.
bool LockEffect(plat::Surface* source, EffectSurfaces& s);
// Unlocks the source, then the back buffer.
void UnlockEffect(const EffectSurfaces& s);

// A source rectangle placed at (x, y) and trimmed the way KeyBlt trims it against EffectClip():
// right and bottom first, then left and top moving the source corner with the destination.
// 64-bit, so that no argument can overflow on the way.
struct TrimmedBlit {
    int64_t x, y;             // the moved destination corner
    int64_t srcLeft, srcTop;  // the moved source corner
    int64_t width, height;    // 0 or more
};
// False when nothing is visible (a trimmed width or height below 0).
bool TrimSourceRect(int64_t x, int64_t y, int64_t srcLeft, int64_t srcTop, int64_t srcRight, int64_t srcBottom,
                    TrimmedBlit& out);
// The common start of a trimmed effect: the object's surface and the trimmed rectangle, checked to
// lie inside it. Returns -1 to go on, or the result the effect returns at once (1 when clipped away,
// 0 for a missing object or a rectangle outside it).
int PrepareTrimmedEffect(int object, int64_t x, int64_t y, int64_t srcLeft, int64_t srcTop, int64_t srcRight,
                         int64_t srcBottom, plat::Surface*& source, TrimmedBlit& t);

}  // namespace kuDraw
