// Every test starts from the state a fresh process starts in, whichever tests ran before it in the
// same process: test_main runs StartFromCleanState before each test's fixture is made.
#pragma once
#include <cstring>

namespace testsupport {

// Releases what the engine holds, makes a fresh headless machine current and puts the engine's
// globals back to their start values; then runs the steps added by AddCleanStateStep.
void StartFromCleanState();

// A further step of StartFromCleanState (the game's tests add the game's). Returns true, so that a
// file can add its step when its statics are made.
bool AddCleanStateStep(void (*step)());

// A global of plain data back to the zero bytes it starts with.
template <typename T>
void Zero(T& value) {
    std::memset(&value, 0, sizeof value);
}

}  // namespace testsupport
