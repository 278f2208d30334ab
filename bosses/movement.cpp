// The bosses' movement scripts: each is a table of timed segments that place the boss above the
// field, bring it down to y 0 and then patrol in a loop, run by one interpreter. Script time is
// scriptTimer, tenths of a second.
#include <span>

#include "bosses/boss.h"
#include "bosses/records.h"
#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "game/sprites.h"

namespace {

enum class Action : unsigned char {
    Place,       // x, y = a, b
    Move,        // x += a, y += b pixels per second
    IntroStart,  // draw the intro picture, then put it below the field
    IntroRise,   // draw the intro picture, then raise it; park it once it is past the top
};

// A segment acts on every call whose script time t lies in its range: from < t <= to, or
// from <= t <= to when the lower bound is included. Segments sharing a bound both act there, in
// table order.
struct Segment {
    float from;
    bool fromIncluded;
    float to;
    Action action;
    float a, b;
};

constexpr Segment At(float from, bool fromIncluded, float to, float x, float y) {
    return {from, fromIncluded, to, Action::Place, x, y};
}
constexpr Segment By(float from, float to, float vx, float vy) { return {from, true, to, Action::Move, vx, vy}; }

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
constexpr float kParkX = -500.0f;
constexpr float kParkY = 500.0f;

struct Script {
    BossRecord* boss;
    // Parts run in this order, each in its own order: the entry and the patrol that bosses share.
    std::span<const Segment> parts[3];
    float loopAt;             // once t reaches this...
    float loopTo;             // ...it goes back here, inside a segment that sets the boss home
    const Intro* intro;
};

// The patrol of bosses 1, 3, 4, 5, 6 and 7: a sideways sway, then a diamond.
constexpr Segment kSwayAndDiamond[] = {
    By(162, 171, 80, 0),     By(172, 190, -80, 0),    By(191, 200, 80, 0),
    By(201, 210, 100, 50),   By(211, 220, -100, -50), By(221, 230, -100, 50),
    By(231, 240, 100, -50),
};

// Bosses 1 and 5 follow the same intro timing; boss 7's is shorter.
constexpr Segment IntroStart(float to) { return {0, true, to, Action::IntroStart, 0, 0}; }
constexpr Segment IntroRise(float from) { return {from, false, 59, Action::IntroRise, 0, 0}; }

constexpr Segment kBoss1Entry[] = {
    IntroStart(20), IntroRise(21),
    At(60, false, 90, 100, -360), By(91, 135, 0, 80), At(135, true, 162, 100, 0),
};
constexpr Segment kBoss2Script[] = {
    At(0, false, 30, 100, -380), By(31, 75, 0, 78), At(75, true, 100, 100, 0),
    By(101, 110, 100, 50),       By(111, 120, -100, -50), By(121, 130, -100, 50),
    By(131, 140, 100, -50),      At(141, true, 160, 100, 0),
    By(161, 190, 40, 0),         By(191, 250, -40, 0),    By(251, 280, 40, 0),
};
constexpr Segment kBoss3Entry[] = {
    At(0, false, 31, 90, -380), By(31, 75, 0, 75), At(75, false, 161, 90, 0),
};
constexpr Segment kBoss4Entry[] = {
    At(0, false, 30, 100, -480), By(31, 75, 0, 104), At(75, true, 90, 100, 0),
    By(91, 115, 0, 60),          By(116, 140, 0, -60), At(141, true, 162, 100, 0),
};
constexpr Segment kBoss4WideDiamond[] = {
    At(240, true, 250, 100, 0), By(250, 260, 150, 0),    By(261, 280, -150, 0),  By(281, 290, 150, 0),
    By(291, 300, 200, 100),     By(301, 310, -200, -100), By(311, 320, -200, 100), By(321, 330, 200, -100),
};
constexpr Segment kBoss5Entry[] = {
    IntroStart(20), IntroRise(21),
    At(60, false, 90, 130, -460), By(91, 135, 0, 100), At(135, true, 162, 130, 0),
};
constexpr Segment kBoss6Entry[] = {
    At(0, true, 90, 90, -400), By(91, 135, 0, 80), At(135, true, 162, 90, 0),
};
constexpr Segment kBoss7Entry[] = {
    IntroStart(13), IntroRise(14),
    At(60, false, 90, 70, -400), By(91, 135, 0, 93), At(135, true, 162, 70, 0),
};
constexpr Segment kBoss7LongDiamond[] = {
    At(241, true, 250, 70, 0), By(251, 270, 100, 50), By(271, 290, -100, -50), By(291, 310, -100, 50),
    By(311, 330, 100, -50),
};
constexpr Segment kBoss8Script[] = {
    At(0, false, 30, 80, -400), By(31, 74, 0, 86), At(75, true, 100, 80, 0),
    By(101, 130, 40, 0),        By(131, 190, -40, 0), By(191, 220, 40, 0),
};

constexpr Intro kBoss1Intro = {&Boss1Intro, 80, 400, &BOS111Sprite, 480, 480};
constexpr Intro kBoss5Intro = {&Boss5Intro, 80, 400, nullptr, 0, 0};
constexpr Intro kBoss7Intro = {&Boss7Intro, 70, 500, &BOSS71Sprite, 500, 400};

constexpr Script kScripts[kBossCount] = {
    {&Boss1, {kBoss1Entry, kSwayAndDiamond, {}}, 241, 151, &kBoss1Intro},
    {&Boss2, {kBoss2Script, {}, {}}, 281, 80, nullptr},
    {&Boss3, {kBoss3Entry, kSwayAndDiamond, {}}, 241, 160, nullptr},
    {&Boss4, {kBoss4Entry, kSwayAndDiamond, kBoss4WideDiamond}, 331, 80, nullptr},
    {&Boss5, {kBoss5Entry, kSwayAndDiamond, {}}, 241, 151, &kBoss5Intro},
    {&Boss6, {kBoss6Entry, kSwayAndDiamond, {}}, 241, 151, nullptr},
    {&Boss7, {kBoss7Entry, kSwayAndDiamond, kBoss7LongDiamond}, 331, 145, &kBoss7Intro},
    {&Boss8, {kBoss8Script, {}, {}}, 221, 80, nullptr},
};

void DrawIntro(const Intro& intro) {
    if (intro.picture == nullptr) return;
    kuDraw::KeyBlt(static_cast<int>(intro.record->x), static_cast<int>(intro.record->y), *intro.picture, 0, 0,
                   intro.width, intro.height);
}

void Act(BossRecord& boss, const Intro* intro, const Segment& s) {
    switch (s.action) {
    case Action::Place:
        boss.x = s.a;
        boss.y = s.b;
        break;
    case Action::Move:
        boss.x += s.a * FrameSeconds;
        boss.y += s.b * FrameSeconds;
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
    BossRecord& boss = *script.boss;
    if (boss.hitFlag != 0 && boss.hitFlag != 1) return;
    boss.scriptTimer += 10.0f * FrameSeconds;
    const float t = boss.scriptTimer;
    for (const std::span<const Segment>& part : script.parts)
        for (const Segment& s : part)
            if (Holds(s, t)) Act(boss, script.intro, s);
    if (boss.scriptTimer >= script.loopAt) boss.scriptTimer = script.loopTo;
}

}  // namespace

void MoveBoss1() { RunScript(kScripts[0]); }
void MoveBoss2() { RunScript(kScripts[1]); }
void MoveBoss3() { RunScript(kScripts[2]); }
void MoveBoss4() { RunScript(kScripts[3]); }
void MoveBoss5() { RunScript(kScripts[4]); }
void MoveBoss6() { RunScript(kScripts[5]); }
void MoveBoss7() { RunScript(kScripts[6]); }
void MoveBoss8() { RunScript(kScripts[7]); }
