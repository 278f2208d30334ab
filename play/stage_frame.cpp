#include "play/stage_frame.h"

#include "bosses/boss.h"
#include "collision/collision.h"
#include "engine/draw/draw.h"
#include "engine/music/music.h"
#include "engine/system/system.h"
#include "homing/homing.h"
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

// The sets each scene draws and moves, in the order it does.
constexpr HomingSetCalls kScene2Homing[] = {
    kHomingB, kHomingC, kHomingJ, kHomingK, kHomingM, kHomingN, kHomingS, kHomingV, kHomingAG, kHomingAH,
    kHomingAI, kHomingAJ, kHomingBoss1Left, kHomingBoss1Right,
};
constexpr HomingSetCalls kScene3Homing[] = {
    kHomingJ, kHomingK, kHomingM, kHomingN, kHomingS, kHomingV, kHomingAG, kHomingAH, kHomingAI, kHomingAJ,
    kHomingBoss3Left, kHomingBoss3Right, kHomingBoss7Left, kHomingBoss7Right,
};
constexpr HomingSetCalls kScene4Homing[] = {
    kHomingJ, kHomingK, kHomingM, kHomingN, kHomingS, kHomingV, kHomingAG, kHomingAH, kHomingAI, kHomingAJ,
    kHomingBoss2Left, kHomingBoss2Right,
};
constexpr HomingSetCalls kScene5Homing[] = {
    kHomingJ, kHomingK, kHomingM, kHomingN, kHomingS, kHomingV, kHomingAG, kHomingAH, kHomingAI, kHomingAJ,
    kHomingBoss4Left, kHomingBoss4Right,
};
constexpr HomingSetCalls kScene6Homing[] = {
    kHomingJ, kHomingK, kHomingM, kHomingN, kHomingS, kHomingV, kHomingAG, kHomingAH, kHomingAI, kHomingAJ,
    kHomingBoss5Left, kHomingBoss5Right,
};
constexpr HomingSetCalls kScene7Homing[] = {
    kHomingB, kHomingC, kHomingJ, kHomingK, kHomingM, kHomingN, kHomingS, kHomingV, kHomingAG, kHomingAH,
    kHomingAI, kHomingAJ, kHomingBoss6Left, kHomingBoss6Right,
};
constexpr HomingSetCalls kScene8Homing[] = {
    kHomingJ, kHomingK, kHomingM, kHomingN, kHomingS, kHomingV, kHomingBoss7Left, kHomingBoss7Right,
    kHomingBoss3Left, kHomingBoss3Right,
};
constexpr HomingSetCalls kScene9Homing[] = {
    kHomingJ, kHomingK, kHomingM, kHomingN, kHomingS, kHomingV, kHomingBoss8Left, kHomingBoss8Right,
};

template <int N>
constexpr int Count(const HomingSetCalls (&)[N]) {
    return N;
}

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

