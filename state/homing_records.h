// Targets and missiles of the homing weapon. A lock marker is one target point: one per slot of a
// lockable small-enemy type (marker i belongs to slot i) and a fixed set per launcher side on each
// boss. The lock-on passes lock markers; the sight "ROCK1.BMP" (60x60) is drawn at the marker's
// position and the missiles steer to (x + 20, y + 20). Missile i of a set flies at marker i of the
// same type, or of the same boss and side.
#pragma once
#include <cstdint>

struct LockMarker {
    int32_t x;       // screen position of the sight's top-left corner
    int32_t y;
    int32_t locked;  // 1 while locked
};

struct HomingMissile {
    float x;             // top-left corner of the 20x60 missile sprite
    float y;
    int32_t active;
    float aimDx;         // (marker x + 20) - x, recomputed on every steering step
    float aimDy;
    float launchDx;      // the same difference taken at launch; read by the lightning draw
    float launchDy;
    float heading;       // radians: 0 points right, pi/2 points down
    float speed;
    float launchTimer;   // launch drift clock of the three-missile sets
};

// ---- Small enemies --------------------------------------------------------------------------------
// Markers 0 and 1 of S and V also serve slots 0 and 1 of T and W.
constexpr int kZakoBLockMarkerCount = 3;
constexpr int kZakoCLockMarkerCount = 3;
constexpr int kZakoJLockMarkerCount = 3;
constexpr int kZakoKLockMarkerCount = 3;
constexpr int kZakoMLockMarkerCount = 3;
constexpr int kZakoNLockMarkerCount = 3;
constexpr int kZakoSLockMarkerCount = 3;
constexpr int kZakoVLockMarkerCount = 3;
constexpr int kZakoAGLockMarkerCount = 5;
constexpr int kZakoAHLockMarkerCount = 5;
constexpr int kZakoAILockMarkerCount = 5;
constexpr int kZakoAJLockMarkerCount = 5;

extern LockMarker ZakoBLockMarkers[kZakoBLockMarkerCount];
extern LockMarker ZakoCLockMarkers[kZakoCLockMarkerCount];
extern LockMarker ZakoJLockMarkers[kZakoJLockMarkerCount];
extern LockMarker ZakoKLockMarkers[kZakoKLockMarkerCount];
extern LockMarker ZakoMLockMarkers[kZakoMLockMarkerCount];
extern LockMarker ZakoNLockMarkers[kZakoNLockMarkerCount];
extern LockMarker ZakoSLockMarkers[kZakoSLockMarkerCount];
extern LockMarker ZakoVLockMarkers[kZakoVLockMarkerCount];
extern LockMarker ZakoAGLockMarkers[kZakoAGLockMarkerCount];
extern LockMarker ZakoAHLockMarkers[kZakoAHLockMarkerCount];
extern LockMarker ZakoAILockMarkers[kZakoAILockMarkerCount];
extern LockMarker ZakoAJLockMarkers[kZakoAJLockMarkerCount];

extern HomingMissile ZakoBHomingMissiles[kZakoBLockMarkerCount];
extern HomingMissile ZakoCHomingMissiles[kZakoCLockMarkerCount];
extern HomingMissile ZakoJHomingMissiles[kZakoJLockMarkerCount];
extern HomingMissile ZakoKHomingMissiles[kZakoKLockMarkerCount];
extern HomingMissile ZakoMHomingMissiles[kZakoMLockMarkerCount];
extern HomingMissile ZakoNHomingMissiles[kZakoNLockMarkerCount];
extern HomingMissile ZakoSHomingMissiles[kZakoSLockMarkerCount];
extern HomingMissile ZakoVHomingMissiles[kZakoVLockMarkerCount];
extern HomingMissile ZakoAGHomingMissiles[kZakoAGLockMarkerCount];
extern HomingMissile ZakoAHHomingMissiles[kZakoAHLockMarkerCount];
extern HomingMissile ZakoAIHomingMissiles[kZakoAILockMarkerCount];
extern HomingMissile ZakoAJHomingMissiles[kZakoAJLockMarkerCount];

// ---- Bosses: two launcher sides each, the same number of markers and missiles on both sides ----
constexpr int kBoss1LockMarkerCount = 3;
constexpr int kBoss2LockMarkerCount = 3;
constexpr int kBoss3LockMarkerCount = 5;
constexpr int kBoss4LockMarkerCount = 3;
constexpr int kBoss5LockMarkerCount = 5;
constexpr int kBoss6LockMarkerCount = 9;
constexpr int kBoss7LockMarkerCount = 5;
constexpr int kBoss8LockMarkerCount = 5;

extern LockMarker Boss1LeftLockMarkers[kBoss1LockMarkerCount];
extern LockMarker Boss1RightLockMarkers[kBoss1LockMarkerCount];
extern LockMarker Boss2LeftLockMarkers[kBoss2LockMarkerCount];
extern LockMarker Boss2RightLockMarkers[kBoss2LockMarkerCount];
extern LockMarker Boss3LeftLockMarkers[kBoss3LockMarkerCount];
extern LockMarker Boss3RightLockMarkers[kBoss3LockMarkerCount];
extern LockMarker Boss4LeftLockMarkers[kBoss4LockMarkerCount];
extern LockMarker Boss4RightLockMarkers[kBoss4LockMarkerCount];
extern LockMarker Boss5LeftLockMarkers[kBoss5LockMarkerCount];
extern LockMarker Boss5RightLockMarkers[kBoss5LockMarkerCount];
extern LockMarker Boss6LeftLockMarkers[kBoss6LockMarkerCount];
extern LockMarker Boss6RightLockMarkers[kBoss6LockMarkerCount];
extern LockMarker Boss7LeftLockMarkers[kBoss7LockMarkerCount];
extern LockMarker Boss7RightLockMarkers[kBoss7LockMarkerCount];
extern LockMarker Boss8LeftLockMarkers[kBoss8LockMarkerCount];
extern LockMarker Boss8RightLockMarkers[kBoss8LockMarkerCount];

extern HomingMissile Boss1LeftHomingMissiles[kBoss1LockMarkerCount];
extern HomingMissile Boss1RightHomingMissiles[kBoss1LockMarkerCount];
extern HomingMissile Boss2LeftHomingMissiles[kBoss2LockMarkerCount];
extern HomingMissile Boss2RightHomingMissiles[kBoss2LockMarkerCount];
extern HomingMissile Boss3LeftHomingMissiles[kBoss3LockMarkerCount];
extern HomingMissile Boss3RightHomingMissiles[kBoss3LockMarkerCount];
extern HomingMissile Boss4LeftHomingMissiles[kBoss4LockMarkerCount];
extern HomingMissile Boss4RightHomingMissiles[kBoss4LockMarkerCount];
extern HomingMissile Boss5LeftHomingMissiles[kBoss5LockMarkerCount];
extern HomingMissile Boss5RightHomingMissiles[kBoss5LockMarkerCount];
extern HomingMissile Boss6LeftHomingMissiles[kBoss6LockMarkerCount];
extern HomingMissile Boss6RightHomingMissiles[kBoss6LockMarkerCount];
extern HomingMissile Boss7LeftHomingMissiles[kBoss7LockMarkerCount];
extern HomingMissile Boss7RightHomingMissiles[kBoss7LockMarkerCount];
extern HomingMissile Boss8LeftHomingMissiles[kBoss8LockMarkerCount];
extern HomingMissile Boss8RightHomingMissiles[kBoss8LockMarkerCount];
