// What the player's weapons hit: the collision pass's 55 target rows and the bomb's hit table, both
// over the small-enemy inventory and the eight bosses. A row names its target (a small-enemy type by
// its id, or a boss by its number), its boxes and what a hit does; one loop in each weapon reads them.
#pragma once
#include <cstdint>
#include <span>

#include "state/boss_records.h"
#include "state/zako_inventory.h"

enum class TargetKind : uint8_t { Zako, Boss };

// What a row covers: the slots of a small-enemy type, or a boss (1 to 8).
struct Target {
    TargetKind kind;
    ZakoType zako;  // Count for a boss
    int boss;       // 0 for a small enemy

    friend constexpr bool operator==(const Target&, const Target&) = default;
};
constexpr Target ZakoTarget(ZakoType type) { return {TargetKind::Zako, type, 0}; }
constexpr Target BossTarget(int boss) { return {TargetKind::Boss, ZakoType::Count, boss}; }
// The slots a target has: its type's, from the inventory, or the boss's one.
constexpr int SlotCountOf(const Target& target) {
    return target.kind == TargetKind::Boss ? 1 : ZakoTypeRowOf(target.zako).count;
}

// An inclusive range, along one axis, of a shot's or a bomb piece's offsets from the target's
// truncated position (the ship's own box against enemy bullets is ShipHitBox, state/ship_hit.h).
struct OffsetRange {
    int from;
    int to;
};

// The shot arrays by how a row treats them: ship 1's and ship 2's side and spare rows share one
// column, each main row has its own.
enum ShotColumnIndex { kSideColumn, kShip1MainColumn, kShip2MainColumn, kShotColumns };
int ShotColumnOf(int shotArray);

struct ShotColumn {
    OffsetRange x;
    int score;  // passed to AddScore; 0 scores nothing
};

// A row of the collision pass, the rows in the order the pass tests them:
//   target             what it covers
//   minY               the target is tested only when its y is at least this
//   y                  the y box, for every shot array
//   side, ship1Main, ship2Main
//                      the x box and the score (passed to AddScore; 0 scores nothing) by shot column
//   rightMinY          the minimum y for the shot arrays of rightMinYArrays instead
//   directScoreArrays  shot arrays whose hit adds kDirectHitPoints straight to the score
//   endsShotArrays     shot arrays whose shot a hit ends
//   skipsArrays        shot arrays that do not test the row
//   countedHits        > 0: only the hit that brings the hit counter to this or more kills
//   sideDamage, ship1MainDamage, ship2MainDamage
//                      boss hit points per second, by shot column
struct CollisionRow {
    Target target;
    float minY;
    OffsetRange y;
    ShotColumn side;
    ShotColumn ship1Main;
    ShotColumn ship2Main;
    float rightMinY = 0;
    uint8_t rightMinYArrays = 0;
    uint8_t directScoreArrays = 0;
    uint8_t endsShotArrays = 0;
    uint8_t skipsArrays = 0;
    int countedHits = 0;
    float sideDamage = 0;
    float ship1MainDamage = 0;
    float ship2MainDamage = 0;

    const ShotColumn& Column(int column) const {
        return column == kShip1MainColumn ? ship1Main : column == kShip2MainColumn ? ship2Main : side;
    }
};

constexpr int kDirectHitPoints = 20;
constexpr int kCollisionRowCount = 55;
std::span<const CollisionRow> CollisionRows();

// The bomb's targets: a piece at (px, py) hits a slot when x-from <= px - ex <= x-to and
// -60 <= py - ey <= 50 (bosses 10..200).
enum class BombEffect : uint8_t {
    Kill,       // the kill routine (the boss's hit notice), then AddScore(200); a boss also loses hp
    MarkNoHit,  // type C: the slot stops taking hits and does not explode; AddScore(200) once
};

// A row of the bomb's table: what it covers, the minimum y, the x box and what a hit does.
struct BombTargetRow {
    Target target;
    float minY;
    OffsetRange x;
    BombEffect effect = BombEffect::Kill;
};

constexpr int kBombHitScore = 200;
constexpr float kBombBossDamage = 50.0f;  // hit points per second under a piece
std::span<const BombTargetRow> BombTargetRows();

// A target slot as the weapons see it.
struct TargetPosition {
    float x;
    float y;
    int32_t noHit;
};

// The slots a row covers, resolved once from the inventory.
struct TargetSet {
    const ZakoTypeRow* type;  // small enemies
    BossRecord* boss;         // bosses
    void (*onBossHit)();
    int count;
};

// Parallel to CollisionRows() and BombTargetRows().
std::span<const TargetSet> CollisionTargets();
std::span<const TargetSet> BombTargets();

TargetPosition TargetAt(const TargetSet& set, int slot);

// Where every slot of a table's rows lies, taken once per pass: the hits change neither positions
// nor no-hit flags (but for the bomb's type C, which updates its entry), so a pass reads this
// instead of each slot's record for every shot or piece.
struct TargetSnapshot {
    int x;       // truncated toward zero
    int y;
    float rawY;  // for the minimum-y test
    int32_t noHit;
};
// Room for every slot of either table's rows; targets.cpp checks, as it compiles, that each table's
// slots fit, so the passes index the snapshot by slot without a bound.
constexpr int kMaxTargetSlots = 256;

// Whether the point (px, py) hits the target: its no-hit flag is clear, its y is at least minY, and
// the point lies in the boxes around its truncated corner, both ends inclusive.
inline bool Covers(const TargetSnapshot& t, float minY, const OffsetRange& x, const OffsetRange& y, int px, int py) {
    return t.noHit == 0 && t.rawY >= minY && t.x + x.from <= px && px <= t.x + x.to && t.y + y.from <= py &&
           py <= t.y + y.to;
}
// Fills `out` row by row, slot by slot; returns the number of entries.
int SnapshotTargets(std::span<const TargetSet> sets, TargetSnapshot (&out)[kMaxTargetSlots]);
// The kill routine of a small-enemy slot, or the hit notice of a boss. The spare slots have none.
void KillTarget(const TargetSet& set, int slot);
