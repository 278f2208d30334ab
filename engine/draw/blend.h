// Lookup tables built once by the display start-up, the frame shared by every software blit, and
// the additive and translucent blits.
#pragma once
#include <algorithm>
#include <cstdint>

#include "engine/draw/draw.h"
#include "platform/display.h"
#include "platform/types.h"

constexpr int SineTableSize = 450;
// Whole degrees 0 to 449: sin(i) * 360, truncated; the cosine of a is entry a + 90.
extern int32_t SineTable[SineTableSize];

// The tables below exist only on a 16-bit display and stay zero elsewhere. Channel 0 is red, 1 green
// and 2 blue. Entries holding pixel bits are already shifted to the channel's 5-bit place, so a
// whole pixel is the OR of one entry per channel.

// Red, green and blue of a 16-bit pixel value as 5-bit values (a 6-bit channel loses its lowest
// bit). Values with bits outside the colour masks map to 0, 0, 0.
extern uint8_t PixelRgbTable[65536][3];
// [c][level][a][b]: (max(0, a - level) + max(0, b - (31 - level))) in channel c's place.
extern int16_t CrossFadeTable[3][32][32][32];
// [c][level][s][d]: min(31, max(0, s - level) + d) in channel c's place.
extern int16_t AddTable[3][32][32][32];
// [c][a][b]: max(0, a - b) in channel c's place.
extern int16_t SubTable[3][32][32];
// [r + g + b]: their mean, a plain 5-bit value.
extern int16_t GreyTable[94];
// 0, 1 or 2, in the order the C library's generator gave them.
extern uint8_t RandomTable[10000];

namespace kuDraw {

// Additive blend of the source rectangle onto the back buffer at (x, y): each channel the saturated
// sum of its 5-bit values. Black source pixels leave the back buffer alone. 1 when done or clipped
// away, 0 when nothing could be drawn (a lock failed, no display, a bad object, or a source
// rectangle that leaves the object).
int AddBlt(int x, int y, int object, int srcLeft, int srcTop, int srcRight, int srcBottom);
// AddBlt `times` times over, in one pass over the area: the same pixels and the same result (none
// for times 0 or less: 1).
int AddBltRepeated(int x, int y, int object, int srcLeft, int srcTop, int srcRight, int srcBottom, int times);
// Half of the source plus half of the back buffer, each channel's lowest bit dropped first.
int HalfBlt(int x, int y, int object, int srcLeft, int srcTop, int srcRight, int srcBottom);
// Averages a back-buffer rectangle, clipped to ClipRect, with one pixel value.
int TintRect(int left, int top, int right, int bottom, uint32_t pixel);

// ---- The software-blit frame ----------------------------------------------------------------------
// Every blit that computes its pixels itself draws through SoftwareBlit: the destination is clipped
// to ClipRect and the back buffer the way KeyBlt clips it, the source object and then the back
// buffer are locked, the kernel walks the clipped area, and both are unlocked again.

// The clipped area as the kernel sees it: width x height pixels of the source, starting at
// (srcX, srcY) of the source object, over the same-sized area of the back buffer.
struct SoftwareBlitArea {
    const uint16_t* src;  // the area's top-left source pixel
    uint16_t* dst;        // the back-buffer pixel under it
    int srcPitch;         // in pixels
    int dstPitch;
    int width, height;
    int srcX, srcY;
    plat::Surface* source;
    plat::Surface* dest;

