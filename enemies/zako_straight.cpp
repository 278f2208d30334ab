// The types that fly a straight line: falling and steering types (A, D to I, L, O, P), large types
// (Q, R, AK, AL, AM) and edge-entering types (B, C, J, K, M, N, S, T, V, W). Each is one row; their
// routines are the shared life cycle over it.
#include <climits>

#include "engine/system/system.h"
#include "enemies/lifecycle.h"
#include "enemies/recipes.h"
#include "enemies/zako.h"
#include "game/sprites.h"
#include "game/state.h"
#include "homing/records.h"

namespace zako {
namespace {

namespace r = recipes;
using Rec = ZakoRecord;
using Kind = ZakoKind<Rec>;

constexpr auto First = &Rec::firstCounter;
constexpr auto Second = &Rec::secondCounter;

constexpr Motion kDown{0, 0, 1, 0};
constexpr LeaveRule kFallOut{-kNone, kNone, -kNone, 480, false};
constexpr LeaveRule kFallOrLeft{20, kNone, -kNone, 480, false};

// Falling types: no marker; the free step clears the no-hit flag.
constexpr Kind Falling(Rec* slots, int count, int32_t Rec::*frame, const ExplosionRecipe& recipe, BodyRule body,
                       StartValues start, Motion motion = kDown, LeaveRule leave = kFallOut) {
    return {slots, count, frame, 7, recipe, true, body, start, motion, leave, nullptr};
}

// Large types: the explosion frame in the second counter; the free step keeps the no-hit flag.
constexpr Kind Large(Rec* slots, int count, const ExplosionRecipe& recipe, BodyRule body, StartValues start,
                     Motion motion = kDown, LeaveRule leave = kFallOut) {
    return {slots, count, Second, 7, recipe, false, body, start, motion, leave, nullptr};
}

constexpr Kind kA{ZakoA, kZakoASlots, First, 9, r::kA, true,
                  {&SZAK10Sprite, 70, 80, Body::Flame}, {Rand(310, 130), Fixed(-80), Kept(), Rand(60, 80)},
                  kDown, kFallOut, nullptr};

constexpr Kind kD = Falling(ZakoD, kZakoDSlots, First, r::kSingle, {&SZAK1Sprite, 60, 60, Body::Plain},
                            {Fixed(140), Fixed(-60), Rand(10, 0), Rand(180, 60)}, {1, 0, 1, 0});
constexpr Kind kE = Falling(ZakoE, kZakoESlots, First, r::kSingle, {&SZAK1Sprite, 60, 60, Body::Plain},
                            {Fixed(440), Fixed(-60), Rand(10, 0), Rand(180, 60)}, {-1, 0, 1, 0});
constexpr Kind kF = Falling(ZakoF, kZakoFSlots, First, r::kF, {&SZAK2Sprite, 80, 80, Body::Plain},
                            {Rand(300, 130), Fixed(-80), Rand(10, 0), Rand(60, 180)}, {1, 0, 1, 50});
constexpr Kind kG = Falling(ZakoG, kZakoGSlots, First, r::kG, {&SZAK7Sprite, 80, 80, Body::Plain},
                            {Rand(300, 130), Fixed(-80), Rand(10, 0), Rand(80, 200)}, {1, 0, 1, 55});
constexpr Kind kH = Falling(ZakoH, kZakoHSlots, First, r::kHI, {&SZAK7Sprite, 80, 80, Body::Plain},
                            {Rand(300, 130), Fixed(-80), Rand(10, 0), Rand(80, 40)});
constexpr Kind kI = Falling(ZakoI, kZakoISlots, First, r::kHI, {&SZAK9Sprite, 80, 80, Body::Plain},
                            {Rand(360, 100), Fixed(-80), Rand(10, 0), Rand(60, 50)});
constexpr Kind kL = Falling(ZakoL, kZakoLSlots, Second, r::kL, {&SZAK12Sprite, 80, 100, Body::Plain},
                            {Rand(400, 80), Fixed(-100), Rand(50, 50), Rand(68, 52)}, kDown, kFallOrLeft);
constexpr Kind kO = Falling(ZakoO, kZakoOSlots, Second, r::kSingle, {&SZAK15Sprite, 60, 80, Body::Plain},
                            {Rand(380, 100), Fixed(-80), Rand(50, 50), Rand(70, 50)}, kDown, kFallOrLeft);
constexpr Kind kP = Falling(ZakoP, kZakoPSlots, Second, r::kP, {&SZAK16Sprite, 100, 60, Body::Plain},
                            {Rand(340, 100), Fixed(-60), Rand(50, 50), Rand(70, 52)}, kDown, kFallOrLeft);

// Q and R slide along both axes by vy; the vx they draw is never read.
constexpr Kind kQ = Large(ZakoQ, kZakoQSlots, {r::kQ, r::kQ}, {&SZAK52Sprite, 200, 160, Body::Plain},
                          {Fixed(-100), Fixed(-160), Rand(80, 100), Rand(80, 80)}, {0, 1, 1, 0});
constexpr Kind kR = Large(ZakoR, kZakoRSlots, {r::kR, r::kR}, {&SZAK52Sprite, 200, 160, Body::Plain},
                          {Fixed(540), Fixed(-160), Rand(80, 100), Rand(80, 80)}, {0, -1, 1, 0});
constexpr Kind kAK = Large(ZakoAK, kZakoAKSlots, {r::kAKAM, r::kAKAM}, {&SZAK50Sprite, 140, 120, Body::Plain},
                           {Rand(300, 100), Fixed(-120), Rand(50, 47), Rand(60, 60)}, kDown, kFallOrLeft);
constexpr Kind kAL = Large(ZakoAL, kZakoALSlots, {r::kAL, r::kAL}, {&SZAK51Sprite, 240, 220, Body::Plain},
                           {Rand(200, 100), Fixed(-220), Rand(50, 47), Rand(60, 60)});
constexpr Kind kAM = Large(ZakoAM, kZakoAMSlots, {r::kAKAM, r::kAKAM}, {&SZAK52Sprite, 200, 160, Body::Plain},
                           {Rand(240, 100), Fixed(-160), Rand(50, 47), Rand(60, 60)}, kDown, kFallOrLeft);

// ---- Edge-entering types and their lock-on markers ----------------------------------------------------

// A marker box on any exit, and the side-exit test of J, K, M and N (y not tested).
constexpr MarkerRule BoxMarker(LockMarker* markers, int dx, int dy, int restY) {
    return {markers, dx, dy, 290, restY, true, false, 70, 540, -70, 480};
}
constexpr MarkerRule SideMarker(LockMarker* markers) {
    return {markers, 10, 10, 290, 0, false, true, 30, 540, INT_MIN, INT_MAX};
}

constexpr MarkerRule kBMarker = BoxMarker(ZakoBLockMarkers, 10, 20, 500);
constexpr MarkerRule kCMarker = BoxMarker(ZakoCLockMarkers, 20, 30, 0);
constexpr MarkerRule kJMarker = SideMarker(ZakoJLockMarkers);
constexpr MarkerRule kKMarker = SideMarker(ZakoKLockMarkers);
constexpr MarkerRule kMMarker = SideMarker(ZakoMLockMarkers);
constexpr MarkerRule kNMarker = SideMarker(ZakoNLockMarkers);
// T and W share markers 0 and 1 of S and V.
constexpr MarkerRule kSMarker = BoxMarker(ZakoSLockMarkers, 15, 15, 0);
constexpr MarkerRule kVMarker = BoxMarker(ZakoVLockMarkers, 15, 15, 0);

constexpr LeaveRule Box(float left, float top) { return {left, 540, top, 480, false}; }
constexpr LeaveRule kEdge{10, 540, -kNone, 480, true};

template <class R>
constexpr ZakoKind<R> Edge(R* slots, int count, int32_t R::*frame, const ExplosionRecipe& recipe,
                           bool clearsNoHit, BodyRule body, StartValues start, Motion motion,
                           LeaveRule leave, const MarkerRule* marker) {
    return {slots, count, frame, 7, recipe, clearsNoHit, body, start, motion, leave, marker};
}

constexpr Kind kB = Edge(ZakoB, kZakoBSlots, First, r::kSingle, true, {&SZAK3Sprite, 80, 100, Body::Plain},
                         {Rand(360, 100), Fixed(480), Fixed(0), Rand(100, 120, -1)}, {-1, 0, 1, 0},
                         Box(20, -100), &kBMarker);
constexpr Kind kC = Edge(ZakoC, kZakoCSlots, First, r::kSingle, true, {&SZAK4Sprite, 100, 120, Body::Plain},
                         {Rand(340, 100), Fixed(480), Fixed(0), Rand(80, 120, -1)}, {-1, 0, 1, 0},
                         Box(0, -120), &kCMarker);
constexpr ZakoKind<ZakoRecordJ> kJ = Edge(ZakoJ, kZakoJSlots, &ZakoRecordJ::explosionFrame, r::kJK, true,
                                          {&SZAK6Sprite, 80, 80, Body::Plain},
                                          {Fixed(10), Rand(100, 0), Rand(100, 30), Rand(100, 30)}, {1, 0, 1, 0},
                                          kEdge, &kJMarker);
constexpr ZakoKind<ZakoRecordK> kK = Edge(ZakoK, kZakoKSlots, &ZakoRecordK::explosionFrame, r::kJK, true,
                                          {&SZAK6Sprite, 80, 80, Body::Plain},
                                          {Fixed(540), Rand(100, 0), Rand(100, 30), Rand(100, 30)}, {-1, 0, 1, 0},
                                          kEdge, &kKMarker);
// M and N fly level: the vy they draw is never used.
constexpr Kind kM = Edge(ZakoM, kZakoMSlots, Second, r::kMN, true, {&SZAK13Sprite, 80, 60, Body::Plain},
                         {Fixed(10), Rand(200, 0), Rand(50, 50), Rand(60, 50)}, {1, 0, 0, 0}, kEdge, &kMMarker);
constexpr Kind kN = Edge(ZakoN, kZakoNSlots, Second, r::kMN, true, {&SZAK13Sprite, 80, 60, Body::Plain},
                         {Fixed(540), Rand(200, 0), Rand(50, 50), Rand(60, 50)}, {-1, 0, 0, 0}, kEdge, &kNMarker);
constexpr Kind kS = Edge(ZakoS, kZakoSSlots, Second, r::kSingle, false, {&SZAK21Sprite, 90, 90, Body::Plain},
                         {Fixed(10), Fixed(-90), Rand(70, 60), Rand(70, 70)}, {1, 0, 1, 0}, Box(10, -90),
                         &kSMarker);
constexpr Kind kT = Edge(ZakoT, kZakoTSlots, Second, r::kTW, false, {&SZAK21Sprite, 90, 90, Body::Plain},
                         {Fixed(10), Fixed(60), Rand(80, 70), Rand(80, 80)}, {1, 0, 1, 0}, Box(10, -90),
                         &kSMarker);
constexpr Kind kV = Edge(ZakoV, kZakoVSlots, Second, r::kSingle, false, {&SZAK22Sprite, 90, 90, Body::Plain},
                         {Fixed(540), Fixed(-90), Rand(70, 60), Rand(70, 70)}, {-1, 0, 1, 0}, Box(10, -90),
                         &kVMarker);
constexpr Kind kW = Edge(ZakoW, kZakoWSlots, Second, r::kTW, false, {&SZAK22Sprite, 90, 90, Body::Plain},
                         {Fixed(540), Fixed(60), Rand(80, 70), Rand(80, 80)}, {-1, 0, 1, 0}, Box(10, -90),
                         &kVMarker);

}  // namespace
}  // namespace zako

