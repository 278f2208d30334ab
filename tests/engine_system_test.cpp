/*
 * Exercises the engine's system layer on the headless platform: frame timing across the clock's
 * wrap, scene dispatch and its first-frame flag, activation, scene transitions, blinking, the quit
 * path through the game hooks, the single-instance check, key states, timed waits, message boxes,
 * number files, path limits and the window-depth check. ShellTest fills the scene table with
 * logging handlers and drives RunLoop turn by turn. QuitTest starts the whole engine with hooks
 * that count starts and hi-score saves. KeyTest feeds key messages through the window procedure
 * with Deliver. Global logs carry what handlers and hooks saw, and each fixture's SetUp resets
 * them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/system/game_hooks.h"
#include "engine/system/system.h"
#include "engine_fixture.h"
#include "platform/headless.h"

namespace {

using plat::headless::AdvanceClock;
using plat::headless::SetClock;

// Each handler call appends one pair, so a test can compare the whole order of calls, and the flag
// seen at each, against a single expected vector.
struct SceneLog {
    std::vector<std::pair<int, int>> calls;  // scene, FirstFrameFlag
};
// Scene handlers are plain functions taking one int and can carry no capture, so they reach their
// log through this global; every ShellTest SetUp empties it.
SceneLog g_log;

// Each instantiation is a separate function with its own address, so a log entry tells which slot
// ran and GameHooksTest can compare table entries by pointer.
template <int Scene>
void Recorder(int) {
    g_log.calls.emplace_back(Scene, FirstFrameFlag);
}

class ShellTest : public EngineTest {
protected:
    // Scene number n runs slot n - 1, as the tests here expect: SceneNumber 1 calls the handler in
    // slot 0.
    void SetUp() override {
        EngineTest::SetUp();
        g_log = {};
        // Nulling every slot first leaves no handler from an earlier test behind for a scene
        // number outside 1 and 2.
        for (int i = 0; i < SceneCount; ++i) SceneHandlerTable[i] = nullptr;
        SceneHandlerTable[0] = Recorder<1>;
        SceneHandlerTable[1] = Recorder<2>;
        // Handlers run only while ActiveFlag is set, so the fixture raises it; NoHandlerRuns
        // clears it on purpose.
        ActiveFlag = 1;
    }
};

TEST_F(ShellTest, FrameSecondsSpansTheClockWrap) {
    // The clock starts 16 ms before the 32-bit wrap; adding 40 gives 0x100000018, cut to 0x18, so
    // the frame time comes out right only if it is taken as an unsigned difference: 0x18 -
    // 0xFFFFFFF0 = 40 ms = 0.040 s.
    SetClock(0xFFFFFFF0u);
    // Resetting first makes the frame measure from the pre-wrap reading instead of whatever the
    // last test left.
    kuSystem::ResetFrameTime();
    AdvanceClock(40);  // wraps to 0x18
    kuSystem::UpdateFrameTime();
    EXPECT_FLOAT_EQ(FrameSeconds, 0.040f);
    EXPECT_EQ(LastFrameTime, 0x18u);
}

// Scene 1 hands over to scene 2 on its third frame; scene 2 restarts itself on its second.
void SceneOneThenTwo(int) {
    // The log is shared with SceneTwoRestarts, so its size is the number of frames run so far in
    // either scene.
    g_log.calls.emplace_back(1, FirstFrameFlag);
    // On frame 3 the scene number changes; the loop enters scene 2 on frame 4 with FirstFrameFlag
    // raised.
    if (g_log.calls.size() == 3) SceneNumber = 2;
}
void SceneTwoRestarts(int) {
    g_log.calls.emplace_back(2, FirstFrameFlag);
    // Clearing PreviousScene on frame 5 makes the loop treat scene 2 as newly entered, so frame 6
    // sees the flag at 1 again.
    if (g_log.calls.size() == 5) PreviousScene = 0;
}

TEST_F(ShellTest, FirstFrameFlagRisesOncePerEnteredScene) {
    SceneHandlerTable[0] = SceneOneThenTwo;
    SceneHandlerTable[1] = SceneTwoRestarts;
    SceneNumber = 1;
    PreviousScene = 0;
    // Seven turns give seven handler calls, one per frame.
    kuSystem::RunLoop(7);
    // The flag is 1 only on frame 1 (scene 1 entered), frame 4 (scene 2 entered) and frame 6 (the
    // forced re-entry).
    const std::vector<std::pair<int, int>> expected = {{1, 1}, {1, 0}, {1, 0}, {2, 1}, {2, 0}, {2, 1}, {2, 0}};
    EXPECT_EQ(g_log.calls, expected);
}

TEST_F(ShellTest, NoHandlerRunsOutsideTheSceneTableOrWhileInactive) {
    // Neither 0 nor -1 nor 13 may run a handler; the loop must neither call an empty slot nor
    // index outside the table.
    for (int scene : {0, 13, -1}) {
        SceneNumber = scene;
        kuSystem::RunLoop(2);
    }
    SceneNumber = 1;
    ActiveFlag = 0;
    // Scene 1 has a handler here, so an empty log after these turns shows that an inactive loop
    // skips it.
    kuSystem::RunLoop(3);
    EXPECT_TRUE(g_log.calls.empty());
    // SendMessage goes through the window procedure at once, so ActiveFlag is already set on the
    // next line.
    plat::SendMessage(MainWindow, plat::WM_ACTIVATEAPP, 1);
    EXPECT_EQ(ActiveFlag, 1);
    kuSystem::RunLoop(1);
    EXPECT_EQ(g_log.calls.size(), 1u);
}

// Five seconds pass while inactive; the frame after reactivation must measure only the 16 ms since
// then, so activation has to restart the frame clock.
TEST_F(ShellTest, ReactivationRestartsTheFrameClock) {
    SceneNumber = 1;
    kuSystem::RunLoop(1);
    plat::SendMessage(MainWindow, plat::WM_ACTIVATEAPP, 0);
    AdvanceClock(5000);
    plat::SendMessage(MainWindow, plat::WM_ACTIVATEAPP, 1);
    AdvanceClock(16);
    kuSystem::RunLoop(1);
    EXPECT_FLOAT_EQ(FrameSeconds, 0.016f);
}

TEST_F(ShellTest, ClosingTransitionOnlyPresentsThenSwitchesToThePendingScene) {
    StartDisplay();
    SceneNumber = 1;
    kuSystem::RunLoop(1);
    g_log = {};
    ChangeScene(2, 0, 10);  // a tile fade: ten presents, then the pending scene
    int turns = 0;
    // The 50-turn cap turns a transition that never ends into a failed count instead of a hang.
    while (SceneNumber == 1 && turns < 50) {
        kuSystem::RunLoop(1);
        ++turns;
    }
    // Ten turns match the ten presents asked for, and no scene handler runs during any of them.
    EXPECT_EQ(turns, 10);
    EXPECT_TRUE(g_log.calls.empty());
    // The turn after the switch runs scene 2 once, with FirstFrameFlag raised because the scene
    // changed.
    kuSystem::RunLoop(1);
    ASSERT_EQ(g_log.calls.size(), 1u);
    EXPECT_EQ(g_log.calls[0], std::make_pair(2, 1));
}

TEST_F(ShellTest, BlinkFlagTogglesOnItsTimes) {
    SceneNumber = 1;
    BlinkFlag = 1;
    // The first toggle is due a full second ahead, so the frame at the current time leaves the
    // flag up.
    BlinkToggleTime = plat::TimeGetTime() + 1000;
    kuSystem::RunLoop(1);
    EXPECT_EQ(BlinkFlag, 1);
    AdvanceClock(1000);
    kuSystem::RunLoop(1);
    EXPECT_EQ(BlinkFlag, 0);
    // After switching off, the flag stays down for 200 ms: 199 ms later it is still 0, one more
    // and it is back to 1.
    AdvanceClock(199);
    kuSystem::RunLoop(1);
    EXPECT_EQ(BlinkFlag, 0);
    AdvanceClock(1);
    kuSystem::RunLoop(1);
    EXPECT_EQ(BlinkFlag, 1);
}

// ---- Quit path -----------------------------------------------------------------------------------

// A stand-in game for the engine's hooks: it opens the display at start-up and counts the hi-score
// saves and their order against the shutdown.
struct HookLog {
    // Number of startGame calls; SetUp requires exactly one.
    int starts = 0;
    int saves = 0;
    // QuitDone as seen from inside the save, -1 until a save runs; 0 shows the save came before
    // the shutdown set it.
    int quitDoneAtSave = -1;
    // The engine reads and flips these through the pointers StandInHooks hands it.
    int gamePaused = 0;
    int continuePrompt = 0;
};
HookLog g_standIn;

GameHooks StandInHooks() {
    // Value-initialising leaves every hook that is not set here null, including scene slots 1 and
    // up.
    GameHooks hooks = {};
    hooks.startGame = [] {
        ++g_standIn.starts;
        // Opening the display here is what makes DirectDrawObject non-null after Startup, which
        // SetUp asserts.
        kuDraw::Screen(640, 480, 2);
    };
    hooks.saveHiScore = [] {
        ++g_standIn.saves;
        g_standIn.quitDoneAtSave = QuitDone;
    };
    // These point into the global, so they stay valid for as long as the engine holds the hooks.
    hooks.gamePaused = &g_standIn.gamePaused;
    hooks.continuePrompt = &g_standIn.continuePrompt;
    hooks.scenes[0] = Recorder<1>;
    return hooks;
}

class QuitTest : public testing::Test {
protected:
    void SetUp() override {
        plat::headless::Install();
        // Starting the clock at 5000 fixes the quit wait's deadline at 6000, which EscapeShutsDown
        // checks.
        plat::headless::SetClock(5000);
        g_standIn = {};
        kuSystem::SetGameHooks(StandInHooks());
        char arg0[] = "sample-game";
        // argv is null-terminated and its first string is writable, as a program's own arguments
        // are.
        char* argv[] = {arg0, nullptr};
        ASSERT_EQ(kuSystem::Startup(1, argv), 1);
        ASSERT_EQ(g_standIn.starts, 1);
        ASSERT_NE(DirectDrawObject, nullptr);
    }
    testsupport::ScratchFolder folder;
};

TEST(GameHooksTest, TheGamesScenesFillTheSceneTable) {
    // Every slot is filled first, so the checks below prove SetGameHooks overwrites all of them,
    // nulls included.
    for (int i = 0; i < SceneCount; ++i) SceneHandlerTable[i] = Recorder<2>;
    kuSystem::SetGameHooks(StandInHooks());
    EXPECT_EQ(SceneHandlerTable[0], &Recorder<1>);
    for (int i = 1; i < SceneCount; ++i) EXPECT_EQ(SceneHandlerTable[i], nullptr) << "scene " << i + 1;
}

// Without a game the engine still starts, runs and quits: there is just nothing to start or save.
TEST(GameHooksTest, WithoutHooksTheEngineRunsAndQuitsAlone) {
    plat::headless::Install();
    testsupport::ScratchFolder folder;
    // An empty hooks value leaves no startGame, no saveHiScore and no pause or prompt pointers.
    kuSystem::SetGameHooks(GameHooks{});
    char arg0[] = "sample-game";
    char* argv[] = {arg0, nullptr};
    ASSERT_EQ(kuSystem::Startup(1, argv), 1);
    SceneNumber = 1;
    EXPECT_EQ(kuSystem::RunLoop(3), 0);
    // The pause key is pressed with no gamePaused pointer to flip; the loop must still go on to
    // the Esc.
    plat::headless::PressKey('S');
    plat::headless::PressKey(plat::VK_ESCAPE);
    // RunLoop returns 1 once the quit message arrives, well within 100 turns.
    EXPECT_EQ(kuSystem::RunLoop(100), 1);
    EXPECT_EQ(QuitDone, 1);
}

// One quit saves once: an Esc held as the program starts has its repeats queued for the same turn,
// and a close from outside may follow the quit's own; only the first reaches the game.
TEST_F(QuitTest, AHeldEscAndALaterCloseSaveOnlyOnce) {
    plat::headless::PressKey(plat::VK_ESCAPE);
    // The four presses marked true are auto-repeats of the held key.
    for (int i = 0; i < 4; ++i) plat::headless::PressKey(plat::VK_ESCAPE, true);
    plat::PostMessage(MainWindow, plat::WM_CLOSE);
    EXPECT_EQ(kuSystem::RunLoop(100), 1);
    EXPECT_EQ(QuitDone, 1);
    EXPECT_EQ(g_standIn.saves, 1);
    // The single save still ran before the shutdown.
    EXPECT_EQ(g_standIn.quitDoneAtSave, 0);
}

TEST_F(QuitTest, EscapeShutsDownClosesTheWindowAndEndsTheLoop) {
    plat::headless::PressKey(plat::VK_ESCAPE);
    EXPECT_EQ(kuSystem::RunLoop(100), 1);  // the quit message arrived
    EXPECT_EQ(QuitDone, 1);
    EXPECT_EQ(CloseState, 2);
    EXPECT_EQ(DirectDrawObject, nullptr);
    EXPECT_FALSE(plat::IsWindowAlive(MainWindow));
    EXPECT_TRUE(plat::headless::WindowMinimized());
    // Quitting arms wait slot 1 one second past the clock's 5000.
    EXPECT_EQ(WaitArmed[1], 1);
    EXPECT_EQ(WaitTable[1], 5000u + 1000u);
    EXPECT_EQ(g_standIn.saves, 1);
    EXPECT_EQ(g_standIn.quitDoneAtSave, 0);  // saved before the shutdown
    // A second shutdown does nothing more.
    EXPECT_EQ(kuSystem::Quit(), 1);
    EXPECT_EQ(plat::QueuedMessageCount(), 0u);
}

TEST_F(QuitTest, CloseFromOutsideShutsDownFirst) {
    // Posted rather than sent, so the close is handled inside RunLoop like any other queued
    // message.
    plat::PostMessage(MainWindow, plat::WM_CLOSE);
    EXPECT_EQ(kuSystem::RunLoop(100), 1);
    EXPECT_EQ(QuitDone, 1);
    EXPECT_EQ(CloseState, 2);
    EXPECT_EQ(DirectDrawObject, nullptr);
    EXPECT_FALSE(plat::IsWindowAlive(MainWindow));
    EXPECT_EQ(g_standIn.saves, 1);
    EXPECT_EQ(g_standIn.quitDoneAtSave, 0);
}

TEST_F(QuitTest, ACloseAfterTheQuitKeySavesNoSecondTime) {
    plat::headless::PressKey(plat::VK_ESCAPE);
    EXPECT_EQ(kuSystem::RunLoop(100), 1);
    // The window is gone by now; this close must not reach saveHiScore again.
    plat::SendMessage(MainWindow, plat::WM_CLOSE);
    EXPECT_EQ(g_standIn.saves, 1);
}

TEST_F(QuitTest, SystemKeysAreSwallowed) {
    plat::headless::PressSystemKey(plat::VK_F4);  // Alt+F4
    plat::headless::PressSystemKey(plat::VK_F10);
    // Five turns end without quitting: Alt+F4 closes nothing, and neither key sets LastKey.
    EXPECT_EQ(kuSystem::RunLoop(5), 0);
    EXPECT_EQ(QuitDone, 0);
    EXPECT_EQ(LastKey, 0);
}

TEST(InstanceTest, SecondCopyRaisesTheFirstAndOpensNoWindow) {
    plat::headless::Install();
    // Another instance is made to seem running, so Startup returns 0, asks that one to come
    // forward and opens neither window nor display.
    plat::headless::SimulateRunningInstance("Sample Game:KuMutex");
    char arg0[] = "sample-game";
    char* argv[] = {arg0, nullptr};
    EXPECT_EQ(kuSystem::Startup(1, argv), 0);
    EXPECT_EQ(plat::headless::RaiseRequests(), 1);
    EXPECT_FALSE(plat::headless::WindowOpen());
    EXPECT_EQ(DirectDrawObject, nullptr);
}

// ---- Keys ----------------------------------------------------------------------------------------

class KeyTest : public EngineTest {
protected:
    // Takes every queued message, as the main loop does between frames.
    void Deliver() {
        // PeekMessage fills msg and returns false once the queue is empty; each message goes
        // through DispatchMessage to the window procedure.
        plat::Message msg;
        while (plat::PeekMessage(msg)) plat::DispatchMessage(msg);
    }
};

TEST_F(KeyTest, KeyStateTransitions) {
    // Readings seen in this table: 1 on the frame the key goes down, 3 while it stays down, 2 on
    // the frame it comes up, 0 while up.
    struct Step {
        const char* action;  // "down", "up" or "" (nothing changes)
        int expected;
    };
    const std::vector<std::vector<Step>> sequences = {
        {{"down", 1}, {"", 3}, {"", 3}, {"up", 2}, {"", 0}},
        {{"down", 1}, {"up", 2}, {"down", 3}},  // pressed again right after the release
        {{"", 0}, {"up", 0}},
    };
    for (const auto& sequence : sequences) {
        // KeyState keeps its memory of the last reading in this variable, so it starts at 0 for
        // each sequence and persists across its steps.
        int state = 0;
        for (const Step& step : sequence) {
            if (std::string(step.action) == "down") plat::headless::PressKey('Z');
            if (std::string(step.action) == "up") plat::headless::ReleaseKey('Z');
            Deliver();
            EXPECT_EQ(kuSystem::KeyState('Z', state), step.expected);
        }
        // Releasing Z at the end gives the next sequence a key that starts up.
        plat::headless::ReleaseKey('Z');
        Deliver();
    }
}

TEST_F(KeyTest, TransitionOrCaptureReadsEveryKeyReleased) {
    plat::headless::PressKey(plat::VK_LEFT);
    Deliver();
    int state = 0;
    // While a transition step is running, a held key reads as 0.
    TransitionState.step = 5;
    EXPECT_EQ(kuSystem::KeyState(plat::VK_LEFT, state), 0);
    TransitionState.step = 0;
    EXPECT_EQ(kuSystem::KeyState(plat::VK_LEFT, state), 1);
    // Key capture also hides the held key from KeyState.
    kuSystem::BeginKeyCapture();
    EXPECT_EQ(kuSystem::KeyState(plat::VK_LEFT, state), 0);
}

TEST_F(KeyTest, LastKeyFollowsPressesAndTheirReleases) {
    plat::headless::PressKey('A');
    plat::headless::PressKey('B');
    plat::headless::ReleaseKey('B');
    Deliver();
    // Releasing B clears LastKey even though A is still down, while LatchedKey keeps B.
    EXPECT_EQ(LastKey, 0);  // cleared although A is still held
    EXPECT_EQ(LatchedKey, 'B');
}

TEST_F(KeyTest, PauseKeyFlipsUnlessTheContinuePromptIsUp) {
    // Hooks are installed here only, so gamePaused and continuePrompt are read through this test's
    // pointers.
    g_standIn = {};
    kuSystem::SetGameHooks(StandInHooks());
    plat::headless::PressKey('S');
    plat::headless::PressKey('S', true);  // auto-repeat
    plat::headless::PressKey('S', true);
    Deliver();
    // The fresh press flipped the pause once; the two repeats after it did not.
    EXPECT_EQ(g_standIn.gamePaused, 1);
    g_standIn.continuePrompt = 1;
    // With the prompt up, not even this press changes the pause.
    plat::headless::PressKey('S', true);
    Deliver();
    EXPECT_EQ(g_standIn.gamePaused, 1);
    // Holding S does not flicker the pause: only a fresh press toggles it.
    g_standIn.continuePrompt = 0;
    for (int i = 0; i < 4; ++i) plat::headless::PressKey('S', true);
    Deliver();
    EXPECT_EQ(g_standIn.gamePaused, 1);
    EXPECT_EQ(LastKey, 'S');
    // Releasing first makes the next press a fresh one, so it flips the pause back to 0.
    plat::headless::ReleaseKey('S');
    plat::headless::PressKey('S');
    Deliver();
    EXPECT_EQ(g_standIn.gamePaused, 0);
}

TEST_F(KeyTest, ShiftReadsDownWhileEitherSideIsHeld) {
    // The side of the Shift key travels in lParam from bit 16 up; both sides go down and only the
    // left comes up.
    plat::PostMessage(MainWindow, plat::WM_KEYDOWN, plat::VK_SHIFT, plat::VK_LSHIFT << 16);
    plat::PostMessage(MainWindow, plat::WM_KEYDOWN, plat::VK_SHIFT, plat::VK_RSHIFT << 16);
    plat::PostMessage(MainWindow, plat::WM_KEYUP, plat::VK_SHIFT, plat::VK_LSHIFT << 16);
    Deliver();
    // Bit 0x80 of GetKeyState is the down state; it stays set while the right side is held.
    EXPECT_TRUE(plat::GetKeyState(plat::VK_SHIFT) & 0x80);
    plat::PostMessage(MainWindow, plat::WM_KEYUP, plat::VK_SHIFT, plat::VK_RSHIFT << 16);
    Deliver();
    EXPECT_FALSE(plat::GetKeyState(plat::VK_SHIFT) & 0x80);
}

TEST_F(KeyTest, WaitKeyChoiceNeedsAPressAndItsRelease) {
    // The last argument is passed as 0 throughout; the first call arms the wait and returns 0
    // because no choice key is down.
    EXPECT_EQ(kuSystem::WaitKeyChoice('Y', 'N', 0), 0);  // armed: nothing held
    plat::headless::PressKey('N');
    Deliver();
    // A press alone does not choose.
    EXPECT_EQ(kuSystem::WaitKeyChoice('Y', 'N', 0), 0);
    plat::headless::ReleaseKey('N');
    Deliver();
    EXPECT_EQ(kuSystem::WaitKeyChoice('Y', 'N', 0), 'N');
    // Returning a choice puts KeyChoiceState back to 0, ready for the next question.
    EXPECT_EQ(KeyChoiceState, 0);
}

// ---- Waits ---------------------------------------------------------------------------------------

TEST_F(EngineTest, WaitSlotsOutOfRangeAreRefused) {
    kuSystem::InitWaits();
    const uint32_t before = WaitTable[0];
    // 0 and 11 lie just outside the accepted slots, -1 and 1000000 far outside; each of the three
    // calls must refuse with 0.
    for (int slot : {0, 11, -1, 1000000}) {
        plat::headless::ClearMessageBoxes();
        EXPECT_EQ(kuSystem::SetWait(slot, 10), 0) << slot;
        EXPECT_EQ(kuSystem::InitWait(slot), 0) << slot;
        EXPECT_EQ(kuSystem::IsWaitOver(slot), 0) << slot;
        // Each round shows two boxes, the first naming SetWait.
        ASSERT_EQ(plat::headless::MessageBoxes().size(), 2u);
        EXPECT_EQ(plat::headless::MessageBoxes()[0].text, "kuSystem::SetWait : ウェイトNoが範囲外です");
        EXPECT_EQ(plat::headless::MessageBoxes()[0].title, "エラー発生");
    }
    // A refused slot 0 writes nothing into the table.
    EXPECT_EQ(WaitTable[0], before);
    EXPECT_EQ(ErrorFlag, 1);
}

TEST_F(EngineTest, WaitSlotLifecycle) {
    kuSystem::InitWaits();
    // A 9000 ms deadline from here lands past the 32-bit wrap, so the comparison must work on
    // wrapped values.
    SetClock(0xFFFFF000u);  // the deadline lands beyond the clock's wrap
    EXPECT_EQ(kuSystem::IsWaitOver(1), 0);  // unset, however late
    ASSERT_EQ(kuSystem::SetWait(1, 9000), 1);
    AdvanceClock(8999);
    EXPECT_EQ(kuSystem::IsWaitOver(1), 0);
    AdvanceClock(1);
    // Exactly 9000 ms after SetWait the wait reads as over.
    EXPECT_EQ(kuSystem::IsWaitOver(1), 1);
    AdvanceClock(100000);
    EXPECT_EQ(kuSystem::IsWaitOver(1), 1);  // stays over
    EXPECT_EQ(kuSystem::InitWait(1), 1);
    EXPECT_EQ(kuSystem::IsWaitOver(1), 0);
    // InitWait returns the slot to WaitUnset, which IsWaitOver reads as not over.
    EXPECT_EQ(WaitTable[1], WaitUnset);
}

TEST_F(EngineTest, DelayBlocksForItsTimeAndRestartsTheFrameClock) {
    const uint32_t start = plat::TimeGetTime();
    FrameSeconds = 1;
    kuSystem::Delay(50);
    // Delay returns only after more than 50 ms have passed on the platform clock.
    EXPECT_GT(plat::TimeGetTime() - start, 50u);
    // The blocked time is dropped from the frame clock so the next frame does not count it.
    EXPECT_EQ(FrameSeconds, 0);
}

// ---- Services ------------------------------------------------------------------------------------

TEST_F(EngineTest, MessageBoxFormatsAndRestartsTheFrameClock) {
    FrameSeconds = 3;
    // The text is formatted as printf does and ends with a line break.
    kuSystem::Message("%d", 3);
    ASSERT_EQ(plat::headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(plat::headless::MessageBoxes()[0].text, "3\r\n");
    EXPECT_EQ(plat::headless::MessageBoxes()[0].title, "メッセージ");
    // Time spent in the box is dropped from the frame clock, and the open flag is cleared once the
    // box is closed.
    EXPECT_EQ(FrameSeconds, 0);
    EXPECT_EQ(MessageBoxOpen, 0);
    plat::headless::SetQuestionAnswer(plat::IDNO);
    // Ask maps the answer to 1 for IDYES and 0 for IDNO.
    EXPECT_EQ(kuSystem::Ask("?"), 0);
    plat::headless::SetQuestionAnswer(plat::IDYES);
    EXPECT_EQ(kuSystem::Ask("?"), 1);
}

TEST_F(EngineTest, NumberFilesRoundTrip) {
    // WriteNumber returns 0 on success and writes the bare number with no line ending.
    EXPECT_EQ(kuSystem::WriteNumber("num.txt", -5), 0);
    EXPECT_EQ(kuSystem::ReadNumber("num.txt"), -5);
    std::ifstream f(folder.Path("num.txt"));
    std::string text((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(text, "-5");
    // A file that does not exist reads as 0.
    EXPECT_EQ(kuSystem::LoadNumber("missing.txt"), 0);
    EXPECT_EQ(std::string(kuSystem::GetDataPath(1)), std::string(kuSystem::GetDataPath(0)));
}

// Read as "%d" reads, except that a value past the int range is held at its nearest end.
TEST_F(EngineTest, NumberFilesHoldValuesPastTheIntRange) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"123456789012345678901234567890", INT_MAX},
        {"0000000000000000000000000000042", 42},
        {" \t\r\n +17 apples", 17},
        {"-8-9", -8},
        {"12 34", 12},
        {"0x1F", 0},
        {"", 0},
        {"-", 0},
        {"+ 5", 0},
        {"five", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // Binary mode writes the text exactly, with no line-ending change; each case replaces the
        // file.
        std::ofstream(folder.Path("num.txt"), std::ios::binary) << c.text;
        EXPECT_EQ(kuSystem::LoadNumber("num.txt"), c.value);
    }
}

TEST_F(EngineTest, PathsLongerThanTheirBufferAreRefused) {
    const std::string longName(300, 'A');
    // A 300-character name is refused with 0 and writes nothing.
    EXPECT_EQ(kuSystem::WriteNumber(longName.c_str(), 1), 0);
    // A path may be as long as the system lets one be, and no longer.
    char out[PathLength];
    const std::string folder(PathLength - 100, 'x');
    // (PathLength - 100) + 100 characters would fill the buffer with no room for the terminator,
    // so the join fails and leaves an empty string.
    EXPECT_FALSE(kuSystem::JoinPath(out, folder.c_str(), std::string(100, 'y').c_str()));
    EXPECT_STREQ(out, "");
    EXPECT_TRUE(kuSystem::JoinPath(out, folder.c_str(), std::string(99, 'y').c_str()));
    // With 99 the result is PathLength - 1 characters, exactly filling the buffer with its
    // terminator.
    EXPECT_EQ(std::strlen(out), static_cast<size_t>(PathLength - 1));
}

TEST_F(EngineTest, CheckWindowDepthAsksToSwitchToFullScreen) {
    FullScreen = 0;
    DisplayDepth = 16;
    // A 16-bit display needs full screen over an 8-bit desktop, so the check asks.
    plat::headless::Display().desktopDepth = 8;
    plat::headless::SetQuestionAnswer(plat::IDYES);
    EXPECT_EQ(kuSystem::CheckWindowDepth("*"), 1);
    // Answering yes switches to full screen and returns 1.
    EXPECT_EQ(FullScreen, 1);
    const auto& boxes = plat::headless::MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].text.find("256"), std::string::npos);
    EXPECT_EQ(boxes[1].text, "フルスクリーンに切り換えますか？\r\n");
    FullScreen = 0;
    plat::headless::SetQuestionAnswer(plat::IDNO);
    EXPECT_EQ(kuSystem::CheckWindowDepth("*"), 0);
    // Answering no returns 0 and starts the shutdown.
    EXPECT_EQ(QuitDone, 1);
}

}  // namespace
