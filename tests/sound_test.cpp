// Sound objects: loading WAVE files, the copy selector, playback, the setters as heard in the
// mixed output, the echo, reloads and the output format.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/sound/sound.h"
#include "engine/system/system.h"
#include "platform/audio.h"
#include "memory_limit.h"
#include "platform/headless_audio.h"
#include "wave_fixtures.h"

namespace {

using plat::headless::LiveSoundBuffers;
using plat::headless::PullAudio;
using wavefix::Bytes;
using wavefix::Chunk;
using wavefix::FmtBody;
using wavefix::Format;
using wavefix::Riff;

// ---- WAVE files ----------------------------------------------------------------------------------

struct WaveCase {
    const char* label;
    Bytes file;
    // Whether ReadWaveFile should return 0 and LoadObject should make an object; when false, both
    // outputs must come back empty and the load must show the not-found box.
    bool readable;
    // The size of the format block the reader hands back, checked only for readable cases: 18 for
    // every plain PCM case here, even those whose fmt chunk has 16 bytes, and 40 for the
    // extensible one.
    size_t formatSize = 0;
    // The samples the reader must return, without any pad byte that follows an odd-sized data
    // chunk.
    Bytes data = {};
};

// n bytes of the pattern i*37+5 taken modulo 256 (5, 42, 79, ...), so a shifted, cut or padded
// copy of the samples never compares equal.
Bytes Samples(size_t n) {
    Bytes out(n);
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(i * 37 + 5);
    return out;
}

std::vector<WaveCase> WaveCases() {
    const Format mono8{1, 1, 11025, 8};
    const Format stereo16{1, 2, 22050, 16};
    // 101 bytes makes the data chunk odd, so a pad byte follows it in the file; the reader must
    // still return exactly 101 bytes.
    const Bytes odd = Samples(101);
    const Bytes even = Samples(400);
    Format ext{0xFFFE, 2, 44100, 16};
    // A RIFF holding only a fmt chunk, for the "no data chunk" case.
    Bytes noDataEnd = Riff({{"fmt ", FmtBody(stereo16)}});
    Bytes shortFmt = FmtBody(stereo16);
    // Cut to 14 bytes, under the 16 bytes a format's fixed fields take.
    shortFmt.resize(14);
    // An extensible format whose extra size (22) runs past its 18-byte chunk.
    Bytes cut = FmtBody(ext, {});
    // With an empty extension FmtBody gives an 18-byte body whose bytes 16 and 17 hold the extra
    // size; setting the low byte to 22 makes it claim bytes the chunk does not have.
    cut[16] = 22;
    // A "data" chunk that claims 1000 bytes where 40 follow, inside a RIFF size that is right.
    Bytes shortData = Riff({{"fmt ", FmtBody(stereo16)}, {"data", Samples(40)}});
    // The data chunk comes last and its 40 samples need no pad, so its 4-byte size field starts 44
    // bytes from the end; its low two bytes become E8 03.
    shortData[shortData.size() - 44] = 0xE8;  // size 1000 = 0x3E8
    shortData[shortData.size() - 43] = 0x03;

    // Readable cases name their expected format size and data; refused cases leave both at their
    // empty defaults.
    return {
        {"8-bit mono, odd data with its pad", Riff({{"fmt ", FmtBody(mono8)}, {"data", odd}}), true, 18, odd},
        {"16-bit stereo", Riff({{"fmt ", FmtBody(stereo16)}, {"data", even}}), true, 18, even},
        {"PCM with an 18-byte fmt chunk", Riff({{"fmt ", FmtBody(stereo16, {}, true)}, {"data", even}}), true, 18,
         even},
        {"extensible PCM", Riff({{"fmt ", FmtBody(ext, wavefix::ExtensiblePcm(16, 3))}, {"data", even}}), true, 40,
         even},
        {"data before fmt", Riff({{"data", even}, {"fmt ", FmtBody(stereo16)}}), true, 18, even},
        {"odd chunk before data", Riff({{"fmt ", FmtBody(stereo16)}, {"LIST", Samples(3)}, {"data", even}}), true, 18,
         even},
        {"odd chunk without its pad", Riff({{"fmt ", FmtBody(stereo16)}, {"LIST", Samples(3), false}, {"data", even}}),
         false},
        {"fmt under 16 bytes", Riff({{"fmt ", shortFmt}, {"data", even}}), false},
        // A second format chunk is skipped like any other chunk: the first one describes the samples.
        {"second fmt after data",
         Riff({{"fmt ", FmtBody(stereo16)}, {"data", even}, {"fmt ", FmtBody(ext, wavefix::ExtensiblePcm(16, 3))}}),
         true, 18, even},
        {"second fmt before data",
         Riff({{"fmt ", FmtBody(ext, wavefix::ExtensiblePcm(16, 3))}, {"fmt ", FmtBody(mono8)}, {"data", even}}),
         true, 40, even},
        {"second fmt under 16 bytes", Riff({{"fmt ", FmtBody(stereo16)}, {"fmt ", shortFmt}, {"data", even}}), true, 18,
         even},
        {"first fmt under 16 bytes, second whole",
         Riff({{"fmt ", shortFmt}, {"fmt ", FmtBody(stereo16)}, {"data", even}}), false},
        {"extra size past the fmt chunk", Riff({{"fmt ", cut}, {"data", even}}), false},
        {"extensible without its extension", Riff({{"fmt ", FmtBody(ext, Bytes{})}, {"data", even}}), false},
        {"data past the end of the file", shortData, false},
        {"RIFF size past the end of the file", Riff({{"fmt ", FmtBody(stereo16)}, {"data", even}}, "WAVE", 100), false},
        {"RIFF size that leaves out the data", Riff({{"fmt ", FmtBody(stereo16)}, {"data", even}}, "WAVE", -408),
         false},
        {"no data chunk", noDataEnd, false},
        {"0 channels", Riff({{"fmt ", FmtBody({1, 0, 22050, 16, 44100, 4})}, {"data", even}}), false},
        {"0 bytes per second", Riff({{"fmt ", FmtBody({1, 2, 22050, 16, 0, -1})}, {"data", even}}), false},
        {"0 block align", Riff({{"fmt ", FmtBody({1, 2, 22050, 16, -1, 0})}, {"data", even}}), false},
        {"0 samples per second", Riff({{"fmt ", FmtBody({1, 2, 0, 16, 4, 4})}, {"data", even}}), false},
        {"form type not WAVE", Riff({{"fmt ", FmtBody(stereo16)}, {"data", even}}, "AVI "), false},
        {"not RIFF at all", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96}, false},
        {"truncated header", Bytes{'R', 'I', 'F', 'F', 4, 0}, false},
        {"empty file", Bytes{}, false},
    };
}

