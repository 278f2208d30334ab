// A stop the program is never let act on (platform/stop_signals.h, HandleStopSignalsWithinBound):
// each case is a child process that takes SIGTERM and then waits for ever in a call the signal's
// handler does not end (restarted, as a library's wait inside SDL or a driver is), or in exit's
// clean-up, with the hi-score standing where the case puts it. The bound ends it with the status
// recorded where nothing is left to save, and leaves it alone while its save is owed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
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

// The pipe the child's exit handler waits on.
int g_word = -1;

// The child, from its fork on; it never returns. Its wait at the end is a read of a pipe nobody writes
// to, taken up again after each signal's handler (SA_RESTART): only the bound can end it.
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

// One child and its pipes, seen from the test.
struct Child {
    const BoundCase* c = nullptr;
    pid_t pid = -1;
    int report = -1, word = -1;
    int status = 0;
    int64_t stoppedAt = 0, endedAt = 0;
};

// The next byte on fd, or 0 where none comes by the deadline.
char NextByte(int fd, int64_t deadline) {
    for (;;) {
        pollfd p{.fd = fd, .events = POLLIN, .revents = 0};
        const int left = static_cast<int>(std::max<int64_t>(deadline - NowMs(), 0));
        const int ready = poll(&p, 1, left);
        if (ready < 0 && errno == EINTR) continue;
        char byte = 0;
        return ready > 0 && read(fd, &byte, 1) == 1 ? byte : 0;
    }
}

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
        int report[2], word[2];
        ASSERT_EQ(pipe2(report, O_CLOEXEC), 0);
        ASSERT_EQ(pipe2(word, O_CLOEXEC), 0);
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) RunChild(c, report[1], word[0]);
        close(report[1]);
        close(word[0]);
        children.push_back({.c = &c, .pid = pid, .report = report[0], .word = word[1]});
    }
    for (Child& child : children) {
        SCOPED_TRACE(child.c->what);
        EXPECT_EQ(NextByte(child.report, deadline), kReady) << "the child did not get ready";
        child.stoppedAt = NowMs();
        kill(child.pid, SIGTERM);
    }
    for (Child& child : children) {
        if (!child.c->owed) continue;
        SCOPED_TRACE(child.c->what);
        // The stop itself may break off the wait too: three make two of the bound's looks.
        int looks = 0;
        while (looks < 3 && NextByte(child.report, deadline) == kLooked) ++looks;
        EXPECT_EQ(looks, 3) << "the bound did not look at the child while its save was owed";
        EXPECT_EQ(waitpid(child.pid, &child.status, WNOHANG), 0) << "ended while its save was owed";
        EXPECT_EQ(write(child.word, "s", 1), 1);
    }
    for (Child& child : children) {
        SCOPED_TRACE(child.c->what);
        pid_t ended = 0;
        while ((ended = waitpid(child.pid, &child.status, WNOHANG)) == 0 && NowMs() < deadline) usleep(1000);
        child.endedAt = NowMs();
        if (ended != child.pid) {
            ADD_FAILURE() << "the stop did not end the child";
            kill(child.pid, SIGKILL);
            waitpid(child.pid, &child.status, 0);
        } else {
            EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == child.c->ends)
                << (WIFEXITED(child.status) ? "status " : "ended by the signal ")
                << (WIFEXITED(child.status) ? WEXITSTATUS(child.status) : WTERMSIG(child.status));
            // The program had its bound to end its own way.
            EXPECT_GE(child.endedAt - child.stoppedAt, plat::kStopBoundMs);
        }
        close(child.report);
        close(child.word);
    }
}

}  // namespace
