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
#include <string>
#include <type_traits>
#include <vector>

#include "bosses/records.h"
#include "enemies/bullets.h"
#include "enemies/records.h"
#include "game/background.h"
#include "game/player.h"
#include "game/reset.h"
#include "game/state.h"
#include "homing/records.h"
#include "platform/system.h"

namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
constexpr float kMinusThreeDegrees = static_cast<float>(-3.0 * 3.14159265358979323846 / 180.0);
// Any byte pattern that no reset writes: as a float it is about 1.5e16, as an int 1515870810.
constexpr unsigned char kGarbage = 0x5A;
constexpr int32_t kGarbageWord = 0x5A5A5A5A;

// A type-erased view of one global record array, so tables of arrays of different record types can
// share one set of checks. Fields a record type lacks stay at kNone.
struct RecordArray {
    std::string name;
    unsigned char* base = nullptr;
    std::size_t stride = 0;
    int count = 0;
    bool intPosition = false;
    std::size_t x = kNone, y = kNone, active = kNone;
    std::size_t vx = kNone, vy = kNone, noHit = kNone, dying = kNone, cycle = kNone;
    std::size_t frame = kNone, timer = kNone, angle = kNone, speed = kNone, dx = kNone, dy = kNone;

    template <class T>
    T Get(int i, std::size_t offset) const {
        T value;
        std::memcpy(&value, base + static_cast<std::size_t>(i) * stride + offset, sizeof value);
        return value;
    }
    float Float(int i, std::size_t offset) const { return Get<float>(i, offset); }
    int32_t Int(int i, std::size_t offset) const { return Get<int32_t>(i, offset); }
    float X(int i) const { return intPosition ? static_cast<float>(Int(i, x)) : Float(i, x); }
    float Y(int i) const { return intPosition ? static_cast<float>(Int(i, y)) : Float(i, y); }
    void Dirty() const { std::memset(base, kGarbage, stride * static_cast<std::size_t>(count)); }
};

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
    if constexpr (requires { &R::locked; }) a.active = offsetof(R, locked);
    if constexpr (requires { &R::launched; }) a.active = offsetof(R, launched);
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
        a.speed = kNone;
    }
    return a;
}

template <class R, std::size_t N>
RecordArray View(const char* name, R (&records)[N]) {
    return Describe(name, &records[0], static_cast<int>(N));
}

// Runs of records (the columns of L) are checked as one flat array.
template <class R, std::size_t Runs, std::size_t N>
RecordArray View(const char* name, R (&records)[Runs][N]) {
    return Describe(name, &records[0][0], static_cast<int>(Runs * N));
}

#define V(array) View(#array, array)

// ---- The arrays and what the reset leaves in them ---------------------------------------------------

struct SlotRow {
    RecordArray array;
    int count;
    float y;
};

std::vector<SlotRow> SlotRows() {
    return {
        {V(ZakoA), 3, 500},   {V(ZakoB), 3, 500},   {V(ZakoC), 3, 500},   {V(ZakoD), 5, 500},
        {V(ZakoE), 5, 500},   {V(ZakoF), 3, 500},   {V(ZakoG), 3, 500},   {V(ZakoH), 3, 500},
        {V(ZakoI), 3, -500},  {V(ZakoJ), 3, 500},   {V(ZakoK), 3, 500},   {V(ZakoL), 3, -500},
        {V(ZakoM), 3, 500},   {V(ZakoN), 3, 500},   {V(ZakoO), 3, 500},   {V(ZakoP), 3, 500},
        {V(ZakoQ), 2, 500},   {V(ZakoR), 2, 500},   {V(ZakoS), 3, 500},   {V(ZakoT), 2, 500},
        {V(ZakoU), 5, 500},   {V(ZakoV), 3, 500},   {V(ZakoW), 2, 500},   {V(ZakoX), 5, 500},
        {V(ZakoY), 5, -500},  {V(ZakoZ), 5, -500},  {V(ZakoAA), 5, -500}, {V(ZakoAB), 5, -500},
        {V(ZakoAC), 5, -500}, {V(ZakoAD), 5, -500}, {V(ZakoAE), 5, -500}, {V(ZakoAF), 5, -500},
        {V(ZakoAG), 5, -500}, {V(ZakoAH), 5, -500}, {V(ZakoAI), 5, -500}, {V(ZakoAJ), 5, -500},
        {V(ZakoAK), 1, 500},  {V(ZakoAL), 1, 500},  {V(ZakoAM), 1, 500},  {V(ZakoAN), 1, 500},
        {V(ZakoAO), 1, 500},  {V(ZakoAP), 1, 500},  {V(ZakoAQ), 1, 500},  {V(ZakoAR), 1, 500},
        {V(ZakoAS), 1, 500},  {V(ZakoAT), 1, 500},  {V(ZakoSpare), 3, 500},
    };
}

