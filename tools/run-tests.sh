#!/usr/bin/env bash
# Sets everything up, builds and runs every test: once as a release build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer (all but the unit tests' one-process run, which the
# release build alone makes). Both builds hold the real backend and the game, and run the
# real-window tests (sample-game.*, under Xvfb) beside the unit tests. Then the loaders' fuzz targets
# run over their seeds and for a short while each (tools/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh tests
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DREQUIRE_TEST_PACKAGES=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest -j"$jobs" --output-on-failure)

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DBUILD_REAL_BACKEND=ON -DBUILD_BENCHMARKS=OFF \
  -DREQUIRE_TEST_PACKAGES=ON >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && ctest -j"$jobs" --output-on-failure)

tools/fuzz.sh --ci
