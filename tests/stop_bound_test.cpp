// A stop the program is never let act on (platform/stop_signals.h, HandleStopSignalsWithinBound):
// each case is a child process that takes SIGTERM and then waits for ever in a call the signal's
// handler does not end (restarted, as a library's wait inside SDL or a driver is), or in exit's
// clean-up, with the hi-score standing where the case puts it. The bound ends it with the status
// recorded where nothing is left to save, 2 s after the stop (docs/running.md), and leaves it alone
// while its save is owed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/stop_signals.h"

namespace {

using plat::HiScoreStand;

struct BoundCase {
    const char* what;
    std::vector<HiScoreStand> stands = {};  // recorded before the stop, in this order
    int statusBefore = 0;                   // recorded before the stop (a failure said before the game)
    bool everySignalBlocked = false;        // in the mask the program was handed
    // The save is owed at the stop: it is made, with statusAtSave recorded, once the bound has looked
    // at the child and left it alone.
    bool owed = false;
    int statusAtSave = 0;
    // After the stop the child calls exit, and a handler of exit's clean-up waits for ever (SDL's
    // shut-down on a display that no longer answers).
    bool exitsAfterTheStop = false;
    int ends = 0;  // the status the child ends with
};

// What the child says on its report pipe: that it is ready for the stop, or that a signal broke off
// its wait for the word that its save is made (the bound's looks, once the stop itself has come).
constexpr char kReady = 'r', kLooked = 'l';
// The child's status where the bound's timer could not be made, or where the test has gone.
constexpr int kNoBound = 90, kTestGone = 91;

int64_t NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The socket the child's exit handler waits on.
int g_word = -1;

// The child, from its fork on; it never returns. Its wait at the end is a read of a socket nobody
// writes to, taken up again after each signal's handler (SA_RESTART): only the bound can end it.
[[noreturn]] void RunChild(const BoundCase& c, int report, int word) {
    sigset_t mask;
    if (c.everySignalBlocked) {
        sigfillset(&mask);
    } else {
        sigemptyset(&mask);
    }
    sigprocmask(SIG_SETMASK, &mask, nullptr);
    for (const plat::StopSignal& stop : plat::StopSignals()) std::signal(stop.signal, SIG_DFL);
    if (!plat::HandleStopSignalsWithinBound()) _exit(kNoBound);
    for (const HiScoreStand stand : c.stands) plat::RecordHiScoreStand(stand);
    plat::RecordEndStatus(c.statusBefore);
    if (write(report, &kReady, 1) != 1) _exit(kTestGone);
    char byte = 0;
    if (c.owed) {
        // poll is broken off by every signal, restarted calls or not: each one is told.
        for (;;) {
            pollfd p{.fd = word, .events = POLLIN, .revents = 0};
            if (poll(&p, 1, -1) > 0) break;
            if (errno == EINTR && write(report, &kLooked, 1) != 1) _exit(kTestGone);
        }
        if (read(word, &byte, 1) != 1) _exit(kTestGone);
        plat::RecordEndStatus(c.statusAtSave);
        plat::RecordHiScoreStand(HiScoreStand::saved);
    }
    if (c.exitsAfterTheStop) {
        g_word = word;
        std::atexit([] {
            char nothing = 0;
            while (read(g_word, &nothing, 1) != 0) {
            }
            _exit(kTestGone);
        });
        while (plat::StopSignalTaken() == 0) poll(nullptr, 0, 10);
        std::exit(0);
    }
    for (;;)
        if (read(word, &byte, 1) == 0) _exit(kTestGone);
}

// docs/running.md: such a stop "still ends the game 2 s after it came". The end is timed against
// the page, not against plat::kStopBoundMs, which is what could be wrong.
constexpr int64_t kPromisedMs = 2000;
// What a machine busy with other work (a load of some 32 on 8 cores, the sanitizer build) may add
// before an end is seen here. A bound ten times the promise still overruns it.
constexpr int64_t kLateByAtMostMs = 4000;

// One child, its pipe and socket, and what the test has seen of it (a time of 0: not yet).
struct Child {
    const BoundCase* c = nullptr;
    pid_t pid = -1;
    int ended = -1;  // the child's pidfd, readable once it has ended
    int report = -1, word = -1;
    bool reportOpen = true;
    int looks = 0;  // breaks in its wait while its save is owed: the bound's, and the stop's own
    int status = 0;
    int64_t stoppedAt = 0, savedAt = 0, endedAt = 0;
};

TEST(StopBoundTest, AStopNeverActedOnEndsTheProgramWhereNothingIsLeftToSave) {
    const BoundCase cases[] = {
        {.what = "nothing read", .ends = 0},
        {.what = "nothing read, every signal blocked in the mask it was handed", .everySignalBlocked = true, .ends = 0},
        {.what = "nothing read, a failure said before the game", .statusBefore = 1, .ends = 1},
        {.what = "saved", .stands = {HiScoreStand::saveOwed, HiScoreStand::saved}, .ends = 0},
        {.what = "saved, the save failed",
         .stands = {HiScoreStand::saveOwed, HiScoreStand::saved},
         .statusBefore = 1,
         .ends = 1},
        {.what = "read again after the save", .stands = {HiScoreStand::saved, HiScoreStand::saveOwed}, .ends = 0},
        {.what = "saved, the save failed, exit's clean-up waits for ever",
         .stands = {HiScoreStand::saveOwed, HiScoreStand::saved},
         .statusBefore = 1,
         .exitsAfterTheStop = true,
         .ends = 1},
        {.what = "save owed, then made", .stands = {HiScoreStand::saveOwed}, .owed = true, .ends = 0},
        {.what = "save owed, then failed",
         .stands = {HiScoreStand::saveOwed},
         .owed = true,
         .statusAtSave = 1,
         .ends = 1},
    };
    // Every case runs at once, each its bound's length and more: a child that is never ended fails
    // its case at the deadline, and is killed.
    const int64_t deadline = NowMs() + 60000;
    std::vector<Child> children;
    for (const BoundCase& c : cases) {
        // The word goes on a socket, sent without SIGPIPE: a child that ended before it, as the
        // bound may wrongly end one whose save is owed, must fail its case, not end the test.
        int report[2], word[2];
        ASSERT_EQ(pipe2(report, O_CLOEXEC), 0);
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, word), 0);
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) RunChild(c, report[1], word[0]);
        close(report[1]);
        close(word[0]);
        const int ended = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
        ASSERT_GE(ended, 0) << "pidfd_open: " << std::strerror(errno);
        children.push_back({.c = &c, .pid = pid, .ended = ended, .report = report[0], .word = word[1]});
    }
    // Every child is watched at once, so that each one's end is timed the moment it comes, whatever
    // the others are at: each is stopped as soon as it is ready, and one whose save is owed is told
    // the save is made once the bound has looked at it. The stop itself may break off its wait too:
    // three looks make two of the bound's.
    constexpr int kLooksBeforeTheSave = 3;
    for (size_t running = children.size(); running > 0;) {
        std::vector<pollfd> watched;
        std::vector<Child*> whose;
        for (Child& child : children) {
            if (child.endedAt != 0) continue;
            watched.push_back({.fd = child.ended, .events = POLLIN, .revents = 0});
            whose.push_back(&child);
            if (child.reportOpen) {
                watched.push_back({.fd = child.report, .events = POLLIN, .revents = 0});
                whose.push_back(&child);
            }
        }
        const int64_t left = deadline - NowMs();
        if (left <= 0) break;
        if (poll(watched.data(), watched.size(), static_cast<int>(left)) < 0) {
            ASSERT_EQ(errno, EINTR) << "poll: " << std::strerror(errno);
            continue;
        }
        const int64_t now = NowMs();
        // Ends first: a child seen to end in this round is told nothing more.
        for (size_t i = 0; i < watched.size(); ++i) {
            Child& child = *whose[i];
            if (watched[i].fd != child.ended || watched[i].revents == 0) continue;
            child.endedAt = now;
            EXPECT_EQ(waitpid(child.pid, &child.status, 0), child.pid);
            --running;
        }
        for (size_t i = 0; i < watched.size(); ++i) {
            Child& child = *whose[i];
            if (watched[i].fd != child.report || watched[i].revents == 0) continue;
            char byte = 0;
            if (read(child.report, &byte, 1) != 1) {
                child.reportOpen = false;
            } else if (byte == kReady && child.stoppedAt == 0) {
                child.stoppedAt = now;
                kill(child.pid, SIGTERM);
            } else if (byte == kLooked && child.c->owed && child.endedAt == 0 &&
                       ++child.looks == kLooksBeforeTheSave) {
                child.savedAt = now;
                EXPECT_EQ(send(child.word, "s", 1, MSG_NOSIGNAL), 1);
            }
        }
    }
    for (Child& child : children) {
        SCOPED_TRACE(child.c->what);
        if (child.endedAt == 0) {
            ADD_FAILURE() << (child.stoppedAt == 0 ? "the child did not get ready" : "the stop did not end the child")
                          << "; the bound's looks seen: " << child.looks;
            kill(child.pid, SIGKILL);
            waitpid(child.pid, &child.status, 0);
        } else {
            EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == child.c->ends)
                << (WIFEXITED(child.status) ? "status " : "ended by the signal ")
                << (WIFEXITED(child.status) ? WEXITSTATUS(child.status) : WTERMSIG(child.status));
            if (child.stoppedAt == 0) {
                ADD_FAILURE() << "ended before it was ready";
            } else if (!child.c->owed) {
                // The program had the whole bound to end its own way, and no more.
                EXPECT_GE(child.endedAt - child.stoppedAt, kPromisedMs);
                EXPECT_LE(child.endedAt - child.stoppedAt, kPromisedMs + kLateByAtMostMs);
            } else if (child.savedAt == 0) {
                ADD_FAILURE() << "ended while its save was owed, " << child.endedAt - child.stoppedAt
                              << " ms after the stop; the bound's looks seen: " << child.looks;
            } else {
                // The bound is over by then: its next look ends it.
                EXPECT_LE(child.endedAt - child.savedAt, kLateByAtMostMs);
            }
        }
        close(child.ended);
        close(child.report);
        close(child.word);
    }
}

}  // namespace
