// The lookup tables, the software-blit frame, and the additive and translucent blits.
#include "engine/draw/blend.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <type_traits>

#include "engine/draw/draw.h"
#include "platform/display.h"

int32_t SineTable[SineTableSize];
uint8_t PixelRgbTable[65536][3];
int16_t CrossFadeTable[3][32][32][32];
int16_t AddTable[3][32][32][32];
int16_t SubTable[3][32][32];
int16_t GreyTable[94];
uint8_t RandomTable[10000];

namespace {

// The additive rule on whole pixels. With every channel 5 or 6 bits wide, a channel's 5-bit value
// is the five bits at its 5-bit shift, so the saturated sums can be taken on all three fields of a
// pixel at once: the low four bits of each field are added without reaching the next field, the
// top bits are added into that, and a field that carries out becomes all ones. Bits outside the
// colour masks make a pixel black, as in PixelRgbTable. Exact for every pair of values; any other
// layout goes through the tables.
struct AddFields {
    bool usable = false;
    uint16_t fields = 0;  // the five bits of each channel
    uint16_t high = 0;    // the top bit of each field
    uint16_t low = 0;     // the other four
    uint16_t stray = 0;   // bits outside the colour masks
};
AddFields Fields;

int Shift5(int c) { return c == 0 ? RedShift5 : c == 1 ? GreenShift5 : BlueShift5; }

int16_t Placed(int value, int c) { return static_cast<int16_t>(value << Shift5(c)); }

// ---- Vector kernels -------------------------------------------------------------------------------
// A kernel takes a stretch of a row, from its first to its last non-black source pixel, and works
// on 8 pixels at a time; it keeps the destination wherever the source is black. The vectors are the
// compiler's own, so the code is plain C++ on any machine. On x86-64 machines with AVX2 the kernels
// are built a second time for it, on 16 pixels at a time.
#if defined(__x86_64__) && defined(__GNUC__)
#define WITH_AVX2 1
#else
#define WITH_AVX2 0
#endif

// The helpers below are built without AVX, though they only ever run inlined into the kernels, the
// AVX2 ones included. So they take and give every vector by reference: a 32-byte vector passed or
// returned by value would cross from a function without AVX to one with it, whose calling
// conventions for it differ.
typedef uint16_t Pixels16 __attribute__((vector_size(32)));
typedef uint16_t Pixels8 __attribute__((vector_size(16)));
typedef uint16_t Pixels4 __attribute__((vector_size(8)));

template <class V>
[[gnu::always_inline]] inline void Load(const uint16_t* p, V& v) {
    std::memcpy(&v, p, sizeof v);
}

template <class V>
[[gnu::always_inline]] inline void Store(uint16_t* p, const V& v) {
    std::memcpy(p, &v, sizeof v);
}

// rule(s, d) turns d into the new destination vector. A stretch whose length is no multiple of the
// vector's ends with one vector that overlaps the one before it; its result is taken from the
// pixels as they were before the loop, so the overlap is written twice with the same values.
template <class V, class Rule>
[[gnu::always_inline]] inline void Vectors(const uint16_t* __restrict s, uint16_t* __restrict d, int n, Rule rule) {
    constexpr int lanes = sizeof(V) / 2;
    V lastS, last;
    Load(s + n - lanes, lastS);
    Load(d + n - lanes, last);
    rule(lastS, last);
    for (int i = 0; i + lanes <= n; i += lanes) {
        V sv, dv;
        Load(s + i, sv);
        Load(d + i, dv);
        rule(sv, dv);
        Store(d + i, dv);
    }
    Store(d + n - lanes, last);
}

// Wide is the widest vector of the build: Pixels16 with AVX2, else Pixels8.
template <class Wide, class Rule>
[[gnu::always_inline]] inline void Stretch(const uint16_t* __restrict s, uint16_t* __restrict d, int n, Rule rule) {
    if (sizeof(Wide) == 32 && n >= 16) {
        Vectors<Wide>(s, d, n, rule);
    } else if (n >= 8) {
        Vectors<Pixels8>(s, d, n, rule);
    } else if (n >= 4) {
        Vectors<Pixels4>(s, d, n, rule);
    } else {
        uint16_t sv[4] = {}, dv[4] = {};
        for (int i = 0; i < n; ++i) sv[i] = s[i], dv[i] = d[i];
        Vectors<Pixels4>(sv, dv, 4, rule);
        for (int i = 0; i < n; ++i) d[i] = dv[i];
    }
}

// d takes result wherever the source s is not black.
template <class V>
[[gnu::always_inline]] inline void UnlessBlack(const V& s, const V& result, V& d) {
    const V black = reinterpret_cast<V>(s == 0);
    d = (result & ~black) | (d & black);
}

// Each field of x plus the same field of y, held at 31, into x: fields 5 bits wide at the places of
// Fields, every other bit of x and y 0. y may be x.
template <class V>
[[gnu::always_inline]] inline void AddSaturated(V& x, const V& y, uint16_t low, uint16_t high) {
    const V lo = (x & low) + (y & low);
    const V differ = x ^ y;
    const V sum = lo ^ (differ & high);
    const V carry = ((x & y) | (differ & lo)) & high;
    x = sum | carry | (carry - (carry >> 4));
}

// The additive rule, the source taken `times` times: since each pass only adds and holds at 31,
// `times` passes of one source leave min(31, d + times * s) in every field, as one pass with the
// source's fields multiplied (and held at 31) does. The multiple is made by doubling.
template <bool Stray, bool Repeated>
auto AddRule(int times = 1) {
    const uint16_t fields = Fields.fields, high = Fields.high, low = Fields.low, stray = Fields.stray;
    return [=](const auto& sv, auto& dv) __attribute__((always_inline)) {
        using V = std::remove_reference_t<decltype(dv)>;
        V a = sv & fields, b = dv & fields;
        if constexpr (Stray) {
            a &= reinterpret_cast<V>((sv & stray) == 0);
            b &= reinterpret_cast<V>((dv & stray) == 0);
        }
        if constexpr (Repeated) {
            // b plus the powers of two of a that make up times
            for (int n = times; n != 0; n >>= 1) {
                if (n & 1) AddSaturated(b, a, low, high);
                if (n > 1) AddSaturated(a, a, low, high);
            }
        } else {
            AddSaturated(b, a, low, high);
        }
        UnlessBlack(sv, b, dv);
    };
}

auto HalfRule() {
    const uint16_t half = static_cast<uint16_t>(HalfMask);
    return [=](const auto& sv, auto& dv) __attribute__((always_inline)) {
        using V = std::remove_reference_t<decltype(dv)>;
        const V result = ((sv >> 1) & half) + ((dv >> 1) & half);
        UnlessBlack(sv, result, dv);
    };
}

// A rule over every stretch of the area.
template <class Wide, class Rule>
[[gnu::always_inline]] inline void StretchArea(const kuDraw::SoftwareBlitArea& area, Rule rule) {
    kuDraw::ForEachOpaqueStretch(area, [&](const uint16_t* s, uint16_t* d, int n) __attribute__((always_inline)) {
        Stretch<Wide>(s, d, n, rule);
    });
}

using AreaKernel = void (*)(const kuDraw::SoftwareBlitArea&);
using RepeatedKernel = void (*)(const kuDraw::SoftwareBlitArea&, int times);

void AddArea(const kuDraw::SoftwareBlitArea& area) { StretchArea<Pixels8>(area, AddRule<false, false>()); }
void AddAreaStray(const kuDraw::SoftwareBlitArea& area) { StretchArea<Pixels8>(area, AddRule<true, false>()); }
void AddAreaRepeated(const kuDraw::SoftwareBlitArea& area, int times) {
    StretchArea<Pixels8>(area, AddRule<false, true>(times));
}
void AddAreaStrayRepeated(const kuDraw::SoftwareBlitArea& area, int times) {
    StretchArea<Pixels8>(area, AddRule<true, true>(times));
}
void HalfArea(const kuDraw::SoftwareBlitArea& area) { StretchArea<Pixels8>(area, HalfRule()); }

#if WITH_AVX2
__attribute__((target("avx2"))) void AddAreaAvx2(const kuDraw::SoftwareBlitArea& area) {
    StretchArea<Pixels16>(area, AddRule<false, false>());
}
__attribute__((target("avx2"))) void AddAreaStrayAvx2(const kuDraw::SoftwareBlitArea& area) {
    StretchArea<Pixels16>(area, AddRule<true, false>());
}
__attribute__((target("avx2"))) void AddAreaRepeatedAvx2(const kuDraw::SoftwareBlitArea& area, int times) {
    StretchArea<Pixels16>(area, AddRule<false, true>(times));
}
__attribute__((target("avx2"))) void AddAreaStrayRepeatedAvx2(const kuDraw::SoftwareBlitArea& area, int times) {
    StretchArea<Pixels16>(area, AddRule<true, true>(times));
}
__attribute__((target("avx2"))) void HalfAreaAvx2(const kuDraw::SoftwareBlitArea& area) {
    StretchArea<Pixels16>(area, HalfRule());
}
#endif

// The kernels for this machine, chosen when the tables are built.
struct {
    AreaKernel add = AddArea, addStray = AddAreaStray, half = HalfArea;
    RepeatedKernel addRepeated = AddAreaRepeated, addStrayRepeated = AddAreaStrayRepeated;
} Kernels;

void ChooseKernels() {
#if WITH_AVX2
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        Kernels.add = AddAreaAvx2;
        Kernels.addStray = AddAreaStrayAvx2;
        Kernels.addRepeated = AddAreaRepeatedAvx2;
        Kernels.addStrayRepeated = AddAreaStrayRepeatedAvx2;
        Kernels.half = HalfAreaAvx2;
    }
#endif
}

