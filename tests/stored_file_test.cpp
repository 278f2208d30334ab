// A small file kept between runs, read and replaced safely (platform/stored_file.h): what is
// written in place and what is replaced, the modes, owners and access lists it keeps, the links it
// follows and the files it leaves alone, and replaces killed half-way or made at once. The tests run
// as root and as other users where they can.
#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "file_fixture.h"
#include "platform/stored_file.h"
#include "test_support.h"

// The system's file calls as a test wants them. A disk that fills part-way through a write: once
// armed, the next write at an offset (the way the service writes a file) is cut after the given
// bytes, and the one after it fails for want of space. A write that takes nothing and says no error,
// with errno left as an earlier call set it. An fsync interrupted by a signal. And a look at the file
// at the next write, before any byte of it is written. Every other call goes straight to the system.
namespace {
int WritesToCut = 0;
size_t CutAt = 0;
void CutWritesAfter(size_t bytes) {
    CutAt = bytes;
    WritesToCut = 2;
}
bool NextWriteTakesNothing = false;
int FsyncsToInterrupt = 0;
std::function<void(int fd)> AtNextWrite;
}  // namespace

extern "C" ssize_t pwrite(int fd, const void* bytes, size_t size, off_t offset) {
    if (AtNextWrite) {
        const std::function<void(int)> look = std::move(AtNextWrite);
        AtNextWrite = nullptr;
        look(fd);
    }
    if (NextWriteTakesNothing) {
        NextWriteTakesNothing = false;
        errno = ENODATA;
        return 0;
    }
    if (WritesToCut == 1) {
        WritesToCut = 0;
        errno = ENOSPC;
        return -1;
    }
    if (WritesToCut == 2) {
        WritesToCut = 1;
        size = std::min(size, CutAt);
    }
    return ::syscall(SYS_pwrite64, fd, bytes, size, offset);
}

extern "C" int fsync(int fd) {
    if (FsyncsToInterrupt > 0) {
        --FsyncsToInterrupt;
        errno = EINTR;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

using namespace filetest;

constexpr const char* Name = "stored.dat";

// A scratch folder as the current folder, where "stored.dat" is kept.
class StoredFileTest : public testing::Test {
protected:
    void SetUp() override {
        char cwd[PATH_MAX];
        ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
        savedDirectory_ = cwd;
        ASSERT_EQ(::chdir(folder.Root().c_str()), 0);
    }
    void TearDown() override { ASSERT_EQ(::chdir(savedDirectory_.c_str()), 0); }

    void WriteStoredFile(const std::vector<uint8_t>& bytes) { testsupport::WriteFile(folder.Path(Name), bytes); }
    std::vector<uint8_t> StoredFile() const { return ReadBytes(folder.Path(Name)); }

    testsupport::ScratchFolder folder;

private:
    std::string savedDirectory_;
};

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// The bytes the tests store: the text, then bytes of value 0 up to 255.
std::vector<uint8_t> Stored(const std::string& text) {
    std::vector<uint8_t> bytes = Bytes(text);
    bytes.resize(255, 0);
    return bytes;
}

// Puts Stored(text) in the stored file's place, whatever the file held.
plat::StoredFileSave Save(const std::string& text) {
    const std::vector<uint8_t> bytes = Stored(text);
    return plat::UpdateStoredFile(Name, 255, [&bytes](std::optional<std::string_view>) {
        return std::string(bytes.begin(), bytes.end());
    });
}

// What a refused replace says, as SaveSaying writes it.
std::string Refused(const std::string& path, const std::string& reason) { return path + ": " + reason + "\n"; }

// The replace as a program makes it: a failure said on stderr (the file to name and the reason), and
// 1 for a failure, else 0, as a child's result.
int SaveSaying(const std::string& text) {
    const plat::StoredFileSave save = Save(text);
    if (save.failed) std::fprintf(stderr, "%s", Refused(save.path, save.reason).c_str());
    return save.failed ? 1 : 0;
}

// The number the stored file's text starts with, as a child's result; 255 when nothing was read.
int ReadNumber() {
    char text[256] = {};
    return plat::ReadStoredFile(Name, text, sizeof text - 1).size ? std::atoi(text) : 255;
}

// ---- Replacing -----------------------------------------------------------------------------------

// Where the new file cannot be made beside it, a writable "stored.dat" is written in place: the same
// file, cut to the size of the new bytes. The save runs as the player, whom the folder's permissions stop
// (root would write into any folder).
TEST_F(StoredFileTest, WhereTheNewFileCannotBeMadeTheFileIsWrittenInPlace) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    };
    const Case cases[] = {
        {"a file of the new bytes' size", Stored("777")},
        {"a longer hand-edited file", Bytes("777" + std::string(400, ' '))},
    };
    for (const Case& c : cases) {
        fs::remove(folder.Path("stored.dat"));
        WriteStoredFile(c.file);
        struct stat before {};
        ASSERT_EQ(::stat("stored.dat", &before), 0) << c.what;
        fs::permissions(folder.Root(), fs::perms::owner_read | fs::perms::owner_exec);
        const ChildRun save = RunInChild([this] {
            if (!BecomePlayer(folder.Root())) return 125;
            return SaveSaying("123456");
        });
        fs::permissions(folder.Root(), fs::perms::owner_all, fs::perm_options::add);
        ASSERT_NE(save.result, 125) << c.what << ": the child could not become the player";
        EXPECT_EQ(save.result, 0) << c.what << ": " << save.said;
        EXPECT_EQ(save.said, "") << c.what;
        EXPECT_EQ(StoredFile(), Stored("123456")) << c.what;
        struct stat after {};
        ASSERT_EQ(::stat("stored.dat", &after), 0) << c.what;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what << ": not in place";
        EXPECT_EQ(Holds(folder.Root()), Names{"stored.dat"}) << c.what;
    }
}

// Files of the user's at the names the new file once had ("stored.dat.tmp", "best.dat.tmp" beside the
// file "stored.dat" links to) are theirs: the save neither removes nor writes them, and leaves no
// file of its own beside them.
TEST_F(StoredFileTest, TheSaveTouchesNoFileButTheOneItReplaces) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        bool throughLink;  // "stored.dat" links to "kept/best.dat"
        bool folder;       // the user's is a folder holding a file, not a file
    };
    const Case cases[] = {
        {"a file named stored.dat.tmp", false, false},
        {"a folder named stored.dat.tmp", false, true},
        {"a file beside a linked file", true, false},
        {"a folder beside a linked file", true, true},
    };
    for (const Case& c : cases) {
        EmptyFolder(folder.Root());
        const std::string file = c.throughLink ? "kept/best.dat" : "stored.dat";
        if (c.throughLink) {
            fs::create_directory(folder.Path("kept"));
            fs::create_symlink("kept/best.dat", folder.Path("stored.dat"));
        }
        testsupport::WriteFile(folder.Path(file), Stored("777"));
        const std::string mine = folder.Path(file + ".tmp");
        const std::string mineFile = c.folder ? mine + "/notes" : mine;
        if (c.folder) fs::create_directory(mine);
        testsupport::WriteFile(mineFile, Bytes("the user's own"));
        const Names held = Holds(folder.Root());
        EXPECT_FALSE(Save("4321").failed) << c.what;
        EXPECT_EQ(ReadBytes(folder.Path(file)), Stored("4321")) << c.what;
        EXPECT_EQ(ReadBytes(mineFile), Bytes("the user's own")) << c.what;
        EXPECT_EQ(Holds(folder.Root()), held) << c.what;
    }
}

// A "stored.dat" that is a symbolic link stays one: the file it points at takes the new bytes.
TEST_F(StoredFileTest, ALinkedFileIsWrittenThroughItsLink) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        bool absolute;       // the link holds the whole path, not one relative to the folder
        bool targetExists;
        bool targetReadOnly;
        const char* expected;
    };
    const Case cases[] = {
        {"a relative link", false, true, false, "4321"},
        {"an absolute link", true, true, false, "4321"},
        {"a link to a file not there yet", false, false, false, "4321"},
        {"a link to a read-only file", false, true, true, "777"},
    };
    fs::create_directory(folder.Path("kept"));
    const std::string target = folder.Path("kept/best.dat");
    for (const Case& c : cases) {
        fs::remove(folder.Path("stored.dat"));
        fs::remove(target);
        if (c.targetExists) testsupport::WriteFile(target, Stored("777"));
        if (c.targetReadOnly) fs::permissions(target, fs::perms::owner_read);
        const fs::path link = c.absolute ? fs::path(target) : fs::path("kept/best.dat");
        fs::create_symlink(link, folder.Path("stored.dat"));
        Save("4321");
        EXPECT_TRUE(fs::is_symlink(folder.Path("stored.dat"))) << c.what;
        EXPECT_EQ(fs::read_symlink(folder.Path("stored.dat")), link) << c.what;
        EXPECT_EQ(ReadBytes(target), Stored(c.expected)) << c.what;
        EXPECT_EQ(ReadNumber(), std::stoi(c.expected)) << c.what;
        if (c.targetReadOnly) {
            EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read) << c.what;
        }
        EXPECT_EQ(Holds(folder.Root()), (Names{"kept", "kept/best.dat", "stored.dat"})) << c.what;
        if (c.targetReadOnly) fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
    }
}

// A replaced file keeps its permissions, but never a set-id or sticky bit; a new one takes the
// umask's, as any file the user makes.
TEST_F(StoredFileTest, AReadOnlyFileIsNotReplacedAndAReplacedOneKeepsItsMode) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        unsigned mode;
        bool replaced;
        unsigned after;
    };
    const Case cases[] = {
        {"read-only for everyone", 0444, false, 0444},
        {"read-only for its owner", 0400, false, 0400},
        {"writable by its owner only", 0600, true, 0600},
        {"writable by all", 0666, true, 0666},
        {"set-user-id", 04766, true, 0766},
        {"set-group-id and sticky", 03664, true, 0664},
    };
    for (const Case& c : cases) {
        fs::remove(folder.Path("stored.dat"));
        WriteStoredFile(Stored("777"));
        ASSERT_EQ(::chmod("stored.dat", c.mode), 0) << c.what;
        struct stat set {};
        ASSERT_EQ(::stat("stored.dat", &set), 0) << c.what;
        ASSERT_EQ(Octal(set.st_mode), Octal(c.mode)) << c.what << ": the system did not take the mode";
        EXPECT_FALSE(Save("4321").failed) << c.what;
        struct stat after {};
        ASSERT_EQ(::stat("stored.dat", &after), 0) << c.what;
        EXPECT_EQ(Octal(after.st_mode), Octal(c.after)) << c.what;
        EXPECT_EQ(StoredFile(), Stored(c.replaced ? "4321" : "777")) << c.what;
        fs::permissions(folder.Path("stored.dat"), fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(Holds(folder.Root()), Names{"stored.dat"}) << c.what;
    }
    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{0}}) {
        fs::remove(folder.Path("stored.dat"));
        const mode_t saved = ::umask(mask);
        const bool saveOk = !Save("4321").failed;
        ::umask(saved);
        EXPECT_TRUE(saveOk) << "umask " << Octal(mask);
        struct stat made {};
        ASSERT_EQ(::stat("stored.dat", &made), 0) << "umask " << Octal(mask);
        EXPECT_EQ(Octal(made.st_mode), Octal(0666 & ~mask)) << "umask " << Octal(mask);
    }
}

