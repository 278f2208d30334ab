// MIDI music: the sequencer's commands, the end-of-piece message that loops the music through the
// window procedure, and Standard MIDI Files well-formed or not.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/music/music.h"
#include "clean_state.h"
#include "engine/system/system.h"
#include "engine_fixture.h"
#include "fake_synth.h"
#include "memory_limit.h"
#include "midi_files.h"
#include "platform/audio.h"
#include "platform/headless_audio.h"
#include "platform/midi.h"
#include "platform/midi_synth.h"
#include "platform/system.h"

namespace {

using Bytes = std::vector<uint8_t>;
using plat::headless::PullAudio;

using testsupport::Smf;
using testsupport::Track;

const Bytes Tempo120 = {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20};  // 500000 microseconds a quarter note

// Two beats at 96 ticks a beat and this tempo (microseconds a beat, under 2^24): a note (this key)
// for the first. The same size whatever the tempo.
Bytes TwoBeatPiece(uint32_t tempo, uint8_t key = 60) {
    const Bytes setTempo = {0xFF, 0x51, 0x03, static_cast<uint8_t>(tempo >> 16), static_cast<uint8_t>(tempo >> 8),
                            static_cast<uint8_t>(tempo)};
    return Smf(0, 96, {Track({{0, setTempo}, {0, {0x90, key, 100}}, {96, {0x80, key, 0}}}, true, 96)});
}

// One second at 120 beats a minute and 96 ticks a beat: a note for half of it.
Bytes OneSecondPiece() { return TwoBeatPiece(500000); }

constexpr int OneSecond = 44100;

class MusicTest : public EngineTest {
protected:
    void SetUp() override {
        plat::headless::SetAudioDevice(true, 44100);
        EngineTest::SetUp();
        StartDisplay();
        // The sequencer outlives a test: a piece the last one left open would refuse this one's.
        plat::MciSendString("close all", nullptr, 0, 0);
        testsupport::WriteFile(folder.Path("SONG.MID"), OneSecondPiece());
        plat::headless::ClearMidiCommands();
    }

    // Takes every queued message through the window procedure; counts the MIDI notifications.
    int Pump(uint32_t code = plat::MCI_NOTIFY_SUCCESSFUL) {
        int notified = 0;
        plat::Message msg;
        while (plat::PeekMessage(msg)) {
            if (msg.message == plat::MM_MCINOTIFY && msg.wParam == code) ++notified;
            plat::DispatchMessage(msg);
        }
        return notified;
    }

    static std::string Mode() {
        char reply[32] = "?";
        if (plat::MciSendString("status midi mode", reply, sizeof reply, MainWindow) != plat::MciNoError)
            return "closed";
        return reply;
    }

    static std::vector<std::string> Commands() { return plat::headless::MidiCommands(); }

    std::string OpenCommand(const std::string& file) const {
        return "open \"" + folder.Path(file) + "\" type sequencer alias midi";
    }
};

TEST_F(MusicTest, APieceLoopsThroughTheNotifyMessage) {
    kuMusic::Play("SONG.MID", 1);
    EXPECT_EQ(Commands(),
              (std::vector<std::string>{OpenCommand("SONG.MID"), "seek midi to start", "play midi notify"}));
    EXPECT_EQ(Mode(), "playing");
    plat::headless::ClearMidiCommands();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        PullAudio(OneSecond - 1);
        EXPECT_EQ(Pump(), 0);
        PullAudio(1);
        EXPECT_EQ(Pump(), 1);
        // The window procedure asked for the mode, found it stopped and started the piece again, which
        // plays on.
        EXPECT_EQ(Commands(), (std::vector<std::string>{"status midi mode", "seek midi to start", "play midi notify",
                                                        "status midi mode"}));
        EXPECT_EQ(Mode(), "playing");
        plat::headless::ClearMidiCommands();
    }
    EXPECT_EQ(MidiState.open, 1);
}

// A piece that ended while nobody took the messages leaves its notification with the sequencer: the
// next test, in the same process, must not receive it.
TEST_F(MusicTest, TheNextTestGetsNoNotificationOfAPieceThatEndedBeforeIt) {
    kuMusic::Play("SONG.MID", 1);
    PullAudio(OneSecond);
    testsupport::StartFromCleanState();
    ASSERT_NE(plat::CreateMainWindow("Sample Game", &kuSystem::WndProc, true, 640, 480), 0u);
    EXPECT_EQ(Pump(), 0);
}

TEST_F(MusicTest, AfterNoLoopThePieceEndsAndTheDeviceCloses) {
    kuMusic::Play("SONG.MID", 1);
    kuMusic::NoLoop();
    PullAudio(OneSecond);
    EXPECT_EQ(Pump(), 1);
    EXPECT_EQ(Commands().back(), "close midi");
    EXPECT_EQ(MidiState.open, 0);
    EXPECT_EQ(Mode(), "closed");
    kuMusic::Play("SONG.MID", 1);  // the next play sets the loop flag again
    EXPECT_EQ(MidiState.loop, 1);
}

TEST_F(MusicTest, ASecondPlayClosesTheFirstPieceBeforeOpening) {
    testsupport::WriteFile(folder.Path("TWO.MID"), OneSecondPiece());
    kuMusic::Play("SONG.MID", 1);
    kuMusic::Play("TWO.MID", 0);
    EXPECT_EQ(Commands(), (std::vector<std::string>{OpenCommand("SONG.MID"), "seek midi to start", "play midi notify",
                                                    "stop midi", "close midi", OpenCommand("TWO.MID"),
                                                    "seek midi to start", "play midi notify"}));
    EXPECT_EQ(MidiState.loop, 0);
    EXPECT_EQ(Mode(), "playing");
}

TEST_F(MusicTest, StopWithNothingOpenSendsNothing) {
    kuMusic::Stop();
    EXPECT_TRUE(Commands().empty());
    // Close sends its commands whatever the flag says, to no effect.
    kuMusic::Close();
    EXPECT_EQ(Commands(), (std::vector<std::string>{"stop midi", "close midi"}));
}

