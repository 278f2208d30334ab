// The bosses' attack schedules and each stage scene's list of pattern instances to move and draw.
// A schedule is a table of entries, each a window of attack-counter values naming the operations it
// calls; one routine runs them all. A scene's lists name its patterns by id; their operations are
// the rows of bosses/operations.cpp.
#include <climits>
#include <iterator>
#include <span>

#include "bosses/boss.h"
#include "bosses/patterns.h"
#include "state/boss_records.h"
#include "state/state.h"
#include "state/table_checks.h"

namespace {

using PatternOp = void (*)(int);

// The level and mode conditions some entries add.
enum class Condition : unsigned char {
    Always,
    Level2OrExtra,  // GameLevel 2 or ExtraMode 1
    Extra,          // ExtraMode 1
    NotLevel1,      // GameLevel other than 1
};

constexpr int kMaxOps = 10;

struct OpList {
    PatternOp ops[kMaxOps];
};

// An entry of a schedule: on every frame whose attack counter lies in [from, to] and whose condition
// holds, the operations are called once each, in order. Boss 4's spreads also need the boss's hp in
// [hpFrom, hpTo].
struct Entry {
    int from, to;
    Condition condition = Condition::Always;
    OpList operations;
    float hpFrom = -1e30f;
    float hpTo = 1e30f;
};

// A window that any counter value opens.
constexpr int kAny = INT_MIN;
constexpr int kAnyEnd = INT_MAX;

// ---- Schedules, by boss ----------------------------------------------------------------------------

constexpr Entry kBoss1Schedule[] = {
    {.from = 20, .to = 100, .operations = {FireBoss1TwinShotB, FireBoss1TwinShotC}},
    {.from = 100, .to = 200, .operations = {SpawnBoss1Lightning5A, SpawnBoss1Lightning5B}},
    {.from = 100, .to = 200, .condition = Condition::Level2OrExtra,
     .operations = {SpawnBoss1StreamA, SpawnBoss1StreamB}},
    {.from = 200, .to = 300, .operations = {FireBoss1Fan5}},
    {.from = 250, .to = 460, .operations = {FireBoss1Fan7A}},
    {.from = 400, .to = 580, .operations = {FireBoss1Fan7B}},
    {.from = 400, .to = 500, .condition = Condition::Level2OrExtra,
     .operations = {SpawnBoss1StreamA, SpawnBoss1StreamB}},
    {.from = 500, .to = 600, .operations = {FireBoss1TwinShotA, FireBoss1SplitPair}},
    {.from = 600, .to = 800, .operations = {FireBoss1TwinShotB, FireBoss1TwinShotC}},
    {.from = 600, .to = 750, .operations = {SpawnBoss1Lightning5A, SpawnBoss1Lightning5B}},
    {.from = 800, .to = 900,
     .operations = {FireBoss1ColumnA, FireBoss1ColumnB, FireBoss1TwinShotA, FireBoss1SplitPair}},
    {.from = 900, .to = 1100, .operations = {FireBoss1ArcVolley7}},
};

// Boss 2 fires boss 7's columns and twin shots: they start from boss 7, parked in this scene.
constexpr Entry kBoss2Schedule[] = {
    {.from = 0, .to = 100, .operations = {FireBoss7ColumnA, FireBoss7ColumnB}},
    {.from = 100, .to = 200, .operations = {FireBoss7TwinShotA, FireBoss7TwinShotB}},
    {.from = 200, .to = 300, .operations = {FireBoss2ArcVolleyB, FireBoss2ArcVolleyC}},
    {.from = 300, .to = 370, .operations = {FireBoss2ArcVolleyA}},
    {.from = 380, .to = 600, .operations = {FireBoss7ColumnA, FireBoss7ColumnB}},
    {.from = 600, .to = 800, .operations = {FireBoss2ArcVolleyD, FireBoss2ArcVolleyE}},
    {.from = 700, .to = 900, .operations = {FireBoss7TwinShotA, FireBoss7TwinShotB}},
    {.from = 900, .to = 1100, .operations = {FireBoss7ColumnA, FireBoss7ColumnB}},
    {.from = 980, .to = 1180, .operations = {FireBoss2ArcVolleyA}},
    {.from = 50, .to = 100, .condition = Condition::NotLevel1, .operations = {SpawnBoss2Spread2, SpawnBoss2Spread4}},
    {.from = 250, .to = 300, .condition = Condition::NotLevel1,
     .operations = {SpawnBoss2Spread2, SpawnBoss2Spread3A, SpawnBoss2Spread3B, SpawnBoss2Spread3C,
                    SpawnBoss2Spread4}},
    {.from = 500, .to = 600, .condition = Condition::NotLevel1,
     .operations = {SpawnBoss2Spread2, SpawnBoss2Spread3A, SpawnBoss2Spread4}},
};

constexpr Entry kBoss3Schedule[] = {
    {.from = 0, .to = 50, .operations = {FireBoss3Ring30B}},
    {.from = 50, .to = 100, .operations = {FireBoss3ArcVolleyB, FireBoss3ArcVolleyC}},
    {.from = 100, .to = 400, .operations = {FireBoss3ArcVolleyD, FireBoss3ArcVolleyE}},
    {.from = 150, .to = 400, .operations = {FireBoss3ArcVolleyB, FireBoss3ArcVolleyC}},
    {.from = 400, .to = 600, .operations = {FireBoss3Ring20, FireBoss3Ring20}},
    {.from = 450, .to = 500, .operations = {FireBoss3ArcVolleyA}},
    {.from = 500, .to = 700, .operations = {FireBoss3ArcVolleyB, FireBoss3ArcVolleyC}},
    {.from = 480, .to = 580, .operations = {FireBoss3Ring30B, FireBoss3TwinShotA, FireBoss3TwinShotB}},
    {.from = 700, .to = 1000, .operations = {FireBoss3ArcVolleyB, FireBoss3ArcVolleyC}},
    {.from = 880, .to = 1080, .operations = {FireBoss3Ring30B}},
    {.from = 880, .to = 980, .operations = {FireBoss3TwinShotA, FireBoss3TwinShotB}},
    {.from = 750, .to = 1100, .operations = {FireBoss3ArcVolleyD, FireBoss3ArcVolleyE}},
};

// Boss 4's spreads go by its hp, not by the counter.
constexpr OpList kBoss4Spreads = {SpawnBoss4Spread2A, SpawnBoss4Spread2B, SpawnBoss4Spread2C, SpawnBoss4Spread3A,
                                  SpawnBoss4Spread3B, SpawnBoss4Spread3C, SpawnBoss4Spread3D, SpawnBoss4Spread3E,
                                  SpawnBoss4Spread3E, SpawnBoss4Spread4};

constexpr Entry kBoss4Schedule[] = {
    {.from = 30, .to = 60, .operations = {FireBoss4Fan3A, FireBoss4Fan3B}},
    {.from = 60, .to = 80, .operations = {FireBoss4TwinShotA, FireBoss4TwinShotB, FireBoss4TwinShotC}},
    {.from = 100, .to = 200, .operations = {SpawnBoss4Lightning8A, SpawnBoss4Lightning8B}},
    {.from = 160, .to = 200, .operations = {SpawnBoss4Lightning5A, SpawnBoss4Lightning5B}},
    {.from = 200, .to = 300, .operations = {FireBoss4ArcVolleyF, FireBoss4ArcVolleyG}},
    {.from = 380, .to = 500, .operations = {SpawnBoss4Lightning5A, SpawnBoss4Lightning5B}},
    {.from = 300, .to = 400, .condition = Condition::Extra, .operations = {FireBoss4Fan3A, FireBoss4Fan3B}},
    {.from = 450, .to = 500, .operations = {FireBoss4TwinShotA, FireBoss4TwinShotB, FireBoss4TwinShotC}},
    {.from = 400, .to = 500, .operations = {FireBoss4ArcVolleyD, FireBoss4ArcVolleyE}},
    {.from = 500, .to = 550, .operations = {FireBoss4Fan3A, FireBoss4Fan3B}},
    {.from = 550, .to = 800, .operations = {FireBoss4ArcVolleyD, FireBoss4ArcVolleyE}},
    {.from = 800, .to = 950, .operations = {FireBoss4ArcVolleyA}},
    {.from = 950, .to = 1200, .operations = {SpawnBoss4Lightning8A, SpawnBoss4Lightning8B}},
    {.from = 1050, .to = 1200, .operations = {SpawnBoss4Lightning5A, SpawnBoss4Lightning5B}},
    {.from = kAny, .to = kAnyEnd, .condition = Condition::NotLevel1,
     .operations = kBoss4Spreads, .hpFrom = 740, .hpTo = 770},
    {.from = kAny, .to = kAnyEnd, .condition = Condition::NotLevel1,
     .operations = kBoss4Spreads, .hpFrom = 460, .hpTo = 490},
    {.from = kAny, .to = kAnyEnd, .condition = Condition::NotLevel1,
     .operations = kBoss4Spreads, .hpFrom = 60, .hpTo = 90},
};

constexpr Entry kBoss5Schedule[] = {
    {.from = 0, .to = 100, .operations = {FireBoss5ArcVolleyB, FireBoss5ArcVolleyC}},
    {.from = 200, .to = 300, .operations = {FireBoss5ArcVolleyA}},
    {.from = 240, .to = 280, .operations = {FireBoss5Fan7A, FireBoss5Fan7B}},
    {.from = 300, .to = 350, .operations = {FireBoss5Fan5A, FireBoss5Fan5B}},
    {.from = 370, .to = 450, .operations = {FireBoss5ArcVolleyF, FireBoss5ArcVolleyG}},
    {.from = 500, .to = 680, .operations = {FireBoss5ArcVolleyD, FireBoss5ArcVolleyE}},
    {.from = 700, .to = 850, .operations = {FireBoss5Fan5A, FireBoss5Fan5B}},
    {.from = 860, .to = 1000, .operations = {FireBoss5Fan7A, FireBoss5Fan7B}},
};

constexpr Entry kBoss6Schedule[] = {
    {.from = 30, .to = 100, .operations = {SpawnBoss6Lightning6A, SpawnBoss6Lightning6B}},
    {.from = 100, .to = 150, .operations = {FireBoss6ArcVolleyA}},
    {.from = 0, .to = 170, .operations = {FireBoss6TwinShotA, FireBoss6TwinShotB}},
    {.from = 200, .to = 300, .operations = {SpawnBoss6Lightning6A, SpawnBoss6Lightning6B}},
    {.from = 220, .to = 320, .operations = {SpawnBoss6Lightning6C, SpawnBoss6Lightning6D}},
    {.from = 240, .to = 340, .operations = {SpawnBoss6Lightning6E, SpawnBoss6Lightning6F}},
    {.from = 360, .to = 500, .operations = {SpawnBoss6Lightning6A, SpawnBoss6Lightning6B}},
    {.from = 370, .to = 510, .operations = {SpawnBoss6Lightning6C, SpawnBoss6Lightning6D}},
    {.from = 380, .to = 520, .operations = {SpawnBoss6Lightning6E, SpawnBoss6Lightning6F}},
    {.from = 450, .to = 600, .operations = {FireBoss6Ring30}},
    {.from = 400, .to = 600, .operations = {FireBoss6WideVolleyA, FireBoss6WideVolleyB}},
    {.from = 600, .to = 950, .operations = {FireBoss6TwinShotA, FireBoss6TwinShotB}},
    {.from = 650, .to = 900, .operations = {FireBoss6ArcVolleyD, FireBoss6ArcVolleyE}},
    {.from = 700, .to = 900, .operations = {FireBoss6ArcVolleyA}},
    {.from = 800, .to = 950, .operations = {FireBoss6ArcVolleyB, FireBoss6ArcVolleyC}},
    {.from = 900, .to = 1300, .operations = {SpawnBoss6Lightning6A, SpawnBoss6Lightning6B}},
    {.from = 910, .to = 1310, .operations = {SpawnBoss6Lightning6C, SpawnBoss6Lightning6D}},
    {.from = 920, .to = 1320, .operations = {SpawnBoss6Lightning6E, SpawnBoss6Lightning6F}},
    {.from = 950, .to = 1500, .operations = {FireBoss6ArcVolleyD, FireBoss6ArcVolleyE}},
    {.from = 1100, .to = 1500, .operations = {FireBoss6ArcVolleyB, FireBoss6ArcVolleyC}},
    {.from = 1450, .to = 1550, .operations = {FireBoss6TwinShotA, FireBoss6TwinShotB}},
    {.from = 1150, .to = 1600, .operations = {FireBoss6Ring30}},
};

constexpr Entry kBoss7Schedule[] = {
    {.from = 0, .to = 100, .operations = {FireBoss7ColumnA, FireBoss7ColumnB}},
    {.from = 100, .to = 200, .operations = {FireBoss7TwinShotA, FireBoss7TwinShotB}},
    {.from = 200, .to = 250,
     .operations = {FireBoss7ArcVolleyD, FireBoss7ArcVolleyE, FireBoss7ArcVolleyB, FireBoss7ArcVolleyC}},
    {.from = 250, .to = 400,
     .operations = {FireBoss7ArcVolleyD, FireBoss7ArcVolleyE, FireBoss7ArcVolleyB, FireBoss7ArcVolleyC}},
    {.from = 400, .to = 500, .operations = {FireBoss7Ring12A, FireBoss7Ring12B}},
    {.from = 450, .to = 500, .operations = {FireBoss7ArcVolleyA}},
    {.from = 500, .to = 700, .operations = {FireBoss7ArcVolleyB, FireBoss7ArcVolleyC}},
    {.from = 480, .to = 580, .operations = {FireBoss7TwinShotC, FireBoss7SplitPair}},
    {.from = 580, .to = 700, .operations = {FireBoss7WideVolleyA, FireBoss7WideVolleyB}},
    {.from = 700, .to = 1000, .operations = {FireBoss7ArcVolleyB, FireBoss7ArcVolleyC}},
    {.from = 750, .to = 1100, .operations = {FireBoss7ArcVolleyD, FireBoss7ArcVolleyE}},
    {.from = 1050, .to = 1300, .operations = {FireBoss7WideVolleyA, FireBoss7WideVolleyB}},
};

// Boss 8 fires boss 3's Ring30B: its rings start from boss 3, parked in this scene.
constexpr OpList kBoss8Spreads = {SpawnBoss8Spread2A, SpawnBoss8Spread2B, SpawnBoss8Spread2C,
                                  SpawnBoss8Spread3A, SpawnBoss8Spread3B, SpawnBoss8Spread3C,
                                  SpawnBoss8Spread3D, SpawnBoss8Spread3E, SpawnBoss8Spread4};

constexpr Entry kBoss8Schedule[] = {
    {.from = 20, .to = 80, .operations = {FireBoss8ArcVolleyD, FireBoss8ArcVolleyE}},
    {.from = 80, .to = 160, .operations = {FireBoss8ArcVolleyB, FireBoss8ArcVolleyC}},
    {.from = 160, .to = 260, .operations = {FireBoss8ArcVolleyA}},
    {.from = 260, .to = 360, .operations = {FireBoss3Ring30B}},
    {.from = 360, .to = 460, .operations = {FireBoss8ArcVolleyA}},
    {.from = 390, .to = 460, .operations = kBoss8Spreads},
    {.from = 460, .to = 800, .operations = {FireBoss3Ring30B, FireBoss8ArcVolleyD, FireBoss8ArcVolleyE}},
    {.from = 800, .to = 1220,
     .operations = {FireBoss8ArcVolleyD, FireBoss8ArcVolleyE, FireBoss8ArcVolleyB, FireBoss8ArcVolleyC}},
    {.from = 1000, .to = 1050, .operations = {FireBoss3Ring30B}},
    {.from = 1140, .to = 1200, .operations = kBoss8Spreads},
};

// A boss's schedule, indexed by BossId.
struct BossSchedule {
    BossId boss;
    std::span<const Entry> entries;
};

constexpr BossSchedule kSchedules[] = {
    {.boss = BossId::Boss1, .entries = kBoss1Schedule}, {.boss = BossId::Boss2, .entries = kBoss2Schedule},
    {.boss = BossId::Boss3, .entries = kBoss3Schedule}, {.boss = BossId::Boss4, .entries = kBoss4Schedule},
    {.boss = BossId::Boss5, .entries = kBoss5Schedule}, {.boss = BossId::Boss6, .entries = kBoss6Schedule},
    {.boss = BossId::Boss7, .entries = kBoss7Schedule}, {.boss = BossId::Boss8, .entries = kBoss8Schedule},
};
static_assert(EveryRowInIdOrder(kSchedules, &BossSchedule::boss));

bool Holds(Condition condition) {
    switch (condition) {
    case Condition::Always:
        return true;
    case Condition::Level2OrExtra:
        return GameLevel == 2 || ExtraMode == 1;
    case Condition::Extra:
        return ExtraMode == 1;
    case Condition::NotLevel1:
        return GameLevel != 1;
    }
    return false;
}

void Call(const OpList& list) {
    for (PatternOp op : list.ops)
        if (op != nullptr) op(0);
}

// ---- Pattern move and draw lists, by scene ---------------------------------------------------------

constexpr BossPattern kScene2Patterns[] = {
    BossPattern::Boss1QuadShot, BossPattern::Boss1Lightning5A, BossPattern::Boss1Lightning5B,
    BossPattern::Boss1StreamA, BossPattern::Boss1StreamB, BossPattern::Boss1Fan5, BossPattern::Boss1Fan7A,
    BossPattern::Boss1TwinShotB, BossPattern::Boss1TwinShotC, BossPattern::Boss1TwinShotA,
    BossPattern::Boss1SplitPair, BossPattern::Boss1ColumnA, BossPattern::Boss1ColumnB, BossPattern::Boss1ArcVolley7,
    BossPattern::Boss1Spread2, BossPattern::Boss1Spread3, BossPattern::Boss1Spread4, BossPattern::Boss1Fan7B,
};

constexpr BossPattern kScene2ExtraMoves[] = {
    BossPattern::Boss1ColumnA, BossPattern::Boss1ColumnB,
};

// Scenes 3 and 8 move and draw both bosses of the pair, boss 7's first; these run in both.
constexpr BossPattern kBoss7SharedPatterns[] = {
    BossPattern::Boss7Ring12A, BossPattern::Boss7Ring12B, BossPattern::Boss7ArcVolleyD, BossPattern::Boss7ArcVolleyE,
    BossPattern::Boss7WideVolleyA, BossPattern::Boss7WideVolleyB, BossPattern::Boss7ArcVolleyB,
    BossPattern::Boss7ArcVolleyC, BossPattern::Boss7ArcVolleyA, BossPattern::Boss7TwinShotC,
    BossPattern::Boss7SplitPair, BossPattern::Boss7Spread2A, BossPattern::Boss7Spread2B, BossPattern::Boss7Spread2C,
    BossPattern::Boss7Spread3A, BossPattern::Boss7Spread3B, BossPattern::Boss7Spread3C, BossPattern::Boss7Spread3D,
    BossPattern::Boss7Spread3E, BossPattern::Boss7Spread4,
};

constexpr BossPattern kBoss3SharedPatterns[] = {
    BossPattern::Boss3ArcVolleyD, BossPattern::Boss3ArcVolleyE, BossPattern::Boss3ArcVolleyB,
    BossPattern::Boss3ArcVolleyC, BossPattern::Boss3ArcVolleyA, BossPattern::Boss3Ring20, BossPattern::Boss3TwinShotA,
    BossPattern::Boss3TwinShotB, BossPattern::Boss3Spread2, BossPattern::Boss3Spread3A, BossPattern::Boss3Spread3B,
    BossPattern::Boss3Spread3C, BossPattern::Boss3Spread3D, BossPattern::Boss3Spread3E, BossPattern::Boss3Spread4,
};

// Scene 3 also runs boss 7's columns and first twin shots, between the pair's lists.
constexpr BossPattern kScene3Boss7Patterns[] = {
    BossPattern::Boss7ColumnA, BossPattern::Boss7ColumnB, BossPattern::Boss7TwinShotA, BossPattern::Boss7TwinShotB,
};

constexpr BossPattern kBoss3ExtraMoves[] = {
    BossPattern::Boss3ArcVolleyD, BossPattern::Boss3ArcVolleyE, BossPattern::Boss3ArcVolleyB,
    BossPattern::Boss3ArcVolleyC, BossPattern::Boss3ArcVolleyA,
};

constexpr BossPattern kScene4Patterns[] = {
    BossPattern::Boss2ArcVolleyD, BossPattern::Boss2ArcVolleyE, BossPattern::Boss2ArcVolleyB,
    BossPattern::Boss2ArcVolleyC, BossPattern::Boss2ArcVolleyA, BossPattern::Boss2Ring12A, BossPattern::Boss2Ring12B,
    BossPattern::Boss2Spread2, BossPattern::Boss2Spread3A, BossPattern::Boss2Spread3B, BossPattern::Boss2Spread3C,
    BossPattern::Boss2Spread4, BossPattern::Boss7ColumnA, BossPattern::Boss7ColumnB, BossPattern::Boss7TwinShotA,
    BossPattern::Boss7TwinShotB,
};

constexpr BossPattern kScene4ExtraMoves[] = {
    BossPattern::Boss2ArcVolleyD, BossPattern::Boss2ArcVolleyE, BossPattern::Boss2ArcVolleyB,
    BossPattern::Boss2ArcVolleyC, BossPattern::Boss2ArcVolleyA,
};

constexpr BossPattern kScene5Patterns[] = {
    BossPattern::Boss4ArcVolleyF, BossPattern::Boss4ArcVolleyG, BossPattern::Boss4ArcVolleyD,
    BossPattern::Boss4ArcVolleyE, BossPattern::Boss4ArcVolleyB, BossPattern::Boss4ArcVolleyC,
    BossPattern::Boss4ArcVolleyA, BossPattern::Boss4Lightning8A, BossPattern::Boss4Lightning8B,
    BossPattern::Boss4Lightning5A, BossPattern::Boss4Lightning5B, BossPattern::Boss4Lightning5C,
    BossPattern::Boss4Lightning5D, BossPattern::Boss4Fan3A, BossPattern::Boss4Fan3B, BossPattern::Boss4Ring12A,
    BossPattern::Boss4Ring12B, BossPattern::Boss4TwinShotA, BossPattern::Boss4TwinShotB, BossPattern::Boss4TwinShotC,
    BossPattern::Boss4Spread2A, BossPattern::Boss4Spread2B, BossPattern::Boss4Spread2C, BossPattern::Boss4Spread3A,
    BossPattern::Boss4Spread3B, BossPattern::Boss4Spread3C, BossPattern::Boss4Spread3D, BossPattern::Boss4Spread3E,
    BossPattern::Boss4Spread4,
};

constexpr BossPattern kScene5ExtraMoves[] = {
    BossPattern::Boss4ArcVolleyF, BossPattern::Boss4ArcVolleyG, BossPattern::Boss4ArcVolleyD,
    BossPattern::Boss4ArcVolleyE, BossPattern::Boss4ArcVolleyB, BossPattern::Boss4ArcVolleyC,
    BossPattern::Boss4ArcVolleyA,
};

constexpr BossPattern kScene6Patterns[] = {
    BossPattern::Boss5ArcVolleyA, BossPattern::Boss5ArcVolleyB, BossPattern::Boss5ArcVolleyC,
    BossPattern::Boss5ArcVolleyF, BossPattern::Boss5ArcVolleyG, BossPattern::Boss5ArcVolleyD,
    BossPattern::Boss5ArcVolleyE, BossPattern::Boss5Fan7A, BossPattern::Boss5Fan7B, BossPattern::Boss5Fan5A,
    BossPattern::Boss5Fan5B, BossPattern::Boss5Spread2A, BossPattern::Boss5Spread2B, BossPattern::Boss5Spread2C,
    BossPattern::Boss5Spread3A, BossPattern::Boss5Spread3B, BossPattern::Boss5Spread3C, BossPattern::Boss5Spread3D,
    BossPattern::Boss5Spread3E, BossPattern::Boss5Spread4,
};

constexpr BossPattern kScene6ExtraMoves[] = {
    BossPattern::Boss5ArcVolleyA, BossPattern::Boss5ArcVolleyF, BossPattern::Boss5ArcVolleyG,
    BossPattern::Boss5ArcVolleyD, BossPattern::Boss5ArcVolleyE, BossPattern::Boss5Fan5A, BossPattern::Boss5Fan5B,
    BossPattern::Boss5Spread2A, BossPattern::Boss5Spread2B, BossPattern::Boss5Spread2C, BossPattern::Boss5Spread3A,
    BossPattern::Boss5Spread3B, BossPattern::Boss5Spread3C, BossPattern::Boss5Spread3D, BossPattern::Boss5Spread3E,
    BossPattern::Boss5Spread4,
};

constexpr BossPattern kScene7Patterns[] = {
    BossPattern::Boss6ArcVolleyD, BossPattern::Boss6ArcVolleyE, BossPattern::Boss6ArcVolleyB,
    BossPattern::Boss6ArcVolleyC, BossPattern::Boss6WideVolleyA, BossPattern::Boss6WideVolleyB,
    BossPattern::Boss6ArcVolleyA, BossPattern::Boss6Lightning6A, BossPattern::Boss6Lightning6B,
    BossPattern::Boss6Lightning6C, BossPattern::Boss6Lightning6D, BossPattern::Boss6Lightning6E,
    BossPattern::Boss6Lightning6F, BossPattern::Boss6Ring30, BossPattern::Boss6Spread2A, BossPattern::Boss6Spread2B,
    BossPattern::Boss6Spread2C, BossPattern::Boss6Spread3A, BossPattern::Boss6Spread3B, BossPattern::Boss6Spread3C,
    BossPattern::Boss6Spread3D, BossPattern::Boss6Spread3E, BossPattern::Boss6Spread4, BossPattern::Boss6TwinShotA,
    BossPattern::Boss6TwinShotB,
};

// Scene 8 also runs boss 3's second thirty-ring, after the pair's lists.
constexpr BossPattern kScene8Ring[] = {
    BossPattern::Boss3Ring30B,
};

constexpr BossPattern kScene9Patterns[] = {
    BossPattern::Boss8ArcVolleyD, BossPattern::Boss8ArcVolleyE, BossPattern::Boss8ArcVolleyB,
    BossPattern::Boss8ArcVolleyC, BossPattern::Boss8ArcVolleyA, BossPattern::Boss3Ring30B, BossPattern::Boss8Spread2A,
    BossPattern::Boss8Spread2B, BossPattern::Boss8Spread2C, BossPattern::Boss8Spread3A, BossPattern::Boss8Spread3B,
    BossPattern::Boss8Spread3C, BossPattern::Boss8Spread3D, BossPattern::Boss8Spread3E, BossPattern::Boss8Spread4,
};

// A stage scene's patterns: each of its lists in turn, every pattern's Move then its Draw; then, in
// extra mode, a second Move of each pattern of the extra list.
struct ScenePatterns {
    int scene;
    std::span<const BossPattern> lists[3];
    std::span<const BossPattern> extraMoves = {};
};

constexpr int kFirstStageScene = 2;
constexpr int kLastStageScene = 9;

constexpr ScenePatterns kScenePatterns[] = {
    {.scene = 2, .lists = {kScene2Patterns}, .extraMoves = kScene2ExtraMoves},
    {.scene = 3, .lists = {kBoss7SharedPatterns, kScene3Boss7Patterns, kBoss3SharedPatterns},
     .extraMoves = kBoss3ExtraMoves},
    {.scene = 4, .lists = {kScene4Patterns}, .extraMoves = kScene4ExtraMoves},
    {.scene = 5, .lists = {kScene5Patterns}, .extraMoves = kScene5ExtraMoves},
    {.scene = 6, .lists = {kScene6Patterns}, .extraMoves = kScene6ExtraMoves},
    {.scene = 7, .lists = {kScene7Patterns}},
    {.scene = 8, .lists = {kBoss7SharedPatterns, kBoss3SharedPatterns, kScene8Ring}, .extraMoves = kBoss3ExtraMoves},
    {.scene = 9, .lists = {kScene9Patterns}},
};

constexpr bool EveryStageSceneInOrder() {
    if (std::size(kScenePatterns) != kLastStageScene - kFirstStageScene + 1) return false;
    for (int i = 0; i < static_cast<int>(std::size(kScenePatterns)); ++i)
        if (kScenePatterns[i].scene != kFirstStageScene + i) return false;
    return true;
}
static_assert(EveryStageSceneInOrder());

}  // namespace

void RunBossAttackSchedule(int boss) {
    if (boss < 1 || boss > kBossCount) return;
    const BossSchedule& schedule = kSchedules[boss - 1];
    const BossRecord& record = *BossRowOf(schedule.boss).record;
    const int counter = record.attackCounter;
    const float hp = record.hp;
    for (const Entry& e : schedule.entries)
        if (counter >= e.from && counter <= e.to && Holds(e.condition) && hp >= e.hpFrom && hp <= e.hpTo)
            Call(e.operations);
}

void MoveAndDrawBossPatterns(int scene) {
    if (scene < kFirstStageScene || scene > kLastStageScene) return;
    const ScenePatterns& patterns = kScenePatterns[scene - kFirstStageScene];
    for (std::span<const BossPattern> list : patterns.lists) {
        for (BossPattern pattern : list) {
            const BossPatternOperations& ops = OperationsOf(pattern);
            ops.move(0);
            ops.draw(0);
        }
    }
    if (ExtraMode == 1)
        for (BossPattern pattern : patterns.extraMoves) OperationsOf(pattern).move(0);
}
