// The real backend: one SDL window showing the primary surface, keyboard and mouse turned into the
// window messages the engine's window procedure expects, message boxes and the single-instance lock.

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/frame_pacer.h"
#include "platform/instance_lock.h"
#include "platform/layout_keys.h"
#include "platform/midi.h"
#include "platform/picture_fit.h"
#include "platform/real.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_message_box.h"
#include "platform/sharp_scale.h"
#include "platform/text.h"

namespace plat {

namespace {

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;

// Plain array: the backend may be torn down during static destruction and still walks it then.
std::array<sdl::Listener*, 8> g_listeners{};
bool g_active = false;
std::string g_lastError;
// The display went away: nothing may ask SDL's video for anything any more (see OnDisplayLost).
bool g_displayLost = false;

bool Named(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value && value[0] != '\0';
}

// SDL_VIDEODRIVER set by the user: their choice stands, whatever it shows.
bool UserChoseVideoDriver() { return Named("SDL_VIDEODRIVER"); }

bool ShowsNoWindow(const char* driver) {
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

std::string NoDisplayReason() {
    if (!Named("DISPLAY") && !Named("WAYLAND_DISPLAY"))
        return "no display to show the game on: DISPLAY and WAYLAND_DISPLAY are not set (start it from a desktop "
               "session, or choose a video driver with SDL_VIDEODRIVER)";
    return "no display to show the game on: none of the displays named by DISPLAY or WAYLAND_DISPLAY could be opened";
}

// The ALSA and JACK libraries print to standard error whenever a device or server is missing.
// Their error handlers are set to nothing, through the same library copies SDL loads.
void NoAlsaError(const char*, int, const char*, int, const char*, ...) {}
void NoJackMessage(const char*) {}

void QuietSoundLibraries() {
    if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL)) {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&NoAlsaError);
    }
    if (void* jack = dlopen("libjack.so.0", RTLD_NOW | RTLD_GLOBAL)) {
        using Handler = void (*)(const char*);
        for (const char* name : {"jack_set_error_function", "jack_set_info_function"})
            if (auto set = reinterpret_cast<void (*)(Handler)>(dlsym(jack, name))) set(&NoJackMessage);
    }
}

// A hang-up (the terminal closed, the session ended) ends the game as SIGTERM does: SDL turns that
// into a quit request, which saves the hi-score on the way out like the quit key. SDL's handler
// answers SIGINT and SIGTERM only, so the hang-up is passed on to it as SIGTERM (raise is safe in a
// handler). A hang-up ignored from the start (nohup) stays ignored; without SDL's handler (the user
// turned SDL's signal handling off) it keeps its default.
void HangUpAsTerminate(int) {
    const int saved = errno;
    std::raise(SIGTERM);
    errno = saved;
}

void EndOnHangUp() {
    struct sigaction hangUp {}, terminate {};
    if (sigaction(SIGHUP, nullptr, &hangUp) != 0 || hangUp.sa_handler != SIG_DFL) return;
    if (sigaction(SIGTERM, nullptr, &terminate) != 0 || terminate.sa_handler == SIG_DFL ||
        terminate.sa_handler == SIG_IGN)
        return;
    struct sigaction forward {};
    forward.sa_handler = &HangUpAsTerminate;
    sigemptyset(&forward.sa_mask);
    forward.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &forward, nullptr);
}

// When the X server ends or the connection to it drops, the X library calls its I/O error handler
// and, should that return, exit(): the static destructors then shut SDL down, which waits on the
// dead connection for an event that never comes, spinning a core for ever (with a box up it can
// abort instead). So this handler never returns. It runs on the thread that met the error, which is
// the main thread (all events and drawing are there), in the middle of whatever that was doing, but
// not in a signal handler: the window procedure gets WM_CLOSE as for a close request from outside,
// which saves the hi-score and lets the lock go, the backend's own window calls having been made
// inert first (they would talk to the server); then one line, and _Exit, which skips the destructors.
// Another thread that meets the error meanwhile waits for that end; the same thread meeting it again
// on the way finishes at once.
struct XDisplay;
int OnDisplayLost(XDisplay*) {
    static std::atomic<std::thread::id> ending{};
    std::thread::id nobody{};
    const std::thread::id self = std::this_thread::get_id();
    if (ending.compare_exchange_strong(nobody, self)) {
        g_displayLost = true;
        SendMessage(MainWindow(), WM_CLOSE);
        if (HasBackend()) CurrentBackend().ReleaseInstanceLock();
    } else if (nobody != self) {
        for (;;) pause();
    }
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "sample-game: the connection to the display %s was lost; the game ends\n",
                 display && *display ? display : "(unnamed)");
    std::_Exit(1);
}

