// Sound objects: loading WAVE files into copies, playback through the copy selector, the setters,
// the echo, the reload of everything and the reader of WAVE files.
#include "engine/sound/sound.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/sound/sound_internal.h"
#include "engine/system/system.h"
#include "platform/memory_left.h"
#include "platform/riff.h"
#include "platform/system.h"

// Both tables are indexed by the same object number; a nonzero streamSize in the stream table
// marks that object as a stream.
SoundObject SoundObjectTable[SoundObjectCount];
SoundStreamRecord SoundStreamTable[SoundObjectCount];
// Set by Init once a device exists. Release leaves it set, which is how ReloadAll knows to rebuild
// after PlaySystemSound.
int SoundReady = 0;
std::unique_ptr<plat::SoundDevice> SoundDeviceObject;
std::unique_ptr<plat::SoundBuffer> PrimarySoundBuffer;
// While SoundReloadMode is set, the load functions rebuild SoundReloadObject in place. They skip
// the name test and claim no new slot, and they keep the stored name, the rotation position and
// the copy settings, which SetUpCopy reapplies.
int SoundReloadMode = 0;
int SoundReloadObject = 0;

using namespace kuSoundInternal;

// ---- Shared with the pack ------------------------------------------------------------------------

bool kuSoundInternal::Ready() { return SoundReady && SoundDeviceObject; }

// Range-checked, so any int may be passed as an object.
bool kuSoundInternal::InUse(int object) {
    return object >= 0 && object < SoundObjectCount && SoundObjectTable[object].inUse;
}

// Returns the first free slot without taking it. A slot is marked in use only by a load that
// succeeds, so two claims with no load between them return the same slot.
int kuSoundInternal::ClaimObject() {
    for (int i = 0; i < SoundObjectCount; ++i)
        if (!SoundObjectTable[i].inUse) return i;
    return -1;
}

// -1 is the failure value of every load.
int kuSoundInternal::Fail(const char* context, const char* message) {
    kuSystem::Error(context, message);
    return -1;
}

// The file is named for the message before the message is shown.
int kuSoundInternal::CannotMake(const char* context, const std::string& file) {
    plat::SetMessageFile(file);
    return Fail(context, NoBuffer);
}

namespace {

// Returns a new buffer of size bytes holding a copy of data, or null on any failure. The lock may
// hand out the area in two parts, and the second is filled from where the first ended.
std::unique_ptr<plat::SoundBuffer> FilledBuffer(const plat::WaveFormat& format, const uint8_t* data, uint32_t size,
                                                uint32_t flags) {
    if (!SoundDeviceObject) return nullptr;
    plat::BufferDesc desc;
    desc.flags = flags;
    desc.bufferBytes = size;
    desc.format = &format;
    auto buffer = SoundDeviceObject->CreateSoundBuffer(desc);
    if (!buffer) return nullptr;
    void *part1 = nullptr, *part2 = nullptr;
    uint32_t bytes1 = 0, bytes2 = 0;
    if (buffer->Lock(0, size, &part1, &bytes1, &part2, &bytes2, 0) != plat::Result::Ok) return nullptr;
    std::memcpy(part1, data, bytes1);
    if (part2) std::memcpy(part2, data + bytes1, bytes2);
    buffer->Unlock(part1, bytes1, part2, bytes2);
    return buffer;
}

}  // namespace

// On reload, the copy's stored volume, frequency and pan go back onto its new buffer. On a first
// load, the buffer's own frequency becomes the object's base, which SetFrequency and
// ResetFrequency count from, and volume and pan start at 0.
void kuSoundInternal::SetUpCopy(int object, int index) {
    SoundObject& o = SoundObjectTable[object];
    SoundCopy& c = o.copies[index];
    if (!c.buffer) return;
    if (SoundReloadMode) {
        c.buffer->SetVolume(c.volume);
        c.buffer->SetFrequency(c.frequency);
        c.buffer->SetPan(c.pan);
    } else {
        c.buffer->GetFrequency(&c.frequency);
        o.baseFrequency = c.frequency;
        c.volume = 0;
        c.pan = 0;
    }
}

