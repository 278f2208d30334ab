/*
 * Fills SineTable with the sine of i * 2π / 360 for each index, scaled by 360 and truncated.
 */
#include <cmath>

#include "engine/draw/blend.h"
#include "engine/draw/draw.h"

int32_t SineTable[SineTableSize];

void kuDraw::BuildSineTable() {
    for (int i = 0; i < SineTableSize; ++i)
        SineTable[i] = static_cast<int32_t>(std::sin(i * 3.14159265358979323846 * 2 / 360) * 360.0);
}
