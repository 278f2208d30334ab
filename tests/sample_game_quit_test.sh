#!/usr/bin/env bash
# The real game ends promptly and keeps the hi-score however it is made to stop, each time under a
# virtual X server of its own (Xvfb, no window manager):
# - a hang-up (SIGHUP: its terminal closed) ends it as SIGTERM does, exit status 0;
# - the display going away (the X server killed) during play, with an error box up in play (a ship
#   picture missing) and with one up at start-up (the title missing) ends it (it does not wait for
#   the display to come back) with a non-zero status (not an abort) and one line on stderr.
# Each time the single-copy lock and its socket are let go, the next start is not refused, and
# "score.dat" is written with the hi-score read at start-up. Under a start-up box the game has not
# read it yet: then "score.dat" is left as it was.
#
#   tests/sample_game_quit_test.sh build/bin/sample-game
#
# Skips (exit 77) without Xvfb, xdotool, xwininfo or flock, or without the generated pictures
# beside the game.
set -uo pipefail
game=$(realpath "$1")
bin=$(dirname "$game")
source "$(dirname "$0")/../tools/xvfb-game.sh"
skip_without Xvfb xdotool xwininfo flock
skip_without_pictures "$game"
scratch=$(mktemp -d)
watch_sanitizers
trap 'kill_game; stop_all' EXIT
lock="$scratch/Sample_Game_KuMutex.lock"
socket="$scratch/Sample_Game_KuMutex.sock"

# A copy of the game in $scratch/game, less the files named; it runs in $scratch/run, where its
# "score.dat" goes, holding 12345 from long ago.
copy_game() {
    rm -rf "$scratch/game" "$scratch/run"
    mkdir -p "$scratch/game" "$scratch/run"
    cp "$game" "$bin"/*.BMP "$bin"/*.WAV "$bin"/*.MID "$scratch/game/"
    for file in "$@"; do rm "$scratch/game/$file"; done
    printf 12345 >"$scratch/run/score.dat"
    touch -d 2000-01-01 "$scratch/run/score.dat"
}

# Whether an error box is on the screen.
box_shown() {
    local window
    for window in $(xwininfo -root -children | awk '/"エラー発生":/ {print $1}'); do
        xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable' && return 0
    done
    return 1
}

# Starts the copy; waits for its first picture, or (--box) for its first error box.
run_game() {
    : >"$scratch/stderr"
    (cd "$scratch/run" && XDG_RUNTIME_DIR="$scratch" SDL_AUDIODRIVER=dummy SAMPLE_GAME_FIRST_PRESENT=print \
        exec "$scratch/game/sample-game" 2>"$scratch/stderr") &
    pid=$!
    if [ "${1:-}" = --box ]; then
        wait_until "$pid" box_shown && return 0
    else
        wait_for_line '^first present' "$scratch/stderr" && return 0
    fi
    fail "the game did not get going${1:+ (no box)}: $(cat "$scratch/stderr")"
    return 1
}

kill_game() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    pid=''
}

# What every way of ending leaves behind: the hi-score kept (written, unless --unwritten) and nothing
# held.
check_left_behind() {
    if [ "${2:-}" = --unwritten ]; then
        [ "$(stat -c %Y "$scratch/run/score.dat")" = 946684800 ] || fail "$1: score.dat was written"
    else
        [ "$(stat -c %Y "$scratch/run/score.dat")" -gt 946684800 ] || fail "$1: score.dat was not written: $(cat "$scratch/stderr")"
    fi
    [ "$(tr -d '\0' <"$scratch/run/score.dat")" = 12345 ] || fail "$1: score.dat changed its number"
    flock -n "$lock" true || fail "$1: the single-copy lock is still held"
    [ -e "$socket" ] && fail "$1: the lock's socket was left behind"
}

# The next start runs (it would be refused, or hang on a lock still held); --box: it starts with a box.
check_next_start() {
    if run_game "${2:-}"; then
        grep -q "already running" "$scratch/stderr" && fail "$1: the next start was refused"
        kill -TERM "$pid"
        wait_for_exit || fail "$1: the next start did not end on SIGTERM"
    fi
    kill_game
}

start_xvfb 800x600 || { echo "FAIL: no virtual X server" >&2; exit 1; }

# A hang-up ignored from the start (this script run under nohup) stays ignored in the game.
if (($(printf '%d' "0x$(awk '/^SigIgn:/ {print $2}' /proc/$$/status)") & 1)); then
    echo "SIGHUP not checked: it is ignored here"
else
    copy_game
    if run_game; then
        kill -HUP "$pid"
        if wait_for_exit; then
            [ "$status" = 0 ] || fail "SIGHUP: exit status $status"
            check_left_behind SIGHUP
            check_next_start SIGHUP
        else
            fail "SIGHUP did not end the game"
        fi
    fi
    kill_game
fi
stop_xvfb

# The X server goes away during play, with a box up in play, and with one up at start-up.
for when in play "a box in play" "a start-up box"; do
    case "$when" in
        play) copy_game ;;
        "a box in play") copy_game MYME1.BMP ;;  # the level select's ship: Enter on the title
        "a start-up box") copy_game TITLE.BMP ;;
    esac
    start_xvfb 800x600 || { fail "no virtual X server"; continue; }
    if [ "$when" = "a start-up box" ]; then run_game --box; else run_game; fi || { kill_game; stop_xvfb; continue; }
    if [ "$when" = "a box in play" ]; then
        focus_game
        # The title sees a key only while it is down at one of its frames, which come slowly on a
        # busy machine: Enter is held until the game says it has reached the box (it writes the
        # box's line just before it puts the box up). A second press would answer the box.
        xdotool keydown Return
        wait_for_line 'LoadObject.*MYME1\.BMP' "$scratch/stderr"
        xdotool keyup Return
        # Each look costs a few X round trips, which take a while on a busy machine.
        grep -q 'LoadObject.*MYME1\.BMP' "$scratch/stderr" && wait_until "$pid" box_shown
        box_shown || { fail "$when: no box after Enter on the title: $(cat "$scratch/stderr")"; kill_game; stop_xvfb; continue; }
    fi
    before=$(wc -l <"$scratch/stderr")
    stop_xvfb
    if wait_for_exit; then
        [ "$status" != 0 ] || fail "display lost during $when: exit status 0"
        [ "$status" -lt 128 ] || fail "display lost during $when: ended by signal $((status - 128))"
        if [ "$when" = "a start-up box" ]; then
            check_left_behind "display lost during $when" --unwritten
        else
            check_left_behind "display lost during $when"
        fi
        said=$(tail -n +"$((before + 1))" "$scratch/stderr")
        [ "$(printf '%s\n' "$said" | grep -c .)" = 1 ] ||
            fail "display lost during $when: not one line on stderr but: $said"
        grep -q "display" <<<"$said" || fail "display lost during $when: the line does not say what happened: $said"
        next=''
        [ "$when" = "a start-up box" ] && next=--box
        start_xvfb 800x600 && check_next_start "display lost during $when" $next
    else
        fail "display lost during $when: the game did not end"
    fi
    kill_game
    stop_xvfb
done

end_if_failed
echo "a hang-up and a lost display end the game promptly, with the hi-score written and nothing held"
