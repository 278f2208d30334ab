#!/usr/bin/env bash
# The programs under a file-size limit set before they start (prlimit --fsize=100), a limit a
# library can meet while the program starts: the sound library's client sizes a shared-memory file
# of 64 MiB. Neither program is killed by SIGXFSZ (status 153):
# - the headless runner, whose error goes to a file under the limit, ends with its own status;
# - the real game, under a virtual X server of its own (Xvfb, no window manager), on the sound
#   library's driver, starts, leaves the title for the level select, plays on, and at Esc says once
#   that the hi-score was not saved, and ends with status 1.
#
#   tests/sample_game_file_size_limit_test.sh build/bin/sample-game build/bin/sample-game-headless
#
# Skips (exit 77) without prlimit, Xvfb or xdotool, or without the generated pictures beside the game.
set -uo pipefail
game=$(realpath "$1")
runner=$(realpath "$2")
source "$(dirname "$0")/../tools/xvfb-game.sh"
skip_without prlimit
scratch=$(mktemp -d)
watch_sanitizers
catpid=''
trap 'kill_game; stop_all' EXIT

kill_game() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    pid=''
    [ -n "$catpid" ] && wait "$catpid" 2>/dev/null
    catpid=''
}

# The runner's complaint about its arguments is longer than the limit: the write fails, the runner
# does not die of it.
(cd "$scratch" && prlimit --fsize=20 "$runner" --frames none 2>"$scratch/runner.err")
status=$?
[ "$status" = 2 ] || fail "the headless runner under a 20-byte limit: status $status, not 2 (its usage error)"

skip_without Xvfb xdotool
skip_without_pictures "$game"
mkdir -p "$scratch/run"
start_xvfb 1024x768
# Its stderr reaches a file through a pipe, which no file-size limit applies to. The sound goes to
# the library that grows its file while the program starts.
mkfifo "$scratch/stderr.pipe"
cat "$scratch/stderr.pipe" >"$scratch/stderr" &
catpid=$!
(cd "$scratch/run" && XDG_RUNTIME_DIR="$scratch" SDL_AUDIODRIVER=pulseaudio SAMPLE_GAME_FIRST_PRESENT=print \
    SAMPLE_GAME_FRAME_TIMES=1 exec prlimit --fsize=100 "$game" 2>"$scratch/stderr.pipe") &
pid=$!
wait_for_line '^first present' "$scratch/stderr"
if ! grep -q '^first present' "$scratch/stderr"; then
    game_ended || kill -KILL "$pid"
    wait "$pid"
    status=$?
    pid=''
    fail "the game under a 100-byte file-size limit did not start: status $status, said: $(cat "$scratch/stderr")"
    exit 1
fi

# Enter leaves the title for the level select, F1 starts the first stage (each after its scene's
# transition); the game plays on for two seconds of its frames.
focus_game || fail "the game under the limit: its window did not take the keyboard"
xdotool key Return
wait_for_frames 60
xdotool key F1
wait_for_frames 120
kill -0 "$pid" 2>/dev/null || fail "the game under the limit ended while it played"
xdotool key Escape
if ! wait_for_exit; then
    fail "the game under the limit did not end after Esc"
    exit 1
fi
wait "$catpid"
catpid=''
[ "$status" = 1 ] || fail "the game under the limit ended with status $status, not 1: $(cat "$scratch/stderr")"
said=$(grep -c 'score.dat' "$scratch/stderr")
[ "$said" = 1 ] || fail "the failed save was said on $said lines: $(cat "$scratch/stderr")"
grep -q 'hi-score was not saved in score.dat: File too large' "$scratch/stderr" ||
    fail "the failed save does not say why: $(cat "$scratch/stderr")"

end_if_failed
echo "under a file-size limit the runner ends with its own status, and the game starts, plays and says its failed save"
