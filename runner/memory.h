// The process's memory, which the state lines carry on request (--memory), and the program's static
// data made resident up front so that those figures show what play allocates.
#pragma once

namespace runner {

// The process's memory in kB: resident now (VmRSS) and at its highest so far (VmHWM), from
// /proc/self/status, and the heap blocks in use (the sanitizer's allocator under AddressSanitizer,
// malloc's own count otherwise). -1 for a figure that cannot be read.
struct Memory {
    long rssKb = -1;
    long peakRssKb = -1;
    long heapKb = -1;
};
// False when a figure cannot be read.
bool ReadMemory(Memory& out);

// The game's fixed arrays (the replay buffers alone are some 16 MB) become resident page by page as
// play first writes them, which would read as growth for the first 32,000 frames of a game. Made
// resident up front, the resident size grows afterwards only by what the program allocates. Their
// contents do not change. Without kernel support (before Linux 5.14) nothing happens.
void MakeStaticDataResident();

}  // namespace runner
