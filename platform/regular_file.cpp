#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plat {

int OpenRegularFileAt(int folder, const char* name, int flags, unsigned mode) {
    struct stat st {};
    return OpenRegularFileAt(folder, name, flags, st, mode);
}

int OpenRegularFileAt(int folder, const char* name, int flags, struct stat& st, unsigned mode) {
    const int look = (flags & O_NOFOLLOW) ? AT_SYMLINK_NOFOLLOW : 0;
    if (::fstatat(folder, name, &st, look) == 0 && !S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
        return -1;
    }
    const int fd = ::openat(folder, name, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0) return -1;
    // Once the file is known to be regular, its reads and writes wait again: that changes nothing
    // as a rule, but a file system that honours O_NONBLOCK for regular files too would otherwise
    // fail a read that should wait. The status flags are the ones just opened with, so they are
    // set without being read back first (a tune is opened at every start of a piece).
    int error = 0;
    if (::fstat(fd, &st) != 0)
        error = errno;
    else if (!S_ISREG(st.st_mode))
        error = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
    else if (::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        error = errno;
    if (error == 0) return fd;
    ::close(fd);
    errno = error;
    return -1;
}

namespace {
// The open file as a stream of the mode, or null (the descriptor closed).
std::FILE* Stream(int fd, const char* mode) {
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, mode);
    if (!f) ::close(fd);
    return f;
}
}  // namespace

std::FILE* OpenRegularFile(const char* path) { return Stream(OpenRegularFileAt(AT_FDCWD, path, O_RDONLY), "rb"); }

std::FILE* CreateRegularFile(const char* path) {
    // Emptied only once it is known to be a regular file.
    const int fd = OpenRegularFileAt(AT_FDCWD, path, O_WRONLY | O_CREAT);
    if (fd >= 0 && ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return nullptr;
    }
    return Stream(fd, "wb");
}

std::FILE* AppendRegularFile(const char* path) {
    return Stream(OpenRegularFileAt(AT_FDCWD, path, O_WRONLY | O_CREAT | O_APPEND), "ab");
}

bool HoldsNoRegularFile(int error) { return error == EISDIR || error == ENXIO; }

const char* RegularFileFailure(int error) {
    return HoldsNoRegularFile(error) ? "not a regular file" : std::strerror(error);
}

}  // namespace plat
