// What the sound device shares with the other audio parts of the platform layer (the music
// sequencer, the SDL output). Not for the engine.
#pragma once
#include <cstdint>
#include <mutex>

namespace plat::audio_internal {

// Guards everything the mixer reads: the buffers, the output format and the music. MixAudio takes
// it for one block at a time, so a caller on the main thread waits at most one block.
std::mutex& MixerMutex();

// Adds frames of 16-bit-range stereo samples to acc, after the buffers; runs under MixerMutex.
// firstFrame is the sample clock at the block's start.
using MixSource = void (*)(int32_t* acc, int frames, uint64_t firstFrame);
void SetMusicSource(MixSource source);

// Headless, when asked to: mixes (and drops) the sound up to the platform clock's time. Main
// thread, from the message pump.
void PumpHeadlessClock();

// The real backend opened (or closed) an output device at this rate.
void SetRealOutput(bool open, int rate);

}  // namespace plat::audio_internal
