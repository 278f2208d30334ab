// Colour-effect blits, all drawn through the software-blit frame.
#include "engine/effects/color.h"

#include <algorithm>
#include <cstdint>

#include "engine/draw/blend.h"
#include "engine/draw/draw.h"

namespace {

using kuDraw::SoftwareBlitArea;

constexpr int MaxBlurSize = 45;  // 45 * 45 * 31 still fits the 16 bits a block sum was kept in

// The back buffer's channel layout, read once per call.
struct Layout {
    // Bit position of each channel at full precision, indexed red, green, blue in the order
    // Current() fills it.
    int shift[3];
    // Each channel's largest full-precision value, used both as the mask after shifting and as the
    // limit in FloatChannel.
    uint32_t max[3];
    // Where a 5-bit value is placed in its channel; Place5 shifts by this without masking, so
    // callers pass values from 0 to 31.
    int shift5[3];

    static Layout Current() {
        return Layout{{RedShift, GreenShift, BlueShift}, {RedMax, GreenMax, BlueMax}, {RedShift5, GreenShift5, BlueShift5}};
    }
    // Unlike PixelRgbTable's 5-bit values, this keeps the channel's full precision, which is what
    // the float rules mix.
    uint32_t Full(uint16_t pixel, int c) const { return (pixel >> shift[c]) & max[c]; }
    uint16_t Place5(int value, int c) const { return static_cast<uint16_t>(value << shift5[c]); }
};

// A table index from a caller's level.
int ClampLevel(int level) { return std::clamp(level, 0, 31); }

// trunc(v) as a channel value. Arguments outside 0 .. 1 would carry a channel into its neighbour's
// bits or below zero; it stays at the channel's limits instead (and NaN gives 0).
uint16_t FloatChannel(float v, const Layout& layout, int c) {
    // Anything below 1, negative or NaN falls to 0; the negated test catches NaN because every
    // comparison with it is false. For example 0.7 gives 0.
    if (!(v >= 1.0f)) return 0;
    const uint32_t max = layout.max[c];
    // Values at or past the channel maximum are held there before the cast. With a maximum of 31,
    // 40.2 gives 31 while 12.9 gives 12.
    const uint32_t value = v >= static_cast<float>(max) ? max : static_cast<uint32_t>(v);
    return static_cast<uint16_t>(value << layout.shift[c]);
}

// Each channel d * keep + s * take, in single precision, truncated.
uint16_t FloatMix(uint16_t s, uint16_t d, const float keep[3], const float take[3], const Layout& layout) {
    uint16_t out = 0;
    for (int c = 0; c < 3; ++c) {
        // Worked case: keep 0.75 and take 0.25 with d 20 and s 8 give 15 + 2 = 17. Keep and take
        // need not sum to 1, since FloatChannel clamps any sum out of range.
        const float v = static_cast<float>(layout.Full(d, c)) * keep[c] + static_cast<float>(layout.Full(s, c)) * take[c];
        out |= FloatChannel(v, layout, c);
    }
    return out;
}

// Per-channel table lookup, indexed by level and the two 5-bit values from PixelRgbTable; the
// three entries are ORed without a shift, so each already lies in its own channel's bits.
uint16_t CrossFade(uint16_t s, uint16_t d, const int level[3]) {
    const uint8_t* a = PixelRgbTable[s];
    const uint8_t* b = PixelRgbTable[d];
    return static_cast<uint16_t>(CrossFadeTable[0][level[0]][a[0]][b[0]] | CrossFadeTable[1][level[1]][a[1]][b[1]] |
                                 CrossFadeTable[2][level[2]][a[2]][b[2]]);
}

// The gradient walk shared by the alpha and fade forms. Before each column (horizontal) or each row
// (vertical) past start the counter goes up; each time it reaches every, step() makes the sprite one
// notch more opaque. Horizontally each row starts again from reset(). pixel(s, d) gives a non-black
// source pixel's result.
template <class Reset, class Step, class Pixel>
void GradientWalk(const SoftwareBlitArea& area, bool vertical, int start, int every, Reset reset, Step step,
                  Pixel pixel) {
    // For example a start of -1 becomes 65535, so an area narrower than that never steps past the
    // initial values unless every is 0 or less.
    const int first = static_cast<uint16_t>(start);
    int counter = 0;
    const auto advance = [&](int position) {
        // Counting begins after position first. With start 2 and every 3, positions 3, 4 and 5
        // raise the counter and the step lands before pixel or row 5, so everything from 5 on gets
        // one more notch.
        if (position > first) ++counter;
        // An every of 0 or less is already reached with the counter at 0, so step() runs at every
        // position, including those at or before start.
        if (counter >= every) {
            counter = 0;
            step();
        }
    };
    // The vertical walk needs only this single reset, since its values carry down the rows; the
    // horizontal walk resets again at each row.
    reset();
    for (int j = 0; j < area.height; ++j) {
        const uint16_t* s = area.SrcRow(j);
        uint16_t* d = area.DstRow(j);
        if (vertical) {
            advance(j);
        } else {
            reset();
            // Each row counts its columns afresh, so every row of a horizontal gradient looks the
            // same.
            counter = 0;
        }
        for (int i = 0; i < area.width; ++i) {
            if (!vertical) advance(i);
            // advance() has already run, which is why transparent pixels move the gradient even
            // though nothing is written under them.
            if (s[i] != 0) d[i] = pixel(s[i], d[i]);
        }
    }
}

// Bundles the four source edges, as given, into a plat::Rect; no clipping or reordering happens
// here.
plat::Rect Source(int left, int top, int right, int bottom) { return plat::Rect{left, top, right, bottom}; }

}  // namespace

