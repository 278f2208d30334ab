// The tunnel effect: a table of texture coordinates for every pixel of an area, built once, and a
// blit that draws a texture through it with scroll offsets that turn the tunnel and fly along it.
#pragma once
#include <cstdint>

constexpr int WarpTableSize = 640 * 480;

struct WarpEntry {
    int16_t u;  // texture column, from the pixel's angle around the centre
    int16_t v;  // texture row, from its depth
};
// The entry of area pixel (x, y) is number y * WarpTableWidth + x.
extern WarpEntry WarpTable[WarpTableSize];
extern int32_t WarpTextureWidth;
extern int32_t WarpTextureHeight;
extern int32_t WarpTableWidth;
extern int32_t WarpTableHeight;

namespace kuDraw {

// Fills the table for a width x height area. A centre of -1 is the area's middle on that axis; a
// view divisor of -1 is 8 and one below 2 is 2 (the view angle is pi / divisor). Centre motion 0 to
// 4 bends the tunnel, distance metric 0 to 6 and depth rule 0 to 5 shape it; others count as 0.
// An area larger than the table or a texture side outside 1 to 32767 leaves the table empty
// (every size 0), and WarpBlt then draws nothing.
void MakeWarpTable(int textureWidth, int textureHeight, int width, int height, int centreX, int centreY,
                   int viewDivisor, int centreMotion, int distanceMetric, int depthRule);
// Draws the area with its top-left corner at (x, y), each pixel the texture pixel (the object's
// top-left texture-sized part) at its entry plus the scroll offsets, wrapped. ClipRect does not
// apply; the back buffer's edges do. 1 when drawn; 0 without drawing when there is no 16-bit
// display, the object holds no surface or one smaller than the texture, or a lock fails.
int WarpBlt(int x, int y, int scrollU, int scrollV, int object);

}  // namespace kuDraw
