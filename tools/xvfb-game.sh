# Sourced by the scripts that run the real game under a virtual X server of their own. They set
# `scratch` (a folder of their own, removed at the end) before calling these. The sound goes to SDL's
# dummy driver unless SDL_AUDIODRIVER says otherwise.
#
#   start_xvfb WIDTHxHEIGHT [ARG...]   Xvfb on a free display, without key auto-repeat, exported as
#                             DISPLAY, with the ARGs added (`-extension RANDR`); its process is `xvfb`
#   start_game [--in FOLDER] [--no-wait] COMMAND [ARG...]
#                             the one way the scripts start a game: COMMAND is the game, or a command
#                             that ends by running it in its own place (env, prlimit). It runs in
#                             FOLDER (`scratch` if not given), where its "score.dat" goes; its process
#                             is `pid`. Its stderr reaches $scratch/stderr through a pipe (no file-size
#                             limit of the game's applies to it); the stderr of every game started
#                             before it is kept in $scratch/stderr.earlier for sanitizer_reports. A
#                             game still running is killed first. Waits until the game has shown its
#                             first picture (SAMPLE_GAME_FIRST_PRESENT, if set, says what it does
#                             then), unless --no-wait: status 1 if it ends first or never does
#   wait_for_line PATTERN [FILE]   until FILE ($scratch/stderr if not given) has a line that matches,
#                             or the game (`pid`) ends without one (status 1)
#   wait_until PROCESS CONDITION...   until CONDITION holds (status 0), or PROCESS ('': none) ends
#                             without it or the wait gives up (status 1)
#   wait_for_exit             until the game (`pid`) ends: its exit status in `status`, `pid` emptied,
#                             all it wrote in $scratch/stderr; status 1 if it never does (`status`
#                             then empty, `pid` still the game)
#   frames                    how many pictures the game has shown: it says each on stderr when
#                             SAMPLE_GAME_FRAME_TIMES=1 was exported before start_game
#   wait_for_frames N         until the game has shown N more pictures; status 1 if it ends first or
#                             stops showing pictures
#   tap KEY                   presses KEY and holds it through two of the game's pictures, so that a
#                             scene that looks at the keys once a frame sees it (a press let go
#                             between two frames counts for nothing); needs SAMPLE_GAME_FRAME_TIMES=1
#   focus_game                gives the game's window the keyboard and waits until it has it: with no
#                             window manager a window has it only once someone gives it, and keys
#                             typed before then reach no window
#   windows_titled TITLE      the top-level windows titled TITLE on the screen, decimal ids, a line each
#   wait_for_box [CLOSED]     until an error box other than CLOSED (a box's id) is on the screen, and
#                             prints its id; status 1 if the game ends first
#   stop_game, kill_game      end the game, if it runs, with SIGTERM (its hi-score saved; SIGKILL
#                             if it outlives that by the wait limit) or SIGKILL
#   stop_xvfb                 ends the X server, if it runs, one stopped (kill -STOP) too
#   stop_all                  ends both, and removes `scratch`: for `trap stop_all EXIT`; ends the
#                             script with status 1 when a sanitizer reported anything
#   preload_for_the_game SHIM   prints the LD_PRELOAD that loads the library SHIM into the game
#                             ($game), and it alone when given to its command: after the
#                             sanitizer runtime the game names, where it was built with one (that
#                             runtime must come first among the loaded libraries), and before what
#                             LD_PRELOAD holds already
#   watch_sanitizers          the sanitizer build's reports go to files in `scratch` (the scripts
#                             read the game's stderr line by line), leaks inside the third-party
#                             libraries named in tests/leak_suppressions.txt aside; called once
#                             `scratch` is made, before any game starts. With
#                             SAMPLE_GAME_CRASH_THE_LEAK_CHECK set to the sanitizer build's
#                             tests/libcrash-the-leak-check.so, the leak check of the script's first
#                             game crashes at its exit (tests/crash_the_leak_check.c), as it now and
#                             then does by itself: every window test must then pass all the same
#   sanitizer_reports         prints every report written so far, and every undefined-behaviour
#                             report in the game's stderr files in `scratch`, and fails if there is one;
#                             LeakSanitizer's own crash (see play) is no report
#   play CASE [ARG...]        runs CASE, a function of the script that starts its games from a
#                             clean start and ends them: a case whose checks look at how a game ended.
#                             LeakSanitizer's tracer, which stops the game at its exit to look for
#                             leaks, now and then crashes there on a busy machine, with the game's
#                             threads all ended: the game then ends with status 1 and its report
#                             holds that crash alone. Such a crash is said when the game has ended,
#                             what the case says after it is set aside, and the case is played again
#                             from its start, once; a second one in it is a fault. Outside a case it
#                             is only said, so every look at how a game ended belongs in a case; and
#                             as a case may be set aside only once it has gone on to its end, its
#                             checks after a game's end say a fault with fail, not give_up
#   skip_without TOOL...      a test ends as skipped (exit 77) when one of the tools is missing
#   skip_without_pictures GAME   ... or when the generated pictures are not beside GAME
#   fail MESSAGE              says a fault on stderr and goes on, so that one run shows them all
#   end_if_failed             ends the script with status 1 when any fault was said
#   give_up MESSAGE           says a fault and ends the script at once: for a step later ones need

