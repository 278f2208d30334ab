// The glow blit.
#include "engine/effects/glow.h"

#include <algorithm>

#include "engine/draw/blend.h"
#include "engine/draw/draw.h"
#include "engine/effects/rotate.h"

int32_t GlowRandomIndex;

namespace {

// The count of positions GlowRandomIndex cycles through, taken from sizeof RandomTable.
constexpr int RandomCount = static_cast<int>(sizeof RandomTable);
constexpr int LongestStreak = 30;

}  // namespace

int kuDraw::GlowBlt(int x, int y, int redShift, int greenShift, int blueShift, int directions, int drawSprite,
                    int object, int srcLeft, int srcTop, int srcRight, int srcBottom) {
    plat::Surface* source = nullptr;
    TrimmedBlit t;
    // A non-negative result from the preparation is the final answer and is returned without
    // locking; a negative one means drawing goes on with t and source.
    if (const int early = PrepareTrimmedEffect(object, x, y, srcLeft, srcTop, srcRight, srcBottom, source, t); early >= 0)
        return early;

    EffectSurfaces s;
    if (!LockEffect(source, s)) return 0;
    // Every streak is tested against the clip on the side it grows to; the clip lies in the back buffer.
    const plat::Rect clip = EffectClip();
    // Only the low five bits of each shift count, so a shift of 33 acts as 1.
    const int shift[3] = {redShift & 31, greenShift & 31, blueShift & 31};
    const int place[3] = {RedShift5, GreenShift5, BlueShift5};
    int glow[3];
    const auto add = [&](int64_t px, int64_t py) {
        uint16_t& q = s.DstRow(static_cast<int>(py))[px];
        const uint8_t* rgb = PixelRgbTable[q];
        uint32_t out = 0;
        // The back-buffer pixel's 5-bit channels plus the glow, each held at 31 and placed as a
        // 5-bit value.
        for (int c = 0; c < 3; ++c) out |= static_cast<uint32_t>(std::min(31, rgb[c] + glow[c])) << place[c];
        q = static_cast<uint16_t>(out);
    };

    for (int64_t r = 0; r < t.height; ++r) {
        const uint16_t* srcRow = s.SrcRow(static_cast<int>(t.srcTop + r)) + t.srcLeft;
        const int64_t py = t.y + r;
        for (int64_t c = 0; c < t.width; ++c) {
            const uint16_t p = srcRow[c];
            if (p == 0) continue;
            const int64_t px = t.x + c;
            // The sprite pixel is written as the walk reaches it. Glow from earlier pixels that
            // landed here is covered, while later streaks add onto it.
            if (drawSprite != 0) s.DstRow(static_cast<int>(py))[px] = p;

            // Guards against an index set out of range between calls.
            if (GlowRandomIndex < 0 || GlowRandomIndex >= RandomCount) GlowRandomIndex = 0;
            const int fallOff = RandomTable[GlowRandomIndex];
            GlowRandomIndex = GlowRandomIndex + 1 == RandomCount ? 0 : GlowRandomIndex + 1;
            const uint8_t* rgb = PixelRgbTable[p];
            // Worked case: red 24 with shift 1 gives 12, and a fall-off of 3 leaves 9. The
            // decrement below then makes the first streak pixel add 8 and the next add 7.
            for (int ch = 0; ch < 3; ++ch) glow[ch] = std::max(0, (rgb[ch] >> shift[ch]) - fallOff);

            for (int step = 0; step <= LongestStreak; ++step) {
                for (int& g : glow)
                    if (g > 0) --g;
                if (glow[0] == 0 && glow[1] == 0 && glow[2] == 0) break;
                // At step 0, left and right equal px, so the horizontal streaks add onto the pixel
                // itself, while the vertical ones start one row away.
                const int64_t left = px - step, right = px + step, up = py - step - 1, down = py + step + 1;
                const bool leftIn = left >= clip.left, rightIn = right < clip.right;
                if (up >= clip.top) {
                    if (directions & GlowUp) add(px, up);
                    if ((directions & GlowUpLeft) && leftIn) add(left, up);
                    if ((directions & GlowUpRight) && rightIn) add(right, up);
                }
                if (down < clip.bottom) {
                    if (directions & GlowDown) add(px, down);
                    if ((directions & GlowDownLeft) && leftIn) add(left, down);
                    if ((directions & GlowDownRight) && rightIn) add(right, down);
                }
                if ((directions & GlowLeft) && leftIn) add(left, py);
                if ((directions & GlowRight) && rightIn) add(right, py);
            }
        }
    }
    UnlockEffect(s);
    return 1;
}
