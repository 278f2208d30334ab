/*
 * Decides which script steps run: a guard is tested against the current ExtraMode and GameLevel,
 * and each step, in list order, calls its routine with 0 only while StageClock lies inside its
 * open window and its guard holds.
 */
#include "play/stage_script.h"

#include "state/state.h"

bool StageGuardHolds(StageGuard guard) {
    switch (guard) {
    case StageGuard::Always: return true;
    case StageGuard::Extra: return ExtraMode == 1;
    case StageGuard::NotExtra: return ExtraMode != 1;
    case StageGuard::Level1: return GameLevel == 1;
    case StageGuard::Level2: return GameLevel == 2;
    case StageGuard::NotLevel1: return GameLevel != 1;
    case StageGuard::Level2OrExtra: return GameLevel == 2 || ExtraMode == 1;
    }
    return false;
}

void RunStageSteps(std::span<const StageStep> steps) {
    for (const StageStep& step : steps) {
        // The clock is read again for every step: nothing in a block changes it.
        if (step.window.from < StageClock && StageClock < step.window.to && StageGuardHolds(step.guard)) {
            step.routine(0);
        }
    }
}
