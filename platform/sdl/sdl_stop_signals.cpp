#include "platform/sdl/sdl_stop_signals.h"

#include <SDL.h>

#include <atomic>

#include "platform/standard_error.h"
#include "platform/stop_signals.h"

namespace plat::sdl {

namespace {

// Lock-free, so that the handler may set it.
std::atomic<bool> g_stopped{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// Only what is safe in a handler: the flag, and the line on standard error that stops waiting.
void Take(int) {
    g_stopped.store(true);
    NoteStopSignal();
}

}  // namespace

void EndOnStopSignals() {
    // Over SDL_NO_SIGNAL_HANDLERS in the environment too: SDL's handlers would replace the game's.
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    // With SA_RESTART: the libraries the game runs on take up a call a signal broke off, as they do
    // under SDL's own handlers.
    HandleStopSignals(&Take, true);
}

bool StopSignalCame() { return g_stopped.load(); }

}  // namespace plat::sdl
