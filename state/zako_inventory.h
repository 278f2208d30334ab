// The inventory of the small enemies: a row per type and a row per bullet stream, each naming the
// global array the type or stream owns, by the type's or the stream's id. The passes that must visit
// every type or stream (the reset, the runner's state dump) walk these rows instead of naming the
// arrays one by one; the collision pass, the bomb and the lock-on pass walk tables of their own, each
// row of which finds its type's slots here by the type's id. The rows name records only; the
// routines of a type or stream are rows of their own tables, under the same ids (the kill routines in
// enemies/kill.h, the stream routines in enemies/streams.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "state/boss_inventory.h"
#include "state/bullet_arrays.h"
#include "state/park.h"
#include "state/table_checks.h"
#include "state/zako_bullets.h"
#include "state/zako_records.h"

// ---- Types ----------------------------------------------------------------------------------------

// The five slot layouts. Every layout has x, y, vx, vy, no-hit, active and dying words, at
// different places.
enum class SlotLayout : uint8_t { Common, J, K, Formation, Scripted };

constexpr SlotLayout SlotLayoutOf(const ZakoRecord*) { return SlotLayout::Common; }
constexpr SlotLayout SlotLayoutOf(const ZakoRecordJ*) { return SlotLayout::J; }
constexpr SlotLayout SlotLayoutOf(const ZakoRecordK*) { return SlotLayout::K; }
constexpr SlotLayout SlotLayoutOf(const FormationZakoRecord*) { return SlotLayout::Formation; }
constexpr SlotLayout SlotLayoutOf(const ScriptedZakoRecord*) { return SlotLayout::Scripted; }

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

// A type's row, indexed by ZakoType:
//   type             the row's id
//   letters          "A" ... "AT", "Spare" for the three slots of no type: the runner's name for it
//   layout           the record layout of its slots
//   slots, count     its slot array
//   reset            what the reset clears beyond parking a slot
//   resetY           where the reset leaves the slots (at kParkX): kParkY, or -500 for the types
//                    that start a stage above the field rather than below it (I, L and Y to AJ)
//   parkX            where the move parks a slot that leaves the field (at kParkY)
//   drawTestsActive  the draw draws and explodes only the active slots
//   speedZeroing     whether an explosion step sets vx and vy to 0
struct ZakoTypeRow {
    ZakoType type;
    const char* letters;
    SlotLayout layout;
    void* slots;
    int count;
    SlotReset reset;
    float resetY;
    float parkX;
    bool drawTestsActive;
    SpeedZeroing speedZeroing;
};

