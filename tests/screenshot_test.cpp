// The screenshot file: its headers and row layout, the colours it stores, the screen's bounds, and
// the failures it must report.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/draw/draw.h"
#include "engine_fixture.h"
#include "game_fixture.h"

namespace {

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint32_t U16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }

struct Bgr {
    int b, g, r;
    bool operator==(const Bgr&) const = default;
};

// The stored colour of area pixel (x, y) of a file of the given height.
Bgr StoredPixel(const std::vector<uint8_t>& file, int width, int height, int x, int y) {
    const size_t rowSize = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    const size_t at = 58 + static_cast<size_t>(height - 1 - y) * rowSize + 3 * static_cast<size_t>(x);
    return {file[at], file[at + 1], file[at + 2]};
}

class ScreenshotTest : public EngineTest {
protected:
    std::vector<uint8_t> Shot(int width, int height, int expectedResult = 1) {
        EXPECT_EQ(kuDraw::SaveScreen("shot.bmp", width, height), expectedResult);
        return gametest::ReadBytes(folder.Path("shot.bmp"));
    }
};

TEST_F(ScreenshotTest, HeadersAndRowPaddingFollowTheAreaSize) {
    StartDisplay();
    struct Case {
        int width, height;
        uint32_t rowSize;
    };
    for (const Case& c : {Case{640, 480, 1920}, Case{3, 2, 12}, Case{1, 1, 4}, Case{4, 3, 12}, Case{5, 1, 16}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::vector<uint8_t> f = Shot(c.width, c.height);
        const uint32_t image = c.rowSize * static_cast<uint32_t>(c.height);
        ASSERT_EQ(f.size(), 58u + image);
        EXPECT_EQ(f[0], 'B');
        EXPECT_EQ(f[1], 'M');
        EXPECT_EQ(U32(f, 2), 58u + image);
        EXPECT_EQ(U32(f, 6), 0u);
        EXPECT_EQ(U32(f, 10), 58u);
        EXPECT_EQ(U32(f, 14), 40u);
        EXPECT_EQ(U32(f, 18), static_cast<uint32_t>(c.width));
        EXPECT_EQ(U32(f, 22), static_cast<uint32_t>(c.height));
        EXPECT_EQ(U16(f, 26), 1u);
        EXPECT_EQ(U16(f, 28), 24u);
        EXPECT_EQ(U32(f, 30), 0u);
        EXPECT_EQ(U32(f, 34), image);
        EXPECT_EQ(U32(f, 38), 2834u);
        EXPECT_EQ(U32(f, 42), 2834u);
        EXPECT_EQ(U32(f, 46), 0u);
        EXPECT_EQ(U32(f, 50), 0u);
        EXPECT_EQ(U32(f, 54), 0u);
        for (int row = 0; row < c.height; ++row)
            for (uint32_t pad = 3 * static_cast<uint32_t>(c.width); pad < c.rowSize; ++pad)
                EXPECT_EQ(f[58 + row * c.rowSize + pad], 0) << "row " << row << " byte " << pad;
    }
}

TEST_F(ScreenshotTest, ChannelsAreWidenedToFullEightBitsAndRowsStoredBottomUp) {
    StartDisplay();
    struct Case {
        uint16_t pixel;
        Bgr stored;
    };
    // 5-6-5: a channel's top bits repeat below it, so full intensity is 255 and black stays 0.
    const std::vector<Case> cases = {
        {0xFFFF, {255, 255, 255}}, {0xF800, {0, 0, 255}}, {0x07E0, {0, 255, 0}}, {0x001F, {255, 0, 0}},
        {0x0000, {0, 0, 0}},       {0x8410, {132, 130, 132}},  // 16, 32, 16 of 31, 63, 31
        {0x0821, {8, 4, 8}},                                    // the darkest step of each channel
    };
    for (size_t i = 0; i < cases.size(); ++i) BackBuffer->SetPixelAt(static_cast<int>(i), 0, cases[i].pixel);
    BackBuffer->SetPixelAt(0, 1, 0xF800);  // bottom row of a two-row area
    const int width = static_cast<int>(cases.size());
    const std::vector<uint8_t> f = Shot(width, 2);
    ASSERT_EQ(f.size(), 58u + 2 * ((3u * width + 3) & ~3u));
    for (size_t i = 0; i < cases.size(); ++i) {
        const Bgr got = StoredPixel(f, width, 2, static_cast<int>(i), 0);
        EXPECT_EQ(got, cases[i].stored) << "pixel 0x" << std::hex << cases[i].pixel;
    }
    // The file's first row is the area's bottom row.
    EXPECT_EQ((Bgr{f[58], f[59], f[60]}), (Bgr{0, 0, 255}));
}

TEST_F(ScreenshotTest, FiveBitGreenOfA555DisplayIsWidenedToo) {
    plat::headless::Display().format16 = plat::Format555;
    StartDisplay();
    BackBuffer->SetPixelAt(0, 0, 0x7FFF);
    BackBuffer->SetPixelAt(1, 0, 0x03E0);
    BackBuffer->SetPixelAt(2, 0, 0x4210);  // 16 of 31 in each channel
    const std::vector<uint8_t> f = Shot(3, 1);
    ASSERT_EQ(f.size(), 58u + 12u);
    EXPECT_EQ(StoredPixel(f, 3, 1, 0, 0), (Bgr{255, 255, 255}));
    EXPECT_EQ(StoredPixel(f, 3, 1, 1, 0), (Bgr{0, 255, 0}));
    EXPECT_EQ(StoredPixel(f, 3, 1, 2, 0), (Bgr{132, 132, 132}));
}

TEST_F(ScreenshotTest, AnAreaBeyondTheScreenIsCutToTheScreen) {
    StartDisplay();
    BackBuffer->SetPixelAt(639, 479, 0xFFFF);
    struct Case {
        int width, height, storedWidth, storedHeight;
    };
    for (const Case& c : {Case{700, 500, 640, 480}, Case{641, 10, 640, 10}, Case{10, 100000, 10, 480}}) {
        const std::vector<uint8_t> f = Shot(c.width, c.height);
        ASSERT_GE(f.size(), 58u);
        EXPECT_EQ(U32(f, 18), static_cast<uint32_t>(c.storedWidth));
        EXPECT_EQ(U32(f, 22), static_cast<uint32_t>(c.storedHeight));
        const uint32_t rowSize = (3u * c.storedWidth + 3) & ~3u;
        EXPECT_EQ(f.size(), 58u + rowSize * c.storedHeight);
    }
    const std::vector<uint8_t> whole = Shot(1000, 1000);
    ASSERT_EQ(whole.size(), 58u + 1920u * 480u);
    EXPECT_EQ(StoredPixel(whole, 640, 480, 639, 479), (Bgr{255, 255, 255}));
}

TEST_F(ScreenshotTest, EveryFailureIsReportedAndLeavesNoFile) {
    // No display yet: nothing to read.
    EXPECT_EQ(kuDraw::SaveScreen("shot.bmp", 10, 10), 0);
    StartDisplay();
    EXPECT_EQ(kuDraw::SaveScreen("shot.bmp", 0, 10), 0);
    EXPECT_EQ(kuDraw::SaveScreen("shot.bmp", 10, -1), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("shot.bmp")));

    // A folder where the file should go cannot be replaced by it.
    std::filesystem::create_directory(folder.Path("taken.bmp"));
    EXPECT_EQ(kuDraw::SaveScreen("taken.bmp", 10, 10), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path("taken.bmp")));

    // A program folder that does not exist.
    plat::SetProgramFolder(folder.Path("missing"));
    EXPECT_EQ(kuDraw::SaveScreen("shot.bmp", 10, 10), 0);
    plat::SetProgramFolder(folder.Root().string());

    // A back buffer that cannot be locked.
    plat::headless::Display().failLocks = true;
    EXPECT_EQ(kuDraw::SaveScreen("shot.bmp", 10, 10), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("shot.bmp")));
    plat::headless::Display().failLocks = false;
    EXPECT_EQ(kuDraw::SaveScreen("shot.bmp", 10, 10), 1);
}