TEST_F(MusicTest, NotificationsAfterAStopAreIgnored) {
    kuMusic::Play("SONG.MID", 1);
    PullAudio(OneSecond);  // the piece has ended; its message is not taken yet
    kuMusic::Stop();
    plat::headless::ClearMidiCommands();
    EXPECT_EQ(Pump(), 1);
    EXPECT_TRUE(Commands().empty());  // not even the mode was asked for
    // A stop while the piece plays aborts its notification, which the procedure ignores too.
    kuMusic::Play("SONG.MID", 1);
    kuMusic::Stop();
    plat::headless::ClearMidiCommands();
    EXPECT_EQ(Pump(plat::MCI_NOTIFY_ABORTED), 1);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MusicTest, ShutdownClosesTheDevice) {
    kuMusic::Play("SONG.MID", 1);
    kuSystem::Quit();
    EXPECT_EQ(MidiState.open, 0);
    EXPECT_EQ(Mode(), "closed");
}

// The lowest descriptor free: a tune's file left open takes it.
int LowestFreeDescriptor() {
    const int fd = dup(STDIN_FILENO);
    close(fd);
    return fd;
}

// Each leaves the music silent and never notifies, and the next good piece plays: a file that is
// missing, damaged, or (where a refused allocation can be seen) one that the memory left cannot
// hold, or whose events it cannot, under bounds that hold in a process of the test's own. None
// leaves its file open.
TEST_F(MusicTest, AMissingOrMalformedFileIsSilentAndNeverNotifies) {
    if (!testsupport::InAProcessOfItsOwn()) return;
    testsupport::WriteFile(folder.Path("BAD.MID"), Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1});
    struct Case {
        const char* what;
        const char* file;
        uint64_t memoryLeft;
        uint32_t error;  // what reading it ahead gives
    };
    std::vector<Case> cases = {
        {.what = "a damaged file", .file = "BAD.MID", .memoryLeft = 64 << 20, .error = plat::MciErrorInvalidFile},
        {.what = "no file", .file = "NONE.MID", .memoryLeft = 64 << 20, .error = plat::MciErrorFileNotFound},
    };
    if (testsupport::RefusedAllocationsThrow) {
        const Bytes largest = testsupport::LargestTune();
        ASSERT_EQ(largest.size(), plat::MidiFileMax);
        // Two files of the same bytes: the one refused first is not read again.
        testsupport::WriteFile(folder.Path("HUGE.MID"), largest);
        testsupport::WriteFile(folder.Path("HUGE2.MID"), largest);
        // The file's buffer is kept for the next file: the one that cannot grow comes first.
        cases.push_back({.what = "a file the memory left cannot hold",
                         .file = "HUGE.MID",
                         .memoryLeft = 16 << 20,
                         .error = plat::MciErrorOutOfMemory});
        cases.push_back({.what = "a file whose events the memory left cannot hold",
                         .file = "HUGE2.MID",
                         .memoryLeft = 64 << 20,
                         .error = plat::MciErrorOutOfMemory});
    }
    const int lowestFree = LowestFreeDescriptor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::DataLimit limit(c.memoryLeft);
        EXPECT_EQ(plat::PreloadMidiFile(folder.Path(c.file).c_str()), c.error);
        kuMusic::Play(c.file, 1);
        EXPECT_EQ(MidiState.open, 1);
        EXPECT_EQ(Mode(), "closed");
        PullAudio(3 * OneSecond);
        EXPECT_EQ(Pump(), 0);
        EXPECT_TRUE(plat::headless::MessageBoxes().empty());
        EXPECT_EQ(LowestFreeDescriptor(), lowestFree);
    }
    kuMusic::Play("SONG.MID", 1);  // and the next good piece plays
    EXPECT_EQ(Mode(), "playing");
}

// The reads of one file since the last look, as the system tells them (inotify).
class ReadsOf {
public:
    explicit ReadsOf(const std::string& path) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(inotify_add_watch(fd_, path.c_str(), IN_ACCESS), 0) << path;
    }
    ~ReadsOf() { close(fd_); }
    // Whether the file was read since the last look.
    bool Since() {
        bool read = false;
        alignas(inotify_event) char events[4096];
        for (ssize_t got; (got = ::read(fd_, events, sizeof events)) > 0;)
            for (ssize_t at = 0; at < got; at += static_cast<ssize_t>(sizeof(inotify_event) + Event(events + at)->len))
                read = read || (Event(events + at)->mask & IN_ACCESS);
        return read;
    }

private:
    static const inotify_event* Event(const char* at) { return reinterpret_cast<const inotify_event*>(at); }
    int fd_;
};

// A file that holds no tune that can be played is read once: a stage start, a restart and a
// continue open their tune again, and a file of the largest size takes seconds to read and refuse.
// Written again, it is read again, and plays where it now can.
TEST_F(MusicTest, AFileRefusedIsNotReadAgainUntilItIsWrittenAgain) {
    struct Case {
        const char* what;
        Bytes bytes;
        uint32_t error;
    };
    Bytes tooLarge = testsupport::LargestTune();
    tooLarge.push_back(0);
    const Case cases[] = {
        {.what = "a damaged file", .bytes = Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6}, .error = plat::MciErrorInvalidFile},
        {.what = "a file larger than any tune", .bytes = tooLarge, .error = plat::MciErrorFileNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.Path("REFUSED.MID");
        testsupport::WriteFile(path, c.bytes);
        ReadsOf reads(path);
        EXPECT_EQ(plat::PreloadMidiFile(path.c_str()), c.error);
        EXPECT_TRUE(reads.Since());
        for (int open = 0; open < 3; ++open) {
            kuMusic::Play("REFUSED.MID", 1);
            EXPECT_EQ(Mode(), "closed");
        }
        EXPECT_EQ(plat::PreloadMidiFile(path.c_str()), c.error);
        EXPECT_FALSE(reads.Since()) << "refused again, it was read again";
        // In place, its inode kept: its times tell it changed.
        testsupport::WriteFile(path, TwoBeatPiece(250000));
        kuMusic::Play("REFUSED.MID", 1);
        EXPECT_EQ(Mode(), "playing");
        EXPECT_TRUE(reads.Since());
        plat::MciSendString("close all", nullptr, 0, 0);
    }
}

TEST_F(MusicTest, ANameTooLongForAPathOpensNothing) {
    kuMusic::Play("SONG.MID", 1);
    const std::string name(PathLength, 'X');
    kuMusic::Play(name.c_str(), 1);
    EXPECT_EQ(Commands().back(), "close midi");
    EXPECT_EQ(MidiState.open, 0);
}

