// Hands the engine the game's start-up, hi-score writer, pause flags and scene handlers. Every entry
// point (the program, the headless runner, tests that start the program) calls it before the engine
// starts up.
#pragma once

#include <cstddef>
#include <string>

// The game's start-up, when none of the game's files (its pictures, sounds and tunes) is in the
// folder the program reads them from, shows this in a box with that folder on a line of its own
// (and on standard error), and the program ends with exit status 1, writing no "score.dat".
inline constexpr const char* NoGameFilesMessage =
    "None of the game's pictures, sounds and tunes is in the program's folder";

// The same, when a file's path in the program's folder (folderBytes long, 0 when the system cannot
// name it) would be longer than a path may be.
std::string FolderTooDeepMessage(size_t folderBytes);

void InstallGameHooks();
