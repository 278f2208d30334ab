#!/usr/bin/env bash
# The programs under a file-size limit set before they start (prlimit --fsize=100), a limit a
# library can meet while the program starts: the sound library's client sizes a shared-memory file
# of 64 MiB. Neither program is killed by SIGXFSZ (status 153):
# - the headless runner, whose error goes to a file under the limit, ends with its own status;
# - the real game, under a virtual X server of its own (Xvfb, no window manager), on the sound
#   library's driver, starts, leaves the title for the level select and that for the first stage
#   (each screen looked at), plays on, and at Esc says once that the hi-score was not saved, and
#   ends with status 1.
#
#   tests/sample_game_file_size_limit_test.sh build/bin/sample-game build/bin/sample-game-headless
#
# Skips (exit 77) without prlimit, Xvfb, xdotool or ImageMagick's import and compare, or without the
# generated pictures beside the game.
set -uo pipefail
game=$(realpath "$1")
runner=$(realpath "$2")
source "$(dirname "$0")/../tools/xvfb-game.sh"
skip_without prlimit
scratch=$(mktemp -d)
watch_sanitizers
trap stop_all EXIT

# The runner's complaint about its arguments is longer than the limit: the write fails, the runner
# does not die of it.
(cd "$scratch" && prlimit --fsize=20 "$runner" --frames none 2>"$scratch/runner.err")
status=$?
[ "$status" = 2 ] || fail "the headless runner under a 20-byte limit: status $status, not 2 (its usage error)"

skip_without Xvfb xdotool import compare
skip_without_pictures "$game"
start_xvfb 1024x768
export SAMPLE_GAME_FRAME_TIMES=1

# Whether the screen differs from the picture $1; whether it changes while the game shows $1 more
# pictures.
screen_differs_from() {
    import -window root "$scratch/now.png" &&
        [ "$(compare -metric AE "$1" "$scratch/now.png" null: 2>&1)" != 0 ]
}
screen_moves() {
    import -window root "$scratch/before.png" && wait_for_frames "$1" && screen_differs_from "$scratch/before.png"
}

# The game's stderr reaches a file through a pipe, which no file-size limit applies to. The sound
# goes to the library that grows its file while the program starts. Enter leaves the title, which
# stands still, for the level select, F1 starts the first stage, which scrolls (each after its
# scene's transition); the game plays on for two seconds of its frames.
plays_under_the_limit() {
    rm -rf "$scratch/run"
    mkdir -p "$scratch/run"
    if ! start_game --in "$scratch/run" env SDL_AUDIODRIVER=pulseaudio prlimit --fsize=100 "$game"; then
        wait_for_exit
        give_up "the game under a 100-byte file-size limit did not start: status $status, said: $(cat "$scratch/stderr")"
    fi
    focus_game || fail "the game under the limit: its window did not take the keyboard"
    wait_for_frames 10
    screen_moves 10 && give_up "the title does not stand still"
    cp "$scratch/now.png" "$scratch/title.png"
    tap Return
    wait_until "$pid" screen_differs_from "$scratch/title.png" || give_up "Return did not leave the title"
    wait_for_frames 60
    screen_moves 10 && give_up "the level select does not stand still"
    tap F1
    wait_for_frames 60
    screen_moves 10 || give_up "F1 on the level select did not start the first stage"
    wait_for_frames 60
    kill -0 "$pid" 2>/dev/null || fail "the game under the limit ended while it played"
    tap Escape
    wait_for_exit || give_up "the game under the limit did not end after Esc"
    [ "$status" = 1 ] || fail "the game under the limit ended with status $status, not 1: $(cat "$scratch/stderr")"
    said=$(grep -c 'score.dat' "$scratch/stderr")
    [ "$said" = 1 ] || fail "the failed save was said on $said lines: $(cat "$scratch/stderr")"
    grep -q 'hi-score was not saved in score.dat: File too large' "$scratch/stderr" ||
        fail "the failed save does not say why: $(cat "$scratch/stderr")"
}
play plays_under_the_limit

end_if_failed
echo "under a file-size limit the runner ends with its own status, and the game starts, plays and says its failed save"
