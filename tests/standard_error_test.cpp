// What the programs print on standard error can never hold them up: a stream that does not take a
// line is given up on, a stop drops what cannot go at once, and a stream with room gets each line
// whole with the program's name first.
#include "platform/standard_error.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "file_fixture.h"
#include "platform/program_start.h"
#include "platform/stop_signals.h"
#include "test_support.h"

namespace {

// Standard error, while a case runs, is a stream the case made; the real one comes back after it.
class StandardErrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        ASSERT_GE(saved_, 0);
    }

    void TearDown() override {
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        CloseStream();
    }

    void CloseStream() {
        for (int* fd : {&readEnd_, &writeEnd_}) {
            if (*fd >= 0) close(*fd);
            *fd = -1;
        }
    }

    // What standard error is: the end a case reads (readEnd_) never blocks. A terminal is made raw,
    // so that it passes the bytes as they are.
    enum class Stream { Pipe, StreamSocket, Terminal, TerminalsMaster };

    void AsStandardError(Stream stream) {
        CloseStream();
        int ends[2];
        if (stream == Stream::Pipe) {
            ASSERT_EQ(pipe(ends), 0);
        } else if (stream == Stream::StreamSocket) {
            ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        } else {
            int master = -1, terminal = -1;
            ASSERT_EQ(openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
            termios raw{};
            tcgetattr(terminal, &raw);
            cfmakeraw(&raw);
            tcsetattr(terminal, TCSANOW, &raw);
            ends[0] = stream == Stream::Terminal ? master : terminal;
            ends[1] = stream == Stream::Terminal ? terminal : master;
        }
        readEnd_ = ends[0];
        writeEnd_ = ends[1];
        fcntl(readEnd_, F_SETFL, O_NONBLOCK);
        ASSERT_EQ(dup2(writeEnd_, STDERR_FILENO), STDERR_FILENO);
    }

    // Fills the stream to the last byte through a description of the case's own, which may not wait
    // (a socket with sends that do not): standard error's own stays as a program finds it, blocking.
    // How many bytes it took.
    size_t Fill() {
        const bool socket = IsSocket(writeEnd_);
        const int filler =
            socket ? writeEnd_ : open(("/proc/self/fd/" + std::to_string(writeEnd_)).c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY);
        EXPECT_GE(filler, 0);
        const auto put = [&](const char* bytes, size_t size) {
            return socket ? send(filler, bytes, size, MSG_DONTWAIT) : write(filler, bytes, size);
        };
        const std::string page(4096, '.');
        size_t filled = 0;
        for (ssize_t n; (n = put(page.data(), page.size())) > 0;) filled += size_t(n);
        for (ssize_t n; (n = put(".", 1)) > 0;) filled += size_t(n);
        if (!socket) close(filler);
        return filled;
    }

    // Milliseconds on a clock that only goes forward.
    static int64_t NowMs() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
    }

    static bool IsSocket(int fd) {
        int type = 0;
        socklen_t size = sizeof type;
        return getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) == 0;
    }

    // Reads `size` bytes (the filling) from the stream, as they come: a reader that has woken up.
    void ReadExactly(size_t size) {
        char buffer[4096];
        while (size > 0) {
            pollfd p{.fd = readEnd_, .events = POLLIN, .revents = 0};
            if (poll(&p, 1, 60000) <= 0) return;
            const ssize_t n = read(readEnd_, buffer, std::min(size, sizeof buffer));
            if (n > 0) size -= static_cast<size_t>(n);
        }
    }

    // What the stream holds after the filling's dots once `size` bytes of it have come, or what has
    // come when nothing more does for ten seconds: a terminal passes what it is handed a little later.
    std::string Collect(size_t size) {
        std::string got;
        char buffer[4096];
        while (WithoutDots(got).size() < size) {
            pollfd p{.fd = readEnd_, .events = POLLIN, .revents = 0};
            if (poll(&p, 1, 10000) <= 0) break;
            const ssize_t n = read(readEnd_, buffer, sizeof buffer);
            if (n <= 0) break;
            got.append(buffer, static_cast<size_t>(n));
        }
        return WithoutDots(got);
    }

    static std::string WithoutDots(const std::string& got) {
        const size_t start = got.find_first_not_of('.');
        return start == std::string::npos ? "" : got.substr(start);
    }

    // Everything in the pipe so far, the filling's dots left out.
    std::string Drain() {
        std::string got;
        char buffer[4096];
        ssize_t n;
        while ((n = read(readEnd_, buffer, sizeof buffer)) > 0) got.append(buffer, static_cast<size_t>(n));
        return WithoutDots(got);
    }

    // Runs the writes; a write that is still held up after a minute is a failure, and the pipe is
    // then read until it lets go.
    void ReturnsWithoutAReader(const std::function<void()>& writes) {
        std::atomic<bool> done{false};
        std::thread writer([&] {
            writes();
            done = true;
        });
        const time_t giveUp = std::time(nullptr) + 60;
        while (!done && std::time(nullptr) < giveUp) usleep(10000);
        if (!done) {
            ADD_FAILURE() << "a write on standard error waited for a reader that never came";
            char buffer[4096];
            while (!done)
                while (read(readEnd_, buffer, sizeof buffer) > 0) {
                }
        }
        writer.join();
    }

    int saved_ = -1;
    int readEnd_ = -1;
    int writeEnd_ = -1;
};

