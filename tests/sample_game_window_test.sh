#!/usr/bin/env bash
# The real game's window under a virtual X server of its own (Xvfb, 800x600, no window manager):
# once it has lost the focus the game draws nothing new, yet resized it must show its last picture
# again at once, laid out for the new size. The 640x480 picture is shown unscaled in both sizes,
# centred: in the full-screen 800x600 window at (80, 60), in a 700x500 one at (30, 10).
#
#   tests/sample_game_window_test.sh build/bin/sample-game
#
# Skips (exit 77) without Xvfb, xdotool, xwininfo or ImageMagick's import, identify and compare.
set -euo pipefail
game=$(realpath "$1")
for tool in Xvfb xdotool xwininfo import identify compare; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done

source "$(dirname "$0")/../tools/xvfb-game.sh"
scratch=$(mktemp -d)
trap stop_all EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

start_xvfb 800x600 || fail "no virtual X server"
start_game "$game" || fail "the game did not start"
window=$(xdotool search --name '^Sample Game$' | head -n1)
[ -n "$window" ] || fail "no window titled Sample Game"
sleep 1
import -window "$window" -crop 640x480+80+60 +repage "$scratch/before.png"
# A blank picture would look the same wherever it was shown.
colours=$(identify -format '%k' "$scratch/before.png")
[ "$colours" -gt 16 ] || fail "the title shows only $colours colours: is the game's folder complete?"

# The keyboard goes to the root window: the game is no longer the active application.
xdotool windowfocus --sync "$(xwininfo -root | awk '/Window id:/ {print $4}')"
sleep 0.5
xdotool windowsize "$window" 700 500
sleep 1
import -window "$window" -crop 640x480+30+10 +repage "$scratch/after.png"
differ=$(compare -metric AE "$scratch/before.png" "$scratch/after.png" null: 2>&1 || true)
[ "$differ" = 0 ] || fail "after the resize, $differ pixels of the centred picture differ from the last picture"
echo "the resized window shows the last picture, centred"
