// The player's ship: the move within its bounds, the bank roll, the path recording and its
// playback, the picture and the invincibility count, and the lock-on aim point.
#include <gtest/gtest.h>

#include <vector>

#include "engine/system/system.h"
#include "engine_fixture.h"
#include "play/ship.h"
#include "state/player.h"
#include "state/state.h"

namespace {

class ShipTest : public testing::Test {
protected:
    void SetUp() override {
        ShipType = 1;
        PlayerAlive = 1;
        PlayerX = 290;
        PlayerY = 300;
        PlayerBankFrame = 3;
        FrameSeconds = 0.016f;
    }
};

TEST_F(ShipTest, SpeedIsScaledByTheFrameTimeAndKeptWithinBounds) {
    struct Case {
        float x, y, vx, vy, seconds;
        float expectedX, expectedY;
    };
    const Case cases[] = {
        {110, 300, -177, 0, 0.1f, 100, 300},        // would reach 92.3
        {200, 300, 177, 0, 0.1f, 217.7f, 300},
        {200, 300, 200, -200, 0.05f, 210, 290},
        {470, 300, 200, 0, 0.1f, 480, 300},         // would reach 490
        {300, 110, 0, -200, 0.1f, 300, 100},
        {300, 410, 0, 177, 0.1f, 300, 420},
        {300, 200, 177, 177, 0.0f, 300, 200},       // no time passed
        {300, 200, -177, 177, 2.0f, 100, 420},      // a long stall ends on the bounds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.x << "," << c.y << " at " << c.vx << "," << c.vy
                                        << " for " << c.seconds << " s");
        PlayerX = c.x;
        PlayerY = c.y;
        PlayerVX = c.vx;
        PlayerVY = c.vy;
        FrameSeconds = c.seconds;
        MovePlayer();
        EXPECT_FLOAT_EQ(PlayerX, c.expectedX);
        EXPECT_FLOAT_EQ(PlayerY, c.expectedY);
        // The speed is a one-frame command: a frame without input does not drift.
        EXPECT_EQ(PlayerVX, 0.0f);
        EXPECT_EQ(PlayerVY, 0.0f);
        MovePlayer();
        EXPECT_FLOAT_EQ(PlayerX, c.expectedX);
        EXPECT_FLOAT_EQ(PlayerY, c.expectedY);
    }
}

