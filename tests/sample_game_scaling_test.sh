#!/usr/bin/env bash
# The real game's title on full screens of several sizes, each under a virtual X server of its own
# (Xvfb, no window manager). The 640x480 picture fills the largest 4:3 rectangle that fits, centred,
# black around. Scaled by a whole number, every picture pixel is a square block of the same size; by
# any other number of at least 1, it is scaled up by the next whole number with nearest-neighbour and
# then down to the rectangle with linear filtering, which ImageMagick computes here too (to within 3 %
# of a channel). A screen smaller than the picture shows it shrunk with nearest-neighbour.
#
#   tests/sample_game_scaling_test.sh build/bin/sample-game
#
# Skips (exit 77) without Xvfb or ImageMagick's import, convert and compare.
set -euo pipefail
game=$(realpath "$1")
for tool in Xvfb import convert compare; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done

source "$(dirname "$0")/../tools/xvfb-game.sh"
scratch=$(mktemp -d)
trap stop_all EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
differing() { compare -metric AE "$@" null: 2>&1 || true; }

# The whole screen of the given size with the title on it.
grab_title() {
    start_xvfb "$1" || { echo "FAIL: no virtual X server" >&2; exit 1; }
    start_game "$game" || { echo "FAIL: the game did not start on a $1 screen" >&2; exit 1; }
    sleep 1
    import -window root "$2"
    stop_game
    stop_xvfb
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

# screen | the picture's rectangle | the whole number it is scaled up by first (0: shrunk)
cases=(
    "1366x768 1024x768+171+0 2"
    "1920x1080 1440x1080+240+0 3"
    "1280x800 1066x800+107+0 2"
    "800x600 800x600+0+0 2"
    "1280x1024 1280x960+0+32 2"
    "512x384 512x384+0+0 0"
)
for row in "${cases[@]}"; do
    read -r screen rect step <<<"$row"
    IFS='x+' read -r w h x y <<<"$rect"
    shot="$scratch/$screen.png"
    grab_title "$screen" "$shot"
    if [ "$step" = 0 ]; then
        how=(-sample "${w}x${h}!")
    elif [ "$w" = $((step * 640)) ]; then
        how=(-sample "$((step * 100))%")
    else
        how=(-filter point -resize "$((step * 100))%" -interpolate bilinear -interpolative-resize "${w}x${h}!")
    fi
    convert "$scratch/picture.png" "${how[@]}" "$scratch/expected.png"
    convert "$shot" -crop "$rect" +repage "$scratch/shown.png"
    off=$(differing -fuzz 3% "$scratch/shown.png" "$scratch/expected.png")
    [ "$off" = 0 ] || fail "$screen: $off pixels of the rectangle $rect are not the picture scaled into it (${how[*]})"
    around=$(convert "$shot" +antialias -fill black -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))" -format '%[max]' info:)
    [ "$around" = 0 ] || fail "$screen: the screen around the rectangle $rect is not black"
done
[ "$failures" = 0 ] || exit 1
echo "the picture fills the largest 4:3 rectangle on ${#cases[@]} screen sizes, sharp where whole"
