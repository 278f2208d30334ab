// A stand-in for the General MIDI synthesiser, made on the sequencer's loading thread like the real
// one but held there at a gate until the test opens it, so that a test can act while the load is
// still under way. The synthesiser it makes records what it is sent and, while a note sounds,
// renders a steady level.
#pragma once
#include <pthread.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/headless_audio.h"
#include "platform/midi.h"
#include "platform/midi_synth.h"

namespace testsupport {

using SentEvent = std::array<uint8_t, 3>;

class FakeSynth final : public plat::midi_internal::Synth {
public:
    static constexpr float Level = 0.25f;

    explicit FakeSynth(std::vector<SentEvent>& sent) : sent_(sent) {}
    void Send(uint8_t status, uint8_t data1, uint8_t data2) override {
        sent_.push_back({status, data1, data2});
        const int kind = status & 0xF0;
        if (kind == 0x90 && data2) ++sounding_;
        if ((kind == 0x80 || (kind == 0x90 && !data2)) && sounding_) --sounding_;
    }
    void SystemExclusive(const uint8_t*, size_t) override {}
    void Reset() override { sounding_ = 0; }
    void Render(float* out, int frames) override { std::fill(out, out + 2 * frames, sounding_ ? Level : 0.0f); }

private:
    std::vector<SentEvent>& sent_;
    int sounding_ = 0;
};

// While it exists, synthesis is on and the synthesiser comes from here. Its end opens the gate,
// waits for the load and puts the system's synthesiser back.
class SynthGate {
public:
    SynthGate() {
        plat::headless::SetMidiSynthesis(true);
        plat::headless::SetMidiSynthLoader([this](int rate, const char*& whyNot) { return Load(rate, whyNot); });
    }
    ~SynthGate() {
        Open();
        plat::headless::WaitForMidiSynth();
        plat::headless::SetMidiSynthLoader(nullptr);  // drops the synthesiser, which points into sent
        plat::headless::SetMidiSynthesis(false);
    }
    SynthGate(const SynthGate&) = delete;
    SynthGate& operator=(const SynthGate&) = delete;

    // The load lets go: with a synthesiser, or failing with this reason.
    void Open(const char* failure = nullptr) {
        std::lock_guard lock(mutex_);
        open_ = true;
        failure_ = failure;
        changed_.notify_all();
    }
    // Waits for the load to have been asked for, however long its thread takes to start: false at
    // once when no load is under way to ask for it.
    bool WaitForLoad() {
        const bool loading = plat::headless::MidiSynthLoading();
        std::unique_lock lock(mutex_);
        if (!loading && calls_ == 0) return false;
        changed_.wait(lock, [this] { return calls_ > 0; });
        return true;
    }
    int Calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    int Rate() {
        std::lock_guard lock(mutex_);
        return rate_;
    }
    // The loader came back (the gate opened, or it gave up waiting: see GaveUp).
    bool Returned() {
        std::lock_guard lock(mutex_);
        return returned_;
    }
    bool GaveUp() {
        std::lock_guard lock(mutex_);
        return gaveUp_;
    }
    // The signals the loading thread had blocked when it asked for the synthesiser.
    sigset_t LoaderMask() {
        std::lock_guard lock(mutex_);
        return loaderMask_;
    }

    // The program's last step with the load still held at the gate: FinishMidiSynthLoad, while
    // another thread opens the gate a little later. Whether it saw the load end. The step is given
    // an hour instead of the program's second, which a loaded machine can overrun between the gate
    // and the load's end: what is tested is that it waits for the load, not how long it would.
    bool FinishWhileOpeningLater() {
        std::thread opener([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            Open();
        });
        const bool finished = plat::FinishMidiSynthLoad(3600 * 1000);
        const bool ended = finished && Returned();
        opener.join();
        return ended;
    }

    // What the synthesiser was sent; read it while no sound is being pulled.
    std::vector<SentEvent> sent;

private:
    std::unique_ptr<plat::midi_internal::Synth> Load(int rate, const char*& whyNot) {
        std::unique_lock lock(mutex_);
        ++calls_;
        rate_ = rate;
        pthread_sigmask(SIG_BLOCK, nullptr, &loaderMask_);
        changed_.notify_all();
        // A test that never opens the gate (or a program that waits for the load where it must not)
        // fails on its own checks instead of hanging here. A test holds the gate for well under a
        // second of its own work, so no busy machine takes it to this.
        gaveUp_ = !changed_.wait_for(lock, std::chrono::seconds(60), [this] { return open_; });
        returned_ = true;
        if (failure_) {
            whyNot = failure_;
            return nullptr;
        }
        return std::make_unique<FakeSynth>(sent);
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    const char* failure_ = nullptr;
    int calls_ = 0;
    int rate_ = 0;
    bool returned_ = false;
    bool gaveUp_ = false;
    sigset_t loaderMask_{};
};

}  // namespace testsupport
