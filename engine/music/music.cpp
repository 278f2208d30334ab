#include "engine/music/music.h"

#include <cstdio>

#include "engine/system/system.h"
#include "platform/midi.h"

MidiStateFlags MidiState = {0, 1};

namespace {
// The open command holds any path.
constexpr size_t CommandLength = PathLength + sizeof "open \"\" type sequencer alias midi";
}

int kuMusic::SendCommand(const char* command, char* reply, size_t replySize) {
    return static_cast<int>(plat::MciSendString(command, reply, replySize, MainWindow));
}

int kuMusic::IsOpen() { return MidiState.open; }

int kuMusic::Init() {
    MidiState.open = 0;
    MidiState.loop = 1;
    return 1;
}

namespace {
// The piece's path in the data folder; false when it is no path.
bool PiecePath(const char* file, char (&path)[PathLength]) {
    return kuSystem::JoinPath(path, kuSystem::GetDataPath(0), file ? file : "");
}

// The command that opens the piece; false when the piece has no path.
bool OpenCommand(const char* file, char (&command)[CommandLength]) {
    char path[PathLength];
    if (!PiecePath(file, path)) return false;
    std::snprintf(command, sizeof command, "open \"%s\" type sequencer alias midi", path);
    return true;
}
}  // namespace

bool kuMusic::Preload(const char* file) {
    char path[PathLength];
    if (!PiecePath(file, path)) return false;
    return plat::PreloadMidiFile(path) == plat::MciNoError;
}

void kuMusic::Play(const char* file, int loop) {
    char command[CommandLength];
    const bool fits = OpenCommand(file, command);
    if (MidiState.open) Stop();
    MidiState.loop = loop;
    // A piece with no path is not looked for elsewhere: nothing is opened, and the music stays
    // silent as for a file that cannot be played.
    if (!fits) return;
    SendCommand(command, nullptr, 0);
    SendCommand("seek midi to start", nullptr, 0);
    SendCommand("play midi notify", nullptr, 0);
    MidiState.open = 1;
}

bool kuMusic::Stopped() {
    char reply[32] = {};
    SendCommand("status midi mode", reply, sizeof reply);
    return reply[0] == 's' && reply[1] == 't';
}

void kuMusic::OnNotify() {
    if (!MidiState.loop) {
        Stop();
        return;
    }
    SendCommand("seek midi to start", nullptr, 0);
    SendCommand("play midi notify", nullptr, 0);
    // Over as soon as it is played, the piece lasts no time: its end is at its start, or too close
    // to it for one frame of sound. Restarted at each notice of its end, it would post the next one
    // at once, and the messages would never run out for a turn to come. (A piece only a little
    // longer, shorter than one of the mixer's blocks or than a millisecond without a sound output,
    // that the sound's thread or the clock played out in between ends here too: no more than a
    // click of it was heard.)
    if (Stopped()) Stop();
}

void kuMusic::Stop() {
    if (!MidiState.open) return;
    SendCommand("stop midi", nullptr, 0);
    SendCommand("close midi", nullptr, 0);
    MidiState.open = 0;
}

void kuMusic::NoLoop() { MidiState.loop = 0; }

void kuMusic::Close() {
    SendCommand("stop midi", nullptr, 0);
    SendCommand("close midi", nullptr, 0);
}
