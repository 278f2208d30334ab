#include "platform/bmp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "memory_limit.h"

namespace {

using plat::BmpImage;
using plat::DecodeBmp;
using plat::DecodeBmpFile;

// Everything needed to assemble a small BMP file in memory. Defaults give a 40-byte info header, the colour
// table right after the headers and the pixel bytes right after that.
struct Fixture {
  uint32_t headerSize = 40;
  int32_t width = 1;
  int32_t height = 1;
  uint16_t planes = 1;
  uint16_t bpp = 24;
  uint32_t compression = 0;
  uint32_t clrUsed = 0;
  std::vector<uint32_t> masks{};     // R, G, B: after a 40-byte header, inside the larger ones
  std::vector<uint32_t> palette{};   // 0x00RRGGBB; 3 bytes each with the 12-byte header, 4 otherwise
  std::vector<uint8_t> bits{};       // pixel data exactly as stored, row padding included
  std::optional<uint32_t> offBits{}; // overrides the computed offset of the pixel data
};

void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

std::vector<uint8_t> Build(const Fixture& f) {
  std::vector<uint8_t> b = {'B', 'M'};
  Put32(b, 0);  // file size, patched below
  Put32(b, 0);
  Put32(b, 0);  // pixel data offset, patched below
  Put32(b, f.headerSize);
  if (f.headerSize == 12) {
    Put16(b, static_cast<uint32_t>(f.width));
    Put16(b, static_cast<uint32_t>(f.height));
    Put16(b, f.planes);
    Put16(b, f.bpp);
  } else {
    Put32(b, static_cast<uint32_t>(f.width));
    Put32(b, static_cast<uint32_t>(f.height));
    Put16(b, f.planes);
    Put16(b, f.bpp);
    Put32(b, f.compression);
    Put32(b, static_cast<uint32_t>(f.bits.size()));
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, f.clrUsed);
    Put32(b, 0);
    if (f.headerSize >= 52) {
      for (size_t i = 0; i < 3; ++i) Put32(b, i < f.masks.size() ? f.masks[i] : 0);
    }
    b.resize(14 + f.headerSize, 0);  // alpha mask, colour space and the rest stay zero
    if (f.headerSize == 40) {
      for (uint32_t m : f.masks) Put32(b, m);
    }
  }
  for (uint32_t c : f.palette) {
    b.push_back(static_cast<uint8_t>(c));
    b.push_back(static_cast<uint8_t>(c >> 8));
    b.push_back(static_cast<uint8_t>(c >> 16));
    if (f.headerSize != 12) b.push_back(0);
  }
  const uint32_t off = f.offBits.value_or(static_cast<uint32_t>(b.size()));
  b.insert(b.end(), f.bits.begin(), f.bits.end());
  for (int i = 0; i < 4; ++i) {
    b[2 + i] = static_cast<uint8_t>(b.size() >> (8 * i));
    b[10 + i] = static_cast<uint8_t>(off >> (8 * i));
  }
  return b;
}

