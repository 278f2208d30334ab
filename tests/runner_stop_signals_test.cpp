// The stop signals (runner/stop_signals.*): a run stopped from outside, also while a FIFO's or a
// pipe's reader holds it up, and a signal ignored from the start.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "runner/stop_signals.h"
#include "runner_executable_fixture.h"

namespace {

using gametest::RunnerExecutableTest;

// A run stopped from outside keeps the state line of every turn it passed, each whole: a line goes
// into the file as its turn passes, not into a buffer that goes with the process. SIGKILL ends it
// where it stands. SIGTERM, SIGINT and SIGHUP stop it as they stop the game: at the end of the turn
// under way the program is closed, which saves the hi-score (none was stored before), and the run
// ends as after a quit, with its summary line and the program's status, 0.
TEST_F(RunnerExecutableTest, AStoppedRunKeepsTheWholeLineOfEveryTurnItPassed) {
    const std::string assets = FewAssets();
    // The lines as a run that ends by itself writes them.
    ASSERT_EQ(Spawn("--frames 3 --seed 5 --state 1,2,3 --out whole --assets '" + assets + "'").status, 0);
    const std::string whole = Text("whole/state.jsonl");
    ASSERT_EQ(std::count(whole.begin(), whole.end(), '\n'), 3) << whole.substr(0, 80);
    std::vector<runner::StopSignal> signals = {{.signal = SIGKILL, .name = "SIGKILL"}};
    signals.insert(signals.end(), runner::StopSignals().begin(), runner::StopSignals().end());
    Shares shares(static_cast<int>(signals.size()));
    for (const auto& [signal, name] : signals) {
        SCOPED_TRACE(name);
        const time_t deadline = shares.Next();
        std::filesystem::remove(folder.Path("score.dat"));
        const std::string out = "stopped" + std::to_string(signal);
        const pid_t pid =
            Start({"--frames", "100000000", "--seed", "5", "--state", "1,2,3", "--out", out, "--assets", assets});
        ASSERT_NE(pid, -1);
        // The third line's newline in the file.
        std::string lines;
        int status = 0;
        bool ended = false;
        while (std::count(lines.begin(), lines.end(), '\n') < 3 && Seconds() < deadline) {
            ended = waitpid(pid, &status, WNOHANG) == pid;
            if (ended) break;
            sched_yield();
            lines = Text(out + "/state.jsonl");
        }
        EXPECT_FALSE(ended) << "the run ended by itself: " << status;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 3)
            << "the file did not hold the 3 lines within the wait's share of the test's time";
        if (!ended) {
            kill(pid, signal);
            if (!Ended(pid, status, deadline + 10)) {
                ADD_FAILURE() << "the runner did not end on the signal";
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                continue;
            }
        }
        const std::string kept = Text(out + "/state.jsonl");
        EXPECT_TRUE(kept == whole) << "the file holds " << kept.size() << " bytes in "
                                   << std::count(kept.begin(), kept.end(), '\n') << " whole lines, not the "
                                   << whole.size() << " bytes of the 3 lines";
        if (signal == SIGKILL) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
            continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Ending(status);
        const std::string summary = Text("out.txt");
        EXPECT_EQ(std::count(summary.begin(), summary.end(), '\n'), 1) << summary;
        // turns=N stopped=SIGTERM errors=..., N the turn under way: the third or a later one.
        EXPECT_GE(std::atol(summary.c_str() + std::strlen("turns=")), 3) << summary;
        const std::string turns = summary.substr(0, summary.find(' '));
        EXPECT_EQ(summary.rfind(turns + " stopped=" + name + " errors=", 0), 0u) << summary;
        EXPECT_EQ(RunnersLines(Text("err.txt")), "");
        ExpectHiScoreSaved(whole);
    }
}