// frameLimit: the start frame is drawn from 0 to frameLimit (0: always 0). timerCleared: the fire
// timer restarts (the small enemies' plain streams do not use theirs, and the reset leaves it).
struct BulletRow {
    RecordArray array;
    int count;
    int frameLimit;
    bool timerCleared;
};

std::vector<BulletRow> SmallEnemyBulletRows() {
    std::vector<BulletRow> rows;
    auto add = [&rows](RecordArray a, int count, int frameLimit) {
        const bool plainBullet = a.stride == sizeof(BulletRecord);
        rows.push_back({a, count, frameLimit, !plainBullet && a.timer != kNone});
    };
    add(V(ZakoDShot), 5, 9);
    add(V(ZakoEShot), 5, 9);
    add(V(ZakoFShot), 3, 9);
    add(V(ZakoGShot), 3, 0);
    add(V(ZakoHShot), 3, 0);
    for (auto a : {V(ZakoIShot1), V(ZakoIShot2), V(ZakoIShot3)}) add(a, 3, 0);
    for (auto a : {V(ZakoJShot1), V(ZakoJShot2), V(ZakoJShot3), V(ZakoKShot1), V(ZakoKShot2),
                   V(ZakoKShot3), V(ZakoMShot1), V(ZakoMShot2), V(ZakoMShot3), V(ZakoNShot1),
                   V(ZakoNShot2), V(ZakoNShot3), V(ZakoOShot1), V(ZakoOShot2), V(ZakoOShot3)})
        add(a, 3, 9);
    for (auto a : {V(ZakoJBurst1), V(ZakoKBurst1), V(ZakoMBurst1), V(ZakoNBurst1), V(ZakoYBurst1),
                   V(ZakoZBurst1), V(ZakoAABurst1), V(ZakoABBurst1), V(ZakoAGBurst1), V(ZakoAHBurst1)})
        add(a, 4, 9);
    for (auto a : {V(ZakoJBurst2), V(ZakoKBurst2), V(ZakoMBurst2), V(ZakoNBurst2), V(ZakoYBurst2),
                   V(ZakoZBurst2), V(ZakoAABurst2), V(ZakoABBurst2), V(ZakoAGBurst2), V(ZakoAHBurst2)})
        add(a, 5, 9);
    add(V(ZakoJFan), 25, 0);
    add(V(ZakoKFan), 25, 0);
    for (auto a : {V(ZakoLShot1), V(ZakoLShot2), V(ZakoLShot3), V(ZakoLShot4), V(ZakoLShot5),
                   V(ZakoPShot1), V(ZakoPShot2), V(ZakoPShot3), V(ZakoPShot4), V(ZakoPShot5),
                   V(ZakoSShot1), V(ZakoSShot2), V(ZakoSShot3), V(ZakoSShot4), V(ZakoSShot5),
                   V(ZakoVShot1), V(ZakoVShot2), V(ZakoVShot3), V(ZakoVShot4), V(ZakoVShot5)})
        add(a, 3, 9);
    for (auto a : {V(ZakoLColumn1), V(ZakoLColumn2), V(ZakoLColumn3), V(ZakoLColumn4), V(ZakoLColumn5)})
        add(a, 15, 9);
    for (auto a : {V(ZakoQShot1), V(ZakoQShot2), V(ZakoQShot3), V(ZakoQShot4), V(ZakoQShot5),
                   V(ZakoRShot1), V(ZakoRShot2), V(ZakoRShot3), V(ZakoRShot4), V(ZakoRShot5),
                   V(ZakoTShot1), V(ZakoTShot2), V(ZakoTShot3), V(ZakoTShot4), V(ZakoTShot5),
                   V(ZakoWShot1), V(ZakoWShot2), V(ZakoWShot3), V(ZakoWShot4), V(ZakoWShot5)})
        add(a, 2, 9);
    for (auto a : {V(ZakoUShot1), V(ZakoUShot2), V(ZakoUShot3), V(ZakoUShot4), V(ZakoUShot5),
                   V(ZakoXShot1), V(ZakoXShot2), V(ZakoXShot3), V(ZakoXShot4), V(ZakoXShot5),
                   V(ZakoACShot), V(ZakoADShot), V(ZakoAEShot), V(ZakoAFShot)})
        add(a, 5, 9);
    for (auto a : {V(ZakoALVolley1), V(ZakoALVolley2), V(ZakoAMVolley1), V(ZakoAMVolley2)}) add(a, 20, 6);
    for (auto a : {V(ZakoALFan1), V(ZakoALFan2), V(ZakoALFan3), V(ZakoAMFan)}) add(a, 25, 6);
    add(V(ZakoAMRing), 120, 6);
    for (auto a : {V(ZakoANBlock), V(ZakoAOBlock), V(ZakoAPBlock), V(ZakoAQBlock)}) add(a, 4, 9);
    for (auto a : {V(ZakoARBlock), V(ZakoASBlock), V(ZakoATBlock)}) add(a, 6, 9);
    return rows;
}

