// Every line either program writes on standard error goes out here, after the program's name, so
// that what is printed can never hold the program up: see Say.
#pragma once
#include <cstdint>
#include <string_view>

namespace plat {

// How long a line may wait for a standard error that does not take it (a pipe into a log reader
// that stalled, a terminal paused with Ctrl-S): long enough for a reader that is only slow, short
// enough that the game's frames and a stop signal are not held up for long.
inline constexpr int64_t StandardErrorBoundMs = 1000;

// The name every line starts with: "sample-game", "sample-game-headless" (StartProgram sets it).
void SetProgramName(const char* name);
const char* ProgramName();

// Writes "program: line\n" on standard error, in one write where the stream takes it, so that the
// lines of two programs sharing the stream do not mix. A stream that does not take the line within
// StandardErrorBoundMs is given up on: the line is dropped, and from then on a line goes out only
// if the stream takes it at once; the program plays on. Once a stop signal has been taken
// (StopSignalTaken), a line the stream cannot take at once is dropped, and one waiting for room stops
// waiting within some 50 ms. A line cut short that way stays cut; the
// next line that goes out starts with a newline, so that it is a line of its own. Standard error's
// own description (shared with the shell and whatever else writes there) is never made
// non-blocking: a pipe, FIFO or terminal is written through a description of this program's own
// (UseOwnStandardError's, or one opened for the line), a socket with sends that do not wait; a file
// or a device such as /dev/null is written as it stands. Where no description of its own can be
// opened as the same stream (the reopen refused: another user's terminal, no /proc; a terminal's
// master side, whose reopen would be a new terminal), descriptor 2 itself is written, blocking, and
// a timer's signal cuts the write off every 50 ms to look at the bound: such a stream gets what of
// the line it takes within the bound, and after a stop or once given up on, what it takes before
// the first cut, a millisecond on (or the next, 50 ms later, where the first came before the write).
void Say(std::string_view line);

// Puts descriptor 2 on a description of the program's own that never blocks, opened again through
// /proc/self/fd/2, where standard error is a pipe, FIFO or terminal that opens again as the very
// same stream and does not already refuse to block; the shell's description stays as it was.
// Every writer in the process shares descriptor 2, the libraries the program loads among them (the
// X library's, the OpenGL loader's and the sound server's complaints): none of their lines can
// hold the program up or keep a stop signal from ending it; a line the stream cannot take at once
// is lost, not waited for. What is left to block: a library's line on a standard error that is a
// socket (a service manager's log stream), a terminal's master side, or a stream whose reopen was
// refused. A program the process starts inherits the description. StartProgram calls it. The
// sanitizer build's reports keep a description that waits (KeepSanitizerReportsWhole), so that they
// reach a reader whole: there a report on a stream nobody reads still waits for good.
void UseOwnStandardError();

// Writes text on standard error as it stands (a usage after a refused argument, a line that already
// holds the program's name), under Say's rules.
void WriteStandardError(std::string_view text);

// Forgets a stream given up on and a line cut short, for tests that run one case after another in
// one process.
void ResetStandardErrorForTesting();

}  // namespace plat