// The additive rule as written, through the tables, on a run of non-black source pixels.
void AddRunTables(const uint16_t* s, uint16_t* d, int n) {
    for (int i = 0; i < n; ++i) {
        const uint8_t* a = PixelRgbTable[s[i]];
        const uint8_t* b = PixelRgbTable[d[i]];
        d[i] = static_cast<uint16_t>(AddTable[0][0][a[0]][b[0]] | AddTable[1][0][a[1]][b[1]] |
                                     AddTable[2][0][a[2]][b[2]]);
    }
}

}  // namespace

void kuDraw::BuildSineTable() {
    for (int i = 0; i < SineTableSize; ++i)
        SineTable[i] = static_cast<int32_t>(std::sin(i * std::numbers::pi * 2 / 360) * 360.0);
}

void kuDraw::BuildBlendTables() {
    // Values with bits outside the masks stay 0, also when a second display start-up has another layout.
    std::memset(PixelRgbTable, 0, sizeof PixelRgbTable);
    const int redDrop = RedMax == 63 ? 1 : 0, greenDrop = GreenMax == 63 ? 1 : 0, blueDrop = BlueMax == 63 ? 1 : 0;
    for (uint32_t r = 0; r <= RedMax; ++r)
        for (uint32_t g = 0; g <= GreenMax; ++g)
            for (uint32_t b = 0; b <= BlueMax; ++b) {
                const uint32_t pixel = (r << RedShift) | (g << GreenShift) | (b << BlueShift);
                if (pixel > 0xFFFF) continue;
                PixelRgbTable[pixel][0] = static_cast<uint8_t>(r >> redDrop);
                PixelRgbTable[pixel][1] = static_cast<uint8_t>(g >> greenDrop);
                PixelRgbTable[pixel][2] = static_cast<uint8_t>(b >> blueDrop);
            }
    for (int c = 0; c < 3; ++c)
        for (int level = 0; level < 32; ++level)
            for (int a = 0; a < 32; ++a)
                for (int b = 0; b < 32; ++b)
                    CrossFadeTable[c][level][a][b] =
                        Placed(std::max(0, a - level) + std::max(0, b - (31 - level)), c);
    for (int c = 0; c < 3; ++c)
        for (int level = 0; level < 32; ++level)
            for (int s = 0; s < 32; ++s)
                for (int d = 0; d < 32; ++d)
                    AddTable[c][level][s][d] = Placed(std::min(31, std::max(0, s - level) + d), c);
    for (int c = 0; c < 3; ++c)
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b) SubTable[c][a][b] = Placed(std::max(0, a - b), c);
    for (int sum = 0; sum < 94; ++sum) GreyTable[sum] = static_cast<int16_t>(sum / 3);
    for (uint8_t& r : RandomTable) r = static_cast<uint8_t>(std::rand() % 3);

    ChooseKernels();
    const auto fiveOrSix = [](uint32_t max) { return max == 31 || max == 63; };
    Fields = AddFields{};
    if (fiveOrSix(RedMax) && fiveOrSix(GreenMax) && fiveOrSix(BlueMax) && ColorMask <= 0xFFFF) {
        Fields.usable = true;
        for (int c = 0; c < 3; ++c) {
            Fields.fields |= static_cast<uint16_t>(31 << Shift5(c));
            Fields.high |= static_cast<uint16_t>(16 << Shift5(c));
        }
        Fields.low = Fields.fields & ~Fields.high;
        Fields.stray = static_cast<uint16_t>(~ColorMask);
    }
}

