// What the tests of a stored file share: a call run in a process of its own (as another user, with
// some of the system's calls made to fail or to end it), and looks at what a folder holds.
#pragma once
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace filetest {

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Removes all the scratch folder holds, for a table's next case.
inline void EmptyFolder(const std::filesystem::path& root) {
    for (const auto& entry : std::filesystem::directory_iterator(root)) std::filesystem::remove_all(entry.path());
}

// Every name under the folder, its sub-folders' too, sorted: a save must leave no file of its own
// lying there, under whatever name it made it.
inline std::vector<std::string> Holds(const std::filesystem::path& root) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        names.push_back(entry.path().lexically_relative(root).string());
    std::sort(names.begin(), names.end());
    return names;
}
using Names = std::vector<std::string>;

// A file's permission bits as "0644", for messages that read like ls and chmod.
inline std::string Octal(unsigned mode) {
    char text[16];
    std::snprintf(text, sizeof text, "%04o", mode & 07777);
    return text;
}

// What a call did in a process of its own. A call that waits on a FIFO is ended by the alarm and
// shows as not finished, instead of holding up every test after it. The alarm is far beyond what a
// save takes (its fsyncs included) on a busy disk: it only turns a hang into a failure.
struct ChildRun {
    bool finished = false;
    int result = -1;    // the call's, as the child's exit status
    std::string said;   // what it wrote on stderr
};

inline ChildRun RunInChild(const std::function<int()>& call) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        ::alarm(60);
        ::_exit(call());
    }
    ::close(pipeEnds[1]);
    ChildRun run;
    char chunk[256];
    for (ssize_t got; (got = ::read(pipeEnds[0], chunk, sizeof chunk)) != 0;) {
        if (got > 0) run.said.append(chunk, static_cast<size_t>(got));
        else if (errno != EINTR) break;
    }
    ::close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return run;
    run.finished = WIFEXITED(status);
    run.result = run.finished ? WEXITSTATUS(status) : -1;
    return run;
}

// Users a root test run acts as: the player running the program (whom permissions stop as they stop
// a player), another user on the machine, and root.
constexpr uid_t PlayerId = 65534;
constexpr uid_t OtherPlayerId = 1234;
constexpr uid_t Root = 0;

// As root the child first gives the scratch folder and all in it to the player, then becomes the
// player; any other user is one already.
inline bool BecomePlayer(const std::filesystem::path& folder) {
    if (::geteuid() != 0) return true;
    if (::lchown(folder.c_str(), PlayerId, PlayerId) != 0) return false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (::lchown(entry.path().c_str(), PlayerId, PlayerId) != 0) return false;
    return ::setgroups(0, nullptr) == 0 && ::setgid(PlayerId) == 0 && ::setuid(PlayerId) == 0;
}

// Takes on the user in a child, with no group of root's.
inline bool BecomeUser(uid_t user) {
    return ::geteuid() == user ||
           (::setgroups(0, nullptr) == 0 && ::setgid(user) == 0 && ::setuid(user) == 0);
}

// Gives a file, folder or link (not what it points at) to a user.
inline void GiveTo(const std::string& path, uid_t user) {
    ASSERT_EQ(::fchownat(AT_FDCWD, path.c_str(), user, user, AT_SYMLINK_NOFOLLOW), 0) << path << ": " << std::strerror(errno);
}

// Makes this process's own calls fail, or end it, as the system may at any of them: each rule's
// call (with a flag given, only when its flags argument holds it) gets the rule's action.
struct CallRule {
    long call;
    uint32_t action;  // SECCOMP_RET_ERRNO | an errno value, or SECCOMP_RET_KILL_PROCESS
    int flagsArgument = -1;
    uint32_t flag = 0;
};
inline bool FilterCalls(const std::vector<CallRule>& rules) {
    std::vector<sock_filter> code;
    for (const CallRule& rule : rules) {
        code.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
        const bool withFlag = rule.flagsArgument >= 0;
        code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(rule.call), 0,
                                withFlag ? uint8_t{3} : uint8_t{1}));
        if (withFlag) {
            // The argument's low 32 bits.
            const uint32_t low = __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? 4 : 0;
            code.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS,
                                    static_cast<uint32_t>(offsetof(seccomp_data, args) + 8 * rule.flagsArgument + low)));
            code.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, rule.flag, 0, 1));
        }
        code.push_back(BPF_STMT(BPF_RET | BPF_K, rule.action));
    }
    code.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(code.size()), code.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}
// A file system that makes no unnamed file.
inline const CallRule NoUnnamedFiles{SYS_openat, SECCOMP_RET_ERRNO | EOPNOTSUPP, 2, O_TMPFILE & ~O_DIRECTORY};

}  // namespace filetest
