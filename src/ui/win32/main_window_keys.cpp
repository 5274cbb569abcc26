// The keyboard on the window's pages: Tab, Shift+Tab (and on the menu Up and Down) move a focus
// among the buttons of the page in front, Enter and Space press the focused one. The rules are
// KeyboardFocus's; this file only translates the window's messages, draws what they decide
// and tells accessibility clients where the focus went.
#include "ui/win32/main_window.h"
#include "ui/win32/process_wait.h"
#include "view/key_press_gate.h"

namespace autorun {

namespace {

FocusKey TranslateKey(WPARAM key) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (key) {
        case VK_TAB: return shift ? FocusKey::ShiftTab : FocusKey::Tab;
        case VK_UP: return FocusKey::Up;
        case VK_DOWN: return FocusKey::Down;
        case VK_RETURN: return FocusKey::Enter;
        case VK_SPACE: return FocusKey::Space;
        default: return FocusKey::Other;
    }
}

}  // namespace

std::vector<bool> TInstallWindows::FocusPlaces() const {
    const auto shown = [](const TInstallButton& button) {
        const RECT bounds = button.Bounds();
        return button.Visible() && bounds.right > bounds.left && bounds.bottom > bounds.top;
    };
    if (ComponentPageInFront()) return {true, shown(*btnInstall_), shown(*btnCancel_)};
    std::vector<bool> places;
    for (const auto& button : menuButtons_) places.push_back(shown(*button));
    return places;
}

TInstallButton* TInstallWindows::FocusButton(int place) const {
    if (ComponentPageInFront())
        return place == kFocusInstall ? btnInstall_.get() : place == kFocusCancel ? btnCancel_.get() : nullptr;
    return menuButtons_.at(static_cast<std::size_t>(place)).get();
}

// A held key's repeats (bit 30 of the message's flags: the key was down already) and the
// presses queued while a started program ran press nothing; they are used all the same.
bool TInstallWindows::HandleFocusKey(WPARAM key, LPARAM flags) {
    KeyboardFocus& focus = PageFocus();
    const KeyboardFocus::Outcome outcome = focus.Key(TranslateKey(key), FocusPlaces());
    if (outcome.markChanged) ShowFocus();
    const bool autoRepeat = (flags & (LPARAM{1} << 30)) != 0;
    if (outcome.press && KeyPressMayPress(static_cast<std::uint32_t>(GetMessageTime()), autoRepeat, LastWaitEnded())) {
        PressPlace(*outcome.press);
    }
    return outcome.handled;
}

void TInstallWindows::HandleFocusClick(int x, int y) {
    std::optional<int> place;
    const std::vector<bool> places = FocusPlaces();
    for (int index = 0; index < static_cast<int>(places.size()); ++index) {
        const TInstallButton* button = FocusButton(index);
        if (button != nullptr && places[static_cast<std::size_t>(index)] && button->Contains(x, y)) place = index;
    }
    if (PageFocus().Click(place)) ShowFocus();
}

void TInstallWindows::PressPlace(int place) {
    const std::vector<bool> places = FocusPlaces();
    if (place < 0 || place >= static_cast<int>(places.size()) || !places[static_cast<std::size_t>(place)]) return;
    TInstallButton* button = FocusButton(place);
    if (button == nullptr) return;
    const bool keyboardHere = GetFocus() == window_;
    button->PressByKey();
    if (keyboardHere && window_ != nullptr) {
        keyPressRanAt_ = GetTickCount();
        SetTimer(window_, kTakeBackKeyboardTimer, kTakeBackKeyboardDelayMs, nullptr);
    }
}

// A program started from here may take the activation with it (its console window) and, when
// it has ended, leave no window active at all (Wine without a window manager does, once the
// console has gone, which may be a second or more after the launcher has gone on): the keys
// then reach nothing. Asked every moment for some seconds after the press (a busy machine may
// keep the console a while); the active window of another program keeps the keyboard.
void TInstallWindows::TakeBackKeyboard() {
    const bool nothingActive = GetForegroundWindow() == nullptr;
    if (nothingActive || GetTickCount() - keyPressRanAt_ > kTakeBackKeyboardPeriodMs) {
        KillTimer(window_, kTakeBackKeyboardTimer);
    }
    if (nothingActive) SetForegroundWindow(window_);
}

// Draws the mark where the rules put it and tells accessibility clients; on the component
// page the list has the window system's focus exactly while it is the focused place.
void TInstallWindows::ShowFocus() {
    for (int index = 0; index < static_cast<int>(menuButtons_.size()); ++index) {
        menuButtons_[static_cast<std::size_t>(index)]->SetFocusMark(menuFocus_.ShowsMark(index));
    }
    btnInstall_->SetFocusMark(pageFocus_.ShowsMark(kFocusInstall));
    btnCancel_->SetFocusMark(pageFocus_.ShowsMark(kFocusCancel));
    const std::optional<int> focused = PageFocus().Focused();
    const bool onList = ComponentPageInFront() && focused == kFocusCheckList;
    const bool listHasFocus = installChecks_ && installChecks_->HasFocus();  // made when first needed
    if (onList && !listHasFocus) CheckList().TakeFocus();
    if (!onList && listHasFocus) SetFocus(window_);
    if (!focused || onList || !accessibility_) return;  // the list tells of its own focus
    accessibility_->AnnounceFocus();
}

}  // namespace autorun
