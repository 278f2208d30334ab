/*
 * Builds the target tables that the shot collision pass and the bomb code walk, and turns each
 * row's target id into a TargetSet that points either at a small-enemy type's slots or at one boss
 * record with its hit handler. Both tables are checked at compile time for row count, unique
 * targets and total slots, and their TargetSets are resolved on first request, in row order, so
 * index r of CollisionRows() and CollisionTargets() describes the same target. SnapshotTargets
 * flattens every set's slots into one array in that same row-then-slot order, and the collision
 * pass walks it with a running index. TargetAt and KillTarget let callers treat a boss and a
 * small-enemy type alike.
 */
#include "collision/targets.h"

#include <iterator>

#include "bosses/boss.h"
#include "enemies/kill.h"
#include "state/table_checks.h"

namespace {

// An empty pack ends the recursion with no bits set.
constexpr uint8_t Arrays() { return 0; }
template <class... Rest>
constexpr uint8_t Arrays(int first, Rest... rest) {
    return static_cast<uint8_t>((1u << first) | Arrays(rest...));
}

// Every boss row in both tables uses this minimum y, where the small-enemy rows use their own
// negative values.
constexpr float kBossMinY = 0.0f;
// All eight bits set, which is 255. The boss rows use it as endsShotArrays, so a shot from any
// array ends when it hits a boss.
constexpr uint8_t kEveryArray = Arrays(0, 1, 2, 3, 4, 5, 6, 7);

// The small-enemy types in the reset's order, the spare slots included, then the bosses. A boss hit
// ends the shot in every array; a boss loses 60 hit points a second to ship 2's main row, 10 to ship
// 1's and 20 (15 for bosses 6 and 7) to the side rows.
constexpr CollisionRow kCollisionRows[] = {
    {.target = ZakoTarget(ZakoType::A),   .minY = -45,       .y = {-60, 50},  .side = {.x = {-40, 50}, .score = 100},
     .ship1Main = {.x = {-60, 70}, .score = 50}, .ship2Main = {.x = {-120, 70}, .score = 150}},
    {.target = ZakoTarget(ZakoType::B),   .minY = -30,       .y = {-60, 60},  .side = {.x = {-40, 60}, .score = 250},
     .ship1Main = {.x = {-40, 60}, .score = 250}, .ship2Main = {.x = {-120, 80}, .score = 250}},
    {.target = ZakoTarget(ZakoType::C),   .minY = -30,       .y = {-60, 60},  .side = {.x = {-40, 80}, .score = 250},
     .ship1Main = {.x = {-40, 80}, .score = 250}, .ship2Main = {.x = {-120, 100}, .score = 250}},
    {.target = ZakoTarget(ZakoType::D),   .minY = -50,       .y = {-60, 50},  .side = {.x = {-40, 40}, .score = 100},
     .ship1Main = {.x = {-60, 60}, .score = 50}, .ship2Main = {.x = {-120, 60}, .score = 150}},
    {.target = ZakoTarget(ZakoType::E),   .minY = -50,       .y = {-60, 50},  .side = {.x = {-40, 40}, .score = 100},
     .ship1Main = {.x = {-60, 60}, .score = 50}, .ship2Main = {.x = {-120, 60}, .score = 150}},
    {.target = ZakoTarget(ZakoType::F),   .minY = -30,       .y = {-60, 50},  .side = {.x = {-40, 60}, .score = 100},
     .ship1Main = {.x = {-60, 80}, .score = 50}, .ship2Main = {.x = {-120, 80}, .score = 150}},
    {.target = ZakoTarget(ZakoType::G),   .minY = -30,       .y = {-60, 50},  .side = {.x = {-40, 60}, .score = 100},
     .ship1Main = {.x = {-60, 80}, .score = 50}, .ship2Main = {.x = {-120, 80}, .score = 150}},
    {.target = ZakoTarget(ZakoType::H),   .minY = -30,       .y = {-60, 50},  .side = {.x = {-40, 60}, .score = 100},
     .ship1Main = {.x = {-60, 80}, .score = 50}, .ship2Main = {.x = {-120, 80}, .score = 50}},
    {.target = ZakoTarget(ZakoType::I),   .minY = -30,       .y = {-60, 50},  .side = {.x = {-40, 60}, .score = 100},
     .ship1Main = {.x = {-60, 80}, .score = 50}, .ship2Main = {.x = {-120, 80}, .score = 150}},
    {.target = ZakoTarget(ZakoType::J),   .minY = -60,       .y = {-60, 50},  .side = {.x = {-40, 60}, .score = 150},
     .ship1Main = {.x = {-60, 80}, .score = 50}, .ship2Main = {.x = {-120, 80}, .score = 200},
     .endsShotArrays = Arrays(2, 7)},
    {.target = ZakoTarget(ZakoType::K),   .minY = -60,       .y = {-60, 50},  .side = {.x = {-40, 60}, .score = 150},
     .ship1Main = {.x = {-60, 80}, .score = 50}, .ship2Main = {.x = {-120, 80}, .score = 200}},
    {.target = ZakoTarget(ZakoType::L),   .minY = -30,       .y = {-60, 50},  .side = {.x = {-40, 60}, .score = 100},
     .ship1Main = {.x = {-60, 80}, .score = 50}, .ship2Main = {.x = {-120, 80}, .score = 150}},
    {.target = ZakoTarget(ZakoType::M),   .minY = -30,       .y = {-60, 50},  .side = {.x = {-40, 60}, .score = 200},
     .ship1Main = {.x = {-60, 80}, .score = 50}, .ship2Main = {.x = {-120, 80}, .score = 200}},
    {.target = ZakoTarget(ZakoType::N),   .minY = -30,       .y = {-60, 50},  .side = {.x = {-40, 60}, .score = 200},
     .ship1Main = {.x = {-60, 80}, .score = 50}, .ship2Main = {.x = {-120, 80}, .score = 200}},
    {.target = ZakoTarget(ZakoType::O),   .minY = -30,       .y = {-60, 50},  .side = {.x = {-40, 40}, .score = 100},
     .ship1Main = {.x = {-60, 60}, .score = 50}, .ship2Main = {.x = {-120, 60}, .score = 150},
     .rightMinY = -3, .rightMinYArrays = Arrays(2, 5, 7)},
    {.target = ZakoTarget(ZakoType::P),   .minY = -30,       .y = {-60, 50},  .side = {.x = {-40, 80}, .score = 100},
     .ship1Main = {.x = {-60, 100}, .score = 50}, .ship2Main = {.x = {-120, 100}, .score = 150}},
    {.target = ZakoTarget(ZakoType::Q),   .minY = -30,       .y = {-60, 50},  .side = {.x = {0, 140}, .score = 100},
     .ship1Main = {.x = {0, 140}, .score = 50}, .ship2Main = {.x = {-60, 140}, .score = 150}},
    {.target = ZakoTarget(ZakoType::R),   .minY = -30,       .y = {-60, 50},  .side = {.x = {0, 140}, .score = 100},
     .ship1Main = {.x = {0, 140}, .score = 50}, .ship2Main = {.x = {-60, 140}, .score = 150}},
    {.target = ZakoTarget(ZakoType::Spare), .minY = -30,       .y = {-60, 50},  .side = {.x = {-60, 80}, .score = 0},
     .ship1Main = {.x = {-60, 80}, .score = 0}, .ship2Main = {.x = {-120, 80}, .score = 0}},
    {.target = ZakoTarget(ZakoType::S),   .minY = -30,       .y = {-60, 50},  .side = {.x = {0, 30}, .score = 100},
     .ship1Main = {.x = {0, 30}, .score = 50}, .ship2Main = {.x = {-120, 90}, .score = 0},
     .directScoreArrays = Arrays(0, 1, 2, 6, 7)},
    {.target = ZakoTarget(ZakoType::T),   .minY = -30,       .y = {-60, 50},  .side = {.x = {0, 30}, .score = 100},
     .ship1Main = {.x = {0, 30}, .score = 50}, .ship2Main = {.x = {-120, 90}, .score = 0},
     .directScoreArrays = Arrays(0, 1, 2, 6, 7)},
    {.target = ZakoTarget(ZakoType::U),   .minY = -30,       .y = {-60, 50},  .side = {.x = {0, 30}, .score = 100},
     .ship1Main = {.x = {0, 30}, .score = 50}, .ship2Main = {.x = {-120, 90}, .score = 0},
     .directScoreArrays = Arrays(0, 1, 2, 6, 7)},
    {.target = ZakoTarget(ZakoType::V),   .minY = -30,       .y = {-60, 50},  .side = {.x = {0, 30}, .score = 100},
     .ship1Main = {.x = {0, 30}, .score = 50}, .ship2Main = {.x = {-120, 90}, .score = 0},
     .directScoreArrays = Arrays(0, 1, 2, 6, 7)},
    {.target = ZakoTarget(ZakoType::W),   .minY = -30,       .y = {-60, 50},  .side = {.x = {0, 30}, .score = 100},
     .ship1Main = {.x = {0, 30}, .score = 50}, .ship2Main = {.x = {-120, 90}, .score = 0},
     .directScoreArrays = Arrays(0, 1, 2, 6, 7)},
    {.target = ZakoTarget(ZakoType::X),   .minY = -30,       .y = {-60, 50},  .side = {.x = {0, 30}, .score = 100},
     .ship1Main = {.x = {0, 30}, .score = 50}, .ship2Main = {.x = {-120, 90}, .score = 0},
     .directScoreArrays = Arrays(0, 1, 2, 6, 7)},
    {.target = ZakoTarget(ZakoType::Y),   .minY = -30,       .y = {-60, 50},  .side = {.x = {0, 40}, .score = 100},
     .ship1Main = {.x = {0, 40}, .score = 50}, .ship2Main = {.x = {-60, 40}, .score = 250}},
    {.target = ZakoTarget(ZakoType::Z),   .minY = -30,       .y = {-60, 50},  .side = {.x = {0, 40}, .score = 100},
     .ship1Main = {.x = {0, 40}, .score = 50}, .ship2Main = {.x = {-60, 40}, .score = 250}},
    {.target = ZakoTarget(ZakoType::AA),  .minY = -30,       .y = {-60, 50},  .side = {.x = {0, 40}, .score = 100},
     .ship1Main = {.x = {0, 40}, .score = 50}, .ship2Main = {.x = {-60, 40}, .score = 250}},
    {.target = ZakoTarget(ZakoType::AB),  .minY = -30,       .y = {-60, 50},  .side = {.x = {0, 40}, .score = 100},
     .ship1Main = {.x = {0, 40}, .score = 50}, .ship2Main = {.x = {-60, 40}, .score = 250}},
    {.target = ZakoTarget(ZakoType::AC),  .minY = -30,       .y = {-60, 50},  .side = {.x = {0, 40}, .score = 100},
     .ship1Main = {.x = {0, 40}, .score = 50}, .ship2Main = {.x = {-60, 40}, .score = 250}},
    {.target = ZakoTarget(ZakoType::AD),  .minY = -30,       .y = {-60, 50},  .side = {.x = {0, 40}, .score = 100},
     .ship1Main = {.x = {0, 40}, .score = 50}, .ship2Main = {.x = {-60, 40}, .score = 250}},
    {.target = ZakoTarget(ZakoType::AE),  .minY = -32,       .y = {-60, 50},  .side = {.x = {0, 40}, .score = 100},
     .ship1Main = {.x = {0, 40}, .score = 50}, .ship2Main = {.x = {-60, 40}, .score = 100},
     .skipsArrays = Arrays(6, 7)},
    {.target = ZakoTarget(ZakoType::AF),  .minY = -30,       .y = {-60, 50},  .side = {.x = {0, 40}, .score = 100},
     .ship1Main = {.x = {0, 40}, .score = 50}, .ship2Main = {.x = {-60, 40}, .score = 100},
     .skipsArrays = Arrays(6, 7)},
    {.target = ZakoTarget(ZakoType::AG),  .minY = -30,       .y = {-60, 50},  .side = {.x = {0, 60}, .score = 250},
     .ship1Main = {.x = {0, 60}, .score = 250}, .ship2Main = {.x = {-120, 120}, .score = 250}},
    {.target = ZakoTarget(ZakoType::AH),  .minY = -30,       .y = {-60, 50},  .side = {.x = {0, 60}, .score = 250},
     .ship1Main = {.x = {0, 60}, .score = 250}, .ship2Main = {.x = {-120, 120}, .score = 250}},
    {.target = ZakoTarget(ZakoType::AI),  .minY = -30,       .y = {-60, 50},  .side = {.x = {0, 60}, .score = 250},
     .ship1Main = {.x = {0, 60}, .score = 250}, .ship2Main = {.x = {-120, 120}, .score = 250}},
    {.target = ZakoTarget(ZakoType::AJ),  .minY = -30,       .y = {-60, 50},  .side = {.x = {0, 60}, .score = 250},
     .ship1Main = {.x = {0, 60}, .score = 250}, .ship2Main = {.x = {-120, 120}, .score = 250}},
    {.target = ZakoTarget(ZakoType::AK),  .minY = -30,       .y = {-60, 50},  .side = {.x = {60, 20}, .score = 100},
     .ship1Main = {.x = {60, 20}, .score = 50}, .ship2Main = {.x = {0, 20}, .score = 450}},
    {.target = ZakoTarget(ZakoType::AL),  .minY = -30,       .y = {-60, 50},  .side = {.x = {60, 120}, .score = 100},
     .ship1Main = {.x = {60, 120}, .score = 50}, .ship2Main = {.x = {0, 120}, .score = 450}},
    {.target = ZakoTarget(ZakoType::AM),  .minY = -30,       .y = {-60, 50},  .side = {.x = {60, 80}, .score = 100},
     .ship1Main = {.x = {60, 80}, .score = 50}, .ship2Main = {.x = {0, 80}, .score = 450}},
    {.target = ZakoTarget(ZakoType::AN),  .minY = -30,       .y = {-60, 50},  .side = {.x = {60, 80}, .score = 300},
     .ship1Main = {.x = {60, 80}, .score = 300}, .ship2Main = {.x = {0, 80}, .score = 500}},
    {.target = ZakoTarget(ZakoType::AO),  .minY = -30,       .y = {-60, 50},  .side = {.x = {60, 80}, .score = 300},
     .ship1Main = {.x = {60, 80}, .score = 300}, .ship2Main = {.x = {0, 80}, .score = 500},
     .endsShotArrays = Arrays(2)},
    {.target = ZakoTarget(ZakoType::AP),  .minY = -30,       .y = {-60, 50},  .side = {.x = {60, 80}, .score = 300},
     .ship1Main = {.x = {60, 80}, .score = 300}, .ship2Main = {.x = {0, 80}, .score = 500}},
    {.target = ZakoTarget(ZakoType::AQ),  .minY = -30,       .y = {-60, 50},  .side = {.x = {60, 80}, .score = 300},
     .ship1Main = {.x = {60, 80}, .score = 300}, .ship2Main = {.x = {0, 80}, .score = 500}},
    {.target = ZakoTarget(ZakoType::AR),  .minY = -30,       .y = {-60, 50},  .side = {.x = {60, 80}, .score = 300},
     .ship1Main = {.x = {60, 80}, .score = 300}, .ship2Main = {.x = {0, 80}, .score = 500}},
    {.target = ZakoTarget(ZakoType::AS),  .minY = -30,       .y = {-60, 50},  .side = {.x = {60, 80}, .score = 300},
     .ship1Main = {.x = {60, 80}, .score = 300}, .ship2Main = {.x = {0, 80}, .score = 500}},
    {.target = ZakoTarget(ZakoType::AT),  .minY = -30,       .y = {-60, 200}, .side = {.x = {60, 180}, .score = 500},
     .ship1Main = {.x = {60, 180}, .score = 500}, .ship2Main = {.x = {0, 180}, .score = 500},
     .endsShotArrays = Arrays(0), .countedHits = 25},
    {.target = BossTarget(1),             .minY = kBossMinY, .y = {10, 200},  .side = {.x = {80, 300}, .score = 100},
     .ship1Main = {.x = {80, 300}, .score = 50}, .ship2Main = {.x = {20, 300}, .score = 150},
     .endsShotArrays = kEveryArray, .sideDamage = 20, .ship1MainDamage = 10, .ship2MainDamage = 60},
    {.target = BossTarget(2),             .minY = kBossMinY, .y = {10, 200},  .side = {.x = {80, 300}, .score = 100},
     .ship1Main = {.x = {80, 300}, .score = 50}, .ship2Main = {.x = {20, 300}, .score = 150},
     .endsShotArrays = kEveryArray, .sideDamage = 20, .ship1MainDamage = 10, .ship2MainDamage = 60},
    {.target = BossTarget(3),             .minY = kBossMinY, .y = {10, 200},  .side = {.x = {80, 320}, .score = 100},
     .ship1Main = {.x = {80, 320}, .score = 50}, .ship2Main = {.x = {20, 320}, .score = 250},
     .endsShotArrays = kEveryArray, .sideDamage = 20, .ship1MainDamage = 10, .ship2MainDamage = 60},
    {.target = BossTarget(4),             .minY = kBossMinY, .y = {10, 200},  .side = {.x = {80, 300}, .score = 100},
     .ship1Main = {.x = {80, 300}, .score = 50}, .ship2Main = {.x = {20, 300}, .score = 250},
     .endsShotArrays = kEveryArray, .sideDamage = 20, .ship1MainDamage = 10, .ship2MainDamage = 60},
    {.target = BossTarget(5),             .minY = kBossMinY, .y = {10, 200},  .side = {.x = {50, 270}, .score = 100},
     .ship1Main = {.x = {50, 270}, .score = 50}, .ship2Main = {.x = {-10, 270}, .score = 350},
     .endsShotArrays = kEveryArray, .sideDamage = 20, .ship1MainDamage = 10, .ship2MainDamage = 60},
    {.target = BossTarget(6),             .minY = kBossMinY, .y = {10, 200},  .side = {.x = {50, 330}, .score = 250},
     .ship1Main = {.x = {50, 330}, .score = 50}, .ship2Main = {.x = {-10, 330}, .score = 250},
     .endsShotArrays = kEveryArray, .sideDamage = 15, .ship1MainDamage = 10, .ship2MainDamage = 60},
    {.target = BossTarget(7),             .minY = kBossMinY, .y = {10, 200},  .side = {.x = {50, 390}, .score = 250},
     .ship1Main = {.x = {50, 390}, .score = 60}, .ship2Main = {.x = {-10, 390}, .score = 250},
     .endsShotArrays = kEveryArray, .sideDamage = 15, .ship1MainDamage = 10, .ship2MainDamage = 60},
    {.target = BossTarget(8),             .minY = kBossMinY, .y = {10, 200},  .side = {.x = {50, 370}, .score = 100},
     .ship1Main = {.x = {50, 370}, .score = 50}, .ship2Main = {.x = {-10, 370}, .score = 350},
     .endsShotArrays = kEveryArray, .sideDamage = 20, .ship1MainDamage = 10, .ship2MainDamage = 60},
};
// The row count must equal kCollisionRowCount, and no target may appear twice. CollisionTargets
// and the snapshot order are both derived from this array, so reordering rows moves their sets and
// snapshot slots with them.
static_assert(std::size(kCollisionRows) == kCollisionRowCount && NoIdRepeats(kCollisionRows, &CollisionRow::target));

// Types B, T, U, W, X, AE to AJ and AT are not here: the pieces pass through them. Neither is AK,
// whose box no point lies in.
constexpr BombTargetRow kBombTargetRows[] = {
    {.target = ZakoTarget(ZakoType::A),      .minY = -45, .x = {-80, 70}},
    {.target = ZakoTarget(ZakoType::C),      .minY = -65, .x = {-80, 65}, .effect = BombEffect::MarkNoHit},
    {.target = ZakoTarget(ZakoType::D),      .minY = -50, .x = {-80, 60}},
    {.target = ZakoTarget(ZakoType::E),      .minY = -50, .x = {-80, 60}},
    {.target = ZakoTarget(ZakoType::F),      .minY = -30, .x = {-80, 80}},
    {.target = ZakoTarget(ZakoType::G),      .minY = -30, .x = {-80, 80}},
    {.target = ZakoTarget(ZakoType::H),      .minY = -30, .x = {-80, 80}},
    {.target = ZakoTarget(ZakoType::I),      .minY = -30, .x = {-80, 80}},
    {.target = ZakoTarget(ZakoType::J),      .minY = -60, .x = {-80, 80}},
    {.target = ZakoTarget(ZakoType::K),      .minY = -60, .x = {-80, 80}},
    {.target = ZakoTarget(ZakoType::L),      .minY = -30, .x = {-80, 80}},
    {.target = ZakoTarget(ZakoType::M),      .minY = -30, .x = {-80, 80}},
    {.target = ZakoTarget(ZakoType::N),      .minY = -30, .x = {-80, 80}},
    {.target = ZakoTarget(ZakoType::O),      .minY = -30, .x = {-80, 60}},
    {.target = ZakoTarget(ZakoType::P),      .minY = -30, .x = {-80, 100}},
    {.target = ZakoTarget(ZakoType::Q),      .minY = -30, .x = {80, 100}},
    {.target = ZakoTarget(ZakoType::R),      .minY = -30, .x = {80, 100}},
    {.target = ZakoTarget(ZakoType::S),      .minY = -30, .x = {0, 30}},
    {.target = ZakoTarget(ZakoType::V),      .minY = -30, .x = {0, 30}},
    {.target = ZakoTarget(ZakoType::Y),      .minY = -30, .x = {0, 40}},
    {.target = ZakoTarget(ZakoType::Z),      .minY = -30, .x = {0, 40}},
    {.target = ZakoTarget(ZakoType::AA),     .minY = -30, .x = {0, 40}},
    {.target = ZakoTarget(ZakoType::AB),     .minY = -30, .x = {0, 40}},
    {.target = ZakoTarget(ZakoType::AC),     .minY = -30, .x = {0, 40}},
    {.target = ZakoTarget(ZakoType::AD),     .minY = -30, .x = {0, 40}},
    {.target = ZakoTarget(ZakoType::AL),     .minY = -30, .x = {40, 120}},
    {.target = ZakoTarget(ZakoType::AM),     .minY = -30, .x = {40, 80}},
    {.target = ZakoTarget(ZakoType::AN),     .minY = -30, .x = {60, 80}},
    {.target = ZakoTarget(ZakoType::AO),     .minY = -30, .x = {60, 80}},
    {.target = ZakoTarget(ZakoType::AP),     .minY = -30, .x = {60, 80}},
    {.target = ZakoTarget(ZakoType::AQ),     .minY = -30, .x = {60, 80}},
    {.target = ZakoTarget(ZakoType::AR),     .minY = -30, .x = {60, 80}},
    {.target = ZakoTarget(ZakoType::AS),     .minY = -30, .x = {60, 80}},
    {.target = BossTarget(1),                .minY = kBossMinY, .x = {60, 300}},
    {.target = BossTarget(2),                .minY = kBossMinY, .x = {60, 300}},
    {.target = BossTarget(3),                .minY = kBossMinY, .x = {60, 320}},
    {.target = BossTarget(4),                .minY = kBossMinY, .x = {60, 240}},
    {.target = BossTarget(5),                .minY = kBossMinY, .x = {30, 270}},
    {.target = BossTarget(6),                .minY = kBossMinY, .x = {30, 330}},
    {.target = BossTarget(7),                .minY = kBossMinY, .x = {30, 390}},
    {.target = BossTarget(8),                .minY = kBossMinY, .x = {30, 370}},
};
// The bomb table is pinned at 41 rows with unique targets, so adding or removing a row means
// changing this count as well.
static_assert(std::size(kBombTargetRows) == 41 && NoIdRepeats(kBombTargetRows, &BombTargetRow::target));

// Sums SlotCountOf over a table's rows, boss rows included, giving the number of snapshot entries
// that table needs.
template <class Row, std::size_t N>
constexpr int SlotsOf(const Row (&rows)[N]) {
    int slots = 0;
    for (const Row& row : rows) slots += SlotCountOf(row.target);
    return slots;
}
// Both tables fill the same kMaxTargetSlots-entry snapshot type. These asserts keep the cap in
// SnapshotTargets from ever cutting a slot off either table.
static_assert(SlotsOf(kCollisionRows) <= kMaxTargetSlots, "the collision rows' slots outgrow the target snapshot");
static_assert(SlotsOf(kBombTargetRows) <= kMaxTargetSlots, "the bomb rows' slots outgrow the target snapshot");

// Pairs a boss's shared record, which supplies position, hit flag and hit points, with the
// function KillTarget calls when that boss is struck.
struct BossHit {
    BossRecord* record;
    void (*onHit)();
};
// Indexed by boss number minus one, so BossTarget(1) resolves to entry 0. The entries must stay in
// boss-number order, 1 to 8.
const BossHit kBossHits[kBossCount] = {
    {&Boss1, OnBoss1Hit}, {&Boss2, OnBoss2Hit}, {&Boss3, OnBoss3Hit}, {&Boss4, OnBoss4Hit},
    {&Boss5, OnBoss5Hit}, {&Boss6, OnBoss6Hit}, {&Boss7, OnBoss7Hit}, {&Boss8, OnBoss8Hit},
};

// A boss row yields a set with a null type, the boss record, its hit handler and its slot count. A
// small-enemy row yields the type's row from ZakoTypeRowOf, with null boss fields. Callers tell
// the two kinds apart by whether boss is null.
template <class Row>
TargetSet Resolve(const Row& row) {
    if (row.target.kind == TargetKind::Boss) {
        const BossHit& boss = kBossHits[row.target.boss - 1];
        return {nullptr, boss.record, boss.onHit, SlotCountOf(row.target)};
    }
    return {&ZakoTypeRowOf(row.target.zako), nullptr, nullptr, SlotCountOf(row.target)};
}

// Resolved once, on the first use, into fixed arrays.
template <class Row, std::size_t N>
std::span<const TargetSet> ResolveAll(const Row (&rows)[N], TargetSet (&sets)[N]) {
    // Fills the caller's array in row order and returns a span over it, so the span is valid for
    // as long as that array lives.
    for (std::size_t i = 0; i < N; ++i) sets[i] = Resolve(rows[i]);
    return sets;
}

}  // namespace

