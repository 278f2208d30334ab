// Loaded into the real game (LD_PRELOAD) to hold it just after it says a line, for as long as a
// script takes to set up what the game is to meet from there (an X server stopped, a stop signal):
// the first write whose bytes hold the text HOLD_AT_LINE goes out whole, and the write then waits
// until the file HOLD_UNTIL exists. A signal that comes meanwhile is taken by the game's handler as
// at any other time, and the wait goes on.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static int held = 0;

ssize_t write(int file, const void* bytes, size_t size) {
    ssize_t (*real)(int, const void*, size_t) = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    const ssize_t written = real(file, bytes, size);
    const char* line = getenv("HOLD_AT_LINE");
    const char* until = getenv("HOLD_UNTIL");
    if (written <= 0 || !line || !*line || !until || !memmem(bytes, (size_t)written, line, strlen(line)) ||
        __atomic_exchange_n(&held, 1, __ATOMIC_SEQ_CST))
        return written;
    const int error = errno;
    while (access(until, F_OK) != 0) {
        struct timespec pause = {.tv_sec = 0, .tv_nsec = 10 * 1000 * 1000};
        while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
        }
    }
    errno = error;
    return written;
}