// The single alpha is used for all three channels.
int kuDraw::AlphaBlt(int x, int y, float alpha, int object, int srcLeft, int srcTop, int srcRight, int srcBottom) {
    return AlphaBlt3(x, y, alpha, alpha, alpha, object, srcLeft, srcTop, srcRight, srcBottom);
}

int kuDraw::AlphaBlt3(int x, int y, float alphaRed, float alphaGreen, float alphaBlue, int object, int srcLeft,
                      int srcTop, int srcRight, int srcBottom) {
    const Layout layout = Layout::Current();
    const float take[3] = {alphaRed, alphaGreen, alphaBlue};
    // keep weights the back buffer and take weights the source; for example alpha 0.25 keeps three
    // quarters of the back buffer.
    const float keep[3] = {1.0f - alphaRed, 1.0f - alphaGreen, 1.0f - alphaBlue};
    // RunBlit calls the lambda with runs of n source and back-buffer pixels, and the rule is
    // applied to each pixel through FloatMix.
    return RunBlit(x, y, object, Source(srcLeft, srcTop, srcRight, srcBottom),
                   [&](const uint16_t* s, uint16_t* d, int n) {
                       for (int i = 0; i < n; ++i) d[i] = FloatMix(s[i], d[i], keep, take, layout);
                   });
}

int kuDraw::FadeBlt(int x, int y, int level, int object, int srcLeft, int srcTop, int srcRight, int srcBottom) {
    return FadeBlt3(x, y, level, level, level, object, srcLeft, srcTop, srcRight, srcBottom);
}

int kuDraw::FadeBlt3(int x, int y, int levelRed, int levelGreen, int levelBlue, int object, int srcLeft, int srcTop,
                     int srcRight, int srcBottom) {
    // The table's level is how much of the source is taken away.
    const int level[3] = {31 - ClampLevel(levelRed), 31 - ClampLevel(levelGreen), 31 - ClampLevel(levelBlue)};
    // A caller's level 31 becomes table level 0, the full sprite. Level 40 is first clamped to 31
    // and gives the same result, and level 0 becomes 31, which keeps the back buffer.
    return RunBlit(x, y, object, Source(srcLeft, srcTop, srcRight, srcBottom),
                   [&](const uint16_t* s, uint16_t* d, int n) {
                       for (int i = 0; i < n; ++i) d[i] = CrossFade(s[i], d[i], level);
                   });
}

