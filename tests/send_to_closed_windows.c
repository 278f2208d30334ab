// Loaded into the real game (LD_PRELOAD) to stand for a race the X server may run on a busy machine:
// SDL wakes its own wait for events by sending an event to one of its windows through a second
// connection, and the server can take that after the window was destroyed through the first, and
// refuse it (BadWindow). Here every window the game destroys is at once sent an event and the
// refusal waited for, so that the game meets it each time a window goes: an error box answered,
// the game's window at the quit.
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <string.h>

int XDestroyWindow(Display* display, Window window) {
    int (*real)(Display*, Window) = (int (*)(Display*, Window))dlsym(RTLD_NEXT, "XDestroyWindow");
    const int result = real(display, window);
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.format = 32;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return result;
}
