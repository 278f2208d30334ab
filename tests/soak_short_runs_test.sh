#!/usr/bin/env bash
# tools/soak.sh with few frames in all: however short its runs (20 turns or fewer each under 161
# frames, down to a single turn), each hands the runner a --state list it takes, every turn in it
# once and in order: turn 1, every 20th and the one before the Esc. The runs go through the build's
# runner in place of a sanitizer build's, which writes down the arguments it is given.
#
#   tests/soak_short_runs_test.sh build/bin/sample-game-headless
#
# Skips (exit 77) without python3, which soak.sh writes its keys and reads its runs with.
set -uo pipefail
runner=$(realpath "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tools/xvfb-game.sh"
skip_without python3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

build=$scratch/build
mkdir -p "$build/bin"
echo "SANITIZE:BOOL=ON" >"$build/CMakeCache.txt"
printf '#!/usr/bin/env bash\nprintf "%%s\\n" "$@" >args.txt\nexec %q "$@"\n' "$runner" >"$build/bin/sample-game-headless"
chmod +x "$build/bin/sample-game-headless"

# The value after an option in a run's arguments.
argument() { grep -A1 -x -- "$1" "$2" | tail -n 1; }

# 8 runs share the frames: 1, 10 and 21 turns each (no 20th turn; the 20th the one before the Esc).
for total in 8 80 168; do
    out=$scratch/soak-$total
    "$root/tools/soak.sh" --no-build --build-dir "$build" --frames-total "$total" --jobs 8 --out "$out" \
        >/dev/null 2>"$scratch/soak.err"
    runs=0
    for dir in "$out"/*/; do
        [ -f "$dir/args.txt" ] || continue
        runs=$((runs + 1))
        name="--frames-total $total, run $(basename "$dir")"
        frames=$(argument --frames "$dir/args.txt")
        states=$(argument --state "$dir/args.txt")
        # What the list must be, turn by turn.
        expected=1
        for ((turn = 20; turn < frames - 1; turn += 20)); do expected+=",$turn"; done
        ((frames - 1 > 1)) && expected+=",$((frames - 1))"
        [ "$states" = "$expected" ] || fail "$name: --state $states for $frames turns, not $expected"
        read -r status _ <"$dir/status.txt"
        [ "$status" = 0 ] || fail "$name: the runner ended with status $status: $(head -c 300 "$dir/stderr.txt")"
        ! grep -q '^sample-game-headless: ' "$dir/stderr.txt" ||
            fail "$name: the runner said $(grep '^sample-game-headless: ' "$dir/stderr.txt" | head -n 3)"
    done
    [ "$runs" = 8 ] || fail "--frames-total $total: $runs runs started, not 8: $(tail -n 5 "$scratch/soak.err")"
done
end_if_failed
echo "ok"
