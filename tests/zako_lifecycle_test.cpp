// The small enemies' shared life cycle, type by type: a killed slot explodes for its number of draws
// and is freed at (-500, 500); its speed is zeroed always, never or only with blended explosions;
// a slot that leaves the field goes to its type's park point; a draw that tests the active flag
// leaves a killed free slot alone. Then type A, the worked member, in full.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "enemies/kill.h"
#include "enemies/zako.h"
#include "state/zako_records.h"
#include "zako_fixture.h"

namespace {

using namespace zakotest;

// Pointers into one slot's fields, so that one test body can read and write the record of any
// type; cycle points at the record's explosionCycle.
struct SlotRef {
    float *x, *y, *vx, *vy;
    int32_t *active, *dying, *cycle;
};
template <class R>
SlotRef Ref(R& r) {
    return {&r.x, &r.y, &r.vx, &r.vy, &r.active, &r.dying, &r.explosionCycle};
}

// Says whether the first draw after a kill sets vx and vy to 0: always, never, or only while
// BlendEffects is nonzero.
enum class Zeroing { Always, Never, WhenBlended };

// One type's expected life cycle; spawn, move and draw act on slot 0, while kill and slot take the
// slot index.
struct LifeRow {
    std::string name;
    std::function<void()> spawn, move, draw;
    std::function<void(int)> kill;
    std::function<SlotRef(int)> slot;
    // Draws after the kill until the slot is free again: 20 for A, 16 for every other type.
    int drawsUntilFree;
    Zeroing zeroing;
    float parkX, parkY;
    // True for types whose draw skips an inactive slot, so a killed free slot keeps dying at 1
    // instead of exploding to the reset point.
    bool drawTestsActive;
    float outX = 300, outY = 481;  // a point past the type's bounds
};

// Token pasting builds the type's SpawnZakoT, MoveZakoT, DrawZakoT and KillZakoT calls from the
// bare type letter.
#define SPAWNED(T, draws, zero, px, py, tests)                                                                   \
    LifeRow {                                                                                                    \
        #T, [] { SpawnZako##T(0); }, [] { MoveZako##T(0); }, [] { DrawZako##T(0); }, [](int i) { KillZako##T(i); }, \
            [](int i) { return Ref(Zako##T[i]); }, draws, Zeroing::zero, px, py, tests                            \
    }
// Like SPAWNED, but the spawn is the per-slot SpawnZakoTSlot(0).
#define WAVE(T, draws, zero, px, py, tests)                                                                         \
    LifeRow {                                                                                                       \
        #T, [] { SpawnZako##T##Slot(0); }, [] { MoveZako##T(0); }, [] { DrawZako##T(0); },                          \
            [](int i) { KillZako##T(i); }, [](int i) { return Ref(Zako##T[i]); }, draws, Zeroing::zero, px, py, tests \
    }
// For types whose KillZakoT takes no index; the lambda drops the slot number it is given.
#define SINGLE(T, draws, zero, px, py, tests)                                                                     \
    LifeRow {                                                                                                     \
        #T, [] { SpawnZako##T(0); }, [] { MoveZako##T(0); }, [] { DrawZako##T(0); }, [](int) { KillZako##T(); },  \
            [](int i) { return Ref(Zako##T[i]); }, draws, Zeroing::zero, px, py, tests                            \
    }

// AE and AF leave only upwards or by their far side.
LifeRow AboveOrSide(LifeRow row, float outX) {
    // y = 200 keeps the slot mid-field, so it is the x alone that leaves: 541 for AE, past the
    // right side, and -1 for AF, past the left.
    row.outX = outX;
    row.outY = 200;
    return row;
}

// Built afresh on each call; the lambdas capture nothing and reach the type's global slot arrays
// directly.
std::vector<LifeRow> LifeRows() {
    return {
        SPAWNED(A, 20, Always, -500, 500, false),  SPAWNED(B, 16, Never, 280, 500, true),
        SPAWNED(C, 16, Never, 270, 500, true),     SPAWNED(D, 16, Always, -500, 500, false),
        SPAWNED(E, 16, Always, -500, 500, false),  SPAWNED(F, 16, Always, -500, 500, false),
        SPAWNED(G, 16, Always, -500, 500, false),  SPAWNED(H, 16, Always, -500, 500, false),
        SPAWNED(I, 16, Always, -500, 500, false),  SPAWNED(J, 16, Always, 280, 500, true),
        SPAWNED(K, 16, Always, 280, 500, true),    SPAWNED(L, 16, Always, -500, 500, false),
        SPAWNED(M, 16, Always, 280, 500, true),    SPAWNED(N, 16, Always, 280, 500, true),
        SPAWNED(O, 16, Always, -500, 500, false),  SPAWNED(P, 16, Always, -500, 500, false),
        SPAWNED(Q, 16, Never, -500, 500, false),   SPAWNED(R, 16, Never, -500, 500, false),
        SPAWNED(S, 16, Never, 275, 500, true),     SPAWNED(T, 16, Never, 275, 500, true),
        WAVE(U, 16, Never, -500, 500, true),       SPAWNED(V, 16, Never, 275, 500, true),
        SPAWNED(W, 16, Always, 275, 500, true),    WAVE(X, 16, Always, -500, 500, true),
        SINGLE(AK, 16, Never, -500, 500, false),   SINGLE(AL, 16, Never, -500, 500, false),
        SINGLE(AM, 16, Never, -500, 500, false),
        WAVE(Y, 16, Always, -500, 500, false),     WAVE(Z, 16, Always, -500, 500, false),
        WAVE(AA, 16, Always, -500, 500, false),    WAVE(AB, 16, Always, -500, 500, false),
        WAVE(AC, 16, WhenBlended, -500, 500, false), WAVE(AD, 16, WhenBlended, -500, 500, false),
        AboveOrSide(WAVE(AE, 16, WhenBlended, -500, 500, false), 541),
        AboveOrSide(WAVE(AF, 16, WhenBlended, -500, 500, false), -1),
        WAVE(AG, 16, WhenBlended, 260, 500, true), WAVE(AH, 16, WhenBlended, 260, 500, true),
        WAVE(AI, 16, WhenBlended, 260, 500, true), WAVE(AJ, 16, WhenBlended, 260, 500, true),
        SINGLE(AN, 16, Never, -500, 500, false),   SINGLE(AO, 16, Never, -500, 500, false),
        SINGLE(AP, 16, Never, -500, 500, false),   SINGLE(AQ, 16, Never, -500, 500, false),
        SINGLE(AR, 16, Never, -500, 500, false),   SINGLE(AS, 16, Never, -500, 500, false),
        SINGLE(AT, 16, Never, -500, 500, false),
    };
}

// An enemy held in the middle of the field, moving slowly.
void Place(const SlotRef& s) {
    *s.x = 300;
    *s.y = 200;
    *s.vx = 10;
    *s.vy = 10;
}

class LifeCycleTest : public ZakoTest {
protected:
    // Slot 0 of the type spawned after a reset and held in the middle of the field.
    static SlotRef Fresh(const LifeRow& row) {
        // Reset first, so the locks, counters and slots left by the previous row cannot leak into
        // this one.
        ResetGameState();
        row.spawn();
        const SlotRef s = row.slot(0);
        // A speed of 10 makes zeroing visible, since a slot that is left alone keeps 10 rather
        // than 0.
        Place(s);
        return s;
    }
};

TEST_F(LifeCycleTest, AKilledSlotExplodesForItsDrawsThenIsFreedAtTheResetPoint) {
    for (const LifeRow& row : LifeRows()) {
        // Run keyed and blended, because the WhenBlended rows zero their speed only in the blended
        // pass.
        for (int blend : {0, 1}) {
            SCOPED_TRACE(row.name + (blend ? " blended" : " keyed"));
            const SlotRef s = Fresh(row);
            // Set after Fresh, so the value holds for the kill and the draws that follow.
            BlendEffects = blend;
            ASSERT_EQ(*s.active, 1);
            // Marks the hit-sound count, so HitSoundsSince counts only the sounds made by this
            // kill.
            const int before = HitBuffer();
            row.kill(0);
            EXPECT_EQ(*s.dying, 1);
            EXPECT_GE(HitSoundsSince(before), 1);
            // active must still be 1 at the start of every draw up to drawsUntilFree, and 0 only
            // after the last one; for A this means 20 draws.
            for (int draw = 1; draw <= row.drawsUntilFree; ++draw) {
                ASSERT_EQ(*s.active, 1) << "draw " << draw;
                row.draw();
                if (draw == 1) {
                    // Example: AC keyed is WhenBlended with blend 0, so it is not zeroed and vx
                    // stays 10; AC blended reads 0.
                    const bool zeroed = row.zeroing == Zeroing::Always || (row.zeroing == Zeroing::WhenBlended && blend);
                    EXPECT_EQ(*s.vx, zeroed ? 0.0f : 10.0f);
                    EXPECT_EQ(*s.vy, zeroed ? 0.0f : 10.0f);
                }
            }
            // A freed slot has every counter cleared and sits at the reset point (-500, 500),
            // whatever its park point.
            EXPECT_EQ(*s.active, 0);
            EXPECT_EQ(*s.dying, 0);
            EXPECT_EQ(*s.cycle, 0);
            EXPECT_EQ(*s.x, -500.0f);
            EXPECT_EQ(*s.y, 500.0f);
            // Free now: the next spawn takes the slot again.
            row.spawn();
            EXPECT_EQ(*s.active, 1);
        }
    }
}

TEST_F(LifeCycleTest, ASlotThatLeavesTheFieldGoesToItsParkPointAndStaysThere) {
    for (const LifeRow& row : LifeRows()) {
        SCOPED_TRACE(row.name);
        // The out point is set with dying forced to 1, to show that parking does not clear it.
        const SlotRef s = Fresh(row);
        *s.x = row.outX;
        *s.y = row.outY;
        *s.dying = 1;
        row.move();
        EXPECT_EQ(*s.active, 0);
        EXPECT_EQ(*s.dying, 1) << "parking writes only active, x and y";
        EXPECT_EQ(*s.x, row.parkX);
        EXPECT_EQ(*s.y, row.parkY);
        // A second move leaves a parked slot where it is; it is not moved on from its park point.
        row.move();
        EXPECT_EQ(*s.x, row.parkX);
        EXPECT_EQ(*s.y, row.parkY);
    }
}

TEST_F(LifeCycleTest, AKilledFreeSlotExplodesUnseenUnlessTheDrawTestsActive) {
    for (const LifeRow& row : LifeRows()) {
        SCOPED_TRACE(row.name);
        ResetGameState();
        // Never spawned after the reset, so this kill hits a slot whose active is 0.
        const SlotRef s = row.slot(0);
        row.kill(0);
        for (int draw = 0; draw < row.drawsUntilFree; ++draw) row.draw();
        // Draws that test active skip the slot, so its explosion never advances; the other draws
        // run it to the end and reset the slot.
        if (row.drawTestsActive) {
            EXPECT_EQ(*s.dying, 1) << "the counters stand still";
        } else {
            EXPECT_EQ(*s.dying, 0);
            EXPECT_EQ(*s.x, -500.0f);
            EXPECT_EQ(*s.y, 500.0f);
        }
        EXPECT_EQ(*s.active, 0);
    }
}

TEST_F(LifeCycleTest, KillingAnExplodingSlotPlaysTheSoundAgainWithoutRestartingIt) {
    for (const LifeRow& row : LifeRows()) {
        SCOPED_TRACE(row.name);
        const SlotRef s = Fresh(row);
        row.kill(0);
        // Five draws into the explosion, which is short of drawsUntilFree for every row.
        for (int draw = 0; draw < 5; ++draw) row.draw();
        const int before = HitBuffer();
        row.kill(0);
        // AL and AM give two hit sounds for the second kill; every other type gives one.
        const int sounds = row.name == "AL" || row.name == "AM" ? 2 : 1;
        EXPECT_EQ(HitSoundsSince(before), sounds);
        // Only the remaining draws are made here, so if the second kill restarted the explosion
        // the slot would still be active.
        for (int draw = 5; draw < row.drawsUntilFree; ++draw) row.draw();
        EXPECT_EQ(*s.active, 0) << "freed on its original schedule";
    }
}

TEST_F(LifeCycleTest, OutOfRangeSlotsAreIgnored) {
    const int before = HitBuffer();
    // Both -1 and the slot count are outside the range and must be rejected with no sound and no
    // state change.
    KillZakoA(-1);
    KillZakoA(kZakoASlots);
    KillZakoU(kZakoUSlots);
    SpawnZakoUSlot(kZakoUSlots);
    SpawnZakoXSlot(-1);
    EXPECT_EQ(HitSoundsSince(before), 0);
    // SpawnZakoUSlot(kZakoUSlots) must not activate any U slot.
    for (const auto& s : ZakoU) EXPECT_EQ(s.active, 0);
}

// ---- Type A -------------------------------------------------------------------------------------------

class ZakoATest : public ZakoTest {};

TEST_F(ZakoATest, ASpawnFillsEveryFreeSlotWithItsOwnDraws) {
    for (unsigned seed : {1u, 77u, 4242u}) {
        SCOPED_TRACE(seed);
        ResetGameState();
        // A busy slot is skipped and uses no random draws, so slots 0 and 2 take the first and
        // second pairs.
        ZakoA[1].active = 1;  // busy: skipped, draws nothing
        ZakoA[1].x = 7;
        std::srand(seed);
        float x[2], vy[2];
        for (int i = 0; i < 2; ++i) {
            // Replays the spawn's use of rand: x is taken first, in [130, 439], then vy, in [80,
            // 139], once for each free slot.
            x[i] = static_cast<float>(std::rand() % 310 + 130);
            vy[i] = static_cast<float>(std::rand() % 60 + 80);
        }
        // Reseeded so that SpawnZakoA sees the same sequence that was just replayed.
        std::srand(seed);
        SpawnZakoA(0);
        EXPECT_EQ(ZakoA[1].x, 7.0f);
        int k = 0;
        for (int i : {0, 2}) {
            EXPECT_EQ(ZakoA[i].active, 1);
            EXPECT_EQ(ZakoA[i].dying, 0);
            EXPECT_EQ(ZakoA[i].x, x[k]);
            EXPECT_EQ(ZakoA[i].y, -80.0f);
            EXPECT_EQ(ZakoA[i].vy, vy[k]);
            // The spawn leaves vx alone, so it keeps the 0 from the reset.
            EXPECT_EQ(ZakoA[i].vx, 0.0f) << "not written";
            ++k;
        }
    }
}

TEST_F(ZakoATest, FallsByItsSpeedAndParksOnlyBelow480) {
    SpawnZakoA(0);
    // 460 + 80 × 0.25 lands exactly on 480, which still counts as inside; the next step of 0.04 ×
    // 0.25 reaches 480.01 and parks the slot.
    FrameSeconds = 0.25f;
    ZakoA[0].y = 460;
    ZakoA[0].vy = 80;
    ZakoA[0].x = 200;
    MoveZakoA(0);
    EXPECT_EQ(ZakoA[0].y, 480.0f);
    EXPECT_EQ(ZakoA[0].active, 1) << "480 itself stays";
    EXPECT_EQ(ZakoA[0].x, 200.0f);
    ZakoA[0].vy = 0.04f;
    MoveZakoA(0);
    EXPECT_EQ(ZakoA[0].active, 0) << "480.01 parks";
    EXPECT_EQ(ZakoA[0].x, -500.0f);
    EXPECT_EQ(ZakoA[0].y, 500.0f);
}

TEST_F(ZakoATest, TheBodyCarriesItsCyclingFlameAbove) {
    SpawnZakoA(0);
    // Positions are truncated, giving a body at (200, 150) and the flame 25 right and 55 up at
    // (225, 95).
    ZakoA[0].x = 200.7f;
    ZakoA[0].y = 150.9f;
    // 22 frames show the flame's frame wrap from 19 to 0; free slot 1's counter also reaches 22
    // mod 20 = 2.
    for (int frame = 0; frame < 22; ++frame) {
        SCOPED_TRACE(frame);
        const auto marks = Drawn([] { DrawZakoA(0); });
        const std::vector<Mark> expected = {{225, 95, kFlame, frame % 20, kKey}, {200, 150, kBody, 0, kKey}};
        EXPECT_EQ(marks, expected);
    }
    // A free slot's flame cycles too, outside the field.
    EXPECT_EQ(ZakoA[1].secondCounter, 2);
}

TEST_F(ZakoATest, TheExplosionIsFiveBlitsOfTheTenFrameSheet) {
    for (int blend : {0, 1}) {
        SCOPED_TRACE(blend);
        ResetGameState();
        BlendEffects = blend;
        SpawnZakoA(0);
        ZakoA[0].x = 300;
        ZakoA[0].y = 200;
        KillZakoA(0);
        // The first ten draws are one cycle of the sheet, with e as the frame index; only frames 3
        // and 9 are checked.
        for (int e = 0; e < 10; ++e) {
            const auto marks = Drawn([] { DrawZakoA(0); });
            if (e != 3 && e != 9) continue;
            SCOPED_TRACE(e);
            // Blended, four blits are additive and one is half; keyed, all five are keyed.
            const int add = blend ? kAdd : kKey, half = blend ? kHalf : kKey;
            // Example for e = 3: the half blit lands at (302, 202) and the last at (323, 202).
            std::vector<Mark> expected = {{300, 200, kZbak3, e, add},
                                          {320 - 6 * e, 220 - 6 * e, kZbak3, e, half},
                                          {320 + 6 * e, 220 + 2 * e, kZbak3, e, add},
                                          {320 - 6 * e, 220 + 6 * e, kZbak3, e, add},
                                          {320 + e, 220 - 6 * e, kZbak3, e, add}};
            // expected goes through Sorted first, so it can be written in any order.
            EXPECT_EQ(marks, Sorted(expected));
        }
        // The second cycle, then freed.
        for (int draw = 10; draw < 20; ++draw) DrawZakoA(0);
        EXPECT_EQ(ZakoA[0].active, 0);
    }
}

TEST_F(ZakoATest, KilledItMovesOnceMoreAtItsOldSpeedThenStandsStill) {
    SpawnZakoA(0);
    ZakoA[0].y = 100;
    ZakoA[0].vy = 100;
    FrameSeconds = 0.5f;
    // The kill alone leaves the speed as it is: the move after it still steps 100 × 0.5 from y 100
    // to 150.
    KillZakoA(0);
    MoveZakoA(0);
    EXPECT_EQ(ZakoA[0].y, 150.0f);
    // A's first explosion draw zeroes the speed, so the move after it stays at 150.
    DrawZakoA(0);
    MoveZakoA(0);
    EXPECT_EQ(ZakoA[0].y, 150.0f);
}

TEST_F(ZakoATest, AnEnemyParkedWhileExplodingExplodesOnUnseenOrIsReusedWithItsCycleKept) {
    SpawnZakoA(0);
    ZakoA[0].y = 479;
    ZakoA[0].vy = 100;
    KillZakoA(0);
    // 12 draws are one full cycle, which sets explosionCycle to 1, plus two frames of the second.
    for (int draw = 0; draw < 12; ++draw) DrawZakoA(0);  // one full cycle and two frames
    // The draws zeroed the speed, so it is set again to carry the slot past 480 and park it.
    ZakoA[0].vy = 100;
    ZakoA[0].y = 479;
    MoveZakoA(0);
    ASSERT_EQ(ZakoA[0].active, 0);
    ASSERT_EQ(ZakoA[0].dying, 1);
    // Parked, the slot still has dying at 1, but it draws nothing at the reset point.
    EXPECT_TRUE(Drawn([] { DrawZakoA(0); }).empty()) << "unseen at (-500, 500)";
    // Reused by a spawn: the explosion is cut short; the cycle counter stays.
    SpawnZakoA(0);
    EXPECT_EQ(ZakoA[0].dying, 0);
    EXPECT_EQ(ZakoA[0].explosionCycle, 1);
    ZakoA[0].y = 100;
    KillZakoA(0);
    // With one cycle already counted, a single ten-draw cycle finishes the explosion and frees the
    // slot.
    for (int draw = 0; draw < 10; ++draw) DrawZakoA(0);
    EXPECT_EQ(ZakoA[0].active, 0) << "one cycle left";
}

}  // namespace