// Decodes from a heap block of exactly `size` bytes, so that AddressSanitizer sees any read past the end.
bool Decode(const std::vector<uint8_t>& file, size_t size, BmpImage& out, std::string* why) {
  std::vector<uint8_t> exact(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
  exact.shrink_to_fit();
  return DecodeBmp(exact.data(), exact.size(), out, why);
}

const std::vector<uint32_t> kGreys = {0x111111, 0x222222, 0x333333, 0x444444};

struct GoodCase {
  const char* name;
  Fixture fixture;
  int width;
  int height;
  std::vector<uint32_t> pixels;  // top row first
};

std::vector<uint32_t> Ramp16() {
  std::vector<uint32_t> p;
  for (uint32_t i = 0; i < 16; ++i) p.push_back(i * 0x0F0F0F);
  return p;
}

const std::vector<GoodCase>& GoodCases() {
  static const std::vector<GoodCase> cases = {
      // 1 bit: most significant bit first; row crosses a byte; unused bits of the last byte are ignored.
      {"pal1",
       {.width = 10, .height = 2, .bpp = 1, .palette = {0x102030, 0xA0B0C0},
        .bits = {0xA0, 0xFF, 0, 0,  /* bottom: 1010000011 */ 0x7F, 0x00, 0, 0 /* top: 0111111100 */}},
       10, 2,
       {0x102030, 0xA0B0C0, 0xA0B0C0, 0xA0B0C0, 0xA0B0C0, 0xA0B0C0, 0xA0B0C0, 0xA0B0C0, 0x102030, 0x102030,
        0xA0B0C0, 0x102030, 0xA0B0C0, 0x102030, 0x102030, 0x102030, 0x102030, 0x102030, 0xA0B0C0, 0xA0B0C0}},
      // 4 bits, colour count 0 meaning all 16: high nibble first, trailing nibble ignored.
      {"pal4", {.width = 3, .bpp = 4, .palette = Ramp16(), .bits = {0x1F, 0x2E, 0, 0}}, 3, 1,
       {0x0F0F0F, 0xE1E1E1, 0x1E1E1E}},
      // 8 bits with a short colour table; rows of 5 padded to 8 bytes (padding bytes are not indices).
      {"pal8",
       {.width = 5, .height = 2, .bpp = 8, .clrUsed = 3, .palette = {0xFF0000, 0x00FF00, 0x0000FF},
        .bits = {0, 1, 2, 0, 1, 0xEE, 0xEE, 0xEE, 2, 2, 1, 1, 0, 0xEE, 0xEE, 0xEE}},
       5, 2,
       {0x0000FF, 0x0000FF, 0x00FF00, 0x00FF00, 0xFF0000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF0000, 0x00FF00}},
      // 16 bits default 5-5-5: each channel lands in the top bits; the spare top bit is ignored.
      {"rgb16_555", {.width = 3, .bpp = 16, .bits = {0xFF, 0x7F, 0x45, 0x55, 0x21, 0x84, 0, 0}}, 3, 1,
       {0xF8F8F8, 0xA85028, 0x080808}},
      {"rgb16_565_bitfields",
       {.width = 4, .bpp = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F},
        .bits = {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xB5, 0xA2}},
       4, 1, {0xF80000, 0x00FC00, 0x0000F8, 0xA054A8}},
      {"rgb16_565_v4_header",
       {.headerSize = 108, .width = 2, .bpp = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F},
        .bits = {0x00, 0xF8, 0xB5, 0xA2}},
       2, 1, {0xF80000, 0xA054A8}},
      // Masks in a large header mean nothing without bit fields: 16 bits stay 5-5-5.
      {"rgb16_v5_header_masks_ignored",
       {.headerSize = 124, .width = 2, .bpp = 16, .masks = {0xF800, 0x07E0, 0x001F},
        .bits = {0xFF, 0x7F, 0x45, 0x55}},
       2, 1, {0xF8F8F8, 0xA85028}},
      // 24 bits: B, G, R; 3-byte rows padded to 4; first stored row is the bottom one.
      {"rgb24", {.width = 1, .height = 2, .bits = {0x01, 0x02, 0x03, 0xEE, 0x30, 0x20, 0x10, 0xEE}}, 1, 2,
       {0x102030, 0x030201}},
      {"rgb32_alpha_ignored", {.width = 2, .bpp = 32, .bits = {0x11, 0x22, 0x33, 0xFF, 0x44, 0x55, 0x66, 0x80}}, 2,
       1, {0x332211, 0x665544}},
      {"rgb32_bitfields_xbgr",
       {.width = 1, .bpp = 32, .compression = 3, .masks = {0x000000FF, 0x0000FF00, 0x00FF0000},
        .bits = {0x11, 0x22, 0x33, 0x44}},
       1, 1, {0x112233}},
      // Channels wider than 8 bits keep their top 8 bits.
      {"rgb32_bitfields_10bit",
       {.width = 1, .bpp = 32, .compression = 3, .masks = {0x3FF00000, 0x000FFC00, 0x000003FF},
        .bits = {0x01, 0x00, 0xF8, 0x3F}},
       1, 1, {0xFF8000}},
      {"rgb32_bitfields_52_header",
       {.headerSize = 52, .width = 1, .bpp = 32, .compression = 3, .masks = {0x0000FF00, 0x00FF0000, 0xFF000000},
        .bits = {0x00, 0x11, 0x22, 0x33}},
       1, 1, {0x112233}},
      {"rgb32_bitfields_56_header",
       {.headerSize = 56, .width = 1, .bpp = 32, .compression = 3, .masks = {0x00FF0000, 0x0000FF00, 0x000000FF},
        .bits = {0x33, 0x22, 0x11, 0x00}},
       1, 1, {0x112233}},
      {"rgb32_bitfields_v5_header",
       {.headerSize = 124, .width = 1, .bpp = 32, .compression = 3, .masks = {0x000000FF, 0x0000FF00, 0x00FF0000},
        .bits = {0x11, 0x22, 0x33, 0x44}},
       1, 1, {0x112233}},
      // Core header: 16-bit sizes and 3-byte colour table entries.
      {"core_pal8", {.headerSize = 12, .width = 2, .bpp = 8, .palette = {0x123456, 0xABCDEF}, .bits = {1, 0, 0, 0}},
       2, 1, {0xABCDEF, 0x123456}},
      {"core_rgb24", {.headerSize = 12, .width = 1, .bpp = 24, .bits = {0x33, 0x22, 0x11, 0}}, 1, 1, {0x112233}},
      // The same bytes as pal8 stored top-down: the rows come out the other way round.
      {"pal8_topdown",
       {.width = 5, .height = -2, .bpp = 8, .clrUsed = 3, .palette = {0xFF0000, 0x00FF00, 0x0000FF},
        .bits = {0, 1, 2, 0, 1, 0xEE, 0xEE, 0xEE, 2, 2, 1, 1, 0, 0xEE, 0xEE, 0xEE}},
       5, 2,
       {0xFF0000, 0x00FF00, 0x0000FF, 0xFF0000, 0x00FF00, 0x0000FF, 0x0000FF, 0x00FF00, 0x00FF00, 0xFF0000}},
      // RLE8: run, odd absolute run with its pad byte, end of line, delta across a row, end of line after the last
      // row, end of bitmap. Skipped pixels stay black.
      {"rle8",
       {.width = 6, .height = 3, .bpp = 8, .compression = 1, .palette = kGreys,
        .bits = {3, 1, 0, 3, 2, 3, 0, 0xEE, 0, 0,  // bottom row: 1 1 1 | 2 3 0 | end of line
                 2, 3, 0, 2, 1, 1,                 // middle row: 3 3, delta right 1 and up 1
                 2, 0, 0, 0, 0, 1}},               // top row from x = 3: 0 0, end of line, end of bitmap
       6, 3,
       {0, 0, 0, 0x111111, 0x111111, 0,                          // top
        0x444444, 0x444444, 0, 0, 0, 0,                          // middle
        0x222222, 0x222222, 0x222222, 0x333333, 0x444444, 0x111111}},
      // RLE4: a run alternates its two nibbles; an absolute run of 5 takes 3 bytes plus a pad byte.
      {"rle4",
       {.width = 7, .height = 2, .bpp = 4, .compression = 2, .palette = kGreys,
        .bits = {2, 0x12, 0, 5, 0x31, 0x02, 0x3F, 0xEE, 0, 0,  // bottom row: 1 2 | 3 1 0 2 3 | end of line
                 0, 2, 3, 0, 3, 0x21, 0, 1}},                  // delta right 3, 2 1 2, end of bitmap
       7, 2,
       {0, 0, 0, 0x333333, 0x222222, 0x333333, 0,
        0x222222, 0x333333, 0x444444, 0x222222, 0x111111, 0x333333, 0x444444}},
      // An end of bitmap straight away leaves the whole picture black.
      {"rle8_empty", {.width = 2, .height = 2, .bpp = 8, .compression = 1, .palette = kGreys, .bits = {0, 1}}, 2, 2,
       {0, 0, 0, 0}},
  };
  return cases;
}

