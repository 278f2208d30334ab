#include "runner/options.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "platform/quote.h"
#include "state/scene_numbers.h"

namespace runner {

namespace {

// In order, so that the first turn past the last one is the one the command line is refused for.
// Every entry between the commas is a turn: an empty one, also at either end, is refused. `beyond`
// holds the smallest of the turns beyond an int as written (kPastEveryRun in the list), if any.
bool ParseTurnList(const std::string& text, std::vector<int>& out, std::string& beyond) {
    out.clear();
    beyond.clear();
    for (size_t from = 0;;) {
        const size_t comma = text.find(',', from);
        std::string written;
        const int turn =
            TurnNumber(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from), written);
        if (turn == 0) return false;
        const auto greater = [](const std::string& a, const std::string& b) {
            return std::pair(a.size(), a) > std::pair(b.size(), b);
        };
        if (!written.empty() && (beyond.empty() || greater(beyond, written))) beyond = written;
        out.push_back(turn);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    std::sort(out.begin(), out.end());
    return true;
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options& out, std::string& error) {
    out = Options();
    std::string warpOnly;  // an option that only means something with --warp
    std::string shotsBeyond, statesBeyond;  // the smallest turn of each list beyond an int, as written
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        // A file or folder: an empty name names none, and is refused as an empty number is, not taken
        // as no file (no script, or the default folder).
        auto name = [&](std::string& v, const char* what) {
            if (!value(v)) return false;
            return !v.empty() || Fail(error, arg + " takes " + what + " name");
        };
        std::string v;
        if (arg == "--frames") {
            if (!value(v)) return false;
            const long long n = WholeNumber(v);
            if (n < 0 || n > kMostTurns)
                return Fail(error, "--frames takes a whole number from 0 to " + std::to_string(kMostTurns));
            out.turns = static_cast<int>(n);
        } else if (arg == "--frame-ms") {
            if (!value(v)) return false;
            const long long n = WholeNumber(v);
            if (n < 0 || n > kMostFrameMs)
                return Fail(error,
                            "--frame-ms takes a whole number of milliseconds from 0 to " + std::to_string(kMostFrameMs));
            out.frameMs = static_cast<int>(n);
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            const long long n = WholeNumber(v);
            if (n < 0) return Fail(error, "--seed takes a whole number from 0 to " + std::to_string(kMostWholeNumber));
            out.seeded = true;
            out.seed = n;
        } else if (arg == "--input") {
            if (!name(out.inputFile, "a file")) return false;
        } else if (arg == "--shots") {
            if (!value(v)) return false;
            if (!ParseTurnList(v, out.shots, shotsBeyond))
                return Fail(error, "--shots takes turn numbers from 1 to --frames, separated by commas");
        } else if (arg == "--state") {
            if (!value(v)) return false;
            if (!ParseTurnList(v, out.states, statesBeyond))
                return Fail(error, "--state takes turn numbers from 1 to --frames, separated by commas");
        } else if (arg == "--out") {
            if (!name(out.outDir, "a folder")) return false;
        } else if (arg == "--assets") {
            if (!name(out.assets, "a folder")) return false;
        } else if (arg == "--warp") {
            if (!value(v)) return false;
            const long long n = WholeNumber(v);
            if (n < kFirstStageScene || n > kLastStageScene) return Fail(error, "--warp takes a stage scene from 2 to 9");
            out.warpScene = static_cast<int>(n);
        } else if (arg == "--level") {
            if (!value(v)) return false;
            const long long n = WholeNumber(v);
            if (n != 1 && n != 2) return Fail(error, "--level takes 1 or 2");
            out.warpLevel = static_cast<int>(n);
            warpOnly = arg;
        } else if (arg == "--extra") {
            out.warpExtra = 1;
            warpOnly = arg;
        } else if (arg == "--god") {
            out.god = true;
        } else if (arg == "--state-scenes") {
            out.stateOnSceneChange = true;
        } else if (arg == "--memory") {
            out.memory = true;
        } else if (arg == "--lives-cap") {
            if (!value(v)) return false;
            const long long n = WholeNumber(v);
            if (n < 1 || n > 999) return Fail(error, "--lives-cap takes a number of lives from 1 to 999");
            out.livesCap = static_cast<int>(n);
        } else {
            error = "unknown argument " + plat::QuoteName(arg);
            return false;
        }
    }
    if (!warpOnly.empty() && out.warpScene == 0) return Fail(error, warpOnly + " needs --warp");
    // A turn after the last could never be reached; known before the run, it is a bad command line.
    for (const auto& [option, turns, beyond] :
         {std::tuple{"--shots", &out.shots, &shotsBeyond}, std::tuple{"--state", &out.states, &statesBeyond}}) {
        const auto past = std::upper_bound(turns->begin(), turns->end(), out.turns);
        if (past != turns->end())
            return Fail(error, std::string(option) + " turn " + TurnText(*past, *past == kPastEveryRun ? *beyond : "") +
                                   " is past the last turn (--frames " + std::to_string(out.turns) + ")");
    }
    return true;
}

}  // namespace runner
