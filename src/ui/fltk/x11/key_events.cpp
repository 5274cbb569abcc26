#include "ui/fltk/x11/key_events.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <bitset>

namespace autorun {

namespace {

struct KeyStamp {
    unsigned int keycode = 0;
    Time time = 0;
    bool seen = false;
    bool Is(const XKeyEvent& key) const { return seen && keycode == key.keycode && time == key.time; }
};

// What the display delivered, whichever window it went to, before FLTK handles it: the keys
// held down (as the events tell), the last release and the last press that found its key down.
struct KeyHistory {
    std::bitset<256> down;
    KeyStamp lastRelease;
    KeyStamp lastRepeatedPress;
};
KeyHistory history;

int NoteKeyEvent(void* event, void*) {
    const auto* x = static_cast<const XEvent*>(event);
    switch (x->type) {
        case KeyPress:
            // A server that reports repeats without releases (detectable repeat) or a program
            // that sends presses of its own: the key is still down from its last press.
            if (history.down.test(x->xkey.keycode & 0xFF))
                history.lastRepeatedPress = {x->xkey.keycode, x->xkey.time, true};
            history.down.set(x->xkey.keycode & 0xFF);
            break;
        case KeyRelease:
            history.down.reset(x->xkey.keycode & 0xFF);
            history.lastRelease = {x->xkey.keycode, x->xkey.time, true};
            break;
        case FocusOut:
            // Releases made elsewhere do not come here; the key map sent with the focus's
            // return says what is still held.
            history.down.reset();
            break;
        case KeymapNotify:
            history.down.reset();
            for (int code = 8; code < 256; ++code) {
                if (x->xkeymap.key_vector[code / 8] & (1 << (code % 8)))
                    history.down.set(static_cast<std::size_t>(code));
            }
            break;
        default: break;
    }
    return 0;  // FLTK handles it as before
}

// An unmapped window of the launcher's own whose property changes report the server's time.
Window ClockWindow() {
    static const Window window = [] {
        XSetWindowAttributes attributes{};
        attributes.event_mask = PropertyChangeMask;
        attributes.override_redirect = True;
        return XCreateWindow(fl_display, RootWindow(fl_display, fl_screen), -1, -1, 1, 1, 0, 0, InputOnly,
                             CopyFromParent, CWEventMask | CWOverrideRedirect, &attributes);
    }();
    return window;
}

Bool IsClockTick(Display*, XEvent* event, XPointer window) {
    return event->type == PropertyNotify && event->xproperty.window == reinterpret_cast<Window>(window);
}

}  // namespace

void WatchKeyEvents() {
    static const bool watching = [] {
        Fl::add_system_handler(NoteKeyEvent, nullptr);
        return true;
    }();
    (void)watching;
}

KeyPressFacts CurrentKeyPress() {
    WatchKeyEvents();
    const XEvent* event = fl_xevent;
    if (event == nullptr || (event->type != KeyPress && event->type != KeyRelease)) {
        return KeyPressFacts{ServerTimeNow(), false};
    }
    const XKeyEvent& key = event->xkey;
    KeyPressFacts facts;
    // A press sent by another program may carry no time (CurrentTime): it is taken as made now.
    facts.time = key.time != CurrentTime ? static_cast<std::uint32_t>(key.time) : ServerTimeNow();
    // FLTK hands on the release of a repeat pair as the event of the press it stands for; a
    // pair split by the queue shows as a press stamped with the time of the release before it.
    facts.autoRepeat = event->type == KeyRelease || history.lastRelease.Is(key) || history.lastRepeatedPress.Is(key);
    return facts;
}

std::uint32_t ServerTimeNow() {
    if (fl_display == nullptr) return 0;
    WatchKeyEvents();
    const Window clock = ClockWindow();
    // An empty append changes nothing but is reported, stamped with the time it was made.
    static const Atom tick = XInternAtom(fl_display, "AUTORUN_CLOCK", False);
    static const unsigned char nothing = 0;
    XChangeProperty(fl_display, clock, tick, XA_INTEGER, 8, PropModeAppend, &nothing, 0);
    XEvent event;
    XIfEvent(fl_display, &event, IsClockTick, reinterpret_cast<XPointer>(clock));
    return static_cast<std::uint32_t>(event.xproperty.time);
}

}  // namespace autorun
