// The recorded runs (tests/recordings/runs.txt): each is made again through tools/record-runs.sh
// with the runner of this build, and every game-state line must be the recorded one. On a difference
// the test names the turn and the first field that differs, with both values.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "game_fixture.h"
#include "test_support.h"

namespace {

const std::string kRecordings = SOURCE_DIR "/tests/recordings";

std::vector<std::string> RunNames() {
    std::ifstream runs(kRecordings + "/runs.txt");
    std::vector<std::string> names;
    for (std::string line; std::getline(runs, line);) {
        std::string name;
        std::istringstream(line) >> name;
        if (!name.empty() && name[0] != '#') names.push_back(name);
    }
    return names;
}

// A state line as its fields in order, each by its path ("Zako.F", "Bosses[2].hp") with the text of
// its value; Run is false when the line is not a whole JSON object.
using Fields = std::vector<std::pair<std::string, std::string>>;

class Flattener {
public:
    explicit Flattener(const std::string& text) : s_(text) {}
    bool Run(Fields& out) {
        out_ = &out;
        Skip();
        if (!Value("")) return false;
        Skip();
        return at_ == s_.size();
    }

private:
    void Skip() {
        while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\r')) ++at_;
    }
    bool Take(char c) {
        Skip();
        if (at_ >= s_.size() || s_[at_] != c) return false;
        ++at_;
        return true;
    }
    bool String(std::string& text) {
        const size_t start = at_;
        if (!Take('"')) return false;
        while (at_ < s_.size() && s_[at_] != '"') at_ += s_[at_] == '\\' ? 2 : 1;
        if (at_ >= s_.size()) return false;
        ++at_;
        text = s_.substr(start, at_ - start);
        return true;
    }
    // Elements of an object or a list up to its closing mark, each passed to `element`.
    template <typename Element>
    bool Elements(char close, Element element) {
        if (Take(close)) return true;
        do {
            if (!element()) return false;
        } while (Take(','));
        return Take(close);
    }
    bool Value(const std::string& path) {
        Skip();
        if (at_ >= s_.size()) return false;
        if (Take('{')) {
            return Elements('}', [&] {
                std::string key;
                if (!String(key) || !Take(':')) return false;
                key = key.substr(1, key.size() - 2);
                return Value(path.empty() ? key : path + "." + key);
            });
        }
        if (Take('[')) {
            int index = 0;
            return Elements(']', [&] { return Value(path + "[" + std::to_string(index++) + "]"); });
        }
        std::string text;
        if (s_[at_] == '"') {
            if (!String(text)) return false;
        } else {
            const size_t start = at_;
            while (at_ < s_.size() && s_[at_] != ',' && s_[at_] != '}' && s_[at_] != ']') ++at_;
            text = s_.substr(start, at_ - start);
            if (text.empty()) return false;
        }
        out_->emplace_back(path, text);
        return true;
    }

