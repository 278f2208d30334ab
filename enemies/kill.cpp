// Every small-enemy type's kill: the dying flag and the hit sound, nothing tested, nothing scored.
#include "enemies/kill.h"

#include "enemies/lifecycle.h"
#include "state/table_checks.h"

using zako::KillSlot;

// Each multi-slot kill hands its type's slot array to zako::KillSlot. KillSlot ignores a slot
// outside the array and sets the dying word to 1 without checking active or the present dying
// value. It then plays the hit sound once.
void KillZakoA(int slot) { KillSlot(ZakoA, slot); }
void KillZakoB(int slot) { KillSlot(ZakoB, slot); }
void KillZakoC(int slot) { KillSlot(ZakoC, slot); }
void KillZakoD(int slot) { KillSlot(ZakoD, slot); }
void KillZakoE(int slot) { KillSlot(ZakoE, slot); }
void KillZakoF(int slot) { KillSlot(ZakoF, slot); }
void KillZakoG(int slot) { KillSlot(ZakoG, slot); }
void KillZakoH(int slot) { KillSlot(ZakoH, slot); }
void KillZakoI(int slot) { KillSlot(ZakoI, slot); }
void KillZakoJ(int slot) { KillSlot(ZakoJ, slot); }
void KillZakoK(int slot) { KillSlot(ZakoK, slot); }
void KillZakoL(int slot) { KillSlot(ZakoL, slot); }
void KillZakoM(int slot) { KillSlot(ZakoM, slot); }
void KillZakoN(int slot) { KillSlot(ZakoN, slot); }
void KillZakoO(int slot) { KillSlot(ZakoO, slot); }
void KillZakoP(int slot) { KillSlot(ZakoP, slot); }
void KillZakoQ(int slot) { KillSlot(ZakoQ, slot); }
void KillZakoR(int slot) { KillSlot(ZakoR, slot); }
void KillZakoS(int slot) { KillSlot(ZakoS, slot); }
void KillZakoT(int slot) { KillSlot(ZakoT, slot); }
void KillZakoU(int slot) { KillSlot(ZakoU, slot); }
void KillZakoV(int slot) { KillSlot(ZakoV, slot); }
void KillZakoW(int slot) { KillSlot(ZakoW, slot); }
void KillZakoX(int slot) { KillSlot(ZakoX, slot); }
void KillZakoY(int slot) { KillSlot(ZakoY, slot); }
void KillZakoZ(int slot) { KillSlot(ZakoZ, slot); }
void KillZakoAA(int slot) { KillSlot(ZakoAA, slot); }
void KillZakoAB(int slot) { KillSlot(ZakoAB, slot); }
void KillZakoAC(int slot) { KillSlot(ZakoAC, slot); }
void KillZakoAD(int slot) { KillSlot(ZakoAD, slot); }
void KillZakoAE(int slot) { KillSlot(ZakoAE, slot); }
void KillZakoAF(int slot) { KillSlot(ZakoAF, slot); }
void KillZakoAG(int slot) { KillSlot(ZakoAG, slot); }
void KillZakoAH(int slot) { KillSlot(ZakoAH, slot); }
void KillZakoAI(int slot) { KillSlot(ZakoAI, slot); }
void KillZakoAJ(int slot) { KillSlot(ZakoAJ, slot); }

// AL and AM start two buffers of the hit sound at once.
void KillZakoAK() { KillSlot(ZakoAK, 0); }
// The third argument is how many times PlayHit plays the sound. The dying word is still set only
// once, on slot 0, the one slot any single type's kill touches.
void KillZakoAL() { KillSlot(ZakoAL, 0, 2); }
void KillZakoAM() { KillSlot(ZakoAM, 0, 2); }
// AK and AN to AT do the same thing on their own arrays: a one-slot kill with one sound.
void KillZakoAN() { KillSlot(ZakoAN, 0); }
void KillZakoAO() { KillSlot(ZakoAO, 0); }
void KillZakoAP() { KillSlot(ZakoAP, 0); }
void KillZakoAQ() { KillSlot(ZakoAQ, 0); }
void KillZakoAR() { KillSlot(ZakoAR, 0); }
void KillZakoAS() { KillSlot(ZakoAS, 0); }
void KillZakoAT() { KillSlot(ZakoAT, 0); }

