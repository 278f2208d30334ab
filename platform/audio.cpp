#include "platform/audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/audio_internal.h"
#include "platform/backend.h"
#include "platform/headless_audio.h"
#include "platform/system.h"

namespace plat {

struct SoundBuffer::Voice {
    std::vector<uint8_t> data;
    WaveFormat format;
    uint32_t frames = 0;  // whole frames in data
    bool playing = false;
    bool looping = false;
    uint64_t position = 0;  // frames, 32.32 fixed point
    uint32_t frequency = 0;
    int32_t volume = 0;
    int32_t pan = 0;
    int32_t gainLeft = 32768;  // 1.0 = 32768
    int32_t gainRight = 32768;
};

namespace {

constexpr int BlockFrames = 256;
constexpr int DefaultRate = 44100;

struct Mixer {
    std::mutex mutex;
    std::vector<SoundBuffer::Voice*> voices;
    bool realOpen = false;
    int realRate = DefaultRate;
    bool headlessPresent = true;
    int headlessRate = DefaultRate;
    bool refusePriority = false;
    int failBufferCountdown = -1;  // creations to go before one fails; -1 none
    bool priorityGranted = false;
    uint16_t outputChannels = 2;
    uint16_t outputBits = 16;
    uint64_t framesMixed = 0;
    audio_internal::MixSource music = nullptr;
    // Headless runs without a test to pull the sound: the platform clock pulls it.
    bool byClock = false;
    uint32_t clockBase = 0;
    uint64_t framesAtBase = 0;
};

// Never destroyed: the audio thread may still pull while the program's statics go away.
Mixer& M() {
    static Mixer* mixer = new Mixer;
    return *mixer;
}

int ActiveRate(const Mixer& m) { return m.realOpen ? m.realRate : m.headlessRate; }

// A level in hundredths of a decibel as a gain where 32768 is unity.
int32_t GainOf(int32_t hundredthsDb) {
    if (hundredthsDb <= VolumeMin) return 0;
    return static_cast<int32_t>(std::lround(32768.0 * std::pow(10.0, hundredthsDb / 2000.0)));
}

void UpdateGains(SoundBuffer::Voice& v) {
    const int32_t base = v.volume;
    // Pan attenuates the far side the way volume attenuates both.
    v.gainLeft = GainOf(base - std::max(v.pan, 0));
    v.gainRight = GainOf(base + std::min(v.pan, 0));
}

template <int Bits>
inline int32_t SampleAt(const uint8_t* data, size_t index) {
    if constexpr (Bits == 8) {
        return (static_cast<int32_t>(data[index]) - 128) << 8;
    } else {
        int16_t s;
        std::memcpy(&s, data + 2 * index, 2);
        return s;
    }
}

// Linear interpolation between a frame's sample and the next frame's, 14 bits of fraction: the
// product of a sample difference (17 bits) and the fraction stays inside 32 bits.
inline int32_t Between(int32_t a, int32_t b, int32_t frac) { return a + (((b - a) * frac) >> 14); }

inline int32_t FractionOf(uint64_t pos) { return static_cast<int32_t>((pos >> 18) & 0x3FFF); }

// One side of one output frame: the channel's sample between the frame at index and next.
template <int Bits, int Channels>
inline int32_t SideAt(const uint8_t* data, size_t index, size_t next, int32_t frac, int side) {
    if constexpr (Channels == 1) {
        return Between(SampleAt<Bits>(data, index), SampleAt<Bits>(data, next), frac);
    } else {
        return Between(SampleAt<Bits>(data, 2 * index + side), SampleAt<Bits>(data, 2 * next + side), frac);
    }
}

// The block's sum, one row per side; a row is summed voice by voice and saturated once at the end.
struct Rows {
    int32_t* __restrict left;
    int32_t* __restrict right;
};

// A run of one voice's samples, scaled by its gains, into the block's rows from frame `at`.
void AddScaled(Rows rows, int at, const int32_t* __restrict l, const int32_t* __restrict r, int run, int32_t gl,
               int32_t gr) {
    int32_t* __restrict left = rows.left + at;
    int32_t* __restrict right = rows.right + at;
    for (int k = 0; k < run; ++k) {
        left[k] += (l[k] * gl) >> 15;
        right[k] += (r[k] * gr) >> 15;
    }
}

// A run of output frames whose next frames all lie inside the sound, as samples per side. A step
// of exactly one frame keeps the fraction and reads frames in a row, which the compiler turns into
// vector code; any other step reads where its position falls.
template <int Bits, int Channels>
void Resample(const uint8_t* __restrict data, uint64_t pos, uint64_t step, int run, int32_t* __restrict l,
              int32_t* __restrict r) {
    if (step == uint64_t{1} << 32) {
        const size_t first = static_cast<size_t>(pos >> 32);
        const int32_t frac = FractionOf(pos);
        for (int k = 0; k < run; ++k) {
            const size_t index = first + static_cast<size_t>(k);
            l[k] = SideAt<Bits, Channels>(data, index, index + 1, frac, 0);
            if constexpr (Channels == 2) r[k] = SideAt<Bits, Channels>(data, index, index + 1, frac, 1);
        }
        return;
    }
    for (int k = 0; k < run; ++k, pos += step) {
        const size_t index = static_cast<size_t>(pos >> 32);
        const int32_t frac = FractionOf(pos);
        l[k] = SideAt<Bits, Channels>(data, index, index + 1, frac, 0);
        if constexpr (Channels == 2) r[k] = SideAt<Bits, Channels>(data, index, index + 1, frac, 1);
    }
}

template <int Bits, int Channels>
void MixVoice(SoundBuffer::Voice& v, Rows rows, int frames, uint64_t step) {
    const uint8_t* data = v.data.data();
    const uint32_t count = v.frames;
    const uint64_t end = static_cast<uint64_t>(count) << 32;
    // Up to here a frame's next frame is inside the buffer: no wrap, no end to look out for.
    const uint64_t plain = static_cast<uint64_t>(count - 1) << 32;
    const int32_t gl = v.gainLeft, gr = v.gainRight;
    uint64_t pos = v.position;
    // A step may be longer than a frame: every move of pos is followed by this, so that no frame
    // is read from a place past the last. True when the sound has ended.
    auto atEnd = [&v, &pos, end]() {
        if (pos < end) return false;
        if (!v.looping) {
            v.playing = false;
            pos = 0;
            return true;
        }
        pos %= end;
        return false;
    };
    int i = 0;
    while (i < frames && !atEnd()) {
        if (pos < plain) {
            const uint64_t fit = (plain - pos + step - 1) / step;
            const int run = static_cast<int>(std::min<uint64_t>(fit, static_cast<uint64_t>(frames - i)));
            // A mono sound's one row goes to both sides.
            int32_t l[BlockFrames], r[Channels == 2 ? BlockFrames : 1];
            Resample<Bits, Channels>(data, pos, step, run, l, r);
            AddScaled(rows, i, l, Channels == 2 ? r : l, run, gl, gr);
            pos += static_cast<uint64_t>(run) * step;
            i += run;
            continue;
        }
        // The last frame: it leads back to the first, or holds.
        const size_t index = static_cast<size_t>(pos >> 32), next = v.looping ? 0 : index;
        const int32_t frac = FractionOf(pos);
        const int32_t l = SideAt<Bits, Channels>(data, index, next, frac, 0);
        const int32_t r = Channels == 2 ? SideAt<Bits, Channels>(data, index, next, frac, 1) : l;
        AddScaled(rows, i, &l, &r, 1, gl, gr);
        ++i;
        pos += step;
    }
    // A block that ends just past the sound's end leaves a stopped sound or a wrapped place.
    atEnd();
    v.position = pos;
}

void MixBlock(Mixer& m, int16_t* out, int frames) {
    alignas(64) int32_t left[BlockFrames], right[BlockFrames];
    std::memset(left, 0, sizeof(int32_t) * static_cast<size_t>(frames));
    std::memset(right, 0, sizeof(int32_t) * static_cast<size_t>(frames));
    const Rows rows{left, right};
    const uint64_t rate = static_cast<uint64_t>(ActiveRate(m));
    for (SoundBuffer::Voice* v : m.voices) {
        if (!v->playing || v->frames == 0) continue;
        const uint64_t step = ((static_cast<uint64_t>(v->frequency) << 32) + rate / 2) / rate;
        const bool mono = v->format.channels == 1;
        if (v->format.bitsPerSample == 8)
            mono ? MixVoice<8, 1>(*v, rows, frames, step) : MixVoice<8, 2>(*v, rows, frames, step);
        else
            mono ? MixVoice<16, 1>(*v, rows, frames, step) : MixVoice<16, 2>(*v, rows, frames, step);
    }
    // The music adds itself to the frames side by side.
    int32_t acc[2 * BlockFrames];
    for (int i = 0; i < frames; ++i) {
        acc[2 * i] = left[i];
        acc[2 * i + 1] = right[i];
    }
    if (m.music) m.music(acc, frames, m.framesMixed);
    const bool mono = m.outputChannels == 1;
    const int32_t keep = m.outputBits == 8 ? ~0xFF : ~0;
    for (int i = 0; i < 2 * frames; i += 2) {
        int32_t l = acc[i], r = acc[i + 1];
        if (mono) l = r = (l + r) / 2;
        out[i] = static_cast<int16_t>(std::clamp(l, -32768, 32767) & keep);
        out[i + 1] = static_cast<int16_t>(std::clamp(r, -32768, 32767) & keep);
    }
    m.framesMixed += static_cast<uint64_t>(frames);
}

// The formats a secondary buffer can hold.
bool Playable(const WaveFormat& f) {
    const bool pcm = f.formatTag == WaveFormatPcm || (f.formatTag == WaveFormatExtensible && f.subFormatTag == 1);
    if (!pcm) return false;
    if (f.channels != 1 && f.channels != 2) return false;
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return false;
    if (f.blockAlign != f.channels * f.bitsPerSample / 8) return false;
    return f.samplesPerSec >= FrequencyMin && f.samplesPerSec <= FrequencyMax;
}

}  // namespace

bool ParseWaveFormat(const uint8_t* block, size_t size, WaveFormat& out) {
    out = WaveFormat{};
    if (!block || size < 16) return false;
    auto u16 = [block](size_t at) { return static_cast<uint16_t>(block[at] | (block[at + 1] << 8)); };
    auto u32 = [&u16](size_t at) { return static_cast<uint32_t>(u16(at) | (u16(at + 2) << 16)); };
    out.formatTag = u16(0);
    out.channels = u16(2);
    out.samplesPerSec = u32(4);
    out.avgBytesPerSec = u32(8);
    out.blockAlign = u16(12);
    out.bitsPerSample = u16(14);
    // Plain PCM has no extra bytes, whatever follows its 16 bytes.
    if (out.formatTag != WaveFormatPcm && size >= 18) out.extraSize = u16(16);
    if (out.extraSize != 0 && 18 + static_cast<size_t>(out.extraSize) > size) return false;
    // The extensible layout: valid bits (2), channel mask (4), then the 16-byte sub-format whose
    // last 14 bytes are the same for every tag.
    static const uint8_t Base[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                     0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    if (out.formatTag == WaveFormatExtensible) {
        if (out.extraSize < 22) return false;
        const uint8_t* guid = block + 18 + 6;
        if (std::memcmp(guid + 2, Base, sizeof Base) == 0)
            out.subFormatTag = static_cast<uint16_t>(guid[0] | (guid[1] << 8));
    }
    return true;
}

// ---- SoundBuffer ---------------------------------------------------------------------------------

SoundBuffer::~SoundBuffer() {
    if (!voice_) return;
    Mixer& m = M();
    {
        std::lock_guard lock(m.mutex);
        m.voices.erase(std::remove(m.voices.begin(), m.voices.end(), voice_), m.voices.end());
    }
    delete voice_;
}

bool SoundBuffer::IsPrimary() const { return voice_ == nullptr; }

uint32_t SoundBuffer::Size() const { return voice_ ? static_cast<uint32_t>(voice_->data.size()) : 0; }

Result SoundBuffer::Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2,
                         uint32_t* bytes2, uint32_t flags) {
    if (!voice_ || !part1 || !bytes1) return Result::InvalidParams;
    const uint32_t size = Size();
    if (flags & LockEntireBuffer) {
        offset = 0;
        bytes = size;
    } else if (flags & LockFromWriteCursor) {
        uint32_t play = 0;
        GetCurrentPosition(&play, &offset);
    }
    if (offset >= size || bytes == 0 || bytes > size) return Result::InvalidParams;
    const uint32_t first = std::min(bytes, size - offset);
    if (first < bytes && (!part2 || !bytes2)) return Result::InvalidParams;
    *part1 = voice_->data.data() + offset;
    *bytes1 = first;
    if (part2) *part2 = first < bytes ? voice_->data.data() : nullptr;
    if (bytes2) *bytes2 = bytes - first;
    return Result::Ok;
}

Result SoundBuffer::Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2) {
    if (!voice_) return Result::InvalidParams;
    uint8_t* begin = voice_->data.data();
    uint8_t* end = begin + voice_->data.size();
    auto inside = [begin, end](void* p, uint32_t n) {
        auto* b = static_cast<uint8_t*>(p);
        return n == 0 || (b >= begin && b <= end && n <= static_cast<size_t>(end - b));
    };
    if (!part1 || !inside(part1, bytes1) || !inside(part2, bytes2)) return Result::InvalidParams;
    // Taking the mixer's lock hands what was written over to the audio thread.
    std::lock_guard lock(M().mutex);
    return Result::Ok;
}

