// The small enemies' spawn, move and draw routines, the ones the stage scripts call, type by type.
// Each takes an int it ignores, except the wave types' slot spawners (slot index), so that a stage
// step names any of them as it is. The types U, X and Y to AJ are started one slot at a time by their
// wave ticks (TickZako<T>Wave -> SpawnZako<T>Slot); every other type's Spawn fills every free slot.
// The kill routines are in enemies/kill.h.
//
// In a stage frame a type's Move comes before its Draw, and its Spawn or wave tick after both, so a
// slot spawned in one frame is first moved and drawn in the next. Every Move call is a full step:
// a script that calls one twice in a frame doubles the type's speed.
//
// A type's path: a ZakoKind row's Motion (xx, xy, yy, steer) holds a straight line, or one that
// turns toward the ship's column, and nothing else; such a type is a row in zako_straight.cpp
// (zako_timed.cpp for a wave started slot by slot), moved by the shared MoveSlots (lifecycle.h). A
// curved path is not a Motion: one that follows a curve already written is a row of that curve's
// rule (FormationRule, speeds by phase window, in zako_formation.cpp; ScriptRule, a phase script,
// and StepScript, a step script, in zako_scripted.cpp); a new kind of curve is a rule of its own,
// its row's struct and its move written once in enemies/ beside those (a file of its own for a new
// family), with the type's ZakoKind inside its row and MoveZako<T> a one-line call of the move on
// that row.
//
// A new type F needs, besides its path's row:
// - its id ZakoType::F, slot count kZakoFSlots and slot array ZakoF (state/zako_records.h, the
//   array defined in state/zako_records.cpp); its inventory row (state/zako_inventory.h), kill
//   routine KillZakoF (enemies/kill.cpp, declared in kill.h), explosion recipe (recipes.h), and its
//   collision and bomb rows (collision/targets.cpp), all under that id. The tables with a row for
//   every id fail to compile without the new row; the collision and bomb rows cover a subset, so
//   nothing notices one left out there, and their hand-kept counts, kCollisionRowCount
//   (collision/targets.h) and the count beside kBombTargetRows (collision/targets.cpp), are raised
//   with the row, as is the count of the slots the collision rows cover in
//   tests/collision_test.cpp;
// - SpawnZakoF, MoveZakoF and DrawZakoF declared here (a wave type, U and X in zako_timed.cpp and
//   every formation, has SpawnZakoFSlot, which starts one slot, and TickZakoFWave, which starts the
//   slots in turn, in place of the spawn), and the steps that call them in a stage's block
//   (play/stage_blocks.cpp);
// - its row named in the TypeRowsFit list of its file (the static_assert after the rows of
//   zako_straight.cpp, zako_timed.cpp, zako_formation.cpp and zako_scripted.cpp): two rows of one
//   type, or a row whose record layout is not its slots', fail to compile, and a row left out of the
//   list is not checked; for a formation, its cases in the tables of tests/zako_formation_test.cpp
//   (its wave timer, its stop when killed, its leave bounds), which name the types one by one;
// - its picture: the object number in state/sprites.h (SZAK2Sprite for "SZAK2.BMP"), defined and
//   loaded by name in state/startup.cpp, with SpriteLoadCount raised (and SoundLoadsBefore where it
//   loads before the sounds), and a stand-in drawn in tools/assetgen/pictures.cpp at the size the
//   code draws, that size in kPictures (tests/assetgen_test.cpp);
// - the recorded runs made again (tools/record-runs.sh), since the state lines name every type, and
//   two tests moved with it: tests/reset_test.cpp counts the slot rows the reset parks (47: the 46
//   types and the spare slots), raised by one; and tests/full_run_test.cpp presses Space at turn
//   23,500, where the ending stands in seed 5's play (it opens near turn 22,300). A type a stage
//   spawns changes the random draws and the fights, and with them the turn the ending opens on: move
//   that turn (and the run's length) to the new play, and the same Space in
//   tests/recordings/full.keys, before recording the runs again.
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
