// The two game-state resets: every object array dirtied with garbage must come back parked, with its
// fixed record count, and the per-stage state must restart while what belongs to the game carries
// over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <ctime>
#include <limits>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/system.h"
#include "state/background.h"
#include "state/boss_inventory.h"
#include "state/homing_inventory.h"
#include "state/homing_records.h"
#include "state/player.h"
#include "state/reset.h"
#include "state/state.h"
#include "state/zako_bullets.h"
#include "state/zako_inventory.h"
#include "state/zako_records.h"

namespace {

// Marks an offset that a record type lacks. It is larger than any record, so the word loop in the
// player test never meets it as a real offset.
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
// The angle the resets must leave in angle or heading fields: -3 degrees in radians, computed in
// double and rounded once to float. It is compared with exact equality, so the reset must produce
// this very float.
constexpr float kMinusThreeDegrees = static_cast<float>(-3.0 * 3.14159265358979323846 / 180.0);
// Any byte pattern that no reset writes: as a float it is about 1.5e16, as an int 1515870810.
constexpr unsigned char kGarbage = 0x5A;
// The garbage byte repeated over a whole word. Tests compare a field against it to show that a
// reset left the field untouched.
constexpr int32_t kGarbageWord = 0x5A5A5A5A;

// A type-erased view of one global record array, so tables of arrays of different record types can
// share one set of checks. Fields a record type lacks stay at kNone.
struct RecordArray {
    // Label used in failure messages, for example a zako name or PlayerShots[3].
    std::string name;
    // Start of the first record; record i begins at base + i * stride bytes.
    unsigned char* base = nullptr;
    std::size_t stride = 0;
    int count = 0;
    // Set when the record's x is int32_t. X and Y then convert it, so callers compare positions as
    // floats whichever type the record uses.
    bool intPosition = false;
    // Byte offsets of fields within one record. active holds whichever of active, locked or
    // launched the type has.
    std::size_t x = kNone, y = kNone, active = kNone;
    std::size_t vx = kNone, vy = kNone, noHit = kNone, dying = kNone, cycle = kNone;
    std::size_t frame = kNone, timer = kNone, angle = kNone, speed = kNone, dx = kNone, dy = kNone;

