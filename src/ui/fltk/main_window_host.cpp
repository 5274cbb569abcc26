// What the controller asks of the main window beyond the model: the dialogs, message boxes and
// closing.
#include <FL/Fl.H>

#include "ui/fltk/dialog_show.h"
#include "ui/fltk/dialogs.h"
#include "ui/fltk/main_window.h"
#include "ui/fltk/message_box.h"

namespace autorun {

DialogResult TInstallWindows::ShowDialog(DialogKind kind, const std::string& title, const std::string& text,
                                               const DialogButtonTexts& buttons, int seconds) {
    // NoResult is also what a delay returns, so the result alone does not tell whether a delay
    // dialog was shown.
    if (!dialogInfo_) return DialogResult::NoResult;
    switch (kind) {
        case DialogKind::Info: return autorun::ShowInfoDialog(*dialogInfo_, buttons, title, text);
        case DialogKind::OKCancel: return autorun::ShowOKCancelDialog(*dialogOKCancel_, buttons, title, text);
        case DialogKind::RetryCancel:
            return autorun::ShowRetryCancelDialog(*dialogRetryCancel_, buttons, title, text);
        case DialogKind::Delay:
            // Only this kind uses the seconds, and it ignores the button texts.
            autorun::ShowDelayDialog(*dialogDelay_, title, text, seconds);
            return DialogResult::NoResult;
    }
    // Reached only for a value outside the four kinds, since each case returns.
    return DialogResult::NoResult;
}

void TInstallWindows::ShowMessageBox(const std::string& caption, const std::string& text, MessageIcon icon) {
    const CodePage cp = font_.ansiCodePage;
    // Qualified because the member of the same name hides the free function.
    autorun::ShowMessageBox(AnsiToUtf8(caption, cp), AnsiToUtf8(text, cp), icon, MessageBoxCharset(cp));
}

// The window object and its controls stay alive; Fl::run() returns once no window is shown.
void TInstallWindows::CloseMainWindow() { hide(); }

}  // namespace autorun
