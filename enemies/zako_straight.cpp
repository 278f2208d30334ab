// The types that fly a straight line: falling and steering types (A, D to I, L, O, P), large types
// (Q, R, AK, AL, AM) and edge-entering types (B, C, J, K, M, N, S, T, V, W). Each is one row; their
// routines are the shared life cycle over it.
#include <climits>
#include <iterator>

#include "enemies/lifecycle.h"
#include "enemies/zako.h"
#include "engine/system/system.h"
#include "state/homing_records.h"
#include "state/sprites.h"
#include "state/state.h"
#include "state/table_checks.h"

namespace zako {
namespace {

using Rec = ZakoRecord;
using Kind = ZakoKind<Rec>;

// These are the counters a row can name as its explosion frame. Every falling and steering row
// from A to I, including B and C, uses First. J and K use their own records' explosionFrame, and
// all other rows use Second.
constexpr auto First = &Rec::firstCounter;
constexpr auto Second = &Rec::secondCounter;

// Names only the yy weight; used by A, H, I, L, O, P and AK to AM.
constexpr Motion kDown{.yy = 1};
// Only the bottom, 480, is a number here. kFallOrLeft adds a left bound of 20 for L, O, P, AK and
// AM; the other falling and large rows use kFallOut.
constexpr LeaveRule kFallOut{.left = -kNone, .right = kNone, .top = -kNone, .bottom = 480};
constexpr LeaveRule kFallOrLeft{.left = 20, .right = kNone, .top = -kNone, .bottom = 480};

// ---- Falling and steering types ---------------------------------------------------------------------
// The explosion frame in the first counter (L, O and P: the second); the free step clears the no-hit
// flag. F and G steer toward the ship's column.

constexpr Kind kZakoA{.type = ZakoType::A, .frame = First, .freeClearsNoHit = true,
                      .body = {.sprite = &SZAK10Sprite, .width = 70, .height = 80, .kind = Body::Flame},
                      .start = {.x = Rand(310, 130), .y = Fixed(-80), .vx = Kept(), .vy = Rand(60, 80)},
                      .motion = kDown, .leave = kFallOut};
// Starts at a fixed x of 140 just above the top and drifts with xx 1. Every falling and large row
// starts at y equal to minus its body height, here -60.
constexpr Kind kZakoD{.type = ZakoType::D, .frame = First, .freeClearsNoHit = true,
                      .body = {.sprite = &SZAK1Sprite, .width = 60, .height = 60},
                      .start = {.x = Fixed(140), .y = Fixed(-60), .vx = Rand(10, 0), .vy = Rand(180, 60)},
                      .motion = {.xx = 1, .yy = 1}, .leave = kFallOut};
// Mirrors D from x 440 with xx -1.
constexpr Kind kZakoE{.type = ZakoType::E, .frame = First, .freeClearsNoHit = true,
                      .body = {.sprite = &SZAK1Sprite, .width = 60, .height = 60},
                      .start = {.x = Fixed(440), .y = Fixed(-60), .vx = Rand(10, 0), .vy = Rand(180, 60)},
                      .motion = {.xx = -1, .yy = 1}, .leave = kFallOut};
// F and G are the only rows with a steer weight, 50 and 55. Every Move wrapper passes PlayerX, but
// the other rows name no steer.
constexpr Kind kZakoF{.type = ZakoType::F, .frame = First, .freeClearsNoHit = true,
                      .body = {.sprite = &SZAK2Sprite, .width = 80, .height = 80},
                      .start = {.x = Rand(300, 130), .y = Fixed(-80), .vx = Rand(10, 0), .vy = Rand(60, 180)},
                      .motion = {.xx = 1, .yy = 1, .steer = 50}, .leave = kFallOut};
// Differs from F in sprite, vy term and steer weight.
constexpr Kind kZakoG{.type = ZakoType::G, .frame = First, .freeClearsNoHit = true,
                      .body = {.sprite = &SZAK7Sprite, .width = 80, .height = 80},
                      .start = {.x = Rand(300, 130), .y = Fixed(-80), .vx = Rand(10, 0), .vy = Rand(80, 200)},
                      .motion = {.xx = 1, .yy = 1, .steer = 55}, .leave = kFallOut};
// Same sprite and size as G, but with no steer, so it falls straight with kDown.
constexpr Kind kZakoH{.type = ZakoType::H, .frame = First, .freeClearsNoHit = true,
                      .body = {.sprite = &SZAK7Sprite, .width = 80, .height = 80},
                      .start = {.x = Rand(300, 130), .y = Fixed(-80), .vx = Rand(10, 0), .vy = Rand(80, 40)},
                      .motion = kDown, .leave = kFallOut};
constexpr Kind kZakoI{.type = ZakoType::I, .frame = First, .freeClearsNoHit = true,
                      .body = {.sprite = &SZAK9Sprite, .width = 80, .height = 80},
                      .start = {.x = Rand(360, 100), .y = Fixed(-80), .vx = Rand(10, 0), .vy = Rand(60, 50)},
                      .motion = kDown, .leave = kFallOut};
// L, O and P keep the explosion frame in the second counter and use the leave rule that adds the
// left bound at 20.
constexpr Kind kZakoL{.type = ZakoType::L, .frame = Second, .freeClearsNoHit = true,
                      .body = {.sprite = &SZAK12Sprite, .width = 80, .height = 100},
                      .start = {.x = Rand(400, 80), .y = Fixed(-100), .vx = Rand(50, 50), .vy = Rand(68, 52)},
                      .motion = kDown, .leave = kFallOrLeft};
constexpr Kind kZakoO{.type = ZakoType::O, .frame = Second, .freeClearsNoHit = true,
                      .body = {.sprite = &SZAK15Sprite, .width = 60, .height = 80},
                      .start = {.x = Rand(380, 100), .y = Fixed(-80), .vx = Rand(50, 50), .vy = Rand(70, 50)},
                      .motion = kDown, .leave = kFallOrLeft};
// Same rules as L, with a wide 100x60 body.
constexpr Kind kZakoP{.type = ZakoType::P, .frame = Second, .freeClearsNoHit = true,
                      .body = {.sprite = &SZAK16Sprite, .width = 100, .height = 60},
                      .start = {.x = Rand(340, 100), .y = Fixed(-60), .vx = Rand(50, 50), .vy = Rand(70, 52)},
                      .motion = kDown, .leave = kFallOrLeft};

// ---- Large types ------------------------------------------------------------------------------------
// The explosion frame in the second counter; the free step keeps the no-hit flag. Q and R slide
// along both axes by vy; the vx they draw is never read.

constexpr Kind kZakoQ{.type = ZakoType::Q, .frame = Second,
                      .body = {.sprite = &SZAK52Sprite, .width = 200, .height = 160},
                      .start = {.x = Fixed(-100), .y = Fixed(-160), .vx = Rand(80, 100), .vy = Rand(80, 80)},
                      .motion = {.xy = 1, .yy = 1}, .leave = kFallOut};
// Mirrors Q from x 540: xy is -1, so the vy that carries it down also carries it left.
constexpr Kind kZakoR{.type = ZakoType::R, .frame = Second,
                      .body = {.sprite = &SZAK52Sprite, .width = 200, .height = 160},
                      .start = {.x = Fixed(540), .y = Fixed(-160), .vx = Rand(80, 100), .vy = Rand(80, 80)},
                      .motion = {.xy = -1, .yy = 1}, .leave = kFallOut};
// AK, AL and AM share the same vx and vy terms and fall straight. Only AK and AM add the left
// bound.
constexpr Kind kZakoAK{.type = ZakoType::AK, .frame = Second,
                       .body = {.sprite = &SZAK50Sprite, .width = 140, .height = 120},
                       .start = {.x = Rand(300, 100), .y = Fixed(-120), .vx = Rand(50, 47), .vy = Rand(60, 60)},
                       .motion = kDown, .leave = kFallOrLeft};
// The largest body, 240x220, so it starts at y -220.
constexpr Kind kZakoAL{.type = ZakoType::AL, .frame = Second,
                       .body = {.sprite = &SZAK51Sprite, .width = 240, .height = 220},
                       .start = {.x = Rand(200, 100), .y = Fixed(-220), .vx = Rand(50, 47), .vy = Rand(60, 60)},
                       .motion = kDown, .leave = kFallOut};
// Reuses Q's sprite and 200x160 body, but falls straight instead of sliding.
constexpr Kind kZakoAM{.type = ZakoType::AM, .frame = Second,
                       .body = {.sprite = &SZAK52Sprite, .width = 200, .height = 160},
                       .start = {.x = Rand(240, 100), .y = Fixed(-160), .vx = Rand(50, 47), .vy = Rand(60, 60)},
                       .motion = kDown, .leave = kFallOrLeft};

// ---- Edge-entering types and their lock-on markers ----------------------------------------------------

// B, C, S and V keep a marker while it lies inside x 70 to 540, y -70 to 480, and reset it at spawn;
// J, K, M and N test theirs only when the slot left through a side (y not tested), and not at spawn.
// T and W have no markers of their own: they share markers 0 and 1 of S and V.
constexpr MarkerRule kEdgeMarkers[] = {
    {.type = ZakoType::B, .markers = ZakoBLockMarkers, .sightDx = 10, .sightDy = 20, .restX = 290, .restY = 500,
     .resetAtSpawn = true, .left = 70, .right = 540, .top = -70, .bottom = 480},
    {.type = ZakoType::C, .markers = ZakoCLockMarkers, .sightDx = 20, .sightDy = 30, .restX = 290, .restY = 0,
     .resetAtSpawn = true, .left = 70, .right = 540, .top = -70, .bottom = 480},
    {.type = ZakoType::J, .markers = ZakoJLockMarkers, .sightDx = 10, .sightDy = 10, .restX = 290, .restY = 0,
     .sideExitOnly = true, .left = 30, .right = 540, .top = INT_MIN, .bottom = INT_MAX},
    {.type = ZakoType::K, .markers = ZakoKLockMarkers, .sightDx = 10, .sightDy = 10, .restX = 290, .restY = 0,
     .sideExitOnly = true, .left = 30, .right = 540, .top = INT_MIN, .bottom = INT_MAX},
    {.type = ZakoType::M, .markers = ZakoMLockMarkers, .sightDx = 10, .sightDy = 10, .restX = 290, .restY = 0,
     .sideExitOnly = true, .left = 30, .right = 540, .top = INT_MIN, .bottom = INT_MAX},
    {.type = ZakoType::N, .markers = ZakoNLockMarkers, .sightDx = 10, .sightDy = 10, .restX = 290, .restY = 0,
     .sideExitOnly = true, .left = 30, .right = 540, .top = INT_MIN, .bottom = INT_MAX},
    {.type = ZakoType::S, .markers = ZakoSLockMarkers, .sightDx = 15, .sightDy = 15, .restX = 290, .restY = 0,
     .resetAtSpawn = true, .left = 70, .right = 540, .top = -70, .bottom = 480},
    {.type = ZakoType::V, .markers = ZakoVLockMarkers, .sightDx = 15, .sightDy = 15, .restX = 290, .restY = 0,
     .resetAtSpawn = true, .left = 70, .right = 540, .top = -70, .bottom = 480},
};
// Eight rows, one per type, checked at compile time so that MarkersOf finds exactly one row for
// each type asked for.
static_assert(NoIdRepeats(kEdgeMarkers, &MarkerRule::type) && std::size(kEdgeMarkers) == 8);

// Each call in a row initializer resolves at compile time to a pointer into kEdgeMarkers. T and W
// ask for S and V, so those pairs share one row and its marker array.
consteval const MarkerRule* MarkersOf(ZakoType type) { return &RowWithId(kEdgeMarkers, &MarkerRule::type, type); }

// J, K, M and N test the bottom first and the sides on the position as it then stands.
constexpr LeaveRule kEdge{.left = 10, .right = 540, .top = -kNone, .bottom = 480, .bottomFirst = true};

// Starts on the bottom edge at y 480 with vx fixed at 0. Its leave rule bounds the top at -100 and
// the left at 20, and its marker row alone rests at y 500 rather than 0.
constexpr Kind kZakoB{.type = ZakoType::B, .frame = First, .freeClearsNoHit = true,
                      .body = {.sprite = &SZAK3Sprite, .width = 80, .height = 100},
                      .start = {.x = Rand(360, 100), .y = Fixed(480), .vx = Fixed(0), .vy = Rand(100, 120, -1)},
                      .motion = {.xx = -1, .yy = 1}, .leave = {.left = 20, .right = 540, .top = -100, .bottom = 480},
                      .marker = MarkersOf(ZakoType::B)};
// Like B, with a 100x120 body, a top bound of -120, a left bound of 0 and a 20x30 sight.
constexpr Kind kZakoC{.type = ZakoType::C, .frame = First, .freeClearsNoHit = true,
                      .body = {.sprite = &SZAK4Sprite, .width = 100, .height = 120},
                      .start = {.x = Rand(340, 100), .y = Fixed(480), .vx = Fixed(0), .vy = Rand(80, 120, -1)},
                      .motion = {.xx = -1, .yy = 1}, .leave = {.left = 0, .right = 540, .top = -120, .bottom = 480},
                      .marker = MarkersOf(ZakoType::C)};
// Uses its own record type, ZakoRecordJ, for the explosion frame. It enters at the left edge, x
// 10, and leaves under kEdge's bottom-first test.
constexpr ZakoKind<ZakoRecordJ> kZakoJ{
    .type = ZakoType::J, .frame = &ZakoRecordJ::explosionFrame, .freeClearsNoHit = true,
    .body = {.sprite = &SZAK6Sprite, .width = 80, .height = 80},
    .start = {.x = Fixed(10), .y = Rand(100, 0), .vx = Rand(100, 30), .vy = Rand(100, 30)},
    .motion = {.xx = 1, .yy = 1}, .leave = kEdge, .marker = MarkersOf(ZakoType::J)};
// Mirrors J from x 540 with xx -1, on its own record type ZakoRecordK.
constexpr ZakoKind<ZakoRecordK> kZakoK{
    .type = ZakoType::K, .frame = &ZakoRecordK::explosionFrame, .freeClearsNoHit = true,
    .body = {.sprite = &SZAK6Sprite, .width = 80, .height = 80},
    .start = {.x = Fixed(540), .y = Rand(100, 0), .vx = Rand(100, 30), .vy = Rand(100, 30)},
    .motion = {.xx = -1, .yy = 1}, .leave = kEdge, .marker = MarkersOf(ZakoType::K)};
// M and N fly level: the vy they draw is never used.
constexpr Kind kZakoM{.type = ZakoType::M, .frame = Second, .freeClearsNoHit = true,
                      .body = {.sprite = &SZAK13Sprite, .width = 80, .height = 60},
                      .start = {.x = Fixed(10), .y = Rand(200, 0), .vx = Rand(50, 50), .vy = Rand(60, 50)},
                      .motion = {.xx = 1}, .leave = kEdge, .marker = MarkersOf(ZakoType::M)};
// Mirrors M from x 540. Both name only an x weight in their motion.
constexpr Kind kZakoN{.type = ZakoType::N, .frame = Second, .freeClearsNoHit = true,
                      .body = {.sprite = &SZAK13Sprite, .width = 80, .height = 60},
                      .start = {.x = Fixed(540), .y = Rand(200, 0), .vx = Rand(50, 50), .vy = Rand(60, 50)},
                      .motion = {.xx = -1}, .leave = kEdge, .marker = MarkersOf(ZakoType::N)};
// S and V enter at y -90 from opposite sides. Neither they nor T and W name freeClearsNoHit.
constexpr Kind kZakoS{.type = ZakoType::S, .frame = Second,
                      .body = {.sprite = &SZAK21Sprite, .width = 90, .height = 90},
                      .start = {.x = Fixed(10), .y = Fixed(-90), .vx = Rand(70, 60), .vy = Rand(70, 70)},
                      .motion = {.xx = 1, .yy = 1}, .leave = {.left = 10, .right = 540, .top = -90, .bottom = 480},
                      .marker = MarkersOf(ZakoType::S)};
// Enters lower, at y 60, with its own vx and vy terms. It reuses S's marker row, so both types
// work on ZakoSLockMarkers.
constexpr Kind kZakoT{.type = ZakoType::T, .frame = Second,
                      .body = {.sprite = &SZAK21Sprite, .width = 90, .height = 90},
                      .start = {.x = Fixed(10), .y = Fixed(60), .vx = Rand(80, 70), .vy = Rand(80, 80)},
                      .motion = {.xx = 1, .yy = 1}, .leave = {.left = 10, .right = 540, .top = -90, .bottom = 480},
                      .marker = MarkersOf(ZakoType::S)};
// Mirrors S from x 540 with xx -1.
constexpr Kind kZakoV{.type = ZakoType::V, .frame = Second,
                      .body = {.sprite = &SZAK22Sprite, .width = 90, .height = 90},
                      .start = {.x = Fixed(540), .y = Fixed(-90), .vx = Rand(70, 60), .vy = Rand(70, 70)},
                      .motion = {.xx = -1, .yy = 1}, .leave = {.left = 10, .right = 540, .top = -90, .bottom = 480},
                      .marker = MarkersOf(ZakoType::V)};
// Mirrors T from x 540 and shares V's marker row.
constexpr Kind kZakoW{.type = ZakoType::W, .frame = Second,
                      .body = {.sprite = &SZAK22Sprite, .width = 90, .height = 90},
                      .start = {.x = Fixed(540), .y = Fixed(60), .vx = Rand(80, 70), .vy = Rand(80, 80)},
                      .motion = {.xx = -1, .yy = 1}, .leave = {.left = 10, .right = 540, .top = -90, .bottom = 480},
                      .marker = MarkersOf(ZakoType::V)};

// All 25 rows, including J and K on their own record types, go through one compile-time
// TypeRowsFit check.
static_assert(TypeRowsFit(kZakoA, kZakoB, kZakoC, kZakoD, kZakoE, kZakoF, kZakoG, kZakoH, kZakoI, kZakoJ, kZakoK,
                          kZakoL, kZakoM, kZakoN, kZakoO, kZakoP, kZakoQ, kZakoR, kZakoS, kZakoT, kZakoV, kZakoW,
                          kZakoAK, kZakoAL, kZakoAM));

}  // namespace
}  // namespace zako

