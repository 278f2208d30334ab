#!/usr/bin/env bash
# A stop signal the real game is never let act on, held in a library's wait that no signal ends,
# still ends it 2 s after it came (no sooner, and on a busy machine no more than some 4 s later)
# where nothing is left to save: "score.dat" as the stop would leave it, and the exit status the game
# would have ended with.
# - Before the start-up has read the hi-score, "score.dat" is left as it was:
#   - its display a Unix socket that takes the connection and never answers (an X server that
#     hangs; no X server runs), SIGTERM while SDL's video start waits on it: status 0;
#   - its sound server one that does the same (PULSE_SERVER; SDL_AUDIODRIVER unset), under a virtual
#     X server of its own (Xvfb, no window manager), SIGTERM while the sound's start waits on it;
#   - with root's powers (skipped without), as another user at the limit of processes that user may
#     run, 1 and 3 (prlimit --nproc): no thread of the OpenGL driver's can be made, and its window
#     waits for ever for them; SIGTERM once the game sleeps in that wait;
#   - its window refused (SDL_VIDEO_X11_WINDOW_VISUALID=0), the game held by the shim just after its
#     line says so, the X server stopped (SIGSTOP) and SIGTERM sent; let go, its way out waits on the
#     server: status 1, that line alone;
#   - none of its files beside it (with xwininfo; skipped without): its box up, the X server stopped,
#     then SIGTERM: status 1, the box's line alone.
# - After the save, the X server stopped during play, then SIGTERM, though the game's way out waits
#   on the server: "score.dat" is written, status 0, and the next start is not refused (the
#   single-copy lock is let go with the process); with a folder at "score.dat" the save fails, the
#   game says so in one line, status 1.
# - Between the two, the save comes first, however long it takes: during play, another program
#   keeping "score.dat" locked (hold-file-lock), SIGTERM: the save waits its 5 s for the lock, past
#   the bound, then fails and says so, status 1, "score.dat" left as it was.
#
#   tests/sample_game_stop_bound_test.sh build/bin/sample-game build/bin/silent-listener \
#       build/bin/hold-file-lock build/tests/libhold-at-a-line.so
#
# Skips (exit 77) without Xvfb, or without the generated pictures beside the game.
set -uo pipefail
game=$(realpath "$1")
listener=$(realpath "$2")
lock_holder=$(realpath "$3")
hold_shim=$(realpath "$4")
bin=$(dirname "$game")
source "$(dirname "$0")/../tools/xvfb-game.sh"
skip_without Xvfb
skip_without_pictures "$game"
scratch=$(mktemp -d)
watch_sanitizers
trap 'stop_helper silent; stop_helper holder; stop_all' EXIT

# A copy of the game in $scratch/game, readable by every user; it runs in $scratch/run, where its
# "score.dat" goes, holding 12345 from long ago.
copy_game() {
    copy_game_and_old_score
    chmod -R a+rX "$scratch/game"
}

# A program of the test's own that stands for another one, started in the background: the variable
# named $1 holds its process and $scratch/$1 what it says; waits until it says $2 on a line of its
# own (status 1 where it ends or never does). stop_helper NAME ends it.
start_helper() {
    local name=$1 word=$2
    shift 2
    stop_helper "$name"
    : >"$scratch/$name"
    "$@" >"$scratch/$name" 2>&1 &
    printf -v "$name" %s "$!"
    wait_until "${!name}" grep -q "^$word\$" "$scratch/$name"
}
stop_helper() {
    local name=$1
    if [ -n "${!name}" ]; then
        kill "${!name}" 2>/dev/null
        wait "${!name}" 2>/dev/null
    fi
    printf -v "$name" %s ''
}

# The listener that stands for a server that hangs, on the address $1 (status 1 where it cannot
# listen there), and whether it has taken the game's connection.
silent=''
start_listener() {
    start_helper silent listening "$listener" "$1"
}
taken() {
    grep -q '^taken$' "$scratch/silent"
}