    const std::string& s_;
    size_t at_ = 0;
    Fields* out_ = nullptr;
};

std::string Turn(const std::string& line) {
    const size_t at = line.find("\"turn\":");
    return at == std::string::npos ? "?" : line.substr(at + 7, line.find_first_of(",}", at) - at - 7);
}

// Where two unequal lines part: the first field of the recorded line that is missing or different
// now, else the first field only the new line has.
std::string FirstDifference(const std::string& recorded, const std::string& now) {
    Fields was, is;
    if (!Flattener(recorded).Run(was)) return "the recorded line is not a JSON object";
    if (!Flattener(now).Run(is)) return "the new line is not a JSON object: " + now.substr(0, 200);
    std::unordered_map<std::string, const std::string*> values;
    for (const auto& [path, value] : is) values.emplace(path, &value);
    std::string first;
    int differing = 0;
    for (const auto& [path, value] : was) {
        const auto found = values.find(path);
        if (found != values.end() && *found->second == value) continue;
        if (differing++ == 0) {
            first = found == values.end() ? path + " recorded " + value + ", now missing"
                                          : path + " recorded " + value + ", now " + *found->second;
        }
    }
    std::unordered_set<std::string> recordedPaths;
    for (const auto& field : was) recordedPaths.insert(field.first);
    for (const auto& [path, value] : is) {
        if (recordedPaths.count(path)) continue;
        if (differing++ == 0) first = path + " now " + value + ", not recorded";
    }
    if (differing == 0) return "the same fields in another layout";
    return differing == 1 ? first : first + " (and " + std::to_string(differing - 1) + " more fields)";
}

// The lines a command prints: `gzip -dc` reads a recording (gzip is on every machine that builds
// this), `cat` a new run. A last line with no line end is no line: a runner killed (SIGKILL) in the
// middle of writing it leaves it cut.
class Lines {
public:
    explicit Lines(const std::string& command) : pipe_(popen(command.c_str(), "r")) {}
    Lines(const Lines&) = delete;
    Lines& operator=(const Lines&) = delete;
    ~Lines() {
        Close();
        std::free(buffer_);
    }
    explicit operator bool() const { return pipe_ != nullptr; }
    bool Next(std::string& line) {
        const ssize_t n = pipe_ ? getline(&buffer_, &size_, pipe_) : -1;
        if (n <= 0 || buffer_[n - 1] != '\n') return false;
        line.assign(buffer_, n - 1);
        return true;
    }
    // The command's exit status (0 when it succeeded).
    int Close() {
        const int status = pipe_ ? pclose(pipe_) : -1;
        pipe_ = nullptr;
        return status;
    }

private:
    FILE* pipe_;
    char* buffer_ = nullptr;
    size_t size_ = 0;
};

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

class RecordedRunTest : public testing::TestWithParam<std::string> {};

TEST_P(RecordedRunTest, PlaysAsRecorded) {
    SKIP_WITHOUT_GENERATED_ASSETS();
    const std::string& name = GetParam();
    testsupport::ScratchFolder folder;
    const std::string make = "bash " + Quoted(SOURCE_DIR "/tools/record-runs.sh") + " --runner " +
                             Quoted(HEADLESS_RUNNER_PATH) + " --out " + Quoted(folder.Path("")) + " " + name;
    ASSERT_EQ(std::system(make.c_str()), 0) << make;

    const std::string recording = kRecordings + "/" + name + ".jsonl.gz";
    ASSERT_TRUE(std::filesystem::exists(recording)) << "no recording " << recording << ": tools/record-runs.sh " << name;
    Lines recorded("gzip -dc " + Quoted(recording));
    Lines now("cat " + Quoted(folder.Path(name + ".jsonl")));
    ASSERT_TRUE(recorded && now);
    const std::string again = "; if play was meant to change, record again: tools/record-runs.sh";
    std::string was, is, first;
    int lines = 0, differing = 0;
    for (;;) {
        const bool haveWas = recorded.Next(was), haveIs = now.Next(is);
        if (!haveWas && !haveIs) break;
        if (haveWas != haveIs) {
            ADD_FAILURE() << "run " << name << ": " << (haveWas ? "the lines end before" : "a line beyond the recording at")
                          << " turn " << Turn(haveWas ? was : is) << ", after " << lines << " lines" << again;
            break;
        }
        ++lines;
        if (was == is) continue;
        if (differing++ == 0) first = "turn " + Turn(was) + ": " + FirstDifference(was, is);
    }
    EXPECT_EQ(recorded.Close(), 0) << "gzip could not read the recording of " << name;
    now.Close();
    if (differing > 0)
        ADD_FAILURE() << "run " << name << ", " << first << "; " << differing << " of " << lines << " lines differ"
                      << again;
    EXPECT_GT(lines, 0);
}

// The lines read from a state file, or from a recording, are its whole lines: the last one is left
// out when it has no line end, as a runner killed while writing it leaves it.
TEST(RecordedRunLinesTest, ALastLineWithNoLineEndIsLeftOut) {
    testsupport::ScratchFolder folder;
    const std::string first = "{\"turn\":10,\"Score\":0}", second = "{\"turn\":20,\"Score\":5}";
    const std::string whole = first + "\n" + second + "\n";
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"whole lines", whole, {first, second}},
        {"a last line cut", whole + "{\"turn\":30,\"Sc", {first, second}},
        {"only a cut line", "{\"turn\":10,\"Score\"", {}},
        {"an empty last line", whole + "\n", {first, second, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.Path("state.jsonl");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        // As a new run is read, and as a recording is, compressed.
        for (const std::string& command : {"cat " + Quoted(path), "gzip -c " + Quoted(path) + " | gzip -dc"}) {
            Lines lines(command);
            ASSERT_TRUE(lines);
            std::vector<std::string> read;
            for (std::string line; lines.Next(line);) read.push_back(line);
            EXPECT_EQ(read, c.lines) << command;
            EXPECT_EQ(lines.Close(), 0) << command;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Recordings, RecordedRunTest, testing::ValuesIn(RunNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
