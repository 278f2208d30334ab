#pragma once
// BMP decoding for the sprite loader: turns the bytes of a .BMP file into plain 0x00RRGGBB pixels, or straight
// into a surface's pixel format, so that pictures load the same way on every system without a native bitmap
// loader.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display_pixels.h"

namespace plat {

// Decoded picture: width x height pixels, top row first, each 0x00RRGGBB with 8-bit channels.
// Channels narrower than 8 bits are placed in the top bits (a 5-bit value v becomes v << 3), so that a later
// truncation to 5-6-5 or 5-5-5 gives back exactly the stored value.
struct BmpImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// Returns true and fills out on success; false (out left empty) on any malformed or unsupported file, or one whose
// pixels the memory left cannot hold, with a short English reason in *why when why is not null. Never reads outside
// [data, data+size), and checks the claimed picture size against fixed limits and against the file before
// allocating anything.
//
// Accepted: core (12-byte) and 40/52/56/108/124-byte info headers; 1, 4 and 8 bits with a palette; 16 and 32 bits
// plain or with bit-field masks; 24 bits; RLE8 and RLE4 (bottom-up only). Rows may be stored either way up.
bool DecodeBmp(const uint8_t* data, size_t size, BmpImage& out, std::string* why = nullptr);

// Reads the whole file (at most kMaxBmpFileBytes) and decodes it.
bool DecodeBmpFile(const std::string& path, BmpImage& out, std::string* why = nullptr);

// Straight into memory of the caller's, in a pixel format of its own: height rows of pitch bytes
// from bits, top row first, each pixel converted by PixelPacker (exactly as packing DecodeBmp's
// pixels would give). Every byte of each row is written: those past the pixels are zero. bits and pitch keep
// every pixel on a multiple of its size, as a surface's do.
struct BmpTarget {
  uint8_t* bits = nullptr;
  int pitch = 0;
  PixelFormat format;
};
// begin(context, width, height, target) is called once the file is checked as DecodeBmp checks
// it, and fills target; false stops the decoding and gives false, as does a target whose rows are
// too short for the picture.
struct BmpTargetSink {
  void* context;
  bool (*begin)(void* context, int width, int height, BmpTarget& target);
};
bool DecodeBmpInto(const uint8_t* data, size_t size, const BmpTargetSink& sink, std::string* why = nullptr);
bool DecodeBmpFileInto(const std::string& path, const BmpTargetSink& sink, std::string* why = nullptr);

inline constexpr int kMaxBmpDimension = 32767;
inline constexpr uint64_t kMaxBmpPixels = uint64_t{1} << 26;
inline constexpr size_t kMaxBmpFileBytes = size_t{64} << 20;

}  // namespace plat
