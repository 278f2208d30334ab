// Loaded into everything a window test starts (LD_PRELOAD), to stand for a sanitizer's report in
// every game the test starts: each game writes one line to its stderr as the undefined-behaviour
// check would, naming the game by the order it started in. A game's number is the first for which
// it can make the marker file REPORT_IN_EVERY_GAME.N; every other program is left alone.
// First: it asks for the GNU names before any system header is read.
#include "game_number.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

__attribute__((constructor)) static void ReportInThisGame(void) {
    const int game = GameNumber("REPORT_IN_EVERY_GAME", 999);
    if (game == 0) return;
    char line[128];
    const int length =
        snprintf(line, sizeof line, "report_in_every_game.c:1:1: runtime error: the report put in game %d\n", game);
    if (write(STDERR_FILENO, line, (size_t)length) < 0) abort();
}
