// The software mixer against a plain restatement of it, one output frame and one voice at a time:
// random voices in every sample format, at rates that make steps of exactly one frame, under one
// and over one, with random lengths (down to one frame), volumes, pans and starting places, played
// once or looping, pulled in blocks of random sizes. The output must match bit for bit, and so
// must whether each voice still plays and where it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/audio.h"
#include "platform/headless.h"
#include "platform/headless_audio.h"

namespace {

struct ReferenceVoice {
    std::vector<uint8_t> data;
    uint16_t bits = 16, channels = 1;
    uint32_t frames = 0;
    bool playing = true, looping = false;
    uint64_t position = 0;  // 32.32 frames
    uint64_t step = 0;
    int32_t gainLeft = 0, gainRight = 0;
};

// A level in hundredths of a decibel as a gain where 32768 is unity.
int32_t Gain(int32_t hundredthsDb) {
    if (hundredthsDb <= plat::VolumeMin) return 0;
    return static_cast<int32_t>(std::lround(32768.0 * std::pow(10.0, hundredthsDb / 2000.0)));
}

// A side of a frame as a 16-bit value; a mono frame has the same on both sides.
int32_t Sample(const ReferenceVoice& v, uint32_t frame, int side) {
    const size_t at = static_cast<size_t>(frame) * v.channels + (v.channels == 2 ? side : 0);
    if (v.bits == 8) return (v.data[at] - 128) * 256;
    return static_cast<int16_t>(v.data[2 * at] | v.data[2 * at + 1] << 8);
}

// A place at or past the end (also one set inside the part of a frame that ends some buffers)
// wraps round when looping, else the sound ends.
void Settle(ReferenceVoice& v) {
    const uint64_t end = static_cast<uint64_t>(v.frames) << 32;
    if (!v.playing || v.position < end) return;
    if (v.looping) {
        v.position %= end;
    } else {
        v.playing = false;
        v.position = 0;
    }
}

// One voice's share of the next output frame; then it moves on.
void MixFrame(ReferenceVoice& v, int32_t& left, int32_t& right) {
    Settle(v);
    if (!v.playing) return;
    const uint32_t index = static_cast<uint32_t>(v.position >> 32);
    // The last frame leads back to the first when looping, else it holds.
    const uint32_t next = index + 1 < v.frames ? index + 1 : v.looping ? 0 : index;
    const int32_t frac = static_cast<int32_t>((v.position >> 18) & 0x3FFF);
    int32_t sides[2];
    for (int side = 0; side < 2; ++side) {
        const int32_t a = Sample(v, index, side), b = Sample(v, next, side);
        sides[side] = a + (((b - a) * frac) >> 14);
    }
    left += (sides[0] * v.gainLeft) >> 15;
    right += (sides[1] * v.gainRight) >> 15;
    v.position += v.step;
    Settle(v);
}

struct MixCase {
    const char* label;
    int outputRate;
    uint16_t outputChannels, outputBits;
    int voices;
    unsigned seed;
};

class MixerTest : public testing::TestWithParam<MixCase> {
protected:
    void SetUp() override {
        plat::headless::Install();
        plat::headless::SetAudioDevice(true, GetParam().outputRate);
        device = plat::SoundDevice::Create();
        ASSERT_TRUE(device);
    }
    void TearDown() override { plat::headless::SetAudioDevice(true, 44100); }

