#include "authoring/interruption.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>

namespace autorun {

namespace {

constexpr int kWatchedSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t interruptingSignal = 0;
struct sigaction savedActions[3];
int watches = 0;

void Mark(int signal) {
    if (interruptingSignal == 0) interruptingSignal = signal;
}

}  // namespace

InterruptionWatch::InterruptionWatch() {
    if (watches++ > 0) return;
    struct sigaction action {};
    action.sa_handler = Mark;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocking wait returns EINTR and looks at the mark
    for (int i = 0; i < 3; ++i) {
        sigaction(kWatchedSignals[i], nullptr, &savedActions[i]);
        // A signal ignored from the start (nohup, a background job of a script) stays ignored.
        if (savedActions[i].sa_handler != SIG_IGN) sigaction(kWatchedSignals[i], &action, nullptr);
    }
}

InterruptionWatch::~InterruptionWatch() {
    if (--watches > 0) return;
    for (int i = 0; i < 3; ++i) sigaction(kWatchedSignals[i], &savedActions[i], nullptr);
}

int InterruptingSignal() { return interruptingSignal; }

void ThrowIfInterrupted() {
    if (interruptingSignal != 0) throw Interruption{interruptingSignal};
}

void EndByInterruption(const Interruption& interruption) {
    signal(interruption.signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, interruption.signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(interruption.signal);
    _exit(128 + interruption.signal);  // not reached: the signal ends the process
}

}  // namespace autorun
