// Colour-effect blits: a sprite drawn onto the back buffer through a colour rule instead of a copy.
//
// Every one draws the source rectangle of the object with its top-left corner at (x, y), clipped
// the way KeyBlt clips, through the software-blit frame: black source pixels are transparent, the
// rest become the member's rule of the source pixel and the back-buffer pixel under it. Each returns
// 1 when it drew or clipping left nothing, and 0 when nothing could be drawn (a lock failed, no
// display, a bad object, or a source rectangle that leaves the object).
//
// Levels run from 0 to 31, alphas, factors and brightness from 0 to 1, flags are non-zero for yes.
// Arguments outside those ranges are held to them: levels and brightness are clamped, and a float
// rule's channel is kept within 0 and the channel's maximum instead of spilling into its neighbour.
// The rules that go through the 5-bit tables give 5-bit precision: a 6-bit green comes out with its
// lowest bit 0.
#pragma once
#include <cstdint>

namespace kuDraw {

// Translucency: each channel d * (1 - alpha) + s * alpha, truncated, at the channel's full precision.
int AlphaBlt(int x, int y, float alpha, int object, int srcLeft, int srcTop, int srcRight, int srcBottom);
int AlphaBlt3(int x, int y, float alphaRed, float alphaGreen, float alphaBlue, int object, int srcLeft, int srcTop,
              int srcRight, int srcBottom);

// Cross-fade by a level: 31 shows the sprite, 0 keeps the back buffer.
int FadeBlt(int x, int y, int level, int object, int srcLeft, int srcTop, int srcRight, int srcBottom);
int FadeBlt3(int x, int y, int levelRed, int levelGreen, int levelBlue, int object, int srcLeft, int srcTop,
             int srcRight, int srcBottom);

// Translucency that grows 1/32 more opaque every `every` columns (vertical 0) or rows (vertical
// non-zero) past column or row `start` of the clipped area, counted on transparent pixels too.
// Only start's low 16 bits count, as an unsigned number.
int GradientAlphaBlt(int x, int y, float alphaRed, float alphaGreen, float alphaBlue, int vertical, int start,
                     int every, int object, int srcLeft, int srcTop, int srcRight, int srcBottom);
// The same walk for the cross-fade: each step raises every channel's level by 1, up to 31.
int GradientFadeBlt(int x, int y, int levelRed, int levelGreen, int levelBlue, int vertical, int start, int every,
                    int object, int srcLeft, int srcTop, int srcRight, int srcBottom);

// Additive blend of a source dimmed by 31 - 31 * brightness (5-bit steps); brightness 1 is AddBlt.
int AddFadeBlt(int x, int y, float brightness, int object, int srcLeft, int srcTop, int srcRight, int srcBottom);

// A shadow: every channel of the back buffer lowered by the source pixel's red value.
int SubBlt(int x, int y, int object, int srcLeft, int srcTop, int srcRight, int srcBottom);

// The sprite with each edge pixel averaged with the back buffer under its transparent neighbours
// (left, right, up, down, inside the clipped area).
int SoftEdgeBlt(int x, int y, int object, int srcLeft, int srcTop, int srcRight, int srcBottom);

// The sprite with only the flagged channels kept; a pixel left with none is drawn black.
int MaskBlt(int x, int y, int keepRed, int keepGreen, int keepBlue, int object, int srcLeft, int srcTop, int srcRight,
            int srcBottom);

// The sprite with each channel multiplied by a factor, truncated, at full precision.
int BrightBlt(int x, int y, float factor, int object, int srcLeft, int srcTop, int srcRight, int srcBottom);
int BrightBlt3(int x, int y, float factorRed, float factorGreen, float factorBlue, int object, int srcLeft, int srcTop,
               int srcRight, int srcBottom);

// The sprite darkened by a level: 31 draws it as it is (5-bit precision), 0 draws its shape black.
int DarkBlt(int x, int y, int level, int object, int srcLeft, int srcTop, int srcRight, int srcBottom);
int DarkBlt3(int x, int y, int levelRed, int levelGreen, int levelBlue, int object, int srcLeft, int srcTop,
             int srcRight, int srcBottom);

// Box blur: each sprite pixel becomes the mean of the size x size source block reaching right and
// down from it, pushed back inside the clipped area at its right and bottom edges; black pixels of
// the block count too. The size is held to 1 .. 45 and to the clipped area's width and height.
int BlurBlt(int x, int y, int size, int object, int srcLeft, int srcTop, int srcRight, int srcBottom);

// The sprite in grey: each channel the mean of the pixel's three 5-bit values.
int GreyBlt(int x, int y, int object, int srcLeft, int srcTop, int srcRight, int srcBottom);

}  // namespace kuDraw