int kuDraw::GradientAlphaBlt(int x, int y, float alphaRed, float alphaGreen, float alphaBlue, int vertical, int start,
                             int every, int object, int srcLeft, int srcTop, int srcRight, int srcBottom) {
    const Layout layout = Layout::Current();
    // keep starts at 1 - alpha, and each step lowers it by 1/32 down to 0; for example alpha 0.5
    // reaches full opacity after 16 steps.
    const float initial[3] = {1.0f - alphaRed, 1.0f - alphaGreen, 1.0f - alphaBlue};
    float keep[3], take[3];
    // take is derived from keep after each change rather than stepped on its own, so the two stay
    // complementary even once keep is floored at 0.
    const auto refresh = [&] {
        for (int c = 0; c < 3; ++c) take[c] = 1.0f - keep[c];
    };
    // SoftwareBlit hands over the clipped area and its row accessors, and GradientWalk runs over
    // that area's width and height.
    return SoftwareBlit(
        x, y, object, Source(srcLeft, srcTop, srcRight, srcBottom), [&](const SoftwareBlitArea& area) {
            GradientWalk(
                area, vertical != 0, start, every,
                [&] {
                    std::copy(initial, initial + 3, keep);
                    refresh();
                },
                [&] {
                    // An alpha above 1 gives a negative keep, which the floor turns to 0 at the
                    // first step; an alpha below 0 gives a keep above 1 that needs more steps.
                    for (float& k : keep) k = std::max(k - 0.03125f, 0.0f);
                    refresh();
                },
                [&](uint16_t s, uint16_t d) { return FloatMix(s, d, keep, take, layout); });
        });
}

int kuDraw::GradientFadeBlt(int x, int y, int levelRed, int levelGreen, int levelBlue, int vertical, int start,
                            int every, int object, int srcLeft, int srcTop, int srcRight, int srcBottom) {
    // Table levels count how much source is taken away, so the walk lowers them: a caller's level
    // 10 starts at 21 and reaches the full sprite after 21 steps.
    const int initial[3] = {31 - ClampLevel(levelRed), 31 - ClampLevel(levelGreen), 31 - ClampLevel(levelBlue)};
    int level[3];
    return SoftwareBlit(
        x, y, object, Source(srcLeft, srcTop, srcRight, srcBottom), [&](const SoftwareBlitArea& area) {
            GradientWalk(
                area, vertical != 0, start, every, [&] { std::copy(initial, initial + 3, level); },
                [&] {
                    // Floored at 0, the table level for the full source, so further steps change
                    // nothing.
                    for (int& l : level) l = std::max(l - 1, 0);
                },
                [&](uint16_t s, uint16_t d) { return CrossFade(s, d, level); });
        });
}

int kuDraw::AddFadeBlt(int x, int y, float brightness, int object, int srcLeft, int srcTop, int srcRight,
                       int srcBottom) {
    // How much the source is dimmed; held to the table (NaN counts as full brightness).
    const float dim = 31.0f - 31.0f * brightness;
    // Worked values: brightness 1 gives 0, 0.5 gives 15.5 truncated to 15, 0 gives 31, and
    // anything above 1 gives a negative dim that is held at 0.
    const int level = !(dim > 0.0f) ? 0 : dim >= 31.0f ? 31 : static_cast<int>(dim);
    return RunBlit(x, y, object, Source(srcLeft, srcTop, srcRight, srcBottom),
                   [level](const uint16_t* s, uint16_t* d, int n) {
                       for (int i = 0; i < n; ++i) {
                           const uint8_t* a = PixelRgbTable[s[i]];
                           const uint8_t* b = PixelRgbTable[d[i]];
                           d[i] = static_cast<uint16_t>(AddTable[0][level][a[0]][b[0]] |
                                                        AddTable[1][level][a[1]][b[1]] |
                                                        AddTable[2][level][a[2]][b[2]]);
                       }
                   });
}

int kuDraw::SubBlt(int x, int y, int object, int srcLeft, int srcTop, int srcRight, int srcBottom) {
    return RunBlit(x, y, object, Source(srcLeft, srcTop, srcRight, srcBottom),
                   [](const uint16_t* s, uint16_t* d, int n) {
                       for (int i = 0; i < n; ++i) {
                           // Only the source's 5-bit red is read, as the amount taken from each
                           // back-buffer channel, so the source's green and blue never matter.
                           const int depth = PixelRgbTable[s[i]][0];
                           const uint8_t* b = PixelRgbTable[d[i]];
                           // SubTable is indexed by channel, back-buffer value, then depth, and
                           // its entries are ORed into place without a shift.
                           d[i] = static_cast<uint16_t>(SubTable[0][b[0]][depth] | SubTable[1][b[1]][depth] |
                                                        SubTable[2][b[2]][depth]);
                       }
                   });
}