// Every copy is built into a local array before any is moved into the object, so a failure leaves
// the object's buffers as they were.
bool kuSoundInternal::BuildCopies(int object, int copies, const plat::WaveFormat& format, const uint8_t* data,
                                  uint32_t size, uint32_t flags) {
    std::unique_ptr<plat::SoundBuffer> made[SoundCopyCount];
    for (int i = 0; i < copies; ++i) {
        made[i] = FilledBuffer(format, data, size, flags);
        if (!made[i]) return false;  // the ones made so far go with `made`
    }
    SoundObject& o = SoundObjectTable[object];
    // Slots from copies up to SoundCopyCount receive empty pointers, which drops any buffers left
    // there.
    for (int i = 0; i < SoundCopyCount; ++i) {
        o.copies[i].buffer = std::move(made[i]);
        if (i < copies) SetUpCopy(object, i);
    }
    return true;
}

// ---- Start-up and release ------------------------------------------------------------------------

int kuSound::Init() {
    // Each call makes a new device.
    SoundDeviceObject = plat::SoundDevice::Create();
    if (!SoundDeviceObject) {
        SoundReady = 0;
        return 0;
    }
    // Priority cooperation is tried first, and normal is used when it is refused.
    if (SoundDeviceObject->SetCooperativeLevel(MainWindow, plat::SoundCoopPriority) != plat::Result::Ok)
        SoundDeviceObject->SetCooperativeLevel(MainWindow, plat::SoundCoopNormal);
    plat::BufferDesc primary;
    primary.flags = plat::BufferPrimary;
    // The primary buffer may be null; SelectFormat tests for that.
    PrimarySoundBuffer = SoundDeviceObject->CreateSoundBuffer(primary);
    // Buffers from any earlier device are dropped. The table's names, counts and settings stay,
    // and ReloadAll rebuilds from them.
    for (SoundObject& o : SoundObjectTable)
        for (SoundCopy& c : o.copies) c.buffer.reset();
    SoundReloadMode = 0;
    SoundReady = 1;
    return 1;
}

// Unlike Init, this forgets every object: all slots become free, with no name and no settings.
// Buffers are dropped without being stopped.
void kuSound::ClearObjects() {
    for (int i = 0; i < SoundObjectCount; ++i) {
        SoundObject& o = SoundObjectTable[i];
        o.inUse = 0;
        o.bufferCount = 1;
        o.nextBuffer = 0;
        o.baseFrequency = 0;
        o.name[0] = '\0';
        o.echoStep = -1;
        o.fromPack = 0;
        SoundStreamTable[i].streamSize = 0;
        for (SoundCopy& c : o.copies) {
            c.buffer.reset();
            c.volume = 0;
            c.frequency = 0;
            c.pan = 0;
        }
    }
}

namespace {

// Stops and drops the buffers but keeps each object's record, so ReloadObjects can rebuild them.
void ReleaseCopies() {
    for (SoundObject& o : SoundObjectTable) {
        if (!o.inUse) continue;
        for (SoundCopy& c : o.copies) {
            if (!c.buffer) continue;
            c.buffer->Stop();
            c.buffer.reset();
        }
    }
}

}  // namespace

// The device goes last, after every buffer made from it. SoundReady stays 1, so Ready() turns
// false only through the missing device.
void kuSound::Release() {
    if (!SoundReady) return;
    ReleaseCopies();
    PrimarySoundBuffer.reset();
    SoundDeviceObject.reset();
}

// ---- Loading -------------------------------------------------------------------------------------

