#!/usr/bin/env bash
# A long run of the whole game under AddressSanitizer and UndefinedBehaviorSanitizer, on the headless
# runner (docs/headless-runner.md), with random but seeded key input: every level, the extra mode,
# every stage (4 and 9 by warp), deaths, the continue prompt, the game over and the ending. Not part of
# the default test run; 200,000 frames take some ten minutes with three runs at once.
#
#   tools/soak.sh [--frames-total N] [--seed S] [--jobs J] [--threshold PCT]
#                 [--build-dir DIR] [--no-build] [--out DIR]
#
#   --frames-total N  main-loop turns over all runs (200000); each run gets its share
#   --seed S          the first run's seed (1); run k uses S+k for the game and its keys
#   --jobs J          runs at once (3)
#   --threshold PCT   allowed growth of the peak resident size and of the heap in use (the heap only
#                     when it also grew by more than 256 kB) from the end of a
#                     run's first stage to its end (5)
#   --build-dir DIR   the sanitizer build (build-asan); configured and built unless --no-build
#   --out DIR         scratch folder for the runs (a new one under /tmp); score.dat is written there
#
# Each run is one process, long enough to pass through several stages. The table shows per run its
# seed, how it starts, level and extra mode, frames, the scenes it visited, deaths, continue prompts
# and game overs seen, error boxes, sanitizer reports, and the peak resident size and heap in use at
# the end of its first stage and at its end. The exit status is 1 on any sanitizer report, crash,
# error box, early quit, growth over the threshold, or a stage, level or the extra mode not reached.
set -euo pipefail
cd "$(dirname "$0")/.."

frames_total=200000
seed=1
jobs=3
threshold=5
build=build-asan
do_build=1
out=""
# The comment this file opens with, up to its first line of code.
usage() { sed -n '2,/^[^#]/{/^#/p}' tools/soak.sh; }
while (($#)); do
  case "$1" in
    --frames-total) frames_total=$2; shift ;;
    --seed) seed=$2; shift ;;
    --jobs) jobs=$2; shift ;;
    --threshold) threshold=$2; shift ;;
    --build-dir) build=$2; shift ;;
    --no-build) do_build=0 ;;
    --out) out=$2; shift ;;
    -h | --help) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
  esac
  shift
done

if ((do_build)); then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DBUILD_REAL_BACKEND=OFF \
    -DBUILD_BENCHMARKS=OFF >/dev/null
  cmake --build "$build" -j3 --target sample-game-headless >/dev/null
fi
if ! grep -q '^SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  echo "soak.sh: $build is not a sanitizer build (-DSANITIZE=ON)" >&2
  exit 2
fi
runner=$(cd "$build" && pwd)/bin/sample-game-headless
[ -x "$runner" ] || { echo "soak.sh: no $runner" >&2; exit 2; }

out=${out:-$(mktemp -d /tmp/soak.XXXXXX)}
mkdir -p "$out"
out=$(cd "$out" && pwd)
tools=$PWD/tools/soak

# The runs: name, start (title or a warp's scene), level, extra, god, lives cap, frame ms, F keys
# pressed in the level select, R pressed (restart of stage 1 as a replay), share of the frames.
# The title runs choose their level and mode with F1 to F4; with the ship kept alive (god) they get
# through every stage and the ending. The others die: a lives cap of 48 (three deaths) brings the
# continue prompt soon, and answers of N the game over. Stages 4 and 9 are reached only by warp.
runs=(
  "l1     title 1 0 god  0  50 F1          no  1"
  "l2     title 2 0 god  0  50 F2          no  1"
  "l1x    title 1 1 god  0  33 F3          no  1"
  "l2x-d  title 2 1 die  48 50 F4          yes 1"
  "w4-l2  4     2 0 god  0  50 F2          no  1"
  "w9-l1x 9     1 1 god  0  50 F3          no  1"
  "w9-l2x 9     2 1 die  48 33 F4          no  1"
  "mix-d  title 1 0 die  48 16 F1,F2,F3,F4 yes 1"
)
shares=0
for r in "${runs[@]}"; do set -- $r; shares=$((shares + ${10})); done

# ASan's quarantine keeps freed blocks from reuse for a while. The platform allocates and frees a
# device context on every GDI call (some 300,000 times in a game), so the quarantine fills during
# the whole first game: with the default 256 MB the resident size would grow for hours, with 2 MB
# still by some 6 % after the first stage. One MB (a 64 kB per-thread part) holds a freed block
# back for thousands of frames and keeps the quarantine's share of the growth near 2 %.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:quarantine_size_mb=1:thread_local_quarantine_size_kb=64"
export ASAN_OPTIONS="$ASAN_OPTIONS:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

run_one() {
  local index=$1 name=$2 start=$3 level=$4 extra=$5 god=$6 cap=$7 ms=$8 fkeys=$9 restart=${10} frames=${12}
  local dir=$out/$name run_seed=$((seed + index))
  rm -rf "$dir"
  mkdir -p "$dir"
  python3 "$tools/keys.py" --seed "$run_seed" --frames "$frames" --frame-ms "$ms" --fkeys "$fkeys" \
    --restart "$restart" >"$dir/keys.txt"
  # A state line on turn 1, every 20 turns and on the turn before the Esc, each turn once: a short run
  # has no turn of 20 or a turn before the Esc that is one of the others (or none, for a run of one).
  local states
  states=$( (echo 1; seq 20 20 $((frames - 1)); echo $((frames - 1))) | awk '$1 >= 1' | sort -nu | paste -sd,)
  local args=(--frames "$frames" --frame-ms "$ms" --seed "$run_seed" --input "$dir/keys.txt" --out "$dir"
              --state-scenes --memory --state "$states")
  [ "$start" = title ] || args+=(--warp "$start" --level "$level")
  [ "$start" = title ] || [ "$extra" = 0 ] || args+=(--extra)
  [ "$god" = god ] && args+=(--god)
  [ "$cap" = 0 ] || args+=(--lives-cap "$cap")
  local began status=0
  began=$(date +%s)
  # The address sanitizer's reports go to files of their own; the undefined-behaviour runtime beside
  # it writes to standard error whatever its log_path says (platform/sanitizer_reports.h), so its
  # reports are read from stderr.txt.
  (cd "$dir" && ASAN_OPTIONS="$ASAN_OPTIONS:log_path=$dir/sanitizer" \
     "$runner" "${args[@]}" >"$dir/summary.txt" 2>"$dir/stderr.txt") || status=$?
  echo "$status $(($(date +%s) - began))" >"$dir/status.txt"
  python3 "$tools/analyse.py" run --dir "$dir" --name "$name" --seed "$run_seed" --start "$start" \
    --level "$level" --extra "$extra" --god "$god" --frame-ms "$ms" --frames "$frames" \
    --threshold "$threshold" >"$dir/result.json"
  echo "soak: $name done ($(cat "$dir/status.txt"))" >&2
}

echo "soak: $frames_total frames in ${#runs[@]} runs, $jobs at once, seed $seed, in $out" >&2
began=$(date +%s)
index=0
for r in "${runs[@]}"; do
  set -- $r
  frames=$(((frames_total * ${10} + shares - 1) / shares))
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  run_one "$index" "$@" "$frames" &
  index=$((index + 1))
done
wait
python3 "$tools/analyse.py" table --out "$out" --seconds $(($(date +%s) - began)) --threshold "$threshold" \
  --names "$(for r in "${runs[@]}"; do set -- $r; printf '%s ' "$1"; done)"
