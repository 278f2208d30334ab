// Routines of later parts that the stage frame already calls.
#include "game/stage_frame.h"

void DrawSidePanels() {}
