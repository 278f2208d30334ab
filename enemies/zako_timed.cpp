// The timed waves U and X: a stream of up to five ships, one every 30 wave ticks, crossing the field
// on a fixed diagonal from a top corner.
#include "enemies/lifecycle.h"
#include "enemies/zako.h"
#include "engine/system/system.h"
#include "state/sprites.h"

namespace zako {
namespace {

using Rec = FormationZakoRecord;
using Kind = ZakoKind<Rec>;
constexpr auto Frame = &Rec::explosionFrame;

constexpr WaveRule kUXWave{.wrap = 151, .step = 30};
constexpr LeaveRule kUXLeave{.left = 10, .right = 540, .top = -90, .bottom = 480};

constexpr Kind kZakoU{.type = ZakoType::U, .frame = Frame,
                      .body = {.sprite = &SZAK21Sprite, .width = 90, .height = 90},
                      .start = {.x = Fixed(10), .y = Fixed(20), .vx = Fixed(200), .vy = Fixed(200)},
                      .motion = {.xx = 1, .yy = 1}, .leave = kUXLeave};
constexpr Kind kZakoX{.type = ZakoType::X, .frame = Frame,
                      .body = {.sprite = &SZAK22Sprite, .width = 90, .height = 90},
                      .start = {.x = Fixed(540), .y = Fixed(20), .vx = Fixed(-200), .vy = Fixed(200)},
                      .motion = {.xx = 1, .yy = 1}, .leave = kUXLeave};

static_assert(TypeRowsFit(kZakoU, kZakoX));

}  // namespace
}  // namespace zako

using namespace zako;

void SpawnZakoUSlot(int slot) { SpawnSlot(kZakoU, slot); }
void TickZakoUWave(int) { TickWave(kZakoU, kUXWave, SpawnZakoUSlot); }
void MoveZakoU(int) { MoveSlots(kZakoU, FrameSeconds, 0); }
void DrawZakoU(int) { DrawSlots(kZakoU); }

void SpawnZakoXSlot(int slot) { SpawnSlot(kZakoX, slot); }
void TickZakoXWave(int) { TickWave(kZakoX, kUXWave, SpawnZakoXSlot); }
void MoveZakoX(int) { MoveSlots(kZakoX, FrameSeconds, 0); }
void DrawZakoX(int) { DrawSlots(kZakoX); }
