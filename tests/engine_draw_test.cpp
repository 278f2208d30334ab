/*
 * Tests the kuDraw engine on the headless platform: display start-up and driver choice, values
 * derived from the 16-bit pixel format, the object table that loads and holds pictures, clipped
 * and stretched blits, fills and lines, recovery of lost surfaces, and Present with its scene
 * transitions and wipes. Each test sets plat::headless state such as drivers, refused depths or
 * failing surfaces before StartDisplay or kuDraw::Screen runs, then checks engine globals, message
 * boxes and back-buffer pixels. The fixtures build on each other: ObjectTest starts the display,
 * BlitTest adds the play-field clip and a 60x70 gradient sprite, and PresentTest reuses that setup
 * unchanged.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/draw/blend.h"
#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "engine_fixture.h"
#include "memory_limit.h"
#include "platform/headless.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {

// ---- Display start-up ----------------------------------------------------------------------------

TEST_F(EngineTest, DriverEnumerationKeepsTheFirstWith3DAndTextures) {
    auto& cfg = plat::headless::Display();
    // The second entry has its first two capability flags but a false last flag, so it is skipped.
    // The third is the first to have both flags and a true last flag, so it is chosen as DriverId
    // 2. The fourth is passed over even though it has all three flags.
    cfg.drivers = {{"plain", "a", {false, true, false}, true},
                   {"broken", "b", {true, true, false}, false},
                   {"accelerated", "c", {true, true, false}, true},
                   {"later", "d", {true, true, true}, true}};
    // The emulation caps allow stretching here, yet a hardware driver is chosen, so they must not
    // decide StretchSupported.
    cfg.emulationCaps.bltStretch = true;
    StartDisplay();
    EXPECT_EQ(HardwareDriver, 1);
    EXPECT_EQ(DirectDrawObject->DriverId(), 2);
    EXPECT_EQ(StretchSupported, 0);  // the chosen driver's own capability
}

// With no driver that qualifies, HardwareDriver stays 0, the default driver (id -1) is used, and
// the emulation caps now set StretchSupported.
TEST_F(EngineTest, WithoutA3DDriverTheDefaultOneAndTheEmulationCapsDecide) {
    auto& cfg = plat::headless::Display();
    cfg.drivers = {{"plain", "a", {false, false, false}, true}};
    cfg.emulationCaps.bltStretch = true;
    StartDisplay();
    EXPECT_EQ(HardwareDriver, 0);
    EXPECT_EQ(DirectDrawObject->DriverId(), -1);
    EXPECT_EQ(StretchSupported, 1);
}

TEST_F(EngineTest, FallbackDepthsAreTriedInTurn) {
    plat::headless::Display().refusedDepths = {16};
    // The first depth is the one wanted and the others are fallbacks in order. Because 16 is
    // refused, 32 is taken before 24 is ever tried.
    kuDraw::SetDisplayDepths(16, 32, 24);
    StartDisplay();
    EXPECT_EQ(DisplayDepth, 32);
    EXPECT_EQ(BackBuffer->Format().bitsPerPixel, 32);
    EXPECT_EQ(SineTable[90], 360);  // built whatever the depth
}

TEST_F(EngineTest, RefusedModeWithoutFallbackEndsStartUp) {
    plat::headless::Display().refusedDepths = {16};
    // No fallback depths are set, so a refused 16-bit mode makes Screen return 0 after exactly one
    // box.
    EXPECT_EQ(kuDraw::Screen(640, 480, 2), 0);
    ASSERT_EQ(plat::headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(plat::headless::MessageBoxes()[0].text, "kuDraw::Screen : 解像度が変更できません");
    EXPECT_EQ(ErrorFlag, 1);
    // Without a display everything draws nothing and nothing crashes.
    EXPECT_EQ(kuDraw::LoadObject("ANY.BMP", 1), 0);
    kuDraw::KeyBlt(0, 0, 0, 0, 0, 10, 10);
    kuDraw::Clear();
    kuDraw::Present();
    kuDraw::Restore();
    kuDraw::Release();
    EXPECT_TRUE(plat::headless::WindowMinimized());
}

// Each number is the surface creation that the headless display fails, counted from 0. Each case
// expects Screen to return 0 and one box naming its step.
TEST_F(EngineTest, StartUpFailuresReportTheirStep) {
    struct Case {
        int failingSurface;
        const char* message;
    };
    const Case cases[] = {{0, "表画面が生成できません"}, {1, "裏画面が生成できません"}, {2, "Bufferスプライトが生成できません"},
                          {5, "Fontバッファスプライトが生成できません"}};
    for (const Case& c : cases) {
        // Releasing and clearing the boxes first makes every case start with no display and count
        // only its own box.
        kuDraw::Release();
        plat::headless::ClearMessageBoxes();
        plat::headless::Display().failSurfaceCreation = c.failingSurface;
        EXPECT_EQ(kuDraw::Screen(640, 480, 2), 0);
        ASSERT_EQ(plat::headless::MessageBoxes().size(), 1u);
        EXPECT_EQ(plat::headless::MessageBoxes()[0].text, std::string("kuDraw::Screen : ") + c.message);
    }
}

// Expected values for one 16-bit format. For each of red, green and blue there is a shift, a
// largest value and the shift that places a 5-bit value. Then come the mask that drops each
// channel's top bit and the union of the channel masks.
struct FormatCase {
    plat::PixelFormat format;
    int16_t shifts[3];
    uint32_t maxes[3];
    int16_t shifts5[3];
    uint32_t halfMask, colorMask;
};

class PixelFormatTest : public EngineTest, public testing::WithParamInterface<FormatCase> {};

TEST_P(PixelFormatTest, DerivedValues) {
    const FormatCase& c = GetParam();
    plat::headless::Display().format16 = c.format;
    StartDisplay();
    EXPECT_EQ(RedShift, c.shifts[0]);
    EXPECT_EQ(GreenShift, c.shifts[1]);
    EXPECT_EQ(BlueShift, c.shifts[2]);
    EXPECT_EQ(RedMax, c.maxes[0]);
    EXPECT_EQ(GreenMax, c.maxes[1]);
    EXPECT_EQ(BlueMax, c.maxes[2]);
    EXPECT_EQ(RedShift5, c.shifts5[0]);
    EXPECT_EQ(GreenShift5, c.shifts5[1]);
    EXPECT_EQ(BlueShift5, c.shifts5[2]);
    EXPECT_EQ(HalfMask, c.halfMask);
    EXPECT_EQ(ColorMask, c.colorMask);
}

// For 565, green 0x07E0 gives shift 5 and max 63, and its 5-bit shift is 6 so five bits fill the
// top of the six-bit field. HalfMask 0x7BEF is 0xFFFF with bits 15, 10 and 4 cleared, one per
// channel. In the last case green has no mask, so its values are 0 and HalfMask keeps only red and
// blue (0x7800 | 0x000F).
INSTANTIATE_TEST_SUITE_P(
    Formats, PixelFormatTest,
    testing::Values(FormatCase{plat::Format565, {11, 5, 0}, {31, 63, 31}, {11, 6, 0}, 0x7BEF, 0xFFFF},
                    FormatCase{plat::Format555, {10, 5, 0}, {31, 31, 31}, {10, 5, 0}, 0x3DEF, 0x7FFF},
                    // A channel without a mask must not hang the shift search.
                    FormatCase{{16, 0xF800, 0, 0x001F}, {11, 0, 0}, {31, 0, 31}, {11, 0, 0}, 0x780F, 0xF81F}));

// ---- Sprite objects ------------------------------------------------------------------------------

class ObjectTest : public EngineTest {
protected:
    // The display must be started before any object is loaded or created.
    void SetUp() override {
        EngineTest::SetUp();
        StartDisplay();
    }
};

TEST_F(ObjectTest, LoadedPicturesAreTruncatedToTheDisplayFormat) {
    const int obj = LoadSprite("PIC.BMP", 2, 2, {0xFFFFFF, 0x000000, 0x08040C, 0xF81F07});
    ASSERT_GE(obj, FirstGameObject);
    const plat::Surface& s = *DrawObjectTable[obj].surface;
    EXPECT_EQ(s.PixelAt(0, 0), 0xFFFFu);
    EXPECT_EQ(s.PixelAt(1, 0), 0x0000u);
    EXPECT_EQ(s.PixelAt(0, 1), 0x0821u);  // (8, 4, 12) keeps one step of each channel
    // 0xF81F07 becomes red 0xF8>>3 = 31, green 0x1F>>2 = 7 and blue 0x07>>3 = 0, so the low bits
    // of each channel are dropped, not rounded.
    EXPECT_EQ(s.PixelAt(1, 1), (31u << 11) | (7u << 5) | 0u);
    EXPECT_EQ(DrawObjectTable[obj].width, 2);
    EXPECT_STREQ(DrawObjectTable[obj].name, "PIC.BMP");
}

TEST_F(ObjectTest, FileNamesMatchInAnyCase) {
    // The file on disk and the requested name differ only in letter case. The load must still
    // succeed and show no box.
    testsupport::WriteFile(folder.Path("flz01_L.bmp"), testsupport::Bmp24(1, 1, {0xFFFFFF}));
    EXPECT_GE(kuDraw::LoadObject("FLZ01_l.BMP", 1), FirstGameObject);
    EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

TEST_F(ObjectTest, NameLengthLimit) {
    const std::string ok = std::string(26, 'A') + ".BMP";  // 30 characters
    const std::string tooLong = std::string(27, 'A') + ".BMP";
    testsupport::WriteFile(folder.Path(ok), testsupport::Bmp24(1, 1, {0xFFFFFF}));
    EXPECT_EQ(kuDraw::LoadObject(ok.c_str(), 1), FirstGameObject);
    // A 31-character name returns 0 with its own box. Unlike a missing file, it leaves the next
    // record unnamed.
    EXPECT_EQ(kuDraw::LoadObject(tooLong.c_str(), 1), 0);
    ASSERT_EQ(plat::headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(plat::headless::MessageBoxes()[0].text, "kuDraw::LoadObject : ファイル名またはリソース名が長すぎます");
    EXPECT_EQ(DrawObjectTable[FirstGameObject + 1].name[0], '\0');  // no record claimed
}

// A load that fails still keeps its record and name. ReleaseObject skips a record with no surface,
// so the next load takes the following record.
TEST_F(ObjectTest, FailedLoadsUseUpTheirRecord) {
    EXPECT_EQ(kuDraw::LoadObject("MISSING.BMP", 1), 0);
    EXPECT_EQ(plat::headless::MessageBoxes()[0].text, "kuDraw::LoadObject : BMPファイルを読み込めません");
    EXPECT_EQ(plat::headless::MessageBoxes()[0].file, folder.Path("MISSING.BMP"));
    EXPECT_STREQ(DrawObjectTable[FirstGameObject].name, "MISSING.BMP");
    kuDraw::ReleaseObject(FirstGameObject);  // no surface: left alone
    EXPECT_STREQ(DrawObjectTable[FirstGameObject].name, "MISSING.BMP");
    EXPECT_EQ(LoadSprite("A.BMP", 1, 1, {0xFFFFFF}), FirstGameObject + 1);
    // The same file twice gives two objects.
    EXPECT_EQ(kuDraw::LoadObject("A.BMP", 1), FirstGameObject + 2);
    EXPECT_NE(DrawObjectTable[FirstGameObject + 1].surface, DrawObjectTable[FirstGameObject + 2].surface);
}

TEST_F(ObjectTest, TheTableHoldsAtMost1020Objects) {
    // Every record from FirstGameObject up to DrawObjectCount - 1 is filled, so the next load
    // finds none free.
    for (int i = FirstGameObject; i < DrawObjectCount; ++i) ASSERT_EQ(kuDraw::CreateObject(2, 2, 1), i);
    plat::headless::ClearMessageBoxes();
    EXPECT_EQ(kuDraw::LoadObject("X.BMP", 1), 0);
    EXPECT_EQ(plat::headless::MessageBoxes()[0].text, "kuDraw::LoadObject : オブジェクト数が多過ぎます");
    // Freeing one record in the middle is enough for CreateObject to find it and hand back 500.
    kuDraw::ReleaseObject(500);
    EXPECT_EQ(kuDraw::CreateObject(2, 2, 1), 500);
}

TEST_F(ObjectTest, MalformedPictureShowsTheErrorBox) {
    auto bytes = testsupport::Bmp24(4, 4, std::vector<uint32_t>(16, 0xFFFFFF));
    // The file is cut well short of its 4x4 pixel rows, while the headers that come first survive.
    bytes.resize(60);  // truncated pixel rows
    testsupport::WriteFile(folder.Path("BAD.BMP"), bytes);
    EXPECT_EQ(kuDraw::LoadObject("BAD.BMP", 1), 0);
    ASSERT_EQ(plat::headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(plat::headless::MessageBoxes()[0].text, "kuDraw::LoadObject : BMPファイルを読み込めません");
    EXPECT_EQ(plat::headless::MessageBoxes()[0].file, folder.Path("BAD.BMP"));
}

// The file a picture was looked for in is named on a line of its own under the box's text, which
// stays as it is, and after the text on the terminal line. A box about no file (the one right after
// a file's box included) has no such line. A picture the memory left cannot hold (the largest the
// loader takes, in a file of 64 bytes) is named as a damaged one is: memory too short for its pixels,
// or for them and the rows its decoding fills; the bounds hold in a process of the test's own.
TEST_F(ObjectTest, TheBoxOfAPictureThatCannotBeReadNamesItsFileUnderTheText) {
    // Run elsewhere, the test returns at once and checks nothing.
    if (!testsupport::InAProcessOfItsOwn()) return;
    auto damaged = testsupport::Bmp24(4, 4, std::vector<uint32_t>(16, 0xFFFFFF));
    damaged.resize(60);
    testsupport::WriteFile(folder.Path("BAD.BMP"), damaged);
    // A directory named like a picture must fail the same way a missing file does.
    std::filesystem::create_directory(folder.Path("DIR.BMP"));
    // 8192 x 8192 is 67,108,864 pixels, which is 128 MB at two bytes each. The 64-byte RLE file is
    // what lets so large a picture be held in so small a file.
    testsupport::WriteFile(folder.Path("HUGE.BMP"), testsupport::BlankRle8(8192, 8192));
    const int good = LoadSprite("GOOD.BMP", 1, 1, {0xFFFFFF});
    ASSERT_NE(good, 0);
    const std::string unreadable = "BMPファイルを読み込めません";
    const std::string tooLong = "ファイル名またはリソース名が長すぎます";
    const std::string longName = std::string(27, 'A') + ".BMP";
    // Each loader it makes holds the DataLimit only inside the lambda, so the bound covers just
    // the one LoadObject call.
    const auto hugeWithMemoryLeft = [](uint64_t more) {
        return [more] {
            testsupport::DataLimit limit(more);
            return kuDraw::LoadObject("HUGE.BMP", 1);
        };
    };
    struct Case {
        const char* what;
        std::function<int()> load;
        std::string text;  // the box's text, the engine's own
        std::string file;  // the line under it; empty: none
    };
    // The order matters, because the too-long name must follow a box that named a file.
    std::vector<Case> cases = {
        {.what = "a missing file",
         .load = [] { return kuDraw::LoadObject("MISSING.BMP", 1); },
         .text = "kuDraw::LoadObject : " + unreadable,
         .file = folder.Path("MISSING.BMP")},
        {.what = "a name too long, right after",
         .load = [&] { return kuDraw::LoadObject(longName.c_str(), 1); },
         .text = "kuDraw::LoadObject : " + tooLong,
         .file = ""},
        {.what = "a damaged file",
         .load = [] { return kuDraw::LoadObject("BAD.BMP", 1); },
         .text = "kuDraw::LoadObject : " + unreadable,
         .file = folder.Path("BAD.BMP")},
        {.what = "a folder of that name",
         .load = [] { return kuDraw::LoadObject("DIR.BMP", 1); },
         .text = "kuDraw::LoadObject : " + unreadable,
         .file = folder.Path("DIR.BMP")},
        {.what = "a swap to a missing file",
         .load = [good] { return kuDraw::SwapObject("GONE.BMP", good, 1); },
         .text = "kuDraw::SwapObject : " + unreadable,
         .file = folder.Path("GONE.BMP")},
        {.what = "a picture whose pixels the memory left cannot hold",
         .load = hugeWithMemoryLeft(64 << 20),
         .text = "kuDraw::LoadObject : " + unreadable,
         .file = folder.Path("HUGE.BMP")},
    };
    // Its 128 MB of pixels fit, the 256 MB of rows do not: an allocation refused, which under
    // AddressSanitizer ends the program.
    if (testsupport::RefusedAllocationsThrow)
        cases.push_back({.what = "a picture whose decoding the memory left cannot hold",
                         .load = hugeWithMemoryLeft(192 << 20),
                         .text = "kuDraw::LoadObject : " + unreadable,
                         .file = folder.Path("HUGE.BMP")});
    // The terminal line is compared in UTF-8, so the title and the box text are converted from
    // Shift JIS. The box text itself is kept as the engine wrote it.
    const std::string errorTitle = plat::ShiftJisToUtf8("エラー発生");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::headless::ClearMessageBoxes();
        EXPECT_EQ(c.load(), 0);
        ASSERT_EQ(plat::headless::MessageBoxes().size(), 1u);
        EXPECT_EQ(plat::headless::MessageBoxes()[0].text, c.text);
        EXPECT_EQ(plat::headless::MessageBoxes()[0].file, c.file);
        // The expected line is the title, ": ", then the text, followed by " (file)" only when the
        // case names a file.
        EXPECT_EQ(plat::LastMessageLine(),
                  errorTitle + ": " + plat::ShiftJisToUtf8(c.text) + (c.file.empty() ? "" : " (" + c.file + ")"));
    }
    // The program goes on: a picture that fits is loaded after them.
    EXPECT_GE(LoadSprite("NEXT.BMP", 2, 2, {0xFFFFFF, 0, 0, 0xFFFFFF}), FirstGameObject);
}

TEST_F(ObjectTest, CornerKeyMakesTheTopLeftColourTransparent) {
    kuDraw::SetCornerKey();
    const int obj = LoadSprite("MAG.BMP", 2, 1, {0xFF00FF, 0x00FF00});
    // -1 shows that the object's key was taken from its top-left pixel and not given as a colour.
    EXPECT_EQ(DrawObjectTable[obj].colorKey, -1);
    kuDraw::Clear();
    kuDraw::KeyBlt(200, 100, obj, 0, 0, 2, 1);
    // The back buffer starts at 0 after Clear, so the expected 0 only shows that nothing was drawn
    // there.
    EXPECT_EQ(BackPixel(200, 100), 0);       // magenta keyed out
    EXPECT_EQ(BackPixel(201, 100), 0x07E0);  // green drawn
    kuDraw::SetColorKey(0);
    // Setting an explicit key turns corner-key mode off for later loads.
    EXPECT_EQ(CornerKeyMode, 0);
}

TEST_F(ObjectTest, BadObjectNumbersDoNothing) {
    kuDraw::FillColor(0, 0, 640, 480, 0x1234);
    // Each call here must do nothing. The check below is that the filled back buffer is untouched.
    for (int obj : {-1, 1024, 5000, 7 /* free record */}) {
        kuDraw::KeyBlt(100, 0, obj, 0, 0, 10, 10);
        kuDraw::CopyBlt(100, 0, obj, 0, 0, 10, 10);
        kuDraw::StretchKeyBlt(100, 0, obj, 0, 0, 10, 10, 20, 20);
        kuDraw::CaptureScreen(obj, 0, 0, 10, 10);
        kuDraw::ReleaseObject(obj);
        kuDraw::SetObjectKey(obj, 0);
    }
    EXPECT_EQ(BackPixel(100, 0), 0x1234);
}

