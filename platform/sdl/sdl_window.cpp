// The real backend's window and its events: one SDL window showing the primary surface (through
// sdl_picture.cpp), SDL's events turned into the window messages the engine's window procedure
// expects (keys through sdl_keys.cpp, the mouse, the window's own changes, quit requests), the
// frames' pacing (through frame_pacer.h), message boxes, the single-copy lock, and the sound output
// and sticks it opens with its first window (sdl_devices.h).
#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/frame_pacer.h"
#include "platform/instance_lock.h"
#include "platform/midi.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_devices.h"
#include "platform/sdl/sdl_failure.h"
#include "platform/sdl/sdl_lost_display.h"
#include "platform/sdl/sdl_message_box.h"
#include "platform/sdl/sdl_picture.h"
#include "platform/sdl/sdl_reports.h"
#include "platform/sdl/sdl_test_hooks.h"
#include "platform/standard_error.h"
#include "platform/stop_signals.h"
#include "platform/text.h"

namespace plat::sdl {

namespace {

bool g_active = false;

// The longest the game waits, for an event or in a rest, before it looks for a stop signal again.
constexpr uint32_t kLookAtStopsMs = 100;

class SdlBackend final : public Backend {
public:
    explicit SdlBackend(const RealBackendOptions& options)
        : loadSynthAfterFirstPicture_(options.loadSynthAfterFirstPicture),
          counterFrequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {
        g_active = true;
    }

    ~SdlBackend() override {
        CloseWindow();
        StopRealJoysticks();
        StopRealAudio();
        lock_.Release();
        g_active = false;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool IsHeadless() const override { return false; }

    uint32_t Now() override { return static_cast<uint32_t>(SDL_GetTicks64()); }
    // In slices: a stop signal wakes no SDL_Delay, and a long rest must not hold the game's end up.
    void Sleep(uint32_t ms) override {
        for (uint32_t left = ms; left > 0 && StopSignalTaken() == 0;) {
            const uint32_t slice = std::min(left, kLookAtStopsMs);
            SDL_Delay(slice);
            left -= slice;
        }
        if (ms > 0) pacer_.Waited();
    }

    void PumpEvents() override {
        bool closePosted = false;
        bool uncovered = false;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP: keys_.Post(event.key); break;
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
            case SDL_RENDER_DEVICE_RESET: picture_.DropTextures(); break;
            default: break;
            }
        }
        // A stop signal is the quit SDL's own handler would have queued.
        if (StopSignalTaken() != 0 && !stopPosted_) {
            stopPosted_ = true;
            if (!closePosted) PostMessage(MainWindow(), WM_CLOSE);
            closePosted = true;
        }
        // An inactive or paused game draws nothing new: what was uncovered or resized shows the last
        // picture again at once instead of staying black until the next frame.
        if (uncovered) picture_.Show();
        if (lock_.PollRaiseRequest()) RaiseWindow();
    }

    void WaitEvent() override {
        // Bounded, so raise requests from a second copy and stop signals (not SDL events) are still
        // seen.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(kLookAtStopsMs));
        pacer_.Waited();
    }

    void StartTurn() override { WaitUntil(pacer_.TurnAt(PreciseMs())); }

    bool OpenWindow(const std::string& title, bool fullScreen, int width, int height) override {
        CloseWindow();
        if (!devicesOpened_) OpenDevices();
        // Hidden until the engine shows it, once its renderer is made: a window whose renderer cannot
        // be made is closed unseen, and none shows unpainted.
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
        // Made for OpenGL, the renderer's first choice, from the start: SDL then loads OpenGL's driver
        // before it makes the window. Made plainly, the window would be made again for OpenGL by the
        // renderer, with the driver loaded in between, while another program could already find it
        // (an X window, hidden or not, carries the game's process id from the moment it is made).
        // After that load the system's OpenGL library reads an answer from the display without
        // looking whether one came, and crashes if the display was lost meanwhile; so the load is
        // over before any window of the game exists, and a display lost from then on is the game's to
        // see. Without OpenGL the window is made plainly, for another renderer.
        const std::string utf8Title = ShiftJisToUtf8(title);
        const auto make = [&](Uint32 with) {
            SDL_ClearError();
            return SDL_CreateWindow(utf8Title.c_str(), place.x, place.y, place.w, place.h, with);
        };
        window_ = make(flags | SDL_WINDOW_OPENGL);
        if (!window_) window_ = make(flags);
        if (!window_) {
            Say("cannot make the game's window: " + FailureReason());
            return false;
        }
        if (!picture_.Open(window_)) {
            CloseWindow();
            return false;
        }
        fullScreen_ = fullScreen;
        mouseButtons_ = 0;
        SDL_StopTextInput();  // keys only: no input method popping up over the game
        return true;
    }

