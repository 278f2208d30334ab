// Entry point, window procedure, main loop, frame clock, shutdown and the error box.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <numbers>

#include "engine/draw/draw.h"
#include "engine/font/font.h"
#include "engine/music/music.h"
#include "engine/sound/sound.h"
#include "engine/system/game_hooks.h"
#include "engine/system/system.h"
#include "platform/display.h"
#include "platform/program_start.h"
#include "platform/system.h"

float FrameSeconds = 0;
uint32_t LastFrameTime = 0;
// The scene being run: 1 to SceneCount picks entry SceneNumber - 1 of SceneHandlerTable, and any
// other value runs no handler.
int SceneNumber = 0;
// Copied into SceneNumber by RunIdleTurn on the turn when kuDraw::Present brings the transition
// direction from 1 back to 0.
int PendingScene = 0;
int PreviousScene = 0;
// 1 on the first turn a scene's handler sees. It is raised at the end of the turn on which
// SceneNumber changed and dropped at the end of the next turn unless the scene changes again.
int FirstFrameFlag = 0;
// Nonzero skips both the transition and the scene handler in RunIdleTurn; the frame clock and the
// blink still run.
int EnginePause = 0;
// Set by WM_ACTIVATEAPP; while it is 0, RunLoop sleeps in WaitMessage instead of running turns.
int ActiveFlag = 0;
int FullScreen = 1;
// Stays 1 for 1000 ms and 0 for 200 ms, switched by RunIdleTurn when BlinkToggleTime is reached.
int BlinkFlag = 1;
uint32_t BlinkToggleTime = 0;
int ErrorFlag = 0;
plat::WindowHandle MainWindow = 0;
int InstanceMutex = 0;
int CursorShown = 1;
int MessageBoxOpen = 0;
// 0 before any close, 1 while an outside close saves the hi-score, 2 once Quit has run. Quit posts
// WM_CLOSE only from 0, so the quit's own close neither saves nor quits again.
int CloseState = 0;
int QuitDone = 0;
int ExitStatus = 0;
plat::Point WindowOrigin;
plat::Rect WindowRect;
// 1 (left) or 2 (right) while that button is down, 0 after its release; LastButton keeps the last
// press.
int HeldButton = 0;
int LastButton = 0;
double TwoPi = 0;

SceneHandler SceneHandlerTable[SceneCount];

namespace {
// The game's hooks; every use shown here checks its pointer for null before calling or reading it.
GameHooks g_hooks;
}  // namespace

// Must run before Startup: Startup calls startGame, and RunIdleTurn reads the scene table filled
// here.
void kuSystem::SetGameHooks(const GameHooks& hooks) {
    g_hooks = hooks;
    for (int i = 0; i < SceneCount; ++i) SceneHandlerTable[i] = hooks.scenes[i];
}

void kuSystem::SaveGameHiScore() {
    // One quit saves once: a held Esc's repeats, queued for the first turn, still reach here after
    // it. (The close the quit posts does not: the quit marks it as its own before posting it.)
    if (QuitDone) return;
    if (g_hooks.saveHiScore) g_hooks.saveHiScore();
}

// Flips the game's pause flag between 0 and 1. It does nothing without a flag, or while the
// continue prompt is nonzero.
void kuSystem::ToggleGamePause() {
    if (!g_hooks.gamePaused) return;
    if (g_hooks.continuePrompt && *g_hooks.continuePrompt != 0) return;
    *g_hooks.gamePaused = *g_hooks.gamePaused ? 0 : 1;
}

namespace {

constexpr const char* WindowTitle = "Sample Game";
constexpr int CommandLineLength = 256;
// Startup fills it with argv[1] onward joined by single spaces; snprintf cuts it at 255 bytes plus
// the terminator. It stays empty without arguments.
char StoredCommandLine[CommandLineLength];

}  // namespace

const char* kuSystem::GetCommandLine() { return StoredCommandLine; }

