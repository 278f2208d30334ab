// The bosses' hit notice, draw and destruction sequence. The eight bosses differ only in the numbers
// of their rows below; one rule serves them all.
#include "bosses/boss.h"

#include <cstdlib>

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
#include "state/table_checks.h"

namespace {

// Boss 8 has no picture: start-up never assigns its object, so it draws from the engine's own work
// surface, object 0.
constexpr int kUnassignedPicture = BufferSprite;

// A damage flame shows while 0 < hp <= threshold; it slides `slide` pixels down per animation frame.
struct Flame {
    const int* sprite;
    float threshold;
    int dx, dy;
    int slide;
};

constexpr int kMaxFlames = 4;
constexpr int kFlameFrames = 10;      // cells 0 to 9 of 80x80
constexpr int kFlameCell = 80;
constexpr int kFlameCycles = 5;       // flameCycle counts 0 to 4

// The two blast sprites: square cells side by side; `left` is how far left of the boss a blast may
// start.
struct BlastKind {
    const int* sprite;
    int cell, frames, left;
};
constexpr BlastKind kBigBlast = {.sprite = &BBAK1BSprite, .cell = 160, .frames = 4, .left = 100};
constexpr BlastKind kSmallBlast = {.sprite = &ZBAK1BSprite, .cell = 60, .frames = 10, .left = 40};
constexpr int kSightSize = 60;

// The destruction clock's windows (destroyTimer, both ends excluded) and the clear.
constexpr float kBonusFrom = 20.0f;
constexpr float kBonusTo = 60.0f;
constexpr float kMusicStopFrom = 50.0f;
constexpr float kMusicStopTo = 60.0f;
constexpr float kClearAfter = 70.0f;
constexpr int kClearTransitionType = 3;

// A boss's row, indexed by BossId (its record and blasts are the inventory's row of the same id):
//   picture, width, height   its picture, drawn from (0, 0)
//   flames, flameCount       its damage flames, drawn in this order
//   leftSights, rightSights, sightCount  the lock-on sights of its two launcher sides
//   showsLeftSights          bosses 6 to 8 show the sights of their right side only
//   blastWidth, bigBlastHeight, smallBlastHeight  the ranges of the blasts' random spots
//   nextScene, transitionSteps  the stage clear's scene and its opening transition's steps
struct BossModuleRow {
    BossId boss;
    const int* picture;
    int width, height;
    Flame flames[kMaxFlames];
    int flameCount;
    LockMarker* leftSights;
    LockMarker* rightSights;
    int sightCount;
    bool showsLeftSights;
    int blastWidth, bigBlastHeight, smallBlastHeight;
    int nextScene;
    int transitionSteps;
};

constexpr BossModuleRow kBosses[] = {
    {.boss = BossId::Boss1, .picture = &BOSS11Sprite, .width = 440, .height = 360,
     .flames = {{.sprite = &ZBAK3BSprite, .threshold = 90, .dx = 140, .dy = 100, .slide = 28},
                {.sprite = &ZBAK3BSprite, .threshold = 90, .dx = 220, .dy = 100, .slide = 28},
                {.sprite = &ZBAK3BSprite, .threshold = 70, .dx = 60, .dy = 50, .slide = 28},
                {.sprite = &ZBAK3BSprite, .threshold = 70, .dx = 300, .dy = 50, .slide = 28}},
     .flameCount = 4,
     .leftSights = Boss1LeftLockMarkers, .rightSights = Boss1RightLockMarkers, .sightCount = kBoss1LockMarkerCount,
     .showsLeftSights = true,
     .blastWidth = 440, .bigBlastHeight = 360, .smallBlastHeight = 360,
     .nextScene = 3, .transitionSteps = 30},
    {.boss = BossId::Boss2, .picture = &BOSS21Sprite, .width = 440, .height = 380,
     .flames = {{.sprite = &ZBAK4BSprite, .threshold = 90, .dx = 140, .dy = 70, .slide = 28},
                {.sprite = &ZBAK4BSprite, .threshold = 90, .dx = 220, .dy = 70, .slide = 28},
                {.sprite = &ZBAK4BSprite, .threshold = 70, .dx = 60, .dy = 20, .slide = 28},
                {.sprite = &ZBAK4BSprite, .threshold = 70, .dx = 300, .dy = 20, .slide = 28}},
     .flameCount = 4,
     .leftSights = Boss2LeftLockMarkers, .rightSights = Boss2RightLockMarkers, .sightCount = kBoss2LockMarkerCount,
     .showsLeftSights = true,
     .blastWidth = 440, .bigBlastHeight = 280, .smallBlastHeight = 280,
     .nextScene = 5, .transitionSteps = 30},
    {.boss = BossId::Boss3, .picture = &BOSS31Sprite, .width = 460, .height = 380,
     .flames = {{.sprite = &ZBAK3BSprite, .threshold = 90, .dx = 150, .dy = 60, .slide = 28},
                {.sprite = &ZBAK3BSprite, .threshold = 90, .dx = 230, .dy = 60, .slide = 28},
                {.sprite = &ZBAK4BSprite, .threshold = 70, .dx = 70, .dy = 10, .slide = 28},
                {.sprite = &ZBAK4BSprite, .threshold = 70, .dx = 310, .dy = 10, .slide = 28}},
     .flameCount = 4,
     .leftSights = Boss3LeftLockMarkers, .rightSights = Boss3RightLockMarkers, .sightCount = kBoss3LockMarkerCount,
     .showsLeftSights = true,
     .blastWidth = 460, .bigBlastHeight = 320, .smallBlastHeight = 320,
     .nextScene = 10, .transitionSteps = 30},
    {.boss = BossId::Boss4, .picture = &BOSS41Sprite, .width = 440, .height = 380,
     .flames = {{.sprite = &ZBAK3BSprite, .threshold = 90, .dx = 140, .dy = 70, .slide = 28},
                {.sprite = &ZBAK3BSprite, .threshold = 90, .dx = 220, .dy = 70, .slide = 28},
                {.sprite = &ZBAK3BSprite, .threshold = 70, .dx = 60, .dy = 150, .slide = 19},
                {.sprite = &ZBAK3BSprite, .threshold = 70, .dx = 300, .dy = 150, .slide = 19}},
     .flameCount = 4,
     .leftSights = Boss4LeftLockMarkers, .rightSights = Boss4RightLockMarkers, .sightCount = kBoss4LockMarkerCount,
     .showsLeftSights = true,
     .blastWidth = 440, .bigBlastHeight = 320, .smallBlastHeight = 310,
     .nextScene = 6, .transitionSteps = 30},
    {.boss = BossId::Boss5, .picture = &BOSS51Sprite, .width = 380, .height = 460,
     .flames = {{.sprite = &ZBAK3BSprite, .threshold = 60, .dx = 30, .dy = 20, .slide = 28},
                {.sprite = &ZBAK3BSprite, .threshold = 60, .dx = 270, .dy = 20, .slide = 28},
                {.sprite = &ZBAK3BSprite, .threshold = 60, .dx = 150, .dy = 100, .slide = 28}},
     .flameCount = 3,
     .leftSights = Boss5LeftLockMarkers, .rightSights = Boss5RightLockMarkers, .sightCount = kBoss5LockMarkerCount,
     .showsLeftSights = true,
     .blastWidth = 380, .bigBlastHeight = 320, .smallBlastHeight = 320,
     .nextScene = 7, .transitionSteps = 30},
    {.boss = BossId::Boss6, .picture = &BOSS61Sprite, .width = 460, .height = 400,
     .flames = {{.sprite = &ZBAK3BSprite, .threshold = 70, .dx = 70, .dy = 20, .slide = 28},
                {.sprite = &ZBAK3BSprite, .threshold = 70, .dx = 310, .dy = 20, .slide = 28},
                {.sprite = &ZBAK3BSprite, .threshold = 70, .dx = 190, .dy = 100, .slide = 28}},
     .flameCount = 3,
     .leftSights = Boss6LeftLockMarkers, .rightSights = Boss6RightLockMarkers, .sightCount = kBoss6LockMarkerCount,
     .showsLeftSights = false,
     .blastWidth = 460, .bigBlastHeight = 330, .smallBlastHeight = 330,
     .nextScene = 8, .transitionSteps = 30},
    {.boss = BossId::Boss7, .picture = &BOSS71Sprite, .width = 500, .height = 400,
     .flames = {{.sprite = &ZBAK3BSprite, .threshold = 90, .dx = 150, .dy = 70, .slide = 28},
                {.sprite = &ZBAK3BSprite, .threshold = 90, .dx = 270, .dy = 70, .slide = 28},
                {.sprite = &ZBAK3BSprite, .threshold = 70, .dx = 90, .dy = 0, .slide = 28},
                {.sprite = &ZBAK3BSprite, .threshold = 70, .dx = 330, .dy = 0, .slide = 28}},
     .flameCount = 4,
     .leftSights = Boss7LeftLockMarkers, .rightSights = Boss7RightLockMarkers, .sightCount = kBoss7LockMarkerCount,
     .showsLeftSights = false,
     .blastWidth = 500, .bigBlastHeight = 350, .smallBlastHeight = 350,
     .nextScene = 5, .transitionSteps = 60},
    {.boss = BossId::Boss8, .picture = &kUnassignedPicture, .width = 480, .height = 400,
     .flames = {{.sprite = &ZBAK3BSprite, .threshold = 90, .dx = 180, .dy = 130, .slide = 28},
                {.sprite = &ZBAK3BSprite, .threshold = 90, .dx = 220, .dy = 130, .slide = 28},
                {.sprite = &ZBAK3BSprite, .threshold = 70, .dx = 120, .dy = 70, .slide = 28},
                {.sprite = &ZBAK3BSprite, .threshold = 70, .dx = 280, .dy = 70, .slide = 28}},
     .flameCount = 4,
     .leftSights = Boss8LeftLockMarkers, .rightSights = Boss8RightLockMarkers, .sightCount = kBoss8LockMarkerCount,
     .showsLeftSights = false,
     .blastWidth = 480, .bigBlastHeight = 320, .smallBlastHeight = 320,
     .nextScene = 10, .transitionSteps = 60},
};
static_assert(EveryRowInIdOrder(kBosses, &BossModuleRow::boss));

const BossModuleRow& Row(BossId boss) { return kBosses[static_cast<int>(boss)]; }

BossRecord& RecordOf(const BossModuleRow& row) { return *BossRowOf(row.boss).record; }

void OnHit(const BossModuleRow& row) {
    RecordOf(row).hitFlag = 1;
    kuSound::Play(HitSound, -1);
}

void DrawFlames(const BossModuleRow& row) {
    BossRecord& boss = RecordOf(row);
    const int x = static_cast<int>(boss.x);
    const int y = static_cast<int>(boss.y);
    const int f = boss.flameFrame;
    for (int i = 0; i < row.flameCount; ++i) {
        const Flame& flame = row.flames[i];
        if (!(boss.hp > 0.0f && boss.hp <= flame.threshold)) continue;
        kuDraw::KeyBlt(x + flame.dx, y + flame.dy + flame.slide * f, *flame.sprite, kFlameCell * f, 0,
                       kFlameCell * f + kFlameCell, kFlameCell);
    }
    // The animation runs on every draw, so a flame starts at whatever frame it finds.
    if (++boss.flameFrame >= kFlameFrames) {
        boss.flameFrame = 0;
        ++boss.flameCycle;
    }
    if (boss.flameCycle >= kFlameCycles) boss.flameCycle = 0;
}

void DrawSights(const BossModuleRow& row) {
    for (int i = 0; i < row.sightCount; ++i) {
        const LockMarker& left = row.leftSights[i];
        const LockMarker& right = row.rightSights[i];
        if (row.showsLeftSights && left.locked)
            kuDraw::KeyBlt(left.x, left.y, ROCK1Sprite, 0, 0, kSightSize, kSightSize);
        if (right.locked) kuDraw::KeyBlt(right.x, right.y, ROCK1Sprite, 0, 0, kSightSize, kSightSize);
    }
}

// Draws each blast where the previous step put it, then moves it to a new random spot over the boss:
// two draws of the random sequence per blast, x first.
void FlickerBlasts(const BossRecord& boss, BlastRecord* blasts, int count, const BlastKind& kind, int width,
                   int height) {
    for (int i = 0; i < count; ++i) {
        BlastRecord& b = blasts[i];
        kuDraw::KeyBlt(static_cast<int>(b.x), static_cast<int>(b.y), *kind.sprite, kind.cell * b.frame, 0,
                       kind.cell * b.frame + kind.cell, kind.cell);
        if (++b.frame >= kind.frames) b.frame = 0;
        b.x = boss.x + static_cast<float>(std::rand() % width) - static_cast<float>(kind.left);
        b.y = boss.y + static_cast<float>(std::rand() % height);
    }
}

void StageClear(const BossModuleRow& row) {
    ResetGameState();
    InputBlocked = 1;
    // Captures the frame drawn so far as the opening transition's snapshot.
    ChangeScene(row.nextScene, kClearTransitionType, row.transitionSteps);
}

void Destroy(const BossModuleRow& row) {
    BossRecord& boss = RecordOf(row);
    if (boss.hp > 0.0f) return;
    const BossRow& records = BossRowOf(row.boss);
    FlickerBlasts(boss, records.bigBlasts, kBossBigBlasts, kBigBlast, row.blastWidth, row.bigBlastHeight);
    FlickerBlasts(boss, records.smallBlasts, kBossSmallBlasts, kSmallBlast, row.blastWidth, row.smallBlastHeight);
    kuSound::Play(HitSound, -1);
    boss.destroyTimer += 10.0f * FrameSeconds;
    const float t = boss.destroyTimer;
    // One point per step, through the score's cap, so the last boss's bonus reaches the hi-score.
    if (t > kBonusFrom && t < kBonusTo) AddScorePoints(1);
    if (t > kMusicStopFrom && t < kMusicStopTo) kuMusic::Stop();
    if (t > kClearAfter) StageClear(row);
}

void Draw(const BossModuleRow& row) {
    BossRecord& boss = RecordOf(row);
    kuDraw::KeyBlt(static_cast<int>(boss.x), static_cast<int>(boss.y), *row.picture, 0, 0, row.width,
                   row.height);
    if (boss.hitFlag > 0) {
        boss.hitFlag = 0;
        boss.hitShown = 1;
    }
    DrawFlames(row);
    DrawSights(row);
    Destroy(row);
}

}  // namespace

