#!/usr/bin/env bash
# The programs copied with all their files into deep folders:
# - paths of 300 and 1500 bytes: the headless runner (its --assets folder) and the real game, under
#   a virtual X server of its own (Xvfb, no window manager), start, find every file and show no box;
#   the game ends on Esc with status 0;
# - a path longer than the system gives a path (PATH_MAX): the runner (told that folder) and the game
#   (started by a relative path) say in one box and one line that the folder's path is too long, with
#   the folder and the limit, not that the files are missing, and end with status 1; the game's box
#   lies wholly on the 1024x768 screen, its path shortened to fit.
#
#   tests/sample_game_deep_folder_test.sh build/bin/sample-game build/bin/sample-game-headless
#
# Skips (exit 77) without the generated pictures beside the game, and skips the real game's part
# without Xvfb, xdotool or xwininfo.
set -uo pipefail
game=$(realpath "$1")
runner=$(realpath "$2")
bin=$(dirname "$game")
source "$(dirname "$0")/../tools/xvfb-game.sh"
skip_without_pictures "$game"
scratch=$(mktemp -d)
watch_sanitizers
trap 'stop_all' EXIT
limit=$(($(getconf PATH_MAX /) - 1))
component=$(printf 'deep%.0s' $(seq 50))  # 200 bytes

# Makes a folder under $scratch/$1 whose path is at least $2 bytes, of 200-byte names, and copies
# the game and its files into it, going down one name at a time (no path longer than a component is
# ever handed to the system). Its path goes to `deep`, its names below $scratch/$1 to `below`.
make_deep() {
    deep="$scratch/$1" below=''
    mkdir -p "$deep"
    while [ "${#deep}" -lt "$2" ]; do
        deep="$deep/$component" below="${below:+$below/}$component"
    done
    (
        cd "$scratch/$1" || exit 1
        for name in ${below//\// }; do mkdir "$name" && cd "$name" || exit 1; done
        cp "$game" "$bin"/*.BMP "$bin"/*.WAV "$bin"/*.MID .
    ) || fail "could not copy the game into a folder of ${#deep} bytes"
}

mkdir -p "$scratch/run"
for bytes in 300 1500; do
    make_deep "d$bytes" "$bytes"
    said=$(cd "$scratch/run" && "$runner" --assets "$deep" --frames 60 2>"$scratch/runner.err")
    status=$?
    [ "$status" = 0 ] || fail "the runner in a folder of ${#deep} bytes: status $status: $said"
    case "$said" in *" errors=0") ;; *) fail "the runner in a folder of ${#deep} bytes: $said" ;; esac
    [ -s "$scratch/runner.err" ] && fail "the runner in a folder of ${#deep} bytes said: $(cat "$scratch/runner.err")"
done

make_deep far $((limit + 400))
far=$deep far_below=$below
said=$(cd "$scratch/run" && "$runner" --assets "$far" --frames 5 2>&1)
status=$?
[ "$status" = 1 ] || fail "the runner told a folder of ${#far} bytes: status $status"
truth="The game cannot read its files: the path of the program's folder is ${#far} bytes long, and with a file's name it is longer than the $limit bytes a path may have"
case "$said" in
    *"errors=1 \"$truth $far/\"") ;;
    *) fail "the runner told a folder of ${#far} bytes said: ${said:0:400}" ;;
esac

skip_without Xvfb xdotool xwininfo
start_xvfb 1024x768

# The windows titled "Sample Game" that are shown, one a line: x, y, width and height on the screen.
shown_windows() {
    local window
    for window in $(windows_titled "Sample Game"); do
        xwininfo -id "$window" 2>/dev/null | awk '
            /Absolute upper-left X:/ {x = $NF} /Absolute upper-left Y:/ {y = $NF}
            /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
    done
}

# Waits for the game ($1 says where it is) to end, and checks its status is $2.
end_with() {
    local status
    if ! wait_for_exit; then
        fail "the game $1 did not end: $(head -c 2000 "$scratch/stderr")"
        stop_game
        return
    fi
    [ "$status" = "$2" ] || fail "the game $1 ended with status $status, not $2"
}
escape_ends() {
    local deep
    deep=$(find "$scratch/d$1" -name sample-game -printf '%h')
    if ! start_game "$deep/sample-game"; then
        fail "the game in a folder of ${#deep} bytes did not start"
        stop_game
        return
    fi
    grep -q "None of\|is missing\|cannot" "$scratch/stderr" && fail "the game in a folder of ${#deep} bytes: $(cat "$scratch/stderr")"
    focus_game || fail "the game in a folder of ${#deep} bytes: its window did not take the keyboard"
    xdotool key Escape
    end_with "in a folder of ${#deep} bytes" 0
}
for bytes in 300 1500; do play escape_ends "$bytes"; done

# Started from half-way down, by the rest of the way: no path handed to the system is too long. (The
# shell's own exec would hand it the whole path; env hands it the rest.)
IFS=/ read -ra names <<<"$far_below"
half=$(IFS=/ && echo "${names[*]:0:11}")
rest=$(IFS=/ && echo "${names[*]:11}")
two_windows() { [ "$(shown_windows | wc -l)" -ge 2 ]; }
too_long_a_path() {
    start_game --in "$scratch/far/$half" --no-wait env "./$rest/sample-game"
    wait_for_line "cannot read its files\|None of"
    # The box beside the game's window lies wholly on the screen, the cause it says and its OK button
    # with it however long the path it names, and takes the Enter.
    wait_until "$pid" two_windows
    windows=$(shown_windows)
    [ "$(wc -l <<<"$windows")" -ge 2 ] || fail "no box beside the game's window in a folder of ${#far} bytes"
    while read -r x y width height; do
        [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le 1024 ] && [ $((y + height)) -le 768 ] ||
            fail "a window of ${width}x$height at ($x, $y) in a folder of ${#far} bytes runs off the 1024x768 screen"
    done <<<"$windows"
    xdotool key Return
    end_with "in a folder of ${#far} bytes" 1
    lines=$(grep -c "$truth ($far/)" "$scratch/stderr")
    [ "$lines" = 1 ] || fail "the game in a folder of ${#far} bytes said: $(head -c 600 "$scratch/stderr")"
    (cd "$scratch/far" && cd "$half" && [ ! -e score.dat ]) || fail "the game in a folder of ${#far} bytes wrote score.dat"
}
play too_long_a_path

end_if_failed
echo "the programs run from folders of 300 and 1500 bytes, and say the truth about one longer than a path may be"
