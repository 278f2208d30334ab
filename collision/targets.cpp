#include "collision/targets.h"

#include <iterator>

#include "bosses/boss.h"

namespace {

constexpr uint8_t Arrays() { return 0; }
template <class... Rest>
constexpr uint8_t Arrays(int first, Rest... rest) {
    return static_cast<uint8_t>((1u << first) | Arrays(rest...));
}

constexpr float kBossMinY = 0.0f;

// Boss damage per hit, hit points per second.
constexpr float kShip1MainDamage = 10.0f;
constexpr float kShip2MainDamage = 60.0f;

constexpr CollisionRow Zako(const char* letters, float minY, HitBox y, ShotColumn side, ShotColumn ship1Main,
                            ShotColumn ship2Main) {
    return {TargetKind::Zako, letters, 0, minY, minY, 0, y, {side, ship1Main, ship2Main}, 0, 0, 0, 0, 0, 0, 0};
}

constexpr CollisionRow Boss(int boss, HitBox y, HitBox side, HitBox ship1Main, HitBox ship2Main, int sideScore,
                            int ship1MainScore, int ship2MainScore, float sideDamage) {
    return {TargetKind::Boss,
            nullptr,
            boss,
            kBossMinY,
            kBossMinY,
            0,
            y,
            {{side, sideScore}, {ship1Main, ship1MainScore}, {ship2Main, ship2MainScore}},
            0,
            Arrays(0, 1, 2, 3, 4, 5, 6, 7),
            0,
            0,
            sideDamage,
            kShip1MainDamage,
            kShip2MainDamage};
}

constexpr CollisionRow DirectScore(CollisionRow row, uint8_t arrays) {
    row.directScoreArrays = arrays;
    return row;
}
constexpr CollisionRow EndsShot(CollisionRow row, uint8_t arrays) {
    row.endsShotArrays = arrays;
    return row;
}
constexpr CollisionRow SkipsArrays(CollisionRow row, uint8_t arrays) {
    row.skipsArrays = arrays;
    return row;
}
// The right-hand rows of both ships and the right spare row test this type from higher up.
constexpr CollisionRow RightMinY(CollisionRow row, float minY) {
    row.rightMinY = minY;
    row.rightMinYArrays = Arrays(2, 5, 7);
    return row;
}
constexpr CollisionRow CountedHits(CollisionRow row, int hits) {
    row.countedHits = hits;
    return row;
}

const CollisionRow kCollisionRows[] = {
    Zako("A", -45, {-60, 50}, {{-40, 50}, 100}, {{-60, 70}, 50}, {{-120, 70}, 150}),
    Zako("B", -30, {-60, 60}, {{-40, 60}, 250}, {{-40, 60}, 250}, {{-120, 80}, 250}),
    Zako("C", -30, {-60, 60}, {{-40, 80}, 250}, {{-40, 80}, 250}, {{-120, 100}, 250}),
    Zako("D", -50, {-60, 50}, {{-40, 40}, 100}, {{-60, 60}, 50}, {{-120, 60}, 150}),
    Zako("E", -50, {-60, 50}, {{-40, 40}, 100}, {{-60, 60}, 50}, {{-120, 60}, 150}),
    Zako("F", -30, {-60, 50}, {{-40, 60}, 100}, {{-60, 80}, 50}, {{-120, 80}, 150}),
    Zako("G", -30, {-60, 50}, {{-40, 60}, 100}, {{-60, 80}, 50}, {{-120, 80}, 150}),
    Zako("H", -30, {-60, 50}, {{-40, 60}, 100}, {{-60, 80}, 50}, {{-120, 80}, 50}),
    Zako("I", -30, {-60, 50}, {{-40, 60}, 100}, {{-60, 80}, 50}, {{-120, 80}, 150}),
    EndsShot(Zako("J", -60, {-60, 50}, {{-40, 60}, 150}, {{-60, 80}, 50}, {{-120, 80}, 200}), Arrays(2, 7)),
    Zako("K", -60, {-60, 50}, {{-40, 60}, 150}, {{-60, 80}, 50}, {{-120, 80}, 200}),
    Zako("L", -30, {-60, 50}, {{-40, 60}, 100}, {{-60, 80}, 50}, {{-120, 80}, 150}),
    Zako("M", -30, {-60, 50}, {{-40, 60}, 200}, {{-60, 80}, 50}, {{-120, 80}, 200}),
    Zako("N", -30, {-60, 50}, {{-40, 60}, 200}, {{-60, 80}, 50}, {{-120, 80}, 200}),
    RightMinY(Zako("O", -30, {-60, 50}, {{-40, 40}, 100}, {{-60, 60}, 50}, {{-120, 60}, 150}), -3),
    Zako("P", -30, {-60, 50}, {{-40, 80}, 100}, {{-60, 100}, 50}, {{-120, 100}, 150}),
    Zako("Q", -30, {-60, 50}, {{0, 140}, 100}, {{0, 140}, 50}, {{-60, 140}, 150}),
    Zako("R", -30, {-60, 50}, {{0, 140}, 100}, {{0, 140}, 50}, {{-60, 140}, 150}),
    Zako("Spare", -30, {-60, 50}, {{-60, 80}, 0}, {{-60, 80}, 0}, {{-120, 80}, 0}),
    DirectScore(Zako("S", -30, {-60, 50}, {{0, 30}, 100}, {{0, 30}, 50}, {{-120, 90}, 0}), Arrays(0, 1, 2, 6, 7)),
    DirectScore(Zako("T", -30, {-60, 50}, {{0, 30}, 100}, {{0, 30}, 50}, {{-120, 90}, 0}), Arrays(0, 1, 2, 6, 7)),
    DirectScore(Zako("U", -30, {-60, 50}, {{0, 30}, 100}, {{0, 30}, 50}, {{-120, 90}, 0}), Arrays(0, 1, 2, 6, 7)),
    DirectScore(Zako("V", -30, {-60, 50}, {{0, 30}, 100}, {{0, 30}, 50}, {{-120, 90}, 0}), Arrays(0, 1, 2, 6, 7)),
    DirectScore(Zako("W", -30, {-60, 50}, {{0, 30}, 100}, {{0, 30}, 50}, {{-120, 90}, 0}), Arrays(0, 1, 2, 6, 7)),
    DirectScore(Zako("X", -30, {-60, 50}, {{0, 30}, 100}, {{0, 30}, 50}, {{-120, 90}, 0}), Arrays(0, 1, 2, 6, 7)),
    Zako("Y", -30, {-60, 50}, {{0, 40}, 100}, {{0, 40}, 50}, {{-60, 40}, 250}),
    Zako("Z", -30, {-60, 50}, {{0, 40}, 100}, {{0, 40}, 50}, {{-60, 40}, 250}),
    Zako("AA", -30, {-60, 50}, {{0, 40}, 100}, {{0, 40}, 50}, {{-60, 40}, 250}),
    Zako("AB", -30, {-60, 50}, {{0, 40}, 100}, {{0, 40}, 50}, {{-60, 40}, 250}),
    Zako("AC", -30, {-60, 50}, {{0, 40}, 100}, {{0, 40}, 50}, {{-60, 40}, 250}),
    Zako("AD", -30, {-60, 50}, {{0, 40}, 100}, {{0, 40}, 50}, {{-60, 40}, 250}),
    SkipsArrays(Zako("AE", -32, {-60, 50}, {{0, 40}, 100}, {{0, 40}, 50}, {{-60, 40}, 100}), Arrays(6, 7)),
    SkipsArrays(Zako("AF", -30, {-60, 50}, {{0, 40}, 100}, {{0, 40}, 50}, {{-60, 40}, 100}), Arrays(6, 7)),
    Zako("AG", -30, {-60, 50}, {{0, 60}, 250}, {{0, 60}, 250}, {{-120, 120}, 250}),
    Zako("AH", -30, {-60, 50}, {{0, 60}, 250}, {{0, 60}, 250}, {{-120, 120}, 250}),
    Zako("AI", -30, {-60, 50}, {{0, 60}, 250}, {{0, 60}, 250}, {{-120, 120}, 250}),
    Zako("AJ", -30, {-60, 50}, {{0, 60}, 250}, {{0, 60}, 250}, {{-120, 120}, 250}),
    Zako("AK", -30, {-60, 50}, {{60, 20}, 100}, {{60, 20}, 50}, {{0, 20}, 450}),
    Zako("AL", -30, {-60, 50}, {{60, 120}, 100}, {{60, 120}, 50}, {{0, 120}, 450}),
    Zako("AM", -30, {-60, 50}, {{60, 80}, 100}, {{60, 80}, 50}, {{0, 80}, 450}),
    Zako("AN", -30, {-60, 50}, {{60, 80}, 300}, {{60, 80}, 300}, {{0, 80}, 500}),
    EndsShot(Zako("AO", -30, {-60, 50}, {{60, 80}, 300}, {{60, 80}, 300}, {{0, 80}, 500}), Arrays(2)),
    Zako("AP", -30, {-60, 50}, {{60, 80}, 300}, {{60, 80}, 300}, {{0, 80}, 500}),
    Zako("AQ", -30, {-60, 50}, {{60, 80}, 300}, {{60, 80}, 300}, {{0, 80}, 500}),
    Zako("AR", -30, {-60, 50}, {{60, 80}, 300}, {{60, 80}, 300}, {{0, 80}, 500}),
    Zako("AS", -30, {-60, 50}, {{60, 80}, 300}, {{60, 80}, 300}, {{0, 80}, 500}),
    CountedHits(EndsShot(Zako("AT", -30, {-60, 200}, {{60, 180}, 500}, {{60, 180}, 500}, {{0, 180}, 500}), Arrays(0)), 25),
    Boss(1, {10, 200}, {80, 300}, {80, 300}, {20, 300}, 100, 50, 150, 20),
    Boss(2, {10, 200}, {80, 300}, {80, 300}, {20, 300}, 100, 50, 150, 20),
    Boss(3, {10, 200}, {80, 320}, {80, 320}, {20, 320}, 100, 50, 250, 20),
    Boss(4, {10, 200}, {80, 300}, {80, 300}, {20, 300}, 100, 50, 250, 20),
    Boss(5, {10, 200}, {50, 270}, {50, 270}, {-10, 270}, 100, 50, 350, 20),
    Boss(6, {10, 200}, {50, 330}, {50, 330}, {-10, 330}, 250, 50, 250, 15),
    Boss(7, {10, 200}, {50, 390}, {50, 390}, {-10, 390}, 250, 60, 250, 15),
    Boss(8, {10, 200}, {50, 370}, {50, 370}, {-10, 370}, 100, 50, 350, 20),
};
static_assert(std::size(kCollisionRows) == kCollisionRowCount);

constexpr BombTargetRow BombZako(const char* letters, float minY, HitBox x) {
    return {TargetKind::Zako, letters, 0, minY, x, BombEffect::Kill};
}
constexpr BombTargetRow BombBoss(int boss, HitBox x) { return {TargetKind::Boss, nullptr, boss, kBossMinY, x, BombEffect::Kill}; }

// Types B, T, U, W, X, AE to AJ and AT are not here: the pieces pass through them. Neither is AK,
// whose box no point lies in.
const BombTargetRow kBombTargetRows[] = {
    BombZako("A", -45, {-80, 70}),
    {TargetKind::Zako, "C", 0, -65, {-80, 65}, BombEffect::MarkNoHit},
    BombZako("D", -50, {-80, 60}),
    BombZako("E", -50, {-80, 60}),
    BombZako("F", -30, {-80, 80}),
    BombZako("G", -30, {-80, 80}),
    BombZako("H", -30, {-80, 80}),
    BombZako("I", -30, {-80, 80}),
    BombZako("J", -60, {-80, 80}),
    BombZako("K", -60, {-80, 80}),
    BombZako("L", -30, {-80, 80}),
    BombZako("M", -30, {-80, 80}),
    BombZako("N", -30, {-80, 80}),
    BombZako("O", -30, {-80, 60}),
    BombZako("P", -30, {-80, 100}),
    BombZako("Q", -30, {80, 100}),
    BombZako("R", -30, {80, 100}),
    BombZako("S", -30, {0, 30}),
    BombZako("V", -30, {0, 30}),
    BombZako("Y", -30, {0, 40}),
    BombZako("Z", -30, {0, 40}),
    BombZako("AA", -30, {0, 40}),
    BombZako("AB", -30, {0, 40}),
    BombZako("AC", -30, {0, 40}),
    BombZako("AD", -30, {0, 40}),
    BombZako("AL", -30, {40, 120}),
    BombZako("AM", -30, {40, 80}),
    BombZako("AN", -30, {60, 80}),
    BombZako("AO", -30, {60, 80}),
    BombZako("AP", -30, {60, 80}),
    BombZako("AQ", -30, {60, 80}),
    BombZako("AR", -30, {60, 80}),
    BombZako("AS", -30, {60, 80}),
    BombBoss(1, {60, 300}),
    BombBoss(2, {60, 300}),
    BombBoss(3, {60, 320}),
    BombBoss(4, {60, 240}),
    BombBoss(5, {30, 270}),
    BombBoss(6, {30, 330}),
    BombBoss(7, {30, 390}),
    BombBoss(8, {30, 370}),
};

struct BossTarget {
    BossRecord* record;
    void (*onHit)();
};
const BossTarget kBossTargets[kBossCount] = {
    {&Boss1, OnBoss1Hit}, {&Boss2, OnBoss2Hit}, {&Boss3, OnBoss3Hit}, {&Boss4, OnBoss4Hit},
    {&Boss5, OnBoss5Hit}, {&Boss6, OnBoss6Hit}, {&Boss7, OnBoss7Hit}, {&Boss8, OnBoss8Hit},
};

template <class Row>
TargetSet Resolve(const Row& row) {
    if (row.target == TargetKind::Boss) {
        const BossTarget& boss = kBossTargets[row.boss - 1];
        return {nullptr, boss.record, boss.onHit, 1};
    }
    const ZakoTypeRow* type = FindZakoType(row.letters);
    return {type, nullptr, nullptr, type ? type->count : 0};
}

// Resolved once, on the first use, into fixed arrays.
template <class Row, std::size_t N>
std::span<const TargetSet> ResolveAll(const Row (&rows)[N], TargetSet (&sets)[N]) {
    for (std::size_t i = 0; i < N; ++i) sets[i] = Resolve(rows[i]);
    return sets;
}

}  // namespace

