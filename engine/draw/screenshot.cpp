// The screenshot file: the top-left part of a surface as an uncompressed 24-bit BMP.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "platform/display.h"
#include "platform/regular_file.h"
#include "platform/system.h"

namespace {

constexpr uint32_t HeaderSize = 58;  // file header, information header and a four-byte gap
constexpr uint32_t PixelsPerMetre = 2834;

void Put(uint8_t* at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// One colour channel of a pixel format: where it sits and how many bits it has.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
};

Channel ChannelOf(uint32_t mask) {
    Channel c;
    c.mask = mask;
    if (mask == 0) return c;
    while (((mask >> c.shift) & 1) == 0) ++c.shift;
    while (c.shift + c.bits < 32 && ((mask >> (c.shift + c.bits)) & 1) != 0) ++c.bits;
    return c;
}

// The channel widened to 8 bits by repeating its top bits below it, so that full intensity stays
// full (a 5-bit 31 becomes 255, not 248) and black stays 0.
uint8_t Widen(uint32_t pixel, const Channel& c) {
    if (c.bits == 0) return 0;
    const uint32_t v = (pixel & c.mask) >> c.shift;
    if (c.bits >= 8) return static_cast<uint8_t>(v >> (c.bits - 8));
    uint32_t out = 0;
    int filled = 0;
    while (filled < 8) {
        out = (out << c.bits) | v;
        filled += c.bits;
    }
    return static_cast<uint8_t>(out >> (filled - 8));
}

// Gives false, with why the file was not written, for the caller's message.
bool Fail(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}

// The error of a call that failed, never 0: a stream's call is not bound to set one.
int FailedCallsError() { return errno != 0 ? errno : EIO; }

bool WriteFile(const uint8_t* bits, int pitch, const plat::PixelFormat& format, const char* path, int width,
               int height, std::string* why) {
    const uint32_t rowSize = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t imageSize = rowSize * static_cast<uint32_t>(height);
    uint8_t header[HeaderSize] = {};
    header[0] = 'B';
    header[1] = 'M';
    Put(header + 2, HeaderSize + imageSize, 4);
    Put(header + 10, HeaderSize, 4);
    Put(header + 14, 40, 4);
    Put(header + 18, static_cast<uint32_t>(width), 4);
    Put(header + 22, static_cast<uint32_t>(height), 4);
    Put(header + 26, 1, 2);
    Put(header + 28, 24, 2);
    Put(header + 34, imageSize, 4);
    Put(header + 38, PixelsPerMetre, 4);
    Put(header + 42, PixelsPerMetre, 4);

    // Never anything but a regular file: a FIFO at the name would hold the program up until a
    // reader came, and the failure's remove would take away what is not the program's.
    std::FILE* f = plat::CreateRegularFile(path);
    if (!f) return Fail(why, plat::RegularFileFailure(errno));
    int error = 0;  // the first failure's; none is written after it
    const auto put = [&](const uint8_t* bytes, size_t size) {
        if (error == 0 && std::fwrite(bytes, 1, size, f) != size) error = FailedCallsError();
    };
    put(header, sizeof header);
    const Channel red = ChannelOf(format.redMask), green = ChannelOf(format.greenMask), blue = ChannelOf(format.blueMask);
    const int bytesPerPixel = format.BytesPerPixel();
    std::vector<uint8_t> row(rowSize, 0);
    for (int y = height - 1; y >= 0 && error == 0; --y) {
        const uint8_t* src = bits + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            uint32_t pixel = 0;
            if (bytesPerPixel == 2) {
                uint16_t v;
                std::memcpy(&v, src + 2 * x, 2);
                pixel = v;
            } else {
                std::memcpy(&pixel, src + 4 * x, 4);
            }
            row[3 * x] = Widen(pixel, blue);
            row[3 * x + 1] = Widen(pixel, green);
            row[3 * x + 2] = Widen(pixel, red);
        }
        put(row.data(), rowSize);
    }
    if (std::fclose(f) != 0 && error == 0) error = FailedCallsError();
    if (error == 0) return true;
    std::remove(path);
    return Fail(why, plat::RegularFileFailure(error));
}

}  // namespace

int kuDraw::WriteScreenshot(plat::Surface& surface, const char* path, int width, int height, std::string* why) {
    width = std::min(width, surface.Width());
    height = std::min(height, surface.Height());
    const plat::PixelFormat format = surface.Format();
    uint8_t* bits = nullptr;
    int pitch = 0;
    if (width <= 0 || height <= 0 || (format.bitsPerPixel != 16 && format.bitsPerPixel != 32) ||
        surface.Lock(bits, pitch) != plat::Result::Ok) {
        Fail(why, "the screen cannot be read");
        return 0;
    }
    const bool ok = WriteFile(bits, pitch, format, path, width, height, why);
    surface.Unlock();
    return ok ? 1 : 0;
}

int kuDraw::SaveScreen(const char* name, int width, int height) {
    if (!BackBuffer) return 0;
    char path[PathLength];
    if (!kuSystem::JoinPath(path, kuSystem::GetDataPath(0), name)) return 0;
    return WriteScreenshot(*BackBuffer, path, width, height);
}
