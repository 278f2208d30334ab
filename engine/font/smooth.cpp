// Smoothed text: each line is drawn at twice the size on the work surface, then every 2 x 2 block
// is averaged with its neighbours into the text layer, edge pixels taking in the picture behind.
#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/draw/draw.h"
#include "engine/font/font.h"
#include "engine/system/system.h"
#include "platform/display.h"

namespace {

// The FontBufferSprite's surface, or null when that object is not valid.
plat::Surface* WorkSurface() {
    return kuDraw::ValidObject(FontBufferSprite) ? DrawObjectTable[FontBufferSprite].surface.get() : nullptr;
}

// Layout runs in 64 bits. Positions are clamped to the int32 range when stored in a rectangle or
// passed on, so they never wrap.
int32_t Saturate(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
// The x handed to TextOut is held within half the int range on either side.
int DrawCoordinate(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -(INT32_MAX / 2), INT32_MAX / 2)); }

// The font is deselected and deleted before the device context is given back. ComposePiece takes
// the font off this way before composing and puts it back after.
void TakeSmoothFontOff() {
    kuFontDetail::DropFont();
    kuFontDetail::GiveDcBack();
}

// With a transparent background a character changes only its glyph pixels. Neighbouring
// characters, a shadow and its text, and the bold copies then do not erase each other.
void PutSmoothFontOn() {
    if (!kuFontDetail::TakeDc(WorkSurface())) return;
    kuFontDetail::SelectNewFont();
    TextDC.SetBkMode(plat::BackgroundMode::Transparent);
}

// FontHeight and the description get twice the height, e.g. 16 becomes 32. The layout's heights
// are therefore in work-surface pixels. The smoothed font is always upright, normal weight, with
// no italic or underline; shadow and bold come from the print flags.
void DescribeSmooth(int family, const char* faceName, int height) {
    kuFontDetail::DescribeFace(family, faceName);
    FontHeight = 2 * height;
    plat::LogFont& d = *FontDescription;
    d.height = 2 * height;
    d.width = 0;
    d.escapement = 0;
    d.weight = plat::FW_NORMAL;
    d.italic = 0;
    d.underline = 0;
}

// Draws one character at lx, with the piece's line starting at y 0 of the work surface. The shadow
// goes first, in BackColor, so the text overdraws it. It sits 2 pixels right and down, or 3 in a
// direction that is also bolded: PrintShadow | PrintBoldRight puts it at (lx + 3, 2). Bold copies
// go 1 pixel right, down, or diagonally when both are set.
void DrawDouble(int64_t lx, const char* ch, int bytes, int flags) {
    auto out = [&](int64_t x, int64_t y, plat::ColorRef color) {
        TextDC.SetTextColor(color);
        TextDC.TextOut(DrawCoordinate(x), static_cast<int>(y), ch, bytes);
    };
    if (flags & PrintShadow) out(lx + (flags & PrintBoldRight ? 3 : 2), flags & PrintBoldDown ? 3 : 2, BackColor);
    out(lx, 0, TextColor);
    if (flags & PrintBoldRight) {
        out(lx + 1, 0, TextColor);
        if (flags & PrintBoldDown) out(lx + 1, 1, TextColor);
    }
    if (flags & PrintBoldDown) out(lx, 1, TextColor);
}

struct Piece {
    // dx, dy: the piece's top-left in text-layer pixels. lx: its width so far. lineHeight: its
    // tallest cell. Both of those are in work-surface pixels, twice the size.
    int64_t dx, dy, lx, lineHeight;
};

// Reduces the piece into the text layer at (DX, DY), no further down than the bottom edge.
void ComposePiece(const Piece& p, int bottom, bool last) {
    TakeSmoothFontOff();
    int64_t pieceHeight = p.lineHeight;
    // Only the part above bottom is composed, and the overhang counts double at work size. With dy
    // 90, lineHeight 40 and bottom 100, 40 - 2·10 = 20 rows remain, 10 on the layer.
    if (p.dy + p.lineHeight / 2 > bottom) pieceHeight -= 2 * (p.dy + p.lineHeight / 2 - bottom);
    plat::Rect& box = CharRectTable[0];
    // Entry 0, the bounding box, grows to take in this piece.
    box.right = std::max(box.right, Saturate(p.dx + p.lx / 2));
    box.bottom = std::max(box.bottom, Saturate(p.dy + pieceHeight / 2));
    kuFont::ComposeSmooth(Saturate(p.dx), Saturate(p.dy), 0, 0, Saturate(p.lx), Saturate(pieceHeight));
    // Every piece but the last clears the work surface, so the next one starts at x 0 on an empty
    // surface.
    if (!last) kuDraw::ClearObject(FontBufferSprite);
    PutSmoothFontOn();
}

