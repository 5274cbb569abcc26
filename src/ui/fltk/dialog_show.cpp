/*
 * Takes a dialog through one showing: place it, fill in its texts, show it and hide it again.
 * Dialogs with buttons go through ShowModal, which returns when a result is set or the window is
 * no longer shown. The timed notice is drawn first, then holds the thread for its time. The
 * dialogs belong to the caller and can be shown again, as each call sets the texts anew.
 */
#include "ui/fltk/dialog_show.h"

#include <FL/Fl.H>

#include <chrono>
#include <thread>

#include "ui/fltk/x11/x_window.h"

namespace autorun {

namespace {

void SetTexts(DialogForm& dialog, const std::string& title, const std::string& text) {
    dialog.SetCaption(title);
    dialog.MessageText->SetText(text);
}

// The two choices differ only in the first button: its text and its result.
DialogResult ShowChoiceDialog(TwoButtonDialog& dialog, const std::string& first, const std::string& cancel,
                              const std::string& title, const std::string& text) {
    dialog.Place();
    SetTexts(dialog, title, text);
    dialog.btnFirst->SetText(first);
    dialog.btnCancel->SetText(cancel);
    return dialog.ShowModal();
}

}  // namespace

DialogResult ShowInfoDialog(TDialogInfoForm& dialog, const DialogButtonTexts& buttons, const std::string& title,
                            const std::string& text) {
    dialog.Place();
    SetTexts(dialog, title, text);
    dialog.btnOK->SetText(buttons.ok);
    return dialog.ShowModal();
}

DialogResult ShowOKCancelDialog(TDialogOKCancelForm& dialog, const DialogButtonTexts& buttons,
                                const std::string& title, const std::string& text) {
    return ShowChoiceDialog(dialog, buttons.ok, buttons.cancel, title, text);
}

DialogResult ShowRetryCancelDialog(TDialogRetryCancelForm& dialog, const DialogButtonTexts& buttons,
                                   const std::string& title, const std::string& text) {
    return ShowChoiceDialog(dialog, buttons.retry, buttons.cancel, title, text);
}

void ShowDelayDialog(TDialogDelayForm& dialog, const std::string& title, const std::string& text, int seconds) {
    dialog.Place();
    SetTexts(dialog, title, text);
    // Has to finish drawing before the sleep, since nothing can be painted during it.
    dialog.ShowDrawn();
    // The thread is blocked on purpose: nothing is handled or repainted, input waits.
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::seconds(seconds));
    dialog.hide();
    // Xlib buffers requests, so the hiding is sent out now instead of waiting for the caller's
    // next event handling.
    FlushToServer();
}

}  // namespace autorun