// A piece read ahead is kept by its bytes: a file changed since is read anew, and a kept piece
// never takes the place of the one playing.
TEST_F(MusicTest, PiecesReadAheadFollowTheirFiles) {
    auto length = [] {
        char reply[32] = "?";
        plat::MciSendString("status midi length", reply, sizeof reply, MainWindow);
        return std::string(reply);
    };
    testsupport::WriteFile(folder.Path("BAD.MID"), Bytes{'M', 'T', 'h', 'd'});
    EXPECT_EQ(plat::PreloadMidiFile(folder.Path("SONG.MID").c_str()), plat::MciNoError);
    EXPECT_EQ(plat::PreloadMidiFile(folder.Path("BAD.MID").c_str()), plat::MciErrorInvalidFile);
    EXPECT_EQ(plat::PreloadMidiFile(folder.Path("NONE.MID").c_str()), plat::MciErrorFileNotFound);
    EXPECT_TRUE(Commands().empty());  // reading ahead is no command
    kuMusic::Preload("SONG.MID");
    kuMusic::Play("SONG.MID", 1);
    EXPECT_EQ(length(), "1000");
    // The same size, another tempo.
    testsupport::WriteFile(folder.Path("SONG.MID"), TwoBeatPiece(250000));
    kuMusic::Play("SONG.MID", 1);
    EXPECT_EQ(length(), "500");
    testsupport::WriteFile(folder.Path("SONG.MID"), OneSecondPiece());
    kuMusic::Play("SONG.MID", 1);
    EXPECT_EQ(length(), "1000");

    // More pieces than are kept, read ahead while the first one plays, and each one opened.
    auto piece = [](uint32_t i) {
        char name[16];
        std::snprintf(name, sizeof name, "P%u.MID", i);
        return std::string(name);
    };
    for (uint32_t i = 1; i <= 40; ++i) {
        const std::string name = piece(i);
        testsupport::WriteFile(folder.Path(name), TwoBeatPiece(10000 * i));
        EXPECT_EQ(plat::PreloadMidiFile(folder.Path(name).c_str()), plat::MciNoError);
    }
    EXPECT_EQ(length(), "1000");
    PullAudio(OneSecond - 1);
    EXPECT_EQ(Pump(), 0);
    PullAudio(1);
    EXPECT_EQ(Pump(), 1);
    for (uint32_t i : {40u, 1u, 17u, 40u}) {
        SCOPED_TRACE(i);
        kuMusic::Play(piece(i).c_str(), 1);
        EXPECT_EQ(length(), std::to_string(20 * i));
        EXPECT_EQ(Mode(), "playing");
    }
}

// A long headless run keeps the latest commands, in order.
TEST_F(MusicTest, TheCommandLogKeepsTheLatestCommands) {
    std::string longCommand = "status ";
    longCommand.append(40000, 'L');  // longer than the whole log: its beginning is kept
    plat::MciSendString(longCommand.c_str(), nullptr, 0, MainWindow);
    EXPECT_EQ(Commands().back(), longCommand.substr(0, 32767));
    auto seek = [](size_t i) {
        std::string command = "seek midi to ";
        command.append(std::to_string(i));
        return command;
    };
    for (size_t i = 0; i < 3000; ++i) plat::MciSendString(seek(i).c_str(), nullptr, 0, MainWindow);
    const std::vector<std::string> kept = Commands();
    ASSERT_GE(kept.size(), 256u);
    for (size_t k = 0; k < kept.size(); ++k) EXPECT_EQ(kept[k], seek(3000 - kept.size() + k)) << k;
    plat::headless::ClearMidiCommands();
    EXPECT_TRUE(Commands().empty());
}

class MusicWithoutSoundCardTest : public MusicTest {
protected:
    void SetUp() override {
        MusicTest::SetUp();
        plat::headless::SetAudioDevice(false);
    }
};

// With no output to keep time by, the piece runs by the clock, and still ends on time.
TEST_F(MusicWithoutSoundCardTest, ThePieceEndsByTheClock) {
    kuMusic::Play("SONG.MID", 1);
    plat::headless::AdvanceClock(999);
    EXPECT_EQ(Pump(), 0);
    plat::headless::AdvanceClock(1);
    EXPECT_EQ(Pump(), 1);
    EXPECT_EQ(Mode(), "playing");
    plat::headless::AdvanceClock(1000);
    EXPECT_EQ(Pump(), 1);
}

TEST_F(MusicTest, AHeadlessRunCanLetTheClockPullTheSound) {
    plat::headless::RunAudioByClock(true);
    kuMusic::Play("SONG.MID", 1);
    plat::headless::AdvanceClock(990);
    EXPECT_EQ(Pump(), 0);
    plat::headless::AdvanceClock(10);
    EXPECT_EQ(Pump(), 1);
    plat::headless::RunAudioByClock(false);
}

// The shell's window procedure, counting the notices of a piece's end. Past a few hundred in one run
// of the loop it asks the loop to quit, so that a stream of them that never lets a turn come fails
// the test instead of hanging it.
struct CountedNotices {
    static constexpr int Endless = 500;
    static inline int count = 0;
    static intptr_t Proc(plat::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
        if (message == plat::MM_MCINOTIFY && wParam == plat::MCI_NOTIFY_SUCCESSFUL && ++count == Endless)
            plat::PostQuitMessage(0);
        return kuSystem::WndProc(window, message, wParam, lParam);
    }
};