// Each character is drawn and measured on the work surface and its cell is recorded. A piece is
// composed once it crosses right, fills the work surface's width or meets a line feed.
void LayOutSmooth(int left, int top, int right, int bottom, const char* text, int flags) {
    const plat::Surface* work = WorkSurface();
    const int64_t workWidth = work ? work->Width() : 0;
    // The gap is added at double size, so on screen it opens half as many pixels. Gap 8 with
    // FontHeight 32 gives 40, a 20-pixel line step.
    const int64_t baseLineHeight = std::max<int64_t>(2, int64_t{flags & PrintLineGapMask} + FontHeight);
    Piece p{left, top, 0, baseLineHeight};
    for (int i = 0; text[i] != '\0'; ++i) {
        if (CharRectCount >= CharRectCapacity) break;  // a full table cuts the text here
        const int bytes = kuFontDetail::CharBytes(text, i);
        const char* ch = text + i;
        const bool lineFeed = bytes == 1 && *ch == '\n';
        // i moves to the character's last byte, so the loop's ++i lands on the next character.
        i += bytes - 1;
        if (!lineFeed) DrawDouble(p.lx, ch, bytes, flags);
        plat::Size extent{};
        if (!lineFeed) TextDC.GetTextExtentPoint32(ch, bytes, extent);
        // Sizes are rounded up to even so halving loses nothing: extent 15 becomes 16, that is 8
        // layer pixels. Shadow and bold then widen the cell.
        int64_t width = extent.cx + (extent.cx & 1), height = extent.cy + (extent.cy & 1);
        if (flags & PrintShadow) width += 2, height += 2;
        if (flags & PrintBoldRight) ++width;
        if (flags & PrintBoldDown) ++height;

        // The cell is kept in layer pixels, halved from the work-surface position.
        const int64_t cellX = p.dx + p.lx / 2;
        CharRectTable[CharRectCount++] = {Saturate(cellX), Saturate(p.dy), Saturate(cellX + width / 2),
                                          Saturate(p.dy + height / 2)};
        p.lx += width;
        p.lineHeight = std::max(p.lineHeight, height);

        const bool pastRight = p.dx + p.lx / 2 >= right;
        if (!pastRight && p.lx < workWidth && !lineFeed) continue;
        // The character that ended the piece loses its cell. A line feed, or a hanging mark past
        // right, stays in the piece. Any other character is taken out, and i steps back so the
        // next piece draws it again first; its glyph left past lx is not read.
        --CharRectCount;
        bool stop = false;
        if (!(pastRight && kuFontDetail::IsHangingMark(ch, bytes)) && !lineFeed) {
            p.lx -= width;
            i -= bytes;
            // Taken out of an empty piece it could never be laid out: on the same line the piece
            // would stay empty for ever, and at a line's start no line is wide enough for it.
            if (p.lx == 0 && (p.dx == left || p.dx + width / 2 < right)) stop = true;
        }
        ComposePiece(p, bottom, false);
        if (stop) return;
        // The next piece starts where this one ended. With right 100, a piece ending at 95 and a
        // taken-back width of 20 (10 layer pixels), 95 + 10 ≥ 100 starts a new line at left. If
        // only the work surface filled, the line continues.
        p.dx += p.lx / 2;
        if (p.dx + width / 2 >= right || lineFeed) {
            p.dx = left;
            p.dy += p.lineHeight / 2;
        }
        p.lx = 0;
        p.lineHeight = baseLineHeight;
        // Stops once the next line would start at or below bottom.
        if (p.dy >= bottom) return;
    }
    // A non-empty last piece is composed without clearing the work surface.
    if (p.lx != 0) ComposePiece(p, bottom, true);
}

}  // namespace