// A read-only file is its user's choice only when it is their own: that one is left without a word.
// Another user's (in a shared sticky folder, or one a save run by root meets) is left as it is too,
// but the save was not made, and it says so. Only root can make files of other users.
TEST_F(StoredFileTest, OnlyThePlayersOwnReadOnlyFileIsLeftWithoutAWord) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make files of other users";
    constexpr uid_t ThirdUserId = 1235;
    struct Case {
        const char* what;
        uid_t player;  // runs the save
        uid_t owner;   // of the 0444 "stored.dat"
        bool refused;
    };
    const Case cases[] = {
        {"the player's own, in a shared sticky folder", OtherPlayerId, OtherPlayerId, false},
        {"another user's, in a shared sticky folder", OtherPlayerId, ThirdUserId, true},
        {"root's own, saved by root", Root, Root, false},
        {"another user's, saved by root", Root, ThirdUserId, true},
    };
    for (const Case& c : cases) {
        EmptyFolder(folder.Root());
        ASSERT_EQ(::chmod(folder.Root().c_str(), 01777), 0);
        WriteStoredFile(Stored("777"));
        GiveTo(folder.Path(Name), c.owner);
        ASSERT_EQ(::chmod(Name, 0444), 0);
        struct stat before {};
        ASSERT_EQ(::stat(Name, &before), 0) << c.what;
        const ChildRun save = RunInChild([&c] {
            if (!BecomeUser(c.player)) return 125;
            return SaveSaying("4321");
        });
        ASSERT_NE(save.result, 125) << c.what << ": the child could not become the player";
        EXPECT_EQ(save.result, c.refused ? 1 : 0) << c.what << ": " << save.said;
        EXPECT_EQ(save.said, c.refused ? Refused("stored.dat", "Permission denied") : "") << c.what;
        EXPECT_EQ(StoredFile(), Stored("777")) << c.what;
        struct stat after {};
        ASSERT_EQ(::stat(Name, &after), 0) << c.what;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
        EXPECT_EQ(Octal(after.st_mode), "0444") << c.what;
        EXPECT_EQ(after.st_uid, c.owner) << c.what;
        EXPECT_EQ(Holds(folder.Root()), Names{"stored.dat"}) << c.what;
    }
    ASSERT_EQ(::chmod(folder.Root().c_str(), 0755), 0);
}

// A replace run by root keeps a file another user owns without taking it from them: the new file gets
// the old one's owner and group. A player who cannot give the new file the old one's owner (a file
// of root's they may write) writes it in place instead. Only root can make such files.
TEST_F(StoredFileTest, ASavedFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make files of other users to save";
    struct Case {
        const char* what;
        uid_t owner;
        gid_t group;
        unsigned mode, after;
        bool byThePlayer;  // the save runs as the player, in a folder of theirs; else as root
        bool inPlace;
    };
    const Case cases[] = {
        {"another user's file saved by root", PlayerId, PlayerId, 0644, 0644, false, false},
        {"a file of another group saved by root", 0, PlayerId, 0664, 0664, false, false},
        {"another user's set-user-id file saved by root", PlayerId, PlayerId, 04766, 0766, false, false},
        {"root's file the player may write", 0, 0, 0666, 0666, true, true},
    };
    for (const Case& c : cases) {
        EmptyFolder(folder.Root());
        ASSERT_EQ(::chown(folder.Root().c_str(), 0, 0), 0);
        WriteStoredFile(Stored("777"));
        ASSERT_EQ(::chown("stored.dat", c.owner, c.group), 0) << c.what;
        ASSERT_EQ(::chmod("stored.dat", c.mode), 0) << c.what;
        struct stat before {};
        ASSERT_EQ(::stat("stored.dat", &before), 0) << c.what;
        const ChildRun save = RunInChild([this, &c] {
            // Only the folder becomes the player's: the file stays root's.
            if (c.byThePlayer && (::chown(folder.Root().c_str(), PlayerId, PlayerId) != 0 ||
                                  ::setgroups(0, nullptr) != 0 || ::setgid(PlayerId) != 0 || ::setuid(PlayerId) != 0))
                return 125;
            return SaveSaying("4321");
        });
        ASSERT_NE(save.result, 125) << c.what << ": the child could not become the player";
        EXPECT_EQ(save.result, 0) << c.what << ": " << save.said;
        EXPECT_EQ(save.said, "") << c.what;
        EXPECT_EQ(StoredFile(), Stored("4321")) << c.what;
        struct stat after {};
        ASSERT_EQ(::stat("stored.dat", &after), 0) << c.what;
        EXPECT_EQ(after.st_uid, c.owner) << c.what;
        EXPECT_EQ(after.st_gid, c.group) << c.what;
        EXPECT_EQ(Octal(after.st_mode), Octal(c.after)) << c.what;
        EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace) << c.what;
        EXPECT_EQ(Holds(folder.Root()), Names{"stored.dat"}) << c.what;
    }
}

// Things planted at the names a read reads and a replace writes, and beside them: no call waits
// on a FIFO, only a regular file is replaced, and nothing else is removed, written or followed: not
// a FIFO or link at the name the new file once had ("stored.dat.tmp"). Each call runs in a child of
// its own, so a call that waits fails the test instead of hanging it.
class PlantedNameTest : public StoredFileTest {
protected:
    // What lies under the folder but the file the save writes: each name's kind and file number, and
    // a regular file's bytes (a FIFO is not opened).
    struct Entry {
        mode_t kind;
        ino_t number;
        std::vector<uint8_t> bytes;
        bool operator==(const Entry&) const = default;
    };
    std::map<std::string, Entry> AllButTheSavedFile() const {
        namespace fs = std::filesystem;
        const fs::path root = fs::canonical(folder.Root());
        const fs::path saved = fs::weakly_canonical(root / "stored.dat");
        std::map<std::string, Entry> entries;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.path() == saved) continue;
            struct stat st {};
            if (::lstat(entry.path().c_str(), &st) != 0) continue;
            entries[entry.path().lexically_relative(root).string()] = {
                st.st_mode & S_IFMT, st.st_ino, S_ISREG(st.st_mode) ? ReadBytes(entry.path()) : std::vector<uint8_t>{}};
        }
        return entries;
    }

    struct Case {
        const char* what;
        std::function<bool()> plant;
        bool read;            // the read gives "77"; else nothing
        std::string refused;  // the save leaves what is at this path and names it; empty: 4321 saved
    };

    bool MakeFifo(const std::string& name) { return ::mkfifo(folder.Path(name).c_str(), 0666) == 0; }
    bool Link(const std::string& target, const std::string& name) {
        std::filesystem::create_symlink(target, folder.Path(name));
        return true;
    }
    bool Store(const std::string& name) {
        testsupport::WriteFile(folder.Path(name), Stored("77"));
        return true;
    }

    void Check(const Case& c) {
        namespace fs = std::filesystem;
        EmptyFolder(folder.Root());
        fs::create_directory(folder.Path("kept"));
        testsupport::WriteFile(folder.Path("victim.dat"), Stored("555"));
        ASSERT_TRUE(c.plant()) << c.what << ": " << std::strerror(errno);
        struct stat nameBefore {}, fileBefore {};
        ASSERT_EQ(::lstat("stored.dat", &nameBefore), 0) << c.what;
        ASSERT_EQ(::stat("stored.dat", &fileBefore), 0) << c.what;
        const auto othersBefore = AllButTheSavedFile();

        const ChildRun read = RunInChild([] { return ReadNumber(); });
        EXPECT_TRUE(read.finished) << c.what << ": the read did not end";
        EXPECT_EQ(read.result, c.read ? 77 : 255) << c.what;

        const ChildRun save = RunInChild([] {
            SaveSaying("4321");
            return 0;
        });
        EXPECT_TRUE(save.finished) << c.what << ": the save did not end";
        if (c.refused.empty()) {
            EXPECT_EQ(save.said, "") << c.what;
            EXPECT_EQ(StoredFile(), Stored("4321")) << c.what;
        } else {
            const std::string named =
                c.refused == "stored.dat" ? c.refused : fs::canonical(folder.Path(c.refused)).string();
            EXPECT_EQ(save.said, Refused(named, "not a regular file")) << c.what;
            struct stat fileAfter {};
            ASSERT_EQ(::stat("stored.dat", &fileAfter), 0) << c.what;
            EXPECT_EQ(fileAfter.st_ino, fileBefore.st_ino) << c.what << ": replaced";
            EXPECT_EQ(fileAfter.st_mode, fileBefore.st_mode) << c.what;
            EXPECT_EQ(fileAfter.st_rdev, fileBefore.st_rdev) << c.what;
        }
        // A link stays a link and a file a file; everything else stays as planted, what a link
        // points at is not written, and no file of the save's own is left.
        struct stat nameAfter {};
        ASSERT_EQ(::lstat("stored.dat", &nameAfter), 0) << c.what;
        EXPECT_EQ(nameAfter.st_mode & S_IFMT, nameBefore.st_mode & S_IFMT) << c.what;
        EXPECT_EQ(ReadBytes(folder.Path("victim.dat")), Stored("555")) << c.what;
        const auto othersAfter = AllButTheSavedFile();
        for (const auto& [name, entry] : othersBefore) {
            const auto found = othersAfter.find(name);
            if (found == othersAfter.end()) {
                ADD_FAILURE() << c.what << ": " << name << " was removed";
            } else {
                EXPECT_TRUE(found->second == entry) << c.what << ": " << name << " changed";
            }
        }
        for (const auto& [name, entry] : othersAfter)
            EXPECT_TRUE(othersBefore.count(name)) << c.what << ": " << name << " was left";
    }
};

TEST_F(PlantedNameTest, NothingButARegularFileIsReadOrReplacedAndNothingWaits) {
    const Case cases[] = {
        {.what = "a FIFO named stored.dat",
         .plant = [&] { return MakeFifo("stored.dat"); },
         .read = false,
         .refused = "stored.dat"},
        {.what = "a link to a FIFO",
         .plant = [&] { return MakeFifo("kept/pipe") && Link("kept/pipe", "stored.dat"); },
         .read = false,
         .refused = "kept/pipe"},
        {.what = "a FIFO at stored.dat.tmp",
         .plant = [&] { return Store("stored.dat") && MakeFifo("stored.dat.tmp"); },
         .read = true,
         .refused = ""},
        {.what = "a link at stored.dat.tmp",
         .plant = [&] { return Store("stored.dat") && Link("victim.dat", "stored.dat.tmp"); },
         .read = true,
         .refused = ""},
        {.what = "a link at best.dat.tmp beside a linked best.dat",
         .plant =
             [&] {
                 return Store("kept/best.dat") && Link("kept/best.dat", "stored.dat") &&
                        Link("../victim.dat", "kept/best.dat.tmp");
             },
         .read = true,
         .refused = ""},
        {.what = "a FIFO at best.dat.tmp beside a linked best.dat",
         .plant =
             [&] {
                 return Store("kept/best.dat") && Link("kept/best.dat", "stored.dat") && MakeFifo("kept/best.dat.tmp");
             },
         .read = true,
         .refused = ""},
    };
    for (const Case& c : cases) Check(c);
}

