// Every line either program writes on standard error goes out here, after the program's name, so
// that what is printed can never hold the program up: see Say.
#pragma once
#include <string_view>

namespace plat {

// The name every line starts with: "sample-game", "sample-game-headless" (StartProgram sets it).
void SetProgramName(const char* name);
const char* ProgramName();

// Writes "program: line\n" on standard error, in one piece where the stream takes it.
void Say(std::string_view line);

// Writes text on standard error as it stands (a usage after a refused argument), under Say's rules.
void WriteStandardError(std::string_view text);

// A stop signal has come: from now on a line the stream cannot take at once is dropped. Safe in a
// signal handler.
void NoteStopSignal();

}  // namespace plat
