// A hang-up (the terminal closed, the session ended) ends the game as SIGTERM does: SDL turns
// SIGTERM into a quit request, which saves the hi-score on the way out like the quit key. SDL's
// handler answers SIGINT and SIGTERM only, so a hang-up is passed on to it as SIGTERM (raise is safe
// in a handler). A hang-up ignored from the start (nohup) stays ignored; without SDL's handler (the
// user turned SDL's signal handling off) it keeps its default.
#include "platform/sdl/sdl_hang_up.h"

#include <cerrno>
#include <csignal>

namespace plat::sdl {

namespace {

void PassOnAsTerminate(int) {
    const int saved = errno;
    std::raise(SIGTERM);
    errno = saved;
}

}  // namespace

void EndOnHangUp() {
    struct sigaction terminate {};
    if (sigaction(SIGTERM, nullptr, &terminate) != 0 || terminate.sa_handler == SIG_DFL ||
        terminate.sa_handler == SIG_IGN)
        return;
    struct sigaction forward {};
    forward.sa_handler = &PassOnAsTerminate;
    sigemptyset(&forward.sa_mask);
    forward.sa_flags = SA_RESTART;
    struct sigaction current {};
    if (sigaction(SIGHUP, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) sigaction(SIGHUP, &forward, nullptr);
}

}  // namespace plat::sdl