void kuSystem::SetActive(int flag) { ActiveFlag = flag; }

void kuSystem::OnActivate(int) {}

// Also called on activation, so time spent inactive does not land in the first frame afterwards.
void kuSystem::ResetFrameTime() {
    FrameSeconds = 0;
    LastFrameTime = plat::TimeGetTime();
}

void kuSystem::UpdateFrameTime() {
    const uint32_t now = plat::TimeGetTime();
    // The unsigned difference stays right across the counter's wraparound: last 4294967290 and now
    // 10 give 16, so 0.016 s.
    FrameSeconds = static_cast<float>(static_cast<uint32_t>(now - LastFrameTime)) / 1000.0f;
    LastFrameTime = plat::TimeGetTime();
}

// The lock is named after the title plus ":KuMutex". A result of 0 means another copy holds it,
// and Startup then ends with ExitStatus still 0.
int kuSystem::CheckInstance(const char* title) {
    std::string name = std::string(title) + ":KuMutex";
    if (!plat::AcquireInstanceLock(name)) return 0;
    InstanceMutex = 1;
    return 1;
}

void kuSystem::EndCursorClip() { UnclipCursor(); }

// Runs once; later calls see QuitDone and return 1 at once. It releases font, sound, music and
// drawing, then the instance lock if one is held.
int kuSystem::Quit() {
    if (QuitDone) return 1;
    QuitDone = 1;
    EndCursorClip();
    kuFont::Release();
    kuSound::Release();
    // The sequencer is closed here too, so that no piece plays on while the program goes away.
    kuMusic::Stop();
    kuDraw::Release();
    if (InstanceMutex) {
        plat::ReleaseInstanceLock();
        InstanceMutex = 0;
    }
    if (CloseState == 0) plat::PostMessage(MainWindow, plat::WM_CLOSE);
    // Marks the quit as done for WM_CLOSE, whichever side started it.
    CloseState = 2;
    return 1;
}

// Flips the screen to GDI so the system-modal warning box with "context : message" can be seen,
// then sets ErrorFlag. It returns 0, so a caller can return its result as a failure.
int kuSystem::Error(const char* context, const char* message, long) {
    char text[TextLength];
    std::snprintf(text, sizeof text, "%s : %s", context, message);
    kuDraw::FlipToGDI();
    kuSound::Beep();
    // "エラー発生"
    plat::MessageBox(MainWindow, text, "\x83\x47\x83\x89\x81\x5B\x94\xAD\x90\xB6",
                     plat::MB_OK | plat::MB_ICONWARNING | plat::MB_SYSTEMMODAL);
    ErrorFlag = 1;
    return 0;
}

int kuSystem::HasError() { return ErrorFlag; }

// Quits once an error has been shown and returns the flag, so a caller can stop on nonzero.
int kuSystem::QuitOnError() {
    if (ErrorFlag) Quit();
    return ErrorFlag;
}

