#include "platform/sdl/sdl_x_errors.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

#include <cstring>

namespace plat::sdl {

namespace {

// SDL's own handler, which puts the display back as it was and then hands the error on.
XErrorHandler g_before = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return g_before ? g_before(display, error) : 0;
}

}  // namespace

// Through the library copy SDL opened (RTLD_NOLOAD: never a second one); after SDL has put its own
// handler in, which this one hands every other error to.
void PassOverEventsToClosedWindows() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) return;
    if (auto set = reinterpret_cast<XErrorHandler (*)(XErrorHandler)>(dlsym(x11, "XSetErrorHandler")))
        g_before = set(&OnXError);
}

}  // namespace plat::sdl
