// sample-game-headless: the game on the headless backend, for scripted runs without a window.
#include <iostream>

#include "engine/system/system.h"
#include "runner/runner.h"

int main(int argc, char** argv) {
    kuSystem::IgnoreFileSizeSignal();
    return runner::Main(argc, argv, std::cout, std::cerr);
}