// Arrays 3 and 0 each pick their own main column, which has its own x box and score. Every other
// array value falls through to the side column.
int ShotColumnOf(int shotArray) {
    if (shotArray == 3) return kShip1MainColumn;
    if (shotArray == 0) return kShip2MainColumn;
    return kSideColumn;
}

// Spans over the constant tables, valid for the whole run, with no copying.
std::span<const CollisionRow> CollisionRows() { return kCollisionRows; }
std::span<const BombTargetRow> BombTargetRows() { return kBombTargetRows; }

// The function-local statics are initialised once, on the first call, and the language makes that
// initialisation thread-safe. Later calls return the same span without resolving again. There is
// one set per collision row, in the same order as the rows.
std::span<const TargetSet> CollisionTargets() {
    // Sized from the table, so every row gets exactly one set.
    static TargetSet sets[std::size(kCollisionRows)];
    static const std::span<const TargetSet> resolved = ResolveAll(kCollisionRows, sets);
    return resolved;
}

// Same one-time resolution as CollisionTargets, over the bomb rows.
std::span<const TargetSet> BombTargets() {
    static TargetSet sets[std::size(kBombTargetRows)];
    static const std::span<const TargetSet> resolved = ResolveAll(kBombTargetRows, sets);
    return resolved;
}

