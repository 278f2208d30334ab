// The collision pass: the pickup, the shots' moves and their leaving by the top, the target rows
// (inclusive boxes on truncated positions, minimum y, scores, shot removal, boss damage, AT's count),
// no exclusivity, and the replay of ship 1's main row.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "clean_state.h"
#include "collision/collision.h"
#include "collision/targets.h"
#include "engine/system/system.h"
#include "platform/headless.h"
#include "play/ship.h"
#include "play/stage_frame.h"
#include "play_state.h"
#include "state/player.h"
#include "state/reset.h"
#include "state/score.h"
#include "state/shots.h"
#include "state/state.h"
#include "state/zako_inventory.h"

namespace {

constexpr float kFrame = 0.1f;

class CollisionTest : public testing::Test {
protected:
    void SetUp() override {
        StartPlayState(kFrame);
        ReplayMode = 0;
        ReplayIndex = 0;
        PlayerX = 290;
        PlayerY = 400;
    }

    static SlotRef ZakoSlot(ZakoType type, int slot = 0) { return Slot(ZakoTypeRowOf(type), slot); }
    static void Place(ZakoType type, float x, float y, int slot = 0) {
        SlotRef s = ZakoSlot(type, slot);
        s.x() = x;
        s.y() = y;
        s.noHit() = 0;
    }
    // A shot that, after its move this frame, lies at (x, y): its steps are zero but for ship 2's
    // main row's fixed extra rise.
    static ShotRecord& Shoot(int array, int x, int y, int slot = 0) {
        ShotRecord& shot = PlayerShots[array][slot];
        shot = ShotRecord{x, array == kShip2MainShots ? y + 2 : y, 0, 0, 1};
        return shot;
    }
};

// ---- Target rows ------------------------------------------------------------------------------------

TEST_F(CollisionTest, TargetRowsAsATable) {
    struct Case {
        const char* what;
        std::optional<ZakoType> zako;  // none: a boss
        int boss;
        float tx, ty;         // the target
        int array;
        int sx, sy;           // the shot after its move
        bool hit;
        int points;
        bool ends;
        float hpLoss;
    };
    const Case cases[] = {
        {"A, ship 1 main, left edge", ZakoType::A, 0, 200, 200, 3, 140, 200, true, 5, false, 0},
        {"A, ship 1 main, one past", ZakoType::A, 0, 200, 200, 3, 139, 200, false, 0, false, 0},
        {"A, ship 2 main reaches further", ZakoType::A, 0, 200, 200, 0, 139, 200, true, 15, false, 0},
        {"A, side row, far corner", ZakoType::A, 0, 200, 200, 4, 250, 250, true, 10, false, 0},
        {"A, side row, one right", ZakoType::A, 0, 200, 200, 4, 251, 250, false, 0, false, 0},
        {"A, side row, one below", ZakoType::A, 0, 200, 200, 4, 250, 251, false, 0, false, 0},
        {"A, side row, top edge", ZakoType::A, 0, 200, 200, 5, 200, 140, true, 10, false, 0},
        {"A, side row, one above", ZakoType::A, 0, 200, 200, 5, 200, 139, false, 0, false, 0},
        {"truncated toward zero, not down", ZakoType::A, 0, -0.9f, 200.9f, 4, 50, 250, true, 10, false, 0},
        {"at the minimum y", ZakoType::A, 0, 200, -45, 4, 200, -45, true, 10, false, 0},
        {"above the minimum y", ZakoType::A, 0, 200, -45.5f, 4, 200, -45, false, 0, false, 0},
        {"J ends a right-row shot", ZakoType::J, 0, 200, 200, 2, 200, 200, true, 15, true, 0},
        {"J lets a left-row shot fly on", ZakoType::J, 0, 200, 200, 1, 200, 200, true, 15, false, 0},
        {"J ends a right spare-row shot", ZakoType::J, 0, 200, 200, 7, 200, 200, true, 15, true, 0},
        {"AO ends only the right row", ZakoType::AO, 0, 200, 200, 2, 270, 200, true, 30, true, 0},
        {"S by a ship 1 side shot", ZakoType::S, 0, 200, 200, 4, 210, 200, true, 10, false, 0},
        {"S by ship 1's main shot", ZakoType::S, 0, 200, 200, 3, 210, 200, true, 5, false, 0},
        {"S by a ship 2 side shot: +20", ZakoType::S, 0, 200, 200, 1, 210, 200, true, 20, false, 0},
        {"S by ship 2's main shot: +20", ZakoType::S, 0, 200, 200, 0, 210, 200, true, 20, false, 0},
        {"O at -10 for a right row", ZakoType::O, 0, 200, -10, 5, 200, -10, false, 0, false, 0},
        {"O at -10 for a left row", ZakoType::O, 0, 200, -10, 4, 200, -10, true, 10, false, 0},
        {"AE is not tested by the spare rows", ZakoType::AE, 0, 200, 200, 6, 210, 200, false, 0, false, 0},
        {"AE by ship 2's main shot", ZakoType::AE, 0, 200, 200, 0, 210, 200, true, 10, false, 0},
        {"AK's empty box", ZakoType::AK, 0, 200, 200, 4, 215, 200, false, 0, false, 0},
        {"AK by ship 2's main shot", ZakoType::AK, 0, 200, 200, 0, 215, 200, true, 45, false, 0},
        {"the spare slots score nothing", ZakoType::Spare, 0, 200, 200, 4, 200, 200, true, 0, false, 0},
        {"boss 7 by ship 1's main shot", std::nullopt, 7, 100, 50, 3, 150, 60, true, 6, true, 10 * kFrame},
        {"boss 7 by a side shot", std::nullopt, 7, 100, 50, 4, 150, 60, true, 25, true, 15 * kFrame},
        {"boss 1 by ship 2's main shot", std::nullopt, 1, 100, 50, 0, 120, 250, true, 15, true, 60 * kFrame},
        {"boss 1 by a side shot", std::nullopt, 1, 100, 50, 5, 180, 250, true, 10, true, 20 * kFrame},
        {"boss 1 just outside", std::nullopt, 1, 100, 50, 5, 179, 250, false, 0, false, 0},
        {"a boss above the field is not tested", std::nullopt, 1, 100, -1, 5, 180, 100, false, 0, false, 0},
    };
    BossRecord* bosses[] = {&Boss1, &Boss2, &Boss3, &Boss4, &Boss5, &Boss6, &Boss7, &Boss8};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.zako) {
            Place(*c.zako, c.tx, c.ty);
        } else {
            bosses[c.boss - 1]->x = c.tx;
            bosses[c.boss - 1]->y = c.ty;
            bosses[c.boss - 1]->hp = 500;
        }
        ShotRecord& shot = Shoot(c.array, c.sx, c.sy);
        CheckCollisions();
        EXPECT_EQ(Score, c.points);
        EXPECT_EQ(shot.active, c.ends ? 0 : 1);
        if (c.zako && *c.zako != ZakoType::Spare) {
            EXPECT_EQ(ZakoSlot(*c.zako).dying(), c.hit ? 1 : 0);
        }
        if (!c.zako) {
            EXPECT_FLOAT_EQ(bosses[c.boss - 1]->hp, 500 - c.hpLoss);
        }
    }
}

