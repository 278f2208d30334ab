// The headless runner's input script on any text, and the check of its turns against a run's.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "runner/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<runner::InputEvent> events;
    std::string error;
    const bool ok = runner::ParseInputScript(in, events, error);
    if (ok != error.empty()) __builtin_trap();
    if (!ok) return 0;
    // A script taken has no line longer than the longest.
    size_t lineStart = 0;
    for (size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] != '\n') continue;
        if (i - lineStart > runner::kLongestScriptLine) __builtin_trap();
        lineStart = i + 1;
    }
    // In the script's order, each with its line, every turn from 1, every key a virtual-key code.
    for (size_t i = 0; i < events.size(); ++i) {
        const runner::InputEvent& e = events[i];
        if (e.turn < 1 || e.line < 1 || (i > 0 && e.line <= events[i - 1].line)) __builtin_trap();
        if (e.kind != runner::InputEvent::Kind::Joy && (e.key < 0 || e.key > 0xFF)) __builtin_trap();
    }
    // The check takes the script exactly when its turns never go back and none is past the last, which
    // is here the highest turn, or one less every other time.
    int highest = 0;
    for (const runner::InputEvent& e : events) highest = std::max(highest, e.turn);
    const int last = highest - static_cast<int>(size % 2);
    bool fits = true;
    for (size_t i = 0; i < events.size(); ++i)
        fits = fits && events[i].turn <= last && (i == 0 || events[i].turn >= events[i - 1].turn);
    std::string turnsError;
    const bool taken = runner::CheckScriptTurns(events, last, turnsError);
    if (taken != fits || taken != turnsError.empty()) __builtin_trap();
    return 0;
}
