// The bosses' hit notice, draw and destruction sequence. The eight bosses differ only in the numbers
// of their rows below; one rule serves them all.
#include "bosses/boss.h"

#include <cstdlib>

#include "bosses/records.h"
#include "engine/draw/draw.h"
#include "engine/music/music.h"
#include "engine/sound/sound.h"
#include "engine/system/system.h"
#include "game/reset.h"
#include "game/score.h"
#include "game/sprites.h"
#include "game/state.h"
#include "homing/records.h"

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
constexpr BlastKind kBigBlast = {&BBAK1BSprite, 160, 4, 100};
constexpr BlastKind kSmallBlast = {&ZBAK1BSprite, 60, 10, 40};
constexpr int kSightSize = 60;

// The destruction clock's windows (destroyTimer, both ends excluded) and the clear.
constexpr float kBonusFrom = 20.0f;
constexpr float kBonusTo = 60.0f;
constexpr float kMusicStopFrom = 50.0f;
constexpr float kMusicStopTo = 60.0f;
constexpr float kClearAfter = 70.0f;
constexpr int kClearTransitionType = 3;

struct BossModuleRow {
    BossRecord* boss;
    const int* picture;
    int width, height;
    Flame flames[kMaxFlames];
    int flameCount;
    LockMarker* leftSights;
    LockMarker* rightSights;
    int sightCount;
    bool showsLeftSights;  // bosses 6 to 8 show the sights of their right side only
    BlastRecord* bigBlasts;
    BlastRecord* smallBlasts;
    int blastWidth, bigBlastHeight, smallBlastHeight;  // ranges of the blasts' random spots
    int nextScene;         // the stage clear's scene and its opening transition's steps
    int transitionSteps;
};

constexpr BossModuleRow kBosses[kBossCount] = {
    {&Boss1, &BOSS11Sprite, 440, 360,
     {{&ZBAK3BSprite, 90, 140, 100, 28}, {&ZBAK3BSprite, 90, 220, 100, 28},
      {&ZBAK3BSprite, 70, 60, 50, 28}, {&ZBAK3BSprite, 70, 300, 50, 28}}, 4,
     Boss1LeftLockMarkers, Boss1RightLockMarkers, kBoss1LockMarkerCount, true,
     Boss1BigBlasts, Boss1SmallBlasts, 440, 360, 360, 3, 30},
    {&Boss2, &BOSS21Sprite, 440, 380,
     {{&ZBAK4BSprite, 90, 140, 70, 28}, {&ZBAK4BSprite, 90, 220, 70, 28},
      {&ZBAK4BSprite, 70, 60, 20, 28}, {&ZBAK4BSprite, 70, 300, 20, 28}}, 4,
     Boss2LeftLockMarkers, Boss2RightLockMarkers, kBoss2LockMarkerCount, true,
     Boss2BigBlasts, Boss2SmallBlasts, 440, 280, 280, 5, 30},
    {&Boss3, &BOSS31Sprite, 460, 380,
     {{&ZBAK3BSprite, 90, 150, 60, 28}, {&ZBAK3BSprite, 90, 230, 60, 28},
      {&ZBAK4BSprite, 70, 70, 10, 28}, {&ZBAK4BSprite, 70, 310, 10, 28}}, 4,
     Boss3LeftLockMarkers, Boss3RightLockMarkers, kBoss3LockMarkerCount, true,
     Boss3BigBlasts, Boss3SmallBlasts, 460, 320, 320, 10, 30},
    {&Boss4, &BOSS41Sprite, 440, 380,
     {{&ZBAK3BSprite, 90, 140, 70, 28}, {&ZBAK3BSprite, 90, 220, 70, 28},
      {&ZBAK3BSprite, 70, 60, 150, 19}, {&ZBAK3BSprite, 70, 300, 150, 19}}, 4,
     Boss4LeftLockMarkers, Boss4RightLockMarkers, kBoss4LockMarkerCount, true,
     Boss4BigBlasts, Boss4SmallBlasts, 440, 320, 310, 6, 30},
    {&Boss5, &BOSS51Sprite, 380, 460,
     {{&ZBAK3BSprite, 60, 30, 20, 28}, {&ZBAK3BSprite, 60, 270, 20, 28},
      {&ZBAK3BSprite, 60, 150, 100, 28}}, 3,
     Boss5LeftLockMarkers, Boss5RightLockMarkers, kBoss5LockMarkerCount, true,
     Boss5BigBlasts, Boss5SmallBlasts, 380, 320, 320, 7, 30},
    {&Boss6, &BOSS61Sprite, 460, 400,
     {{&ZBAK3BSprite, 70, 70, 20, 28}, {&ZBAK3BSprite, 70, 310, 20, 28},
      {&ZBAK3BSprite, 70, 190, 100, 28}}, 3,
     Boss6LeftLockMarkers, Boss6RightLockMarkers, kBoss6LockMarkerCount, false,
     Boss6BigBlasts, Boss6SmallBlasts, 460, 330, 330, 8, 30},
    {&Boss7, &BOSS71Sprite, 500, 400,
     {{&ZBAK3BSprite, 90, 150, 70, 28}, {&ZBAK3BSprite, 90, 270, 70, 28},
      {&ZBAK3BSprite, 70, 90, 0, 28}, {&ZBAK3BSprite, 70, 330, 0, 28}}, 4,
     Boss7LeftLockMarkers, Boss7RightLockMarkers, kBoss7LockMarkerCount, false,
     Boss7BigBlasts, Boss7SmallBlasts, 500, 350, 350, 5, 60},
    {&Boss8, &kUnassignedPicture, 480, 400,
     {{&ZBAK3BSprite, 90, 180, 130, 28}, {&ZBAK3BSprite, 90, 220, 130, 28},
      {&ZBAK3BSprite, 70, 120, 70, 28}, {&ZBAK3BSprite, 70, 280, 70, 28}}, 4,
     Boss8LeftLockMarkers, Boss8RightLockMarkers, kBoss8LockMarkerCount, false,
     Boss8BigBlasts, Boss8SmallBlasts, 480, 320, 320, 10, 60},
};

