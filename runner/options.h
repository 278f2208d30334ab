// The runner's command line.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runner/words.h"

namespace runner {

// The most turns a run takes (--frames).
inline constexpr int kMostTurns = 100000000;
static_assert(kPastEveryRun > kMostTurns);
// The most milliseconds the clock advances after a turn (--frame-ms): a minute.
inline constexpr int kMostFrameMs = 60000;

struct Options {
    int turns = 100;          // main-loop turns to run (--frames)
    int frameMs = 16;
    bool seeded = false;
    int64_t seed = 0;
    std::string inputFile;    // the input script; Main reads it, Run takes its events
    // The turns after which the screen is saved and a game-state line written: ParseOptions puts each
    // list in order, Run takes them in any.
    std::vector<int> shots;
    std::vector<int> states;
    std::string outDir = ".";
    std::string assets;       // empty: the program's own folder
    int warpScene = 0;        // 2 to 9: a new game straight in that stage; 0: none
    int warpLevel = 1;        // GameLevel and ExtraMode of the warp's game
    int warpExtra = 0;
    bool god = false;         // enemy bullets cannot kill the ship
    bool stateOnSceneChange = false;  // also a game-state line after each turn that changed the scene
    bool memory = false;      // state lines carry the process's memory figures (runner/memory.h)
    int livesCap = 0;         // above 0: the lives are cut to this after each turn (a soak's quick deaths)
};

// False with a message on a bad command line, also one whose --shots or --state names a turn after
// --frames.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);

}  // namespace runner
