#include "runner/script.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <new>
#include <sstream>

#include "platform/quote.h"
#include "platform/types.h"
#include "runner/words.h"

namespace runner {

namespace {

// A joystick reading: 0 to 65535 for an axis, a mask of up to 32 buttons.
bool JoystickNumber(const std::string& s, long long limit, long long& out) {
    out = Number(s);
    return out >= 0 && out <= limit;
}

constexpr NamedKey KeyNames[] = {
    {"RETURN", plat::VK_RETURN}, {"ENTER", plat::VK_RETURN}, {"ESCAPE", plat::VK_ESCAPE}, {"ESC", plat::VK_ESCAPE},
    {"SPACE", plat::VK_SPACE},   {"LEFT", plat::VK_LEFT},    {"RIGHT", plat::VK_RIGHT},   {"UP", plat::VK_UP},
    {"DOWN", plat::VK_DOWN},     {"SHIFT", plat::VK_SHIFT},  {"CONTROL", plat::VK_CONTROL}, {"CTRL", plat::VK_CONTROL},
    {"MENU", plat::VK_MENU},     {"ALT", plat::VK_MENU},     {"TAB", plat::VK_TAB},       {"BACK", plat::VK_BACK},
    {"PAUSE", plat::VK_PAUSE},   {"PRIOR", plat::VK_PRIOR},  {"NEXT", plat::VK_NEXT},     {"END", plat::VK_END},
    {"HOME", plat::VK_HOME},     {"INSERT", plat::VK_INSERT}, {"DELETE", plat::VK_DELETE}, {"LSHIFT", plat::VK_LSHIFT},
    {"RSHIFT", plat::VK_RSHIFT}, {"LCONTROL", plat::VK_LCONTROL}, {"RCONTROL", plat::VK_RCONTROL},
};

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// The start of a script line for a message: its first 80 characters.
std::string QuoteLine(const std::string& line) { return plat::Quote(line, 80); }

enum class LineRead { Line, End, TooLong, Failed };

// One line of a script without its newline, taken a byte at a time, so that no more than the longest
// line is ever held: a line that goes on (a device that never ends one) is refused once that much is
// read. A stream that fails is not its end: a folder reads as an error at once. The byte-order mark
// an editor may put before the first line is no part of it.
LineRead ReadScriptLine(std::istream& in, std::string& line, bool first) {
    line.clear();
    for (;;) {
        const int c = in.get();
        if (c == std::char_traits<char>::eof()) {
            if (in.bad()) return LineRead::Failed;
            return line.empty() ? LineRead::End : LineRead::Line;
        }
        if (c == '\n') return LineRead::Line;
        if (line.size() == kLongestScriptLine) return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
        if (first && line.size() == sizeof kByteOrderMark - 1) {
            if (line == kByteOrderMark) line.clear();
            first = false;
        }
    }
}

}  // namespace

std::span<const NamedKey> NamedKeys() { return KeyNames; }

int KeyCodeOf(const std::string& name) {
    const std::string key = Upper(name);
    if (key.empty()) return -1;
    if (key.size() == 1) {
        const char c = key[0];
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
        return -1;
    }
    for (const NamedKey& k : KeyNames)
        if (key == k.name) return k.code;
    if (key.size() >= 2 && key[0] == 'F') {
        const long long n = WholeNumber(key.substr(1));
        if (n >= 1 && n <= 24) return plat::VK_F1 + static_cast<int>(n) - 1;
    }
    if (key.rfind("VK_", 0) == 0) return KeyCodeOf(key.substr(3));
    const long long v = Number(key);
    return v >= 0 && v <= 0xFF ? static_cast<int>(v) : -1;
}

namespace {

// ParseInputScript's lines, lineNumber the one being read.
bool ParseLines(std::istream& in, std::vector<InputEvent>& out, std::string& error, int& lineNumber) {
    std::string line;
    for (lineNumber = 1;; ++lineNumber) {
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why + ": " + QuoteLine(line);
            return false;
        };
        const LineRead read = ReadScriptLine(in, line, lineNumber == 1);
        if (read == LineRead::End) break;
        if (read == LineRead::Failed) return Fail(error, "cannot read line " + std::to_string(lineNumber));
        if (read == LineRead::TooLong)
            return fail("longer than " + std::to_string(kLongestScriptLine) + " bytes");
        std::stringstream ss(line);
        std::vector<std::string> words;
        for (std::string w; ss >> w;) words.push_back(w);
        if (words.empty() || words[0][0] == '#') continue;
        InputEvent e;
        e.line = lineNumber;
        e.turn = TurnNumber(words[0], e.turnWritten);
        if (e.turn == 0) return fail("a turn number first (turns count from 1)");
        const std::string verb = Upper(words.size() > 1 ? words[1] : "");
        if (verb == "DOWN" || verb == "UP") {
            if (words.size() != 3) return fail("one key expected");
            e.kind = verb == "DOWN" ? InputEvent::Kind::Down : InputEvent::Kind::Up;
            e.key = KeyCodeOf(words[2]);
            if (e.key < 0) return fail("unknown key");
        } else if (verb == "JOY") {
            if (words.size() != 5) return fail("joy X Y BUTTONS expected");
            e.kind = InputEvent::Kind::Joy;
            long long x = 0, y = 0, buttons = 0;
            if (!JoystickNumber(words[2], 65535, x) || !JoystickNumber(words[3], 65535, y) ||
                !JoystickNumber(words[4], 0xFFFFFFFFLL, buttons))
                return fail("joy takes X and Y from 0 to 65535 and a button mask");
            e.x = static_cast<uint32_t>(x);
            e.y = static_cast<uint32_t>(y);
            e.buttons = static_cast<uint32_t>(buttons);
        } else {
            return fail("down, up or joy expected");
        }
        out.push_back(e);
    }
    return true;
}

}  // namespace

bool ParseInputScript(std::istream& in, std::vector<InputEvent>& out, std::string& error) {
    out.clear();
    int lineNumber = 0;
    // A script of millions of lines may hold more events than the memory left takes: the events read
    // are given back, and the script is one that cannot be read, at the line the memory ran out on.
    try {
        return ParseLines(in, out, error, lineNumber);
    } catch (const std::bad_alloc&) {
        std::vector<InputEvent>().swap(out);
        return Fail(error, "cannot read line " + std::to_string(lineNumber) + ": " + std::strerror(ENOMEM));
    }
}

bool ReadInputScript(const std::string& path, std::vector<InputEvent>& out, std::string& error) {
    errno = 0;
    std::ifstream script(path);
    // The stream's open leaves the system's error in errno; one that failed without it reads as EIO.
    if (!script)
        return Fail(error, "cannot read " + plat::QuoteName(path) + ": " + std::strerror(errno != 0 ? errno : EIO));
    if (!ParseInputScript(script, out, error)) return Fail(error, plat::QuoteName(path) + ": " + error);
    return true;
}

bool CheckScriptTurns(const std::vector<InputEvent>& events, int lastTurn, std::string& error) {
    for (size_t i = 0; i < events.size(); ++i) {
        const InputEvent& e = events[i];
        const std::string line = "line " + std::to_string(e.line) + ": turn " + TurnText(e.turn, e.turnWritten);
        if (i > 0 && e.turn < events[i - 1].turn)
            return Fail(error, line + " comes before turn " + std::to_string(events[i - 1].turn) + " of line " +
                                   std::to_string(events[i - 1].line));
        if (e.turn > lastTurn)
            return Fail(error, line + " is past the last turn (--frames " + std::to_string(lastTurn) + ")");
    }
    return true;
}

}  // namespace runner
