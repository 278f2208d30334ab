// The play field's bottom edge, the screen's last row. What falls past it has left the field: a
// bullet, a homing missile, a fragment of the ship's death burst, the power-up item, a background
// picture, a star streak, the boss parade. The ship's intro starts on it.
#pragma once

constexpr float kFieldBottom = 480.0f;
