// The headless runner driven from a test: a run with an input script, its output in the test's
// scratch folder, and its state lines read back.
#pragma once
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game_fixture.h"
#include "runner/run.h"

namespace gametest {

// The text `times` times over: a long script line, or what its quoted form is made of.
inline std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// A script's events, as the runner takes them from its file for a run of this many turns.
inline std::vector<runner::InputEvent> ScriptEvents(const std::string& script, int turns) {
    std::istringstream in(script);
    std::vector<runner::InputEvent> events;
    std::string error;
    EXPECT_TRUE(runner::ParseInputScript(in, events, error)) << error;
    EXPECT_TRUE(runner::CheckScriptTurns(events, turns, error)) << error;
    return events;
}

class RunnerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        PutOnePicture();
    }

    runner::Report RunWith(runner::Options options, const std::string& script = "") {
        options.outDir = folder.Path("out");
        runner::Report report;
        std::string error;
        EXPECT_TRUE(runner::Run(options, ScriptEvents(script, options.turns), report, error)) << error;
        return report;
    }
    // The state lines of a run of the script in a new game warped into the first stage.
    std::vector<std::string> FirstStageLines(int turns, std::vector<int> states, const std::string& script) {
        runner::Options options;
        options.turns = turns;
        options.states = std::move(states);
        options.warpScene = 2;
        RunWith(options, script);
        return StateLines();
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