inline constexpr ZakoTypeRow kZakoTypes[] = {
    {.type = ZakoType::A,     .letters = "A",     .layout = SlotLayout::Common,    .slots = ZakoA,
     .count = kZakoASlots,     .reset = SlotReset::Common,         .resetY = kParkY, .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::Always},
    {.type = ZakoType::B,     .letters = "B",     .layout = SlotLayout::Common,    .slots = ZakoB,
     .count = kZakoBSlots,     .reset = SlotReset::Common,         .resetY = kParkY, .parkX = 280,
     .drawTestsActive = true,  .speedZeroing = SpeedZeroing::Never},
    {.type = ZakoType::C,     .letters = "C",     .layout = SlotLayout::Common,    .slots = ZakoC,
     .count = kZakoCSlots,     .reset = SlotReset::Common,         .resetY = kParkY, .parkX = 270,
     .drawTestsActive = true,  .speedZeroing = SpeedZeroing::Never},
    {.type = ZakoType::D,     .letters = "D",     .layout = SlotLayout::Common,    .slots = ZakoD,
     .count = kZakoDSlots,     .reset = SlotReset::KeepSecond,     .resetY = kParkY, .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::Always},
    {.type = ZakoType::E,     .letters = "E",     .layout = SlotLayout::Common,    .slots = ZakoE,
     .count = kZakoESlots,     .reset = SlotReset::KeepSecond,     .resetY = kParkY, .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::Always},
    {.type = ZakoType::F,     .letters = "F",     .layout = SlotLayout::Common,    .slots = ZakoF,
     .count = kZakoFSlots,     .reset = SlotReset::Common,         .resetY = kParkY, .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::Always},
    {.type = ZakoType::G,     .letters = "G",     .layout = SlotLayout::Common,    .slots = ZakoG,
     .count = kZakoGSlots,     .reset = SlotReset::KeepSecond,     .resetY = kParkY, .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::Always},
    {.type = ZakoType::H,     .letters = "H",     .layout = SlotLayout::Common,    .slots = ZakoH,
     .count = kZakoHSlots,     .reset = SlotReset::KeepSecond,     .resetY = kParkY, .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::Always},
    {.type = ZakoType::I,     .letters = "I",     .layout = SlotLayout::Common,    .slots = ZakoI,
     .count = kZakoISlots,     .reset = SlotReset::KeepSecond,     .resetY = -500,   .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::Always},
    {.type = ZakoType::J,     .letters = "J",     .layout = SlotLayout::J,         .slots = ZakoJ,
     .count = kZakoJSlots,     .reset = SlotReset::Whole,          .resetY = kParkY, .parkX = 280,
     .drawTestsActive = true,  .speedZeroing = SpeedZeroing::Always},
    {.type = ZakoType::K,     .letters = "K",     .layout = SlotLayout::K,         .slots = ZakoK,
     .count = kZakoKSlots,     .reset = SlotReset::Whole,          .resetY = kParkY, .parkX = 280,
     .drawTestsActive = true,  .speedZeroing = SpeedZeroing::Always},
    {.type = ZakoType::L,     .letters = "L",     .layout = SlotLayout::Common,    .slots = ZakoL,
     .count = kZakoLSlots,     .reset = SlotReset::Common,         .resetY = -500,   .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::Always},
    {.type = ZakoType::M,     .letters = "M",     .layout = SlotLayout::Common,    .slots = ZakoM,
     .count = kZakoMSlots,     .reset = SlotReset::Common,         .resetY = kParkY, .parkX = 280,
     .drawTestsActive = true,  .speedZeroing = SpeedZeroing::Always},
    {.type = ZakoType::N,     .letters = "N",     .layout = SlotLayout::Common,    .slots = ZakoN,
     .count = kZakoNSlots,     .reset = SlotReset::Common,         .resetY = kParkY, .parkX = 280,
     .drawTestsActive = true,  .speedZeroing = SpeedZeroing::Always},
    {.type = ZakoType::O,     .letters = "O",     .layout = SlotLayout::Common,    .slots = ZakoO,
     .count = kZakoOSlots,     .reset = SlotReset::Common,         .resetY = kParkY, .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::Always},
    {.type = ZakoType::P,     .letters = "P",     .layout = SlotLayout::Common,    .slots = ZakoP,
     .count = kZakoPSlots,     .reset = SlotReset::Common,         .resetY = kParkY, .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::Always},
    {.type = ZakoType::Q,     .letters = "Q",     .layout = SlotLayout::Common,    .slots = ZakoQ,
     .count = kZakoQSlots,     .reset = SlotReset::Common,         .resetY = kParkY, .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::Never},
    {.type = ZakoType::R,     .letters = "R",     .layout = SlotLayout::Common,    .slots = ZakoR,
     .count = kZakoRSlots,     .reset = SlotReset::Common,         .resetY = kParkY, .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::Never},
    {.type = ZakoType::Spare, .letters = "Spare", .layout = SlotLayout::Common,    .slots = ZakoSpare,
     .count = kZakoSpareSlots, .reset = SlotReset::Common,         .resetY = kParkY, .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::Never},
    {.type = ZakoType::S,     .letters = "S",     .layout = SlotLayout::Common,    .slots = ZakoS,
     .count = kZakoSSlots,     .reset = SlotReset::Common,         .resetY = kParkY, .parkX = 275,
     .drawTestsActive = true,  .speedZeroing = SpeedZeroing::Never},
    {.type = ZakoType::T,     .letters = "T",     .layout = SlotLayout::Common,    .slots = ZakoT,
     .count = kZakoTSlots,     .reset = SlotReset::Common,         .resetY = kParkY, .parkX = 275,
     .drawTestsActive = true,  .speedZeroing = SpeedZeroing::Never},
    {.type = ZakoType::U,     .letters = "U",     .layout = SlotLayout::Formation, .slots = ZakoU,
     .count = kZakoUSlots,     .reset = SlotReset::Wave,           .resetY = kParkY, .parkX = kParkX,
     .drawTestsActive = true,  .speedZeroing = SpeedZeroing::Never},
    {.type = ZakoType::V,     .letters = "V",     .layout = SlotLayout::Common,    .slots = ZakoV,
     .count = kZakoVSlots,     .reset = SlotReset::Common,         .resetY = kParkY, .parkX = 275,
     .drawTestsActive = true,  .speedZeroing = SpeedZeroing::Never},
    {.type = ZakoType::W,     .letters = "W",     .layout = SlotLayout::Common,    .slots = ZakoW,
     .count = kZakoWSlots,     .reset = SlotReset::Common,         .resetY = kParkY, .parkX = 275,
     .drawTestsActive = true,  .speedZeroing = SpeedZeroing::Always},
    {.type = ZakoType::X,     .letters = "X",     .layout = SlotLayout::Formation, .slots = ZakoX,
     .count = kZakoXSlots,     .reset = SlotReset::Wave,           .resetY = kParkY, .parkX = kParkX,
     .drawTestsActive = true,  .speedZeroing = SpeedZeroing::Always},
    {.type = ZakoType::Y,     .letters = "Y",     .layout = SlotLayout::Formation, .slots = ZakoY,
     .count = kZakoYSlots,     .reset = SlotReset::PhaseCurve,     .resetY = -500,   .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::Always},
    {.type = ZakoType::Z,     .letters = "Z",     .layout = SlotLayout::Formation, .slots = ZakoZ,
     .count = kZakoZSlots,     .reset = SlotReset::PhaseCurve,     .resetY = -500,   .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::Always},
    {.type = ZakoType::AA,    .letters = "AA",    .layout = SlotLayout::Formation, .slots = ZakoAA,
     .count = kZakoAASlots,    .reset = SlotReset::PhaseCurve,     .resetY = -500,   .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::Always},
    {.type = ZakoType::AB,    .letters = "AB",    .layout = SlotLayout::Formation, .slots = ZakoAB,
     .count = kZakoABSlots,    .reset = SlotReset::PhaseCurve,     .resetY = -500,   .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::Always},
    {.type = ZakoType::AC,    .letters = "AC",    .layout = SlotLayout::Formation, .slots = ZakoAC,
     .count = kZakoACSlots,    .reset = SlotReset::PhaseCurve,     .resetY = -500,   .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::WhenBlended},
    {.type = ZakoType::AD,    .letters = "AD",    .layout = SlotLayout::Formation, .slots = ZakoAD,
     .count = kZakoADSlots,    .reset = SlotReset::PhaseCurve,     .resetY = -500,   .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::WhenBlended},
    {.type = ZakoType::AE,    .letters = "AE",    .layout = SlotLayout::Formation, .slots = ZakoAE,
     .count = kZakoAESlots,    .reset = SlotReset::PhaseCurve,     .resetY = -500,   .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::WhenBlended},
    {.type = ZakoType::AF,    .letters = "AF",    .layout = SlotLayout::Formation, .slots = ZakoAF,
     .count = kZakoAFSlots,    .reset = SlotReset::PhaseCurve,     .resetY = -500,   .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::WhenBlended},
    {.type = ZakoType::AG,    .letters = "AG",    .layout = SlotLayout::Formation, .slots = ZakoAG,
     .count = kZakoAGSlots,    .reset = SlotReset::PhaseCurve,     .resetY = -500,   .parkX = 260,
     .drawTestsActive = true,  .speedZeroing = SpeedZeroing::WhenBlended},
    {.type = ZakoType::AH,    .letters = "AH",    .layout = SlotLayout::Formation, .slots = ZakoAH,
     .count = kZakoAHSlots,    .reset = SlotReset::PhaseCurve,     .resetY = -500,   .parkX = 260,
     .drawTestsActive = true,  .speedZeroing = SpeedZeroing::WhenBlended},
    {.type = ZakoType::AI,    .letters = "AI",    .layout = SlotLayout::Formation, .slots = ZakoAI,
     .count = kZakoAISlots,    .reset = SlotReset::PhaseCurve,     .resetY = -500,   .parkX = 260,
     .drawTestsActive = true,  .speedZeroing = SpeedZeroing::WhenBlended},
    {.type = ZakoType::AJ,    .letters = "AJ",    .layout = SlotLayout::Formation, .slots = ZakoAJ,
     .count = kZakoAJSlots,    .reset = SlotReset::PhaseCurve,     .resetY = -500,   .parkX = 260,
     .drawTestsActive = true,  .speedZeroing = SpeedZeroing::WhenBlended},
    {.type = ZakoType::AK,    .letters = "AK",    .layout = SlotLayout::Common,    .slots = ZakoAK,
     .count = kZakoAKSlots,    .reset = SlotReset::Common,         .resetY = kParkY, .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::Never},
    {.type = ZakoType::AL,    .letters = "AL",    .layout = SlotLayout::Common,    .slots = ZakoAL,
     .count = kZakoALSlots,    .reset = SlotReset::Common,         .resetY = kParkY, .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::Never},
    {.type = ZakoType::AM,    .letters = "AM",    .layout = SlotLayout::Common,    .slots = ZakoAM,
     .count = kZakoAMSlots,    .reset = SlotReset::Common,         .resetY = kParkY, .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::Never},
    {.type = ZakoType::AN,    .letters = "AN",    .layout = SlotLayout::Scripted,  .slots = ZakoAN,
     .count = kZakoANSlots,    .reset = SlotReset::Whole,          .resetY = kParkY, .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::Never},
    {.type = ZakoType::AO,    .letters = "AO",    .layout = SlotLayout::Scripted,  .slots = ZakoAO,
     .count = kZakoAOSlots,    .reset = SlotReset::Whole,          .resetY = kParkY, .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::Never},
    {.type = ZakoType::AP,    .letters = "AP",    .layout = SlotLayout::Scripted,  .slots = ZakoAP,
     .count = kZakoAPSlots,    .reset = SlotReset::Whole,          .resetY = kParkY, .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::Never},
    {.type = ZakoType::AQ,    .letters = "AQ",    .layout = SlotLayout::Scripted,  .slots = ZakoAQ,
     .count = kZakoAQSlots,    .reset = SlotReset::Whole,          .resetY = kParkY, .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::Never},
    {.type = ZakoType::AR,    .letters = "AR",    .layout = SlotLayout::Scripted,  .slots = ZakoAR,
     .count = kZakoARSlots,    .reset = SlotReset::Whole,          .resetY = kParkY, .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::Never},
    {.type = ZakoType::AS,    .letters = "AS",    .layout = SlotLayout::Scripted,  .slots = ZakoAS,
     .count = kZakoASSlots,    .reset = SlotReset::Whole,          .resetY = kParkY, .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::Never},
    {.type = ZakoType::AT,    .letters = "AT",    .layout = SlotLayout::Formation, .slots = ZakoAT,
     .count = kZakoATSlots,    .reset = SlotReset::SingleScripted, .resetY = kParkY, .parkX = kParkX,
     .drawTestsActive = false, .speedZeroing = SpeedZeroing::Never},
};
static_assert(EveryRowInIdOrder(kZakoTypes, &ZakoTypeRow::type));

