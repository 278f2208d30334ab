// Until the game's own scenes exist: the display starts and every scene shows a black frame.
#include "engine/draw/draw.h"
#include "engine/system/game_hooks.h"
#include "engine/system/system.h"

// Opens the display and sets the drawing clip, then selects scene 1 with PreviousScene set to 0.
void StartGame() {
    kuDraw::Screen(640, 480, 2);
    kuDraw::SetClip(100, 0, 540, 480);
    SceneNumber = 1;
    PreviousScene = 0;
}

// Writes nothing, so any existing score.dat is left as it was.
void SaveHiScore() {}

namespace {
// Ignores its argument: each call clears the frame and presents it.
void BlackFrame(int) {
    kuDraw::Clear();
    kuDraw::Present();
}
}  // namespace

// Each scene routine here forwards to BlackFrame, so every frame of every scene is black.
void RunTitleScene(int n) { BlackFrame(n); }
void RunScene2Stage(int n) { BlackFrame(n); }
void RunScene3Stage(int n) { BlackFrame(n); }
void RunScene4Stage(int n) { BlackFrame(n); }
void RunScene5Stage(int n) { BlackFrame(n); }
void RunScene6Stage(int n) { BlackFrame(n); }
void RunScene7Stage(int n) { BlackFrame(n); }
void RunScene8Stage(int n) { BlackFrame(n); }
void RunScene9Stage(int n) { BlackFrame(n); }
void RunEndingScene(int n) { BlackFrame(n); }
void RunLevelSelectScene(int n) { BlackFrame(n); }
void RunShipSelectScene(int n) { BlackFrame(n); }