using namespace zako;

// Every straight type's Spawn, Move and Draw ignore their int argument. Move always passes the
// current FrameSeconds and PlayerX, whether or not the row steers.
void SpawnZakoA(int) { SpawnFreeSlots(kZakoA); }
void MoveZakoA(int) { MoveSlots(kZakoA, FrameSeconds, PlayerX); }
void DrawZakoA(int) { DrawSlots(kZakoA); }

void SpawnZakoB(int) { SpawnFreeSlots(kZakoB); }
void MoveZakoB(int) { MoveSlots(kZakoB, FrameSeconds, PlayerX); }
void DrawZakoB(int) { DrawSlots(kZakoB); }

void SpawnZakoC(int) { SpawnFreeSlots(kZakoC); }
void MoveZakoC(int) { MoveSlots(kZakoC, FrameSeconds, PlayerX); }
void DrawZakoC(int) { DrawSlots(kZakoC); }

void SpawnZakoD(int) { SpawnFreeSlots(kZakoD); }
void MoveZakoD(int) { MoveSlots(kZakoD, FrameSeconds, PlayerX); }
void DrawZakoD(int) { DrawSlots(kZakoD); }

void SpawnZakoE(int) { SpawnFreeSlots(kZakoE); }
void MoveZakoE(int) { MoveSlots(kZakoE, FrameSeconds, PlayerX); }
void DrawZakoE(int) { DrawSlots(kZakoE); }

