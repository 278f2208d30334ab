// SDL's word on a call that failed, for the line that says so.
#pragma once
#include <SDL.h>

#include <string>

#include "platform/quote.h"

namespace plat::sdl {

// Why the SDL call just made failed, as a message shows it; the caller cleared SDL's error before
// the call (SDL_ClearError). Some of SDL's failures leave no word of their own, and what SDL held
// then is an older one's, about something it looked for and did well without (a udev symbol, say).
inline std::string FailureReason() {
    const char* reason = SDL_GetError();
    return reason && reason[0] != '\0' ? QuoteOnOneLine(reason) : "SDL gave no reason";
}

}  // namespace plat::sdl
