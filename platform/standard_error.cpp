#include "platform/standard_error.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <string>

#include "platform/stop_signals.h"

namespace plat {

namespace {

std::atomic<const char*> g_programName{"sample-game"};

// A line was dropped or cut because the stream did not take it within the bound: from then on only
// what it takes at once goes out.
std::atomic<bool> g_givenUp{false};

// The last line that went out was cut short: the next one starts with a newline of its own, so that
// it is read as a line and not as the cut one's end.
std::atomic<bool> g_cut{false};

// How long one wait for room lasts before the stop flag is looked at again: a stop signal handled
// by another thread does not end the wait.
constexpr int kLookEveryMs = 50;

int64_t NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// What is left of the time the stream has for this line, in milliseconds: none once the program is
// stopping or the stream was given up on.
class Bound {
public:
    Bound() : end_(NowMs() + StandardErrorBoundMs) {}
    int LeftMs() const {
        if (StopSignalTaken() != 0 || g_givenUp.load()) return 0;
        return static_cast<int>(std::clamp<int64_t>(end_ - NowMs(), 0, StandardErrorBoundMs));
    }

private:
    int64_t end_;
};

// Waits until fd has room, the bound runs out (false) or a stop comes (false, at the next look).
bool WaitForRoom(int fd, const Bound& bound) {
    for (;;) {
        const int left = bound.LeftMs();
        if (left <= 0) return false;
        pollfd p{.fd = fd, .events = POLLOUT, .revents = 0};
        const int ready = poll(&p, 1, std::min(left, kLookEveryMs));
        if (ready > 0) return true;  // room, or an error the write will say
        if (ready < 0 && errno != EINTR) return false;
    }
}

// Each sends what it can of text without blocking, and gives how much went, or -1 with errno.
using Send = ssize_t (*)(int fd, const char* text, size_t size);

ssize_t WriteAtOnce(int fd, const char* text, size_t size) { return ::write(fd, text, size); }
ssize_t SendAtOnce(int fd, const char* text, size_t size) {
    return ::send(fd, text, size, MSG_DONTWAIT | MSG_NOSIGNAL);
}

// Hands text to fd, which does not block (a description of our own with O_NONBLOCK, or a socket sent
// to with MSG_DONTWAIT), waiting for room within the bound. How much of text went out.
size_t SendWithin(int fd, Send send, std::string_view text, const Bound& bound) {
    size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = send(fd, text.data() + sent, text.size() - sent);
        if (n > 0) {
            sent += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!WaitForRoom(fd, bound)) break;
        } else {
            break;  // a reader gone (EPIPE), a device that failed: nobody to tell
        }
    }
    return sent;
}

// Descriptor 2 itself, which blocks, when no description of our own could be opened (a terminal we
// may not open again): a write after poll says there is room does not wait, as long as it is no
// longer than a pipe takes in one piece.
size_t WriteAfterPoll(std::string_view text, const Bound& bound) {
    size_t sent = 0;
    while (sent < text.size()) {
        if (!WaitForRoom(STDERR_FILENO, bound)) break;
        const size_t piece = std::min<size_t>(text.size() - sent, PIPE_BUF);
        const ssize_t n = ::write(STDERR_FILENO, text.data() + sent, piece);
        if (n > 0) {
            sent += static_cast<size_t>(n);
        } else if (!(n < 0 && (errno == EINTR || errno == EAGAIN))) {
            break;
        }
    }
    return sent;
}

// A file, or a device that never waits (/dev/null, /dev/full): written as it stands.
size_t WritePlainly(std::string_view text) {
    size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::write(STDERR_FILENO, text.data() + sent, text.size() - sent);
        if (n > 0) {
            sent += static_cast<size_t>(n);
        } else if (!(n < 0 && errno == EINTR)) {
            break;
        }
    }
    return sent;
}

// How much of text descriptor 2 took within the bound. Descriptor 2's own description is shared
// with the shell and every program started beside this one: it is never made non-blocking. A pipe,
// FIFO or terminal is opened again instead, a description of our own of the same pipe or terminal;
// a regular file never is, as its own would write at its own offset and not add to the end.
size_t Hand(std::string_view text, const Bound& bound) {
    struct stat st {};
    if (fstat(STDERR_FILENO, &st) != 0) return 0;
    if (S_ISSOCK(st.st_mode)) return SendWithin(STDERR_FILENO, &SendAtOnce, text, bound);
    const bool waits = S_ISFIFO(st.st_mode) || (S_ISCHR(st.st_mode) && isatty(STDERR_FILENO));
    if (!waits) return WritePlainly(text);
    const int own = open("/proc/self/fd/2", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (own < 0) return WriteAfterPoll(text, bound);
    const size_t sent = SendWithin(own, &WriteAtOnce, text, bound);
    close(own);
    return sent;
}

}  // namespace

void SetProgramName(const char* name) { g_programName.store(name); }
const char* ProgramName() { return g_programName.load(); }

void WriteStandardError(std::string_view text) {
    if (text.empty()) return;
    const Bound bound;
    const bool afterCut = g_cut.load();
    std::string withBreak;
    if (afterCut) {
        withBreak.reserve(text.size() + 1);
        withBreak = '\n';
        withBreak += text;
        text = withBreak;
    }
    const size_t sent = Hand(text, bound);
    if (sent == text.size()) {
        g_cut.store(false);
        return;
    }
    if (sent > 0) g_cut.store(true);
    if (StopSignalTaken() == 0) g_givenUp.store(true);
}

void Say(std::string_view line) {
    std::string whole = ProgramName();
    whole += ": ";
    whole += line;
    whole += '\n';
    WriteStandardError(whole);
}

void ResetStandardErrorForTesting() {
    g_givenUp.store(false);
    g_cut.store(false);
}

}  // namespace plat
