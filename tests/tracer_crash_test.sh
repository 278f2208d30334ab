#!/usr/bin/env bash
# In the sanitizer build a window test tells LeakSanitizer's own crash at a game's exit (its tracer's)
# from a report, and a report still fails it:
# - report files read by tools/xvfb-game.sh: one holding the tracer's crash alone is no finding, nor
#   is one cut short by a file-size limit; the same crash with a leak reported beside it, or beside a
#   file with a leak, is, and so is a leak cut short, and a file whose first line is not the tracer's
#   (another error's, cut in it; the leak check's fatal error, whole or cut after its line);
# - a window test with a library loaded into everything it starts that crashes the tracer in its
#   first game (tests/crash_the_leak_check.c, through SAMPLE_GAME_CRASH_THE_LEAK_CHECK): the case
#   that game belongs to is played again, the output says so once, and the test passes
#   (tests/after_the_leak_checks_crash_test.sh);
# - ... that crashes it in the first two games, so that the case played again meets it too: the test
#   fails, saying so;
# - ... that crashes it in the first game, beside a report in every game (tests/every_report_read_test.sh
#   with tests/report_in_every_game.c): the test fails and names every game's report.
#
#   tests/tracer_crash_test.sh crash_the_leak_check.so report_in_every_game.so tests/sample_game_X_test.sh ARG...
#
# Skips (exit 77) when the window test does.
set -uo pipefail
crash=$(realpath "$1")
report=$(realpath "$2")
shift 2
here=$(dirname "$(realpath "$0")")
source "$here/../tools/xvfb-game.sh"
scratch=$(mktemp -d)
top=$scratch
trap 'rm -rf "$top"' EXIT
# The window test runs three times within this test's time.
export SAMPLE_GAME_TEST_WAIT_LIMIT=$((${SAMPLE_GAME_TEST_WAIT_LIMIT:-180} / 3))

# The report files, as LeakSanitizer writes them.
tracer_crash='Tracer caught signal 11: addr=0x14b8 pc=0x7f2a3c1b2d10 sp=0x7f2a2e7fdc80
==4242==LeakSanitizer has encountered a fatal error.
==4242==HINT: For debugging, try setting environment variable LSAN_OPTIONS=verbosity=1:log_threads=1
==4242==HINT: LeakSanitizer does not work under ptrace (strace, gdb, etc)'
leak='
=================================================================
==4243==ERROR: LeakSanitizer: detected memory leaks

Direct leak of 64 byte(s) in 1 object(s) allocated from:
    #0 0x7f2a3c0b5a37 in __interceptor_calloc ../../../../src/libsanitizer/asan/asan_malloc_linux.cpp:77

SUMMARY: AddressSanitizer: 64 byte(s) leaked in 1 allocation(s).'
overflow='==4243==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x6020000000b1 at pc 0x55d0c3a1b2c4 bp 0x7ffd5e1c2a30 sp 0x7ffd5e1c2a20
READ of size 1 at 0x6020000000b1 thread T0
    #0 0x55d0c3a1b2c3 in main'
# The leak check's fatal error and its hints without the tracer's line before them.
fatal=${tracer_crash#*$'\n'}
# name | files (a PROCESS:CONTENT pair each, CONTENT tracer, leak, both, overflow or fatal, with /N:
# cut after N bytes, as a file-size limit cuts it) | whether it is a finding
files=(
    "the tracer's crash alone|4242:tracer|no"
    "the tracer's crash cut after its first line|4242:tracer/73|no"
    "the tracer's crash cut in its process number|4242:tracer/78|no"
    "the tracer's crash cut in its fatal error's line|4242:tracer/100|no"
    "the tracer's crash cut in a hint|4242:tracer/160|no"
    "the tracer's crash and a leak in one file|4242:both|yes"
    "the tracer's crash and a leak in one file, cut in the leak|4242:both/330|yes"
    "the tracer's crash beside another game's leak|4242:tracer 4243:leak|yes"
    "a leak cut short|4243:leak/100|yes"
    "another error cut in its first line|4243:overflow/60|yes"
    "the leak check's fatal error without the tracer's line|4242:fatal|yes"
    "the leak check's fatal error alone, cut after its line|4242:fatal/53|yes"
)
for row in "${files[@]}"; do
    IFS='|' read -r name contents finding <<<"$row"
    scratch="$top/files"
    rm -rf "$scratch"
    mkdir -p "$scratch"
    for file in $contents; do
        content=${file#*:} bytes=''
        [ "${content#*/}" = "$content" ] || bytes=${content#*/} content=${content%/*}
        case "$content" in
            tracer) printf '%s\n' "$tracer_crash" ;;
            leak) printf '%s\n' "$leak" ;;
            both) printf '%s\n%s\n' "$tracer_crash" "$leak" ;;
            overflow) printf '%s\n' "$overflow" ;;
            fatal) printf '%s\n' "$fatal" ;;
        esac | head -c "${bytes:--0}" >"$scratch/sanitizer.${file%%:*}"
    done
    if sanitizer_reports 2>"$top/said"; then found=no; else found=yes; fi
    [ "$found" = "$finding" ] || fail "$name: a finding: $found, not $finding: $(cat "$top/said")"
done
scratch=$top

# Runs the window test with the crash in its first $1 games (and the command given before it, if
# any), the games counted in $top; its status in `status`, its output in $top/out.
run_test() {
    local games=$1
    shift
    rm -f "$top"/game.*
    SAMPLE_GAME_CRASH_THE_LEAK_CHECK=$crash CRASH_THE_LEAK_CHECK="$top/game" CRASH_THE_LEAK_CHECK_GAMES=$games \
        "$@" >"$top/out" 2>&1
    status=$?
    [ "$status" = 77 ] && { cat "$top/out"; exit 77; }
}

"$here/after_the_leak_checks_crash_test.sh" "$crash" "$@" >"$top/out" 2>&1
status=$?
[ "$status" = 77 ] && { cat "$top/out"; exit 77; }
[ "$status" = 0 ] || fail "the tracer's crash in the first game: $(cat "$top/out")"

run_test 2 "$@"
if [ "$status" != 1 ] || ! grep -q "^FAIL: LeakSanitizer's tracer crashed at the game's exit again" "$top/out"; then
    fail "the tracer's crash in the case played again: status $status: $(cat "$top/out")"
fi

run_test 1 "$here/every_report_read_test.sh" "$report" "$@"
if [ "$status" != 0 ] || [ ! -e "$top/game.1" ]; then
    fail "a report in every game beside the tracer's crash: status $status: $(cat "$top/out")"
fi

end_if_failed
echo "the tracer's crash is played again once and fails the second time; a report beside it still fails the test"
