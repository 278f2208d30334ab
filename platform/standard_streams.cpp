#include "platform/standard_streams.h"

#include <fcntl.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace plat {

bool OpenClosedStandardStreams(std::string& error) {
    for (int stream = 0; stream <= 2; ++stream) {
        if (fcntl(stream, F_GETFD) != -1 || errno != EBADF) continue;
        // The lower numbers are open by now, so the lowest free one, which open takes, is this stream's.
        if (open("/dev/null", stream == 0 ? O_RDONLY : O_WRONLY) == -1) {
            error = std::string("cannot open /dev/null for a closed standard stream: ") + std::strerror(errno);
            return false;
        }
    }
    return true;
}

void IgnoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace plat
