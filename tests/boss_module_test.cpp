// The bosses' own routines: the hit notice, the draw with its damage flames and lock-on sights, and
// the destruction sequence with its blasts, bonus, music stop and stage clear.
#include <gtest/gtest.h>

#include <cstdlib>

#include "bosses/boss.h"
#include "engine/draw/draw.h"
#include "engine/music/music.h"
#include "engine/sound/sound.h"
#include "engine/system/system.h"
#include "state/boss_inventory.h"
#include "state/boss_records.h"
#include "state/homing_records.h"
#include "state/reset.h"
#include "state/score.h"
#include "state/sprites.h"
#include "state/state.h"
#include "wave_fixtures.h"

namespace {

// Binds a boss number to its global record and its three routines, so the same checks can loop
// over all eight bosses.
struct BossUnderTest {
    int number;
    BossRecord* record;
    void (*onHit)();
    void (*draw)();
    void (*destroy)();
};

// The table is indexed by boss number minus 1, as in kAllBosses[c.boss - 1].
const BossUnderTest kAllBosses[] = {
    {1, &Boss1, OnBoss1Hit, DrawBoss1, DestroyBoss1}, {2, &Boss2, OnBoss2Hit, DrawBoss2, DestroyBoss2},
    {3, &Boss3, OnBoss3Hit, DrawBoss3, DestroyBoss3}, {4, &Boss4, OnBoss4Hit, DrawBoss4, DestroyBoss4},
    {5, &Boss5, OnBoss5Hit, DrawBoss5, DestroyBoss5}, {6, &Boss6, OnBoss6Hit, DrawBoss6, DestroyBoss6},
    {7, &Boss7, OnBoss7Hit, DrawBoss7, DestroyBoss7}, {8, &Boss8, OnBoss8Hit, DrawBoss8, DestroyBoss8},
};

// Each picture has a colour of its own; the animated sheets add the cell number in the blue bits, so
// a drawn pixel tells which sheet and which cell it came from.
constexpr uint16_t kBossPixel = 0x0400;
constexpr uint16_t kFlame3Pixel = 0xF800;
constexpr uint16_t kFlame4Pixel = 0x8000;
constexpr uint16_t kBigBlastPixel = 0x0020;
constexpr uint16_t kSmallBlastPixel = 0x0040;
constexpr uint16_t kSightPixel = 0x07E0;
// CountPixels masks these low bits, so every cell of a sheet counts as that sheet's colour. Cell
// numbers 1 to 10 fit in them, and none of the base colours uses these bits.
constexpr uint16_t kCellBits = 0x001F;

// The clip covers x 100 to 540 and y 0 to 480. Every pixel check and count below stays inside that
// window.
class BossModuleTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        kuDraw::SetClip(100, 0, 540, 480);
        // The tests expect this sound's buffer index to wrap modulo 8, matching the 8 passed here.
        HitSound = LoadConstant("BOM.WAV", 8, 44100, 1000);
        ASSERT_GE(HitSound, 0);
        // Pixel colour is base | (x / cell + 1), so cell k of a side-by-side sheet carries k + 1.
        // For example, x = 85 on an 80-wide flame sheet gives base | 2. The sheets hold 10 flame
        // cells, 4 big-blast cells (640 / 160) and 10 small-blast cells (600 / 60).
        const auto cells = [](uint16_t base, int cell) {
            return [base, cell](int x, int) { return static_cast<uint16_t>(base | (x / cell + 1)); };
        };
        ZBAK3BSprite = MakeSprite(800, 80, cells(kFlame3Pixel, 80));
        ZBAK4BSprite = MakeSprite(800, 80, cells(kFlame4Pixel, 80));
        BBAK1BSprite = MakeSprite(640, 160, cells(kBigBlastPixel, 160));
        ZBAK1BSprite = MakeSprite(600, 60, cells(kSmallBlastPixel, 60));
        ROCK1Sprite = MakeSprite(60, 60, [](int, int) { return kSightPixel; });
        // Boss 8 is left out of this list; it draws from object 0 instead.
        for (int* picture : {&BOSS11Sprite, &BOSS21Sprite, &BOSS31Sprite, &BOSS41Sprite, &BOSS51Sprite,
                             &BOSS61Sprite, &BOSS71Sprite})
            *picture = MakeSprite(500, 460, [](int, int) { return kBossPixel; });
        ResetGameState();
        FrameSeconds = 0.1f;  // the destruction clock then grows by exactly 1 per step
        kuDraw::Clear();
    }

    // This reads the buffer the next play will use, so each play advances it by 1, modulo 8.
    int HitSoundPlays() const { return SoundObjectTable[HitSound].nextBuffer; }

    // How many back-buffer pixels, on a grid of 4, show the sheet of this base colour.
    int CountPixels(uint16_t base) const {
        // The grid covers 110 x 120 points. A 60 x 60 sight covers 15 x 15 = 225 of them.
        int n = 0;
        for (int y = 0; y < 480; y += 4)
            for (int x = 100; x < 540; x += 4)
                if ((BackPixel(x, y) & ~kCellBits) == base) ++n;
        return n;
    }
};

