/*
 * Emulates a display and its drawing surfaces in software: each Surface owns pitch-aligned pixel
 * memory and tracks lock, device-context and lost states, a colour-key range, and a two-slot cache
 * of opaque runs used to speed up keyed 16-bit blits. Any call that may change pixels must empty
 * that cache first, so the cached runs always match the pixels. Every live surface is recorded in
 * a registry, which lets LoseAllSurfaces mark them all lost until each one is restored. Display
 * takes its pixel format and failure settings from the current backend's configuration and creates
 * surfaces in that format. Changes to the primary surface are passed to the backend's
 * PresentPrimary after each unlock, fill, blit or DC release.
 */
#include "platform/display.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <set>

#include "platform/backend.h"
#include "platform/gdi.h"

namespace plat {

namespace {

// Never destroyed: surfaces held by the engine's static tables outlive every other static.
std::set<Surface*>& LiveSurfaces() {
    // The constructor inserts each Surface and the destructor erases it, so the set holds exactly
    // the surfaces that are alive right now.
    static auto* surfaces = new std::set<Surface*>;
    return *surfaces;
}

// The primary surface most recently made by CreateSurface; that surface's destructor clears it so
// PrimarySurface never returns a freed object.
Surface* g_primary = nullptr;
// Set by SetDisplayMode, cleared by RestoreDisplayMode and read by DisplayBitsPerPixel.
int g_currentDepth = 0;  // 0: no mode set, the desktop's depth holds

// Copies w x h pixels of type T, leaving each destination pixel whose source value lies in the
// inclusive range lo..hi. Pitches are in bytes, so each row is found through a byte pointer before
// the cast. If lo is above hi, no value is keyed and every pixel is copied.
template <typename T>
void KeyedRows(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, uint32_t lo,
               uint32_t hi) {
    for (int y = 0; y < h; ++y) {
        T* d = reinterpret_cast<T*>(dst + static_cast<ptrdiff_t>(y) * dstPitch);
        const T* s = reinterpret_cast<const T*>(src + static_cast<ptrdiff_t>(y) * srcPitch);
        for (int x = 0; x < w; ++x) {
            const uint32_t v = s[x];
            if (v < lo || v > hi) d[x] = s[x];
        }
    }
}

// Compiler vector extension with eight 16-bit lanes; a comparison yields a lane of all ones where
// true and zero where false, which serves as a blend mask.
typedef uint16_t Pixels8 __attribute__((vector_size(16)));

// Keyed copy of n pixels, 8 at a time: the key's pixels keep the destination. A length that is no
// multiple of 8 ends with 8 pixels overlapping the ones before, which the copy leaves as they are.
void KeyedStretch(uint16_t* d, const uint16_t* s, int n, uint16_t low, uint16_t range) {
    // Below 8 pixels the overlapping last step would start before s, so a scalar loop runs
    // instead; the unsigned wrap of s - low puts everything below low above range.
    if (n < 8) {
        for (int i = 0; i < n; ++i)
            if (static_cast<uint16_t>(s[i] - low) > range) d[i] = s[i];
        return;
    }
    const auto eight = [&](int at) {
        Pixels8 sv, dv;
        std::memcpy(&sv, s + at, sizeof sv);
        std::memcpy(&dv, d + at, sizeof dv);
        // Example: with low 0xF81F and range 0, a lane holding 0xF81F gives 0 <= 0, so it is keyed
        // and the destination lane is kept.
        const Pixels8 key = reinterpret_cast<Pixels8>(static_cast<Pixels8>(sv - low) <= range);
        dv = (sv & ~key) | (dv & key);
        std::memcpy(d + at, &dv, sizeof dv);
    };
    for (int i = 0; i + 8 <= n; i += 8) eight(i);
    // Example: for n = 13 the steps start at 0 and 5; pixels 5..7 are blended twice and end up
    // with the same values either way.
    eight(n - 8);
}

// Keyed copy of 16-bit rows through the source's runs: each row from its first to its last
// opaque pixel, and rows without one not at all.
void SpanRows(uint8_t* dst, int dstPitch, const uint8_t* srcBits, int srcPitch, const Rect& r,
              const OpaqueSpans& spans, uint32_t low, uint32_t high) {
    // j counts rows within r, while spans and the source are indexed in source coordinates.
    for (int j = 0; j < r.Height(); ++j) {
        const auto row = spans.Row(r.top + j);
        if (row.empty()) continue;
        auto first = row.begin(), last = row.end();
        // Build stores each row's runs sorted and disjoint, so partition_point can drop runs that
        // lie wholly outside [r.left, r.right); the search only runs when an end run crosses the
        // edge.
        if (first->begin < r.left)
            first = std::partition_point(first, last, [&](const OpaqueSpans::Span& sp) { return sp.end <= r.left; });
        if ((last - 1)->end > r.right)
            last = std::partition_point(first, last, [&](const OpaqueSpans::Span& sp) { return sp.begin < r.right; });
        if (first == last) continue;
        // One stretch from the first opaque pixel to the last; keyed gaps between runs are still
        // tested pixel by pixel inside KeyedStretch.
        const int b = std::max<int>(first->begin, r.left), e = std::min<int>((last - 1)->end, r.right);
        // The destination is shifted back by r.left, so source x coordinates index both rows
        // alike.
        uint16_t* d = reinterpret_cast<uint16_t*>(dst + static_cast<ptrdiff_t>(j) * dstPitch) - r.left;
        const uint16_t* s = reinterpret_cast<const uint16_t*>(srcBits + static_cast<ptrdiff_t>(r.top + j) * srcPitch);
        // high - low fits in 16 bits because callers pass only ranges with low <= high <= 0xFFFF.
        KeyedStretch(d + b, s + b, e - b, static_cast<uint16_t>(low), static_cast<uint16_t>(high - low));
    }
}

}  // namespace

namespace {

// Bit i of the result is set when pixel i (of the first count, at most 64) lies outside the range
// lowest..lowest + width; the bits past count are clear. Whole pictures are scanned when a sprite's
// key changes during play, so the eight-pixel steps matter.
uint64_t OpaqueMask(const uint16_t* px, int count, uint16_t lowest, uint16_t width, bool anyKeyed) {
    // A 64-bit shift by 64 is undefined, so the full mask is handled on its own branch.
    if (!anyKeyed) return count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
    uint64_t mask = 0;
    int i = 0;
#if defined(__SSE2__)
    const __m128i lo = _mm_set1_epi16(static_cast<short>(lowest));
    const __m128i w = _mm_set1_epi16(static_cast<short>(width));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= count; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
        // (v - lowest) wraps below the range, so one unsigned comparison with its width decides.
        const __m128i keyed = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(v, lo), w), zero);
        // The pack narrows the eight lanes to bytes and the movemask gives one bit per lane; the
        // bits from the zero half are masked off.
        const uint32_t bits = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(keyed, zero))) & 0xFFu;
        // The mask is inverted so opaque pixels set their bits, which are then shifted to position
        // i.
        mask |= static_cast<uint64_t>(~bits & 0xFFu) << i;
    }