// A socket is sent to with sends that do not wait, as its description cannot be opened again.
TEST_F(StandardErrorTest, AStreamNobodyReadsIsGivenUpOnAndTheProgramGoesOn) {
    for (const auto& [stream, what] : {std::pair{Stream::Pipe, "a pipe"}, std::pair{Stream::StreamSocket, "a stream socket"}}) {
        plat::ResetStandardErrorForTesting();
        AsStandardError(stream);
        Fill();
        ReturnsWithoutAReader([] {
            plat::Say("the first line, which waits its bound");
            plat::Say("the second line, dropped at once");
        });
        EXPECT_EQ(Drain(), "") << what << ": a line went into a stream that was full";
        // The stream takes lines again once its reader has read: they go out whole.
        plat::Say("a line once there is room");
        EXPECT_EQ(Drain(), "sample-game: a line once there is room\n") << what;
    }
}

// A stream given up on, or a line after a stop, does not wait for room again: a reader that comes
// back some 300 ms after the line began does not get it.
TEST_F(StandardErrorTest, AfterGivingUpOrAStopALineDoesNotWaitForRoom) {
    for (const bool stop : {false, true}) {
        const char* what = stop ? "after a stop" : "given up on";
        plat::ResetStandardErrorForTesting();
        plat::ForgetStopSignal();
        AsStandardError(Stream::Pipe);
        const size_t filled = Fill();
        if (stop) {
            plat::TakeStopSignal(SIGTERM);
        } else {
            ReturnsWithoutAReader([] { plat::Say("a line that waits its bound"); });
        }
        std::atomic<bool> begun{false};
        std::thread reader([&] {
            while (!begun) std::this_thread::yield();
            usleep(300000);
            ReadExactly(filled);
        });
        begun = true;
        plat::Say("the next line");
        reader.join();
        EXPECT_EQ(Drain(), "") << what << ": the line waited for the reader";
    }
}

// A reader that is slow but keeps reading (a page each 50 ms, through a pipe of one page) gets every
// line whole, each well within the bound: with standard error as it was given, and once it is the
// program's own, which refuses to block, where a line the stream cannot take at once still waits for
// room (a log reader that fell behind for a moment, a terminal paused with Ctrl-S).
TEST_F(StandardErrorTest, ASlowReaderGetsEveryLineWhole) {
    for (const bool own : {false, true}) {
        const char* what = own ? "once its own" : "as given";
        plat::ResetStandardErrorForTesting();
        AsStandardError(Stream::Pipe);
        ASSERT_GE(fcntl(writeEnd_, F_SETPIPE_SZ, 4096), 0);
        if (own) {
            plat::UseOwnStandardError();
            ASSERT_NE(fcntl(STDERR_FILENO, F_GETFL) & O_NONBLOCK, 0) << "standard error did not become the program's own";
        }
        Fill();
        const std::string first(3 * 4096, 'a'), second(3 * 4096, 'b');
        std::atomic<bool> done{false};
        std::string got;
        std::thread reader([&] {
            char page[4096];
            while (!done) {
                usleep(50000);
                const ssize_t n = read(readEnd_, page, sizeof page);
                if (n > 0) got.append(page, static_cast<size_t>(n));
            }
        });
        plat::Say(first);
        plat::Say(second);
        done = true;
        reader.join();
        EXPECT_EQ(WithoutDots(got + Drain()), "sample-game: " + first + "\nsample-game: " + second + "\n") << what;
    }
}

