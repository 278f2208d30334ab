// Standard MIDI Files made by a test: tracks of (delta, event) pairs, a tune of one note, and tunes
// that last no time or hold a flood of events at one instant.
#pragma once
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/midi.h"

namespace testsupport {

using MidiBytes = std::vector<uint8_t>;
using TrackEvents = std::vector<std::pair<uint32_t, MidiBytes>>;  // delta ticks, the event's bytes

inline void PutBE(MidiBytes& out, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline void PutVlq(MidiBytes& out, uint32_t v) {
    uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = v & 0x7F;
        v >>= 7;
    } while (v);
    while (n-- > 0) out.push_back(static_cast<uint8_t>(groups[n] | (n ? 0x80 : 0)));
}

// A track of these events, with or without the end marker.
inline MidiBytes Track(const TrackEvents& events, bool endMarker = true, uint32_t endDelta = 0) {
    MidiBytes body;
    for (const auto& [delta, bytes] : events) {
        PutVlq(body, delta);
        body.insert(body.end(), bytes.begin(), bytes.end());
    }
    if (endMarker) {
        PutVlq(body, endDelta);
        body.insert(body.end(), {0xFF, 0x2F, 0x00});
    }
    MidiBytes out = {'M', 'T', 'r', 'k'};
    PutBE(out, static_cast<uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

inline MidiBytes Smf(uint16_t format, uint16_t division, const std::vector<MidiBytes>& tracks, int trackCount = -1) {
    MidiBytes out = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
    PutBE(out, format, 2);
    PutBE(out, static_cast<uint32_t>(trackCount >= 0 ? trackCount : static_cast<int>(tracks.size())), 2);
    PutBE(out, division, 2);
    for (const MidiBytes& t : tracks) out.insert(out.end(), t.begin(), t.end());
    return out;
}

// A General MIDI reset, as a track holds it: F0, the length, the message and F7.
inline const MidiBytes GmReset = {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7};

// One track at 96 ticks a quarter note of 96 microseconds: a tick is a microsecond. These events
// after the tempo, and the end at endMicroseconds.
inline MidiBytes MicrosecondPiece(TrackEvents events, uint32_t endMicroseconds) {
    events.insert(events.begin(), {0, {0xFF, 0x51, 0x03, 0x00, 0x00, 96}});
    uint32_t last = 0;
    for (const auto& [delta, bytes] : events) last += delta;
    return Smf(0, 96, {Track(events, true, endMicroseconds - last)});
}

// That many General MIDI resets at the start, and the end endMicroseconds later.
inline MidiBytes ResetsAtTheStart(uint32_t resets, uint32_t endMicroseconds) {
    return MicrosecondPiece(TrackEvents(resets, {0, GmReset}), endMicroseconds);
}

// One note of a beat, middle C, at 96 ticks a beat and the default tempo: half a second.
inline MidiBytes OneNote() { return Smf(0, 96, {Track({{0, {0x90, 60, 100}}, {96, {0x80, 60, 0}}})}); }

// A tune of 29 bytes whose only events, a program change and the track's end, are at its start.
inline MidiBytes ProgramChangeAndItsEnd() { return Smf(0, 96, {Track({{0, {0xC0, 0x00}}})}); }

// A tune of `size` bytes (an even number, 30 or more), as full of events as it can be: a program
// change in every two bytes, each taking tens of bytes once read. The end's delta is written in two
// bytes, which makes the file the size to the byte.
inline std::vector<uint8_t> TuneFullOfEvents(uint32_t size) {
    const uint32_t track = size - 14 - 8;
    const auto byte = [track](int shift) { return static_cast<uint8_t>(track >> shift); };
    const uint8_t start[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,  // one track
                             'M', 'T', 'r', 'k', byte(24), byte(16), byte(8), byte(0), 0x00, 0xC0, 0x00};
    const uint8_t end[] = {0x80, 0x00, 0xFF, 0x2F, 0x00};
    std::vector<uint8_t> out(size, 0x00);  // delta 0, program 0 by running status
    std::copy(std::begin(start), std::end(start), out.begin());
    std::copy(std::begin(end), std::end(end), out.end() - std::size(end));
    return out;
}

// The largest file a tune may be, full of events: some 8 million of them.
inline std::vector<uint8_t> LargestTune() { return TuneFullOfEvents(plat::MidiFileMax); }

}  // namespace testsupport
