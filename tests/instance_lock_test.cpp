// The single-instance lock: one holder per name, a refused copy knocks on the holder's socket, a
// released name can be taken again, and a forked child never keeps it. Two InstanceLock objects in
// one process conflict like two processes do, since flock belongs to the open file, not the process.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/instance_lock.h"

namespace {

using plat::AskInstanceToRaise;

const std::string kName = "Sample Game:KuMutex";

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// A socket client to the holder that the test controls byte by byte.
int ConnectTo(const std::string& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Each test gets its own runtime folder, so nothing here meets a lock of a running game.
class InstanceLock : public testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) saved_ = old;
        char pattern[] = "/tmp/instance-lock-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        if (saved_)
            setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string dir_;
    std::optional<std::string> saved_;
};

TEST_F(InstanceLock, NamesKeepOnlyFileNameSafeCharacters) {
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"Sample Game:KuMutex", "Sample_Game_KuMutex"},
        {"a/b\\c", "a_b_c"},
        {"v1.2-rc_3", "v1.2-rc_3"},
        {"\x82\xa0\x82\xa2", "____"},  // Shift-JIS bytes
        {"", "instance"},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::InstanceLock::SanitizeName(c.name), c.expected) << c.name;
}

TEST_F(InstanceLock, FilesLiveInTheRuntimeFolder) {
    EXPECT_EQ(plat::InstanceLock::LockPath(kName), dir_ + "/Sample_Game_KuMutex.lock");
    EXPECT_EQ(plat::InstanceLock::SocketPath(kName), dir_ + "/Sample_Game_KuMutex.sock");

    plat::InstanceLock lock;
    ASSERT_TRUE(lock.Acquire(kName));
    EXPECT_TRUE(lock.Held());
    EXPECT_TRUE(Exists(dir_ + "/Sample_Game_KuMutex.lock"));
    EXPECT_TRUE(Exists(dir_ + "/Sample_Game_KuMutex.sock"));

    lock.Release();
    EXPECT_FALSE(lock.Held());
    EXPECT_FALSE(Exists(dir_ + "/Sample_Game_KuMutex.sock"));
}

TEST_F(InstanceLock, WithoutARuntimeFolderTheLockGoesToTmpWithTheUid) {
    const std::string expected = "/tmp/Sample_Game_KuMutex-" + std::to_string(getuid()) + ".lock";
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(plat::InstanceLock::LockPath(kName), expected);
    setenv("XDG_RUNTIME_DIR", "", 1);
    EXPECT_EQ(plat::InstanceLock::LockPath(kName), expected);
    setenv("XDG_RUNTIME_DIR", (dir_ + "/missing").c_str(), 1);
    EXPECT_EQ(plat::InstanceLock::LockPath(kName), expected);
}

TEST_F(InstanceLock, SecondCopyIsRefusedAndItsRaiseRequestReachesTheHolder) {
    plat::InstanceLock first;
    ASSERT_TRUE(first.Acquire(kName));
    EXPECT_FALSE(first.PollRaiseRequest());

    plat::InstanceLock second;
    EXPECT_FALSE(second.Acquire(kName));
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(AskInstanceToRaise(kName));

    EXPECT_TRUE(first.PollRaiseRequest());
    EXPECT_FALSE(first.PollRaiseRequest()) << "a request is reported once";
    // The refused copy did not disturb the holder's socket.
    EXPECT_TRUE(AskInstanceToRaise(kName));
    EXPECT_TRUE(first.PollRaiseRequest());
}

