// The sound pack: writing it from a folder, finding entries by name, and streams refilled as
// they play.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/sound/sound.h"
#include "memory_limit.h"
#include "platform/headless_audio.h"
#include "wave_fixtures.h"

namespace {

using plat::headless::LiveSoundBuffers;
using plat::headless::PullAudio;
using wavefix::Bytes;
using wavefix::FmtBody;
using wavefix::Format;
using wavefix::Riff;

struct Entry {
    uint32_t dataSize;
    std::string name;
    Bytes format;
    Bytes data;
};

Bytes ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

uint32_t Le32(const Bytes& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}

std::vector<Entry> Entries(const std::string& path) {
    const Bytes b = ReadAll(path);
    std::vector<Entry> out;
    size_t at = 0;
    while (at < b.size()) {
        Entry e;
        e.dataSize = Le32(b, at);
        at += 4;
        while (b[at]) e.name += static_cast<char>(b[at++]);
        ++at;
        const uint32_t formatSize = Le32(b, at);
        at += 4;
        e.format.assign(b.begin() + at, b.begin() + at + formatSize);
        at += formatSize;
        e.data.assign(b.begin() + at, b.begin() + at + e.dataSize);
        at += e.dataSize;
        out.push_back(e);
    }
    return out;
}

// One entry as the pack stores it.
Bytes EntryBytes(const std::string& name, const Bytes& format, const Bytes& data, int64_t dataSize = -1) {
    Bytes out;
    wavefix::Put(out, static_cast<uint32_t>(dataSize >= 0 ? dataSize : static_cast<int64_t>(data.size())), 4);
    for (char c : name) out.push_back(static_cast<uint8_t>(c));
    out.push_back(0);
    wavefix::Put(out, static_cast<uint32_t>(format.size()), 4);
    out.insert(out.end(), format.begin(), format.end());
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

Bytes Pattern(size_t n, int seed) {
    Bytes out(n);
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>((i * 7 + seed) % 251);
    return out;
}

class SoundPackTest : public SoundTest {
protected:
    // The bytes of the object's first buffer.
    static Bytes BufferBytes(int object) {
        plat::SoundBuffer* buffer = SoundObjectTable[object].copies[0].buffer.get();
        void *p1 = nullptr, *p2 = nullptr;
        uint32_t n1 = 0, n2 = 0;
        EXPECT_EQ(buffer->Lock(0, 0, &p1, &n1, &p2, &n2, plat::LockEntireBuffer), plat::Result::Ok);
        Bytes out(static_cast<uint8_t*>(p1), static_cast<uint8_t*>(p1) + n1);
        buffer->Unlock(p1, n1, p2, n2);
        return out;
    }
    void WritePack(const std::string& name, const std::vector<Bytes>& entries) {
        Bytes all;
        for (const Bytes& e : entries) all.insert(all.end(), e.begin(), e.end());
        testsupport::WriteFile(folder.Path(name), all);
    }
};

TEST_F(SoundPackTest, MakePackWritesEveryWaveOfTheFolderAndLoadPackReadsItBack) {
    std::filesystem::create_directories(folder.Root() / "se");
    const Bytes shot = Pattern(300, 1), boom = Pattern(800, 2);
    const Bytes shotFile = wavefix::Wave({1, 1, 11025, 8}, shot);
    const Bytes boomFile = wavefix::Wave({1, 2, 22050, 16}, boom);
    testsupport::WriteFile((folder.Root() / "se" / "shot.wav").string(), shotFile);
    testsupport::WriteFile((folder.Root() / "se" / "Boom.WAV").string(), boomFile);
    testsupport::WriteFile((folder.Root() / "se" / "readme.txt").string(), Bytes{'h', 'i'});
    testsupport::WriteFile(folder.Path("SOUND.PAK"), Bytes{1, 2, 3});  // an old pack: deleted first

    EXPECT_EQ(kuSound::MakePack("SOUND.PAK", "se", 1), 1);
    const std::vector<Entry> entries = Entries(folder.Path("SOUND.PAK"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "BOOM.WAV");
    EXPECT_EQ(entries[0].dataSize, 800u);
    EXPECT_EQ(entries[0].format, FmtBody({1, 2, 22050, 16}, {}, true));
    EXPECT_EQ(entries[0].data, boom);
    EXPECT_EQ(entries[1].name, "SHOT.WAV");
    EXPECT_EQ(entries[1].format, FmtBody({1, 1, 11025, 8}, {}, true));
    EXPECT_EQ(entries[1].data, shot);

    kuSound::SetPack("SOUND.PAK");
    const int object = kuSound::LoadPack("shot.wav", 3);  // asked in lower case
    ASSERT_GE(object, 0);
    EXPECT_EQ(SoundObjectTable[object].fromPack, 1);
    EXPECT_EQ(SoundObjectTable[object].bufferCount, 3);
    EXPECT_EQ(SoundObjectTable[object].echoStep, 0);
    EXPECT_EQ(SoundObjectTable[object].baseFrequency, 11025u);
    EXPECT_STREQ(SoundObjectTable[object].name, "shot.wav");
    EXPECT_EQ(BufferBytes(object), shot);
    EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

TEST_F(SoundPackTest, MakePackWithoutDeletingAppendsAndTheFirstEntryWins) {
    const Bytes first = Pattern(100, 3), second = Pattern(100, 4);
    WriteWave("A.WAV", wavefix::Wave({1, 1, 8000, 8}, first));
    kuSound::MakePack("P.PAK", "", 1);
    WriteWave("A.WAV", wavefix::Wave({1, 1, 8000, 8}, second));
    kuSound::MakePack("P.PAK", "", 0);
    const std::vector<Entry> entries = Entries(folder.Path("P.PAK"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, entries[1].name);
    kuSound::SetPack("P.PAK");
    const int object = kuSound::LoadPack("A.WAV", 1);
    ASSERT_GE(object, 0);
    EXPECT_EQ(BufferBytes(object), first);
}

TEST_F(SoundPackTest, EntriesAreSkippedByTheirOwnSizes) {
    const Format ext{0xFFFE, 2, 44100, 16};
    const Bytes extFormat = FmtBody(ext, wavefix::ExtensiblePcm(16, 3));
    const Bytes plain = FmtBody({1, 1, 8000, 8}, {}, true);
    const Bytes wanted = Pattern(50, 5);
    WritePack("P.PAK", {EntryBytes("EXT.WAV", extFormat, Pattern(400, 6)),
                        EntryBytes(std::string(140, 'L'), plain, Pattern(10, 7)),  // too long for a request
                        EntryBytes("lower.wav", plain, Pattern(10, 8)), EntryBytes("WANTED.WAV", plain, wanted)});
    kuSound::SetPack("P.PAK");
    const int object = kuSound::LoadPack("wanted.wav", 1);
    ASSERT_GE(object, 0);
    EXPECT_EQ(BufferBytes(object), wanted);
    const int ext2 = kuSound::LoadPack("EXT.WAV", 1);
    ASSERT_GE(ext2, 0);
    EXPECT_EQ(SoundObjectTable[ext2].copies[0].buffer->Size(), 400u);
    // A name written in lower case is never found: requests are upper-cased.
    EXPECT_EQ(kuSound::LoadPack("lower.wav", 1), -1);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"kuSound::LoadPack : WAVEファイルを読み込めません"});
}

TEST_F(SoundPackTest, MalformedPacksAreRefusedAndKeepNothing) {
    const Bytes plain = FmtBody({1, 1, 8000, 8}, {}, true);
    struct Case {
        const char* label;
        std::vector<Bytes> entries;
        const char* request;
        std::string box;
    };
    Bytes unterminated = EntryBytes("B.WAV", plain, Pattern(10, 1));
    unterminated.resize(7);  // the name runs into the end of the file
    const Case cases[] = {
        {"data past the end",
         {EntryBytes("B.WAV", plain, Pattern(10, 1), 5000)},
         "B.WAV",
         "kuSound::LoadPack : WAVEファイルを読み込めません"},
        {"an entry before it runs past the end",
         {EntryBytes("A.WAV", plain, Pattern(10, 1), 0x7FFFFFFF), EntryBytes("B.WAV", plain, Pattern(10, 1))},
         "B.WAV",
         "kuSound::LoadPack : WAVEファイルを読み込めません"},
        {"name without its end", {unterminated}, "B.WAV", "kuSound::LoadPack : WAVEファイルを読み込めません"},
        {"format block too short",
         {EntryBytes("B.WAV", Bytes(plain.begin(), plain.begin() + 10), Pattern(10, 1))},
         "B.WAV",
         "kuSound::LoadPack : WAVEファイルを読み込めません"},
        {"no samples to play",
         {EntryBytes("B.WAV", plain, Bytes{})},
         "B.WAV",
         "kuSound::LoadPack : サウンドバッファが生成できません\n" + folder.Path("BAD.PAK")},
        {"name over 30 characters",
         {EntryBytes("B.WAV", plain, Pattern(10, 1))},
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234",
         "kuSound::LoadPack : ファイル名が長すぎます"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WritePack("BAD.PAK", c.entries);
        kuSound::SetPack("BAD.PAK");
        plat::headless::ClearMessageBoxes();
        EXPECT_EQ(kuSound::LoadPack(c.request, 2), -1);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.box});
        EXPECT_EQ(ObjectsInUse(), 0);
        EXPECT_EQ(LiveSoundBuffers(), 0);
    }
    kuSound::SetPack("NONE.PAK");
    plat::headless::ClearMessageBoxes();
    EXPECT_EQ(kuSound::LoadPack("B.WAV", 1), -1);
    EXPECT_EQ(kuSound::LoadStream("B.WAV", 0), -1);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"kuSound::LoadPack : パックファイル名が指定されていません",
                                                    "kuSound::LoadStream : パックファイル名が指定されていません"}));
}

