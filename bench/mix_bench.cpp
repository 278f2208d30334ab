// The software mixer's cost: every sound object with all its copies playing at once (70 × 10
// buffers), in the formats and with the volumes, pans and frequencies the engine gives them. The
// counter "of_real_time" is the processor time the mix takes as a fraction of the time the sound
// lasts; the label holds it against the goal for the full table: under 5 % of one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/headless.h"
#include "platform/system.h"

namespace {

constexpr int BlockFrames = 1024;
constexpr double GoalPercent = 5;
constexpr int FullObjects = 70, FullCopies = 10;  // the whole sound table, every copy playing

// The processor time of this thread alone: what the mix costs one core, however busy the machine.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct Voices {
    std::unique_ptr<plat::SoundDevice> device;
    std::vector<std::unique_ptr<plat::SoundBuffer>> buffers;
};

// Objects take turns among four formats of one second each; copy c of an object plays a little
// quieter, further to one side and a little higher than copy c - 1.
Voices MakeVoices(int objects, int copies) {
    Voices v;
    if (!plat::HasBackend()) plat::headless::Install();
    v.device = plat::SoundDevice::Create();
    if (!v.device) return v;
    const struct {
        uint32_t rate;
        uint16_t bits, channels;
    } formats[] = {{44100, 16, 2}, {22050, 16, 1}, {11025, 8, 1}, {22050, 8, 2}};
    for (int o = 0; o < objects; ++o) {
        const auto& f = formats[o % 4];
        plat::WaveFormat format;
        format.formatTag = plat::WaveFormatPcm;
        format.channels = f.channels;
        format.samplesPerSec = f.rate;
        format.bitsPerSample = f.bits;
        format.blockAlign = static_cast<uint16_t>(f.channels * f.bits / 8);
        format.avgBytesPerSec = f.rate * format.blockAlign;
        std::vector<uint8_t> wave(format.avgBytesPerSec);
        for (size_t i = 0; i < wave.size(); ++i)
            wave[i] = static_cast<uint8_t>(128 + 100 * std::sin(0.01 * static_cast<double>(i + o)));
        for (int c = 0; c < copies; ++c) {
            plat::BufferDesc desc;
            desc.flags = plat::BufferStatic | plat::BufferCtrlFrequency | plat::BufferCtrlPan | plat::BufferCtrlVolume;
            desc.bufferBytes = static_cast<uint32_t>(wave.size());
            desc.format = &format;
            auto buffer = v.device->CreateSoundBuffer(desc);
            if (!buffer) return Voices{};
            void *p1, *p2;
            uint32_t n1, n2;
            buffer->Lock(0, 0, &p1, &n1, &p2, &n2, plat::LockEntireBuffer);
            std::memcpy(p1, wave.data(), n1);
            buffer->Unlock(p1, n1, p2, n2);
            buffer->SetVolume(-100 * c);
            buffer->SetPan((c - 5) * 1000);
            buffer->SetFrequency(f.rate + static_cast<uint32_t>(c) * f.rate / 50);
            buffer->SetCurrentPosition(static_cast<uint32_t>(c * 1000 % wave.size()) / format.blockAlign *
                                       format.blockAlign);
            buffer->Play(plat::PlayLooping);
            v.buffers.push_back(std::move(buffer));
        }
    }
    return v;
}

void MixVoices(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const int copies = static_cast<int>(state.range(1));
    Voices voices = MakeVoices(objects, copies);
    if (!voices.device) {
        state.SkipWithError("no sound device on this backend");
        return;
    }
    std::vector<int16_t> out(2 * BlockFrames);
    const double blockSeconds = static_cast<double>(BlockFrames) / plat::OutputRate();
    const double start = ThreadSeconds();
    for (auto _ : state) {
        plat::MixAudio(out.data(), BlockFrames);
        benchmark::DoNotOptimize(out.data());
    }
    const double spent = ThreadSeconds() - start;
    state.counters["of_real_time"] =
        benchmark::Counter(blockSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    const int buffers = objects * copies;
    const double percent = 100 * spent / (blockSeconds * static_cast<double>(state.iterations()));
    char label[128];
    if (objects == FullObjects && copies == FullCopies)
        std::snprintf(label, sizeof label, "%d buffers: %.2f %% of one core; goal under %.0f %%: %s", buffers, percent,
                      GoalPercent, percent < GoalPercent ? "met" : "NOT met");
    else
        std::snprintf(label, sizeof label, "%d buffers: %.3f %% of one core", buffers, percent);
    state.SetLabel(label);
}

BENCHMARK(MixVoices)->Args({FullObjects, FullCopies})->Args({1, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