// A piece that lasts no time (its end at its start, or too close to it for a frame of sound) is over
// as soon as it is played. The notice of its end restarted it, and the restart's notice came at the
// next look at the messages, for ever: no turn came. It is restarted once, then closed, and the turns
// come; a piece of one frame, many events at its start or not, still loops, restarted at each end.
TEST_F(MusicTest, APieceThatLastsNoTimeLetsTheTurnsComeWhileOneOfAFrameStillLoops) {
    using testsupport::MicrosecondPiece;
    using testsupport::ResetsAtTheStart;
    struct Case {
        const char* what;
        Bytes tune;
        bool loops;
    };
    const Case cases[] = {
        {.what = "a program change and its end, at its start", .tune = testsupport::ProgramChangeAndItsEnd(), .loops = false},
        {.what = "a note, its end at 11 us", .tune = MicrosecondPiece({{5, {0x90, 60, 100}}}, 11), .loops = false},
        {.what = "100,000 resets at its start, and its end", .tune = ResetsAtTheStart(100000, 0), .loops = false},
        {.what = "a note, its end at 23 us: one frame", .tune = MicrosecondPiece({{5, {0x90, 60, 100}}}, 23), .loops = true},
        {.what = "100,000 resets at its start, its end at 23 us", .tune = ResetsAtTheStart(100000, 23), .loops = true},
    };
    MainWindow = plat::CreateMainWindow("Sample Game", &CountedNotices::Proc, true, 640, 480);
    ASSERT_NE(MainWindow, 0u);
    // One run of the loop with a turn in it, and the notices it took.
    const auto turnCame = [] {
        CountedNotices::count = 0;
        const bool came = kuSystem::RunLoop(1) == 0;
        EXPECT_TRUE(came) << "no turn came: " << CountedNotices::count << " notices";
        return came;
    };
    for (const bool soundCard : {true, false}) {
        plat::headless::SetAudioDevice(soundCard);
        // The piece's end: a frame of sound mixed, or the clock moved on (a millisecond, 44 frames).
        const auto playOn = [soundCard] { soundCard ? static_cast<void>(PullAudio(1)) : plat::headless::AdvanceClock(1); };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (soundCard ? ", with a sound card" : ", by the clock"));
            testsupport::WriteFile(folder.Path("SHORT.MID"), c.tune);
            kuMusic::Play("SHORT.MID", 1);
            plat::headless::ClearMidiCommands();
            const bool turned = turnCame();
            if (turned && !c.loops) {
                EXPECT_EQ(CountedNotices::count, 2);  // the play's and the one restart's
                EXPECT_EQ(Commands(), (std::vector<std::string>{"status midi mode", "seek midi to start",
                                                                "play midi notify", "status midi mode", "stop midi",
                                                                "close midi"}));
                EXPECT_EQ(Mode(), "closed");
                EXPECT_EQ(MidiState.open, 0);
                playOn();
                EXPECT_TRUE(turnCame());
                EXPECT_EQ(CountedNotices::count, 0);
            }
            if (turned && c.loops) {
                EXPECT_EQ(CountedNotices::count, 0);
                for (int round = 0; round < 3; ++round) {
                    SCOPED_TRACE(round);
                    playOn();
                    plat::headless::ClearMidiCommands();
                    if (!turnCame()) break;
                    EXPECT_EQ(CountedNotices::count, 1);
                    EXPECT_EQ(Commands(), (std::vector<std::string>{"status midi mode", "seek midi to start",
                                                                    "play midi notify", "status midi mode"}));
                    EXPECT_EQ(Mode(), "playing");
                }
            }
            kuMusic::Stop();
            plat::ClearMessageQueue();
        }
    }
}

// ---- Files ---------------------------------------------------------------------------------------

TEST(MidiFileTest, TheTempoMapTurnsTicksIntoMicroseconds) {
    // Format 1: the tempo track doubles the speed after one beat; the notes are in track 1.
    const Bytes file = Smf(1, 96,
                           {Track({{0, Tempo120}, {96, {0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90}}}),  // 250000
                            Track({{0, {0x90, 60, 100}}, {96, {0x80, 60, 0}}, {96, {0xC0, 5}}}, true, 96)});
    plat::MidiSequence seq;
    ASSERT_TRUE(plat::ReadMidiFile(file.data(), file.size(), seq));
    ASSERT_EQ(seq.events.size(), 3u);
    EXPECT_EQ(seq.events[0].time, 0u);
    EXPECT_EQ(seq.events[1].time, 500000u);
    EXPECT_EQ(seq.events[2].time, 750000u);
    EXPECT_EQ(seq.events[2].status, 0xC0);
    EXPECT_EQ(seq.events[2].data1, 5);
    EXPECT_EQ(seq.length, 1000000u);

    // SMPTE time: 25 frames of 40 ticks a second, whatever the tempo says.
    const Bytes smpte = Smf(0, static_cast<uint16_t>((0xE7 << 8) | 40),
                            {Track({{0, Tempo120}, {500, {0x90, 60, 1}}, {500, {0x80, 60, 0}}})});
    ASSERT_TRUE(plat::ReadMidiFile(smpte.data(), smpte.size(), seq));
    EXPECT_EQ(seq.events[0].time, 500000u);
    EXPECT_EQ(seq.length, 1000000u);
}

TEST(MidiFileTest, RunningStatusSystemExclusiveAndOtherChunks) {
    Bytes file = Smf(0, 96,
                     {Track({{0, {0x90, 60, 100}},
                             {10, {62, 100}},  // running status
                             {0, {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7}},
                             {10, {0xB0, 7, 100}}})});
    // A chunk of another kind before the track is passed over.
    const Bytes junk = {'J', 'U', 'N', 'K', 0, 0, 0, 2, 1, 2};
    file.insert(file.begin() + 14, junk.begin(), junk.end());
    plat::MidiSequence seq;
    ASSERT_TRUE(plat::ReadMidiFile(file.data(), file.size(), seq));
    ASSERT_EQ(seq.events.size(), 4u);
    EXPECT_EQ(seq.events[1].status, 0x90);
    EXPECT_EQ(seq.events[1].data1, 62);
    EXPECT_EQ(seq.events[2].status, 0xF0);
    EXPECT_EQ(Bytes(seq.sysex.begin() + seq.events[2].sysexOffset,
                    seq.sysex.begin() + seq.events[2].sysexOffset + seq.events[2].sysexLength),
              (Bytes{0x7E, 0x7F, 0x09, 0x01}));
}

