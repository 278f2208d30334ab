// The real backend: an SDL2 window, keyboard, gamepad and audio device.
#pragma once
#include <string>

namespace plat {
// Makes the real backend current. False when the video system cannot start.
bool InstallRealBackend();
// Why the last InstallRealBackend failed.
std::string RealBackendError();
}
