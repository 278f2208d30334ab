// The headless runner: its command line and input script, the clock it drives, the joystick, and
// the executable itself (summary line, exit status, repeatable runs).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ios>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "game_fixture.h"
#include "platform/headless.h"
#include "platform/joystick.h"
#include "platform/quote.h"
#include "platform/types.h"
#include "play/frontend.h"
#include "runner/options.h"
#include "runner/runner.h"
#include "runner/script.h"
#include "runner/memory.h"
#include "runner/state_line.h"
#include "runner/stop_signals.h"
#include "runner_fixture.h"
#include "state/state.h"

namespace {

using gametest::GameTest;
using gametest::RunnerTest;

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

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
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
        {"the longest comment", "#" + std::string(longest - 1, 'c'), true},
        {"the longest event, spaced out", event + std::string(longest - event.size(), ' '), true},
        {"the longest event, CR LF", event + std::string(longest - event.size() - 1, ' ') + "\r", true},
        {"a comment a byte longer", "#" + std::string(longest, 'c'), false},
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

TEST(RunnerOptionsTest, CommandLines) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    const Case cases[] = {
        {{}, true},
        {{"--frames", "300", "--frame-ms", "20", "--seed", "42"}, true},
        {{"--shots", "5,1,40", "--state", "1", "--out", "o", "--assets", "a", "--input", "i"}, true},
        {{"--frames"}, false},
        {{"--frames", "-3"}, false},
        {{"--frames", "ten"}, false},
        {{"--frame-ms", "60001"}, false},
        {{"--seed", "-1"}, false},
        {{"--shots", "0"}, false},
        {{"--shots", "5,,6"}, false},
        {{"--shots", ""}, false},
        {{"--shots", "5,"}, false},
        {{"--shots", ","}, false},
        {{"--state", "1,2,"}, false},
        {{"--state", "x"}, false},
        // An empty name names no file or folder.
        {{"--input", ""}, false},
        {{"--out", ""}, false},
        {{"--assets", ""}, false},
        {{"--bogus"}, false},
        {{"--warp", "2"}, true},
        {{"--warp", "9", "--level", "2", "--extra", "--god"}, true},
        {{"--god"}, true},
        {{"--state-scenes", "--memory", "--lives-cap", "48"}, true},
        {{"--lives-cap", "0"}, false},
        {{"--lives-cap", "1000"}, false},
        {{"--lives-cap"}, false},
        // Turns of --shots and --state up to the last turn, wherever --frames stands.
        {{"--frames", "10", "--shots", "10", "--state", "1,10"}, true},
        {{"--frames", "10", "--shots", "50"}, false},
        {{"--frames", "10", "--state", "3,11"}, false},
        {{"--shots", "5,50", "--frames", "10"}, false},
        {{"--frames", "0", "--state", "1"}, false},
        {{"--shots", "100"}, true},  // the default --frames
        {{"--state", "101"}, false},
        {{"--warp", "1"}, false},
        {{"--warp", "10"}, false},
        {{"--warp", "3", "--level", "3"}, false},
        {{"--level", "2"}, false},  // only with a warp
        {{"--extra"}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> storage = {"sample-game-headless"};
        storage.insert(storage.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& s : storage) argv.push_back(s.data());
        runner::Options options;
        std::string error;
        const bool ok = runner::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, error);
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        EXPECT_EQ(ok, c.ok) << joined << error;
        EXPECT_EQ(error.empty(), c.ok) << joined;
    }
    std::vector<std::string> storage = {"r", "--frames", "7", "--frame-ms", "33", "--seed", "9", "--shots", "7,3",
                                        "--out", "dir"};
    std::vector<char*> argv;
    for (std::string& s : storage) argv.push_back(s.data());
    runner::Options o;
    std::string error;
    ASSERT_TRUE(runner::ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error));
    EXPECT_EQ(o.turns, 7);
    EXPECT_EQ(o.frameMs, 33);
    EXPECT_TRUE(o.seeded);
    EXPECT_EQ(o.seed, 9);
    EXPECT_EQ(o.shots, (std::vector<int>{3, 7}));
    EXPECT_EQ(o.outDir, "dir");
    EXPECT_TRUE(o.states.empty());
    EXPECT_FALSE(o.stateOnSceneChange);
    EXPECT_FALSE(o.memory);
    EXPECT_EQ(o.livesCap, 0);
}

// ---- Runs -----------------------------------------------------------------------------------------


TEST_F(RunnerTest, TheClockAdvancesByTheFrameTimeAndTheScenesOwnSleeps) {
    runner::Options options;
    options.turns = 4;
    options.frameMs = 50;
    options.states = {2, 3, 4};
    const runner::Report report = RunWith(options);
    EXPECT_TRUE(report.started);
    EXPECT_EQ(report.turns, 4);
    const std::vector<std::string> lines = StateLines();
    ASSERT_EQ(lines.size(), 3u);
    // The title sleeps 20 ms after presenting; the runner adds 50 after each turn.
    EXPECT_EQ(Field(lines[1], "timeMs") - Field(lines[0], "timeMs"), 70);
    EXPECT_EQ(Field(lines[2], "timeMs") - Field(lines[1], "timeMs"), 70);
    EXPECT_EQ(Field(lines[0], "turn"), 2);
    EXPECT_EQ(Field(lines[0], "SceneNumber"), 1);
    // Every line is one JSON object.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.front(), '{');
        EXPECT_EQ(line.back(), '}');
    }
}

// Title, level select, first stage: a line on each turn that changed the scene besides the turns
// asked for; the resident sizes only when asked for, as they differ from run to run.
TEST_F(RunnerTest, SceneChangesWriteStateLinesAndMemoryOnRequest) {
    const std::string script = "6 down RETURN\n7 up RETURN\n40 down F1\n41 up F1\n";
    for (const bool memory : {false, true}) {
        SCOPED_TRACE(memory ? "with memory" : "without memory");
        runner::Options options;
        options.turns = 80;
        options.states = {3, 80};
        options.stateOnSceneChange = true;
        options.memory = memory;
        RunWith(options, script);
        const std::vector<std::string> lines = StateLines();
        ASSERT_EQ(lines.size(), 4u);
        const long turns[] = {3, 6, 40, 80}, scenes[] = {1, 11, 2, 2};
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(Field(lines[i], "turn"), turns[i]);
            EXPECT_EQ(Field(lines[i], "SceneNumber"), scenes[i]);
            const long rss = Field(lines[i], "RssKb"), peak = Field(lines[i], "PeakRssKb");
            const long heap = Field(lines[i], "HeapKb");
            if (memory) {
                EXPECT_GT(rss, 1000);
                EXPECT_GE(peak, rss);
                EXPECT_GT(heap, 0);
                EXPECT_LT(heap, rss);
            } else {
                for (const long absent : {rss, peak, heap}) EXPECT_EQ(absent, -999999) << "no field";
            }
        }
    }
}

// docs/headless-runner.md names every field of a state line, in the line's order, and no field the
// line does not have: one added to the line is added to the page, and one taken out of the line is
// taken off the page.
TEST_F(RunnerTest, ThePageNamesEveryFieldOfTheStateLineInItsOrder) {
    runner::Options options;
    options.turns = 2;
    options.states = {2};
    options.memory = true;
    options.warpScene = 2;
    RunWith(options);
    const std::vector<std::string> lines = StateLines();
    ASSERT_EQ(lines.size(), 1u);
    // The line's own fields in order, and every name of a field at any depth (a boss's "hp").
    std::vector<std::string> fields;
    std::set<std::string> names;
    int depth = 0;
    for (size_t i = 0; i < lines[0].size(); ++i) {
        const char c = lines[0][i];
        if (c == '{' || c == '[') ++depth;
        if (c == '}' || c == ']') --depth;
        if (c != '"') continue;
        const size_t close = lines[0].find('"', i + 1);
        if (lines[0].compare(close + 1, 1, ":") == 0) {
            names.insert(lines[0].substr(i + 1, close - i - 1));
            if (depth == 1) fields.push_back(lines[0].substr(i + 1, close - i - 1));
        }
        i = close;
    }
    ASSERT_GT(fields.size(), 50u) << lines[0].substr(0, 200);
    std::ifstream page(SOURCE_DIR "/docs/headless-runner.md");
    const std::string text((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    // The list runs from its item to the first blank line after it.
    const size_t from = text.find("- `DIR/state.jsonl`"), to = text.find("\n\n", from);
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << "no list of the state line's fields";
    const std::string list = text.substr(from, to - from);
    size_t at = 0;
    for (const std::string& field : fields) {
        const size_t named = list.find("`" + field + "`", at);
        EXPECT_NE(named, std::string::npos) << field << " is not named after the field before it";
        if (named != std::string::npos) at = named;
    }
    // Every name in backticks that could be a field's (not an option, a file or a quoted key) is one.
    for (size_t open = list.find('`'); open != std::string::npos; open = list.find('`', open + 1)) {
        const size_t close = list.find('`', open + 1);
        ASSERT_NE(close, std::string::npos);
        const std::string name = list.substr(open + 1, close - open - 1);
        open = close;
        const auto letterOrDigit = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
        if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0])) ||
            !std::all_of(name.begin(), name.end(), letterOrDigit))
            continue;
        EXPECT_TRUE(names.count(name)) << "the page names " << name << ", which the line does not have";
    }
}

