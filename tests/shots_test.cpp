// The player's shots: which rows a fire command starts and where, the muzzle flash and the shot
// sound, the fire chain's slots, the replayed heights of ship 1's main row, and the drawing.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/draw/draw.h"
#include "engine/sound/sound.h"
#include "engine/system/system.h"
#include "engine_fixture.h"
#include "platform/headless.h"
#include "platform/headless_joystick.h"
#include "platform/system.h"
#include "play/input.h"
#include "play/ship.h"
#include "state/player.h"
#include "state/shots.h"
#include "state/sprites.h"
#include "state/state.h"
#include "wave_fixtures.h"

namespace {

constexpr int kAllRows = kShotArrays + kShip2ExtraRows;

// Rows 0 to 7 are PlayerShots, 8 and 9 ship 2's extra rows.
ShotRecord& Row(int row, int slot) {
    return row < kShotArrays ? PlayerShots[row][slot] : Ship2ExtraShots[row - kShotArrays][slot];
}

void ParkEverything() {
    for (int row = 0; row < kAllRows; ++row)
        for (int slot = 0; slot < kShotSlots; ++slot) Row(row, slot) = ShotRecord{-500, 500, 0, 0, 0};
}

void ExpectShot(const ShotRecord& shot, int x, int y, int vx, int vy) {
    EXPECT_EQ(shot.active, 1);
    EXPECT_EQ(shot.x, x);
    EXPECT_EQ(shot.y, y);
    EXPECT_EQ(shot.vx, vx);
    EXPECT_EQ(shot.vy, vy);
}

void ExpectParked(const ShotRecord& shot) {
    EXPECT_EQ(shot.active, 0);
    EXPECT_EQ(shot.x, -500);
    EXPECT_EQ(shot.y, 500);
}

class ShotsSpawnTest : public testing::Test {
protected:
    void SetUp() override {
        ParkEverything();
        PowerUpItem = {};
        Ship1MuzzleFlash = 0;
        Ship2MuzzleFlash = 0;
        PlayerX = 250.9f;  // every start position is taken from the ship truncated
        PlayerY = 300.7f;
    }
};

TEST_F(ShotsSpawnTest, EachShipAndShotPowerStartsItsRowsAtTheirPlaces) {
    struct Expected {
        int row, x, vx;
    };
    struct Case {
        int ship, power1, power2;
        std::vector<Expected> rows;  // every other row stays parked
    };
    // Ship at (250, 300): shots start at y 262 and climb 20 a frame. The main rows keep vx 0 (unset).
    const Case cases[] = {
        {1, 0, 0, {{kShip1MainShots, 250, 0}}},
        {1, 0, 1, {{kShip1MainShots, 250, 0}}},  // the second power adds nothing to ship 1
        {1, 1, 0, {{kShip1MainShots, 250, 0}, {kShip1LeftShots, 235, 4}, {kShip1RightShots, 265, 4}}},
        {1, 1, 1, {{kShip1MainShots, 250, 0}, {kShip1LeftShots, 235, 4}, {kShip1RightShots, 265, 4}}},
        {2, 0, 0, {{kShip2MainShots, 220, 0}}},
        {2, 1, 0, {{kShip2MainShots, 220, 0}, {kShip2LeftShots, 220, 6}, {kShip2RightShots, 280, 6}}},
        {2, 0, 1, {{kShip2MainShots, 220, 0}, {kShotArrays + kShip2ExtraLeftShots, 220, 10},
                   {kShotArrays + kShip2ExtraRightShots, 280, 10}}},
        {2, 1, 1, {{kShip2MainShots, 220, 0}, {kShip2LeftShots, 220, 6}, {kShip2RightShots, 280, 6},
                   {kShotArrays + kShip2ExtraLeftShots, 220, 10}, {kShotArrays + kShip2ExtraRightShots, 280, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ship " << c.ship << ", powers " << c.power1 << "," << c.power2);
        ParkEverything();
        Ship1MuzzleFlash = Ship2MuzzleFlash = 0;
        PowerUpItem.ShotPower1 = c.power1;
        PowerUpItem.ShotPower2 = c.power2;
        const int slot = 5;
        if (c.ship == 1)
            SpawnShip1Shot(slot);
        else
            SpawnShip2Shot(slot);
        std::vector<bool> filled(kAllRows, false);
        for (const Expected& e : c.rows) {
            SCOPED_TRACE(testing::Message() << "row " << e.row);
            ExpectShot(Row(e.row, slot), e.x, 262, e.vx, 20);
            filled[e.row] = true;
        }
        for (int row = 0; row < kAllRows; ++row) {
            for (int s = 0; s < kShotSlots; ++s) {
                if (filled[row] && s == slot) continue;
                SCOPED_TRACE(testing::Message() << "row " << row << " slot " << s);
                ExpectParked(Row(row, s));
            }
        }
        EXPECT_EQ(Ship1MuzzleFlash, c.ship == 1 ? 1 : 0);
        EXPECT_EQ(Ship2MuzzleFlash, c.ship == 2 ? 1 : 0);
    }
}

TEST_F(ShotsSpawnTest, EachRowsSlotIsTakenOnlyWhenItIsFree) {
    struct Case {
        int ship;
        int busyRow;  // the row whose slot is still flying
        int mainRow, leftRow, rightRow;
    };
    const Case cases[] = {
        {1, kShip1MainShots, kShip1MainShots, kShip1LeftShots, kShip1RightShots},
        {1, kShip1LeftShots, kShip1MainShots, kShip1LeftShots, kShip1RightShots},
        {2, kShip2MainShots, kShip2MainShots, kShip2LeftShots, kShip2RightShots},
        {2, kShip2RightShots, kShip2MainShots, kShip2LeftShots, kShip2RightShots},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ship " << c.ship << ", busy row " << c.busyRow);
        ParkEverything();
        Ship1MuzzleFlash = Ship2MuzzleFlash = 0;
        PowerUpItem.ShotPower1 = 1;
        const ShotRecord flying{111, -20, 3, 20, 1};
        Row(c.busyRow, 7) = flying;
        if (c.ship == 1)
            SpawnShip1Shot(7);
        else
            SpawnShip2Shot(7);
        const ShotRecord& busy = Row(c.busyRow, 7);
        EXPECT_EQ(busy.x, flying.x);
        EXPECT_EQ(busy.y, flying.y);
        EXPECT_EQ(busy.vx, flying.vx);
        for (int row : {c.mainRow, c.leftRow, c.rightRow}) {
            EXPECT_EQ(Row(row, 7).active, 1) << "row " << row;
            if (row != c.busyRow) {
                EXPECT_EQ(Row(row, 7).y, 262) << "row " << row;
            }
        }
        // The flash only marks a main shot that really started.
        const int flash = c.ship == 1 ? Ship1MuzzleFlash : Ship2MuzzleFlash;
        EXPECT_EQ(flash, c.busyRow == c.mainRow ? 0 : 1);
    }
}

TEST_F(ShotsSpawnTest, ExtraRowsOfShip2AreFilledOnceAndKeptSinceNothingRetiresThem) {
    PowerUpItem.ShotPower2 = 1;
    SpawnShip2Shot(3);
    PlayerX = 400;
    PlayerY = 200;
    PlayerShots[kShip2MainShots][3].active = 0;  // as if the collision pass had retired it
    SpawnShip2Shot(3);
    ExpectShot(PlayerShots[kShip2MainShots][3], 370, 162, 0, 20);
    ExpectShot(Ship2ExtraShots[kShip2ExtraLeftShots][3], 220, 262, 10, 20);
    ExpectShot(Ship2ExtraShots[kShip2ExtraRightShots][3], 280, 262, 10, 20);
}

TEST_F(ShotsSpawnTest, SlotZeroWorksAndSlotsOutsideTheRowStartNothing) {
    PowerUpItem.ShotPower1 = 1;
    SpawnShip1Shot(0);
    ExpectShot(PlayerShots[kShip1MainShots][0], 250, 262, 0, 20);
    ExpectShot(PlayerShots[kShip1LeftShots][0], 235, 262, 4, 20);
    Ship1MuzzleFlash = 0;
    for (int slot : {-1, kShotSlots, 1000}) {
        SpawnShip1Shot(slot);
        SpawnShip2Shot(slot);
    }
    EXPECT_EQ(Ship1MuzzleFlash, 0);
    EXPECT_EQ(Ship2MuzzleFlash, 0);
    for (int row = 0; row < kAllRows; ++row)
        for (int s = 1; s < kShotSlots; ++s) ExpectParked(Row(row, s));
}

// ---- The shot sound ---------------------------------------------------------------------------------

class ShotsSoundTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        ParkEverything();
        PowerUpItem = {};
        PlayerX = 250;
        PlayerY = 300;
        ShotSound = LoadConstant("SHOT.WAV", 4, 44100, 1000);
        ASSERT_GE(ShotSound, 0);
    }
};

TEST_F(ShotsSoundTest, OnlyAStartedMainShotPlaysTheNextCopy) {
    for (int ship : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "ship " << ship);
        ParkEverything();
        for (int copy = 0; copy < 4; ++copy) kuSound::Stop(ShotSound, copy);
        PowerUpItem.ShotPower1 = 1;
        const int before = SoundObjectTable[ShotSound].nextBuffer;
        auto spawn = ship == 1 ? SpawnShip1Shot : SpawnShip2Shot;
        spawn(1);
        EXPECT_TRUE(Playing(ShotSound, before));
        EXPECT_EQ(SoundObjectTable[ShotSound].nextBuffer, (before + 1) % 4);
        // The main slot still flies: the side rows are refilled silently.
        const int mainRow = ship == 1 ? kShip1MainShots : kShip2MainShots;
        const int leftRow = ship == 1 ? kShip1LeftShots : kShip2LeftShots;
        Row(leftRow, 1).active = 0;
        spawn(1);
        EXPECT_EQ(Row(leftRow, 1).active, 1);
        EXPECT_EQ(Row(mainRow, 1).active, 1);
        EXPECT_EQ(SoundObjectTable[ShotSound].nextBuffer, (before + 1) % 4);
    }
}

// ---- The fire chain ---------------------------------------------------------------------------------

class ShotsFireChainTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        plat::headless::SetJoystick(0, 32767, 32767);
        StartDisplay();
        ParkEverything();
        PowerUpItem = {};
        ShipType = 1;
        FireEnabled = 1;
        ShotLimitCount = 0;
        Ship1FireCounter = 0;
        PlayerX = 300;
        PlayerY = 100;
    }
    // One input frame with fire button 1 down: it ticks the chain once.
    static void FireFrame() {
        plat::headless::SetJoystick(0, 32767, 32767, 1);
        plat::Message msg;
        while (plat::PeekMessage(msg)) plat::DispatchMessage(msg);
        HandleJoystickInput();
    }
    static std::vector<int> ActiveMainSlots() {
        std::vector<int> out;
        for (int s = 0; s < kShotSlots; ++s)
            if (PlayerShots[kShip1MainShots][s].active) out.push_back(s);
        return out;
    }
};