std::vector<BulletRow> BossBulletRows() {
    std::vector<BulletRow> rows;
    auto add = [&rows](RecordArray a, int count, int frameLimit) {
        rows.push_back({a, count, frameLimit, a.timer != kNone});
    };
    // Boss 1
    for (auto a : {V(Boss1StreamA), V(Boss1StreamB), V(Boss1Lightning5A), V(Boss1Lightning5B)}) add(a, 5, 9);
    for (auto a : {V(Boss1TwinShotA), V(Boss1TwinShotB), V(Boss1TwinShotC), V(Boss1SplitPair)}) add(a, 20, 9);
    add(V(Boss1QuadShot), 20, 6);
    add(V(Boss1Fan5), 25, 6);
    for (auto a : {V(Boss1Fan7A), V(Boss1Fan7B)}) add(a, 35, 6);
    for (auto a : {V(Boss1ColumnA), V(Boss1ColumnB)}) add(a, 30, 9);
    add(V(Boss1ArcVolley7), 35, 9);
    for (auto a : {V(Boss1ArcVolleyA), V(Boss1ArcVolleyB)}) add(a, 50, 9);
    add(V(Boss1Spread2), 2, 9);
    add(V(Boss1Spread3), 3, 9);
    add(V(Boss1Spread4), 4, 9);
    // Boss 2
    for (auto a : {V(Boss2Ring12A), V(Boss2Ring12B)}) add(a, 72, 9);
    for (auto a : {V(Boss2ArcVolleyA), V(Boss2ArcVolleyB), V(Boss2ArcVolleyC), V(Boss2ArcVolleyD),
                   V(Boss2ArcVolleyE)})
        add(a, 50, 9);
    add(V(Boss2Spread2), 2, 9);
    for (auto a : {V(Boss2Spread3A), V(Boss2Spread3B), V(Boss2Spread3C)}) add(a, 3, 9);
    add(V(Boss2Spread4), 4, 9);
    // Boss 3
    for (auto a : {V(Boss3TwinShotA), V(Boss3TwinShotB)}) add(a, 20, 9);
    add(V(Boss3Ring20), 200, 9);
    for (auto a : {V(Boss3Ring30A), V(Boss3Ring30B)}) add(a, 300, 9);
    for (auto a : {V(Boss3ArcVolleyA), V(Boss3ArcVolleyB), V(Boss3ArcVolleyC), V(Boss3ArcVolleyD),
                   V(Boss3ArcVolleyE)})
        add(a, 50, 9);
    add(V(Boss3Spread2), 2, 9);
    for (auto a : {V(Boss3Spread3A), V(Boss3Spread3B), V(Boss3Spread3C), V(Boss3Spread3D), V(Boss3Spread3E)})
        add(a, 3, 9);
    add(V(Boss3Spread4), 4, 9);
    // Boss 4
    for (auto a : {V(Boss4TwinShotA), V(Boss4TwinShotB), V(Boss4TwinShotC)}) add(a, 20, 9);
    for (auto a : {V(Boss4Ring12A), V(Boss4Ring12B)}) add(a, 72, 9);
    for (auto a : {V(Boss4Fan3A), V(Boss4Fan3B)}) add(a, 15, 6);
    for (auto a : {V(Boss4Lightning5A), V(Boss4Lightning5B), V(Boss4Lightning5C), V(Boss4Lightning5D)})
        add(a, 5, 9);
    for (auto a : {V(Boss4Lightning8A), V(Boss4Lightning8B)}) add(a, 8, 9);
    for (auto a : {V(Boss4ArcVolleyA), V(Boss4ArcVolleyB), V(Boss4ArcVolleyC), V(Boss4ArcVolleyD),
                   V(Boss4ArcVolleyE), V(Boss4ArcVolleyF), V(Boss4ArcVolleyG)})
        add(a, 50, 9);
    for (auto a : {V(Boss4Spread2A), V(Boss4Spread2B), V(Boss4Spread2C)}) add(a, 2, 9);
    for (auto a : {V(Boss4Spread3A), V(Boss4Spread3B), V(Boss4Spread3C), V(Boss4Spread3D), V(Boss4Spread3E)})
        add(a, 3, 9);
    add(V(Boss4Spread4), 4, 9);
    // Boss 5
    for (auto a : {V(Boss5Fan7A), V(Boss5Fan7B)}) add(a, 35, 6);
    for (auto a : {V(Boss5Fan5A), V(Boss5Fan5B)}) add(a, 25, 6);
    for (auto a : {V(Boss5ArcVolleyA), V(Boss5ArcVolleyB), V(Boss5ArcVolleyC), V(Boss5ArcVolleyD),
                   V(Boss5ArcVolleyE), V(Boss5ArcVolleyF), V(Boss5ArcVolleyG)})
        add(a, 50, 9);
    for (auto a : {V(Boss5Spread2A), V(Boss5Spread2B), V(Boss5Spread2C)}) add(a, 2, 9);
    for (auto a : {V(Boss5Spread3A), V(Boss5Spread3B), V(Boss5Spread3C), V(Boss5Spread3D), V(Boss5Spread3E)})
        add(a, 3, 9);
    add(V(Boss5Spread4), 4, 9);
    // Boss 6
    for (auto a : {V(Boss6TwinShotA), V(Boss6TwinShotB)}) add(a, 20, 9);
    for (auto a : {V(Boss6ArcVolleyA), V(Boss6ArcVolleyB), V(Boss6ArcVolleyC), V(Boss6ArcVolleyD),
                   V(Boss6ArcVolleyE), V(Boss6WideVolleyA), V(Boss6WideVolleyB)})
        add(a, 50, 9);
    for (auto a : {V(Boss6Lightning6A), V(Boss6Lightning6B), V(Boss6Lightning6C), V(Boss6Lightning6D),
                   V(Boss6Lightning6E), V(Boss6Lightning6F)})
        add(a, 6, 9);
    add(V(Boss6Ring30), 300, 9);
    for (auto a : {V(Boss6Spread2A), V(Boss6Spread2B), V(Boss6Spread2C)}) add(a, 2, 9);
    for (auto a : {V(Boss6Spread3A), V(Boss6Spread3B), V(Boss6Spread3C), V(Boss6Spread3D), V(Boss6Spread3E)})
        add(a, 3, 9);
    add(V(Boss6Spread4), 4, 9);
    // Boss 7
    for (auto a : {V(Boss7ColumnA), V(Boss7ColumnB)}) add(a, 30, 9);
    for (auto a : {V(Boss7TwinShotA), V(Boss7TwinShotB), V(Boss7TwinShotC), V(Boss7SplitPair)}) add(a, 20, 9);
    for (auto a : {V(Boss7Ring12A), V(Boss7Ring12B)}) add(a, 72, 9);
    for (auto a : {V(Boss7ArcVolleyA), V(Boss7ArcVolleyB), V(Boss7ArcVolleyC), V(Boss7ArcVolleyD),
                   V(Boss7ArcVolleyE), V(Boss7WideVolleyA), V(Boss7WideVolleyB)})
        add(a, 50, 9);
    for (auto a : {V(Boss7Spread2A), V(Boss7Spread2B), V(Boss7Spread2C)}) add(a, 2, 9);
    for (auto a : {V(Boss7Spread3A), V(Boss7Spread3B), V(Boss7Spread3C), V(Boss7Spread3D), V(Boss7Spread3E)})
        add(a, 3, 9);
    add(V(Boss7Spread4), 4, 9);
    // Boss 8
    for (auto a : {V(Boss8ArcVolleyA), V(Boss8ArcVolleyB), V(Boss8ArcVolleyC), V(Boss8ArcVolleyD),
                   V(Boss8ArcVolleyE)})
        add(a, 50, 9);
    for (auto a : {V(Boss8Spread2A), V(Boss8Spread2B), V(Boss8Spread2C)}) add(a, 2, 9);
    for (auto a : {V(Boss8Spread3A), V(Boss8Spread3B), V(Boss8Spread3C), V(Boss8Spread3D), V(Boss8Spread3E)})
        add(a, 3, 9);
    add(V(Boss8Spread4), 4, 9);
    return rows;
}

