// A reset from a fixed clock draws the same start frames and star field every time, in one fixed
// order. These values were taken from the reset when it listed every array by hand; any change to
// the order in which the reset visits the arrays shifts them.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "platform/system.h"
#include "state/background.h"
#include "state/boss_records.h"
#include "state/reset.h"
#include "state/zako_bullets.h"

namespace {

// One observed value with the label that names it in a failure message; only the value is
// compared.
struct Pinned {
    std::string what;
    int32_t value;
};

// Reads a sample of start frames and streak fields in one fixed order, which must match
// reset_seed_values.inc entry for entry. Adding, removing or reordering a line here needs the same
// change there.
std::vector<Pinned> Observe() {
    std::vector<Pinned> seen;
    auto add = [&](const std::string& what, int32_t value) { seen.push_back({what, value}); };
    // Every aimed shot of D is pinned, since that array holds the first record to draw a start
    // frame.
    for (int i = 0; i < kZakoDShotRecords; ++i) add("ZakoDShot[" + std::to_string(i) + "]", ZakoDShot[i].frame);
    add("ZakoFShot[2]", ZakoFShot[2].frame);
    add("ZakoJShot1[0]", ZakoJShot1[0].frame);
    add("ZakoJFan[24]", ZakoJFan[24].frame);
    add("ZakoLColumn3[1][2]", ZakoLColumn3[1][2].frame);
    add("ZakoLColumn5[2][4]", ZakoLColumn5[2][4].frame);
    add("ZakoSShot4[1]", ZakoSShot4[1].frame);
    add("ZakoXShot5[4]", ZakoXShot5[4].frame);
    add("ZakoYBurst1[0]", ZakoYBurst1[0].frame);
    add("ZakoAFShot[4]", ZakoAFShot[4].frame);
    add("ZakoAHBurst2[4]", ZakoAHBurst2[4].frame);
    for (int i = 0; i < 3; ++i) add("ZakoALFan1[" + std::to_string(i) + "]", ZakoALFan1[i].frame);
    add("ZakoAMRing[119]", ZakoAMRing[kZakoAMRingRecords - 1].frame);
    add("ZakoATBlock[5]", ZakoATBlock[kZakoATBlockRecords - 1].frame);
    add("Boss1StreamA[0]", Boss1StreamA[0].frame);
    add("Boss1QuadShot[0]", Boss1QuadShot[0].frame);
    add("Boss7TwinShotA[0]", Boss7TwinShotA[0].frame);
    add("Boss4Lightning8B[0]", Boss4Lightning8B[0].frame);
    add("Boss6Ring30[0]", Boss6Ring30[0].frame);
    add("Boss8Spread4[0]", Boss8Spread4[0].frame);
    add("Boss3Ring30B[0]", Boss3Ring30B[0].frame);
    // The first three streaks and the last one bracket the star field. It is drawn after every
    // start frame, so a shift anywhere in the earlier draws shows here too.
    for (int i : {0, 1, 2, kStarStreakCount - 1}) {
        const StarStreak& s = StarStreaks[i];
        const std::string at = "StarStreaks[" + std::to_string(i) + "].";
        add(at + "kind", s.kind);
        // Streak coordinates and speeds are whole numbers, so casting them to int32_t loses
        // nothing and lets one list hold every expected value.
        add(at + "x", static_cast<int32_t>(s.x));
        add(at + "y", static_cast<int32_t>(s.y));
        add(at + "speed", static_cast<int32_t>(s.speed));
    }
    return seen;
}

TEST(ResetSeedTest, AFixedClockGivesThePinnedStartFramesAndStars) {
    plat::FixCalendarTime(1234567890);
    ResetGameState();
    const std::vector<Pinned> seen = Observe();
    // The clock is set back with -1, as the reset fixture's TearDown also does, before any
    // assertion runs. A failing ASSERT therefore cannot leave the clock fixed.
    plat::FixCalendarTime(-1);

    const std::vector<int32_t> expected = {
#include "reset_seed_values.inc"
    };
    // The sizes are compared first, so the loop never indexes past either list.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].value, expected[i]) << seen[i].what;
}

}  // namespace
