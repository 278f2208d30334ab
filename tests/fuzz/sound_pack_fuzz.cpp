// A sound pack: the first entry named A.WAV loaded and played, the one named B.WAV streamed.
#include <cstddef>
#include <cstdint>

#include "engine/sound/sound.h"
#include "fuzz_support.h"
#include "platform/headless_audio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::WriteInput("FUZZ.PAK", data, size);
    kuSound::SetPack("FUZZ.PAK");
    const int object = kuSound::LoadPack("A.WAV", 1);
    if (object >= 0) {
        kuSound::PlayLoop(object, 0);
        plat::headless::PullAudio(512);
        kuSound::ReleaseObject(object);
    }
    const int stream = kuSound::LoadStream("B.WAV", 0);
    if (stream >= 0) {
        // At the highest frequency a short input's stream runs through its buffer's halves in a
        // few blocks, so that the refills are reached.
        kuSound::SetFrequency(stream, 1000, 0);
        kuSound::Play(stream, 0);
        for (int i = 0; i < 6; ++i) {
            kuSound::Streaming();
            plat::headless::PullAudio(256);
        }
        kuSound::ReleaseObject(stream);
    }
    fuzzsupport::ForgetBoxes();
    return 0;
}
