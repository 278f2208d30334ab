// The X server's refusals of the game's requests.
#pragma once

namespace plat::sdl {

// Before SDL's video starts, with a display named. SDL puts in a handler of its own that hands every
// error on to the one it found, and puts that one back when its video stops, before it closes its
// connections, where a refusal can still be waiting: the wake-up connection below is read by nobody
// until then. The X library's own answer to any refusal is to print its report and exit(), whose
// destructors then talk to SDL and the X library again and can hang or abort. Instead:
// - an event sent to a window that is already gone (BadWindow) is passed over. SDL wakes its own
//   wait for events by sending an event to one of its windows through a second connection to the
//   server; when that window is one the game has just closed (an error box answered, the window at
//   the quit), the server may take the closing on the first connection before the event on the
//   second, and refuse it. Nothing is lost then: the window, and the wait the event was to end, are
//   both gone;
// - any other refusal ends the game as a lost display does (sdl_lost_display.h), naming the error
//   and the request. Another program that destroys one of the game's windows (its error box too)
//   brings that about: the game's next request about that window is refused.
void EndOnRefusedRequests();

}  // namespace plat::sdl
