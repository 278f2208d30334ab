#include "platform/stored_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/regular_file.h"
#include "platform/system.h"

namespace plat {

namespace {

// What stops a replace, beside the system's own errors (errno values, all positive). Each is said to
// the user in Reason's words; a turn the replace takes that is no failure has no code here (a write
// in place instead of a new file is a NewFileOutcome's).
constexpr int NotRegularFile = -1;   // a FIFO, device, socket or folder at the name
constexpr int OthersLink = -2;       // a link on the way belongs to another user
constexpr int ReplacedMeanwhile = -3;  // another file came to the name during the replace
constexpr int OtherNames = -4;  // the file to write in place has another name beside this one
constexpr int KeptLocked = -5;  // another program held the file's lock past the wait for it (LockWaitMs)
constexpr int RemovedMeanwhile = -6;  // the file left the name during the replace, and none came

const char* Reason(int error) {
    switch (error) {
        case NotRegularFile: return "not a regular file";
        case OthersLink: return "another user's link";
        case ReplacedMeanwhile: return "another file was put in its place during the save";
        case RemovedMeanwhile: return "it was removed during the save";
        case OtherNames: return "a file with more than one name is not written in place";
        case KeptLocked: return "another program kept it locked";
        default: return std::strerror(error);
    }
}

// Where the stored file's name leads: the folder the file lies in, open, and the file's name there.
// Every later step works from that descriptor, so that no link is followed that was not looked at
// here.
struct Place {
    int folder = -1;
    std::string name;
    bool throughLink = false;
    Place() = default;
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;
    ~Place() {
        if (folder >= 0) ::close(folder);
    }
    void MoveTo(int other) {
        if (folder >= 0) ::close(folder);
        folder = other;
    }
};

// A link is followed only when the user running the program or root made it. Anyone else's could
// point the program at a file of the user's (or, for a program run as root, at any file) and have it
// read or replaced, and that holds for the owner of the folder the link lies in as well: any folder
// the user works in may be another's. The kernel's own guard against such links holds only in
// sticky world-writable folders, only where it is switched on, and trusts the folder's owner there.
bool MayFollow(const struct stat& link) { return link.st_uid == ::geteuid() || link.st_uid == 0; }

// Walks the path one name at a time from the current folder, each link looked at (its owner, then
// its text, through one descriptor so that it cannot be swapped in between) before it is followed,
// a link to a link and a link to a folder on the way alike. Ends at the last name, which is no
// link; it may not exist. A slash after a name asks for a folder there, as the kernel takes it, at
// the end of the path or of a link's text as anywhere else: a file there stops the walk (ENOTDIR),
// and nothing there does too (EISDIR: the kernel's answer to a file made under a name that ends in a
// slash; a read finds nothing either way). Gives 0 or what stopped it.
int FindStoredFile(const char* name, Place& place) {
    constexpr int MaxLinks = 40;  // as the kernel allows on one path
    if (name[0] == '\0') return ENOENT;
    place.MoveTo(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (place.folder < 0) return errno;
    std::string rest = name;
    for (int links = 0;;) {
        if (rest[0] == '/') {
            place.MoveTo(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (place.folder < 0) return errno;
        }
        const size_t start = rest.find_first_not_of('/');
        if (start == std::string::npos) {  // the path names a folder, not a file in it
            place.name.assign(1, '.');
            return 0;
        }
        const size_t end = rest.find('/', start);
        const std::string part = rest.substr(start, end - start);
        const size_t next = end == std::string::npos ? std::string::npos : rest.find_first_not_of('/', end);
        const bool last = next == std::string::npos;
        const bool folderOnly = end != std::string::npos;
        const int fd = ::openat(place.folder, part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            if (errno != ENOENT || !last) return errno;
            if (folderOnly) return EISDIR;
            place.name = part;
            return 0;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            const int error = errno;
            ::close(fd);
            return error;
        }
        if (S_ISLNK(st.st_mode)) {
            const bool mayFollow = MayFollow(st);
            char target[PATH_MAX];
            const ssize_t length = mayFollow ? ::readlinkat(fd, "", target, sizeof target) : -1;
            const int error = errno;
            ::close(fd);
            if (!mayFollow) return OthersLink;
            if (length < 0) return error;
            if (length == 0) return ENOENT;
            if (static_cast<size_t>(length) == sizeof target) return ENAMETOOLONG;
            if (++links > MaxLinks) return ELOOP;
            place.throughLink = true;
            std::string followed(target, static_cast<size_t>(length));
            if (folderOnly) followed.append("/");
            if (!last) followed.append(rest, next);
            rest = std::move(followed);
            continue;
        }
        if (last && !folderOnly) {
            ::close(fd);
            place.name = part;
            return 0;
        }
        if (!S_ISDIR(st.st_mode)) {
            ::close(fd);
            return ENOTDIR;
        }
        place.MoveTo(fd);
        if (last) {  // the path names a folder, not a file in it
            place.name.assign(1, '.');
            return 0;
        }
        rest = rest.substr(next);
    }
}

// Whether the name still holds the file looked at (not a link to it). Not where another file took
// its place or none is there now, nor where the look fails: a replace then starts over from the
// name, and its walk and look say what stops it where something does.
bool NameHolds(const Place& place, const struct stat& file) {
    struct stat now {};
    return ::fstatat(place.folder, place.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == file.st_dev &&
           now.st_ino == file.st_ino;
}

// What became of the file looked at, where the name no longer holds it: said so that the replace's
// last start can tell the user what happened to it.
int Lost(const Place& place) {
    struct stat now {};
    const bool gone = ::fstatat(place.folder, place.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
    return gone ? RemovedMeanwhile : ReplacedMeanwhile;
}

// Opens the regular file at the place only (plat::OpenRegularFileAt), never through a link: the walk
// has followed every link the rule lets it follow.
int OpenPlace(const Place& place, int flags) {
    return OpenRegularFileAt(place.folder, place.name.c_str(), flags | O_NOFOLLOW);
}

// The file's first bytes, up to the capacity, read whole into bytes: a read that stops short is
// carried on. Gives 0 or the error that stopped it; got says how many it read.
int ReadFirstBytes(int fd, char* bytes, size_t capacity, size_t& got) {
    for (got = 0; got < capacity;) {
        const ssize_t done = ::pread(fd, bytes + got, capacity - got, static_cast<off_t>(got));
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) return errno;
        if (done == 0) break;
        got += static_cast<size_t>(done);
    }
    return 0;
}

// Writes the bytes at the file's start. A write that stops short is carried on, so that what ends
// it is the error that says why; one that takes nothing and gives no error is taken for a full disk,
// as the system's own tools take it, not said with whatever an earlier call left in errno.
bool WriteAll(int fd, const char* bytes, size_t size) {
    for (off_t at = 0; size > 0;) {
        const ssize_t done = ::pwrite(fd, bytes, size, at);
        if (done < 0 && errno == EINTR) continue;
        if (done == 0) errno = ENOSPC;
        if (done <= 0) return false;
        bytes += done;
        at += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

// Brings the file's bytes to the disk. A signal that comes meanwhile is no failure: it is tried again.
// Gives 0 or the error that stopped it.
int SyncFile(int fd) {
    while (::fsync(fd) != 0)
        if (errno != EINTR) return errno;
    return 0;
}

// Writes the file's bytes over it where it lies; a longer hand-edited file is cut to size. A file
// with another name is not written: the name this replace was given may be a second one that someone
// made for a file of the user's elsewhere (a hard link), and the bytes would land in that file. A write
// cut short here would leave the start of the new bytes over the rest of the old ones (the start of
// a new number over the rest of the old one), so it is not begun where the file-size limit would cut
// it, and the old bytes go back when it comes up short all the same (a full disk), where they could
// be read first (the file is open for reading too: only an I/O error keeps them). Gives 0 or the
// error that stopped it.
int WriteInPlace(int fd, std::string_view bytes) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return errno;
    if (st.st_nlink > 1) return OtherNames;
    rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < bytes.size())
        return EFBIG;
    std::vector<char> old(bytes.size());
    const ssize_t kept = ::pread(fd, old.data(), old.size(), 0);
    if (!WriteAll(fd, bytes.data(), bytes.size())) {
        const int error = errno;
        if (kept >= 0) {
            WriteAll(fd, old.data(), static_cast<size_t>(kept));
            if (static_cast<size_t>(st.st_size) < bytes.size()) ::ftruncate(fd, st.st_size);
        }
        return error;
    }
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) return errno;
    return SyncFile(fd);
}

// For a file that is not there yet where no new file can be made beside it but the file itself can
// (a name too long to take the new file's suffix, a file system without unnamed files whose new
// files cannot be named). A write that fails takes what it made away again, so that the stored bytes
// are as they were: none. It is removed only while the name still holds the file it made.
int CreateInPlace(const Place& place, std::string_view bytes) {
    const int fd = ::openat(place.folder, place.name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return errno == EEXIST ? ReplacedMeanwhile : errno;
    int error = WriteInPlace(fd, bytes);
    struct stat made {};
    const bool known = ::fstat(fd, &made) == 0;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0 && known && NameHolds(place, made)) ::unlinkat(place.folder, place.name.c_str(), 0);
    return error;
}

// The rename is only in the folder's record in memory until that record reaches the disk; a crash
// before then could bring the old file back. A folder that cannot be synced has still taken the new
// file, so a failure here is not a failed replace.
void SyncFolder(const Place& place) {
    const int fd = ::openat(place.folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    SyncFile(fd);
    ::close(fd);
}

// The new file's name beside the file it replaces: its name, this, and a random tail.
constexpr const char* TempSuffix = ".tmp-";
constexpr int TempTailLength = 8;
constexpr char TailLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Whether a name is one a replace gives its new files beside "name".
bool IsTempName(std::string_view entry, const std::string& name) {
    const std::string prefix = name + TempSuffix;
    return entry.size() == prefix.size() + TempTailLength && entry.starts_with(prefix) &&
           entry.find_first_not_of(TailLetters, prefix.size()) == std::string_view::npos;
}

// The lock a replace holds on its new file, and another replace's cleanup takes to know the file is
// no replace's under way. Neither waits for it: another user who may open the file could hold it for ever.
bool TryLock(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

// A replace killed half-way (on a file system that takes no unnamed file) leaves its new file under
// its own name. The next replace removes those, and only those: the service's own name pattern, a
// regular file, made by the user running it, and not a replace's under way. Another copy of the
// program, or another program, may be replacing the same file: its new file is locked until it is
// renamed over or removed, where a killed replace's lock went with it. So a file is removed only once
// this holds its lock, and while it holds it, so that no replace can lock and use the file in between. One that cannot
// be opened or locked (a file its owner may not read, a file system without locks) stays, as do all
// where the folder cannot be read or written.
void RemoveLeftovers(const Place& place) {
    const int fd = ::openat(place.folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    DIR* folder = ::fdopendir(fd);
    if (!folder) {
        ::close(fd);
        return;
    }
    while (const dirent* entry = ::readdir(folder)) {
        struct stat st {};
        if (!IsTempName(entry->d_name, place.name) ||
            ::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        const int leftover = ::openat(fd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (leftover < 0) continue;
        struct stat opened {};
        if (::fstat(leftover, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino &&
            TryLock(leftover))
            ::unlinkat(fd, entry->d_name, 0);
        ::close(leftover);
    }
    ::closedir(folder);
}

// Gives make a name beside the file that no other file has (a random tail), until one is free:
// make gives a descriptor or 0, or -1 with errno, EEXIST when the name was taken.
template <class Make>
int AtFreshName(const Place& place, std::string& temp, Make make) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char noise[TempTailLength];
        if (::getrandom(noise, sizeof noise, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof noise)) {
            // Before the kernel's pool is ready: the clock and the process tell apart enough.
            timespec now {};
            ::clock_gettime(CLOCK_MONOTONIC, &now);
            uint64_t mix = static_cast<uint64_t>(now.tv_nsec) * 0x9E3779B97F4A7C15u ^
                           static_cast<uint64_t>(::getpid()) << 32 ^ static_cast<uint64_t>(attempt);
            for (unsigned char& byte : noise) {
                mix = mix * 6364136223846793005u + 1442695040888963407u;
                byte = static_cast<unsigned char>(mix >> 56);
            }
        }
        temp = place.name + TempSuffix;
        for (unsigned char byte : noise) temp += TailLetters[byte % (sizeof TailLetters - 1)];
        const int result = make(temp.c_str());
        if (result >= 0 || errno != EEXIST) return result;
    }
    errno = EEXIST;
    return -1;
}

// Gives a file made without a name its name beside the old one. Linking the descriptor itself asks
// for a privilege an ordinary user lacks; its name under /proc serves anyone.
int NameUnnamedFile(int fd, const Place& place, std::string& temp) {
    return AtFreshName(place, temp, [&](const char* name) {
        if (::linkat(fd, "", place.folder, name, AT_EMPTY_PATH) == 0) return 0;
        if (errno == EEXIST) return -1;
        char self[64];
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
        return ::linkat(AT_FDCWD, self, place.folder, name, AT_SYMLINK_FOLLOW);
    });
}

// The new file takes the old one's owner and group, so that a replace run by root does not take
// another user's file from them (their next replace would be refused). False when that is refused (an
// ordinary user saving a file another owns): the file is then written in place instead.
bool TakeOwnerOf(int fd, const struct stat& old) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) return false;
    if (made.st_uid != old.st_uid || made.st_gid != old.st_gid) {
        const uid_t owner = made.st_uid != old.st_uid ? old.st_uid : static_cast<uid_t>(-1);
        const gid_t group = made.st_gid != old.st_gid ? old.st_gid : static_cast<gid_t>(-1);
        if (::fchown(fd, owner, group) != 0) return false;
    }
    return true;
}

// A file's access list (users and groups beside its owner's, given their own rights), and the one a
// folder gives the files made in it, as the kernel keeps them: a version, then entries of a kind,
// rights and an id, little-endian.
constexpr const char* AccessListAttribute = "system.posix_acl_access";
constexpr const char* DefaultListAttribute = "system.posix_acl_default";
constexpr size_t ListHeaderSize = 4, ListEntrySize = 8;
constexpr uint16_t OwnerEntry = 0x01, GroupOwnerEntry = 0x04, MaskEntry = 0x10, OthersEntry = 0x20;

// The old file's access list goes to the new one; one the new file took from its folder's default,
// where the old had none, goes again. False when that cannot be done: the file is then written in
// place instead.
bool TakeAccessListOf(int fd, int old) {
    const ssize_t size = ::fgetxattr(old, AccessListAttribute, nullptr, 0);
    if (size < 0) {
        if (errno != ENODATA && errno != EOPNOTSUPP) return false;
        return ::fremovexattr(fd, AccessListAttribute) == 0 || errno == ENODATA || errno == EOPNOTSUPP;
    }
    std::vector<char> list(static_cast<size_t>(size));
    const ssize_t got = ::fgetxattr(old, AccessListAttribute, list.data(), list.size());
    return got >= 0 && ::fsetxattr(fd, AccessListAttribute, list.data(), static_cast<size_t>(got), 0) == 0;
}

// The folder's default list as the kernel keeps it: empty where the folder gives none, nothing where
// that cannot be told. The walk's descriptor of the folder is a path only, which reads no attributes:
// the folder is opened again to be read, or, where the user may not read it, reached through that
// descriptor's name under /proc.
std::optional<std::vector<char>> FolderDefaultList(const Place& place) {
    const int readable = ::openat(place.folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", place.folder);
    const auto get = [&](char* into, size_t room) {
        return readable >= 0 ? ::fgetxattr(readable, DefaultListAttribute, into, room)
                             : ::getxattr(self, DefaultListAttribute, into, room);
    };
    std::optional<std::vector<char>> list;
    if (const ssize_t size = get(nullptr, 0); size < 0) {
        if (errno == ENODATA || errno == EOPNOTSUPP) list.emplace();
    } else {
        list.emplace(static_cast<size_t>(size));
        // A list changed between the two looks (ERANGE) is as one that cannot be read.
        const ssize_t got = get(list->data(), list->size());
        if (got < static_cast<ssize_t>(ListHeaderSize) || (got - ListHeaderSize) % ListEntrySize != 0)
            list.reset();
        else
            list->resize(static_cast<size_t>(got));
    }
    if (readable >= 0) ::close(readable);
    return list;
}

// The access list a file the user makes in the folder with mode 0666 takes from the folder's default
// list: that list, with the owner's, the group class's and everyone else's rights narrowed to 0666
// as the kernel narrows them. Empty where the folder gives none (then the umask rules); nothing where
// the folder's list cannot be read.
std::optional<std::vector<char>> NewFilesAccessList(const Place& place) {
    std::optional<std::vector<char>> list = FolderDefaultList(place);
    if (!list || list->empty()) return list;
    std::vector<char>& entries = *list;
    const auto kind = [&](size_t at) {
        return static_cast<uint16_t>(static_cast<unsigned char>(entries[at]) |
                                     static_cast<unsigned char>(entries[at + 1]) << 8);
    };
    const auto narrow = [&](size_t at, unsigned rights) {
        entries[at + 2] = static_cast<char>(entries[at + 2] & rights);
    };
    size_t groupOwner = 0, mask = 0;  // where those entries lie; 0: none
    for (size_t at = ListHeaderSize; at < entries.size(); at += ListEntrySize) {
        switch (kind(at)) {
            case OwnerEntry: narrow(at, 06); break;
            case OthersEntry: narrow(at, 06); break;
            case GroupOwnerEntry: groupOwner = at; break;
            case MaskEntry: mask = at; break;
            default: break;  // a named user or group keeps its rights, under the mask
        }
    }
    if (mask || groupOwner) narrow(mask ? mask : groupOwner, 06);
    return list;
}

// The mask the user's new files are made under. /proc says it; without /proc it is read by setting
// it, to a stricter one for the moment another thread could make a file in.
mode_t Umask() {
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status)) found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found) return static_cast<mode_t>(mask & 0777);
    }
    const mode_t mask = ::umask(0077);
    ::umask(mask);
    return mask;
}

// Gives a new file, where there was none before, the rights any file the user makes there gets:
// 0666 less the umask, or what the folder's default access list gives. Where that list cannot be
// read, the file stays its user's alone (0600, and what it took from the list under that mode): the
// umask alone could give others more than the list allows. Gives 0 or the error.
int TakeNewFilesMode(int fd, const Place& place) {
    const std::optional<std::vector<char>> list = NewFilesAccessList(place);
    if (!list) return 0;
    // Setting the list sets the mode from it too (and keeps no list where the mode says it all).
    if (!list->empty()) return ::fsetxattr(fd, AccessListAttribute, list->data(), list->size(), 0) == 0 ? 0 : errno;
    return ::fchmod(fd, 0666 & ~Umask()) == 0 ? 0 : errno;
}

// What making the new file came to: made, stopped by an error, or given up where no new file can
// stand in for the old one, which is then written in place instead. That last is a turn the replace
// takes, not a reason it fails: it is kept apart from the errors, so that it cannot be handed on as
// one and reach the user as a number with no words.
struct NewFileOutcome {
    bool writeInPlace = false;
    int error = 0;  // where it is not written in place: 0, made, or what stops the replace
    bool Made() const { return !writeInPlace && error == 0; }
};
constexpr NewFileOutcome WriteInPlaceInstead{.writeInPlace = true};
// Made where the error is 0, else stopped by it.
constexpr NewFileOutcome FromError(int error) { return {.error = error}; }

// Fills the new file and brings it to the disk: the bytes, the old file's owner, access list and
// permissions (but no set-id or sticky bit: they have no business on a data file, and a
// world-writable set-user-id file is an open door), or where there was no old file, a new file's.
// It is made for its user alone, and takes the rights others have on it only once it is whole:
// another user let in while it is filled could keep it open and write into it once it is the
// stored file.
NewFileOutcome FillNewFile(int fd, int oldFd, const struct stat* old, const Place& place, std::string_view bytes) {
    if (old && !TakeOwnerOf(fd, *old)) return WriteInPlaceInstead;
    if (!WriteAll(fd, bytes.data(), bytes.size())) return FromError(errno);
    if (old) {
        if (!TakeAccessListOf(fd, oldFd)) return WriteInPlaceInstead;
        if (::fchmod(fd, old->st_mode & 0777) != 0) return FromError(errno);
    } else if (const int error = TakeNewFilesMode(fd, place); error != 0) {
        return FromError(error);
    }
    // The data must be on the disk before the rename makes it the stored bytes.
    return FromError(SyncFile(fd));
}

// The new file while the replace makes it and puts it in place: its name beside the old one, and its
// descriptor, which holds the file's lock (another replace's cleanup leaves it alone) until the file is
// renamed over or removed.
struct NewFile {
    std::string name;
    int fd = -1;
    NewFile() = default;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile() { Close(); }
    void Close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

// Makes the new file under name, locked. Another replace's cleanup may take it for a killed
// replace's leftover between the open and the lock: it then holds the lock and removes the file, or
// has done so. That file is left to it, and this replace takes another name (EEXIST, as for a name
// in use). On a file system without locks the replace goes on without one.
int MakeNamedFile(const Place& place, const char* name) {
    const int fd = ::openat(place.folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    struct stat st {};
    const bool taken = TryLock(fd) ? ::fstat(fd, &st) == 0 && st.st_nlink == 0 : errno == EWOULDBLOCK;
    if (!taken) return fd;
    ::close(fd);
    errno = EEXIST;
    return -1;
}

// What closing the new file would say (a file system that writes at the close says there that a
// write failed), asked through a copy of its descriptor so that the file stays open, its lock held.
int CloseCopy(int fd) {
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return errno;
    return ::close(copy) == 0 ? 0 : errno;
}

// Whether the error that kept the new file from being made says that the folder takes no new file,
// where the file itself may still be written in place: one the user may not write (or on a read-only
// mount, the file mounted on its own writable), one that is full, or a name too long to take the new
// file's suffix. Nothing else is: a write in place cut short loses the old bytes where they could
// not be put back, so too few descriptors, or whatever else stops the new file, fails the replace.
bool TakesNoNewFile(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
        case EROFS:
        case ENOSPC:
        case EDQUOT:
        case ENAMETOOLONG: return true;
        default: return false;
    }
}

// Makes and fills the new file beside the old one, and leaves it named and locked in made. It is
// made without a name where the system allows, and named only once it is whole, so that a kill while
// it is written leaves nothing behind; elsewhere it has its name from the start. Either way it is
// locked before it has a name. Only a name where nothing lies is taken, and never through a link.
// It is made with mode 0600 and given its final mode once it is whole (FillNewFile).
NewFileOutcome MakeNewFile(const Place& place, int oldFd, const struct stat* old, std::string_view bytes,
                           NewFile& made) {
    for (bool unnamed = true;; unnamed = false) {  // the named file's turn is the last: it always returns
        made.fd = unnamed ? ::openat(place.folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600)
                          : AtFreshName(place, made.name, [&](const char* name) { return MakeNamedFile(place, name); });
        if (made.fd < 0) {
            const int error = errno;
            if (TakesNoNewFile(error)) return WriteInPlaceInstead;
            // Any other failure of the unnamed file (a file system without unnamed files says so with
            // EOPNOTSUPP, EISDIR or EINVAL) leaves the named one to try; the named one's is the
            // replace's.
            if (unnamed) continue;
            return FromError(error);
        }
        // No one else can reach a file without a name to hold its lock first.
        if (unnamed) TryLock(made.fd);
        NewFileOutcome outcome = FillNewFile(made.fd, oldFd, old, place, bytes);
        bool named = !unnamed;
        if (outcome.Made() && unnamed) {
            if (NameUnnamedFile(made.fd, place, made.name) != 0) {  // no /proc: made again, named
                made.Close();
                continue;
            }
            named = true;
        }
        if (outcome.Made()) outcome = FromError(CloseCopy(made.fd));
        if (!outcome.Made() && named) ::unlinkat(place.folder, made.name.c_str(), 0);
        return outcome;
    }
}

// Puts the new file in the old one's place. The name must still hold the file that was checked:
// another put there meanwhile is not replaced, and one removed meanwhile is not made again from what
// it held; the replace starts over from the name for either. Where there was none, nothing put
// there meanwhile is replaced.
int MoveOver(const Place& place, const std::string& temp, const struct stat* old) {
    if (old) {
        if (!NameHolds(place, *old)) return Lost(place);
        return ::renameat(place.folder, temp.c_str(), place.folder, place.name.c_str()) == 0 ? 0 : errno;
    }
    if (::renameat2(place.folder, temp.c_str(), place.folder, place.name.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno == EEXIST) return ReplacedMeanwhile;
    if (errno != EINVAL) return errno;  // a file system that cannot rename that way
    return ::renameat(place.folder, temp.c_str(), place.folder, place.name.c_str()) == 0 ? 0 : errno;
}

// Writes the new file beside the old one (open as oldFd, or -1 when there is none) and renames it
// over it, so that a failed write (full disk, crash) leaves the stored bytes whole. Gives 0 or the
// error that stopped it.
int ReplaceFile(const Place& place, int oldFd, std::string_view bytes) {
    struct stat old {};
    if (oldFd >= 0 && ::fstat(oldFd, &old) != 0) return errno;
    const struct stat* checked = oldFd >= 0 ? &old : nullptr;
    RemoveLeftovers(place);
    NewFile made;
    const NewFileOutcome outcome = MakeNewFile(place, oldFd, checked, bytes, made);
    if (outcome.writeInPlace) return checked ? WriteInPlace(oldFd, bytes) : CreateInPlace(place, bytes);
    if (outcome.error != 0) return outcome.error;
    const int error = MoveOver(place, made.name, checked);
    if (error != 0) ::unlinkat(place.folder, made.name.c_str(), 0);
    made.Close();
    // A file mounted on its own (a container's way of keeping one file) cannot be renamed over.
    if (checked && (error == EBUSY || error == EXDEV)) return WriteInPlace(oldFd, bytes);
    if (error == 0) SyncFolder(place);
    return error;
}

// How long a replace waits for another's lock on the file, in all, and how often it asks. Another
// copy of the program holds it for a read and a replace, its two syncs included: far less than
// this even on a busy disk. Longer, it is taken for a program that keeps it (anyone who may open a
// file may lock it), and the quit that saves is not held up for ever.
constexpr int LockWaitMs = 5000;
constexpr long LockRetryNs = 10'000'000;

long long MonotonicMs() {
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// Takes the lock that makes a replace one step for every other replace of the file: a lock of the
// open file itself, so that it goes with the descriptor however the program ends, and one apart
// from the new files' locks (which another replace's cleanup tries), so that neither is taken for
// the other. It is asked for without waiting, again and again until the deadline, so that a
// program that keeps it cannot hold the replace up for ever. A file system without such locks has
// its replaces go on without one. Gives 0 or what stopped it.
int LockStoredFile(int fd, long long deadlineMs) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;  // from the start to the end, however the file grows
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &whole) == 0) return 0;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EACCES) return errno == ENOLCK || errno == EINVAL ? 0 : errno;
        if (MonotonicMs() >= deadlineMs) return KeptLocked;
        const timespec pause{.tv_sec = 0, .tv_nsec = LockRetryNs};
        ::nanosleep(&pause, nullptr);
    }
}

// Replaces the file at the place the name leads to with what make gives for its first bytes (up to
// capacity of them), read under the lock. Gives 0 (the user's own file left read-only too) or what
// stopped it.
int SaveAt(const Place& place, size_t capacity, const StoredBytesUpdate& make, long long deadlineMs) {
    struct stat st {};
    if (::fstatat(place.folder, place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) return errno;
        // Nothing to lock: another replace that puts a file there first is met at the rename, which
        // never replaces what came meanwhile, and this one starts over to read it.
        return ReplaceFile(place, -1, make(std::nullopt));
    }
    // Only a file is replaced: a FIFO, device, socket or folder of that name stays what it is.
    if (!S_ISREG(st.st_mode)) return NotRegularFile;
    // A read-only file stays as it is. The user's own needs no word: they chose it. Anyone else's
    // is not the user's choice, and the bytes were not kept: that is said as the system says it to
    // anyone but root who opens the file for writing. The mode is looked at since a privileged user
    // can open any file.
    if ((st.st_mode & 0222) == 0) return st.st_uid == ::geteuid() ? 0 : EACCES;
    // One that cannot be opened for writing all the same (another user's) is not replaced: the
    // rename would go round its permissions. Nor is one that cannot be read: what it holds is not
    // replaced unseen. It is opened without being changed.
    const int fd = OpenPlace(place, O_RDWR);
    if (fd < 0) return errno;
    int error = LockStoredFile(fd, deadlineMs);
    // The name may have been given another file while this one waited for the lock (the replace
    // that held it renamed its own over it), or have lost the file (another program removed it):
    // what the name holds now is what to read and replace, and nothing is written through the file
    // locked here, which no longer has the name.
    struct stat locked {};
    if (error == 0 && (::fstat(fd, &locked) != 0 || !NameHolds(place, locked))) error = Lost(place);
    std::string stored(capacity, '\0');
    size_t got = 0;
    if (error == 0) error = ReadFirstBytes(fd, stored.data(), stored.size(), got);
    if (error == 0) error = ReplaceFile(place, fd, make(std::string_view(stored.data(), got)));
    ::close(fd);
    return error;
}

// What a failed replace says. Through a link the file is named by its whole path; by the name given
// where there is none yet, as for a link that was not followed.
StoredFileSave Failure(const char* name, const Place& place, int error) {
    char path[PATH_MAX];
    const bool named = place.throughLink && error != OthersLink && ::realpath(name, path);
    return {.failed = true, .reason = Reason(error), .path = named ? path : name};
}

}  // namespace

