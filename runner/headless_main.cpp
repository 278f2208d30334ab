// sample-game-headless: the game on the headless backend, for scripted runs without a window.
#include <iostream>

#include "platform/program_start.h"
#include "runner/runner.h"

int main(int argc, char** argv) {
    if (!plat::StartProgram("sample-game-headless")) return 1;
    return runner::Main(argc, argv, std::cout, std::cerr);
}
