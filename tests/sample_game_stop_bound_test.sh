#!/usr/bin/env bash
# A stop signal the real game is never let act on, held in a library's wait that no signal ends,
# still ends it, within its bound (2 s), where nothing is left to save: exit status 0, and
# "score.dat" as the stop would leave it.
# - Before the start-up has read the hi-score, "score.dat" is left as it was:
#   - its display a Unix socket that takes the connection and never answers (an X server that
#     hangs; no X server runs), SIGTERM while SDL's video start waits on it;
#   - its sound server one that does the same (PULSE_SERVER; SDL_AUDIODRIVER unset), under a virtual
#     X server of its own (Xvfb, no window manager), SIGTERM while the sound's start waits on it;
#   - with root's powers (skipped without), as another user at the limit of processes that user may
#     run, 1 and 3 (prlimit --nproc): no thread of the OpenGL driver's can be made, and its window
#     waits for ever for them; SIGTERM once the game sleeps in that wait.
# - After the save: the X server stopped (SIGSTOP) during play, then SIGTERM: "score.dat" is
#   written and the game ends, though its way out waits on the server; the next start is not
#   refused (the single-copy lock is let go with the process).
#
#   tests/sample_game_stop_bound_test.sh build/bin/sample-game build/bin/silent-listener
#
# Skips (exit 77) without Xvfb, or without the generated pictures beside the game.
set -uo pipefail
game=$(realpath "$1")
listener=$(realpath "$2")
bin=$(dirname "$game")
source "$(dirname "$0")/../tools/xvfb-game.sh"
skip_without Xvfb
skip_without_pictures "$game"
scratch=$(mktemp -d)
watch_sanitizers
trap 'stop_listener; stop_all' EXIT

# A copy of the game in $scratch/game, readable by every user; it runs in $scratch/run, where its
# "score.dat" goes, holding 12345 from long ago.
copy_game() {
    copy_game_and_old_score
    chmod -R a+rX "$scratch/game"
}

# The listener that stands for a server that hangs, on the address $1; its process is `silent`, what
# it says is in $scratch/listener. Status 1 where it cannot listen there.
silent=''
start_listener() {
    stop_listener
    : >"$scratch/listener"
    "$listener" "$1" >"$scratch/listener" 2>/dev/null &
    silent=$!
    wait_until "$silent" grep -q '^listening$' "$scratch/listener"
}
stop_listener() {
    if [ -n "$silent" ]; then
        kill "$silent" 2>/dev/null
        wait "$silent" 2>/dev/null
    fi
    silent=''
}
taken() {
    grep -q '^taken$' "$scratch/listener"
}

# Sends SIGTERM: the game must end with status 0; --saved: "score.dat" written with the hi-score it
# read, otherwise left as it was. $1 names the case.
ends_by_the_bound() {
    local label=$1
    kill -TERM "$pid"
    if wait_for_exit; then
        [ "$status" = 0 ] || fail "$label: exit status $status: $(cat "$scratch/stderr")"
        if [ "${2:-}" = --saved ]; then check_old_score_saved "$label"; else check_old_score_left "$label"; fi
    else
        fail "$label: SIGTERM did not end the game"
    fi
    kill_game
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
        ends_by_the_bound "$label"
    else
        fail "$label: the game never asked the display: $(cat "$scratch/stderr")"
    fi
    kill_game
    stop_listener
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
        ends_by_the_bound "$label"
    else
        fail "$label: the game never asked the sound server: $(cat "$scratch/stderr")"
    fi
    kill_game
    stop_listener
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
        ends_by_the_bound "$label"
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

# Once the game has played three frames, its start-up has read the hi-score: the stop saves it
# first, and then nothing is left to lose.
server_stopped_after_the_save() {
    local label="the X server stopped during play"
    copy_game
    start_xvfb 800x600 || { fail "$label: no virtual X server"; return; }
    if SAMPLE_GAME_FRAME_TIMES=1 start_game --in "$scratch/run" "$scratch/game/sample-game" && wait_for_frames 3; then
        kill -STOP "$xvfb"
        ends_by_the_bound "$label" --saved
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

end_if_failed
echo "a stop the game is not let act on ends it within its bound, before the hi-score's read or after its save"
