// Text: typeface table, font descriptions, the laid-out print with wrapping, hanging marks, line
// gap, shadow and emboldening, the reveal, the boxed text and the frame-rate line.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/draw/draw.h"
#include "engine/font/font.h"
#include "engine_fixture.h"
#include "platform/display.h"
#include "platform/text.h"

namespace {

// The deterministic face the layout cases are measured in: IPAGothic (fonts-ipafont-gothic). At a
// cell height of 16 its full-width characters are 15 pixels wide and its half-width ones 8.
constexpr const char* TestFace = "IPAGothic";
// These sizes build every expected rectangle below: three full-width characters end at 3 * 15 =
// 45, one half-width at 8.
constexpr int FullWidth = 15, HalfWidth = 8, Cell = 16;

// Other faces have other widths, so only this exact font file gives the measured metrics; any
// other face makes the fixture skip rather than fail.
bool TestFaceInstalled() {
    plat::LogFont d{};
    d.height = Cell;
    d.charSet = plat::SHIFTJIS_CHARSET;
    plat::CopyShiftJis(d.faceName, sizeof d.faceName, TestFace);
    plat::Font* f = plat::CreateFontIndirect(d);
    std::error_code ec;
    // canonical resolves links to the real file; on error it returns an empty path whose name
    // cannot match, so ok is false.
    const bool ok = f && std::filesystem::canonical(plat::FontFile(f), ec).filename() == "ipag.ttf";
    plat::DeleteFont(f);
    return ok;
}

// What one print leaves in CharRectTable: slot 0 is the bounding box, the slots after it are the
// characters' cells in order.
struct Cells {
    plat::Rect box;
    std::vector<plat::Rect> cells;
};

Cells Recorded() {
    // The count includes slot 0, so a print of three characters leaves CharRectCount at 4.
    Cells c{CharRectTable[0], {}};
    for (int i = 1; i < CharRectCount; ++i) c.cells.push_back(CharRectTable[i]);
    return c;
}

}  // namespace

class FontTest : public EngineTest {
protected:
    // Text is drawn into display surfaces, so the display starts before any face check or print.
    void SetUp() override {
        EngineTest::SetUp();
        StartDisplay();
        if (!TestFaceInstalled()) GTEST_SKIP() << "the IPAGothic face (fonts-ipafont-gothic, tools/deps.sh tests) is not installed";
    }

    // One print in the test face, white on red, transparent background.
    void PrintText(const char* text, plat::Rect box, int flags, bool show = true) {
        // A new font for each print and its deletion afterwards keep one case's font settings from
        // reaching the next.
        kuFont::CreateByName(TestFace, Cell, 0, 0, 0, 0);
        // The last argument 1 asks for a transparent background; TextOutOpaque shows 0 filling the
        // cells with the back colour.
        kuFont::SetColor(plat::Rgb(255, 255, 255), plat::Rgb(255, 0, 0), 1);
        if (show)
            kuFont::Print(box.left, box.top, box.right, box.bottom, text, flags);
        else
            kuFont::Prepare(box.left, box.top, box.right, box.bottom, text, flags);
        kuFont::Delete();
    }

    // The surface of the FontSprite draw object, which receives the laid-out text.
    plat::Surface& Layer() { return *DrawObjectTable[FontSprite].surface; }
    // Surface pixels are stored in the back buffer's format, so a colour is converted before being
    // compared with raw PixelAt values.
    uint32_t Pixel(plat::ColorRef c) { return plat::ColorToPixel(BackBuffer->Format(), c); }

    // Pixels of the text layer that hold the colour.
    std::set<std::pair<int, int>> LayerPixels(plat::ColorRef c, int w = 120, int h = 60) {
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (Layer().PixelAt(x, y) == Pixel(c)) out.insert({x, y});
        return out;
    }

    // The rectangle is clamped to the surface, so a cell partly outside it still counts only real
    // pixels.
    int InkIn(const plat::Surface& s, const plat::Rect& r) {
        int n = 0;
        for (int y = std::max(0, r.top); y < std::min(s.Height(), r.bottom); ++y)
            for (int x = std::max(0, r.left); x < std::min(s.Width(), r.right); ++x)
                if (s.PixelAt(x, y) != 0) ++n;
        return n;
    }
};

// ---- Layout rules --------------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    const char* text;
    // The rectangle the text is laid out in, as left, top, right, bottom.
    plat::Rect area;
    int flags;
    // The expected bounding box and cells, written with F, H and C.
    plat::Rect box;
    std::vector<plat::Rect> cells;
};