// ---- Hit notice ------------------------------------------------------------------------------------

TEST_F(BossModuleTest, TheHitNoticeFlagsTheBossAndPlaysTheNextHitSoundButLeavesHpToTheCaller) {
    for (const BossUnderTest& b : kAllBosses) {
        SCOPED_TRACE(testing::Message() << "boss " << b.number);
        b.record->hp = 300;
        b.record->hitFlag = 0;
        const int before = HitSoundPlays();
        // onHit only flags the boss and sounds. Lowering hp is left to whoever calls it.
        b.onHit();
        EXPECT_EQ(b.record->hitFlag, 1);
        EXPECT_EQ(b.record->hp, 300.0f);
        EXPECT_EQ(HitSoundPlays(), (before + 1) % 8);
        EXPECT_TRUE(Playing(HitSound, before));
        // A second hit in the same frame sounds again, on the next buffer.
        b.onHit();
        EXPECT_EQ(HitSoundPlays(), (before + 2) % 8);
        EXPECT_EQ(b.record->hitFlag, 1);
    }
}

// ---- Draw ------------------------------------------------------------------------------------------

TEST_F(BossModuleTest, TheDrawShowsThePictureAndClearsAPendingHit) {
    Boss1.x = 100;
    Boss1.y = 0;
    // The draw moves a pending hitFlag into hitShown and clears hitFlag.
    Boss1.hitFlag = 1;
    Boss1.hitShown = 0;
    DrawBoss1();
    EXPECT_EQ(Boss1.hitFlag, 0);
    EXPECT_EQ(Boss1.hitShown, 1);
    EXPECT_EQ(BackPixel(100, 0), kBossPixel);
    EXPECT_EQ(BackPixel(539, 359), kBossPixel);
    // Although the sprite is 500 x 460, the visible boss spans 440 x 360 from its position.
    EXPECT_EQ(BackPixel(300, 360), 0);  // 440 x 360
    // Without a pending hit the same picture, and hitShown stays as it was.
    Boss1.hitShown = 0;
    kuDraw::Clear();
    DrawBoss1();
    EXPECT_EQ(Boss1.hitShown, 0);
    EXPECT_EQ(BackPixel(300, 200), kBossPixel);
}

// The pixel written at (5, 5) of object 0 shows at the boss position plus (5, 5).
TEST_F(BossModuleTest, BossEightHasNoPictureAndDrawsFromObjectZero) {
    // Object 0 is the engine's work surface; whatever it holds is what boss 8 shows.
    DrawObjectTable[BufferSprite].surface->SetPixelAt(5, 5, 0x1234);
    Boss8.x = 100;
    Boss8.y = 0;
    DrawBoss8();
    EXPECT_EQ(BackPixel(105, 5), 0x1234);
    EXPECT_EQ(CountPixels(kBossPixel), 0);
}

