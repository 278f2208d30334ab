#!/usr/bin/env bash
# The first seconds of stage 1 with the real window: the longest frame in the three seconds after
# F1 on the level select (the stage's first frame follows it at once and asks for the stage's
# tune), under a virtual X server of its own (Xvfb) with SDL's dummy sound driver. Each run starts
# the game in a scratch folder, waits on the title, presses Enter, waits on the level select,
# presses F1, lets the stage play and ends the game with SIGTERM (the same shutdown as closing the
# window; the hi-score goes to the scratch folder's "score.dat").
#
# The game times its own frames (SAMPLE_GAME_FRAME_TIMES: the wall-clock time of every present on
# standard error); a frame is the time from one present to the next, and the span's first frame is
# the one under way when F1 went down. The median frame is given beside the longest. That the stage
# did start is seen from outside: its tune's file ("KVTN1.MID", read once at start-up) is opened
# again.
#
#   bench/stage_start_window.sh [build/bin/sample-game] [runs] [seconds on the title and on the level select]
#
# With KEEP_FRAMES=prefix each run's presents are kept as prefix.1, prefix.2, …
# Needs Xvfb, xdotool and inotifywait (apt-get install xvfb xdotool inotify-tools).
set -euo pipefail
game=$(realpath "${1:-build/bin/sample-game}")
runs=${2:-5}
pause=${3:-1.5}
span_ms=3000
goal_ms=60

for tool in Xvfb:xvfb xdotool:xdotool inotifywait:inotify-tools; do
    command -v "${tool%%:*}" >/dev/null || { echo "${tool%%:*} is missing: apt-get install ${tool#*:}" >&2; exit 1; }
done
[ -x "$game" ] || { echo "no game at $game: build the sample-game target" >&2; exit 1; }

scratch=$(mktemp -d)
displayfile="$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" 2>/dev/null &
xvfb=$!
running= watcher=
cleanup() {
    [ -n "$running" ] && kill "$running" 2>/dev/null
    [ -n "$watcher" ] && kill "$watcher" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.05; done
[ -s "$displayfile" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$displayfile")"
export SDL_AUDIODRIVER=dummy
export SAMPLE_GAME_FRAME_TIMES=1

now_ms() { date +%s%N | awk '{printf "%.3f", $1 / 1e6}'; }

# Without a window manager the keys go to the window under the pointer. A key is held for a while:
# the game drops a press whose release it takes before its next frame.
press() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; }

# The frames of one run from its presents: "longest median at" in ms, at being when the longest
# one ended, from F1; nothing when the game showed too few frames after F1.
frames() {
    awk -v start="$2" -v span="$span_ms" '
        $1 != "present" { next }
        $2 < start { before = $2; next }
        $2 <= start + span { w[n++] = $2 }
        END {
            if (n < 2 || before == "") exit 1
            prev = before
            for (i = 0; i < n; i++) { printf "%.1f %.0f\n", w[i] - prev, w[i] - start; prev = w[i] }
        }' "$1" | sort -n |
        awk '{g[NR] = $1; at[NR] = $2} END {if (NR) printf "%s %s %s\n", g[NR], g[int((NR + 1) / 2)], at[NR]}'
}

longest=()
for i in $(seq "$runs"); do
    inotifywait -m -q -e open --format %f "$(dirname "$game")" >"$scratch/opened" 2>/dev/null &
    watcher=$!
    sleep 0.2  # the watch in place
    (cd "$scratch" && exec "$game" >/dev/null 2>"$scratch/stderr") &
    running=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Sample Game$' | head -n1) ||
        { echo "run $i: no game window" >&2; exit 1; }
    xdotool mousemove --window "$window" 10 10
    sleep "$pause"
    press Return
    sleep "$pause"
    start=$(now_ms)
    press F1
    sleep "$(awk -v s="$span_ms" 'BEGIN {print s / 1000 + 0.5}')"
    kill -TERM "$running"
    wait "$running" || true
    running=
    kill "$watcher"
    wait "$watcher" 2>/dev/null || true
    watcher=
    [ "$(grep -c '^KVTN1\.MID$' "$scratch/opened")" -ge 2 ] || { echo "run $i: stage 1 did not start" >&2; exit 1; }
    figures=$(frames "$scratch/stderr" "$start") || true
    [ -n "$figures" ] || { echo "run $i: no frames after F1" >&2; exit 1; }
    read -r long median at <<<"$figures"
    longest+=("$long")
    echo "run $i: longest frame $long ms (ending $at ms after F1), median $median ms," \
        "in the first $((span_ms / 1000)) s of stage 1"
    [ -n "${KEEP_FRAMES:-}" ] && cp "$scratch/stderr" "$KEEP_FRAMES.$i"
done
sorted=$(printf '%s\n' "${longest[@]}" | sort -n)
echo "over $runs runs on $DISPLAY: longest frame from $(head -n1 <<<"$sorted") to $(tail -n1 <<<"$sorted") ms" \
    "(median $(awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}' <<<"$sorted") ms);" \
    "goal under $goal_ms ms: $(awk -v w="$(tail -n1 <<<"$sorted")" -v g="$goal_ms" 'BEGIN {print (w < g) ? "met" : "not met"}')"
