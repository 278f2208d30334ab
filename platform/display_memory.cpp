#include "platform/display_memory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define PIXEL_MEMORY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PIXEL_MEMORY_ASAN 1
#endif
#endif
#ifdef PIXEL_MEMORY_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace plat {

namespace {

constexpr size_t HugePage = size_t{2} << 20;
// Address space only: pages are made as the region fills.
constexpr size_t RegionBytes = size_t{32} << 20;
#ifdef PIXEL_MEMORY_ASAN
// Poisoned bytes after each block, so that AddressSanitizer sees a picture's overrun as it would
// with memory of its own allocator.
constexpr size_t Redzone = PixelMemoryPool::Alignment;
#else
constexpr size_t Redzone = 0;
#endif
#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;
#endif

size_t RoundUp(size_t n, size_t step) { return (n + step - 1) / step * step; }

// Tells AddressSanitizer which bytes the program may touch.
void MarkUsable(uint8_t* p, size_t n, bool usable) {
#ifdef PIXEL_MEMORY_ASAN
    if (usable)
        ASAN_UNPOISON_MEMORY_REGION(p, n);
    else
        ASAN_POISON_MEMORY_REGION(p, n);
#else
    (void)p, (void)n, (void)usable;
#endif
}

}  // namespace

PixelMemoryPool::~PixelMemoryPool() {
    for (Region& r : regions_) {
        MarkUsable(r.base, r.size, true);
        ::munmap(r.base, r.size);
    }
}

bool PixelMemoryPool::Map(size_t size, Region& region) {
    // Huge pages must start on a huge page's boundary: map one more and trim the ends.
    const size_t mapped = size + HugePage;
    void* p = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) return false;
    auto* start = static_cast<uint8_t*>(p);
    auto* base = reinterpret_cast<uint8_t*>(RoundUp(reinterpret_cast<uintptr_t>(start), HugePage));
    if (base > start) ::munmap(start, static_cast<size_t>(base - start));
    const size_t tail = static_cast<size_t>(start + mapped - (base + size));
    if (tail) ::munmap(base + size, tail);
    // Without transparent huge pages this fails, and small pages serve.
    ::madvise(base, size, MADV_HUGEPAGE);
    region = Region{};
    region.base = base;
    region.size = size;
    return true;
}

// Makes the pages up to `end` at once, whole huge pages where the system gives them: one step per
// huge page instead of a fault per small page as the pixels are written.
void PixelMemoryPool::MakeReady(Region& r, size_t end) {
    if (end <= r.madeReady) return;
    const size_t upTo = std::min(r.size, RoundUp(end, HugePage));
    // Without the call (older systems) the pages are made as they are first written.
    ::madvise(r.base + r.madeReady, upTo - r.madeReady, MADV_POPULATE_WRITE);
    r.madeReady = upTo;
}

// A block from the region's free list (first fit) or from its top; null when neither has room.
// dirty: how many of its first bytes may hold old pixels.
uint8_t* PixelMemoryPool::TakeFrom(Region& r, size_t size, size_t& dirty) {
    for (auto it = r.free.begin(); it != r.free.end(); ++it) {
        if (it->size < size) continue;
        uint8_t* p = r.base + it->offset;
        if (it->size == size)
            r.free.erase(it);
        else {
            it->offset += size;
            it->size -= size;
        }
        dirty = size;
        return p;
    }
    if (r.size - r.top < size) return nullptr;
    const size_t offset = r.top;
    r.top += size;
    MakeReady(r, r.top);
    dirty = offset < r.everUsed ? std::min(size, r.everUsed - offset) : 0;
    r.everUsed = std::max(r.everUsed, r.top);
    return r.base + offset;
}

void PixelMemoryPool::GiveBack(Region& r, size_t offset, size_t size) {
    auto next = std::lower_bound(r.free.begin(), r.free.end(), offset,
                                 [](const Block& b, size_t at) { return b.offset < at; });
    if (next != r.free.begin()) {
        auto before = next - 1;
        if (before->offset + before->size == offset) {
            offset = before->offset;
            size += before->size;
            next = r.free.erase(before);
        }
    }
    if (next != r.free.end() && offset + size == next->offset) {
        size += next->size;
        next = r.free.erase(next);
    }
    if (offset + size == r.top)
        r.top = offset;  // the block touches the top: nothing above it stays on the list
    else
        r.free.insert(next, Block{offset, size});
}

uint8_t* PixelMemoryPool::Allocate(size_t bytes, PixelFill fill) {
    const size_t size = RoundUp(std::max<size_t>(bytes, 1), Alignment) + Redzone;
    std::lock_guard<std::mutex> hold(lock_);
    uint8_t* p = nullptr;
    size_t dirty = 0;
    for (Region& r : regions_)
        if ((p = TakeFrom(r, size, dirty))) break;
    if (!p) {
        Region r;
        if (!Map(std::max(RegionBytes, RoundUp(size, HugePage)), r)) return nullptr;
        regions_.push_back(std::move(r));
        p = TakeFrom(regions_.back(), size, dirty);
    }
    bytesInUse_ += size;
    // What the caller did not ask for stays poisoned, the rounding included.
    MarkUsable(p, bytes, true);
    MarkUsable(p + bytes, size - bytes, false);
    if (fill == PixelFill::Zero) std::memset(p, 0, std::min(dirty, bytes));
    return p;
}

void PixelMemoryPool::Free(uint8_t* memory, size_t bytes) {
    if (!memory) return;
    const size_t size = RoundUp(std::max<size_t>(bytes, 1), Alignment) + Redzone;
    std::lock_guard<std::mutex> hold(lock_);
    for (auto it = regions_.begin(); it != regions_.end(); ++it) {
        Region& r = *it;
        if (memory < r.base || memory >= r.base + r.size) continue;
        MarkUsable(memory, size, false);
        GiveBack(r, static_cast<size_t>(memory - r.base), size);
        bytesInUse_ -= size;
        // An empty region goes back to the system, unless it is the last one: the next picture
        // would only ask for it again.
        if (r.top == 0 && regions_.size() > 1) {
            MarkUsable(r.base, r.size, true);
            ::munmap(r.base, r.size);
            regions_.erase(it);
        }
        return;
    }
}

size_t PixelMemoryPool::BytesInUse() {
    std::lock_guard<std::mutex> hold(lock_);
    return bytesInUse_;
}

size_t PixelMemoryPool::Regions() {
    std::lock_guard<std::mutex> hold(lock_);
    return regions_.size();
}

PixelMemoryPool& PixelMemory() {
    static auto* pool = new PixelMemoryPool;
    return *pool;
}

}  // namespace plat
