// What the actions ask of the main window: the dialogs, the plain message box, launching with
// a wait, closing, and the component page's controls. Every dialog, message and launch is
// written to the trace.
#include <FL/Fl.H>

#include "platform/trace.h"
#include "ui/fltk/dialog_delay.h"
#include "ui/fltk/dialog_info.h"
#include "ui/fltk/dialog_ok_cancel.h"
#include "ui/fltk/dialog_retry_cancel.h"
#include "ui/fltk/dialog_show.h"
#include "ui/fltk/error_box.h"
#include "ui/fltk/main_window.h"
#include "ui/fltk/message_box.h"
#include "ui/fltk/x11/process_wait.h"

namespace autorun {

namespace {

void TraceDialog(const char* kind, const std::string& title, const std::string& text, CodePage cp) {
    Trace::Event("dialog", {{"kind", std::string(kind)}, {"title", AnsiToUtf8(title, cp)}, {"text", AnsiToUtf8(text, cp)}});
}

void TraceDialogResult(const char* kind, int result) {
    Trace::Event("dialog-result", {{"kind", std::string(kind)}, {"result", std::int64_t{result}}});
}

}  // namespace

// Once CloseDialogs has destroyed the dialogs, showing one does nothing and answers Cancel.

void TInstallWindows::ShowInfoDialog(const std::string& title, const std::string& text) {
    TraceDialog("info", title, text, state_.cp());
    if (!dialogInfo_) return;
    const DialogButtonTexts buttons{state_.OKButtonText, state_.RetryButtonText, state_.CancelButtonText};
    autorun::ShowInfoDialog(*dialogInfo_, buttons, title, text);
    TraceDialogResult("info", dialogInfo_->ModalResult());
}

bool TInstallWindows::ShowOKCancelDialog(const std::string& title, const std::string& text) {
    TraceDialog("okcancel", title, text, state_.cp());
    if (!dialogOKCancel_) return false;
    const DialogButtonTexts buttons{state_.OKButtonText, state_.RetryButtonText, state_.CancelButtonText};
    const bool ok = autorun::ShowOKCancelDialog(*dialogOKCancel_, buttons, title, text);
    TraceDialogResult("okcancel", dialogOKCancel_->ModalResult());
    return ok;
}

bool TInstallWindows::ShowRetryCancelDialog(const std::string& title, const std::string& text) {
    TraceDialog("retrycancel", title, text, state_.cp());
    if (!dialogRetryCancel_) return false;
    const DialogButtonTexts buttons{state_.OKButtonText, state_.RetryButtonText, state_.CancelButtonText};
    const bool retry = autorun::ShowRetryCancelDialog(*dialogRetryCancel_, buttons, title, text);
    TraceDialogResult("retrycancel", dialogRetryCancel_->ModalResult());
    return retry;
}

void TInstallWindows::ShowDelayDialog(const std::string& title, const std::string& text, int seconds) {
    TraceDialog("delay", title, text, state_.cp());
    if (!dialogDelay_) return;
    autorun::ShowDelayDialog(*dialogDelay_, title, text, seconds);
}

void TInstallWindows::ShowMessage(const std::string& text) {
    const std::string utf8 = AnsiToUtf8(text, state_.cp());
    Trace::Event("message", {{"text", utf8}});
    ShowMessageBox(AnsiToUtf8(applicationTitle_, state_.cp()), utf8, MessageIcon::Plain,
                   MessageBoxCharset(state_.cp()));
}

// The show command is a Windows notion (how the started program's window first appears);
// programs started here open their windows as they like.
LaunchOutcome TInstallWindows::RunWinProcess(const std::string& commandLine, int) {
    return Launch(commandLine, LaunchMode::Normal);
}

LaunchOutcome TInstallWindows::WinExecAndWait32(const std::string& commandLine, int) {
    return Launch(commandLine, LaunchMode::Console);
}

LaunchOutcome TInstallWindows::Launch(const std::string& commandLine, LaunchMode mode) {
    const CodePage cp = state_.cp();
    StartResult start = StartProcess(commandLine, mode);
    std::vector<std::string> argv;
    for (const std::string& word : start.argv) argv.push_back(AnsiToUtf8(word, cp));
    Trace::Event("launch", {{"mode", std::string(mode == LaunchMode::Console ? "console" : "normal")},
                            {"command", AnsiToUtf8(commandLine, cp)},
                            {"argv", argv}});
    if (start.started) WaitForProcess(start.child);
    Trace::Event("launch-end", {{"outcome", std::string(start.started ? "started" : "not-started")},
                                {"error", std::int64_t{start.error}}});
    return LaunchOutcome{start.started, start.error};
}

void TInstallWindows::CloseMainWindow() { hide(); }

}  // namespace autorun
