#!/usr/bin/env bash
# The real game's error boxes under a virtual X server of its own (Xvfb, no window manager), with a
# copy of the game whose folder lacks some pictures:
# - a box takes the keyboard: Enter, Space and Esc each close one, and the game has the keyboard
#   again afterwards (Esc then quits it);
# - SIGTERM, SIGINT and SIGHUP end the game while a box is up, with status 0: under a box in play
#   "score.dat" written, as at any other time; under a start-up box, which comes before the start-up
#   has read it, "score.dat" left as it was, and so it is by a close request to the game's window then
#   (with the shim given);
# - killed while a box is up, the game leaves no process behind and the next start runs;
# - the program copied alone says so in one box and one line naming its folder, and ends with 1;
# - in a folder whose name has letters the engine's code page lacks, a box draws each letter of the
#   file's path: its picture differs from the pictures of the same box with '?' or the typeface's
#   missing-glyph sign in their place, and a byte that is no UTF-8 is drawn as U+FFFD;
# - in a deep folder, a box shows the whole of a path far wider than the screen: its picture differs
#   from that of a folder named the same but for the last letter before the file's name.
#
# - an event sent to a window already gone, which the X server refuses (SDL's wake-up for its own
#   wait can race the closing of the window it aims at), ends nothing: with the shim given, every
#   window the game destroys is sent one at once, and every connection it closes one more, whose
#   refusal comes only as it closes (so it is with the wake-up connection at the quit), and the game
#   answers its box, plays on and ends on Esc with status 0.
# - a box the memory left has no room to draw (with the third shim given: no room for the front
#   screen, nor for the box that says so) is said on standard error alone, and the game goes on as
#   after that box answered: no box on the screen, and Esc ends it with status 0.
#
#   tests/sample_game_boxes_test.sh build/bin/sample-game [send_to_closed_windows.so
#       [close_the_box_first_seen.so [refuse_large_mappings.so]]]
#
# Skips (exit 77) without Xvfb, xdotool, xwininfo or ImageMagick's import, identify and convert, or
# without the generated pictures beside the game.
set -uo pipefail
game=$(realpath "$1")
closed_windows_shim=${2:+$(realpath "$2")}
close_shim=${3:+$(realpath "$3")}
no_room_shim=${4:+$(realpath "$4")}
bin=$(dirname "$game")
source "$(dirname "$0")/../tools/xvfb-game.sh"
skip_without Xvfb xdotool xwininfo import identify convert
skip_without_pictures "$game"
scratch=$(mktemp -d)
watch_sanitizers
trap stop_all EXIT

