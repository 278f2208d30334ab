// The runner's input script (runner/script.*): key names and numbers, the lines read into events,
// and how a line it cannot take is refused and quoted.
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ios>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "memory_limit.h"
#include "runner/script.h"
#include "runner_fixture.h"

namespace {

using gametest::Repeat;

TEST(RunnerInputTest, KeyNamesAndNumbers) {
    struct Case {
        const char* name;
        int code;
    };
    const Case cases[] = {
        {"RETURN", 0x0D}, {"ENTER", 0x0D},  {"return", 0x0D}, {"VK_RETURN", 0x0D}, {"ESCAPE", 0x1B},
        {"ESC", 0x1B},    {"SPACE", 0x20},  {"LEFT", 0x25},   {"UP", 0x26},        {"RIGHT", 0x27},
        {"DOWN", 0x28},   {"SHIFT", 0x10},  {"CONTROL", 0x11}, {"F1", 0x70},       {"F4", 0x73},
        {"f12", 0x7B},    {"F24", 0x87},    {"Z", 'Z'},       {"x", 'X'},          {"B", 'B'},
        {"7", '7'},       {"13", 13},       {"0x70", 0x70},   {"0X1b", 0x1B},      {"255", 255},
        {"F0", -1},       {"F25", -1},      {"256", -1},      {"0x100", -1},       {"NOPE", -1},
        {"", -1},         {"-", -1},        {"-13", -1},      {"0xZZ", -1},        {"0x+1B", -1},
        {"0x-0", -1},     {"+13", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(runner::KeyCodeOf(c.name), c.code) << '"' << c.name << '"';
}

// Every row of the key table is upper case, as the look-up upper-cases a name first (a row in any
// other case could never be found), and its name, in either case, finds that row's key, not an
// earlier row's.
TEST(RunnerInputTest, EveryNamedKeyIsUpperCaseAndFindsItsOwnKey) {
    for (const runner::NamedKey& key : runner::NamedKeys()) {
        std::string upper = key.name, lower = key.name;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(key.name, upper);
        EXPECT_EQ(runner::KeyCodeOf(key.name), key.code) << key.name;
        EXPECT_EQ(runner::KeyCodeOf(lower), key.code) << lower;
    }
}

TEST(RunnerInputTest, ScriptLinesBecomeEventsWithTheirLineNumbers) {
    std::istringstream script(
        "# a comment\n"
        "1 down Z\n"
        "\n"
        "5 DOWN return\n"
        "6 up RETURN\n"
        "7 joy 0 65535 3\n"
        "  40 down F1\n"
        "41 up 0x70\n");
    std::vector<runner::InputEvent> events;
    std::string error;
    ASSERT_TRUE(runner::ParseInputScript(script, events, error)) << error;
    ASSERT_EQ(events.size(), 6u);
    using K = runner::InputEvent::Kind;
    EXPECT_EQ(events[0].turn, 1);
    EXPECT_EQ(events[0].key, 'Z');
    EXPECT_EQ(events[0].line, 2);
    EXPECT_EQ(events[1].turn, 5);
    EXPECT_EQ(events[1].kind, K::Down);
    EXPECT_EQ(events[1].key, 0x0D);
    EXPECT_EQ(events[1].line, 4);
    EXPECT_EQ(events[2].kind, K::Up);
    EXPECT_EQ(events[3].turn, 7);
    EXPECT_EQ(events[3].kind, K::Joy);
    EXPECT_EQ(events[3].x, 0u);
    EXPECT_EQ(events[3].y, 65535u);
    EXPECT_EQ(events[3].buttons, 3u);
    EXPECT_EQ(events[4].turn, 40);
    EXPECT_EQ(events[4].key, 0x70);
    EXPECT_EQ(events[5].kind, K::Up);
    EXPECT_EQ(events[5].key, 0x70);
    EXPECT_EQ(events[5].line, 8);
}

TEST(RunnerInputTest, ABadLineIsRefusedWithItsNumber) {
    const char* const bad[] = {
        "x down A", "5 press A", "5 down", "5 down A B", "5 down NOPE", "-1 down A",
        "5 joy 1 2", "5 joy 1 2 3 4", "5 joy -1 0 0", "5 joy 0 65536 0", "5 joy a b c", "5",
        // Turns count from 1; a number has no sign.
        "0 down A", "00 up A", "5 down 0x+1B", "5 down 0x-0", "5 joy 0x+1 0 0", "5 joy 0 0 0x-1",
    };
    for (const char* line : bad) {
        std::istringstream script(std::string("1 down A\n") + line + "\n");
        std::vector<runner::InputEvent> events;
        std::string error;
        EXPECT_FALSE(runner::ParseInputScript(script, events, error)) << line;
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << line << " -> " << error;
    }
}

// The refusal quotes the bad line (platform/quote.h), but no more than its first 80 characters (not
// bytes), with its unseen bytes written as \xHH, each a character.
TEST(RunnerInputTest, ARefusalQuotesAtMostTheFirst80CharactersOfTheLine) {
    const std::string start = "5 press ";
    const std::string accented = reinterpret_cast<const char*>(u8"\u00e9");  // two bytes
    const std::string japanese = reinterpret_cast<const char*>(u8"押す \u00a0\U0001F600");  // no-break space, emoji
    const std::string tooLong = "longer than " + std::to_string(runner::kLongestScriptLine) + " bytes";
    struct Case {
        const char* what;
        std::string line;
        std::string quoted;
        std::string why = "down, up or joy expected";
    };
    const Case cases[] = {
        {"a short line", "5 press A", "5 press A"},
        {"80 characters", start + std::string(72, 'A'), start + std::string(72, 'A')},
        {"81 characters", start + std::string(73, 'A'), start + std::string(72, 'A') + "..."},
        {"a megabyte", start + std::string(1 << 20, 'A'), start + std::string(72, 'A') + "...", tooLong},
        {"a two-byte 80th character", start + std::string(71, 'A') + accented + "B",
         start + std::string(71, 'A') + accented + "..."},
        {"two-byte characters", start + Repeat(accented, 90), start + Repeat(accented, 72) + "..."},
        // What a terminal would act on, or not show, is written out; UTF-8 text is left as it is.
        {"an escape sequence", start + "\x1b[2J\x1b]0;title\x07", start + "\\x1b[2J\\x1b]0;title\\x07"},
        {"an escape sequence typed out", start + "\\x1b[2J", start + "\\\\x1b[2J"},
        {"control bytes", start + "\x01\x7f" + "A\rB", start + "\\x01\\x7f" + "A\\x0dB"},
        {"NUL bytes", start + std::string(2, '\0') + "A", start + "\\x00\\x00A"},
        {"tabs", "5\tpress\tA", "5\\x09press\\x09A"},
        {"a C1 control", start + "\xc2\x9b" + "31m", start + "\\u009b" + "31m"},
        {"a byte-order mark", start + "\xef\xbb\xbf" + "A", start + "\\ufeff" + "A"},
        {"a right-to-left override", start + "Z\xe2\x80\xae evil", start + "Z\\u202e evil"},
        {"bytes that are not UTF-8", start + "\xff\x80\xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80\xe3\x81" + "A",
         start + "\\xff\\x80\\xc0\\xaf\\xed\\xa0\\x80\\xf4\\x90\\x80\\x80\\xe3\\x81" + "A"},
        {"Japanese", start + japanese, start + japanese},
        // Each unseen character, and each byte that is not UTF-8, is one escape and one of the 80.
        {"80 unseen characters and more", start + std::string(80, '\x1b'), start + Repeat("\\x1b", 72) + "..."},
        {"80 C1 controls and more", start + Repeat("\xc2\x85", 80), start + Repeat("\\u0085", 72) + "..."},
        {"80 byte-order marks and more", start + Repeat("\xef\xbb\xbf", 80), start + Repeat("\\ufeff", 72) + "..."},
        {"80 bytes that are not UTF-8 and more", start + std::string(80, '\xff'), start + Repeat("\\xff", 72) + "..."},
        {"80 tags and more", start + Repeat("\xf3\xa0\x80\x81", 80), start + Repeat("\\U000e0001", 72) + "..."},
    };
    for (const Case& c : cases) {
        std::istringstream script(c.line + "\n");
        std::vector<runner::InputEvent> events;
        std::string error;
        EXPECT_FALSE(runner::ParseInputScript(script, events, error)) << c.what;
        EXPECT_EQ(error, "line 1: " + c.why + ": " + c.quoted) << c.what;
    }
}

// The byte-order mark an editor may put before the first line is skipped, and does not count toward
// the longest line; anywhere else it is a character of the line, quoted as one that is not shown.
TEST(RunnerInputTest, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    const std::string mark = "\xEF\xBB\xBF";
    const std::string notATurn = "a turn number first (turns count from 1): ";
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::pair<int, int>> turnsAndLines;  // of the events read
        std::string error;                              // empty: the script is taken
    };
    const Case cases[] = {
        {"before an event", mark + "1 down A\n2 up A\n", {{1, 1}, {2, 2}}, ""},
        {"before a comment", mark + "# keys\n3 down A\n", {{3, 2}}, ""},
        {"alone on the first line", mark + "\n3 down A\n", {{3, 2}}, ""},
        {"the whole script", mark, {}, ""},
        {"before the longest line", mark + "#" + std::string(runner::kLongestScriptLine - 1, '-') + "\n1 up A\n",
         {{1, 2}},
         ""},
        {"before the second line", "1 down A\n" + mark + "2 up A\n", {}, "line 2: " + notATurn + "\\ufeff2 up A"},
        {"twice", mark + mark + "1 down A\n", {}, "line 1: " + notATurn + "\\ufeff1 down A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream script(c.script);
        std::vector<runner::InputEvent> events;
        std::string error;
        EXPECT_EQ(runner::ParseInputScript(script, events, error), c.error.empty());
        EXPECT_EQ(error, c.error);
        if (!c.error.empty()) continue;
        std::vector<std::pair<int, int>> turnsAndLines;
        for (const runner::InputEvent& e : events) turnsAndLines.emplace_back(e.turn, e.line);
        EXPECT_EQ(turnsAndLines, c.turnsAndLines);
    }
}

// A line may be as long as the longest, however it is made up, and a byte more is refused, also on
// the last line without its newline.
TEST(RunnerInputTest, ALineLongerThanTheLongestIsRefused) {
    const size_t longest = runner::kLongestScriptLine;
    const std::string event = "2 down A";
    struct Case {
        const char* what;
        std::string line;
        bool taken;
    };
    const Case cases[] = {
        {"the longest comment", std::string("#").append(longest - 1, 'c'), true},
        {"the longest event, spaced out", event + std::string(longest - event.size(), ' '), true},
        {"the longest event, CR LF", event + std::string(longest - event.size() - 1, ' ') + "\r", true},
        {"a comment a byte longer", std::string("#").append(longest, 'c'), false},
        {"an event a byte longer", std::string(longest - event.size() + 1, ' ') + event, false},
    };
    const std::pair<const char*, const char*> ends[] = {
        {"\n", "its newline"}, {"\n3 up A\n", "a line after it"}, {"", "no newline"}};
    for (const Case& c : cases) {
        for (const auto& [end, after] : ends) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << after);
            std::istringstream script("1 down A\n" + c.line + end);
            std::vector<runner::InputEvent> events;
            std::string error;
            EXPECT_EQ(runner::ParseInputScript(script, events, error), c.taken) << error;
            if (!c.taken) {
                EXPECT_EQ(error, "line 2: longer than " + std::to_string(longest) + " bytes: " + c.line.substr(0, 80) +
                                     "...");
            }
        }
    }
}

// Zero bytes with no newline, as a device gives them, for as long as they are read (up to 64 MB,
// where the test stops); it counts what it hands out.
class EndlessZeros : public std::streambuf {
public:
    static constexpr size_t kChunk = 4096;
    size_t handedOut = 0;

protected:
    int_type underflow() override {
        if (handedOut >= (64u << 20)) return traits_type::eof();
        setg(chunk_, chunk_, chunk_ + kChunk);
        handedOut += kChunk;
        return 0;
    }

private:
    char chunk_[kChunk] = {};
};

// A line that never ends is refused once the longest line's worth is read, not held whole.
TEST(RunnerInputTest, ALineThatNeverEndsIsRefusedOnceTheLongestIsRead) {
    EndlessZeros zeros;
    std::istream script(&zeros);
    std::vector<runner::InputEvent> events;
    std::string error;
    EXPECT_FALSE(runner::ParseInputScript(script, events, error));
    EXPECT_LE(zeros.handedOut, runner::kLongestScriptLine + EndlessZeros::kChunk);
    EXPECT_EQ(error.rfind("line 1: longer than " + std::to_string(runner::kLongestScriptLine) + " bytes: ", 0), 0u)
        << error.substr(0, 80);
}

// Lines, then a read that fails: the script is refused there, not taken as ending.
class FailsAfter : public std::streambuf {
public:
    explicit FailsAfter(std::string text) : text_(std::move(text)) { setg(text_.data(), text_.data(), text_.data() + text_.size()); }

protected:
    int_type underflow() override { throw std::ios_base::failure("read error"); }

private:
    std::string text_;
};

TEST(RunnerInputTest, AStreamThatFailsIsNotTheEndOfTheScript) {
    for (const std::string& text : {std::string(), std::string("1 down A\n"), std::string("1 down A\n2 up")}) {
        FailsAfter failing(text);
        std::istream script(&failing);
        std::vector<runner::InputEvent> events;
        std::string error;
        EXPECT_FALSE(runner::ParseInputScript(script, events, error)) << text;
        EXPECT_EQ(error, text.empty() ? "cannot read line 1" : "cannot read line 2") << text;
    }
}

// The same script line for as long as it is read: a script of more events than any memory holds.
class EndlessLines : public std::streambuf {
public:
    explicit EndlessLines(const std::string& line) : text_(Repeat(line, 1000)) {}

protected:
    int_type underflow() override {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
        return traits_type::to_int_type(text_[0]);
    }

private:
    std::string text_;
};

// A script of more events than the memory left takes is one that cannot be read, at the line the
// memory ran out on, and what was read of it is given back: a script after it is read under the
// same bound.
TEST(RunnerInputTest, AScriptOfMoreEventsThanTheMemoryLeftTakesCannotBeRead) {
    if (!testsupport::RefusedAllocationsThrow) GTEST_SKIP() << "a refused allocation ends the program here";
    if (!testsupport::InAProcessOfItsOwn()) return;
    EndlessLines lines("1 up A\n");
    std::istream endless(&lines);
    std::vector<runner::InputEvent> events;
    std::string error;
    testsupport::DataLimit limit(16 << 20);
    EXPECT_FALSE(runner::ParseInputScript(endless, events, error));
    EXPECT_GT(limit.Refused(), 0);
    const std::string why = std::string(": ") + std::strerror(ENOMEM);
    const std::string said = "cannot read line ";
    ASSERT_EQ(error.rfind(said, 0), 0u) << error;
    EXPECT_TRUE(error.ends_with(why)) << error;
    // The line memory ran out on is the one whose event found the list full: every line before it
    // holds an event, and a list grown by doubling is full at a power of two.
    const std::string number = error.substr(said.size(), error.size() - said.size() - why.size());
    const unsigned long long line = std::strtoull(number.c_str(), nullptr, 10);
    EXPECT_EQ(std::to_string(line), number) << error;
    EXPECT_GT(line, 1024u) << error;
    EXPECT_TRUE(std::has_single_bit(line - 1)) << error;
    EXPECT_EQ(events.capacity(), 0u);
    std::istringstream next("1 down A\n2 up A\n");
    EXPECT_TRUE(runner::ParseInputScript(next, events, error)) << error;
    EXPECT_EQ(events.size(), 2u);
}

}  // namespace
