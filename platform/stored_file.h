// One small file a program keeps between runs (a game's hi-score), named relative to the current
// folder: read, and replaced safely. It knows nothing of what the bytes mean.
//
// Finding it: the name is walked one part at a time from the current folder. A symbolic link on the
// way (the file's own, a link to a link, a link to a folder) is followed only when it belongs to the
// user running the program or to root, in every folder (the folder's owner's link too) and at every
// link of a chain; the kernel's own guard against links planted in shared folders is not relied on.
// Another user's link is neither read nor written through. A slash after a name, at the end of a
// link's text too, asks for a folder there, as the kernel takes it: a link to "best.dat/" leads to no
// file even where best.dat is one, and the replace through it fails as the kernel's open would
// ("Not a directory"; "Is a directory" where nothing is there). Only a regular file is read or
// replaced: a FIFO is never waited on, and a device or anything else at the name is never read or
// written. What the look at the name finds to be no regular file is not opened; one put there
// between that look and the open (a device node, which only root can make) can be opened, without
// waiting for it and never as a terminal, before the look at what was opened refuses it and it is
// closed again.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// What a replace came to. A read-only file is left alone: the user's own, as their choice, and that
// is no failure; another user's is, said as the system says it ("Permission denied"), for root too.
struct StoredFileSave {
    bool failed = false;
    const char* reason = "";  // why it failed: the system's word for its error, or the service's own
    std::string path;         // the file to name for it: its whole path where a followed link led to
                              // it, else the name as given (also for a link that was not followed)
};

// What a read came to: how many bytes it read, or none. Where something is at the name but was not
// read (a file the user may not read, an I/O error, anything but a regular file, a link the rule
// above does not follow), the caller cannot know what it holds, and so must not replace it unseen:
// unread then says so as a failed replace would. Nothing at the name is no such case, and neither is
// a link the rule follows to nothing; but a name or link text ending in a slash asks for a folder,
// and where there is none the read fails as the replace would ("Is a directory").
struct StoredFileRead {
    std::optional<size_t> size;
    StoredFileSave unread;
};

// Reads up to capacity bytes from the start of the file into bytes. Where it reads nothing, bytes
// are left alone but for what a failed read put there.
StoredFileRead ReadStoredFile(const char* name, char* bytes, size_t capacity);

// Replaces the file with the bytes make gives for what it holds just before: its first bytes, up to
// capacity of them, or nothing where no file is at the name. The read and the replace are one step
// for every other update of the file, so that two programs updating it at once (two players keeping
// the higher hi-score) never lose what the other stored: each holds a lock on the file from before
// its read until its new file has taken the file's place, and waits for another's, but not for
// ever: a file that another program keeps locked for seconds is no update's (anyone who may read a
// file may lock it), and the update fails. Where the file is there but cannot be read (one the user
// may write but not read, an I/O error) it is left as it is and the update fails, as it does where
// ReadStoredFile would not read it. The user's own read-only file is left alone, make unasked, and
// that is no failure. A program that replaces or removes the file without the lock (an editor) is
// not waited for, but a file it puts there during the update is not replaced unseen, nor is one it
// removes once the update has opened it made again from what it held: the update starts over from
// the name and reads what is there now. So make may be called again on each start-over, up to 16
// times in all, each time for what the name holds then; only the bytes of its last call are kept.
// A name that changes at every start fails the update after the 16th, said as the last change was:
// "it was removed during the save", or "another file was put in its place during the save".
//
// The new file is made afresh beside the old one (without a name until it is whole where the file
// system allows, else under a name no other file has: the file's name, ".tmp-" and eight letters or
// digits; nothing already there is touched but the new files a killed update left, and not those of
// an update under way beside this one, which holds its new file locked until the rename) and renamed
// over it, so that a failed write (full disk, crash) leaves the stored bytes as they were. The new
// file has mode 0600, open to no one but its owner, until it is whole (it takes the old file's owner
// and group before it is filled); then it takes the old file's permissions (never a set-id or sticky
// bit) and access list, or where there was none, what any new file of the user's gets there (0666
// less the umask, or the folder's default access list; where that list cannot be read, it stays the
// user's alone). Another update beside this one that puts its file in place after this one looked
// at the name makes this one start over from the name, every check made again, and put its file in
// place after the other's.
//
// The file is written in place, and only then:
// - no new file can be made beside it: a folder that cannot be written, or is full, or a name too
//   long to take the new file's suffix (where there is no file yet but the file itself can be made,
//   it is made in place, and removed again when the write fails, so that there is still none). Any
//   other failure to make it (too few descriptors) is the update's failure, once the named new
//   file was tried where the unnamed one could not be made;
// - the new file cannot be given the old one's owner, group or access list (a file of another
//   user's that the user may write);
// - the old one cannot be renamed over: a file mounted on its own, a rename refused as one across
//   file systems.
// Even then a file with more than one name (a hard link, which could be any file of the user's) is
// not written: the update fails. A write in place is begun only when the file-size limit lets it be
// written whole, and its old bytes are put back when it comes up short; a longer file is cut to size.
//
// A symbolic link stays: the file it points at takes the bytes, when the link passes the rule above;
// another user's is neither followed nor replaced, and the update fails. Only a regular file is
// written or replaced: anything else at the name is left as it is.
using StoredBytesUpdate = std::function<std::string(std::optional<std::string_view> stored)>;
StoredFileSave UpdateStoredFile(const char* name, size_t capacity, const StoredBytesUpdate& make);

}  // namespace plat
