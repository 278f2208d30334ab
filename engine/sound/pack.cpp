// The sound pack: entries of samples and format found by name, written from a folder of WAVE
// files; and streams, which play a long entry through one buffer refilled two seconds at a time.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/sound/sound.h"
#include "engine/sound/sound_internal.h"
#include "engine/system/system.h"
#include "platform/memory_left.h"
#include "platform/regular_file.h"
#include "platform/system.h"

// Path of the pack that LoadPack and LoadStream open. SetPack fills it. An empty string makes both
// loads fail with NoPack, because File opens nothing for an empty path. ReloadObjects swaps it for
// a stream's own pack while reloading.
char SoundPackPath[SoundPackPathLength];

using namespace kuSoundInternal;

namespace {

// A requested name of RequestLength characters or more is refused by FindEntry before anything is
// read, so it is never found.
constexpr int RequestLength = 172;
// "パックファイル名が指定されていません"
constexpr const char* NoPack =
    "\x83\x70\x83\x62\x83\x4E\x83\x74\x83\x40\x83\x43\x83\x8B\x96\xBC\x82\xAA\x8E\x77\x92\xE8\x82\xB3\x82\xEA\x82\xC4"
    "\x82\xA2\x82\xDC\x82\xB9\x82\xF1";
// "WAVEファイルを読み込めません"
constexpr const char* NoEntry =
    "WAVE\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xF0\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1";
// "ファイル名が長すぎます"
constexpr const char* NameTooLong =
    "\x83\x74\x83\x40\x83\x43\x83\x8B\x96\xBC\x82\xAA\x92\xB7\x82\xB7\x82\xAC\x82\xDC\x82\xB7";
// "ストリーミング再生できません"
constexpr const char* CannotStream =
    "\x83\x58\x83\x67\x83\x8A\x81\x5B\x83\x7E\x83\x93\x83\x4F\x8D\xC4\x90\xB6\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1";

// A pack open to be read, or to be added to at its end; only a regular file is opened.
enum class Access { Read, Append };
// Owns one open stdio stream and closes it on destruction; copying is deleted so the stream is
// closed exactly once. A null or empty path leaves it empty, which tests false.
class File {
public:
    File(const char* path, Access access)
        : f_(!path || !*path             ? nullptr
             : access == Access::Read ? plat::OpenRegularFile(path)
                                      : plat::AppendRegularFile(path)) {}
    ~File() {
        if (f_) std::fclose(f_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    std::FILE* get() const { return f_; }
    explicit operator bool() const { return f_ != nullptr; }
    // Bytes in the file from fstat, or 0 when there is no file or fstat fails. With 0, FindEntry
    // stops at the first entry, since any position after its header lies beyond that size.
    uint64_t Size() const {
        struct stat st;
        return f_ && fstat(fileno(f_), &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
    }
    // True only when every requested byte arrived; a short read counts as failure.
    bool Read(void* out, size_t bytes) { return std::fread(out, 1, bytes, f_) == bytes; }
    bool Seek(uint64_t offset) { return fseeko(f_, static_cast<off_t>(offset), SEEK_SET) == 0; }
    uint64_t Tell() const { return static_cast<uint64_t>(ftello(f_)); }

private:
    std::FILE* f_;
};

// Reads four bytes as a little-endian number: bytes 10 27 00 00 give 0x2710, that is 10000. False
// at the end of the file.
bool ReadU32(File& f, uint32_t& out) {
    uint8_t b[4];
    if (!f.Read(b, 4)) return false;
    out = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
          (static_cast<uint32_t>(b[3]) << 24);
    return true;
}

// What FindEntry reports for a match: formatOffset is the file position of the format block, just
// after the format size; the samples start at formatOffset + formatSize.
struct Entry {
    uint32_t dataSize = 0;
    uint32_t formatSize = 0;
    uint64_t formatOffset = 0;
};

// Walks the entries from the start of the pack to the one whose name is the request in upper
// case. An entry whose sizes run past the end of the file ends the search: nothing after it can
// be found, and it is not read. A name too long for the readers' buffer is skipped.
bool FindEntry(File& f, const char* name, Entry& entry) {
    char request[RequestLength];
    if (std::strlen(name) >= sizeof request) return false;
    std::snprintf(request, sizeof request, "%s", name);
    UpperCase(request);
    // The request is compared upper-cased against the names exactly as stored, so a stored name
    // with any lower-case letter never matches; MakePack writes them upper-cased.
    const uint64_t fileSize = f.Size();
    for (;;) {
        // Each entry is laid out as AddPackEntry writes it: data size, NUL-terminated name, format
        // size, format block, samples, with both sizes little-endian 32-bit.
        uint32_t dataSize;
        if (!ReadU32(f, dataSize)) return false;
        char entryName[PackEntryNameMax + 1];
        size_t length = 0;
        for (;;) {
            const int c = std::fgetc(f.get());
            if (c == EOF) return false;
            if (c == '\0') break;
            // Characters past the buffer are still counted, so length tells whether the whole name
            // fitted, and reading always goes on to the terminator.
            if (length < sizeof entryName) entryName[length] = static_cast<char>(c);
            ++length;
        }
        uint32_t formatSize;
        if (!ReadU32(f, formatSize)) return false;
        const uint64_t at = f.Tell();
        // The sum is taken in 64 bits, and fileSize - at cannot wrap because at <= fileSize is
        // tested first. With a file of 1000 bytes, at 100, a format of 18 and data of 900, 918 >
        // 900 ends the search.
        if (at > fileSize || static_cast<uint64_t>(formatSize) + dataSize > fileSize - at) return false;
        if (length < sizeof entryName) {
            entryName[length] = '\0';
            if (std::strcmp(entryName, request) == 0) {
                // The stream is left at the start of the format block, where ReadFormat reads
                // from; the caller then reads the format and the samples in that order with no
                // seek.
                entry = {dataSize, formatSize, at};
                return true;
            }
        }
        // Skips this entry's format block and samples to the next entry's data size.
        if (!f.Seek(at + formatSize + dataSize)) return false;
    }
}

// Reads the found entry's format block; false when it is no usable format. A block longer than any
// format is refused before it is read.
bool ReadFormat(File& f, const Entry& entry, std::vector<uint8_t>& block, plat::WaveFormat& format) {
    if (entry.formatSize < 16 || entry.formatSize > plat::WaveFormatBlockMax) return false;
    block.resize(entry.formatSize);
    // Reads from the current position, so the file must stand at the format block; on success it
    // then stands at the first sample.
    return f.Read(block.data(), block.size()) && plat::ParseWaveFormat(block.data(), block.size(), format);
}

// Allows SoundNameMax characters. LoadStream tests this before a slot is claimed, so the name
// StoreName copies later has passed it.
bool NameFits(const char* name) { return std::strlen(name) <= static_cast<size_t>(SoundNameMax); }

void StoreName(int object, const char* name) {
    // In reload mode the name in the table is the one being reloaded, so it is left as it is.
    if (!SoundReloadMode) std::memcpy(SoundObjectTable[object].name, name, std::strlen(name) + 1);
}

// Rounds down to a multiple of align: 1001 with align 4 gives 1000. An align of 0 or 1 returns the
// value unchanged.
uint32_t AlignDown(uint32_t value, uint32_t align) { return align > 1 ? value - value % align : value; }

// The byte value that fills a buffer with silence: 8-bit PCM samples are unsigned around 0x80,
// while 16-bit ones are signed around 0.
uint32_t Silence(const plat::SoundBuffer& buffer) {
    plat::WaveFormat format;
    buffer.GetFormat(&format);
    return format.bitsPerSample == 8 ? 0x80 : 0;
}

}  // namespace

// A null name, or a joined path that does not fit, empties the pack path, so loads from the pack
// fail with NoPack until a pack is set.
void kuSound::SetPack(const char* name) {
    if (!name || !kuSystem::JoinPath(SoundPackPath, kuSystem::GetDataPath(0), name)) SoundPackPath[0] = '\0';
}

int kuSound::LoadPack(const char* name, int mix) {
    if (!Ready()) return -1;
    constexpr const char* Context = "kuSound::LoadPack";
    if (!name) name = "";
    // The number of copies is the absolute value of mix. A negative mix gives those copies without
    // an echo, since FinishLoad allows the echo only for a mix of 2 or more.
    if (mix > SoundCopyCount || mix < -SoundCopyCount) return Fail(Context, TooManyMix);
    // In reload mode the name comes from the table, where it was tested when first loaded.
    if (!SoundReloadMode && !NameFits(name)) return Fail(Context, NameTooLong);
    // ClaimObject only finds a free slot, and FinishLoad marks it taken, so any failure before
    // that leaves it free. In reload mode the slot being rebuilt is used instead.
    const int object = SoundReloadMode ? SoundReloadObject : ClaimObject();
    if (object < 0) return Fail(Context, TooManyObjects);

    File pack(SoundPackPath, Access::Read);
    if (!pack) return Fail(Context, NoPack);
    Entry entry;
    std::vector<uint8_t> block, data;
    plat::WaveFormat format;
    if (!FindEntry(pack, name, entry) || !ReadFormat(pack, entry, block, format)) return Fail(Context, NoEntry);
    // The size is tested against the memory left before anything is allocated, and the allocation
    // itself may still fail.
    if (!SoundDataFits(entry.dataSize)) return CannotMake(Context, SoundPackPath);
    if (!plat::TryResize(data, entry.dataSize)) return CannotMake(Context, SoundPackPath);
    // ReadFormat left the file at the first sample, so the samples are read straight on.
    if (!pack.Read(data.data(), data.size())) return Fail(Context, NoEntry);

    const int copies = mix < 0 ? -mix : mix;
    // Either all copies are built or none are, and on failure the object keeps its previous
    // buffers.
    if (!BuildCopies(object, copies, format, data.data(), entry.dataSize, LoadFlags))
        return CannotMake(Context, SoundPackPath);
    FinishLoad(object, name, copies, mix, 1);
    return object;
}

int kuSound::LoadStream(const char* name, int loopOffset) {
    if (!Ready()) return -1;
    constexpr const char* Context = "kuSound::LoadStream";
    if (!name) name = "";
    if (!SoundReloadMode && !NameFits(name)) return Fail(Context, NameTooLong);
    const int object = SoundReloadMode ? SoundReloadObject : ClaimObject();
    if (object < 0) return Fail(Context, TooManyObjects);

    // The pack path is kept in the stream's record, so ResetStream, Streaming and a reload all
    // read this pack even after SetPack changes the current one.
    char packPath[StreamPackPathLength];
    std::snprintf(packPath, sizeof packPath, "%s", SoundPackPath);
    File pack(packPath, Access::Read);
    if (!pack) return Fail(Context, NoPack);
    Entry entry;
    std::vector<uint8_t> block;
    plat::WaveFormat format;
    // A rate of 0 bytes a second gives no length in seconds and no buffer to fill.
    if (!FindEntry(pack, name, entry) || !ReadFormat(pack, entry, block, format) || format.avgBytesPerSec == 0 ||
        format.blockAlign == 0)
        return Fail(Context, NoEntry);
    // A sound of under five whole seconds is loaded in full as one copy instead: at 44100 bytes a
    // second, 200000 bytes count as 4 seconds. LoadPack then claims the same free slot, since
    // nothing here marked it in use. The five seconds also guarantee a full first half and more
    // data after it.
    if (entry.dataSize / format.avgBytesPerSec < 5) return LoadPack(name, 1);

    // The stream's samples pass through one buffer of four seconds: that is what must fit.
    const uint64_t bufferSize = 4ull * format.avgBytesPerSec;
    if (!SoundDataFits(bufferSize)) return CannotMake(Context, packPath);
    const uint64_t dataStart = entry.formatOffset + entry.formatSize;
    // The loop point must lie inside the sound, on a whole frame; the offsets must fit the record.
    if (loopOffset < 0 || static_cast<uint32_t>(loopOffset) >= entry.dataSize ||
        dataStart + entry.dataSize > UINT32_MAX)
        return Fail(Context, CannotStream);
    // A loop offset of 1001 with 4-byte frames restarts at byte 1000 of the samples.
    const uint32_t loop = AlignDown(static_cast<uint32_t>(loopOffset), format.blockAlign);
    const uint32_t halfSize = static_cast<uint32_t>(bufferSize / 2);

    plat::BufferDesc desc;
    desc.flags = StreamFlags;
    desc.bufferBytes = static_cast<uint32_t>(bufferSize);
    desc.format = &format;
    auto buffer = SoundDeviceObject->CreateSoundBuffer(desc);
    if (!buffer) return CannotMake(Context, packPath);
    void *part1 = nullptr, *part2 = nullptr;
    uint32_t bytes1 = 0, bytes2 = 0;
    // Only the first half is filled now, from the first sample where ReadFormat left the file. The
    // second half is written by the first Streaming call that finds the stream playing, since at
    // that point the cursor already lies at or past lastWriteStart 0.
    if (buffer->Lock(0, halfSize, &part1, &bytes1, &part2, &bytes2, 0) != plat::Result::Ok)
        return CannotMake(Context, packPath);
    const bool read = pack.Read(part1, bytes1);
    // The buffer is unlocked before the read is tested, so a failed read never leaves it locked;
    // `buffer` is then dropped on return.
    buffer->Unlock(part1, bytes1, part2, bytes2);
    if (!read) return Fail(Context, NoEntry);

    SoundObject& o = SoundObjectTable[object];
    // A stream plays through copy 0 alone, and the other copies are dropped so that bufferCount 1
    // matches.
    for (SoundCopy& c : o.copies) c.buffer.reset();
    o.copies[0].buffer = std::move(buffer);
    SetUpCopy(object, 0);
    o.bufferCount = 1;
    // Streams never echo.
    o.echoStep = -1;
    // A reload keeps the rotation position.
    if (!SoundReloadMode) o.nextBuffer = 0;
    o.inUse = 1;
    o.fromPack = 1;

    SoundStreamRecord& s = SoundStreamTable[object];
    std::memcpy(s.packPath, packPath, sizeof packPath);
    // A nonzero streamSize is what marks the object as a stream everywhere else.
    s.streamSize = entry.dataSize;
    s.bufferSize = static_cast<uint32_t>(bufferSize);
    s.halfSize = halfSize;
    s.dataStart = static_cast<uint32_t>(dataStart);
    s.loopStart = s.dataStart + loop;
    // This state describes one half written from 0. The next refill goes to halfSize, from file
    // position dataStart + halfSize, with halfSize bytes of the sound already counted as consumed.
    s.lastWriteStart = 0;
    s.writeOffset = halfSize;
    s.filePos = s.dataStart + halfSize;
    s.consumed = halfSize;
    s.wrapCursor = NoWrapCursor;
    s.lastPlayCursor = 0;
    s.endCountdown = 0;
    StoreName(object, name);
    return object;
}

// Rewinds a stream to its first sample: it rereads the first half of the buffer from dataStart and
// resets the record as LoadStream leaves it. It returns 0 with the record unchanged for a
// non-stream or on any failure. StartCopy calls it before playing from position 0.
int kuSound::ResetStream(int object) {
    if (!Ready() || !InUse(object) || SoundStreamTable[object].streamSize == 0) return 0;
    constexpr const char* Context = "kuSound::ResetStream";
    SoundStreamRecord& s = SoundStreamTable[object];
    plat::SoundBuffer* buffer = SoundObjectTable[object].copies[0].buffer.get();
    if (!buffer) return 0;
    File pack(s.packPath, Access::Read);
    if (!pack) {
        kuSystem::Error(Context, NoPack);
        return 0;
    }
    if (!pack.Seek(s.dataStart)) {
        kuSystem::Error(Context, CannotStream);
        return 0;
    }
    void *part1 = nullptr, *part2 = nullptr;
    uint32_t bytes1 = 0, bytes2 = 0;
    if (buffer->Lock(0, s.halfSize, &part1, &bytes1, &part2, &bytes2, 0) != plat::Result::Ok ||
        !pack.Read(part1, bytes1)) {
        // The buffer is unlocked only when the lock handed out a first part.
        if (part1) buffer->Unlock(part1, bytes1, part2, bytes2);
        kuSystem::Error(Context, CannotStream);
        return 0;
    }
    buffer->Unlock(part1, bytes1, part2, bytes2);
    s.lastWriteStart = 0;
    s.writeOffset = s.halfSize;
    s.filePos = s.dataStart + s.halfSize;
    s.consumed = s.halfSize;
    s.wrapCursor = NoWrapCursor;
    s.lastPlayCursor = 0;
    s.endCountdown = 0;
    return 1;
}

// Refills each playing stream when it is due. The next chunk is read from the stream's pack into
// the part of the ring buffer the cursor has left. Reading goes back to the loop point at the end
// of the data, and a stream that does not loop is stopped two refills after its end. The call
// returns 0 at the first stream that fails, so later streams are not refilled this time.
int kuSound::Streaming() {
    if (!Ready()) return 0;
    constexpr const char* Context = "kuSound::Streaming";
    for (int object = 0; object < SoundObjectCount; ++object) {
        SoundObject& o = SoundObjectTable[object];
        SoundStreamRecord& s = SoundStreamTable[object];
        plat::SoundBuffer* buffer = o.copies[0].buffer.get();
        if (!o.inUse || s.streamSize == 0 || !buffer) continue;
        uint32_t status = 0;
        buffer->GetStatus(&status);
        // A paused or stopped stream is left as it is.
        if (!(status & plat::StatusPlaying)) continue;

        // Refill only once the sound has moved into the part written last.
        uint32_t p = 0;
        buffer->GetCurrentPosition(&p, nullptr);
        const uint32_t w = s.lastWriteStart, x = s.wrapCursor, l = s.lastPlayCursor;
        // w is where the last refill began, l is the cursor at that refill, and x is the cursor at
        // a refill whose write went back to the buffer's start. Without x, a refill is due once
        // the cursor reaches w or has come round past the end (p < l). With x, the cursor still
        // sat beyond w, so a refill is due only once p comes into w..x. With halves of 4 bytes:
        // 4..8 is written at p 0, then 0..4 at p 4 (x = 4), then the next refill is due once p
        // drops below 4.
        const bool due = x == NoWrapCursor ? (p >= w || p < l) : x > w ? (w <= p && p < x) : p >= w;
        if (!due) continue;
        s.lastPlayCursor = p;
        // A stream that does not loop and passed its end counts down. The countdown goes from 2 to
        // 1 and this refill writes silence. At the next due refill it goes from 1 to 0 and the
        // stream stops, the cursor having entered that silence.
        if (s.endCountdown > 0 && --s.endCountdown == 0) {
            Stop(object, -1);
            continue;
        }

        // The pack is reopened for every refill, from the record's own path.
        File pack(s.packPath, Access::Read);
        if (!pack) {
            kuSystem::Error(Context, NoPack);
            return 0;
        }
        if (!pack.Seek(s.filePos)) {
            kuSystem::Error(Context, CannotStream);
            return 0;
        }
        plat::WaveFormat format;
        buffer->GetFormat(&format);
        const uint32_t rest = s.streamSize - s.consumed;
        uint32_t chunk = s.halfSize;
        // With less than a half left, the rest goes in whole. With one to two halves left, the
        // rest is split: for 10 bytes of sound, halves of 4 and 4 consumed, the chunks are 3 and 3
        // instead of 4 and 2.
        if (s.consumed + s.halfSize > s.streamSize) {
            chunk = rest;
        } else if (rest - s.halfSize < s.halfSize) {
            // The last two refills share what is left, each on whole frames.
            chunk = AlignDown(rest / 2, format.blockAlign);
            // A rest too small to split on whole frames goes in one refill.
            if (chunk == 0) chunk = rest;
        }

        void *part1 = nullptr, *part2 = nullptr;
        uint32_t bytes1 = 0, bytes2 = 0;
        if (buffer->Lock(s.writeOffset, chunk, &part1, &bytes1, &part2, &bytes2, 0) != plat::Result::Ok) {
            kuSystem::Error(Context, CannotStream);
            return 0;
        }
        // The lock may run past the buffer's end into a second part, which is read on from the
        // file in order.
        const bool read = pack.Read(part1, bytes1) && (!part2 || pack.Read(part2, bytes2));
        s.filePos += chunk;
        s.consumed += chunk;
        // At the end the next read restarts at the loop point, and the bytes before it count as
        // consumed, so the chunk sizing above applies to every pass: a loop at byte 1000 leaves
        // streamSize - 1000 bytes per pass.
        if (s.consumed >= s.streamSize) {
            s.filePos = s.loopStart;
            s.consumed = s.loopStart - s.dataStart;
            // Only the first end reached starts the countdown; passing the end again while it runs
            // does not restart it.
            if (!o.looping && s.endCountdown == 0) s.endCountdown = 2;
        }
        // The refill after the end of a sound that does not loop writes silence, so that what
        // sounds until the stop is nothing.
        if (s.endCountdown == 1) {
            const int silence = static_cast<int>(Silence(*buffer));
            // The file's bytes were already read into the locked parts and are overwritten here.
            std::memset(part1, silence, bytes1);
            if (part2) std::memset(part2, silence, bytes2);
        }
        buffer->Unlock(part1, bytes1, part2, bytes2);
        if (!read) {
            kuSystem::Error(Context, CannotStream);
            return 0;
        }
        // x is set only when this write began below the previous one, that is when writing went
        // back round to the start of the buffer.
        s.wrapCursor = s.lastWriteStart > s.writeOffset ? p : NoWrapCursor;
        s.lastWriteStart = s.writeOffset > s.bufferSize ? s.writeOffset - s.bufferSize : s.writeOffset;
        s.writeOffset += chunk;
        // The next write begins right after this one, wrapping at the buffer's end.
        if (s.writeOffset >= s.bufferSize) s.writeOffset -= s.bufferSize;
    }
    return 1;
}

// ---- Writing a pack ------------------------------------------------------------------------------

int kuSound::MakePack(const char* pack, const char* folder, int deleteFirst) {
    // Always returns 1; a null pack does nothing.
    if (!pack) return 1;
    if (!folder) folder = "";
    std::string packPath;
    // AddPackEntry appends, and FindEntry returns the first entry with a matching name. Without
    // deleting, entries already in the pack stay first.
    if (deleteFirst && DataFilePath(pack, packPath)) std::remove(packPath.c_str());

    std::string dirPath;
    if (!DataFilePath(folder, dirPath)) return 1;
    const std::vector<std::string> names = plat::ListFiles(dirPath, ".wav");
    for (const std::string& found : names) {
        // The names are upper-cased here and AddPackEntry stores their base name, so the stored
        // names match FindEntry's upper-cased requests.
        std::string name = *folder ? std::string(folder) + "\\" + found : found;
        UpperCase(name.data());
        AddPackEntry(pack, name.c_str());
    }
    return 1;
}

// Appends one WAVE file from the data folder as an entry. If the file cannot be read, its base
// name is longer than PackEntryNameMax, or the pack cannot be opened, nothing is added.
void kuSound::AddPackEntry(const char* pack, const char* file) {
    if (!pack || !file) return;
    std::string wavePath, packPath;
    std::vector<uint8_t> format, data;
    if (!DataFilePath(file, wavePath) || ReadWaveFile(wavePath.c_str(), format, data) != 0) return;
    // A name the readers could not hold would make an entry that is never found.
    const char* base = BaseName(file);
    if (std::strlen(base) > static_cast<size_t>(PackEntryNameMax)) return;
    if (!DataFilePath(pack, packPath)) return;
    File out(packPath.c_str(), Access::Append);
    if (!out) return;
    auto put32 = [&out](uint32_t v) {
        const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                              static_cast<uint8_t>(v >> 24)};
        std::fwrite(b, 1, 4, out.get());
    };
    // Written in the layout FindEntry walks: data size, base name with its NUL, format size,
    // format block, samples, with both sizes little-endian.
    put32(static_cast<uint32_t>(data.size()));
    std::fwrite(base, 1, std::strlen(base) + 1, out.get());
    put32(static_cast<uint32_t>(format.size()));
    std::fwrite(format.data(), 1, format.size(), out.get());
    std::fwrite(data.data(), 1, data.size(), out.get());
}
