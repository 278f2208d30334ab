#include "platform/bmp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/display_memory.h"
#include "platform/memory_left.h"
#include "platform/regular_file.h"
#include "platform/system.h"

namespace plat {
namespace {

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;

constexpr size_t kFileHeaderSize = 14;

bool Fail(std::string* why, const char* reason) {
  if (why) *why = reason;
  return false;
}

constexpr const char* kNoMemory = "no memory for the picture";

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// One colour channel described by a bit mask: where it sits and how to widen or narrow it to 8 bits.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  uint32_t Extract(uint32_t v) const {
    if (bits == 0) return 0;
    uint32_t c = (v & mask) >> shift;
    // Narrow channels go to the top bits so that truncating back to the same width is lossless.
    return bits >= 8 ? c >> (bits - 8) : c << (8 - bits);
  }
};

bool MakeChannel(uint32_t mask, Channel& ch) {
  ch = Channel{};
  ch.mask = mask;
  if (mask == 0) return true;
  while (((mask >> ch.shift) & 1) == 0) ++ch.shift;
  uint32_t m = mask >> ch.shift;
  while (m & 1) {
    ++ch.bits;
    m >>= 1;
  }
  return m == 0;  // anything left above the run means the mask has holes
}

struct Layout {
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bpp = 0;
  uint32_t compression = kBiRgb;
  const uint32_t* palette = nullptr;
  uint32_t paletteCount = 0;
  Channel red, green, blue;
};

// Picture under construction: row 0 of the file's order is the bottom row unless the file is top-down. Without
// pixels it is a dry run that only checks the data.
struct Canvas {
  const Layout& lay;
  uint32_t* px;
  uint32_t* Row(int fileRow) const {
    if (!px) return nullptr;
    int y = lay.topDown ? fileRow : lay.height - 1 - fileRow;
    return px + static_cast<size_t>(y) * static_cast<size_t>(lay.width);
  }
};

// Palette index of pixel x of a row of 1, 4 or 8 bits per pixel (most significant bits first).
uint32_t IndexAt(const uint8_t* src, int x, int bpp) {
  const int perByte = 8 / bpp;
  const int slot = x % perByte;
  return (src[x / perByte] >> (8 - bpp * (slot + 1))) & ((1u << bpp) - 1);
}

