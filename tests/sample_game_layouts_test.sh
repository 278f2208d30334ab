#!/usr/bin/env bash
# The game's letter keys under other keyboard layouts, in the real game's window under a virtual X
# server of its own (Xvfb, 640x480, no window manager). Keys are pressed by their X keycodes, that
# is by their place on the keyboard, with the server's layout switched by setxkbmap:
#   Russian      the keys at the Z and S places give 'я' and 'ы': they fire and pause, as Z and S;
#   French       AZERTY's W place gives 'z' and fires; its Z place gives 'w' and does not;
#   US Dvorak    the Z place gives ';' and does not fire; 'z', at QWERTY's slash place, fires, and
#                's', right of L, pauses.
# Each check starts a game of its own and holds a key in its first stage, pausing it with the
# layout's S key while the key is held, and looking, until the ship's shots show in the column above
# it, if the held key fires; the paused picture must stand still. The test's own steps can take
# seconds on a busy machine while the stage goes on by the clock, and its enemies can have downed
# the ship by then: one look is not always enough (see hold_and_look).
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
    # Keys count for nothing until its transition is over, 26 frames; the ship is in place from the
    # first.
    wait_frames 30
}

end_layout() {
    stop_game
    stop_xvfb
}

# Pauses the game with the key at keycode $1 (held until the game stands still: each press turns the
# pause on or off).
pause_with() {
    xdotool keydown "$1"
    wait_until_still
    xdotool keyup "$1"
}

# The count of the shots' pixels in the picture $1. Their light is added onto what lies under them:
# their pixels have full blue and green at 250, whatever the red beneath; in the column above the
# ship the scenery has next to none.
shot_pixels() {
    convert "$1" -crop 60x215+290+0 +repage -format %c histogram:info:- |
        awk '{ gsub(/[(),]/, " ", $2); split($2, c, " "); if (c[1] < 255 && c[2] == 250 && c[3] == 255) n += $1 }
             END { print n + 0 }'
}

# Holds the key at keycode $1 through the first stage's play, pausing it with the key at keycode $2
# after every 60 frames or so to look, until a paused picture shows the ship's shots; sets `result`
# to "fired" or "held fire", `shots` to the count of their pixels in the last picture and `looked` to
# the count of looks. With $4, that many looks without shots settle that the key holds its fire;
# without it, the key must fire, and the looks go on until the wait limit. One look is not always
# enough: a downed ship fires nothing until its burst brings it back, 50 frames later, and then
# cannot be downed for 250 more; bursts and clouds in the column can whiten the shots' light for a
# while.
result='' shots='' looked=''
hold_and_look() {
    local name=$3 looks=${4:-} deadline=$((SECONDS + wait_limit)) moved
    looked=0
    import -window root "$scratch/$name-before.png"
    xdotool keydown "$1"
    result="held fire"
    while :; do
        # Shots leave every fourth frame and climb into the column within a few more.
        wait_frames 60
        pause_with "$2"
        looked=$((looked + 1))
        import -window root "$scratch/$name.png"
        shots=$(shot_pixels "$scratch/$name.png")
        if ((shots >= 100)); then
            result=fired
            break
        fi
        if [ -n "$looks" ]; then
            ((looked < looks)) || break
        else
            ((SECONDS < deadline)) || break
        fi
        xdotool key "$2"
    done
    xdotool keyup "$1"
    # The stage must have run while the key was held: stood still, it would show no shots whatever
    # the key did.
    moved=$(compare -metric AE "$scratch/$name-before.png" "$scratch/$name.png" null: 2>&1 || true)
    [ "$moved" != 0 ] || give_up "$name: the first stage is not running"
    sleep 0.5
    import -window root "$scratch/$name-later.png"
    moved=$(compare -metric AE "$scratch/$name.png" "$scratch/$name-later.png" null: 2>&1 || true)
    [ "$moved" = 0 ] || give_up "$name: the picture still moves ($moved pixels) after the pause key (keycode $2)"
}

start_in_layout ru
hold_and_look $z_place $s_place russian-ya
[ "$result" = fired ] || give_up "Russian layout: the key at the Z place ('я') did not fire ($shots pixels of shots at the last of $looked looks)"
end_layout

start_in_layout fr
hold_and_look $z_place $s_place azerty-w 3
[ "$result" = "held fire" ] || give_up "French layout: the key at the Z place, which gives 'w', fired ($shots pixels of shots at look $looked)"
end_layout
start_in_layout fr
hold_and_look $w_place $s_place azerty-z
[ "$result" = fired ] || give_up "French layout: the key at the W place, which gives 'z', did not fire ($shots pixels of shots at the last of $looked looks)"
end_layout

start_in_layout us -variant dvorak
hold_and_look $z_place $semicolon_place dvorak-semicolon 3
[ "$result" = "held fire" ] || give_up "US Dvorak layout: the key at the Z place, which gives ';', fired ($shots pixels of shots at look $looked)"
end_layout
start_in_layout us -variant dvorak
hold_and_look $slash_place $semicolon_place dvorak-z
[ "$result" = fired ] || give_up "US Dvorak layout: the key at the slash place, which gives 'z', did not fire ($shots pixels of shots at the last of $looked looks)"
end_layout
echo "letter keys answer by position under a Russian layout and by the letter they give under French and Dvorak"
