#include "platform/picture_fit.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/quote.h"

namespace plat {

Smoother ChooseSmoother(bool drawsOnProcessor, std::string_view forced) {
    for (const ScalingValue& value : kScalingValues)
        if (forced == value.name) return value.smoother;
    return drawsOnProcessor ? Smoother::Processor : Smoother::Renderer;
}

std::string ScalingValueComplaint(std::string_view value) {
    if (value.empty()) return {};
    for (const ScalingValue& known : kScalingValues)
        if (value == known.name) return {};
    std::string takes;
    for (size_t i = 0; i < std::size(kScalingValues); ++i) {
        if (i > 0) takes += i + 1 == std::size(kScalingValues) ? " or " : ", ";
        takes += kScalingValues[i].name;
    }
    return "SAMPLE_GAME_SCALING takes " + takes + ", not '" + Quote(value, 80) + "'; the game chooses how to scale the picture";
}

bool FitsScalingTexture(int width, int height, TextureLimits limits) {
    return width > 0 && height > 0 && int64_t{width} * height <= kMaxScalingPixels &&
           (limits.maxWidth <= 0 || width <= limits.maxWidth) && (limits.maxHeight <= 0 || height <= limits.maxHeight);
}

PictureFit FitPicture(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight, TextureLimits limits,
                      Smoother smoother) {
    PictureFit fit;
    if (outputWidth <= 0 || outputHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return fit;
    // The side that limits the scale takes the whole output; the other is rounded down so that the
    // rectangle never spills over it.
    const int64_t ow = outputWidth, oh = outputHeight, pw = pictureWidth, ph = pictureHeight;
    const bool widthLimits = ow * ph <= oh * pw;
    fit.width = widthLimits ? outputWidth : static_cast<int>(oh * pw / ph);
    fit.height = widthLimits ? static_cast<int>(ow * ph / pw) : outputHeight;
    fit.x = (outputWidth - fit.width) / 2;
    fit.y = (outputHeight - fit.height) / 2;
    if (fit.width < pictureWidth || fit.height < pictureHeight) return fit;
    // The scale is that of the limiting side, which was not rounded: up to its next whole number.
    fit.step = widthLimits ? (outputWidth + pictureWidth - 1) / pictureWidth
                           : (outputHeight + pictureHeight - 1) / pictureHeight;
    // A whole-number scale needs no texture of its own, whatever its size.
    if (fit.width == fit.step * pictureWidth && fit.height == fit.step * pictureHeight) {
        fit.path = ScalePath::WholeNumber;
        return fit;
    }
    if (smoother == Smoother::Processor) {
        // It makes no intermediate picture, so the whole number is the next one whatever the
        // renderer's largest texture; only the rectangle's texture has to fit. From twice the
        // picture's size up its scale would cost more than the rest of the drawing, and
        // nearest-neighbour's pixels differ by one in two or more (docs/benchmarks.md).
        if (fit.width >= 2 * pictureWidth || !FitsScalingTexture(fit.width, fit.height, limits)) {
            fit.step = 0;
            fit.path = ScalePath::NearestAlone;
        } else {
            fit.path = ScalePath::ProcessorScale;
        }
        return fit;
    }
    // The intermediate picture within the limits. Below a step of 1 it would be smaller than the
    // picture: the picture itself is smoothed then.
    while (fit.step > 1 && !FitsScalingTexture(fit.step * pictureWidth, fit.step * pictureHeight, limits)) --fit.step;
    fit.path = ScalePath::TwoPasses;
    return fit;
}

Point PicturePixelAt(const PictureFit& fit, int pictureWidth, int pictureHeight, int outputX, int outputY) {
    if (fit.width <= 0 || fit.height <= 0) return {};
    const int64_t x = int64_t{outputX - fit.x} * pictureWidth / fit.width;
    const int64_t y = int64_t{outputY - fit.y} * pictureHeight / fit.height;
    return {static_cast<int32_t>(std::clamp<int64_t>(x, 0, pictureWidth - 1)),
            static_cast<int32_t>(std::clamp<int64_t>(y, 0, pictureHeight - 1))};
}

}  // namespace plat
