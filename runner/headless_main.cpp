// sample-game-headless: the game on the headless backend, for scripted runs without a window.
#include <iostream>
#include <string>

#include "engine/system/system.h"
#include "platform/standard_streams.h"
#include "runner/runner.h"

int main(int argc, char** argv) {
    if (std::string error; !plat::OpenClosedStandardStreams(error)) {
        std::cerr << "sample-game-headless: " << error << '\n';
        return 1;
    }
    plat::IgnoreBrokenPipes();
    kuSystem::IgnoreFileSizeSignal();
    return runner::Main(argc, argv, std::cout, std::cerr);
}
