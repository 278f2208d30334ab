// Joysticks: directions against the calibrated centre, buttons, edge states, charges and ramps,
// sticks plugged in late or pulled out.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/draw/draw.h"
#include "engine/input/input.h"
#include "engine/system/system.h"
#include "engine_fixture.h"
#include "platform/headless_joystick.h"
#include "platform/joystick.h"

namespace {

using plat::headless::SetJoystick;
using plat::headless::UnplugJoystick;

// Stick 0 rests at 32767 when StartDisplay calibrates, so its centre starts there; stick 1 starts
// unplugged.
class JoystickTest : public EngineTest {
protected:
    // Stick 0 resting at the centre when the display (and with it the input) starts.
    void SetUp() override {
        EngineTest::SetUp();
        SetJoystick(0, 32767, 32767);
        UnplugJoystick(1);
        StartDisplay();
    }
    static std::pair<int, int> Dir(int stick) {
        // Starting at 9 makes an output that Direction leaves unwritten fail instead of passing as
        // 0.
        int x = 9, y = 9;
        kuInput::Direction(stick, x, y);
        return {x, y};
    }
};

TEST_F(JoystickTest, DirectionsAreReadAgainstTheCalibratedCentre) {
    struct Case {
        uint32_t centre;  // where the stick rested at calibration
        uint32_t position;
        int expected;
    };
    // The dead zone spans half the centre value on either side.
    const Case cases[] = {
        {32767, 0, -1},    {32767, 16383, -1}, {32767, 16384, 0},  {32767, 32767, 0}, {32767, 49149, 0},
        {32767, 49150, 1}, {32767, 65535, 1},  {30000, 15000, -1}, {30000, 15001, 0}, {30000, 44999, 0},
        {30000, 45000, 1}, {40000, 20001, 0},  {40000, 20000, -1}, {40000, 59999, 0}, {40000, 60000, 1},
    };
    // One axis moves at a time while the other rests at the centre, which must read 0. With centre
    // 32767 (half 16383 by integer division), -1 reaches up to 16383 and +1 starts at 32767 +
    // 16383 = 49150; with centre 30000 the edges are 15000 and 45000.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "centre " << c.centre << ", at " << c.position);
        SetJoystick(0, c.centre, c.centre);
        kuInput::Calibrate();
        SetJoystick(0, c.position, c.centre);
        EXPECT_EQ(Dir(0), std::make_pair(c.expected, 0));
        SetJoystick(0, c.centre, c.position);
        EXPECT_EQ(Dir(0), std::make_pair(0, c.expected));
    }
}

// y 0 is up: the top row gives 7 8 9, the centre 5, the bottom row 1 2 3, as on a numeric keypad.
TEST_F(JoystickTest, DirectionKeysFollowTheNumericKeypad) {
    const struct {
        uint32_t x, y;
        int key;
    } cases[] = {
        {0, 0, 7},         {32767, 0, 8}, {65535, 0, 9},     {0, 32767, 4},     {32767, 32767, 5},
        {65535, 32767, 6}, {0, 65535, 1}, {32767, 65535, 2}, {65535, 65535, 3},
    };
    for (const auto& c : cases) {
        SetJoystick(0, c.x, c.y);
        EXPECT_EQ(kuInput::DirectionKey(0), c.key) << c.x << "," << c.y;
    }
    EXPECT_EQ(kuInput::DirectionKey(1), 5);  // no stick 1
}

TEST_F(JoystickTest, AnAbsentStickReadsCentredWithNothingPressed) {
    // Every output starts at 7 so that an output left unwritten shows up.
    int x = 7, y = 7, buttons[4] = {7, 7, 7, 7};
    EXPECT_EQ(Dir(1), std::make_pair(0, 0));
    kuInput::Axes(1, x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(0, 0));
    kuInput::Buttons(1, buttons);
    for (int b : buttons) EXPECT_EQ(b, 0);
    for (int n = 1; n <= 32; ++n) EXPECT_EQ(kuInput::Button(1, n), 0);
    int cx = 7, cy = 7;
    kuInput::GetCenter(1, cx, cy);
    EXPECT_EQ(std::make_pair(cx, cy), std::make_pair(0, 0));
}

TEST_F(JoystickTest, AStickPluggedInLaterTakesItsCentreWhenItAppears) {
    // Read first at (30000, 31000), stick 1 takes that as its centre; 45000 is 30000 + 15000, the
    // first position that reads +1.
    SetJoystick(1, 30000, 31000);             // resting a little off the ideal centre
    EXPECT_EQ(Dir(1), std::make_pair(0, 0));  // no drift
    int cx = 0, cy = 0;
    kuInput::GetCenter(1, cx, cy);
    EXPECT_EQ(std::make_pair(cx, cy), std::make_pair(30000, 31000));
    SetJoystick(1, 45000, 31000);
    EXPECT_EQ(Dir(1), std::make_pair(1, 0));
}

TEST_F(JoystickTest, AStickPulledOutReadsCentredAndIsCalibratedAgainOnItsReturn) {
    // Pushed fully with four buttons held, then pulled out: it must read centred and released,
    // with nothing kept from before.
    SetJoystick(0, 0, 65535, 0b1111);
    UnplugJoystick(0);
    EXPECT_EQ(Dir(0), std::make_pair(0, 0));
    EXPECT_EQ(kuInput::Button(0, 1), 0);
    // Back, resting elsewhere: that is its centre now.
    SetJoystick(0, 20000, 20000);
    EXPECT_EQ(Dir(0), std::make_pair(0, 0));
    // 9999 is below half of the new centre 20000, so it reads -1.
    SetJoystick(0, 9999, 20000);
    EXPECT_EQ(Dir(0), std::make_pair(-1, 0));
}

