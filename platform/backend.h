// What a backend supplies to the platform layer: the platform's core calls the installed backend
// through it, and the headless (platform/headless.cpp) and real (platform/sdl/) backends implement it.
// Above the platform it arrives only through platform/headless.h, which includes it for DisplayConfig:
// the headless runner, the benchmarks (which also ask HasBackend) and the tests include that header.
// The engine and the game's layers up to play include neither.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/system.h"

namespace plat {

struct DriverDesc {
    std::string description;
    std::string name;
    DisplayCaps caps;
    bool creatable = true;  // false: making its display object fails
};

// The simulated display hardware. The real backend keeps the defaults; headless tests change them.
struct DisplayConfig {
    std::vector<DriverDesc> drivers{{"Primary Display Driver", "display", {true, true, true}, true}};
    bool defaultDriverCreatable = true;
    DisplayCaps defaultDriverCaps{true, true, true};
    DisplayCaps emulationCaps{false, false, true};
    PixelFormat format16 = Format565;     // layout of 16-bit modes
    std::vector<int> refusedDepths;       // display depths whose mode change fails
    int desktopDepth = 16;                // depth before any mode change
    bool refuseCooperativeLevel = false;
    int failSurfaceCreation = -1;         // the n-th CreateSurface (0-based, counted per display) fails
    bool failVerticalBlank = false;
    bool failLocks = false;               // every Lock fails as on a lost surface
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool IsHeadless() const = 0;

    virtual uint32_t Now() = 0;
    virtual void Sleep(uint32_t ms) = 0;

    // Turns pending input into posted messages.
    virtual void PumpEvents() = 0;
    // Blocks until input arrives (headless: returns at once).
    virtual void WaitEvent() = 0;
    // The main loop runs its next turn now.
    virtual void StartTurn() {}

    // False, once it has said on standard error what could not be made and why.
    virtual bool OpenWindow(const std::string& title, bool fullScreen, int width, int height) = 0;
    virtual void CloseWindow() = 0;
    virtual void ShowWindow() = 0;
    virtual void MinimizeWindow() = 0;
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;
    virtual void SetCursorVisible(bool visible) = 0;
    virtual Point CursorPos() = 0;

    // The primary surface changed: show it.
    virtual void PresentPrimary(const Surface& primary) = 0;
    virtual Result WaitVerticalBlank() = 0;

    // text and title in Shift-JIS; file, the file the box is about (empty: none), as the file system
    // names it, shown on a line of its own under the text.
    virtual int ShowMessageBox(const std::string& text, const std::string& file, const std::string& title,
                               uint32_t flags) = 0;
    virtual void Beep() = 0;

    virtual bool AcquireInstanceLock(const std::string& name) = 0;
    virtual void ReleaseInstanceLock() = 0;

    DisplayConfig& Display() { return display_; }

private:
    DisplayConfig display_;
};

Backend& CurrentBackend();
void InstallBackend(std::unique_ptr<Backend> backend);
bool HasBackend();

}  // namespace plat
