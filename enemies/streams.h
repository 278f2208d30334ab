// The small enemies' bullet streams: their routines, which the stage scripts and the enemy movers
// call.
//
// A stream is one fixed array of bullet records (state/zako_bullets.h) with a Fire, a Move and a
// Draw routine named after the array; the scheduled streams also have a Spawn that arms one record
// as their Fire does when its time comes (nothing in the game calls a Spawn by name). Every Fire,
// Move and Draw takes an int it ignores: the stage steps call it with 0, the small enemies' movers
// that fire with their slot's index. A Spawn takes the record it arms and, but for the ring's, the
// first record of its group. The routines are one-line calls of a few shared rules, each stream's
// numbers being a row of its family's table in enemies/streams.cpp, named by the stream's id
// (ZakoStream, state/zako_bullets.h); its array is the stream's row of the inventory
// (state/zako_inventory.h).
#pragma once
#include <cstdint>

#include "state/zako_bullets.h"

// Fire arms records of this stream's array; its int is never read, so a stage step's 0 and a
// mover's slot index give the same result, and the void(int) shape lets the routine sit in
// ZakoStreamRoutines::fire as it is.
void FireZakoDShot(int);
// Move works on the same array that FireZakoDShot fills, so changing that array's size or record
// type touches all three routines of the stream at once; its int is likewise unused.
void MoveZakoDShot(int);
void DrawZakoDShot(int);

// E to H each repeat D's set of three routines for one unnumbered shot; a new stream needs all
// three (and a Spawn if it is scheduled), a ZakoStream id, its array's inventory row, a row in its
// family's table and an entry in ZakoStreamRoutines.
void FireZakoEShot(int);
void MoveZakoEShot(int);
void DrawZakoEShot(int);

void FireZakoFShot(int);
void MoveZakoFShot(int);
void DrawZakoFShot(int);

void FireZakoGShot(int);
void MoveZakoGShot(int);
void DrawZakoGShot(int);

void FireZakoHShot(int);
void MoveZakoHShot(int);
void DrawZakoHShot(int);

// I's three shots are three separate streams, each with its own array, own id and own table row,
// not one stream fired three times, so a mover that wants all three calls each Fire.
void FireZakoIShot1(int);
void MoveZakoIShot1(int);
void DrawZakoIShot1(int);

void FireZakoIShot2(int);
void MoveZakoIShot2(int);
void DrawZakoIShot2(int);

void FireZakoIShot3(int);
void MoveZakoIShot3(int);
void DrawZakoIShot3(int);

void FireZakoJShot1(int);
void MoveZakoJShot1(int);
void DrawZakoJShot1(int);

void FireZakoJShot2(int);
void MoveZakoJShot2(int);
void DrawZakoJShot2(int);

void FireZakoJShot3(int);
void MoveZakoJShot3(int);
void DrawZakoJShot3(int);

// J's two bursts and its fan are streams of their own beside its three shots, each taking its
// numbers from the row named by its own id, so changing a burst's numbers leaves the J shots as
// they are.
void FireZakoJBurst1(int);
void MoveZakoJBurst1(int);
void DrawZakoJBurst1(int);

void FireZakoJBurst2(int);
void MoveZakoJBurst2(int);
void DrawZakoJBurst2(int);

void FireZakoJFan(int);
void MoveZakoJFan(int);
void DrawZakoJFan(int);

// K has the same set of six streams as J (three shots, two bursts, a fan), but under ids and
// arrays of its own, so the two letters' numbers can differ although the sets match.
void FireZakoKShot1(int);
void MoveZakoKShot1(int);
void DrawZakoKShot1(int);

void FireZakoKShot2(int);
void MoveZakoKShot2(int);
void DrawZakoKShot2(int);

void FireZakoKShot3(int);
void MoveZakoKShot3(int);
void DrawZakoKShot3(int);

void FireZakoKBurst1(int);
void MoveZakoKBurst1(int);
void DrawZakoKBurst1(int);

void FireZakoKBurst2(int);
void MoveZakoKBurst2(int);
void DrawZakoKBurst2(int);

void FireZakoKFan(int);
void MoveZakoKFan(int);
void DrawZakoKFan(int);

// L pairs five numbered shots with five numbered columns; each of the ten is a separate stream
// with its own array and id.
void FireZakoLShot1(int);
void MoveZakoLShot1(int);
void DrawZakoLShot1(int);

void FireZakoLShot2(int);
void MoveZakoLShot2(int);
void DrawZakoLShot2(int);

