// Program entry: answer --help, start the real backend, then hand over to the engine's start-up.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/system/system.h"
#include "platform/midi.h"
#include "platform/quote.h"
#include "platform/real.h"
#include "platform/program_start.h"
#include "platform/standard_error.h"
#include "platform/stop_signals.h"
#include "platform/system.h"
#include "play/hooks.h"

namespace {

std::string Usage() {
    return "Usage: sample-game [--help]\n"
           "\n"
           "Sample Game, a vertically scrolling 2-D shooting game. It runs full screen: the 640x480\n"
           "picture fills the largest 4:3 rectangle that fits the screen, centred, black around it.\n"
           "Scaled by a whole number, its pixels stay sharp squares; by any other, it is scaled up by\n"
           "the next whole number and smoothed down, which softens only the pixels' edges. Where\n"
           "OpenGL is drawn by the processor (no graphics driver, a virtual machine, a remote session),\n"
           "that would cost several times what the game does: there, below twice its size the game\n"
           "computes the same picture itself (within two levels of 256 per colour), and from twice up\n"
           "it draws it with nearest-neighbour alone. SAMPLE_GAME_SCALING=renderer or\n"
           "SAMPLE_GAME_SCALING=processor in the environment chooses either way; any other value\n"
           "is named on standard error and the game chooses as without it.\n"
           "It takes no other arguments.\n"
           "\n"
           "Keys:\n"
           "  arrows       move\n"
           "  Z or Shift   fire\n"
           "  X or Ctrl    drop a bomb\n"
           "  Enter        start from the title\n"
           "  F1 to F4     choose the level on the level select (F3 and F4 add the extra mode)\n"
           "  B            switch blended explosions on (level select)\n"
           "  S            pause\n"
           "  Y or N       answer the continue prompt\n"
           "  R            restart the first stage as a replay of your run\n"
           "  Space        leave the ending\n"
           "  Esc          save the hi-score and quit\n"
           "A gamepad's stick moves, button 1 fires and button 2 drops a bomb.\n"
           "\n"
           "Files:\n"
           "  The pictures, sounds and tunes must be in the program's own folder:\n"
           "    " + plat::QuoteName(plat::ProgramFolder()) + "\n"
           "  The hi-score is kept in \"score.dat\" in the folder the game is started from.\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (!plat::StartProgram("sample-game")) return 1;
    // Answered before any window or device is opened, so that it needs no display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Usage().c_str(), stdout);
            // As the system's own tools do: a usage standard output did not take (a full disk, a
            // reader that has gone, or no standard output at all: `>&-`) is said, and fails.
            if (std::fflush(stdout) != 0 || std::ferror(stdout) || plat::ClosedAtStart(STDOUT_FILENO)) {
                plat::Say("cannot write the usage to standard output");
                return 1;
            }
            return 0;
        }
    }
    if (argc > 1) {
        // Where standard error fails too, there is nobody to tell: the status says it.
        plat::Say("unknown argument '" + plat::Quote(argv[1], 80) + "'");
        plat::WriteStandardError("\n" + Usage());
        return 2;
    }
    // The title plays no tune: the synthesiser is made behind it, off the way to its picture and
    // ready long before a stage asks for music.
    if (!plat::InstallRealBackend({.loadSynthAfterFirstPicture = true})) {
        plat::Say(plat::RealBackendError());
        return 1;
    }
    InstallGameHooks();
    const int code = WinMain(argc, argv);
    // What follows may still wait (below, and exit's clean-up): a stop that ends the game there
    // ends it with the game's own status.
    plat::RecordEndStatus(code);
    // A quit while the synthesiser is still loading waits for it here, not during exit's clean-up.
    // One that does not come (its soundfont on a mount that hangs) is left behind: the hi-score is
    // saved by now, and exit's clean-up must not pull the libraries from under the loading thread.
    // Only the game's own buffered stream is flushed: flushing every stream would wait for the lock
    // of the soundfont's, which the loading thread holds for as long as its read is blocked.
    if (!plat::FinishMidiSynthLoad()) {
        std::fflush(stdout);
        std::_Exit(code);
    }
    return code;
}
