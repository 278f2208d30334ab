#!/usr/bin/env bash
# The real game's title on full screens of several sizes, each under a virtual X server of its own
# (Xvfb, no window manager). The 640x480 picture fills the largest 4:3 rectangle that fits, centred,
# black around. Scaled by a whole number, every picture pixel is a square block of the same size; by
# any other number of at least 1, it is scaled up by the next whole number with nearest-neighbour and
# then down to the rectangle with linear filtering, which ImageMagick computes here too (to within 3 %
# of a channel). A screen smaller than the picture shows it shrunk with nearest-neighbour.
#
# Xvfb's OpenGL is drawn by the processor (a software rasterizer), where the two passes cost several
# times what the game does: below twice the picture's size the game computes that picture itself
# (within two levels of a channel), from twice up it draws it with nearest-neighbour alone (which
# ImageMagick's -sample matches). Every size is checked as the game chooses, and those that are not
# a whole number again with the renderer's two passes forced (SAMPLE_GAME_SCALING=renderer). The
# game's own scale rounds each blend to 1/256 as the renderer's filtering does, so both are held to
# the same 3 %. The game writes each layout it makes to stderr, which says the way taken. A renderer
# reset (as a graphics driver's restart sends) drops the picture's textures: the next picture makes
# them again and shows the same. A value of SAMPLE_GAME_SCALING it does not take is said once on
# stderr, also across a reset, and the game scales as it chooses; an empty one is as if not set.
# Without OpenGL the game draws with SDL's own renderer, and shows the same picture.
#
#   tests/sample_game_scaling_test.sh build/bin/sample-game
#
# Skips (exit 77) without Xvfb or ImageMagick's import, convert and compare.
set -euo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/../tools/xvfb-game.sh"
skip_without Xvfb import convert compare
scratch=$(mktemp -d)
watch_sanitizers
trap stop_all EXIT
differing() { compare -metric AE "$@" null: 2>&1 || true; }

# The whole screen of the given size with the title on it, once the game has shown it a few times
# (after a renderer reset, again); the game's stderr is kept beside it.
export SAMPLE_GAME_FRAME_TIMES=1
grab_title() {
    start_xvfb "$1" || { echo "FAIL: no virtual X server" >&2; exit 1; }
    start_game "$game" || { echo "FAIL: the game did not start on a $1 screen" >&2; exit 1; }
    wait_for_frames 4 || { echo "FAIL: the game stopped showing pictures on a $1 screen" >&2; exit 1; }
    import -window root "$2"
    stop_game
    stop_xvfb
    cp "$scratch/stderr" "$2.stderr"
}

# Twice the picture on a 1280x960 screen: each of its pixels a 2x2 block. It is the picture the other
# sizes are checked against.
grab_title 1280x960 "$scratch/twice.png"
convert "$scratch/twice.png" -sample 50% "$scratch/picture.png"
convert "$scratch/picture.png" -sample 200% "$scratch/blocks.png"
blocky=$(differing "$scratch/twice.png" "$scratch/blocks.png")
[ "$blocky" = 0 ] || fail "1280x960: $blocky pixels break the 2x2 blocks of a picture shown twice its size"
colours=$(identify -format '%k' "$scratch/picture.png")
[ "$colours" -gt 16 ] || { echo "FAIL: the title shows only $colours colours: is the game's folder complete?" >&2; exit 1; }

# Without OpenGL (a library that is not there stands for none installed) the window is made without
# it, and SDL's own renderer shows the same picture: to within a level of a channel, as the two
# widen the picture's 16-bit colours each with its own rounding.
SDL_OPENGL_LIBRARY=/nonexistent/libGL.so.1 grab_title 1280x960 "$scratch/without-opengl.png"
grep -q '^picture at 1280x960+0+0 on 1280x960: .* (renderer software)$' "$scratch/without-opengl.png.stderr" ||
    fail "without OpenGL: the picture was not laid out by SDL's own renderer: $(cat "$scratch/without-opengl.png.stderr")"
off=$(differing -fuzz 1% "$scratch/without-opengl.png" "$scratch/twice.png")
[ "$off" = 0 ] || fail "without OpenGL: $off pixels differ from the picture shown with it"

# screen | the picture's rectangle | the whole number it is scaled up by first (0: shrunk)
cases=(
    "1366x768 1024x768+171+0 2"
    "1920x1080 1440x1080+240+0 3"
    "1280x800 1066x800+107+0 2"
    "800x600 800x600+0+0 2"
    "1280x1024 1280x960+0+32 2"
    "512x384 512x384+0+0 0"
)
# The layouts the game reported on a screen: "WxH+X+Y on SCREEN: how, scaling texture WxH".
layouts() { sed -n 's/^picture at \(.*\) (renderer .*)$/\1/p' "$1.stderr"; }

