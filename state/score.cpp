#include "state/score.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/draw/draw.h"
#include "state/sprites.h"
#include "state/state.h"

namespace {

// The new file is written beside the file it replaces, under that file's name with this added.
constexpr const char* TempSuffix = ".tmp";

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

// Writes the file's bytes over it where it lies (following a link), creating it when missing; a
// longer hand-edited file is cut to size. Unlike the rename, a write that fails half-way here can
// damage the stored hi-score, so this serves only where no new file can be made beside it.
void WriteInPlace(const char* path, const char* bytes) {
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return;
    if (::write(fd, bytes, HiScoreFileSize) == HiScoreFileSize && ::ftruncate(fd, HiScoreFileSize) == 0) ::fsync(fd);
    ::close(fd);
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
    std::FILE* f = std::fopen(HiScoreFileName, "rb");
    if (!f) return false;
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

void SaveHiScore() {
    // A file the player made read-only (or anything else that cannot be written, such as a folder of
    // that name) stays as it is. The check opens it for writing without changing it; the mode is
    // looked at too, since a privileged user can open any file.
    struct stat old {};
    const bool exists = ::stat(HiScoreFileName, &old) == 0;
    if (exists) {
        if ((old.st_mode & 0222) == 0) return;
        const int probe = ::open(HiScoreFileName, O_WRONLY | O_CLOEXEC);
        if (probe < 0) return;
        ::close(probe);
    }
    char buffer[HiScoreFileSize + 1] = {};
    std::snprintf(buffer, sizeof buffer, "%d", HiScore);
    // A link stays a link: the file it points at is the one replaced. One that points at no file yet
    // makes it.
    char target[PATH_MAX] = {};
    struct stat link {};
    if (::lstat(HiScoreFileName, &link) == 0 && S_ISLNK(link.st_mode)) {
        if (!::realpath(HiScoreFileName, target)) {
            WriteInPlace(HiScoreFileName, buffer);
            return;
        }
    } else {
        std::snprintf(target, sizeof target, "%s", HiScoreFileName);
    }
    char temp[PATH_MAX + 8] = {};
    std::snprintf(temp, sizeof temp, "%s%s", target, TempSuffix);
    std::FILE* f = std::fopen(temp, "wb");
    if (!f) {
        // A folder that takes no new file may still let the file itself be written.
        WriteInPlace(target, buffer);
        return;
    }
    bool ok = std::fwrite(buffer, 1, HiScoreFileSize, f) == static_cast<size_t>(HiScoreFileSize);
    ok = std::fflush(f) == 0 && ok;
    // The replacement keeps the mode the player gave the file.
    if (exists) ok = ::fchmod(::fileno(f), old.st_mode & 07777) == 0 && ok;
    // The data must be on the disk before the rename makes it the stored hi-score.
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temp, target) != 0) std::remove(temp);
}
