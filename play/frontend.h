// The scenes before play: the title, the level select and the ship select (their handlers are in
// play/scenes.h), and the new game they start.
#pragma once

// The ship pictures the level and ship selects load.
inline constexpr const char* Ship1Picture = "MYME1.BMP";
inline constexpr const char* Ship2Picture = "MYME2.BMP";

// A new game straight in stage `scene` with ship 1, as the level select's F1 starts the first stage:
// both resets, the level and the extra mode, the hi-score, then the scene change.
void StartNewGameInStage(int scene, int level, int extra);