TEST_F(InstanceLock, AnotherProcessIsRefusedToo) {
    plat::InstanceLock first;
    ASSERT_TRUE(first.Acquire(kName));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        plat::InstanceLock mine;
        const bool got = mine.Acquire(kName);
        const bool asked = !got && AskInstanceToRaise(kName);
        _exit(got ? 1 : asked ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the child took the lock, 2: its raise request found no holder";
    EXPECT_TRUE(first.PollRaiseRequest());
}

TEST_F(InstanceLock, DifferentNamesDoNotConflict) {
    plat::InstanceLock first, other;
    ASSERT_TRUE(first.Acquire(kName));
    EXPECT_TRUE(other.Acquire("Other Game:KuMutex"));
    EXPECT_TRUE(other.Held());

    // Each holder hears only its own name's requests.
    EXPECT_TRUE(AskInstanceToRaise("Other Game:KuMutex"));
    EXPECT_FALSE(first.PollRaiseRequest());
    EXPECT_TRUE(other.PollRaiseRequest());
}

TEST_F(InstanceLock, ReleasedNameCanBeTakenAgain) {
    plat::InstanceLock first, second;
    ASSERT_TRUE(first.Acquire(kName));
    first.Release();
    EXPECT_FALSE(AskInstanceToRaise(kName)) << "nobody holds the name";

    ASSERT_TRUE(second.Acquire(kName));
    EXPECT_FALSE(first.Acquire(kName));
    EXPECT_TRUE(AskInstanceToRaise(kName));
    EXPECT_TRUE(second.PollRaiseRequest());

    {
        plat::InstanceLock scoped;
        second.Release();
        ASSERT_TRUE(scoped.Acquire(kName));
    }
    EXPECT_TRUE(first.Acquire(kName)) << "the destructor releases";
}

TEST_F(InstanceLock, SocketLeftByACrashedHolderIsReplaced) {
    // A holder that died leaves its socket file behind, bound to nobody.
    const std::string path = plat::InstanceLock::SocketPath(kName);
    {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
        close(fd);
    }
    ASSERT_TRUE(Exists(path));
    EXPECT_FALSE(AskInstanceToRaise(kName));

    plat::InstanceLock lock;
    ASSERT_TRUE(lock.Acquire(kName));
    EXPECT_TRUE(AskInstanceToRaise(kName));
    EXPECT_TRUE(lock.PollRaiseRequest());
}

// A child that only sleeps once it has started, as a helper process started by the holder would.
// It says so on `started` first: its side of fork() is over then.
[[noreturn]] void SleepAfterSaying(int started) {
    const pid_t me = getpid();
    if (write(started, &me, sizeof me) != static_cast<ssize_t>(sizeof me)) _exit(3);
    for (;;) pause();
}

pid_t ReadPid(int from) {
    pid_t pid = -1;
    return read(from, &pid, sizeof pid) == static_cast<ssize_t>(sizeof pid) ? pid : -1;
}

// Kills the process when the test ends, however it ends.
struct Reaper {
    pid_t pid;
    ~Reaper() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);  // fails for a process that is not our child: init reaps it
    }
};

TEST_F(InstanceLock, AForkedChildHoldsNoShareOfTheLock) {
    plat::InstanceLock first;
    ASSERT_TRUE(first.Acquire(kName));
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SleepAfterSaying(started[1]);
    const Reaper reaper{child};
    ASSERT_EQ(ReadPid(started[0]), child);
    close(started[0]);
    close(started[1]);
    first.Release();

    plat::InstanceLock second;
    EXPECT_TRUE(second.Acquire(kName)) << "the sleeping child still holds the released lock";
    EXPECT_TRUE(AskInstanceToRaise(kName));
    EXPECT_TRUE(second.PollRaiseRequest()) << "the knock went to the child";
}

// The holder is killed while a child of its own lives on: the next copy starts, and nobody answers
// its knock before that.
TEST_F(InstanceLock, AHolderThatDiesTakesTheLockWithItThoughItsChildLivesOn) {
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        plat::InstanceLock lock;
        if (!lock.Acquire(kName) || !lock.Held()) _exit(1);
        if (fork() == 0) SleepAfterSaying(started[1]);
        _exit(0);  // no release: as if killed
    }
    close(started[1]);
    const Reaper orphan{ReadPid(started[0])};
    close(started[0]);
    int status = 0;
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the holder could not take the lock";
    ASSERT_GT(orphan.pid, 0);
    ASSERT_EQ(kill(orphan.pid, 0), 0) << "the holder's child should still be alive";

    EXPECT_FALSE(AskInstanceToRaise(kName)) << "the holder's child answers on its socket";
    plat::InstanceLock next;
    EXPECT_TRUE(next.Acquire(kName)) << "the holder's child kept the lock";
}

TEST_F(InstanceLock, OnlyTheRaiseByteCountsAndItMayArriveAfterTheConnection) {
    plat::InstanceLock lock;
    ASSERT_TRUE(lock.Acquire(kName));
    const std::string path = plat::InstanceLock::SocketPath(kName);

    // Connected but silent: nothing yet, and the connection is kept for its byte.
    const int late = ConnectTo(path);
    ASSERT_GE(late, 0);
    EXPECT_FALSE(lock.PollRaiseRequest());
    ASSERT_EQ(send(late, "R", 1, MSG_NOSIGNAL), 1) << "the holder dropped the silent connection";
    EXPECT_TRUE(lock.PollRaiseRequest());
    close(late);

    // A client that hangs up without asking, or sends something else, is no request.
    const int quiet = ConnectTo(path);
    ASSERT_GE(quiet, 0);
    close(quiet);
    const int other = ConnectTo(path);
    ASSERT_GE(other, 0);
    ASSERT_EQ(send(other, "x", 1, MSG_NOSIGNAL), 1);
    close(other);
    EXPECT_FALSE(lock.PollRaiseRequest());
}

}  // namespace
