// Where the window shows the game's picture and how it is scaled there. The picture keeps its
// aspect ratio in the largest rectangle that fits the window, centred, black around.
//
// Pixel art must stay sharp: scaled by a whole number, every pixel is a square of the same size
// (nearest-neighbour). Any other scale of at least 1 is done in two steps: nearest-neighbour up by
// the next whole number, then smoothly (linear filtering) down to the rectangle, which blurs only
// the seams between pixels instead of the whole picture or making pixels of uneven sizes. A window
// smaller than the picture shrinks it with nearest-neighbour alone.
#pragma once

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
    // times the picture, is scaled down to it with linear filtering.
    bool smooth = false;

    friend bool operator==(const PictureFit&, const PictureFit&) = default;
};

// The layout of a picture of the given size on an output of the given size (both positive).
PictureFit FitPicture(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight);

// The picture's pixel shown at an output pixel; a point outside the rectangle gives the nearest
// pixel on the picture's edge.
Point PicturePixelAt(const PictureFit& fit, int pictureWidth, int pictureHeight, int outputX, int outputY);

}  // namespace plat
