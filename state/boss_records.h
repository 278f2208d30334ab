// Records of the eight bosses: one state record each, the blasts of their destruction sequences,
// the intro pictures of bosses 1, 5 and 7 and the bullet arrays of every attack pattern. A pattern
// array belongs to the boss its name gives and starts its bullets from that boss's position,
// whichever stage fires it.
//
// Positions are the top-left corner of the sprite in screen pixels, y growing downwards; speeds are
// pixels per second; angles are radians. Every field is one 32-bit word.
#pragma once
#include <cstdint>

#include "state/zako_bullets.h"

struct BossRecord {
    int32_t flameCycle;     // completed damage-flame cycles, 0 to 4
    int32_t flameFrame;     // damage-flame animation frame, 0 to 9
    int32_t attackCounter;  // the stage script's attack schedule counter
    float x;
    float y;
    float spare1;
    float spare2;
    float scriptTimer;      // movement-script time, +10 per second
    float hp;
    float destroyTimer;     // destruction-sequence time, +10 per second once hp is gone
    int32_t notHittable;    // weapons touch the boss only while this is 0; nothing sets it
    int32_t hitShown;       // set by the draw when it clears hitFlag; nothing reads it
    int32_t hitFlag;        // set by the hit notice, cleared by the next draw
};

// One explosion sprite of a destruction sequence.
struct BlastRecord {
    int32_t frame;
    float x;
    float y;
};

// The picture that rises across the field before bosses 1, 5 and 7 enter.
struct BossIntroRecord {
    float x;
    float y;
    float speed;            // upwards
};

// Aimed fans of bosses 1 and 5 and boss 1's quad shot.
struct FanBulletRecord {
    int32_t frame;
    int32_t fireTimer;      // the slot's fire-controller timer, in frames
    float x;
    float y;
    float dx;               // aim vector stored by the spawn
    float dy;
    float angle;
    float speed;
    int32_t active;
};

// ---- Bosses ---------------------------------------------------------------------------------------
// Bosses are numbered by their pictures, not by the stage they fight in (state/boss_inventory.h
// maps each to its record, the stage rows of play/stage_blocks.cpp each stage scene to its boss).
enum class BossId : int32_t { Boss1, Boss2, Boss3, Boss4, Boss5, Boss6, Boss7, Boss8, Count };
constexpr int kBossCount = static_cast<int>(BossId::Count);

extern BossRecord Boss1;
extern BossRecord Boss2;
extern BossRecord Boss3;
extern BossRecord Boss4;
extern BossRecord Boss5;
extern BossRecord Boss6;
extern BossRecord Boss7;
extern BossRecord Boss8;

extern BossIntroRecord Boss1Intro;
extern BossIntroRecord Boss5Intro;
extern BossIntroRecord Boss7Intro;

// ---- Destruction blasts ---------------------------------------------------------------------------
constexpr int kBossBigBlasts = 8;     // 160x160 big blasts
constexpr int kBossSmallBlasts = 6;   // 60x60 small blasts

extern BlastRecord Boss1BigBlasts[kBossBigBlasts];
extern BlastRecord Boss1SmallBlasts[kBossSmallBlasts];
extern BlastRecord Boss2BigBlasts[kBossBigBlasts];
extern BlastRecord Boss2SmallBlasts[kBossSmallBlasts];
extern BlastRecord Boss3BigBlasts[kBossBigBlasts];
extern BlastRecord Boss3SmallBlasts[kBossSmallBlasts];
extern BlastRecord Boss4BigBlasts[kBossBigBlasts];
extern BlastRecord Boss4SmallBlasts[kBossSmallBlasts];
extern BlastRecord Boss5BigBlasts[kBossBigBlasts];
extern BlastRecord Boss5SmallBlasts[kBossSmallBlasts];
extern BlastRecord Boss6BigBlasts[kBossBigBlasts];
extern BlastRecord Boss6SmallBlasts[kBossSmallBlasts];
extern BlastRecord Boss7BigBlasts[kBossBigBlasts];
extern BlastRecord Boss7SmallBlasts[kBossSmallBlasts];
extern BlastRecord Boss8BigBlasts[kBossBigBlasts];
extern BlastRecord Boss8SmallBlasts[kBossSmallBlasts];

