// The small enemies' spawn, move and draw routines, the ones the stage scripts call, type by type.
// Each takes an int it ignores, except the wave types' slot spawners (slot index), so that a stage
// step names any of them as it is. The types U, X and Y to AJ are started one slot at a time by their
// wave ticks (TickZako<T>Wave -> SpawnZako<T>Slot); every other type's Spawn fills every free slot.
// The kill routines are in enemies/kill.h.
//
// In a stage frame a type's Move comes before its Draw, and its Spawn or wave tick after both, so a
// slot spawned in one frame is first moved and drawn in the next. Every Move call is a full step:
// a script that calls one twice in a frame doubles the type's speed.
#pragma once

#include "enemies/kill.h"

void SpawnZakoA(int);
void MoveZakoA(int);
void DrawZakoA(int);

void SpawnZakoB(int);
void MoveZakoB(int);
void DrawZakoB(int);

void SpawnZakoC(int);
void MoveZakoC(int);
void DrawZakoC(int);

void SpawnZakoD(int);
void MoveZakoD(int);
void DrawZakoD(int);

void SpawnZakoE(int);
void MoveZakoE(int);
void DrawZakoE(int);

void SpawnZakoF(int);
void MoveZakoF(int);
void DrawZakoF(int);

void SpawnZakoG(int);
void MoveZakoG(int);
void DrawZakoG(int);

void SpawnZakoH(int);
void MoveZakoH(int);
void DrawZakoH(int);

void SpawnZakoI(int);
void MoveZakoI(int);
void DrawZakoI(int);

void SpawnZakoJ(int);
void MoveZakoJ(int);
void DrawZakoJ(int);

void SpawnZakoK(int);
void MoveZakoK(int);
void DrawZakoK(int);

void SpawnZakoL(int);
void MoveZakoL(int);
void DrawZakoL(int);

void SpawnZakoM(int);
void MoveZakoM(int);
void DrawZakoM(int);

void SpawnZakoN(int);
void MoveZakoN(int);
void DrawZakoN(int);

void SpawnZakoO(int);
void MoveZakoO(int);
void DrawZakoO(int);

void SpawnZakoP(int);
void MoveZakoP(int);
void DrawZakoP(int);

void SpawnZakoQ(int);
void MoveZakoQ(int);
void DrawZakoQ(int);

void SpawnZakoR(int);
void MoveZakoR(int);
void DrawZakoR(int);

void SpawnZakoS(int);
void MoveZakoS(int);
void DrawZakoS(int);

void SpawnZakoT(int);
void MoveZakoT(int);
void DrawZakoT(int);

void SpawnZakoUSlot(int slot);
void TickZakoUWave(int);
void MoveZakoU(int);
void DrawZakoU(int);

void SpawnZakoV(int);
void MoveZakoV(int);
void DrawZakoV(int);

void SpawnZakoW(int);
void MoveZakoW(int);
void DrawZakoW(int);

void SpawnZakoXSlot(int slot);
void TickZakoXWave(int);
void MoveZakoX(int);
void DrawZakoX(int);

void SpawnZakoYSlot(int slot);
void TickZakoYWave(int);
void MoveZakoY(int);
void DrawZakoY(int);

void SpawnZakoZSlot(int slot);
void TickZakoZWave(int);
void MoveZakoZ(int);
void DrawZakoZ(int);

void SpawnZakoAASlot(int slot);
void TickZakoAAWave(int);
void MoveZakoAA(int);
void DrawZakoAA(int);

void SpawnZakoABSlot(int slot);
void TickZakoABWave(int);
void MoveZakoAB(int);
void DrawZakoAB(int);

void SpawnZakoACSlot(int slot);
void TickZakoACWave(int);
void MoveZakoAC(int);
void DrawZakoAC(int);

void SpawnZakoADSlot(int slot);
void TickZakoADWave(int);
void MoveZakoAD(int);
void DrawZakoAD(int);

void SpawnZakoAESlot(int slot);
void TickZakoAEWave(int);
void MoveZakoAE(int);
void DrawZakoAE(int);

void SpawnZakoAFSlot(int slot);
void TickZakoAFWave(int);
void MoveZakoAF(int);
void DrawZakoAF(int);

void SpawnZakoAGSlot(int slot);
void TickZakoAGWave(int);
void MoveZakoAG(int);
void DrawZakoAG(int);

void SpawnZakoAHSlot(int slot);
void TickZakoAHWave(int);
void MoveZakoAH(int);
void DrawZakoAH(int);

void SpawnZakoAISlot(int slot);
void TickZakoAIWave(int);
void MoveZakoAI(int);
void DrawZakoAI(int);

void SpawnZakoAJSlot(int slot);
void TickZakoAJWave(int);
void MoveZakoAJ(int);
void DrawZakoAJ(int);

void SpawnZakoAK(int);
void MoveZakoAK(int);
void DrawZakoAK(int);

void SpawnZakoAL(int);
void MoveZakoAL(int);
void DrawZakoAL(int);

void SpawnZakoAM(int);
void MoveZakoAM(int);
void DrawZakoAM(int);

void SpawnZakoAN(int);
void MoveZakoAN(int);
void DrawZakoAN(int);

void SpawnZakoAO(int);
void MoveZakoAO(int);
void DrawZakoAO(int);

void SpawnZakoAP(int);
void MoveZakoAP(int);
void DrawZakoAP(int);

void SpawnZakoAQ(int);
void MoveZakoAQ(int);
void DrawZakoAQ(int);

void SpawnZakoAR(int);
void MoveZakoAR(int);
void DrawZakoAR(int);

void SpawnZakoAS(int);
void MoveZakoAS(int);
void DrawZakoAS(int);

void SpawnZakoAT(int);
void MoveZakoAT(int);
void DrawZakoAT(int);