// An entry that claims more than a buffer holds (or a format block longer than any format), and a
// stream whose buffer no device could make: refused before anything of them is made or read,
// however large the sparse pack. The process may take 64 MB more meanwhile, so that an allocation
// of what the entry claims is refused at once, and seen: its failure would give the same box.
TEST_F(SoundPackTest, EntriesNoBufferHoldsAreRefusedBeforeTheyAreRead) {
    if (!testsupport::InAProcessOfItsOwn()) return;
    using Loader = int (*)(const char* name, int mixOrLoop);
    struct Case {
        const char* label;
        Loader loader;
        int mixOrLoop;
        Bytes head;       // the pack's bytes up to the hole
        uint64_t length;  // the pack's length with the hole
        std::string box;
    };
    const Bytes plain = FmtBody({1, 1, 8000, 8}, {}, true);
    // An entry's header and format block, its samples left to the hole.
    auto head = [](const Bytes& format, uint32_t dataSize) { return EntryBytes("BIG.WAV", format, {}, dataSize); };
    // An entry of ten samples whose format block claims 4 GB.
    Bytes hugeFormat = head({}, 10);
    for (int i = 1; i <= 4; ++i) hugeFormat[hugeFormat.size() - i] = 0xFF;
    // A rate of 1 GB a second makes a quarter second of samples too large for a buffer: the stream
    // is loaded as an ordinary pack entry. At 64 MB a second, four seconds are a byte too many.
    const Bytes gigabyteRate = FmtBody({.rate = 8000, .bits = 8, .avg = 1 << 30}, {}, true);
    const Bytes streamRate = FmtBody({.rate = 8000, .bits = 8, .avg = 1 << 26}, {}, true);
    const std::string noBuffer = "サウンドバッファが生成できません\n" + folder.Path("BIG.PAK");
    const uint64_t overBuffer = uint64_t{plat::BufferBytesMax} + 1;
    const Case cases[] = {
        {.label = "an entry a byte more than a buffer holds",
         .loader = kuSound::LoadPack,
         .mixOrLoop = 10,
         .head = head(plain, plat::BufferBytesMax + 1),
         .length = head(plain, 0).size() + overBuffer,
         .box = "kuSound::LoadPack : " + noBuffer},
        {.label = "an entry of 4 GB",
         .loader = kuSound::LoadPack,
         .mixOrLoop = 10,
         .head = head(plain, 0xFFFFFF00),
         .length = head(plain, 0).size() + 0xFFFFFF00ull,
         .box = "kuSound::LoadPack : " + noBuffer},
        {.label = "a format block of 4 GB",
         .loader = kuSound::LoadPack,
         .mixOrLoop = 10,
         .head = hugeFormat,
         .length = hugeFormat.size() + 0xFFFFFFFFull + 10,
         .box = "kuSound::LoadPack : WAVEファイルを読み込めません"},
        {.label = "a stream's format block of 4 GB",
         .loader = kuSound::LoadStream,
         .mixOrLoop = 0,
         .head = hugeFormat,
         .length = hugeFormat.size() + 0xFFFFFFFFull + 10,
         .box = "kuSound::LoadStream : WAVEファイルを読み込めません"},
        {.label = "a stream shorter than five seconds that no buffer holds",
         .loader = kuSound::LoadStream,
         .mixOrLoop = 0,
         .head = head(gigabyteRate, plat::BufferBytesMax + 1),
         .length = head(gigabyteRate, 0).size() + overBuffer,
         .box = "kuSound::LoadPack : " + noBuffer},
        {.label = "a stream whose four seconds no buffer holds",
         .loader = kuSound::LoadStream,
         .mixOrLoop = 0,
         .head = head(streamRate, 5u << 26),
         .length = head(streamRate, 0).size() + (5u << 26),
         .box = "kuSound::LoadStream : " + noBuffer},
    };
    testsupport::DataLimit limit(64 << 20);
    kuSound::SetPack("BIG.PAK");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WriteSparse("BIG.PAK", c.head, c.length);
        plat::headless::ClearMessageBoxes();
        const int refused = limit.Refused();
        EXPECT_EQ(c.loader("BIG.WAV", c.mixOrLoop), -1);
        EXPECT_EQ(limit.Refused(), refused) << "an allocation was tried";
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.box});
        EXPECT_EQ(ObjectsInUse(), 0);
        EXPECT_EQ(LiveSoundBuffers(), 0);
    }
}

