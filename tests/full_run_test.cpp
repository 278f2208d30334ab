// The whole game through the headless runner: title, level select, every stage, the ending and back
// to the title, with the ship kept alive and the fire key held.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "runner/runner.h"
#include "runner_fixture.h"

namespace {

// The generated pictures and sounds, wherever the run starts from.
class FullRunTest : public gametest::RunnerTest {
protected:
    runner::Report RunWith(runner::Options options, const std::string& script) {
        options.assets = GENERATED_ASSETS_DIR;
        return RunnerTest::RunWith(options, script);
    }
};

// 50 ms turns keep the run to some 24,000 turns; the stages run on the clock, not on turns. At this
// seed the ending opens near turn 22,300; Space there goes back to the title.
TEST_F(FullRunTest, EveryStageInTurnThenTheEndingAndBackToTheTitle) {
    SKIP_WITHOUT_GENERATED_ASSETS();
    constexpr int kEvery = 25;
    runner::Options options;
    options.turns = 23600;
    options.frameMs = 50;
    options.seeded = true;
    options.seed = 5;
    options.god = true;
    options.states.push_back(1);
    for (int turn = kEvery; turn <= options.turns; turn += kEvery) options.states.push_back(turn);
    const runner::Report report =
        RunWith(options,
                "6 down RETURN\n7 up RETURN\n40 down F1\n41 up F1\n45 down Z\n23500 down SPACE\n23501 up SPACE\n");
    ASSERT_TRUE(report.started);
    EXPECT_TRUE(report.errorBoxes.empty()) << runner::SummaryLine(report);
    EXPECT_FALSE(report.quit);

    std::vector<long> scenes;
    long endingFrames = 0;
    for (const std::string& line : StateLines()) {
        const long scene = Field(line, "SceneNumber");
        if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
        if (scene == 10) endingFrames = std::max(endingFrames, Field(line, "EndingFrame"));
    }
    EXPECT_EQ(scenes, (std::vector<long>{1, 11, 2, 3, 5, 6, 7, 8, 10, 1}));
    EXPECT_GT(endingFrames, 0);  // the ending's pictures cycled
}

}  // namespace

namespace {

class StageRunTest : public FullRunTest {
protected:
    // The boss's record in the state line's Bosses list (bosses in number order).
    static std::string BossObject(const std::string& line, int boss) {
        size_t at = line.find("\"Bosses\":[");
        for (int i = 0; i < boss && at != std::string::npos; ++i) at = line.find('{', at + 1);
        return at == std::string::npos ? std::string() : line.substr(at, line.find('}', at) - at + 1);
    }
    // Active records over every pattern array of one boss ("Boss3...").
    static long BossBullets(const std::string& line, int boss) {
        const std::string prefix = "\"Boss" + std::to_string(boss);
        long sum = 0;
        for (size_t at = line.find(prefix); at != std::string::npos; at = line.find(prefix, at + 1)) {
            if (std::isdigit(static_cast<unsigned char>(line[at + prefix.size()]))) continue;  // Boss1 vs Boss10
            sum += std::strtol(line.c_str() + line.find("\":", at) + 2, nullptr, 10);
        }
        return sum;
    }
};

// Each stage straight from a warp, the ship kept alive and firing: a small-enemy type the script
// spawns in a window is active just after the window opens, and the boss attacks (its counter runs,
// its patterns' bullets fly) and takes damage.
TEST_F(StageRunTest, WavesAppearAndTheBossAttacksAndTakesDamage) {
    SKIP_WITHOUT_GENERATED_ASSETS();
    struct Case {
        int scene;
        float probeClock;                   // shortly after a spawn window opens
        std::vector<std::string> types;     // at least one of them active then
        int boss;                           // its number
        float startHp;
        int turns;                          // of 50 ms
    };
    const Case cases[] = {
        {2, 115, {"A"}, 1, 520, 3000},
        {3, 170, {"J", "K"}, 7, 1000, 3500},
        {4, 65, {"A"}, 2, 600, 3500},
        {9, 45, {"O"}, 8, 1220, 3500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene));
        runner::Options options;
        options.turns = c.turns;
        options.frameMs = 50;
        options.seeded = true;
        options.seed = 5;
        options.god = true;
        options.warpScene = c.scene;
        for (int turn = 5; turn <= options.turns; turn += 5) options.states.push_back(turn);
        const runner::Report report = RunWith(options, "1 down Z\n");
        ASSERT_TRUE(report.started);
        EXPECT_TRUE(report.errorBoxes.empty()) << runner::SummaryLine(report);

        bool probed = false;
        long maxCounter = 0, maxBullets = 0;
        float minHp = c.startHp;
        for (const std::string& line : StateLines()) {
            if (Field(line, "SceneNumber") != c.scene) continue;
            const size_t clockAt = line.find("\"StageClock\":");
            const float clock = std::strtof(line.c_str() + clockAt + 13, nullptr);
            if (!probed && clock >= c.probeClock) {
                probed = true;
                long active = 0;
                for (const std::string& type : c.types) active += Field(line, type);
                EXPECT_GT(active, 0) << "at clock " << clock << ": " << line.substr(line.find("\"Zako\""), 400);
            }
            const std::string boss = BossObject(line, c.boss);
            maxCounter = std::max(maxCounter, Field(boss, "attackCounter"));
            minHp = std::min(minHp, std::strtof(boss.c_str() + boss.find("\"hp\":") + 5, nullptr));
            maxBullets = std::max(maxBullets, BossBullets(line, c.boss));
        }
        EXPECT_TRUE(probed);
        EXPECT_GT(maxCounter, 0);
        EXPECT_GT(maxBullets, 0);
        EXPECT_LT(minHp, c.startHp);
        // A fresh folder for the next stage's state lines.
        std::filesystem::remove_all(folder.Path("out"));
    }
}

}  // namespace
