// A bound on the memory a test may take, and the process of its own such a test runs in.
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

namespace alone {

// Set, to the test's name, in the process InAProcessOfItsOwn starts.
inline constexpr const char* Variable = "UNIT_TEST_ALONE";

inline std::string CurrentTest() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string();
}

inline bool ThisProcess() {
    const char* test = std::getenv(Variable);
    return test && CurrentTest() == test;
}

}  // namespace alone

// Has the running test run again from its start, alone, in a new process of the same test program:
// true in that process, where the test goes on; false in this one, where the test is to end, and
// has failed, with what the new process wrote, unless the test passed there. It is started afresh,
// not forked: a fork keeps the memory that earlier tests freed and the process still maps, which a
// DataLimit does not count and leaves free to use.
inline bool InAProcessOfItsOwn() {
    if (alone::ThisProcess()) return true;
    const std::string test = alone::CurrentTest();
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe for the test's own process: " << std::strerror(errno);
        return false;
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, alone::Variable, std::strlen(alone::Variable)) != 0 ||
            (*e)[std::strlen(alone::Variable)] != '=')
            env.push_back(*e);
    env.push_back(std::string(alone::Variable) + "=" + test);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = "/proc/self/exe", filter = "--gtest_filter=" + test;
    char* argv[] = {program.data(), filter.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string output;
    char block[4096];
    for (ssize_t got; (got = read(fds[0], block, sizeof block)) != 0;) {
        if (got > 0)
            output.append(block, static_cast<size_t>(got));
        else if (errno != EINTR)
            break;
    }
    close(fds[0]);
    if (spawned != 0) {
        ADD_FAILURE() << "the test's own process did not start: " << std::strerror(spawned);
        return false;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A filter that ran nothing ends with 0 too: the test must have passed by name.
    const bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                        output.find("[       OK ] " + test) != std::string::npos;
    EXPECT_TRUE(passed) << "the test in a process of its own "
                        << (WIFEXITED(status) ? "ended with status " + std::to_string(WEXITSTATUS(status))
                                              : "was ended by signal " + std::to_string(WTERMSIG(status)))
                        << ":\n"
                        << output;
    return false;
}

// While it lives, the process may map at most `more` bytes of data beyond what it has now, so
// that a runaway allocation fails at once instead of taking the machine's memory; and it counts
// the allocations the bound refuses. It holds only in a process of the test's own
// (InAProcessOfItsOwn), where no memory that earlier tests freed is there to be used again.
class DataLimit {
public:
    explicit DataLimit(uint64_t more) {
        EXPECT_TRUE(alone::ThisProcess()) << "a DataLimit is for a test in a process of its own";
        getrlimit(RLIMIT_DATA, &saved_);
        std::ifstream status("/proc/self/status");
        std::string line;
        uint64_t kb = 0;
        while (std::getline(status, line))
            if (line.rfind("VmData:", 0) == 0) kb = std::stoull(line.substr(7));
        rlimit lower = saved_;
        lower.rlim_cur = std::min<uint64_t>(saved_.rlim_cur, kb * 1024 + more);
        EXPECT_GT(kb, 0u);
        refused = 0;
        savedHandler_ = std::set_new_handler(Refuse);
        EXPECT_EQ(setrlimit(RLIMIT_DATA, &lower), 0);
    }
    ~DataLimit() {
        setrlimit(RLIMIT_DATA, &saved_);
        std::set_new_handler(savedHandler_);
    }
    DataLimit(const DataLimit&) = delete;
    DataLimit& operator=(const DataLimit&) = delete;

    // The allocations through operator new refused since the bound was set: what a test that
    // something is refused before it is made looks at, as the failure that follows an allocation
    // refused reads the same as the refusal.
    int Refused() const { return refused; }

private:
    static inline int refused = 0;
    // operator new calls it when it finds no memory; it then fails as it would without it.
    static void Refuse() {
        ++refused;
        throw std::bad_alloc();
    }
    rlimit saved_{};
    std::new_handler savedHandler_ = nullptr;
};

// Whether this is the sanitizer build: AddressSanitizer maps terabytes of address space for itself,
// which no bound on a process's address space leaves room for, and its allocator ends the program
// on an allocation it is refused.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool AddressSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool AddressSanitized = true;
#else
inline constexpr bool AddressSanitized = false;
#endif
#else
inline constexpr bool AddressSanitized = false;
#endif

// Whether an allocation that a DataLimit refuses throws std::bad_alloc. Under AddressSanitizer its
// allocator ends the program instead, so that what is done with the failure cannot be seen there.
inline constexpr bool RefusedAllocationsThrow = !AddressSanitized;

}  // namespace testsupport