# A copy of the game in $scratch/game with its files less the ones named, or with none (--alone);
# it is started in $scratch/run, where its "score.dat" goes. With --in FOLDER the copy is in
# $scratch/FOLDER and $scratch/game leads there: the game names its files where they really are.
copy_game() {
    rm -rf "$scratch/game" "$scratch/run"
    if [ "${1:-}" = --in ]; then
        rm -rf "${scratch:?}/$2"
        mkdir -p "$scratch/$2"
        ln -s "$scratch/$2" "$scratch/game"
        shift 2
    fi
    mkdir -p "$scratch/game" "$scratch/run"
    cp "$game" "$scratch/game/"
    if [ "${1:-}" = --alone ]; then return; fi
    cp "$bin"/*.BMP "$bin"/*.WAV "$bin"/*.MID "$scratch/game/"
    for file in "$@"; do rm "$scratch/game/$file"; done
}

# The copy, started in $scratch/run without waiting, with the variables given (NAME=VALUE ...) set;
# with `game_preload` set, the game (and it alone) has that library loaded first.
run_game() {
    start_game --in "$scratch/run" --no-wait env ${game_preload:+LD_PRELOAD="$game_preload"} \
        "$@" "$scratch/game/sample-game"
}

# The shim, for run_game to load.
preload() {
    game_preload=$(preload_for_the_game "$1")
}

# Whether the box $box is gone from the screen.
box_gone() {
    [ -z "$(windows_titled "$error_box_title" | grep -x "$box")" ]
}

focused() {
    local window
    window=$(xdotool getwindowfocus 2>/dev/null) || return
    xwininfo -id "$window" 2>/dev/null | awk -F'"' '/Window id:/ {print $2}'
}

# Whether the window titled $1 has the keyboard.
has_keyboard() {
    [ "$(focused)" = "$1" ]
}

# Whether the box $box shows its picture: a window is on the screen a moment before the game has put
# its picture in it, all of it at once.
box_painted() {
    import -window "$box" "$scratch/box.png" 2>/dev/null && [ "$(identify -format '%k' "$scratch/box.png")" -gt 1 ]
}

# Whether no process runs from the game's copy.
no_game_left() {
    [ -z "$(pgrep -f "^$scratch/game/sample-game")" ]
}

# Esc ends the game ($1 says when) with status 0 and "score.dat" written.
esc_ends_the_game() {
    xdotool key Escape
    if wait_for_exit; then
        [ "$status" = 0 ] || fail "$1: exit status $status: $(cat "$scratch/stderr")"
        [ -f "$scratch/run/score.dat" ] || fail "$1: no score.dat"
    else
        fail "$1: Esc did not end the game"
        kill_game
    fi
}

start_xvfb 800x600 || { echo "FAIL: no virtual X server" >&2; exit 1; }

# Three pictures missing: three boxes, one after another, each naming its file on the terminal.
three_boxes() {
    copy_game ZBAK1B.BMP ZBAK2B.BMP TITLE.BMP
    run_game
    box=''
    for key in Return space Escape; do
        box=$(wait_for_box "$box") || { fail "no box for $key to close"; break; }
        wait_until "$pid" has_keyboard "$error_box_title" ||
            fail "the box does not have the keyboard before $key (focus: $(focused))"
        xdotool key "$key"
        wait_until "$pid" box_gone || fail "$key did not close the box"
    done
    wait_until "$pid" has_keyboard "Sample Game"
    sleep 0.5
    [ -z "$(windows_titled "$error_box_title")" ] || fail "a fourth box"
    for file in ZBAK1B.BMP ZBAK2B.BMP TITLE.BMP; do
        grep -qF "BMPファイルを読み込めません ($scratch/game/$file)" "$scratch/stderr" || fail "the terminal does not name $file"
    done
    kill -0 "$pid" 2>/dev/null || fail "the game ended with the boxes: $(cat "$scratch/stderr")"
    [ "$(focused)" = "Sample Game" ] || fail "the game did not get the keyboard back (focus: $(focused))"
    esc_ends_the_game "Esc after the boxes"
}
play three_boxes

# A signal while a box is up ends the game as it would without one, with status 0. A box in play
# (the level select's ship missing: Enter on the title) comes after the start-up's read, and
# "score.dat" is written; a start-up box (the title missing) comes before it, and "score.dat" is left
# as it was: the file the start-up has not read yet is not the game's to replace.
signal_under_box() {
    local signal=$1 when=$2 label="SIG$1 under a box $2"
    case "$when" in
        "in play") copy_game MYME1.BMP ;;
        "at start-up") copy_game TITLE.BMP ;;
    esac
    put_old_score
    run_game
    if [ "$when" = "in play" ]; then
        wait_for_line '^first present' && focus_game || { fail "$label: no title: $(cat "$scratch/stderr")"; kill_game; return; }
        # The title sees a key only while it is down at one of its frames: Enter is held until the
        # game writes the box's line, just before the box; a second press would answer the box.
        xdotool keydown Return
        wait_for_line 'LoadObject.*MYME1\.BMP'
        xdotool keyup Return
    fi
    wait_for_box >/dev/null || { fail "$label: no box: $(cat "$scratch/stderr")"; kill_game; return; }
    kill "-$signal" "$pid"
    if ! wait_for_exit; then
        fail "$label: the game did not end"
        kill_game
        return
    fi
    [ "$status" = 0 ] || fail "$label: exit status $status: $(cat "$scratch/stderr")"
    case "$when" in
        "in play") check_old_score_saved "$label" ;;
        "at start-up") check_old_score_left "$label" ;;
    esac
}
for signal in TERM INT; do play signal_under_box "$signal" "in play"; done
for signal in TERM INT HUP; do play signal_under_box "$signal" "at start-up"; done

# A close request to the game's window while a start-up box is up (the shim sends it as the box
# waits for its answer, as a window manager's close button would) ends the game as a stop signal
# then does: status 0, "score.dat" left as it was.
close_under_startup_box() {
    local label="a close request under a box at start-up"
    copy_game TITLE.BMP
    put_old_score
    preload "$close_shim"
    run_game CLOSE_WINDOW_TITLED="Sample Game" CLOSE_BY=request
    game_preload=''
    if wait_for_exit; then
        [ "$status" = 0 ] || fail "$label: exit status $status: $(cat "$scratch/stderr")"
        grep -q "BMPファイルを読み込めません" "$scratch/stderr" || fail "$label: no box: $(cat "$scratch/stderr")"
        check_old_score_left "$label"
    else
        fail "$label: the game did not end"
    fi
    kill_game
}
[ -z "$close_shim" ] || play close_under_startup_box

# Killed while a box is up: nothing of the game lives on, and the next start is not refused.
killed_under_box() {
    copy_game TITLE.BMP
    run_game
    wait_for_box >/dev/null || fail "no box before the kill"
    kill_game
    wait_until '' no_game_left
    left=$(pgrep -f "^$scratch/game/sample-game" || true)
    [ -z "$left" ] || fail "processes of the killed game live on: $left"
    run_game
    if box=$(wait_for_box); then
        xdotool key Return
        wait_until "$pid" box_gone
        wait_until "$pid" has_keyboard "Sample Game"
        xdotool key Escape
        wait_for_exit || fail "the second start did not end on Esc"
    else
        fail "the second start showed no box: $(cat "$scratch/stderr")"
    fi
    grep -q "already running" "$scratch/stderr" && fail "the second start was refused: $(cat "$scratch/stderr")"
    kill_game
}
play killed_under_box

# The box of a picture missing from the game's copy in $scratch/$1, in `picture`: its size and a
# digest of its pixels, or "no box". The terminal line must name the file where it is, as the
# terminal would show it ($2, where that differs from $1: platform/quote.h).
box_picture() {
    local box said=${2:-$1}
    copy_game --in "$1" TITLE.BMP
    run_game
    picture="no box"
    if box=$(wait_for_box) && wait_until "$pid" box_painted; then
        picture="$(identify -format '%wx%h' "$scratch/box.png") $(convert "$scratch/box.png" rgb:- | md5sum)"
    fi
    kill_game
    grep -qF "($scratch/$said/TITLE.BMP)" "$scratch/stderr" || fail "the terminal does not name $said/TITLE.BMP"
}

# é, ü and a stray byte (Latin-1 é): the box must equal the one with U+FFFD for the stray byte, and
# differ from the ones with '?' or the missing-glyph sign in their places.
missing_sign=$(printf '\xf4\x8f\xbf\xbd')  # U+10FFFD, for private use: no typeface draws it
box_picture "Téléchargements/jeu ü$(printf '\xe9')" 'Téléchargements/jeu ü\xe9'
stray=$picture
box_picture "Téléchargements/jeu ü$(printf '\xef\xbf\xbd')"
replaced=$picture
box_picture "T?l?chargements/jeu ??"
marked=$picture
box_picture "T${missing_sign}l${missing_sign}chargements/jeu $missing_sign$missing_sign"
unknown=$picture
if [ "$stray" = "no box" ] || [ "$replaced" = "no box" ] || [ "$marked" = "no box" ] || [ "$unknown" = "no box" ]; then
    fail "a game in a folder named in French showed no box"
else
    [ "$stray" != "$marked" ] || fail "the box draws é, ü and a stray byte as '?'"
    [ "$stray" != "$unknown" ] || fail "the box draws é, ü and a stray byte as the missing-glyph sign"
    [ "$stray" = "$replaced" ] || fail "a byte that is no UTF-8 is not drawn as U+FFFD"
fi

# A path far wider than the screen: the boxes of two folders whose names differ only in the last
# letter before the file's name differ, as they would not if the path ran off the box; each box
# fits the screen.
deep=deep
while [ ${#deep} -lt 190 ]; do deep="$deep/folder${#deep}"; done
box_picture "${deep}A"
deep_a=$picture
box_picture "${deep}B"
deep_b=$picture
if [ "$deep_a" = "no box" ] || [ "$deep_b" = "no box" ]; then
    fail "a game in a deep folder showed no box"
else
    [ "$deep_a" != "$deep_b" ] || fail "the box of a long path does not show its end"
    read -r box_width box_height <<<"$(tr x ' ' <<<"${deep_a%% *}")"
    [ "$box_width" -le 800 ] && [ "$box_height" -le 600 ] || fail "the box of a long path is ${deep_a%% *}"
fi

# Every window the game destroys is sent an event at once, which the X server refuses, and so is the
# last one on every connection the game closes: the box is answered and the game plays on; Esc ends
# it with 0 and "score.dat" written.
refused_events() {
    copy_game TITLE.BMP
    preload "$closed_windows_shim"
    run_game
    game_preload=''
    if box=$(wait_for_box); then
        wait_until "$pid" has_keyboard "$error_box_title"
        xdotool key Return
        wait_until "$pid" box_gone
        wait_until "$pid" has_keyboard "Sample Game"
        kill -0 "$pid" 2>/dev/null || fail "an event refused to a closed box ended the game: $(cat "$scratch/stderr")"
        esc_ends_the_game "events refused to closed windows"
    else
        fail "events refused to closed windows: no box: $(cat "$scratch/stderr")"
    fi
    kill_game
}
[ -z "$closed_windows_shim" ] || play refused_events

# No room left for the front screen (the shim refuses the picture memory's regions): the box that
# says so has no room for its picture either. Its line says it once, where the box's std::bad_alloc
# ended the game (status 134), and the game goes on as it does once that box is answered: with no
# screen to show, it has the keyboard, and Esc ends it.
box_without_memory() {
    local label="a box without the memory to draw it"
    copy_game
    preload "$no_room_shim"
    run_game
    game_preload=''
    if ! wait_for_line "表画面が生成できません" || ! focus_game; then
        fail "$label: the game did not go on past the box's line: $(cat "$scratch/stderr")"
        kill_game
        return
    fi
    [ -z "$(windows_titled "$error_box_title")" ] || fail "$label: the box is on the screen"
    esc_ends_the_game "$label"
    [ "$(grep -cxF "$error_box_title: kuDraw::Screen : 表画面が生成できません" "$scratch/stderr")" = 1 ] ||
        fail "$label: the box's line is not there once: $(cat "$scratch/stderr")"
}
[ -z "$no_room_shim" ] || play box_without_memory

# The program alone: one box and one line naming its folder; Enter ends it with 1, writing nothing.
two_windows() { [ "$(windows_titled "Sample Game" | wc -l)" -ge 2 ]; }
program_alone() {
    copy_game --alone
    run_game
    wait_until "$pid" two_windows
    [ "$(windows_titled "Sample Game" | wc -l)" = 2 ] || fail "the program alone shows no box beside its window"
    wait_until "$pid" has_keyboard "Sample Game"
    xdotool key Return
    if wait_for_exit; then
        [ "$status" = 1 ] || fail "the program alone: exit status $status"
    else
        fail "the program alone did not end after its box"
        kill_game
    fi
    lines=$(grep -c "$scratch/game/" "$scratch/stderr")
    [ "$lines" = 1 ] || fail "the program alone named its folder on $lines lines: $(cat "$scratch/stderr")"
    grep -qF "None of the game's pictures, sounds and tunes is in the program's folder ($scratch/game/)" "$scratch/stderr" ||
        fail "the program alone: $(cat "$scratch/stderr")"
    [ -e "$scratch/run/score.dat" ] && fail "the program alone wrote score.dat"
}
play program_alone

end_if_failed
echo "the boxes take the keyboard, give way to signals and close requests, leave no process behind, show a path in any letters as it is and whole, outlive events refused to closed windows, and the program alone says so once"
