#include "engine/music/music.h"

// No sequencer yet: the music device never opens.
int kuMusic::Init() { return 0; }
int kuMusic::IsOpen() { return 0; }
int kuMusic::SendCommand(const char*, char* reply, size_t replySize) {
    if (reply && replySize) reply[0] = '\0';
    return 0;
}
void kuMusic::OnNotify() {}
