/*
 * Stands in for the platform backend with no window or device. One HeadlessBackend, made by
 * Install and reached through B, keeps a millisecond clock that moves only by SetClock,
 * AdvanceClock, sleeps and paced waits. It also counts presents, vertical-blank waits, message
 * boxes, beeps and lock requests for the functions below to report.
 */
#include "platform/headless.h"

#include <cmath>
#include <set>

#include "platform/frame_pacer.h"

namespace plat::headless {

namespace {

class HeadlessBackend final : public Backend {
public:
    bool IsHeadless() const override { return true; }

    uint32_t Now() override { return clock; }
    // A zero sleep does not count as waiting, so a turn that only slept zero stays busy and the
    // next TurnAt paces it.
    void Sleep(uint32_t ms) override {
        clock += ms;
        slept += ms;
        if (ms > 0) pacer.Waited();
    }
    void PumpEvents() override {}
    void WaitEvent() override { pacer.Waited(); }
    // After a turn that showed and waited for nothing, the clock jumps to the next grid point;
    // unpaced, WaitUntil leaves it alone.
    void StartTurn() override { WaitUntil(pacer.TurnAt(clock)); }

    bool OpenWindow(const std::string&, bool, int, int) override {
        windowOpen = true;
        minimized = false;
        return true;
    }
    void CloseWindow() override { windowOpen = false; }
    void ShowWindow() override { minimized = false; }
    void MinimizeWindow() override { minimized = true; }
    int ScreenWidth() override { return 640; }
    int ScreenHeight() override { return 480; }
    void SetCursorVisible(bool visible) override { cursorVisible = visible; }
    Point CursorPos() override { return cursor; }

    void PresentPrimary(const Surface&) override {
        ++presents;
        // Waits first, then tells the pacer the later time: paced, a present at 10 ms after one at
        // 0 lands at 17, the ceiling of 16.67.
        WaitUntil(pacer.PresentAt(clock));
        pacer.Presented(clock);
    }
    Result WaitVerticalBlank() override {
        ++vblankWaits;
        WaitUntil(pacer.VerticalBlankAt(clock));
        return Result::Ok;
    }

    // Unpaced, the program never waits for the display and runs as fast as it can.
    void WaitUntil(double target) {
        // The clock holds whole milliseconds, so the target is rounded up to leave the clock at or
        // past it.
        if (paced && target > clock) clock = static_cast<uint32_t>(std::ceil(target));
    }

    int ShowMessageBox(const std::string& text, const std::string& file, const std::string& title,
                       uint32_t flags) override {
        boxes.push_back({text, title, flags, file});
        return (flags & MB_YESNO) ? questionAnswer : IDOK;
    }
    void Beep() override { ++beeps; }

    bool AcquireInstanceLock(const std::string& name) override {
        // Only names given to SimulateRunningInstance fail, each failure counting as a request to
        // raise the other copy; held keeps just the last name taken.
        if (running.count(name)) {
            ++raiseRequests;
            return false;
        }
        held = name;
        return true;
    }
    void ReleaseInstanceLock() override { held.clear(); }

    uint32_t clock = 0;
    uint64_t slept = 0;
    bool paced = false;
    FramePacer pacer;
    bool windowOpen = false;
    bool minimized = false;
    bool cursorVisible = true;
    Point cursor;
    int presents = 0;
    int vblankWaits = 0;
    std::vector<MessageBoxRecord> boxes;
    int questionAnswer = IDYES;
    int beeps = 0;
    std::set<std::string> running;
    std::string held;
    int raiseRequests = 0;
};

HeadlessBackend* g_headless = nullptr;

HeadlessBackend& B() {
    // Installs a backend on first use, so the test functions work without an explicit Install.
    if (!g_headless) Install();
    return *g_headless;
}

}  // namespace

void Install() {
    auto backend = std::make_unique<HeadlessBackend>();
    g_headless = backend.get();
    InstallBackend(std::move(backend));
}

DisplayConfig& Display() { return B().Display(); }

void SetClock(uint32_t ms) { B().clock = ms; }
void AdvanceClock(uint32_t ms) { B().clock += ms; }
uint64_t TotalSlept() { return B().slept; }
void PaceLikeTheDisplay() { B().paced = true; }

void PressKey(int virtualKey, bool repeat) {
    // lParam carries a repeat count of 1; a repeat also sets bit 30, the key-was-down bit.
    PostMessage(MainWindow(), WM_KEYDOWN, static_cast<uintptr_t>(virtualKey), repeat ? (1 << 30) | 1 : 1);
}

void ReleaseKey(int virtualKey) {
    // Bits 31 and 30 set: the key was down and is now released.
    PostMessage(MainWindow(), WM_KEYUP, static_cast<uintptr_t>(virtualKey), static_cast<intptr_t>(0xC0000001u));
}

void PressSystemKey(int virtualKey) {
    PostMessage(MainWindow(), WM_SYSKEYDOWN, static_cast<uintptr_t>(virtualKey), (1 << 29) | 1);
}

void SetCursorPos(int x, int y) { B().cursor = {x, y}; }

const std::vector<MessageBoxRecord>& MessageBoxes() { return B().boxes; }
void ClearMessageBoxes() { B().boxes.clear(); }
void SetQuestionAnswer(int answer) { B().questionAnswer = answer; }
int BeepCount() { return B().beeps; }
int PresentCount() { return B().presents; }
int VerticalBlankWaits() { return B().vblankWaits; }
void SimulateRunningInstance(const std::string& lockName) { B().running.insert(lockName); }
int RaiseRequests() { return B().raiseRequests; }
bool WindowOpen() { return B().windowOpen; }
bool WindowMinimized() { return B().minimized; }
bool CursorVisible() { return B().cursorVisible; }

}  // namespace plat::headless