// Cases that return skip DefWindowProc; those that break still pass the message on to it.
intptr_t kuSystem::WndProc(plat::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
    case plat::WM_DESTROY:
        plat::PostQuitMessage(0);
        return 0;
    case plat::WM_MOVE: {
        // Both words are unsigned 16-bit values, and those above 32768 become negative: 65526
        // gives -10 for a window left of the screen.
        int x = static_cast<int>(lParam & 0xFFFF);
        int y = static_cast<int>((lParam >> 16) & 0xFFFF);
        if (x > 32768) x -= 65536;
        if (y > 32768) y -= 65536;
        WindowOrigin = {x, y};
        WindowRect = {x, y, x + ScreenWidth, y + ScreenHeight};
        break;
    }
    case plat::WM_CLOSE:
        // A close request from outside runs the same shutdown as the quit key, hi-score included.
        if (CloseState == 0) {
            CloseState = 1;
            SaveGameHiScore();
        }
        // Quit sees state 1 here and posts no second close. The close that Quit posts arrives with
        // state 2 and only destroys the window, whose WM_DESTROY posts the quit message RunLoop
        // waits for.
        if (CloseState < 2) Quit();
        plat::DestroyWindow(window);
        return 0;
    case plat::WM_ACTIVATEAPP:
        // wParam 0 means activation was lost: turns stop and a hidden cursor is shown again.
        if (wParam == 0) {
            SetActive(0);
            if (!CursorShown) {
                plat::SetCursorVisible(true);
                CursorShown = 1;
            }
        } else {
            SetActive(1);
            ResetFrameTime();
            OnActivate(1);
        }
        return 0;
    case plat::WM_SETCURSOR:
        // Returning 1 keeps the cursor hidden over the full-screen window while no message box is
        // open.
        if (FullScreen && !MessageBoxOpen) {
            plat::SetCursorVisible(false);
            return 1;
        }
        break;
    case plat::WM_KEYDOWN:
        if (!KeyCaptureMode)
            OnKey(static_cast<int>(wParam), (lParam & (1 << 30)) != 0);
        else
            CapturedKey = static_cast<int>(wParam);
        break;
    case plat::WM_KEYUP:
        // A release clears each key variable that still holds this key and counts releases of the
        // watched key.
        if (LastKey == static_cast<int>(wParam)) LastKey = 0;
        if (ScrollKey == static_cast<int>(wParam)) ScrollKey = 0;
        if (CapturedKey == static_cast<int>(wParam)) CapturedKey = 0;
        if (static_cast<int>(wParam) == WatchedKey) ++WatchedKeyCount;
        break;
    case plat::WM_SYSKEYDOWN:
        // Mode 0 swallows every Alt key and mode 2 only the Alt key itself; returning 0 also keeps
        // them from DefWindowProc.
        if (AltKeyMode == 0 || (AltKeyMode == 2 && wParam == plat::VK_MENU)) return 0;
        if (!KeyCaptureMode)
            OnKey(static_cast<int>(wParam));
        else
            CapturedKey = static_cast<int>(wParam);
        break;
    case plat::WM_LBUTTONDOWN:
    case plat::WM_RBUTTONDOWN:
        if (!KeyCaptureMode) HeldButton = LastButton = message == plat::WM_LBUTTONDOWN ? 1 : 2;
        break;
    case plat::WM_LBUTTONUP:
        if (HeldButton == 1) HeldButton = 0;
        break;
    case plat::WM_RBUTTONUP:
        if (HeldButton == 2) HeldButton = 0;
        break;
    case plat::WM_LBUTTONDBLCLK:
    case plat::WM_RBUTTONDBLCLK:
        return 0;
    case plat::WM_HOTKEY:
        // Two hot-key ids are turned into OnKey codes; any other id is dropped.
        if (!KeyCaptureMode) {
            if (wParam == 0xBF01) OnKey(44);
            if (wParam == 0xBF02) OnKey(257);
        }
        return 0;
    case plat::MM_MCINOTIFY:
        // The sequencer's end-of-piece notice is passed on only when a piece is open and stopped.
        if (wParam == plat::MCI_NOTIFY_SUCCESSFUL && kuMusic::IsOpen() && kuMusic::Stopped()) kuMusic::OnNotify();
        break;
    default:
        break;
    }
    return plat::DefWindowProc(window, message, wParam, lParam);
}

