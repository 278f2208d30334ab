// The application shell: entry point, window procedure, main loop and frame clock, key states and
// waits, error and message boxes, and the small system services around them.
#pragma once
#include <climits>
#include <cstdint>
#include <string>

#include "platform/types.h"

// ---- Shell and main loop -------------------------------------------------------------------------
extern float FrameSeconds;
extern uint32_t LastFrameTime;
extern int SceneNumber;
extern int PendingScene;
extern int PreviousScene;
extern int FirstFrameFlag;
extern int EnginePause;
extern int ActiveFlag;
extern int FullScreen;
extern int BlinkFlag;
extern uint32_t BlinkToggleTime;
extern int ErrorFlag;
extern plat::WindowHandle MainWindow;
extern int InstanceMutex;
extern int CursorShown;
extern int MessageBoxOpen;
extern int CloseState;
extern int QuitDone;
// What WinMain returns once the program has quit: 0, unless the program set another status before
// it quit (a start-up that found nothing to run, a hi-score that could not be saved).
extern int ExitStatus;
extern plat::Point WindowOrigin;
extern plat::Rect WindowRect;
extern int HeldButton;
extern int LastButton;
extern double TwoPi;

using SceneHandler = void (*)(int);
constexpr int SceneCount = 12;
// Entry n - 1 runs scene n.
extern SceneHandler SceneHandlerTable[SceneCount];

// ---- Keys and waits ------------------------------------------------------------------------------
extern int LastKey;
extern int LatchedKey;
extern int KeyCaptureMode;
extern int WatchedKey;
extern int WatchedKeyCount;
extern int AltKeyMode;
extern int KeyChoiceState;
extern int KeyChoiceCode;
extern int ScrollKey;
extern int CapturedKey;

constexpr int WaitSlotCount = 12;  // 0 unused, 1 to 10 the wait slots, 11 the delay's
constexpr uint32_t WaitUnset = 999999999;
extern uint32_t WaitTable[WaitSlotCount];
extern int WaitArmed[WaitSlotCount];

// ---- System services -----------------------------------------------------------------------------
// Every path of the engine, terminator included: as long as the system lets a path be. The engine's
// texts for the boxes keep their 256 bytes, and so does the data root, a line of a file.
constexpr int PathLength = PATH_MAX;
constexpr int TextLength = 256;
extern char DataRoot[TextLength];
extern int CursorClipped;

// The program's entry point: runs the game until it quits; returns ExitStatus (0 when a second copy
// gave way to the running one).
int WinMain(int argc, char** argv);

namespace kuSystem {

intptr_t WndProc(plat::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
int CheckInstance(const char* title);
void SetActive(int flag);
void OnActivate(int flag);
void ResetFrameTime();
void UpdateFrameTime();
int Quit();
void EndCursorClip();
int Error(const char* context, const char* message, long code = 0);
int HasError();
int QuitOnError();

// Start-up of WinMain up to the main loop (1 when the loop should run; 0 with ExitStatus 1 when the
// window could not be made), and the loop itself.
// maxTurns < 0 runs until the quit message; otherwise the loop also returns after that many idle
// turns (tests drive the headless backend turn by turn). RunLoop returns 1 once the quit message
// has been taken.
int Startup(int argc, char** argv);
int RunLoop(int maxTurns = -1);

int KeyState(int virtualKey, int& state);
// The next state of a polled key or button from whether it is down now; released while a screen
// transition runs, the scroll window is shown or key capture is on.
int NextKeyState(int& state, bool down);
// repeat: the key's auto-repeat (it was down already), which does not toggle the pause.
void OnKey(int virtualKey, bool repeat = false);
void BeginKeyCapture();
void EndKeyCapture();
void WatchKey(int virtualKey);
int GetKeyCount();
void SetAltKeyMode(int mode);
void EnableIme(int flag);
// Codes ended by 0; mouse buttons are 1 (left) and 2 (right).
int WaitKeyChoice(int first, ...);
int InitWaits();
int SetWait(int slot, uint32_t ms);
int InitWait(int slot);
int IsWaitOver(int slot);
void Delay(uint32_t ms);

void Message(const char* format, ...) __attribute__((format(printf, 1, 2)));
int Ask(const char* format, ...) __attribute__((format(printf, 1, 2)));
int GetDiskFree(char drive);
int GetFreeMemory();
int SetMousePos(int x, int y);
// The folder the data files are read from, with its trailing separator; empty when the program's
// folder is unknown or its path alone is as long as a path may be.
const char* GetDataPath(int useRoot);
const char* GetCommandLine();
int GetColorDepth();
int IsWindowed();
int ClipCursorTo(int left, int top, int right, int bottom);
void ClipCursor();
int UnclipCursor();
int IsCursorClipped();
int SaveNumber(const char* name, int value);
int WriteNumber(const char* name, int value);
int LoadNumber(const char* name);
int ReadNumber(const char* name);
void GetDateName(int& year, int& month, int& day, char* dayName);
void GetTimeOfDay(int& hour, int& minute, int& second);
int CheckWindowDepth(const char* settingName);
int ReadDataRoot(const char* fileName);
int GetOsVersion();

// The path of a name in the program's folder: backslashes and slashes both separate folders, and
// each part matches whatever its letter case on disk. False when it does not fit a path.
bool DataFilePath(const char* name, std::string& out);
// Upper case of the single-byte letters of a Shift-JIS text (double-byte characters are kept whole).
void UpperCase(char* text);
// The part after the last folder separator.
const char* BaseName(const char* name);

// Builds "folder + name" into out (PathLength bytes). Refuses (returns false, out empty) a result
// that would not fit instead of cutting it, and an empty folder.
bool JoinPath(char* out, const char* folder, const char* name);

}  // namespace kuSystem
