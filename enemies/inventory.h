// The inventory of the small enemies: one row per type and one per bullet stream, each pointing at
// the global array the type or stream owns. The passes that must visit every type or stream (the
// reset, the collision pass, the bomb, the lock-on pass, the runner's state dump) walk these rows
// instead of naming the arrays one by one, so a type is listed once, here, and a stream once, in
// ZAKO_STREAM_LIST below, from which its row and its routines (enemies/streams.h) are made.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "bosses/inventory.h"
#include "enemies/bullet_arrays.h"
#include "enemies/records.h"

// The five slot layouts. Every layout has x, y, vx, vy, no-hit, active and dying words, at
// different places.
enum class SlotLayout : uint8_t { Common, J, K, Formation, Scripted };

// What the reset does to a slot beyond parking it.
enum class SlotReset : uint8_t {
    Common,          // counters cleared
    KeepSecond,      // the second counter is a spare only spawn writes, left alone
    Whole,           // every word cleared (J, K and the scripted types)
    Wave,            // U and X: the timers restart, the phase is left alone
    PhaseCurve,      // Y to AJ: the phase restarts too
    SingleScripted,  // AT: its own step and hit counters restart
};

// Whether an explosion step stops the enemy.
enum class SpeedZeroing : uint8_t { Always, Never, WhenBlended };

struct ZakoTypeRow {
    ZakoType type;
    const char* letters;  // "A" ... "AT"; "Spare" for the three slots of no type
    SlotLayout layout;
    void* slots;
    int count;
    SlotReset reset;
    float resetY;         // where the reset leaves the slots (x -500)
    float parkX;          // where the move routine parks a slot that leaves the field (y 500)
    bool drawTestsActive;
    SpeedZeroing speedZeroing;
    void (*kill)(int slot);  // the multi-slot types
    void (*killSingle)();    // the single types AK to AT
};

// A slot of any layout, seen through the words every pass reads.
struct SlotRef {
    unsigned char* base;
    const struct SlotOffsets* offsets;

    float& x() const;
    float& y() const;
    float& vx() const;
    float& vy() const;
    int32_t& noHit() const;
    int32_t& active() const;
    int32_t& dying() const;
    int32_t& explosionCycle() const;
};

SlotRef Slot(const ZakoTypeRow& row, int index);
void KillSlot(const ZakoTypeRow& row, int index);

// Types A to AT in letter order, with the spare slots after R where the reset visits them.
std::span<const ZakoTypeRow> ZakoTypes();
const ZakoTypeRow& ZakoTypeRowOf(ZakoType type);

// ---- Bullet streams -------------------------------------------------------------------------------

