// The operating-system services the engine stands on: clock, message queue, window, keyboard state,
// message boxes, single-instance lock, the program's folder and its files' names, and the pages of
// memory made ready up front (the opening of the program's files is regular_file.h's). One backend
// serves them at a time: the real one (SDL2) or the headless one that tests drive.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace plat {

// ---- Clock ---------------------------------------------------------------------------------------
// Milliseconds on a 32-bit clock that wraps after 2^32 ms.
uint32_t TimeGetTime();
void Sleep(uint32_t ms);
// Seconds since 1970, as the C library's time().
int64_t CalendarTime();
// From now on CalendarTime gives seconds (the headless runner's --seed, a test's fixed date), so that
// what play seeds from the date repeats; negative: the real time again.
void FixCalendarTime(int64_t seconds);

// ---- Messages ------------------------------------------------------------------------------------
struct Message {
    WindowHandle window = 0;
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

using WindowProc = intptr_t (*)(WindowHandle, uint32_t, uintptr_t, intptr_t);

// Takes the oldest message off the queue without waiting (after letting the backend turn its pending
// input into messages). Key messages update the key-state table as they are taken, so GetKeyState
// agrees with the messages the program has already received.
bool PeekMessage(Message& out);
// Blocks until a message is queued. The headless backend never blocks: with nothing queued it
// returns at once, so a test that runs the loop sees an idle turn instead of a hang.
void WaitMessage();
// The main loop runs its next turn now. On the display a turn after one that showed nothing and
// waited for nothing waits here for the next frame, so that a loop with nothing to draw does not spin.
void StartTurn();
void PostMessage(WindowHandle window, uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
void PostQuitMessage(int exitCode);
intptr_t DispatchMessage(const Message& msg);
intptr_t SendMessage(WindowHandle window, uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
// Default handling: WM_CLOSE destroys the window; everything else is ignored.
intptr_t DefWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Drops every queued message (tests and start-up).
void ClearMessageQueue();
size_t QueuedMessageCount();
// Whether the program has been asked to end and its window procedure has not yet had the request: a
// close request waits in the queue (a message box posts there the close or the stop signal that
// ended it), or a stop signal was taken (platform/stop_signals.h), which the real backend's message
// pump and the headless runner turn into one.
bool QuitRequested();

// ---- Window --------------------------------------------------------------------------------------
WindowHandle CreateMainWindow(const char* title, WindowProc proc, bool fullScreen, int width, int height);
// Sends WM_DESTROY to the window's procedure, then forgets the window.
void DestroyWindow(WindowHandle window);
void ShowWindow(WindowHandle window);
void MinimizeWindow(WindowHandle window);
WindowHandle MainWindow();
// For backends: the application gained or lost the focus. Posts WM_ACTIVATEAPP to the main window
// when that changes (showing the window activates it).
void NotifyActivation(bool active);
bool IsWindowAlive(WindowHandle window);
int ScreenMetricsWidth();
int ScreenMetricsHeight();
void SetCursorVisible(bool visible);

// ---- Keyboard ------------------------------------------------------------------------------------
// 0x80 set while the key is down, as of the key messages taken so far.
uint8_t GetKeyState(int virtualKey);
// Mouse position in screen pixels of the 640x480 picture.
Point GetCursorPos();

// ---- Message boxes -------------------------------------------------------------------------------
// Text and title in the engine's code page (Shift-JIS). Returns IDOK, IDYES or IDNO. With a real
// display every box is also written to standard error, in UTF-8, so that it can be read where the
// box cannot.
int MessageBox(WindowHandle owner, const std::string& text, const std::string& title, uint32_t flags);
// The file or folder that the next message box is about (a loader that could not read it), as the
// file system names it: the box shows it on a line of its own under its text, and standard error
// after the text in parentheses. Forgotten once that box is shown.
void SetMessageFile(const std::string& file);
// The line the last message box gave (or, headless, would have given) standard error, without its
// line end.
const std::string& LastMessageLine();
void Beep();

// ---- Single instance -----------------------------------------------------------------------------
// Takes the named lock. False when another running copy holds it: that copy has then been asked to
// bring its window to the front.
bool AcquireInstanceLock(const std::string& name);
void ReleaseInstanceLock();

// ---- Files ---------------------------------------------------------------------------------------
// The folder of the running program, with a trailing '/'. Main thread. A folder
// whose path is longer than the system gives one (PATH_MAX) is named as the program was started
// from it, and is empty when that does not name it.
const std::string& ProgramFolder();
// From now on ProgramFolder gives folder, with a '/' added where it has none: the headless runner's
// --assets, a test's scratch folder of fixtures. Empty: the program's own folder again.
void SetProgramFolder(const std::string& folder);
// The path of name inside folder, matching a file whose name differs only in letter case when no
// exact match exists (the game's names are upper case, and its files were found in any case).
std::string ResolveFileName(const std::string& folder, const std::string& name);
// The names of the files in folder whose name ends in extension (any letter case), sorted: the
// folder lists them in no particular order.
std::vector<std::string> ListFiles(const std::string& folder, const char* extension);

// ---- Memory --------------------------------------------------------------------------------------
// Gives the pages of [data, data + bytes) their memory now, contents kept, and touches each once,
// so that the first writes to them later take no page faults and pay no first touch.
void PrefaultPages(void* data, size_t bytes);

}  // namespace plat