Result SoundBuffer::Play(uint32_t flags) {
    if (!voice_) return Result::Unsupported;
    std::lock_guard lock(M().mutex);
    voice_->looping = (flags & PlayLooping) != 0;
    voice_->playing = voice_->frames > 0;
    return Result::Ok;
}

Result SoundBuffer::Stop() {
    if (!voice_) return Result::Ok;
    std::lock_guard lock(M().mutex);
    voice_->playing = false;
    return Result::Ok;
}

Result SoundBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write) const {
    if (!voice_) return Result::Unsupported;
    Mixer& m = M();
    std::lock_guard lock(m.mutex);
    const uint32_t frame = static_cast<uint32_t>(voice_->position >> 32);
    const uint32_t align = voice_->format.blockAlign;
    const uint32_t playByte = frame * align;
    if (play) *play = playByte;
    if (write) {
        // About 10 ms ahead of the sound, as far as the mixer may already have read.
        const uint64_t ahead = static_cast<uint64_t>(voice_->frequency) / 100 + 1;
        const uint64_t frames = voice_->frames ? voice_->frames : 1;
        *write = static_cast<uint32_t>(((frame + ahead) % frames) * align);
    }
    return Result::Ok;
}

Result SoundBuffer::SetCurrentPosition(uint32_t position) {
    if (!voice_) return Result::Unsupported;
    if (position >= Size()) return Result::InvalidParams;
    std::lock_guard lock(M().mutex);
    voice_->position = static_cast<uint64_t>(position / voice_->format.blockAlign) << 32;
    return Result::Ok;
}