TEST(BmpDecode, SmallFixturesDecodeExactly) {
  for (const GoodCase& c : GoodCases()) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> file = Build(c.fixture);
    BmpImage img;
    std::string why;
    ASSERT_TRUE(Decode(file, file.size(), img, &why)) << why;
    EXPECT_EQ(img.width, c.width);
    EXPECT_EQ(img.height, c.height);
    EXPECT_EQ(img.pixels, c.pixels);
  }
}

TEST(BmpDecode, WhyIsOptional) {
  const std::vector<uint8_t> good = Build(GoodCases()[0].fixture);
  BmpImage img;
  EXPECT_TRUE(DecodeBmp(good.data(), good.size(), img));
  EXPECT_FALSE(DecodeBmp(good.data(), 20, img));
  EXPECT_TRUE(img.pixels.empty());
}

// Every 16-bit value survives decoding followed by truncation back to its own channel widths.
TEST(BmpDecode, SixteenBitChannelsRoundTrip) {
  struct Layout {
    const char* name;
    std::vector<uint32_t> masks;  // empty: the default 5-5-5
    int redBits, greenBits, blueBits;
  };
  for (const Layout& l : {Layout{"555", {}, 5, 5, 5}, Layout{"565", {0xF800, 0x07E0, 0x001F}, 5, 6, 5}}) {
    SCOPED_TRACE(l.name);
    Fixture f{.width = 256, .height = 256, .bpp = 16, .compression = l.masks.empty() ? 0u : 3u, .masks = l.masks};
    for (uint32_t v = 0; v < 65536; ++v) Put16(f.bits, v);
    const std::vector<uint8_t> file = Build(f);
    BmpImage img;
    std::string why;
    ASSERT_TRUE(Decode(file, file.size(), img, &why)) << why;
    ASSERT_EQ(img.pixels.size(), 65536u);
    const uint32_t valueMask = l.greenBits == 6 ? 0xFFFF : 0x7FFF;
    int mismatches = 0;
    for (uint32_t v = 0; v < 65536; ++v) {
      const int row = 255 - static_cast<int>(v / 256);  // stored bottom-up
      const uint32_t p = img.pixels[static_cast<size_t>(row) * 256 + v % 256];
      const uint32_t r = (p >> 16) >> (8 - l.redBits);
      const uint32_t g = ((p >> 8) & 0xFF) >> (8 - l.greenBits);
      const uint32_t b = (p & 0xFF) >> (8 - l.blueBits);
      const uint32_t packed = (r << (l.greenBits + l.blueBits)) | (g << l.blueBits) | b;
      const uint32_t lowBits = ((0xFFu >> l.redBits) << 16) | ((0xFFu >> l.greenBits) << 8) | (0xFFu >> l.blueBits);
      if (packed != (v & valueMask) || (p & lowBits) != 0 || (p >> 24) != 0) {
        if (++mismatches <= 5) ADD_FAILURE() << "stored 0x" << std::hex << v << " decoded 0x" << p;
      }
    }
    EXPECT_EQ(mismatches, 0);
  }
}

struct BadCase {
  const char* name;
  std::vector<uint8_t> file;
};

std::vector<uint8_t> WithOffBits(Fixture f, uint32_t off) {
  f.offBits = off;
  return Build(f);
}

std::vector<uint8_t> Truncated(const Fixture& f, size_t drop) {
  std::vector<uint8_t> b = Build(f);
  b.resize(b.size() - drop);
  return b;
}

