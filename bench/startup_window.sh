#!/usr/bin/env bash
# Start-up with the real window: the time from the start of `sample-game` to the title's first
# present, under a virtual X server of its own (Xvfb), as the median of several runs. Each run ends
# the game right after that present (SAMPLE_GAME_FIRST_PRESENT=exit) in a scratch folder, so
# "score.dat" is never touched. Three figures per run: what the game reports (from the kernel's
# process start, in 10 ms clock ticks), the wall time from launch to exit measured here, and the
# processor time (user + system, all threads), which a busy machine does not inflate as much.
#
#   bench/startup_window.sh [build/bin/sample-game] [runs]
#
# The sound goes to SDL's dummy driver unless SDL_AUDIODRIVER says otherwise, so that the sounds
# load as they do with a sound card. Needs Xvfb (apt-get install xvfb).
set -euo pipefail
game=$(realpath "${1:-build/bin/sample-game}")
runs=${2:-11}
goal_ms=100  # the headless goal, for comparison

[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing: apt-get install time" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing: apt-get install xvfb" >&2; exit 1; }
[ -x "$game" ] || { echo "no game at $game: build the sample-game target" >&2; exit 1; }

scratch=$(mktemp -d)
displayfile="$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$scratch"' EXIT
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.05; done
[ -s "$displayfile" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$displayfile")"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export SAMPLE_GAME_FIRST_PRESENT=exit

median() { sort -n | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

reported=() wall=() cpu=()
# One run first, not counted: it brings the game's files and libraries into the page cache.
(cd "$scratch" && "$game" >/dev/null 2>&1) || true
for i in $(seq "$runs"); do
    start=$(date +%s%N)
    line=$(cd "$scratch" && /usr/bin/time -f '%U %S' -o "$scratch/time" "$game" 2>&1 >/dev/null |
        grep -m1 '^first present:' || true)
    end=$(date +%s%N)
    cpu+=("$(awk '{printf "%.0f", ($1 + $2) * 1000}' "$scratch/time")")
    [ -n "$line" ] || { echo "run $i: the game did not report its first present" >&2; exit 1; }
    ms=$(sed -E 's/^first present: ([0-9-]+) ms.*/\1/' <<<"$line")
    reported+=("$ms")
    wall+=("$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.1f", (b - a) / 1e6}')")
    echo "run $i: game reports $ms ms, launch to exit ${wall[-1]} ms, processor ${cpu[-1]} ms"
done
r=$(printf '%s\n' "${reported[@]}" | median)
w=$(printf '%s\n' "${wall[@]}" | median)
c=$(printf '%s\n' "${cpu[@]}" | median)
echo "median of $runs on $DISPLAY: first present $r ms after process start (game's figure)," \
    "launch to exit $w ms, processor $c ms;" \
    "headless goal under $goal_ms ms: $(awk -v w="$w" -v g="$goal_ms" 'BEGIN {print (w < g) ? "met" : "not met"}') with the window"