void FireZakoLShot3(int);
void MoveZakoLShot3(int);
void DrawZakoLShot3(int);

void FireZakoLShot4(int);
void MoveZakoLShot4(int);
void DrawZakoLShot4(int);

void FireZakoLShot5(int);
void MoveZakoLShot5(int);
void DrawZakoLShot5(int);

void FireZakoLColumn1(int);
void MoveZakoLColumn1(int);
void DrawZakoLColumn1(int);

void FireZakoLColumn2(int);
void MoveZakoLColumn2(int);
void DrawZakoLColumn2(int);

void FireZakoLColumn3(int);
void MoveZakoLColumn3(int);
void DrawZakoLColumn3(int);

void FireZakoLColumn4(int);
void MoveZakoLColumn4(int);
void DrawZakoLColumn4(int);

void FireZakoLColumn5(int);
void MoveZakoLColumn5(int);
void DrawZakoLColumn5(int);

// M, N and O have three numbered shots each; M and N add two bursts apiece, and O has none.
void FireZakoMShot1(int);
void MoveZakoMShot1(int);
void DrawZakoMShot1(int);

void FireZakoMShot2(int);
void MoveZakoMShot2(int);
void DrawZakoMShot2(int);

void FireZakoMShot3(int);
void MoveZakoMShot3(int);
void DrawZakoMShot3(int);

void FireZakoMBurst1(int);
void MoveZakoMBurst1(int);
void DrawZakoMBurst1(int);

void FireZakoMBurst2(int);
void MoveZakoMBurst2(int);
void DrawZakoMBurst2(int);

void FireZakoNShot1(int);
void MoveZakoNShot1(int);
void DrawZakoNShot1(int);

void FireZakoNShot2(int);
void MoveZakoNShot2(int);
void DrawZakoNShot2(int);

void FireZakoNShot3(int);
void MoveZakoNShot3(int);
void DrawZakoNShot3(int);

void FireZakoNBurst1(int);
void MoveZakoNBurst1(int);
void DrawZakoNBurst1(int);

void FireZakoNBurst2(int);
void MoveZakoNBurst2(int);
void DrawZakoNBurst2(int);

void FireZakoOShot1(int);
void MoveZakoOShot1(int);
void DrawZakoOShot1(int);

void FireZakoOShot2(int);
void MoveZakoOShot2(int);
void DrawZakoOShot2(int);

void FireZakoOShot3(int);
void MoveZakoOShot3(int);
void DrawZakoOShot3(int);

// From P to X every letter has exactly five numbered shots, Shot1 to Shot5, each a stream with its
// own array, id and set of three routines.
void FireZakoPShot1(int);
void MoveZakoPShot1(int);
void DrawZakoPShot1(int);

void FireZakoPShot2(int);
void MoveZakoPShot2(int);
void DrawZakoPShot2(int);

void FireZakoPShot3(int);
void MoveZakoPShot3(int);
void DrawZakoPShot3(int);

void FireZakoPShot4(int);
void MoveZakoPShot4(int);
void DrawZakoPShot4(int);

void FireZakoPShot5(int);
void MoveZakoPShot5(int);
void DrawZakoPShot5(int);

void FireZakoQShot1(int);
void MoveZakoQShot1(int);
void DrawZakoQShot1(int);

void FireZakoQShot2(int);
void MoveZakoQShot2(int);
void DrawZakoQShot2(int);

void FireZakoQShot3(int);
void MoveZakoQShot3(int);
void DrawZakoQShot3(int);

void FireZakoQShot4(int);
void MoveZakoQShot4(int);
void DrawZakoQShot4(int);

void FireZakoQShot5(int);
void MoveZakoQShot5(int);
void DrawZakoQShot5(int);

void FireZakoRShot1(int);
void MoveZakoRShot1(int);
void DrawZakoRShot1(int);

void FireZakoRShot2(int);
void MoveZakoRShot2(int);
void DrawZakoRShot2(int);

void FireZakoRShot3(int);
void MoveZakoRShot3(int);
void DrawZakoRShot3(int);

void FireZakoRShot4(int);
void MoveZakoRShot4(int);
void DrawZakoRShot4(int);

void FireZakoRShot5(int);
void MoveZakoRShot5(int);
void DrawZakoRShot5(int);

void FireZakoSShot1(int);
void MoveZakoSShot1(int);
void DrawZakoSShot1(int);

