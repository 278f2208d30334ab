// The table of every attack-pattern instance, built from the instance lists of bosses/patterns.h.
#include <iterator>

#include "bosses/patterns.h"

namespace {

// Overload resolution on the array's element pointer picks the layout, so each row records how to
// read its untyped pointer back; an array of any other record type does not compile here.
constexpr BossPatternLayout LayoutOf(const BulletRecord*) { return BossPatternLayout::Bullet; }
constexpr BossPatternLayout LayoutOf(const AimedBulletRecord*) { return BossPatternLayout::Aimed; }
constexpr BossPatternLayout LayoutOf(const RingBulletRecord*) { return BossPatternLayout::Ring; }
constexpr BossPatternLayout LayoutOf(const FanBulletRecord*) { return BossPatternLayout::Fan; }

// Casts the untyped pointer back to the record type the row was built from and counts records
// whose active is nonzero; a count of 0 gives 0.
template <class Record>
int CountActive(const void* records, int count) {
    const Record* r = static_cast<const Record*>(records);
    int active = 0;
    for (int i = 0; i < count; ++i) active += r[i].active != 0 ? 1 : 0;
    return active;
}

}  // namespace

#define BOSS_COUNT_ONE(name) +1
// The list expands to 0 +1 +1 ..., one term per entry, so the build fails if the list and
// kBossPatternInstances disagree.
static_assert(0 BOSS_ALL_PATTERNS(BOSS_COUNT_ONE) == kBossPatternInstances, "every instance has one row");
#undef BOSS_COUNT_ONE

// Each row holds the stringized name, the array, its element count and its layout, in list order.
#define BOSS_INVENTORY_ROW(name) {#name, name, static_cast<int>(std::size(name)), LayoutOf(name)},
const BossPatternEntry BossPatternInventory[kBossPatternInstances] = {BOSS_ALL_PATTERNS(BOSS_INVENTORY_ROW)};
#undef BOSS_INVENTORY_ROW

// The layout chooses the record type for the cast; it must match the row's array, which LayoutOf
// guarantees for the rows built above.
int CountActiveRecords(const BossPatternEntry& entry) {
    switch (entry.layout) {
        case BossPatternLayout::Bullet: return CountActive<BulletRecord>(entry.records, entry.count);
        case BossPatternLayout::Aimed: return CountActive<AimedBulletRecord>(entry.records, entry.count);
        case BossPatternLayout::Ring: return CountActive<RingBulletRecord>(entry.records, entry.count);
        case BossPatternLayout::Fan: return CountActive<FanBulletRecord>(entry.records, entry.count);
    }
    // Reached only for a layout value outside the four cases.
    return 0;
}
