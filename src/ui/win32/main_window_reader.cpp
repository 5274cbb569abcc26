// What a screen reader learns of the window: the page in front, described by the toolkit-free
// reader view from the same controls the window paints, and a reader's presses, which take
// the same way as the keyboard's.
#include "platform/text/codepage.h"
#include "platform/text/locale.h"
#include "ui/win32/main_window.h"

namespace autorun {

namespace {

ReaderBounds BoundsOf(const RECT& rect) { return ReaderBounds{rect.left, rect.top, rect.right, rect.bottom}; }

}  // namespace

// The caption and hint are held in the code page of the font and leave here as UTF-8. `shown`
// comes from the caller, which takes it from FocusPlaces, so a reader and the keyboard agree on
// which buttons are there.
ScreenButton TInstallWindows::ReaderButton(const TInstallButton& button, bool shown, bool focused) const {
    ScreenButton out;
    out.caption = AnsiToUtf8(button.Caption(), font_.ansiCodePage);
    out.hint = AnsiToUtf8(button.Hint(), font_.ansiCodePage);
    out.bounds = BoundsOf(button.Bounds());
    out.shown = shown;
    out.focused = focused;
    out.hot = button.Hovered();
    return out;
}

// A label's bounds go through Scaled first, while ReaderButton passes Bounds() on as it is.
ScreenLabel TInstallWindows::ReaderLabel(const Label& label) const {
    return ScreenLabel{AnsiToUtf8(label.text, font_.ansiCodePage), BoundsOf(Scaled(label.bounds))};
}

WindowScreen TInstallWindows::ReaderScreen() const {
    WindowScreen screen;
    screen.caption = AnsiToUtf8(caption_, font_.ansiCodePage);
    screen.language = ThreadPrimaryLanguage();
    // A disabled window is taken to mean that a dialog is open in front of it.
    screen.dialogOpen = IsWindowEnabled(window_) == FALSE;
    screen.componentPage = ComponentPageInFront();
    // On the component page this holds three entries (list, install, cancel), otherwise one for
    // each menu button, so the indexes used below stay within what at() accepts.
    const std::vector<bool> places = FocusPlaces();
    const KeyboardFocus& focus = ComponentPageInFront() ? pageFocus_ : menuFocus_;
    const auto shown = [&](int place) { return places.at(static_cast<std::size_t>(place)); };
    if (!screen.componentPage) {
        for (int place = 0; place < static_cast<int>(places.size()); ++place) {
            screen.menuButtons.push_back(ReaderButton(*FocusButton(place), shown(place), focus.Focused() == place));
        }
        return screen;
    }
    screen.heading = ReaderLabel(lbDialogTitle_);
    screen.componentInfo = ReaderLabel(lbCompInfo_);
    screen.description = ReaderLabel(infoText_);
    screen.install = ReaderButton(*btnInstall_, shown(kFocusInstall), focus.Focused() == kFocusInstall);
    screen.back = ReaderButton(*btnCancel_, shown(kFocusCancel), focus.Focused() == kFocusCancel);
    // The list is made when first needed; until then the screen goes out without rows and with
    // default list bounds.
    if (!installChecks_) return screen;
    const HWND list = installChecks_->Handle();
    RECT bounds{};
    GetWindowRect(list, &bounds);
    // ScreenToClient converts one POINT, so the RECT is converted as two: left with top, then
    // right with bottom.
    ScreenToClient(window_, reinterpret_cast<POINT*>(&bounds.left));
    ScreenToClient(window_, reinterpret_cast<POINT*>(&bounds.right));
    screen.listBounds = BoundsOf(bounds);
    for (int row = 0; row < installChecks_->RowCount(); ++row) {
        // Row bounds stay relative to the list's own client area, unlike listBounds, which was
        // converted to this window's.
        screen.rows.push_back(ScreenRow{AnsiToUtf8(installChecks_->RowText(row), font_.ansiCodePage),
                                        installChecks_->Checked(row), BoundsOf(installChecks_->RowBounds(row))});
    }
    screen.currentRow = installChecks_->CurrentRow();
    screen.listFocused = installChecks_->HasFocus();
    return screen;
}

ReaderNode TInstallWindows::ReaderTree() const { return DescribeWindow(ReaderScreen()); }

// A client's call must not wait for a started program: the press comes as a message.
void TInstallWindows::ReaderPress(const ReaderNode& node) {
    if (!node.target) return;
    // The target travels in wParam and means a row for a list item and a focus place for anything
    // else.
    const UINT message = node.role == ReaderRole::ListItem ? kTickRowMessage : kPressPlaceMessage;
    PostMessageA(window_, message, static_cast<WPARAM>(*node.target), 0);
}

// While the list has the system's focus it makes the announcement itself.
void TInstallWindows::AnnounceFocus() const {
    if (installChecks_ && installChecks_->HasFocus()) {
        installChecks_->AnnounceFocus();
    } else if (accessibility_) {
        accessibility_->AnnounceFocus();
    }
}

}  // namespace autorun