// Lock markers and homing missiles come in pairs of the same size.
struct HomingRow {
    RecordArray markers;
    RecordArray missiles;
    int count;
};

std::vector<HomingRow> HomingRows() {
    return {
        {V(ZakoBLockMarkers), V(ZakoBHomingMissiles), 3},
        {V(ZakoCLockMarkers), V(ZakoCHomingMissiles), 3},
        {V(ZakoJLockMarkers), V(ZakoJHomingMissiles), 3},
        {V(ZakoKLockMarkers), V(ZakoKHomingMissiles), 3},
        {V(ZakoMLockMarkers), V(ZakoMHomingMissiles), 3},
        {V(ZakoNLockMarkers), V(ZakoNHomingMissiles), 3},
        {V(ZakoSLockMarkers), V(ZakoSHomingMissiles), 3},
        {V(ZakoVLockMarkers), V(ZakoVHomingMissiles), 3},
        {V(ZakoAGLockMarkers), V(ZakoAGHomingMissiles), 5},
        {V(ZakoAHLockMarkers), V(ZakoAHHomingMissiles), 5},
        {V(ZakoAILockMarkers), V(ZakoAIHomingMissiles), 5},
        {V(ZakoAJLockMarkers), V(ZakoAJHomingMissiles), 5},
        {V(Boss1LeftLockMarkers), V(Boss1LeftHomingMissiles), 3},
        {V(Boss1RightLockMarkers), V(Boss1RightHomingMissiles), 3},
        {V(Boss2LeftLockMarkers), V(Boss2LeftHomingMissiles), 3},
        {V(Boss2RightLockMarkers), V(Boss2RightHomingMissiles), 3},
        {V(Boss3LeftLockMarkers), V(Boss3LeftHomingMissiles), 5},
        {V(Boss3RightLockMarkers), V(Boss3RightHomingMissiles), 5},
        {V(Boss4LeftLockMarkers), V(Boss4LeftHomingMissiles), 3},
        {V(Boss4RightLockMarkers), V(Boss4RightHomingMissiles), 3},
        {V(Boss5LeftLockMarkers), V(Boss5LeftHomingMissiles), 5},
        {V(Boss5RightLockMarkers), V(Boss5RightHomingMissiles), 5},
        {V(Boss6LeftLockMarkers), V(Boss6LeftHomingMissiles), 9},
        {V(Boss6RightLockMarkers), V(Boss6RightHomingMissiles), 9},
        {V(Boss7LeftLockMarkers), V(Boss7LeftHomingMissiles), 5},
        {V(Boss7RightLockMarkers), V(Boss7RightHomingMissiles), 5},
        {V(Boss8LeftLockMarkers), V(Boss8LeftHomingMissiles), 5},
        {V(Boss8RightLockMarkers), V(Boss8RightHomingMissiles), 5},
    };
}

