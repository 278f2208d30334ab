// The bosses' attack patterns under test: a reset game state, a fixed frame time, the ship alive far
// from every boss, no bomb, and each boss placed at a spot of its own.
#pragma once
#include <gtest/gtest.h>

#include "bosses/patterns.h"
#include "engine/system/system.h"
#include "game/reset.h"
#include "game/state.h"
#include "platform/headless.h"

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

class BossPatternTest : public testing::Test {
protected:
    void SetUp() override {
        plat::headless::Install();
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
