// The headless machine's sound card and music sequencer, as tests see them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/midi_synth.h"

namespace plat::headless {

// Whether the machine has a sound card, and its output rate. A device is there by default, at
// 44100 Hz. Takes effect for devices created afterwards.
void SetAudioDevice(bool present, int rate = 44100);
// The next time SetCooperativeLevel asks for the priority level it is refused.
void RefuseSoundPriority(bool refuse);

// Nothing pulls the headless output unless a test does. A headless run of the whole program
// asks the message pump to pull (and drop) it in step with the platform clock instead, so that
// sounds end and music reaches its end on time.
void RunAudioByClock(bool on);

// Mixes the next frames and returns them, interleaved left and right.
std::vector<int16_t> PullAudio(int frames);
// The n-th secondary buffer created from now on (0 the next one) cannot be made; -1 lifts it.
void FailSoundBufferCreation(int n);
// Secondary buffers that exist now (created and not yet destroyed).
int LiveSoundBuffers();

// The sequencer synthesises only when asked to (it then needs a soundfont); otherwise it keeps
// time and sends its events nowhere, which is all that the music logic depends on.
void SetMidiSynthesis(bool on);
// What makes the synthesiser from now on (null: the system's). The current one is dropped, after
// any load under way has ended, so that the next open that needs one makes it anew.
void SetMidiSynthLoader(midi_internal::SynthLoader loader);
// Waits for a synthesiser still being made, for as long as its load takes: a test that judges the
// music waits for what it needs. The program's own last step (FinishMidiSynthLoad) gives up after
// its limit, which a loaded machine reading a soundfont can overrun.
void WaitForMidiSynth();
// Whether a synthesiser is being made now: its loader has been started and has not returned.
bool MidiSynthLoading();
// The command strings the sequencer received, oldest first: the latest ones (a long run keeps
// the last few hundred).
std::vector<std::string> MidiCommands();
void ClearMidiCommands();

}  // namespace plat::headless
