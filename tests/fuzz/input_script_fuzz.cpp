// The headless runner's input script on any text.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "runner/runner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<runner::InputEvent> events;
    std::string error;
    const bool ok = runner::ParseInputScript(in, events, error);
    if (ok != error.empty()) __builtin_trap();
    if (!ok) return 0;  // what was read up to the bad line is left unsorted
    // In turn order, every turn a number the script could hold.
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].turn < 0 || (i > 0 && events[i].turn < events[i - 1].turn)) __builtin_trap();
    return 0;
}
