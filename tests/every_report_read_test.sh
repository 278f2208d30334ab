#!/usr/bin/env bash
# A window test fails on a sanitizer's report in any game it starts, however it starts each: the test
# is run with a library loaded into everything it starts that has every game write an
# undefined-behaviour report of its own to its stderr. The test must end with status 1 and name each
# game's report.
#
#   tests/every_report_read_test.sh report_in_every_game.so tests/sample_game_X_test.sh ARG...
#
# Skips (exit 77) when the window test does.
set -uo pipefail
shim=$(realpath "$1")
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
LD_PRELOAD="$shim${LD_PRELOAD:+ $LD_PRELOAD}" REPORT_IN_EVERY_GAME="$scratch/game" "$@" >"$scratch/out" 2>&1
status=$?
[ "$status" = 77 ] && { cat "$scratch/out"; exit 77; }
games=$(find "$scratch" -name 'game.*' | wc -l)
[ "$games" -gt 0 ] || { echo "FAIL: $1 started no game"; exit 1; }
unnamed=''
for ((game = 1; game <= games; game++)); do
    grep -q "runtime error: the report put in game $game\$" "$scratch/out" || unnamed="$unnamed $game"
done
if [ "$status" != 1 ] || [ -n "$unnamed" ] || ! grep -q "^FAIL: undefined behaviour in the game" "$scratch/out"; then
    echo "FAIL: $1 ended with status $status; of its $games games' reports it did not name those of games:${unnamed:- none}"
    cat "$scratch/out"
    exit 1
fi
echo "$1 names the reports of all its $games games"
