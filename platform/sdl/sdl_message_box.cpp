#include "platform/sdl/sdl_message_box.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/display.h"
#include "platform/key_translation.h"
#include "platform/message_box.h"
#include "platform/stop_signals.h"
#include "platform/text.h"
#include "platform/types.h"

namespace plat::sdl {

namespace {

constexpr Uint32 kWaitMs = 250;
constexpr int kScreenMargin = 32;  // of the display, left round the box

// The most a box may measure on the display: the display less a margin, and in height only the part
// of it no panel takes. A display that cannot say counts as 640x480.
Size RoomOn(int display) {
    SDL_Rect whole{}, usable{};
    if (SDL_GetDisplayBounds(display, &whole) != 0 || whole.w <= 64 || whole.h <= 64) whole = {0, 0, 640, 480};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.h <= 64) usable = whole;
    return {whole.w - kScreenMargin, usable.h - kScreenMargin};
}

bool IsQuitRequest(const SDL_Event& e, Uint32 ownerId) {
    if (e.type == SDL_QUIT) return true;
    return ownerId != 0 && e.type == SDL_WINDOWEVENT && e.window.windowID == ownerId &&
           e.window.event == SDL_WINDOWEVENT_CLOSE;
}

// Input the box takes from every window while it is up, and that nobody gets afterwards. Releases
// are not among them: a key or button held down before the box is let go for the game too.
bool TakenByTheBox(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL: return true;
    default: return false;
    }
}

Uint32 WindowOf(const SDL_Event& e) {
    switch (e.type) {
    case SDL_WINDOWEVENT: return e.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return e.key.windowID;
    case SDL_MOUSEMOTION: return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID;
    case SDL_MOUSEWHEEL: return e.wheel.windowID;
    default: return 0;
    }
}

// Everything SDL has queued so far, in order.
std::vector<SDL_Event> TakeQueuedEvents() {
    SDL_PumpEvents();
    std::vector<SDL_Event> events;
    SDL_Event batch[64];
    for (;;) {
        const int n = SDL_PeepEvents(batch, 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (n <= 0) break;
        events.insert(events.end(), batch, batch + n);
    }
    return events;
}

class BoxWindow {
public:
    BoxWindow(SDL_Window* owner, int display, const MessageBoxView& view, const std::string& title) {
        // A box the memory left has no room to draw is not shown: its line on standard error says it.
        // Memory too short for the game's own screen, which a box then says, is too short for the box.
        picture_ = TryMakeSurface(SurfaceKind::OffScreen, view.Width(), view.Height(), Format888, true);
        if (!picture_) return;
        view.Draw(*picture_);
        const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
        window_ = SDL_CreateWindow(ShiftJisToUtf8(title).c_str(), centred, centred, view.Width(), view.Height(),
                                   SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP);
        if (!window_) return;
        // The window's surface is made while the window is hidden: SDL may back it with a renderer,
        // which remakes the window as another X window. Shown first, the box would be on the screen
        // for a moment as a window the game then destroys itself, and another program that closed
        // the box it saw would leave the game waiting on the one that replaced it. The owner is
        // named after that, on the window that stays.
        SDL_GetWindowSurface(window_);
        if (owner) SDL_SetWindowModalFor(window_, owner);
        SDL_ShowWindow(window_);
        // A window manager hands the keyboard to a new window; without one, the box takes it.
        SDL_RaiseWindow(window_);
        SDL_SetWindowInputFocus(window_);
        Present();
    }
    ~BoxWindow() {
        if (window_) SDL_DestroyWindow(window_);
    }
    BoxWindow(const BoxWindow&) = delete;
    BoxWindow& operator=(const BoxWindow&) = delete;

    bool Open() const { return window_ != nullptr; }
    Uint32 Id() const { return window_ ? SDL_GetWindowID(window_) : 0; }

    void Present() {
        SDL_Surface* target = SDL_GetWindowSurface(window_);
        if (!target) return;
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(picture_->Bits(), picture_->Width(), picture_->Height(),
                                                                 32, picture_->Pitch(), SDL_PIXELFORMAT_RGB888);
        if (!source) return;
        SDL_BlitSurface(source, nullptr, target, nullptr);
        SDL_FreeSurface(source);
        SDL_UpdateWindowSurface(window_);
    }

private:
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Surface> picture_;
};

// The owner gets the keyboard back: without a window manager the focus would otherwise stay with
// the box's closed window, and no key would reach the game.
void GiveFocusBack(SDL_Window* owner) {
    if (!owner) return;
    const Uint32 flags = SDL_GetWindowFlags(owner);
    if (!(flags & SDL_WINDOW_SHOWN) || (flags & SDL_WINDOW_MINIMIZED)) return;
    SDL_RaiseWindow(owner);
    SDL_SetWindowInputFocus(owner);
}

}  // namespace

BoxOutcome RunMessageBox(SDL_Window* owner, const std::string& text, const std::string& file, const std::string& title,
                         uint32_t flags) {
    BoxOutcome outcome;
    const Uint32 ownerId = owner ? SDL_GetWindowID(owner) : 0;
    const int display = owner ? std::max(0, SDL_GetWindowDisplayIndex(owner)) : 0;
    const Size room = RoomOn(display);
    const MessageBoxView view(text, flags, room.cx, file, room.cy);
    outcome.answer = view.CancelAnswer();

    // What was queued before the box is the game's: a key pressed then does not answer the box.
    std::vector<SDL_Event> held = TakeQueuedEvents();
    const auto quit =
        std::remove_if(held.begin(), held.end(), [ownerId](const SDL_Event& e) { return IsQuitRequest(e, ownerId); });
    outcome.quit = quit != held.end() || StopSignalTaken() != 0;
    held.erase(quit, held.end());

    if (!outcome.quit && view.Ready()) {
        BoxWindow box(owner, display, view, title);
        const Uint32 boxId = box.Id();
        int pressed = 0;  // the button the mouse went down on
        bool done = !box.Open();
        while (!done) {
            SDL_Event e;
            // A stop signal ends the box as a quit request does; the wait is bounded to see it.
            if (StopSignalTaken() != 0) {
                outcome.quit = true;
                break;
            }
            if (!SDL_WaitEventTimeout(&e, kWaitMs)) continue;
            if (IsQuitRequest(e, ownerId)) {
                outcome.quit = true;
                break;
            }
            const Uint32 window = WindowOf(e);
            if (e.type == SDL_KEYDOWN) {
                // The keyboard is the box's, whichever window the keys were sent to.
                const VirtualKey key = NamedKey(static_cast<uint32_t>(e.key.keysym.sym));
                const int answer = e.key.repeat ? 0 : view.AnswerForKey(key.vk);
                if (answer) {
                    outcome.answer = answer;
                    done = true;
                }
            } else if (window == boxId && e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
                pressed = view.AnswerAt(e.button.x, e.button.y);
            } else if (window == boxId && e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
                if (pressed && view.AnswerAt(e.button.x, e.button.y) == pressed) {
                    outcome.answer = pressed;
                    done = true;
                }
                pressed = 0;
            } else if (window == boxId && e.type == SDL_WINDOWEVENT) {
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) done = true;
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                    box.Present();
            } else if (!TakenByTheBox(e) && (window != boxId || e.type == SDL_KEYUP)) {
                held.push_back(e);
            }
        }
    }
    if (!held.empty()) SDL_PeepEvents(held.data(), static_cast<int>(held.size()), SDL_ADDEVENT, 0, 0);
    if (!outcome.quit) GiveFocusBack(owner);
    return outcome;
}

}  // namespace plat::sdl