// Fresh pages touched while held show in the resident size and its peak; a block held on the heap
// shows in the heap figure.
TEST(RunnerMemoryTest, ReadMemoryFollowsTouchedPagesAndTheHeap) {
    runner::Memory before, during;
    ASSERT_TRUE(runner::ReadMemory(before));
    EXPECT_GE(before.peakRssKb, before.rssKb);
    constexpr size_t kBytes = 64u << 20;
    void* block = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    std::memset(block, 1, kBytes);
    const bool read = runner::ReadMemory(during);
    munmap(block, kBytes);
    ASSERT_TRUE(read);
    EXPECT_GE(during.rssKb, before.rssKb + 60000);
    EXPECT_GE(during.peakRssKb, during.rssKb);

    std::vector<char> held(8u << 20, 1);
    runner::Memory holding;
    ASSERT_TRUE(runner::ReadMemory(holding));
    EXPECT_GE(holding.heapKb, before.heapKb + 8000) << held[12345];
}

// The cap holds the lives down from the warp's new game on, and again after each turn.
TEST_F(RunnerTest, TheLivesCapCutsTheLivesOfANewGame) {
    runner::Options options;
    options.turns = 40;
    options.states = {1, 40};
    options.warpScene = 2;
    options.livesCap = 32;
    RunWith(options);
    const std::vector<std::string> lines = StateLines();
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) EXPECT_EQ(Field(line, "Lives"), 32);
}

TEST_F(RunnerTest, TheSeedFixesTheCalendarTime) {
    runner::Options options;
    options.turns = 1;
    options.seeded = true;
    options.seed = 1234567;
    RunWith(options);
    EXPECT_EQ(plat::CalendarTime(), 1234567);
}

TEST_F(RunnerTest, JoyLinesMoveJoystickZero) {
    runner::Options options;
    options.turns = 3;
    RunWith(options, "2 joy 100 200 3\n");
    plat::JoyInfo info;
    ASSERT_EQ(plat::GetJoyPosition(0, info), plat::JoyNoError);
    EXPECT_EQ(info.x, 100u);
    EXPECT_EQ(info.y, 200u);
    EXPECT_EQ(info.buttons, 3u);
}

TEST_F(RunnerTest, EscEndsTheRunOnItsTurnWithTheHiScoreSaved) {
    runner::Options options;
    options.turns = 50;
    options.shots = {4, 6};
    const runner::Report report = RunWith(options, "4 down ESCAPE\n");
    EXPECT_TRUE(report.quit);
    EXPECT_EQ(report.quitTurn, 4);
    EXPECT_EQ(report.turns, 4);
    EXPECT_EQ(ScoreFile(), StoredScore("500"));
    // The screen is gone once the program has quit; the turn after the end is never reached.
    EXPECT_FALSE(std::filesystem::exists(folder.Path("out/shot-00004.bmp")));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("out/shot-00006.bmp")));
    EXPECT_EQ(report.problems, (std::vector<std::string>{
                                   "turn 4: no screen to save",
                                   "--shots turn 6 was never reached: the program quit on turn 4",
                               }));
    EXPECT_EQ(runner::SummaryLine(report).rfind("turns=4 quit=4 errors=", 0), 0u) << runner::SummaryLine(report);
}

// Options made in code are not checked as a command line is: a turn after the last is said after the
// run.
TEST_F(RunnerTest, ATurnAfterTheLastIsSaidAfterTheRun) {
    runner::Options options;
    options.turns = 3;
    options.states = {5, 2};
    const runner::Report report = RunWith(options);
    EXPECT_EQ(report.turns, 3);
    EXPECT_EQ(report.problems,
              (std::vector<std::string>{"--state turn 5 was never reached: the run ended after turn 3"}));
    EXPECT_EQ(StateLines().size(), 1u);
}