    template <class T>
    T Get(int i, std::size_t offset) const {
        T value;
        // Copies the bytes out with memcpy rather than casting the pointer, so the same bytes can
        // be read as int32_t or float whatever the field's declared type.
        std::memcpy(&value, base + static_cast<std::size_t>(i) * stride + offset, sizeof value);
        return value;
    }
    float Float(int i, std::size_t offset) const { return Get<float>(i, offset); }
    int32_t Int(int i, std::size_t offset) const { return Get<int32_t>(i, offset); }
    float X(int i) const { return intPosition ? static_cast<float>(Int(i, x)) : Float(i, x); }
    float Y(int i) const { return intPosition ? static_cast<float>(Int(i, y)) : Float(i, y); }
    // Fills all count records with kGarbage. For a flattened two-dimensional array this covers
    // every run, because count is Runs * N.
    void Dirty() const { std::memset(base, kGarbage, stride * static_cast<std::size_t>(count)); }
};

// Builds a view of count records of type R, finding each field by name at compile time. A
// requires-expression tests whether R has the member, and offsetof records where it sits.
template <class R>
RecordArray Describe(const char* name, R* first, int count) {
    RecordArray a;
    a.name = name;
    a.base = reinterpret_cast<unsigned char*>(first);
    a.stride = sizeof(R);
    a.count = count;
    a.x = offsetof(R, x);
    a.y = offsetof(R, y);
    if constexpr (requires { &R::active; }) a.active = offsetof(R, active);
    // When a type has more than one of active, locked and launched, the later line wins. The same
    // holds for timer and fireTimer, and for the angle and aim fields below.
    if constexpr (requires { &R::locked; }) a.active = offsetof(R, locked);
    if constexpr (requires { &R::launched; }) a.active = offsetof(R, launched);
    // Only an x of exactly int32_t switches the view to integer positions; any other type is read
    // as float.
    if constexpr (std::is_same_v<decltype(R::x), int32_t>) a.intPosition = true;
    if constexpr (requires { &R::vx; }) a.vx = offsetof(R, vx);
    if constexpr (requires { &R::vy; }) a.vy = offsetof(R, vy);
    if constexpr (requires { &R::noHit; }) a.noHit = offsetof(R, noHit);
    if constexpr (requires { &R::dying; }) a.dying = offsetof(R, dying);
    if constexpr (requires { &R::explosionCycle; }) a.cycle = offsetof(R, explosionCycle);
    if constexpr (requires { &R::frame; }) a.frame = offsetof(R, frame);
    if constexpr (requires { &R::timer; }) a.timer = offsetof(R, timer);
    if constexpr (requires { &R::fireTimer; }) a.timer = offsetof(R, fireTimer);
    if constexpr (requires { &R::speed; }) a.speed = offsetof(R, speed);
    // The short aimed shots keep their aim fields over a reset: each fire writes them.
    if constexpr (!std::is_same_v<R, ShortAimedBulletRecord>) {
        if constexpr (requires { &R::angle; }) a.angle = offsetof(R, angle);
        if constexpr (requires { &R::heading; }) a.angle = offsetof(R, heading);
        if constexpr (requires { &R::dx; }) a.dx = offsetof(R, dx);
        if constexpr (requires { &R::dy; }) a.dy = offsetof(R, dy);
        if constexpr (requires { &R::aimDx; }) a.dx = offsetof(R, aimDx);
        if constexpr (requires { &R::aimDy; }) a.dy = offsetof(R, aimDy);
    } else {
        // Speed is also left at kNone for these records, so it goes unchecked even if the type has
        // one.
        a.speed = kNone;
    }
    return a;
}

template <class R, std::size_t N>
RecordArray View(const char* name, R (&records)[N]) {
    // Takes the array by reference, so N comes from its type rather than from any count kept
    // elsewhere.
    return Describe(name, &records[0], static_cast<int>(N));
}

// Runs of records (the columns of L) are checked as one flat array.
template <class R, std::size_t Runs, std::size_t N>
RecordArray View(const char* name, R (&records)[Runs][N]) {
    // For example, a [3][5] array becomes one view of 15 records starting at its first element,
    // since the runs lie back to back.
    return Describe(name, &records[0][0], static_cast<int>(Runs * N));
}

// Stringizes the argument, so the array's own name labels its failures.
#define V(array) View(#array, array)

// ---- The arrays and what the reset leaves in them ---------------------------------------------------

struct SlotRow {
    RecordArray array;
    int count;
    float y;
};

RecordArray SlotsOf(const ZakoTypeRow& row) {
    const std::string name = std::string("Zako") + row.letters;
    // Picks the record type from the row's layout, so the stride and offsets match what the slots
    // hold. The Common layout falls through to ZakoRecord after the switch.
    switch (row.layout) {
    case SlotLayout::J: return Describe(name.c_str(), static_cast<ZakoRecordJ*>(row.slots), row.count);
    case SlotLayout::K: return Describe(name.c_str(), static_cast<ZakoRecordK*>(row.slots), row.count);
    case SlotLayout::Formation:
        return Describe(name.c_str(), static_cast<FormationZakoRecord*>(row.slots), row.count);
    case SlotLayout::Scripted:
        return Describe(name.c_str(), static_cast<ScriptedZakoRecord*>(row.slots), row.count);
    case SlotLayout::Common: break;
    }
    return Describe(name.c_str(), static_cast<ZakoRecord*>(row.slots), row.count);
}

// The inventory's rows, each seen through the test's own view of its record layout.
std::vector<SlotRow> SlotRows() {
    std::vector<SlotRow> rows;
    // resetY is the y at which the reset must park this type's slots.
    for (const ZakoTypeRow& row : ZakoTypes()) rows.push_back({SlotsOf(row), row.count, row.resetY});
    return rows;
}

// frameLimit: the start frame is drawn from 0 to frameLimit (0: always 0). timerCleared: the fire
// timer restarts (the small enemies' plain streams do not use theirs, and the reset leaves it).
struct BulletRow {
    RecordArray array;
    int count;
    int frameLimit;
    bool timerCleared;
};

// Same choice as for the slots: the layout picks the record type, and Plain falls through to
// BulletRecord.
RecordArray RecordsOf(const BulletArrayRow& row) {
    switch (row.layout) {
    case BulletLayout::Aimed: return Describe(row.name, static_cast<AimedBulletRecord*>(row.records), row.count);
    case BulletLayout::ShortAimed:
        return Describe(row.name, static_cast<ShortAimedBulletRecord*>(row.records), row.count);
    case BulletLayout::Ring: return Describe(row.name, static_cast<RingBulletRecord*>(row.records), row.count);
    case BulletLayout::FanJK: return Describe(row.name, static_cast<FanBulletRecordJK*>(row.records), row.count);
    case BulletLayout::Fan: return Describe(row.name, static_cast<FanBulletRecord*>(row.records), row.count);
    case BulletLayout::Plain: break;
    }
    return Describe(row.name, static_cast<BulletRecord*>(row.records), row.count);
}

// One path serves both the small-enemy streams and the boss pattern arrays. Each element is taken
// as a BulletArrayRow.
template <class Row>
std::vector<BulletRow> BulletRows(std::span<const Row> arrays) {
    std::vector<BulletRow> rows;
    for (const BulletArrayRow& row : arrays) {
        const RecordArray a = RecordsOf(row);
        // UpTo9 gives 9, UpTo6 gives 6, and any other kind gives 0, which the checks read as a
        // start frame that must be exactly 0.
        const int limit = row.startFrame == StartFrame::UpTo9 ? 9 : row.startFrame == StartFrame::UpTo6 ? 6 : 0;
        // Plain records use the row's own flag, because some plain streams keep their timer. Every
        // other layout expects its timer cleared whenever the view found a timer field.
        const bool cleared = row.layout == BulletLayout::Plain ? row.timerCleared : a.timer != kNone;
        rows.push_back({a, row.count, limit, cleared});
    }
    return rows;
}

std::vector<BulletRow> SmallEnemyBulletRows() { return BulletRows(ZakoStreams()); }
std::vector<BulletRow> BossBulletRows() { return BulletRows(BossPatternArrays()); }

// Lock markers and homing missiles come in pairs of the same size.
struct HomingRow {
    RecordArray markers;
    RecordArray missiles;
    int count;
};

std::vector<HomingRow> HomingRows() {
    std::vector<HomingRow> rows;
    for (const HomingSetRow& set : HomingSets()) {
        const std::string name = set.name;
        // Describe copies the name into a std::string, so the temporary built here only has to
        // last for the call.
        rows.push_back({Describe((name + "LockMarkers").c_str(), set.markers, set.count),
                        Describe((name + "HomingMissiles").c_str(), set.missiles, set.count), set.count});
    }
    return rows;
}

struct BossCheck {
    const char* name;
    BossRecord* boss;
    float startHp;
    RecordArray bigBlasts;
    RecordArray smallBlasts;
};

// The start hit points are checked against the numbers the stages are balanced for, not the rows.
std::vector<BossCheck> BossRows() {
    // Indexed in the order Bosses() yields its rows, so this table's order must follow the
    // inventory's.
    const float startHp[] = {520, 600, 1500, 800, 1000, 1400, 1000, 1220};
    std::vector<BossCheck> rows;
    int i = 0;
    for (const BossRow& boss : Bosses()) {
        const std::string name = boss.name;
        // Each boss gets views of kBossBigBlasts and kBossSmallBlasts blast records; the boss test
        // checks those counts against 8 and 6.
        rows.push_back({boss.name, boss.record, startHp[i++],
                        Describe((name + "BigBlasts").c_str(), boss.bigBlasts, kBossBigBlasts),
                        Describe((name + "SmallBlasts").c_str(), boss.smallBlasts, kBossSmallBlasts)});
    }
    return rows;
}

// ---- The player's weapons, the death burst and the scenery ------------------------------------------

// restZero: every word of the record but its position and angle comes back 0; otherwise (the shots)
// the steps are left for the next spawn to set.
struct PlayerRow {
    RecordArray array;
    int count;
    bool restZero;
};

// The three effect arrays expect every other word zeroed. Each PlayerShots[k] is viewed as 13
// shots that keep their steps.
std::vector<PlayerRow> PlayerRows() {
    std::vector<PlayerRow> rows = {
        {V(DeathFragments), 80, true},
        {V(BombPieces), 80, true},
        {V(BossParade), 8, true},
    };
    // One row per shot array, labelled by its index.
    for (int k = 0; k < kShotArrays; ++k) {
        const std::string name = "PlayerShots[" + std::to_string(k) + "]";
        rows.push_back({View(name.c_str(), PlayerShots[k]), 13, false});
    }
    return rows;
}

// The layers' strips and the x each reset gives their tiles; the spare overlay, drawn nowhere, is
// the one the two resets leave apart.
struct StripRow {
    const char* name;
    BackTile* tiles;
    float gameStateX;
    float newGameX;
};

std::vector<StripRow> LayerStrips() {
    // Every drawn layer gets x 0 from both resets. Only the spare overlay differs: the stage reset
    // gives it 0 and the new-game reset gives it -500.
    return {
        {"BACK3P", BackgroundStrips[kBack3PStrip], 0, 0},
        {"BACK4P", BackgroundStrips[kBack4PStrip], 0, 0},
        {"BACK5P", BackgroundStrips[kBack5PStrip], 0, 0},
        {"BACK1P", BackgroundStrips[kBack1PStrip], 0, 0},
        {"BACK2P", BackgroundStrips[kBack2PStrip], 0, 0},
        {"BACK6P", BackgroundStrips[kBack6PStrip], 0, 0},
        {"BACK7P", BackgroundStrips[kBack7PStrip], 0, 0},
        {"spare overlay", BackgroundStrips[kSpareOverlayStrip], 0, -500},
    };
}

// Tiles of a strip that differ from (x, top - 480 i, push); the first one goes into the message.
struct StripCheck {
    // Number of tiles that failed, and the index of the first; first stays -1 when none did.
    int wrong = 0;
    int first = -1;
};

// Expects tile i at x and at top - 480 i. For example, with top 480, tile 0 sits at 480, tile 1 at
// 0 and tile 2 at -480.
StripCheck CheckStrip(const BackTile* tiles, float x, float top, bool pushCleared) {
    StripCheck c;
    for (int i = 0; i < kBackTilesPerStrip; ++i) {
        const BackTile& t = tiles[i];
        int32_t push;
        // The push is read as raw bits, because when it is not cleared it must still hold SetUp's
        // garbage word exactly.
        std::memcpy(&push, &t.push, sizeof push);
        const bool pushOk = pushCleared ? t.push == 0.0f : push == kGarbageWord;
        if (t.x != x || t.y != top - 480.0f * static_cast<float>(i) || !pushOk) {
            // Post-increment: the first failure sees 0 and records its index, while later ones
            // only add to the count.
            if (c.wrong++ == 0) c.first = i;
        }
    }
    return c;
}

// ---- Scalars ---------------------------------------------------------------------------------------

struct IntVar {
    const char* name;
    int* var;
    int expected;
};
struct FloatVar {
    const char* name;
    float* var;
    float expected;
};

// What ResetGameState restarts.
std::vector<IntVar> StageInts() {
    // SetUp writes the garbage word into each of these, so every one must be rewritten. Most
    // restart at 0; PlayerBankFrame restarts at 3, EndCountdown at 800, and FireEnabled,
    // BombEnabled and PlayerAlive at 1.
    return {
        {"InputBlocked", &InputBlocked, 0},       {"Ship1FireCounter", &Ship1FireCounter, 0},
        {"Ship2FireCounter", &Ship2FireCounter, 0}, {"PlayerInvincible", &PlayerInvincible, 0},
        {"InvincibleBlink", &InvincibleBlink, 0}, {"InvincibleFrames", &InvincibleFrames, 0},
        {"PlayerBankFrame", &PlayerBankFrame, 3}, {"PlayerBankStep", &PlayerBankStep, 0},
        {"Ship2LiveShots", &Ship2LiveShots, 0},   {"ShotLimitCount", &ShotLimitCount, 0},
        {"Ship1LiveShots", &Ship1LiveShots, 0},   {"FireEnabled", &FireEnabled, 1},
        {"BombEnabled", &BombEnabled, 1},         {"BombActive", &BombActive, 0},
        {"BombFrame", &BombFrame, 0},             {"BombPieceTicks", &BombPieceTicks, 0},
        {"EndCountdown", &EndCountdown, 800},     {"PlayerAlive", &PlayerAlive, 1},
        {"Ship1MuzzleFlash", &Ship1MuzzleFlash, 0}, {"GameOver", &GameOver, 0},
        {"GamePaused", &GamePaused, 0},           {"ContinuePrompt", &ContinuePrompt, 0},
        {"ContinueDeclined", &ContinueDeclined, 0},
    };
}
std::vector<FloatVar> StageFloats() {
    // SetUp puts 987.5 in these and the reset must bring them to 0. The new-game test relies on
    // StageClock still holding 987.5.
    return {{"StageClock", &StageClock, 0}, {"PlayerVX", &PlayerVX, 0}, {"PlayerVY", &PlayerVY, 0}};
}

// What carries over a stage boundary; the values are arbitrary marks.
std::vector<IntVar> CarriedInts() {
    // SetUp stores each expected value before the reset, so a reset that wrote to any of these
    // would change it.
    return {
        {"Score", &Score, 123456},          {"HiScore", &HiScore, 654321},
        {"Lives", &Lives, 42},              {"Bombs", &Bombs, 7},
        {"GameLevel", &GameLevel, 2},       {"ExtraMode", &ExtraMode, 1},
        {"ShipType", &ShipType, 1},         {"PlayerShipSprite", &PlayerShipSprite, 17},
        {"BlendEffects", &BlendEffects, 1}, {"StreakBackdropMode", &StreakBackdropMode, 1},
        {"ReplayMode", &ReplayMode, 1},     {"PlayerReplayIndex", &PlayerReplayIndex, 311},
        {"ReplayIndex", &ReplayIndex, 977}, {"Ship2MuzzleFlash", &Ship2MuzzleFlash, 1},
        {"PlayerReplayEnd", &PlayerReplayEnd, 412}, {"ShotReplayEnd", &ShotReplayEnd, 413},
    };
}
std::vector<FloatVar> CarriedFloats() {
    return {{"PlayerX", &PlayerX, 333.5f},
            {"PlayerY", &PlayerY, 144.25f},
            {"GameOverSeconds", &GameOverSeconds, 12.5f},
            {"GameOverBannerHeight", &GameOverBannerHeight, 90.0f}};
}

// ---- Fixture ---------------------------------------------------------------------------------------

class ResetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Dirties every record the resets are meant to write, then sets the scalars. Each check
        // therefore sees only what the reset under test wrote.
        for (const auto& row : SlotRows()) row.array.Dirty();
        for (const auto& row : SmallEnemyBulletRows()) row.array.Dirty();
        for (const auto& row : BossBulletRows()) row.array.Dirty();
        for (const auto& row : HomingRows()) {
            row.markers.Dirty();
            row.missiles.Dirty();
        }
        for (const auto& row : BossRows()) {
            // Whole boss records are overwritten, not only their blast arrays.
            std::memset(row.boss, kGarbage, sizeof(BossRecord));
            row.bigBlasts.Dirty();
            row.smallBlasts.Dirty();
        }
        for (BossIntroRecord* intro : {&Boss1Intro, &Boss5Intro, &Boss7Intro})
            std::memset(intro, kGarbage, sizeof(BossIntroRecord));
        std::memset(&PowerUpItem, kGarbage, sizeof PowerUpItem);
        for (const auto& row : PlayerRows()) row.array.Dirty();
        // Strips, streaks, pictures and ship intros are dirtied whole. The tests can then show
        // which of them each reset leaves as garbage.
        std::memset(BackgroundStrips, kGarbage, sizeof BackgroundStrips);
        std::memset(StarStreaks, kGarbage, sizeof StarStreaks);
        std::memset(BackPicture, kGarbage, sizeof BackPicture);
        std::memset(ShipIntro, kGarbage, sizeof ShipIntro);
        // Set after the memset: small shot powers and a count that ResetGameState must keep and
        // ResetNewGame must clear.
        PowerUpItem.ShotPower1 = 1;
        PowerUpItem.ShotPower2 = 1;
        PowerUpItem.count = 4;
        // A lock origin away from the parked point, so the homing test can see it moved to -500,
        // 500.
        LockOrigin = {123, 45};

