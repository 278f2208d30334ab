// A run: the program's own start-up and main loop on the headless backend, turn by turn, with the
// script's events posted, and the screenshots and state lines made, on the way.
#pragma once
#include <string>
#include <vector>

#include "platform/headless.h"
#include "runner/options.h"
#include "runner/script.h"

namespace runner {

struct Report {
    bool started = false;  // the program's start-up reached its main loop
    int turns = 0;         // main-loop turns run
    bool quit = false;     // the program ended itself (Esc)
    int quitTurn = 0;
    int stopSignal = 0;    // the stop signal that stopped the run (StopSignals), or 0
    std::vector<plat::headless::MessageBoxRecord> errorBoxes;  // as the program showed them
    std::vector<std::string> problems;    // what the runner could not do: a screenshot, state lines the
                                          // file did not take, or a turn of --shots or --state, or a
                                          // script line, the run did not reach
};

// Runs the program, posting each event, in turn order, just before its turn; the events it never
// posts (the program quit first) are a problem in the report, named by their line of
// options.inputFile. Each state line goes into state.jsonl whole as its turn passes. False only when
// the runner itself cannot work (the output folder, or a state.jsonl it cannot open), and when a stop
// signal came while it waited for a reader of a state.jsonl that is a FIFO, before play began: then
// report.stopSignal names it.
bool Run(const Options& options, const std::vector<InputEvent>& events, Report& report, std::string& error);

}  // namespace runner
