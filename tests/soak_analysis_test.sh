#!/usr/bin/env bash
# tools/soak/analyse.py reads a run's state.jsonl as far as its last whole line: a runner killed
# (SIGKILL) while writing a line leaves that line cut, with no line end, and the analysis leaves it
# out instead of failing on it. The lines are the build's runner's own.
# Given the sanitizer build's report program too, tools/soak.sh's runs are made to end by a sanitizer
# report each, under the soak's own options: one by a bad access (the address sanitizer writes it to
# a file) and the others by undefined behaviour (written to standard error, whatever the options
# say). The soak must count each run's report once, name where it is, and fail.
#
#   tests/soak_analysis_test.sh build/bin/sample-game-headless [build-asan/bin/write-a-sanitizer-report]
#
# Skips (exit 77) without python3, which the soak reads its runs with.
set -uo pipefail
runner=$(realpath "$1")
reporter=${2:+$(realpath "$2")}
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tools/xvfb-game.sh"
skip_without python3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
analyse=$root/tools/soak/analyse.py

run=$scratch/run
mkdir -p "$run"
(cd "$run" && "$runner" --frames 3 --seed 5 --state 1,2,3 --memory --out . >summary.txt 2>stderr.txt) ||
  give_up "the runner ended with status $?: $(head -c 300 "$run/stderr.txt")"
echo "0 1" >"$run/status.txt"
whole=$(cat "$run/state.jsonl")
[ "$(wc -l <"$run/state.jsonl")" = 3 ] || give_up "the runner wrote $(wc -l <"$run/state.jsonl") lines, not 3"
second_end=$(head -n 2 "$run/state.jsonl" | wc -c)

# The file cut at these bytes, and the turns the analysis must read from it.
cuts=("whole 1,2,3" "$((second_end + 1)) 1,2" "$((second_end + 3000)) 1,2" "$second_end 1,2" "100 ")
files=()
for cut in "${cuts[@]}"; do
  read -r at _ <<<"$cut"
  printf '%s\n' "$whole" >"$scratch/$at.jsonl"
  [ "$at" = whole ] || truncate -s "$at" "$scratch/$at.jsonl"
  files+=("$scratch/$at.jsonl")
done
# The turns of the lines the analysis reads from each, a line each.
python3 - "$analyse" "${files[@]}" >"$scratch/turns" 2>"$scratch/error" <<'PY' ||
import importlib.util, sys
spec = importlib.util.spec_from_file_location("analyse", sys.argv[1])
analyse = importlib.util.module_from_spec(spec)
spec.loader.exec_module(analyse)
for path in sys.argv[2:]:
    try:
        print(",".join(str(d["turn"]) for d in analyse.read_states(path)))
    except ValueError as e:
        print(f"failed: {e}")
PY
  give_up "the analysis failed: $(tail -n 1 "$scratch/error")"
index=0
while read -r read_turns; do
  read -r at expected <<<"${cuts[index]}"
  index=$((index + 1))
  [ "$read_turns" = "$expected" ] || fail "cut at $at bytes: the analysis read turns '$read_turns', not '$expected'"
done <"$scratch/turns"
[ "$index" = "${#cuts[@]}" ] || fail "the analysis read $index files, not ${#cuts[@]}"

# The whole run's analysis too, as the soak makes it, of the file cut in its last line.
cp "$scratch/$((second_end + 3000)).jsonl" "$run/state.jsonl"
python3 "$analyse" run --dir "$run" --name cut --seed 5 --start title --level 1 --extra 0 --god god \
  --frame-ms 16 --frames 3 >"$scratch/result.json" 2>"$scratch/error" ||
  fail "analyse.py run failed on a cut last line: $(tail -n 1 "$scratch/error")"

if [ -n "$reporter" ]; then
  # A sanitizer build of the soak's own whose runner makes a report in place of a run, as
  # tests/soak_short_runs_test.sh makes one that plays.
  build=$scratch/build
  mkdir -p "$build/bin"
  echo "SANITIZE:BOOL=ON" >"$build/CMakeCache.txt"
  printf '#!/usr/bin/env bash\n[ "${PWD##*/}" = l1 ] && kind=heap-overflow || kind=undefined-behaviour\nexec %q "$kind"\n' \
    "$reporter" >"$build/bin/sample-game-headless"
  chmod +x "$build/bin/sample-game-headless"
  out=$scratch/soak
  "$root/tools/soak.sh" --no-build --build-dir "$build" --frames-total 8 --jobs 8 --out "$out" \
    >"$scratch/table" 2>"$scratch/soak.err" && fail "the soak passed runs that each ended by a sanitizer report"
  grep -q '^total: .* sanitizer reports 8,' "$scratch/table" ||
    fail "the soak's total is not 8 sanitizer reports: $(grep '^total' "$scratch/table")"
  for dir in "$out"/*/; do
    name=${dir%/}
    name=${name##*/}
    [ "$name" = l1 ] && where='sanitizer\.[0-9]+: ERROR: AddressSanitizer: heap-buffer-overflow' ||
      where='stderr\.txt: .*runtime error: signed integer overflow'
    python3 - "$dir/result.json" "$where" >"$scratch/said" 2>&1 <<'PY' || fail "run $name: $(cat "$scratch/said")"
import json, re, sys
r = json.load(open(sys.argv[1]))
if r["sanitizer"] != 1:
    sys.exit(f"{r['sanitizer']} sanitizer reports counted, not 1")
if not any(re.match(r"1 sanitizer report\(s\): " + sys.argv[2], f) for f in r["faults"]):
    sys.exit(f"no fault names the report: {r['faults']}")
PY
  done
fi
end_if_failed
echo "ok"
