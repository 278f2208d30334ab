/*
 * Lays out and draws text for the engine's drawing contexts, using faces that fontconfig finds and
 * FreeType renders into one-colour glyphs. CreateFontIndirect matches a LogFont description to an
 * installed outline face, sizes it the way GDI does and keeps it in a shared cache counted by
 * references. DeleteFont releases a reference and trims the fonts nobody holds, oldest first.
 * TextDc holds the selected font and colours and draws code-page text (TextOut, DrawText) or UTF-8
 * text (DrawTextUtf8, LinesUtf8). Both encodings share one template path, ForEachLine to NextLine
 * to DrawRun, and differ only in how they step, break and pick glyphs.
 */
#include "platform/text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/encoding.h"

namespace plat {

// ---- The two encodings, as lines are broken and glyphs drawn -------------------------------------

struct Glyph;

namespace {

// No character: drawn as the font's missing-glyph sign.
constexpr char32_t MissingGlyph = NoCharacter;

// The two encodings text comes in: the engine's code page, and UTF-8 for what comes from outside
// the program (a file's name) and is shown as it is. `Solid` says whether a line may break before
// and after the character, as it may around the ideographs and kana of a text without spaces;
// `BreaksAfter` whether it may break after it.
struct ShiftJisText {
    static CharStep Next(const char* text, int i, int length) { return NextShiftJis(text, i, length); }
    // Any double-byte character counts as solid, whatever it is, so a Shift-JIS line may break
    // between any two of them, while single-byte text breaks only at spaces and line ends.
    static bool Solid(const CharStep& step) { return step.bytes == 2; }
    static bool BreaksAfter(const CharStep&) { return false; }
    static const Glyph& GlyphOf(Font& font, char32_t code);
};

struct Utf8Text {
    static CharStep Next(const char* text, int i, int length) { return NextUtf8(text, i, length); }
    static const Glyph& GlyphOf(Font& font, char32_t code);
    static bool Solid(const CharStep& step) {
        const char32_t c = step.code;
        // Example: U+3042, a hiragana letter, lies in 0x2E80..0xD7FF below 0xA4D0, so it is solid;
        // U+A500 falls in the excluded gap 0xA4D0..0xABFF, so it is not.
        return (c >= 0x2E80 && c <= 0xD7FF && (c < 0xA4D0 || c >= 0xAC00)) ||  // CJK, kana, Hangul
               (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||  // their compatibility forms
               (c >= 0xFF01 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ||  // full-width forms
               (c >= 0x20000 && c <= 0x3FFFF);                                  // the rarer ideographs
    }
    // A file's path breaks after each folder's name, so that a long one shows whole, its file's
    // name included.
    static bool BreaksAfter(const CharStep& step) { return step.code == U'/'; }
};

// The faces every Japanese system has, standing for the installed faces of their kind.
// "標準明朝"
const char* const StandardSerif = "\x95\x57\x8F\x80\x96\xBE\x92\xA9";
// "標準ゴシック"
const char* const StandardSans = "\x95\x57\x8F\x80\x83\x53\x83\x56\x83\x62\x83\x4E";

}  // namespace

// ---- Typefaces -----------------------------------------------------------------------------------

namespace {

// Fontconfig is set up on the first call only. A failure is remembered too, so every later call
// returns false without trying again, and every fontconfig-based lookup then finds nothing.
bool FontconfigReady() {
    // The library's configuration and caches are given back at exit, so leak checkers see none.
    static const bool ready = [] {
        if (FcInit() != FcTrue) return false;
        std::atexit(FcFini);
        return true;
    }();
    return ready;
}

// One FreeType library for the process, made on first use. It stays null if initialisation failed,
// which Realise and FallbackFor check before opening any face.
FT_Library FreeType() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return library;
}

}  // namespace

// Hands proc one LogFont per outline family and returns proc's last result. A zero from proc stops
// the listing and is returned, and with no families at all the result is 1. Families whose names
// give an empty string in the code page are left out.
int EnumFonts(EnumFontsProc proc, void* context) {
    struct Face {
        std::string name;
        uint8_t charSet;
    };
    std::vector<Face> faces;
    if (FontconfigReady()) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_LANG, nullptr);
        FcFontSet* set = FcFontList(nullptr, pattern, objects);
        if (set) {
            for (int i = 0; i < set->nfont; ++i) {
                FcChar8* family = nullptr;
                if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
                std::string name = Utf8ToShiftJis(reinterpret_cast<const char*>(family));
                if (name.empty()) continue;
                // The name is compared as it fits the LogFont's face field, so families are merged
                // by what the field can carry.
                char field[LF_FACESIZE];
                CopyShiftJis(field, sizeof field, name.c_str());
                FcLangSet* langs = nullptr;
                // A family listed by several of its fonts (one per style) counts as Japanese if
                // any of them covers "ja"; the else branch upgrades an entry found earlier.
                const bool japanese = FcPatternGetLangSet(set->fonts[i], FC_LANG, 0, &langs) == FcResultMatch &&
                                      FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
                const uint8_t charSet = japanese ? SHIFTJIS_CHARSET : ANSI_CHARSET;
                auto same = std::find_if(faces.begin(), faces.end(), [&](const Face& f) { return f.name == field; });
                if (same == faces.end())
                    faces.push_back({field, charSet});
                else if (japanese)
                    same->charSet = SHIFTJIS_CHARSET;
            }
            FcFontSetDestroy(set);
        }
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
    }
    // Sorted by the bytes of the code-page names, then the two standard names are put first, but
    // only when some family was found, so a system without outline fonts lists nothing at all.
    std::sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.name < b.name; });
    if (!faces.empty()) {
        faces.insert(faces.begin(), {{StandardSerif, SHIFTJIS_CHARSET}, {StandardSans, SHIFTJIS_CHARSET}});
    }

    int result = 1;
    for (const Face& face : faces) {
        LogFont font{};
        font.weight = FW_NORMAL;
        font.charSet = face.charSet;
        CopyShiftJis(font.faceName, sizeof font.faceName, face.name.c_str());
        result = proc(font, context);
        if (result == 0) break;
    }
    return result;
}

