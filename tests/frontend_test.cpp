// The scenes before play, driven through the headless runner as a player would drive them: the
// title's Enter, the level select's keys, the ship picture's object, and what the title shows.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/draw/draw.h"
#include "engine/music/music.h"
#include "fake_synth.h"
#include "game_fixture.h"
#include "midi_files.h"
#include "platform/bmp.h"
#include "platform/headless.h"
#include "play/scenes.h"
#include "runner/run.h"
#include "runner_fixture.h"
#include "state/sprites.h"
#include "state/state.h"

namespace {

using gametest::GameTest;
using State = std::map<std::string, double>;

std::vector<uint32_t> Solid(int width, int height, uint32_t rgb) {
    return std::vector<uint32_t>(static_cast<size_t>(width) * height, rgb);
}

class FrontEndTest : public GameTest {
protected:
    // The three pictures the front end shows; every other file is missing, which start-up reports
    // and plays on.
    void WriteFrontEndPictures() {
        testsupport::WriteFile(folder.Path("TITLE.BMP"), testsupport::Bmp24(440, 480, Solid(440, 480, 0x2040C0)));
        testsupport::WriteFile(folder.Path("LEVEL1.BMP"), testsupport::Bmp24(440, 480, Solid(440, 480, 0x40C020)));
        testsupport::WriteFile(folder.Path("MYME1.BMP"), testsupport::Bmp24(420, 70, Solid(420, 70, 0xC0C0C0)));
        testsupport::WriteFile(folder.Path("MYME2.BMP"), testsupport::Bmp24(420, 70, Solid(420, 70, 0xC02020)));
    }