    void CloseWindow() override {
        if (DisplayGivenUp()) return;
        picture_.Close();
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
    }

    void ShowWindow() override {
        if (!window_) return;
        SDL_ShowWindow(window_);
        if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
        // Black while the game loads, until its first picture.
        picture_.Show();
    }

    void MinimizeWindow() override {
        if (window_ && !DisplayGivenUp()) SDL_MinimizeWindow(window_);
    }

    // The engine's screen is the picture; the window scales it.
    int ScreenWidth() override { return kPictureWidth; }
    int ScreenHeight() override { return kPictureHeight; }

    void SetCursorVisible(bool visible) override { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

    Point CursorPos() override {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        return picture_.PixelAtWindow(x, y);
    }

    void PresentPrimary(const Surface& primary) override {
        if (!picture_.Accept(primary)) return;
        WaitUntil(pacer_.PresentAt(PreciseMs()));
        pacer_.Presented(PreciseMs());
        const bool first = !havePresented_;
        havePresented_ = true;
        picture_.Present(primary);
        ReportPresent();
        if (first) {
            ReportFirstPresent();
            RunFirstPresentTestHook();
            // The game asked for it (RealBackendOptions): behind its first picture, off the way to it.
            if (loadSynthAfterFirstPicture_) StartMidiSynthLoad();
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
        if (closing_ || StopSignalTaken() != 0) return (flags & MB_YESNO) ? IDNO : IDOK;
        const int cursorShown = SDL_ShowCursor(SDL_QUERY);
        SDL_ShowCursor(SDL_ENABLE);
        const BoxOutcome outcome = RunMessageBox(window_, text, file, title, flags);
        SDL_ShowCursor(cursorShown);
        if (outcome.quit) {
            // The box took the request off SDL's queue, or ended at a stop signal: it ends the game as
            // it would have without the box.
            closing_ = true;
            stopPosted_ = true;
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
            Say("the game is already running; its window was brought to the front");
        else
            Say("the game is already running (its window did not answer)");
        return false;
    }

    void ReleaseInstanceLock() override { lock_.Release(); }

private:
    double PreciseMs() const { return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / counterFrequency_; }

    void WaitUntil(double target) const {
        for (;;) {
            const double left = target - PreciseMs();
            if (left <= 0) return;
            SDL_Delay(static_cast<Uint32>(std::ceil(left)));
        }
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
        const Point p = picture_.PixelAtWindow(event.x, event.y);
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

    // Neither is fatal: without an audio device the game runs silent, without sticks on the keys.
    void OpenDevices() {
        devicesOpened_ = true;
        if (!StartRealAudio()) Say("no sound device; the game runs without sound");
        StartRealJoysticks();
    }

    void RaiseWindow() {
        SDL_LogDebug(SDL_LOG_CATEGORY_APPLICATION, "another copy asked for the window");
        if (!window_) return;
        SDL_RestoreWindow(window_);
        SDL_RaiseWindow(window_);
    }

    const bool loadSynthAfterFirstPicture_;
    SDL_Window* window_ = nullptr;
    PictureView picture_;
    KeyMessages keys_;
    bool fullScreen_ = false;
    bool devicesOpened_ = false;
    bool closing_ = false;  // a quit request ended a message box
    bool stopPosted_ = false;  // the close request a stop signal makes is on its way
    uintptr_t mouseButtons_ = 0;  // MK_LBUTTON / MK_RBUTTON as of the button events taken so far

    double counterFrequency_;
    FramePacer pacer_;
    bool havePresented_ = false;

    InstanceLock lock_;
};

}  // namespace

std::unique_ptr<Backend> MakeWindowBackend(const RealBackendOptions& options) {
    return std::make_unique<SdlBackend>(options);
}

bool Active() { return g_active; }

}  // namespace plat::sdl
