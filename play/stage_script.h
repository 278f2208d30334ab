// The stage scripts' own blocks: the small enemies (moves, draws and the wave windows of the stage
// clock) and the small enemies' bullet streams. A block is a list of steps run in order; a step calls
// one routine when its stage-clock window is open and its guard holds. A routine listed twice is
// called twice, which is how the scripts make some enemies and bullets fly at a multiple of their
// speed.
#pragma once
#include <span>

enum class StageGuard : unsigned char {
    Always,
    Extra,          // ExtraMode is 1
    NotExtra,       // ExtraMode is not 1
    Level1,         // GameLevel is 1
    Level2,         // GameLevel is 2
    NotLevel1,      // GameLevel is not 1
    Level2OrExtra,  // GameLevel is 2 or ExtraMode is 1
};

// Both ends open: the step runs while from < StageClock < to.
struct StageWindow {
    float from;
    float to;
};

struct StageStep {
    StageWindow window;
    StageGuard guard;
    void (*routine)(int);  // called with 0
};

bool StageGuardHolds(StageGuard guard);
void RunStageSteps(std::span<const StageStep> steps);
