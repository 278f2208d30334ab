// Writers for the three file formats the game reads: BMP pictures, WAVE sounds and MIDI tunes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen {

// How near-black paint is settled when a picture is written. The game converts to 5-6-5 and treats a
// pixel value of 0 as see-through, so a colour either survives that conversion or is pure black.
enum class Keying {
    kKeyed,   // colours too dark to survive become pure black, i.e. transparent
    kOpaque,  // colours too dark to survive are lifted just above the limit, so nothing turns black
};

// Uncompressed 24-bit bottom-up BMP file image.
std::vector<uint8_t> EncodeBmp(const Image& img, Keying keying);
// Mono 16-bit PCM WAVE with the plain 44-byte header.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int rate);

// A Standard MIDI File of format 0 built from timed events.
class MidiTrack {
public:
    explicit MidiTrack(int ticks_per_quarter) : tpq_(ticks_per_quarter) {}
    int Tpq() const { return tpq_; }
    void Tempo(uint32_t tick, int bpm);
    void TimeSignature(uint32_t tick, int num, int denom_pow2);
    void Program(uint32_t tick, int channel, int program);
    void Control(uint32_t tick, int channel, int controller, int value);
    void Note(uint32_t tick, uint32_t length, int channel, int key, int velocity);
    // The track ends at `end_tick` exactly; every note must have ended by then.
    std::vector<uint8_t> Encode(uint32_t end_tick) const;

private:
    struct Event {
        uint32_t tick;
        int order;  // at one tick: meta, then controls, then note-offs, then note-ons
        uint32_t seq;
        std::vector<uint8_t> bytes;
    };
    void Add(uint32_t tick, int order, std::vector<uint8_t> bytes);
    int tpq_;
    std::vector<Event> events_;
};

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace assetgen
