#include "platform/audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    // The move per output frame (32.32) at the frequency and output rate it was worked out for.
    uint64_t step = 0;
    uint32_t stepFrequency = 0;
    uint64_t stepRate = 0;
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

// One output frame of a voice, scaled by its gains, added to the block's sum (left, right).
template <int Bits, int Channels>
inline void AddFrame(const uint8_t* data, size_t index, size_t next, int32_t frac, int32_t* acc, int32_t gl,
                     int32_t gr) {
    const int32_t l = SideAt<Bits, Channels>(data, index, next, frac, 0);
    const int32_t r = Channels == 2 ? SideAt<Bits, Channels>(data, index, next, frac, 1) : l;
    acc[0] += (l * gl) >> 15;
    acc[1] += (r * gr) >> 15;
}

#if defined(__SSE2__)
// Four output frames at a time, with the same arithmetic as AddFrame, to the bit. Each 32-bit lane
// holds a pair of 16-bit values, and one multiply-add of pairs does a step of the arithmetic:
//   a sample between a and b: the pair (a, b) times (16384 - frac, frac), then >> 14, which is
//   a + (((b - a) * frac) >> 14) because a * 16384 leaves the low 14 bits alone;
//   a sample s times a gain g (up to 32768, which is over 16 bits): the pair (s, s) times
//   (g / 2, g - g / 2), then >> 15.
// Every factor fits 16 signed bits: samples lie between -32768 and 32767, and the rest are at
// most 16384.

inline int Load32(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline short Load16(const uint8_t* p) {
    int16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

inline __m128i Load64(const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }

// The 32-bit values at data + scale * index[0..3], one a lane.
template <int Scale>
inline __m128i Four32(const uint8_t* data, const size_t* index) {
    return _mm_setr_epi32(Load32(data + Scale * index[0]), Load32(data + Scale * index[1]),
                          Load32(data + Scale * index[2]), Load32(data + Scale * index[3]));
}

// 8-bit samples as 16-bit values: (x - 128) << 8 has x ^ 0x80 in its high byte.
inline __m128i WidenLow(__m128i bytes) {
    return _mm_unpacklo_epi8(_mm_setzero_si128(), _mm_xor_si128(bytes, _mm_set1_epi8(-128)));
}
inline __m128i WidenHigh(__m128i bytes) {
    return _mm_unpackhi_epi8(_mm_setzero_si128(), _mm_xor_si128(bytes, _mm_set1_epi8(-128)));
}

// Two stereo frame pairs as 16-bit values (aL, aR, bL, bR) each become (aL, bL), (aR, bR).
inline __m128i SidePairs(__m128i v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xD8), 0xD8); }

// The sample pairs of four output frames in the order (frame 0 left, frame 0 right, frame 1
// left, ...): frames 0 and 1 in first, 2 and 3 in second. Unit: the frames follow one another from
// index[0]; else they start at index[0..3]. Only the four frames and their next frames are read.
template <int Bits, int Channels, bool Unit>
inline void LoadPairs(const uint8_t* data, const size_t* index, __m128i& first, __m128i& second) {
    constexpr int Align = Channels * Bits / 8;
    if constexpr (Channels == 2 && Unit) {
        // Frames b..b+3 beside b+1..b+4.
        const uint8_t* p = data + Align * index[0];
        if constexpr (Bits == 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + Align));
            first = _mm_unpacklo_epi16(a, b);
            second = _mm_unpackhi_epi16(a, b);
        } else {
            const __m128i v = _mm_unpacklo_epi8(Load64(p), Load64(p + Align));
            first = WidenLow(v);
            second = WidenHigh(v);
        }
    } else if constexpr (Channels == 2) {
        // A frame and the next, both sides: 8 or 4 bytes from each place.
        if constexpr (Bits == 16) {
            first = SidePairs(_mm_unpacklo_epi64(Load64(data + Align * index[0]), Load64(data + Align * index[1])));
            second = SidePairs(_mm_unpacklo_epi64(Load64(data + Align * index[2]), Load64(data + Align * index[3])));
        } else {
            const __m128i v = Four32<Align>(data, index);
            first = SidePairs(WidenLow(v));
            second = SidePairs(WidenHigh(v));
        }
    } else {
        // Mono: one pair per frame, in first alone.
        if constexpr (Unit && Bits == 16) {
            const uint8_t* p = data + Align * index[0];
            first = _mm_unpacklo_epi16(Load64(p), Load64(p + Align));
        } else if constexpr (Unit) {
            const uint8_t* p = data + index[0];
            first = WidenLow(_mm_unpacklo_epi8(_mm_cvtsi32_si128(Load32(p)), _mm_cvtsi32_si128(Load32(p + 1))));
        } else if constexpr (Bits == 16) {
            first = Four32<Align>(data, index);
        } else {
            first = WidenLow(_mm_setr_epi16(Load16(data + index[0]), Load16(data + index[1]), Load16(data + index[2]),
                                            Load16(data + index[3]), 0, 0, 0, 0));
        }
        second = first;
    }
}

