// The game's picture shown in the window: the renderer and its textures, the picture's texture kept
// in the surface's own layout, and the picture carried to its rectangle the way FitPicture chose
// (platform/picture_fit.h): straight from its texture with nearest-neighbour, through a texture
// `step` times its size drawn by the renderer, or scaled by the processor (SharpScaler) into a
// texture of the rectangle's size. A scaling texture that cannot be made leaves nearest-neighbour
// alone.
#include "platform/sdl/sdl_picture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/sdl/sdl_failure.h"
#include "platform/sdl/sdl_reports.h"
#include "platform/standard_error.h"

namespace plat::sdl {

namespace {

Uint32 TextureFormatFor(const PixelFormat& format) {
    switch (format.bitsPerPixel) {
    case 16: return format.greenMask == Format555.greenMask ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
    case 24: return SDL_PIXELFORMAT_BGR24;  // blue in the first byte, as the surface stores it
    case 32: return SDL_PIXELFORMAT_ARGB8888;
    default: return SDL_PIXELFORMAT_UNKNOWN;
    }
}

// A rasterizer that runs on the processor: SDL's own, or OpenGL with no graphics card behind it (no
// driver for it, a virtual machine, a remote session, a virtual X server). The OpenGL renderer's
// context is current once it is made; asking for its name costs one call.
bool DrawsOnProcessor(const SDL_RendererInfo& info, std::string& what) {
    what = info.name ? info.name : "?";
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    if (std::strncmp(what.c_str(), "opengl", 6) != 0 || !SDL_GL_GetCurrentContext()) return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    what += std::string(", ") + name;
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (std::strstr(name, software)) return true;
    return false;
}

}  // namespace

bool PictureView::Open(SDL_Window* window) {
    Close();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // frames are paced by the backend, not by the driver
    SDL_ClearError();
    renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) {
        SDL_ClearError();
        renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        Say("cannot make a renderer for the game's window: " + FailureReason());
        return false;
    }
    window_ = window;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    limits_ = {info.max_texture_width, info.max_texture_height};
    const bool onProcessor = DrawsOnProcessor(info, rendererName_);
    const char* scaling = std::getenv("SAMPLE_GAME_SCALING");
    const std::string_view forced = scaling ? scaling : "";
    smoother_ = ChooseSmoother(onProcessor, forced);
    // A value it does not take is said once in the process, however often a renderer is made.
    static bool complained = false;
    if (const std::string complaint = ScalingValueComplaint(forced); !complaint.empty() && !complained) {
        Say(complaint);
        complained = true;
    }
    if (!MakeTexture(SDL_PIXELFORMAT_RGB565, kPictureWidth, kPictureHeight)) {
        Close();
        return false;
    }
    return true;
}

void PictureView::Close() {
    DropTextures();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    window_ = nullptr;
}

bool PictureView::Accept(const Surface& primary) {
    if (!renderer_) return false;
    const Uint32 format = TextureFormatFor(primary.Format());
    if (format == SDL_PIXELFORMAT_UNKNOWN) return false;
    if (texture_ && format == textureFormat_ && primary.Width() == textureWidth_ && primary.Height() == textureHeight_)
        return true;
    return MakeTexture(format, primary.Width(), primary.Height());
}

void PictureView::Present(const Surface& primary) {
    // A still screen (the title, a menu) presents the same picture every frame. Drawing it again
    // would change nothing on the screen, yet a smoothed scale costs a software renderer (a virtual
    // or remote display) more processor time than the game itself.
    const size_t bytes = static_cast<size_t>(primary.Pitch()) * static_cast<size_t>(primary.Height());
    if (AlreadyShown(primary.Bits(), bytes)) return;
    shownBits_.assign(primary.Bits(), primary.Bits() + bytes);
    havePicture_ = true;
    textureCurrent_ = scaledCurrent_ = false;
    Show();
}

void PictureView::Show() {
    if (!renderer_) return;
    const bool picture = havePicture_ && texture_;
    SDL_Texture* shown = texture_;
    if (picture) {
        UpdateLayout();
        // Scaled by the processor, the picture's own texture is not drawn: it is filled only when it is.
        if (scaling_ && fit_.path == ScalePath::ProcessorScale && ScaleOnProcessor()) {
            shown = scaling_;
        } else if (!UpdatePictureTexture()) {
            // Nothing to draw it from; left black.
            shown = nullptr;
        } else if (scaling_ && fit_.path == ScalePath::TwoPasses && SDL_SetRenderTarget(renderer_, scaling_) == 0) {
            SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            shown = scaling_;
        }
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (shown && picture) {
        const SDL_Rect place{fit_.x, fit_.y, fit_.width, fit_.height};
        SDL_RenderCopy(renderer_, shown, nullptr, &place);
    }
    SDL_RenderPresent(renderer_);
}

void PictureView::DropTextures() {
    DropScaling();
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

// The window's coordinates are scaled to the output's pixels first: they differ on a high-density
// screen.
Point PictureView::PixelAtWindow(int x, int y) const {
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0) return ClampToPicture(x, y);
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (windowWidth > 0 && windowHeight > 0) {
        x = static_cast<int>(int64_t{x} * outputWidth / windowWidth);
        y = static_cast<int>(int64_t{y} * outputHeight / windowHeight);
    }
    const int w = texture_ ? textureWidth_ : kPictureWidth;
    const int h = texture_ ? textureHeight_ : kPictureHeight;
    return PicturePixelAt(FitPicture(outputWidth, outputHeight, w, h), w, h, x, y);
}

bool PictureView::MakeTexture(Uint32 format, int width, int height) {
    DropTextures();
    SDL_ClearError();
    texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture_) {
        if (!textureRefused_)
            Say("cannot make the texture the game's picture is drawn through: " + FailureReason());
        textureRefused_ = true;
        return false;
    }
    textureRefused_ = false;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    havePicture_ = false;
    textureCurrent_ = false;
    textureFormat_ = format;
    textureWidth_ = width;
    textureHeight_ = height;
    return true;
}