#endif
    // Handles the remaining tail, or every pixel when SSE2 is absent.
    for (; i < count; ++i)
        if (static_cast<uint16_t>(px[i] - lowest) > width) mask |= uint64_t{1} << i;
    return mask;
}

}  // namespace

// Stores each row's opaque runs [begin, end) in order in spans_, with row y's runs at indices
// rowStart_[y]..rowStart_[y+1]. The ends are kept in 16 bits; CreateSurface allows widths of at
// most 16384.
void OpaqueSpans::Build(const uint8_t* bits, int pitchBytes, int width, int height, uint32_t low, uint32_t high) {
    rowStart_.assign(static_cast<size_t>(height) + 1, 0);
    spans_.clear();
    // Pixels are 16-bit: a range wholly above 0xFFFF, or empty, keys nothing.
    const bool anyKeyed = low <= high && low <= 0xFFFFu;
    const auto lowest = static_cast<uint16_t>(anyKeyed ? low : 0);
    // The top of the range is clamped to 16 bits: low 0 with high 0x1FFFF gives width 0xFFFF,
    // which keys every pixel.
    const auto keyWidth = static_cast<uint16_t>(anyKeyed ? std::min<uint32_t>(high, 0xFFFFu) - low : 0);
    for (int y = 0; y < height; ++y) {
        const uint16_t* row = reinterpret_cast<const uint16_t*>(bits + static_cast<ptrdiff_t>(y) * pitchBytes);
        bool open = false;  // a run carried over from the last 64 pixels
        int begin = 0;
        // Rows are scanned 64 pixels per mask, and a run may continue from one chunk into the
        // next.
        for (int base = 0; base < width; base += 64) {
            const int n = std::min(64, width - base);
            const uint64_t opaque = OpaqueMask(row + base, n, lowest, keyWidth, anyKeyed);
            int i = 0;
            while (i < n) {
                if (!open) {
                    const uint64_t rest = opaque >> i;
                    if (rest == 0) break;
                    // Skips the keyed pixels up to the next opaque one.
                    i += std::countr_zero(rest);
                    begin = base + i;
                    open = true;
                } else {
                    // The bits past n are clear in opaque, so a run never reads as going past it.
                    i += std::countr_zero(~opaque >> i);
                    // The run reaches the end of the chunk and stays open; the next chunk or the
                    // row end closes it.
                    if (i >= n) break;
                    spans_.push_back({static_cast<uint16_t>(begin), static_cast<uint16_t>(base + i)});
                    open = false;
                }
            }
        }
        // A run that reaches the row's end closes at width.
        if (open) spans_.push_back({static_cast<uint16_t>(begin), static_cast<uint16_t>(width)});
        // rowStart_[0] stays 0 from the assign, and each row's end index is the next row's start.
        rowStart_[y + 1] = static_cast<uint32_t>(spans_.size());
    }
}