// For a program run as root: a device node is neither opened nor replaced. The node made here has the
// numbers of the null device, so nothing real is at stake; only root may make one.
TEST_F(PlantedNameTest, ALinkToADeviceNodeIsLeftAlone) {
    const auto makeNode = [&](const std::string& name) {
        return ::mknod(folder.Path(name).c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    };
    if (!makeNode("null")) GTEST_SKIP() << "a device node cannot be made here: " << std::strerror(errno);
    std::filesystem::remove(folder.Path("null"));
    Check({.what = "a link to a device node",
           .plant = [&] { return makeNode("kept/null") && Link("kept/null", "stored.dat"); },
           .read = false,
           .refused = "kept/null"});
}

// A "stored.dat" link is followed, for the read and for the save, only when the user running the
// program or root made it: in every folder, whatever the kernel's own guard is set to, and at every
// link of a chain. Any other is neither read nor written through, and the save says so: the link of
// the folder's owner too, who may be anyone the player visits. The player's own link keeps working
// and stays a link.
TEST_F(StoredFileTest, ALinkIsFollowedOnlyWhenThePlayerOrRootMadeIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make links of other users";
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        mode_t mode;
        uid_t folderOwner;  // of the folder the program runs in
        uid_t player;       // who runs the program
        // "stored.dat" and the links after it: (link, its text, its owner), made in this order.
        std::vector<std::tuple<std::string, std::string, uid_t>> links;
        std::string target;  // the file it all leads to: kept/ is root's, mine/ (0700) the player's
        bool followed;
    };
    constexpr uid_t ThirdUserId = 1235;  // owns the folder in one case; theirs/ is PlayerId's
    const std::string mine = folder.Path("mine/best.dat");
    const Case cases[] = {
        {"the player's own link in a sticky world-writable folder", 01777, Root, OtherPlayerId,
         {{"stored.dat", "mine/best.dat", OtherPlayerId}}, "mine/best.dat", true},
        {"root's link, for a player", 01777, Root, OtherPlayerId, {{"stored.dat", "mine/best.dat", Root}}, "mine/best.dat", true},
        {"the folder owner's link in a sticky world-writable folder", 01777, PlayerId, OtherPlayerId,
         {{"stored.dat", "mine/best.dat", PlayerId}}, "mine/best.dat", false},
        {"as root, the folder owner's link in their own folder to root's file", 0755, PlayerId, Root,
         {{"stored.dat", "kept/best.dat", PlayerId}}, "kept/best.dat", false},
        {"the folder owner's link in their own folder to the player's private file", 0755, ThirdUserId, OtherPlayerId,
         {{"stored.dat", "mine/best.dat", ThirdUserId}}, "mine/best.dat", false},
        {"the player's link to a link of the owner of the folder it lies in", 01777, Root, OtherPlayerId,
         {{"stored.dat", "theirs/next", OtherPlayerId}, {"theirs/next", "../mine/best.dat", PlayerId}},
         "mine/best.dat", false},
        {"a chain of the player's links", 01777, Root, OtherPlayerId,
         {{"stored.dat", "shared/next", OtherPlayerId}, {"shared/next", "../mine/best.dat", OtherPlayerId}},
         "mine/best.dat", true},
        {"the player's link through root's link to a folder", 01777, Root, OtherPlayerId,
         {{"via", "mine", Root}, {"stored.dat", "via/best.dat", OtherPlayerId}}, "mine/best.dat", true},
        {"as root, another user's link in a sticky world-writable folder to root's file", 01777, Root, Root,
         {{"stored.dat", "kept/best.dat", PlayerId}}, "kept/best.dat", false},
        {"another user's link to the player's private file", 01777, Root, OtherPlayerId,
         {{"stored.dat", "mine/best.dat", PlayerId}}, "mine/best.dat", false},
        {"as root, another user's link to no file yet in a world-writable folder", 0777, Root, Root,
         {{"stored.dat", "kept/new.dat", PlayerId}}, "kept/new.dat", false},
        {"as root, another user's link in a folder only root may write", 0755, Root, Root,
         {{"stored.dat", "kept/best.dat", PlayerId}}, "kept/best.dat", false},
        {"the player's link to another user's link", 01777, Root, OtherPlayerId,
         {{"stored.dat", "shared/next", OtherPlayerId}, {"shared/next", "../mine/best.dat", PlayerId}},
         "mine/best.dat", false},
        {"the player's link through another user's link to a folder", 01777, Root, OtherPlayerId,
         {{"via", "mine", PlayerId}, {"stored.dat", "via/best.dat", OtherPlayerId}}, "mine/best.dat", false},
    };
    for (const Case& c : cases) {
        EmptyFolder(folder.Root());
        for (const char* sub : {"kept", "mine", "shared", "theirs"}) fs::create_directory(folder.Path(sub));
        ASSERT_EQ(::chmod(folder.Path("shared").c_str(), 01777), 0);
        testsupport::WriteFile(folder.Path("kept/best.dat"), Stored("77"));
        testsupport::WriteFile(mine, Stored("77"));
        ASSERT_EQ(::chmod(folder.Path("mine").c_str(), 0700), 0);
        ASSERT_EQ(::chmod(mine.c_str(), 0600), 0);
        GiveTo(folder.Path("mine"), c.player);
        GiveTo(mine, c.player);
        GiveTo(folder.Path("theirs"), PlayerId);
        for (const auto& [name, text, owner] : c.links) {
            fs::create_symlink(text, folder.Path(name));
            GiveTo(folder.Path(name), owner);
        }
        GiveTo(folder.Root(), c.folderOwner);
        ASSERT_EQ(::chmod(folder.Root().c_str(), c.mode), 0);
        const std::string target = folder.Path(c.target);
        const bool targetExisted = fs::exists(target);
        const Names held = Holds(folder.Root());

        const ChildRun read = RunInChild([&c] {
            if (!BecomeUser(c.player)) return 125;
            return ReadNumber();
        });
        const ChildRun save = RunInChild([&c] {
            if (!BecomeUser(c.player)) return 125;
            return SaveSaying("4321");
        });
        ASSERT_NE(read.result, 125) << c.what << ": the child could not become the player";
        EXPECT_EQ(read.result, c.followed ? 77 : 255) << c.what;
        EXPECT_EQ(save.result, c.followed ? 0 : 1) << c.what << ": " << save.said;
        EXPECT_EQ(save.said, c.followed ? "" : Refused("stored.dat", "another user's link")) << c.what;
        if (c.followed || targetExisted) {
            EXPECT_EQ(ReadBytes(target), Stored(c.followed ? "4321" : "77")) << c.what;
        } else {
            EXPECT_FALSE(fs::exists(target)) << c.what << ": made through another user's link";
        }
        for (const auto& [name, text, owner] : c.links) {
            EXPECT_TRUE(fs::is_symlink(folder.Path(name))) << c.what << ": " << name;
            EXPECT_EQ(fs::read_symlink(folder.Path(name)), text) << c.what << ": " << name;
        }
        EXPECT_EQ(Holds(folder.Root()), held) << c.what;
    }
    ASSERT_EQ(::chmod(folder.Root().c_str(), 0755), 0);
}

// A slash after a name asks for a folder, as the kernel takes it, also at the end of a link's text:
// a "stored.dat" link to "real/", where real is a file, leads to no file (cat says "Not a
// directory"). Such a link is neither read nor written through: the read finds nothing and the save
// fails with the kernel's word, and nothing is made where nothing was (a file to be made under a name
// ending in a slash is a folder to the kernel). A folder at the end is no regular file.
TEST_F(StoredFileTest, ALinkWhoseTextEndsInASlashLeadsOnlyToAFolder) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // (link, its text), in this order
        std::string named;   // what the save names: the name given, or the folder's whole path
        std::string reason;
    };
    const Case cases[] = {
        {"a link to a file, its text ending in a slash", {{"stored.dat", "real/"}}, "stored.dat", "Not a directory"},
        {"a link ending in a slash to a link to a file", {{"next", "real"}, {"stored.dat", "next/"}}, "stored.dat",
         "Not a directory"},
        {"a link to a link whose text ends in a slash", {{"next", "real/"}, {"stored.dat", "next"}}, "stored.dat",
         "Not a directory"},
        {"a link ending in a slash to nothing yet", {{"stored.dat", "missing/"}}, "stored.dat", "Is a directory"},
        {"a link ending in a slash to a folder", {{"stored.dat", "kept/"}}, "kept", "not a regular file"},
    };
    for (const Case& c : cases) {
        EmptyFolder(folder.Root());
        fs::create_directory(folder.Path("kept"));
        testsupport::WriteFile(folder.Path("real"), Stored("77"));
        for (const auto& [name, text] : c.links) fs::create_symlink(text, folder.Path(name));
        struct stat before {};
        ASSERT_EQ(::stat(folder.Path("real").c_str(), &before), 0) << c.what;
        const Names held = Holds(folder.Root());
        EXPECT_EQ(ReadNumber(), 255) << c.what << ": read through the link";
        const std::string named = c.named == "stored.dat" ? c.named : fs::canonical(folder.Path(c.named)).string();
        const ChildRun save = RunInChild([] { return SaveSaying("4321"); });
        EXPECT_EQ(save.result, 1) << c.what << ": " << save.said;
        EXPECT_EQ(save.said, Refused(named, c.reason)) << c.what;
        EXPECT_EQ(ReadBytes(folder.Path("real")), Stored("77")) << c.what;
        struct stat after {};
        ASSERT_EQ(::stat(folder.Path("real").c_str(), &after), 0) << c.what;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what << ": replaced";
        for (const auto& [name, text] : c.links) EXPECT_EQ(fs::read_symlink(folder.Path(name)), text) << c.what;
        EXPECT_EQ(Holds(folder.Root()), held) << c.what;
    }
}

// A file mounted on its own over "stored.dat" (a container's way of keeping one file) cannot be
// renamed over: the save writes it in place. A rename refused as one across file systems is met the
// same way.
TEST_F(StoredFileTest, AFileThatCannotBeRenamedOverIsWrittenInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can mount a file";
    constexpr int CannotMount = 124;
    struct Case {
        const char* what;
        bool mount;          // else every rename is refused with EXDEV
        std::string written;  // the file that takes the new bytes, in place
        std::string kept;     // the file left as it was
    };
    const Case cases[] = {
        {"a file mounted on stored.dat", true, "kept/source.dat", "stored.dat"},
        {"a rename refused as across file systems", false, "stored.dat", "kept/source.dat"},
    };
    for (const Case& c : cases) {
        EmptyFolder(folder.Root());
        std::filesystem::create_directory(folder.Path("kept"));
        testsupport::WriteFile(folder.Path("kept/source.dat"), Stored("777"));
        WriteStoredFile(Stored("777"));
        struct stat before {};
        ASSERT_EQ(::stat(folder.Path(c.written).c_str(), &before), 0) << c.what;
        const Names held = Holds(folder.Root());
        // The mount lives in a mount namespace of the child's own, so it goes when the child does.
        const ChildRun save = RunInChild([&c] {
            if (c.mount && (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                            ::mount("kept/source.dat", "stored.dat", nullptr, MS_BIND, nullptr) != 0))
                return CannotMount;
            if (!c.mount && !FilterCalls({{SYS_rename, SECCOMP_RET_ERRNO | EXDEV},
                                          {SYS_renameat, SECCOMP_RET_ERRNO | EXDEV},
                                          {SYS_renameat2, SECCOMP_RET_ERRNO | EXDEV}}))
                return 125;
            return SaveSaying("4321");
        });
        if (save.result == CannotMount) GTEST_SKIP() << "no file can be mounted here";
        ASSERT_NE(save.result, 125) << c.what << ": the calls could not be filtered";
        EXPECT_EQ(save.result, 0) << c.what << ": " << save.said;
        EXPECT_EQ(save.said, "") << c.what;
        EXPECT_EQ(ReadBytes(folder.Path(c.written)), Stored("4321")) << c.what;
        EXPECT_EQ(ReadBytes(folder.Path(c.kept)), Stored("777")) << c.what;
        struct stat after {};
        ASSERT_EQ(::stat(folder.Path(c.written).c_str(), &after), 0) << c.what;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what << ": not in place";
        EXPECT_EQ(Holds(folder.Root()), held) << c.what;
    }
}

