// Stopping a command on Windows: Ctrl+C and Ctrl+Break in the console, and the console's
// closing (its window closed, the user logging off, the system shutting down), reach the
// handler below on a thread of their own. It marks the command interrupted; for a closing
// console, which ends the process once the handler returns, it waits until the command has
// removed what it was writing (EndByInterruption), at most a few seconds.
#include "authoring/interruption.h"

#include <windows.h>

#include <atomic>

namespace autorun {

namespace {

// The numbers the C runtime gives these events (SIGINT, SIGBREAK); a closing console counts as
// a hangup.
constexpr int kControlC = 2;
constexpr int kControlBreak = 21;
constexpr int kConsoleClosed = 1;
// What Windows reports for a program that Ctrl+C ended (STATUS_CONTROL_C_EXIT).
constexpr UINT kInterruptedExitCode = 0xC000013A;
// Windows ends a process whose console closes at the latest 5 s after the event.
constexpr DWORD kCleanUpWait = 4500;

std::atomic<int> interruptingSignal{0};
std::atomic<int> watches{0};
HANDLE cleanedUp = nullptr;

void Mark(int signal) {
    int none = 0;
    interruptingSignal.compare_exchange_strong(none, signal);
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT: Mark(kControlC); return TRUE;
        case CTRL_BREAK_EVENT: Mark(kControlBreak); return TRUE;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            Mark(kConsoleClosed);
            if (cleanedUp != nullptr) WaitForSingleObject(cleanedUp, kCleanUpWait);
            return TRUE;
        default: return FALSE;
    }
}

}  // namespace

InterruptionWatch::InterruptionWatch() {
    if (watches++ > 0) return;
    if (cleanedUp == nullptr) cleanedUp = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

InterruptionWatch::~InterruptionWatch() {
    if (--watches > 0) return;
    SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
}

int InterruptingSignal() { return interruptingSignal.load(); }

void ThrowIfInterrupted() {
    const int signal = interruptingSignal.load();
    if (signal != 0) throw Interruption{signal};
}

void EndByInterruption(const Interruption&) {
    if (cleanedUp != nullptr) SetEvent(cleanedUp);
    ExitProcess(kInterruptedExitCode);
}

}  // namespace autorun