int kuSound::LoadObject(const char* name, int mix) {
    if (!Ready()) return -1;
    constexpr const char* Context = "kuSound::LoadObject";
    if (!name) name = "";
    // As in LoadPack, the copies are the absolute value of mix, and a negative mix turns the echo
    // off.
    if (mix > SoundCopyCount || mix < -SoundCopyCount) return Fail(Context, TooManyMix);
    // The name is tested before anything is built, so a refused name leaves nothing behind.
    if (!SoundReloadMode && std::strlen(name) > static_cast<size_t>(SoundNameMax))
        // "ファイル名またはリソース名が長すぎます"
        return Fail(Context,
                    "\x83\x74\x83\x40\x83\x43\x83\x8B\x96\xBC\x82\xDC\x82\xBD\x82\xCD\x83\x8A\x83\x5C\x81\x5B\x83\x58"
                    "\x96\xBC\x82\xAA\x92\xB7\x82\xB7\x82\xAC\x82\xDC\x82\xB7");
    const int object = SoundReloadMode ? SoundReloadObject : ClaimObject();
    if (object < 0) return Fail(Context, TooManyObjects);

    // Waves kept inside the executable do not exist here: the file is the only source.
    std::string path;
    std::vector<uint8_t> formatBlock, data;
    // A name that yields no path is treated as an unreadable file.
    const int read = DataFilePath(name, path) ? ReadWaveFile(path.c_str(), formatBlock, data) : WaveUnreadable;
    if (read == WaveUnreadable) {
        plat::SetMessageFile(path.empty() ? name : path);  // named under the box's text
        // "WAVEリソースが見つかりません"
        return Fail(Context,
                    "WAVE\x83\x8A\x83\x5C\x81\x5B\x83\x58\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1");
    }
    plat::WaveFormat format;
    const int copies = mix < 0 ? -mix : mix;
    // A file too large, a format the platform cannot parse and a failed buffer all give the same
    // message, naming the path.
    if (read == WaveTooLarge || !plat::ParseWaveFormat(formatBlock.data(), formatBlock.size(), format) ||
        !BuildCopies(object, copies, format, data.data(), static_cast<uint32_t>(data.size()), LoadFlags))
        return CannotMake(Context, path);

    FinishLoad(object, name, copies, mix, 0);
    return object;
}

// Marks the object loaded once its buffers exist.
void kuSoundInternal::FinishLoad(int object, const char* name, int copies, int mix, int fromPack) {
    SoundObject& o = SoundObjectTable[object];
    o.bufferCount = copies;
    // echoStep 0 allows an echo and -1 forbids it: mix 3 gives three copies and an echo, while mix
    // -3 gives three copies and none.
    o.echoStep = mix >= 2 ? 0 : -1;
    // A reload keeps the rotation where it was.
    if (!SoundReloadMode) o.nextBuffer = 0;
    o.inUse = 1;
    o.fromPack = fromPack;
    // Any stream state the slot had is cleared, so IsStream reports false for it.
    SoundStreamTable[object].streamSize = 0;
    if (!SoundReloadMode) std::memcpy(o.name, name, std::strlen(name) + 1);
}

namespace {

// Reloads every object in use in place, with its stored name, copies, volumes, frequencies and pans.
void ReloadObjects() {
    // Reload mode is held for the whole loop; each load reads SoundReloadObject to know which slot
    // it rebuilds.
    SoundReloadMode = 1;
    for (int i = 0; i < SoundObjectCount; ++i) {
        SoundObject& o = SoundObjectTable[i];
        if (!o.inUse) continue;
        SoundReloadObject = i;
        const SoundStreamRecord& stream = SoundStreamTable[i];
        if (stream.streamSize != 0) {
            // The stream comes back from the pack it was loaded from, whatever the current one is.
            char current[SoundPackPathLength];
            std::memcpy(current, SoundPackPath, sizeof current);
            std::memcpy(SoundPackPath, stream.packPath, sizeof SoundPackPath);
            SoundPackPath[sizeof SoundPackPath - 1] = '\0';
            // loopStart was stored already aligned, so its offset from dataStart gives back the
            // same loop point.
            kuSound::LoadStream(o.name, static_cast<int>(stream.loopStart - stream.dataStart));
            std::memcpy(SoundPackPath, current, sizeof current);
        } else if (o.fromPack) {
            // The copy count is passed as a positive mix.
            kuSound::LoadPack(o.name, o.bufferCount);
        } else {
            kuSound::LoadObject(o.name, o.bufferCount);
        }
    }
    SoundReloadMode = 0;
}

}  // namespace

// Makes a new device and rebuilds every object. When no device can be made, Init clears SoundReady
// and the objects stay without buffers.
void kuSound::ReloadAll() {
    if (!SoundReady) return;
    Init();
    if (!SoundDeviceObject) return;
    ReloadObjects();
}