void SpawnZakoF(int) { SpawnFreeSlots(kZakoF); }
void MoveZakoF(int) { MoveSlots(kZakoF, FrameSeconds, PlayerX); }
void DrawZakoF(int) { DrawSlots(kZakoF); }

void SpawnZakoG(int) { SpawnFreeSlots(kZakoG); }
void MoveZakoG(int) { MoveSlots(kZakoG, FrameSeconds, PlayerX); }
void DrawZakoG(int) { DrawSlots(kZakoG); }

void SpawnZakoH(int) { SpawnFreeSlots(kZakoH); }
void MoveZakoH(int) { MoveSlots(kZakoH, FrameSeconds, PlayerX); }
void DrawZakoH(int) { DrawSlots(kZakoH); }

void SpawnZakoI(int) { SpawnFreeSlots(kZakoI); }
void MoveZakoI(int) { MoveSlots(kZakoI, FrameSeconds, PlayerX); }
void DrawZakoI(int) { DrawSlots(kZakoI); }

// kZakoJ is a ZakoKind<ZakoRecordJ>, so these calls work on J's own record type rather than
// ZakoRecord.
void SpawnZakoJ(int) { SpawnFreeSlots(kZakoJ); }
void MoveZakoJ(int) { MoveSlots(kZakoJ, FrameSeconds, PlayerX); }
void DrawZakoJ(int) { DrawSlots(kZakoJ); }

