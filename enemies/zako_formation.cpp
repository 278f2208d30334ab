// The phase-curve formations Y to AJ: up to five enemies of a type leave one entry point one after
// another, started by their wave timers, and fly the same curve. A slot's phase picks the speed of
// each stretch of the curve, the body frame and the stretches in which it fires. One formation
// engine serves all twelve; each type is a row.
#include <iterator>

#include "enemies/lifecycle.h"
#include "enemies/streams.h"
#include "enemies/zako.h"
#include "engine/system/system.h"
#include "state/homing_records.h"
#include "state/sprites.h"
#include "state/state.h"
#include "state/table_checks.h"

namespace zako {
namespace {

using Rec = FormationZakoRecord;
using Kind = ZakoKind<Rec>;
// Every kind built here through Curve and Lockable reads its explosion frame from this member of
// the formation record.
constexpr auto Frame = &Rec::explosionFrame;

// ---- Phase-curve formations ---------------------------------------------------------------------------

enum class FireWhen : uint8_t { Always, ExtraMode, LevelTwoOrExtraMode };

// Reads the game state on each call, so a change of ExtraMode or GameLevel takes effect on the
// next move. LevelTwoOrExtraMode passes when either test holds, for example GameLevel 2 with
// ExtraMode 0.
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
// The last window runs to 100, so a slot keeps its final speed until the phase wraps. At rate 25,
// window 0 spans 10 phase units, which is 0.4 s.
constexpr float kWindowHigh[5] = {10, 20, 30, 40, 100};
// A phase at or past 101 goes back to 0, so the curve restarts in window 0. At rate 25 one pass
// takes 101 / 25 = 4.04 s.
constexpr float kPhaseWrap = 101;

struct Speed {
    float vx, vy;
};

// A formation's curve:
//   rate   phase per second
//   wave   how its wave tick starts the slots
//   speed  vx and vy in each window of the phase
//   fire   the stream each window fires, called with the slot index after the speed is set
//   when   in which games it fires at all
struct FormationRule {
    float rate;
    WaveRule wave;
    Speed speed[5];
    // Entries a row does not name are null. So Y to AB fire only in windows 1 and 2, AC to AF only
    // in window 1, and AG and AH in windows 0 and 1. AI and AJ, given {}, never fire.
    void (*fire[5])(int);
    FireWhen when;
};

struct Formation {
    Kind kind;
    FormationRule rule;
};

// An active slot first moves with the velocity it already has, then advances its phase, then takes
// its window's speed. A new speed therefore shows from the next move on. A fresh slot's first
// Advance runs with the row's start velocity of 0, 0.
void MoveFormation(const Formation& f) {
    const Kind& k = f.kind;
    const float dt = FrameSeconds;
    Rec* slots = SlotsOf(k);
    for (int i = 0; i < SlotCount(k); ++i) {
        Rec& s = slots[i];
        if (s.active != 0) {
            Advance(k.motion, s, dt);
            // With rate 25 and a move of 0.02 s the phase gains 0.5, so window 0 (phase 0 to 10)
            // lasts about 20 moves.
            s.phase = s.phase + f.rule.rate * dt;
            for (int w = 0; w < 5; ++w) {
                if (!InWindow(s.phase, kWindowLow[w], kWindowHigh[w])) continue;
                s.vx = f.rule.speed[w].vx;
                s.vy = f.rule.speed[w].vy;
                // The null test comes first, so FireAllowed is never reached for a silent window.
                // A stream is called on every move the phase spends in its window, so any spacing
                // between shots is the stream's own.
                if (f.rule.fire[w] != nullptr && FireAllowed(f.rule.when)) f.rule.fire[w](i);
            }
            // The phase is set to 0 rather than reduced by 101, so the overshoot is dropped: 101.4
            // restarts at 0, not 0.4.
            if (s.phase >= kPhaseWrap) s.phase = 0;
        }
        // Runs for every slot index, active or not, right after that slot's move.
        LeaveField(k, i);
    }
}

// TickWave calls this to start slot i. If SpawnSlot fails, the slot's phase and timer stay as they
// were. Only the rows whose wave restarts the timer clear waveTimer: Y to AB, AG and AH.
void SpawnFormationSlot(const Formation& f, int i) {
    if (!SpawnSlot(f.kind, i)) return;
    Rec& s = SlotsOf(f.kind)[i];
    s.phase = 0;
    if (f.rule.wave.restartsTimer) s.waveTimer = 0;
}

// The four shared wave rules differ only in wrap and in whether a spawn clears the slot's timer.
// AJ builds its own rule.
constexpr WaveRule kWave160{.wrap = 160, .step = 30};
constexpr WaveRule kWave160Restart{.wrap = 160, .step = 30, .restartsTimer = true};
constexpr WaveRule kWave190{.wrap = 190, .step = 30};
constexpr WaveRule kWave190Restart{.wrap = 190, .step = 30, .restartsTimer = true};

// kOutRight serves Y, AA and AC; kOutLeft serves Z, AB and AD; kUpRight serves AE and kUpLeft
// serves AF. Sides set to ±kNone carry that value in place of a number.
constexpr LeaveRule kOutRight{.left = -kNone, .right = 540, .top = -kNone, .bottom = 480};
constexpr LeaveRule kOutLeft{.left = 0, .right = kNone, .top = -kNone, .bottom = 480};
constexpr LeaveRule kUpRight{.left = -kNone, .right = 540, .top = -100, .bottom = kNone};
constexpr LeaveRule kUpLeft{.left = 0, .right = kNone, .top = -100, .bottom = kNone};
// Shared by AG to AJ; it is the only exit rule here with a number on all four sides.
constexpr LeaveRule kLockableLeave{.left = -20, .right = 540, .top = -120, .bottom = 480};

// The lockable formations keep the marker while it lies inside x 70 to the type's bound, y -70 to 480.
constexpr MarkerRule kLockableMarkers[] = {
    {.type = ZakoType::AG, .markers = ZakoAGLockMarkers, .sightDx = 30, .sightDy = 30, .restX = 290, .restY = 0,
     .resetAtSpawn = true, .left = 70, .right = 540, .top = -70, .bottom = 480},
    {.type = ZakoType::AH, .markers = ZakoAHLockMarkers, .sightDx = 30, .sightDy = 30, .restX = 290, .restY = 0,
     .resetAtSpawn = true, .left = 70, .right = 541, .top = -70, .bottom = 480},
    {.type = ZakoType::AI, .markers = ZakoAILockMarkers, .sightDx = 30, .sightDy = 30, .restX = 290, .restY = 0,
     .resetAtSpawn = true, .left = 70, .right = 542, .top = -70, .bottom = 480},
    {.type = ZakoType::AJ, .markers = ZakoAJLockMarkers, .sightDx = 30, .sightDy = 30, .restX = 290, .restY = 0,
     .resetAtSpawn = true, .left = 70, .right = 543, .top = -70, .bottom = 480},
};
// Each type has exactly one row and there are four rows, so the lookup in Lockable finds a single
// row. Note that the right bounds differ by row, from 540 to 543.
static_assert(NoIdRepeats(kLockableMarkers, &MarkerRule::type) && std::size(kLockableMarkers) == 4);

// Y to AF: 100x100 bodies, entering at a fixed point; AG to AJ: 120x120 and lockable.
constexpr Kind Curve(ZakoType type, const int* sheet, Body order, float entryX, float entryY, LeaveRule leave) {
    // The body is 100x100 in the caller's frame order, and the slot starts at the entry point with
    // vx and vy both 0 and no marker.
    return {.type = type, .frame = Frame, .body = {.sprite = sheet, .width = 100, .height = 100, .kind = order},
            .start = {.x = Fixed(entryX), .y = Fixed(entryY), .vx = Fixed(0), .vy = Fixed(0)},
            .motion = {.xx = 1, .yy = 1}, .leave = leave};
}
// Because this is consteval, every call and its marker-row lookup happen at compile time. The body
// is always 120x120 with PhaseFrames order.
consteval Kind Lockable(ZakoType type, const int* sheet, float entryX, float entryY) {
    return {.type = type, .frame = Frame,
            .body = {.sprite = sheet, .width = 120, .height = 120, .kind = Body::PhaseFrames},
            .start = {.x = Fixed(entryX), .y = Fixed(entryY), .vx = Fixed(0), .vy = Fixed(0)},
            .motion = {.xx = 1, .yy = 1}, .leave = kLockableLeave,
            .marker = &RowWithId(kLockableMarkers, &MarkerRule::type, type)};
}

constexpr auto Fwd = Body::PhaseFrames;
constexpr auto Rev = Body::PhaseReversed;

// Enters at (105, -100) and falls at vy 220. Its vx then steps through 110, 210 and 310, and in
// window 4 it flies level at 410. The bursts in windows 1 and 2 fire in every game.
constexpr Formation kZakoY{
    .kind = Curve(ZakoType::Y, &SZAK30Sprite, Fwd, 105, -100, kOutRight),
    .rule = {.rate = 25, .wave = kWave160Restart, .speed = {{0, 220}, {110, 220}, {210, 220}, {310, 220}, {410, 0}},
             .fire = {nullptr, FireZakoYBurst1, FireZakoYBurst2}, .when = FireWhen::Always}};
// Mirrors Y: it enters at x 435 with every vx negated, so it curves leftwards.
constexpr Formation kZakoZ{
    .kind = Curve(ZakoType::Z, &SZAK31Sprite, Fwd, 435, -100, kOutLeft),
    .rule = {.rate = 25, .wave = kWave160Restart, .speed = {{0, 220}, {-110, 220}, {-210, 220}, {-310, 220}, {-410, 0}},
             .fire = {nullptr, FireZakoZBurst1, FireZakoZBurst2}, .when = FireWhen::Always}};
// Y started from y 480 with every vy negated, so it climbs; its bursts fire only when ExtraMode is
// 1.
constexpr Formation kZakoAA{
    .kind = Curve(ZakoType::AA, &SZAK32Sprite, Fwd, 105, 480, kOutRight),
    .rule = {.rate = 25, .wave = kWave160Restart, .speed = {{0, -220}, {110, -220}, {210, -220}, {310, -220}, {410, 0}},
             .fire = {nullptr, FireZakoAABurst1, FireZakoAABurst2}, .when = FireWhen::ExtraMode}};
constexpr Formation kZakoAB{
    .kind = Curve(ZakoType::AB, &SZAK33Sprite, Fwd, 435, 480, kOutLeft),
    .rule = {.rate = 25, .wave = kWave160Restart,
             .speed = {{0, -220}, {-110, -220}, {-210, -220}, {-310, -220}, {-410, 0}},
             .fire = {nullptr, FireZakoABBurst1, FireZakoABBurst2}, .when = FireWhen::ExtraMode}};
// Enters at the left edge, (0, 100), at vx 220. Its vy grows 0, 110, 210, 310, and in window 4 it
// falls at 410 with vx 0. At rate 30 a pass takes about 3.37 s.
constexpr Formation kZakoAC{
    .kind = Curve(ZakoType::AC, &SZAK30Sprite, Rev, 0, 100, kOutRight),
    .rule = {.rate = 30, .wave = kWave160, .speed = {{220, 0}, {220, 110}, {220, 210}, {220, 310}, {0, 410}},
             .fire = {nullptr, FireZakoACShot}, .when = FireWhen::Always}};
// Mirrors AC from x 540, but at rate 25, so a pass takes 4.04 s.
constexpr Formation kZakoAD{
    .kind = Curve(ZakoType::AD, &SZAK31Sprite, Rev, 540, 100, kOutLeft),
    .rule = {.rate = 25, .wave = kWave160, .speed = {{-220, 0}, {-220, 110}, {-220, 210}, {-220, 310}, {0, 410}},
             .fire = {nullptr, FireZakoADShot}, .when = FireWhen::Always}};
// Follows AC's path from (0, 240) with vy negated, so it climbs; it fires only when GameLevel is 2
// or ExtraMode is 1.
constexpr Formation kZakoAE{
    .kind = Curve(ZakoType::AE, &SZAK32Sprite, Rev, 0, 240, kUpRight),
    .rule = {.rate = 30, .wave = kWave160, .speed = {{220, 0}, {220, -110}, {220, -210}, {220, -310}, {0, -410}},
             .fire = {nullptr, FireZakoAEShot}, .when = FireWhen::LevelTwoOrExtraMode}};
constexpr Formation kZakoAF{
    .kind = Curve(ZakoType::AF, &SZAK33Sprite, Rev, 540, 240, kUpLeft),
    .rule = {.rate = 30, .wave = kWave160, .speed = {{-220, 0}, {-220, -110}, {-220, -210}, {-220, -310}, {0, -410}},
             .fire = {nullptr, FireZakoAFShot}, .when = FireWhen::LevelTwoOrExtraMode}};
// Follows Y up to window 3, then runs level at vx 180 in window 4. At rate 40 a pass takes about
// 2.53 s.
constexpr Formation kZakoAG{
    .kind = Lockable(ZakoType::AG, &SZAK40Sprite, 125, -120),
    .rule = {.rate = 40, .wave = kWave190Restart, .speed = {{0, 220}, {110, 220}, {210, 220}, {310, 220}, {180, 0}},
             .fire = {FireZakoAGBurst1, FireZakoAGBurst2}, .when = FireWhen::Always}};
constexpr Formation kZakoAH{
    .kind = Lockable(ZakoType::AH, &SZAK41Sprite, 415, -120),
    .rule = {.rate = 25, .wave = kWave190Restart, .speed = {{0, 220}, {-110, 220}, {-210, 220}, {-310, 220}, {-180, 0}},
             .fire = {FireZakoAHBurst1, FireZakoAHBurst2}, .when = FireWhen::Always}};
// Rises from (105, 480) at vy -400 in window 0, then at -220; it has no streams.
constexpr Formation kZakoAI{
    .kind = Lockable(ZakoType::AI, &SZAK40Sprite, 105, 480),
    .rule = {.rate = 25, .wave = kWave190, .speed = {{0, -400}, {110, -220}, {210, -220}, {310, -220}, {180, 0}},
             .fire = {}, .when = FireWhen::Always}};
// The only row with a wave of its own: wrap 120, step 20, and no timer restart.
constexpr Formation kZakoAJ{
    .kind = Lockable(ZakoType::AJ, &SZAK41Sprite, 435, 480),
    .rule = {.rate = 25, .wave = {.wrap = 120, .step = 20},
             .speed = {{0, -400}, {-110, -220}, {-210, -220}, {-310, -220}, {-180, 0}},
             .fire = {}, .when = FireWhen::Always}};

static_assert(TypeRowsFit(kZakoY.kind, kZakoZ.kind, kZakoAA.kind, kZakoAB.kind, kZakoAC.kind, kZakoAD.kind,
                          kZakoAE.kind, kZakoAF.kind, kZakoAG.kind, kZakoAH.kind, kZakoAI.kind, kZakoAJ.kind));

}  // namespace
}  // namespace zako

