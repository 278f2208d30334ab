// Display start-up, lost-surface recovery and release.
#include <cstring>

#include "engine/draw/draw.h"
#include "engine/font/font.h"
#include "engine/input/input.h"
#include "engine/music/music.h"
#include "engine/sound/sound.h"
#include "engine/system/system.h"
#include "platform/display.h"
#include "platform/gdi.h"
#include "platform/system.h"

// Made by Screen and released last in Release. Present, Restore and FlipToGDI do nothing while it
// is null.
std::unique_ptr<plat::Display> DirectDrawObject;
std::unique_ptr<plat::Surface> PrimarySurface;
std::unique_ptr<plat::Surface> BackBuffer;
// Set by GetDC and cleared by ReleaseDC, which returns NoDevice while it is null.
plat::Dc* BackBufferDC = nullptr;
// 1 only when EnumDriverCallback accepted a driver with 3D and texture support; it decides which
// caps StretchSupported reads.
int HardwareDriver = 0;
int StretchSupported = 0;
int ScreenWidth = 0;
int ScreenHeight = 0;
// The preferred full-screen depth. After Screen it holds the depth actually set, or in a window
// the one GetColorDepth reports.
int DisplayDepth = 16;
int FallbackDepth1 = 0;
int FallbackDepth2 = 0;
// Source rectangle of Present's copy: the whole back buffer.
plat::Rect ScreenRect;
// Current drawing clip, changed by SetClip and by the wipes.
plat::Rect ClipRect;

// Filled by DerivePixelFormat from the back buffer's format during Screen.
uint32_t RedMask, GreenMask, BlueMask;
int16_t RedShift, GreenShift, BlueShift;
uint32_t RedMax, GreenMax, BlueMax;
// Treats a 6-bit channel as 5 bits by shifting one further, which drops its low bit; for other
// widths it equals the plain shift.
int16_t RedShift5, GreenShift5, BlueShift5;
// Each channel's top bit is cleared in place, so a pixel shifted right by one and masked with it
// keeps every channel within its own bits.
uint32_t HalfMask;
// HalfMask repeated in both 16-bit halves of a 32-bit word.
uint32_t HalfMask32;
uint32_t ColorMask;

