// The game's own files are read and written only where their name holds a regular file: a FIFO, or
// a link to a terminal, at a picture's, a tune's, a sound's, a pack's or a number's name is refused
// at once, said as a file that cannot be read is, and left as it is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/draw/draw.h"
#include "engine/music/music.h"
#include "engine/sound/sound.h"
#include "engine/system/system.h"
#include "midi_files.h"
#include "platform/headless.h"
#include "platform/regular_file.h"
#include "platform/system.h"
#include "wave_fixtures.h"

// The window between the regular-file open's look at the name and its open, widened: where a test
// names something to put there, it trades places with what the next look looked at, right after it.
namespace {
const char* PutAfterTheLook = nullptr;
}  // namespace

extern "C" int fstatat(int folder, const char* name, struct stat* st, int flags) noexcept {
    const int result = static_cast<int>(::syscall(SYS_newfstatat, folder, name, st, flags));
    if (const char* thing = std::exchange(PutAfterTheLook, nullptr)) {
        const int error = errno;
        ::syscall(SYS_renameat2, AT_FDCWD, thing, folder, name, RENAME_EXCHANGE);
        errno = error;
    }
    return result;
}

namespace {

using Bytes = std::vector<uint8_t>;

const Bytes Tune = testsupport::OneNote();
const Bytes Sound = wavefix::Wave({1, 1, 11025, 8}, {0x80, 0x90, 0x70, 0x80});

Bytes ImagePack() {
    Bytes out;
    testsupport::PutLE(out, 1, 2);
    testsupport::PutLE(out, 1, 2);
    for (const char c : std::string("A.BMP")) out.push_back(static_cast<uint8_t>(c));
    out.push_back(0);
    testsupport::PutLE(out, 0x7C00, 2);
    return out;
}

Bytes SoundPack() {
    const Bytes format = wavefix::FmtBody({1, 1, 11025, 8}, {}, true);
    const Bytes samples(64, 0x80);
    Bytes out;
    testsupport::PutLE(out, static_cast<uint32_t>(samples.size()), 4);
    for (const char c : std::string("A.WAV")) out.push_back(static_cast<uint8_t>(c));
    out.push_back(0);
    testsupport::PutLE(out, static_cast<uint32_t>(format.size()), 4);
    out.insert(out.end(), format.begin(), format.end());
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

std::string Loaded(bool loaded) { return loaded ? "loaded" : "not loaded"; }

// What the name holds: a FIFO and a link are left as they were, a file is said by its size.
std::string Holds(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return "nothing";
    if (S_ISFIFO(st.st_mode)) return "a FIFO";
    if (S_ISLNK(st.st_mode)) return "a link";
    if (S_ISREG(st.st_mode)) return "a file of " + std::to_string(st.st_size) + " bytes";
    if (S_ISDIR(st.st_mode)) return "a folder";
    return "something else";
}

// One of the game's kinds of file, at its name in the program's folder.
struct FileKind {
    const char* what;
    const char* name;
    Bytes regular;                             // a regular file's bytes there, which the call takes
    std::function<std::string()> call;         // what the call comes to, in the program's folder
    std::function<std::string(const std::string& path)> read;  // what the name holds then, for a write
    std::string loaded;                        // the call on the regular file
    std::string refused;                       // anything else at the name: as a file that cannot be read
};

const char* const Picture = "PIC.BMP";

std::vector<FileKind> Kinds() {
    const std::string pictureBox = " | box: kuDraw::LoadObject : BMPファイルを読み込めません [%s]";
    const std::string soundBox = " | box: kuSound::LoadObject : WAVEリソースが見つかりません [%s]";
    return {
        {"a picture", Picture, testsupport::Bmp24(1, 1, {0xFF0000}),
         [] { return Loaded(kuDraw::LoadObject(Picture, 1) >= FirstGameObject); }, nullptr, "loaded",
         "not loaded" + pictureBox},
        {"a tune", "TUNE.MID", Tune, [] { return std::string(kuMusic::Preload("TUNE.MID") ? "read" : "not read"); },
         nullptr, "read", "not read"},
        {"a sound", "SOUND.WAV", Sound, [] { return Loaded(kuSound::LoadObject("SOUND.WAV", 1) >= 0); }, nullptr,
         "loaded", "not loaded" + soundBox},
        {"the image pack", "PICS.PAK", ImagePack(),
         [] {
             kuDraw::SetPack("PICS.PAK");
             return Loaded(kuDraw::LoadPack("A.BMP", 1) >= FirstGameObject);
         },
         nullptr, "loaded", "not loaded | box: kuDraw::LoadPack : パックファイル名が指定されていません"},
        {"the sound pack", "SOUNDS.PAK", SoundPack(),
         [] {
             kuSound::SetPack("SOUNDS.PAK");
             return Loaded(kuSound::LoadPack("A.WAV", 1) >= 0);
         },
         nullptr, "loaded", "not loaded | box: kuSound::LoadPack : パックファイル名が指定されていません"},
        {"a number", "NUMBER.DAT", {'4', '2'}, [] { return std::to_string(kuSystem::LoadNumber("NUMBER.DAT")); },
         nullptr, "42", "0"},
        {"a number saved", "SAVED.DAT", {'1', '2', '3', '4', '5', '6'},
         [] { return std::to_string(kuSystem::SaveNumber("SAVED.DAT", 7)); }, Holds, "0 | a file of 1 bytes",
         "0 | %h"},
        {"an entry added to the image pack", "NEW.PAK", {},
         [] {
             kuDraw::AddPackEntry("NEW.PAK", Picture);
             return std::string("added");
         },
         Holds, "added | a file of 14 bytes", "added | %h"},
        {"an entry added to the sound pack", "NEW.PAK", {},
         [] {
             kuSound::AddPackEntry("NEW.PAK", "SOUND.WAV");
             return std::string("added");
         },
         Holds, "added | a file of 40 bytes", "added | %h"},
    };
}

// What is at the kind's name.
enum class AtTheName { RegularFile, Fifo, LinkToATerminal };
const char* Describe(AtTheName at) {
    switch (at) {
        case AtTheName::RegularFile: return "a regular file";
        case AtTheName::Fifo: return "a FIFO";
        case AtTheName::LinkToATerminal: return "a link to a terminal";
    }
    return "?";
}

// A call run in a process of its own. A call that waits for ever (an open of a FIFO waits for its
// other end, a read of a terminal for typing) is ended by the child's alarm, far beyond what any of
// these calls takes on a busy machine: it only turns a hang into a failure. The child leads a
// session of its own without a terminal, as a program started from a launcher may: an open of a
// terminal that does not refuse to, makes it the program's own.
struct Child {
    pid_t pid = -1;
    int said = -1;  // the read end of what the child says
};

constexpr unsigned HangSeconds = 60;

// Starts the call, which says what it came to; the child adds whether it then had a terminal.
void Start(Child& child, const std::function<std::string()>& call) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    child.pid = ::fork();
    ASSERT_NE(child.pid, -1);
    if (child.pid == 0) {
        ::close(ends[0]);
        ::alarm(HangSeconds);
        ::setsid();
        std::string outcome = call();
        const int own = ::open("/dev/tty", O_RDONLY | O_NOCTTY | O_NONBLOCK);
        if (own >= 0) outcome += " | took the terminal as its own";
        ssize_t written = 0;
        for (size_t at = 0; at < outcome.size() && written >= 0; at += static_cast<size_t>(written))
            written = ::write(ends[1], outcome.data() + at, outcome.size() - at);
        ::_exit(0);
    }
    ::close(ends[1]);
    child.said = ends[0];
}

// What the child said, or how it ended where it did not.
std::string Outcome(Child& child) {
    std::string outcome;
    char chunk[256];
    for (ssize_t got; (got = ::read(child.said, chunk, sizeof chunk)) != 0;) {
        if (got > 0) outcome.append(chunk, static_cast<size_t>(got));
        else if (errno != EINTR) break;
    }
    ::close(child.said);
    int status = 0;
    if (::waitpid(child.pid, &status, 0) != child.pid) return "not waited for";
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        return "still waiting after " + std::to_string(HangSeconds) + " s";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "ended with status " + std::to_string(status);
    return outcome;
}

// A terminal's one end, which a link can lead to, and its other end, open without waiting.
struct Terminal {
    int other = -1;
    std::string end;
};

Terminal OpenTerminal() {
    Terminal terminal;
    terminal.other = ::posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(terminal.other, 0) << "no terminal to be had: " << std::strerror(errno);
    if (terminal.other < 0) return terminal;
    EXPECT_EQ(::fcntl(terminal.other, F_SETFL, O_NONBLOCK), 0);
    EXPECT_EQ(::grantpt(terminal.other), 0);
    EXPECT_EQ(::unlockpt(terminal.other), 0);
    terminal.end = ::ptsname(terminal.other);
    return terminal;
}

// Each case's call runs in a child of its own, all at once.
struct Case {
    const FileKind* kind;
    AtTheName at;
    std::filesystem::path folder;  // the program's folder for the case
    std::string path = {};
    int terminal = -1;  // the terminal's other end, where a link at the name leads to its one end
    std::string before = {};  // what the name held before the call
    Child child = {};
};

void RunInChild(Case& c) {
    Start(c.child, [&c] {
        plat::SetProgramFolder(c.folder.string());
        plat::headless::ClearMessageBoxes();
        std::string outcome = c.kind->call();
        for (const auto& box : plat::headless::MessageBoxes())
            outcome += " | box: " + box.text + (box.file.empty() ? "" : " [" + box.file + "]");
        if (c.kind->read) outcome += " | " + c.kind->read(c.path);
        return outcome;
    });
}

std::string Outcome(Case& c) {
    std::string outcome = Outcome(c.child);
    if (c.terminal >= 0) {
        char typed[256];
        const ssize_t got = ::read(c.terminal, typed, sizeof typed);
        if (got > 0) outcome += " | the terminal got " + std::to_string(got) + " bytes";
        ::close(c.terminal);
    }
    return outcome;
}

// Puts at the case's name what the case says is there.
void Plant(Case& c) {
    std::filesystem::create_directories(c.folder);
    c.path = (c.folder / c.kind->name).string();
    // What the calls that add to a pack read.
    const std::pair<const char*, Bytes> sources[] = {{Picture, testsupport::Bmp24(1, 1, {0xFF0000})},
                                                     {"SOUND.WAV", Sound}};
    for (const auto& [name, bytes] : sources)
        if (name != std::string(c.kind->name)) testsupport::WriteFile((c.folder / name).string(), bytes);
    switch (c.at) {
        case AtTheName::RegularFile: testsupport::WriteFile(c.path, c.kind->regular); break;
        case AtTheName::Fifo: ASSERT_EQ(::mkfifo(c.path.c_str(), 0600), 0) << c.path; break;
        case AtTheName::LinkToATerminal: {
            const Terminal terminal = OpenTerminal();
            c.terminal = terminal.other;
            ASSERT_GE(c.terminal, 0);
            ASSERT_EQ(::symlink(terminal.end.c_str(), c.path.c_str()), 0);
            break;
        }
    }
    c.before = Holds(c.path);
}

// The expected outcome: %s stands for the file's path, %h for what the name held before the call.
std::string Expected(const Case& c) {
    std::string text = c.at == AtTheName::RegularFile ? c.kind->loaded : c.kind->refused;
    for (const auto& [mark, value] : {std::pair{"%s", c.path}, std::pair{"%h", c.before}})
        if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, 2, value);
    return text;
}

