// Enemy bullet records and the bullet-stream arrays of the small enemies. A record is either in
// flight (active 1) or parked (active 0 at the park point of state/park.h, outside the clip
// rectangle and far from the ship). The bosses' attack patterns use the same plain, aimed and ring layouts
// (state/boss_records.h).
//
// Positions are the top-left corner of the bullet sprite in screen pixels, y growing downwards;
// speeds are pixels per second; angles are radians. Every field is one 32-bit word; the spare words
// keep the layouts that the streams share.
#pragma once
#include <cstdint>

#include "state/zako_records.h"

// Straight shot streams, columns and block volleys; the bosses' falling and drifting patterns.
struct BulletRecord {
    int32_t frame;    // animation frame, advanced by the draws that animate
    int32_t timer;    // fire-controller timer of the bosses' patterns; unused by the small enemies
    float x;
    float y;
    float vx;         // a magnitude in the shot streams (the stream picks the side), signed in columns
    float vy;         // downwards
    float spare;
    int32_t active;
};

// Aimed single shots of D and AC to AF, every aimed burst, and the bosses' aimed streams and
// lightning chains.
struct AimedBulletRecord {
    int32_t frame;
    int32_t spareWord;
    float x;
    float y;
    float spare1;     // some fire routines store values here that nothing reads
    float spare2;
    float dx;         // aim vector at arming
    float dy;
    float x0;         // launch point; nothing reads it
    float y0;
    float angle;
    float speed;
    float bend;       // bend timer of the bosses' eight-node lightning chains
    int32_t spareWord2;
    int32_t active;
};

// Aimed single shots of E, F, G and H: the aimed layout up to the speed, without the bend timer.
struct ShortAimedBulletRecord {
    int32_t frame;
    int32_t spareWord;
    float x;
    float y;
    float spare1;
    float spare2;
    float dx;
    float dy;
    float x0;
    float y0;
    float angle;
    float speed;
    int32_t spareWord2;
    int32_t active;
};

// Timed bullets: fans and ring of AL and AM, the falling volleys, and the bosses' rings and some fans.
struct RingBulletRecord {
    int32_t frame;
    int32_t timer;    // frames counted by the stream's scheduler
    float x;
    float y;
    float spare1;
    float vy;         // rewritten every move by the falling volleys; unused by fans and rings
    float spare2;
    float dx;
    float dy;
    float x0;
    float y0;
    float angle;
    float speed;
    int32_t active;
};

// The fans of types J and K.
struct FanBulletRecordJK {
    int32_t frame;
    float x;
    float y;
    int32_t spare1;
    int32_t spare2;
    int32_t spare3;
    int32_t timer;    // frames counted by the fan's fire routine, 0 to 249
    int32_t active;
    float dx;
    float dy;
    float x0;
    float y0;
    float angle;
    float speed;
};

// ---- Record counts --------------------------------------------------------------------------------
// The shot streams hold one record per enemy slot: record i is fired from slot i.
constexpr int kZakoDShotRecords = kZakoDSlots;
constexpr int kZakoEShotRecords = kZakoESlots;
constexpr int kZakoFShotRecords = kZakoFSlots;
constexpr int kZakoGShotRecords = kZakoGSlots;
constexpr int kZakoHShotRecords = kZakoHSlots;
constexpr int kZakoIShotRecords = kZakoISlots;
constexpr int kZakoJShotRecords = kZakoJSlots;
constexpr int kZakoKShotRecords = kZakoKSlots;
constexpr int kZakoLShotRecords = kZakoLSlots;
constexpr int kZakoMShotRecords = kZakoMSlots;
constexpr int kZakoNShotRecords = kZakoNSlots;
constexpr int kZakoOShotRecords = kZakoOSlots;
constexpr int kZakoPShotRecords = kZakoPSlots;
constexpr int kZakoQShotRecords = kZakoQSlots;
constexpr int kZakoRShotRecords = kZakoRSlots;
constexpr int kZakoSShotRecords = kZakoSSlots;
constexpr int kZakoTShotRecords = kZakoTSlots;
constexpr int kZakoUShotRecords = kZakoUSlots;
constexpr int kZakoVShotRecords = kZakoVSlots;
constexpr int kZakoWShotRecords = kZakoWSlots;
constexpr int kZakoXShotRecords = kZakoXSlots;
constexpr int kZakoACShotRecords = kZakoACSlots;
constexpr int kZakoADShotRecords = kZakoADSlots;
constexpr int kZakoAEShotRecords = kZakoAESlots;
constexpr int kZakoAFShotRecords = kZakoAFSlots;
// Each column stream is one run of five bullets per enemy slot of L.
constexpr int kZakoLColumnRun = 5;
// A burst arms all its records from one slot: the first burst of a type from slot 0, the second
// from slot 1.
constexpr int kZakoBurst1Records = 4;
constexpr int kZakoBurst2Records = 5;
constexpr int kZakoFanJKRecords = 25;
constexpr int kZakoVolleyRecords = 20;
constexpr int kZakoALFanRecords = 25;
constexpr int kZakoAMFanRecords = 25;
constexpr int kZakoAMRingRecords = 120;
constexpr int kZakoANBlockRecords = 4;
constexpr int kZakoAOBlockRecords = 4;
constexpr int kZakoAPBlockRecords = 4;
constexpr int kZakoAQBlockRecords = 4;
constexpr int kZakoARBlockRecords = 6;
constexpr int kZakoASBlockRecords = 6;
constexpr int kZakoATBlockRecords = 6;

