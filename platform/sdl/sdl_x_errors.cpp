#include "platform/sdl/sdl_x_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "platform/sdl/sdl_lost_display.h"
#include "platform/sdl/sdl_x11.h"

namespace plat::sdl {

namespace {

// The core protocol's error names, by code. Asking the X library for a name would be a call to it
// from inside its error handler.
const char* ErrorName(int code) {
    static constexpr const char* kNames[] = {
        "Success",  "BadRequest", "BadValue",       "BadWindow", "BadPixmap", "BadAtom",
        "BadCursor", "BadFont",   "BadMatch",       "BadDrawable", "BadAccess", "BadAlloc",
        "BadColor", "BadGC",      "BadIDChoice",    "BadName",   "BadLength", "BadImplementation",
    };
    return code >= 0 && code < static_cast<int>(std::size(kNames)) ? kNames[code] : nullptr;
}

int OnXError(Display*, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    char name[32];
    const char* known = ErrorName(error->error_code);
    if (known)
        std::snprintf(name, sizeof name, "%s", known);
    else
        std::snprintf(name, sizeof name, "error %d", error->error_code);
    // Core requests are numbered below 128; an extension's carry its own number after a dot.
    char request[32];
    if (error->request_code < 128)
        std::snprintf(request, sizeof request, "%d", error->request_code);
    else
        std::snprintf(request, sizeof request, "%d.%d", error->request_code, error->minor_code);
    const bool aboutAWindow = error->error_code == BadWindow || error->error_code == BadDrawable;
    const char* display = std::getenv("DISPLAY");
    char why[256];
    std::snprintf(why, sizeof why, "the display %s refused one of the game's requests (%s, request %s)%s",
                  display && *display ? display : "(unnamed)", name, request,
                  aboutAWindow ? ": another program may have closed one of its windows" : "");
    EndWithoutTheDisplay(why);
}

}  // namespace

// SDL's own handler only restores a changed display mode (the game keeps the desktop's) before it
// hands the error on.
void EndOnRefusedRequests() {
    if (auto set = reinterpret_cast<XErrorHandler (*)(XErrorHandler)>(X11Function("XSetErrorHandler"))) set(&OnXError);
}

}  // namespace plat::sdl
