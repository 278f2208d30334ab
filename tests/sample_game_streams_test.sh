#!/usr/bin/env bash
# The real game plays whatever its standard streams are, each time under a virtual X server of its own
# (Xvfb, no window manager), and quits on Esc with status 0 and its hi-score written:
# - started with its standard input, output or error closed (a launcher's or a service manager's
#   `2>&-`): the first file it opens must not take the stream's number, or the X connection would
#   receive the lines meant for stderr and the game hang before its window shows;
# - with its stderr a pipe whose reader has gone (`2>&1 >/dev/null | head -c0`): every line it writes
#   fails, and it plays on;
# - sent SIGPIPE by another program: it plays on.
#
#   tests/sample_game_streams_test.sh build/bin/sample-game
#
# Skips (exit 77) without Xvfb, xdotool, xwininfo or ImageMagick's import, identify and compare, or without the
# generated pictures beside the game.
set -uo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/../tools/xvfb-game.sh"
skip_without Xvfb xdotool xwininfo import identify compare
skip_without_pictures "$game"
scratch=$(mktemp -d)
watch_sanitizers
trap stop_all EXIT
mkdir "$scratch/run"

# The game's window once its title picture is on it: a blank picture has no more than a few colours.
# Where the game's stderr cannot be read, the screen says how far it got.
title_window() {
    local window
    window=$(xdotool search --name '^Sample Game$' 2>/dev/null | head -n1) && [ -n "$window" ] &&
        import -window "$window" "$scratch/shown.png" 2>/dev/null &&
        [ "$(identify -format '%k' "$scratch/shown.png")" -gt 16 ] && echo "$window"
}

# Hands the keyboard to the game and presses Esc; the game must end with status 0, "score.dat"
# written with the hi-score read at start-up.
esc_saves() {
    put_old_score
    focus_game || { fail "$1: the game never had the keyboard"; kill_game; return; }
    xdotool key Escape
    if wait_for_exit; then
        [ "$status" = 0 ] || fail "$1: exit status $status: $(cat "$scratch/stderr")"
        check_old_score_saved "$1"
    else
        fail "$1: Esc did not end the game"
        kill_game
    fi
}

# No sound device: the game says so on stderr before its window shows, the line that a closed stderr
# would send into the X connection.
export SDL_AUDIODRIVER=none-here

closed_stream_plays() {
    local stream=$1 label="standard stream $1 closed"
    start_xvfb 800x600 || { fail "$label: no virtual X server"; return; }
    start_game --in "$scratch/run" --no-wait bash -c "exec \"\$@\" $stream>&-" bash "$game"
    if wait_until "$pid" title_window >/dev/null; then
        esc_saves "$label"
    else
        fail "$label: no title on the screen: $(cat "$scratch/stderr")"
    fi
    kill_game
    stop_xvfb
}
for stream in 0 1 2; do
    play closed_stream_plays "$stream"
done

# The reader goes before the game writes its first line: the FIFO is opened here for reading and
# writing, so that the game's open for writing finds a reader, and closed as soon as the game holds
# it. The game's own copy of that descriptor is closed before it starts.
holds_gone() {
    [ "$(readlink "/proc/$pid/fd/2")" = "$(realpath "$scratch/gone")" ]
}
left_title() {
    import -window "$window" "$scratch/shown.png" 2>/dev/null &&
        [ "$(compare -metric AE "$scratch/title.png" "$scratch/shown.png" null: 2>&1)" != 0 ]
}
gone_reader_plays() {
    local label="stderr a pipe whose reader has gone"
    rm -f "$scratch/gone"
    mkfifo "$scratch/gone"
    start_xvfb 800x600 || { fail "$label: no virtual X server"; return; }
    exec 7<>"$scratch/gone"
    SAMPLE_GAME_FRAME_TIMES=1 start_game --in "$scratch/run" --no-wait \
        bash -c 'exec "$@" 2>"$0" 7<&-' "$scratch/gone" "$game"
    wait_until "$pid" holds_gone || fail "$label: the game never opened the pipe"
    exec 7<&-
    # Every picture the game shows writes a line, which fails from the first one on: a game that a
    # failed write ends never gets past its title. Enter is held until the level select replaces it.
    if window=$(wait_until "$pid" title_window); then
        cp "$scratch/shown.png" "$scratch/title.png"
        focus_game
        xdotool keydown Return
        wait_until "$pid" left_title || fail "$label: the title never gave way to the level select"
        xdotool keyup Return
        game_ended && fail "$label: the game ended by itself"
        esc_saves "$label"
    else
        fail "$label: no title on the screen"
    fi
    kill_game
    stop_xvfb
}
play gone_reader_plays

# SIGPIPE from another program is ignored: the game goes on showing pictures.
sigpipe_ignored() {
    local label="SIGPIPE sent to the game"
    start_xvfb 800x600 || { fail "$label: no virtual X server"; return; }
    if SAMPLE_GAME_FRAME_TIMES=1 start_game --in "$scratch/run" "$game"; then
        kill -PIPE "$pid"
        wait_for_frames 3 || fail "$label: the game stopped showing pictures: $(cat "$scratch/stderr")"
        game_ended || esc_saves "$label"
    else
        fail "$label: the game did not start: $(cat "$scratch/stderr")"
    fi
    kill_game
    stop_xvfb
}
play sigpipe_ignored

end_if_failed
echo "with a standard stream closed, its stderr's reader gone or SIGPIPE sent, the game plays and saves on Esc"