void SpawnZakoK(int) { SpawnFreeSlots(kZakoK); }
void MoveZakoK(int) { MoveSlots(kZakoK, FrameSeconds, PlayerX); }
void DrawZakoK(int) { DrawSlots(kZakoK); }

void SpawnZakoL(int) { SpawnFreeSlots(kZakoL); }
void MoveZakoL(int) { MoveSlots(kZakoL, FrameSeconds, PlayerX); }
void DrawZakoL(int) { DrawSlots(kZakoL); }

void SpawnZakoM(int) { SpawnFreeSlots(kZakoM); }
void MoveZakoM(int) { MoveSlots(kZakoM, FrameSeconds, PlayerX); }
void DrawZakoM(int) { DrawSlots(kZakoM); }

void SpawnZakoN(int) { SpawnFreeSlots(kZakoN); }
void MoveZakoN(int) { MoveSlots(kZakoN, FrameSeconds, PlayerX); }
void DrawZakoN(int) { DrawSlots(kZakoN); }

void SpawnZakoO(int) { SpawnFreeSlots(kZakoO); }
void MoveZakoO(int) { MoveSlots(kZakoO, FrameSeconds, PlayerX); }
void DrawZakoO(int) { DrawSlots(kZakoO); }

void SpawnZakoP(int) { SpawnFreeSlots(kZakoP); }
void MoveZakoP(int) { MoveSlots(kZakoP, FrameSeconds, PlayerX); }
void DrawZakoP(int) { DrawSlots(kZakoP); }