TEST_F(RunnerTest, AWarpStartsANewGameInTheStageWithItsLevelAndMode) {
    struct Case {
        int scene, level, extra;
    };
    for (const Case& c : {Case{2, 1, 0}, Case{5, 2, 1}, Case{9, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene);
        runner::Options options;
        options.turns = 40;
        options.states = {1, 40};
        options.warpScene = c.scene;
        options.warpLevel = c.level;
        options.warpExtra = c.extra;
        RunWith(options);
        const std::vector<std::string> lines = StateLines();
        ASSERT_EQ(lines.size(), 2u);
        // The scene change runs its 26-step opening; then the stage plays with ship 1.
        EXPECT_EQ(Field(lines[0], "TransitionStep"), 25);
        EXPECT_EQ(Field(lines[1], "SceneNumber"), c.scene);
        EXPECT_EQ(Field(lines[1], "TransitionStep"), 0);
        EXPECT_EQ(Field(lines[1], "GameLevel"), c.level);
        EXPECT_EQ(Field(lines[1], "ExtraMode"), c.extra);
        EXPECT_EQ(Field(lines[1], "ShipType"), 1);
        EXPECT_EQ(Field(lines[1], "Lives"), 999);
        EXPECT_GT(Field(lines[1], "StageClock"), 0);
        for (const char* field : {"PlayerInvincible", "BombActive", "ContinuePrompt", "GameOver", "ShotLimitCount"})
            EXPECT_EQ(Field(lines[1], field), 0) << field;
        EXPECT_EQ(Field(lines[1], "Shots"), 0);
    }
}

TEST_F(RunnerTest, TheShotsInFlightAreCounted) {
    // Z held from turn 30: a shot every fourth frame, each still on its way up.
    const std::vector<std::string> lines = FirstStageLines(60, {60}, "30 down Z\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_GE(Field(lines[0], "Shots"), 3);
    EXPECT_GE(Field(lines[0], "Ship1FireCounter"), 12);
}

// R in the first stage plays the run so far again: the state line carries where its recording ends,
// for the path and for the main shots, beside the indices that play it back.
TEST_F(RunnerTest, AReplaysEndsAreInTheStateLine) {
    const std::vector<std::string> lines = FirstStageLines(90, {79, 82, 90}, "30 down Z\n80 down R\n81 up R\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Field(lines[0], "ReplayMode"), 0);
    EXPECT_EQ(Field(lines[0], "PlayerReplayEnd"), 0);
    EXPECT_EQ(Field(lines[0], "ShotReplayEnd"), 0);
    EXPECT_GT(Field(lines[0], "PlayerReplayIndex"), 0);
    EXPECT_GT(Field(lines[0], "ReplayIndex"), 0);
    for (const std::string& line : {lines[1], lines[2]}) {
        EXPECT_EQ(Field(line, "ReplayMode"), 1);
        // Where the recording had got to when R was pressed, a turn or so after the line of turn 79.
        EXPECT_GE(Field(line, "PlayerReplayEnd"), Field(lines[0], "PlayerReplayIndex"));
        EXPECT_GE(Field(line, "ShotReplayEnd"), Field(lines[0], "ReplayIndex"));
        EXPECT_EQ(Field(line, "PlayerReplayEnd"), PlayerReplayEnd);
        EXPECT_EQ(Field(line, "ShotReplayEnd"), ShotReplayEnd);
    }
    EXPECT_GT(Field(lines[2], "PlayerReplayIndex"), Field(lines[1], "PlayerReplayIndex"));
}

// The lives run out in the first stage: the prompt, N, the banner growing, and after the nine
// seconds of the game over the title again.
TEST_F(RunnerTest, TheEndOfPlayLeadsFromThePromptThroughTheBannerBackToTheTitle) {
    StartProgram();
    StartNewGameInStage(2, 1, 0);
    ASSERT_FALSE(Turns(30));
    ASSERT_EQ(SceneNumber, 2);
    Lives = 0;
    PlayerAlive = 1;
    ASSERT_FALSE(Turns(1));
    EXPECT_EQ(ContinuePrompt, 1);
    EXPECT_EQ(GamePaused, 1);
    EXPECT_EQ(PlayerAlive, 0);
    const float clock = StageClock;
    ASSERT_FALSE(Turns(3));
    EXPECT_EQ(StageClock, clock);  // paused

    plat::headless::PressKey('N');
    ASSERT_FALSE(Turns(1));
    EXPECT_EQ(ContinueDeclined, 1);
    EXPECT_EQ(ContinuePrompt, 1);
    plat::headless::ReleaseKey('N');
    ASSERT_FALSE(Turns(1));
    EXPECT_EQ(GameOver, 1);
    EXPECT_EQ(WaitArmed[1], 1);
    ASSERT_FALSE(Turns(30));
    EXPECT_GT(GameOverBannerHeight, 0);
    EXPECT_EQ(InputBlocked, 1);
    EXPECT_EQ(SceneNumber, 2);

    plat::headless::AdvanceClock(9000);
    ASSERT_FALSE(Turns(1));
    EXPECT_EQ(SceneNumber, 1);
    ASSERT_FALSE(Turns(1));
    EXPECT_EQ(SceneNumber, 1);
    EXPECT_EQ(WaitArmed[1], 0);
}

// ---- The executable -------------------------------------------------------------------------------

class RunnerExecutableTest : public GameTest {
protected:
    struct Outcome {
        int status = -1;
        std::string out, err;
    };
    // Runs the built runner in the scratch folder (its current directory).
    Outcome Spawn(const std::string& args) {
        const std::string command = std::string("'") + HEADLESS_RUNNER_PATH + "' " + args + " > out.txt 2> err.txt";
        const int raw = std::system(command.c_str());
        Outcome o;
        o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        o.out = Text("out.txt");
        o.err = Text("err.txt");
        return o;
    }
    // Starts the built runner in the scratch folder, its output in out.txt and err.txt as Spawn's, with
    // no file it writes larger than fileSizeLimit bytes, and with the standard streams of `closed`
    // closed; the caller waits for it. The stop signals reach it with their default action, whatever
    // the test's own is, but for `ignored`, which it starts with ignored (as nohup starts it).
    pid_t Start(std::vector<std::string> args, rlim_t fileSizeLimit = RLIM_INFINITY, std::vector<int> closed = {},
                int ignored = 0) {
        args.insert(args.begin(), HEADLESS_RUNNER_PATH);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            const int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const rlimit limit = {fileSizeLimit, fileSizeLimit};
            if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(126);
            close(out);
            close(err);
            for (const int fd : closed) close(fd);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            for (const runner::StopSignal& stop : runner::StopSignals())
                std::signal(stop.signal, stop.signal == ignored ? SIG_IGN : SIG_DFL);
            execv(argv[0], argv.data());
            _exit(127);
        }
        return pid;
    }
    // Seconds on a clock that only goes forward.
    static time_t Seconds() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return now.tv_sec;
    }
    // Waits for the process to end, until the deadline: false, with the process still running, when
    // it has not.
    static bool Ended(pid_t pid, int& status, time_t deadline) {
        while (waitpid(pid, &status, WNOHANG) != pid) {
            if (Seconds() >= deadline) return false;
            sched_yield();
        }
        return true;
    }
    // The deadlines of a test's cases: each case's waits end within its share of what is left of the
    // test's time (ctest gives it 120 s, and the wait for a runner's end after a signal 10 s more),
    // so that a runner that never gets where a case waits for it, or never ends, fails that case with
    // the test's own message instead of the whole test timing out.
    class Shares {
    public:
        explicit Shares(int cases) : left_(cases) {}
        time_t Next() { return Seconds() + (end_ - Seconds()) / std::max(left_--, 1); }

    private:
        time_t end_ = Seconds() + 80;
        int left_;
    };
    // A field of the process's /proc status ("State", "SigCgt", ...), as the line gives it after the
    // colon and its blanks; empty once the process has gone.
    static std::string StatusField(pid_t pid, const std::string& field) {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind(field + ":", 0) == 0) return line.substr(line.find_first_not_of(" \t", field.size() + 1));
        return "";
    }
    // Whether the signal is in a signal mask of the process's status (SigCgt, SigIgn, ...).
    static bool InMask(pid_t pid, const std::string& mask, int signal) {
        return (std::strtoull(StatusField(pid, mask).c_str(), nullptr, 16) >> (signal - 1) & 1) != 0;
    }
    // Whether the process is asleep in a call (a wait), its handler of the signal in place: the runner
    // sleeps only when a file holds it up, as it runs by a clock of its own.
    static bool AsleepTaking(pid_t pid, int signal) {
        return StatusField(pid, "State").rfind("S", 0) == 0 && InMask(pid, "SigCgt", signal);
    }
    // Waits until `ready` holds for the runner, until the deadline; then sends it the signal and waits
    // for its end. False, with the failure said, when the runner ended before, never got ready or
    // did not end on the signal (it is then killed).
    static bool SignalWhen(pid_t pid, int signal, time_t deadline, const std::function<bool()>& ready, int& status) {
        while (!ready()) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                ADD_FAILURE() << "the runner ended before the signal: status " << status;
                return false;
            }
            if (Seconds() >= deadline) {
                ADD_FAILURE() << "the runner did not get where the signal was to find it within its share of the "
                                 "test's time (State "
                              << StatusField(pid, "State") << ")";
                break;
            }
            sched_yield();
        }
        kill(pid, signal);
        if (Ended(pid, status, std::max(deadline, Seconds()) + 10)) return true;
        ADD_FAILURE() << "the runner did not end on the signal (State " << StatusField(pid, "State") << ")";
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return false;
    }
    static std::string Ending(int status) {
        return WIFSIGNALED(status) ? "ended by the signal " + std::to_string(WTERMSIG(status))
                                   : "status " + std::to_string(WEXITSTATUS(status));
    }
    // The hi-score the last of the state lines shows, saved in score.dat.
    void ExpectHiScoreSaved(const std::string& lines) {
        const std::string hiScore = "\"HiScore\":";
        const size_t at = lines.rfind(hiScore);
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(ScoreFile(), StoredScore(std::to_string(std::atol(lines.c_str() + at + hiScore.size()))))
            << "score.dat " << (std::filesystem::exists(folder.Path("score.dat")) ? "does not hold it" : "not made");
    }
    // The bytes the pipe's read end holds now, read without waiting; at its end, once every writer
    // has closed it, eof is set.
    static std::string Drain(int fd, bool& eof) {
        std::string got;
        char buffer[65536];
        eof = false;
        for (;;) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n > 0) got.append(buffer, static_cast<size_t>(n));
            if (n <= 0) {
                eof = n == 0;
                return got;
            }
        }
    }
    // Runs the runner on the script, as keys.txt, and checks its status, its own lines on stderr
    // (the game's, the few assets' missing tunes, aside) and how its summary line starts (empty:
    // nothing ran, so there is none).
    void ExpectRun(const std::string& script, const std::string& args, int status, const std::string& said,
                   const std::string& summary) {
        std::ofstream("keys.txt") << script;
        const Outcome o = Spawn(args);
        EXPECT_EQ(o.status, status);
        EXPECT_EQ(RunnersLines(o.err), said);
        if (summary.empty())
            EXPECT_TRUE(o.out.empty()) << o.out.substr(0, 80);
        else
            EXPECT_EQ(o.out.rfind(summary, 0), 0u) << o.out.substr(0, 80);
    }
    // The runner's own lines of what it wrote on stderr, without the game's.
    static std::string RunnersLines(const std::string& err) {
        std::string runners;
        std::istringstream lines(err);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("sample-game-headless: ", 0) == 0) runners += line + "\n";
        return runners;
    }
    std::string Text(const std::string& name) {
        const std::vector<uint8_t> bytes = gametest::ReadBytes(folder.Path(name));
        return std::string(bytes.begin(), bytes.end());
    }
    // A folder with only the title and level-select pictures: the screen shows something, and the
    // other files are reported missing.
    std::string FewAssets() {
        const std::string dir = folder.Path("assets");
        std::filesystem::create_directories(dir);
        std::vector<uint32_t> title(440 * 480), level(440 * 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 440; ++x) {
                title[y * 440 + x] = (x / 20 % 2) ? 0xF0C040 : 0x2040F0;
                level[y * 440 + x] = (y / 10 % 2) ? 0x40F080 : 0x802040;
            }
        testsupport::WriteFile(dir + "/TITLE.BMP", testsupport::Bmp24(440, 480, title));
        testsupport::WriteFile(dir + "/LEVEL1.BMP", testsupport::Bmp24(440, 480, level));
        return dir;
    }
};

TEST_F(RunnerExecutableTest, PrintsOneSummaryLineWithEveryErrorBoxInUtf8AndExitsZero) {
    const std::string assets = FewAssets();
    const Outcome o = Spawn("--frames 12 --assets '" + assets + "'");
    EXPECT_EQ(o.status, 0);
    ASSERT_FALSE(o.out.empty());
    EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 1) << o.out;
    EXPECT_EQ(o.out.rfind("turns=12 errors=", 0), 0u) << o.out;
    // The file under a box's text stands after it on the one line.
    const std::string unreadable = reinterpret_cast<const char*>(u8"\"kuDraw::LoadObject : BMPファイルを読み込めません ");
    size_t boxes = 0;
    for (size_t at = o.out.find(unreadable); at != std::string::npos; at = o.out.find(unreadable, at + 1)) ++boxes;
    EXPECT_EQ(boxes, static_cast<size_t>(SpriteLoadCount - 2)) << o.out;
    EXPECT_NE(o.out.find(unreadable + assets + "/ZBAK1B.BMP\""), std::string::npos) << o.out;
    const long errors = std::strtol(o.out.c_str() + std::string("turns=12 errors=").size(), nullptr, 10);
    EXPECT_GE(errors, SpriteLoadCount - 2);
}

// The program's own status: an --assets folder without any of the game's files ends the run on its
// first turn with one box naming the folder, and status 1.
TEST_F(RunnerExecutableTest, AnAssetsFolderWithoutTheGamesFilesEndsTheRunWithStatus1) {
    const std::string empty = folder.Path("empty");
    std::filesystem::create_directories(empty);
    const Outcome o = Spawn("--frames 12 --assets '" + empty + "'");
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_EQ(o.out, "turns=1 quit=1 errors=1 \"" + std::string(NoGameFilesMessage) + " " + empty + "/\"\n");
    EXPECT_EQ(o.err, "");
}

