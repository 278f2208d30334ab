// The stage frame: the one frame that all eight stage handlers (scenes 2 to 9) run, once per idle
// turn. A stage is one row: its constants and the lists it runs (the small enemies with their waves,
// the bullet streams, the homing sets, the boss's patterns); everything else happens in the same
// order in every stage.
#pragma once
#include <cstdint>
#include <span>

#include "bosses/boss.h"
#include "play/stage_script.h"
#include "state/boss_records.h"
#include "state/scene_numbers.h"

// One homing set: the missiles of one lockable small-enemy type or of one launcher side of a boss.
// Its draw comes right after the lock-on pass, its mover after the collision pass.
struct HomingSetCalls {
    void (*draw)(int);
    void (*move)(int);
};

struct StageRow {
    int scene;
    const char* music;             // looped from the first frame; nullptr plays none
    float clockRate;               // StageClock units per second of play
    int clearsPromptAtStart;       // the first frame clears the pause and the continue state
    int blocksInputUntilClock;     // the first frame blocks the input; the clock lifts the block
    void (*layers[2])();           // drawn in this order while the star-streak backdrop is off
    float fifthItemFrom;           // the fifth item window, bounds inclusive
    float fifthItemTo;
    int itemMovesBeforeDraw;
    int bombsAfterContinue;
    std::span<const StageStep> smallEnemies;      // moves, draws, spawns, wave ticks, fire calls
    std::span<const StageStep> streams;           // the small enemies' streams, moved and drawn
    std::span<const HomingSetCalls> homingSets;   // drawn and moved in this order

    BossRecord* boss;
    int bossNumber;                // 1 to 8, whose attack schedule runs
    void (*moveBoss)();
    void (*drawBoss)();
    void (*destroyBoss)();         // its end opens the scene that the boss's row in bosses/boss.cpp names
    BossPatternLists bossPatterns;
    float bossWindowFrom;          // the boss takes part strictly between these two clock values
    float bossWindowTo;
    float attackGate;              // the boss attacks while 0 < hp < gate
    int counterWrapAt;             // once attackCounter reaches this after the schedule ...
    int counterWrapTo;             // ... it restarts here
    float timeLimitFrom;           // the boss is destroyed from here to timeLimitTo, inclusive
    float timeLimitTo;

    int patternsAfterShots;        // the boss's patterns right after the player's shots
    int placesLockOrigin;
    int drawsSidePanels;
    int sleepsAfterPresent;
    int restartKey;                // R restarts the stage as a replay of the recorded run
};

extern const StageRow StageRows[kLastStageScene - kFirstStageScene + 1];

// The row of a stage scene, or nullptr for any other scene.
const StageRow* StageRowOf(int scene);

// One call of a stage handler.
void RunStageFrame(const StageRow& row);

// Everything the frame calls besides the row's own routines. The frame reaches them through this
// table so that a test can record what a frame calls and in which order; play never changes it.
struct StageFrameCalls {
    void (*playMusic)(const char* file, int loop);
    void (*clear)();
    void (*drawBombPieces)(int);
    void (*drawPlayerShots)();
    void (*drawPowerUpItem)();
    void (*movePowerUpItem)();
    void (*spawnPowerUpItem)();
    void (*updateLockOn)();
    void (*runSmallEnemies)(std::span<const StageStep> steps);
    void (*drawPlayer)();
    void (*runBossAttackSchedule)(int boss);
    void (*moveAndDrawBossPatterns)(const BossPatternLists& patterns);
    void (*runBulletStreams)(std::span<const StageStep> steps);
    void (*updateLockOrigin)();
    void (*drawHud)();
    void (*drawGameOverBanner)();
    void (*checkContinue)();
    void (*drawSidePanels)();
    void (*setVSync)(int);
    void (*present)();
    void (*sleep)(uint32_t ms);
    void (*handleKeyboardInput)();
    void (*handleJoystickInput)();
    void (*movePlayer)();
    void (*updateBomb)(int);
    void (*moveBombPieces)(int);
    void (*checkCollisions)();
    void (*checkEndOfPlay)();
};
extern StageFrameCalls FrameCalls;
extern const StageFrameCalls kStageFrameCalls;  // the real routines


// While set, enemy bullets cannot kill the ship: a ship alive when its frame began is alive again
// before it is drawn and before the controls are read. For tests, benchmarks and the runner's
// --god; nothing else changes.
extern int ShipCannotDie;

// The restart key of the first stage: a new game at level 1 that plays back the run recorded since
// the last new game, up to where that recording ended, and during such a replay the same run again.
void RestartStageAsReplay();