// ---- Fonts ---------------------------------------------------------------------------------------

struct Glyph {
    // Advance, position and size are in whole pixels. The advance is rounded from FreeType's 26.6
    // value, for example 600/64 = 9.375 gives (600+32)>>6 = 9.
    int advance = 0;
    int left = 0, top = 0;  // bitmap origin from the pen position on the baseline (top upwards)
    int width = 0, rows = 0;
    std::vector<uint8_t> covered;  // width * rows, 1 where the glyph covers the pixel
};

// One realised font: a cached FreeType face sized for its description, plus glyphs cached per
// character. The cache in FontCache owns it, and callers hold plain pointers that stay valid until
// DeleteFont evicts it.
class Font {
public:
    // The cache key; CreateFontIndirect compares it with SameDescription.
    LogFont description{};
    // Callers of CreateFontIndirect that have not yet called DeleteFont; at zero the font may be
    // evicted.
    int references = 0;
    // The value of g_useCounter when the font was last handed out; the smallest one among the
    // unused fonts is evicted first.
    uint64_t lastUse = 0;
    FT_Face face = nullptr;
    std::string file;
    int ascent = 0;
    int cellHeight = 0;
    // Set by OpenFace when the matched face is lighter or more upright than asked; GlyphOf then
    // emboldens or slants each outline.
    bool emboldenSynthetic = false;
    bool slantSynthetic = false;
    int underlineOffset = 0;  // rows below the baseline
    int strokeThickness = 1;
    // For text shown as it is (UTF-8): the faces fontconfig picked, at this font's size, for
    // characters this face lacks, and which one draws each such character (null: this face, with its
    // missing-glyph sign when no installed face has it).
    std::vector<std::unique_ptr<Font>> fallbacks;
    // A null entry is kept as well, so a character that no face has is looked up in fontconfig
    // only once per font.
    std::unordered_map<char32_t, Font*> fallbackFor;

    ~Font() {
        if (face) FT_Done_Face(face);
    }

