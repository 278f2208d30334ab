// The stages and the ending until they are built: each frame is cleared and presented, so the
// program keeps running (and quits on Esc) whatever scene it is in.
#include "engine/draw/draw.h"
#include "game/scenes.h"

namespace {
void EmptyFrame() {
    kuDraw::Clear();
    kuDraw::Present();
}
}  // namespace

void RunScene2Stage(int) { EmptyFrame(); }
void RunScene3Stage(int) { EmptyFrame(); }
void RunScene4Stage(int) { EmptyFrame(); }
void RunScene5Stage(int) { EmptyFrame(); }
void RunScene6Stage(int) { EmptyFrame(); }
void RunScene7Stage(int) { EmptyFrame(); }
void RunScene8Stage(int) { EmptyFrame(); }
void RunScene9Stage(int) { EmptyFrame(); }
void RunEndingScene(int) { EmptyFrame(); }
