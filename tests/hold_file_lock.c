// Stands for another program that keeps the game's stored file locked: it takes the lock a save
// waits for, a write lock of its open file description over the whole file (fcntl's F_OFD_SETLK),
// says "holding" on standard output once it has it, and keeps it until it is ended. util-linux's
// flock will not do: its lock is flock(2)'s, which a lock of fcntl's never meets.
//
//   hold-file-lock FILE
//
// Status 1, with why on stderr, where it cannot open the file or take its lock.
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: hold-file-lock FILE\n");
        return 2;
    }
    const int file = open(argv[1], O_RDWR | O_CLOEXEC);
    struct flock whole = {.l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = 0, .l_len = 0};
    if (file < 0 || fcntl(file, F_OFD_SETLK, &whole) != 0) {
        fprintf(stderr, "hold-file-lock: %s: ", argv[1]);
        perror("cannot take its lock");
        return 1;
    }
    setvbuf(stdout, NULL, _IOLBF, 0);
    puts("holding");
    for (;;) pause();
}