# The other program that keeps "score.dat" locked, on the file $1 (status 1 where it cannot take the
# lock).
holder=''
hold_the_lock() {
    start_helper holder holding "$lock_holder" "$1"
}

# The promise of docs/running.md: such a stop "still ends the game 2 s after it came". The game is
# timed against the page, not the bound's own constant, which is what could be wrong; a machine busy
# with other work (a load of some 32 on 8 cores, the sanitizer build) may see the end some seconds
# later, never as late as a bound of ten times the promise.
promised_ms=2000 late_by_at_most_ms=4000

# Microseconds of the wall clock, whatever the locale's decimal point.
now_us() {
    echo "${EPOCHREALTIME//[!0-9]/}"
}

# Sends SIGTERM, noting when.
stop_it() {
    stopped_at=$(now_us)
    kill -TERM "$pid"
}

# Once stop_it has sent SIGTERM: the game must end with status $2, within the promise, and then
# `$3 $1` checks "score.dat" (check_old_score_left, check_old_score_saved, check_folder_left). $1
# names the case.
ended_by_the_bound() {
    local label=$1 expected=$2 check=$3 took
    if wait_until '' game_run_over && took=$((($(now_us) - stopped_at) / 1000)) && wait_for_exit; then
        echo "$label: ended ${took} ms after SIGTERM, status $status"
        [ "$status" = "$expected" ] || fail "$label: exit status $status, not $expected: $(cat "$scratch/stderr")"
        ((took >= promised_ms)) || fail "$label: the game ended ${took} ms after SIGTERM, before the ${promised_ms} promised"
        ((took <= promised_ms + late_by_at_most_ms)) ||
            fail "$label: the game ended ${took} ms after SIGTERM, past the ${promised_ms} promised and ${late_by_at_most_ms} more"
        "$check" "$label"
    else
        fail "$label: SIGTERM did not end the game"
    fi
    kill_game
}

# Whether the game's own run is over: its process gone, or its main thread ended and the process
# waiting only for the system to take back its memory. That takes the sanitizer build, whose address
# space is vast, some seconds after the game's end on a busy machine (a load of 32 on 8 cores), and
# is no part of the game's.
game_run_over() {
    local state
    state=$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null) || return 0
    [ "${state%% *}" = Z ]
}

# stop_it, then ended_by_the_bound.
ends_by_the_bound() {
    stop_it
    ended_by_the_bound "$@"
}

# After the game's end: the folder at "score.dat" is still there. $1 names the case.
check_folder_left() {
    [ -d "$scratch/run/score.dat" ] || fail "$1: the folder named score.dat is gone"
}

# Once the game has ended: what it said on stderr is $2 alone, its reports of its pictures and
# frames aside (start_game, SAMPLE_GAME_FRAME_TIMES). $1 names the case.
check_said() {
    local said
    said=$(grep -v -e '^first present' -e '^present ' -e '^picture at ' "$scratch/stderr")
    [ "$said" = "$2" ] || fail "$1: stderr said '$said', not '$2'"
}

# The X library tries the abstract socket @/tmp/.X11-unix/XN for the display :N first: the listener
# takes a free N there, far above those the X servers choose, and leaves no file behind.
silent_display() {
    local label="a display that never answers" display found=''
    copy_game
    for display in $(seq 700 799); do start_listener "@/tmp/.X11-unix/X$display" && found=$display && break; done
    [ -n "$found" ] || { fail "$label: no free display for the listener"; return; }
    start_game --in "$scratch/run" --no-wait env DISPLAY=":$found" "$scratch/game/sample-game"
    if wait_until "$pid" taken; then
        ends_by_the_bound "$label" 0 check_old_score_left
    else
        fail "$label: the game never asked the display: $(cat "$scratch/stderr")"
    fi
    kill_game
    stop_helper silent
}
play silent_display

