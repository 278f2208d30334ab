// MIDI music: a sequencer driven by command strings ("open … type sequencer alias midi",
// "play midi notify", "status midi mode", …), playing Standard MIDI Files into the sound output.
// The end of a piece played with "notify" arrives as MM_MCINOTIFY in the window's message queue.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace plat {

// Command results: 0, or one of these.
enum : uint32_t {
    MciNoError = 0,
    MciErrorUnrecognizedKeyword = 259,
    MciErrorUnrecognizedCommand = 261,
    MciErrorInvalidDeviceName = 263,
    MciErrorOutOfMemory = 264,
    MciErrorDeviceOpen = 265,
    MciErrorMissingParameter = 273,
    MciErrorFileNotFound = 275,
    MciErrorOutOfRange = 282,
    MciErrorDuplicateAlias = 289,
    MciErrorInvalidFile = 296,
};

// Runs one command. The reply (for "status") is written NUL-terminated into reply, cut to
// replySize; it is empty for the other commands. "notify" sends its message to notifyWindow.
uint32_t MciSendString(const char* command, char* reply, size_t replySize, WindowHandle notifyWindow);

// Main thread only (PeekMessage calls it): posts the notifications that came due, and moves a
// piece on by the clock when there is no sound output to move it.
void PumpMidi();

// Makes the synthesiser (its library opened, its soundfont read) on a thread of its own, for the
// sound output's rate, unless that is done or under way; without a sound output, or headless unless
// synthesis was asked for, it does nothing. The first open that needs the synthesiser starts this
// too. A piece played before it is ready waits for it: the piece is playing to every command, but
// it stays at its start, silent, until the synthesiser is there (or has failed: then it plays on
// without sound, and one line on standard error says why). Whatever is playing then starts.
void StartMidiSynthLoad();
// A soundfont can take seconds to read from a slow disk, but one on a mount that hangs never
// comes: the program's last step waits this long for it, then goes on without it.
inline constexpr uint32_t LongestWaitForTheSynthMs = 1000;
// Waits for a synthesiser still being made. Before the program exits: the libraries it opens
// clean up at exit, and must not while the thread still runs in them. The wait is longestMs at most
// (a soundfont on a mount that hangs never finishes): false, with a line on standard error, when
// the load was still under way then; the program must then end without exit's clean-up.
bool FinishMidiSynthLoad(uint32_t longestMs = LongestWaitForTheSynthMs);

// The most events the sound output's thread passes to the synthesiser in one mix call (256 frames,
// 5.8 ms at 44,100 Hz), the mixer's lock held; the rest go in the next calls, the piece held there.
// Why 32: a call of 32 of the costliest events takes some 2 ms of its 5.8, and the stand-in tunes
// pass 18 at most (docs/benchmarks.md, "A tune's events in one mix call").
inline constexpr int MostMidiEventsAMix = 32;

// Reads and parses a Standard MIDI File ahead of its first open and keeps it: opening it later
// (its bytes unchanged) parses nothing and allocates nothing. The error open would give, or 0.
uint32_t PreloadMidiFile(const char* path);

// A Standard MIDI File as the sequencer plays it: channel and system-exclusive events in time
// order, with their times in microseconds from the start.
struct MidiEvent {
    uint64_t time = 0;
    uint8_t status = 0;  // 0xF0: system exclusive, its bytes in MidiSequence::sysex
    uint8_t data1 = 0;
    uint8_t data2 = 0;
    uint32_t sysexOffset = 0;
    uint32_t sysexLength = 0;
};
struct MidiSequence {
    std::vector<MidiEvent> events;
    std::vector<uint8_t> sysex;
    uint64_t length = 0;  // microseconds up to the last track's end
};
// The largest Standard MIDI File read: a tune of some 8 million events, more than any piece holds.
inline constexpr size_t MidiFileMax = 16u << 20;
// Format 0 and 1, with every length checked against the file. False for anything malformed, or
// larger than MidiFileMax.
bool ReadMidiFile(const uint8_t* bytes, size_t size, MidiSequence& out);

}  // namespace plat
