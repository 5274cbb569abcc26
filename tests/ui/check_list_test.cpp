// The component page's check list on a real X server, driven by xdotool: which presses and
// keys toggle a check, what only moves the current row, the events it reports, focus, rows
// at a point, scrolling and what it draws.
#include <gtest/gtest.h>

#include "ui/fltk/check_list.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/x.H>

#include <memory>
#include <string>
#include <vector>

#include "launcher_support.h"
#include "pixels.h"

namespace autorun {
namespace {

using test::ClickAt;
using test::MovePointerTo;
using test::Pixels;
using test::Rgb;
using test::RgbOf;
using test::Xdotool;

constexpr int kListX = 19;
constexpr int kListY = 160;
constexpr int kRow = TCheckListBox::kRowHeight;

// A window holding one list, as the component page has it, with every event it raises
// recorded.
class ListWindow {
public:
    ListWindow() : window_(new Fl_Double_Window(20, 40, 400, 400)) {
        list_ = new TCheckListBox(kListX, kListY, 321, 193);
        window_->end();
        list_->SetOnClickCheck([this] { events.push_back("toggle " + std::to_string(list_->CurrentRow())); });
        list_->SetOnKeyUp([this](int key) { keys.push_back(key); });
        list_->SetOnMouseMove([this](int x, int y) { moves.push_back({x, y}); });
        for (const char* text : {"Server", "Designer", "Help"}) list_->AddRow(text);
        test::ShowAndDraw(*window_);
    }

    TCheckListBox& List() { return *list_; }
    Fl_Window& Window() { return *window_; }

    // Window coordinates of a point in a row: `x` from the list's left edge.
    void PressInRow(int row, int x) { ClickAt(*window_, kListX + x, kListY + row * kRow + kRow / 2); }
    void PointAtRow(int row, int x) { MovePointerTo(*window_, kListX + x, kListY + row * kRow + kRow / 2); }