TEST_F(BossModuleTest, FlamesShowBelowTheirThresholdsAndNoneOnceTheBossIsDestroyed) {
    struct Case {
        int boss;
        float hp;
        int flames;
    };
    // Bosses 1 and 3 show 2 flames from hp 90 and 4 from hp 70. Bosses 5 and 6 show 3, from hp 60
    // and hp 70. An hp of 0 or below shows none, while 0.5 still shows 4.
    const Case cases[] = {
        {1, 520, 0}, {1, 91, 0}, {1, 90, 2}, {1, 71, 2}, {1, 70, 4}, {1, 0.5f, 4}, {1, 0, 0}, {1, -5, 0},
        {3, 91, 0},  {3, 90, 2}, {3, 70, 4}, {5, 61, 0}, {5, 60, 3}, {6, 71, 0}, {6, 70, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "boss " << c.boss << " hp " << c.hp);
        const BossUnderTest& b = kAllBosses[c.boss - 1];
        b.record->x = 100;
        b.record->y = 0;
        b.record->hp = c.hp;
        // Zeroing the timer and the frame makes every case draw the same cell.
        b.record->destroyTimer = 0;
        b.record->flameFrame = 0;
        kuDraw::Clear();
        b.draw();
        // Each flame is an 80x80 cell, 400 grid points; these bosses' flames do not overlap.
        EXPECT_EQ(CountPixels(kFlame3Pixel) + CountPixels(kFlame4Pixel), 400 * c.flames);
    }
}

// A flame's top-left corner is the truncated boss position plus its offset, with top moving down
// by slide pixels per frame. The cell shown is frame + 1. Example: boss 1 at frame 3 draws F800 |
// 4 with its top-left at (400, 144), since 10 + 50 + 28 x 3 = 144.
TEST_F(BossModuleTest, FlamesSitAtTheirOffsetsAndSlideWithTheirFrame) {
    struct Case {
        int boss;
        int frame;
        int dx, dy, slide;
        uint16_t sheet;
    };
    const Case cases[] = {
        {1, 0, 140, 100, 28, kFlame3Pixel}, {1, 3, 300, 50, 28, kFlame3Pixel},
        {2, 9, 60, 20, 28, kFlame4Pixel},   {3, 2, 70, 10, 28, kFlame4Pixel},
        {3, 2, 150, 60, 28, kFlame3Pixel},  {4, 5, 60, 150, 19, kFlame3Pixel},
        {5, 4, 150, 100, 28, kFlame3Pixel}, {7, 1, 330, 0, 28, kFlame3Pixel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "boss " << c.boss << " flame at " << c.dx << "," << c.dy);
        const BossUnderTest& b = kAllBosses[c.boss - 1];
        b.record->x = 100.9f;  // truncated before the offsets are added
        b.record->y = 10.7f;
        b.record->hp = 1;
        b.record->flameFrame = c.frame;
        kuDraw::Clear();
        b.draw();
        const int left = 100 + c.dx;
        const int top = 10 + c.dy + c.slide * c.frame;
        const uint16_t cell = static_cast<uint16_t>(c.sheet | (c.frame + 1));
        EXPECT_EQ(BackPixel(left, top), cell);
        EXPECT_EQ(BackPixel(left + 79, top + 79), cell);
        // The pixel just above the corner must differ, which pins the top edge exactly rather than
        // anywhere up the column.
        EXPECT_NE(BackPixel(left, top - 1), cell);
        EXPECT_EQ(b.record->flameFrame, (c.frame + 1) % 10);
    }
}