// ---- Surface -------------------------------------------------------------------------------------

Surface::Surface(SurfaceKind kind, int width, int height, const PixelFormat& format, bool systemMemory,
                 PixelFill fill)
    : kind_(kind),
      width_(std::max(0, width)),
      height_(std::max(0, height)),
      pitch_(((std::max(0, width) * format.BytesPerPixel()) + 3) & ~3),
      format_(format),
      systemMemory_(systemMemory),
      memorySize_(static_cast<size_t>(pitch_) * static_cast<size_t>(height_) + 4) {
    // The pitch is rounded up to 4 bytes (width 3 at 2 bytes per pixel gives 6 bytes, rounded to
    // 8). An allocation failure throws bad_alloc, which TryMakeSurface turns into null.
    memory_ = std::unique_ptr<uint8_t[], SurfaceMemoryRelease>(PixelMemory().Allocate(memorySize_, fill),
                                                               SurfaceMemoryRelease{memorySize_});
    if (!memory_) throw std::bad_alloc();
    // The bytes after the last row are no row's: a caller that writes every row leaves them.
    if (fill == PixelFill::Any) std::memset(memory_.get() + memorySize_ - 4, 0, 4);
    // Registers the surface so LoseAllSurfaces can reach it.
    LiveSurfaces().insert(this);
}