// Through the library copy SDL opened (RTLD_NOLOAD: never a second one); other video drivers are
// left alone.
void EndWhenDisplayIsLost() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) return;
    using Handler = int (*)(XDisplay*);
    if (auto set = reinterpret_cast<Handler (*)(Handler)>(dlsym(x11, "XSetIOErrorHandler"))) set(&OnDisplayLost);
}

struct VirtualKey {
    int vk = 0;
    int side = 0;  // left/right variant of Shift, Ctrl and Alt, carried in bits 16-23 of lParam
};

// SDL's scancodes are the USB HID keyboard usages and its keycodes of keys that give a character
// are their code points, which is what the layout rules read.
static_assert(SDL_SCANCODE_A == 4 && SDL_SCANCODE_Z == 29 && SDL_SCANCODE_1 == 30 && SDL_SCANCODE_0 == 39);

// Asked at each key: the layout can change while the game runs, and the keycodes SDL reports are
// read from the same table.
bool LayoutHasLatinLetters() {
    std::array<uint32_t, 26> letterBlock{};
    for (int i = 0; i < 26; ++i)
        letterBlock[i] = static_cast<uint32_t>(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(SDL_SCANCODE_A + i)));
    return HasLatinLetters(letterBlock);
}

VirtualKey MapKey(const SDL_Keysym& key) {
    const SDL_Keycode sym = key.sym;
    if (const int letterOrDigit = LetterOrDigitKey(static_cast<uint32_t>(sym), key.scancode, LayoutHasLatinLetters()))
        return {letterOrDigit};
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return {VK_F1 + static_cast<int>(sym - SDLK_F1)};
    switch (sym) {
    case SDLK_LEFT: return {VK_LEFT};
    case SDLK_RIGHT: return {VK_RIGHT};
    case SDLK_UP: return {VK_UP};
    case SDLK_DOWN: return {VK_DOWN};
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return {VK_RETURN};
    case SDLK_SPACE: return {VK_SPACE};
    case SDLK_ESCAPE: return {VK_ESCAPE};
    case SDLK_TAB: return {VK_TAB};
    case SDLK_BACKSPACE: return {VK_BACK};
    case SDLK_PAUSE: return {VK_PAUSE};
    case SDLK_INSERT: return {VK_INSERT};
    case SDLK_DELETE: return {VK_DELETE};
    case SDLK_HOME: return {VK_HOME};
    case SDLK_END: return {VK_END};
    case SDLK_PAGEUP: return {VK_PRIOR};
    case SDLK_PAGEDOWN: return {VK_NEXT};
    case SDLK_LSHIFT: return {VK_SHIFT, VK_LSHIFT};
    case SDLK_RSHIFT: return {VK_SHIFT, VK_RSHIFT};
    case SDLK_LCTRL: return {VK_CONTROL, VK_LCONTROL};
    case SDLK_RCTRL: return {VK_CONTROL, VK_RCONTROL};
    case SDLK_LALT: return {VK_MENU, VK_LMENU};
    case SDLK_RALT: return {VK_MENU, VK_RMENU};
    default: break;
    }
    return {};
}

Uint32 TextureFormatFor(const PixelFormat& format) {
    switch (format.bitsPerPixel) {
    case 16: return format.greenMask == Format555.greenMask ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
    case 24: return SDL_PIXELFORMAT_BGR24;  // blue in the first byte, as the surface stores it
    case 32: return SDL_PIXELFORMAT_ARGB8888;
    default: return SDL_PIXELFORMAT_UNKNOWN;
    }
}

