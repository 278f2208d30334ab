// The headless runner: the program's own start-up and main loop on the headless backend, driven
// turn by turn from a script of input events, saving screenshots and game-state lines on the way.
// docs/headless-runner.md describes its use. This is the program; its parts are the command line
// (options.h), the script (script.h), the state line (state_line.h), the process's memory figures
// (memory.h), the run (run.h), the stop signals (stop_signals.h), and the numbers that the command
// line and the script are written in (words.h).
#pragma once
#include <iosfwd>
#include <string>

#include "runner/run.h"

namespace runner {

// The name the runner's lines start with on standard error, the game's among them (StartProgram).
inline constexpr char ProgramName[] = "sample-game-headless";

// The one line printed at the end: turns run, how the run ended (quit=, stopped=, started=no) and
// every error box's text.
std::string SummaryLine(const Report& report);

// The whole executable: parse the command line and check the script against it, run, print the
// summary to out and the problems to err, each a line of its own. Returns the exit status:
//   0  the usage (--help) printed, or a run the program ended with 0 that gave all it was asked for;
//   2  a bad command line, also one whose script has a line out of turn order or past the last turn;
//   1  a usage standard output did not take; a script it cannot read or a bad line in it; a run that
//      could not start (its --out folder cannot be made, or state.jsonl cannot be opened there);
//      a run the program ended with 0 that left something asked for undone (a screenshot, a state
//      line, a turn or script line never reached, the summary line standard output did not take);
//   else the program's own status (1 for the missing assets or a failed save).
// A stop signal that comes before play began (while it waits for a reader of state.jsonl) ends the
// process by that signal, once it has said so.
int Main(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace runner