int ShotColumnOf(int shotArray) {
    if (shotArray == 3) return kShip1MainColumn;
    if (shotArray == 0) return kShip2MainColumn;
    return kSideColumn;
}

std::span<const CollisionRow> CollisionRows() { return kCollisionRows; }
std::span<const BombTargetRow> BombTargetRows() { return kBombTargetRows; }

std::span<const TargetSet> CollisionTargets() {
    static TargetSet sets[std::size(kCollisionRows)];
    static const std::span<const TargetSet> resolved = ResolveAll(kCollisionRows, sets);
    return resolved;
}

std::span<const TargetSet> BombTargets() {
    static TargetSet sets[std::size(kBombTargetRows)];
    static const std::span<const TargetSet> resolved = ResolveAll(kBombTargetRows, sets);
    return resolved;
}

TargetPosition TargetAt(const TargetSet& set, int slot) {
    if (set.boss) return {set.boss->x, set.boss->y, set.boss->notHittable};
    const SlotRef ref = Slot(*set.type, slot);
    return {ref.x(), ref.y(), ref.noHit()};
}

void KillTarget(const TargetSet& set, int slot) {
    if (set.boss)
        set.onBossHit();
    else
        KillSlot(*set.type, slot);
}

int SnapshotTargets(std::span<const TargetSet> sets, TargetSnapshot (&out)[kMaxTargetSlots]) {
    int n = 0;
    for (const TargetSet& set : sets) {
        for (int slot = 0; slot < set.count && n < kMaxTargetSlots; ++slot, ++n) {
            const TargetPosition t = TargetAt(set, slot);
            out[n] = {static_cast<int>(t.x), static_cast<int>(t.y), t.y, t.noHit};
        }
    }
    return n;
}