// Only bad_alloc becomes null; any other exception passes to the caller.
std::unique_ptr<Surface> TryMakeSurface(SurfaceKind kind, int width, int height, const PixelFormat& format,
                                        bool systemMemory, PixelFill fill) {
    try {
        return std::make_unique<Surface>(kind, width, height, format, systemMemory, fill);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Passes the allocation's size back to PixelMemory when the memory is freed.
void SurfaceMemoryRelease::operator()(uint8_t* p) const { PixelMemory().Free(p, size); }

Surface::~Surface() {
    LiveSurfaces().erase(this);
    if (g_primary == this) g_primary = nullptr;
}

// Empty rectangles (left == right or top == bottom) count as contained.
bool Surface::Contains(const Rect& r) const {
    return r.left >= 0 && r.top >= 0 && r.right <= width_ && r.bottom <= height_ && r.left <= r.right &&
           r.top <= r.bottom;
}

// The range is stored unchecked; a range with low above high keys nothing in the blits. Cached
// runs are matched by range, so the cache need not be cleared here.
Result Surface::SetColorKey(uint32_t low, uint32_t high) {
    hasKey_ = true;
    keyLow_ = low;
    keyHigh_ = high;
    return Result::Ok;
}

Result Surface::GetColorKey(uint32_t& low, uint32_t& high) const {
    // Generic means no key has been set.
    if (!hasKey_) return Result::Generic;
    low = keyLow_;
    high = keyHigh_;
    return Result::Ok;
}

Result Surface::Lock(uint8_t*& pixels, int& pitchBytes, bool readOnly) {
    // The outputs are cleared first, so any failure leaves pixels null.
    pixels = nullptr;
    pitchBytes = 0;
    if (lost_) return Result::SurfaceLost;
    // The backend's failLocks setting makes every lock report loss.
    if (HasBackend() && CurrentBackend().Display().failLocks) return Result::SurfaceLost;
    if (locked_ || dcOut_) return Result::WasStillDrawing;
    locked_ = true;
    // A writable lock empties the span cache at once, because the caller may write any pixel
    // before Unlock.
    if (!readOnly) PixelsChanged();
    pixels = memory_.get();
    pitchBytes = pitch_;
    return Result::Ok;
}

Result Surface::Unlock() {
    if (!locked_) return Result::Generic;
    locked_ = false;
    // Unlocking the primary surface shows it through the backend.
    if (kind_ == SurfaceKind::Primary && HasBackend()) CurrentBackend().PresentPrimary(*this);
    return Result::Ok;
}

void Surface::MarkLost() { lost_ = true; }

// Restoring a lost surface zeroes its whole allocation, including the 4 bytes past the last row.
Result Surface::Restore() {
    if (lost_) {
        PixelsChanged();
        std::memset(memory_.get(), 0, memorySize_);
        lost_ = false;
    }
    return Result::Ok;
}

uint32_t Surface::PixelAt(int x, int y) const {
    // x and y are not checked; the blits in this file pass only coordinates inside a rectangle
    // they have already validated.
    const uint8_t* p = memory_.get() + static_cast<ptrdiff_t>(y) * pitch_ + x * format_.BytesPerPixel();
    switch (format_.BytesPerPixel()) {
    case 1: return p[0];
    case 2: { uint16_t v; std::memcpy(&v, p, 2); return v; }
    // Three-byte pixels are little-endian.
    case 3: return p[0] | (p[1] << 8) | (p[2] << 16);
    default: { uint32_t v; std::memcpy(&v, p, 4); return v; }
    }
}

// Both cache slots become Empty; anything that writes pixels must call this, or Spans would return
// runs for the old pixels.
void Surface::PixelsChanged() {
    for (SpanCache& c : spanCache_) c.state = SpanCache::Empty;
}

// Requests are keyed by (low, high). The first request for a range only marks a slot Asked and
// returns null, and the caller falls back to a plain keyed copy. A repeat request builds the runs,
// so a range blitted only once is never scanned.
const OpaqueSpans* Surface::Spans(uint32_t low, uint32_t high) {
    if (format_.bitsPerPixel != 16) return nullptr;
    int slot = -1;
    for (int i = 0; i < 2; ++i) {
        SpanCache& c = spanCache_[i];
        if (c.state != SpanCache::Empty && c.low == low && c.high == high) {
            lastSpanSlot_ = i;
            if (c.state == SpanCache::Asked) {
                c.spans.Build(memory_.get(), pitch_, width_, height_, low, high);
                c.state = SpanCache::Built;
            }
            return &c.spans;
        }
        if (c.state == SpanCache::Empty && slot < 0) slot = i;
    }
    // With no empty slot, the slot not used last is replaced: if ranges A and B are cached and B
    // was used last, a request for C replaces A.
    if (slot < 0) slot = 1 - lastSpanSlot_;
    spanCache_[slot].state = SpanCache::Asked;
    spanCache_[slot].low = low;
    spanCache_[slot].high = high;
    lastSpanSlot_ = slot;
    return nullptr;
}

void Surface::BuildKeySpans() {
    // Uses the same range test as BltFast; Spans itself rejects formats that are not 16-bit. When
    // the runs are already built, the first call returns them and no second call is made.
    if (!hasKey_ || keyLow_ > keyHigh_ || keyHigh_ > 0xFFFF) return;
    // The first request marks the range asked for, the second builds its runs.
    if (!Spans(keyLow_, keyHigh_)) Spans(keyLow_, keyHigh_);
}

void Surface::SetPixelAt(int x, int y, uint32_t value) {
    // Emptying the cache costs only a loop over the two slots, even though it runs on every pixel
    // write.
    PixelsChanged();
    uint8_t* p = memory_.get() + static_cast<ptrdiff_t>(y) * pitch_ + x * format_.BytesPerPixel();
    switch (format_.BytesPerPixel()) {
    case 1: p[0] = static_cast<uint8_t>(value); break;
    case 2: { const uint16_t v = static_cast<uint16_t>(value); std::memcpy(p, &v, 2); break; }
    case 3: p[0] = value & 0xFF; p[1] = (value >> 8) & 0xFF; p[2] = (value >> 16) & 0xFF; break;
    default: std::memcpy(p, &value, 4); break;
    }
}

Result Surface::ColorFill(const Rect* r, uint32_t pixel) {
    // A null rectangle fills the whole surface; it is checked against the bounds before any pixel
    // changes.
    const Rect area = r ? *r : Rect{0, 0, width_, height_};
    if (lost_) return Result::SurfaceLost;
    if (locked_ || dcOut_) return Result::Locked;
    if (!Contains(area)) return Result::InvalidRect;
    PixelsChanged();
    const int bpp = format_.BytesPerPixel();
    for (int y = area.top; y < area.bottom; ++y) {
        // 16-bit rows are filled directly; other depths go pixel by pixel through SetPixelAt.
        if (bpp == 2) {
            uint16_t* row = reinterpret_cast<uint16_t*>(memory_.get() + static_cast<ptrdiff_t>(y) * pitch_);
            std::fill(row + area.left, row + area.right, static_cast<uint16_t>(pixel));
        } else {
            for (int x = area.left; x < area.right; ++x) SetPixelAt(x, y, pixel);
        }
    }
    if (kind_ == SurfaceKind::Primary && HasBackend()) CurrentBackend().PresentPrimary(*this);
    return Result::Ok;
}

Result Surface::BltFast(int x, int y, Surface& src, const Rect& srcRect, bool useSourceKey) {
    if (lost_ || src.lost_) return Result::SurfaceLost;
    if (locked_ || dcOut_ || src.locked_ || src.dcOut_) return Result::Locked;
    if (!src.Contains(srcRect)) return Result::InvalidRect;
    const int w = srcRect.Width(), h = srcRect.Height();
    // The source lies inside its surface, so w and h are small: compare without forming x + w.
    if (x < 0 || y < 0 || x > width_ - w || y > height_ - h) return Result::InvalidRect;
    // Both surfaces must have the same bits per pixel; no conversion is done.
    if (format_.bitsPerPixel != src.format_.bitsPerPixel) return Result::Unsupported;
    if (w > 0 && h > 0) {
        // When src is this surface, this call empties its cache, so a blit from a surface onto
        // itself never uses cached runs.
        PixelsChanged();
        const int bpp = format_.BytesPerPixel();
        uint8_t* d = memory_.get() + static_cast<ptrdiff_t>(y) * pitch_ + x * bpp;
        const uint8_t* s = src.memory_.get() + static_cast<ptrdiff_t>(srcRect.top) * src.pitch_ + srcRect.left * bpp;
        // Path choice: 16-bit sources with a valid key use built runs when cached, otherwise
        // KeyedRows; 4-byte pixels use KeyedRows; 1- and 3-byte pixels go through PixelAt and
        // SetPixelAt.
        if (useSourceKey && src.hasKey_) {
            const bool pixelKey = bpp == 2 && src.keyLow_ <= src.keyHigh_ && src.keyHigh_ <= 0xFFFF;
            // May only mark the range Asked and return null, in which case this blit takes the
            // plain keyed path.
            const OpaqueSpans* spans = pixelKey ? src.Spans(src.keyLow_, src.keyHigh_) : nullptr;
            if (spans)
                SpanRows(d, pitch_, src.memory_.get(), src.pitch_, srcRect, *spans, src.keyLow_, src.keyHigh_);
            else if (bpp == 2)
                KeyedRows<uint16_t>(d, pitch_, s, src.pitch_, w, h, src.keyLow_, src.keyHigh_);
            else if (bpp == 4)
                KeyedRows<uint32_t>(d, pitch_, s, src.pitch_, w, h, src.keyLow_, src.keyHigh_);
            else
                for (int j = 0; j < h; ++j)
                    for (int i = 0; i < w; ++i) {
                        const uint32_t v = src.PixelAt(srcRect.left + i, srcRect.top + j);
                        if (v < src.keyLow_ || v > src.keyHigh_) SetPixelAt(x + i, y + j, v);
                    }
        } else {
            // memmove allows the source and destination byte ranges of a row to overlap.
            for (int j = 0; j < h; ++j)
                std::memmove(d + static_cast<ptrdiff_t>(j) * pitch_, s + static_cast<ptrdiff_t>(j) * src.pitch_,
                             static_cast<size_t>(w) * bpp);
        }
    }
    if (kind_ == SurfaceKind::Primary && HasBackend()) CurrentBackend().PresentPrimary(*this);
    return Result::Ok;
}

// Equal sizes go to BltFast and its faster paths; other sizes scale by nearest neighbour. Example:
// sw 4, dw 8 maps i = 0..7 to source columns 0,0,1,1,2,2,3,3; 64-bit products keep i * sw from
// overflowing.
Result Surface::Blt(const Rect* dstRect, Surface& src, const Rect* srcRect, bool useSourceKey) {
    const Rect dr = dstRect ? *dstRect : Rect{0, 0, width_, height_};
    const Rect sr = srcRect ? *srcRect : Rect{0, 0, src.width_, src.height_};
    if (lost_ || src.lost_) return Result::SurfaceLost;
    if (locked_ || dcOut_ || src.locked_ || src.dcOut_) return Result::Locked;
    if (!src.Contains(sr) || !Contains(dr)) return Result::InvalidRect;
    if (dr.Width() == sr.Width() && dr.Height() == sr.Height())
        return BltFast(dr.left, dr.top, src, sr, useSourceKey);
    // Checked only here because BltFast makes its own format check.
    if (format_.bitsPerPixel != src.format_.bitsPerPixel) return Result::Unsupported;
    const int dw = dr.Width(), dh = dr.Height(), sw = sr.Width(), sh = sr.Height();
    if (dw > 0 && dh > 0 && sw > 0 && sh > 0) {
        PixelsChanged();
        const bool keyed = useSourceKey && src.hasKey_;
        for (int j = 0; j < dh; ++j) {
            const int sy = sr.top + static_cast<int>(static_cast<int64_t>(j) * sh / dh);
            for (int i = 0; i < dw; ++i) {
                const int sx = sr.left + static_cast<int>(static_cast<int64_t>(i) * sw / dw);
                const uint32_t v = src.PixelAt(sx, sy);
                if (keyed && v >= src.keyLow_ && v <= src.keyHigh_) continue;
                SetPixelAt(dr.left + i, dr.top + j, v);
            }
        }
    }
    if (kind_ == SurfaceKind::Primary && HasBackend()) CurrentBackend().PresentPrimary(*this);
    return Result::Ok;
}

Result Surface::GetDC(Dc*& dc) {
    dc = nullptr;
    if (lost_) return Result::SurfaceLost;
    if (locked_ || dcOut_) return Result::WasStillDrawing;
    // Every line of the lightning takes a context: the surface keeps one and makes it fresh in
    // place rather than allocating one per call during play.
    if (dc_) {
        // The one context is destroyed and rebuilt on the same storage, so the pointer handed out
        // stays the same from call to call.
        dc_->~Dc();
        ::new (dc_.get()) Dc(*this);
    } else {
        dc_ = std::make_unique<Dc>(*this);
    }
    // While the context is out, Lock and all blits are refused until ReleaseDC.
    dcOut_ = true;
    // Drawing through the context may change pixels, so the cache is emptied when it is handed
    // out.
    PixelsChanged();
    dc = dc_.get();
    return Result::Ok;
}

Result Surface::ReleaseDC(Dc* dc) {
    // Only the context this surface handed out can be released.
    if (!dcOut_ || dc != dc_.get()) return Result::Generic;
    dcOut_ = false;
    if (kind_ == SurfaceKind::Primary && HasBackend()) CurrentBackend().PresentPrimary(*this);
    return Result::Ok;
}

// ---- Display -------------------------------------------------------------------------------------

std::vector<DriverInfo> EnumerateDrivers() {
    std::vector<DriverInfo> out;
    if (!HasBackend()) return out;
    const auto& drivers = CurrentBackend().Display().drivers;
    for (size_t i = 0; i < drivers.size(); ++i)
        out.push_back({static_cast<int>(i), drivers[i].description, drivers[i].name});
    return out;
}

namespace {
// Counts CreateSurface calls since the last Display was built; the backend's failSurfaceCreation
// picks the call, by this index, that fails.
int g_surfacesMade = 0;
}

Display::Display(int driverId) : driverId_(driverId) {
    // Depth 16 uses the backend's format16 (or Format565 without a backend); any other depth uses
    // Format888 with bitsPerPixel set to the depth, so 24 gives 24-bit Format888.
    const int depth = HasBackend() ? CurrentBackend().Display().desktopDepth : 16;
    format_ = depth == 16 ? (HasBackend() ? CurrentBackend().Display().format16 : Format565) : Format888;
    if (depth != 16 && depth != 32) format_.bitsPerPixel = depth;
    g_surfacesMade = 0;
}

Display::~Display() {
    // Clears the recorded mode so DisplayBitsPerPixel falls back to the desktop depth.
    if (modeSet_) RestoreDisplayMode();
}

std::unique_ptr<Display> Display::Create(int driverId) {
    if (!HasBackend()) return nullptr;
    const DisplayConfig& config = CurrentBackend().Display();
    // A negative id means the default driver; any other id must index a creatable driver.
    if (driverId < 0) {
        if (!config.defaultDriverCreatable) return nullptr;
    } else {
        if (driverId >= static_cast<int>(config.drivers.size()) || !config.drivers[driverId].creatable) return nullptr;
    }
    return std::unique_ptr<Display>(new Display(driverId));
}

void Display::GetCaps(DisplayCaps& driver, DisplayCaps& emulation) const {
    // Requires a backend, as Create does.
    const DisplayConfig& config = CurrentBackend().Display();
    driver = driverId_ < 0 ? config.defaultDriverCaps : config.drivers[driverId_].caps;
    emulation = config.emulationCaps;
}

Result Display::SetCooperativeLevel(WindowHandle window, uint32_t flags) {
    if (CurrentBackend().Display().refuseCooperativeLevel) return Result::Generic;
    // SetDisplayMode needs the exclusive flag.
    exclusive_ = (flags & CoopExclusive) != 0;
    return Result::Ok;
}

// Nothing on screen changes here: the mode is only recorded, after the exclusive, size, depth and
// refused-depth checks in that order. The primary surface then takes its size.
Result Display::SetDisplayMode(int width, int height, int bitsPerPixel) {
    const DisplayConfig& config = CurrentBackend().Display();
    if (!exclusive_) return Result::Generic;
    if (width <= 0 || height <= 0) return Result::InvalidParams;
    if (bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32) return Result::Unsupported;
    if (std::find(config.refusedDepths.begin(), config.refusedDepths.end(), bitsPerPixel) !=
        config.refusedDepths.end())
        return Result::Unsupported;
    if (bitsPerPixel == 16) {
        format_ = config.format16;
    } else {
        format_ = Format888;
        format_.bitsPerPixel = bitsPerPixel;
    }
    modeSet_ = true;
    modeWidth_ = width;
    modeHeight_ = height;
    g_currentDepth = bitsPerPixel;
    return Result::Ok;
}

Result Display::RestoreDisplayMode() {
    modeSet_ = false;
    g_currentDepth = 0;
    return Result::Ok;
}

PixelFormat Display::CurrentFormat() const { return format_; }

std::unique_ptr<Surface> Display::CreateSurface(SurfaceKind kind, int width, int height, bool systemMemory,
                                                PixelFill fill) {
    // The index is used up even when creation fails later on.
    const int index = g_surfacesMade++;
    if (CurrentBackend().Display().failSurfaceCreation == index) return nullptr;
    if (kind == SurfaceKind::Primary) {
        // A primary surface ignores the size passed in: it takes the mode's size, or the screen's
        // when no mode is set.
        width = modeSet_ ? modeWidth_ : CurrentBackend().ScreenWidth();
        height = modeSet_ ? modeHeight_ : CurrentBackend().ScreenHeight();
    }
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
    // Every caller already goes on without a surface (a picture a file asks too much for is that
    // picture's failure).
    std::unique_ptr<Surface> surface = TryMakeSurface(kind, width, height, format_, systemMemory, fill);
    // Registered so PrimarySurface can find it.
    if (surface && kind == SurfaceKind::Primary) g_primary = surface.get();
    return surface;
}

Result Display::WaitForVerticalBlank() {
    if (CurrentBackend().Display().failVerticalBlank) return Result::Generic;
    return CurrentBackend().WaitVerticalBlank();
}

// There is nothing to switch, so it always succeeds.
Result Display::FlipToGDISurface() { return Result::Ok; }

int DisplayBitsPerPixel() {
    // The set mode's depth wins; otherwise the desktop depth, or 16 without a backend.
    if (g_currentDepth) return g_currentDepth;
    return HasBackend() ? CurrentBackend().Display().desktopDepth : 16;
}

void LoseAllSurfaces() {
    // Lost surfaces keep their pixels until Restore zeroes them.
    for (Surface* s : LiveSurfaces()) s->MarkLost();
}

// Null when no primary surface exists.
Surface* PrimarySurface() { return g_primary; }

}  // namespace plat
