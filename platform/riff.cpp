/*
 * RiffReader reads a regular file through a stdio stream and keeps its size and its own position.
 * Open measures the file, and that size bounds every later Seek and Read. Descend walks chunk
 * headers from the current position inside a parent's bounds and leaves the position at the found
 * chunk's data. Ascend moves past a chunk and its pad byte, ready for the next Descend.
 */
#include "platform/riff.h"

#include <algorithm>

#include "platform/regular_file.h"
#include "platform/system.h"

namespace plat {

namespace {
// Little-endian: the bytes 01 02 03 04 give 0x04030201.
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
}  // namespace

RiffReader::~RiffReader() { Close(); }

bool RiffReader::Open(const std::string& path) {
    Close();
    file_ = OpenRegularFile(path.c_str());
    if (!file_) return false;
    // The size is found by seeking to the end and back, so that the position starts at 0.
    if (fseeko(file_, 0, SEEK_END) != 0) {
        Close();
        return false;
    }
    const off_t end = ftello(file_);
    if (end < 0 || fseeko(file_, 0, SEEK_SET) != 0) {
        Close();
        return false;
    }
    size_ = static_cast<uint64_t>(end);
    position_ = 0;
    return true;
}

void RiffReader::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    size_ = 0;
    position_ = 0;
}

bool RiffReader::Seek(uint64_t offset) {
    if (!file_ || offset > size_) return false;
    if (fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
    position_ = offset;
    return true;
}

bool RiffReader::Read(void* out, size_t bytes) {
    // Written as a subtraction, so a huge count cannot overflow; Seek keeps position_ within
    // size_.
    if (!file_ || bytes > size_ - position_) return false;
    const size_t got = std::fread(out, 1, bytes, file_);
    // The position moves by what was read, even on a short read.
    position_ += got;
    return got == bytes;
}

bool RiffReader::Descend(RiffChunk& chunk, const RiffChunk* parent, uint32_t id, Find find) {
    if (!file_) return false;
    // A parent's end is clipped to the file's size.
    const uint64_t limit = parent ? std::min(parent->End(), size_) : size_;
    const uint32_t wantedId = find == Find::Riff   ? FourCC('R', 'I', 'F', 'F')
                              : find == Find::List ? FourCC('L', 'I', 'S', 'T')
                                                   : id;
    uint64_t at = position_;
    while (at + 8 <= limit) {
        uint8_t header[8];
        if (!Seek(at) || !Read(header, sizeof header)) return false;
        RiffChunk found;
        found.id = Le32(header);
        found.size = Le32(header + 4);
        found.dataOffset = at + 8;
        // A chunk that claims more than its parent holds is not a chunk of it: nothing after it
        // can be trusted either.
        if (found.End() > limit) return false;
        if (found.id == wantedId) {
            if (find == Find::Chunk) {
                chunk = found;
                return true;
            }
            uint8_t form[4];
            // Reading the form type leaves the position right after it, at dataOffset + 4.
            if (found.size < 4 || !Read(form, sizeof form)) return false;
            found.formType = Le32(form);
            if (found.formType == id) {
                chunk = found;
                return true;
            }
        }
        // A chunk of size 5 at offset 12 has its data at 20 and ends at 25; the pad byte puts the
        // next header at 26.
        at = found.End() + (found.size & 1);
    }
    return false;
}

// Clamped so that a last odd-sized chunk without its pad byte still ascends.
bool RiffReader::Ascend(const RiffChunk& chunk) { return Seek(std::min(chunk.End() + (chunk.size & 1), size_)); }

}  // namespace plat
