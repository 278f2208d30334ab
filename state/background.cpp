#include "state/background.h"

#include <climits>
#include <cstdlib>
#include <limits>

#include "engine/draw/draw.h"
#include "engine/sound/sound.h"
#include "engine/system/system.h"
#include "state/field.h"
#include "state/park.h"
#include "state/sprites.h"
#include "state/state.h"

// Static storage: every record starts zeroed, as the game expects before its first reset.

BackTile BackgroundStrips[kBackStripCount][kBackTilesPerStrip];
StarStreak StarStreaks[kStarStreakCount];
BackPictureRecord BackPicture[kBackPictureSlots];
BossParadeRecord BossParade[kBossParadeRecords];
ShipIntroRecord ShipIntro[kShipIntroTypes];

int SpareOverlaySprite = 0;
int BackPicture1Sprite = 0;
int BackPicture2Sprite = 0;
int BackPicture3Sprite = 0;
int Boss8ParadeSprite = 0;
int ShipIntro1Sprite = 0;
int ShipIntro2Sprite = 0;

namespace {

constexpr float kNoEnd = std::numeric_limits<float>::infinity();

// The play field the ground layers must keep covered: a 640-pixel picture may shift this far either
// way before an edge shows inside the 440-pixel field.
constexpr float kMaxSideShift = 100.0f;
constexpr int kFieldLeft = 100;
constexpr int kFieldRight = 540;

// Screen position of a float coordinate, truncated toward zero. A value no int can hold (or NaN)
// lands far outside the screen instead of being converted out of range.
int Pixel(float v) {
    if (!(v > static_cast<float>(INT_MIN)) || !(v < static_cast<float>(INT_MAX))) return INT_MIN;
    return static_cast<int>(v);
}

// A clock window and the speed it adds while StageClock lies in it, both ends included. Windows
// that share an end both count at that clock value.
struct SpeedWindow {
    float from;
    float to;
    float speed;
};

template <int N>
float WindowSpeed(const SpeedWindow (&table)[N]) {
    float speed = 0.0f;
    for (int i = 0; i < N; ++i)
        if (table[i].from <= StageClock && StageClock <= table[i].to) speed += table[i].speed;
    return speed;
}

constexpr SpeedWindow kBack1PSpeeds[9] = {
    {0, 400, 100},   {400, 450, 100},  {450, 500, 150},   {500, 550, 220},  {550, 600, 290},
    {600, 650, 250}, {650, 1000, 200}, {1000, 1150, 360}, {1150, kNoEnd, 140},
};
constexpr SpeedWindow kBack2PSpeeds[9] = {
    {0, 500, 150},   {500, 530, 150},  {530, 560, 250},   {560, 590, 350},  {590, 620, 450},
    {620, 650, 500}, {650, 1000, 400}, {1000, 1150, 300}, {1150, kNoEnd, 250},
};
constexpr SpeedWindow kBack5PSpeeds[9] = {
    {0, 500, 110},   {500, 530, 150},  {530, 560, 250},   {560, 590, 350},  {590, 620, 450},
    {620, 650, 350}, {650, 1000, 250}, {1000, 1150, 100}, {1150, kNoEnd, 125},
};
constexpr SpeedWindow kBack6PSpeeds[9] = {
    {0, 600, 140},   {600, 650, 200}, {650, 700, 250},  {700, 750, 300},     {750, 800, 270},
    {800, 850, 230}, {850, 900, 130}, {900, 1150, 120}, {1150, kNoEnd, 140},
};
constexpr SpeedWindow kSpareOverlaySpeeds[9] = {
    {0, 500, 150},   {500, 530, 200},  {530, 560, 300},   {560, 590, 400},  {590, 620, 500},
    {620, 650, 600}, {650, 1000, 450}, {1000, 1150, 300}, {1150, kNoEnd, 140},
};
// Nothing covers the clock strictly between 700 and 750: the layer stands still there.
constexpr SpeedWindow kBack7PSpeeds[15] = {
    {0, 500, 70},      {500, 530, 200},    {530, 560, 300},   {560, 590, 400},     {590, 620, 300},
    {620, 650, 200},   {650, 700, 140},    {750, 800, 260},   {800, 830, 200},     {830, 960, 300},
    {960, 990, 400},   {990, 1020, 200},   {1020, 1050, 100}, {1050, 1100, 120},   {1100, kNoEnd, 130},
};

// Once the last tile has come down onto the field the strip starts over with tile 0 on the field.
// True when it did; the rest of the pass is then skipped for this frame.
bool RestackIfExhausted(BackTile* tiles) {
    if (!(tiles[kBackTilesPerStrip - 1].y >= 0.0f)) return false;
    for (int i = 0; i < kBackTilesPerStrip; ++i) tiles[i].y = -static_cast<float>(kBackTileHeight) * i;
    return true;
}

void ScrollGroundLayer(BackStrip strip, int sprite, float speed) {
    BackTile* tiles = BackgroundStrips[strip];
    const float fall = speed * FrameSeconds;
    for (int i = 0; i < kBackTilesPerStrip; ++i) {
        BackTile& t = tiles[i];
        kuDraw::CopyBlt(Pixel(t.x), Pixel(t.y), sprite, 0, 0, 640, 480);
        t.y += fall;
        t.x += t.push * FrameSeconds;
        t.push = 0.0f;
        if (!(t.x >= -kMaxSideShift)) t.x = -kMaxSideShift;
        if (t.x > kMaxSideShift) t.x = kMaxSideShift;
        if (RestackIfExhausted(tiles)) return;
    }
}

// The 440x300 pictures that fall once down the field.
constexpr float kBackPictureSpeeds[kBackPictureSlots] = {180.0f, 220.0f, 220.0f};

int* const kBackPictureSprites[kBackPictureSlots] = {&BackPicture1Sprite, &BackPicture2Sprite,
                                                     &BackPicture3Sprite};

void SpawnBackPicture(int slot) {
    BackPictureRecord& p = BackPicture[slot];
    if (p.active) return;
    p.x = 100.0f;
    p.y = -300.0f;
    p.active = 1;
}

void DrawBackPicture(int slot) {
    const BackPictureRecord& p = BackPicture[slot];
    if (!p.active) return;
    kuDraw::KeyBlt(Pixel(p.x), Pixel(p.y), *kBackPictureSprites[slot], 0, 0, 440, 300);
}

// The speed is set after the move, so the first move after a spawn uses what the slot held before.
void MoveBackPicture(int slot) {
    BackPictureRecord& p = BackPicture[slot];
    if (!p.active) return;
    p.y += p.speed * FrameSeconds;
    p.speed = kBackPictureSpeeds[slot];
    if (p.y > kFieldBottom) {
        p.active = 0;
        p.x = kParkX;
        p.y = kParkY;
    }
}

// The boss parade: each record starts when its own frame timer reaches its count.
struct ParadeEntry {
    int startFrame;
    float x;
    float y;
    int* sprite;
    int width;
    int height;
};
constexpr int kParadeTimerWrap = 3200;
const ParadeEntry kParade[kBossParadeRecords] = {
    {.startFrame = 10, .x = 100, .y = -360, .sprite = &BOSS11Sprite, .width = 440, .height = 360},
    {.startFrame = 400, .x = 100, .y = -380, .sprite = &BOSS21Sprite, .width = 440, .height = 380},
    {.startFrame = 800, .x = 90, .y = -380, .sprite = &BOSS31Sprite, .width = 460, .height = 380},
    {.startFrame = 1200, .x = 100, .y = -380, .sprite = &BOSS41Sprite, .width = 440, .height = 380},
    {.startFrame = 1600, .x = 130, .y = -460, .sprite = &BOSS51Sprite, .width = 380, .height = 460},
    {.startFrame = 2000, .x = 100, .y = -460, .sprite = &BOSS61Sprite, .width = 440, .height = 400},
    {.startFrame = 2400, .x = 70, .y = -400, .sprite = &BOSS71Sprite, .width = 500, .height = 400},
    {.startFrame = 2800, .x = 80, .y = -380, .sprite = &Boss8ParadeSprite, .width = 480, .height = 380},
};

// The ship intro, per ship type.
struct ShipIntroShape {
    int* sprite;
    float x;
    int width;
    int height;
};
const ShipIntroShape kShipIntroShapes[kShipIntroTypes] = {
    {.sprite = &ShipIntro1Sprite, .x = 100.0f, .width = 440, .height = 380},
    {.sprite = &ShipIntro2Sprite, .x = 80.0f, .width = 480, .height = 390},
};

}  // namespace

