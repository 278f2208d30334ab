// Stands for a server that hangs (an X server, a sound server): it listens on a Unix socket, takes
// every connection and never answers. On standard output it says "listening" once it listens, and
// "taken" for each connection it takes.
//
//   silent-listener ADDRESS
//
// ADDRESS is the socket's path, or @NAME for NAME in the abstract namespace, which leaves no file
// (the X library tries @/tmp/.X11-unix/XN for the display :N before the file). Status 1, with why on
// stderr, where it cannot listen there (an address in use); it runs until it is ended.
#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: silent-listener PATH|@NAME\n");
        return 2;
    }
    struct sockaddr_un address;
    memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const char* name = argv[1];
    const int abstract = name[0] == '@';
    const size_t length = strlen(name);
    if (length >= sizeof address.sun_path) {
        fprintf(stderr, "silent-listener: %s: too long for a socket's address\n", name);
        return 1;
    }
    // An abstract name starts with a zero byte where the '@' stood.
    memcpy(address.sun_path + abstract, name + abstract, length - abstract);
    const socklen_t size = (socklen_t)(offsetof(struct sockaddr_un, sun_path) + length + !abstract);
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0 || bind(listener, (const struct sockaddr*)&address, size) != 0 || listen(listener, 16) != 0) {
        fprintf(stderr, "silent-listener: %s: ", name);
        perror("cannot listen");
        return 1;
    }
    setvbuf(stdout, NULL, _IOLBF, 0);
    puts("listening");
    for (;;) {
        // Each connection is kept open, unread, for as long as the listener runs.
        if (accept(listener, NULL, NULL) >= 0) puts("taken");
    }
}