// Esc saves the hi-score; a save that fails says so in one line and ends the run with status 1, while
// a "score.dat" the player made read-only is left without a word and no failure.
TEST_F(RunnerExecutableTest, EscAfterASaveThatFailsEndsTheRunWithStatus1) {
    SKIP_WITHOUT_GENERATED_ASSETS();
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void()> plant;
        int status;
        std::string said;
    };
    const Case cases[] = {
        {"a folder named score.dat", [&] { fs::create_directory(folder.Path("score.dat")); }, 1,
         "sample-game: the hi-score was not saved in score.dat: not a regular file\n"},
        {"a file made read-only",
         [&] {
             WriteScoreFile(StoredScore("777"));
             fs::permissions(folder.Path("score.dat"), fs::perms::owner_read);
         },
         0, ""},
        {"a file that takes the save", [&] { WriteScoreFile(StoredScore("777")); }, 0, ""},
    };
    std::ofstream("keys.txt") << "4 down ESCAPE\n";
    for (const Case& c : cases) {
        fs::remove_all(folder.Path("score.dat"));
        c.plant();
        const Outcome o = Spawn("--frames 10 --input keys.txt --assets '" + std::string(GENERATED_ASSETS_DIR) + "'");
        EXPECT_EQ(o.status, c.status) << c.what << ": " << o.err;
        EXPECT_EQ(o.err, c.said) << c.what;
        EXPECT_EQ(o.out.rfind("turns=4 quit=4 errors=0", 0), 0u) << c.what << ": " << o.out;
        if (fs::is_regular_file(folder.Path("score.dat")))
            fs::permissions(folder.Path("score.dat"), fs::perms::owner_write, fs::perm_options::add);
    }
}

// A turn of --shots or --state after --frames is a bad command line, before anything runs; one after
// the turn the program quit on is said after the run, with status 1. Up to there every turn asked for
// gives its screenshot and its state line.
TEST_F(RunnerExecutableTest, TurnsOfShotsAndStateTheRunDoesNotReachAreSaid) {
    SKIP_WITHOUT_GENERATED_ASSETS();
    const std::string assets = GENERATED_ASSETS_DIR;
    std::ofstream("esc.txt") << "4 down ESCAPE\n";
    struct Case {
        std::string args;
        int status;
        std::string said;             // on stderr
        std::vector<int> shots;       // the screenshots made
        std::vector<long> stateTurns; // the state lines written
    };
    const std::string runner = "sample-game-headless: ";
    const Case cases[] = {
        {"--frames 10 --shots 50", 2, runner + "--shots turn 50 is past the last turn (--frames 10)\n", {}, {}},
        {"--frames 10 --state 3,11,12", 2, runner + "--state turn 11 is past the last turn (--frames 10)\n", {}, {}},
        {"--shots 5,50 --frames 10", 2, runner + "--shots turn 50 is past the last turn (--frames 10)\n", {}, {}},
        // A turn beyond an int is past the last turn too, named as written; a smaller one past the last
        // is named first.
        {"--frames 10 --state 3,99999999999,2147483648", 2,
         runner + "--state turn 2147483648 is past the last turn (--frames 10)\n", {}, {}},
        {"--frames 10 --shots 099999999999999999999,50", 2,
         runner + "--shots turn 50 is past the last turn (--frames 10)\n", {}, {}},
        {"--frames 10 --shots 099999999999999999999,100000000000000000000", 2,
         runner + "--shots turn 99999999999999999999 is past the last turn (--frames 10)\n", {}, {}},
        {"--frames 10 --shots 10 --state 10", 0, "", {10}, {10}},
        {"--frames 10 --shots 3,7 --state 9,5", 0, "", {3, 7}, {5, 9}},
        // Esc on turn 4: the program quits on it.
        {"--frames 10 --input esc.txt --state 2,4", 0, "", {}, {2, 4}},
        {"--frames 10 --input esc.txt --shots 3,6", 1,
         runner + "--shots turn 6 was never reached: the program quit on turn 4\n", {3}, {}},
        {"--frames 10 --input esc.txt --state 2,6,8,8,10", 1,
         runner + "--state turn 6 and 2 later ones were never reached: the program quit on turn 4\n", {}, {2}},
        {"--frames 10 --input esc.txt --shots 4", 1, runner + "turn 4: no screen to save\n", {}, {}},
    };
    int run = 0;
    for (const Case& c : cases) {
        const std::string out = "out" + std::to_string(++run);
        const Outcome o = Spawn(c.args + " --out " + out + " --assets '" + assets + "'");
        SCOPED_TRACE(c.args);
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.err, c.said);
        if (c.status == 2) {
            EXPECT_EQ(o.out, "");
            EXPECT_FALSE(std::filesystem::exists(folder.Path(out)));
            continue;
        }
        EXPECT_EQ(o.out.rfind(c.args.find("esc.txt") != std::string::npos ? "turns=4 quit=4 " : "turns=10 ", 0), 0u)
            << o.out;
        std::vector<int> shots;
        if (std::filesystem::is_directory(folder.Path(out)))
            for (const auto& entry : std::filesystem::directory_iterator(folder.Path(out))) {
                const std::string name = entry.path().filename().string();
                if (name.rfind("shot-", 0) == 0) shots.push_back(std::atoi(name.c_str() + 5));
            }
        std::sort(shots.begin(), shots.end());
        EXPECT_EQ(shots, c.shots);
        std::vector<long> stateTurns;
        std::ifstream states(folder.Path(out + "/state.jsonl"));
        for (std::string line; std::getline(states, line);)
            stateTurns.push_back(std::strtol(line.c_str() + std::strlen("{\"turn\":"), nullptr, 10));
        EXPECT_EQ(stateTurns, c.stateTurns);
    }
}

// A run stopped from outside keeps the state line of every turn it passed, each whole: a line goes
// into the file as its turn passes, not into a buffer that goes with the process. SIGKILL ends it
// where it stands. SIGTERM, SIGINT and SIGHUP stop it as they stop the game: at the end of the turn
// under way the program is closed, which saves the hi-score (none was stored before), and the run
// ends as after a quit, with its summary line and the program's status, 0.
TEST_F(RunnerExecutableTest, AStoppedRunKeepsTheWholeLineOfEveryTurnItPassed) {
    const std::string assets = FewAssets();
    // The lines as a run that ends by itself writes them.
    ASSERT_EQ(Spawn("--frames 3 --seed 5 --state 1,2,3 --out whole --assets '" + assets + "'").status, 0);
    const std::string whole = Text("whole/state.jsonl");
    ASSERT_EQ(std::count(whole.begin(), whole.end(), '\n'), 3) << whole.substr(0, 80);
    std::vector<runner::StopSignal> signals = {{.signal = SIGKILL, .name = "SIGKILL"}};
    signals.insert(signals.end(), runner::StopSignals().begin(), runner::StopSignals().end());
    Shares shares(static_cast<int>(signals.size()));
    for (const auto& [signal, name] : signals) {
        SCOPED_TRACE(name);
        const time_t deadline = shares.Next();
        std::filesystem::remove(folder.Path("score.dat"));
        const std::string out = "stopped" + std::to_string(signal);
        const pid_t pid =
            Start({"--frames", "100000000", "--seed", "5", "--state", "1,2,3", "--out", out, "--assets", assets});
        ASSERT_NE(pid, -1);
        // The third line's newline in the file.
        std::string lines;
        int status = 0;
        bool ended = false;
        while (std::count(lines.begin(), lines.end(), '\n') < 3 && Seconds() < deadline) {
            ended = waitpid(pid, &status, WNOHANG) == pid;
            if (ended) break;
            sched_yield();
            lines = Text(out + "/state.jsonl");
        }
        EXPECT_FALSE(ended) << "the run ended by itself: " << status;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 3)
            << "the file did not hold the 3 lines within the wait's share of the test's time";
        if (!ended) {
            kill(pid, signal);
            if (!Ended(pid, status, deadline + 10)) {
                ADD_FAILURE() << "the runner did not end on the signal";
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                continue;
            }
        }
        const std::string kept = Text(out + "/state.jsonl");
        EXPECT_TRUE(kept == whole) << "the file holds " << kept.size() << " bytes in "
                                   << std::count(kept.begin(), kept.end(), '\n') << " whole lines, not the "
                                   << whole.size() << " bytes of the 3 lines";
        if (signal == SIGKILL) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
            continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Ending(status);
        const std::string summary = Text("out.txt");
        EXPECT_EQ(std::count(summary.begin(), summary.end(), '\n'), 1) << summary;
        // turns=N stopped=SIGTERM errors=..., N the turn under way: the third or a later one.
        EXPECT_GE(std::atol(summary.c_str() + std::strlen("turns=")), 3) << summary;
        const std::string turns = summary.substr(0, summary.find(' '));
        EXPECT_EQ(summary.rfind(turns + " stopped=" + name + " errors=", 0), 0u) << summary;
        EXPECT_EQ(RunnersLines(Text("err.txt")), "");
        ExpectHiScoreSaved(whole);
    }
}

