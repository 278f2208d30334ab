#include "platform/sdl/sdl_x11.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstring>

namespace plat::sdl {

// The library stays loaded: what is set in it (the error handlers) must outlive SDL's use of it.
void* X11Function(const char* name) {
    int open = RTLD_NOW;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || std::strcmp(driver, "x11") != 0) return nullptr;
        open |= RTLD_NOLOAD;
    }
    void* x11 = dlopen("libX11.so.6", open);
    return x11 ? dlsym(x11, name) : nullptr;
}

}  // namespace plat::sdl
