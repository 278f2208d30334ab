#!/usr/bin/env bash
# A window test of the sanitizer build passes when LeakSanitizer's own tracer crashes at its first
# game's exit (tests/crash_the_leak_check.c, loaded through SAMPLE_GAME_CRASH_THE_LEAK_CHECK, see
# tools/xvfb-game.sh): the case that game belongs to is played again, the output says so once, and
# the crash's own lines are shown.
#
#   tests/after_the_leak_checks_crash_test.sh crash_the_leak_check.so tests/sample_game_X_test.sh ARG...
#
# Skips (exit 77) when the window test does.
set -uo pipefail
crash=$(realpath "$1")
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The games are counted in the window test's own folder.
env -u CRASH_THE_LEAK_CHECK SAMPLE_GAME_CRASH_THE_LEAK_CHECK="$crash" CRASH_THE_LEAK_CHECK_GAMES=1 "$@" >"$scratch/out" 2>&1
status=$?
[ "$status" = 77 ] && { cat "$scratch/out"; exit 77; }
again=$(grep -cxF "LeakSanitizer's tracer crashed at the game's exit; playing that case again" "$scratch/out")
if [ "$status" != 0 ] || [ "$again" != 1 ] || ! grep -q '^ *Tracer caught signal' "$scratch/out"; then
    echo "FAIL: $1 with the leak check crashed at its first game's exit: status $status, the case played again said $again times:"
    cat "$scratch/out"
    exit 1
fi
echo "$1 plays its first game's case again after the leak check's crash there, and passes"
