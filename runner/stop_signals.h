// The stop signals (platform/stop_signals.h) stop a run as a close request stops the game.
#pragma once
#include "platform/stop_signals.h"

namespace runner {

// The signals and their names are the game's, one table (platform/stop_signals.h).
using plat::StopSignal;
using plat::StopSignalName;
using plat::StopSignals;
// The stop signal taken since StopOnSignals, or 0.
using plat::StopSignalTaken;

// From here on the stop signals stop the run as a close request stops the game: at the end of the
// turn under way Run closes the program, which saves the hi-score, and returns as after a quit, so
// that the summary is printed and no state line is cut but one a FIFO's reader held up. One ignored
// from the start (nohup) stays ignored. Nothing holds the runner up once one has come: a system call
// it is blocked in then (an open or a write that a FIFO's reader holds up) fails with EINTR instead
// of going on, and so does one it is blocked in later, within a second, again and again until the
// runner ends. That relies on the signal coming to the thread blocked in the call: the runner plays
// on one thread, and the one other thread the platform makes (the synthesiser's loader, which the
// headless backend never starts) blocks every signal. A caller that waits on a file sees to the flag
// (StopSignalTaken) where a call fails so.
// A line on standard error waits no more once one has come (platform/standard_error.h). The stop signals
// and SIGALRM are let through a signal mask the runner was handed: a blocked alarm would never end a
// wait.
void StopOnSignals();

// Ends the process as the stop signal's own action would have ended it, had the runner not taken it
// (a shell shows 128 plus its number: 143 for SIGTERM).
[[noreturn]] void EndBySignal(int signal);

}  // namespace runner