using namespace zako;

#define ZAKO_STRAIGHT_TYPE(T)                                       \
    void SpawnZako##T(int) { SpawnFreeSlots(k##T); }                \
    void MoveZako##T(int) { MoveSlots(k##T, FrameSeconds, PlayerX); } \
    void DrawZako##T(int) { DrawSlots(k##T); }
#define ZAKO_SINGLE_TYPE(T)                                       \
    void SpawnZako##T() { SpawnFreeSlots(k##T); }                 \
    void MoveZako##T() { MoveSlots(k##T, FrameSeconds, PlayerX); } \
    void DrawZako##T() { DrawSlots(k##T); }

ZAKO_STRAIGHT_TYPE(A)
ZAKO_STRAIGHT_TYPE(B)
ZAKO_STRAIGHT_TYPE(C)
ZAKO_STRAIGHT_TYPE(D)
ZAKO_STRAIGHT_TYPE(E)
ZAKO_STRAIGHT_TYPE(F)
ZAKO_STRAIGHT_TYPE(G)
ZAKO_STRAIGHT_TYPE(H)
ZAKO_STRAIGHT_TYPE(I)
ZAKO_STRAIGHT_TYPE(J)
ZAKO_STRAIGHT_TYPE(K)
ZAKO_STRAIGHT_TYPE(L)
ZAKO_STRAIGHT_TYPE(M)
ZAKO_STRAIGHT_TYPE(N)
ZAKO_STRAIGHT_TYPE(O)
ZAKO_STRAIGHT_TYPE(P)
ZAKO_STRAIGHT_TYPE(Q)
ZAKO_STRAIGHT_TYPE(R)
ZAKO_STRAIGHT_TYPE(S)
ZAKO_STRAIGHT_TYPE(T)
ZAKO_STRAIGHT_TYPE(V)
ZAKO_STRAIGHT_TYPE(W)
ZAKO_SINGLE_TYPE(AK)
ZAKO_SINGLE_TYPE(AL)
ZAKO_SINGLE_TYPE(AM)