# scaling (empty: as the game chooses) | screen | rectangle | step | what the layout must say
runs=()
for row in "${cases[@]}"; do
    read -r screen rect step <<<"$row"
    IFS='x+' read -r w h _ <<<"$rect"
    if [ "$step" = 0 ]; then
        runs+=("- $row shrunk with nearest-neighbour")
    elif [ "$w" = $((step * 640)) ]; then
        runs+=("- $row nearest-neighbour, $step times")
    else
        if [ "$w" -lt 1280 ]; then
            runs+=("- $row scaled by the processor, scaling texture ${w}x${h}")
        else
            runs+=("- $row nearest-neighbour alone")
        fi
        runs+=("renderer $row two passes on the renderer, scaling texture $((step * 640))x$((step * 480))")
    fi
done
# Its device lost after the first picture, the renderer shows the next one as before, and the
# scaling texture is made again for it.
runs+=("- 1366x768 1024x768+171+0 2 reset scaled by the processor, scaling texture 1024x768")
runs+=("renderer 1920x1080 1440x1080+240+0 3 reset two passes on the renderer, scaling texture 1920x1440")
# A value it does not take, and an empty one: the game's own choice.
runs+=("sharpest 1366x768 1024x768+171+0 2 reset scaled by the processor, scaling texture 1024x768")
runs+=("empty 1366x768 1024x768+171+0 2 scaled by the processor, scaling texture 1024x768")

for run in "${runs[@]}"; do
    read -r scaling screen rect step said <<<"$run"
    reset=''
    if [ "${said%% *}" = reset ]; then
        reset=1
        said=${said#reset }
    fi
    IFS='x+' read -r w h x y <<<"$rect"
    name="$screen${reset:+ after a reset}"
    shot="$scratch/$screen-$scaling${reset:+-reset}.png"
    case "$scaling" in
        -) unset SAMPLE_GAME_SCALING ;;
        empty) export SAMPLE_GAME_SCALING=''; name+=" (SAMPLE_GAME_SCALING empty)" ;;
        *) export SAMPLE_GAME_SCALING=$scaling; name+=" (SAMPLE_GAME_SCALING=$scaling)" ;;
    esac
    export SAMPLE_GAME_FIRST_PRESENT=${reset:+reset}
    grab_title "$screen" "$shot"
    unset SAMPLE_GAME_FIRST_PRESENT
    case "$scaling" in
        - | empty | renderer | processor) complaint='' ;;
        *) complaint="sample-game: SAMPLE_GAME_SCALING takes renderer or processor, not '$scaling'; the game chooses how to scale the picture" ;;
    esac
    said_scaling=$(grep 'SAMPLE_GAME_SCALING' "$shot.stderr" || true)
    [ "$said_scaling" = "$complaint" ] ||
        fail "$name: stderr said \"$said_scaling\" about SAMPLE_GAME_SCALING, not \"$complaint\""
    made=$(layouts "$shot" | grep -c "^$rect on $screen: $said" || true)
    [ "$made" = "$([ -n "$reset" ] && echo 2 || echo 1)" ] ||
        fail "$name: the picture was not laid out once${reset:+ before and once after the reset} as \"$rect: $said\": $(layouts "$shot")"
    if [ "$step" = 0 ] || [ "${said%%,*}" = "nearest-neighbour alone" ]; then
        how=(-sample "${w}x${h}!")
    elif [ "$w" = $((step * 640)) ]; then
        how=(-sample "$((step * 100))%")
    else
        how=(-filter point -resize "$((step * 100))%" -interpolate bilinear -interpolative-resize "${w}x${h}!")
    fi
    convert "$scratch/picture.png" "${how[@]}" "$scratch/expected.png"
    convert "$shot" -crop "$rect" +repage "$scratch/shown.png"
    off=$(differing -fuzz 3% "$scratch/shown.png" "$scratch/expected.png")
    if [ "$off" != 0 ] && [ "${said%%,*}" = "nearest-neighbour alone" ]; then
        # Where an output pixel's centre falls exactly on the seam between two picture pixels (at
        # 2.25 times, one row and column in nine), either is right, and the renderer rounds such
        # ties its own way, bottom to top: a pixel may match ImageMagick's choice sampled either way.
        convert "$scratch/picture.png" -flip "${how[@]}" -flip "$scratch/flipped.png"
        for reference in expected flipped; do
            compare -fuzz 3% "$scratch/shown.png" "$scratch/$reference.png" -compose src -highlight-color white \
                -lowlight-color black "$scratch/off-$reference.png" 2>/dev/null || true
        done
        off=$(convert "$scratch/off-expected.png" "$scratch/off-flipped.png" -compose multiply -composite \
            -format '%[fx:round(mean*w*h)]' info:)
    fi
    [ "$off" = 0 ] || fail "$name: $off pixels of the rectangle $rect are not the picture scaled into it (${how[*]})"
    around=$(convert "$shot" +antialias -fill black -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))" -format '%[max]' info:)
    [ "$around" = 0 ] || fail "$name: the screen around the rectangle $rect is not black"
done
end_if_failed
echo "the picture fills the largest 4:3 rectangle on ${#cases[@]} screen sizes, sharp where whole, scaled by the processor and by the renderer"
