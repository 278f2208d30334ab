// The scene numbers the code names: the title, where the start-up and the ends of play go, and the
// stage scenes, each of which runs its row of StageRows (play/stage_frame.h). The engine runs scene n
// through entry n - 1 of the game's scene table (play/hooks.cpp).
#pragma once

constexpr int kTitleScene = 1;
constexpr int kFirstStageScene = 2;  // the first stage, which the level select starts
constexpr int kLastStageScene = 9;