struct BossRow {
    const char* name;
    BossRecord* boss;
    float startHp;
    RecordArray bigBlasts;
    RecordArray smallBlasts;
};

std::vector<BossRow> BossRows() {
    return {
        {"Boss1", &Boss1, 520, V(Boss1BigBlasts), V(Boss1SmallBlasts)},
        {"Boss2", &Boss2, 600, V(Boss2BigBlasts), V(Boss2SmallBlasts)},
        {"Boss3", &Boss3, 1500, V(Boss3BigBlasts), V(Boss3SmallBlasts)},
        {"Boss4", &Boss4, 800, V(Boss4BigBlasts), V(Boss4SmallBlasts)},
        {"Boss5", &Boss5, 1000, V(Boss5BigBlasts), V(Boss5SmallBlasts)},
        {"Boss6", &Boss6, 1400, V(Boss6BigBlasts), V(Boss6SmallBlasts)},
        {"Boss7", &Boss7, 1000, V(Boss7BigBlasts), V(Boss7SmallBlasts)},
        {"Boss8", &Boss8, 1220, V(Boss8BigBlasts), V(Boss8SmallBlasts)},
    };
}

// ---- The player's weapons, the death burst and the scenery ------------------------------------------

// restZero: every word of the record but its position and angle comes back 0; otherwise (the shots)
// the steps are left for the next spawn to set.
struct PlayerRow {
    RecordArray array;
    int count;
    bool restZero;
};

std::vector<PlayerRow> PlayerRows() {
    std::vector<PlayerRow> rows = {
        {V(DeathFragments), 80, true},
        {V(BombPieces), 80, true},
        {V(BossParade), 8, true},
    };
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
    int wrong = 0;
    int first = -1;
};

