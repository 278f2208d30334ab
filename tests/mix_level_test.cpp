// How loud the game is: the first stage played with fire held and one bomb, on the headless sound
// card, with the stand-in sounds and tunes the build makes and, where a soundfont is installed, the
// music through the real synthesiser. The mixer adds its voices and clamps the sum, so stand-ins that
// are too loud crackle where they pile up; too quiet, and the game is hard to hear.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/system/system.h"
#include "game_fixture.h"
#include "platform/headless.h"
#include "platform/headless_audio.h"
#include "platform/midi.h"
#include "platform/system.h"
#include "play/stage_frame.h"
#include "state/state.h"

namespace {

using gametest::GameTest;

constexpr int kRate = 44100;

bool SoundfontInstalled() {
    for (const char* path : {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                             "/usr/share/sounds/sf2/TimGM6mb.sf2"})
        if (access(path, R_OK) == 0) return true;
    return false;
}

struct Level {
    double clipped = 0;  // the share of samples at either end of the 16-bit range
    double rms = 0;
};

Level Measure(const std::vector<int16_t>& samples, size_t from, size_t to) {
    Level level;
    if (to <= from) return level;
    double sum = 0;
    long clipped = 0;
    for (size_t i = from; i < to; ++i) {
        const int s = samples[i];
        if (s == 32767 || s == -32768) ++clipped;
        sum += static_cast<double>(s) * s;
    }
    const double count = static_cast<double>(to - from);
    level.clipped = static_cast<double>(clipped) / count;
    level.rms = std::sqrt(sum / count);
    return level;
}

class MixLevelTest : public GameTest, public testing::WithParamInterface<bool> {
protected:
    void TearDown() override {
        plat::headless::SetMidiSynthesis(false);
        GameTest::TearDown();
    }

    void StartListening() {
        clockStart_ = plat::TimeGetTime();
        pulled_ = 0;
        mix.clear();
    }
    // Main-loop turns 16 ms apart; after each, the sound card plays what the clock's time asks for
    // and the test keeps it.
    void PlayTurns(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(kuSystem::RunLoop(1), 0);
            plat::headless::AdvanceClock(16);
            const uint64_t due = static_cast<uint64_t>(plat::TimeGetTime() - clockStart_) * kRate / 1000;
            const std::vector<int16_t> out = plat::headless::PullAudio(static_cast<int>(due - pulled_));
            pulled_ = due;
            mix.insert(mix.end(), out.begin(), out.end());
        }
    }

    std::vector<int16_t> mix;  // left and right, interleaved

private:
    uint32_t clockStart_ = 0;
    uint64_t pulled_ = 0;
};

// Fire held restarts the shot every fourth frame and every hit the blast, and the bomb's hits start
// several blasts in the same frame, which add in phase; the stage's tune lies under them. A sample at
// full scale is a clipped one, and more than one in ten thousand is a crackle the ear catches. The
// floors: the play is at least as loud as the -23 dBFS (RMS 2,300) that broadcast programmes are
// levelled to, so it is heard where other programs are; the tune alone, which is background, may sit
// 10 dB under that (RMS 730).
TEST_P(MixLevelTest, TheFirstStageWithFireHeldAndABombIsClearlyHeardAndDoesNotClip) {
    SKIP_WITHOUT_GENERATED_ASSETS();
    const bool music = GetParam();
    if (music && !SoundfontInstalled())
        GTEST_SKIP() << "no General MIDI soundfont in /usr/share/sounds/sf2 (tools/deps.sh tests installs "
                        "timgm6mb-soundfont): the music cannot be synthesised";
    plat::headless::SetMidiSynthesis(music);
    plat::FixCalendarTime(1);
    std::srand(1);
    UseGeneratedAssets();
    StartProgram();
    ASSERT_FALSE(Tap(plat::VK_RETURN));
    ASSERT_FALSE(Turns(40));
    plat::headless::PressKey(plat::VK_F1);
    ASSERT_FALSE(Turns(1));
    plat::headless::ReleaseKey(plat::VK_F1);
    ASSERT_EQ(SceneNumber, kFirstStageScene);
    // The stage's first turn opens its tune, which waits for the synthesiser; so does the test,
    // however long the soundfont takes to read.
    ASSERT_FALSE(Turns(1));
    plat::headless::WaitForMidiSynth();

    StartListening();
    PlayTurns(2 * 60);  // two seconds of the tune alone
    const size_t tuneAlone = mix.size();
    plat::headless::PressKey('Z');
    PlayTurns(5 * 60);
    plat::headless::PressKey('X');
    PlayTurns(2);
    plat::headless::ReleaseKey('X');
    PlayTurns(15 * 60);
    plat::headless::ReleaseKey('Z');
    ASSERT_EQ(SceneNumber, kFirstStageScene);

    const Level play = Measure(mix, tuneAlone, mix.size());
    RecordProperty("PlayRms", static_cast<int>(std::lround(play.rms)));
    RecordProperty("PlayClippedPerMillion", static_cast<int>(std::lround(1e6 * play.clipped)));
    EXPECT_LE(play.clipped, 0.0001) << "of the samples at full scale; RMS " << play.rms;
    EXPECT_GE(play.rms, 2300) << "the play is hard to hear";
    if (music) {
        const Level tune = Measure(mix, 0, tuneAlone);
        RecordProperty("TuneRms", static_cast<int>(std::lround(tune.rms)));
        EXPECT_GE(tune.rms, 730) << "the music is hard to hear";
        EXPECT_EQ(tune.clipped, 0) << "the music alone clips";
    }
}

INSTANTIATE_TEST_SUITE_P(Mix, MixLevelTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "SoundsAndMusic" : "SoundsAlone";
                         });

}  // namespace
