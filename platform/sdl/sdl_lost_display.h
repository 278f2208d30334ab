// The game ends, its hi-score saved, when it can no longer use the X server: the connection to it
// lost, or one of the game's requests refused (sdl_x_errors.h).
#pragma once
#include <string>

namespace plat::sdl {

// Once SDL's video is up, on the x11 driver; other drivers are left alone.
void EndWhenDisplayIsLost();

// The display is given up, lost or refusing: nothing may ask SDL's video for anything any more.
bool DisplayGivenUp();

// The display the game was started on, as the player named it, quoted for the line that ends it.
std::string DisplayName();

// Ends the game as a close request from outside does (the hi-score saved, the single-copy lock let
// go) without a word more to the X server, says `why` in one line on stderr and ends with status 1.
// For the X library's error handlers, on the thread that met the error.
[[noreturn]] void EndWithoutTheDisplay(const char* why);

}  // namespace plat::sdl
