// SIGTERM, SIGINT and SIGHUP stop a run as a close request stops the game.
#pragma once
#include <span>

namespace runner {

// A signal that stops a run, and its name on the summary line and standard error.
struct StopSignal {
    int signal;
    const char* name;
};

// SIGTERM (timeout, kill), SIGINT (Ctrl-C) and SIGHUP (the terminal closed).
std::span<const StopSignal> StopSignals();

// From here on the stop signals stop the run as a close request stops the game: at the end of the
// turn under way Run closes the program, which saves the hi-score, and returns as after a quit, so
// that the summary is printed and no state line is cut but one a FIFO's reader held up. One ignored
// from the start (nohup) stays ignored. Nothing holds the runner up once one has come: a system call
// it is blocked in then (an open or a write that a FIFO's reader holds up) fails with EINTR instead
// of going on, and so does one it is blocked in later, within a second, again and again until the
// runner ends. A caller that waits on a file sees to the flag (StopSignalTaken) where a call fails so.
void StopOnSignals();

// The stop signal taken since StopOnSignals, or 0.
int StopSignalTaken();

// "SIGTERM", "SIGINT" or "SIGHUP"; "a signal" for any other.
const char* StopSignalName(int signal);

// Ends the process as the stop signal's own action would have ended it, had the runner not taken it
// (a shell shows 128 plus its number: 143 for SIGTERM).
[[noreturn]] void EndBySignal(int signal);

}  // namespace runner