Result SoundBuffer::GetStatus(uint32_t* status) const {
    if (!status) return Result::InvalidParams;
    *status = 0;
    if (!voice_) return Result::Ok;
    std::lock_guard lock(M().mutex);
    if (voice_->playing) *status = StatusPlaying | (voice_->looping ? uint32_t{StatusLooping} : 0u);
    return Result::Ok;
}

Result SoundBuffer::SetVolume(int32_t volume) {
    if (!voice_) return Result::Unsupported;
    if (volume < VolumeMin || volume > VolumeMax) return Result::InvalidParams;
    std::lock_guard lock(M().mutex);
    voice_->volume = volume;
    UpdateGains(*voice_);
    return Result::Ok;
}

Result SoundBuffer::GetVolume(int32_t* volume) const {
    if (!voice_ || !volume) return Result::InvalidParams;
    std::lock_guard lock(M().mutex);
    *volume = voice_->volume;
    return Result::Ok;
}

Result SoundBuffer::SetPan(int32_t pan) {
    if (!voice_) return Result::Unsupported;
    if (pan < PanLeft || pan > PanRight) return Result::InvalidParams;
    std::lock_guard lock(M().mutex);
    voice_->pan = pan;
    UpdateGains(*voice_);
    return Result::Ok;
}

Result SoundBuffer::GetPan(int32_t* pan) const {
    if (!voice_ || !pan) return Result::InvalidParams;
    std::lock_guard lock(M().mutex);
    *pan = voice_->pan;
    return Result::Ok;
}

