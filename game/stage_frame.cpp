/*
 * Runs one frame of a play stage from a row of settings per scene, so scenes 2 to 9 share one
 * routine, RunStageFrame, and differ only in their StageRows entry. A frame first handles
 * first-frame setup, and on a paused frame it only answers the continue prompt. Otherwise it
 * clears the screen, advances StageClock, draws the backdrop, boss, shots, enemies, item, homing
 * sets and HUD, and presents. After that it reads input, moves the player and bombs, tests
 * collisions, moves the homing sets and checks the end of play. Every routine the frame calls goes
 * through FrameCalls, a writable copy of kStageFrameCalls, and the steps share state through
 * globals such as StageClock, GamePaused, ContinuePrompt, InputBlocked and PlayerAlive.
 */
#include "game/stage_frame.h"

#include "bosses/boss.h"
#include "collision/collision.h"
#include "engine/draw/draw.h"
#include "engine/music/music.h"
#include "game/scenes.h"
#include "engine/system/system.h"
#include "game/background.h"
#include "game/bomb.h"
#include "game/endplay.h"
#include "game/input.h"
#include "game/item.h"
#include "game/reset.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/shots.h"
#include "game/stage_script.h"
#include "game/state.h"
#include "homing/homing.h"
#include "homing/lockon.h"
#include "platform/system.h"

// When nonzero, KeepShipAlive puts PlayerAlive back to 1 after the enemy and bullet passes, but
// only for a ship that was alive when the frame began.
int ShipCannotDie = 0;

// Positional aggregate initialization, so the entries must stay in the order of StageFrameCalls'
// fields; the two lambdas adapt each scene's small-enemy and bullet-stream scripts to a call that
// takes a scene number.
const StageFrameCalls kStageFrameCalls = {
    kuMusic::Play,
    [] { kuDraw::Clear(); },
    DrawBombPieces,
    DrawPlayerShots,
    DrawPowerUpItem,
    MovePowerUpItem,
    SpawnPowerUpItem,
    UpdateLockOn,
    [](int scene) { RunStageSteps(StageSmallEnemies(scene)); },
    DrawPlayer,
    RunBossAttackSchedule,
    MoveAndDrawBossPatterns,
    [](int scene) { RunStageSteps(StageStreams(scene)); },
    UpdateLockOrigin,
    DrawHud,
    DrawGameOverBanner,
    CheckContinue,
    DrawSidePanels,
    kuDraw::SetVSync,
    kuDraw::Present,
    plat::Sleep,
    HandleKeyboardInput,
    HandleJoystickInput,
    MovePlayer,
    UpdateBomb,
    MoveBombPieces,
    CheckCollisions,
    CheckEndOfPlay,
};
// The table that RunStageFrame and its helpers actually call; it starts as a copy of the defaults,
// and because it is writable any single step can be replaced.
StageFrameCalls FrameCalls = kStageFrameCalls;

