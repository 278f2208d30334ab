// Loaded into everything a window test starts (LD_PRELOAD), to stand for a sanitizer's report in
// every game the test starts: each game writes one line to its stderr as the undefined-behaviour
// check would, naming the game by the order it started in. A game's number is the first for which
// it can make the marker file REPORT_IN_EVERY_GAME.N; every other program is left alone.
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

__attribute__((constructor)) static void ReportInThisGame(void) {
    const char* marker = getenv("REPORT_IN_EVERY_GAME");
    if (!marker || strcmp(program_invocation_short_name, "sample-game") != 0) return;
    for (int game = 1; game < 1000; ++game) {
        char path[4096];
        if (snprintf(path, sizeof path, "%s.%d", marker, game) >= (int)sizeof path) return;
        const int made = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (made < 0) {
            if (errno == EEXIST) continue;
            return;
        }
        close(made);
        char line[128];
        const int length =
            snprintf(line, sizeof line, "report_in_every_game.c:1:1: runtime error: the report put in game %d\n", game);
        if (write(STDERR_FILENO, line, (size_t)length) < 0) abort();
        return;
    }
}
