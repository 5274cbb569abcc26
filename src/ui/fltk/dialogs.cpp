/*
 * Builds a message dialog from a plan for its kind and runs its showings. The constructor creates
 * the picture, the message and the buttons, and pairs each button with its result in buttons_.
 * That list then drives the rest: a click looks up its result there, button texts and character
 * sets are applied through it, and whether it is empty decides between the modal loop and the
 * timed notice. The children belong to the window, which deletes them, so the pointers kept here
 * are not freed separately.
 */
#include "ui/fltk/dialogs.h"

#include <FL/Fl.H>

#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/text/locale.h"
#include "ui/fltk/fltk_style.h"
#include "ui/fltk/picture_box.h"
#include "ui/fltk/x11/x_window.h"
#include "view/dialog_picture.h"
#include "view/dialog_plan.h"
#include "view/display_scale.h"
#include "view/font_spec.h"
#include "view/tcolor.h"

namespace autorun {

namespace {

// The picture drawn for the scale, smoothed to the dialog's size where that is not its own.
JpegPicture DialogPicture(double scale) {
    const DialogPictureChoice choice = ChooseDialogPicture(scale);
    JpegPicture picture = choice.doubleSize ? JpegPicture(kDialogPictureDouble, kDialogPictureDoubleSize)
                                            : JpegPicture(kDialogPicture, kDialogPictureSize);
    picture.SetScale(choice.drawScale);
    return picture;
}

}  // namespace

// The factor is rounded again for each base class argument because scale_ is not yet initialised
// when the base is constructed. At a factor of 2 the 450 x 333 client area becomes 900 x 666.
TDialogForm::TDialogForm(DialogKind kind, CodePage ansiCodePage, double scale)
    : Fl_Double_Window(ScaledLength(kDialogClientWidth, RoundedScaleFactor(scale)),
                       ScaledLength(kDialogClientHeight, RoundedScaleFactor(scale))),
      ansiCodePage_(ansiCodePage),
      scale_(RoundedScaleFactor(scale)) {
    color(ResolveColor(clBtnFace));
    labelfont(FltkFace(FontSpec{}));
    labelsize(FontSpec{}.height);
    // Equal minimum and maximum sizes make the window fixed in size.
    size_range(w(), h(), w(), h());
    callback(WindowCallback);
    // The picture lies behind every other control.
    bgImage = new PictureBox(0, 0, w(), h());
    bgImage->SetPicture(DialogPicture(scale_));
    const DialogPlan plan = PlanDialog(kind, ansiCodePage_);
    const DesignRect& message = plan.message;
    MessageText = new MessageLabel(Scaled(message.left), Scaled(message.top), Scaled(message.width),
                                   Scaled(message.height), plan.messageFont, scale_);
    for (const DialogButtonPlan& button : plan.buttons) AddButton(button, plan.buttonFont);
    // Closes the group that the window's constructor opened; widgets created later would otherwise
    // become children of this dialog.
    end();
    // Only the first showing uses this choice, as ShowModal remembers the last focused control.
    // The timed notice has no buttons and leaves it null.
    if (!buttons_.empty()) focusOnShow_ = buttons_.front().first;
    // Comes last because it reaches through MessageText and buttons_, which must be filled by
    // then.
    ApplyCharset(DialogCharset(ThreadPrimaryLanguage()));
}

int TDialogForm::Scaled(int pixels) const { return ScaledLength(pixels, scale_); }

void TDialogForm::AddButton(const DialogButtonPlan& plan, const FontSpec& font) {
    const DesignRect& r = plan.bounds;
    auto* button = new DialogButton(Scaled(r.left), Scaled(r.top), Scaled(r.width), Scaled(r.height), font, scale_);
    // The dialog travels as user data, since the static callback has no object of its own.
    button->callback(ButtonClicked, this);
    buttons_.emplace_back(button, plan.result);
}

DialogButton* TDialogForm::Button(DialogResult result) const {
    for (const auto& [button, answer] : buttons_) {
        if (answer == result) return button;
    }
    return nullptr;
}

// Only records the result; ShowModal's loop sees that it is no longer NoResult, ends and hides the
// window.
void TDialogForm::ButtonClicked(Fl_Widget* button, void* dialog) {
    auto* self = static_cast<TDialogForm*>(dialog);
    for (const auto& [candidate, result] : self->buttons_) {
        if (candidate == button) self->SetModalResult(result);
    }
}

// The message first, then the buttons from the last to the first.
void TDialogForm::ApplyCharset(int charset) {
    MessageText->ApplyCharset(charset);
    for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) it->first->ApplyCharset(charset);
}

void TDialogForm::SetButtonTexts(const DialogButtonTexts& texts) {
    for (const auto& [button, result] : buttons_) {
        // Any result other than OK and Retry gets the cancel text.
        button->SetText(result == DialogResult::OK      ? texts.ok
                        : result == DialogResult::Retry ? texts.retry
                                                        : texts.cancel);
    }
}

DialogResult TDialogForm::Show(const std::string& title, const std::string& text, const DialogButtonTexts& buttons,
                               int seconds) {
    Place();
    SetCaption(title);
    MessageText->SetText(text);
    SetButtonTexts(buttons);
    if (!buttons_.empty()) return ShowModal();  // the delay dialog has none
    ShowDrawn();
    // The thread is blocked on purpose: nothing is handled or repainted, input waits.
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::seconds(seconds));
    hide();
    // The hide request may still sit in the client's buffer, so it is sent before the caller goes
    // on.
    FlushToServer();
    return DialogResult::NoResult;
}

}  // namespace autorun
