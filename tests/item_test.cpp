// The power-up item: its start above the play field, the fall, the pickup, what a picked-up item
// gives by the items seen since the last death, and its picture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/draw/draw.h"
#include "engine/sound/sound.h"
#include "engine/system/system.h"
#include "state/item.h"
#include "state/sprites.h"
#include "state/state.h"
#include "wave_fixtures.h"

namespace {

// Each test starts with the item parked, three bombs, frames of 1/8 s, the item's picture and the
// hit sound loaded, and an empty back buffer.
class ItemTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        kuDraw::SetClip(100, 0, 540, 480);
        // Zeroing the record first clears `count`, the shot powers and the spares, so every test
        // starts from no items seen since the last death.
        PowerUpItem = {};
        // (-500, 500) is the parked place that ExpectParked checks.
        PowerUpItem.x = -500;
        PowerUpItem.y = 500;
        Bombs = 3;
        // At 1/8 s a frame, an item falling at 100 px/s moves 12.5 px per MovePowerUpItem call.
        FrameSeconds = 0.125f;
        // The item's part of its file, and another colour beyond it.
        const uint16_t inside = Colour(0x300008);
        const uint16_t beyond = Colour(0x000800);
        // Only the top-left 60 by 60 of this 90 by 80 picture is in the item colour; the draw test
        // shows that part alone reaches the screen, at 250..309 by 100..159.
        SPOWER1Sprite = MakeSprite(90, 80, [&](int x, int y) { return x < 60 && y < 60 ? inside : beyond; });
        ASSERT_NE(SPOWER1Sprite, 0);
        // The pickup test expects the sound's next buffer to advance by one modulo 8.
        HitSound = LoadConstant("BOM.WAV", 8, 44100, 1000);
        ASSERT_GE(HitSound, 0);
        kuDraw::Clear();
    }

    // Splits 0xRRGGBB into its three bytes and converts them to the back buffer's own format, so
    // expected pixels match whatever format that buffer uses; 0x300008 gives red 0x30, green 0,
    // blue 8.
    uint16_t Colour(uint32_t rgb) const {
        return static_cast<uint16_t>(plat::ColorToPixel(BackBuffer->Format(),
                                                        plat::Rgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF)));
    }

    static void ExpectParked() {
        EXPECT_EQ(PowerUpItem.active, 0);
        EXPECT_EQ(PowerUpItem.x, -500.0f);
        EXPECT_EQ(PowerUpItem.y, 500.0f);
    }

    // Samples every fifth pixel of x 100..539 and y 0..479, so a mark falling between samples
    // would go unseen.
    bool NothingDrawn() const {
        for (int y = 0; y < 480; y += 5)
            for (int x = 100; x < 540; x += 5)
                if (BackPixel(x, y) != 0) return false;
        return true;
    }
};

