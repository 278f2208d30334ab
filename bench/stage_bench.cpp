// The stage frame on the headless backend, one main-loop turn per iteration, all in the first stage:
// the ship firing all the time and bombs going off one after the other, boss 1 at its busiest, and
// a worst case in which every small-enemy slot of every type is on the field exploding with blended
// explosions, every player-shot slot is flying and every bullet slot is active. Prints microseconds
// per frame against the goal of under 1 ms on one core.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "engine/system/system.h"
#include "platform/headless.h"
#include "platform/system.h"
#include "play/frontend.h"
#include "play/hooks.h"
#include "play/stage_frame.h"
#include "state/boss_inventory.h"
#include "state/player.h"
#include "state/state.h"
#include "state/zako_inventory.h"

namespace {

constexpr uint32_t kFrameMs = 16;
constexpr double kGoalMicroseconds = 1000.0;

void Turn() {
    kuSystem::RunLoop(1);
    plat::headless::AdvanceClock(kFrameMs);
}

// A new game straight into the first stage, past its opening: the stage clock, the boss and every
// slot as the stage starts them.
void NewFirstStage() {
    StartNewGameInStage(2, 1, 0);
    for (int i = 0; i < 40; ++i) Turn();
    if (SceneNumber != 2) {
        std::fprintf(stderr, "the first stage did not start\n");
        std::exit(1);
    }
}

// The program as the player starts it, once: the benchmarks share the one game.
void StartProgram() {
    static bool started = false;
    if (started) return;
    started = true;
    plat::headless::Install();
    plat::headless::SetClock(1000);
    InstallGameHooks();
    char arg0[] = "stage-bench";
    char* argv[] = {arg0, nullptr};
    if (kuSystem::Startup(1, argv) != 1) {
        std::fprintf(stderr, "the program did not start\n");
        std::exit(1);
    }
    ShipCannotDie = 1;
    plat::headless::PressKey('Z');  // held all the time
}

// The first stage: a game that has left it (the benchmark before destroyed the boss and went on)
// starts it again.
void InFirstStage() {
    StartProgram();
    if (SceneNumber != 2) NewFirstStage();
}

// A bomb every 96 frames: it runs for 48, the ship fires in the others, and the pieces fly on. The
// small enemies' part of the stage, again and again: the boss's window starts the stage again.
void FiringAndBombing(benchmark::State& state) {
    InFirstStage();
    const StageRow& stage = *StageRowOf(2);
    int frame = 0;
    int shots = 0;
    for (auto _ : state) {
        if (StageClock >= stage.bossWindowFrom) {
            state.PauseTiming();
            NewFirstStage();
            state.ResumeTiming();
        }
        if (frame % 96 == 0) plat::headless::PressKey('X');
        if (frame % 96 == 3) plat::headless::ReleaseKey('X');
        Bombs = 99;
        Turn();
        for (const ShotRecord& shot : PlayerShots[kShip1MainShots]) shots += shot.active;
        ++frame;
    }
    state.counters["main shots"] = benchmark::Counter(shots, benchmark::Counter::kAvgIterations);
}

// Every small-enemy slot on the field, spread over it, alive or exploding. Returns how many.
int PlaceEveryEnemy(int dying) {
    int n = 0;
    for (const ZakoTypeRow& type : ZakoTypes()) {
        for (int i = 0; i < type.count; ++i, ++n) {
            SlotRef slot = Slot(type, i);
            slot.x() = static_cast<float>(120 + (n * 37) % 380);
            slot.y() = static_cast<float>(40 + (n * 53) % 300);
            slot.active() = 1;
            slot.dying() = dying;
            slot.noHit() = 0;
        }
    }
    return n;
}

// Everything on the field, within reach of the shots and the bomb pieces.
void FillTheField() {
    int n = PlaceEveryEnemy(1);
    ForEachBulletArray([&n](const BulletArrayRow& row) {
        for (int i = 0; i < row.count; ++i, ++n) {
            BulletRef bullet = Bullet(row, i);
            bullet.x() = static_cast<float>(100 + (n * 29) % 440);
            bullet.y() = static_cast<float>((n * 41) % 480);
            bullet.active() = 1;
        }
    });
    for (int array = 0; array < kShotArrays; ++array)
        for (int slot = 0; slot < kShotSlots; ++slot) {
            ShotRecord& shot = PlayerShots[array][slot];
            if (!shot.active) shot = ShotRecord{120 + 30 * slot, 100 + 25 * array, 4, 20, 1};
        }
}

void WorstCase(benchmark::State& state) {
    // A stage of its own, with the boss not yet on the field: the benchmark before leaves it there.
    StartProgram();
    NewFirstStage();
    BlendEffects = 1;
    for (auto _ : state) {
        Bombs = 99;
        FillTheField();
        Turn();
    }
}

// Boss 1 at its busiest: inside its window, damaged below its attack gate, with its counter kept in
// 900-1100, where its seven-bullet arc volleys (35 records drawn in 35 additive passes each) fire,
// and the small enemies of the stage alive on the field.
void BossAtItsBusiest(benchmark::State& state) {
    InFirstStage();
    plat::headless::ReleaseKey('X');
    while (BombActive) Turn();  // the bombs of the benchmark before would park the volleys
    BlendEffects = 1;
    PlaceEveryEnemy(0);
    // Past its entry, which would take the first 16 seconds of the window: from here the boss sways
    // at the top of the field, and its volleys fall from it across the field.
    Boss1.scriptTimer = 135.0f;
    const BulletArrayRow& volleys = BossPatternRowOf(BossPattern::Boss1ArcVolley7);
    const auto busiest = [] {
        StageClock = 1500.0f;
        Boss1.hp = 500.0f;
        if (Boss1.attackCounter < 899 || Boss1.attackCounter >= 1100) Boss1.attackCounter = 899;
        Turn();
    };
    // Untimed, until the first volley flies: every timed turn then has volleys on the field.
    for (int turn = 0; turn < 600 && ActiveRecords(volleys) == 0; ++turn) busiest();
    if (ActiveRecords(volleys) == 0) state.SkipWithError("the arc volleys never flew: the frame timed is not the busiest");
    int armed = 0;
    for (auto _ : state) {
        busiest();
        armed += ActiveRecords(volleys);
    }
    state.counters["arc volley records"] = benchmark::Counter(armed, benchmark::Counter::kAvgIterations);
}

BENCHMARK(FiringAndBombing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BossAtItsBusiest)->Unit(benchmark::kMicrosecond);
BENCHMARK(WorstCase)->Unit(benchmark::kMicrosecond);

class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                micros[run.run_name.str()] = run.GetAdjustedCPUTime() *
                                             benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond) /
                                             benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> micros;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    // Processor time of the one thread: the time the frame takes on one core, whatever else runs.
    std::printf("\n%-18s %12s  %s\n", "stage frame", "CPU us/frame", "goal");
    for (const auto& [name, us] : collector.micros)
        std::printf("%-18s %12.1f  under %.0f us on one core: %s\n", name.c_str(), us, kGoalMicroseconds,
                    us < kGoalMicroseconds ? "met" : "NOT met");
    benchmark::Shutdown();
    return 0;
}
