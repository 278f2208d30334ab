// Slot records and slot arrays of the small enemies. Every type keeps its enemies in one fixed
// global array; a slot is taken by setting its active flag and given back by parking it off the
// field. The collision pass, the bomb and the lock-on pass look only at a slot's position and
// no-hit flag, never at its active flag, so a free slot stays harmless only through where it lies.
//
// Positions are the top-left corner of the sprite cell in screen pixels (y grows downwards); speeds
// are pixels per second. Every field is one 32-bit word.
#pragma once
#include <cstdint>

// The small-enemy types, in the order the reset visits their slot arrays: A to R, the three spare
// slots of no type, S to AT. Every table about a type names its rows by these; a table with a row
// for each is indexed by them.
enum class ZakoType : int32_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R,
    Spare,
    S, T, U, V, W, X, Y, Z,
    AA, AB, AC, AD, AE, AF, AG, AH, AI, AJ, AK, AL, AM, AN, AO, AP, AQ, AR, AS, AT,
    Count
};

// The common slot (types A to I, L to T, V, W, AK, AL, AM and the spare slots).
struct ZakoRecord {
    int32_t explosionCycle;  // completed explosion cycles, 0 or 1
    int32_t firstCounter;    // explosion frame of A to I; spare (0 at spawn) for L to T, V, W, AK to AM
    int32_t secondCounter;   // explosion frame of L to T, V, W, AK to AM; flame frame 0-19 of A;
                             // spare (0 at spawn) for B to I
    float x;
    float y;
    float vx;
    float vy;
    int32_t noHit;           // while not 0 the collision pass, the bomb and the lock-on pass skip it
    int32_t active;          // 1 while the slot holds an enemy, alive or exploding
    int32_t dying;           // 1 while the enemy explodes
};

// Type J.
struct ZakoRecordJ {
    int32_t explosionCycle;
    int32_t spare1;
    int32_t spare2;          // 0 at spawn
    int32_t explosionFrame;
    float x;
    float y;
    float vx;
    float vy;
    int32_t noHit;
    int32_t active;
    int32_t dying;
};

// Type K: the same words as J with the explosion frame moved to the end.
struct ZakoRecordK {
    int32_t explosionCycle;
    int32_t spare1;          // 0 at spawn
    int32_t spare2;
    float x;
    float y;
    float vx;
    float vy;
    int32_t noHit;
    int32_t active;
    int32_t dying;
    int32_t explosionFrame;
};

// The wave types U, X and Y to AJ, and the single type AT, which reads four of the words its own
// way (the second name of each union below).
struct FormationZakoRecord {
    int32_t explosionCycle;
    union {
        int32_t explosionFrame;    // U, X, Y to AJ
        int32_t spareAT;           // AT: 0 at spawn
    };
    union {
        int32_t waveTimer;         // U, X, Y to AJ: frames counted by the type's wave routine
        int32_t explosionFrameAT;  // AT
    };
    union {
        int32_t spare;             // U, X, Y to AJ: 0 at spawn
        int32_t stepCounter;       // AT: step of its movement script
    };
    union {
        float phase;               // Y to AJ: movement-script phase (U and X leave it alone)
        int32_t hitCounter;        // AT: hits scored on it so far
    };
    float x;
    float y;
    float vx;
    float vy;
    int32_t noHit;
    int32_t active;
    int32_t dying;
};

// The scripted single types AN to AS.
struct ScriptedZakoRecord {
    int32_t explosionCycle;
    int32_t spare;           // 0 at spawn
    int32_t explosionFrame;
    float x;
    float y;
    float vx;
    float vy;
    float phase;             // advanced by the move; its windows move, stop and fire the enemy
    int32_t noHit;
    int32_t active;
    int32_t dying;
};

