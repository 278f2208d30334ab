#!/usr/bin/env bash
# Sets everything up, builds the game with its stand-in assets and starts it in the folder this
# script was started from, where the game keeps its hi-score ("score.dat").
#
# The build is quiet: a player wants the game, not the build's progress on every start. What the
# build says is shown only where it fails, and a first build, which takes minutes, is announced.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
"$root/tools/deps.sh" game
if [ ! -x "$build/bin/sample-game" ]; then
  echo "run-game.sh: building the game for the first time, in $build; this takes a few minutes" >&2
fi
log=$(mktemp "${TMPDIR:-/tmp}/run-game-build.XXXXXX")
trap 'rm -f "$log"' EXIT
# The tests and benchmarks are left out when their packages are missing (tools/run-tests.sh adds them).
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DREQUIRE_TEST_PACKAGES=OFF &&
  cmake --build "$build" -j"$(nproc)" --target sample-game; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "run-game.sh: the game could not be built in $build (the build's output is above)" >&2
  exit 1
fi
rm -f "$log"
trap - EXIT
exec "$build/bin/sample-game" "$@"