// Before play begins, a stop signal ends the runner's wait for a reader of a state.jsonl that is a
// FIFO: it says what it was stopped in and ends by the signal, as a stop signal before the run ends
// it, with nothing played or saved and the FIFO left as it was. Each stop signal ends the open's wait
// on its own; none leaves it waiting on for SIGKILL alone to end.
TEST_F(RunnerExecutableTest, AStopSignalEndsTheWaitForTheStateFilesReader) {
    const std::string assets = FewAssets();
    Shares shares(static_cast<int>(runner::StopSignals().size()));
    for (const auto& [signal, name] : runner::StopSignals()) {
        SCOPED_TRACE(name);
        const time_t deadline = shares.Next();
        const std::string out = std::string("fifo-") + name;
        std::filesystem::create_directories(folder.Path(out));
        ASSERT_EQ(mkfifo(folder.Path(out + "/state.jsonl").c_str(), 0600), 0);
        const pid_t pid = Start({"--frames", "10", "--state", "1", "--out", out, "--assets", assets});
        ASSERT_NE(pid, -1);
        int status = 0;
        if (!SignalWhen(pid, signal, deadline, [&, signal = signal] { return AsleepTaking(pid, signal); }, status))
            continue;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << Ending(status);
        EXPECT_EQ(RunnersLines(Text("err.txt")), "sample-game-headless: stopped by " + std::string(name) +
                                                     " while waiting for a reader of " + out +
                                                     "/state.jsonl, before play began\n");
        EXPECT_EQ(Text("out.txt"), "");
        EXPECT_FALSE(std::filesystem::exists(folder.Path("score.dat")));
        EXPECT_TRUE(std::filesystem::is_fifo(folder.Path(out + "/state.jsonl")));
    }
}

