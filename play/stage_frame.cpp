#include "play/stage_frame.h"

#include "bosses/boss.h"
#include "collision/collision.h"
#include "engine/draw/draw.h"
#include "engine/music/music.h"
#include "engine/system/system.h"
#include "homing/lockon.h"
#include "platform/system.h"
#include "play/bomb.h"
#include "play/endplay.h"
#include "play/input.h"
#include "play/scenes.h"
#include "play/ship.h"
#include "play/stage_script.h"
#include "state/background.h"
#include "state/item.h"
#include "state/reset.h"
#include "state/score.h"
#include "state/shots.h"
#include "state/state.h"

int ShipCannotDie = 0;

const StageFrameCalls kStageFrameCalls = {
    kuMusic::Play,
    [] { kuDraw::Clear(); },
    DrawBombPieces,
    DrawPlayerShots,
    DrawPowerUpItem,
    MovePowerUpItem,
    SpawnPowerUpItem,
    UpdateLockOn,
    RunStageSteps,
    DrawPlayer,
    RunBossAttackSchedule,
    MoveAndDrawBossPatterns,
    RunStageSteps,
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
StageFrameCalls FrameCalls = kStageFrameCalls;

namespace {

constexpr int kKeyY = 'Y';
constexpr int kKeyN = 'N';
constexpr int kKeyR = 'R';

// The input block of a stage's opening lifts once its clock gets here.
constexpr float kInputUnblockClock = 16.0f;

constexpr int kLivesAfterContinue = 111;

struct ClockWindow {
    float from;
    float to;
};
// The item windows every stage shares; the fifth is the row's.
constexpr ClockWindow kItemWindows[] = {{100, 150}, {300, 350}, {500, 550}, {800, 850}};

constexpr int kRestartTransition = 3;
constexpr int kRestartSteps = 26;

// ---- The frame's steps ------------------------------------------------------------------------------

bool InWindow(float clock, const ClockWindow& window) { return clock >= window.from && clock <= window.to; }

// The paused frame: only the answer to the continue prompt. N leaves the prompt flag set, so the
// pause key stays locked through the game over that follows.
void AnswerContinuePrompt(const StageRow& row) {
    if (ContinuePrompt != 1 || GamePaused != 1) return;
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
    if (LastKey == kKeyN) {
        GamePaused = 0;
        ContinueDeclined = 1;
    }
}

// The boss's move and draw inside its window, its attack schedule while it is damaged, and the time
// limit, which forces the destruction (a second call of it in the frame).
void RunBossBlock(const StageRow& row) {
    if (!(StageClock > row.bossWindowFrom && StageClock < row.bossWindowTo)) return;
    BossRecord& boss = *row.boss;
    row.moveBoss();
    row.drawBoss();
    if (boss.hp > 0 && boss.hp < row.attackGate) {
        ++boss.attackCounter;
        FrameCalls.runBossAttackSchedule(row.bossNumber);
        // Wrapped after the windows are tested, so the restart value itself is never tested.
        if (boss.attackCounter >= row.counterWrapAt) boss.attackCounter = row.counterWrapTo;
    }
    if (StageClock >= row.timeLimitFrom && StageClock <= row.timeLimitTo) {
        boss.hp = 0;
        row.destroyBoss();
    }
}

void RunPowerUpItem(const StageRow& row) {
    if (row.itemMovesBeforeDraw) {
        FrameCalls.movePowerUpItem();
        FrameCalls.drawPowerUpItem();
    } else {
        FrameCalls.drawPowerUpItem();
        FrameCalls.movePowerUpItem();
    }
    bool open = InWindow(StageClock, {row.fifthItemFrom, row.fifthItemTo});
    for (const ClockWindow& window : kItemWindows) open = open || InWindow(StageClock, window);
    if (open) FrameCalls.spawnPowerUpItem();
}

void KeepShipAlive(int aliveAtStart) {
    if (ShipCannotDie && aliveAtStart) PlayerAlive = 1;
}

}  // namespace

const StageRow* StageRowOf(int scene) {
    if (scene < kFirstStageScene || scene > kLastStageScene) return nullptr;
    return &StageRows[scene - kFirstStageScene];
}

void RestartStageAsReplay() {
    // The run ends where its recording got to, not at the end of the buffers, which hold older games
    // beyond it; R again during a replay plays the same run once more.
    const int pathEnd = ReplayMode == 1 ? PlayerReplayEnd : PlayerReplayIndex;
    const int shotEnd = ReplayMode == 1 ? ShotReplayEnd : ReplayIndex;
    ResetGameState();
    ResetNewGame();
    GameLevel = 1;
    ExtraMode = 0;
    LoadHiScore();
    ReplayMode = 1;
    PlayerReplayIndex = 0;
    ReplayIndex = 0;
    PlayerReplayEnd = pathEnd;
    ShotReplayEnd = shotEnd;
    // A restart during the game-over wait would otherwise be cut short by the wait's end.
    kuSystem::InitWait(kGameOverWaitSlot);
    ChangeScene(kFirstStageScene, kRestartTransition, kRestartSteps);
    LastKey = 0;
}

void RunStageFrame(const StageRow& row) {
    const StageFrameCalls& call = FrameCalls;
    if (FirstFrameFlag) {
        if (row.clearsPromptAtStart) {
            GamePaused = 0;
            ContinuePrompt = 0;
            ContinueDeclined = 0;
        }
        if (row.music) call.playMusic(row.music, 1);
        if (row.blocksInputUntilClock) InputBlocked = 1;
    }
    if (GamePaused) {
        AnswerContinuePrompt(row);
        return;
    }

    call.clear();
    StageClock += row.clockRate * FrameSeconds;
    // The prompt and the game over keep their block: the clock lifts only the opening one.
    if (row.blocksInputUntilClock && StageClock >= kInputUnblockClock && ContinuePrompt == 0 && GameOver == 0)
        InputBlocked = 0;
    const int aliveAtStart = PlayerAlive;

    if (StreakBackdropMode == 0) {
        row.layers[0]();
        row.layers[1]();
    }
    call.drawBombPieces(0);
    RunBossBlock(row);
    call.drawPlayerShots();
    if (row.patternsAfterShots) call.moveAndDrawBossPatterns(row.bossPatterns);
    call.runSmallEnemies(row.smallEnemies);
    RunPowerUpItem(row);
    call.updateLockOn();
    for (const HomingSetCalls& set : row.homingSets) set.draw(0);
    KeepShipAlive(aliveAtStart);
    call.drawPlayer();
    if (!row.patternsAfterShots) call.moveAndDrawBossPatterns(row.bossPatterns);
    call.runBulletStreams(row.streams);
    KeepShipAlive(aliveAtStart);
    if (row.placesLockOrigin) call.updateLockOrigin();
    call.drawHud();
    call.drawGameOverBanner();
    call.checkContinue();
    if (row.drawsSidePanels) call.drawSidePanels();
    call.setVSync(0);
    call.present();
    if (row.sleepsAfterPresent) call.sleep(0);

    if (PlayerAlive != 0 && InputBlocked == 0) {
        call.handleKeyboardInput();
        call.handleJoystickInput();
    }
    call.movePlayer();
    Ship1LiveShots = 0;
    Ship2LiveShots = 0;
    if (BombActive == 1) call.updateBomb(0);
    BombPieceTicks = 0;
    call.moveBombPieces(0);
    call.checkCollisions();
    for (const HomingSetCalls& set : row.homingSets) set.move(0);
    if (Ship1LiveShots == 0) ShotLimitCount = 0;
    call.checkEndOfPlay();
    if (row.restartKey && LastKey == kKeyR) RestartStageAsReplay();
}

void RunScene2Stage(int) { RunStageFrame(StageRows[0]); }
void RunScene3Stage(int) { RunStageFrame(StageRows[1]); }
void RunScene4Stage(int) { RunStageFrame(StageRows[2]); }
void RunScene5Stage(int) { RunStageFrame(StageRows[3]); }
void RunScene6Stage(int) { RunStageFrame(StageRows[4]); }
void RunScene7Stage(int) { RunStageFrame(StageRows[5]); }
void RunScene8Stage(int) { RunStageFrame(StageRows[6]); }
void RunScene9Stage(int) { RunStageFrame(StageRows[7]); }