// ---- Layers ---------------------------------------------------------------------------------------

void ScrollBack3P() { ScrollGroundLayer(kBack3PStrip, BACK3PSprite, 120.0f); }
void ScrollBack4P() { ScrollGroundLayer(kBack4PStrip, BACK4PSprite, 110.0f); }
void ScrollBack1P() { ScrollGroundLayer(kBack1PStrip, BACK1PSprite, WindowSpeed(kBack1PSpeeds)); }
void ScrollBack7P() { ScrollGroundLayer(kBack7PStrip, BACK7PSprite, WindowSpeed(kBack7PSpeeds)); }
void ScrollBack5P() { ScrollGroundLayer(kBack5PStrip, BACK5PSprite, WindowSpeed(kBack5PSpeeds)); }
void ScrollBack6P() { ScrollGroundLayer(kBack6PStrip, BACK6PSprite, WindowSpeed(kBack6PSpeeds)); }

// Only the picture's middle 440 columns are drawn, always over the field: the overlay never
// shifts sideways, and the push the input left is dropped unused.
void ScrollBack2P() {
    BackTile* tiles = BackgroundStrips[kBack2PStrip];
    const float fall = WindowSpeed(kBack2PSpeeds) * FrameSeconds;
    for (int i = 0; i < kBackTilesPerStrip; ++i) {
        BackTile& t = tiles[i];
        kuDraw::KeyBlt(kFieldLeft, Pixel(t.y), BACK2PSprite, kFieldLeft, 0, kFieldRight, 480);
        t.x = static_cast<float>(kFieldLeft);
        t.y += fall;
        t.push = 0.0f;
        if (RestackIfExhausted(tiles)) return;
    }
}

