#include "platform/key_translation.h"

#include "platform/layout_keys.h"

namespace plat {

VirtualKey TranslateKey(int place, uint32_t keycode, bool latinLayout) {
    if (const int letterOrDigit = LetterOrDigitKey(keycode, place, latinLayout)) return {letterOrDigit};
    return NamedKey(keycode);
}

VirtualKey KeyTranslator::Press(int place, uint32_t keycode, bool latinLayout, bool) {
    return TranslateKey(place, keycode, latinLayout);
}

VirtualKey KeyTranslator::Release(int place, uint32_t keycode, bool latinLayout) {
    return TranslateKey(place, keycode, latinLayout);
}

}  // namespace plat
