// The MIDI synthesiser: FluidSynth with a General MIDI soundfont from the system. The library is
// opened when a synthesiser is first made, on the sequencer's loading thread, not when the program
// starts: it brings in some seventy shared libraries, and loading them all was a quarter of the
// time to the title.
#include <dlfcn.h>
#include <fcntl.h>
#include <fluidsynth.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>

#include "platform/midi_synth.h"
#include "platform/regular_file.h"
#include "platform/system.h"

namespace plat::midi_internal {

namespace {

// The system's chosen General MIDI soundfont first, then the ones the packages install.
const char* const SoundfontPaths[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
};

// The library's entry points we call, found by name once; the header's declarations give the types.
struct Library {
#define FLUID_CALLS(X)                                                                              \
    X(new_fluid_settings) X(delete_fluid_settings) X(fluid_settings_setnum) X(fluid_settings_setint) \
    X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload) X(fluid_synth_noteoff)          \
    X(fluid_synth_noteon) X(fluid_synth_key_pressure) X(fluid_synth_cc) X(fluid_synth_program_change) \
    X(fluid_synth_channel_pressure) X(fluid_synth_pitch_bend) X(fluid_synth_sysex)                \
    X(fluid_synth_system_reset) X(fluid_synth_write_float) X(fluid_set_log_function)
#define FLUID_POINTER(name) decltype(&::name) name = nullptr;
    FLUID_CALLS(FLUID_POINTER)
#undef FLUID_POINTER
    // The logging of the toolkit library it is built on (GLib), where it is: the soundfont readers
    // report a damaged file through it too. Declared here, as its header is not ours to include.
    using ToolkitLogHandler = void (*)(const char* domain, int level, const char* message, void* data);
    unsigned (*g_log_set_handler)(const char* domain, int levels, ToolkitLogHandler handler, void* data) = nullptr;
    void (*g_log_remove_handler)(const char* domain, unsigned id) = nullptr;
};

// The sonames of the releases whose calls above are the same; null when none is installed or one
// of the calls is missing. The handle stays open for the life of the program.
const Library* OpenLibrary() {
    static Library lib;
    static const bool opened = [] {
        void* handle = nullptr;
        for (const char* name : {"libfluidsynth.so.3", "libfluidsynth.so.2", "libfluidsynth.so"})
            if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
        if (!handle) return false;
        bool all = true;
#define FLUID_FIND(name)                                                        \
    lib.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
    all = all && lib.name;
        FLUID_CALLS(FLUID_FIND)
#undef FLUID_FIND
        if (!all) {
            dlclose(handle);
            return false;
        }
        // Looked up through the library's handle: the copy it was linked with.
        lib.g_log_set_handler =
            reinterpret_cast<decltype(lib.g_log_set_handler)>(dlsym(handle, "g_log_set_handler"));
        lib.g_log_remove_handler =
            reinterpret_cast<decltype(lib.g_log_remove_handler)>(dlsym(handle, "g_log_remove_handler"));
        return true;
    }();
    return opened ? &lib : nullptr;
}
#undef FLUID_CALLS

class FluidSynth final : public Synth {
public:
    explicit FluidSynth(const Library& lib) : f_(lib) {}
    ~FluidSynth() override {
        if (synth_) f_.delete_fluid_synth(synth_);
        if (settings_) f_.delete_fluid_settings(settings_);
    }

    bool Start(int rate, const char* soundfont) {
        settings_ = f_.new_fluid_settings();
        if (!settings_) return false;
        f_.fluid_settings_setnum(settings_, "synth.sample-rate", rate);
        // One thread, ours: the mixer's lock already keeps the calls apart, and a single core
        // renders the same samples every time.
        f_.fluid_settings_setint(settings_, "synth.threadsafe-api", 0);
        f_.fluid_settings_setint(settings_, "synth.cpu-cores", 1);
        // The sound effects are added to the music and the sum is clamped. At this gain the loudest
        // stand-in tune peaks under half of full scale with FluidR3_GM, the loudest soundfont we look
        // for (the library's own 0.2 takes it to 0.58), and at about a fifth with TimGM6mb.
        f_.fluid_settings_setnum(settings_, "synth.gain", 0.16);
        synth_ = f_.new_fluid_synth(settings_);
        return synth_ && f_.fluid_synth_sfload(synth_, soundfont, 1) != FLUID_FAILED;
    }

