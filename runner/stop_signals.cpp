#include "runner/stop_signals.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>

namespace runner {

namespace {

constexpr StopSignal kStopSignals[] = {
    {.signal = SIGTERM, .name = "SIGTERM"},
    {.signal = SIGINT, .name = "SIGINT"},
    {.signal = SIGHUP, .name = "SIGHUP"},
};

// The stop signal taken, or 0. Only set in the handler and read at each turn's end and where a call
// failed with EINTR: nothing else is safe in a handler.
volatile std::sig_atomic_t Taken = 0;

// After a stop, SIGALRM comes each second until the runner ends. The first stop signal only ends
// the call it comes in; one that comes just before a call blocks (the state file's open, between the
// look at the flag and the call), a call that took part of its bytes and waits again, or a wait that
// comes after the stop (the summary line to a standard output its reader does not take) is ended by
// the next alarm.
void Interrupt(int) {
    if (Taken != 0) alarm(1);
}

void Take(int signal) {
    if (Taken != 0) return;
    Taken = signal;
    alarm(1);
}

void Install(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Without SA_RESTART: a call the signal comes in while it is blocked fails with EINTR instead of
    // blocking again, where the flag would never be looked at.
    action.sa_flags = 0;
    sigaction(signal, &action, nullptr);
}

}  // namespace

std::span<const StopSignal> StopSignals() { return kStopSignals; }

const char* StopSignalName(int signal) {
    for (const StopSignal& stop : kStopSignals)
        if (stop.signal == signal) return stop.name;
    return "a signal";
}

void StopOnSignals() {
    Taken = 0;
    Install(SIGALRM, &Interrupt);
    for (const StopSignal& stop : kStopSignals) {
        struct sigaction current {};
        if (sigaction(stop.signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            Install(stop.signal, &Take);
    }
}

int StopSignalTaken() { return Taken; }

void EndBySignal(int signal) {
    alarm(0);
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
    _exit(128 + signal);  // not reached: the signal's own action ends the process
}

}  // namespace runner
