#!/usr/bin/env bash
# The real game's messages name what comes from outside as the terminal would show it
# (platform/quote.h). A copy of the game in a folder whose name would colour the terminal, turn the
# line around and hide a C1 control, with a byte that is not UTF-8 and a backslash, lacking a tune
# and a sound, is started under a virtual X server of its own (Xvfb) without a sound device, with
# such names in SAMPLE_GAME_SCALING, in the folder of its single-copy lock (XDG_RUNTIME_DIR, the
# lock file's name taken by a link) and in the display's name; then the X server ends. Each of its
# lines says what it always says, the names in it written out, and nothing it writes holds the
# escape byte, U+202E, the C1 control or the stray byte. Before that, with no display, a video
# driver of such a name (SDL_VIDEODRIVER) is named so in the line that ends the game, and so are
# the displays named by DISPLAY, WAYLAND_DISPLAY or both where no server answers.
#
#   tests/sample_game_quoted_names_test.sh build/bin/sample-game
#
# Skips (exit 77) the part with a display without the generated pictures beside the game, or
# without Xvfb.
set -uo pipefail
game=$(realpath "$1")
bin=$(dirname "$game")
source "$(dirname "$0")/../tools/xvfb-game.sh"
scratch=$(mktemp -d)
watch_sanitizers
trap stop_all EXIT

odd=$(printf 'as\033[31mRED\xe2\x80\xaez\xc2\x9b\xff\\')
quoted='as\x1b[31mRED\u202ez\u009b\xff\\'

# Whether $1 holds the escape byte, U+202E, the C1 control or the stray byte as they are.
holds_raw() {
    local raw
    for raw in $'\033' $'\xe2\x80\xae' $'\xc2\x9b' $'\xff'; do
        LC_ALL=C grep -qF -- "$raw" "$1" && return 0
    done
    return 1
}

# Each game started here keeps its standard error in a file of its own, which sanitizer_reports reads
# at the end: a game's report is there still when later games have run.
err_file() {
    mktemp "$scratch/err.XXXXXX"
}

driver_named() {
    local err
    err=$(err_file)
    (cd "$scratch" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER="x$odd" "$game" 2>"$err")
    local got=$?
    note_tracer_crashes
    [ "$got" = 1 ] || fail "the game told a video driver it lacks ended with status $got, not 1"
    grep -qxF -- "sample-game: cannot start the video system: x$quoted not available" "$err" ||
        fail "the game told a video driver it lacks said: $(cat -v "$err")"
    ! holds_raw "$err" || fail "the game told a video driver it lacks wrote its name raw"
}
play driver_named

# Displays named where no server answers: the line that ends the game names each, as the terminal
# would show it. No X server has a socket for display 65000 (checked), nor is the Wayland socket's
# path there.
displays_named() {
    local display=$1 wayland=$2 said=$3 got err
    [ ! -e /tmp/.X11-unix/X65000 ] || give_up "an X server has display 65000"
    err=$(err_file)
    (cd "$scratch" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ${display:+DISPLAY="$display"} \
        ${wayland:+WAYLAND_DISPLAY="$wayland"} XDG_RUNTIME_DIR="$scratch" "$game" 2>"$err")
    got=$?
    note_tracer_crashes
    [ "$got" = 1 ] || fail "the game given displays with no server ended with status $got, not 1"
    grep -qxF -- "sample-game: no display to show the game on: none of the displays named could be opened ($said)" \
        "$err" || fail "the game given displays with no server said: $(cat -v "$err")"
    ! holds_raw "$err" || fail "the game given displays with no server wrote a name raw"
}
play displays_named :65000 '' "DISPLAY ':65000'"
play displays_named '' "$scratch/none$odd" "WAYLAND_DISPLAY '$scratch/none$quoted'"
play displays_named "unix/x$odd:65000" "$scratch/none$odd" \
    "DISPLAY 'unix/x$quoted:65000', WAYLAND_DISPLAY '$scratch/none$quoted'"
end_if_failed

skip_without_pictures "$game"
skip_without Xvfb
mkdir -p "$scratch/$odd" "$scratch/lock$odd" "$scratch/run"
cp "$game" "$bin"/*.BMP "$bin"/*.WAV "$bin"/*.MID "$scratch/$odd/"
rm "$scratch/$odd/KVTN1.MID" "$scratch/$odd/BOM.WAV"
ln -s nowhere "$scratch/lock$odd/Sample_Game_KuMutex.lock"

quoted_names() {
    start_xvfb 640x480 || give_up "Xvfb did not start"
    # The X library takes any host before the display's number with the unix protocol, and connects
    # through the local socket.
    local display="unix/x$odd$DISPLAY" said line
    said="unix/x$quoted$DISPLAY"
    if ! start_game --in "$scratch/run" env SDL_AUDIODRIVER=none-here SAMPLE_GAME_SCALING="sharp$odd" \
        XDG_RUNTIME_DIR="$scratch/lock$odd" DISPLAY="$display" "$scratch/$odd/sample-game"; then
        fail "the game did not start: $(head -c 2000 "$scratch/stderr" | od -c | head -20)"
        stop_game
        stop_xvfb
        return
    fi
    stop_xvfb
    if ! wait_for_exit; then
        fail "the game did not end when its display did"
        stop_game
        return
    fi
    [ "$status" = 1 ] || fail "the game ended with status $status, not 1"
    for line in \
        "sample-game: cannot open the lock file $scratch/lock$quoted/Sample_Game_KuMutex.lock: Too many levels of symbolic links" \
        "sample-game: SAMPLE_GAME_SCALING takes renderer or processor, not 'sharp$quoted'; the game chooses how to scale the picture" \
        "sample-game: the sound $scratch/$quoted/BOM.WAV is missing" \
        "sample-game: the tune $scratch/$quoted/KVTN1.MID is missing; that music stays silent" \
        "sample-game: the connection to the display $said was lost; the game ends"; do
        grep -qxF -- "$line" "$scratch/stderr" || fail "no line \"$line\""
    done
    ! holds_raw "$scratch/stderr" || fail "the game wrote a name raw"
    # What it said, for a reader of the failures, as the terminal shows it.
    [ "$failures" = 0 ] || cat -v "$scratch/stderr" >&2
}
play quoted_names
end_if_failed
echo "the game's messages name the video driver, the folder, the lock's folder, SAMPLE_GAME_SCALING's value and the display quoted"
