// Text from outside the program (a file's or folder's name, an argument, an environment variable's
// value, a script's line) as the terminal would show it, for every message of both programs: nothing
// in it can colour, move or reorder what the terminal shows, or hide a character, and every escape
// reads one way.
#pragma once
#include <string>
#include <string_view>

namespace plat {

// Characters a terminal does not show, or that reorder or break the line around them: the C1
// controls, Unicode's format characters (its category Cf: the soft hyphen, the zero-width ones, the
// bidirectional marks, embeddings, overrides and isolates, the invisible operators, the byte-order
// mark, the interlinear annotation marks, the tags, ...), its line and paragraph separators, and
// every other code point it calls default-ignorable (the variation selectors, the combining grapheme
// joiner, the Hangul fillers, and those kept unassigned for more of them), which a terminal shows as
// nothing at all.
bool Unseen(char32_t c);

// `text` cut after `most` characters with "..." (0: never cut). What the terminal would act on or
// not show is written out, one escape for each character or stray byte, which counts as one
// character: a C0 control or DEL as \xHH, a byte that is not UTF-8 as \xHH, any other unseen
// character (Unseen) as \uHHHH, or \UHHHHHHHH past U+FFFF, in lower-case hexadecimal, and the
// backslash itself as \\, so that the text "\x1b" and the escape byte read apart. UTF-8 text stays
// as it is, and is cut only between characters.
std::string Quote(std::string_view text, int most);

// A name or an argument for a message: all of it.
inline std::string QuoteName(std::string_view name) { return Quote(name, 0); }

// A text of several lines (a box's) for a message of one: its line breaks (CR, LF) made spaces,
// the rest as QuoteName.
std::string QuoteOnOneLine(std::string_view text);

}  // namespace plat
