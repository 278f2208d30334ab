// Which letter or digit each key stands for under common layouts, each key given as SDL reports it
// under that layout: the character it gives (its keycode) at its place (its scancode, a USB HID
// usage).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/layout_keys.h"

namespace {

// The USB HID usages of QWERTY's letter places, by the letter printed there.
int Usage(char qwertyLetter) { return 4 + (qwertyLetter - 'A'); }

// The three rows of the letter block, QWERTY's QWERTYUIOP, ASDFGHJKL and ZXCVBNM places in turn.
constexpr std::string_view kQwertyPlaces = "QWERTYUIOPASDFGHJKLZXCVBNM";

struct Layout {
    const char* name;
    std::u32string_view letterBlock;  // what each place of kQwertyPlaces gives, in that order
    bool latin;
    std::string_view expected;  // what each place stands for; '.' for no letter
};

// The layout's 26 characters in the order HasLatinLetters takes them: QWERTY's A place first.
std::array<uint32_t, 26> InUsageOrder(std::u32string_view letterBlock) {
    std::array<uint32_t, 26> block{};
    for (size_t i = 0; i < kQwertyPlaces.size(); ++i) block[static_cast<size_t>(kQwertyPlaces[i] - 'A')] = letterBlock[i];
    return block;
}

TEST(LayoutKeysTest, EveryKeyOfTheLetterBlock) {
    const Layout layouts[] = {
        {"US", U"qwertyuiopasdfghjklzxcvbnm", true, "QWERTYUIOPASDFGHJKLZXCVBNM"},
        {"French AZERTY", U"azertyuiopqsdfghjklwxcvbn,", true, "AZERTYUIOPQSDFGHJKLWXCVBN."},
        {"German QWERTZ", U"qwertzuiopasdfghjklyxcvbnm", true, "QWERTZUIOPASDFGHJKLYXCVBNM"},
        {"US Dvorak", U"',.pyfgcrlaoeuidhtn;qjkxbm", true, "...PYFGCRLAOEUIDHTN.QJKXBM"},
        // Latin letters beyond a-z are the layout's own letters, not A-Z.
        {"Turkish F", U"fg\u011f\u0131odrnhpuiea\u00fctkmlj\u00f6vc\u00e7zs", true, "FG..ODRNHPUIEA.TKMLJ.VC.ZS"},
        {"Russian", U"йцукенгшщзфывапролдячсмить", false, "QWERTYUIOPASDFGHJKLZXCVBNM"},
        // Greek and Hebrew keep Latin punctuation at QWERTY's Q and W places: still matched by place.
        {"Greek", U";ςερτυθιοπασδφγηξκλζχψωβνμ", false, "QWERTYUIOPASDFGHJKLZXCVBNM"},
        {"Hebrew", U"/'קראטוןםפשדגכעיחלךזסבהנמצ", false, "QWERTYUIOPASDFGHJKLZXCVBNM"},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        ASSERT_EQ(layout.letterBlock.size(), kQwertyPlaces.size());
        const bool latin = plat::HasLatinLetters(InUsageOrder(layout.letterBlock));
        EXPECT_EQ(latin, layout.latin);
        std::string got;
        for (size_t i = 0; i < kQwertyPlaces.size(); ++i) {
            const int key = plat::LetterOrDigitKey(layout.letterBlock[i], Usage(kQwertyPlaces[i]), latin);
            got += key ? static_cast<char>(key) : '.';
        }
        EXPECT_EQ(got, layout.expected);
    }
}

// USB HID usages of the places outside the letter block used below.
enum Place : int {
    kDigit1 = 30, kDigit0 = 39, kReturn = 40, kEscape = 41, kSpace = 44, kBackslash = 49, kSemicolon = 51,
    kGrave = 53, kComma = 54, kSlash = 56, kF1 = 58, kLeft = 80, kKeypad1 = 89, kLeftShift = 225,
};

// SDL's keycodes of keys that give no character.
constexpr uint32_t kNoCharacter = 1u << 30;

struct KeyCase {
    const char* what;
    uint32_t character;
    int place;
    bool latinLayout;
    int expected;  // 0: neither a letter nor a digit key
};

TEST(LayoutKeysTest, KeysOutsideTheLetterBlock) {
    const KeyCase cases[] = {
        // A Latin layout's letters are found wherever they lie.
        {"AZERTY's M, right of L", 'm', kSemicolon, true, 'M'},
        {"Dvorak's S, right of L", 's', kSemicolon, true, 'S'},
        {"Dvorak's Z, at the slash place", 'z', kSlash, true, 'Z'},
        {"Turkish F's X, at the backslash place", 'x', kBackslash, true, 'X'},
        {"German o-umlaut, right of L", 0xF6, kSemicolon, true, 0},
        // Keys of a layout without Latin letters outside the letter block stand for no letter.
        {"Russian be, at the comma place", 0x431, kComma, false, 0},
        {"Russian zhe, right of L", 0x436, kSemicolon, false, 0},
        {"Russian yo, at the grave place", 0x451, kGrave, false, 0},
        // The number row gives digits in both kinds of layout, or stands for them by place.
        {"1 in a Latin layout", '1', kDigit1, true, '1'},
        {"0 in a Latin layout", '0', kDigit0, true, '0'},
        {"1 in a Russian layout", '1', kDigit1, false, '1'},
        {"Arabic-Indic one on the number row", 0x661, kDigit1, false, '1'},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(plat::LetterOrDigitKey(c.character, c.place, c.latinLayout), c.expected);
    }
}

// The keys mapped by what they are rather than as a letter: never a letter or a digit, in either
// kind of layout.
TEST(LayoutKeysTest, OtherKeysAreNoLetterOrDigit) {
    struct OtherKey {
        const char* what;
        uint32_t character;
        int place;
    };
    const OtherKey keys[] = {
        {"Return", '\r', kReturn},
        {"Escape", 0x1B, kEscape},
        {"Space", ' ', kSpace},
        {"F1", kNoCharacter | kF1, kF1},
        {"Left", kNoCharacter | kLeft, kLeft},
        {"left Shift", kNoCharacter | kLeftShift, kLeftShift},
        {"keypad 1 with Num Lock off", kNoCharacter | kKeypad1, kKeypad1},
    };
    for (const OtherKey& k : keys) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(plat::LetterOrDigitKey(k.character, k.place, true), 0);
        EXPECT_EQ(plat::LetterOrDigitKey(k.character, k.place, false), 0);
    }
}

}  // namespace
