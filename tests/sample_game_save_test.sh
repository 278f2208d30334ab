#!/usr/bin/env bash
# The real game's quit after a hi-score save that fails, each time under a virtual X server of its
# own (Xvfb, no window manager): Esc, SIGTERM and SIGHUP save the hi-score; a save that fails (a
# folder named "score.dat", a file-size limit set with prlimit) says why in one line on stderr and
# the game ends with exit status 1, no box, nothing left beside "score.dat". Under the file-size
# limit the game is not killed by SIGXFSZ (status 153) and the stored hi-score stays whole. A
# "score.dat" made read-only is left without a word, and the status stays 0. A "score.dat" link that
# another user made (checked when run as root) is not written through, also when that user owns the
# folder: the quit says so, status 1.
#
#   tests/sample_game_save_test.sh build/bin/sample-game
#
# Skips (exit 77) without Xvfb, xdotool or prlimit, or without the generated pictures beside the game.
set -uo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/../tools/xvfb-game.sh"
skip_without Xvfb xdotool prlimit
skip_without_pictures "$game"
scratch=$(mktemp -d)
watch_sanitizers
trap stop_all EXIT

# The game runs in $scratch/run, where its "score.dat" goes (its stderr goes through a pipe, which no
# file-size limit applies to). It runs without a sound device, so that no soundfont still loading at
# the quit has its say. Waits for its first picture.
run_game() {
    start_game --in "$scratch/run" env SDL_AUDIODRIVER=none "$game" && return 0
    fail "the game did not get going: $(cat "$scratch/stderr")"
    return 1
}

# Waits for the game to end; its exit status in `status`, what it said after the first $1 lines in
# `said`.
wait_for_end() {
    wait_for_exit || return 1
    said=$(tail -n +"$(($1 + 1))" "$scratch/stderr")
}

# Case: what is at "score.dat" (folder, stored, read-only, another user's link to a stored file
# outside the folder, in root's folder or in that user's), how the game is ended (Esc, TERM, HUP),
# and whether a file-size limit of 200 bytes (fewer than the file's 255) is set on the running game.
check() { play check_case "$@"; }
check_case() {
    local label=$1 plant=$2 how=$3 limit=$4 expected_status=$5 expected_said=$6
    rm -rf "$scratch/run"
    mkdir -p "$scratch/run"
    case "$plant" in
        folder) mkdir "$scratch/run/score.dat" ;;
        stored | read-only)
            printf 12345 >"$scratch/run/score.dat"
            touch -d 2000-01-01 "$scratch/run/score.dat"
            [ "$plant" = read-only ] && chmod 444 "$scratch/run/score.dat"
            ;;
        others-link | folder-owners-link)
            printf 12345 >"$scratch/best.dat"
            touch -d 2000-01-01 "$scratch/best.dat"
            ln -s "$scratch/best.dat" "$scratch/run/score.dat"
            chown -h 65534 "$scratch/run/score.dat"
            [ "$plant" = folder-owners-link ] && chown 65534 "$scratch/run"
            ;;
    esac
    start_xvfb 800x600 || { fail "$label: no virtual X server"; return; }
    if run_game; then
        [ "$limit" = limit ] && prlimit --pid "$pid" --fsize=200
        before=$(wc -l <"$scratch/stderr")
        case "$how" in
            Esc)
                focus_game
                xdotool key Escape
                ;;
            *) kill "-$how" "$pid" ;;
        esac
        if wait_for_end "$before"; then
            [ "$status" = "$expected_status" ] || fail "$label: exit status $status, not $expected_status"
            [ "$said" = "$expected_said" ] || fail "$label: stderr said '$said', not '$expected_said'"
            [ "$(ls -A "$scratch/run")" = score.dat ] || fail "$label: the folder holds $(ls -A "$scratch/run")"
            if [ "$plant" = folder ]; then
                [ -d "$scratch/run/score.dat" ] || fail "$label: the folder named score.dat is gone"
            else
                [ "$(tr -d '\0' <"$scratch/run/score.dat")" = 12345 ] || fail "$label: score.dat changed its number"
            fi
            if [ "$plant" = read-only ] || [ "$limit" = limit ] || [ "${plant%-link}" != "$plant" ]; then
                [ "$(stat -L -c %Y "$scratch/run/score.dat")" = 946684800 ] || fail "$label: score.dat was written"
            fi
            [ "${plant%-link}" != "$plant" ] && { [ -L "$scratch/run/score.dat" ] || fail "$label: the link is gone"; }
        else
            fail "$label: the game did not end"
        fi
    fi
    kill_game
    stop_xvfb
}

not_saved="sample-game: the hi-score was not saved in score.dat"
check "Esc, a folder named score.dat" folder Esc '' 1 "$not_saved: not a regular file"
check "SIGTERM, a folder named score.dat" folder TERM '' 1 "$not_saved: not a regular file"
# A hang-up ignored from the start (this script run under nohup) stays ignored in the game.
if (($(printf '%d' "0x$(awk '/^SigIgn:/ {print $2}' /proc/$$/status)") & 1)); then
    echo "SIGHUP not checked: it is ignored here"
else
    check "SIGHUP, a folder named score.dat" folder HUP '' 1 "$not_saved: not a regular file"
fi
check "Esc under a file-size limit" stored Esc limit 1 "$not_saved: File too large"
check "SIGTERM under a file-size limit" stored TERM limit 1 "$not_saved: File too large"
check "Esc, a score.dat made read-only" read-only Esc '' 0 ""
check "Esc, a score.dat that takes the save" stored Esc '' 0 ""
if [ "$(id -u)" = 0 ]; then
    check "Esc, another user's link at score.dat" others-link Esc '' 1 "$not_saved: another user's link"
    check "Esc, the link of the folder's owner at score.dat" folder-owners-link Esc '' 1 "$not_saved: another user's link"
else
    echo "another user's link not checked: only root can make one"
fi

end_if_failed
echo "a save that fails is said in one line and ends the game with status 1; a read-only score.dat is no failure; another user's link is not followed"
