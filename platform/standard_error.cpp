#include "platform/standard_error.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

namespace plat {

namespace {

const char* g_programName = "sample-game";
volatile std::sig_atomic_t g_stopped = 0;

}  // namespace

void SetProgramName(const char* name) { g_programName = name; }
const char* ProgramName() { return g_programName; }

void WriteStandardError(std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(STDERR_FILENO, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text.remove_prefix(static_cast<size_t>(n));
    }
}

void Say(std::string_view line) {
    std::string whole = g_programName;
    whole += ": ";
    whole += line;
    whole += '\n';
    WriteStandardError(whole);
}

void NoteStopSignal() { g_stopped = 1; }

}  // namespace plat
