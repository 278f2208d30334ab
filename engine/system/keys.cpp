// Key states, the engine's key handler, the input modes and the wait slots.
#include <cstdarg>

#include "engine/draw/draw.h"
#include "engine/system/game_hooks.h"
#include "engine/system/system.h"
#include "platform/system.h"

// Tracks key input and the timed wait slots. OnKey records each key press and runs the quit and
// pause keys. NextKeyState turns a key's up or down reading into a four-step state. WaitKeyChoice
// is called once per frame until it returns the chosen code. Wait slots 1 to 10 hold deadlines on
// the millisecond clock, and slot 11 belongs to Delay.
int LastKey = 0;
int LatchedKey = 0;
int KeyCaptureMode = 0;
int WatchedKey = 0;
int WatchedKeyCount = 0;
int AltKeyMode = 0;
int KeyChoiceState = 0;
int KeyChoiceCode = 0;
int ScrollKey = 0;
int CapturedKey = 0;
uint32_t WaitTable[WaitSlotCount];
int WaitArmed[WaitSlotCount];

namespace {
constexpr int SlotFirst = 1;
constexpr int SlotLast = 10;
constexpr int DelaySlot = 11;

bool SlotInRange(int slot) { return slot >= SlotFirst && slot <= SlotLast; }

void Unset(int slot) {
    WaitTable[slot] = WaitUnset;
    WaitArmed[slot] = 0;
}
}  // namespace

int kuSystem::KeyState(int virtualKey, int& state) {
    return NextKeyState(state, (plat::GetKeyState(virtualKey) & 0x80) != 0);
}

int kuSystem::NextKeyState(int& state, bool down) {
    // The states are 0 up, 1 just pressed, 3 held and 2 just released; for example down, down, up,
    // up gives 1, 3, 2, 0.
    if (down)
        state = state == 0 ? 1 : 3;
    else
        state = (state == 1 || state == 3) ? 2 : 0;
    // During a transition, with the scroll window shown, or while keys are captured, every key
    // reads 0 and its history is lost, so a key still held afterwards reads 1 again.
    if (TransitionState.step != 0 || ScrollWindow.shown || KeyCaptureMode) state = 0;
    return state;
}

void kuSystem::OnKey(int virtualKey, bool repeat) {
    // While the scroll window is shown, LastKey and LatchedKey keep their old values.
    if (ScrollWindow.shown) {
        ScrollKey = virtualKey;
    } else {
        LastKey = virtualKey;
        LatchedKey = virtualKey;
    }
    if (virtualKey == plat::VK_ESCAPE) {
        SaveGameHiScore();
        SetWait(1, 1000);
        Quit();
    } else if (virtualKey == 'S' && !repeat) {
        ToggleGamePause();
    }
}

void kuSystem::BeginKeyCapture() { KeyCaptureMode = 1; }

void kuSystem::EndKeyCapture() {
    KeyCaptureMode = 0;
    LastKey = 0;
}

void kuSystem::WatchKey(int virtualKey) {
    WatchedKey = virtualKey;
    WatchedKeyCount = 0;
}

int kuSystem::GetKeyCount() { return WatchedKeyCount; }

void kuSystem::SetAltKeyMode(int mode) { AltKeyMode = mode; }

// There is no input-method editor to switch here; keys always arrive as plain key presses.
void kuSystem::EnableIme(int) {}

int kuSystem::WaitKeyChoice(int first, ...) {
    auto isMouse = [](int code) { return code == 1 || code == 2; };
    // A choice is armed only once no key and no button are down, so a key already held when the
    // wait begins cannot pick an entry.
    if (KeyChoiceState == 0 && LastKey == 0 && HeldButton == 0) KeyChoiceState = 1;
    if (KeyChoiceState == 1) {
        va_list args;
        va_start(args, first);
        // The list ends at 0; each code is compared with both the latched key and the last button.
        for (int code = first; code != 0; code = va_arg(args, int)) {
            if (code == LatchedKey || code == LastButton) {
                KeyChoiceCode = code;
                KeyChoiceState = 2;
                break;
            }
        }
        va_end(args);
    }
    if (KeyChoiceState == 2) {
        const int code = KeyChoiceCode;
        // The choice is dropped if the latch has changed, and returned once released; clearing
        // both latches keeps one press from choosing twice.
        if ((!isMouse(code) && code != LatchedKey) || (isMouse(code) && code != LastButton)) KeyChoiceState = 0;
        if ((!isMouse(code) && LastKey == 0) || (isMouse(code) && HeldButton == 0)) {
            KeyChoiceState = 0;
            LatchedKey = 0;
            LastButton = 0;
            return code;
        }
    }
    return 0;
}

int kuSystem::InitWaits() {
    // Slot 0 is never touched, and the delay slot is cleared along with the ten wait slots.
    for (int slot = SlotFirst; slot <= DelaySlot; ++slot) Unset(slot);
    EndKeyCapture();
    AltKeyMode = 0;
    if (FullScreen) ClipCursor();
    return 1;
}

int kuSystem::SetWait(int slot, uint32_t ms) {
    if (!SlotInRange(slot)) return Error("kuSystem::SetWait", "ウェイトNoが範囲外です");
    WaitTable[slot] = plat::TimeGetTime() + ms;
    WaitArmed[slot] = 1;
    return 1;
}

int kuSystem::InitWait(int slot) {
    if (!SlotInRange(slot)) return Error("kuSystem::InitWait", "ウェイトNoが範囲外です");
    Unset(slot);
    return 1;
}

// A deadline is over once the clock has passed it, measured as a signed distance on the wrapping
// clock, so a deadline beyond the wrap is neither over at once nor postponed by 49 days.
int kuSystem::IsWaitOver(int slot) {
    if (!SlotInRange(slot) || !WaitArmed[slot]) return 0;
    // For example, a deadline of 0x10 past the wrap with the clock at 0xFFFFFFF0 gives -32, which
    // is not over yet.
    return static_cast<int32_t>(plat::TimeGetTime() - WaitTable[slot]) >= 0 ? 1 : 0;
}

void kuSystem::Delay(uint32_t ms) {
    WaitTable[DelaySlot] = plat::TimeGetTime() + ms;
    while (static_cast<int32_t>(plat::TimeGetTime() - WaitTable[DelaySlot]) <= 0) plat::Sleep(1);
    ResetFrameTime();
}
