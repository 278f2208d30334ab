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

// From here on SIGTERM, SIGINT and SIGHUP stop the run as a close request stops the game: at the end
// of the turn under way Run closes the program, which saves the hi-score, and returns as after a
// quit, so that the summary is printed and no state line is cut. One ignored from the start (nohup)
// stays ignored.
void StopOnSignals();

// The stop signal taken since StopOnSignals, or 0.
int StopSignalTaken();

// "SIGTERM", "SIGINT" or "SIGHUP"; "a signal" for any other.
const char* StopSignalName(int signal);

}  // namespace runner
