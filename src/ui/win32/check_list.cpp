/*
 * Runs a standard list box as a check list by replacing its window procedure and drawing its rows.
 * The list box itself holds the rows, the current row and, as each row's item data, the check mark
 * (0 is unchecked), so no second copy can drift from it. A message enters Subclass, passes the
 * exception guard into Handle and mostly ends in Default, the list box's original procedure. User
 * toggles go through Toggle, which raises the click handler; SetChecked called directly does not.
 * Sizes are kept unscaled and multiplied on use.
 */
#include "ui/win32/check_list.h"

#include "ui/win32/callback_guard.h"
#include "view/display_scale.h"

namespace autorun {

// The window is created without WS_VISIBLE, so it stays hidden until other code shows it. Scaled
// reads scale_, which therefore has to be declared, and so initialised, before list_.
TCheckListBox::TCheckListBox(HWND parent, RECT bounds, double factor)
    : bounds_(bounds),
      scale_(factor),
      list_(CreateWindowExA(
          0, "LISTBOX", "",
          WS_CHILD | WS_TABSTOP | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
          Scaled(bounds.left), Scaled(bounds.top), Scaled(bounds.right - bounds.left),
          Scaled(bounds.bottom - bounds.top), parent, nullptr, GetModuleHandleA(nullptr), nullptr)),
      font_(fontSpec_) {
    // Subclassed the plain way (user32 only): the common controls' subclassing would load
    // comctl32 before the first paint.
    SetWindowLongPtrA(list_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // The object pointer is stored first because Subclass uses it without a null check from its
    // first message on.
    listProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(list_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TCheckListBox::Subclass)));
    SendMessageA(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
}

// Static because a fixed-height owner-drawn list box asks its parent for the row height while it
// is being created, before this object is complete.
int TCheckListBox::RowHeight(double factor) { return ScaledLength(kRowHeight, factor); }
int TCheckListBox::Scaled(int pixels) const { return ScaledLength(pixels, scale_); }

void TCheckListBox::SetFont(const FontSpec& font) {
    fontSpec_ = font;
    font_ = GdiFont(font, scale_);
    SendMessageA(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
    // Rows of a fixed-height list share one height, so index 0 sets it for the whole list; the
    // parent is not asked to measure again.
    SendMessageA(list_, LB_SETITEMHEIGHT, 0, RowHeight(scale_));
}

void TCheckListBox::SetScale(double factor) {
    if (factor == scale_) return;
    scale_ = factor;
    // Worked out from the unscaled bounds_, so repeated scale changes do not add up rounding
    // errors.
    SetWindowPos(list_, nullptr, Scaled(bounds_.left), Scaled(bounds_.top), Scaled(bounds_.right - bounds_.left),
                 Scaled(bounds_.bottom - bounds_.top), SWP_NOZORDER | SWP_NOACTIVATE);
    // Rebuilds the font and the row height at the new factor, although the font's description is
    // unchanged.
    SetFont(fontSpec_);
}

// Goes through SetFont so that fontSpec_ keeps the charset and a later SetScale builds its font
// with it.
void TCheckListBox::SetFontCharset(int charset) {
    FontSpec font = fontSpec_;
    font.charset = charset;
    SetFont(font);
}

void TCheckListBox::MeasureItem(MEASUREITEMSTRUCT& item) const { item.itemHeight = RowHeight(scale_); }

void TCheckListBox::DrawItem(const DRAWITEMSTRUCT& item) const {
    // An empty list box with the focus asks for item -1 to be drawn; there is no row to read then.
    if (item.itemID == static_cast<UINT>(-1)) return;
    const HDC dc = item.hDC;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillSolid(dc, item.rcItem, SystemColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // The check box cell is as wide as the row is high. At factor 1 with 13-pixel rows the cell is
    // 13 wide, the frame inset by 1 is 11 x 11, and the text starts at 13 + 2 = 15.
    const int checkBoxWidth = RowHeight(scale_);
    RECT box{item.rcItem.left, item.rcItem.top, item.rcItem.left + checkBoxWidth, item.rcItem.bottom};
    // Painted over the highlight, so a selected row is coloured only to the right of its check
    // box.
    FillSolid(dc, box, SystemColor(COLOR_WINDOW));
    InflateRect(&box, -Scaled(1), -Scaled(1));
    const bool checked = Checked(static_cast<int>(item.itemID));
    DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (checked ? DFCS_CHECKED : 0));
    char text[1024] = {};
    const LRESULT length = SendMessageA(list_, LB_GETTEXTLEN, item.itemID, 0);
    // LB_GETTEXT writes a terminating zero beyond this length, so at most 1023 characters fit. For
    // a longer text or an error the buffer stays empty and the row is drawn without words.
    if (length >= 0 && length < static_cast<LRESULT>(sizeof text)) {
        SendMessageA(list_, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text));
    }
    RECT textRect = item.rcItem;
    textRect.left += checkBoxWidth + Scaled(2);
    // The saved state takes the font and colours out of the list box's device context again once
    // the text is drawn.
    const int saved = SaveDC(dc);
    SelectObject(dc, font_.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawTextA(dc, text, -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    RestoreDC(dc, saved);
    // Drawn last, because the fills above would cover it.
    if ((item.itemState & ODS_FOCUS) != 0) DrawFocusRect(dc, &item.rcItem);
}

void TCheckListBox::Clear() { SendMessageA(list_, LB_RESETCONTENT, 0, 0); }

void TCheckListBox::AddRow(const std::string& text) {
    const LRESULT row = SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // Both failure codes of LB_ADDSTRING are negative, and then there is no row to mark. Without
    // LBS_SORT the rows keep the order in which they were added.
    if (row >= 0) SendMessageA(list_, LB_SETITEMDATA, static_cast<WPARAM>(row), 0);
}

int TCheckListBox::RowCount() const { return static_cast<int>(SendMessageA(list_, LB_GETCOUNT, 0, 0)); }

bool TCheckListBox::Checked(int row) const {
    const LRESULT data = SendMessageA(list_, LB_GETITEMDATA, static_cast<WPARAM>(row), 0);
    // LB_ERR is -1, which would otherwise count as a check mark; a row that does not exist reads
    // as unchecked.
    return data != LB_ERR && data != 0;
}

void TCheckListBox::SetChecked(int row, bool checked) {
    // Compared before the write below, after which the old state is gone. Setting a row to the
    // state it already has raises no event.
    const bool changed = row >= 0 && row < RowCount() && Checked(row) != checked;
    SendMessageA(list_, LB_SETITEMDATA, static_cast<WPARAM>(row), checked ? 1 : 0);
    // Child id 0 is CHILDID_SELF, the list itself, so row 0 is announced as child 1.
    if (changed) NotifyWinEvent(EVENT_OBJECT_STATECHANGE, list_, OBJID_CLIENT, row + 1);
    RECT rect{};
    if (SendMessageA(list_, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect)) != LB_ERR) {
        InvalidateRect(list_, &rect, FALSE);
    }
}

int TCheckListBox::CurrentRow() const {
    const LRESULT row = SendMessageA(list_, LB_GETCURSEL, 0, 0);
    return row == LB_ERR ? -1 : static_cast<int>(row);
}

void TCheckListBox::SetCurrentRow(int row) {
    const int before = CurrentRow();
    // Row -1 clears the selection, and CurrentRowMoved then announces nothing.
    SendMessageA(list_, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    CurrentRowMoved(before);
}

std::string TCheckListBox::RowText(int row) const {
    const LRESULT length = SendMessageA(list_, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    if (length == LB_ERR || length < 0) return std::string();
    // One byte more than the length, for the zero LB_GETTEXT writes; the resize below drops it. A
    // text of 5 characters uses 6 bytes and ends as a string of 5.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT copied =
        SendMessageA(list_, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied == LB_ERR || copied < 0 ? 0 : static_cast<std::size_t>(copied));
    return text;
}

RECT TCheckListBox::RowBounds(int row) const {
    RECT rect{};
    if (SendMessageA(list_, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect)) == LB_ERR) {
        return RECT{};
    }
    return rect;
}

void TCheckListBox::TickByReader(int row) {
    if (row < 0 || row >= RowCount()) return;
    // Made current before the toggle, so CurrentRow already gives this row when the handlers run.
    SetCurrentRow(row);
    Toggle(row);
    if (onKeyUp_) onKeyUp_();
}

void TCheckListBox::AnnounceFocus() const {
    if (!HasFocus()) return;
    const int row = CurrentRow();
    // With no current row the focus is reported on the list as a whole.
    NotifyWinEvent(EVENT_OBJECT_FOCUS, list_, OBJID_CLIENT, row >= 0 ? row + 1 : CHILDID_SELF);
}

// The current row is the one a reader hears as selected, and as focused while the list has the
// focus.
void TCheckListBox::CurrentRowMoved(int before) const {
    const int row = CurrentRow();
    if (row == before || row < 0) return;
    // Sent whether or not the list has the focus; AnnounceFocus makes that test for its own event.
    NotifyWinEvent(EVENT_OBJECT_SELECTION, list_, OBJID_CLIENT, row + 1);
    AnnounceFocus();
}

int TCheckListBox::RowAt(int x, int y) const {
    // Division rounds towards zero, so without this test a point just above the list would count
    // as its top row.
    if (x < 0 || y < 0) return -1;
    const LRESULT top = SendMessageA(list_, LB_GETTOPINDEX, 0, 0);
    // With row 3 at the top and rows 13 pixels high, y = 30 gives 3 + 2 = row 5. The space below
    // the last row gives -1.
    const int row = static_cast<int>(top) + y / RowHeight(scale_);
    return row < RowCount() ? row : -1;
}

bool TCheckListBox::HasFocus() const { return GetFocus() == list_; }
void TCheckListBox::TakeFocus() { SetFocus(list_); }

// Callers make sure the row exists. The handler runs after the new state is stored, so it can read
// it through Checked.
void TCheckListBox::Toggle(int row) {
    SetChecked(row, !Checked(row));
    if (onClickCheck_) onClickCheck_();
}

LRESULT CALLBACK TCheckListBox::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* list = reinterpret_cast<TCheckListBox*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY) {
        // WM_NCDESTROY is the last message a window gets; the original procedure is put back so
        // that nothing reaches this object afterwards.
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(list->listProc_));
        return CallWindowProcA(list->listProc_, window, message, wParam, lParam);
    }
    return CallbackGuarded([&] { return list->Handle(message, wParam, lParam); });
}

