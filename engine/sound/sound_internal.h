// What the sound objects share with the sound pack.
#pragma once
#include <string>

#include "engine/sound/sound.h"

namespace kuSoundInternal {

constexpr uint32_t LoadFlags =
    plat::BufferStatic | plat::BufferCtrlFrequency | plat::BufferCtrlPan | plat::BufferCtrlVolume;       // 0xE2
constexpr uint32_t StreamFlags = LoadFlags | plat::BufferGlobalFocus | plat::BufferGetCurrentPosition2;  // 0x180E2

constexpr const char* TooManyMix = "ミックス数が多過ぎます";
constexpr const char* TooManyObjects = "オブジェクト数が多過ぎます";
constexpr const char* NoBuffer = "サウンドバッファが生成できません";

bool Ready();
bool InUse(int object);
// The lowest free object, or -1.
int ClaimObject();
// -1 after the error box.
int Fail(const char* context, const char* message);

// Gives the object `copies` buffers holding the wave, with their frequency, volume and pan: read
// back from the first buffer on a fresh load, the stored ones on a reload. False (and the object
// untouched) when a buffer cannot be made.
bool BuildCopies(int object, int copies, const plat::WaveFormat& format, const uint8_t* data, uint32_t size,
                 uint32_t flags);
// Sets the frequency, volume and pan of the object's first buffer as BuildCopies does.
void SetUpCopy(int object, int index);

// The path of a name in the program's folder: backslashes are folder separators, and each part
// matches whatever its letter case on disk. False when it does not fit a path.
bool DataFilePath(const char* name, std::string& out);
// Upper case of the single-byte letters (the second byte of a double-byte character is kept).
void UpperCase(char* text);
// The part after the last folder separator.
const char* BaseName(const char* name);

}  // namespace kuSoundInternal
