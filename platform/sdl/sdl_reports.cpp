// Start-up and frame timing for developers. With SAMPLE_GAME_FIRST_PRESENT set, the first picture
// shown writes the time since the process started to stderr (what "exit" and "reset" do then is a
// test hook's, sdl_test_hooks.cpp). The start comes from the kernel's record, in its clock ticks.
// Every layout of the picture made for an output size is written to stderr too. With
// SAMPLE_GAME_FRAME_TIMES set, every picture shown writes the wall-clock time it went to the screen
// ("present 1765843200123.456", in milliseconds since 1970), so that a script can line the frames up
// with the keys it sent.
#include "platform/sdl/sdl_reports.h"
#include "platform/standard_error.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace plat::sdl {

namespace {

std::string Describe(const PictureFit& fit) {
    switch (fit.path) {
    case ScalePath::Shrunk: return "shrunk with nearest-neighbour";
    case ScalePath::WholeNumber: return "nearest-neighbour, " + std::to_string(fit.step) + " times";
    case ScalePath::TwoPasses: return "two passes on the renderer";
    case ScalePath::ProcessorScale: return "scaled by the processor";
    case ScalePath::NearestAlone: return "nearest-neighbour alone";
    }
    return "?";
}

}  // namespace

const char* FirstPresentMode() {
    const char* mode = std::getenv("SAMPLE_GAME_FIRST_PRESENT");
    return mode && *mode ? mode : nullptr;
}

void ReportFirstPresent() {
    if (!FirstPresentMode()) return;
    double sinceStart = -1;
    if (FILE* stat = std::fopen("/proc/self/stat", "r")) {
        char line[1024] = {};
        const size_t n = std::fread(line, 1, sizeof line - 1, stat);
        std::fclose(stat);
        line[n] = 0;
        // The fields after the command's closing parenthesis; the start time is the 20th of them.
        const char* field = std::strrchr(line, ')');
        for (int i = 0; field && i < 20; ++i) field = std::strchr(field + 1, ' ');
        timespec now{};
        if (field && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
            const double startSeconds = std::strtod(field + 1, nullptr) / static_cast<double>(sysconf(_SC_CLK_TCK));
            sinceStart = (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 - startSeconds) * 1000;
        }
    }
    char line[64];
    std::snprintf(line, sizeof line, "first present: %.0f ms after process start\n", sinceStart);
    WriteStandardError(line);
}

void ReportPresent() {
    static const bool wanted = [] {
        const char* value = std::getenv("SAMPLE_GAME_FRAME_TIMES");
        return value && *value;
    }();
    if (!wanted) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    char line[64];
    std::snprintf(line, sizeof line, "present %.3f\n",
                  static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6);
    WriteStandardError(line);
}

void ReportLayout(const PictureFit& fit, int outputWidth, int outputHeight, int scalingWidth, int scalingHeight,
                  const std::string& renderer) {
    if (!FirstPresentMode()) return;
    std::string how = Describe(fit);
    if (scalingWidth > 0) how += ", scaling texture " + std::to_string(scalingWidth) + "x" + std::to_string(scalingHeight);
    char place[96];
    std::snprintf(place, sizeof place, "picture at %dx%d+%d+%d on %dx%d: ", fit.width, fit.height, fit.x, fit.y,
                  outputWidth, outputHeight);
    WriteStandardError(place + how + " (renderer " + renderer + ")\n");
}

}  // namespace plat::sdl