TEST(MidiFileTest, MalformedFilesAreRefused) {
    const Bytes good = OneSecondPiece();
    auto with = [&good](size_t at, std::initializer_list<uint8_t> bytes) {
        Bytes b = good;
        size_t i = at;
        for (uint8_t v : bytes) b[i++] = v;
        return b;
    };
    Bytes truncated = good;
    truncated.resize(good.size() - 5);
    struct Case {
        const char* label;
        Bytes file;
    };
    const Case cases[] = {
        {"empty", {}},
        {"not a MIDI file", with(0, {'R', 'I', 'F', 'F'})},
        {"header length past the end", with(4, {0x7F, 0xFF, 0xFF, 0xFF})},
        {"header under 6 bytes", with(7, {4})},
        {"format 2", with(9, {2})},
        {"format 0 with two tracks", with(11, {2})},
        {"no tracks", with(11, {0})},
        {"division 0", with(12, {0, 0})},
        {"SMPTE with 23 frames", with(12, {0xE9, 40})},
        {"track length past the end", with(18, {0, 1, 0, 0})},
        {"track cut short", truncated},
        {"a track missing", Smf(1, 96, {Track({{0, {0x90, 60, 1}}})}, 2)},
        {"running status with no status", Smf(0, 96, {Track({{0, {60, 100}}})})},
        {"data byte with its top bit", Smf(0, 96, {Track({{0, {0x90, 0x80, 100}}})})},
        {"event cut by the track's end", Smf(0, 96, {Track({{0, {0x90, 60}}}, false)})},
        {"delta of five bytes", Smf(0, 96, {Track({{0, {0x90, 60, 1}}}, false)})},
        {"meta length past the track", Smf(0, 96, {Track({{0, {0xFF, 0x01, 0x40, 'a'}}})})},
        {"system exclusive past the track", Smf(0, 96, {Track({{0, {0xF0, 0x7F, 0x01}}})})},
        {"a system message in the file", Smf(0, 96, {Track({{0, {0xF2, 0x00, 0x00}}})})},
        {"tempo 0", Smf(0, 96, {Track({{0, {0xFF, 0x51, 0x03, 0, 0, 0}}})})},
        {"a piece of days", Smf(0, 1, {Track({{0x0FFFFFFF, {0x90, 60, 1}}, {0x0FFFFFFF, {0x80, 60, 1}}})})},
    };
    // The five-byte delta: put the bytes straight into a track body.
    Bytes fiveByteDelta = Smf(0, 96, {Track({}, false)});
    const Bytes body = {0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 1};
    fiveByteDelta[21] = static_cast<uint8_t>(body.size());
    fiveByteDelta.insert(fiveByteDelta.end(), body.begin(), body.end());
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all[15].file = fiveByteDelta;

    plat::headless::Install();
    testsupport::ScratchFolder folder;
    plat::MciSendString("close all", nullptr, 0, 0);
    for (const Case& c : all) {
        SCOPED_TRACE(c.label);
        plat::MidiSequence seq;
        EXPECT_FALSE(plat::ReadMidiFile(c.file.data(), c.file.size(), seq));
        EXPECT_TRUE(seq.events.empty());
        testsupport::WriteFile(folder.Path("X.MID"), c.file);
        const std::string open = "open \"" + folder.Path("X.MID") + "\" type sequencer alias midi";
        EXPECT_EQ(plat::MciSendString(open.c_str(), nullptr, 0, 0), plat::MciErrorInvalidFile);
        char reply[32];
        EXPECT_EQ(plat::MciSendString("status midi mode", reply, sizeof reply, 0), plat::MciErrorInvalidDeviceName);
    }
    testsupport::WriteFile(folder.Path("X.MID"), good);
    const std::string open = "open \"" + folder.Path("X.MID") + "\" type sequencer alias midi";
    EXPECT_EQ(plat::MciSendString(open.c_str(), nullptr, 0, 0), plat::MciNoError);
}

TEST(MidiCommandTest, CommandsAnswerAsTheSequencerDoes) {
    plat::headless::Install();
    plat::headless::SetAudioDevice(true);
    testsupport::ScratchFolder folder;
    testsupport::WriteFile(folder.Path("A.MID"), OneSecondPiece());
    plat::MciSendString("close all", nullptr, 0, 0);
    const std::string open = "open \"" + folder.Path("A.MID") + "\" type sequencer alias midi";
    char reply[32];
    EXPECT_EQ(plat::MciSendString("play midi", reply, sizeof reply, 0), plat::MciErrorInvalidDeviceName);
    EXPECT_EQ(plat::MciSendString("open \"/no/such/file.mid\" type sequencer alias midi", nullptr, 0, 0),
              plat::MciErrorFileNotFound);
    EXPECT_EQ(plat::MciSendString(open.c_str(), nullptr, 0, 0), plat::MciNoError);
    EXPECT_EQ(plat::MciSendString(open.c_str(), nullptr, 0, 0), plat::MciErrorDuplicateAlias);
    EXPECT_EQ(plat::MciSendString("status midi mode", reply, sizeof reply, 0), plat::MciNoError);
    EXPECT_STREQ(reply, "stopped");
    EXPECT_EQ(plat::MciSendString("status midi length", reply, sizeof reply, 0), plat::MciNoError);
    EXPECT_STREQ(reply, "1000");
    EXPECT_EQ(plat::MciSendString("play midi", nullptr, 0, 0), plat::MciNoError);
    PullAudio(OneSecond / 2);
    EXPECT_EQ(plat::MciSendString("status midi position", reply, sizeof reply, 0), plat::MciNoError);
    EXPECT_STREQ(reply, "500");
    EXPECT_EQ(plat::MciSendString("pause midi", nullptr, 0, 0), plat::MciNoError);
    EXPECT_EQ(plat::MciSendString("status midi mode", reply, 4, 0), plat::MciNoError);
    EXPECT_STREQ(reply, "pau");  // cut to the reply's size
    EXPECT_EQ(plat::MciSendString("resume midi", nullptr, 0, 0), plat::MciNoError);
    EXPECT_EQ(plat::MciSendString("play midi sideways", nullptr, 0, 0), plat::MciErrorUnrecognizedKeyword);
    EXPECT_EQ(plat::MciSendString("dance midi", nullptr, 0, 0), plat::MciErrorUnrecognizedCommand);
    EXPECT_EQ(plat::MciSendString("seek midi to end", nullptr, 0, 0), plat::MciNoError);
    // A piece played from its end ends at once: "play notify" reports it at the next pump.
    EXPECT_EQ(plat::MciSendString("play midi notify", nullptr, 0, 7), plat::MciNoError);
    plat::PumpMidi();
    EXPECT_EQ(plat::QueuedMessageCount(), 1u);
    EXPECT_EQ(plat::MciSendString("close midi", nullptr, 0, 0), plat::MciNoError);
    EXPECT_EQ(plat::MciSendString("close midi", nullptr, 0, 0), plat::MciErrorInvalidDeviceName);

    // However many words a command has.
    EXPECT_EQ(plat::MciSendString(open.c_str(), nullptr, 0, 0), plat::MciNoError);
    std::string many = "play midi";
    for (int i = 0; i < 40; ++i) many.append(" notify");
    EXPECT_EQ(plat::MciSendString(many.c_str(), nullptr, 0, 0), plat::MciNoError);
    std::string odd = many;
    odd.append(" \"sideways\"");
    EXPECT_EQ(plat::MciSendString(odd.c_str(), nullptr, 0, 0), plat::MciErrorUnrecognizedKeyword);
    many.append(" \"notify\"");
    EXPECT_EQ(plat::MciSendString(many.c_str(), nullptr, 0, 0), plat::MciNoError);
    EXPECT_EQ(plat::MciSendString("PLAY \"MIDI\"", nullptr, 0, 0), plat::MciNoError);
    EXPECT_EQ(plat::MciSendString("close midi", nullptr, 0, 0), plat::MciNoError);
}

