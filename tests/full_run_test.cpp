// The whole game through the headless runner: title, level select, every stage, the ending and back
// to the title, with the ship kept alive and the fire key held.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "game/runner/runner.h"
#include "game_fixture.h"

namespace {

class FullRunTest : public gametest::GameTest {
protected:
    runner::Report RunWith(runner::Options options, const std::string& script) {
        std::ofstream(folder.Path("input.txt")) << script;
        options.inputFile = folder.Path("input.txt");
        options.outDir = folder.Path("out");
        options.assets = GENERATED_ASSETS_DIR;
        runner::Report report;
        std::string error;
        EXPECT_TRUE(runner::Run(options, report, error)) << error;
        return report;
    }
    std::vector<std::string> StateLines() {
        std::ifstream f(folder.Path("out/state.jsonl"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(f, line);) lines.push_back(line);
        return lines;
    }
    static long Field(const std::string& line, const std::string& name) {
        const size_t at = line.find("\"" + name + "\":");
        if (at == std::string::npos) return -999999;
        return std::strtol(line.c_str() + at + name.size() + 3, nullptr, 10);
    }
};

// 50 ms turns keep the run to some 24,000 turns; the stages run on the clock, not on turns. At this
// seed the ending opens near turn 22,300; Space there goes back to the title.
TEST_F(FullRunTest, EveryStageInTurnThenTheEndingAndBackToTheTitle) {
    SKIP_WITHOUT_GENERATED_ASSETS();
    constexpr int kEvery = 25;
    runner::Options options;
    options.frames = 23600;
    options.frameMs = 50;
    options.seeded = true;
    options.seed = 5;
    options.god = true;
    options.states.push_back(1);
    for (int turn = kEvery; turn <= options.frames; turn += kEvery) options.states.push_back(turn);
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
