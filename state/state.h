// The game's running state: one global per variable, shared by every game routine on the one thread.
// Every variable is 0 when the program starts; the start-up, the front ends and the two resets of
// state/reset.h give them their working values.
//
// A global is here when the resets clear it, the start-up loads it or more than one layer uses it. One
// that only play (with the runner and the tests above it) uses, and that neither the resets nor the
// start-up touch, is play's, in the file that uses it: the ending's picture-cycle frame and banner
// (EndingFrame, EndingBannerHeight: play/ending.h), the ship's recorded path (PlayerReplayBuffer:
// play/ship.h; its index, which the resets clear, is PlayerReplayIndex here), and the stage frame's
// switch for the tests, the benchmarks and the runner's --god (ShipCannotDie) and its table of calls
// the tests replace (FrameCalls: play/stage_frame.h).
#pragma once
#include <cstdint>

static_assert(sizeof(int) == 4, "the game state is laid out in 32-bit words");

// ---- Selection and modes (kept across stages and resets) ------------------------------------------
extern int ShipType;            // 1 or 2; the title's first frame sets 0
extern int PlayerShipSprite;    // object number of the ship picture (seven 60x70 frames)
extern int GameLevel;           // 1 or 2
extern int ExtraMode;           // 0 or 1
extern int BlendEffects;        // 1 = small enemies explode with blended blits
extern int StreakBackdropMode;  // 0 = stages draw their background layers
extern int ReplayMode;          // 0 = record the run, 1 = play it back
extern int PlayerReplayIndex;   // next record of the ship's path buffer
extern int ReplayIndex;         // running index into the main-shot replay buffer
extern int PlayerReplayEnd;     // played back: where the replayed run's path ends
extern int ShotReplayEnd;       // played back: where its main-shot records end

// ---- Score, lives and bombs -----------------------------------------------------------------------
extern int Score;
extern int HiScore;
extern int Lives;
extern int Bombs;

// ---- Stage flow -----------------------------------------------------------------------------------
extern float StageClock;
extern int InputBlocked;
extern int GamePaused;          // the engine's pause key flips it through the game's hooks...
extern int ContinuePrompt;      // ...unless this is set
extern int ContinueDeclined;
extern int GameOver;
extern int EndCountdown;
extern float GameOverSeconds;
extern float GameOverBannerHeight;

// ---- The player's ship ----------------------------------------------------------------------------
extern float PlayerX;           // top-left corner of the ship's 60x70 cell
extern float PlayerY;
extern float PlayerVX;          // pixels per second, set by the input and used up by the move
extern float PlayerVY;
extern int PlayerBankFrame;     // 0 to 6, 3 = level flight
extern int PlayerBankStep;
extern int PlayerAlive;
extern int PlayerInvincible;
extern int InvincibleFrames;
extern int InvincibleBlink;

// The lock-on aim point ahead of the ship.
struct LockPoint {
    int32_t x;
    int32_t y;
};
extern LockPoint LockOrigin;

// ---- Shots, bomb and power ------------------------------------------------------------------------
extern int Ship1FireCounter;
extern int Ship2FireCounter;
extern int ShotLimitCount;
extern int Ship1LiveShots;
extern int Ship2LiveShots;
extern int Ship1MuzzleFlash;
extern int Ship2MuzzleFlash;
extern int FireEnabled;
extern int BombEnabled;
extern int BombActive;
extern int BombFrame;
extern int BombPieceTicks;

// The single power-up item. The shot powers and the item count live in it and, unlike the rest of
// the item, survive a stage change: only a new game or the ship's death clears them.
struct PowerUpItemRecord {
    float x;                // top-left corner of the 60x60 picture
    float y;
    int32_t spare1;         // cleared by the resets, otherwise unused
    float fallSpeed;        // pixels per second downwards
    int32_t spare2;         // never written or read
    int32_t active;
    int32_t collected;      // 1 from the pickup until the next draw applies it
    int32_t ShotPower1;     // 1 = the side shot rows fire
    int32_t ShotPower2;     // 1 = ship 2's two further rows fire
    int32_t count;          // items that appeared since the ship last died
    int32_t spare3;         // cleared at each appearance or application and by the resets
    int32_t spare4;
};
extern PowerUpItemRecord PowerUpItem;