TEST_F(ItemTest, SpawnPlacesTheItemAboveTheFieldWithARandomColumnAndSpeed) {
    for (unsigned seed : {1u, 7u, 12345u, 99999u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // Two numbers are drawn and the seed is set again, so SpawnPowerUpItem takes the same two:
        // the first picks the column, the second the speed.
        std::srand(seed);
        const int first = std::rand();
        const int second = std::rand();
        std::srand(seed);
        PowerUpItem.active = 0;
        PowerUpItem.collected = 1;
        PowerUpItem.spare3 = PowerUpItem.spare4 = 9;
        const int countBefore = PowerUpItem.count;
        SpawnPowerUpItem();
        // first % 320 is 0..319, so x is 130..449; second % 130 is 0..129, so the speed is
        // 100..229 px/s.
        EXPECT_EQ(PowerUpItem.x, static_cast<float>(130 + first % 320));
        EXPECT_EQ(PowerUpItem.fallSpeed, static_cast<float>(100 + second % 130));
        EXPECT_GE(PowerUpItem.x, 130.0f);
        EXPECT_LE(PowerUpItem.x, 449.0f);
        EXPECT_GE(PowerUpItem.fallSpeed, 100.0f);
        EXPECT_LE(PowerUpItem.fallSpeed, 229.0f);
        EXPECT_EQ(PowerUpItem.y, -60.0f);
        EXPECT_EQ(PowerUpItem.active, 1);
        EXPECT_EQ(PowerUpItem.collected, 0);
        EXPECT_EQ(PowerUpItem.spare3, 0);
        EXPECT_EQ(PowerUpItem.spare4, 0);
        EXPECT_EQ(PowerUpItem.count, countBefore + 1);
    }
}

// A second spawn while the item is still falling changes nothing and is not counted.
TEST_F(ItemTest, AFallingItemIsLeftAloneAndNotCounted) {
    SpawnPowerUpItem();
    PowerUpItem.y = 200;
    const PowerUpItemRecord before = PowerUpItem;
    // Setting the seed again after taking `next` means std::rand() returns `next` again only if
    // the spawn took no random number.
    std::srand(5);
    const int next = std::rand();
    std::srand(5);
    SpawnPowerUpItem();
    EXPECT_EQ(PowerUpItem.x, before.x);
    EXPECT_EQ(PowerUpItem.y, 200.0f);
    EXPECT_EQ(PowerUpItem.fallSpeed, before.fallSpeed);
    EXPECT_EQ(PowerUpItem.count, 1);
    EXPECT_EQ(std::rand(), next);  // no random number was taken
}

TEST_F(ItemTest, TheItemFallsByItsSpeedAndIsParkedOncePastTheBottom) {
    struct Case {
        int active;
        float y, speed, seconds;
        float expectedY;  // 500 = parked
    };
    // y grows by speed times seconds: -60 + 100 * 0.125 = -47.5 and 100 + 229 * 0.5 = 214.5. From
    // 470 at 100 px/s the item reaches 482.5, past 480, so it is parked. An inactive item does not
    // fall, but one already past 480 is parked anyway.
    const Case cases[] = {
        {1, -60, 100, 0.125f, -47.5f},
        {1, 100, 229, 0.5f, 214.5f},
        {1, 470, 80, 0.125f, 480},  // exactly at the bottom: still falls
        {1, 470, 100, 0.125f, 500},
        {0, 300, 100, 0.125f, 300},  // a collected item waits where it was picked up
        {0, 490, 100, 0.125f, 500},  // parked whatever its state
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "active " << c.active << " at " << c.y << ", " << c.speed << " px/s");
        PowerUpItem.active = c.active;
        PowerUpItem.x = 200;
        PowerUpItem.y = c.y;
        PowerUpItem.fallSpeed = c.speed;
        FrameSeconds = c.seconds;
        MovePowerUpItem();
        EXPECT_EQ(PowerUpItem.y, c.expectedY);
        if (c.expectedY == 500) {
            ExpectParked();
        } else {
            EXPECT_EQ(PowerUpItem.x, 200.0f);
            EXPECT_EQ(PowerUpItem.active, c.active);
        }
    }
}

TEST_F(ItemTest, AtAHundredPixelsASecondTheItemLeavesAfterFivePointFourSeconds) {
    PowerUpItem.active = 1;
    PowerUpItem.y = -60;
    PowerUpItem.fallSpeed = 100;
    int frames = 0;
    // The 100-frame cap only ends the loop if the item were never parked.
    while (PowerUpItem.active && frames < 100) {
        MovePowerUpItem();
        ++frames;
    }
    // 43 frames of 1/8 s reach 477.5; the 44th (5.5 s) passes 480.
    EXPECT_EQ(frames, 44);
    ExpectParked();
}

// Pickup marks the item collected but leaves it active, so the next draw can give what it brings;
// the hit sound starts on the next of its eight buffers.
TEST_F(ItemTest, PickupMarksTheItemAndPlaysTheHitSound) {
    SpawnPowerUpItem();
    const int before = SoundObjectTable[HitSound].nextBuffer;
    CollectPowerUpItem();
    EXPECT_EQ(PowerUpItem.collected, 1);
    EXPECT_EQ(PowerUpItem.active, 1);
    EXPECT_TRUE(Playing(HitSound, before));
    EXPECT_EQ(SoundObjectTable[HitSound].nextBuffer, (before + 1) % 8);
}

