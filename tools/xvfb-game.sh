# Sourced by the scripts that run the real game under a virtual X server of their own. They set
# `scratch` (a folder of their own, removed at the end) before calling these; the game runs there,
# so its "score.dat" goes there too. The sound goes to SDL's dummy driver unless SDL_AUDIODRIVER
# says otherwise.
#
#   start_xvfb WIDTHxHEIGHT   Xvfb on a free display, without key auto-repeat, exported as DISPLAY;
#                             its process is `xvfb`
#   start_game GAME           the game, until it has shown its first picture; its process is `pid`
#                             (SAMPLE_GAME_FIRST_PRESENT, if set, says what it does then)
#   wait_for_line PATTERN FILE   until FILE has a line that matches, or the game (`pid`) ends
#   wait_until PROCESS CONDITION...   until CONDITION holds (status 0), or PROCESS ('': none) ends
#                             without it (status 1)
#   wait_for_exit             until the game (`pid`) ends: its exit status in `status`, `pid` emptied;
#                             status 1 if it never does
#   frames                    how many pictures the game has shown: it says each on stderr when
#                             SAMPLE_GAME_FRAME_TIMES=1 was exported before start_game
#   wait_for_frames N         until the game has shown N more pictures; status 1 if it ends first or
#                             stops showing pictures
#   focus_game                gives the game's window the keyboard and waits until it has it: with no
#                             window manager a window has it only once someone gives it, and keys
#                             typed before then reach no window
#   stop_game, stop_xvfb      each ends its own process, if it runs
#   stop_all                  both, and removes `scratch`: for `trap stop_all EXIT`; ends the
#                             script with status 1 when a sanitizer reported anything
#   watch_sanitizers          the sanitizer build's reports go to files in `scratch` (the scripts
#                             read the game's stderr line by line), leaks inside the third-party
#                             libraries named in tests/leak_suppressions.txt aside; called once
#                             `scratch` is made, before any game starts
#   sanitizer_reports         prints every report written so far, and every undefined-behaviour
#                             report in the game's stderr files in `scratch`, and fails if there is one
#   skip_without TOOL...      a test ends as skipped (exit 77) when one of the tools is missing
#   skip_without_pictures GAME   ... or when the generated pictures are not beside GAME
#   fail MESSAGE              says a fault on stderr and goes on, so that one run shows them all
#   end_if_failed             ends the script with status 1 when any fault was said
#   give_up MESSAGE           says a fault and ends the script at once: for a step later ones need

xvfb='' pid='' failures=0

# A busy machine (other builds beside the tests, the sanitizers) stretches every step of the game
# and of the X server by more than any fixed time: the waits last until what they wait for has
# happened, or the process it depends on has ended. Only a wait that would never end gives up, after
# wait_limit seconds (SAMPLE_GAME_TEST_WAIT_LIMIT, which ctest sets to half the test's own timeout),
# so that the script still says what it saw and ends what it started.
wait_limit=${SAMPLE_GAME_TEST_WAIT_LIMIT:-60}