// flameCycle advances each time flameFrame wraps from 9 to 0, and wraps itself after 5. For
// example, call 57 gives frame 7 and cycle 5 % 5 = 0.
TEST_F(BossModuleTest, TheFlameAnimationRunsOnEveryDrawAndCountsFiveCycles) {
    Boss3.hp = 1500;  // no flame shows, the counters run all the same
    for (int call = 1; call <= 60; ++call) {
        DrawBoss3();
        EXPECT_EQ(Boss3.flameFrame, call % 10) << "call " << call;
        EXPECT_EQ(Boss3.flameCycle, (call / 10) % 5) << "call " << call;
    }
}

TEST_F(BossModuleTest, LockedSightsShowOnBothSidesForBossesOneToFiveAndOnTheRightForTheOthers) {
    struct Case {
        int boss;
        LockMarker* left;
        LockMarker* right;
        int last;
        bool leftShown;
    };
    // Each marker is {x, y, flag}, and only the last entry of each array is set. The left sights
    // show for bosses 1 and 5 but not for 6 or 8.
    const Case cases[] = {
        {1, Boss1LeftLockMarkers, Boss1RightLockMarkers, kBoss1LockMarkerCount - 1, true},
        {5, Boss5LeftLockMarkers, Boss5RightLockMarkers, kBoss5LockMarkerCount - 1, true},
        {6, Boss6LeftLockMarkers, Boss6RightLockMarkers, kBoss6LockMarkerCount - 1, false},
        {8, Boss8LeftLockMarkers, Boss8RightLockMarkers, kBoss8LockMarkerCount - 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "boss " << c.boss);
        // Resetting clears the markers set by the previous case.
        ResetGameState();
        const BossUnderTest& b = kAllBosses[c.boss - 1];
        kuDraw::Clear();
        b.draw();  // parked boss, nothing locked: no sight
        EXPECT_EQ(CountPixels(kSightPixel), 0);

        // Each sight is 60 x 60 from the marker position, covering (120, 20) to (179, 79) on the
        // left.
        c.left[c.last] = {120, 20, 1};
        c.right[c.last] = {400, 300, 1};
        kuDraw::Clear();
        b.draw();
        EXPECT_EQ(BackPixel(120, 20) == kSightPixel, c.leftShown);
        EXPECT_EQ(BackPixel(179, 79) == kSightPixel, c.leftShown);
        EXPECT_EQ(BackPixel(400, 300), kSightPixel);
        EXPECT_EQ(BackPixel(459, 359), kSightPixel);
        EXPECT_EQ(CountPixels(kSightPixel), c.leftShown ? 450 : 225);
    }
}

// ---- Destruction -----------------------------------------------------------------------------------

TEST_F(BossModuleTest, NothingHappensWhileTheBossHasHitPoints) {
    // A tiny positive hp still counts as alive, so destroy leaves everything alone. That includes
    // the rand() sequence, which is checked by drawing the next value.
    Boss1.hp = 0.01f;
    Score = 5;
    const int plays = HitSoundPlays();
    std::srand(3);
    const int next = std::rand();
    std::srand(3);
    DestroyBoss1();
    EXPECT_EQ(std::rand(), next);
    EXPECT_EQ(Boss1.destroyTimer, 0.0f);
    EXPECT_EQ(HitSoundPlays(), plays);
    EXPECT_EQ(Score, 5);
    EXPECT_EQ(Boss1BigBlasts[0].x, -500.0f);
}

