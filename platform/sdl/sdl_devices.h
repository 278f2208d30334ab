// The devices beside the window: the sound output (sdl_audio.cpp) and the sticks (sdl_joystick.cpp).
// The window's backend opens them with its first window, which the engine opens only once its
// single-copy check has passed (a second copy opens nothing), and closes them before it shuts SDL
// down.
#pragma once

namespace plat::sdl {

// False when there is no audio device (sound is then off) or no joystick support (no sticks answer).
bool StartRealAudio();
bool StartRealJoysticks();
// Each does nothing when its device is not open.
void StopRealAudio();
void StopRealJoysticks();

}  // namespace plat::sdl
