// Where the window shows the 640x480 picture on screens of common sizes, how it is scaled there, and
// which picture pixel the mouse is over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/picture_fit.h"
#include "platform/quote.h"

namespace {

constexpr int kW = 640, kH = 480;
using P = plat::ScalePath;

struct FitCase {
    const char* name;
    int outputWidth, outputHeight;
    plat::PictureFit expected;
};

TEST(PictureFitTest, LargestCentredRectangleOfThePicturesShape) {
    const FitCase cases[] = {
        {"the picture's own size", 640, 480, {.x = 0, .y = 0, .width = 640, .height = 480, .step = 1, .path = P::WholeNumber}},
        {"4:3, 1.25 times", 800, 600, {.x = 0, .y = 0, .width = 800, .height = 600, .step = 2, .path = P::TwoPasses}},
        {"4:3, 1.6 times", 1024, 768, {.x = 0, .y = 0, .width = 1024, .height = 768, .step = 2, .path = P::TwoPasses}},
        {"16:10, its width rounded down", 1280, 800,
         {.x = 107, .y = 0, .width = 1066, .height = 800, .step = 2, .path = P::TwoPasses}},
        {"wide laptop", 1366, 768, {.x = 171, .y = 0, .width = 1024, .height = 768, .step = 2, .path = P::TwoPasses}},
        {"full HD", 1920, 1080, {.x = 240, .y = 0, .width = 1440, .height = 1080, .step = 3, .path = P::TwoPasses}},
        {"5:4, twice the picture", 1280, 1024, {.x = 0, .y = 32, .width = 1280, .height = 960, .step = 2, .path = P::WholeNumber}},
        {"4:3, twice the picture", 1280, 960, {.x = 0, .y = 0, .width = 1280, .height = 960, .step = 2, .path = P::WholeNumber}},
        {"1440p, three times", 2560, 1440, {.x = 320, .y = 0, .width = 1920, .height = 1440, .step = 3, .path = P::WholeNumber}},
        {"4K, 4.5 times", 3840, 2160, {.x = 480, .y = 0, .width = 2880, .height = 2160, .step = 5, .path = P::TwoPasses}},
        {"16:10, 2.5 times", 1920, 1200, {.x = 160, .y = 0, .width = 1600, .height = 1200, .step = 3, .path = P::TwoPasses}},
        {"wider than the picture at its own height", 700, 480, {.x = 30, .y = 0, .width = 640, .height = 480, .step = 1, .path = P::WholeNumber}},
        {"taller than the picture at its own width", 640, 1000, {.x = 0, .y = 260, .width = 640, .height = 480, .step = 1, .path = P::WholeNumber}},
        {"one pixel over: up twice, then down", 641, 481,
         {.x = 0, .y = 0, .width = 641, .height = 480, .step = 2, .path = P::TwoPasses}},
        // Smaller than the picture: shrunk with nearest-neighbour alone, no whole number involved.
        {"half the picture", 320, 240, {.x = 0, .y = 0, .width = 320, .height = 240, .path = P::Shrunk}},
        {"a pixel narrower", 639, 480, {.x = 0, .y = 0, .width = 639, .height = 479}},
        {"a pixel lower", 1000, 479, {.x = 181, .y = 0, .width = 638, .height = 479}},
        {"wide but low", 800, 400, {.x = 133, .y = 0, .width = 533, .height = 400}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const plat::PictureFit fit = plat::FitPicture(c.outputWidth, c.outputHeight, kW, kH);
        EXPECT_EQ(fit.x, c.expected.x);
        EXPECT_EQ(fit.y, c.expected.y);
        EXPECT_EQ(fit.width, c.expected.width);
        EXPECT_EQ(fit.height, c.expected.height);
        EXPECT_EQ(fit.step, c.expected.step);
        EXPECT_EQ(fit.path, c.expected.path);
    }
}

// Every output size: the rectangle fills one side, lies inside and centred, keeps the shape within a
// pixel, and is either a whole-number scale drawn as it is or smoothed down from the next whole number.
TEST(PictureFitTest, EveryOutputSizeKeepsTheRules) {
    for (int w = 200; w <= 4000; w += 7) {
        for (int h = 150; h <= 3000; h += 11) {
            const plat::PictureFit fit = plat::FitPicture(w, h, kW, kH);
            SCOPED_TRACE(testing::Message() << w << "x" << h);
            ASSERT_TRUE(fit.width == w || fit.height == h);
            ASSERT_TRUE(fit.x >= 0 && fit.y >= 0 && fit.x + fit.width <= w && fit.y + fit.height <= h);
            ASSERT_LE(std::abs((w - fit.width - fit.x) - fit.x), 1);
            ASSERT_LE(std::abs((h - fit.height - fit.y) - fit.y), 1);
            // Rounded down on one side only, by less than a pixel.
            ASSERT_LT(std::abs(fit.width * kH - fit.height * kW), kW);
            if (w < kW || h < kH) {
                ASSERT_EQ(fit.step, 0);
                ASSERT_EQ(fit.path, P::Shrunk);
                continue;
            }
            ASSERT_GE(fit.step, 1);
            const bool whole = fit.width == fit.step * kW && fit.height == fit.step * kH;
            ASSERT_EQ(fit.path, whole ? P::WholeNumber : P::TwoPasses);
            if (!whole) {
                // The next whole number: above the rectangle, and one less would be below it.
                ASSERT_GE(fit.step * kW, fit.width);
                ASSERT_GE(fit.step * kH, fit.height);
                ASSERT_TRUE((fit.step - 1) * kW < fit.width || (fit.step - 1) * kH < fit.height);
            }
        }
    }
}

// `fit` lays the picture out in the rectangle of `free`, scaled along `path` through `step`.
void ExpectScaledInto(const plat::PictureFit& fit, const plat::PictureFit& free, plat::ScalePath path, int step) {
    EXPECT_EQ(fit.x, free.x);
    EXPECT_EQ(fit.y, free.y);
    EXPECT_EQ(fit.width, free.width);
    EXPECT_EQ(fit.height, free.height);
    EXPECT_EQ(fit.path, path);
    EXPECT_EQ(fit.step, step);
}

struct CapCase {
    const char* name;
    int outputWidth, outputHeight;
    plat::TextureLimits limits;
    int step;
    plat::ScalePath path;
};

// The intermediate picture stays within 16 M pixels and the renderer's largest texture: past them
// the largest whole number that fits, then smoothed up to the rectangle. A whole-number scale makes
// no intermediate picture, so no limit changes it.
TEST(PictureFitTest, TheScalingTextureKeepsToItsLimits) {
    const CapCase cases[] = {
        {"full HD, as without limits", 1920, 1080, {16384, 16384}, 3, P::TwoPasses},
        {"4K: 3200x2400 fits", 3840, 2160, {16384, 16384}, 5, P::TwoPasses},
        {"8000x6000: 13 times would be 8320x6240, 7 times is 15 M pixels", 8000, 6000, {16384, 16384}, 7, P::TwoPasses},
        {"8000x6000 on a software renderer, which sets no texture limit", 8000, 6000, {}, 7, P::TwoPasses},
        {"8000x6000, textures up to 4096: 6 times", 8000, 6000, {4096, 4096}, 6, P::TwoPasses},
        {"6000x4500: 10 times would be 30 M pixels", 6000, 4500, {16384, 16384}, 7, P::TwoPasses},
        {"5000x3750: 8 times would be 19.7 M pixels", 5000, 3750, {16384, 16384}, 7, P::TwoPasses},
        {"full HD, textures up to 1024 wide: the picture itself", 1920, 1080, {1024, 16384}, 1, P::TwoPasses},
        {"full HD, textures up to 1200 high: twice", 1920, 1080, {16384, 1200}, 2, P::TwoPasses},
        {"8K, nine times exactly: no intermediate picture", 7680, 4320, {4096, 4096}, 9, P::WholeNumber},
        {"5K, six times exactly", 5120, 2880, {16384, 16384}, 6, P::WholeNumber},
        {"a whole number but a texture limit smaller than the picture", 1280, 960, {512, 512}, 2, P::WholeNumber},
    };
    for (const CapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const plat::PictureFit free = plat::FitPicture(c.outputWidth, c.outputHeight, kW, kH);
        const plat::PictureFit fit = plat::FitPicture(c.outputWidth, c.outputHeight, kW, kH, c.limits);
        // The rectangle does not depend on the limits.
        ExpectScaledInto(fit, free, c.path, c.step);
        if (fit.path == P::TwoPasses && fit.step > 1) {
            EXPECT_TRUE(plat::FitsScalingTexture(fit.step * kW, fit.step * kH, c.limits));
        }
    }
}

TEST(PictureFitTest, ScalingTextureSizes) {
    EXPECT_TRUE(plat::FitsScalingTexture(4096, 4096, {}));  // exactly 16 M pixels
    EXPECT_FALSE(plat::FitsScalingTexture(4096, 4097, {}));
    EXPECT_TRUE(plat::FitsScalingTexture(16384, 1024, {}));
    EXPECT_FALSE(plat::FitsScalingTexture(16384, 1024, {8192, 8192}));
    EXPECT_FALSE(plat::FitsScalingTexture(1024, 2049, {4096, 2048}));
    EXPECT_TRUE(plat::FitsScalingTexture(4096, 2048, {4096, 2048}));
    EXPECT_FALSE(plat::FitsScalingTexture(0, 480, {}));
}

struct PointCase {
    const char* name;
    int outputWidth, outputHeight;
    int x, y;
    int pictureX, pictureY;
};

TEST(PictureFitTest, TheMouseFindsThePixelUnderIt) {
    const PointCase cases[] = {
        {"1.6 times: the rectangle's first pixel", 1366, 768, 171, 0, 0, 0},
        {"1.6 times: its last", 1366, 768, 1194, 767, 639, 479},
        {"1.6 times: 160 pixels in is 100 picture pixels", 1366, 768, 331, 160, 100, 100},
        {"1.6 times: just before it", 1366, 768, 329, 159, 98, 99},
        {"in the black bar on the left: the picture's edge", 1366, 768, 10, 400, 0, 250},
        {"in the black bar on the right", 1366, 768, 1300, 400, 639, 250},
        {"twice: both pixels of a square are one picture pixel", 1280, 1024, 3, 35, 1, 1},
        {"twice: the square before it", 1280, 1024, 1, 33, 0, 0},
        {"twice: above the rectangle", 1280, 1024, 640, 5, 320, 0},
        {"twice: below it", 1280, 1024, 640, 1020, 320, 479},
        {"2.25 times: the middle", 1920, 1080, 960, 540, 320, 240},
        {"the width rounded down: its last pixel is still the last", 1280, 800, 1172, 799, 639, 479},
        {"shrunk to half: every other pixel", 320, 240, 1, 1, 2, 2},
        {"shrunk to half: the last", 320, 240, 319, 239, 638, 478},
        {"the picture's own size", 640, 480, 639, 0, 639, 0},
        {"outside the window", 640, 480, -5, 900, 0, 479},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        const plat::PictureFit fit = plat::FitPicture(c.outputWidth, c.outputHeight, kW, kH);
        const plat::Point p = plat::PicturePixelAt(fit, kW, kH, c.x, c.y);
        EXPECT_EQ(p.x, c.pictureX);
        EXPECT_EQ(p.y, c.pictureY);
    }
}

struct ProcessorCase {
    const char* name;
    int outputWidth, outputHeight;
    plat::TextureLimits limits;
    plat::ScalePath path;
    int step;
};

// Scaled by the processor, the picture goes straight into a texture of the rectangle's size: only
// that texture has to fit the renderer, and the whole number it is scaled through is the next one
// above the rectangle, whatever the renderer's largest texture.
TEST(PictureFitTest, TheProcessorScalesThroughTheNextWholeNumber) {
    const ProcessorCase cases[] = {
        {"1.6 times (1366x768)", 1366, 768, {}, P::ProcessorScale, 2},
        {"1000x750, textures up to 1024", 1000, 750, {1024, 1024}, P::ProcessorScale, 2},
        {"1000x750, textures of exactly the rectangle's size", 1000, 750, {1000, 750}, P::ProcessorScale, 2},
        {"one pixel over, textures up to 641", 641, 481, {641, 641}, P::ProcessorScale, 2},
        {"800x600, textures up to 512: the rectangle does not fit", 800, 600, {512, 512}, P::NearestAlone, 0},
        {"1000x750, textures up to 999 wide", 1000, 750, {999, 4096}, P::NearestAlone, 0},
        {"full HD: from twice the picture up, nearest-neighbour", 1920, 1080, {}, P::NearestAlone, 0},
        {"twice exactly", 1280, 960, {1024, 1024}, P::WholeNumber, 2},
        {"half the picture", 320, 240, {}, P::Shrunk, 0},
    };
    for (const ProcessorCase& c : cases) {
        SCOPED_TRACE(c.name);
        const plat::PictureFit free = plat::FitPicture(c.outputWidth, c.outputHeight, kW, kH);
        const plat::PictureFit fit =
            plat::FitPicture(c.outputWidth, c.outputHeight, kW, kH, c.limits, plat::Smoother::Processor);
        ExpectScaledInto(fit, free, c.path, c.step);
    }
    // Every size the processor scales, under a small texture limit: the rectangle fits it, and the
    // step is the next whole number above the rectangle.
    const plat::TextureLimits small{1024, 1024};
    for (int w = kW; w <= 2000; w += 3) {
        for (int h = kH; h <= 1500; h += 5) {
            const plat::PictureFit fit = plat::FitPicture(w, h, kW, kH, small, plat::Smoother::Processor);
            if (fit.path != P::ProcessorScale) continue;
            SCOPED_TRACE(testing::Message() << w << "x" << h);
            ASSERT_TRUE(plat::FitsScalingTexture(fit.width, fit.height, small));
            ASSERT_LT(fit.width, 2 * kW);
            ASSERT_GE(fit.step * kW, fit.width);
            ASSERT_GE(fit.step * kH, fit.height);
            ASSERT_TRUE((fit.step - 1) * kW < fit.width || (fit.step - 1) * kH < fit.height);
        }
    }
}

TEST(PictureFitTest, TheSmootherFollowsTheRasterizerUnlessForced) {
    struct SmootherCase {
        bool onProcessor;
        const char* forced;
        plat::Smoother expected;
    };
    const SmootherCase cases[] = {
        {false, "", plat::Smoother::Renderer},
        {true, "", plat::Smoother::Processor},
        {true, "renderer", plat::Smoother::Renderer},
        {false, "processor", plat::Smoother::Processor},
        {true, "something else", plat::Smoother::Processor},
        {false, "Processor", plat::Smoother::Renderer},
    };
    for (const SmootherCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.onProcessor << " '" << c.forced << "'");
        EXPECT_EQ(plat::ChooseSmoother(c.onProcessor, c.forced), c.expected);
    }
}

// A value the variable does not take is said in one line naming the values it takes; the empty value
// is no value and is passed over, as unset.
TEST(PictureFitTest, AScalingValueItDoesNotTakeIsSaidInOneLine) {
    const std::string takes = "SAMPLE_GAME_SCALING takes renderer or processor, not '";
    const std::string goesOn = "'; the game chooses how to scale the picture";
    std::string accented;  // "é" 80 times
    for (int i = 0; i < 80; ++i) accented += "\xc3\xa9";
    struct ComplaintCase {
        std::string value;
        std::string said;  // empty: nothing
    };
    const ComplaintCase cases[] = {
        {"", ""},
        {"renderer", ""},
        {"processor", ""},
        {"sharpest", takes + "sharpest" + goesOn},
        {"Processor", takes + "Processor" + goesOn},
        {" renderer", takes + " renderer" + goesOn},
        {"renderer,processor", takes + "renderer,processor" + goesOn},
        // Quoted as every name the game prints is (platform/quote.h), at most 80 characters of it.
        {std::string("rend\0erer", 9), takes + "rend\\x00erer" + goesOn},
        {"two\nlines\x7f", takes + "two\\x0alines\\x7f" + goesOn},
        {"\x1b[31mred\xe2\x80\xae\\x1b", takes + "\\x1b[31mred\\u202e\\\\x1b" + goesOn},
        {std::string(200, 'x'), takes + std::string(80, 'x') + "..." + goesOn},
        {accented, takes + accented + goesOn},
        {accented + "\xc3\xa9", takes + accented + "..." + goesOn},
    };
    for (const ComplaintCase& c : cases) {
        SCOPED_TRACE(plat::QuoteName(c.value));
        EXPECT_EQ(plat::ScalingValueComplaint(c.value), c.said);
        // Whatever it says, the game's own choice stands for any value it does not take.
        if (!c.said.empty()) {
            EXPECT_EQ(plat::ChooseSmoother(true, c.value), plat::Smoother::Processor);
            EXPECT_EQ(plat::ChooseSmoother(false, c.value), plat::Smoother::Renderer);
        }
    }
}

}  // namespace
