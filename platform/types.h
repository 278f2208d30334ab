// Basic types shared by the platform layer and the engine: rectangles, colours, result codes, and
// the window messages' and virtual keys' numbers.
#pragma once
#include <cstdint>

namespace plat {

struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Point {
    int32_t x = 0, y = 0;
};

// A colour as 0x00BBGGRR, the layout the GDI-style calls take.
using ColorRef = uint32_t;
constexpr ColorRef Rgb(int r, int g, int b) {
    return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(ColorRef c) { return c & 0xFF; }
constexpr int GreenOf(ColorRef c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(ColorRef c) { return (c >> 16) & 0xFF; }
constexpr ColorRef InvalidColor = 0xFFFFFFFF;

// Results of the display and sound calls.
enum class Result : int {
    Ok = 0,
    Generic,
    SurfaceLost,
    WasStillDrawing,
    InvalidRect,
    InvalidParams,
    Unsupported,
    OutOfMemory,
    NoDevice,
    Locked,
};

using WindowHandle = uintptr_t;  // 0 = no window

// Window messages, with the numbers the engine's window procedure knows them by.
enum : uint32_t {
    WM_DESTROY = 0x0002,
    WM_MOVE = 0x0003,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_ACTIVATEAPP = 0x001C,
    WM_SETCURSOR = 0x0020,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_RBUTTONDBLCLK = 0x0206,
    WM_HOTKEY = 0x0312,
    MM_MCINOTIFY = 0x03B9,
};

// wParam of MM_MCINOTIFY.
enum : uint32_t {
    MCI_NOTIFY_SUCCESSFUL = 0x0001,
    MCI_NOTIFY_SUPERSEDED = 0x0002,
    MCI_NOTIFY_ABORTED = 0x0004,
    MCI_NOTIFY_FAILURE = 0x0008,
};

// Virtual-key codes.
enum : int {
    VK_LBUTTON = 0x01,
    VK_RBUTTON = 0x02,
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_PAUSE = 0x13,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    // '0'..'9' are 0x30..0x39 and 'A'..'Z' are 0x41..0x5A.
    VK_F1 = 0x70,
    VK_F2 = 0x71,
    VK_F3 = 0x72,
    VK_F4 = 0x73,
    VK_F5 = 0x74,
    VK_F6 = 0x75,
    VK_F7 = 0x76,
    VK_F8 = 0x77,
    VK_F9 = 0x78,
    VK_F10 = 0x79,
    VK_F11 = 0x7A,
    VK_F12 = 0x7B,
    VK_LSHIFT = 0xA0,
    VK_RSHIFT = 0xA1,
    VK_LCONTROL = 0xA2,
    VK_RCONTROL = 0xA3,
    VK_LMENU = 0xA4,
    VK_RMENU = 0xA5,
};

// Message box flags and answers.
enum : uint32_t {
    MB_OK = 0x0000,
    MB_YESNO = 0x0004,
    MB_ICONQUESTION = 0x0020,
    MB_ICONWARNING = 0x0030,
    MB_SYSTEMMODAL = 0x1000,
};
enum : int { IDOK = 1, IDYES = 6, IDNO = 7 };

}  // namespace plat