std::vector<BadCase> BadCases() {
  const Fixture rgb24{.width = 2, .height = 2, .bits = std::vector<uint8_t>(16, 0x80)};
  const Fixture pal8{.width = 4, .bpp = 8, .clrUsed = 2, .palette = {0x000000, 0xFFFFFF}, .bits = {0, 1, 1, 0}};
  const Fixture rle8{.width = 4, .height = 2, .bpp = 8, .compression = 1, .palette = kGreys};
  const Fixture rle4{.width = 4, .height = 2, .bpp = 4, .compression = 2, .palette = kGreys};
  const Fixture bf16{.width = 2, .bpp = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}, .bits = {0, 0, 0, 0}};
  auto with = [](Fixture f, auto edit) {
    edit(f);
    return Build(f);
  };
  std::vector<uint8_t> notBm = Build(rgb24);
  notBm[1] = 'A';
  const size_t rgb24Size = Build(rgb24).size();
  return {
      {"empty", {}},
      {"not_bm", notBm},
      {"file_header_cut", Truncated(rgb24, rgb24Size - 10)},
      {"info_header_cut", Truncated(rgb24, rgb24Size - 30)},
      {"info_header_cut_offbits_inside", [&] {
         std::vector<uint8_t> b = WithOffBits(rgb24, 20);
         b.resize(40);
         return b;
       }()},
      // Bit fields announced but the file ends 6 bytes after the header, where the 12 bytes of masks belong.
      {"bitfield_masks_cut", with(bf16, [](Fixture& f) { f.masks = {}; f.bits = {0, 0, 0, 0, 0, 0}; })},
      {"pixels_cut", Truncated(rgb24, 5)},
      {"offbits_past_end", WithOffBits(rgb24, static_cast<uint32_t>(rgb24Size))},
      {"offbits_far_past_end", WithOffBits(rgb24, 0xFFFFFFF0u)},
      {"offbits_inside_headers", WithOffBits(rgb24, 20)},
      {"offbits_leaves_too_few_rows", WithOffBits(rgb24, 54 + 4)},
      {"width_zero", with(rgb24, [](Fixture& f) { f.width = 0; })},
      {"height_zero", with(rgb24, [](Fixture& f) { f.height = 0; })},
      {"width_negative", with(rgb24, [](Fixture& f) { f.width = -2; })},
      {"width_too_large", with(rgb24, [](Fixture& f) { f.width = 40000; })},
      {"height_too_large_topdown", with(rgb24, [](Fixture& f) { f.height = -40000; })},
      {"height_int_min", with(rgb24, [](Fixture& f) { f.height = INT32_MIN; })},
      {"too_many_pixels", with(rgb24, [](Fixture& f) { f.width = 30000; f.height = 30000; })},
      {"really_big", with(rgb24, [](Fixture& f) { f.width = 3000000; f.height = 2000000; })},
      {"big_claim_short_data", with(rgb24, [](Fixture& f) { f.width = 8000; f.height = 8000; })},
      {"rle_big_claim_no_end", with(rle8, [](Fixture& f) { f.width = 32767; f.height = 2048; f.bits = {0, 0}; })},
      {"planes_not_one", with(rgb24, [](Fixture& f) { f.planes = 2; })},
      {"bpp_zero", with(rgb24, [](Fixture& f) { f.bpp = 0; })},
      {"bpp_two", with(pal8, [](Fixture& f) { f.bpp = 2; })},
      {"bpp_30000", with(rgb24, [](Fixture& f) { f.bpp = 30000; })},
      {"header_size_66", with(rgb24, [](Fixture& f) { f.headerSize = 66; })},
      {"header_size_zero", with(rgb24, [](Fixture& f) { f.headerSize = 0; })},
      {"compression_jpeg", with(rgb24, [](Fixture& f) { f.compression = 4; })},
      {"rle8_on_4bpp", with(pal8, [](Fixture& f) { f.bpp = 4; f.compression = 1; f.bits = {0, 1}; })},
      {"rle4_on_8bpp", with(pal8, [](Fixture& f) { f.compression = 2; f.bits = {0, 1}; })},
      {"bitfields_on_24bpp", with(rgb24, [](Fixture& f) { f.compression = 3; f.masks = {0xFF0000, 0xFF00, 0xFF}; })},
      {"bitfields_on_8bpp", with(pal8, [](Fixture& f) { f.compression = 3; f.masks = {0xE0, 0x1C, 0x03}; })},
      {"mask_with_hole", with(bf16, [](Fixture& f) { f.masks = {0xD800, 0x07E0, 0x001F}; })},
      {"masks_overlap", with(bf16, [](Fixture& f) { f.masks = {0xF800, 0x0FE0, 0x001F}; })},
      {"mask_wider_than_pixel", with(bf16, [](Fixture& f) { f.masks = {0x1F0000, 0x07E0, 0x001F}; })},
      {"masks_all_zero", with(bf16, [](Fixture& f) { f.masks = {0, 0, 0}; })},
      {"palette_index_past_palette", with(pal8, [](Fixture& f) { f.bits = {0, 1, 2, 0}; })},
      {"palette_index_past_palette_4bpp",
       with(pal8, [](Fixture& f) { f.bpp = 4; f.bits = {0x01, 0x12, 0, 0}; })},
      {"palette_cut_short_by_offbits",
       with(pal8, [](Fixture& f) { f.clrUsed = 0; f.bits = {0, 1, 5, 0}; })},
      {"colour_count_over_depth", with(pal8, [](Fixture& f) { f.clrUsed = 257; })},
      {"colour_count_absurd", with(pal8, [](Fixture& f) { f.clrUsed = 305402420; })},
      {"rle8_run_past_row", with(rle8, [](Fixture& f) { f.bits = {5, 0, 0, 1}; })},
      {"rle8_run_past_row_after_pixels", with(rle8, [](Fixture& f) { f.bits = {3, 0, 2, 0, 0, 1}; })},
      {"rle8_absolute_past_row", with(rle8, [](Fixture& f) { f.bits = {0, 5, 0, 0, 0, 0, 0, 0, 0, 1}; })},
      {"rle4_run_past_row", with(rle4, [](Fixture& f) { f.bits = {5, 0x01, 0, 1}; })},
      {"rle4_absolute_past_row", with(rle4, [](Fixture& f) { f.bits = {0, 5, 0x01, 0x01, 0x00, 0, 0, 1}; })},
      {"rle8_delta_past_image", with(rle8, [](Fixture& f) { f.bits = {0, 2, 0, 2, 0, 1}; })},
      {"rle8_delta_past_row", with(rle8, [](Fixture& f) { f.bits = {2, 0, 0, 2, 3, 0, 0, 1}; })},
      {"rle8_run_below_last_row", with(rle8, [](Fixture& f) { f.bits = {0, 0, 0, 0, 1, 0, 0, 1}; })},
      {"rle8_end_of_line_below_last_row", with(rle8, [](Fixture& f) { f.bits = {0, 0, 0, 0, 0, 0, 0, 1}; })},
      {"rle8_no_end_marker", with(rle8, [](Fixture& f) { f.bits = {2, 0}; })},
      {"rle8_delta_cut", with(rle8, [](Fixture& f) { f.bits = {0, 2, 1}; })},
      {"rle8_absolute_cut", with(rle8, [](Fixture& f) { f.bits = {0, 5, 1, 2, 3}; })},
      {"rle8_absolute_pad_missing", with(rle8, [](Fixture& f) { f.bits = {0, 3, 1, 2, 3}; })},
      {"rle8_topdown", with(rle8, [](Fixture& f) { f.height = -2; f.bits = {0, 1}; })},
      {"rle8_index_past_palette", with(rle8, [](Fixture& f) { f.bits = {2, 4, 0, 1}; })},
      {"rle8_absolute_index_past_palette", with(rle8, [](Fixture& f) { f.bits = {0, 3, 1, 9, 1, 0, 0, 1}; })},
      {"rle4_index_past_palette", with(rle4, [](Fixture& f) { f.bits = {2, 0x05, 0, 1}; })},
      {"rle4_absolute_index_past_palette", with(rle4, [](Fixture& f) { f.bits = {0, 3, 0x01, 0x70, 0, 1}; })},
  };
}

