#include "platform/stop_signals.h"

#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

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

std::atomic<HiScoreStand> g_stand{HiScoreStand::nothingRead};
std::atomic<int> g_endStatus{0};
static_assert(std::atomic<HiScoreStand>::is_always_lock_free);

// Moves `value` up to `to`; one already there or past it stays.
template <typename T>
void Raise(std::atomic<T>& value, T to) {
    T now = value.load();
    while (now < to && !value.compare_exchange_weak(now, to)) {
    }
}

// The bound's timer, made once (HandleStopSignalsWithinBound) before any handler may read it.
timer_t g_bound{};
std::atomic<bool> g_boundMade{false};

// The bound's signal, which nothing else in the program takes: a real-time one of its own (standard
// error's ticks have SIGRTMIN + 3).
int BoundSignal() { return SIGRTMIN + 4; }

constexpr timespec Span(int ms) { return {.tv_sec = ms / 1000, .tv_nsec = static_cast<long>(ms % 1000) * 1000000}; }

// Sets the bound's timer going, or stops it; timer_settime is safe in a signal handler.
void SetBound(bool going) {
    if (!g_boundMade.load()) return;
    const itimerspec off{};
    const itimerspec on{.it_interval = Span(kStopBoundLookMs), .it_value = Span(kStopBoundMs)};
    timer_settime(g_bound, 0, going ? &on : &off, nullptr);
}

void StartBound() { SetBound(true); }

// Exit's clean-up of the program's own objects is done (SDL shut down, the lock let go): what is left
// is the runtime's, which the bound leaves to its end, as it may take seconds and must run whole (the
// sanitizer build's leak check). Its signal is ignored from here, one already sent with it, so that
// none comes while the leak check holds the program's threads stopped.
std::atomic<bool> g_cleanedUp{false};
void CleanedUp() {
    g_cleanedUp.store(true);
    SetBound(false);
    if (g_boundMade.load()) std::signal(BoundSignal(), SIG_IGN);
}

// Made before every other static object of the program, so that its handler, registered first, runs
// after all of theirs at exit; the runtime's leak check was registered before it, and runs after it.
struct CleanUpSeen {
    CleanUpSeen() { std::atexit(&CleanedUp); }
} g_cleanUpSeen __attribute__((init_priority(101)));

// The bound is over: the program ends where it stands unless the save is owed, when this comes
// again at the next look.
void EndWhereNothingIsLeft(int) {
    if (StopSignalTaken() == 0 || g_cleanedUp.load() || g_stand.load() == HiScoreStand::saveOwed) return;
    _exit(g_endStatus.load());
}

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
    ForgetStopSignal();
    g_then.store(then);
    for (const StopSignal& stop : kStopSignals) {
        struct sigaction current {};
        if (sigaction(stop.signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        HandleSignal(stop.signal, &Take, restartCalls);
    }
}

void RecordHiScoreStand(HiScoreStand stand) { Raise(g_stand, stand); }

void RecordEndStatus(int status) { Raise(g_endStatus, status); }

void ForgetHiScoreStand() {
    g_stand.store(HiScoreStand::nothingRead);
    g_endStatus.store(0);
}

bool HandleStopSignalsWithinBound() {
    if (!g_boundMade.load()) {
        sigevent event{};
        event.sigev_notify = SIGEV_SIGNAL;
        event.sigev_signo = BoundSignal();
        g_boundMade.store(timer_create(CLOCK_MONOTONIC, &event, &g_bound) == 0);
    }
    // With SA_RESTART, as the stop signals themselves: its looks while a save is owed break off
    // nothing the libraries would not take up again.
    if (g_boundMade.load()) HandleSignal(BoundSignal(), &EndWhereNothingIsLeft, true);
    HandleStopSignals(true, g_boundMade.load() ? &StartBound : nullptr);
    return g_boundMade.load();
}

int StopSignalTaken() { return g_taken.load(); }

void TakeStopSignal(int signal) {
    int none = 0;
    if (!g_taken.compare_exchange_strong(none, signal)) return;
    if (void (*then)() = g_then.load()) then();
}

void ForgetStopSignal() {
    SetBound(false);
    g_taken.store(0);
}

}  // namespace plat
