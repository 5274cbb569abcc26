#include "ui/fltk/x11/display_connection.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xlib.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

namespace autorun {

namespace {

// Sets an environment variable for the life of the object, then gives back its old value, so
// that the programs the launcher starts see the environment it was given.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~EnvironmentOverride() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The atoms FLTK and libX11 intern one by one, each a round trip to the server, while the
// display opens and the window is first shown; interned here in one go, they are answered
// from libX11's atom cache. (Asking for an atom creates it where it does not exist yet, which
// is harmless: _NET_FRAME_EXTENTS is otherwise asked for again and again where no window
// manager made it.)
void InternStartAtoms(Display* display) {
    static const char* const kNames[] = {
        "WM_DELETE_WINDOW",
        "WM_PROTOCOLS",
        "_MOTIF_WM_HINTS",
        "TARGETS",
        "CLIPBOARD",
        "TIMESTAMP",
        "PRIMARY_TIMESTAMP",
        "CLIPBOARD_TIMESTAMP",
        "XdndAware",
        "XdndSelection",
        "XdndEnter",
        "XdndTypeList",
        "XdndPosition",
        "XdndLeave",
        "XdndDrop",
        "XdndStatus",
        "XdndActionCopy",
        "XdndFinished",
        "text/uri-list",
        "text/plain;charset=UTF-8",
        "text/plain;charset=utf-8",
        "text/plain",
        "TEXT",
        "COMPOUND_TEXT",
        "UTF8_STRING",
        "image/bmp",
        "image/png",
        "INCR",
        "_NET_WM_PID",
        "_NET_WM_NAME",
        "_NET_WM_ICON_NAME",
        "_NET_SUPPORTING_WM_CHECK",
        "_NET_WM_STATE",
        "_NET_WM_STATE_FULLSCREEN",
        "_NET_WM_FULLSCREEN_MONITORS",
        "_NET_WORKAREA",
        "_NET_WM_ICON",
        "_NET_ACTIVE_WINDOW",
        "CARDINAL",
        "WINDOW",
        "_NET_FRAME_EXTENTS",
    };
    constexpr int kCount = sizeof kNames / sizeof kNames[0];
    Atom atoms[kCount];
    XInternAtoms(display, const_cast<char**>(kNames), kCount, False, atoms);
}

}  // namespace

void OpenDisplayWithoutComposing() {
    if (fl_display != nullptr) return;
    std::setlocale(LC_CTYPE, "C");
    XSetLocaleModifiers("@im=none");
    {
        const EnvironmentOverride noComposeTable("XCOMPOSEFILE", "/dev/null");
        Display* display = XOpenDisplay(nullptr);
        if (display != nullptr) InternStartAtoms(display);
        if (display != nullptr) fl_open_display(display);  // opens the input method
        else fl_open_display();                            // FLTK's own message and end
    }
    std::setlocale(LC_CTYPE, "");
}

}  // namespace autorun
