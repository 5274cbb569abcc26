#include "ui/fltk/dialog_form.h"

#include <FL/Fl.H>

#include "platform/text/codepage.h"
#include "platform/text/locale.h"
#include "ui/fltk/dialog_button.h"
#include "ui/fltk/dialog_picture.h"
#include "view/font_spec.h"
#include "ui/fltk/picture_box.h"
#include "view/tcolor.h"
#include "ui/fltk/x11/x_window.h"
#include "ui/fltk/fltk_style.h"

namespace autorun {

namespace {

constexpr int kMessageLeft = 3;
constexpr int kMessageWidth = 444;
constexpr int kButtonTop = 277;
constexpr int kButtonWidth = 73;
constexpr int kButtonHeight = 23;
constexpr std::uint16_t kJapanese = 17;

}  // namespace

DialogForm::DialogForm(CodePage ansiCodePage)
    : Fl_Double_Window(kClientWidth, kClientHeight), ansiCodePage_(ansiCodePage) {
    color(ResolveColor(clBtnFace));
    labelfont(FltkFace(FontSpec{}));
    labelsize(FontSpec{}.height);
    size_range(kClientWidth, kClientHeight, kClientWidth, kClientHeight);
    callback(WindowCallback);
    bgImage = new PictureBox(0, 0, kClientWidth, kClientHeight);
    bgImage->SetPicture(JpegPicture(kDialogPicture, kDialogPictureSize));
    // The derived dialog adds its controls; they lie above the picture.
}

void DialogForm::FormCreate() {
    end();
    ApplyCharset(ThreadPrimaryLanguage() == kJapanese ? kShiftJisCharset : kDefaultCharset);
}

MessageLabel* DialogForm::AddMessage(int y, int height) {
    MessageText = new MessageLabel(kMessageLeft, y, kMessageWidth, height, ansiCodePage_);
    return MessageText;
}

DialogButton* DialogForm::AddButton(int x, Fl_Callback* click) {
    auto* button = new DialogButton(x, kButtonTop, kButtonWidth, kButtonHeight, ansiCodePage_);
    button->callback(click, this);
    return button;
}

void DialogForm::SetCaption(const std::string& ansi) {
    copy_label(AnsiToUtf8(ansi, ansiCodePage_).c_str());
}

// The window manager's close (close button, system menu, close keystroke) counts as Cancel.
// FLTK also calls the window callback for Escape: no button has the cancel role, so that
// does nothing.
void DialogForm::WindowCallback(Fl_Widget* window, void*) {
    if (Fl::event() != FL_CLOSE) return;
    auto* dialog = static_cast<DialogForm*>(window);
    dialog->SetModalResult(DialogResult::Cancel);
    if (!dialog->modal()) dialog->hide();
}

void DialogForm::Place() {
    if (shown()) {
        PlaceWindowOnScreen(*this);
        return;
    }
    // Not shown yet: the frame is the one the window manager gave it last time.
    const ScreenSize screen = PrimaryScreenSize();
    position(PlacementEdge(screen.width, w() + frame_.left + frame_.right) + frame_.left,
             PlacementEdge(screen.height, h() + frame_.top + frame_.bottom) + frame_.top);
}

void DialogForm::ShowPlaced() {
    Place();
    show();
    // FLTK's hints for a window of fixed size still offer minimising.
    AllowMoveAndCloseOnly(*this);
    // Only now the window manager's frame is known, and FLTK may have pulled the window onto
    // the screen: put it where the rule says.
    frame_ = WindowFrameExtents(*this);
    Place();
}

DialogResult DialogForm::ShowModal() {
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

void DialogForm::ShowDrawn() {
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
