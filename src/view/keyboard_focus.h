#pragma once
// Keyboard focus among a page's self-drawn buttons, without a window toolkit. The places of a
// page are numbered 0, 1, ... in tab order; a place may be hidden, and hidden places are
// skipped. The faces translate their keys into FocusKey, ask Key() what to do, and draw the
// focus mark where ShowsMark() says.
//
// Nothing has the focus and no mark is shown until the first key: a mouse user sees the page
// as it always was. A key shows the mark; a pointer click hides it again (the keyboard-cue
// state of Windows), and a click on a place moves the focus there as it would to a push button.
#include <optional>
#include <vector>

namespace autorun {

enum class FocusKey { Tab, ShiftTab, Up, Down, Enter, Space, Other };

// How a page treats its keys.
struct FocusRules {
    // Up and Down move the focus as Tab and Shift+Tab do (the menu page). Where a list uses
    // the arrows for its rows they are left to it.
    bool arrowsMove = true;
    // The place that handles Enter and Space itself (the check list toggles its row with
    // Space); none: every place is a push button.
    std::optional<int> ownKeysPlace;
};

// The next visible place after `from` in tab order (forward) or before it (backward), wrapping
// around; with no place yet, the first visible (forward) or the last visible (backward). None
// when no place is visible.
std::optional<int> NextVisiblePlace(std::optional<int> from, const std::vector<bool>& visible, bool forward);

class KeyboardFocus {
public:
    explicit KeyboardFocus(FocusRules rules = {}) : rules_(rules) {}

    struct Outcome {
        bool handled = false;      // the key was used: the face does not pass it on
        bool markChanged = false;  // the focus or the mark moved: repaint the places involved
        std::optional<int> press;  // the place to press (the same click as the pointer's)
    };

    // A key pressed while the page is in front; `visible` has one entry per place.
    Outcome Key(FocusKey key, const std::vector<bool>& visible);

    // A pointer click, on a place or beside every place: the mark goes away.
    bool Click(std::optional<int> place);

    // The toolkit gave the focus to a place by itself (a list that takes the focus under the
    // pointer); the mark stays as it is.
    void FocusTaken(int place) { focused_ = place; }

    // The page goes to the back or comes to the front: nothing has the focus there.
    void Reset() { focused_.reset(); }

    std::optional<int> Focused() const { return focused_; }
    bool MarkShown() const { return markShown_; }
    bool ShowsMark(int place) const { return markShown_ && focused_ == place; }

private:
    Outcome Move(bool forward, const std::vector<bool>& visible);

    FocusRules rules_;
    std::optional<int> focused_;
    bool markShown_ = false;
};

// The focus mark: a dotted rectangle one pixel inside a button's body (whose border is one
// pixel at the left and top and two at the right and bottom). CallFocusDots calls dot(x, y)
// once for each of its pixels, in the button's own coordinates: every other pixel of the
// rectangle's outline, starting at its top-left corner, as the system's focus rectangle.
struct FocusMarkRect {
    int left = 0, top = 0, right = 0, bottom = 0;  // inclusive
    bool Empty() const { return right < left || bottom < top; }
};
FocusMarkRect FocusMarkFor(int width, int height);

// Every other pixel of the outline of `r`, starting at its top-left corner.
template <typename Dot>
void CallOutlineDots(const FocusMarkRect& r, Dot&& dot) {
    if (r.Empty()) return;
    const auto maybe = [&](int x, int y) {
        if ((x - r.left + y - r.top) % 2 == 0) dot(x, y);
    };
    for (int x = r.left; x <= r.right; ++x) {
        maybe(x, r.top);
        if (r.bottom > r.top) maybe(x, r.bottom);
    }
    for (int y = r.top + 1; y < r.bottom; ++y) {
        maybe(r.left, y);
        if (r.right > r.left) maybe(r.right, y);
    }
}

template <typename Dot>
void CallFocusDots(int width, int height, Dot&& dot) {
    CallOutlineDots(FocusMarkFor(width, height), dot);
}

}  // namespace autorun
