#pragma once
// The four show operations: place the dialog by the screen rule, fill in its title, message and
// button texts (ANSI bytes), and show it.
#include <string>

#include "launcher/launcher_face.h"
#include "ui/fltk/dialogs.h"

namespace autorun {

// Shows the information dialog modally; returns when it has closed.
void ShowInfoDialog(TDialogInfoForm& dialog, const DialogButtonTexts& buttons, const std::string& title,
                    const std::string& text);

// True exactly when the user chose OK.
bool ShowOKCancelDialog(TDialogOKCancelForm& dialog, const DialogButtonTexts& buttons,
                        const std::string& title, const std::string& text);

// True exactly when the user chose Retry.
bool ShowRetryCancelDialog(TDialogRetryCancelForm& dialog, const DialogButtonTexts& buttons,
                           const std::string& title, const std::string& text);

// Shows the timed notice, draws it, then blocks for the given seconds without handling any
// event (input stays queued and is handled afterwards, in order) and hides it. Zero or a
// negative number of seconds hides it at once.
void ShowDelayDialog(TDialogDelayForm& dialog, const std::string& title, const std::string& text, int seconds);

}  // namespace autorun
