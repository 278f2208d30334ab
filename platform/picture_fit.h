// Where the window shows the game's picture and how it is scaled there. The picture keeps its
// aspect ratio in the largest rectangle that fits the window, centred, black around.
//
// Pixel art must stay sharp: scaled by a whole number, every pixel is a square of the same size
// (nearest-neighbour). Any other scale of at least 1 is done in two steps: nearest-neighbour up by
// the next whole number, then smoothly (linear filtering) down to the rectangle, which blurs only
// the seams between pixels instead of the whole picture or making pixels of uneven sizes. A window
// smaller than the picture shrinks it with nearest-neighbour alone.
//
// The intermediate picture is kept to what a renderer can hold: at most kMaxScalingPixels, and no
// side longer than the renderer's largest texture. On a screen where the next whole number would
// pass that, the picture is scaled up by the largest whole number that fits and then smoothly up to
// the rectangle, which blurs the seams over a few pixels more.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace plat {

struct PictureFit {
    // The rectangle on the output, in its pixels.
    int x = 0, y = 0, width = 0, height = 0;
    // The whole number the picture is first scaled by with nearest-neighbour: the size of the
    // intermediate picture when `smooth`, else how many times the picture the rectangle is (0 when
    // the picture is shrunk).
    int step = 0;
    // The rectangle is not a whole-number scale of the picture: the intermediate picture, `step`
    // times the picture, is scaled to it with linear filtering (down, unless the limits below made
    // `step` smaller than the rectangle).
    bool smooth = false;

    friend bool operator==(const PictureFit&, const PictureFit&) = default;
};

// About 16 million pixels (64 MB at four bytes a pixel) for a texture the picture is scaled into.
constexpr int64_t kMaxScalingPixels = int64_t{1} << 24;

// The renderer's largest texture; 0 for a side it sets no limit on.
struct TextureLimits {
    int maxWidth = 0, maxHeight = 0;
};

// Whether a texture of the given size may be made to scale the picture into.
bool FitsScalingTexture(int width, int height, TextureLimits limits);

// The layout of a picture of the given size on an output of the given size (both positive), the
// intermediate picture kept within kMaxScalingPixels and the renderer's limits.
PictureFit FitPicture(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight, TextureLimits limits = {});

// The picture's pixel shown at an output pixel; a point outside the rectangle gives the nearest
// pixel on the picture's edge.
Point PicturePixelAt(const PictureFit& fit, int pictureWidth, int pictureHeight, int outputX, int outputY);

}  // namespace plat
