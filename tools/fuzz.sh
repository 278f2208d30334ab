#!/usr/bin/env bash
# Builds the loaders' fuzz targets (tests/fuzz) with clang's libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-fuzz, and runs them.
#
#   tools/fuzz.sh --ci                every target over its seeds, then FUZZ_SECONDS (25) of fuzzing
#   tools/fuzz.sh TARGET [ARGS...]    one target (docs/fuzzing.md lists them) on its corpus, with
#                                     libFuzzer's arguments, e.g. tools/fuzz.sh wave -runs=1000000
#   tools/fuzz.sh --build             only build and write the seeds
#
# Each target's corpus is build-fuzz/corpus/TARGET (new inputs go there); the seeds that this
# script writes are in build-fuzz/seeds/TARGET. A finding is written to build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-fuzz

# clang builds the engine without GCC's -fexec-charset=CP932: every text the engine, platform and
# game hand over must be written as CP932 byte escapes, or the fuzzed code would differ from the game.
# The folders are the layers, as the top-level CMakeLists.txt lists them.
read -r -a sources <<<"$(sed -n 's/^set(LAYERS \(.*\))$/\1/p' CMakeLists.txt)"
if ((${#sources[@]} == 0)); then
  echo "fuzz.sh: no LAYERS in CMakeLists.txt, the folders to look for non-ASCII strings in" >&2
  exit 1
fi
status=0
grep -rnP '^(?!\s*//).*"[^"]*[^\x00-\x7F]' --include=*.cpp --include=*.h "${sources[@]}" || status=$?
if ((status == 0)); then
  echo "fuzz.sh: the lines above hold non-ASCII text in a string; write it as CP932 byte escapes" >&2
  exit 1
elif ((status != 1)); then
  echo "fuzz.sh: could not read the layers' folders (${sources[*]}) to look for non-ASCII strings" >&2
  exit 1
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZZ=ON \
  -DBUILD_REAL_BACKEND=OFF -DBUILD_BENCHMARKS=OFF >/dev/null
# The targets are the build's own (FUZZ_TARGETS in tests/fuzz/CMakeLists.txt), which its configure
# writes down.
targets=()
if [ -r "$build/fuzz-targets.txt" ]; then read -r -a targets <"$build/fuzz-targets.txt"; fi
if ((${#targets[@]} == 0)); then
  echo "fuzz.sh: the build names no fuzz targets in $build/fuzz-targets.txt" >&2
  exit 1
fi
cmake --build "$build" -j"${FUZZ_BUILD_JOBS:-4}" --target fuzz-targets

# ---- Seeds ---------------------------------------------------------------------------------------

bytes() { local b; for b in "$@"; do printf "\\x$(printf %02x "$b")"; done; }
le16() { bytes $(($1 & 255)) $(($1 >> 8 & 255)); }
le32() { bytes $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
be16() { bytes $(($1 >> 8 & 255)) $(($1 & 255)); }
be32() { bytes $(($1 >> 24 & 255)) $(($1 >> 16 & 255)) $(($1 >> 8 & 255)) $(($1 & 255)); }
# count copies of one byte
fill() { head -c "$1" /dev/zero | tr '\0' "\\$(printf %03o "$2")"; }

# The 16 bytes of a PCM format: channels, rate, bits. The pack stores 18, with an extra size of 0.
pcm16() {
  local align=$(($1 * $3 / 8))
  le16 1; le16 "$1"; le32 "$2"; le32 $(($2 * align)); le16 "$align"; le16 "$3"
}
# A WAVE file: channels, rate, bits, frames, the byte every sample byte holds.
wave() {
  local bytes=$(($4 * $1 * $3 / 8))
  printf RIFF; le32 $((4 + 8 + 16 + 8 + bytes + (bytes & 1))); printf 'WAVEfmt '; le32 16
  pcm16 "$1" "$2" "$3"
  printf data; le32 "$bytes"; fill "$bytes" "$5"
  if ((bytes & 1)); then bytes 0; fi
}
# A sound pack entry: name, channels, rate, bits, frames, sample byte.
sound_entry() {
  local bytes=$(($5 * $2 * $4 / 8))
  le32 "$bytes"; printf '%s' "$1"; bytes 0; le32 18; pcm16 "$2" "$3" "$4"; le16 0; fill "$bytes" "$6"
}
# An image pack entry: name, width, height, the 15-bit pixel every pixel is.
image_entry() {
  local i
  le16 "$2"; le16 "$3"; printf '%s' "$1"; bytes 0
  for ((i = 0; i < $2 * $3; ++i)); do le16 "$4"; done
}
# A BMP with a 40-byte header: width, height, bits, compression, palette entries, then the pixel
# bytes as they are stored (passed as numbers).
bmp() {
  local w=$1 h=$2 bits=$3 compression=$4 colours=$5
  shift 5
  local offset=$((54 + 4 * colours)) size=$#
  printf BM; le32 $((offset + size)); le32 0; le32 "$offset"
  le32 40; le32 "$w"; le32 "$h"; le16 1; le16 "$bits"; le32 "$compression"; le32 "$size"
  le32 2834; le32 2834; le32 "$colours"; le32 0
  local c
  for ((c = 0; c < colours; ++c)); do bytes $((c * 40)) $((255 - c * 40)) 128 0; done
  bytes "$@"
}
# A Standard MIDI File track: its event bytes.
track() { printf MTrk; be32 $#; bytes "$@"; }

write_seeds() {
  local s=$1
  rm -rf "$s"
  mkdir -p "${targets[@]/#/$s/}"
  bmp 2 2 24 0 0 0 0 255 0 255 0 0 0 255 255 255 255 0 0 0 0 >"$s/bmp/24bit"
  bmp 3 2 8 0 2 0 1 0 0 1 1 0 0 >"$s/bmp/palette"
  bmp 4 2 8 1 3 4 2 0 0 2 1 2 2 0 0 0 1 >"$s/bmp/rle8"
  bmp 2 -2 32 0 0 1 2 3 0 4 5 6 0 7 8 9 0 10 11 12 0 >"$s/bmp/top_down"

  { printf MThd; be32 6; be16 0; be16 1; be16 96
    track 0 255 81 3 7 161 32 0 192 5 0 144 60 64 96 128 60 0 0 240 3 126 127 247 0 255 47 0; } >"$s/midi/format0"
  { printf MThd; be32 6; be16 1; be16 2; be16 480
    track 0 255 81 3 7 161 32 0 255 47 0
    track 0 145 64 100 131 96 64 100 0 129 64 0 0 255 47 0; } >"$s/midi/format1"

  wave 1 48000 8 13 192 >"$s/wave/mono8_48000"
  wave 2 22050 16 40 33 >"$s/wave/stereo16_22050"
  wave 1 11025 16 7 200 >"$s/wave/mono16_11025"

  { sound_entry X.WAV 1 8000 8 10 100; sound_entry A.WAV 1 48000 8 13 192
    sound_entry B.WAV 1 100 8 600 160; } >"$s/sound_pack/entries_and_stream"
  { sound_entry B.WAV 2 100 16 700 1; sound_entry A.WAV 2 44100 16 5 7; } >"$s/sound_pack/stereo"

  { image_entry X.BMP 1 1 32767; image_entry A.BMP 3 2 21; } >"$s/image_pack/two_entries"
  image_entry A.BMP 0 0 0 >"$s/image_pack/empty"

  printf 42 >"$s/number/plain"
  printf -- -2147483648 >"$s/number/lowest"
  printf 99999999999 >"$s/number/too_large"
  printf ' \n +7 apples' >"$s/number/blanks_and_sign"

  { printf 123450; fill 249 0; } >"$s/score/saved"
  printf ' -17x' >"$s/score/text"
  printf 999999999999 >"$s/score/too_large"

  printf '# a comment\n\n1 down RETURN\n5 up return\n7 joy 32768 0 0x3\n2 down 0x25\n3 down Z\n' \
    >"$s/input_script/keys_and_joystick"
  printf '10 down F1\n10 up F1\n' >"$s/input_script/same_turn"
}

write_seeds "$build/seeds"
mkdir -p "$build/findings"

run() {
  local name=$1
  shift
  mkdir -p "$build/corpus/$name"
  # A finding's input is kept under the target's name; the run then stops with its report.
  # The largest picture the BMP loader accepts (2^26 pixels) can come from an RLE file of a few dozen
  # bytes; the instrumented target decodes it three times and compares every row, some 16 s.
  "$build/bin/${name}_fuzz" -artifact_prefix="$PWD/$build/findings/${name}-" -timeout=60 -rss_limit_mb=2048 \
    "$@" "$PWD/$build/corpus/$name" "$PWD/$build/seeds/$name"
}

case "${1:-}" in
  --build) ;;
  --ci)
    mkdir -p "$build/logs"
    for name in "${targets[@]}"; do
      echo "== $name"
      log="$build/logs/$name.log"
      status=0
      run "$name" -max_total_time="${FUZZ_SECONDS:-25}" -print_final_stats=1 >"$log" 2>&1 || status=$?
      grep -E '^(#[0-9]+[[:space:]]+(INITED|DONE)|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
      if ((status)); then
        tail -n 60 "$log" >&2
        echo "fuzz.sh: $name found a fault (exit $status); its input is in $build/findings/" >&2
        exit 1
      fi
    done
    ;;
  "")
    echo "usage: tools/fuzz.sh --ci | --build | TARGET [libFuzzer arguments]" >&2
    exit 2
    ;;
  *)
    name=$1
    shift
    if [ ! -x "$build/bin/${name}_fuzz" ]; then
      echo "fuzz.sh: no target $name (${targets[*]})" >&2
      exit 2
    fi
    run "$name" "$@"
    ;;
esac
