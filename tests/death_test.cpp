// The ship's death burst: the ring launches and what the last ring costs, the fragments' headings,
// flight and parking, their animation, and the respawn and invincibility that follow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/system/system.h"
#include "engine_fixture.h"
#include "play/death.h"
#include "play/ship.h"
#include "state/aim.h"
#include "state/player.h"
#include "state/reset.h"
#include "state/sprites.h"
#include "state/state.h"

namespace {


int LaunchedIn(int ring) {
    int count = 0;
    for (int i = 0; i < kDeathFragmentRingSize; ++i) count += DeathFragments[ring * kDeathFragmentRingSize + i].launched;
    return count;
}

// The fragments draw additively in red and blue, the ship in green only, so one pixel tells which
// of them is there.
constexpr uint16_t kShipPixel = 0x07E0;
uint16_t FragmentCellPixel(int column, int row) { return static_cast<uint16_t>(((column + 1) << 11) | (row + 1)); }

class DeathBurstTest : public PlayFieldTest {
protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        GFBAK1Sprite = MakeSprite(480, 120, [](int x, int y) { return FragmentCellPixel(x / 60, y / 60); });
        PlayerShipSprite = MakeSprite(420, 70, [](int, int) { return kShipPixel; });
        ASSERT_NE(GFBAK1Sprite, 0);
        ASSERT_NE(PlayerShipSprite, 0);
        ResetDeathFragments();
        ShipType = 1;
        PlayerX = 290;
        PlayerY = 210;
        PlayerBankFrame = 3;
        // Slow enough that no fragment leaves the play field within the burst's 50 frames.
        FrameSeconds = 0.01f;
    }

    void Hit() {
        PlayerAlive = 0;
        PlayerInvincible = 0;
    }

    // One frame of the ship with a speed commanded by the input, as in play.
    void Frame() {
        PlayerVX = 177;
        PlayerVY = -177;
        kuDraw::Clear();
        DrawPlayer();
    }

    bool ShipDrawn() const { return (BackPixel(300, 240) & kShipPixel) == kShipPixel; }
};

TEST_F(DeathBurstTest, RingsLaunchOnTheirFramesAndTheShipIsBackOnTheFiftieth) {
    Lives = 999;
    Score = 200000;
    PowerUpItem.ShotPower1 = 1;
    PowerUpItem.ShotPower2 = 1;
    PowerUpItem.count = 4;
    Hit();
    const int launchFrames[kDeathRingCount] = {1, 10, 20, 30, 40};
    for (int frame = 1; frame <= 50; ++frame) {
        SCOPED_TRACE(testing::Message() << "burst frame " << frame);
        Frame();
        for (int ring = 0; ring < kDeathRingCount; ++ring)
            EXPECT_EQ(LaunchedIn(ring), frame >= launchFrames[ring] ? 16 : 0) << "ring " << ring;
        EXPECT_EQ(Lives, frame >= 40 ? 983 : 999);
        EXPECT_EQ(Score, frame >= 40 ? 40000 : 200000);
        EXPECT_EQ(PlayerAlive, frame >= 50 ? 1 : 0);
        EXPECT_EQ(PlayerInvincible, frame >= 50 ? 1 : 0);
        EXPECT_FALSE(ShipDrawn());
        // The dead ship neither moves nor keeps its power.
        EXPECT_EQ(PlayerVX, 0.0f);
        EXPECT_EQ(PlayerVY, 0.0f);
        EXPECT_EQ(PlayerX, 290.0f);
        EXPECT_EQ(PlayerY, 210.0f);
        EXPECT_EQ(PowerUpItem.ShotPower1, 0);
        EXPECT_EQ(PowerUpItem.ShotPower2, 0);
        EXPECT_EQ(PowerUpItem.count, 0);
    }

    // Back where it died, drawn and invincible; the fragments stop where they are.
    const DeathFragment before = DeathFragments[5];
    Frame();
    EXPECT_TRUE(ShipDrawn());
    EXPECT_EQ(InvincibleFrames, 1);
    EXPECT_EQ(DeathFragments[5].x, before.x);
    EXPECT_EQ(DeathFragments[5].timer, 50);
    EXPECT_EQ(Lives, 983);
    for (int frame = 2; frame <= kInvincibleFrameCount; ++frame) Frame();
    EXPECT_EQ(PlayerInvincible, 0);
    EXPECT_EQ(PlayerAlive, 1);
    for (const DeathFragment& f : DeathFragments) {
        EXPECT_EQ(f.launched, 0);
        EXPECT_EQ(f.timer, 0);
    }

    // The next death runs the whole burst again.
    Hit();
    for (int frame = 1; frame <= 50; ++frame) Frame();
    EXPECT_EQ(Lives, 967);
    EXPECT_EQ(Score, -120000);
    EXPECT_EQ(PlayerAlive, 1);
    EXPECT_EQ(PlayerInvincible, 1);
}