constexpr const ZakoTypeRow& ZakoTypeRowOf(ZakoType type) { return kZakoTypes[static_cast<int>(type)]; }
// Types A to AT in letter order, with the spare slots after R where the reset visits them.
constexpr std::span<const ZakoTypeRow> ZakoTypes() { return kZakoTypes; }

// A slot of any layout, seen through the words that the passes over every type read or write.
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
};

SlotRef Slot(const ZakoTypeRow& row, int index);

// ---- Bullet streams -------------------------------------------------------------------------------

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

// A stream's row, indexed by ZakoStream: its array as every pass over bullets sees it (the name, the
// records, where the reset starts their animation, the slots of the type whose turn of the reset
// resets them), then
//   stream  the row's id
//   kind    the family its rule is
//   bomb    what its bullets do while a bomb runs
struct ZakoStreamRow : BulletArrayRow {
    ZakoStream stream;
    ZakoStreamKind kind;
    ZakoBombEffect bomb;
};

// The families, each a kind of rule and what a bomb does to its bullets:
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
enum class ZakoStreamFamily : uint8_t {
    ShotParks, ShotFlies, Column, AimedShot, Burst, StoppingBurst, JKFan, Fan, Ring, Volley, Block,
};

constexpr ZakoStreamKind KindOf(ZakoStreamFamily family) {
    switch (family) {
    case ZakoStreamFamily::ShotParks:
    case ZakoStreamFamily::ShotFlies: return ZakoStreamKind::Shot;
    case ZakoStreamFamily::Column: return ZakoStreamKind::Column;
    case ZakoStreamFamily::AimedShot: return ZakoStreamKind::AimedShot;
    case ZakoStreamFamily::Burst:
    case ZakoStreamFamily::StoppingBurst: return ZakoStreamKind::Burst;
    case ZakoStreamFamily::JKFan:
    case ZakoStreamFamily::Fan: return ZakoStreamKind::Fan;
    case ZakoStreamFamily::Ring: return ZakoStreamKind::Ring;
    case ZakoStreamFamily::Volley: return ZakoStreamKind::Volley;
    case ZakoStreamFamily::Block: return ZakoStreamKind::Block;
    }
    return ZakoStreamKind::Shot;
}
constexpr ZakoBombEffect BombEffectOf(ZakoStreamFamily family) {
    if (family == ZakoStreamFamily::ShotFlies) return ZakoBombEffect::Ignored;
    if (family == ZakoStreamFamily::StoppingBurst) return ZakoBombEffect::Stops;
    return ZakoBombEffect::Parks;
}

