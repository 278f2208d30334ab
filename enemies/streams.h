// The small enemies' bullet streams: every routine the stage scripts and the enemy movers call, and
// an inventory with one row per stream.
//
// A stream is one fixed array of bullet records (enemies/bullets.h) with a Fire, a Move and a Draw
// routine named after the array; the scheduled streams also have a Spawn that arms one record. Every
// routine takes an int it ignores (the columns two), so the stage scripts can pass their loop index.
// The routines are one-line calls of a few shared rules, each stream's numbers being a row of data
// in enemies/streams.cpp; the lists below name every stream once, grouped by the rule it follows.
#pragma once
#include <cstdint>

// ---- The streams, by family -------------------------------------------------------------------------

// Straight shots, one record per enemy slot; parked while a bomb is in progress.
#define ZAKO_SHOT_STREAMS_I_TO_P(X)                                                       \
    X(ZakoIShot1) X(ZakoIShot2) X(ZakoIShot3)                                             \
    X(ZakoJShot1) X(ZakoJShot2) X(ZakoJShot3)                                             \
    X(ZakoKShot1) X(ZakoKShot2) X(ZakoKShot3)                                             \
    X(ZakoLShot1) X(ZakoLShot2) X(ZakoLShot3) X(ZakoLShot4) X(ZakoLShot5)                 \
    X(ZakoMShot1) X(ZakoMShot2) X(ZakoMShot3)                                             \
    X(ZakoNShot1) X(ZakoNShot2) X(ZakoNShot3)                                             \
    X(ZakoOShot1) X(ZakoOShot2) X(ZakoOShot3)                                             \
    X(ZakoPShot1) X(ZakoPShot2) X(ZakoPShot3) X(ZakoPShot4) X(ZakoPShot5)

// Straight shots, one record per enemy slot; they fly on, and hit, through a bomb.
#define ZAKO_SHOT_STREAMS_Q_TO_X(X)                                                       \
    X(ZakoQShot1) X(ZakoQShot2) X(ZakoQShot3) X(ZakoQShot4) X(ZakoQShot5)                 \
    X(ZakoRShot1) X(ZakoRShot2) X(ZakoRShot3) X(ZakoRShot4) X(ZakoRShot5)                 \
    X(ZakoSShot1) X(ZakoSShot2) X(ZakoSShot3) X(ZakoSShot4) X(ZakoSShot5)                 \
    X(ZakoTShot1) X(ZakoTShot2) X(ZakoTShot3) X(ZakoTShot4) X(ZakoTShot5)                 \
    X(ZakoUShot1) X(ZakoUShot2) X(ZakoUShot3) X(ZakoUShot4) X(ZakoUShot5)                 \
    X(ZakoVShot1) X(ZakoVShot2) X(ZakoVShot3) X(ZakoVShot4) X(ZakoVShot5)                 \
    X(ZakoWShot1) X(ZakoWShot2) X(ZakoWShot3) X(ZakoWShot4) X(ZakoWShot5)                 \
    X(ZakoXShot1) X(ZakoXShot2) X(ZakoXShot3) X(ZakoXShot4) X(ZakoXShot5)

// Type L's columns: a run of five bullets per enemy slot, falling at five speeds.
#define ZAKO_COLUMN_STREAMS(X) \
    X(ZakoLColumn1) X(ZakoLColumn2) X(ZakoLColumn3) X(ZakoLColumn4) X(ZakoLColumn5)

// One aimed bullet per enemy slot.
#define ZAKO_AIMED_SHOT_STREAMS(X)                                                        \
    X(ZakoDShot) X(ZakoEShot) X(ZakoFShot) X(ZakoGShot) X(ZakoHShot)                      \
    X(ZakoACShot) X(ZakoADShot) X(ZakoAEShot) X(ZakoAFShot)

// A line of aimed bullets from one slot (Burst1 from slot 0, Burst2 from slot 1), each record
// parked on its own when it leaves the field or meets a bomb.
#define ZAKO_BURST_STREAMS(X)                                                             \
    X(ZakoJBurst1) X(ZakoJBurst2) X(ZakoKBurst1) X(ZakoKBurst2)                           \
    X(ZakoMBurst1) X(ZakoMBurst2) X(ZakoNBurst1) X(ZakoNBurst2)                           \
    X(ZakoYBurst1) X(ZakoYBurst2) X(ZakoZBurst1) X(ZakoZBurst2)                           \
    X(ZakoAABurst1) X(ZakoAABurst2) X(ZakoABBurst1) X(ZakoABBurst2)

// Bursts stopped as a whole, where they stand, when the slowest record leaves or a bomb comes.
#define ZAKO_STOPPING_BURST_STREAMS(X) \
    X(ZakoAGBurst1) X(ZakoAGBurst2) X(ZakoAHBurst1) X(ZakoAHBurst2)

// Timed 5-way fans whose scheduler arms the records itself (no Spawn routine).
#define ZAKO_JK_FAN_STREAMS(X) X(ZakoJFan) X(ZakoKFan)

// Timed 5-way fans armed through their Spawn(record, first).
#define ZAKO_FAN_STREAMS(X) X(ZakoALFan1) X(ZakoALFan2) X(ZakoALFan3) X(ZakoAMFan)

// The timed 12-way ring, armed through its Spawn(record).
#define ZAKO_RING_STREAMS(X) X(ZakoAMRing)

// Timed pairs of large bullets falling from two guns, armed through their Spawn(record, first).
#define ZAKO_VOLLEY_STREAMS(X) \
    X(ZakoALVolley1) X(ZakoALVolley2) X(ZakoAMVolley1) X(ZakoAMVolley2)

