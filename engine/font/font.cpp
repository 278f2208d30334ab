#include "engine/font/font.h"

// Text drawing comes with the font service; the game itself draws no text.
int kuFont::Init() { return 1; }
void kuFont::Release() {}
