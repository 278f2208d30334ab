/*
 * Gives the runner the process's memory figures and makes the writable static data resident.
 * ReadMemory scans /proc/self/status for the resident and peak sizes, then adds the heap count:
 * from the sanitizer's allocator under AddressSanitizer, and from mallinfo2 otherwise.
 */
#include "runner/memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define RUNNER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RUNNER_ASAN 1
#endif
#endif
#ifdef RUNNER_ASAN
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif
#ifndef MADV_POPULATE_WRITE
// Lets the call build against headers that do not name this advice; the running kernel still
// decides whether it acts on it.
#define MADV_POPULATE_WRITE 23
#endif

// The linker's bounds of the program's writable static data: .data from __data_start, .bss up to _end.
extern "C" char __data_start[];
extern "C" char _end[];

namespace runner {

namespace {

size_t HeapBytesInUse() {
#ifdef RUNNER_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;  // small blocks in use and the blocks mapped on their own
#endif
}

}  // namespace

void MakeStaticDataResident() {
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t from = reinterpret_cast<uintptr_t>(__data_start) & ~(page - 1);
    // Rounded outward to whole pages: with 4096-byte pages, 0x5010 to 0x7001 becomes 0x5000 to
    // 0x8000.
    const uintptr_t to = (reinterpret_cast<uintptr_t>(_end) + page - 1) & ~(page - 1);
    madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
}

bool ReadMemory(Memory& out) {
    out = Memory();
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // "VmRSS:\t   12345 kB"
        if (line.rfind("VmRSS:", 0) == 0) out.rssKb = std::strtol(line.c_str() + 6, nullptr, 10);
        if (line.rfind("VmHWM:", 0) == 0) out.peakRssKb = std::strtol(line.c_str() + 6, nullptr, 10);
    }
    out.heapKb = static_cast<long>(HeapBytesInUse() / 1024);
    // Only the two /proc figures decide the result; a status without either line leaves that
    // figure at -1.
    return out.rssKb >= 0 && out.peakRssKb >= 0;
}

}  // namespace runner
