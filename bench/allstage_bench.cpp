// Every stage of the headless game, one after the other, as a player who cannot die and never lets
// go of the fire key plays them: frames per second over the whole run and the worst frame of each
// stage, against the goals of a worst frame under 1 ms on one core in every stage and more than
// 1000 frames per second over the run.
//
// The run. The program starts as the player starts it (headless backend: no window, nothing
// presented to a screen, nothing waits for real time), with the calendar time and the random
// generator fixed by the seed (5 unless --seed), so every run plays the same frames. A new game
// starts straight in the first stage (scene 2) and the ship, kept alive, fires all the time; each
// stage ends when its boss is destroyed, and the game goes on through scenes 3, 5, 6, 7 and 8 into
// the ending (scene 10), which runs one cycle of its pictures (3001 frames). Scenes 4 and 9 are
// not on that path: each is then warped to with a new game and runs until its boss's stage clear
// leads on (to 5 and 10; those frames are not counted again). Every turn advances the clock by
// 16 ms, the real game's frame.
//
// What a frame is. One main-loop turn: the messages taken, the scene's frame drawn and presented
// to the headless primary surface. Its cost is the processor time of the game's thread over the
// turn (CLOCK_THREAD_CPUTIME_ID), so time the scheduler gives other processes is not counted; the
// sound is mixed on a thread of its own in the real game and is not run here at all. A frame
// belongs to the scene whose handler runs in it. A stage clear changes the scene at the end of the
// old stage's last frame (which is the old stage's), so the opening transition drawn over the
// next scene's first frames (30 steps, 60 after stages 3 and 9; 26 at the start of a new game)
// belongs to the stage it leads into.
//
// Noise. The processor time of a frame also takes in what others do to its core: interrupts taken
// while the frame runs, caches emptied by other processes, a sibling hardware thread busy. On a
// shared machine that lifts single frames by hundreds of microseconds, or by milliseconds, now and
// then, so the worst frame of one run mostly says how busy the machine was. So the whole run is
// made three times (-p N), each time by a fresh copy of the program in a process of its own, from
// its start-up: every pass is the run a player makes, and whatever the program does once (the
// first draw of a picture, the first touch of its memory, a tune read at a stage's start) costs
// the same in every pass. The passes play exactly the same frames (the program stops when a stage
// ran a different number of frames in another pass), so frame n of a stage can be compared across
// passes. Per stage:
//   - worst: the largest over the stage's frames of each frame's smallest time in the passes. A
//     frame that is slow because of what the game does in it is slow in every pass and stays; a
//     disturbance must hit the same frame in every pass to count. The goal is judged on this.
//   - best pass: the worst frame of the pass whose worst frame in that stage was the smallest.
//   - max: the worst frame of all passes, disturbances included.
//   - p99.9: the 99.9th percentile of all the stage's frames of all passes.
// On an idle machine the three worst figures come close; the further apart they are, the busier
// the machine was (the load average is printed before and after). Frames per second are frames
// over processor time, per stage and for the whole run, from the pass whose run took the median
// processor time; the wall-clock rate of that pass is printed beside it. --slowest N lists the N
// slowest frames of each stage (by their smallest time) with the stage clock they started at and
// the page faults taken in them.
//
// Usage: allstage-bench [-p PASSES] [--seed S] [--slowest N]. Run it from anywhere: it reads the
// generated pictures from its own folder and keeps the hi-score file in a scratch folder.
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/system/system.h"
#include "platform/headless.h"
#include "platform/system.h"
#include "platform/types.h"
#include "play/frontend.h"
#include "play/hooks.h"
#include "play/stage_frame.h"
#include "state/state.h"

