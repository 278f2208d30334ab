#include "engine/draw/blend.h"
#include "engine/draw/draw.h"

// The blend tables come with the additive and translucent blits.
void kuDraw::BuildBlendTables() {}