// ---- The streams ----------------------------------------------------------------------------------
// Every stream of the small enemies, named after its array, type by type in the order the reset
// visits them. Every table about a stream names its rows by these; a table with a row for each is
// indexed by them.
enum class ZakoStream : int32_t {
    ZakoDShot,
    ZakoEShot,
    ZakoFShot,
    ZakoGShot,
    ZakoHShot,
    ZakoIShot1, ZakoIShot2, ZakoIShot3,
    ZakoJShot1, ZakoJShot2, ZakoJShot3, ZakoJBurst1, ZakoJBurst2, ZakoJFan,
    ZakoKShot1, ZakoKShot2, ZakoKShot3, ZakoKBurst1, ZakoKBurst2, ZakoKFan,
    ZakoLShot1, ZakoLShot2, ZakoLShot3, ZakoLShot4, ZakoLShot5,
    ZakoLColumn1, ZakoLColumn2, ZakoLColumn3, ZakoLColumn4, ZakoLColumn5,
    ZakoMShot1, ZakoMShot2, ZakoMShot3, ZakoMBurst1, ZakoMBurst2,
    ZakoNShot1, ZakoNShot2, ZakoNShot3, ZakoNBurst1, ZakoNBurst2,
    ZakoOShot1, ZakoOShot2, ZakoOShot3,
    ZakoPShot1, ZakoPShot2, ZakoPShot3, ZakoPShot4, ZakoPShot5,
    ZakoQShot1, ZakoQShot2, ZakoQShot3, ZakoQShot4, ZakoQShot5,
    ZakoRShot1, ZakoRShot2, ZakoRShot3, ZakoRShot4, ZakoRShot5,
    ZakoSShot1, ZakoSShot2, ZakoSShot3, ZakoSShot4, ZakoSShot5,
    ZakoTShot1, ZakoTShot2, ZakoTShot3, ZakoTShot4, ZakoTShot5,
    ZakoUShot1, ZakoUShot2, ZakoUShot3, ZakoUShot4, ZakoUShot5,
    ZakoVShot1, ZakoVShot2, ZakoVShot3, ZakoVShot4, ZakoVShot5,
    ZakoWShot1, ZakoWShot2, ZakoWShot3, ZakoWShot4, ZakoWShot5,
    ZakoXShot1, ZakoXShot2, ZakoXShot3, ZakoXShot4, ZakoXShot5,
    ZakoYBurst1, ZakoYBurst2,
    ZakoZBurst1, ZakoZBurst2,
    ZakoAABurst1, ZakoAABurst2,
    ZakoABBurst1, ZakoABBurst2,
    ZakoACShot,
    ZakoADShot,
    ZakoAEShot,
    ZakoAFShot,
    ZakoAGBurst1, ZakoAGBurst2,
    ZakoAHBurst1, ZakoAHBurst2,
    ZakoALVolley1, ZakoALVolley2, ZakoALFan1, ZakoALFan2, ZakoALFan3,
    ZakoAMVolley1, ZakoAMVolley2, ZakoAMFan, ZakoAMRing,
    ZakoANBlock,
    ZakoAOBlock,
    ZakoAPBlock,
    ZakoAQBlock,
    ZakoARBlock,
    ZakoASBlock,
    ZakoATBlock,
    Count
};