LRESULT TCheckListBox::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    // The stored value may be a handle rather than a plain function address, so it has to go
    // through CallWindowProcA.
    return CallWindowProcA(listProc_, list_, message, wParam, lParam);
}

LRESULT TCheckListBox::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    // Mouse coordinates are signed: 0xFFFB means -5, a point left of the list, which can arrive
    // while the mouse is captured. For other messages the two values mean nothing and are not
    // used.
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    switch (message) {
        case WM_GETOBJECT:
            if (onGetObject_) {
                if (const LRESULT answer = onGetObject_(wParam, lParam)) return answer;
            }
            break;
        case WM_SETFOCUS: {
            const LRESULT result = Default(message, wParam, lParam);
            AnnounceFocus();
            return result;
        }
        case WM_LBUTTONDOWN: {
            // Read first, because the list box moves the selection in its own handling of the
            // click.
            const int before = CurrentRow();
            const LRESULT result = Default(message, wParam, lParam);
            CurrentRowMoved(before);
            const int row = RowAt(x, y);
            // The row change is announced before the check mark changes. A click further right
            // only selects: with a 15-pixel area at factor 1, x = 14 toggles and x = 15 does not.
            if (row >= 0 && x < Scaled(kCheckListCheckAreaWidth)) Toggle(row);  // the box and its margin
            return result;
        }
        case WM_KEYDOWN: {
            // The window moves the focus between its places and presses its buttons.
            if (wParam == VK_TAB || wParam == VK_RETURN) {
                SendMessageA(GetParent(list_), message, wParam, lParam);
                return 0;
            }
            const int before = CurrentRow();
            const LRESULT result = Default(message, wParam, lParam);
            CurrentRowMoved(before);
            return result;
        }
        case WM_CHAR:
            // TranslateMessage makes characters of Tab and Enter too. Their key press has already
            // gone to the parent, and the list box would take them for the start of a search by
            // first letter.
            if (wParam == '\t' || wParam == '\r') return 0;
            if (wParam == ' ') {
                // The space is used up even without a current row, so it does not start that
                // search either.
                if (CurrentRow() >= 0) Toggle(CurrentRow());
                return 0;
            }
            break;
        case WM_KEYUP: {
            const LRESULT result = Default(message, wParam, lParam);
            if (onKeyUp_) onKeyUp_();
            return result;
        }
        case WM_MOUSEMOVE: {
            const LRESULT result = Default(message, wParam, lParam);
            // The handler gets scaled client pixels, the same coordinates RowAt takes.
            if (onMouseMove_) onMouseMove_(x, y);
            return result;
        }
        default: break;
    }
    return Default(message, wParam, lParam);
}

}  // namespace autorun
