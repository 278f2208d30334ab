// The scenes before play: the title, the level select and the ship select (their handlers are in
// game/scenes.h), and the new game they start.
#pragma once

// A new game straight in stage `scene` with ship 1, as the level select's F1 starts the first stage:
// both resets, the level and the extra mode, the hi-score, then the scene change.
void StartNewGameInStage(int scene, int level, int extra);