TEST(BmpDecode, MalformedFilesAreRefused) {
  for (const BadCase& c : BadCases()) {
    SCOPED_TRACE(c.name);
    BmpImage img;
    img.width = 7;
    img.height = 7;
    img.pixels.assign(49, 0x123456);
    std::string why;
    EXPECT_FALSE(Decode(c.file, c.file.size(), img, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(img.width, 0);
    EXPECT_EQ(img.height, 0);
    EXPECT_TRUE(img.pixels.empty());
  }
}

// A file within the limits that asks for more pixels than the memory left holds (the most pixels a
// picture may have, its runs ending at once) is refused as a malformed one is, and says why; a
// picture after it decodes. The bound holds in a process of the test's own.
TEST(BmpDecode, APictureTheMemoryLeftCannotHoldIsRefused) {
  if (!testsupport::RefusedAllocationsThrow) GTEST_SKIP() << "a refused allocation ends the program here";
  if (!testsupport::InAProcessOfItsOwn()) return;
  const std::vector<uint8_t> largest =
      Build({.width = 8192, .height = 8192, .bpp = 8, .compression = 1, .palette = kGreys, .bits = {0, 1}});
  const std::vector<uint8_t> small = Build(GoodCases()[0].fixture);
  BmpImage img;
  std::string why;
  testsupport::DataLimit limit(64 << 20);
  EXPECT_FALSE(Decode(largest, largest.size(), img, &why));
  EXPECT_EQ(why, "no memory for the picture");
  EXPECT_EQ(img.width, 0);
  EXPECT_TRUE(img.pixels.empty());
  EXPECT_TRUE(Decode(small, small.size(), img, &why)) << why;
}

// Files whose rows need no padding and RLE streams that end in their end-of-bitmap marker: no prefix is a
// complete picture, so every truncation must be refused.
TEST(BmpDecode, EveryTruncationIsRefused) {
  std::vector<std::pair<const char*, Fixture>> fixtures = {
      {"rgb24", Fixture{.width = 4, .height = 2, .bits = std::vector<uint8_t>(24, 0x40)}},
      {"pal8_v5", Fixture{.headerSize = 124, .width = 4, .height = 2, .bpp = 8, .palette = kGreys,
                          .bits = {0, 1, 2, 3, 3, 2, 1, 0}}},
      {"core_pal1", Fixture{.headerSize = 12, .width = 32, .bpp = 1, .palette = {0, 0xFFFFFF}, .bits = {1, 2, 3, 4}}},
  };
  for (const GoodCase& c : GoodCases()) {
    if (c.fixture.compression == 1 || c.fixture.compression == 2) fixtures.emplace_back(c.name, c.fixture);
  }
  for (const auto& [name, fixture] : fixtures) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> file = Build(fixture);
    BmpImage img;
    std::string why;
    ASSERT_TRUE(Decode(file, file.size(), img, &why)) << why;
    for (size_t len = 0; len < file.size(); ++len) {
      EXPECT_FALSE(Decode(file, len, img, &why)) << "accepted the first " << len << " bytes";
    }
  }
}

// Damage anywhere in a file: whatever comes back must be self-consistent.
TEST(BmpDecode, CorruptedBytesGiveConsistentResults) {
  std::vector<Fixture> fixtures;
  for (const GoodCase& c : GoodCases()) fixtures.push_back(c.fixture);
  for (const Fixture& fixture : fixtures) {
    const std::vector<uint8_t> file = Build(fixture);
    for (size_t i = 0; i < file.size(); ++i) {
      for (uint8_t v : {0x00, 0x01, 0x02, 0x7F, 0x80, 0xFF}) {
        std::vector<uint8_t> bad = file;
        bad[i] = v;
        BmpImage img;
        std::string why;
        if (Decode(bad, bad.size(), img, &why)) {
          ASSERT_GT(img.width, 0);
          ASSERT_GT(img.height, 0);
          ASSERT_EQ(img.pixels.size(), static_cast<size_t>(img.width) * static_cast<size_t>(img.height));
        } else {
          ASSERT_FALSE(why.empty());
          ASSERT_TRUE(img.pixels.empty());
        }
      }
    }
  }
}

// ---- Straight into a surface's format ----

const plat::PixelFormat kTargetFormats[] = {
    plat::Format565,
    plat::Format555,
    plat::Format888,
    {24, 0xFF0000, 0x00FF00, 0x0000FF},         // three bytes a pixel
    {16, 0x001F, 0x07E0, 0xF800},               // 5-6-5 with red at the bottom
    {32, 0x3FF00000, 0x000FFC00, 0x000003FF},   // channels wider than 8 bits
};

struct Packed {
  int width = 0, height = 0, pitch = 0;
  std::vector<uint8_t> bytes;
  int begins = 0;
};

// Decodes from a heap block of exactly `size` bytes into rows `extra` bytes longer than the pixels need, filled
// with a pattern first, so that a byte left unwritten shows.
bool DecodeInto(const std::vector<uint8_t>& file, size_t size, const plat::PixelFormat& format, int extra, Packed& out,
                std::string* why) {
  std::vector<uint8_t> exact(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
  exact.shrink_to_fit();
  struct Context {
    const plat::PixelFormat& format;
    int extra;
    Packed& out;
  } context{format, extra, out};
  const plat::BmpTargetSink sink{&context, [](void* c, int width, int height, plat::BmpTarget& target) {
                                   Context& ctx = *static_cast<Context*>(c);
                                   Packed& p = ctx.out;
                                   ++p.begins;
                                   p.width = width;
                                   p.height = height;
                                   p.pitch = width * ctx.format.BytesPerPixel() + ctx.extra;
                                   p.bytes.assign(static_cast<size_t>(p.pitch) * height, 0xA5);
                                   target = {p.bytes.data(), p.pitch, ctx.format};
                                   return true;
                                 }};
  return plat::DecodeBmpInto(exact.data(), exact.size(), sink, why);
}

// The decoded pixels packed one by one by the general conversion, zero after each row's pixels.
std::vector<uint8_t> Reference(const BmpImage& img, const plat::PixelFormat& format, int extra) {
  const plat::PixelPacker packer(format);
  const int pitch = img.width * format.BytesPerPixel() + extra;
  std::vector<uint8_t> bytes(static_cast<size_t>(pitch) * img.height, 0);
  for (int y = 0; y < img.height; ++y)
    packer.PackRowAnyFormat(&img.pixels[static_cast<size_t>(y) * img.width], img.width, &bytes[static_cast<size_t>(y) * pitch]);
  return bytes;
}

// Into every target format, with rows that fit exactly and rows with room to spare: what DecodeBmp gives, packed;
// and a file DecodeBmp refuses is refused for the same reason before a target is asked for.
void ExpectDecodingIntoMatchesPacking(const std::vector<uint8_t>& file) {
  BmpImage img;
  std::string why;
  const bool ok = Decode(file, file.size(), img, &why);
  for (const plat::PixelFormat& format : kTargetFormats) {
    for (int extra : {0, 8}) {
      SCOPED_TRACE(::testing::Message() << format.bitsPerPixel << " bits, masks " << std::hex << format.redMask << " "
                                        << format.greenMask << " " << format.blueMask << std::dec << ", " << extra
                                        << " bytes to spare");
      Packed p;
      std::string whyInto;
      ASSERT_EQ(DecodeInto(file, file.size(), format, extra, p, &whyInto), ok) << whyInto;
      if (!ok) {
        EXPECT_EQ(p.begins, 0);
        EXPECT_EQ(whyInto, why);
        continue;
      }
      EXPECT_EQ(p.begins, 1);
      EXPECT_EQ(p.width, img.width);
      EXPECT_EQ(p.height, img.height);
      EXPECT_EQ(p.bytes, Reference(img, format, extra));
    }
  }
}

// Rows long enough for the converters' wide steps and their leftovers, in every stored depth.
std::vector<Fixture> WideFixtures() {
  std::vector<Fixture> fixtures;
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<uint8_t>(seed >> 16);
  };
  std::vector<uint32_t> palette;
  for (int i = 0; i < 256; ++i) palette.push_back((uint32_t{next()} << 16) | (uint32_t{next()} << 8) | next());
  for (int width : {1, 7, 8, 9, 10, 11, 16, 17, 23, 31, 37}) {
    for (uint16_t bpp : {1, 4, 8, 16, 24, 32}) {
      for (int32_t height : {3, -3}) {
        Fixture f{.width = width, .height = height, .bpp = bpp};
        if (bpp <= 8) f.palette.assign(palette.begin(), palette.begin() + (1 << bpp));
        const size_t stride = ((static_cast<size_t>(width) * bpp + 7) / 8 + 3) & ~size_t{3};
        for (size_t i = 0; i < stride * 3; ++i) f.bits.push_back(next());
        fixtures.push_back(f);
      }
    }
  }
  return fixtures;
}

TEST(BmpDecodeInto, GivesWhatPackingTheDecodedPixelsGives) {
  for (const GoodCase& c : GoodCases()) {
    SCOPED_TRACE(c.name);
    ExpectDecodingIntoMatchesPacking(Build(c.fixture));
  }
  for (const Fixture& f : WideFixtures()) {
    SCOPED_TRACE(::testing::Message() << f.width << "x" << f.height << ", " << f.bpp << " bits");
    ExpectDecodingIntoMatchesPacking(Build(f));
  }
}

TEST(BmpDecodeInto, RefusesBadFilesBeforeAskingForATarget) {
  for (const BadCase& c : BadCases()) {
    SCOPED_TRACE(c.name);
    ExpectDecodingIntoMatchesPacking(c.file);
  }
}

TEST(BmpDecodeInto, RefusesATargetItCannotFill) {
  const std::vector<uint8_t> file = Build(GoodCases()[2].fixture);
  struct Case {
    const char* name;
    bool begin;
    int pitchLess;
    bool bits;
  };
  for (const Case& c : {Case{"begin says no", false, 0, true}, Case{"rows a byte short", true, 1, true},
                        Case{"no memory", true, 0, false}}) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> memory(1024, 0xA5);
    struct Try {
      const Case& c;
      uint8_t* memory;
    } attempt{c, memory.data()};
    const plat::BmpTargetSink sink{&attempt, [](void* p, int width, int, plat::BmpTarget& target) {
                                     const Try& t = *static_cast<const Try*>(p);
                                     target.format = plat::Format565;
                                     target.pitch = width * 2 - t.c.pitchLess;
                                     target.bits = t.c.bits ? t.memory : nullptr;
                                     return t.c.begin;
                                   }};
    std::string why;
    EXPECT_FALSE(plat::DecodeBmpInto(file.data(), file.size(), sink, &why));
    EXPECT_EQ(memory, std::vector<uint8_t>(1024, 0xA5));
    if (c.begin) {
      EXPECT_FALSE(why.empty());
    }
  }
}

class BmpFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(::testing::TempDir()) / ("bmp_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string Write(const char* name, const std::vector<uint8_t>& bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  std::filesystem::path dir_;
};

TEST_F(BmpFile, ReadsWholeFile) {
  const GoodCase& c = GoodCases()[2];
  BmpImage img;
  std::string why;
  ASSERT_TRUE(DecodeBmpFile(Write("a.bmp", Build(c.fixture)), img, &why)) << why;
  EXPECT_EQ(img.width, c.width);
  EXPECT_EQ(img.pixels, c.pixels);
}

TEST_F(BmpFile, RefusesMissingDirectoryAndOversizeFiles) {
  const std::string big = (dir_ / "big.bmp").string();
  {
    // Sparse: a valid header followed by a hole, one byte over the cap.
    std::vector<uint8_t> head = Build(Fixture{.width = 4, .height = 4, .bits = std::vector<uint8_t>(48, 1)});
    Write("big.bmp", head);
    std::filesystem::resize_file(big, plat::kMaxBmpFileBytes + 1);
  }
  for (const std::string& path : {(dir_ / "missing.bmp").string(), dir_.string(), big}) {
    SCOPED_TRACE(path);
    BmpImage img;
    img.pixels.assign(4, 1);
    std::string why;
    EXPECT_FALSE(DecodeBmpFile(path, img, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(img.pixels.empty());
  }
}

// ---- Public conformance corpus ----

const std::filesystem::path kSuite = BMPSUITE_DIR;

std::vector<std::filesystem::path> BmpFilesIn(const char* sub) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(kSuite / sub)) {
    if (e.path().extension() == ".bmp") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

BmpImage LoadGood(const char* name) {
  BmpImage img;
  std::string why;
  EXPECT_TRUE(DecodeBmpFile((kSuite / "g" / name).string(), img, &why)) << name << ": " << why;
  return img;
}

uint32_t Channel(uint32_t p, int c) { return (p >> (16 - 8 * c)) & 0xFF; }

class BmpSuite : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory(kSuite / "g"))
      GTEST_SKIP() << "BMP conformance corpus not found at " << kSuite.string();
  }
};

