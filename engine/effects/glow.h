// A sprite drawn with a glow: streaks of each pixel's own colour, dimmed, fading one step per pixel,
// added onto the back buffer in up to eight directions.
#pragma once
#include <cstdint>

// Position in RandomTable of the next fall-off; carries over from call to call.
extern int32_t GlowRandomIndex;

namespace kuDraw {

// Direction bits, laid out like a numeric keypad.
enum : int {
    GlowDownLeft = 0x01,
    GlowDown = 0x02,
    GlowDownRight = 0x04,
    GlowLeft = 0x08,
    GlowRight = 0x10,
    GlowUpLeft = 0x20,
    GlowUp = 0x40,
    GlowUpRight = 0x80,
};

// Draws the glow of every non-black pixel of the source rectangle placed at (x, y), and the pixels
// themselves when drawSprite is not 0. Each pixel's 5-bit channels are shifted right by their shift
// (low five bits used) and lowered by the next RandomTable value; a streak then fades by one per
// step, at most 30 steps, and adds onto the back buffer with each channel held at 31. Nothing is
// written outside ClipRect. 1 when drawn or clipped away; 0 without drawing when there is no 16-bit
// display, the object holds no surface, the clipped rectangle leaves it, or a lock fails.
int GlowBlt(int x, int y, int redShift, int greenShift, int blueShift, int directions, int drawSprite, int object,
            int srcLeft, int srcTop, int srcRight, int srcBottom);

}  // namespace kuDraw
