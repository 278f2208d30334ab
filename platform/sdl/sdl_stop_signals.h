// The stop signals (platform/stop_signals.h) end the game as a close request does.
#pragma once

namespace plat::sdl {

// Before SDL's events start: each stop signal (platform/stop_signals.h) that was not ignored when
// the game started, whatever became of the others, is taken by the game from here on. SDL's own
// handlers stay out (they answer SIGINT and SIGTERM only, and none for a signal ignored at the start).
// Once one is taken (plat::StopSignalTaken), the window's message pump turns it into the close request
// SDL's quit event becomes, which saves the hi-score on the way out like the quit key; every wait of
// the game looks at it within a short bound, as a signal wakes none of SDL's waits (they take up a
// wait a signal broke off again). A stop the game is never let act on (a wait inside a library) ends
// it all the same once plat::kStopBoundMs has passed, where the hi-score is not yet read or is saved
// (plat::HandleStopSignalsWithinBound).
void EndOnStopSignals();

}  // namespace plat::sdl
