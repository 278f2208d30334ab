// The player's controls: keyboard key states, the joystick, the speed and bank they command, the
// scenery push, the fire chain and the start of a bomb.
#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/input/input.h"
#include "engine/system/system.h"
#include "engine_fixture.h"
#include "platform/headless.h"
#include "platform/headless_joystick.h"
#include "platform/system.h"
#include "play/input.h"
#include "state/background.h"
#include "state/state.h"

namespace {

// kCentre is the stick position on each axis that moves nothing.
constexpr uint32_t kCentre = 32767;

// Each test starts with the stick centred, the display started, ship 1, and fire and bombs
// enabled.
class PlayerInputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        plat::headless::SetJoystick(0, kCentre, kCentre);
        StartDisplay();
        ShipType = 1;
        FireEnabled = 1;
        BombEnabled = 1;
    }

    static void Hold(std::initializer_list<int> keys) {
        for (int key : keys) plat::headless::PressKey(key);
    }
    static void Release(std::initializer_list<int> keys) {
        for (int key : keys) plat::headless::ReleaseKey(key);
    }

    // One frame of the controls as the stage runs them, the speed cleared first as the move does.
    static void Frame() {
        plat::Message msg;
        while (plat::PeekMessage(msg)) plat::DispatchMessage(msg);
        PlayerVX = 0;
        PlayerVY = 0;
        HandleKeyboardInput();
        // The joystick runs after the keyboard, so on any axis the stick moves, its speed replaces
        // the keyboard's.
        HandleJoystickInput();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    // Button bit 1 fires and bit 2 bombs in the tests below.
    static void Stick(uint32_t x, uint32_t y, uint32_t buttons = 0) { plat::headless::SetJoystick(0, x, y, buttons); }
};

// The push every scenery record should carry after a sideways move (left: +; right: -).
struct PushCase {
    int strip;
    float left;
};
// A left move gives each strip's listed push, and a right move gives its negative.
constexpr PushCase kPushes[] = {
    {kBack3PStrip, 50}, {kBack4PStrip, 55}, {kBack5PStrip, 60}, {kBack1PStrip, 50},
    {kBack2PStrip, 55}, {kBack6PStrip, 60}, {kBack7PStrip, 65},
};

// Samples the first record, a middle record and the last record of each strip. The star streaks
// carry 60.
void ExpectPushes(float sign) {
    for (const PushCase& c : kPushes) {
        SCOPED_TRACE(testing::Message() << "strip " << c.strip);
        for (int i : {0, 2500, kBackTilesPerStrip - 1}) EXPECT_EQ(BackgroundStrips[c.strip][i].push, sign * c.left);
    }
    for (int i : {0, 350, kStarStreakCount - 1}) EXPECT_EQ(StarStreaks[i].push, sign * 60.0f);
    // The overlay and the undrawn strip belong to no pushed layer.
    for (int strip : {int(kSpareOverlayStrip), int(kUndrawnStrip)}) {
        EXPECT_EQ(BackgroundStrips[strip][0].push, 0.0f);
        EXPECT_EQ(BackgroundStrips[strip][kBackTilesPerStrip - 1].push, 0.0f);
    }
}

TEST_F(PlayerInputTest, ArrowsActFromTheirSecondHeldFrameAtTheShipsSpeed) {
    struct Case {
        int key;
        int ship;
        float vx, vy;
        int bankStep;
    };
    // Ship 1 moves at 177 and ship 2 at 200. Left banks +1 and right banks -1.
    const Case cases[] = {
        {plat::VK_LEFT, 1, -177, 0, 1},  {plat::VK_RIGHT, 1, 177, 0, -1}, {plat::VK_UP, 1, 0, -177, 0},
        {plat::VK_DOWN, 1, 0, 177, 0},   {plat::VK_LEFT, 2, -200, 0, 1},  {plat::VK_RIGHT, 2, 200, 0, -1},
        {plat::VK_UP, 2, 0, -200, 0},    {plat::VK_DOWN, 2, 0, 200, 0},
        // A ship type without a speed still banks but gets no speed.
        {plat::VK_LEFT, 0, 0, 0, 1},     {plat::VK_DOWN, 3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << ", ship " << c.ship);
        ShipType = c.ship;
        PlayerBankStep = 0;
        Hold({c.key});
        Frame();  // went down: not yet
        EXPECT_EQ(PlayerVX, 0.0f);
        EXPECT_EQ(PlayerVY, 0.0f);
        EXPECT_EQ(PlayerBankStep, 0);
        Frame();  // held
        EXPECT_EQ(PlayerVX, c.vx);
        EXPECT_EQ(PlayerVY, c.vy);
        EXPECT_EQ(PlayerBankStep, c.bankStep);
        // Releasing the key and running two frames lets the next case start with the key fully up.
        Release({c.key});
        Frame();
        Frame();
    }
}