        // The same number as kGarbageWord, so an int the reset skips keeps the garbage pattern.
        for (const auto& v : StageInts()) *v.var = 1515870810;
        for (const auto& v : StageFloats()) *v.var = 987.5f;
        for (const auto& v : CarriedInts()) *v.var = v.expected;
        for (const auto& v : CarriedFloats()) *v.var = v.expected;
    }
    // Releases any clock a test fixed, even when its assertions failed.
    void TearDown() override { plat::FixCalendarTime(-1); }
};

// Parked means x -500, the given y, and a zero in the active, locked or launched word. The y
// varies because each small-enemy type parks at its own resetY.
void ExpectParked(const RecordArray& a, int i, float y) {
    EXPECT_EQ(a.X(i), -500.0f) << a.name << "[" << i << "].x";
    EXPECT_EQ(a.Y(i), y) << a.name << "[" << i << "].y";
    EXPECT_EQ(a.Int(i, a.active), 0) << a.name << "[" << i << "] active/locked";
}

// Skips fields the record type lacks, so one list of calls serves every layout.
void ExpectZeroFloat(const RecordArray& a, int i, std::size_t offset, const char* field) {
    if (offset != kNone) {
        EXPECT_EQ(a.Float(i, offset), 0.0f) << a.name << "[" << i << "]." << field;
    }
}

