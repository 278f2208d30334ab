/*
 * Converts 8-bit colour channels into the pixel values of a surface format, and pixel values back
 * into colours. A PixelPacker works out each channel's shifts once and sorts its format into one
 * of the three usual layouts or Other. PackRow and PackBgrRow then use loops with fixed shifts for
 * the usual layouts, and the general per-channel conversion for Other. For 24-bit rows in 5-6-5 or
 * 32-bit layout, SSE4.1 code converts as many leading pixels as it can without reading past the
 * row, and the scalar loop finishes the rest.
 */
#include "platform/display_pixels.h"

#include <immintrin.h>

#include <bit>
#include <cstddef>

namespace plat {

namespace {

int MaskWidth(uint32_t mask) { return std::popcount(mask); }
// std::countr_zero(0) is 32, so a missing channel gets shift 0 instead.
int MaskShift(uint32_t mask) { return mask ? std::countr_zero(mask) : 0; }

// Widens a channel to 8 bits by putting its value in the top bits. For 5-6-5 red (mask 0xF800,
// width 5, shift 11), pixel 0xF800 gives 31 << 3 = 248. Channels wider than 8 keep only their top
// 8 bits, and a zero mask gives 0.
int FromChannel(uint32_t pixel, uint32_t mask) {
    const int width = MaskWidth(mask);
    if (width == 0) return 0;
    const uint32_t v = (pixel & mask) >> MaskShift(mask);
    return width >= 8 ? static_cast<int>(v >> (width - 8)) : static_cast<int>(v << (8 - width));
}

// Depth counts as well as masks, so a 24-bit format with Format888's masks does not match
// Format888 and is treated as Other.
bool SameFormat(const PixelFormat& a, const PixelFormat& b) {
    return a.bitsPerPixel == b.bitsPerPixel && a.redMask == b.redMask && a.greenMask == b.greenMask &&
           a.blueMask == b.blueMask;
}

// The usual formats with their shifts written out, from 0x00RRGGBB: loops the compiler can
// vectorise.
uint16_t To565(uint32_t c) { return static_cast<uint16_t>(((c >> 8) & 0xF800) | ((c >> 5) & 0x07E0) | ((c >> 3) & 0x001F)); }
// For 0x00FF8040, red 0xFF lands as 0x7C00, green 0x80 as 0x0200 and blue 0x40 as 0x0008, giving
// 0x7E08.
uint16_t To555(uint32_t c) { return static_cast<uint16_t>(((c >> 9) & 0x7C00) | ((c >> 6) & 0x03E0) | ((c >> 3) & 0x001F)); }
// Clears the top byte, so the unused bits of a 32-bit pixel are always zero.
uint32_t ToXrgb(uint32_t c) { return c & 0xFFFFFF; }

// The file's blue, green, red byte order becomes 0x00RRGGBB.
uint32_t Bgr(const uint8_t* p) { return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0]; }

template <typename T, T (*Convert)(uint32_t)>
void FixedRow(const uint32_t* rgb, int count, uint8_t* dst) {
    T* d = reinterpret_cast<T*>(dst);
    for (int i = 0; i < count; ++i) d[i] = Convert(rgb[i]);
}

// Starts at `from`, so the SSE code can convert a prefix of the row and this loop does the rest.
template <typename T, T (*Convert)(uint32_t)>
void FixedBgrRow(const uint8_t* bgr, int count, uint8_t* dst, int from) {
    T* d = reinterpret_cast<T*>(dst);
    for (int i = from; i < count; ++i) d[i] = Convert(Bgr(bgr + 3 * i));
}

// 24-bit rows, several pixels a step: the three bytes of each of four pixels spread into four
// 32-bit lanes, 0x00RRGGBB, by one shuffle. Each returns how many pixels it did; it never reads
// past the row's last byte.
__attribute__((target("sse4.1"))) inline __m128i SpreadFour(const uint8_t* p) {
    // Bytes 0 to 11 fill the low three bytes of each lane, and -1 zeroes each lane's top byte. The
    // 16-byte load still reads bytes 12 to 15.
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), spread);
}

__attribute__((target("sse4.1"))) inline __m128i FourTo565(const uint8_t* p) {
    const __m128i c = SpreadFour(p);
    const __m128i red = _mm_and_si128(_mm_srli_epi32(c, 8), _mm_set1_epi32(0xF800));
    const __m128i green = _mm_and_si128(_mm_srli_epi32(c, 5), _mm_set1_epi32(0x07E0));
    const __m128i blue = _mm_and_si128(_mm_srli_epi32(c, 3), _mm_set1_epi32(0x001F));
    return _mm_or_si128(_mm_or_si128(red, green), blue);
}

// A count of 10 converts 8 pixels (28 <= 30), and the scalar loop does the last two. A count of 9
// converts none, because the second load would need byte 27 of a 27-byte row. _mm_packus_epi32
// leaves the values unchanged, since none exceeds 0xFFFF.
__attribute__((target("sse4.1"))) int BgrTo565Sse41(const uint8_t* s, int count, uint16_t* d) {
    int i = 0;
    // Eight pixels take 24 bytes; the second load reads 4 bytes beyond them.
    for (; 3 * i + 28 <= 3 * count; i += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi32(FourTo565(s + 3 * i), FourTo565(s + 3 * i + 12)));
    return i;
}

// A count of 6 (18 bytes) converts 4 pixels, while a count of 5 (15 bytes) converts none, since
// the load needs 16.
__attribute__((target("sse4.1"))) int BgrToXrgbSse41(const uint8_t* s, int count, uint32_t* d) {
    int i = 0;
    // Four pixels take 12 bytes; the load reads 4 bytes beyond them.
    for (; 3 * i + 16 <= 3 * count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), SpreadFour(s + 3 * i));
    return i;
}