    // Runs the program through the runner with this script; returns the state lines by turn.
    std::map<int, State> RunScript(const std::string& script, std::vector<int> stateTurns, int turns) {
        runner::Options options;
        options.turns = turns;
        options.seeded = true;
        options.seed = 1000;
        options.states = stateTurns;
        options.outDir = folder.Path("out");
        runner::Report report;
        std::string error;
        EXPECT_TRUE(runner::Run(options, gametest::ScriptEvents(script, turns), report, error)) << error;
        EXPECT_EQ(report.turns, turns);
        EXPECT_FALSE(report.quit);
        std::map<int, State> states;
        std::ifstream lines(folder.Path("out/state.jsonl"));
        const std::regex field("\"([A-Za-z0-9]+)\":(-?[0-9.eE+-]+)");
        for (std::string line; std::getline(lines, line);) {
            State s;
            for (auto it = std::sregex_iterator(line.begin(), line.end(), field); it != std::sregex_iterator(); ++it)
                s[(*it)[1]] = std::stod((*it)[2]);
            states[static_cast<int>(s["turn"])] = s;
        }
        EXPECT_EQ(states.size(), stateTurns.size());
        return states;
    }
};

TEST_F(FrontEndTest, EnterOnTheTitleReachesTheLevelSelectAfterItsTransition) {
    WriteFrontEndPictures();
    // Enter is pressed on turn 3 and held; on turn 10 it repeats, on turn 31 it is pressed afresh:
    // the level select does not react to it.
    auto s = RunScript("3 down RETURN\n10 down RETURN\n30 up RETURN\n31 down RETURN\n", {2, 3, 4, 28, 29, 60}, 60);
    EXPECT_EQ(s[2]["SceneNumber"], 1);
    EXPECT_EQ(s[2]["BlendEffects"], 1);
    EXPECT_EQ(s[2]["ShipType"], 0);
    // The frame that sees Enter starts a new game and the change to the level select.
    EXPECT_EQ(s[3]["SceneNumber"], 11);
    EXPECT_EQ(s[3]["LastKey"], 0);
    EXPECT_EQ(s[3]["TransitionStep"], 26);
    EXPECT_EQ(s[3]["GameLevel"], 1);
    EXPECT_EQ(s[3]["ExtraMode"], 0);
    EXPECT_EQ(s[3]["Score"], 0);
    EXPECT_EQ(s[3]["Lives"], 999);
    EXPECT_EQ(s[3]["Bombs"], 5);
    EXPECT_EQ(s[3]["StageClock"], 0);
    // The level select's first frame loads the ship; 26 presents later the transition is over.
    EXPECT_EQ(s[4]["ShipType"], 1);
    EXPECT_NE(s[4]["PlayerShipSprite"], 0);
    EXPECT_EQ(s[4]["TransitionStep"], 25);
    EXPECT_EQ(s[28]["TransitionStep"], 1);
    EXPECT_EQ(s[29]["TransitionStep"], 0);
    EXPECT_EQ(s[29]["SceneNumber"], 11);
    EXPECT_EQ(s[60]["SceneNumber"], 11);
    EXPECT_EQ(s[60]["PlayerShipSprite"], s[4]["PlayerShipSprite"]);
}

struct LevelKey {
    const char* key;
    int level;
    int extra;
};
void PrintTo(const LevelKey& k, std::ostream* os) { *os << k.key; }

class LevelSelectKeyTest : public FrontEndTest, public testing::WithParamInterface<LevelKey> {};

TEST_P(LevelSelectKeyTest, StartsTheFirstStageWithItsLevelAndMode) {
    WriteFrontEndPictures();
    const LevelKey k = GetParam();
    const std::string script = std::string("2 down RETURN\n3 up RETURN\n40 down ") + k.key + "\n41 up " + k.key + "\n";
    auto s = RunScript(script, {39, 40, 65, 66, 90}, 90);
    EXPECT_EQ(s[39]["SceneNumber"], 11);
    EXPECT_EQ(s[40]["SceneNumber"], 2);
    EXPECT_EQ(s[40]["GameLevel"], k.level);
    EXPECT_EQ(s[40]["ExtraMode"], k.extra);
    EXPECT_EQ(s[40]["LastKey"], 0);
    EXPECT_EQ(s[40]["Score"], 0);
    EXPECT_EQ(s[40]["Lives"], 999);
    EXPECT_EQ(s[40]["Bombs"], 5);
    EXPECT_EQ(s[40]["PlayerX"], 290);
    EXPECT_EQ(s[40]["PlayerY"], 210);
    EXPECT_EQ(s[40]["PlayerAlive"], 1);
    EXPECT_EQ(s[40]["TransitionStep"], 26);
    EXPECT_EQ(s[65]["TransitionStep"], 1);
    EXPECT_EQ(s[66]["TransitionStep"], 0);
    EXPECT_EQ(s[90]["SceneNumber"], 2);
    EXPECT_EQ(s[90]["GameLevel"], k.level);
    EXPECT_EQ(s[90]["ExtraMode"], k.extra);
}

INSTANTIATE_TEST_SUITE_P(Keys, LevelSelectKeyTest,
                         testing::Values(LevelKey{"F1", 1, 0}, LevelKey{"F2", 2, 0}, LevelKey{"F3", 1, 1},
                                         LevelKey{"F4", 2, 1}),
                         [](const testing::TestParamInfo<LevelKey>& info) { return std::string(info.param.key); });

TEST_F(FrontEndTest, BSwitchesTheBlendedExplosionsOnAndStaysOnTheLevelSelect) {
    WriteFrontEndPictures();
    auto s = RunScript("2 down RETURN\n3 up RETURN\n40 down B\n41 up B\n", {40, 60}, 60);
    for (int turn : {40, 60}) {
        EXPECT_EQ(s[turn]["SceneNumber"], 11) << turn;
        EXPECT_EQ(s[turn]["BlendEffects"], 1) << turn;
        EXPECT_EQ(s[turn]["GameLevel"], 1) << turn;
        EXPECT_EQ(s[turn]["TransitionStep"], 0) << turn;
    }
}

// The level select loads the ship picture on every entry; it must reuse one object for it, or the
// object table runs out after 906 entries.
TEST_F(FrontEndTest, EveryEntryToTheLevelSelectReusesTheShipObject) {
    WriteFrontEndPictures();
    StartProgram();
    plat::headless::ClearMessageBoxes();
    int ship = 0;
    for (int entry = 0; entry < 1000; ++entry) {
        SceneNumber = 11;
        PreviousScene = 0;
        ASSERT_FALSE(Turns(1));
        if (entry == 0) ship = PlayerShipSprite;
        ASSERT_NE(PlayerShipSprite, 0) << "entry " << entry;
        ASSERT_EQ(PlayerShipSprite, ship) << "entry " << entry;
    }
    EXPECT_TRUE(plat::headless::MessageBoxes().empty());
    int shipRecords = 0;
    for (const DrawObject& record : DrawObjectTable) shipRecords += std::strcmp(record.name, "MYME1.BMP") == 0;
    EXPECT_EQ(shipRecords, 1);
    EXPECT_TRUE(kuDraw::ValidObject(ship));
}

TEST_F(FrontEndTest, TheShipSelectLoadsItsShipIntoTheSameObjectAndTheLevelSelectTakesShip1Again) {
    WriteFrontEndPictures();
    StartProgram();
    SceneNumber = 12;
    PreviousScene = 0;
    ASSERT_FALSE(Turns(1));
    plat::headless::PressKey(plat::VK_F6);
    ASSERT_FALSE(Turns(1));
    EXPECT_EQ(ShipType, 2);
    EXPECT_EQ(SceneNumber, 11);
    EXPECT_EQ(TransitionState.type, 1);
    const int ship = PlayerShipSprite;
    ASSERT_TRUE(kuDraw::ValidObject(ship));
    EXPECT_STREQ(DrawObjectTable[ship].name, "MYME2.BMP");
    plat::headless::ReleaseKey(plat::VK_F6);
    ASSERT_FALSE(Turns(1));  // the level select's first frame
    EXPECT_EQ(ShipType, 1);
    EXPECT_EQ(PlayerShipSprite, ship);
    EXPECT_STREQ(DrawObjectTable[ship].name, "MYME1.BMP");
}

// With one picture beside it and every other picture and sound missing, the program reports each
// missing file, naming it, and still plays the front end through to the first stage.
TEST_F(FrontEndTest, WithAllButOnePictureMissingStartUpShowsTheirBoxesAndPlaysOn) {
    PutOnePicture();
    StartProgram();
    const std::string unreadable = "kuDraw::LoadObject : BMPファイルを読み込めません\n";
    std::multiset<std::string> shown;
    for (const auto& box : plat::headless::MessageBoxes())
        shown.insert(box.file.empty() ? box.text : box.text + "\n" + box.file);  // the files are ASCII here
    int bitmapBoxes = 0;
    for (const std::string& text : shown) bitmapBoxes += text.rfind(unreadable, 0) == 0;
    EXPECT_EQ(bitmapBoxes, SpriteLoadCount - 1);
    EXPECT_EQ(shown.size(), static_cast<size_t>(SpriteLoadCount - 1 + 2));  // and the two sounds'
    for (const SpriteLoad& load : SpriteLoads) {
        if (load.object == &OPMY1Sprite) {
            EXPECT_TRUE(kuDraw::ValidObject(*load.object));
            continue;
        }
        EXPECT_EQ(*load.object, 0) << load.file;
        EXPECT_GE(shown.count(unreadable + folder.Path(load.file)), 1u) << load.file;
    }
    EXPECT_EQ(ExitStatus, 0);
    EXPECT_EQ(SceneNumber, 1);
    EXPECT_EQ(HiScore, 500);
    ASSERT_FALSE(Turns(5));
    ASSERT_FALSE(Tap(plat::VK_RETURN));
    EXPECT_EQ(SceneNumber, 11);
    ASSERT_FALSE(Turns(30));
    ASSERT_FALSE(Tap(plat::VK_F1));
    EXPECT_EQ(SceneNumber, 2);
    ASSERT_FALSE(Turns(40));
    EXPECT_EQ(SceneNumber, 2);
    EXPECT_NE(DirectDrawObject, nullptr);
}

// Escape in the first stage while the synthesiser its tune waits for is still loading: the stage
// has played on meanwhile, the hi-score is saved and the program quits at once; its last step then
// waits for the load, which ends in its own time and sounds nothing.
TEST_F(FrontEndTest, QuittingWhileTheSynthesiserLoadsSavesTheHiScore) {
    testsupport::WriteFile(folder.Path("KVTN1.MID"), testsupport::OneNote());
    testsupport::SynthGate gate;
    StartProgram();
    ASSERT_FALSE(Turns(5));
    ASSERT_FALSE(Tap(plat::VK_RETURN));
    ASSERT_FALSE(Turns(30));
    ASSERT_FALSE(Tap(plat::VK_F1));
    ASSERT_FALSE(Turns(40));
    ASSERT_EQ(SceneNumber, 2);
    EXPECT_EQ(MidiState.open, 1);
    ASSERT_TRUE(gate.WaitForLoad());
    ASSERT_FALSE(gate.Returned());

    plat::headless::PressKey(plat::VK_ESCAPE);
    EXPECT_TRUE(Turns(100));
    EXPECT_EQ(ScoreFile(), StoredScore(std::to_string(HiScore)));
    EXPECT_FALSE(gate.Returned());
    EXPECT_TRUE(gate.FinishWhileOpeningLater());
    EXPECT_FALSE(gate.GaveUp());
    EXPECT_TRUE(gate.sent.empty());
}

// ---- With the generated assets -----------------------------------------------------------------

// A 5-6-5 pixel's channel, widened back to 8 bits as the screenshot stores it.
uint32_t ThroughTheScreen(uint32_t rgb) {
    const uint32_t r = (rgb >> 19) & 0x1F, g = (rgb >> 10) & 0x3F, b = (rgb >> 3) & 0x1F;
    return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

TEST_F(FrontEndTest, TheRunnersScreenshotOfTheTitleHasTheTitlePictureInThePlayField) {
    SKIP_WITHOUT_GENERATED_ASSETS();
    runner::Options options;
    options.turns = 5;
    options.seeded = true;
    options.seed = 1;
    options.shots = {5};
    options.outDir = folder.Path("out");
    options.assets = GENERATED_ASSETS_DIR;
    runner::Report report;
    std::string error;
    ASSERT_TRUE(runner::Run(options, {}, report, error)) << error;
    EXPECT_TRUE(report.errorBoxes.empty());
    plat::BmpImage shot, title;
    ASSERT_TRUE(plat::DecodeBmpFile(folder.Path("out/shot-00005.bmp"), shot));
    ASSERT_TRUE(plat::DecodeBmpFile(plat::ResolveFileName(std::string(GENERATED_ASSETS_DIR) + "/", "TITLE.BMP"), title));
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    ASSERT_GE(title.width, 440);
    ASSERT_GE(title.height, 480);
    int mismatches = 0, lit = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const bool inField = x >= 100 && x < 540;
            const uint32_t expected = inField ? ThroughTheScreen(title.pixels[static_cast<size_t>(y) * title.width + x - 100]) : 0;
            const uint32_t got = shot.pixels[static_cast<size_t>(y) * 640 + x];
            lit += got != 0;
            if (got != expected && ++mismatches <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": 0x" << std::hex << got << " instead of 0x" << expected;
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(lit, 440 * 480 / 20) << "the title picture should not be almost black";
}

}  // namespace
