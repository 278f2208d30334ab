#include "runner/run.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <set>
#include <system_error>

#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "platform/display.h"
#include "platform/headless.h"
#include "platform/headless_audio.h"
#include "platform/headless_joystick.h"
#include "platform/quote.h"
#include "platform/system.h"
#include "platform/types.h"
#include "play/frontend.h"
#include "play/hooks.h"
#include "play/stage_frame.h"
#include "runner/memory.h"
#include "runner/state_line.h"
#include "runner/stop_signals.h"
#include "state/player.h"
#include "state/state.h"

namespace runner {

namespace {

// What the run did not reach, on one line with the reason: the first such thing and how many later
// ones.
void ReportNotReached(const std::string& first, std::ptrdiff_t later, Report& report) {
    std::string why = "the run ended after turn " + std::to_string(report.turns);
    if (!report.started)
        why = "the program's start-up gave up";
    else if (report.quit)
        why = "the program quit on turn " + std::to_string(report.quitTurn);
    else if (report.stopSignal != 0)
        why = std::string("the run was stopped by ") + StopSignalName(report.stopSignal) + " after turn " +
              std::to_string(report.turns);
    const std::string were = later == 0   ? " was"
                             : later == 1 ? " and 1 later one were"
                                          : " and " + std::to_string(later) + " later ones were";
    report.problems.push_back(first + were + " never reached: " + why);
}

// The turns of an option that the run did not reach.
void ReportTurnsNotReached(const char* option, const std::set<int>& turns, Report& report) {
    const auto past = turns.upper_bound(report.turns);
    if (past == turns.end()) return;
    ReportNotReached(std::string(option) + " turn " + std::to_string(*past), std::distance(past, turns.end()) - 1,
                     report);
}

std::string ShotPath(const std::string& dir, int turn) {
    char leaf[32];
    std::snprintf(leaf, sizeof leaf, "shot-%05d.bmp", turn);
    return (std::filesystem::path(dir) / leaf).string();
}

}  // namespace

bool Run(const Options& options, const std::vector<InputEvent>& events, Report& report, std::string& error) {
    report = Report();
    StateFile stateFile;
    const std::string statePath = (std::filesystem::path(options.outDir) / "state.jsonl").string();
    const bool writesStates = !options.states.empty() || options.stateOnSceneChange;
    if (!options.shots.empty() || writesStates) {
        // Neither call may throw: a name that cannot be looked at (a loop of links, a name too long,
        // a folder on the way that may not be searched) is said as one that cannot be made.
        std::error_code made, looked;
        std::filesystem::create_directories(options.outDir, made);
        if (!std::filesystem::is_directory(options.outDir, looked))
            return Fail(error, "cannot make " + plat::QuoteName(options.outDir) + ": " +
                                   (made     ? made.message()
                                    : looked ? looked.message()
                                             : std::string("not a folder")));
    }
    if (writesStates) {
        const FileStep opened = stateFile.Open(statePath);
        if (opened == FileStep::stopped) {
            report.stopSignal = StopSignalTaken();
            return Fail(error, std::string("stopped by ") + StopSignalName(report.stopSignal) +
                                   " while waiting for a reader of " + plat::QuoteName(statePath) +
                                   ", before play began");
        }
        if (opened == FileStep::failed)
            return Fail(error, "cannot write " + plat::QuoteName(statePath) + ": " + std::strerror(stateFile.Error()));
    }

    if (options.memory) MakeStaticDataResident();
    plat::headless::Install();
    // Nothing listens to the mixer here, so it runs by the clock: music ends and restarts on time.
    plat::headless::RunAudioByClock(true);
    if (!options.assets.empty()) plat::SetProgramFolder(options.assets);
    if (options.seeded) {
        plat::FixCalendarTime(options.seed);
        std::srand(static_cast<unsigned>(options.seed));
    }

    // A script that moves the joystick has it plugged in from the start, centred, so the program's
    // start-up finds it and takes its centre as the real one would; any other runs without one, also
    // when an earlier run in the same process left one plugged in with its buttons down.
    plat::headless::UnplugJoystick(0);
    plat::headless::UnplugJoystick(1);
    for (const InputEvent& e : events) {
        if (e.kind != InputEvent::Kind::Joy) continue;
        plat::headless::SetJoystick(0, plat::JoyAxisCentre, plat::JoyAxisCentre, 0);
        break;
    }

    char arg0[] = "sample-game";
    char* argv[] = {arg0, nullptr};
    InstallGameHooks();
    report.started = kuSystem::Startup(1, argv) == 1;
    ShipCannotDie = options.god ? 1 : 0;
    // A quit that came during the start-up starts no stage: the warp's new game would read score.dat,
    // which the start-up left unread so that the quit's save leaves it as it was.
    if (report.started && options.warpScene != 0 && !plat::QuitRequested())
        StartNewGameInStage(options.warpScene, options.warpLevel, options.warpExtra);
    auto capLives = [&options] {
        if (options.livesCap > 0 && Lives > options.livesCap) Lives = options.livesCap;
    };
    capLives();
    const std::set<int> shots(options.shots.begin(), options.shots.end());
    const std::set<int> states(options.states.begin(), options.states.end());
    std::set<int> held;
    int lastScene = SceneNumber;
    size_t next = 0;
    int unwrittenFrom = 0;  // the turn whose state line the file did not take; no later one is written
    bool unwrittenStopped = false;  // a stop signal ended the wait for the file's reader to take it
    for (int turn = 1; report.started && turn <= options.turns; ++turn) {
        for (; next < events.size() && events[next].turn <= turn; ++next) {
            const InputEvent& e = events[next];
            switch (e.kind) {
            case InputEvent::Kind::Down:
                plat::headless::PressKey(e.key, held.count(e.key) != 0);
                held.insert(e.key);
                break;
            case InputEvent::Kind::Up:
                plat::headless::ReleaseKey(e.key);
                held.erase(e.key);
                break;
            case InputEvent::Kind::Joy:
                plat::headless::SetJoystick(0, static_cast<uint32_t>(e.x), static_cast<uint32_t>(e.y),
                                            static_cast<uint32_t>(e.buttons));
                break;
            }
        }
        const bool quit = kuSystem::RunLoop(1) == 1;
        report.turns = turn;
        capLives();
        if (shots.count(turn)) {
            plat::Surface* screen = plat::PrimarySurface();
            const std::string path = ShotPath(options.outDir, turn);
            std::string why;
            if (!screen || quit)
                report.problems.push_back("turn " + std::to_string(turn) + ": no screen to save");
            else if (!kuDraw::WriteScreenshot(*screen, path.c_str(), screen->Width(), screen->Height(), &why))
                report.problems.push_back("turn " + std::to_string(turn) + ": cannot write " + plat::QuoteName(path) +
                                          ": " + why);
        }
        const bool sceneChanged = SceneNumber != lastScene;
        lastScene = SceneNumber;
        if ((states.count(turn) || (options.stateOnSceneChange && sceneChanged)) && unwrittenFrom == 0) {
            if (const FileStep step = stateFile.Write(StateLine(turn, options.memory)); step != FileStep::done) {
                unwrittenFrom = turn;
                unwrittenStopped = step == FileStep::stopped;
            }
        }
        if (quit) {
            report.quit = true;
            report.quitTurn = turn;
            break;
        }
        // A stop signal closes the program at the end of the turn it came in, as a close request from
        // outside closes the game: the close saves the hi-score and the program leaves its main loop.
        // Handled here, not in the handler, the turn's state line and screenshot are made whole first.
        if (const int signal = StopSignalTaken(); signal != 0) {
            report.stopSignal = signal;
            plat::PostMessage(MainWindow, plat::WM_CLOSE);
            kuSystem::RunLoop(0);
            break;
        }
        plat::headless::AdvanceClock(static_cast<uint32_t>(options.frameMs));
    }
    // Said once, after the run it did not stop, as a screenshot that could not be saved is.
    const bool closed = stateFile.Close();
    if (unwrittenStopped)
        report.problems.push_back(std::string("stopped by ") + StopSignalName(StopSignalTaken()) +
                                  " while waiting for the reader of " + plat::QuoteName(statePath) +
                                  " to take the state line of turn " + std::to_string(unwrittenFrom));
    else if (!closed || unwrittenFrom != 0)
        report.problems.push_back("cannot write " + plat::QuoteName(statePath) +
                                  (unwrittenFrom != 0 ? " from turn " + std::to_string(unwrittenFrom) + " on" : "") +
                                  ": " + std::strerror(stateFile.Error()));
    ReportTurnsNotReached("--shots", shots, report);
    ReportTurnsNotReached("--state", states, report);
    if (next < events.size())
        ReportNotReached((options.inputFile.empty() ? std::string("the script") : plat::QuoteName(options.inputFile)) +
                             ": line " + std::to_string(events[next].line) + " (turn " +
                             std::to_string(events[next].turn) + ")",
                         static_cast<std::ptrdiff_t>(events.size() - next) - 1, report);
    report.errorBoxes = plat::headless::MessageBoxes();
    return true;
}

}  // namespace runner