// Frees the slot for ClaimObject; each buffer is stopped before it is dropped.
void kuSound::ReleaseObject(int object) {
    if (!Ready() || !InUse(object)) return;
    SoundObject& o = SoundObjectTable[object];
    o.inUse = 0;
    o.baseFrequency = 0;
    o.name[0] = '\0';
    o.fromPack = 0;
    SoundStreamTable[object].streamSize = 0;
    for (SoundCopy& c : o.copies) {
        if (!c.buffer) continue;
        c.volume = 0;
        c.frequency = 0;
        c.pan = 0;
        c.buffer->Stop();
        c.buffer.reset();
    }
    o.bufferCount = 1;
}

// ---- Playback ------------------------------------------------------------------------------------

namespace {

bool IsStream(int object) { return SoundStreamTable[object].streamSize != 0; }

// Starts a copy from its beginning. A stream always loops: its buffer is refilled as it plays.
void StartCopy(int object, int index, bool loop) {
    SoundCopy& c = SoundObjectTable[object].copies[index];
    if (!c.buffer) return;
    // Stopping first makes a copy that is already playing start over.
    c.buffer->Stop();
    // A stream's buffer holds only a window of the sound, so it is refilled from the first sample
    // before the position goes to 0.
    if (IsStream(object)) kuSound::ResetStream(object);
    c.buffer->SetCurrentPosition(0);
    // A stream's buffer always plays looping, as a ring that Streaming refills; a stream that does
    // not loop ends through Streaming's countdown.
    c.buffer->Play(loop || IsStream(object) ? uint32_t{plat::PlayLooping} : 0u);
}

// The value is stored even when the copy has no buffer, so a reload can reapply it.
void ApplyFrequency(SoundCopy& c, uint32_t hz) {
    c.frequency = hz;
    if (c.buffer) c.buffer->SetFrequency(hz);
}
void ApplyPan(SoundCopy& c, int32_t pan) {
    c.pan = pan;
    if (c.buffer) c.buffer->SetPan(pan);
}
void ApplyVolume(SoundCopy& c, int32_t volume) {
    c.volume = volume;
    if (c.buffer) c.buffer->SetVolume(volume);
}

// Puts every copy back to the base frequency, centre pan and volume 0, then sets step 1 so that
// EchoStep runs; the sweep's first direction is chosen at random.
void StartEcho(SoundObject& o, bool loop) {
    for (int i = 0; i < o.bufferCount; ++i) {
        ApplyFrequency(o.copies[i], o.baseFrequency);
        ApplyPan(o.copies[i], 0);
        ApplyVolume(o.copies[i], 0);
    }
    o.echoStep = 1;
    o.echoTimer = 0;
    o.echoLooping = loop ? 1 : 0;
    // echoPan is kept in the setters' units, a hundredth of the buffer's pan.
    o.echoPan = static_cast<float>(o.copies[o.nextBuffer].pan) / 100.0f;
    o.echoPanDirection = std::rand() % 2 == 0 ? -1 : 1;
}

// A which of 0 or more plays that copy, and one at or past bufferCount does nothing. Any negative
// which plays the next copy in rotation: with three copies, successive calls play 0, 1, 2, 0. Only
// -2 also starts an echo, and only when the object allows one.
void Start(int object, int which, bool loop) {
    if (!Ready() || !InUse(object)) return;
    SoundObject& o = SoundObjectTable[object];
    if (which >= 0) {
        if (which >= o.bufferCount) return;
        StartCopy(object, which, loop);
    } else if (o.bufferCount > 0) {
        if (which == -2 && o.echoStep >= 0) StartEcho(o, loop);
        StartCopy(object, o.nextBuffer, loop);
        if (++o.nextBuffer >= o.bufferCount) o.nextBuffer = 0;
    }
    // Pause resumes with this flag, so it follows the last start.
    o.looping = loop ? 1 : 0;
}

// Calls f for each copy the selector addresses.
template <typename F>
void ForCopies(int object, int which, F f) {
    if (!Ready() || !InUse(object)) return;
    SoundObject& o = SoundObjectTable[object];
    // A which of 0 or more addresses that copy. -2 addresses the copy at nextBuffer, the one the
    // next rotating start will play, which is how EchoStep prepares the copy it plays. Any other
    // negative addresses every copy.
    if (which >= 0) {
        if (which < o.bufferCount) f(o, o.copies[which]);
    } else if (which == -2) {
        if (o.nextBuffer < o.bufferCount) f(o, o.copies[o.nextBuffer]);
    } else {
        for (int i = 0; i < o.bufferCount; ++i) f(o, o.copies[i]);
    }
}

// The arithmetic is done in 64 bits, so value * 100 cannot overflow before the clamp.
uint32_t ClampFrequency(int64_t hz) {
    return static_cast<uint32_t>(std::clamp<int64_t>(hz, plat::FrequencyMin, plat::FrequencyMax));
}
int32_t ClampPan(int64_t pan) { return static_cast<int32_t>(std::clamp<int64_t>(pan, plat::PanLeft, plat::PanRight)); }
int32_t ClampVolume(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, plat::VolumeMin, plat::VolumeMax));
}

}  // namespace

