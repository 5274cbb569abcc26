/*
 * Draws a scrolling list of rows with check boxes and turns mouse, wheel and keyboard events into
 * selection, ticks and callbacks. Events pass from `handle` through a guard to `HandleEvent`,
 * which changes the rows, the current row or the top row and asks for a redraw; `draw` later
 * paints from that state. The row height follows the scale and is shared by hit testing, scrolling
 * and painting, so the three agree on where a row is. A current row of -1 means that none is
 * selected.
 */
#include "ui/fltk/check_list.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "platform/text/codepage.h"
#include "view/display_scale.h"
#include "view/tcolor.h"
#include "ui/fltk/fltk_style.h"
#include "ui/fltk/visible_text.h"
#include "ui/fltk/face_guard.h"

namespace autorun {

namespace {

// Lengths in pixels at scale 1; they go through `Scaled` before use.
constexpr int kBoxSize = 11;
constexpr int kBoxLeft = 2;
constexpr int kTextGap = 2;
constexpr int kWheelRows = 3;

}  // namespace

TCheckListBox::TCheckListBox(int x, int y, int w, int h) : Fl_Widget(x, y, w, h) {
    box(FL_NO_BOX);
    labeltype(FL_NO_LABEL);
    color(ResolveColor(clWindow));
}

void TCheckListBox::SetScale(double scale) {
    scale_ = scale;
    // `RowAt` and `VisibleRows` divide by this height, so the scale must not bring it down to 0.
    rowHeight_ = Scaled(kRowHeight);
    redraw();
}

int TCheckListBox::Scaled(int pixels) const { return ScaledLength(pixels, scale_); }

// --- Rows ---------------------------------------------------------------------------------

void TCheckListBox::Clear() {
    rows_.clear();
    current_ = -1;
    top_ = 0;
    redraw();
}

// The text is stored as it comes, in the font's ANSI code page, and converted to UTF-8 only when
// drawn. A later change of code page or charset therefore affects rows already added.
void TCheckListBox::AddRow(const std::string& text) {
    rows_.push_back(Row{text, false});
    redraw();
}

bool TCheckListBox::Checked(int row) const { return ValidRow(row) && rows_[static_cast<std::size_t>(row)].checked; }

// A change made by the program: unlike `ToggleByUser`, it does not raise `onClickCheck_`.
void TCheckListBox::SetChecked(int row, bool checked) {
    if (!ValidRow(row)) return;
    rows_[static_cast<std::size_t>(row)].checked = checked;
    redraw();
}

void TCheckListBox::SetCurrentRow(int row) {
    current_ = ValidRow(row) ? row : -1;
    ScrollToCurrent();
    redraw();
}

// Takes coordinates relative to the widget. With rows 16 pixels high and row 3 at the top, y = 40
// gives 3 + 2 = 5. The empty space below the last row gives -1.
int TCheckListBox::RowAt(int x, int y) const {
    if (x < 0 || x >= w() || y < 0 || y >= h()) return -1;
    const int row = top_ + y / rowHeight_;
    return ValidRow(row) ? row : -1;
}

// Counts whole rows only, but at least 1: with 0, `ScrollToCurrent` would put the top one row past
// the current one.
int TCheckListBox::VisibleRows() const { return std::max(1, h() / rowHeight_); }

void TCheckListBox::ScrollToCurrent() {
    if (current_ < 0) return;
    if (current_ < top_) top_ = current_;
    // Scrolls just far enough to make the current row the last whole one: with 5 visible rows and
    // row 7 current, the top becomes 3.
    if (current_ >= top_ + VisibleRows()) top_ = current_ - VisibleRows() + 1;
}

// --- Focus and font -------------------------------------------------------------------------

bool TCheckListBox::HasFocus() const { return Fl::focus() == this; }

void TCheckListBox::TakeFocus() { take_focus(); }

void TCheckListBox::SetFontCodePage(CodePage ansiCodePage) {
    font_.ansiCodePage = ansiCodePage;
    redraw();
}

void TCheckListBox::SetFontCharset(int charset) {
    font_.charset = charset;
    redraw();
}

// --- Input --------------------------------------------------------------------------------

void TCheckListBox::ToggleByUser(int row) {
    if (!ValidRow(row)) return;
    Row& target = rows_[static_cast<std::size_t>(row)];
    target.checked = !target.checked;
    redraw();
    // Raised after the new state is stored, so a handler that asks `Checked` gets the new value.
    if (onClickCheck_) onClickCheck_();
}

// Gives a reader's press the effect of the space bar on that row: select, toggle, then report the
// key's release.
void TCheckListBox::TickByReader(int row) {
    if (!ValidRow(row)) return;
    SetCurrentRow(row);
    ToggleByUser(row);
    if (onKeyUp_) onKeyUp_(' ');
}

void TCheckListBox::ReportMove() {
    if (onMouseMove_) onMouseMove_(Fl::event_x() - x(), Fl::event_y() - y());
}

int TCheckListBox::HandlePush() {
    if (Fl::event_button() != FL_LEFT_MOUSE) return 1;
    take_focus();
    const int clientX = Fl::event_x() - x();
    const int row = RowAt(clientX, Fl::event_y() - y());
    if (row < 0) return 1;
    SetCurrentRow(row);
    // Only a click in the check area at the left toggles; one further right just selects the row.
    if (clientX < Scaled(kCheckAreaWidth)) ToggleByUser(row);
    return 1;
}

int TCheckListBox::HandleKey() {
    const int key = Fl::event_key();
    if (key == ' ') {
        ToggleByUser(current_);
        return 1;
    }
    if (rows_.empty()) return 0;
    // With no current row (-1), both Up and Down lead to row 0. Keys not listed return 0, which
    // leaves them to FLTK, for instance for moving the focus.
    int row = current_;
    switch (key) {
        case FL_Up: row = std::max(0, current_ - 1); break;
        case FL_Down: row = std::min(RowCount() - 1, current_ + 1); break;
        case FL_Home: row = 0; break;
        case FL_End: row = RowCount() - 1; break;
        default: return 0;
    }
    SetCurrentRow(row);
    return 1;
}

int TCheckListBox::handle(int event) {
    return HandleGuarded([this, event] { return HandleEvent(event); });
}

int TCheckListBox::HandleEvent(int event) {
    // The handlers may run long actions or close the window: nothing of this widget is used
    // after an event has been raised.
    switch (event) {
        case FL_PUSH: return HandlePush();
        case FL_ENTER:
        case FL_MOVE:
        case FL_DRAG: ReportMove(); return 1;  // entering makes the list FLTK's "below mouse" widget: moves follow
        case FL_RELEASE:
        case FL_LEAVE: return 1;
        case FL_FOCUS:
        case FL_UNFOCUS: redraw(); return 1;
        case FL_KEYBOARD: return HandleKey();
        case FL_KEYUP:
            if (onKeyUp_) onKeyUp_(Fl::event_key());
            return 1;
        case FL_MOUSEWHEEL: {
            // The highest top row that still fills the view: 20 rows with 6 visible give 14, so a
            // wheel step from 13 stops at 14 instead of 16. The current row stays as it is and may
            // scroll out of sight.
            const int last = std::max(0, RowCount() - VisibleRows());
            top_ = std::clamp(top_ + Fl::event_dy() * kWheelRows, 0, last);
            redraw();
            return 1;
        }
        default: return Fl_Widget::handle(event);
    }
}

// --- Drawing ------------------------------------------------------------------------------

void TCheckListBox::draw() {
    DrawGuarded([this] { DrawRows(); });
}

void TCheckListBox::DrawRows() const {
    const ClipScope clip(x(), y(), w(), h());
    fl_rectf(x(), y(), w(), h(), ResolveColor(clWindow));
    fl_font(FltkFace(font_), Scaled(font_.height));
    // Also draws a last row that fits only in part; the clip cuts it off at the widget's edge.
    for (int row = top_, top = y(); row < RowCount() && top < y() + h(); ++row, top += rowHeight_) {
        DrawRow(row, top);
    }
}

void TCheckListBox::DrawRow(int row, int top) const {
    const Row& item = rows_[static_cast<std::size_t>(row)];
    DrawCheckBox(item.checked, x() + Scaled(kBoxLeft), top + (rowHeight_ - Scaled(kBoxSize)) / 2);
    const int checkArea = Scaled(kCheckAreaWidth);
    const int textLeft = x() + checkArea;
    const bool current = row == current_;
    if (current) fl_rectf(textLeft, top, w() - checkArea, rowHeight_, ResolveColor(clHighlight));
    fl_color(ResolveColor(current ? clHighlightText : clWindowText));
    const std::string text = AnsiToUtf8(item.text, TextCodePage(font_));
    // Centres the line of text in the row: a row of 16 with a font height of 14 and a descent of 3
    // puts the baseline at 15 - 3 = 12 below the top.
    const int baseline = top + (rowHeight_ + fl_height()) / 2 - fl_descent();
    DrawVisibleText(text, textLeft + Scaled(kTextGap), baseline);
    if (current && HasFocus()) {
        fl_color(ResolveColor(clHighlightText));
        fl_line_style(FL_DOT, Scaled(1) == 1 ? 0 : Scaled(1));
        fl_rect(textLeft, top, w() - checkArea, rowHeight_);
        // The line style is shared drawing state, so it is set back to keep later lines from
        // coming out dotted.
        fl_line_style(FL_SOLID);
    }
}

void TCheckListBox::DrawCheckBox(bool checked, int left, int top) const {
    const int size = Scaled(kBoxSize);
    fl_rectf(left, top, size, size, ResolveColor(clWindow));
    fl_color(ResolveColor(clBtnShadow));
    // Thickens the border inwards with nested frames, so the box keeps its outer size at larger
    // scales.
    for (int edge = 0; edge < Scaled(1); ++edge) fl_rect(left + edge, top + edge, size - 2 * edge, size - 2 * edge);
    if (!checked) return;
    // A tick three pixels thick, from the left middle down and up to the top right.
    fl_color(ResolveColor(clWindowText));
    const auto at = [this](int start, int pixels) { return start + Scaled(pixels); };
    // Each pass draws the same two strokes one pixel lower. At scale 1 the first runs from (2, 4)
    // to (4, 6) to (8, 2); larger scales take more passes, which leaves no gaps.
    for (int d = 0; d < Scaled(3); ++d) {
        fl_line(at(left, 2), at(top, 4) + d, at(left, 4), at(top, 6) + d);
        fl_line(at(left, 4), at(top, 6) + d, at(left, 8), at(top, 2) + d);
    }
}

}  // namespace autorun