namespace {

// Letters compared with LastKey: Y and N answer the continue prompt, and R restarts the stage as a
// replay on rows that allow it.
constexpr int kKeyY = 'Y';
constexpr int kKeyN = 'N';
constexpr int kKeyR = 'R';

// The input block of a stage's opening lifts once its clock gets here.
constexpr float kInputUnblockClock = 16.0f;

// The Lives value that a Y answer to the continue prompt sets.
constexpr int kLivesAfterContinue = 111;

// A range of StageClock values with both ends included, as InWindow tests it with >= and <=.
struct ClockWindow {
    float from;
    float to;
};
// The item windows every stage shares; the fifth is the row's.
constexpr ClockWindow kItemWindows[] = {{100, 150}, {300, 350}, {500, 550}, {800, 850}};

// The transition and step count passed to ChangeScene when R restarts the stage.
constexpr int kRestartTransition = 3;
constexpr int kRestartSteps = 26;

// ---- Homing sets ------------------------------------------------------------------------------------
constexpr HomingSetCalls kHomingB{DrawHomingB, MoveHomingB};
constexpr HomingSetCalls kHomingC{DrawHomingC, MoveHomingC};
constexpr HomingSetCalls kHomingJ{DrawHomingJ, MoveHomingJ};
constexpr HomingSetCalls kHomingK{DrawHomingK, MoveHomingK};
constexpr HomingSetCalls kHomingM{DrawHomingM, MoveHomingM};
constexpr HomingSetCalls kHomingN{DrawHomingN, MoveHomingN};
constexpr HomingSetCalls kHomingS{DrawHomingS, MoveHomingS};
constexpr HomingSetCalls kHomingV{DrawHomingV, MoveHomingV};
constexpr HomingSetCalls kHomingAG{DrawHomingAG, MoveHomingAG};
constexpr HomingSetCalls kHomingAH{DrawHomingAH, MoveHomingAH};
constexpr HomingSetCalls kHomingAI{DrawHomingAI, MoveHomingAI};
constexpr HomingSetCalls kHomingAJ{DrawHomingAJ, MoveHomingAJ};
constexpr HomingSetCalls kHomingBoss1Left{DrawHomingBoss1Left, MoveHomingBoss1Left};
constexpr HomingSetCalls kHomingBoss1Right{DrawHomingBoss1Right, MoveHomingBoss1Right};
constexpr HomingSetCalls kHomingBoss2Left{DrawHomingBoss2Left, MoveHomingBoss2Left};
constexpr HomingSetCalls kHomingBoss2Right{DrawHomingBoss2Right, MoveHomingBoss2Right};
constexpr HomingSetCalls kHomingBoss3Left{DrawHomingBoss3Left, MoveHomingBoss3Left};
constexpr HomingSetCalls kHomingBoss3Right{DrawHomingBoss3Right, MoveHomingBoss3Right};
constexpr HomingSetCalls kHomingBoss4Left{DrawHomingBoss4Left, MoveHomingBoss4Left};
constexpr HomingSetCalls kHomingBoss4Right{DrawHomingBoss4Right, MoveHomingBoss4Right};
constexpr HomingSetCalls kHomingBoss5Left{DrawHomingBoss5Left, MoveHomingBoss5Left};
constexpr HomingSetCalls kHomingBoss5Right{DrawHomingBoss5Right, MoveHomingBoss5Right};
constexpr HomingSetCalls kHomingBoss6Left{DrawHomingBoss6Left, MoveHomingBoss6Left};
constexpr HomingSetCalls kHomingBoss6Right{DrawHomingBoss6Right, MoveHomingBoss6Right};
constexpr HomingSetCalls kHomingBoss7Left{DrawHomingBoss7Left, MoveHomingBoss7Left};
constexpr HomingSetCalls kHomingBoss7Right{DrawHomingBoss7Right, MoveHomingBoss7Right};
constexpr HomingSetCalls kHomingBoss8Left{DrawHomingBoss8Left, MoveHomingBoss8Left};
constexpr HomingSetCalls kHomingBoss8Right{DrawHomingBoss8Right, MoveHomingBoss8Right};

// The shared runs of small-enemy homing sets: the first holds J to V, and the second adds AG to
// AJ; scenes 8 and 9 take only the shorter run.
#define HOMING_J_TO_V kHomingJ, kHomingK, kHomingM, kHomingN, kHomingS, kHomingV
#define HOMING_J_TO_AJ HOMING_J_TO_V, kHomingAG, kHomingAH, kHomingAI, kHomingAJ

// RunStageFrame draws and moves each scene's sets in array order; scenes 2 and 7 also carry B and
// C, and scenes 3 and 8 carry both boss 3's and boss 7's sides.
constexpr HomingSetCalls kScene2Homing[] = {kHomingB, kHomingC, HOMING_J_TO_AJ, kHomingBoss1Left, kHomingBoss1Right};
constexpr HomingSetCalls kScene3Homing[] = {HOMING_J_TO_AJ, kHomingBoss3Left, kHomingBoss3Right, kHomingBoss7Left,
                                            kHomingBoss7Right};
constexpr HomingSetCalls kScene4Homing[] = {HOMING_J_TO_AJ, kHomingBoss2Left, kHomingBoss2Right};
constexpr HomingSetCalls kScene5Homing[] = {HOMING_J_TO_AJ, kHomingBoss4Left, kHomingBoss4Right};
constexpr HomingSetCalls kScene6Homing[] = {HOMING_J_TO_AJ, kHomingBoss5Left, kHomingBoss5Right};
constexpr HomingSetCalls kScene7Homing[] = {kHomingB, kHomingC, HOMING_J_TO_AJ, kHomingBoss6Left, kHomingBoss6Right};
constexpr HomingSetCalls kScene8Homing[] = {HOMING_J_TO_V, kHomingBoss7Left, kHomingBoss7Right, kHomingBoss3Left,
                                            kHomingBoss3Right};
constexpr HomingSetCalls kScene9Homing[] = {HOMING_J_TO_V, kHomingBoss8Left, kHomingBoss8Right};

#undef HOMING_J_TO_AJ
#undef HOMING_J_TO_V

// Deduces an array's length at compile time, so each row's homingSetCount stays equal to the
// length of its own array.
template <int N>
constexpr int Count(const HomingSetCalls (&)[N]) {
    return N;
}

// ---- The frame's steps ------------------------------------------------------------------------------

bool InWindow(float clock, const ClockWindow& window) { return clock >= window.from && clock <= window.to; }

// The paused frame: only the answer to the continue prompt. N leaves the prompt flag set, so the
// pause key stays locked through the game over that follows.
void AnswerContinuePrompt(const StageRow& row) {
    // Acts only when both flags are exactly 1; any other key leaves the game paused with the
    // prompt up, so the next paused frame checks again.
    if (ContinuePrompt != 1 || GamePaused != 1) return;
    // Clearing InputBlocked matters because the frame's input step is skipped while it is set; the
    // revived ship also restarts from a zero score with the row's bomb count.
    if (LastKey == kKeyY) {
        GamePaused = 0;
        ContinuePrompt = 0;
        Bombs = row.bombsAfterContinue;
        Lives = kLivesAfterContinue;
        Score = 0;
        PlayerInvincible = 1;
        PlayerAlive = 1;
        InputBlocked = 0;
    }
    // N only unpauses and sets ContinueDeclined; lives, score and bombs are left as they were.
    if (LastKey == kKeyN) {
        GamePaused = 0;
        ContinueDeclined = 1;
    }
}

// The boss's move and draw inside its window, its attack schedule while it is damaged, and the time
// limit, which forces the destruction (a second call of it in the frame).
void RunBossBlock(const StageRow& row) {
    // Strict bounds: the boss runs only while the clock lies strictly inside its window, unlike
    // the item and time-limit windows, which include their ends.
    if (!(StageClock > row.bossWindowFrom && StageClock < row.bossWindowTo)) return;
    BossRecord& boss = *row.boss;
    row.moveBoss();
    row.drawBoss();
    // The counter advances and the schedule runs only while hp is above zero and below attackGate,
    // so a boss at or above the gate, or already at zero, does not attack.
    if (boss.hp > 0 && boss.hp < row.attackGate) {
        ++boss.attackCounter;
        FrameCalls.runBossAttackSchedule(row.bossNumber);
        // Wrapped after the windows are tested, so the restart value itself is never tested.
        if (boss.attackCounter >= row.counterWrapAt) boss.attackCounter = row.counterWrapTo;
    }
    // This test sits inside the boss window test, so a limit range outside that window has no
    // effect; inside it, destroyBoss runs on every frame whose clock falls in the range, not just
    // once.
    if (StageClock >= row.timeLimitFrom && StageClock <= row.timeLimitTo) {
        boss.hp = 0;
        row.destroyBoss();
    }
}

void RunPowerUpItem(const StageRow& row) {
    // The row chooses whether the item is moved before or after it is drawn in this frame.
    if (row.itemMovesBeforeDraw) {
        FrameCalls.movePowerUpItem();
        FrameCalls.drawPowerUpItem();
    } else {
        FrameCalls.drawPowerUpItem();
        FrameCalls.movePowerUpItem();
    }
    // A spawn is offered on every frame whose clock lies in one of the four shared windows or the
    // row's fifth; for example, with {300, 350} the clocks 300.0 and 350.0 both spawn and 350.5
    // does not.
    bool open = InWindow(StageClock, {row.fifthItemFrom, row.fifthItemTo});
    for (const ClockWindow& window : kItemWindows) open = open || InWindow(StageClock, window);
    if (open) FrameCalls.spawnPowerUpItem();
}

// Only a ship that was alive at the frame's start is revived, so a ship already down stays down
// even with ShipCannotDie set.
void KeepShipAlive(int aliveAtStart) {
    if (ShipCannotDie && aliveAtStart) PlayerAlive = 1;
}

}  // namespace

