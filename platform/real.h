// The real backend: an SDL2 window, keyboard, gamepad and audio device.
#pragma once
#include <string>

namespace plat {
// What the game asks of the real backend:
//   loadSynthAfterFirstPicture  start making the MIDI synthesiser (StartMidiSynthLoad, midi.h) as
//                               soon as the first picture is shown, for a game whose first screen
//                               plays no tune: the soundfont's read stays off the way to that
//                               picture and is done before a piece asks for it. Otherwise the first
//                               piece opened starts it, and stays silent until it is there.
struct RealBackendOptions {
    bool loadSynthAfterFirstPicture = false;
};
// Makes the real backend current. False when the video system cannot start.
bool InstallRealBackend(const RealBackendOptions& options);
// Why the last InstallRealBackend failed.
std::string RealBackendError();
}
