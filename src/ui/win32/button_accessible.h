#pragma once
// The window's self-drawn buttons as accessibility clients (screen readers) see them. The
// buttons have no window of their own, so the system knows nothing of them: the window answers
// WM_GETOBJECT for its client area with ButtonAccessible, an IAccessible whose children are
// the visible buttons of the page in front (simple elements with child ids 1, 2, ... in tab
// order): name = caption, description = tooltip, role push button, default action "Press".
// AnnounceFocus tells clients that the keyboard focus moved to a button.
//
// oleacc.dll is loaded when a client first asks, not at start-up.
#include <windows.h>

#include <string>
#include <vector>

namespace autorun {

struct AccessibleButton {
    std::wstring name;
    std::wstring description;
    RECT bounds{};  // client coordinates
    bool focused = false;
    bool hot = false;
};

// What the window tells about its buttons. Press may not run the button's action at once: the
// call comes from a client, which must not wait for a started program.
class AccessibleButtonSource {
public:
    virtual ~AccessibleButtonSource() = default;
    virtual std::wstring AccessibleWindowName() const = 0;
    virtual std::vector<AccessibleButton> AccessibleButtons() const = 0;
    virtual void PressAccessibleButton(int index) = 0;  // 0-based among AccessibleButtons()
};

class ButtonAccessible;

// Owns the window's accessible object; clients may keep it beyond the window's life, so it is
// cut off from the window when this ends.
class WindowAccessibility {
public:
    WindowAccessibility(HWND window, AccessibleButtonSource& source);
    ~WindowAccessibility();
    WindowAccessibility(const WindowAccessibility&) = delete;
    WindowAccessibility& operator=(const WindowAccessibility&) = delete;

    // The answer to WM_GETOBJECT; 0 (the system's own answer) for every object but the client.
    LRESULT Answer(WPARAM wParam, LPARAM lParam);

    // The focus is now on the button at `index` (0-based among AccessibleButtons()).
    void AnnounceFocus(int index) const;

private:
    HWND window_;
    AccessibleButtonSource& source_;
    ButtonAccessible* object_ = nullptr;
};

}  // namespace autorun
