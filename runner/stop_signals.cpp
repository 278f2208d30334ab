#include "runner/stop_signals.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>

#include "platform/standard_error.h"

namespace runner {

namespace {

// The stop signal taken, or 0. Only set in the handler and read at each turn's end and where a call
// failed with EINTR: nothing else is safe in a handler.
volatile std::sig_atomic_t Taken = 0;

// After a stop, SIGALRM comes each second until the runner ends. The first stop signal only ends
// the call it comes in; one that comes just before a call blocks (the state file's open, between the
// look at the flag and the call), a call that took part of its bytes and waits again, or a wait that
// comes after the stop (the summary line to a standard output its reader does not take) is ended by
// the next alarm.
void Interrupt(int) {
    if (Taken != 0) alarm(1);
}

void Take(int signal) {
    if (Taken != 0) return;
    Taken = signal;
    plat::NoteStopSignal();
    alarm(1);
}

}  // namespace

void StopOnSignals() {
    Taken = 0;
    struct sigaction onAlarm {};
    onAlarm.sa_handler = &Interrupt;
    sigemptyset(&onAlarm.sa_mask);
    sigaction(SIGALRM, &onAlarm, nullptr);
    sigset_t alarmOnly;
    sigemptyset(&alarmOnly);
    sigaddset(&alarmOnly, SIGALRM);
    pthread_sigmask(SIG_UNBLOCK, &alarmOnly, nullptr);
    // Without SA_RESTART: a call the signal comes in while it is blocked fails with EINTR instead of
    // blocking again, where the flag would never be looked at.
    plat::HandleStopSignals(&Take, false);
}

int StopSignalTaken() { return Taken; }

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
