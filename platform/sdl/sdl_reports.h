// Reports for developers on stderr, each turned on by an environment variable. They only write:
// SAMPLE_GAME_FIRST_PRESENT's test hooks, which end the program or reset the renderer, are
// sdl_test_hooks.h's.
#pragma once

#include <string>

#include "platform/picture_fit.h"

namespace plat::sdl {

// SAMPLE_GAME_FIRST_PRESENT's value, or null when it is not set: any value turns the reports on.
const char* FirstPresentMode();

// After the first picture shown: the time since the process started.
void ReportFirstPresent();

// After every picture shown, with SAMPLE_GAME_FRAME_TIMES set: the wall-clock time.
void ReportPresent();

// A layout of the picture made for an output size, with SAMPLE_GAME_FIRST_PRESENT set: the rectangle,
// the way it is scaled, its scaling texture (0 by 0: none) and the renderer that draws it.
void ReportLayout(const PictureFit& fit, int outputWidth, int outputHeight, int scalingWidth, int scalingHeight,
                  const std::string& renderer);

}  // namespace plat::sdl
