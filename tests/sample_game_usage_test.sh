#!/usr/bin/env bash
# The real game's command line, with no display: --help (or -h) prints the usage on standard output
# and ends with 0; any other argument is refused with the usage on standard error and 2. Neither
# opens a window. The argument it refuses, and the program's folder in the usage, are quoted as the
# terminal would show them (platform/quote.h), the argument at most 80 characters of it. A usage
# standard output does not take, or standard output closed, is said on standard error, with status 1.
#
#   tests/sample_game_usage_test.sh build/bin/sample-game
set -uo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/../tools/xvfb-game.sh"
scratch=$(mktemp -d)
watch_sanitizers
trap stop_all EXIT

# What every usage says: what the program is, that it runs full screen and how the picture fills it,
# the keys, and where its files must be.
usage_lines=("Usage: sample-game" "shooting game" "full screen" "largest 4:3 rectangle" "smoothed down" "SAMPLE_GAME_SCALING=processor" "any other value" "Esc" "S            pause"
    "F1 to F4" "score.dat" "folder the game is started from" "program's own folder" "$(dirname "$game")/")

# args | exit code | stream with the usage | stream that stays empty | first line of the other stream
cases=(
    "--help|0|out|err|"
    "-h|0|out|err|"
    "--warp 9 --help|0|out|err|"
    "--fullscreen|2|err|out|sample-game: unknown argument '--fullscreen'"
    "score.dat|2|err|out|sample-game: unknown argument 'score.dat'"
    "$(printf 'x%.0s' $(seq 200))|2|err|out|sample-game: unknown argument '$(printf 'x%.0s' $(seq 80))...'"
    "x$(printf 'é%.0s' $(seq 40))|2|err|out|sample-game: unknown argument 'x$(printf 'é%.0s' $(seq 40))'"
    "$(printf 'é%.0s' $(seq 81))|2|err|out|sample-game: unknown argument '$(printf 'é%.0s' $(seq 80))...'"
    "$(printf 'a\033[31mb')|2|err|out|sample-game: unknown argument 'a\\x1b[31mb'"
    "$(printf 'as\033[31mRED\xe2\x80\xaez\xc2\x9b\xff')|2|err|out|sample-game: unknown argument 'as\\x1b[31mRED\\u202ez\\u009b\\xff'"
    "\\x1b[31m|2|err|out|sample-game: unknown argument '\\\\x1b[31m'"
)
check_row() {
    local args code usage empty first argv got label line
    IFS='|' read -r args code usage empty first <<<"$1"
    read -ra argv <<<"$args"
    # No display named: a game that tried to start would fail with 1 instead.
    (cd "$scratch" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" "${argv[@]}" \
        >"$scratch/out" 2>"$scratch/err")
    got=$?
    note_tracer_crashes
    label="sample-game $(printf %q "${args:0:40}")"
    [ "$got" = "$code" ] || fail "$label: exit code $got, expected $code"
    [ ! -s "$scratch/$empty" ] || fail "$label: standard $empty is not empty: $(printf %q "$(head -c 200 "$scratch/$empty")")"
    for line in "${usage_lines[@]}"; do
        grep -qF -- "$line" "$scratch/$usage" || fail "$label: the usage on standard $usage lacks \"$line\""
    done
    if [ -n "$first" ]; then
        [ "$(head -n1 "$scratch/$usage")" = "$first" ] || fail "$label: first line is $(printf %q "$(head -n1 "$scratch/$usage" | head -c 200)")"
    fi
    [ ! -e "$scratch/score.dat" ] || fail "$label: the game ran and wrote score.dat"
}
for row in "${cases[@]}"; do play check_row "$row"; done

# The usage written where nothing can be written (/dev/full), or with no standard output at all
# (`>&-`: the usage went to the /dev/null the game put in its place at its start, which is said as a
# full disk is): --help says so and ends with 1. After an argument it refuses, standard error itself
# is what failed, so nobody is told, and the status stays 2.
check_usage_lost() {
    local where=$1 got
    shift
    (cd "$scratch" && if [ "$where" = closed ]; then exec >&-; else exec >/dev/full; fi &&
        env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" "$@" 2>"$scratch/err")
    got=$?
    note_tracer_crashes
    [ "$got" = 1 ] || fail "sample-game $* with standard output $where: exit code $got, expected 1"
    [ "$(cat "$scratch/err")" = "sample-game: cannot write the usage to standard output" ] ||
        fail "sample-game $* with standard output $where said: $(printf %q "$(head -c 300 "$scratch/err")")"
}
for where in full closed; do
    play check_usage_lost "$where" --help
    play check_usage_lost "$where" -h
done

refused_into_full() {
    local got
    (cd "$scratch" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --fullscreen \
        >"$scratch/out" 2>/dev/full)
    got=$?
    note_tracer_crashes
    [ "$got" = 2 ] || fail "sample-game --fullscreen 2>/dev/full: exit code $got, expected 2"
    [ ! -s "$scratch/out" ] || fail "sample-game --fullscreen 2>/dev/full wrote on standard output"
}
play refused_into_full

# A copy of the program in a folder whose name would colour the terminal and turn the line around
# names that folder in its usage as the terminal would show it.
odd="$scratch/as$(printf '\033[31mRED\xe2\x80\xaez\xff')\\"
mkdir -p "$odd"
cp "$game" "$odd/"
odd_usage() {
    (cd "$scratch" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$odd/sample-game" --help \
        >"$scratch/out" 2>"$scratch/err")
    local got=$?
    note_tracer_crashes
    [ "$got" = 0 ] || fail "the copy in an odd folder: exit code $got"
    grep -qxF -- "    $scratch/as\\x1b[31mRED\\u202ez\\xff\\\\/" "$scratch/out" ||
        fail "the copy in an odd folder names it as: $(grep -a -A1 "program's own folder" "$scratch/out" | tail -n1 | od -c | head -5)"
    ! grep -q $'\033' "$scratch/out" || fail "the copy in an odd folder wrote an escape into its usage"
}
play odd_usage
end_if_failed
echo "usage: ${#cases[@]} command lines answered as expected, a usage not written or with no standard output said, an odd folder quoted"
