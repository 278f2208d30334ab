// The game's picture in the window: the renderer, the picture's texture and the scaling textures,
// laid out and scaled as platform/picture_fit.h decides.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/picture_fit.h"
#include "platform/sharp_scale.h"

namespace plat::sdl {

// The engine's screen, shown before it presents a picture of another size.
constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;

class PictureView {
public:
    // Makes the window's renderer and a texture for the picture. Nothing is left made on failure.
    bool Open(SDL_Window* window);
    // Destroys what Open made; to be called before the window goes (not by a destructor: after the
    // display is lost nothing may be asked of SDL's video).
    void Close();
    bool IsOpen() const { return renderer_ != nullptr; }

    // Ready for a picture in this surface's layout and size: false when it cannot be shown.
    bool Accept(const Surface& primary);
    // Shows the picture, unless the window shows these bytes already.
    void Present(const Surface& primary);
    // The last picture again, or black before the first.
    void Show();
    // The renderer's device was reset: the textures went with it, the next present makes them again.
    void DropTextures();

    // The picture's pixel under a point of the window.
    Point PixelAtWindow(int x, int y) const;

private:
    bool MakeTexture(Uint32 format, int width, int height);
    void DropScaling();
    int ShownPitch() const;
    bool UpdatePictureTexture();
    bool ScaleOnProcessor();
    void UpdateLayout();
    void MakeScalingTexture();
    bool AlreadyShown(const uint8_t* bits, size_t bytes) const;
    Point ClampToPicture(int x, int y) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string rendererName_;  // and its rasterizer's, for the layout's report
    TextureLimits limits_;
    Smoother smoother_ = Smoother::Renderer;

    SDL_Texture* texture_ = nullptr;  // the picture at its own size
    Uint32 textureFormat_ = SDL_PIXELFORMAT_UNKNOWN;
    int textureWidth_ = 0, textureHeight_ = 0;
    // The last texture asked for was refused: a refusal is said once, not again at every present
    // that asks anew, until a texture is made.
    bool textureRefused_ = false;

    // The layout for the output size it was made for (0 by 0: none yet), and the texture the picture
    // is scaled into when the path needs one.
    PictureFit fit_;
    int fitOutputWidth_ = 0, fitOutputHeight_ = 0;
    SDL_Texture* scaling_ = nullptr;
    SharpScaler scaler_;
    std::vector<uint32_t> converted_;  // the picture shown last in 32 bits, for the processor's scale

    bool havePicture_ = false;     // the last picture presented is in shownBits_
    bool textureCurrent_ = false;  // and in the picture's texture
    bool scaledCurrent_ = false;   // and, scaled by the processor, in the scaling texture
    std::vector<uint8_t> shownBits_;  // that picture's bytes
};

}  // namespace plat::sdl
