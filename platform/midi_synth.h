// The synthesiser behind the MIDI sequencer. Only midi_fluidsynth.cpp knows the one there is.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace plat::midi_internal {

class Synth {
public:
    virtual ~Synth() = default;
    virtual void Send(uint8_t status, uint8_t data1, uint8_t data2) = 0;
    // The bytes between F0 and the closing F7.
    virtual void SystemExclusive(const uint8_t* data, size_t size) = 0;
    // Every voice off at once, and the channels back to their start-up state.
    virtual void Reset() = 0;
    // Adds frames of stereo sound (interleaved, full scale 1.0) to nothing: out is overwritten.
    virtual void Render(float* out, int frames) = 0;
};

// A General MIDI synthesiser at this rate, or null with whyNot set to a short reason (no
// soundfont, no library). Slow: it opens a library and reads a soundfont of several megabytes.
std::unique_ptr<Synth> CreateSynth(int rate, const char*& whyNot);

// What makes the synthesiser, on a thread of its own; CreateSynth unless a test puts another.
using SynthLoader = std::function<std::unique_ptr<Synth>(int rate, const char*& whyNot)>;

}  // namespace plat::midi_internal
