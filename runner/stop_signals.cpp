#include "runner/stop_signals.h"

#include <csignal>

namespace runner {

namespace {

constexpr StopSignal kStopSignals[] = {
    {.signal = SIGTERM, .name = "SIGTERM"},
    {.signal = SIGINT, .name = "SIGINT"},
    {.signal = SIGHUP, .name = "SIGHUP"},
};

// The stop signal taken (SIGTERM, SIGINT, SIGHUP), or 0. Only set in the handler and read at each
// turn's end: nothing else is safe in a handler.
volatile std::sig_atomic_t Taken = 0;

void TakeStopSignal(int signal) {
    if (Taken == 0) Taken = signal;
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
    struct sigaction stop {};
    stop.sa_handler = &TakeStopSignal;
    sigemptyset(&stop.sa_mask);
    // A write the signal comes in (a state line, the summary) goes on where it was.
    stop.sa_flags = SA_RESTART;
    for (const StopSignal& signal : kStopSignals) {
        struct sigaction current {};
        if (sigaction(signal.signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            sigaction(signal.signal, &stop, nullptr);
    }
}

int StopSignalTaken() { return Taken; }

}  // namespace runner
