// The game's part of the clean start of every test (clean_state.h): its state as the program starts
// it, every variable 0, and the modules' records as a stage start leaves them.
#include <cstdlib>

#include "clean_state.h"
#include "play/ending.h"
#include "play/input.h"
#include "play/ship.h"
#include "play/stage_frame.h"
#include "state/background.h"
#include "state/boss_inventory.h"
#include "state/player.h"
#include "state/reset.h"
#include "state/score.h"
#include "state/shots.h"
#include "state/sprites.h"
#include "state/state.h"

namespace {

using testsupport::Zero;

void ZeroGameState() {
    ShipType = PlayerShipSprite = GameLevel = ExtraMode = 0;
    BlendEffects = StreakBackdropMode = 0;
    ReplayMode = PlayerReplayIndex = ReplayIndex = PlayerReplayEnd = ShotReplayEnd = 0;
    Score = HiScore = Lives = Bombs = 0;
    StageClock = 0;
    InputBlocked = GamePaused = ContinuePrompt = ContinueDeclined = GameOver = EndCountdown = 0;
    GameOverSeconds = GameOverBannerHeight = 0;
    PlayerX = PlayerY = PlayerVX = PlayerVY = 0;
    PlayerBankFrame = PlayerBankStep = PlayerAlive = 0;
    PlayerInvincible = InvincibleFrames = InvincibleBlink = 0;
    LockOrigin = {};
    Ship1FireCounter = Ship2FireCounter = ShotLimitCount = 0;
    Ship1LiveShots = Ship2LiveShots = Ship1MuzzleFlash = Ship2MuzzleFlash = 0;
    FireEnabled = BombEnabled = BombActive = BombFrame = BombPieceTicks = 0;
    PowerUpItem = {};
    EndingFrame = 0;
    EndingBannerHeight = 0;
    ShipCannotDie = 0;
    FrameCalls = kStageFrameCalls;
}

void ZeroGameArrays() {
    Zero(PlayerShots);
    Zero(DeathFragments);
    Zero(BombPieces);
    Zero(BackgroundStrips);
    Zero(StarStreaks);
    Zero(BackPicture);
    Zero(BossParade);
    Zero(ShipIntro);
    Zero(ShotReplayBuffer);
    Zero(Ship2ExtraShots);
    Zero(PlayerReplayBuffer);
}

void ZeroPictureNumbers() {
    for (const SpriteLoad& load : SpriteLoads) *load.object = 0;
    VAL402Sprite2 = 0;
    SpareOverlaySprite = BackPicture1Sprite = BackPicture2Sprite = BackPicture3Sprite = 0;
    Boss8ParadeSprite = ShipIntro1Sprite = ShipIntro2Sprite = 0;
    ShotSound = HitSound = -1;
}

void StartGameClean() {
    // The enemies', bosses' and homing weapon's records as a stage starts them; the boss's hit
    // flag, which no reset touches, as the program starts it.
    ResetGameState();
    for (const BossRow& boss : Bosses()) boss.record->hitFlag = 0;
    ZeroGameState();
    ZeroGameArrays();
    ZeroPictureNumbers();
    ForgetKeyStatesForTesting();
    ForgetStoredHiScoreReadForTesting();
    // The generator as a program that never seeded it finds it.
    std::srand(1);
}

const bool kAdded = testsupport::AddCleanStateStep(&StartGameClean);

}  // namespace
