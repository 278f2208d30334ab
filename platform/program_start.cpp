#include "platform/program_start.h"

#include <fcntl.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "platform/sanitizer_reports.h"
#include "platform/standard_error.h"

namespace plat {

namespace {

bool g_closedAtStart[3] = {};

}  // namespace

bool StartProgram(const char* program) {
    SetProgramName(program);
    for (int stream = 0; stream <= 2; ++stream) {
        if (fcntl(stream, F_GETFD) != -1 || errno != EBADF) continue;
        g_closedAtStart[stream] = true;
        // The lower numbers are open by now, so the lowest free one, which open takes, is this stream's.
        if (open("/dev/null", stream == 0 ? O_RDONLY : O_WRONLY) == -1) {
            Say(std::string("cannot open /dev/null for a closed standard stream: ") + std::strerror(errno));
            return false;
        }
    }
    KeepSanitizerReportsWhole();
    UseOwnStandardError();
    std::signal(SIGPIPE, SIG_IGN);
    IgnoreFileSizeSignal();
    return true;
}

bool ClosedAtStart(int stream) { return stream >= 0 && stream <= 2 && g_closedAtStart[stream]; }

// A library that sizes a file of its own while the program starts (a sound library's shared memory)
// does without the signal too, and the quit's save says it failed rather than leaving a temporary
// file behind.
void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace plat
