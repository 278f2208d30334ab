// The ending until it is built: each frame is cleared and presented, so the program keeps running
// (and quits on Esc) in it.
#include "engine/draw/draw.h"
#include "game/scenes.h"

void RunEndingScene(int) {
    kuDraw::Clear();
    kuDraw::Present();
}
