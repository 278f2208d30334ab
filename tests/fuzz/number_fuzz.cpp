// A number file read back; any text gives a number, and what was read survives a save and load.
#include <cstddef>
#include <cstdint>

#include "engine/system/system.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::WriteInput("NUMBER.TXT", data, size);
    const int value = kuSystem::LoadNumber("NUMBER.TXT");
    if (kuSystem::SaveNumber("NUMBER.TXT", value) != 0 || kuSystem::LoadNumber("NUMBER.TXT") != value)
        __builtin_trap();
    return 0;
}