void kuSound::Play(int object, int which) { Start(object, which, false); }

void kuSound::PlayLoop(int object, int which) { Start(object, which, true); }

void kuSound::Stop(int object, int which) {
    if (!Ready() || !InUse(object)) return;
    SoundObject& o = SoundObjectTable[object];
    auto stop = [](SoundCopy& c) {
        if (!c.buffer) return;
        c.buffer->Stop();
        c.buffer->SetCurrentPosition(0);
    };
    // Stopping one copy leaves the echo alone. Stopping all copies also ends a running echo,
    // keeping it allowed (0) rather than forbidden (-1).
    if (which >= 0) {
        if (which < o.bufferCount) stop(o.copies[which]);
        return;
    }
    for (int i = 0; i < o.bufferCount; ++i) stop(o.copies[i]);
    if (o.echoStep >= 0) o.echoStep = 0;
}

void kuSound::Pause(int object, int which) {
    if (!Ready() || !InUse(object)) return;
    SoundObject& o = SoundObjectTable[object];
    // A stream resumes looping only when it was started looping, as any other sound.
    auto toggle = [&o](SoundCopy& c) {
        if (!c.buffer) return;
        uint32_t status = 0;
        c.buffer->GetStatus(&status);
        // A playing copy keeps its position and stops. A copy that is not playing restarts from
        // the position kept at its last pause.
        if (status & plat::StatusPlaying) {
            c.buffer->GetCurrentPosition(&c.pausePosition, nullptr);
            c.buffer->Stop();
        } else {
            c.buffer->SetCurrentPosition(c.pausePosition);
            c.buffer->Play(o.looping ? uint32_t{plat::PlayLooping} : 0u);
        }
    };
    if (which >= 0) {
        if (which < o.bufferCount) toggle(o.copies[which]);
        return;
    }
    for (int i = 0; i < o.bufferCount; ++i) toggle(o.copies[i]);
}

void kuSound::AddFrequency(int object, int value, int which) {
    ForCopies(object, which, [value](SoundObject&, SoundCopy& c) {
        // value counts in hundreds of Hz from the copy's current rate: 22050 with value 5 becomes
        // 22550, clamped to the platform's range.
        ApplyFrequency(c, ClampFrequency(static_cast<int64_t>(c.frequency) + static_cast<int64_t>(value) * 100));
    });
}

void kuSound::SetFrequency(int object, int value, int which) {
    ForCopies(object, which, [value](SoundObject& o, SoundCopy& c) {
        // Counts from the base frequency instead, so repeated calls do not add up: value -10 on a
        // base of 22050 gives 21050.
        ApplyFrequency(c, ClampFrequency(static_cast<int64_t>(o.baseFrequency) + static_cast<int64_t>(value) * 100));
    });
}

void kuSound::ResetFrequency(int object, int which) {
    ForCopies(object, which, [](SoundObject& o, SoundCopy& c) { ApplyFrequency(c, o.baseFrequency); });
}

void kuSound::AddPan(int object, int value, int which) {
    ForCopies(object, which, [value](SoundObject&, SoundCopy& c) {
        // Pan moves in steps of 100 buffer units: a pan of 0 with value 3 becomes 300.
        ApplyPan(c, ClampPan(static_cast<int64_t>(c.pan) + static_cast<int64_t>(value) * 100));
    });
}