void ExpectParkedBullets(const BulletRow& row) {
    const RecordArray& a = row.array;
    // ASSERT returns only from this helper, so a wrong count skips that array's records but not
    // the remaining rows.
    ASSERT_EQ(a.count, row.count) << a.name;
    for (int i = 0; i < a.count; ++i) {
        ExpectParked(a, i, 500.0f);
        const int frame = a.Int(i, a.frame);
        EXPECT_GE(frame, 0) << a.name << "[" << i << "].frame";
        // With frameLimit 0, the frame must be exactly 0.
        EXPECT_LE(frame, row.frameLimit) << a.name << "[" << i << "].frame";
        if (row.timerCleared) {
            EXPECT_EQ(a.Int(i, a.timer), 0) << a.name << "[" << i << "] timer";
        }
        ExpectZeroFloat(a, i, a.vx, "vx");
        ExpectZeroFloat(a, i, a.vy, "vy");
        ExpectZeroFloat(a, i, a.dx, "dx");
        ExpectZeroFloat(a, i, a.dy, "dy");
        ExpectZeroFloat(a, i, a.speed, "speed");
        // Angle fields, where the view found one, must hold the exact -3 degree float.
        if (a.angle != kNone) {
            EXPECT_EQ(a.Float(i, a.angle), kMinusThreeDegrees) << a.name << "[" << i << "].angle";
        }
    }
}

// ---- ResetGameState ---------------------------------------------------------------------------------

TEST_F(ResetTest, GameStateParksEverySmallEnemySlotWhereItsTypeStarts) {
    ResetGameState();
    const auto rows = SlotRows();
    ASSERT_EQ(rows.size(), 47u);  // 46 types and the spare slots
    for (const auto& row : rows) {
        const RecordArray& a = row.array;
        // An ASSERT here ends the whole test, so the first miscounted type stops all further
        // checks.
        ASSERT_EQ(a.count, row.count) << a.name;
        for (int i = 0; i < a.count; ++i) {
            ExpectParked(a, i, row.y);
            EXPECT_EQ(a.Int(i, a.dying), 0) << a.name << "[" << i << "].dying";
            EXPECT_EQ(a.Int(i, a.noHit), 0) << a.name << "[" << i << "].noHit";
            EXPECT_EQ(a.Int(i, a.cycle), 0) << a.name << "[" << i << "].explosionCycle";
            ExpectZeroFloat(a, i, a.vx, "vx");
            ExpectZeroFloat(a, i, a.vy, "vy");
        }
    }
}