// A boss ignores the slot and reports its record's position and notHittable flag. A small-enemy
// slot reads its position and no-hit flag through the SlotRef that Slot builds for that type and
// slot.
TargetPosition TargetAt(const TargetSet& set, int slot) {
    if (set.boss) return {set.boss->x, set.boss->y, set.boss->notHittable};
    const SlotRef ref = Slot(*set.type, slot);
    return {ref.x(), ref.y(), ref.noHit()};
}

// A boss hit goes to that boss's handler, which decides what the hit does. A small enemy is killed
// by its type and slot.
void KillTarget(const TargetSet& set, int slot) {
    if (set.boss)
        set.onBossHit();
    else
        KillZako(set.type->type, slot);
}

// Writes the sets row by row and slot by slot into out, then returns how many entries were
// written. Once kMaxTargetSlots is reached the remaining slots are skipped, though the static
// asserts above keep both tables within that cap.
int SnapshotTargets(std::span<const TargetSet> sets, TargetSnapshot (&out)[kMaxTargetSlots]) {
    int n = 0;
    for (const TargetSet& set : sets) {
        // n runs across every set without resetting. It therefore matches the running index in the
        // collision pass, which also adds each skipped row's count, so both land on the same slot.
        for (int slot = 0; slot < set.count && n < kMaxTargetSlots; ++slot, ++n) {
            const TargetPosition t = TargetAt(set, slot);
            // The integer fields truncate toward zero, so -12.7 becomes -12, while the unrounded
            // float y is stored beside them.
            out[n] = {static_cast<int>(t.x), static_cast<int>(t.y), t.y, t.noHit};
        }
    }
    return n;
}
