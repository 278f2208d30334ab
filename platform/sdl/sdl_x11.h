// The X library SDL's x11 driver runs on, for the few calls the backend makes to it itself.
#pragma once

namespace plat::sdl {

// A function of the X library, or null where the library or the function is not there. Once SDL's
// video is up, only when it runs on the x11 driver, and from the copy SDL opened; before it starts,
// from the copy opened here by the name SDL opens it by, which SDL then shares (never a second copy).
void* X11Function(const char* name);

}  // namespace plat::sdl
