#include "view/keyboard_focus.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace autorun {
namespace {

// Visible places written as a string: 'x' visible, '.' hidden.
std::vector<bool> Places(const std::string& pattern) {
    std::vector<bool> visible;
    for (char c : pattern) visible.push_back(c == 'x');
    return visible;
}

TEST(KeyboardFocusTest, NextVisiblePlaceSkipsHiddenAndWraps) {
    struct Case {
        std::string places;
        std::optional<int> from;
        bool forward;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"xxxxxxxxxxx", std::nullopt, true, 0},    // first Tab: button 1
        {"xxxxxxxxxxx", std::nullopt, false, 10},  // first Shift+Tab: the last
        {"xxxxx......", std::nullopt, false, 4},   // the last visible, not the last slot
        {"xxxxx......", 4, true, 0},               // wraps forward past the hidden ones
        {"xxxxx......", 0, false, 4},              // wraps backward
        {".x.x.......", 1, true, 3},
        {".x.x.......", std::nullopt, true, 1},
        {"x..........", 0, true, 0},  // the only one stays
        {"...........", std::nullopt, true, std::nullopt},
        {"", std::nullopt, true, std::nullopt},
        {"xxx", 1, true, 2},  // a hidden focused place still moves on
        {"x.x", 1, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextVisiblePlace(c.from, Places(c.places), c.forward), c.expected)
            << c.places << " from " << (c.from ? *c.from : -1) << (c.forward ? " forward" : " backward");
    }
}

// The menu page: a sequence of keys and clicks, and where the focus and the mark are after
// each, and which place each Enter/Space presses.
TEST(KeyboardFocusTest, MenuPageKeys) {
    const std::vector<bool> visible = Places("xxxx.......");
    KeyboardFocus focus;
    EXPECT_FALSE(focus.Focused());
    EXPECT_FALSE(focus.MarkShown());

    // Enter before any focus presses nothing and is left to the window.
    KeyboardFocus::Outcome outcome = focus.Key(FocusKey::Enter, visible);
    EXPECT_FALSE(outcome.handled);
    EXPECT_FALSE(outcome.press);

    outcome = focus.Key(FocusKey::Tab, visible);
    EXPECT_TRUE(outcome.handled);
    EXPECT_TRUE(outcome.markChanged);
    EXPECT_EQ(focus.Focused(), 0);
    EXPECT_TRUE(focus.ShowsMark(0));
    EXPECT_FALSE(focus.ShowsMark(1));

    EXPECT_EQ(focus.Key(FocusKey::Enter, visible).press, 0);
    focus.Key(FocusKey::Tab, visible);
    EXPECT_EQ(focus.Key(FocusKey::Space, visible).press, 1);
    focus.Key(FocusKey::Down, visible);
    EXPECT_EQ(focus.Focused(), 2);
    focus.Key(FocusKey::Up, visible);
    focus.Key(FocusKey::Up, visible);
    focus.Key(FocusKey::Up, visible);
    EXPECT_EQ(focus.Focused(), 3);  // wrapped to the last visible
    EXPECT_FALSE(focus.Key(FocusKey::Other, visible).handled);

    // A click hides the mark and moves the focus to the clicked button; the next key shows it.
    EXPECT_TRUE(focus.Click(1));
    EXPECT_FALSE(focus.MarkShown());
    EXPECT_EQ(focus.Focused(), 1);
    EXPECT_FALSE(focus.Click(std::nullopt));  // nothing more to hide
    EXPECT_EQ(focus.Focused(), 1);
    outcome = focus.Key(FocusKey::Enter, visible);
    EXPECT_EQ(outcome.press, 1);
    EXPECT_TRUE(outcome.markChanged);
    EXPECT_TRUE(focus.ShowsMark(1));
}

TEST(KeyboardFocusTest, FirstShiftTabGoesToTheLastVisible) {
    KeyboardFocus focus;
    focus.Key(FocusKey::ShiftTab, Places("xxxxxxx...."));
    EXPECT_EQ(focus.Focused(), 6);
    KeyboardFocus arrows;
    arrows.Key(FocusKey::Up, Places("xxxxxxx...."));
    EXPECT_EQ(arrows.Focused(), 6);
}

// The component page: 0 the check list, 1 Install, 2 Back. The list keeps the arrows, Enter
// and Space for itself; Enter and Space press the push buttons.
TEST(KeyboardFocusTest, ComponentPageKeys) {
    const std::vector<bool> visible = Places("xxx");
    KeyboardFocus focus(FocusRules{false, 0});
    EXPECT_FALSE(focus.Key(FocusKey::Down, visible).handled);
    EXPECT_FALSE(focus.Focused());

    focus.Key(FocusKey::Tab, visible);
    EXPECT_EQ(focus.Focused(), 0);
    EXPECT_FALSE(focus.Key(FocusKey::Space, visible).handled);  // the list toggles its row
    EXPECT_FALSE(focus.Key(FocusKey::Enter, visible).handled);
    EXPECT_FALSE(focus.Key(FocusKey::Up, visible).handled);
    focus.Key(FocusKey::Tab, visible);
    EXPECT_EQ(focus.Key(FocusKey::Enter, visible).press, 1);
    focus.Key(FocusKey::Tab, visible);
    EXPECT_EQ(focus.Key(FocusKey::Space, visible).press, 2);
    focus.Key(FocusKey::Tab, visible);
    EXPECT_EQ(focus.Focused(), 0);

    // The list took the focus under the pointer: Tab goes on from it.
    focus.Reset();
    focus.FocusTaken(0);
    focus.Key(FocusKey::Tab, visible);
    EXPECT_EQ(focus.Focused(), 1);
    focus.Key(FocusKey::ShiftTab, visible);
    focus.Key(FocusKey::ShiftTab, visible);
    EXPECT_EQ(focus.Focused(), 2);
}

// The mark's dots for a menu button (164 x 23) and small or degenerate sizes: every dot lies
// inside the body, one pixel off the border, none twice, every other pixel of the outline.
TEST(KeyboardFocusTest, FocusMarkDots) {
    const std::pair<int, int> sizes[] = {{164, 23}, {75, 24}, {7, 7}, {6, 6}, {5, 5}, {3, 3}, {0, 0}};
    for (const auto& [width, height] : sizes) {
        std::set<std::pair<int, int>> dots;
        int calls = 0;
        CallFocusDots(width, height, [&](int x, int y) {
            ++calls;
            dots.insert({x, y});
        });
        EXPECT_EQ(static_cast<int>(dots.size()), calls) << width << "x" << height;
        for (const auto& [x, y] : dots) {
            EXPECT_TRUE(x >= 2 && x <= width - 4 && y >= 2 && y <= height - 4) << x << "," << y;
            EXPECT_EQ((x + y) % 2, 0) << x << "," << y;
        }
        const FocusMarkRect r = FocusMarkFor(width, height);
        if (!r.Empty()) {
            EXPECT_TRUE(dots.count({r.left, r.top}));
        }
        if (r.right - r.left >= 2 && r.bottom - r.top >= 2) {
            EXPECT_TRUE(dots.count({r.left + 2, r.top}));
            EXPECT_FALSE(dots.count({r.left + 1, r.top}));
            EXPECT_TRUE(dots.count({r.left, r.top + 2}));
        }
    }
    EXPECT_TRUE(FocusMarkFor(5, 5).Empty());
    EXPECT_FALSE(FocusMarkFor(6, 6).Empty());
}

}  // namespace
}  // namespace autorun
