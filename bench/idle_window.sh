#!/usr/bin/env bash
# Processor share of the real game while it shows the title, while the first stage runs and while it
# is paused, under a virtual X server of its own (Xvfb) of each screen size given. The keys are typed
# with xdotool: Enter leaves the title, F1 starts the first stage at level 1, S pauses it, Esc quits.
# Each figure is pidstat's %CPU of the whole process (all threads) over the measured seconds; a
# paused game should cost no more than the title. The title stands still, so it shows what an
# unchanged picture costs; the running stage draws a new picture every frame. The game runs in a
# scratch folder, so "score.dat" is not touched.
#
#   bench/idle_window.sh [build/bin/sample-game] [seconds] [WIDTHxHEIGHT ...]
#
# The sound goes to SDL's dummy driver unless SDL_AUDIODRIVER says otherwise. Needs Xvfb, xdotool,
# xwd and pidstat (apt-get install xvfb xdotool x11-apps sysstat).
set -euo pipefail
game=$(realpath "${1:-build/bin/sample-game}")
seconds=${2:-10}
shift $(($# > 2 ? 2 : $#))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(640x480 1280x960)

for tool in Xvfb xdotool xwd pidstat; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: apt-get install xvfb xdotool x11-apps sysstat" >&2; exit 1; }
done
[ -x "$game" ] || { echo "no game at $game: build the sample-game target" >&2; exit 1; }

source "$(dirname "$0")/../tools/xvfb-game.sh"
scratch=$(mktemp -d)
trap stop_all EXIT

# pidstat's average %CPU of the process over the given seconds, and its %wait: the share of time it
# was ready to run but had no core, which is high on a machine busy with other work.
share() {
    LC_ALL=C pidstat -u -p "$pid" "$seconds" 1 |
        awk '/^Average:/ && $0 !~ /%CPU/ {printf "%s%% of a core (%s%% waiting for one)", $(NF - 2), $(NF - 3)}'
}

# Held for a few frames: a press and release in the same frame is not seen by the menus.
key() {
    xdotool keydown "$1"
    sleep 0.15
    xdotool keyup "$1"
    sleep "${2:-0.5}"
}

for size in "${sizes[@]}"; do
    start_xvfb "$size"
    start_game "$game"
    # The pointer over the window gives it the keyboard when no window manager runs.
    xdotool mousemove 10 10
    sleep 1
    xwd -root -silent >"$scratch/title.xwd"
    title=$(share)
    key Return 1.5  # the level select, after its transition
    key F1 2        # the first stage at level 1, after its transition
    running=$(share)
    key s 1
    # Paused, the screen stands still, and it is not the title.
    xwd -root -silent >"$scratch/paused.xwd"
    paused=$(share)
    xwd -root -silent >"$scratch/later.xwd"
    if cmp -s "$scratch/title.xwd" "$scratch/paused.xwd" || ! cmp -s "$scratch/paused.xwd" "$scratch/later.xwd"; then
        echo "$size: the keys did not lead to a paused stage" >&2
        exit 1
    fi
    key Escape 0
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    stop_game
    stop_xvfb
    echo "$size: title $title, running stage $running, paused stage $paused (pidstat over ${seconds} s)"
done
