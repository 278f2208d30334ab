// Loaded into the real game (LD_PRELOAD) to stand for another program that closes an error box as it
// sees it: it notes the first window titled CLOSE_WINDOW_TITLED that the game puts on the screen,
// and destroys it, through a connection of its own, as soon as the game waits for an event after
// that (the box waiting for its answer). Nothing changes when the window is gone by then (a refusal
// on its own connection is no concern of the game), but the game may then be waiting on a box put
// up in its place that nobody closes. With CLOSE_BY=request it asks the window to close instead, as a
// window manager's close button does (WM_DELETE_WINDOW): titled "Sample Game", the game's own window
// is asked while the start-up's box waits for its answer.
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

static xcb_atom_t AtomNamed(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, (uint16_t)strlen(name), name), NULL);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return atom;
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
        const char* by = getenv("CLOSE_BY");
        if (xcb_connection_has_error(connection)) {
            // nothing to close it through
        } else if (by && strcmp(by, "request") == 0) {
            xcb_client_message_event_t request = {.response_type = XCB_CLIENT_MESSAGE, .format = 32, .window = seen};
            request.type = AtomNamed(connection, "WM_PROTOCOLS");
            request.data.data32[0] = AtomNamed(connection, "WM_DELETE_WINDOW");
            request.data.data32[1] = XCB_CURRENT_TIME;
            free(xcb_request_check(connection, xcb_send_event_checked(connection, 0, seen, XCB_EVENT_MASK_NO_EVENT,
                                                                      (const char*)&request)));
        } else {
            free(xcb_request_check(connection, xcb_destroy_window_checked(connection, seen)));
        }
        xcb_disconnect(connection);
    }
    return real(event, timeout);
}