// Rows are in scene order, with the first stage scene at index 0; StageRowOf and the runners below
// index into this table. Scene 9's row has no music file, so its first frame starts no music.
const StageRow StageRows[kLastStageScene - kFirstStageScene + 1] = {
    {2, "KVTN1.MID", 20, 1, 0, {ScrollBack3P, ScrollBack2P}, 950, 1000, 0, 5, kScene2Homing, Count(kScene2Homing),
     &Boss1, 1, MoveBoss1, DrawBoss1, DestroyBoss1, 1100, 10100, 510, 1111, 10, 10000, 10100, 3, 30,
     0, 1, 0, 0, 1},
    {3, "KVTN2.MID", 18, 0, 1, {ScrollBack1P, ScrollBack2P}, 1000, 1050, 0, 5, kScene3Homing, Count(kScene3Homing),
     &Boss7, 7, MoveBoss7, DrawBoss7, DestroyBoss7, 1060, 11100, 980, 1300, 0, 11000, 11100, 5, 60,
     0, 1, 0, 0, 0},
    {4, "KVTN3.MID", 20, 0, 1, {ScrollBack1P, ScrollBack2P}, 1000, 1050, 1, 5, kScene4Homing, Count(kScene4Homing),
     &Boss2, 2, MoveBoss2, DrawBoss2, DestroyBoss2, 1050, 11100, 590, 1100, 0, 11000, 11100, 5, 30,
     0, 1, 0, 0, 0},
    {5, "KVTN4.MID", 16, 0, 1, {ScrollBack1P, ScrollBack2P}, 1000, 1050, 0, 5, kScene5Homing, Count(kScene5Homing),
     &Boss4, 4, MoveBoss4, DrawBoss4, DestroyBoss4, 1300, 11100, 780, 1200, 0, 11000, 11100, 6, 30,
     0, 1, 0, 0, 0},
    {6, "KVTN5.MID", 14, 0, 1, {ScrollBack4P, ScrollBack2P}, 1000, 1050, 0, 5, kScene6Homing, Count(kScene6Homing),
     &Boss5, 5, MoveBoss5, DrawBoss5, DestroyBoss5, 1300, 11100, 980, 1000, 0, 11000, 11100, 7, 30,
     0, 1, 0, 0, 0},
    {7, "KVTN6.MID", 13, 0, 1, {ScrollBack4P, ScrollBack2P}, 1000, 1050, 0, 5, kScene7Homing, Count(kScene7Homing),
     &Boss6, 6, MoveBoss6, DrawBoss6, DestroyBoss6, 1250, 11100, 1380, 1610, 0, 11000, 11100, 8, 30,
     0, 1, 0, 0, 0},
    {8, "KVTN7.MID", 20, 0, 1, {ScrollBack7P, ScrollBack2P}, 1000, 1050, 0, 3, kScene8Homing, Count(kScene8Homing),
     &Boss3, 3, MoveBoss3, DrawBoss3, DestroyBoss3, 1260, 11100, 1480, 1100, 100, 11000, 11100, 10, 30,
     0, 1, 0, 0, 0},
    {9, nullptr, 20, 0, 1, {ScrollBack1P, ScrollBack2P}, 1000, 1050, 0, 5, kScene9Homing, Count(kScene9Homing),
     &Boss8, 8, MoveBoss8, DrawBoss8, DestroyBoss8, 1800, 11100, 1200, 1220, 0, 11000, 11100, 10, 60,
     1, 0, 1, 1, 0},
};

