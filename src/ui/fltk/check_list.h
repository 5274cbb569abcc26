#pragma once
// TCheckListBox: the component page's list of components, one text per row with a check box
// at the row's left. Rows are 13 pixels high (times the list's scale, as are its check boxes and
// font), in one column, on the window's background colour, without a border. At most one row
// is current (drawn highlighted).
//
// Only the user toggles a check through events: a left press inside a row's check box area
// (the press first makes that row current, then toggles it) or the space key (toggles the
// current row). A press elsewhere on a row only makes it current. Setting a check by code
// raises nothing. The list takes part in keyboard focus, and reports key releases and pointer
// moves (in its own client coordinates) to whoever listens.
#include <FL/Fl_Widget.H>

#include <functional>
#include <string>
#include <vector>

#include "view/check_list_view.h"
#include "view/window_plan.h"
#include "view/font_spec.h"

namespace autorun {

class TCheckListBox : public Fl_Widget, public CheckListView {
public:
    static constexpr int kRowHeight = kCheckListRowHeight;
    // Width of the check box area at each row's left edge; the text starts after it.
    static constexpr int kCheckAreaWidth = kCheckListCheckAreaWidth;

    TCheckListBox(int x, int y, int w, int h);

    // Screen pixels per design pixel: rows, check boxes and the font's height grow with it.
    void SetScale(double scale);
    int RowHeight() const { return rowHeight_; }

    // CheckListView. Row texts are ANSI bytes.
    void Clear() override;
    void AddRow(const std::string& text) override;
    int RowCount() const override { return static_cast<int>(rows_.size()); }
    bool Checked(int row) const override;
    void SetChecked(int row, bool checked) override;
    int CurrentRow() const override { return current_; }
    void SetCurrentRow(int row) override;
    int RowAt(int x, int y) const override;  // client coordinates
    bool HasFocus() const override;
    void TakeFocus() override;

    // A reader's tick: the row becomes current and is toggled as by the space bar (the click
    // and the key release raised).
    void TickByReader(int row);

    const std::string& RowText(int row) const { return rows_.at(static_cast<std::size_t>(row)).text; }

    // The first row shown at the top (rows scroll when there are more than fit).
    int TopRow() const { return top_; }

    // The character set of the list's font; its other font properties stay.
    const FontSpec& Font() const { return font_; }
    void SetFontCharset(int charset);
    void SetFontCodePage(CodePage ansiCodePage);

    // Events raised by the user's input only.
    void SetOnClickCheck(std::function<void()> handler) { onClickCheck_ = std::move(handler); }
    void SetOnKeyUp(std::function<void(int key)> handler) { onKeyUp_ = std::move(handler); }
    void SetOnMouseMove(std::function<void(int x, int y)> handler) { onMouseMove_ = std::move(handler); }

    int handle(int event) override;
    int HandleEvent(int event);

protected:
    void draw() override;

private:
    struct Row {
        std::string text;
        bool checked = false;
    };

    bool ValidRow(int row) const { return row >= 0 && row < RowCount(); }
    int VisibleRows() const;
    void ScrollToCurrent();
    void ToggleByUser(int row);
    int HandlePush();
    int HandleKey();
    void ReportMove();
    void DrawRows() const;
    void DrawRow(int row, int top) const;
    void DrawCheckBox(bool checked, int left, int top) const;
    int Scaled(int pixels) const;

    std::vector<Row> rows_;
    int current_ = -1;
    int top_ = 0;
    double scale_ = 1.0;
    int rowHeight_ = kRowHeight;
    FontSpec font_;
    std::function<void()> onClickCheck_;
    std::function<void(int)> onKeyUp_;
    std::function<void(int, int)> onMouseMove_;
};

}  // namespace autorun
