/*
 * Converts text between the CP932 form of Shift JIS and UTF-8. A table of every one- and two-byte
 * CP932 code, built once through iconv, lets NextShiftJis decode one character per call. NextUtf8
 * decodes and checks one UTF-8 character. ShiftJisToUtf8 and ValidUtf8 step through text with
 * these and re-encode each character with AppendUtf8. Utf8ToShiftJis calls iconv directly, and
 * CopyShiftJis fills a fixed field without splitting a two-byte character.
 */
#include "platform/encoding.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace plat {

namespace {

// Every one- and two-byte code of the code page and its character, made once by iconv: a lookup
// per character afterwards, with no conversion state and no allocation.
const std::array<char32_t, 65536>& Cp932Table() {
    // The table is allocated once on the heap, and function-local static initialisation makes the
    // first concurrent calls wait for it. Codes that do not convert stay NoCharacter.
    static const std::unique_ptr<std::array<char32_t, 65536>> table = [] {
        auto t = std::make_unique<std::array<char32_t, 65536>>();
        t->fill(NoCharacter);
        iconv_t cd = iconv_open("UTF-32LE", "CP932");
        // Without a CP932 converter, only bytes 0x00 to 0x7F decode, each to itself.
        if (cd == reinterpret_cast<iconv_t>(-1)) {
            for (int b = 0; b < 0x80; ++b) (*t)[b] = static_cast<char32_t>(b);
            return t;
        }
        auto convert = [&](const char* in, size_t inLen) -> char32_t {
            // Resets the conversion state, so that no code is read in the shift state left by the
            // one before.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            char* src = const_cast<char*>(in);
            unsigned char out[8];
            char* dst = reinterpret_cast<char*>(out);
            size_t srcLeft = inLen, dstLeft = sizeof out;
            // Rejects a failed conversion, input that was not wholly consumed, and any result
            // other than exactly one UTF-32 unit.
            if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1) || srcLeft != 0 ||
                sizeof out - dstLeft != 4)
                return NoCharacter;
            return static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) | (uint32_t{out[3]} << 24));
        };
        for (int b = 0; b < 256; ++b) {
            // A lead byte on its own is no character, so it stays NoCharacter.
            if (IsDBCSLeadByte(static_cast<uint8_t>(b))) continue;
            const char one[1] = {static_cast<char>(b)};
            (*t)[b] = convert(one, 1);
        }
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsDBCSLeadByte(static_cast<uint8_t>(lead))) continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                const char two[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                (*t)[(lead << 8) | trail] = convert(two, 2);
            }
        }
        iconv_close(cd);
        return t;
    }();
    return *table;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

CharStep NextShiftJis(const char* text, int i, int length) {
    const auto b = static_cast<uint8_t>(text[i]);
    if (IsDBCSLeadByte(b)) {
        // A lead byte at the end of the text, or before a NUL, yields NoCharacter and consumes one
        // byte.
        if (i + 1 >= length || text[i + 1] == '\0') return {NoCharacter, 1};
        const auto trail = static_cast<uint8_t>(text[i + 1]);
        return {Cp932Table()[(b << 8) | trail], 2};
    }
    return {Cp932Table()[b], 1};
}

CharStep NextUtf8(const char* text, int i, int length) {
    const auto lead = static_cast<uint8_t>(text[i]);
    if (lead < 0x80) return {lead, 1};
    int bytes = 0;
    char32_t code = 0;
    // Tightening this range rejects overlong forms (after E0 and F0), UTF-16 surrogates (after ED)
    // and codes above 0x10FFFF (after F4).
    uint8_t low = 0x80, high = 0xBF;  // the range of the byte after the lead
    if (lead >= 0xC2 && lead <= 0xDF) {
        bytes = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        bytes = 3;
        code = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        bytes = 4;
        code = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {ReplacementCharacter, 1};
    }
    for (int k = 1; k < bytes; ++k) {
        // Returns only the bytes checked so far, so the offending byte is read again as the next
        // character. For C3 41, this gives a replacement character and then 'A'.
        if (i + k >= length) return {ReplacementCharacter, k};
        const auto b = static_cast<uint8_t>(text[i + k]);
        if (b < low || b > high) return {ReplacementCharacter, k};
        code = (code << 6) | (b & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return {code, bytes};
}

std::string Utf8ToShiftJis(const char* text) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    // A one-byte UTF-8 character becomes one CP932 byte and any longer one at most two, so twice
    // the input length is enough. Any character without a CP932 form makes the result empty.
    std::string out(std::strlen(text) * 2 + 4, '\0');
    char* src = const_cast<char*>(text);
    size_t srcLeft = std::strlen(text), dstLeft = out.size();
    char* dst = out.data();
    const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1) || srcLeft != 0) return {};
    out.resize(out.size() - dstLeft);
    return out;
}

std::string ShiftJisToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3 / 2);
    const int length = static_cast<int>(text.size());
    for (int i = 0; i < length;) {
        const CharStep step = NextShiftJis(text.data(), i, length);
        if (step.code != NoCharacter) {
            AppendUtf8(out, step.code);
            i += step.bytes;
        } else {
            // A byte that starts no character: the rest is read on from the next byte.
            out += '?';
            ++i;
        }
    }
    return out;
}

std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Capping the length keeps the int index from overflowing. Every invalid sequence becomes the
    // replacement character, so the result is always valid UTF-8.
    const int length = static_cast<int>(std::min<size_t>(text.size(), INT32_MAX));
    for (int i = 0; i < length;) {
        const CharStep step = NextUtf8(text.data(), i, length);
        AppendUtf8(out, step.code);
        i += step.bytes;
    }
    return out;
}

void CopyShiftJis(char* field, size_t size, const char* text) {
    if (size == 0) return;
    size_t n = 0;
    while (text[n] != '\0') {
        const size_t bytes =
            IsDBCSLeadByte(static_cast<uint8_t>(text[n])) && text[n + 1] != '\0' ? 2 : 1;
        // Only whole characters that fit in size - 1 bytes are copied, and the rest of the field
        // is zeroed, so the field always ends in NUL. With size 4 and the text 'a', one two-byte
        // character and 'b', the field gets 'a', the two-byte character and a NUL.
        if (n + bytes > size - 1) break;
        n += bytes;
    }
    std::memcpy(field, text, n);
    std::memset(field + n, 0, size - n);
}

}  // namespace plat
