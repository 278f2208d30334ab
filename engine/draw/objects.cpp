// The sprite object table: loading pictures from BMP files, blank objects, release and swap, and
// the colour keys that make one colour transparent.
#include <algorithm>
#include <cstring>

#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "platform/bmp.h"
#include "platform/display.h"
#include "platform/system.h"

// Keeps the sprite objects in DrawObjectTable, where a record counts as free while its name is
// empty. LoadObject and CreateObject claim the first free record from FirstGameObject up; the
// lower indices belong to BufferSprite, ScreenSprite, FontSprite and FontBufferSprite. A loaded
// picture is decoded from a BMP file straight into a locked surface made to the file's size. Each
// new surface gets its key from ChooseKey: either ColorKeyValue or, in corner mode, the top-left
// pixel. Failures are reported through kuSystem::Error, whose value is returned.
DrawObject DrawObjectTable[DrawObjectCount];
plat::ColorRef ColorKeyValue = 0;
// 1 makes ChooseKey key each new picture on its top-left pixel. SetColorKey sets it back to 0.
int CornerKeyMode = 0;

namespace {

// "ファイル名またはリソース名が長すぎます"
constexpr const char* TooLong =
    "\x83\x74\x83\x40\x83\x43\x83\x8B\x96\xBC\x82\xDC\x82\xBD\x82\xCD\x83\x8A\x83\x5C\x81\x5B\x83\x58\x96\xBC\x82\xAA"
    "\x92\xB7\x82\xB7\x82\xAC\x82\xDC\x82\xB7";
// "オブジェクト数が多過ぎます"
constexpr const char* TooMany =
    "\x83\x49\x83\x75\x83\x57\x83\x46\x83\x4E\x83\x67\x90\x94\x82\xAA\x91\xBD\x89\xDF\x82\xAC\x82\xDC\x82\xB7";
// "BMPファイルを読み込めません"
constexpr const char* Unreadable =
    "BMP\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xF0\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1";

// Every memory type except 2 asks for a system-memory surface.
bool SystemMemoryFor(int memoryType) { return memoryType != 2; }

// Names the first empty record and returns its index, with the name cut to fit its field. 0 means
// the table is full; callers can tell this apart because record 0, BufferSprite, is never claimed
// here.
int ClaimRecord(const char* name) {
    for (int i = FirstGameObject; i < DrawObjectCount; ++i) {
        DrawObject& record = DrawObjectTable[i];
        if (record.name[0] != '\0') continue;
        std::snprintf(record.name, sizeof record.name, "%s", name);
        record.fromPack = 0;
        record.reloadMemoryType = 2;
        return i;
    }
    return 0;
}

// A picture being loaded: the surface is made once the file's size is known, and the decoder
// writes the picture straight into it, in its format. Every row is written whole, so the surface
// is not cleared first.
struct SurfaceLoad {
    plat::Display* display;
    bool systemMemory;
    std::unique_ptr<plat::Surface> surface;

    // Called by the decoder once the size is known; returning false stops the decode. Sizes over
    // INT16_MAX are refused because the record stores them as int16_t. On success the surface
    // stays locked and target receives its bits, pitch and format.
    static bool Begin(void* context, int width, int height, plat::BmpTarget& target) {
        SurfaceLoad& load = *static_cast<SurfaceLoad*>(context);
        if (width > INT16_MAX || height > INT16_MAX) return false;
        load.surface = load.display->CreateSurface(plat::SurfaceKind::OffScreen, width, height, load.systemMemory,
                                                   plat::PixelFill::Any);
        if (!load.surface || load.surface->Lock(target.bits, target.pitch) != plat::Result::Ok) {
            // A surface that was made but could not be locked is dropped, so a surface left in
            // load is always a locked one.
            load.surface.reset();
            return false;
        }
        target.format = load.surface->Format();
        return true;
    }
};

// Loads the named file of the program's folder into the object's record. Pictures kept inside the
// executable do not exist here, so the file is the only source.
bool LoadInto(int object, const char* name, int memoryType) {
    DrawObject& record = DrawObjectTable[object];
    std::string path;
    // If DataFilePath fails, path stays empty and the surface is never assigned. Both callers
    // clear the surface beforehand, so the check below sees null.
    if (kuSystem::DataFilePath(name, path))
        record.surface = kuDraw::LoadBitmapSurface(DirectDrawObject.get(), path.c_str(), record.width, record.height,
                                                   memoryType);
    if (!record.surface) {
        // The box's text names no file: the file goes on a line of its own under it.
        plat::SetMessageFile(path.empty() ? name : path);
        return false;
    }
    // Only a successfully loaded picture gets its key.
    kuDraw::ChooseKey(object);
    return true;
}

}  // namespace

bool kuDraw::ValidObject(int object) {
    return object >= 0 && object < DrawObjectCount && DrawObjectTable[object].surface != nullptr;
}

