/*
 * Turns images, sample buffers and timed MIDI events into byte vectors laid out as BMP, WAVE and
 * Standard MIDI files, and WriteFile puts any such vector on disk. The little-endian helpers serve
 * BMP and WAVE, while the big-endian helpers and variable-length quantities serve MIDI. MidiTrack
 * takes events in any order through Add, each with an absolute tick. Encode sorts a copy, turns
 * ticks into deltas and appends the end-of-track event, so a track can be encoded more than once.
 */
#include "formats.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace assetgen {

namespace {

// Little-endian: low byte first, as BMP and RIFF headers expect.
void Put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}
void PutBe16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(uint8_t(x >> 8));
    v.push_back(uint8_t(x));
}
void PutBe32(std::vector<uint8_t>& v, uint32_t x) {
    PutBe16(v, x >> 16);
    PutBe16(v, x & 0xFFFF);
}
void PutTag(std::vector<uint8_t>& v, const char* tag) {
    for (int i = 0; i < 4; ++i) v.push_back(uint8_t(tag[i]));
}
// MIDI variable-length quantity: 7 bits per byte, most significant group first, high bit set on
// every byte but the last. Example: 200 fills buf with 0x48 then 0x81, written reversed as 0x81
// 0x48. Five bytes cover all 32 bits (5 x 7 = 35).
void PutVarLen(std::vector<uint8_t>& v, uint32_t x) {
    uint8_t buf[5];
    int n = 0;
    buf[n++] = uint8_t(x & 0x7F);
    while ((x >>= 7) != 0) buf[n++] = uint8_t(0x80 | (x & 0x7F));
    while (n > 0) v.push_back(buf[--n]);
}

// Rounds, then clamps, so additive paint above 255 saturates and negative values become 0.
uint8_t Channel8(float v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

std::vector<uint8_t> EncodeBmp(const Image& img, Keying keying) {
    const int w = img.W(), h = img.H();
    // BMP rows are padded to a multiple of 4 bytes: w = 5 gives 15 bytes, padded to 16.
    const uint32_t stride = (uint32_t(w) * 3 + 3) & ~3u;
    const uint32_t data_size = stride * uint32_t(h);
    std::vector<uint8_t> v;
    v.reserve(54 + data_size);
    v.push_back('B');
    v.push_back('M');
    Put32(v, 54 + data_size);
    Put32(v, 0);
    Put32(v, 54);
    Put32(v, 40);  // BITMAPINFOHEADER
    Put32(v, uint32_t(w));
    Put32(v, uint32_t(h));  // positive: bottom-up
    Put16(v, 1);
    Put16(v, 24);
    Put32(v, 0);  // BI_RGB
    Put32(v, data_size);
    Put32(v, 2835);
    Put32(v, 2835);
    Put32(v, 0);
    Put32(v, 0);
    // Rows go out bottom row first, to match the positive height written in the header.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const Col& c = img.Px(x, y);
            uint8_t r = Channel8(c.r), g = Channel8(c.g), b = Channel8(c.b);
            // True when r < 8, g < 4 and b < 8, the colours whose 5-6-5 form is all zero once the
            // low 3, 2 and 3 bits are dropped.
            if ((r >> 3) == 0 && (g >> 2) == 0 && (b >> 3) == 0) {
                if (keying == Keying::kKeyed) {
                    r = g = b = 0;
                } else {
                    // Raising every channel to at least 8 makes the red and blue fields nonzero
                    // after conversion, so the pixel stays visible.
                    r = std::max<uint8_t>(r, 8);
                    g = std::max<uint8_t>(g, 8);
                    b = std::max<uint8_t>(b, 8);
                }
            }
            // BMP stores each pixel as blue, green, red.
            v.push_back(b);
            v.push_back(g);
            v.push_back(r);
        }
        for (uint32_t pad = uint32_t(w) * 3; pad < stride; ++pad) v.push_back(0);
    }
    return v;
}

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int rate) {
    const uint32_t data_size = uint32_t(samples.size()) * 2;
    std::vector<uint8_t> v;
    PutTag(v, "RIFF");
    // The RIFF size counts everything after its own 8 bytes: the 36 remaining header bytes plus
    // the samples.
    Put32(v, 36 + data_size);
    PutTag(v, "WAVE");
    PutTag(v, "fmt ");
    Put32(v, 16);
    Put16(v, 1);  // PCM
    Put16(v, 1);  // mono
    Put32(v, uint32_t(rate));
    // Byte rate and block align assume 2 bytes per frame (one channel, 16 bits).
    Put32(v, uint32_t(rate) * 2);
    Put16(v, 2);
    Put16(v, 16);
    PutTag(v, "data");
    Put32(v, data_size);
    for (int16_t s : samples) Put16(v, uint16_t(s));
    return v;
}

