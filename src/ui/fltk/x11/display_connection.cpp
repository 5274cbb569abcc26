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

}  // namespace

void OpenDisplayWithoutComposing() {
    if (fl_display != nullptr) return;
    std::setlocale(LC_CTYPE, "C");
    XSetLocaleModifiers("@im=none");
    {
        const EnvironmentOverride noComposeTable("XCOMPOSEFILE", "/dev/null");
        Display* display = XOpenDisplay(nullptr);
        if (display != nullptr) fl_open_display(display);  // opens the input method
        else fl_open_display();  // FLTK's own message and end
    }
    std::setlocale(LC_CTYPE, "");
}

}  // namespace autorun