// The turns 1 to 40, as --state takes them, and the state lines a run of them writes into a file.
class RunnerPipeTest : public RunnerExecutableTest {
protected:
    void SetUp() override {
        RunnerExecutableTest::SetUp();
        assets = FewAssets();
        for (int turn = 1; turn <= 40; ++turn) {
            if (turn > 1) turns += ',';
            turns += std::to_string(turn);
        }
        ASSERT_EQ(Spawn("--frames 40 --seed 5 --state " + turns + " --out whole --assets '" + assets + "'").status, 0);
        whole = Text("whole/state.jsonl");
        ASSERT_EQ(std::count(whole.begin(), whole.end(), '\n'), 40);
    }
    // A FIFO at out/state.jsonl, and its read end, opened without waiting for a writer.
    int OpenPipe(const std::string& out) {
        std::filesystem::create_directories(folder.Path(out));
        if (mkfifo(folder.Path(out + "/state.jsonl").c_str(), 0600) != 0) return -1;
        return open(folder.Path(out + "/state.jsonl").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    // Whether the runner has written into the pipe and sleeps: the pipe is full and it waits for room.
    static bool WaitsForRoom(pid_t pid, int reader) {
        int held = 0;
        return ioctl(reader, FIONREAD, &held) == 0 && held > 0 && StatusField(pid, "State").rfind("S", 0) == 0;
    }

    std::string assets, turns, whole;
};

// A stop signal ends the wait for room in a state.jsonl that is a FIFO whose reader keeps it open but
// takes nothing: the run stops as at a turn's end (the program closed, the hi-score saved, the
// summary with stopped=), and the line the runner waited to write is said, with status 1. The pipe
// holds the lines before it, whole, and at most the part of that line that went in before the pipe
// was full. Each stop signal ends the write's wait on its own; none leaves it waiting on.
TEST_F(RunnerPipeTest, AStopSignalEndsTheWaitForRoomInAFullPipe) {
    Shares shares(static_cast<int>(runner::StopSignals().size()));
    for (const auto& [signal, name] : runner::StopSignals()) {
        SCOPED_TRACE(name);
        const time_t deadline = shares.Next();
        std::filesystem::remove(folder.Path("score.dat"));
        const std::string out = std::string("pipe-") + name;
        const int reader = OpenPipe(out);
        ASSERT_GE(reader, 0) << std::strerror(errno);
        const pid_t pid =
            Start({"--frames", "100000000", "--seed", "5", "--state", turns, "--out", out, "--assets", assets});
        ASSERT_NE(pid, -1);
        int status = 0;
        const bool ended = SignalWhen(
            pid, signal, deadline,
            [&, signal = signal] { return WaitsForRoom(pid, reader) && InMask(pid, "SigCgt", signal); }, status);
        bool eof = false;
        const std::string got = Drain(reader, eof);
        close(reader);
        if (!ended) continue;
        EXPECT_TRUE(eof) << "the pipe is still open for writing";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << Ending(status);
        // The pipe holds the run's lines up to where it stopped, then nothing else.
        EXPECT_TRUE(whole.compare(0, got.size(), got) == 0) << "the pipe holds " << got.size() << " other bytes";
        const std::string stopped = std::to_string(std::count(got.begin(), got.end(), '\n') + 1);
        EXPECT_EQ(Text("out.txt").rfind("turns=" + stopped + " stopped=" + name + " errors=", 0), 0u)
            << Text("out.txt").substr(0, 80);
        EXPECT_EQ(RunnersLines(Text("err.txt")).rfind("sample-game-headless: stopped by " + std::string(name) +
                                                          " while waiting for the reader of " + out +
                                                          "/state.jsonl to take the state line of turn " + stopped +
                                                          "\nsample-game-headless: --state turn " +
                                                          std::to_string(std::stoi(stopped) + 1) + " and ",
                                                      0),
                  0u)
            << RunnersLines(Text("err.txt"));
        ExpectHiScoreSaved(got);
    }
}

// A stop signal that was ignored when the runner started (nohup ignores SIGHUP) stays ignored, also
// while the runner waits for room in a full pipe: the run goes on to its end as the reader takes the
// lines, every one of them whole, with no stopped= and status 0.
TEST_F(RunnerPipeTest, AStopSignalIgnoredAtTheStartStaysIgnored) {
    Shares shares(static_cast<int>(runner::StopSignals().size()));
    for (const auto& [signal, name] : runner::StopSignals()) {
        SCOPED_TRACE(name);
        const time_t deadline = shares.Next();
        const std::string out = std::string("ignored-") + name;
        const int reader = OpenPipe(out);
        ASSERT_GE(reader, 0) << std::strerror(errno);
        const pid_t pid = Start({"--frames", "40", "--seed", "5", "--state", turns, "--out", out, "--assets", assets},
                                {.ignored = signal});
        ASSERT_NE(pid, -1);
        while (!WaitsForRoom(pid, reader) && Seconds() < deadline) sched_yield();
        EXPECT_TRUE(WaitsForRoom(pid, reader)) << "the runner did not fill the pipe within its share of the time";
        kill(pid, signal);
        std::string got;
        for (bool eof = false; !eof && Seconds() < deadline + 10;) {
            pollfd readable{.fd = reader, .events = POLLIN, .revents = 0};
            poll(&readable, 1, 1000);
            got += Drain(reader, eof);
        }
        close(reader);
        int status = 0;
        if (!Ended(pid, status, deadline + 10)) {
            ADD_FAILURE() << "the runner did not end";
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Ending(status);
        EXPECT_EQ(Text("out.txt").rfind("turns=40 errors=", 0), 0u) << Text("out.txt").substr(0, 80);
        EXPECT_EQ(RunnersLines(Text("err.txt")), "");
        EXPECT_TRUE(got == whole) << "the pipe gave " << got.size() << " bytes, not the " << whole.size()
                                  << " of the 40 lines";
    }
}

// Once a stop signal has come, nothing holds the runner up for long: a summary line written into a
// pipe whose reader keeps it open but takes nothing is given up within seconds and said, and the run
// ends with status 1, the hi-score saved. The write is given up however long the reader keeps the
// pipe open without taking anything.
TEST_F(RunnerExecutableTest, AfterAStopAStandardOutputNoOneReadsHoldsNothingUp) {
    const std::string assets = FewAssets();
    int out[2];
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    // The smallest pipe, a page, which the summary line (a box for each missing picture) overfills.
    ASSERT_GT(fcntl(out[1], F_SETPIPE_SZ, 4096), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        const int err = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err < 0 || dup2(out[1], 1) < 0 || dup2(err, 2) < 0) _exit(126);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (const runner::StopSignal& stop : runner::StopSignals()) std::signal(stop.signal, SIG_DFL);
        execl(HEADLESS_RUNNER_PATH, HEADLESS_RUNNER_PATH, "--frames", "100000000", "--state", "1", "--out", "o",
              "--assets", assets.c_str(), nullptr);
        _exit(127);
    }
    close(out[1]);
    ASSERT_NE(pid, -1);
    int status = 0;
    const auto running = [&] { return Text("o/state.jsonl").find('\n') != std::string::npos; };
    const bool ended = SignalWhen(pid, SIGTERM, Seconds() + 60, running, status);
    bool eof = false;
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    const std::string summary = Drain(out[0], eof);
    close(out[0]);
    if (!ended) return;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << Ending(status);
    EXPECT_EQ(RunnersLines(Text("err.txt")),
              "sample-game-headless: cannot write the summary line to standard output\n");
    EXPECT_NE(summary.find(" stopped=SIGTERM errors="), std::string::npos) << summary.substr(0, 80);
    EXPECT_EQ(summary.find('\n'), std::string::npos) << "the pipe took the whole summary line";
    ExpectHiScoreSaved(Text("o/state.jsonl"));
}

// A screenshot's name that holds a FIFO (anything but a regular file) is not written: the runner does
// not wait for a reader there, leaves it as it is, and says after the run that the screenshot was
// not saved, with status 1; the run goes on, and a stop signal stops it at a turn's end. The state
// line of the turn after the screenshot's shows that its open did not wait for a reader.
TEST_F(RunnerExecutableTest, AScreenshotsNameThatIsAFifoHoldsNothingUp) {
    const std::string assets = FewAssets();
    Shares shares(static_cast<int>(runner::StopSignals().size()));
    for (const auto& [signal, name] : runner::StopSignals()) {
        SCOPED_TRACE(name);
        const time_t deadline = shares.Next();
        std::filesystem::remove(folder.Path("score.dat"));
        const std::string out = std::string("shot-fifo-") + name;
        std::filesystem::create_directories(folder.Path(out));
        ASSERT_EQ(mkfifo(folder.Path(out + "/shot-00003.bmp").c_str(), 0600), 0);
        const pid_t pid = Start(
            {"--frames", "100000000", "--seed", "5", "--shots", "3", "--state", "4", "--out", out, "--assets", assets});
        ASSERT_NE(pid, -1);
        int status = 0;
        // The state line of turn 4: the run is past the screenshot.
        const auto past = [&] { return Text(out + "/state.jsonl").find('\n') != std::string::npos; };
        if (!SignalWhen(pid, signal, deadline, past, status)) continue;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << Ending(status);
        const std::string summary = Text("out.txt");
        EXPECT_GE(std::atol(summary.c_str() + std::strlen("turns=")), 4) << summary.substr(0, 80);
        EXPECT_EQ(summary.rfind(summary.substr(0, summary.find(' ')) + " stopped=" + name + " errors=", 0), 0u)
            << summary.substr(0, 80);
        EXPECT_EQ(RunnersLines(Text("err.txt")),
                  "sample-game-headless: turn 3: cannot write " + out + "/shot-00003.bmp: not a regular file\n");
        EXPECT_TRUE(std::filesystem::is_fifo(folder.Path(out + "/shot-00003.bmp")));
        const std::string lines = Text(out + "/state.jsonl");
        EXPECT_EQ(lines.rfind("{\"turn\":4,", 0), 0u) << lines.substr(0, 80);
        ExpectHiScoreSaved(lines);
    }
}

}  // namespace