TEST_F(SoundTest, WaveFilesAreReadOrRefusedAsTheirChunksSay) {
    // Each case is checked twice, once by reading the file directly and once by loading it as an
    // object with two copies.
    for (const WaveCase& c : WaveCases()) {
        SCOPED_TRACE(c.label);
        WriteWave("CASE.WAV", c.file);
        Bytes format, data;
        const int result = kuSound::ReadWaveFile(folder.Path("CASE.WAV").c_str(), format, data);
        // ReadWaveFile returns 0 for a file it takes and 1 for one it refuses here; files too
        // large for a buffer give WaveTooLarge instead, in a later test.
        EXPECT_EQ(result, c.readable ? 0 : 1);
        if (c.readable) {
            EXPECT_EQ(format.size(), c.formatSize);
            EXPECT_EQ(data, c.data);
        } else {
            EXPECT_TRUE(format.empty());
            EXPECT_TRUE(data.empty());
        }

        // Cleared so that only the boxes of this load are compared.
        plat::headless::ClearMessageBoxes();
        const int object = kuSound::LoadObject("CASE.WAV", 2);
        if (c.readable) {
            ASSERT_GE(object, 0);
            EXPECT_EQ(SoundObjectTable[object].bufferCount, 2);
            // Each copy's buffer holds exactly the samples, so an odd chunk's pad byte never
            // reaches the buffer.
            EXPECT_EQ(Buffer(object, 0)->Size(), c.data.size());
            EXPECT_TRUE(BoxTexts().empty());
            kuSound::ReleaseObject(object);
        } else {
            EXPECT_EQ(object, -1);
            // A file that exists but is refused gives the same box as a missing file, with the
            // full path on its own line.
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{"kuSound::LoadObject : WAVEリソースが見つかりません\n" +
                                                           folder.Path("CASE.WAV")});
        }
        // After a release or a refusal nothing may be left, so every case starts from an empty
        // table.
        EXPECT_EQ(ObjectsInUse(), 0);
        EXPECT_EQ(LiveSoundBuffers(), 0);
    }
}

TEST_F(SoundTest, TheFormatBlockKeepsTheFileFieldsAndExtraBytes) {
    const Bytes extra = wavefix::ExtensiblePcm(12, 3);
    // A 32000 Hz 16-bit stereo extensible format whose extension comes from ExtensiblePcm(12, 3).
    WriteWave("EXT.WAV", Riff({{"fmt ", FmtBody({0xFFFE, 2, 32000, 16}, extra)}, {"data", Samples(64)}}));
    Bytes format, data;
    ASSERT_EQ(kuSound::ReadWaveFile(folder.Path("EXT.WAV").c_str(), format, data), 0);
    plat::WaveFormat parsed;
    // The block the reader returns must parse as a whole format, fixed fields and extension
    // together.
    ASSERT_TRUE(plat::ParseWaveFormat(format.data(), format.size(), parsed));
    EXPECT_EQ(parsed.formatTag, 0xFFFE);
    EXPECT_EQ(parsed.channels, 2);
    EXPECT_EQ(parsed.samplesPerSec, 32000u);
    // 32000 frames a second, times 2 channels, times 2 bytes each, is 128000.
    EXPECT_EQ(parsed.avgBytesPerSec, 128000u);
    EXPECT_EQ(parsed.extraSize, 22);
    EXPECT_EQ(parsed.subFormatTag, 1);
    // The first 18 bytes are the fixed fields and the extra size; everything after them is the
    // extension exactly as the file held it.
    EXPECT_EQ(Bytes(format.begin() + 18, format.end()), extra);
}

// Waves the reader takes but no buffer can hold, and a buffer that cannot be made part way
// through the copies: the load fails with the buffer box naming the file, and keeps nothing.
TEST_F(SoundTest, AFailedBufferLeavesNoObjectAndNoBuffer) {
    struct Case {
        const char* label;
        Bytes file;
        int failAt;  // the copy whose buffer the machine refuses, or -1
    };
    // The first five files are ones the reader takes but no buffer accepts. The last is a good
    // file whose third copy the device refuses after two buffers already exist.
    const Case cases[] = {
        {"24-bit samples", Riff({{"fmt ", FmtBody({1, 1, 44100, 24})}, {"data", Samples(300)}}), -1},
        {"float samples", Riff({{"fmt ", FmtBody({3, 1, 44100, 32}, {})}, {"data", Samples(400)}}), -1},
        {"three channels", Riff({{"fmt ", FmtBody({1, 3, 44100, 16})}, {"data", Samples(600)}}), -1},
        {"rate below 100 Hz", Riff({{"fmt ", FmtBody({1, 1, 50, 16})}, {"data", Samples(600)}}), -1},
        {"two bytes of data", Riff({{"fmt ", FmtBody({1, 1, 44100, 16})}, {"data", Samples(2)}}), -1},
        {"third copy refused", Riff({{"fmt ", FmtBody({1, 1, 44100, 16})}, {"data", Samples(600)}}), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WriteWave("BAD.WAV", c.file);
        plat::headless::ClearMessageBoxes();
        // The headless device refuses the buffer of copy failAt; -1 refuses none.
        plat::headless::FailSoundBufferCreation(c.failAt);
        EXPECT_EQ(kuSound::LoadObject("BAD.WAV", 4), -1);
        // Reset at once, so that the refusal cannot reach later cases or tests.
        plat::headless::FailSoundBufferCreation(-1);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"kuSound::LoadObject : サウンドバッファが生成できません\n" +
                                                       folder.Path("BAD.WAV")});
        EXPECT_EQ(ObjectsInUse(), 0);
        // In the third-copy case the buffers already made for copies 0 and 1 must be released too.
        EXPECT_EQ(LiveSoundBuffers(), 0);
    }
}

