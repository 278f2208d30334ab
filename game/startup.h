// The game's start-up routine: the display, the play-field clip, every picture and sound, the
// hi-score and the first scene. The engine runs it through its hooks once the window is open.
#pragma once

// The box's text (and the start of the line on standard error) when none of the start-up's pictures
// and sounds is in the program's folder; the folder follows on a line of its own. The program then
// ends with exit status 1, writing no "score.dat".
inline constexpr const char* NoGameFilesMessage = "None of the game's pictures and sounds is in the program's folder";

void StartGame();
