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
void Play(const char* file, int loop);
void Stop();
// The piece has ended: restart it, or stop.
void OnNotify();
void NoLoop();
void Close();
int IsOpen();
// Sends a command string; the reply (when asked for) is written NUL-terminated into reply.
int SendCommand(const char* command, char* reply, size_t replySize);
}  // namespace kuMusic