    // Returns a reference into glyphs_, which stays valid while the font lives, since an
    // unordered_map never moves its elements. A glyph that fails to load or render stays cached
    // empty (and without an advance if loading failed), so it draws nothing and is not retried.
    const Glyph& GlyphOf(char32_t code) {
        auto found = glyphs_.find(code);
        if (found != glyphs_.end()) return found->second;
        Glyph& g = glyphs_[code];
        // Index 0 is the face's missing-glyph sign; FT_Get_Char_Index also gives 0 for a character
        // the face lacks, so both draw the same sign.
        const FT_UInt index = code == MissingGlyph ? 0 : FT_Get_Char_Index(face, code);
        FT_Int32 flags = FT_LOAD_TARGET_MONO;
        // Synthetic styles act on the outline, so embedded bitmaps, which have none, are skipped.
        if (emboldenSynthetic || slantSynthetic) flags |= FT_LOAD_NO_BITMAP;
        if (FT_Load_Glyph(face, index, flags) != 0) return g;
        FT_GlyphSlot slot = face->glyph;
        if (slantSynthetic) FT_GlyphSlot_Oblique(slot);
        if (emboldenSynthetic) FT_GlyphSlot_Embolden(slot);
        g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return g;
        const FT_Bitmap& bm = slot->bitmap;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = static_cast<int>(bm.width);
        g.rows = static_cast<int>(bm.rows);
        g.covered.assign(static_cast<size_t>(g.width) * g.rows, 0);
        for (int y = 0; y < g.rows; ++y) {
            const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
            for (int x = 0; x < g.width; ++x) {
                bool on = false;
                // In mono bitmaps each byte holds eight pixels, the leftmost in the top bit: x =
                // 10 reads byte 1, bit 5.
                if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                    on = (row[x >> 3] >> (7 - (x & 7))) & 1;
                else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
                    on = row[x] * 2 >= bm.num_grays;  // one colour: half coverage or more
                g.covered[static_cast<size_t>(y) * g.width + x] = on ? 1 : 0;
            }
        }
        return g;
    }

private:
    std::unordered_map<char32_t, Glyph> glyphs_;
};

