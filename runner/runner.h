// The headless runner: the program's own start-up and main loop on the headless backend, driven
// turn by turn from a script of input events, saving screenshots and game-state lines on the way.
// docs/headless-runner.md describes its use.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <string>
#include <vector>

namespace runner {

// The most turns a run takes (--frames).
inline constexpr int kMostTurns = 100000000;
// A turn of the script, --shots or --state beyond an int, however many digits it has, is read as this
// one: past any run's last turn.
inline constexpr int kPastEveryRun = std::numeric_limits<int>::max();
static_assert(kPastEveryRun > kMostTurns);

struct InputEvent {
    enum class Kind { Down, Up, Joy };
    int turn = 0;  // posted before this turn runs (turns count from 1)
    std::string turnWritten;  // a turn beyond an int (turn is then kPastEveryRun), its digits without
                              // leading zeros, for the message
    Kind kind = Kind::Down;
    int key = 0;   // virtual-key code (Down, Up)
    uint32_t x = 0, y = 0, buttons = 0;  // joystick 0 (Joy): axes 0 to 65535, button mask
    int line = 0;  // the script's line it was read from, counted from 1
};

struct Options {
    int turns = 100;          // main-loop turns to run (--frames)
    int frameMs = 16;
    bool seeded = false;
    int64_t seed = 0;
    std::string inputFile;    // the input script; Main reads it, Run takes its events
    // The turns after which the screen is saved and a game-state line written: ParseOptions puts each
    // list in order, Run takes them in any.
    std::vector<int> shots;
    std::vector<int> states;
    std::string outDir = ".";
    std::string assets;       // empty: the program's own folder
    int warpScene = 0;        // 2 to 9: a new game straight in that stage; 0: none
    int warpLevel = 1;        // GameLevel and ExtraMode of the warp's game
    int warpExtra = 0;
    bool god = false;         // enemy bullets cannot kill the ship
    bool stateOnSceneChange = false;  // also a game-state line after each turn that changed the scene
    bool memory = false;      // state lines carry the process's memory figures (Memory below)
    int livesCap = 0;         // above 0: the lives are cut to this after each turn (a soak's quick deaths)
};

struct Report {
    bool started = false;  // the program's start-up reached its main loop
    int turns = 0;         // main-loop turns run
    bool quit = false;     // the program ended itself (Esc)
    int quitTurn = 0;
    int stopSignal = 0;    // the signal that stopped the run (SIGTERM, SIGINT, SIGHUP), or 0
    std::vector<std::string> errorBoxes;  // texts in UTF-8
    std::vector<std::string> problems;    // what the runner could not do: a screenshot, state lines the
                                          // file did not take, or a turn of --shots or --state, or a
                                          // script line, the run did not reach
};

// The process's memory in kB: resident now (VmRSS) and at its highest so far (VmHWM), from
// /proc/self/status, and the heap blocks in use (the sanitizer's allocator under AddressSanitizer,
// malloc's own count otherwise). -1 for a figure that cannot be read.
struct Memory {
    long rssKb = -1;
    long peakRssKb = -1;
    long heapKb = -1;
};
// False when a figure cannot be read.
bool ReadMemory(Memory& out);

// The virtual-key code of a key name ("RETURN", "F1", "LEFT", "Z", ...) or of a number (decimal or
// 0x hexadecimal digits, no sign, two characters or more: a single character names its key). -1 when
// unknown.
int KeyCodeOf(const std::string& name);

// The most bytes a script line may hold before its newline: far more than an event or a note needs,
// while a file that is no script (a device, a binary) is refused after this much instead of being read
// whole as one line.
inline constexpr size_t kLongestScriptLine = 1000;

// "TURN down KEY", "TURN up KEY" or "TURN joy X Y BUTTONS" per line, TURN from 1, into events in the
// script's order; blank lines and lines starting with '#' are skipped, and so is a UTF-8 byte-order
// mark before the first line. False with a message naming the line on the first bad one (also one
// longer than kLongestScriptLine, said once that much is read) and quoting its first 80 characters,
// what the terminal would act on or not show written out (\xHH, \uHHHH); or naming the line it was
// reading when the stream failed.
bool ParseInputScript(std::istream& in, std::vector<InputEvent>& out, std::string& error);

// The script in the file at path; false with a message when it cannot be read or a line is bad.
bool ReadInputScript(const std::string& path, std::vector<InputEvent>& out, std::string& error);

// The script's turns against the run's: each line's no earlier than the line's before it, and none
// after the last turn, which could never come. False with a message naming the first line that is not.
bool CheckScriptTurns(const std::vector<InputEvent>& events, int lastTurn, std::string& error);

// False with a message on a bad command line, also one whose --shots or --state names a turn after
// --frames.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);

// Runs the program, posting each event, in turn order, just before its turn; the events it never
// posts (the program quit first) are a problem in the report, named by their line of
// options.inputFile. Each state line goes into state.jsonl whole as its turn passes. False only when
// the runner itself cannot work (the output folder, or a state.jsonl it cannot open).
bool Run(const Options& options, const std::vector<InputEvent>& events, Report& report, std::string& error);

// From here on SIGTERM, SIGINT and SIGHUP stop the run as a close request stops the game: at the end
// of the turn under way Run closes the program, which saves the hi-score, and returns as after a
// quit, so that the summary is printed and no state line is cut. One ignored from the start (nohup)
// stays ignored.
void StopOnSignals();

// The one line printed at the end: turns run and every error box's text.
std::string SummaryLine(const Report& report);

// The whole executable: parse the command line and check the script against it, run, print the
// summary to out and the problems to err. Returns the exit status: 2 for a bad command line, also
// one whose script has a line out of turn order or past the last turn; 1 for a script it cannot read
// or a bad line in it; else the program's own, or 1 for a problem after a run the program ended
// with 0.
int Main(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace runner