// Draws at the tile's own x, then pins x to the field's left edge; the push is left alone.
void ScrollSpareOverlay() {
    BackTile* tiles = BackgroundStrips[kSpareOverlayStrip];
    const float fall = WindowSpeed(kSpareOverlaySpeeds) * FrameSeconds;
    for (int i = 0; i < kBackTilesPerStrip; ++i) {
        BackTile& t = tiles[i];
        kuDraw::KeyBlt(Pixel(t.x), Pixel(t.y), SpareOverlaySprite, 0, 0, 440, 480);
        t.x = static_cast<float>(kFieldLeft);
        t.y += fall;
        if (RestackIfExhausted(tiles)) return;
    }
}

// ---- Star streaks ---------------------------------------------------------------------------------

void UpdateStarStreaks(int spread, int base) {
    for (int i = 0; i < kStarStreakCount; ++i) {
        StarStreak& s = StarStreaks[i];
        const int left = 139 + 3 * s.kind;
        kuDraw::KeyBlt(Pixel(s.x), Pixel(s.y), MYMYSprite, left, 70, left + 3, 80);
        s.y += s.speed * FrameSeconds;
        s.x += s.push * FrameSeconds;
        s.push = 0.0f;
        if (s.y > kFieldBottom) {
            // Four draws in this order, whatever the spread, so the generator's sequence is kept;
            // a spread of 0 adds nothing rather than dividing by zero.
            s.kind = std::rand() % kStarStreakKinds;
            s.x = static_cast<float>(std::rand() % 640);
            s.y = -static_cast<float>(std::rand() % 50);
            const int extra = std::rand();
            s.speed = static_cast<float>(base + (spread != 0 ? extra % spread : 0));
        }
    }
}

