// The score: the two routines through which points are added (AddScore, and AddScorePoints for
// awards taken whole), the head-up display, and "score.dat", which keeps the hi-score between runs.
#pragma once

// Adds a tenth of the points (truncated toward zero) while a level is being played, caps the score
// at MaxScore and raises HiScore when the score passes it.
void AddScore(int points);
constexpr int MaxScore = 999999999;
// Adds the points whole, whatever the level, with the same cap and hi-score rule: the points that
// the level's tenth does not apply to (a boss's destruction bonus, a direct hit).
void AddScorePoints(int points);

// Draws the score, hi-score, lives and bombs over the top of the play field.
void DrawHud();

// "score.dat" lies in the current directory: 255 bytes, the hi-score as decimal text padded with
// bytes of value 0.
constexpr const char* HiScoreFileName = "score.dat";
constexpr int HiScoreFileSize = 255;

// Reads the stored hi-score: the number its text starts with (blanks skipped, an optional sign,
// digits up to the first other character; 0 when the text is no number; held at MaxScore above and
// at the int range's end below). What ReadStoredFile (platform/stored_file.h) does not read (a
// missing or unreadable file, anything but a regular file at the name, a link on the way it does
// not follow) gives false and leaves value alone. Every read is kept in mind for the save, and from
// the first one on a stop owes the save (plat::RecordHiScoreStand, platform/stop_signals.h).
bool ReadStoredHiScore(int& value);
// At a game start: HiScore becomes the stored value when that is higher, so a hi-score beaten
// earlier in this run and not yet written is kept.
void LoadHiScore();
// Writes the higher of HiScore and the hi-score stored now through UpdateStoredFile
// (platform/stored_file.h), which reads the file again as it replaces it, one save at a time, and
// says how the file is kept whole and which files it follows, writes or leaves alone; so a hi-score
// another game stored after this one's read is never lowered. It saves only where the last read
// found the stored file and read it, or found none: before the start-up's read it writes nothing
// (there is nothing to keep yet, and that is no failure), and a file that was there but could not
// be read is left as it is, as a save that failed; so is one that cannot be read by the save. The
// player's own file made read-only is left alone without a word, and that is no failure; another
// user's read-only file fails the save ("Permission denied"). A save that fails says so in one line
// on stderr, "sample-game: the hi-score was not saved in PATH: REASON", and gives false, and the
// caller goes on.
bool SaveHiScore();
// As the program starts: no read made yet (the tests' clean start).
void ForgetStoredHiScoreReadForTesting();