TEST_F(BmpSuite, GoodFilesDecodeAtTheirSize) {
  struct Size {
    const char* name;
    int width, height;
  };
  // The scene is 127x64; these few are deliberately other sizes.
  const Size others[] = {
      {"pal8nonsquare.bmp", 127, 32}, {"pal8w124.bmp", 124, 61}, {"pal8w125.bmp", 125, 62}, {"pal8w126.bmp", 126, 63}};
  const auto files = BmpFilesIn("g");
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) {
    const std::string name = path.filename().string();
    if (name.rfind("pal2", 0) == 0) continue;  // 2 bits per pixel is not supported
    SCOPED_TRACE(name);
    int w = 127, h = 64;
    for (const Size& s : others) {
      if (name == s.name) w = s.width, h = s.height;
    }
    BmpImage img;
    std::string why;
    ASSERT_TRUE(DecodeBmpFile(path.string(), img, &why)) << why;
    EXPECT_EQ(img.width, w);
    EXPECT_EQ(img.height, h);
  }
}

TEST_F(BmpSuite, EncodingsOfOnePictureAgree) {
  struct Group {
    const char* reference;
    std::vector<const char*> same;
  };
  const Group groups[] = {
      {"rgb24.bmp", {"rgb24pal.bmp", "rgb32.bmp", "rgb32bf.bmp", "rgb32bfdef.bmp"}},
      {"pal8.bmp",
       {"pal8-0.bmp", "pal8os2.bmp", "pal8rle.bmp", "pal8topdown.bmp", "pal8v4.bmp", "pal8v5.bmp"}},
      {"pal4.bmp", {"pal4rle.bmp"}},
      {"pal1.bmp", {"pal1wb.bmp"}},
      {"rgb16.bmp", {"rgb16bfdef.bmp"}},
      {"rgb16-565.bmp", {"rgb16-565pal.bmp"}},
  };
  for (const Group& g : groups) {
    const BmpImage ref = LoadGood(g.reference);
    ASSERT_EQ(ref.pixels.size(), 127u * 64u) << g.reference;
    for (const char* name : g.same) {
      SCOPED_TRACE(name);
      EXPECT_EQ(LoadGood(name).pixels, ref.pixels);
    }
  }
}