// ---- Blits ---------------------------------------------------------------------------------------

class BlitTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // The play field used by all blit tests is x 100..540, y 0..480.
        kuDraw::SetClip(100, 0, 540, 480);
        // 60 x 70: column x has red x/2 (so each column is distinguishable), row y green y.
        std::vector<uint32_t> px(60 * 70);
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 60; ++x) px[y * 60 + x] = (static_cast<uint32_t>(8 + x * 4) << 16) | ((4 + y * 3) << 8);
        sprite = LoadSprite("S.BMP", 60, 70, px);
        kuDraw::Clear();
    }
    // Mirrors the loader's truncation. For example, (5, 7) gives red (8+20)>>3 = 3 and green
    // (4+21)>>2 = 6, which is 0x18C0.
    static uint16_t SpritePixel(int x, int y) { return static_cast<uint16_t>((((8 + x * 4) >> 3) << 11) | (((4 + y * 3) >> 2) << 5)); }

    // Bounding box of the non-black pixels of the back buffer.
    plat::Rect Drawn() const {
        // The rectangle starts inverted so that the first lit pixel sets every edge.
        plat::Rect r{640, 480, 0, 0};
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (BackPixel(x, y)) {
                    r.left = std::min(r.left, x);
                    r.top = std::min(r.top, y);
                    r.right = std::max(r.right, x + 1);
                    r.bottom = std::max(r.bottom, y + 1);
                }
        // A right edge still at 0 means no pixel was lit, so the empty Rect is returned.
        if (r.right == 0) return {};
        return r;
    }
    int sprite = 0;
};

