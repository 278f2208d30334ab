// Starting the real backend: the checks that a display is there to show the window on (SDL would
// otherwise fall back to drawing unseen), then the window's backend (sdl_window.cpp, which opens the
// sound device and the sticks with its window) and the ways the game is ended from outside (a
// stop signal, a lost display, a refused request).
#include <SDL.h>

#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/quote.h"
#include "platform/real.h"
#include "platform/sdl/sdl_lost_display.h"
#include "platform/sdl/sdl_stop_signals.h"
#include "platform/sdl/sdl_x_errors.h"
#include "platform/sdl/sdl_window.h"

namespace plat {

namespace {

std::string g_lastError;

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
    // Each display named, so that a mistyped name or a server that has gone shows in the line itself.
    std::string named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!Named(variable)) continue;
        named += named.empty() ? " (" : ", ";
        named += std::string(variable) + " '" + QuoteName(SDL_getenv(variable)) + "'";
    }
    return "no display to show the game on: none of the displays named could be opened" + named + ")";
}

}  // namespace

bool InstallRealBackend(const RealBackendOptions& options) {
    // One SDL backend at a time: the old one shuts its subsystems down as it goes.
    if (sdl::Active()) InstallBackend(nullptr);
    // Not even tried without a display named: the drivers would only print their own failures.
    if (!UserChoseVideoDriver() && !Named("DISPLAY") && !Named("WAYLAND_DISPLAY")) {
        g_lastError = NoDisplayReason();
        return false;
    }
    // Before SDL's video starts, so that SDL takes it for the handler to hand errors on to and to put
    // back when its video stops (sdl_x_errors.h).
    if (Named("DISPLAY")) sdl::EndOnRefusedRequests();
    // Before SDL's events start, which would otherwise put SDL's own handlers in.
    sdl::EndOnStopSignals();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        // SDL's word may hold SDL_VIDEODRIVER's value ("... not available").
        g_lastError = "cannot start the video system: " + QuoteName(SDL_GetError());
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
    InstallBackend(sdl::MakeWindowBackend(options));
    sdl::EndWhenDisplayIsLost();
    return true;
}

std::string RealBackendError() { return g_lastError; }

}  // namespace plat
