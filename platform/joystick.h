// Joysticks 0 and 1, read at the moment of the call: axes from 0 to 65535 with the centre near
// 32767, buttons as a bit mask.
#pragma once
#include <cstdint>

namespace plat {

struct JoyInfo {
    uint32_t x = 0, y = 0, z = 0, r = 0, u = 0, v = 0;
    uint32_t buttons = 0;       // bit n: button n + 1 pressed
    uint32_t buttonNumber = 0;  // how many buttons are pressed
    uint32_t pov = 0xFFFF;      // point of view in hundredths of a degree; 0xFFFF centred
};

enum : uint32_t {
    JoyNoError = 0,
    JoyErrorParms = 165,      // no such stick number
    JoyErrorUnplugged = 167,  // nothing attached there now
};

constexpr unsigned JoystickSlots = 2;
constexpr uint32_t JoyAxisCentre = 32767;

// JoyNoError with out filled, or an error with out centred and no buttons.
uint32_t GetJoyPosition(unsigned stick, JoyInfo& out);
// Sticks attached now.
unsigned JoystickCount();
// Tells the joystick service that the sticks may have changed (it looks again).
void JoyConfigChanged();

// Where the sticks' states come from: the real backend installs one; without it the headless
// table that tests set answers.
class JoystickSource {
public:
    virtual bool Read(unsigned stick, JoyInfo& out) = 0;
    virtual unsigned Count() = 0;
    virtual void ConfigChanged() {}

protected:
    ~JoystickSource() = default;
};
void SetJoystickSource(JoystickSource* source);

}  // namespace plat
