// The display: drivers, display modes, and surfaces in memory with colour keys, fills, blits,
// locks, device contexts and lost/restore. The primary surface is the picture the backend shows.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/display_memory.h"
#include "platform/display_pixels.h"
#include "platform/types.h"

namespace plat {

class Dc;

struct DisplayCaps {
    bool has3D = false;        // the driver accelerates 3-D
    bool texture = false;      // its surfaces can be textures
    bool bltStretch = false;   // its blits can stretch
};

struct DriverInfo {
    int id = 0;
    std::string description;
    std::string name;
};

enum class SurfaceKind { Primary, OffScreen };

// Where a 16-bit picture's pixels lie outside one range of values (its colour key, or black for the
// blits that skip black): the runs of such pixels, row by row. Blits use them to skip the
// transparent rows and the transparent ends of rows, or to visit the opaque pixels only.
class OpaqueSpans {
public:
    struct Span {
        uint16_t begin, end;  // columns, end exclusive
    };
    // The runs of row y, left to right.
    std::span<const Span> Row(int y) const {
        return {spans_.data() + rowStart_[y], spans_.data() + rowStart_[y + 1]};
    }
    void Build(const uint8_t* bits, int pitchBytes, int width, int height, uint32_t low, uint32_t high);

private:
    std::vector<uint32_t> rowStart_;  // height + 1 entries into spans_
    std::vector<Span> spans_;
};

// A surface's pixel memory comes from the picture memory (display_memory.h) and goes back to it.
struct SurfaceMemoryRelease {
    size_t size = 0;
    void operator()(uint8_t* p) const;
};

class Surface {
public:
    // The pixels are all zero, or with PixelFill::Any as they come, for a caller that writes
    // every row whole (a picture being loaded).
    Surface(SurfaceKind kind, int width, int height, const PixelFormat& format, bool systemMemory,
            PixelFill fill = PixelFill::Zero);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Pitch() const { return pitch_; }
    const PixelFormat& Format() const { return format_; }
    SurfaceKind Kind() const { return kind_; }
    bool InSystemMemory() const { return systemMemory_; }

    // Source colour key, low = high in every use here.
    Result SetColorKey(uint32_t low, uint32_t high);
    Result GetColorKey(uint32_t& low, uint32_t& high) const;
    bool HasColorKey() const { return hasKey_; }

    // Whole-surface lock. Fails with SurfaceLost on a lost surface, and with WasStillDrawing while
    // already locked (a waiting lock never succeeds then, since one thread holds it). A read-only
    // lock promises not to write, so it keeps the cached runs.
    Result Lock(uint8_t*& pixels, int& pitchBytes, bool readOnly = false);
    Result Unlock();
    bool IsLocked() const { return locked_; }

    bool IsLost() const { return lost_; }
    void MarkLost();
    // Brings a lost surface back; its contents are not kept.
    Result Restore();

    // Colour fill of a rectangle (whole surface when r is null). A rectangle that leaves the
    // surface fails with InvalidRect and touches nothing.
    Result ColorFill(const Rect* r, uint32_t pixel);
    // Unscaled copy of srcRect of src to (x, y). Both rectangles must lie inside their surfaces.
    Result BltFast(int x, int y, Surface& src, const Rect& srcRect, bool useSourceKey);
    // Copy of srcRect (whole source when null) onto dstRect (whole surface when null), scaled by
    // nearest neighbour. Both rectangles must lie inside their surfaces.
    Result Blt(const Rect* dstRect, Surface& src, const Rect* srcRect, bool useSourceKey);

    // Device context for the GDI-style drawing calls; one at a time.
    Result GetDC(Dc*& dc);
    Result ReleaseDC(Dc* dc);

    // Direct access for the backend, tests and the software blits of the engine (which lock first).
    // Writes go through the writable forms, which drop the cached runs.
    uint8_t* Bits() {
        PixelsChanged();
        return memory_.get();
    }
    const uint8_t* Bits() const { return memory_.get(); }
    uint32_t PixelAt(int x, int y) const;
    void SetPixelAt(int x, int y, uint32_t value);

    // Runs of the pixels outside [low, high] of a 16-bit surface, kept until its pixels change.
    // Null on other depths, and on the first request after a change: a picture redrawn every
    // frame and blitted once is never scanned twice; one blitted again gets its runs.
    const OpaqueSpans* Spans(uint32_t low, uint32_t high);
    // Builds the runs of the colour key now, so that even the first keyed blit uses them: for a
    // large picture whose first blit comes where time is short. Nothing on a surface without a
    // key of one 16-bit range.
    void BuildKeySpans();

private:
    bool Contains(const Rect& r) const;
    void PixelsChanged();

    SurfaceKind kind_;
    int width_, height_, pitch_;
    PixelFormat format_;
    bool systemMemory_;
    std::unique_ptr<uint8_t[], SurfaceMemoryRelease> memory_;
    size_t memorySize_;
    bool hasKey_ = false;
    uint32_t keyLow_ = 0, keyHigh_ = 0;
    bool locked_ = false;
    bool lost_ = false;
    std::unique_ptr<Dc> dc_;
    bool dcOut_ = false;

    // Two ranges at most are asked for: the colour key and black.
    struct SpanCache {
        enum State { Empty, Asked, Built } state = Empty;
        uint32_t low = 0, high = 0;
        OpaqueSpans spans;
    };
    SpanCache spanCache_[2];
    int lastSpanSlot_ = 0;
};

// A surface, or null where the memory left cannot hold its pixels: a surface that cannot be made, as
// one too large is, where the constructor's std::bad_alloc would end the program. Display's surfaces
// are made so, and so is an error box's picture.
std::unique_ptr<Surface> TryMakeSurface(SurfaceKind kind, int width, int height, const PixelFormat& format,
                                        bool systemMemory, PixelFill fill = PixelFill::Zero);

enum : uint32_t {
    CoopNormal = 0x08,
    CoopExclusive = 0x10,
    CoopFullScreen = 0x01,
    CoopAllowReboot = 0x02,
};

// The display device object of one driver.
class Display {
public:
    // driverId from EnumerateDrivers, or -1 for the default driver. Null when it cannot be made.
    static std::unique_ptr<Display> Create(int driverId);
    ~Display();

    void GetCaps(DisplayCaps& driver, DisplayCaps& emulation) const;
    Result SetCooperativeLevel(WindowHandle window, uint32_t flags);
    Result SetDisplayMode(int width, int height, int bitsPerPixel);
    Result RestoreDisplayMode();
    // Pixel format of the current mode (the desktop's before a mode is set).
    PixelFormat CurrentFormat() const;
    std::unique_ptr<Surface> CreateSurface(SurfaceKind kind, int width, int height, bool systemMemory,
                                           PixelFill fill = PixelFill::Zero);
    Result WaitForVerticalBlank();
    Result FlipToGDISurface();
    int DriverId() const { return driverId_; }

private:
    explicit Display(int driverId);
    int driverId_;
    bool exclusive_ = false;
    bool modeSet_ = false;
    int modeWidth_ = 0, modeHeight_ = 0;
    PixelFormat format_;
};

std::vector<DriverInfo> EnumerateDrivers();
// Bits per pixel of the display as the window sees it: the mode set last, or the desktop's.
int DisplayBitsPerPixel();
// Every surface alive: used to lose them all (a minimised full-screen window) and by tests.
void LoseAllSurfaces();
// The primary surface made by the last display object, or null.
Surface* PrimarySurface();

}  // namespace plat
