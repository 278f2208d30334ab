#include "runner/stop_signals.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>

namespace runner {

namespace {

// After a stop, SIGALRM comes each second until the runner ends. The first stop signal only ends
// the call it comes in; one that comes just before a call blocks (the state file's open, between the
// look at the flag and the call), a call that took part of its bytes and waits again, or a wait that
// comes after the stop (the summary line to a standard output its reader does not take) is ended by
// the next alarm.
void Interrupt(int) {
    if (plat::StopSignalTaken() != 0) alarm(1);
}

void FirstAlarm() { alarm(1); }

}  // namespace

void StopOnSignals() {
    plat::HandleSignal(SIGALRM, &Interrupt, false);
    // Without SA_RESTART: a call the signal comes in while it is blocked fails with EINTR instead of
    // blocking again, where the flag would never be looked at.
    plat::HandleStopSignals(false, &FirstAlarm);
}

void EndBySignal(int signal) {
    alarm(0);
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
    _exit(128 + signal);  // not reached: the signal's own action ends the process
}

}  // namespace runner
