// A headless machine for the game: a scratch folder that is both the program's folder and the
// current directory (where "score.dat" lives), and the program's own start-up and main loop.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/system/system.h"
#include "platform/headless.h"
#include "platform/system.h"
#include "play/ending.h"
#include "play/hooks.h"
#include "play/stage_frame.h"
#include "state/sprites.h"
#include "test_support.h"

namespace gametest {

// Every file the game reads: the pictures of the load list, the two it loads by name and its two
// sounds, and the tunes of the stage rows and of the ending.
inline std::vector<std::string> GameFiles() {
    std::vector<std::string> files;
    for (const SpriteLoad& load : SpriteLoads) files.push_back(load.file);
    for (const char* extra : {"MYME1.BMP", "MYME2.BMP", "SHOT.WAV", "BOM.WAV"}) files.push_back(extra);
    for (const StageRow& row : StageRows)
        if (row.music) files.push_back(row.music);
    files.push_back(kEndingMusic);
    return files;
}

// The folder the build's asset generator writes into, when it holds every file the game reads.
inline bool GeneratedAssetsPresent(std::string& missing) {
    const std::string folder = std::string(GENERATED_ASSETS_DIR) + "/";
    for (const std::string& file : GameFiles()) {
        if (!std::filesystem::exists(plat::ResolveFileName(folder, file))) {
            missing = folder + file;
            return false;
        }
    }
    return true;
}

// Links in the folder `into` to the generated pictures, sounds and tunes, but for the file `except`:
// the game's files, among which a test puts files of its own.
inline void LinkGeneratedFiles(const std::string& into, const std::string& except = "") {
    for (const auto& entry : std::filesystem::directory_iterator(GENERATED_ASSETS_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name != except && (name.ends_with(".BMP") || name.ends_with(".WAV") || name.ends_with(".MID")))
            std::filesystem::create_symlink(entry.path(), into + "/" + name);
    }
}

#define SKIP_WITHOUT_GENERATED_ASSETS()                                                               \
    do {                                                                                              \
        std::string missing_;                                                                         \
        if (!gametest::GeneratedAssetsPresent(missing_))                                              \
            GTEST_SKIP() << "the generated assets are missing (" << missing_ << "): build `assets`"; \
    } while (0)

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

class GameTest : public testing::Test {
protected:
    void SetUp() override {
        plat::headless::Install();
        plat::headless::SetClock(1000);
        char cwd[PATH_MAX];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        savedDirectory_ = cwd;
        ASSERT_EQ(chdir(folder.Root().c_str()), 0);
    }
    void TearDown() override { ASSERT_EQ(chdir(savedDirectory_.c_str()), 0); }

    void UseGeneratedAssets() { plat::SetProgramFolder(GENERATED_ASSETS_DIR); }

    // The program's start-up: the game's hooks, then WinMain's window, random seed, the game's
    // start-up and frame clock.
    void StartProgram() {
        InstallGameHooks();
        char arg0[] = "sample-game";
        char* argv[] = {arg0, nullptr};
        ASSERT_EQ(kuSystem::Startup(1, argv), 1);
    }

    // Main-loop turns, 16 ms apart (the scenes' own sleeps come on top). True when the program quit.
    bool Turns(int count) {
        for (int i = 0; i < count; ++i) {
            if (kuSystem::RunLoop(1) == 1) return true;
            plat::headless::AdvanceClock(16);
        }
        return false;
    }

    // A key pressed and released over two turns, as a player would.
    bool Tap(int virtualKey) {
        plat::headless::PressKey(virtualKey);
        if (Turns(1)) return true;
        plat::headless::ReleaseKey(virtualKey);
        return Turns(1);
    }

    // One picture of the game (never drawn) in the program's folder: start-up then loads what it
    // finds and reports the rest, instead of ending because the folder holds none of its files.
    void PutOnePicture() { testsupport::WriteFile(folder.Path("OPMY1.BMP"), testsupport::Bmp24(1, 1, {0})); }

    void WriteScoreFile(const std::vector<uint8_t>& bytes) { testsupport::WriteFile(folder.Path("score.dat"), bytes); }
    std::vector<uint8_t> ScoreFile() const { return ReadBytes(folder.Path("score.dat")); }

    // "score.dat" as the game writes it: the number, then bytes of value 0 up to 255.
    static std::vector<uint8_t> StoredScore(const std::string& digits) {
        std::vector<uint8_t> bytes(digits.begin(), digits.end());
        bytes.resize(255, 0);
        return bytes;
    }

    testsupport::ScratchFolder folder;

private:
    std::string savedDirectory_;
};

}  // namespace gametest