TEST_F(ResetTest, GameStateRestartsTheWaveTimersPhasesAndCountersOfTheFormations) {
    ResetGameState();
    for (const auto& row : SlotRows()) {
        // Formation rows are recognised by a stride equal to sizeof(FormationZakoRecord), and are
        // then read through that type.
        if (row.array.stride != sizeof(FormationZakoRecord)) continue;
        const auto* slots = reinterpret_cast<const FormationZakoRecord*>(row.array.base);
        for (int i = 0; i < row.array.count; ++i) {
            // ZakoAT keeps its counters in other fields, so those are checked instead of waveTimer
            // and explosionFrame.
            if (slots == ZakoAT) {
                EXPECT_EQ(slots[i].stepCounter, 0);
                EXPECT_EQ(slots[i].hitCounter, 0);
                EXPECT_EQ(slots[i].explosionFrameAT, 0);
            } else {
                EXPECT_EQ(slots[i].waveTimer, 0) << row.array.name << "[" << i << "]";
                EXPECT_EQ(slots[i].explosionFrame, 0) << row.array.name << "[" << i << "]";
            }
        }
    }
    // These twelve types also carry a phase that must restart at 0. The loop reads kZakoYSlots
    // records of each.
    for (const FormationZakoRecord* type : {ZakoY, ZakoZ, ZakoAA, ZakoAB, ZakoAC, ZakoAD, ZakoAE, ZakoAF,
                                            ZakoAG, ZakoAH, ZakoAI, ZakoAJ})
        for (int i = 0; i < kZakoYSlots; ++i) EXPECT_EQ(type[i].phase, 0.0f);
}

TEST_F(ResetTest, GameStateParksEverySmallEnemyBulletWithItsStartFrame) {
    ResetGameState();
    for (const auto& row : SmallEnemyBulletRows()) ExpectParkedBullets(row);
}

TEST_F(ResetTest, GameStateParksEveryBossPatternRecordWithItsStartFrame) {
    ResetGameState();
    const auto rows = BossBulletRows();
    // Pins the number of boss pattern arrays, so a row dropped from the inventory fails here.
    ASSERT_EQ(rows.size(), 161u);
    for (const auto& row : rows) ExpectParkedBullets(row);
}

// Over hundreds of records the random start frames must reach both ends of their range; an
// off-by-one range or a shared draw for a whole array would not.
TEST_F(ResetTest, GameStateDrawsStartFramesOverTheirWholeRange) {
    ResetGameState();
    std::vector<BulletRow> rows = SmallEnemyBulletRows();
    for (auto& row : BossBulletRows()) rows.push_back(row);
    // Pools every array with the same limit across both inventories. low starts above and high
    // below any possible frame, so the first record sets both.
    for (int limit : {6, 9}) {
        int low = 100, high = -1, records = 0;
        for (const auto& row : rows) {
            if (row.frameLimit != limit) continue;
            for (int i = 0; i < row.array.count; ++i) {
                const int frame = row.array.Int(i, row.array.frame);
                low = std::min(low, frame);
                high = std::max(high, frame);
                ++records;
            }
        }
        // The record count guards against a pool too small for the range check to mean anything.
        // With 10 possible frames and 200 records, missing one end by chance is about 0.9^200.
        ASSERT_GT(records, 200) << "limit " << limit;
        EXPECT_EQ(low, 0) << "limit " << limit;
        EXPECT_EQ(high, limit) << "limit " << limit;
    }
    // One draw per record: a ring of 300 does not start in step.
    int differing = 0;
    // Starts at 1 because record 0 is the reference every other frame is compared with.
    for (int i = 1; i < kBossRing30Records; ++i) differing += Boss6Ring30[i].frame != Boss6Ring30[0].frame;
    EXPECT_GT(differing, 0);
}

TEST_F(ResetTest, GameStateRestoresEveryBossWithItsStartHitPointsAndParksItsBlasts) {
    ResetGameState();
    for (const auto& row : BossRows()) {
        const BossRecord& b = *row.boss;
        // startHp comes from the table in BossRows rather than the inventory, so a boss reset to
        // the wrong value fails here.
        EXPECT_EQ(b.hp, row.startHp) << row.name;
        EXPECT_EQ(b.x, -500.0f) << row.name;
        EXPECT_EQ(b.y, 500.0f) << row.name;
        EXPECT_EQ(b.flameCycle, 0) << row.name;
        EXPECT_EQ(b.flameFrame, 0) << row.name;
        EXPECT_EQ(b.attackCounter, 0) << row.name;
        EXPECT_EQ(b.scriptTimer, 0.0f) << row.name;
        EXPECT_EQ(b.destroyTimer, 0.0f) << row.name;
        EXPECT_EQ(b.notHittable, 0) << row.name;
        // Both blast arrays must be parked at -500, 500 with frame 0.
        for (const auto* blasts : {&row.bigBlasts, &row.smallBlasts}) {
            for (int i = 0; i < blasts->count; ++i) {
                EXPECT_EQ(blasts->X(i), -500.0f) << blasts->name << "[" << i << "]";
                EXPECT_EQ(blasts->Y(i), 500.0f) << blasts->name << "[" << i << "]";
                EXPECT_EQ(blasts->Int(i, blasts->frame), 0) << blasts->name << "[" << i << "]";
            }
        }
        EXPECT_EQ(row.bigBlasts.count, 8) << row.name;
        EXPECT_EQ(row.smallBlasts.count, 6) << row.name;
    }
    // The three intro records are parked with speed 0.
    for (const BossIntroRecord* intro : {&Boss1Intro, &Boss5Intro, &Boss7Intro}) {
        EXPECT_EQ(intro->x, -500.0f);
        EXPECT_EQ(intro->y, 500.0f);
        EXPECT_EQ(intro->speed, 0.0f);
    }
}

