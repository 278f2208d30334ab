#!/usr/bin/env bash
# The real game ends on each stop signal as on a close request, its hi-score saved and status 0,
# however it was started, each time under a virtual X server of its own (Xvfb, no window manager):
# - its stderr a pipe that is full from the start and that nobody reads, in a folder without its
#   tunes (a line on stderr for each): the lines are given up and SIGTERM ends it; so it does where
#   the X library has a line to write there too (an X server without RANDR), and where the OpenGL
#   loader's lines (no driver) come before the display refuses the window, the game ends by itself;
# - started with SIGTERM ignored (as some launchers and service managers start a program), SIGHUP
#   ends it, and so does SIGINT;
# - started with one of them ignored, that one stays ignored: the game plays on, and SIGTERM (or
#   SIGHUP where SIGTERM was the one) ends it.
#
#   tests/sample_game_stop_signals_test.sh build/bin/sample-game
#
# Skips (exit 77) without Xvfb, xdotool, ImageMagick's import and identify, or without the generated
# pictures beside the game.
set -uo pipefail
game=$(realpath "$1")
bin=$(dirname "$game")
source "$(dirname "$0")/../tools/xvfb-game.sh"
skip_without Xvfb xdotool import identify dd
skip_without_pictures "$game"
scratch=$(mktemp -d)
watch_sanitizers
trap stop_all EXIT

# A copy of the game without its tunes in $scratch/game; it runs in $scratch/run, where its
# "score.dat" goes, holding 12345 from long ago.
copy_game() {
    # The tunes' names hold no spaces: each is a word of its own.
    copy_game_and_old_score $(cd "$bin" && printf '%s\n' *.MID)
}

# The game's window once its title picture is on it (a blank picture has no more than a few
# colours): where the game's stderr cannot be read, the screen says how far it got.
title_shown() {
    local window
    window=$(xdotool search --name '^Sample Game$' 2>/dev/null | head -n1) && [ -n "$window" ] &&
        import -window "$window" "$scratch/shown.png" 2>/dev/null &&
        [ "$(identify -format '%k' "$scratch/shown.png")" -gt 16 ]
}

# Sends the signal; the game must end with status 0, "score.dat" written with the hi-score it read.
ends_and_saves() {
    local label=$1 signal=$2
    kill "-$signal" "$pid"
    if wait_for_exit; then
        [ "$status" = 0 ] || fail "$label: $signal: exit status $status: $(cat "$scratch/stderr")"
        check_old_score_saved "$label: $signal"
    else
        fail "$label: $signal did not end the game"
    fi
    kill_game
}

# The pipe is held open for reading here and never read; it is filled before the game starts,
# through a writer that does not wait, so that the first line anything in the game writes finds it
# full. Beside the game's own lines (its tunes are missing: a line for each), `library` says whose:
# - none;
# - x: the X library's, under an X server without RANDR, which it says is missing;
# - gl: the OpenGL loader's, with no driver where LIBGL_DRIVERS_PATH points: the display then refuses
#   the game's window, and the game ends by itself with status 1, as it does with its stderr read.
full_stderr_stops() {
    local library=$1 label="stderr a full pipe nobody reads" xvfb_args=() env_args=()
    case "$library" in
        x) label+=", the X library's line" xvfb_args=(-extension RANDR) ;;
        gl) label+=", the OpenGL loader's lines" env_args=(LIBGL_DRIVERS_PATH=/nonexistent) ;;
    esac
    copy_game
    rm -f "$scratch/full"
    mkfifo "$scratch/full"
    exec 7<>"$scratch/full"
    dd if=/dev/zero of="$scratch/full" bs=4096 oflag=nonblock 2>/dev/null
    dd if=/dev/zero of="$scratch/full" bs=1 oflag=nonblock 2>/dev/null
    start_xvfb 800x600 "${xvfb_args[@]}" || { fail "$label: no virtual X server"; exec 7<&-; return; }
    start_game --in "$scratch/run" --no-wait bash -c 'exec "$@" 2>"$0" 7<&-' "$scratch/full" \
        env --default-signal=TERM "${env_args[@]}" "$scratch/game/sample-game"
    if [ "$library" = gl ]; then
        if wait_for_exit; then
            [ "$status" = 1 ] || fail "$label: exit status $status"
        else
            fail "$label: the game did not end"
        fi
    elif wait_until "$pid" title_shown; then
        ends_and_saves "$label" TERM
    else
        fail "$label: no title on the screen"
    fi
    kill_game
    exec 7<&-
    stop_xvfb
}
play full_stderr_stops none
play full_stderr_stops x
play full_stderr_stops gl

# Started with `ignored` ignored and the other two stop signals as they come; `signal` must end it.
# The game's frames are counted on its stderr, which is read as usual.
ends_with_one_ignored() {
    local ignored=$1 signal=$2 label="SIG$1 ignored at the start"
    copy_game
    start_xvfb 800x600 || { fail "$label: no virtual X server"; return; }
    if SAMPLE_GAME_FRAME_TIMES=1 start_game --in "$scratch/run" \
        env --default-signal=TERM,INT,HUP --ignore-signal="$ignored" "$scratch/game/sample-game"; then
        # The one ignored stays ignored: the game goes on showing pictures.
        kill "-$ignored" "$pid"
        wait_for_frames 3 || fail "$label: SIG$ignored stopped the game: $(cat "$scratch/stderr")"
        game_ended || ends_and_saves "$label" "$signal"
    else
        fail "$label: the game did not start: $(cat "$scratch/stderr")"
    fi
    kill_game
    stop_xvfb
}
play ends_with_one_ignored TERM HUP
play ends_with_one_ignored TERM INT
play ends_with_one_ignored HUP TERM
play ends_with_one_ignored INT TERM

end_if_failed
echo "a full stderr holds nothing up, and each stop signal not ignored at the start ends the game and saves"