// ---- Falling pictures -----------------------------------------------------------------------------

void SpawnBackPicture1() { SpawnBackPicture(0); }
void SpawnBackPicture2() { SpawnBackPicture(1); }
void SpawnBackPicture3() { SpawnBackPicture(2); }
void DrawBackPicture1() { DrawBackPicture(0); }
void DrawBackPicture2() { DrawBackPicture(1); }
void DrawBackPicture3() { DrawBackPicture(2); }
void MoveBackPicture1() { MoveBackPicture(0); }
void MoveBackPicture2() { MoveBackPicture(1); }
void MoveBackPicture3() { MoveBackPicture(2); }

// ---- Boss parade ----------------------------------------------------------------------------------

void SpawnBossParade() {
    for (int i = 0; i < kBossParadeRecords; ++i) {
        BossParadeRecord& r = BossParade[i];
        const ParadeEntry& e = kParade[i];
        r.timer += 1;
        if (r.timer == e.startFrame && !r.active) {
            r.x = e.x;
            r.y = e.y;
            r.active = 1;
        }
        if (r.timer >= kParadeTimerWrap) r.timer = 0;
    }
}

// Every active record draws the whole parade, each picture at its own record's place; the
// inactive records are parked off the screen, so only the active ones show.
void DrawBossParade() {
    for (int i = 0; i < kBossParadeRecords; ++i) {
        if (!BossParade[i].active) continue;
        for (int j = 0; j < kBossParadeRecords; ++j) {
            const ParadeEntry& e = kParade[j];
            kuDraw::KeyBlt(Pixel(BossParade[j].x), Pixel(BossParade[j].y), *e.sprite, 0, 0, e.width, e.height);
        }
    }
}

void MoveBossParade() {
    for (int i = 0; i < kBossParadeRecords; ++i) {
        BossParadeRecord& r = BossParade[i];
        if (!r.active) continue;
        r.y += r.speed * FrameSeconds;
        r.speed = 178.0f;
        if (r.y > kFieldBottom) {
            r.active = 0;
            r.x = kParkX;
            r.y = kParkY;
        }
    }
}

// ---- Ship intro -----------------------------------------------------------------------------------

void DrawShipIntro() {
    // Only the two ship types have a picture; any other value shows nothing.
    if (ShipType < 1 || ShipType > kShipIntroTypes) return;
    ShipIntroRecord& r = ShipIntro[ShipType - 1];
    const ShipIntroShape& shape = kShipIntroShapes[ShipType - 1];
    if (r.done) return;
    r.frame += 1;
    if (r.frame <= 10) {
        r.x = shape.x;
        r.y = kFieldBottom;
    } else {
        r.y -= 160.0f * FrameSeconds;
        if (r.frame >= 180) r.y -= 400.0f * FrameSeconds;
    }
    kuDraw::KeyBlt(Pixel(r.x), Pixel(r.y), *shape.sprite, 0, 0, shape.width, shape.height);
    // Near the top the ship is handed over to the player at its starting place.
    if (r.y < 50.0f) {
        PlayerX = 290.0f;
        PlayerY = 210.0f;
    }
    // Past the top the intro is done: it waits above the field, not at the park point below it.
    if (r.y < -380.0f) {
        r.x = kParkX;
        r.y = -500.0f;
        r.frame = 0;
        r.done = 1;
    }
}

// ---- Sound ----------------------------------------------------------------------------------------

void PlayHitSound() { kuSound::Play(HitSound, -1); }

void DrawSidePanels() {
    for (int x : {0, 50, 540, 590}) {
        for (int y = 0; y < 480; y += 120) kuDraw::CopyBlt(x, y, BACKSDSprite, 0, 0, 50, 120);
    }
}