// A boss destroyed in one game comes back whole in the next: the stage clear itself runs the reset.
TEST_F(ResetTest, GameStateAfterADestructionBringsTheBossBackWhole) {
    // The first reset gives a known start. The fields are then set as a destroyed boss would leave
    // them, and the second reset must undo each one.
    ResetGameState();
    Boss7.hp = -35.0f;
    Boss7.destroyTimer = 71.0f;
    Boss7.x = 140.0f;
    Boss7.y = 12.0f;
    Boss7.attackCounter = 640;
    ResetGameState();
    EXPECT_EQ(Boss7.hp, 1000.0f);
    EXPECT_EQ(Boss7.destroyTimer, 0.0f);
    EXPECT_EQ(Boss7.attackCounter, 0);
    EXPECT_EQ(Boss7.x, -500.0f);
    EXPECT_EQ(Boss7.y, 500.0f);
}

TEST_F(ResetTest, GameStateUnlocksEveryMarkerAndParksEveryMissile) {
    constexpr float kLaunchTimerMark = 77.0f;
    // Stamps every missile's launchTimer with a value no reset writes, through raw bytes because
    // the rows hold type-erased views.
    for (const auto& row : HomingRows())
        for (int i = 0; i < row.missiles.count; ++i)
            std::memcpy(row.missiles.base + i * row.missiles.stride + offsetof(HomingMissile, launchTimer),
                        &kLaunchTimerMark, sizeof kLaunchTimerMark);
    ResetGameState();
    for (const auto& row : HomingRows()) {
        ASSERT_EQ(row.markers.count, row.count) << row.markers.name;
        ASSERT_EQ(row.missiles.count, row.count) << row.missiles.name;
        for (int i = 0; i < row.count; ++i) {
            ExpectParked(row.markers, i, 500.0f);
            ExpectParked(row.missiles, i, 500.0f);
            // Turns the view's base and stride back into a HomingMissile to read fields the view
            // does not index, such as launchDx.
            const auto& m = *reinterpret_cast<const HomingMissile*>(row.missiles.base + i * row.missiles.stride);
            EXPECT_EQ(m.heading, kMinusThreeDegrees) << row.missiles.name << "[" << i << "]";
            EXPECT_EQ(m.speed, 0.0f) << row.missiles.name << "[" << i << "]";
            EXPECT_EQ(m.aimDx, 0.0f);
            EXPECT_EQ(m.aimDy, 0.0f);
            EXPECT_EQ(m.launchDx, 0.0f);
            EXPECT_EQ(m.launchDy, 0.0f);
            // Each launch sets its own drift clock; the reset leaves it.
            EXPECT_EQ(m.launchTimer, kLaunchTimerMark);
        }
    }
    // The shared lock origin is parked too, away from SetUp's 123, 45.
    EXPECT_EQ(LockOrigin.x, -500);
    EXPECT_EQ(LockOrigin.y, 500);
}

TEST_F(ResetTest, GameStateRestartsTheStageAndKeepsWhatBelongsToTheGame) {
    ResetGameState();
    for (const auto& v : StageInts()) EXPECT_EQ(*v.var, v.expected) << v.name;
    for (const auto& v : StageFloats()) EXPECT_EQ(*v.var, v.expected) << v.name;
    // SetUp stored these exact values, so any change means the reset touched state that belongs to
    // the game.
    for (const auto& v : CarriedInts()) EXPECT_EQ(*v.var, v.expected) << v.name << " must carry over";
    for (const auto& v : CarriedFloats()) EXPECT_EQ(*v.var, v.expected) << v.name << " must carry over";
}

TEST_F(ResetTest, GameStateParksTheItemButKeepsItsShotPowerAndCount) {
    // Position, fall speed and flags restart, while the 1, 1 and 4 that SetUp put in must stay.
    ResetGameState();
    EXPECT_EQ(PowerUpItem.x, -500.0f);
    EXPECT_EQ(PowerUpItem.y, 500.0f);
    EXPECT_EQ(PowerUpItem.fallSpeed, 0.0f);
    EXPECT_EQ(PowerUpItem.active, 0);
    EXPECT_EQ(PowerUpItem.collected, 0);
    EXPECT_EQ(PowerUpItem.ShotPower1, 1);
    EXPECT_EQ(PowerUpItem.ShotPower2, 1);
    EXPECT_EQ(PowerUpItem.count, 4);
}

// The generator is seeded from the calendar time in whole seconds: the first record that draws a
// start frame (the first aimed shot of D) takes the first value, and two resets within one second
// give the same frames everywhere.
TEST_F(ResetTest, GameStateSeedsFromTheClockSoResetsWithinASecondRepeat) {
    bool compared = false;
    // Up to five tries; a try counts only if both resets ran within the same clock second as
    // before.
    for (int attempt = 0; attempt < 5 && !compared; ++attempt) {
        const std::time_t before = std::time(nullptr);
        ResetGameState();
        std::vector<int32_t> first;
        for (const auto& b : Boss3Ring30A) first.push_back(b.frame);
        const int32_t firstShotFrame = ZakoDShot[0].frame;
        ResetGameState();
        std::vector<int32_t> second;
        for (const auto& b : Boss3Ring30A) second.push_back(b.frame);
        // Checked after both resets, so a second boundary anywhere in the try discards it.
        if (std::time(nullptr) != before) continue;  // crossed a second boundary: try again
        compared = true;
        EXPECT_EQ(first, second);
        // Reseeding with the same seconds and taking one draw should reproduce the first start
        // frame; % 10 maps that draw to 0..9.
        std::srand(static_cast<unsigned>(before));
        EXPECT_EQ(firstShotFrame, std::rand() % 10);
    }
    // Fails only if all five tries crossed a second boundary.
    EXPECT_TRUE(compared);
}

