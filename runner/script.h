// The input script: a line per event ("TURN down KEY", "TURN up KEY", "TURN joy X Y BUTTONS"), the
// key names it may use, and its check against the run's turns.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

namespace runner {

struct InputEvent {
    enum class Kind { Down, Up, Joy };
    int turn = 0;  // posted before this turn runs (turns count from 1)
    std::string turnWritten;  // a turn beyond an int (turn is then kPastEveryRun), its digits without
                              // leading zeros, for the message
    Kind kind = Kind::Down;
    int key = 0;   // virtual-key code (Down, Up)
    uint32_t x = 0, y = 0, buttons = 0;  // joystick 0 (Joy): axes 0 to 65535, button mask
    int line = 0;  // the script's line it was read from, counted from 1
};

// A name of the key table, KeyNames: upper case, as KeyCodeOf upper-cases a name before it looks.
struct NamedKey {
    const char* name;
    int code;
};
std::span<const NamedKey> NamedKeys();

// The virtual-key code of a key name ("RETURN", "F1", "LEFT", "Z", ...) or of a number (decimal or
// 0x hexadecimal digits, no sign, two characters or more: a single character names its key). -1 when
// unknown.
int KeyCodeOf(const std::string& name);

// The most bytes a script line may hold before its newline: far more than an event or a note needs,
// while a file that is no script (a device, a binary) is refused after this much instead of being read
// whole as one line.
inline constexpr size_t kLongestScriptLine = 1000;

// "TURN down KEY", "TURN up KEY" or "TURN joy X Y BUTTONS" per line, TURN from 1, into events in the
// script's order; blank lines and lines starting with '#' are skipped, and so is a UTF-8 byte-order
// mark before the first line. False with a message naming the line on the first bad one (also one
// longer than kLongestScriptLine, said once that much is read) and quoting its first 80 characters
// as the terminal would show them (plat::Quote); or naming the line it was reading when the stream
// failed.
bool ParseInputScript(std::istream& in, std::vector<InputEvent>& out, std::string& error);

// The script in the file at path; false with a message when it cannot be opened (with the system's
// words for why), cannot be read or a line is bad.
bool ReadInputScript(const std::string& path, std::vector<InputEvent>& out, std::string& error);

// The script's turns against the run's: each line's no earlier than the line's before it, and none
// after the last turn, which could never come. False with a message naming the first line that is not.
bool CheckScriptTurns(const std::vector<InputEvent>& events, int lastTurn, std::string& error);

}  // namespace runner
