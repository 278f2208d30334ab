// The synthesiser behind the MIDI sequencer. Only midi_fluidsynth.cpp knows the one there is.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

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
// The same with this soundfont. A damaged one gives whyNot naming it, and nothing else on standard
// error: the library's own complaints are kept off it.
std::unique_ptr<Synth> CreateSynthWith(int rate, const char* soundfont, const char*& whyNot);
// The first of the candidates that opens as a regular file (plat::OpenRegularFileAt), or null;
// closed again: a FIFO or a device under a soundfont's name would block the reader for ever.
const char* ChooseSoundfont(std::span<const char* const> candidates);

// What makes the synthesiser, on a thread of its own; CreateSynth unless a test puts another.
using SynthLoader = std::function<std::unique_ptr<Synth>(int rate, const char*& whyNot)>;

}  // namespace plat::midi_internal