// Entries a buffer holds, but more than the memory left: the samples, the copies, a stream's
// buffer. Each load fails as a buffer that cannot be made does, and the program goes on.
TEST_F(SoundPackTest, MemoryThatRunsOutForAnEntryIsThatEntrysFailure) {
    if (!testsupport::RefusedAllocationsThrow) GTEST_SKIP() << "a refused allocation ends the program here";
    if (!testsupport::InAProcessOfItsOwn()) return;
    using Loader = int (*)(const char* name, int mixOrLoop);
    struct Case {
        const char* label;
        Loader loader;
        int mixOrLoop;
        Bytes format;
        uint32_t dataSize;
        const char* box;  // before the file's name
    };
    const Bytes plain = FmtBody({1, 1, 8000, 8}, {}, true);
    const Case cases[] = {
        {.label = "the samples",
         .loader = kuSound::LoadPack,
         .mixOrLoop = 1,
         .format = plain,
         .dataSize = 96u << 20,
         .box = "kuSound::LoadPack : サウンドバッファが生成できません\n"},
        {.label = "the copies",
         .loader = kuSound::LoadPack,
         .mixOrLoop = 10,
         .format = plain,
         .dataSize = 6u << 20,
         .box = "kuSound::LoadPack : サウンドバッファが生成できません\n"},
        // Four seconds at 32 MB a second: a buffer of 128 MB.
        {.label = "a stream's buffer",
         .loader = kuSound::LoadStream,
         .mixOrLoop = 0,
         .format = FmtBody({.rate = 8000, .bits = 8, .avg = 1 << 25}, {}, true),
         .dataSize = 5u << 25,
         .box = "kuSound::LoadStream : サウンドバッファが生成できません\n"},
    };
    testsupport::DataLimit limit(32 << 20);
    kuSound::SetPack("BIG.PAK");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Bytes head = EntryBytes("BIG.WAV", c.format, {}, c.dataSize);
        WriteSparse("BIG.PAK", head, head.size() + uint64_t{c.dataSize});
        plat::headless::ClearMessageBoxes();
        EXPECT_EQ(c.loader("BIG.WAV", c.mixOrLoop), -1);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.box + folder.Path("BIG.PAK")});
        EXPECT_EQ(ObjectsInUse(), 0);
        EXPECT_EQ(LiveSoundBuffers(), 0);
    }
    // The program goes on: an entry that fits is made under the same bound.
    WritePack("BIG.PAK", {EntryBytes("BIG.WAV", plain, Pattern(100, 1))});
    EXPECT_GE(kuSound::LoadPack("BIG.WAV", 10), 0);
}