TEST_F(ShipTest, TheBankRollsOutToFullAndBackToLevel) {
    struct Case {
        int command;  // the bank step the input sets on the first four frames
        std::vector<int> frames;
    };
    const Case cases[] = {
        {+1, {4, 5, 6, 6, 5, 4, 3, 3}},
        {-1, {2, 1, 0, 0, 1, 2, 3, 3}},
        {0, {3, 3, 3, 3, 3, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.command);
        PlayerBankFrame = 3;
        PlayerBankStep = 0;
        std::vector<int> seen;
        for (int frame = 0; frame < 8; ++frame) {
            if (frame < 4) PlayerBankStep = c.command;
            MovePlayer();
            seen.push_back(PlayerBankFrame);
        }
        EXPECT_EQ(seen, c.frames);
        EXPECT_EQ(PlayerBankStep, 0);
    }
}

TEST_F(ShipTest, AReversalMidRollPassesThroughLevel) {
    // Banked left at 5, then right is held: 4, level (the step stops), then right again from level.
    PlayerBankFrame = 5;
    std::vector<int> seen;
    for (int frame = 0; frame < 5; ++frame) {
        PlayerBankStep = -1;
        MovePlayer();
        seen.push_back(PlayerBankFrame);
    }
    EXPECT_EQ(seen, (std::vector<int>{4, 3, 2, 1, 0}));
}

struct PathPoint {
    int bank;
    float x, y;
    bool operator==(const PathPoint&) const = default;
};

PathPoint Here() { return {PlayerBankFrame, PlayerX, PlayerY}; }

TEST_F(ShipTest, ARecordedRunPlaysBackAlongTheSamePath) {
    const int kFrames = 120;
    std::vector<PathPoint> recorded;
    for (int frame = 0; frame < kFrames; ++frame) {
        // A varied run: banks both ways, runs into the walls, uneven frame times.
        PlayerVX = (frame / 20) % 2 ? 177.0f : -177.0f;
        PlayerVY = frame % 30 < 10 ? -200.0f : 177.0f;
        if (frame % 20 < 5) PlayerBankStep = PlayerVX < 0 ? 1 : -1;
        FrameSeconds = 0.01f + 0.001f * static_cast<float>(frame % 7);
        MovePlayer();
        recorded.push_back(Here());
    }
    EXPECT_EQ(PlayerReplayIndex, kFrames);
    EXPECT_EQ(PlayerReplayBuffer[kFrames - 1].bankFrame, recorded.back().bank);
    EXPECT_EQ(PlayerReplayBuffer[kFrames - 1].x, recorded.back().x);
    EXPECT_EQ(PlayerReplayBuffer[kFrames - 1].y, recorded.back().y);

    ReplayMode = 1;
    PlayerReplayIndex = 0;
    PlayerReplayEnd = kFrames;
    PlayerX = 400;
    PlayerY = 400;
    PlayerBankFrame = 3;
    std::vector<PathPoint> played;
    for (int frame = 0; frame < kFrames; ++frame) {
        // The controls still set a speed during playback; it is ignored.
        PlayerVX = 177.0f;
        PlayerBankStep = 1;
        FrameSeconds = 0.5f;
        MovePlayer();
        played.push_back(Here());
    }
    EXPECT_EQ(played, recorded);
    EXPECT_EQ(PlayerReplayIndex, kFrames);
}

TEST_F(ShipTest, TheRecordingStopsWhenFullButTheShipStillMoves) {
    PlayerReplayIndex = kReplayFrames - 1;
    PlayerX = 200;
    PlayerVX = 177;
    FrameSeconds = 0.1f;
    MovePlayer();
    EXPECT_EQ(PlayerReplayIndex, kReplayFrames);
    EXPECT_FLOAT_EQ(PlayerReplayBuffer[kReplayFrames - 1].x, 217.7f);
    PlayerVX = 177;
    MovePlayer();
    EXPECT_FLOAT_EQ(PlayerX, 235.4f);
    EXPECT_EQ(PlayerReplayIndex, kReplayFrames);
    EXPECT_FLOAT_EQ(PlayerReplayBuffer[kReplayFrames - 1].x, 217.7f);
}

TEST_F(ShipTest, PlaybackPastTheLastRecordLeavesTheShipStanding) {
    PlayerReplayBuffer[kReplayFrames - 1] = ReplayFrame{5, 321.5f, 222.25f, {}};
    ReplayMode = 1;
    PlayerReplayIndex = kReplayFrames - 1;
    PlayerReplayEnd = kReplayFrames;  // a run that filled the buffer
    MovePlayer();
    EXPECT_EQ(Here(), (PathPoint{5, 321.5f, 222.25f}));
    for (int frame = 0; frame < 3; ++frame) {
        PlayerVX = -177;
        PlayerVY = 177;
        PlayerBankStep = 1;
        FrameSeconds = 0.1f;
        MovePlayer();
        EXPECT_EQ(Here(), (PathPoint{5, 321.5f, 222.25f}));
        EXPECT_EQ(PlayerReplayIndex, kReplayFrames);
    }
}

TEST_F(ShipTest, TheLockOriginSitsAheadOfTheLivingShip) {
    struct Case {
        float x, y;
        int shipType, alive;
        int expectedX, expectedY;
    };
    const Case cases[] = {
        {290, 210, 1, 1, 170, -60},
        {290.9f, 210.9f, 2, 1, 170, -60},  // truncated first
        {100, 420, 1, 1, -20, 150},
        {290, 210, 1, 0, -9, -9},  // dead: kept
        {290, 210, 0, 1, -9, -9},  // no ship chosen: kept
        {290, 210, 3, 1, -9, -9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " ship " << c.shipType << " alive " << c.alive);
        LockOrigin = {-9, -9};
        PlayerX = c.x;
        PlayerY = c.y;
        ShipType = c.shipType;
        PlayerAlive = c.alive;
        UpdateLockOrigin();
        EXPECT_EQ(LockOrigin.x, c.expectedX);
        EXPECT_EQ(LockOrigin.y, c.expectedY);
    }
}

// ---- The picture and the invincibility --------------------------------------------------------

class ShipDrawTest : public PlayFieldTest {
protected:
    static constexpr uint16_t kBackground = 0xFFFF;

    void SetUp() override {
        PlayFieldTest::SetUp();
        // Seven 60x70 cells; each cell's pixels carry its column number, and each cell's top-left
        // pixel is black, the key.
        PlayerShipSprite = MakeSprite(420, 70, [](int x, int y) {
            return (x % 60 == 0 && y == 0) ? uint16_t{0} : CellPixel(x / 60, x % 60, y);
        });
        ASSERT_NE(PlayerShipSprite, 0);
        ShipType = 1;
        PlayerX = 290.8f;
        PlayerY = 210.6f;
        PlayerBankFrame = 3;
    }
    static uint16_t CellPixel(int cell, int x, int y) { return static_cast<uint16_t>(((cell + 1) << 12) | (x << 6) | y); }

    void Backdrop() { kuDraw::FillColor(0, 0, 640, 480, kBackground); }

    // The ship's cell at (290, 210), or the untouched backdrop.
    void ExpectShip(int cell) const {
        EXPECT_EQ(BackPixel(290, 210), kBackground);  // the key
        EXPECT_EQ(BackPixel(291, 210), CellPixel(cell, 1, 0));
        EXPECT_EQ(BackPixel(290 + 59, 210 + 69), CellPixel(cell, 59, 69));
        EXPECT_EQ(BackPixel(289, 215), kBackground);
        EXPECT_EQ(BackPixel(350, 215), kBackground);
        EXPECT_EQ(BackPixel(300, 280), kBackground);
    }
    void ExpectNoShip() const {
        EXPECT_EQ(BackPixel(291, 210), kBackground);
        EXPECT_EQ(BackPixel(320, 245), kBackground);
    }
};

TEST_F(ShipDrawTest, TheBankFrameChoosesTheCell) {
    PlayerAlive = 1;
    for (int bank = 0; bank <= 6; ++bank) {
        SCOPED_TRACE(testing::Message() << "bank " << bank);
        PlayerBankFrame = bank;
        Backdrop();
        DrawPlayer();
        ExpectShip(bank);
    }
}

TEST_F(ShipDrawTest, InvincibilityDrawsEveryFrameAndEndsAfterItsLastFrame) {
    PlayerAlive = 1;
    PlayerInvincible = 1;
    InvincibleFrames = 247;
    DeathFragments[17].launched = 1;
    DeathFragments[17].x = 33;

    Backdrop();
    DrawPlayer();  // the 248th frame
    ExpectShip(3);
    EXPECT_EQ(InvincibleFrames, 248);
    EXPECT_EQ(PlayerInvincible, 1);

    Backdrop();
    DrawPlayer();  // the 249th and last: still drawn
    ExpectShip(3);
    EXPECT_EQ(InvincibleFrames, 0);
    EXPECT_EQ(PlayerInvincible, 0);
    EXPECT_EQ(PlayerAlive, 1);
    // The burst's fragments are parked for the next death.
    EXPECT_EQ(DeathFragments[17].launched, 0);
    EXPECT_EQ(DeathFragments[17].x, -500.0f);
    EXPECT_EQ(DeathFragments[17].y, 500.0f);

    Backdrop();
    DrawPlayer();  // vulnerable now
    ExpectShip(3);
    EXPECT_EQ(InvincibleFrames, 0);
}

TEST_F(ShipDrawTest, AHitWhileInvincibleCostsOneUndrawnFrame) {
    PlayerAlive = 1;
    PlayerInvincible = 1;
    InvincibleFrames = 100;
    PlayerAlive = 0;  // an enemy bullet
    Backdrop();
    DrawPlayer();
    ExpectNoShip();
    EXPECT_EQ(PlayerAlive, 1);
    EXPECT_EQ(PlayerInvincible, 1);
    EXPECT_EQ(InvincibleFrames, 100);  // the count stood still

    Backdrop();
    DrawPlayer();
    ExpectShip(3);
    EXPECT_EQ(InvincibleFrames, 101);
}

}  // namespace
