// The score: the routine through which points are added, the head-up display, and "score.dat",
// which keeps the hi-score between runs.
#pragma once

// Adds a tenth of the points (truncated toward zero) while a level is being played, caps the score
// at MaxScore and raises HiScore when the score passes it.
void AddScore(int points);
constexpr int MaxScore = 999999999;
// Adds the points whole, whatever the level, with the same cap and hi-score rule: the awards that
// the level's tenth does not apply to (a boss's destruction bonus).
void AddScorePoints(int points);

// Draws the score, hi-score, lives and bombs over the top of the play field.
void DrawHud();

// "score.dat" lies in the current directory: 255 bytes, the hi-score as decimal text padded with
// bytes of value 0.
constexpr const char* HiScoreFileName = "score.dat";
constexpr int HiScoreFileSize = 255;

// Reads the stored hi-score: the number its text starts with (blanks skipped, an optional sign,
// digits up to the first other character; 0 when the text is no number; held at MaxScore above and
// at the int range's end below). A missing or unreadable file, or anything but a regular file at
// the name (a FIFO is never waited on), gives false and leaves value alone.
bool ReadStoredHiScore(int& value);
// At a game start: HiScore becomes the stored value when that is higher, so a hi-score beaten
// earlier in this run and not yet written is kept.
void LoadHiScore();
// Writes HiScore. The new file is made afresh beside the old one, under a name no other file has
// (never through a link or FIFO, and nothing already there is touched), and renamed over it, so a
// failed write (full disk, crash) leaves the stored hi-score as it was; it takes the old file's
// owner, group and permissions (never a set-id or sticky bit). Where no new file can be made beside
// it (a folder that cannot be written), or the new one cannot be given the old one's owner, the file
// is written in place. A symbolic link stays: the file it points at takes the hi-score. Only a
// regular file is written or replaced: anything else at the name is left as it is. A file made
// read-only is left alone without a word, and that is no failure; any other save that fails says so
// in one line on stderr and gives false, and the caller goes on.
bool SaveHiScore();