// Before play begins, a stop signal ends the runner's wait for a reader of a state.jsonl that is a
// FIFO: it says what it was stopped in and ends by the signal, as a stop signal before the run ends
// it, with nothing played or saved and the FIFO left as it was. The old runner's open went on
// waiting after each of them, and only SIGKILL ended it.
TEST_F(RunnerExecutableTest, AStopSignalEndsTheWaitForTheStateFilesReader) {
    const std::string assets = FewAssets();
    Shares shares(static_cast<int>(runner::StopSignals().size()));
    for (const auto& [signal, name] : runner::StopSignals()) {
        SCOPED_TRACE(name);
        const time_t deadline = shares.Next();
        const std::string out = std::string("fifo-") + name;
        std::filesystem::create_directories(folder.Path(out));
        ASSERT_EQ(mkfifo(folder.Path(out + "/state.jsonl").c_str(), 0600), 0);
        const pid_t pid = Start({"--frames", "10", "--state", "1", "--out", out, "--assets", assets});
        ASSERT_NE(pid, -1);
        int status = 0;
        if (!SignalWhen(pid, signal, deadline, [&, signal = signal] { return AsleepTaking(pid, signal); }, status))
            continue;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << Ending(status);
        EXPECT_EQ(RunnersLines(Text("err.txt")), "sample-game-headless: stopped by " + std::string(name) +
                                                     " while waiting for a reader of " + out +
                                                     "/state.jsonl, before play began\n");
        EXPECT_EQ(Text("out.txt"), "");
        EXPECT_FALSE(std::filesystem::exists(folder.Path("score.dat")));
        EXPECT_TRUE(std::filesystem::is_fifo(folder.Path(out + "/state.jsonl")));
    }
}

