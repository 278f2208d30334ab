// MIDI music through the sequencer's command strings.
#pragma once
#include <cstddef>

namespace kuMusic {
int Init();
int IsOpen();
// Sends a command string; the reply (when asked for) is written NUL-terminated into reply.
int SendCommand(const char* command, char* reply, size_t replySize);
void OnNotify();
}  // namespace kuMusic
