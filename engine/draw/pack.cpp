// The image pack: many pictures in one file, each entry a 16-bit width and height, the upper-case
// name with its NUL, and width x height 15-bit pixels.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/draw/draw.h"
#include "engine/system/system.h"

namespace {
char ImagePackPath[PathLength];
}

void kuDraw::SetPack(const char* name) {
    if (!kuSystem::JoinPath(ImagePackPath, kuSystem::GetDataPath(0), name)) ImagePackPath[0] = '\0';
}

// Reading packs comes with the pack tools; until then no pack can be opened.
int kuDraw::LoadPack(const char*, int) {
    return kuSystem::Error("kuDraw::LoadPack", "パックファイル名が指定されていません");
}

int kuDraw::SwapPack(const char*, int, int) {
    return kuSystem::Error("kuDraw::SwapPack", "パックファイル名が指定されていません");
}