class GameFilesTest : public SoundTest {};

TEST_F(GameFilesTest, AFifoOrALinkToATerminalAtTheNameIsRefusedAtOnceAsAFileThatCannotBeRead) {
    const std::vector<FileKind> kinds = Kinds();
    std::vector<Case> cases;
    for (const FileKind& kind : kinds)
        for (const AtTheName at : {AtTheName::RegularFile, AtTheName::Fifo, AtTheName::LinkToATerminal})
            cases.push_back(Case{.kind = &kind, .at = at, .folder = folder.Root() / std::to_string(cases.size())});
    for (Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind->what) + " at " + Describe(c.at));
        ASSERT_NO_FATAL_FAILURE(Plant(c));
    }
    for (Case& c : cases) ASSERT_NO_FATAL_FAILURE(RunInChild(c));
    for (Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind->what) + " at " + Describe(c.at));
        EXPECT_EQ(Outcome(c), Expected(c));
    }
}


// The file is opened without waiting only until it is known to be regular: what the caller gets
// waits again, and keeps the flags it asked for (a stream that adds to a file's end goes on adding).
TEST(RegularFileOpenTest, WhatOpensWaitsAgainAndKeepsTheFlagsAskedFor) {
    testsupport::ScratchFolder folder;
    const std::string path = folder.Path("FILE.DAT");
    testsupport::WriteFile(path, {'a'});
    const struct {
        const char* what;
        int flags;
    } opens[] = {{"read", O_RDONLY}, {"written", O_WRONLY}, {"added to", O_WRONLY | O_APPEND}};
    for (const auto& open : opens) {
        SCOPED_TRACE(open.what);
        const int fd = plat::OpenRegularFileAt(AT_FDCWD, path.c_str(), open.flags);
        ASSERT_GE(fd, 0) << std::strerror(errno);
        const int status = ::fcntl(fd, F_GETFL);
        ::close(fd);
        EXPECT_EQ(status & O_NONBLOCK, 0);
        EXPECT_EQ(status & (O_ACCMODE | O_APPEND), open.flags);
    }
    std::FILE* added = plat::AppendRegularFile(path.c_str());
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(std::fputc('b', added), 'b');
    ASSERT_EQ(std::fclose(added), 0);
    EXPECT_EQ(Holds(path), "a file of 2 bytes");
}