wait_until() {
    local process=$1 deadline=$((SECONDS + wait_limit))
    shift
    until "$@"; do
        if [ -n "$process" ] && ! kill -0 "$process" 2>/dev/null; then
            "$@"
            return
        fi
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

focus_game() {
    local window
    window=$(xdotool search --name '^Sample Game$' | head -n1)
    [ -n "$window" ] || return 1
    xdotool windowfocus "$window"
    wait_until "$pid" has_keyboard_of "$window"
}
has_keyboard_of() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

game_ended() {
    [ -z "$pid" ] || ! kill -0 "$pid" 2>/dev/null
}

wait_for_exit() {
    wait_until '' game_ended || return 1
    wait "$pid"
    status=$?
    pid=''
}

frames() {
    grep -c '^present ' "$scratch/stderr" || true
}

wait_for_frames() {
    local until=$(($(frames) + $1))
    wait_until "$pid" frames_reached
}
frames_reached() {
    (($(frames) >= until))
}

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

end_if_failed() {
    [ "$failures" = 0 ] || exit 1
}

give_up() {
    echo "FAIL: $*" >&2
    exit 1
}

skip_without() {
    local tool
    for tool; do
        command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
    done
}

skip_without_pictures() {
    [ -f "$(dirname "$1")/TITLE.BMP" ] || { echo "skipped: the generated pictures are not beside $1"; exit 77; }
}

start_xvfb() {
    rm -f "$scratch/display"
    # No auto-repeat (-r): the scripts hold keys down for a while, and on a busy machine a hold
    # outlasts the repeat delay. The repeats are presses nobody meant; one that comes after an error
    # box has taken the keyboard answers the box.
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset -r 3>"$scratch/display" 2>/dev/null &
    xvfb=$!
    wait_until "$xvfb" test -s "$scratch/display" || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$(head -n1 "$scratch/display")"
}

start_game() {
    export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} SAMPLE_GAME_FIRST_PRESENT=${SAMPLE_GAME_FIRST_PRESENT:-print}
    # Its single-copy lock lives in the scratch folder: a copy running elsewhere does not stop it.
    # An earlier game's stderr is kept for sanitizer_reports.
    [ ! -s "$scratch/stderr" ] || cat "$scratch/stderr" >>"$scratch/stderr.earlier"
    # Emptied here, not only by the game's own redirection: that runs in the background, and a wait
    # that looked before it would find the last game's lines.
    : >"$scratch/stderr"
    (cd "$scratch" && XDG_RUNTIME_DIR="$scratch" exec "$1" 2>"$scratch/stderr") &
    pid=$!
    wait_for_line '^first present' "$scratch/stderr" ||
        { echo "the game showed nothing: $(cat "$scratch/stderr")" >&2; return 1; }
}

wait_for_line() {
    wait_until "$pid" grep -q "$1" "$2" 2>/dev/null
}

stop_game() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    pid=''
}

stop_xvfb() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    xvfb=''
}

watch_sanitizers() {
    local to="log_path=$scratch/sanitizer"
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}$to"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}$to"
    # A leak check whose every leak was set aside writes nothing, so any file is a finding.
    export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0:suppressions=$(realpath "${BASH_SOURCE[0]%/*}/../tests/leak_suppressions.txt")"
    # The sanitizer build's tests name a library that keeps the game's libraries loaded to the end
    # (tests/keep_libraries_loaded.c). It stands in for dlclose, which the runtime watches too; with
    # nothing ever unloaded the runtime has no unloading to see, so it need not be loaded first. The
    # price: a use of a library after the game unloaded it would go unseen in these runs.
    if [ -n "${KEEP_LIBRARIES_LOADED:-}" ]; then
        export LD_PRELOAD="$KEEP_LIBRARIES_LOADED${LD_PRELOAD:+ $LD_PRELOAD}"
        export ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
    fi
}

# The undefined-behaviour check writes to the game's stderr whatever log_path says, so the stderr
# files the scripts keep in `scratch` are read for its reports too.
sanitizer_reports() {
    local report found=0
    for report in "$scratch"/sanitizer.*; do
        [ -e "$report" ] || continue
        echo "FAIL: a sanitizer reported in the game (process ${report##*.}):" >&2
        cat "$report" >&2
        found=1
    done
    while IFS= read -r report; do
        echo "FAIL: undefined behaviour in the game ($report):" >&2
        grep -A20 'runtime error:' "$report" >&2
        found=1
    done < <(grep -rIl --exclude='sanitizer.*' 'runtime error:' "$scratch" 2>/dev/null)
    return "$found"
}

stop_all() {
    local reported=0
    stop_game
    stop_xvfb
    sanitizer_reports || reported=1
    rm -rf "$scratch"
    [ "$reported" = 0 ] || exit 1
}
