#include "ui/fltk/x11/process_wait.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include "platform/process/process_wait_posix.h"
#include "ui/fltk/x11/key_events.h"

namespace autorun {

namespace {

std::optional<std::uint32_t> lastWaitEnded;

Bool IsPaintEvent(Display*, XEvent* event, XPointer) {
    return event->type == Expose || event->type == GraphicsExpose || event->type == NoExpose;
}

// Draws what needs drawing until no paint event is left. Every other event read on the way
// stays in Xlib's queue, where FLTK finds it after the wait.
void Repaint() {
    for (;;) {
        Fl::flush();
        // Sends what was drawn and takes in what has arrived, so that nothing waits unseen in
        // the connection's buffers while the wait sleeps on its socket.
        XEventsQueued(fl_display, QueuedAfterFlush);
        XEvent event;
        if (!XCheckIfEvent(fl_display, &event, IsPaintEvent, nullptr)) return;
        do {
            fl_handle(event);
        } while (XCheckIfEvent(fl_display, &event, IsPaintEvent, nullptr));
    }
}

}  // namespace

void WaitForProcess(ChildProcess& child) {
    if (fl_display == nullptr) {
        WaitForExit(child);
        return;
    }
    const int connection = ConnectionNumber(fl_display);
    do {
        Repaint();
    } while (!WaitForExitOrInput(child, connection));
    lastWaitEnded = ServerTimeNow();
}

std::optional<std::uint32_t> LastWaitEnded() { return lastWaitEnded; }

}  // namespace autorun
