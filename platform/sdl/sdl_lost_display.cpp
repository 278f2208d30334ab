// The lost display. When the X server ends or the connection to it drops, the X library calls its
// I/O error handler and, should that return, exit(): the static destructors then shut SDL down,
// which waits on the dead connection for an event that never comes, spinning a core for ever (with a
// box up it can abort instead). A refused request ends the same way through the X library's default
// error handler. So the game ends here instead and never returns. This runs on the thread that met
// the error, which is the main thread (all events and drawing are there), in the middle of whatever
// that was doing, but not in a signal handler: the window procedure gets WM_CLOSE as for a close
// request from outside, which saves the hi-score and lets the lock go, the backend's own window calls
// having been made inert first (they would talk to the server); then one line, and _Exit, which skips
// the destructors. Another thread that meets an error meanwhile waits for that end; the same thread
// meeting one again on the way finishes at once.
#include "platform/sdl/sdl_lost_display.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "platform/backend.h"
#include "platform/quote.h"
#include "platform/sdl/sdl_x11.h"
#include "platform/standard_error.h"
#include "platform/stop_signals.h"
#include "platform/system.h"

namespace plat::sdl {

namespace {

std::atomic<bool> g_displayGivenUp = false;

struct XDisplay;
int OnDisplayLost(XDisplay*) {
    EndWithoutTheDisplay(("the connection to the display " + DisplayName() + " was lost").c_str());
}

}  // namespace

void EndWithoutTheDisplay(const char* why) {
    static std::atomic<std::thread::id> ending{};
    std::thread::id nobody{};
    const std::thread::id self = std::this_thread::get_id();
    if (ending.compare_exchange_strong(nobody, self)) {
        g_displayGivenUp = true;
        // Before the save: a stop that ends the game after it ends it with this status too.
        RecordEndStatus(1);
        SendMessage(MainWindow(), WM_CLOSE);
        if (HasBackend()) CurrentBackend().ReleaseInstanceLock();
    } else if (nobody != self) {
        for (;;) pause();
    }
    Say(std::string(why) + "; the game ends");
    std::_Exit(1);
}

void EndWhenDisplayIsLost() {
    using Handler = int (*)(XDisplay*);
    if (auto set = reinterpret_cast<Handler (*)(Handler)>(X11Function("XSetIOErrorHandler"))) set(&OnDisplayLost);
}

bool DisplayGivenUp() { return g_displayGivenUp; }

std::string DisplayName() {
    const char* display = std::getenv("DISPLAY");
    return display && *display ? QuoteName(display) : "(unnamed)";
}

}  // namespace plat::sdl