TEST_F(SoundPackTest, AddPackEntryWritesNothingItCannotName) {
    const std::string longName = std::string(136, 'N') + ".WAV";
    WriteWave(longName, wavefix::Wave({1, 1, 8000, 8}, Pattern(10, 1)));
    kuSound::AddPackEntry("P.PAK", longName.c_str());
    kuSound::AddPackEntry("P.PAK", "MISSING.WAV");
    EXPECT_FALSE(std::filesystem::exists(folder.Path("P.PAK")));
    WriteWave("OK.WAV", wavefix::Wave({1, 1, 8000, 8}, Pattern(10, 1)));
    kuSound::AddPackEntry("P.PAK", "OK.WAV");
    EXPECT_EQ(Entries(folder.Path("P.PAK")).size(), 1u);
}

// ---- Streams -------------------------------------------------------------------------------------

// 8-bit mono at 1000 Hz: 1000 bytes a second, a 4000-byte buffer refilled 2000 bytes at a time.
class StreamTest : public SoundPackTest {
protected:
    static constexpr int StepBytes = 10;  // 441 output frames are 10 bytes of the stream
    void SetUp() override {
        SoundPackTest::SetUp();
        data = Pattern(10000, 9);
        WritePack("S.PAK", {EntryBytes("SHORT.WAV", format, Pattern(4000, 1)), EntryBytes("LONG.WAV", format, data)});
        kuSound::SetPack("S.PAK");
    }

