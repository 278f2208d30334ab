// The two sound effects and the eight tunes, synthesised and composed from fixed seeds.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 22050;

std::vector<int16_t> ShotSound();
std::vector<int16_t> BlastSound();
// Standard MIDI File bytes of tune `number` (1..8).
std::vector<uint8_t> Tune(int number);

}  // namespace assetgen
