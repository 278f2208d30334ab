// Loaded into the real game (LD_PRELOAD) to stand for an X server that goes away just as the game's
// window comes on the screen, at the worst moment that can be: it ends the server (SIGTERM to the
// process KILL_DISPLAY_SERVER names) as soon as the game has both put a window on the screen (given
// it the process id that other programs find the game's windows by) and loaded its OpenGL driver,
// whichever of the two comes second, and returns to the game once the server is gone. The driver's
// load says nothing to the server, and the system's OpenGL library follows it with a question whose
// answer it reads without looking whether one came: a driver loaded after the window showed had
// the server die there, and the game crashed instead of seeing the loss.
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <xcb/xcb.h>

static int shown = 0, loaded = 0, killed = 0;

static void KillOnceBoth(void) {
    if (!shown || !loaded || killed) return;
    killed = 1;
    const char* server = getenv("KILL_DISPLAY_SERVER");
    if (!server || kill((pid_t)atoi(server), SIGTERM) != 0) return;
    // Gone once it refuses a connection: its sockets, the game's among them, close as it ends.
    for (;;) {
        xcb_connection_t* connection = xcb_connect(NULL, NULL);
        const int refused = xcb_connection_has_error(connection);
        xcb_disconnect(connection);
        if (refused) return;
        nanosleep(&(struct timespec){.tv_nsec = 1000000}, NULL);
    }
}

int XChangeProperty(Display* display, Window window, Atom property, Atom type, int format, int mode,
                    const unsigned char* data, int count) {
    int (*real)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int) =
        (int (*)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int))dlsym(RTLD_NEXT, "XChangeProperty");
    const int result = real(display, window, property, type, format, mode, data, count);
    if (!shown && property == XInternAtom(display, "_NET_WM_PID", False)) {
        shown = 1;
        KillOnceBoth();
    }
    return result;
}

// Mesa's drivers are named so; the library loads them by their whole path.
void* dlopen(const char* file, int mode) {
    void* (*real)(const char*, int) = (void* (*)(const char*, int))dlsym(RTLD_NEXT, "dlopen");
    void* library = real(file, mode);
    if (library && file && strstr(file, "_dri.so")) {
        loaded = 1;
        KillOnceBoth();
    }
    return library;
}
