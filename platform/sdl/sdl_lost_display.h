// The game ends, its hi-score saved, when the connection to the X server is lost.
#pragma once

namespace plat::sdl {

// Once SDL's video is up, on the x11 driver; other drivers are left alone.
void EndWhenDisplayIsLost();

// The display went away: nothing may ask SDL's video for anything any more.
bool DisplayLost();

}  // namespace plat::sdl
