// Records of the scenery: the scrolling background strips, the star-streak field, and the falling
// pictures, boss parade and ship intro that no scene shows.
//
// Positions are the top-left corner of the picture in screen pixels, y growing downwards; speeds
// are pixels per second. Every field is one 32-bit word.
#pragma once
#include <cstdint>

// ---- Background strips ----------------------------------------------------------------------------

// One copy of a layer's 640x480 picture.
struct BackTile {
    float x;
    float y;
    float push;  // sideways speed set by the input; the layer applies it once and clears it
};

// One strip of tiles per layer, stacked upwards from just below the field. The strips of the seven
// layer pictures come first and the spare overlay's after them; the last strip belongs to no layer:
// the stage reset fills it and nothing draws it.
enum BackStrip {
    kBack3PStrip,
    kBack4PStrip,
    kBack5PStrip,
    kBack1PStrip,
    kBack2PStrip,
    kBack6PStrip,
    kBack7PStrip,
    kSpareOverlayStrip,
    kUndrawnStrip,
    kBackStripCount
};
constexpr int kBackTilesPerStrip = 5000;
constexpr int kBackTileHeight = 480;

extern BackTile BackgroundStrips[kBackStripCount][kBackTilesPerStrip];

// ---- Star streaks ---------------------------------------------------------------------------------

struct StarStreak {
    int32_t kind;  // 0 to 6: which 3x10 strip of "MYMY.BMP"
    float x;
    float y;
    float push;    // sideways speed set by the input, applied once and cleared
    float speed;   // falling speed
};

constexpr int kStarStreakCount = 700;
constexpr int kStarStreakKinds = 7;

extern StarStreak StarStreaks[kStarStreakCount];

// ---- Pictures no scene shows ----------------------------------------------------------------------

// A single 440x300 picture falling down the field.
struct BackPictureRecord {
    float x;
    float y;
    float speed;
    int32_t active;
};

constexpr int kBackPictureSlots = 3;

extern BackPictureRecord BackPicture[kBackPictureSlots];

// One of the eight boss pictures falling in turn.
struct BossParadeRecord {
    int32_t timer;  // frames; starts the record at its own count
    float x;
    float y;
    float speed;
    int32_t active;
};

constexpr int kBossParadeRecords = 8;

extern BossParadeRecord BossParade[kBossParadeRecords];

// The large ship picture rising before play, one per ship type (index ShipType - 1).
struct ShipIntroRecord {
    int32_t frame;  // frames counted since the intro began
    int32_t done;   // 1 once the picture has left the top of the field
    float x;
    float y;
};

constexpr int kShipIntroTypes = 2;

extern ShipIntroRecord ShipIntro[kShipIntroTypes];

// ---- Pictures no start-up loads -------------------------------------------------------------------
// Object numbers of the pictures only the unused routines below draw. Start-up loads nothing into
// them, so they stay 0 (the engine's work surface) unless something assigns them.
extern int SpareOverlaySprite;    // the spare overlay layer, 440x480
extern int BackPicture1Sprite;    // the falling pictures, 440x300 each
extern int BackPicture2Sprite;
extern int BackPicture3Sprite;
extern int Boss8ParadeSprite;     // the eighth boss in the parade, 480x380
extern int ShipIntro1Sprite;      // ship 1's large picture, 440x380
extern int ShipIntro2Sprite;      // ship 2's large picture, 480x390

// ---- Layer routines (one pass per frame) ----------------------------------------------------------
// Each pass draws and moves all the layer's tiles. The ground layers are opaque and follow the
// ship's sideways push; the overlays are colour-keyed and stay put sideways. While the star-streak
// backdrop is off, a stage draws one of the first four ground layers and then the overlay
// ScrollBack2P (its row's layers).
void ScrollBack3P();
void ScrollBack4P();
void ScrollBack1P();
void ScrollBack7P();
void ScrollBack2P();
// Two more ground layers and the spare overlay, with their own speed tables; no stage calls them.
void ScrollBack5P();
void ScrollBack6P();
void ScrollSpareOverlay();

// The star field: draws and moves all the streaks; one that falls off the bottom comes back above
// the field at base + (0 .. spread - 1) pixels per second.
void UpdateStarStreaks(int spread, int base);

// ---- Routines no scene calls ----------------------------------------------------------------------
void SpawnBackPicture1();
void SpawnBackPicture2();
void SpawnBackPicture3();
void DrawBackPicture1();
void DrawBackPicture2();
void DrawBackPicture3();
void MoveBackPicture1();
void MoveBackPicture2();
void MoveBackPicture3();

void SpawnBossParade();
void DrawBossParade();
void MoveBossParade();

void DrawShipIntro();

void PlayHitSound();

// Scene 9's side panels: columns of "BACKSD.BMP" beside the play field, all outside its clip
// rectangle, so while the game's clip is set they change nothing on the screen.
void DrawSidePanels();
