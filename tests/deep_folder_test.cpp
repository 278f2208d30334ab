// The engine's files in a program folder whose path is longer than a few hundred bytes: every loader
// and writer finds its file there, and one whose path would be longer than a path may be is refused
// rather than looked for somewhere else.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/draw/draw.h"
#include "engine/music/music.h"
#include "engine/sound/sound.h"
#include "engine/system/system.h"
#include "platform/headless.h"
#include "wave_fixtures.h"

namespace {

using Bytes = std::vector<uint8_t>;

class DeepFolderTest : public SoundTest {
protected:
    // Makes the program's folder a folder below the scratch folder whose path is at least `bytes`
    // long, of names of 200 bytes; returns it with its trailing separator.
    std::string GoDeep(size_t bytes) {
        std::filesystem::path deep = folder.Root();
        while (deep.string().size() < bytes) deep /= std::string(200, 'd');
        std::filesystem::create_directories(deep);
        plat::SetProgramFolder(deep.string());
        return deep.string() + "/";
    }
};

// Each of the engine's files, made or read in the program's folder (the file it leaves there, if any).
struct FileCase {
    const char* what;
    const char* file;
    bool (*use)(const std::string& folder);
};

const FileCase FileCases[] = {
    {"number file", "N.TXT",
     [](const std::string&) { return kuSystem::SaveNumber("N.TXT", -5) == 0 && kuSystem::LoadNumber("N.TXT") == -5; }},
    {"picture", "A.BMP",
     [](const std::string& folder) {
         testsupport::WriteFile(folder + "A.BMP", testsupport::Bmp24(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}));
         return kuDraw::LoadObject("A.BMP", 1) > 0;
     }},
    {"picture pack", "P.PAK",
     [](const std::string& folder) {
         testsupport::WriteFile(folder + "B.BMP", testsupport::Bmp24(2, 1, {0xFF0000, 0x00FF00}));
         kuDraw::AddPackEntry("P.PAK", "B.BMP");
         kuDraw::SetPack("P.PAK");
         return kuDraw::LoadPack("B.BMP", 1) > 0;
     }},
    {"screenshot", "SHOT.BMP", [](const std::string&) { return kuDraw::SaveScreen("SHOT.BMP", 8, 8) == 1; }},
    {"sound", "S.WAV",
     [](const std::string& folder) {
         testsupport::WriteFile(folder + "S.WAV", wavefix::Wave({1, 1, 11025, 8}, Bytes(300, 0x90)));
         return kuSound::LoadObject("S.WAV", 1) >= 0;
     }},
    {"sound pack and stream", "SOUND.PAK",
     [](const std::string& folder) {
         testsupport::WriteFile(folder + "T.WAV", wavefix::Wave({1, 1, 11025, 8}, Bytes(30000, 0x70)));
         if (kuSound::MakePack("SOUND.PAK", "", 1) != 1) return false;
         kuSound::SetPack("SOUND.PAK");
         return kuSound::LoadPack("T.WAV", 1) >= 0 && kuSound::LoadStream("T.WAV", 0) >= 0;
     }},
    {"tune", nullptr,
     [](const std::string& folder) {
         plat::headless::ClearMidiCommands();
         kuMusic::Play("M.MID", 1);
         const std::vector<std::string> commands = plat::headless::MidiCommands();
         const std::string open = "open \"" + folder + "M.MID\" type sequencer alias midi";
         return std::find(commands.begin(), commands.end(), open) != commands.end();
     }},
};

TEST_F(DeepFolderTest, EveryFileIsFoundInAFolderOfAnyLengthAPathMayHave) {
    for (const size_t bytes : {size_t{300}, size_t{1500}, static_cast<size_t>(PathLength) - 250}) {
        const std::string deep = GoDeep(bytes);
        ASSERT_EQ(kuSystem::GetDataPath(0), deep);
        for (const FileCase& c : FileCases) {
            SCOPED_TRACE(std::string(c.what) + " in a folder of " + std::to_string(deep.size()) + " bytes");
            EXPECT_TRUE(c.use(deep));
            if (c.file) {
                EXPECT_TRUE(std::filesystem::exists(deep + c.file));
            }
            EXPECT_TRUE(plat::headless::MessageBoxes().empty());
            plat::headless::ClearMessageBoxes();
        }
    }
}

// A folder whose files' paths would be longer than a path may be is not replaced by another: the
// files are not looked for in the current folder, nor a number written there.
TEST_F(DeepFolderTest, AFolderTooLongForAPathIsNoFolder) {
    const std::string here = std::filesystem::current_path().string();
    std::filesystem::current_path(folder.Root());
    testsupport::WriteFile(folder.Path("A.BMP"), testsupport::Bmp24(1, 1, {0xFF0000}));
    plat::SetProgramFolder(folder.Root().string() + "/" + std::string(PathLength, 'x'));
    EXPECT_STREQ(kuSystem::GetDataPath(0), "");
    std::string path;
    EXPECT_FALSE(kuSystem::DataFilePath("A.BMP", path));
    EXPECT_EQ(kuDraw::LoadObject("A.BMP", 1), 0);
    EXPECT_EQ(kuSystem::SaveNumber("N.TXT", 1), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("N.TXT")));
    std::filesystem::current_path(here);
}

}  // namespace
