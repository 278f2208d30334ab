// Hooks for the tests and the start-up benchmark, not for players: with SAMPLE_GAME_FIRST_PRESENT
// set to "exit" or "reset", the first picture shown ends the program or resets the renderer. Any
// other value (the scripts use "print") only turns on the developers' reports (sdl_reports.h).
#pragma once

namespace plat::sdl {

// After the first picture shown and its report: "exit" ends the program at once, status 0, nothing
// saved and no clean-up run (bench/startup_window.sh times the start-up so); "reset" reports the
// renderer's device lost, as a graphics driver does when it restarts, so that the window's recovery
// can be tested (tests/sample_game_scaling_test.sh). Does nothing for any other value.
void RunFirstPresentTestHook();

}  // namespace plat::sdl
