// Sound objects: each one wave, copied into up to ten buffers that are played in turn so that the
// same effect can sound several times at once. Also the sound pack (waves kept in one file, found
// by name) and streams (long pack entries played through one buffer refilled two seconds at a time).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/system/system.h"
#include "platform/audio.h"

constexpr int SoundObjectCount = 70;
constexpr int SoundCopyCount = 10;
constexpr int SoundNameLength = 31;
constexpr int SoundNameMax = 30;
// The most bytes of samples a sound may have: what one buffer holds. Every loader refuses a larger
// claim before it makes or reads anything of it, so that a file that claims gigabytes (a sparse one
// takes no disk) costs nothing.
constexpr uint32_t SoundDataMax = plat::BufferBytesMax;
constexpr bool SoundDataFits(uint64_t bytes) { return bytes <= SoundDataMax; }

struct SoundCopy {
    std::unique_ptr<plat::SoundBuffer> buffer;
    uint32_t frequency;  // Hz
    int32_t volume;      // hundredths of a decibel, -10000 to 0
    int32_t pan;         // -10000 (left) to 10000 (right)
    uint32_t pausePosition;
};

struct SoundObject {
    int32_t inUse;
    int32_t bufferCount;  // copies, 0 to 10
    int32_t nextBuffer;   // the copy the next play with a negative selector starts
    uint32_t baseFrequency;
    int32_t fromPack;
    int32_t echoStep;  // -1 cannot echo, 0 idle, 1 and up the step of a running echo
    int32_t looping;
    float echoTimer;  // milliseconds since the last echo step
    int32_t echoLooping;
    float echoPan;  // hundredths of the pan range, -30 to 30
    int32_t echoPanDirection;
    char name[SoundNameLength];
    SoundCopy copies[SoundCopyCount];
};
extern SoundObject SoundObjectTable[SoundObjectCount];

constexpr int SoundPackPathLength = PathLength;
constexpr int StreamPackPathLength = PathLength;
constexpr uint32_t NoWrapCursor = 0xFFFFFFFF;
constexpr int PackEntryNameMax = 135;

struct SoundStreamRecord {
    uint32_t dataStart;  // pack file offsets
    uint32_t loopStart;
    uint32_t filePos;
    uint32_t streamSize;  // not 0: the object is a stream
    uint32_t consumed;
    uint32_t lastWriteStart;  // buffer offsets
    uint32_t writeOffset;
    uint32_t halfSize;
    uint32_t bufferSize;
    uint32_t wrapCursor;
    uint32_t lastPlayCursor;
    uint8_t endCountdown;
    char packPath[StreamPackPathLength];
};
extern SoundStreamRecord SoundStreamTable[SoundObjectCount];

extern int SoundReady;
extern std::unique_ptr<plat::SoundDevice> SoundDeviceObject;
extern std::unique_ptr<plat::SoundBuffer> PrimarySoundBuffer;
extern int SoundReloadMode;
extern int SoundReloadObject;
extern char SoundPackPath[SoundPackPathLength];

namespace kuSound {

int Init();
// Every object back to its free state (display start-up).
void ClearObjects();
void Release();
int LoadObject(const char* name, int mix);
void ReloadAll();
void ReleaseObject(int object);

// The copy selector `which`: 0 or more that copy; -2 the copy the next play uses; any other
// negative number every copy (for playback: the next copy in turn).
void Play(int object, int which);
void PlayLoop(int object, int which);
void Stop(int object, int which);
void Pause(int object, int which);

// Frequencies in steps of 100 Hz, pans in hundredths of the range, volumes in decibels.
void AddFrequency(int object, int value, int which);
void SetFrequency(int object, int value, int which);
void ResetFrequency(int object, int which);
void AddPan(int object, int value, int which);
void SetPan(int object, int value, int which);
void ResetPan(int object, int which);
void PanLeft(int object, int which);
void PanRight(int object, int which);
void AddVolume(int object, int value, int which);
void SetVolume(int object, int value, int which);
void ResetVolume(int object, int which);

// One frame of a running echo (started by a play with the selector -2).
void Echo(int object, int delay, int repeats, int decay);
void EchoPan(int object, int delay, int repeats, int decay, int rate);

void Beep();
void PlaySystemSound(const char* file);
int SelectFormat(int channels, int rate, int bits);
uint32_t GetPosition(int object);
// What ReadWaveFile found.
enum : int {
    WaveRead = 0,        // the "fmt " chunk's format block and the "data" chunk's bytes
    WaveUnreadable = 1,  // no such file, or no WAVE file the engine reads (both empty)
    // Samples no sound buffer can hold (more than SoundDataMax bytes), refused before anything of
    // them is read, or more than the memory left holds (both empty).
    WaveTooLarge = 2,
};
int ReadWaveFile(const char* path, std::vector<uint8_t>& format, std::vector<uint8_t>& data);

// ---- Sound pack and streams ----------------------------------------------------------------------
void SetPack(const char* name);
int LoadPack(const char* name, int mix);
int LoadStream(const char* name, int loopOffset);
int Streaming();
int ResetStream(int object);
int MakePack(const char* pack, const char* folder, int deleteFirst);
void AddPackEntry(const char* pack, const char* file);

}  // namespace kuSound
