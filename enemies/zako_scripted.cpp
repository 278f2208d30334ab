// The scripted single types: AN to AS fly a script on a phase that grows with time (enter, stop and
// drop a block volley, leave), AT a script on a step counter that grows by one per move. Each kind
// of script has one interpreter, and a type's script is a row of it.
#include "enemies/lifecycle.h"
#include "enemies/streams.h"
#include "enemies/zako.h"
#include "engine/system/system.h"
#include "state/sprites.h"
#include "state/state.h"

namespace zako {
namespace {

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

constexpr Kind Scripted(ZakoType type, const int* sprite, StartValue x, StartValue y, float rightBound) {
    return {.type = type, .frame = &Rec::explosionFrame,
            .body = {.sprite = sprite, .width = 200, .height = 160},
            .start = {.x = x, .y = y, .vx = Fixed(200), .vy = Fixed(280)},
            .leave = {.left = -100, .right = rightBound, .top = -160, .bottom = 480}};
}

constexpr ScriptedType kZakoAN{
    .kind = Scripted(ZakoType::AN, &SZAK53Sprite, Fixed(-100), Rand(60, 100), 540),
    .script = {.rate = 45, .moveEnd = 50, .fireStart = 51, .side = 1, .enterDown = 0, .leaveDown = -1,
               .leaveSide = 250, .fire = FireZakoANBlock}};
constexpr ScriptedType kZakoAO{
    .kind = Scripted(ZakoType::AO, &SZAK53Sprite, Fixed(540), Rand(60, 100), 540),
    .script = {.rate = 45, .moveEnd = 50, .fireStart = 51, .side = -1, .enterDown = 0, .leaveDown = -1,
               .leaveSide = -250, .fire = FireZakoAOBlock}};
constexpr ScriptedType kZakoAP{
    .kind = Scripted(ZakoType::AP, &SZAK50Sprite, Fixed(-100), Rand(70, 80), 540),
    .script = {.rate = 45, .moveEnd = 50, .fireStart = 51, .side = 1, .enterDown = 0, .leaveDown = -1,
               .leaveSide = 250, .fire = FireZakoAPBlock}};
constexpr ScriptedType kZakoAQ{
    .kind = Scripted(ZakoType::AQ, &SZAK50Sprite, Fixed(560), Rand(70, 80), 560),
    .script = {.rate = 45, .moveEnd = 50, .fireStart = 51, .side = -1, .enterDown = 0, .leaveDown = -1,
               .leaveSide = -250, .fire = FireZakoAQBlock}};
constexpr ScriptedType kZakoAR{
    .kind = Scripted(ZakoType::AR, &SZAK54Sprite, Fixed(-100), Fixed(-150), 540),
    .script = {.rate = 40, .moveEnd = 40, .fireStart = 41, .side = 1, .enterDown = 170, .leaveDown = 1,
               .leaveSide = 150, .fire = FireZakoARBlock}};
constexpr ScriptedType kZakoAS{
    .kind = Scripted(ZakoType::AS, &SZAK54Sprite, Fixed(540), Fixed(-150), 540),
    .script = {.rate = 40, .moveEnd = 40, .fireStart = 41, .side = -1, .enterDown = 170, .leaveDown = 1,
               .leaveSide = -150, .fire = FireZakoASBlock}};

void SpawnScripted(const ScriptedType& t) {
    if (SpawnSlot(t.kind, 0)) SlotsOf(t.kind)[0].phase = 0;
}

void MoveScripted(const ScriptedType& t) {
    Rec& s = SlotsOf(t.kind)[0];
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

// A script on a step counter that grows by one per move, whatever the frame time: steps 1 to fastEnd
// drop at fastDown px/s, steps up to fireEnd hold still and fire, steps up to slowEnd drop at
// slowDown px/s, and the step after slowEnd sets the count back to restart, so every later pass runs
// steps restart + 1 to slowEnd + 1.
struct StepScript {
    int fastEnd;
    float fastDown;
    int fireEnd;
    void (*fire)(int);
    int slowEnd;
    float slowDown;
    int restart;
};

// The type keeps its explosion frame, step counter and hit counter in the formation record's second
// words; its spawn clears the hit counter.
struct SteppedType {
    ZakoKind<FormationZakoRecord> kind;
    StepScript script;
};

constexpr SteppedType kZakoAT{
    .kind = {.type = ZakoType::AT, .frame = &FormationZakoRecord::explosionFrameAT,
             .body = {.sprite = &SZAK60Sprite, .width = 300, .height = 300},
             .start = {.x = Rand(140, 100), .y = Fixed(-300), .vx = Kept(), .vy = Kept()},
             .leave = {.left = -200, .right = 540, .top = -300, .bottom = 480}},
    .script = {.fastEnd = 20, .fastDown = 130, .fireEnd = 50, .fire = FireZakoATBlock, .slowEnd = 60,
               .slowDown = 60, .restart = 8}};

static_assert(TypeRowsFit(kZakoAN.kind, kZakoAO.kind, kZakoAP.kind, kZakoAQ.kind, kZakoAR.kind, kZakoAS.kind,
                          kZakoAT.kind));

void SpawnStepped(const SteppedType& t) {
    if (SpawnSlot(t.kind, 0)) SlotsOf(t.kind)[0].hitCounter = 0;
}

void MoveStepped(const SteppedType& t) {
    FormationZakoRecord& s = SlotsOf(t.kind)[0];
    const StepScript& p = t.script;
    if (s.active != 0) {
        const int step = ++s.stepCounter;
        if (step <= p.fastEnd) s.y = s.y + p.fastDown * FrameSeconds;
        else if (step <= p.fireEnd) p.fire(0);
        else if (step <= p.slowEnd) s.y = s.y + p.slowDown * FrameSeconds;
        else s.stepCounter = p.restart;
    }
    LeaveField(t.kind, 0);
}

}  // namespace
}  // namespace zako

using namespace zako;

void SpawnZakoAN(int) { SpawnScripted(kZakoAN); }
void MoveZakoAN(int) { MoveScripted(kZakoAN); }
void DrawZakoAN(int) { DrawSlots(kZakoAN.kind); }

void SpawnZakoAO(int) { SpawnScripted(kZakoAO); }
void MoveZakoAO(int) { MoveScripted(kZakoAO); }
void DrawZakoAO(int) { DrawSlots(kZakoAO.kind); }

void SpawnZakoAP(int) { SpawnScripted(kZakoAP); }
void MoveZakoAP(int) { MoveScripted(kZakoAP); }
void DrawZakoAP(int) { DrawSlots(kZakoAP.kind); }

void SpawnZakoAQ(int) { SpawnScripted(kZakoAQ); }
void MoveZakoAQ(int) { MoveScripted(kZakoAQ); }
void DrawZakoAQ(int) { DrawSlots(kZakoAQ.kind); }

void SpawnZakoAR(int) { SpawnScripted(kZakoAR); }
void MoveZakoAR(int) { MoveScripted(kZakoAR); }
void DrawZakoAR(int) { DrawSlots(kZakoAR.kind); }

void SpawnZakoAS(int) { SpawnScripted(kZakoAS); }
void MoveZakoAS(int) { MoveScripted(kZakoAS); }
void DrawZakoAS(int) { DrawSlots(kZakoAS.kind); }

void SpawnZakoAT(int) { SpawnStepped(kZakoAT); }
void MoveZakoAT(int) { MoveStepped(kZakoAT); }
void DrawZakoAT(int) { DrawSlots(kZakoAT.kind); }