// Start-up timing for developers: with SAMPLE_GAME_FIRST_PRESENT set, the first picture shown
// writes the time since the process started to stderr; set to "exit", the program then ends at
// once (nothing is saved); set to "reset", the renderer's device is then reported lost, as a
// graphics driver does when it restarts. The start comes from the kernel's record, in its clock
// ticks. Every layout of the picture made for an output size is written to stderr too.
const char* FirstPresentMode() {
    const char* mode = std::getenv("SAMPLE_GAME_FIRST_PRESENT");
    return mode && *mode ? mode : nullptr;
}

void ReportFirstPresent() {
    const char* mode = FirstPresentMode();
    if (!mode) return;
    double sinceStart = -1;
    if (FILE* stat = std::fopen("/proc/self/stat", "r")) {
        char line[1024] = {};
        const size_t n = std::fread(line, 1, sizeof line - 1, stat);
        std::fclose(stat);
        line[n] = 0;
        // The fields after the command's closing parenthesis; the start time is the 20th of them.
        const char* field = std::strrchr(line, ')');
        for (int i = 0; field && i < 20; ++i) field = std::strchr(field + 1, ' ');
        timespec now{};
        if (field && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
            const double startSeconds = std::strtod(field + 1, nullptr) / static_cast<double>(sysconf(_SC_CLK_TCK));
            sinceStart = (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 - startSeconds) * 1000;
        }
    }
    std::fprintf(stderr, "first present: %.0f ms after process start\n", sinceStart);
    std::fflush(stderr);
    if (std::strcmp(mode, "exit") == 0) std::_Exit(0);
    if (std::strcmp(mode, "reset") == 0) {
        SDL_Event reset{};
        reset.type = SDL_RENDER_DEVICE_RESET;
        SDL_PushEvent(&reset);
    }
}

// How the picture is scaled to a size that is not a whole number of times its own. A graphics card
// draws the two passes through a texture a whole number of times the picture for next to nothing. A
// renderer that draws on the processor pays for every pixel of both, several times what the game
// costs; for it, below twice the picture's size the game scales the picture itself into a texture of
// the rectangle's size, the same picture for the price of one copy; from twice up the picture is
// drawn with nearest-neighbour alone, whose pixels then differ by one in two or more, as scaling it
// itself would cost more there than the rest of the drawing (docs/benchmarks.md).
// SAMPLE_GAME_SCALING=renderer or =processor forces either way.
enum class Scaling { Renderer, Processor };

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

Scaling ChooseScaling(const SDL_RendererInfo& info, std::string& what) {
    const bool onProcessor = DrawsOnProcessor(info, what);
    const char* forced = std::getenv("SAMPLE_GAME_SCALING");
    if (forced && std::strcmp(forced, "renderer") == 0) return Scaling::Renderer;
    if (forced && std::strcmp(forced, "processor") == 0) return Scaling::Processor;
    return onProcessor ? Scaling::Processor : Scaling::Renderer;
}

// Frame timing for developers: with SAMPLE_GAME_FRAME_TIMES set, every picture shown writes the
// wall-clock time it went to the screen to stderr ("present 1765843200123.456", in milliseconds
// since 1970), so that a script can line the frames up with the keys it sent.
void ReportPresent() {
    static const bool wanted = [] {
        const char* value = std::getenv("SAMPLE_GAME_FRAME_TIMES");
        return value && *value;
    }();
    if (!wanted) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::fprintf(stderr, "present %.3f\n", static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6);
}

class SdlBackend final : public Backend {
public:
    SdlBackend() : counterFrequency_(static_cast<double>(SDL_GetPerformanceFrequency())) { g_active = true; }

