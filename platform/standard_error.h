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
// non-blocking: a pipe, FIFO or terminal is opened again for a description of this program's own; a
// file or a device such as /dev/null is written as it stands.
void Say(std::string_view line);

// Writes text on standard error as it stands (a usage after a refused argument, a line that already
// holds the program's name), under Say's rules.
void WriteStandardError(std::string_view text);

// Forgets a stream given up on and a line cut short, for tests that run one case after another in
// one process.
void ResetStandardErrorForTesting();

}  // namespace plat