void PictureView::DropScaling() {
    if (scaling_) SDL_DestroyTexture(scaling_);
    scaling_ = nullptr;
    fitOutputWidth_ = fitOutputHeight_ = 0;
}

// The bytes of a row of the picture shown last.
int PictureView::ShownPitch() const { return static_cast<int>(shownBits_.size() / static_cast<size_t>(textureHeight_)); }

// The picture's texture holds the picture shown last.
bool PictureView::UpdatePictureTexture() {
    if (textureCurrent_) return true;
    textureCurrent_ = SDL_UpdateTexture(texture_, nullptr, shownBits_.data(), ShownPitch()) == 0;
    return textureCurrent_;
}

// The picture shown last, scaled into the streaming scaling texture.
bool PictureView::ScaleOnProcessor() {
    if (scaledCurrent_) return true;
    converted_.resize(static_cast<size_t>(textureWidth_) * static_cast<size_t>(textureHeight_));
    if (SDL_ConvertPixels(textureWidth_, textureHeight_, textureFormat_, shownBits_.data(), ShownPitch(),
                          SDL_PIXELFORMAT_ARGB8888, converted_.data(), textureWidth_ * 4) != 0)
        return false;
    void* pixels = nullptr;
    int scaledPitch = 0;
    if (SDL_LockTexture(scaling_, nullptr, &pixels, &scaledPitch) != 0) return false;
    scaler_.Scale(converted_.data(), textureWidth_, static_cast<uint32_t*>(pixels), scaledPitch / 4);
    SDL_UnlockTexture(scaling_);
    scaledCurrent_ = true;
    return true;
}

// The layout follows the output's size. The scaling texture is made again only when that size
// changes, not for every picture shown.
void PictureView::UpdateLayout() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || (w == fitOutputWidth_ && h == fitOutputHeight_)) return;
    DropScaling();
    fitOutputWidth_ = w;
    fitOutputHeight_ = h;
    fit_ = FitPicture(w, h, textureWidth_, textureHeight_, limits_, smoother_);
    MakeScalingTexture();
    int sw = 0, sh = 0;
    if (scaling_) SDL_QueryTexture(scaling_, nullptr, nullptr, &sw, &sh);
    ReportLayout(fit_, w, h, sw, sh, rendererName_);
}

// The texture the layout's path scales through; without it the picture is drawn with
// nearest-neighbour alone: pixels of uneven sizes, but the whole rectangle.
void PictureView::MakeScalingTexture() {
    if (fit_.path == ScalePath::ProcessorScale) {
        scaling_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, fit_.width,
                                     fit_.height);
    } else if (fit_.path == ScalePath::TwoPasses) {
        // Drawn in the window's own format, a software renderer smooths it without a conversion.
        const Uint32 windowFormat = SDL_GetWindowPixelFormat(window_);
        const Uint32 format = SDL_BYTESPERPIXEL(windowFormat) == 4 ? windowFormat : Uint32{SDL_PIXELFORMAT_ARGB8888};
        scaling_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, fit_.step * textureWidth_,
                                     fit_.step * textureHeight_);
        if (scaling_) SDL_SetTextureScaleMode(scaling_, SDL_ScaleModeLinear);
    } else {
        return;
    }
    if (!scaling_) {
        SDL_LogWarn(SDL_LOG_CATEGORY_VIDEO, "cannot create the scaling texture: %s", SDL_GetError());
        fit_.step = 0;
        fit_.path = ScalePath::NearestAlone;
        return;
    }
    SDL_SetTextureBlendMode(scaling_, SDL_BLENDMODE_NONE);
    if (fit_.path == ScalePath::ProcessorScale) {
        scaler_.Prepare(textureWidth_, textureHeight_, fit_.width, fit_.height, fit_.step);
        scaledCurrent_ = false;
    }
}

// The window shows these bytes already, laid out for the output's present size.
bool PictureView::AlreadyShown(const uint8_t* bits, size_t bytes) const {
    int w = 0, h = 0;
    return havePicture_ && texture_ && shownBits_.size() == bytes && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 &&
           w == fitOutputWidth_ && h == fitOutputHeight_ && std::memcmp(shownBits_.data(), bits, bytes) == 0;
}

Point PictureView::ClampToPicture(int x, int y) const {
    const int w = texture_ ? textureWidth_ : kPictureWidth;
    const int h = texture_ ? textureHeight_ : kPictureHeight;
    return {std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)};
}

}  // namespace plat::sdl
