#include "platform/sdl/sdl_x_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include "platform/sdl/sdl_x11.h"

namespace plat::sdl {

namespace {

// SDL's own handler, which puts the display back as it was and then hands the error on.
XErrorHandler g_before = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return g_before ? g_before(display, error) : 0;
}

}  // namespace

// After SDL has put its own handler in, which this one hands every other error to.
void PassOverEventsToClosedWindows() {
    if (auto set = reinterpret_cast<XErrorHandler (*)(XErrorHandler)>(X11Function("XSetErrorHandler")))
        g_before = set(&OnXError);
}

}  // namespace plat::sdl
