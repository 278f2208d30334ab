// Memory for pictures: the surfaces' pixels and the buffer picture files are read into.
//
// A page of memory a process writes for the first time costs far more than the writing itself (the
// system makes and maps the page, and a virtual machine's host maps it once more), and start-up
// writes every picture it has. So picture memory comes from a few large regions of huge pages,
// made ready as the regions fill, and memory given back is reused for the next picture instead of
// going back to the system.
#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace plat {

enum class PixelFill { Zero, Any };

class PixelMemoryPool {
public:
    static constexpr size_t Alignment = 64;

    PixelMemoryPool() = default;
    ~PixelMemoryPool();  // every region goes back to the system
    PixelMemoryPool(const PixelMemoryPool&) = delete;
    PixelMemoryPool& operator=(const PixelMemoryPool&) = delete;

    // At least `bytes` bytes (1 when 0), aligned to Alignment; all zero with PixelFill::Zero,
    // otherwise as they are (for memory the caller overwrites whole). Null when the system has no
    // memory left.
    uint8_t* Allocate(size_t bytes, PixelFill fill);
    // Gives back what Allocate gave, with the same byte count. Null is ignored.
    void Free(uint8_t* memory, size_t bytes);

    size_t BytesInUse();
    size_t Regions();

private:
    struct Block {
        size_t offset, size;
    };
    struct Region {
        uint8_t* base = nullptr;
        size_t size = 0;
        size_t top = 0;        // everything from here on is free
        size_t everUsed = 0;   // below this, memory may hold old pixels; above it, it is still zero
        size_t madeReady = 0;  // pages below this are made
        std::vector<Block> free;  // below top, by offset, never touching each other or top
    };
    static bool Map(size_t size, Region& region);
    static void MakeReady(Region& r, size_t end);
    static uint8_t* TakeFrom(Region& r, size_t size, size_t& dirty);
    static void GiveBack(Region& r, size_t offset, size_t size);

    std::mutex lock_;
    std::vector<Region> regions_;
    size_t bytesInUse_ = 0;
};

// The pool surfaces and the picture file buffer use. Never destroyed: surfaces held by static
// tables give their memory back after every other static is gone.
PixelMemoryPool& PixelMemory();

}  // namespace plat