TEST_F(BlitTest, KeyBltClipsToTheClipRectangle) {
    struct Case {
        int x, y;
        plat::Rect drawn;  // empty when nothing is drawn
        int firstSourceColumn;
    };
    const Case cases[] = {
        {80, 10, {100, 10, 140, 80}, 20},
        {500, 450, {500, 450, 540, 480}, 0},
        {480, 10, {480, 10, 540, 80}, 0},  // ends exactly on the right edge: whole
        {540, 100, {}, 0},
        {600, 100, {}, 0},
        {200, -70, {}, 0},
        {200, -69, {200, 0, 260, 1}, 0},
    };
    for (const Case& c : cases) {
        kuDraw::Clear();
        kuDraw::KeyBlt(c.x, c.y, sprite, 0, 0, 60, 70);
        EXPECT_EQ(Drawn(), c.drawn) << c.x << "," << c.y;
        if (c.drawn.right > 0) {
            // This is the source row shown on the first drawn line. For y = -69 it is row 69.
            const int sy = c.drawn.top - c.y;
            EXPECT_EQ(BackPixel(c.drawn.left, c.drawn.top), SpritePixel(c.firstSourceColumn, sy)) << c.x << "," << c.y;
        }
    }
}

TEST_F(BlitTest, KeyedAndOpaqueBlitsDifferOnlyInBlack) {
    const int obj = LoadSprite("K.BMP", 3, 1, {0xFFFFFF, 0x000000, 0x0000FF});
    kuDraw::FillColor(0, 0, 640, 480, 0x1111);
    kuDraw::KeyBlt(200, 5, obj, 0, 0, 3, 1);
    kuDraw::CopyBlt(200, 6, obj, 0, 0, 3, 1);
    EXPECT_EQ(BackPixel(200, 5), 0xFFFF);
    EXPECT_EQ(BackPixel(201, 5), 0x1111);  // keyed black leaves the background
    EXPECT_EQ(BackPixel(202, 5), 0x001F);
    EXPECT_EQ(BackPixel(201, 6), 0x0000);  // the opaque blit draws black
}