// Needs Init, since FontDescription must exist. The font is selected on the work surface, but each
// print drops it and makes it again from the same description.
void kuFont::CreateSmooth(int family, int height) {
    if (!FontDescription) return;
    TakeSmoothFontOff();
    DescribeSmooth(family, nullptr, height);
    if (!kuFontDetail::TakeDc(WorkSurface())) return;
    kuFontDetail::SelectNewFont();
}

// -1 makes DescribeFace take faceName; a null name changes nothing.
void kuFont::CreateSmoothByName(const char* faceName, int height) {
    if (!FontDescription || !faceName) return;
    TakeSmoothFontOff();
    DescribeSmooth(-1, faceName, height);
    if (!kuFontDetail::TakeDc(WorkSurface())) return;
    kuFontDetail::SelectNewFont();
}

void kuFont::DeleteSmooth() { TakeSmoothFontOff(); }

void kuFont::PrintSmooth(int left, int top, int right, int bottom, const char* text, int flags) {
    kuDraw::ClearObject(FontSprite);
    TakeSmoothFontOff();
    kuDraw::ClearObject(FontBufferSprite);
    kuFontDetail::StartCharRects(left, top);
    // The text layer and work surface are cleared and the font is made anew on the work surface.
    // With ShowTextFlag 1 the whole box is copied with KeyBlt at once. PrepareSmooth sets it to 0,
    // so nothing is copied and Reveal starts from zero. The flag returns to 1 either way.
    if (text && FontDescription && WorkSurface()) {
        PutSmoothFontOn();
        kuFontDetail::RaiseDarkColors();
        LayOutSmooth(left, top, right, bottom, text, flags);
        if (ShowTextFlag == 1) {
            const plat::Rect& box = CharRectTable[0];
            kuDraw::KeyBlt(box.left, box.top, FontSprite, box.left, box.top, box.right, box.bottom);
        }
    }
    RevealCount = 0;
    RevealTimer = 0;
    ShowTextFlag = 1;
}

void kuFont::PrepareSmooth(int left, int top, int right, int bottom, const char* text, int flags) {
    ShowTextFlag = 0;
    PrintSmooth(left, top, right, bottom, text, flags);
}

namespace {

// Where the channels of a pixel lie: bit shifts and widths, or byte positions for 24 bits.
struct Channels {
    int bytesPerPixel;
    int shift[3];
    // Both the mask of one channel and its greatest value.
    uint32_t max;
};

uint32_t ReadPixel(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    // For 2- and 3-byte pixels the upper bytes of v stay zero.
    std::memcpy(&v, p, static_cast<size_t>(bytes));
    return v;
}

}  // namespace

