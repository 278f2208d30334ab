// The scripted single types: the phase scripts of AN to AS (enter, stop and fire, leave, wrap), the
// step script of AT, their bounds and their explosions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "enemies/kill.h"
#include "enemies/zako.h"
#include "state/zako_bullets.h"
#include "state/zako_records.h"
#include "zako_fixture.h"

namespace {

using namespace zakotest;

class ScriptedTest : public ZakoTest {};

TEST_F(ScriptedTest, ANEntersStopsToFireAndClimbsOutDriftingRight) {
    // Seeding, drawing once and reseeding makes y0 the first value SpawnZakoAN will draw, so the
    // spawn's row can be checked exactly.
    std::srand(5);
    const float y0 = static_cast<float>(std::rand() % 60 + 100);
    std::srand(5);
    SpawnZakoAN(0);
    ScriptedZakoRecord& s = ZakoAN[0];
    EXPECT_EQ(s.x, -100.0f);
    EXPECT_EQ(s.y, y0);
    FrameSeconds = 0.2f;  // phase + 9 per move
    for (int move = 1; move <= 5; ++move) MoveZakoAN(0);  // phase 45: entering
    // At 200 px/s, five 0.2 s moves carry x from -100 to 100, while y and the guns stay untouched.
    EXPECT_FLOAT_EQ(s.x, -100.0f + 5 * 200 * 0.2f);
    EXPECT_EQ(s.y, y0);
    EXPECT_FALSE(AnyArmed(ZakoANBlock));
    MoveZakoAN(0);  // 54: stop and fire
    EXPECT_EQ(s.vx, 0.0f);
    EXPECT_FLOAT_EQ(s.x, 100.0f);
    EXPECT_TRUE(AnyArmed(ZakoANBlock));
    MoveZakoAN(0);  // 63
    MoveZakoAN(0);  // 72: leaving
    // Only the move at phase 72 travels: one 0.2 s step at 250 px/s right and 280 px/s up gives x
    // 150 and y0 - 56.
    EXPECT_FLOAT_EQ(s.x, 100.0f + 250 * 0.2f);
    EXPECT_FLOAT_EQ(s.y, y0 - 280 * 0.2f);
}

TEST_F(ScriptedTest, BetweenWindowsNothingMovesAndThePhaseWrapsAt121) {
    SpawnZakoAR(0);
    ScriptedZakoRecord& s = ZakoAR[0];
    EXPECT_EQ(s.y, -150.0f);
    MoveZakoAR(0);
    EXPECT_EQ(s.active, 1) << "-150 lies inside the top bound -160";
    s.x = 200;
    s.y = 100;
    s.phase = 40.1f;
    FrameSeconds = 0.01f;  // + 0.4: 40.5 lies between the enter and fire windows
    MoveZakoAR(0);
    EXPECT_EQ(s.x, 200.0f);
    EXPECT_EQ(s.y, 100.0f);
    EXPECT_EQ(s.vx, 200.0f);
    // 120.8 + 0.4 passes 121, so the phase resets to 0 instead of reaching 121.2.
    s.phase = 120.8f;
    MoveZakoAR(0);
    EXPECT_EQ(s.phase, 0.0f);
    // After a fire window vx stays 0: the next entry only drops, at 170 px/s.
    s.vx = 0;
    FrameSeconds = 0.1f;
    MoveZakoAR(0);
    EXPECT_EQ(s.x, 200.0f);
    // 100 + 170 * 0.1 = 117, with x unchanged because vx is 0.
    EXPECT_FLOAT_EQ(s.y, 117.0f);
}

TEST_F(ScriptedTest, EachTypeStartsInsideItsBoundsAndLeavesPastThem) {
    struct Case {
        std::string name;
        ScriptedZakoRecord* slot;
        void (*spawn)(int), (*move)(int);
        float startX, rightBound;
    };
    const Case cases[] = {{"AN", ZakoAN, SpawnZakoAN, MoveZakoAN, -100, 540},
                          {"AO", ZakoAO, SpawnZakoAO, MoveZakoAO, 540, 540},
                          {"AP", ZakoAP, SpawnZakoAP, MoveZakoAP, -100, 540},
                          {"AQ", ZakoAQ, SpawnZakoAQ, MoveZakoAQ, 560, 560},
                          {"AR", ZakoAR, SpawnZakoAR, MoveZakoAR, -100, 540},
                          {"AS", ZakoAS, SpawnZakoAS, MoveZakoAS, 540, 540}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameState();
        c.spawn(0);
        EXPECT_EQ(c.slot->x, c.startX);
        // With zero frame time, the first move only checks the bounds, so a spawn point outside
        // them would deactivate at once.
        FrameSeconds = 0;
        c.move(0);
        EXPECT_EQ(c.slot->active, 1);
        // 0.01 past the right bound is enough to retire the enemy, which is parked at (-500, 500).
        c.slot->x = c.rightBound + 0.01f;
        c.move(0);
        EXPECT_EQ(c.slot->active, 0);
        EXPECT_EQ(c.slot->x, -500.0f);
        EXPECT_EQ(c.slot->y, 500.0f);
    }
}

TEST_F(ScriptedTest, AKilledScriptedEnemyFliesOnAndExplodesAlikeInBothModes) {
    std::vector<Mark> byMode[2];
    for (int blend : {0, 1}) {
        ResetGameState();
        BlendEffects = blend;
        SpawnZakoAS(0);
        ZakoAS[0].x = 200;
        ZakoAS[0].y = 150;
        // The kill happens mid-script, and the explosion is drawn before the move that shows the
        // body keeps following its script.
        ZakoAS[0].phase = 80;
        KillZakoAS();
        byMode[blend] = Drawn([] { DrawZakoAS(0); });
        FrameSeconds = 0.1f;
        MoveZakoAS(0);
        EXPECT_FLOAT_EQ(ZakoAS[0].y, 178.0f) << "still on its script";
    }
    std::vector<Mark> expected;
    const std::pair<int, int> offsets[] = {{-25, 35}, {135, 35}, {55, -45}, {55, 115},
                                           {-3, -23}, {113, -23}, {-3, 93}, {113, 93}};
    const int sheets[] = {kZbak3, kZbak3, kZbak3, kZbak3, kZbak2, kZbak2, kZbak2, kZbak3};
    // Eight marks around (200, 150), all drawn with kAdd and frame 0, whatever BlendEffects is.
    for (int i = 0; i < 8; ++i) expected.push_back({200 + offsets[i].first, 150 + offsets[i].second, sheets[i], 0, kAdd});
    EXPECT_EQ(byMode[0], Sorted(expected));
    EXPECT_EQ(byMode[1], Sorted(expected));
}

TEST_F(ScriptedTest, ATRunsItsStepScriptDownFireDownAndRepeatsFromStepNine) {
    std::srand(3);
    const float x0 = static_cast<float>(std::rand() % 140 + 100);
    std::srand(3);
    SpawnZakoAT(0);
    FormationZakoRecord& s = ZakoAT[0];
    EXPECT_EQ(s.x, x0);
    EXPECT_EQ(s.y, -300.0f);
    FrameSeconds = 0.125f;
    for (int call = 1; call <= 20; ++call) MoveZakoAT(0);
    // Each of the first 20 calls descends 130 * 0.125 = 16.25 px, so y goes from -300 to 25.
    EXPECT_EQ(s.y, -300.0f + 20 * 130 * 0.125f);
    EXPECT_FALSE(AnyArmed(ZakoATBlock));
    MoveZakoAT(0);  // step 21
    EXPECT_TRUE(AnyArmed(ZakoATBlock));
    const float held = s.y;
    for (int call = 22; call <= 50; ++call) MoveZakoAT(0);
    EXPECT_EQ(s.y, held);
    for (int call = 51; call <= 60; ++call) MoveZakoAT(0);
    // Calls 51 to 60 descend at 60 px/s: ten 7.5 px steps, 75 px in all.
    EXPECT_EQ(s.y, held + 10 * 60 * 0.125f);
    MoveZakoAT(0);  // step 61: back to 8
    EXPECT_EQ(s.stepCounter, 8);
    for (int call = 9; call <= 20; ++call) MoveZakoAT(0);
    // After the jump back to step 8, calls 9 to 20 repeat the fast descent, adding 12 * 16.25 =
    // 195 px.
    EXPECT_EQ(s.y, held + 10 * 60 * 0.125f + 12 * 130 * 0.125f);
    // Its explosion is sixteen keyed blits whatever the mode, and keeps the record's other words.
    s.y = 50;
    s.x = 150;
    s.hitCounter = 25;
    BlendEffects = 1;
    KillZakoAT();
    const auto marks = Drawn([] { DrawZakoAT(0); });
    EXPECT_EQ(marks.size(), 16u);
    for (const Mark& m : marks) EXPECT_EQ(m.kind, kKey);
    EXPECT_EQ(s.explosionFrameAT, 1);
    EXPECT_EQ(s.hitCounter, 25);
}

}  // namespace