TEST_F(BlitTest, SourceRectanglesOutsideTheSpriteDrawNothing) {
    // The source rectangle is not trimmed to the sprite. Any part outside it cancels the whole
    // blit.
    kuDraw::KeyBlt(200, 10, sprite, 30, 0, 90, 70);   // past the right edge
    kuDraw::KeyBlt(200, 10, sprite, -5, 0, 20, 70);   // left of it
    kuDraw::CopyBlt(200, 10, sprite, 0, 60, 60, 80);  // past the bottom
    EXPECT_EQ(Drawn(), plat::Rect{});
}

TEST_F(BlitTest, KeyBltToIsClippedAgainstTheClipRectangleNotTheDestination) {
    // The clip is widened to the full screen so the only bound left to test is the object's own
    // size.
    const int small = kuDraw::CreateObject(100, 100, 1);
    kuDraw::ClearObject(small);
    kuDraw::SetClip(0, 0, 640, 480);
    kuDraw::KeyBltTo(small, 10, 10, sprite, 0, 0, 60, 70);
    EXPECT_EQ(DrawObjectTable[small].surface->PixelAt(10, 10), SpritePixel(0, 0));
    // The rectangle 60..120 by 60..130 goes past the 100x100 object, so the blit draws none of it,
    // not even the part that fits.
    kuDraw::KeyBltTo(small, 60, 60, sprite, 0, 0, 60, 70);  // leaves the 100 x 100 object: refused
    EXPECT_EQ(DrawObjectTable[small].surface->PixelAt(99, 99), 0u);
}

