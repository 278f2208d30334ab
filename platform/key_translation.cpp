/*
 * Letters and digits are resolved first, and anything else falls to the named-key table.
 * KeyTranslator records what each place went down as, so repeats and the release report that key
 * even if the layout changed meanwhile.
 */
#include "platform/key_translation.h"

#include "platform/layout_keys.h"

namespace plat {

VirtualKey TranslateKey(int place, uint32_t keycode, bool latinLayout) {
    if (const int letterOrDigit = LetterOrDigitKey(keycode, place, latinLayout)) return {letterOrDigit};
    return NamedKey(keycode);
}

KeyTranslator::Held* KeyTranslator::At(int place) {
    // Places outside 0 to 511 get no record, so they are translated afresh on every press and
    // release.
    return place >= 0 && static_cast<size_t>(place) < held_.size() ? &held_[static_cast<size_t>(place)] : nullptr;
}

VirtualKey KeyTranslator::Press(int place, uint32_t keycode, bool latinLayout, bool repeat) {
    Held* held = At(place);
    if (held && held->down && repeat) return held->key;
    const VirtualKey key = TranslateKey(place, keycode, latinLayout);
    if (held) *held = {true, key};
    return key;
}

VirtualKey KeyTranslator::Release(int place, uint32_t keycode, bool latinLayout) {
    Held* held = At(place);
    if (!held || !held->down) return TranslateKey(place, keycode, latinLayout);
    const VirtualKey key = held->key;
    *held = {};
    return key;
}

}  // namespace plat
