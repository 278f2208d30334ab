// The bosses' attack schedules and each stage scene's list of pattern instances to move and draw.
// A schedule is a table of attack-counter windows, each naming the operations it calls; one routine
// runs them all.
#include <climits>
#include <span>

#include "bosses/boss.h"
#include "bosses/patterns.h"
#include "bosses/records.h"
#include "game/state.h"

namespace {

using PatternOp = void (*)(int);

// The level and mode conditions some windows add.
enum class When : unsigned char {
    Always,
    Level2OrExtra,  // GameLevel 2 or ExtraMode 1
    Extra,          // ExtraMode 1
    NotLevel1,      // GameLevel other than 1
};

constexpr int kMaxOps = 10;

struct OpList {
    PatternOp ops[kMaxOps];
};

// On every frame whose counter lies in [first, last] and whose condition holds, the operations are
// called once each, in order. Boss 4's spreads also need the boss's hp in [hpLow, hpHigh].
struct Window {
    int first, last;
    When when;
    OpList calls;
    float hpLow = -1e30f;
    float hpHigh = 1e30f;
};

// A window that any counter value opens.
constexpr int kAny = INT_MIN;
constexpr int kAnyEnd = INT_MAX;

// ---- Schedules, by boss ----------------------------------------------------------------------------

constexpr Window kBoss1Schedule[] = {
    {20, 100, When::Always, {FireBoss1TwinShotB, FireBoss1TwinShotC}},
    {100, 200, When::Always, {SpawnBoss1Lightning5A, SpawnBoss1Lightning5B}},
    {100, 200, When::Level2OrExtra, {SpawnBoss1StreamA, SpawnBoss1StreamB}},
    {200, 300, When::Always, {FireBoss1Fan5}},
    {250, 460, When::Always, {FireBoss1Fan7A}},
    {400, 580, When::Always, {FireBoss1Fan7B}},
    {400, 500, When::Level2OrExtra, {SpawnBoss1StreamA, SpawnBoss1StreamB}},
    {500, 600, When::Always, {FireBoss1TwinShotA, FireBoss1SplitPair}},
    {600, 800, When::Always, {FireBoss1TwinShotB, FireBoss1TwinShotC}},
    {600, 750, When::Always, {SpawnBoss1Lightning5A, SpawnBoss1Lightning5B}},
    {800, 900, When::Always, {FireBoss1ColumnA, FireBoss1ColumnB, FireBoss1TwinShotA, FireBoss1SplitPair}},
    {900, 1100, When::Always, {FireBoss1ArcVolley7}},
};

// Boss 2 fires boss 7's columns and twin shots: they start from boss 7, parked in this scene.
constexpr Window kBoss2Schedule[] = {
    {0, 100, When::Always, {FireBoss7ColumnA, FireBoss7ColumnB}},
    {100, 200, When::Always, {FireBoss7TwinShotA, FireBoss7TwinShotB}},
    {200, 300, When::Always, {FireBoss2ArcVolleyB, FireBoss2ArcVolleyC}},
    {300, 370, When::Always, {FireBoss2ArcVolleyA}},
    {380, 600, When::Always, {FireBoss7ColumnA, FireBoss7ColumnB}},
    {600, 800, When::Always, {FireBoss2ArcVolleyD, FireBoss2ArcVolleyE}},
    {700, 900, When::Always, {FireBoss7TwinShotA, FireBoss7TwinShotB}},
    {900, 1100, When::Always, {FireBoss7ColumnA, FireBoss7ColumnB}},
    {980, 1180, When::Always, {FireBoss2ArcVolleyA}},
    {50, 100, When::NotLevel1, {SpawnBoss2Spread2, SpawnBoss2Spread4}},
    {250, 300, When::NotLevel1,
     {SpawnBoss2Spread2, SpawnBoss2Spread3A, SpawnBoss2Spread3B, SpawnBoss2Spread3C, SpawnBoss2Spread4}},
    {500, 600, When::NotLevel1, {SpawnBoss2Spread2, SpawnBoss2Spread3A, SpawnBoss2Spread4}},
};

constexpr Window kBoss3Schedule[] = {
    {0, 50, When::Always, {FireBoss3Ring30B}},
    {50, 100, When::Always, {FireBoss3ArcVolleyB, FireBoss3ArcVolleyC}},
    {100, 400, When::Always, {FireBoss3ArcVolleyD, FireBoss3ArcVolleyE}},
    {150, 400, When::Always, {FireBoss3ArcVolleyB, FireBoss3ArcVolleyC}},
    {400, 600, When::Always, {FireBoss3Ring20, FireBoss3Ring20}},
    {450, 500, When::Always, {FireBoss3ArcVolleyA}},
    {500, 700, When::Always, {FireBoss3ArcVolleyB, FireBoss3ArcVolleyC}},
    {480, 580, When::Always, {FireBoss3Ring30B, FireBoss3TwinShotA, FireBoss3TwinShotB}},
    {700, 1000, When::Always, {FireBoss3ArcVolleyB, FireBoss3ArcVolleyC}},
    {880, 1080, When::Always, {FireBoss3Ring30B}},
    {880, 980, When::Always, {FireBoss3TwinShotA, FireBoss3TwinShotB}},
    {750, 1100, When::Always, {FireBoss3ArcVolleyD, FireBoss3ArcVolleyE}},
};

// Boss 4's spreads go by its hp, not by the counter.
constexpr OpList kBoss4Spreads = {SpawnBoss4Spread2A, SpawnBoss4Spread2B, SpawnBoss4Spread2C, SpawnBoss4Spread3A,
                                  SpawnBoss4Spread3B, SpawnBoss4Spread3C, SpawnBoss4Spread3D, SpawnBoss4Spread3E,
                                  SpawnBoss4Spread3E, SpawnBoss4Spread4};

constexpr Window kBoss4Schedule[] = {
    {30, 60, When::Always, {FireBoss4Fan3A, FireBoss4Fan3B}},
    {60, 80, When::Always, {FireBoss4TwinShotA, FireBoss4TwinShotB, FireBoss4TwinShotC}},
    {100, 200, When::Always, {SpawnBoss4Lightning8A, SpawnBoss4Lightning8B}},
    {160, 200, When::Always, {SpawnBoss4Lightning5A, SpawnBoss4Lightning5B}},
    {200, 300, When::Always, {FireBoss4ArcVolleyF, FireBoss4ArcVolleyG}},
    {380, 500, When::Always, {SpawnBoss4Lightning5A, SpawnBoss4Lightning5B}},
    {300, 400, When::Extra, {FireBoss4Fan3A, FireBoss4Fan3B}},
    {450, 500, When::Always, {FireBoss4TwinShotA, FireBoss4TwinShotB, FireBoss4TwinShotC}},
    {400, 500, When::Always, {FireBoss4ArcVolleyD, FireBoss4ArcVolleyE}},
    {500, 550, When::Always, {FireBoss4Fan3A, FireBoss4Fan3B}},
    {550, 800, When::Always, {FireBoss4ArcVolleyD, FireBoss4ArcVolleyE}},
    {800, 950, When::Always, {FireBoss4ArcVolleyA}},
    {950, 1200, When::Always, {SpawnBoss4Lightning8A, SpawnBoss4Lightning8B}},
    {1050, 1200, When::Always, {SpawnBoss4Lightning5A, SpawnBoss4Lightning5B}},
    {kAny, kAnyEnd, When::NotLevel1, kBoss4Spreads, 740, 770},
    {kAny, kAnyEnd, When::NotLevel1, kBoss4Spreads, 460, 490},
    {kAny, kAnyEnd, When::NotLevel1, kBoss4Spreads, 60, 90},
};

constexpr Window kBoss5Schedule[] = {
    {0, 100, When::Always, {FireBoss5ArcVolleyB, FireBoss5ArcVolleyC}},
    {200, 300, When::Always, {FireBoss5ArcVolleyA}},
    {240, 280, When::Always, {FireBoss5Fan7A, FireBoss5Fan7B}},
    {300, 350, When::Always, {FireBoss5Fan5A, FireBoss5Fan5B}},
    {370, 450, When::Always, {FireBoss5ArcVolleyF, FireBoss5ArcVolleyG}},
    {500, 680, When::Always, {FireBoss5ArcVolleyD, FireBoss5ArcVolleyE}},
    {700, 850, When::Always, {FireBoss5Fan5A, FireBoss5Fan5B}},
    {860, 1000, When::Always, {FireBoss5Fan7A, FireBoss5Fan7B}},
};

constexpr Window kBoss6Schedule[] = {
    {30, 100, When::Always, {SpawnBoss6Lightning6A, SpawnBoss6Lightning6B}},
    {100, 150, When::Always, {FireBoss6ArcVolleyA}},
    {0, 170, When::Always, {FireBoss6TwinShotA, FireBoss6TwinShotB}},
    {200, 300, When::Always, {SpawnBoss6Lightning6A, SpawnBoss6Lightning6B}},
    {220, 320, When::Always, {SpawnBoss6Lightning6C, SpawnBoss6Lightning6D}},
    {240, 340, When::Always, {SpawnBoss6Lightning6E, SpawnBoss6Lightning6F}},
    {360, 500, When::Always, {SpawnBoss6Lightning6A, SpawnBoss6Lightning6B}},
    {370, 510, When::Always, {SpawnBoss6Lightning6C, SpawnBoss6Lightning6D}},
    {380, 520, When::Always, {SpawnBoss6Lightning6E, SpawnBoss6Lightning6F}},
    {450, 600, When::Always, {FireBoss6Ring30}},
    {400, 600, When::Always, {FireBoss6WideVolleyA, FireBoss6WideVolleyB}},
    {600, 950, When::Always, {FireBoss6TwinShotA, FireBoss6TwinShotB}},
    {650, 900, When::Always, {FireBoss6ArcVolleyD, FireBoss6ArcVolleyE}},
    {700, 900, When::Always, {FireBoss6ArcVolleyA}},
    {800, 950, When::Always, {FireBoss6ArcVolleyB, FireBoss6ArcVolleyC}},
    {900, 1300, When::Always, {SpawnBoss6Lightning6A, SpawnBoss6Lightning6B}},
    {910, 1310, When::Always, {SpawnBoss6Lightning6C, SpawnBoss6Lightning6D}},
    {920, 1320, When::Always, {SpawnBoss6Lightning6E, SpawnBoss6Lightning6F}},
    {950, 1500, When::Always, {FireBoss6ArcVolleyD, FireBoss6ArcVolleyE}},
    {1100, 1500, When::Always, {FireBoss6ArcVolleyB, FireBoss6ArcVolleyC}},
    {1450, 1550, When::Always, {FireBoss6TwinShotA, FireBoss6TwinShotB}},
    {1150, 1600, When::Always, {FireBoss6Ring30}},
};

constexpr Window kBoss7Schedule[] = {
    {0, 100, When::Always, {FireBoss7ColumnA, FireBoss7ColumnB}},
    {100, 200, When::Always, {FireBoss7TwinShotA, FireBoss7TwinShotB}},
    {200, 250, When::Always, {FireBoss7ArcVolleyD, FireBoss7ArcVolleyE, FireBoss7ArcVolleyB, FireBoss7ArcVolleyC}},
    {250, 400, When::Always, {FireBoss7ArcVolleyD, FireBoss7ArcVolleyE, FireBoss7ArcVolleyB, FireBoss7ArcVolleyC}},
    {400, 500, When::Always, {FireBoss7Ring12A, FireBoss7Ring12B}},
    {450, 500, When::Always, {FireBoss7ArcVolleyA}},
    {500, 700, When::Always, {FireBoss7ArcVolleyB, FireBoss7ArcVolleyC}},
    {480, 580, When::Always, {FireBoss7TwinShotC, FireBoss7SplitPair}},
    {580, 700, When::Always, {FireBoss7WideVolleyA, FireBoss7WideVolleyB}},
    {700, 1000, When::Always, {FireBoss7ArcVolleyB, FireBoss7ArcVolleyC}},
    {750, 1100, When::Always, {FireBoss7ArcVolleyD, FireBoss7ArcVolleyE}},
    {1050, 1300, When::Always, {FireBoss7WideVolleyA, FireBoss7WideVolleyB}},
};

// Boss 8 fires boss 3's Ring30B: its rings start from boss 3, parked in this scene.
constexpr OpList kBoss8Spreads = {SpawnBoss8Spread2A, SpawnBoss8Spread2B, SpawnBoss8Spread2C,
                                  SpawnBoss8Spread3A, SpawnBoss8Spread3B, SpawnBoss8Spread3C,
                                  SpawnBoss8Spread3D, SpawnBoss8Spread3E, SpawnBoss8Spread4};

constexpr Window kBoss8Schedule[] = {
    {20, 80, When::Always, {FireBoss8ArcVolleyD, FireBoss8ArcVolleyE}},
    {80, 160, When::Always, {FireBoss8ArcVolleyB, FireBoss8ArcVolleyC}},
    {160, 260, When::Always, {FireBoss8ArcVolleyA}},
    {260, 360, When::Always, {FireBoss3Ring30B}},
    {360, 460, When::Always, {FireBoss8ArcVolleyA}},
    {390, 460, When::Always, kBoss8Spreads},
    {460, 800, When::Always, {FireBoss3Ring30B, FireBoss8ArcVolleyD, FireBoss8ArcVolleyE}},
    {800, 1220, When::Always, {FireBoss8ArcVolleyD, FireBoss8ArcVolleyE, FireBoss8ArcVolleyB, FireBoss8ArcVolleyC}},
    {1000, 1050, When::Always, {FireBoss3Ring30B}},
    {1140, 1200, When::Always, kBoss8Spreads},
};

struct BossSchedule {
    BossRecord* boss;
    std::span<const Window> windows;
};

constexpr BossSchedule kSchedules[kBossCount] = {
    {&Boss1, kBoss1Schedule}, {&Boss2, kBoss2Schedule}, {&Boss3, kBoss3Schedule}, {&Boss4, kBoss4Schedule},
    {&Boss5, kBoss5Schedule}, {&Boss6, kBoss6Schedule}, {&Boss7, kBoss7Schedule}, {&Boss8, kBoss8Schedule},
};

bool Holds(When when) {
    switch (when) {
    case When::Always:
        return true;
    case When::Level2OrExtra:
        return GameLevel == 2 || ExtraMode == 1;
    case When::Extra:
        return ExtraMode == 1;
    case When::NotLevel1:
        return GameLevel != 1;
    }
    return false;
}

void Call(const OpList& list) {
    for (PatternOp op : list.ops)
        if (op != nullptr) op(0);
}

// ---- Pattern move and draw lists, by scene ---------------------------------------------------------

struct Instance {
    PatternOp move, draw;
};

#define BOSS_INSTANCE(name) {Move##name, Draw##name}

constexpr Instance kScene2Patterns[] = {
    BOSS_INSTANCE(Boss1QuadShot),   BOSS_INSTANCE(Boss1Lightning5A), BOSS_INSTANCE(Boss1Lightning5B),
    BOSS_INSTANCE(Boss1StreamA),    BOSS_INSTANCE(Boss1StreamB),     BOSS_INSTANCE(Boss1Fan5),
    BOSS_INSTANCE(Boss1Fan7A),      BOSS_INSTANCE(Boss1TwinShotB),   BOSS_INSTANCE(Boss1TwinShotC),
    BOSS_INSTANCE(Boss1TwinShotA),  BOSS_INSTANCE(Boss1SplitPair),   BOSS_INSTANCE(Boss1ColumnA),
    BOSS_INSTANCE(Boss1ColumnB),    BOSS_INSTANCE(Boss1ArcVolley7),  BOSS_INSTANCE(Boss1Spread2),
    BOSS_INSTANCE(Boss1Spread3),    BOSS_INSTANCE(Boss1Spread4),     BOSS_INSTANCE(Boss1Fan7B),
};
constexpr PatternOp kScene2Extra[] = {MoveBoss1ColumnA, MoveBoss1ColumnB};

// Scenes 3 and 8 move and draw both bosses of the pair, boss 7's first.
#define BOSS7_SHARED_INSTANCES                                                                         \
    BOSS_INSTANCE(Boss7Ring12A), BOSS_INSTANCE(Boss7Ring12B), BOSS_INSTANCE(Boss7ArcVolleyD),          \
        BOSS_INSTANCE(Boss7ArcVolleyE), BOSS_INSTANCE(Boss7WideVolleyA), BOSS_INSTANCE(Boss7WideVolleyB), \
        BOSS_INSTANCE(Boss7ArcVolleyB), BOSS_INSTANCE(Boss7ArcVolleyC), BOSS_INSTANCE(Boss7ArcVolleyA),   \
        BOSS_INSTANCE(Boss7TwinShotC), BOSS_INSTANCE(Boss7SplitPair), BOSS_INSTANCE(Boss7Spread2A),       \
        BOSS_INSTANCE(Boss7Spread2B), BOSS_INSTANCE(Boss7Spread2C), BOSS_INSTANCE(Boss7Spread3A),         \
        BOSS_INSTANCE(Boss7Spread3B), BOSS_INSTANCE(Boss7Spread3C), BOSS_INSTANCE(Boss7Spread3D),         \
        BOSS_INSTANCE(Boss7Spread3E), BOSS_INSTANCE(Boss7Spread4)
#define BOSS3_SHARED_INSTANCES                                                                         \
    BOSS_INSTANCE(Boss3ArcVolleyD), BOSS_INSTANCE(Boss3ArcVolleyE), BOSS_INSTANCE(Boss3ArcVolleyB),    \
        BOSS_INSTANCE(Boss3ArcVolleyC), BOSS_INSTANCE(Boss3ArcVolleyA), BOSS_INSTANCE(Boss3Ring20),       \
        BOSS_INSTANCE(Boss3TwinShotA), BOSS_INSTANCE(Boss3TwinShotB), BOSS_INSTANCE(Boss3Spread2),        \
        BOSS_INSTANCE(Boss3Spread3A), BOSS_INSTANCE(Boss3Spread3B), BOSS_INSTANCE(Boss3Spread3C),         \
        BOSS_INSTANCE(Boss3Spread3D), BOSS_INSTANCE(Boss3Spread3E), BOSS_INSTANCE(Boss3Spread4)

constexpr Instance kScene3Patterns[] = {
    BOSS7_SHARED_INSTANCES, BOSS_INSTANCE(Boss7ColumnA), BOSS_INSTANCE(Boss7ColumnB),
    BOSS_INSTANCE(Boss7TwinShotA), BOSS_INSTANCE(Boss7TwinShotB), BOSS3_SHARED_INSTANCES,
};
constexpr PatternOp kBoss3ExtraMoves[] = {MoveBoss3ArcVolleyD, MoveBoss3ArcVolleyE, MoveBoss3ArcVolleyB,
                                          MoveBoss3ArcVolleyC, MoveBoss3ArcVolleyA};

constexpr Instance kScene4Patterns[] = {
    BOSS_INSTANCE(Boss2ArcVolleyD), BOSS_INSTANCE(Boss2ArcVolleyE), BOSS_INSTANCE(Boss2ArcVolleyB),
    BOSS_INSTANCE(Boss2ArcVolleyC), BOSS_INSTANCE(Boss2ArcVolleyA), BOSS_INSTANCE(Boss2Ring12A),
    BOSS_INSTANCE(Boss2Ring12B),    BOSS_INSTANCE(Boss2Spread2),    BOSS_INSTANCE(Boss2Spread3A),
    BOSS_INSTANCE(Boss2Spread3B),   BOSS_INSTANCE(Boss2Spread3C),   BOSS_INSTANCE(Boss2Spread4),
    BOSS_INSTANCE(Boss7ColumnA),    BOSS_INSTANCE(Boss7ColumnB),    BOSS_INSTANCE(Boss7TwinShotA),
    BOSS_INSTANCE(Boss7TwinShotB),
};
constexpr PatternOp kScene4Extra[] = {MoveBoss2ArcVolleyD, MoveBoss2ArcVolleyE, MoveBoss2ArcVolleyB,
                                      MoveBoss2ArcVolleyC, MoveBoss2ArcVolleyA};

constexpr Instance kScene5Patterns[] = {
    BOSS_INSTANCE(Boss4ArcVolleyF),  BOSS_INSTANCE(Boss4ArcVolleyG),  BOSS_INSTANCE(Boss4ArcVolleyD),
    BOSS_INSTANCE(Boss4ArcVolleyE),  BOSS_INSTANCE(Boss4ArcVolleyB),  BOSS_INSTANCE(Boss4ArcVolleyC),
    BOSS_INSTANCE(Boss4ArcVolleyA),  BOSS_INSTANCE(Boss4Lightning8A), BOSS_INSTANCE(Boss4Lightning8B),
    BOSS_INSTANCE(Boss4Lightning5A), BOSS_INSTANCE(Boss4Lightning5B), BOSS_INSTANCE(Boss4Lightning5C),
    BOSS_INSTANCE(Boss4Lightning5D), BOSS_INSTANCE(Boss4Fan3A),       BOSS_INSTANCE(Boss4Fan3B),
    BOSS_INSTANCE(Boss4Ring12A),     BOSS_INSTANCE(Boss4Ring12B),     BOSS_INSTANCE(Boss4TwinShotA),
    BOSS_INSTANCE(Boss4TwinShotB),   BOSS_INSTANCE(Boss4TwinShotC),   BOSS_INSTANCE(Boss4Spread2A),
    BOSS_INSTANCE(Boss4Spread2B),    BOSS_INSTANCE(Boss4Spread2C),    BOSS_INSTANCE(Boss4Spread3A),
    BOSS_INSTANCE(Boss4Spread3B),    BOSS_INSTANCE(Boss4Spread3C),    BOSS_INSTANCE(Boss4Spread3D),
    BOSS_INSTANCE(Boss4Spread3E),    BOSS_INSTANCE(Boss4Spread4),
};
constexpr PatternOp kScene5Extra[] = {MoveBoss4ArcVolleyF, MoveBoss4ArcVolleyG, MoveBoss4ArcVolleyD,
                                      MoveBoss4ArcVolleyE, MoveBoss4ArcVolleyB, MoveBoss4ArcVolleyC,
                                      MoveBoss4ArcVolleyA};

constexpr Instance kScene6Patterns[] = {
    BOSS_INSTANCE(Boss5ArcVolleyA), BOSS_INSTANCE(Boss5ArcVolleyB), BOSS_INSTANCE(Boss5ArcVolleyC),
    BOSS_INSTANCE(Boss5ArcVolleyF), BOSS_INSTANCE(Boss5ArcVolleyG), BOSS_INSTANCE(Boss5ArcVolleyD),
    BOSS_INSTANCE(Boss5ArcVolleyE), BOSS_INSTANCE(Boss5Fan7A),      BOSS_INSTANCE(Boss5Fan7B),
    BOSS_INSTANCE(Boss5Fan5A),      BOSS_INSTANCE(Boss5Fan5B),      BOSS_INSTANCE(Boss5Spread2A),
    BOSS_INSTANCE(Boss5Spread2B),   BOSS_INSTANCE(Boss5Spread2C),   BOSS_INSTANCE(Boss5Spread3A),
    BOSS_INSTANCE(Boss5Spread3B),   BOSS_INSTANCE(Boss5Spread3C),   BOSS_INSTANCE(Boss5Spread3D),
    BOSS_INSTANCE(Boss5Spread3E),   BOSS_INSTANCE(Boss5Spread4),
};
constexpr PatternOp kScene6Extra[] = {
    MoveBoss5ArcVolleyA, MoveBoss5ArcVolleyF, MoveBoss5ArcVolleyG, MoveBoss5ArcVolleyD,
    MoveBoss5ArcVolleyE, MoveBoss5Fan5A,      MoveBoss5Fan5B,      MoveBoss5Spread2A,
    MoveBoss5Spread2B,   MoveBoss5Spread2C,   MoveBoss5Spread3A,   MoveBoss5Spread3B,
    MoveBoss5Spread3C,   MoveBoss5Spread3D,   MoveBoss5Spread3E,   MoveBoss5Spread4,
};

constexpr Instance kScene7Patterns[] = {
    BOSS_INSTANCE(Boss6ArcVolleyD),  BOSS_INSTANCE(Boss6ArcVolleyE),  BOSS_INSTANCE(Boss6ArcVolleyB),
    BOSS_INSTANCE(Boss6ArcVolleyC),  BOSS_INSTANCE(Boss6WideVolleyA), BOSS_INSTANCE(Boss6WideVolleyB),
    BOSS_INSTANCE(Boss6ArcVolleyA),  BOSS_INSTANCE(Boss6Lightning6A), BOSS_INSTANCE(Boss6Lightning6B),
    BOSS_INSTANCE(Boss6Lightning6C), BOSS_INSTANCE(Boss6Lightning6D), BOSS_INSTANCE(Boss6Lightning6E),
    BOSS_INSTANCE(Boss6Lightning6F), BOSS_INSTANCE(Boss6Ring30),      BOSS_INSTANCE(Boss6Spread2A),
    BOSS_INSTANCE(Boss6Spread2B),    BOSS_INSTANCE(Boss6Spread2C),    BOSS_INSTANCE(Boss6Spread3A),
    BOSS_INSTANCE(Boss6Spread3B),    BOSS_INSTANCE(Boss6Spread3C),    BOSS_INSTANCE(Boss6Spread3D),
    BOSS_INSTANCE(Boss6Spread3E),    BOSS_INSTANCE(Boss6Spread4),     BOSS_INSTANCE(Boss6TwinShotA),
    BOSS_INSTANCE(Boss6TwinShotB),
};

constexpr Instance kScene8Patterns[] = {
    BOSS7_SHARED_INSTANCES,
    BOSS3_SHARED_INSTANCES,
    BOSS_INSTANCE(Boss3Ring30B),
};

constexpr Instance kScene9Patterns[] = {
    BOSS_INSTANCE(Boss8ArcVolleyD), BOSS_INSTANCE(Boss8ArcVolleyE), BOSS_INSTANCE(Boss8ArcVolleyB),
    BOSS_INSTANCE(Boss8ArcVolleyC), BOSS_INSTANCE(Boss8ArcVolleyA), BOSS_INSTANCE(Boss3Ring30B),
    BOSS_INSTANCE(Boss8Spread2A),   BOSS_INSTANCE(Boss8Spread2B),   BOSS_INSTANCE(Boss8Spread2C),
    BOSS_INSTANCE(Boss8Spread3A),   BOSS_INSTANCE(Boss8Spread3B),   BOSS_INSTANCE(Boss8Spread3C),
    BOSS_INSTANCE(Boss8Spread3D),   BOSS_INSTANCE(Boss8Spread3E),   BOSS_INSTANCE(Boss8Spread4),
};

#undef BOSS3_SHARED_INSTANCES
#undef BOSS7_SHARED_INSTANCES
#undef BOSS_INSTANCE

struct ScenePatterns {
    std::span<const Instance> instances;
    std::span<const PatternOp> extraMoves;  // a second Move in extra mode
};

constexpr int kFirstStageScene = 2;
constexpr int kLastStageScene = 9;

constexpr ScenePatterns kScenePatterns[kLastStageScene - kFirstStageScene + 1] = {
    {kScene2Patterns, kScene2Extra}, {kScene3Patterns, kBoss3ExtraMoves}, {kScene4Patterns, kScene4Extra},
    {kScene5Patterns, kScene5Extra}, {kScene6Patterns, kScene6Extra},     {kScene7Patterns, {}},
    {kScene8Patterns, kBoss3ExtraMoves}, {kScene9Patterns, {}},
};

}  // namespace

void RunBossAttackSchedule(int boss) {
    if (boss < 1 || boss > kBossCount) return;
    const BossSchedule& schedule = kSchedules[boss - 1];
    const int counter = schedule.boss->attackCounter;
    const float hp = schedule.boss->hp;
    for (const Window& w : schedule.windows)
        if (counter >= w.first && counter <= w.last && Holds(w.when) && hp >= w.hpLow && hp <= w.hpHigh)
            Call(w.calls);
}

void MoveAndDrawBossPatterns(int scene) {
    if (scene < kFirstStageScene || scene > kLastStageScene) return;
    const ScenePatterns& patterns = kScenePatterns[scene - kFirstStageScene];
    for (const Instance& i : patterns.instances) {
        i.move(0);
        i.draw(0);
    }
    if (ExtraMode == 1)
        for (PatternOp move : patterns.extraMoves) move(0);
}
