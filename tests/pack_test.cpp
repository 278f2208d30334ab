/*
 * Builds pack files byte by byte and checks how kuDraw reads, swaps, restores and writes them. A
 * pack is a run of entries: a little-endian 16-bit width and height, a NUL-terminated name, then
 * width times height little-endian 16-bit 5-5-5 pixels. Entry writes one such entry, and WritePack
 * stores a list of them as PICS.PAK and selects it with SetPack. A load walks the entries to the
 * named one and converts its pixels to 5-6-5. Each refusal returns 0 and shows exactly one message
 * box.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/draw/draw.h"
#include "engine_fixture.h"
#include "memory_limit.h"

namespace {

// The pixel list is written as given and never checked against w times h, so a test can make an
// entry whose header claims more pixels than follow.
std::vector<uint8_t> Entry(uint16_t w, uint16_t h, const std::string& name, const std::vector<uint16_t>& px) {
    std::vector<uint8_t> out;
    testsupport::PutLE(out, w, 2);
    testsupport::PutLE(out, h, 2);
    for (char c : name) out.push_back(static_cast<uint8_t>(c));
    out.push_back(0);
    for (uint16_t p : px) testsupport::PutLE(out, p, 2);
    return out;
}

std::vector<uint8_t> Join(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class PackTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartDisplay();
    }
    void WritePack(const std::vector<std::vector<uint8_t>>& entries) {
        std::vector<uint8_t> all;
        for (const auto& e : entries) all.insert(all.end(), e.begin(), e.end());
        testsupport::WriteFile(folder.Path("PICS.PAK"), all);
        kuDraw::SetPack("PICS.PAK");
    }
};

TEST_F(PackTest, FindsAnEntryAfterSkippingOthersAndConvertsItsPixels) {
    // Reaching B.BMP means skipping A's two pixels (4 bytes) and EMPTY's none, so the reader must
    // use each header's size to find the next name.
    WritePack({Entry(2, 1, "A.BMP", {0x1234, 0x7FFF}), Entry(0, 0, "EMPTY.BMP", {}),
               Entry(2, 2, "B.BMP", {0x7FFF, 0x0000, 0x7C00, 0x001F})});
    // The lowercase request still finds "B.BMP", so names match regardless of case.
    const int obj = kuDraw::LoadPack("b.bmp", 1);
    ASSERT_GE(obj, FirstGameObject);
    const DrawObject& record = DrawObjectTable[obj];
    EXPECT_STREQ(record.name, "B.BMP");
    EXPECT_EQ(record.fromPack, 1);
    EXPECT_EQ(record.width, 2);
    // 0x7FFF has 5-bit green 31, which becomes 6-bit 62, giving 0xFFDF rather than 0xFFFF.
    EXPECT_EQ(record.surface->PixelAt(0, 0), 0xFFDFu);  // green's lowest bit stays 0 on 5-6-5
    EXPECT_EQ(record.surface->PixelAt(1, 0), 0x0000u);
    EXPECT_EQ(record.surface->PixelAt(0, 1), 0xF800u);
    EXPECT_EQ(record.surface->PixelAt(1, 1), 0x001Fu);
}

TEST_F(PackTest, MissingTruncatedOrUnsetPacksAreRefused) {
    // The test returns early, and passes, unless it runs in a process of its own.
    if (!testsupport::InAProcessOfItsOwn()) return;
    struct Case {
        std::vector<uint8_t> bytes;
        const char* request;
        const char* message;
    };
    auto truncated = Entry(4, 4, "T.BMP", std::vector<uint16_t>(16, 0x7FFF));
    // A 4x4 entry is 4 + 6 + 32 = 42 bytes; cutting 3 leaves the last pixel and a half missing.
    truncated.resize(truncated.size() - 3);
    const Case cases[] = {
        {Entry(1, 1, "A.BMP", {1}), "C.BMP", "kuDraw::LoadPack : BMPファイルを読み込めません"},
        {truncated, "T.BMP", "kuDraw::LoadPack : BMPファイルを読み込めません"},
        {{0x01}, "A.BMP", "kuDraw::LoadPack : BMPファイルを読み込めません"},
        // 10 bytes that claim 65535 x 65535 pixels: 8.6 GB.
        {Entry(65535, 65535, "H.BMP", {}), "H.BMP", "kuDraw::LoadPack : BMPファイルを読み込めません"},
        // Within the BMP limits, 128 MB, and only the header in the file.
        {Entry(8192, 8192, "H.BMP", {}), "H.BMP", "kuDraw::LoadPack : BMPファイルを読み込めません"},
        // An entry before the one asked for whose pixels run past the end.
        {Join(Entry(8192, 8192, "H.BMP", {}), Entry(1, 1, "A.BMP", {1})), "A.BMP",
         "kuDraw::LoadPack : BMPファイルを読み込めません"},
        // All its pixels are there, but no BMP file may be that wide.
        {Entry(32768, 1, "W.BMP", std::vector<uint16_t>(32768, 0x7FFF)), "W.BMP",
         "kuDraw::LoadPack : BMPファイルを読み込めません"},
    };
    // A size is checked against the file before anything is allocated: the reader works with
    // 64 MB more than the process holds now.
    testsupport::DataLimit limit(64 << 20);
    // Each case rewrites the pack and clears earlier message boxes, so the count of one belongs to
    // this request alone.
    for (const Case& c : cases) {
        WritePack({c.bytes});
        plat::headless::ClearMessageBoxes();
        EXPECT_EQ(kuDraw::LoadPack(c.request, 1), 0);
        ASSERT_EQ(plat::headless::MessageBoxes().size(), 1u);
        EXPECT_EQ(plat::headless::MessageBoxes()[0].text, c.message);
    }
    // With a pack that is not there, the load is refused with a different message from the one for
    // a bad entry.
    kuDraw::SetPack("NONE.PAK");
    plat::headless::ClearMessageBoxes();
    EXPECT_EQ(kuDraw::LoadPack("A.BMP", 1), 0);
    EXPECT_EQ(plat::headless::MessageBoxes()[0].text, "kuDraw::LoadPack : パックファイル名が指定されていません");
}

TEST_F(PackTest, SwapKeepsTheObjectNumberAndALostPackObjectIsReloaded) {
    WritePack({Entry(1, 1, "A.BMP", {0x7C00}), Entry(1, 1, "B.BMP", {0x03E0})});
    const int obj = kuDraw::LoadPack("A.BMP", 1);
    // The swap answers with the same object number it was given.
    ASSERT_EQ(kuDraw::SwapPack("B.BMP", obj, 1), obj);
    EXPECT_EQ(DrawObjectTable[obj].surface->PixelAt(0, 0), 0x07C0u);
    // After the surfaces are lost, Restore rebuilds the object from the pack under its swapped
    // name, so B's green comes back rather than A's red.
    plat::LoseAllSurfaces();
    kuDraw::Restore();
    EXPECT_EQ(DrawObjectTable[obj].surface->PixelAt(0, 0), 0x07C0u);
    EXPECT_STREQ(DrawObjectTable[obj].name, "B.BMP");
}

// Object 0 is an object like any other here: its picture is replaced and its number comes back.
TEST_F(PackTest, SwapIntoObjectZeroReplacesItsPicture) {
    WritePack({Entry(2, 1, "A.BMP", {0x7C00, 0x001F})});
    const int before = kuDraw::LoadPack("A.BMP", 1);
    ASSERT_GE(before, FirstGameObject);
    // Releasing the loaded object empties its slot, so the loop at the end can show that the swap
    // into object 0 took no new slot.
    kuDraw::ReleaseObject(before);
    EXPECT_EQ(kuDraw::SwapPack("A.BMP", 0, 1), 0);
    EXPECT_TRUE(plat::headless::MessageBoxes().empty());
    const DrawObject& zero = DrawObjectTable[0];
    ASSERT_NE(zero.surface, nullptr);
    EXPECT_EQ(zero.width, 2);
    EXPECT_EQ(zero.surface->Width(), 2);
    EXPECT_EQ(zero.surface->PixelAt(0, 0), 0xF800u);
    EXPECT_EQ(zero.surface->PixelAt(1, 0), 0x001Fu);
    EXPECT_STREQ(zero.name, "A.BMP");
    // No new object was claimed for it.
    for (int i = FirstGameObject; i < DrawObjectCount; ++i) EXPECT_EQ(DrawObjectTable[i].surface, nullptr) << i;
}

// The entry is named by what follows the last separator, either kind, so the loaders find it.
TEST_F(PackTest, AddPackEntryNamesTheEntryAfterItsLastSeparator) {
    std::filesystem::create_directories(folder.Root() / "SUB" / "IN");
    const auto picture = testsupport::Bmp24(1, 1, {0xFF0000});
    testsupport::WriteFile(folder.Path("A.BMP"), picture);
    testsupport::WriteFile((folder.Root() / "SUB" / "A.BMP").string(), picture);
    testsupport::WriteFile((folder.Root() / "SUB" / "IN" / "A.BMP").string(), picture);
    for (const char* file : {"A.BMP", "SUB/A.BMP", "SUB\\A.BMP", "SUB\\IN/A.BMP", "SUB/IN\\A.BMP"}) {
        // The pack is removed first, so each file is compared against a pack that holds only the
        // entry just added.
        std::filesystem::remove(folder.Path("P.PAK"));
        kuDraw::AddPackEntry("P.PAK", file);
        std::ifstream f(folder.Path("P.PAK"), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
        // One 1x1 entry: the 24-bit red 0xFF0000 is stored as the 5-5-5 pixel 0x7C00, low byte
        // first.
        const std::vector<uint8_t> expected = {1, 0, 1, 0, 'A', '.', 'B', 'M', 'P', 0, 0x00, 0x7C};
        EXPECT_EQ(bytes, expected) << file;
        kuDraw::SetPack("P.PAK");
        const int obj = kuDraw::LoadPack("A.BMP", 1);
        EXPECT_GE(obj, FirstGameObject) << file;
        kuDraw::ReleaseObject(obj);
    }
    EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

TEST_F(PackTest, ConvertWritesFifteenBitPixelsThatNeverTurnTransparent) {
    kuDraw::Release();
    // With 16 bits refused, the screen comes up at 32, which Convert needs.
    plat::headless::Display().refusedDepths = {16};
    kuDraw::SetDisplayDepths(16, 32, 0);
    ASSERT_EQ(kuDraw::Screen(640, 480, 2), 1);
    std::filesystem::create_directories(folder.Root() / "art");
    testsupport::WriteFile((folder.Root() / "art" / "pic.bmp").string(),
                           testsupport::Bmp24(4, 1, {0xFFFFFF, 0x080000, 0x070707, 0x000000}));
    ASSERT_EQ(kuDraw::Convert("OUT.PAK", "art", 1), 1);
    std::ifstream f(folder.Path("OUT.PAK"), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
    // The name is stored in capitals. 0x070707 loses every bit when cut to 5 bits, so it is
    // written as 0x0001 rather than 0, while true black stays 0x0000.
    const std::vector<uint8_t> expected = {4, 0, 1, 0, 'P', 'I', 'C', '.', 'B', 'M', 'P', 0,
                                           0xFF, 0x7F, 0x00, 0x04, 0x01, 0x00, 0x00, 0x00};
    EXPECT_EQ(bytes, expected);
}

TEST_F(PackTest, ConvertNeedsMoreThanSixteenBits) {
    // The fixture's display is not full colour, so Convert refuses with 0 and a message box.
    EXPECT_EQ(kuDraw::Convert("OUT.PAK", "", 1), 0);
    EXPECT_EQ(plat::headless::MessageBoxes()[0].text, "kuDraw::Convert : 画面をフルカラーにして下さい");
}

}  // namespace