template <class Records>
constexpr ZakoStreamRow StreamRow(ZakoStreamFamily family, ZakoStream stream, const char* name, Records& records,
                                  const void* owner, StartFrame start) {
    return {BulletArray(name, records, start, false, owner), stream, KindOf(family), BombEffectOf(family)};
}

// The families' short names are in scope for the table only.
namespace zako_stream_rows {

using enum ZakoStreamFamily;

// Each row: the family, the stream, its name for the runner, its array, the slots of the type that
// owns it, where the reset starts its records' animation.
inline constexpr ZakoStreamRow kRows[] = {
    StreamRow(AimedShot,     ZakoStream::ZakoDShot,     "ZakoDShot",     ZakoDShot,     ZakoD,  StartFrame::UpTo9),
    StreamRow(AimedShot,     ZakoStream::ZakoEShot,     "ZakoEShot",     ZakoEShot,     ZakoE,  StartFrame::UpTo9),
    StreamRow(AimedShot,     ZakoStream::ZakoFShot,     "ZakoFShot",     ZakoFShot,     ZakoF,  StartFrame::UpTo9),
    StreamRow(AimedShot,     ZakoStream::ZakoGShot,     "ZakoGShot",     ZakoGShot,     ZakoG,  StartFrame::Zero),
    StreamRow(AimedShot,     ZakoStream::ZakoHShot,     "ZakoHShot",     ZakoHShot,     ZakoH,  StartFrame::Zero),
    StreamRow(ShotParks,     ZakoStream::ZakoIShot1,    "ZakoIShot1",    ZakoIShot1,    ZakoI,  StartFrame::Zero),
    StreamRow(ShotParks,     ZakoStream::ZakoIShot2,    "ZakoIShot2",    ZakoIShot2,    ZakoI,  StartFrame::Zero),
    StreamRow(ShotParks,     ZakoStream::ZakoIShot3,    "ZakoIShot3",    ZakoIShot3,    ZakoI,  StartFrame::Zero),
    StreamRow(ShotParks,     ZakoStream::ZakoJShot1,    "ZakoJShot1",    ZakoJShot1,    ZakoJ,  StartFrame::UpTo9),
    StreamRow(ShotParks,     ZakoStream::ZakoJShot2,    "ZakoJShot2",    ZakoJShot2,    ZakoJ,  StartFrame::UpTo9),
    StreamRow(ShotParks,     ZakoStream::ZakoJShot3,    "ZakoJShot3",    ZakoJShot3,    ZakoJ,  StartFrame::UpTo9),
    StreamRow(Burst,         ZakoStream::ZakoJBurst1,   "ZakoJBurst1",   ZakoJBurst1,   ZakoJ,  StartFrame::UpTo9),
    StreamRow(Burst,         ZakoStream::ZakoJBurst2,   "ZakoJBurst2",   ZakoJBurst2,   ZakoJ,  StartFrame::UpTo9),
    StreamRow(JKFan,         ZakoStream::ZakoJFan,      "ZakoJFan",      ZakoJFan,      ZakoJ,  StartFrame::Zero),
    StreamRow(ShotParks,     ZakoStream::ZakoKShot1,    "ZakoKShot1",    ZakoKShot1,    ZakoK,  StartFrame::UpTo9),
    StreamRow(ShotParks,     ZakoStream::ZakoKShot2,    "ZakoKShot2",    ZakoKShot2,    ZakoK,  StartFrame::UpTo9),
    StreamRow(ShotParks,     ZakoStream::ZakoKShot3,    "ZakoKShot3",    ZakoKShot3,    ZakoK,  StartFrame::UpTo9),
    StreamRow(Burst,         ZakoStream::ZakoKBurst1,   "ZakoKBurst1",   ZakoKBurst1,   ZakoK,  StartFrame::UpTo9),
    StreamRow(Burst,         ZakoStream::ZakoKBurst2,   "ZakoKBurst2",   ZakoKBurst2,   ZakoK,  StartFrame::UpTo9),
    StreamRow(JKFan,         ZakoStream::ZakoKFan,      "ZakoKFan",      ZakoKFan,      ZakoK,  StartFrame::Zero),
    StreamRow(ShotParks,     ZakoStream::ZakoLShot1,    "ZakoLShot1",    ZakoLShot1,    ZakoL,  StartFrame::UpTo9),
    StreamRow(ShotParks,     ZakoStream::ZakoLShot2,    "ZakoLShot2",    ZakoLShot2,    ZakoL,  StartFrame::UpTo9),
    StreamRow(ShotParks,     ZakoStream::ZakoLShot3,    "ZakoLShot3",    ZakoLShot3,    ZakoL,  StartFrame::UpTo9),
    StreamRow(ShotParks,     ZakoStream::ZakoLShot4,    "ZakoLShot4",    ZakoLShot4,    ZakoL,  StartFrame::UpTo9),
    StreamRow(ShotParks,     ZakoStream::ZakoLShot5,    "ZakoLShot5",    ZakoLShot5,    ZakoL,  StartFrame::UpTo9),
    StreamRow(Column,        ZakoStream::ZakoLColumn1,  "ZakoLColumn1",  ZakoLColumn1,  ZakoL,  StartFrame::UpTo9),
    StreamRow(Column,        ZakoStream::ZakoLColumn2,  "ZakoLColumn2",  ZakoLColumn2,  ZakoL,  StartFrame::UpTo9),
    StreamRow(Column,        ZakoStream::ZakoLColumn3,  "ZakoLColumn3",  ZakoLColumn3,  ZakoL,  StartFrame::UpTo9),
    StreamRow(Column,        ZakoStream::ZakoLColumn4,  "ZakoLColumn4",  ZakoLColumn4,  ZakoL,  StartFrame::UpTo9),
    StreamRow(Column,        ZakoStream::ZakoLColumn5,  "ZakoLColumn5",  ZakoLColumn5,  ZakoL,  StartFrame::UpTo9),
    StreamRow(ShotParks,     ZakoStream::ZakoMShot1,    "ZakoMShot1",    ZakoMShot1,    ZakoM,  StartFrame::UpTo9),
    StreamRow(ShotParks,     ZakoStream::ZakoMShot2,    "ZakoMShot2",    ZakoMShot2,    ZakoM,  StartFrame::UpTo9),
    StreamRow(ShotParks,     ZakoStream::ZakoMShot3,    "ZakoMShot3",    ZakoMShot3,    ZakoM,  StartFrame::UpTo9),
    StreamRow(Burst,         ZakoStream::ZakoMBurst1,   "ZakoMBurst1",   ZakoMBurst1,   ZakoM,  StartFrame::UpTo9),
    StreamRow(Burst,         ZakoStream::ZakoMBurst2,   "ZakoMBurst2",   ZakoMBurst2,   ZakoM,  StartFrame::UpTo9),
    StreamRow(ShotParks,     ZakoStream::ZakoNShot1,    "ZakoNShot1",    ZakoNShot1,    ZakoN,  StartFrame::UpTo9),
    StreamRow(ShotParks,     ZakoStream::ZakoNShot2,    "ZakoNShot2",    ZakoNShot2,    ZakoN,  StartFrame::UpTo9),
    StreamRow(ShotParks,     ZakoStream::ZakoNShot3,    "ZakoNShot3",    ZakoNShot3,    ZakoN,  StartFrame::UpTo9),
    StreamRow(Burst,         ZakoStream::ZakoNBurst1,   "ZakoNBurst1",   ZakoNBurst1,   ZakoN,  StartFrame::UpTo9),
    StreamRow(Burst,         ZakoStream::ZakoNBurst2,   "ZakoNBurst2",   ZakoNBurst2,   ZakoN,  StartFrame::UpTo9),
    StreamRow(ShotParks,     ZakoStream::ZakoOShot1,    "ZakoOShot1",    ZakoOShot1,    ZakoO,  StartFrame::UpTo9),
    StreamRow(ShotParks,     ZakoStream::ZakoOShot2,    "ZakoOShot2",    ZakoOShot2,    ZakoO,  StartFrame::UpTo9),
    StreamRow(ShotParks,     ZakoStream::ZakoOShot3,    "ZakoOShot3",    ZakoOShot3,    ZakoO,  StartFrame::UpTo9),
    StreamRow(ShotParks,     ZakoStream::ZakoPShot1,    "ZakoPShot1",    ZakoPShot1,    ZakoP,  StartFrame::UpTo9),
    StreamRow(ShotParks,     ZakoStream::ZakoPShot2,    "ZakoPShot2",    ZakoPShot2,    ZakoP,  StartFrame::UpTo9),
    StreamRow(ShotParks,     ZakoStream::ZakoPShot3,    "ZakoPShot3",    ZakoPShot3,    ZakoP,  StartFrame::UpTo9),
    StreamRow(ShotParks,     ZakoStream::ZakoPShot4,    "ZakoPShot4",    ZakoPShot4,    ZakoP,  StartFrame::UpTo9),
    StreamRow(ShotParks,     ZakoStream::ZakoPShot5,    "ZakoPShot5",    ZakoPShot5,    ZakoP,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoQShot1,    "ZakoQShot1",    ZakoQShot1,    ZakoQ,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoQShot2,    "ZakoQShot2",    ZakoQShot2,    ZakoQ,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoQShot3,    "ZakoQShot3",    ZakoQShot3,    ZakoQ,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoQShot4,    "ZakoQShot4",    ZakoQShot4,    ZakoQ,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoQShot5,    "ZakoQShot5",    ZakoQShot5,    ZakoQ,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoRShot1,    "ZakoRShot1",    ZakoRShot1,    ZakoR,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoRShot2,    "ZakoRShot2",    ZakoRShot2,    ZakoR,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoRShot3,    "ZakoRShot3",    ZakoRShot3,    ZakoR,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoRShot4,    "ZakoRShot4",    ZakoRShot4,    ZakoR,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoRShot5,    "ZakoRShot5",    ZakoRShot5,    ZakoR,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoSShot1,    "ZakoSShot1",    ZakoSShot1,    ZakoS,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoSShot2,    "ZakoSShot2",    ZakoSShot2,    ZakoS,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoSShot3,    "ZakoSShot3",    ZakoSShot3,    ZakoS,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoSShot4,    "ZakoSShot4",    ZakoSShot4,    ZakoS,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoSShot5,    "ZakoSShot5",    ZakoSShot5,    ZakoS,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoTShot1,    "ZakoTShot1",    ZakoTShot1,    ZakoT,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoTShot2,    "ZakoTShot2",    ZakoTShot2,    ZakoT,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoTShot3,    "ZakoTShot3",    ZakoTShot3,    ZakoT,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoTShot4,    "ZakoTShot4",    ZakoTShot4,    ZakoT,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoTShot5,    "ZakoTShot5",    ZakoTShot5,    ZakoT,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoUShot1,    "ZakoUShot1",    ZakoUShot1,    ZakoU,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoUShot2,    "ZakoUShot2",    ZakoUShot2,    ZakoU,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoUShot3,    "ZakoUShot3",    ZakoUShot3,    ZakoU,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoUShot4,    "ZakoUShot4",    ZakoUShot4,    ZakoU,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoUShot5,    "ZakoUShot5",    ZakoUShot5,    ZakoU,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoVShot1,    "ZakoVShot1",    ZakoVShot1,    ZakoV,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoVShot2,    "ZakoVShot2",    ZakoVShot2,    ZakoV,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoVShot3,    "ZakoVShot3",    ZakoVShot3,    ZakoV,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoVShot4,    "ZakoVShot4",    ZakoVShot4,    ZakoV,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoVShot5,    "ZakoVShot5",    ZakoVShot5,    ZakoV,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoWShot1,    "ZakoWShot1",    ZakoWShot1,    ZakoW,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoWShot2,    "ZakoWShot2",    ZakoWShot2,    ZakoW,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoWShot3,    "ZakoWShot3",    ZakoWShot3,    ZakoW,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoWShot4,    "ZakoWShot4",    ZakoWShot4,    ZakoW,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoWShot5,    "ZakoWShot5",    ZakoWShot5,    ZakoW,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoXShot1,    "ZakoXShot1",    ZakoXShot1,    ZakoX,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoXShot2,    "ZakoXShot2",    ZakoXShot2,    ZakoX,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoXShot3,    "ZakoXShot3",    ZakoXShot3,    ZakoX,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoXShot4,    "ZakoXShot4",    ZakoXShot4,    ZakoX,  StartFrame::UpTo9),
    StreamRow(ShotFlies,     ZakoStream::ZakoXShot5,    "ZakoXShot5",    ZakoXShot5,    ZakoX,  StartFrame::UpTo9),
    StreamRow(Burst,         ZakoStream::ZakoYBurst1,   "ZakoYBurst1",   ZakoYBurst1,   ZakoY,  StartFrame::UpTo9),
    StreamRow(Burst,         ZakoStream::ZakoYBurst2,   "ZakoYBurst2",   ZakoYBurst2,   ZakoY,  StartFrame::UpTo9),
    StreamRow(Burst,         ZakoStream::ZakoZBurst1,   "ZakoZBurst1",   ZakoZBurst1,   ZakoZ,  StartFrame::UpTo9),
    StreamRow(Burst,         ZakoStream::ZakoZBurst2,   "ZakoZBurst2",   ZakoZBurst2,   ZakoZ,  StartFrame::UpTo9),
    StreamRow(Burst,         ZakoStream::ZakoAABurst1,  "ZakoAABurst1",  ZakoAABurst1,  ZakoAA, StartFrame::UpTo9),
    StreamRow(Burst,         ZakoStream::ZakoAABurst2,  "ZakoAABurst2",  ZakoAABurst2,  ZakoAA, StartFrame::UpTo9),
    StreamRow(Burst,         ZakoStream::ZakoABBurst1,  "ZakoABBurst1",  ZakoABBurst1,  ZakoAB, StartFrame::UpTo9),
    StreamRow(Burst,         ZakoStream::ZakoABBurst2,  "ZakoABBurst2",  ZakoABBurst2,  ZakoAB, StartFrame::UpTo9),
    StreamRow(AimedShot,     ZakoStream::ZakoACShot,    "ZakoACShot",    ZakoACShot,    ZakoAC, StartFrame::UpTo9),
    StreamRow(AimedShot,     ZakoStream::ZakoADShot,    "ZakoADShot",    ZakoADShot,    ZakoAD, StartFrame::UpTo9),
    StreamRow(AimedShot,     ZakoStream::ZakoAEShot,    "ZakoAEShot",    ZakoAEShot,    ZakoAE, StartFrame::UpTo9),
    StreamRow(AimedShot,     ZakoStream::ZakoAFShot,    "ZakoAFShot",    ZakoAFShot,    ZakoAF, StartFrame::UpTo9),
    StreamRow(StoppingBurst, ZakoStream::ZakoAGBurst1,  "ZakoAGBurst1",  ZakoAGBurst1,  ZakoAG, StartFrame::UpTo9),
    StreamRow(StoppingBurst, ZakoStream::ZakoAGBurst2,  "ZakoAGBurst2",  ZakoAGBurst2,  ZakoAG, StartFrame::UpTo9),
    StreamRow(StoppingBurst, ZakoStream::ZakoAHBurst1,  "ZakoAHBurst1",  ZakoAHBurst1,  ZakoAH, StartFrame::UpTo9),
    StreamRow(StoppingBurst, ZakoStream::ZakoAHBurst2,  "ZakoAHBurst2",  ZakoAHBurst2,  ZakoAH, StartFrame::UpTo9),
    StreamRow(Volley,        ZakoStream::ZakoALVolley1, "ZakoALVolley1", ZakoALVolley1, ZakoAL, StartFrame::UpTo6),
    StreamRow(Volley,        ZakoStream::ZakoALVolley2, "ZakoALVolley2", ZakoALVolley2, ZakoAL, StartFrame::UpTo6),
    StreamRow(Fan,           ZakoStream::ZakoALFan1,    "ZakoALFan1",    ZakoALFan1,    ZakoAL, StartFrame::UpTo6),
    StreamRow(Fan,           ZakoStream::ZakoALFan2,    "ZakoALFan2",    ZakoALFan2,    ZakoAL, StartFrame::UpTo6),
    StreamRow(Fan,           ZakoStream::ZakoALFan3,    "ZakoALFan3",    ZakoALFan3,    ZakoAL, StartFrame::UpTo6),
    StreamRow(Volley,        ZakoStream::ZakoAMVolley1, "ZakoAMVolley1", ZakoAMVolley1, ZakoAM, StartFrame::UpTo6),
    StreamRow(Volley,        ZakoStream::ZakoAMVolley2, "ZakoAMVolley2", ZakoAMVolley2, ZakoAM, StartFrame::UpTo6),
    StreamRow(Fan,           ZakoStream::ZakoAMFan,     "ZakoAMFan",     ZakoAMFan,     ZakoAM, StartFrame::UpTo6),
    StreamRow(Ring,          ZakoStream::ZakoAMRing,    "ZakoAMRing",    ZakoAMRing,    ZakoAM, StartFrame::UpTo6),
    StreamRow(Block,         ZakoStream::ZakoANBlock,   "ZakoANBlock",   ZakoANBlock,   ZakoAN, StartFrame::UpTo9),
    StreamRow(Block,         ZakoStream::ZakoAOBlock,   "ZakoAOBlock",   ZakoAOBlock,   ZakoAO, StartFrame::UpTo9),
    StreamRow(Block,         ZakoStream::ZakoAPBlock,   "ZakoAPBlock",   ZakoAPBlock,   ZakoAP, StartFrame::UpTo9),
    StreamRow(Block,         ZakoStream::ZakoAQBlock,   "ZakoAQBlock",   ZakoAQBlock,   ZakoAQ, StartFrame::UpTo9),
    StreamRow(Block,         ZakoStream::ZakoARBlock,   "ZakoARBlock",   ZakoARBlock,   ZakoAR, StartFrame::UpTo9),
    StreamRow(Block,         ZakoStream::ZakoASBlock,   "ZakoASBlock",   ZakoASBlock,   ZakoAS, StartFrame::UpTo9),
    StreamRow(Block,         ZakoStream::ZakoATBlock,   "ZakoATBlock",   ZakoATBlock,   ZakoAT, StartFrame::UpTo9),
};

}  // namespace zako_stream_rows

inline constexpr auto& kZakoStreams = zako_stream_rows::kRows;
static_assert(EveryRowInIdOrder(kZakoStreams, &ZakoStreamRow::stream));

constexpr const ZakoStreamRow& ZakoStreamRowOf(ZakoStream stream) { return kZakoStreams[static_cast<int>(stream)]; }
// Every stream in the reset's order.
constexpr std::span<const ZakoStreamRow> ZakoStreams() { return kZakoStreams; }

// ---- Every bullet array ---------------------------------------------------------------------------

// Visits the small enemies' streams, then the bosses' patterns.
template <class Visit>
void ForEachBulletArray(Visit visit) {
    for (const BulletArrayRow& row : ZakoStreams()) visit(row);
    for (const BulletArrayRow& row : BossPatternArrays()) visit(row);
}