TEST_F(CollisionTest, NoHitStopsAnythingAndAnExplodingEnemyScoresEveryFrame) {
    // One shot over two enemies, two shots over one of them.
    Place(ZakoType::A, 200, 200, 0);
    Place(ZakoType::A, 210, 200, 1);
    ZakoSlot(ZakoType::A, 1).noHit() = 1;  // set aside: never hit
    Place(ZakoType::D, 200, 200, 0);
    Shoot(kShip1LeftShots, 200, 200, 0);
    Shoot(kShip1RightShots, 200, 200, 0);
    CheckCollisions();
    EXPECT_EQ(Score, 40);  // each shot: A 10 + D 10
    EXPECT_EQ(ZakoSlot(ZakoType::A, 1).dying(), 0);
    PlayerShots[kShip1RightShots][0].active = 0;
    // Exploding, the enemy stays where it was and is hit and scored again in every frame.
    for (int frame = 0; frame < 3; ++frame) {
        Shoot(kShip1LeftShots, 200, 200, 0);
        CheckCollisions();
    }
    EXPECT_EQ(Score, 40 + 3 * 20);
    EXPECT_EQ(ZakoSlot(ZakoType::A).dying(), 1);
}

TEST_F(CollisionTest, ATCountsTwentyFourHitsAndKillsAndScoresFromTheTwentyFifth) {
    Place(ZakoType::AT, 200, 200);
    for (int hit = 1; hit <= 26; ++hit) {
        ShotRecord& shot = Shoot(kShip2MainShots, 300, 300);
        CheckCollisions();
        EXPECT_EQ(shot.active, 0) << hit;  // ship 2's main shot ends on every hit, counted or not
        EXPECT_EQ(Score, hit < 25 ? 0 : 50 * (hit - 24)) << hit;
        EXPECT_EQ(ZakoSlot(ZakoType::AT).dying(), hit < 25 ? 0 : 1) << hit;
    }
    EXPECT_EQ(ZakoAT[0].hitCounter, 26);
}

