#include "platform/system.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <utility>

#include "platform/backend.h"
#include "platform/midi.h"
#include "platform/quote.h"
#include "platform/standard_error.h"
#include "platform/stop_signals.h"
#include "platform/text.h"

namespace plat {

namespace {

std::unique_ptr<Backend> g_backend;
std::deque<Message> g_queue;
std::array<uint8_t, 256> g_keys{};

struct WindowRecord {
    WindowHandle handle = 0;
    WindowProc proc = nullptr;
    bool alive = false;
};
WindowRecord g_window;
WindowHandle g_nextHandle = 1;
bool g_active = false;
std::string g_programFolderOverride;

// Key messages carry the side-specific key (left or right Shift, Ctrl, Alt) in bits 16-23 of lParam;
// the generic code then reads down while either side is down.
void TrackKey(const Message& msg) {
    const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    const bool up = msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP;
    if (!down && !up) return;
    const int vk = static_cast<int>(msg.wParam & 0xFF);
    const int side = static_cast<int>((msg.lParam >> 16) & 0xFF);
    if (side) {
        g_keys[side] = down ? 0x80 : 0;
        int left = 0, right = 0;
        if (vk == VK_SHIFT) { left = VK_LSHIFT; right = VK_RSHIFT; }
        else if (vk == VK_CONTROL) { left = VK_LCONTROL; right = VK_RCONTROL; }
        else if (vk == VK_MENU) { left = VK_LMENU; right = VK_RMENU; }
        if (left) {
            g_keys[vk] = (g_keys[left] | g_keys[right]) & 0x80;
            return;
        }
    }
    g_keys[vk] = down ? 0x80 : 0;
}

}  // namespace

Backend& CurrentBackend() { return *g_backend; }
bool HasBackend() { return g_backend != nullptr; }

void InstallBackend(std::unique_ptr<Backend> backend) {
    g_backend = std::move(backend);
    g_queue.clear();
    g_keys.fill(0);
    g_window = WindowRecord{};
    g_active = false;
}

uint32_t TimeGetTime() { return g_backend ? g_backend->Now() : 0; }

namespace {
int64_t g_fixedCalendarTime = -1;
}

int64_t CalendarTime() { return g_fixedCalendarTime >= 0 ? g_fixedCalendarTime : static_cast<int64_t>(std::time(nullptr)); }

void FixCalendarTime(int64_t seconds) { g_fixedCalendarTime = seconds; }

void Sleep(uint32_t ms) {
    if (g_backend) g_backend->Sleep(ms);
}

bool PeekMessage(Message& out) {
    if (g_backend) g_backend->PumpEvents();
    // The end of a piece of music is noticed off the main thread; its message is posted here.
    PumpMidi();
    if (g_queue.empty()) return false;
    out = g_queue.front();
    g_queue.pop_front();
    TrackKey(out);
    return true;
}

void WaitMessage() {
    if (!g_queue.empty() || !g_backend) return;
    g_backend->WaitEvent();
}

void StartTurn() {
    if (g_backend) g_backend->StartTurn();
}

void PostMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    g_queue.push_back({window, message, wParam, lParam});
}

void PostQuitMessage(int exitCode) { PostMessage(0, WM_QUIT, static_cast<uintptr_t>(exitCode), 0); }

intptr_t SendMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (!g_window.alive || window != g_window.handle || !g_window.proc) return 0;
    return g_window.proc(window, message, wParam, lParam);
}

intptr_t DispatchMessage(const Message& msg) { return SendMessage(msg.window, msg.message, msg.wParam, msg.lParam); }

intptr_t DefWindowProc(WindowHandle window, uint32_t message, uintptr_t, intptr_t) {
    if (message == WM_CLOSE) DestroyWindow(window);
    return 0;
}

void ClearMessageQueue() { g_queue.clear(); }
size_t QueuedMessageCount() { return g_queue.size(); }

bool QuitRequested() {
    return StopSignalTaken() != 0 ||
           std::any_of(g_queue.begin(), g_queue.end(), [](const Message& m) { return m.message == WM_CLOSE; });
}

WindowHandle CreateMainWindow(const char* title, WindowProc proc, bool fullScreen, int width, int height) {
    if (!g_backend || !g_backend->OpenWindow(title ? title : "", fullScreen, width, height)) return 0;
    g_window = WindowRecord{g_nextHandle++, proc, true};
    g_active = false;
    return g_window.handle;
}

void DestroyWindow(WindowHandle window) {
    if (!g_window.alive || window != g_window.handle) return;
    SendMessage(window, WM_DESTROY);
    g_window.alive = false;
    if (g_backend) g_backend->CloseWindow();
}

void NotifyActivation(bool active) {
    if (!g_window.alive || active == g_active) return;
    g_active = active;
    PostMessage(g_window.handle, WM_ACTIVATEAPP, active ? 1 : 0, 0);
}

void ShowWindow(WindowHandle window) {
    if (!g_window.alive || window != g_window.handle || !g_backend) return;
    g_backend->ShowWindow();
    NotifyActivation(true);
}

void MinimizeWindow(WindowHandle window) {
    if (!g_window.alive || window != g_window.handle || !g_backend) return;
    g_backend->MinimizeWindow();
    NotifyActivation(false);
}