void FireZakoSShot2(int);
void MoveZakoSShot2(int);
void DrawZakoSShot2(int);

void FireZakoSShot3(int);
void MoveZakoSShot3(int);
void DrawZakoSShot3(int);

void FireZakoSShot4(int);
void MoveZakoSShot4(int);
void DrawZakoSShot4(int);

void FireZakoSShot5(int);
void MoveZakoSShot5(int);
void DrawZakoSShot5(int);

void FireZakoTShot1(int);
void MoveZakoTShot1(int);
void DrawZakoTShot1(int);

void FireZakoTShot2(int);
void MoveZakoTShot2(int);
void DrawZakoTShot2(int);

void FireZakoTShot3(int);
void MoveZakoTShot3(int);
void DrawZakoTShot3(int);

void FireZakoTShot4(int);
void MoveZakoTShot4(int);
void DrawZakoTShot4(int);

void FireZakoTShot5(int);
void MoveZakoTShot5(int);
void DrawZakoTShot5(int);

void FireZakoUShot1(int);
void MoveZakoUShot1(int);
void DrawZakoUShot1(int);

void FireZakoUShot2(int);
void MoveZakoUShot2(int);
void DrawZakoUShot2(int);

void FireZakoUShot3(int);
void MoveZakoUShot3(int);
void DrawZakoUShot3(int);

void FireZakoUShot4(int);
void MoveZakoUShot4(int);
void DrawZakoUShot4(int);

void FireZakoUShot5(int);
void MoveZakoUShot5(int);
void DrawZakoUShot5(int);

void FireZakoVShot1(int);
void MoveZakoVShot1(int);
void DrawZakoVShot1(int);

void FireZakoVShot2(int);
void MoveZakoVShot2(int);
void DrawZakoVShot2(int);

void FireZakoVShot3(int);
void MoveZakoVShot3(int);
void DrawZakoVShot3(int);

void FireZakoVShot4(int);
void MoveZakoVShot4(int);
void DrawZakoVShot4(int);

void FireZakoVShot5(int);
void MoveZakoVShot5(int);
void DrawZakoVShot5(int);

void FireZakoWShot1(int);
void MoveZakoWShot1(int);
void DrawZakoWShot1(int);

void FireZakoWShot2(int);
void MoveZakoWShot2(int);
void DrawZakoWShot2(int);

void FireZakoWShot3(int);
void MoveZakoWShot3(int);
void DrawZakoWShot3(int);

void FireZakoWShot4(int);
void MoveZakoWShot4(int);
void DrawZakoWShot4(int);

void FireZakoWShot5(int);
void MoveZakoWShot5(int);
void DrawZakoWShot5(int);

void FireZakoXShot1(int);
void MoveZakoXShot1(int);
void DrawZakoXShot1(int);

void FireZakoXShot2(int);
void MoveZakoXShot2(int);
void DrawZakoXShot2(int);

void FireZakoXShot3(int);
void MoveZakoXShot3(int);
void DrawZakoXShot3(int);

void FireZakoXShot4(int);
void MoveZakoXShot4(int);
void DrawZakoXShot4(int);

void FireZakoXShot5(int);
void MoveZakoXShot5(int);
void DrawZakoXShot5(int);

// Y, Z, AA and AB have two bursts each and no shots, and AG and AH below follow the same pattern;
// AC to AF go back to one unnumbered shot each, as D to H do.
void FireZakoYBurst1(int);
void MoveZakoYBurst1(int);
void DrawZakoYBurst1(int);

void FireZakoYBurst2(int);
void MoveZakoYBurst2(int);
void DrawZakoYBurst2(int);

void FireZakoZBurst1(int);
void MoveZakoZBurst1(int);
void DrawZakoZBurst1(int);

void FireZakoZBurst2(int);
void MoveZakoZBurst2(int);
void DrawZakoZBurst2(int);

void FireZakoAABurst1(int);
void MoveZakoAABurst1(int);
void DrawZakoAABurst1(int);

void FireZakoAABurst2(int);
void MoveZakoAABurst2(int);
void DrawZakoAABurst2(int);

void FireZakoABBurst1(int);
void MoveZakoABBurst1(int);
void DrawZakoABBurst1(int);

void FireZakoABBurst2(int);
void MoveZakoABBurst2(int);
void DrawZakoABBurst2(int);

void FireZakoACShot(int);
void MoveZakoACShot(int);
void DrawZakoACShot(int);

