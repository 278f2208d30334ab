// The stand-in asset generator: every file the game loads exists, parses, is large enough for every
// source rectangle drawn from it, and comes out the same on every run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tools/assetgen/assets.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Opens at the end so tellg gives the file size, then rewinds and reads the whole file; a file
// that cannot be opened gives an empty buffer, which each caller's size check then reports.
Bytes ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary | std::ios::ate);
    if (!f) return {};
    Bytes b(size_t(f.tellg()));
    f.seekg(0);
    f.read(reinterpret_cast<char*>(b.data()), std::streamsize(b.size()));
    return b;
}

// Little-endian reads, the byte order BMP and WAV use: bytes 0x36 0x00 give 54. There is no bounds
// check, so callers confirm the buffer is long enough before reading.
uint32_t Le16(const Bytes& b, size_t at) { return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8; }
uint32_t Le32(const Bytes& b, size_t at) { return Le16(b, at) | Le16(b, at + 2) << 16; }
// Big-endian reads for the MIDI headers, where the first byte is the high one.
uint32_t Be16(const Bytes& b, size_t at) { return uint32_t(b[at]) << 8 | uint32_t(b[at + 1]); }
uint32_t Be32(const Bytes& b, size_t at) { return Be16(b, at) << 16 | Be16(b, at + 2); }
// Compares four bytes against a four-character tag, and answers false without reading when fewer
// than four bytes remain from `at`.
bool Tag(const Bytes& b, size_t at, const char* tag) {
    return b.size() >= at + 4 && std::equal(tag, tag + 4, b.begin() + long(at));
}

// Smallest size holding every source rectangle the game draws from each picture; `exact` for the
// scrolling layers, whose copies are stacked 480 rows apart.
struct Need {
    // name is the file name, matched with its exact case; w and h are the minimum size, or the
    // required size when exact is set.
    const char* name;
    int w, h;
    bool exact = false;
};