    const uint16_t* SrcRow(int j) const { return src + static_cast<ptrdiff_t>(j) * srcPitch; }
    uint16_t* DstRow(int j) const { return dst + static_cast<ptrdiff_t>(j) * dstPitch; }
};

enum class BlitOpening { Failed, Empty, Open };

// The frame's first half: clip, check and lock. Open leaves both surfaces locked for
// CloseSoftwareBlit; Empty (clipped away) and Failed lock nothing.
BlitOpening OpenSoftwareBlit(int x, int y, int object, const plat::Rect& src, SoftwareBlitArea& area);
void CloseSoftwareBlit(const SoftwareBlitArea& area);

// kernel(const SoftwareBlitArea&) does the drawing; it is called for any clipped area, even one
// of width or height 0. Returns 1 when the kernel ran or clipping left nothing, 0 otherwise.
template <class Kernel>
int SoftwareBlit(int x, int y, int object, const plat::Rect& src, Kernel&& kernel) {
    SoftwareBlitArea area;
    switch (OpenSoftwareBlit(x, y, object, src, area)) {
    case BlitOpening::Failed: return 0;
    case BlitOpening::Empty: return 1;
    case BlitOpening::Open: break;
    }
    kernel(static_cast<const SoftwareBlitArea&>(area));
    CloseSoftwareBlit(area);
    return 1;
}

// Calls op(const uint16_t* src, uint16_t* dst, int count) for every run of non-black source pixels
// of the area, row by row from the top and each row from the left. Black is transparent to every
// software blit, so a rule looking up tables pixel by pixel needs only these runs. A picture drawn
// more than once gets them from its surface's cache instead of testing each pixel.
template <class RunOp>
void ForEachOpaqueRun(const SoftwareBlitArea& area, RunOp&& op) {
    if (area.width <= 0) return;
    if (const plat::OpaqueSpans* spans = area.source->Spans(0, 0)) {
        const int left = area.srcX, right = area.srcX + area.width;
        for (int j = 0; j < area.height; ++j) {
            const uint16_t* s = area.SrcRow(j) - left;
            uint16_t* d = area.DstRow(j) - left;
            const auto row = spans->Row(area.srcY + j);
            auto span = std::partition_point(row.begin(), row.end(),
                                             [&](const plat::OpaqueSpans::Span& sp) { return sp.end <= left; });
            for (; span != row.end() && span->begin < right; ++span) {
                const int b = std::max<int>(span->begin, left), e = std::min<int>(span->end, right);
                op(s + b, d + b, e - b);
            }
        }
        return;
    }
    for (int j = 0; j < area.height; ++j) {
        const uint16_t* s = area.SrcRow(j);
        uint16_t* d = area.DstRow(j);
        int i = 0;
        while (i < area.width) {
            while (i < area.width && s[i] == 0) ++i;
            const int begin = i;
            while (i < area.width && s[i] != 0) ++i;
            if (i > begin) op(s + begin, d + begin, i - begin);
        }
    }
}

// Calls op(src, dst, count) once for each row that has a non-black source pixel, on the stretch
// from its first to its last one. The op keeps the destination where the source is black: suited
// to rules that work on many pixels at once, for which the black pixels between runs cost less
// than stopping at each run.
template <class StretchOp>
[[gnu::always_inline]] inline void ForEachOpaqueStretch(const SoftwareBlitArea& area, StretchOp&& op) {
    if (area.width <= 0) return;
    const int left = area.srcX, right = area.srcX + area.width;
    const plat::OpaqueSpans* spans = area.source->Spans(0, 0);
    for (int j = 0; j < area.height; ++j) {
        const uint16_t* s = area.SrcRow(j);
        int b = 0, e = area.width;
        if (spans) {
            const auto row = spans->Row(area.srcY + j);
            if (row.empty()) continue;
            auto first = row.begin(), last = row.end();
            if (first->begin < left)  // the area starts right of the row's first run
                first = std::partition_point(first, last,
                                             [&](const plat::OpaqueSpans::Span& sp) { return sp.end <= left; });
            if ((last - 1)->end > right)
                last = std::partition_point(first, last,
                                            [&](const plat::OpaqueSpans::Span& sp) { return sp.begin < right; });
            if (first == last) continue;
            b = std::max<int>(first->begin, left) - left;
            e = std::min<int>((last - 1)->end, right) - left;
        } else {
            while (b < e && s[b] == 0) ++b;
            while (e > b && s[e - 1] == 0) --e;
            if (b == e) continue;
        }
        op(s + b, area.DstRow(j) + b, e - b);
    }
}

// The common case: a rule applied to each run of non-black source pixels.
template <class RunOp>
int RunBlit(int x, int y, int object, const plat::Rect& src, RunOp&& op) {
    return SoftwareBlit(x, y, object, src, [&](const SoftwareBlitArea& area) { ForEachOpaqueRun(area, op); });
}

}  // namespace kuDraw
