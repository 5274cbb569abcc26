// What the controller asks of the main window beyond the model: the dialogs, message boxes and
// closing.
#include <FL/Fl.H>

#include "ui/fltk/dialogs.h"
#include "ui/fltk/main_window.h"
#include "ui/fltk/message_box.h"

namespace autorun {

DialogResult TInstallWindows::ShowDialog(DialogKind kind, const std::string& title, const std::string& text,
                                         const DialogButtonTexts& buttons, int seconds) {
    TDialogForm* dialog = Dialog(kind);
    return dialog ? dialog->Show(title, text, buttons, seconds) : DialogResult::NoResult;
}

void TInstallWindows::ShowMessageBox(const std::string& caption, const std::string& text, MessageIcon icon) {
    const CodePage cp = font_.ansiCodePage;
    autorun::ShowMessageBox(AnsiToUtf8(caption, cp), AnsiToUtf8(text, cp), icon, MessageBoxCharset(cp), scale_);
}

void TInstallWindows::CloseMainWindow() { hide(); }

}  // namespace autorun
