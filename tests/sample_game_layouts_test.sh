#!/usr/bin/env bash
# The game's letter keys under other keyboard layouts, in the real game's window under a virtual X
# server of its own (Xvfb, 640x480, no window manager). Keys are pressed by their X keycodes, that
# is by their place on the keyboard, with the server's layout switched by setxkbmap:
#   Russian      the keys at the Z and S places give 'я' and 'ы': they fire and pause, as Z and S;
#   French       AZERTY's W place gives 'z' and fires; its Z place gives 'w' and does not;
#   US Dvorak    the Z place gives ';' and does not fire; 'z', at QWERTY's slash place, fires, and
#                's', right of L, pauses.
# Each check starts a game of its own and holds a key for a moment early in the first stage (later,
# on a busy machine, the enemies' fire can have downed the ship), then pauses with the layout's S
# key while it is still held: the picture must then stand still, and the ship's shots show in the
# column above it if the held key fired.
#
#   tests/sample_game_layouts_test.sh build/bin/sample-game
#
# Skips (exit 77) without Xvfb, setxkbmap, xdotool or ImageMagick's import, convert and compare, or
# when the X keyboard data lacks one of the layouts.
set -euo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/../tools/xvfb-game.sh"
skip_without Xvfb setxkbmap xdotool import convert compare
scratch=$(mktemp -d)
watch_sanitizers
trap stop_all EXIT

# X keycodes (evdev) of the places used: QWERTY's Z, W, S, semicolon and slash.
z_place=52 w_place=25 s_place=39 semicolon_place=47 slash_place=61

# The game writes a line for each picture it shows: the keys and waits below count its frames, not
# seconds, which stretch on a busy machine.
export SAMPLE_GAME_FRAME_TIMES=1

# Waits until the game has shown $1 more pictures.
wait_frames() {
    wait_for_frames "$1" || give_up "the game stopped showing pictures"
}

# How long the game must show nothing new to be standing still: half a second, or four times the
# longest gap between its last pictures (their times in milliseconds) when it runs slower than that.
still_span() {
    grep '^present ' "$scratch/stderr" | tail -n 17 |
        awk 'NR > 1 && $2 - last > gap {gap = $2 - last} {last = $2} END {gap = gap * 4 / 1000; printf "%.2f", (gap > 0.5 ? gap : 0.5)}'
}

# Waits until the game shows no new picture, as when its stage is paused; a game that never stands
# still is given up on after wait_limit seconds, for the pictures' check to say what it sees.
wait_until_still() {
    local last=-1 now deadline=$((SECONDS + wait_limit)) span
    span=$(still_span)
    while now=$(frames) && [ "$now" != "$last" ]; do
        ((SECONDS < deadline)) || return 0
        last=$now
        sleep "$span"
    done
}

# A game under a fresh X server with the layout given (setxkbmap's arguments), in its first stage.
start_in_layout() {
    start_xvfb 640x480 || give_up "no virtual X server"
    if ! setxkbmap -display "$DISPLAY" "$@" 2>"$scratch/setxkbmap"; then
        echo "skipped: the layout '$*' could not be set: $(cat "$scratch/setxkbmap")"
        exit 77
    fi
    start_game "$game" || give_up "the game did not start"
    # The pointer over the window gives it the keyboard when no window manager runs.
    xdotool mousemove 10 10
    wait_frames 2
    # The level select, at once under the title's transition, then the first stage at level 1.
    tap Return && tap F1 || give_up "the game stopped showing pictures"
    # Its transition goes by frames and the ship comes into place by the clock: both are waited for.
    local transition=$(($(frames) + 30))
    sleep 1.7
    while (($(frames) < transition)); do wait_frames 1; done
}

end_layout() {
    stop_game
    stop_xvfb
}

# Holds the key at keycode $1 for a moment, pauses with the key at keycode $2 while it is held, and
# sets `result` to whether the paused picture shows shots, "fired" or "held fire", and `shots` to
# the count of their pixels.
result='' shots=''
hold_and_pause() {
    local name=$3 moved
    import -window root "$scratch/$name-before.png"
    # Shots leave every fourth frame and climb into the column within a few more.
    xdotool keydown "$1"
    wait_frames 16
    xdotool keydown "$2"
    wait_until_still
    xdotool keyup "$2"
    xdotool keyup "$1"
    import -window root "$scratch/$name.png"
    # The stage must have run while the key was held: stood still, it would show no shots whatever
    # the key did.
    moved=$(compare -metric AE "$scratch/$name-before.png" "$scratch/$name.png" null: 2>&1 || true)
    [ "$moved" != 0 ] || give_up "$name: the first stage is not running"
    sleep 0.5
    import -window root "$scratch/$name-later.png"
    moved=$(compare -metric AE "$scratch/$name.png" "$scratch/$name-later.png" null: 2>&1 || true)
    [ "$moved" = 0 ] || give_up "$name: the picture still moves ($moved pixels) after the pause key (keycode $2)"
    # The shots' light is added onto what lies under them: their pixels have full blue and green at
    # 250, whatever the red beneath; in the column above the ship the scenery has next to none.
    shots=$(convert "$scratch/$name.png" -crop 60x215+290+0 +repage -format %c histogram:info:- |
        awk '{ gsub(/[(),]/, " ", $2); split($2, c, " "); if (c[1] < 255 && c[2] == 250 && c[3] == 255) n += $1 }
             END { print n + 0 }')
    if [ "$shots" -ge 100 ]; then result=fired; else result="held fire"; fi
}

start_in_layout ru
hold_and_pause $z_place $s_place russian-ya
[ "$result" = fired ] || give_up "Russian layout: the key at the Z place ('я') did not fire ($shots pixels of shots)"
end_layout

start_in_layout fr
hold_and_pause $z_place $s_place azerty-w
[ "$result" = "held fire" ] || give_up "French layout: the key at the Z place, which gives 'w', fired ($shots pixels of shots)"
end_layout
start_in_layout fr
hold_and_pause $w_place $s_place azerty-z
[ "$result" = fired ] || give_up "French layout: the key at the W place, which gives 'z', did not fire ($shots pixels of shots)"
end_layout

start_in_layout us -variant dvorak
hold_and_pause $z_place $semicolon_place dvorak-semicolon
[ "$result" = "held fire" ] || give_up "US Dvorak layout: the key at the Z place, which gives ';', fired ($shots pixels of shots)"
end_layout
start_in_layout us -variant dvorak
hold_and_pause $slash_place $semicolon_place dvorak-z
[ "$result" = fired ] || give_up "US Dvorak layout: the key at the slash place, which gives 'z', did not fire ($shots pixels of shots)"
end_layout
echo "letter keys answer by position under a Russian layout and by the letter they give under French and Dvorak"