// The 16-bit files hold the reference scene rounded to 5 or 6 bits per channel: widening the stored value back
// to 0..255 lands within half a step of the reference, and the bits below the stored ones are zero.
TEST_F(BmpSuite, SixteenBitFilesMatchTheReferenceWithinRounding) {
  const BmpImage ref = LoadGood("rgb24.bmp");
  ASSERT_EQ(ref.pixels.size(), 127u * 64u);
  for (auto [name, greenBits] : {std::pair{"rgb16.bmp", 5}, std::pair{"rgb16-565.bmp", 6}}) {
    SCOPED_TRACE(name);
    const BmpImage img = LoadGood(name);
    ASSERT_EQ(img.pixels.size(), ref.pixels.size());
    int bad = 0;
    for (size_t i = 0; i < img.pixels.size(); ++i) {
      for (int c = 0; c < 3; ++c) {
        const int bits = c == 1 ? greenBits : 5;
        const uint32_t v = Channel(img.pixels[i], c);
        const double widened = (v >> (8 - bits)) * 255.0 / ((1 << bits) - 1);
        const double halfStep = 255.0 / ((1 << bits) - 1) / 2;
        if ((v & ((1u << (8 - bits)) - 1)) != 0 || std::fabs(widened - Channel(ref.pixels[i], c)) > halfStep + 0.01)
          ++bad;
      }
    }
    EXPECT_EQ(bad, 0);
  }
}

// The 8-bit scene is quantised to its palette, so it only follows the reference on average; a picture shifted by
// one pixel or flipped is already about twice as far off. A few flat areas are exact.
TEST_F(BmpSuite, PalettedSceneFollowsTheReference) {
  const BmpImage ref = LoadGood("rgb24.bmp");
  const BmpImage pal = LoadGood("pal8.bmp");
  ASSERT_EQ(ref.pixels.size(), 127u * 64u);
  ASSERT_EQ(pal.pixels.size(), ref.pixels.size());
  double sum = 0;
  for (size_t i = 0; i < ref.pixels.size(); ++i) {
    for (int c = 0; c < 3; ++c) sum += std::abs(int(Channel(ref.pixels[i], c)) - int(Channel(pal.pixels[i], c)));
  }
  EXPECT_LT(sum / (3.0 * ref.pixels.size()), 18.0);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{63, 32}, std::pair{0, 63}}) {
    EXPECT_EQ(pal.pixels[y * 127 + x], ref.pixels[y * 127 + x]) << x << "," << y;
  }
  EXPECT_EQ(ref.pixels[0], 0xFF0000u);           // top-left corner is red
  EXPECT_EQ(ref.pixels[63 * 127], 0x000000u);    // bottom-left corner is black

  for (const char* name : {"pal8gs.bmp", "pal4gs.bmp"}) {
    const BmpImage grey = LoadGood(name);
    int coloured = 0;
    for (uint32_t p : grey.pixels) coloured += Channel(p, 0) != Channel(p, 1) || Channel(p, 1) != Channel(p, 2);
    EXPECT_EQ(coloured, 0) << name;
  }
}

// Questionable and damaged files: decode or refuse, consistently, without reading outside the file (the file
// is read into a buffer of exactly its size, so AddressSanitizer builds see any overrun).
TEST_F(BmpSuite, QuestionableAndBadFilesNeverMisbehave) {
  // Damage that does not touch the picture (the 8-8-0 file is a readable, if blue-less, layout); everything
  // else in b/ is refused.
  const std::vector<std::string> harmless = {"badfilesize.bmp", "baddens1.bmp", "baddens2.bmp", "badbitssize.bmp",
                                             "rgb16-880.bmp"};
  const BmpImage pal1 = LoadGood("pal1.bmp");
  for (const char* sub : {"q", "b"}) {
    const auto files = BmpFilesIn(sub);
    ASSERT_FALSE(files.empty()) << sub;
    for (const auto& path : files) {
      const std::string name = path.filename().string();
      SCOPED_TRACE(std::string(sub) + "/" + name);
      BmpImage img;
      std::string why;
      const bool ok = DecodeBmpFile(path.string(), img, &why);
      if (ok) {
        EXPECT_GT(img.width, 0);
        EXPECT_GT(img.height, 0);
        EXPECT_EQ(img.pixels.size(), static_cast<size_t>(img.width) * static_cast<size_t>(img.height));
      } else {
        EXPECT_FALSE(why.empty());
        EXPECT_TRUE(img.pixels.empty());
      }
      if (std::string(sub) == "b") {
        const bool mayDecode = std::find(harmless.begin(), harmless.end(), name) != harmless.end();
        if (!mayDecode) {
          EXPECT_FALSE(ok) << "damaged file accepted";
        }
        if (ok && name.rfind("bad", 0) == 0) {
          EXPECT_EQ(img.pixels, pal1.pixels);
        }
      }
    }
  }
  BmpImage img;
  std::string why;
  EXPECT_FALSE(DecodeBmpFile((kSuite / "b" / "reallybig.bmp").string(), img, &why));
  EXPECT_TRUE(img.pixels.empty());
}

TEST_F(BmpSuite, DecodingIntoEachFormatMatchesPackingTheDecodedPixels) {
  for (const char* sub : {"g", "q", "b"}) {
    for (const auto& path : BmpFilesIn(sub)) {
      SCOPED_TRACE(std::string(sub) + "/" + path.filename().string());
      std::ifstream in(path, std::ios::binary);
      const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      ExpectDecodingIntoMatchesPacking(file);
    }
  }
}

}  // namespace