namespace {

constexpr uint32_t kFrameMs = 16;
constexpr double kGoalWorstMicroseconds = 1000.0;
constexpr double kGoalFramesPerSecond = 1000.0;
constexpr int kEndingScene = 10;
constexpr int kLevelSelectScene = 11;
constexpr int kEndingFrames = 3001;          // one cycle of the ending's pictures
constexpr int kMostFramesPerStage = 200000;  // a stage that never ends stops the program
constexpr int kFireKey = 'Z';

// The rows of the table.
constexpr int kScenes[] = {2, 3, 4, 5, 6, 7, 8, 9, kEndingScene};
constexpr int kRows = static_cast<int>(std::size(kScenes));

int RowOf(int scene) {
    for (int i = 0; i < kRows; ++i)
        if (kScenes[i] == scene) return i;
    return -1;
}

// One pass: the time of each frame in microseconds, the stage clock it started at and the page
// faults taken in it, per row.
struct Pass {
    std::vector<double> frames[kRows];
    std::vector<float> clocks[kRows];
    std::vector<long> faults[kRows];
    double cpuSeconds = 0.0;
    double wallSeconds = 0.0;
};

double Microseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double ThreadMicroseconds() { return Microseconds(CLOCK_THREAD_CPUTIME_ID); }

long ThreadPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

[[noreturn]] void Fail(const char* what, int scene = 0) {
    std::fprintf(stderr, what, scene);
    std::fputc('\n', stderr);
    std::exit(1);
}

// One main-loop turn, timed and put in the row of the scene that ran it.
void TimedTurn(Pass& pass) {
    const int row = RowOf(SceneNumber);
    if (row < 0) Fail("the game left the stages (scene %d)", SceneNumber);
    const float clock = StageClock;
    const long faults = ThreadPageFaults();
    const double start = ThreadMicroseconds();
    kuSystem::RunLoop(1);
    const double spent = ThreadMicroseconds() - start;
    pass.faults[row].push_back(ThreadPageFaults() - faults);
    plat::headless::AdvanceClock(kFrameMs);
    pass.frames[row].push_back(spent);
    pass.clocks[row].push_back(clock);
}

void Turn() {
    kuSystem::RunLoop(1);
    plat::headless::AdvanceClock(kFrameMs);
}

void Tap(int key) {
    plat::headless::PressKey(key);
    Turn();
    plat::headless::ReleaseKey(key);
}

// The title and the level select as the player goes through them, untimed: Return on the title,
// F1 (level 1) once the level select's opening transition is over.
void StartFromTheTitle() {
    for (int i = 0; i < 5; ++i) Turn();
    Tap(plat::VK_RETURN);
    for (int i = 0; i < 35; ++i) Turn();
    if (SceneNumber != kLevelSelectScene) Fail("the level select did not open (scene %d)", SceneNumber);
    Tap(plat::VK_F1);
}

// Played from the current scene until its stage clears lead into `until`, then `framesThere`
// frames of that scene.
void Play(Pass& pass, int until, int framesThere) {
    int scene = SceneNumber;
    int inScene = 0;
    int there = 0;
    while (SceneNumber != until || there < framesThere) {
        there += SceneNumber == until;
        TimedTurn(pass);
        inScene = SceneNumber == scene ? inScene + 1 : 0;
        scene = SceneNumber;
        if (inScene > kMostFramesPerStage) Fail("scene %d did not end", scene);
    }
}

// A run of the program: from the title (warp 0) or warped to a stage right after the start-up, as
// the headless runner's --warp does, played until the stage clears lead into `until`, then
// `framesThere` frames of that scene.
struct Route {
    int warp;
    int until;
    int framesThere;
};
constexpr Route kRoutes[] = {
    {0, kEndingScene, kEndingFrames},  // 2, 3, 5, 6, 7, 8 and the ending
    {4, 5, 0},
    {9, kEndingScene, 0},
};

Pass RunRoute(int64_t seed, const Route& route) {
    plat::headless::Install();
    plat::headless::SetClock(1000);
    plat::FixCalendarTime(seed);
    std::srand(static_cast<unsigned>(seed));
    InstallGameHooks();
    char arg0[] = "allstage-bench";
    char* argv[] = {arg0, nullptr};
    if (kuSystem::Startup(1, argv) != 1) Fail("the program did not start");
    ShipCannotDie = 1;

    Pass pass;
    const double cpu = ThreadMicroseconds();
    const double wall = Microseconds(CLOCK_MONOTONIC);
    if (route.warp == 0)
        StartFromTheTitle();
    else
        StartNewGameInStage(route.warp, 1, 0);
    plat::headless::PressKey(kFireKey);  // held from here on
    Play(pass, route.until, route.framesThere);
    pass.cpuSeconds = (ThreadMicroseconds() - cpu) / 1e6;
    pass.wallSeconds = (Microseconds(CLOCK_MONOTONIC) - wall) / 1e6;
    return pass;
}

// A pass travels from its process to the parent through a file of this form.
template <class T>
void Put(std::ofstream& out, const std::vector<T>& v) {
    const uint64_t n = v.size();
    out.write(reinterpret_cast<const char*>(&n), sizeof n);
    out.write(reinterpret_cast<const char*>(v.data()), static_cast<std::streamsize>(n * sizeof(T)));
}

template <class T>
bool Get(std::ifstream& in, std::vector<T>& v) {
    uint64_t n = 0;
    if (!in.read(reinterpret_cast<char*>(&n), sizeof n) || n > 100000000) return false;
    v.resize(n);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(v.data()), static_cast<std::streamsize>(n * sizeof(T))));
}