// Below zero there is no floor but the int range's end, where the score stays.
TEST_F(DeathBurstTest, TheLastRingCostsSixteenLivesAndPointsDownToTheIntRangesEnd) {
    struct Case {
        int lives, score, expectedLives, expectedScore;
    };
    const Case cases[] = {
        {999, 200000, 983, 40000},
        {3, 10000, -13, -150000},
        {16, 160000, 0, 0},
        {1, -5, -15, -160005},
        {16, INT32_MIN + 160000, 0, INT32_MIN},
        {16, INT32_MIN + 160001, 0, INT32_MIN + 1},
        {16, INT32_MIN + 159999, 0, INT32_MIN},
        {16, INT32_MIN + 5000, 0, INT32_MIN},
        {16, INT32_MIN, 0, INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lives << " lives, " << c.score << " points");
        ResetDeathFragments();
        Lives = c.lives;
        Score = c.score;
        Hit();
        for (int frame = 1; frame <= 60; ++frame) UpdateDeathBurst();
        EXPECT_EQ(Lives, c.expectedLives);
        EXPECT_EQ(Score, c.expectedScore);
    }
}

TEST_F(DeathBurstTest, EveryRingFliesTheSameSixteenHeadingsFromTheShipAt280PixelsASecond) {
    Hit();
    for (int frame = 1; frame <= 40; ++frame) UpdateDeathBurst();  // every ring out, none moved yet
    FrameSeconds = 0.1f;
    MoveDeathFragments();

    // Fragment 0 heads for the screen point (20, 20); each next one is turned 22.5 degrees
    // clockwise on the screen (y grows downwards).
    const double toward = std::atan2(20.0 - 210.0, 20.0 - 290.0);
    for (int ring = 0; ring < kDeathRingCount; ++ring) {
        for (int slot = 0; slot < kDeathFragmentRingSize; ++slot) {
            const int i = ring * kDeathFragmentRingSize + slot;
            SCOPED_TRACE(testing::Message() << "fragment " << i);
            const double heading = toward + slot * kPi<double> / 8;
            EXPECT_NEAR(DeathFragments[i].x, 290 + 28 * std::cos(heading), 1e-3);
            EXPECT_NEAR(DeathFragments[i].y, 210 + 28 * std::sin(heading), 1e-3);
            EXPECT_EQ(DeathFragments[i].x0, 290.0f);
            EXPECT_EQ(DeathFragments[i].y0, 210.0f);
        }
    }
    // Fragment 4 flies at a right angle to fragment 0: up and to the right.
    EXPECT_NEAR(DeathFragments[4].x - 290, 28 * 190 / std::hypot(270.0, 190.0), 1e-3);
    EXPECT_NEAR(DeathFragments[4].y - 210, -28 * 270 / std::hypot(270.0, 190.0), 1e-3);
}

TEST_F(DeathBurstTest, AFragmentIsParkedOnceItsCornerLeavesThePlayField) {
    struct Case {
        const char* edge;
        float angle, x, y;
    };
    const Case cases[] = {
        {"right", 0.0f, 500, 200},
        {"left", static_cast<float>(kPi<double>), -50, 200},
        {"bottom", static_cast<float>(kPi<double> / 2), 200, 470},
        {"top", static_cast<float>(-kPi<double> / 2), 200, -50},
    };
    FrameSeconds = 0.03f;  // 8.4 pixels a frame
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        ResetDeathFragments();
        DeathFragment& f = DeathFragments[3];
        f.launched = 1;
        f.speed = kDeathFragmentSpeed;
        f.angle = c.angle;
        f.x = c.x;
        f.y = c.y;
        MoveDeathFragments();
        EXPECT_EQ(f.launched, 1);
        EXPECT_NEAR(f.x, c.x + 8.4f * std::cos(c.angle), 1e-3);
        EXPECT_NEAR(f.y, c.y + 8.4f * std::sin(c.angle), 1e-3);
        MoveDeathFragments();
        EXPECT_EQ(f.launched, 0);
        EXPECT_EQ(f.x, -500.0f);
        EXPECT_EQ(f.y, 500.0f);
        // Parked fragments stay put.
        MoveDeathFragments();
        EXPECT_EQ(f.x, -500.0f);
        EXPECT_EQ(f.y, 500.0f);
        EXPECT_EQ(DeathFragments[2].x, -500.0f);
    }
}

TEST_F(DeathBurstTest, FragmentsAnimateInAFifteenFrameCycleAndDrawAdditively) {
    DeathFragments[0].x = 200.7f;
    DeathFragments[0].y = 150.9f;
    struct Cell {
        int column, row;
    };
    const Cell cycle[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0},
                          {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1},
                          {0, 0}, {1, 0}};
    for (int frame = 0; frame < static_cast<int>(std::size(cycle)); ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        kuDraw::FillColor(0, 0, 640, 480, 0x0040);  // a green bit the sum keeps
        DrawDeathFragments();
        const uint16_t expected = FragmentCellPixel(cycle[frame].column, cycle[frame].row) | 0x0040;
        EXPECT_EQ(BackPixel(200, 150), expected);
        EXPECT_EQ(BackPixel(259, 209), expected);
        EXPECT_EQ(BackPixel(199, 150), 0x0040);
        EXPECT_EQ(BackPixel(260, 209), 0x0040);
        EXPECT_EQ(BackPixel(200, 210), 0x0040);
        // Every fragment, parked ones too, steps the same cycle.
        EXPECT_EQ(DeathFragments[79].column, DeathFragments[0].column);
        EXPECT_EQ(DeathFragments[79].row, DeathFragments[0].row);
    }
}

}  // namespace
