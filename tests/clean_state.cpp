#include "clean_state.h"

#include <numbers>
#include <vector>

#include "engine/draw/blend.h"
#include "engine/draw/draw.h"
#include "engine/effects/glow.h"
#include "engine/effects/pixel.h"
#include "engine/effects/raster.h"
#include "engine/effects/warp.h"
#include "engine/font/font.h"
#include "engine/input/input.h"
#include "engine/music/music.h"
#include "engine/sound/sound.h"
#include "engine/system/game_hooks.h"
#include "engine/system/system.h"
#include "platform/headless.h"
#include "platform/headless_audio.h"
#include "platform/headless_joystick.h"
#include "platform/midi.h"
#include "platform/standard_error.h"
#include "platform/stop_signals.h"
#include "platform/system.h"

namespace testsupport {

namespace {

std::vector<void (*)()>& Steps() {
    static std::vector<void (*)()> steps;
    return steps;
}

// What the engine holds is given back through its own shutdown, while the machine it came from is
// still current; the piece of music is closed at the sequencer whether or not the engine knew of it,
// and the end of a piece noticed but not yet posted goes to the old queue, not the next test's.
void ReleaseEngine() {
    kuFont::Release();
    kuSound::Release();
    plat::MciSendString("close all", nullptr, 0, 0);
    plat::PumpMidi();
    kuDraw::Release();
    for (DrawObject& record : DrawObjectTable) record = DrawObject{};
    PrimarySurface.reset();
    BackBuffer.reset();
    DirectDrawObject.reset();
    for (SoundObject& object : SoundObjectTable) object = SoundObject{};
    PrimarySoundBuffer.reset();
    SoundDeviceObject.reset();
}

// The headless machine as a new process finds it: no window, no keys down, no joystick, a sound card
// at 44100 Hz that grants every request, the real calendar and the program's own folder.
void FreshMachine() {
    plat::headless::Install();
    plat::headless::UnplugJoystick(0);
    plat::headless::UnplugJoystick(1);
    plat::headless::SetAudioDevice(true, 44100);
    plat::headless::RefuseSoundPriority(false);
    plat::headless::FailSoundBufferCreation(-1);
    plat::headless::RunAudioByClock(false);
    plat::headless::SetMidiSynthesis(false);
    plat::headless::ClearMidiCommands();
    plat::FixCalendarTime(-1);
    plat::SetProgramFolder("");
    plat::SetMessageFile("");
    plat::SetProgramName("sample-game");
    plat::ResetStandardErrorForTesting();
    plat::ForgetStopSignal();
    plat::ForgetHiScoreStand();
}

void ResetShell() {
    kuSystem::SetGameHooks(GameHooks{});
    FrameSeconds = 0;
    LastFrameTime = 0;  // the load-time values, read off a clock at 0
    BlinkToggleTime = 1000;
    TwoPi = 2 * std::numbers::pi;
    SceneNumber = PendingScene = PreviousScene = 0;
    FirstFrameFlag = 0;
    EnginePause = 0;
    ActiveFlag = 0;
    FullScreen = 1;
    BlinkFlag = 1;
    ErrorFlag = 0;
    MainWindow = 0;
    InstanceMutex = 0;
    CursorShown = 1;
    MessageBoxOpen = 0;
    CloseState = 0;
    QuitDone = 0;
    ExitStatus = 0;
    WindowOrigin = {};
    WindowRect = {};
    HeldButton = LastButton = 0;
    Zero(DataRoot);
    CursorClipped = 0;
}

void ResetKeysAndWaits() {
    LastKey = LatchedKey = 0;
    KeyCaptureMode = 0;
    WatchedKey = WatchedKeyCount = 0;
    AltKeyMode = 0;
    KeyChoiceState = KeyChoiceCode = 0;
    ScrollKey = CapturedKey = 0;
    Zero(WaitTable);
    Zero(WaitArmed);
}

void ResetJoysticks() {
    Zero(JoystickStates);
    Zero(JoystickCenterX);
    Zero(JoystickCenterY);
    Zero(JoystickPresent);
}

void ResetDisplay() {
    BackBufferDC = nullptr;
    HardwareDriver = 0;
    StretchSupported = 0;
    ScreenWidth = ScreenHeight = 0;
    DisplayDepth = 16;
    FallbackDepth1 = FallbackDepth2 = 0;
    ScreenRect = ClipRect = {};
    RedMask = GreenMask = BlueMask = 0;
    RedShift = GreenShift = BlueShift = 0;
    RedMax = GreenMax = BlueMax = 0;
    RedShift5 = GreenShift5 = BlueShift5 = 0;
    HalfMask = HalfMask32 = ColorMask = 0;
    ColorKeyValue = 0;
    CornerKeyMode = 0;
    TransitionState = {};
    VSyncFlag = 1;
    FadePattern = 0;
    ScrollWindow = {};
    WipeState = 0;
    SavedClipRect = {};
    WipeClosing = WipeType = 0;
    WipeSpeed = 0;
    WipeBand = 0;
}

// The tables the display start-up builds: a test that draws without one sees them unbuilt.
void ResetTables() {
    Zero(SineTable);
    Zero(PixelRgbTable);
    Zero(CrossFadeTable);
    Zero(AddTable);
    Zero(SubTable);
    Zero(GreyTable);
    Zero(RandomTable);
    Zero(WarpTable);
    WarpTextureWidth = WarpTextureHeight = WarpTableWidth = WarpTableHeight = 0;
}

void ResetEffects() {
    GlowRandomIndex = 0;
    FireCursor = Fire3Cursor = NoiseCursor = Noise3Cursor = 0;
    FireCounter = Fire3Counter = 0;
    WavePhase = 0;
    WaveSign = 1;
    TileScrollOffset = {};
    WaveScrollPhase = WaveScrollOffset = 0;
    TileWavePhase = TileWaveOffset = 0;
    RollPosition = 0;
}

void ResetText() {
    kuFont::SetColor(0, 0, 0);
    FontHeight = 0;
    TextDC = plat::TextDc{};
    TextDCSurface = nullptr;
    ShowTextFlag = 1;
    RevealCount = 0;
    RevealTimer = 0;
    Zero(FontFaceTable);
    Zero(CharRectTable);
    CharRectCount = 0;
    FpsWindowEnd = 0;
    FpsFrameCount = 0;
    FpsRate = FpsMax = 0;
    FpsMin = 999.9f;
}

void ResetSound() {
    for (SoundStreamRecord& stream : SoundStreamTable) Zero(stream);
    SoundReady = 0;
    SoundReloadMode = SoundReloadObject = 0;
    Zero(SoundPackPath);
    MidiState = {0, 1};
    // The synthesiser a test made or failed to make, and whether the headless machine synthesises.
    plat::headless::SetMidiSynthesis(false);
    plat::headless::SetMidiSynthLoader(nullptr);
}

}  // namespace

bool AddCleanStateStep(void (*step)()) {
    Steps().push_back(step);
    return true;
}

void StartFromCleanState() {
    ReleaseEngine();
    FreshMachine();
    ResetShell();
    ResetKeysAndWaits();
    ResetJoysticks();
    ResetDisplay();
    ResetTables();
    ResetEffects();
    ResetText();
    ResetSound();
    for (void (*step)() : Steps()) step();
}

}  // namespace testsupport