TEST_F(StandardErrorTest, AfterAStopALineThatCannotGoAtOnceIsDropped) {
    AsStandardError(Stream::Pipe);
    Fill();
    plat::TakeStopSignal(SIGTERM);
    ReturnsWithoutAReader([] { plat::Say("a line after the stop"); });
    EXPECT_EQ(Drain(), "");
}

// A pipe with room for part of a long line only: what went out stays, and the next line starts with
// a newline, so that a reader does not take it for the cut line's end.
TEST_F(StandardErrorTest, ALineCutShortIsFollowedByALineOfItsOwn) {
    AsStandardError(Stream::Pipe);
    Fill();
    char page[4096];
    ASSERT_EQ(read(readEnd_, page, sizeof page), static_cast<ssize_t>(sizeof page));  // one page of room
    const std::string longLine(3 * 4096, 'x');
    ReturnsWithoutAReader([&] { plat::Say(longLine); });
    const std::string cut = Drain();
    ASSERT_FALSE(cut.empty()) << "nothing of the long line went into the room there was";
    EXPECT_LT(cut.size(), longLine.size());
    EXPECT_EQ(cut.rfind("sample-game: xxx", 0), 0u) << cut.substr(0, 40);
    plat::Say("the next line");
    EXPECT_EQ(Drain(), "\nsample-game: the next line\n");
    plat::Say("the third line");
    EXPECT_EQ(Drain(), "sample-game: the third line\n") << "a newline of its own after a whole line";
}

// Each line is one write where the stream takes it, so that two programs' lines do not mix: a
// datagram socket shows the writes one by one, a pipe what was read.
TEST_F(StandardErrorTest, AStreamWithRoomGetsEachLineWholeWithTheProgramsNameFirst) {
    plat::SetProgramName("sample-game-headless");
    const std::string line(2000, 'y');
    {
        AsStandardError(Stream::Pipe);
        plat::Say(line);
        plat::Say("second");
        EXPECT_EQ(Drain(), "sample-game-headless: " + line + "\nsample-game-headless: second\n");
    }
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
    ASSERT_EQ(dup2(ends[1], STDERR_FILENO), STDERR_FILENO);
    plat::Say(line);
    std::string got(4096, '\0');
    const ssize_t n = recv(ends[0], got.data(), got.size(), MSG_DONTWAIT);
    close(ends[0]);
    close(ends[1]);
    ASSERT_GT(n, 0);
    got.resize(static_cast<size_t>(n));
    EXPECT_EQ(got, "sample-game-headless: " + line + "\n");
}

// A file never holds the program up: it gets every line, after a stop too.
TEST_F(StandardErrorTest, AFileGetsEveryLine) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(dup2(fileno(file), STDERR_FILENO), STDERR_FILENO);
    plat::Say("one");
    plat::WriteStandardError("as it stands\n");
    plat::TakeStopSignal(SIGTERM);
    plat::Say("after the stop");
    std::string got(256, '\0');
    const ssize_t n = pread(fileno(file), got.data(), got.size(), 0);
    std::fclose(file);
    ASSERT_GE(n, 0);
    got.resize(static_cast<size_t>(n));
    EXPECT_EQ(got, "sample-game: one\nas it stands\nsample-game: after the stop\n");
}

// A program that runs another on a terminal it made may hand it the terminal's master side as
// standard error. Opened again, that side is a new terminal nobody holds: the line must reach the
// terminal it was handed, with standard error as it was given and once it is the program's own.
TEST_F(StandardErrorTest, ATerminalsMasterSideGetsTheLine) {
    for (const bool own : {false, true}) {
        plat::ResetStandardErrorForTesting();
        AsStandardError(Stream::TerminalsMaster);
        if (own) plat::UseOwnStandardError();
        plat::Say("to the other side");
        EXPECT_EQ(Collect(30), "sample-game: to the other side\n") << (own ? "once its own" : "as given");
    }
}