// ---- Stream arrays --------------------------------------------------------------------------------
// Type D
extern AimedBulletRecord ZakoDShot[kZakoDShotRecords];
// Type E
extern ShortAimedBulletRecord ZakoEShot[kZakoEShotRecords];
// Type F
extern ShortAimedBulletRecord ZakoFShot[kZakoFShotRecords];
// Type G
extern ShortAimedBulletRecord ZakoGShot[kZakoGShotRecords];
// Type H
extern ShortAimedBulletRecord ZakoHShot[kZakoHShotRecords];
// Type I
extern BulletRecord ZakoIShot1[kZakoIShotRecords];
extern BulletRecord ZakoIShot2[kZakoIShotRecords];
extern BulletRecord ZakoIShot3[kZakoIShotRecords];
// Type J
extern BulletRecord ZakoJShot1[kZakoJShotRecords];
extern BulletRecord ZakoJShot2[kZakoJShotRecords];
extern BulletRecord ZakoJShot3[kZakoJShotRecords];
extern AimedBulletRecord ZakoJBurst1[kZakoBurst1Records];
extern AimedBulletRecord ZakoJBurst2[kZakoBurst2Records];
extern FanBulletRecordJK ZakoJFan[kZakoFanJKRecords];
// Type K
extern BulletRecord ZakoKShot1[kZakoKShotRecords];
extern BulletRecord ZakoKShot2[kZakoKShotRecords];
extern BulletRecord ZakoKShot3[kZakoKShotRecords];
extern AimedBulletRecord ZakoKBurst1[kZakoBurst1Records];
extern AimedBulletRecord ZakoKBurst2[kZakoBurst2Records];
extern FanBulletRecordJK ZakoKFan[kZakoFanJKRecords];
// Type L
extern BulletRecord ZakoLShot1[kZakoLShotRecords];
extern BulletRecord ZakoLShot2[kZakoLShotRecords];
extern BulletRecord ZakoLShot3[kZakoLShotRecords];
extern BulletRecord ZakoLShot4[kZakoLShotRecords];
extern BulletRecord ZakoLShot5[kZakoLShotRecords];
extern BulletRecord ZakoLColumn1[kZakoLSlots][kZakoLColumnRun];
extern BulletRecord ZakoLColumn2[kZakoLSlots][kZakoLColumnRun];
extern BulletRecord ZakoLColumn3[kZakoLSlots][kZakoLColumnRun];
extern BulletRecord ZakoLColumn4[kZakoLSlots][kZakoLColumnRun];
extern BulletRecord ZakoLColumn5[kZakoLSlots][kZakoLColumnRun];
// Type M
extern BulletRecord ZakoMShot1[kZakoMShotRecords];
extern BulletRecord ZakoMShot2[kZakoMShotRecords];
extern BulletRecord ZakoMShot3[kZakoMShotRecords];
extern AimedBulletRecord ZakoMBurst1[kZakoBurst1Records];
extern AimedBulletRecord ZakoMBurst2[kZakoBurst2Records];
// Type N
extern BulletRecord ZakoNShot1[kZakoNShotRecords];
extern BulletRecord ZakoNShot2[kZakoNShotRecords];
extern BulletRecord ZakoNShot3[kZakoNShotRecords];
extern AimedBulletRecord ZakoNBurst1[kZakoBurst1Records];
extern AimedBulletRecord ZakoNBurst2[kZakoBurst2Records];
// Type O
extern BulletRecord ZakoOShot1[kZakoOShotRecords];
extern BulletRecord ZakoOShot2[kZakoOShotRecords];
extern BulletRecord ZakoOShot3[kZakoOShotRecords];
// Type P
extern BulletRecord ZakoPShot1[kZakoPShotRecords];
extern BulletRecord ZakoPShot2[kZakoPShotRecords];
extern BulletRecord ZakoPShot3[kZakoPShotRecords];
extern BulletRecord ZakoPShot4[kZakoPShotRecords];
extern BulletRecord ZakoPShot5[kZakoPShotRecords];
// Type Q
extern BulletRecord ZakoQShot1[kZakoQShotRecords];
extern BulletRecord ZakoQShot2[kZakoQShotRecords];
extern BulletRecord ZakoQShot3[kZakoQShotRecords];
extern BulletRecord ZakoQShot4[kZakoQShotRecords];
extern BulletRecord ZakoQShot5[kZakoQShotRecords];
// Type R
extern BulletRecord ZakoRShot1[kZakoRShotRecords];
extern BulletRecord ZakoRShot2[kZakoRShotRecords];
extern BulletRecord ZakoRShot3[kZakoRShotRecords];
extern BulletRecord ZakoRShot4[kZakoRShotRecords];
extern BulletRecord ZakoRShot5[kZakoRShotRecords];
// Type S
extern BulletRecord ZakoSShot1[kZakoSShotRecords];
extern BulletRecord ZakoSShot2[kZakoSShotRecords];
extern BulletRecord ZakoSShot3[kZakoSShotRecords];
extern BulletRecord ZakoSShot4[kZakoSShotRecords];
extern BulletRecord ZakoSShot5[kZakoSShotRecords];
// Type T
extern BulletRecord ZakoTShot1[kZakoTShotRecords];
extern BulletRecord ZakoTShot2[kZakoTShotRecords];
extern BulletRecord ZakoTShot3[kZakoTShotRecords];
extern BulletRecord ZakoTShot4[kZakoTShotRecords];
extern BulletRecord ZakoTShot5[kZakoTShotRecords];
// Type U
extern BulletRecord ZakoUShot1[kZakoUShotRecords];
extern BulletRecord ZakoUShot2[kZakoUShotRecords];
extern BulletRecord ZakoUShot3[kZakoUShotRecords];
extern BulletRecord ZakoUShot4[kZakoUShotRecords];
extern BulletRecord ZakoUShot5[kZakoUShotRecords];
// Type V
extern BulletRecord ZakoVShot1[kZakoVShotRecords];
extern BulletRecord ZakoVShot2[kZakoVShotRecords];
extern BulletRecord ZakoVShot3[kZakoVShotRecords];
extern BulletRecord ZakoVShot4[kZakoVShotRecords];
extern BulletRecord ZakoVShot5[kZakoVShotRecords];
// Type W
extern BulletRecord ZakoWShot1[kZakoWShotRecords];
extern BulletRecord ZakoWShot2[kZakoWShotRecords];
extern BulletRecord ZakoWShot3[kZakoWShotRecords];
extern BulletRecord ZakoWShot4[kZakoWShotRecords];
extern BulletRecord ZakoWShot5[kZakoWShotRecords];
// Type X
extern BulletRecord ZakoXShot1[kZakoXShotRecords];
extern BulletRecord ZakoXShot2[kZakoXShotRecords];
extern BulletRecord ZakoXShot3[kZakoXShotRecords];
extern BulletRecord ZakoXShot4[kZakoXShotRecords];
extern BulletRecord ZakoXShot5[kZakoXShotRecords];
// Type Y
extern AimedBulletRecord ZakoYBurst1[kZakoBurst1Records];
extern AimedBulletRecord ZakoYBurst2[kZakoBurst2Records];
// Type Z
extern AimedBulletRecord ZakoZBurst1[kZakoBurst1Records];
extern AimedBulletRecord ZakoZBurst2[kZakoBurst2Records];
// Type AA
extern AimedBulletRecord ZakoAABurst1[kZakoBurst1Records];
extern AimedBulletRecord ZakoAABurst2[kZakoBurst2Records];
// Type AB
extern AimedBulletRecord ZakoABBurst1[kZakoBurst1Records];
extern AimedBulletRecord ZakoABBurst2[kZakoBurst2Records];
// Type AC
extern AimedBulletRecord ZakoACShot[kZakoACShotRecords];
// Type AD
extern AimedBulletRecord ZakoADShot[kZakoADShotRecords];
// Type AE
extern AimedBulletRecord ZakoAEShot[kZakoAEShotRecords];
// Type AF
extern AimedBulletRecord ZakoAFShot[kZakoAFShotRecords];
// Type AG
extern AimedBulletRecord ZakoAGBurst1[kZakoBurst1Records];
extern AimedBulletRecord ZakoAGBurst2[kZakoBurst2Records];
// Type AH
extern AimedBulletRecord ZakoAHBurst1[kZakoBurst1Records];
extern AimedBulletRecord ZakoAHBurst2[kZakoBurst2Records];
// Type AL
extern RingBulletRecord ZakoALVolley1[kZakoVolleyRecords];
extern RingBulletRecord ZakoALVolley2[kZakoVolleyRecords];
extern RingBulletRecord ZakoALFan1[kZakoALFanRecords];
extern RingBulletRecord ZakoALFan2[kZakoALFanRecords];
extern RingBulletRecord ZakoALFan3[kZakoALFanRecords];
// Type AM
extern RingBulletRecord ZakoAMVolley1[kZakoVolleyRecords];
extern RingBulletRecord ZakoAMVolley2[kZakoVolleyRecords];
extern RingBulletRecord ZakoAMFan[kZakoAMFanRecords];
extern RingBulletRecord ZakoAMRing[kZakoAMRingRecords];
// Type AN
extern BulletRecord ZakoANBlock[kZakoANBlockRecords];
// Type AO
extern BulletRecord ZakoAOBlock[kZakoAOBlockRecords];
// Type AP
extern BulletRecord ZakoAPBlock[kZakoAPBlockRecords];
// Type AQ
extern BulletRecord ZakoAQBlock[kZakoAQBlockRecords];
// Type AR
extern BulletRecord ZakoARBlock[kZakoARBlockRecords];
// Type AS
extern BulletRecord ZakoASBlock[kZakoASBlockRecords];
// Type AT
extern BulletRecord ZakoATBlock[kZakoATBlockRecords];
