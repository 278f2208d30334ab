// Hands the engine the game's start-up, hi-score writer, pause flags and scene handlers. Every entry
// point (the program, the headless runner, tests that start the program) calls it before the engine
// starts up.
#pragma once

void InstallGameHooks();
