#pragma once
// InstallChecks: the component page's check list, an owner-drawn list box (rows 13 pixels
// high, one column, no border, the window's background) whose rows carry a check box. A click
// on a row's check box or the space bar toggles the current row and raises the toggle event;
// key releases and pointer moves are reported as they come. Tab and Enter go to the parent
// window, which moves the keyboard focus among its places. Its place, rows, check boxes and font
// are multiplied by the window's scale factor.
#include <windows.h>

#include <functional>
#include <string>

#include "actions/launcher_host.h"
#include "ui/win32/gdi.h"

namespace autorun {

class TCheckListBox : public CheckListView {
public:
    static constexpr int kRowHeight = 13;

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
};

}  // namespace autorun