void Save(const Pass& pass, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    for (int row = 0; row < kRows; ++row) {
        Put(out, pass.frames[row]);
        Put(out, pass.clocks[row]);
        Put(out, pass.faults[row]);
    }
    Put(out, std::vector<double>{pass.cpuSeconds, pass.wallSeconds});
}

bool Load(Pass& pass, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<double> times;
    for (int row = 0; row < kRows; ++row)
        if (!Get(in, pass.frames[row]) || !Get(in, pass.clocks[row]) || !Get(in, pass.faults[row])) return false;
    if (!Get(in, times) || times.size() != 2) return false;
    pass.cpuSeconds = times[0];
    pass.wallSeconds = times[1];
    return true;
}

// Each route by a fresh copy of the program in a process of its own, in a fresh folder (its
// hi-score file); the routes' rows together make the pass.
bool RunPassInItsOwnProcesses(int64_t seed, const std::filesystem::path& folder, Pass& pass) {
    for (const Route& route : kRoutes) {
        const std::filesystem::path place = folder / std::to_string(route.warp);
        std::filesystem::create_directories(place);
        const std::string file = (place / "frames.bin").string();
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child < 0) return false;
        if (child == 0) {
            if (chdir(place.c_str()) != 0) _exit(1);
            Save(RunRoute(seed, route), file);
            _exit(0);
        }
        int status = 0;
        Pass part;
        if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
        if (!Load(part, file)) return false;
        for (int row = 0; row < kRows; ++row) {
            pass.frames[row].insert(pass.frames[row].end(), part.frames[row].begin(), part.frames[row].end());
            pass.clocks[row].insert(pass.clocks[row].end(), part.clocks[row].begin(), part.clocks[row].end());
            pass.faults[row].insert(pass.faults[row].end(), part.faults[row].begin(), part.faults[row].end());
        }
        pass.cpuSeconds += part.cpuSeconds;
        pass.wallSeconds += part.wallSeconds;
    }
    return true;
}

double Max(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t at = std::min(v.size() - 1, static_cast<size_t>(p / 100.0 * static_cast<double>(v.size())));
    return v[at];
}

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// One row of the table, and the slowest frames under it.
bool PrintRow(int row, const std::vector<Pass>& runs, const Pass& median, int slowest) {
    const size_t count = runs[0].frames[row].size();
    std::vector<double> all, least(count);
    std::vector<long> faults(count);  // in the pass that gave the smallest time
    double bestPass = 0.0, max = 0.0;
    for (size_t p = 0; p < runs.size(); ++p) {
        const std::vector<double>& f = runs[p].frames[row];
        all.insert(all.end(), f.begin(), f.end());
        for (size_t i = 0; i < count; ++i)
            if (p == 0 || f[i] < least[i]) {
                least[i] = f[i];
                faults[i] = runs[p].faults[row][i];
            }
        bestPass = p == 0 ? Max(f) : std::min(bestPass, Max(f));
        max = std::max(max, Max(f));
    }
    const double worst = Max(least);
    double sum = 0.0;
    for (double us : median.frames[row]) sum += us;
    const double mean = count ? sum / static_cast<double>(count) : 0.0;
    const bool met = worst < kGoalWorstMicroseconds;
    std::printf("%-6d %7zu %9.0f %8.1f %8.1f %8.1f %9.1f %8.1f  %s\n", kScenes[row], count, mean > 0 ? 1e6 / mean : 0.0,
                mean, Percentile(all, 99.9), worst, bestPass, max, met ? "met" : "NOT met");
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i) order[i] = i;
    const size_t shown = std::min<size_t>(static_cast<size_t>(slowest), count);
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown), order.end(),
                      [&](size_t a, size_t b) { return least[a] > least[b]; });
    for (size_t k = 0; k < shown; ++k)
        std::printf("         frame %6zu  stage clock %8.2f  %8.1f us  %4ld page faults\n", order[k],
                    runs[0].clocks[row][order[k]], least[order[k]], faults[order[k]]);
    return met;
}

}  // namespace

