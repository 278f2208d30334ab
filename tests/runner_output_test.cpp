// What the runner prints on standard error can never hold it up: a standard error nobody reads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>

#include "runner/stop_signals.h"
#include "runner_executable_fixture.h"

namespace {

using gametest::RunnerExecutableTest;

// Standard error a pipe that is full from the start and that nobody reads, and the game's tunes
// missing (a line on standard error for each): the runner plays on, gives the lines up, and ends by
// itself, or on a stop signal at a turn's end with stopped= and the hi-score saved, also when it was
// started with SIGALRM or the stop signal itself blocked (a mask a caller may hand down).
TEST_F(RunnerExecutableTest, AStandardErrorNobodyReadsHoldsNothingUp) {
    const std::string assets = FewAssets();
    struct Case {
        const char* what;
        int signal;   // 0: none, the run ends by itself after 40 turns
        int blocked;  // in the mask the runner is started with; 0: none
    };
    const Case cases[] = {
        {.what = "no signal", .signal = 0, .blocked = 0},
        {.what = "SIGTERM", .signal = SIGTERM, .blocked = 0},
        {.what = "SIGTERM, SIGALRM blocked", .signal = SIGTERM, .blocked = SIGALRM},
        {.what = "SIGINT, SIGALRM blocked", .signal = SIGINT, .blocked = SIGALRM},
        {.what = "SIGHUP, SIGALRM blocked", .signal = SIGHUP, .blocked = SIGALRM},
        {.what = "SIGTERM, SIGTERM blocked", .signal = SIGTERM, .blocked = SIGTERM},
        {.what = "SIGINT, SIGINT blocked", .signal = SIGINT, .blocked = SIGINT},
        {.what = "SIGHUP, SIGHUP blocked", .signal = SIGHUP, .blocked = SIGHUP},
    };
    Shares shares(static_cast<int>(std::size(cases)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const time_t deadline = shares.Next();
        std::filesystem::remove(folder.Path("score.dat"));
        std::filesystem::remove_all(folder.Path("o"));
        int err[2];
        ASSERT_EQ(pipe2(err, O_CLOEXEC), 0);
        // Filled through a description of the test's own: the runner's stays blocking.
        const int filler = open(("/proc/self/fd/" + std::to_string(err[1])).c_str(), O_WRONLY | O_NONBLOCK);
        ASSERT_GE(filler, 0) << std::strerror(errno);
        while (write(filler, "........", 8) > 0) {
        }
        while (write(filler, ".", 1) > 0) {
        }
        close(filler);
        const std::string frames = c.signal == 0 ? "40" : "100000000";
        const pid_t pid = fork();
        if (pid == 0) {
            const int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out < 0 || dup2(out, 1) < 0 || dup2(err[1], 2) < 0) _exit(126);
            sigset_t mask;
            sigemptyset(&mask);
            if (c.blocked != 0) sigaddset(&mask, c.blocked);
            sigprocmask(SIG_SETMASK, &mask, nullptr);
            for (const runner::StopSignal& stop : runner::StopSignals()) std::signal(stop.signal, SIG_DFL);
            execl(HEADLESS_RUNNER_PATH, HEADLESS_RUNNER_PATH, "--frames", frames.c_str(), "--state", "1", "--out",
                  "o", "--assets", assets.c_str(), nullptr);
            _exit(127);
        }
        close(err[1]);
        ASSERT_NE(pid, -1);
        int status = 0;
        bool ended;
        if (c.signal == 0) {
            ended = Ended(pid, status, deadline);
            if (!ended) {
                ADD_FAILURE() << "the runner did not end within its share of the time";
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
            }
        } else {
            const auto running = [&] { return Text("o/state.jsonl").find('\n') != std::string::npos; };
            ended = SignalWhen(pid, c.signal, deadline, running, status);
        }
        close(err[0]);
        if (!ended) continue;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Ending(status);
        const std::string summary = Text("out.txt");
        if (c.signal == 0) {
            EXPECT_EQ(summary.rfind("turns=40 errors=", 0), 0u) << summary.substr(0, 80);
        } else {
            EXPECT_NE(summary.find(" stopped=" + std::string(runner::StopSignalName(c.signal)) + " errors="),
                      std::string::npos)
                << summary.substr(0, 80);
            ExpectHiScoreSaved(Text("o/state.jsonl"));
        }
    }
}

}  // namespace
