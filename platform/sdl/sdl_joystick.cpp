// The real joysticks: SDL game controllers (or plain joysticks), looked at anew on every read so
// that a stick plugged in or pulled out while the program runs is noticed at once.
#include <SDL.h>

#include "platform/joystick.h"
#include "platform/sdl/sdl_devices.h"

namespace plat {

namespace {

// Maps SDL's signed axis to 0..65535 by an offset of 32768 taken in 32 bits so it cannot overflow:
// -32768 gives 0, 0 gives 32768 and 32767 gives 65535.
uint32_t Axis(Sint16 value) { return static_cast<uint32_t>(static_cast<int32_t>(value) + 32768); }

// The JoystickSource installed by StartRealJoysticks. It holds up to JoystickSlots open devices,
// each slot tied to the SDL instance id of its device.
class SdlSticks final : public JoystickSource {
public:
    // Refreshes first, so a stick pulled out since the last read answers false at once.
    bool Read(unsigned stick, JoyInfo& out) override {
        Refresh();
        if (stick >= JoystickSlots || !slots_[stick].joystick) return false;
        const Slot& s = slots_[stick];
        out = JoyInfo{};
        // Axes a device lacks keep this centre; a two-axis stick leaves z, r, u and v centred.
        out.x = out.y = out.z = out.r = out.u = out.v = JoyAxisCentre;
        if (s.pad)
            ReadPad(s.pad, out);
        else
            ReadJoystick(s.joystick, out);
        return true;
    }

    unsigned Count() override {
        Refresh();
        // Counts after a refresh, so the answer is 0, 1 or 2 as the first two slots stand now.
        return (slots_[0].joystick ? 1u : 0u) + (slots_[1].joystick ? 1u : 0u);
    }

    void ConfigChanged() override { Refresh(); }

    // The source is unhooked before the subsystem quits, so no Read reaches a closed device. A
    // second Stop returns early.
    void Stop() {
        if (!running) return;
        for (Slot& s : slots_) Close(s);
        SetJoystickSource(nullptr);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        running = false;
    }

    // Set by StartRealJoysticks and cleared by Stop; a second start sees it and does nothing.
    bool running = false;

private:
    // An empty slot has a null joystick and id -1. For a game controller, joystick is the
    // controller's own and is not opened separately.
    struct Slot {
        SDL_GameController* pad = nullptr;
        SDL_Joystick* joystick = nullptr;
        SDL_JoystickID id = -1;
    };

    // Only the pad is closed when there is one, since its joystick belongs to it. The slot is then
    // reset to empty, with id back to -1.
    static void Close(Slot& s) {
        if (s.pad)
            SDL_GameControllerClose(s.pad);
        else if (s.joystick)
            SDL_JoystickClose(s.joystick);
        s = Slot{};
    }

    // Drops the sticks that went away; gives each new one the lowest free slot, in the order
    // the system lists them (the order they were attached in).
    void Refresh() {
        // Brings the open devices' state and attached flags up to date before they are checked and
        // read.
        SDL_JoystickUpdate();
        for (Slot& s : slots_)
            if (s.joystick && !SDL_JoystickGetAttached(s.joystick)) Close(s);
        const int count = SDL_NumJoysticks();
        for (int i = 0; i < count; ++i) {
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
            // Skips devices already held in a slot and negative ids, which SDL gives for a bad
            // index.
            if (id < 0 || id == slots_[0].id || id == slots_[1].id) continue;
            Slot* free = !slots_[0].joystick ? &slots_[0] : !slots_[1].joystick ? &slots_[1] : nullptr;
            // Both slots are full, so later devices wait until one frees.
            if (!free) break;
            if (SDL_IsGameController(i)) {
                free->pad = SDL_GameControllerOpen(i);
                // A controller that fails to open leaves joystick null, and the slot is emptied
                // below.
                free->joystick = free->pad ? SDL_GameControllerGetJoystick(free->pad) : nullptr;
            } else {
                free->joystick = SDL_JoystickOpen(i);
            }
            if (free->joystick)
                free->id = SDL_JoystickInstanceID(free->joystick);
            else
                Close(*free);
        }
    }

    static void ReadPad(SDL_GameController* pad, JoyInfo& out) {
        out.x = Axis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX));
        out.y = Axis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
        out.z = Axis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        out.r = Axis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY));
        out.u = Axis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX));
        out.v = Axis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        // The face buttons first, as a plain stick numbers its fire buttons.
        static const SDL_GameControllerButton Order[] = {
            SDL_CONTROLLER_BUTTON_A,
            SDL_CONTROLLER_BUTTON_B,
            SDL_CONTROLLER_BUTTON_X,
            SDL_CONTROLLER_BUTTON_Y,
            SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
            SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
            SDL_CONTROLLER_BUTTON_BACK,
            SDL_CONTROLLER_BUTTON_START,
            SDL_CONTROLLER_BUTTON_LEFTSTICK,
            SDL_CONTROLLER_BUTTON_RIGHTSTICK,
            SDL_CONTROLLER_BUTTON_GUIDE,
        };
        // Bit i stands for Order[i]: A sets bit 0, B bit 1, and so on up to Guide at bit 10.
        for (unsigned i = 0; i < sizeof Order / sizeof Order[0]; ++i)
            if (SDL_GameControllerGetButton(pad, Order[i])) out.buttons |= 1u << i;
        // The pad's cross steers as the stick does.
        if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) out.x = 0;
        // A pressed cross button overrides the stick axis and drives it to its end.
        if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) out.x = 65535;
        if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP)) out.y = 0;
        if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) out.y = 65535;
    }

    static void ReadJoystick(SDL_Joystick* joystick, JoyInfo& out) {
        uint32_t* axes[] = {&out.x, &out.y, &out.z, &out.r, &out.u, &out.v};
        const int axisCount = SDL_JoystickNumAxes(joystick);
        // At most six axes fit JoyInfo; any others are ignored.
        for (int i = 0; i < axisCount && i < 6; ++i) *axes[i] = Axis(SDL_JoystickGetAxis(joystick, i));
        const int buttons = SDL_JoystickNumButtons(joystick);
        // At most 32 buttons fit the mask.
        for (int i = 0; i < buttons && i < 32; ++i)
            if (SDL_JoystickGetButton(joystick, i)) out.buttons |= 1u << i;
        // Only the first hat is read, and it overrides x and y as the pad's cross does.
        if (SDL_JoystickNumHats(joystick) > 0) {
            const Uint8 hat = SDL_JoystickGetHat(joystick, 0);
            if (hat & SDL_HAT_LEFT) out.x = 0;
            if (hat & SDL_HAT_RIGHT) out.x = 65535;
            if (hat & SDL_HAT_UP) out.y = 0;
            if (hat & SDL_HAT_DOWN) out.y = 65535;
        }
    }

    Slot slots_[JoystickSlots];
};

// Never destroyed: the backend, which stops it, may be torn down during static destruction.
SdlSticks& Sticks() {
    static SdlSticks* sticks = new SdlSticks;
    return *sticks;
}

}  // namespace

namespace sdl {

bool StartRealJoysticks() {
    SdlSticks& sticks = Sticks();
    if (sticks.running) return true;
    // Starting the game controller subsystem also starts SDL's joystick subsystem. On failure the
    // source is not installed.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    SetJoystickSource(&sticks);
    sticks.running = true;
    return true;
}

void StopRealJoysticks() { Sticks().Stop(); }

}  // namespace sdl

}  // namespace plat
