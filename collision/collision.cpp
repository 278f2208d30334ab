#include "collision/collision.h"

#include <algorithm>
#include <span>

#include "collision/targets.h"
#include "engine/system/system.h"
#include "state/item.h"
#include "state/player.h"
#include "state/score.h"
#include "state/shots.h"
#include "state/state.h"
#include "state/zako_records.h"

namespace {

// ---- Shot movement ----------------------------------------------------------------------------------

// A shot leaves by the top once it is above this.
constexpr int kShotTopLimit = -60;

// Per shot array: extra rise on top of vy, and the side the vx step goes to.
constexpr int kExtraRise[kShotArrays] = {2, 0, 0, 0, 0, 0, 0, 0};
constexpr int kSideStep[kShotArrays] = {0, -1, +1, 0, -1, +1, -1, +1};

int& LiveCounter(int array) { return array <= kShip2RightShots ? Ship2LiveShots : Ship1LiveShots; }

void Retire(ShotRecord& shot) {
    if (shot.y < kShotTopLimit) shot.active = 0;
}

// Whether ReplayIndex is on a frame of the replay buffer: a recording may fill the whole buffer, a
// playback reads only the frames its run recorded (older games' records may lie beyond them).
bool OnReplayFrame() {
    const int end = ReplayMode == 1 ? std::min(ShotReplayEnd, kShotReplayRecords) : kShotReplayRecords;
    return ReplayIndex >= 0 && ReplayIndex < end;
}

// Ship 1's main row while a run is recorded: every slot's height of every frame goes into the
// buffer, flying or not, so that the playback walks the buffer one frame at a time as the recording
// did. Played back, a slot that flew in the recorded frame takes the recorded height; one that did
// not, or any slot past the run's end, climbs as a live shot would. Both leave by the top.
void MoveShip1MainShot(ShotRecord& shot, int slot) {
    ShotReplayRecord* record = OnReplayFrame() ? &ShotReplayBuffer[slot][ReplayIndex] : nullptr;
    if (ReplayMode == 1 && record && record->live)
        shot.y = record->y;
    else
        shot.y -= shot.vy;
    Retire(shot);
    ++Ship1LiveShots;
    if (ReplayMode == 0 && record) {
        record->y = shot.y;
        record->live = 1;
    }
}

void MoveShot(ShotRecord& shot, int array) {
    shot.y -= shot.vy + kExtraRise[array];
    shot.x += kSideStep[array] * shot.vx;
    Retire(shot);
    ++LiveCounter(array);
}

// ---- Power-up pickup --------------------------------------------------------------------------------

constexpr float kPickupBelow = 50.0f;

void PickUpItem() {
    if (!PowerUpItem.active || !(PowerUpItem.y > kPickupBelow)) return;
    const int px = static_cast<int>(PlayerX);
    const int py = static_cast<int>(PlayerY);
    const int ix = static_cast<int>(PowerUpItem.x);
    const int iy = static_cast<int>(PowerUpItem.y);
    if (ix - 60 <= px && px <= ix + 50 && iy - 60 <= py && py <= iy + 30) {
        CollectPowerUpItem();
        AddScore(500);
    }
}

// ---- Targets ----------------------------------------------------------------------------------------

void HitTarget(const CollisionRow& row, const TargetSet& set, int slot, ShotRecord& shot, int array) {
    const ShotColumn& column = row.Column(ShotColumnOf(array));
    if (row.countedHits > 0) {
        // Every hit counts; only those from the count on kill and score.
        if (++static_cast<FormationZakoRecord*>(set.type->slots)[slot].hitCounter >= row.countedHits) {
            KillTarget(set, slot);
            AddScore(column.score);
        }
    } else {
        KillTarget(set, slot);
        if (row.directScoreArrays & (1u << array))
            AddScorePoints(kDirectHitPoints);
        else if (column.score > 0)
            AddScore(column.score);
    }
    if (row.endsShotArrays & (1u << array)) shot.active = 0;
    if (set.boss) {
        const float damage = array == kShip2MainShots   ? row.ship2MainDamage
                             : array == kShip1MainShots ? row.ship1MainDamage
                                                        : row.sideDamage;
        set.boss->hp -= damage * FrameSeconds;
    }
}

TargetSnapshot Targets[kMaxTargetSlots];

// Every row, every slot, no early exit: a shot retired by the top or by a hit is still tested
// against the rest.
void TestShot(ShotRecord& shot, int array) {
    const int column = ShotColumnOf(array);
    const uint32_t bit = 1u << array;
    const std::span<const CollisionRow> rows = CollisionRows();
    const std::span<const TargetSet> sets = CollisionTargets();
    int n = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const CollisionRow& row = rows[r];
        const TargetSet& set = sets[r];
        if (row.skipsArrays & bit) {
            n += set.count;
            continue;
        }
        const float minY = (row.rightMinYArrays & bit) ? row.rightMinY : row.minY;
        const OffsetRange& box = row.Column(column).x;
        for (int slot = 0; slot < set.count; ++slot, ++n) {
            if (Covers(Targets[n], minY, box, row.y, shot.x, shot.y)) HitTarget(row, set, slot, shot, array);
        }
    }
}

}  // namespace

void CheckCollisions() {
    PickUpItem();
    SnapshotTargets(CollisionTargets(), Targets);
    for (int array = 0; array < kShotArrays; ++array) {
        for (int slot = 0; slot < kShotSlots; ++slot) {
            ShotRecord& shot = PlayerShots[array][slot];
            if (!shot.active) {
                // An empty frame of the main row is recorded too, so playback stays in step.
                if (array == kShip1MainShots && ReplayMode == 0 && OnReplayFrame())
                    ShotReplayBuffer[slot][ReplayIndex].live = 0;
                continue;
            }
            if (array == kShip1MainShots)
                MoveShip1MainShot(shot, slot);
            else
                MoveShot(shot, array);
            TestShot(shot, array);
        }
        if (array == kShip1MainShots && OnReplayFrame()) ++ReplayIndex;
    }
}