TEST_F(PlayerInputTest, ATapDoesNothingButAPressRightAfterAReleaseActsAtOnce) {
    Hold({plat::VK_LEFT});
    Frame();
    Release({plat::VK_LEFT});
    Frame();  // went up
    EXPECT_EQ(PlayerVX, 0.0f);
    EXPECT_EQ(PlayerBankStep, 0);
    Hold({plat::VK_LEFT});
    Frame();  // down again the frame after the release: already held
    EXPECT_EQ(PlayerVX, -177.0f);
    EXPECT_EQ(PlayerBankStep, 1);
}

TEST_F(PlayerInputTest, SidewaysMovesPushEveryRecordOfEachLayer) {
    Hold({plat::VK_LEFT});
    Frames(2);
    ExpectPushes(+1.0f);
    Release({plat::VK_LEFT});
    Hold({plat::VK_RIGHT});
    Frames(2);
    ExpectPushes(-1.0f);
}

// With opposite keys, the later right and down settings win, and so does the right-hand push.
TEST_F(PlayerInputTest, OppositeKeysTogetherLetRightAndDownWin) {
    Hold({plat::VK_LEFT, plat::VK_RIGHT, plat::VK_UP, plat::VK_DOWN});
    Frames(2);
    EXPECT_EQ(PlayerVX, 177.0f);
    EXPECT_EQ(PlayerVY, 177.0f);
    EXPECT_EQ(PlayerBankStep, -1);
    ExpectPushes(-1.0f);
}

TEST_F(PlayerInputTest, DiagonalKeysSetBothAxes) {
    ShipType = 2;
    Hold({plat::VK_LEFT, plat::VK_UP});
    Frames(2);
    EXPECT_EQ(PlayerVX, -200.0f);
    EXPECT_EQ(PlayerVY, -200.0f);
    EXPECT_EQ(PlayerBankStep, 1);
}

TEST_F(PlayerInputTest, EachHeldFireCommandTicksTheChainOnce) {
    struct Case {
        int ship;
        std::initializer_list<int> keys;
        uint32_t buttons;
        int ticksPerFrame;
    };
    // The keys act from their second held frame, but a button acts at once. For example, Shift, Z
    // and button 1 give 3 * 3 + 1 = 10 ticks over four frames. Ship 2 fires only from Z or the
    // button.
    const Case cases[] = {
        {1, {plat::VK_SHIFT}, 0, 1}, {1, {'Z'}, 0, 1},           {1, {plat::VK_SHIFT, 'Z'}, 0, 2},
        {1, {plat::VK_SHIFT, 'Z'}, 1, 3}, {2, {'Z'}, 0, 1}, {2, {}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ship " << c.ship << ", buttons " << c.buttons << ", keys "
                                        << c.keys.size());
        ShipType = c.ship;
        Ship1FireCounter = 0;
        Ship2FireCounter = 0;
        Hold(c.keys);
        Stick(kCentre, kCentre, c.buttons);
        Frame();  // keys went down: only the button acts
        Frames(3);
        const int buttonTicks = c.buttons ? 1 : 0;
        const int expected = 3 * c.ticksPerFrame + buttonTicks;
        EXPECT_EQ(c.ship == 1 ? Ship1FireCounter : Ship2FireCounter, expected);
        EXPECT_EQ(c.ship == 1 ? Ship2FireCounter : Ship1FireCounter, 0);
        Release(c.keys);
        Stick(kCentre, kCentre, 0);
        Frames(2);
        // Releasing stops the chain where it is.
        EXPECT_EQ(c.ship == 1 ? Ship1FireCounter : Ship2FireCounter, expected);
    }
}

// The first of the two frames is the key going down, so 46 only reaches 47.
TEST_F(PlayerInputTest, TheFireChainWrapsAfterTwelveShots) {
    Ship1FireCounter = 46;
    Hold({plat::VK_SHIFT});
    Frames(2);
    EXPECT_EQ(Ship1FireCounter, 47);
    Frame();
    EXPECT_EQ(Ship1FireCounter, 0);  // 48 is the last tick of a cycle
    Frame();
    EXPECT_EQ(Ship1FireCounter, 1);
    // Two ticks a frame still stop on 48 and wrap there.
    Hold({'Z'});
    Frame();
    Ship1FireCounter = 46;
    Frame();
    EXPECT_EQ(Ship1FireCounter, 0);
    Frame();
    EXPECT_EQ(Ship1FireCounter, 2);
}

TEST_F(PlayerInputTest, NoFireWithoutFireEnabledOrForAnotherShip) {
    struct Case {
        int ship;
        int fireEnabled;
    };
    // The chain stays still when fire is disabled, and for ship types 0 and 3.
    for (const Case& c : {Case{1, 0}, Case{2, 0}, Case{0, 1}, Case{3, 1}}) {
        SCOPED_TRACE(testing::Message() << "ship " << c.ship << ", fire enabled " << c.fireEnabled);
        ShipType = c.ship;
        FireEnabled = c.fireEnabled;
        Hold({plat::VK_SHIFT, 'Z'});
        Stick(kCentre, kCentre, 1);
        Frames(3);
        EXPECT_EQ(Ship1FireCounter, 0);
        EXPECT_EQ(Ship2FireCounter, 0);
        Release({plat::VK_SHIFT, 'Z'});
        Stick(kCentre, kCentre, 0);
        Frames(2);
    }
}

