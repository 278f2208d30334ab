#include "state/score.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/draw/draw.h"
#include "platform/quote.h"
#include "platform/standard_error.h"
#include "platform/stop_signals.h"
#include "platform/stored_file.h"
#include "state/sprites.h"
#include "state/state.h"

namespace {

// One buffer serves every number the HUD formats.
char HudText[16];

// What the last read of "score.dat" found, which the save goes by: whether one was tried yet (not
// before the start-up's), whatever it came to, and where something there was not read, why: the
// save then leaves it as it is, failing as NotReadBecause says.
bool HiScoreReadTried = false;
plat::StoredFileSave NotReadBecause;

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

// The hi-score the stored bytes hold: their text is what comes before the first byte of value 0.
int HiScoreInBytes(std::string_view bytes) {
    return ParseHiScore(bytes.data(), std::min(bytes.find('\0'), bytes.size()));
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
    char text[HiScoreFileSize];
    const plat::StoredFileRead read = plat::ReadStoredFile(HiScoreFileName, text, sizeof text);
    HiScoreReadTried = true;
    NotReadBecause = read.unread;
    // From here a quit saves, so a stop may no longer end the program before it has.
    plat::RecordHiScoreStand(plat::HiScoreStand::saveOwed);
    if (!read.size) return false;
    value = HiScoreInBytes(std::string_view(text, *read.size));
    return true;
}

void LoadHiScore() {
    int stored = 0;
    if (ReadStoredHiScore(stored) && stored > HiScore) HiScore = stored;
}

bool SaveHiScore() {
    // Until the stored hi-score is read, the one held is only the default: the stored one stays.
    if (!HiScoreReadTried) return true;
    // What is there but was not read may hold a better hi-score than this run's: it is not replaced
    // unseen. What is there now is read again as it is replaced: another player's game, or this
    // one's runner, may have stored a higher hi-score since this game read the file.
    plat::StoredFileSave save = NotReadBecause;
    if (!NotReadBecause.failed) {
        save = plat::UpdateStoredFile(HiScoreFileName, HiScoreFileSize, [](std::optional<std::string_view> stored) {
            const int best = stored ? std::max(HiScore, HiScoreInBytes(*stored)) : HiScore;
            char buffer[HiScoreFileSize + 1] = {};
            std::snprintf(buffer, sizeof buffer, "%d", best);
            return std::string(buffer, HiScoreFileSize);
        });
    }
    if (!save.failed) return true;
    // The quit goes on without a box or a wait, but a hi-score that was not kept is not lost without
    // a word.
    plat::Say("the hi-score was not saved in " + plat::QuoteName(save.path) + ": " + save.reason);
    return false;
}

void ForgetStoredHiScoreReadForTesting() {
    HiScoreReadTried = false;
    NotReadBecause = {};
}
