#pragma once
// The four show operations: place the dialog by the screen rule, fill in its title, message and
// button texts (ANSI bytes), and show it.
#include <string>

#include "launcher/launcher_face.h"
#include "ui/fltk/dialogs.h"

namespace autorun {

// Each shows its dialog modally and returns its modal result once it has closed: OK for the
// information dialog's button, Cancel for closing it.
DialogResult ShowInfoDialog(TDialogInfoForm& dialog, const DialogButtonTexts& buttons, const std::string& title,
                    const std::string& text);

DialogResult ShowOKCancelDialog(TDialogOKCancelForm& dialog, const DialogButtonTexts& buttons,
                                const std::string& title, const std::string& text);
DialogResult ShowRetryCancelDialog(TDialogRetryCancelForm& dialog, const DialogButtonTexts& buttons,
                                   const std::string& title, const std::string& text);

// Shows the timed notice, draws it, then blocks for the given seconds without handling any
// event (input stays queued and is handled afterwards, in order) and hides it. Zero or a
// negative number of seconds hides it at once.
void ShowDelayDialog(TDialogDelayForm& dialog, const std::string& title, const std::string& text, int seconds);

}  // namespace autorun
