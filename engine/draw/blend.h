// Lookup tables built once by the display start-up, and the blended blits that use them.
#pragma once
#include <cstdint>

constexpr int SineTableSize = 450;
// Whole degrees 0 to 449: sin(i) * 360, truncated; the cosine of a is entry a + 90.
extern int32_t SineTable[SineTableSize];
