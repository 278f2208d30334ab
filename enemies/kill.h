// The small enemies' kill routines: the collision pass, the bomb and the homing missiles call them
// for a slot they hit. A kill starts the slot's explosion and plays the hit sound; it tests nothing
// and scores nothing, so the caller adds the score. The single types take no slot.
#pragma once
#include "state/zako_records.h"

void KillZakoA(int slot);
void KillZakoB(int slot);
void KillZakoC(int slot);
void KillZakoD(int slot);
void KillZakoE(int slot);
void KillZakoF(int slot);
void KillZakoG(int slot);
void KillZakoH(int slot);
void KillZakoI(int slot);
void KillZakoJ(int slot);
void KillZakoK(int slot);
void KillZakoL(int slot);
void KillZakoM(int slot);
void KillZakoN(int slot);
void KillZakoO(int slot);
void KillZakoP(int slot);
void KillZakoQ(int slot);
void KillZakoR(int slot);
void KillZakoS(int slot);
void KillZakoT(int slot);
void KillZakoU(int slot);
void KillZakoV(int slot);
void KillZakoW(int slot);
void KillZakoX(int slot);
void KillZakoY(int slot);
void KillZakoZ(int slot);
void KillZakoAA(int slot);
void KillZakoAB(int slot);
void KillZakoAC(int slot);
void KillZakoAD(int slot);
void KillZakoAE(int slot);
void KillZakoAF(int slot);
void KillZakoAG(int slot);
void KillZakoAH(int slot);
void KillZakoAI(int slot);
void KillZakoAJ(int slot);

void KillZakoAK();
void KillZakoAL();
void KillZakoAM();
void KillZakoAN();
void KillZakoAO();
void KillZakoAP();
void KillZakoAQ();
void KillZakoAR();
void KillZakoAS();
void KillZakoAT();

// The kill routine of a type for one of its slots (the single types' for slot 0), for the passes
// that walk the inventory. The spare slots have none: nothing happens.
void KillZako(ZakoType type, int slot);
