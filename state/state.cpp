/*
 * Defines the storage for every running-state global declared in state/state.h, each starting at
 * zero; StartGame sets HiScore, and the game routines read and write the rest directly.
 */
#include "state/state.h"

int ShipType = 0;
int PlayerShipSprite = 0;
int GameLevel = 0;
int ExtraMode = 0;
int BlendEffects = 0;
int StreakBackdropMode = 0;
int ReplayMode = 0;
int PlayerReplayIndex = 0;
int ReplayIndex = 0;
int PlayerReplayEnd = 0;
int ShotReplayEnd = 0;

int Score = 0;
// Stays zero until StartGame sets 500, then takes any stored value as it is, even one below 500.
int HiScore = 0;
int Lives = 0;
int Bombs = 0;

float StageClock = 0.0f;
int InputBlocked = 0;
int GamePaused = 0;
int ContinuePrompt = 0;
int ContinueDeclined = 0;
int GameOver = 0;
int EndCountdown = 0;
float GameOverSeconds = 0.0f;
float GameOverBannerHeight = 0.0f;

float PlayerX = 0.0f;
float PlayerY = 0.0f;
float PlayerVX = 0.0f;
float PlayerVY = 0.0f;
int PlayerBankFrame = 0;
int PlayerBankStep = 0;
int PlayerAlive = 0;
int PlayerInvincible = 0;
int InvincibleFrames = 0;
int InvincibleBlink = 0;
LockPoint LockOrigin = {};

int Ship1FireCounter = 0;
int Ship2FireCounter = 0;
int ShotLimitCount = 0;
int Ship1LiveShots = 0;
int Ship2LiveShots = 0;
int Ship1MuzzleFlash = 0;
int Ship2MuzzleFlash = 0;
int FireEnabled = 0;
int BombEnabled = 0;
int BombActive = 0;
int BombFrame = 0;
int BombPieceTicks = 0;

// The empty braces zero all twelve words, so the shot powers and item count start cleared.
PowerUpItemRecord PowerUpItem = {};
