// Joysticks 0 and 1: directions against the centre taken when each stick is first seen, buttons
// as pressed now, as edge states or as charges, and axes raw or ramped.
#pragma once
#include <cstdint>

constexpr int JoystickCount = 2;
constexpr int JoystickButtons = 4;

struct JoystickState {
    float rampX, rampY;                  // -100 to 100
    float axisRate;                      // ramp units per second
    float charge[JoystickButtons];       // 0 to 100
    float chargeRate;                    // charge units per second
    int32_t edgeState[JoystickButtons];  // 0 up, 1 just pressed, 3 held, 2 just released
};
extern JoystickState JoystickStates[JoystickCount];
extern int32_t JoystickCenterX[JoystickCount];
extern int32_t JoystickCenterY[JoystickCount];
// 1 while the stick answered at the last look: a stick that answers again after a gap (plugged
// in after start-up, or plugged back) takes its centre anew.
extern int32_t JoystickPresent[JoystickCount];

namespace kuInput {
int Init();
void Calibrate();
void Clear();
void SetRates(int stick, float axisRate, float chargeRate);
void GetCenter(int stick, int& x, int& y);
int Button(int stick, int button);
int ButtonState(int stick, int button);
void Buttons(int stick, int out[JoystickButtons]);
void ButtonStates(int stick, int out[JoystickButtons]);
int ButtonCharge(int stick, int button);
void ButtonCharges(int stick, int out[JoystickButtons]);
void Direction(int stick, int& x, int& y);
int DirectionKey(int stick);
void Axes(int stick, int& x, int& y);
int RampAxes(int stick, int& x, int& y);
}  // namespace kuInput