// A row of 1 by 1 only demands that the file exists and parses as a valid BMP.
const Need kPictures[] = {
    {"ZBAK1B.BMP", 600, 60},
    {"ZBAK2B.BMP", 640, 80},
    {"ZBAK3B.BMP", 800, 80},
    {"ZBAK4B.BMP", 800, 80},
    {"ZBAK5B.BMP", 1, 1},
    {"ZBAK6B.BMP", 320, 40},
    {"BBAK1B.BMP", 640, 160},
    {"GFBAK1.BMP", 480, 120},
    {"OPMY1.BMP", 1, 1},
    {"FBOM1.BMP", 80, 80},
    {"MYMY.BMP", 224, 80},
    {"MYEND.BMP", 1, 1},
    {"MYENDF.BMP", 1, 1},
    {"MYGOODN.BMP", 300, 100},
    {"SUJI09.BMP", 200, 25},
    {"HAHEN.BMP", 1, 1},
    {"SFLH1.BMP", 60, 60},
    {"SFLH2.BMP", 60, 60},
    {"SFLH3.BMP", 60, 60},
    {"SFLH4.BMP", 60, 60},
    {"SFLH5.BMP", 60, 60},
    {"FLHST.BMP", 70, 36},
    {"FLHST2.BMP", 70, 36},
    {"FLW1_3.BMP", 120, 60},
    {"FLW2_1.BMP", 60, 60},
    {"FLW3_2.BMP", 60, 60},
    {"SPOWER1.BMP", 60, 60},
    {"FBAK1.BMP", 1, 1},
    {"SZAK1.BMP", 60, 60},
    {"SZAK3.BMP", 80, 100},
    {"SZAK4.BMP", 100, 120},
    {"SZAK2.BMP", 80, 80},
    {"SZAK5.BMP", 1, 1},
    {"SZAK6.BMP", 80, 80},
    {"SZAK7.BMP", 80, 80},
    {"SZAK8.BMP", 1, 1},
    {"SZAK9.BMP", 80, 80},
    {"SZAK10.BMP", 70, 80},
    {"SZAK12.BMP", 80, 100},
    {"SZAK13.BMP", 80, 60},
    {"SZAK14.BMP", 1, 1},
    {"SZAK15.BMP", 60, 80},
    {"SZAK16.BMP", 100, 60},
    {"SZAK21.BMP", 90, 90},
    {"SZAK22.BMP", 90, 90},
    {"SZAK23.BMP", 1, 1},
    {"SZAK24.BMP", 1, 1},
    {"SZAK30.BMP", 500, 100},
    {"SZAK31.BMP", 500, 100},
    {"SZAK32.BMP", 500, 100},
    {"SZAK33.BMP", 500, 100},
    {"SZAK40.BMP", 600, 120},
    {"SZAK41.BMP", 600, 120},
    {"SZAK50.BMP", 200, 160},
    {"SZAK51.BMP", 240, 220},
    {"SZAK52.BMP", 200, 160},
    {"SZAK53.BMP", 200, 160},
    {"SZAK54.BMP", 200, 160},
    {"SZAK55.BMP", 1, 1},
    {"SZAK60.BMP", 300, 300},
    {"VAL11.BMP", 16, 16},
    {"VAL12.BMP", 16, 16},
    {"VAL13.BMP", 16, 16},
    {"VAL1.BMP", 256, 16},
    {"VAL2.BMP", 256, 16},
    {"VAL3.BMP", 256, 16},
    {"RPANEL3R.BMP", 1, 1},
    {"RPANEL2R.BMP", 1, 1},
    {"FLZ01_l.BMP", 20, 60},
    {"ROCK1.BMP", 60, 60},
    {"BOSS11.BMP", 440, 360},
    {"BOSS21.BMP", 440, 380},
    {"BOSS31.BMP", 460, 380},
    {"BOSS41.BMP", 440, 380},
    {"BOSS51.BMP", 380, 460},
    {"BOSS61.BMP", 460, 400},
    {"BOSS71.BMP", 500, 400},
    {"BOS111.BMP", 480, 480},
    {"BOS511.BMP", 1, 1},
    {"VAL1624.BMP", 384, 16},
    {"VAL2024.BMP", 480, 20},
    {"VALL20.BMP", 20, 20},
    {"VAL201.BMP", 200, 20},
    {"VAL401.BMP", 200, 40},
    {"VAL402.BMP", 200, 40},
    {"VAL404.BMP", 280, 40},
    {"VAL405.BMP", 280, 40},
    {"ZAL20.BMP", 1, 1},
    {"ZFIRE1.BMP", 400, 70},
    {"BACK3P.BMP", 640, 480, true},
    {"BACK4P.BMP", 640, 480, true},
    {"BACK5P.BMP", 640, 480, true},
    {"BACK1P.BMP", 640, 480, true},
    {"BACK2P.BMP", 640, 480, true},
    {"BACK6P.BMP", 640, 480, true},
    {"BACK7P.BMP", 640, 480, true},
    {"BACKSD.BMP", 50, 120},
    {"TITLE.BMP", 440, 480},
    {"BCG1.BMP", 440, 480},
    {"BCG2.BMP", 440, 480},
    {"BCG3.BMP", 440, 480},
    {"BCG4.BMP", 440, 480},
    {"BCG5.BMP", 440, 480},
    {"BCG6.BMP", 440, 480},
    {"BCG7.BMP", 440, 480},
    {"BCG8.BMP", 440, 480},
    {"BCG9.BMP", 440, 480},
    {"BCG10.BMP", 440, 480},
    {"BCG11.BMP", 440, 480},
    {"BCG12.BMP", 440, 480},
    {"LEVEL0.BMP", 440, 480},
    {"LEVEL1.BMP", 440, 480},
    {"CONTINU1.BMP", 200, 100},
    {"MYME1.BMP", 420, 70},
    {"MYME2.BMP", 420, 70},
};

// Drawn with the opaque blit; every other picture is drawn keyed and needs see-through black around it.
const std::set<std::string> kOpaque = {"BACK1P.BMP", "BACK3P.BMP", "BACK4P.BMP",   "BACK5P.BMP",  "BACK6P.BMP",
                                       "BACK7P.BMP", "BACKSD.BMP", "RPANEL2R.BMP", "RPANEL3R.BMP"};

// After ParseBmp, rgb holds three bytes per pixel in red, green, blue order, in rows of w pixels;
// Px does not check that x and y lie inside the picture.
struct Bmp {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;  // top row first
    const uint8_t* Px(int x, int y) const { return &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3]; }
};

