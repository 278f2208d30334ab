#include "platform/sdl/sdl_x_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/sdl/sdl_lost_display.h"
#include "platform/sdl/sdl_x11.h"

namespace plat::sdl {

namespace {

// The X library's names for an error and a core request. Its own default handler asks them from
// inside the error handler too: they are looked up locally, with no request to the server.
using ErrorText = int (*)(Display*, int, char*, int);
using DatabaseText = int (*)(Display*, const char*, const char*, const char*, char*, int);
ErrorText g_errorText = nullptr;
DatabaseText g_databaseText = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    char name[96] = "";
    if (g_errorText) g_errorText(display, error->error_code, name, sizeof name);
    if (name[0] == '\0') std::snprintf(name, sizeof name, "error %d", error->error_code);
    // Core requests are numbered below 128 and have names; an extension's carry its own number
    // after a dot.
    char request[64] = "";
    if (error->request_code < 128 && g_databaseText) {
        char number[8];
        std::snprintf(number, sizeof number, "%d", error->request_code);
        g_databaseText(display, "XRequest", number, "", request, sizeof request);
    }
    if (request[0] == '\0')
        std::snprintf(request, sizeof request, error->request_code < 128 ? "%d" : "%d.%d", error->request_code,
                      error->minor_code);
    // A window gone under the game is the likely cause of a refusal about a window or a drawable,
    // an extension's included.
    const bool aboutAWindow = std::strstr(name, "BadWindow") || std::strstr(name, "BadDrawable");
    std::string why = "the display " + DisplayName();
    why += " refused the game's request ";
    why += request;
    why += ": ";
    why += name;
    if (aboutAWindow) why += "; another program may have closed one of its windows";
    EndWithoutTheDisplay(why.c_str());
}

}  // namespace

// SDL's own handler only restores a changed display mode (the game keeps the desktop's) before it
// hands the error on.
void EndOnRefusedRequests() {
    g_errorText = reinterpret_cast<ErrorText>(X11Function("XGetErrorText"));
    g_databaseText = reinterpret_cast<DatabaseText>(X11Function("XGetErrorDatabaseText"));
    if (auto set = reinterpret_cast<XErrorHandler (*)(XErrorHandler)>(X11Function("XSetErrorHandler"))) set(&OnXError);
}

}  // namespace plat::sdl
