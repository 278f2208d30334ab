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
// at the int range's end below). A missing or unreadable file, anything but a regular file at the
// name (a FIFO is never waited on), or a link on the way that another user made gives false and
// leaves value alone. A link is followed only when it belongs to the user running the game, to root
// or to the owner of the folder it lies in, in every folder and a link to a link alike.
bool ReadStoredHiScore(int& value);
// At a game start: HiScore becomes the stored value when that is higher, so a hi-score beaten
// earlier in this run and not yet written is kept.
void LoadHiScore();
// Writes HiScore. The new file is made afresh beside the old one (without a name until it is whole
// where the file system allows, else under a name no other file has; nothing already there is
// touched but the game's own new files a killed save left, and not those of a save under way beside
// this one, which holds its new file locked until the rename) and renamed over it, so that a failed
// write (full disk, crash) leaves the stored hi-score as it was; it takes the old file's owner,
// group, permissions (never a set-id or sticky bit) and access list. Where no new file can be made
// beside it (a folder that cannot be written), the new one cannot be given the old one's owner or
// access list, or the old one cannot be renamed over (a file mounted on its own), the file is
// written in place: only when the file-size limit lets it be written whole, and with its old bytes
// put back when the write comes up short where the file may be read (one the player may write but
// not read cannot have them back). A symbolic link stays: the file it points at takes the
// hi-score, when the link passes the rule above; another user's is neither followed nor replaced,
// and the save fails. Only a regular file is written or replaced: anything else at the name is left
// as it is. A file made read-only is left alone without a word, and that is no failure; any other
// save that fails says so in one line on stderr and gives false, and the caller goes on.
bool SaveHiScore();