// The turns 1 to 40, as --state takes them, and the state lines a run of them writes into a file.
class RunnerPipeTest : public RunnerExecutableTest {
protected:
    void SetUp() override {
        RunnerExecutableTest::SetUp();
        assets = FewAssets();
        for (int turn = 1; turn <= 40; ++turn) {
            if (turn > 1) turns += ',';
            turns += std::to_string(turn);
        }
        ASSERT_EQ(Spawn("--frames 40 --seed 5 --state " + turns + " --out whole --assets '" + assets + "'").status, 0);
        whole = Text("whole/state.jsonl");
        ASSERT_EQ(std::count(whole.begin(), whole.end(), '\n'), 40);
    }
    // A FIFO at out/state.jsonl, and its read end, opened without waiting for a writer.
    int OpenPipe(const std::string& out) {
        std::filesystem::create_directories(folder.Path(out));
        if (mkfifo(folder.Path(out + "/state.jsonl").c_str(), 0600) != 0) return -1;
        return open(folder.Path(out + "/state.jsonl").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    // Whether the runner has written into the pipe and sleeps: the pipe is full and it waits for room.
    static bool WaitsForRoom(pid_t pid, int reader) {
        int held = 0;
        return ioctl(reader, FIONREAD, &held) == 0 && held > 0 && StatusField(pid, "State").rfind("S", 0) == 0;
    }

    std::string assets, turns, whole;
};

// A stop signal ends the wait for room in a state.jsonl that is a FIFO whose reader keeps it open but
// takes nothing: the run stops as at a turn's end (the program closed, the hi-score saved, the
// summary with stopped=), and the line the runner waited to write is said, with status 1. The pipe
// holds the lines before it, whole, and at most the part of that line that went in before the pipe
// was full. The old runner's write went on waiting after each of them.
TEST_F(RunnerPipeTest, AStopSignalEndsTheWaitForRoomInAFullPipe) {
    Shares shares(static_cast<int>(runner::StopSignals().size()));
    for (const auto& [signal, name] : runner::StopSignals()) {
        SCOPED_TRACE(name);
        const time_t deadline = shares.Next();
        std::filesystem::remove(folder.Path("score.dat"));
        const std::string out = std::string("pipe-") + name;
        const int reader = OpenPipe(out);
        ASSERT_GE(reader, 0) << std::strerror(errno);
        const pid_t pid =
            Start({"--frames", "100000000", "--seed", "5", "--state", turns, "--out", out, "--assets", assets});
        ASSERT_NE(pid, -1);
        int status = 0;
        const bool ended = SignalWhen(
            pid, signal, deadline,
            [&, signal = signal] { return WaitsForRoom(pid, reader) && InMask(pid, "SigCgt", signal); }, status);
        bool eof = false;
        const std::string got = Drain(reader, eof);
        close(reader);
        if (!ended) continue;
        EXPECT_TRUE(eof) << "the pipe is still open for writing";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << Ending(status);
        // The pipe holds the run's lines up to where it stopped, then nothing else.
        EXPECT_TRUE(whole.compare(0, got.size(), got) == 0) << "the pipe holds " << got.size() << " other bytes";
        const std::string stopped = std::to_string(std::count(got.begin(), got.end(), '\n') + 1);
        EXPECT_EQ(Text("out.txt").rfind("turns=" + stopped + " stopped=" + name + " errors=", 0), 0u)
            << Text("out.txt").substr(0, 80);
        EXPECT_EQ(RunnersLines(Text("err.txt")).rfind("sample-game-headless: stopped by " + std::string(name) +
                                                          " while waiting for the reader of " + out +
                                                          "/state.jsonl to take the state line of turn " + stopped +
                                                          "\nsample-game-headless: --state turn " +
                                                          std::to_string(std::stoi(stopped) + 1) + " and ",
                                                      0),
                  0u)
            << RunnersLines(Text("err.txt"));
        ExpectHiScoreSaved(got);
    }
}

// A stop signal that was ignored when the runner started (nohup ignores SIGHUP) stays ignored, also
// while the runner waits for room in a full pipe: the run goes on to its end as the reader takes the
// lines, every one of them whole, with no stopped= and status 0.
TEST_F(RunnerPipeTest, AStopSignalIgnoredAtTheStartStaysIgnored) {
    Shares shares(static_cast<int>(runner::StopSignals().size()));
    for (const auto& [signal, name] : runner::StopSignals()) {
        SCOPED_TRACE(name);
        const time_t deadline = shares.Next();
        const std::string out = std::string("ignored-") + name;
        const int reader = OpenPipe(out);
        ASSERT_GE(reader, 0) << std::strerror(errno);
        const pid_t pid = Start({"--frames", "40", "--seed", "5", "--state", turns, "--out", out, "--assets", assets},
                                RLIM_INFINITY, {}, signal);
        ASSERT_NE(pid, -1);
        while (!WaitsForRoom(pid, reader) && Seconds() < deadline) sched_yield();
        EXPECT_TRUE(WaitsForRoom(pid, reader)) << "the runner did not fill the pipe within its share of the time";
        kill(pid, signal);
        std::string got;
        for (bool eof = false; !eof && Seconds() < deadline + 10;) {
            pollfd readable{.fd = reader, .events = POLLIN, .revents = 0};
            poll(&readable, 1, 1000);
            got += Drain(reader, eof);
        }
        close(reader);
        int status = 0;
        if (!Ended(pid, status, deadline + 10)) {
            ADD_FAILURE() << "the runner did not end";
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Ending(status);
        EXPECT_EQ(Text("out.txt").rfind("turns=40 errors=", 0), 0u) << Text("out.txt").substr(0, 80);
        EXPECT_EQ(RunnersLines(Text("err.txt")), "");
        EXPECT_TRUE(got == whole) << "the pipe gave " << got.size() << " bytes, not the " << whole.size()
                                  << " of the 40 lines";
    }
}

// Once a stop signal has come, nothing holds the runner up for long: a summary line written into a
// pipe whose reader keeps it open but takes nothing is given up within seconds and said, and the run
// ends with status 1, the hi-score saved. The old runner waited in that write for ever.
TEST_F(RunnerExecutableTest, AfterAStopAStandardOutputNoOneReadsHoldsNothingUp) {
    const std::string assets = FewAssets();
    int out[2];
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    // The smallest pipe, a page, which the summary line (a box for each missing picture) overfills.
    ASSERT_GT(fcntl(out[1], F_SETPIPE_SZ, 4096), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        const int err = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err < 0 || dup2(out[1], 1) < 0 || dup2(err, 2) < 0) _exit(126);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (const runner::StopSignal& stop : runner::StopSignals()) std::signal(stop.signal, SIG_DFL);
        execl(HEADLESS_RUNNER_PATH, HEADLESS_RUNNER_PATH, "--frames", "100000000", "--state", "1", "--out", "o",
              "--assets", assets.c_str(), nullptr);
        _exit(127);
    }
    close(out[1]);
    ASSERT_NE(pid, -1);
    int status = 0;
    const auto running = [&] { return Text("o/state.jsonl").find('\n') != std::string::npos; };
    const bool ended = SignalWhen(pid, SIGTERM, Seconds() + 60, running, status);
    bool eof = false;
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    const std::string summary = Drain(out[0], eof);
    close(out[0]);
    if (!ended) return;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << Ending(status);
    EXPECT_EQ(RunnersLines(Text("err.txt")),
              "sample-game-headless: cannot write the summary line to standard output\n");
    EXPECT_NE(summary.find(" stopped=SIGTERM errors="), std::string::npos) << summary.substr(0, 80);
    EXPECT_EQ(summary.find('\n'), std::string::npos) << "the pipe took the whole summary line";
    ExpectHiScoreSaved(Text("o/state.jsonl"));
}

// A screenshot's name that holds a FIFO (anything but a regular file) is not written: the runner does
// not wait for a reader there, leaves it as it is, and says after the run that the screenshot was
// not saved, with status 1; the run goes on, and a stop signal stops it at a turn's end. The old
// runner waited in the screenshot's open, and went on waiting after each stop signal.
TEST_F(RunnerExecutableTest, AScreenshotsNameThatIsAFifoHoldsNothingUp) {
    const std::string assets = FewAssets();
    Shares shares(static_cast<int>(runner::StopSignals().size()));
    for (const auto& [signal, name] : runner::StopSignals()) {
        SCOPED_TRACE(name);
        const time_t deadline = shares.Next();
        std::filesystem::remove(folder.Path("score.dat"));
        const std::string out = std::string("shot-fifo-") + name;
        std::filesystem::create_directories(folder.Path(out));
        ASSERT_EQ(mkfifo(folder.Path(out + "/shot-00003.bmp").c_str(), 0600), 0);
        const pid_t pid = Start(
            {"--frames", "100000000", "--seed", "5", "--shots", "3", "--state", "4", "--out", out, "--assets", assets});
        ASSERT_NE(pid, -1);
        int status = 0;
        // The state line of turn 4: the run is past the screenshot.
        const auto past = [&] { return Text(out + "/state.jsonl").find('\n') != std::string::npos; };
        if (!SignalWhen(pid, signal, deadline, past, status)) continue;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << Ending(status);
        const std::string summary = Text("out.txt");
        EXPECT_GE(std::atol(summary.c_str() + std::strlen("turns=")), 4) << summary.substr(0, 80);
        EXPECT_EQ(summary.rfind(summary.substr(0, summary.find(' ')) + " stopped=" + name + " errors=", 0), 0u)
            << summary.substr(0, 80);
        EXPECT_EQ(RunnersLines(Text("err.txt")),
                  "sample-game-headless: turn 3: cannot write " + out + "/shot-00003.bmp\n");
        EXPECT_TRUE(std::filesystem::is_fifo(folder.Path(out + "/shot-00003.bmp")));
        const std::string lines = Text(out + "/state.jsonl");
        EXPECT_EQ(lines.rfind("{\"turn\":4,", 0), 0u) << lines.substr(0, 80);
        ExpectHiScoreSaved(lines);
    }
}

// The game's files in the --assets folder are read only where they are regular files. A FIFO at a
// picture's, a tune's and a sound's name held the run in the open before its first turn (waiting for
// a writer that never came), and a link to a terminal there held it in the read (waiting for
// typing): now each is said in the box or line a damaged file gets, and the run goes on to its end.
TEST_F(RunnerExecutableTest, AFifoOrATerminalAmongTheAssetsIsSaidAsADamagedFileIs) {
    SKIP_WITHOUT_GENERATED_ASSETS();
    const std::string assets = folder.Path("assets");
    std::filesystem::create_directories(assets);
    for (const auto& entry : std::filesystem::directory_iterator(GENERATED_ASSETS_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".BMP") || name.ends_with(".WAV") || name.ends_with(".MID"))
            std::filesystem::create_symlink(entry.path(), assets + "/" + name);
    }
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(terminal, 0) << "no terminal to be had: " << std::strerror(errno);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const std::string typing = ptsname(terminal);
    struct Case {
        const char* what;
        std::function<bool(const std::string& path)> plant;
    };
    const Case cases[] = {
        {"damaged files", [](const std::string& path) {
             testsupport::WriteFile(path, {'n', 'o', 't', ' ', 'i', 't'});
             return true;
         }},
        {"FIFOs", [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }},
        {"links to a terminal",
         [&](const std::string& path) { return symlink(typing.c_str(), path.c_str()) == 0; }},
    };
    Shares shares(static_cast<int>(std::size(cases)));
    std::string damagedOut, damagedErr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const time_t deadline = shares.Next();
        for (const char* name : {"TITLE.BMP", "KVTN1.MID", "SHOT.WAV"}) {
            std::filesystem::remove(assets + "/" + name);
            ASSERT_TRUE(c.plant(assets + "/" + name)) << name << ": " << std::strerror(errno);
        }
        const pid_t pid = Start({"--assets", assets, "--frames", "5"});
        ASSERT_NE(pid, -1);
        int status = 0;
        if (!Ended(pid, status, deadline)) {
            ADD_FAILURE() << "the run has not ended within its share of the test's time (State "
                          << StatusField(pid, "State") << ")";
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Ending(status);
        const std::string out = Text("out.txt"), err = Text("err.txt");
        if (damagedOut.empty()) {
            damagedOut = out;
            damagedErr = err;
            const std::string box = reinterpret_cast<const char*>(u8"\"kuDraw::LoadObject : BMPファイルを読み込めません ");
            EXPECT_EQ(out.rfind("turns=5 ", 0), 0u) << out;
            EXPECT_NE(out.find(box + assets + "/TITLE.BMP\""), std::string::npos) << out;
            EXPECT_NE(err.find("sample-game: the tune " + assets + "/KVTN1.MID cannot be read; that music stays silent\n"),
                      std::string::npos)
                << err;
        } else {
            EXPECT_EQ(out, damagedOut);
            EXPECT_EQ(err, damagedErr);
        }
    }
    close(terminal);
}

// Started with a standard stream closed (2>&-, a launcher), the runner writes only its state lines
// into state.jsonl, though it is the first file the run opens: the game's line on a save that fails
// (score.dat a folder fails it, also for root) and the summary line go to the stream, which reads as
// closed, and never into the file that would take its number. What goes to a stream left open still
// reaches it.
TEST_F(RunnerExecutableTest, AClosedStandardStreamLeavesTheStateFileToTheStateLines) {
    SKIP_WITHOUT_GENERATED_ASSETS();
    std::filesystem::create_directory(folder.Path("score.dat"));
    std::ofstream("esc.txt") << "15 down ESCAPE\n";
    const std::string unsaved = "sample-game: the hi-score was not saved in score.dat: not a regular file\n";
    const std::vector<int> cases[] = {{0}, {1}, {2}, {1, 2}, {0, 1, 2}};
    int run = 0;
    for (const std::vector<int>& closed : cases) {
        SCOPED_TRACE(testing::Message() << "closed: " << testing::PrintToString(closed));
        const std::string out = "out" + std::to_string(++run);
        const pid_t pid = Start({"--frames", "20", "--state", "5,10", "--input", "esc.txt", "--out", out,
                                 "--assets", GENERATED_ASSETS_DIR},
                                RLIM_INFINITY, closed);
        ASSERT_NE(pid, -1);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // The status of the quit whose save failed.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        std::istringstream lines(Text(out + "/state.jsonl"));
        std::vector<long> turns;
        for (std::string line; std::getline(lines, line);) {
            EXPECT_TRUE(line.rfind("{\"turn\":", 0) == 0 && line.back() == '}') << line.substr(0, 120);
            turns.push_back(std::strtol(line.c_str() + std::strlen("{\"turn\":"), nullptr, 10));
        }
        EXPECT_EQ(turns, (std::vector<long>{5, 10}));
        const auto isClosed = [&](int fd) { return std::find(closed.begin(), closed.end(), fd) != closed.end(); };
        EXPECT_EQ(Text("out.txt"), isClosed(1) ? "" : "turns=15 quit=15 errors=0\n");
        EXPECT_EQ(Text("err.txt"), isClosed(2) ? "" : unsaved);
    }
}

// The summary line written into a pipe whose reader has gone (`| head -c0`) fails: the runner says so
// and ends with 1, where SIGPIPE ended it without a word (status 141).
TEST_F(RunnerExecutableTest, ASummaryThatNoReaderTakesIsSaidAndFailsTheRun) {
    const std::string assets = FewAssets();
    int gone[2];
    ASSERT_EQ(pipe(gone), 0);
    close(gone[0]);
    const pid_t pid = fork();
    if (pid == 0) {
        const int err = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err < 0 || dup2(gone[1], 1) < 0 || dup2(err, 2) < 0) _exit(126);
        // As a shell starts it: SIGPIPE with its default action.
        std::signal(SIGPIPE, SIG_DFL);
        execl(HEADLESS_RUNNER_PATH, HEADLESS_RUNNER_PATH, "--frames", "3", "--assets", assets.c_str(), nullptr);
        _exit(127);
    }
    close(gone[1]);
    ASSERT_NE(pid, -1);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1)
        << (WIFSIGNALED(status) ? "ended by the signal " : "status ")
        << (WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
    EXPECT_EQ(RunnersLines(Text("err.txt")), "sample-game-headless: cannot write the summary line to standard output\n");
}

// The usage written where standard output does not take it (a full disk) is said, and fails, as the
// system's own tools do and as a summary line it did not take does; written, it ends with 0.
TEST_F(RunnerExecutableTest, AUsageStandardOutputDoesNotTakeIsSaidAndFails) {
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const std::string command = std::string("'") + HEADLESS_RUNNER_PATH + "' " + option + " > /dev/full 2> err.txt";
        const int raw = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << raw;
        EXPECT_EQ(Text("err.txt"), "sample-game-headless: cannot write the usage to standard output\n");
        const Outcome written = Spawn(option);
        EXPECT_EQ(written.status, 0);
        EXPECT_EQ(written.out.rfind("usage: sample-game-headless ", 0), 0u) << written.out;
        EXPECT_EQ(written.err, "");
    }
}