namespace {

constexpr const char* ScreenContext = "kuDraw::Screen";

// Reports the error under this file's context and passes on its result, which Screen returns.
int Fail(const char* message) { return kuSystem::Error(ScreenContext, message); }

// Lowest set bit of a channel mask. A zero mask has none: it yields 0 instead of shifting forever.
int16_t ShiftOf(uint32_t mask) {
    if (mask == 0) return 0;
    int16_t shift = 0;
    while ((mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// For example, red 0xF800, green 0x07E0 and blue 0x001F give shifts 11, 5 and 0 and maxima 31, 63
// and 31. Green's shift5 becomes 6, HalfMask is 0x7BEF and ColorMask is 0xFFFF.
void DerivePixelFormat(const plat::PixelFormat& format) {
    RedMask = format.redMask;
    GreenMask = format.greenMask;
    BlueMask = format.blueMask;
    RedShift = ShiftOf(RedMask);
    GreenShift = ShiftOf(GreenMask);
    BlueShift = ShiftOf(BlueMask);
    RedMax = RedMask >> RedShift;
    GreenMax = GreenMask >> GreenShift;
    BlueMax = BlueMask >> BlueShift;
    RedShift5 = static_cast<int16_t>(RedMax == 63 ? RedShift + 1 : RedShift);
    GreenShift5 = static_cast<int16_t>(GreenMax == 63 ? GreenShift + 1 : GreenShift);
    BlueShift5 = static_cast<int16_t>(BlueMax == 63 ? BlueShift + 1 : BlueShift);
    HalfMask = ((RedMax >> 1) << RedShift) | ((GreenMax >> 1) << GreenShift) | ((BlueMax >> 1) << BlueShift);
    HalfMask32 = (HalfMask << 16) | HalfMask;
    ColorMask = (RedMax << RedShift) | (GreenMax << GreenShift) | (BlueMax << BlueShift);
}

// Drops the surface and empties the name, which marks the slot unused for Restore.
void ClearRecord(DrawObject& record) {
    record.surface.reset();
    record.name[0] = '\0';
    record.fromPack = 0;
    record.reloadMemoryType = 2;
    record.colorKey = 0;
    record.width = 0;
    record.height = 0;
}

}  // namespace

void kuDraw::SetClip(int left, int top, int right, int bottom) { ClipRect = {left, top, right, bottom}; }

// The preferred depth and two fallbacks for Screen's full-screen mode; a fallback of 0 is skipped.
void kuDraw::SetDisplayDepths(int preferred, int fallback1, int fallback2) {
    DisplayDepth = preferred;
    FallbackDepth1 = fallback1;
    FallbackDepth2 = fallback2;
}

// Returns 0 to stop the search once a display with 3D and texture support has been moved into
// context, which must point to a unique_ptr of Display. Otherwise it returns 1 to go on, and the
// rejected display is destroyed at return.
int kuDraw::EnumDriverCallback(int driverId, const char*, const char*, void* context) {
    // Reset on every call; since the search stops at the first accepted driver, it ends as 1 only
    // if one was accepted.
    HardwareDriver = 0;
    auto display = plat::Display::Create(driverId);
    if (!display) return 1;
    plat::DisplayCaps driver, emulation;
    display->GetCaps(driver, emulation);
    if (driver.has3D && driver.texture) {
        *static_cast<std::unique_ptr<plat::Display>*>(context) = std::move(display);
        HardwareDriver = 1;
        return 0;
    }
    return 1;
}

// Finds the raw pixel value the surface uses for a colour. It paints the colour at (0,0) through a
// DC so the platform converts it, reads the first pixel back under a lock, then puts the old pixel
// back. Returns 0xFFFFFFFF for a null surface or a failed lock.
uint32_t kuDraw::ColorMatch(plat::Surface* surface, plat::ColorRef color) {
    if (!surface) return 0xFFFFFFFF;
    uint32_t result = 0xFFFFFFFF;
    plat::ColorRef saved = 0;
    plat::Dc* dc = nullptr;
    bool painted = false;
    // With InvalidColor nothing is painted, and the value read is whatever pixel (0,0) already
    // holds.
    if (color != plat::InvalidColor && surface->GetDC(dc) == plat::Result::Ok) {
        saved = dc->GetPixel(0, 0);
        dc->SetPixel(0, 0, color);
        surface->ReleaseDC(dc);
        painted = true;
    }
    uint8_t* bits = nullptr;
    int pitch = 0;
    if (surface->Lock(bits, pitch) == plat::Result::Ok) {
        uint32_t word = 0;
        std::memcpy(&word, bits, 4);
        const int bpp = surface->Format().bitsPerPixel;
        // Keeps only this pixel's bits of the four bytes read; at 16 bits the mask is 0xFFFF, so
        // the next pixel's bytes drop out.
        result = bpp < 32 ? word & ((1u << bpp) - 1) : word;
        surface->Unlock();
    }
    // The pixel is put back only if it was painted, so an unpainted surface is left untouched.
    if (painted && surface->GetDC(dc) == plat::Result::Ok) {
        dc->SetPixel(0, 0, saved);
        surface->ReleaseDC(dc);
    }
    return result;
}

plat::Result kuDraw::SetSurfaceKey(plat::Surface* surface, plat::ColorRef color) {
    if (!surface) return plat::Result::InvalidParams;
    const uint32_t value = ColorMatch(surface, color);
    // The same value is used as both ends of the key range, so exactly one pixel value is keyed.
    return surface->SetColorKey(value, value);
}

plat::Result kuDraw::GetDC() {
    if (!BackBuffer) return plat::Result::NoDevice;
    return BackBuffer->GetDC(BackBufferDC);
}

// Clears the stored DC even when the release fails, so a second call returns NoDevice instead of
// releasing again.
plat::Result kuDraw::ReleaseDC() {
    if (!BackBuffer || !BackBufferDC) return plat::Result::NoDevice;
    const plat::Result r = BackBuffer->ReleaseDC(BackBufferDC);
    BackBufferDC = nullptr;
    return r;
}

void kuDraw::FlipToGDI() {
    if (DirectDrawObject) DirectDrawObject->FlipToGDISurface();
}

// Sets up in a fixed order: driver, cooperative level, display mode, primary surface and back
// buffer, internal sprites, pixel format, tables, then the sound, music, wait, font and input
// modules. Returns 1 on success, or Fail's result at the first step that fails, leaving what was
// already made to Release.
int kuDraw::Screen(int width, int height, int memoryType) {
    ErrorFlag = 0;
    ScreenWidth = width;
    ScreenHeight = height;
    SetClip(0, 0, width, height);

    // The first driver EnumDriverCallback accepts is kept; with none, the default display (-1) is
    // made below.
    for (const plat::DriverInfo& driver : plat::EnumerateDrivers())
        if (EnumDriverCallback(driver.id, driver.description.c_str(), driver.name.c_str(), &DirectDrawObject) == 0)
            break;
    if (!DirectDrawObject) {
        DirectDrawObject = plat::Display::Create(-1);
        // "DirectDrawが使用できません"
        if (!DirectDrawObject)
            return Fail("DirectDraw\x82\xAA\x8E\x67\x97\x70\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1");
    }

    const uint32_t level = FullScreen ? plat::CoopExclusive | plat::CoopFullScreen | plat::CoopAllowReboot
                                      : plat::CoopNormal;
    // "フルスクリーン化できません"
    if (DirectDrawObject->SetCooperativeLevel(MainWindow, level) != plat::Result::Ok)
        return Fail("\x83\x74\x83\x8B\x83\x58\x83\x4E\x83\x8A\x81\x5B\x83\x93\x89\xBB\x82\xC5\x82\xAB\x82\xDC\x82\xB9"
                    "\x82\xF1");

    // Tries the preferred depth, then each non-zero fallback in turn; DisplayDepth ends as the
    // last depth tried.
    if (FullScreen) {
        bool ok = DirectDrawObject->SetDisplayMode(width, height, DisplayDepth) == plat::Result::Ok;
        if (!ok && FallbackDepth1 != 0) {
            DisplayDepth = FallbackDepth1;
            ok = DirectDrawObject->SetDisplayMode(width, height, DisplayDepth) == plat::Result::Ok;
            if (!ok && FallbackDepth2 != 0) {
                DisplayDepth = FallbackDepth2;
                ok = DirectDrawObject->SetDisplayMode(width, height, DisplayDepth) == plat::Result::Ok;
            }
        }
        // "解像度が変更できません"
        if (!ok)
            return Fail("\x89\xF0\x91\x9C\x93\x78\x82\xAA\x95\xCF\x8D\x58\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1");
    } else {
        DisplayDepth = kuSystem::GetColorDepth();
    }

    // Memory type 1 lets the driver place every surface, 3 only the primary and the back buffer;
    // 2 and anything else keep them all in system memory.
    const bool screenInSystem = memoryType != 1 && memoryType != 3;
    // Objects follow the driver's placement only with memory type 1.
    const bool objectsInSystem = memoryType != 1;
    PrimarySurface = DirectDrawObject->CreateSurface(plat::SurfaceKind::Primary, width, height, screenInSystem);
    // "表画面が生成できません"
    if (!PrimarySurface)
        return Fail("\x95\x5C\x89\xE6\x96\xCA\x82\xAA\x90\xB6\x90\xAC\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1");
    BackBuffer = DirectDrawObject->CreateSurface(plat::SurfaceKind::OffScreen, width, height, screenInSystem);
    // "裏画面が生成できません"
    if (!BackBuffer)
        return Fail("\x97\xA0\x89\xE6\x96\xCA\x82\xAA\x90\xB6\x90\xAC\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1");
    // A windowed display would clip the primary surface to the window here; it always runs full
    // screen, so there is no clipper.

    // "内部用１" "内部用２" "内部用３" "内部用４"
    static const char* const internalNames[4] = {"\x93\xE0\x95\x94\x97\x70\x82\x50", "\x93\xE0\x95\x94\x97\x70\x82\x51",
                                                 "\x93\xE0\x95\x94\x97\x70\x82\x52",
                                                 "\x93\xE0\x95\x94\x97\x70\x82\x53"};
    // "Bufferスプライトが生成できません" "Screenスプライトが生成できません"
    static const char* const internalErrors[4] = {
        "Buffer\x83\x58\x83\x76\x83\x89\x83\x43\x83\x67\x82\xAA\x90\xB6\x90\xAC\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82"
        "\xF1",
        "Screen\x83\x58\x83\x76\x83\x89\x83\x43\x83\x67\x82\xAA\x90\xB6\x90\xAC\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82"
        "\xF1",
        // "Fontスプライトが生成できません" "Fontバッファスプライトが生成できません"
        "Font\x83\x58\x83\x76\x83\x89\x83\x43\x83\x67\x82\xAA\x90\xB6\x90\xAC\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1",
        "Font\x83\x6F\x83\x62\x83\x74\x83\x40\x83\x58\x83\x76\x83\x89\x83\x43\x83\x67\x82\xAA\x90\xB6\x90\xAC\x82\xC5"
        "\x82\xAB\x82\xDC\x82\xB9\x82\xF1"};
    // Indices below FirstGameObject are the engine's own screen-sized sprites. internalNames and
    // internalErrors hold four entries each, so FirstGameObject must not exceed 4.
    for (int i = 0; i < FirstGameObject; ++i) {
        // Sprites from FontSprite on stay in system memory whatever the memory type.
        const bool system = i >= FontSprite ? true : objectsInSystem;
        DrawObject& record = DrawObjectTable[i];
        record.surface = DirectDrawObject->CreateSurface(plat::SurfaceKind::OffScreen, width, height, system);
        if (!record.surface) return Fail(internalErrors[i]);
        // Makes the colour 0 transparent on each sprite.
        SetSurfaceKey(record.surface.get(), 0);
        std::strcpy(record.name, internalNames[i]);
        record.fromPack = 0;
        record.reloadMemoryType = 2;
        record.colorKey = 0;
        record.width = static_cast<int16_t>(width);
        record.height = static_cast<int16_t>(height);
    }

    plat::DisplayCaps driverCaps, emulationCaps;
    DirectDrawObject->GetCaps(driverCaps, emulationCaps);
    // Stretch support is read from the driver caps only when a hardware driver was chosen,
    // otherwise from the emulation caps.
    StretchSupported = (HardwareDriver == 1 ? driverCaps.bltStretch : emulationCaps.bltStretch) ? 1 : 0;

    const plat::PixelFormat format = BackBuffer->Format();
    // Channel masks that are all zero leave no pixel format to derive from, so start-up stops.
    if (format.redMask == 0 && format.greenMask == 0 && format.blueMask == 0)
        // "ピクセル情報が取得できません"
        return Fail(
            "\x83\x73\x83\x4E\x83\x5A\x83\x8B\x8F\xEE\x95\xF1\x82\xAA\x8E\xE6\x93\xBE\x82\xC5\x82\xAB\x82\xDC\x82\xB9"
            "\x82\xF1");
    DerivePixelFormat(format);

    BuildSineTable();
    // Blend tables follow the depth GetColorDepth reports, not DisplayDepth.
    if (kuSystem::GetColorDepth() == 16) BuildBlendTables();

    // Game object slots are emptied so Restore skips them. Zeroing the scroll objects makes the
    // next LoadScrollWindow load rather than swap.
    for (int i = FirstGameObject; i < DrawObjectCount; ++i) ClearRecord(DrawObjectTable[i]);
    ScrollWindow.picture = 0;
    ScrollWindow.tile = 0;

    ScreenRect = {0, 0, width, height};
    // Destination of Present's copy: a screen-sized rectangle at the window's origin.
    WindowRect = {WindowOrigin.x, WindowOrigin.y, WindowOrigin.x + width, WindowOrigin.y + height};

    kuSound::Init();
    kuSound::ClearObjects();
    kuMusic::Init();
    kuSystem::InitWaits();
    kuFont::Init();
    kuInput::Init();
    return 1;
}

// Rebuilds lost surfaces. The primary is always restored; the back buffer and internal sprites
// only if lost. Each lost game object with a name is restored, then reloaded from pack or file
// with its saved colour key set first.
void kuDraw::Restore() {
    if (!DirectDrawObject || !PrimarySurface || !BackBuffer) return;
    PrimarySurface->Restore();
    if (BackBuffer->IsLost()) BackBuffer->Restore();
    for (int i = 0; i < FirstGameObject; ++i) {
        plat::Surface* s = DrawObjectTable[i].surface.get();
        if (s && s->IsLost()) s->Restore();
    }
    for (int i = FirstGameObject; i < DrawObjectCount; ++i) {
        DrawObject& record = DrawObjectTable[i];
        if (record.name[0] == '\0' || !record.surface || !record.surface->IsLost()) continue;
        record.surface->Restore();
        // An object named "*" gets its surface back, but nothing is reloaded into it.
        if (std::strcmp(record.name, "*") == 0) continue;
        SetColorKey(static_cast<plat::ColorRef>(record.colorKey));
        char name[ObjectNameLength];
        // The reload is given a copy of the name rather than the record's own buffer, since it
        // also receives that record's index.
        std::memcpy(name, record.name, sizeof name);
        if (record.fromPack)
            SwapPack(name, i, record.reloadMemoryType);
        else
            SwapObject(name, i, record.reloadMemoryType);
    }
}

// Surfaces are dropped before the display that made them. In full screen, the display mode and
// normal cooperative level are restored before the display goes, and the window is minimized even
// if no display was made.
void kuDraw::Release() {
    if (DirectDrawObject) {
        for (DrawObject& record : DrawObjectTable)
            if (record.surface) ClearRecord(record);
        PrimarySurface.reset();
        BackBuffer.reset();
        BackBufferDC = nullptr;
        if (FullScreen) {
            DirectDrawObject->RestoreDisplayMode();
            DirectDrawObject->SetCooperativeLevel(MainWindow, plat::CoopNormal);
        }
        DirectDrawObject.reset();
    }
    if (FullScreen) plat::MinimizeWindow(MainWindow);
}