silent_sound_server() {
    local label="a sound server that never answers"
    copy_game
    start_listener "$scratch/pulse" || { fail "$label: the listener did not listen"; return; }
    start_xvfb 800x600 || { fail "$label: no virtual X server"; return; }
    start_game --in "$scratch/run" --no-wait env -u SDL_AUDIODRIVER PULSE_SERVER="unix:$scratch/pulse" \
        "$scratch/game/sample-game"
    if wait_until "$pid" taken; then
        ends_by_the_bound "$label" 0 check_old_score_left
    else
        fail "$label: the game never asked the sound server: $(cat "$scratch/stderr")"
    fi
    kill_game
    stop_helper silent
    stop_xvfb
}
play silent_sound_server

# Whether the game's main thread sleeps in a futex wait: where the OpenGL driver waits for its threads.
main_thread_waits() {
    [[ "$(cat "/proc/$pid/wchan" 2>/dev/null)" == *futex* ]] && grep -q '^State:.S' "/proc/$pid/status"
}

# As the user nobody, with a folder of that user's own for the single-copy lock, at the limit of $1
# processes: the game itself and $1 - 1 threads.
at_the_process_limit() {
    local label="at a limit of $1 processes"
    copy_game
    mkdir -p "$scratch/nobody"
    chown 65534:65534 "$scratch/run" "$scratch/run/score.dat" "$scratch/nobody"
    chmod 755 "$scratch"
    start_xvfb 800x600 || { fail "$label: no virtual X server"; return; }
    start_game --in "$scratch/run" --no-wait env XDG_RUNTIME_DIR="$scratch/nobody" \
        setpriv --reuid=65534 --regid=65534 --clear-groups prlimit --nproc="$1" "$scratch/game/sample-game"
    if wait_until "$pid" main_thread_waits; then
        ends_by_the_bound "$label" 0 check_old_score_left
    else
        fail "$label: the game did not wait: $(cat "$scratch/stderr")"
    fi
    kill_game
    stop_xvfb
}
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null && command -v prlimit >/dev/null; then
    play at_the_process_limit 1
    play at_the_process_limit 3
else
    echo "the process limit's cases are skipped: they need root's powers, setpriv and prlimit"
fi

# Its window refused: the game has said so, and its way out, which waits on the X server, comes
# after a stop sent then. The shim holds the game just after its line, until the X server is stopped
# and SIGTERM is sent: the window's failure is the game's status all the same.
window_refused() {
    local label="the window refused, the X server stopped"
    copy_game
    start_xvfb 800x600 || { fail "$label: no virtual X server"; return; }
    start_game --in "$scratch/run" --no-wait env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_VIDEO_X11_WINDOW_VISUALID=0 \
        LD_PRELOAD="$(preload_for_the_game "$hold_shim")" HOLD_AT_LINE="cannot make the game's window" \
        HOLD_UNTIL="$scratch/go on" "$scratch/game/sample-game"
    if wait_for_line "cannot make the game's window"; then
        kill -STOP "$xvfb"
        stop_it
        : >"$scratch/go on"
        ended_by_the_bound "$label" 1 check_old_score_left
        [ "$(wc -l <"$scratch/stderr")" = 1 ] && grep -qE "^sample-game: cannot make the game's window: .+" "$scratch/stderr" ||
            fail "$label: stderr said: $(cat -v "$scratch/stderr" | head -c 2000)"
    else
        fail "$label: the game did not say its window was refused: $(cat "$scratch/stderr")"
    fi
    rm -f "$scratch/go on"
    kill_game
    stop_xvfb
}
play window_refused

# None of its files beside it: the game has said so in its box, which waits for an answer from the X
# server; the start-up ends the game failed from then on, stopped or not.
two_windows() { [ "$(windows_titled "Sample Game" | wc -l)" -ge 2 ]; }
no_game_files() {
    local label="none of its files, its box up, the X server stopped"
    copy_game
    rm "$scratch/game/"*.BMP "$scratch/game/"*.WAV "$scratch/game/"*.MID
    start_xvfb 800x600 || { fail "$label: no virtual X server"; return; }
    start_game --in "$scratch/run" --no-wait "$scratch/game/sample-game"
    if wait_until "$pid" two_windows; then
        kill -STOP "$xvfb"
        ends_by_the_bound "$label" 1 check_old_score_left
        check_said "$label" "Sample Game: None of the game's pictures, sounds and tunes is in the program's folder ($scratch/game/)"
    else
        fail "$label: the game showed no box: $(cat "$scratch/stderr")"
    fi
    kill_game
    stop_xvfb
}
if command -v xwininfo >/dev/null; then
    play no_game_files
