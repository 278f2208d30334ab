#!/usr/bin/env bash
# A quit ends the real game even while the synthesiser's soundfont read is blocked (a soundfont on a
# mount that hangs). The shim (its path the second argument, loaded with LD_PRELOAD) blocks the
# soundfont's third read, while it holds that stream's lock, for longer than the test waits; Esc must
# still end the game (the quit gives the loader 1 s), status 0, with the hi-score written and one
# line on stderr saying the game ends without the synthesiser.
#
#   tests/sample_game_soundfont_stall_test.sh build/bin/sample-game build/tests/libstall-soundfont-read.so
#
# Skips (exit 77) without Xvfb or xdotool, without the generated pictures beside the game, or without
# a soundfont for the game to read.
set -uo pipefail
game=$(realpath "$1")
shim=$(realpath "$2")
source "$(dirname "$0")/../tools/xvfb-game.sh"
skip_without Xvfb xdotool
skip_without_pictures "$game"
compgen -G '/usr/share/sounds/sf2/*.sf2' >/dev/null || { echo "skipped: no soundfont in /usr/share/sounds/sf2"; exit 77; }
scratch=$(mktemp -d)
watch_sanitizers
trap stop_all EXIT

start_xvfb 800x600 || give_up "no virtual X server"

quit_while_the_read_hangs() {
    printf 12345 >"$scratch/score.dat"
    touch -d 2000-01-01 "$scratch/score.dat"
    LD_PRELOAD="$(preload_for_the_game "$shim")" STALL_SOUNDFONT_SECONDS=$((4 * wait_limit)) start_game "$game" ||
        give_up "the game did not start"
    wait_for_line '^stall:' "$scratch/stderr" || give_up "the soundfont was never read: $(cat "$scratch/stderr")"

    focus_game
    before=$(wc -l <"$scratch/stderr")
    start=$(date +%s%N)
    xdotool keydown Escape
    sleep 0.2
    xdotool keyup Escape
    if ! wait_for_exit; then
        kill -KILL "$pid"  # a quit that waits for the read would wait through the clean-up's SIGTERM too
        give_up "the game did not end while its soundfont's read was blocked"
    fi
    took=$((($(date +%s%N) - start) / 1000000))
    [ "$status" = 0 ] || fail "exit status $status"
    [ "$(stat -c %Y "$scratch/score.dat")" -gt 946684800 ] || fail "score.dat was not written"
    said=$(tail -n +"$((before + 1))" "$scratch/stderr")
    [ "$said" = "sample-game: the MIDI synthesiser is still reading its soundfont; the game ends without it" ] ||
        fail "stderr after Esc: $said"
}
play quit_while_the_read_hangs

end_if_failed
echo "the game ended ${took} ms after Esc while its soundfont's read was blocked"
