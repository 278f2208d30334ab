// The game's start-up routine: the display, the play-field clip, every picture and sound, the
// hi-score and the first scene. The engine runs it through its hooks once the window is open.
#pragma once

inline constexpr const char* ShotSoundFile = "SHOT.WAV";
inline constexpr const char* HitSoundFile = "BOM.WAV";

void StartGame();
