// The scripted single types: AN to AS fly a script on a phase that grows with time (enter, stop and
// drop a block volley, leave), AT a script on a step counter that grows by one per move. One
// interpreter runs the phase scripts, each type's script being a row.
#include "engine/system/system.h"
#include "enemies/lifecycle.h"
#include "enemies/recipes.h"
#include "enemies/streams.h"
#include "enemies/zako.h"
#include "game/sprites.h"
#include "game/state.h"

namespace zako {
namespace {

namespace r = recipes;
using Rec = ScriptedZakoRecord;
using Kind = ZakoKind<Rec>;

// Windows, both ends included: [0, moveEnd] enter, [fireStart, 70] stop and fire, [71, 120] leave;
// a phase of 121 or more starts the script again.
struct ScriptRule {
    float rate;         // phase per second
    float moveEnd;
    float fireStart;
    float side;         // +1 enters rightwards, -1 leftwards, at vx
    float enterDown;    // px/s downwards while entering
    float leaveDown;    // times vy while leaving: -1 climbs, +1 drops
    float leaveSide;    // px/s sideways while leaving
    void (*fire)(int);
};

struct ScriptedType {
    Kind kind;
    ScriptRule script;
};

constexpr float kFireEnd = 70, kLeaveStart = 71, kLeaveEnd = 120, kScriptWrap = 121;

constexpr Kind Scripted(Rec* slots, const ExplosionRecipe& recipe, const int* sprite, StartValue x, StartValue y,
                        float rightBound) {
    return {slots, 1, &Rec::explosionFrame, 7, recipe, false,
            {sprite, 200, 160, Body::Plain}, {x, y, Fixed(200), Fixed(280)}, {0, 0, 0, 0},
            {-100, rightBound, -160, 480, false}, nullptr};
}

constexpr ExplosionRecipe kANRecipe{r::kAN, r::kAN};
constexpr ExplosionRecipe kASRecipe{r::kAS, r::kAS};

const ScriptedType kAN{Scripted(ZakoAN, kANRecipe, &SZAK53Sprite, Fixed(-100), Rand(60, 100), 540),
                       {45, 50, 51, 1, 0, -1, 250, FireZakoANBlock}};
const ScriptedType kAO{Scripted(ZakoAO, kANRecipe, &SZAK53Sprite, Fixed(540), Rand(60, 100), 540),
                       {45, 50, 51, -1, 0, -1, -250, FireZakoAOBlock}};
const ScriptedType kAP{Scripted(ZakoAP, kANRecipe, &SZAK50Sprite, Fixed(-100), Rand(70, 80), 540),
                       {45, 50, 51, 1, 0, -1, 250, FireZakoAPBlock}};
const ScriptedType kAQ{Scripted(ZakoAQ, kANRecipe, &SZAK50Sprite, Fixed(560), Rand(70, 80), 560),
                       {45, 50, 51, -1, 0, -1, -250, FireZakoAQBlock}};
const ScriptedType kAR{Scripted(ZakoAR, kANRecipe, &SZAK54Sprite, Fixed(-100), Fixed(-150), 540),
                       {40, 40, 41, 1, 170, 1, 150, FireZakoARBlock}};
const ScriptedType kAS{Scripted(ZakoAS, kASRecipe, &SZAK54Sprite, Fixed(540), Fixed(-150), 540),
                       {40, 40, 41, -1, 170, 1, -150, FireZakoASBlock}};

void SpawnScripted(const ScriptedType& t) {
    if (SpawnSlot(t.kind, 0)) t.kind.slots[0].phase = 0;
}

void MoveScripted(const ScriptedType& t) {
    Rec& s = t.kind.slots[0];
    const ScriptRule& p = t.script;
    const float dt = FrameSeconds;
    if (s.active != 0) {
        s.phase = s.phase + p.rate * dt;
        if (InWindow(s.phase, 0, p.moveEnd)) {
            s.x = s.x + p.side * s.vx * dt;
            s.y = s.y + p.enterDown * dt;
        }
        if (InWindow(s.phase, p.fireStart, kFireEnd)) {
            s.vx = 0;
            p.fire(0);
        }
        if (InWindow(s.phase, kLeaveStart, kLeaveEnd)) {
            s.y = s.y + p.leaveDown * s.vy * dt;
            s.x = s.x + p.leaveSide * dt;
        }
        if (s.phase >= kScriptWrap) s.phase = 0;
    }
    LeaveField(t.kind, 0);
}

// ---- AT ---------------------------------------------------------------------------------------------

// AT keeps its explosion frame, step counter and hit counter in the formation record's second words.
constexpr ExplosionRecipe kATRecipe{r::kAT, r::kAT};
constexpr ZakoKind<FormationZakoRecord> kAT{ZakoAT, 1, &FormationZakoRecord::explosionFrameAT, 7, kATRecipe,
                                            false,
                                            {&SZAK60Sprite, 300, 300, Body::Plain},
                                            {Rand(140, 100), Fixed(-300), Kept(), Kept()}, {0, 0, 0, 0},
                                            {-200, 540, -300, 480, false}, nullptr};

// Steps 0..20 drop at 130 px/s, 21..50 fire, 51..60 drop at 60 px/s; from 61 the count goes back
// to 8, so every later pass runs steps 9 to 61.
constexpr int kATFastEnd = 20, kATFireEnd = 50, kATSlowEnd = 60, kATRestart = 8;

}  // namespace
}  // namespace zako

using namespace zako;

#define ZAKO_SCRIPTED_TYPE(T)                       \
    void SpawnZako##T() { SpawnScripted(k##T); }    \
    void MoveZako##T() { MoveScripted(k##T); }      \
    void DrawZako##T() { DrawSlots(k##T.kind); }

ZAKO_SCRIPTED_TYPE(AN)
ZAKO_SCRIPTED_TYPE(AO)
ZAKO_SCRIPTED_TYPE(AP)
ZAKO_SCRIPTED_TYPE(AQ)
ZAKO_SCRIPTED_TYPE(AR)
ZAKO_SCRIPTED_TYPE(AS)

void SpawnZakoAT() {
    if (SpawnSlot(kAT, 0)) ZakoAT[0].hitCounter = 0;
}

void MoveZakoAT() {
    FormationZakoRecord& s = ZakoAT[0];
    if (s.active != 0) {
        const int step = ++s.stepCounter;
        if (step <= kATFastEnd) s.y = s.y + 130 * FrameSeconds;
        else if (step <= kATFireEnd) FireZakoATBlock(0);
        else if (step <= kATSlowEnd) s.y = s.y + 60 * FrameSeconds;
        else s.stepCounter = kATRestart;
    }
    LeaveField(kAT, 0);
}

void DrawZakoAT() { DrawSlots(kAT); }