namespace {

constexpr int DefaultCellHeight = 16;
// How many fonts with no references stay cached for reuse before DeleteFont evicts the oldest.
constexpr size_t KeptUnusedFonts = 8;

// The fonts are held through unique_ptr, so their addresses survive the vector growing or erasing
// others.
std::vector<std::unique_ptr<Font>>& FontCache() {
    static std::vector<std::unique_ptr<Font>> cache;
    return cache;
}

uint64_t g_useCounter = 0;

// Every field the realised font depends on, faceName compared only up to the field's size, since
// it may lack a terminating zero there.
bool SameDescription(const LogFont& a, const LogFont& b) {
    return a.height == b.height && a.width == b.width && a.escapement == b.escapement &&
           a.orientation == b.orientation && a.weight == b.weight && a.italic == b.italic &&
           a.underline == b.underline && a.strikeOut == b.strikeOut && a.charSet == b.charSet &&
           std::strncmp(a.faceName, b.faceName, LF_FACESIZE) == 0;
}

struct Match {
    std::string file;
    int index = 0;
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    bool embolden = false;  // the configuration asks for synthetic bold
    bool sheared = false;   // ... or a synthetic slant
};

// The best match for the pattern, which it takes; with `code`, only a face that has that character.
bool FoundFace(FcPattern* p, char32_t code, Match& out) {
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, p, &result);
    FcPatternDestroy(p);
    if (!found) return false;
    if (code != 0) {
        FcCharSet* has = nullptr;
        FcBool outline = FcFalse;
        if (FcPatternGetCharSet(found, FC_CHARSET, 0, &has) != FcResultMatch || !FcCharSetHasChar(has, code) ||
            FcPatternGetBool(found, FC_OUTLINE, 0, &outline) != FcResultMatch || outline != FcTrue) {
            FcPatternDestroy(found);
            return false;
        }
    }
    FcChar8* file = nullptr;
    bool ok = FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch;
    if (ok) {
        out.file = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(found, FC_INDEX, 0, &out.index);
        FcPatternGetInteger(found, FC_WEIGHT, 0, &out.weight);
        FcPatternGetInteger(found, FC_SLANT, 0, &out.slant);
        FcBool embolden = FcFalse;
        if (FcPatternGetBool(found, FC_EMBOLDEN, 0, &embolden) == FcResultMatch) out.embolden = embolden == FcTrue;
        FcMatrix* matrix = nullptr;
        if (FcPatternGetMatrix(found, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix) out.sheared = matrix->xy != 0;
    }
    FcPatternDestroy(found);
    return ok;
}

// The weight and slant the description asks for, in an outline face.
void AddStyle(FcPattern* p, const LogFont& d) {
    // A weight of zero or less means FW_NORMAL and anything above 1000 is capped;
    // FcWeightFromOpenType maps the OpenType scale (400 regular, 700 bold) onto fontconfig's.
    const int weight = d.weight <= 0 ? FW_NORMAL : std::min(d.weight, 1000);
    FcPatternAddInteger(p, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(p, FC_SLANT, d.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(p, FC_OUTLINE, FcTrue);
}

// The two standard names become the generic families and an empty name becomes sans-serif; any
// other name is asked for by its UTF-8 spelling. anyFace, Realise's second attempt, asks for
// sans-serif whatever the name. Adding "ja" makes fontconfig prefer a face that covers Japanese.
bool MatchFace(const LogFont& d, bool anyFace, Match& out) {
    if (!FontconfigReady()) return false;
    FcPattern* p = FcPatternCreate();
    char name[LF_FACESIZE];
    CopyShiftJis(name, sizeof name, d.faceName);
    const bool serif = std::strcmp(name, StandardSerif) == 0;
    const bool sans = std::strcmp(name, StandardSans) == 0;
    std::string family = serif ? "serif" : sans || name[0] == '\0' ? "sans-serif" : ShiftJisToUtf8(name);
    if (anyFace) family = "sans-serif";
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (serif || sans || d.charSet == SHIFTJIS_CHARSET)
        FcPatternAddString(p, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    AddStyle(p, d);
    return FoundFace(p, 0, out);
}

// The face fontconfig picks for one character, in the style the description asks for; false when no
// installed outline face has that character.
bool MatchFaceFor(const LogFont& d, char32_t code, Match& out) {
    if (!FontconfigReady()) return false;
    FcPattern* p = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, code);
    FcPatternAddCharSet(p, FC_CHARSET, wanted);
    FcCharSetDestroy(wanted);
    char name[LF_FACESIZE];
    CopyShiftJis(name, sizeof name, d.faceName);
    const bool serif = std::strcmp(name, StandardSerif) == 0;
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(serif ? "serif" : "sans-serif"));
    AddStyle(p, d);
    return FoundFace(p, code, out);
}


// Sizes the face the way GDI does: a positive height is the cell (the Windows ascent plus
// descent), a negative one the em.
bool SizeFace(Font& f, int32_t height) {
    FT_Face face = f.face;
    if (!FT_IS_SCALABLE(face)) {
        if (face->num_fixed_sizes <= 0) return false;
        const int want = height == 0 ? DefaultCellHeight : std::abs(height);
        int best = 0;
        for (int i = 1; i < face->num_fixed_sizes; ++i)
            if (std::abs(face->available_sizes[i].height - want) < std::abs(face->available_sizes[best].height - want))
                best = i;
        if (FT_Select_Size(face, best) != 0) return false;
        f.ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
        f.cellHeight = static_cast<int>((face->size->metrics.height + 63) >> 6);
        return true;
    }
    double units = 0, unitAscent = 0;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // A version of 0xFFFF is how FreeType marks a face without an OS/2 table.
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        units = os2->usWinAscent + os2->usWinDescent;
        unitAscent = os2->usWinAscent;
    } else if (face->ascender - face->descender > 0) {
        units = face->ascender - face->descender;
        unitAscent = face->ascender;
    } else {
        units = face->units_per_EM;
        // Without usable metrics the whole em is the cell and 80% of it lies above the baseline.
        unitAscent = face->units_per_EM * 0.8;
    }
    const int32_t asked = height == 0 ? DefaultCellHeight : height;
    double em;  // pixels per em
    // Example: height 24 with 1000 units per em and a Windows ascent plus descent of 1200 gives a
    // 20-pixel em and a 24-row cell. Height -16 with the same face gives a 16-pixel em and a cell
    // of round(1200 * 16 / 1000) = 19 rows.
    if (asked > 0) {
        em = static_cast<double>(asked) * face->units_per_EM / units;
        f.cellHeight = asked;
    } else {
        em = -static_cast<double>(asked);
        f.cellHeight = static_cast<int>(std::lround(units * em / face->units_per_EM));
    }
    // The clamp comes after the cell height is set, so the cell keeps the asked height even when
    // the em is clamped.
    em = std::clamp(em, 1.0, 4096.0);
    const auto size26 = static_cast<FT_F26Dot6>(std::lround(em * 64));
    // At 72 dots per inch one point is one pixel, so the 26.6 size is the em in pixels.
    if (FT_Set_Char_Size(face, 0, size26, 72, 72) != 0) return false;
    const double scale = em / face->units_per_EM;
    f.ascent = static_cast<int>(std::lround(unitAscent * scale));
    // underline_position is negative below the baseline in font units, so negating it gives rows
    // below; each value is at least one row.
    f.underlineOffset = std::max(1, static_cast<int>(std::lround(-face->underline_position * scale)));
    f.strokeThickness = std::max(1, static_cast<int>(std::lround(face->underline_thickness * scale)));
    return true;
}

// f.face is reset to null on a failed open so that ~Font does not free it; a face that opens but
// cannot be sized is freed when the caller drops the Font. Synthetic bold needs a weight of 600 or
// more, together with either the configuration's request or a face lighter than demibold: 700 on a
// regular face emboldens. Synthetic slant needs italic, together with either a roman face or a
// sheared configuration.
bool OpenFace(Font& f, const Match& m, const LogFont& d) {
    if (FT_New_Face(FreeType(), m.file.c_str(), m.index, &f.face) != 0) {
        f.face = nullptr;
        return false;
    }
    f.file = m.file;
    const int weight = d.weight <= 0 ? FW_NORMAL : d.weight;
    f.emboldenSynthetic = weight >= 600 && (m.embolden || m.weight < FC_WEIGHT_DEMIBOLD);
    f.slantSynthetic = d.italic && (m.sheared || m.slant == FC_SLANT_ROMAN);
    return SizeFace(f, d.height);
}

// First the described face, then any sans-serif one, so a name no installed face has still gives a
// font. A match FreeType cannot open or size moves on to the next attempt.
std::unique_ptr<Font> Realise(const LogFont& d) {
    if (!FreeType()) return nullptr;
    for (int attempt = 0; attempt < 2; ++attempt) {
        Match m;
        if (!MatchFace(d, attempt == 1, m)) continue;
        auto f = std::make_unique<Font>();
        if (OpenFace(*f, m, d)) return f;
    }
    return nullptr;
}

// A fallback already opened for this font is reused when it has the character. Otherwise
// fontconfig is asked, and its pick is refused when it is the font's own face or an existing
// fallback, both already known to lack it. A new fallback is opened with the font's description,
// so it has the same size and style, and it lives as long as the font.
Font* FallbackFor(Font& font, char32_t code) {
    for (auto& f : font.fallbacks)
        if (FT_Get_Char_Index(f->face, code) != 0) return f.get();
    Match m;
    if (!FreeType() || !MatchFaceFor(font.description, code, m)) return nullptr;
    // The font's own face, or a picked one that FreeType finds lacking after all: no better one.
    if (m.file == font.file && m.index == font.face->face_index) return nullptr;
    for (auto& f : font.fallbacks)
        if (m.file == f->file && m.index == f->face->face_index) return nullptr;
    auto f = std::make_unique<Font>();
    if (!OpenFace(*f, m, font.description) || FT_Get_Char_Index(f->face, code) == 0) return nullptr;
    f->description = font.description;
    font.fallbacks.push_back(std::move(f));
    return font.fallbacks.back().get();
}

// The glyph of a character shown as it is: the font's own or, when its face lacks the character,
// that of a face fontconfig picks for it, at the same size and on the same baseline.
const Glyph& ShownGlyph(Font& font, char32_t code) {
    auto known = font.fallbackFor.find(code);
    if (known == font.fallbackFor.end()) {
        Font* from = nullptr;
        if (code != MissingGlyph && FT_Get_Char_Index(font.face, code) == 0) from = FallbackFor(font, code);
        known = font.fallbackFor.emplace(code, from).first;
    }
    return known->second ? known->second->GlyphOf(code) : font.GlyphOf(code);
}

}  // namespace