Result SoundBuffer::SetFrequency(uint32_t hz) {
    if (!voice_) return Result::Unsupported;
    if (hz == FrequencyOriginal) hz = voice_->format.samplesPerSec;
    if (hz < FrequencyMin || hz > FrequencyMax) return Result::InvalidParams;
    std::lock_guard lock(M().mutex);
    voice_->frequency = hz;
    return Result::Ok;
}

Result SoundBuffer::GetFrequency(uint32_t* hz) const {
    if (!voice_ || !hz) return Result::InvalidParams;
    std::lock_guard lock(M().mutex);
    *hz = voice_->frequency;
    return Result::Ok;
}

Result SoundBuffer::SetFormat(const WaveFormat& format) {
    if (voice_) return Result::Unsupported;
    Mixer& m = M();
    std::lock_guard lock(m.mutex);
    if (!m.priorityGranted) return Result::Unsupported;
    if (format.formatTag != WaveFormatPcm || (format.channels != 1 && format.channels != 2) ||
        (format.bitsPerSample != 8 && format.bitsPerSample != 16) ||
        format.blockAlign != format.channels * format.bitsPerSample / 8 || format.samplesPerSec < FrequencyMin ||
        format.samplesPerSec > FrequencyMax)
        return Result::InvalidParams;
    // The output keeps the device's rate; channels and sample size take effect on what it carries.
    m.outputChannels = format.channels;
    m.outputBits = format.bitsPerSample;
    return Result::Ok;
}

