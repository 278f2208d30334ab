// The image pack: many pictures in one file, each entry a 16-bit width and height, the upper-case
// name with its NUL, and width x height 15-bit pixels, rows top to bottom.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "platform/bmp.h"
#include "platform/gdi.h"
#include "platform/regular_file.h"
#include "platform/system.h"

namespace {

// Reads and writes the image pack described above. SetPack fixes the pack's path in ImagePackPath,
// and an empty path means no pack is set. LoadPack and SwapPack scan the file entry by entry for
// the upper-cased name. They convert the entry's 15-bit pixels to the display format in a
// temporary object and blit that into the target. AddPackEntry and Convert work the other way:
// each BMP is loaded as an object, read back pixel by pixel through a device context and appended
// as 15-bit words.
char ImagePackPath[PathLength];
// Names of up to 255 bytes are accepted during the scan; a longer one ends it as malformed.
constexpr size_t MaxStoredName = 255;

// Lookups upper-case the requested name and compare exactly, so a stored name matches only if it
// is upper-case too.
std::string UpperCase(const char* name) {
    std::string out(name);
    kuSystem::UpperCase(out.data());
    return out;
}

struct PackEntry {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;
};

// Little-endian whatever the host order: bytes 0x34 0x12 give 0x1234.
bool ReadU16(std::FILE* f, uint16_t& v) {
    uint8_t b[2];
    if (std::fread(b, 1, 2, f) != 2) return false;
    v = static_cast<uint16_t>(b[0] | (b[1] << 8));
    return true;
}

// Finds the first entry of that name. A truncated or malformed entry ends the search: one whose
// pixels run past the end of the file, or a picture larger than a BMP file may hold. Both are
// checked before anything is allocated.
bool FindEntry(std::FILE* f, const std::string& wanted, PackEntry& entry) {
    struct stat st;
    if (fstat(fileno(f), &st) != 0) return false;
    const uint64_t fileSize = static_cast<uint64_t>(st.st_size);
    for (;;) {
        uint16_t w = 0, h = 0;
        if (!ReadU16(f, w) || !ReadU16(f, h)) return false;
        std::string name;
        for (;;) {
            const int c = std::fgetc(f);
            if (c == EOF || name.size() > MaxStoredName) return false;
            if (c == 0) break;
            name.push_back(static_cast<char>(c));
        }
        // Example: a 100 x 50 entry occupies 100 * 50 * 2 = 10,000 bytes after its name.
        const size_t bytes = static_cast<size_t>(w) * h * 2;
        const long at = std::ftell(f);
        // The remaining length is fileSize minus the position, floored at zero. A position past
        // the end therefore leaves 0 bytes, and any nonempty entry fails.
        if (at < 0 || bytes > fileSize - std::min<uint64_t>(fileSize, static_cast<uint64_t>(at))) return false;
        if (w > plat::kMaxBmpDimension || h > plat::kMaxBmpDimension ||
            static_cast<uint64_t>(w) * h > plat::kMaxBmpPixels)
            return false;
        // Only the matching entry's pixels are read; others are skipped with fseek. The first
        // match wins, so when a name was appended twice the older entry is returned.
        if (name == wanted) {
            std::vector<uint8_t> raw(bytes);
            if (bytes && std::fread(raw.data(), 1, bytes, f) != bytes) return false;
            entry.width = w;
            entry.height = h;
            entry.pixels.resize(static_cast<size_t>(w) * h);
            for (size_t i = 0; i < entry.pixels.size(); ++i)
                entry.pixels[i] = static_cast<uint16_t>(raw[2 * i] | (raw[2 * i + 1] << 8));
            return true;
        }
        if (std::fseek(f, static_cast<long>(bytes), SEEK_CUR) != 0) return false;
    }
}

// Each word is 0RRRRRGGGGGBBBBB. On 16-bit displays the 5-bit channels are shifted into place with
// the *Shift5 values. Otherwise each channel is widened by << 3 (31 becomes 248) and converted
// with ColorToPixel.
uint32_t DisplayPixel(const plat::PixelFormat& format, uint16_t w) {
    const uint32_t r = (w >> 10) & 31, g = (w >> 5) & 31, b = w & 31;
    if (format.bitsPerPixel == 16) return (r << RedShift5) | (g << GreenShift5) | (b << BlueShift5);
    return plat::ColorToPixel(format, plat::Rgb(static_cast<int>(r << 3), static_cast<int>(g << 3), static_cast<int>(b << 3)));
}

// -1 can never be a table index, so it marks "make a new object".
constexpr int NewObject = -1;

// Reads the entry into `object`'s record (a new one when object is NewObject). Returns the object,
// or 0 after a failure.
int ReadPack(const char* context, const char* name, int object, int memoryType) {
    if (!DirectDrawObject || !BackBuffer) return 0;
    // "ファイル名またはリソース名が長すぎます"
    if (std::strlen(name) > ObjectNameMax)
        return kuSystem::Error(context,
                               "\x83\x74\x83\x40\x83\x43\x83\x8B\x96\xBC\x82\xDC\x82\xBD\x82\xCD\x83\x8A\x83\x5C\x81"
                               "\x5B\x83\x58\x96\xBC\x82\xAA\x92\xB7\x82\xB7\x82\xAC\x82\xDC\x82\xB7");
    // The pack is reopened on every read and closed right after the search, so a later SetPack
    // takes effect at once.
    std::FILE* f = ImagePackPath[0] ? plat::OpenRegularFile(ImagePackPath) : nullptr;
    // "パックファイル名が指定されていません"
    if (!f)
        return kuSystem::Error(context,
                               "\x83\x70\x83\x62\x83\x4E\x83\x74\x83\x40\x83\x43\x83\x8B\x96\xBC\x82\xAA\x8E\x77\x92"
                               "\xE8\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1");
    const std::string wanted = UpperCase(name);
    PackEntry entry;
    const bool found = FindEntry(f, wanted, entry);
    std::fclose(f);
    // "BMPファイルを読み込めません"
    if (!found)
        return kuSystem::Error(
            context,
            "BMP\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xF0\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1");

    // A new object comes from CreateObject, which claims and keys the record. An existing index
    // instead gets a fresh surface of the entry's size, which replaces its old one.
    if (object == NewObject) {
        object = kuDraw::CreateObject(entry.width, entry.height, memoryType);
        if (object == 0) return 0;
    } else {
        DrawObject& record = DrawObjectTable[object];
        record.surface = DirectDrawObject->CreateSurface(plat::SurfaceKind::OffScreen, entry.width, entry.height,
                                                         memoryType != 2);
        // "スプライトを作成できません"
        if (!record.surface)
            return kuSystem::Error(context,
                                   "\x83\x58\x83\x76\x83\x89\x83\x43\x83\x67\x82\xF0\x8D\xEC\x90\xAC\x82\xC5\x82\xAB"
                                   "\x82\xDC\x82\xB9\x82\xF1");
    }
    // Pixels are written into a temporary object of memory type 2 through its own format, then
    // blitted into the target.
    const int temp = kuDraw::CreateObject(entry.width, entry.height, 2);
    if (temp == 0) return 0;
    plat::Surface& tempSurface = *DrawObjectTable[temp].surface;
    uint8_t* bits = nullptr;
    int pitch = 0;
    if (tempSurface.Lock(bits, pitch) != plat::Result::Ok) {
        kuDraw::ReleaseObject(temp);
        return 0;
    }
    for (int y = 0; y < entry.height; ++y)
        for (int x = 0; x < entry.width; ++x)
            tempSurface.SetPixelAt(x, y, DisplayPixel(tempSurface.Format(), entry.pixels[static_cast<size_t>(y) * entry.width + x]));
    tempSurface.Unlock();

    DrawObject& record = DrawObjectTable[object];
    bool copied = false;
    // Up to ten tries are made. A lost surface is restored before the next try, and any other
    // failure also retries until the count runs out.
    for (int attempt = 0; attempt < 10 && !copied; ++attempt) {
        const plat::Rect all{0, 0, entry.width, entry.height};
        const plat::Result r = record.surface->Blt(&all, tempSurface, nullptr, false);
        copied = r == plat::Result::Ok;
        if (r == plat::Result::SurfaceLost) kuDraw::Restore();
    }
    // The temporary object is released whether or not the copy succeeded.
    kuDraw::ReleaseObject(temp);
    // "サーフェース間で展開できません"
    if (!copied)
        return kuSystem::Error(context,
                               "\x83\x54\x81\x5B\x83\x74\x83\x46\x81\x5B\x83\x58\x8A\xD4\x82\xC5\x93\x57\x8A\x4A\x82"
                               "\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1");

    // The record is renamed from CreateObject's "*" to the entry's upper-case name and marked as
    // coming from the pack.
    kuDraw::ChooseKey(object);
    std::snprintf(record.name, sizeof record.name, "%s", wanted.c_str());
    record.fromPack = 1;
    record.reloadMemoryType = 2;
    record.width = static_cast<int16_t>(entry.width);
    record.height = static_cast<int16_t>(entry.height);
    return object;
}

// Low byte first, matching ReadU16. Write errors are not reported.
void PutU16(std::FILE* f, uint16_t v) {
    const uint8_t b[2] = {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

}  // namespace

// If the path cannot be joined, ImagePackPath is left empty, so later reads report that no pack is
// set.
void kuDraw::SetPack(const char* name) {
    if (!kuSystem::JoinPath(ImagePackPath, kuSystem::GetDataPath(0), name)) ImagePackPath[0] = '\0';
}

int kuDraw::LoadPack(const char* name, int memoryType) {
    return ReadPack("kuDraw::LoadPack", name, NewObject, memoryType);
}

int kuDraw::SwapPack(const char* name, int object, int memoryType) {
    // ReadPack itself does not range-check the index, so the check is made here.
    if (object < 0 || object >= DrawObjectCount) return 0;
    return ReadPack("kuDraw::SwapPack", name, object, memoryType);
}

// Loads the BMP as an ordinary object with memory type 1 and reads it back through GDI. It then
// appends one entry and releases the object. If the pack cannot be opened, nothing is written, but
// the object is still released.
void kuDraw::AddPackEntry(const char* packName, const char* fileName) {
    const int object = LoadObject(fileName, 1);
    if (object == 0) return;
    DrawObject& record = DrawObjectTable[object];
    plat::Dc* dc = nullptr;
    if (record.surface->GetDC(dc) != plat::Result::Ok) {
        ReleaseObject(object);
        return;
    }
    char path[PathLength];
    std::FILE* f =
        kuSystem::JoinPath(path, kuSystem::GetDataPath(0), packName) ? plat::AppendRegularFile(path) : nullptr;
    if (f) {
        PutU16(f, static_cast<uint16_t>(record.width));
        PutU16(f, static_cast<uint16_t>(record.height));
        // Only the base name is stored, with its terminating NUL, so files from different folders
        // share one namespace.
        const char* leaf = kuSystem::BaseName(fileName);
        std::fwrite(leaf, 1, std::strlen(leaf) + 1, f);
        for (int y = 0; y < record.height; ++y) {
            for (int x = 0; x < record.width; ++x) {
                const plat::ColorRef c = dc->GetPixel(x, y);
                uint16_t word = 0;
                // Pure black is written as word 0. Any other colour whose channels are all below 8
                // would also shift to 0, so its blue becomes 1: RGB(5,3,7) is stored as 0x0001.
                if ((c & 0xFFFFFF) != 0) {
                    const int r = plat::RedOf(c) >> 3, g = plat::GreenOf(c) >> 3;
                    int b = plat::BlueOf(c) >> 3;
                    if (r == 0 && g == 0 && b == 0) b = 1;  // a dark pixel must not turn transparent
                    word = static_cast<uint16_t>((r << 10) | (g << 5) | b);
                }
                PutU16(f, word);
            }
        }
        std::fclose(f);
    }
    record.surface->ReleaseDC(dc);
    ReleaseObject(object);
}

// Gives the error's value when the colour depth is 16 bits or less. Otherwise it gives 1, even if
// some files fail, since AddPackEntry reports nothing back.
int kuDraw::Convert(const char* packName, const char* folder, int deleteFirst) {
    // "画面をフルカラーにして下さい"
    if (kuSystem::GetColorDepth() <= 16)
        return kuSystem::Error("kuDraw::Convert",
                               "\x89\xE6\x96\xCA\x82\xF0\x83\x74\x83\x8B\x83\x4A\x83\x89\x81\x5B\x82\xC9\x82\xB5\x82"
                               "\xC4\x89\xBA\x82\xB3\x82\xA2");
    const std::string base = kuSystem::GetDataPath(0);
    // Without deleteFirst, entries are appended; a repeated name is then still found at its older
    // entry first.
    if (deleteFirst) std::remove((base + packName).c_str());
    // An empty folder searches the data folder itself. Otherwise each name keeps its folder
    // prefix, and LoadObject's 30-character limit applies to the whole folder/NAME string.
    const std::string searchFolder = folder[0] ? base + folder + "/" : base;
    const std::vector<std::string> files = plat::ListFiles(searchFolder, ".BMP");
    for (const std::string& file : files) {
        const std::string name = (folder[0] ? std::string(folder) + "/" : std::string()) + UpperCase(file.c_str());
        AddPackEntry(packName, name.c_str());
    }
    return 1;
}