// Returns nullptr for any scene outside the stage range; otherwise it offsets from
// kFirstStageScene, so the first stage scene gets row 0.
const StageRow* StageRowOf(int scene) {
    if (scene < kFirstStageScene || scene > kLastStageScene) return nullptr;
    return &StageRows[scene - kFirstStageScene];
}

// Resets to a new level-1 game outside extra mode, reloads the hi-score and starts replay playback
// from both cursors' beginnings before changing to the first stage scene.
void RestartStageAsReplay() {
    ResetGameState();
    ResetNewGame();
    GameLevel = 1;
    ExtraMode = 0;
    LoadHiScore();
    ReplayMode = 1;
    PlayerReplayIndex = 0;
    ReplayIndex = 0;
    // A restart during the game-over wait would otherwise be cut short by the wait's end.
    kuSystem::InitWait(kGameOverWaitSlot);
    ChangeScene(kFirstStageScene, kRestartTransition, kRestartSteps);
    // Cleared last so that the R which caused the restart does not trigger another one on the next
    // frame.
    LastKey = 0;
}

void RunStageFrame(const StageRow& row) {
    const StageFrameCalls& call = FrameCalls;
    // First-frame setup runs before the pause test, so it takes effect even when the game is
    // paused on that frame.
    if (FirstFrameFlag) {
        if (row.clearsPromptAtStart) {
            GamePaused = 0;
            ContinuePrompt = 0;
            ContinueDeclined = 0;
        }
        if (row.music) call.playMusic(row.music, 1);
        if (row.blocksInputUntilClock) InputBlocked = 1;
    }
    // A paused frame does nothing more: no clear, no clock advance, no draw and no present.
    if (GamePaused) {
        AnswerContinuePrompt(row);
        return;
    }

    call.clear();
    // The clock grows by rate times frame time; for example, a rate of 20 with FrameSeconds at
    // 0.05 adds 1.0, and reaching the unblock clock of 16 then takes 16 such frames.
    StageClock += row.clockRate * FrameSeconds;
    // The prompt and the game over keep their block: the clock lifts only the opening one.
    if (row.blocksInputUntilClock && StageClock >= kInputUnblockClock && ContinuePrompt == 0 && GameOver == 0)
        InputBlocked = 0;
    // Taken before any draw or enemy pass, so KeepShipAlive compares against the state before this
    // frame's hits.
    const int aliveAtStart = PlayerAlive;

    // The two backdrop layers are skipped entirely while StreakBackdropMode is nonzero.
    if (StreakBackdropMode == 0) {
        row.layers[0]();
        row.layers[1]();
    }
    call.drawBombPieces(0);
    RunBossBlock(row);
    call.drawPlayerShots();
    // patternsAfterShots picks where the boss patterns fall in the draw order: either right after
    // the player's shots or after the player is drawn. Exactly one of the two calls runs in each
    // frame.
    if (row.patternsAfterShots) call.moveAndDrawBossPatterns(row.scene);
    call.runSmallEnemies(row.scene);
    RunPowerUpItem(row);
    call.updateLockOn();
    for (int i = 0; i < row.homingSetCount; ++i) row.homingSets[i].draw(0);
    // Called after the small enemies, the item and the lock-on pass, and again after the bullet
    // streams, so a death from either pass is undone before the player is drawn and before input
    // is read.
    KeepShipAlive(aliveAtStart);
    call.drawPlayer();
    if (!row.patternsAfterShots) call.moveAndDrawBossPatterns(row.scene);
    call.runBulletStreams(row.scene);
    KeepShipAlive(aliveAtStart);
    // Placed after this frame's lock-on pass, so UpdateLockOn always works from the origin set by
    // the previous frame.
    if (row.placesLockOrigin) call.updateLockOrigin();
    call.drawHud();
    call.drawGameOverBanner();
    call.checkContinue();
    if (row.drawsSidePanels) call.drawSidePanels();
    call.setVSync(0);
    call.present();
    if (row.sleepsAfterPresent) call.sleep(0);

    // Input is read only after the frame is shown, and only while the ship is alive and input is
    // not blocked.
    if (PlayerAlive != 0 && InputBlocked == 0) {
        call.handleKeyboardInput();
        call.handleJoystickInput();
    }
    call.movePlayer();
    // Zeroed here, so the ShotLimitCount reset further down sees only what the bomb, collision and
    // homing steps in between add to Ship1LiveShots.
    Ship1LiveShots = 0;
    Ship2LiveShots = 0;
    // The bomb advances only when BombActive is exactly 1, while the bomb pieces move on every
    // unpaused frame after their tick count is reset.
    if (BombActive == 1) call.updateBomb(0);
    BombPieceTicks = 0;
    call.moveBombPieces(0);
    call.checkCollisions();
    // Homing sets move after collisions are tested, in the same list order used for drawing.
    for (int i = 0; i < row.homingSetCount; ++i) row.homingSets[i].move(0);
    if (Ship1LiveShots == 0) ShotLimitCount = 0;
    call.checkEndOfPlay();
    // Checked last, after the end-of-play check, and only on rows that enable the restart key.
    if (row.restartKey && LastKey == kKeyR) RestartStageAsReplay();
}

// Each runner ignores its argument and runs a fixed row index, which must stay in step with the
// scene order of StageRows.
void RunScene2Stage(int) { RunStageFrame(StageRows[0]); }
void RunScene3Stage(int) { RunStageFrame(StageRows[1]); }
void RunScene4Stage(int) { RunStageFrame(StageRows[2]); }
void RunScene5Stage(int) { RunStageFrame(StageRows[3]); }
void RunScene6Stage(int) { RunStageFrame(StageRows[4]); }
void RunScene7Stage(int) { RunStageFrame(StageRows[5]); }
void RunScene8Stage(int) { RunStageFrame(StageRows[6]); }
void RunScene9Stage(int) { RunStageFrame(StageRows[7]); }