// The one conversion of the engine's texts for the world outside: message boxes, the terminal, the
// runner's summary, font names. The source is built with the Shift-JIS execution character set, so
// the Japanese literals here are the engine's own bytes.
TEST(ShiftJisToUtf8Test, ConvertsEveryCharacterAndMarksBytesThatStartNone) {
    struct Case {
        const char* what;
        std::string sjis;
        std::string utf8;
    };
    const Case cases[] = {
        {"empty", "", ""},
        {"ASCII and the backslash", "a\\b ~", "a\\b ~"},
        {"full width", "BMPファイルを読み込めません",
         "BMP\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3\x83\xAB\xE3\x82\x92\xE8\xAA\xAD\xE3\x81\xBF"
         "\xE8\xBE\xBC\xE3\x82\x81\xE3\x81\xBE\xE3\x81\x9B\xE3\x82\x93"},
        {"half-width katakana", "\xB1", "\xEF\xBD\xB1"},
        {"a lead byte at the end", "A\x82", "A?"},
        {"a byte that is no character", "\x80Z", "?Z"},
        {"a lead byte before a byte that ends no character", "\x82\x20Q", "? Q"},
        {"a NUL inside is kept", std::string("A\0B", 3), std::string("A\0B", 3)},
    };
    // The input is a std::string with its own length, so the embedded NUL is converted rather than
    // ending the text.
    for (const Case& c : cases) EXPECT_EQ(plat::ShiftJisToUtf8(c.sjis), c.utf8) << c.what;
}

