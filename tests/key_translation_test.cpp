// The keys as they go down and come up while the keyboard layout changes under them: each key given
// as SDL reports it, its place (a USB HID usage) and what it gives in the layout of the moment.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "platform/key_translation.h"

namespace plat {
void PrintTo(const VirtualKey& key, std::ostream* out) { *out << "vk " << key.vk << " side " << key.side; }
}  // namespace plat

namespace {

using plat::KeyTranslator;
using plat::NoCharacterKey;
using plat::VirtualKey;

// USB HID usages of the places used below.
enum Place : int { kQPlace = 20, kZPlace = 29, kCapsLock = 57, kSemicolon = 51, kLeftShift = 225 };

// A key as one layout gives it.
struct Given {
    uint32_t keycode;
    bool latinLayout;
};

struct ChangeCase {
    const char* what;
    int place;
    Given pressed, released;  // the layout as it went down, and as it was let go
    VirtualKey key;           // what it went down as, and must come up as
};

// A key let go after the layout changed comes up as the key it went down as, so that nothing stays
// held in the game; and a repeat while it is held stays that key too.
TEST(KeyTranslationTest, AKeyComesUpAsItWentDown) {
    const ChangeCase cases[] = {
        {"AZERTY's A, let go under US (where it gives q)", kQPlace, {'a', true}, {'q', true}, {'A'}},
        {"Russian's Z place, let go under Dvorak (where it gives ';')", kZPlace, {0x44F, false}, {';', true}, {'Z'}},
        {"Dvorak's S, let go under US (where it gives ';')", kSemicolon, {'s', true}, {';', true}, {'S'}},
        {"Caps Lock made Escape, let go as Caps Lock again", kCapsLock, {0x1B, true}, {NoCharacterKey(kCapsLock), true},
         {plat::VK_ESCAPE}},
        {"Dvorak's ';' at the Z place, no key, let go under US (where it gives z)", kZPlace, {';', true}, {'z', true},
         {}},
        {"left Shift, let go under a layout where the place gives Q", kLeftShift,
         {NoCharacterKey(kLeftShift), true}, {'q', true}, {plat::VK_SHIFT, plat::VK_LSHIFT}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        KeyTranslator keys;
        EXPECT_EQ(keys.Press(c.place, c.pressed.keycode, c.pressed.latinLayout, false), c.key);
        EXPECT_EQ(keys.Press(c.place, c.released.keycode, c.released.latinLayout, true), c.key);
        EXPECT_EQ(keys.Release(c.place, c.released.keycode, c.released.latinLayout), c.key);
    }
}

// Once let go, the key is what the layout of the moment makes it again; a key that was never seen
// going down (held before the window had the keyboard) comes up as it is now.
TEST(KeyTranslationTest, AReleasedKeyIsForgotten) {
    KeyTranslator keys;
    EXPECT_EQ(keys.Press(kQPlace, 'a', true, false), VirtualKey{'A'});
    EXPECT_EQ(keys.Release(kQPlace, 'a', true), VirtualKey{'A'});
    EXPECT_EQ(keys.Press(kQPlace, 'q', true, false), VirtualKey{'Q'});
    EXPECT_EQ(keys.Release(kQPlace, 'q', true), VirtualKey{'Q'});
    EXPECT_EQ(keys.Release(kZPlace, 'w', true), VirtualKey{'W'});
    // Held keys are kept apart by place.
    EXPECT_EQ(keys.Press(kQPlace, 'a', true, false), VirtualKey{'A'});
    EXPECT_EQ(keys.Press(kZPlace, 'w', true, false), VirtualKey{'W'});
    EXPECT_EQ(keys.Release(kZPlace, 'z', true), VirtualKey{'W'});
    EXPECT_EQ(keys.Release(kQPlace, 'q', true), VirtualKey{'A'});
    // A place past the usages SDL numbers is translated as it comes.
    EXPECT_EQ(keys.Press(600, 'x', true, false), VirtualKey{'X'});
    EXPECT_EQ(keys.Release(600, 'y', true), VirtualKey{'Y'});
}

}  // namespace
