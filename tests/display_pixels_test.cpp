// Picture memory and the conversion of pixels into the display's formats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/display_memory.h"
#include "platform/display_pixels.h"

namespace {

using plat::PixelFill;
using plat::PixelFormat;
using plat::PixelMemoryPool;
using plat::PixelPacker;

const PixelFormat kFormats[] = {
    plat::Format565,
    plat::Format555,
    plat::Format888,
    {24, 0xFF0000, 0x00FF00, 0x0000FF},        // three bytes a pixel
    {16, 0x001F, 0x07E0, 0xF800},              // 5-6-5 with red at the bottom
    {16, 0x0F00, 0x00F0, 0x000F},              // 4-4-4
    {32, 0x3FF00000, 0x000FFC00, 0x000003FF},  // channels wider than 8 bits
};

std::vector<uint32_t> RandomColours(int count, uint32_t seed) {
    std::vector<uint32_t> colours;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        colours.push_back(seed >> 8);
    }
    return colours;
}

// Each row converter against the general conversion, for lengths around the converters' wide steps. The
// source is a heap block of exactly the row's bytes, so that AddressSanitizer builds see a read past it, and
// the pixels after the row's end must stay as they were.
TEST(PixelPackerTest, EveryRowConverterAgreesWithTheGeneralConversion) {
    constexpr uint8_t Untouched = 0x5A;
    for (const PixelFormat& format : kFormats) {
        const PixelPacker packer(format);
        const int bpp = format.BytesPerPixel();
        for (int count = 0; count <= 41; ++count) {
            SCOPED_TRACE(::testing::Message() << format.bitsPerPixel << " bits, red " << std::hex << format.redMask
                                              << std::dec << ", " << count << " pixels");
            const std::vector<uint32_t> rgb = RandomColours(count, static_cast<uint32_t>(count * 7 + bpp));
            std::vector<uint8_t> expected(static_cast<size_t>(count + 2) * bpp, Untouched);
            packer.PackRowAnyFormat(rgb.data(), count, expected.data());

            std::vector<uint8_t> fromRgb(expected.size(), Untouched);
            packer.PackRow(rgb.data(), count, fromRgb.data());
            EXPECT_EQ(fromRgb, expected) << "PackRow";

            std::vector<uint8_t> bgr;
            for (uint32_t c : rgb) bgr.insert(bgr.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
            bgr.shrink_to_fit();
            std::vector<uint8_t> fromBgr(expected.size(), Untouched);
            packer.PackBgrRow(bgr.data(), count, fromBgr.data());
            EXPECT_EQ(fromBgr, expected) << "PackBgrRow";

            // The same colours through a packed palette, read in another order.
            std::vector<uint32_t> table(256, 0);
            std::vector<uint8_t> indices;
            std::vector<uint32_t> shuffled;
            for (int i = 0; i < count; ++i) {
                const int index = (i * 37 + 11) % std::max(count, 1);
                table[static_cast<size_t>(i)] = packer.Pack((rgb[i] >> 16) & 0xFF, (rgb[i] >> 8) & 0xFF, rgb[i] & 0xFF);
                indices.push_back(static_cast<uint8_t>(index));
            }
            for (uint8_t index : indices) shuffled.push_back(rgb[index]);
            std::vector<uint8_t> shuffledExpected(expected.size(), Untouched);
            packer.PackRowAnyFormat(shuffled.data(), count, shuffledExpected.data());
            std::vector<uint8_t> fromIndices(expected.size(), Untouched);
            packer.PackIndexRow(indices.data(), count, table.data(), fromIndices.data());
            EXPECT_EQ(fromIndices, shuffledExpected) << "PackIndexRow";
        }
    }
}

TEST(PixelPackerTest, ChannelsAreTruncatedOrWidenedIntoTheirBits) {
    struct Case {
        PixelFormat format;
        uint32_t rgb, pixel;
    };
    const Case cases[] = {
        {plat::Format565, 0xFFFFFF, 0xFFFF},
        {plat::Format565, 0x08040C, 0x0821},  // one step of each channel kept
        {plat::Format565, 0x070307, 0x0000},  // below one step: gone
        {plat::Format555, 0xF81F07, 0x7C60},
        {plat::Format888, 0x123456, 0x123456},
        {{32, 0x3FF00000, 0x000FFC00, 0x000003FF}, 0xFF0180, 0x3FC01200},  // 8 bits at the top of 10
    };
    for (const Case& c : cases) {
        const PixelPacker packer(c.format);
        uint8_t out[4] = {};
        packer.PackRow(&c.rgb, 1, out);
        uint32_t value = 0;
        for (int b = 0; b < c.format.BytesPerPixel(); ++b) value |= uint32_t{out[b]} << (8 * b);
        EXPECT_EQ(value, c.pixel) << std::hex << c.rgb;
    }
}

bool AllBytesAre(const uint8_t* p, size_t n, uint8_t v) {
    return std::all_of(p, p + n, [v](uint8_t b) { return b == v; });
}

TEST(PixelMemoryTest, BlocksAreAlignedAndZeroWhenAskedEvenWhenReused) {
    PixelMemoryPool pool;
    const size_t sizes[] = {0, 1, 63, 64, 65, 4096, 100000, 614404, 3 << 20};
    for (int round = 0; round < 3; ++round) {
        std::vector<uint8_t*> blocks;
        for (size_t size : sizes) {
            uint8_t* p = pool.Allocate(size, PixelFill::Zero);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % PixelMemoryPool::Alignment, 0u);
            EXPECT_TRUE(AllBytesAre(p, size, 0)) << size << " bytes, round " << round;
            std::fill(p, p + size, 0xEE);  // what the next round must not see
            blocks.push_back(p);
        }
        // Given back out of order, so that freed blocks meet from both sides.
        for (size_t i : {1, 3, 5, 7, 0, 2, 4, 6, 8}) pool.Free(blocks[i], sizes[i]);
        EXPECT_EQ(pool.BytesInUse(), 0u);
    }
}