    void Send(uint8_t status, uint8_t data1, uint8_t data2) override {
        const int channel = status & 0x0F;
        switch (status & 0xF0) {
            case 0x80: f_.fluid_synth_noteoff(synth_, channel, data1); break;
            case 0x90: f_.fluid_synth_noteon(synth_, channel, data1, data2); break;
            case 0xA0: f_.fluid_synth_key_pressure(synth_, channel, data1, data2); break;
            case 0xB0: f_.fluid_synth_cc(synth_, channel, data1, data2); break;
            case 0xC0: f_.fluid_synth_program_change(synth_, channel, data1); break;
            case 0xD0: f_.fluid_synth_channel_pressure(synth_, channel, data1); break;
            case 0xE0: f_.fluid_synth_pitch_bend(synth_, channel, data1 | (data2 << 7)); break;
            default: break;
        }
    }

    void SystemExclusive(const uint8_t* data, size_t size) override {
        if (size > 0 && size < 65536)
            f_.fluid_synth_sysex(synth_, reinterpret_cast<const char*>(data), static_cast<int>(size), nullptr, nullptr,
                              nullptr, 0);
    }

    void Reset() override { f_.fluid_synth_system_reset(synth_); }

    void Render(float* out, int frames) override { f_.fluid_synth_write_float(synth_, frames, out, 0, 2, out, 1, 2); }

private:
    const Library& f_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
};

// While it exists, the toolkit's warnings and "critical" messages without a domain of their own go
// nowhere. A damaged soundfont makes one of the readers the library tries in turn fail such an
// assertion; only the reading of the soundfont is quieted, not the rest of the program.
class QuietToolkit {
public:
    explicit QuietToolkit(const Library& lib) : lib_(lib) {
        constexpr int Recursion = 1 << 0, Fatal = 1 << 1, Critical = 1 << 3, Warning = 1 << 4;
        if (lib_.g_log_set_handler && lib_.g_log_remove_handler)
            id_ = lib_.g_log_set_handler(nullptr, Recursion | Fatal | Critical | Warning, &Nothing, nullptr);
    }
    ~QuietToolkit() {
        if (id_) lib_.g_log_remove_handler(nullptr, id_);
    }
    QuietToolkit(const QuietToolkit&) = delete;
    QuietToolkit& operator=(const QuietToolkit&) = delete;

private:
    static void Nothing(const char*, int, const char*, void*) {}
    const Library& lib_;
    unsigned id_ = 0;
};

}  // namespace

const char* ChooseSoundfont(std::span<const char* const> candidates) {
    for (const char* path : candidates) {
        const int fd = OpenRegularFileAt(AT_FDCWD, path, O_RDONLY);
        if (fd < 0) continue;
        close(fd);
        return path;
    }
    return nullptr;
}

std::unique_ptr<Synth> CreateSynth(int rate, const char*& whyNot) {
    const char* soundfont = ChooseSoundfont(SoundfontPaths);
    if (!soundfont) {
        whyNot = "no General MIDI soundfont in /usr/share/sounds/sf2";
        return nullptr;
    }
    return CreateSynthWith(rate, soundfont, whyNot);
}

std::unique_ptr<Synth> CreateSynthWith(int rate, const char* soundfont, const char*& whyNot) {
    const Library* lib = OpenLibrary();
    if (!lib) {
        whyNot = "the MIDI synthesiser library (libfluidsynth) cannot be opened";
        return nullptr;
    }
    // None of its messages is the program's news: its warnings are about presets a small soundfont
    // lacks, and its errors (several lines for one damaged soundfont) come back as a failure, which
    // the program then reports in a line of its own.
    for (const int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        lib->fluid_set_log_function(level, nullptr, nullptr);
    auto synth = std::make_unique<FluidSynth>(*lib);
    const QuietToolkit quiet(*lib);
    if (!synth->Start(rate, soundfont)) {
        // The loading thread reads the reason as soon as this returns; one is made at a time.
        static char reason[PATH_MAX + 64];
        std::snprintf(reason, sizeof reason, "the General MIDI soundfont %s cannot be read", soundfont);
        whyNot = reason;
        return nullptr;
    }
    return synth;
}

}  // namespace plat::midi_internal
