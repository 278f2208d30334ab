#include "state/score.h"

#include <fcntl.h>
#include <libgen.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/draw/draw.h"
#include "state/sprites.h"
#include "state/state.h"

namespace {

// The new file is written beside the file it replaces, under that file's name with this and a
// random tail added.
constexpr const char* TempSuffix = ".tmp-";
constexpr int TempTailLength = 8;

// One buffer serves every number the HUD formats.
char HudText[16];

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The number at the start of the text: blanks skipped, an optional sign, then decimal digits up to
// the first other character. Text that does not start with a number gives 0. A number above the
// score's own cap (a hand-edited file) is held at the cap, one below the int range at its end.
int ParseHiScore(const char* text, size_t length) {
    size_t i = 0;
    while (i < length && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t number = 0;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) {
        number = number * 10 + (text[i] - '0');
        if (number > int64_t{INT32_MAX} + 1) number = int64_t{INT32_MAX} + 1;  // past the range either way
    }
    if (negative) number = -number;
    return static_cast<int>(std::clamp<int64_t>(number, INT32_MIN, MaxScore));
}

// Small digits of "MYMY.BMP" for the first count characters of the HUD text.
void DrawSmallDigits(int x, int count) {
    for (int i = 0; i < count && HudText[i] != '\0'; ++i) {
        const char c = HudText[i];
        if (c < '0' || c > '9') continue;
        const int d = c - '0';
        kuDraw::KeyBlt(x + 10 * i, 6, MYMYSprite, 8 + 7 * d, 70, 15 + 7 * d, 80);
    }
}

// Opens a regular file only, so that nothing at the name can hold the game up or be acted on: a
// FIFO would block the open or the read until another program came, and a device may do something
// on being opened. The look before the open leaves those unopened; O_NONBLOCK and the look at what
// was opened cover one put there in between.
int OpenRegularFile(const char* path, int flags) {
    struct stat st {};
    if (::stat(path, &st) == 0 && !S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
        return -1;
    }
    const int fd = ::open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = ENXIO;
        return -1;
    }
    return fd;
}

// A write that stops short (at a file size limit) is carried on, so that what ends it is the error
// that says why.
bool WriteAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t done = ::write(fd, bytes, size);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

// The quit goes on without a box or a wait, but a hi-score that was not kept is not lost without a
// word.
void SayNotSaved(const char* path, const char* reason) {
    std::fprintf(stderr, "sample-game: the hi-score was not saved in %s: %s\n", path, reason);
}

// Writes the file's bytes over it where it lies (following a link), creating it when missing; a
// longer hand-edited file is cut to size. Unlike the rename, a write that fails half-way here can
// damage the stored hi-score, so this serves only where no new file can be made beside it. Gives 0
// or the error that stopped it.
int WriteInPlace(const char* path, const char* bytes) {
    const int fd = OpenRegularFile(path, O_WRONLY | O_CREAT);
    if (fd < 0) return errno;
    const bool ok = WriteAll(fd, bytes, HiScoreFileSize) && ::ftruncate(fd, HiScoreFileSize) == 0 && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

// The rename is only in the folder's record in memory until that record reaches the disk; a crash
// before then could bring the old file back. A folder that cannot be synced has still taken the new
// file, so a failure here is not a failed save.
void SyncFolderOf(const char* path) {
    char copy[PATH_MAX];
    std::snprintf(copy, sizeof copy, "%s", path);
    const int fd = ::open(::dirname(copy), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Makes a new, empty file beside path under a name of its own ("score.dat.tmp-" and a random tail),
// so that no file of the user's is touched: only a name where nothing lies is taken, and never
// through a link. Its mode comes from the umask, as any new file's. Gives the open file and its name
// in temp, or -1 with errno.
int MakeTempFile(const char* path, char* temp, size_t size) {
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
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
        char tail[TempTailLength + 1] = {};
        for (int i = 0; i < TempTailLength; ++i) tail[i] = Letters[noise[i] % (sizeof Letters - 1)];
        if (std::snprintf(temp, size, "%s%s%s", path, TempSuffix, tail) >= static_cast<int>(size)) {
            errno = ENAMETOOLONG;
            return -1;
        }
        const int fd = ::open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The new file takes the old one's owner and group, so that a save run by root does not take
// another user's file from them (their next save would be refused). False when that is refused (an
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

// Writes the new file beside the old one and renames it over it, so that a failed write (full disk,
// crash) leaves the stored hi-score whole; it takes the old file's owner and permissions. Gives 0
// or the error that stopped it.
int ReplaceFile(const char* path, const char* bytes, const struct stat* old) {
    char temp[PATH_MAX + 32] = {};
    const int fd = MakeTempFile(path, temp, sizeof temp);
    // A folder that takes no new file may still let the file itself be written.
    if (fd < 0) return WriteInPlace(path, bytes);
    if (old && !TakeOwnerOf(fd, *old)) {
        ::close(fd);
        ::unlink(temp);
        return WriteInPlace(path, bytes);
    }
    bool ok = WriteAll(fd, bytes, HiScoreFileSize);
    // The old permissions, but no set-id or sticky bit: they have no business on a data file, and a
    // world-writable set-user-id file is an open door.
    if (old) ok = ok && ::fchmod(fd, old->st_mode & 0777) == 0;
    // The data must be on the disk before the rename makes it the stored hi-score.
    ok = ok && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temp, path) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp);
        return error;
    }
    SyncFolderOf(path);
    return 0;
}

}  // namespace