TEST_F(PlayerInputTest, ABombStartsOnceAndStopsTheFireOfTheSameFrame) {
    BombFrame = 7;
    Hold({plat::VK_CONTROL, 'Z', 'X'});
    Frame();
    EXPECT_EQ(BombActive, 0);
    Frame();
    // Starting a bomb clears FireEnabled, BombEnabled and BombFrame.
    EXPECT_EQ(BombActive, 1);
    EXPECT_EQ(FireEnabled, 0);
    EXPECT_EQ(BombEnabled, 0);
    EXPECT_EQ(BombFrame, 0);
    EXPECT_EQ(Ship1FireCounter, 0);  // the "Z" fire came after the Ctrl bomb

    // Shift fires before Ctrl bombs.
    Release({plat::VK_CONTROL, 'Z', 'X'});
    Frames(2);
    BombActive = 0;
    FireEnabled = 1;
    BombEnabled = 1;
    Hold({plat::VK_SHIFT, plat::VK_CONTROL});
    Frames(2);
    EXPECT_EQ(Ship1FireCounter, 1);
    EXPECT_EQ(BombActive, 1);
    // A started bomb blocks further bombs: nothing is restarted.
    BombFrame = 5;
    Frame();
    EXPECT_EQ(BombFrame, 5);
    EXPECT_EQ(Ship1FireCounter, 1);
}

TEST_F(PlayerInputTest, GameOverSilencesTheKeyboardButNotTheStick) {
    GameOver = 1;
    Hold({plat::VK_LEFT, plat::VK_UP, plat::VK_SHIFT, 'Z', plat::VK_CONTROL, 'X'});
    Frames(3);
    EXPECT_EQ(PlayerVX, 0.0f);
    EXPECT_EQ(PlayerVY, 0.0f);
    EXPECT_EQ(PlayerBankStep, 0);
    EXPECT_EQ(Ship1FireCounter, 0);
    EXPECT_EQ(BombActive, 0);
    EXPECT_EQ(StarStreaks[0].push, 0.0f);

    // The stick still moves at ship 1's speed, and button 1 fires in the same frame.
    Stick(65535, 65535, 1);
    Frame();
    EXPECT_EQ(PlayerVX, 177.0f);
    EXPECT_EQ(PlayerVY, 177.0f);
    EXPECT_EQ(PlayerBankStep, -1);
    EXPECT_EQ(Ship1FireCounter, 1);
    Stick(kCentre, kCentre, 2);
    Frame();
    EXPECT_EQ(BombActive, 1);
}

TEST_F(PlayerInputTest, TheStickMovesBeyondHalfTheCentreAndButtonsActAtOnce) {
    struct Case {
        uint32_t x, y;
        float vx, vy;
        int bankStep;
    };
    // Half the centre is 16383.5: a position 16384 or more from the centre moves.
    const Case cases[] = {
        {16383, kCentre, -177, 0, 1}, {16384, kCentre, 0, 0, 0}, {49149, kCentre, 0, 0, 0},
        {49150, kCentre, 177, 0, -1}, {kCentre, 16383, 0, -177, 0}, {kCentre, 16384, 0, 0, 0},
        {kCentre, 49149, 0, 0, 0},    {kCentre, 49150, 0, 177, 0},  {0, 65535, -177, 177, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stick at " << c.x << "," << c.y);
        PlayerBankStep = 0;
        Stick(c.x, c.y);
        Frame();  // a stick needs no second frame
        EXPECT_EQ(PlayerVX, c.vx);
        EXPECT_EQ(PlayerVY, c.vy);
        EXPECT_EQ(PlayerBankStep, c.bankStep);
    }
    Stick(kCentre, kCentre, 1);
    Frame();
    EXPECT_EQ(Ship1FireCounter, 1);
    Stick(kCentre, kCentre, 2);
    Frame();
    EXPECT_EQ(BombActive, 1);
}

TEST_F(PlayerInputTest, TheStickWinsOverTheKeyboardOnTheAxesItMoves) {
    Hold({plat::VK_LEFT, plat::VK_UP});
    // The stick moves x only, so right beats the held Left, including the bank and the push.
    Stick(65535, kCentre);
    Frames(2);
    EXPECT_EQ(PlayerVX, 177.0f);
    EXPECT_EQ(PlayerVY, -177.0f);  // the stick leaves y to the keyboard
    EXPECT_EQ(PlayerBankStep, -1);
    ExpectPushes(-1.0f);
}

}  // namespace