    ~SdlBackend() override {
        CloseWindow();
        for (sdl::Listener* listener : g_listeners)
            if (listener) listener->OnShutdown();
        lock_.Release();
        g_active = false;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool IsHeadless() const override { return false; }

    uint32_t Now() override { return static_cast<uint32_t>(SDL_GetTicks64()); }
    void Sleep(uint32_t ms) override {
        SDL_Delay(ms);
        if (ms > 0) pacer_.Waited();
    }

    void PumpEvents() override {
        bool closePosted = false;
        bool uncovered = false;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            for (sdl::Listener* listener : g_listeners)
                if (listener) listener->OnEvent(event);
            switch (event.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP: PostKey(event.key); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: PostMouseButton(event.button); break;
            case SDL_MOUSEMOTION:
                if (window_ && event.motion.windowID == SDL_GetWindowID(window_)) PostSetCursor();
                break;
            case SDL_QUIT:
                // Closing the last window brings both a close event and a quit: one WM_CLOSE.
                if (!closePosted) PostMessage(MainWindow(), WM_CLOSE);
                closePosted = true;
                break;
            case SDL_WINDOWEVENT: HandleWindowEvent(event.window, closePosted, uncovered); break;
            case SDL_RENDER_DEVICE_RESET:
                // The textures went with the device; the next present makes them again.
                DropIntermediate();
                if (texture_) SDL_DestroyTexture(texture_);
                texture_ = nullptr;
                break;
            default: break;
            }
        }
        // An inactive or paused game draws nothing new: what was uncovered or resized shows the last
        // picture again at once instead of staying black until the next frame.
        if (uncovered) ShowPicture();
        if (lock_.PollRaiseRequest()) RaiseWindow();
    }

    void WaitEvent() override {
        // Bounded, so raise requests from a second copy (not SDL events) are still seen.
        SDL_WaitEventTimeout(nullptr, 100);
        pacer_.Waited();
    }

    void StartTurn() override { WaitUntil(pacer_.TurnAt(PreciseMs())); }

