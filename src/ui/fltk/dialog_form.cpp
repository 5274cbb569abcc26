// How a dialog window stands on the screen and runs: placement, the modal loop, the drawn
// showing without modality, and the window manager's close.
#include "ui/fltk/dialogs.h"

#include <FL/Fl.H>

#include "platform/text/codepage.h"
#include "ui/fltk/visible_text.h"
#include "ui/fltk/x11/x_window.h"

namespace autorun {

void TDialogForm::SetCaption(const std::string& ansi) {
    copy_label(std::string(CutUtf8(AnsiToUtf8(ansi, ansiCodePage_))).c_str());
}

// The window manager's close (close button, system menu, close keystroke) counts as Cancel.
// FLTK also calls the window callback for Escape: no button has the cancel role, so that
// does nothing.
void TDialogForm::WindowCallback(Fl_Widget* window, void*) {
    if (Fl::event() != FL_CLOSE) return;
    auto* dialog = static_cast<TDialogForm*>(window);
    dialog->SetModalResult(DialogResult::Cancel);
    if (!dialog->modal()) dialog->hide();
}

void TDialogForm::Place() {
    if (shown()) {
        PlaceWindowOnScreen(*this);
        return;
    }
    // Not shown yet: the frame is the one the window manager gave it last time.
    const ScreenSize screen = PrimaryScreenSize();
    position(PlacementEdge(screen.width, w() + frame_.left + frame_.right) + frame_.left,
             PlacementEdge(screen.height, h() + frame_.top + frame_.bottom) + frame_.top);
}

void TDialogForm::ShowPlaced() {
    Place();
    show();
    // FLTK's hints for a window of fixed size still offer minimising.
    AllowMoveAndCloseOnly(*this);
    // Only now the window manager's frame is known, and FLTK may have pulled the window onto
    // the screen: put it where the rule says.
    frame_ = WindowFrameExtents(*this);
    Place();
}

DialogResult TDialogForm::ShowModal() {
    modalResult_ = DialogResult::NoResult;
    set_modal();
    ShowPlaced();
    if (focusOnShow_) focusOnShow_->take_focus();
    while (modalResult_ == DialogResult::NoResult && shown()) Fl::wait();
    if (modalResult_ == DialogResult::NoResult) modalResult_ = DialogResult::Cancel;
    // The focus is remembered for the next showing.
    Fl_Widget* focus = Fl::focus();
    if (focus && focus->window() == this) focusOnShow_ = focus;
    hide();
    return modalResult_;
}

void TDialogForm::ShowDrawn() {
    modalResult_ = DialogResult::NoResult;
    set_non_modal();
    ShowPlaced();
    // Handle what waits in the queue once, and wait until the dialog is on the screen.
    wait_for_expose();
    Fl::check();
    Fl::flush();
    SyncWithServer();
}

}  // namespace autorun
