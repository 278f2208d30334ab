// Start-up as a player waits for it: the whole headless game process, from its start to its exit
// right after the first turn of the main loop (the title's first frame, presented). Each iteration
// starts the runner beside this program in a scratch folder, so "score.dat" is never touched.
// Prints the median wall time and the median processor time (user + system, which a busy machine
// does not inflate) against the goal.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double GoalMs = 100;

// <chrono> does not build with the engine's character set; the monotonic clock does the same.
double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

std::string RunnerPath() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path() / "sample-game-headless").string();
}

struct Times {
    double wallMs = 0;
    double cpuMs = 0;
};

// One whole run of the runner for one turn, its output thrown away. False when it did not start
// or did not end well.
bool RunOnce(const std::string& runner, const std::string& folder, Times& times) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<std::string> args = {runner, "--frames", "1", "--out", folder};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const double start = NowMs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, runner.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    times.wallMs = NowMs() - start;
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    times.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void StartToTitle(benchmark::State& state) {
    const std::string runner = RunnerPath();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("startup-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::vector<double> wall, cpu;
    // One run first, not counted: it brings the program, its libraries and the pictures into the
    // page cache, as they are for a player who starts the game a second time.
    Times warmUp;
    if (!RunOnce(runner, folder.string(), warmUp)) {
        state.SkipWithError(("cannot run " + runner).c_str());
        std::filesystem::remove_all(folder);
        return;
    }
    for (auto _ : state) {
        Times t;
        if (!RunOnce(runner, folder.string(), t)) {
            state.SkipWithError(("cannot run " + runner).c_str());
            break;
        }
        state.SetIterationTime(t.wallMs / 1000);
        wall.push_back(t.wallMs);
        cpu.push_back(t.cpuMs);
    }
    std::filesystem::remove_all(folder);
    if (wall.empty()) return;
    const double medianWall = Median(wall), medianCpu = Median(cpu);
    state.counters["wall_ms"] = medianWall;
    state.counters["cpu_ms"] = medianCpu;
    // The range shows how much a busy machine spread the runs.
    const auto [fastest, slowest] = std::minmax_element(wall.begin(), wall.end());
    char label[200];
    std::snprintf(label, sizeof label, "median of %zu: %.1f ms wall (%.1f to %.1f), %.1f ms cpu; goal under %.0f ms: %s",
                  wall.size(), medianWall, *fastest, *slowest, medianCpu, GoalMs, medianWall < GoalMs ? "met" : "NOT met");
    state.SetLabel(label);
}

BENCHMARK(StartToTitle)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
