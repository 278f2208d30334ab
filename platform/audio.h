// The sound device: static sound buffers, filled through locks, played once or looping with their
// own volume, pan and frequency, and mixed in software into one 16-bit stereo output. The real
// backend's audio thread pulls that output; the headless backend lets a test pull it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/types.h"

namespace plat {

enum : uint16_t {
    WaveFormatPcm = 0x0001,
    WaveFormatExtensible = 0xFFFE,
};

// A wave format as a WAVE file's "fmt " chunk stores it.
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
    // Of an extensible format: the tag its sub-format identifier stands for (1 for PCM) when the
    // identifier has the standard form, else 0.
    uint16_t subFormatTag = 0;
};

// Reads a format block: the 16 bytes of the PCM fields, then (when present) the extra size and
// that many extra bytes. False when the block is too short for what it says it holds.
bool ParseWaveFormat(const uint8_t* block, size_t size, WaveFormat& out);
// The longest format block: the fields, the extra size and as many extra bytes as it can say.
constexpr uint32_t WaveFormatBlockMax = 18 + 0xFFFF;

// Cooperative levels.
enum : uint32_t {
    SoundCoopNormal = 1,
    SoundCoopPriority = 2,
};

// Buffer capabilities.
enum : uint32_t {
    BufferPrimary = 0x00001,
    BufferStatic = 0x00002,
    BufferCtrlFrequency = 0x00020,
    BufferCtrlPan = 0x00040,
    BufferCtrlVolume = 0x00080,
    BufferGlobalFocus = 0x08000,
    BufferGetCurrentPosition2 = 0x10000,
};

enum : uint32_t { PlayLooping = 1 };
enum : uint32_t {
    StatusPlaying = 1,
    StatusLooping = 4,
};
enum : uint32_t {
    LockFromWriteCursor = 1,
    LockEntireBuffer = 2,
};

constexpr int32_t VolumeMin = -10000;  // hundredths of a decibel
constexpr int32_t VolumeMax = 0;
constexpr int32_t PanLeft = -10000;
constexpr int32_t PanRight = 10000;
constexpr uint32_t FrequencyMin = 100;  // Hz
constexpr uint32_t FrequencyMax = 100000;
constexpr uint32_t FrequencyOriginal = 0;
constexpr uint32_t BufferBytesMin = 4;
constexpr uint32_t BufferBytesMax = 0x0FFFFFFF;

struct BufferDesc {
    uint32_t flags = 0;
    uint32_t bufferBytes = 0;            // 0 for the primary buffer
    const WaveFormat* format = nullptr;  // null for the primary buffer
};

class SoundDevice;

// One buffer. A secondary buffer holds samples in its own format and is mixed into the output
// while it plays; the primary buffer stands for the output itself and only takes a format.
class SoundBuffer {
public:
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    // Gives the bytes from offset on (from the write cursor with LockFromWriteCursor, the whole
    // buffer with LockEntireBuffer). A lock that runs past the end continues at the start: the
    // second part is then not null. The caller writes only where the play cursor is not.
    Result Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2, uint32_t* bytes2,
                uint32_t flags);
    Result Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2);

    Result Play(uint32_t flags);
    Result Stop();
    // Byte offsets: where the sound is now, and where it is safe to write from.
    Result GetCurrentPosition(uint32_t* play, uint32_t* write) const;
    Result SetCurrentPosition(uint32_t position);
    Result GetStatus(uint32_t* status) const;

    Result SetVolume(int32_t volume);
    Result GetVolume(int32_t* volume) const;
    Result SetPan(int32_t pan);
    Result GetPan(int32_t* pan) const;
    // FrequencyOriginal: the format's own rate.
    Result SetFrequency(uint32_t hz);
    Result GetFrequency(uint32_t* hz) const;

    // Primary buffer only: the format of the output.
    Result SetFormat(const WaveFormat& format);
    Result GetFormat(WaveFormat* format) const;

    uint32_t Size() const;
    bool IsPrimary() const;

    struct Voice;  // the mixer's view of a secondary buffer

private:
    friend class SoundDevice;
    SoundBuffer() = default;
    Voice* voice_ = nullptr;  // null for the primary buffer
};

class SoundDevice {
public:
    // The default output device; null when there is none (no sound card, or the real backend's
    // audio did not start).
    static std::unique_ptr<SoundDevice> Create();
    ~SoundDevice();

    Result SetCooperativeLevel(WindowHandle window, uint32_t level);
    // A secondary buffer needs BufferStatic-style flags, a PCM format of 1 or 2 channels, 8 or 16
    // bits, a block alignment that matches, and a rate of 100 to 100000 Hz; its size lies between
    // BufferBytesMin and BufferBytesMax. The primary buffer needs BufferPrimary alone.
    std::unique_ptr<SoundBuffer> CreateSoundBuffer(const BufferDesc& desc, Result* result = nullptr);

private:
    SoundDevice() = default;
    uint32_t level_ = 0;
};

// ---- Output --------------------------------------------------------------------------------------

// Mixes the next frames of every playing buffer (and the music) into out: 16-bit stereo,
// interleaved, at OutputRate(). Called by the backend's audio thread or by a headless test.
void MixAudio(int16_t* out, int frames);
// The output's rate in Hz, and whether there is an output at all.
int OutputRate();
bool AudioOutputAvailable();
// Frames mixed so far: the clock that the music runs by.
uint64_t AudioFramesMixed();

}  // namespace plat