TEST(PixelMemoryTest, MemoryGivenBackIsReusedBeforeTheRegionGrows) {
    PixelMemoryPool pool;
    uint8_t* a = pool.Allocate(100000, PixelFill::Any);
    uint8_t* b = pool.Allocate(100000, PixelFill::Any);
    uint8_t* c = pool.Allocate(100000, PixelFill::Any);
    ASSERT_TRUE(a && b && c);
    pool.Free(a, 100000);
    pool.Free(b, 100000);
    // The two neighbours make one block that a larger picture fits in.
    EXPECT_EQ(pool.Allocate(200000, PixelFill::Any), a);
    // The top of the region comes down again: the next picture goes where the last one was.
    pool.Free(c, 100000);
    uint8_t* d = pool.Allocate(50000, PixelFill::Any);
    EXPECT_GE(d, a);
    EXPECT_LE(d, c);
    EXPECT_EQ(pool.Regions(), 1u);
}

TEST(PixelMemoryTest, APictureLargerThanARegionGetsOneOfItsOwnGivenBackWhenFreed) {
    PixelMemoryPool pool;
    uint8_t* small = pool.Allocate(1000, PixelFill::Zero);
    const size_t smallUse = pool.BytesInUse();
    const size_t huge = size_t{40} << 20;
    uint8_t* large = pool.Allocate(huge, PixelFill::Zero);
    ASSERT_TRUE(small && large);
    EXPECT_EQ(pool.Regions(), 2u);
    large[0] = 1;
    large[huge - 1] = 1;
    pool.Free(large, huge);
    EXPECT_EQ(pool.Regions(), 1u);
    EXPECT_EQ(pool.BytesInUse(), smallUse);
}

}  // namespace
