// The quoting of text from outside (names, arguments, environment values, script lines) that every
// message of both programs goes through: what it writes out, what it leaves as it is, and where it
// cuts.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/quote.h"

namespace {

using namespace std::literals;

std::string Bytes(std::u8string_view text) { return std::string(text.begin(), text.end()); }

struct Case {
    std::u8string_view text;
    std::u8string_view quoted;
    int most = 0;  // as Quote takes it: 0 never cuts
};

// Each kind of character the terminal would act on, would not show or that would turn the line
// around, with every range of the unseen ones at both its ends, and the seen characters beside them.
TEST(QuoteTest, WritesOutWhatTheTerminalWouldActOnOrNotShowAndCutsBetweenCharacters) {
    const Case cases[] = {
        {u8"score.dat ~/Jeux", u8"score.dat ~/Jeux"},
        // The backslash begins every escape, so it is written as one: typed text and the byte it
        // names read apart.
        {u8"\\x1b[31m", u8"\\\\x1b[31m"},
        {u8"\x1b[31m", u8"\\x1b[31m"},
        {u8"a\\", u8"a\\\\"},
        {u8"\\\\u202e", u8"\\\\\\\\u202e"},
        // C0 controls and DEL; the space and the tilde beside them are seen.
        {u8"a\0b"sv, u8"a\\x00b"},
        {u8"\x01\x09\x0a\x0d\x1f \x7e\x7f", u8"\\x01\\x09\\x0a\\x0d\\x1f ~\\x7f"},
        // Bytes that are not UTF-8, each alone: a stray continuation, an overlong '/', a surrogate,
        // past U+10FFFF, a character cut short before a letter, and a lead byte at the end.
        {u8"\xff\x80", u8"\\xff\\x80"},
        {u8"\xc0\xaf\xed\xa0\x80", u8"\\xc0\\xaf\\xed\\xa0\\x80"},
        {u8"\xf4\x90\x80\x80", u8"\\xf4\\x90\\x80\\x80"},
        {u8"\xe3\x81" "A\xc3", u8"\\xe3\\x81" "A\\xc3"},
        // The replacement character itself is seen; so is UTF-8 text of any script.
        {u8"\ufffd", u8"\ufffd"},
        {u8"Téléchargements/押す \U0001F600", u8"Téléchargements/押す \U0001F600"},
        // The C1 controls, with the no-break space after them.
        {u8"\u0080\u0085\u009b\u009f\u00a0", u8"\\u0080\\u0085\\u009b\\u009f\u00a0"},
        // Unicode's format characters, separators and default-ignorable code points, range by range,
        // between the code points right beside each range (seen, assigned or not), so that an end
        // moved by one shows.
        {u8"\u00ac\u00ad\u00ae", u8"\u00ac\\u00ad\u00ae"},
        {u8"\u034e\u034f\u0350", u8"\u034e\\u034f\u0350"},
        {u8"\u05ff\u0600\u0605\u0606", u8"\u05ff\\u0600\\u0605\u0606"},
        {u8"\u061b\u061c\u061d", u8"\u061b\\u061c\u061d"},
        {u8"\u06dc\u06dd\u06de", u8"\u06dc\\u06dd\u06de"},
        {u8"\u070e\u070f\u0710", u8"\u070e\\u070f\u0710"},
        {u8"\u088f\u0890\u0891\u0892", u8"\u088f\\u0890\\u0891\u0892"},
        {u8"\u08e1\u08e2\u08e3", u8"\u08e1\\u08e2\u08e3"},
        {u8"\u115e\u115f\u1160\u1161", u8"\u115e\\u115f\\u1160\u1161"},
        {u8"\u17b3\u17b4\u17b5\u17b6", u8"\u17b3\\u17b4\\u17b5\u17b6"},
        {u8"\u180a\u180b\u180e\u180f\u1810", u8"\u180a\\u180b\\u180e\\u180f\u1810"},
        {u8"\u200a\u200b\u200f\u2010", u8"\u200a\\u200b\\u200f\u2010"},
        {u8"\u2027\u2028\u202e\u202f", u8"\u2027\\u2028\\u202e\u202f"},
        {u8"\u205f\u2060\u2064\u2065\u2066\u206f\u2070", u8"\u205f\\u2060\\u2064\\u2065\\u2066\\u206f\u2070"},
        {u8"\u3163\u3164\u3165", u8"\u3163\\u3164\u3165"},
        {u8"\ufdff\ufe00\ufe0f\ufe10", u8"\ufdff\\ufe00\\ufe0f\ufe10"},
        {u8"\ufefe\ufeff\uff00", u8"\ufefe\\ufeff\uff00"},
        {u8"\uff9f\uffa0\uffa1", u8"\uff9f\\uffa0\uffa1"},
        {u8"\uffef\ufff0\ufff8\ufff9\ufffb\ufffc", u8"\uffef\\ufff0\\ufff8\\ufff9\\ufffb\ufffc"},
        {u8"\U000110bc\U000110bd\U000110be", u8"\U000110bc\\U000110bd\U000110be"},
        {u8"\U000110cc\U000110cd\U000110ce", u8"\U000110cc\\U000110cd\U000110ce"},
        {u8"\U0001342f\U00013430\U0001343f\U00013440", u8"\U0001342f\\U00013430\\U0001343f\U00013440"},
        {u8"\U0001bc9f\U0001bca0\U0001bca3\U0001bca4", u8"\U0001bc9f\\U0001bca0\\U0001bca3\U0001bca4"},
        {u8"\U0001d172\U0001d173\U0001d17a\U0001d17b", u8"\U0001d172\\U0001d173\\U0001d17a\U0001d17b"},
        {u8"\U000dffff\U000e0000\U000e0fff\U000e1000", u8"\U000dffff\\U000e0000\\U000e0fff\U000e1000"},
        {u8"\U000e0001\U000e0020\U000e007f\U000e0100\U000e01ef",
         u8"\\U000e0001\\U000e0020\\U000e007f\\U000e0100\\U000e01ef"},
        // Cut after `most` characters, never inside one; each escape and each byte that is not
        // UTF-8 is one character.
        {u8"abc", u8"abc", 3},
        {u8"abcd", u8"abc...", 3},
        {u8"ééé\u00e9", u8"ééé...", 3},
        {u8"押す押す", u8"押す押...", 3},
        {u8"a\x1b\x1b\x1b", u8"a\\x1b\\x1b...", 3},
        {u8"a\\\\\\", u8"a\\\\\\\\...", 3},
        {u8"a\u202e\u202e\u202e", u8"a\\u202e\\u202e...", 3},
        {u8"a\xff\xff\xff", u8"a\\xff\\xff...", 3},
        {u8"a\xc3\xa9\xc3", u8"a\u00e9\\xc3", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::Quote(Bytes(c.text), c.most), Bytes(c.quoted)) << Bytes(c.quoted);
    // A name is quoted whole, however long.
    const std::string longName(5000, 'x');
    EXPECT_EQ(plat::QuoteName(longName + "\x1b"), longName + "\\x1b");
}

// A box's text of several lines goes on one: its line breaks are spaces, not escapes.
TEST(QuoteTest, ALineBreakOfATextOfSeveralLinesIsASpace) {
    EXPECT_EQ(plat::QuoteOnOneLine("two\r\nlines\nand \x1b[31m\\"), "two  lines and \\x1b[31m\\\\");
}

}  // namespace