// The new file's open failing for a reason a write in place does not answer (too few descriptors, a
// failure of the unnamed file's open alone) is no write in place: the save makes the named file where
// it can, and else fails and says why, the stored bytes as they were (none where there were none). A
// full folder is still written in place.
TEST_F(StoredFileTest, OnlyAFolderThatTakesNoNewFileMakesAWriteInPlace) {
    struct Case {
        const char* what;
        bool stored;                // a "stored.dat" holding 777 is there before
        std::function<bool()> set;  // in the child, before the save
        std::string said;           // empty: 4321 saved
        bool sameFile;              // "stored.dat" is the file it was: written in place, or left
    };
    // The new file is opened for writing only, unnamed or named, where the file itself is opened (or
    // made, in place) for reading and writing.
    const auto newFileRefused = [](int error) {
        return [error] { return FilterCalls({{SYS_openat, SECCOMP_RET_ERRNO | static_cast<uint32_t>(error), 2, O_WRONLY}}); };
    };
    const Case cases[] = {
        {"the unnamed file's open refused with EMFILE", true,
         [] { return FilterCalls({{SYS_openat, SECCOMP_RET_ERRNO | EMFILE, 2, O_TMPFILE & ~O_DIRECTORY}}); }, "", false},
        {"a descriptor limit that leaves none for the new file", true,
         [] {
             // Only the standard three open, and room for the folder and the file beside them.
             const rlimit five{5, 5};
             return ::close_range(3, ~0u, 0) == 0 && ::setrlimit(RLIMIT_NOFILE, &five) == 0;
         },
         Refused("stored.dat", "Too many open files"), true},
        {"a file system without unnamed files whose new file's open fails with ENFILE", true,
         [] { return FilterCalls({NoUnnamedFiles, {SYS_openat, SECCOMP_RET_ERRNO | ENFILE, 2, O_CREAT}}); },
         Refused("stored.dat", "Too many open files in system"), true},
        {"a first save whose new file's open fails with EMFILE", false, newFileRefused(EMFILE),
         Refused("stored.dat", "Too many open files"), false},
        {"a full folder", true, newFileRefused(ENOSPC), "", true},
    };
    for (const Case& c : cases) {
        EmptyFolder(folder.Root());
        if (c.stored) WriteStoredFile(Stored("777"));
        struct stat before {};
        ASSERT_EQ(::stat(Name, &before) == 0, c.stored) << c.what;
        const ChildRun save = RunInChild([&c] {
            if (!c.set()) return 125;
            return SaveSaying("4321");
        });
        ASSERT_NE(save.result, 125) << c.what << ": the child could not be set up";
        EXPECT_EQ(save.result, c.said.empty() ? 0 : 1) << c.what << ": " << save.said;
        EXPECT_EQ(save.said, c.said) << c.what;
        if (!c.said.empty() && !c.stored) {
            EXPECT_EQ(Holds(folder.Root()), Names{}) << c.what;
            continue;
        }
        EXPECT_EQ(StoredFile(), Stored(c.said.empty() ? "4321" : "777")) << c.what;
        struct stat after {};
        ASSERT_EQ(::stat(Name, &after), 0) << c.what;
        if (c.stored) {
            EXPECT_EQ(after.st_ino == before.st_ino, c.sameFile) << c.what;
        }
        EXPECT_EQ(Holds(folder.Root()), Names{"stored.dat"}) << c.what;
    }
}

// The names of the new files the save made beside "stored.dat".
Names TempFilesIn(const std::filesystem::path& root) {
    Names found;
    for (const std::string& name : Holds(root))
        if (name.rfind("stored.dat.tmp-", 0) == 0) found.push_back(name);
    return found;
}

// A save killed while its new file is brought to the disk leaves no file with a name where the file
// system makes unnamed files; where it does not, the next save removes what the killed one left.
TEST_F(StoredFileTest, ASaveKilledHalfWayLeavesNoFileThatTheNextSaveKeeps) {
    struct Case {
        const char* what;
        bool asPlayer;        // run by the player, who may not link a descriptor itself; else as root
        bool unnamedRefused;  // the file system makes no unnamed file
        size_t leftByKill;
    };
    const Case cases[] = {
        {"as root", false, false, 0},
        {"as a player", true, false, 0},
        {"on a file system without unnamed files", false, true, 1},
        {"as a player on a file system without unnamed files", true, true, 1},
    };
    for (const Case& c : cases) {
        EmptyFolder(folder.Root());
        WriteStoredFile(Stored("777"));
        for (const int value : {4321, 5678}) {
            const bool killed = value == 4321;
            const ChildRun save = RunInChild([this, &c, killed, value] {
                if (c.asPlayer && !BecomePlayer(folder.Root())) return 125;
                std::vector<CallRule> rules;
                if (killed) rules.push_back({SYS_fsync, SECCOMP_RET_KILL_PROCESS});
                if (c.unnamedRefused) rules.push_back(NoUnnamedFiles);
                if (!rules.empty() && !FilterCalls(rules)) return 125;
                return SaveSaying(std::to_string(value));
            });
            ASSERT_NE(save.result, 125) << c.what << ": the child could not be set up";
            if (killed) {
                EXPECT_FALSE(save.finished) << c.what << ": the save was not killed";
                EXPECT_EQ(StoredFile(), Stored("777")) << c.what;
                EXPECT_EQ(TempFilesIn(folder.Root()).size(), c.leftByKill) << c.what << ": after the kill";
            } else {
                EXPECT_EQ(save.result, 0) << c.what << ": " << save.said;
                EXPECT_EQ(StoredFile(), Stored("5678")) << c.what;
                EXPECT_EQ(Holds(folder.Root()), Names{"stored.dat"}) << c.what << ": after the next save";
            }
        }
    }
}

// What the next save removes is the service's own: a regular file of the user running it, named as
// the service names its new files ("stored.dat.tmp-" and 8 letters or digits), that no save under way holds
// locked. Anything else stays.
TEST_F(StoredFileTest, TheSaveRemovesOnlyTheNewFilesAKilledSaveLeft) {
    namespace fs = std::filesystem;
    enum class Kind { File, Folder, Link, Fifo };
    struct Case {
        const char* name;
        Kind kind;
        bool others;  // another user's
        bool removed;
        bool locked = false;  // a save under way holds it, as it holds its new file until the rename
    };
    std::vector<Case> cases = {
        {"stored.dat.tmp-Ab3dE6g8", Kind::File, false, true},
        {"stored.dat.tmp-UnderWay", Kind::File, false, false, true},
        {"stored.dat.tmp-00000000", Kind::File, false, true},
        {"stored.dat.tmp-zzzzzzzz", Kind::File, true, false},
        {"stored.dat.tmp-Folder01", Kind::Folder, false, false},
        {"stored.dat.tmp-LinkLink", Kind::Link, false, false},
        {"stored.dat.tmp-FifoFifo", Kind::Fifo, false, false},
    };
    // The user's own files under names the service does not give its new files.
    for (const char* name : {"stored.dat.tmp-Ab3dE6g", "stored.dat.tmp-Ab3dE6g89", "stored.dat.tmp-Ab3dE6g_",
                             "stored.dat.tmp-Ab3d.6g8", "stored.dat.tmp", "best.dat.tmp-Ab3dE6g8", "xstored.dat.tmp-Ab3dE6g8"})
        cases.push_back({name, Kind::File, false, false});
    const bool root = ::geteuid() == 0;
    WriteStoredFile(Stored("777"));
    testsupport::WriteFile(folder.Path("victim.dat"), Stored("555"));
    std::vector<int> locks;
    for (const Case& c : cases) {
        if (c.others && !root) continue;  // only root can make another user's file
        const std::string path = folder.Path(c.name);
        switch (c.kind) {
            case Kind::File: testsupport::WriteFile(path, Bytes("the user's own")); break;
            case Kind::Folder: fs::create_directory(path); break;
            case Kind::Link: fs::create_symlink("victim.dat", path); break;
            case Kind::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0); break;
        }
        if (c.others) GiveTo(path, PlayerId);
        if (c.locked) {
            locks.push_back(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
            ASSERT_EQ(::flock(locks.back(), LOCK_EX), 0) << c.name << ": " << std::strerror(errno);
        }
    }
    EXPECT_FALSE(Save("4321").failed);
    for (const int lock : locks) ::close(lock);
    EXPECT_EQ(StoredFile(), Stored("4321"));
    EXPECT_EQ(ReadBytes(folder.Path("victim.dat")), Stored("555"));
    for (const Case& c : cases) {
        if (c.others && !root) continue;
        struct stat st {};
        EXPECT_EQ(::lstat(folder.Path(c.name).c_str(), &st) != 0, c.removed) << c.name;
    }
}

// Another program writing beside a save in the same folder, at a chosen call of the save: one that
// replaces "stored.dat" as editors do (its new file renamed over the name, no lock taken: a save
// cannot wait for it), while the save renames its new file over "stored.dat", or when the save locks
// its new file (after its look at the stored file, so that the name then holds a file the save did
// not check); one that removes "stored.dat" when the save locks its new file (after the save read
// it under its lock); or, when the save locks its new file, another save's cleanup, which has taken
// the file for a killed save's leftover just before, removed it, and let go of it or still holds it.
enum class OtherWrite { None, ReplaceAtRename, ReplaceAtLock, RemoveAtLock, CleanupLetGoAtLock, CleanupHoldsAtLock };
OtherWrite OtherWriteAt = OtherWrite::None;
int OtherWriteStatus = -1;  // 0 it did its part, 1 it failed, -1 it never came

// The lock another program's save holds on the file (an open file description's lock, as a save
// takes it), or -1.
int LockKeeper = -1;

bool LockWhole(int fd) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return ::syscall(SYS_fcntl, fd, F_OFD_SETLK, &whole) == 0;
}

