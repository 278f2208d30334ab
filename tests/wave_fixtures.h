// WAVE files built byte by byte, well-formed or not, and a started engine with a sound card.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/sound/sound.h"
#include "engine_fixture.h"
#include "platform/headless_audio.h"
#include "test_support.h"

namespace wavefix {

using Bytes = std::vector<uint8_t>;

inline void Put(Bytes& out, uint32_t v, int bytes) { testsupport::PutLE(out, v, bytes); }

struct Chunk {
    std::string id;
    Bytes body;
    bool pad = true;  // an odd body gets its pad byte
};

// A RIFF file of the chunks; sizeDelta makes the RIFF size wrong by that much.
inline Bytes Riff(const std::vector<Chunk>& chunks, const std::string& form = "WAVE", int sizeDelta = 0) {
    Bytes body(form.begin(), form.end());
    for (const Chunk& c : chunks) {
        body.insert(body.end(), c.id.begin(), c.id.end());
        Put(body, static_cast<uint32_t>(c.body.size()), 4);
        body.insert(body.end(), c.body.begin(), c.body.end());
        if (c.pad && (c.body.size() & 1)) body.push_back(0);
    }
    Bytes out = {'R', 'I', 'F', 'F'};
    Put(out, static_cast<uint32_t>(static_cast<int>(body.size()) + sizeDelta), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

struct Format {
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    int64_t avg = -1;    // -1: rate × block align
    int32_t align = -1;  // -1: channels × bits / 8
};

// The 16 PCM bytes of a "fmt " chunk, then (for another tag) the extra size and extra bytes.
inline Bytes FmtBody(const Format& f, const Bytes& extra = {}, bool withExtraSize = false) {
    const uint16_t align = static_cast<uint16_t>(f.align >= 0 ? f.align : f.channels * f.bits / 8);
    const uint32_t avg = static_cast<uint32_t>(f.avg >= 0 ? f.avg : static_cast<int64_t>(f.rate) * align);
    Bytes b;
    Put(b, f.tag, 2);
    Put(b, f.channels, 2);
    Put(b, f.rate, 4);
    Put(b, avg, 4);
    Put(b, align, 2);
    Put(b, f.bits, 2);
    if (withExtraSize || f.tag != 1) {
        Put(b, static_cast<uint32_t>(extra.size()), 2);
        b.insert(b.end(), extra.begin(), extra.end());
    }
    return b;
}

// The extra bytes of an extensible format whose sub-format is PCM.
inline Bytes ExtensiblePcm(uint16_t validBits, uint32_t channelMask) {
    Bytes e;
    Put(e, validBits, 2);
    Put(e, channelMask, 4);
    const uint8_t guid[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                              0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    e.insert(e.end(), guid, guid + 16);
    return e;
}

inline Bytes Wave(const Format& f, const Bytes& samples) { return Riff({{"fmt ", FmtBody(f)}, {"data", samples}}); }

// A WAVE file's bytes up to its samples, its "data" chunk (and with it the RIFF chunk) claiming
// `claim` bytes of them; the file is whole once its length is set past them (WriteSparse).
inline Bytes WaveHead(const Format& f, uint32_t claim) {
    Bytes head = Riff({{"fmt ", FmtBody(f)}, {"data", {}}});
    const uint32_t riffSize = static_cast<uint32_t>(head.size() - 8) + claim;
    for (int i = 0; i < 4; ++i) {
        head[4 + i] = static_cast<uint8_t>(riffSize >> (8 * i));
        head[head.size() - 4 + i] = static_cast<uint8_t>(claim >> (8 * i));
    }
    return head;
}

// n frames of 16-bit mono, every sample the same value.
inline Bytes Constant16(int frames, int16_t value, int channels = 1) {
    Bytes out;
    for (int i = 0; i < frames * channels; ++i) Put(out, static_cast<uint16_t>(value), 2);
    return out;
}

}  // namespace wavefix

// A started display (and with it the sound) on a headless machine with a 44100 Hz sound card.
class SoundTest : public EngineTest {
protected:
    void SetUp() override {
        plat::headless::SetAudioDevice(true, 44100);
        EngineTest::SetUp();
        StartDisplay();
    }

    void WriteWave(const std::string& name, const wavefix::Bytes& bytes) {
        testsupport::WriteFile(folder.Path(name), bytes);
    }
    // The bytes, then a hole up to `length`: a file that claims gigabytes and takes no disk.
    void WriteSparse(const std::string& name, const wavefix::Bytes& head, uint64_t length) {
        WriteWave(name, head);
        std::filesystem::resize_file(folder.Path(name), length);
    }

    // Loads a 16-bit mono wave of constant value at the rate.
    int LoadConstant(const std::string& name, int mix, int frames, int16_t value, uint32_t rate = 44100) {
        WriteWave(name, wavefix::Wave({1, 1, rate, 16}, wavefix::Constant16(frames, value)));
        return kuSound::LoadObject(name.c_str(), mix);
    }

    static plat::SoundBuffer* Buffer(int object, int copy) {
        return SoundObjectTable[object].copies[copy].buffer.get();
    }
    static bool Playing(int object, int copy) {
        uint32_t status = 0;
        Buffer(object, copy)->GetStatus(&status);
        return (status & plat::StatusPlaying) != 0;
    }
    static uint32_t Cursor(int object, int copy) {
        uint32_t play = 0;
        Buffer(object, copy)->GetCurrentPosition(&play, nullptr);
        return play;
    }
    static int ObjectsInUse() {
        int n = 0;
        for (const SoundObject& o : SoundObjectTable) n += o.inUse ? 1 : 0;
        return n;
    }
    // Each box's text and, on a line of its own under it, the file it names (ASCII here).
    static std::vector<std::string> BoxTexts() {
        std::vector<std::string> out;
        for (const auto& box : plat::headless::MessageBoxes())
            out.push_back(box.file.empty() ? box.text : box.text + "\n" + box.file);
        return out;
    }
};
