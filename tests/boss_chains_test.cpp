// The aimed streams and lightning chains: arming at the origin, flight with the eight-node chains'
// early bend, the switch-off when the trailing point leaves the field or a bomb goes off, and the
// ship's hit box, for stopped chains too.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "boss_pattern_fixture.h"
#include "state/aim.h"

using namespace bosstest;

namespace {


struct ChainCase {
    BossPattern pattern;
    int boss;
    float ox, oy, k;
    double degrees;  // angle offset
    float bend;      // -1 left, +1 right, 0 none
};

const ChainCase kChains[] = {
    {BossPattern::Boss1StreamA, 1, 90, 100, 20, 0, 0},
    {BossPattern::Boss1StreamB, 1, 330, 100, 20, 0, 0},
    {BossPattern::Boss1Lightning5A, 1, 114, 100, 24, 0, 0},
    {BossPattern::Boss1Lightning5B, 1, 314, 100, 24, 0, 0},
    {BossPattern::Boss4Lightning5A, 4, 114, 100, 24, 0, 0},
    {BossPattern::Boss4Lightning5B, 4, 314, 100, 24, 0, 0},
    {BossPattern::Boss4Lightning5C, 4, 34, 320, 24, 0, 0},
    {BossPattern::Boss4Lightning5D, 4, 394, 320, 24, 0, 0},
    {BossPattern::Boss4Lightning8A, 4, 114, 120, 24, 0, -1},
    {BossPattern::Boss4Lightning8B, 4, 314, 120, 24, 0, 1},
    {BossPattern::Boss6Lightning6A, 6, 205, 150, 25, -12, 0},
    {BossPattern::Boss6Lightning6B, 6, 245, 150, 25, 12, 0},
    {BossPattern::Boss6Lightning6C, 6, 205, 150, 25, -24, 0},
    {BossPattern::Boss6Lightning6D, 6, 245, 150, 25, 24, 0},
    {BossPattern::Boss6Lightning6E, 6, 205, 150, 25, -36, 0},
    {BossPattern::Boss6Lightning6F, 6, 245, 150, 25, 36, 0},
};

AimedBulletRecord* Points(BossPattern pattern) {
    const BulletArrayRow& e = Entry(pattern);
    EXPECT_EQ(e.layout, BulletLayout::Aimed);
    return static_cast<AimedBulletRecord*>(e.records);
}

bool IsStream(BossPattern pattern) { return std::string(NameOf(pattern)).find("Stream") != std::string::npos; }

using BossChainsTest = BossPatternTest;

TEST_F(BossChainsTest, EachChainArmsAllItsPointsAtItsOriginAimedAtTheShipEachFasterThanTheLast) {
    for (const ChainCase& c : kChains) {
        SCOPED_TRACE(NameOf(c.pattern));
        Reset();
        PlayerX = 300;
        PlayerY = 380;
        const BossRecord& boss = *kBosses[c.boss - 1];
        AimedBulletRecord* p = Points(c.pattern);
        const int n = Entry(c.pattern).count;
        for (int i = 0; i < n; ++i) p[i].bend = 77;
        OperationsOf(c.pattern).spawn(0);
        const float x0 = boss.x + c.ox, y0 = boss.y + c.oy;
        const double heading = std::atan2(PlayerY + c.k - y0, PlayerX + c.k - x0) + c.degrees * kPi<double> / 180;
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(testing::Message() << "point " << i);
            EXPECT_EQ(p[i].active, 1);
            EXPECT_EQ(p[i].x, x0);
            EXPECT_EQ(p[i].y, y0);
            EXPECT_EQ(p[i].x0, x0);
            EXPECT_EQ(p[i].y0, y0);
            EXPECT_EQ(p[i].dx, PlayerX + c.k - x0);
            EXPECT_EQ(p[i].dy, PlayerY + c.k - y0);
            EXPECT_EQ(p[i].speed, 260.0f + 20.0f * i);
            EXPECT_NEAR(std::cos(p[i].angle), std::cos(heading), 1e-5);
            EXPECT_NEAR(std::sin(p[i].angle), std::sin(heading), 1e-5);
            EXPECT_EQ(p[i].bend, c.bend != 0 ? 0.0f : 77.0f);  // only the eight-node chains use it
        }
        // A call while the chain flies changes nothing.
        p[0].x += 3;
        PlayerX = 150;
        OperationsOf(c.pattern).spawn(0);
        EXPECT_EQ(p[0].x, x0 + 3);
        EXPECT_EQ(p[1].dx, 300 + c.k - x0);

        // One Move: each point along the heading at its speed; the eight-node chains also veer
        // sideways by half their speed and down by a tenth of it.
        p[0].x -= 3;
        OperationsOf(c.pattern).move(0);
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(testing::Message() << "point " << i);
            const float s = 260.0f + 20.0f * i;
            EXPECT_NEAR(p[i].x, x0 + std::cos(p[i].angle) * s * kFrame + c.bend * s * kFrame / 2, 1e-3);
            EXPECT_NEAR(p[i].y, y0 + std::sin(p[i].angle) * s * kFrame + (c.bend != 0 ? s * kFrame / 10 : 0), 1e-3);
            EXPECT_EQ(p[i].active, 1);
        }
    }
}

