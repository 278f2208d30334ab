// Program entry: start the real backend, then hand over to the engine's start-up.
#include <cstdio>

#include "engine/system/system.h"
#include "game/hooks.h"
#include "platform/midi.h"
#include "platform/real.h"

int main(int argc, char** argv) {
    if (!plat::InstallRealBackend()) {
        std::fprintf(stderr, "sample-game: %s\n", plat::RealBackendError().c_str());
        return 1;
    }
    InstallGameHooks();
    const int code = WinMain(argc, argv);
    // A quit while the synthesiser is still loading waits for it here, not during exit's clean-up.
    plat::FinishMidiSynthLoad();
    return code;
}
