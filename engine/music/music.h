// MIDI music: one piece at a time from the program's folder, played by the sequencer under the
// alias "midi", restarted at its end while the loop flag is set.
#pragma once
#include <cstddef>
#include <cstdint>

struct MidiStateFlags {
    int32_t open;  // 1 between a Play and the next Stop
    int32_t loop;  // 1: restart the piece when it ends
};
extern MidiStateFlags MidiState;

namespace kuMusic {
int Init();
// Reads and parses the piece ahead (at start-up, for the pieces the game plays), so that playing
// it later only reads the file to see it unchanged, and allocates nothing. False when the piece
// cannot be played (no such file, unreadable, not a MIDI file): playing it stays silent.
bool Preload(const char* file);
void Play(const char* file, int loop);
void Stop();
// The piece has ended: restart it, or stop. One that is over again as soon as it is restarted
// lasted no time, and stops as a piece that does not loop does.
void OnNotify();
// Whether the sequencer has the piece stopped (at its end, or not yet played); false with none open.
bool Stopped();
void NoLoop();
void Close();
int IsOpen();
// Sends a command string; the reply (when asked for) is written NUL-terminated into reply.
int SendCommand(const char* command, char* reply, size_t replySize);
}  // namespace kuMusic
