#include "platform/quote.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/encoding.h"

namespace plat {

bool Unseen(char32_t c) {
    // The C1 controls, the format characters and separators, and the default-ignorable code points
    // (DerivedCoreProperties.txt), overlapping ones merged, in order.
    static constexpr std::pair<char32_t, char32_t> kRanges[] = {
        {0x80, 0x9F},       {0xAD, 0xAD},       {0x34F, 0x34F},     {0x600, 0x605},     {0x61C, 0x61C},
        {0x6DD, 0x6DD},     {0x70F, 0x70F},     {0x890, 0x891},     {0x8E2, 0x8E2},     {0x115F, 0x1160},
        {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x206F},
        {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},
        {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
        {0xE0000, 0xE0FFF},
    };
    for (const auto& [first, last] : kRanges)
        if (c >= first && c <= last) return true;
    return false;
}

std::string Quote(std::string_view text, int most) {
    std::string quoted;
    int characters = 0;
    for (size_t i = 0; i < text.size();) {
        if (most > 0 && ++characters > most) return quoted + "...";
        const CharStep step = NextUtf8(text.data(), static_cast<int>(i), static_cast<int>(text.size()));
        // U+FFFD stands for bytes that are not UTF-8 too: only the real character is shown as it is.
        const bool notUtf8 = step.code == ReplacementCharacter && text.compare(i, 3, "\xEF\xBF\xBD") != 0;
        const unsigned lead = static_cast<unsigned char>(text[i]);
        char escaped[16];
        if (notUtf8 || lead < 0x20 || lead == 0x7F) {
            // A stray byte alone: the bytes after it are looked at afresh.
            std::snprintf(escaped, sizeof escaped, "\\x%02x", lead);
            ++i;
        } else if (Unseen(step.code)) {
            std::snprintf(escaped, sizeof escaped, step.code > 0xFFFF ? "\\U%08x" : "\\u%04x",
                          static_cast<unsigned>(step.code));
            i += static_cast<size_t>(step.bytes);
        } else {
            // The one character that begins an escape is written as one too.
            if (lead == '\\') quoted += '\\';
            quoted.append(text, i, static_cast<size_t>(step.bytes));
            i += static_cast<size_t>(step.bytes);
            continue;
        }
        quoted += escaped;
    }
    return quoted;
}

std::string QuoteOnOneLine(std::string_view text) {
    std::string flat(text);
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    std::replace(flat.begin(), flat.end(), '\r', ' ');
    return QuoteName(flat);
}

}  // namespace plat