// One stored row as 0x00RRGGBB pixels; without dst only its palette indices are checked.
bool ExpandRow(const Layout& lay, const uint8_t* src, uint32_t* dst, std::string* why) {
  const int w = lay.width;
  switch (lay.bpp) {
    case 1:
    case 4:
    case 8:
      for (int x = 0; x < w; ++x) {
        const uint32_t idx = IndexAt(src, x, lay.bpp);
        if (idx >= lay.paletteCount) return Fail(why, "palette index past the end of the palette");
        if (dst) dst[x] = lay.palette[idx];
      }
      return true;
    case 16:
    case 32:
      for (int x = 0; x < w; ++x) {
        const uint32_t v = lay.bpp == 16 ? Le16(src + 2 * x) : Le32(src + 4 * x);
        dst[x] = (lay.red.Extract(v) << 16) | (lay.green.Extract(v) << 8) | lay.blue.Extract(v);
      }
      return true;
    case 24:
      for (int x = 0; x < w; ++x) {
        const uint8_t* p = src + 3 * x;
        dst[x] = (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
      }
      return true;
    default:
      return Fail(why, "unsupported bit depth");
  }
}

// Decodes into px (the whole picture); without px, only checks what can still be wrong.
bool DecodeUncompressed(const Layout& lay, const uint8_t* bits, size_t stride, uint32_t* px, std::string* why) {
  Canvas cv{lay, px};
  for (int r = 0; r < lay.height; ++r) {
    uint32_t* dst = cv.Row(r);
    if (!dst && lay.bpp > 8) continue;  // nothing to check
    if (!ExpandRow(lay, bits + static_cast<size_t>(r) * stride, dst, why)) return false;
  }
  return true;
}

// The row of the target for row r of the file's order, its pixels packed: what the packer wrote
// and zero after it, up to the pitch.
uint8_t* TargetRow(const Layout& lay, const BmpTarget& target, int fileRow) {
  const int y = lay.topDown ? fileRow : lay.height - 1 - fileRow;
  return target.bits + static_cast<ptrdiff_t>(y) * target.pitch;
}
void ClearRowEnd(const BmpTarget& target, int written, uint8_t* row) {
  std::memset(row + written, 0, static_cast<size_t>(target.pitch - written));
}

// Decodes checked uncompressed data straight into the target: 24-bit rows with the packer's own
// conversion, paletted ones through the palette packed once, the rest through one row of
// 0x00RRGGBB pixels. False where the memory left cannot hold that row.
bool PackUncompressed(const Layout& lay, const uint8_t* bits, size_t stride, const BmpTarget& target,
                      const PixelPacker& packer) {
  const int w = lay.width;
  const int written = w * packer.BytesPerPixel();
  uint32_t table[256] = {};
  std::vector<uint8_t> indices;
  std::vector<uint32_t> rgb;
  if (lay.bpp <= 8) {
    for (uint32_t i = 0; i < lay.paletteCount; ++i) {
      const uint32_t c = lay.palette[i];
      table[i] = packer.Pack((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
    }
    if (lay.bpp < 8 && !TryResize(indices, static_cast<size_t>(w))) return false;
  } else if (lay.bpp != 24 && !TryResize(rgb, static_cast<size_t>(w))) {
    return false;
  }
  for (int r = 0; r < lay.height; ++r) {
    const uint8_t* src = bits + static_cast<size_t>(r) * stride;
    uint8_t* dst = TargetRow(lay, target, r);
    if (lay.bpp == 24) {
      packer.PackBgrRow(src, w, dst);
    } else if (lay.bpp == 8) {
      packer.PackIndexRow(src, w, table, dst);
    } else if (lay.bpp < 8) {
      for (int x = 0; x < w; ++x) indices[x] = static_cast<uint8_t>(IndexAt(src, x, lay.bpp));
      packer.PackIndexRow(indices.data(), w, table, dst);
    } else {
      ExpandRow(lay, src, rgb.data(), nullptr);
      packer.PackRow(rgb.data(), w, dst);
    }
    ClearRowEnd(target, written, dst);
  }
  return true;
}

// RLE8 and RLE4 share one stream format; only the packing of pixel indices into bytes differs.
bool DecodeRle(const Layout& lay, const uint8_t* p, const uint8_t* end, uint32_t* px, std::string* why) {
  Canvas cv{lay, px};
  const bool four = lay.compression == kBiRle4;
  const int w = lay.width;
  const int h = lay.height;
  int x = 0;
  int y = 0;
  auto put = [&](uint32_t idx) -> bool {
    if (idx >= lay.paletteCount) return Fail(why, "palette index past the end of the palette");
    if (uint32_t* row = cv.Row(y)) row[x] = lay.palette[idx];
    ++x;
    return true;
  };
  for (;;) {
    if (end - p < 2) return Fail(why, "RLE data ends without an end-of-bitmap marker");
    const int count = p[0];
    const uint8_t value = p[1];
    p += 2;
    if (count > 0) {
      if (y >= h) return Fail(why, "RLE run below the last row");
      if (count > w - x) return Fail(why, "RLE run past the end of the row");
      for (int i = 0; i < count; ++i) {
        const uint32_t idx = four ? ((i & 1) ? (value & 0x0F) : (value >> 4)) : value;
        if (!put(idx)) return false;
      }
      continue;
    }
    switch (value) {
      case 0:  // end of line
        if (y >= h) return Fail(why, "RLE end of line below the last row");
        x = 0;
        ++y;
        break;
      case 1:  // end of bitmap
        return true;
      case 2: {  // delta: skipped pixels stay black
        if (end - p < 2) return Fail(why, "RLE delta cut short");
        const int dx = p[0];
        const int dy = p[1];
        p += 2;
        if (dx > w - x || dy >= h - y) return Fail(why, "RLE delta past the image");
        x += dx;
        y += dy;
        break;
      }
      default: {  // absolute run of `value` pixels, padded to a 16-bit boundary
        const int n = value;
        const size_t bytes = four ? static_cast<size_t>((n + 1) / 2) : static_cast<size_t>(n);
        const size_t padded = (bytes + 1) & ~size_t{1};
        if (static_cast<size_t>(end - p) < padded) return Fail(why, "RLE absolute run cut short");
        if (y >= h) return Fail(why, "RLE run below the last row");
        if (n > w - x) return Fail(why, "RLE absolute run past the end of the row");
        for (int i = 0; i < n; ++i) {
          const uint32_t idx = four ? ((i & 1) ? (p[i / 2] & 0x0F) : (p[i / 2] >> 4)) : p[i];
          if (!put(idx)) return false;
        }
        p += padded;
        break;
      }
    }
  }
}

}  // namespace

namespace {

// Checks the file and decodes it into out, or straight into the target sink gives.
bool Decode(const uint8_t* data, size_t size, BmpImage* out, const BmpTargetSink* sink, std::string* why) {
  if (data == nullptr || size < kFileHeaderSize + 4) return Fail(why, "file too short for a BMP header");
  if (data[0] != 'B' || data[1] != 'M') return Fail(why, "not a BMP file");
  const uint32_t offBits = Le32(data + 10);
  if (offBits >= size) return Fail(why, "pixel data offset past the end of the file");

  const uint32_t headerSize = Le32(data + 14);
  if (headerSize != 12 && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
      headerSize != 124)
    return Fail(why, "unsupported info header size");
  if (size - kFileHeaderSize < headerSize) return Fail(why, "file too short for its info header");
  const uint8_t* ih = data + kFileHeaderSize;

  Layout lay;
  int64_t width = 0;
  int64_t height = 0;
  uint32_t planes = 0;
  uint32_t clrUsed = 0;
  size_t paletteEntrySize = 4;
  if (headerSize == 12) {
    width = Le16(ih + 4);
    height = Le16(ih + 6);
    planes = Le16(ih + 8);
    lay.bpp = Le16(ih + 10);
    paletteEntrySize = 3;
  } else {
    width = static_cast<int32_t>(Le32(ih + 4));
    height = static_cast<int32_t>(Le32(ih + 8));
    planes = Le16(ih + 12);
    lay.bpp = Le16(ih + 14);
    lay.compression = Le32(ih + 16);
    clrUsed = Le32(ih + 32);
  }

  if (planes != 1) return Fail(why, "plane count is not 1");
  if (height < 0) {
    lay.topDown = true;
    height = -height;
  }
  if (width <= 0 || height == 0) return Fail(why, "width or height is zero or negative");
  if (width > kMaxBmpDimension || height > kMaxBmpDimension) return Fail(why, "picture too large");
  if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxBmpPixels)
    return Fail(why, "picture too large");
  lay.width = static_cast<int>(width);
  lay.height = static_cast<int>(height);

  switch (lay.compression) {
    case kBiRgb:
      if (lay.bpp != 1 && lay.bpp != 4 && lay.bpp != 8 && lay.bpp != 16 && lay.bpp != 24 && lay.bpp != 32)
        return Fail(why, "unsupported bit depth");
      break;
    case kBiRle8:
      if (lay.bpp != 8) return Fail(why, "RLE8 needs 8 bits per pixel");
      break;
    case kBiRle4:
      if (lay.bpp != 4) return Fail(why, "RLE4 needs 4 bits per pixel");
      break;
    case kBiBitfields:
      if (lay.bpp != 16 && lay.bpp != 32) return Fail(why, "bit fields need 16 or 32 bits per pixel");
      break;
    default:
      return Fail(why, "unsupported compression");
  }
  const bool rle = lay.compression == kBiRle8 || lay.compression == kBiRle4;
  if (rle && lay.topDown) return Fail(why, "RLE picture stored top-down");

  // Where the colour table starts: after the info header, and after the three masks a 40-byte header keeps
  // outside itself.
  size_t paletteStart = kFileHeaderSize + headerSize;
  uint32_t masks[3] = {0, 0, 0};
  if (lay.compression == kBiBitfields) {
    if (headerSize == 40) {
      if (size - paletteStart < 12) return Fail(why, "file too short for its colour masks");
      for (int i = 0; i < 3; ++i) masks[i] = Le32(data + paletteStart + 4 * i);
      paletteStart += 12;
    } else {
      for (int i = 0; i < 3; ++i) masks[i] = Le32(ih + 40 + 4 * i);
    }
  } else if (lay.bpp == 16) {
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
  } else if (lay.bpp == 32) {
    masks[0] = 0x00FF0000;
    masks[1] = 0x0000FF00;
    masks[2] = 0x000000FF;
  }
  if (offBits < paletteStart) return Fail(why, "pixel data offset inside the headers");
  if (lay.bpp == 16 || lay.bpp == 32) {
    const uint32_t depthMask = lay.bpp == 16 ? 0xFFFFu : 0xFFFFFFFFu;
    if (((masks[0] | masks[1] | masks[2]) & ~depthMask) != 0) return Fail(why, "colour mask wider than a pixel");
    if ((masks[0] & masks[1]) || (masks[0] & masks[2]) || (masks[1] & masks[2]))
      return Fail(why, "colour masks overlap");
    if ((masks[0] | masks[1] | masks[2]) == 0) return Fail(why, "colour masks are all zero");
    if (!MakeChannel(masks[0], lay.red) || !MakeChannel(masks[1], lay.green) || !MakeChannel(masks[2], lay.blue))
      return Fail(why, "colour mask is not one run of bits");
  }

  // Colour table, converted before anything else is allocated. Entries the pixel data overlaps are not part of
  // it: indices that would need them are refused like any other index past the table.
  uint32_t palette[256];
  if (lay.bpp <= 8) {
    const uint32_t full = 1u << lay.bpp;
    if (clrUsed > full) return Fail(why, "colour table larger than the bit depth allows");
    const uint32_t declared = clrUsed ? clrUsed : full;
    const size_t room = (offBits - paletteStart) / paletteEntrySize;
    lay.paletteCount = declared < room ? declared : static_cast<uint32_t>(room);
    if (lay.paletteCount == 0) return Fail(why, "colour table missing");
    for (uint32_t i = 0; i < lay.paletteCount; ++i) {
      const uint8_t* e = data + paletteStart + i * paletteEntrySize;
      palette[i] = (static_cast<uint32_t>(e[2]) << 16) | (static_cast<uint32_t>(e[1]) << 8) | e[0];
    }
    lay.palette = palette;
  }

  const uint8_t* bits = data + offBits;
  const size_t available = size - offBits;
  const uint64_t rowBytes = (static_cast<uint64_t>(lay.width) * static_cast<uint64_t>(lay.bpp) + 7) / 8;
  const uint64_t stride = (rowBytes + 3) & ~uint64_t{3};
  if (!rle) {
    // The last row's padding may be missing; its pixels may not.
    const uint64_t needed = stride * static_cast<uint64_t>(lay.height - 1) + rowBytes;
    if (needed > available) return Fail(why, "pixel data runs past the end of the file");
  }

  auto run = [&](uint32_t* px) {
    return rle ? DecodeRle(lay, bits, data + size, px, why)
               : DecodeUncompressed(lay, bits, static_cast<size_t>(stride), px, why);
  };
  // Compressed and paletted data can still be bad after every size check: look at all of it before allocating.
  if ((rle || lay.bpp <= 8) && !run(nullptr)) return false;
  if (sink) {
    BmpTarget target;
    if (!sink->begin(sink->context, lay.width, lay.height, target)) return false;
    const PixelPacker packer(target.format);
    if (!target.bits || target.pitch < lay.width * packer.BytesPerPixel())
      return Fail(why, "target rows too short for the picture");
    if (!rle)
      return PackUncompressed(lay, bits, static_cast<size_t>(stride), target, packer) || Fail(why, kNoMemory);
    // Runs leave pixels out: the whole picture first, the skipped pixels black, then converted.
    std::vector<uint32_t> px;
    if (!TryResize(px, static_cast<size_t>(lay.width) * static_cast<size_t>(lay.height))) return Fail(why, kNoMemory);
    if (!run(px.data())) return false;
    for (int y = 0; y < lay.height; ++y) {
      uint8_t* dst = target.bits + static_cast<ptrdiff_t>(y) * target.pitch;
      packer.PackRow(&px[static_cast<size_t>(y) * lay.width], lay.width, dst);
      ClearRowEnd(target, lay.width * packer.BytesPerPixel(), dst);
    }
    return true;
  }
  BmpImage& image = *out;
  if (!TryResize(image.pixels, static_cast<size_t>(lay.width) * static_cast<size_t>(lay.height)))
    return Fail(why, kNoMemory);
  if (!run(image.pixels.data())) {
    image.pixels.clear();
    return false;
  }
  image.width = lay.width;
  image.height = lay.height;
  return true;
}

// The buffer files are read into, one for each thread, grown when a larger file comes and never
// given back: picture memory (display_memory.h), so that a start-up that reads every picture
// writes no new pages for it after the first picture.
struct FileBuffer {
  uint8_t* bytes = nullptr;
  size_t capacity = 0;

  ~FileBuffer() { PixelMemory().Free(bytes, capacity); }
  // Room for want bytes, the first `kept` bytes kept.
  bool Reserve(size_t want, size_t kept) {
    if (want <= capacity) return true;
    // Whole megabytes: the pictures of a game differ in size by less.
    const size_t grown = std::min(kMaxBmpFileBytes + 1, (std::max(want, capacity * 2) + (size_t{1} << 20) - 1) &
                                                            ~((size_t{1} << 20) - 1));
    uint8_t* bigger = PixelMemory().Allocate(grown, PixelFill::Any);
    if (!bigger) return false;
    if (kept) std::memcpy(bigger, bytes, kept);
    PixelMemory().Free(bytes, capacity);
    bytes = bigger;
    capacity = grown;
    return true;
  }
};

// Reads the whole file (at most kMaxBmpFileBytes) into the thread's buffer, with one read as a
// rule. Only a regular file is read: anything else at the name is not even opened (a FIFO would
// hold the read up for ever). Null after a failure.
const uint8_t* ReadBmpFile(const std::string& path, size_t& used, std::string* why) {
  used = 0;
  const int fd = OpenRegularFileAt(AT_FDCWD, path.c_str(), O_RDONLY);
  if (fd < 0) return Fail(why, HoldsNoRegularFile(errno) ? "not a regular file" : "cannot open file"), nullptr;
  struct stat st {};
  const char* problem = nullptr;
  if (::fstat(fd, &st) != 0)
    problem = "cannot open file";
  else if (static_cast<uint64_t>(st.st_size) > kMaxBmpFileBytes)
    problem = "file too large";
  thread_local FileBuffer buffer;
  // One byte more than the file's size shows its end in the first read, and one more than the
  // largest file allowed tells a file that is too large; a file that grows is read on in pieces.
  size_t want = static_cast<size_t>(st.st_size) + 1;
  while (!problem) {
    if (!buffer.Reserve(std::min(want, kMaxBmpFileBytes + 1), used)) {
      problem = "no memory for the file";
      break;
    }
    const ssize_t n = ::read(fd, buffer.bytes + used, buffer.capacity - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      problem = "cannot read file";
      break;
    }
    used += static_cast<size_t>(n);
    if (used > kMaxBmpFileBytes) problem = "file too large";
    if (n == 0) break;
    if (used == buffer.capacity) want = used + 65536;
  }
  ::close(fd);
  if (problem) return Fail(why, problem), nullptr;
  return buffer.bytes;
}

}  // namespace

bool DecodeBmp(const uint8_t* data, size_t size, BmpImage& out, std::string* why) {
  // The pixel storage is kept: a caller that decodes picture after picture into one image does not
  // ask the system for fresh memory each time.
  out.width = 0;
  out.height = 0;
  out.pixels.clear();
  return Decode(data, size, &out, nullptr, why);
}

bool DecodeBmpInto(const uint8_t* data, size_t size, const BmpTargetSink& sink, std::string* why) {
  return Decode(data, size, nullptr, &sink, why);
}

bool DecodeBmpFile(const std::string& path, BmpImage& out, std::string* why) {
  out.width = 0;
  out.height = 0;
  out.pixels.clear();
  size_t size = 0;
  const uint8_t* data = ReadBmpFile(path, size, why);
  return data && DecodeBmp(data, size, out, why);
}

bool DecodeBmpFileInto(const std::string& path, const BmpTargetSink& sink, std::string* why) {
  size_t size = 0;
  const uint8_t* data = ReadBmpFile(path, size, why);
  return data && DecodeBmpInto(data, size, sink, why);
}

}  // namespace plat
