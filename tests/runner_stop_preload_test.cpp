// A stop while the start-up preloads the tunes (play/hooks.cpp): the stored hi-score has been read, so
// the stop owes a save, and the save waits for no more than the tune being read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <set>
#include <string>

#include "midi_files.h"
#include "runner_executable_fixture.h"

namespace {

using gametest::RunnerExecutableTest;

// The tunes' names among the files inotify says were opened in the folder it watches, from all it has
// to say now (its descriptor does not wait).
std::set<std::string> TunesOpened(int watch) {
    std::set<std::string> opened;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            const std::string name = event->len > 0 ? event->name : "";
            if (name.ends_with(".MID")) opened.insert(name);
            at += sizeof(inotify_event) + event->len;
        }
    }
    return opened;
}

// Eight tunes of 4 MB each, some 2 million events, which the start-up reads one after another once it
// has read score.dat. The runner is held (SIGSTOP) as soon as it has opened the first, and given
// SIGTERM before it goes on: it opens no more than the one it may have been about to open, saves
// the hi-score it read, and ends as a stopped run does.
TEST_F(RunnerExecutableTest, AStopDuringTheTunesPreloadSavesAfterTheTuneBeingRead) {
    const std::string assets = FewAssets();
    for (int stage = 1; stage <= 8; ++stage)
        testsupport::WriteFile(assets + "/KVTN" + std::to_string(stage) + ".MID", testsupport::TuneFullOfEvents(4u << 20));
    WriteScoreFile({'1', '2', '3', '4', '5'});
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(watch, 0) << std::strerror(errno);
    ASSERT_GE(inotify_add_watch(watch, assets.c_str(), IN_OPEN), 0) << std::strerror(errno);
    const time_t deadline = Seconds() + 60;
    const pid_t pid = Start({"--frames", "100000000", "--assets", assets});
    ASSERT_NE(pid, -1);
    // Held as soon as inotify says the first tune was opened.
    std::set<std::string> before;
    int status = 0;
    while (before.empty() && Seconds() < deadline) {
        pollfd p{.fd = watch, .events = POLLIN, .revents = 0};
        poll(&p, 1, 100);
        before = TunesOpened(watch);
        if (before.empty() && waitpid(pid, &status, WNOHANG) == pid) {
            close(watch);
            FAIL() << "the runner ended before it opened a tune: " << Ending(status) << "\n" << Text("err.txt");
        }
    }
    kill(pid, SIGSTOP);
    while (StatusField(pid, "State").rfind("T", 0) != 0 && Seconds() < deadline) sched_yield();
    // Everything opened before the hold is said by now.
    for (const std::string& tune : TunesOpened(watch)) before.insert(tune);
    kill(pid, SIGTERM);
    kill(pid, SIGCONT);
    if (!Ended(pid, status, deadline)) {
        ADD_FAILURE() << "the runner did not end on the signal (State " << StatusField(pid, "State") << ")";
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    const std::set<std::string> after = TunesOpened(watch);
    close(watch);
    EXPECT_FALSE(before.empty()) << "no tune was opened within the test's time";
    EXPECT_LE(after.size(), 1u) << "after the stop the runner opened " << after.size() << " tunes, having opened "
                                << before.size();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Ending(status);
    EXPECT_EQ(Text("out.txt").rfind("turns=1 stopped=SIGTERM ", 0), 0u) << Text("out.txt").substr(0, 80);
    EXPECT_EQ(ScoreFile(), StoredScore("12345"));
}

}  // namespace
