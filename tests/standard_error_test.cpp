// What the programs print on standard error can never hold them up: a stream that does not take a
// line is given up on, a stop drops what cannot go at once, and a stream with room gets each line
// whole with the program's name first.
#include "platform/standard_error.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/program_start.h"
#include "platform/stop_signals.h"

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
        for (const int fd : {readEnd_, writeEnd_})
            if (fd >= 0) close(fd);
    }

    // A pipe as standard error; its reading end is the case's, never blocking.
    void PipeAsStandardError() {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        readEnd_ = ends[0];
        writeEnd_ = ends[1];
        fcntl(readEnd_, F_SETFL, O_NONBLOCK);
        ASSERT_EQ(dup2(writeEnd_, STDERR_FILENO), STDERR_FILENO);
    }

    // Fills the pipe to the last byte through a description of the case's own, which may not wait:
    // standard error's own stays as a program finds it, blocking.
    void FillThePipe() {
        const int filler = open(("/proc/self/fd/" + std::to_string(writeEnd_)).c_str(), O_WRONLY | O_NONBLOCK);
        ASSERT_GE(filler, 0);
        const std::string page(4096, '.');
        while (write(filler, page.data(), page.size()) > 0) {
        }
        while (write(filler, ".", 1) > 0) {
        }
        close(filler);
    }

    // Everything in the pipe so far, the filling's dots left out.
    std::string Drain() {
        std::string got;
        char buffer[4096];
        ssize_t n;
        while ((n = read(readEnd_, buffer, sizeof buffer)) > 0) got.append(buffer, static_cast<size_t>(n));
        const size_t start = got.find_first_not_of('.');
        return start == std::string::npos ? "" : got.substr(start);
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

TEST_F(StandardErrorTest, APipeNobodyReadsIsGivenUpOnAndTheProgramGoesOn) {
    PipeAsStandardError();
    FillThePipe();
    ReturnsWithoutAReader([] {
        plat::Say("the first line, which waits its bound");
        plat::Say("the second line, dropped at once");
    });
    EXPECT_EQ(Drain(), "") << "a line went into a pipe that was full";
    // The stream takes lines again once its reader has read: they go out whole.
    plat::Say("a line once there is room");
    EXPECT_EQ(Drain(), "sample-game: a line once there is room\n");
}

TEST_F(StandardErrorTest, AfterAStopALineThatCannotGoAtOnceIsDropped) {
    PipeAsStandardError();
    FillThePipe();
    plat::TakeStopSignal(SIGTERM);
    ReturnsWithoutAReader([] { plat::Say("a line after the stop"); });
    EXPECT_EQ(Drain(), "");
}

// A pipe with room for part of a long line only: what went out stays, and the next line starts with
// a newline, so that a reader does not take it for the cut line's end.
TEST_F(StandardErrorTest, ALineCutShortIsFollowedByALineOfItsOwn) {
    PipeAsStandardError();
    FillThePipe();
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
}

// Each line is one write where the stream takes it, so that two programs' lines do not mix: a
// datagram socket shows the writes one by one, a pipe what was read.
TEST_F(StandardErrorTest, AStreamWithRoomGetsEachLineWholeWithTheProgramsNameFirst) {
    plat::SetProgramName("sample-game-headless");
    const std::string line(2000, 'y');
    {
        PipeAsStandardError();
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
