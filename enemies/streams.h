// The small enemies' bullet streams: every routine the stage scripts and the enemy movers call.
//
// A stream is one fixed array of bullet records (enemies/bullets.h) with a Fire, a Move and a Draw
// routine named after the array; the scheduled streams also have a Spawn that arms one record. Every
// routine takes an int it ignores (the columns two), so the stage scripts can pass their loop index.
// The routines are one-line calls of a few shared rules, each stream's numbers being a row of data
// in enemies/streams.cpp. Every stream is an entry of ZAKO_STREAM_LIST (enemies/inventory.h), which
// names it once, under its family; the routines are declared from it here.
#pragma once
#include <cstdint>

#include "enemies/inventory.h"

#define ZAKO_DECLARE_STREAM(name, ...) \
    void Fire##name(int);              \
    void Move##name(int);              \
    void Draw##name(int);
#define ZAKO_DECLARE_COLUMN(name, ...) \
    void Fire##name(int, int);         \
    void Move##name(int, int);         \
    void Draw##name(int, int);
#define ZAKO_DECLARE_SPAWN_PAIR(name, ...) \
    ZAKO_DECLARE_STREAM(name)              \
    void Spawn##name(int record, int first);
#define ZAKO_DECLARE_SPAWN_ONE(name, ...) \
    ZAKO_DECLARE_STREAM(name)             \
    void Spawn##name(int record);

ZAKO_STREAM_LIST(ZAKO_DECLARE_STREAM, ZAKO_DECLARE_STREAM, ZAKO_DECLARE_COLUMN, ZAKO_DECLARE_STREAM,
                 ZAKO_DECLARE_STREAM, ZAKO_DECLARE_STREAM, ZAKO_DECLARE_STREAM, ZAKO_DECLARE_SPAWN_PAIR,
                 ZAKO_DECLARE_SPAWN_ONE, ZAKO_DECLARE_SPAWN_PAIR, ZAKO_DECLARE_STREAM)

#undef ZAKO_DECLARE_STREAM
#undef ZAKO_DECLARE_COLUMN
#undef ZAKO_DECLARE_SPAWN_PAIR
#undef ZAKO_DECLARE_SPAWN_ONE

// The aim rule: the direction, in radians, from a bullet to its aim point dx, dy away. It points as
// atan2(dy, dx) does, except that a point straight above or on the bullet gives straight up.
float ZakoAimAngle(float dx, float dy);