// Parses an uncompressed 24-bit bottom-up BMP, failing the test on anything else or on sizes that
// disagree with the file.
Bmp ParseBmp(const Bytes& b) {
    // Each EXPECT reports its mismatch and carries on, so the early returns are what keep the
    // reads inside b; a result left at 0 by 0 then fails the caller's size expectations.
    Bmp out;
    EXPECT_GE(b.size(), 54u);
    // 54 bytes is the 14-byte file header plus the 40-byte info header read below.
    if (b.size() < 54) return out;
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(Le32(b, 2), b.size()) << "file size field";
    EXPECT_EQ(Le32(b, 14), 40u) << "info header size";
    EXPECT_EQ(Le16(b, 26), 1u) << "planes";
    EXPECT_EQ(Le16(b, 28), 24u) << "bits per pixel";
    EXPECT_EQ(Le32(b, 30), 0u) << "compression";
    // A top-down file stores a negative height, which comes out non-positive here and fails the
    // check below.
    const int w = int(Le32(b, 18)), h = int(Le32(b, 22));
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0) << "bottom-up";
    // Each row is padded to a multiple of four bytes: width 3 needs 9 bytes and takes 12, while
    // width 640 takes 1920 with no padding.
    const size_t stride = (size_t(w) * 3 + 3) & ~size_t(3);
    const size_t offset = Le32(b, 10);
    // The pixel rows must end exactly at the end of the file, with nothing missing and nothing
    // left over.
    EXPECT_EQ(offset + stride * size_t(h), b.size()) << "pixel data size";
    if (w <= 0 || h <= 0 || offset + stride * size_t(h) > b.size()) return out;
    out.w = w;
    out.h = h;
    out.rgb.resize(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y) {
        // The file stores the bottom row first, so picture row y is file row h - 1 - y; with h
        // 480, row 0 comes from file row 479.
        const uint8_t* row = &b[offset + stride * size_t(h - 1 - y)];
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &out.rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
            // Each pixel is stored blue, green, red; these three lines put red first.
            p[0] = row[3 * x + 2];
            p[1] = row[3 * x + 1];
            p[2] = row[3 * x];
        }
    }
    return out;
}

// Each test gets its own freshly generated folder. A failed write in SetUp is fatal, so the test
// body never runs against a missing or partial folder.
class AssetGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = Scratch("a");
        std::string error;
        ASSERT_TRUE(assetgen::WriteAllAssets(dir_.string(), &error)) << error;
    }
    void TearDown() override {
        for (const fs::path& p : made_) fs::remove_all(p);
    }
    // The path combines the process id, the test name and a tag, so runs and tests never share a
    // folder. Anything left there from before is removed first, so it cannot hide a file the
    // generator failed to write. The path is recorded so TearDown deletes it even when the test
    // fails.
    fs::path Scratch(const std::string& tag) {
        const fs::path p =
            fs::temp_directory_path() / ("assetgen-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + tag);
        fs::remove_all(p);
        made_.push_back(p);
        return p;
    }
    fs::path dir_;
    std::vector<fs::path> made_;
};

TEST_F(AssetGeneratorTest, EveryPictureParsesAndHoldsItsSourceRectangles) {
    for (const Need& need : kPictures) {
        SCOPED_TRACE(need.name);
        const fs::path path = dir_ / need.name;  // exact case: "FLZ01_l.BMP" has a lowercase l
        ASSERT_TRUE(fs::is_regular_file(path));
        const Bmp bmp = ParseBmp(ReadAll(path));
        if (need.exact) {
            EXPECT_EQ(bmp.w, need.w);
            EXPECT_EQ(bmp.h, need.h);
        } else {
            EXPECT_GE(bmp.w, need.w);
            EXPECT_GE(bmp.h, need.h);
        }
        // The game keys on a 16-bit value of 0: paint must either be pure black or survive 5-6-5.
        size_t painted = 0, vanishing = 0;
        for (int y = 0; y < bmp.h; ++y) {
            for (int x = 0; x < bmp.w; ++x) {
                const uint8_t* p = bmp.Px(x, y);
                // Pure black is the key colour and is skipped, neither counted nor checked.
                if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
                ++painted;
                // 5-6-5 keeps the top 5 bits of red and blue and the top 6 of green. A pixel of
                // (7, 3, 7) is not black, yet all three shifts give 0, so it would turn into the
                // key.
                if ((p[0] >> 3) == 0 && (p[1] >> 2) == 0 && (p[2] >> 3) == 0) ++vanishing;
            }
        }
        EXPECT_GT(painted, 0u) << "nothing visible";
        EXPECT_EQ(vanishing, 0u) << "colours that turn transparent after 5-6-5";
        // A keyed picture painted edge to edge would hide everything behind it, so at least one of
        // its pixels must stay black.
        if (!kOpaque.count(need.name)) {
            EXPECT_LT(painted, size_t(bmp.w) * size_t(bmp.h)) << "no see-through black";
        }
    }
}

