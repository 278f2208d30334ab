// The signals that end either program as a close request ends the game: a row per signal, the one
// way both programs take them, and the one record that one has come.
#pragma once
#include <span>

namespace plat {

// A signal that stops the program, and its name on standard error (and the runner's summary line).
struct StopSignal {
    int signal;
    const char* name;
};

// The stop signals, a row each: the table kStopSignals in stop_signals.cpp.
std::span<const StopSignal> StopSignals();

// A stop signal's name, as its row gives it; "a signal" for any other.
const char* StopSignalName(int signal);

// From here on each stop signal that was not ignored when the program started is taken, whatever
// became of the others, and each is let through a signal mask the program was handed; one ignored
// at the start (nohup, a job started with `&` from a script) stays ignored. Taking one records it
// (StopSignalTaken) and, the first time, calls `then` in the handler (it must be safe there). With
// `restartCalls` false a system call the signal comes in fails with EINTR instead of going on, so
// that a program blocked in one sees the stop. Forgets a stop taken before.
void HandleStopSignals(bool restartCalls, void (*then)() = nullptr);

// `handler` takes `signal` from here on, let through a signal mask the program was handed; with
// `restartCalls` false a call it comes in fails with EINTR.
void HandleSignal(int signal, void (*handler)(int), bool restartCalls);

// The first stop signal taken, or 0. Safe in a signal handler and on any thread: everything that
// waits (a line on standard error, the game's waits, the runner's writes) looks here.
int StopSignalTaken();

// What taking `signal` does, for a test that plays a stop without sending one.
void TakeStopSignal(int signal);

// Forgets a stop taken (tests that run one case after another in one process).
void ForgetStopSignal();

}  // namespace plat