WindowHandle MainWindow() { return g_window.alive ? g_window.handle : 0; }
bool IsWindowAlive(WindowHandle window) { return g_window.alive && window == g_window.handle; }
int ScreenMetricsWidth() { return g_backend ? g_backend->ScreenWidth() : 0; }
int ScreenMetricsHeight() { return g_backend ? g_backend->ScreenHeight() : 0; }
void SetCursorVisible(bool visible) {
    if (g_backend) g_backend->SetCursorVisible(visible);
}

uint8_t GetKeyState(int virtualKey) { return g_keys[static_cast<size_t>(virtualKey) & 0xFF]; }

Point GetCursorPos() { return g_backend ? g_backend->CursorPos() : Point{}; }

namespace {
std::string g_messageFile;
std::string g_lastMessageLine;
}  // namespace

void SetMessageFile(const std::string& file) { g_messageFile = file; }

const std::string& LastMessageLine() { return g_lastMessageLine; }

int MessageBox(WindowHandle, const std::string& text, const std::string& title, uint32_t flags) {
    g_lastMessageLine = ShiftJisToUtf8(title) + ": " + QuoteOnOneLine(ShiftJisToUtf8(text));
    if (!g_messageFile.empty()) g_lastMessageLine += " (" + QuoteName(g_messageFile) + ")";
    const std::string file = std::exchange(g_messageFile, {});
    // The tests and the headless runner keep their boxes themselves; the terminal is for a player.
    if (g_backend && !g_backend->IsHeadless()) WriteStandardError(g_lastMessageLine + "\n");
    if (!g_backend) return (flags & MB_YESNO) ? IDNO : IDOK;
    return g_backend->ShowMessageBox(text, file, title, flags);
}

void Beep() {
    if (g_backend) g_backend->Beep();
}

bool AcquireInstanceLock(const std::string& name) { return g_backend ? g_backend->AcquireInstanceLock(name) : true; }
void ReleaseInstanceLock() {
    if (g_backend) g_backend->ReleaseInstanceLock();
}

namespace {

// The program's path as it was started, for a program whose path is longer than the system gives
// one (PATH_MAX): the first word of its command line, taken from the folder it was started in.
// Empty when that word names no folder (a program found through PATH).
std::string PathAsStarted() {
    std::FILE* f = std::fopen("/proc/self/cmdline", "rb");
    if (!f) return {};
    std::string word;
    for (int c; (c = std::fgetc(f)) != EOF && c != '\0';) word += static_cast<char>(c);
    std::fclose(f);
    if (word.find('/') == std::string::npos) return {};
    if (word[0] == '/') return word;
    while (word.compare(0, 2, "./") == 0) word.erase(0, 2);
    // Given no buffer, the C library finds a folder of any length.
    char* const start = getcwd(nullptr, 0);
    if (!start) return {};
    std::string path = std::string(start) + "/" + word;
    std::free(start);
    return path;
}

}  // namespace

const std::string& ProgramFolder() {
    if (!g_programFolderOverride.empty()) return g_programFolderOverride;
    // The program does not move while it runs: asked once, and no allocation on later calls.
    static const std::string folder = [] {
        char buffer[PATH_MAX];
        const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
        std::string path;
        if (n > 0 && static_cast<size_t>(n) < sizeof buffer) {
            path.assign(buffer, static_cast<size_t>(n));
        } else if ((n < 0 && errno == ENAMETOOLONG) || static_cast<size_t>(n) == sizeof buffer) {
            // Too long a path: whoever reads the program's files must learn that, and not look for
            // them in another folder. Empty when even its name cannot be told.
            path = PathAsStarted();
            return path.substr(0, path.rfind('/') + 1);
        }
        const size_t slash = path.rfind('/');
        return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
    }();
    return folder;
}

void SetProgramFolder(const std::string& folder) {
    g_programFolderOverride = folder;
    if (!g_programFolderOverride.empty() && g_programFolderOverride.back() != '/') g_programFolderOverride += '/';
}

void PrefaultPages(void* data, size_t bytes) {
    if (!data || bytes == 0) return;
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t first = reinterpret_cast<uintptr_t>(data) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes + page - 1) & ~(page - 1);
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif
    // One call makes the whole range's pages (kernels before 5.14 do not know it; there the writes
    // below fault them in one by one). The writes are needed either way: on the development
    // machine, a virtual machine, the program's first touch of a page the kernel made took no page
    // fault but cost 8-70 us, as much as a fault (the hypervisor mapping the page for the program,
    // it seems); after one touch a write costs a fraction of a microsecond.
    madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
    const uintptr_t from = reinterpret_cast<uintptr_t>(data), to = from + bytes;
    for (uintptr_t at = from; at < to; at = (at | (page - 1)) + 1) {
        volatile uint8_t* const byte = reinterpret_cast<uint8_t*>(at);
        *byte = *byte;
    }
}

std::vector<std::string> ListFiles(const std::string& folder, const char* extension) {
    std::vector<std::string> names;
    const size_t extLength = std::strlen(extension);
    if (DIR* dir = opendir(folder.empty() ? "." : folder.c_str())) {
        while (dirent* e = readdir(dir)) {
            const size_t n = std::strlen(e->d_name);
            if (n > extLength && strcasecmp(e->d_name + n - extLength, extension) == 0) names.emplace_back(e->d_name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ResolveFileName(const std::string& folder, const std::string& name) {
    std::string exact = folder + name;
    struct stat st;
    if (stat(exact.c_str(), &st) == 0 || name.find('/') != std::string::npos) return exact;
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return exact;
    std::string found;
    while (dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = folder + entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found.empty() ? exact : found;
}

}  // namespace plat
