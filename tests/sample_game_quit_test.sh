#!/usr/bin/env bash
# The real game ends promptly and keeps the hi-score however it is made to stop, each time under a
# virtual X server of its own (Xvfb, no window manager):
# - a hang-up (SIGHUP: its terminal closed) ends it as SIGTERM does, exit status 0;
# - the display going away (the X server killed) during play, with an error box up in play (a ship
#   picture missing) and with one up at start-up (the title missing) ends it (it does not wait for
#   the display to come back) with a non-zero status (not an abort) and one line on stderr;
# - another program destroying the game's window during play, or its box in play or at start-up,
#   ends it the same way, the line naming the refused request (not the X library's own report);
# - either of those as the window first shows, before the start-up has read the hi-score, ends it
#   the same way;
# - so does another program that closes the start-up box as soon as the game waits on it, having
#   noted the window as it came on the screen (with the shim given): the window it saw is the box's;
# - and so does the X server ended just as the window comes on the screen, at the two worst moments
#   that can be (with the second shim given): as the game loads its OpenGL driver, if that comes
#   after, and just before its next write to the server.
# A second copy started beside the game says only that the game is already running. Each time the
# single-copy lock and its socket are let go, the next start is not refused, and
# "score.dat" is written with the hi-score read at start-up. Under a start-up box the game has not
# read it yet: then "score.dat" is left as it was; as the window first shows it may have, so
# "score.dat" may be written, but only with the number it held.
#
#   tests/sample_game_quit_test.sh build/bin/sample-game [close_the_box_first_seen.so
#       [kill_display_as_window_shows.so]]
#
# Skips (exit 77) without Xvfb, xdotool, xwininfo or flock, or without the generated pictures
# beside the game.
set -uo pipefail
game=$(realpath "$1")
close_box_shim=${2:+$(realpath "$2")}
kill_display_shim=${3:+$(realpath "$3")}
bin=$(dirname "$game")
source "$(dirname "$0")/../tools/xvfb-game.sh"
skip_without Xvfb xdotool xwininfo flock
skip_without_pictures "$game"
scratch=$(mktemp -d)
watch_sanitizers
trap stop_all EXIT
lock="$scratch/Sample_Game_KuMutex.lock"
socket="$scratch/Sample_Game_KuMutex.sock"

# Starts the copy in $scratch/run; waits for its first picture, or (--box) for its first error box,
# whose id goes to `box`.
run_game() {
    if [ "${1:-}" = --box ]; then
        start_game --in "$scratch/run" --no-wait "$scratch/game/sample-game"
        box=$(wait_for_box) && return 0
    else
        start_game --in "$scratch/run" "$scratch/game/sample-game" && return 0
    fi
    fail "the game did not get going${1:+ (no box)}: $(cat "$scratch/stderr")"
    return 1
}

# What every way of ending leaves behind: the hi-score kept (written, unless --unwritten; either
# with --either) and nothing held.
check_left_behind() {
    if [ "${2:-}" = --unwritten ]; then
        [ "$(stat -c %Y "$scratch/run/score.dat")" = 946684800 ] || fail "$1: score.dat was written"
    elif [ "${2:-}" != --either ]; then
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

# A second copy beside a running one says that one line and opens nothing: no word of the sound
# device it never asks for, though it would find none.
copy_game_and_old_score
if run_game; then
    second=$(cd "$scratch/run" && XDG_RUNTIME_DIR="$scratch" SDL_AUDIODRIVER=none "$scratch/game/sample-game" 2>&1 >/dev/null)
    grep -qx "sample-game: the game is already running.*" <<<"$second" && [ "$(grep -c . <<<"$second")" = 1 ] ||
        fail "a second copy said: $second"
fi
kill_game

# A hang-up ignored from the start (this script run under nohup) stays ignored in the game.
ignored=$(printf '%d' "0x$(awk '/^SigIgn:/ {print $2}' /proc/$$/status)")
hang_up_ends() {
    copy_game_and_old_score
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
}
if ((ignored & 1 << ($(kill -l HUP) - 1))); then
    echo "SIGHUP not checked: it is ignored here"
else
    play hang_up_ends
fi
stop_xvfb

# The game's window, looked for as often as a look can be made: it shows before the start-up reads
# the hi-score.
window_as_it_shows() {
    local window deadline=$((SECONDS + wait_limit))
    until window=$(xdotool search --name '^Sample Game$' 2>/dev/null | head -n1) && [ -n "$window" ]; do
        game_ended && return 1
        ((SECONDS < deadline)) || return 1
    done
    echo "$window"
}

# The X server goes away, or another program destroys the game's window (xdotool windowclose: the
# game's next request about it is refused), during play; the same with a box up in play, with one
# up at start-up, for the box, and as the window first shows.
# Which request meets the window's end first depends on the game's timing: one about the window
# itself, or the drawing on it (a GLX extension's error).
lost="the connection to the display .* was lost; the game ends"
refused="the display .* refused the game's request [^ ]*: [^;]*Bad\(Window\|Drawable\)[^;]*; another program may have closed one of its windows; the game ends"
ends_when() {
    local how=$1 when=$2 label="$1 during $2" box shown before cause said next
    case "$when" in
        play | "the window's first show") copy_game_and_old_score ;;
        "a box in play") copy_game_and_old_score MYME1.BMP ;;  # the level select's ship: Enter on the title
        "a start-up box") copy_game_and_old_score TITLE.BMP ;;
    esac
    start_xvfb 800x600 || { fail "no virtual X server"; return; }
    box='' shown=''
    case "$when" in
        "a start-up box") run_game --box ;;
        "the window's first show")
            start_game --in "$scratch/run" --no-wait "$scratch/game/sample-game"
            shown=$(window_as_it_shows) ||
                { fail "$when: the game ended before its window showed: $(cat "$scratch/stderr")"; false; }
            ;;
        *) run_game ;;
    esac || { kill_game; stop_xvfb; return; }
    if [ "$when" = "a box in play" ]; then
        focus_game
        # The title sees a key only while it is down at one of its frames, which come slowly on a
        # busy machine: Enter is held until the game says it has reached the box (it writes the
        # box's line just before it puts the box up). A second press would answer the box.
        xdotool keydown Return
        wait_for_line 'LoadObject.*MYME1\.BMP'
        xdotool keyup Return
        grep -q 'LoadObject.*MYME1\.BMP' "$scratch/stderr" && box=$(wait_for_box)
        [ -n "$box" ] || { fail "$when: no box after Enter on the title: $(cat "$scratch/stderr")"; kill_game; stop_xvfb; return; }
    fi
    before=$(wc -l <"$scratch/stderr")
    if [ "$how" = "display lost" ]; then
        stop_xvfb
        cause=$lost
    else
        xdotool windowclose "${box:-${shown:-$(xdotool search --name '^Sample Game$' | head -n1)}}"
        cause=$refused
    fi
    if wait_for_exit; then
        [ "$status" != 0 ] || fail "$label: exit status 0"
        [ "$status" -lt 128 ] || fail "$label: ended by signal $((status - 128))"
        case "$when" in
            "a start-up box") check_left_behind "$label" --unwritten ;;
            "the window's first show") check_left_behind "$label" --either ;;
            *) check_left_behind "$label" ;;
        esac
        # The developers' report of where the picture goes comes with the first present, which
        # can follow the window's first show: it is no word about the end.
        said=$(tail -n +"$((before + 1))" "$scratch/stderr" | grep -v '^picture at ')
        [ "$(printf '%s\n' "$said" | grep -c .)" = 1 ] || fail "$label: not one line on stderr but: $said"
        grep -q "^sample-game: $cause\$" <<<"$said" || fail "$label: the line does not say what happened: $said"
        next=''
        [ "$when" = "a start-up box" ] && next=--box
        [ -n "$xvfb" ] || start_xvfb 800x600
        check_next_start "$label" $next
    else
        fail "$label: the game did not end: $(cat "$scratch/stderr")"
    fi
    kill_game
    stop_xvfb
}
for how in "display lost" "window destroyed"; do
    for when in play "a box in play" "a start-up box" "the window's first show"; do
        play ends_when "$how" "$when"
    done
