/*
 * Puts every stage record back at a known start. Enemies, bullets, bosses, the homing weapon,
 * player shots and blasts are parked off the field and marked inactive, and the background strips
 * are restacked. ResetGameState reseeds the C generator from the calendar time and then draws each
 * random animation start frame, and finally the star streaks, from it in one fixed order.
 * ResetNewGame touches only what a new game restarts (score, bombs, lives, ship position,
 * power-ups, replay indices, ship intros) and draws no numbers. Small overloads and templates over
 * array references do the work per record type, each clearing only the fields its type needs
 * cleared.
 */
#include "game/reset.h"
#include "platform/system.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "bosses/records.h"
#include "enemies/bullets.h"
#include "enemies/records.h"
#include "game/background.h"
#include "game/player.h"
#include "game/state.h"
#include "homing/records.h"

namespace {

// Every reset record is parked at x -500, y 500; integer records get the same -500 and 500 through
// static_cast.
constexpr float kParkX = -500.0f;
constexpr float kParkY = 500.0f;
// Types I, L and Y to AJ start a stage above the field rather than below it.
constexpr float kHighParkY = -500.0f;
// Headings and angles start at -3 degrees.
constexpr float kResetAngle = static_cast<float>(-3.0 * 3.14159265358979323846 / 180.0);

// A number from low to high inclusive, from the generator that the reset seeds.
int32_t RandomBetween(int low, int high) {
    // Reduces rand() modulo the span high - low + 1: RandomBetween(-400, 839) has span 1240 and
    // yields -400 to 839. Needs high >= low and a span no larger than RAND_MAX + 1; the standard's
    // minimum of 32767 covers every call here. Each call takes exactly one number from the
    // generator.
    return std::rand() % (high - low + 1) + low;
}

// Where a bullet array's animation starts. Each record draws its own number, so the bullets of one
// stream animate out of step.
enum class StartFrame { Zero, UpTo6, UpTo9 };

// Zero takes no number from the generator, while UpTo6 and UpTo9 take one each; that count decides
// which numbers every later record and the star streaks receive.
int32_t DrawStartFrame(StartFrame start) {
    switch (start) {
    case StartFrame::Zero:
        return 0;
    case StartFrame::UpTo6:
        return RandomBetween(0, 6);
    case StartFrame::UpTo9:
        return RandomBetween(0, 9);
    }
    // Only reached with a value outside the three enumerators.
    return 0;
}

// The timer word of a plain bullet is cleared only where a boss's fire controller counts in it.
enum class FireTimer { Kept, Cleared };

// The second counter is left alone in the types that use it only as a spare cleared at spawn.
enum class SecondCounter { Kept, Cleared };

// ---- Small-enemy slots ----------------------------------------------------------------------------

template <std::size_t N>
void ResetSlots(ZakoRecord (&slots)[N], float y, SecondCounter second) {
    // Each slot goes to kParkX and the given y with zero velocity, and its hit, active and dying
    // flags are cleared. explosionCycle and firstCounter restart, secondCounter only when asked;
    // any field not named here keeps its value.
    for (ZakoRecord& s : slots) {
        s.explosionCycle = 0;
        s.firstCounter = 0;
        if (second == SecondCounter::Cleared) {
            s.secondCounter = 0;
        }
        s.x = kParkX;
        s.y = y;
        s.vx = 0.0f;
        s.vy = 0.0f;
        s.noHit = 0;
        s.active = 0;
        s.dying = 0;
    }
}

// Value-initialisation zeroes every field first, then only the position is set to the park point;
// the K and scripted overloads below work the same way.
template <std::size_t N>
void ResetSlots(ZakoRecordJ (&slots)[N]) {
    for (ZakoRecordJ& s : slots) {
        s = ZakoRecordJ{};
        s.x = kParkX;
        s.y = kParkY;
    }
}

template <std::size_t N>
void ResetSlots(ZakoRecordK (&slots)[N]) {
    for (ZakoRecordK& s : slots) {
        s = ZakoRecordK{};
        s.x = kParkX;
        s.y = kParkY;
    }
}

template <std::size_t N>
void ResetSlots(ScriptedZakoRecord (&slots)[N]) {
    for (ScriptedZakoRecord& s : slots) {
        s = ScriptedZakoRecord{};
        s.x = kParkX;
        s.y = kParkY;
    }
}

void ClearFormationTail(FormationZakoRecord& s, float y) {
    // The common tail of the three formation resets; the caller picks the park height, kParkY or
    // kHighParkY.
    s.x = kParkX;
    s.y = y;
    s.vx = 0.0f;
    s.vy = 0.0f;
    s.noHit = 0;
    s.active = 0;
    s.dying = 0;
}

// U and X: their timers restart, so every wave begins with slot 0; they never use the phase.
template <std::size_t N>
void ResetWaveSlotsKeepingPhase(FormationZakoRecord (&slots)[N]) {
    // phase is never written here, so it keeps whatever the last stage left in it.
    for (FormationZakoRecord& s : slots) {
        s.explosionCycle = 0;
        s.explosionFrame = 0;
        s.waveTimer = 0;
        s.spare = 0;
        ClearFormationTail(s, kParkY);
    }
}

// Y to AJ: everything cleared, parked above the field.
template <std::size_t N>
void ResetPhaseCurveSlots(FormationZakoRecord (&slots)[N]) {
    // Parks at y -500 and returns phase to 0.
    for (FormationZakoRecord& s : slots) {
        s.explosionCycle = 0;
        s.explosionFrame = 0;
        s.waveTimer = 0;
        s.spare = 0;
        s.phase = 0.0f;
        ClearFormationTail(s, kHighParkY);
    }
}

template <std::size_t N>
void ResetSlotsAT(FormationZakoRecord (&slots)[N]) {
    // Clears the counters that only AT uses; waveTimer and phase are not written.
    for (FormationZakoRecord& s : slots) {
        s.explosionCycle = 0;
        s.spareAT = 0;
        s.explosionFrameAT = 0;
        s.stepCounter = 0;
        s.hitCounter = 0;
        ClearFormationTail(s, kParkY);
    }
}

// ---- Bullets --------------------------------------------------------------------------------------

void ResetBullet(BulletRecord& b, StartFrame start, FireTimer timer) {
    // The start frame is drawn first, so a one-dimensional array takes its numbers in index order.
    // This is the only overload with a FireTimer argument and it has no default, so every
    // two-argument ResetBullets call lands on one of the other record types.
    b.frame = DrawStartFrame(start);
    if (timer == FireTimer::Cleared) {
        b.timer = 0;
    }
    b.x = kParkX;
    b.y = kParkY;
    b.vx = 0.0f;
    b.vy = 0.0f;
    b.spare = 0.0f;
    b.active = 0;
}

template <std::size_t N>
void ResetBullets(BulletRecord (&records)[N], StartFrame start, FireTimer timer) {
    for (BulletRecord& b : records) {
        ResetBullet(b, start, timer);
    }
}

// The columns of L: one run per enemy slot, reset run by run.
template <std::size_t Runs, std::size_t N>
void ResetBullets(BulletRecord (&records)[Runs][N], StartFrame start, FireTimer timer) {
    // Run 0 first, then run 1 and so on, each record taking its own draw.
    for (auto& run : records) {
        for (BulletRecord& b : run) {
            ResetBullet(b, start, timer);
        }
    }
}

// The bend timer is left alone: every spawn of a bending chain sets it afresh.
template <std::size_t N>
void ResetBullets(AimedBulletRecord (&records)[N], StartFrame start) {
    for (AimedBulletRecord& b : records) {
        // angle becomes kResetAngle, -3 × π / 180, about -0.0524 radians; position, spares, aim
        // vectors, start point and speed are zeroed or parked.
        b.frame = DrawStartFrame(start);
        b.spareWord = 0;
        b.x = kParkX;
        b.y = kParkY;
        b.spare1 = 0.0f;
        b.spare2 = 0.0f;
        b.dx = 0.0f;
        b.dy = 0.0f;
        b.x0 = 0.0f;
        b.y0 = 0.0f;
        b.angle = kResetAngle;
        b.speed = 0.0f;
        b.spareWord2 = 0;
        b.active = 0;
    }
}

// The aim fields are left alone: each fire sets them before anything reads them.
template <std::size_t N>
void ResetBullets(ShortAimedBulletRecord (&records)[N], StartFrame start) {
    for (ShortAimedBulletRecord& b : records) {
        // Only frame, spares, position and active are written.
        b.frame = DrawStartFrame(start);
        b.spareWord = 0;
        b.x = kParkX;
        b.y = kParkY;
        b.spare1 = 0.0f;
        b.spare2 = 0.0f;
        b.spareWord2 = 0;
        b.active = 0;
    }
}

template <std::size_t N>
void ResetBullets(RingBulletRecord (&records)[N], StartFrame start) {
    for (RingBulletRecord& b : records) {
        // Unlike a plain bullet's, the ring's timer is always cleared.
        b.frame = DrawStartFrame(start);
        b.timer = 0;
        b.x = kParkX;
        b.y = kParkY;
        b.spare1 = 0.0f;
        b.vy = 0.0f;
        b.spare2 = 0.0f;
        b.dx = 0.0f;
        b.dy = 0.0f;
        b.x0 = 0.0f;
        b.y0 = 0.0f;
        b.angle = kResetAngle;
        b.speed = 0.0f;
        b.active = 0;
    }
}

template <std::size_t N>
void ResetBullets(FanBulletRecordJK (&records)[N], StartFrame start) {
    for (FanBulletRecordJK& b : records) {
        // Its timer is always cleared too, and the aim is reset to -3 degrees at speed 0.
        b.frame = DrawStartFrame(start);
        b.x = kParkX;
        b.y = kParkY;
        b.spare1 = 0;
        b.spare2 = 0;
        b.spare3 = 0;
        b.timer = 0;
        b.active = 0;
        b.dx = 0.0f;
        b.dy = 0.0f;
        b.x0 = 0.0f;
        b.y0 = 0.0f;
        b.angle = kResetAngle;
        b.speed = 0.0f;
    }
}

template <std::size_t N>
void ResetBullets(FanBulletRecord (&records)[N], StartFrame start) {
    for (FanBulletRecord& b : records) {
        // fireTimer is always cleared here as well.
        b.frame = DrawStartFrame(start);
        b.fireTimer = 0;
        b.x = kParkX;
        b.y = kParkY;
        b.dx = 0.0f;
        b.dy = 0.0f;
        b.angle = kResetAngle;
        b.speed = 0.0f;
        b.active = 0;
    }
}

// ---- Bosses ---------------------------------------------------------------------------------------

// The hit flags are left alone: the next draw clears a pending hit.
void ResetBoss(BossRecord& boss, float startHp) {
    // hp comes from the caller's table entry; the flame, attack and script counters restart at 0,
    // and notHittable 0 makes the boss hittable again.
    boss.flameCycle = 0;
    boss.flameFrame = 0;
    boss.attackCounter = 0;
    boss.x = kParkX;
    boss.y = kParkY;
    boss.scriptTimer = 0.0f;
    boss.hp = startHp;
    boss.destroyTimer = 0.0f;
    boss.notHittable = 0;
}

template <std::size_t N>
void ResetBlasts(BlastRecord (&blasts)[N]) {
    for (BlastRecord& b : blasts) {
        // Frame 0 restarts each blast's animation; only frame and position are written.
        b.frame = 0;
        b.x = kParkX;
        b.y = kParkY;
    }
}

void ResetIntro(BossIntroRecord& intro) {
    // Only the position and speed are written.
    intro.x = kParkX;
    intro.y = kParkY;
    intro.speed = 0.0f;
}

// ---- Homing weapon --------------------------------------------------------------------------------

template <std::size_t N>
void ResetMarkers(LockMarker (&markers)[N]) {
    for (LockMarker& m : markers) {
        // Integer coordinates: -500 and 500.
        m.x = static_cast<int32_t>(kParkX);
        m.y = static_cast<int32_t>(kParkY);
        m.locked = 0;
    }
}

// The launch timer is left alone: each launch sets it.
template <std::size_t N>
void ResetMissiles(HomingMissile (&missiles)[N]) {
    for (HomingMissile& m : missiles) {
        // Heading -3 degrees, aim and launch vectors zeroed, speed 0.
        m.x = kParkX;
        m.y = kParkY;
        m.active = 0;
        m.aimDx = 0.0f;
        m.aimDy = 0.0f;
        m.launchDx = 0.0f;
        m.launchDy = 0.0f;
        m.heading = kResetAngle;
        m.speed = 0.0f;
    }
}

// ---- Shared by both resets ------------------------------------------------------------------------

// Tile 0 lies just below the field, tile 1 covers it and the rest stack upwards without gaps.
void StackStrip(BackTile (&tiles)[kBackTilesPerStrip], float x) {
    // y = H - H × i, with H the tile height: tile 0 at H, tile 1 at 0, tile 2 at -H, tile 3 at
    // -2H, each tile exactly one height above the one before.
    for (int i = 0; i < kBackTilesPerStrip; ++i) {
        tiles[i].x = x;
        tiles[i].y = static_cast<float>(kBackTileHeight - kBackTileHeight * i);
        tiles[i].push = 0.0f;
    }
}

// The spare overlay is drawn nowhere, so the two resets may leave its x apart.
void StackLayerStrips(float spareOverlayX) {
    // Every strip before kSpareOverlayStrip goes to x 0. ResetGameState passes 0 for the overlay
    // and ResetNewGame passes -500.
    for (int strip = 0; strip < kSpareOverlayStrip; ++strip) {
        StackStrip(BackgroundStrips[strip], 0.0f);
    }
    StackStrip(BackgroundStrips[kSpareOverlayStrip], spareOverlayX);
}

// The item is parked; its shot powers and count belong to the game, not the stage.
void ParkPowerUpItem() {
    // ShotPower1, ShotPower2 and count are not written here; ResetNewGame clears them itself after
    // calling this.
    PowerUpItem.x = kParkX;
    PowerUpItem.y = kParkY;
    PowerUpItem.spare1 = 0;
    PowerUpItem.fallSpeed = 0.0f;
    PowerUpItem.active = 0;
    PowerUpItem.collected = 0;
    PowerUpItem.spare3 = 0;
    PowerUpItem.spare4 = 0;
}

// ---- The steps of ResetGameState ------------------------------------------------------------------

// The strip no layer draws starts one tile higher, and its push is never written.
void StackUndrawnStrip() {
    // y = -H × i puts tile 0 at 0 and each further tile one height higher, one tile above
    // StackStrip's layout; x goes to 0.
    for (int i = 0; i < kBackTilesPerStrip; ++i) {
        BackgroundStrips[kUndrawnStrip][i].x = 0.0f;
        BackgroundStrips[kUndrawnStrip][i].y = static_cast<float>(-kBackTileHeight * i);
    }
}

}  // namespace