TEST_F(ResetTest, GameStateParksTheShotsFragmentsBombPiecesAndBossParade) {
    ResetGameState();
    // The eight shot arrays give eight rows after the three effect rows.
    ASSERT_EQ(std::size(PlayerShots), 8u);
    for (const auto& row : PlayerRows()) {
        const RecordArray& a = row.array;
        ASSERT_EQ(a.count, row.count) << a.name;
        for (int i = 0; i < a.count; ++i) {
            ExpectParked(a, i, 500.0f);
            if (a.angle != kNone) {
                EXPECT_EQ(a.Float(i, a.angle), kMinusThreeDegrees) << a.name << "[" << i << "].angle";
            }
            if (row.restZero) {
                // Steps through the record four bytes at a time, reading each word as int32_t. x,
                // y and angle are skipped because they hold the parked position and the -3 degree
                // angle.
                for (std::size_t word = 0; word < a.stride; word += 4) {
                    if (word == a.x || word == a.y || word == a.angle) continue;
                    EXPECT_EQ(a.Int(i, word), 0) << a.name << "[" << i << "] word " << word / 4;
                }
            } else {
                // Shots keep SetUp's garbage in vx and vy, which shows the reset left their steps
                // alone.
                EXPECT_EQ(a.Int(i, a.vx), kGarbageWord) << a.name << "[" << i << "].vx";
                EXPECT_EQ(a.Int(i, a.vy), kGarbageWord) << a.name << "[" << i << "].vy";
            }
        }
    }
}

TEST_F(ResetTest, GameStateStacksEveryLayerStripUpwardsFromJustBelowTheField) {
    ResetGameState();
    for (const auto& row : LayerStrips()) {
        // Both resets stack each strip from y 480 upwards, with the push cleared.
        const StripCheck c = CheckStrip(row.tiles, row.gameStateX, 480.0f, true);
        EXPECT_EQ(c.wrong, 0) << row.name << ", first wrong tile " << c.first;
        // -2399040 is 480 - 480 × 4999, so this pins the last tile's index at 4999 and each strip
        // at 5000 tiles.
        EXPECT_EQ(row.tiles[kBackTilesPerStrip - 1].y, -2399040.0f) << row.name;
    }
    // The strip no layer draws sits one tile higher and keeps its push. It follows the spare
    // overlay, so a loop that ran one tile past 5000 would have cleared the push of its tile 0.
    const StripCheck c = CheckStrip(BackgroundStrips[kUndrawnStrip], 0.0f, 0.0f, false);
    EXPECT_EQ(c.wrong, 0) << "undrawn strip, first wrong tile " << c.first;
    // The pictures and ship intro belong to the game, not the stage.
    EXPECT_EQ(BackPicture[0].active, kGarbageWord);
    EXPECT_EQ(ShipIntro[0].done, kGarbageWord);
}

TEST_F(ResetTest, GameStateScattersEveryStarStreakOverItsRanges) {
    // A fixed seed makes the range checks below give the same result on every run instead of
    // depending on the wall clock.
    plat::FixCalendarTime(1000000007);
    ResetGameState();
    // Sentinels outside every valid range, so the first streak sets each bound.
    int kindLow = 100, kindHigh = -1;
    float speedLow = 1000, speedHigh = -1;
    for (int i = 0; i < kStarStreakCount; ++i) {
        const StarStreak& s = StarStreaks[i];
        EXPECT_GE(s.kind, 0) << i;
        EXPECT_LE(s.kind, 6) << i;
        EXPECT_GE(s.x, -400.0f) << i;
        EXPECT_LE(s.x, 839.0f) << i;
        EXPECT_GE(s.y, 0.0f) << i;
        EXPECT_LE(s.y, 479.0f) << i;
        EXPECT_GE(s.speed, 100.0f) << i;
        EXPECT_LE(s.speed, 199.0f) << i;
        EXPECT_EQ(s.push, 0.0f) << i;
        // Each field comes from an integer draw stored as a float, so it must have no fraction.
        EXPECT_EQ(s.x, std::trunc(s.x)) << i;
        EXPECT_EQ(s.y, std::trunc(s.y)) << i;
        EXPECT_EQ(s.speed, std::trunc(s.speed)) << i;
        kindLow = std::min(kindLow, s.kind);
        kindHigh = std::max(kindHigh, s.kind);
        speedLow = std::min(speedLow, s.speed);
        speedHigh = std::max(speedHigh, s.speed);
    }
    // Both ends of each range must be reached; with a fixed seed, whether they are is settled once
    // rather than left to chance.
    EXPECT_EQ(kindLow, 0);
    EXPECT_EQ(kindHigh, 6);
    EXPECT_EQ(speedLow, 100.0f);
    EXPECT_EQ(speedHigh, 199.0f);
}

// The streaks draw after every bullet's start frame, each its kind, x, y and speed in turn: from a
// fixed clock the field is fixed, and it is the generator's sequence past the start frames.
TEST_F(ResetTest, GameStateDrawsTheStarFieldLastFromTheClockSeed) {
    // The seed shared by the reset and by the local replay below.
    constexpr int64_t kSeed = 946684800;
    plat::FixCalendarTime(kSeed);
    ResetGameState();
    std::vector<StarStreak> field(std::begin(StarStreaks), std::end(StarStreaks));

    // Replays the generator as the test expects the reset to use it. One rand() is taken per
    // record of every row that draws a start frame, in inventory order, small-enemy streams first;
    // rows with limit 0 draw nothing.
    std::srand(static_cast<unsigned>(kSeed));
    std::vector<BulletRow> rows = SmallEnemyBulletRows();
    for (auto& row : BossBulletRows()) rows.push_back(row);
    for (const auto& row : rows)
        if (row.frameLimit != 0)
            for (int i = 0; i < row.count; ++i) std::rand();
    int wrong = 0, first = -1;
    for (int i = 0; i < kStarStreakCount; ++i) {
        // Four draws per streak in this order. For example, x = rand() % 1240 - 400 spans
        // -400..839 and speed spans 100..199, the ranges the scatter test checks.
        const int kind = std::rand() % 7;
        const int x = std::rand() % 1240 - 400;
        const int y = std::rand() % 480;
        const int speed = std::rand() % 100 + 100;
        const StarStreak& s = field[static_cast<std::size_t>(i)];
        if (s.kind != kind || s.x != static_cast<float>(x) || s.y != static_cast<float>(y) ||
            s.speed != static_cast<float>(speed)) {
            if (wrong++ == 0) first = i;
        }
    }
    EXPECT_EQ(wrong, 0) << "first differing streak " << first;

    // Only the streaks are dirtied again; a reset within the same fixed second must rebuild the
    // identical bytes.
    std::memset(StarStreaks, kGarbage, sizeof StarStreaks);
    ResetGameState();
    EXPECT_EQ(std::memcmp(StarStreaks, field.data(), sizeof StarStreaks), 0) << "same second, same field";
    // Moving the fixed clock on by one second changes the seed, and so the field.
    plat::FixCalendarTime(kSeed + 1);
    ResetGameState();
    EXPECT_NE(std::memcmp(StarStreaks, field.data(), sizeof StarStreaks), 0) << "next second, new field";
}