// A file whose samples no buffer could hold: refused before they are read, with the buffer box
// naming the file, whatever the file claims. The process may take 64 MB more meanwhile, so that an
// allocation of what the file claims is refused at once, and seen: its failure reads the same.
TEST_F(SoundTest, SamplesNoBufferHoldsAreRefusedBeforeTheyAreRead) {
    // DataLimit bounds the memory of the whole process, so the test only runs where that cannot
    // disturb other tests.
    if (!testsupport::InAProcessOfItsOwn()) return;
    struct Case {
        const char* label;
        uint32_t claim;
    };
    // BufferBytesMax + 1 is the smallest claim that is too large; 0xFFFFFF00 comes close to the
    // largest a 32-bit size can hold.
    const Case cases[] = {
        {.label = "a byte more than a buffer holds", .claim = plat::BufferBytesMax + 1},
        {.label = "4 GB", .claim = 0xFFFFFF00},
    };
    // Allows the process only 64 MB (64 << 20 bytes) more, far under either claim, so an attempt
    // to allocate the claimed size would be refused and counted.
    testsupport::DataLimit limit(64 << 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A WAVE header whose data chunk claims c.claim bytes of stereo samples.
        const Bytes head = wavefix::WaveHead({.channels = 2}, c.claim);
        // The file is given its full claimed length without its samples being written, so the
        // claim is not refused merely for running past the end of the file.
        WriteSparse("BIG.WAV", head, head.size() + uint64_t{c.claim});
        // Both outputs start non-empty, so the test also sees that a refusal clears them.
        Bytes format{1}, data{1};
        // If the count of refused allocations rises during the load, the claimed size was
        // allocated before it was checked.
        const int refused = limit.Refused();
        // The too-large result is its own code, distinct from the 1 of an unreadable file.
        EXPECT_EQ(kuSound::ReadWaveFile(folder.Path("BIG.WAV").c_str(), format, data), kuSound::WaveTooLarge);
        EXPECT_TRUE(format.empty());
        EXPECT_TRUE(data.empty());

        plat::headless::ClearMessageBoxes();
        EXPECT_EQ(kuSound::LoadObject("BIG.WAV", 10), -1);
        EXPECT_EQ(limit.Refused(), refused) << "an allocation was tried";
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"kuSound::LoadObject : サウンドバッファが生成できません\n" +
                                                       folder.Path("BIG.WAV")});
        EXPECT_EQ(ObjectsInUse(), 0);
        EXPECT_EQ(LiveSoundBuffers(), 0);
    }
    // The edge of the rule every loader asks: a buffer's worth is a sound, a byte more is not.
    EXPECT_TRUE(SoundDataFits(plat::BufferBytesMax));
    EXPECT_FALSE(SoundDataFits(uint64_t{plat::BufferBytesMax} + 1));
}

// Samples a buffer holds, but more than the memory left, in one block or in the copies: the load
// fails as a buffer that cannot be made does, and the program goes on.
TEST_F(SoundTest, MemoryThatRunsOutForASoundIsThatSoundsFailure) {
    // Where a refused allocation ends the process instead of throwing, these failures cannot be
    // observed.
    if (!testsupport::RefusedAllocationsThrow) GTEST_SKIP() << "a refused allocation ends the program here";
    if (!testsupport::InAProcessOfItsOwn()) return;
    struct Case {
        const char* label;
        uint32_t bytes;
        int mix;
    };
    // 96 MB of samples is over the 32 MB bound in one block. 6 MB fits, but ten copies of it make
    // 60 MB, so the failure comes while the copies are being made.
    const Case cases[] = {
        {.label = "the samples", .bytes = 96u << 20, .mix = 1},
        {.label = "the copies", .bytes = 6u << 20, .mix = 10},
    };
    testsupport::DataLimit limit(32 << 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A default-format header claiming c.bytes of samples; the file is then extended to its
        // full length.
        const Bytes head = wavefix::WaveHead({}, c.bytes);
        WriteSparse("BIG.WAV", head, head.size() + uint64_t{c.bytes});
        plat::headless::ClearMessageBoxes();
        EXPECT_EQ(kuSound::LoadObject("BIG.WAV", c.mix), -1);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"kuSound::LoadObject : サウンドバッファが生成できません\n" +
                                                       folder.Path("BIG.WAV")});
        EXPECT_EQ(ObjectsInUse(), 0);
        EXPECT_EQ(LiveSoundBuffers(), 0);
    }
    // The program goes on: a sound that fits is made under the same bound.
    WriteWave("OK.WAV", wavefix::Wave({}, wavefix::Constant16(100, 1)));
    EXPECT_GE(kuSound::LoadObject("OK.WAV", 10), 0);
}

