// A hang-up (the terminal closed, the session ended) ends the game as SIGTERM does: SDL turns that
// into a quit request, which saves the hi-score on the way out like the quit key. SDL's handler
// answers SIGINT and SIGTERM only, so the hang-up is passed on to it as SIGTERM (raise is safe in a
// handler). A hang-up ignored from the start (nohup) stays ignored; without SDL's handler (the user
// turned SDL's signal handling off) it keeps its default.
#include "platform/sdl/sdl_hang_up.h"

#include <cerrno>
#include <csignal>

namespace plat::sdl {

namespace {

void HangUpAsTerminate(int) {
    const int saved = errno;
    std::raise(SIGTERM);
    errno = saved;
}

}  // namespace

void EndOnHangUp() {
    struct sigaction hangUp {}, terminate {};
    if (sigaction(SIGHUP, nullptr, &hangUp) != 0 || hangUp.sa_handler != SIG_DFL) return;
    if (sigaction(SIGTERM, nullptr, &terminate) != 0 || terminate.sa_handler == SIG_DFL ||
        terminate.sa_handler == SIG_IGN)
        return;
    struct sigaction forward {};
    forward.sa_handler = &HangUpAsTerminate;
    sigemptyset(&forward.sa_mask);
    forward.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &forward, nullptr);
}

}  // namespace plat::sdl