StripCheck CheckStrip(const BackTile* tiles, float x, float top, bool pushCleared) {
    StripCheck c;
    for (int i = 0; i < kBackTilesPerStrip; ++i) {
        const BackTile& t = tiles[i];
        int32_t push;
        std::memcpy(&push, &t.push, sizeof push);
        const bool pushOk = pushCleared ? t.push == 0.0f : push == kGarbageWord;
        if (t.x != x || t.y != top - 480.0f * static_cast<float>(i) || !pushOk) {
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
    return {{"StageClock", &StageClock, 0}, {"PlayerVX", &PlayerVX, 0}, {"PlayerVY", &PlayerVY, 0}};
}

// What carries over a stage boundary; the values are arbitrary marks.
std::vector<IntVar> CarriedInts() {
    return {
        {"Score", &Score, 123456},          {"HiScore", &HiScore, 654321},
        {"Lives", &Lives, 42},              {"Bombs", &Bombs, 7},
        {"GameLevel", &GameLevel, 2},       {"ExtraMode", &ExtraMode, 1},
        {"ShipType", &ShipType, 1},         {"PlayerShipSprite", &PlayerShipSprite, 17},
        {"BlendEffects", &BlendEffects, 1}, {"StreakBackdropMode", &StreakBackdropMode, 1},
        {"ReplayMode", &ReplayMode, 1},     {"PlayerReplayIndex", &PlayerReplayIndex, 311},
        {"ReplayIndex", &ReplayIndex, 977}, {"Ship2MuzzleFlash", &Ship2MuzzleFlash, 1},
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
        for (const auto& row : SlotRows()) row.array.Dirty();
        for (const auto& row : SmallEnemyBulletRows()) row.array.Dirty();
        for (const auto& row : BossBulletRows()) row.array.Dirty();
        for (const auto& row : HomingRows()) {
            row.markers.Dirty();
            row.missiles.Dirty();
        }
        for (const auto& row : BossRows()) {
            std::memset(row.boss, kGarbage, sizeof(BossRecord));
            row.bigBlasts.Dirty();
            row.smallBlasts.Dirty();
        }
        for (BossIntroRecord* intro : {&Boss1Intro, &Boss5Intro, &Boss7Intro})
            std::memset(intro, kGarbage, sizeof(BossIntroRecord));
        std::memset(&PowerUpItem, kGarbage, sizeof PowerUpItem);
        for (const auto& row : PlayerRows()) row.array.Dirty();
        std::memset(BackgroundStrips, kGarbage, sizeof BackgroundStrips);
        std::memset(StarStreaks, kGarbage, sizeof StarStreaks);
        std::memset(BackPicture, kGarbage, sizeof BackPicture);
        std::memset(ShipIntro, kGarbage, sizeof ShipIntro);
        PowerUpItem.ShotPower1 = 1;
        PowerUpItem.ShotPower2 = 1;
        PowerUpItem.count = 4;
        LockOrigin = {123, 45};

        for (const auto& v : StageInts()) *v.var = 1515870810;
        for (const auto& v : StageFloats()) *v.var = 987.5f;
        for (const auto& v : CarriedInts()) *v.var = v.expected;
        for (const auto& v : CarriedFloats()) *v.var = v.expected;
    }
    void TearDown() override { plat::SetCalendarTimeForTesting(-1); }
};

void ExpectParked(const RecordArray& a, int i, float y) {
    EXPECT_EQ(a.X(i), -500.0f) << a.name << "[" << i << "].x";
    EXPECT_EQ(a.Y(i), y) << a.name << "[" << i << "].y";
    EXPECT_EQ(a.Int(i, a.active), 0) << a.name << "[" << i << "] active/locked";
}

void ExpectZeroFloat(const RecordArray& a, int i, std::size_t offset, const char* field) {
    if (offset != kNone) {
        EXPECT_EQ(a.Float(i, offset), 0.0f) << a.name << "[" << i << "]." << field;
    }
}

void ExpectParkedBullets(const BulletRow& row) {
    const RecordArray& a = row.array;
    ASSERT_EQ(a.count, row.count) << a.name;
    for (int i = 0; i < a.count; ++i) {
        ExpectParked(a, i, 500.0f);
        const int frame = a.Int(i, a.frame);
        EXPECT_GE(frame, 0) << a.name << "[" << i << "].frame";
        EXPECT_LE(frame, row.frameLimit) << a.name << "[" << i << "].frame";
        if (row.timerCleared) {
            EXPECT_EQ(a.Int(i, a.timer), 0) << a.name << "[" << i << "] timer";
        }
        ExpectZeroFloat(a, i, a.vx, "vx");
        ExpectZeroFloat(a, i, a.vy, "vy");
        ExpectZeroFloat(a, i, a.dx, "dx");
        ExpectZeroFloat(a, i, a.dy, "dy");
        ExpectZeroFloat(a, i, a.speed, "speed");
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
        if (row.array.stride != sizeof(FormationZakoRecord)) continue;
        const auto* slots = reinterpret_cast<const FormationZakoRecord*>(row.array.base);
        for (int i = 0; i < row.array.count; ++i) {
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
    ASSERT_EQ(rows.size(), 161u);
    for (const auto& row : rows) ExpectParkedBullets(row);
}

// Over hundreds of records the random start frames must reach both ends of their range; an
// off-by-one range or a shared draw for a whole array would not.
TEST_F(ResetTest, GameStateDrawsStartFramesOverTheirWholeRange) {
    ResetGameState();
    std::vector<BulletRow> rows = SmallEnemyBulletRows();
    for (auto& row : BossBulletRows()) rows.push_back(row);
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
        ASSERT_GT(records, 200) << "limit " << limit;
        EXPECT_EQ(low, 0) << "limit " << limit;
        EXPECT_EQ(high, limit) << "limit " << limit;
    }
    // One draw per record: a ring of 300 does not start in step.
    int differing = 0;
    for (int i = 1; i < kBossRing30Records; ++i) differing += Boss6Ring30[i].frame != Boss6Ring30[0].frame;
    EXPECT_GT(differing, 0);
}

TEST_F(ResetTest, GameStateRestoresEveryBossWithItsStartHitPointsAndParksItsBlasts) {
    ResetGameState();
    for (const auto& row : BossRows()) {
        const BossRecord& b = *row.boss;
        EXPECT_EQ(b.hp, row.startHp) << row.name;
        EXPECT_EQ(b.x, -500.0f) << row.name;
        EXPECT_EQ(b.y, 500.0f) << row.name;
        EXPECT_EQ(b.flameCycle, 0) << row.name;
        EXPECT_EQ(b.flameFrame, 0) << row.name;
        EXPECT_EQ(b.attackCounter, 0) << row.name;
        EXPECT_EQ(b.scriptTimer, 0.0f) << row.name;
        EXPECT_EQ(b.destroyTimer, 0.0f) << row.name;
        EXPECT_EQ(b.notHittable, 0) << row.name;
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
    for (const BossIntroRecord* intro : {&Boss1Intro, &Boss5Intro, &Boss7Intro}) {
        EXPECT_EQ(intro->x, -500.0f);
        EXPECT_EQ(intro->y, 500.0f);
        EXPECT_EQ(intro->speed, 0.0f);
    }
}

// A boss destroyed in one game comes back whole in the next: the stage clear itself runs the reset.
TEST_F(ResetTest, GameStateAfterADestructionBringsTheBossBackWhole) {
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
    EXPECT_EQ(LockOrigin.x, -500);
    EXPECT_EQ(LockOrigin.y, 500);
}

TEST_F(ResetTest, GameStateRestartsTheStageAndKeepsWhatBelongsToTheGame) {
    ResetGameState();
    for (const auto& v : StageInts()) EXPECT_EQ(*v.var, v.expected) << v.name;
    for (const auto& v : StageFloats()) EXPECT_EQ(*v.var, v.expected) << v.name;
    for (const auto& v : CarriedInts()) EXPECT_EQ(*v.var, v.expected) << v.name << " must carry over";
    for (const auto& v : CarriedFloats()) EXPECT_EQ(*v.var, v.expected) << v.name << " must carry over";
}

TEST_F(ResetTest, GameStateParksTheItemButKeepsItsShotPowerAndCount) {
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
    for (int attempt = 0; attempt < 5 && !compared; ++attempt) {
        const std::time_t before = std::time(nullptr);
        ResetGameState();
        std::vector<int32_t> first;
        for (const auto& b : Boss3Ring30A) first.push_back(b.frame);
        const int32_t firstShotFrame = ZakoDShot[0].frame;
        ResetGameState();
        std::vector<int32_t> second;
        for (const auto& b : Boss3Ring30A) second.push_back(b.frame);
        if (std::time(nullptr) != before) continue;  // crossed a second boundary: try again
        compared = true;
        EXPECT_EQ(first, second);
        std::srand(static_cast<unsigned>(before));
        EXPECT_EQ(firstShotFrame, std::rand() % 10);
    }
    EXPECT_TRUE(compared);
}

TEST_F(ResetTest, GameStateParksTheShotsFragmentsBombPiecesAndBossParade) {
    ResetGameState();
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
                for (std::size_t word = 0; word < a.stride; word += 4) {
                    if (word == a.x || word == a.y || word == a.angle) continue;
                    EXPECT_EQ(a.Int(i, word), 0) << a.name << "[" << i << "] word " << word / 4;
                }
            } else {
                EXPECT_EQ(a.Int(i, a.vx), kGarbageWord) << a.name << "[" << i << "].vx";
                EXPECT_EQ(a.Int(i, a.vy), kGarbageWord) << a.name << "[" << i << "].vy";
            }
        }
    }
}

TEST_F(ResetTest, GameStateStacksEveryLayerStripUpwardsFromJustBelowTheField) {
    ResetGameState();
    for (const auto& row : LayerStrips()) {
        const StripCheck c = CheckStrip(row.tiles, row.gameStateX, 480.0f, true);
        EXPECT_EQ(c.wrong, 0) << row.name << ", first wrong tile " << c.first;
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
    plat::SetCalendarTimeForTesting(1000000007);
    ResetGameState();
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
        EXPECT_EQ(s.x, std::trunc(s.x)) << i;
        EXPECT_EQ(s.y, std::trunc(s.y)) << i;
        EXPECT_EQ(s.speed, std::trunc(s.speed)) << i;
        kindLow = std::min(kindLow, s.kind);
        kindHigh = std::max(kindHigh, s.kind);
        speedLow = std::min(speedLow, s.speed);
        speedHigh = std::max(speedHigh, s.speed);
    }
    EXPECT_EQ(kindLow, 0);
    EXPECT_EQ(kindHigh, 6);
    EXPECT_EQ(speedLow, 100.0f);
    EXPECT_EQ(speedHigh, 199.0f);
}

// The streaks draw after every bullet's start frame, each its kind, x, y and speed in turn: from a
// fixed clock the field is fixed, and it is the generator's sequence past the start frames.
TEST_F(ResetTest, GameStateDrawsTheStarFieldLastFromTheClockSeed) {
    constexpr int64_t kSeed = 946684800;
    plat::SetCalendarTimeForTesting(kSeed);
    ResetGameState();
    std::vector<StarStreak> field(std::begin(StarStreaks), std::end(StarStreaks));

    std::srand(static_cast<unsigned>(kSeed));
    std::vector<BulletRow> rows = SmallEnemyBulletRows();
    for (auto& row : BossBulletRows()) rows.push_back(row);
    for (const auto& row : rows)
        if (row.frameLimit != 0)
            for (int i = 0; i < row.count; ++i) std::rand();
    int wrong = 0, first = -1;
    for (int i = 0; i < kStarStreakCount; ++i) {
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

    std::memset(StarStreaks, kGarbage, sizeof StarStreaks);
    ResetGameState();
    EXPECT_EQ(std::memcmp(StarStreaks, field.data(), sizeof StarStreaks), 0) << "same second, same field";
    plat::SetCalendarTimeForTesting(kSeed + 1);
    ResetGameState();
    EXPECT_NE(std::memcmp(StarStreaks, field.data(), sizeof StarStreaks), 0) << "next second, new field";
}

// ---- ResetNewGame ----------------------------------------------------------------------------------

TEST_F(ResetTest, NewGameStacksTheStripsParksTwoPicturesAndRestartsBothShipIntros) {
    const BackPictureRecord lastPicture = BackPicture[kBackPictureSlots - 1];
    ResetNewGame();
    for (const auto& row : LayerStrips()) {
        const StripCheck c = CheckStrip(row.tiles, row.newGameX, 480.0f, true);
        EXPECT_EQ(c.wrong, 0) << row.name << ", first wrong tile " << c.first;
    }
    for (int slot = 0; slot < 2; ++slot) {
        EXPECT_EQ(BackPicture[slot].x, -500.0f) << slot;
        EXPECT_EQ(BackPicture[slot].y, 500.0f) << slot;
        EXPECT_EQ(BackPicture[slot].active, 0) << slot;
        // A picture's first move uses the speed left from before.
        int32_t speed;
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
    EXPECT_EQ(PlayerShots[kShip1MainShots][0].active, kGarbageWord);
    EXPECT_EQ(DeathFragments[0].launched, kGarbageWord);
}


TEST_F(ResetTest, NewGameStartsTheScoreLivesBombsShipAndReplayAfresh) {
    ResetNewGame();
    EXPECT_EQ(Score, 0);
    EXPECT_EQ(Bombs, 5);
    EXPECT_EQ(Lives, 999);
    EXPECT_EQ(PlayerX, 290.0f);
    EXPECT_EQ(PlayerY, 210.0f);
    EXPECT_EQ(ReplayMode, 0);
    EXPECT_EQ(PlayerReplayIndex, 0);
    EXPECT_EQ(ReplayIndex, 0);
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
    EXPECT_EQ(ZakoA[0].active, static_cast<int32_t>(0x5A5A5A5A));
}

// Callers run the two resets in either order; the result must be the same.
TEST_F(ResetTest, BothResetsInEitherOrderGiveTheSameState) {
    ResetNewGame();
    ResetGameState();
    const int lives = Lives, bombs = Bombs, alive = PlayerAlive;
    const float x = PlayerX, clock = StageClock;
    const PowerUpItemRecord item = PowerUpItem;
    SetUp();
    ResetGameState();
    ResetNewGame();
    EXPECT_EQ(Lives, lives);
    EXPECT_EQ(Bombs, bombs);
    EXPECT_EQ(PlayerAlive, alive);
    EXPECT_EQ(PlayerX, x);
    EXPECT_EQ(StageClock, clock);
    EXPECT_EQ(std::memcmp(&PowerUpItem, &item, sizeof item), 0);
}

}  // namespace
