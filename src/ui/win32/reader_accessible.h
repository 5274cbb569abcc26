#pragma once
// A window's ReaderNode tree as accessibility clients (screen readers) see it through MSAA.
// The window answers WM_GETOBJECT for its client area with an IAccessible for the tree's
// root: its children have child ids 1, 2, ... in the tree's order; a child with children of
// its own (the component list) is an object of its own, served by its own window when it has
// one (SetListWindow), whose rows are child ids 1, 2, ... there. The tree is computed anew
// from the source on each call, so a client always reads what the window shows.
//
// oleacc.dll and oleaut32.dll are loaded when a client first asks, not at start-up.
#include <windows.h>

#include <memory>
#include <vector>

#include "view/reader_view.h"

namespace autorun {

// What the window tells a reader. ReaderPress may not run the node's action at once: the call
// comes from a client, which must not wait for a started program.
class ReaderSource {
public:
    virtual ~ReaderSource() = default;
    virtual ReaderNode ReaderTree() const = 0;
    virtual void ReaderPress(const ReaderNode& node) = 0;
};

struct ReaderLink;

// Owns the link between the window and the objects handed to clients; clients may keep an
// object beyond the window's life, so it is cut off from the window when this ends.
class WindowAccessibility {
public:
    WindowAccessibility(HWND window, ReaderSource& source);
    ~WindowAccessibility();
    WindowAccessibility(const WindowAccessibility&) = delete;
    WindowAccessibility& operator=(const WindowAccessibility&) = delete;

    // The window that shows the tree's List node (its rows' bounds are in its client area).
    void SetListWindow(HWND list);

    // The answer to WM_GETOBJECT of the window, or of the list's window (`list` true); 0 (the
    // system's own answer) for every object but the client.
    LRESULT Answer(WPARAM wParam, LPARAM lParam, bool list = false);

    // Tells clients where the focus is now: on the tree's focused node, or on the client area
    // itself when no node is focused.
    void AnnounceFocus() const;

private:
    std::shared_ptr<ReaderLink> link_;
};

}  // namespace autorun