    struct Refill {
        uint32_t cursor;
        uint32_t consumed;  // after the refill
        uint32_t writtenAt;
        uint32_t countdown;
    };

    // Plays on, calling the refill pass after every step, and notes each refill.
    std::vector<Refill> Run(int object, int steps) {
        std::vector<Refill> out;
        const SoundStreamRecord& s = SoundStreamTable[object];
        for (int step = 0; step < steps; ++step) {
            const uint32_t before = s.writeOffset;
            const uint8_t countdownBefore = s.endCountdown;
            EXPECT_EQ(kuSound::Streaming(), 1);
            if (s.writeOffset != before || s.endCountdown != countdownBefore)
                out.push_back({s.lastPlayCursor, s.consumed, s.lastWriteStart, s.endCountdown});
            if (!Playing(object, 0)) break;
            PullAudio(441);
        }
        return out;
    }

    Bytes Slice(size_t from, size_t n) const { return Bytes(data.begin() + from, data.begin() + from + n); }
    Bytes BufferSlice(int object, size_t from, size_t n) const {
        const Bytes all = BufferBytes(object);
        return Bytes(all.begin() + from, all.begin() + from + n);
    }

    const Bytes format = FmtBody({1, 1, 1000, 8}, {}, true);
    Bytes data;
};

TEST_F(StreamTest, RefillsComeAtTheHalvesAndShareTheRemainder) {
    const int object = kuSound::LoadStream("long.wav", 0);
    ASSERT_GE(object, 0);
    const SoundStreamRecord& s = SoundStreamTable[object];
    EXPECT_EQ(s.streamSize, 10000u);
    EXPECT_EQ(s.bufferSize, 4000u);
    EXPECT_EQ(s.halfSize, 2000u);
    EXPECT_EQ(SoundObjectTable[object].bufferCount, 1);
    EXPECT_EQ(SoundObjectTable[object].echoStep, -1);
    EXPECT_EQ(BufferSlice(object, 0, 2000), Slice(0, 2000));

    // The mixer's count of frames runs for the whole process.
    const uint64_t framesBefore = plat::AudioFramesMixed();
    kuSound::Play(object, -1);
    // Cursor, bytes of the entry read so far, where the refill wrote, the end countdown. The
    // first refill fills the second half at once; then each waits for the cursor to enter the
    // half written last. The last two share the 2000 bytes left; one of silence follows, and
    // the refill after it stops the sound.
    enum Kind { Data, Silence, Stop };
    struct Expected {
        uint32_t cursor, consumed, writtenAt, countdown;
        Kind kind;
        size_t from, bytes;  // what was written, from the entry
    };
    const Expected expected[] = {
        {0, 4000, 2000, 0, Data, 2000, 2000}, {2000, 6000, 0, 0, Data, 4000, 2000},
        {0, 8000, 2000, 0, Data, 6000, 2000}, {2000, 9000, 0, 0, Data, 8000, 1000},
        {0, 0, 1000, 2, Data, 9000, 1000},    {1000, 2000, 2000, 1, Silence, 0, 2000},
        {2000, 2000, 2000, 0, Stop, 0, 0},
    };
    std::vector<Refill> seen;
    const SoundStreamRecord& record = SoundStreamTable[object];
    for (int step = 0; step < 1200 && Playing(object, 0); ++step) {
        const uint32_t before = record.writeOffset;
        const uint8_t countdownBefore = record.endCountdown;
        ASSERT_EQ(kuSound::Streaming(), 1);
        if (record.writeOffset != before || record.endCountdown != countdownBefore) {
            const Refill r{record.lastPlayCursor, record.consumed, record.lastWriteStart, record.endCountdown};
            const size_t i = seen.size();
            seen.push_back(r);
            if (i < std::size(expected)) {
                SCOPED_TRACE(i);
                const Expected& e = expected[i];
                EXPECT_EQ(r.cursor, e.cursor);
                EXPECT_EQ(r.consumed, e.consumed);
                EXPECT_EQ(r.writtenAt, e.writtenAt);
                EXPECT_EQ(r.countdown, e.countdown);
                if (e.kind == Data) {
                    EXPECT_EQ(BufferSlice(object, e.writtenAt, e.bytes), Slice(e.from, e.bytes));
                } else if (e.kind == Silence) {
                    EXPECT_EQ(BufferSlice(object, e.writtenAt, e.bytes), Bytes(e.bytes, 0x80));
                } else {
                    EXPECT_EQ(plat::AudioFramesMixed() - framesBefore, 10u * 44100);  // ten seconds in
                }
                EXPECT_EQ(Playing(object, 0), e.kind != Stop);
            }
        }
        PullAudio(441);
    }
    EXPECT_EQ(seen.size(), std::size(expected));
    // Stopped at the cursor's next pass into the part written last: ten seconds in.
    EXPECT_FALSE(Playing(object, 0));
    EXPECT_EQ(record.endCountdown, 0);
}