// Every stream, named once: each entry is the stream's array, the slots of the type that owns it
// and where the reset starts its records' animation, under the stream's family:
//   ShotParks      straight shots, one record per enemy slot, parked while a bomb is in progress
//   ShotFlies      straight shots, one record per enemy slot, flying on, and hitting, through a bomb
//   Column         type L's columns: a run of five bullets per enemy slot, falling at five speeds
//   AimedShot      one aimed bullet per enemy slot
//   Burst          a line of aimed bullets from one slot (Burst1 from slot 0, Burst2 from slot 1),
//                  each record parked on its own when it leaves the field or meets a bomb
//   StoppingBurst  bursts stopped as a whole, where they stand, when the slowest record leaves or a
//                  bomb comes
//   JKFan          timed 5-way fans whose scheduler arms the records itself (no Spawn routine)
//   Fan            timed 5-way fans armed through their Spawn(record, first)
//   Ring           the timed 12-way ring, armed through its Spawn(record)
//   Volley         timed pairs of large bullets falling from two guns, armed through Spawn(record, first)
//   Block          formations of four or six bullets dropped below a scripted enemy
// The entries follow their types in the order of ZakoTypes(), each type's in the order the reset
// visits them. Each use passes one macro per family, in the order above.
#define ZAKO_STREAM_LIST(ShotParks, ShotFlies, Column, AimedShot, Burst, StoppingBurst, JKFan, Fan, Ring, \
                         Volley, Block)                                                                   \
    AimedShot(ZakoDShot, ZakoD, UpTo9)                                                                    \
    AimedShot(ZakoEShot, ZakoE, UpTo9)                                                                    \
    AimedShot(ZakoFShot, ZakoF, UpTo9)                                                                    \
    AimedShot(ZakoGShot, ZakoG, Zero)                                                                     \
    AimedShot(ZakoHShot, ZakoH, Zero)                                                                     \
    ShotParks(ZakoIShot1, ZakoI, Zero) ShotParks(ZakoIShot2, ZakoI, Zero)                                 \
    ShotParks(ZakoIShot3, ZakoI, Zero)                                                                    \
    ShotParks(ZakoJShot1, ZakoJ, UpTo9) ShotParks(ZakoJShot2, ZakoJ, UpTo9)                               \
    ShotParks(ZakoJShot3, ZakoJ, UpTo9) Burst(ZakoJBurst1, ZakoJ, UpTo9)                                  \
    Burst(ZakoJBurst2, ZakoJ, UpTo9) JKFan(ZakoJFan, ZakoJ, Zero)                                         \
    ShotParks(ZakoKShot1, ZakoK, UpTo9) ShotParks(ZakoKShot2, ZakoK, UpTo9)                               \
    ShotParks(ZakoKShot3, ZakoK, UpTo9) Burst(ZakoKBurst1, ZakoK, UpTo9)                                  \
    Burst(ZakoKBurst2, ZakoK, UpTo9) JKFan(ZakoKFan, ZakoK, Zero)                                         \
    ShotParks(ZakoLShot1, ZakoL, UpTo9) ShotParks(ZakoLShot2, ZakoL, UpTo9)                               \
    ShotParks(ZakoLShot3, ZakoL, UpTo9) ShotParks(ZakoLShot4, ZakoL, UpTo9)                               \
    ShotParks(ZakoLShot5, ZakoL, UpTo9) Column(ZakoLColumn1, ZakoL, UpTo9)                                \
    Column(ZakoLColumn2, ZakoL, UpTo9) Column(ZakoLColumn3, ZakoL, UpTo9)                                 \
    Column(ZakoLColumn4, ZakoL, UpTo9) Column(ZakoLColumn5, ZakoL, UpTo9)                                 \
    ShotParks(ZakoMShot1, ZakoM, UpTo9) ShotParks(ZakoMShot2, ZakoM, UpTo9)                               \
    ShotParks(ZakoMShot3, ZakoM, UpTo9) Burst(ZakoMBurst1, ZakoM, UpTo9)                                  \
    Burst(ZakoMBurst2, ZakoM, UpTo9)                                                                      \
    ShotParks(ZakoNShot1, ZakoN, UpTo9) ShotParks(ZakoNShot2, ZakoN, UpTo9)                               \
    ShotParks(ZakoNShot3, ZakoN, UpTo9) Burst(ZakoNBurst1, ZakoN, UpTo9)                                  \
    Burst(ZakoNBurst2, ZakoN, UpTo9)                                                                      \
    ShotParks(ZakoOShot1, ZakoO, UpTo9) ShotParks(ZakoOShot2, ZakoO, UpTo9)                               \
    ShotParks(ZakoOShot3, ZakoO, UpTo9)                                                                   \
    ShotParks(ZakoPShot1, ZakoP, UpTo9) ShotParks(ZakoPShot2, ZakoP, UpTo9)                               \
    ShotParks(ZakoPShot3, ZakoP, UpTo9) ShotParks(ZakoPShot4, ZakoP, UpTo9)                               \
    ShotParks(ZakoPShot5, ZakoP, UpTo9)                                                                   \
    ShotFlies(ZakoQShot1, ZakoQ, UpTo9) ShotFlies(ZakoQShot2, ZakoQ, UpTo9)                               \
    ShotFlies(ZakoQShot3, ZakoQ, UpTo9) ShotFlies(ZakoQShot4, ZakoQ, UpTo9)                               \
    ShotFlies(ZakoQShot5, ZakoQ, UpTo9)                                                                   \
    ShotFlies(ZakoRShot1, ZakoR, UpTo9) ShotFlies(ZakoRShot2, ZakoR, UpTo9)                               \
    ShotFlies(ZakoRShot3, ZakoR, UpTo9) ShotFlies(ZakoRShot4, ZakoR, UpTo9)                               \
    ShotFlies(ZakoRShot5, ZakoR, UpTo9)                                                                   \
    ShotFlies(ZakoSShot1, ZakoS, UpTo9) ShotFlies(ZakoSShot2, ZakoS, UpTo9)                               \
    ShotFlies(ZakoSShot3, ZakoS, UpTo9) ShotFlies(ZakoSShot4, ZakoS, UpTo9)                               \
    ShotFlies(ZakoSShot5, ZakoS, UpTo9)                                                                   \
    ShotFlies(ZakoTShot1, ZakoT, UpTo9) ShotFlies(ZakoTShot2, ZakoT, UpTo9)                               \
    ShotFlies(ZakoTShot3, ZakoT, UpTo9) ShotFlies(ZakoTShot4, ZakoT, UpTo9)                               \
    ShotFlies(ZakoTShot5, ZakoT, UpTo9)                                                                   \
    ShotFlies(ZakoUShot1, ZakoU, UpTo9) ShotFlies(ZakoUShot2, ZakoU, UpTo9)                               \
    ShotFlies(ZakoUShot3, ZakoU, UpTo9) ShotFlies(ZakoUShot4, ZakoU, UpTo9)                               \
    ShotFlies(ZakoUShot5, ZakoU, UpTo9)                                                                   \
    ShotFlies(ZakoVShot1, ZakoV, UpTo9) ShotFlies(ZakoVShot2, ZakoV, UpTo9)                               \
    ShotFlies(ZakoVShot3, ZakoV, UpTo9) ShotFlies(ZakoVShot4, ZakoV, UpTo9)                               \
    ShotFlies(ZakoVShot5, ZakoV, UpTo9)                                                                   \
    ShotFlies(ZakoWShot1, ZakoW, UpTo9) ShotFlies(ZakoWShot2, ZakoW, UpTo9)                               \
    ShotFlies(ZakoWShot3, ZakoW, UpTo9) ShotFlies(ZakoWShot4, ZakoW, UpTo9)                               \
    ShotFlies(ZakoWShot5, ZakoW, UpTo9)                                                                   \
    ShotFlies(ZakoXShot1, ZakoX, UpTo9) ShotFlies(ZakoXShot2, ZakoX, UpTo9)                               \
    ShotFlies(ZakoXShot3, ZakoX, UpTo9) ShotFlies(ZakoXShot4, ZakoX, UpTo9)                               \
    ShotFlies(ZakoXShot5, ZakoX, UpTo9)                                                                   \
    Burst(ZakoYBurst1, ZakoY, UpTo9) Burst(ZakoYBurst2, ZakoY, UpTo9)                                     \
    Burst(ZakoZBurst1, ZakoZ, UpTo9) Burst(ZakoZBurst2, ZakoZ, UpTo9)                                     \
    Burst(ZakoAABurst1, ZakoAA, UpTo9) Burst(ZakoAABurst2, ZakoAA, UpTo9)                                 \
    Burst(ZakoABBurst1, ZakoAB, UpTo9) Burst(ZakoABBurst2, ZakoAB, UpTo9)                                 \
    AimedShot(ZakoACShot, ZakoAC, UpTo9)                                                                  \
    AimedShot(ZakoADShot, ZakoAD, UpTo9)                                                                  \
    AimedShot(ZakoAEShot, ZakoAE, UpTo9)                                                                  \
    AimedShot(ZakoAFShot, ZakoAF, UpTo9)                                                                  \
    StoppingBurst(ZakoAGBurst1, ZakoAG, UpTo9) StoppingBurst(ZakoAGBurst2, ZakoAG, UpTo9)                 \
    StoppingBurst(ZakoAHBurst1, ZakoAH, UpTo9) StoppingBurst(ZakoAHBurst2, ZakoAH, UpTo9)                 \
    Volley(ZakoALVolley1, ZakoAL, UpTo6) Volley(ZakoALVolley2, ZakoAL, UpTo6)                             \
    Fan(ZakoALFan1, ZakoAL, UpTo6) Fan(ZakoALFan2, ZakoAL, UpTo6) Fan(ZakoALFan3, ZakoAL, UpTo6)          \
    Volley(ZakoAMVolley1, ZakoAM, UpTo6) Volley(ZakoAMVolley2, ZakoAM, UpTo6)                             \
    Fan(ZakoAMFan, ZakoAM, UpTo6) Ring(ZakoAMRing, ZakoAM, UpTo6)                                         \
    Block(ZakoANBlock, ZakoAN, UpTo9)                                                                     \
    Block(ZakoAOBlock, ZakoAO, UpTo9)                                                                     \
    Block(ZakoAPBlock, ZakoAP, UpTo9)                                                                     \
    Block(ZakoAQBlock, ZakoAQ, UpTo9)                                                                     \
    Block(ZakoARBlock, ZakoAR, UpTo9)                                                                     \
    Block(ZakoASBlock, ZakoAS, UpTo9)                                                                     \
    Block(ZakoATBlock, ZakoAT, UpTo9)