const BossModuleRow& Row(int number) { return kBosses[number - 1]; }

void OnHit(const BossModuleRow& row) {
    row.boss->hitFlag = 1;
    kuSound::Play(HitSound, -1);
}

void DrawFlames(const BossModuleRow& row) {
    BossRecord& boss = *row.boss;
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
    BossRecord& boss = *row.boss;
    if (boss.hp > 0.0f) return;
    FlickerBlasts(boss, row.bigBlasts, kBossBigBlasts, kBigBlast, row.blastWidth, row.bigBlastHeight);
    FlickerBlasts(boss, row.smallBlasts, kBossSmallBlasts, kSmallBlast, row.blastWidth, row.smallBlastHeight);
    kuSound::Play(HitSound, -1);
    boss.destroyTimer += 10.0f * FrameSeconds;
    const float t = boss.destroyTimer;
    // One point per step, through the score's cap, so the last boss's bonus reaches the hi-score.
    if (t > kBonusFrom && t < kBonusTo) AddScorePoints(1);
    if (t > kMusicStopFrom && t < kMusicStopTo) kuMusic::Stop();
    if (t > kClearAfter) StageClear(row);
}

void Draw(const BossModuleRow& row) {
    BossRecord& boss = *row.boss;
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

void OnBoss1Hit() { OnHit(Row(1)); }
void OnBoss2Hit() { OnHit(Row(2)); }
void OnBoss3Hit() { OnHit(Row(3)); }
void OnBoss4Hit() { OnHit(Row(4)); }
void OnBoss5Hit() { OnHit(Row(5)); }
void OnBoss6Hit() { OnHit(Row(6)); }
void OnBoss7Hit() { OnHit(Row(7)); }
void OnBoss8Hit() { OnHit(Row(8)); }

void DrawBoss1() { Draw(Row(1)); }
void DrawBoss2() { Draw(Row(2)); }
void DrawBoss3() { Draw(Row(3)); }
void DrawBoss4() { Draw(Row(4)); }
void DrawBoss5() { Draw(Row(5)); }
void DrawBoss6() { Draw(Row(6)); }
void DrawBoss7() { Draw(Row(7)); }
void DrawBoss8() { Draw(Row(8)); }

void DestroyBoss1() { Destroy(Row(1)); }
void DestroyBoss2() { Destroy(Row(2)); }
void DestroyBoss3() { Destroy(Row(3)); }
void DestroyBoss4() { Destroy(Row(4)); }
void DestroyBoss5() { Destroy(Row(5)); }
void DestroyBoss6() { Destroy(Row(6)); }
void DestroyBoss7() { Destroy(Row(7)); }
void DestroyBoss8() { Destroy(Row(8)); }
