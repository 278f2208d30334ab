#include "platform/sdl/sdl_x11.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstring>

namespace plat::sdl {

void* X11Function(const char* name) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return nullptr;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    return x11 ? dlsym(x11, name) : nullptr;
}

}  // namespace plat::sdl