TEST_F(BlitTest, StretchThroughTheDriverIsUnclippedAndUsesTheSpriteKey) {
    // Forcing the flag sends StretchKeyBlt down the driver path whatever the chosen driver
    // supports.
    StretchSupported = 1;
    const int obj = LoadSprite("T.BMP", 2, 2, {0xFFFFFF, 0x000000, 0x00FF00, 0xFF0000});
    // Each source pixel becomes a 10x10 block, so (105, 29) falls in source pixel (1, 1), the red
    // one.
    kuDraw::StretchKeyBlt(90, 10, obj, 0, 0, 2, 2, 20, 20);
    EXPECT_EQ(BackPixel(90, 10), 0xFFFF);   // left of the clip rectangle, still drawn
    EXPECT_EQ(BackPixel(109, 10), 0x0000);  // keyed
    EXPECT_EQ(BackPixel(95, 25), 0x07E0);
    EXPECT_EQ(BackPixel(105, 29), 0xF800);
}

TEST_F(BlitTest, StretchThroughGdiIsClippedAndKeysOutBlack) {
    // With the flag cleared, the stretch takes the GDI path, which is clipped and keys black
    // whatever the object's own key is.
    StretchSupported = 0;
    kuDraw::SetCornerKey();
    const int obj = LoadSprite("U.BMP", 2, 1, {0xFF00FF, 0x000000});  // key: magenta
    kuDraw::FillColor(0, 0, 640, 480, 0x1111);
    kuDraw::StretchKeyBlt(95, 10, obj, 0, 0, 2, 1, 20, 10);  // magenta at 95..104, black at 105..114
    EXPECT_EQ(BackPixel(97, 10), 0x1111);   // cut at the clip rectangle
    EXPECT_EQ(BackPixel(100, 10), 0xF81F);  // magenta drawn: only black is keyed here
    EXPECT_EQ(BackPixel(104, 19), 0xF81F);
    EXPECT_EQ(BackPixel(105, 10), 0x1111);  // black keyed out
}