done

# The copy started with SHIM loaded into it and the variables given (NAME=VALUE ...) set, to its end:
# status 1, "score.dat" as it was (the start-up has not read it yet), and one line, that the game
# ends for CAUSE, after those up to one matching AFTER ('' for none: the only line).
end_with_shim() {
    local label=$1 shim=$2 after=$3 cause=$4 said
    shift 4
    start_game --in "$scratch/run" --no-wait env LD_PRELOAD="$(preload_for_the_game "$shim")" \
        "$@" "$scratch/game/sample-game"
    if ! wait_for_exit; then
        fail "$label: the game did not end: $(cat "$scratch/stderr")"
        return
    fi
    [ "$status" = 1 ] || fail "$label: exit status $status"
    check_left_behind "$label" --unwritten
    said=$(cat "$scratch/stderr")
    if [ -n "$after" ]; then
        grep -q "$after" <<<"$said" || fail "$label: no line matching $after: $said"
        said=$(sed -n "/$after/,\$p" <<<"$said" | tail -n +2)
    fi
    [ "$(printf '%s\n' "$said" | grep -c .)" = 1 ] || fail "$label: not one line${after:+ after the one matching $after} but: $said"
    grep -q "^sample-game: $cause\$" <<<"$said" || fail "$label: the line does not say what happened: $said"
}

# Another program notes the start-up box's window as it comes on the screen and closes it as soon as
# the game waits on the box (the shim stands for it, at that exact point): the game's next request
# about that window is refused, as above.
box_closed_as_first_seen() {
    copy_game_and_old_score TITLE.BMP
    start_xvfb 800x600 || give_up "no virtual X server"
    end_with_shim "the start-up box closed as it was first seen" "$close_box_shim" "BMPファイルを読み込めません" "$refused" \
        CLOSE_WINDOW_TITLED="$error_box_title"
    kill_game
    stop_xvfb
}
[ -z "$close_box_shim" ] || play box_closed_as_first_seen

# The X server ended just as the game's window comes on the screen, at the two worst moments that
# can be (the shim ends it then). As soon as the game has also loaded its OpenGL driver: the load
# says nothing to the server, and the system's OpenGL library reads the answer to its next question
# without looking whether one came, so a driver loaded after the window showed would meet the
# server's end there and crash the game (SIGSEGV) without a word. And just before the game's next
# write to the server, once the X library has looked that the connection takes it: the write fails,
# and the game must say the display was lost, not end where it stood without a word (as SIGPIPE's
# default would).
display_lost_as_the_window_shows() {
    copy_game_and_old_score
    start_xvfb 800x600 || give_up "no virtual X server"
    end_with_shim "the display lost as the window came on the screen ($1)" "$kill_display_shim" '' "$lost" \
        KILL_DISPLAY_SERVER="$xvfb" KILL_DISPLAY_AT="$1"
    kill_game
    stop_xvfb
}
if [ -n "$kill_display_shim" ]; then
    for at in load write; do play display_lost_as_the_window_shows "$at"; done
fi

end_if_failed
echo "a hang-up and a lost display end the game promptly, with the hi-score written and nothing held"
