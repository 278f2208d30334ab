/*
 * Draws the engine's text through one device context at a time, tracked by TextDC and
 * TextDCSurface. Between calls the font sits on the back buffer's context; Print moves it to the
 * FontSprite object's surface, lays the text out there character by character with wrapping, then
 * moves it back. Each drawn character's cell goes into CharRectTable after the bounding box in
 * entry 0, so ShowBox can copy the whole text at once and Reveal can copy it cell by cell over
 * later frames. Init must allocate FontDescription before Create, CreateByName or Print do
 * anything.
 */
#include "engine/font/font.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "platform/display.h"
#include "platform/system.h"

// Allocated by Init and freed by Release; while null, Create, CreateByName, Print and
// SelectNewFont do nothing.
plat::LogFont* FontDescription = nullptr;
int32_t FontHeight = 0;
plat::Font* CurrentFont = nullptr;
// The font the context held before CurrentFont, selected back by DropFont before CurrentFont is
// deleted.
plat::Font* PreviousFont = nullptr;
plat::TextDc TextDC;
// The surface TextDC is attached to, or null when none; TakeDc refuses a second context while this
// is set.
plat::Surface* TextDCSurface = nullptr;
plat::ColorRef TextColor = 0;
plat::ColorRef BackColor = 0;
int32_t ShowTextFlag = 1;
// Reveal copies cells 1 to RevealCount - 1; once it exceeds CharRectCount the whole box is copied
// instead.
int32_t RevealCount = 0;
float RevealTimer = 0;
FontFaceEntry FontFaceTable[FontFaceCount];
// Entry 0 is the bounding box of the printed text; entries from 1 on are the cells of the drawn
// characters in order.
plat::Rect CharRectTable[CharRectCapacity];
int CharRectCount = 0;

// "、" "。" "，" "．" "・" "…" "‥" "”"
const char* const HangingMarks[HangingMarkCount] = {"\x81\x41", "\x81\x42", "\x81\x43", "\x81\x44", "\x81\x45",
                                                    "\x81\x63", "\x81\x64", "\x81\x68",
                                                    // "’" "（" "」" "　"
                                                    "\x81\x66", "\x81\x69", "\x81\x76", ",", ".", "\x81\x40", " "};

// End of the current two-second frame-rate window, in the platform's milliseconds.
uint32_t FpsWindowEnd = plat::TimeGetTime();
int FpsFrameCount = 0;
float FpsRate = 0;
float FpsMax = 0;
// Starts high so the first nonzero rate becomes the minimum.
float FpsMin = 999.9f;

