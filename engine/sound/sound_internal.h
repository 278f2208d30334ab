// What the sound objects share with the sound pack.
#pragma once
#include <string>

#include "engine/sound/sound.h"
#include "engine/system/system.h"

namespace kuSoundInternal {

constexpr uint32_t LoadFlags =
    plat::BufferStatic | plat::BufferCtrlFrequency | plat::BufferCtrlPan | plat::BufferCtrlVolume;       // 0xE2
constexpr uint32_t StreamFlags = LoadFlags | plat::BufferGlobalFocus | plat::BufferGetCurrentPosition2;  // 0x180E2

// "ミックス数が多過ぎます"
constexpr const char* TooManyMix =
    "\x83\x7E\x83\x62\x83\x4E\x83\x58\x90\x94\x82\xAA\x91\xBD\x89\xDF\x82\xAC\x82\xDC\x82\xB7";
// "オブジェクト数が多過ぎます"
constexpr const char* TooManyObjects =
    "\x83\x49\x83\x75\x83\x57\x83\x46\x83\x4E\x83\x67\x90\x94\x82\xAA\x91\xBD\x89\xDF\x82\xAC\x82\xDC\x82\xB7";
// "サウンドバッファが生成できません"
constexpr const char* NoBuffer =
    "\x83\x54\x83\x45\x83\x93\x83\x68\x83\x6F\x83\x62\x83\x74\x83\x40\x82\xAA\x90\xB6\x90\xAC\x82\xC5\x82\xAB\x82\xDC"
    "\x82\xB9\x82\xF1";

bool Ready();
bool InUse(int object);
// The lowest free object, or -1.
int ClaimObject();
// -1 after the error box.
int Fail(const char* context, const char* message);
// -1 after the box of a sound that cannot be made (no buffer holds it, or no memory is left for
// it), with the file it was read from named under the box's text.
int CannotMake(const char* context, const std::string& file);

// Gives the object `copies` buffers holding the wave, with their frequency, volume and pan: read
// back from the first buffer on a fresh load, the stored ones on a reload. False (and the object
// untouched) when a buffer cannot be made.
bool BuildCopies(int object, int copies, const plat::WaveFormat& format, const uint8_t* data, uint32_t size,
                 uint32_t flags);
// Marks a freshly loaded object in use with its copies, echo step and name (a reload keeps its name
// and its next copy).
void FinishLoad(int object, const char* name, int copies, int mix, int fromPack);
// Sets the frequency, volume and pan of the object's first buffer as BuildCopies does.
void SetUpCopy(int object, int index);

using kuSystem::BaseName;
using kuSystem::DataFilePath;
using kuSystem::UpperCase;

}  // namespace kuSoundInternal
