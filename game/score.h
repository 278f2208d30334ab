// The score: the routine through which points are added, the head-up display, and "score.dat",
// which keeps the hi-score between runs.
#pragma once

// Adds a tenth of the points (truncated toward zero) while a level is being played, caps the score
// at MaxScore and raises HiScore when the score passes it.
void AddScore(int points);
constexpr int MaxScore = 999999999;
// Adds the points themselves, with no tenth taken and at any level, under the same cap and hi-score
// rule as AddScore.
void AddScorePoints(int points);

// Draws the score, hi-score, lives and bombs over the top of the play field.
void DrawHud();

// "score.dat" lies in the current directory: 255 bytes, the hi-score as decimal text padded with
// bytes of value 0.
constexpr const char* HiScoreFileName = "score.dat";
constexpr int HiScoreFileSize = 255;

// Reads the stored hi-score. Only a decimal number from 0 to MaxScore is accepted; a missing,
// unreadable or malformed file gives false and leaves value alone.
bool ReadStoredHiScore(int& value);
// At a game start: HiScore becomes the stored value when that is higher, so a hi-score beaten
// earlier in this run and not yet written is kept.
void LoadHiScore();
// Writes HiScore. The new file is written beside the old one and renamed over it, so a failed write
// (full disk, crash) leaves the stored hi-score as it was.
void SaveHiScore();