namespace {

// The background mode SetColor asked for, given again to the contexts the print routines take.
bool g_transparent = false;

constexpr int64_t CoordinateLimit = INT32_MAX / 2;  // far beyond any surface, safe to add to

int32_t Saturate(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
// Keeps a layout coordinate within CoordinateLimit either way before it narrows to int for
// drawing.
int DrawCoordinate(int64_t v) { return static_cast<int>(std::clamp(v, -CoordinateLimit, CoordinateLimit)); }

plat::Surface* LayerSurface(int object) {
    return kuDraw::ValidObject(object) ? DrawObjectTable[object].surface.get() : nullptr;
}

// Copies one enumerated face into the next FontFaceTable slot, counting in the int behind context;
// returns 0 as soon as the last slot is filled, or if called with the table already full.
int EnumFaceCallback(const plat::LogFont& font, void* context) {
    int& filled = *static_cast<int*>(context);
    if (filled >= FontFaceCount) return 0;
    FontFaceEntry& e = FontFaceTable[filled++];
    plat::CopyShiftJis(e.name, sizeof e.name, font.faceName);
    e.charSet = font.charSet;
    return filled < FontFaceCount ? 1 : 0;
}

// Applies the current colours and background mode to whatever context TextDC holds at the time.
void ApplyColors() {
    TextDC.SetTextColor(TextColor);
    TextDC.SetBkColor(BackColor);
    TextDC.SetBkMode(g_transparent ? plat::BackgroundMode::Transparent : plat::BackgroundMode::Opaque);
}

// Takes the font and its context off whatever surface holds them.
void TakeFontOff() {
    kuFontDetail::DropFont();
    kuFontDetail::GiveDcBack();
}

// Creates the font from the description and selects it into a newly taken back-buffer context.
void PutFontOnBackBuffer() {
    if (!kuFontDetail::TakeDc(BackBuffer.get())) return;
    kuFontDetail::SelectNewFont();
    ApplyColors();
}

// One character at the cell whose top-left is (x, y), with its shadow and emboldening copies.
void DrawCharacter(int64_t x, int64_t y, const char* ch, int bytes, int flags) {
    auto out = [&](int64_t dx, int64_t dy, plat::ColorRef color) {
        TextDC.SetTextColor(color);
        TextDC.TextOut(DrawCoordinate(x + dx), DrawCoordinate(y + dy), ch, bytes);
    };
    // The shadow sits one pixel right and down, or two on an axis being emboldened, so it stays
    // outside the bold copy; PrintShadow | PrintBoldRight puts it at (2, 1).
    if (flags & PrintShadow) out(flags & PrintBoldRight ? 2 : 1, flags & PrintBoldDown ? 2 : 1, BackColor);
    out(0, 0, TextColor);
    if (flags & PrintBoldRight) {
        out(1, 0, TextColor);
        if (flags & PrintBoldDown) out(1, 1, TextColor);
    }
    if (flags & PrintBoldDown) out(0, 1, TextColor);
}

// Draws text into the attached context from (left, top), wrapping at right and stopping before
// bottom. Each cell is the text extent plus one pixel each way for a shadow and one per bold
// direction.
void LayOut(int left, int top, int right, int bottom, const char* text, int flags) {
    int64_t x = left, y = top;
    // A line is at least a pixel high, so a text without a usable font still comes to an end.
    int64_t lineHeight = std::max<int64_t>(1, int64_t{flags & PrintLineGapMask} + FontHeight);
    plat::Rect& box = CharRectTable[0];
    for (int i = 0; text[i] != '\0'; ++i) {
        // A full table cuts the text: the rest is neither recorded nor drawn.
        if (CharRectCount >= CharRectCapacity) break;
        const int bytes = kuFontDetail::CharBytes(text, i);
        const char* ch = text + i;
        const bool lineFeed = bytes == 1 && *ch == '\n';
        plat::Size extent{};
        if (!lineFeed) TextDC.GetTextExtentPoint32(ch, bytes, extent);
        // Moves i onto the character's last byte, so the loop's ++i lands on the next character.
        i += bytes - 1;
        int64_t width = extent.cx, height = extent.cy;
        if (flags & PrintShadow) ++width, ++height;
        if (flags & PrintBoldRight) ++width;
        if (flags & PrintBoldDown) ++height;

        // Recorded before the fit test; a character that overflows or is a line feed has its cell
        // taken back below.
        CharRectTable[CharRectCount++] = {Saturate(x), Saturate(y), Saturate(x + width), Saturate(y + height)};
        x = std::min(x + width, CoordinateLimit);
        lineHeight = std::max(lineHeight, height);

        // Example: left 0, right 100, cells 12 wide: the ninth character reaches x 108, so its
        // cell is dropped and, not being first on the line, it is read again at the start of the
        // next line.
        if (right < x || lineFeed) {
            --CharRectCount;
            // A hanging mark stays at the end of the overflowing line, drawn past right but with
            // no cell of its own.
            if (right < x && kuFontDetail::IsHangingMark(ch, bytes)) {
                DrawCharacter(x - width, y, ch, bytes, flags);
            } else if (!lineFeed) {
                // Too wide even for an empty line: every further line would drop it again.
                if (x - width == left) break;
                // With the loop's ++i still to come, this puts i back on the character's first
                // byte, so the next line starts with it.
                i -= bytes;
            }
            x = left;
            y = std::min(y + lineHeight, CoordinateLimit);
            // Stops when another line would reach bottom; lineHeight keeps the tallest cell seen
            // so far, not only this line's.
            if (y + lineHeight >= bottom) break;
        } else {
            DrawCharacter(x - width, y, ch, bytes, flags);
            box.right = std::max(box.right, Saturate(x + width));
            box.bottom = std::max(box.bottom, Saturate(y + height));
        }
    }
}

// Copies the text's bounding box from FontSprite to the same coordinates through KeyBlt.
void ShowBox() {
    const plat::Rect& box = CharRectTable[0];
    kuDraw::KeyBlt(box.left, box.top, FontSprite, box.left, box.top, box.right, box.bottom);
}

}  // namespace

// ---- Shared with the smoothed print ---------------------------------------------------------------

bool kuFontDetail::TakeDc(plat::Surface* surface) {
    if (!surface || TextDCSurface) return false;
    plat::Dc* dc = nullptr;
    // The back buffer's context comes through kuDraw::GetDC as BackBufferDC; any other surface is
    // asked for its own.
    if (surface == BackBuffer.get()) {
        if (kuDraw::GetDC() != plat::Result::Ok) return false;
        dc = BackBufferDC;
    } else if (surface->GetDC(dc) != plat::Result::Ok) {
        return false;
    }
    TextDC.Attach(dc);
    TextDCSurface = surface;
    return true;
}

void kuFontDetail::GiveDcBack() {
    // Hands the context back the same way TakeDc got it; TakeFontOff drops the font first, while
    // the context is still attached.
    if (!TextDCSurface) return;
    if (TextDCSurface == BackBuffer.get())
        kuDraw::ReleaseDC();
    else
        TextDCSurface->ReleaseDC(TextDC.Target());
    TextDC.Detach();
    TextDCSurface = nullptr;
}

void kuFontDetail::SelectNewFont() {
    // Needs an attached context; the font it replaces is kept for DropFont to restore.
    if (!FontDescription) return;
    CurrentFont = plat::CreateFontIndirect(*FontDescription);
    PreviousFont = TextDC.SelectFont(CurrentFont);
}

void kuFontDetail::DropFont() {
    if (!CurrentFont) return;
    TextDC.SelectFont(PreviousFont);
    plat::DeleteFont(CurrentFont);
    CurrentFont = nullptr;
    PreviousFont = nullptr;
}

void kuFontDetail::DescribeFace(int family, const char* faceName) {
    // A named face takes the character set enumerated for that exact name, else Shift-JIS. With no
    // name, families 0 and 1 pick standard faces, and any other family keeps the face name
    // described before.
    if (faceName) {
        // A name longer than the field is cut at the field, on a character boundary.
        plat::CopyShiftJis(FontDescription->faceName, sizeof FontDescription->faceName, faceName);
        FontDescription->charSet = plat::SHIFTJIS_CHARSET;
        for (const FontFaceEntry& e : FontFaceTable) {
            if (std::strcmp(e.name, FontDescription->faceName) == 0) {
                FontDescription->charSet = e.charSet;
                break;
            }
        }
        return;
    }
    if (family == 0)
        // "標準明朝"
        plat::CopyShiftJis(FontDescription->faceName, sizeof FontDescription->faceName,
                           "\x95\x57\x8F\x80\x96\xBE\x92\xA9");
    else if (family == 1)
        // "標準ゴシック"
        plat::CopyShiftJis(FontDescription->faceName, sizeof FontDescription->faceName,
                           "\x95\x57\x8F\x80\x83\x53\x83\x56\x83\x62\x83\x4E");
    FontDescription->charSet = plat::SHIFTJIS_CHARSET;
}

void kuFontDetail::RaiseDarkColors() {
    auto raise = [](plat::ColorRef& c) {
        // Any colour with red, green and blue all below 16 becomes (16, 16, 16); Print applies
        // this to both colours before laying out.
        if (plat::RedOf(c) < 16 && plat::GreenOf(c) < 16 && plat::BlueOf(c) < 16) c = plat::Rgb(16, 16, 16);
    };
    raise(TextColor);
    raise(BackColor);
}

void kuFontDetail::StartCharRects(int left, int top) {
    // The box starts empty at (left, top) and the cells follow it, so CharRectCount counts the box
    // too.
    CharRectTable[0] = {left, top, left, top};
    CharRectCount = 1;
}

bool kuFontDetail::IsHangingMark(const char* character, int bytes) {
    for (const char* mark : HangingMarks)
        if (static_cast<int>(std::strlen(mark)) == bytes && std::memcmp(mark, character, bytes) == 0) return true;
    return false;
}

int kuFontDetail::CharBytes(const char* text, int i) {
    // A lead byte right before the terminator is a character of its own: the NUL is never taken
    // as its trail byte.
    return plat::IsDBCSLeadByte(static_cast<uint8_t>(text[i])) && text[i + 1] != '\0' ? 2 : 1;
}

// ---- Operations ----------------------------------------------------------------------------------

int kuFont::Init() {
    // Allocated once and reset to a blank description on every call.
    if (!FontDescription) FontDescription = new plat::LogFont{};
    *FontDescription = plat::LogFont{};
    std::memset(FontFaceTable, 0, sizeof FontFaceTable);
    // Enumeration runs with the back buffer's context taken when possible, and gives it back only
    // if it was taken.
    const bool haveDc = kuDraw::GetDC() == plat::Result::Ok;
    int filled = 0;
    plat::EnumFonts(&EnumFaceCallback, &filled);
    if (haveDc) kuDraw::ReleaseDC();
    ShowTextFlag = 1;
    return 1;
}

void kuFont::Release() {
    TakeFontOff();
    delete FontDescription;
    FontDescription = nullptr;
}

namespace {

// Describes the font (a standard family, or a face by name when family is -1), creates it and
// selects it into the back buffer's context.
void CreateFont(int family, const char* faceName, int height, int escapement, int weight, int italic, int underline) {
    // A font still selected is taken off first, so its context is never taken twice.
    TakeFontOff();
    kuFontDetail::DescribeFace(family, faceName);
    FontHeight = height;
    plat::LogFont& d = *FontDescription;
    d.height = height;
    d.width = 0;
    d.escapement = escapement * 10;
    // Weight 0 is normal, 1 bold, anything else left to the platform.
    d.weight = weight == 0 ? plat::FW_NORMAL : weight == 1 ? plat::FW_BOLD : plat::FW_DONTCARE;
    d.italic = static_cast<uint8_t>(italic);
    d.underline = static_cast<uint8_t>(underline);
    // If the back buffer's context cannot be taken, the description is still kept, and the next
    // Print creates the font from it.
    if (!kuFontDetail::TakeDc(BackBuffer.get())) return;
    kuFontDetail::SelectNewFont();
}

}  // namespace

void kuFont::Create(int family, int height, int escapement, int weight, int italic, int underline) {
    if (!FontDescription) return;
    CreateFont(family, nullptr, height, escapement, weight, italic, underline);
}

void kuFont::CreateByName(const char* faceName, int height, int escapement, int weight, int italic, int underline) {
    if (!FontDescription || !faceName) return;
    CreateFont(-1, faceName, height, escapement, weight, italic, underline);
}

void kuFont::Delete() { TakeFontOff(); }

void kuFont::SetColor(plat::ColorRef text, plat::ColorRef back, int transparent) {
    TextColor = text;
    BackColor = back;
    g_transparent = transparent != 0;
    ApplyColors();
}

void kuFont::TextOut(int x, int y, const char* text) {
    if (!TextDCSurface || !text) return;
    TextDC.TextOut(x, y, text, static_cast<int>(std::strlen(text)));
}

int kuFont::DrawTextBox(int left, int top, int right, int bottom, const char* text, int alignment) {
    // An alignment outside 0 to 2 comes back unchanged without drawing; 1 centres the text and 2
    // aligns it right.
    if (alignment < 0 || alignment > 2) return alignment;
    if (!TextDCSurface || !text) return 0;
    uint32_t format = plat::DT_NOPREFIX | plat::DT_WORDBREAK;
    if (alignment == 1) format |= plat::DT_CENTER;
    if (alignment == 2) format |= plat::DT_RIGHT;
    plat::Rect r{left, top, right, bottom};
    return TextDC.DrawText(text, -1, r, format);
}

int kuFont::MeasureTextBox(int left, int top, int right, int bottom, const char* text) {
    if (!TextDCSurface || !text) return 0;
    plat::Rect r{left, top, right, bottom};
    // Measures only: the rectangle DrawText computes stays in the local r, and DrawText's result
    // is returned.
    return TextDC.DrawText(text, -1, r, plat::DT_NOPREFIX | plat::DT_CALCRECT | plat::DT_WORDBREAK);
}

void kuFont::Print(int left, int top, int right, int bottom, const char* text, int flags) {
    // The font comes off the back buffer so the single context can be taken on FontSprite's
    // surface.
    TakeFontOff();
    kuDraw::ClearObject(FontSprite);
    if (text && FontDescription && kuFontDetail::TakeDc(LayerSurface(FontSprite))) {
        kuFontDetail::SelectNewFont();
        // Glyphs go onto the cleared sprite with no background, whatever SetColor asked;
        // PutFontOnBackBuffer applies the asked mode again afterwards.
        TextDC.SetBkMode(plat::BackgroundMode::Transparent);
        kuFontDetail::RaiseDarkColors();
        kuFontDetail::StartCharRects(left, top);
        LayOut(left, top, right, bottom, text, flags);
        TakeFontOff();
        // Prepare clears ShowTextFlag so the text stays on the sprite for Reveal to show.
        if (ShowTextFlag == 1) ShowBox();
    } else {
        // Without text, font description or surface, the cell table is still reset, so Reveal
        // finds no cells.
        kuFontDetail::StartCharRects(left, top);
    }
    PutFontOnBackBuffer();
    RevealCount = 0;
    RevealTimer = 0;
    ShowTextFlag = 1;
}

void kuFont::Prepare(int left, int top, int right, int bottom, const char* text, int flags) {
    ShowTextFlag = 0;
    Print(left, top, right, bottom, text, flags);
}

int kuFont::Reveal(float secondsPerCharacter) {
    // A time of 0, or a count already past every cell, shows the whole box and marks it done.
    // Example: three characters give CharRectCount 4; counts 2, 3 and 4 show one, two and three
    // cells, and at 5 the box is shown and 1 returned.
    if (secondsPerCharacter == 0 || RevealCount > CharRectCount) {
        ShowBox();
        RevealCount = CharRectCount + 1;
    } else {
        const int shown = std::min(RevealCount, CharRectCount);
        // Each call redraws every cell shown so far, not only the newest.
        for (int i = 1; i < shown; ++i) {
            const plat::Rect& cell = CharRectTable[i];
            kuDraw::KeyBlt(cell.left, cell.top, FontSprite, cell.left, cell.top, cell.right, cell.bottom);
        }
    }
    if (RevealCount > CharRectCount) return 1;
    // FrameSeconds is added after drawing; the count grows by at most one a call and the timer
    // restarts at 0.
    RevealTimer += FrameSeconds;
    if (RevealTimer >= secondsPerCharacter) {
        ++RevealCount;
        RevealTimer = 0;
    }
    return 0;
}

void kuFont::ShowFps() {
    const uint32_t now = plat::TimeGetTime();
    // The signed difference stays right when the millisecond clock wraps past the window end.
    if (static_cast<int32_t>(now - FpsWindowEnd) >= 0) {
        // Frames in a 2000 ms window, halved to frames per second; a zero rate never becomes the
        // minimum.
        FpsRate = static_cast<float>(FpsFrameCount) / 2.0f;
        if (FpsRate > FpsMax) FpsMax = FpsRate;
        if (FpsRate > 0 && FpsRate < FpsMin) FpsMin = FpsRate;
        FpsWindowEnd = now + 2000;
        FpsFrameCount = 0;
    }
    if (FpsFrameCount < 999) ++FpsFrameCount;
    char line[64];
    std::snprintf(line, sizeof line, "%3.1f fps ( max %3.1f / min %3.1f )", FpsRate, FpsMax, FpsMin);
    DebugText(0, 0, line);
}

void kuFont::DebugText(int x, int y, const char* text) {
    // Family 1 at height 12, white on navy with an opaque background. The font is deleted
    // afterwards, so a font created before is no longer selected and the colours stay changed.
    Create(1, 12, 0, 0, 0, 0);
    SetColor(plat::Rgb(255, 255, 255), plat::Rgb(0, 0, 128), 0);
    TextOut(x, y, text);
    Delete();
}

void kuFont::DebugPrint(int x, int y, const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    // A longer result is cut at the buffer.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    DebugText(x, y, text);
}
