// The keyboard on the window's pages: Tab, Shift+Tab (and on the menu Up and Down) move a focus
// among the buttons of the page in front, Enter and Space press the focused one. The rules are
// KeyboardFocus's; this file only translates FLTK's events and draws what they decide.
#include <FL/Fl.H>
#include <FL/Fl_Group.H>

#include "ui/fltk/install_button.h"
#include "ui/fltk/main_window.h"
#include "ui/fltk/x11/key_events.h"
#include "ui/fltk/x11/process_wait.h"
#include "view/key_press_gate.h"

namespace autorun {

namespace {

constexpr int kIsoLeftTab = 0xfe20;  // what X reports for Shift+Tab on many keyboards

FocusKey TranslateKey(int key) {
    const bool shift = Fl::event_state(FL_SHIFT) != 0;
    switch (key) {
        case FL_Tab: return shift ? FocusKey::ShiftTab : FocusKey::Tab;
        case kIsoLeftTab: return FocusKey::ShiftTab;
        case FL_Up: return FocusKey::Up;
        case FL_Down: return FocusKey::Down;
        case FL_Enter:
        case FL_KP_Enter: return FocusKey::Enter;
        case ' ': return FocusKey::Space;
        default: return FocusKey::Other;
    }
}

bool Shown(const Fl_Widget& widget) { return widget.visible() && widget.w() > 0 && widget.h() > 0; }

}  // namespace

int TInstallWindows::handle(int event) {
    if (event == FL_KEYBOARD && HandleFocusKey()) return 1;
    if (event == FL_PUSH) HandleFocusClick();
    return Fl_Double_Window::handle(event);
}

std::vector<bool> TInstallWindows::FocusPlaces() const {
    if (Page2->visible()) return {Shown(*installChecks_), Shown(*btnInstall), Shown(*btnCancel)};
    std::vector<bool> places;
    for (const TInstallButton* button : menuButtons_) places.push_back(Shown(*button));
    return places;
}

TInstallButton* TInstallWindows::FocusButton(int place) const {
    if (Page2->visible()) return place == kFocusInstall ? btnInstall : place == kFocusCancel ? btnCancel : nullptr;
    return menuButtons_.at(static_cast<std::size_t>(place));
}

bool TInstallWindows::HandleFocusKey() {
    KeyboardFocus& focus = Page2->visible() ? pageFocus_ : menuFocus_;
    const KeyboardFocus::Outcome outcome = focus.Key(TranslateKey(Fl::event_key()), FocusPlaces());
    if (outcome.markChanged) ShowFocus();
    if (outcome.press && PressMayPress()) {
        if (TInstallButton* button = FocusButton(*outcome.press)) button->PressByKey();
    }
    return outcome.handled;
}

// A held key's repeats and the presses queued while a started program ran press nothing; they
// are used all the same, so that nothing else acts on them.
bool TInstallWindows::PressMayPress() const {
    const KeyPressFacts press = CurrentKeyPress();
    return KeyPressMayPress(press.time, press.autoRepeat, LastWaitEnded());
}

void TInstallWindows::HandleFocusClick() {
    if (Fl::event_button() != FL_LEFT_MOUSE) return;
    const bool componentPage = Page2->visible();
    std::optional<int> place;
    const std::vector<bool> places = FocusPlaces();
    for (int index = 0; index < static_cast<int>(places.size()); ++index) {
        const Fl_Widget* widget = FocusButton(index);
        if (componentPage && index == kFocusCheckList) widget = installChecks_;
        if (places[static_cast<std::size_t>(index)] && Fl::event_inside(widget)) place = index;
    }
    if ((componentPage ? pageFocus_ : menuFocus_).Click(place)) ShowFocus();
}

// Draws the mark where the rules put it; on the component page the list has FLTK's focus
// exactly while it is the focused place.
void TInstallWindows::ShowFocus() {
    for (int index = 0; index < static_cast<int>(menuButtons_.size()); ++index) {
        menuButtons_[static_cast<std::size_t>(index)]->SetFocusMark(menuFocus_.ShowsMark(index));
    }
    btnInstall->SetFocusMark(pageFocus_.ShowsMark(kFocusInstall));
    btnCancel->SetFocusMark(pageFocus_.ShowsMark(kFocusCancel));
    if (!Page2->visible() || !pageFocus_.Focused()) return;
    if (*pageFocus_.Focused() == kFocusCheckList) {
        if (!installChecks_->HasFocus()) installChecks_->TakeFocus();
    } else if (installChecks_->HasFocus()) {
        Fl::focus(this);
    }
}

}  // namespace autorun