    std::unique_ptr<plat::SoundDevice> device;
};

TEST_P(MixerTest, MatchesAFrameByFrameMixBitForBit) {
    const MixCase& c = GetParam();
    std::mt19937 random(c.seed);
    auto uniform = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto pick = [&uniform](std::initializer_list<int> values) {
        return values.begin()[uniform(0, static_cast<int>(values.size()) - 1)];
    };

    if (c.outputChannels != 2 || c.outputBits != 16) {
        ASSERT_EQ(device->SetCooperativeLevel(1, plat::SoundCoopPriority), plat::Result::Ok);
        auto primary = device->CreateSoundBuffer({plat::BufferPrimary, 0, nullptr});
        ASSERT_TRUE(primary);
        plat::WaveFormat out;
        out.formatTag = plat::WaveFormatPcm;
        out.channels = c.outputChannels;
        out.bitsPerSample = c.outputBits;
        out.samplesPerSec = static_cast<uint32_t>(c.outputRate);
        out.blockAlign = static_cast<uint16_t>(out.channels * out.bitsPerSample / 8);
        out.avgBytesPerSec = out.samplesPerSec * out.blockAlign;
        ASSERT_EQ(primary->SetFormat(out), plat::Result::Ok);
    }

    std::vector<std::unique_ptr<plat::SoundBuffer>> buffers;
    std::vector<ReferenceVoice> reference;
    for (int n = 0; n < c.voices; ++n) {
        ReferenceVoice v;
        v.bits = static_cast<uint16_t>(pick({8, 16}));
        v.channels = static_cast<uint16_t>(pick({1, 2}));
        const int rate = pick({c.outputRate, c.outputRate / 2, 100, 100000, uniform(100, 100000)});
        // The frequency: the sound's own rate, the output's or twice it (steps of one and two frames),
        // or any.
        const int hz = pick({0, 0, c.outputRate, 2 * c.outputRate, uniform(100, 100000)});
        const int frames = pick({1, 2, 3, 7, uniform(1, 300), uniform(1, 6000)});
        plat::WaveFormat format;
        format.formatTag = plat::WaveFormatPcm;
        format.channels = v.channels;
        format.bitsPerSample = v.bits;
        format.samplesPerSec = static_cast<uint32_t>(rate);
        format.blockAlign = static_cast<uint16_t>(v.channels * v.bits / 8);
        format.avgBytesPerSec = format.samplesPerSec * format.blockAlign;
        // Some buffers end in part of a frame, which is never played.
        const uint32_t bytes =
            std::max<uint32_t>(plat::BufferBytesMin, frames * format.blockAlign + uniform(0, format.blockAlign - 1));
        auto buffer = device->CreateSoundBuffer(
            {plat::BufferStatic | plat::BufferCtrlFrequency | plat::BufferCtrlPan | plat::BufferCtrlVolume, bytes,
             &format});
        ASSERT_TRUE(buffer);
        v.data.resize(bytes);
        for (uint8_t& b : v.data) b = static_cast<uint8_t>(uniform(0, 255));
        void *p1, *p2;
        uint32_t n1, n2;
        ASSERT_EQ(buffer->Lock(0, 0, &p1, &n1, &p2, &n2, plat::LockEntireBuffer), plat::Result::Ok);
        std::copy(v.data.begin(), v.data.end(), static_cast<uint8_t*>(p1));
        buffer->Unlock(p1, n1, p2, n2);

        const int volume = pick({0, 0, plat::VolumeMin, uniform(plat::VolumeMin, 0), uniform(-1500, 0)});
        const int pan = pick({0, plat::PanLeft, plat::PanRight, uniform(plat::PanLeft, plat::PanRight)});
        ASSERT_EQ(buffer->SetVolume(volume), plat::Result::Ok);
        ASSERT_EQ(buffer->SetPan(pan), plat::Result::Ok);
        ASSERT_EQ(buffer->SetFrequency(static_cast<uint32_t>(hz)), plat::Result::Ok);
        const uint32_t start = static_cast<uint32_t>(uniform(0, static_cast<int>(bytes) - 1));
        ASSERT_EQ(buffer->SetCurrentPosition(start), plat::Result::Ok);
        v.looping = uniform(0, 2) != 0;
        ASSERT_EQ(buffer->Play(v.looping ? uint32_t{plat::PlayLooping} : 0u), plat::Result::Ok);

        v.frames = bytes / format.blockAlign;
        v.position = static_cast<uint64_t>(start / format.blockAlign) << 32;
        const uint64_t played = hz == 0 ? static_cast<uint64_t>(rate) : static_cast<uint64_t>(hz);
        v.step = ((played << 32) + static_cast<uint64_t>(c.outputRate) / 2) / static_cast<uint64_t>(c.outputRate);
        v.gainLeft = Gain(volume - std::max(pan, 0));
        v.gainRight = Gain(volume + std::min(pan, 0));
        reference.push_back(std::move(v));
        buffers.push_back(std::move(buffer));
    }

    int mismatches = 0;
    for (int pull = 0; pull < 24; ++pull) {
        const int frames = pick({1, 3, uniform(1, 300), uniform(200, 3000)});
        const std::vector<int16_t> out = plat::headless::PullAudio(frames);
        for (int i = 0; i < frames; ++i) {
            int32_t left = 0, right = 0;
            for (ReferenceVoice& v : reference) MixFrame(v, left, right);
            if (c.outputChannels == 1) left = right = (left + right) / 2;
            const int32_t keep = c.outputBits == 8 ? ~0xFF : ~0;
            const int16_t l = static_cast<int16_t>(std::clamp(left, -32768, 32767) & keep);
            const int16_t r = static_cast<int16_t>(std::clamp(right, -32768, 32767) & keep);
            if ((out[2 * i] != l || out[2 * i + 1] != r) && ++mismatches <= 5)
                ADD_FAILURE() << "pull " << pull << ", frame " << i << ": " << out[2 * i] << "," << out[2 * i + 1]
                              << " where " << l << "," << r;
        }
    }
    EXPECT_EQ(mismatches, 0);
    for (size_t n = 0; n < buffers.size(); ++n) {
        SCOPED_TRACE(n);
        const ReferenceVoice& v = reference[n];
        uint32_t status = 0, play = 0;
        buffers[n]->GetStatus(&status);
        buffers[n]->GetCurrentPosition(&play, nullptr);
        EXPECT_EQ((status & plat::StatusPlaying) != 0, v.playing);
        EXPECT_EQ(play, static_cast<uint32_t>(v.position >> 32) * v.channels * v.bits / 8);
    }
}

// Few voices are mostly heard as they are; many saturate often.
INSTANTIATE_TEST_SUITE_P(Mixes, MixerTest,
                         testing::Values(MixCase{"few_voices_44100", 44100, 2, 16, 3, 1},
                                         MixCase{"few_voices_22050", 22050, 2, 16, 4, 2},
                                         MixCase{"many_voices_44100", 44100, 2, 16, 48, 3},
                                         MixCase{"many_voices_48000", 48000, 2, 16, 40, 4},
                                         MixCase{"mono_output", 44100, 1, 16, 6, 5},
                                         MixCase{"eight_bit_output", 11025, 2, 8, 6, 6}),
                         [](const testing::TestParamInfo<MixCase>& info) { return info.param.label; });

}  // namespace
