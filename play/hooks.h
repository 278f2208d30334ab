// Hands the engine the game's start-up, hi-score writer, pause flags and scene handlers. Every entry
// point (the program, the headless runner, tests that start the program) calls it before the engine
// starts up.
#pragma once

// The game's start-up, when none of the game's files (its pictures, sounds and tunes) is in the
// folder the program reads them from, shows this in a box with that folder on a line of its own
// (and on standard error), and the program ends with exit status 1, writing no "score.dat".
inline constexpr const char* NoGameFilesMessage =
    "None of the game's pictures, sounds and tunes is in the program's folder";

void InstallGameHooks();