// A file's path as the file system names it, made fit to show: UTF-8 comes through byte for byte,
// whatever its script; each stray byte, and each character cut short, is one U+FFFD.
TEST(ValidUtf8Test, APathKeepsEveryCharacterAndMarksEachStrayByte) {
    struct Case {
        const char* what;
        std::string given;
        std::string shown;
    };
    // The replacement character in UTF-8; each invalid byte is expected to become one copy of it.
    const std::string R = "\xEF\xBF\xBD";  // U+FFFD
    const Case cases[] = {
        {"ASCII", "/home/p/game/TITLE.BMP", "/home/p/game/TITLE.BMP"},
        {"letters the code page lacks", "/T\xC3\xA9l\xC3\xA9" "chargements/jeu \xC3\xBC",
         "/T\xC3\xA9l\xC3\xA9" "chargements/jeu \xC3\xBC"},
        {"Japanese", "/\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0/A.BMP", "/\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0/A.BMP"},
        {"a character outside the basic plane", "x\xF0\x9F\x98\x80y", "x\xF0\x9F\x98\x80y"},
        {"U+FFFD itself", "a" + R, "a" + R},
        {"bytes that start no character", "a\xFF" "b\x80" "c\xC0\xAF", "a" + R + "b" + R + "c" + R + R},
        {"a Latin-1 name", "/Jos\xE9/A.BMP", "/Jos" + R + "/A.BMP"},
        {"a sequence cut short by the end", "ab\xE3\x82", "ab" + R},
        {"a sequence cut short by ASCII", "\xE3\x82Z", R + "Z"},
        {"an overlong form", "\xE0\x80\xAF", R + R + R},
        {"a surrogate", "\xED\xA0\x80", R + R + R},
        {"past U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
        {"a NUL inside is kept", std::string("A\0B", 3), std::string("A\0B", 3)},
    };
    // An overlong form, a surrogate and a value past U+10FFFF each give one replacement per byte,
    // not one per sequence.
    for (const Case& c : cases) EXPECT_EQ(plat::ValidUtf8(c.given), c.shown) << c.what;
}

TEST_F(FontTest, LayoutRules) {
    const int F = FullWidth, H = HalfWidth, C = Cell;
    // Worked case: "あいう" in a 100-wide area gives cells 0-15, 15-30 and 30-45; the box runs one
    // character further, to 60.
    const std::vector<LayoutCase> cases = {
        {"one line; the box runs a character past the last cell", "あいう", {0, 0, 100, 100}, 0,
         {0, 0, 3 * F + F, C}, {{0, 0, F, C}, {F, 0, 2 * F, C}, {2 * F, 0, 3 * F, C}}},
        {"a character ending exactly at the right edge still fits", "あいうえ", {0, 0, 3 * F, 100}, 0,
         {0, 0, 4 * F, 2 * C}, {{0, 0, F, C}, {F, 0, 2 * F, C}, {2 * F, 0, 3 * F, C}, {0, C, F, 2 * C}}},
        {"a hanging mark past the edge stays on its line without a cell", "あいう。え", {0, 0, 3 * F, 100}, 0,
         {0, 0, 4 * F, 2 * C}, {{0, 0, F, C}, {F, 0, 2 * F, C}, {2 * F, 0, 3 * F, C}, {0, C, F, 2 * C}}},
        {"a non-hanging character moves to the next line", "あいうえお", {0, 0, 3 * F, 100}, 0,
         {0, 0, 4 * F, 2 * C},
         {{0, 0, F, C}, {F, 0, 2 * F, C}, {2 * F, 0, 3 * F, C}, {0, C, F, 2 * C}, {F, C, 2 * F, 2 * C}}},
        {"a two-byte character is never split", "aあ", {0, 0, 20, 100}, 0, {0, 0, 2 * F, 2 * C},
         {{0, 0, H, C}, {0, C, F, 2 * C}}},
        {"a line feed ends the line without a cell", "あ\nい", {0, 0, 100, 100}, 0, {0, 0, 2 * F, 2 * C},
         {{0, 0, F, C}, {0, C, F, 2 * C}}},
        {"two line feeds give an empty line", "あ\n\nい", {0, 0, 100, 100}, 0, {0, 0, 2 * F, 3 * C},
         {{0, 0, F, C}, {0, 2 * C, F, 3 * C}}},
        {"the low byte of the flags is the line gap", "あ\nい", {0, 0, 100, 100}, 4, {0, 0, 2 * F, 2 * C + 4},
         {{0, 0, F, C}, {0, C + 4, F, 2 * C + 4}}},
        {"the layout stops at the bottom edge", "あいうえおか", {0, 0, 2 * F, 2 * C + 10}, 0,
         {0, 0, 3 * F, 2 * C},
         {{0, 0, F, C}, {F, 0, 2 * F, C}, {0, C, F, 2 * C}, {F, C, 2 * F, 2 * C}}},
        {"the first line is laid out even in a box lower than a line", "あいう", {0, 0, 2 * F, 5}, 0,
         {0, 0, 3 * F, C}, {{0, 0, F, C}, {F, 0, 2 * F, C}}},
        {"a character wider than the box is never laid out", "あい", {0, 0, 10, 100}, 0, {0, 0, 0, 0}, {}},
        {"the shadow widens cells by one each way", "あい", {0, 0, 100, 100}, PrintShadow,
         {0, 0, 3 * (F + 1), C + 1}, {{0, 0, F + 1, C + 1}, {F + 1, 0, 2 * (F + 1), C + 1}}},
        {"sideways emboldening widens cells by one", "あい", {0, 0, 100, 100}, PrintBoldRight,
         {0, 0, 3 * (F + 1), C}, {{0, 0, F + 1, C}, {F + 1, 0, 2 * (F + 1), C}}},
        {"downward emboldening makes cells one higher", "あ\nい", {0, 0, 100, 100}, PrintBoldDown,
         {0, 0, 2 * F, 2 * (C + 1)}, {{0, 0, F, C + 1}, {0, C + 1, F, 2 * (C + 1)}}},
        {"all three widen by two", "あい", {0, 0, 100, 100}, PrintShadow | PrintBoldRight | PrintBoldDown,
         {0, 0, 3 * (F + 2), C + 2}, {{0, 0, F + 2, C + 2}, {F + 2, 0, 2 * (F + 2), C + 2}}},
        {"the box starts at left, top", "aい", {30, 20, 200, 200}, 0, {30, 20, 30 + H + 2 * F, 20 + C},
         {{30, 20, 30 + H, 20 + C}, {30 + H, 20, 30 + H + F, 20 + C}}},
    };
    // Each case prints with a fresh font and reads back everything the print recorded.
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        PrintText(c.text, c.area, c.flags);
        const Cells got = Recorded();
        EXPECT_EQ(got.box, c.box);
        ASSERT_EQ(got.cells.size(), c.cells.size());
        // The size check is ASSERTed so that an extra or missing cell stops the comparison before
        // it indexes past either list.
        for (size_t i = 0; i < c.cells.size(); ++i) EXPECT_EQ(got.cells[i], c.cells[i]) << "cell " << i + 1;
    }
}

