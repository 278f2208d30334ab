// The eight bosses' own routines and the two calls the stage frame makes into their attack
// schedules and patterns. Bosses are numbered by their pictures, not by the stage they fight in.
#pragma once
#include <span>

#include "state/boss_inventory.h"

void OnBoss1Hit();
void OnBoss2Hit();
void OnBoss3Hit();
void OnBoss4Hit();
void OnBoss5Hit();
void OnBoss6Hit();
void OnBoss7Hit();
void OnBoss8Hit();

void MoveBoss1();
void MoveBoss2();
void MoveBoss3();
void MoveBoss4();
void MoveBoss5();
void MoveBoss6();
void MoveBoss7();
void MoveBoss8();

void DrawBoss1();
void DrawBoss2();
void DrawBoss3();
void DrawBoss4();
void DrawBoss5();
void DrawBoss6();
void DrawBoss7();
void DrawBoss8();

void DestroyBoss1();
void DestroyBoss2();
void DestroyBoss3();
void DestroyBoss4();
void DestroyBoss5();
void DestroyBoss6();
void DestroyBoss7();
void DestroyBoss8();

// Tests every window of boss `boss`'s (1 to 8) attack schedule against its attackCounter, which the
// stage frame has already advanced, and calls the operations of the open windows in table order.
// The stage frame applies the counter's wrap afterwards.
void RunBossAttackSchedule(int boss);

// The patterns a stage moves and draws every frame, named by id. A stage that fights a pair of bosses
// shares lists with the other stage of the pair, hence several lists.
struct BossPatternLists {
    std::span<const BossPattern> lists[3];
    std::span<const BossPattern> extraMoves = {};  // moved a second time in extra mode
};

// Each list in turn, every pattern's Move then its Draw; then, in extra mode, a second Move of each
// pattern of the extra list.
void MoveAndDrawBossPatterns(const BossPatternLists& patterns);