TEST_F(ItemTest, WhatACollectedItemGivesDependsOnTheItemsSinceTheLastDeath) {
    struct Case {
        int count;
        int power1, power2, bombs, countAfter;
    };
    // With count 0 the gift is side shots and two bombs, and count becomes 1. With count 1 or 2 it
    // is side shots, one bomb, and ShotPower2 cleared. From 3 on it is both powers and two bombs.
    // Except at 0, count stays as it was.
    const Case cases[] = {
        {0, 1, 0, 2, 1},  // the ship died after the item appeared
        {1, 1, 0, 1, 1}, {2, 1, 0, 1, 2}, {3, 1, 1, 2, 3}, {7, 1, 1, 2, 7},
    };
    for (const Case& c : cases) {
        for (int heldPower2 : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "count " << c.count << ", power 2 before " << heldPower2);
            kuDraw::Clear();
            PowerUpItem.active = 1;
            PowerUpItem.x = 200;
            PowerUpItem.y = 200;
            // A collected flag makes DrawPowerUpItem apply the gift instead of drawing; the spares
            // are set to 4 so their reset to 0 shows.
            PowerUpItem.collected = 1;
            PowerUpItem.count = c.count;
            PowerUpItem.ShotPower1 = 0;
            PowerUpItem.ShotPower2 = heldPower2;
            PowerUpItem.spare3 = PowerUpItem.spare4 = 4;
            Bombs = 3;
            DrawPowerUpItem();
            EXPECT_EQ(PowerUpItem.ShotPower1, c.power1);
            EXPECT_EQ(PowerUpItem.ShotPower2, c.power2);
            EXPECT_EQ(Bombs, 3 + c.bombs);
            EXPECT_EQ(PowerUpItem.count, c.countAfter);
            EXPECT_EQ(PowerUpItem.collected, 0);
            EXPECT_EQ(PowerUpItem.spare3, 0);
            EXPECT_EQ(PowerUpItem.spare4, 0);
            ExpectParked();
            EXPECT_TRUE(NothingDrawn());
        }
    }
}

TEST_F(ItemTest, ThreeItemsCollectedInARowGiveSideShotsThenShip2sExtraRows) {
    // Each spawn counts one more item: counts 1, 2, 3 give 3 + 1 = 4, then 5, then 5 + 2 = 7
    // bombs, with ShotPower2 only on the third.
    const int expectedBombs[] = {4, 5, 7};
    const int expectedPower2[] = {0, 0, 1};
    for (int item = 0; item < 3; ++item) {
        SCOPED_TRACE(testing::Message() << "item " << item + 1);
        SpawnPowerUpItem();
        CollectPowerUpItem();
        DrawPowerUpItem();
        EXPECT_EQ(PowerUpItem.ShotPower1, 1);
        EXPECT_EQ(PowerUpItem.ShotPower2, expectedPower2[item]);
        EXPECT_EQ(Bombs, expectedBombs[item]);
    }
}

TEST_F(ItemTest, AnItemCollectedInsideItsWindowIsFollowedByTheNextInTheSameFrame) {
    SpawnPowerUpItem();
    MovePowerUpItem();
    CollectPowerUpItem();
    // The next frame of the window: draw (applies), move, then the window's spawn.
    DrawPowerUpItem();
    MovePowerUpItem();
    SpawnPowerUpItem();
    EXPECT_EQ(Bombs, 4);
    EXPECT_EQ(PowerUpItem.active, 1);
    EXPECT_EQ(PowerUpItem.y, -60.0f);
    EXPECT_EQ(PowerUpItem.count, 2);
}

TEST_F(ItemTest, TheItemIsDrawnAddedFromTheTopLeftOfItsPictureAtItsTruncatedPlace) {
    PowerUpItem.active = 1;
    PowerUpItem.x = 250.9f;
    PowerUpItem.y = 100.7f;
    DrawPowerUpItem();
    const uint16_t item = Colour(0x300008);
    // The place is truncated to (250, 100). The four zero checks sit one pixel outside each edge
    // of the 60 by 60 picture.
    EXPECT_EQ(BackPixel(250, 100), item);
    EXPECT_EQ(BackPixel(309, 159), item);
    EXPECT_EQ(BackPixel(249, 130), 0);
    EXPECT_EQ(BackPixel(280, 99), 0);
    EXPECT_EQ(BackPixel(310, 130), 0);
    EXPECT_EQ(BackPixel(280, 160), 0);
    // Added, not copied: a second draw doubles it.
    DrawPowerUpItem();
    // Each channel doubles: 0x30 + 0x30 = 0x60 and 0x08 + 0x08 = 0x10.
    EXPECT_EQ(BackPixel(250, 100), Colour(0x600010));
    // Partly above the field, the visible rows still come from the picture's own rows.
    kuDraw::Clear();
    // -30.5 truncates to -30, so picture rows 30..59 land on screen rows 0..29 and row 30 stays
    // empty.
    PowerUpItem.y = -30.5f;
    DrawPowerUpItem();
    EXPECT_EQ(BackPixel(250, 0), item);
    EXPECT_EQ(BackPixel(250, 29), item);
    EXPECT_EQ(BackPixel(250, 30), 0);
    // Parked, it shows nothing.
    kuDraw::Clear();
    PowerUpItem.x = -500;
    PowerUpItem.y = 500;
    DrawPowerUpItem();
    EXPECT_TRUE(NothingDrawn());
}

}  // namespace