inline int32_t GainPair(int32_t g) { return ((g - (g >> 1)) << 16) | (g >> 1); }

// Two frames' samples, each in both halves of its 32-bit lane (left, right, left, right), scaled
// and added to the sum.
inline void AddScaled(int32_t* acc, __m128i doubled, __m128i gains) {
    __m128i* p = reinterpret_cast<__m128i*>(acc);
    const __m128i scaled = _mm_srai_epi32(_mm_madd_epi16(doubled, gains), 15);
    _mm_storeu_si128(p, _mm_add_epi32(_mm_loadu_si128(p), scaled));
}

// The whole fours of a run (see MixRun); returns the frames done.
template <int Bits, int Channels, bool Unit>
int MixFours(const uint8_t* data, uint64_t pos, uint64_t step, int run, int32_t* acc, int32_t gl, int32_t gr) {
    const int fours = run & ~3;
    // The fraction needs only the low 32 bits of the place, which add up in 32-bit lanes.
    const uint32_t lo = static_cast<uint32_t>(pos), s = static_cast<uint32_t>(step);
    __m128i places = _mm_setr_epi32(static_cast<int>(lo), static_cast<int>(lo + s), static_cast<int>(lo + 2 * s),
                                    static_cast<int>(lo + 3 * s));
    const __m128i advance = _mm_set1_epi32(static_cast<int>(4 * s));
    const __m128i whole = _mm_set1_epi32(16384);
    const __m128i gains = _mm_setr_epi32(GainPair(gl), GainPair(gr), GainPair(gl), GainPair(gr));
    for (int k = 0; k < fours; k += 4) {
        size_t index[4];
        for (int j = 0; j < (Unit ? 1 : 4); ++j, pos += step) index[j] = static_cast<size_t>(pos >> 32);
        if constexpr (Unit) pos += 3 * step;
        const __m128i frac = _mm_srli_epi32(places, 18);
        const __m128i weights = _mm_add_epi32(_mm_sub_epi32(_mm_slli_epi32(frac, 16), frac), whole);
        places = _mm_add_epi32(places, advance);
        __m128i first, second;
        LoadPairs<Bits, Channels, Unit>(data, index, first, second);
        // The samples, inside 16 bits, packed to 16 bits and doubled.
        if constexpr (Channels == 1) {
            const __m128i samples = _mm_srai_epi32(_mm_madd_epi16(first, weights), 14);
            const __m128i packed = _mm_packs_epi32(samples, samples);
            const __m128i doubled = _mm_unpacklo_epi16(packed, packed);
            AddScaled(acc + 2 * k, _mm_unpacklo_epi32(doubled, doubled), gains);
            AddScaled(acc + 2 * k + 4, _mm_unpackhi_epi32(doubled, doubled), gains);
        } else {
            const __m128i packed =
                _mm_packs_epi32(_mm_srai_epi32(_mm_madd_epi16(first, _mm_unpacklo_epi32(weights, weights)), 14),
                                _mm_srai_epi32(_mm_madd_epi16(second, _mm_unpackhi_epi32(weights, weights)), 14));
            AddScaled(acc + 2 * k, _mm_unpacklo_epi16(packed, packed), gains);
            AddScaled(acc + 2 * k + 4, _mm_unpackhi_epi16(packed, packed), gains);
        }
    }
    return fours;
}
#endif