// A state.jsonl that cannot be written, from the start (a link to /dev/full) or from a turn on (the
// file size limit reached halfway through the line of turn 2), is said once, with its path, and the
// run goes on to its end and its summary line, with status 1. The lines before stay, whole.
TEST_F(RunnerExecutableTest, AStateFileThatCannotBeWrittenIsSaidOnceAfterTheRun) {
    const std::string assets = FewAssets();
    ASSERT_EQ(Spawn("--frames 3 --seed 5 --state 1,2,3 --out whole --assets '" + assets + "'").status, 0);
    const std::string whole = Text("whole/state.jsonl");
    const size_t first = whole.find('\n') + 1, second = whole.find('\n', first) + 1;
    ASSERT_GT(second, first);
    struct Case {
        const char* what;
        std::string out;
        rlim_t fileSizeLimit;
        int unwrittenFrom;
        std::string kept;
    };
    const Case cases[] = {
        {"a link to /dev/full", "full", RLIM_INFINITY, 1, ""},
        {"the size limit in the second line", "limited", first + (second - first) / 2, 2, whole.substr(0, first)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(folder.Path(c.out));
        if (c.fileSizeLimit == RLIM_INFINITY)
            std::filesystem::create_symlink("/dev/full", folder.Path(c.out + "/state.jsonl"));
        const std::vector<std::string> args = {"--frames", "3", "--seed", "5", "--state", "1,2,3",
                                               "--out", c.out, "--assets", assets};
        const pid_t pid = Start(args, c.fileSizeLimit);
        ASSERT_NE(pid, -1);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        // The summary, with the missing pictures' boxes, is longer than the limit that cuts the state
        // file: cut too, it is said too.
        const bool summaryCut = Text("out.txt").size() == c.fileSizeLimit;
        EXPECT_EQ(RunnersLines(Text("err.txt")),
                  "sample-game-headless: cannot write " + c.out + "/state.jsonl from turn " +
                      std::to_string(c.unwrittenFrom) + " on\n" +
                      (summaryCut ? "sample-game-headless: cannot write the summary line to standard output\n" : ""));
        EXPECT_EQ(Text("out.txt").rfind("turns=3 errors=", 0), 0u) << Text("out.txt");
        if (c.fileSizeLimit != RLIM_INFINITY) {
            EXPECT_TRUE(Text(c.out + "/state.jsonl") == c.kept) << Text(c.out + "/state.jsonl").size() << " bytes";
        }
    }
}

TEST_F(RunnerExecutableTest, TheSameSeedAndScriptGiveTheSameRun) {
    const std::string assets = FewAssets();
    std::ofstream("keys.txt") << "3 down RETURN\n4 up RETURN\n";
    // Turn 8 is in the middle of the level select's opening transition, whose rows shift at random.
    auto run = [&](const std::string& seed, const std::string& out) {
        const Outcome o = Spawn("--frames 10 --seed " + seed + " --input keys.txt --shots 8 --state 3,8,10 --out " +
                                out + " --assets '" + assets + "'");
        EXPECT_EQ(o.status, 0) << o.err;
        return std::make_pair(gametest::ReadBytes(folder.Path(out + "/shot-00008.bmp")),
                              gametest::ReadBytes(folder.Path(out + "/state.jsonl")));
    };
    const auto first = run("77", "a");
    const auto again = run("77", "b");
    const auto other = run("78", "c");
    ASSERT_EQ(first.first.size(), 58u + 640u * 480u * 3u);
    EXPECT_EQ(first.first, again.first);
    EXPECT_EQ(first.second, again.second);
    EXPECT_FALSE(first.second.empty());
    EXPECT_NE(first.first, other.first);
}

// A script line whose turn could never come as written is a bad command line, as a turn of --shots
// past --frames is: an event after the last turn, or a line whose turn comes before an earlier
// line's. Nothing runs, and the file and the line are named; where --frames stands makes no
// difference. The last turn itself, and a turn repeated on the next line, are taken.
TEST_F(RunnerExecutableTest, ScriptTurnsPastTheLastOrOutOfOrderAreABadCommandLine) {
    const std::string assets = FewAssets();
    struct Case {
        std::string script;
        std::string args;
        int status;
        std::string said;  // the runner's own lines on stderr (the few assets' missing tunes aside)
    };
    const std::string refused = "sample-game-headless: keys.txt: ";
    const Case cases[] = {
        {"1 down RETURN\n99 down RETURN\n", "--frames 8 --input keys.txt", 2,
         refused + "line 2: turn 99 is past the last turn (--frames 8)\n"},
        {"1 down RETURN\n9 joy 0 0 1\n", "--input keys.txt --frames 8", 2,
         refused + "line 2: turn 9 is past the last turn (--frames 8)\n"},
        {"101 up A\n", "--input keys.txt", 2, refused + "line 1: turn 101 is past the last turn (--frames 100)\n"},
        {"# keys\n7 down A\n\n6 up A\n", "--frames 8 --input keys.txt", 2,
         refused + "line 4: turn 6 comes before turn 7 of line 2\n"},
        {"2 down A\n5 up A\n5 down B\n3 up B\n", "--frames 8 --input keys.txt", 2,
         refused + "line 4: turn 3 comes before turn 5 of line 3\n"},
        {"1 down A\n5 up A\n5 down B\n8 up B\n", "--frames 8 --input keys.txt", 0, ""},
        // However many digits a turn has, one past the last is that, not a line without a turn.
        {"2147483647 down RETURN\n", "--frames 8 --input keys.txt", 2,
         refused + "line 1: turn 2147483647 is past the last turn (--frames 8)\n"},
        {"2147483648 down RETURN\n", "--frames 8 --input keys.txt", 2,
         refused + "line 1: turn 2147483648 is past the last turn (--frames 8)\n"},
        {"1 down A\n99999999999 down RETURN\n3 up A\n", "--frames 8 --input keys.txt", 2,
         refused + "line 2: turn 99999999999 is past the last turn (--frames 8)\n"},
        {"0000" + std::string(40, '9') + " joy 0 0 1\n", "--frames 8 --input keys.txt", 2,
         refused + "line 1: turn " + std::string(40, '9') + " is past the last turn (--frames 8)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Refused, nothing runs, so there is no summary line.
        ExpectRun(c.script, c.args + " --assets '" + assets + "'", c.status, c.said,
                  c.status == 2 ? "" : "turns=8 errors=");
    }
}

// Whatever the runner cannot take is said in one line. Before anything runs: a script it cannot read
// or with a line longer than the longest, a turn 0 (turns count from 1) or a key code with a sign,
// status 1 (quoted with its unseen bytes written out); an empty turn in --shots or --state or an empty
// script name, a bad command line, status 2. After the run: script lines the program quit before, as
// turns of --shots and --state are, status 1.
TEST_F(RunnerExecutableTest, EveryInputItCannotTakeIsSaidInOneLine) {
    const std::string assets = FewAssets();
    std::filesystem::create_directories(folder.Path("folder"));
    const std::string longest = "#" + std::string(runner::kLongestScriptLine - 1, '-');
    const std::string runner = "sample-game-headless: ";
    struct Case {
        const char* what;
        std::string script;  // keys.txt
        std::string args;
        int status;
        std::string said;     // the runner's own lines on stderr (the few assets' missing tunes aside)
        std::string summary;  // how the summary line starts; empty: nothing runs
    };
    const Case cases[] = {
        {"a folder", "", "--input folder", 1, runner + "folder: cannot read line 1\n", ""},
        {"a line a byte too long", "1 down A\n" + longest + "-\n", "--input keys.txt", 1,
         runner + "keys.txt: line 2: longer than " + std::to_string(runner::kLongestScriptLine) +
             " bytes: " + longest.substr(0, 80) + "...\n",
         ""},
        {"the longest line", "1 down A\n" + longest + "\n", "--frames 5 --input keys.txt", 0, "", "turns=5 errors="},
        {"turn 0", "0 down ESCAPE\n", "--input keys.txt", 1,
         runner + "keys.txt: line 1: a turn number first (turns count from 1): 0 down ESCAPE\n", ""},
        {"a key code with a plus", "1 down 0x+1B\n", "--input keys.txt", 1,
         runner + "keys.txt: line 1: unknown key: 1 down 0x+1B\n", ""},
        {"a key code with a minus", "1 down RETURN\n2 up 0x-0\n", "--input keys.txt", 1,
         runner + "keys.txt: line 2: unknown key: 2 up 0x-0\n", ""},
        {"a line after the quit", "2 down ESCAPE\n4 down A\n", "--frames 5 --input keys.txt", 1,
         runner + "keys.txt: line 2 (turn 4) was never reached: the program quit on turn 2\n", "turns=2 quit=2 "},
        {"lines after the quit", "# quit\n2 down ESCAPE\n2 up ESCAPE\n3 down A\n\n5 up A\n",
         "--frames 5 --input keys.txt", 1,
         runner + "keys.txt: line 4 (turn 3) and 1 later one were never reached: the program quit on turn 2\n",
         "turns=2 quit=2 "},
        {"a file of zero bytes", "", "--input /dev/zero", 1,
         runner + "/dev/zero: line 1: longer than " + std::to_string(runner::kLongestScriptLine) +
             " bytes: " + Repeat("\\x00", 80) + "...\n",
         ""},
        {"an escape sequence", "1 down A\n2 \x1b[2Jpress A\n", "--input keys.txt", 1,
         runner + "keys.txt: line 2: down, up or joy expected: 2 \\x1b[2Jpress A\n", ""},
        {"a byte-order mark", "\xEF\xBB\xBF" "2 down ESCAPE\n", "--frames 5 --input keys.txt", 0, "",
         "turns=2 quit=2 "},
        {"an empty script name", "", "--input ''", 2, runner + "--input takes a file name\n", ""},
        {"an empty last turn of --shots", "", "--frames 5 --shots 5,", 2,
         runner + "--shots takes turn numbers separated by commas\n", ""},
        {"an empty last turn of --state", "", "--state 1,5,", 2,
         runner + "--state takes turn numbers separated by commas\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRun(c.script, c.args + " --out out --assets '" + assets + "'", c.status, c.said, c.summary);
    }
}

// Every name the runner prints is quoted as a script line is, whole: the script's, in "cannot read"
// and before each line it names, --out's, the --assets folder's in a box's text, an argument it does
// not know. A name that would colour the terminal, or turn the rest of the line around, shows as
// written out.
TEST_F(RunnerExecutableTest, EveryNameItPrintsIsQuotedAsALineIs) {
    const std::string assets = FewAssets();
    const std::string colour = "\x1b[31m", turn = "\xe2\x80\xae";  // an escape sequence, U+202E
    const std::string keys = "k" + colour + "ey" + turn + "s", keysQuoted = "k\\x1b[31mey\\u202es";
    std::ofstream("f" + colour) << "a file, not a folder\n";
    std::filesystem::create_directories(folder.Path("o" + colour + "/state.jsonl"));
    const std::string runner = "sample-game-headless: ";
    struct Case {
        const char* what;
        std::string script;  // in the file named keys
        std::vector<std::string> args;
        int status;
        std::string said;  // the runner's own lines on stderr
    };
    const Case cases[] = {
        {"a script it cannot read", "", {"--input", "missing" + colour}, 1,
         runner + "cannot read missing\\x1b[31m\n"},
        {"a bad line", "1 press A\n", {"--input", keys}, 1,
         runner + keysQuoted + ": line 1: down, up or joy expected: 1 press A\n"},
        {"a line out of order", "2 down A\n1 up A\n", {"--input", keys}, 2,
         runner + keysQuoted + ": line 2: turn 1 comes before turn 2 of line 1\n"},
        {"a line never reached", "2 down ESCAPE\n4 down A\n", {"--frames", "5", "--input", keys}, 1,
         runner + keysQuoted + ": line 2 (turn 4) was never reached: the program quit on turn 2\n"},
        {"an --out that cannot be made", "", {"--shots", "1", "--out", "f" + colour + "/x"}, 1,
         runner + "cannot make f\\x1b[31m/x\n"},
        {"a state.jsonl that cannot be written", "", {"--state", "1", "--out", "o" + colour}, 1,
         runner + "cannot write o\\x1b[31m/state.jsonl\n"},
        {"an argument it does not know", "", {"--frames" + colour}, 2,
         runner + "unknown argument --frames\\x1b[31m\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(keys) << c.script;
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--assets", assets});
        const pid_t pid = Start(args);
        ASSERT_NE(pid, -1);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.status) << status;
        EXPECT_EQ(RunnersLines(Text("err.txt")), c.said);
    }
    // The box that names an --assets folder without the game's files.
    const std::string empty = folder.Path("e" + colour + turn);
    std::filesystem::create_directories(empty);
    const pid_t pid = Start({"--frames", "3", "--assets", empty});
    ASSERT_NE(pid, -1);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_EQ(Text("out.txt"), "turns=1 quit=1 errors=1 \"" + std::string(NoGameFilesMessage) + " " +
                                   folder.Path("e\\x1b[31m\\u202e") + "/\"\n");
}

// The game's own lines, which the runner passes on, and the files of the boxes on its summary line
// name the --assets folder as the runner's own lines do: here one whose name would colour the
// terminal, turn the line around and hide a C1 control, with a byte that is not UTF-8 and a
// backslash, without the game's tunes.
TEST_F(RunnerExecutableTest, TheGamesLinesAndTheBoxesNameTheAssetsFolderAsTheRunnersLinesDo) {
    using namespace std::literals;
    const std::string few = FewAssets();
    const std::string odd = folder.Path("as\x1b[31mRED\xe2\x80\xaez\xc2\x9b\xff\\");
    std::filesystem::create_directories(odd);
    for (const char* picture : {"TITLE.BMP", "LEVEL1.BMP"})
        std::filesystem::copy_file(few + "/" + picture, odd + "/" + picture);
    const pid_t pid = Start({"--frames", "3", "--assets", odd});
    ASSERT_NE(pid, -1);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string quoted = folder.Path("as\\x1b[31mRED\\u202ez\\u009b\\xff\\\\");
    const std::string err = Text("err.txt"), out = Text("out.txt");
    EXPECT_NE(err.find("sample-game: the tune " + quoted + "/KVTN1.MID is missing; that music stays silent\n"),
              std::string::npos)
        << plat::QuoteName(err.substr(0, 300));
    EXPECT_NE(out.find(" " + quoted + "/ZBAK1B.BMP\""), std::string::npos) << plat::QuoteName(out.substr(0, 300));
    for (const std::string& raw : {"\x1b"s, "\xe2\x80\xae"s, "\xc2\x9b"s, "\xff"s, "\xef\xbf\xbd"s}) {
        EXPECT_EQ(err.find(raw), std::string::npos) << plat::QuoteName(raw) << " on standard error";
        EXPECT_EQ(out.find(raw), std::string::npos) << plat::QuoteName(raw) << " on standard output";
    }
}

TEST_F(RunnerExecutableTest, BadCommandLinesAndScriptsStopBeforeTheProgramRuns) {
    EXPECT_EQ(Spawn("--frames").status, 2);
    EXPECT_EQ(Spawn("--nonsense 3").status, 2);
    EXPECT_EQ(Spawn("--input missing.txt").status, 1);
    std::ofstream("bad.txt") << "1 down RETURN\n2 hold RETURN\n";
    const Outcome o = Spawn("--input bad.txt");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("line 2"), std::string::npos) << o.err;
    EXPECT_TRUE(o.out.empty());
    EXPECT_FALSE(std::filesystem::exists(folder.Path("score.dat")));
    // A megabyte of a bad line puts its first characters only on stderr.
    std::ofstream("long.txt") << "1 down RETURN\n2 " << std::string(1 << 20, 'x') << "\n";
    const Outcome longLine = Spawn("--input long.txt");
    EXPECT_EQ(longLine.status, 1);
    EXPECT_NE(longLine.err.find("line 2: longer than " + std::to_string(runner::kLongestScriptLine) + " bytes: 2 xxxx"),
              std::string::npos)
        << longLine.err;
    EXPECT_LT(longLine.err.size(), 400u);
}

}  // namespace

namespace {

class RunnerObjectsTest : public RunnerTest {};

// At a game start every object of play lies parked, and the bosses wait at their start hit points.
TEST_F(RunnerObjectsTest, AGameStartShowsNoActiveObjectsAndEveryBossAtItsStartHitPoints) {
    runner::Options options;
    options.turns = 80;
    options.states = {80};
    RunWith(options, "6 down RETURN\n7 up RETURN\n40 down F1\n41 up F1\n");
    const std::vector<std::string> lines = StateLines();
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0];
    ASSERT_EQ(Field(line, "SceneNumber"), 2);

    auto object = [&line](const std::string& name) {
        const size_t at = line.find("\"" + name + "\":");
        EXPECT_NE(at, std::string::npos) << name;
        const size_t open = line.find_first_of("{[", at);
        const size_t close = line.find_first_of("}]", open);
        return line.substr(open + 1, close - open - 1);
    };
    const std::string zako = object("Zako");
    EXPECT_NE(zako.find("\"A\":0"), std::string::npos);
    EXPECT_NE(zako.find("\"AT\":0"), std::string::npos);
    EXPECT_EQ(zako.find(":1"), std::string::npos) << zako;
    const std::string bullets = object("Bullets");
    EXPECT_NE(bullets.find("\"ZakoFShot\":0"), std::string::npos);
    EXPECT_NE(bullets.find("\"Boss1ArcVolley7\":0"), std::string::npos);
    int arrays = 0, active = 0;
    for (size_t at = bullets.find("\":"); at != std::string::npos; at = bullets.find("\":", at + 1)) {
        ++arrays;
        active += std::strtol(bullets.c_str() + at + 2, nullptr, 10) != 0 ? 1 : 0;
    }
    EXPECT_EQ(arrays, 281);  // 120 small-enemy streams and 161 boss patterns
    EXPECT_EQ(active, 0) << bullets;

    const size_t bosses = line.find("\"Bosses\":[");
    ASSERT_NE(bosses, std::string::npos);
    std::vector<long> hp;
    for (size_t at = line.find("\"hp\":", bosses); at != std::string::npos; at = line.find("\"hp\":", at + 1))
        hp.push_back(std::strtol(line.c_str() + at + 5, nullptr, 10));
    EXPECT_EQ(hp, (std::vector<long>{520, 600, 1500, 800, 1000, 1400, 1000, 1220}));
}

}  // namespace
