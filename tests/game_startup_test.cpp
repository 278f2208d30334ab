// The game's start-up with the generated assets: every picture and sound loads, in order, into its
// own object, with no error box; and without them, one box and the end, or a box for each.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/draw/draw.h"
#include "game_fixture.h"
#include "platform/display.h"
#include "platform/headless.h"
#include "platform/headless_audio.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "play/stage_frame.h"
#include "state/sprites.h"
#include "state/state.h"

namespace {

using gametest::GameTest;

class GameStartupTest : public GameTest {};

TEST_F(GameStartupTest, WithTheGeneratedAssetsEveryFileLoadsWithoutAnErrorBox) {
    SKIP_WITHOUT_GENERATED_ASSETS();
    UseGeneratedAssets();
    StartProgram();
    for (const auto& box : plat::headless::MessageBoxes()) ADD_FAILURE() << "error box: " << box.text;
    // The pictures fill the object table in load order from its first free record.
    std::set<int> objects;
    for (int i = 0; i < SpriteLoadCount; ++i) {
        const SpriteLoad& load = SpriteLoads[i];
        const int object = *load.object;
        EXPECT_EQ(object, FirstGameObject + i) << load.file;
        ASSERT_TRUE(kuDraw::ValidObject(object)) << load.file;
        EXPECT_STREQ(DrawObjectTable[object].name, load.file);
        objects.insert(object);
    }
    EXPECT_EQ(objects.size(), static_cast<size_t>(SpriteLoadCount));
    EXPECT_STREQ(SpriteLoads[SoundLoadsBefore].file, "BACK3P.BMP");
    EXPECT_GE(ShotSound, 0);
    EXPECT_GE(HitSound, 0);
    EXPECT_NE(ShotSound, HitSound);
    EXPECT_EQ(ClipRect, (plat::Rect{100, 0, 540, 480}));
    EXPECT_EQ(ScreenWidth, 640);
    EXPECT_EQ(ScreenHeight, 480);
    EXPECT_EQ(HiScore, 500);
    EXPECT_EQ(SceneNumber, 1);
    EXPECT_EQ(PreviousScene, 0);
}

// Every stage's first frame draws BACK2P keyed: its runs are there before, so that frame does not
// blit it pixel by pixel.
TEST_F(GameStartupTest, TheLayerEveryStageDrawsKeyedHasItsRunsBuilt) {
    SKIP_WITHOUT_GENERATED_ASSETS();
    UseGeneratedAssets();
    StartProgram();
    ASSERT_TRUE(kuDraw::ValidObject(BACK2PSprite));
    plat::Surface& layer = *DrawObjectTable[BACK2PSprite].surface;
    uint32_t low = 0, high = 0;
    ASSERT_EQ(layer.GetColorKey(low, high), plat::Result::Ok);
    EXPECT_NE(layer.Spans(low, high), nullptr);
}

// The file is loaded twice on purpose: a lost surface of one object comes back without the other
// being touched.
TEST_F(GameStartupTest, TheTwoObjectsOfTheSameFileAreIndependent) {
    SKIP_WITHOUT_GENERATED_ASSETS();
    UseGeneratedAssets();
    StartProgram();
    ASSERT_NE(VAL402Sprite, VAL402Sprite2);
    plat::Surface* first = DrawObjectTable[VAL402Sprite].surface.get();
    plat::Surface* second = DrawObjectTable[VAL402Sprite2].surface.get();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    second->SetPixelAt(0, 0, 0x1234);
    first->MarkLost();
    kuDraw::Restore();
    ASSERT_TRUE(kuDraw::ValidObject(VAL402Sprite));
    EXPECT_FALSE(DrawObjectTable[VAL402Sprite].surface->IsLost());
    EXPECT_EQ(DrawObjectTable[VAL402Sprite2].surface.get(), second);
    EXPECT_EQ(second->PixelAt(0, 0), 0x1234u);
    EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

// The program copied away from its files: one box naming the folder it looked in, the same line on
// the terminal, no "score.dat" written, and the program ends with status 1 before its first frame.
TEST_F(GameStartupTest, WithNoneOfItsFilesTheProgramSaysOnceWhereItLookedAndEnds) {
    WriteScoreFile(StoredScore("777"));
    testsupport::WriteFile(folder.Path("OTHER.BMP"), testsupport::Bmp24(1, 1, {0}));  // not the game's
    InstallGameHooks();
    for (const SpriteLoad& load : SpriteLoads) *load.object = -1;
    char arg0[] = "sample-game";
    char* argv[] = {arg0, nullptr};

    // The entry point's status, in a child of its own: a program that plays on would never return.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(60);  // only turns a program that plays on into a failure; it ends before its first frame
        _exit(WinMain(1, argv));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;

    ASSERT_EQ(kuSystem::Startup(1, argv), 1);
    EXPECT_EQ(kuSystem::RunLoop(5), 1) << "the program did not quit";
    EXPECT_EQ(ExitStatus, 1);
    const std::string programFolder = folder.Root().string() + "/";
    ASSERT_EQ(plat::headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(plat::headless::MessageBoxes()[0].text, NoGameFilesMessage);
    EXPECT_EQ(plat::headless::MessageBoxes()[0].file, programFolder);
    EXPECT_EQ(plat::headless::MessageBoxes()[0].title, "Sample Game");
    EXPECT_EQ(plat::LastMessageLine(), "Sample Game: " + std::string(NoGameFilesMessage) + " (" + programFolder + ")");
    EXPECT_EQ(ScoreFile(), StoredScore("777"));
    EXPECT_FALSE(plat::headless::WindowOpen());
    for (const SpriteLoad& load : SpriteLoads) EXPECT_EQ(*load.object, -1) << load.file << " was looked for";
}

// Any one file of the game, whatever its letter case, even one that cannot be read, makes the folder
// the game's: the files missing there get their boxes as ever, and the game plays.
class GameStartupWithOneFileTest : public GameTest, public testing::WithParamInterface<const char*> {};

TEST_P(GameStartupWithOneFileTest, OneFileOfTheGameIsEnoughToPlayOn) {
    testsupport::WriteFile(folder.Path(GetParam()), {'n', 'o', 't', ' ', 'a', ' ', 'f', 'i', 'l', 'e'});
    StartProgram();
    const auto& boxes = plat::headless::MessageBoxes();
    EXPECT_GE(boxes.size(), static_cast<size_t>(SpriteLoadCount + 1));
    for (const auto& box : boxes) EXPECT_EQ(box.text.find(NoGameFilesMessage), std::string::npos);
    EXPECT_EQ(ExitStatus, 0);
    EXPECT_EQ(QuitDone, 0);
    EXPECT_FALSE(Turns(3));
    EXPECT_EQ(SceneNumber, 1);
}

INSTANTIATE_TEST_SUITE_P(Files, GameStartupWithOneFileTest,
                         testing::Values("TITLE.BMP", "title.bmp", "CONTINU1.BMP", "BOM.WAV", "SHOT.WAV", "MYME2.BMP",
                                         "KVTN1.MID", "KVTN8.MID"));

// One file of the game missing or damaged, every other one there: a picture or a sound is named in
// an error box, but a tune never gets one (its part of the game stays silent) and a sound is not even
// read without a sound device, so these are named on the terminal instead, once, however often the
// game asks for them.
struct UnusableFileCase {
    const char* label;
    const char* file;
    bool damaged;      // there but not what it should be; else missing
    bool soundDevice;  // the machine has a sound card
    const char* line;  // on standard error, after the file's path; empty: none
    const char* box;   // the error box's text above the file's path; empty: none
};

void PrintTo(const UnusableFileCase& c, std::ostream* out) { *out << c.label; }

class GameStartupWithAnUnusableFileTest : public GameTest, public testing::WithParamInterface<UnusableFileCase> {};

TEST_P(GameStartupWithAnUnusableFileTest, TheFileIsNamedOnceInABoxOrOnTheTerminal) {
    SKIP_WITHOUT_GENERATED_ASSETS();
    const UnusableFileCase& c = GetParam();
    gametest::LinkGeneratedFiles(folder.Root().string(), c.file);
    if (c.damaged) testsupport::WriteFile(folder.Path(c.file), {'n', 'o', 't', ' ', 'i', 't'});
    plat::headless::SetAudioDevice(c.soundDevice);

    testing::internal::CaptureStderr();
    StartProgram();
    // The first stage asks for its tune on its first frame, and again when R restarts it.
    const bool quit = Tap(plat::VK_RETURN) || Turns(40) || Tap(plat::VK_F1) || Turns(40) || Tap('R') || Turns(40);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_FALSE(quit);
    ASSERT_EQ(SceneNumber, kFirstStageScene);
    int opens = 0;
    for (const std::string& command : plat::headless::MidiCommands())
        opens += command.starts_with("open") && command.find("KVTN1.MID") != std::string::npos;
    EXPECT_EQ(opens, 2);

    const std::string path = folder.Path(c.file);
    std::string line;
    if (*c.line) {
        line = std::string("sample-game: the ") + c.line + "\n";
        line.replace(line.find("%s"), 2, path);
    }
    EXPECT_EQ(said, line);
    using Boxes = std::vector<std::pair<std::string, std::string>>;  // text, file
    Boxes boxes;
    for (const auto& box : plat::headless::MessageBoxes()) boxes.emplace_back(box.text, box.file);
    EXPECT_EQ(boxes, *c.box ? Boxes({{c.box, path}}) : Boxes());
}

INSTANTIATE_TEST_SUITE_P(
    Files, GameStartupWithAnUnusableFileTest,
    testing::Values(
        UnusableFileCase{"MissingTune", "KVTN1.MID", false, true, "tune %s is missing; that music stays silent", ""},
        UnusableFileCase{"DamagedTune", "KVTN1.MID", true, true, "tune %s cannot be read; that music stays silent", ""},
        UnusableFileCase{"MissingTuneWithoutSoundDevice", "KVTN8.MID", false, false,
                         "tune %s is missing; that music stays silent", ""},
        UnusableFileCase{"MissingSoundWithoutSoundDevice", "SHOT.WAV", false, false, "sound %s is missing", ""},
        UnusableFileCase{"DamagedSoundWithoutSoundDevice", "BOM.WAV", true, false, "sound %s cannot be read", ""},
        UnusableFileCase{"MissingSound", "SHOT.WAV", false, true, "",
                         "kuSound::LoadObject : WAVEリソースが見つかりません"},
        UnusableFileCase{"MissingPictureWithoutSoundDevice", "TITLE.BMP", false, false, "",
                         "kuDraw::LoadObject : BMPファイルを読み込めません"}),
    [](const testing::TestParamInfo<UnusableFileCase>& info) { return info.param.label; });

// The game in a folder whose name has letters the engine's code page lacks, or bytes that are not
// UTF-8 at all: its box names the missing picture as the file system does, every letter as it is
// (a stray byte as U+FFFD), under the engine's own Japanese text, which stays as it was. The line the
// box gives standard error names it as the terminal would show it (platform/quote.h).
struct FolderNameCase {
    const char* label;
    std::u8string folder;  // under the scratch folder
    std::u8string shown;   // how the box shows it
    std::u8string said;    // how standard error names it
};

void PrintTo(const FolderNameCase& c, std::ostream* out) { *out << c.label; }

std::string Bytes(const std::u8string& text) { return {text.begin(), text.end()}; }

class GameStartupInAFolderOfAnyNameTest : public GameTest, public testing::WithParamInterface<FolderNameCase> {};

TEST_P(GameStartupInAFolderOfAnyNameTest, TheBoxShowsThePathAsItIs) {
    SKIP_WITHOUT_GENERATED_ASSETS();
    const FolderNameCase& c = GetParam();
    const std::string game = folder.Path(Bytes(c.folder));
    std::filesystem::create_directories(game);
    gametest::LinkGeneratedFiles(game, "TITLE.BMP");
    plat::SetProgramFolder(game);
    StartProgram();

    const std::string path = game + "/TITLE.BMP";
    ASSERT_EQ(plat::headless::MessageBoxes().size(), 1u);
    const plat::headless::MessageBoxRecord& box = plat::headless::MessageBoxes()[0];
    EXPECT_EQ(box.text, "kuDraw::LoadObject : BMPファイルを読み込めません");
    EXPECT_EQ(box.file, path);
    EXPECT_EQ(plat::MessageBoxText(box.text, box.file),
              Bytes(u8"kuDraw::LoadObject : BMPファイルを読み込めません\n" + folder.Root().u8string() + u8"/" +
                    c.shown + u8"/TITLE.BMP"));
    EXPECT_EQ(plat::LastMessageLine(), Bytes(u8"エラー発生: kuDraw::LoadObject : BMPファイルを読み込めません (" +
                                             folder.Root().u8string() + u8"/" + c.said + u8"/TITLE.BMP)"));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, GameStartupInAFolderOfAnyNameTest,
    testing::Values(FolderNameCase{"French", u8"Téléchargements/jeu ü", u8"Téléchargements/jeu ü",
                                   u8"Téléchargements/jeu ü"},
                    FolderNameCase{"TurkishAndPolish", u8"İndirilenler/oyun ğ/Pobrane ł",
                                   u8"İndirilenler/oyun ğ/Pobrane ł", u8"İndirilenler/oyun ğ/Pobrane ł"},
                    FolderNameCase{"ChineseAndKorean", u8"下载/游戏/다운로드", u8"下载/游戏/다운로드",
                                   u8"下载/游戏/다운로드"},
                    FolderNameCase{"RussianAndJapanese", u8"Загрузки/ゲーム 遊び", u8"Загрузки/ゲーム 遊び",
                                   u8"Загрузки/ゲーム 遊び"},
                    FolderNameCase{"Latin1NotUtf8", u8"jeu\xE9/x", u8"jeu\uFFFD/x", u8"jeu\\xe9/x"},
                    FolderNameCase{"AnEscapeSequenceAnOverrideAndABackslash", u8"jeu\x1b[31m\u202e\\",
                                   u8"jeu\x1b[31m\u202e\\", u8"jeu\\x1b[31m\\u202e\\\\"}),
    [](const testing::TestParamInfo<FolderNameCase>& info) { return info.param.label; });

}  // namespace