void OnBoss1Hit() { OnHit(Row(BossId::Boss1)); }
void OnBoss2Hit() { OnHit(Row(BossId::Boss2)); }
void OnBoss3Hit() { OnHit(Row(BossId::Boss3)); }
void OnBoss4Hit() { OnHit(Row(BossId::Boss4)); }
void OnBoss5Hit() { OnHit(Row(BossId::Boss5)); }
void OnBoss6Hit() { OnHit(Row(BossId::Boss6)); }
void OnBoss7Hit() { OnHit(Row(BossId::Boss7)); }
void OnBoss8Hit() { OnHit(Row(BossId::Boss8)); }

void DrawBoss1() { Draw(Row(BossId::Boss1)); }
void DrawBoss2() { Draw(Row(BossId::Boss2)); }
void DrawBoss3() { Draw(Row(BossId::Boss3)); }
void DrawBoss4() { Draw(Row(BossId::Boss4)); }
void DrawBoss5() { Draw(Row(BossId::Boss5)); }
void DrawBoss6() { Draw(Row(BossId::Boss6)); }
void DrawBoss7() { Draw(Row(BossId::Boss7)); }
void DrawBoss8() { Draw(Row(BossId::Boss8)); }

void DestroyBoss1() { Destroy(Row(BossId::Boss1)); }
void DestroyBoss2() { Destroy(Row(BossId::Boss2)); }
void DestroyBoss3() { Destroy(Row(BossId::Boss3)); }
void DestroyBoss4() { Destroy(Row(BossId::Boss4)); }
void DestroyBoss5() { Destroy(Row(BossId::Boss5)); }
void DestroyBoss6() { Destroy(Row(BossId::Boss6)); }
void DestroyBoss7() { Destroy(Row(BossId::Boss7)); }
void DestroyBoss8() { Destroy(Row(BossId::Boss8)); }