int main(int argc, char** argv) {
    int passes = 3;
    int64_t seed = 5;
    int slowest = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "-p" || arg == "--passes") && i + 1 < argc) {
            passes = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--seed" && i + 1 < argc) {
            seed = std::atoll(argv[++i]);
        } else if (arg == "--slowest" && i + 1 < argc) {
            slowest = std::max(0, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: allstage-bench [-p PASSES] [--seed S] [--slowest N]\n");
            return 2;
        }
    }
    char scratch[] = "/tmp/allstage-bench-XXXXXX";
    if (!mkdtemp(scratch)) Fail("cannot make a scratch folder");
    std::printf("load average before: %s\n", LoadAverage().c_str());
    std::vector<Pass> runs(static_cast<size_t>(passes));
    for (int p = 0; p < passes; ++p) {
        if (!RunPassInItsOwnProcesses(seed, std::filesystem::path(scratch) / std::to_string(p), runs[p])) {
            std::filesystem::remove_all(scratch);
            Fail("pass %d did not finish", p + 1);
        }
        std::printf("pass %d: %.2f s processor time, %.2f s wall\n", p + 1, runs[p].cpuSeconds, runs[p].wallSeconds);
        std::fflush(stdout);
    }
    std::filesystem::remove_all(scratch);
    std::printf("load average after: %s\n", LoadAverage().c_str());
    for (int row = 0; row < kRows; ++row)
        for (const Pass& pass : runs)
            if (pass.frames[row].size() != runs[0].frames[row].size()) {
                std::fprintf(stderr, "scene %d ran %zu frames in one pass and %zu in another\n", kScenes[row],
                             pass.frames[row].size(), runs[0].frames[row].size());
                return 1;
            }

    std::vector<const Pass*> byTime;
    for (const Pass& pass : runs) byTime.push_back(&pass);
    std::sort(byTime.begin(), byTime.end(), [](const Pass* a, const Pass* b) { return a->cpuSeconds < b->cpuSeconds; });
    const Pass& median = *byTime[byTime.size() / 2];

    std::printf("\n%d passes, seed %lld, %u ms frames; processor time of the game's thread, microseconds\n", passes,
                static_cast<long long>(seed), kFrameMs);
    std::printf("%-6s %7s %9s %8s %8s %8s %9s %8s  %s\n", "scene", "frames", "fps", "mean", "p99.9", "worst",
                "best pass", "max", "worst under 1000 us");
    bool allMet = true;
    for (int row = 0; row < kRows; ++row) allMet = PrintRow(row, runs, median, slowest) && allMet;
    size_t frames = 0;
    for (const std::vector<double>& f : median.frames) frames += f.size();
    const double fps = static_cast<double>(frames) / median.cpuSeconds;
    std::printf("whole run: %zu frames, %.0f frames per second of processor time (%.0f by the wall clock); "
                "above %.0f: %s\n",
                frames, fps, static_cast<double>(frames) / median.wallSeconds, kGoalFramesPerSecond,
                fps > kGoalFramesPerSecond ? "met" : "NOT met");
    std::printf("every stage's worst frame under %.0f us: %s\n", kGoalWorstMicroseconds, allMet ? "met" : "NOT met");
    return 0;
}
