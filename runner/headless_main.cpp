// sample-game-headless: the game on the headless backend, for scripted runs without a window.
#include <iostream>
#include <string>

#include "platform/program_start.h"
#include "platform/standard_error.h"
#include "runner/runner.h"

namespace {

// The runner's own lines on standard error, handed on a whole line at a time to the routine the
// game's lines go through: none can hold the runner up, and each is one write.
class StandardErrorLines final : public std::streambuf {
public:
    ~StandardErrorLines() override { sync(); }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        Take(traits_type::to_char_type(c));
        return c;
    }

    std::streamsize xsputn(const char* text, std::streamsize size) override {
        for (std::streamsize i = 0; i < size; ++i) Take(text[i]);
        return size;
    }

    // What is held of a line that has not ended goes out as it stands.
    int sync() override {
        if (!line_.empty()) plat::WriteStandardError(line_);
        line_.clear();
        return 0;
    }

private:
    void Take(char c) {
        line_ += c;
        if (c == '\n') sync();
    }

    std::string line_;
};

}  // namespace

int main(int argc, char** argv) {
    if (!plat::StartProgram(runner::ProgramName)) return 1;
    StandardErrorLines lines;
    std::ostream err(&lines);
    return runner::Main(argc, argv, std::cout, err);
}
