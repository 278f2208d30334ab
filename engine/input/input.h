// Joysticks.
#pragma once

namespace kuInput {
int Init();
}  // namespace kuInput
