#!/usr/bin/env bash
# Installs the Debian packages of a set that are missing:
#   tools/deps.sh game    what the game needs to build and run (tools/run-game.sh)
#   tools/deps.sh tests   that, and what the tests, the benchmarks and the fuzz targets need
#                         (tools/run-tests.sh)
set -euo pipefail

game=(
  build-essential cmake pkg-config
  libsdl2-dev
  libfluidsynth-dev timgm6mb-soundfont
  libfreetype-dev libfontconfig1-dev
)
tests=(
  "${game[@]}"
  fonts-dejavu-core fonts-ipafont-gothic fonts-ipafont-mincho  # the text tests' faces
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev  # the fuzz targets: clang's libFuzzer and sanitizer runtimes
  xvfb xdotool x11-utils x11-xkb-utils imagemagick  # the real game's window under a virtual X server
)

case "${1:-}" in
  game) packages=("${game[@]}") ;;
  tests) packages=("${tests[@]}") ;;
  *)
    echo "usage: tools/deps.sh game | tests" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
