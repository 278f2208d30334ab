// The two encodings the program's text comes in: the engine's code page (Shift-JIS, code page 932),
// and UTF-8, the encoding of everything outside the program (the terminal, window titles, the file
// system's names). Reading one character of each, and turning one into the other.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// Is this byte the first of a two-byte Shift-JIS character?
constexpr bool IsDBCSLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// What a Shift-JIS byte that starts no character of the code page reads as.
constexpr char32_t NoCharacter = 0xFFFF;
// What a UTF-8 byte that starts no character reads as.
constexpr char32_t ReplacementCharacter = 0xFFFD;

// One character of a text: its code point and how many bytes it takes.
struct CharStep {
    char32_t code;
    int bytes;
};

// The character of a Shift-JIS text at byte i. Stops at the NUL and at `length`; a lead byte without
// its trail byte is one NoCharacter.
CharStep NextShiftJis(const char* text, int i, int length);

// The character of a UTF-8 text at byte i. A byte that starts no character, and a character cut
// short, is U+FFFD and takes the bytes read so far (at least one), so the text goes on after it; an
// overlong form, a surrogate or a code past U+10FFFF is not a character either.
CharStep NextUtf8(const char* text, int i, int length);

// Appends the UTF-8 form of the code point c.
void AppendUtf8(std::string& out, char32_t c);

// The UTF-8 form of a Shift-JIS (code page 932) text, for everything that leaves the program: window
// titles, message boxes, the terminal, font names. A byte that starts no character of the code page
// becomes '?', and the text goes on from the byte after it.
std::string ShiftJisToUtf8(std::string_view text);

// The Shift-JIS form of a NUL-terminated UTF-8 text (a typeface's name); empty when the text has a
// character the code page lacks.
std::string Utf8ToShiftJis(const char* text);

// A text from outside the program (a file's name, as the file system gives it) as valid UTF-8, for
// showing it as it is: each byte that starts no UTF-8 character, and each character cut short,
// becomes U+FFFD; the rest is kept byte for byte.
std::string ValidUtf8(std::string_view text);

// Copies a NUL-terminated Shift-JIS string into a field of `size` bytes, NUL included. A longer
// string is cut at the last whole character that fits, never between the two bytes of one.
void CopyShiftJis(char* field, size_t size, const char* text);

}  // namespace plat