// The face name is copied into the key the same way as stored names, so equal descriptions always
// meet in the cache. A hit shares the existing font and adds a reference. A failure returns null
// and caches nothing, so the same description is tried again on the next call.
Font* CreateFontIndirect(const LogFont& description) {
    LogFont key = description;
    CopyShiftJis(key.faceName, sizeof key.faceName, description.faceName);
    auto& cache = FontCache();
    for (auto& f : cache) {
        if (SameDescription(f->description, key)) {
            ++f->references;
            f->lastUse = ++g_useCounter;
            return f.get();
        }
    }
    std::unique_ptr<Font> made = Realise(key);
    if (!made) return nullptr;
    made->description = key;
    made->references = 1;
    made->lastUse = ++g_useCounter;
    cache.push_back(std::move(made));
    return cache.back().get();
}

// References never drop below zero, and a font at zero stays cached for reuse. Once more than
// KeptUnusedFonts have none, the least recently handed out are erased, along with their faces,
// fallbacks and glyphs: with nine unused, the one with the smallest lastUse goes. Pointers and
// glyph references to an erased font are then invalid.
void DeleteFont(Font* font) {
    if (!font) return;
    auto& cache = FontCache();
    if (font->references > 0) --font->references;
    size_t unused = 0;
    for (auto& f : cache)
        if (f->references == 0) ++unused;
    while (unused > KeptUnusedFonts) {
        auto oldest = cache.end();
        for (auto it = cache.begin(); it != cache.end(); ++it)
            if ((*it)->references == 0 && (oldest == cache.end() || (*it)->lastUse < (*oldest)->lastUse)) oldest = it;
        cache.erase(oldest);
        --unused;
    }
}

