#!/usr/bin/env bash
# Sets everything up, builds the game with its stand-in assets and starts it in the folder this
# script was started from, where the game keeps its hi-score ("score.dat").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh" game
# The tests and benchmarks are left out when their packages are missing (tools/run-tests.sh adds them).
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DREQUIRE_TEST_PACKAGES=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target sample-game
exec "$root/build/bin/sample-game" "$@"
