/*
 * Turns keys and clicks into focus moves, button presses and repaint hints. Key sends Tab and,
 * where the rules allow, the arrows through Move, which asks NextVisiblePlace for the target;
 * Enter and Space press the focused place. The focused place and the mark are separate state, so a
 * click can hide the mark and keep the focus.
 */
#include "view/keyboard_focus.h"

namespace autorun {

std::optional<int> NextVisiblePlace(std::optional<int> from, const std::vector<bool>& visible, bool forward) {
    const int count = static_cast<int>(visible.size());
    if (count == 0) return std::nullopt;
    // With no place yet, start just outside the ring so that the first step lands on an end.
    int place = from ? *from : (forward ? -1 : count);
    // Taking count steps lets the search end on its starting place, so a lone visible place finds
    // itself again.
    for (int step = 0; step < count; ++step) {
        place = forward ? place + 1 : place - 1;
        if (place >= count) place = 0;
        if (place < 0) place = count - 1;
        if (visible[static_cast<std::size_t>(place)]) return place;
    }
    return std::nullopt;
}

KeyboardFocus::Outcome KeyboardFocus::Move(bool forward, const std::vector<bool>& visible) {
    Outcome outcome;
    outcome.handled = true;
    const std::optional<int> next = NextVisiblePlace(focused_, visible, forward);
    // Compared before focused_ and markShown_ are overwritten below. When no place is visible the
    // old focus stays.
    outcome.markChanged = next != focused_ || !markShown_;
    if (next) focused_ = next;
    markShown_ = true;
    return outcome;
}

KeyboardFocus::Outcome KeyboardFocus::Key(FocusKey key, const std::vector<bool>& visible) {
    switch (key) {
        case FocusKey::Tab: return Move(true, visible);
        case FocusKey::ShiftTab: return Move(false, visible);
        case FocusKey::Down:
            if (rules_.arrowsMove) return Move(true, visible);
            break;
        case FocusKey::Up:
            if (rules_.arrowsMove) return Move(false, visible);
            break;
        case FocusKey::Enter:
        case FocusKey::Space: {
            if (!focused_ || focused_ == rules_.ownKeysPlace) break;
            const auto slot = static_cast<std::size_t>(*focused_);
            // The focused place may have been hidden since it got the focus; then the key is left
            // unhandled.
            if (slot >= visible.size() || !visible[slot]) break;
            Outcome outcome;
            outcome.handled = true;
            outcome.markChanged = !markShown_;
            markShown_ = true;
            outcome.press = focused_;
            return outcome;
        }
        case FocusKey::Other: break;
    }
    return Outcome{};
}

bool KeyboardFocus::Click(std::optional<int> place) {
    const bool changed = markShown_ || (place && place != focused_);
    if (place) focused_ = place;
    markShown_ = false;
    return changed;
}

// A 20 x 10 button gives columns 2 to 16 and rows 2 to 6; a side below 6 gives an empty mark.
FocusMarkRect FocusMarkFor(int width, int height) {
    // The body covers columns 1 to width - 3 and rows 1 to height - 3; the mark lies one
    // pixel inside it.
    return FocusMarkRect{2, 2, width - 4, height - 4};
}

}  // namespace autorun
