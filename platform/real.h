// The real backend: an SDL2 window, keyboard, gamepad and audio device.
#pragma once
#include <string>

namespace plat {
// Makes the real backend current. False when the video system cannot start.
bool InstallRealBackend();
// Why the last InstallRealBackend failed.
std::string RealBackendError();
// The sound output and the joysticks of the real backend, started once it is installed. False
// when there is no audio device (sound is then off) or no joystick support (no sticks answer).
bool StartRealAudio();
bool StartRealJoysticks();
}
