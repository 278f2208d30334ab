#include "runner/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace runner {

namespace {

// The stop signal taken (SIGTERM, SIGINT, SIGHUP), or 0. Only set in the handler and read at each
// turn's end: nothing else is safe in a handler.
volatile std::sig_atomic_t StopSignal = 0;

void TakeStopSignal(int signal) {
    if (StopSignal == 0) StopSignal = signal;
}

}  // namespace

const char* StopSignalName(int signal) {
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
    }
}

void StopOnSignals() {
    StopSignal = 0;
    struct sigaction stop {};
    stop.sa_handler = &TakeStopSignal;
    sigemptyset(&stop.sa_mask);
    // A write the signal comes in (a state line, the summary) goes on where it was.
    stop.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            sigaction(signal, &stop, nullptr);
    }
}

int StopSignalTaken() { return StopSignal; }

}  // namespace runner
