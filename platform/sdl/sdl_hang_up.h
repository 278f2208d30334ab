// A hang-up or a broken pipe ends the game as SIGTERM does.
#pragma once

namespace plat::sdl {

// Once SDL's video is up (its signal handlers are then in place).
void EndOnHangUpOrBrokenPipe();

}  // namespace plat::sdl
