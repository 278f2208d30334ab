#include "platform/stop_signals.h"

#include <pthread.h>

#include <csignal>

namespace plat {

namespace {

constexpr StopSignal kStopSignals[] = {
    {.signal = SIGTERM, .name = "SIGTERM"},
    {.signal = SIGINT, .name = "SIGINT"},
    {.signal = SIGHUP, .name = "SIGHUP"},
};

}  // namespace

std::span<const StopSignal> StopSignals() { return kStopSignals; }

const char* StopSignalName(int signal) {
    for (const StopSignal& stop : kStopSignals)
        if (stop.signal == signal) return stop.name;
    return "a signal";
}

void HandleStopSignals(void (*handler)(int), bool restartCalls) {
    sigset_t taken;
    sigemptyset(&taken);
    for (const StopSignal& stop : kStopSignals) {
        struct sigaction current {};
        if (sigaction(stop.signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        action.sa_flags = restartCalls ? SA_RESTART : 0;
        sigaction(stop.signal, &action, nullptr);
        sigaddset(&taken, stop.signal);
    }
    pthread_sigmask(SIG_UNBLOCK, &taken, nullptr);
}

}  // namespace plat