void AddScore(int points) {
    const bool playing = (GameLevel == 1 || GameLevel == 2) && (ExtraMode == 0 || ExtraMode == 1);
    AddScorePoints(playing ? points / 10 : 0);
}

void AddScorePoints(int points) {
    // Summed wide: a score already far out of range must not wrap around.
    int64_t score = static_cast<int64_t>(Score) + points;
    if (score > MaxScore) score = MaxScore;
    if (score < INT32_MIN) score = INT32_MIN;
    Score = static_cast<int>(score);
    if (Score > HiScore) HiScore = Score;
}

void DrawHud() {
    std::snprintf(HudText, sizeof HudText, "%09d", Score);
    for (int i = 0; i < 9 && HudText[i] != '\0'; ++i) {
        const char c = HudText[i];
        if (c < '0' || c > '9') continue;
        const int d = c - '0';
        kuDraw::KeyBlt(100 + 20 * i, 0, SUJI09Sprite, 20 * d, 0, 20 * d + 20, 25);
    }
    std::snprintf(HudText, sizeof HudText, "%09d", HiScore);
    DrawSmallDigits(300, 9);
    if (Lives >= 0) {
        std::snprintf(HudText, sizeof HudText, "%03d", Lives);
        DrawSmallDigits(440, 3);
    }
    if (Bombs >= 0) {
        std::snprintf(HudText, sizeof HudText, "%02d", Bombs);
        DrawSmallDigits(520, 2);
    }
    kuDraw::KeyBlt(490, 6, MYMYSprite, 170, 70, 194, 80);
    kuDraw::KeyBlt(410, 6, MYMYSprite, 200, 70, 224, 80);
}

bool ReadStoredHiScore(int& value) {
    const int fd = OpenRegularFile(HiScoreFileName, O_RDONLY);
    if (fd < 0) return false;
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        return false;
    }
    char text[HiScoreFileSize];
    const size_t got = std::fread(text, 1, sizeof text, f);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return false;
    const void* nul = std::memchr(text, '\0', got);
    const size_t length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - text) : got;
    value = ParseHiScore(text, length);
    return true;
}

void LoadHiScore() {
    int stored = 0;
    if (ReadStoredHiScore(stored) && stored > HiScore) HiScore = stored;
}

bool SaveHiScore() {
    char buffer[HiScoreFileSize + 1] = {};
    std::snprintf(buffer, sizeof buffer, "%d", HiScore);
    // A link stays a link: the file it points at is the one replaced. One that points at no file yet
    // makes it.
    char path[PATH_MAX] = {};
    struct stat link {};
    if (::lstat(HiScoreFileName, &link) == 0 && S_ISLNK(link.st_mode)) {
        if (!::realpath(HiScoreFileName, path)) {
            if (const int error = WriteInPlace(HiScoreFileName, buffer)) {
                SayNotSaved(HiScoreFileName, std::strerror(error));
                return false;
            }
            return true;
        }
    } else {
        std::snprintf(path, sizeof path, "%s", HiScoreFileName);
    }
    struct stat old {};
    const bool exists = ::stat(path, &old) == 0;
    if (exists) {
        // Only a file is replaced: a FIFO, device, socket or folder of that name stays what it is.
        if (!S_ISREG(old.st_mode)) {
            SayNotSaved(path, "not a regular file");
            return false;
        }
        // A file the player made read-only stays as it is, and that needs no word: they chose it. The
        // mode is looked at since a privileged user can open any file.
        if ((old.st_mode & 0222) == 0) return true;
        // One that cannot be opened for writing all the same (another user's) is not replaced: the
        // rename would go round its permissions. The check opens it without changing it.
        const int probe = OpenRegularFile(path, O_WRONLY);
        if (probe < 0) {
            SayNotSaved(path, std::strerror(errno));
            return false;
        }
        ::close(probe);
    }
    if (const int error = ReplaceFile(path, buffer, exists ? &old : nullptr)) {
        SayNotSaved(path, std::strerror(error));
        return false;
    }
    return true;
}