TEST_F(ShotsFireChainTest, AHeldFireStartsSlotOneAtTickFourAndSlotTwelveAtTickFortyEight) {
    for (int tick = 1; tick <= 3; ++tick) FireFrame();
    EXPECT_TRUE(ActiveMainSlots().empty());
    FireFrame();
    EXPECT_EQ(ActiveMainSlots(), std::vector<int>{1});
    ExpectShot(PlayerShots[kShip1MainShots][1], 300, 62, 0, 20);
    for (int tick = 5; tick <= 47; ++tick) FireFrame();
    EXPECT_EQ(ActiveMainSlots().size(), 11u);
    FireFrame();
    EXPECT_EQ(ActiveMainSlots(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // Slot 1 has left the screen by now (the collision pass retired it); the wrapped chain takes it
    // again at tick 52, from where the ship is then.
    PlayerShots[kShip1MainShots][1].active = 0;
    PlayerX = 200;
    for (int tick = 49; tick <= 51; ++tick) FireFrame();
    EXPECT_EQ(PlayerShots[kShip1MainShots][1].active, 0);
    FireFrame();
    ExpectShot(PlayerShots[kShip1MainShots][1], 200, 62, 0, 20);
}

TEST_F(ShotsFireChainTest, ASideSlotStillFlyingWhenThePowerArrivesIsFilledOnItsNextTurn) {
    PowerUpItem.ShotPower1 = 1;
    PlayerShots[kShip1LeftShots][1] = ShotRecord{50, -40, 4, 20, 1};
    for (int tick = 1; tick <= 4; ++tick) FireFrame();
    EXPECT_EQ(PlayerShots[kShip1LeftShots][1].x, 50);
    ExpectShot(PlayerShots[kShip1RightShots][1], 315, 62, 4, 20);
    PlayerShots[kShip1LeftShots][1].active = 0;
    PlayerShots[kShip1MainShots][1].active = 0;
    PlayerShots[kShip1RightShots][1].active = 0;
    for (int tick = 5; tick <= 52; ++tick) FireFrame();
    ExpectShot(PlayerShots[kShip1LeftShots][1], 285, 62, 4, 20);
}

// ---- The replayed heights ---------------------------------------------------------------------------

// The collision pass plays the heights back, one frame of records at a time as it recorded them
// (collision_test.cpp); the ship's own playback leaves the shots and their index alone.
TEST(ShotsReplayTest, ThePlaybackMoveLeavesTheShotHeightsToTheCollisionPass) {
    ParkEverything();
    ReplayMode = 1;
    PlayerReplayIndex = 0;
    ReplayIndex = 100;
    PlayerReplayEnd = kReplayFrames;  // the heights are the run's own
    ShotReplayEnd = kShotReplayRecords;
    for (int s = 0; s < kShotSlots; ++s) ShotReplayBuffer[s][100] = {1000 * s, 1, {}};
    PlayerShots[kShip1MainShots][4].active = 1;
    MovePlayer();
    EXPECT_EQ(ReplayIndex, 100);
    EXPECT_EQ(PlayerReplayIndex, 1);
    for (int s = 0; s < kShotSlots; ++s) EXPECT_EQ(PlayerShots[kShip1MainShots][s].y, 500) << "slot " << s;
    ReplayMode = 0;
}

// ---- Drawing ----------------------------------------------------------------------------------------

// Every shot, flash and spare picture a file of its own colour, larger than the part drawn and
// another colour beyond it, so a pixel tells which picture was drawn and that only its top-left
// part was taken.
class ShotsDrawTest : public PlayFieldTest {
protected:
    struct Picture {
        int* object;
        int width, height;  // the part drawn
        uint32_t rgb;
    };

    void SetUp() override {
        PlayFieldTest::SetUp();
        ParkEverything();
        Ship1MuzzleFlash = Ship2MuzzleFlash = 0;
        const Picture pictures[] = {
            {&SFLH1Sprite, 60, 60, 0x080000}, {&SFLH2Sprite, 60, 60, 0x100000}, {&SFLH3Sprite, 60, 60, 0x200000},
            {&SFLH4Sprite, 60, 60, 0x000008}, {&SFLH5Sprite, 60, 60, 0x000010}, {&FLHSTSprite, 70, 36, 0x400000},
            {&FLHST2Sprite, 70, 36, 0x400000}, {&FLW1_3Sprite, 120, 60, 0x080000}, {&FLW2_1Sprite, 60, 60, 0x100000},
            {&FLW3_2Sprite, 60, 60, 0x200000},
        };
        for (const Picture& p : pictures) {
            const uint16_t inside = Colour(p.rgb);
            const uint16_t beyond = Colour(0x000800);
            *p.object = MakeSprite(p.width + 20, p.height + 20, [&](int x, int y) {
                return x < p.width && y < p.height ? inside : beyond;
            });
            ASSERT_NE(*p.object, 0);
        }
        kuDraw::Clear();
    }

    uint16_t Colour(uint32_t rgb) const {
        return static_cast<uint16_t>(plat::ColorToPixel(BackBuffer->Format(),
                                                        plat::Rgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF)));
    }

    // The box's corners hold the colour; just right of it and just below it nothing was drawn.
    void ExpectBox(int x, int y, int width, int height, uint32_t rgb, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(BackPixel(x, y), Colour(rgb));
        EXPECT_EQ(BackPixel(x + width - 1, y + height - 1), Colour(rgb));
        EXPECT_EQ(BackPixel(x + width, y + height / 2), 0);
        EXPECT_EQ(BackPixel(x + width / 2, y + height), 0);
        EXPECT_EQ(BackPixel(x - 1, y + height / 2), 0);
        EXPECT_EQ(BackPixel(x + width / 2, y - 1), 0);
    }
};

TEST_F(ShotsDrawTest, Ship1DrawsEachLiveRowFromItsPictureAndTheFlashOnce) {
    ShipType = 1;
    PlayerX = 360.8f;
    PlayerY = 380.9f;
    Ship1MuzzleFlash = 1;
    PlayerShots[kShip1MainShots][12] = ShotRecord{110, 10, 0, 20, 1};
    PlayerShots[kShip1LeftShots][0] = ShotRecord{200, 10, 4, 20, 1};
    PlayerShots[kShip1RightShots][6] = ShotRecord{290, 10, 4, 20, 1};
    PlayerShots[kShip1SpareLeftShots][3] = ShotRecord{110, 100, 4, 20, 1};
    PlayerShots[kShip1SpareRightShots][9] = ShotRecord{200, 100, 4, 20, 1};
    PlayerShots[kShip1MainShots][2] = ShotRecord{290, 100, 0, 20, 0};  // retired: not drawn
    DrawPlayerShots();
    ExpectBox(110, 10, 60, 60, 0x080000, "main");
    ExpectBox(200, 10, 60, 60, 0x100000, "left");
    ExpectBox(290, 10, 60, 60, 0x200000, "right");
    ExpectBox(110, 100, 60, 60, 0x000008, "spare left");
    ExpectBox(200, 100, 60, 60, 0x000010, "spare right");
    EXPECT_EQ(BackPixel(320, 130), 0);
    // Drawn once at the truncated ship less (5, 15): a second additive pass would double it.
    ExpectBox(355, 365, 70, 36, 0x400000, "flash");
    EXPECT_EQ(Ship1MuzzleFlash, 0);
    kuDraw::Clear();
    DrawPlayerShots();
    EXPECT_EQ(BackPixel(380, 380), 0);
}

TEST_F(ShotsDrawTest, Ship1AddsItsShotsAndFlashOverTheKeyedSpareRows) {
    ShipType = 1;
    PlayerX = 205;
    PlayerY = 215;  // the flash at (200, 200)
    Ship1MuzzleFlash = 1;
    PlayerShots[kShip1SpareLeftShots][0] = ShotRecord{200, 200, 0, 0, 1};
    PlayerShots[kShip1MainShots][0] = ShotRecord{200, 200, 0, 20, 1};
    PlayerShots[kShip1SpareRightShots][1] = ShotRecord{230, 200, 0, 0, 1};
    DrawPlayerShots();
    EXPECT_EQ(BackPixel(210, 210), Colour(0x480008));  // spare, main and flash together
    // Slot 1's keyed spare comes after the flash and covers it where they overlap.
    EXPECT_EQ(BackPixel(240, 210), Colour(0x000010));
}

TEST_F(ShotsDrawTest, Ship2DrawsItsRowsAndTheFlashUnderThem) {
    ShipType = 2;
    PlayerX = 400.5f;
    PlayerY = 300.5f;
    Ship2MuzzleFlash = 1;
    PlayerShots[kShip2MainShots][4] = ShotRecord{110, 10, 0, 20, 1};
    PlayerShots[kShip2LeftShots][11] = ShotRecord{250, 10, 6, 20, 1};
    PlayerShots[kShip2RightShots][0] = ShotRecord{340, 10, 6, 20, 1};
    PlayerShots[kShip2MainShots][7] = ShotRecord{395, 285, 0, 20, 1};  // over the flash
    PlayerShots[kShip1MainShots][0] = ShotRecord{110, 200, 0, 20, 1};  // ship 1's rows are not drawn
    DrawPlayerShots();
    ExpectBox(110, 10, 120, 60, 0x080000, "main");
    ExpectBox(250, 10, 60, 60, 0x100000, "left");
    ExpectBox(340, 10, 60, 60, 0x200000, "right");
    EXPECT_EQ(BackPixel(400, 290), Colour(0x480000));  // flash once plus the main shot
    EXPECT_EQ(BackPixel(396, 330), Colour(0x080000));  // below the flash
    EXPECT_EQ(BackPixel(464, 320), Colour(0x480000));  // the flash's last column and row
    EXPECT_EQ(BackPixel(465, 300), Colour(0x080000));
    EXPECT_EQ(BackPixel(120, 210), 0);
    EXPECT_EQ(Ship2MuzzleFlash, 0);
}

TEST_F(ShotsDrawTest, AnyOtherShipTypeDrawsNothing) {
    ShipType = 0;
    Ship1MuzzleFlash = 1;
    PlayerX = 300;
    PlayerY = 300;
    PlayerShots[kShip1MainShots][1] = ShotRecord{200, 200, 0, 20, 1};
    PlayerShots[kShip2MainShots][1] = ShotRecord{300, 100, 0, 20, 1};
    DrawPlayerShots();
    for (int y = 0; y < 480; y += 10)
        for (int x = 100; x < 540; x += 10) ASSERT_EQ(BackPixel(x, y), 0) << x << "," << y;
    EXPECT_EQ(Ship1MuzzleFlash, 1);
}

}  // namespace