// Descriptor 2 on a description of the program's own: a library's write there (a raw write on the
// descriptor) does not wait for a full pipe or a paused terminal (Ctrl-S), the shell's description
// still blocks, and both the library's lines and the program's reach the stream once it takes them.
TEST_F(StandardErrorTest, OnItsOwnStandardErrorNoWriterWaits) {
    for (const auto& [stream, what] : {std::pair{Stream::Pipe, "a full pipe"}, std::pair{Stream::Terminal, "a paused terminal"}}) {
        plat::ResetStandardErrorForTesting();
        AsStandardError(stream);
        const size_t filled = stream == Stream::Pipe ? Fill() : 0;
        if (stream == Stream::Terminal) tcflow(writeEnd_, TCOOFF);
        plat::UseOwnStandardError();
        EXPECT_EQ(fcntl(writeEnd_, F_GETFL) & O_NONBLOCK, 0) << what << ": the shared description was made non-blocking";
        const std::string line = "a library's line\n";
        ReturnsWithoutAReader([&] {
            EXPECT_EQ(write(STDERR_FILENO, line.data(), line.size()), -1) << what;
            EXPECT_EQ(errno, EAGAIN) << what;
        });
        if (stream == Stream::Terminal) tcflow(writeEnd_, TCOON);
        ReadExactly(filled);
        EXPECT_EQ(write(STDERR_FILENO, line.data(), line.size()), static_cast<ssize_t>(line.size())) << what;
        plat::Say("and the program's");
        EXPECT_EQ(Collect(40), "a library's line\nsample-game: and the program's\n") << what;
    }
}