// Formations of four or six bullets dropped below a scripted enemy.
#define ZAKO_BLOCK_STREAMS(X)                                                             \
    X(ZakoANBlock) X(ZakoAOBlock) X(ZakoAPBlock) X(ZakoAQBlock)                           \
    X(ZakoARBlock) X(ZakoASBlock) X(ZakoATBlock)

// Every stream, in inventory order.
#define ZAKO_ALL_STREAMS(X)                                                              \
    ZAKO_SHOT_STREAMS_I_TO_P(X) ZAKO_SHOT_STREAMS_Q_TO_X(X) ZAKO_COLUMN_STREAMS(X)       \
    ZAKO_AIMED_SHOT_STREAMS(X) ZAKO_BURST_STREAMS(X) ZAKO_STOPPING_BURST_STREAMS(X)      \
    ZAKO_JK_FAN_STREAMS(X) ZAKO_FAN_STREAMS(X) ZAKO_RING_STREAMS(X)                      \
    ZAKO_VOLLEY_STREAMS(X) ZAKO_BLOCK_STREAMS(X)

// ---- The routines -----------------------------------------------------------------------------------

#define ZAKO_DECLARE_STREAM(name) \
    void Fire##name(int);         \
    void Move##name(int);         \
    void Draw##name(int);
#define ZAKO_DECLARE_COLUMN(name) \
    void Fire##name(int, int);    \
    void Move##name(int, int);    \
    void Draw##name(int, int);
#define ZAKO_DECLARE_SPAWN_PAIR(name) void Spawn##name(int record, int first);
#define ZAKO_DECLARE_SPAWN_ONE(name) void Spawn##name(int record);

ZAKO_SHOT_STREAMS_I_TO_P(ZAKO_DECLARE_STREAM)
ZAKO_SHOT_STREAMS_Q_TO_X(ZAKO_DECLARE_STREAM)
ZAKO_COLUMN_STREAMS(ZAKO_DECLARE_COLUMN)
ZAKO_AIMED_SHOT_STREAMS(ZAKO_DECLARE_STREAM)
ZAKO_BURST_STREAMS(ZAKO_DECLARE_STREAM)
ZAKO_STOPPING_BURST_STREAMS(ZAKO_DECLARE_STREAM)
ZAKO_JK_FAN_STREAMS(ZAKO_DECLARE_STREAM)
ZAKO_FAN_STREAMS(ZAKO_DECLARE_STREAM)
ZAKO_FAN_STREAMS(ZAKO_DECLARE_SPAWN_PAIR)
ZAKO_RING_STREAMS(ZAKO_DECLARE_STREAM)
ZAKO_RING_STREAMS(ZAKO_DECLARE_SPAWN_ONE)
ZAKO_VOLLEY_STREAMS(ZAKO_DECLARE_STREAM)
ZAKO_VOLLEY_STREAMS(ZAKO_DECLARE_SPAWN_PAIR)
ZAKO_BLOCK_STREAMS(ZAKO_DECLARE_STREAM)

#undef ZAKO_DECLARE_STREAM
#undef ZAKO_DECLARE_COLUMN
#undef ZAKO_DECLARE_SPAWN_PAIR
#undef ZAKO_DECLARE_SPAWN_ONE

// The aim rule: the direction, in radians, from a bullet to its aim point dx, dy away. It points as
// atan2(dy, dx) does, except that a point straight above or on the bullet gives straight up.
float ZakoAimAngle(float dx, float dy);

// ---- The inventory ----------------------------------------------------------------------------------

// Which record layout of enemies/bullets.h a stream's array holds.
enum class ZakoRecordLayout : int32_t { Bullet, Aimed, ShortAimed, Ring, FanJK };

enum class ZakoStreamKind : int32_t {
    Shot,       // straight, one record per slot
    Column,     // straight runs of five per slot
    AimedShot,  // one aimed bullet per slot
    Burst,      // a line of aimed bullets from one slot
    Fan,        // timed 5-way aimed fans
    Ring,       // timed 12-way aimed ring
    Volley,     // timed falling pairs
    Block,      // falling formation below a scripted enemy
};

// What a bomb in progress does to the stream's bullets.
enum class ZakoBombEffect : int32_t {
    Parks,    // every record is taken out of flight and parked on every Move
    Stops,    // every record is taken out of flight where it stands, still drawn and still harmful
    Ignored,  // the bullets fly on and keep hitting
};

struct ZakoStreamInfo {
    const char* name;        // the array's name, "ZakoFShot"
    void* records;           // the array's first record, of the layout below
    int32_t recordCount;     // every record of the array (a column: its three runs of five)
    ZakoRecordLayout layout;
    ZakoStreamKind kind;
    ZakoBombEffect bomb;
    void (*fire)(int);       // the Fire routine (the scheduler of a timed stream)
    void (*move)(int);
    void (*draw)(int);
};

#define ZAKO_STREAM_INDEX(name) k##name##Stream,
enum ZakoStreamIndex : int32_t { ZAKO_ALL_STREAMS(ZAKO_STREAM_INDEX) kZakoStreamCount };
#undef ZAKO_STREAM_INDEX

// One row per stream, indexed by ZakoStreamIndex (ZakoStreamInventory[kZakoFShotStream]): what each
// stream's bullets are and do. enemies/inventory.h keeps the rows the reset and the state dump walk.
extern const ZakoStreamInfo ZakoStreamInventory[kZakoStreamCount];
