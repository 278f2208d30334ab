#!/usr/bin/env bash
# Records the game-state lines of four long seeded runs through the headless runner, so that a
# change meant to leave play alone can be checked against them line by line:
#   full     the title, F1, fire held, every stage, the ending and back to the title (god mode)
#   random   seeded random keys at level 2 in the extra mode, lives capped so it dies into
#            continue prompts and game overs
#   warp4    straight into scene 4, fire held (god mode)
#   warp9    straight into scene 9 at level 2 in the extra mode, fire held (god mode)
# A line every 10 turns, every field.
#
#   tools/record-runs.sh RUNNER OUTDIR     write OUTDIR/NAME.jsonl for each run
#
# RUNNER is a built sample-game-headless (its pictures and sounds beside it).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runner=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
out=$2
mkdir -p "$out"
out=$(cd "$out" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

every() { seq -s, 10 10 "$1"; }

record() {  # name frames frame-ms script [runner options...]
  local name=$1 frames=$2 ms=$3 script=$4
  shift 4
  local dir=$scratch/$name
  mkdir -p "$dir"
  printf '%b' "$script" >"$dir/keys.txt"
  (cd "$dir" && "$runner" --frames "$frames" --frame-ms "$ms" --input keys.txt --out . \
     --state "$(every "$frames")" "$@" >summary.txt)
  mv "$dir/state.jsonl" "$out/$name.jsonl"
}

record full 23600 50 '6 down RETURN\n7 up RETURN\n40 down F1\n41 up F1\n45 down Z\n23500 down SPACE\n23501 up SPACE\n' \
  --seed 5 --god
record random 30000 33 "$(python3 "$here/soak/keys.py" --seed 11 --frames 30000 --frame-ms 33 --fkeys F4 --restart yes)\n" \
  --seed 11 --lives-cap 48
record warp4 12000 33 '10 down Z\n' --seed 7 --warp 4 --god
record warp9 12000 33 '10 down Z\n' --seed 9 --warp 9 --level 2 --extra --god
