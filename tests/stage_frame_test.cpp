// The stage frame: the order of its calls (recorded through its call table and a row of recording
// routines), the per-stage constants, the paused frame and the continue answer, the clock, the input
// block, the boss window, the attack counter's wrap, the time limit and the restart key.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "bosses/boss.h"
#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "homing/homing.h"
#include "platform/headless.h"
#include "play/endplay.h"
#include "play/stage_frame.h"
#include "play_state.h"
#include "state/background.h"
#include "state/reset.h"
#include "state/state.h"

namespace {

// Every recording routine appends its own name here, so the entries are the calls in the order the
// frame made them. Tests clear it before each frame they check, then compare it whole or count
// entries with Count.
std::vector<std::string> Log;
// Entry i is the counter as the schedule saw it in the (i+1)th attacking frame. The wrap test
// reads these entries to learn whether the wrap happened before or after the schedule call.
std::vector<int> ScheduleCounters;  // the boss's counter as each schedule call saw it
// UseScene places this record into the row instead of the scene's own boss, so tests can set hp
// and attackCounter and read them after a frame. SetUp resets it to a fresh record with hp 1000.
BossRecord TestBoss;
// It stays null until UseScene runs, and SmallEnemies, BulletStreams and DrawBoss all dereference
// it. Those routines are therefore only reached through a row that UseScene has prepared.
const StageRow* CurrentRow = nullptr;

// The macro stringizes its argument, so each log entry is exactly the routine's identifier, such
// as "Clear".
#define RECORD(name) \
    void name() { Log.push_back(#name); }
// This is the same as RECORD but for call slots typed as taking an int. The argument is dropped
// and never logged, so two calls that differ only in it look the same in the log.
#define RECORD_INT(name) \
    void name(int) { Log.push_back(#name); }
RECORD(Clear)
RECORD_INT(DrawBombPieces)
RECORD(DrawPlayerShots)
RECORD(DrawPowerUpItem)
RECORD(MovePowerUpItem)
RECORD(SpawnPowerUpItem)
RECORD(UpdateLockOn)
RECORD(DrawPlayer)
RECORD(UpdateLockOrigin)
RECORD(DrawHud)
RECORD(DrawGameOverBanner)
RECORD(CheckContinue)
RECORD(DrawSidePanels)
RECORD(Present)
RECORD(HandleKeyboardInput)
RECORD(HandleJoystickInput)
RECORD(MovePlayer)
RECORD_INT(UpdateBomb)
RECORD_INT(MoveBombPieces)
RECORD(CheckCollisions)
RECORD(CheckEndOfPlay)
RECORD(MainLayer)
RECORD(SecondLayer)
RECORD(MoveBoss)
RECORD(DestroyBoss)
RECORD_INT(DrawHoming1)
RECORD_INT(MoveHoming1)
RECORD_INT(DrawHoming2)
RECORD_INT(MoveHoming2)
#undef RECORD
#undef RECORD_INT

void PlayMusic(const char* file, int loop) { Log.push_back("Play " + std::string(file) + " " + std::to_string(loop)); }
// The flag is logged so that the order tests can check the frame passes 0, which they expect as
// "SetVSync 0".
void SetVSync(int flag) { Log.push_back("SetVSync " + std::to_string(flag)); }
// The milliseconds are part of the entry; scene 9 expects "Sleep 0" right after "Present".
void Sleep(uint32_t ms) { Log.push_back("Sleep " + std::to_string(ms)); }
// The entry carries the boss number the frame passed. The order test builds its expectation from
// the row's bossNumber by filling in the '?' of "Schedule ?".
void Schedule(int boss) {
    Log.push_back("Schedule " + std::to_string(boss));
    // The counter is read at call time, so a wrap the frame applies afterwards is not seen here.
    // The wrap test depends on exactly that.
    ScheduleCounters.push_back(TestBoss.attackCounter);
}
// Whether two lists are the same array, not only equal.
template <class T>
bool Same(std::span<const T> a, std::span<const T> b) {
    // Identity, not contents: two arrays with equal elements at different addresses count as
    // different. A frame that handed on a copy would therefore log the "(not the row's)" marker.
    return a.data() == b.data() && a.size() == b.size();
}
// The blocks log their name, marked when the frame handed them lists other than its row's own.
void SmallEnemies(std::span<const StageStep> steps) {
    // CurrentRow is the very row_ object passed to RunStageFrame, so a match means the frame
    // passed that row's own smallEnemies list.
    Log.push_back(Same(steps, CurrentRow->smallEnemies) ? "SmallEnemies" : "SmallEnemies (not the row's)");
}
void BulletStreams(std::span<const StageStep> steps) {
    Log.push_back(Same(steps, CurrentRow->streams) ? "BulletStreams" : "BulletStreams (not the row's)");
}
// The patterns log the stage whose lists they were handed, 0 for lists of no stage.
int StageOf(const BossPatternLists& given) {
    // Scenes are tried from the first stage scene up, and a scene matches only if all three
    // pattern lists and the extra moves are the identical arrays. The first such scene wins.
    for (int scene = kFirstStageScene; scene <= kLastStageScene; ++scene) {
        const BossPatternLists& own = StageRowOf(scene)->bossPatterns;
        if (Same(own.lists[0], given.lists[0]) && Same(own.lists[1], given.lists[1]) &&
            Same(own.lists[2], given.lists[2]) && Same(own.extraMoves, given.extraMoves))
            return scene;
    }
    // The result 0 means no stage row owns the lists; no case in this file expects "Patterns 0".
    return 0;
}
// The order test expects "Patterns" followed by the scene number, because its '?' replacement uses
// the scene for entries that begin with 'P'.
void Patterns(const BossPatternLists& lists) { Log.push_back("Patterns " + std::to_string(StageOf(lists))); }
// The boss's draw ends by calling its destruction routine, as the real ones do.
void DrawBoss() {
    // The destruction routine is called through the row, and UseScene set that routine to the
    // recording DestroyBoss. Every boss draw therefore logs "DrawBoss" followed directly by
    // "DestroyBoss". The time-limit test counts that as the first of its destructions.
    Log.push_back("DrawBoss");
    CurrentRow->destroyBoss();
}

// Aggregate initialisation fills StageFrameCalls strictly by position, so each routine must stand
// at its field's place. A routine put in the wrong place would be logged under another slot's
// turn.
constexpr StageFrameCalls kRecordingCalls = {
    PlayMusic,       Clear,       DrawBombPieces,     DrawPlayerShots, DrawPowerUpItem,     MovePowerUpItem,
    SpawnPowerUpItem, UpdateLockOn, SmallEnemies,      DrawPlayer,      Schedule,            Patterns,
    BulletStreams,   UpdateLockOrigin,
    DrawHud,         DrawGameOverBanner, CheckContinue, DrawSidePanels, SetVSync,            Present,
    Sleep,           HandleKeyboardInput, HandleJoystickInput, MovePlayer, UpdateBomb,        MoveBombPieces,
    CheckCollisions, CheckEndOfPlay,
};

// Two sets stand in for a scene's homing list. The log then shows "DrawHoming1" and "DrawHoming2"
// in the drawing part and "MoveHoming1" and "MoveHoming2" in the moving part.
constexpr HomingSetCalls kRecordingHoming[] = {{DrawHoming1, MoveHoming1}, {DrawHoming2, MoveHoming2}};

class StageFrameTest : public testing::Test {
protected:
    void SetUp() override {
        // The assignments after this call override whatever it leaves in the globals each test
        // depends on, so they must come after it.
        StartPlayState(0);
        // Every frame in these tests goes through the recording table; TearDown puts the real
        // kStageFrameCalls back.
        FrameCalls = kRecordingCalls;
        Log.clear();
        ScheduleCounters.clear();
        FirstFrameFlag = 0;
        LastKey = 0;
        TestBoss = BossRecord{};
        TestBoss.hp = 1000;
        // The restart test arms this slot with SetWait and then expects WaitArmed to show it
        // disarmed, so each test starts from this reset.
        kuSystem::InitWait(kGameOverWaitSlot);
    }
    void TearDown() override {
        FrameCalls = kStageFrameCalls;
        // The test switch test sets ShipCannotDie and leaves it set, so it is cleared here for the
        // tests that follow.
        ShipCannotDie = 0;
    }

    // The scene's row with recording routines in place of its own.
    void UseScene(int scene) {
        // The shared table entry is copied, so the substitutions below never alter the rows that
        // StageRowsTest reads through StageRowOf.
        row_ = *StageRowOf(scene);
        row_.layers[0] = MainLayer;
        row_.layers[1] = SecondLayer;
        row_.homingSets = kRecordingHoming;
        // The boss's hp and attack counter become the fixture's, which lets the boss tests drive
        // the gate, the wrap and the time limit.
        row_.boss = &TestBoss;
        row_.moveBoss = MoveBoss;
        row_.drawBoss = DrawBoss;
        row_.destroyBoss = DestroyBoss;
        // This must point at row_, the same object FrameAt passes, or the identity checks in
        // SmallEnemies and BulletStreams would log the marker.
        CurrentRow = &row_;
    }

    // One frame at clock `clock` that does not move the clock.
    std::vector<std::string> FrameAt(float clock) {
        StageClock = clock;
        // The log is cleared after the clock is set and before the frame runs, so the returned
        // list holds only this frame's calls.
        Log.clear();
        RunStageFrame(row_);
        return Log;
    }

    int Count(const std::string& name) const {
        int n = 0;
        // Each exact match adds 1 through the bool-to-int conversion, so "Schedule 1" must equal
        // the whole entry, not just its start.
        for (const std::string& call : Log) n += call == name;
        return n;
    }

    StageRow row_{};
};

// ---- Order ----------------------------------------------------------------------------------------

TEST_F(StageFrameTest, AFrameCallsEveryStepInItsOrder) {
    // This is the tail every non-nine scene shares, from the lock-on update to the end-of-play
    // check. "Patterns ?" is filled in with the scene number later.
    const std::vector<std::string> after = {
        "UpdateLockOn",   "DrawHoming1",    "DrawHoming2",         "DrawPlayer",          "Patterns ?",
        "BulletStreams",  "UpdateLockOrigin", "DrawHud",           "DrawGameOverBanner",  "CheckContinue",
        "SetVSync 0",     "Present",        "HandleKeyboardInput", "HandleJoystickInput", "MovePlayer",
        "UpdateBomb",     "MoveBombPieces", "CheckCollisions",     "MoveHoming1",         "MoveHoming2",
        "CheckEndOfPlay"};
    // The full expected frame is built as: optional music with loop flag 1, a fixed head, the two
    // item calls in the scene's order, an optional spawn, then the shared tail.
    auto expected = [&after](int scene, const std::string& music, bool spawn, bool itemMovedFirst) {
        std::vector<std::string> calls;
        if (!music.empty()) calls.push_back("Play " + music + " 1");
        for (const char* c : {"Clear", "MainLayer", "SecondLayer", "DrawBombPieces", "MoveBoss", "DrawBoss",
                              "DestroyBoss", "Schedule ?", "DrawPlayerShots", "SmallEnemies"})
            calls.push_back(c);
        // Only scene 4 moves the item before drawing it, so the pair swaps when itemMovedFirst is
        // true.
        calls.push_back(itemMovedFirst ? "MovePowerUpItem" : "DrawPowerUpItem");
        calls.push_back(itemMovedFirst ? "DrawPowerUpItem" : "MovePowerUpItem");
        if (spawn) calls.push_back("SpawnPowerUpItem");
        calls.insert(calls.end(), after.begin(), after.end());
        // Entries beginning with 'P' take the scene digit and the others take the row's
        // bossNumber. For scene 3 this gives "Patterns 3" and "Schedule " followed by scene 3's
        // boss number. A single character can only hold 0 to 9.
        for (std::string& c : calls)
            if (c.back() == '?') c.back() = static_cast<char>('0' + (c[0] == 'P' ? scene : StageRowOf(scene)->bossNumber));
        return calls;
    };
    struct Case {
        int scene;
        const char* music;
        float clock;   // in the boss window, and for the first three in the fifth item window
        bool spawn;
    };
    // No case expects a spawn or side panels, and each expects music, because FirstFrameFlag is
    // set below.
    const Case cases[] = {
        {2, "KVTN1.MID", 1000, false},  // scene 2's fifth window ends at 1000, below its boss window
        {3, "KVTN2.MID", 1061, false},
        {4, "KVTN3.MID", 1050.5f, false},
        {5, "KVTN4.MID", 1301, false},
        {8, "KVTN7.MID", 1261, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene);
        UseScene(c.scene);
        FirstFrameFlag = 1;
        // With hp 1 the boss is below every gate and above 0, so the schedule call appears in the
        // expected head.
        TestBoss.hp = 1;  // damaged: the schedule runs
        // The bomb flag is raised so that the frame's update of the bomb is part of the expected
        // tail.
        BombActive = 1;
        PlayerAlive = 1;
        InputBlocked = 0;
        // Scene 2's listed 1000 lies at or below its boss window's start of 1100, which would drop
        // MoveBoss and DrawBoss from the log. 1100.5 is inside that window and past the item
        // window that ends at 1000.
        const float clock = c.scene == 2 ? 1100.5f : c.clock;
        StageClock = clock;
        Log.clear();
        RunStageFrame(row_);
        // The first frame blocks the input of every stage but the first.
        // Past 16 on the clock the block of a first frame lifts in that same frame.
        EXPECT_EQ(Log, expected(c.scene, c.music, c.spawn, c.scene == 4));
    }
}

TEST_F(StageFrameTest, SceneNineDrawsPatternsEarlyPanelsLateAndSleepsButPlaysNothingAndPlacesNoOrigin) {
    UseScene(9);
    FirstFrameFlag = 1;
    InputBlocked = 1;
    // No music is expected because scene 9's row has none. No boss calls are expected because 500
    // is below its boss window of 1800, and no lock-origin call because scene 9 places none. The
    // input handlers are expected even though InputBlocked started at 1.
    const std::vector<std::string> calls = FrameAt(500);
    const std::vector<std::string> expected = {
        "Clear",          "MainLayer",          "SecondLayer",    "DrawBombPieces", "DrawPlayerShots",
        "Patterns 9",     "SmallEnemies",       "DrawPowerUpItem", "MovePowerUpItem", "SpawnPowerUpItem",
        "UpdateLockOn",   "DrawHoming1",        "DrawHoming2",    "DrawPlayer",     "BulletStreams",
        "DrawHud",        "DrawGameOverBanner", "CheckContinue",  "DrawSidePanels", "SetVSync 0",
        "Present",        "Sleep 0",            "HandleKeyboardInput", "HandleJoystickInput", "MovePlayer",     "MoveBombPieces", "CheckCollisions",
        "MoveHoming1",    "MoveHoming2",        "CheckEndOfPlay"};
    EXPECT_EQ(calls, expected);
}

TEST_F(StageFrameTest, TheStarStreakBackdropLeavesTheLayersOut) {
    UseScene(2);
    // The fixture's TearDown does not restore this global, so the test clears it itself at the
    // end. EXPECT_EQ keeps running after a failure, so the reset still happens.
    StreakBackdropMode = 1;
    FrameAt(10);
    EXPECT_EQ(Count("MainLayer") + Count("SecondLayer"), 0);
    StreakBackdropMode = 0;
}

TEST_F(StageFrameTest, TheItemWindowsSpawnWithInclusiveBounds) {
    struct Case {
        int scene;
        float clock;
        bool spawn;
    };
    // Both ends of each window spawn. In scene 2, 100 and 150 spawn while 99.9 and 150.1 do not.
    // Scene 3 has no window at 950, where scene 2 does, and its fifth window runs from 1000 to
    // 1050.
    const Case cases[] = {
        {2, 99.9f, false}, {2, 100, true}, {2, 150, true}, {2, 150.1f, false}, {2, 300, true}, {2, 550, true},
        {2, 800, true},    {2, 850, true}, {2, 950, true}, {2, 1000, true},   {2, 1000.1f, false},
        {3, 950, false},   {3, 1000, true}, {3, 1050, true}, {3, 1050.1f, false}, {8, 1025, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << " at " << c.clock);
        UseScene(c.scene);
        FrameAt(c.clock);
        EXPECT_EQ(Count("SpawnPowerUpItem"), c.spawn ? 1 : 0);
    }
}

// ---- Constants ----------------------------------------------------------------------------------

TEST(StageRowsTest, EachSceneHasItsConstants) {
    // The fields hold only each window's end. The row's fifth item window starts 50 earlier, and
    // its boss window and time limit both end at limit plus 100. Scene 2, for example, has a fifth
    // window of 950 to 1000, a boss window of 1100 to 10100, and a time limit of 10000 to 10100.
    struct Expected {
        int scene;
        const char* music;
        float rate;
        void (*mainLayer)();
        float fifthTo;
        int bombs;
        BossRecord* boss;
        void (*destroy)();
        float windowFrom, gate;
        int wrapAt, wrapTo;
        float limit;
    };
    const Expected rows[] = {
        {2, "KVTN1.MID", 20, ScrollBack3P, 1000, 5, &Boss1, DestroyBoss1, 1100, 510, 1111, 10, 10000},
        {3, "KVTN2.MID", 18, ScrollBack1P, 1050, 5, &Boss7, DestroyBoss7, 1060, 980, 1300, 0, 11000},
        {4, "KVTN3.MID", 20, ScrollBack1P, 1050, 5, &Boss2, DestroyBoss2, 1050, 590, 1100, 0, 11000},
        {5, "KVTN4.MID", 16, ScrollBack1P, 1050, 5, &Boss4, DestroyBoss4, 1300, 780, 1200, 0, 11000},
        {6, "KVTN5.MID", 14, ScrollBack4P, 1050, 5, &Boss5, DestroyBoss5, 1300, 980, 1000, 0, 11000},
        {7, "KVTN6.MID", 13, ScrollBack4P, 1050, 5, &Boss6, DestroyBoss6, 1250, 1380, 1610, 0, 11000},
        {8, "KVTN7.MID", 20, ScrollBack7P, 1050, 3, &Boss3, DestroyBoss3, 1260, 1480, 1100, 100, 11000},
        {9, nullptr, 20, ScrollBack1P, 1050, 5, &Boss8, DestroyBoss8, 1800, 1200, 1220, 0, 11000},
    };
    for (const Expected& e : rows) {
        SCOPED_TRACE(testing::Message() << "scene " << e.scene);
        const StageRow& row = *StageRowOf(e.scene);
        EXPECT_EQ(row.scene, e.scene);
        // Scene 9 has no music, which is why its frame logs no "Play" entry.
        if (e.music)
            EXPECT_STREQ(row.music, e.music);
        else
            EXPECT_EQ(row.music, nullptr);
        EXPECT_EQ(row.clockRate, e.rate);
        EXPECT_EQ(row.layers[0], e.mainLayer);
        EXPECT_EQ(row.layers[1], ScrollBack2P);
        EXPECT_EQ(row.fifthItemFrom, e.fifthTo - 50);
        EXPECT_EQ(row.fifthItemTo, e.fifthTo);
        EXPECT_EQ(row.bombsAfterContinue, e.bombs);
        EXPECT_EQ(row.boss, e.boss);
        EXPECT_EQ(row.destroyBoss, e.destroy);
        EXPECT_EQ(row.bossWindowFrom, e.windowFrom);
        EXPECT_EQ(row.bossWindowTo, e.limit + 100);
        EXPECT_EQ(row.attackGate, e.gate);
        EXPECT_EQ(row.counterWrapAt, e.wrapAt);
        EXPECT_EQ(row.counterWrapTo, e.wrapTo);
        EXPECT_EQ(row.timeLimitFrom, e.limit);
        EXPECT_EQ(row.timeLimitTo, e.limit + 100);
        // Only the first stage keeps its opening open to the controls and restarts on R; only scene
        // 4 moves the item first; only scene 9 is laid out differently.
        EXPECT_EQ(row.clearsPromptAtStart, e.scene == 2);
        EXPECT_EQ(row.blocksInputUntilClock, e.scene != 2);
        EXPECT_EQ(row.restartKey, e.scene == 2);
        EXPECT_EQ(row.itemMovesBeforeDraw, e.scene == 4);
        EXPECT_EQ(row.patternsAfterShots, e.scene == 9);
        EXPECT_EQ(row.drawsSidePanels, e.scene == 9);
        EXPECT_EQ(row.sleepsAfterPresent, e.scene == 9);
        EXPECT_EQ(row.placesLockOrigin, e.scene != 9);
    }
    // The table covers only scenes 2 to 9; the scenes on either side get null.
    EXPECT_EQ(StageRowOf(1), nullptr);
    EXPECT_EQ(StageRowOf(10), nullptr);
}

// Scenes 2 and 7 start with the B and C sets, and scenes 8 and 9 stop after V without AG to AJ.
// Scenes 3 and 8 carry sets for bosses 3 and 7, in opposite orders.
TEST(StageRowsTest, EachSceneDrawsAndMovesItsHomingSetsInOrder) {
    using Draw = void (*)(int);
    const std::vector<Draw> jToV = {DrawHomingJ, DrawHomingK, DrawHomingM, DrawHomingN, DrawHomingS, DrawHomingV};
    std::vector<Draw> jToAJ = jToV;
    jToAJ.insert(jToAJ.end(), {DrawHomingAG, DrawHomingAH, DrawHomingAI, DrawHomingAJ});
    auto join = [](std::vector<Draw> a, std::vector<Draw> b, std::vector<Draw> c) {
        a.insert(a.end(), b.begin(), b.end());
        a.insert(a.end(), c.begin(), c.end());
        return a;
    };
    const std::vector<Draw> bc = {DrawHomingB, DrawHomingC};
    const std::vector<std::vector<Draw>> expected = {
        join(bc, jToAJ, {DrawHomingBoss1Left, DrawHomingBoss1Right}),
        join({}, jToAJ, {DrawHomingBoss3Left, DrawHomingBoss3Right, DrawHomingBoss7Left, DrawHomingBoss7Right}),
        join({}, jToAJ, {DrawHomingBoss2Left, DrawHomingBoss2Right}),
        join({}, jToAJ, {DrawHomingBoss4Left, DrawHomingBoss4Right}),
        join({}, jToAJ, {DrawHomingBoss5Left, DrawHomingBoss5Right}),
        join(bc, jToAJ, {DrawHomingBoss6Left, DrawHomingBoss6Right}),
        join({}, jToV, {DrawHomingBoss7Left, DrawHomingBoss7Right, DrawHomingBoss3Left, DrawHomingBoss3Right}),
        join({}, jToV, {DrawHomingBoss8Left, DrawHomingBoss8Right}),
    };
    // expected is indexed by scene minus 2, so scene 2 reads entry 0 and scene 9 reads entry 7.
    for (int scene = 2; scene <= 9; ++scene) {
        SCOPED_TRACE(testing::Message() << "scene " << scene);
        const StageRow& row = *StageRowOf(scene);
        std::vector<Draw> draws;
        for (const HomingSetCalls& set : row.homingSets) draws.push_back(set.draw);
        EXPECT_EQ(draws, expected[scene - 2]);
        // Each set's mover belongs to its draw: the set of boss 1's right side moves with it.
        EXPECT_EQ(row.homingSets.back().move == MoveHomingBoss1Right, scene == 2);
    }
}

// ---- Paused frame and the continue answer ---------------------------------------------------------

TEST_F(StageFrameTest, APausedFrameDrawsAndMovesNothing) {
    UseScene(3);
    GamePaused = 1;
    LastKey = 'Q';
    // A paused frame makes no call, leaves the clock where it was set and leaves the key unread.
    EXPECT_TRUE(FrameAt(500).empty());
    EXPECT_EQ(StageClock, 500);
    EXPECT_EQ(LastKey, 'Q');
    EXPECT_EQ(GamePaused, 1);
}

TEST_F(StageFrameTest, TheContinueAnswer) {
    struct Case {
        int scene;
        int key;
        int paused, prompt, declined, bombs, lives, score, alive, invincible, blocked;
    };
    // Y restores the row's bomb count, which is 5 in scene 2 and 3 in scene 8, sets lives to 111
    // and zeroes the score. It also unpauses and clears the prompt, and makes the ship alive,
    // invincible and unblocked. N unpauses but keeps the prompt and marks the continue as
    // declined.
    const Case cases[] = {
        {2, 'Y', 0, 0, 0, 5, 111, 0, 1, 1, 0},
        {8, 'Y', 0, 0, 0, 3, 111, 0, 1, 1, 0},
        {2, 'N', 0, 1, 1, 2, 0, 4321, 0, 0, 1},  // the prompt flag stays: the pause key stays locked
        {2, 'R', 1, 1, 0, 2, 0, 4321, 0, 0, 1},  // any other key waits on
        {2, 0, 1, 1, 0, 2, 0, 4321, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << " key " << c.key);
        UseScene(c.scene);
        GamePaused = 1;
        ContinuePrompt = 1;
        ContinueDeclined = 0;
        Bombs = 2;
        Lives = 0;
        Score = 4321;
        PlayerAlive = 0;
        PlayerInvincible = 0;
        InputBlocked = 1;
        LastKey = c.key;
        // Even the frame that answers Y makes no call, so drawing resumes only on the next frame.
        EXPECT_TRUE(FrameAt(700).empty());
        EXPECT_EQ(GamePaused, c.paused);
        EXPECT_EQ(ContinuePrompt, c.prompt);
        EXPECT_EQ(ContinueDeclined, c.declined);
        EXPECT_EQ(Bombs, c.bombs);
        EXPECT_EQ(Lives, c.lives);
        EXPECT_EQ(Score, c.score);
        EXPECT_EQ(PlayerAlive, c.alive);
        EXPECT_EQ(PlayerInvincible, c.invincible);
        EXPECT_EQ(InputBlocked, c.blocked);
        EXPECT_EQ(StageClock, 700);
        EXPECT_EQ(LastKey, c.key);
    }
    // Without the prompt, Y does nothing to a pause the S key made.
    GamePaused = 1;
    ContinuePrompt = 0;
    LastKey = 'Y';
    FrameAt(700);
    EXPECT_EQ(GamePaused, 1);
}

TEST_F(StageFrameTest, TheFirstStageClearsThePromptOnItsFirstFrameAndOthersDoNot) {
    for (int scene : {2, 3}) {
        SCOPED_TRACE(testing::Message() << "scene " << scene);
        UseScene(scene);
        FirstFrameFlag = 1;
        GamePaused = 1;
        ContinuePrompt = 1;
        ContinueDeclined = 1;
        // At clock 0 scene 3 stays paused, so its frame stops right after starting the music.
        const std::vector<std::string> calls = FrameAt(0);
        EXPECT_EQ(GamePaused, scene == 2 ? 0 : 1);
        EXPECT_EQ(ContinuePrompt, scene == 2 ? 0 : 1);
        EXPECT_EQ(ContinueDeclined, scene == 2 ? 0 : 1);
        // The music starts even in a frame that then pauses.
        ASSERT_FALSE(calls.empty());
        // Calling rfind with position 0 is a prefix test: it returns 0 only if the entry starts
        // with "Play ".
        EXPECT_EQ(calls[0].rfind("Play ", 0), 0u);
    }
}

// ---- Clock and input block ------------------------------------------------------------------------

TEST_F(StageFrameTest, TheClockAdvancesByTheStageRateTimesTheFrameTime) {
    // These rates mirror the clockRate column of the constants test, in scene order from 2 to 9.
    const float rates[] = {20, 18, 20, 16, 14, 13, 20, 20};
    for (int scene = 2; scene <= 9; ++scene) {
        UseScene(scene);
        StageClock = 100;
        // The rate is per second of frame time; for scene 3 this gives 100 + 18 × 0.25 = 104.5.
        FrameSeconds = 0.25f;
        RunStageFrame(row_);
        EXPECT_FLOAT_EQ(StageClock, 100 + rates[scene - 2] * 0.25f) << "scene " << scene;
    }
}

TEST_F(StageFrameTest, TheOpeningBlockLiftsAtSixteenButNotDuringTheContinueOrTheGameOver) {
    UseScene(3);  // 18 units a second
    FirstFrameFlag = 1;
    FrameSeconds = 0.5f;
    StageClock = 0;
    // 18 units × 0.5 seconds moves the clock from 0 to 9, still below 16, so the input stays out.
    RunStageFrame(row_);  // 9
    EXPECT_EQ(InputBlocked, 1);
    EXPECT_EQ(Count("HandleKeyboardInput"), 0);
    FirstFrameFlag = 0;
    // Starting at 6.9 leaves the clock at 15.9 after the step of 9, so the check uses the advanced
    // clock.
    StageClock = 15.9f - 9;
    Log.clear();
    RunStageFrame(row_);  // 15.9
    EXPECT_EQ(InputBlocked, 1);
    // 7 + 9 reaches exactly 16 and lifts the block, and the input handlers run in that same frame.
    // The bound is inclusive.
    StageClock = 16 - 9;
    Log.clear();
    RunStageFrame(row_);  // exactly 16
    EXPECT_EQ(InputBlocked, 0);
    EXPECT_EQ(Count("HandleKeyboardInput"), 1);
    EXPECT_EQ(Count("HandleJoystickInput"), 1);

    // Any later block lifts on the next frame, but not the continue's or the game over's.
    struct Case {
        int prompt, gameOver, unblocked;
    };
    // The block lifts only when neither the continue prompt nor the game over is set; the other
    // three combinations keep it. The last case leaves GameOver at 1.
    for (const Case& c : {Case{0, 0, 1}, Case{1, 0, 0}, Case{1, 1, 0}, Case{0, 1, 0}}) {
        ContinuePrompt = c.prompt;
        GameOver = c.gameOver;
        InputBlocked = 1;
        PlayerAlive = 1;
        Log.clear();
        FrameAt(500);
        EXPECT_EQ(InputBlocked, c.unblocked ? 0 : 1) << c.prompt << c.gameOver;
        EXPECT_EQ(Count("HandleJoystickInput"), c.unblocked);
    }
}

// Scene 2 does not block input until a clock time, so a block set by hand at clock 500 stays.
TEST_F(StageFrameTest, TheFirstStageNeverBlocksByItselfNorLiftsByTheClock) {
    UseScene(2);
    FirstFrameFlag = 1;
    InputBlocked = 0;
    FrameAt(0);
    EXPECT_EQ(InputBlocked, 0);
    FirstFrameFlag = 0;
    InputBlocked = 1;
    FrameAt(500);
    EXPECT_EQ(InputBlocked, 1);
}

TEST_F(StageFrameTest, TheInputWaitsForALivingShip) {
    UseScene(2);
    PlayerAlive = 0;
    // A dead ship gets no input handling, yet MovePlayer still runs once.
    FrameAt(500);
    EXPECT_EQ(Count("HandleKeyboardInput"), 0);
    EXPECT_EQ(Count("MovePlayer"), 1);
}

// ---- Boss -----------------------------------------------------------------------------------------

TEST_F(StageFrameTest, TheBossWindowIsOpenAtBothEnds) {
    struct Case {
        int scene;
        float clock;
        bool inWindow;
    };
    // The window excludes both ends: in scene 2, 1100 and 10100 stay out while 1100.01 and 10099.9
    // are in. Each frame inside the window raises the attack counter from 0 to 1.
    const Case cases[] = {
        {2, 1100, false}, {2, 1100.01f, true}, {2, 10099.9f, true}, {2, 10100, false},
        {3, 1060, false}, {3, 1060.5f, true},  {3, 11099.9f, true}, {3, 11100, false},
        {9, 1800, false}, {9, 1800.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << " at " << c.clock);
        UseScene(c.scene);
        TestBoss.hp = 1;
        TestBoss.attackCounter = 0;
        FrameAt(c.clock);
        EXPECT_EQ(Count("MoveBoss"), c.inWindow ? 1 : 0);
        EXPECT_EQ(Count("DrawBoss"), c.inWindow ? 1 : 0);
        EXPECT_EQ(TestBoss.attackCounter, c.inWindow ? 1 : 0);
    }
}

TEST_F(StageFrameTest, TheBossAttacksOnlyWhileDamagedAndAlive) {
    UseScene(2);  // gate 510
    // Attacks need 0 < hp < gate, so with scene 2's gate of 510 the value 510 itself does not
    // attack, and 509.9 does. At 2000 the clock is inside the boss window.
    for (float hp : {520.0f, 510.0f, 509.9f, 1.0f, 0.0f, -5.0f}) {
        TestBoss.hp = hp;
        TestBoss.attackCounter = 40;
        FrameAt(2000);
        const bool attacks = hp > 0 && hp < 510;
        EXPECT_EQ(Count("Schedule 1"), attacks ? 1 : 0) << hp;
        EXPECT_EQ(TestBoss.attackCounter, attacks ? 41 : 40) << hp;
    }
}

TEST_F(StageFrameTest, TheCounterWrapsAfterTheScheduleHasSeenIt) {
    struct Case {
        int scene, wrapAt, wrapTo;
    };
    for (const Case& c : {Case{2, 1111, 10}, Case{8, 1100, 100}, Case{5, 1200, 0}}) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene);
        UseScene(c.scene);
        TestBoss.hp = 1;
        TestBoss.attackCounter = 0;
        ScheduleCounters.clear();
        // For scene 2 this is 1111 + 1101 = 2212 frames. The schedule sees 1 to 1111, the counter
        // wraps to 10, the next frame shows 11, and the last frame shows 1111 again before the
        // final wrap to 10.
        const int frames = c.wrapAt + (c.wrapAt - c.wrapTo);  // the first cycle and one more
        for (int i = 0; i < frames; ++i) FrameAt(2000);
        ASSERT_EQ(static_cast<int>(ScheduleCounters.size()), frames);
        EXPECT_EQ(ScheduleCounters.front(), 1);
        // The counter rises before the schedule call and wraps after it, so the call sees wrapAt
        // itself and never wrapTo.
        EXPECT_EQ(ScheduleCounters[c.wrapAt - 1], c.wrapAt);
        EXPECT_EQ(ScheduleCounters[c.wrapAt], c.wrapTo + 1);
        EXPECT_EQ(ScheduleCounters.back(), c.wrapAt);
        EXPECT_EQ(TestBoss.attackCounter, c.wrapTo);
    }
}

TEST_F(StageFrameTest, TheTimeLimitDestroysTheBossASecondTimeEachFrameUntilTheWindowCloses) {
    struct Case {
        int scene;
        float clock;
        int destructions;  // the draw's own, and the time limit's
    };
    // The limit starts inclusively at 10000 in scene 2 and adds a second destruction per frame. At
    // 10100 the boss window is closed, so neither the draw nor the limit destroys anything.
    const Case cases[] = {
        {2, 9999.9f, 1}, {2, 10000, 2}, {2, 10099.9f, 2}, {2, 10100, 0},
        {3, 10999.9f, 1}, {3, 11000, 2}, {7, 11050, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << " at " << c.clock);
        UseScene(c.scene);
        TestBoss.hp = 300;
        FrameAt(c.clock);
        EXPECT_EQ(Count("DestroyBoss"), c.destructions);
        // The recording DestroyBoss leaves hp alone, so an hp of 0 here means the frame itself
        // cleared it on the time limit.
        EXPECT_EQ(TestBoss.hp, c.destructions == 2 ? 0.0f : 300.0f);
    }
}

// ---- Restart key ----------------------------------------------------------------------------------

TEST_F(StageFrameTest, RInTheFirstStageRestartsItAsAReplayEvenDuringTheGameOverWait) {
    UseScene(2);
    SceneNumber = 2;
    PreviousScene = 2;
    GameLevel = 2;
    ExtraMode = 1;
    ReplayMode = 0;
    PlayerReplayIndex = 400;
    ReplayIndex = 900;
    GameOver = 1;
    ContinueDeclined = 1;
    // The game-over wait is armed here so the test can check that the restart disarms it.
    kuSystem::SetWait(kGameOverWaitSlot, 9000);
    LastKey = 'R';
    // Scene 2 restarts on R as a replay: replay indices go to 0, level to 1, extra mode and game
    // over are cleared, and the key is consumed. PreviousScene goes to 0 while the scene number
    // stays 2.
    FrameAt(500);
    EXPECT_EQ(ReplayMode, 1);
    EXPECT_EQ(PlayerReplayIndex, 0);
    EXPECT_EQ(ReplayIndex, 0);
    EXPECT_EQ(GameLevel, 1);
    EXPECT_EQ(ExtraMode, 0);
    EXPECT_EQ(GameOver, 0);
    EXPECT_EQ(LastKey, 0);
    EXPECT_EQ(SceneNumber, 2);
    EXPECT_EQ(PreviousScene, 0);
    EXPECT_EQ(TransitionState.step, 26);
    // The transition step is reset so that the scene 3 half of the test starts without it.
    TransitionState.step = 0;
    // The game-over wait no longer ends the replay on its way.
    EXPECT_EQ(WaitArmed[kGameOverWaitSlot], 0);

    UseScene(3);
    GameLevel = 2;
    LastKey = 'R';
    // Scene 3 has no restart key, so R leaves the level at 2 and is not consumed.
    FrameAt(500);
    EXPECT_EQ(GameLevel, 2);
    EXPECT_EQ(LastKey, 'R');
}

// ---- The test switch ------------------------------------------------------------------------------

void KillTheShip(std::span<const StageStep>) {
    // The entry keeps the name "BulletStreams" so that only its side effect differs: the ship dies
    // in the middle of the frame.
    Log.push_back("BulletStreams");
    PlayerAlive = 0;
}

TEST_F(StageFrameTest, AShipThatCannotDieIsAliveAgainBeforeTheControlsButOnlyIfItWasAlive) {
    UseScene(2);
    // The fixture's table is changed for this test alone; TearDown puts back the real table.
    FrameCalls.runBulletStreams = KillTheShip;
    for (int god : {0, 1}) {
        for (int alive : {0, 1}) {
            ShipCannotDie = god;
            PlayerAlive = alive;
            FrameAt(500);
            // The ship comes back only if the switch is on and it was alive when the frame began.
            // A ship that was already dead stays dead, and then gets no input.
            EXPECT_EQ(PlayerAlive, god && alive ? 1 : 0) << god << alive;
            EXPECT_EQ(Count("HandleKeyboardInput"), god && alive ? 1 : 0) << god << alive;
        }
    }
}

}  // namespace