TEST_F(AssetGeneratorTest, LayersContinueFromTheirLastRowToTheirFirst) {
    // Row 479 of one copy sits right above row 0 of the next: that step must look like any other step
    // between neighbouring rows, not like a cut.
    for (const char* name :
         {"BACK1P.BMP", "BACK2P.BMP", "BACK3P.BMP", "BACK4P.BMP", "BACK5P.BMP", "BACK6P.BMP", "BACK7P.BMP"}) {
        SCOPED_TRACE(name);
        const Bmp bmp = ParseBmp(ReadAll(dir_ / name));
        // Asserted because step(479, 0) reads row 479, and the loop below relies on exactly 480
        // rows.
        ASSERT_EQ(bmp.h, 480);
        // The mean absolute difference per colour channel between rows a and b, averaged over the
        // width.
        auto step = [&](int a, int b) {
            double sum = 0;
            for (int x = 0; x < bmp.w; ++x)
                for (int k = 0; k < 3; ++k) sum += std::abs(int(bmp.Px(x, a)[k]) - int(bmp.Px(x, b)[k]));
            return sum / bmp.w;
        };
        std::vector<double> steps;
        for (int y = 0; y + 1 < bmp.h; ++y) steps.push_back(step(y, y + 1));
        std::sort(steps.begin(), steps.end());
        // 480 rows give 479 steps, and 479 * 95 / 100 = 455. The wrap step may be no larger than
        // the sorted step at index 455, so at most 23 ordinary steps may exceed it.
        EXPECT_LE(step(479, 0), steps[steps.size() * 95 / 100]);
    }
}

TEST_F(AssetGeneratorTest, SoundsArePcmAndPeakAtMinusSixDbOrLower) {
    for (const char* name : {"SHOT.WAV", "BOM.WAV"}) {
        SCOPED_TRACE(name);
        const Bytes b = ReadAll(dir_ / name);
        // 44 bytes is the canonical header: the 12-byte RIFF header, a 24-byte fmt chunk and the
        // 8-byte data chunk header. The tags checked at 12 and 36 require a 16-byte fmt body.
        ASSERT_GE(b.size(), 44u);
        EXPECT_TRUE(Tag(b, 0, "RIFF"));
        // The RIFF size excludes the 8 bytes of its own tag and size field.
        EXPECT_EQ(Le32(b, 4), b.size() - 8);
        EXPECT_TRUE(Tag(b, 8, "WAVE"));
        ASSERT_TRUE(Tag(b, 12, "fmt "));
        EXPECT_EQ(Le16(b, 20), 1u) << "PCM";
        const uint32_t channels = Le16(b, 22), rate = Le32(b, 24);
        EXPECT_EQ(Le16(b, 34), 16u) << "bits";
        ASSERT_TRUE(Tag(b, 36, "data"));
        const uint32_t size = Le32(b, 40);
        // The data chunk must run to the end of the file, which the sample loop below relies on.
        ASSERT_EQ(44 + size, b.size());
        int peak = 0;
        // Each sample is read as a signed 16-bit little-endian value; a trailing odd byte is
        // ignored.
        for (size_t i = 44; i + 1 < b.size(); i += 2) peak = std::max(peak, std::abs(int(int16_t(Le16(b, i)))));
        // 16422 is 32767 scaled by 10^(-6/20), which is about 0.501.
        EXPECT_LE(peak, 16422) << "-6 dBFS";
        EXPECT_GT(peak, 3000) << "audible";
        // The byte count is divided by 2 bytes per sample, then by the channels and the rate: 8820
        // bytes of mono at 22050 Hz is 4410 samples, or 0.2 s.
        const double seconds = double(size) / 2 / channels / rate;
        EXPECT_GT(seconds, 0.05);
        EXPECT_LT(seconds, 0.5) << "short, since up to 8 copies restart on every hit";
    }
}

