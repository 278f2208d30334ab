#include "play/bomb.h"

#include <cmath>
#include <span>

#include "collision/targets.h"
#include "engine/draw/blend.h"
#include "engine/system/system.h"
#include "state/aim.h"
#include "state/park.h"
#include "state/player.h"
#include "state/score.h"
#include "state/sprites.h"
#include "state/state.h"

namespace {

// A wave leaves every third frame, from the third to the 45th: waves 1 to 7, wave 0 at frame 24,
// then waves 1 to 7 again.
constexpr int kWaveEvery = 3;
constexpr int kLastWaveFrame = 45;
constexpr int kWaveCount = kBombPieceCount / kBombWaveSize;
// The bound only keeps a wave off the sequence's last frame, which is a wave frame too: it is the
// last wave frame before that one.
static_assert(kLastWaveFrame == (kBombFrames - 1) / kWaveEvery * kWaveEvery,
              "the bomb's last wave leaves on the last wave frame before its sequence ends");

constexpr int kPieceSpeed = 30;
constexpr int kPieceSize = 80;
constexpr int kLaunchOffset = 10;  // the pieces leave from just above and left of the ship's corner
constexpr float kFirstHeadingDegrees = 112.5f;
constexpr float kHeadingStepDegrees = 36.0f;

// A piece is parked once it is outside this area.
constexpr int kAreaLeft = -80;
constexpr int kAreaRight = 640;
constexpr int kAreaTop = -20;
constexpr int kAreaBottom = 480;

void EndBomb() {
    BombActive = 0;
    FireEnabled = 1;
    BombEnabled = 1;
}

constexpr OffsetRange kZakoYBox{-60, 50};
constexpr OffsetRange kBossYBox{10, 200};

TargetSnapshot Targets[kMaxTargetSlots];

// A piece hits every target under it, every frame it is there: no hit stops the walk, and the kill
// routines leave the slot hittable.
void HitUnderPiece(int px, int py) {
    const std::span<const BombTargetRow> rows = BombTargetRows();
    const std::span<const TargetSet> sets = BombTargets();
    int n = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const BombTargetRow& row = rows[r];
        const TargetSet& set = sets[r];
        const OffsetRange& yBox = set.boss ? kBossYBox : kZakoYBox;
        for (int slot = 0; slot < set.count; ++slot, ++n) {
            if (!Covers(Targets[n], row.minY, row.x, yBox, px, py)) continue;
            if (row.effect == BombEffect::MarkNoHit) {
                // Scored once and left unexploded: the slot takes no hits until its flag is cleared.
                Slot(*set.type, slot).noHit() = 1;
                Targets[n].noHit = 1;
                AddScore(kBombHitScore);
                static_cast<ZakoRecord*>(set.type->slots)[slot].firstCounter = 0;
                continue;
            }
            KillTarget(set, slot);
            AddScore(kBombHitScore);
            if (set.boss) set.boss->hp -= kBombBossDamage * FrameSeconds;
        }
    }
}

void LaunchWave(int wave) {
    for (int i = 0; i < kBombWaveSize; ++i) SpawnBombPiece(wave * kBombWaveSize + i);
}

}  // namespace

void UpdateBomb(int) {
    ++BombFrame;
    if (BombFrame % kWaveEvery == 0 && BombFrame <= kLastWaveFrame) LaunchWave(BombFrame / kWaveEvery % kWaveCount);
    if (BombFrame == kBombFrames) {
        BombFrame = 0;
        EndBomb();
        Bombs -= 1;
    }
    if (Bombs <= 0) EndBomb();
}

void SpawnBombPiece(int piece) {
    if (piece < 0 || piece >= kBombPieceCount) return;
    BombPiece& p = BombPieces[piece];
    if (p.active) return;
    p.active = 1;
    p.x = static_cast<int>(PlayerX) - kLaunchOffset;
    p.y = static_cast<int>(PlayerY) - kLaunchOffset;
    p.speed = kPieceSpeed;
    p.dx = 0;
    p.dy = 0;
    p.angle = (kFirstHeadingDegrees + kHeadingStepDegrees * static_cast<float>(piece)) * kPi<float> / 180.0f;
}

void MoveBombPieces(int) {
    SnapshotTargets(BombTargets(), Targets);
    for (BombPiece& p : BombPieces) {
        if (p.active) {
            p.y += static_cast<int>(std::sin(p.angle) * static_cast<float>(p.speed));
            p.x += static_cast<int>(std::cos(p.angle) * static_cast<float>(p.speed));
            ++BombPieceTicks;
        }
        if (p.x > kAreaRight || p.x < kAreaLeft || p.y > kAreaBottom || p.y < kAreaTop) {
            p.active = 0;
            p.x = static_cast<int32_t>(kParkX);
            p.y = static_cast<int32_t>(kParkY);
        }
        if (p.active) HitUnderPiece(p.x, p.y);
    }
}

void DrawBombPieces(int) {
    for (const BombPiece& p : BombPieces) kuDraw::AddBlt(p.x, p.y, FBOM1Sprite, 0, 0, kPieceSize, kPieceSize);
}
