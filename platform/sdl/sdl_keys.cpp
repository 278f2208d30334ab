// The keyboard's events turned into key messages: the layout read from SDL as each key comes, the
// key it stands for, and the message's flags.
#include "platform/sdl/sdl_keys.h"

#include <array>

#include "platform/layout_keys.h"
#include "platform/system.h"

namespace plat::sdl {

namespace {

// SDL's scancodes are the USB HID keyboard usages and its keycodes of keys that give a character
// are their code points, which is what the layout rules and the translation read.
static_assert(SDL_SCANCODE_A == 4 && SDL_SCANCODE_Z == 29 && SDL_SCANCODE_1 == 30 && SDL_SCANCODE_0 == 39);
static_assert(kNoCharacter == SDLK_SCANCODE_MASK);
static_assert(NamedKey(SDLK_RETURN).vk == VK_RETURN && NamedKey(SDLK_RETURN2).vk == VK_RETURN &&
              NamedKey(SDLK_KP_ENTER).vk == VK_RETURN && NamedKey(SDLK_ESCAPE).vk == VK_ESCAPE &&
              NamedKey(SDLK_BACKSPACE).vk == VK_BACK && NamedKey(SDLK_TAB).vk == VK_TAB &&
              NamedKey(SDLK_SPACE).vk == VK_SPACE && NamedKey(SDLK_DELETE).vk == VK_DELETE &&
              NamedKey(SDLK_PAUSE).vk == VK_PAUSE && NamedKey(SDLK_INSERT).vk == VK_INSERT &&
              NamedKey(SDLK_HOME).vk == VK_HOME && NamedKey(SDLK_END).vk == VK_END &&
              NamedKey(SDLK_PAGEUP).vk == VK_PRIOR && NamedKey(SDLK_PAGEDOWN).vk == VK_NEXT &&
              NamedKey(SDLK_LEFT).vk == VK_LEFT && NamedKey(SDLK_RIGHT).vk == VK_RIGHT &&
              NamedKey(SDLK_UP).vk == VK_UP && NamedKey(SDLK_DOWN).vk == VK_DOWN &&
              NamedKey(SDLK_F1).vk == VK_F1 && NamedKey(SDLK_F12).vk == VK_F12);
static_assert(NamedKey(SDLK_LSHIFT) == VirtualKey{VK_SHIFT, VK_LSHIFT} &&
              NamedKey(SDLK_RSHIFT) == VirtualKey{VK_SHIFT, VK_RSHIFT} &&
              NamedKey(SDLK_LCTRL) == VirtualKey{VK_CONTROL, VK_LCONTROL} &&
              NamedKey(SDLK_RCTRL) == VirtualKey{VK_CONTROL, VK_RCONTROL} &&
              NamedKey(SDLK_LALT) == VirtualKey{VK_MENU, VK_LMENU} && NamedKey(SDLK_RALT) == VirtualKey{VK_MENU, VK_RMENU});

// Asked at each key: the layout can change while the game runs, and the keycodes SDL reports are
// read from the same table.
bool LayoutHasLatinLetters() {
    std::array<uint32_t, 26> letterBlock{};
    for (int i = 0; i < 26; ++i)
        letterBlock[i] = static_cast<uint32_t>(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(SDL_SCANCODE_A + i)));
    return HasLatinLetters(letterBlock);
}

}  // namespace

void KeyMessages::Post(const SDL_KeyboardEvent& event) {
    const bool down = event.type == SDL_KEYDOWN;
    const int place = static_cast<int>(event.keysym.scancode);
    const auto keycode = static_cast<uint32_t>(event.keysym.sym);
    const VirtualKey key = down ? translator_.Press(place, keycode, LayoutHasLatinLetters(), event.repeat != 0)
                                : translator_.Release(place, keycode, LayoutHasLatinLetters());
    if (!key.vk) return;
    const bool alt = (event.keysym.mod & KMOD_ALT) != 0;
    // What the engine's window procedure leaves alone: anything with Alt, Alt itself, and F10.
    const bool system = alt || key.vk == VK_MENU || key.vk == VK_F10;
    uint32_t lParam = 1u | (static_cast<uint32_t>(key.side) << 16);
    if (alt) lParam |= 1u << 29;
    if (!down)
        lParam |= (1u << 30) | (1u << 31);
    else if (event.repeat)
        lParam |= 1u << 30;
    const uint32_t message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    PostMessage(MainWindow(), message, static_cast<uintptr_t>(key.vk), static_cast<intptr_t>(lParam));
}

}  // namespace plat::sdl
