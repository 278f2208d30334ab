// Loaded into the real game (LD_PRELOAD) to stand for a soundfont on a mount that hangs: the
// soundfont's third read blocks for STALL_SOUNDFONT_SECONDS (default 20) while it holds the stream's
// lock, as a read blocked in the kernel does, and says so on stderr. Only streams opened on a name
// ending in ".sf2" stall. Loaded into the tests, it stands for a slow disk on a busy machine:
// STALL_SOUNDFONT_READ says which read of each soundfont stream blocks (1: the first), and
// STALL_SOUNDFONT_QUIET keeps it off stderr, which the tests read.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static FILE* soundfont;
static int reads;

static int IsSoundfont(const char* path) {
    const size_t n = path ? strlen(path) : 0;
    return n >= 4 && strcmp(path + n - 4, ".sf2") == 0;
}

static FILE* Opened(FILE* f, const char* path) {
    if (f && IsSoundfont(path)) {
        soundfont = f;
        reads = 0;
    }
    return f;
}

FILE* fopen(const char* path, const char* mode) {
    FILE* (*real)(const char*, const char*) = (FILE * (*)(const char*, const char*)) dlsym(RTLD_NEXT, "fopen");
    return Opened(real(path, mode), path);
}

FILE* fopen64(const char* path, const char* mode) {
    FILE* (*real)(const char*, const char*) = (FILE * (*)(const char*, const char*)) dlsym(RTLD_NEXT, "fopen64");
    return Opened(real(path, mode), path);
}

size_t fread(void* buffer, size_t size, size_t count, FILE* stream) {
    size_t (*real)(void*, size_t, size_t, FILE*) =
        (size_t(*)(void*, size_t, size_t, FILE*))dlsym(RTLD_NEXT, "fread");
    const char* which = getenv("STALL_SOUNDFONT_READ");
    if (stream == soundfont && ++reads == (which ? atoi(which) : 3)) {
        const char* seconds = getenv("STALL_SOUNDFONT_SECONDS");
        flockfile(stream);
        if (!getenv("STALL_SOUNDFONT_QUIET")) fprintf(stderr, "stall: the soundfont's read blocks\n");
        sleep(seconds ? (unsigned)atoi(seconds) : 20u);
        funlockfile(stream);
    }
    return real(buffer, size, count, stream);
}
