// The headless runner driven from a test: a run with an input script in the test's scratch folder,
// and its state lines read back.
#pragma once
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "runner/runner.h"

namespace gametest {

class RunnerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        PutOnePicture();
    }

    runner::Report RunWith(runner::Options options, const std::string& script = "") {
        if (!script.empty()) {
            std::ofstream(folder.Path("input.txt")) << script;
            options.inputFile = folder.Path("input.txt");
        }
        options.outDir = folder.Path("out");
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

}  // namespace gametest
