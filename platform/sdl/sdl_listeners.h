// The listener table: how the other SDL parts of the platform layer (sound, game controllers), which
// live in their own sdl_*.cpp files, hear from the window's backend (sdl_window.cpp). No SDL header
// here: SDL_Event is only named.
//
// Such a part starts its own SDL subsystem (SDL_InitSubSystem) when the real backend is installed
// (InstallRealBackend starts the sound and the sticks after the window's backend) and registers a
// Listener. The window's backend hands every event it takes off SDL's queue to the listeners, in
// PumpEvents, before turning it into window messages, and shuts them down before it shuts SDL down,
// so a part can close its devices first; the sound and the sticks use only the second.
#pragma once

union SDL_Event;

namespace plat::sdl {

class Listener {
public:
    virtual void OnEvent(const SDL_Event& event) = 0;
    virtual void OnShutdown() {}

protected:
    ~Listener() = default;
};

// At most a handful of listeners; false when the table is full. Not to be called from inside a
// listener's callback. A listener stays registered until removed, so it must outlive the backend
// (which may be torn down at exit) or remove itself first.
bool AddListener(Listener* listener);
void RemoveListener(Listener* listener);

// The window's side: every listener's OnEvent, or every listener's OnShutdown, in the table's order.
void HandToListeners(const SDL_Event& event);
void ShutDownListeners();

}  // namespace plat::sdl