TEST_F(StreamTest, ALoopingStreamGoesOnFromItsLoopPoint) {
    const int object = kuSound::LoadStream("LONG.WAV", 3001);
    ASSERT_GE(object, 0);
    const SoundStreamRecord& s = SoundStreamTable[object];
    EXPECT_EQ(s.loopStart - s.dataStart, 3001u);
    kuSound::PlayLoop(object, 0);
    const std::vector<Refill> refills = Run(object, 901);  // nine seconds: six refills
    ASSERT_EQ(refills.size(), 6u);
    // After the fifth refill reached the end, reading went on from the loop point.
    EXPECT_EQ(refills[4].consumed, 3001u);
    EXPECT_EQ(refills[4].countdown, 0u);
    EXPECT_EQ(refills[5].consumed, 5001u);
    EXPECT_EQ(refills[5].countdown, 0u);
    EXPECT_EQ(BufferSlice(object, refills[5].writtenAt, 2000), Slice(3001, 2000));
    // And on for ever: refilled at least every two seconds (more often where the remainder is shared).
    EXPECT_GE(Run(object, 800).size(), 4u);
    EXPECT_TRUE(Playing(object, 0));
}

TEST_F(StreamTest, PlayingAgainRewindsTheStream) {
    const int object = kuSound::LoadStream("LONG.WAV", 0);
    kuSound::Play(object, 0);
    Run(object, 450);
    EXPECT_GT(SoundStreamTable[object].consumed, 4000u);
    kuSound::Play(object, 0);
    EXPECT_EQ(SoundStreamTable[object].consumed, 2000u);
    EXPECT_EQ(SoundStreamTable[object].writeOffset, 2000u);
    EXPECT_EQ(Cursor(object, 0), 0u);
    EXPECT_EQ(BufferSlice(object, 0, 2000), Slice(0, 2000));
}

TEST_F(StreamTest, APausedStreamResumesLoopingOnlyWhenStartedLooping) {
    struct Case {
        const char* what;
        void (*start)(int object, int which);
        bool loops;
    };
    const Case cases[] = {{"started with PlayLoop", kuSound::PlayLoop, true}, {"started with Play", kuSound::Play, false}};
    for (const Case& c : cases) {
        const int object = kuSound::LoadStream("LONG.WAV", 0);
        ASSERT_GE(object, 0) << c.what;
        c.start(object, 0);
        PullAudio(441);
        kuSound::Pause(object, 0);
        ASSERT_FALSE(Playing(object, 0)) << c.what;
        kuSound::Pause(object, 0);
        ASSERT_TRUE(Playing(object, 0)) << c.what;
        uint32_t status = 0;
        Buffer(object, 0)->GetStatus(&status);
        EXPECT_EQ((status & plat::StatusLooping) != 0, c.loops) << c.what;
        kuSound::ReleaseObject(object);
    }
}

