// Starting a stage's piece as the game does during play: open (the file read ahead at start-up),
// seek to the start, play with notify, then stop and close, on the headless backend. The label
// holds the open-to-play part against the goal of well under 0.2 ms.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "platform/headless.h"
#include "platform/midi.h"
#include "platform/system.h"

namespace {

constexpr double GoalMicroseconds = 200;

double ThreadMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The largest of the game's pieces, from the program's folder.
void BM_MusicStartPiece(benchmark::State& state) {
    if (!plat::HasBackend()) plat::headless::Install();
    const std::string path = plat::ProgramFolder() + "KVTN5.MID";
    if (plat::PreloadMidiFile(path.c_str()) != plat::MciNoError) {
        state.SkipWithError("KVTN5.MID cannot be read");
        return;
    }
    const std::string open = "open \"" + path + "\" type sequencer alias midi";
    plat::MciSendString("close all", nullptr, 0, 0);
    double total = 0;
    for (auto _ : state) {
        const double start = ThreadMicroseconds();
        uint32_t result = plat::MciSendString(open.c_str(), nullptr, 0, 0);
        result |= plat::MciSendString("seek midi to start", nullptr, 0, 0);
        result |= plat::MciSendString("play midi notify", nullptr, 0, 0);
        total += ThreadMicroseconds() - start;
        plat::MciSendString("stop midi", nullptr, 0, 0);
        plat::MciSendString("close midi", nullptr, 0, 0);
        if (result != plat::MciNoError) {
            state.SkipWithError("the piece did not start");
            return;
        }
        plat::PumpMidi();
    }
    const double each = total / static_cast<double>(state.iterations());
    state.counters["start_us"] = each;
    state.SetLabel(each < GoalMicroseconds ? "under 200 us: met" : "under 200 us: NOT met");
}
BENCHMARK(BM_MusicStartPiece);

}  // namespace
