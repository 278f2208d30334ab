// Raster-line effects: pictures drawn one source row at a time, each row a KeyBlt of its own (a
// CopyBlt for RollBlt), so that every row can be moved, repeated, skipped or tiled; and MirrorBlt,
// a mirrored copy through the software-blit frame.
//
// The source rectangle (srcLeft, srcTop, srcRight, srcBottom) is in the object's coordinates, as for
// KeyBlt, and every row is clipped and keyed by it. Rows that leave the object draw nothing.
//
// The animated effects draw with their state as it was when called and then advance it by
// speed * FrameSeconds. The state is shared by every call of one operation: two calls in a frame
// advance it twice. Phases are whole degrees once truncated, and turned into radians with TwoPi.
//
// Arguments outside the limits the effects need draw nothing and leave the state alone: a row
// repeat below 1, a tile width or height below 1, a roll height below 2. A state that a call can
// push past its range in one step (a speed of more than a turn or a tile a frame, or one running the
// other way) is brought back into it modulo its period; a state that is not a number starts over
// at 0.
#pragma once
#include <cstdint>

struct TileOffset {
    float x = 0, y = 0;
};

// Degrees, kept in [0, 360) after each wrap.
extern float WavePhase;
// +1 or -1: the direction of the next alternating row, negated once per row, across calls.
extern int32_t WaveSign;
// Pixels, x in [-tile width, 0] and y in [-tile height, 0].
extern TileOffset TileScrollOffset;
// Degrees in [0, 360) and rows in [0, height).
extern float WaveScrollPhase, WaveScrollOffset;
extern float TileWavePhase, TileWaveOffset;
// Rows, in [0, height).
extern float RollPosition;

namespace kuDraw {

// Each row r shifted by trunc(cos((phase + r / period) degrees) * amplitude), with r counted in the
// object's rows (period 0: r itself), the first row at y. With alternate set the shifts of
// neighbouring rows point opposite ways.
void WaveBlt(int x, int y, int amplitude, int period, float speed, int object, int srcLeft, int srcTop, int srcRight,
             int srcBottom, int alternate);
// The whole screen tiled with the rectangle, scrolling by (speedX, speedY) pixels a second; ClipRect
// limits it to the play field.
void TileScroll(float speedX, float speedY, int object, int srcLeft, int srcTop, int srcRight, int srcBottom);
// A wave whose picture also scrolls down by scrollSpeed rows a second and wraps around. Source row r
// of the object lands on y + r, so y is where the object's row 0 would lie.
void WaveScrollBlt(int x, int y, int amplitude, int period, float speed, float scrollSpeed, int object, int srcLeft,
                   int srcTop, int srcRight, int srcBottom);
// Screen rows top to bottom - 1, each a full-width tiling of one source row, shifted by the wave and
// scrolling as WaveScrollBlt does.
void TileWave(int top, int bottom, int amplitude, int period, float speed, float scrollSpeed, int object, int srcLeft,
              int srcTop, int srcRight, int srcBottom);
// Vertical mosaic: every n-th row drawn n times. The last block may reach below the picture.
void RowRepeatBlt(int x, int y, int n, int object, int srcLeft, int srcTop, int srcRight, int srcBottom);
// Every n-th row after the top one, in place; n < 0: random gaps of 1 to -n rows; n 0: nothing.
void ScanLineBlt(int x, int y, int n, int object, int srcLeft, int srcTop, int srcRight, int srcBottom);
// Each row shifted at random by -amount to amount - 1 pixels; amount <= 0 draws the picture as it is.
void JitterBlt(int x, int y, int amount, int object, int srcLeft, int srcTop, int srcRight, int srcBottom);
// The picture wrapped round a rolling cylinder, opaque: rows bunch where the cosine is flat. It
// covers up to height + 1 rows. forward non-zero rolls the position up, else down.
void RollBlt(int x, int y, int forward, float speed, int object, int srcLeft, int srcTop, int srcRight,
             int srcBottom);
// A copy through the software-blit frame, black source pixels skipped: mode 0 as it is, 1 mirrored
// left to right, 2 top to bottom, 3 both. The whole rectangle is mirrored before clipping, so a
// clipped picture shows exactly the part of the mirrored one that lies in ClipRect. Another mode
// draws nothing. 1 when done or clipped away; 0 when nothing could be drawn (a lock failed, no
// display, a bad object, or a rectangle whose pixels to be read leave the object).
int MirrorBlt(int x, int y, int mode, int object, int srcLeft, int srcTop, int srcRight, int srcBottom);

}  // namespace kuDraw
