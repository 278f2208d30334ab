// Loaded into the real game (LD_PRELOAD) to stand for a race the X server may run on a busy machine:
// SDL wakes its own wait for events by sending an event to one of its windows through a second
// connection, and the server can take that after the window was destroyed through the first, and
// refuse it (BadWindow). Here every window the game destroys is at once sent an event and the
// refusal waited for, so that the game meets it each time a window goes: an error box answered,
// the game's window at the quit. And every connection the game closes is first sent one more event
// to the last window destroyed, whose refusal is still to come when it closes: so it is with the
// wake-up connection, which nobody reads, when SDL closes it at the quit.
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <string.h>

static Window last_destroyed = None;

static void SendTo(Display* display, Window window) {
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.format = 32;
    XSendEvent(display, window, False, NoEventMask, &event);
}

int XDestroyWindow(Display* display, Window window) {
    int (*real)(Display*, Window) = (int (*)(Display*, Window))dlsym(RTLD_NEXT, "XDestroyWindow");
    const int result = real(display, window);
    SendTo(display, window);
    XSync(display, False);
    last_destroyed = window;
    return result;
}

int XCloseDisplay(Display* display) {
    int (*real)(Display*) = (int (*)(Display*))dlsym(RTLD_NEXT, "XCloseDisplay");
    if (last_destroyed != None) SendTo(display, last_destroyed);
    return real(display);
}
