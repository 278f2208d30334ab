// Loaded into the real game (LD_PRELOAD) to stand for an address space with less than 32 MB of room
// left (a bound on it, `prlimit --as`): every anonymous mapping of 32 MB or more that could be
// written and that is asked for through the exported mmap is refused, as the system refuses one past
// the bound, and the smaller ones are made. Mappings the C library makes for itself (a large
// malloc's) do not pass through the exported mmap, and are made whatever their size. The picture
// memory asks for its regions through mmap in that size (platform/display_memory.cpp), so the game's
// front screen cannot be made, and neither can the picture of the box that says so. Unlike a bound,
// it holds on every machine, whatever the libraries and their threads take, and in the sanitizer
// build, which cannot be bounded so.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <sys/mman.h>

static const size_t kRefusedFrom = (size_t)32 << 20;

void* mmap(void* address, size_t length, int protection, int flags, int fd, off_t offset) {
    static void* (*real)(void*, size_t, int, int, int, off_t);
    if (!real) real = (void* (*)(void*, size_t, int, int, int, off_t))dlsym(RTLD_NEXT, "mmap");
    if ((flags & MAP_ANONYMOUS) && (protection & PROT_WRITE) && length >= kRefusedFrom) {
        errno = ENOMEM;
        return MAP_FAILED;
    }
    return real(address, length, protection, flags, fd, offset);
}

void* mmap64(void* address, size_t length, int protection, int flags, int fd, off_t offset) {
    return mmap(address, length, protection, flags, fd, offset);
}
