// The MIDI synthesiser: FluidSynth with a General MIDI soundfont from the system.
#include <fluidsynth.h>
#include <unistd.h>

#include "platform/midi_synth.h"

namespace plat::midi_internal {

namespace {

// The system's chosen General MIDI soundfont first, then the ones the packages install.
const char* const SoundfontPaths[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
};

class FluidSynth final : public Synth {
public:
    ~FluidSynth() override {
        if (synth_) delete_fluid_synth(synth_);
        if (settings_) delete_fluid_settings(settings_);
    }

    bool Start(int rate, const char* soundfont) {
        settings_ = new_fluid_settings();
        if (!settings_) return false;
        fluid_settings_setnum(settings_, "synth.sample-rate", rate);
        // One thread, ours: the mixer's lock already keeps the calls apart, and a single core
        // renders the same samples every time.
        fluid_settings_setint(settings_, "synth.threadsafe-api", 0);
        fluid_settings_setint(settings_, "synth.cpu-cores", 1);
        synth_ = new_fluid_synth(settings_);
        return synth_ && fluid_synth_sfload(synth_, soundfont, 1) != FLUID_FAILED;
    }

    void Send(uint8_t status, uint8_t data1, uint8_t data2) override {
        const int channel = status & 0x0F;
        switch (status & 0xF0) {
            case 0x80: fluid_synth_noteoff(synth_, channel, data1); break;
            case 0x90: fluid_synth_noteon(synth_, channel, data1, data2); break;
            case 0xA0: fluid_synth_key_pressure(synth_, channel, data1, data2); break;
            case 0xB0: fluid_synth_cc(synth_, channel, data1, data2); break;
            case 0xC0: fluid_synth_program_change(synth_, channel, data1); break;
            case 0xD0: fluid_synth_channel_pressure(synth_, channel, data1); break;
            case 0xE0: fluid_synth_pitch_bend(synth_, channel, data1 | (data2 << 7)); break;
            default: break;
        }
    }

    void SystemExclusive(const uint8_t* data, size_t size) override {
        if (size > 0 && size < 65536)
            fluid_synth_sysex(synth_, reinterpret_cast<const char*>(data), static_cast<int>(size), nullptr, nullptr,
                              nullptr, 0);
    }

    void Reset() override { fluid_synth_system_reset(synth_); }

    void Render(float* out, int frames) override { fluid_synth_write_float(synth_, frames, out, 0, 2, out, 1, 2); }

private:
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
};

}  // namespace

std::unique_ptr<Synth> CreateSynth(int rate) {
    const char* soundfont = nullptr;
    for (const char* path : SoundfontPaths) {
        if (access(path, R_OK) == 0) {
            soundfont = path;
            break;
        }
    }
    if (!soundfont) return nullptr;
    // Its warnings (a preset missing from a small soundfont, say) are not the program's news.
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    auto synth = std::make_unique<FluidSynth>();
    if (!synth->Start(rate, soundfont)) return nullptr;
    return synth;
}

}  // namespace plat::midi_internal