else
    echo "the case of none of the game's files is skipped: it looks for the box with xwininfo"
fi

# Once the game has played three frames, its start-up has read the hi-score: the stop saves it
# first, and then nothing is left to lose.
server_stopped_after_the_save() {
    local label="the X server stopped during play"
    copy_game
    start_xvfb 800x600 || { fail "$label: no virtual X server"; return; }
    if SAMPLE_GAME_FRAME_TIMES=1 start_game --in "$scratch/run" "$scratch/game/sample-game" && wait_for_frames 3; then
        kill -STOP "$xvfb"
        ends_by_the_bound "$label" 0 check_old_score_saved
        kill -CONT "$xvfb"
        if start_game --in "$scratch/run" "$scratch/game/sample-game"; then
            grep -q "already running" "$scratch/stderr" && fail "$label: the next start was refused"
            stop_game
        else
            fail "$label: the next start showed nothing"
        fi
    else
        kill -CONT "$xvfb"
        fail "$label: the game did not play: $(cat "$scratch/stderr")"
    fi
    kill_game
    stop_xvfb
}
play server_stopped_after_the_save

# The save fails (a folder at "score.dat"), and the game says so; its way out then waits on the X
# server stopped during play: the failure is the game's status all the same.
failed_save_then_server_stopped() {
    local label="the save failed, the X server stopped during play"
    copy_game
    rm "$scratch/run/score.dat"
    mkdir "$scratch/run/score.dat"
    start_xvfb 800x600 || { fail "$label: no virtual X server"; return; }
    if SAMPLE_GAME_FRAME_TIMES=1 start_game --in "$scratch/run" "$scratch/game/sample-game" && wait_for_frames 3; then
        kill -STOP "$xvfb"
        ends_by_the_bound "$label" 1 check_folder_left
        check_said "$label" "sample-game: the hi-score was not saved in score.dat: not a regular file"
    else
        fail "$label: the game did not play: $(cat "$scratch/stderr")"
    fi
    kill_game
    stop_xvfb
}
play failed_save_then_server_stopped

# Between the hi-score's read and its save, the save comes first however long it takes: another
# program keeps "score.dat" locked during play, so the stop's save waits its 5 s for the lock
# (docs/hi-score.md), past the bound, and then fails and says so.
save_held_past_the_bound() {
    local label="the save held past the bound by another program's lock"
    copy_game
    start_xvfb 800x600 || { fail "$label: no virtual X server"; return; }
    if SAMPLE_GAME_FRAME_TIMES=1 start_game --in "$scratch/run" "$scratch/game/sample-game" && wait_for_frames 3; then
        if hold_the_lock "$scratch/run/score.dat"; then
            kill -TERM "$pid"
            if wait_for_exit; then
                [ "$status" = 1 ] || fail "$label: exit status $status, not 1"
                check_said "$label" "sample-game: the hi-score was not saved in score.dat: another program kept it locked"
                check_old_score_left "$label"
            else
                fail "$label: SIGTERM did not end the game"
            fi
        else
            fail "$label: the other program did not take the lock: $(cat "$scratch/holder")"
        fi
    else
        fail "$label: the game did not play: $(cat "$scratch/stderr")"
    fi
    stop_helper holder
    kill_game
    stop_xvfb
}
play save_held_past_the_bound

end_if_failed
echo "a stop the game is not let act on ends it 2 s after it came, before the hi-score's read or after its save, with the status it would have ended with; between the two it waits for the save"