TEST_F(SoundTest, LoaderRefusalsTakeNothing) {
    WriteWave("OK.WAV", wavefix::Wave({}, wavefix::Constant16(100, 1)));
    // 31 characters, one over the 30 a name may have.
    const std::string longName(31, 'A');
    struct Case {
        const char* label;
        std::string name;
        int mix;
        std::string box;
    };
    // The mix count may range from -10 to 10. Only the not-found case appends a path.
    const Case cases[] = {
        {"mix over 10", "OK.WAV", 11, "kuSound::LoadObject : ミックス数が多過ぎます"},
        {"mix under -10", "OK.WAV", -11, "kuSound::LoadObject : ミックス数が多過ぎます"},
        {"name over 30 characters", longName, 1, "kuSound::LoadObject : ファイル名またはリソース名が長すぎます"},
        // Only a file that was looked for is named, on a line of its own.
        {"no such file", "NONE.WAV", 1, "kuSound::LoadObject : WAVEリソースが見つかりません\n" + folder.Path("NONE.WAV")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        plat::headless::ClearMessageBoxes();
        EXPECT_EQ(kuSound::LoadObject(c.name.c_str(), c.mix), -1);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.box});
        EXPECT_EQ(ObjectsInUse(), 0);
        EXPECT_EQ(LiveSoundBuffers(), 0);
    }
}

TEST_F(SoundTest, TheSeventyFirstObjectIsRefusedAndFreedNumbersAreReused) {
    WriteWave("OK.WAV", wavefix::Wave({}, wavefix::Constant16(10, 1)));
    // The table fills with numbers from 0 upward in order.
    for (int i = 0; i < SoundObjectCount; ++i) ASSERT_EQ(kuSound::LoadObject("OK.WAV", 1), i);
    EXPECT_EQ(kuSound::LoadObject("OK.WAV", 1), -1);
    // The box for a full table names no file.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"kuSound::LoadObject : オブジェクト数が多過ぎます"});
    // Each object has one copy, hence one buffer.
    EXPECT_EQ(LiveSoundBuffers(), SoundObjectCount);
    // Freeing 17 makes it the only free number, and the next load takes it.
    kuSound::ReleaseObject(17);
    EXPECT_EQ(kuSound::LoadObject("OK.WAV", 1), 17);
}

// A file named Shot.wav in a lowercase folder is found by an uppercase request that uses a
// backslash.
TEST_F(SoundTest, FileNamesMatchInAnyCaseAndInSubfolders) {
    std::filesystem::create_directories(folder.Root() / "se");
    testsupport::WriteFile((folder.Root() / "se" / "Shot.wav").string(), wavefix::Wave({}, wavefix::Constant16(10, 1)));
    const int object = kuSound::LoadObject("SE\\SHOT.WAV", 1);
    ASSERT_GE(object, 0);
    // The object keeps the name as it was asked for, not as it is on disk.
    EXPECT_STREQ(SoundObjectTable[object].name, "SE\\SHOT.WAV");
}

// ---- The copy selector ---------------------------------------------------------------------------

TEST_F(SoundTest, FivePlaysOnFourCopiesRestartTheFirstCopy) {
    // Four copies of 44100 frames, each of value 1000.
    const int object = LoadConstant("LONG.WAV", 4, 44100, 1000);
    ASSERT_GE(object, 0);
    // Five plays with the next-copy selector, 100 output frames after each.
    for (int k = 0; k < 5; ++k) {
        kuSound::Play(object, -1);
        PullAudio(100);
    }
    // Copy 0 started again with the fifth play; the others have run since their own play.
    const uint32_t expected[4] = {100 * 2, 400 * 2, 300 * 2, 200 * 2};
    for (int copy = 0; copy < 4; ++copy) {
        EXPECT_TRUE(Playing(object, copy));
        EXPECT_EQ(Cursor(object, copy), expected[copy]) << "copy " << copy;
    }
    // The selector goes round 0, 1, 2, 3, 0, so the next copy is 1.
    EXPECT_EQ(SoundObjectTable[object].nextBuffer, 1);
    const std::vector<int16_t> out = PullAudio(1);
    // All four copies play the value 1000 at full volume, summing to 4000.
    EXPECT_EQ(out[0], 4000);  // the four copies together
}

TEST_F(SoundTest, EveryPlayRestartsItsCopyFromTheBeginning) {
    const int object = LoadConstant("LONG.WAV", 2, 44100, 1000);
    kuSound::Play(object, 1);
    PullAudio(500);
    // 500 frames at two bytes each.
    EXPECT_EQ(Cursor(object, 1), 1000u);
    kuSound::Play(object, 1);
    // Both Play and PlayLoop rewind a copy that is already playing.
    EXPECT_EQ(Cursor(object, 1), 0u);
    kuSound::PlayLoop(object, 1);
    EXPECT_EQ(Cursor(object, 1), 0u);
    // Addressing copy 1 never starts copy 0.
    EXPECT_FALSE(Playing(object, 0));
}