TEST_F(CollisionTest, TheDirectTwentyKeepsTheCapAndRaisesTheHiScore) {
    Score = 999999990;
    HiScore = 999999000;
    Place(ZakoType::S, 200, 200);
    Shoot(kShip2LeftShots, 210, 200);
    CheckCollisions();
    EXPECT_EQ(Score, MaxScore);
    EXPECT_EQ(HiScore, MaxScore);
    // At any level: the direct points take no level test.
    Score = 0;
    GameLevel = 0;
    Shoot(kShip2LeftShots, 210, 200);
    CheckCollisions();
    EXPECT_EQ(Score, 20);
}

// ---- Moves and the top ------------------------------------------------------------------------------

TEST_F(CollisionTest, ShotsMoveByTheirRowAndLeaveBelowMinusSixty) {
    struct Case {
        int array;
        int x, y, vx, vy;
        int endX, endY;
        int active;
    };
    const Case cases[] = {
        {0, 100, 0, 5, 20, 100, -22, 1},  {1, 100, 0, 6, 20, 94, -20, 1},  {2, 100, 0, 6, 20, 106, -20, 1},
        {3, 100, 0, 0, 20, 100, -20, 1},  {4, 100, 0, 4, 20, 96, -20, 1},  {5, 100, 0, 4, 20, 104, -20, 1},
        {6, 100, 0, 4, 20, 96, -20, 1},   {7, 100, 0, 4, 20, 104, -20, 1}, {3, 100, -40, 0, 20, 100, -60, 1},
        {3, 100, -41, 0, 20, 100, -61, 0}, {0, 100, -39, 0, 20, 100, -61, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "array " << c.array << " from y " << c.y);
        SetUp();
        ShotRecord& shot = PlayerShots[c.array][5];
        shot = ShotRecord{c.x, c.y, c.vx, c.vy, 1};
        CheckCollisions();
        EXPECT_EQ(shot.x, c.endX);
        EXPECT_EQ(shot.y, c.endY);
        EXPECT_EQ(shot.active, c.active);
        EXPECT_EQ(c.array <= 2 ? Ship2LiveShots : Ship1LiveShots, 1);
    }
}

TEST_F(CollisionTest, AShotLeavingTheTopStillHitsWhatItOverlapsInThatCall) {
    Place(ZakoType::A, 200, -20);
    ShotRecord& shot = PlayerShots[kShip1LeftShots][0];
    shot = ShotRecord{200, -41, 0, 20, 1};
    CheckCollisions();
    EXPECT_EQ(shot.active, 0);
    EXPECT_EQ(Score, 10);
}

// ---- Pickup -----------------------------------------------------------------------------------------