TEST_F(StreamTest, AShortEntryBecomesAnOrdinaryPackObject) {
    const int object = kuSound::LoadStream("SHORT.WAV", 0);  // 4 seconds: under 5
    ASSERT_GE(object, 0);
    EXPECT_EQ(SoundStreamTable[object].streamSize, 0u);
    EXPECT_EQ(SoundObjectTable[object].fromPack, 1);
    EXPECT_EQ(SoundObjectTable[object].bufferCount, 1);
    EXPECT_EQ(SoundObjectTable[object].copies[0].buffer->Size(), 4000u);
}

TEST_F(StreamTest, UnusableStreamsAreRefusedAndKeepNothing) {
    Bytes zeroRate = format;
    zeroRate[8] = zeroRate[9] = zeroRate[10] = zeroRate[11] = 0;  // 0 bytes a second
    WritePack("Z.PAK", {EntryBytes("ZERO.WAV", zeroRate, Pattern(10000, 1))});
    struct Case {
        const char* label;
        const char* pack;
        const char* name;
        int loop;
        const char* box;
    };
    const Case cases[] = {
        {"0 bytes a second", "Z.PAK", "ZERO.WAV", 0, "kuSound::LoadStream : WAVEファイルを読み込めません"},
        {"loop point at the end", "S.PAK", "LONG.WAV", 10000, "kuSound::LoadStream : ストリーミング再生できません"},
        {"loop point before the start", "S.PAK", "LONG.WAV", -1, "kuSound::LoadStream : ストリーミング再生できません"},
        {"no such entry", "S.PAK", "NONE.WAV", 0, "kuSound::LoadStream : WAVEファイルを読み込めません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        kuSound::SetPack(c.pack);
        plat::headless::ClearMessageBoxes();
        EXPECT_EQ(kuSound::LoadStream(c.name, c.loop), -1);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.box});
        EXPECT_EQ(ObjectsInUse(), 0);
        EXPECT_EQ(LiveSoundBuffers(), 0);
    }
}

TEST_F(StreamTest, AMissingPackEndsTheRefillPassWithItsBox) {
    const int object = kuSound::LoadStream("LONG.WAV", 0);
    kuSound::Play(object, 0);
    std::filesystem::remove(folder.Path("S.PAK"));
    plat::headless::ClearMessageBoxes();
    EXPECT_EQ(kuSound::Streaming(), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"kuSound::Streaming : パックファイル名が指定されていません"});
}