void kuSound::SetPan(int object, int value, int which) {
    ForCopies(object, which,
              [value](SoundObject&, SoundCopy& c) { ApplyPan(c, ClampPan(static_cast<int64_t>(value) * 100)); });
}

void kuSound::ResetPan(int object, int which) {
    ForCopies(object, which, [](SoundObject&, SoundCopy& c) { ApplyPan(c, 0); });
}

void kuSound::PanLeft(int object, int which) {
    ForCopies(object, which, [](SoundObject&, SoundCopy& c) { ApplyPan(c, plat::PanLeft); });
}

void kuSound::PanRight(int object, int which) {
    ForCopies(object, which, [](SoundObject&, SoundCopy& c) { ApplyPan(c, plat::PanRight); });
}

void kuSound::AddVolume(int object, int value, int which) {
    ForCopies(object, which, [value](SoundObject&, SoundCopy& c) {
        // Volume moves in the same steps of 100, added to the copy's current volume and clamped.
        ApplyVolume(c, ClampVolume(static_cast<int64_t>(c.volume) + static_cast<int64_t>(value) * 100));
    });
}

void kuSound::SetVolume(int object, int value, int which) {
    ForCopies(object, which,
              [value](SoundObject&, SoundCopy& c) { ApplyVolume(c, ClampVolume(static_cast<int64_t>(value) * 100)); });
}

void kuSound::ResetVolume(int object, int which) {
    ForCopies(object, which, [](SoundObject&, SoundCopy& c) { ApplyVolume(c, 0); });
}

namespace {

// Steps a running echo once its delay has passed; swing adds the pan's sweep.
void EchoStep(int object, int delay, int repeats, int decay, const int* swing) {
    if (!Ready() || !InUse(object)) return;
    SoundObject& o = SoundObjectTable[object];
    if (o.echoStep < 1 || repeats < 1) return;
    // Each call adds one frame's length in milliseconds. With FrameSeconds 1/60 and a delay of 40,
    // the echo fires on the third call (50 ms), and the timer then restarts from 0.
    o.echoTimer += FrameSeconds * 1000.0f;
    if (o.echoTimer < static_cast<float>(delay)) return;
    o.echoTimer = 0;
    if (swing) {
        // The pan sweeps by swing * FrameSeconds * 100 per echo and bounces between -30 and 30,
        // which SetPan scales to -3000..3000.
        o.echoPan += static_cast<float>(o.echoPanDirection) * static_cast<float>(*swing) * FrameSeconds * 100.0f;
        if (o.echoPan < -30.0f) {
            o.echoPan = -30.0f;
            o.echoPanDirection = -o.echoPanDirection;
        } else if (o.echoPan > 30.0f) {
            o.echoPan = 30.0f;
            o.echoPanDirection = -o.echoPanDirection;
        }
        kuSound::SetPan(object, static_cast<int>(o.echoPan), -2);
    }
    // Each step plays quieter: decay 10 at step 3 passes -30, which SetVolume scales to -3000
    // before clamping.
    kuSound::SetVolume(object, -(decay * o.echoStep), -2);
    // -3 plays the next copy in rotation without starting a new echo, and that is the copy at
    // nextBuffer prepared above.
    if (o.echoLooping)
        kuSound::PlayLoop(object, -3);
    else
        kuSound::Play(object, -3);
    // With repeats 3, steps 1, 2 and 3 each play one echo. echoStep then returns to 0, so the echo
    // has ended but is still allowed.
    if (++o.echoStep > repeats) o.echoStep = 0;
}

}  // namespace

void kuSound::Echo(int object, int delay, int repeats, int decay) { EchoStep(object, delay, repeats, decay, nullptr); }

void kuSound::EchoPan(int object, int delay, int repeats, int decay, int rate) {
    EchoStep(object, delay, repeats, decay, &rate);
}

// ---- System sound, output format, position -------------------------------------------------------

void kuSound::Beep() { plat::Beep(); }