using namespace zako;

// This wrapper is the callback TickWave uses to start one slot. The Tick, Move and Draw entry
// points ignore their int and always work on the whole kind.
void SpawnZakoYSlot(int slot) { SpawnFormationSlot(kZakoY, slot); }
void TickZakoYWave(int) { TickWave(kZakoY.kind, kZakoY.rule.wave, SpawnZakoYSlot); }
void MoveZakoY(int) { MoveFormation(kZakoY); }
void DrawZakoY(int) { DrawSlots(kZakoY.kind); }

void SpawnZakoZSlot(int slot) { SpawnFormationSlot(kZakoZ, slot); }
void TickZakoZWave(int) { TickWave(kZakoZ.kind, kZakoZ.rule.wave, SpawnZakoZSlot); }
void MoveZakoZ(int) { MoveFormation(kZakoZ); }
void DrawZakoZ(int) { DrawSlots(kZakoZ.kind); }

void SpawnZakoAASlot(int slot) { SpawnFormationSlot(kZakoAA, slot); }
void TickZakoAAWave(int) { TickWave(kZakoAA.kind, kZakoAA.rule.wave, SpawnZakoAASlot); }
void MoveZakoAA(int) { MoveFormation(kZakoAA); }
void DrawZakoAA(int) { DrawSlots(kZakoAA.kind); }