StoredFileRead ReadStoredFile(const char* name, char* bytes, size_t capacity) {
    Place place;
    const auto notRead = [&](int error) -> StoredFileRead {
        if (error == ENOENT) return {};
        return {.size = std::nullopt, .unread = Failure(name, place, error)};
    };
    if (const int error = FindStoredFile(name, place); error != 0) return notRead(error);
    const int fd = OpenPlace(place, O_RDONLY);
    // A folder or a device at the name is said as the replace says it.
    if (fd < 0) return notRead(HoldsNoRegularFile(errno) ? NotRegularFile : errno);
    size_t got = 0;
    const int error = ReadFirstBytes(fd, bytes, capacity, got);
    ::close(fd);
    if (error != 0) return notRead(error);
    return {.size = got, .unread = {}};
}

StoredFileSave UpdateStoredFile(const char* name, size_t capacity, const StoredBytesUpdate& make) {
    // Another replace beside this one that puts its file in place between this one's look at the
    // name and its rename (a first save where there was no file, a program that takes no lock), or
    // another program that removes the file meanwhile, is no reason to fail: this one starts over
    // from the name, every check made again, make asked again for what is there now, and its file
    // goes in place after the other's. Only a name that keeps changing under it, as no pair of
    // replaces makes it, ends the replace, said as the last change was: the file removed, or
    // another put in its place. The wait for the lock is one for all the starts.
    constexpr int MaxStarts = 16;  // platform/stored_file.h names it
    const long long deadlineMs = MonotonicMs() + LockWaitMs;
    for (int start = 1;; ++start) {
        Place place;
        int error = FindStoredFile(name, place);
        if (error == 0) error = SaveAt(place, capacity, make, deadlineMs);
        if (error == 0) return {};
        if ((error == ReplacedMeanwhile || error == RemovedMeanwhile) && start < MaxStarts) continue;
        return Failure(name, place, error);
    }
}

}  // namespace plat