bool HasSse41() {
    // Checked once per process and then reused for every row.
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("sse4.1") != 0;
    }();
    return has;
}

}  // namespace

// For 5-6-5 green (mask 0x07E0, width 6), down is 2 and up is 5, so 0x80 packs to 0x20 << 5 =
// 0x400. For a 10-bit channel, down is 0 and up adds 2, which puts the 8 bits at the channel's
// top. A zero mask packs to 0.
PixelPacker::PixelPacker(const PixelFormat& format) : bytesPerPixel_(format.BytesPerPixel()) {
    // An 8-bit intensity lands in the top bits of its channel.
    const auto channel = [](uint32_t mask) {
        Channel c;
        const int width = MaskWidth(mask);
        c.mask = mask;
        c.down = width >= 8 ? 0 : 8 - width;
        c.up = MaskShift(mask) + (width > 8 ? width - 8 : 0);
        return c;
    };
    red_ = channel(format.redMask);
    green_ = channel(format.greenMask);
    blue_ = channel(format.blueMask);
    layout_ = SameFormat(format, Format565)   ? Layout::Rgb565
              : SameFormat(format, Format555) ? Layout::Rgb555
              : SameFormat(format, Format888) ? Layout::Xrgb8888
                                              : Layout::Other;
}

// Depths of 2 and 4 bytes are stored as native 16- and 32-bit values. Any other depth is written
// byte by byte, low byte first.
void PixelPacker::PackRowAnyFormat(const uint32_t* rgb, int count, uint8_t* dst) const {
    const auto pixel = [this](uint32_t c) { return Pack((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); };
    switch (bytesPerPixel_) {
    case 2: {
        uint16_t* d = reinterpret_cast<uint16_t*>(dst);
        for (int i = 0; i < count; ++i) d[i] = static_cast<uint16_t>(pixel(rgb[i]));
        break;
    }
    case 4: {
        uint32_t* d = reinterpret_cast<uint32_t*>(dst);
        for (int i = 0; i < count; ++i) d[i] = pixel(rgb[i]);
        break;
    }
    default:
        for (int i = 0; i < count; ++i) {
            const uint32_t v = pixel(rgb[i]);
            for (int b = 0; b < bytesPerPixel_; ++b) *dst++ = static_cast<uint8_t>(v >> (8 * b));
        }
        break;
    }
}

void PixelPacker::PackRow(const uint32_t* rgb, int count, uint8_t* dst) const {
    switch (layout_) {
    case Layout::Rgb565: return FixedRow<uint16_t, To565>(rgb, count, dst);
    case Layout::Rgb555: return FixedRow<uint16_t, To555>(rgb, count, dst);
    case Layout::Xrgb8888: return FixedRow<uint32_t, ToXrgb>(rgb, count, dst);
    case Layout::Other: return PackRowAnyFormat(rgb, count, dst);
    }
}

// The 5-5-5 layout has no SSE path, and the scalar loop does the whole row.
void PixelPacker::PackBgrRow(const uint8_t* bgr, int count, uint8_t* dst) const {
    switch (layout_) {
    case Layout::Rgb565: {
        const int done = HasSse41() ? BgrTo565Sse41(bgr, count, reinterpret_cast<uint16_t*>(dst)) : 0;
        return FixedBgrRow<uint16_t, To565>(bgr, count, dst, done);
    }
    case Layout::Rgb555: return FixedBgrRow<uint16_t, To555>(bgr, count, dst, 0);
    case Layout::Xrgb8888: {
        const int done = HasSse41() ? BgrToXrgbSse41(bgr, count, reinterpret_cast<uint32_t*>(dst)) : 0;
        return FixedBgrRow<uint32_t, ToXrgb>(bgr, count, dst, done);
    }
    case Layout::Other: {
        // A few pixels at a time through the general conversion.
        uint32_t rgb[64];
        // Pixels go through a 64-entry stack buffer, so no allocation is needed for any row
        // length. The last chunk holds the remainder.
        for (int i = 0; i < count; i += 64) {
            const int n = count - i < 64 ? count - i : 64;
            for (int k = 0; k < n; ++k) rgb[k] = Bgr(bgr + 3 * (i + k));
            PackRowAnyFormat(rgb, n, dst + static_cast<std::ptrdiff_t>(i) * bytesPerPixel_);
        }
        return;
    }
    }
}

// Each index is looked up directly, so the table needs an entry for every index value in the row.
void PixelPacker::PackIndexRow(const uint8_t* indices, int count, const uint32_t* table, uint8_t* dst) const {
    switch (bytesPerPixel_) {
    case 2: {
        uint16_t* d = reinterpret_cast<uint16_t*>(dst);
        for (int i = 0; i < count; ++i) d[i] = static_cast<uint16_t>(table[indices[i]]);
        break;
    }
    case 4: {
        uint32_t* d = reinterpret_cast<uint32_t*>(dst);
        for (int i = 0; i < count; ++i) d[i] = table[indices[i]];
        break;
    }
    default:
        for (int i = 0; i < count; ++i)
            for (int b = 0; b < bytesPerPixel_; ++b) *dst++ = static_cast<uint8_t>(table[indices[i]] >> (8 * b));
        break;
    }
}

// Builds a new packer, and so works out the shifts again, on every call. A whole picture should
// use one PixelPacker instead.
uint32_t ColorToPixel(const PixelFormat& format, ColorRef color) {
    return PixelPacker(format).Pack(RedOf(color), GreenOf(color), BlueOf(color));
}

ColorRef PixelToColor(const PixelFormat& format, uint32_t pixel) {
    return Rgb(FromChannel(pixel, format.redMask), FromChannel(pixel, format.greenMask),
               FromChannel(pixel, format.blueMask));
}

}  // namespace plat
