// The real sound output: an SDL audio device whose callback pulls the software mixer, the sound
// libraries kept quiet about the devices they do not find.
#include <SDL.h>
#include <dlfcn.h>

#include "platform/audio.h"
#include "platform/audio_internal.h"
#include "platform/sdl/sdl_devices.h"

namespace plat {

namespace {

SDL_AudioDeviceID g_device = 0;

// The audio thread. MixAudio takes the mixer's lock one short block at a time.
void SDLCALL PullMixer(void*, Uint8* stream, int bytes) {
    MixAudio(reinterpret_cast<int16_t*>(stream), bytes / static_cast<int>(2 * sizeof(int16_t)));
}

// The ALSA and JACK libraries print to standard error whenever a device or server is missing.
// Their error handlers are set to nothing, through the same library copies SDL loads.
void NoAlsaError(const char*, int, const char*, int, const char*, ...) {}
void NoJackMessage(const char*) {}

void QuietSoundLibraries() {
    if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL)) {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&NoAlsaError);
    }
    if (void* jack = dlopen("libjack.so.0", RTLD_NOW | RTLD_GLOBAL)) {
        using Handler = void (*)(const char*);
        for (const char* name : {"jack_set_error_function", "jack_set_info_function"})
            if (auto set = reinterpret_cast<void (*)(Handler)>(dlsym(jack, name))) set(&NoJackMessage);
    }
}

}  // namespace

namespace sdl {

bool StartRealAudio() {
    if (g_device) return true;
    // A missing device is said once, by the caller, not by the sound libraries too.
    QuietSoundLibraries();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = PullMixer;
    g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!g_device) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    audio_internal::SetRealOutput(true, have.freq);
    SDL_PauseAudioDevice(g_device, 0);
    return true;
}

void StopRealAudio() {
    if (!g_device) return;
    SDL_CloseAudioDevice(g_device);  // waits for the callback to return
    g_device = 0;
    audio_internal::SetRealOutput(false, 0);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace sdl

}  // namespace plat
