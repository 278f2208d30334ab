#!/usr/bin/env bash
# Sets everything up, builds the game with its stand-in assets and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh game
# The tests and benchmarks are left out when their packages are missing (tools/run-tests.sh adds them).
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DREQUIRE_TEST_PACKAGES=OFF >/dev/null
cmake --build build -j"$(nproc)" --target sample-game
exec build/bin/sample-game "$@"