TEST_F(SoundTest, TheCopySelectorAddressesOneCopyTheNextOrAll) {
    struct Case {
        const char* label;
        int mix;
        int which;
        std::vector<bool> playing;
        int nextBuffer;
        int echoStep;
    };
    // A number of 0 or more picks that copy, and one past the copies picks nothing. Any negative
    // other than -2 means the next copy. -2 also starts an echo, but only when the mix was
    // positive and there is more than one copy; otherwise echoStep is -1 from the load. With one
    // copy the next copy wraps back to 0.
    const Case cases[] = {
        {"a copy by number", 4, 2, {false, false, true, false}, 0, 0},
        {"a number past the copies", 4, 4, {false, false, false, false}, 0, 0},
        {"-1: the next copy", 4, -1, {true, false, false, false}, 1, 0},
        {"-5: the next copy", 4, -5, {true, false, false, false}, 1, 0},
        {"-2: the next copy and an echo", 4, -2, {true, false, false, false}, 1, 1},
        {"-2 with a negative mix: no echo", -4, -2, {true, false, false, false}, 1, -1},
        {"-2 with one copy: no echo", 1, -2, {true}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const int object = LoadConstant("LONG.WAV", c.mix, 44100, 1000);
        ASSERT_GE(object, 0);
        kuSound::Play(object, c.which);
        for (size_t copy = 0; copy < c.playing.size(); ++copy)
            EXPECT_EQ(Playing(object, static_cast<int>(copy)), c.playing[copy]);
        EXPECT_EQ(SoundObjectTable[object].nextBuffer, c.nextBuffer);
        EXPECT_EQ(SoundObjectTable[object].echoStep, c.echoStep);
        kuSound::ReleaseObject(object);
    }
}

TEST_F(SoundTest, CallsOnNoObjectOrAFreeOneDoNothing) {
    const int object = LoadConstant("LONG.WAV", 2, 44100, 1000);
    // -1 and 1000 lie outside the table, 1 and 69 are free slots, and 70 is one past the end. None
    // of them changes the loaded object.
    for (int bad : {-1, 1, 69, 70, 1000}) {
        kuSound::Play(bad, -1);
        kuSound::PlayLoop(bad, 0);
        kuSound::SetVolume(bad, -10, -1);
        kuSound::Pause(bad, -1);
        kuSound::Stop(bad, -1);
        kuSound::Echo(bad, 0, 3, 10);
        // GetPosition reports 0 for an object that does not exist.
        EXPECT_EQ(kuSound::GetPosition(bad), 0u);
    }
    EXPECT_FALSE(Playing(object, 0));
    EXPECT_FALSE(Playing(object, 1));
    // A mix of 0 gives an object with no copies: it plays nothing.
    const int empty = LoadConstant("EMPTY.WAV", 0, 100, 1);
    ASSERT_GE(empty, 0);
    kuSound::Play(empty, -1);
    kuSound::Play(empty, -2);
    EXPECT_EQ(SoundObjectTable[empty].bufferCount, 0);
    // With no copies, neither selector produces any sound.
    EXPECT_EQ(PullAudio(1)[0], 0);
}

TEST_F(SoundTest, SettersFollowTheSelector) {
    const int object = LoadConstant("LONG.WAV", 4, 44100, 1000);
    // Play with -1 used copy 0, so the next copy is now 1.
    kuSound::Play(object, -1);  // the next copy is now 1
    // For the setters -2 addresses only the next copy. Volume is given in dB and kept in
    // hundredths: -10 becomes -1000.
    kuSound::SetVolume(object, -10, -2);
    // Pan is given in hundredths of its range and kept times 100: 20 becomes 2000.
    kuSound::SetPan(object, 20, 3);
    kuSound::SetPan(object, 20, 4);  // past the copies: nothing
    int32_t v = 0;
    for (int copy = 0; copy < 4; ++copy) {
        EXPECT_EQ(SoundObjectTable[object].copies[copy].volume, copy == 1 ? -1000 : 0);
        Buffer(object, copy)->GetVolume(&v);
        // The stored value and the value the buffer reports must agree.
        EXPECT_EQ(v, copy == 1 ? -1000 : 0);
        EXPECT_EQ(SoundObjectTable[object].copies[copy].pan, copy == 3 ? 2000 : 0);
    }
    // For the setters -1 addresses every copy.
    kuSound::SetVolume(object, -3, -1);
    for (int copy = 0; copy < 4; ++copy) EXPECT_EQ(SoundObjectTable[object].copies[copy].volume, -300);
}

TEST_F(SoundTest, SettersStayWithinTheirLimits) {
    enum Which { Frequency, Pan, Volume };
    struct Case {
        const char* label;
        void (*op)(int, int, int);
        int value;
        Which which;
        int64_t expected;
    };
    // Frequency moves in steps of 100 Hz and is held between 100 and 100000; SetFrequency counts
    // from the base rate, AddFrequency from the current one. From 22000, -220 steps reach 0 and
    // are held at 100, and +1000 steps reach 122000 and are held at 100000. Volume is held between
    // -10000 and 0, and pan between -10000 and 10000.
    const Case cases[] = {
        {"AddFrequency far below", kuSound::AddFrequency, -100000, Frequency, 100},
        {"AddFrequency below by a little", kuSound::AddFrequency, -220, Frequency, 100},
        {"AddFrequency above", kuSound::AddFrequency, 1000, Frequency, 100000},
        {"AddFrequency inside", kuSound::AddFrequency, 10, Frequency, 23000},
        {"SetFrequency below", kuSound::SetFrequency, -300, Frequency, 100},
        {"SetFrequency inside", kuSound::SetFrequency, 20, Frequency, 24000},
        {"AddVolume above 0", kuSound::AddVolume, 5, Volume, 0},
        {"SetVolume below -100 dB", kuSound::SetVolume, -150, Volume, -10000},
        {"AddPan past the right", kuSound::AddPan, 150, Pan, 10000},
        {"SetPan past the left", kuSound::SetPan, -101, Pan, -10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // One copy of 100 silent frames at 22000 Hz.
        const int object = LoadConstant("LONG.WAV", 1, 100, 0, 22000);
        ASSERT_EQ(SoundObjectTable[object].baseFrequency, 22000u);
        c.op(object, c.value, 0);
        const SoundCopy& copy = SoundObjectTable[object].copies[0];
        uint32_t hz = 0;
        int32_t level = 0;
        // Each setter is checked both in the copy's record and in what its buffer reports.
        switch (c.which) {
            case Frequency:
                Buffer(object, 0)->GetFrequency(&hz);
                EXPECT_EQ(copy.frequency, static_cast<uint32_t>(c.expected));
                EXPECT_EQ(hz, static_cast<uint32_t>(c.expected));
                break;
            case Pan:
                Buffer(object, 0)->GetPan(&level);
                EXPECT_EQ(copy.pan, c.expected);
                EXPECT_EQ(level, c.expected);
                break;
            case Volume:
                Buffer(object, 0)->GetVolume(&level);
                EXPECT_EQ(copy.volume, c.expected);
                EXPECT_EQ(level, c.expected);
                break;
        }
        kuSound::ReleaseObject(object);
    }
}

// ---- What is heard -------------------------------------------------------------------------------

TEST_F(SoundTest, VolumeAndPanScaleTheMixedSamples) {
    struct Case {
        const char* label;
        int volumeDb;
        int pan;  // hundredths of the range
        double left, right;
    };
    // A level in hundredths of a dB scales amplitude by 10^(level/2000), so -600 gives about
    // 0.501. A pan of 5000 lowers the opposite side by 50 dB, about 0.00316.
    const double minus6 = std::pow(10.0, -600 / 2000.0);
    const double pan50 = std::pow(10.0, -5000 / 2000.0);
    // A positive pan lowers the left side and a negative one the right. -100 dB is the floor of
    // -10000, which is heard as exact silence.
    const Case cases[] = {
        {"full", 0, 0, 1, 1},
        {"-6 dB", -6, 0, minus6, minus6},
        {"-100 dB is silence", -100, 0, 0, 0},
        {"full left", 0, -100, 1, 0},
        {"half right", 0, 50, pan50, 1},
        {"-6 dB half left", -6, -50, minus6, minus6 * pan50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // 4000 frames of 16000, mono, so both sides start equal.
        const int object = LoadConstant("DC.WAV", 1, 4000, 16000);
        kuSound::SetVolume(object, c.volumeDb, 0);
        kuSound::SetPan(object, c.pan, 0);
        kuSound::Play(object, 0);
        const std::vector<int16_t> out = PullAudio(64);
        // Output is interleaved left and right, so indexes 100 and 101 are frame 50, well inside
        // the sound; the tolerance of 2 allows for rounding.
        EXPECT_NEAR(out[100], 16000 * c.left, 2.0);
        EXPECT_NEAR(out[101], 16000 * c.right, 2.0);
        kuSound::ReleaseObject(object);
    }
}

// A 1000-frame sound lasts 1000 frames at its own rate: at the output's 44100 Hz that is
// 44100 × 1000 / frequency output frames.
TEST_F(SoundTest, FrequencySetsHowLongTheSoundLasts) {
    struct Case {
        int steps;  // SetFrequency's argument, from 22000 Hz
        uint32_t hz;
    };
    // Each step is 100 Hz from 22000: 220 steps give 44000, -110 give 11000, and 660 give 88000.
    const Case cases[] = {{0, 22000}, {220, 44000}, {-110, 11000}, {660, 88000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        // 1000 frames of 12000 at 22000 Hz.
        const int object = LoadConstant("DC.WAV", 1, 1000, 12000, 22000);
        kuSound::SetFrequency(object, c.steps, 0);
        kuSound::Play(object, 0);
        const std::vector<int16_t> out = PullAudio(5000);
        int sounding = 0;
        // Counts the output frames whose left sample is sounding.
        for (size_t i = 0; i < out.size(); i += 2) sounding += out[i] != 0 ? 1 : 0;
        // At 88000 Hz, for example, 44100 × 1000 / 88000 gives about 501 frames.
        EXPECT_NEAR(sounding, 44100.0 * 1000 / c.hz, 2.0);
        // A sound played once ends by itself when it runs out.
        EXPECT_FALSE(Playing(object, 0));
        kuSound::ReleaseObject(object);
    }
}

TEST_F(SoundTest, TheMixSaturatesInsteadOfWrapping) {
    const int up = LoadConstant("UP.WAV", 2, 1000, 30000);
    const int down = LoadConstant("DOWN.WAV", 2, 1000, -30000);
    kuSound::Play(up, 0);
    kuSound::Play(up, 1);
    std::vector<int16_t> out = PullAudio(8);
    // Two copies of 30000 sum to 60000, held at 32767.
    EXPECT_EQ(out[0], 32767);
    // Both copies of the rising sound are stopped, so they do not cancel the falling one.
    kuSound::Stop(up, -1);
    kuSound::Play(down, 0);
    kuSound::Play(down, 1);
    out = PullAudio(8);
    // -60000 is held at -32768; index 1 is the right side of frame 0.
    EXPECT_EQ(out[1], -32768);
}

TEST_F(SoundTest, EightBitAndStereoSamplesReachTheirSides) {
    Bytes samples;
    for (int i = 0; i < 100; ++i) {
        // 8-bit samples are unsigned around 128 and are scaled by 256, so +64 is heard as 16384.
        samples.push_back(0xC0);  // left: +64 of 128
        samples.push_back(0x40);  // right: -64
    }
    WriteWave("ST8.WAV", wavefix::Wave({1, 2, 44100, 8}, samples));
    const int object = kuSound::LoadObject("ST8.WAV", 1);
    kuSound::Play(object, 0);
    const std::vector<int16_t> out = PullAudio(10);
    // Frame 5, well inside the sound.
    EXPECT_EQ(out[10], 16384);
    EXPECT_EQ(out[11], -16384);
}

TEST_F(SoundTest, PauseKeepsThePlaceAndResumesThere) {
    const int object = LoadConstant("LONG.WAV", 2, 44100, 1000);
    kuSound::PlayLoop(object, 0);
    PullAudio(300);
    kuSound::Pause(object, 0);
    EXPECT_FALSE(Playing(object, 0));
    // The place is kept in bytes: 300 frames × 2.
    EXPECT_EQ(SoundObjectTable[object].copies[0].pausePosition, 600u);
    PullAudio(300);
    // The second Pause resumes at the kept place, and the copy loops again because it was started
    // with PlayLoop.
    kuSound::Pause(object, 0);
    EXPECT_TRUE(Playing(object, 0));
    EXPECT_EQ(Cursor(object, 0), 600u);
    uint32_t status = 0;
    Buffer(object, 0)->GetStatus(&status);
    EXPECT_TRUE(status & plat::StatusLooping);
    // With every copy addressed, each toggles by itself: the idle copy starts from 0.
    kuSound::Pause(object, -1);
    EXPECT_FALSE(Playing(object, 0));
    EXPECT_TRUE(Playing(object, 1));
    EXPECT_EQ(Cursor(object, 1), 0u);
}

TEST_F(SoundTest, StopRewindsAndEndsAnEcho) {
    const int object = LoadConstant("LONG.WAV", 3, 44100, 1000);
    // Three copies and a positive mix, so -2 starts an echo.
    kuSound::Play(object, -2);
    PullAudio(100);
    EXPECT_EQ(SoundObjectTable[object].echoStep, 1);
    kuSound::Stop(object, -1);
    EXPECT_FALSE(Playing(object, 0));
    EXPECT_EQ(Cursor(object, 0), 0u);
    // Stopping every copy rewinds each of them and ends the echo, setting echoStep back to 0.
    EXPECT_EQ(SoundObjectTable[object].echoStep, 0);
}

TEST_F(SoundTest, AnEchoSoundsThreeQuieterCopiesOneDelayApart) {
    const int object = LoadConstant("LONG.WAV", 4, 44100, 1000);
    // Every copy is turned down by 20 dB before the echo starts.
    kuSound::SetVolume(object, -20, -1);
    kuSound::Play(object, -2);
    // The echo starts from reset copies.
    EXPECT_EQ(SoundObjectTable[object].copies[0].volume, 0);
    // Each Echo call counts one frame of 0.05 s, so a delay of 200 is reached every 4 calls (4 ×
    // 0.05 = 0.2 s).
    FrameSeconds = 0.05f;
    std::vector<int> stepsAt;  // calls at which a further copy started
    for (int call = 1; call <= 16; ++call) {
        const int before = SoundObjectTable[object].nextBuffer;
        // Arguments are the delay, the count of further copies, and the dB each one is quieter
        // than the one before.
        kuSound::Echo(object, 200, 3, 10);
        if (SoundObjectTable[object].nextBuffer != before) stepsAt.push_back(call);
    }
    // Three further copies start, one at each delay, and then the echo ends.
    EXPECT_EQ(stepsAt, (std::vector<int>{4, 8, 12}));
    EXPECT_EQ(SoundObjectTable[object].echoStep, 0);
    // Each copy is 10 dB (1000 hundredths) quieter than the one before it.
    const int32_t volumes[4] = {0, -1000, -2000, -3000};
    for (int copy = 0; copy < 4; ++copy) {
        EXPECT_EQ(SoundObjectTable[object].copies[copy].volume, volumes[copy]);
        EXPECT_TRUE(Playing(object, copy));
    }
}

TEST_F(SoundTest, AnEchoWithPanSwingsWithinThirtyHundredths) {
    const int object = LoadConstant("LONG.WAV", 4, 44100, 1000);
    kuSound::Play(object, -2);
    // The echo starts swinging either left or right.
    const int direction = SoundObjectTable[object].echoPanDirection;
    ASSERT_TRUE(direction == 1 || direction == -1);
    // One call of 0.2 s reaches the 200 delay, so each call starts a copy.
    FrameSeconds = 0.2f;
    kuSound::EchoPan(object, 200, 3, 10, 1);  // rate 1 for 0.2 s: 20 hundredths
    EXPECT_FLOAT_EQ(SoundObjectTable[object].echoPan, 20.0f * direction);
    // The copy started takes the current swing, 20 hundredths, times 100.
    EXPECT_EQ(SoundObjectTable[object].copies[1].pan, 2000 * direction);
    kuSound::EchoPan(object, 200, 3, 10, 1);  // 40 is past 30: held there, and turning
    EXPECT_FLOAT_EQ(SoundObjectTable[object].echoPan, 30.0f * direction);
    EXPECT_EQ(SoundObjectTable[object].echoPanDirection, -direction);
    // The swing is held at 30 hundredths and reverses its direction.
    EXPECT_EQ(SoundObjectTable[object].copies[2].pan, 3000 * direction);
}

// ---- Reloads, output format, release -------------------------------------------------------------

TEST_F(SoundTest, ReloadAllKeepsNumbersAndSettings) {
    // Object 0 holds one buffer. Object 1 has a negative mix of 3: three copies, but no echo.
    LoadConstant("A.WAV", 1, 100, 1);
    const int object = LoadConstant("B.WAV", -3, 100, 2, 22000);
    kuSound::SetVolume(object, -12, 1);
    kuSound::SetPan(object, 40, 2);
    kuSound::AddFrequency(object, 10, 0);
    kuSound::ReloadAll();
    // 1 + 3 buffers are made again.
    EXPECT_EQ(LiveSoundBuffers(), 4);
    EXPECT_STREQ(SoundObjectTable[object].name, "B.WAV");
    EXPECT_EQ(SoundObjectTable[object].bufferCount, 3);
    // The mix count given again is the copy count, so the reloaded object can echo.
    EXPECT_EQ(SoundObjectTable[object].echoStep, 0);
    int32_t v = 0;
    uint32_t hz = 0;
    Buffer(object, 1)->GetVolume(&v);
    // -12 dB on copy 1 becomes -1200.
    EXPECT_EQ(v, -1200);
    Buffer(object, 2)->GetPan(&v);
    // A pan of 40 on copy 2 becomes 4000.
    EXPECT_EQ(v, 4000);
    Buffer(object, 0)->GetFrequency(&hz);
    // 22000 + 10 steps of 100 gives 23000; the base rate is not changed.
    EXPECT_EQ(hz, 23000u);
    EXPECT_EQ(SoundObjectTable[object].baseFrequency, 22000u);
}

TEST_F(SoundTest, SelectFormatReloadsOrLeavesObjectsWithoutCopies) {
    const int object = LoadConstant("DC.WAV", 2, 1000, 1000);
    // Switches to mono 8-bit output, and the two copies of the object are made again.
    EXPECT_EQ(kuSound::SelectFormat(1, 22, 8), 1);
    EXPECT_EQ(LiveSoundBuffers(), 2);
    plat::WaveFormat output;
    PrimarySoundBuffer->GetFormat(&output);
    EXPECT_EQ(output.channels, 1);
    EXPECT_EQ(output.bitsPerSample, 8);
    // A mono, 8-bit output: both sides alike, and only the top byte of each sample left.
    kuSound::PanLeft(object, 0);
    kuSound::Play(object, 0);
    std::vector<int16_t> out = PullAudio(4);
    EXPECT_EQ(out[0], out[1]);
    // Panned hard left, the sound is 1000 on the left and 0 on the right; mono output holds their
    // mean, 500, and 8 bits keep only 500 & ~0xFF, which is 256.
    EXPECT_EQ(out[0], (1000 / 2) & ~0xFF);

    // Three channels, 12 bits and a rate of 0 are each refused.
    for (auto [channels, rate, bits] : {std::tuple{3, 44, 16}, std::tuple{2, 44, 12}, std::tuple{2, 0, 16}}) {
        plat::headless::ClearMessageBoxes();
        EXPECT_EQ(kuSound::SelectFormat(channels, rate, bits), 0);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"kuSound::SelectFormat : 再生フォーマットを変更できません"});
    }
    // After a refused change the object is still in use, but it has no buffers.
    EXPECT_EQ(SoundObjectTable[object].inUse, 1);
    EXPECT_EQ(LiveSoundBuffers(), 0);
    kuSound::Play(object, -1);  // no copies: nothing
    // A format that is accepted makes the buffers again.
    EXPECT_EQ(kuSound::SelectFormat(2, 44, 16), 1);
    EXPECT_EQ(LiveSoundBuffers(), 2);
}

TEST_F(SoundTest, PlaySystemSoundWaitsForTheSoundAndReloadsEverything) {
    const int object = LoadConstant("A.WAV", 2, 100, 1);
    // One second of sound: 22050 frames at 22050 Hz.
    WriteWave("DING.WAV", wavefix::Wave({1, 1, 22050, 16}, wavefix::Constant16(22050, 5)));
    const uint64_t slept = plat::headless::TotalSlept();
    kuSound::PlaySystemSound("DING.WAV");
    // The call sleeps at least as long as the sound lasts before returning.
    EXPECT_GE(plat::headless::TotalSlept() - slept, 1000u);
    // Afterwards both copies of the object exist again.
    EXPECT_EQ(LiveSoundBuffers(), 2);
    EXPECT_NE(Buffer(object, 1), nullptr);
}

TEST_F(SoundTest, QuitReleasesEveryBuffer) {
    LoadConstant("A.WAV", 10, 100, 1);
    LoadConstant("B.WAV", 3, 100, 1);
    // 10 + 3 copies, one buffer each.
    ASSERT_EQ(LiveSoundBuffers(), 13);
    kuSystem::Quit();
    EXPECT_EQ(LiveSoundBuffers(), 0);
}

class NoSoundCardTest : public EngineTest {
protected:
    void SetUp() override {
        // Set before the engine starts, so that it starts without an audio device.
        plat::headless::SetAudioDevice(false);
        EngineTest::SetUp();
        StartDisplay();
    }
};

TEST_F(NoSoundCardTest, SoundIsOffWithoutABox) {
    EXPECT_EQ(SoundReady, 0);
    testsupport::WriteFile(folder.Path("A.WAV"), wavefix::Wave({}, wavefix::Constant16(100, 1)));
    // Without a device, loads fail without a box; even a mix of 20 and a missing file give none.
    EXPECT_EQ(kuSound::LoadObject("A.WAV", 2), -1);
    EXPECT_EQ(kuSound::LoadObject("NONE.WAV", 20), -1);
    kuSound::Play(0, -1);
    kuSound::Play(-1, -1);
    // SelectFormat reports success even for a format it would otherwise refuse.
    EXPECT_EQ(kuSound::SelectFormat(3, 1, 1), 1);
    EXPECT_EQ(kuSound::Streaming(), 0);
    kuSound::ReloadAll();
    kuSystem::Quit();
    EXPECT_TRUE(plat::headless::MessageBoxes().empty());
    EXPECT_EQ(LiveSoundBuffers(), 0);
}

class RefusedPriorityTest : public EngineTest {
protected:
    void SetUp() override {
        plat::headless::SetAudioDevice(true);
        // Set before the engine starts, so the device's request for its priority level is refused.
        plat::headless::RefuseSoundPriority(true);
        EngineTest::SetUp();
        StartDisplay();
    }
};

// The device falls back to the normal level; sound works, only the output format stays as it is.
TEST_F(RefusedPriorityTest, SoundWorksButTheFormatCannotChange) {
    EXPECT_EQ(SoundReady, 1);
    testsupport::WriteFile(folder.Path("A.WAV"), wavefix::Wave({}, wavefix::Constant16(100, 7)));
    const int object = kuSound::LoadObject("A.WAV", 1);
    ASSERT_GE(object, 0);
    kuSound::Play(object, 0);
    // A single copy plays at full volume, so the sample value 7 is heard as 7.
    EXPECT_EQ(PullAudio(1)[0], 7);
    // Only the format change fails.
    EXPECT_EQ(kuSound::SelectFormat(2, 44, 16), 0);
}

}  // namespace