// Where standard error cannot be opened again (refused here to a child; another user's terminal, no
// /proc), descriptor 2 itself is written, and the write is held to the bound: a full pipe nobody
// reads and a terminal read 20 bytes at a time, five times a second, let the line go within it; a
// pipe drained some 300 ms after the line began gets it whole. After a stop, or once the stream was
// given up on, a line on a full pipe gives up at the first cut, well within the bound. The child ends
// when the line is done; one still writing after a minute is held up.
TEST_F(StandardErrorTest, WithoutADescriptionOfItsOwnTheWriteIsHeldToTheBound) {
    enum class Reader { None, DrainsOnce, Slow };
    // What the child has been through before the line: a stop taken, or a line the stream did not
    // take within the bound.
    enum class Before { Nothing, AStop, GivingUp };
    struct Case {
        const char* what;
        Stream stream;
        Reader reader;
        bool whole;
        Before before = Before::Nothing;
    };
    const Case cases[] = {
        {.what = "a full pipe nobody reads", .stream = Stream::Pipe, .reader = Reader::None, .whole = false},
        {.what = "a full pipe drained once", .stream = Stream::Pipe, .reader = Reader::DrainsOnce, .whole = true},
        {.what = "a full terminal read slowly", .stream = Stream::Terminal, .reader = Reader::Slow, .whole = false},
        {.what = "a full pipe after a stop", .stream = Stream::Pipe, .reader = Reader::None, .whole = false,
         .before = Before::AStop},
        {.what = "a full pipe given up on", .stream = Stream::Pipe, .reader = Reader::None, .whole = false,
         .before = Before::GivingUp},
    };
    const std::string line(4000, 'x');
    for (const Case& c : cases) {
        plat::ResetStandardErrorForTesting();
        AsStandardError(c.stream);
        const size_t filled = Fill();
        // How long the line took in the child, in milliseconds.
        int took[2];
        ASSERT_EQ(pipe(took), 0);
        const pid_t child = fork();
        if (child == 0) {
            if (!filetest::FilterCalls({{SYS_openat, SECCOMP_RET_ERRNO | EACCES, 2, O_NOCTTY}})) _exit(125);
            if (c.before == Before::AStop) plat::TakeStopSignal(SIGTERM);
            if (c.before == Before::GivingUp) plat::Say("a line the stream does not take within the bound");
            const int64_t start = NowMs();
            plat::Say(line);
            const int64_t ms = NowMs() - start;
            if (write(took[1], &ms, sizeof ms) != sizeof ms) _exit(126);
            _exit(0);
        }
        close(took[1]);
        ASSERT_GT(child, 0);
        // A look each 50 ms or more.
        std::string got;
        char buffer[4096];
        int status = 0;
        for (int look = 1; waitpid(child, &status, WNOHANG) == 0; ++look) {
            usleep(50000);
            if (look == 1200) {
                ADD_FAILURE() << c.what << ": the line held the program up for a minute";
                kill(child, SIGKILL);
            } else if (c.reader == Reader::DrainsOnce && look == 6) {
                ReadExactly(filled);
            } else if (c.reader == Reader::Slow && look % 4 == 0) {
                const ssize_t n = read(readEnd_, buffer, 20);
                if (n > 0) got.append(buffer, static_cast<size_t>(n));
            }
        }
        int64_t ms = -1;
        const bool timed = read(took[0], &ms, sizeof ms) == sizeof ms;
        close(took[0]);
        ASSERT_TRUE(WIFEXITED(status)) << c.what;
        ASSERT_NE(WEXITSTATUS(status), 125) << c.what << ": the child could not be set up";
        ASSERT_TRUE(timed) << c.what;
        if (c.before != Before::Nothing) {
            EXPECT_LT(ms, plat::StandardErrorBoundMs / 2) << c.what << ": the line waited for room";
        }
        for (ssize_t n; (n = read(readEnd_, buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<size_t>(n));
        const std::string said = WithoutDots(got);
        if (c.whole) {
            EXPECT_EQ(said, "sample-game: " + line + "\n") << c.what;
        } else {
            EXPECT_EQ(said, ("sample-game: " + line + "\n").substr(0, said.size())) << c.what;
        }
    }
}

// The sanitizer build's reports go out whole where the options the program starts with send them,
// though descriptor 2 no longer blocks: on standard error, here a full pipe of one page that is read
// from some 300 ms on, a page each 50 ms; or into the file a log_path names (the runtime adds the
// process's number to the name), with nothing on the pipe. The address sanitizer's runtime takes its
// log_path from ASAN_OPTIONS and then LSAN_OPTIONS, the last one it reads deciding, and any value but
// "stderr" itself names a file. The undefined-behaviour runtime beside it writes on standard error
// whatever log_path says, and UBSAN_OPTIONS' log_path sends neither runtime's reports to a file.
// The reports come from a program that starts as both programs do (write_a_sanitizer_report.cpp),
// run in the scratch folder. The other builds have no report to write.
TEST_F(StandardErrorTest, ASanitizerReportGoesOutWholeWhereTheOptionsSendIt) {
    if (dlsym(RTLD_DEFAULT, "__sanitizer_set_report_fd") == nullptr) GTEST_SKIP() << "no sanitizer in this build";
    struct Report {
        const char* fault;  // the program's argument
        const char* first;
        const char* last;
    };
    const Report undefinedBehaviour{.fault = "undefined-behaviour",
                                    .first = "runtime error: signed integer overflow",
                                    .last = "cannot be represented in type 'int'\n"};
    const Report heapOverflow{
        .fault = "heap-overflow", .first = "ERROR: AddressSanitizer: heap-buffer-overflow", .last = "ABORTING\n"};
    struct Case {
        const char* what;
        const Report& report;
        std::vector<const char*> options;  // the sanitizer variables set, each "NAME=value"; no others
        const char* file = nullptr;        // where the report goes: the log file's name, or the pipe
    };
    const Case cases[] = {
        {.what = "undefined behaviour, no options", .report = undefinedBehaviour, .options = {}},
        {.what = "a heap overflow, no options", .report = heapOverflow, .options = {}},
        {.what = "a heap overflow, ASAN_OPTIONS and UBSAN_OPTIONS naming a file",
         .report = heapOverflow,
         .options = {"ASAN_OPTIONS=log_path=report", "UBSAN_OPTIONS=log_path=report"},
         .file = "report"},
        {.what = "undefined behaviour, ASAN_OPTIONS and UBSAN_OPTIONS naming a file",
         .report = undefinedBehaviour,
         .options = {"ASAN_OPTIONS=log_path=report", "UBSAN_OPTIONS=log_path=report"}},
        {.what = "a heap overflow, UBSAN_OPTIONS alone naming a file",
         .report = heapOverflow,
         .options = {"UBSAN_OPTIONS=log_path=report"}},
        {.what = "a heap overflow, LSAN_OPTIONS naming a file in quotes after another option",
         .report = heapOverflow,
         .options = {"LSAN_OPTIONS=verbosity=0, log_path='report'"},
         .file = "report"},
        {.what = "a heap overflow, a file whose name starts with stderr",
         .report = heapOverflow,
         .options = {"ASAN_OPTIONS=log_path=stderr.log"},
         .file = "stderr.log"},
        {.what = "a heap overflow, ASAN_OPTIONS naming stderr",
         .report = heapOverflow,
         .options = {"ASAN_OPTIONS=log_path=stderr"}},
        {.what = "a heap overflow, ASAN_OPTIONS naming a file and then stderr in quotes",
         .report = heapOverflow,
         .options = {"ASAN_OPTIONS=log_path=report:log_path=\"stderr\""}},
        {.what = "a heap overflow, ASAN_OPTIONS naming a file and LSAN_OPTIONS stderr",
         .report = heapOverflow,
         .options = {"ASAN_OPTIONS=log_path=report", "LSAN_OPTIONS=log_path=stderr"}},
    };
    const testsupport::ScratchFolder folder;
    for (const Case& c : cases) {
        filetest::EmptyFolder(folder.Root());
        AsStandardError(Stream::Pipe);
        ASSERT_GE(fcntl(writeEnd_, F_SETPIPE_SZ, 4096), 0);
        Fill();
        const pid_t child = fork();
        if (child == 0) {
            for (const char* variable : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) unsetenv(variable);
            for (const char* option : c.options) putenv(const_cast<char*>(option));
            if (chdir(folder.Root().c_str()) != 0) _exit(125);
            execl(SANITIZER_REPORT_PROGRAM, SANITIZER_REPORT_PROGRAM, c.report.fault, nullptr);
            _exit(125);
        }
        ASSERT_GT(child, 0);
        std::string got;
        char page[4096];
        int status = 0;
        bool ended = false;
        for (int look = 1; look < 2400; ++look) {
            usleep(50000);
            const ssize_t n = look >= 6 ? read(readEnd_, page, sizeof page) : 0;
            if (n > 0) got.append(page, static_cast<size_t>(n));
            if (!ended) ended = waitpid(child, &status, WNOHANG) == child;
            if (ended && n < 0) break;
        }
        if (!ended) {
            ADD_FAILURE() << c.what << ": the program did not end";
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.what << ": the program did not end with the report";
        // The pipe holds the report, or nothing and the file named for the program's process does.
        std::string report = WithoutDots(got);
        const filetest::Names files =
            c.file == nullptr ? filetest::Names{} : filetest::Names{std::string(c.file) + "." + std::to_string(child)};
        EXPECT_EQ(filetest::Holds(folder.Root()), files) << c.what;
        if (c.file != nullptr) {
            EXPECT_EQ(report, "") << c.what << ": the report went to the pipe, not to " << files[0];
            const std::vector<uint8_t> bytes = filetest::ReadBytes(folder.Path(files[0]));
            report.assign(bytes.begin(), bytes.end());
        }
        EXPECT_NE(report.find(c.report.first), std::string::npos) << c.what << ": " << report;
        EXPECT_TRUE(report.ends_with(c.report.last)) << c.what << ": " << report;
    }
}

TEST_F(StandardErrorTest, StartProgramNamesTheLines) {
    // What else it changes is put back for the cases after this one.
    struct sigaction pipe {}, fileSize {};
    sigaction(SIGPIPE, nullptr, &pipe);
    sigaction(SIGXFSZ, nullptr, &fileSize);
    EXPECT_TRUE(plat::StartProgram("sample-game-headless"));
    EXPECT_STREQ(plat::ProgramName(), "sample-game-headless");
    sigaction(SIGPIPE, &pipe, nullptr);
    sigaction(SIGXFSZ, &fileSize, nullptr);
}

}  // namespace