// ---- ResetNewGame ----------------------------------------------------------------------------------

TEST_F(ResetTest, NewGameStacksTheStripsParksTwoPicturesAndRestartsBothShipIntros) {
    // Copied before the reset to show that ResetNewGame leaves the last picture slot unchanged,
    // byte for byte.
    const BackPictureRecord lastPicture = BackPicture[kBackPictureSlots - 1];
    ResetNewGame();
    for (const auto& row : LayerStrips()) {
        const StripCheck c = CheckStrip(row.tiles, row.newGameX, 480.0f, true);
        EXPECT_EQ(c.wrong, 0) << row.name << ", first wrong tile " << c.first;
    }
    // Only slots 0 and 1 are parked.
    for (int slot = 0; slot < 2; ++slot) {
        EXPECT_EQ(BackPicture[slot].x, -500.0f) << slot;
        EXPECT_EQ(BackPicture[slot].y, 500.0f) << slot;
        EXPECT_EQ(BackPicture[slot].active, 0) << slot;
        // A picture's first move uses the speed left from before.
        int32_t speed;
        // Read as raw bits, since the speed must still hold the garbage SetUp wrote.
        std::memcpy(&speed, &BackPicture[slot].speed, sizeof speed);
        EXPECT_EQ(speed, kGarbageWord) << slot;
    }
    EXPECT_EQ(std::memcmp(&BackPicture[kBackPictureSlots - 1], &lastPicture, sizeof lastPicture), 0);
    ASSERT_EQ(std::size(ShipIntro), 2u);
    for (const ShipIntroRecord& intro : ShipIntro) {
        EXPECT_EQ(intro.frame, 0);
        EXPECT_EQ(intro.done, 0);
        EXPECT_EQ(intro.x, -500.0f);
        EXPECT_EQ(intro.y, 500.0f);
    }
    // The stage's own records wait for the stage reset.
    EXPECT_EQ(StarStreaks[0].kind, kGarbageWord);
    // Shots and fragments also still hold garbage, like the streaks above.
    EXPECT_EQ(PlayerShots[kShip1MainShots][0].active, kGarbageWord);
    EXPECT_EQ(DeathFragments[0].launched, kGarbageWord);
}


TEST_F(ResetTest, NewGameStartsTheScoreLivesBombsShipAndReplayAfresh) {
    ResetNewGame();
    EXPECT_EQ(Score, 0);
    // SetUp left other values here (for example 7 bombs and 42 lives), so ResetNewGame must write
    // each of these itself.
    EXPECT_EQ(Bombs, 5);
    EXPECT_EQ(Lives, 999);
    EXPECT_EQ(PlayerX, 290.0f);
    EXPECT_EQ(PlayerY, 210.0f);
    EXPECT_EQ(ReplayMode, 0);
    EXPECT_EQ(PlayerReplayIndex, 0);
    EXPECT_EQ(ReplayIndex, 0);
    EXPECT_EQ(PlayerReplayEnd, 0);
    EXPECT_EQ(ShotReplayEnd, 0);
    EXPECT_EQ(PowerUpItem.ShotPower1, 0);
    EXPECT_EQ(PowerUpItem.ShotPower2, 0);
    EXPECT_EQ(PowerUpItem.count, 0);
    EXPECT_EQ(PowerUpItem.x, -500.0f);
    EXPECT_EQ(PowerUpItem.y, 500.0f);
    EXPECT_EQ(PowerUpItem.active, 0);
    EXPECT_EQ(PowerUpItem.collected, 0);
    // The best score, the chosen modes and the stage itself are not the new game's business.
    EXPECT_EQ(HiScore, 654321);
    EXPECT_EQ(GameLevel, 2);
    EXPECT_EQ(ExtraMode, 1);
    EXPECT_EQ(StageClock, 987.5f);
    // Small-enemy slots still hold SetUp's garbage, so ResetNewGame does not park them.
    EXPECT_EQ(ZakoA[0].active, static_cast<int32_t>(0x5A5A5A5A));
}

// Callers run the two resets in either order; the result must be the same.
TEST_F(ResetTest, BothResetsInEitherOrderGiveTheSameState) {
    // First order: new game, then stage. The values read here are compared after SetUp dirties
    // everything again and the resets run the other way round.
    ResetNewGame();
    ResetGameState();
    const int lives = Lives, bombs = Bombs, alive = PlayerAlive;
    const float x = PlayerX, clock = StageClock;
    const PowerUpItemRecord item = PowerUpItem;
    // Calling SetUp directly restores the dirty starting point within this one test.
    SetUp();
    ResetGameState();
    ResetNewGame();
    EXPECT_EQ(Lives, lives);
    EXPECT_EQ(Bombs, bombs);
    EXPECT_EQ(PlayerAlive, alive);
    EXPECT_EQ(PlayerX, x);
    EXPECT_EQ(StageClock, clock);
    // The whole item record must match byte for byte, not just the fields read above.
    EXPECT_EQ(std::memcmp(&PowerUpItem, &item, sizeof item), 0);
}

}  // namespace