// With a soundfont on the machine, the piece is heard.
TEST_F(MusicTest, TheSynthesiserSoundsTheNotes) {
    if (access("/usr/share/sounds/sf2/default-GM.sf2", R_OK) != 0 &&
        access("/usr/share/sounds/sf2/FluidR3_GM.sf2", R_OK) != 0 &&
        access("/usr/share/sounds/sf2/TimGM6mb.sf2", R_OK) != 0)
        GTEST_SKIP() << "no General MIDI soundfont installed";
    plat::headless::SetMidiSynthesis(true);
    kuMusic::Play("SONG.MID", 1);
    // The piece waits for the synthesiser; the test waits with it, however long the soundfont takes
    // to read (the program's last step gives up after a second, this test does not).
    plat::headless::WaitForMidiSynth();
    const std::vector<int16_t> note = PullAudio(OneSecond / 4);
    int loud = 0;
    for (int16_t s : note) loud = std::max(loud, std::abs(static_cast<int>(s)));
    EXPECT_GT(loud, 500);
    // Stopped, it falls silent at once.
    kuMusic::Stop();
    const std::vector<int16_t> after = PullAudio(1000);
    EXPECT_EQ(*std::max_element(after.begin(), after.end()), 0);
    plat::headless::SetMidiSynthesis(false);
}

// ---- The synthesiser, made on a thread of its own -----------------------------------------------

class MusicSynthLoadTest : public MusicTest {
protected:
    // The loudest sample in the next frames of sound.
    static int Loudest(int frames) {
        int loud = 0;
        for (int16_t s : PullAudio(frames)) loud = std::max(loud, std::abs(static_cast<int>(s)));
        return loud;
    }
    static constexpr int Heard = 4000;  // the stand-in's level is about 8000

    static std::string Position() {
        char reply[32] = "?";
        plat::MciSendString("status midi position", reply, sizeof reply, MainWindow);
        return reply;
    }

    // The keys the synthesiser was told to sound, in order.
    static std::vector<int> NotesStarted(const testsupport::SynthGate& gate) {
        std::vector<int> keys;
        for (const testsupport::SentEvent& e : gate.sent)
            if ((e[0] & 0xF0) == 0x90 && e[2]) keys.push_back(e[1]);
        return keys;
    }
};

// The open does not wait for the synthesiser: the piece does, at its start, for as long as the
// load takes, and then plays whole, its end notified one piece's length later.
TEST_F(MusicSynthLoadTest, ATuneAskedForBeforeTheSynthesiserIsReadyStartsWhenItIs) {
    testsupport::SynthGate gate;
    kuMusic::Play("SONG.MID", 1);
    ASSERT_TRUE(gate.WaitForLoad());
    EXPECT_FALSE(gate.Returned());  // Play came back with the load still held at the gate
    EXPECT_EQ(gate.Rate(), 44100);
    EXPECT_EQ(Mode(), "playing");
    EXPECT_EQ(Loudest(3 * OneSecond), 0);
    EXPECT_EQ(Pump(), 0);  // three seconds of a one-second piece, and no end
    EXPECT_EQ(Position(), "0");

    gate.Open();
    plat::headless::WaitForMidiSynth();
    EXPECT_FALSE(gate.GaveUp());
    EXPECT_GT(Loudest(OneSecond / 4), Heard);
    EXPECT_EQ(NotesStarted(gate), std::vector<int>{60});
    PullAudio(OneSecond * 3 / 4 - 1);
    EXPECT_EQ(Pump(), 0);
    PullAudio(1);
    EXPECT_EQ(Pump(), 1);  // and the window procedure starts it again
    EXPECT_EQ(Mode(), "playing");
    EXPECT_GT(Loudest(OneSecond / 4), Heard);

    // Every later piece starts at once: the synthesiser is made once.
    testsupport::WriteFile(folder.Path("HIGH.MID"), TwoBeatPiece(500000, 72));
    kuMusic::Play("HIGH.MID", 1);
    EXPECT_GT(Loudest(OneSecond / 4), Heard);
    EXPECT_EQ(NotesStarted(gate), (std::vector<int>{60, 60, 72}));
    EXPECT_EQ(gate.Calls(), 1);
}

// However many events are due at one instant, one mix call passes the synthesiser a bounded number of
// them, as it holds the mixer's lock: the rest go in the next calls, the piece held where they are
// due while its sound goes on, and every event arrives, in order. The piece ends as late as it was
// held.
TEST_F(MusicSynthLoadTest, OneMixCallPassesABoundedNumberOfEventsAndEveryOneArrivesInOrder) {
    constexpr size_t Bound = plat::MostMidiEventsAMix;
    constexpr int MixCall = 256;  // the frames of the mixer's block
    testsupport::TrackEvents events = {{0, {0x90, 60, 100}}};
    std::vector<testsupport::SentEvent> expected = {{0x90, 60, 100}};
    for (size_t i = 0; i < 3 * Bound + 10; ++i) {
        const auto controller = static_cast<uint8_t>(i % 120), value = static_cast<uint8_t>(i / 120);
        events.push_back({0, {0xB0, controller, value}});
        expected.push_back({0xB0, controller, value});
    }
    testsupport::WriteFile(folder.Path("FLOOD.MID"), Smf(0, 96, {Track(events, true, 96)}));  // half a second
    testsupport::SynthGate gate;
    kuMusic::Play("FLOOD.MID", 1);
    ASSERT_TRUE(gate.WaitForLoad());
    gate.Open();
    plat::headless::WaitForMidiSynth();
    int calls = 0;
    for (size_t before = 0; before < expected.size(); ++calls) {
        SCOPED_TRACE(calls);
        EXPECT_GT(Loudest(MixCall), Heard);  // the note sounds on while the piece waits
        const size_t passed = gate.sent.size() - before;
        ASSERT_EQ(passed, std::min(Bound, expected.size() - before));
        before += passed;
        if (before < expected.size()) {
            EXPECT_EQ(Position(), "0");
        }
    }
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(gate.sent, expected);
    PullAudio(OneSecond / 2 - MixCall - 1);
    EXPECT_EQ(Pump(), 0);
    PullAudio(1);
    EXPECT_EQ(Pump(), 1);
}