    std::vector<std::string> events;
    std::vector<int> keys;
    std::vector<std::pair<int, int>> moves;

private:
    std::unique_ptr<Fl_Window> window_;
    TCheckListBox* list_;
};

TEST(CheckList, APressInTheBoxAreaMakesTheRowCurrentThenTogglesIt) {
    ListWindow page;
    page.PressInRow(1, 5);
    EXPECT_EQ(page.List().CurrentRow(), 1);
    EXPECT_TRUE(page.List().Checked(1));
    EXPECT_EQ(page.events, std::vector<std::string>{"toggle 1"});  // current before the toggle

    page.PressInRow(1, TCheckListBox::kCheckAreaWidth - 1);
    EXPECT_FALSE(page.List().Checked(1));
    EXPECT_EQ(page.events.size(), 2u);
}

TEST(CheckList, APressElsewhereOnlyMakesTheRowCurrent) {
    ListWindow page;
    page.PressInRow(2, TCheckListBox::kCheckAreaWidth);  // first pixel of the text
    EXPECT_EQ(page.List().CurrentRow(), 2);
    page.PressInRow(0, 200);
    EXPECT_EQ(page.List().CurrentRow(), 0);
    // Below the last row: nothing changes.
    ClickAt(page.Window(), kListX + 5, kListY + 3 * kRow + 20);
    EXPECT_EQ(page.List().CurrentRow(), 0);
    // A right press neither moves the current row nor toggles.
    const test::Point point = test::OnScreen(page.Window(), kListX + 5, kListY + kRow + kRow / 2);
    Xdotool({"mousemove", std::to_string(point.x), std::to_string(point.y), "click", "3"});
    EXPECT_EQ(page.List().CurrentRow(), 0);
    for (int row = 0; row < 3; ++row) EXPECT_FALSE(page.List().Checked(row)) << row;
    EXPECT_TRUE(page.events.empty());
}

TEST(CheckList, SpaceTogglesTheCurrentRowAndEveryKeyReleaseIsReported) {
    ListWindow page;
    page.PressInRow(2, 100);  // current, and the list has the focus
    ASSERT_TRUE(page.List().HasFocus());
    Xdotool({"key", "space"});
    EXPECT_TRUE(page.List().Checked(2));
    EXPECT_EQ(page.events, std::vector<std::string>{"toggle 2"});
    Xdotool({"key", "Up", "space"});
    EXPECT_EQ(page.List().CurrentRow(), 1);
    EXPECT_TRUE(page.List().Checked(1));
    Xdotool({"key", "a"});
    EXPECT_EQ(page.events.size(), 2u);
    EXPECT_EQ(page.keys, (std::vector<int>{' ', FL_Up, ' ', 'a'}));
}

TEST(CheckList, SettingByCodeRaisesNothing) {
    ListWindow page;
    page.List().SetChecked(0, true);
    page.List().SetCurrentRow(2);
    page.List().SetChecked(2, true);
    test::ProcessPendingEvents();
    EXPECT_TRUE(page.List().Checked(0));
    EXPECT_TRUE(page.List().Checked(2));
    EXPECT_EQ(page.List().CurrentRow(), 2);
    EXPECT_TRUE(page.events.empty());
    // Rows that do not exist are neither set nor read.
    page.List().SetChecked(7, true);
    page.List().SetCurrentRow(7);
    EXPECT_FALSE(page.List().Checked(7));
    EXPECT_EQ(page.List().CurrentRow(), -1);
    // Space without a current row toggles nothing.
    page.PressInRow(4, 100);  // below the rows: focus only
    Xdotool({"key", "space"});
    EXPECT_TRUE(page.events.empty());
}

TEST(CheckList, PointerMovesAreReportedInClientCoordinates) {
    ListWindow page;
    MovePointerTo(page.Window(), 5, 5);  // outside the list
    page.moves.clear();
    page.PointAtRow(1, 40);
    page.PointAtRow(2, 41);
    ASSERT_GE(page.moves.size(), 2u);
    EXPECT_EQ(page.moves[page.moves.size() - 2], std::make_pair(40, kRow + kRow / 2));
    EXPECT_EQ(page.moves.back(), std::make_pair(41, 2 * kRow + kRow / 2));
    // Moving neither focuses the list nor changes its rows: that is its listener's business.
    EXPECT_FALSE(page.List().HasFocus());
    EXPECT_EQ(page.List().CurrentRow(), -1);
}

TEST(CheckList, FindsOnlyExistingRowsAtAPoint) {
    ListWindow page;
    struct Case {
        int x, y, row;
    };
    const Case cases[] = {{0, 0, 0},    {320, 12, 0}, {5, 13, 1},   {5, 38, 2},  {5, 39, -1},
                          {5, 192, -1}, {-1, 5, -1},  {321, 5, -1}, {5, -1, -1}, {5, 193, -1}};
    for (const Case& c : cases) EXPECT_EQ(page.List().RowAt(c.x, c.y), c.row) << c.x << "," << c.y;
    page.List().Clear();
    EXPECT_EQ(page.List().RowAt(0, 0), -1);
    EXPECT_EQ(page.List().RowCount(), 0);
    EXPECT_EQ(page.List().CurrentRow(), -1);
}

TEST(CheckList, TakesTheFocusWhenAskedOrPressed) {
    ListWindow page;
    EXPECT_FALSE(page.List().HasFocus());
    page.List().TakeFocus();
    EXPECT_TRUE(page.List().HasFocus());
    Fl::focus(nullptr);
    EXPECT_FALSE(page.List().HasFocus());
    page.PressInRow(0, 100);
    EXPECT_TRUE(page.List().HasFocus());
}

TEST(CheckList, ScrollsToKeepTheCurrentRowInView) {
    ListWindow page;
    for (int row = 3; row < 40; ++row) page.List().AddRow("Row " + std::to_string(row));
    page.List().SetCurrentRow(39);
    const int visible = 193 / kRow;
    EXPECT_EQ(page.List().TopRow(), 40 - visible);
    EXPECT_EQ(page.List().RowAt(5, 0), 40 - visible);
    // A press in the top row's box area toggles that row, not row 0.
    test::ProcessPendingEvents();
    page.PressInRow(0, 5);
    EXPECT_TRUE(page.List().Checked(40 - visible));
    EXPECT_FALSE(page.List().Checked(0));
    page.List().SetCurrentRow(0);
    EXPECT_EQ(page.List().TopRow(), 0);
}

TEST(CheckList, DrawsChecksAndTheCurrentRow) {
    ListWindow page;
    page.List().SetChecked(1, true);
    page.List().SetCurrentRow(2);
    const Pixels pixels = Pixels::Capture(page.Window());
    const auto dark = [](Rgb c) { return c.r < 80 && c.g < 80 && c.b < 80; };
    const auto box = [&](int row) {
        const int top = kListY + row * kRow;
        return test::Area{kListX + 3, top + 2, kListX + 12, top + 11};
    };
    EXPECT_EQ(pixels.Count(box(0), dark), 0);
    EXPECT_GT(pixels.Count(box(1), dark), 10);
    const Rgb highlight = RgbOf(clHighlight);
    const int rowTop = kListY + 2 * kRow;
    EXPECT_GT(pixels.Count({kListX + 200, rowTop, kListX + 320, rowTop + kRow}, [&](Rgb c) { return c == highlight; }),
              100);
    // The list's background is the window colour, with no border.
    EXPECT_EQ(pixels.At(kListX, kListY + 150), RgbOf(clWindow));
    EXPECT_EQ(pixels.At(kListX + 320, kListY + 192), RgbOf(clWindow));
}

}  // namespace
}  // namespace autorun
