#!/usr/bin/env bash
# The real game whose window cannot be made, under a virtual X server of its own (Xvfb): told to make
# it with an X visual the server does not have (SDL_VIDEO_X11_WINDOW_VISUALID=0), it says on standard
# error, in one line, that it could not make its window and why, and ends at once with status 1,
# leaving no "score.dat" behind.
#
#   tests/sample_game_window_refused_test.sh build/bin/sample-game
#
# Skips (exit 77) without Xvfb.
set -uo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/../tools/xvfb-game.sh"
skip_without Xvfb
scratch=$(mktemp -d)
watch_sanitizers
trap stop_all EXIT
mkdir "$scratch/run"

window_refused() {
    start_xvfb 640x480 || give_up "Xvfb did not start"
    start_game --in "$scratch/run" --no-wait env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_VIDEO_X11_WINDOW_VISUALID=0 \
        "$game"
    if ! wait_for_exit; then
        fail "the game whose window was refused did not end"
        kill_game
        return
    fi
    [ "$status" = 1 ] || fail "the game whose window was refused ended with status $status, not 1"
    # SDL's reason, quoted, or that it gave none: one line either way.
    [ "$(wc -l <"$scratch/stderr")" = 1 ] && grep -qE "^sample-game: cannot make the game's window: .+" "$scratch/stderr" ||
        fail "the game whose window was refused said: $(cat -v "$scratch/stderr" | head -c 2000)"
    [ ! -e "$scratch/run/score.dat" ] || fail "the game whose window was refused wrote score.dat"
    stop_xvfb
}
play window_refused
end_if_failed
echo "the game whose window was refused said so in one line and ended with status 1"
