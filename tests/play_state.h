// A new game as the level select starts one, for tests of the play routines: the headless machine,
// both resets, level 1 without the extra mode, ship 1, no score, and a fixed frame time.
#pragma once
#include "engine/system/system.h"
#include "platform/headless.h"
#include "state/reset.h"
#include "state/state.h"

inline void StartPlayState(float frameSeconds) {
    plat::headless::Install();
    ResetGameState();
    ResetNewGame();
    GameLevel = 1;
    ExtraMode = 0;
    ShipType = 1;
    Score = 0;
    HiScore = 0;
    FrameSeconds = frameSeconds;
}
