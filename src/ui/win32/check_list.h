#pragma once
// InstallChecks: the component page's check list, an owner-drawn list box (rows 13 pixels
// high, one column, no border, the window's background) whose rows carry a check box. A click
// in a row's check area (the box and the gap after it, 15 pixels) or the space bar toggles the current row and raises the toggle event;
// key releases and pointer moves are reported as they come. Tab and Enter go to the parent
// window, which moves the keyboard focus among its places. Its place, rows, check boxes and font
// are multiplied by the window's scale factor. It tells accessibility clients when it takes the
// focus, when the current row moves while it has it (child id: row + 1) and when a row's check
// mark changes; the window answers their questions about it (SetOnGetObject).
#include <windows.h>

#include <functional>
#include <string>

#include "view/check_list_view.h"
#include "view/window_plan.h"
#include "ui/win32/gdi.h"

namespace autorun {

class TCheckListBox : public CheckListView {
public:
    static constexpr int kRowHeight = kCheckListRowHeight;

    // Placed at `bounds` (configured pixels) times `factor`.
    TCheckListBox(HWND parent, RECT bounds, double factor);
    HWND Handle() const { return list_; }
    // The height of a row on a screen of `factor`.
    static int RowHeight(double factor);
    void SetScale(double factor);
    void SetFont(const FontSpec& font);
    void SetFontCharset(int charset);
    void SetOnClickCheck(std::function<void()> handler) { onClickCheck_ = std::move(handler); }
    void SetOnKeyUp(std::function<void()> handler) { onKeyUp_ = std::move(handler); }
    void SetOnMouseMove(std::function<void(int, int)> handler) { onMouseMove_ = std::move(handler); }
    // WM_GETOBJECT of the list; a handler's 0 leaves it to the list box.
    void SetOnGetObject(std::function<LRESULT(WPARAM, LPARAM)> handler) { onGetObject_ = std::move(handler); }

    std::string RowText(int row) const;
    RECT RowBounds(int row) const;  // the list's client coordinates; empty for no such row
    // A screen reader's default action on a row: the row becomes current and is toggled as by
    // a click on its check box, and the description follows it as it follows the keys.
    void TickByReader(int row);
    // Tells accessibility clients where the focus is in the list (when it has the focus).
    void AnnounceFocus() const;

    // The parent hands these messages on.
    void MeasureItem(MEASUREITEMSTRUCT& item) const;
    void DrawItem(const DRAWITEMSTRUCT& item) const;

    // CheckListView.
    void Clear() override;
    void AddRow(const std::string& text) override;
    int RowCount() const override;
    bool Checked(int row) const override;
    void SetChecked(int row, bool checked) override;
    int CurrentRow() const override;
    void SetCurrentRow(int row) override;
    int RowAt(int x, int y) const override;
    bool HasFocus() const override;
    void TakeFocus() override;

private:
    static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);  // the list box's own procedure
    void Toggle(int row);
    void CurrentRowMoved(int before) const;

    int Scaled(int pixels) const;

    RECT bounds_;
    double scale_;
    HWND list_;
    WNDPROC listProc_ = nullptr;
    FontSpec fontSpec_{};
    GdiFont font_;
    std::function<void()> onClickCheck_;
    std::function<void()> onKeyUp_;
    std::function<void(int, int)> onMouseMove_;
    std::function<LRESULT(WPARAM, LPARAM)> onGetObject_;
};

}  // namespace autorun
