// The listener table the window's backend hands SDL's events to (sdl_listeners.h).
#include "platform/sdl/sdl_listeners.h"

#include <array>

namespace plat::sdl {

namespace {

// Plain array: the backend may be torn down during static destruction and still walks it then.
std::array<Listener*, 8> g_listeners{};

}  // namespace

bool AddListener(Listener* listener) {
    if (!listener) return false;
    for (Listener*& slot : g_listeners)
        if (slot == listener) return true;
    for (Listener*& slot : g_listeners) {
        if (!slot) {
            slot = listener;
            return true;
        }
    }
    return false;
}

void RemoveListener(Listener* listener) {
    for (Listener*& slot : g_listeners)
        if (slot == listener) slot = nullptr;
}

void HandToListeners(const SDL_Event& event) {
    for (Listener* listener : g_listeners)
        if (listener) listener->OnEvent(event);
}

void ShutDownListeners() {
    for (Listener* listener : g_listeners)
        if (listener) listener->OnShutdown();
}

}  // namespace plat::sdl