TEST_F(StreamTest, ReloadBringsAStreamBackFromItsOwnPack) {
    const int object = kuSound::LoadStream("LONG.WAV", 2000);
    kuSound::SetVolume(object, -5, 0);
    kuSound::SetPack("OTHER.PAK");
    kuSound::ReloadAll();
    const SoundStreamRecord& s = SoundStreamTable[object];
    EXPECT_EQ(s.streamSize, 10000u);
    EXPECT_EQ(s.loopStart - s.dataStart, 2000u);
    EXPECT_EQ(SoundObjectTable[object].copies[0].volume, -500);
    EXPECT_EQ(LiveSoundBuffers(), 1);
    EXPECT_STREQ(SoundPackPath, (folder.Path("OTHER.PAK")).c_str());
    EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

// ---- The mixer at a sound's end ------------------------------------------------------------------

// Every frame mixed comes from inside the sound, whatever the step from one output frame to the
// next: a constant sound is heard at exactly its value while it plays and then not at all. A step
// over one frame (a rate above the output's) once read the frame after the last.
TEST_F(SoundPackTest, TheMixerNeverReadsPastTheLastFrame) {
    enum Source { File, Pack, Stream };
    struct Case {
        const char* label;
        Source source;
        uint32_t rate;
        uint16_t bits, channels;
        int frames;
        int steps;  // SetFrequency's argument: hundreds of Hz from the sound's own rate
        bool loop;
    };
    const Case cases[] = {
        {"48000 Hz 8-bit mono, 13 frames, once", File, 48000, 8, 1, 13, 0, false},
        {"the same from a pack entry", Pack, 48000, 8, 1, 13, 0, false},
        {"48000 Hz 16-bit stereo once", File, 48000, 16, 2, 13, 0, false},
        {"100000 Hz 8-bit stereo once", Pack, 100000, 8, 2, 13, 0, false},
        {"44100 Hz 8-bit mono once", File, 44100, 8, 1, 13, 0, false},
        {"11025 Hz 16-bit mono once", File, 11025, 16, 1, 13, 0, false},
        {"22050 Hz raised to 99950 Hz, once", Pack, 22050, 16, 1, 29, 779, false},
        {"one 16-bit stereo frame at 48000 Hz once", File, 48000, 16, 2, 1, 0, false},
        {"48000 Hz 8-bit mono looping", File, 48000, 8, 1, 13, 0, true},
        {"100000 Hz 16-bit stereo looping", Pack, 100000, 16, 2, 13, 0, true},
        {"11025 Hz 8-bit stereo looping", File, 11025, 8, 2, 13, 0, true},
        {"48000 Hz lowered to 30000 Hz, looping", Pack, 48000, 8, 2, 17, -180, true},
        {"one 16-bit stereo frame at 100000 Hz looping", File, 100000, 16, 2, 1, 0, true},
        {"a stream at 48000 Hz, over its buffer's end", Stream, 48000, 8, 1, 300000, 0, true},
        {"a stream at 96000 Hz 16-bit stereo", Stream, 96000, 16, 2, 600000, 0, true},
    };
    const int output = 44100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Left and right each hold one value; a mono sound is heard at its value on both sides.
        const int left = c.bits == 8 ? 16384 : 12000, right = c.channels == 1 ? left : -left;
        Bytes samples;
        for (int i = 0; i < c.frames; ++i) {
            for (int side = 0; side < c.channels; ++side) {
                const int value = side == 0 ? left : right;
                if (c.bits == 8)
                    samples.push_back(static_cast<uint8_t>((value >> 8) + 128));
                else
                    wavefix::Put(samples, static_cast<uint16_t>(value), 2);
            }
        }
        const Format format{1, c.channels, c.rate, c.bits};
        int object = -1;
        if (c.source == File) {
            WriteWave("END.WAV", wavefix::Wave(format, samples));
            object = kuSound::LoadObject("END.WAV", 1);
        } else {
            WritePack("END.PAK", {EntryBytes("END.WAV", FmtBody(format, {}, true), samples)});
            kuSound::SetPack("END.PAK");
            object = c.source == Pack ? kuSound::LoadPack("END.WAV", 1) : kuSound::LoadStream("END.WAV", 0);
        }
        ASSERT_GE(object, 0);
        ASSERT_EQ(SoundStreamTable[object].streamSize != 0, c.source == Stream);
        kuSound::SetFrequency(object, c.steps, 0);
        const double hz = c.rate + 100.0 * c.steps;
        c.loop ? kuSound::PlayLoop(object, 0) : kuSound::Play(object, 0);

        // Once: the sound and some silence after it. Looping: many times round. A stream: past
        // its four-second buffer's end, with the refill pass between blocks as the game runs it.
        const double length = c.frames * static_cast<double>(output) / hz;
        const int blocks = c.source == Stream ? 450 : 1;
        const int blockFrames = c.source == Stream ? 441 : static_cast<int>(length * (c.loop ? 20 : 1)) + 64;
        int sounding = 0, wrong = 0;
        for (int b = 0; b < blocks; ++b) {
            if (c.source == Stream) kuSound::Streaming();
            const std::vector<int16_t> out = PullAudio(blockFrames);
            for (size_t i = 0; i < out.size(); i += 2) {
                if (out[i] == 0 && out[i + 1] == 0) continue;
                ++sounding;
                if ((out[i] != left || out[i + 1] != right) && ++wrong <= 3)
                    ADD_FAILURE() << "frame " << i / 2 << " of block " << b << " is " << out[i] << "," << out[i + 1];
            }
        }
        EXPECT_EQ(wrong, 0);
        if (c.loop) {
            EXPECT_EQ(sounding, blocks * blockFrames);
            EXPECT_TRUE(Playing(object, 0));
        } else {
            // The output frames that fall inside the sound: under one more than its length.
            EXPECT_NEAR(sounding, length, 1.0);
            EXPECT_FALSE(Playing(object, 0));
        }
        kuSound::ReleaseObject(object);
    }
}

}  // namespace
