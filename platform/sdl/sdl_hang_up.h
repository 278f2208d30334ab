// A hang-up ends the game as SIGTERM does.
#pragma once

namespace plat::sdl {

// Once SDL's video is up (its signal handlers are then in place).
void EndOnHangUp();

}  // namespace plat::sdl