// ---- The software-blit frame ----------------------------------------------------------------------

kuDraw::BlitOpening kuDraw::OpenSoftwareBlit(int x, int y, int object, const plat::Rect& src,
                                             SoftwareBlitArea& area) {
    plat::Surface* back = BackBuffer.get();
    if (!back || !ValidObject(object)) return BlitOpening::Failed;
    plat::Surface* source = DrawObjectTable[object].surface.get();
    if (back->Format().bitsPerPixel != 16 || source->Format().bitsPerPixel != 16) return BlitOpening::Failed;

    // ClipRect as the game sets it lies in the back buffer; narrowed to it, no clip rectangle
    // lets a blit write outside. 64-bit arithmetic: no caller's values can overflow.
    const int64_t cL = std::max(ClipRect.left, 0), cT = std::max(ClipRect.top, 0);
    const int64_t cR = std::min(ClipRect.right, back->Width()), cB = std::min(ClipRect.bottom, back->Height());
    int64_t dx = x, dy = y, sL = src.left, sT = src.top;
    int64_t w = static_cast<int64_t>(src.right) - src.left, h = static_cast<int64_t>(src.bottom) - src.top;
    if (dx + w > cR) w = cR - dx;
    if (dy + h > cB) h = cB - dy;
    if (dx < cL) {
        sL += cL - dx;
        w -= cL - dx;
        dx = cL;
    }
    if (dy < cT) {
        sT += cT - dy;
        h -= cT - dy;
        dy = cT;
    }
    if (w < 0 || h < 0) return BlitOpening::Empty;
    // What is read must lie in the picture: a rectangle past its edge draws nothing.
    if (sL < 0 || sT < 0 || sL + w > source->Width() || sT + h > source->Height()) return BlitOpening::Failed;

    uint8_t* srcBits = nullptr;
    uint8_t* dstBits = nullptr;
    int srcPitch = 0, dstPitch = 0;
    if (source->Lock(srcBits, srcPitch, true) != plat::Result::Ok) return BlitOpening::Failed;
    if (back->Lock(dstBits, dstPitch) != plat::Result::Ok) {
        source->Unlock();
        return BlitOpening::Failed;
    }
    area.srcPitch = srcPitch / 2;
    area.dstPitch = dstPitch / 2;
    area.width = static_cast<int>(w);
    area.height = static_cast<int>(h);
    area.srcX = static_cast<int>(sL);
    area.srcY = static_cast<int>(sT);
    area.source = source;
    area.dest = back;
    const bool empty = w == 0 || h == 0;  // its corner may lie just past the surface
    area.src = reinterpret_cast<const uint16_t*>(srcBits) + (empty ? 0 : sT * area.srcPitch + sL);
    area.dst = reinterpret_cast<uint16_t*>(dstBits) + (empty ? 0 : dy * area.dstPitch + dx);
    return BlitOpening::Open;
}