TEST_F(BlitTest, FillsAreNotClippedAndTakeTheLow16Bits) {
    // Only the low 16 bits of 0x12345 are stored, which gives 0x2345.
    kuDraw::FillColor(0, 0, 640, 480, 0x12345);
    EXPECT_EQ(BackPixel(0, 0), 0x2345);
    EXPECT_EQ(BackPixel(639, 479), 0x2345);
    // The outline takes colour 0 at the rectangle's edge and leaves its inside alone.
    kuDraw::FrameRect(10, 10, 20, 20);
    EXPECT_EQ(BackPixel(10, 10), 0);
    EXPECT_EQ(BackPixel(19, 15), 0);
    EXPECT_EQ(BackPixel(15, 15), 0x2345);
    // A fill that runs past x 640 returns an error and draws nothing, not even the part that fits.
    EXPECT_NE(kuDraw::FillColor(600, 0, 700, 10, 1), plat::Result::Ok);  // leaves the surface
    EXPECT_EQ(BackPixel(620, 5), 0x2345);
}

TEST_F(BlitTest, LineLeavesOutItsEndPoint) {
    kuDraw::Line(10, 10, 20, 10, plat::Rgb(255, 255, 255), 1);
    EXPECT_EQ(BackPixel(10, 10), 0xFFFF);
    EXPECT_EQ(BackPixel(19, 10), 0xFFFF);
    EXPECT_EQ(BackPixel(20, 10), 0);
    int r, g, b;
    // A point off the surface is expected to give 255 for each channel.
    kuDraw::GetPixel(-1, 0, r, g, b);
    EXPECT_EQ(r + g + b, 3 * 255);
}