// Something put at the name between the open's look, which finds the regular file, and the open
// itself (the test puts it there right after the look) is opened without waiting for it, then
// refused by the look at what was opened and closed again, however the file is opened: neither read
// nor written. Nor is a terminal taken as the program's own by a program that has none, as the
// kernel makes one opened for reading where the open does not say otherwise. A FIFO's other end is
// held open meanwhile, so that its opens do not fail for want of one.
TEST(RegularFileOpenTest, WhatIsPutAtTheNameAfterTheLookIsRefusedAndNeverTakenAsTheTerminal) {
    testsupport::ScratchFolder folder;
    struct Thing {
        const char* what;
        std::function<int(const std::string& path)> make;  // gives an end to hold open meanwhile, or -1
        const char* holds;    // what the name holds after the open (Holds)
        const char* refused;  // what the open's failure says
    };
    const Thing things[] = {
        {.what = "a FIFO",
         .make =
             [](const std::string& path) {
                 EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
                 return ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
             },
         .holds = "a FIFO",
         .refused = "No such device or address"},
        {.what = "a link to a terminal",
         .make =
             [](const std::string& path) {
                 const Terminal terminal = OpenTerminal();
                 EXPECT_EQ(::symlink(terminal.end.c_str(), path.c_str()), 0) << std::strerror(errno);
                 return terminal.other;
             },
         .holds = "a link",
         .refused = "No such device or address"},
        {.what = "a folder",
         .make =
             [](const std::string& path) {
                 EXPECT_EQ(::mkdir(path.c_str(), 0700), 0) << std::strerror(errno);
                 return -1;
             },
         .holds = "a folder",
         .refused = "Is a directory"},
    };
    const struct {
        const char* what;
        int flags;
    } opens[] = {{"read", O_RDONLY}, {"written", O_WRONLY | O_CREAT}, {"added to", O_WRONLY | O_CREAT | O_APPEND}};
    int count = 0;
    for (const Thing& thing : things) {
        for (const auto& open : opens) {
            SCOPED_TRACE(std::string(thing.what) + ", opened to be " + open.what);
            const std::string path = folder.Path("FILE" + std::to_string(++count) + ".DAT");
            const std::string put = path + ".put";
            testsupport::WriteFile(path, {'a'});
            const int end = thing.make(put);
            Child child;
            ASSERT_NO_FATAL_FAILURE(Start(child, [&] {
                PutAfterTheLook = put.c_str();
                const int fd = plat::OpenRegularFileAt(AT_FDCWD, path.c_str(), open.flags);
                return std::string(fd >= 0 ? "opened" : std::strerror(errno));
            }));
            EXPECT_EQ(Outcome(child), thing.refused);
            EXPECT_EQ(Holds(path), thing.holds);
            if (end >= 0) ::close(end);
        }
    }
}

}  // namespace
