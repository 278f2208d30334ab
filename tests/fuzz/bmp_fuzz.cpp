// The BMP decoder on any bytes: into plain pixels, and straight into a 16-bit and a 32-bit surface
// format, where it must give exactly what packing the plain pixels gives.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/bmp.h"

namespace {

// The surface that the sink's Begin callback lays out for one pixel format; bytes holds the pixels
// DecodeBmpInto writes.
struct Target {
    plat::PixelFormat format;
    int width = 0, height = 0, pitch = 0;
    std::vector<uint8_t> bytes;
};

bool Begin(void* context, int width, int height, plat::BmpTarget& target) {
    Target& t = *static_cast<Target*>(context);
    t.width = width;
    t.height = height;
    // The pitch is 4 bytes wider than a packed row, so the decoder has to step by the pitch it is
    // given. For example, width 3 at 2 bytes a pixel gives a pitch of 10.
    t.pitch = width * t.format.BytesPerPixel() + 4;
    t.bytes.assign(static_cast<size_t>(t.pitch) * height, 0xA5);
    target = {t.bytes.data(), t.pitch, t.format};
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::BmpImage image;
    const bool decoded = plat::DecodeBmp(data, size, image);
    // A successful decode must give exactly width times height pixels.
    if (decoded && image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        __builtin_trap();
    for (const plat::PixelFormat& format : {plat::Format565, plat::Format888}) {
        Target t;
        t.format = format;
        const plat::BmpTargetSink sink{&t, &Begin};
        // The direct decoder has to accept and reject exactly the same inputs as the plain one.
        if (plat::DecodeBmpInto(data, size, sink) != decoded) __builtin_trap();
        if (!decoded) continue;
        if (t.width != image.width || t.height != image.height) __builtin_trap();
        const plat::PixelPacker packer(format);
        std::vector<uint8_t> row(static_cast<size_t>(t.pitch), 0);
        for (int y = 0; y < t.height; ++y) {
            packer.PackRowAnyFormat(&image.pixels[static_cast<size_t>(y) * image.width], image.width, row.data());
            // Each stored row must match the plain pixels packed by the same format's packer.
            if (std::memcmp(row.data(), &t.bytes[static_cast<size_t>(y) * t.pitch], row.size()) != 0) __builtin_trap();
        }
    }
    return 0;
}
