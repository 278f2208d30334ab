// The Standard MIDI File reader on any bytes.
#include <cstddef>
#include <cstdint>

#include "platform/midi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::MidiSequence sequence;
    if (!plat::ReadMidiFile(data, size, sequence)) return 0;
    // Every event's system-exclusive bytes lie inside the sequence's store, in time order.
    uint64_t last = 0;
    for (const plat::MidiEvent& e : sequence.events) {
        if (e.time < last) __builtin_trap();
        last = e.time;
        if (e.status == 0xF0 && uint64_t{e.sysexOffset} + e.sysexLength > sequence.sysex.size()) __builtin_trap();
    }
    return 0;
}