TEST_F(AssetGeneratorTest, TunesAreFormat0AndEndOnABarLine) {
    std::set<uint32_t> tempos;
    // Checks KVTN1.MID through KVTN8.MID.
    for (int n = 1; n <= 8; ++n) {
        const std::string name = "KVTN" + std::to_string(n) + ".MID";
        SCOPED_TRACE(name);
        const Bytes b = ReadAll(dir_ / name);
        ASSERT_GE(b.size(), 22u);
        ASSERT_TRUE(Tag(b, 0, "MThd"));
        // The header body is always 6 bytes long.
        EXPECT_EQ(Be32(b, 4), 6u);
        EXPECT_EQ(Be16(b, 8), 0u) << "format 0";
        EXPECT_EQ(Be16(b, 10), 1u) << "one track";
        // The division is in ticks per quarter note and is used for the bar-line check below.
        const uint32_t division = Be16(b, 12);
        ASSERT_TRUE(Tag(b, 14, "MTrk"));
        // 22 is the 14-byte file header plus the 8-byte track header; the track length must reach
        // exactly to the end of the file.
        ASSERT_EQ(22 + Be32(b, 18), b.size());

        size_t i = 22;
        uint32_t tick = 0, last_off = 0, end = 0, tempo = 0;
        uint8_t status = 0;
        int programs_at_start = 0, notes = 0;
        std::set<int> sounding;
        bool ended = false;
        // Reads a MIDI variable-length number: seven bits per byte, with the high bit set while
        // more bytes follow, so 0x81 0x00 gives 128. It stops at the end of the buffer.
        auto varlen = [&] {
            uint32_t v = 0;
            while (i < b.size()) {
                const uint8_t c = b[i++];
                v = v << 7 | (c & 0x7F);
                if (!(c & 0x80)) break;
            }
            return v;
        };
        while (i < b.size() && !ended) {
            tick += varlen();
            // A meta event is 0xFF, a type byte, a length, then that many data bytes. The data is
            // skipped after the two types checked here.
            if (b[i] == 0xFF) {
                const uint8_t type = b[i + 1];
                i += 2;
                const uint32_t len = varlen();
                // The tempo is three bytes giving microseconds per quarter note; only a tempo at
                // tick 0 is kept.
                if (type == 0x51 && tick == 0) tempo = uint32_t(b[i]) << 16 | uint32_t(b[i + 1]) << 8 | b[i + 2];
                if (type == 0x2F) {
                    ended = true;
                    end = tick;
                }
                i += len;
                continue;
            }
            // Running status: a byte without the high bit is data for the last status byte seen,
            // so status carries over between events.
            if (b[i] & 0x80) status = b[i++];
            const int kind = status & 0xF0, channel = status & 0x0F;
            // Program change and channel pressure carry one data byte; the other channel messages
            // read below carry two.
            if (kind == 0xC0 || kind == 0xD0) {
                if (kind == 0xC0 && tick == 0) ++programs_at_start;
                i += 1;
                continue;
            }
            const int key = b[i], velocity = b[i + 1];
            i += 2;
            // A note-on with velocity 0 counts as a note-off, as the MIDI standard allows.
            if (kind == 0x90 && velocity > 0) {
                // Channel and key share one number so the same key on two channels is tracked
                // separately: channel 2, key 60 gives 572.
                sounding.insert(channel << 8 | key);
                ++notes;
            } else if (kind == 0x80 || kind == 0x90) {
                // erase returns 1 only when that key was sounding on that channel.
                EXPECT_EQ(sounding.erase(channel << 8 | key), 1u) << "note-off without note-on at tick " << tick;
                last_off = tick;
            }
        }
        ASSERT_TRUE(ended) << "End of Track";
        EXPECT_EQ(i, b.size()) << "End of Track is the last event";
        EXPECT_TRUE(sounding.empty()) << "notes still sounding at the end";
        EXPECT_LE(last_off, end);
        EXPECT_GT(end, 0u);
        // A bar here is four quarter notes: with a division of 480, the end must fall on a
        // multiple of 1920.
        EXPECT_EQ(end % (4 * division), 0u) << "End of Track on a bar line";
        EXPECT_GT(tempo, 0u) << "tempo at tick 0";
        EXPECT_GE(programs_at_start, 2);
        EXPECT_GT(notes, 50);
        tempos.insert(tempo);
    }
    // The set drops repeats, so eight entries means eight different tempos.
    EXPECT_EQ(tempos.size(), 8u) << "each tune has its own tempo";
}

TEST_F(AssetGeneratorTest, WritesTheSameBytesEveryRun) {
    // A second folder is written by a separate call; comparing the two shows that the output does
    // not vary between runs.
    const fs::path again = Scratch("b");
    ASSERT_TRUE(assetgen::WriteAllAssets(again.string()));
    for (const std::string& name : assetgen::AssetFileNames()) {
        SCOPED_TRACE(name);
        const Bytes first = ReadAll(dir_ / name);
        // If a file were missing from both folders, both reads would be empty and compare equal,
        // so emptiness is checked first.
        EXPECT_FALSE(first.empty());
        EXPECT_TRUE(first == ReadAll(again / name));
    }
}

// A regular file sits where the parent folder should be, so no folder "sub" can be created under
// it, and the error text must name that path. The fixture is not used because this test needs no
// successful write.
TEST(AssetGenerator, ReportsAFolderItCannotCreate) {
    const fs::path file = fs::temp_directory_path() / ("assetgen-" + std::to_string(::getpid()) + "-file");
    std::ofstream(file) << "x";
    std::string error;
    EXPECT_FALSE(assetgen::WriteAllAssets((file / "sub").string(), &error));
    EXPECT_NE(error.find("sub"), std::string::npos) << error;
    fs::remove(file);
}

}  // namespace