void SpawnZakoABSlot(int slot) { SpawnFormationSlot(kZakoAB, slot); }
void TickZakoABWave(int) { TickWave(kZakoAB.kind, kZakoAB.rule.wave, SpawnZakoABSlot); }
void MoveZakoAB(int) { MoveFormation(kZakoAB); }
void DrawZakoAB(int) { DrawSlots(kZakoAB.kind); }

void SpawnZakoACSlot(int slot) { SpawnFormationSlot(kZakoAC, slot); }
void TickZakoACWave(int) { TickWave(kZakoAC.kind, kZakoAC.rule.wave, SpawnZakoACSlot); }
void MoveZakoAC(int) { MoveFormation(kZakoAC); }
void DrawZakoAC(int) { DrawSlots(kZakoAC.kind); }

void SpawnZakoADSlot(int slot) { SpawnFormationSlot(kZakoAD, slot); }
void TickZakoADWave(int) { TickWave(kZakoAD.kind, kZakoAD.rule.wave, SpawnZakoADSlot); }
void MoveZakoAD(int) { MoveFormation(kZakoAD); }
void DrawZakoAD(int) { DrawSlots(kZakoAD.kind); }

void SpawnZakoAESlot(int slot) { SpawnFormationSlot(kZakoAE, slot); }
void TickZakoAEWave(int) { TickWave(kZakoAE.kind, kZakoAE.rule.wave, SpawnZakoAESlot); }
void MoveZakoAE(int) { MoveFormation(kZakoAE); }
void DrawZakoAE(int) { DrawSlots(kZakoAE.kind); }