TEST_F(BossChainsTest, TheEightNodeBendLastsWhileItsTimerIsAtMostThreeHundredThenStops) {
    SpawnBoss4Lightning8B(0);
    AimedBulletRecord& r = Boss4Lightning8B[0];
    struct Step {
        float timerBefore;
        bool bends;
        float timerAfter;
    };
    const Step steps[] = {
        {300 - 260 * kFrame, true, 300},  // reaches exactly 300: still bends
        {300 - 260 * kFrame + 1, false, 300},  // passes 300: no bend, held at 300
        {300, false, 300},                // every later move: none
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "timer " << s.timerBefore);
        r.bend = s.timerBefore;
        const float x = r.x, y = r.y;
        MoveBoss4Lightning8B(0);
        const float straightX = x + std::cos(r.angle) * r.speed * kFrame;
        const float straightY = y + std::sin(r.angle) * r.speed * kFrame;
        EXPECT_NEAR(r.x, straightX + (s.bends ? r.speed * kFrame / 2 : 0), 1e-3);
        EXPECT_NEAR(r.y, straightY + (s.bends ? r.speed * kFrame / 10 : 0), 1e-3);
        EXPECT_EQ(r.bend, s.timerAfter);
    }
}

// The trailing point 0 on the field's edge keeps the chain; just beyond, every point stops where its
// own flight of that Move left it.
TEST_F(BossChainsTest, TheWholeChainStopsInPlaceOnceItsTrailingPointLeavesTheField) {
    FrameSeconds = 0;
    struct Case {
        float x, y;
        bool stays;
    };
    const Case cases[] = {{-20, 200, true},  {-20.25f, 200, false}, {540, 200, true},  {540.25f, 200, false},
                          {300, -20, true},  {300, -20.25f, false}, {300, 480, true},  {300, 480.25f, false}};
    for (const ChainCase& chain : kChains) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << NameOf(chain.pattern) << " trail at " << c.x << "," << c.y);
            AimedBulletRecord* p = Points(chain.pattern);
            const int n = Entry(chain.pattern).count;
            for (int i = 0; i < n; ++i) {
                p[i].active = 1;
                p[i].x = 200 + 10.0f * i;
                p[i].y = 100;
            }
            p[0].x = c.x;
            p[0].y = c.y;
            OperationsOf(chain.pattern).move(0);
            for (int i = 0; i < n; ++i) {
                EXPECT_EQ(p[i].active, c.stays ? 1 : 0) << "point " << i;
                EXPECT_EQ(p[i].x, i == 0 ? c.x : 200 + 10.0f * i) << "point " << i;
            }
        }
    }
}

// Box [10, 30] x [20, 30], inclusive, for every point. A stopped stream still shows its sprites and
// still hits; a stopped lightning chain is no longer drawn and no longer hits.
TEST_F(BossChainsTest, EveryPointKillsInsideTheInclusiveBoxAndAStoppedLightningChainNoLonger) {
    for (const ChainCase& chain : kChains) {
        for (int active : {1, 0}) {
            for (const BoxProbe& p : BoxProbes(10, 30, 20, 30)) {
                SCOPED_TRACE(testing::Message() << NameOf(chain.pattern) << (active ? " flying" : " stopped")
                                                << " offset " << p.ox << "," << p.oy);
                Reset();
                FrameSeconds = 0;
                AimedBulletRecord* pts = Points(chain.pattern);
                const int n = Entry(chain.pattern).count;
                for (int i = 0; i < n; ++i) {
                    pts[i].active = active;
                    pts[i].x = 200;
                    pts[i].y = 100;
                }
                pts[n - 1].x = PlayerX + p.ox;  // the leading point on the ship
                pts[n - 1].y = PlayerY + p.oy;
                OperationsOf(chain.pattern).move(0);
                const bool lethal = active == 1 || IsStream(chain.pattern);
                EXPECT_EQ(PlayerAlive, p.hits && lethal ? 0 : 1);
                EXPECT_EQ(pts[n - 1].active, active);  // a hit changes nothing in the chain
            }
        }
    }
}

TEST_F(BossChainsTest, AChainArmedUnderABombStopsJustOffItsOriginAfterOneStep) {
    BombActive = 1;
    PlayerX = 300;
    PlayerY = 380;
    SpawnBoss1StreamA(0);
    SpawnBoss1Lightning5A(0);
    MoveBoss1StreamA(0);
    MoveBoss1Lightning5A(0);
    for (const AimedBulletRecord* p : {Boss1StreamA, Boss1Lightning5A}) {
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(p[i].active, 0);
            EXPECT_NEAR(p[i].x, p[i].x0 + std::cos(p[i].angle) * p[i].speed * kFrame, 1e-3);
        }
    }
    // Stopped, they stay put on later Moves; the stream's points still kill where they stand.
    const float x = Boss1StreamA[4].x;
    PlayerX = Boss1StreamA[4].x - 20;
    PlayerY = Boss1StreamA[4].y - 25;
    MoveBoss1StreamA(0);
    EXPECT_EQ(Boss1StreamA[4].x, x);
    EXPECT_EQ(PlayerAlive, 0);
    // The next Spawn arms the chain anew at its origin.
    BombActive = 0;
    SpawnBoss1StreamA(0);
    EXPECT_EQ(Boss1StreamA[4].active, 1);
    EXPECT_EQ(Boss1StreamA[4].x, Boss1.x + 90);
}

}  // namespace
