#include "ui/fltk/x11/single_instance.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xutil.h>

namespace autorun {

namespace {

// Windows may go away while they are looked at: such errors mean "not this one".
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

bool HasClass(Window window, const std::string& windowClass) {
    XClassHint hint{};
    if (!XGetClassHint(fl_display, window, &hint)) return false;
    const bool match = hint.res_class && windowClass == hint.res_class;
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return match;
}

// The children of a window, bottom to top; empty when it has none or is gone.
class Children {
public:
    explicit Children(Window parent) {
        Window root = 0, parentOfParent = 0;
        if (XQueryTree(fl_display, parent, &root, &parentOfParent, &list_, &count_)) return;
        list_ = nullptr;
        count_ = 0;
    }
    ~Children() {
        if (list_) XFree(list_);
    }
    Children(const Children&) = delete;
    Children& operator=(const Children&) = delete;

    const Window* begin() const { return list_; }
    const Window* end() const { return list_ + count_; }

private:
    Window* list_ = nullptr;
    unsigned int count_ = 0;
};

Window Search(const std::string& windowClass) {
    const Children topLevel(RootWindow(fl_display, fl_screen));
    for (Window window : topLevel) {
        if (HasClass(window, windowClass)) return window;
        // A reparenting window manager's frame holds the client one level down.
        const Children framed(window);
        for (Window client : framed) {
            if (HasClass(client, windowClass)) return client;
        }
    }
    return 0;
}

}  // namespace

unsigned long FindTopLevelWindow(const std::string& windowClass) {
    fl_open_display();
    XSync(fl_display, False);
    XErrorHandler previous = XSetErrorHandler(IgnoreXError);
    const Window found = Search(windowClass);
    XSync(fl_display, False);
    XSetErrorHandler(previous);
    return found;
}

}  // namespace autorun