void MidiTrack::Add(uint32_t tick, int order, std::vector<uint8_t> bytes) {
    // seq keeps insertion order, so events that tie on tick and order stay in the order they were
    // added.
    events_.push_back({tick, order, uint32_t(events_.size()), std::move(bytes)});
}

void MidiTrack::Tempo(uint32_t tick, int bpm) {
    // Tempo is stored as microseconds per quarter in 3 bytes: 120 bpm gives 500000 (0x07A120).
    const uint32_t us = 60000000u / uint32_t(bpm);
    Add(tick, 0, {0xFF, 0x51, 0x03, uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)});
}

void MidiTrack::TimeSignature(uint32_t tick, int num, int denom_pow2) {
    // 24 MIDI clocks per metronome click and 8 thirty-second notes per quarter.
    Add(tick, 0, {0xFF, 0x58, 0x04, uint8_t(num), uint8_t(denom_pow2), 24, 8});
}

void MidiTrack::Program(uint32_t tick, int channel, int program) {
    Add(tick, 1, {uint8_t(0xC0 | channel), uint8_t(program)});
}

void MidiTrack::Control(uint32_t tick, int channel, int controller, int value) {
    Add(tick, 1, {uint8_t(0xB0 | channel), uint8_t(controller), uint8_t(value)});
}

void MidiTrack::Note(uint32_t tick, uint32_t length, int channel, int key, int velocity) {
    // Velocity is kept at 1 or more because a note-on with velocity 0 would act as a note-off.
    Add(tick, 3, {uint8_t(0x90 | channel), uint8_t(key), uint8_t(std::clamp(velocity, 1, 127))});
    // Note-offs sort before note-ons at the same tick, so a note that ends as the same key starts
    // again is not cut short by its own off.
    Add(tick + length, 2, {uint8_t(0x80 | channel), uint8_t(key), 64});
}

std::vector<uint8_t> MidiTrack::Encode(uint32_t end_tick) const {
    // Sorts a copy so that Encode can stay const and the stored events keep their order.
    std::vector<Event> ev = events_;
    std::sort(ev.begin(), ev.end(), [](const Event& a, const Event& b) {
        if (a.tick != b.tick) return a.tick < b.tick;
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    });
    std::vector<uint8_t> track;
    uint32_t now = 0;
    for (const Event& e : ev) {
        // The events are sorted, so each delta is zero or more.
        PutVarLen(track, e.tick - now);
        now = e.tick;
        track.insert(track.end(), e.bytes.begin(), e.bytes.end());
    }
    // If events run past end_tick, the end marker gets delta 0 instead of an unsigned wrap-around.
    PutVarLen(track, end_tick - std::min(now, end_tick));
    track.insert(track.end(), {0xFF, 0x2F, 0x00});

    std::vector<uint8_t> v;
    PutTag(v, "MThd");
    PutBe32(v, 6);
    PutBe16(v, 0);  // format 0
    PutBe16(v, 1);
    // The division field is ticks per quarter note.
    PutBe16(v, uint32_t(tpq_));
    PutTag(v, "MTrk");
    PutBe32(v, uint32_t(track.size()));
    v.insert(v.end(), track.begin(), track.end());
    return v;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    f.close();
    // Returns false when the write or the close failed.
    return bool(f);
}

}  // namespace assetgen
