#include "ui/fltk/dialog_show.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <chrono>
#include <thread>

#include "ui/fltk/dialog_delay.h"
#include "ui/fltk/dialog_info.h"
#include "ui/fltk/dialog_ok_cancel.h"
#include "ui/fltk/dialog_retry_cancel.h"

namespace autorun {

namespace {

void SetTexts(DialogForm& dialog, const std::string& title, const std::string& text) {
    dialog.SetCaption(title);
    dialog.MessageText->SetText(text);
}

}  // namespace

void ShowInfoDialog(TDialogInfoForm& dialog, const DialogButtonTexts& buttons, const std::string& title,
                    const std::string& text) {
    dialog.Place();
    SetTexts(dialog, title, text);
    dialog.btnOK->SetText(buttons.ok);
    dialog.ShowModal();
}

bool ShowOKCancelDialog(TDialogOKCancelForm& dialog, const DialogButtonTexts& buttons,
                        const std::string& title, const std::string& text) {
    dialog.Place();
    SetTexts(dialog, title, text);
    dialog.btnOK->SetText(buttons.ok);
    dialog.btnCancel->SetText(buttons.cancel);
    return dialog.ShowModal() == mrOk;
}

bool ShowRetryCancelDialog(TDialogRetryCancelForm& dialog, const DialogButtonTexts& buttons,
                           const std::string& title, const std::string& text) {
    dialog.Place();
    SetTexts(dialog, title, text);
    dialog.btnRetry->SetText(buttons.retry);
    dialog.btnCancel->SetText(buttons.cancel);
    return dialog.ShowModal() == mrRetry;
}

void ShowDelayDialog(TDialogDelayForm& dialog, const std::string& title, const std::string& text, int seconds) {
    dialog.Place();
    SetTexts(dialog, title, text);
    dialog.ShowDrawn();
    // The thread is blocked on purpose: nothing is handled or repainted, input waits.
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::seconds(seconds));
    dialog.hide();
    XFlush(fl_display);
}

}  // namespace autorun
