// The small enemies' spawn, move and draw routines, the ones the stage scripts call. Each takes an
// int it ignores, except the wave types' slot spawners (slot index) and the single types AK to AT
// (no argument). The kill routines are in enemies/kill.h.
//
// In a stage frame a type's Move comes before its Draw, and its Spawn or wave tick after both, so a
// slot spawned in one frame is first moved and drawn in the next. Every Move call is a full step:
// a script that calls one twice in a frame doubles the type's speed.
#pragma once

#include "enemies/kill.h"

// Types that fill every free slot on each Spawn call.
#define ZAKO_SPAWNED_TYPES(APPLY) \
    APPLY(A) APPLY(B) APPLY(C) APPLY(D) APPLY(E) APPLY(F) APPLY(G) APPLY(H) APPLY(I) APPLY(J) APPLY(K) \
    APPLY(L) APPLY(M) APPLY(N) APPLY(O) APPLY(P) APPLY(Q) APPLY(R) APPLY(S) APPLY(T) APPLY(V) APPLY(W)

// Types started one slot at a time by their wave timers (TickZako<T>Wave -> SpawnZako<T>Slot).
#define ZAKO_WAVE_TYPES(APPLY) \
    APPLY(U) APPLY(X) APPLY(Y) APPLY(Z) APPLY(AA) APPLY(AB) APPLY(AC) APPLY(AD) APPLY(AE) APPLY(AF) \
    APPLY(AG) APPLY(AH) APPLY(AI) APPLY(AJ)

// The single-slot types.
#define ZAKO_SINGLE_TYPES(APPLY) \
    APPLY(AK) APPLY(AL) APPLY(AM) APPLY(AN) APPLY(AO) APPLY(AP) APPLY(AQ) APPLY(AR) APPLY(AS) APPLY(AT)

#define ZAKO_DECLARE_SPAWNED(T) \
    void SpawnZako##T(int);      \
    void MoveZako##T(int);       \
    void DrawZako##T(int);
#define ZAKO_DECLARE_WAVE(T)    \
    void SpawnZako##T##Slot(int slot); \
    void TickZako##T##Wave(int); \
    void MoveZako##T(int);       \
    void DrawZako##T(int);
#define ZAKO_DECLARE_SINGLE(T) \
    void SpawnZako##T();        \
    void MoveZako##T();         \
    void DrawZako##T();

ZAKO_SPAWNED_TYPES(ZAKO_DECLARE_SPAWNED)
ZAKO_WAVE_TYPES(ZAKO_DECLARE_WAVE)
ZAKO_SINGLE_TYPES(ZAKO_DECLARE_SINGLE)

#undef ZAKO_DECLARE_SPAWNED
#undef ZAKO_DECLARE_WAVE
#undef ZAKO_DECLARE_SINGLE