int kuDraw::SoftEdgeBlt(int x, int y, int object, int srcLeft, int srcTop, int srcRight, int srcBottom) {
    const Layout layout = Layout::Current();
    return SoftwareBlit(x, y, object, Source(srcLeft, srcTop, srcRight, srcBottom), [&](const SoftwareBlitArea& area) {
        // Neighbours are looked for only inside the clipped area, so a pixel on its border has
        // fewer candidates.
        const int w = area.width, h = area.height;
        for (int j = 0; j < h; ++j) {
            const uint16_t* s = area.SrcRow(j);
            uint16_t* d = area.DstRow(j);
            for (int i = 0; i < w; ++i) {
                if (s[i] == 0) continue;
                // The sum starts with the pixel's own 5-bit channels and n counts the pixel
                // itself, so the result is the mean of the pixel and the back buffer under its
                // transparent neighbours.
                int sum[3] = {PixelRgbTable[s[i]][0], PixelRgbTable[s[i]][1], PixelRgbTable[s[i]][2]};
                int n = 1;
                // A neighbour under a transparent source pixel is never written, so the back buffer
                // there still holds what it held before the call.
                const auto take = [&](const uint16_t* src, const uint16_t* dst) {
                    if (*src != 0) return;
                    const uint8_t* b = PixelRgbTable[*dst];
                    for (int c = 0; c < 3; ++c) sum[c] += b[c];
                    ++n;
                };
                // Left, right, up and down, each guarded so the row pointers stay inside the area.
                if (i > 0) take(s + i - 1, d + i - 1);
                if (i < w - 1) take(s + i + 1, d + i + 1);
                if (j > 0) take(area.SrcRow(j - 1) + i, area.DstRow(j - 1) + i);
                if (j < h - 1) take(area.SrcRow(j + 1) + i, area.DstRow(j + 1) + i);
                if (n == 1) {  // an inner pixel keeps its full precision
                    d[i] = s[i];
                    continue;
                }
                // Worked case: red 30 with one transparent neighbour over back-buffer red 10 gives
                // (30 + 10) / 2 = 20. The division truncates, so the result has only 5-bit
                // precision.
                d[i] = static_cast<uint16_t>(layout.Place5(sum[0] / n, 0) | layout.Place5(sum[1] / n, 1) |
                                             layout.Place5(sum[2] / n, 2));
            }
        }
    });
}

int kuDraw::MaskBlt(int x, int y, int keepRed, int keepGreen, int keepBlue, int object, int srcLeft, int srcTop,
                    int srcRight, int srcBottom) {
    // The bits of every unflagged channel are cleared, and with no flags the mask is 0.
    const uint16_t mask =
        static_cast<uint16_t>((keepRed ? RedMask : 0) | (keepGreen ? GreenMask : 0) | (keepBlue ? BlueMask : 0));
    return RunBlit(x, y, object, Source(srcLeft, srcTop, srcRight, srcBottom),
                   [mask](const uint16_t* s, uint16_t* d, int n) {
                       // Only the source is read, so the back buffer under each written pixel is
                       // replaced, not blended.
                       for (int i = 0; i < n; ++i) d[i] = s[i] & mask;
                   });
}

int kuDraw::BrightBlt(int x, int y, float factor, int object, int srcLeft, int srcTop, int srcRight, int srcBottom) {
    return BrightBlt3(x, y, factor, factor, factor, object, srcLeft, srcTop, srcRight, srcBottom);
}

int kuDraw::BrightBlt3(int x, int y, float factorRed, float factorGreen, float factorBlue, int object, int srcLeft,
                       int srcTop, int srcRight, int srcBottom) {
    const Layout layout = Layout::Current();
    const float factor[3] = {factorRed, factorGreen, factorBlue};
    return RunBlit(x, y, object, Source(srcLeft, srcTop, srcRight, srcBottom),
                   [&](const uint16_t* s, uint16_t* d, int n) {
                       for (int i = 0; i < n; ++i) {
                           uint16_t out = 0;
                           for (int c = 0; c < 3; ++c)
                               out |= FloatChannel(static_cast<float>(layout.Full(s[i], c)) * factor[c], layout, c);
                           d[i] = out;
                       }
                   });
}

