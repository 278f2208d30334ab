// The lock-on pass: each lockable type's reach around a slot (inclusive on all four sides), the
// slots it skips, and the one frame a new lock takes to show on the enemy.
#include <gtest/gtest.h>

#include <string>

#include "enemies/zako.h"
#include "homing/lockon.h"
#include "state/homing_records.h"
#include "state/zako_records.h"
#include "zako_fixture.h"

namespace {

using namespace zakotest;

// Points at slot 0 of one lockable type and at that type's lock marker 0.
struct LockRowCase {
    std::string name;
    float *x, *y;
    int32_t* noHit;
    LockMarker* marker;
    // The origin locks slot 0 while it lies in [ex + left, ex + right] x [ey + top, ey + bottom].
    int left, right, top, bottom;
};

template <class R>
LockRowCase Case(const char* name, R& slot, LockMarker& marker, int left, int right, int top, int bottom) {
    return {name, &slot.x, &slot.y, &slot.noHit, &marker, left, right, top, bottom};
}

// Each type's reach as offsets from the slot's truncated position; left and top are negative, and
// right and bottom are 60, or 80 for AG to AJ.
std::vector<LockRowCase> Cases() {
    return {Case("B", ZakoB[0], ZakoBLockMarkers[0], -280, 60, -200, 60),
            Case("C", ZakoC[0], ZakoCLockMarkers[0], -260, 60, -180, 60),
            Case("J", ZakoJ[0], ZakoJLockMarkers[0], -280, 60, -220, 60),
            Case("K", ZakoK[0], ZakoKLockMarkers[0], -280, 60, -220, 60),
            Case("M", ZakoM[0], ZakoMLockMarkers[0], -280, 60, -240, 60),
            Case("N", ZakoN[0], ZakoNLockMarkers[0], -280, 60, -240, 60),
            Case("S", ZakoS[0], ZakoSLockMarkers[0], -270, 60, -210, 60),
            Case("V", ZakoV[0], ZakoVLockMarkers[0], -270, 60, -210, 60),
            Case("AG", ZakoAG[0], ZakoAGLockMarkers[0], -260, 80, -200, 80),
            Case("AH", ZakoAH[0], ZakoAHLockMarkers[0], -260, 80, -200, 80),
            Case("AI", ZakoAI[0], ZakoAILockMarkers[0], -260, 80, -200, 80),
            Case("AJ", ZakoAJ[0], ZakoAJLockMarkers[0], -260, 80, -200, 80)};
}

class LockOnTest : public ZakoTest {};

TEST_F(LockOnTest, EachTypeLocksWithinItsReachBoundsIncluded) {
    for (const LockRowCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Inside and just outside each of the four bounds, the other coordinate in the middle.
        const int ex = 300, ey = 200;
        // Example for B: midX = 300 + (-280 + 60) / 2 = 190 and midY = 200 + (-200 + 60) / 2 =
        // 130.
        const int midX = ex + (c.left + c.right) / 2, midY = ey + (c.top + c.bottom) / 2;
        struct Probe {
            int lx, ly;
            bool locks;
        };
        // For each of the four bounds, the bound itself locks and one unit past it does not.
        const Probe probes[] = {{ex + c.left, midY, true},      {ex + c.left - 1, midY, false},
                                {ex + c.right, midY, true},     {ex + c.right + 1, midY, false},
                                {midX, ey + c.top, true},       {midX, ey + c.top - 1, false},
                                {midX, ey + c.bottom, true},    {midX, ey + c.bottom + 1, false}};
        for (const Probe& p : probes) {
            SCOPED_TRACE(testing::Message() << "origin " << p.lx << "," << p.ly);
            // Reset for each probe, because the pass never unlocks and a lock from the previous
            // probe would stay.
            ResetGameState();
            *c.x = ex + 0.9f;  // truncated
            *c.y = ey + 0.9f;
            LockOrigin = {p.lx, p.ly};
            UpdateLockOn();
            EXPECT_EQ(c.marker->locked, p.locks ? 1 : 0);
            // The pass writes only locked; the marker's x keeps the reset value of -500.
            EXPECT_EQ(c.marker->x, -500) << "the pass moves no marker";
        }
    }
}

TEST_F(LockOnTest, SlotsAboveMinus30OrMarkedNoHitAreSkippedAndNothingIsUnlocked) {
    for (const LockRowCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        ResetGameState();
        *c.x = 300;
        *c.y = -30;
        LockOrigin = {300, 0};
        UpdateLockOn();
        // -30 counts as inside; only a y above -30 is skipped.
        EXPECT_EQ(c.marker->locked, 1) << "y = -30 is tested";
        ResetGameState();
        *c.x = 300;
        *c.y = -30.5f;  // truncates to -30, but the test is on the float
        LockOrigin = {300, 0};
        UpdateLockOn();
        EXPECT_EQ(c.marker->locked, 0);
        *c.y = 0;
        *c.noHit = 1;
        UpdateLockOn();
        EXPECT_EQ(c.marker->locked, 0);
        *c.noHit = 0;
        UpdateLockOn();
        ASSERT_EQ(c.marker->locked, 1);
        // Moving the origin out of reach leaves the existing lock in place.
        LockOrigin = {-500, -500};
        UpdateLockOn();
        EXPECT_EQ(c.marker->locked, 1) << "out of reach, still locked";
    }
}

TEST_F(LockOnTest, TheResetOriginLocksSlotsLeftAtTheResetPointButNotTheFormations) {
    // No setup: the reset origin and the reset slots alone decide the result.
    UpdateLockOn();
    EXPECT_EQ(ZakoBLockMarkers[0].locked, 1);
    EXPECT_EQ(ZakoVLockMarkers[2].locked, 1);
    EXPECT_EQ(ZakoAGLockMarkers[0].locked, 0) << "(-500, -500) fails the y test";
}

TEST_F(LockOnTest, ALockShowsFromTheNextFramesDrawAndTheSightFollowsTheEnemy) {
    SpawnZakoS(0);
    ZakoS[0].x = 200.5f;
    ZakoS[0].y = 100.5f;
    ZakoS[0].vx = 40;
    ZakoS[0].vy = 40;
    FrameSeconds = 0.25f;
    LockOrigin = {200, 150};
    // The order in each frame is move, draw, then lock, so a lock made in a frame shows only in
    // the next frame's draw.
    auto frame = [&] {
        return Drawn([] {
            MoveZakoS(0);
            DrawZakoS(0);
            UpdateLockOn();
        });
    };
    auto sights = [](const std::vector<Mark>& marks) {
        std::vector<Mark> found;
        for (const Mark& m : marks)
            if (m.sheet == kSight) found.push_back(m);
        return found;
    };
    EXPECT_TRUE(sights(frame()).empty()) << "locked after this frame's draw";
    EXPECT_EQ(ZakoSLockMarkers[0].locked, 1);
    // The marker keeps 290 from the spawn until a draw of a locked slot moves it.
    EXPECT_EQ(ZakoSLockMarkers[0].x, 290) << "still at the spawn's rest point";
    const auto second = sights(frame());
    ASSERT_EQ(second.size(), 1u);
    // Two steps of 40 × 0.25 take S from 200.5 to 220.5, truncated to 220; the sight is drawn 15
    // right and 15 down from that.
    EXPECT_EQ(second[0], (Mark{220 + 15, 120 + 15, kSight, 0, kKey}));
    const auto third = sights(frame());
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0].x, 230 + 15);
    // After the third draw the marker holds the sight's position, (230 + 15, 130 + 15).
    EXPECT_EQ(ZakoSLockMarkers[0].x, 245);
    EXPECT_EQ(ZakoSLockMarkers[0].y, 145);
}

TEST_F(LockOnTest, TAndWShowTheSightOfTheMarkerTheyShareWithSAndV) {
    SpawnZakoT(0);
    SpawnZakoW(0);
    // T and W use S's and V's marker arrays, so T's spawn rewrites S's marker 0.
    EXPECT_EQ(ZakoSLockMarkers[0].y, 0) << "T's spawn resets S's marker 0";
    ZakoT[0].x = 200;
    ZakoT[0].y = 100;
    ZakoSLockMarkers[0].locked = 1;
    const auto marks = Drawn([] { DrawZakoT(0); });
    // T draws its sight 15 right and 15 down from its body, from the shared S marker being locked.
    EXPECT_EQ(marks, (std::vector<Mark>{{200, 100, kBody, 0, kKey}, {215, 115, kSight, 0, kKey}}));
}

}  // namespace