// Puts the other program's file ("5678") at the name. Where it is put locked, as another save puts
// its file in place, the lock is held on through LockKeeper, which lets go of the one it held before.
void ReplaceAsAnotherProgram(bool locked = false) {
    OtherWriteAt = OtherWrite::None;
    const std::vector<uint8_t> bytes = Stored("5678");
    const int fd = ::open("stored.dat.other", O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    const bool written = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                         (!locked || LockWhole(fd));
    OtherWriteStatus = written && ::syscall(SYS_renameat2, AT_FDCWD, "stored.dat.other", AT_FDCWD, Name, 0) == 0 ? 0 : 1;
    if (!locked || OtherWriteStatus != 0) {
        if (fd >= 0) ::close(fd);
        return;
    }
    if (LockKeeper >= 0) ::close(LockKeeper);
    LockKeeper = fd;
}

void RemoveAsAnotherProgram() {
    OtherWriteAt = OtherWrite::None;
    OtherWriteStatus = ::unlink(Name) == 0 ? 0 : 1;
}

int LockWithCleanupBefore(int fd, int how) {
    const bool letGo = OtherWriteAt == OtherWrite::CleanupLetGoAtLock;
    OtherWriteAt = OtherWrite::None;
    char self[64], name[PATH_MAX] = {};
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    const int cleanup = ::readlink(self, name, sizeof name - 1) > 0 ? ::open(name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC) : -1;
    const bool removed = cleanup >= 0 && ::syscall(SYS_flock, cleanup, LOCK_EX | LOCK_NB) == 0 && ::unlink(name) == 0;
    OtherWriteStatus = removed ? 0 : 1;
    if (letGo) ::close(cleanup);
    const int result = static_cast<int>(::syscall(SYS_flock, fd, how));
    if (!letGo) ::close(cleanup);
    return result;
}

// Another program's change to "stored.dat" while an update waits for the file's lock, which a save
// of that program's holds (LockKeeper): the file removed, or another renamed over it
// ("stored.dat.other", made beforehand). It is made at the update's first ask for the lock that
// finds it taken, and the lock is then let go, so that the update's next ask takes it.
// OtherWriteStatus says how it went.
enum class WhileLockWaited { None, Remove, RenameOver };
WhileLockWaited ChangeWhileLockWaited = WhileLockWaited::None;

void ChangeAsAnotherProgram() {
    const WhileLockWaited change = ChangeWhileLockWaited;
    ChangeWhileLockWaited = WhileLockWaited::None;
    const bool changed =
        change == WhileLockWaited::Remove ? ::unlink(Name) == 0 : ::rename("stored.dat.other", Name) == 0;
    const bool letGo = ::close(LockKeeper) == 0;
    LockKeeper = -1;
    OtherWriteStatus = changed && letGo ? 0 : 1;
}

// Another program that changes "stored.dat" at every start of a save, ChangesLeft times, then leaves
// it as it is and lets go of any lock it holds on it, so that a save that never stopped starting
// over would end all the same. As the save locks its new file, it renames another file over the
// name (Replace); or it removes the file where there is one and puts one there where there is none,
// in turn (RemoveOrPut). Or it puts one there where there is none as the save locks its new file,
// locked as another save holds it, and removes it while the save waits for that lock, letting go of
// it (RemoveWhileLockWaitedOrPutLocked): the save then holds the lock of a file the name has lost.
enum class EveryStart { None, Replace, RemoveOrPut, RemoveWhileLockWaitedOrPutLocked };
EveryStart ChangeAtEveryStart = EveryStart::None;
int ChangesLeft = 0;

void ChangeAsTheNewFileIsLocked() {
    if (ChangesLeft == 0) return;
    --ChangesLeft;
    struct stat st {};
    if (ChangeAtEveryStart == EveryStart::RemoveOrPut && ::lstat(Name, &st) == 0) {
        if (::unlink(Name) != 0) OtherWriteStatus = 1;
        return;
    }
    ReplaceAsAnotherProgram(ChangeAtEveryStart == EveryStart::RemoveWhileLockWaitedOrPutLocked);
    if (OtherWriteStatus != 0) ChangesLeft = 0;
}

void ChangeAsTheLockIsWaitedFor() {
    if (ChangesLeft > 0) {
        --ChangesLeft;
        if (::unlink(Name) != 0) OtherWriteStatus = 1;
    }
    ::close(LockKeeper);
    LockKeeper = -1;
}

// A clock the test moves, for a save's wait for a lock: where it is set (in nanoseconds), the
// monotonic clock reads it, and a pause moves it on by the time asked for at once instead of
// waiting, so that a save's wait is counted exactly, however busy the machine.
long long FakeMonotonicNs = -1;
constexpr long long NsPerMs = 1'000'000;

// Another program that keeps the file locked and, each time a save has waited PutLockedEveryMs on
// the test's clock for it since the last, puts another file at the name, locked too, letting go of
// the one the save waits for. Each change is counted.
long long PutLockedEveryMs = 0;
long long LastPutLockedMs = 0;
int PutLockedCount = 0;

void PutLockedAfterAWhile() {
    const long long now = FakeMonotonicNs / NsPerMs;
    if (now - LastPutLockedMs < PutLockedEveryMs) return;
    LastPutLockedMs = now;
    ReplaceAsAnotherProgram(true);
    ++PutLockedCount;
}

// What the other programs above do as a save asks for the file's lock and finds it taken.
void AsTheLockIsWaitedFor() {
    if (ChangeWhileLockWaited != WhileLockWaited::None) ChangeAsAnotherProgram();
    if (ChangeAtEveryStart == EveryStart::RemoveWhileLockWaitedOrPutLocked) ChangeAsTheLockIsWaitedFor();
    if (PutLockedEveryMs > 0) PutLockedAfterAWhile();
}

}  // namespace

extern "C" int fcntl(int fd, int command, ...) {
    va_list rest;
    va_start(rest, command);
    void* argument = va_arg(rest, void*);  // as the C library takes it, whatever the command
    va_end(rest);
    const int result = static_cast<int>(::syscall(SYS_fcntl, fd, command, argument));
    if (result != 0 && command == F_OFD_SETLK && (errno == EAGAIN || errno == EACCES)) {
        const int error = errno;
        AsTheLockIsWaitedFor();
        errno = error;
    }
    return result;
}

extern "C" int clock_gettime(clockid_t clock, struct timespec* now) noexcept {
    if (FakeMonotonicNs < 0 || clock != CLOCK_MONOTONIC) return static_cast<int>(::syscall(SYS_clock_gettime, clock, now));
    now->tv_sec = static_cast<time_t>(FakeMonotonicNs / 1'000'000'000);
    now->tv_nsec = static_cast<long>(FakeMonotonicNs % 1'000'000'000);
    return 0;
}

extern "C" int nanosleep(const struct timespec* pause, struct timespec* left) {
    if (FakeMonotonicNs < 0) return static_cast<int>(::syscall(SYS_nanosleep, pause, left));
    FakeMonotonicNs += static_cast<long long>(pause->tv_sec) * 1'000'000'000 + pause->tv_nsec;
    return 0;
}

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
    if (OtherWriteAt == OtherWrite::ReplaceAtRename) ReplaceAsAnotherProgram();
    return static_cast<int>(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, 0));
}

extern "C" int flock(int fd, int how) noexcept {
    if (ChangeAtEveryStart != EveryStart::None) ChangeAsTheNewFileIsLocked();
    if (OtherWriteAt == OtherWrite::ReplaceAtLock) ReplaceAsAnotherProgram();
    if (OtherWriteAt == OtherWrite::RemoveAtLock) RemoveAsAnotherProgram();
    if (OtherWriteAt == OtherWrite::CleanupLetGoAtLock || OtherWriteAt == OtherWrite::CleanupHoldsAtLock)
        return LockWithCleanupBefore(fd, how);
    return static_cast<int>(::syscall(SYS_flock, fd, how));
}