TEST_F(BlitTest, LostSpriteIsReadAgainFromItsFile) {
    kuDraw::CopyBlt(200, 0, sprite, 0, 0, 60, 70);
    // Every surface, the back buffer included, loses its contents at once.
    plat::LoseAllSurfaces();
    // The blit that finds the lost sprite restores all surfaces and reads S.BMP again, but does
    // not draw on that call.
    kuDraw::KeyBlt(200, 0, sprite, 0, 0, 60, 70);  // meets the lost surface: restores, draws nothing
    EXPECT_FALSE(BackBuffer->IsLost());
    EXPECT_FALSE(DrawObjectTable[sprite].surface->IsLost());
    EXPECT_EQ(DrawObjectTable[sprite].surface->PixelAt(5, 7), SpritePixel(5, 7));
    EXPECT_EQ(BackPixel(205, 7), 0);  // the back buffer lost its contents
    kuDraw::KeyBlt(200, 0, sprite, 0, 0, 60, 70);
    EXPECT_EQ(BackPixel(205, 7), SpritePixel(5, 7));
}

TEST_F(BlitTest, LostBlankObjectIsOnlyRestored) {
    const int blank = kuDraw::CreateObject(8, 8, 1);
    // The fill is lost with the surface. A blank object has no file to reread, so the test checks
    // only its state and name, and that no box appeared.
    DrawObjectTable[blank].surface->ColorFill(nullptr, 0x1234);
    plat::LoseAllSurfaces();
    kuDraw::Restore();
    EXPECT_FALSE(DrawObjectTable[blank].surface->IsLost());
    EXPECT_STREQ(DrawObjectTable[blank].name, "*");
    EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

// ---- Present and transitions ---------------------------------------------------------------------

class PresentTest : public BlitTest {};

TEST_F(PresentTest, PresentCopiesTheBackBufferAndWaitsOnlyWithVSync) {
    kuDraw::FillColor(0, 0, 640, 480, 0x4321);
    // The count is read first so that only the waits caused by this test are compared.
    const int waits = plat::headless::VerticalBlankWaits();
    kuDraw::SetVSync(1);
    kuDraw::Present();
    EXPECT_EQ(plat::headless::VerticalBlankWaits(), waits + 1);
    EXPECT_EQ(PrimarySurface->PixelAt(639, 479), 0x4321u);
    kuDraw::SetVSync(0);
    kuDraw::Present();
    EXPECT_EQ(plat::headless::VerticalBlankWaits(), waits + 1);
    plat::headless::Display().failVerticalBlank = true;
    kuDraw::SetVSync(1);
    kuDraw::FillColor(0, 0, 640, 480, 0x1);
    kuDraw::Present();  // a failed wait skips the copy
    EXPECT_EQ(PrimarySurface->PixelAt(0, 0), 0x4321u);
}

TEST_F(PresentTest, Type3TransitionLastsExactlyItsCount) {
    kuDraw::SetVSync(0);
    kuDraw::FillColor(0, 0, 640, 480, 0x1111);  // the old scene
    // Scene 11 with transition type 3 lasting 26 presents. The scene number changes at once, while
    // PreviousScene is expected to stay 0.
    ChangeScene(11, 3, 26);
    EXPECT_EQ(SceneNumber, 11);
    EXPECT_EQ(PreviousScene, 0);
    // The key pressed before the transition must read as 0 for the whole transition and then as a
    // new press once it ends.
    plat::headless::PressKey('Z');
    plat::Message msg;
    while (plat::PeekMessage(msg)) plat::DispatchMessage(msg);
    int presents = 0;
    int keyState = 0;
    // The cap of 100 keeps a transition that never ends from hanging the test.
    while (TransitionState.step != 0 && presents < 100) {
        EXPECT_EQ(kuSystem::KeyState('Z', keyState), 0);
        kuDraw::FillColor(0, 0, 640, 480, 0x2222);  // the new scene's frame
        const bool firstFrame = presents == 0;
        kuDraw::Present();
        ++presents;
        if (firstFrame) {
            // Rows that are multiples of 26 show the new scene; the others the old one, shifted
            // by -1 or 0 so at most the clip's edge column shows the new scene.
            EXPECT_EQ(BackPixel(300, 0), 0x2222);
            EXPECT_EQ(BackPixel(300, 26), 0x2222);
            EXPECT_EQ(BackPixel(300, 1), 0x1111);
            EXPECT_EQ(BackPixel(50, 1), 0x2222);  // outside the play field: the new frame
        }
    }
    // Exactly 26 presents run while the transition step is non-zero, matching the count given to
    // ChangeScene.
    EXPECT_EQ(presents, 26);
    // Every seventh row is sampled to show the last frame is wholly the new scene.
    for (int y = 0; y < 480; y += 7) EXPECT_EQ(PrimarySurface->PixelAt(300, y), 0x2222u) << y;
    EXPECT_EQ(kuSystem::KeyState('Z', keyState), 1);  // starts again from released
}

TEST_F(PresentTest, SlideTransitionMovesTheSnapshotByWholeSteps) {
    kuDraw::SetClip(0, 0, 640, 480);
    kuDraw::FillColor(0, 0, 640, 480, 0x1111);
    ChangeScene(2, 5, 26);
    kuDraw::FillColor(0, 0, 640, 480, 0x2222);
    // 480 / 26 rounds down to 18, so each present moves the old picture 18 whole rows. After the
    // first present its last row is at 461.
    kuDraw::Present();  // k = 1: the picture moved up 18 rows
    EXPECT_EQ(BackPixel(10, 461), 0x1111);
    EXPECT_EQ(BackPixel(10, 462), 0x2222);
    for (int i = 1; i < 26; ++i) {
        kuDraw::FillColor(0, 0, 640, 480, 0x2222);
        kuDraw::Present();
    }
    // After 26 presents the old picture has moved 26 x 18 = 468 rows, which leaves 480 - 468 = 12
    // rows on screen.
    EXPECT_EQ(BackPixel(10, 11), 0x1111);  // 12 rows left on the last frame
    EXPECT_EQ(BackPixel(10, 12), 0x2222);
}

TEST_F(PresentTest, OpeningWipeGrowsTheClipBackToItsSavedShape) {
    FrameSeconds = 0.1f;
    // FrameSeconds fixes the step size so the count of steps can be predicted.
    ASSERT_EQ(kuDraw::StartWipe(0, 5, 200, 0), 1);
    EXPECT_EQ(kuDraw::StartWipe(0, 1, 200, 0), 0);  // one at a time
    // The opening wipe starts with the clip closed to the middle row of the 480-row screen.
    EXPECT_EQ(ClipRect.top, 240);
    EXPECT_EQ(ClipRect.bottom, 240);
    int steps = 0;
    while (kuDraw::StepWipe() && WipeState != 0 && steps < 100) ++steps;
    EXPECT_EQ(WipeState, 0);
    EXPECT_EQ(ClipRect, (plat::Rect{100, 0, 540, 480}));
    EXPECT_EQ(steps, 11);  // 21 pixels a step, 240 to cover
}

TEST_F(PresentTest, ClosingWipeEndsWithTheClipClosed) {
    FrameSeconds = 0.1f;
    // A closing wipe keeps WipeState at 2 while it runs and leaves -1 once the clip is shut.
    kuDraw::StartWipe(1, 3, 1000, 0);
    int steps = 0;
    while (WipeState == 2 && steps < 100) {
        kuDraw::StepWipe();
        ++steps;
    }
    EXPECT_EQ(WipeState, -1);
    EXPECT_GE(ClipRect.left, ClipRect.right);
    kuDraw::KeyBlt(200, 10, sprite, 0, 0, 60, 70);
    // With the clip closed, no blit can draw anything.
    EXPECT_EQ(Drawn(), plat::Rect{});
}

}  // namespace
