// For the libraries loaded into everything a window test starts: which of the test's games this
// process is, by the order the games started in.
#pragma once
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

// The number of this game among those started with the environment variable `variable` set: the
// first N up to `most` for which it can make the marker file $variable.N. 0 for any other program
// than the game, and where the variable is not set, every number up to `most` is taken or no marker
// can be made.
static int GameNumber(const char* variable, int most) {
    const char* marker = getenv(variable);
    if (!marker || strcmp(program_invocation_short_name, "sample-game") != 0) return 0;
    for (int game = 1; game <= most; ++game) {
        char path[4096];
        if (snprintf(path, sizeof path, "%s.%d", marker, game) >= (int)sizeof path) return 0;
        const int made = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (made < 0) {
            if (errno == EEXIST) continue;
            return 0;
        }
        close(made);
        return game;
    }
    return 0;
}
