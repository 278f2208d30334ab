// X protocol errors the game lives through rather than ends on.
#pragma once

namespace plat::sdl {

// Once SDL's video is up, on the x11 driver; other drivers are left alone. An event sent to a window
// that is already gone is refused by the X server (BadWindow), and the X library's own answer to
// any refusal is to end the program. SDL wakes its own wait for events by sending an event to one
// of its windows through a second connection to the server; when that window is one the game has
// just closed (an error box answered, the window at the quit), the server may take the closing on
// the first connection before the event on the second, and refuse it. Nothing is lost then: the
// window, and the wait the event was to end, are both gone. Those refusals are passed over; every
// other error goes where it went before.
void PassOverEventsToClosedWindows();

}  // namespace plat::sdl
