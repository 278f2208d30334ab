// Pixel formats of the display's surfaces, and the conversion of 8-bit channels into them.
#pragma once
#include <cstdint>

#include "platform/types.h"

namespace plat {

struct PixelFormat {
    int bitsPerPixel = 16;
    uint32_t redMask = 0xF800, greenMask = 0x07E0, blueMask = 0x001F;
    int BytesPerPixel() const { return (bitsPerPixel + 7) / 8; }
};
constexpr PixelFormat Format565{16, 0xF800, 0x07E0, 0x001F};
constexpr PixelFormat Format555{16, 0x7C00, 0x03E0, 0x001F};
constexpr PixelFormat Format888{32, 0xFF0000, 0x00FF00, 0x0000FF};

// Turns 8-bit channels into a format's pixel values: each channel truncated to its width (or
// widened into the top bits of a channel wider than 8). The shifts are found once, when it is made,
// so a whole picture is converted without looking at the masks again; the usual formats (5-6-5,
// 5-5-5, 8-8-8 in 32 bits) have rows converted with their shifts built in.
class PixelPacker {
public:
    explicit PixelPacker(const PixelFormat& format);
    uint32_t Pack(uint32_t red, uint32_t green, uint32_t blue) const {
        return red_.Pack(red) | green_.Pack(green) | blue_.Pack(blue);
    }
    int BytesPerPixel() const { return bytesPerPixel_; }

    // Each converts count pixels and writes them at dst in the format's byte layout.
    // Pixels given as 0x00RRGGBB.
    void PackRow(const uint32_t* rgb, int count, uint8_t* dst) const;
    // Pixels as a 24-bit picture file stores them: blue, green and red bytes.
    void PackBgrRow(const uint8_t* bgr, int count, uint8_t* dst) const;
    // Indices into table, which holds values of this format (a palette packed once).
    void PackIndexRow(const uint8_t* indices, int count, const uint32_t* table, uint8_t* dst) const;

    // The general conversion, whatever the format: what the built-in shifts must agree with.
    void PackRowAnyFormat(const uint32_t* rgb, int count, uint8_t* dst) const;

private:
    struct Channel {
        uint32_t mask = 0;
        int down = 8, up = 0;
        uint32_t Pack(uint32_t value8) const { return ((value8 >> down) << up) & mask; }
    };
    enum class Layout { Rgb565, Rgb555, Xrgb8888, Other };
    Channel red_, green_, blue_;
    int bytesPerPixel_;
    Layout layout_;
};

// Pixel value of a colour in a format: each channel truncated to its width.
uint32_t ColorToPixel(const PixelFormat& format, ColorRef color);
// Colour of a pixel value: each channel placed in the top bits of its byte.
ColorRef PixelToColor(const PixelFormat& format, uint32_t pixel);

}  // namespace plat
