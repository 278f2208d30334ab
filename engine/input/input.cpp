#include "engine/input/input.h"

// Joysticks arrive with the input service.
int kuInput::Init() { return 0; }
