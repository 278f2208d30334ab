// The inventory of the bosses: a row per boss with its record and the arrays of its destruction
// and its homing sets, and a row per attack-pattern array. The reset, the runner's state dump and
// the passes over every boss walk these rows.
#pragma once
#include <span>

#include "bosses/records.h"
#include "enemies/inventory.h"
#include "homing/records.h"

struct BossRow {
    const char* name;  // "Boss1" ... "Boss8"
    BossRecord* record;
    float startHp;
    BlastRecord* smallBlasts;
    BlastRecord* bigBlasts;
};

// Bosses 1 to 8 in number order.
std::span<const BossRow> Bosses();

// Every attack-pattern array, in the reset's order: boss by boss, each boss's turn also covering
// boss 7's first two twin shots and its columns (in boss 2's turn) and boss 3's second thirty-ring
// (in boss 8's). A row's owner is the boss whose turn resets it.
std::span<const BulletArrayRow> BossPatternArrays();
