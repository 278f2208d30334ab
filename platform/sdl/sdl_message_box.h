// The real backend's message box: a window of the program's own, drawn by the platform's text, with
// its own little event loop. No SDL header here: SDL_Window is only named.
#pragma once
#include <cstdint>
#include <string>

struct SDL_Window;

namespace plat::sdl {

struct BoxOutcome {
    int answer = 0;     // IDOK, IDYES or IDNO
    bool quit = false;  // a quit request (a stop signal, the owner's close) ended the box
};

// Shows the box over owner (which may be null) and waits for its answer: Enter or Space for the
// default button, Esc for the cancel one, or a click. Without a window or a typeface to show it, or
// the memory to draw its picture in, it answers with the cancel button at once. A quit request that
// is waiting or comes while the box is up closes it at once with the cancel answer and is handed to
// the caller, not left in SDL's queue. Every other event that is not the box's own is put back on
// SDL's queue when the box closes, key presses excepted: the box had the keyboard.
// text and title in Shift-JIS, file as the file system names it (see MessageBoxText). The box lies
// on the display with a margin round it: a path too long for that is shortened (see MessageBoxView).
BoxOutcome RunMessageBox(SDL_Window* owner, const std::string& text, const std::string& file, const std::string& title,
                         uint32_t flags);

}  // namespace plat::sdl
