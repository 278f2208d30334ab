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

// Among the library's globals, which the leak check reads: room for a whole page of the machine's
// own, of up to 64 KiB (the largest of Linux's usual sizes), so that nothing else is made unreadable
// with it. Where a page is larger the game says so and aborts, rather than make anything else
// unreadable.
enum { LargestPage = 64 * 1024 };
static char unreadable[2 * LargestPage];

static void MakeUnreadable(void) {
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0 || page > LargestPage) {
        static const char said[] = "crash_the_leak_check.c: pages of this machine are larger than 64 KiB\n";
        const ssize_t written = write(STDERR_FILENO, said, sizeof said - 1);
        (void)written;
        abort();
    }
    const unsigned long start = ((unsigned long)unreadable + (unsigned long)page - 1) & ~((unsigned long)page - 1);
    if (mprotect((void*)start, (size_t)page, PROT_NONE) != 0) abort();
}

// Registered after the sanitizer's runtime has registered its leak check, so it runs just before it.
__attribute__((constructor)) static void CrashThisGamesLeakCheck(void) {
    const char* count = getenv("CRASH_THE_LEAK_CHECK_GAMES");
    if (GameNumber("CRASH_THE_LEAK_CHECK", count ? atoi(count) : 1) > 0) atexit(MakeUnreadable);
}
