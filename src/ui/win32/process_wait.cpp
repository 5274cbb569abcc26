/*
 * Blocks the calling thread until a child process ends, still dispatching paint messages for that
 * thread's windows, then records the tick count that LastWaitEnded hands back.
 */
#include "ui/win32/process_wait.h"

#include <windows.h>

namespace autorun {

namespace {

std::optional<std::uint32_t> lastWaitEnded;

}  // namespace

void WaitForChildPainting(ChildProcess& child) {
    // A handle of -1 means nothing to wait for, and the recorded time stays as it was.
    if (child.handle == -1) return;
    HANDLE process = reinterpret_cast<HANDLE>(child.handle);
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_PAINT | QS_SENDMESSAGE);
        if (woken == WAIT_FAILED || woken == WAIT_OBJECT_0) break;
        if (woken == WAIT_OBJECT_0 + 1) {
            MSG message;
            while (PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageA(&message);
        }
    }
    CloseHandle(process);
    child = ChildProcess{};
    lastWaitEnded = static_cast<std::uint32_t>(GetTickCount());
}

std::optional<std::uint32_t> LastWaitEnded() { return lastWaitEnded; }

}  // namespace autorun
