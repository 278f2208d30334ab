// The words the command line and the script are written in: their numbers (turns, key codes,
// joystick readings), the upper case their names are matched in (Upper: key names, the script's
// verbs), and the one way the runner's parsers fail (Fail: a message in `error` and false).
#pragma once
#include <limits>
#include <string>

namespace runner {

// A turn of the script, --shots or --state beyond an int, however many digits it has, is read as this
// one: past any run's last turn.
inline constexpr int kPastEveryRun = std::numeric_limits<int>::max();

inline bool Fail(std::string& error, const std::string& message) {
    error = message;
    return false;
}

std::string Upper(std::string s);

// The most WholeNumber reads: every number of up to 18 digits, which a long long always holds.
inline constexpr long long kMostWholeNumber = 999'999'999'999'999'999;

// A whole non-negative decimal number up to kMostWholeNumber, or -1.
long long WholeNumber(const std::string& s);

// A whole non-negative number, in decimal or after "0x" in hexadecimal (digits only: no sign), or -1.
long long Number(const std::string& s);

// A turn's number (turns count from 1), or 0 when the text is none. A number beyond an int, however
// many digits it has, is kPastEveryRun, which the checks against --frames then find past the last
// turn; `written` holds its digits, without leading zeros, for their message.
int TurnNumber(const std::string& s, std::string& written);

// A turn for a message: as written when it is beyond an int.
std::string TurnText(int turn, const std::string& written);

}  // namespace runner