void SpawnZakoQ(int) { SpawnFreeSlots(kZakoQ); }
void MoveZakoQ(int) { MoveSlots(kZakoQ, FrameSeconds, PlayerX); }
void DrawZakoQ(int) { DrawSlots(kZakoQ); }

void SpawnZakoR(int) { SpawnFreeSlots(kZakoR); }
void MoveZakoR(int) { MoveSlots(kZakoR, FrameSeconds, PlayerX); }
void DrawZakoR(int) { DrawSlots(kZakoR); }

void SpawnZakoS(int) { SpawnFreeSlots(kZakoS); }
void MoveZakoS(int) { MoveSlots(kZakoS, FrameSeconds, PlayerX); }
void DrawZakoS(int) { DrawSlots(kZakoS); }

void SpawnZakoT(int) { SpawnFreeSlots(kZakoT); }
void MoveZakoT(int) { MoveSlots(kZakoT, FrameSeconds, PlayerX); }
void DrawZakoT(int) { DrawSlots(kZakoT); }

void SpawnZakoV(int) { SpawnFreeSlots(kZakoV); }
void MoveZakoV(int) { MoveSlots(kZakoV, FrameSeconds, PlayerX); }
void DrawZakoV(int) { DrawSlots(kZakoV); }

void SpawnZakoW(int) { SpawnFreeSlots(kZakoW); }
void MoveZakoW(int) { MoveSlots(kZakoW, FrameSeconds, PlayerX); }
void DrawZakoW(int) { DrawSlots(kZakoW); }

void SpawnZakoAK(int) { SpawnFreeSlots(kZakoAK); }
void MoveZakoAK(int) { MoveSlots(kZakoAK, FrameSeconds, PlayerX); }
void DrawZakoAK(int) { DrawSlots(kZakoAK); }

void SpawnZakoAL(int) { SpawnFreeSlots(kZakoAL); }
void MoveZakoAL(int) { MoveSlots(kZakoAL, FrameSeconds, PlayerX); }
void DrawZakoAL(int) { DrawSlots(kZakoAL); }

// Same pattern as every other type: spawn into free slots, move by FrameSeconds with PlayerX, and
// draw all slots.
void SpawnZakoAM(int) { SpawnFreeSlots(kZakoAM); }
void MoveZakoAM(int) { MoveSlots(kZakoAM, FrameSeconds, PlayerX); }
void DrawZakoAM(int) { DrawSlots(kZakoAM); }
