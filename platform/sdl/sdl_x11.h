// The X library SDL's x11 driver runs on, for the few calls the backend makes to it itself.
#pragma once

namespace plat::sdl {

// A function of the X library copy SDL opened (never a second copy), or null when SDL's video runs
// on another driver or the library has no such function.
void* X11Function(const char* name);

}  // namespace plat::sdl
