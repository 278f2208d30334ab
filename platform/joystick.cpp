/*
 * Joystick queries are answered by the installed JoystickSource, or by the built-in headless table
 * when none is set; tests fill that table through the headless functions. GetJoyPosition fills its
 * output centred first, so an error leaves centred axes and no buttons; on success it copies what
 * the source read and counts the set bits of the button mask.
 */
#include "platform/joystick.h"

#include <bit>

#include "platform/headless_joystick.h"

namespace plat {

namespace {

class HeadlessSticks final : public JoystickSource {
public:
    bool Read(unsigned stick, JoyInfo& out) override {
        if (stick >= JoystickSlots || !attached[stick]) return false;
        out = state[stick];
        return true;
    }
    unsigned Count() override { return (attached[0] ? 1u : 0u) + (attached[1] ? 1u : 0u); }
    void ConfigChanged() override { ++configChanges; }

    bool attached[JoystickSlots] = {};
    JoyInfo state[JoystickSlots];
    int configChanges = 0;
};

HeadlessSticks g_headless;
JoystickSource* g_source = nullptr;

// SetJoystickSource(nullptr) falls back to the headless table again.
JoystickSource& Source() { return g_source ? *g_source : g_headless; }

JoyInfo Centred() {
    JoyInfo info;
    info.x = info.y = info.z = info.r = info.u = info.v = JoyAxisCentre;
    return info;
}

}  // namespace

uint32_t GetJoyPosition(unsigned stick, JoyInfo& out) {
    out = Centred();
    if (stick >= JoystickSlots) return JoyErrorParms;
    JoyInfo read;
    if (!Source().Read(stick, read)) return JoyErrorUnplugged;
    out = read;
    // For example, buttons 0b101 (buttons 1 and 3) gives buttonNumber 2.
    out.buttonNumber = static_cast<uint32_t>(std::popcount(out.buttons));
    return JoyNoError;
}

unsigned JoystickCount() { return Source().Count(); }

void JoyConfigChanged() { Source().ConfigChanged(); }

void SetJoystickSource(JoystickSource* source) { g_source = source; }

namespace headless {

void SetJoystick(unsigned stick, uint32_t x, uint32_t y, uint32_t buttons) {
    if (stick >= JoystickSlots) return;
    // Starting from centred keeps z, r, u and v at 32767 and pov at its centred default; only x, y
    // and buttons come from the test.
    JoyInfo info = Centred();
    info.x = x;
    info.y = y;
    info.buttons = buttons;
    g_headless.state[stick] = info;
    g_headless.attached[stick] = true;
}

void UnplugJoystick(unsigned stick) {
    if (stick < JoystickSlots) g_headless.attached[stick] = false;
}

int JoyConfigChanges() { return g_headless.configChanges; }

}  // namespace headless

}  // namespace plat
