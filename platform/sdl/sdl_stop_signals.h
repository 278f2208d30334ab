// SIGTERM, SIGINT and SIGHUP end the game as a close request does.
#pragma once

namespace plat::sdl {

// Before SDL's events start: each stop signal (platform/stop_signals.h) that was not ignored when
// the game started, whatever became of the others, is taken by the game from here on. SDL's own
// handlers stay out (they answer SIGINT and SIGTERM only, and none for a signal ignored at the start).
void EndOnStopSignals();

// A stop signal has come since. The window's message pump turns it into the close request SDL's
// quit event becomes, which saves the hi-score on the way out like the quit key; every wait of the
// game looks at it within a short bound, as a flag alone wakes none of SDL's waits (they take up a
// wait a signal broke off again).
bool StopSignalCame();

}  // namespace plat::sdl
