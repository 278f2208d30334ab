#include "platform/layout_keys.h"

#include <algorithm>

namespace plat {

namespace {

constexpr int kUsageA = 4, kUsageZ = 29, kUsage1 = 30, kUsage9 = 38, kUsage0 = 39;

bool IsLatinLetter(uint32_t character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

int KeyAtPlace(int place) {
    if (place >= kUsageA && place <= kUsageZ) return 'A' + (place - kUsageA);
    if (place >= kUsage1 && place <= kUsage9) return '1' + (place - kUsage1);
    if (place == kUsage0) return '0';
    return 0;
}

}  // namespace

bool HasLatinLetters(std::span<const uint32_t, 26> letterBlock) {
    return std::any_of(letterBlock.begin(), letterBlock.end(), IsLatinLetter);
}

int LetterOrDigitKey(uint32_t character, int place, bool latinLayout) {
    if (character >= 'a' && character <= 'z') return 'A' + static_cast<int>(character - 'a');
    if (character >= 'A' && character <= 'Z') return static_cast<int>(character);
    if (character >= '0' && character <= '9') return static_cast<int>(character);
    // A Latin layout's other keys are what they give (punctuation, its own letters such as 'é'),
    // wherever they lie.
    return latinLayout ? 0 : KeyAtPlace(place);
}

}  // namespace plat
