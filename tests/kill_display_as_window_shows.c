// Loaded into the real game (LD_PRELOAD) to stand for an X server that goes away just as the game's
// window comes on the screen, at one of the two worst moments that can be (KILL_DISPLAY_AT):
// - "load": as soon as the game has both put a window on the screen and loaded its OpenGL driver,
//   whichever comes second. The driver's load says nothing to the server, and the system's OpenGL
//   library follows it with a question whose answer it reads without looking whether one came: a
//   driver loaded after the window showed would have the server end there and crash the game;
// - "write": at the game's first write to the server once its window is on the screen, after the
//   X library has looked that the connection takes it: the write then goes to a server that has
//   gone and fails, where SIGPIPE's default would end the game without a word.
// A window is on the screen once it has the process id that other programs find the game's windows
// by. The server is ended with SIGTERM (to the process KILL_DISPLAY_SERVER names), and the game goes
// on once the server has closed its connection.
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/uio.h>

static int connection = -1, loaded = 0, killed = 0;

static int At(const char* moment) {
    const char* at = getenv("KILL_DISPLAY_AT");
    return at && strcmp(at, moment) == 0;
}

static void KillServer(void) {
    killed = 1;
    const char* server = getenv("KILL_DISPLAY_SERVER");
    if (!server || kill((pid_t)atoi(server), SIGTERM) != 0) return;
    // Asked for nothing, the wait ends only when the connection is closed, and reads nothing off it.
    struct pollfd closed = {.fd = connection};
    while (poll(&closed, 1, -1) < 1) {}
}

int XChangeProperty(Display* display, Window window, Atom property, Atom type, int format, int mode,
                    const unsigned char* data, int count) {
    int (*real)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int) =
        (int (*)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int))dlsym(RTLD_NEXT, "XChangeProperty");
    const int result = real(display, window, property, type, format, mode, data, count);
    if (connection < 0 && property == XInternAtom(display, "_NET_WM_PID", False)) {
        connection = ConnectionNumber(display);
        if (loaded && At("load")) KillServer();
    }
    return result;
}

// Mesa's drivers are named so; the library loads them by their whole path.
void* dlopen(const char* file, int mode) {
    void* (*real)(const char*, int) = (void* (*)(const char*, int))dlsym(RTLD_NEXT, "dlopen");
    void* library = real(file, mode);
    if (library && file && strstr(file, "_dri.so") && !loaded) {
        loaded = 1;
        if (connection >= 0 && !killed && At("load")) KillServer();
    }
    return library;
}

ssize_t writev(int file, const struct iovec* parts, int count) {
    ssize_t (*real)(int, const struct iovec*, int) = (ssize_t(*)(int, const struct iovec*, int))dlsym(RTLD_NEXT, "writev");
    if (file == connection && !killed && At("write")) KillServer();
    return real(file, parts, count);
}
