// A WAVE file loaded as a sound object, then played once and looping through the mixer.
#include <cstddef>
#include <cstdint>

#include "engine/sound/sound.h"
#include "fuzz_support.h"
#include "platform/headless_audio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::WriteInput("FUZZ.WAV", data, size);
    const int object = kuSound::LoadObject("FUZZ.WAV", 1);
    if (object >= 0) {
        // The last byte picks a frequency, so that steps shorter and longer than a frame are tried.
        kuSound::SetFrequency(object, size ? static_cast<int8_t>(data[size - 1]) * 8 : 0, 0);
        kuSound::Play(object, 0);
        plat::headless::PullAudio(512);
        kuSound::PlayLoop(object, 0);
        plat::headless::PullAudio(512);
        kuSound::ReleaseObject(object);
    }
    fuzzsupport::ForgetBoxes();
    return 0;
}
