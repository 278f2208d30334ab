#include "state/reset.h"
#include "platform/system.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <span>

#include "state/aim.h"
#include "state/background.h"
#include "state/boss_inventory.h"
#include "state/homing_inventory.h"
#include "state/park.h"
#include "state/player.h"
#include "state/state.h"
#include "state/zako_inventory.h"

namespace {

// Headings and angles start at -3 degrees.
constexpr float kResetAngle = static_cast<float>(-3 * kPi<double> / 180);

// A number from low to high inclusive, from the generator that the reset seeds.
int32_t RandomBetween(int low, int high) {
    return std::rand() % (high - low + 1) + low;
}

// Each record draws its own start frame, so the bullets of one stream animate out of step.
int32_t DrawStartFrame(StartFrame start) {
    switch (start) {
    case StartFrame::Zero:
        return 0;
    case StartFrame::UpTo6:
        return RandomBetween(0, 6);
    case StartFrame::UpTo9:
        return RandomBetween(0, 9);
    }
    return 0;
}

// The timer word of a plain bullet is cleared only where a boss's fire controller counts in it.
enum class FireTimer { Kept, Cleared };

// ---- Small-enemy slots ----------------------------------------------------------------------------

void ParkSlot(const SlotRef& s, float y) {
    s.x() = kParkX;
    s.y() = y;
    s.vx() = 0.0f;
    s.vy() = 0.0f;
    s.noHit() = 0;
    s.active() = 0;
    s.dying() = 0;
}

void ResetSlot(const ZakoTypeRow& row, int i) {
    const SlotRef ref = Slot(row, i);
    switch (row.reset) {
    case SlotReset::Common:
    case SlotReset::KeepSecond: {
        ZakoRecord& s = static_cast<ZakoRecord*>(row.slots)[i];
        s.explosionCycle = 0;
        s.firstCounter = 0;
        // The second counter is left alone in the types that use it only as a spare cleared at spawn.
        if (row.reset == SlotReset::Common) s.secondCounter = 0;
        break;
    }
    case SlotReset::Whole:
        if (row.layout == SlotLayout::J) static_cast<ZakoRecordJ*>(row.slots)[i] = ZakoRecordJ{};
        if (row.layout == SlotLayout::K) static_cast<ZakoRecordK*>(row.slots)[i] = ZakoRecordK{};
        if (row.layout == SlotLayout::Scripted) static_cast<ScriptedZakoRecord*>(row.slots)[i] = ScriptedZakoRecord{};
        break;
    case SlotReset::Wave:
    case SlotReset::PhaseCurve: {
        FormationZakoRecord& s = static_cast<FormationZakoRecord*>(row.slots)[i];
        s.explosionCycle = 0;
        s.explosionFrame = 0;
        s.waveTimer = 0;  // every wave begins with slot 0 again
        s.spare = 0;
        // U and X never use the phase, and the reset leaves it.
        if (row.reset == SlotReset::PhaseCurve) s.phase = 0.0f;
        break;
    }
    case SlotReset::SingleScripted: {
        FormationZakoRecord& s = static_cast<FormationZakoRecord*>(row.slots)[i];
        s.explosionCycle = 0;
        s.spareAT = 0;
        s.explosionFrameAT = 0;
        s.stepCounter = 0;
        s.hitCounter = 0;
        break;
    }
    }
    ParkSlot(ref, row.resetY);
}

// ---- Bullets --------------------------------------------------------------------------------------

void ResetBullet(BulletRecord& b, StartFrame start, FireTimer timer) {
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

// The bend timer is left alone: every spawn of a bending chain sets it afresh.
void ResetBullet(AimedBulletRecord& b, StartFrame start) {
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

// The aim fields are left alone: each fire sets them before anything reads them.
void ResetBullet(ShortAimedBulletRecord& b, StartFrame start) {
    b.frame = DrawStartFrame(start);
    b.spareWord = 0;
    b.x = kParkX;
    b.y = kParkY;
    b.spare1 = 0.0f;
    b.spare2 = 0.0f;
    b.spareWord2 = 0;
    b.active = 0;
}

void ResetBullet(RingBulletRecord& b, StartFrame start) {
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

void ResetBullet(FanBulletRecordJK& b, StartFrame start) {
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

void ResetBullet(FanBulletRecord& b, StartFrame start) {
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

// Record by record in index order, each drawing its own start frame.
void ResetBulletArray(const BulletArrayRow& row) {
    for (int i = 0; i < row.count; ++i) {
        switch (row.layout) {
        case BulletLayout::Plain:
            ResetBullet(static_cast<BulletRecord*>(row.records)[i], row.startFrame,
                        row.timerCleared ? FireTimer::Cleared : FireTimer::Kept);
            break;
        case BulletLayout::Aimed:
            ResetBullet(static_cast<AimedBulletRecord*>(row.records)[i], row.startFrame);
            break;
        case BulletLayout::ShortAimed:
            ResetBullet(static_cast<ShortAimedBulletRecord*>(row.records)[i], row.startFrame);
            break;
        case BulletLayout::Ring:
            ResetBullet(static_cast<RingBulletRecord*>(row.records)[i], row.startFrame);
            break;
        case BulletLayout::FanJK:
            ResetBullet(static_cast<FanBulletRecordJK*>(row.records)[i], row.startFrame);
            break;
        case BulletLayout::Fan:
            ResetBullet(static_cast<FanBulletRecord*>(row.records)[i], row.startFrame);
            break;
        }
    }
}

// ---- Bosses ---------------------------------------------------------------------------------------

// The hit flags are left alone: the next draw clears a pending hit.
void ResetBoss(BossRecord& boss, float startHp) {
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

void ResetBlasts(BlastRecord* blasts, int count) {
    for (BlastRecord& b : std::span(blasts, static_cast<std::size_t>(count))) {
        b.frame = 0;
        b.x = kParkX;
        b.y = kParkY;
    }
}

void ResetIntro(BossIntroRecord& intro) {
    intro.x = kParkX;
    intro.y = kParkY;
    intro.speed = 0.0f;
}

// ---- Homing weapon --------------------------------------------------------------------------------

void ResetMarkers(const HomingSetRow& set) {
    for (LockMarker& m : std::span(set.markers, static_cast<std::size_t>(set.count))) {
        m.x = static_cast<int32_t>(kParkX);
        m.y = static_cast<int32_t>(kParkY);
        m.locked = 0;
    }
}

// The launch timer is left alone: each launch sets it.
void ResetMissiles(const HomingSetRow& set) {
    for (HomingMissile& m : std::span(set.missiles, static_cast<std::size_t>(set.count))) {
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
    for (int i = 0; i < kBackTilesPerStrip; ++i) {
        tiles[i].x = x;
        tiles[i].y = static_cast<float>(kBackTileHeight - kBackTileHeight * i);
        tiles[i].push = 0.0f;
    }
}

// The spare overlay is drawn nowhere, so the two resets may leave its x apart.
void StackLayerStrips(float spareOverlayX) {
    for (int strip = 0; strip < kSpareOverlayStrip; ++strip) {
        StackStrip(BackgroundStrips[strip], 0.0f);
    }
    StackStrip(BackgroundStrips[kSpareOverlayStrip], spareOverlayX);
}

// The item is parked; its shot powers and count belong to the game, not the stage.
void ParkPowerUpItem() {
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
    for (int i = 0; i < kBackTilesPerStrip; ++i) {
        BackgroundStrips[kUndrawnStrip][i].x = 0.0f;
        BackgroundStrips[kUndrawnStrip][i].y = static_cast<float>(-kBackTileHeight * i);
    }
}

}  // namespace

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
        p = BombPiece{};
        p.x = static_cast<int32_t>(kParkX);
        p.y = static_cast<int32_t>(kParkY);
        p.angle = kResetAngle;
    }
}

// Ship 2's arrays come first in the numbering, so they are parked first. The steps are left alone:
// every spawn sets them.
void ParkPlayerShots() {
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
    for (StarStreak& s : StarStreaks) {
        s.kind = RandomBetween(0, kStarStreakKinds - 1);
        s.x = static_cast<float>(RandomBetween(-400, 839));
        s.y = static_cast<float>(RandomBetween(0, 479));
        s.push = 0.0f;
        s.speed = static_cast<float>(RandomBetween(100, 199));
    }
}

void ResetStageVariables() {
    InputBlocked = 0;
    PlayerVX = 0.0f;
    PlayerVY = 0.0f;
    Ship1FireCounter = 0;
    Ship2FireCounter = 0;
    PlayerInvincible = 0;
    InvincibleBlink = 0;
    InvincibleFrames = 0;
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
    EndCountdown = 800;
    StageClock = 0.0f;
    PlayerAlive = 1;
    Ship1MuzzleFlash = 0;
    GameOver = 0;
    GamePaused = 0;
    ContinuePrompt = 0;
    ContinueDeclined = 0;
}

void ResetLockMarkers() {
    for (const HomingSetRow& set : HomingSets()) ResetMarkers(set);
}

void ResetHomingMissiles() {
    for (const HomingSetRow& set : HomingSets()) ResetMissiles(set);
}

// Type by type from A to AT, each slot array followed by its bullet streams.
void ResetSmallEnemies() {
    for (const ZakoTypeRow& type : ZakoTypes()) {
        for (int i = 0; i < type.count; ++i) ResetSlot(type, i);
        for (const BulletArrayRow& stream : ZakoStreams()) {
            if (stream.owner == type.slots) ResetBulletArray(stream);
        }
    }
}

void ResetBossIntros() {
    ResetIntro(Boss1Intro);
    ResetIntro(Boss5Intro);
    ResetIntro(Boss7Intro);
}

// Bosses 1 to 8 in turn: the record, the pattern arrays of the boss's turn, then its blasts.
void ResetBosses() {
    for (const BossRow& boss : Bosses()) {
        ResetBoss(*boss.record, boss.startHp);
        for (const BulletArrayRow& pattern : BossPatternArrays()) {
            if (pattern.owner == boss.record) ResetBulletArray(pattern);
        }
        ResetBlasts(boss.smallBlasts, kBossSmallBlasts);
        ResetBlasts(boss.bigBlasts, kBossBigBlasts);
    }
}

}  // namespace

// The order matters beyond the values: every random start frame and the star field are drawn from
// the freshly seeded generator record by record in this order, so two resets within the same
// second give the same frames and the same stars.
void ResetGameState() {
    StackLayerStrips(0.0f);
    StackUndrawnStrip();
    std::srand(static_cast<unsigned>(plat::CalendarTime()));
    ParkPowerUpItem();
    ResetStageVariables();
    LockOrigin.x = static_cast<int32_t>(kParkX);
    LockOrigin.y = static_cast<int32_t>(kParkY);
    ResetLockMarkers();
    ResetHomingMissiles();
    ResetDeathFragments();
    ResetBombPieces();
    ParkPlayerShots();
    ResetBossParade();
    ResetSmallEnemies();
    ResetBossIntros();
    ResetBosses();
    ScatterStarStreaks();
}

void ResetNewGame() {
    StackLayerStrips(kParkX);
    // The last picture is left where it was.
    for (int slot = 0; slot < kBackPictureSlots - 1; ++slot) {
        BackPicture[slot].x = kParkX;
        BackPicture[slot].y = kParkY;
        BackPicture[slot].active = 0;
    }
    ReplayMode = 0;
    PlayerReplayIndex = 0;
    ReplayIndex = 0;
    PlayerReplayEnd = 0;
    ShotReplayEnd = 0;
    Score = 0;
    Bombs = 5;
    Lives = 999;
    PlayerX = 290.0f;
    PlayerY = 210.0f;
    ParkPowerUpItem();
    PowerUpItem.ShotPower1 = 0;
    PowerUpItem.ShotPower2 = 0;
    PowerUpItem.count = 0;
    for (ShipIntroRecord& intro : ShipIntro) {
        intro.frame = 0;
        intro.done = 0;
        intro.x = kParkX;
        intro.y = kParkY;
    }
}