    bool OpenWindow(const std::string& title, bool fullScreen, int width, int height) override {
        CloseWindow();
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // frames are paced here, not by the driver
        // Hidden until the engine shows it: the renderer may remake the window for its own kind of
        // drawing, which would otherwise show, hide and show it again.
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
        SDL_Rect place{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
                       width > 0 ? width : kPictureWidth, height > 0 ? height : kPictureHeight};
        if (fullScreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
            // SDL takes the window to be the size of the desktop as soon as it asks for full screen,
            // but only a window manager makes it so. Without one (a bare X server, a kiosk) the window
            // would keep the size asked for here while the picture is laid out for the desktop: only a
            // corner of it would show. Made the desktop's size from the start, it is right either way.
            SDL_Rect desktop{};
            if (SDL_GetDisplayBounds(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) place = desktop;
        }
        window_ = SDL_CreateWindow(ShiftJisToUtf8(title).c_str(), place.x, place.y, place.w, place.h, flags);
        if (!window_) {
            SDL_LogError(SDL_LOG_CATEGORY_VIDEO, "cannot create the window: %s", SDL_GetError());
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            SDL_LogError(SDL_LOG_CATEGORY_VIDEO, "cannot create a renderer: %s", SDL_GetError());
            CloseWindow();
            return false;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        limits_ = {info.max_texture_width, info.max_texture_height};
        scaling_ = ChooseScaling(info, rendererName_);
        if (!MakeTexture(SDL_PIXELFORMAT_RGB565, kPictureWidth, kPictureHeight)) {
            CloseWindow();
            return false;
        }
        fullScreen_ = fullScreen;
        mouseButtons_ = 0;
        SDL_StopTextInput();  // keys only: no input method popping up over the game
        return true;
    }

    void CloseWindow() override {
        if (g_displayLost) return;
        DropIntermediate();
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        texture_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
    }

    void ShowWindow() override {
        if (!window_) return;
        SDL_ShowWindow(window_);
        if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
        // Black while the game loads, until its first picture.
        ShowPicture();
    }

    void MinimizeWindow() override {
        if (window_ && !g_displayLost) SDL_MinimizeWindow(window_);
    }

    // The engine's screen is the picture; the window scales it.
    int ScreenWidth() override { return kPictureWidth; }
    int ScreenHeight() override { return kPictureHeight; }

    void SetCursorVisible(bool visible) override { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

    Point CursorPos() override {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        return PicturePixelAtWindow(x, y);
    }

    void PresentPrimary(const Surface& primary) override {
        if (!renderer_) return;
        const Uint32 format = TextureFormatFor(primary.Format());
        if (format == SDL_PIXELFORMAT_UNKNOWN) return;
        if (!texture_ || format != textureFormat_ || primary.Width() != textureWidth_ ||
            primary.Height() != textureHeight_) {
            if (!MakeTexture(format, primary.Width(), primary.Height())) return;
        }
        WaitUntil(pacer_.PresentAt(PreciseMs()));
        pacer_.Presented(PreciseMs());
        const bool first = !havePresented_;
        havePresented_ = true;
        // A still screen (the title, a menu) presents the same picture every frame. Drawing it again
        // would change nothing on the screen, yet a smoothed scale costs a software renderer (a
        // virtual or remote display) more processor time than the game itself.
        const size_t bytes = static_cast<size_t>(primary.Pitch()) * static_cast<size_t>(primary.Height());
        if (!AlreadyShown(primary.Bits(), bytes)) {
            shownBits_.assign(primary.Bits(), primary.Bits() + bytes);
            havePicture_ = true;
            textureCurrent_ = scaledCurrent_ = false;
            ShowPicture();
        }
        ReportPresent();
        if (first) {
            ReportFirstPresent();
            // The title plays no tune: the synthesiser is made behind it, off the way to its picture
            // and ready long before a stage asks for music.
            StartMidiSynthLoad();
        }
    }

    // The "vertical blank" is the next point of the present grid: waiting for it and then presenting
    // costs one wait, not two.
    Result WaitVerticalBlank() override {
        WaitUntil(pacer_.VerticalBlankAt(PreciseMs()));
        return Result::Ok;
    }

    int ShowMessageBox(const std::string& text, const std::string& file, const std::string& title,
                       uint32_t flags) override {
        // A quit request came while a box was up: the game is on its way out, and a box now would
        // only hold it up (start-up can have a box for every picture).
        if (closing_) return (flags & MB_YESNO) ? IDNO : IDOK;
        const int cursorShown = SDL_ShowCursor(SDL_QUERY);
        SDL_ShowCursor(SDL_ENABLE);
        const sdl::BoxOutcome outcome = sdl::RunMessageBox(window_, text, file, title, flags);
        SDL_ShowCursor(cursorShown);
        if (outcome.quit) {
            // The box took the request off SDL's queue: it ends the game as it would have without the box.
            closing_ = true;
            PostMessage(MainWindow(), WM_CLOSE);
        }
        return outcome.answer;
    }

    // SDL has no system beep; staying silent beats a noise the player did not expect.
    void Beep() override {}

    bool AcquireInstanceLock(const std::string& name) override {
        if (lock_.Acquire(name)) return true;
        // The copy that runs on is the one to look at; this one says why it ends.
        if (AskInstanceToRaise(name))
            std::fprintf(stderr, "sample-game: the game is already running; its window was brought to the front\n");
        else
            std::fprintf(stderr, "sample-game: the game is already running (its window did not answer)\n");
        return false;
    }

    void ReleaseInstanceLock() override { lock_.Release(); }

private:
    bool MakeTexture(Uint32 format, int width, int height) {
        DropIntermediate();
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!texture_) {
            SDL_LogError(SDL_LOG_CATEGORY_VIDEO, "cannot create the screen texture: %s", SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
        havePicture_ = false;
        textureCurrent_ = false;
        textureFormat_ = format;
        textureWidth_ = width;
        textureHeight_ = height;
        return true;
    }

    void DropIntermediate() {
        if (intermediate_) SDL_DestroyTexture(intermediate_);
        intermediate_ = nullptr;
        scaledByProcessor_ = false;
        fitOutputWidth_ = fitOutputHeight_ = 0;
    }

    // The bytes of a row of the picture shown last.
    int ShownPitch() const { return static_cast<int>(shownBits_.size() / static_cast<size_t>(textureHeight_)); }

    // The picture's texture holds the picture shown last.
    bool UpdatePictureTexture() {
        if (textureCurrent_) return true;
        textureCurrent_ = SDL_UpdateTexture(texture_, nullptr, shownBits_.data(), ShownPitch()) == 0;
        return textureCurrent_;
    }

    // The picture shown last, scaled into the streaming scaling texture.
    bool ScaleOnProcessor() {
        if (scaledCurrent_) return true;
        converted_.resize(static_cast<size_t>(textureWidth_) * static_cast<size_t>(textureHeight_));
        if (SDL_ConvertPixels(textureWidth_, textureHeight_, textureFormat_, shownBits_.data(), ShownPitch(),
                              SDL_PIXELFORMAT_ARGB8888, converted_.data(), textureWidth_ * 4) != 0)
            return false;
        void* pixels = nullptr;
        int scaledPitch = 0;
        if (SDL_LockTexture(intermediate_, nullptr, &pixels, &scaledPitch) != 0) return false;
        scaler_.Scale(converted_.data(), textureWidth_, static_cast<uint32_t*>(pixels), scaledPitch / 4);
        SDL_UnlockTexture(intermediate_);
        scaledCurrent_ = true;
        return true;
    }

    // The layout follows the output's size. The intermediate picture of a smoothed scale is made
    // again only when that size changes, not for every picture shown.
    void UpdateScaleMode() {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || (w == fitOutputWidth_ && h == fitOutputHeight_)) return;
        DropIntermediate();
        fitOutputWidth_ = w;
        fitOutputHeight_ = h;
        fit_ = FitPicture(w, h, textureWidth_, textureHeight_, limits_);
        MakeIntermediate();
        if (FirstPresentMode()) {
            int iw = 0, ih = 0;
            if (intermediate_) SDL_QueryTexture(intermediate_, nullptr, nullptr, &iw, &ih);
            std::string how = fit_.step == 0        ? "shrunk with nearest-neighbour"
                              : !fit_.smooth        ? "nearest-neighbour, " + std::to_string(fit_.step) + " times"
                              : !intermediate_     ? "nearest-neighbour alone"
                              : scaledByProcessor_ ? "scaled by the processor"
                                                   : "two passes on the renderer";
            if (intermediate_) how += ", scaling texture " + std::to_string(iw) + "x" + std::to_string(ih);
            std::fprintf(stderr, "picture at %dx%d+%d+%d on %dx%d: %s (renderer %s)\n", fit_.width, fit_.height, fit_.x,
                         fit_.y, w, h, how.c_str(), rendererName_.c_str());
        }
    }

    void MakeIntermediate() {
        if (!fit_.smooth) return;
        if (scaling_ == Scaling::Processor) {
            if (fit_.width >= 2 * textureWidth_ || !FitsScalingTexture(fit_.width, fit_.height, limits_)) return;
            intermediate_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, fit_.width,
                                              fit_.height);
            if (!intermediate_) {
                SDL_LogWarn(SDL_LOG_CATEGORY_VIDEO, "cannot create the scaling texture: %s", SDL_GetError());
                return;
            }
            SDL_SetTextureBlendMode(intermediate_, SDL_BLENDMODE_NONE);
            scaler_.Prepare(textureWidth_, textureHeight_, fit_.width, fit_.height, fit_.step);
            scaledByProcessor_ = true;
            scaledCurrent_ = false;
            return;
        }
        // Drawn in the window's own format, a software renderer smooths it without a conversion.
        const Uint32 windowFormat = SDL_GetWindowPixelFormat(window_);
        const Uint32 format = SDL_BYTESPERPIXEL(windowFormat) == 4 ? windowFormat : Uint32{SDL_PIXELFORMAT_ARGB8888};
        intermediate_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, fit_.step * textureWidth_,
                                          fit_.step * textureHeight_);
        if (!intermediate_) {
            // Shown with nearest-neighbour alone: pixels of uneven sizes, but the whole rectangle.
            SDL_LogWarn(SDL_LOG_CATEGORY_VIDEO, "cannot create the scaling texture: %s", SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(intermediate_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(intermediate_, SDL_ScaleModeLinear);
    }

    // The texture's picture scaled into the window, or black before the first one.
    void ShowPicture() {
        if (!renderer_) return;
        const bool picture = havePicture_ && texture_;
        SDL_Texture* shown = texture_;
        if (picture) {
            UpdateScaleMode();
            // Scaled by the processor, the picture's own texture is not drawn: it is filled only
            // when it is.
            if (scaledByProcessor_ && ScaleOnProcessor()) {
                shown = intermediate_;
            } else if (!UpdatePictureTexture()) {
                // Nothing to draw it from; left black.
                shown = nullptr;
            } else if (intermediate_ && !scaledByProcessor_ && SDL_SetRenderTarget(renderer_, intermediate_) == 0) {
                SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
                SDL_SetRenderTarget(renderer_, nullptr);
                shown = intermediate_;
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

    // The window shows these bytes already, laid out for the output's present size.
    bool AlreadyShown(const uint8_t* bits, size_t bytes) const {
        int w = 0, h = 0;
        return havePicture_ && texture_ && shownBits_.size() == bytes &&
               SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w == fitOutputWidth_ && h == fitOutputHeight_ &&
               std::memcmp(shownBits_.data(), bits, bytes) == 0;
    }

    // The picture's pixel under a point of the window. The window's coordinates are scaled to the
    // output's pixels first: they differ on a high-density screen.
    Point PicturePixelAtWindow(int x, int y) const {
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

    double PreciseMs() const { return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / counterFrequency_; }

    void WaitUntil(double target) const {
        for (;;) {
            const double left = target - PreciseMs();
            if (left <= 0) return;
            SDL_Delay(static_cast<Uint32>(std::ceil(left)));
        }
    }

    Point ClampToPicture(int x, int y) const {
        const int w = texture_ ? textureWidth_ : kPictureWidth;
        const int h = texture_ ? textureHeight_ : kPictureHeight;
        return {std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)};
    }

    void PostKey(const SDL_KeyboardEvent& event) {
        const VirtualKey key = MapKey(event.keysym);
        if (!key.vk) return;
        const bool down = event.type == SDL_KEYDOWN;
        const bool alt = (event.keysym.mod & KMOD_ALT) != 0;
        // What the engine's window procedure leaves alone: anything with Alt, Alt itself, and F10.
        const bool system = alt || key.vk == VK_MENU || key.vk == VK_F10;
        uint32_t lParam = 1u | (static_cast<uint32_t>(key.side) << 16);
        if (alt) lParam |= 1u << 29;
        if (!down)
            lParam |= (1u << 30) | (1u << 31);
        else if (event.repeat)
            lParam |= 1u << 30;
        const uint32_t message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
        PostMessage(MainWindow(), message, static_cast<uintptr_t>(key.vk), static_cast<intptr_t>(lParam));
    }

    void PostMouseButton(const SDL_MouseButtonEvent& event) {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        uint32_t message;
        uintptr_t mask;
        if (event.button == SDL_BUTTON_LEFT) {
            message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
            mask = 0x0001;
        } else if (event.button == SDL_BUTTON_RIGHT) {
            message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
            mask = 0x0002;
        } else {
            return;
        }
        // The buttons held as of this event, not as of now: the release may already be queued.
        mouseButtons_ = down ? (mouseButtons_ | mask) : (mouseButtons_ & ~mask);
        const Point p = PicturePixelAtWindow(event.x, event.y);
        PostMessage(MainWindow(), message, mouseButtons_,
                    static_cast<intptr_t>(static_cast<uint32_t>(p.x & 0xFFFF) | (static_cast<uint32_t>(p.y & 0xFFFF) << 16)));
    }

    // The pointer over the window asks the window which cursor to show, as it does on every move:
    // a full-screen engine answers with none.
    void PostSetCursor() {
        constexpr intptr_t kClientArea = 1;
        PostMessage(MainWindow(), WM_SETCURSOR, 0, kClientArea);
    }

    void HandleWindowEvent(const SDL_WindowEvent& event, bool& closePosted, bool& uncovered) {
        if (!window_ || event.windowID != SDL_GetWindowID(window_)) return;
        switch (event.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: uncovered = true; break;
        case SDL_WINDOWEVENT_CLOSE:
            if (!closePosted) PostMessage(MainWindow(), WM_CLOSE);
            closePosted = true;
            break;
        case SDL_WINDOWEVENT_ENTER: PostSetCursor(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: NotifyActivation(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: NotifyActivation(false); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            NotifyActivation(false);
            // A full-screen program that is minimised gives up its display, and with it its surfaces.
            if (fullScreen_) LoseAllSurfaces();
            break;
        default: break;
        }
    }

    void RaiseWindow() {
        SDL_LogDebug(SDL_LOG_CATEGORY_APPLICATION, "another copy asked for the window");
        if (!window_) return;
        SDL_RestoreWindow(window_);
        SDL_RaiseWindow(window_);
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Uint32 textureFormat_ = SDL_PIXELFORMAT_UNKNOWN;
    int textureWidth_ = 0, textureHeight_ = 0;
    // The layout for the output size it was made for (0 by 0: none yet), and the texture the
    // picture is scaled up into when it is smoothed.
    PictureFit fit_;
    int fitOutputWidth_ = 0, fitOutputHeight_ = 0;
    SDL_Texture* intermediate_ = nullptr;
    Scaling scaling_ = Scaling::Renderer;
    std::string rendererName_;  // and its rasterizer's, for the layout's report
    TextureLimits limits_;
    // The scaling texture is a streaming one of the rectangle's size, which this fills.
    bool scaledByProcessor_ = false;
    bool scaledCurrent_ = false;  // it holds the picture shown last
    SharpScaler scaler_;
    std::vector<uint32_t> converted_;  // that picture in 32 bits
    bool fullScreen_ = false;
    bool closing_ = false;  // a quit request ended a message box
    uintptr_t mouseButtons_ = 0;  // MK_LBUTTON / MK_RBUTTON as of the button events taken so far

    double counterFrequency_;
    FramePacer pacer_;
    bool havePresented_ = false;
    bool havePicture_ = false;  // the last picture presented is in shownBits_
    bool textureCurrent_ = false;  // and in the picture's texture
    std::vector<uint8_t> shownBits_;  // that picture's bytes

    InstanceLock lock_;
};

}  // namespace

bool InstallRealBackend() {
    // One SDL backend at a time: the old one shuts its subsystems down as it goes.
    if (HasBackend() && dynamic_cast<SdlBackend*>(&CurrentBackend())) InstallBackend(nullptr);
    // Not even tried without a display named: the drivers would only print their own failures.
    if (!UserChoseVideoDriver() && !Named("DISPLAY") && !Named("WAYLAND_DISPLAY")) {
        g_lastError = NoDisplayReason();
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        g_lastError = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    // Without a display SDL falls back to drawing into memory: the game would run unseen, holding
    // its single-copy lock. Only a driver the user asked for by name may do that.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!UserChoseVideoDriver() && driver && ShowsNoWindow(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        g_lastError = NoDisplayReason();
        return false;
    }
    InstallBackend(std::make_unique<SdlBackend>());
    EndOnHangUp();
    EndWhenDisplayIsLost();
    // Neither is fatal: without an audio device the game runs silent, without sticks on the keys.
    // The sound libraries' own complaints about a missing device are kept off the terminal.
    QuietSoundLibraries();
    if (!StartRealAudio()) std::fprintf(stderr, "sample-game: no sound device; the game runs without sound\n");
    StartRealJoysticks();
    return true;
}

std::string RealBackendError() { return g_lastError; }

namespace sdl {

bool AddListener(Listener* listener) {
    if (!listener) return false;
    for (Listener*& slot : g_listeners)
        if (slot == listener) return true;
    for (Listener*& slot : g_listeners) {
        if (!slot) {
            slot = listener;
            return true;
        }
    }
    return false;
}

void RemoveListener(Listener* listener) {
    for (Listener*& slot : g_listeners)
        if (slot == listener) slot = nullptr;
}

bool Active() { return g_active; }

}  // namespace sdl

}  // namespace plat
