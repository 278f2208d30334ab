// The phase-curve formations Y to AJ: up to five enemies of a type leave one entry point one after
// another, started by their wave timers, and fly the same curve. A slot's phase picks the speed of
// each stretch of the curve, the body frame and the stretches in which it fires. One formation
// engine serves all twelve; each type is a row.
#include "engine/system/system.h"
#include "enemies/lifecycle.h"
#include "enemies/recipes.h"
#include "enemies/streams.h"
#include "enemies/zako.h"
#include "game/sprites.h"
#include "game/state.h"
#include "homing/records.h"

namespace zako {
namespace {

namespace r = recipes;
using Rec = FormationZakoRecord;
using Kind = ZakoKind<Rec>;
constexpr auto Frame = &Rec::explosionFrame;

// ---- Phase-curve formations ---------------------------------------------------------------------------

enum class FireWhen : uint8_t { Always, ExtraMode, LevelTwoOrExtraMode };

bool FireAllowed(FireWhen when) {
    switch (when) {
    case FireWhen::Always: return true;
    case FireWhen::ExtraMode: return ExtraMode == 1;
    case FireWhen::LevelTwoOrExtraMode: return GameLevel == 2 || ExtraMode == 1;
    }
    return false;
}

// The five stretches of the curve, by phase; between two windows nothing changes.
constexpr float kWindowLow[5] = {0, 11, 21, 31, 41};
constexpr float kWindowHigh[5] = {10, 20, 30, 40, 100};
constexpr float kPhaseWrap = 101;

struct Speed {
    float vx, vy;
};

struct FormationRule {
    float rate;  // phase per second
    WaveRule wave;
    Speed speed[5];
    void (*fire[5])(int);  // called with the slot index in its window, after the speed is set
    FireWhen when;
};

struct Formation {
    Kind kind;
    FormationRule rule;
};

void MoveFormation(const Formation& f) {
    const Kind& k = f.kind;
    const float dt = FrameSeconds;
    for (int i = 0; i < k.count; ++i) {
        Rec& s = k.slots[i];
        if (s.active != 0) {
            Advance(k.motion, s, dt);
            s.phase = s.phase + f.rule.rate * dt;
            for (int w = 0; w < 5; ++w) {
                if (!InWindow(s.phase, kWindowLow[w], kWindowHigh[w])) continue;
                s.vx = f.rule.speed[w].vx;
                s.vy = f.rule.speed[w].vy;
                if (f.rule.fire[w] != nullptr && FireAllowed(f.rule.when)) f.rule.fire[w](i);
            }
            if (s.phase >= kPhaseWrap) s.phase = 0;
        }
        LeaveField(k, i);
    }
}

void SpawnFormationSlot(const Formation& f, int i) {
    if (!SpawnSlot(f.kind, i)) return;
    Rec& s = f.kind.slots[i];
    s.phase = 0;
    if (f.rule.wave.restartsTimer) s.waveTimer = 0;
}

constexpr WaveRule kWave160{160, 30, false};
constexpr WaveRule kWave160Restart{160, 30, true};
constexpr WaveRule kWave190{190, 30, false};
constexpr WaveRule kWave190Restart{190, 30, true};

constexpr LeaveRule Leaves(float left, float right, float top, float bottom) {
    return {left, right, top, bottom, false};
}
constexpr LeaveRule kOutRight = Leaves(-kNone, 540, -kNone, 480);
constexpr LeaveRule kOutLeft = Leaves(0, kNone, -kNone, 480);
constexpr LeaveRule kUpRight = Leaves(-kNone, 540, -100, kNone);
constexpr LeaveRule kUpLeft = Leaves(0, kNone, -100, kNone);
constexpr LeaveRule kLockableLeave{-20, 540, -120, 480, false};

// The lockable formations keep the marker while it lies inside x 70 to the type's bound, y -70 to 480.
constexpr MarkerRule LockableMarker(LockMarker* markers, int right) {
    return {markers, 30, 30, 290, 0, true, false, 70, right, -70, 480};
}
constexpr MarkerRule kAGMarker = LockableMarker(ZakoAGLockMarkers, 540);
constexpr MarkerRule kAHMarker = LockableMarker(ZakoAHLockMarkers, 541);
constexpr MarkerRule kAIMarker = LockableMarker(ZakoAILockMarkers, 542);
constexpr MarkerRule kAJMarker = LockableMarker(ZakoAJLockMarkers, 543);

// Y to AF: 100x100 bodies; AG to AJ: 120x120 and lockable.
constexpr Kind Curve(Rec* slots, const ExplosionRecipe& recipe, const int* sheet, Body order,
                     float entryX, float entryY, LeaveRule leave) {
    return {slots, 5, Frame, 7, recipe, false, {sheet, 100, 100, order},
            {Fixed(entryX), Fixed(entryY), Fixed(0), Fixed(0)}, {1, 0, 1, 0}, leave, nullptr};
}
constexpr Kind Lockable(Rec* slots, const int* sheet, float entryX, float entryY, const MarkerRule* marker) {
    return {slots, 5, Frame, 7, r::kAG, false, {sheet, 120, 120, Body::PhaseFrames},
            {Fixed(entryX), Fixed(entryY), Fixed(0), Fixed(0)}, {1, 0, 1, 0}, kLockableLeave, marker};
}

constexpr auto Fwd = Body::PhaseFrames;
constexpr auto Rev = Body::PhaseReversed;

const Formation kY{Curve(ZakoY, r::kY, &SZAK30Sprite, Fwd, 105, -100, kOutRight),
                   {25, kWave160Restart, {{0, 220}, {110, 220}, {210, 220}, {310, 220}, {410, 0}},
                    {nullptr, FireZakoYBurst1, FireZakoYBurst2}, FireWhen::Always}};
const Formation kZ{Curve(ZakoZ, r::kY, &SZAK31Sprite, Fwd, 435, -100, kOutLeft),
                   {25, kWave160Restart, {{0, 220}, {-110, 220}, {-210, 220}, {-310, 220}, {-410, 0}},
                    {nullptr, FireZakoZBurst1, FireZakoZBurst2}, FireWhen::Always}};
const Formation kAA{Curve(ZakoAA, r::kY, &SZAK32Sprite, Fwd, 105, 480, kOutRight),
                    {25, kWave160Restart, {{0, -220}, {110, -220}, {210, -220}, {310, -220}, {410, 0}},
                     {nullptr, FireZakoAABurst1, FireZakoAABurst2}, FireWhen::ExtraMode}};
const Formation kAB{Curve(ZakoAB, r::kY, &SZAK33Sprite, Fwd, 435, 480, kOutLeft),
                    {25, kWave160Restart, {{0, -220}, {-110, -220}, {-210, -220}, {-310, -220}, {-410, 0}},
                     {nullptr, FireZakoABBurst1, FireZakoABBurst2}, FireWhen::ExtraMode}};
const Formation kAC{Curve(ZakoAC, r::kAC, &SZAK30Sprite, Rev, 0, 100, kOutRight),
                    {30, kWave160, {{220, 0}, {220, 110}, {220, 210}, {220, 310}, {0, 410}},
                     {nullptr, FireZakoACShot}, FireWhen::Always}};
const Formation kAD{Curve(ZakoAD, r::kAC, &SZAK31Sprite, Rev, 540, 100, kOutLeft),
                    {25, kWave160, {{-220, 0}, {-220, 110}, {-220, 210}, {-220, 310}, {0, 410}},
                     {nullptr, FireZakoADShot}, FireWhen::Always}};
const Formation kAE{Curve(ZakoAE, r::kAE, &SZAK32Sprite, Rev, 0, 240, kUpRight),
                    {30, kWave160, {{220, 0}, {220, -110}, {220, -210}, {220, -310}, {0, -410}},
                     {nullptr, FireZakoAEShot}, FireWhen::LevelTwoOrExtraMode}};
const Formation kAF{Curve(ZakoAF, r::kAE, &SZAK33Sprite, Rev, 540, 240, kUpLeft),
                    {30, kWave160, {{-220, 0}, {-220, -110}, {-220, -210}, {-220, -310}, {0, -410}},
                     {nullptr, FireZakoAFShot}, FireWhen::LevelTwoOrExtraMode}};
const Formation kAG{Lockable(ZakoAG, &SZAK40Sprite, 125, -120, &kAGMarker),
                    {40, kWave190Restart, {{0, 220}, {110, 220}, {210, 220}, {310, 220}, {180, 0}},
                     {FireZakoAGBurst1, FireZakoAGBurst2}, FireWhen::Always}};
const Formation kAH{Lockable(ZakoAH, &SZAK41Sprite, 415, -120, &kAHMarker),
                    {25, kWave190Restart, {{0, 220}, {-110, 220}, {-210, 220}, {-310, 220}, {-180, 0}},
                     {FireZakoAHBurst1, FireZakoAHBurst2}, FireWhen::Always}};
const Formation kAI{Lockable(ZakoAI, &SZAK40Sprite, 105, 480, &kAIMarker),
                    {25, kWave190, {{0, -400}, {110, -220}, {210, -220}, {310, -220}, {180, 0}}, {},
                     FireWhen::Always}};
const Formation kAJ{Lockable(ZakoAJ, &SZAK41Sprite, 435, 480, &kAJMarker),
                    {25, {120, 20, false}, {{0, -400}, {-110, -220}, {-210, -220}, {-310, -220}, {-180, 0}}, {},
                     FireWhen::Always}};

}  // namespace
}  // namespace zako

using namespace zako;

#define ZAKO_FORMATION_TYPE(T)                                                             \
    void SpawnZako##T##Slot(int slot) { SpawnFormationSlot(k##T, slot); }                  \
    void TickZako##T##Wave(int) { TickWave(k##T.kind, k##T.rule.wave, SpawnZako##T##Slot); } \
    void MoveZako##T(int) { MoveFormation(k##T); }                                         \
    void DrawZako##T(int) { DrawSlots(k##T.kind); }

ZAKO_FORMATION_TYPE(Y)
ZAKO_FORMATION_TYPE(Z)
ZAKO_FORMATION_TYPE(AA)
ZAKO_FORMATION_TYPE(AB)
ZAKO_FORMATION_TYPE(AC)
ZAKO_FORMATION_TYPE(AD)
ZAKO_FORMATION_TYPE(AE)
ZAKO_FORMATION_TYPE(AF)
ZAKO_FORMATION_TYPE(AG)
ZAKO_FORMATION_TYPE(AH)
ZAKO_FORMATION_TYPE(AI)
ZAKO_FORMATION_TYPE(AJ)
