#include "platform/stop_signals.h"

#include <pthread.h>

#include <atomic>
#include <csignal>

namespace plat {

namespace {

constexpr StopSignal kStopSignals[] = {
    {.signal = SIGTERM, .name = "SIGTERM"},
    {.signal = SIGINT, .name = "SIGINT"},
    {.signal = SIGHUP, .name = "SIGHUP"},
};

// Lock-free, so that the handler may set it and any thread read it.
std::atomic<int> g_taken{0};
static_assert(std::atomic<int>::is_always_lock_free);
std::atomic<void (*)()> g_then{nullptr};

void Take(int signal) { TakeStopSignal(signal); }

}  // namespace

std::span<const StopSignal> StopSignals() { return kStopSignals; }

const char* StopSignalName(int signal) {
    for (const StopSignal& stop : kStopSignals)
        if (stop.signal == signal) return stop.name;
    return "a signal";
}

void HandleSignal(int signal, void (*handler)(int), bool restartCalls) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = restartCalls ? SA_RESTART : 0;
    sigaction(signal, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
}

void HandleStopSignals(bool restartCalls, void (*then)()) {
    g_taken.store(0);
    g_then.store(then);
    for (const StopSignal& stop : kStopSignals) {
        struct sigaction current {};
        if (sigaction(stop.signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        HandleSignal(stop.signal, &Take, restartCalls);
    }
}

int StopSignalTaken() { return g_taken.load(); }

void TakeStopSignal(int signal) {
    int none = 0;
    if (!g_taken.compare_exchange_strong(none, signal)) return;
    if (void (*then)() = g_then.load()) then();
}

void ForgetStopSignal() { g_taken.store(0); }

}  // namespace plat
