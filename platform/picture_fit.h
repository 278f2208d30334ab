// Where the window shows the game's picture and how it is scaled there: the whole scaling policy,
// the way taken and the whole number used, decided here for the window to carry out. The picture
// keeps its aspect ratio in the largest rectangle that fits the window, centred, black around.
//
// Pixel art must stay sharp: scaled by a whole number, every pixel is a square of the same size
// (nearest-neighbour). Any other scale of at least 1 is to look as if done in two steps:
// nearest-neighbour up by the next whole number, then smoothly (linear filtering) down to the
// rectangle, which blurs only the seams between pixels instead of the whole picture or making pixels
// of uneven sizes. Who draws that depends on the renderer (Smoother): a graphics card draws the two
// passes through an intermediate texture; a renderer on the processor gets, below twice the
// picture's size, the picture the game computes itself at the rectangle's size (sharp_scale.h: the
// two passes' result within two levels of a channel), and from there nearest-neighbour alone, whose
// pixels then differ by one in two or more. A window smaller than the picture shrinks it with
// nearest-neighbour alone.
//
// The renderer's intermediate picture is kept to what it can hold: at most kMaxScalingPixels, and no
// side longer than its largest texture. On a screen where the next whole number would pass that,
// the picture is scaled up by the largest whole number that fits and then smoothly up to the
// rectangle, which blurs the seams over a few pixels more. The processor's scale makes no
// intermediate picture: it always takes the next whole number, and needs only a texture of the
// rectangle's size; where even that does not fit, nearest-neighbour alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace plat {

// Who smooths a scale that is not a whole number. A graphics card draws the two passes for next to
// nothing. A renderer that draws on the processor pays for every pixel of both, several times what
// the game costs: there the game scales the picture itself, for the price of one copy.
enum class Smoother { Renderer, Processor };

// The values SAMPLE_GAME_SCALING takes, each forcing its smoother. Set but empty, it is as if not
// set (`SAMPLE_GAME_SCALING= sample-game` is how a shell leaves it out for one run): the game chooses.
struct ScalingValue {
    std::string_view name;
    Smoother smoother;
};
inline constexpr ScalingValue kScalingValues[] = {
    {.name = "renderer", .smoother = Smoother::Renderer},
    {.name = "processor", .smoother = Smoother::Processor},
};

// The smoother for a renderer that draws on the processor or not; `forced` (SAMPLE_GAME_SCALING's
// value) overrides that when it is one of kScalingValues. Any other value is no choice.
Smoother ChooseSmoother(bool drawsOnProcessor, std::string_view forced);

// The one line for stderr (Say) when SAMPLE_GAME_SCALING holds a value it does not take: the values it
// does take, and that the game chooses. Empty for one it takes and for an empty value. The value is
// quoted (Quote) up to its first 80 characters.
std::string ScalingValueComplaint(std::string_view value);

// How the picture reaches its rectangle.
enum class ScalePath {
    Shrunk,          // smaller than the picture: nearest-neighbour
    WholeNumber,     // `step` times the picture: nearest-neighbour
    TwoPasses,       // the renderer: nearest-neighbour into a texture `step` times the picture, then
                     // linear filtering to the rectangle
    ProcessorScale,  // SharpScaler through `step`, into a texture of the rectangle's size
    NearestAlone,    // nearest-neighbour straight to the rectangle: pixels of uneven sizes (the
                     // window falls back on it too when a scaling texture cannot be made)
};

struct PictureFit {
    // The rectangle on the output, in its pixels.
    int x = 0, y = 0, width = 0, height = 0;
    // The whole number the picture is scaled up by with nearest-neighbour, on the way to the
    // rectangle or all the way; 0 when it is drawn with nearest-neighbour straight into it.
    int step = 0;
    ScalePath path = ScalePath::Shrunk;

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

// The layout of a picture of the given size on an output of the given size (both positive), and the
// way it is scaled there by the given smoother, every texture it needs kept within
// kMaxScalingPixels and the renderer's limits.
PictureFit FitPicture(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight, TextureLimits limits = {},
                      Smoother smoother = Smoother::Renderer);

// The picture's pixel shown at an output pixel; a point outside the rectangle gives the nearest
// pixel on the picture's edge.
Point PicturePixelAt(const PictureFit& fit, int pictureWidth, int pictureHeight, int outputX, int outputY);

}  // namespace plat