// Each step draws 16 values for the big blasts, as x then y for each. The next 12 go to the small
// blasts. Big x is boss.x + r % width - 100, and small x uses -40. Example: boss 1 with r = 1234
// gives 110 + 354 - 100 = 364.
TEST_F(BossModuleTest, EachStepDrawsTwentyEightRandomNumbersAndPlacesTheBlastsOverTheBoss) {
    struct Case {
        int boss;
        BlastRecord* big;
        BlastRecord* small;
        int width, bigHeight, smallHeight;
    };
    const Case cases[] = {
        {1, Boss1BigBlasts, Boss1SmallBlasts, 440, 360, 360}, {2, Boss2BigBlasts, Boss2SmallBlasts, 440, 280, 280},
        {3, Boss3BigBlasts, Boss3SmallBlasts, 460, 320, 320}, {4, Boss4BigBlasts, Boss4SmallBlasts, 440, 320, 310},
        {5, Boss5BigBlasts, Boss5SmallBlasts, 380, 320, 320}, {6, Boss6BigBlasts, Boss6SmallBlasts, 460, 330, 330},
        {7, Boss7BigBlasts, Boss7SmallBlasts, 500, 350, 350}, {8, Boss8BigBlasts, Boss8SmallBlasts, 480, 320, 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "boss " << c.boss);
        const BossUnderTest& b = kAllBosses[c.boss - 1];
        b.record->x = 110;
        b.record->y = 5;
        b.record->hp = 0;
        // The sequence a step draws from: x then y for each big blast, then for each small blast.
        std::srand(1000 + c.boss);
        int draws[29];
        for (int& d : draws) d = std::rand();
        std::srand(1000 + c.boss);
        b.destroy();
        // draws[28] is the first value a single step does not consume.
        EXPECT_EQ(std::rand(), draws[28]);
        for (int i = 0; i < kBossBigBlasts; ++i) {
            EXPECT_EQ(c.big[i].x, 110.0f + draws[2 * i] % c.width - 100) << "big " << i;
            EXPECT_EQ(c.big[i].y, 5.0f + draws[2 * i + 1] % c.bigHeight) << "big " << i;
            EXPECT_EQ(c.big[i].frame, 1);
        }
        for (int i = 0; i < kBossSmallBlasts; ++i) {
            EXPECT_EQ(c.small[i].x, 110.0f + draws[16 + 2 * i] % c.width - 40) << "small " << i;
            EXPECT_EQ(c.small[i].y, 5.0f + draws[17 + 2 * i] % c.smallHeight) << "small " << i;
            EXPECT_EQ(c.small[i].frame, 1);
        }
    }
}

// On the first step the blasts are placed but not drawn, so both counts are 0.
TEST_F(BossModuleTest, TheFirstStepShowsNoBlastAndTheNextOnesFlickerOverTheBoss) {
    Boss1.x = 100;
    Boss1.y = 0;
    Boss1.hp = 0;
    DestroyBoss1();
    EXPECT_EQ(CountPixels(kBigBlastPixel), 0);
    EXPECT_EQ(CountPixels(kSmallBlastPixel), 0);
    for (int step = 2; step <= 12; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        kuDraw::Clear();
        DestroyBoss1();
        EXPECT_GT(CountPixels(kBigBlastPixel) + CountPixels(kSmallBlastPixel), 0);
        // The cells run 0..3 and 0..9: the frame drawn is the one before this step's advance.
        for (int i = 0; i < kBossBigBlasts; ++i) EXPECT_EQ(Boss1BigBlasts[i].frame, step % 4);
        for (int i = 0; i < kBossSmallBlasts; ++i) EXPECT_EQ(Boss1SmallBlasts[i].frame, step % 10);
    }
}