// Only a regular file is written. A FIFO at the name is not opened (without a reader the open would
// hold the program up until one came), nor is a device (a link to /dev/null): each is left as it is,
// nothing written into it, and the screenshot fails.
TEST_F(ScreenshotTest, ANameThatHoldsNoRegularFileIsLeftAsItIs) {
    StartDisplay();
    ASSERT_EQ(mkfifo(folder.Path("pipe.bmp").c_str(), 0600), 0);
    const int reader = open(folder.Path("pipe.bmp").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(kuDraw::SaveScreen("pipe.bmp", 10, 10), 0);
    char byte = 0;
    EXPECT_EQ(read(reader, &byte, 1), 0) << "the picture went into the FIFO";
    close(reader);
    EXPECT_TRUE(std::filesystem::is_fifo(folder.Path("pipe.bmp")));

    std::filesystem::create_symlink("/dev/null", folder.Path("null.bmp"));
    EXPECT_EQ(kuDraw::SaveScreen("null.bmp", 10, 10), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("null.bmp")));
    EXPECT_TRUE(std::filesystem::is_character_file(folder.Path("null.bmp")));
}

TEST_F(ScreenshotTest, AnExistingFileIsReplaced) {
    StartDisplay();
    testsupport::WriteFile(folder.Path("shot.bmp"), std::vector<uint8_t>(5000, 0xAB));
    const std::vector<uint8_t> f = Shot(2, 2);
    EXPECT_EQ(f.size(), 58u + 2 * 8u);
}

}  // namespace