TEST_F(CollisionTest, TheItemIsPickedUpInItsBoxBelowFifty) {
    struct Case {
        float itemY;
        float shipX, shipY;
        bool picked;
    };
    const Case cases[] = {
        {50.0f, 200, 60, false}, {50.5f, 200, 60, true},  {100, 250, 130, true}, {100, 251, 130, false},
        {100, 140, 40, true},     {100, 139, 40, false},    {100, 250, 131, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item y " << c.itemY << " ship " << c.shipX << "," << c.shipY);
        SetUp();
        PowerUpItem.active = 1;
        PowerUpItem.x = 200;
        PowerUpItem.y = c.itemY;
        PlayerX = c.shipX;
        PlayerY = c.shipY;
        PlayerAlive = 0;  // picked up by a dead ship too
        CheckCollisions();
        EXPECT_EQ(PowerUpItem.collected, c.picked ? 1 : 0);
        EXPECT_EQ(Score, c.picked ? 50 : 0);
    }
}

// ---- Replay -----------------------------------------------------------------------------------------

struct FrameRecord {
    float x, y;
    int bank;
    std::vector<int> heights, active;
    bool operator==(const FrameRecord&) const = default;
};

// One stage frame's part of the ship and its main row, at a fixed frame time: the fire chain (here
// the slot to fire, or -1), the move, then the collision pass.
FrameRecord PlayFrame(int frame, int fireSlot) {
    PlayerVX = frame % 40 < 20 ? 177.0f : -177.0f;
    PlayerBankStep = frame % 40 < 20 ? -1 : 1;
    if (fireSlot >= 0) SpawnShip1Shot(fireSlot);
    MovePlayer();
    CheckCollisions();
    FrameRecord r{PlayerX, PlayerY, PlayerBankFrame, {}, {}};
    for (const ShotRecord& shot : PlayerShots[kShip1MainShots]) {
        r.heights.push_back(shot.y);
        r.active.push_back(shot.active);
    }
    return r;
}

TEST_F(CollisionTest, AReplayPlaysBackTheRecordedPathAndHeightsFrameByFrame) {
    FrameSeconds = 0.016f;
    auto fire = [](int frame) { return frame % 4 == 0 ? 1 + (frame / 4) % 12 : -1; };
    std::vector<FrameRecord> recorded;
    for (int frame = 0; frame < 120; ++frame) recorded.push_back(PlayFrame(frame, fire(frame)));
    EXPECT_EQ(ReplayIndex, 120);  // one record of every slot per frame
    EXPECT_EQ(PlayerReplayIndex, 120);

    // The restart: a new game that plays the recording back with the same fire keys.
    RestartStageAsReplay();
    int left = 0;
    for (int frame = 0; frame < 120; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        const FrameRecord played = PlayFrame(frame, fire(frame));
        EXPECT_EQ(played, recorded[frame]);
        for (int s = 0; s < kShotSlots; ++s)
            left += frame > 0 && recorded[frame - 1].active[s] && !played.active[s];
        EXPECT_EQ(ReplayIndex, frame + 1);
        EXPECT_EQ(PlayerReplayIndex, frame + 1);
    }
    EXPECT_GT(left, 10);  // played-back shots leave by the top as the recorded ones did
}

TEST_F(CollisionTest, AShotFiredInPlaybackWhereTheRecordingHadNoneClimbsAndLeaves) {
    for (int frame = 0; frame < 30; ++frame) PlayFrame(frame, -1);
    RestartStageAsReplay();
    PlayFrame(0, 3);
    const ShotRecord& shot = PlayerShots[kShip1MainShots][3];
    ASSERT_EQ(shot.active, 1);
    const int start = shot.y;
    int frames = 1;
    while (shot.active && frames < 30) {
        PlayFrame(frames, -1);
        ++frames;
        if (shot.active) {
            EXPECT_EQ(shot.y, start - 20 * (frames - 1));
        }
    }
    EXPECT_EQ(shot.active, 0);
    EXPECT_LT(shot.y, -60);
}

// The fire keys of the runs below: a main shot every fourth frame, slots 1 to 12 in turn.
int FireSlot(int frame) { return frame % 4 == 0 ? 1 + (frame / 4) % 12 : -1; }

// A game before the one that is replayed, longer than it and out of step with it: its path and its
// shots' heights lie in the buffers beyond the replayed run's end.
void PlayOlderGame(int frames) {
    for (int frame = 0; frame < frames; ++frame) PlayFrame(frame + 20, FireSlot(frame + 2));
    ResetGameState();
    ResetNewGame();
}

std::vector<FrameRecord> RecordRun(int frames) {
    std::vector<FrameRecord> run;
    for (int frame = 0; frame < frames; ++frame) run.push_back(PlayFrame(frame, FireSlot(frame)));
    return run;
}

// Plays `frames` frames after R with the fire keys of the recording, on past the run's end when
// there are more: the run's frames come back as recorded; beyond its end the ship stays where the
// last record put it although the controls push it, neither walk reads on, and every main shot
// climbs on its own (a shot just fired starts below the ship).
void ExpectReplayOf(const std::vector<FrameRecord>& run, int frames) {
    const int end = static_cast<int>(run.size());
    FrameRecord before;
    for (int frame = 0; frame < frames; ++frame) {
        SCOPED_TRACE(testing::Message() << "replayed frame " << frame << " of a run of " << end);
        const FrameRecord now = PlayFrame(frame, FireSlot(frame));
        if (frame < end) {
            EXPECT_EQ(now, run[frame]);
        } else {
            EXPECT_EQ(now.x, run.back().x);
            EXPECT_EQ(now.y, run.back().y);
            EXPECT_EQ(now.bank, run.back().bank);
            EXPECT_EQ(PlayerReplayIndex, end);
            EXPECT_EQ(ReplayIndex, end);
            const int fired = static_cast<int>(PlayerY) - 38 - 20;  // started 38 above the ship, one climb
            for (int s = 0; s < kShotSlots; ++s) {
                if (!now.active[s]) continue;
                EXPECT_EQ(now.heights[s], before.active[s] ? before.heights[s] - 20 : fired) << "slot " << s;
            }
        }
        before = now;
    }
}

TEST_F(CollisionTest, AReplayEndsWhereItsRunEnded) {
    FrameSeconds = 0.016f;
    struct Case {
        const char* what;
        int olderGameFrames;  // 0: the buffers beyond the run were never written
    };
    const Case cases[] = {{"the first game", 0}, {"a game after a longer one", 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::Zero(PlayerReplayBuffer);
        testsupport::Zero(ShotReplayBuffer);
        ResetGameState();
        ResetNewGame();
        PlayOlderGame(c.olderGameFrames);
        const std::vector<FrameRecord> run = RecordRun(60);
        RestartStageAsReplay();
        ExpectReplayOf(run, 140);
    }
}

TEST_F(CollisionTest, RDuringAReplayPlaysTheSameRunAndANewGameRecordsAnew) {
    FrameSeconds = 0.016f;
    PlayOlderGame(300);
    const std::vector<FrameRecord> run = RecordRun(60);
    RestartStageAsReplay();
    ExpectReplayOf(run, 25);  // R again inside the run...
    RestartStageAsReplay();
    ExpectReplayOf(run, 100);  // ...and past its end
    RestartStageAsReplay();
    ExpectReplayOf(run, 70);

    ResetGameState();
    ResetNewGame();
    const std::vector<FrameRecord> shorter = RecordRun(20);
    RestartStageAsReplay();
    ExpectReplayOf(shorter, 60);
}

TEST_F(CollisionTest, TheRecordingStopsAtTheEndOfTheBuffer) {
    ReplayIndex = kShotReplayRecords - 1;
    Shoot(kShip1MainShots, 100, 300, 2);
    CheckCollisions();
    EXPECT_EQ(ReplayIndex, kShotReplayRecords);
    EXPECT_EQ(ShotReplayBuffer[2][kShotReplayRecords - 1].y, 300);
    CheckCollisions();
    EXPECT_EQ(ReplayIndex, kShotReplayRecords);
}

}  // namespace

namespace {

// The passes read a snapshot of every target slot; it must hold them all.
TEST(CollisionTargetsTest, EveryRowFindsItsSlotsAndTheSnapshotHoldsThemAll) {
    int collisionSlots = 0;
    for (const TargetSet& set : CollisionTargets()) {
        EXPECT_TRUE(set.type || set.boss);
        collisionSlots += set.count;
    }
    EXPECT_EQ(collisionSlots, 157);
    int bombSlots = 0;
    for (const TargetSet& set : BombTargets()) bombSlots += set.count;
    TargetSnapshot snapshot[kMaxTargetSlots];
    EXPECT_EQ(SnapshotTargets(CollisionTargets(), snapshot), collisionSlots);
    EXPECT_EQ(SnapshotTargets(BombTargets(), snapshot), bombSlots);
    EXPECT_LE(collisionSlots, kMaxTargetSlots);
}

}  // namespace