namespace {

// The bytes an update leaves where it reads what: the higher of the stored number and its own, as a
// hi-score's save keeps it.
plat::StoredFileSave UpdateToTheHigher(int own) {
    return plat::UpdateStoredFile(Name, 255, [own](std::optional<std::string_view> stored) {
        const int higher = stored ? std::max(own, std::atoi(std::string(*stored).c_str())) : own;
        const std::vector<uint8_t> bytes = Stored(std::to_string(higher));
        return std::string(bytes.begin(), bytes.end());
    });
}

// A save while another program writes beside it in one folder: neither takes the other's new file
// for a killed save's leftover, and both succeed. A file another program put in place after the
// save looked at the name is not replaced unseen: the save starts over from the name, and an update
// reads that file. One it renames over the name while the save renames its own is replaced: the
// save renames last. A file it removed after the save read it is not made again from what it held:
// the save starts over and finds none. A new file that a cleanup took before it could be locked is
// given up for another.
TEST_F(StoredFileTest, AnotherWriteBesideASaveIsNotReplacedUnseen) {
    struct Case {
        const char* what;
        OtherWrite other;
        bool unnamedRefused;  // the file system makes no unnamed file
        bool storedBefore = true;  // "stored.dat" is there when the saves begin
        bool update = false;       // the save keeps the higher of 4321 and what it reads
        const char* left = "4321";
    };
    const Case cases[] = {
        {"another program's replace while this one renames", OtherWrite::ReplaceAtRename, false},
        {"another program's replace while this one renames, without unnamed files", OtherWrite::ReplaceAtRename, true},
        {"another program's replace after this one looked at the stored file", OtherWrite::ReplaceAtLock, false},
        {"another program's replace after this one looked at the stored file, without unnamed files",
         OtherWrite::ReplaceAtLock, true},
        {"another program's first file after this one found no stored file", OtherWrite::ReplaceAtLock, false, false},
        {"another program's first file after this one found no stored file, without unnamed files",
         OtherWrite::ReplaceAtLock, true, false},
        {"an update, another program's replace after it read the stored file", OtherWrite::ReplaceAtLock, false, true,
         true, "5678"},
        {"an update, another program's replace after it read the stored file, without unnamed files",
         OtherWrite::ReplaceAtLock, true, true, true, "5678"},
        {"an update, another program's first file after it found no stored file", OtherWrite::ReplaceAtLock, false,
         false, true, "5678"},
        {"an update, the stored file removed by another program after it read it", OtherWrite::RemoveAtLock, false,
         true, true},
        {"the stored file removed by another program after this one read it, without unnamed files",
         OtherWrite::RemoveAtLock, true},
        {"a cleanup that removed the new file before its lock", OtherWrite::CleanupLetGoAtLock, true},
        {"a cleanup that holds the new file at its lock", OtherWrite::CleanupHoldsAtLock, true},
    };
    for (const Case& c : cases) {
        EmptyFolder(folder.Root());
        if (c.storedBefore) WriteStoredFile(Stored("777"));
        // This save's result, and ten times the other's: 1 when it failed, 2 when it never came.
        const ChildRun save = RunInChild([&c] {
            if (c.unnamedRefused && !FilterCalls({NoUnnamedFiles})) return 125;
            OtherWriteAt = c.other;
            const plat::StoredFileSave saved = c.update ? UpdateToTheHigher(4321) : Save("4321");
            if (saved.failed) std::fprintf(stderr, "%s", Refused(saved.path, saved.reason).c_str());
            return 10 * (OtherWriteStatus < 0 ? 2 : OtherWriteStatus) + (saved.failed ? 1 : 0);
        });
        ASSERT_NE(save.result, 125) << c.what << ": the calls could not be filtered";
        ASSERT_TRUE(save.finished) << c.what;
        EXPECT_EQ(save.result / 10, 0) << c.what << ": the other " << (save.result / 10 == 2 ? "never came" : "failed");
        EXPECT_EQ(save.result % 10, 0) << c.what << ": this save failed";
        EXPECT_EQ(save.said, "") << c.what;
        EXPECT_EQ(StoredFile(), Stored(c.left)) << c.what;
        EXPECT_EQ(Holds(folder.Root()), Names{"stored.dat"}) << c.what;
    }
}

// Updates at once in one folder, from programs of their own that each add one to the number they
// read, all started by the same word, round after round: the read and the replace of one are never
// split by another's, so none is lost, and none fails for waiting. With no file at first the first
// round's updates meet at the rename, where all but one find another's file and start over to read
// it.
TEST_F(StoredFileTest, UpdatesAtOnceNeverLoseOneAnothersNumbers) {
    struct Case {
        const char* what;
        bool unnamedRefused;
        bool storedBefore;
    };
    const Case cases[] = {
        {"from no file", false, false},
        {"from a stored file, without unnamed files", true, true},
    };
    constexpr int Programs = 6, Rounds = 12;
    for (const Case& c : cases) {
        EmptyFolder(folder.Root());
        if (c.storedBefore) WriteStoredFile(Stored("0"));
        for (int round = 1; round <= Rounds; ++round) {
            int go[2];
            ASSERT_EQ(::pipe(go), 0);
            std::vector<pid_t> programs;
            for (int i = 0; i < Programs; ++i) {
                const pid_t program = ::fork();
                if (program == 0) {
                    ::close(go[1]);
                    char word;
                    if (::read(go[0], &word, 1) != 0) ::_exit(126);
                    if (c.unnamedRefused && !FilterCalls({NoUnnamedFiles})) ::_exit(125);
                    ::_exit(plat::UpdateStoredFile(Name, 255, [](std::optional<std::string_view> stored) {
                                const int next = (stored ? std::atoi(std::string(*stored).c_str()) : 0) + 1;
                                const std::vector<uint8_t> bytes = Stored(std::to_string(next));
                                return std::string(bytes.begin(), bytes.end());
                            }).failed);
                }
                ASSERT_GT(program, 0);
                programs.push_back(program);
            }
            ::close(go[0]);
            ::close(go[1]);  // the word: the read ends for all at once
            for (const pid_t program : programs) {
                int status = 0;
                ASSERT_EQ(::waitpid(program, &status, 0), program) << c.what;
                ASSERT_TRUE(WIFEXITED(status)) << c.what;
                ASSERT_NE(WEXITSTATUS(status), 125) << c.what << ": the calls could not be filtered";
                EXPECT_EQ(WEXITSTATUS(status), 0) << c.what << ", round " << round << ": an update failed";
            }
            ASSERT_EQ(StoredFile(), Stored(std::to_string(Programs * round))) << c.what << ", round " << round;
        }
        EXPECT_EQ(Holds(folder.Root()), Names{"stored.dat"}) << c.what;
    }
}

// A name that another program changes at every start of a save does not keep the save starting
// over for ever: the save outlasts 15 changes, and the 16th fails it, said as what that change did
// to the file. The other program neither takes the lock nor waits for it, as an editor or a script
// would not; or it holds the lock of the file it puts there, as another save would, and removes the
// file while the save waits for that lock, so that the save's look after its wait finds it gone.
// Make is called once a start at most.
TEST_F(StoredFileTest, ASaveOutlastsFifteenChangesOfItsNameAndFailsAtTheSixteenth) {
    constexpr const char* Removed = "it was removed during the save";
    constexpr const char* PutInPlace = "another file was put in its place during the save";
    struct Case {
        const char* what;
        EveryStart change;
        bool storedBefore;
        const char* lastChange;  // what the 16th change did to the file, as the failed save says it
    };
    const Case cases[] = {
        {.what = "another file renamed over it at every start",
         .change = EveryStart::Replace,
         .storedBefore = true,
         .lastChange = PutInPlace},
        {.what = "removed and put back in turn, from a stored file",
         .change = EveryStart::RemoveOrPut,
         .storedBefore = true,
         .lastChange = PutInPlace},
        {.what = "put there and removed in turn, from no file",
         .change = EveryStart::RemoveOrPut,
         .storedBefore = false,
         .lastChange = Removed},
        {.what = "put there locked, and removed while the save waits for the lock, in turn, from no file",
         .change = EveryStart::RemoveWhileLockWaitedOrPutLocked,
         .storedBefore = false,
         .lastChange = Removed},
    };
    constexpr int OtherFailed = 255;
    for (const Case& c : cases) {
        for (const int changes : {15, 16}) {
            const std::string what = std::string(c.what) + ", " + std::to_string(changes) + " changes";
            EmptyFolder(folder.Root());
            if (c.storedBefore) WriteStoredFile(Stored("777"));
            // The calls of make.
            const ChildRun save = RunInChild([&c, changes] {
                ChangeAtEveryStart = c.change;
                ChangesLeft = changes;
                int calls = 0;
                const plat::StoredFileSave saved =
                    plat::UpdateStoredFile(Name, 255, [&calls](std::optional<std::string_view>) {
                        ++calls;
                        const std::vector<uint8_t> bytes = Stored("4321");
                        return std::string(bytes.begin(), bytes.end());
                    });
                if (OtherWriteStatus == 1) return OtherFailed;
                if (saved.failed) std::fprintf(stderr, "%s", Refused(saved.path, saved.reason).c_str());
                if (ChangesLeft != 0) std::fprintf(stderr, "the save ended before %d more changes\n", ChangesLeft);
                return calls;
            });
            ASSERT_TRUE(save.finished) << what << ": the save did not end";
            ASSERT_NE(save.result, OtherFailed) << what << ": the other program failed";
            EXPECT_LE(save.result, 16) << what << ": make was called " << save.result << " times";
            if (changes == 15) {
                EXPECT_EQ(save.said, "") << what;
                EXPECT_EQ(StoredFile(), Stored("4321")) << what;
                EXPECT_EQ(Holds(folder.Root()), Names{"stored.dat"}) << what;
                continue;
            }
            EXPECT_EQ(save.said, Refused("stored.dat", c.lastChange)) << what;
            if (c.lastChange == Removed) {
                EXPECT_EQ(Holds(folder.Root()), Names{}) << what;
            } else {
                EXPECT_EQ(StoredFile(), Stored("5678")) << what << ": the other program's file is not left as it put it";
                EXPECT_EQ(Holds(folder.Root()), Names{"stored.dat"}) << what;
            }
        }
    }
}

// The wait for another's lock is one for the whole update, not one for each of its starts. Another
// program keeps the file locked and, at every 3 s of the update's wait, puts another file at the
// name, locked too, letting go of the one the update waited for: the update starts over each time,
// and yet gives up 5 s after it began, said as a lock kept, where a wait of 5 s at each start would
// have it wait through 16 starts. The update's clock is the test's, moved on by its pauses, so that
// its wait is counted exactly however busy the machine.
TEST_F(StoredFileTest, TheWaitForALockIsOneForTheWholeUpdateNotOneForEachStart) {
    WriteStoredFile(Stored("777"));
    const ChildRun update = RunInChild([] {
        LockKeeper = ::open(Name, O_RDWR | O_CLOEXEC);
        if (LockKeeper < 0 || !LockWhole(LockKeeper)) return 125;
        constexpr long long BeganMs = 1'000'000;
        FakeMonotonicNs = BeganMs * NsPerMs;
        LastPutLockedMs = BeganMs;
        PutLockedEveryMs = 3000;
        const plat::StoredFileSave save = UpdateToTheHigher(4321);
        if (save.failed) std::fprintf(stderr, "%s", Refused(save.path, save.reason).c_str());
        std::fprintf(stderr, "waited %lld s; files the other program put in place: %d\n",
                     (FakeMonotonicNs / NsPerMs - BeganMs) / 1000, PutLockedCount);
        return OtherWriteStatus == 1 ? 1 : 0;
    });
    ASSERT_NE(update.result, 125) << "the lock could not be taken";
    ASSERT_TRUE(update.finished) << "the update did not end";
    EXPECT_EQ(update.result, 0) << "the other program failed";
    EXPECT_EQ(update.said,
              Refused("stored.dat", "another program kept it locked") + "waited 5 s; files the other program put in place: 1\n");
    EXPECT_EQ(StoredFile(), Stored("5678"));
    EXPECT_EQ(Holds(folder.Root()), Names{"stored.dat"});
}

// An update waits for another's lock on the file, but not for ever: anyone who may open a file may
// lock it, and a save at the quit is not held up by a program that keeps it. The file is left as
// it is and the update fails, saying why.
TEST_F(StoredFileTest, AnUpdateDoesNotWaitForEverForALockAnotherKeeps) {
    WriteStoredFile(Stored("777"));
    const int keeper = ::open(Name, O_RDONLY | O_CLOEXEC);
    ASSERT_GE(keeper, 0);
    struct flock whole {};
    whole.l_type = F_RDLCK;  // as much as a reader of the file can take
    whole.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(keeper, F_OFD_SETLK, &whole), 0) << std::strerror(errno);
    const ChildRun update = RunInChild([] {
        const plat::StoredFileSave save = UpdateToTheHigher(4321);
        if (save.failed) std::fprintf(stderr, "%s", Refused(save.path, save.reason).c_str());
        return save.failed ? 1 : 0;
    });
    ::close(keeper);
    EXPECT_TRUE(update.finished) << "the update did not end";
    EXPECT_EQ(update.result, 1);
    EXPECT_EQ(update.said, Refused("stored.dat", "another program kept it locked"));
    EXPECT_EQ(StoredFile(), Stored("777"));
    EXPECT_EQ(Holds(folder.Root()), Names{"stored.dat"});
}

// An update that had to wait for another save's lock on the file, while another program removed the
// file or renamed another over it: once it holds the lock, the file it locked is no longer the one
// at the name, and it starts over from the name. So it neither fails for want of the file it holds
// (its rename would find none to replace) nor, where the folder takes no new file and it writes in
// place, writes into the file that has lost its name and says it saved while the name holds the
// other program's number. The file it waited for holds more than the update's own number: kept
// from there, it would be left. The full folder refuses the new file, opened for writing only,
// where the file itself is opened (or made, in place) for reading and writing.
TEST_F(StoredFileTest, AnUpdateThatWaitedForTheLockReadsWhatTheNameHoldsThen) {
    struct Case {
        const char* what;
        WhileLockWaited change;
        bool fullFolder;  // the folder takes no new file: the update writes in place
    };
    const Case cases[] = {
        {"the file removed", WhileLockWaited::Remove, false},
        {"the file removed, in a full folder", WhileLockWaited::Remove, true},
        {"another file renamed over it", WhileLockWaited::RenameOver, false},
        {"another file renamed over it, in a full folder", WhileLockWaited::RenameOver, true},
    };
    for (const Case& c : cases) {
        EmptyFolder(folder.Root());
        WriteStoredFile(Stored("9999"));
        struct stat other {};
        if (c.change == WhileLockWaited::RenameOver) {
            testsupport::WriteFile(folder.Path("stored.dat.other"), Stored("100"));
            ASSERT_EQ(::stat("stored.dat.other", &other), 0) << c.what;
        }
        // The update's result, and ten times the other program's: 1 when it failed, 2 when it never
        // came (the update never waited).
        const ChildRun update = RunInChild([&c] {
            LockKeeper = ::open(Name, O_RDWR | O_CLOEXEC);
            if (LockKeeper < 0 || !LockWhole(LockKeeper)) return 125;
            if (c.fullFolder && !FilterCalls({{SYS_openat, SECCOMP_RET_ERRNO | ENOSPC, 2, O_WRONLY}})) return 125;
            ChangeWhileLockWaited = c.change;
            const plat::StoredFileSave save = UpdateToTheHigher(4321);
            if (save.failed) std::fprintf(stderr, "%s", Refused(save.path, save.reason).c_str());
            return 10 * (OtherWriteStatus < 0 ? 2 : OtherWriteStatus) + (save.failed ? 1 : 0);
        });
        ASSERT_NE(update.result, 125) << c.what << ": the child could not be set up";
        ASSERT_TRUE(update.finished) << c.what;
        EXPECT_EQ(update.result / 10, 0) << c.what << ": the other " << (update.result / 10 == 2 ? "never came" : "failed");
        EXPECT_EQ(update.result % 10, 0) << c.what << ": the update failed";
        EXPECT_EQ(update.said, "") << c.what;
        EXPECT_EQ(StoredFile(), Stored("4321")) << c.what;
        EXPECT_EQ(Holds(folder.Root()), Names{"stored.dat"}) << c.what;
        struct stat after {};
        if (c.change == WhileLockWaited::RenameOver && ::stat(Name, &after) == 0) {
            EXPECT_EQ(after.st_ino == other.st_ino, c.fullFolder) << c.what << ": written in place only in a full folder";
        }
    }
}

