// The test hooks of SAMPLE_GAME_FIRST_PRESENT (sdl_test_hooks.h).
#include "platform/sdl/sdl_test_hooks.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/sdl/sdl_reports.h"

namespace plat::sdl {

void RunFirstPresentTestHook() {
    // FirstPresentMode gives null for an unset or empty variable, so the hook does nothing then.
    const char* mode = FirstPresentMode();
    if (!mode) return;
    if (std::strcmp(mode, "exit") == 0) std::_Exit(0);
    if (std::strcmp(mode, "reset") == 0) {
        SDL_Event reset{};
        // PumpEvents answers this event by dropping the picture's textures; the next Accept finds
        // none and makes them again.
        reset.type = SDL_RENDER_DEVICE_RESET;
        SDL_PushEvent(&reset);
    }
}

}  // namespace plat::sdl
