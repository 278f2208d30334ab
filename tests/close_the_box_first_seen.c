// Loaded into the real game (LD_PRELOAD) to stand for another program that closes an error box as it
// sees it: it notes the first window titled CLOSE_WINDOW_TITLED that the game puts on the screen,
// and destroys it, through a connection of its own, as soon as the game waits for an event after
// that (the box waiting for its answer). Nothing changes when the window is gone by then (a refusal
// on its own connection is no concern of the game), but the game may then be waiting on a box put
// up in its place that nobody closes.
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <stdlib.h>
#include <string.h>
#include <xcb/xcb.h>

static Window seen = None;

static int Titled(Display* display, Window window, const char* title) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* name = NULL;
    const int found = XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 256, False,
                                         XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &after,
                                         &name) == Success &&
                      name && strcmp((const char*)name, title) == 0;
    if (name) XFree(name);
    return found;
}

int XMapRaised(Display* display, Window window) {
    int (*real)(Display*, Window) = (int (*)(Display*, Window))dlsym(RTLD_NEXT, "XMapRaised");
    const int result = real(display, window);
    const char* title = getenv("CLOSE_WINDOW_TITLED");
    if (seen == None && title && Titled(display, window, title)) seen = window;
    return result;
}

int SDL_WaitEventTimeout(void* event, int timeout) {
    int (*real)(void*, int) = (int (*)(void*, int))dlsym(RTLD_NEXT, "SDL_WaitEventTimeout");
    static int closed = 0;
    if (seen != None && !closed) {
        closed = 1;
        xcb_connection_t* connection = xcb_connect(NULL, NULL);
        if (!xcb_connection_has_error(connection))
            free(xcb_request_check(connection, xcb_destroy_window_checked(connection, seen)));
        xcb_disconnect(connection);
    }
    return real(event, timeout);
}
