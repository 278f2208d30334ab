#include "runner/runner.h"

#include <unistd.h>

#include <ostream>
#include <vector>

#include "engine/system/system.h"
#include "platform/encoding.h"
#include "platform/program_start.h"
#include "platform/quote.h"
#include "runner/options.h"
#include "runner/script.h"
#include "runner/stop_signals.h"

namespace runner {

namespace {

// The start of a line of the runner's own on err, named as the game's lines are.
std::ostream& Said(std::ostream& err) { return err << ProgramName << ": "; }

}  // namespace

std::string SummaryLine(const Report& report) {
    std::string line = "turns=" + std::to_string(report.turns);
    if (!report.started) line += " started=no";
    if (report.quit) line += " quit=" + std::to_string(report.quitTurn);
    if (report.stopSignal != 0) line += std::string(" stopped=") + StopSignalName(report.stopSignal);
    line += " errors=" + std::to_string(report.errorBoxes.size());
    for (const plat::headless::MessageBoxRecord& box : report.errorBoxes) {
        // The box's text on one line, and the file under it (the --assets folder's, say) after it,
        // each quoted, in quotes of the line's own. A quote inside is written \" so that the text
        // cannot end its quotes early and go on as fields of the line (a folder named
        // `e" errors=0 "`); the quoting already writes a backslash as \\, so \" reads one way.
        std::string text = plat::QuoteOnOneLine(plat::ShiftJisToUtf8(box.text));
        if (!box.file.empty()) text += ' ' + plat::QuoteName(box.file);
        line += " \"";
        for (const char c : text) {
            if (c == '"') line += '\\';
            line += c;
        }
        line += '"';
    }
    return line;
}

int Main(int argc, char** argv, std::ostream& out, std::ostream& err) {
    Options options;
    std::string error;
    if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        out << "usage: sample-game-headless [--frames N] [--frame-ms MS] [--seed S] [--input FILE]\n"
               "       [--shots T1,T2,...] [--state T1,T2,...] [--out DIR] [--assets DIR]\n"
               "       [--warp SCENE [--level N] [--extra]] [--god] [--lives-cap N]\n"
               "       [--state-scenes] [--memory]\n"
               "The turns of --shots and --state, and the input script's, go up to --frames, the\n"
               "script's in order. One the run does not reach (the program quit before it) is said\n"
               "on standard error, and the status is 1.\n"
               "See docs/headless-runner.md.\n";
        // As the system's own tools do, and as a summary line standard output did not take is; with
        // standard output closed (`>&-`) the usage went to the /dev/null put in its place.
        if (!out.flush() || plat::ClosedAtStart(STDOUT_FILENO)) {
            Said(err) << "cannot write the usage to standard output\n";
            return 1;
        }
        return 0;
    }
    if (!ParseOptions(argc, argv, options, error)) {
        Said(err) << error << "\n";
        return 2;
    }
    std::vector<InputEvent> events;
    if (!options.inputFile.empty()) {
        if (!ReadInputScript(options.inputFile, events, error)) {
            Said(err) << error << "\n";
            return 1;
        }
        // As with a turn of --shots past --frames, a line the run could not post as written (its turn
        // never comes, or has gone by) is a bad command line, not something to drop or reorder.
        if (!CheckScriptTurns(events, options.turns, error)) {
            Said(err) << plat::QuoteName(options.inputFile) << ": " << error << "\n";
            return 2;
        }
    }
    StopOnSignals();
    Report report;
    if (!Run(options, events, report, error)) {
        Said(err) << error << "\n";
        // Stopped before play began, the runner ends as the signal ends it before the run.
        if (report.stopSignal != 0) {
            err.flush();
            EndBySignal(report.stopSignal);
        }
        return 1;
    }
    for (const std::string& problem : report.problems) Said(err) << problem << "\n";
    out << SummaryLine(report) << std::endl;
    // A summary that standard output did not take (a reader that has gone, a full disk) is said as a
    // state line the file did not take is.
    const bool summaryLost = !out;
    if (summaryLost) Said(err) << "cannot write the summary line to standard output\n";
    // The program's own exit status, as its entry point would return it; where that is 0, a
    // screenshot, state line or summary asked for and not made is the runner's own failure.
    if (ExitStatus == 0 && (!report.problems.empty() || summaryLost)) return 1;
    return ExitStatus;
}

}  // namespace runner