TEST_F(FontTest, HangingMarkIsDrawnBeyondTheRightEdge) {
    const int F = FullWidth;
    // "あいう" ends at 45, the area's right edge, and the mark after it hangs in 45 to 60 on the
    // first line.
    PrintText("あいう。え", {0, 0, 3 * F, 100}, 0);
    EXPECT_GT(InkIn(Layer(), {3 * F, 0, 4 * F, Cell}), 0) << "the mark on the first line";
    // The mark reaches the back buffer as well, drawn with the rest of the box.
    EXPECT_GT(InkIn(*BackBuffer, {3 * F, 0, 4 * F, Cell}), 0) << "shown with the box";
    // Without the mark nothing stands past the edge.
    kuDraw::Clear();
    PrintText("あいうえ", {0, 0, 3 * F, 100}, 0);
    // With "え" instead, the fourth character moves to the next line and nothing is drawn past the
    // edge.
    EXPECT_EQ(InkIn(Layer(), {3 * F, 0, 4 * F, Cell}), 0);
}

TEST_F(FontTest, LongTextIsCutWhenTheCellTableIsFull) {
    std::string text(5000, 'a');
    // A 2^24 square keeps every 'a' on one line, so only the table's capacity can stop the layout.
    PrintText(text.c_str(), {0, 0, 1 << 24, 1 << 24}, 0);
    ASSERT_EQ(CharRectCount, CharRectCapacity);
    const plat::Rect last = CharRectTable[CharRectCapacity - 1];
    // Slot 0 is the box, so the last slot, CharRectCapacity - 1, holds character number
    // CharRectCapacity - 1, which starts at (CharRectCapacity - 2) * 8.
    EXPECT_EQ(last.left, (CharRectCapacity - 2) * HalfWidth);
    EXPECT_EQ(last.right, (CharRectCapacity - 1) * HalfWidth);
}

TEST_F(FontTest, LeadByteBeforeTheTerminatorIsACharacterOfItsOwn) {
    // The NUL right after a lead byte is never read as its trail byte, nor anything after it.
    const char text[] = {'a', '\x82', '\0', '\xA0', 'b', '\0'};
    PrintText(text, {0, 0, 200, 200}, 0);
    // Box, 'a' and the lone lead byte: three entries, and nothing after the NUL is laid out.
    ASSERT_EQ(CharRectCount, 3);
    // The lead byte's cell starts right after the 8-pixel 'a'.
    EXPECT_EQ(CharRectTable[2].left, HalfWidth);
}

TEST_F(FontTest, SecondShorterTextGetsItsOwnBox) {
    PrintText("あいうえお", {0, 0, 200, 200}, 0);
    // The second, one-character print must not keep the first print's five-character box.
    PrintText("あ", {0, 0, 200, 200}, 0);
    // One character's box is two full widths wide, since the box runs one character past the last
    // cell.
    EXPECT_EQ(CharRectTable[0], (plat::Rect{0, 0, 2 * FullWidth, Cell}));
    // Box plus one cell.
    EXPECT_EQ(CharRectCount, 2);
}

// ---- Colours, shadow and emboldening -------------------------------------------------------------

TEST_F(FontTest, DarkColoursAreRaisedAndOthersKept) {
    kuFont::CreateByName(TestFace, Cell, 0, 0, 0, 0);
    // Black text on a very dark back colour: both are expected to come back as (16, 16, 16).
    kuFont::SetColor(plat::Rgb(0, 0, 0), plat::Rgb(5, 15, 0), 1);
    kuFont::Print(0, 0, 200, 200, "あ", 0);
    kuFont::Delete();
    EXPECT_EQ(TextColor, plat::Rgb(16, 16, 16));
    EXPECT_EQ(BackColor, plat::Rgb(16, 16, 16));
    EXPECT_FALSE(LayerPixels(plat::Rgb(16, 16, 16)).empty());

    kuFont::CreateByName(TestFace, Cell, 0, 0, 0, 0);
    // Text at (20, 0, 0) is expected unchanged, while black is raised as before.
    kuFont::SetColor(plat::Rgb(20, 0, 0), plat::Rgb(0, 0, 0), 1);
    kuFont::Print(0, 0, 200, 200, "あ", 0);
    kuFont::Delete();
    EXPECT_EQ(TextColor, plat::Rgb(20, 0, 0));
    EXPECT_FALSE(LayerPixels(plat::Rgb(20, 0, 0)).empty());
}

