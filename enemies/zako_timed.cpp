// The timed waves U and X: a stream of up to five ships, one every 30 wave ticks, crossing the field
// on a fixed diagonal from a top corner.
#include "engine/system/system.h"
#include "enemies/lifecycle.h"
#include "enemies/recipes.h"
#include "enemies/zako.h"
#include "game/sprites.h"

namespace zako {
namespace {

namespace r = recipes;
using Rec = FormationZakoRecord;
using Kind = ZakoKind<Rec>;
constexpr auto Frame = &Rec::explosionFrame;

constexpr WaveRule kUXWave{151, 30, false};
constexpr LeaveRule kUXLeave{10, 540, -90, 480, false};

constexpr Kind kU{ZakoU, kZakoUSlots, Frame, 7, r::kTW, false,
                  {&SZAK21Sprite, 90, 90, Body::Plain}, {Fixed(10), Fixed(20), Fixed(200), Fixed(200)},
                  {1, 0, 1, 0}, kUXLeave, nullptr};
constexpr Kind kX{ZakoX, kZakoXSlots, Frame, 7, r::kTW, false,
                  {&SZAK22Sprite, 90, 90, Body::Plain}, {Fixed(540), Fixed(20), Fixed(-200), Fixed(200)},
                  {1, 0, 1, 0}, kUXLeave, nullptr};

}  // namespace
}  // namespace zako

using namespace zako;

void SpawnZakoUSlot(int slot) { SpawnSlot(kU, slot); }
void TickZakoUWave(int) { TickWave(kU, kUXWave, SpawnZakoUSlot); }
void MoveZakoU(int) { MoveSlots(kU, FrameSeconds, 0); }
void DrawZakoU(int) { DrawSlots(kU); }

void SpawnZakoXSlot(int slot) { SpawnSlot(kX, slot); }
void TickZakoXWave(int) { TickWave(kX, kUXWave, SpawnZakoXSlot); }
void MoveZakoX(int) { MoveSlots(kX, FrameSeconds, 0); }
void DrawZakoX(int) { DrawSlots(kX); }