// An empty string for a null font.
const char* FontFile(const Font* font) { return font ? font->file.c_str() : ""; }

// ---- Text output ---------------------------------------------------------------------------------

namespace {

// The engine's own texts keep to the font's face, as they always looked.
const Glyph& ShiftJisText::GlyphOf(Font& font, char32_t code) { return font.GlyphOf(code); }
// UTF-8 text may draw a character from a fallback face.
const Glyph& Utf8Text::GlyphOf(Font& font, char32_t code) { return ShownGlyph(font, code); }

// A bold Japanese font with a 16-row cell in the default sans-serif face, used whenever no font is
// selected. It is made once and its reference is never given back, so the cache never evicts it; a
// failure stays null for good.
Font* StockFont() {
    static Font* stock = [] {
        LogFont d{};
        d.height = DefaultCellHeight;
        d.weight = FW_BOLD;
        d.charSet = SHIFTJIS_CHARSET;
        return CreateFontIndirect(d);
    }();
    return stock;
}

// 64-bit edges, so a position plus a width or height cannot overflow.
struct ClipBox {
    int64_t left, top, right, bottom;  // right and bottom exclusive
};

ClipBox SurfaceBox(const Surface& s) { return {0, 0, s.Width(), s.Height()}; }

ClipBox Intersect(const ClipBox& a, const ClipBox& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// The box is cut to the clip first, so nothing is written outside it; an empty or inverted box
// writes nothing.
void FillBox(Surface& s, const ClipBox& clip, int64_t l, int64_t t, int64_t r, int64_t b, uint32_t pixel) {
    l = std::max(l, clip.left);
    t = std::max(t, clip.top);
    r = std::min(r, clip.right);
    b = std::min(b, clip.bottom);
    for (int64_t y = t; y < b; ++y)
        for (int64_t x = l; x < r; ++x) s.SetPixelAt(static_cast<int>(x), static_cast<int>(y), pixel);
}

// The sum of the advances up to `length` bytes or a zero byte, whichever comes first.
template <class Text>
int64_t RunWidth(Font& font, const char* text, int length) {
    int64_t w = 0;
    for (int i = 0; i < length && text[i] != '\0';) {
        const CharStep step = Text::Next(text, i, length);
        w += Text::GlyphOf(font, step.code).advance;
        i += step.bytes;
    }
    return w;
}

// One line of text with its cell's top-left at (x, y), clipped to `clip` (inside the surface).
template <class Text>
void DrawRun(Surface& s, Font& font, const ClipBox& clip, int64_t x, int64_t y, const char* text, int length,
             ColorRef textColor, ColorRef bkColor, BackgroundMode mode) {
    // The background covers the whole run, the full cell high, before any glyph is drawn on it.
    if (clip.left >= clip.right || clip.top >= clip.bottom) return;
    const PixelFormat& format = s.Format();
    const uint32_t ink = ColorToPixel(format, textColor);
    if (mode == BackgroundMode::Opaque)
        FillBox(s, clip, x, y, x + RunWidth<Text>(font, text, length), y + font.cellHeight,
                ColorToPixel(format, bkColor));
    const int64_t baseline = y + font.ascent;
    const int64_t start = x;
    for (int i = 0; i < length && text[i] != '\0';) {
        const CharStep step = Text::Next(text, i, length);
        i += step.bytes;
        const Glyph& g = Text::GlyphOf(font, step.code);
        // Example: a cell at y = 100 with ascent 14 has its baseline at 114, so a glyph with top
        // 12 begins on row 102.
        const int64_t gx = x + g.left, gy = baseline - g.top;
        x += g.advance;
        if (gx >= clip.right || gx + g.width <= clip.left || gy >= clip.bottom || gy + g.rows <= clip.top) {
            // Glyphs wholly outside the clip are skipped. The loop ends once the pen has passed
            // the clip's right edge and the glyph just skipped starts at or right of its pen.
            // Since x then lies past that edge, the lines drawn below still reach it.
            if (x >= clip.right && g.left >= 0) break;
            continue;
        }
        const int64_t y0 = std::max<int64_t>(0, clip.top - gy), y1 = std::min<int64_t>(g.rows, clip.bottom - gy);
        const int64_t x0 = std::max<int64_t>(0, clip.left - gx), x1 = std::min<int64_t>(g.width, clip.right - gx);
        for (int64_t row = y0; row < y1; ++row) {
            const uint8_t* cover = g.covered.data() + row * g.width;
            for (int64_t col = x0; col < x1; ++col)
                if (cover[col]) s.SetPixelAt(static_cast<int>(gx + col), static_cast<int>(gy + row), ink);
        }
    }
    const LogFont& d = font.description;
    if (d.underline) {
        const int64_t top = baseline + font.underlineOffset;
        FillBox(s, clip, start, top, x, top + font.strokeThickness, ink);
    }
    if (d.strikeOut) {
        // The strike-out runs a third of the ascent above the baseline, from the run's start to
        // where the pen stopped.
        const int64_t top = baseline - font.ascent / 3;
        FillBox(s, clip, start, top, x, top + font.strokeThickness, ink);
    }
}

}  // namespace

// Attaching resets the state: no font (so the stock one), black text, white background, opaque
// mode.
void TextDc::Attach(Dc* dc) {
    dc_ = dc;
    font_ = nullptr;
    textColor_ = 0;
    bkColor_ = 0xFFFFFF;
    bkMode_ = BackgroundMode::Opaque;
}

// Only the pointer changes hands; the font's reference count stays as it is.
Font* TextDc::SelectFont(Font* font) {
    Font* previous = font_;
    font_ = font;
    return previous;
}

ColorRef TextDc::SetTextColor(ColorRef color) { return std::exchange(textColor_, color); }
ColorRef TextDc::SetBkColor(ColorRef color) { return std::exchange(bkColor_, color); }
BackgroundMode TextDc::SetBkMode(BackgroundMode mode) { return std::exchange(bkMode_, mode); }

// Text is drawn from the byte count given, stopping early at a zero byte, clipped only to the
// surface.
bool TextDc::TextOut(int x, int y, const char* text, int length) {
    Font* font = font_ ? font_ : StockFont();
    if (!dc_ || !font || !text) return false;
    Surface& s = dc_->Target();
    DrawRun<ShiftJisText>(s, *font, SurfaceBox(s), x, y, text, length, textColor_, bkColor_, bkMode_);
    return true;
}

// Measures without a drawing context: the width is clamped to INT32_MAX and the height is one
// cell.
bool TextDc::GetTextExtentPoint32(const char* text, int length, Size& size) const {
    Font* font = font_ ? font_ : StockFont();
    size = {};
    if (!font || !text) return false;
    const int64_t w = RunWidth<ShiftJisText>(*font, text, length);
    size.cx = static_cast<int32_t>(std::min<int64_t>(w, INT32_MAX));
    size.cy = font->cellHeight;
    return true;
}

namespace {

// Usually `next` equals `end`. It is greater when a line break or a run of spaces separates the
// two lines, and those bytes belong to neither.
struct LineBreak {
    int end;    // first byte after the line's text
    int next;   // where the next line starts
    int64_t width;
};

// The next line from `pos`: up to a line break or, with DT_WORDBREAK, up to the last place where
// the line may break before it outgrows maxWidth (after spaces, before or after a solid character:
// double-byte, or an ideograph or kana; after a character the text breaks after). A word wider than
// the line stays whole, unless DT_EDITCONTROL breaks it where the line is full.
template <class Text>
LineBreak NextLine(Font& font, const char* text, int length, int pos, int64_t maxWidth, uint32_t format) {
    // Without DT_WORDBREAK only line ends break the text, and maxWidth is ignored.
    const bool wordBreak = (format & DT_WORDBREAK) != 0;
    const bool breakWords = wordBreak && (format & DT_EDITCONTROL) != 0;
    int64_t w = 0;
    LineBreak best{-1, -1, 0};
    int i = pos;
    while (i < length && text[i] != '\0') {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            int next = i + 1;
            // CR LF counts as one break. The line's width excludes the break, and a text that ends
            // with one gives no empty line after it.
            if (c == '\r' && next < length && text[next] == '\n') ++next;
            return {i, next, w};
        }
        // A run of spaces is a break point: the line would end before the run and the next start
        // after it. At the line's start the run is kept, and spaces never end a line by their
        // width.
        if (c == ' ') {
            int j = i;
            int64_t spaces = 0;
            while (j < length && text[j] == ' ') {
                spaces += Text::GlyphOf(font, U' ').advance;
                ++j;
            }
            if (i > pos) best = {i, j, w};
            w += spaces;
            i = j;
            continue;
        }
        const CharStep step = Text::Next(text, i, length);
        const bool wide = Text::Solid(step);
        // Breaking before a solid character: when it would overflow, best was just set here, so
        // the line ends right before it.
        if (wide && i > pos) best = {i, i, w};
        const int advance = Text::GlyphOf(font, step.code).advance;
        // The overflow test applies only past the line's first character, so every line takes at
        // least one character and ForEachLine always moves forward. Example with width 100,
        // letters 30 and a space 10: "ab cd" breaks at the space, since d would reach 130, giving
        // "ab" and then "cd".
        if (wordBreak && i > pos && w + advance > maxWidth) {
            if (best.end > pos) return best;
            if (breakWords) return {i, i, w};
        }
        w += advance;
        i += step.bytes;
        if (wide || Text::BreaksAfter(step)) best = {i, i, w};
    }
    return {i, i, w};
}

// Calls line(begin, break) for each line of the text in a box maxWidth wide, top to bottom.
template <class Text, class Line>
void ForEachLine(Font& font, const char* text, int length, int64_t maxWidth, uint32_t format, Line&& line) {
    // Each line starts where the previous one ended, `next` is always past `pos`, and the text
    // ends at `length` bytes or a zero byte.
    int pos = 0;
    while (pos < length && text[pos] != '\0') {
        const LineBreak next = NextLine<Text>(font, text, length, pos, maxWidth, format);
        line(pos, next);
        pos = next.next;
    }
}

// Returns the height of all lines, one cell each. With DT_CALCRECT it draws nothing and sets the
// rectangle's right and bottom to what the text needs. With word breaks the width never shrinks
// below the box but grows when a word is wider. A length below zero means the text runs up to its
// zero byte.
template <class Text>
int BoxedText(Dc* dc, Font* font, const char* text, int length, Rect& rect, uint32_t format, ColorRef textColor,
              ColorRef bkColor, BackgroundMode bkMode) {
    if (!font || !text) return 0;
    if (length < 0) length = static_cast<int>(std::strlen(text));
    const bool wordBreak = (format & DT_WORDBREAK) != 0;
    const bool calc = (format & DT_CALCRECT) != 0;
    const int64_t boxWidth = int64_t{rect.right} - rect.left;
    ClipBox clip{rect.left, rect.top, rect.right, rect.bottom};
    // Measuring needs no surface; drawing is clipped to both the rectangle and the surface.
    if (!calc && dc) clip = Intersect(clip, SurfaceBox(dc->Target()));

    int64_t y = rect.top, widest = 0;
    ForEachLine<Text>(*font, text, length, boxWidth, format, [&](int pos, const LineBreak& line) {
        widest = std::max(widest, line.width);
        if (!calc && dc) {
            int64_t x = rect.left;
            // Example: a 120-pixel line in a 200-pixel box starts 40 pixels in when centred and 80
            // when right-aligned. A line wider than the box starts left of it and is clipped.
            if (format & DT_CENTER)
                x = rect.left + (boxWidth - line.width) / 2;
            else if (format & DT_RIGHT)
                x = rect.right - line.width;
            DrawRun<Text>(dc->Target(), *font, clip, x, y, text + pos, line.end - pos, textColor, bkColor, bkMode);
        }
        y += font->cellHeight;
    });
    const int64_t height = y - rect.top;
    if (calc) {
        const int64_t right = wordBreak ? std::max<int64_t>(rect.right, rect.left + widest) : rect.left + widest;
        rect.right = static_cast<int32_t>(std::min<int64_t>(right, INT32_MAX));
        rect.bottom = static_cast<int32_t>(std::min<int64_t>(y, INT32_MAX));
    }
    return static_cast<int>(std::min<int64_t>(height, INT32_MAX));
}

}  // namespace

int TextDc::DrawText(const char* text, int length, Rect& rect, uint32_t format) {
    return BoxedText<ShiftJisText>(dc_, font_ ? font_ : StockFont(), text, length, rect, format, textColor_, bkColor_,
                                   bkMode_);
}

int TextDc::DrawTextUtf8(const char* text, int length, Rect& rect, uint32_t format) {
    return BoxedText<Utf8Text>(dc_, font_ ? font_ : StockFont(), text, length, rect, format, textColor_, bkColor_,
                               bkMode_);
}

// The byte range [begin, end) and width of each line as DrawTextUtf8 would break it, for callers
// that lay text out themselves; no drawing context is needed.
std::vector<TextLine> TextDc::LinesUtf8(const char* text, int length, int width, uint32_t format) const {
    std::vector<TextLine> lines;
    Font* font = font_ ? font_ : StockFont();
    if (!font || !text) return lines;
    if (length < 0) length = static_cast<int>(std::strlen(text));
    ForEachLine<Utf8Text>(*font, text, length, width, format,
                          [&](int pos, const LineBreak& line) { lines.push_back({pos, line.end, line.width}); });
    return lines;
}

}  // namespace plat
