#include "platform/sdl/sdl_stop_signals.h"

#include <SDL.h>

#include "platform/stop_signals.h"

namespace plat::sdl {

void EndOnStopSignals() {
    // Over SDL_NO_SIGNAL_HANDLERS in the environment too: SDL's handlers would replace the game's.
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    // With SA_RESTART: the libraries the game runs on take up a call a signal broke off, as they do
    // under SDL's own handlers. Within a bound: a library's wait that no signal ends, from SDL's
    // video start on, would otherwise keep a stop from ending the game at all.
    HandleStopSignalsWithinBound();
}

}  // namespace plat::sdl
