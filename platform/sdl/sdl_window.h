// The real backend's window and its events.
#pragma once

#include <memory>

#include "platform/backend.h"

namespace plat::sdl {

// The backend of one SDL window, SDL's video and events already started; it shuts them down when
// it goes.
std::unique_ptr<Backend> MakeWindowBackend();

}  // namespace plat::sdl