TEST_F(FontTest, ShadowAndEmboldenCopiesSitAtTheirOffsets) {
    using PixelSet = std::set<std::pair<int, int>>;
    // Helpers over sets of pixel coordinates: shift by an offset, union, and difference.
    auto shifted = [](const PixelSet& s, int dx, int dy) {
        PixelSet out;
        for (auto [x, y] : s) out.insert({x + dx, y + dy});
        return out;
    };
    auto unite = [](PixelSet a, const PixelSet& b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    auto minus = [](PixelSet a, const PixelSet& b) {
        for (auto p : b) a.erase(p);
        return a;
    };
    const plat::ColorRef white = plat::Rgb(255, 255, 255), red = plat::Rgb(255, 0, 0);
    PrintText("あ", {4, 4, 200, 200}, 0);
    // The plain glyph in white is the reference every other print is built from.
    const PixelSet plain = LayerPixels(white);
    ASSERT_FALSE(plain.empty());

    PrintText("あ", {4, 4, 200, 200}, PrintShadow);
    EXPECT_EQ(LayerPixels(white), plain);
    // The shadow is the glyph moved one right and one down in the back colour, showing only where
    // the glyph itself does not cover it.
    EXPECT_EQ(LayerPixels(red), minus(shifted(plain, 1, 1), plain));

    PrintText("あ", {4, 4, 200, 200}, PrintShadow | PrintBoldRight | PrintBoldDown);
    // Emboldening both ways adds copies at (1, 0), (1, 1) and (0, 1), and pushes the shadow out to
    // (2, 2).
    const PixelSet bold =
        unite(unite(plain, shifted(plain, 1, 0)), unite(shifted(plain, 1, 1), shifted(plain, 0, 1)));
    EXPECT_EQ(LayerPixels(white), bold);
    EXPECT_EQ(LayerPixels(red), minus(shifted(plain, 2, 2), bold));

    PrintText("あ", {4, 4, 200, 200}, PrintBoldRight);
    EXPECT_EQ(LayerPixels(white), unite(plain, shifted(plain, 1, 0)));
    // Emboldening alone draws no back colour at all.
    EXPECT_TRUE(LayerPixels(red).empty());
}

// ---- Reveal --------------------------------------------------------------------------------------

TEST_F(FontTest, RevealUncoversOneCharacterPerInterval) {
    PrintText("あいうえお", {10, 10, 300, 300}, 0, /*show=*/false);
    // Box plus five cells, all laid out without being shown.
    ASSERT_EQ(CharRectCount, 6);
    EXPECT_EQ(InkIn(*BackBuffer, {0, 0, 640, 480}), 0) << "prepared text is not shown";
    // Each Reveal call is taken to follow a 0.1 s frame, matching the 0.1 s interval passed to it.
    FrameSeconds = 0.1f;
    // Call k (k = 1, 2, ...) happens 0.1 * (k - 1) seconds after the first.
    for (int call = 1; call <= 9; ++call) {
        SCOPED_TRACE("call " + std::to_string(call));
        kuDraw::Clear();
        const int result = kuFont::Reveal(0.1f);
        // Worked count: calls 1 and 2 show nothing, call 3 shows the first character, call 7 all
        // five; only from call 8 on does Reveal return 1.
        const int shown = std::clamp(call - 2, 0, 5);
        for (int i = 1; i <= 5; ++i) {
            if (i <= shown || call >= 8)
                EXPECT_GT(InkIn(*BackBuffer, CharRectTable[i]), 0) << "character " << i;
            else
                EXPECT_EQ(InkIn(*BackBuffer, CharRectTable[i]), 0) << "character " << i;
        }
        EXPECT_EQ(result, call >= 8 ? 1 : 0);
    }
}

TEST_F(FontTest, RevealWithoutDelayShowsEverythingAtOnce) {
    PrintText("あいう。", {0, 0, 3 * FullWidth, 300}, 0, /*show=*/false);
    // A delay of 0 draws every character and returns 1 on the first call.
    EXPECT_EQ(kuFont::Reveal(0), 1);
    // The hanging mark has no cell of its own, yet it is drawn with the box.
    EXPECT_GT(InkIn(*BackBuffer, {3 * FullWidth, 0, 4 * FullWidth, Cell}), 0) << "the hanging mark comes with the box";
    for (int i = 1; i < CharRectCount; ++i) EXPECT_GT(InkIn(*BackBuffer, CharRectTable[i]), 0);
}

// ---- Descriptions and the typeface table ---------------------------------------------------------

TEST_F(FontTest, FaceTableListsInstalledFacesWithTheirCharacterSets) {
    bool gothic = false;
    for (const FontFaceEntry& e : FontFaceTable) {
        // Each table name must end within its field.
        EXPECT_LT(std::strlen(e.name), sizeof e.name);
        if (std::strcmp(e.name, TestFace) == 0) {
            gothic = true;
            EXPECT_EQ(e.charSet, plat::SHIFTJIS_CHARSET);
        }
    }
    EXPECT_TRUE(gothic);
    // The table's first two entries are fixed names, ahead of the installed faces.
    EXPECT_STREQ(FontFaceTable[0].name, "標準明朝");
    EXPECT_STREQ(FontFaceTable[1].name, "標準ゴシック");
}

TEST_F(FontTest, CreateFillsTheDescription) {
    // Family 0 at height 20, angle 45, weight code 1, italic and underline.
    kuFont::Create(0, 20, 45, 1, 1, 1);
    const plat::LogFont d = *FontDescription;
    kuFont::Delete();
    EXPECT_STREQ(d.faceName, "標準明朝");
    EXPECT_EQ(d.height, 20);
    EXPECT_EQ(FontHeight, 20);
    // The angle is stored in tenths of a degree: 45 becomes 450.
    EXPECT_EQ(d.escapement, 450);
    // Weight code 1 becomes 700.
    EXPECT_EQ(d.weight, 700);
    EXPECT_EQ(d.italic, 1);
    EXPECT_EQ(d.underline, 1);
    EXPECT_EQ(d.charSet, plat::SHIFTJIS_CHARSET);

    // Family 7 keeps the face set last; weight code 2 becomes 0.
    kuFont::Create(7, 12, 0, 2, 0, 0);  // another family keeps the face; another weight is the default
    EXPECT_STREQ(FontDescription->faceName, "標準明朝");
    EXPECT_EQ(FontDescription->weight, 0);
    kuFont::Delete();
    // Family 1 switches to the second standard face, and weight code 0 becomes 400.
    kuFont::Create(1, 12, 0, 0, 0, 0);
    EXPECT_STREQ(FontDescription->faceName, "標準ゴシック");
    EXPECT_EQ(FontDescription->weight, 400);
    kuFont::Delete();
}

TEST_F(FontTest, CreateByNameTakesTheCharacterSetOfTheTable) {
    int latin = -1;
    for (int i = 0; i < FontFaceCount; ++i)
        if (FontFaceTable[i].name[0] && FontFaceTable[i].charSet == plat::ANSI_CHARSET) latin = i;
    if (latin >= 0) {
        kuFont::CreateByName(FontFaceTable[latin].name, 12, 0, 0, 0, 0);
        EXPECT_EQ(FontDescription->charSet, plat::ANSI_CHARSET) << FontFaceTable[latin].name;
        kuFont::Delete();
    }
    // A name not in the table falls back to the Shift-JIS character set.
    kuFont::CreateByName("No Such Face", 12, 0, 0, 0, 0);
    EXPECT_EQ(FontDescription->charSet, plat::SHIFTJIS_CHARSET);
    kuFont::Delete();
}

TEST_F(FontTest, LongFaceNamesAreCutAtTheFieldOnACharacterBoundary) {
    const struct {
        std::string name;
        std::string kept;
    } cases[] = {
        {std::string(40, 'x'), std::string(31, 'x')},
        {std::string("a").append(20, 'y'), std::string("a").append(20, 'y')},
    };
    for (const auto& c : cases) {
        kuFont::CreateByName(c.name.c_str(), 12, 0, 0, 0, 0);
        EXPECT_EQ(std::string(FontDescription->faceName), c.kept);
        kuFont::Delete();
    }
    std::string wide;
    // Twenty two-byte characters make 40 bytes.
    for (int i = 0; i < 20; ++i) wide += "あ";
    kuFont::CreateByName(wide.c_str(), 12, 0, 0, 0, 0);
    EXPECT_EQ(std::strlen(FontDescription->faceName), 30u) << "15 two-byte characters; a 16th would not fit";
    kuFont::Delete();
    // One byte ahead of them leaves room for 15 two-byte characters in 31 bytes.
    kuFont::CreateByName(std::string("a").append(wide).c_str(), 12, 0, 0, 0, 0);
    EXPECT_EQ(std::strlen(FontDescription->faceName), 31u);
    kuFont::Delete();
}

// ---- GDI text on the back buffer -----------------------------------------------------------------

TEST_F(FontTest, TextOutOpaqueFillsTheCellsTransparentDoesNot) {
    const plat::ColorRef navy = plat::Rgb(0, 0, 128);
    kuFont::CreateByName(TestFace, Cell, 0, 0, 0, 0);
    // Back-colour flag 0 paints each character cell; the second print below uses 1 and leaves the
    // background alone.
    kuFont::SetColor(plat::Rgb(255, 255, 255), navy, 0);
    kuFont::TextOut(100, 100, "ab");
    kuFont::SetColor(plat::Rgb(255, 255, 255), navy, 1);
    kuFont::TextOut(100, 200, "ab");
    kuFont::Delete();
    int navyOpaque = 0, navyTransparent = 0, whiteOpaque = 0;
    for (int y = 0; y < Cell; ++y)
        for (int x = 0; x < 2 * HalfWidth; ++x) {
            navyOpaque += BackPixel(100 + x, 100 + y) == Pixel(navy);
            whiteOpaque += BackPixel(100 + x, 100 + y) == Pixel(plat::Rgb(255, 255, 255));
            navyTransparent += BackPixel(100 + x, 200 + y) == Pixel(navy);
        }
    // In the opaque print every pixel of the two 8-by-16 cells is either navy or white.
    EXPECT_EQ(navyOpaque + whiteOpaque, Cell * 2 * HalfWidth);
    EXPECT_GT(whiteOpaque, 0);
    EXPECT_EQ(navyTransparent, 0);
    // The pixel just right of the two cells keeps the cleared buffer's value.
    EXPECT_EQ(BackPixel(100 + 2 * HalfWidth, 100), 0) << "nothing past the text's extent";
}

TEST_F(FontTest, TextAtTheSurfaceEdgesIsClipped) {
    kuFont::CreateByName(TestFace, Cell, 0, 0, 0, 0);
    kuFont::SetColor(plat::Rgb(255, 255, 255), plat::Rgb(0, 0, 128), 0);
    // These prints start above and left of the surface, run past its bottom right, and lie far
    // outside it; each must be clipped without fault.
    kuFont::TextOut(-7, -9, "あいうえおかきくけこ");
    kuFont::TextOut(630, 470, "あいうえおかきくけこ");
    kuFont::TextOut(-2000000000, 2000000000, "あいう");
    kuFont::Delete();
    // The cut-off cells reach the corners.
    EXPECT_NE(BackPixel(0, 0), 0);
    EXPECT_NE(BackPixel(639, 479), 0);
}

TEST_F(FontTest, TextBoxesWrapAlignAndMeasure) {
    kuFont::CreateByName(TestFace, Cell, 0, 0, 0, 0);
    // Back colour 0 with the transparent flag, so only the text is drawn.
    kuFont::SetColor(plat::Rgb(255, 255, 255), 0, 1);
    // "aaa bbb" fits in 7 half widths, "ccc" goes on.
    EXPECT_EQ(kuFont::MeasureTextBox(0, 0, 7 * HalfWidth, 100, "aaa bbb ccc"), 2 * Cell);
    // At 48, "aaa bbb" no longer fits, so each word takes its own line.
    EXPECT_EQ(kuFont::MeasureTextBox(0, 0, 6 * HalfWidth, 100, "aaa bbb ccc"), 3 * Cell);
    // Three full-width characters fit in 45, so the fourth and fifth wrap to line two.
    EXPECT_EQ(kuFont::MeasureTextBox(0, 0, 3 * FullWidth, 100, "あいうえお"), 2 * Cell);
    // Both "\n" and "\r\n" end a line.
    EXPECT_EQ(kuFont::MeasureTextBox(0, 0, 100, 100, "a\nb\r\nc"), 3 * Cell);
    // The engine's own texts keep their lines: a path-like word breaks nowhere.
    EXPECT_EQ(kuFont::MeasureTextBox(0, 0, 4 * HalfWidth, 100, "aaa/bbb"), Cell);
    EXPECT_EQ(InkIn(*BackBuffer, {0, 0, 640, 480}), 0) << "measuring draws nothing";

    // Alignment code 3 draws nothing and returns 3.
    EXPECT_EQ(kuFont::DrawTextBox(0, 0, 200, 100, "ab", 3), 3);
    EXPECT_EQ(InkIn(*BackBuffer, {0, 0, 640, 480}), 0);

    // Codes 0, 2 and 1 each return one line's height; the ink checks below place them left, right
    // and centred.
    EXPECT_EQ(kuFont::DrawTextBox(0, 0, 200, 100, "ab", 0), Cell);
    EXPECT_EQ(kuFont::DrawTextBox(0, 100, 200, 200, "ab", 2), Cell);
    EXPECT_EQ(kuFont::DrawTextBox(0, 200, 200, 300, "ab", 1), Cell);
    kuFont::Delete();
    EXPECT_GT(InkIn(*BackBuffer, {0, 0, 2 * HalfWidth, Cell}), 0);
    EXPECT_EQ(InkIn(*BackBuffer, {2 * HalfWidth, 0, 200, Cell}), 0);
    EXPECT_GT(InkIn(*BackBuffer, {200 - 2 * HalfWidth, 100, 200, 100 + Cell}), 0);
    EXPECT_EQ(InkIn(*BackBuffer, {0, 100, 200 - 2 * HalfWidth, 100 + Cell}), 0);
    EXPECT_GT(InkIn(*BackBuffer, {100 - HalfWidth, 200, 100 + HalfWidth, 200 + Cell}), 0);
    EXPECT_EQ(InkIn(*BackBuffer, {0, 200, 100 - HalfWidth, 200 + Cell}), 0);
}

// ---- Frame-rate line -----------------------------------------------------------------------------

TEST_F(FontTest, FrameRateCountsFramesPerTwoSecondWindow) {
    // Ending the window at the current time makes the first ShowFps close it at once, with no
    // frames counted.
    FpsWindowEnd = plat::TimeGetTime();
    FpsFrameCount = 0;
    FpsRate = FpsMax = 0;
    FpsMin = 999.9f;
    kuFont::ShowFps();  // the first window ends at once, with no frames
    EXPECT_EQ(FpsRate, 0.0f);
    EXPECT_EQ(FpsMin, 999.9f) << "a rate of 0 does not lower the minimum";
    // Forty calls 50 ms apart fill one 2000 ms window: 40 frames / 2 s = 20 per second.
    for (int i = 0; i < 39; ++i) {
        plat::headless::AdvanceClock(50);
        kuFont::ShowFps();
    }
    plat::headless::AdvanceClock(50);
    kuFont::ShowFps();  // 40 frames in the window
    EXPECT_EQ(FpsRate, 20.0f);
    EXPECT_EQ(FpsMax, 20.0f);
    EXPECT_EQ(FpsMin, 20.0f);
    // Ten calls 200 ms apart fill the next window: 10 / 2 = 5 per second, lowering the minimum and
    // keeping the maximum.
    for (int i = 0; i < 10; ++i) {
        plat::headless::AdvanceClock(200);
        kuFont::ShowFps();
    }
    EXPECT_EQ(FpsRate, 5.0f);
    EXPECT_EQ(FpsMax, 20.0f);
    EXPECT_EQ(FpsMin, 5.0f);
    EXPECT_EQ(BackBufferDC, nullptr) << "the back buffer's context is given back";
    // The line sits in an opaque navy box at the top left, and all its ink stays within the top 12
    // rows.
    EXPECT_EQ(BackPixel(0, 0), Pixel(plat::Rgb(0, 0, 128))) << "an opaque navy box";
    EXPECT_GT(InkIn(*BackBuffer, {0, 0, 200, 12}), 0);
    EXPECT_EQ(InkIn(*BackBuffer, {0, 12, 640, 480}), 0);
}

TEST(FontPlatform, EnumerationFindsInstalledFaces) {
    int count = 0;
    plat::EnumFonts(
        [](const plat::LogFont& f, void* c) {
            EXPECT_LT(std::strlen(f.faceName), sizeof f.faceName);
            ++*static_cast<int*>(c);
            return 1;
        },
        &count);
    if (count == 0) GTEST_SKIP() << "no outline font is installed (tools/deps.sh tests installs some)";
    EXPECT_GT(count, 2) << "the two standard faces and at least one installed one";
    int stoppedAt = 0;
    // This callback returns 0 on its second call, so the enumeration must stop with the count at
    // 2.
    plat::EnumFonts([](const plat::LogFont&, void* c) { return ++*static_cast<int*>(c) < 2 ? 1 : 0; }, &stoppedAt);
    EXPECT_EQ(stoppedAt, 2) << "a callback returning 0 stops the enumeration";
}