int kuFont::ComposeSmooth(int x, int y, int srcLeft, int srcTop, int srcRight, int srcBottom) {
    plat::Surface* work = WorkSurface();
    plat::Surface* layer = kuDraw::ValidObject(FontSprite) ? DrawObjectTable[FontSprite].surface.get() : nullptr;
    plat::Surface* back = BackBuffer.get();
    if (!work || !layer || !back) return 0;

    // Sizes in layer pixels, half the source area; an odd source width or height drops its last
    // column or row.
    int64_t W = (int64_t{srcRight} - srcLeft) / 2, H = (int64_t{srcBottom} - srcTop) / 2;
    int64_t dx = x, dy = y, sl = srcLeft, st = srcTop;
    // The clip rectangle, kept inside both surfaces written and read at (x, y).
    const int64_t clipLeft = std::max<int64_t>(ClipRect.left, 0), clipTop = std::max<int64_t>(ClipRect.top, 0);
    const int64_t clipRight = std::min<int64_t>({ClipRect.right, layer->Width(), back->Width()});
    const int64_t clipBottom = std::min<int64_t>({ClipRect.bottom, layer->Height(), back->Height()});
    // Right and bottom are trimmed first. Then left and top move the source two pixels per layer
    // pixel: x -3 with clip 0 gives dx 0, W - 3, sl + 6.
    if (dx + W > clipRight) W = clipRight - dx;
    if (dy + H > clipBottom) H = clipBottom - dy;
    if (dx < clipLeft) {
        const int64_t d = clipLeft - dx;
        dx = clipLeft;
        W -= d;
        sl += 2 * d;
    }
    if (dy < clipTop) {
        const int64_t d = clipTop - dy;
        dy = clipTop;
        H -= d;
        st += 2 * d;
    }
    // An area clipped away entirely is not a failure and returns 1.
    if (W < 0 || H < 0) return 1;

    uint8_t *workBits = nullptr, *layerBits = nullptr, *backBits = nullptr;
    int workPitch = 0, layerPitch = 0, backPitch = 0;
    // A failed lock unlocks those already taken and returns 0.
    if (work->Lock(workBits, workPitch, true) != plat::Result::Ok) return 0;
    if (layer->Lock(layerBits, layerPitch) != plat::Result::Ok) {
        work->Unlock();
        return 0;
    }
    if (back->Lock(backBits, backPitch, true) != plat::Result::Ok) {
        layer->Unlock();
        work->Unlock();
        return 0;
    }

    const int depth = kuSystem::GetColorDepth();
    Channels ch{};
    if (depth == 16)
        ch = {2, {RedShift5, GreenShift5, BlueShift5}, 31};
    else if (depth == 32)
        ch = {4, {RedShift, GreenShift, BlueShift}, 255};
    else
        ch = {3, {0, 8, 16}, 255};  // each byte its own channel
    const int bpp = ch.bytesPerPixel;
    // Outside the work surface counts as empty, so an area reaching past it reads nothing.
    const int64_t areaLeft = std::max<int64_t>(sl, 0), areaTop = std::max<int64_t>(st, 0);
    // The area also ends at sl + 2·W. Pixels past the piece, such as a character taken back from
    // it, are not read.
    const int64_t areaRight = std::min<int64_t>(sl + 2 * W, work->Width());
    const int64_t areaBottom = std::min<int64_t>(st + 2 * H, work->Height());

    for (int64_t oy = 0; oy < H; ++oy) {
        for (int64_t ox = 0; ox < W; ++ox) {
            // Each layer pixel samples the 3 × 3 around the top-left of its 2 × 2 block. A zero
            // pixel counts as empty, so n runs from 0 to 9.
            const int64_t cx = sl + 2 * ox, cy = st + 2 * oy;
            uint32_t sum[3] = {0, 0, 0};
            int n = 0;
            for (int64_t sy = cy - 1; sy <= cy + 1; ++sy) {
                if (sy < areaTop || sy >= areaBottom) continue;
                const uint8_t* row = workBits + sy * workPitch;
                for (int64_t sx = cx - 1; sx <= cx + 1; ++sx) {
                    if (sx < areaLeft || sx >= areaRight) continue;
                    const uint32_t v = ReadPixel(row + sx * bpp, bpp);
                    if (v == 0) continue;
                    for (int c = 0; c < 3; ++c) sum[c] += (v >> ch.shift[c]) & ch.max;
                    ++n;
                }
            }
            // With no glyph pixel nearby, the layer pixel is left as it is.
            if (n == 0) continue;
            const int64_t px = dx + ox, py = dy + oy;
            // Weights: each sample once, full intensity once, and the back buffer pixel 8 − n
            // times, all over 8. Two white samples over black in 32 bits give (2·255 + 255 + 6·0)
            // / 8 = 95. With 8 or 9 samples the back is not read and the result is capped at max.
            for (int c = 0; c < 3; ++c) sum[c] += ch.max;
            if (n < 8) {
                const uint32_t b = ReadPixel(backBits + py * backPitch + px * bpp, bpp);
                for (int c = 0; c < 3; ++c) sum[c] += ((b >> ch.shift[c]) & ch.max) * static_cast<uint32_t>(8 - n);
            }
            uint8_t* out = layerBits + py * layerPitch + px * bpp;
            uint32_t value = 0;
            for (int c = 0; c < 3; ++c) value |= std::min(sum[c] / 8, ch.max) << ch.shift[c];
            std::memcpy(out, &value, static_cast<size_t>(bpp));
        }
    }
    // Unlocked in the reverse of the locking order.
    back->Unlock();
    layer->Unlock();
    work->Unlock();
    return 1;
}
