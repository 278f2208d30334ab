// The stop signals' one list and one record (platform/stop_signals.*): each row names its own
// signal, and of two stop signals the first taken is the one recorded.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/stop_signals.h"

namespace {

// Every row's name is its signal's own, as the system names it: a misspelt or swapped one would
// say another signal on standard error and in the runner's summary.
TEST(StopSignalsTest, EachRowNamesItsOwnSignal) {
    ASSERT_FALSE(plat::StopSignals().empty());
    for (const plat::StopSignal& stop : plat::StopSignals()) {
        const char* abbreviation = sigabbrev_np(stop.signal);
        ASSERT_NE(abbreviation, nullptr) << stop.name;
        EXPECT_EQ(std::string(stop.name), std::string("SIG") + abbreviation);
        EXPECT_STREQ(plat::StopSignalName(stop.signal), stop.name);
    }
}

int g_steps = 0;
void CountStep() { ++g_steps; }

// Two stop signals before the program looks again (a second Ctrl-C, a service manager's SIGTERM
// after the terminal's SIGHUP): the first taken is the one recorded, and the program's own step
// runs once, for it.
TEST(StopSignalsTest, TheFirstOfTwoIsKeptAndTheStepRunsOnce) {
    const std::pair<int, int> pairs[] = {{SIGTERM, SIGINT}, {SIGINT, SIGTERM}, {SIGHUP, SIGTERM}};
    // The test's own handling of the signals, given back at the end: here they come to their default
    // action, so that none is skipped as ignored from the start.
    std::vector<std::pair<int, struct sigaction>> own;
    for (const plat::StopSignal& stop : plat::StopSignals()) {
        struct sigaction action {};
        sigaction(stop.signal, nullptr, &action);
        own.emplace_back(stop.signal, action);
        std::signal(stop.signal, SIG_DFL);
    }
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(std::string(plat::StopSignalName(first)) + " then " + plat::StopSignalName(second));
        g_steps = 0;
        plat::HandleStopSignals(true, &CountStep);
        // raise() returns once the handler has run.
        std::raise(first);
        std::raise(second);
        EXPECT_EQ(plat::StopSignalTaken(), first);
        EXPECT_EQ(g_steps, 1);
    }
    plat::HandleStopSignals(true);  // no step of this test's left behind for a later TakeStopSignal
    for (const auto& [signal, action] : own) sigaction(signal, &action, nullptr);
    plat::ForgetStopSignal();
}

}  // namespace
