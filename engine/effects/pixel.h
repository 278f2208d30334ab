// Back-buffer pixel effects: filters that rework, in place, what has already been drawn.
//
// Rectangles are (x, y, width, height) in screen coordinates. Except for the magnifiers' copy back,
// nothing here clips to ClipRect. The fire, blur and noise filters compute pixels from 5-bit channel
// values, so a pixel they write loses a 6-bit green's lowest bit; the fire's unchanged copies, the
// magnifiers and the mosaic move whole pixels.
//
// Each returns 1 when done and 0 when it could not lock (or there is no 16-bit display), without
// drawing. Work that would read or write outside the back buffer is left out: a filter changes only
// the pixels of its rectangle whose every neighbour it reads lies in the back buffer, and a
// magnifier enlarges only the part of its rectangle that lies in the back buffer and whose enlarged
// blocks fit in BufferSprite.
#pragma once
#include <cstdint>

// Positions in RandomTable, one per filter, from 0; one that reaches its end continues at
// rand() % 1000.
extern int32_t FireCursor, Fire3Cursor, NoiseCursor, Noise3Cursor;
// Pixels since the fire filters last copied one unchanged.
extern int32_t FireCounter, Fire3Counter;

namespace kuDraw {

// The picture rises and smears upward: the inner pixels of the rectangle are rewritten from the
// rows below, about three in four copied from the pixel below unchanged and one in four the average
// of that pixel's four neighbours. Reads reach one row below the rectangle.
int Fire(int x, int y, int width, int height);
// Fire whose averaged pixels also cool: each flagged channel above 0 is lowered by one step.
int Fire3(int coolRed, int coolGreen, int coolBlue, int x, int y, int width, int height);
// Each inner pixel becomes the average of its four neighbours, in place from the top left, so the
// blur drifts right and down. The border is read, not changed.
int BlurRect(int x, int y, int width, int height);
int BlurRect3(int coolRed, int coolGreen, int coolBlue, int x, int y, int width, int height);
// The rectangle enlarged 2 (4) times from its top-left corner, through BufferSprite, and copied back
// opaque, clipped to ClipRect. dots non-zero writes only the top-left pixel (2 x 2 pixels for 4x) of
// each block, the rest of the block keeping what BufferSprite held.
int Zoom2x(int x, int y, int width, int height, int dots);
int Zoom4x(int x, int y, int width, int height, int dots);
// A disc of the radius turned into cell x cell squares, each the colour of its top-left pixel; the
// grid starts at the disc's top-left corner, or at the screen edge it lies beyond. A cell below 1
// does nothing.
int CircleMosaic(int centreX, int centreY, int radius, int cell);
// Adds 0, 1 or 2 from RandomTable, shifted left by shift, to each channel, held at 31. A shift
// outside 0 to 16 is held to it (16 and more saturates any noise above 0 all the same).
int Noise(int shift, int x, int y, int width, int height);
// Noise added only to the flagged channels; the others are still rewritten at 5-bit precision.
int Noise3(int noiseRed, int noiseGreen, int noiseBlue, int shift, int x, int y, int width, int height);

}  // namespace kuDraw