#define ZAKO_ALL_STREAMS(X) ZAKO_STREAM_LIST(X, X, X, X, X, X, X, X, X, X, X)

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

// A stream's array, as every pass over bullets sees it, with what the stream's bullets do and the
// routines the stage scripts call by name (a column's, which take two ints, through one-int adapters).
struct ZakoStreamRow : BulletArrayRow {
    ZakoStreamKind kind;
    ZakoBombEffect bomb;
    void (*fire)(int);  // the Fire routine (the scheduler of a timed stream)
    void (*move)(int);
    void (*draw)(int);
};

#define ZAKO_STREAM_INDEX(name, ...) k##name##Stream,
enum ZakoStreamIndex : int32_t { ZAKO_ALL_STREAMS(ZAKO_STREAM_INDEX) kZakoStreamCount };
#undef ZAKO_STREAM_INDEX

// Every stream in the list's order, indexed by ZakoStreamIndex (ZakoStreams()[kZakoFShotStream]).
std::span<const ZakoStreamRow> ZakoStreams();

// ---- Every bullet array ---------------------------------------------------------------------------

// Visits the small enemies' streams, then the bosses' patterns.
template <class Visit>
void ForEachBulletArray(Visit visit) {
    for (const BulletArrayRow& row : ZakoStreams()) visit(row);
    for (const BulletArrayRow& row : BossPatternArrays()) visit(row);
}