// An update reads the file before it replaces it: one there that it cannot read is left as it is,
// said as the read would say it, and make is never asked. The player's own read-only file is left
// without a word, unasked too. The update runs as the player, whom permissions stop.
TEST_F(StoredFileTest, AnUpdateLeavesAFileItCannotReadAsItIs) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        fs::perms mode;
        const char* reason;  // empty: no failure
    };
    const Case cases[] = {
        {"the player's own file made write-only", fs::perms::owner_write, "Permission denied"},
        {"the player's own file made read-only", fs::perms::owner_read, ""},
        {"the player's own file, neither readable nor writable: read-only all the same", fs::perms::none, ""},
    };
    for (const Case& c : cases) {
        EmptyFolder(folder.Root());
        WriteStoredFile(Stored("777"));
        fs::permissions(folder.Path(Name), c.mode);
        const ChildRun update = RunInChild([] {
            if (!BecomePlayer(std::filesystem::current_path())) return 125;
            bool asked = false;
            const plat::StoredFileSave save = plat::UpdateStoredFile(Name, 255, [&](std::optional<std::string_view>) {
                asked = true;
                return std::string("4321");
            });
            if (save.failed) std::fprintf(stderr, "%s", Refused(save.path, save.reason).c_str());
            return (save.failed ? 1 : 0) + (asked ? 2 : 0);
        });
        ASSERT_NE(update.result, 125) << c.what << ": the child could not become the player";
        EXPECT_EQ(update.result, *c.reason ? 1 : 0) << c.what << ": 1 failed, 2 make was asked";
        EXPECT_EQ(update.said, *c.reason ? Refused("stored.dat", c.reason) : "") << c.what;
        fs::permissions(folder.Path(Name), fs::perms::owner_all);
        EXPECT_EQ(StoredFile(), Stored("777")) << c.what;
        EXPECT_EQ(Holds(folder.Root()), Names{"stored.dat"}) << c.what;
    }
}

// ---- Reading -------------------------------------------------------------------------------------

// What a read comes to, for each kind of thing at the name: its bytes; nothing there, which is no
// failure (a save may make the file); or something there that was not read, said as the failed
// replace it stands for, since the caller must not replace it unseen. The read runs as the player,
// whom permissions stop; another user's link takes root to make.
TEST_F(StoredFileTest, AReadSaysWhatItFoundAtTheName) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void()> plant;
        std::string found;  // the number read, or "" for no bytes
        std::string refused = "";  // what the failure says, as Refused writes it; empty: none
        bool othersLink = false;
    };
    const auto store = [&](const std::string& name) { testsupport::WriteFile(folder.Path(name), Stored("77")); };
    const auto link = [&](const std::string& text) { fs::create_symlink(text, folder.Path(Name)); };
    const std::vector<Case> cases = {
        {"a file", [&] { store(Name); }, "77"},
        {"nothing at the name", [] {}, ""},
        {"the player's own link to nothing", [&] { link("missing.dat"); }, ""},
        {"the player's own link to a file", [&] {
             store("kept.dat");
             link("kept.dat");
         }, "77"},
        {"a file the player may not read",
         [&] {
             store(Name);
             fs::permissions(folder.Path(Name), fs::perms::owner_write);
         },
         "", Refused("stored.dat", "Permission denied")},
        {"a folder", [&] { fs::create_directory(folder.Path(Name)); }, "", Refused("stored.dat", "not a regular file")},
        {"a FIFO", [&] { ::mkfifo(folder.Path(Name).c_str(), 0666); }, "", Refused("stored.dat", "not a regular file")},
        {"another user's link to a file",
         [&] {
             store("kept.dat");
             link("kept.dat");
             GiveTo(folder.Path(Name), OtherPlayerId);
         },
         "", Refused("stored.dat", "another user's link"), true},
        {"a link ending in a slash to nothing", [&] { link("missing/"); }, "", Refused("stored.dat", "Is a directory")},
        {"a link ending in a slash to a file", [&] {
             store("kept.dat");
             link("kept.dat/");
         }, "",
         Refused("stored.dat", "Not a directory")},
    };
    for (const Case& c : cases) {
        if (c.othersLink && ::geteuid() != 0) continue;  // only root can make another user's link
        EmptyFolder(folder.Root());
        c.plant();
        if (::geteuid() == 0) {  // the player's folder, and all in it but another user's link
            for (const auto& entry : fs::directory_iterator(folder.Root()))
                if (!(c.othersLink && entry.path().filename() == Name)) GiveTo(entry.path(), PlayerId);
            GiveTo(folder.Root(), PlayerId);
        }
        const Names held = Holds(folder.Root());
        const ChildRun read = RunInChild([] {
            if (!BecomeUser(::geteuid() == 0 ? PlayerId : ::geteuid())) return 125;
            char text[256] = {};
            const plat::StoredFileRead got = plat::ReadStoredFile(Name, text, sizeof text - 1);
            if (got.unread.failed) std::fprintf(stderr, "%s", Refused(got.unread.path, got.unread.reason).c_str());
            if (got.size && got.unread.failed) return 3;  // both: no such outcome
            return got.size ? (std::string(text) == "77" ? 0 : 2) : 1;
        });
        ASSERT_NE(read.result, 125) << c.what << ": the child could not become the player";
        EXPECT_TRUE(read.finished) << c.what << ": the read did not end";
        EXPECT_EQ(read.result, c.found.empty() ? 1 : 0) << c.what << ": 0 read 77, 1 read nothing, 2 read else";
        EXPECT_EQ(read.said, c.refused) << c.what;
        EXPECT_EQ(Holds(folder.Root()), held) << c.what;
    }
    ASSERT_EQ(::chmod(folder.Root().c_str(), 0755), 0);
}

// The access list as the kernel keeps it in the "system.posix_acl_access" and
// "system.posix_acl_default" attributes: a version, then entries of a kind, rights and an id,
// sorted by kind.
struct AccessEntry {
    uint16_t kind, rights;
    uint32_t id;
};
std::string AccessList(std::initializer_list<AccessEntry> entries) {
    std::string bytes;
    const auto put = [&](uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
    };
    put(2, 4);
    for (const AccessEntry& e : entries) {
        put(e.kind, 2);
        put(e.rights, 2);
        put(e.id, 4);
    }
    return bytes;
}
constexpr uint16_t OwnerEntry = 0x01, UserEntry = 0x02, GroupEntry = 0x04, MaskEntry = 0x10, OthersEntry = 0x20;
constexpr uint32_t NoId = 0xFFFFFFFF;
constexpr const char* AccessAttribute = "system.posix_acl_access";
constexpr const char* DefaultAttribute = "system.posix_acl_default";

// A folder's default list that gives its new files to the player to write too, and to the group
// and everyone else to read.
std::string FolderDefaultList() {
    return AccessList({{OwnerEntry, 7, NoId},
                       {UserEntry, 6, PlayerId},
                       {GroupEntry, 5, NoId},
                       {MaskEntry, 7, NoId},
                       {OthersEntry, 5, NoId}});
}

// nullopt: the file has none.
std::optional<std::string> AccessListOf(const std::string& path) {
    char value[1024];
    const ssize_t size = ::getxattr(path.c_str(), AccessAttribute, value, sizeof value);
    if (size < 0) return std::nullopt;
    return std::string(value, static_cast<size_t>(size));
}

