// A hang-up (the terminal closed, the session ended) ends the game as SIGTERM does: SDL turns that
// into a quit request, which saves the hi-score on the way out like the quit key. So does a broken
// pipe, a write to a reader that has gone: above all the X server, which can end between the X
// library's look that its connection takes a write and the write itself. Passed on, the signal no
// longer ends the game where it stands: the write fails, and the X library sees the lost display as
// it does any other time (sdl_lost_display.h). SDL's handler answers SIGINT and SIGTERM only, so both
// are passed on to it as SIGTERM (raise is safe in a handler). A signal ignored from the start
// (nohup, a parent that ignores SIGPIPE) stays ignored; without SDL's handler (the user turned SDL's
// signal handling off) both keep their default.
#include "platform/sdl/sdl_hang_up.h"

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace plat::sdl {

namespace {

void PassOnAsTerminate(int) {
    const int saved = errno;
    std::raise(SIGTERM);
    errno = saved;
}

}  // namespace

void EndOnHangUpOrBrokenPipe() {
    struct sigaction terminate {};
    if (sigaction(SIGTERM, nullptr, &terminate) != 0 || terminate.sa_handler == SIG_DFL ||
        terminate.sa_handler == SIG_IGN)
        return;
    struct sigaction forward {};
    forward.sa_handler = &PassOnAsTerminate;
    sigemptyset(&forward.sa_mask);
    forward.sa_flags = SA_RESTART;
    for (const int signal : {SIGHUP, SIGPIPE}) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            sigaction(signal, &forward, nullptr);
    }
}

}  // namespace plat::sdl