// With a 0.1 s frame, destroyTimer equals the step number. The bonus adds 1 per step on steps 21
// to 59. The music is closed on steps 51 to 59. The hit sound plays once every step.
TEST_F(BossModuleTest, TheSequenceAddsItsBonusStopsTheMusicAndClearsTheStageOnItsClock) {
    Boss1.hp = 0;
    Score = 1000;
    HiScore = 1010;
    StageClock = 9000;
    SceneNumber = 2;
    PreviousScene = 2;
    TransitionState = {};
    for (int step = 1; step <= 70; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        // The music is reopened before each step, so every closed reading comes from that step's
        // call.
        MidiState.open = 1;
        const int score = Score;
        const int plays = HitSoundPlays();
        DestroyBoss1();
        EXPECT_EQ(Boss1.destroyTimer, static_cast<float>(step));
        EXPECT_EQ(Score - score, step > 20 && step < 60 ? 1 : 0);
        EXPECT_EQ(MidiState.open, step > 50 && step < 60 ? 0 : 1);
        EXPECT_EQ(HitSoundPlays(), (plays + 1) % 8);
        EXPECT_EQ(SceneNumber, 2);
        EXPECT_EQ(StageClock, 9000.0f);
    }
    // 39 bonus steps, and the hi-score follows the score.
    EXPECT_EQ(Score, 1039);
    EXPECT_EQ(HiScore, 1039);
    EXPECT_EQ(InputBlocked, 0);

    // Past 70: the game state is reset and the next scene opens with a transition.
    DestroyBoss1();
    EXPECT_EQ(StageClock, 0.0f);
    EXPECT_EQ(Boss1.hp, 520.0f);
    EXPECT_EQ(Boss1.destroyTimer, 0.0f);
    EXPECT_EQ(Boss1.x, -500.0f);
    EXPECT_EQ(Boss1BigBlasts[0].x, -500.0f);
    EXPECT_EQ(InputBlocked, 1);
    EXPECT_EQ(SceneNumber, 3);
    EXPECT_EQ(PreviousScene, 0);
    EXPECT_EQ(TransitionState.type, 3);
    EXPECT_EQ(TransitionState.step, 30);
    EXPECT_EQ(TransitionState.direction, -1);
    EXPECT_EQ(TransitionState.count, 30);
    EXPECT_EQ(Score, 1039);
}

TEST_F(BossModuleTest, TheBonusGoesThroughTheScoreCapAndRaisesTheHiScore) {
    Boss7.hp = 0;
    // Starting at timer 20, 39 bonus steps follow. Only 3 points of room remain, so the score
    // stops at MaxScore and the hi-score is raised to it.
    Boss7.destroyTimer = 20;
    Score = MaxScore - 3;
    HiScore = 0;
    for (int step = 21; step < 60; ++step) DestroyBoss7();
    EXPECT_EQ(Score, MaxScore);
    EXPECT_EQ(HiScore, MaxScore);
}

TEST_F(BossModuleTest, EachBossClearsIntoItsNextSceneWithItsTransition) {
    struct Case {
        int boss;
        int scene;
        int steps;
    };
    // Each boss has its own next scene. Bosses 7 and 8 use a 60-step transition and the others a
    // 30-step one.
    const Case cases[] = {{1, 3, 30}, {2, 5, 30}, {3, 10, 30}, {4, 6, 30},
                          {5, 7, 30}, {6, 8, 30}, {7, 5, 60}, {8, 10, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "boss " << c.boss);
        const BossUnderTest& b = kAllBosses[c.boss - 1];
        SceneNumber = 99;
        InputBlocked = 0;
        TransitionState = {};
        b.record->hp = -40;  // overkill: the sequence runs all the same
        // From 69, the first call reaches exactly 70, which is not past it. Only the second call
        // clears the stage, restoring hp to the boss's starting value from Bosses().
        b.record->destroyTimer = 69;
        b.destroy();
        EXPECT_EQ(b.record->destroyTimer, 70.0f);  // not yet past 70
        EXPECT_EQ(SceneNumber, 99);
        EXPECT_EQ(InputBlocked, 0);
        b.destroy();
        EXPECT_EQ(b.record->destroyTimer, 0.0f);  // reset by the clear
        EXPECT_EQ(b.record->hp, Bosses()[c.boss - 1].startHp);
        EXPECT_EQ(InputBlocked, 1);
        EXPECT_EQ(TransitionState.type, 3);
        EXPECT_EQ(TransitionState.step, c.steps);
        EXPECT_EQ(TransitionState.count, c.steps);
        EXPECT_EQ(SceneNumber, c.scene);
    }
}

}  // namespace