TEST_F(JoystickTest, ButtonsAreBitsOfTheMask) {
    // Button n is bit n - 1, so bits 0, 2 and 31 are buttons 1, 3 and 32; Buttons fills only
    // buttons 1 to 4.
    SetJoystick(0, 32767, 32767, (1u << 0) | (1u << 2) | (1u << 31));
    EXPECT_EQ(kuInput::Button(0, 1), 1);
    EXPECT_EQ(kuInput::Button(0, 2), 0);
    EXPECT_EQ(kuInput::Button(0, 3), 1);
    EXPECT_EQ(kuInput::Button(0, 32), 1);
    int buttons[4];
    kuInput::Buttons(0, buttons);
    EXPECT_EQ(std::vector<int>(buttons, buttons + 4), (std::vector<int>{1, 0, 1, 0}));
}

TEST_F(JoystickTest, ButtonNumbersOutsideTheirRangeDoNothing) {
    // All buttons are down and the rates are set with frames of 1 s, so any valid update would
    // change the stored state. The memcmp shows that out-of-range buttons (1..4 for states and
    // charges, 1..32 for Button) and sticks -1 and 2 touched nothing.
    SetJoystick(0, 32767, 32767, 0xFFFFFFFF);
    FrameSeconds = 1;
    kuInput::SetRates(0, 10, 50);
    const JoystickState before = JoystickStates[0];
    for (int n : {0, -1, 5, 100, -100000}) {
        EXPECT_EQ(kuInput::ButtonState(0, n), 0) << n;
        EXPECT_EQ(kuInput::ButtonCharge(0, n), 0) << n;
    }
    for (int n : {0, 33, -1, 64}) EXPECT_EQ(kuInput::Button(0, n), 0) << n;
    for (int stick : {-1, 2}) {
        EXPECT_EQ(kuInput::ButtonState(stick, 1), 0);
        EXPECT_EQ(kuInput::Button(stick, 1), 0);
    }
    EXPECT_EQ(std::memcmp(&before, &JoystickStates[0], sizeof before), 0);
}

TEST_F(JoystickTest, EdgeStatesStepThroughPressHoldAndRelease) {
    const struct {
        bool down;
        int state;
    } polls[] = {{true, 1}, {true, 3}, {false, 2}, {false, 0}, {true, 1}, {false, 2}, {true, 3}};
    for (const auto& p : polls) {
        SetJoystick(0, 32767, 32767, p.down ? 0b10 : 0);
        EXPECT_EQ(kuInput::ButtonState(0, 2), p.state);
    }
    // While keys are being captured every state reads 0.
    KeyCaptureMode = 1;
    EXPECT_EQ(kuInput::ButtonState(0, 2), 0);
    KeyCaptureMode = 0;
    // A stick that does not answer reads 0 and keeps its stored state.
    SetJoystick(0, 32767, 32767, 0b10);
    EXPECT_EQ(kuInput::ButtonState(0, 2), 1);
    UnplugJoystick(0);
    int states[4];
    kuInput::ButtonStates(0, states);
    EXPECT_EQ(states[1], 0);
    EXPECT_EQ(JoystickStates[0].edgeState[1], 1);
}

TEST_F(JoystickTest, ChargeGrowsWhileHeldAndDropsOnRelease) {
    // A rate of 50 with frames of 0.5 s adds 25 per call, capped at 100.
    kuInput::SetRates(0, 0, 50);
    FrameSeconds = 0.5f;
    SetJoystick(0, 32767, 32767, 0b1);
    std::vector<int> charges;
    for (int i = 0; i < 6; ++i) charges.push_back(kuInput::ButtonCharge(0, 1));
    EXPECT_EQ(charges, (std::vector<int>{25, 50, 75, 100, 100, 100}));
    SetJoystick(0, 32767, 32767, 0);
    EXPECT_EQ(kuInput::ButtonCharge(0, 1), 0);
}

TEST_F(JoystickTest, RampsBuildWhilePushedAndFallBackToRest) {
    // With an axis rate of 100 and frames of 0.25 s, each call moves a ramp 25 toward the stick's
    // direction. x pushed right climbs to 100 and y pushed up falls to -100; RampAxes returns y.
    kuInput::SetRates(0, 100, 0);
    FrameSeconds = 0.25f;
    int x, y;
    SetJoystick(0, 65535, 0);
    std::vector<std::pair<int, int>> ramps;
    for (int i = 0; i < 5; ++i) {
        const int result = kuInput::RampAxes(0, x, y);
        EXPECT_EQ(result, y);
        ramps.emplace_back(x, y);
    }
    EXPECT_EQ(ramps, (std::vector<std::pair<int, int>>{{25, -25}, {50, -50}, {75, -75}, {100, -100}, {100, -100}}));
    // Back at rest, a ramp falls by the same 25 per call. The 2 s frame would take off 200, but
    // the ramps stop at 0.
    SetJoystick(0, 32767, 32767);
    kuInput::RampAxes(0, x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(75, -75));
    FrameSeconds = 2;
    kuInput::RampAxes(0, x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(0, 0));
    kuInput::Clear();
    EXPECT_EQ(JoystickStates[0].rampX, 0);
    EXPECT_EQ(JoystickStates[0].axisRate, 100);  // rates stay
}

TEST_F(JoystickTest, InitToldTheSystemAndCalibrated) {
    // Starting the display told the system of the joystick configuration at least once, and took
    // the fixture's resting place as stick 0's centre.
    EXPECT_GE(plat::headless::JoyConfigChanges(), 1);
    int cx, cy;
    kuInput::GetCenter(0, cx, cy);
    EXPECT_EQ(std::make_pair(cx, cy), std::make_pair(32767, 32767));
}

}  // namespace
