// The real backend's window and its events: the window messages, the mouse, the waits for the times
// FramePacer gives, the quit, the error box and the single-copy lock. It opens the sound output and
// the sticks with its first window and closes them before it shuts SDL down (sdl_devices.h).
#pragma once

#include <memory>

#include "platform/backend.h"
#include "platform/real.h"

namespace plat::sdl {

// The backend of one SDL window, SDL's video and events already started; it shuts them down when
// it goes, after the sound output and the sticks it opened with its first window (sdl_devices.h).
std::unique_ptr<Backend> MakeWindowBackend(const RealBackendOptions& options);

// The window's backend is the current backend and SDL's video and events are running.
bool Active();

}  // namespace plat::sdl
