// The headless machine's joysticks, set by tests.
#pragma once
#include <cstdint>

#include "platform/joystick.h"

namespace plat::headless {

// Attaches the stick if it is not attached, and gives it this position and these buttons.
void SetJoystick(unsigned stick, uint32_t x, uint32_t y, uint32_t buttons = 0);
void UnplugJoystick(unsigned stick);
// How many times the program said the configuration may have changed.
int JoyConfigChanges();

}  // namespace plat::headless
