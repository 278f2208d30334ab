// The bosses' movement scripts: each is a table of timed segments that place the boss above the
// field, bring it down to y 0 and then patrol in a loop, run by one interpreter. Script time is
// scriptTimer, tenths of a second.
#include <span>

#include "bosses/boss.h"
#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "state/boss_inventory.h"
#include "state/boss_records.h"
#include "state/park.h"
#include "state/sprites.h"
#include "state/table_checks.h"

namespace {

enum class Action : unsigned char {
    Place,       // x, y = a, b
    Move,        // x += a, y += b pixels per second
    IntroStart,  // draw the intro picture, then put it below the field
    IntroRise,   // draw the intro picture, then raise it; park it once it is past the top
};

// A segment acts on every call whose script time t lies in its range: from < t <= to, or
// from <= t <= to when the lower bound is included. Segments sharing a bound both act there, in
// table order. A placement sets the boss at (x, y); a move moves it by (vx, vy) pixels per second.
struct Segment {
    float from;
    bool fromIncluded = true;
    float to;
    Action action = Action::Move;
    float x = 0, y = 0;
    float vx = 0, vy = 0;
};

// The picture that rises across the screen before some bosses enter.
struct Intro {
    BossIntroRecord* record;
    float x;
    float speed;              // pixels per second, upwards
    const int* picture;       // nullptr: moved but never drawn
    int width, height;
};

constexpr float kIntroStartY = 480.0f;
constexpr float kIntroGoneY = -480.0f;

// A boss's script, indexed by BossId.
struct Script {
    BossId boss;
    // Parts run in this order, each in its own order: the entry and the patrol that bosses share.
    std::span<const Segment> parts[3];
    float loopAt;             // once t reaches this...
    float loopTo;             // ...it goes back here, inside a segment that sets the boss home
    const Intro* intro = nullptr;
};

// The patrol of bosses 1, 3, 4, 5, 6 and 7: a sideways sway, then a diamond.
constexpr Segment kSwayAndDiamond[] = {
    {.from = 162, .to = 171, .vx = 80},
    {.from = 172, .to = 190, .vx = -80},
    {.from = 191, .to = 200, .vx = 80},
    {.from = 201, .to = 210, .vx = 100, .vy = 50},
    {.from = 211, .to = 220, .vx = -100, .vy = -50},
    {.from = 221, .to = 230, .vx = -100, .vy = 50},
    {.from = 231, .to = 240, .vx = 100, .vy = -50},
};

// Bosses 1 and 5 follow the same intro timing; boss 7's is shorter.
constexpr Segment kBoss1Entry[] = {
    {.from = 0, .to = 20, .action = Action::IntroStart},
    {.from = 21, .fromIncluded = false, .to = 59, .action = Action::IntroRise},
    {.from = 60, .fromIncluded = false, .to = 90, .action = Action::Place, .x = 100, .y = -360},
    {.from = 91, .to = 135, .vy = 80},
    {.from = 135, .to = 162, .action = Action::Place, .x = 100, .y = 0},
};
constexpr Segment kBoss2Script[] = {
    {.from = 0, .fromIncluded = false, .to = 30, .action = Action::Place, .x = 100, .y = -380},
    {.from = 31, .to = 75, .vy = 78},
    {.from = 75, .to = 100, .action = Action::Place, .x = 100, .y = 0},
    {.from = 101, .to = 110, .vx = 100, .vy = 50},
    {.from = 111, .to = 120, .vx = -100, .vy = -50},
    {.from = 121, .to = 130, .vx = -100, .vy = 50},
    {.from = 131, .to = 140, .vx = 100, .vy = -50},
    {.from = 141, .to = 160, .action = Action::Place, .x = 100, .y = 0},
    {.from = 161, .to = 190, .vx = 40},
    {.from = 191, .to = 250, .vx = -40},
    {.from = 251, .to = 280, .vx = 40},
};
constexpr Segment kBoss3Entry[] = {
    {.from = 0, .fromIncluded = false, .to = 31, .action = Action::Place, .x = 90, .y = -380},
    {.from = 31, .to = 75, .vy = 75},
    {.from = 75, .fromIncluded = false, .to = 161, .action = Action::Place, .x = 90, .y = 0},
};
constexpr Segment kBoss4Entry[] = {
    {.from = 0, .fromIncluded = false, .to = 30, .action = Action::Place, .x = 100, .y = -480},
    {.from = 31, .to = 75, .vy = 104},
    {.from = 75, .to = 90, .action = Action::Place, .x = 100, .y = 0},
    {.from = 91, .to = 115, .vy = 60},
    {.from = 116, .to = 140, .vy = -60},
    {.from = 141, .to = 162, .action = Action::Place, .x = 100, .y = 0},
};
constexpr Segment kBoss4WideDiamond[] = {
    {.from = 240, .to = 250, .action = Action::Place, .x = 100, .y = 0},
    {.from = 250, .to = 260, .vx = 150},
    {.from = 261, .to = 280, .vx = -150},
    {.from = 281, .to = 290, .vx = 150},
    {.from = 291, .to = 300, .vx = 200, .vy = 100},
    {.from = 301, .to = 310, .vx = -200, .vy = -100},
    {.from = 311, .to = 320, .vx = -200, .vy = 100},
    {.from = 321, .to = 330, .vx = 200, .vy = -100},
};
constexpr Segment kBoss5Entry[] = {
    {.from = 0, .to = 20, .action = Action::IntroStart},
    {.from = 21, .fromIncluded = false, .to = 59, .action = Action::IntroRise},
    {.from = 60, .fromIncluded = false, .to = 90, .action = Action::Place, .x = 130, .y = -460},
    {.from = 91, .to = 135, .vy = 100},
    {.from = 135, .to = 162, .action = Action::Place, .x = 130, .y = 0},
};
constexpr Segment kBoss6Entry[] = {
    {.from = 0, .to = 90, .action = Action::Place, .x = 90, .y = -400},
    {.from = 91, .to = 135, .vy = 80},
    {.from = 135, .to = 162, .action = Action::Place, .x = 90, .y = 0},
};
constexpr Segment kBoss7Entry[] = {
    {.from = 0, .to = 13, .action = Action::IntroStart},
    {.from = 14, .fromIncluded = false, .to = 59, .action = Action::IntroRise},
    {.from = 60, .fromIncluded = false, .to = 90, .action = Action::Place, .x = 70, .y = -400},
    {.from = 91, .to = 135, .vy = 93},
    {.from = 135, .to = 162, .action = Action::Place, .x = 70, .y = 0},
};
constexpr Segment kBoss7LongDiamond[] = {
    {.from = 241, .to = 250, .action = Action::Place, .x = 70, .y = 0},
    {.from = 251, .to = 270, .vx = 100, .vy = 50},
    {.from = 271, .to = 290, .vx = -100, .vy = -50},
    {.from = 291, .to = 310, .vx = -100, .vy = 50},
    {.from = 311, .to = 330, .vx = 100, .vy = -50},
};
constexpr Segment kBoss8Script[] = {
    {.from = 0, .fromIncluded = false, .to = 30, .action = Action::Place, .x = 80, .y = -400},
    {.from = 31, .to = 74, .vy = 86},
    {.from = 75, .to = 100, .action = Action::Place, .x = 80, .y = 0},
    {.from = 101, .to = 130, .vx = 40},
    {.from = 131, .to = 190, .vx = -40},
    {.from = 191, .to = 220, .vx = 40},
};

constexpr Intro kBoss1Intro{.record = &Boss1Intro, .x = 80, .speed = 400, .picture = &BOS111Sprite, .width = 480,
                            .height = 480};
constexpr Intro kBoss5Intro{.record = &Boss5Intro, .x = 80, .speed = 400, .picture = nullptr, .width = 0, .height = 0};
constexpr Intro kBoss7Intro{.record = &Boss7Intro, .x = 70, .speed = 500, .picture = &BOSS71Sprite, .width = 500,
                            .height = 400};

constexpr Script kScripts[] = {
    {.boss = BossId::Boss1, .parts = {kBoss1Entry, kSwayAndDiamond},
     .loopAt = 241, .loopTo = 151, .intro = &kBoss1Intro},
    {.boss = BossId::Boss2, .parts = {kBoss2Script}, .loopAt = 281, .loopTo = 80},
    {.boss = BossId::Boss3, .parts = {kBoss3Entry, kSwayAndDiamond}, .loopAt = 241, .loopTo = 160},
    {.boss = BossId::Boss4, .parts = {kBoss4Entry, kSwayAndDiamond, kBoss4WideDiamond}, .loopAt = 331, .loopTo = 80},
    {.boss = BossId::Boss5, .parts = {kBoss5Entry, kSwayAndDiamond},
     .loopAt = 241, .loopTo = 151, .intro = &kBoss5Intro},
    {.boss = BossId::Boss6, .parts = {kBoss6Entry, kSwayAndDiamond}, .loopAt = 241, .loopTo = 151},
    {.boss = BossId::Boss7, .parts = {kBoss7Entry, kSwayAndDiamond, kBoss7LongDiamond},
     .loopAt = 331, .loopTo = 145, .intro = &kBoss7Intro},
    {.boss = BossId::Boss8, .parts = {kBoss8Script}, .loopAt = 221, .loopTo = 80},
};
static_assert(EveryRowInIdOrder(kScripts, &Script::boss));

const Script& ScriptOf(BossId boss) { return kScripts[static_cast<int>(boss)]; }

void DrawIntro(const Intro& intro) {
    if (intro.picture == nullptr) return;
    kuDraw::KeyBlt(static_cast<int>(intro.record->x), static_cast<int>(intro.record->y), *intro.picture, 0, 0,
                   intro.width, intro.height);
}

void Act(BossRecord& boss, const Intro* intro, const Segment& s) {
    switch (s.action) {
    case Action::Place:
        boss.x = s.x;
        boss.y = s.y;
        break;
    case Action::Move:
        boss.x += s.vx * FrameSeconds;
        boss.y += s.vy * FrameSeconds;
        break;
    case Action::IntroStart:
        // Drawn before it is placed: the first frame draws it parked, off the field.
        DrawIntro(*intro);
        intro->record->x = intro->x;
        intro->record->y = kIntroStartY;
        intro->record->speed = intro->speed;
        break;
    case Action::IntroRise: {
        DrawIntro(*intro);
        BossIntroRecord& r = *intro->record;
        r.x = intro->x;
        r.y -= r.speed * FrameSeconds;
        if (r.y < kIntroGoneY) {
            r.speed = 0.0f;
            r.x = kParkX;
            r.y = kParkY;
        }
        break;
    }
    }
}

bool Holds(const Segment& s, float t) { return (s.fromIncluded ? t >= s.from : t > s.from) && t <= s.to; }

void RunScript(const Script& script) {
    BossRecord& boss = *BossRowOf(script.boss).record;
    if (boss.hitFlag != 0 && boss.hitFlag != 1) return;
    boss.scriptTimer += 10.0f * FrameSeconds;
    const float t = boss.scriptTimer;
    for (const std::span<const Segment>& part : script.parts)
        for (const Segment& s : part)
            if (Holds(s, t)) Act(boss, script.intro, s);
    if (boss.scriptTimer >= script.loopAt) boss.scriptTimer = script.loopTo;
}

}  // namespace

void MoveBoss1() { RunScript(ScriptOf(BossId::Boss1)); }
void MoveBoss2() { RunScript(ScriptOf(BossId::Boss2)); }
void MoveBoss3() { RunScript(ScriptOf(BossId::Boss3)); }
void MoveBoss4() { RunScript(ScriptOf(BossId::Boss4)); }
void MoveBoss5() { RunScript(ScriptOf(BossId::Boss5)); }
void MoveBoss6() { RunScript(ScriptOf(BossId::Boss6)); }
void MoveBoss7() { RunScript(ScriptOf(BossId::Boss7)); }
void MoveBoss8() { RunScript(ScriptOf(BossId::Boss8)); }
