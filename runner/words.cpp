/*
 * Reads the runner's numbers from text with no sign and no exceptions: decimal through
 * WholeNumber, "0x" hexadecimal through Number, and turns through TurnNumber. Failure gives -1, or
 * 0 for a turn.
 */
#include "runner/words.h"

#include <cctype>
#include <charconv>
#include <system_error>

namespace runner {

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

long long WholeNumber(const std::string& s) {
    if (s.empty() || s.size() > 18) return -1;  // the digits of kMostWholeNumber
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

long long Number(const std::string& s) {
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        unsigned long long v = 0;
        const char* const end = s.data() + s.size();
        const auto [stop, result] = std::from_chars(s.data() + 2, end, v, 16);
        // The top-bit test keeps values above the long long range, such as 0x8000000000000000,
        // from turning negative. from_chars itself fails past 64 bits, and a trailing non-digit
        // leaves stop short of end.
        return result == std::errc() && stop == end && v <= 0x7FFFFFFFFFFFFFFFULL ? static_cast<long long>(v) : -1;
    }
    return WholeNumber(s);
}

int TurnNumber(const std::string& s, std::string& written) {
    written.clear();
    const size_t first = s.find_first_not_of('0');
    const std::string digits = first == std::string::npos ? "" : s.substr(first);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    // Ten digits always fit a long long. So "2147483646" comes back as that int, while
    // "2147483647" or more, or 11 digits and up, gives kPastEveryRun with written set.
    if (digits.size() <= 10 && WholeNumber(digits) < kPastEveryRun) return static_cast<int>(WholeNumber(digits));
    written = digits;
    return kPastEveryRun;
}

std::string TurnText(int turn, const std::string& written) { return written.empty() ? std::to_string(turn) : written; }

}  // namespace runner
