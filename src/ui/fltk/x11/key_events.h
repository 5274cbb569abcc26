#pragma once
// What the X server says about the key event FLTK is handling, and the server's own clock, which
// stamps every event: what tells a held key's repeats and presses queued during a wait from a
// fresh press.
#include <cstdint>

namespace autorun {

struct KeyPressFacts {
    std::uint32_t time = 0;   // the server's time of the press, in milliseconds
    bool autoRepeat = false;  // made by the server's automatic repeat of a held key
};

// The key press being handled (during an FL_KEYBOARD event). The server repeats a held key as
// a release and a press with the same time (FLTK takes such a pair as one press), or, where a
// client asked for it, as presses without releases: a press of a key that is down already is a
// repeat too. A press without an X event of its own counts as fresh, made now.
KeyPressFacts CurrentKeyPress();

// The server's time now: one round trip. 0 without a display.
std::uint32_t ServerTimeNow();

// Starts following the key events CurrentKeyPress needs, whichever window they reach; called
// before the first key. (CurrentKeyPress and ServerTimeNow start it too.)
void WatchKeyEvents();

}  // namespace autorun
