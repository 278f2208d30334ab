// The keyboard's events turned into the key messages the engine's window procedure expects; which
// key a key stands for is platform/key_translation.h's.
#pragma once

#include <SDL.h>

#include "platform/key_translation.h"

namespace plat::sdl {

class KeyMessages {
public:
    // Posts the key's WM_KEYDOWN / WM_KEYUP (WM_SYS... with Alt held, and for Alt itself and F10) to
    // the main window; nothing for a key the game has no use for.
    void Post(const SDL_KeyboardEvent& event);

private:
    KeyTranslator translator_;
};

}  // namespace plat::sdl
