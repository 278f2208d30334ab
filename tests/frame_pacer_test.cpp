// The real display's pace: presents on a 1/60 s grid, the vertical blank as its next point, and a
// main-loop turn that showed nothing and waited for nothing held back to the next point.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/frame_pacer.h"

namespace {

constexpr double P = plat::FramePacer::kPeriodMs;

// One call at a time; `starts` is when the call lets the program go on (its wait's end, or `at`).
struct Step {
    char call;  // 'P' present, 'V' vertical blank, 'T' turn, 'W' slept or waited for input
    double at;
    double starts;
};

struct PaceCase {
    const char* name;
    std::vector<Step> steps;
};

TEST(FramePacerTest, WaitsAsTheDisplayDoes) {
    const PaceCase cases[] = {
        {"presents fall on the grid of the first one",
         {{'P', 100, 100}, {'P', 105, 100 + P}, {'P', 130, 100 + 2 * P}, {'P', 200, 200}}},
        {"a turn after one that presented starts at once, one after a turn that showed nothing waits",
         {{'P', 100, 100}, {'T', 101, 101}, {'T', 102, 100 + P}, {'T', 100 + P, 100 + 2 * P},
          {'P', 100 + 2 * P, 100 + 2 * P}, {'T', 140, 140}}},
        {"many idle turns in a row run one per period",
         {{'P', 0, 0}, {'T', 1, 1}, {'T', 1, P}, {'T', P, 2 * P}, {'T', 2 * P, 3 * P}, {'T', 3 * P, 4 * P}}},
        {"sleeping or waiting for input is not a busy turn",
         {{'P', 0, 0}, {'T', 1, 1}, {'W', 5, 5}, {'T', 6, 6}, {'T', 7, P}}},
        {"waiting for the vertical blank is not a busy turn either",
         {{'P', 0, 0}, {'T', 1, 1}, {'V', 2, P}, {'T', P, P}, {'T', P + 1, 2 * P}}},
        {"with nothing ever shown, the turns are paced from the first busy one",
         {{'T', 50, 50}, {'T', 51, 51 + P}, {'T', 51 + P, 51 + 2 * P}}},
        {"vertical blanks before the first picture come one period apart",
         {{'V', 10, 10 + P}, {'V', 10 + P, 10 + 2 * P}}},
    };
    for (const PaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        plat::FramePacer pacer;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            double until = s.at;
            switch (s.call) {
            case 'P':
                until = pacer.PresentAt(s.at);
                pacer.Presented(std::max(until, s.at));
                break;
            case 'V': until = pacer.VerticalBlankAt(s.at); break;
            case 'T': until = pacer.TurnAt(s.at); break;
            default: pacer.Waited(); break;
            }
            EXPECT_NEAR(std::max(until, s.at), s.starts, 1e-9) << "step " << i << " (" << s.call << " at " << s.at << ")";
        }
    }
}

// On the clock's whole milliseconds that are grid points (every 50 ms), the division may fall just
// short of the point; the wait must still reach the next one, or a millisecond clock never moves on.
TEST(FramePacerTest, ABusyTurnAlwaysWaitsForAPointAhead) {
    plat::FramePacer pacer;
    pacer.Presented(1000);
    int behind = 0;
    for (int t = 1000; t < 100000; ++t) {
        pacer.TurnAt(t);  // this turn then shows nothing
        const double until = pacer.TurnAt(t);
        if (!(until > t && until <= t + P + 1e-6) && ++behind <= 3) ADD_FAILURE() << "at " << t << " the turn waits until " << until;
    }
    EXPECT_EQ(behind, 0);
}

}  // namespace