// ---- Slot counts ----------------------------------------------------------------------------------
constexpr int kZakoASlots = 3;
constexpr int kZakoBSlots = 3;
constexpr int kZakoCSlots = 3;
constexpr int kZakoDSlots = 5;
constexpr int kZakoESlots = 5;
constexpr int kZakoFSlots = 3;
constexpr int kZakoGSlots = 3;
constexpr int kZakoHSlots = 3;
constexpr int kZakoISlots = 3;
constexpr int kZakoJSlots = 3;
constexpr int kZakoKSlots = 3;
constexpr int kZakoLSlots = 3;
constexpr int kZakoMSlots = 3;
constexpr int kZakoNSlots = 3;
constexpr int kZakoOSlots = 3;
constexpr int kZakoPSlots = 3;
constexpr int kZakoQSlots = 2;
constexpr int kZakoRSlots = 2;
constexpr int kZakoSSlots = 3;
constexpr int kZakoTSlots = 2;
constexpr int kZakoUSlots = 5;
constexpr int kZakoVSlots = 3;
constexpr int kZakoWSlots = 2;
constexpr int kZakoXSlots = 5;
constexpr int kZakoYSlots = 5;
constexpr int kZakoZSlots = 5;
constexpr int kZakoAASlots = 5;
constexpr int kZakoABSlots = 5;
constexpr int kZakoACSlots = 5;
constexpr int kZakoADSlots = 5;
constexpr int kZakoAESlots = 5;
constexpr int kZakoAFSlots = 5;
constexpr int kZakoAGSlots = 5;
constexpr int kZakoAHSlots = 5;
constexpr int kZakoAISlots = 5;
constexpr int kZakoAJSlots = 5;
constexpr int kZakoAKSlots = 1;
constexpr int kZakoALSlots = 1;
constexpr int kZakoAMSlots = 1;
constexpr int kZakoANSlots = 1;
constexpr int kZakoAOSlots = 1;
constexpr int kZakoAPSlots = 1;
constexpr int kZakoAQSlots = 1;
constexpr int kZakoARSlots = 1;
constexpr int kZakoASSlots = 1;
constexpr int kZakoATSlots = 1;
constexpr int kZakoSpareSlots = 3;

// ---- Slot arrays ----------------------------------------------------------------------------------
extern ZakoRecord ZakoA[kZakoASlots];
extern ZakoRecord ZakoB[kZakoBSlots];
extern ZakoRecord ZakoC[kZakoCSlots];
extern ZakoRecord ZakoD[kZakoDSlots];
extern ZakoRecord ZakoE[kZakoESlots];
extern ZakoRecord ZakoF[kZakoFSlots];
extern ZakoRecord ZakoG[kZakoGSlots];
extern ZakoRecord ZakoH[kZakoHSlots];
extern ZakoRecord ZakoI[kZakoISlots];
extern ZakoRecordJ ZakoJ[kZakoJSlots];
extern ZakoRecordK ZakoK[kZakoKSlots];
extern ZakoRecord ZakoL[kZakoLSlots];
extern ZakoRecord ZakoM[kZakoMSlots];
extern ZakoRecord ZakoN[kZakoNSlots];
extern ZakoRecord ZakoO[kZakoOSlots];
extern ZakoRecord ZakoP[kZakoPSlots];
extern ZakoRecord ZakoQ[kZakoQSlots];
extern ZakoRecord ZakoR[kZakoRSlots];
extern ZakoRecord ZakoS[kZakoSSlots];
extern ZakoRecord ZakoT[kZakoTSlots];
extern FormationZakoRecord ZakoU[kZakoUSlots];
extern ZakoRecord ZakoV[kZakoVSlots];
extern ZakoRecord ZakoW[kZakoWSlots];
extern FormationZakoRecord ZakoX[kZakoXSlots];
extern FormationZakoRecord ZakoY[kZakoYSlots];
extern FormationZakoRecord ZakoZ[kZakoZSlots];
extern FormationZakoRecord ZakoAA[kZakoAASlots];
extern FormationZakoRecord ZakoAB[kZakoABSlots];
extern FormationZakoRecord ZakoAC[kZakoACSlots];
extern FormationZakoRecord ZakoAD[kZakoADSlots];
extern FormationZakoRecord ZakoAE[kZakoAESlots];
extern FormationZakoRecord ZakoAF[kZakoAFSlots];
extern FormationZakoRecord ZakoAG[kZakoAGSlots];
extern FormationZakoRecord ZakoAH[kZakoAHSlots];
extern FormationZakoRecord ZakoAI[kZakoAISlots];
extern FormationZakoRecord ZakoAJ[kZakoAJSlots];
extern ZakoRecord ZakoAK[kZakoAKSlots];
extern ZakoRecord ZakoAL[kZakoALSlots];
extern ZakoRecord ZakoAM[kZakoAMSlots];
extern ScriptedZakoRecord ZakoAN[kZakoANSlots];
extern ScriptedZakoRecord ZakoAO[kZakoAOSlots];
extern ScriptedZakoRecord ZakoAP[kZakoAPSlots];
extern ScriptedZakoRecord ZakoAQ[kZakoAQSlots];
extern ScriptedZakoRecord ZakoAR[kZakoARSlots];
extern ScriptedZakoRecord ZakoAS[kZakoASSlots];
extern FormationZakoRecord ZakoAT[kZakoATSlots];

// Three slots that belong to no type: only the reset writes them; the collision pass tests them
// like the others and finds nothing there (the bomb has no row for them).
extern ZakoRecord ZakoSpare[kZakoSpareSlots];