// A stop signal must land in the thread that waits in the call it is to end, so the loader takes
// none, whatever the thread that starts it has blocked.
TEST_F(MusicSynthLoadTest, TheLoadersThreadTakesNoSignal) {
    sigset_t none, before;
    sigemptyset(&none);
    ASSERT_EQ(pthread_sigmask(SIG_SETMASK, &none, &before), 0);
    {
        testsupport::SynthGate gate;
        kuMusic::Play("SONG.MID", 1);
        ASSERT_TRUE(gate.WaitForLoad());
        const sigset_t mask = gate.LoaderMask();
        for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGALRM, SIGPIPE, SIGCHLD, SIGUSR1})
            EXPECT_TRUE(sigismember(&mask, signal)) << signal;
        sigset_t mine;
        pthread_sigmask(SIG_BLOCK, nullptr, &mine);
        EXPECT_FALSE(sigismember(&mine, SIGTERM));  // the caller's own mask is as it was
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

// What is asked for while the synthesiser loads is what plays once it is ready: the last request,
// with the notifications of the ones it cut short posted as they always are.
TEST_F(MusicSynthLoadTest, TheLatestRequestBeforeTheSynthesiserIsReadyWins) {
    testsupport::WriteFile(folder.Path("HIGH.MID"), TwoBeatPiece(500000, 72));
    struct Case {
        const char* what;
        std::function<void()> requests;
        std::vector<int> notes;  // what sounds once the synthesiser is ready
        const char* mode;
    };
    const Case cases[] = {
        {"another piece", [] { kuMusic::Play("SONG.MID", 1); kuMusic::Play("HIGH.MID", 1); }, {72}, "playing"},
        {"a stop", [] { kuMusic::Play("SONG.MID", 1); kuMusic::Stop(); }, {}, "closed"},
        {"a stop, then the piece again",
         [] {
             kuMusic::Play("HIGH.MID", 1);
             kuMusic::Stop();
             kuMusic::Play("SONG.MID", 1);
         },
         {60}, "playing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::SynthGate gate;
        c.requests();
        ASSERT_TRUE(gate.WaitForLoad());
        EXPECT_EQ(Pump(plat::MCI_NOTIFY_ABORTED), 1);
        EXPECT_EQ(Mode(), c.mode);
        EXPECT_EQ(Loudest(OneSecond), 0);

        gate.Open();
        plat::headless::WaitForMidiSynth();
        const int loudest = Loudest(OneSecond / 4);
        if (c.notes.empty()) {
            EXPECT_EQ(loudest, 0);
        } else {
            EXPECT_GT(loudest, Heard);
        }
        EXPECT_EQ(NotesStarted(gate), c.notes);
        PullAudio(OneSecond * 3 / 4);
        EXPECT_EQ(Pump(), c.notes.empty() ? 0 : 1);  // the piece that played, and only it, ends
        EXPECT_EQ(Mode(), c.mode);
        kuMusic::Stop();
        Pump(plat::MCI_NOTIFY_ABORTED);
    }
}

// As in the real game, the sound is pulled on a thread of its own while the synthesiser is handed
// over from the loading thread and the game's thread changes the piece (run it under the thread
// sanitizer too): what sounds once the synthesiser is ready is the last piece asked for.
TEST_F(MusicSynthLoadTest, TheSoundThreadTheLoaderAndTheGameShareTheSequencer) {
    testsupport::WriteFile(folder.Path("HIGH.MID"), TwoBeatPiece(500000, 72));
    testsupport::SynthGate gate;
    std::atomic<bool> stop{false};
    std::atomic<int> loudest{0};
    std::atomic<int> pulled{0};  // frames
    // The sound thread stops pulling once it has heard the piece, so that it cannot play the
    // one-second piece to its end (and stop it) while the test looks.
    std::thread sound([&] {
        while (!stop && loudest <= Heard) {
            int loud = 0;
            for (int16_t s : PullAudio(256)) loud = std::max(loud, std::abs(static_cast<int>(s)));
            if (loud > loudest) loudest = loud;
            pulled += 256;
            std::this_thread::yield();
        }
    });
    kuMusic::Play("HIGH.MID", 1);
    ASSERT_TRUE(gate.WaitForLoad());
    kuMusic::Play("SONG.MID", 1);
    kuMusic::Stop();
    kuMusic::Play("SONG.MID", 1);
    EXPECT_EQ(loudest, 0);
    gate.Open();
    plat::headless::WaitForMidiSynth();
    // The piece's note starts at its first frame: a quarter of a second pulled after the load is
    // more than enough to hear it, however slowly the sound thread gets there.
    const int heardBy = pulled + OneSecond / 4;
    while (loudest <= Heard && pulled < heardBy) std::this_thread::yield();
    EXPECT_EQ(Mode(), "playing");
    stop = true;
    sound.join();
    EXPECT_GT(loudest, Heard);
    ASSERT_FALSE(NotesStarted(gate).empty());
    EXPECT_EQ(NotesStarted(gate).front(), 60);
}

// The program quits while the synthesiser loads: the sequencer closes at once, and the program's
// last step waits for the load, which ends in its own time and sounds nothing.
TEST_F(MusicSynthLoadTest, QuittingWhileTheSynthesiserLoadsEndsCleanly) {
    testsupport::SynthGate gate;
    kuMusic::Play("SONG.MID", 1);
    ASSERT_TRUE(gate.WaitForLoad());
    kuSystem::Quit();
    EXPECT_EQ(Mode(), "closed");
    EXPECT_FALSE(gate.Returned());
    EXPECT_TRUE(gate.FinishWhileOpeningLater());
    EXPECT_FALSE(gate.GaveUp());
    EXPECT_EQ(Loudest(OneSecond), 0);
    EXPECT_TRUE(gate.sent.empty());
}

// A soundfont that never finishes loading (on a mount that hangs, say) does not hold the quit: the
// program's last step gives up on the load after a while, says so in one line, and leaves the
// loading thread where it is.
TEST_F(MusicSynthLoadTest, QuittingDoesNotWaitForASynthesiserThatNeverComes) {
    testsupport::SynthGate gate;
    kuMusic::Play("SONG.MID", 1);
    ASSERT_TRUE(gate.WaitForLoad());
    kuSystem::Quit();
    testing::internal::CaptureStderr();
    plat::FinishMidiSynthLoad();
    EXPECT_FALSE(gate.Returned());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "sample-game: the MIDI synthesiser is still reading its soundfont; the game ends without it\n");
    EXPECT_EQ(Mode(), "closed");
}

