// The processor's sharp scale against the two passes it stands for, done the long way: the picture
// scaled up by the whole number with nearest-neighbour into a picture of its own, then sampled with
// linear filtering (clamped at the edges) at every output pixel's centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "platform/sharp_scale.h"

namespace {

// Builds the reference result the long way: a nearest-neighbour upscale by step into up (iw x ih),
// then a bilinear sample of up for each output pixel, worked out in doubles and rounded per
// channel.
std::vector<uint32_t> TwoPasses(const std::vector<uint32_t>& picture, int pw, int ph, int width, int height, int step) {
    const int iw = pw * step, ih = ph * step;
    std::vector<uint32_t> up(static_cast<size_t>(iw) * ih);
    for (int y = 0; y < ih; ++y)
        for (int x = 0; x < iw; ++x) up[static_cast<size_t>(y) * iw + x] = picture[static_cast<size_t>(y / step) * pw + x / step];
    std::vector<uint32_t> out(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // Maps the centre of the output row into up's coordinates, and the clamp holds the edge
        // rows to the first or last row of up. With ih 16 and height 37, row 0 gives 0.5*16/37-0.5
        // ≈ -0.28, which is clamped to 0.
        const double v = std::clamp((y + 0.5) * ih / height - 0.5, 0.0, ih - 1.0);
        // y1 is clamped so that the last row pairs with itself instead of reading past the end of
        // up.
        const int y0 = static_cast<int>(v), y1 = std::min(y0 + 1, ih - 1);
        const double fy = v - y0;
        for (int x = 0; x < width; ++x) {
            const double u = std::clamp((x + 0.5) * iw / width - 0.5, 0.0, iw - 1.0);
            const int x0 = static_cast<int>(u), x1 = std::min(x0 + 1, iw - 1);
            const double fx = u - x0;
            // Alpha is not blended. Each reference pixel is opaque, as are the pictures the test
            // feeds in.
            uint32_t pixel = 0xFF000000u;
            for (int shift : {0, 8, 16}) {
                auto at = [&](int px, int py) { return static_cast<double>((up[static_cast<size_t>(py) * iw + px] >> shift) & 0xFF); };
                // The two rows are blended horizontally by fx, then the results are blended
                // vertically by fy. In the first case, x=0 gives u=0.5*80/64-0.5=0.125, which
                // weights column 0 by 7/8 and column 1 by 1/8.
                const double value = (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) + (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
                pixel |= static_cast<uint32_t>(std::lround(value)) << shift;
            }
            out[static_cast<size_t>(y) * width + x] = pixel;
        }
    }
    return out;
}

// Gives the largest absolute difference between matching bytes, alpha included, so a wrong alpha
// also fails.
int ChannelDistance(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16, 24}) most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

struct ScaleCase {
    const char* name;
    int pictureWidth, pictureHeight, width, height, step;
};

TEST(SharpScaleTest, MatchesScalingUpByTheWholeNumberThenSmoothing) {
    // Each case gives the picture size, the output size and the whole-number step. With step 7,
    // the 16x12 picture becomes 112x84, still smaller than 200x150, so the second pass enlarges
    // it.
    const ScaleCase cases[] = {
        {"1.6 times (1366x768)", 40, 30, 64, 48, 2},
        {"2.25 times (1920x1080)", 40, 30, 90, 67, 3},
        {"the width rounded down (1280x800)", 40, 30, 66, 50, 2},
        {"one pixel over its own size", 40, 30, 41, 30, 2},
        {"12.5 times through 7, as on an 8000x6000 screen: smoothed up", 16, 12, 200, 150, 7},
        {"through 1: the picture itself smoothed", 16, 12, 50, 37, 1},
        {"the real picture at 2.25 times", 640, 480, 1440, 1080, 3},
    };
    // The fixed seed makes the random pictures, and so any failure, repeatable.
    std::mt19937 random(7);
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> picture(static_cast<size_t>(c.pictureWidth) * c.pictureHeight);
        for (uint32_t& pixel : picture) pixel = 0xFF000000u | (random() & 0xFFFFFFu);
        const int step = c.step;
        plat::SharpScaler scaler;
        scaler.Prepare(c.pictureWidth, c.pictureHeight, c.width, c.height, step);
        // Rows of the result lie further apart than its width, and the padding stays untouched.
        const int pitch = c.width + 3;
        // Filling with a sentinel catches any write into the three padding pixels at the end of
        // each row.
        std::vector<uint32_t> scaled(static_cast<size_t>(pitch) * c.height, 0x12345678u);
        scaler.Scale(picture.data(), c.pictureWidth, scaled.data(), pitch);
        const std::vector<uint32_t> expected = TwoPasses(picture, c.pictureWidth, c.pictureHeight, c.width, c.height, step);
        int worst = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const uint32_t got = scaled[static_cast<size_t>(y) * pitch + x];
                worst = std::max(worst, ChannelDistance(got, expected[static_cast<size_t>(y) * c.width + x]));
            }
            for (int x = c.width; x < pitch; ++x) ASSERT_EQ(scaled[static_cast<size_t>(y) * pitch + x], 0x12345678u);
        }
        // Rounded to 1/256 per pass, against exact arithmetic.
        EXPECT_LE(worst, 2);
    }
}

// A whole-number scale is nearest-neighbour exactly: every picture pixel a square block.
TEST(SharpScaleTest, WholeNumbersAreBlocks) {
    const int pw = 5, ph = 4;
    std::vector<uint32_t> picture(pw * ph);
    // Each pixel gets its own value, so a block filled from the wrong source pixel shows up.
    for (int i = 0; i < pw * ph; ++i) picture[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x0A0B0C);
    for (int step : {1, 2, 3}) {
        SCOPED_TRACE(step);
        plat::SharpScaler scaler;
        // When the output is exactly step times the picture, the reference's sample point falls on
        // whole up pixels with no blend, so an exact match is expected.
        scaler.Prepare(pw, ph, pw * step, ph * step, step);
        std::vector<uint32_t> scaled(static_cast<size_t>(pw * step) * ph * step);
        // The pitch equals the output width, so the rows are packed with no padding.
        scaler.Scale(picture.data(), pw, scaled.data(), pw * step);
        for (int y = 0; y < ph * step; ++y)
            for (int x = 0; x < pw * step; ++x)
                ASSERT_EQ(scaled[static_cast<size_t>(y) * pw * step + x], picture[static_cast<size_t>(y / step) * pw + x / step]) << x << "," << y;
    }
}

}  // namespace
