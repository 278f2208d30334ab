#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "platform/headless.h"
#include "platform/headless_audio.h"
#include "platform/system.h"

namespace fuzzsupport {

const std::string& StartEngine() {
    static const std::string folder = [] {
        // In memory where there is such a place: a disk file system writes each input back.
        std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        // FUZZ_TMPDIR, when set, overrides both choices of base.
        if (const char* tmp = std::getenv("FUZZ_TMPDIR")) base = tmp;
        std::string made = base + "/sample-game-fuzz-XXXXXX";
        char* pattern = made.data();
        // mkdtemp rewrites the XXXXXX in made's own buffer, so pattern then names the created
        // folder; on failure the process ends.
        if (!mkdtemp(pattern)) std::abort();
        const std::string path = std::string(pattern) + "/";
        // The folder's name is kept in a static because the atexit handler is a lambda without
        // captures.
        static std::string scratch;
        scratch = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratch, ignored);
        });
        plat::SetProgramFolder(path);
        plat::headless::Install();
        plat::headless::SetClock(100000);
        plat::headless::SetAudioDevice(true, 44100);
        MainWindow = plat::CreateMainWindow("Sample Game", &kuSystem::WndProc, true, 640, 480);
        // If there is no window, or Screen returns anything but 1, the process ends.
        if (MainWindow == 0 || kuDraw::Screen(640, 480, 2) != 1) std::abort();
        ForgetBoxes();
        return path;
    }();
    return folder;
}

void WriteInput(const char* name, const uint8_t* data, size_t size) {
    const std::string path = StartEngine() + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    // An empty input still leaves an empty file.
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

void ForgetBoxes() { plat::headless::ClearMessageBoxes(); }

}  // namespace fuzzsupport
