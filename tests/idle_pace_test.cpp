// A paused stage presents nothing; on the display its turns must still come no faster than the
// display shows pictures, while the headless runner stays unpaced.
#include <gtest/gtest.h>

#include "engine/system/system.h"
#include "game_fixture.h"
#include "platform/headless.h"
#include "platform/system.h"
#include "play/stage_frame.h"
#include "state/state.h"

namespace {

using gametest::GameTest;

class IdlePaceTest : public GameTest {
protected:
    // The first stage at level 1, paused, from the title as a player gets there.
    void PauseTheFirstStage() {
        UseGeneratedAssets();
        StartProgram();
        ASSERT_FALSE(Tap(plat::VK_RETURN));
        ASSERT_FALSE(Turns(40));
        ASSERT_FALSE(Tap(plat::VK_F1));
        ASSERT_FALSE(Turns(40));
        ASSERT_EQ(SceneNumber, kFirstStageScene);
        ASSERT_FALSE(Tap('S'));
        ASSERT_EQ(GamePaused, 1);
    }

    // The clock time of each of `turns` main-loop turns, with `messages` key releases queued
    // before each (a key no one reads).
    double MsPerTurn(int turns, int messages) {
        const int presents = plat::headless::PresentCount();
        const uint32_t start = plat::TimeGetTime();
        for (int i = 0; i < turns; ++i) {
            for (int m = 0; m < messages; ++m) plat::headless::ReleaseKey('Q');
            EXPECT_EQ(kuSystem::RunLoop(1), 0);
        }
        EXPECT_EQ(plat::headless::PresentCount(), presents) << "a paused stage showed a picture";
        EXPECT_EQ(GamePaused, 1);
        return static_cast<double>(plat::TimeGetTime() - start) / turns;
    }
};

TEST_F(IdlePaceTest, APausedStageTurnsOncePerDisplayFrameHoweverManyMessagesCome) {
    SKIP_WITHOUT_GENERATED_ASSETS();
    plat::headless::PaceLikeTheDisplay();
    PauseTheFirstStage();
    constexpr double kFrameMs = 1000.0 / 60.0;
    constexpr int kTurns = 120;
    for (const int messages : {0, 1, 8}) {
        SCOPED_TRACE(messages);
        const double ms = MsPerTurn(kTurns, messages);
        // The first turn waits only for what is left of the frame it starts in.
        EXPECT_GE(ms, kFrameMs * (kTurns - 1) / kTurns);
        EXPECT_LE(ms, kFrameMs + 1.0);
    }
}

TEST_F(IdlePaceTest, HeadlessRunsStayUnpaced) {
    SKIP_WITHOUT_GENERATED_ASSETS();
    PauseTheFirstStage();
    EXPECT_EQ(MsPerTurn(120, 0), 0.0);
}

}  // namespace
