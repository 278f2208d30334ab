/*
 * Reads joysticks 0 and 1 through the platform joystick call and turns each reading into buttons,
 * directions and ramped axes. Every query reads the stick afresh through Read, which marks a
 * silent stick absent and takes a new centre when it answers again. The edge states, charges and
 * ramps live in JoystickStates and move one step per call: charges and ramps by FrameSeconds, edge
 * states through kuSystem::NextKeyState. Each should therefore be called once per frame.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "platform/joystick.h"

JoystickState JoystickStates[JoystickCount];
int32_t JoystickCenterX[JoystickCount];
int32_t JoystickCenterY[JoystickCount];
int32_t JoystickPresent[JoystickCount];

namespace {

// Sticks are numbered from 0, buttons from 1.
bool ValidStick(int stick) { return stick >= 0 && stick < JoystickCount; }
bool ValidButton(int button) { return button >= 1 && button <= JoystickButtons; }

// Whatever the stick reads at this moment becomes its centre, so it must be at rest when this
// runs.
void TakeCentre(int stick, const plat::JoyInfo& info) {
    JoystickCenterX[stick] = static_cast<int32_t>(info.x);
    JoystickCenterY[stick] = static_cast<int32_t>(info.y);
    JoystickPresent[stick] = 1;
}

// The stick's state now; false (a centred stick with nothing pressed) when it does not answer.
// A stick that answers after not answering is calibrated on the spot, so that one plugged in
// after start-up does not steer against a centre of 0.
bool Read(int stick, plat::JoyInfo& info) {
    if (!ValidStick(stick)) return false;
    if (plat::GetJoyPosition(static_cast<unsigned>(stick), info) != plat::JoyNoError) {
        JoystickPresent[stick] = 0;
        return false;
    }
    // Only the first answer after a silence recalibrates; a stick that keeps answering keeps its
    // centre.
    if (!JoystickPresent[stick]) TakeCentre(stick, info);
    return true;
}

// -1, 0 or +1: pushed below half the centre value, or above one and a half times it.
int AxisDirection(int32_t centre, int32_t position) {
    // The thresholds scale with the centre, not with the axis range. A centre of 32767 gives -1 at
    // 16383 or less and +1 at 49150 or more.
    if (position <= centre / 2) return -1;
    if (position >= centre + centre / 2) return 1;
    return 0;
}

// Button n is bit n - 1 of the reading.
bool Pressed(const plat::JoyInfo& info, int button) { return (info.buttons >> (button - 1)) & 1u; }

// The charge builds while the button is held, is capped at 100 and drops straight to 0 on release;
// the result is truncated. At chargeRate 50 and 1/60 s frames, it returns 1 after two frames and
// reaches 100 after two seconds.
int NextCharge(float& charge, float rate, bool down) {
    charge = down ? std::min(charge + rate * FrameSeconds, 100.0f) : 0.0f;
    return static_cast<int>(charge);
}

// When pushed, the ramp moves toward ±100 by one frame's step. When released, it falls back toward
// 0 by the same step and stops there rather than overshooting. Pushing the other way carries it
// through zero at that rate.
void Ramp(float& ramp, float rate, int direction) {
    const float step = rate * FrameSeconds;
    if (direction != 0) {
        ramp = std::clamp(ramp + step * static_cast<float>(direction), -100.0f, 100.0f);
    } else if (ramp > 0) {
        ramp = std::max(ramp - step, 0.0f);
    } else if (ramp < 0) {
        ramp = std::min(ramp + step, 0.0f);
    }
}

}  // namespace

// JoyConfigChanged is called before the centres are read. Resetting the states also zeroes both
// rates, so ramps and charges stay at 0 until SetRates.
int kuInput::Init() {
    plat::JoyConfigChanged();
    Calibrate();
    for (JoystickState& s : JoystickStates) s = JoystickState{};
    return 1;
}

// A stick that does not answer gets centre 0 and is marked absent, so Read calibrates it when it
// first answers.
void kuInput::Calibrate() {
    for (int stick = 0; stick < JoystickCount; ++stick) {
        plat::JoyInfo info;
        if (plat::GetJoyPosition(static_cast<unsigned>(stick), info) == plat::JoyNoError) {
            TakeCentre(stick, info);
        } else {
            JoystickCenterX[stick] = JoystickCenterY[stick] = 0;
            JoystickPresent[stick] = 0;
        }
    }
}

// Edge states and rates are kept.
void kuInput::Clear() {
    for (JoystickState& s : JoystickStates) {
        s.rampX = s.rampY = 0;
        for (float& c : s.charge) c = 0;
    }
}

void kuInput::SetRates(int stick, float axisRate, float chargeRate) {
    if (!ValidStick(stick)) return;
    JoystickStates[stick].axisRate = axisRate;
    JoystickStates[stick].chargeRate = chargeRate;
}

// A stick number out of range gives 0, 0.
void kuInput::GetCenter(int stick, int& x, int& y) {
    x = ValidStick(stick) ? JoystickCenterX[stick] : 0;
    y = ValidStick(stick) ? JoystickCenterY[stick] : 0;
}

int kuInput::Button(int stick, int button) {
    plat::JoyInfo info;
    // Button keeps no state per button, so it accepts any of the reading's 32 bits rather than
    // only the first JoystickButtons.
    if (button < 1 || button > 32 || !Read(stick, info)) return 0;
    return Pressed(info, button) ? 1 : 0;
}

int kuInput::ButtonState(int stick, int button) {
    plat::JoyInfo info;
    if (!ValidButton(button) || !Read(stick, info)) return 0;
    // A silent stick returns 0 and leaves the edge state where it was.
    return kuSystem::NextKeyState(JoystickStates[stick].edgeState[button - 1], Pressed(info, button));
}

void kuInput::Buttons(int stick, int out[JoystickButtons]) {
    plat::JoyInfo info;
    const bool answered = Read(stick, info);
    // A stick that does not answer reports every button up.
    for (int i = 0; i < JoystickButtons; ++i) out[i] = answered && Pressed(info, i + 1) ? 1 : 0;
}

void kuInput::ButtonStates(int stick, int out[JoystickButtons]) {
    plat::JoyInfo info;
    const bool answered = Read(stick, info);
    for (int i = 0; i < JoystickButtons; ++i)
        out[i] = answered ? kuSystem::NextKeyState(JoystickStates[stick].edgeState[i], Pressed(info, i + 1)) : 0;
}

int kuInput::ButtonCharge(int stick, int button) {
    plat::JoyInfo info;
    if (!ValidButton(button) || !Read(stick, info)) return 0;
    JoystickState& s = JoystickStates[stick];
    // Each call adds one frame's worth, so calling more than once a frame builds the charge
    // faster.
    return NextCharge(s.charge[button - 1], s.chargeRate, Pressed(info, button));
}

void kuInput::ButtonCharges(int stick, int out[JoystickButtons]) {
    plat::JoyInfo info;
    const bool answered = Read(stick, info);
    for (int i = 0; i < JoystickButtons; ++i) {
        out[i] = answered ? NextCharge(JoystickStates[stick].charge[i], JoystickStates[stick].chargeRate,
                                       Pressed(info, i + 1))
                          : 0;
    }
}

void kuInput::Direction(int stick, int& x, int& y) {
    x = y = 0;
    plat::JoyInfo info;
    if (!Read(stick, info)) return;
    x = AxisDirection(JoystickCenterX[stick], static_cast<int32_t>(info.x));
    y = AxisDirection(JoystickCenterY[stick], static_cast<int32_t>(info.y));
}

int kuInput::DirectionKey(int stick) {
    int x, y;
    Direction(stick, x, y);
    // The numeric keypad: 7 8 9 above, 4 5 6 level, 1 2 3 below.
    return 5 + x - 3 * y;
}

// The raw positions, not taken relative to the centre.
void kuInput::Axes(int stick, int& x, int& y) {
    x = y = 0;
    plat::JoyInfo info;
    if (!Read(stick, info)) return;
    x = static_cast<int>(info.x);
    y = static_cast<int>(info.y);
}

int kuInput::RampAxes(int stick, int& x, int& y) {
    x = y = 0;
    plat::JoyInfo info;
    if (!Read(stick, info)) return 0;
    JoystickState& s = JoystickStates[stick];
    // Each call moves both ramps by one frame's step.
    Ramp(s.rampX, s.axisRate, AxisDirection(JoystickCenterX[stick], static_cast<int32_t>(info.x)));
    Ramp(s.rampY, s.axisRate, AxisDirection(JoystickCenterY[stick], static_cast<int32_t>(info.y)));
    x = static_cast<int>(s.rampX);
    y = static_cast<int>(s.rampY);
    return y;
}
