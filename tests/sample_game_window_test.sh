#!/usr/bin/env bash
# The real game's window under a virtual X server of its own (Xvfb, 1280x960, no window manager):
# once it has lost the focus the game draws nothing new, yet resized it must show its last picture
# again at once, laid out for the new size. The 640x480 picture fills the full-screen window at twice
# its size, each pixel a 2x2 block; resized to 700x480, the window shows it unscaled, centred at (30, 0);
# resized to 800x600, smoothed to fill it.
#
#   tests/sample_game_window_test.sh build/bin/sample-game
#
# Skips (exit 77) without Xvfb, xdotool, xwininfo or ImageMagick's import, identify, convert and compare.
set -euo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/../tools/xvfb-game.sh"
skip_without Xvfb xdotool xwininfo import identify convert compare
scratch=$(mktemp -d)
watch_sanitizers
trap stop_all EXIT

# Each picture below is looked at until it is what it should be: the game and the X server take
# their time on a busy machine. What the last look saw is what a failure reports.
start_xvfb 1280x960 || give_up "no virtual X server"
start_game "$game" || give_up "the game did not start"
window=$(xdotool search --name '^Sample Game$' | head -n1)
[ -n "$window" ] || give_up "no window titled Sample Game"
# A blank picture would look the same wherever it was shown.
title_shown() {
    import -window "$window" "$scratch/twice.png"
    convert "$scratch/twice.png" -sample 50% "$scratch/before.png"
    colours=$(identify -format '%k' "$scratch/before.png")
    [ "$colours" -gt 16 ]
}
wait_until "$pid" title_shown || give_up "the title shows only $colours colours: is the game's folder complete?"

# The keyboard goes to the root window: the game is no longer the active application.
xdotool windowfocus --sync "$(xwininfo -root | awk '/Window id:/ {print $4}')"
sleep 0.5
xdotool windowsize "$window" 700 480
centred() {
    import -window "$window" -crop 640x480+30+0 +repage "$scratch/after.png"
    differ=$(compare -metric AE "$scratch/before.png" "$scratch/after.png" null: 2>&1 || true)
    [ "$differ" = 0 ]
}
wait_until "$pid" centred || give_up "after the resize, $differ pixels of the centred picture differ from the last picture"

# Resized again, to 1.25 times the picture: the intermediate picture for the new size is made from the
# last picture too, and smoothed into the window.
xdotool windowsize "$window" 800 600
convert "$scratch/before.png" -filter point -resize 200% -interpolate bilinear -interpolative-resize '800x600!' \
    "$scratch/expected.png"
smoothed() {
    import -window "$window" "$scratch/smoothed.png"
    differ=$(compare -metric AE -fuzz 3% "$scratch/smoothed.png" "$scratch/expected.png" null: 2>&1 || true)
    [ "$differ" = 0 ]
}
wait_until "$pid" smoothed || give_up "resized to 800x600, $differ pixels differ from the last picture smoothed to that size"
echo "the resized window shows the last picture, centred, and smoothed when resized again"