// A run of output frames whose next frames all lie inside the sound.
template <int Bits, int Channels>
void MixRun(const uint8_t* data, uint64_t pos, uint64_t step, int run, int32_t* acc, int32_t gl, int32_t gr) {
    int done = 0;
#if defined(__SSE2__)
    done = step == uint64_t{1} << 32 ? MixFours<Bits, Channels, true>(data, pos, step, run, acc, gl, gr)
                                     : MixFours<Bits, Channels, false>(data, pos, step, run, acc, gl, gr);
    pos += static_cast<uint64_t>(done) * step;
#endif
    for (int k = done; k < run; ++k, pos += step) {
        const size_t index = static_cast<size_t>(pos >> 32);
        AddFrame<Bits, Channels>(data, index, index + 1, FractionOf(pos), acc + 2 * k, gl, gr);
    }
}

template <int Bits, int Channels>
void MixVoice(SoundBuffer::Voice& v, int32_t* acc, int frames, uint64_t step) {
    const uint8_t* data = v.data.data();
    const uint32_t count = v.frames;
    const uint64_t end = static_cast<uint64_t>(count) << 32;
    // Up to here a frame's next frame is inside the buffer: no wrap, no end to look out for.
    const uint64_t plain = static_cast<uint64_t>(count - 1) << 32;
    const int32_t gl = v.gainLeft, gr = v.gainRight;
    // A silent voice only moves on.
    const bool heard = gl != 0 || gr != 0;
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
            // Mostly the rest of the block fits; only a run up to the last frame needs dividing.
            const uint64_t left = static_cast<uint64_t>(frames - i);
            const int run = pos + (left - 1) * step < plain ? static_cast<int>(left)
                                                            : static_cast<int>((plain - pos + step - 1) / step);
            if (heard) MixRun<Bits, Channels>(data, pos, step, run, acc + 2 * i, gl, gr);
            pos += static_cast<uint64_t>(run) * step;
            i += run;
            continue;
        }
        // The last frame: it leads back to the first, or holds.
        const size_t index = static_cast<size_t>(pos >> 32), next = v.looping ? 0 : index;
        AddFrame<Bits, Channels>(data, index, next, FractionOf(pos), acc + 2 * i, gl, gr);
        ++i;
        pos += step;
    }
    // A block that ends just past the sound's end leaves a stopped sound or a wrapped place.
    atEnd();
    v.position = pos;
}

// A division per voice and block is a noticeable part of the mix: the step is kept.
uint64_t StepOf(SoundBuffer::Voice& v, uint64_t rate) {
    if (v.stepFrequency != v.frequency || v.stepRate != rate) {
        v.step = ((static_cast<uint64_t>(v.frequency) << 32) + rate / 2) / rate;
        v.stepFrequency = v.frequency;
        v.stepRate = rate;
    }
    return v.step;
}

void MixBlock(Mixer& m, int16_t* out, int frames) {
    // The block's sum, left and right side by side; the music adds itself to it, and it is
    // saturated once at the end.
    alignas(64) int32_t acc[2 * BlockFrames];
    std::memset(acc, 0, 2 * sizeof(int32_t) * static_cast<size_t>(frames));
    const uint64_t rate = static_cast<uint64_t>(ActiveRate(m));
    for (SoundBuffer::Voice* v : m.voices) {
        if (!v->playing || v->frames == 0) continue;
        const uint64_t step = StepOf(*v, rate);
        const bool mono = v->format.channels == 1;
        if (v->format.bitsPerSample == 8)
            mono ? MixVoice<8, 1>(*v, acc, frames, step) : MixVoice<8, 2>(*v, acc, frames, step);
        else
            mono ? MixVoice<16, 1>(*v, acc, frames, step) : MixVoice<16, 2>(*v, acc, frames, step);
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
    // Memory that runs out for a buffer is a buffer that cannot be made, as the countdown's is.
    try {
        auto voice = std::make_unique<SoundBuffer::Voice>();
        voice->data.assign(desc.bufferBytes, desc.format->bitsPerSample == 8 ? 0x80 : 0);
        voice->format = *desc.format;
        voice->frames = desc.bufferBytes / desc.format->blockAlign;
        voice->frequency = desc.format->samplesPerSec;
        std::unique_ptr<SoundBuffer> buffer(new SoundBuffer);
        {
            std::lock_guard lock(M().mutex);
            M().voices.push_back(voice.get());
        }
        buffer->voice_ = voice.release();
        if (result) *result = Result::Ok;
        return buffer;
    } catch (const std::bad_alloc&) {
        return fail(Result::OutOfMemory);
    }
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
