// Which letter or digit key a key of the keyboard stands for, whatever the layout. A layout with
// Latin letters (US, AZERTY, QWERTZ, Dvorak) is matched by what each key gives, wherever it lies:
// AZERTY's A key, at QWERTY's Q place, is A, and Dvorak's ';', at QWERTY's Z place, is no letter.
// A layout without Latin letters (Russian, Greek, Hebrew) has its letter and digit keys matched by
// their place, as such keyboards are labelled with the Latin letters beside their own: under a
// Russian layout the key that gives 'я' is Z.
//
// A key's character is the Unicode code point it gives unshifted in the layout (0 for none; keys
// that give no character, such as the arrows, have values above the code point range), and its
// place is a USB HID keyboard usage (4 = QWERTY's A place, 30 = the 1 place): what SDL reports as
// a key's keycode and scancode.
#pragma once

#include <cstdint>
#include <span>

namespace plat {

// The characters the 26 keys at QWERTY's A to Z places give, in that order: whether any of them is
// a Latin letter a-z.
bool HasLatinLetters(std::span<const uint32_t, 26> letterBlock);

// The virtual key 'A'..'Z' or '0'..'9' a key stands for, or 0 when it is neither a letter nor a
// digit key; `latinLayout` is HasLatinLetters of the current layout.
int LetterOrDigitKey(uint32_t character, int place, bool latinLayout);

}  // namespace plat
