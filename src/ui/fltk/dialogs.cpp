#include "ui/fltk/dialogs.h"

#include <FL/Fl.H>

#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/text/locale.h"
#include "ui/fltk/dialog_picture.h"
#include "ui/fltk/fltk_style.h"
#include "ui/fltk/picture_box.h"
#include "ui/fltk/x11/x_window.h"
#include "view/display_scale.h"
#include "view/font_spec.h"
#include "view/tcolor.h"

namespace autorun {

namespace {

constexpr int kMessageLeft = 3;
constexpr int kMessageWidth = 444;
constexpr int kButtonTop = 277;
constexpr int kButtonWidth = 73;
constexpr int kButtonHeight = 23;
constexpr std::uint16_t kJapanese = 17;

struct MessageArea {
    int top;
    int height;
};

MessageArea MessageAreaOf(DialogKind kind) {
    switch (kind) {
        case DialogKind::OKCancel: return {70, 193};
        case DialogKind::Delay: return {80, 222};
        default: return {80, 193};
    }
}

// The picture drawn for the scale: the double-size one from 1.5 on, each smoothed to the
// dialog's size where that is not its own.
JpegPicture DialogPicture(double scale) {
    const bool doubled = PrefersDoubleSizePicture(scale);
    JpegPicture picture = doubled ? JpegPicture(kDialogPictureDouble, kDialogPictureDoubleSize)
                                  : JpegPicture(kDialogPicture, kDialogPictureSize);
    picture.SetScale(doubled ? scale / 2 : scale);
    return picture;
}

}  // namespace

TDialogForm::TDialogForm(DialogKind kind, CodePage ansiCodePage, double scale)
    : Fl_Double_Window(ScaledLength(kClientWidth, RoundedScaleFactor(scale)),
                       ScaledLength(kClientHeight, RoundedScaleFactor(scale))),
      kind_(kind),
      ansiCodePage_(ansiCodePage),
      scale_(RoundedScaleFactor(scale)) {
    color(ResolveColor(clBtnFace));
    labelfont(FltkFace(FontSpec{}));
    labelsize(FontSpec{}.height);
    size_range(w(), h(), w(), h());
    callback(WindowCallback);
    // The picture lies behind every other control.
    bgImage = new PictureBox(0, 0, w(), h());
    bgImage->SetPicture(DialogPicture(scale_));
    const MessageArea message = MessageAreaOf(kind);
    MessageText = new MessageLabel(Scaled(kMessageLeft), Scaled(message.top), Scaled(kMessageWidth),
                                   Scaled(message.height), ansiCodePage_, scale_);
    switch (kind) {
        case DialogKind::Info: AddButton(188, DialogResult::OK); break;
        case DialogKind::OKCancel: AddButton(151, DialogResult::OK); AddButton(227, DialogResult::Cancel); break;
        case DialogKind::RetryCancel: AddButton(151, DialogResult::Retry); AddButton(227, DialogResult::Cancel); break;
        case DialogKind::Delay: break;
    }
    end();
    if (!buttons_.empty()) focusOnShow_ = buttons_.front().first;
    ApplyCharset(ThreadPrimaryLanguage() == kJapanese ? kShiftJisCharset : kDefaultCharset);
}

int TDialogForm::Scaled(int pixels) const { return ScaledLength(pixels, scale_); }

void TDialogForm::AddButton(int x, DialogResult result) {
    auto* button = new DialogButton(Scaled(x), Scaled(kButtonTop), Scaled(kButtonWidth), Scaled(kButtonHeight),
                                    ansiCodePage_, scale_);
    button->callback(ButtonClicked, this);
    buttons_.emplace_back(button, result);
}

DialogButton* TDialogForm::Button(DialogResult result) const {
    for (const auto& [button, answer] : buttons_) {
        if (answer == result) return button;
    }
    return nullptr;
}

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
        button->SetText(result == DialogResult::OK ? texts.ok : result == DialogResult::Retry ? texts.retry : texts.cancel);
    }
}

DialogResult TDialogForm::Show(const std::string& title, const std::string& text, const DialogButtonTexts& buttons,
                               int seconds) {
    Place();
    SetCaption(title);
    MessageText->SetText(text);
    SetButtonTexts(buttons);
    if (kind_ != DialogKind::Delay) return ShowModal();
    ShowDrawn();
    // The thread is blocked on purpose: nothing is handled or repainted, input waits.
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::seconds(seconds));
    hide();
    FlushToServer();
    return DialogResult::NoResult;
}

}  // namespace autorun