// Lies outside the anonymous namespace, so other files can call it. Every field is zeroed, then
// the fragment is parked with angle -3 degrees.
void ResetDeathFragments() {
    for (DeathFragment& f : DeathFragments) {
        f = DeathFragment{};
        f.x = kParkX;
        f.y = kParkY;
        f.angle = kResetAngle;
    }
}

namespace {

void ResetBombPieces() {
    for (BombPiece& p : BombPieces) {
        // Zeroed, then parked at the integer park point with angle -3 degrees.
        p = BombPiece{};
        p.x = static_cast<int32_t>(kParkX);
        p.y = static_cast<int32_t>(kParkY);
        p.angle = kResetAngle;
    }
}

// Ship 2's arrays come first in the numbering, so they are parked first. The steps are left alone:
// every spawn sets them.
void ParkPlayerShots() {
    // The array index is the outer loop; only x, y and active are written.
    for (int array = 0; array < kShotArrays; ++array) {
        for (int slot = 0; slot < kShotSlots; ++slot) {
            ShotRecord& shot = PlayerShots[array][slot];
            shot.x = static_cast<int32_t>(kParkX);
            shot.y = static_cast<int32_t>(kParkY);
            shot.active = 0;
        }
    }
}

void ResetBossParade() {
    // Only timer, position, speed and active are written.
    for (BossParadeRecord& r : BossParade) {
        r.timer = 0;
        r.x = kParkX;
        r.y = kParkY;
        r.speed = 0.0f;
        r.active = 0;
    }
}

// Each streak draws its kind, x, y and speed in that order.
void ScatterStarStreaks() {
    // Four draws per streak, in order: kind from 0 to kStarStreakKinds - 1, x from -400 to 839, y
    // from 0 to 479, speed from 100 to 199. push is set to 0 without a draw.
    for (StarStreak& s : StarStreaks) {
        s.kind = RandomBetween(0, kStarStreakKinds - 1);
        s.x = static_cast<float>(RandomBetween(-400, 839));
        s.y = static_cast<float>(RandomBetween(0, 479));
        s.push = 0.0f;
        s.speed = static_cast<float>(RandomBetween(100, 199));
    }
}

void ResetStageVariables() {
    // Input, fire and bombs are enabled, the ship is alive, not invincible and still, and all shot
    // counts restart at 0.
    InputBlocked = 0;
    PlayerVX = 0.0f;
    PlayerVY = 0.0f;
    Ship1FireCounter = 0;
    Ship2FireCounter = 0;
    PlayerInvincible = 0;
    InvincibleBlink = 0;
    InvincibleFrames = 0;
    // The bank animation restarts at frame 3 with step 0.
    PlayerBankFrame = 3;
    PlayerBankStep = 0;
    Ship2LiveShots = 0;
    ShotLimitCount = 0;
    Ship1LiveShots = 0;
    FireEnabled = 1;
    BombEnabled = 1;
    BombActive = 0;
    BombFrame = 0;
    BombPieceTicks = 0;
    // EndCountdown starts from 800 on every reset.
    EndCountdown = 800;
    StageClock = 0.0f;
    PlayerAlive = 1;
    Ship1MuzzleFlash = 0;
    GameOver = 0;
    // GamePaused and ContinuePrompt are the flags the engine's ToggleGamePause reads through the
    // hooks, so a reset also unpauses and clears the prompt.
    GamePaused = 0;
    ContinuePrompt = 0;
    ContinueDeclined = 0;
}

void ResetLockMarkers() {
    // Twelve small-enemy types plus both sides of each of the eight bosses make 28 arrays. None of
    // them draws a random number, so their order does not shift any start frame.
    ResetMarkers(ZakoBLockMarkers);
    ResetMarkers(ZakoCLockMarkers);
    ResetMarkers(ZakoJLockMarkers);
    ResetMarkers(ZakoKLockMarkers);
    ResetMarkers(ZakoMLockMarkers);
    ResetMarkers(ZakoNLockMarkers);
    ResetMarkers(ZakoSLockMarkers);
    ResetMarkers(ZakoVLockMarkers);
    ResetMarkers(ZakoAGLockMarkers);
    ResetMarkers(ZakoAHLockMarkers);
    ResetMarkers(ZakoAILockMarkers);
    ResetMarkers(ZakoAJLockMarkers);
    ResetMarkers(Boss1LeftLockMarkers);
    ResetMarkers(Boss1RightLockMarkers);
    ResetMarkers(Boss2LeftLockMarkers);
    ResetMarkers(Boss2RightLockMarkers);
    ResetMarkers(Boss3LeftLockMarkers);
    ResetMarkers(Boss3RightLockMarkers);
    ResetMarkers(Boss4LeftLockMarkers);
    ResetMarkers(Boss4RightLockMarkers);
    ResetMarkers(Boss5LeftLockMarkers);
    ResetMarkers(Boss5RightLockMarkers);
    ResetMarkers(Boss6LeftLockMarkers);
    ResetMarkers(Boss6RightLockMarkers);
    ResetMarkers(Boss7LeftLockMarkers);
    ResetMarkers(Boss7RightLockMarkers);
    ResetMarkers(Boss8LeftLockMarkers);
    ResetMarkers(Boss8RightLockMarkers);
}

void ResetHomingMissiles() {
    // The same 28 owners as the lock markers, each with its missile array; no draws here either.
    ResetMissiles(ZakoBHomingMissiles);
    ResetMissiles(ZakoCHomingMissiles);
    ResetMissiles(ZakoJHomingMissiles);
    ResetMissiles(ZakoKHomingMissiles);
    ResetMissiles(ZakoMHomingMissiles);
    ResetMissiles(ZakoNHomingMissiles);
    ResetMissiles(ZakoSHomingMissiles);
    ResetMissiles(ZakoVHomingMissiles);
    ResetMissiles(ZakoAGHomingMissiles);
    ResetMissiles(ZakoAHHomingMissiles);
    ResetMissiles(ZakoAIHomingMissiles);
    ResetMissiles(ZakoAJHomingMissiles);
    ResetMissiles(Boss1LeftHomingMissiles);
    ResetMissiles(Boss1RightHomingMissiles);
    ResetMissiles(Boss2LeftHomingMissiles);
    ResetMissiles(Boss2RightHomingMissiles);
    ResetMissiles(Boss3LeftHomingMissiles);
    ResetMissiles(Boss3RightHomingMissiles);
    ResetMissiles(Boss4LeftHomingMissiles);
    ResetMissiles(Boss4RightHomingMissiles);
    ResetMissiles(Boss5LeftHomingMissiles);
    ResetMissiles(Boss5RightHomingMissiles);
    ResetMissiles(Boss6LeftHomingMissiles);
    ResetMissiles(Boss6RightHomingMissiles);
    ResetMissiles(Boss7LeftHomingMissiles);
    ResetMissiles(Boss7RightHomingMissiles);
    ResetMissiles(Boss8LeftHomingMissiles);
    ResetMissiles(Boss8RightHomingMissiles);
}

// Type by type from A to AT, each slot array followed by its bullet streams.
void ResetSmallEnemies() {
    // A, B and C get their slots reset with no bullet arrays here, and their second counter is
    // cleared.
    ResetSlots(ZakoA, kParkY, SecondCounter::Cleared);
    ResetSlots(ZakoB, kParkY, SecondCounter::Cleared);
    ResetSlots(ZakoC, kParkY, SecondCounter::Cleared);
    ResetSlots(ZakoD, kParkY, SecondCounter::Kept);
    ResetBullets(ZakoDShot, StartFrame::UpTo9);
    ResetSlots(ZakoE, kParkY, SecondCounter::Kept);
    ResetBullets(ZakoEShot, StartFrame::UpTo9);
    ResetSlots(ZakoF, kParkY, SecondCounter::Cleared);
    ResetBullets(ZakoFShot, StartFrame::UpTo9);
    ResetSlots(ZakoG, kParkY, SecondCounter::Kept);
    // G's and H's shots start at frame 0 and take no draw.
    ResetBullets(ZakoGShot, StartFrame::Zero);
    ResetSlots(ZakoH, kParkY, SecondCounter::Kept);
    ResetBullets(ZakoHShot, StartFrame::Zero);
    ResetSlots(ZakoI, kHighParkY, SecondCounter::Kept);
    ResetBullets(ZakoIShot1, StartFrame::Zero, FireTimer::Kept);
    ResetBullets(ZakoIShot2, StartFrame::Zero, FireTimer::Kept);
    ResetBullets(ZakoIShot3, StartFrame::Zero, FireTimer::Kept);
    // Goes to one of the value-initialising overloads, chosen by the record type of ZakoJ.
    ResetSlots(ZakoJ);
    ResetBullets(ZakoJShot1, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoJShot2, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoJShot3, StartFrame::UpTo9, FireTimer::Kept);
    // Two-argument calls reach the aimed, short-aimed, ring or fan overloads according to each
    // array's record type.
    ResetBullets(ZakoJBurst1, StartFrame::UpTo9);
    ResetBullets(ZakoJBurst2, StartFrame::UpTo9);
    ResetBullets(ZakoJFan, StartFrame::Zero);
    ResetSlots(ZakoK);
    ResetBullets(ZakoKShot1, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoKShot2, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoKShot3, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoKBurst1, StartFrame::UpTo9);
    ResetBullets(ZakoKBurst2, StartFrame::UpTo9);
    ResetBullets(ZakoKFan, StartFrame::Zero);
    // L also parks at -500 but clears its second counter. Its five column arrays take the
    // two-dimensional overload, run by run.
    ResetSlots(ZakoL, kHighParkY, SecondCounter::Cleared);
    ResetBullets(ZakoLShot1, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoLShot2, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoLShot3, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoLShot4, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoLShot5, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoLColumn1, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoLColumn2, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoLColumn3, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoLColumn4, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoLColumn5, StartFrame::UpTo9, FireTimer::Kept);
    ResetSlots(ZakoM, kParkY, SecondCounter::Cleared);
    ResetBullets(ZakoMShot1, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoMShot2, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoMShot3, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoMBurst1, StartFrame::UpTo9);
    ResetBullets(ZakoMBurst2, StartFrame::UpTo9);
    ResetSlots(ZakoN, kParkY, SecondCounter::Cleared);
    ResetBullets(ZakoNShot1, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoNShot2, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoNShot3, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoNBurst1, StartFrame::UpTo9);
    ResetBullets(ZakoNBurst2, StartFrame::UpTo9);
    ResetSlots(ZakoO, kParkY, SecondCounter::Cleared);
    ResetBullets(ZakoOShot1, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoOShot2, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoOShot3, StartFrame::UpTo9, FireTimer::Kept);
    ResetSlots(ZakoP, kParkY, SecondCounter::Cleared);
    ResetBullets(ZakoPShot1, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoPShot2, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoPShot3, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoPShot4, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoPShot5, StartFrame::UpTo9, FireTimer::Kept);
    ResetSlots(ZakoQ, kParkY, SecondCounter::Cleared);
    ResetBullets(ZakoQShot1, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoQShot2, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoQShot3, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoQShot4, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoQShot5, StartFrame::UpTo9, FireTimer::Kept);
    ResetSlots(ZakoR, kParkY, SecondCounter::Cleared);
    ResetBullets(ZakoRShot1, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoRShot2, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoRShot3, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoRShot4, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoRShot5, StartFrame::UpTo9, FireTimer::Kept);
    // The spare slots are reset between R and S, so they sit in that place in the order.
    ResetSlots(ZakoSpare, kParkY, SecondCounter::Cleared);
    ResetSlots(ZakoS, kParkY, SecondCounter::Cleared);
    ResetBullets(ZakoSShot1, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoSShot2, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoSShot3, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoSShot4, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoSShot5, StartFrame::UpTo9, FireTimer::Kept);
    ResetSlots(ZakoT, kParkY, SecondCounter::Cleared);
    ResetBullets(ZakoTShot1, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoTShot2, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoTShot3, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoTShot4, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoTShot5, StartFrame::UpTo9, FireTimer::Kept);
    // U and X keep their phase.
    ResetWaveSlotsKeepingPhase(ZakoU);
    ResetBullets(ZakoUShot1, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoUShot2, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoUShot3, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoUShot4, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoUShot5, StartFrame::UpTo9, FireTimer::Kept);
    ResetSlots(ZakoV, kParkY, SecondCounter::Cleared);
    ResetBullets(ZakoVShot1, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoVShot2, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoVShot3, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoVShot4, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoVShot5, StartFrame::UpTo9, FireTimer::Kept);
    ResetSlots(ZakoW, kParkY, SecondCounter::Cleared);
    ResetBullets(ZakoWShot1, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoWShot2, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoWShot3, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoWShot4, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoWShot5, StartFrame::UpTo9, FireTimer::Kept);
    ResetWaveSlotsKeepingPhase(ZakoX);
    ResetBullets(ZakoXShot1, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoXShot2, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoXShot3, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoXShot4, StartFrame::UpTo9, FireTimer::Kept);
    ResetBullets(ZakoXShot5, StartFrame::UpTo9, FireTimer::Kept);
    // Y through AJ clear everything, phase included, and park at -500; AI and AJ have no bullet
    // arrays here.
    ResetPhaseCurveSlots(ZakoY);
    ResetBullets(ZakoYBurst1, StartFrame::UpTo9);
    ResetBullets(ZakoYBurst2, StartFrame::UpTo9);
    ResetPhaseCurveSlots(ZakoZ);
    ResetBullets(ZakoZBurst1, StartFrame::UpTo9);
    ResetBullets(ZakoZBurst2, StartFrame::UpTo9);
    ResetPhaseCurveSlots(ZakoAA);
    ResetBullets(ZakoAABurst1, StartFrame::UpTo9);
    ResetBullets(ZakoAABurst2, StartFrame::UpTo9);
    ResetPhaseCurveSlots(ZakoAB);
    ResetBullets(ZakoABBurst1, StartFrame::UpTo9);
    ResetBullets(ZakoABBurst2, StartFrame::UpTo9);
    ResetPhaseCurveSlots(ZakoAC);
    ResetBullets(ZakoACShot, StartFrame::UpTo9);
    ResetPhaseCurveSlots(ZakoAD);
    ResetBullets(ZakoADShot, StartFrame::UpTo9);
    ResetPhaseCurveSlots(ZakoAE);
    ResetBullets(ZakoAEShot, StartFrame::UpTo9);
    ResetPhaseCurveSlots(ZakoAF);
    ResetBullets(ZakoAFShot, StartFrame::UpTo9);
    ResetPhaseCurveSlots(ZakoAG);
    ResetBullets(ZakoAGBurst1, StartFrame::UpTo9);
    ResetBullets(ZakoAGBurst2, StartFrame::UpTo9);
    ResetPhaseCurveSlots(ZakoAH);
    ResetBullets(ZakoAHBurst1, StartFrame::UpTo9);
    ResetBullets(ZakoAHBurst2, StartFrame::UpTo9);
    ResetPhaseCurveSlots(ZakoAI);
    ResetPhaseCurveSlots(ZakoAJ);
    ResetSlots(ZakoAK, kParkY, SecondCounter::Cleared);
    ResetSlots(ZakoAL, kParkY, SecondCounter::Cleared);
    // AL's and AM's volleys, fans and ring start within frames 0 to 6, one draw each.
    ResetBullets(ZakoALVolley1, StartFrame::UpTo6);
    ResetBullets(ZakoALVolley2, StartFrame::UpTo6);
    ResetBullets(ZakoALFan1, StartFrame::UpTo6);
    ResetBullets(ZakoALFan2, StartFrame::UpTo6);
    ResetBullets(ZakoALFan3, StartFrame::UpTo6);
    ResetSlots(ZakoAM, kParkY, SecondCounter::Cleared);
    ResetBullets(ZakoAMVolley1, StartFrame::UpTo6);
    ResetBullets(ZakoAMVolley2, StartFrame::UpTo6);
    ResetBullets(ZakoAMFan, StartFrame::UpTo6);
    ResetBullets(ZakoAMRing, StartFrame::UpTo6);
    // AN through AS use the value-initialising overloads, each followed by one block array that
    // keeps its timer.
    ResetSlots(ZakoAN);
    ResetBullets(ZakoANBlock, StartFrame::UpTo9, FireTimer::Kept);
    ResetSlots(ZakoAO);
    ResetBullets(ZakoAOBlock, StartFrame::UpTo9, FireTimer::Kept);
    ResetSlots(ZakoAP);
    ResetBullets(ZakoAPBlock, StartFrame::UpTo9, FireTimer::Kept);
    ResetSlots(ZakoAQ);
    ResetBullets(ZakoAQBlock, StartFrame::UpTo9, FireTimer::Kept);
    ResetSlots(ZakoAR);
    ResetBullets(ZakoARBlock, StartFrame::UpTo9, FireTimer::Kept);
    ResetSlots(ZakoAS);
    ResetBullets(ZakoASBlock, StartFrame::UpTo9, FireTimer::Kept);
    // AT clears its own counters through ResetSlotsAT.
    ResetSlotsAT(ZakoAT);
    ResetBullets(ZakoATBlock, StartFrame::UpTo9, FireTimer::Kept);
}

void ResetBossIntros() {
    // Only bosses 1, 5 and 7 have intro records reset here.
    ResetIntro(Boss1Intro);
    ResetIntro(Boss5Intro);
    ResetIntro(Boss7Intro);
}

// Bosses 1 to 8 in turn: the record, the pattern arrays of the boss's turn, then its blasts. Boss 2's
// turn also covers boss 7's first two twin shots and its columns, boss 8's turn boss 3's second
// thirty-ring.
void ResetBosses() {
    // Boss 1
    ResetBoss(Boss1, kBossStartHp[0]);
    // Boss n's record takes entry n - 1 of kBossStartHp. Streams, lightning, rings and fans take
    // the two-argument overloads. Twin shots, split pairs, columns, arc volleys and spreads are
    // plain bullets whose timers are cleared.
    ResetBullets(Boss1StreamA, StartFrame::UpTo9);
    ResetBullets(Boss1StreamB, StartFrame::UpTo9);
    ResetBullets(Boss1Lightning5A, StartFrame::UpTo9);
    ResetBullets(Boss1Lightning5B, StartFrame::UpTo9);
    ResetBullets(Boss1TwinShotA, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss1TwinShotB, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss1TwinShotC, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss1SplitPair, StartFrame::UpTo9, FireTimer::Cleared);
    // The quad shot and the fans start within frames 0 to 6.
    ResetBullets(Boss1QuadShot, StartFrame::UpTo6);
    ResetBullets(Boss1Fan5, StartFrame::UpTo6);
    ResetBullets(Boss1Fan7A, StartFrame::UpTo6);
    ResetBullets(Boss1Fan7B, StartFrame::UpTo6);
    ResetBullets(Boss1ColumnA, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss1ColumnB, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss1ArcVolley7, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss1ArcVolleyA, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss1ArcVolleyB, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss1Spread2, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss1Spread3, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss1Spread4, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBlasts(Boss1SmallBlasts);
    ResetBlasts(Boss1BigBlasts);
    // Boss 2
    ResetBoss(Boss2, kBossStartHp[1]);
    // Boss 2's two twelve-rings draw their frames before its volleys and spreads.
    ResetBullets(Boss2Ring12A, StartFrame::UpTo9);
    ResetBullets(Boss2Ring12B, StartFrame::UpTo9);
    ResetBullets(Boss2ArcVolleyA, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss2ArcVolleyB, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss2ArcVolleyC, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss2ArcVolleyD, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss2ArcVolleyE, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss2Spread2, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss2Spread3A, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss2Spread3B, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss2Spread3C, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss2Spread4, StartFrame::UpTo9, FireTimer::Cleared);
    // Reset in boss 2's turn, these four arrays take their draws before any of boss 3's arrays do.
    ResetBullets(Boss7TwinShotA, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss7TwinShotB, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss7ColumnA, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss7ColumnB, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBlasts(Boss2SmallBlasts);
    ResetBlasts(Boss2BigBlasts);
    // Boss 3
    ResetBoss(Boss3, kBossStartHp[2]);
    ResetBullets(Boss3TwinShotA, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss3TwinShotB, StartFrame::UpTo9, FireTimer::Cleared);
    // Boss 3's twenty-ring and its first thirty-ring are reset here; its second waits for boss 8's
    // turn.
    ResetBullets(Boss3Ring20, StartFrame::UpTo9);
    ResetBullets(Boss3Ring30A, StartFrame::UpTo9);
    ResetBullets(Boss3ArcVolleyA, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss3ArcVolleyB, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss3ArcVolleyC, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss3ArcVolleyD, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss3ArcVolleyE, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss3Spread2, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss3Spread3A, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss3Spread3B, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss3Spread3C, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss3Spread3D, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss3Spread3E, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss3Spread4, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBlasts(Boss3SmallBlasts);
    ResetBlasts(Boss3BigBlasts);
    // Boss 4
    ResetBoss(Boss4, kBossStartHp[3]);
    ResetBullets(Boss4TwinShotA, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss4TwinShotB, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss4TwinShotC, StartFrame::UpTo9, FireTimer::Cleared);
    // Boss 4 mixes rings, three-way fans within frames 0 to 6, and six lightning arrays.
    ResetBullets(Boss4Ring12A, StartFrame::UpTo9);
    ResetBullets(Boss4Ring12B, StartFrame::UpTo9);
    ResetBullets(Boss4Fan3A, StartFrame::UpTo6);
    ResetBullets(Boss4Fan3B, StartFrame::UpTo6);
    ResetBullets(Boss4Lightning5A, StartFrame::UpTo9);
    ResetBullets(Boss4Lightning5B, StartFrame::UpTo9);
    ResetBullets(Boss4Lightning5C, StartFrame::UpTo9);
    ResetBullets(Boss4Lightning5D, StartFrame::UpTo9);
    ResetBullets(Boss4Lightning8A, StartFrame::UpTo9);
    ResetBullets(Boss4Lightning8B, StartFrame::UpTo9);
    ResetBullets(Boss4ArcVolleyA, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss4ArcVolleyB, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss4ArcVolleyC, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss4ArcVolleyD, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss4ArcVolleyE, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss4ArcVolleyF, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss4ArcVolleyG, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss4Spread2A, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss4Spread2B, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss4Spread2C, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss4Spread3A, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss4Spread3B, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss4Spread3C, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss4Spread3D, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss4Spread3E, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss4Spread4, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBlasts(Boss4SmallBlasts);
    ResetBlasts(Boss4BigBlasts);
    // Boss 5
    ResetBoss(Boss5, kBossStartHp[4]);
    // Boss 5's four fans start within frames 0 to 6.
    ResetBullets(Boss5Fan7A, StartFrame::UpTo6);
    ResetBullets(Boss5Fan7B, StartFrame::UpTo6);
    ResetBullets(Boss5Fan5A, StartFrame::UpTo6);
    ResetBullets(Boss5Fan5B, StartFrame::UpTo6);
    ResetBullets(Boss5ArcVolleyA, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss5ArcVolleyB, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss5ArcVolleyC, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss5ArcVolleyD, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss5ArcVolleyE, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss5ArcVolleyF, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss5ArcVolleyG, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss5Spread2A, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss5Spread2B, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss5Spread2C, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss5Spread3A, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss5Spread3B, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss5Spread3C, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss5Spread3D, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss5Spread3E, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss5Spread4, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBlasts(Boss5SmallBlasts);
    ResetBlasts(Boss5BigBlasts);
    // Boss 6
    ResetBoss(Boss6, kBossStartHp[5]);
    ResetBullets(Boss6TwinShotA, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss6TwinShotB, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss6ArcVolleyA, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss6ArcVolleyB, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss6ArcVolleyC, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss6ArcVolleyD, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss6ArcVolleyE, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss6WideVolleyA, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss6WideVolleyB, StartFrame::UpTo9, FireTimer::Cleared);
    // Boss 6's six lightning arrays come between its wide volleys and its thirty-ring.
    ResetBullets(Boss6Lightning6A, StartFrame::UpTo9);
    ResetBullets(Boss6Lightning6B, StartFrame::UpTo9);
    ResetBullets(Boss6Lightning6C, StartFrame::UpTo9);
    ResetBullets(Boss6Lightning6D, StartFrame::UpTo9);
    ResetBullets(Boss6Lightning6E, StartFrame::UpTo9);
    ResetBullets(Boss6Lightning6F, StartFrame::UpTo9);
    ResetBullets(Boss6Ring30, StartFrame::UpTo9);
    ResetBullets(Boss6Spread2A, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss6Spread2B, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss6Spread2C, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss6Spread3A, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss6Spread3B, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss6Spread3C, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss6Spread3D, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss6Spread3E, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss6Spread4, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBlasts(Boss6SmallBlasts);
    ResetBlasts(Boss6BigBlasts);
    // Boss 7
    ResetBoss(Boss7, kBossStartHp[6]);
    // Boss 7's own turn keeps only its third twin shot and split pair; the rest of its twin shots
    // and its columns went with boss 2.
    ResetBullets(Boss7TwinShotC, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss7SplitPair, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss7Ring12A, StartFrame::UpTo9);
    ResetBullets(Boss7Ring12B, StartFrame::UpTo9);
    ResetBullets(Boss7ArcVolleyA, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss7ArcVolleyB, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss7ArcVolleyC, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss7ArcVolleyD, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss7ArcVolleyE, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss7WideVolleyA, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss7WideVolleyB, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss7Spread2A, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss7Spread2B, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss7Spread2C, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss7Spread3A, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss7Spread3B, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss7Spread3C, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss7Spread3D, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss7Spread3E, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss7Spread4, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBlasts(Boss7SmallBlasts);
    ResetBlasts(Boss7BigBlasts);
    // Boss 8
    ResetBoss(Boss8, kBossStartHp[7]);
    // Boss 8 has arc volleys and spreads only, all with cleared timers.
    ResetBullets(Boss8ArcVolleyA, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss8ArcVolleyB, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss8ArcVolleyC, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss8ArcVolleyD, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss8ArcVolleyE, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss8Spread2A, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss8Spread2B, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss8Spread2C, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss8Spread3A, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss8Spread3B, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss8Spread3C, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss8Spread3D, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss8Spread3E, StartFrame::UpTo9, FireTimer::Cleared);
    ResetBullets(Boss8Spread4, StartFrame::UpTo9, FireTimer::Cleared);
    // Its draws come after boss 8's spreads and just before the star streaks, so moving this call
    // changes which numbers the streaks receive.
    ResetBullets(Boss3Ring30B, StartFrame::UpTo9);
    ResetBlasts(Boss8SmallBlasts);
    ResetBlasts(Boss8BigBlasts);
}

}  // namespace

// The order matters beyond the values: every random start frame and the star field are drawn from
// the freshly seeded generator record by record in this order, so two resets within the same
// second give the same frames and the same stars.
void ResetGameState() {
    // Nothing before the seed draws a number.
    StackLayerStrips(0.0f);
    StackUndrawnStrip();
    // Every draw after this line comes from this seed, in call order.
    std::srand(static_cast<unsigned>(plat::CalendarTime()));
    ParkPowerUpItem();
    ResetStageVariables();
    // The lock origin is parked at the integer park point.
    LockOrigin.x = static_cast<int32_t>(kParkX);
    LockOrigin.y = static_cast<int32_t>(kParkY);
    ResetLockMarkers();
    ResetHomingMissiles();
    // Fragments, bomb pieces, shots and the parade take no draws.
    ResetDeathFragments();
    ResetBombPieces();
    ParkPlayerShots();
    ResetBossParade();
    ResetSmallEnemies();
    ResetBossIntros();
    ResetBosses();
    // Last, so the stars depend on how many draws the small enemies and bosses made before them.
    ScatterStarStreaks();
}

void ResetNewGame() {
    // No reseed and no draws here; the spare overlay strip goes to x -500 and the other layer
    // strips to 0.
    StackLayerStrips(kParkX);
    // The last picture is left where it was.
    for (int slot = 0; slot < kBackPictureSlots - 1; ++slot) {
        // Each slot but the last is parked and deactivated.
        BackPicture[slot].x = kParkX;
        BackPicture[slot].y = kParkY;
        BackPicture[slot].active = 0;
    }
    // Replay is turned off and both replay indices restart at 0.
    ReplayMode = 0;
    PlayerReplayIndex = 0;
    ReplayIndex = 0;
    Score = 0;
    // A new game starts with 5 bombs and 999 lives, with the ship at (290, 210).
    Bombs = 5;
    Lives = 999;
    PlayerX = 290.0f;
    PlayerY = 210.0f;
    // Parks the item first, then clears the powers and count that ParkPowerUpItem leaves alone.
    ParkPowerUpItem();
    PowerUpItem.ShotPower1 = 0;
    PowerUpItem.ShotPower2 = 0;
    PowerUpItem.count = 0;
    for (ShipIntroRecord& intro : ShipIntro) {
        // Each ship type's intro restarts at frame 0, not done, parked.
        intro.frame = 0;
        intro.done = 0;
        intro.x = kParkX;
        intro.y = kParkY;
    }
}