// A replaced file keeps its access list, and takes none its folder would give a new file: a mode 640
// file that lets one more user write comes back the same. A file saved for the first time takes the
// folder's, as any new file.
TEST_F(StoredFileTest, ASavedFileKeepsItsAccessList) {
    // Its owner reads and writes, one more user too; its group reads.
    const std::string oneMoreWriter = AccessList({{OwnerEntry, 6, NoId},
                                                  {UserEntry, 6, PlayerId},
                                                  {GroupEntry, 4, NoId},
                                                  {MaskEntry, 6, NoId},
                                                  {OthersEntry, 0, NoId}});
    const std::string folderDefault = FolderDefaultList();
    struct Case {
        const char* what;
        bool file;                         // a "stored.dat" of mode 640 is there
        std::optional<std::string> list;   // the file's
        bool folderDefault;                // the folder gives new files an access list
        bool listAfter;                    // the saved file has one (the one it had, or the folder's)
    };
    const Case cases[] = {
        {"a file that lets one more user write", true, oneMoreWriter, false, true},
        {"a file with none in a folder that gives one", true, std::nullopt, true, false},
        {"the first file in a folder that gives one", false, std::nullopt, true, true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(folder.Path("stored.dat"));
        ::removexattr(folder.Root().c_str(), DefaultAttribute);
        if (c.file) {
            WriteStoredFile(Stored("777"));
            ASSERT_EQ(::chmod("stored.dat", 0640), 0);
        }
        if (c.list && ::setxattr("stored.dat", AccessAttribute, c.list->data(), c.list->size(), 0) != 0)
            GTEST_SKIP() << "no access lists here: " << std::strerror(errno);
        if (c.folderDefault &&
            ::setxattr(folder.Root().c_str(), DefaultAttribute, folderDefault.data(), folderDefault.size(), 0) != 0)
            GTEST_SKIP() << "no access lists here: " << std::strerror(errno);
        struct stat before {};
        const bool existed = ::stat("stored.dat", &before) == 0;
        const std::optional<std::string> listBefore = AccessListOf("stored.dat");
        EXPECT_FALSE(Save("4321").failed) << c.what;
        EXPECT_EQ(StoredFile(), Stored("4321")) << c.what;
        const std::optional<std::string> listAfter = AccessListOf("stored.dat");
        EXPECT_EQ(listAfter.has_value(), c.listAfter) << c.what;
        if (existed) {
            EXPECT_EQ(listAfter, listBefore) << c.what;
            struct stat after {};
            ASSERT_EQ(::stat("stored.dat", &after), 0) << c.what;
            EXPECT_EQ(Octal(after.st_mode), Octal(before.st_mode)) << c.what;
        }
        EXPECT_EQ(Holds(folder.Root()), Names{"stored.dat"}) << c.what;
    }
    ::removexattr(folder.Root().c_str(), DefaultAttribute);
}

// The two ways a write comes up short after 3 bytes: a file-size limit, and a disk that fills.
struct ShortWrite {
    const char* what;
    bool limit;  // a file-size limit of 3 bytes; else a disk that fills after 3 bytes
    const char* reason;
};
constexpr ShortWrite kShortWrites[] = {
    {"a file-size limit of 3 bytes", true, "File too large"},
    {"a disk that fills after 3 bytes", false, "No space left on device"},
};

// In the child that saves: the next writes come up short as the case says.
void CutShortAfter3Bytes(const ShortWrite& c) {
    if (c.limit) {
        std::signal(SIGXFSZ, SIG_IGN);  // as the program's start-up does
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 3;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    } else {
        CutWritesAfter(3);
    }
}

// Where the save writes in place (here a folder the player cannot write), a write that would come up
// short is not begun, and one that comes up short all the same has the old bytes put back: the
// stored number is the old one or the new one, never the start of one over the rest of the other.
TEST_F(StoredFileTest, AWriteInPlaceThatComesUpShortLeavesTheOldNumber) {
    for (const ShortWrite& c : kShortWrites) {
        std::filesystem::remove(folder.Path("stored.dat"));
        WriteStoredFile(Stored("0700"));
        struct stat before {};
        ASSERT_EQ(::stat("stored.dat", &before), 0) << c.what;
        std::filesystem::permissions(folder.Root(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        const ChildRun save = RunInChild([this, &c] {
            if (!BecomePlayer(folder.Root())) return 125;
            CutShortAfter3Bytes(c);
            return SaveSaying("7000");
        });
        std::filesystem::permissions(folder.Root(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        ASSERT_NE(save.result, 125) << c.what << ": the child could not become the player";
        EXPECT_EQ(save.result, 1) << c.what;
        EXPECT_EQ(save.said, Refused("stored.dat", c.reason)) << c.what;
        EXPECT_EQ(StoredFile(), Stored("0700")) << c.what;
        struct stat after {};
        ASSERT_EQ(::stat("stored.dat", &after), 0) << c.what;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what << ": not in place";
        EXPECT_EQ(Holds(folder.Root()), Names{"stored.dat"}) << c.what;
    }
}

// ---- What the save never does -------------------------------------------------------------------

// A file with another name (a hard link) is never written in place: "stored.dat" may be a second
// name that someone gave a file of the player's elsewhere, and writing through it would write that
// file. Where the save would write in place it fails and says why, and both names keep their bytes.
// Where the file can be replaced, "stored.dat" alone takes the new file and the other name keeps the
// old one.
TEST_F(StoredFileTest, AFileWithMoreThanOneNameIsNeverWrittenInPlace) {
    enum class InPlace { FolderNotWritable, OwnerNotGiven, RenameRefused, No };
    struct Case {
        const char* what;
        InPlace because;
    };
    const Case cases[] = {
        {"a folder the player cannot write", InPlace::FolderNotWritable},
        {"root's file the player may write, whose owner the player cannot give", InPlace::OwnerNotGiven},
        {"a rename refused as across file systems", InPlace::RenameRefused},
        {"a file that can be replaced", InPlace::No},
    };
    const bool root = ::geteuid() == 0;
    for (const Case& c : cases) {
        if (c.because == InPlace::OwnerNotGiven && !root) continue;  // only root can make root's file
        EmptyFolder(folder.Root());
        std::filesystem::create_directory(folder.Path("other"));
        testsupport::WriteFile(folder.Path("other/notes"), Stored("777"));
        ASSERT_EQ(::link(folder.Path("other/notes").c_str(), folder.Path("stored.dat").c_str()), 0) << std::strerror(errno);
        if (c.because == InPlace::OwnerNotGiven) {
            ASSERT_EQ(::chmod("stored.dat", 0666), 0);
        }
        struct stat before {};
        ASSERT_EQ(::stat("stored.dat", &before), 0) << c.what;
        if (c.because == InPlace::FolderNotWritable)
            std::filesystem::permissions(folder.Root(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        const ChildRun save = RunInChild([this, &c] {
            switch (c.because) {
                case InPlace::FolderNotWritable:
                    if (!BecomePlayer(folder.Root())) return 125;
                    break;
                case InPlace::OwnerNotGiven:  // only the folder becomes the player's
                    if (::chown(folder.Root().c_str(), PlayerId, PlayerId) != 0 || !BecomeUser(PlayerId)) return 125;
                    break;
                case InPlace::RenameRefused:
                    if (!FilterCalls({{SYS_rename, SECCOMP_RET_ERRNO | EXDEV},
                                      {SYS_renameat, SECCOMP_RET_ERRNO | EXDEV},
                                      {SYS_renameat2, SECCOMP_RET_ERRNO | EXDEV}}))
                        return 125;
                    break;
                case InPlace::No: break;
            }
            return SaveSaying("4321");
        });
        std::filesystem::permissions(folder.Root(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        ASSERT_NE(save.result, 125) << c.what << ": the child could not be set up";
        const bool refused = c.because != InPlace::No;
        EXPECT_EQ(save.result, refused ? 1 : 0) << c.what << ": " << save.said;
        EXPECT_EQ(save.said, refused ? Refused("stored.dat", "a file with more than one name is not written in place") : "")
            << c.what;
        EXPECT_EQ(ReadBytes(folder.Path("other/notes")), Stored("777")) << c.what << ": written through its other name";
        EXPECT_EQ(StoredFile(), Stored(refused ? "777" : "4321")) << c.what;
        struct stat after {};
        ASSERT_EQ(::stat("stored.dat", &after), 0) << c.what;
        EXPECT_EQ(after.st_ino == before.st_ino, refused) << c.what;
        EXPECT_EQ(Holds(folder.Root()), (Names{"other", "other/notes", "stored.dat"})) << c.what;
    }
}

// The new file is the user's alone while it is filled, also where it has a name from the start (a
// file system without unnamed files), under umask 000 and in a folder whose default access list lets
// another user write: no one else can open it then and keep it open to write into the stored file
// later. Once it is whole it takes its final mode: the old file's, or what any new file of the user's
// gets there (0666 less the umask, or the folder's default list, read also where /proc is not
// there); where the folder's list cannot be read at all, it stays its user's alone rather than take
// what the umask alone would give.
TEST_F(StoredFileTest, TheNewFileIsTheUsersAloneUntilItIsWhole) {
    const std::string folderDefault = FolderDefaultList();
    enum class FolderList { Read, WithoutProc, Unreadable };
    struct Case {
        const char* what;
        std::optional<mode_t> old;  // the mode of a "stored.dat" there before; nullopt: none
        bool folderDefault;          // the folder gives new files the list above
        FolderList list = FolderList::Read;
    };
    const Case cases[] = {
        {"a first save", std::nullopt, false},
        {"a file of mode 0600", mode_t{0600}, false},
        {"a first save in a folder that lets another user write its new files", std::nullopt, true},
        {"the same without /proc", std::nullopt, true, FolderList::WithoutProc},
        {"the same where the folder's list cannot be read", std::nullopt, true, FolderList::Unreadable},
    };
    const bool root = ::geteuid() == 0;
    for (const Case& c : cases) {
        EmptyFolder(folder.Root());
        ::removexattr(folder.Root().c_str(), DefaultAttribute);
        if (c.old) {
            WriteStoredFile(Stored("777"));
            ASSERT_EQ(::chmod("stored.dat", *c.old), 0);
        }
        if (c.folderDefault &&
            ::setxattr(folder.Root().c_str(), DefaultAttribute, folderDefault.data(), folderDefault.size(), 0) != 0)
            GTEST_SKIP() << "no access lists here: " << std::strerror(errno);
        // At the new file's first write: its mode, and whether another user (named in the folder's
        // list) can open it for writing, tried where the test runs as root.
        const ChildRun save = RunInChild([root, &c] {
            // Without /proc a name under it reaches nothing; a list that cannot be read fails its
            // reads through a descriptor too.
            std::vector<CallRule> rules = {NoUnnamedFiles};
            if (c.list != FolderList::Read) rules.push_back({SYS_getxattr, SECCOMP_RET_ERRNO | ENOENT});
            if (c.list == FolderList::Unreadable) rules.push_back({SYS_fgetxattr, SECCOMP_RET_ERRNO | EIO});
            if (!FilterCalls(rules)) return 125;
            ::umask(0);
            AtNextWrite = [root](int fd) {
                struct stat st {};
                ::fstat(fd, &st);
                char self[64], path[PATH_MAX] = {};
                std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
                if (::readlink(self, path, sizeof path - 1) < 0) return;
                // By its name in the current folder, which the other user need not reach from the root.
                const std::string name = std::filesystem::path(path).filename();
                const ChildRun other = root ? RunInChild([&name] {
                    if (!BecomeUser(PlayerId)) return 125;
                    return ::open(name.c_str(), O_WRONLY | O_CLOEXEC) >= 0 ? 0 : 1;
                })
                                            : ChildRun{};
                std::fprintf(stderr, "filled at %s, %s\n", Octal(st.st_mode).c_str(),
                             other.result == 0 ? "open to another user" : "closed to others");
            };
            return SaveSaying("4321");
        });
        ASSERT_NE(save.result, 125) << c.what << ": the child could not be set up";
        EXPECT_EQ(save.result, 0) << c.what << ": " << save.said;
        EXPECT_EQ(save.said, "filled at 0600, closed to others\n") << c.what;
        EXPECT_EQ(StoredFile(), Stored("4321")) << c.what;
        // What a file the user makes there with mode 0666 gets, under the same umask.
        const mode_t saved = ::umask(0);
        const int made = ::open(folder.Path("made").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        ::umask(saved);
        ASSERT_GE(made, 0) << std::strerror(errno);
        ::close(made);
        struct stat after {}, any {};
        ASSERT_EQ(::stat("stored.dat", &after), 0) << c.what;
        ASSERT_EQ(::stat("made", &any), 0) << c.what;
        if (c.list == FolderList::Unreadable) {
            EXPECT_EQ(Octal(after.st_mode), "0600") << c.what;
        } else {
            EXPECT_EQ(Octal(after.st_mode), Octal(c.old ? *c.old : any.st_mode)) << c.what;
        }
        if (!c.old && c.list != FolderList::Unreadable) {
            EXPECT_EQ(AccessListOf("stored.dat"), AccessListOf("made")) << c.what;
        }
        EXPECT_EQ(Holds(folder.Root()), (Names{"made", "stored.dat"})) << c.what;
    }
    ::removexattr(folder.Root().c_str(), DefaultAttribute);
}

// Where there is no file yet and no new file can be made beside it but the file itself can (here a
// file system without unnamed files, and a name the link gives too long to take the new file's
// suffix), the save creates the file in place. When the write then fails, what it made goes again:
// the read finds no file, as before the save.
TEST_F(StoredFileTest, AFailedSaveThatCreatedTheFileInPlaceLeavesNoFile) {
    const std::string target = "kept/" + std::string(250, 'x');
    for (const ShortWrite& c : kShortWrites) {
        EmptyFolder(folder.Root());
        std::filesystem::create_directory(folder.Path("kept"));
        std::filesystem::create_symlink(target, folder.Path("stored.dat"));
        const ChildRun save = RunInChild([&c] {
            if (!FilterCalls({NoUnnamedFiles})) return 125;
            CutShortAfter3Bytes(c);
            return SaveSaying("4321");
        });
        ASSERT_NE(save.result, 125) << c.what << ": the calls could not be filtered";
        EXPECT_EQ(save.result, 1) << c.what;
        EXPECT_EQ(save.said, Refused("stored.dat", c.reason)) << c.what;
        EXPECT_FALSE(std::filesystem::exists(folder.Path(target))) << c.what << ": left behind";
        EXPECT_EQ(ReadNumber(), 255) << c.what << ": a file was read";
        EXPECT_EQ(Holds(folder.Root()), (Names{"kept", "stored.dat"})) << c.what;
    }
}

// An fsync interrupted by a signal is tried again, for the new file and for a write in place (here
// in a folder the player cannot write). A write that takes nothing and gives no error is said as a
// full disk, not as whatever an earlier call left in errno.
TEST_F(StoredFileTest, AnInterruptedFsyncIsTriedAgainAndAWriteThatTakesNothingSaysWhy) {
    struct Case {
        const char* what;
        bool inPlace;
        bool interruptFsync;  // else the next write takes nothing
        std::string said;
    };
    const Case cases[] = {
        {"an interrupted fsync of the new file", false, true, ""},
        {"an interrupted fsync of a write in place", true, true, ""},
        {"a write of the new file that takes nothing", false, false, Refused("stored.dat", "No space left on device")},
        {"a write in place that takes nothing", true, false, Refused("stored.dat", "No space left on device")},
    };
    for (const Case& c : cases) {
        EmptyFolder(folder.Root());
        WriteStoredFile(Stored("777"));
        if (c.inPlace)
            std::filesystem::permissions(folder.Root(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        const ChildRun save = RunInChild([this, &c] {
            if (c.inPlace && !BecomePlayer(folder.Root())) return 125;
            if (c.interruptFsync)
                FsyncsToInterrupt = 1;
            else
                NextWriteTakesNothing = true;
            return SaveSaying("4321");
        });
        std::filesystem::permissions(folder.Root(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        ASSERT_NE(save.result, 125) << c.what << ": the child could not become the player";
        EXPECT_EQ(save.result, c.said.empty() ? 0 : 1) << c.what;
        EXPECT_EQ(save.said, c.said) << c.what;
        EXPECT_EQ(StoredFile(), Stored(c.said.empty() ? "4321" : "777")) << c.what;
        EXPECT_EQ(Holds(folder.Root()), Names{"stored.dat"}) << c.what;
    }
}

}  // namespace
