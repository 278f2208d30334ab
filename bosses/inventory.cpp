#include "bosses/inventory.h"

namespace {

#define BOSS(n) BossRow{"Boss" #n, &Boss##n, kBossStartHp[n - 1], Boss##n##SmallBlasts, Boss##n##BigBlasts}

const BossRow kBosses[] = {BOSS(1), BOSS(2), BOSS(3), BOSS(4), BOSS(5), BOSS(6), BOSS(7), BOSS(8)};

#undef BOSS

// The plain patterns' fire controllers count in the records' timer words, which the reset restarts;
// the fans and the quad shot draw their start frames from 0 to 6, every other pattern from 0 to 9.
#define PLAIN(name, owner) BULLET_ARRAY(name, UpTo9, true, &owner),
#define AIMED(name, owner) BULLET_ARRAY(name, UpTo9, false, &owner),
#define FANNED(name, owner) BULLET_ARRAY(name, UpTo6, false, &owner),

const BulletArrayRow kBossPatternArrays[] = {BOSS_PATTERN_LIST(PLAIN, PLAIN, PLAIN, FANNED, AIMED, FANNED, AIMED)};

#undef PLAIN
#undef AIMED
#undef FANNED

}  // namespace

std::span<const BossRow> Bosses() { return kBosses; }

std::span<const BulletArrayRow> BossPatternArrays() { return kBossPatternArrays; }