xvfb='' pid='' catpid='' failures=0 playing=''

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

windows_titled() {
    local window
    for window in $(xwininfo -root -children | awk -v title="\"$1\":" 'index($0, title) {print $1}'); do
        if xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; then echo $((window)); fi
    done
}

error_box_title="エラー発生"
# The look that finds the box is the one that prints it.
wait_for_box() {
    wait_until "$pid" box_other_than "${1:-none}"
}
box_other_than() {
    windows_titled "$error_box_title" | grep -vx "$1" | head -n1 | grep .
}

game_ended() {
    [ -z "$pid" ] || ! kill -0 "$pid" 2>/dev/null
}

wait_for_exit() {
    status=''
    wait_until '' game_ended || return 1
    wait "$pid"
    status=$?
    pid=''
    close_stderr
    note_tracer_crashes
}

frames() {
    grep -c '^present ' "$scratch/stderr" || true
}

wait_for_frames() {
    wait_until "$pid" frames_reached $(($(frames) + $1))
}
frames_reached() {
    (($(frames) >= $1))
}

tap() {
    xdotool keydown "$1"
    wait_for_frames 2
    local shown=$?
    xdotool keyup "$1"
    return "$shown"
}

fail() {
    if [ "$playing" = set-aside ]; then
        echo "set aside, as the case is played again: $*" >&2
        return
    fi
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A copy of the game ($game) and of the pictures, sounds and tunes beside it ($bin) in $scratch/game,
# but for the files named, and $scratch/run to start it in, holding put_old_score's "score.dat".
copy_game_and_old_score() {
    rm -rf "$scratch/game" "$scratch/run"
    mkdir -p "$scratch/game" "$scratch/run"
    cp "$game" "$bin"/*.BMP "$bin"/*.WAV "$bin"/*.MID "$scratch/game/"
    for file in "$@"; do rm "$scratch/game/$file"; done
    put_old_score
}

# A "score.dat" the game is to save in $scratch/run: 12345, dated 2000, so that a save shows in its
# date and a save that lowered or lost the number shows in its text.
put_old_score() {
    printf 12345 >"$scratch/run/score.dat"
    touch -d 2000-01-01 "$scratch/run/score.dat"
    old_score_file=$(stat -c '%i %Y' "$scratch/run/score.dat")
}

# After the game's end: put_old_score's file as it was put, not written again: its bytes, its date
# and its inode (a file renamed over it would be another). $1 names the case.
check_old_score_left() {
    [ "$(stat -c '%i %Y' "$scratch/run/score.dat" 2>&1)" = "$old_score_file" ] || fail "$1: score.dat was written"
    printf 12345 | cmp -s - "$scratch/run/score.dat" || fail "$1: score.dat changed: $(tr -d '\0' <"$scratch/run/score.dat")"
}

# After the game's end: put_old_score's file written again, with its number. $1 names the case.
check_old_score_saved() {
    [ "$(stat -c %Y "$scratch/run/score.dat")" -gt 946684800 ] || fail "$1: score.dat was not written"
    [ "$(tr -d '\0' <"$scratch/run/score.dat")" = 12345 ] || fail "$1: score.dat changed its number"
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
    local size=$1
    shift
    rm -f "$scratch/display"
    # No auto-repeat (-r): the scripts hold keys down for a while, and on a busy machine a hold
    # outlasts the repeat delay. The repeats are presses nobody meant; one that comes after an error
    # box has taken the keyboard answers the box.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset -r "$@" 3>"$scratch/display" 2>/dev/null &
    xvfb=$!
    wait_until "$xvfb" test -s "$scratch/display" || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$(head -n1 "$scratch/display")"
}

start_game() {
    local folder=$scratch wait=yes
    while :; do
        case "$1" in
            --in) folder=$2 && shift 2 ;;
            --no-wait) wait='' && shift ;;
            *) break ;;
        esac
    done
    kill_game
    # The last game's lines go on to the earlier games' before the file is emptied. It is emptied
    # here, not by a redirection in the background, which a wait that looked first would beat: it
    # would find the last game's lines.
    [ ! -e "$scratch/stderr" ] || cat "$scratch/stderr" >>"$scratch/stderr.earlier"
    : >"$scratch/stderr"
    [ -p "$scratch/stderr.pipe" ] || mkfifo "$scratch/stderr.pipe"
    cat "$scratch/stderr.pipe" >>"$scratch/stderr" &
    catpid=$!
    # The pipe is opened first, so that the reader never waits for a writer that did not come. The
    # single-copy lock lives in the scratch folder: a copy running elsewhere does not stop it.
    (
        exec 2>"$scratch/stderr.pipe"
        cd "$folder" || exit 1
        export XDG_RUNTIME_DIR="$scratch" SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
            SAMPLE_GAME_FIRST_PRESENT=${SAMPLE_GAME_FIRST_PRESENT:-print}
        exec "$@"
    ) &
    pid=$!
    [ -n "$wait" ] || return 0
    wait_for_line '^first present' ||
        { echo "the game showed nothing: $(cat "$scratch/stderr")" >&2; return 1; }
}

wait_for_line() {
    wait_until "$pid" grep -q "$1" "${2:-$scratch/stderr}" 2>/dev/null
}

# Once the game has ended: the reader of its stderr has written all of it. A process the game left
# behind could hold the pipe open; the reader is then ended after the wait limit.
close_stderr() {
    [ -n "$catpid" ] || return 0
    wait_until '' stderr_closed || kill "$catpid" 2>/dev/null
    wait "$catpid" 2>/dev/null || true
    catpid=''
}
stderr_closed() {
    ! kill -0 "$catpid" 2>/dev/null
}

# A game that outlives the signal by the wait limit is killed.
end_game() {
    if [ -n "$pid" ]; then
        kill "$1" "$pid" 2>/dev/null || true
        # The shell's word that its job was killed goes where the wait's stderr goes.
        [ "$1" = -KILL ] || wait_until '' game_ended 2>/dev/null || kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    pid=''
    close_stderr
    note_tracer_crashes
}
stop_game() { end_game -TERM; }
kill_game() { end_game -KILL; }

stop_xvfb() {
    if [ -n "$xvfb" ]; then
        # One a script stopped (SIGSTOP) would hold its SIGTERM, and the wait, for ever.
        kill -CONT "$xvfb" 2>/dev/null || true
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    xvfb=''
}

preload_for_the_game() {
    local runtime
    runtime=$(ldd "$game" | awk '$1 ~ /^libasan\.so/ {print $3}')
    echo "${runtime:+$runtime }$1${LD_PRELOAD:+ $LD_PRELOAD}"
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
    # The games are counted in `scratch`, the script's own, so that each script's first game gets the
    # crash, unless CRASH_THE_LEAK_CHECK already says where (tests/tracer_crash_test.sh looks there).
    if [ -n "${SAMPLE_GAME_CRASH_THE_LEAK_CHECK:-}" ]; then
        export LD_PRELOAD="$(realpath "$SAMPLE_GAME_CRASH_THE_LEAK_CHECK")${LD_PRELOAD:+ $LD_PRELOAD}"
        export CRASH_THE_LEAK_CHECK=${CRASH_THE_LEAK_CHECK:-$scratch/crash-the-leak-check}
    fi
}

# Whether the report file $1 (sanitizer.PID) holds LeakSanitizer's own crash and nothing else: the
# tracer's signal first, then only the leak check's fatal error and its hints. A leak or any other
# error beside them is a report. The crash ends the process, so nothing of note can follow it; a
# game under a file-size limit has its report cut at the limit, so the file's last line, when it has
# no newline, may be only the start of one of those lines.
tracer_crash_only() {
    local pid=${1##*.} cut=''
    [ -z "$(tail -c1 "$1")" ] || cut=1
    awk -v fatal="==$pid==LeakSanitizer has encountered a fatal error." -v hint="==$pid==HINT: " -v cut="$cut" '
        function whole(line) { return line == fatal || index(line, hint) == 1 || line == "" }
        function begun(line) { return whole(line) || index(fatal, line) == 1 || index(hint, line) == 1 }
        { lines[NR] = $0 }
        END {
            if (NR == 0 || lines[1] !~ /^(==[0-9]+==)?Tracer caught signal [0-9]+: /) exit 1
            for (n = 2; n < NR; n++) if (!whole(lines[n])) exit 1
            if (NR > 1 && !(cut ? begun(lines[NR]) : whole(lines[NR]))) exit 1
        }' "$1"
}

# Sets aside (as tracer-crash.PID) each report file that holds LeakSanitizer's crash alone, saying
# so, and in a case played for the first time has the case played again.
note_tracer_crashes() {
    local report
    for report in "$scratch"/sanitizer.*; do
        [ -e "$report" ] && tracer_crash_only "$report" || continue
        mv "$report" "$scratch/tracer-crash.${report##*.}"
        case "$playing" in
            first | set-aside)
                echo "LeakSanitizer's tracer crashed at the game's exit; playing that case again" >&2
                playing=set-aside
                ;;
            again) fail "LeakSanitizer's tracer crashed at the game's exit again, in the case played again:" ;;
            *) echo "LeakSanitizer's tracer crashed at the game's exit; its leak check did not run:" >&2 ;;
        esac
        awk '{print "    " $0}' "$scratch/tracer-crash.${report##*.}" >&2
    done
}

# The count of faults before the case is kept under a name no case uses: a function's locals are seen
# by the functions it calls, so a case that sets a name of its own without making it local (`before`,
# say) would set play's.
play() {
    local failures_before_the_case=$failures
    playing=first
    "$@"
    note_tracer_crashes
    if [ "$playing" = set-aside ]; then
        failures=$failures_before_the_case playing=again
        "$@"
        note_tracer_crashes
    fi
    playing=''
}

# The undefined-behaviour check writes to the game's stderr whatever log_path says, so the stderr
# files the scripts keep in `scratch` are read for its reports too.
sanitizer_reports() {
    local report found=0
    playing=''
    note_tracer_crashes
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
    done < <(grep -rIl -D skip --exclude='sanitizer.*' 'runtime error:' "$scratch" 2>/dev/null)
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
