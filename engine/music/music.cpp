#include "engine/music/music.h"

#include <cstdio>

#include "engine/system/system.h"
#include "platform/midi.h"

MidiStateFlags MidiState = {0, 1};

namespace {
constexpr size_t CommandLength = 256;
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
// The piece's path in the data folder; false when it does not fit a command.
bool PiecePath(const char* file, char (&path)[CommandLength]) {
    const int length = std::snprintf(path, sizeof path, "%s%s", kuSystem::GetDataPath(0), file ? file : "");
    return length >= 0 && static_cast<size_t>(length) < sizeof path;
}

// The command that opens the piece; false when the path does not fit it.
bool OpenCommand(const char* file, char (&command)[CommandLength]) {
    char path[CommandLength];
    if (!PiecePath(file, path)) return false;
    const int length = std::snprintf(command, sizeof command, "open \"%s\" type sequencer alias midi", path);
    return length >= 0 && static_cast<size_t>(length) < sizeof command;
}
}  // namespace

bool kuMusic::Preload(const char* file) {
    char path[CommandLength], command[CommandLength];
    // A path that fits no open command is never played either.
    if (!PiecePath(file, path) || !OpenCommand(file, command)) return false;
    return plat::PreloadMidiFile(path) == plat::MciNoError;
}

void kuMusic::Play(const char* file, int loop) {
    char command[CommandLength];
    const bool fits = OpenCommand(file, command);
    if (MidiState.open) Stop();
    MidiState.loop = loop;
    // A path that does not fit the command is not cut short into another file's name: nothing
    // is opened, and the music stays silent as for a file that cannot be played.
    if (!fits) return;
    SendCommand(command, nullptr, 0);
    SendCommand("seek midi to start", nullptr, 0);
    SendCommand("play midi notify", nullptr, 0);
    MidiState.open = 1;
}

void kuMusic::OnNotify() {
    if (MidiState.loop) {
        SendCommand("seek midi to start", nullptr, 0);
        SendCommand("play midi notify", nullptr, 0);
    } else {
        Stop();
    }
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