namespace {

// A type's kill routine, indexed by ZakoType: the multi-slot types' take the slot, the single types'
// nothing.
struct ZakoKillRow {
    ZakoType type;
    // A real type has exactly one of the two pointers set; Spare has neither. KillZako tries slot
    // first, so a row with both set would never reach single.
    void (*slot)(int slot) = nullptr;
    void (*single)() = nullptr;
};

// KillZako reads this table by position, with static_cast<int>(type) as the index. The rows
// therefore run in the ids' order, with the spare row after R. A row moved or left out would send
// kills to a neighbouring type.
constexpr ZakoKillRow kZakoKills[] = {
    {.type = ZakoType::A,    .slot = KillZakoA},
    {.type = ZakoType::B,    .slot = KillZakoB},
    {.type = ZakoType::C,    .slot = KillZakoC},
    {.type = ZakoType::D,    .slot = KillZakoD},
    {.type = ZakoType::E,    .slot = KillZakoE},
    {.type = ZakoType::F,    .slot = KillZakoF},
    {.type = ZakoType::G,    .slot = KillZakoG},
    {.type = ZakoType::H,    .slot = KillZakoH},
    {.type = ZakoType::I,    .slot = KillZakoI},
    {.type = ZakoType::J,    .slot = KillZakoJ},
    {.type = ZakoType::K,    .slot = KillZakoK},
    {.type = ZakoType::L,    .slot = KillZakoL},
    {.type = ZakoType::M,    .slot = KillZakoM},
    {.type = ZakoType::N,    .slot = KillZakoN},
    {.type = ZakoType::O,    .slot = KillZakoO},
    {.type = ZakoType::P,    .slot = KillZakoP},
    {.type = ZakoType::Q,    .slot = KillZakoQ},
    {.type = ZakoType::R,    .slot = KillZakoR},
    {.type = ZakoType::Spare,},
    {.type = ZakoType::S,    .slot = KillZakoS},
    {.type = ZakoType::T,    .slot = KillZakoT},
    {.type = ZakoType::U,    .slot = KillZakoU},
    {.type = ZakoType::V,    .slot = KillZakoV},
    {.type = ZakoType::W,    .slot = KillZakoW},
    {.type = ZakoType::X,    .slot = KillZakoX},
    {.type = ZakoType::Y,    .slot = KillZakoY},
    {.type = ZakoType::Z,    .slot = KillZakoZ},
    {.type = ZakoType::AA,   .slot = KillZakoAA},
    {.type = ZakoType::AB,   .slot = KillZakoAB},
    {.type = ZakoType::AC,   .slot = KillZakoAC},
    {.type = ZakoType::AD,   .slot = KillZakoAD},
    {.type = ZakoType::AE,   .slot = KillZakoAE},
    {.type = ZakoType::AF,   .slot = KillZakoAF},
    {.type = ZakoType::AG,   .slot = KillZakoAG},
    {.type = ZakoType::AH,   .slot = KillZakoAH},
    {.type = ZakoType::AI,   .slot = KillZakoAI},
    {.type = ZakoType::AJ,   .slot = KillZakoAJ},
    {.type = ZakoType::AK,   .single = KillZakoAK},
    {.type = ZakoType::AL,   .single = KillZakoAL},
    {.type = ZakoType::AM,   .single = KillZakoAM},
    {.type = ZakoType::AN,   .single = KillZakoAN},
    {.type = ZakoType::AO,   .single = KillZakoAO},
    {.type = ZakoType::AP,   .single = KillZakoAP},
    {.type = ZakoType::AQ,   .single = KillZakoAQ},
    {.type = ZakoType::AR,   .single = KillZakoAR},
    {.type = ZakoType::AS,   .single = KillZakoAS},
    {.type = ZakoType::AT,   .single = KillZakoAT},
};
// Fails the build when a row's type is out of step with its position, which the indexing in
// KillZako depends on.
static_assert(EveryRowInIdOrder(kZakoKills, &ZakoKillRow::type));

}  // namespace

void KillZako(ZakoType type, int slot) {
    const ZakoKillRow& row = kZakoKills[static_cast<int>(type)];
    // Example: KillZako(ZakoType::C, 4) calls KillZakoC(4). KillZako(ZakoType::AL, 4) calls
    // KillZakoAL(), which drops the 4 and kills slot 0 with two sounds. ZakoType::Spare finds both
    // pointers null and does nothing.
    if (row.slot != nullptr)
        row.slot(slot);
    else if (row.single != nullptr)
        row.single();
}