void FireZakoADShot(int);
void MoveZakoADShot(int);
void DrawZakoADShot(int);

void FireZakoAEShot(int);
void MoveZakoAEShot(int);
void DrawZakoAEShot(int);

void FireZakoAFShot(int);
void MoveZakoAFShot(int);
void DrawZakoAFShot(int);

void FireZakoAGBurst1(int);
void MoveZakoAGBurst1(int);
void DrawZakoAGBurst1(int);

void FireZakoAGBurst2(int);
void MoveZakoAGBurst2(int);
void DrawZakoAGBurst2(int);

void FireZakoAHBurst1(int);
void MoveZakoAHBurst1(int);
void DrawZakoAHBurst1(int);

void FireZakoAHBurst2(int);
void MoveZakoAHBurst2(int);
void DrawZakoAHBurst2(int);

// AL and AM hold the nine scheduled streams, the only ones here with a Spawn; their Fire is the
// scheduler, which arms each record as the Spawn does when its time comes, and that scheduler is
// the only path by which the game arms them.
void FireZakoALVolley1(int);
// record names the record to arm and first the record where its group starts, both in this
// stream's own array.
void SpawnZakoALVolley1(int record, int first);
void MoveZakoALVolley1(int);
void DrawZakoALVolley1(int);

void FireZakoALVolley2(int);
void SpawnZakoALVolley2(int record, int first);
void MoveZakoALVolley2(int);
void DrawZakoALVolley2(int);

void FireZakoALFan1(int);
void SpawnZakoALFan1(int record, int first);
void MoveZakoALFan1(int);
void DrawZakoALFan1(int);

void FireZakoALFan2(int);
void SpawnZakoALFan2(int record, int first);
void MoveZakoALFan2(int);
void DrawZakoALFan2(int);

void FireZakoALFan3(int);
void SpawnZakoALFan3(int record, int first);
void MoveZakoALFan3(int);
void DrawZakoALFan3(int);

void FireZakoAMVolley1(int);
void SpawnZakoAMVolley1(int record, int first);
void MoveZakoAMVolley1(int);
void DrawZakoAMVolley1(int);

void FireZakoAMVolley2(int);
void SpawnZakoAMVolley2(int record, int first);
void MoveZakoAMVolley2(int);
void DrawZakoAMVolley2(int);

void FireZakoAMFan(int);
void SpawnZakoAMFan(int record, int first);
void MoveZakoAMFan(int);
void DrawZakoAMFan(int);

// The ring is the one scheduled stream whose Spawn takes no group start, so arming a ring record
// is given only that record.
void FireZakoAMRing(int);
void SpawnZakoAMRing(int record);
void MoveZakoAMRing(int);
void DrawZakoAMRing(int);

// AN to AT have one Block stream each and no Spawn, so they are not among the scheduled streams,
// and ZakoStreamRoutines::fire holds their plain Fire.
void FireZakoANBlock(int);
void MoveZakoANBlock(int);
void DrawZakoANBlock(int);

void FireZakoAOBlock(int);
void MoveZakoAOBlock(int);
void DrawZakoAOBlock(int);

void FireZakoAPBlock(int);
void MoveZakoAPBlock(int);
void DrawZakoAPBlock(int);

void FireZakoAQBlock(int);
void MoveZakoAQBlock(int);
void DrawZakoAQBlock(int);

void FireZakoARBlock(int);
void MoveZakoARBlock(int);
void DrawZakoARBlock(int);

void FireZakoASBlock(int);
void MoveZakoASBlock(int);
void DrawZakoASBlock(int);

void FireZakoATBlock(int);
void MoveZakoATBlock(int);
void DrawZakoATBlock(int);

// A stream's routines, indexed by ZakoStream (a column's through adapters that pass 0 as its second
// int). Only the tests read it, to walk every stream; the game calls the routines by name.
struct ZakoStreamRoutines {
    // The row's own id; since the table is indexed by ZakoStream, a correct row i holds stream i,
    // which a test walking the table can check.
    ZakoStream stream;
    void (*fire)(int);  // the Fire routine (the scheduler of a timed stream)
    // Each pointer has the routines' void(int) shape, so a test can call it with any int, such as
    // 0, just as a stage step would.
    void (*move)(int);
    void (*draw)(int);
};
// Gives the row for stream by const reference, so a caller can read the routines but cannot change
// the table; the game calls the routines by name and does not use this.
const ZakoStreamRoutines& ZakoStreamRoutinesOf(ZakoStream stream);
