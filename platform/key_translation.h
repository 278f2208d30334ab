// The window message's virtual key for a key of the keyboard, given as SDL reports it: its place (the
// scancode, a USB HID keyboard usage) and what it gives in the current layout (the keycode: the
// Unicode code point it gives unshifted, or kNoCharacter with its place for a key that gives none).
// Letters and digits follow the layout's rules (layout_keys.h); the other keys the game knows are
// matched by what they are. No SDL header here: the window's key code (platform/sdl/sdl_keys.cpp)
// checks that this numbering is SDL's.
#pragma once

#include <array>
#include <cstdint>

#include "platform/types.h"

namespace plat {

// A keycode with this bit set is a key that gives no character: the rest is its place.
constexpr uint32_t kNoCharacter = 1u << 30;

// The virtual key, and for Shift, Ctrl and Alt which of the two (VK_LSHIFT, VK_RSHIFT...), carried
// in bits 16-23 of the message's lParam. vk 0: a key the game has no use for.
struct VirtualKey {
    int vk = 0;
    int side = 0;

    friend bool operator==(const VirtualKey&, const VirtualKey&) = default;
};

// The places of the keys matched by what they are.
namespace key_place {
enum : int {
    kReturn = 40, kEscape = 41, kBackspace = 42, kTab = 43, kSpace = 44, kF1 = 58, kF12 = 69, kPause = 72,
    kInsert = 73, kHome = 74, kPageUp = 75, kDelete = 76, kEnd = 77, kPageDown = 78, kRight = 79, kLeft = 80,
    kDown = 81, kUp = 82, kKeypadEnter = 88, kReturn2 = 158, kLeftCtrl = 224, kLeftShift = 225, kLeftAlt = 226,
    kRightCtrl = 228, kRightShift = 229, kRightAlt = 230,
};
}  // namespace key_place

// The keycode of a key that gives no character.
constexpr uint32_t NoCharacterKey(int place) { return kNoCharacter | static_cast<uint32_t>(place); }

// The keys that are not letters or digits, by keycode, and the virtual key each stands for. Return,
// Escape, Backspace, Tab, Space and Delete give characters; the others none.
struct NamedKeyEntry {
    uint32_t keycode;
    VirtualKey key;
};
inline constexpr NamedKeyEntry kNamedKeys[] = {
    {'\r', {VK_RETURN}}, {0x1B, {VK_ESCAPE}}, {'\b', {VK_BACK}},
    {'\t', {VK_TAB}},    {' ', {VK_SPACE}},  {0x7F, {VK_DELETE}},
    {NoCharacterKey(key_place::kReturn2), {VK_RETURN}}, {NoCharacterKey(key_place::kKeypadEnter), {VK_RETURN}},
    {NoCharacterKey(key_place::kPause), {VK_PAUSE}},    {NoCharacterKey(key_place::kInsert), {VK_INSERT}},
    {NoCharacterKey(key_place::kHome), {VK_HOME}},      {NoCharacterKey(key_place::kPageUp), {VK_PRIOR}},
    {NoCharacterKey(key_place::kEnd), {VK_END}},        {NoCharacterKey(key_place::kPageDown), {VK_NEXT}},
    {NoCharacterKey(key_place::kRight), {VK_RIGHT}},    {NoCharacterKey(key_place::kLeft), {VK_LEFT}},
    {NoCharacterKey(key_place::kDown), {VK_DOWN}},      {NoCharacterKey(key_place::kUp), {VK_UP}},
    {NoCharacterKey(key_place::kLeftCtrl), {VK_CONTROL, VK_LCONTROL}},
    {NoCharacterKey(key_place::kRightCtrl), {VK_CONTROL, VK_RCONTROL}},
    {NoCharacterKey(key_place::kLeftShift), {VK_SHIFT, VK_LSHIFT}},
    {NoCharacterKey(key_place::kRightShift), {VK_SHIFT, VK_RSHIFT}},
    {NoCharacterKey(key_place::kLeftAlt), {VK_MENU, VK_LMENU}},
    {NoCharacterKey(key_place::kRightAlt), {VK_MENU, VK_RMENU}},
};

// The virtual key of a key that is not a letter or a digit, by its keycode (vk 0 for one the game
// has no use for): F1 to F12, and the keys above.
constexpr VirtualKey NamedKey(uint32_t keycode) {
    using key_place::kF1, key_place::kF12;
    if (keycode >= NoCharacterKey(kF1) && keycode <= NoCharacterKey(kF12))
        return {VK_F1 + static_cast<int>(keycode - NoCharacterKey(kF1))};
    for (const NamedKeyEntry& named : kNamedKeys)
        if (named.keycode == keycode) return named.key;
    return {};
}

// The virtual key a key stands for in the current layout; `latinLayout` is HasLatinLetters of it.
VirtualKey TranslateKey(int place, uint32_t keycode, bool latinLayout);

// The keys as they go down and come up. The layout can change while a key is held (a layout switch
// key, the desktop's own): the key then comes up, and repeats, as the key it went down as, so that
// nothing the game saw pressed stays pressed. A key not seen going down (held before the window had
// the keyboard) comes up as the layout makes it now.
class KeyTranslator {
public:
    // A key went down, or repeats while held.
    VirtualKey Press(int place, uint32_t keycode, bool latinLayout, bool repeat);
    // A key was let go.
    VirtualKey Release(int place, uint32_t keycode, bool latinLayout);

private:
    // What each place went down as (vk 0 too: a key the game has no use for stays one), by place;
    // SDL numbers fewer places than this.
    struct Held {
        bool down = false;
        VirtualKey key;
    };
    std::array<Held, 512> held_{};
    Held* At(int place);
};

}  // namespace plat
