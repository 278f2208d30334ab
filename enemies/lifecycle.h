// The life cycle every small-enemy type shares: take a free slot, move and leave the field, draw
// the body or one explosion frame, free the slot after two explosion cycles, kill. A type is a row
// of data (ZakoKind) under the type's id; the shared routines below walk, by the row, the slots that
// the type's inventory row names. The five record layouts differ only in where the explosion frame
// and the words cleared at spawn lie: the row names its frame word, and ClearAtSpawn knows each
// layout's spare words.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "enemies/recipes.h"
#include "state/homing_records.h"
#include "state/park.h"
#include "state/zako_inventory.h"
#include "state/zako_records.h"

namespace zako {

constexpr float kNone = std::numeric_limits<float>::infinity();

// ---- Lock-on markers ------------------------------------------------------------------------------

// How a lockable type keeps marker i on slot i. The marker is reset (rest point, unlocked) when its
// slot's explosion ends, at spawn when resetAtSpawn, and when the move parks the slot while the
// marker lies outside [left, right] x [top, bottom]; sideExitOnly types test the marker only when the
// slot left through a side.
//   type              the type whose markers these are (T and W use those of S and V)
//   markers           its lock markers, one per slot
//   sightDx, sightDy  a locked marker of an active slot is shown at the slot plus this
//   restX, restY      where a reset marker goes
struct MarkerRule {
    ZakoType type;
    LockMarker* markers;
    int sightDx, sightDy;
    int restX, restY;
    bool resetAtSpawn = false;
    bool sideExitOnly = false;
    int left, right, top, bottom;
};

// ---- Spawn values ---------------------------------------------------------------------------------

// A start value: base, or sign * (random(range) + base) when range > 0; not written when !written.
struct StartValue {
    float base;
    int range;
    float sign;
    bool written;
};
constexpr StartValue Fixed(float v) { return {v, 0, 1, true}; }
constexpr StartValue Rand(int range, float base, float sign = 1) { return {base, range, sign, true}; }
constexpr StartValue Kept() { return {0, 0, 1, false}; }

// Drawn in this order: x, y, vx, vy.
struct StartValues {
    StartValue x, y, vx, vy;
};

// ---- Motion and leaving ---------------------------------------------------------------------------

// An active slot moves y += yy*vy*dt, x += (xx*vx + xy*vy)*dt; a steering type then turns vx to
// -steer or +steer toward the ship's column.
struct Motion {
    float xx = 0, xy = 0, yy = 0;
    float steer = 0;
};

// A slot leaves when x < left, x > right, y < top or y > bottom (kNone: no bound), and is parked
// at its type's park point. bottomFirst types test the bottom first and the sides on the position
// as it then stands.
struct LeaveRule {
    float left, right, top, bottom;
    bool bottomFirst = false;
};

// ---- Bodies ---------------------------------------------------------------------------------------

enum class Body : uint8_t {
    Plain,          // cell (0, 0)-(w, h)
    Flame,          // type A: plain body, then its exhaust flame frame above it
    PhaseFrames,    // frame i of the sheet while the phase lies in window i
    PhaseReversed,  // frame 4 - i
};

struct BodyRule {
    const int* sprite;
    int width, height;
    Body kind = Body::Plain;
};

// ---- The row ---------------------------------------------------------------------------------------

// The behaviour of a type:
//   type             the row's id. Its slots, and what the other passes also read of it (the park
//                    point, whether its draw tests the active flag, whether an explosion step stops
//                    it), are its inventory row's; its explosion is its recipe's (enemies/recipes.h)
//   frame            the explosion frame word of its record
//   freeClearsNoHit  the free step clears the no-hit flag (types A to P)
//   body             what its draw blits while it is not dying
//   start            what its spawn writes
//   motion, leave    how its move advances a slot and when the slot has left the field
//   marker           its lock-on sight; none when null
template <class R>
struct ZakoKind {
    ZakoType type;
    int32_t R::*frame;
    bool freeClearsNoHit = false;
    BodyRule body;
    StartValues start;
    Motion motion = {};
    LeaveRule leave;
    const MarkerRule* marker = nullptr;
};

template <class R>
R* SlotsOf(const ZakoKind<R>& k) {
    return static_cast<R*>(ZakoTypeRowOf(k.type).slots);
}
template <class R>
int SlotCount(const ZakoKind<R>& k) {
    return ZakoTypeRowOf(k.type).count;
}

// The rows of one file: each names a different type, whose slots have the record layout the row is
// written for.
template <class... R>
constexpr bool TypeRowsFit(const ZakoKind<R>&... rows) {
    const ZakoType types[] = {rows.type...};
    const bool layoutsFit[] = {(ZakoTypeRowOf(rows.type).layout == SlotLayoutOf(static_cast<R*>(nullptr)))...};
    for (std::size_t i = 0; i < sizeof...(R); ++i) {
        if (!layoutsFit[i]) return false;
        for (std::size_t j = i + 1; j < sizeof...(R); ++j)
            if (types[i] == types[j]) return false;
    }
    return true;
}

// ---- Shared steps (lifecycle.cpp) -------------------------------------------------------------------

bool StopsWhileExploding(ZakoType type);  // zeroes the speed on this explosion step

int Truncate(float v);
void BlitExplosion(const ExplosionRecipe& recipe, int x, int y, int frame);
void DrawBody(const BodyRule& body, int x, int y, float phase, int32_t& flameFrame);
void ResetMarker(const MarkerRule& rule, int slot);
// After the body: a locked marker of an active slot goes onto the enemy and shows the sight.
void ShowSight(const MarkerRule& rule, int slot, int x, int y, int32_t active);
void TestMarker(const MarkerRule& rule, int slot);
float StartDraw(const StartValue& v, float current);
bool InWindow(float phase, float low, float high);

// The words each layout writes 0 at spawn, beside active and dying.
inline void ClearAtSpawn(ZakoRecord& s) { s.firstCounter = s.secondCounter = 0; }
inline void ClearAtSpawn(ZakoRecordJ& s) { s.spare2 = s.explosionFrame = 0; }
inline void ClearAtSpawn(ZakoRecordK& s) { s.spare1 = s.explosionFrame = 0; }
inline void ClearAtSpawn(FormationZakoRecord& s) { s.explosionFrame = s.spare = 0; }
inline void ClearAtSpawn(ScriptedZakoRecord& s) { s.spare = s.explosionFrame = 0; }

// Type A's flame frame; every other layout passes a scratch word.
inline int32_t& FlameWord(ZakoRecord& s) { return s.secondCounter; }
template <class R>
int32_t& FlameWord(R&) {
    static int32_t unused;
    return unused;
}

inline float PhaseOf(const FormationZakoRecord& s) { return s.phase; }
template <class R>
float PhaseOf(const R&) {
    return 0;
}

// ---- The life cycle ---------------------------------------------------------------------------------

// Fills slot i when it is free; true when it did. An index outside the array fills nothing.
template <class R>
bool SpawnSlot(const ZakoKind<R>& k, int i) {
    if (i < 0 || i >= SlotCount(k)) return false;
    R& s = SlotsOf(k)[i];
    if (s.active != 0) return false;
    s.x = StartDraw(k.start.x, s.x);
    s.y = StartDraw(k.start.y, s.y);
    s.vx = StartDraw(k.start.vx, s.vx);
    s.vy = StartDraw(k.start.vy, s.vy);
    s.active = 1;
    s.dying = 0;
    ClearAtSpawn(s);
    s.*k.frame = 0;
    if (k.marker != nullptr && k.marker->resetAtSpawn) ResetMarker(*k.marker, i);
    return true;
}

// Every free slot, in slot order.
template <class R>
void SpawnFreeSlots(const ZakoKind<R>& k) {
    for (int i = 0; i < SlotCount(k); ++i) SpawnSlot(k, i);
}

template <class R>
void Park(const ZakoKind<R>& k, R& s) {
    s.active = 0;
    s.x = ZakoTypeRowOf(k.type).parkX;
    s.y = kParkY;
}

// The leaving test of slot i, active or not.
template <class R>
void LeaveField(const ZakoKind<R>& k, int i) {
    R& s = SlotsOf(k)[i];
    const LeaveRule& l = k.leave;
    if (l.bottomFirst) {
        if (s.y > l.bottom) Park(k, s);
        if (s.x < l.left || s.x > l.right) {
            Park(k, s);
            if (k.marker != nullptr) TestMarker(*k.marker, i);
        }
        return;
    }
    if (s.x < l.left || s.x > l.right || s.y < l.top || s.y > l.bottom) {
        Park(k, s);
        if (k.marker != nullptr) TestMarker(*k.marker, i);
    }
}

template <class R>
void Advance(const Motion& m, R& s, float dt) {
    s.y = s.y + m.yy * s.vy * dt;
    s.x = s.x + (m.xx * s.vx + m.xy * s.vy) * dt;
}

// The move of the types whose motion is a straight line (and the steering of F and G).
template <class R>
void MoveSlots(const ZakoKind<R>& k, float dt, float steerTarget) {
    R* slots = SlotsOf(k);
    for (int i = 0; i < SlotCount(k); ++i) {
        R& s = slots[i];
        if (s.active != 0) {
            Advance(k.motion, s, dt);
            if (k.motion.steer != 0) {
                if (s.x > steerTarget) s.vx = -k.motion.steer;
                if (s.x < steerTarget) s.vx = k.motion.steer;
            }
        }
        LeaveField(k, i);
    }
}

// One explosion frame of slot i: the recipe, the speed, the counters, and the free step.
template <class R>
void ExplosionStep(const ZakoKind<R>& k, int i) {
    R& s = SlotsOf(k)[i];
    int32_t& frame = s.*k.frame;
    const ExplosionRecipe& recipe = ExplosionOf(k.type);
    BlitExplosion(recipe, Truncate(s.x), Truncate(s.y), frame);
    if (StopsWhileExploding(k.type)) s.vx = s.vy = 0;
    if (++frame > recipe.lastFrame) {
        frame = 0;
        ++s.explosionCycle;
    }
    if (s.explosionCycle > 1) {
        s.active = 0;
        s.dying = 0;
        frame = 0;
        s.explosionCycle = 0;
        // Freed at the common park point, even by the types whose leaving parks them elsewhere.
        s.x = kParkX;
        s.y = kParkY;
        if (k.freeClearsNoHit) s.noHit = 0;
        if (k.marker != nullptr) ResetMarker(*k.marker, i);
    }
}

template <class R>
void DrawSlots(const ZakoKind<R>& k) {
    const bool testsActive = ZakoTypeRowOf(k.type).drawTestsActive;
    R* slots = SlotsOf(k);
    for (int i = 0; i < SlotCount(k); ++i) {
        R& s = slots[i];
        const bool shown = !testsActive || s.active != 0;
        if (s.dying > 0) {
            if (shown) ExplosionStep(k, i);
            continue;
        }
        if (!shown) continue;
        const int x = Truncate(s.x), y = Truncate(s.y);
        DrawBody(k.body, x, y, PhaseOf(s), FlameWord(s));
        if (k.marker != nullptr) ShowSight(*k.marker, i, x, y, s.active);
    }
}

// ---- Wave timers -------------------------------------------------------------------------------------

// The types started one slot at a time (U, X, Y to AJ): each tick adds 1 to every slot's timer, a
// timer that reaches wrap starts again at 0, and slot k is tried when its timer equals
// step * (k + 1). restartsTimer: a started slot counts again from 0.
struct WaveRule {
    int wrap;
    int step;
    bool restartsTimer = false;
};

void TickWave(const ZakoKind<FormationZakoRecord>& k, const WaveRule& wave, void (*spawnSlot)(int));

// Starts the slot's explosion (again, if it already explodes) and plays the hit sound.
void PlayHit(int times);
// A slot index outside the array is ignored.
template <class R, int N>
void KillSlot(R (&slots)[N], int slot, int sounds = 1) {
    if (slot < 0 || slot >= N) return;
    slots[slot].dying = 1;
    PlayHit(sounds);
}

}  // namespace zako