constexpr StageRow StageRows[kLastStageScene - kFirstStageScene + 1] = {
    {.scene = 2, .music = "KVTN1.MID", .clockRate = 20,
     .clearsPromptAtStart = 1, .blocksInputUntilClock = 0,
     .layers = {ScrollBack3P, ScrollBack2P},
     .fifthItemFrom = 950, .fifthItemTo = 1000, .itemMovesBeforeDraw = 0, .bombsAfterContinue = 5,
     .homingSets = kScene2Homing, .homingSetCount = Count(kScene2Homing),
     .boss = &Boss1, .bossNumber = 1,
     .moveBoss = MoveBoss1, .drawBoss = DrawBoss1, .destroyBoss = DestroyBoss1,
     .bossWindowFrom = 1100, .bossWindowTo = 10100, .attackGate = 510,
     .counterWrapAt = 1111, .counterWrapTo = 10,
     .timeLimitFrom = 10000, .timeLimitTo = 10100,
     .nextScene = 3, .openingSteps = 30,
     .patternsAfterShots = 0, .placesLockOrigin = 1, .drawsSidePanels = 0, .sleepsAfterPresent = 0, .restartKey = 1},
    {.scene = 3, .music = "KVTN2.MID", .clockRate = 18,
     .clearsPromptAtStart = 0, .blocksInputUntilClock = 1,
     .layers = {ScrollBack1P, ScrollBack2P},
     .fifthItemFrom = 1000, .fifthItemTo = 1050, .itemMovesBeforeDraw = 0, .bombsAfterContinue = 5,
     .homingSets = kScene3Homing, .homingSetCount = Count(kScene3Homing),
     .boss = &Boss7, .bossNumber = 7,
     .moveBoss = MoveBoss7, .drawBoss = DrawBoss7, .destroyBoss = DestroyBoss7,
     .bossWindowFrom = 1060, .bossWindowTo = 11100, .attackGate = 980,
     .counterWrapAt = 1300, .counterWrapTo = 0,
     .timeLimitFrom = 11000, .timeLimitTo = 11100,
     .nextScene = 5, .openingSteps = 60,
     .patternsAfterShots = 0, .placesLockOrigin = 1, .drawsSidePanels = 0, .sleepsAfterPresent = 0, .restartKey = 0},
    {.scene = 4, .music = "KVTN3.MID", .clockRate = 20,
     .clearsPromptAtStart = 0, .blocksInputUntilClock = 1,
     .layers = {ScrollBack1P, ScrollBack2P},
     .fifthItemFrom = 1000, .fifthItemTo = 1050, .itemMovesBeforeDraw = 1, .bombsAfterContinue = 5,
     .homingSets = kScene4Homing, .homingSetCount = Count(kScene4Homing),
     .boss = &Boss2, .bossNumber = 2,
     .moveBoss = MoveBoss2, .drawBoss = DrawBoss2, .destroyBoss = DestroyBoss2,
     .bossWindowFrom = 1050, .bossWindowTo = 11100, .attackGate = 590,
     .counterWrapAt = 1100, .counterWrapTo = 0,
     .timeLimitFrom = 11000, .timeLimitTo = 11100,
     .nextScene = 5, .openingSteps = 30,
     .patternsAfterShots = 0, .placesLockOrigin = 1, .drawsSidePanels = 0, .sleepsAfterPresent = 0, .restartKey = 0},
    {.scene = 5, .music = "KVTN4.MID", .clockRate = 16,
     .clearsPromptAtStart = 0, .blocksInputUntilClock = 1,
     .layers = {ScrollBack1P, ScrollBack2P},
     .fifthItemFrom = 1000, .fifthItemTo = 1050, .itemMovesBeforeDraw = 0, .bombsAfterContinue = 5,
     .homingSets = kScene5Homing, .homingSetCount = Count(kScene5Homing),
     .boss = &Boss4, .bossNumber = 4,
     .moveBoss = MoveBoss4, .drawBoss = DrawBoss4, .destroyBoss = DestroyBoss4,
     .bossWindowFrom = 1300, .bossWindowTo = 11100, .attackGate = 780,
     .counterWrapAt = 1200, .counterWrapTo = 0,
     .timeLimitFrom = 11000, .timeLimitTo = 11100,
     .nextScene = 6, .openingSteps = 30,
     .patternsAfterShots = 0, .placesLockOrigin = 1, .drawsSidePanels = 0, .sleepsAfterPresent = 0, .restartKey = 0},
    {.scene = 6, .music = "KVTN5.MID", .clockRate = 14,
     .clearsPromptAtStart = 0, .blocksInputUntilClock = 1,
     .layers = {ScrollBack4P, ScrollBack2P},
     .fifthItemFrom = 1000, .fifthItemTo = 1050, .itemMovesBeforeDraw = 0, .bombsAfterContinue = 5,
     .homingSets = kScene6Homing, .homingSetCount = Count(kScene6Homing),
     .boss = &Boss5, .bossNumber = 5,
     .moveBoss = MoveBoss5, .drawBoss = DrawBoss5, .destroyBoss = DestroyBoss5,
     .bossWindowFrom = 1300, .bossWindowTo = 11100, .attackGate = 980,
     .counterWrapAt = 1000, .counterWrapTo = 0,
     .timeLimitFrom = 11000, .timeLimitTo = 11100,
     .nextScene = 7, .openingSteps = 30,
     .patternsAfterShots = 0, .placesLockOrigin = 1, .drawsSidePanels = 0, .sleepsAfterPresent = 0, .restartKey = 0},
    {.scene = 7, .music = "KVTN6.MID", .clockRate = 13,
     .clearsPromptAtStart = 0, .blocksInputUntilClock = 1,
     .layers = {ScrollBack4P, ScrollBack2P},
     .fifthItemFrom = 1000, .fifthItemTo = 1050, .itemMovesBeforeDraw = 0, .bombsAfterContinue = 5,
     .homingSets = kScene7Homing, .homingSetCount = Count(kScene7Homing),
     .boss = &Boss6, .bossNumber = 6,
     .moveBoss = MoveBoss6, .drawBoss = DrawBoss6, .destroyBoss = DestroyBoss6,
     .bossWindowFrom = 1250, .bossWindowTo = 11100, .attackGate = 1380,
     .counterWrapAt = 1610, .counterWrapTo = 0,
     .timeLimitFrom = 11000, .timeLimitTo = 11100,
     .nextScene = 8, .openingSteps = 30,
     .patternsAfterShots = 0, .placesLockOrigin = 1, .drawsSidePanels = 0, .sleepsAfterPresent = 0, .restartKey = 0},
    {.scene = 8, .music = "KVTN7.MID", .clockRate = 20,
     .clearsPromptAtStart = 0, .blocksInputUntilClock = 1,
     .layers = {ScrollBack7P, ScrollBack2P},
     .fifthItemFrom = 1000, .fifthItemTo = 1050, .itemMovesBeforeDraw = 0, .bombsAfterContinue = 3,
     .homingSets = kScene8Homing, .homingSetCount = Count(kScene8Homing),
     .boss = &Boss3, .bossNumber = 3,
     .moveBoss = MoveBoss3, .drawBoss = DrawBoss3, .destroyBoss = DestroyBoss3,
     .bossWindowFrom = 1260, .bossWindowTo = 11100, .attackGate = 1480,
     .counterWrapAt = 1100, .counterWrapTo = 100,
     .timeLimitFrom = 11000, .timeLimitTo = 11100,
     .nextScene = 10, .openingSteps = 30,
     .patternsAfterShots = 0, .placesLockOrigin = 1, .drawsSidePanels = 0, .sleepsAfterPresent = 0, .restartKey = 0},
    {.scene = 9, .music = nullptr, .clockRate = 20,
     .clearsPromptAtStart = 0, .blocksInputUntilClock = 1,
     .layers = {ScrollBack1P, ScrollBack2P},
     .fifthItemFrom = 1000, .fifthItemTo = 1050, .itemMovesBeforeDraw = 0, .bombsAfterContinue = 5,
     .homingSets = kScene9Homing, .homingSetCount = Count(kScene9Homing),
     .boss = &Boss8, .bossNumber = 8,
     .moveBoss = MoveBoss8, .drawBoss = DrawBoss8, .destroyBoss = DestroyBoss8,
     .bossWindowFrom = 1800, .bossWindowTo = 11100, .attackGate = 1200,
     .counterWrapAt = 1220, .counterWrapTo = 0,
     .timeLimitFrom = 11000, .timeLimitTo = 11100,
     .nextScene = 10, .openingSteps = 60,
     .patternsAfterShots = 1, .placesLockOrigin = 0, .drawsSidePanels = 1, .sleepsAfterPresent = 1, .restartKey = 0},
};

// Row i is scene 2 + i, so StageRowOf can index.
constexpr bool EveryStageInSceneOrder() {
    for (int i = 0; i < kLastStageScene - kFirstStageScene + 1; ++i)
        if (StageRows[i].scene != kFirstStageScene + i) return false;
    return true;
}
static_assert(EveryStageInSceneOrder());

const StageRow* StageRowOf(int scene) {
    if (scene < kFirstStageScene || scene > kLastStageScene) return nullptr;
    return &StageRows[scene - kFirstStageScene];
}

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
    if (row.patternsAfterShots) call.moveAndDrawBossPatterns(row.scene);
    call.runSmallEnemies(row.scene);
    RunPowerUpItem(row);
    call.updateLockOn();
    for (int i = 0; i < row.homingSetCount; ++i) row.homingSets[i].draw(0);
    KeepShipAlive(aliveAtStart);
    call.drawPlayer();
    if (!row.patternsAfterShots) call.moveAndDrawBossPatterns(row.scene);
    call.runBulletStreams(row.scene);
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
    for (int i = 0; i < row.homingSetCount; ++i) row.homingSets[i].move(0);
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
