// A reader of RIFF files (WAVE and the like): descend into a chunk found by its identifier, read
// inside it, ascend out of it to the next word-aligned chunk. Every chunk is checked against the
// one that holds it and against the file: a chunk that claims more bytes than its parent or the
// file has is never entered. The sound engine reads its WAVE files with it (engine/sound/sound.cpp).
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace plat {

constexpr uint32_t FourCC(char a, char b, char c, char d) {
    return static_cast<uint32_t>(static_cast<uint8_t>(a)) | (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8) |
           (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24);
}

struct RiffChunk {
    uint32_t id = 0;
    uint32_t size = 0;        // bytes of data after the 8-byte header
    uint32_t formType = 0;    // of a "RIFF" or "LIST" chunk: the four bytes that open its data
    uint64_t dataOffset = 0;  // file offset of the data (of the form type for "RIFF" and "LIST")
    uint64_t End() const { return dataOffset + size; }
};

class RiffReader {
public:
    RiffReader() = default;
    ~RiffReader();
    RiffReader(const RiffReader&) = delete;
    RiffReader& operator=(const RiffReader&) = delete;

    // A regular file only: anything else at the name is not opened (plat::OpenRegularFile).
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    uint64_t FileSize() const { return size_; }

    enum class Find {
        Chunk,  // the next chunk with the id
        Riff,   // the next "RIFF" chunk whose form type is the id
        List,   // the next "LIST" chunk whose form type is the id
    };
    // Looks from the current position up to the end of parent (of the file when null) for the
    // chunk and, when found, stands at its data (after the form type for "RIFF" and "LIST").
    // Fails when the chunk is not there or when a chunk on the way is malformed.
    bool Descend(RiffChunk& chunk, const RiffChunk* parent, uint32_t id, Find find = Find::Chunk);
    // Stands after the chunk and its pad byte, if its size is odd.
    bool Ascend(const RiffChunk& chunk);

    // Reads exactly bytes bytes; false (and nothing promised about out) when fewer are there.
    bool Read(void* out, size_t bytes);
    bool Seek(uint64_t offset);
    uint64_t Tell() const { return position_; }

private:
    std::FILE* file_ = nullptr;
    uint64_t size_ = 0;
    uint64_t position_ = 0;
};

}  // namespace plat
