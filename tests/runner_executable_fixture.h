// The built runner run as a program from a test: started in the test's scratch folder, its status
// and output read back, and a signal sent to it where it waits.
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "runner/stop_signals.h"
#include "test_support.h"

namespace gametest {

// How RunnerExecutableTest::Start starts the runner, beside its arguments.
struct StartWith {
    rlim_t fileSizeLimit = RLIM_INFINITY;      // no file it writes larger, in bytes
    rlim_t addressSpaceLimit = RLIM_INFINITY;  // no more address space, in bytes
    std::vector<int> closed = {};              // standard streams it starts with closed
    int ignored = 0;                           // a stop signal it starts with ignored (as nohup starts it)
    bool keptToPermissions = false;            // it may not pass over a file's permissions, as root may
};

class RunnerExecutableTest : public GameTest {
protected:
    struct Outcome {
        int status = -1;
        std::string out, err;
    };
    // Runs the built runner in the scratch folder (its current directory).
    Outcome Spawn(const std::string& args) {
        const std::string command = std::string("'") + HEADLESS_RUNNER_PATH + "' " + args + " > out.txt 2> err.txt";
        const int raw = std::system(command.c_str());
        Outcome o;
        o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        o.out = Text("out.txt");
        o.err = Text("err.txt");
        return o;
    }
    // Starts the built runner in the scratch folder, its output in out.txt and err.txt as Spawn's, as
    // `with` says; the caller waits for it. The stop signals reach it with their default action,
    // whatever the test's own is, but for the one it starts with ignored. Kept to permissions, it may
    // not pass over them as a user other than root may not, also where the test runs as root.
    pid_t Start(std::vector<std::string> args, const StartWith& with = {}) {
        args.insert(args.begin(), HEADLESS_RUNNER_PATH);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            const int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const rlimit limit = {with.fileSizeLimit, with.fileSizeLimit};
            const rlimit space = {with.addressSpaceLimit, with.addressSpaceLimit};
            if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || setrlimit(RLIMIT_FSIZE, &limit) != 0 ||
                (with.addressSpaceLimit != RLIM_INFINITY && setrlimit(RLIMIT_AS, &space) != 0))
                _exit(126);
            close(out);
            close(err);
            for (const int fd : with.closed) close(fd);
            // Out of the bounding set, root's powers to pass them are not given back by the exec.
            if (with.keptToPermissions && geteuid() == 0 &&
                (prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE) != 0 || prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH) != 0))
                _exit(125);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            for (const runner::StopSignal& stop : runner::StopSignals())
                std::signal(stop.signal, stop.signal == with.ignored ? SIG_IGN : SIG_DFL);
            execv(argv[0], argv.data());
            _exit(127);
        }
        return pid;
    }
    // Seconds on a clock that only goes forward.
    static time_t Seconds() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return now.tv_sec;
    }
    // Waits for the process to end, until the deadline: false, with the process still running, when
    // it has not.
    static bool Ended(pid_t pid, int& status, time_t deadline) {
        while (waitpid(pid, &status, WNOHANG) != pid) {
            if (Seconds() >= deadline) return false;
            sched_yield();
        }
        return true;
    }
    // The deadlines of a test's cases: each case's waits end within its share of what is left of the
    // test's time (ctest gives it 120 s, and the wait for a runner's end after a signal 10 s more),
    // so that a runner that never gets where a case waits for it, or never ends, fails that case with
    // the test's own message instead of the whole test timing out.
    class Shares {
    public:
        explicit Shares(int cases) : left_(cases) {}
        time_t Next() { return Seconds() + (end_ - Seconds()) / std::max(left_--, 1); }

    private:
        time_t end_ = Seconds() + 80;
        int left_;
    };
    // A field of the process's /proc status ("State", "SigCgt", ...), as the line gives it after the
    // colon and its blanks; empty once the process has gone.
    static std::string StatusField(pid_t pid, const std::string& field) {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind(field + ":", 0) == 0) return line.substr(line.find_first_not_of(" \t", field.size() + 1));
        return "";
    }
    // Whether the signal is in a signal mask of the process's status (SigCgt, SigIgn, ...).
    static bool InMask(pid_t pid, const std::string& mask, int signal) {
        return (std::strtoull(StatusField(pid, mask).c_str(), nullptr, 16) >> (signal - 1) & 1) != 0;
    }
    // Whether the process is asleep in a call (a wait), its handler of the signal in place: the runner
    // sleeps only when a file holds it up, as it runs by a clock of its own.
    static bool AsleepTaking(pid_t pid, int signal) {
        return StatusField(pid, "State").rfind("S", 0) == 0 && InMask(pid, "SigCgt", signal);
    }
    // Waits until `ready` holds for the runner, until the deadline; then sends it the signal and waits
    // for its end. False, with the failure said, when the runner ended before, never got ready or
    // did not end on the signal (it is then killed).
    static bool SignalWhen(pid_t pid, int signal, time_t deadline, const std::function<bool()>& ready, int& status) {
        while (!ready()) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                ADD_FAILURE() << "the runner ended before the signal: status " << status;
                return false;
            }
            if (Seconds() >= deadline) {
                ADD_FAILURE() << "the runner did not get where the signal was to find it within its share of the "
                                 "test's time (State "
                              << StatusField(pid, "State") << ")";
                break;
            }
            sched_yield();
        }
        kill(pid, signal);
        if (Ended(pid, status, std::max(deadline, Seconds()) + 10)) return true;
        ADD_FAILURE() << "the runner did not end on the signal (State " << StatusField(pid, "State") << ")";
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return false;
    }
    static std::string Ending(int status) {
        return WIFSIGNALED(status) ? "ended by the signal " + std::to_string(WTERMSIG(status))
                                   : "status " + std::to_string(WEXITSTATUS(status));
    }
    // The hi-score the last of the state lines shows, saved in score.dat.
    void ExpectHiScoreSaved(const std::string& lines) {
        const std::string hiScore = "\"HiScore\":";
        const size_t at = lines.rfind(hiScore);
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(ScoreFile(), StoredScore(std::to_string(std::atol(lines.c_str() + at + hiScore.size()))))
            << "score.dat " << (std::filesystem::exists(folder.Path("score.dat")) ? "does not hold it" : "not made");
    }
    // The bytes the pipe's read end holds now, read without waiting; at its end, once every writer
    // has closed it, eof is set.
    static std::string Drain(int fd, bool& eof) {
        std::string got;
        char buffer[65536];
        eof = false;
        for (;;) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n > 0) got.append(buffer, static_cast<size_t>(n));
            if (n <= 0) {
                eof = n == 0;
                return got;
            }
        }
    }
    // Runs the runner on the script, as keys.txt, and checks its status, its own lines on stderr
    // (the game's, the few assets' missing tunes, aside) and how its summary line starts (empty:
    // nothing ran, so there is none).
    void ExpectRun(const std::string& script, const std::string& args, int status, const std::string& said,
                   const std::string& summary) {
        std::ofstream("keys.txt") << script;
        const Outcome o = Spawn(args);
        EXPECT_EQ(o.status, status);
        EXPECT_EQ(RunnersLines(o.err), said);
        if (summary.empty())
            EXPECT_TRUE(o.out.empty()) << o.out.substr(0, 80);
        else
            EXPECT_EQ(o.out.rfind(summary, 0), 0u) << o.out.substr(0, 80);
    }
    // The runner's own lines of what it wrote on stderr, without the game's. Both are named for the
    // runner: the game's say what of its files it could not use.
    static std::string RunnersLines(const std::string& err) {
        static const std::string kGames[] = {"the tune ", "the sound ", "the hi-score was not saved "};
        const std::string name = "sample-game-headless: ";
        std::string runners;
        std::istringstream lines(err);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind(name, 0) != 0) continue;
            bool games = false;
            for (const std::string& start : kGames) games = games || line.compare(name.size(), start.size(), start) == 0;
            if (!games) runners += line + "\n";
        }
        return runners;
    }
    std::string Text(const std::string& name) {
        const std::vector<uint8_t> bytes = gametest::ReadBytes(folder.Path(name));
        return std::string(bytes.begin(), bytes.end());
    }
    // A folder with only the title and level-select pictures: the screen shows something, and the
    // other files are reported missing.
    std::string FewAssets() {
        const std::string dir = folder.Path("assets");
        std::filesystem::create_directories(dir);
        std::vector<uint32_t> title(440 * 480), level(440 * 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 440; ++x) {
                title[y * 440 + x] = (x / 20 % 2) ? 0xF0C040 : 0x2040F0;
                level[y * 440 + x] = (y / 10 % 2) ? 0x40F080 : 0x802040;
            }
        testsupport::WriteFile(dir + "/TITLE.BMP", testsupport::Bmp24(440, 480, title));
        testsupport::WriteFile(dir + "/LEVEL1.BMP", testsupport::Bmp24(440, 480, level));
        return dir;
    }
};

}  // namespace gametest
