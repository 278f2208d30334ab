#!/usr/bin/env bash
# Sets everything up, builds the game with its stand-in assets and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target sample-game
exec build/bin/sample-game "$@"