namespace {

// Values the program holds before its entry point runs.
struct LoadTimeValues {
    // Runs during static initialisation, before WinMain; the first blink toggle falls one second
    // after load.
    LoadTimeValues() {
        TwoPi = 2 * std::numbers::pi;
        const uint32_t now = plat::TimeGetTime();
        LastFrameTime = now;
        BlinkToggleTime = now + 1000;
    }
};
LoadTimeValues g_loadTimeValues;

void RunIdleTurn() {
    kuSystem::UpdateFrameTime();
    // On the first turn with a scene, the flag is raised before the handler runs, so that scene
    // sees its first frame.
    if (PreviousScene == 0 && SceneNumber != 0) {
        FirstFrameFlag = 1;
        PreviousScene = SceneNumber;
    }
    if (!EnginePause) {
        // While a transition runs, Present draws it instead of the handler; once the transition
        // ends, the pending scene takes over.
        if (TransitionState.direction == 1) {
            kuDraw::Present();
            if (TransitionState.direction == 0) SceneNumber = PendingScene;
        } else if (SceneNumber >= 1 && SceneNumber <= SceneCount && SceneHandlerTable[SceneNumber - 1]) {
            SceneHandlerTable[SceneNumber - 1](0);
        }
    }
    if (SceneNumber != PreviousScene) {
        FirstFrameFlag = 1;
        // Leaving a scene while a wipe is set restores the clip rectangle the wipe saved.
        if (WipeState > 0) {
            ClipRect = SavedClipRect;
            WipeState = 0;
        }
    } else {
        FirstFrameFlag = 0;
    }
    PreviousScene = SceneNumber;
    const uint32_t now = plat::TimeGetTime();
    // The signed difference keeps the test right across the counter's wraparound.
    if (static_cast<int32_t>(now - BlinkToggleTime) >= 0) {
        BlinkFlag = BlinkFlag == 0 ? 1 : 0;
        BlinkToggleTime = plat::TimeGetTime() + (BlinkFlag ? 1000 : 200);
    }
    // The windowed variant's cursor hiding never runs: the program is always full screen.
}

}  // namespace

int kuSystem::Startup(int argc, char** argv) {
    plat::IgnoreFileSizeSignal();
    if (!CheckInstance(WindowTitle)) return 0;
    StoredCommandLine[0] = '\0';
    for (int i = 1; i < argc; ++i) {
        const size_t used = std::strlen(StoredCommandLine);
        std::snprintf(StoredCommandLine + used, sizeof StoredCommandLine - used, "%s%s", i > 1 ? " " : "", argv[i]);
    }
    // Full screen asks for the screen's size; otherwise 0 by 0 is passed.
    const int width = FullScreen ? plat::ScreenMetricsWidth() : 0;
    const int height = FullScreen ? plat::ScreenMetricsHeight() : 0;
    MainWindow = plat::CreateMainWindow(WindowTitle, &kuSystem::WndProc, FullScreen != 0, width, height);
    if (!MainWindow) {
        // The backend has said why; unlike a second copy giving way, this start failed.
        ExitStatus = 1;
        return 0;
    }
    plat::ShowWindow(MainWindow);
    // ResetGameState later reseeds the generator the same way.
    std::srand(static_cast<unsigned>(plat::CalendarTime()));
    EnableIme(0);
    if (g_hooks.startGame) g_hooks.startGame();
    // Comes after startGame, so loading time does not count as the first frame.
    ResetFrameTime();
    OnActivate(0);
    return 1;
}

int kuSystem::RunLoop(int maxTurns) {
    int turns = 0;
    for (;;) {
        plat::Message msg;
        if (plat::PeekMessage(msg)) {
            if (msg.message == plat::WM_QUIT) return 1;
            plat::DispatchMessage(msg);
            continue;
        }
        // A turn is counted only once the queue is empty, waits while inactive included; maxTurns
        // 0 returns 0 at the first empty queue.
        if (maxTurns >= 0 && turns >= maxTurns) return 0;
        ++turns;
        if (!ActiveFlag) {
            plat::WaitMessage();
            continue;
        }
        plat::StartTurn();
        RunIdleTurn();
    }
}

int WinMain(int argc, char** argv) {
    // A failed start-up returns 0 for a second copy and 1 when the window could not be made.
    if (!kuSystem::Startup(argc, argv)) return ExitStatus;
    kuSystem::RunLoop(-1);
    return ExitStatus;
}