std::unique_ptr<plat::Surface> kuDraw::LoadBitmapSurface(plat::Display* display, const char* path, int16_t& width,
                                                         int16_t& height, int memoryType) {
    if (!display) return nullptr;
    SurfaceLoad load{display, SystemMemoryFor(memoryType), nullptr};
    const plat::BmpTargetSink sink{&load, &SurfaceLoad::Begin};
    const bool decoded = plat::DecodeBmpFileInto(path, sink);
    // A surface exists only if Begin succeeded, and is then locked. It is unlocked whether or not
    // decoding finished, and a partly decoded picture is discarded.
    if (!load.surface) return nullptr;
    load.surface->Unlock();
    if (!decoded) return nullptr;
    // These casts cannot wrap, since Begin refused anything over INT16_MAX.
    width = static_cast<int16_t>(load.surface->Width());
    height = static_cast<int16_t>(load.surface->Height());
    return std::move(load.surface);
}

int kuDraw::LoadObject(const char* name, int memoryType) {
    // Without a display this returns 0 and shows no message. Names may be up to ObjectNameMax (30)
    // characters.
    if (!DirectDrawObject || !BackBuffer) return 0;
    if (std::strlen(name) > ObjectNameMax) return kuSystem::Error("kuDraw::LoadObject", TooLong);
    const int object = ClaimRecord(name);
    if (object == 0) return kuSystem::Error("kuDraw::LoadObject", TooMany);
    if (LoadInto(object, name, memoryType)) return object;
    return kuSystem::Error("kuDraw::LoadObject", Unreadable);
}

int kuDraw::CreateObject(int width, int height, int memoryType) {
    if (!DirectDrawObject || !BackBuffer) return 0;
    // Blank objects are named "*", so they occupy a record just like loaded pictures.
    const int object = ClaimRecord("*");
    if (object == 0) return kuSystem::Error("kuDraw::CreateObject", TooMany);
    DrawObject& record = DrawObjectTable[object];
    record.width = static_cast<int16_t>(width);
    record.height = static_cast<int16_t>(height);
    record.surface = DirectDrawObject->CreateSurface(plat::SurfaceKind::OffScreen, width, height,
                                                     SystemMemoryFor(memoryType));
    // "スプライトを作成できません"
    if (!record.surface)
        return kuSystem::Error(
            "kuDraw::CreateObject",
            "\x83\x58\x83\x76\x83\x89\x83\x43\x83\x67\x82\xF0\x8D\xEC\x90\xAC\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1");
    ChooseKey(object);
    return object;
}

// Clearing the name makes the record claimable again. An index without a surface is left
// untouched, name included.
void kuDraw::ReleaseObject(int object) {
    if (!ValidObject(object)) return;
    DrawObject& record = DrawObjectTable[object];
    record.surface.reset();
    record.name[0] = '\0';
    record.colorKey = 0;
    record.width = 0;
    record.height = 0;
}

// Works on any index in range, including the fixed ones below FirstGameObject and free records,
// which it claims by naming. The old surface is freed first, so a failed load leaves the object
// without a picture. Success returns 1, not the index.
int kuDraw::SwapObject(const char* name, int object, int memoryType) {
    if (!DirectDrawObject || !BackBuffer || object < 0 || object >= DrawObjectCount) return 0;
    if (std::strlen(name) > ObjectNameMax) return kuSystem::Error("kuDraw::SwapObject", TooLong);
    DrawObject& record = DrawObjectTable[object];
    record.surface.reset();
    std::snprintf(record.name, sizeof record.name, "%s", name);
    record.fromPack = 0;
    record.reloadMemoryType = 2;
    if (LoadInto(object, name, memoryType)) return 1;
    return kuSystem::Error("kuDraw::SwapObject", Unreadable);
}

// The record's colorKey follows the field's convention: -1 in corner mode, otherwise the ColorRef
// itself.
void kuDraw::ChooseKey(int object) {
    if (!ValidObject(object)) return;
    DrawObject& record = DrawObjectTable[object];
    if (CornerKeyMode == 1) {
        SetSurfaceKey(record.surface.get(), plat::InvalidColor);
        record.colorKey = -1;
    } else {
        SetSurfaceKey(record.surface.get(), ColorKeyValue);
        record.colorKey = static_cast<int32_t>(ColorKeyValue);
    }
}

// Neither this nor SetCornerKey changes existing objects; they affect only pictures keyed
// afterwards.
void kuDraw::SetColorKey(plat::ColorRef color) {
    ColorKeyValue = color;
    CornerKeyMode = 0;
}

void kuDraw::SetCornerKey() { CornerKeyMode = 1; }

void kuDraw::SetObjectKey(int object, plat::ColorRef color) {
    if (!ValidObject(object)) return;
    DrawObjectTable[object].colorKey = static_cast<int32_t>(color);
    SetSurfaceKey(DrawObjectTable[object].surface.get(), color);
}

void kuDraw::SetObjectCornerKey(int object) {
    if (!ValidObject(object)) return;
    DrawObjectTable[object].colorKey = -1;
    SetSurfaceKey(DrawObjectTable[object].surface.get(), plat::InvalidColor);
}

// The raw key range is copied between surfaces. The destination record's colorKey field is left as
// it was.
plat::Result kuDraw::CopyColorKey(int destObject, int srcObject) {
    if (!ValidObject(destObject) || !ValidObject(srcObject)) return plat::Result::InvalidParams;
    uint32_t low = 0, high = 0;
    const plat::Result r = DrawObjectTable[srcObject].surface->GetColorKey(low, high);
    if (r != plat::Result::Ok) return r;
    return DrawObjectTable[destObject].surface->SetColorKey(low, high);
}
