// The bosses' attack patterns under test: a reset game state, a fixed frame time, the ship alive far
// from every boss, no bomb, and each boss placed at a spot of its own.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "bosses/patterns.h"
#include "engine/system/system.h"
#include "platform/headless.h"
#include "state/reset.h"
#include "state/state.h"

namespace bosstest {

// A sixteenth of a second: every speed in whole pixels per second moves by an exact float.
constexpr float kFrame = 0.0625f;

inline BossRecord* const kBosses[8] = {&Boss1, &Boss2, &Boss3, &Boss4, &Boss5, &Boss6, &Boss7, &Boss8};

template <class Record>
bool IsParked(const Record& r) {
    return r.active == 0 && r.x == -500.0f && r.y == 500.0f;
}

// Every record of the array parked (and nothing else touched), so the next arming shows.
template <class Record>
void ParkAll(Record* records, int count) {
    for (int i = 0; i < count; ++i) {
        records[i].active = 0;
        records[i].x = -500.0f;
        records[i].y = 500.0f;
    }
}

// A pattern's array row and its name, for the tests' messages.
inline const BossPatternRow& Entry(BossPattern pattern) { return BossPatternRowOf(pattern); }
inline const char* NameOf(BossPattern pattern) { return BossPatternRowOf(pattern).name; }

// Every pattern whose operations table has the operation (`&BossPatternOperations::fire`).
inline std::vector<BossPattern> PatternsWith(void (*BossPatternOperations::*operation)(int)) {
    std::vector<BossPattern> patterns;
    for (int i = 0; i < static_cast<int>(BossPattern::Count); ++i) {
        const auto pattern = static_cast<BossPattern>(i);
        if (OperationsOf(pattern).*operation != nullptr) patterns.push_back(pattern);
    }
    return patterns;
}

// The common words of every record layout, reached through the inventory.
struct Common {
    int32_t* active;
    float* x;
    float* y;
};
inline Common Record(const BulletArrayRow& e, int i) {
    const BulletRef r = Bullet(e, i);
    return {&r.active(), &r.x(), &r.y()};
}

// Offsets of a bullet from the ship's corner around an inclusive hit box: its four corners hit, a
// point just beyond each edge (by `beyond`, level with the box's middle) misses.
struct BoxProbe {
    float ox, oy;
    bool hits;
};
inline std::vector<BoxProbe> BoxProbes(float xlo, float xhi, float ylo, float yhi, float beyond = 0.1f) {
    const float midX = (xlo + xhi) / 2, midY = (ylo + yhi) / 2;
    return {{xlo, ylo, true},           {xhi, yhi, true},           {xlo, yhi, true},
            {xhi, ylo, true},           {xlo - beyond, midY, false}, {xhi + beyond, midY, false},
            {midX, ylo - beyond, false}, {midX, yhi + beyond, false}};
}

class BossPatternTest : public testing::Test {
protected:
    void SetUp() override {
        plat::headless::Install();
        Reset();
    }

    // The game-state reset (which parks the bosses too), then the test's frame, ship and bosses.
    static void Reset() {
        ResetGameState();
        FrameSeconds = kFrame;
        PlayerAlive = 1;
        PlayerInvincible = 0;
        PlayerX = 400;
        PlayerY = 400;
        BombActive = 0;
        for (int b = 0; b < 8; ++b) {
            kBosses[b]->x = 100.0f + 4.0f * static_cast<float>(b);
            kBosses[b]->y = 10.0f + 2.0f * static_cast<float>(b);
        }
    }
};

}  // namespace bosstest