void kuDraw::CloseSoftwareBlit(const SoftwareBlitArea& area) {
    area.source->Unlock();
    area.dest->Unlock();
}

// ---- The blits ------------------------------------------------------------------------------------

int kuDraw::AddBlt(int x, int y, int object, int srcLeft, int srcTop, int srcRight, int srcBottom) {
    const plat::Rect src{srcLeft, srcTop, srcRight, srcBottom};
    if (!Fields.usable) return RunBlit(x, y, object, src, AddRunTables);
    return SoftwareBlit(x, y, object, src, Fields.stray ? Kernels.addStray : Kernels.add);
}

int kuDraw::AddBltRepeated(int x, int y, int object, int srcLeft, int srcTop, int srcRight, int srcBottom,
                           int times) {
    if (times <= 1 || !Fields.usable) {
        int result = 1;
        for (int pass = 0; pass < times; ++pass) result = AddBlt(x, y, object, srcLeft, srcTop, srcRight, srcBottom);
        return result;
    }
    const RepeatedKernel kernel = Fields.stray ? Kernels.addStrayRepeated : Kernels.addRepeated;
    return SoftwareBlit(x, y, object, plat::Rect{srcLeft, srcTop, srcRight, srcBottom},
                        [&](const SoftwareBlitArea& area) { kernel(area, times); });
}

int kuDraw::HalfBlt(int x, int y, int object, int srcLeft, int srcTop, int srcRight, int srcBottom) {
    return SoftwareBlit(x, y, object, plat::Rect{srcLeft, srcTop, srcRight, srcBottom}, Kernels.half);
}

int kuDraw::TintRect(int left, int top, int right, int bottom, uint32_t pixel) {
    plat::Surface* back = BackBuffer.get();
    if (!back || back->Format().bitsPerPixel != 16) return 0;
    right = std::min({right, ClipRect.right, back->Width()});
    bottom = std::min({bottom, ClipRect.bottom, back->Height()});
    left = std::max({left, ClipRect.left, 0});
    top = std::max({top, ClipRect.top, 0});
    if (right < left || bottom < top) return 1;
    uint8_t* bits = nullptr;
    int pitch = 0;
    if (back->Lock(bits, pitch) != plat::Result::Ok) return 0;
    const uint16_t half = static_cast<uint16_t>(HalfMask);
    const uint16_t tint = static_cast<uint16_t>(((pixel & 0xFFFF) >> 1) & half);
    for (int y = top; y < bottom; ++y) {
        uint16_t* row = reinterpret_cast<uint16_t*>(bits + static_cast<ptrdiff_t>(y) * pitch);
        for (int x = left; x < right; ++x) row[x] = static_cast<uint16_t>(tint + ((row[x] >> 1) & half));
    }
    back->Unlock();
    return 1;
}
