// The points where the engine reaches into the game, handed over by the game at start-up so that the
// engine links without it: the start-up routine, the hi-score writer of the quit key and of a close
// request, the pause and continue-prompt flags of the pause key, and the scene handlers.
#pragma once
#include "engine/system/system.h"

struct GameHooks {
    void (*startGame)();        // runs once the window is open, before the first frame
    void (*saveHiScore)();      // the quit key or a close request calls it first, once a quit
    int* gamePaused;            // the pause key flips it...
    const int* continuePrompt;  // ...unless this is set
    SceneHandler scenes[SceneCount];  // entry n - 1 runs scene n
};

namespace kuSystem {

// Takes the game's hooks and fills the scene table from them. Before any are set (or where a hook is
// null) the engine runs without that part of the game: no start-up routine, no hi-score, no pause.
void SetGameHooks(const GameHooks& hooks);

// What the quit key and the pause key do through the hooks.
void SaveGameHiScore();
void ToggleGamePause();

}  // namespace kuSystem
