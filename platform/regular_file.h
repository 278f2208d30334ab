// The program's files are opened only where their name holds a regular file, so that nothing else
// put at the name can hold the program up or be acted on: a FIFO would hold the open (or the first
// read) until another program came to its other end, a terminal would become the program's own and
// wait for typing, and a device may do something on being opened or give bytes for ever. What the
// name holds is looked at first, and anything but a regular file is left unopened; something put
// there between the look and the open is opened without waiting and never as a terminal, and the
// look at what was opened refuses it and closes it again. A file opened reads and writes as a plain
// open's would. The game's own files are all opened through here: the pictures, sounds, tunes,
// packs, the engine's number files, the screenshots and the hi-score.
#pragma once
#include <sys/stat.h>

#include <cstdio>

namespace plat {

// Opens name, relative to the folder open as folder (AT_FDCWD: the current folder), with flags as
// the system's open takes them (O_RDONLY, O_RDWR, O_WRONLY with O_CREAT or O_APPEND; with
// O_NOFOLLOW a link at the name is no regular file either), a file it makes given mode less the
// umask. Gives the descriptor, or -1 with errno: EISDIR for a folder, ENXIO for anything else that is
// no regular file, else the open's own.
int OpenRegularFileAt(int folder, const char* name, int flags, unsigned mode = 0666);

// The same, with what the look at the file opened found in `opened` (its device, inode, size and
// times, which tell it from another file and from itself once written again), so that a caller
// needs no look of its own.
int OpenRegularFileAt(int folder, const char* name, int flags, struct stat& opened, unsigned mode = 0666);

// Opens the file at path to be read from its start, as std::fopen(path, "rb") does; null where it
// cannot, so for anything but a regular file.
std::FILE* OpenRegularFile(const char* path);

// Opens the file at path to be written from its start, as std::fopen(path, "wb") does, made when
// missing and emptied when there; null where it cannot, so for anything but a regular file, which
// is left as it is.
std::FILE* CreateRegularFile(const char* path);

// Opens the file at path to be written at its end, as std::fopen(path, "ab") does, made when
// missing; null where it cannot, so for anything but a regular file, which is left as it is.
std::FILE* AppendRegularFile(const char* path);

// Whether an open here failed with `error` because the name holds something other than a regular
// file (EISDIR, ENXIO), which the caller says as such rather than in the system's words.
bool HoldsNoRegularFile(int error);

// Why an open here, or a read or write of what it opened, failed, for a message: "not a regular
// file" where the name holds anything else (HoldsNoRegularFile), else the system's own words.
const char* RegularFileFailure(int error);

}  // namespace plat