int kuDraw::DarkBlt(int x, int y, int level, int object, int srcLeft, int srcTop, int srcRight, int srcBottom) {
    return DarkBlt3(x, y, level, level, level, object, srcLeft, srcTop, srcRight, srcBottom);
}

int kuDraw::DarkBlt3(int x, int y, int levelRed, int levelGreen, int levelBlue, int object, int srcLeft, int srcTop,
                     int srcRight, int srcBottom) {
    // The amount taken from each channel is 31 - level; for example level 20 lowers every 5-bit
    // channel by 11. The back buffer is never read.
    const int taken[3] = {31 - ClampLevel(levelRed), 31 - ClampLevel(levelGreen), 31 - ClampLevel(levelBlue)};
    return RunBlit(x, y, object, Source(srcLeft, srcTop, srcRight, srcBottom),
                   [&](const uint16_t* s, uint16_t* d, int n) {
                       for (int i = 0; i < n; ++i) {
                           const uint8_t* a = PixelRgbTable[s[i]];
                           // Here SubTable is indexed by the source's own value and the amount
                           // taken, the same order SubBlt uses for the back buffer's value and
                           // depth.
                           d[i] = static_cast<uint16_t>(SubTable[0][a[0]][taken[0]] | SubTable[1][a[1]][taken[1]] |
                                                        SubTable[2][a[2]][taken[2]]);
                       }
                   });
}

int kuDraw::BlurBlt(int x, int y, int size, int object, int srcLeft, int srcTop, int srcRight, int srcBottom) {
    const Layout layout = Layout::Current();
    return SoftwareBlit(x, y, object, Source(srcLeft, srcTop, srcRight, srcBottom), [&](const SoftwareBlitArea& area) {
        const int w = area.width, h = area.height;
        // An empty area returns first, because taking the min with a zero width or height would
        // put clamp's upper bound below its lower one.
        if (w == 0 || h == 0) return;
        // The block must fit the clipped area, or it would be pushed back past its top-left corner.
        const int k = std::clamp(size, 1, std::min({MaxBlurSize, w, h}));
        // Every block has exactly k * k cells because it is always pushed fully inside the area.
        const int cells = k * k;
        for (int j = 0; j < h; ++j) {
            const uint16_t* s = area.SrcRow(j);
            uint16_t* d = area.DstRow(j);
            // Worked case: with h 10 and k 4, rows 7, 8 and 9 all get top 6, so their blocks cover
            // rows 6 to 9. The same rule gives left for columns.
            const int top = j + k > h ? h - k : j;
            for (int i = 0; i < w; ++i) {
                // Transparent pixels keep the back buffer, yet they still count in their
                // neighbours' blocks.
                if (s[i] == 0) continue;
                const int left = i + k > w ? w - k : i;
                int sum[3] = {0, 0, 0};
                for (int r = top; r < top + k; ++r) {
                    // Blocks read only the source rows, so writing results into the back buffer
                    // cannot disturb later blocks.
                    const uint16_t* row = area.SrcRow(r);
                    for (int q = left; q < left + k; ++q) {
                        const uint8_t* a = PixelRgbTable[row[q]];
                        sum[0] += a[0];
                        sum[1] += a[1];
                        sum[2] += a[2];
                    }
                }
                // Each sum divided by cells is a mean of 5-bit values, so it stays within 0 to 31,
                // as Place5 needs.
                d[i] = static_cast<uint16_t>(layout.Place5(sum[0] / cells, 0) | layout.Place5(sum[1] / cells, 1) |
                                             layout.Place5(sum[2] / cells, 2));
            }
        }
    });
}

int kuDraw::GreyBlt(int x, int y, int object, int srcLeft, int srcTop, int srcRight, int srcBottom) {
    const Layout layout = Layout::Current();
    return RunBlit(x, y, object, Source(srcLeft, srcTop, srcRight, srcBottom),
                   [&](const uint16_t* s, uint16_t* d, int n) {
                       for (int i = 0; i < n; ++i) {
                           const uint8_t* a = PixelRgbTable[s[i]];
                           // The three 5-bit values sum to between 0 and 93, which indexes
                           // GreyTable; the one grey value then fills all three channels.
                           const int g = GreyTable[a[0] + a[1] + a[2]];
                           d[i] = static_cast<uint16_t>(layout.Place5(g, 0) | layout.Place5(g, 1) | layout.Place5(g, 2));
                       }
                   });
}
