#include "platform/standard_error.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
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

// The signal Ticks sends, which nothing else in the program takes: a real-time one of its own.
int TickSignal() { return SIGRTMIN + 3; }
void Tick(int) {}

timespec Span(int ms) { return {.tv_sec = ms / 1000, .tv_nsec = static_cast<long>(ms % 1000) * 1000000}; }

// Interrupts a blocking write of the thread that makes it every kLookEveryMs, the first time after
// `firstMs`: the signal's handler does nothing and does not restart the call, so that the write
// gives what went so far (or fails with EINTR) and its caller looks at the bound again. A tick that
// comes just before the write begins leaves it to the next one.
class Ticks {
public:
    explicit Ticks(int firstMs) {
        static const bool handled = [] {
            struct sigaction action {};
            action.sa_handler = &Tick;
            sigemptyset(&action.sa_mask);
            action.sa_flags = 0;
            return sigaction(TickSignal(), &action, nullptr) == 0;
        }();
        sigevent event{};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = TickSignal();
        event._sigev_un._tid = gettid();
        made_ = handled && timer_create(CLOCK_MONOTONIC, &event, &timer_) == 0;
        if (!made_) return;
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, TickSignal());
        pthread_sigmask(SIG_UNBLOCK, &only, &mask_);
        const itimerspec every{.it_interval = Span(kLookEveryMs), .it_value = Span(firstMs)};
        running_ = timer_settime(timer_, 0, &every, nullptr) == 0;
    }
    ~Ticks() {
        if (!made_) return;
        timer_delete(timer_);  // a tick still pending goes with it
        pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
    }
    Ticks(const Ticks&) = delete;
    Ticks& operator=(const Ticks&) = delete;
    bool Running() const { return running_; }

private:
    timer_t timer_{};
    sigset_t mask_{};
    bool made_ = false;
    bool running_ = false;
};

// Writes text on descriptor 2 as it stands, going on after a signal, until it has gone, the stream
// fails (a reader gone: EPIPE; a device that failed), or, with a bound, the bound has run out.
size_t WriteDescriptor2(std::string_view text, const Bound* bound) {
    size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::write(STDERR_FILENO, text.data() + sent, text.size() - sent);
        if (n > 0) {
            sent += static_cast<size_t>(n);
        } else if (!(n < 0 && errno == EINTR)) {
            break;
        }
        if (bound != nullptr && sent < text.size() && bound->LeftMs() <= 0) break;
    }
    return sent;
}

// Descriptor 2 itself, which blocks, where no description of our own could be opened (another
// user's terminal, no /proc, a terminal's master side): the write is cut off by Ticks within the
// bound, or at the first tick once the stream was given up on or a stop has come. Without a timer
// nothing could cut it off, and the line is dropped.
size_t WriteWithinTicks(std::string_view text, const Bound& bound) {
    const Ticks ticks(std::clamp(bound.LeftMs(), 1, kLookEveryMs));
    return ticks.Running() ? WriteDescriptor2(text, &bound) : 0;
}

// A file, or a device that never waits (/dev/null, /dev/full): written as it stands.
size_t WritePlainly(std::string_view text) { return WriteDescriptor2(text, nullptr); }

// Whether descriptor 2 is a stream that makes a writer wait for its reader: a pipe, a FIFO or a
// terminal. A regular file or a device such as /dev/null never does; a socket is sent to apart.
bool Waits(const struct stat& st) {
    return S_ISFIFO(st.st_mode) || (S_ISCHR(st.st_mode) && isatty(STDERR_FILENO));
}

// Whether descriptor 2's description refuses to block already: one of ours (UseOwnStandardError),
// or one its maker set so.
bool NeverBlocks() {
    const int flags = fcntl(STDERR_FILENO, F_GETFL);
    return flags != -1 && (flags & O_NONBLOCK) != 0;
}

// Whether `own` is the very stream descriptor 2 is: the same device and inode, and for a terminal's
// master side the same terminal, as every master opened from /dev/ptmx has the one inode and is a
// new terminal.
bool SameStream(int own) {
    struct stat given {}, opened {};
    if (fstat(STDERR_FILENO, &given) != 0 || fstat(own, &opened) != 0) return false;
    if (given.st_dev != opened.st_dev || given.st_ino != opened.st_ino) return false;
    unsigned givenTerminal = 0, openedTerminal = 0;
    if (ioctl(STDERR_FILENO, TIOCGPTN, &givenTerminal) != 0) return true;  // not a master
    return ioctl(own, TIOCGPTN, &openedTerminal) == 0 && openedTerminal == givenTerminal;
}

// A description of our own of the pipe, FIFO or terminal descriptor 2 is, which never blocks; -1
// where it cannot be opened again as that same stream.
int OpenOwn() {
    const int own = open("/proc/self/fd/2", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (own < 0 || SameStream(own)) return own;
    close(own);
    return -1;
}

// How much of text descriptor 2 took within the bound. Descriptor 2's own description is shared
// with the shell and every program started beside this one: it is never made non-blocking. Where
// it refuses to block already, it is written as it is; otherwise a pipe, FIFO or terminal is opened
// again, a description of our own of the same stream.
// A regular file never is, as its own would write at its own offset and not add to the end.
size_t Hand(std::string_view text, const Bound& bound) {
    struct stat st {};
    if (fstat(STDERR_FILENO, &st) != 0) return 0;
    if (S_ISSOCK(st.st_mode)) return SendWithin(STDERR_FILENO, &SendAtOnce, text, bound);
    if (!Waits(st)) return WritePlainly(text);
    if (NeverBlocks()) return SendWithin(STDERR_FILENO, &WriteAtOnce, text, bound);
    const int own = OpenOwn();
    if (own < 0) return WriteWithinTicks(text, bound);
    const size_t sent = SendWithin(own, &WriteAtOnce, text, bound);
    close(own);
    return sent;
}

}  // namespace

void UseOwnStandardError() {
    struct stat st {};
    if (fstat(STDERR_FILENO, &st) != 0 || !Waits(st) || NeverBlocks()) return;
    const int own = OpenOwn();
    if (own < 0) return;
    dup2(own, STDERR_FILENO);
    close(own);
}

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