// Only a regular file (or a link to one) is taken as the soundfont: opening anything else to read
// it could block for ever (a FIFO without a writer) or read what is no soundfont at all.
TEST(SoundfontTest, OnlyARegularFileIsTakenAsTheSoundfont) {
    testsupport::ScratchFolder folder;
    const std::string soundfont = folder.Path("real.sf2");
    testsupport::WriteFile(soundfont, {'R', 'I', 'F', 'F'});
    const std::string fifo = folder.Path("fifo.sf2");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string dir = folder.Path("folder.sf2");
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    const std::string link = folder.Path("link.sf2");
    ASSERT_EQ(symlink(soundfont.c_str(), link.c_str()), 0);
    const std::string missing = folder.Path("missing.sf2");
    struct Case {
        const char* what;
        std::vector<const char*> candidates;
        const char* chosen;
    };
    const Case cases[] = {
        {"a FIFO", {fifo.c_str(), soundfont.c_str()}, soundfont.c_str()},
        {"a folder", {dir.c_str(), soundfont.c_str()}, soundfont.c_str()},
        {"a device", {"/dev/null", soundfont.c_str()}, soundfont.c_str()},
        {"a missing file", {missing.c_str(), soundfont.c_str()}, soundfont.c_str()},
        {"a link to a soundfont", {link.c_str(), soundfont.c_str()}, link.c_str()},
        {"nothing regular", {fifo.c_str(), dir.c_str(), "/dev/null", missing.c_str()}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(plat::midi_internal::ChooseSoundfont(c.candidates), c.chosen);
    }
}

// A damaged soundfont, read by the real synthesiser library, is reported in the program's one line
// naming it: nothing of the library's own error lines or its toolkit's messages reaches the terminal.
TEST_F(MusicTest, ADamagedSoundfontIsOneLineOfTheProgramsOwn) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"cut off", {'R', 'I', 'F', 'F', 0x10, 0, 0, 0, 's', 'f', 'b', 'k', 'L', 'I', 'S', 'T', 0x40, 0, 0, 0, 'I', 'N'}},
        {"not a soundfont", {'t', 'e', 'x', 't', '\n'}},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string soundfont = folder.Path("damaged.sf2");
        testsupport::WriteFile(soundfont, c.bytes);
        plat::headless::SetMidiSynthesis(true);
        plat::headless::SetMidiSynthLoader([soundfont](int rate, const char*& whyNot) {
            return plat::midi_internal::CreateSynthWith(rate, soundfont.c_str(), whyNot);
        });
        testing::internal::CaptureStderr();
        kuMusic::Play("SONG.MID", 1);
        plat::headless::WaitForMidiSynth();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "sample-game: the General MIDI soundfont " + soundfont + " cannot be read; the music stays silent\n");
        kuMusic::Stop();
        plat::headless::SetMidiSynthLoader(nullptr);
        plat::headless::SetMidiSynthesis(false);
    }
}

// No synthesiser to be had: one line says why, and the music keeps its time without sound, so that
// the pieces still end and loop as the engine expects. It is not tried again.
TEST_F(MusicSynthLoadTest, ASynthesiserThatCannotBeMadeLeavesTheMusicSilentWithOneLine) {
    testsupport::SynthGate gate;
    testing::internal::CaptureStderr();
    kuMusic::Play("SONG.MID", 1);
    ASSERT_TRUE(gate.WaitForLoad());
    gate.Open("no soundfont here");
    plat::headless::WaitForMidiSynth();
    EXPECT_EQ(Loudest(OneSecond - 1), 0);
    EXPECT_EQ(Pump(), 0);
    PullAudio(1);
    EXPECT_EQ(Pump(), 1);
    EXPECT_EQ(Mode(), "playing");
    plat::StartMidiSynthLoad();
    kuMusic::Play("SONG.MID", 1);
    EXPECT_EQ(Loudest(OneSecond / 4), 0);
    EXPECT_EQ(gate.Calls(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "sample-game: no soundfont here; the music stays silent\n");
}

// Made ahead (as the real game does behind its title), the synthesiser is there for the first
// piece, which starts at once; and only where music would sound through it is it made at all.
TEST_F(MusicSynthLoadTest, TheSynthesiserIsMadeAheadOnlyWhereMusicWouldSoundThroughIt) {
    struct Case {
        const char* what;
        bool synthesis;
        bool device;
        int loads;
    };
    for (const Case& c : {Case{"synthesis and a sound card", true, true, 1},
                          Case{"headless, synthesis not asked for", false, true, 0},
                          Case{"no sound card", true, false, 0}}) {
        SCOPED_TRACE(c.what);
        testsupport::SynthGate gate;
        plat::headless::SetMidiSynthesis(c.synthesis);
        plat::headless::SetAudioDevice(c.device);
        plat::StartMidiSynthLoad();
        if (c.loads) {
            ASSERT_TRUE(gate.WaitForLoad());
        }
        gate.Open();
        plat::headless::WaitForMidiSynth();
        kuMusic::Play("SONG.MID", 1);
        EXPECT_EQ(Mode(), "playing");
        if (c.device) {
            EXPECT_EQ(Loudest(OneSecond / 4) > Heard, c.loads > 0);
        }
        plat::headless::WaitForMidiSynth();
        EXPECT_EQ(gate.Calls(), c.loads);
        kuMusic::Stop();
        plat::headless::SetAudioDevice(true);
    }
}

}  // namespace
