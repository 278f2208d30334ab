// The lock-on pass of the small enemies: once per stage frame, after the small enemies' moves and
// draws, it locks the marker of every lockable slot that lies within reach of the lock-on origin
// (the point ahead of the ship that the previous frame placed). It only ever sets locks; the
// enemies' own routines place, show and clear the markers.
#pragma once

void UpdateLockOn();

// The setters, one per lockable type: locked = 1 in marker `slot` of the type.
void LockZakoB(int slot);
void LockZakoC(int slot);
void LockZakoJ(int slot);
void LockZakoK(int slot);
void LockZakoM(int slot);
void LockZakoN(int slot);
void LockZakoS(int slot);
void LockZakoV(int slot);
void LockZakoAG(int slot);
void LockZakoAH(int slot);
void LockZakoAI(int slot);
void LockZakoAJ(int slot);

// Setters of two further marker sets that nothing else reads, writes or resets.
void LockSpareTarget1(int slot);
void LockSpareTarget2(int slot);
