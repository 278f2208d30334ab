// The signals that end either program as a close request ends the game: a row per signal, and the
// one way both programs take them.
#pragma once
#include <span>

namespace plat {

// A signal that stops the program, and its name on standard error (and the runner's summary line).
struct StopSignal {
    int signal;
    const char* name;
};

// SIGTERM (timeout, kill, a service manager), SIGINT (Ctrl-C) and SIGHUP (the terminal closed).
std::span<const StopSignal> StopSignals();

// "SIGTERM", "SIGINT" or "SIGHUP"; "a signal" for any other.
const char* StopSignalName(int signal);

// From here on `handler` takes each stop signal that was not ignored when the program started,
// whatever became of the others, and each is let through a signal mask the program was handed; one
// ignored at the start (nohup, a job started with `&` from a script) stays ignored. With
// `restartCalls` false a system call the signal comes in fails with EINTR instead of going on, so
// that a program blocked in one sees the stop.
void HandleStopSignals(void (*handler)(int), bool restartCalls);

}  // namespace plat
