// The picture scaled sharply by the processor, into a picture of the rectangle's own size: what
// scaling it up by a whole number with nearest-neighbour and then to the rectangle with linear
// filtering gives (see picture_fit.h), without the intermediate picture. Not to the bit: each blend,
// across and then down, is rounded to 1/256, so a channel may lie up to two levels (of 255) from
// that filtering done exactly. Where a renderer draws on the processor too (no graphics card),
// drawing that intermediate picture and filtering all of it costs several times what the game does;
// here each output pixel that lies wholly inside one picture pixel is a copy, and only those on a
// seam between two are blended.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

class SharpScaler {
public:
    // Ready to scale a picture of the given size to `width` by `height`, through the whole number
    // `step` (at least 1; all sizes positive).
    void Prepare(int pictureWidth, int pictureHeight, int width, int height, int step);

    // `source` is the picture, `destination` the scaled one, both of 32-bit pixels whose four bytes
    // are blended alike; pitches count pixels.
    void Scale(const uint32_t* source, int sourcePitch, uint32_t* destination, int destinationPitch);

private:
    // An output column or row: the picture's column or row it starts from, the next one (the same
    // inside a picture pixel) and how much of that one is blended in, out of 256.
    struct Tap {
        int32_t first = 0, second = 0;
        int32_t weight = 0;
    };
    static std::vector<Tap> Taps(int pictureSize, int size, int step);
    const uint32_t* ScaledRow(const uint32_t* source, int sourcePitch, int row);

    std::vector<Tap> columns_, rows_;
    std::vector<uint8_t> columnWeights_;  // each column's weight, once for each byte of its pixel
    std::vector<uint32_t> left_, right_;  // a picture row's pixels on either side of each column
    // Two picture rows scaled across, and which rows they are (-1: none).
    std::vector<uint32_t> scaled_[2];
    int scaledRow_[2] = {-1, -1};
};

}  // namespace plat