Result SoundBuffer::GetFormat(WaveFormat* format) const {
    if (!format) return Result::InvalidParams;
    if (voice_) {
        *format = voice_->format;
        return Result::Ok;
    }
    Mixer& m = M();
    std::lock_guard lock(m.mutex);
    WaveFormat f;
    f.formatTag = WaveFormatPcm;
    f.channels = m.outputChannels;
    f.bitsPerSample = m.outputBits;
    f.samplesPerSec = static_cast<uint32_t>(ActiveRate(m));
    f.blockAlign = static_cast<uint16_t>(f.channels * f.bitsPerSample / 8);
    f.avgBytesPerSec = f.samplesPerSec * f.blockAlign;
    *format = f;
    return Result::Ok;
}

// ---- SoundDevice ---------------------------------------------------------------------------------

std::unique_ptr<SoundDevice> SoundDevice::Create() {
    if (!AudioOutputAvailable()) return nullptr;
    Mixer& m = M();
    {
        std::lock_guard lock(m.mutex);
        m.outputChannels = 2;
        m.outputBits = 16;
        m.priorityGranted = false;
    }
    return std::unique_ptr<SoundDevice>(new SoundDevice);
}

SoundDevice::~SoundDevice() = default;

Result SoundDevice::SetCooperativeLevel(WindowHandle window, uint32_t level) {
    if (window == 0 || (level != SoundCoopNormal && level != SoundCoopPriority)) return Result::InvalidParams;
    Mixer& m = M();
    std::lock_guard lock(m.mutex);
    if (level == SoundCoopPriority && m.refusePriority) return Result::Generic;
    level_ = level;
    m.priorityGranted = level == SoundCoopPriority;
    return Result::Ok;
}

std::unique_ptr<SoundBuffer> SoundDevice::CreateSoundBuffer(const BufferDesc& desc, Result* result) {
    auto fail = [result](Result r) {
        if (result) *result = r;
        return std::unique_ptr<SoundBuffer>();
    };
    if (desc.flags & BufferPrimary) {
        if (desc.bufferBytes != 0 || desc.format) return fail(Result::InvalidParams);
        if (result) *result = Result::Ok;
        return std::unique_ptr<SoundBuffer>(new SoundBuffer);
    }
    if (!desc.format || !Playable(*desc.format)) return fail(Result::Unsupported);
    if (desc.bufferBytes < BufferBytesMin || desc.bufferBytes > BufferBytesMax) return fail(Result::InvalidParams);
    {
        std::lock_guard lock(M().mutex);
        int& countdown = M().failBufferCountdown;
        if (countdown >= 0 && countdown-- == 0) return fail(Result::OutOfMemory);
    }
    auto* voice = new SoundBuffer::Voice;
    voice->data.assign(desc.bufferBytes, desc.format->bitsPerSample == 8 ? 0x80 : 0);
    voice->format = *desc.format;
    voice->frames = desc.bufferBytes / desc.format->blockAlign;
    voice->frequency = desc.format->samplesPerSec;
    std::unique_ptr<SoundBuffer> buffer(new SoundBuffer);
    buffer->voice_ = voice;
    {
        std::lock_guard lock(M().mutex);
        M().voices.push_back(voice);
    }
    if (result) *result = Result::Ok;
    return buffer;
}