// ---- Attack-pattern record counts ----------------------------------------------------------------
constexpr int kBossTwinShotRecords = 20;  // pairs
constexpr int kBossSplitPairRecords = 20;  // pairs
constexpr int kBossColumnRecords = 30;  // triples
constexpr int kBossArcVolleyRecords = 50;  // ten volleys of five
constexpr int kBossArcVolley7Records = 35;  // five volleys of seven
constexpr int kBossWideVolleyRecords = 50;  // ten volleys of five
constexpr int kBossSpread2Records = 2;
constexpr int kBossSpread3Records = 3;
constexpr int kBossSpread4Records = 4;
constexpr int kBossFan3Records = 15;  // fans of 3
constexpr int kBossFan5Records = 25;  // fans of 5
constexpr int kBossFan7Records = 35;  // fans of 7
constexpr int kBossRing12Records = 72;  // rings of 12
constexpr int kBossRing20Records = 200;  // rings of 20
constexpr int kBossRing30Records = 300;  // rings of 30
constexpr int kBossQuadShotRecords = 20;  // groups of 4
constexpr int kBossStreamRecords = 5;
constexpr int kBossLightning5Records = 5;
constexpr int kBossLightning6Records = 6;
constexpr int kBossLightning8Records = 8;

// ---- Attack-pattern arrays, by owning boss ---------------------------------------------------------
// Boss 1
extern AimedBulletRecord Boss1StreamA[kBossStreamRecords];
extern AimedBulletRecord Boss1StreamB[kBossStreamRecords];
extern AimedBulletRecord Boss1Lightning5A[kBossLightning5Records];
extern AimedBulletRecord Boss1Lightning5B[kBossLightning5Records];
extern BulletRecord Boss1TwinShotA[kBossTwinShotRecords];
extern BulletRecord Boss1TwinShotB[kBossTwinShotRecords];
extern BulletRecord Boss1TwinShotC[kBossTwinShotRecords];
extern BulletRecord Boss1SplitPair[kBossSplitPairRecords];
extern FanBulletRecord Boss1QuadShot[kBossQuadShotRecords];
extern FanBulletRecord Boss1Fan5[kBossFan5Records];
extern FanBulletRecord Boss1Fan7A[kBossFan7Records];
extern FanBulletRecord Boss1Fan7B[kBossFan7Records];
extern BulletRecord Boss1ColumnA[kBossColumnRecords];
extern BulletRecord Boss1ColumnB[kBossColumnRecords];
extern BulletRecord Boss1ArcVolley7[kBossArcVolley7Records];
extern BulletRecord Boss1ArcVolleyA[kBossArcVolleyRecords];
extern BulletRecord Boss1ArcVolleyB[kBossArcVolleyRecords];
extern BulletRecord Boss1Spread2[kBossSpread2Records];
extern BulletRecord Boss1Spread3[kBossSpread3Records];
extern BulletRecord Boss1Spread4[kBossSpread4Records];
// Boss 2
extern RingBulletRecord Boss2Ring12A[kBossRing12Records];
extern RingBulletRecord Boss2Ring12B[kBossRing12Records];
extern BulletRecord Boss2ArcVolleyA[kBossArcVolleyRecords];
extern BulletRecord Boss2ArcVolleyB[kBossArcVolleyRecords];
extern BulletRecord Boss2ArcVolleyC[kBossArcVolleyRecords];
extern BulletRecord Boss2ArcVolleyD[kBossArcVolleyRecords];
extern BulletRecord Boss2ArcVolleyE[kBossArcVolleyRecords];
extern BulletRecord Boss2Spread2[kBossSpread2Records];
extern BulletRecord Boss2Spread3A[kBossSpread3Records];
extern BulletRecord Boss2Spread3B[kBossSpread3Records];
extern BulletRecord Boss2Spread3C[kBossSpread3Records];
extern BulletRecord Boss2Spread4[kBossSpread4Records];
// Boss 3
extern BulletRecord Boss3TwinShotA[kBossTwinShotRecords];
extern BulletRecord Boss3TwinShotB[kBossTwinShotRecords];
extern RingBulletRecord Boss3Ring20[kBossRing20Records];
extern RingBulletRecord Boss3Ring30A[kBossRing30Records];
extern RingBulletRecord Boss3Ring30B[kBossRing30Records];
extern BulletRecord Boss3ArcVolleyA[kBossArcVolleyRecords];
extern BulletRecord Boss3ArcVolleyB[kBossArcVolleyRecords];
extern BulletRecord Boss3ArcVolleyC[kBossArcVolleyRecords];
extern BulletRecord Boss3ArcVolleyD[kBossArcVolleyRecords];
extern BulletRecord Boss3ArcVolleyE[kBossArcVolleyRecords];
extern BulletRecord Boss3Spread2[kBossSpread2Records];
extern BulletRecord Boss3Spread3A[kBossSpread3Records];
extern BulletRecord Boss3Spread3B[kBossSpread3Records];
extern BulletRecord Boss3Spread3C[kBossSpread3Records];
extern BulletRecord Boss3Spread3D[kBossSpread3Records];
extern BulletRecord Boss3Spread3E[kBossSpread3Records];
extern BulletRecord Boss3Spread4[kBossSpread4Records];
// Boss 4
extern BulletRecord Boss4TwinShotA[kBossTwinShotRecords];
extern BulletRecord Boss4TwinShotB[kBossTwinShotRecords];
extern BulletRecord Boss4TwinShotC[kBossTwinShotRecords];
extern RingBulletRecord Boss4Ring12A[kBossRing12Records];
extern RingBulletRecord Boss4Ring12B[kBossRing12Records];
extern RingBulletRecord Boss4Fan3A[kBossFan3Records];
extern RingBulletRecord Boss4Fan3B[kBossFan3Records];
extern AimedBulletRecord Boss4Lightning5A[kBossLightning5Records];
extern AimedBulletRecord Boss4Lightning5B[kBossLightning5Records];
extern AimedBulletRecord Boss4Lightning5C[kBossLightning5Records];
extern AimedBulletRecord Boss4Lightning5D[kBossLightning5Records];
extern AimedBulletRecord Boss4Lightning8A[kBossLightning8Records];
extern AimedBulletRecord Boss4Lightning8B[kBossLightning8Records];
extern BulletRecord Boss4ArcVolleyA[kBossArcVolleyRecords];
extern BulletRecord Boss4ArcVolleyB[kBossArcVolleyRecords];
extern BulletRecord Boss4ArcVolleyC[kBossArcVolleyRecords];
extern BulletRecord Boss4ArcVolleyD[kBossArcVolleyRecords];
extern BulletRecord Boss4ArcVolleyE[kBossArcVolleyRecords];
extern BulletRecord Boss4ArcVolleyF[kBossArcVolleyRecords];
extern BulletRecord Boss4ArcVolleyG[kBossArcVolleyRecords];
extern BulletRecord Boss4Spread2A[kBossSpread2Records];
extern BulletRecord Boss4Spread2B[kBossSpread2Records];
extern BulletRecord Boss4Spread2C[kBossSpread2Records];
extern BulletRecord Boss4Spread3A[kBossSpread3Records];
extern BulletRecord Boss4Spread3B[kBossSpread3Records];
extern BulletRecord Boss4Spread3C[kBossSpread3Records];
extern BulletRecord Boss4Spread3D[kBossSpread3Records];
extern BulletRecord Boss4Spread3E[kBossSpread3Records];
extern BulletRecord Boss4Spread4[kBossSpread4Records];
// Boss 5
extern FanBulletRecord Boss5Fan7A[kBossFan7Records];
extern FanBulletRecord Boss5Fan7B[kBossFan7Records];
extern RingBulletRecord Boss5Fan5A[kBossFan5Records];
extern RingBulletRecord Boss5Fan5B[kBossFan5Records];
extern BulletRecord Boss5ArcVolleyA[kBossArcVolleyRecords];
extern BulletRecord Boss5ArcVolleyB[kBossArcVolleyRecords];
extern BulletRecord Boss5ArcVolleyC[kBossArcVolleyRecords];
extern BulletRecord Boss5ArcVolleyD[kBossArcVolleyRecords];
extern BulletRecord Boss5ArcVolleyE[kBossArcVolleyRecords];
extern BulletRecord Boss5ArcVolleyF[kBossArcVolleyRecords];
extern BulletRecord Boss5ArcVolleyG[kBossArcVolleyRecords];
extern BulletRecord Boss5Spread2A[kBossSpread2Records];
extern BulletRecord Boss5Spread2B[kBossSpread2Records];
extern BulletRecord Boss5Spread2C[kBossSpread2Records];
extern BulletRecord Boss5Spread3A[kBossSpread3Records];
extern BulletRecord Boss5Spread3B[kBossSpread3Records];
extern BulletRecord Boss5Spread3C[kBossSpread3Records];
extern BulletRecord Boss5Spread3D[kBossSpread3Records];
extern BulletRecord Boss5Spread3E[kBossSpread3Records];
extern BulletRecord Boss5Spread4[kBossSpread4Records];
// Boss 6
extern BulletRecord Boss6TwinShotA[kBossTwinShotRecords];
extern BulletRecord Boss6TwinShotB[kBossTwinShotRecords];
extern BulletRecord Boss6ArcVolleyA[kBossArcVolleyRecords];
extern BulletRecord Boss6ArcVolleyB[kBossArcVolleyRecords];
extern BulletRecord Boss6ArcVolleyC[kBossArcVolleyRecords];
extern BulletRecord Boss6ArcVolleyD[kBossArcVolleyRecords];
extern BulletRecord Boss6ArcVolleyE[kBossArcVolleyRecords];
extern BulletRecord Boss6WideVolleyA[kBossWideVolleyRecords];
extern BulletRecord Boss6WideVolleyB[kBossWideVolleyRecords];
extern AimedBulletRecord Boss6Lightning6A[kBossLightning6Records];
extern AimedBulletRecord Boss6Lightning6B[kBossLightning6Records];
extern AimedBulletRecord Boss6Lightning6C[kBossLightning6Records];
extern AimedBulletRecord Boss6Lightning6D[kBossLightning6Records];
extern AimedBulletRecord Boss6Lightning6E[kBossLightning6Records];
extern AimedBulletRecord Boss6Lightning6F[kBossLightning6Records];
extern RingBulletRecord Boss6Ring30[kBossRing30Records];
extern BulletRecord Boss6Spread2A[kBossSpread2Records];
extern BulletRecord Boss6Spread2B[kBossSpread2Records];
extern BulletRecord Boss6Spread2C[kBossSpread2Records];
extern BulletRecord Boss6Spread3A[kBossSpread3Records];
extern BulletRecord Boss6Spread3B[kBossSpread3Records];
extern BulletRecord Boss6Spread3C[kBossSpread3Records];
extern BulletRecord Boss6Spread3D[kBossSpread3Records];
extern BulletRecord Boss6Spread3E[kBossSpread3Records];
extern BulletRecord Boss6Spread4[kBossSpread4Records];
// Boss 7
extern BulletRecord Boss7ColumnA[kBossColumnRecords];
extern BulletRecord Boss7ColumnB[kBossColumnRecords];
extern BulletRecord Boss7TwinShotA[kBossTwinShotRecords];
extern BulletRecord Boss7TwinShotB[kBossTwinShotRecords];
extern BulletRecord Boss7TwinShotC[kBossTwinShotRecords];
extern BulletRecord Boss7SplitPair[kBossSplitPairRecords];
extern RingBulletRecord Boss7Ring12A[kBossRing12Records];
extern RingBulletRecord Boss7Ring12B[kBossRing12Records];
extern BulletRecord Boss7ArcVolleyA[kBossArcVolleyRecords];
extern BulletRecord Boss7ArcVolleyB[kBossArcVolleyRecords];
extern BulletRecord Boss7ArcVolleyC[kBossArcVolleyRecords];
extern BulletRecord Boss7ArcVolleyD[kBossArcVolleyRecords];
extern BulletRecord Boss7ArcVolleyE[kBossArcVolleyRecords];
extern BulletRecord Boss7WideVolleyA[kBossWideVolleyRecords];
extern BulletRecord Boss7WideVolleyB[kBossWideVolleyRecords];
extern BulletRecord Boss7Spread2A[kBossSpread2Records];
extern BulletRecord Boss7Spread2B[kBossSpread2Records];
extern BulletRecord Boss7Spread2C[kBossSpread2Records];
extern BulletRecord Boss7Spread3A[kBossSpread3Records];
extern BulletRecord Boss7Spread3B[kBossSpread3Records];
extern BulletRecord Boss7Spread3C[kBossSpread3Records];
extern BulletRecord Boss7Spread3D[kBossSpread3Records];
extern BulletRecord Boss7Spread3E[kBossSpread3Records];
extern BulletRecord Boss7Spread4[kBossSpread4Records];
// Boss 8
extern BulletRecord Boss8ArcVolleyA[kBossArcVolleyRecords];
extern BulletRecord Boss8ArcVolleyB[kBossArcVolleyRecords];
extern BulletRecord Boss8ArcVolleyC[kBossArcVolleyRecords];
extern BulletRecord Boss8ArcVolleyD[kBossArcVolleyRecords];
extern BulletRecord Boss8ArcVolleyE[kBossArcVolleyRecords];
extern BulletRecord Boss8Spread2A[kBossSpread2Records];
extern BulletRecord Boss8Spread2B[kBossSpread2Records];
extern BulletRecord Boss8Spread2C[kBossSpread2Records];
extern BulletRecord Boss8Spread3A[kBossSpread3Records];
extern BulletRecord Boss8Spread3B[kBossSpread3Records];
extern BulletRecord Boss8Spread3C[kBossSpread3Records];
extern BulletRecord Boss8Spread3D[kBossSpread3Records];
extern BulletRecord Boss8Spread3E[kBossSpread3Records];
extern BulletRecord Boss8Spread4[kBossSpread4Records];
