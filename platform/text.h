// Fonts and text for the GDI-style drawing: typeface enumeration, fonts made from a LOGFONT-style
// description, and text output, extents and boxed text of Shift-JIS (code page 932) strings, and
// boxed text of UTF-8 ones, on a surface's device context. Glyphs are drawn in one colour: a pixel
// is either covered or not.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/encoding.h"  // the texts are Shift-JIS, or UTF-8 where said
#include "platform/gdi.h"
#include "platform/types.h"

namespace plat {

constexpr int LF_FACESIZE = 32;  // face name field, NUL included

enum : uint8_t { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SHIFTJIS_CHARSET = 128 };
enum : int32_t { FW_DONTCARE = 0, FW_NORMAL = 400, FW_BOLD = 700 };

// The description a font is made from. height > 0 asks for that cell height (ascent + descent),
// height < 0 for that character (em) height, 0 for the default. width, escapement and orientation
// are kept but not applied: glyphs keep their own proportions and text runs left to right.
struct LogFont {
    int32_t height;
    int32_t width;
    int32_t escapement;   // tenths of a degree
    int32_t orientation;
    int32_t weight;       // 0 (default, normal), 100 to 900
    uint8_t italic;
    uint8_t underline;
    uint8_t strikeOut;
    uint8_t charSet;
    uint8_t outPrecision;
    uint8_t clipPrecision;
    uint8_t quality;
    uint8_t pitchAndFamily;
    char faceName[LF_FACESIZE];  // Shift-JIS
};
static_assert(sizeof(LogFont) == 60);

// Calls proc once for each installed typeface (name in Shift-JIS, at most LF_FACESIZE - 1 bytes,
// and its character set), until proc returns 0. The two standard Japanese faces "標準明朝" and
// "標準ゴシック" come first: they stand for the installed serif and sans-serif faces with Japanese
// glyphs. Returns the last value proc returned (1 when there was no face).
using EnumFontsProc = int (*)(const LogFont& font, void* context);
int EnumFonts(EnumFontsProc proc, void* context);

// A font made from a description. Fonts of equal descriptions share one realisation, kept a
// while after deletion, so a font created and deleted every frame costs no file reading.
class Font;
// Null when no typeface at all can be found or loaded.
Font* CreateFontIndirect(const LogFont& description);
void DeleteFont(Font* font);
// The file the font's glyphs come from.
const char* FontFile(const Font* font);

struct Size {
    int32_t cx = 0, cy = 0;
};

// DrawText formats that the boxes use.
enum : uint32_t {
    DT_LEFT = 0x0000,
    DT_CENTER = 0x0001,
    DT_RIGHT = 0x0002,
    DT_WORDBREAK = 0x0010,
    DT_CALCRECT = 0x0400,
    DT_NOPREFIX = 0x0800,
    DT_EDITCONTROL = 0x2000,  // with DT_WORDBREAK, a word wider than the box breaks where the line is full
};

// One line of boxed text: the bytes [begin, end) of the text it shows, and their width in pixels.
struct TextLine {
    int begin = 0, end = 0;
    int64_t width = 0;
};

// The text side of a device context: the selected font, the text and background colours and the
// background mode, with GDI's defaults (the stock font, black on white, opaque) whenever it is
// attached to a freshly taken device context. Output is clipped to the surface.
class TextDc {
public:
    TextDc() = default;
    explicit TextDc(Dc* dc) { Attach(dc); }
    void Attach(Dc* dc);
    void Detach() { Attach(nullptr); }
    Dc* Target() const { return dc_; }

    // Returns the font selected before (null for the stock font).
    Font* SelectFont(Font* font);
    Font* CurrentFont() const { return font_; }
    ColorRef SetTextColor(ColorRef color);
    ColorRef SetBkColor(ColorRef color);
    BackgroundMode SetBkMode(BackgroundMode mode);
    ColorRef TextColor() const { return textColor_; }
    ColorRef BkColor() const { return bkColor_; }
    BackgroundMode BkMode() const { return bkMode_; }

    // The first `length` bytes of text (stopping early at a NUL) with the top-left of their cell
    // at (x, y). Opaque mode fills the cells with the background colour first. A lead byte with
    // no trail byte left is shown as the font's missing-glyph sign.
    bool TextOut(int x, int y, const char* text, int length);
    // Width: the sum of the advances; height: the font's cell height.
    bool GetTextExtentPoint32(const char* text, int length, Size& size) const;
    // Boxed text; length -1 takes the text up to its NUL. Returns the height of the text; with
    // DT_CALCRECT draws nothing and sets rect to the text's extent (bottom, and right where the
    // widest line needs more). Output is clipped to rect. '&' has no meaning (always DT_NOPREFIX).
    int DrawText(const char* text, int length, Rect& rect, uint32_t format);
    // The same for a UTF-8 text, shown as it is: a line may also break around ideographs and kana
    // and after a '/' (a file's path), and a byte that starts no character is shown as U+FFFD.
    int DrawTextUtf8(const char* text, int length, Rect& rect, uint32_t format);
    // The lines DrawTextUtf8 shows the text in, in a box `width` pixels wide, top to bottom.
    std::vector<TextLine> LinesUtf8(const char* text, int length, int width, uint32_t format) const;

private:
    Dc* dc_ = nullptr;
    Font* font_ = nullptr;
    ColorRef textColor_ = 0;
    ColorRef bkColor_ = 0xFFFFFF;
    BackgroundMode bkMode_ = BackgroundMode::Opaque;
};

}  // namespace plat
