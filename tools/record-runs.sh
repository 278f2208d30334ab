#!/usr/bin/env bash
# Records the game-state lines of the long seeded runs listed in tests/recordings/runs.txt (the whole
# game, random keys into continue prompts and game overs, warps into scenes 4 and 9) through the
# headless runner, a line every 10 turns with every field. A change meant to leave play alone must
# leave every line as it is: RecordedRunTest (ctest -R Recordings) makes each run again through this
# script and compares. After a change that is meant to change play, record them again and commit the
# new recordings with it:
#
#   tools/record-runs.sh                      build the runner in build/ and record every run into
#                                             tests/recordings/NAME.jsonl.gz
#   tools/record-runs.sh [--runner PATH] [--out DIR] [NAME...]
#
#   --runner PATH  a built sample-game-headless (its pictures and sounds beside it), used as it is
#   --out DIR      write DIR/NAME.jsonl uncompressed instead (what the test does)
#   NAME...        only these runs
#
# Each run starts in a scratch folder of its own, since the runner reads and writes score.dat in the
# current one. The runner's summary line is printed for each run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
recordings=$root/tests/recordings
every=10

usage() { sed -n '2,18p' "$0"; }
runner=""
out=""
names=()
while (($#)); do
  case "$1" in
    --runner) runner=$2; shift ;;
    --out) out=$2; shift ;;
    -h | --help) usage; exit 0 ;;
    -*) usage >&2; exit 2 ;;
    *) names+=("$1") ;;
  esac
  shift
done

if [ -z "$runner" ]; then
  cmake --build "$root/build" --target sample-game-headless -j4 >/dev/null
  runner=$root/build/bin/sample-game-headless
fi
runner=$(cd "$(dirname "$runner")" && pwd)/$(basename "$runner")
[ -x "$runner" ] || { echo "record-runs.sh: no runner at $runner" >&2; exit 2; }
if [ -n "$out" ]; then
  mkdir -p "$out"
  out=$(cd "$out" && pwd)
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

wanted() {
  ((${#names[@]} == 0)) && return 0
  local n
  for n in "${names[@]}"; do [ "$n" = "$1" ] && return 0; done
  return 1
}

made=()
while read -r -u 3 name turns ms keys options; do
  [[ -z $name || $name == \#* ]] && continue
  wanted "$name" || continue
  read -ra opts <<<"$options"
  dir=$scratch/$name
  mkdir -p "$dir"
  (cd "$dir" && "$runner" --frames "$turns" --frame-ms "$ms" --input "$recordings/$keys" --out . \
     --state "$(seq -s, "$every" "$every" "$turns")" "${opts[@]}" >summary.txt)
  echo "$name: $(cat "$dir/summary.txt")"
  if [ -n "$out" ]; then
    mv "$dir/state.jsonl" "$out/$name.jsonl"
  else
    # -n keeps the file's name and time out, so a run that plays the same compresses to the same bytes.
    gzip -9n <"$dir/state.jsonl" >"$dir/state.jsonl.gz"
    mv "$dir/state.jsonl.gz" "$recordings/$name.jsonl.gz"
  fi
  made+=("$name")
done 3<"$recordings/runs.txt"

for n in "${names[@]}"; do
  [[ " ${made[*]} " == *" $n "* ]] || { echo "record-runs.sh: no run $n in $recordings/runs.txt" >&2; exit 2; }
done
