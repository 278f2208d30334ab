// Loaded into everything a window test starts (LD_PRELOAD) in the sanitizer build, to stand for
// LeakSanitizer's own crash at a game's exit: the leak check's tracer, which reads every loaded
// library's globals while the game's threads are stopped, is made to meet a page it cannot read, and
// it crashes and says so, as it now and then does by itself on a busy machine. The first
// CRASH_THE_LEAK_CHECK_GAMES games (1 if not set) get it, counted by the marker files
// CRASH_THE_LEAK_CHECK.N as report_in_every_game.c counts; every other program is left alone.
// First: it asks for the GNU names before any system header is read.
#include "game_number.h"

#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

// Among the library's globals, which the leak check reads: a page of its own, so that nothing else
// is made unreadable with it.
static char unreadable[2 * 4096];

static void MakeUnreadable(void) {
    const long page = sysconf(_SC_PAGESIZE);
    const unsigned long start = ((unsigned long)unreadable + (unsigned long)page - 1) & ~((unsigned long)page - 1);
    if (mprotect((void*)start, (size_t)page, PROT_NONE) != 0) abort();
}

// Registered after the sanitizer's runtime has registered its leak check, so it runs just before it.
__attribute__((constructor)) static void CrashThisGamesLeakCheck(void) {
    const char* count = getenv("CRASH_THE_LEAK_CHECK_GAMES");
    if (GameNumber("CRASH_THE_LEAK_CHECK", count ? atoi(count) : 1) > 0) atexit(MakeUnreadable);
}