namespace {

// Plays a WAVE file on a device of its own and returns when it has ended.
void PlayThroughSystem(const char* file) {
    std::string path;
    std::vector<uint8_t> formatBlock, data;
    if (!file || !DataFilePath(file, path) || kuSound::ReadWaveFile(path.c_str(), formatBlock, data) != 0) return;
    plat::WaveFormat format;
    if (!plat::ParseWaveFormat(formatBlock.data(), formatBlock.size(), format)) return;
    // Uses a device of its own, separate from the game's, which is released on return.
    auto device = plat::SoundDevice::Create();
    if (!device) return;
    plat::BufferDesc desc;
    desc.flags = LoadFlags;
    desc.bufferBytes = static_cast<uint32_t>(data.size());
    desc.format = &format;
    auto buffer = device->CreateSoundBuffer(desc);
    if (!buffer) return;
    void *part1 = nullptr, *part2 = nullptr;
    uint32_t bytes1 = 0, bytes2 = 0;
    // The whole buffer is locked at once and filled through the first part.
    if (buffer->Lock(0, 0, &part1, &bytes1, &part2, &bytes2, plat::LockEntireBuffer) != plat::Result::Ok) return;
    std::memcpy(part1, data.data(), bytes1);
    buffer->Unlock(part1, bytes1, part2, bytes2);
    buffer->Play(0);
    // Sleeps for the sound's length plus 1 ms: 88200 bytes in 4-byte frames at 44100 Hz make 22050
    // frames, 500 ms, so the sleep is 501 ms. ReadWaveFile refuses a zero frame size or rate, so
    // neither division fails.
    const uint64_t frames = data.size() / format.blockAlign;
    plat::Sleep(static_cast<uint32_t>(frames * 1000 / format.samplesPerSec + 1));
    buffer->Stop();
}

}  // namespace

// With the game's sound running, everything is released so the file plays alone, and then
// ReloadAll rebuilds it.
void kuSound::PlaySystemSound(const char* file) {
    if (!SoundReady) {
        PlayThroughSystem(file);
        return;
    }
    Release();
    PlayThroughSystem(file);
    ReloadAll();
}

int kuSound::SelectFormat(int channels, int rate, int bits) {
    // With no device there is nothing to change, and 1 is returned.
    if (!Ready()) return 1;
    // The copies are released before the format is tried; ReloadObjects below rebuilds them only
    // after the format is set.
    ReleaseCopies();
    // Only these four shorthands are mapped; any other value, such as 48000, is taken as Hz as it
    // stands.
    switch (rate) {
        case 8: rate = 8000; break;
        case 11: rate = 11025; break;
        case 22: rate = 22050; break;
        case 44: rate = 44100; break;
        default: break;
    }
    plat::WaveFormat format;
    format.formatTag = plat::WaveFormatPcm;
    const bool sane = channels > 0 && channels <= 2 && (bits == 8 || bits == 16) && rate > 0;
    if (sane) {
        format.channels = static_cast<uint16_t>(channels);
        format.samplesPerSec = static_cast<uint32_t>(rate);
        format.bitsPerSample = static_cast<uint16_t>(bits);
        // Two channels of 16 bits make 4-byte frames, which at 44100 Hz give 176400 bytes a
        // second.
        format.blockAlign = static_cast<uint16_t>(channels * (bits / 8));
        format.avgBytesPerSec = format.blockAlign * format.samplesPerSec;
    }
    if (!sane || !PrimarySoundBuffer || PrimarySoundBuffer->SetFormat(format) != plat::Result::Ok) {
        // "再生フォーマットを変更できません"
        kuSystem::Error("kuSound::SelectFormat",
                        "\x8D\xC4\x90\xB6\x83\x74\x83\x48\x81\x5B\x83\x7D\x83\x62\x83\x67\x82\xF0\x95\xCF\x8D\x58\x82"
                        "\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1");
        return 0;
    }
    // Every object is rebuilt under the new output format.
    ReloadObjects();
    return 1;
}

// Byte position of copy 0's play cursor. For a stream this is its place in the ring buffer, not in
// the sound.
uint32_t kuSound::GetPosition(int object) {
    if (!Ready() || !InUse(object) || !SoundObjectTable[object].copies[0].buffer) return 0;
    uint32_t play = 0;
    SoundObjectTable[object].copies[0].buffer->GetCurrentPosition(&play, nullptr);
    return play;
}

