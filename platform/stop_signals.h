// The signals that end either program as a close request ends the game: a row per signal, the one
// way both programs take them, and the one record that one has come; and the bound within which a
// stop the game is never let act on ends it all the same, with the record of what that would lose.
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

// Where the hi-score stands for a stop the program is not let act on: what ending the program where
// it stands would lose. It only moves on (a read after the save owes nothing).
enum class HiScoreStand : int {
    nothingRead,  // nothing to save yet: the stored hi-score stays as it is
    saveOwed,     // the stored one was read (or tried): the save comes first, however long it takes
    saved,        // the save is made, or failed and said so: nothing is left to lose
};

// Moves the record on to `stand`; one behind it leaves it as it is. Safe on any thread.
void RecordHiScoreStand(HiScoreStand stand);

// The status the program ends with, as things stand, where a stop ends it where it stands: 0 (what a
// stop gives) until something raises it (a failed save, a failure said before the game). It only
// rises. Safe on any thread.
void RecordEndStatus(int status);

// As the program starts: nothing read, status 0 (tests that run one case after another in one
// process).
void ForgetHiScoreStand();

// How long a stop has to end the program its own way, and how often it is looked at again while a
// save is owed once that is over.
constexpr int kStopBoundMs = 2000;
constexpr int kStopBoundLookMs = 100;

// HandleStopSignals with restarted calls, and a stop the program is not let act on still ends it: a
// wait inside a library that no signal ends (a display or a sound server that takes the connection
// and never answers, a driver waiting for threads it could not start) would otherwise hold it until
// SIGKILL. kStopBoundMs after the first stop signal, if the program still runs, it is ended by _exit
// with the recorded status wherever the hi-score stands but saveOwed; while the save is owed it is
// looked at again every kStopBoundLookMs. The _exit skips exit's clean-up: the libraries are not shut
// down, and the single-copy lock's socket stays for the next holder to replace (the lock itself goes
// with the process). Exit's clean-up is bounded too, but for the runtime's part that comes once the
// program's objects are gone (the sanitizer build's leak check, which may take longer than the
// bound and must run whole). No thread is made for it, as at the limit of processes a user may run none can
// be: a timer is made here, whose real-time signal of its own is let through a signal mask the
// program was handed, and the first stop signal's handler arms it. Gives false where the timer cannot
// be made: the stops are then taken all the same.
bool HandleStopSignalsWithinBound();

// The first stop signal taken, or 0. Safe in a signal handler and on any thread: everything that
// waits (a line on standard error, the game's waits, the runner's writes) looks here.
int StopSignalTaken();

// What taking `signal` does, for a test that plays a stop without sending one.
void TakeStopSignal(int signal);

// Forgets a stop taken, and the bound it started (tests that run one case after another in one
// process).
void ForgetStopSignal();

}  // namespace plat