void SpawnZakoAFSlot(int slot) { SpawnFormationSlot(kZakoAF, slot); }
void TickZakoAFWave(int) { TickWave(kZakoAF.kind, kZakoAF.rule.wave, SpawnZakoAFSlot); }
void MoveZakoAF(int) { MoveFormation(kZakoAF); }
void DrawZakoAF(int) { DrawSlots(kZakoAF.kind); }

void SpawnZakoAGSlot(int slot) { SpawnFormationSlot(kZakoAG, slot); }
void TickZakoAGWave(int) { TickWave(kZakoAG.kind, kZakoAG.rule.wave, SpawnZakoAGSlot); }
void MoveZakoAG(int) { MoveFormation(kZakoAG); }
void DrawZakoAG(int) { DrawSlots(kZakoAG.kind); }

void SpawnZakoAHSlot(int slot) { SpawnFormationSlot(kZakoAH, slot); }
void TickZakoAHWave(int) { TickWave(kZakoAH.kind, kZakoAH.rule.wave, SpawnZakoAHSlot); }
void MoveZakoAH(int) { MoveFormation(kZakoAH); }
void DrawZakoAH(int) { DrawSlots(kZakoAH.kind); }

void SpawnZakoAISlot(int slot) { SpawnFormationSlot(kZakoAI, slot); }
void TickZakoAIWave(int) { TickWave(kZakoAI.kind, kZakoAI.rule.wave, SpawnZakoAISlot); }
void MoveZakoAI(int) { MoveFormation(kZakoAI); }
void DrawZakoAI(int) { DrawSlots(kZakoAI.kind); }

void SpawnZakoAJSlot(int slot) { SpawnFormationSlot(kZakoAJ, slot); }
void TickZakoAJWave(int) { TickWave(kZakoAJ.kind, kZakoAJ.rule.wave, SpawnZakoAJSlot); }
void MoveZakoAJ(int) { MoveFormation(kZakoAJ); }
void DrawZakoAJ(int) { DrawSlots(kZakoAJ.kind); }