// ---- Output --------------------------------------------------------------------------------------

void MixAudio(int16_t* out, int frames) {
    Mixer& m = M();
    while (frames > 0) {
        const int n = std::min(frames, BlockFrames);
        {
            std::lock_guard lock(m.mutex);
            MixBlock(m, out, n);
        }
        out += 2 * n;
        frames -= n;
    }
}

int OutputRate() {
    Mixer& m = M();
    std::lock_guard lock(m.mutex);
    return ActiveRate(m);
}

bool AudioOutputAvailable() {
    Mixer& m = M();
    {
        std::lock_guard lock(m.mutex);
        if (m.realOpen) return true;
        if (!m.headlessPresent) return false;
    }
    return HasBackend() && CurrentBackend().IsHeadless();
}

uint64_t AudioFramesMixed() {
    Mixer& m = M();
    std::lock_guard lock(m.mutex);
    return m.framesMixed;
}

namespace audio_internal {

std::mutex& MixerMutex() { return M().mutex; }

void SetMusicSource(MixSource source) {
    std::lock_guard lock(M().mutex);
    M().music = source;
}

void PumpHeadlessClock() {
    Mixer& m = M();
    uint64_t due;
    {
        std::lock_guard lock(m.mutex);
        if (!m.byClock || m.realOpen) return;
        const uint32_t elapsed = TimeGetTime() - m.clockBase;
        due = m.framesAtBase + static_cast<uint64_t>(elapsed) * static_cast<uint64_t>(m.headlessRate) / 1000;
        // A jump of the clock by more than a few seconds is not caught up with sample by sample.
        const uint64_t most = 4 * static_cast<uint64_t>(m.headlessRate);
        if (due > m.framesMixed + most) {
            m.clockBase = TimeGetTime();
            m.framesAtBase = m.framesMixed + most;
            due = m.framesAtBase;
        }
    }
    static int16_t discard[2 * 1024];
    for (;;) {
        const uint64_t mixed = AudioFramesMixed();
        if (mixed >= due) break;
        MixAudio(discard, static_cast<int>(std::min<uint64_t>(due - mixed, 1024)));
    }
}

void SetRealOutput(bool open, int rate) {
    std::lock_guard lock(M().mutex);
    M().realOpen = open;
    if (open && rate > 0) M().realRate = rate;
}

}  // namespace audio_internal

namespace headless {

void SetAudioDevice(bool present, int rate) {
    std::lock_guard lock(M().mutex);
    M().headlessPresent = present;
    if (rate > 0) M().headlessRate = rate;
}

void RefuseSoundPriority(bool refuse) {
    std::lock_guard lock(M().mutex);
    M().refusePriority = refuse;
}

void RunAudioByClock(bool on) {
    Mixer& m = M();
    std::lock_guard lock(m.mutex);
    m.byClock = on;
    m.clockBase = TimeGetTime();
    m.framesAtBase = m.framesMixed;
}

std::vector<int16_t> PullAudio(int frames) {
    std::vector<int16_t> out(2 * static_cast<size_t>(std::max(frames, 0)));
    MixAudio(out.data(), frames);
    return out;
}

void FailSoundBufferCreation(int n) {
    std::lock_guard lock(M().mutex);
    M().failBufferCountdown = n;
}

int LiveSoundBuffers() {
    std::lock_guard lock(M().mutex);
    return static_cast<int>(M().voices.size());
}

}  // namespace headless

}  // namespace plat