// ---- WAVE files ----------------------------------------------------------------------------------

namespace {

using kuSound::WaveRead;
using kuSound::WaveTooLarge;
using kuSound::WaveUnreadable;

// ReadWaveFile's work; the caller empties both blocks when it fails.
int ReadWave(const char* path, std::vector<uint8_t>& format, std::vector<uint8_t>& data) {
    plat::RiffReader file;
    if (!path || !file.Open(path)) return WaveUnreadable;
    plat::RiffChunk riff;
    // Enters the RIFF form of type WAVE.
    if (!file.Descend(riff, nullptr, plat::FourCC('W', 'A', 'V', 'E'), plat::RiffReader::Find::Riff))
        return WaveUnreadable;
    // The start of the form's contents is kept so the data chunk is searched for from there,
    // whether it lies before or after the format chunk.
    const uint64_t afterForm = file.Tell();

    plat::RiffChunk fmt;
    if (!file.Descend(fmt, &riff, plat::FourCC('f', 'm', 't', ' ')) || fmt.size < 16) return WaveUnreadable;
    // The format block always has 18 bytes: the 16 fixed ones plus the extra-size field. For PCM
    // that field is written as 0, since a PCM chunk need not carry it.
    uint8_t fields[18] = {};
    if (!file.Read(fields, 16)) return WaveUnreadable;
    const uint16_t tag = static_cast<uint16_t>(fields[0] | (fields[1] << 8));
    uint16_t extra = 0;
    if (tag != plat::WaveFormatPcm) {
        if (fmt.size < 18 || !file.Read(fields + 16, 2)) return WaveUnreadable;
        extra = static_cast<uint16_t>(fields[16] | (fields[17] << 8));
        // The extra bytes must lie inside the format chunk: an extra of 22 needs a chunk of at
        // least 40 bytes.
        if (18u + extra > fmt.size) return WaveUnreadable;
    }
    fields[16] = static_cast<uint8_t>(extra);
    fields[17] = static_cast<uint8_t>(extra >> 8);
    // A block that cannot be allocated counts as too large, not as unreadable.
    if (!plat::TryResize(format, 18 + static_cast<size_t>(extra))) return WaveTooLarge;
    std::copy(fields, fields + 18, format.begin());
    if (extra && !file.Read(format.data() + 18, extra)) return WaveUnreadable;
    // A format with no channels, no rate or no block size describes no sound at all, and later
    // divisions by these would fail.
    plat::WaveFormat parsed;
    if (!plat::ParseWaveFormat(format.data(), format.size(), parsed) || parsed.channels == 0 ||
        parsed.samplesPerSec == 0 || parsed.avgBytesPerSec == 0 || parsed.blockAlign == 0)
        return WaveUnreadable;
    // The first format chunk describes the samples; any later one is skipped like other chunks.
    if (!file.Ascend(fmt)) return WaveUnreadable;

    // The seek below returns to the form's start, so the data chunk is found wherever it lies.
    plat::RiffChunk chunk;
    if (!file.Seek(afterForm) || !file.Descend(chunk, &riff, plat::FourCC('d', 'a', 't', 'a')))
        return WaveUnreadable;
    // The memory left may hold less than a buffer may: that sound's failure, as one too large is.
    if (!SoundDataFits(chunk.size) || !plat::TryResize(data, chunk.size)) return WaveTooLarge;
    // An empty data chunk reads nothing and still succeeds.
    if (chunk.size && !file.Read(data.data(), chunk.size)) return WaveUnreadable;
    return WaveRead;
}

}  // namespace

// Both blocks are emptied before reading and freed on any failure, so a failed read holds no
// memory. The result is WaveRead, WaveTooLarge or WaveUnreadable.
int kuSound::ReadWaveFile(const char* path, std::vector<uint8_t>& format, std::vector<uint8_t>& data) {
    format.clear();
    data.clear();
    const int result = ReadWave(path, format, data);
    if (result != WaveRead) {
        format.clear();
        format.shrink_to_fit();
        data.clear();
        data.shrink_to_fit();
    }
    return result;
}
